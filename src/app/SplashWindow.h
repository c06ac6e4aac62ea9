#pragma once

// The splash window: the product picture and the build label, in front of
// every other child window for the first three seconds of a run.

#include "app/MdiChild.h"

class QLabel;

namespace velmora {

class SplashWindow : public MdiChild
{
    Q_OBJECT
public:
    explicit SplashWindow(frmMDI &mdi);
    QLabel *LblBuild() const { return m_build; }

private:
    QLabel *m_build;
};

} // namespace velmora
