// A box taken in hand: where a drag, a handle or an arrow key puts it in the
// values the panels' bars can hold, what it snaps to, the label beside the
// pointer, and the slot's fields kept for a gesture given up.

#include "core/document/PageDocument.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/rules/BoxDrag.h"
#include "core/rules/KeptBoxFields.h"
#include "core/rules/PanelCommit.h"
#include "support/DocumentFixture.h"

#include <QtTest>

using namespace velmora;

// Registers the enums so `QTest::addColumn` and `QFETCH` can carry them as row data. `Around` is
// registered further down, after the namespace block closes, because the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(DraggedBoxKind)
Q_DECLARE_METATYPE(BoxHandle)
Q_DECLARE_METATYPE(NudgeDirection)

namespace {

// What the page offers to snap to besides its edges and centre.
enum class Around { Nothing, OtherBox, GuideRight, GuideBottom, GuideNearCentre };

// Builds what `dragBox` may snap to besides the page. `Around::Nothing` leaves `SnapTargets`
// default-constructed, so only the page's edges and centre remain. The other box offers x = 250,
// 280, 310 and y = 300, 320, 340 (its edges and centre). `GuideNearCentre` puts a guide at 240,
// 4.5 pixels right of the page centre line at 235.5 that the rows show, so a box centre lying
// between them tests which target is nearer.
SnapTargets targetsFor(Around around)
{
    SnapTargets t;
    switch (around) {
    case Around::Nothing: break;
    case Around::OtherBox: t.boxes = {QRectF(250, 300, 60, 40)}; break;
    case Around::GuideRight: t.guideX = 448; break;
    case Around::GuideBottom: t.guideY = 640; break;
    case Around::GuideNearCentre: t.guideX = 240; break;
    }
    return t;
}

// "x=471 0..667" for a vertical line, "y=640 0..471" for a horizontal one.
QString linesText(const QList<SnapLine> &lines)
{
    // Turns every snap line into one string. The list is sorted so the test doesn't depend on the
    // order `dragBox` returns lines in. An empty list joins to "", which is what rows without a
    // line expect. `arg(double)` prints 471.0 as "471" and keeps 235.5 as it is, matching the
    // expected text.
    QStringList out;
    for (const SnapLine &l : lines)
        out << QStringLiteral("%1=%2 %3..%4")
                   .arg(l.orientation == Qt::Vertical ? QStringLiteral("x") : QStringLiteral("y"))
                   .arg(l.at)
                   .arg(l.from)
                   .arg(l.to);
    out.sort();
    return out.join(QStringLiteral("; "));
}

} // namespace

// Registered here, at global scope, after the anonymous namespace that declares `Around` has
// closed.
Q_DECLARE_METATYPE(Around)

