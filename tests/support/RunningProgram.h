#pragma once

// The program as it runs right after start-up, for tests that drive the
// windows as a user would: clicks on canvas boxes, menu commands, the panel.

#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/panels/TextBoxPanel.h"
#include "support/StartedProgram.h"

#include <QAction>
#include <QTest>

namespace velmora {

// Started at construction, with helpers for driving the canvas and the panel.
struct RunningProgram : StartedProgram {
    ScriptedServices &services = s;
    MainWindow &mdi = start();

    CanvasWindow &canvas() { return mdi.canvas(); }
    TextBoxPanel &panel() { return mdi.childWindow<TextBoxPanel>(); }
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
