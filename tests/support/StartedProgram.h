#pragma once

// The real main window with scripted platform services, as a run of the
// program has it right after start-up. Script the services (settings, screen
// size, another instance) before calling start().

#include "ui/shell/MainWindow.h"
#include "core/document/PageDocument.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace velmora {

struct StartedProgram
{
    PageDocument doc;
    ScriptedServices s;
    std::unique_ptr<MainWindow> mdi;

    StartedProgram() { s.installResources(); }

    // The main window's editing state (the selection, option choices, file names).
    EditSession &session() { return mdi->session(); }

    MainWindow &start()
    {
        mdi = std::make_unique<MainWindow>(doc, s);
        mdi->resize(s.screen);
        mdi->show();
        mdi->startUp();
        return *mdi;
    }

    // Makes the main window the active window, so that keys and access keys
    // reach it as they reach the program on a desktop.
    bool activate()
    {
        mdi->activateWindow();
        return QTest::qWaitForWindowActive(mdi.get());
    }
};

} // namespace velmora