class TestBoxDrag : public QObject
{
    Q_OBJECT
private slots:
    // Columns are: the box kind, the picture's aspect (width over height), the start rectangle,
    // the handle grabbed, the pointer's movement, whether snapping is on, the snap targets, and
    // the expected left/top/width/height as whole bar values. The last column is the expected snap
    // lines in `linesText` form.
    void drags_data()
    {
        QTest::addColumn<DraggedBoxKind>("kind");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<QRectF>("start");
        QTest::addColumn<BoxHandle>("handle");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<Around>("around");
        QTest::addColumn<QRect>("values");
        QTest::addColumn<QString>("lines");

        // Short names keep each row on few lines. `box` is a 90 by 90 text box at 100,100.
        const auto T = DraggedBoxKind::Text, S = DraggedBoxKind::ScaledImage, E = DraggedBoxKind::ExactImage;
        const auto B = BoxHandle::Body;
        const QRectF box(100, 100, 90, 90);
        // Width 135 over height 90 gives aspect 1.5, which the image rows pass as their aspect.
        const QRectF picture(100, 100, 135, 90); // a 3:2 picture at size 90
        // Returns the new row by reference so the row's values can be chained onto it with `<<`.
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

        // Moving, snapping off.
        row("move right and down") << T << 1.0 << box << B << QPointF(30, 20) << false << Around::Nothing
                                   << QRect(130, 120, 90, 90) << "";
        // The start is first turned into the bar's whole value, 4.5 becoming 4, and then moved: 4
        // + 10 = 14 for left, while top stays 4.
        row("a start at 4.5 takes the bar's whole pixel") << T << 1.0 << QRectF(4.5, 4.5, 89, 89) << B
                                                           << QPointF(10, 0) << false << Around::Nothing
                                                           << QRect(14, 4, 89, 89) << "";
        // 100 + 10.5 = 110.5 gives 110, and 100 + 11.5 = 111.5 gives 112: halves go to the even
        // neighbour.
        row("half pixels of the pointer round to even") << T << 1.0 << box << B << QPointF(10.5, 11.5) << false
                                                        << Around::Nothing << QRect(110, 112, 90, 90) << "";
        // 100 − 200 would be −100; left is held at 4, the bar's 2 mm as the row name says.
        row("left stops at 2 mm") << T << 1.0 << box << B << QPointF(-200, 0) << false << Around::Nothing
                                  << QRect(4, 100, 90, 90) << "";
        // 100 + 500 = 600 is held at 465, the row's 207 mm. Only the left value is limited, so the
        // box's right side at 555 lies beyond it.
        row("left stops at 207 mm, the box may reach past the page")
            << T << 1.0 << box << B << QPointF(500, 0) << false << Around::Nothing << QRect(465, 100, 90, 90) << "";
        row("top stops at 2 mm") << T << 1.0 << box << B << QPointF(0, -500) << false << Around::Nothing
                                 << QRect(100, 4, 90, 90) << "";
        // 100 + 1000 is held at 663, the 295.5 mm that the labels test also prints for 663.
        row("top stops at 295.5 mm") << T << 1.0 << box << B << QPointF(0, 1000) << false << Around::Nothing
                                     << QRect(100, 663, 90, 90) << "";
        // An exact-size image moves like a text box; only its handles differ.
        row("exact-size image moves") << E << 1.0 << QRectF(100, 100, 90, 60) << B << QPointF(5, 5) << false
                                      << Around::Nothing << QRect(105, 105, 90, 60) << "";
        // The aspect is not applied when moving: 135 by 90 stays 135 by 90 at 80, 107.
        row("scaled image moves at its size") << S << 1.5 << picture << B << QPointF(-20, 7) << false
                                              << Around::Nothing << QRect(80, 107, 135, 90) << "";

        // Snapping.
        row("right edge to the page's edge") << T << 1.0 << QRectF(300, 100, 90, 90) << B << QPointF(79, 0)
                                             << true << Around::Nothing << QRect(381, 100, 90, 90)
                                             << "x=471 0..667";
        // These three rows find the snap distance. The right edge sits at 300 + 90 + 79 = 469, 2
        // from the page edge at 471. With 77 it sits at 467, 4 off, and still snaps to left 381.
        // With 76 it sits at 466, 5 off, and stays at 376. So snapping reaches 4 pixels but not 5.
        row("right edge 4 pixels off snaps") << T << 1.0 << QRectF(300, 100, 90, 90) << B << QPointF(77, 0)
                                             << true << Around::Nothing << QRect(381, 100, 90, 90)
                                             << "x=471 0..667";
        // No line is reported when nothing snapped.
        row("right edge 5 pixels off stays") << T << 1.0 << QRectF(300, 100, 90, 90) << B << QPointF(76, 0)
                                             << true << Around::Nothing << QRect(376, 100, 90, 90) << "";
        // The same 79 as the first snap row, with snapping turned off, gives the plain sum 379.
        row("Alt: no snapping") << T << 1.0 << QRectF(300, 100, 90, 90) << B << QPointF(79, 0) << false
                                << Around::Nothing << QRect(379, 100, 90, 90) << "";
        // The box centre moves to 100 + 45 + 93 = 238, which is within reach of the page centre at
        // 235.5. Left becomes 235.5 − 45 = 190.5, which rounds to the even 190.
        row("centre to the page's centre") << T << 1.0 << box << B << QPointF(93, 0) << true << Around::Nothing
                                           << QRect(190, 100, 90, 90) << "x=235.5 0..667";
        // The right edge at 100 + 90 + 62 = 252 snaps to the other box's left edge at 250, giving
        // left 160. The line spans 100..340, from the dragged box's top to the other box's bottom.
        row("edge to another box's edge") << T << 1.0 << box << B << QPointF(62, 0) << true << Around::OtherBox
                                          << QRect(160, 100, 90, 90) << "x=250 100..340";
        // The centre at 278, 322 snaps to the other box's centre at 280, 320, giving 235, 275.
        // Left 235 then lies 0.5 from the page centre, so that line shows too. Each line spans
        // both boxes: y = 320 runs from 235 (dragged left) to 325 (dragged right).
        row("centre to another box's centre; every line it sits on shows") << T << 1.0 << box << B << QPointF(133, 177) << true
                                              << Around::OtherBox << QRect(235, 275, 90, 90)
                                              << "x=235.5 0..667; x=280 275..365; y=320 235..325";
        // The right edge at 300 + 90 + 60 = 450 snaps 2 back to the guide at 448, giving left 358.
        row("right edge to the right guide") << T << 1.0 << QRectF(300, 100, 90, 90) << B << QPointF(60, 0)
                                             << true << Around::GuideRight << QRect(358, 100, 90, 90)
                                             << "x=448 0..667";
        // The bottom at 500 + 90 + 52 = 642 snaps to the guide at 640, giving top 550. A
        // horizontal line spans the page width, 0..471.
        row("bottom edge to the bottom guide") << T << 1.0 << QRectF(100, 500, 90, 90) << B << QPointF(0, 52)
                                               << true << Around::GuideBottom << QRect(100, 550, 90, 90)
                                               << "y=640 0..471";
        // The centre at 238 is 2 from the guide at 240 and 2.5 from the page centre. The guide
        // wins, so left = 240 − 45 = 195.
        row("the nearest target wins") << T << 1.0 << box << B << QPointF(93, 0) << true
                                       << Around::GuideNearCentre << QRect(195, 100, 90, 90) << "x=240 0..667";
        // 10 − 8 = 2 is held at 4. That limit is not a snap, so no line is drawn.
        row("no line where the page area stops the box") << T << 1.0 << QRectF(10, 100, 90, 90) << B
                                                         << QPointF(-8, 0) << true << Around::Nothing
                                                         << QRect(4, 100, 90, 90) << "";

        // Text box handles: the opposite side stays.
        row("text Right") << T << 1.0 << box << BoxHandle::Right << QPointF(20, 7) << false << Around::Nothing
                          << QRect(100, 100, 110, 90) << "";
        // The Left handle moves the left side and keeps the right at 190: left 120, width 70.
        row("text Left") << T << 1.0 << box << BoxHandle::Left << QPointF(20, 0) << false << Around::Nothing
                         << QRect(120, 100, 70, 90) << "";
        // Top moves to 70 and the bottom stays at 190, giving height 120. The handle's sideways 3
        // is ignored.
        row("text Top") << T << 1.0 << box << BoxHandle::Top << QPointF(3, -30) << false << Around::Nothing
                        << QRect(100, 70, 90, 120) << "";
        // Each side handle uses only its own axis of the delta; corner handles below use both.
        row("text Bottom") << T << 1.0 << box << BoxHandle::Bottom << QPointF(0, 25) << false << Around::Nothing
                           << QRect(100, 100, 90, 115) << "";
        row("text TopLeft") << T << 1.0 << box << BoxHandle::TopLeft << QPointF(-10, -20) << false
                            << Around::Nothing << QRect(90, 80, 100, 110) << "";
        row("text TopRight") << T << 1.0 << box << BoxHandle::TopRight << QPointF(15, -5) << false
                             << Around::Nothing << QRect(100, 95, 105, 95) << "";
        row("text BottomRight") << T << 1.0 << box << BoxHandle::BottomRight << QPointF(15, 25) << false
                                << Around::Nothing << QRect(100, 100, 105, 115) << "";
        row("text BottomLeft") << T << 1.0 << box << BoxHandle::BottomLeft << QPointF(-5, 10) << false
                               << Around::Nothing << QRect(95, 100, 95, 100) << "";
        // The left side 100 + 150 = 250 is stopped at the right side 190, so the width is 0 and
        // never negative.
        row("Left past the right side stops at width 0") << T << 1.0 << box << BoxHandle::Left << QPointF(150, 0)
                                                         << false << Around::Nothing << QRect(190, 100, 0, 90) << "";
        // 90 + 500 is held at 461, the width bar's maximum.
        row("Right stops at the width bar's 205.5 mm") << T << 1.0 << box << BoxHandle::Right << QPointF(500, 0)
                                                       << false << Around::Nothing << QRect(100, 100, 461, 90) << "";
        // The height is held at 658, the height bar's maximum; the top stays at 4.
        row("Bottom stops at the height bar's 293 mm") << T << 1.0 << QRectF(100, 4, 90, 90) << BoxHandle::Bottom
                                                       << QPointF(0, 1000) << false << Around::Nothing
                                                       << QRect(100, 4, 90, 658) << "";
        // Top is held at 4, and the height grows to keep the bottom at 190: 190 − 4 = 186.
        row("Top stops at 2 mm, the bottom stays") << T << 1.0 << box << BoxHandle::Top << QPointF(0, -200)
                                                   << false << Around::Nothing << QRect(100, 4, 90, 186) << "";
        // A handle snaps too: the right side at 469 snaps to 471, and width = 471 − 300 = 171.
        row("Right snaps to the page's edge") << T << 1.0 << QRectF(300, 100, 90, 90) << BoxHandle::Right
                                              << QPointF(79, 0) << true << Around::Nothing
                                              << QRect(300, 100, 171, 90) << "x=471 0..667";
        // The bottom at 100 + 90 + 108 = 298 snaps to the other box's top at 300, giving height
        // 200. The line spans x 250..310, which both boxes share.
        row("Bottom snaps to another box's top") << T << 1.0 << QRectF(250, 100, 60, 90) << BoxHandle::Bottom
                                                 << QPointF(0, 108) << true << Around::OtherBox
                                                 << QRect(250, 100, 60, 200) << "y=300 250..310";

        // Scaled image handles: one size bar, the picture's aspect.
        row("image Bottom") << S << 1.5 << picture << BoxHandle::Bottom << QPointF(0, 30) << false
                            << Around::Nothing << QRect(100, 100, 180, 120) << "";
        // The width becomes 135 + 30 = 165, and the height follows at 165 / 1.5 = 110.
        row("image Right: the width decides") << S << 1.5 << picture << BoxHandle::Right << QPointF(30, 0)
                                              << false << Around::Nothing << QRect(100, 100, 165, 110) << "";
        // Of the handle's changes, 30 in width and 5 in height, the width's is larger, so the size
        // is 165 by 110 as with Right.
        row("image BottomRight: the larger change decides") << S << 1.5 << picture << BoxHandle::BottomRight
                                                            << QPointF(30, 5) << false << Around::Nothing
                                                            << QRect(100, 100, 165, 110) << "";
        // The height change of 40 beats the width change of 15, giving height 130 and width 195.
        // The bottom right corner stays at 235, 190, so left = 40 and top = 60.
        row("image TopLeft keeps the bottom right corner") << S << 1.5 << picture << BoxHandle::TopLeft
                                                           << QPointF(-15, -40) << false << Around::Nothing
                                                           << QRect(40, 60, 195, 130) << "";
        // The left side 10 − 50 is held at 4. The width becomes 145 − 4 = 141 and the height 141 /
        // 1.5 = 94.
        row("image Left stops at 2 mm") << S << 1.5 << QRectF(10, 100, 135, 90) << BoxHandle::Left
                                        << QPointF(-50, 0) << false << Around::Nothing << QRect(4, 100, 141, 94)
                                        << "";
        // The height is held at the size bar's 461, and the width follows at 461 × 1.5 = 691.5,
        // which becomes 692.
        row("image size stops at the size bar's end") << S << 1.5 << picture << BoxHandle::Bottom
                                                      << QPointF(0, 1000) << false << Around::Nothing
                                                      << QRect(100, 100, 692, 461) << "";
        // With aspect 0.5 the width 45 + 10 = 55 gives height 110.
        row("tall picture, Right") << S << 0.5 << QRectF(100, 100, 45, 90) << BoxHandle::Right << QPointF(10, 0)
                                   << false << Around::Nothing << QRect(100, 100, 55, 110) << "";
        // Even with snapping on, a handle on an exact-size image leaves every value as it was and
        // draws no line.
        row("exact-size image: a handle changes nothing") << E << 1.0 << QRectF(100, 100, 90, 60)
                                                          << BoxHandle::Right << QPointF(50, 0) << true
                                                          << Around::Nothing << QRect(100, 100, 90, 60) << "";
    }
    void drags()
    {
        QFETCH(DraggedBoxKind, kind);
        QFETCH(double, aspect);
        QFETCH(QRectF, start);
        QFETCH(BoxHandle, handle);
        QFETCH(QPointF, delta);
        QFETCH(bool, snap);
        QFETCH(Around, around);
        QFETCH(QRect, values);
        QFETCH(QString, lines);
        // `dragBox` takes the box in hand as kind, start rectangle and aspect. It returns the bar
        // values together with the snap lines shown.
        const DragResult r = dragBox({kind, start, aspect}, handle, delta, snap, targetsFor(around));
        QCOMPARE(r.values.rect(), values);
        QCOMPARE(linesText(r.lines), lines);
    }

