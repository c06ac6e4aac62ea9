/*
 * Builds the fixed-size title window around a line edit capped at 150 characters. Double quotes
 * are kept out two ways: the key filter beeps and swallows a typed quote, and the validator strips
 * quotes from text that arrives any other way. The box opens with titleShownInBox of the
 * document's HTMLTitle. Close copies the box text into HTMLTitle, announces a page-settings change
 * and closes the window.
 */
#include "ui/panels/PageTitleWindow.h"
#include "core/document/PageChanges.h"

#include "ui/shell/PlatformServices.h"
#include "ui/shell/WindowContext.h"
#include "core/document/PageDocument.h"
#include "core/rules/ColourRules.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace velmora {

namespace {

// Passed to setMaxLength, so longer pasted text is cut to this many characters.
constexpr int TitleLength = 150;

// A title may not hold a double quote: pasted or dropped text comes in
// without its double quotes (typed ones are refused before they get here).
class NoDoubleQuotes : public QValidator
{
public:
    using QValidator::QValidator;
    // Never rejects input; it rewrites it instead, so a paste is not lost because of one quote.
    State validate(QString &input, int &pos) const override
    {
        // Counts the quotes left of the cursor. For input ab"c"d with pos 4, only the first quote
        // lies before it, so before is 1.
        const int before = int(input.left(pos).count(u'"'));
        if (before > 0 || holdsDoubleQuote(input)) {
            input = withoutDoubleQuotes(input);
            // The cursor moves back by the quotes that stood before it, so it keeps its place in
            // the shortened text.
            pos -= before;
        }
        return Acceptable;
    }
};

} // namespace

PageTitleWindow::PageTitleWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmTitle"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Title (Web Use Only)"));
    QWidget *c = content();
    TextTitle = new QLineEdit(c);
    TextTitle->setObjectName(QStringLiteral("TextTitle"));
    TextTitle->setGeometry(twipsRect(120, 120, 6075, 315));
    TextTitle->setMaxLength(TitleLength);
    // The validator is parented to the box, so it is destroyed with it.
    TextTitle->setValidator(new NoDoubleQuotes(TextTitle));
    // Typed quotes are stopped in eventFilter before the validator ever sees them.
    TextTitle->installEventFilter(this);
    LabelExplain = new QLabel(QStringLiteral("Enter the text that will appear in the browser title bar (click Close to save)."), c);
    LabelExplain->setObjectName(QStringLiteral("LabelExplain"));
    LabelExplain->setGeometry(twipsRect(60, 480, 6195, 420));
    LabelExplain->setAlignment(Qt::AlignCenter);
    LabelExplain->setWordWrap(true);
    CmdClose = new QPushButton(QStringLiteral("&Close"), c);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setGeometry(twipsRect(2407, 1020, 1500, 375));
    CmdClose->setDefault(true);
    // The document changes only here: closing the window any other way leaves HTMLTitle as it was.
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        m_ctx.doc().HTMLTitle = TextTitle->text();
        m_ctx.changes().announce(PageChange::pageSettings());
        close();
    });
    setFixedSizeTwips(6315, 1650);
    disableMenuItemWhileLoaded(QStringLiteral("BrowserTitle"));
    moveTwips(4900, 4200);
    TextTitle->setText(titleShownInBox(m_ctx.doc().HTMLTitle));
}

bool PageTitleWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a key press on the title box whose text is a double quote is caught. Every other event
    // goes on to the base filter.
    if (watched == TextTitle && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->text() == QStringLiteral("\"")) {
        m_ctx.services().beep();
        // Returning true consumes the key, so the quote never reaches the box.
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

} // namespace velmora
