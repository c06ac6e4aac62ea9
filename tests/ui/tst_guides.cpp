// The guides window: the two red lines follow its bars with their distances
// in millimetres and web pixels; only "Hide Guides" hides them, only opening
// the window shows them; the positions outlive the window and the run.

#include "core/settings/StartupSettings.h"
#include "ui/shell/ExitSettings.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/panels/GuidesWindow.h"
#include "core/document/Units.h"
#include "support/RunningProgram.h"
#include "support/WindowControls.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;

// Tests the guides window, starting each test from a fresh StartedProgram. Its settings put the
// right guide at 448 and the bottom guide at 640, and mark the guides hidden. Tests open the
// window through the "Guides" menu item and move its scroll bars. Each change, mid-drag included,
// must at once move the canvas line, update the millimetre and pixel labels and write the document
// value. Hide parks both lines and clears GuidesVisible, while Close leaves them in place.
// writeExitSettings then carries the positions into a second program started from the same
// settings.
class TestGuides : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedProgram> p;

    GuidesWindow &guides() { return p->mdi->childWindow<GuidesWindow>(); }
    QAction *menuItem() { return p->mdi->menuItem(QStringLiteral("Guides")); }
    CanvasLine *right() { return p->mdi->canvas().LineRight(); }
    CanvasLine *bottom() { return p->mdi->canvas().LineBottom(); }