    // Whatever the drag, the values are ones the bars can hold.
    void valuesStayInTheBars()
    {
        // A sweep with snapping on and another box nearby, so that snapping cannot carry a value
        // past a bar's limits.
        const SnapTargets around = targetsFor(Around::OtherBox);
        // Every handle, with both kinds whose handles resize. The delta steps of 37 and 41 give 38
        // × 35 moves per handle and kind, 23940 drags in all.
        for (BoxHandle handle : {BoxHandle::Body, BoxHandle::TopLeft, BoxHandle::Top, BoxHandle::TopRight,
                                 BoxHandle::Right, BoxHandle::BottomRight, BoxHandle::Bottom, BoxHandle::BottomLeft,
                                 BoxHandle::Left}) {
            for (DraggedBoxKind kind : {DraggedBoxKind::Text, DraggedBoxKind::ScaledImage}) {
                for (int dx = -700; dx <= 700; dx += 37) {
                    for (int dy = -700; dy <= 700; dy += 41) {
                        // The box starts at left 4.5, on the lowest left value, so every leftward
                        // drag runs into the limit.
                        const BoxInHand box{kind, QRectF(4.5, 200, 135, 90), 1.5};
                        const BoxValues v = dragBox(box, handle, QPointF(dx, dy), true, around).values;
                        QVERIFY(v.left >= LeftBar.minimum && v.left <= LeftBar.maximum);
                        QVERIFY(v.top >= TopBar.minimum && v.top <= TopBar.maximum);
                        if (kind == DraggedBoxKind::Text) {
                            QVERIFY(v.width >= 0 && v.width <= TextWidthBar.maximum);
                            QVERIFY(v.height >= 0 && v.height <= TextHeightBar.maximum);
                        } else {
                            QVERIFY(v.height >= 0 && v.height <= ImageSizeBar.maximum);
                            // A scaled image's width is always its height times the aspect,
                            // rounded, whatever the handle or snap.
                            QCOMPARE(v.width, int(std::lround(v.height * 1.5)));
                        }
                    }
                }
            }
        }
    }

