/*
 * Builds the Edit Image Path window: a one-line path field with Apply and Cancel buttons. open()
 * fills it, places it and brings it to the front. apply checks the path, writes it into the
 * selected image slot as a Box page change, copies it to the image panel's caption and closes.
 */
#include "ui/panels/ImagePathWindow.h"
#include "core/document/PageChanges.h"

#include "ui/shell/PlatformServices.h"
#include "ui/shell/WindowContext.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "ui/panels/ImageBoxPanel.h"
#include "core/rules/ImageBoxRules.h"

#include <QLineEdit>
#include <QPushButton>

namespace velmora {

ImagePathWindow::ImagePathWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("frmImagePath"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Edit Image Path"));
    setFixedSizeTwips(6000, 1140);
    TextImagePath = new QLineEdit(content());
    TextImagePath->setObjectName(QStringLiteral("TextImagePath"));
    TextImagePath->setGeometry(twipsRect(120, 120, 5760, 345));
    CmdApply = new QPushButton(QStringLiteral("&Apply and Close"), content());
    CmdApply->setObjectName(QStringLiteral("CmdApply"));
    CmdApply->setGeometry(twipsRect(120, 630, 1800, 375));
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), content());
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twipsRect(4080, 630, 1800, 375));
    connect(CmdApply, &QPushButton::clicked, this, &ImagePathWindow::apply);
    // Cancel only closes the window, so the document is untouched.
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void ImagePathWindow::open(const QString &path, int leftTwips, int topTwips)
{
    TextImagePath->setText(path);
    moveTwips(leftTwips, topTwips);
    showInFront();
    TextImagePath->setFocus();
}

void ImagePathWindow::apply()
{
    EditSession &session = m_ctx.session();
    const int n = session.TextImageIdent;
    // Without a selected image slot, Apply does nothing and the window stays open.
    if (!isImageSlot(n))
        return;
    const QString path = TextImagePath->text();
    // A path that fails pathFitsRecord is refused with a warning, and the window stays open for
    // another edit.
    if (!pathFitsRecord(path)) {
        m_ctx.closePreview();
        m_ctx.services().messageBox(this, quotedPathMessage(path), QuotedPathTitle, MsgIcon::Warning);
        return;
    }
    // Going through changes().apply with a Box change for slot n lets listeners such as the image
    // panel's followChange hear of it.
    m_ctx.changes().apply(PageChange::box(n), [n, &path](PageDocument &page) { page.Filepath[n] = path; });
    m_ctx.childWindow<ImageBoxPanel>().setImageFileCaption(path);
    close();
}

} // namespace velmora
