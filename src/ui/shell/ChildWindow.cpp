#include "ui/shell/ChildWindow.h"

#include "ui/shell/MainWindow.h"
#include "core/document/Units.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>

namespace velmora {

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

ChildWindow::ChildWindow(WindowContext &ctx, const QString &objectName, Frame frame)
    : QMdiSubWindow(nullptr), m_ctx(ctx), m_content(new QWidget)
{
    setObjectName(objectName);
    m_content->setObjectName(objectName + QStringLiteral("Client"));
    // The windows place their controls at fixed places; a fixed, compact text
    // size keeps every caption inside its control whatever the desktop's size.
    QFont compact = m_content->font();
    compact.setPointSizeF(8);
    m_content->setFont(compact);
    setWidget(m_content);
    Qt::WindowFlags flags = Qt::SubWindow;
    switch (frame) {
    case Frame::FixedSingle:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case Frame::FixedSingleNoClose:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case Frame::None:
    case Frame::Thin:
        flags |= Qt::FramelessWindowHint;
        break;
    }
    setWindowFlags(flags);
    if (frame == Frame::Thin)
        setStyleSheet(QStringLiteral("QMdiSubWindow#%1 { border: 1px solid palette(shadow); }").arg(objectName));
    // Closing destroys the window; the next use builds it afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    ctx.workspace()->addSubWindow(this, flags);
    hide();
}

void ChildWindow::disableMenuItemWhileLoaded(const QString &menuItemName)
{
    m_menuItem = menuItemName;
    if (QAction *item = m_ctx.menuItem(menuItemName))
        item->setEnabled(false);
}

void ChildWindow::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        unloadSteps();
        if (QAction *item = m_ctx.menuItem(m_menuItem))
            item->setEnabled(true);
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        m_ctx.childWindowClosed(this);
}

bool ChildWindow::keyDown(int keyCode)
{
    if (keyCode == KeyF1) {
        m_ctx.openHelp();
        return true;
    }
    if (keyCode == KeyF12) {
        m_ctx.pageOutputCommand();
        return true;
    }
    return false;
}

void ChildWindow::moveTwips(int leftTwips, int topTwips)
{
    move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
}

void ChildWindow::setFixedSizeTwips(int widthTwips, int heightTwips)
{
    // The layouts place controls up to the full design size, so the size is
    // given to the client area and the frame comes on top of it.
    m_content->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    adjustSize();
    setFixedSize(size());
}

int ChildWindow::leftTwips() const { return x() * TwipsPerPixel; }
int ChildWindow::topTwips() const { return y() * TwipsPerPixel; }
int ChildWindow::widthTwips() const { return width() * TwipsPerPixel; }
int ChildWindow::heightTwips() const { return height() * TwipsPerPixel; }

void ChildWindow::showInFront()
{
    show();
    raise();
    m_ctx.workspace()->setActiveSubWindow(this);
}

} // namespace velmora