    // Each row gives a start, an arrow direction, whether Shift makes it a page step, and the
    // expected left/top. The size must not change.
    void nudges_data()
    {
        QTest::addColumn<QRectF>("start");
        QTest::addColumn<NudgeDirection>("direction");
        QTest::addColumn<bool>("pageStep");
        QTest::addColumn<QPoint>("place");
        const QRectF box(100, 100, 90, 90);
        QTest::newRow("Left") << box << NudgeDirection::Left << false << QPoint(99, 100);
        QTest::newRow("Right") << box << NudgeDirection::Right << false << QPoint(101, 100);
        QTest::newRow("Up") << box << NudgeDirection::Up << false << QPoint(100, 99);
        QTest::newRow("Down") << box << NudgeDirection::Down << false << QPoint(100, 101);
        // A Shift step on left is 23 (100 to 77 and to 123); on top it is 35 (100 to 65 and to
        // 135).
        QTest::newRow("Shift+Left: the left bar's page step") << box << NudgeDirection::Left << true << QPoint(77, 100);
        QTest::newRow("Shift+Right") << box << NudgeDirection::Right << true << QPoint(123, 100);
        QTest::newRow("Shift+Up: the top bar's page step") << box << NudgeDirection::Up << true << QPoint(100, 65);
        QTest::newRow("Shift+Down") << box << NudgeDirection::Down << true << QPoint(100, 135);
        QTest::newRow("Left at 2 mm stays") << QRectF(4, 4, 90, 90) << NudgeDirection::Left << false << QPoint(4, 4);
        // 20 − 35 would be −15; top is held at 4.
        QTest::newRow("Shift+Up near 2 mm stops there") << QRectF(20, 20, 90, 90) << NudgeDirection::Up << true
                                                        << QPoint(20, 4);
        QTest::newRow("Right at 207 mm stays") << QRectF(465, 663, 9, 9) << NudgeDirection::Right << false
                                               << QPoint(465, 663);
        // A page step down from 663, the highest top, stays at 663.
        QTest::newRow("Down at 295.5 mm stays") << QRectF(465, 663, 9, 9) << NudgeDirection::Down << true
                                                << QPoint(465, 663);
        // 4.5 is first taken as the bar's 4 and then stepped by 1 to 5; top stays at the bar's 4.
        QTest::newRow("from 4.5, the bar's value first") << QRectF(4.5, 4.5, 89, 89) << NudgeDirection::Right
                                                         << false << QPoint(5, 4);
    }
    void nudges()
    {
        QFETCH(QRectF, start);
        QFETCH(NudgeDirection, direction);
        QFETCH(bool, pageStep);
        QFETCH(QPoint, place);
        // Nudges are tested on text boxes only; the aspect of 1 is not used here.
        const BoxValues v = nudgeBox({DraggedBoxKind::Text, start, 1}, direction, pageStep);
        QCOMPARE(QPoint(v.left, v.top), place);
        QCOMPARE(QSize(v.width, v.height), start.size().toSize());
    }

