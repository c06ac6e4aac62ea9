#pragma once

// The splash window: the product picture and the build label, in front of
// every other child window for the first three seconds of a run.

#include "ui/shell/ChildWindow.h"

class QLabel;

namespace velmora {

class SplashWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit SplashWindow(WindowContext &ctx);
    QLabel *LblBuild() const { return m_build; }

private:
    QLabel *m_build;
};

} // namespace velmora
