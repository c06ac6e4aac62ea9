#include "ui/check/SaveCheck.h"

#include "core/htmlpage/PageWriter.h"
#include "ui/check/PageChecker.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/WindowContext.h"

#include <QStringList>

namespace velmora {

namespace {

const QString Caption = QStringLiteral("Check Page");
// A longer list would not fit a message box on the screen; the results
// window (Check Page) shows them all.
constexpr int LinesShown = 15;

} // namespace

QString saveQuestionText(const QStringList &lines)
{
    QString text = lines.size() == 1 ? QStringLiteral("The page check found a problem:")
                                     : QStringLiteral("The page check found %1 problems:").arg(lines.size());
    text += QStringLiteral("\r\n\r\n") + lines.mid(0, LinesShown).join(QStringLiteral("\r\n"));
    if (lines.size() > LinesShown)
        text += QStringLiteral("\r\n... and %1 more (Check Page lists them all).").arg(lines.size() - LinesShown);
    return text + QStringLiteral("\r\n\r\nSave the page as it is?");
}

bool pageMayBeSaved(WindowContext &ctx, const QString &pagePath)
{
    const CheckOutcome outcome = ctx.pageChecker().checkNow(writePage(ctx.doc()), pagePath);
    if (!outcome.checked) {
        // Saving must not depend on the engine: the page goes out unchecked.
        if (ctx.pageChecker().firstUncheckedSave())
            ctx.services().messageBox(ctx.dialogParent(), outcome.error + QStringLiteral("\r\n\r\nThe page is saved without a check."),
                                      Caption, MsgIcon::Warning);
        return true;
    }
    if (outcome.problems.isEmpty())
        return true;
    QStringList lines;
    for (const PageProblem &p : outcome.problems)
        lines << p.line();
    return ctx.services().messageBox(ctx.dialogParent(), saveQuestionText(lines), Caption, MsgIcon::Warning,
                                     MsgButtons::SaveAnywayCancel)
           == MsgAnswer::Ok;
}

} // namespace velmora