private slots:
    // The settings are inserted before start() so that the program reads them as it starts.
    // "False" keeps both lines parked until the window is opened.
    void init()
    {
        p = std::make_unique<StartedProgram>();
        p->s.settings.insert(QStringLiteral("HRightVal"), QStringLiteral("448"));
        p->s.settings.insert(QStringLiteral("HBottomVal"), QStringLiteral("640"));
        p->s.settings.insert(QStringLiteral("GuidesVisible"), QStringLiteral("False"));
        p->start();
    }
    // Destroys the program, so the next test's init builds its own.
    void cleanup() { p.reset(); }

    // The two labels round independently: a value of 1 shows 0 mm yet 2 pixels. The rows reach
    // 666, which shows 297 mm.
    void labels_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("mm");
        QTest::addColumn<QString>("pixels");
        QTest::newRow("448") << 448 << "200 mm" << "755 pixels";
        QTest::newRow("640") << 640 << "285 mm" << "1078 pixels";
        QTest::newRow("1") << 1 << "0 mm" << "2 pixels";
        QTest::newRow("470") << 470 << "209 mm" << "792 pixels";
        QTest::newRow("666") << 666 << "297 mm" << "1122 pixels";
    }
    void labels()
    {
        QFETCH(int, value);
        QFETCH(QString, mm);
        QFETCH(QString, pixels);
        p->mdi->menuItem(QStringLiteral("Guides"))->trigger();
        GuidesWindow &w = guides();
        // The vertical guide where its range allows, the horizontal one always.
        if (value <= control<QScrollBar>(w, "HRight")->maximum()) {
            control<QScrollBar>(w, "HRight")->setValue(value);
            QCOMPARE(control<QLabel>(w, "LabelRightmm")->text(), mm);
            QCOMPARE(control<QLabel>(w, "LabelRightPx")->text(), pixels);
            QCOMPARE(right()->X1(), double(value));
            QCOMPARE(right()->X2(), double(value));
            // The document keeps each guide position as a 16-bit value.
            QCOMPARE(p->doc.HRightVal, qint16(value));
        }
        control<QScrollBar>(w, "HBottom")->setValue(value);
        QCOMPARE(control<QLabel>(w, "LabelBottommm")->text(), mm);
        QCOMPARE(control<QLabel>(w, "LabelBottomPx")->text(), pixels);
        QCOMPARE(bottom()->Y1(), double(value));
        QCOMPARE(bottom()->Y2(), double(value));
        QCOMPARE(p->doc.HBottomVal, qint16(value));
    }

    // The line follows the thumb while it is dragged.
    void dragMovesTheGuide()
    {
        menuItem()->trigger();
        control<QScrollBar>(guides(), "HRight")->setSliderDown(true);
        // With the slider held down, the position arrives as a drag. The line, the label and the
        // document value must all follow it before the thumb is let go.
        control<QScrollBar>(guides(), "HRight")->setSliderPosition(100);
        QCOMPARE(right()->X1(), 100.0);
        QCOMPARE(control<QLabel>(guides(), "LabelRightmm")->text(), QStringLiteral("45 mm"));
        QCOMPARE(p->doc.HRightVal, qint16(100));
    }

    void openShowsHideHides()
    {
        // init marked the guides hidden, so the right line starts parked.
        QCOMPARE(right()->X1(), double(ParkedLeft));
        menuItem()->trigger();
        GuidesWindow *w = &guides();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Guides"));
        // The window opens 40 pixels from the left and 700 twips down.
        QCOMPARE(w->pos(), QPoint(40, twipsToPixels(700)));
        QVERIFY(!menuItem()->isEnabled());
        QVERIFY(p->doc.GuidesVisible);
        QCOMPARE(control<QLabel>(w, "LabelRightmm")->text(), QStringLiteral("200 mm"));
        QCOMPARE(control<QLabel>(w, "LabelBottomPx")->text(), QStringLiteral("1078 pixels"));
        QCOMPARE(right()->X1(), 448.0);
        QCOMPARE(bottom()->Y1(), 640.0);
        // After a hide the horizontal line runs from 0 across the whole canvas.
        QCOMPARE(bottom()->X1(), 0.0);
        QVERIFY(bottom()->X2() >= CanvasWidthPx);

        // A position set before Hide must survive both the hide and the reopen.
        control<QScrollBar>(w, "HRight")->setValue(300);
        QTest::mouseClick(control<QPushButton>(w, "CmdHide"), Qt::LeftButton);
        QVERIFY(!p->mdi->loadedChildWindow<GuidesWindow>());
        QVERIFY(menuItem()->isEnabled());
        QVERIFY(!p->doc.GuidesVisible);
        // Hiding parks both lines at ParkedLeft but leaves HRightVal at 300.
        QCOMPARE(right()->X1(), double(ParkedLeft));
        QCOMPARE(bottom()->X1(), double(ParkedLeft));
        QCOMPARE(p->doc.HRightVal, qint16(300));

        menuItem()->trigger();
        QVERIFY(p->doc.GuidesVisible);
        QCOMPARE(right()->X1(), 300.0);
        QCOMPARE(bottom()->X1(), 0.0);
        QCOMPARE(control<QScrollBar>(guides(), "HRight")->value(), 300);
    }

    // Closing keeps the guides where they are, and the next run gets them.
    void closeKeepsTheGuides()
    {
        menuItem()->trigger();
        control<QScrollBar>(guides(), "HBottom")->setValue(500);
        QTest::mouseClick(control<QPushButton>(guides(), "CmdClose"), Qt::LeftButton);
        QVERIFY(!p->mdi->loadedChildWindow<GuidesWindow>());
        QVERIFY(menuItem()->isEnabled());
        QCOMPARE(bottom()->Y1(), 500.0);
        // Unlike Hide, Close leaves GuidesVisible set and the bottom line at 500.
        QVERIFY(p->doc.GuidesVisible);
        // The exit writer stores the values as strings, here "500" and "True".
        QVERIFY(writeExitSettings(p->doc, p->session(), p->s));
        QCOMPARE(p->s.settings.value(QStringLiteral("HBottomVal")), QStringLiteral("500"));
        QCOMPARE(p->s.settings.value(QStringLiteral("GuidesVisible")), QStringLiteral("True"));

        // A second program started from the written settings restores both lines. The right line
        // was never moved, so it stays at 448.
        StartedProgram next;
        next.s.settings = p->s.settings;
        next.start();
        QCOMPARE(next.mdi->canvas().LineBottom()->Y1(), 500.0);
        QCOMPARE(next.mdi->canvas().LineRight()->X1(), 448.0);
    }
};

QTEST_MAIN(TestGuides)
#include "tst_guides.moc"
