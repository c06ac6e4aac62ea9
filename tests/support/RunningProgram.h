#pragma once

// The real main window with its document, started as at program start, on
// scripted platform services; for tests that drive the windows as a user would.

#include "app/frmMDI.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmCanvas.h"
#include "model/PageDocument.h"
#include "panels/FrmPosition.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QTest>

namespace velmora {

struct RunningProgram {
    PageDocument doc;
    ScriptedServices services;
    frmMDI mdi{doc, services};

    RunningProgram()
    {
        services.installResources();
        mdi.show();
        mdi.startUp();
    }

    FrmCanvas &canvas() { return mdi.canvas(); }
    FrmPosition &panel() { return mdi.textPanel(); }
    CanvasImage *box(int slot) { return canvas().boxImage(slot); }
    CanvasImage *corner(int slot) { return canvas().corner(slot); }

    void menu(const char *name) { mdi.menuItem(QString::fromLatin1(name))->trigger(); }
    void addTextBox() { menu("NewText"); }
    void addTextBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
            addTextBox();
    }
    void click(int slot, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(box(slot), button); }
};

} // namespace velmora