    // Rows give a box, a point and the handle expected there when `handleAt` is given 7.
    void handles_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<BoxHandle>("handle");
        const QRectF box(100, 100, 90, 60);
        QTest::newRow("top left corner") << box << QPointF(100, 100) << BoxHandle::TopLeft;
        // 3 pixels outside the corner still takes it.
        QTest::newRow("just outside the corner") << box << QPointF(97, 97) << BoxHandle::TopLeft;
        QTest::newRow("top middle") << box << QPointF(145, 101) << BoxHandle::Top;
        QTest::newRow("top right") << box << QPointF(190, 103) << BoxHandle::TopRight;
        QTest::newRow("right middle") << box << QPointF(193, 130) << BoxHandle::Right;
        QTest::newRow("bottom right") << box << QPointF(190, 160) << BoxHandle::BottomRight;
        QTest::newRow("bottom middle") << box << QPointF(145, 163) << BoxHandle::Bottom;
        QTest::newRow("bottom left") << box << QPointF(100, 160) << BoxHandle::BottomLeft;
        QTest::newRow("left middle") << box << QPointF(97, 130) << BoxHandle::Left;
        QTest::newRow("inside") << box << QPointF(145, 130) << BoxHandle::Body;
        QTest::newRow("on the edge between handles") << box << QPointF(120, 100) << BoxHandle::Body;
        // 4 pixels from the corner along the top edge is no longer a handle.
        QTest::newRow("half a handle away") << box << QPointF(104, 100) << BoxHandle::Body;
        // On a 4 by 4 box the point is near several handles, and the corner is the one returned.
        QTest::newRow("a tiny box: the corner wins") << QRectF(100, 100, 4, 4) << QPointF(102, 102)
                                                     << BoxHandle::TopLeft;
    }
    void handles()
    {
        QFETCH(QRectF, box);
        QFETCH(QPointF, point);
        QFETCH(BoxHandle, handle);
        QCOMPARE(handleAt(box, point, 7), handle);
    }

    // A gesture sets only the bars it moves: a move never the size bars,
    // a side handle never the other side's.
    void barsInHand_data()
    {
        // The expected bars are written in the order `barsInHand` builds them below: left, top,
        // width, height.
        QTest::addColumn<DraggedBoxKind>("kind");
        QTest::addColumn<BoxHandle>("handle");
        QTest::addColumn<QString>("bars");
        const auto T = DraggedBoxKind::Text, S = DraggedBoxKind::ScaledImage, E = DraggedBoxKind::ExactImage;
        QTest::newRow("text moved") << T << BoxHandle::Body << "left top";
        QTest::newRow("text Left") << T << BoxHandle::Left << "left width";
        QTest::newRow("text Right") << T << BoxHandle::Right << "width";
        QTest::newRow("text Top") << T << BoxHandle::Top << "top height";
        QTest::newRow("text Bottom") << T << BoxHandle::Bottom << "height";
        QTest::newRow("text TopLeft") << T << BoxHandle::TopLeft << "left top width height";
        QTest::newRow("text BottomRight") << T << BoxHandle::BottomRight << "width height";
        QTest::newRow("text TopRight") << T << BoxHandle::TopRight << "top width height";
        QTest::newRow("text BottomLeft") << T << BoxHandle::BottomLeft << "left width height";
        QTest::newRow("scaled image moved") << S << BoxHandle::Body << "left top";
        // A scaled image has one size bar, so any resize sets width and height together.
        QTest::newRow("scaled image Right: one size bar") << S << BoxHandle::Right << "width height";
        QTest::newRow("scaled image TopLeft") << S << BoxHandle::TopLeft << "left top width height";
        QTest::newRow("exact image moved") << E << BoxHandle::Body << "left top";
        QTest::newRow("exact image handle: nothing") << E << BoxHandle::BottomRight << "";
    }
    void barsInHand()
    {
        QFETCH(DraggedBoxKind, kind);
        QFETCH(BoxHandle, handle);
        QFETCH(QString, bars);
        const BarsInHand b = velmora::barsInHand(kind, handle);
        // The flags are collected in a fixed order, so each row's text compares as a single
        // string.
        QStringList set;
        if (b.left)
            set << QStringLiteral("left");
        if (b.top)
            set << QStringLiteral("top");
        if (b.width)
            set << QStringLiteral("width");
        if (b.height)
            set << QStringLiteral("height");
        QCOMPARE(set.join(u' '), bars);
    }

    // While moving, the label shows the place; while resizing, it shows the size. The values are
    // bar values and the label is in millimetres.
    void labels_data()
    {
        QTest::addColumn<DraggedBoxKind>("kind");
        QTest::addColumn<BoxHandle>("handle");
        QTest::addColumn<QRect>("values");
        QTest::addColumn<QString>("label");
        QTest::newRow("moving: the place") << DraggedBoxKind::Text << BoxHandle::Body << QRect(112, 45, 90, 90)
                                           << "Left 50 mm  Top 20 mm";
        QTest::newRow("moving an image") << DraggedBoxKind::ExactImage << BoxHandle::Body << QRect(4, 663, 9, 9)
                                         << "Left 2 mm  Top 295.5 mm";
        QTest::newRow("resizing text: the size") << DraggedBoxKind::Text << BoxHandle::Left << QRect(112, 45, 90, 45)
                                                 << "Width 40 mm  Height 20 mm";
        QTest::newRow("resizing an image: its panel's labels") << DraggedBoxKind::ScaledImage << BoxHandle::Bottom
                                                               << QRect(0, 0, 135, 90) << "Width 60 mm  Height 40 mm";
        QTest::newRow("half millimetres") << DraggedBoxKind::Text << BoxHandle::Right << QRect(0, 0, 100, 1)
                                          << "Width 44.5 mm  Height 0.5 mm";
    }
    void labels()
    {
        QFETCH(DraggedBoxKind, kind);
        QFETCH(BoxHandle, handle);
        QFETCH(QRect, values);
        QFETCH(QString, label);
        const BoxValues v{values.left(), values.top(), values.width(), values.height()};
        // The rectangle is given both as the box in hand and as the current values. The aspect of
        // 1.5 matters only to the scaled-image row.
        QCOMPARE(dragLabel({kind, QRectF(values), 1.5}, handle, v), label);
    }

    // A gesture given up: what the commits wrote goes back, byte for byte,
    // values off the bars' half-millimetre steps included; other slots keep
    // what happened to them meanwhile.
    void keptFieldsRestoreTheSlot_data()
    {
        // The slot numbers pick a text box, a scaled image box and an exact-size image box, as the
        // row names say.
        QTest::addColumn<int>("slot");
        QTest::newRow("text box 3") << 3;
        QTest::newRow("scaled image box 15") << 15;
        QTest::newRow("exact-size image box 16") << 16;
    }
    void keptFieldsRestoreTheSlot()
    {
        QFETCH(int, slot);
        auto doc = testing::startDocument();
        PageDocument &d = *doc;
        // Starting from reset values gives every slot a known record before the test fields are
        // written.
        applyResetValues(d);
        d.TextBoxActive[3] = true;
        d.ImageBoxActive[15] = d.ImageBoxActive[16] = true;
        // Slot 4 carries web fields and a link, so a restore that strayed outside its slot would
        // show up in the record bytes.
        d.web[4] = true;
        d.WebW[4] = 200;
        d.WebH[4] = 100;
        // Each entry names a field followed by its slot number. Values such as 50.3 and 17.2 are
        // off the half-millimetre steps, so restoring cannot work by going through the bars.
        testing::setFields(d, {"Topmm3=50.3", "Leftmm3=7", "FontSize3=10.5", "LetterSpacing3=.12",
                               "Topmm15=33.3", "Heightmm15=17.2", "Aspect15=0", "link4=a.html"});
        // A snapshot of the whole record, taken before the slot's fields are kept and changed.
        const QByteArray before = recordBytes(d);
        const KeptBoxFields kept(d, slot);
        // Keeping the fields must actually hold something for these slots.
        QVERIFY(!kept.isEmpty());

        // Each branch writes through the same commit its panel uses, so a real gesture's writes
        // are what gets undone.
        if (isTextSlot(slot)) {
            TextBoxPanelValues v;
            v.hsTop = 300;
            v.fontName = QStringLiteral("Arial");
            commitTextBoxPanel(d, slot, v);
        } else {
            d.Aspect[slot] = 1; // the size bar's doing on a slot without a picture
            ImageBoxPanelValues v;
            v.hsImageTop = 300;
            v.pictureWidth = 640;
            v.pictureHeight = 480;
            v.textLink = QStringLiteral("b.html");
            commitImageBoxPanel(d, slot, v);
        }
        // The commit must change the record, or the restore below would prove nothing.
        QVERIFY(recordBytes(d) != before);
        const QString otherTop = d.Topmm[4];
        // The other slot's field is saved first, so the whole record can be compared once it is
        // put back.
        d.Topmm[4] = QStringLiteral(" 99"); // another slot, changed meanwhile
        kept.restore();
        // `restore` writes only the kept slot's fields back, so this later change to slot 4
        // survives.
        QCOMPARE(d.Topmm[4], QStringLiteral(" 99"));
        d.Topmm[4] = otherTop;
        // With slot 4 put back, the whole record matches the snapshot byte for byte.
        QCOMPARE(recordBytes(d), before);
    }
};

// Runs the tests without a GUI application, since they call only the drag rules and the document.
QTEST_GUILESS_MAIN(TestBoxDrag)
#include "tst_boxdrag.moc"
