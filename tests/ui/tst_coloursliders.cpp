// The colour sliders shared by the colour mixer and the link style window: the
// colour is where the thumbs stand, the values shown follow every movement,
// each bar's movement is told once, and the controls stand on the window
// itself under the names the window gives them.

#include "ui/widgets/ColourSliders.h"
#include "support/WindowControls.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

const std::array<ColourSliders::RowNames, 3> Names = {{
    {"FrameR", "BarR", "ValueR"},
    {"FrameG", "BarG", "ValueG"},
    {"FrameB", "BarB", "ValueB"},
}};

struct Window {
    QWidget window;
    ColourSliders sliders{&window, {960, 4500, 795}, Names};

    QScrollBar *bar(int row) { return control<QScrollBar>(window, Names[row].bar); }
    QLabel *value(int row) { return control<QLabel>(window, Names[row].value); }
    QFrame *frame(int row) { return control<QFrame>(window, Names[row].frame); }
};

void rowTable()
{
    QTest::addColumn<int>("row");
    QTest::newRow("red") << 0;
    QTest::newRow("green") << 1;
    QTest::newRow("blue") << 2;
}

int component(const QColor &colour, int row)
{
    return row == 0 ? colour.red() : row == 1 ? colour.green() : colour.blue();
}

} // namespace

class TestColourSliders : public QObject
{
    Q_OBJECT

private slots:
    void draggedThumbIsTheColour_data() { rowTable(); }
    // A dragged thumb is the colour before the bar's value follows; its value shows at once.
    void draggedThumbIsTheColour()
    {
        QFETCH(int, row);
        Window w;
        w.sliders.setColour(10, 20, 30);
        QSignalSpy moved(&w.sliders, &ColourSliders::moved);
        QScrollBar *bar = w.bar(row);
        const int before = bar->value();
        bar->setSliderDown(true);
        bar->setSliderPosition(200);
        QCOMPARE(bar->value(), before);
        QCOMPARE(component(w.sliders.colour(), row), 200);
        QCOMPARE(w.value(row)->text(), QStringLiteral("200"));
        QCOMPARE(moved.count(), 1);
        // The other rows keep their colour and their values.
        for (int other = 0; other < 3; ++other)
            if (other != row) {
                QCOMPARE(component(w.sliders.colour(), other), 10 * (other + 1));
                QCOMPARE(w.value(other)->text(), QString::number(10 * (other + 1)));
            }
    }
    void keyMovesOneRow_data() { rowTable(); }
    // A key on a bar is a finished change: told once, shown at once.
    void keyMovesOneRow()
    {
        QFETCH(int, row);
        Window w;
        w.sliders.setColour(100, 100, 100);
        QSignalSpy moved(&w.sliders, &ColourSliders::moved);
        QTest::keyClick(w.bar(row), Qt::Key_Right);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(component(w.sliders.colour(), row), 101);
        QCOMPARE(w.value(row)->text(), QStringLiteral("101"));
    }

    // Setting a colour changes the bars one by one; a bar already there is not told.
    void setColourTellsEachChangedBar()
    {
        Window w;
        QSignalSpy moved(&w.sliders, &ColourSliders::moved);
        QList<QColor> seen;
        connect(&w.sliders, &ColourSliders::moved, &w.sliders, [&] { seen << w.sliders.colour(); });
        w.sliders.setColour(12, 0, 255);
        QCOMPARE(moved.count(), 2);
        QCOMPARE(seen, (QList<QColor>{QColor(12, 0, 0), QColor(12, 0, 255)}));
        QCOMPARE(w.value(0)->text() + u' ' + w.value(1)->text() + u' ' + w.value(2)->text(), QStringLiteral("12 0 255"));
    }

    // Disabled, the bars and values grey out; the coloured frames stay as they are.
    void disabledKeepsTheFrames()
    {
        Window w;
        w.sliders.setEnabled(false);
        for (int row = 0; row < 3; ++row) {
            QVERIFY(!w.bar(row)->isEnabled());
            QVERIFY(!w.value(row)->isEnabled());
            QVERIFY(w.frame(row)->isEnabled());
        }
        w.sliders.setEnabled(true);
        for (int row = 0; row < 3; ++row)
            QVERIFY(w.bar(row)->isEnabled() && w.value(row)->isEnabled());
    }

    // The controls are the window's own children, so that they take their
    // place in its tab order; the bars run 0 to 255 and start at 0.
    void controlsStandOnTheWindow()
    {
        Window w;
        for (int row = 0; row < 3; ++row) {
            for (QWidget *c : std::initializer_list<QWidget *>{w.frame(row), w.bar(row), w.value(row)})
                QCOMPARE(c->parentWidget(), &w.window);
            QCOMPARE(w.bar(row)->minimum(), 0);
            QCOMPARE(w.bar(row)->maximum(), 255);
            QCOMPARE(w.value(row)->text(), QStringLiteral("0"));
        }
        QCOMPARE(w.sliders.colour(), QColor(0, 0, 0));
    }
};

QTEST_MAIN(TestColourSliders)
#include "tst_coloursliders.moc"
