/*
 * A fixed notice with one centred message and an OK button that only closes it; open() shows it
 * beside the story editor with OK focused.
 */
#include "ui/prompts/NoticeWindow.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

NoticeWindow::NoticeWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmMsg"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("  No Text Selected"));
    setFixedSizeTwips(3555, 1500);
    m_text = new QLabel(QStringLiteral("You must select some text."), content());
    m_text->setObjectName(QStringLiteral("LblMsg"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setGeometry(twipsRect(600, 360, 2295, 375));
    m_ok = new QPushButton(QStringLiteral("OK"), content());
    m_ok->setObjectName(QStringLiteral("CmdOK"));
    m_ok->setGeometry(twipsRect(1080, 1080, 1335, 320));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
}

void NoticeWindow::open(int editorRightTwips)
{
    // For example, an editor whose right edge is at 6000 twips puts the window's left at 6250; the
    // top is always 4500.
    moveTwips(editorRightTwips + 250, 4500);
    showInFront();
    m_ok->setFocus();
}

} // namespace velmora
