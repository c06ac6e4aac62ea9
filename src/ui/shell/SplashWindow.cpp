/*
 * Builds the splash window: a fixed-size frame filled by the splash picture, with an empty build
 * label placed over part of it, whose text is set through LblBuild.
 */
#include "ui/shell/SplashWindow.h"

#include "ui/shell/PlatformServices.h"
#include "ui/shell/MainWindow.h"

#include <QLabel>

namespace velmora {

SplashWindow::SplashWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("Splash"), Frame::Thin)
{
    setFixedSizeTwips(6045, 4740);
    auto *picture = new QLabel(content());
    picture->setObjectName(QStringLiteral("Picture"));
    // The label covers the whole window, and setScaledContents stretches the picture to it
    // whatever its pixel size.
    picture->setGeometry(twipsRect(0, 0, 6045, 4740));
    picture->setPixmap(QPixmap(ctx.services().resourcePath(QStringLiteral("splash.png"))));
    picture->setScaledContents(true);

    m_build = new QLabel(content());
    m_build->setObjectName(QStringLiteral("LblBuild"));
    m_build->setGeometry(twipsRect(4790, 1870, 1335, 375));
    // The picture shows through behind the build text.
    m_build->setAttribute(Qt::WA_TranslucentBackground);
    m_build->setFont(QFont(QStringLiteral("Verdana"), 9));
    // Light on the dark picture.
    QPalette light = m_build->palette();
    light.setColor(QPalette::WindowText, QColor(0xdd, 0xe6, 0xee));
    m_build->setPalette(light);
}

} // namespace velmora
