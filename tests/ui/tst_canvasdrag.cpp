// Boxes taken in hand on the canvas: a drag moves a box, a handle resizes
// the selected one, the arrow keys nudge it, Escape puts it back; what lands
// in the document is what the panel's bars would have written. A press and
// release short of the drag distance, a right click and a double click stay
// what they always were.

#include "core/document/PageChanges.h"
#include "core/document/Units.h"
#include "core/htmlpage/PageWriter.h"
#include "core/projectfile/ProjectRecord.h"
#include "ui/canvas/CanvasDrag.h"
#include "ui/canvas/CanvasOverlay.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/story/StoryEditor.h"
#include "support/DocumentFixture.h"
#include "support/PictureFixture.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

// What a row holds down while it drags.
enum class Hold { Nothing, Alt };
// Registers Hold with the meta-type system so that QTest::addColumn<Hold> and QFETCH can carry it
// in the rows' data.
Q_DECLARE_METATYPE(Hold)

class TestCanvasDrag : public ProgramTestCase
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Written once in initTestCase into m_dir, which lives as long as the test object, so every
    // test and every fresh program started by init opens the same file.
    QString m_picture; // 300 x 200

    PageDocument &doc() { return p->doc; }
    QWidget *page() { return p->canvas().page(); }
    // The overlay is a child of the page and is found by its object name; the tests read its
    // handles, snap lines and label rather than its pixels.
    CanvasOverlay *overlay() { return page()->findChild<CanvasOverlay *>(QStringLiteral("CanvasOverlay")); }
    // The drag controller lives on the canvas window; isDragging() tells whether a press has
    // turned into a drag.
    CanvasDrag *hand() { return p->canvas().findChild<CanvasDrag *>(QStringLiteral("CanvasDrag")); }
    ImageBoxPanel &imagePanel() { return p->mdi.childWindow<ImageBoxPanel>(); }
    // Finds a panel's scroll bar by object name; the result is null when the panel has no bar of
    // that name.
    QScrollBar *bar(QWidget &panel, const char *name) { return panel.findChild<QScrollBar *>(QString::fromLatin1(name)); }
    QRect boxOnCanvas(int slot) { return p->box(slot)->geometry(); }
    // Returns the slot's four geometry fields in the order Topmm, Leftmm, Heightmm, Widthmm, as
    // stored, leading space included (such as " 44.5"). This is the order the rows of drags_data
    // and aspectRule_data list their expected fields.
    QStringList boxFields(int slot)
    {
        QStringList out;
        for (const char *family : {"Topmm", "Leftmm", "Heightmm", "Widthmm"})
            out << doc().field(QString::fromLatin1(family), slot)->text();
        return out;
    }
    QString pageText()
    {
        return writePage(doc());
    }
    // Joins the written page and the project record with a "\n---\n" line, so one comparison
    // covers both outputs. The failure branch of dragAndBarsWriteTheSameBytes splits the result on
    // newlines to print the lines that differ.
    QByteArray pageAndRecord()
    {
        const QString pageOut = pageText();
        return pageOut.toLatin1() + "\n---\n" + recordBytes(doc());
    }

    // A mouse event as the desktop delivers it: to the program's window, at
    // the pointer's place (page pixels); the window finds the widget.
    void send(QEvent::Type type, QPoint onPage, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = {})
    {
        // qt_handleMouseEvent feeds the event to the QWindow as the platform would. Qt then picks
        // the widget under the pointer and routes moves and releases to the widget that took the
        // press, which a QTest call aimed at one widget would bypass.
        QWindow *window = p->mdi.windowHandle();
        const QPoint global = page()->mapToGlobal(onPage);
        // Each event is stamped 20 ms after the last one, so the events arrive in order with time
        // passing between them.
        QTest::lastMouseTimestamp += 20;
        qt_handleMouseEvent(window, window->mapFromGlobal(global), global, buttons, button, type, modifiers,
                            QTest::lastMouseTimestamp);
        if (type == QEvent::MouseButtonRelease)
            QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval; // no double click from the next press
        // Runs the events the gesture queued, so that boxes, bars and document fields are up to
        // date when the test reads them.
        QApplication::processEvents();
    }
    // Returns the topmost child of the page at the point, or the page itself where no child is.
    // The tests use it to check which box a press there would hit.
    QWidget *widgetAt(QPoint onPage)
    {
        QWidget *w = page()->childAt(onPage);
        return w ? w : page();
    }
    // Press at `from`, move to `to` in a few steps, release there.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton, modifiers);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // Sets the bars in the order given, each one a commit of the panel as a user's change would
    // be.
    void setBars(QWidget &panel, std::initializer_list<std::pair<const char *, int>> values)
    {
        for (const auto &[name, value] : values)
            bar(panel, name)->setValue(value);
    }
    void openPicture(const QString &path)
    {
        // The scripted services answer the next open dialog with the first queued script, which
        // puts the path in the request and reports a choice.
        p->s.openScripts.append([path](DialogRequest &d) {
            d.fileName = path;
            return true;
        });
        // The panel's picture button raises the open dialog, which the queued script answers at
        // once.
        QTest::mouseClick(imagePanel().findChild<QPushButton *>(QStringLiteral("CmdImageFile")), Qt::LeftButton);
    }

    // Three text boxes and two image boxes: text box 2 at 100, 100 (100 x 80),
    // image 13 at 300, 300 (90 x 90), image 14 a 3:2 picture at 300, 500
    // (135 x 90); text box 2 selected, its panel in front.
    void layOutPage()
    {
        // Three text boxes, slots 1 to 3; box 3 keeps the place it was added at, which the tests
        // rely on: 22, 22 and 90 x 90.
        p->addTextBoxes(3);
        p->click(2);
        setBars(p->panel(), {{"HSTop", 100}, {"HSLeft", 100}, {"HSWidth", 100}, {"HSHeight", 80}});
        // The first image box takes slot 13, the second one slot 14.
        p->menu("NewImage");
        setBars(imagePanel(), {{"HSImageTop", 300}, {"HSImageLeft", 300}});
        p->menu("NewImage");
        // Loading the 300 x 200 picture into box 14 is what gives it its 3:2 shape of 135 x 90.
        openPicture(m_picture);
        setBars(imagePanel(), {{"HSImageTop", 500}, {"HSImageLeft", 300}});
        // Clicking box 2 again puts text box 2 back as the selection and its panel in front, after
        // the image boxes took both.
        p->click(2);
        // Lets the queued updates run, so the overlay's handles stand on box 2 before any test
        // starts.
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { m_picture = testing::writePicture(m_dir.filePath("wide.bmp"), QSize(300, 200), "BMP"); }
    // Each test gets a freshly started program with the same layout, so no test sees another's
    // changes.
    void init()
    {
        startProgram();
        layOutPage();
    }

    // Checks the layout that every coordinate in the other tests' rows is based on.
    void thePageAsLaidOut()
    {
        QCOMPARE(boxOnCanvas(2), QRect(100, 100, 100, 80));
        QCOMPARE(boxOnCanvas(13), QRect(300, 300, 90, 90));
        QCOMPARE(boxOnCanvas(14), QRect(300, 500, 135, 90));
        QCOMPARE(int(p->session().TextImageIdent), 2);
        // Only the selected box, text box 2, carries handles.
        QCOMPARE(overlay()->handles(), std::optional<QRect>(QRect(100, 100, 100, 80)));
    }

    void drags_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Hold>("hold");
        QTest::addColumn<QStringList>("fields"); // Topmm, Leftmm, Heightmm, Widthmm
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QRect>("onCanvas");

        // At this scale 100 canvas pixels are " 44.5" mm and 80 are " 35.5". The move by 30, 20
        // brings the top to 120 px, " 53.5", and the left to 130 px, " 58".
        QTest::newRow("text box moved")
            << 2 << QPoint(150, 140) << QPoint(180, 160) << Hold::Nothing
            << QStringList{" 53.5", " 58", " 35.5", " 44.5"}
            << "#layer2 {position: absolute; top: 53.5mm; left: 58mm; height: 35.5mm;" << QRect(130, 120, 100, 80);
        // A move of 270 px would put the left at 370; the row expects 371, where the box's right
        // edge meets the vertical snap line at x 471 that followsLive checks.
        QTest::newRow("text box snapped to the page's right edge")
            << 2 << QPoint(150, 140) << QPoint(420, 140) << Hold::Nothing
            << QStringList{" 44.5", " 165.5", " 35.5", " 44.5"}
            << "#layer2 {position: absolute; top: 44.5mm; left: 165.5mm;" << QRect(371, 100, 100, 80);
        // With Alt held nothing snaps: the left stays at 150 + 270 - 150 + 100 = 370 px, " 165"
        // mm.
        QTest::newRow("text box near the edge, Alt held")
            << 2 << QPoint(150, 140) << QPoint(420, 140) << Hold::Alt
            << QStringList{" 44.5", " 165", " 35.5", " 44.5"}
            << "#layer2 {position: absolute; top: 44.5mm; left: 165mm;" << QRect(370, 100, 100, 80);
        // The press at 107, 107 lands on the box's corner marker and still moves the box by 40,
        // 40.
        QTest::newRow("text box by its corner marker")
            << 2 << QPoint(107, 107) << QPoint(147, 147) << Hold::Nothing
            << QStringList{" 62.5", " 62.5", " 35.5", " 44.5"}
            << "#layer2 {position: absolute; top: 62.5mm; left: 62.5mm;" << QRect(140, 140, 100, 80);
        // The handle at the bottom right corner (100 + 100, 100 + 80) resizes the box: 120 x 90,
        // its top left unchanged.
        QTest::newRow("text box, its bottom right handle")
            << 2 << QPoint(200, 180) << QPoint(220, 190) << Hold::Nothing
            << QStringList{" 44.5", " 44.5", " 40", " 53.5"}
            << "#layer2 {position: absolute; top: 44.5mm; left: 44.5mm; height: 40mm;" << QRect(100, 100, 120, 90);
        // Box 3 starts at 22, 22 and is not selected; one press-and-drag moves it 60 px down, to a
        // top of 82.
        QTest::newRow("another text box, not selected")
            << 3 << QPoint(60, 60) << QPoint(60, 120) << Hold::Nothing << QStringList{" 36.5", " 10", " 40", " 40"}
            << "#layer3 {position: absolute; top: 36.5mm; left: 10mm;" << QRect(22, 82, 90, 90);
        // The image box moves by -50, 40 from 300, 300, to 250, 340.
        QTest::newRow("image box moved")
            << 13 << QPoint(345, 345) << QPoint(295, 385) << Hold::Nothing
            << QStringList{" 151.5", " 111.5", " 40", " 40"}
            << "#layer13 {position: absolute; top: 151.5mm; left: 111.5mm;" << QRect(250, 340, 90, 90);
        // The picture box moves by -100, -20 and keeps its 135 x 90 size.
        QTest::newRow("picture box moved")
            << 14 << QPoint(360, 540) << QPoint(260, 520) << Hold::Nothing
            << QStringList{" 214", " 89", " 40", " 60"}
            << "#layer14 {position: absolute; top: 214mm; left: 89mm;" << QRect(200, 480, 135, 90);
    }
    void drags()
    {
        QFETCH(int, slot);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(Hold, hold);
        QFETCH(QStringList, fields);
        QFETCH(QString, rule);
        QFETCH(QRect, onCanvas);
        // The spy is set up before the press, so every announcement made during the gesture is
        // counted.
        QSignalSpy announced(&p->mdi.changes(), &PageChanges::changed);
        drag(from, to, hold == Hold::Alt ? Qt::AltModifier : Qt::NoModifier);
        QCOMPARE(boxFields(slot), fields);
        QVERIFY2(pageText().contains(rule), qPrintable(pageText()));
        QCOMPARE(boxOnCanvas(slot), onCanvas);
        // The dragged box ends up selected, even where it was not selected before the press.
        QCOMPARE(int(p->session().TextImageIdent), slot);
        // The panel's commits announce the box as it moves (the canvas, the
        // preview and the history follow live); nothing else is announced.
        QVERIFY(!announced.isEmpty());
        // Every announcement carries this box's change and no other kind.
        for (const auto &signal : announced)
            QCOMPARE(signal.first().value<PageChange>(), PageChange::box(slot));
        // The drag is over: no lines, no label; the handles sit on the box.
        QVERIFY(overlay()->lines().isEmpty());
        QVERIFY(overlay()->label().isEmpty());
        // The handles are checked only after pending events have run, since they follow the box
        // once those events are processed.
        QApplication::processEvents();
        QCOMPARE(overlay()->handles(), std::optional<QRect>(onCanvas));
    }

    // A text box added after the fifth is selected with the panel still
    // showing the box before it; the drag writes the dragged box's own values.
    void boxAddedAfterTheFifth()
    {
        // Two more text boxes bring the count to five, and the fifth is the selection.
        p->addTextBoxes(2);
        QCOMPARE(int(p->session().TextImageIdent), 5);
        // Box 5's height and width are set to 120 and 150 px; the height shows up as " 53.5" in
        // the last check, proving the drag of box 6 never wrote into box 5.
        setBars(p->panel(), {{"HSHeight", 120}, {"HSWidth", 150}});
        p->addTextBox();
        QCOMPARE(int(p->session().TextImageIdent), 6);
        // Box 6's size as the document holds it, read before the drag to be compared after it.
        const QString height = doc().Heightmm[6], width = doc().Widthmm[6];
        // Taken, the box stands where the document has it, as a click puts it.
        const QPoint stored(MmToCanvas(readNumber(doc().Leftmm[6])), MmToCanvas(readNumber(doc().Topmm[6])));
        const QPoint grip = boxOnCanvas(6).center() - QPoint(10, 10);
        QCOMPARE(widgetAt(grip), p->box(6));
        // Alt keeps snapping out of the way, so the box moves by exactly 30, 40.
        drag(grip, grip + QPoint(30, 40), Qt::AltModifier);
        QCOMPARE(boxOnCanvas(6).topLeft(), stored + QPoint(30, 40));
        // The size is compared as numbers, so a change in how the text is written cannot fail the
        // check, while a changed value does.
        QCOMPARE(readNumber(doc().Heightmm[6]), readNumber(height));
        QCOMPARE(readNumber(doc().Widthmm[6]), readNumber(width));
        QCOMPARE(doc().Heightmm[5], QStringLiteral(" 53.5"));
    }

    // The bars' values the rules hold a box to are the panels' own.
    void barsAreThePanels_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("range"); // index into the rules' bars below
        QTest::newRow("HSTop") << false << "HSTop" << 0;
        QTest::newRow("HSLeft") << false << "HSLeft" << 1;
        QTest::newRow("HSHeight") << false << "HSHeight" << 2;
        QTest::newRow("HSWidth") << false << "HSWidth" << 3;
        QTest::newRow("HSImageTop") << true << "HSImageTop" << 0;
        QTest::newRow("HSImageLeft") << true << "HSImageLeft" << 1;
        QTest::newRow("HSImageSize") << true << "HSImageSize" << 4;
    }
    void barsAreThePanels()
    {
        QFETCH(bool, image);
        QFETCH(QString, name);
        QFETCH(int, range);
        // Listed in the order the range column indexes: 0 top, 1 left, 2 text height, 3 text
        // width, 4 image size.
        const BarRange ranges[] = {TopBar, LeftBar, TextHeightBar, TextWidthBar, ImageSizeBar};
        // Both branches are cast to QWidget& because the two panel types differ and the
        // conditional needs one common type.
        QWidget &panel = image ? static_cast<QWidget &>(imagePanel()) : static_cast<QWidget &>(p->panel());
        const QScrollBar *b = panel.findChild<QScrollBar *>(name);
        QVERIFY(b);
        QCOMPARE(b->minimum(), ranges[range].minimum);
        QCOMPARE(b->maximum(), ranges[range].maximum);
        QCOMPARE(b->singleStep(), ranges[range].singleStep);
        QCOMPARE(b->pageStep(), ranges[range].pageStep);
    }

    // Short of the drag distance a press and release is the click it always
    // was; the right button and the double click never drag.
    void clicksStayClicks_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("movedBy"); // pixels to the right, less the drag distance when negative
        QTest::newRow("left click") << int(Qt::LeftButton) << 0;
        QTest::newRow("left, one pixel short of the drag distance") << int(Qt::LeftButton) << -1;
        QTest::newRow("right, past the drag distance") << int(Qt::RightButton) << 40;
    }
    void clicksStayClicks()
    {
        QFETCH(int, button);
        QFETCH(int, movedBy);
        // Example: a movedBy of -1 gives startDragDistance() - 1, one pixel short of a drag; 0
        // gives no move at all; 40 goes past the distance.
        const int distance = movedBy < 0 ? QApplication::startDragDistance() + movedBy : movedBy;
        const Qt::MouseButton b = Qt::MouseButton(button);
        // A snapshot of the page and the record, compared byte for byte after the gesture.
        const QByteArray before = pageAndRecord();
        const QRect place = boxOnCanvas(3);
        QSignalSpy announced(&p->mdi.changes(), &PageChanges::changed);
        const QPoint from(60, 60), to = from + QPoint(distance, 0);
        // Checks that the press really lands on box 3 and not on the page or another box.
        QCOMPARE(widgetAt(from), p->box(3));
        send(QEvent::MouseButtonPress, from, b, b);
        send(QEvent::MouseMove, to, Qt::NoButton, b);
        send(QEvent::MouseButtonRelease, to, b, Qt::NoButton);
        // Nothing became a drag, nothing moved, nothing was written and nothing was announced.
        QVERIFY(!hand()->isDragging());
        QCOMPARE(boxOnCanvas(3).topLeft(), place.topLeft());
        QCOMPARE(pageAndRecord(), before);
        QCOMPARE(announced.size(), 0);
        // The click's own doing: box 3 selected, the panel it opens.
        QCOMPARE(int(p->session().TextImageIdent), 3);
        // 22 is box 3's top in canvas pixels, so the panel now shows box 3.
        QCOMPARE(p->panel().findChild<QScrollBar *>(QStringLiteral("HSTop"))->value(), 22);
        // A left click shows the text panel and loads no delete prompt, while a right click opens
        // the prompt.
        if (b == Qt::LeftButton) {
            QVERIFY(p->panel().isVisible());
            QVERIFY(!p->mdi.loadedChildWindow<DeleteTextBoxPrompt>());
        } else {
            QVERIFY(p->mdi.childWindow<DeleteTextBoxPrompt>().isVisible());
        }
    }

    void doubleClickStillOpensTheStoryEditor()
    {
        const QByteArray before = pageAndRecord();
        QTest::mouseDClick(p->box(3), Qt::LeftButton);
        QTest::mouseRelease(p->box(3), Qt::LeftButton);
        QVERIFY(p->mdi.childWindow<StoryEditor>().isVisible());
        QCOMPARE(int(p->session().TextImageIdent), 3);
        // The double click opens the editor and changes neither the page nor the record.
        QCOMPARE(pageAndRecord(), before);
    }

    // Each handle moves its own sides; the others stay.
    void handles_data()
    {
        QTest::addColumn<QPoint>("handle");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("box");
        // The handle points are box 2's corners and edge midpoints: x 100, 150, 200 and y 100,
        // 140, 180.
        QTest::newRow("top left") << QPoint(100, 100) << QPoint(-20, -20) << QRect(80, 80, 120, 100);
        // An edge handle moves only its own side: the 5 px sideways part of the drag is dropped,
        // and the top rises by 20, so the height grows from 80 to 100.
        QTest::newRow("top") << QPoint(150, 100) << QPoint(5, -20) << QRect(100, 80, 100, 100);
        // The top right handle moves the right side by 15 and the top by 20: width 115, top 120,
        // height 60.
        QTest::newRow("top right") << QPoint(200, 100) << QPoint(15, 20) << QRect(100, 120, 115, 60);
        QTest::newRow("right") << QPoint(200, 140) << QPoint(-20, 9) << QRect(100, 100, 80, 80);
        QTest::newRow("bottom right") << QPoint(200, 180) << QPoint(20, 10) << QRect(100, 100, 120, 90);
        QTest::newRow("bottom") << QPoint(150, 180) << QPoint(0, -30) << QRect(100, 100, 100, 50);
        QTest::newRow("bottom left") << QPoint(100, 180) << QPoint(-40, 15) << QRect(60, 100, 140, 95);
        QTest::newRow("left") << QPoint(100, 140) << QPoint(25, 0) << QRect(125, 100, 75, 80);
    }
    void handles()
    {
        QFETCH(QPoint, handle);
        QFETCH(QPoint, by);
        QFETCH(QRect, box);
        drag(handle, handle + by);
        QCOMPARE(boxOnCanvas(2), box);
        TextBoxPanel &panel = p->panel();
        // The panel's bars hold the same rectangle as the canvas.
        QCOMPARE(QRect(bar(panel, "HSLeft")->value(), bar(panel, "HSTop")->value(), bar(panel, "HSWidth")->value(),
                       bar(panel, "HSHeight")->value()),
                 box);
        // The document holds each side as canvas pixels converted to half millimetres, in the
        // order top, left, height, width.
        QCOMPARE(boxFields(2), (QStringList{SignedNumberText(CanvasToHalfMm(box.top())),
                                            SignedNumberText(CanvasToHalfMm(box.left())),
                                            SignedNumberText(CanvasToHalfMm(box.height())),
                                            SignedNumberText(CanvasToHalfMm(box.width()))}));
        QApplication::processEvents();
        QCOMPARE(overlay()->handles(), std::optional<QRect>(box));
    }

    // A scaled picture keeps its aspect: one size bar, the width follows.
    void aspectRule_data()
    {
        QTest::addColumn<QPoint>("handle");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QStringList>("fields"); // Topmm, Leftmm, Heightmm, Widthmm
        QTest::addColumn<QStringList>("labels"); // the panel's width and height labels
        // Box 14 starts at 300, 500 and is 135 x 90. Dragging the right side 30 px gives a width
        // of 165, and the height follows at 165 × 2 / 3 = 110.
        QTest::newRow("right side: the width decides")
            << QPoint(435, 545) << QPoint(30, 0) << QRect(300, 500, 165, 110)
            << QStringList{" 223", " 133.5", " 49", " 73.5"} << QStringList{"Width 73.5 mm", "Height 49 mm"};
        // The bottom handle's 4 px sideways part is dropped; 30 px down gives a height of 120 and
        // a width of 180.
        QTest::newRow("bottom: the height decides")
            << QPoint(367, 590) << QPoint(4, 30) << QRect(300, 500, 180, 120)
            << QStringList{" 223", " 133.5", " 53.5", " 80"} << QStringList{"Width 80 mm", "Height 53.5 mm"};
        // A move of -15, -40 gives 195 x 130 with the bottom right corner kept at 435, 590, so the
        // top left lands at 240, 460.
        QTest::newRow("top left: the bottom right corner stays")
            << QPoint(300, 500) << QPoint(-15, -40) << QRect(240, 460, 195, 130)
            << QStringList{" 205", " 107", " 58", " 87"} << QStringList{"Width 87 mm", "Height 58 mm"};
    }
    void aspectRule()
    {
        QFETCH(QPoint, handle);
        QFETCH(QPoint, by);
        QFETCH(QRect, box);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, labels);
        // Box 14 is selected first, so the handles stand on it and not on text box 2.
        p->click(14);
        QApplication::processEvents();
        QCOMPARE(overlay()->handles(), std::optional<QRect>(QRect(300, 500, 135, 90)));
        drag(handle, handle + by);
        QCOMPARE(boxOnCanvas(14), box);
        // The single size bar holds the box's height in canvas pixels; the width is derived from
        // it.
        QCOMPARE(bar(imagePanel(), "HSImageSize")->value(), box.height());
        QCOMPARE(boxFields(14), fields);
        QCOMPARE((QStringList{imagePanel().findChild<QLabel *>(QStringLiteral("LabelWidthImagemm"))->text(),
                              imagePanel().findChild<QLabel *>(QStringLiteral("LabelHeightImagemm"))->text()}),
                 labels);
    }

    // An exact-size picture is moved by hand, never resized: no handles.
    void exactSizeImageMovesWithoutHandles()
    {
        p->click(14);
        // The web flag is read at index 2 for box 14, the second image box.
        QTest::mouseClick(imagePanel().findChild<QCheckBox *>(QStringLiteral("Checkweb")), Qt::LeftButton);
        QVERIFY(doc().web[2]);
        QApplication::processEvents();
        const QRect size = boxOnCanvas(14);
        QCOMPARE(overlay()->handles(), std::nullopt);
        // The exact-size values and the size fields before the drag; the drag must leave all four
        // as they were.
        const QStringList web{QString::number(doc().WebW[2]), QString::number(doc().WebH[2]), doc().Widthmm[14],
                              doc().Heightmm[14]};
        // Where the bottom handle of a scaled box would be: the box moves.
        const QPoint bottom(size.center().x(), size.bottom());
        drag(bottom, bottom + QPoint(-30, 20));
        QCOMPARE(boxOnCanvas(14), size.translated(-30, 20));
        QCOMPARE((QStringList{QString::number(doc().WebW[2]), QString::number(doc().WebH[2]), doc().Widthmm[14],
                              doc().Heightmm[14]}),
                 web);
        // Only the left changes: 30 px fewer, stored as half millimetres.
        QCOMPARE(doc().Leftmm[14], SignedNumberText(CanvasToHalfMm(size.left() - 30)));
        QCOMPARE(overlay()->handles(), std::nullopt);
    }

    // While the box is in hand the panel, the document, the snap lines and
    // the label follow the pointer; Alt lets go of the lines.
    void followsLive()
    {
        QSignalSpy announced(&p->mdi.changes(), &PageChanges::changed);
        send(QEvent::MouseButtonPress, QPoint(150, 140), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(180, 160), Qt::NoButton, Qt::LeftButton);
        QVERIFY(hand()->isDragging());
        // 130 is the old left of 100 plus the pointer's 30 px; the bar follows while the button is
        // still down.
        QCOMPARE(bar(p->panel(), "HSLeft")->value(), 130);
        QCOMPARE(p->panel().findChild<QLabel *>(QStringLiteral("LabelLeftmm"))->text(), QStringLiteral("58 mm"));
        QCOMPARE(doc().Leftmm[2], QStringLiteral(" 58"));
        QCOMPARE(overlay()->label(), QStringLiteral("Left 58 mm  Top 53.5 mm"));
        QVERIFY(overlay()->lines().isEmpty());
        send(QEvent::MouseMove, QPoint(420, 140), Qt::NoButton, Qt::LeftButton);
        // The one line is vertical at x 471, box 2's right edge at a left of 371, and spans 0 to
        // 667.
        QCOMPARE(overlay()->lines().size(), 1);
        QCOMPARE(overlay()->lines().first(), (SnapLine{Qt::Vertical, 471, 0, 667}));
        QCOMPARE(boxOnCanvas(2).left(), 371);
        // With Alt held at x 418 the line goes and the box follows the pointer exactly: 418 - 150
        // + 100 = 368.
        send(QEvent::MouseMove, QPoint(418, 140), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
        QVERIFY(overlay()->lines().isEmpty());
        QCOMPARE(boxOnCanvas(2).left(), 368);
        // Each committed step is told as it is made, so the canvas follows live.
        QVERIFY(!announced.isEmpty());
        send(QEvent::MouseButtonRelease, QPoint(418, 140), Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
        QVERIFY(!announced.isEmpty());
        QVERIFY(overlay()->label().isEmpty());
        QVERIFY(!hand()->isDragging());
    }

    // Escape while dragging: the box, its panel and the document as they
    // were, values the bars cannot hold included; the rest of the gesture
    // does nothing.
    void escapePutsTheBoxBack_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("taken"); // the body or a handle, by the corner it stands at
        QTest::addColumn<QPoint>("by");
        QTest::newRow("text box moved") << 2 << true << "body" << QPoint(110, 160);
        QTest::newRow("text box resized") << 2 << true << "bottom right" << QPoint(60, 120);
        QTest::newRow("text box moved, not selected") << 2 << false << "body" << QPoint(-60, 200);
        QTest::newRow("picture resized") << 14 << true << "bottom right" << QPoint(35, 50);
        QTest::newRow("image box moved, not selected") << 13 << false << "body" << QPoint(-200, 300);
    }
    void escapePutsTheBoxBack()
    {
        QFETCH(int, slot);
        QFETCH(bool, selected);
        QFETCH(QString, taken);
        QFETCH(QPoint, by);
        // As a project file may hold them: off the bars' half millimetres.
        testing::setFields(doc(), {QStringLiteral("Topmm%1= 46.3").arg(slot), QStringLiteral("Heightmm%1= 35.2").arg(slot),
                                   QStringLiteral("FontSize2=10.5")});
        p->click(slot);
        // For the not-selected rows another box is selected instead: box 13 when dragging box 2,
        // box 2 otherwise.
        if (!selected)
            p->click(slot == 2 ? 13 : 2);
        const QByteArray before = pageAndRecord();
        const QRect place = boxOnCanvas(slot);
        // The body is taken at its centre, the handle at topLeft plus the full width and height,
        // the same point the handle rows use (200, 180 for box 2).
        const QPoint from = taken == u"body" ? place.center() : place.topLeft() + QPoint(place.width(), place.height());
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
        // Checks that the gesture really changed something, so that Escape has something to undo.
        QVERIFY(boxOnCanvas(slot) != place);
        QVERIFY(pageAndRecord() != before);
        // Escape goes to whatever widget has the focus, or to the main window when none has.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &p->mdi;
        QTest::keyClick(focus, Qt::Key_Escape);
        QCOMPARE(boxOnCanvas(slot), place);
        QCOMPARE(pageAndRecord(), before);
        QVERIFY(overlay()->label().isEmpty());
        // The moves and the release that follow Escape must neither resume the drag nor write
        // anything.
        send(QEvent::MouseMove, from + by + QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + by + QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(boxOnCanvas(slot), place);
        QCOMPARE(pageAndRecord(), before);
        // The press still selected the box, even in the rows where it was not selected before.
        QCOMPARE(int(p->session().TextImageIdent), slot);
        // The panel shows the box as it is again.
        if (isTextSlot(slot))
            QCOMPARE(bar(p->panel(), "HSTop")->value(), MmToCanvas(46.3));
        else
            QCOMPARE(bar(imagePanel(), "HSImageTop")->value(), MmToCanvas(46.3));
    }

    // A drag and the same change made with the panel's bars after a click on
    // the box give the same page and the same project file, byte for byte.
    void dragAndBarsWriteTheSameBytes_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("clickFirst");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QStringList>("bars"); // name=value, set in this order
        // The bar values are the pixels the drag produces: text box 2 moved by 30, 20 gives a top
        // of 120 and a left of 130.
        QTest::newRow("text box moved") << 2 << false << QPoint(150, 140) << QPoint(180, 160)
                                        << QStringList{"HSTop=120", "HSLeft=130"};
        QTest::newRow("text box moved, not selected, panel hidden") << 3 << false << QPoint(60, 60) << QPoint(60, 120)
                                                                    << QStringList{"HSTop=82"};
        // A drag of the left edge by 25 px gives a left of 125 and a width of 75, which is why the
        // bars are set in that order.
        QTest::newRow("text box resized from the left") << 2 << false << QPoint(100, 140) << QPoint(125, 140)
                                                        << QStringList{"HSLeft=125", "HSWidth=75"};
        QTest::newRow("text box resized from the bottom right") << 2 << false << QPoint(200, 180)
                                                                << QPoint(220, 190)
                                                                << QStringList{"HSHeight=90", "HSWidth=120"};
        QTest::newRow("image box moved") << 13 << false << QPoint(345, 345) << QPoint(295, 385)
                                         << QStringList{"HSImageTop=340", "HSImageLeft=250"};
        // The right side dragged by 30 px gives the same size bar value, 110, as the aspectRule
        // row.
        QTest::newRow("picture resized") << 14 << true << QPoint(435, 545) << QPoint(465, 545)
                                         << QStringList{"HSImageSize=110"};
        QTest::newRow("picture moved and clicked first") << 14 << true << QPoint(360, 540) << QPoint(260, 520)
                                                         << QStringList{"HSImageTop=480", "HSImageLeft=200"};
    }
    void dragAndBarsWriteTheSameBytes()
    {
        QFETCH(int, slot);
        QFETCH(bool, clickFirst);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QStringList, bars);
        if (clickFirst)
            p->click(slot);
        drag(from, to);
        const QByteArray dragged = pageAndRecord();

        // The program is thrown away and started again with the same layout, so the bar route
        // starts from the very state the drag started from.
        p.reset();
        startProgram();
        layOutPage();
        // Every row clicks the box first, so that its panel shows it before the bars are set.
        p->click(slot);
        QWidget &panel = isTextSlot(slot) ? static_cast<QWidget &>(p->panel()) : static_cast<QWidget &>(imagePanel());
        for (const QString &b : bars)
            panel.findChild<QScrollBar *>(b.section(u'=', 0, 0))->setValue(b.section(u'=', 1).toInt());
        const QByteArray barred = pageAndRecord();
        // Prints only the lines that differ before the comparison fails, to show where the page or
        // the record diverges.
        if (dragged != barred) {
            const QList<QByteArray> a = dragged.split('\n'), b = barred.split('\n');
            for (int i = 0; i < qMin(a.size(), b.size()); ++i)
                if (a[i] != b[i])
                    qDebug() << a[i] << "\n" << b[i];
        }
        QCOMPARE(dragged, barred);
    }

    // The arrow keys nudge the selected box while the canvas has the focus:
    // one step of the position bar, its page step with Shift.
    void arrowKeysNudge_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("place");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        // One arrow press moves the box by one step of the position bar, which is 1 px.
        QTest::newRow("Right, canvas window") << "window" << int(Qt::Key_Right) << none << QPoint(101, 100);
        QTest::newRow("Left, canvas page") << "page" << int(Qt::Key_Left) << none << QPoint(99, 100);
        QTest::newRow("Up, canvas page") << "page" << int(Qt::Key_Up) << none << QPoint(100, 99);
        QTest::newRow("Down, a canvas control") << "box" << int(Qt::Key_Down) << none << QPoint(100, 101);
        // With Shift the move is the bar's page step: 23 px for left and right, 35 px for up and
        // down, as the expected places show.
        QTest::newRow("Shift+Right") << "page" << int(Qt::Key_Right) << shift << QPoint(123, 100);
        QTest::newRow("Shift+Down") << "page" << int(Qt::Key_Down) << shift << QPoint(100, 135);
        // The keypad modifier alone changes nothing: the key nudges as a plain Left.
        QTest::newRow("keypad Left") << "page" << int(Qt::Key_Left) << int(Qt::KeypadModifier) << QPoint(99, 100);
        QTest::newRow("Ctrl+Right does nothing") << "page" << int(Qt::Key_Right) << int(Qt::ControlModifier)
                                                 << QPoint(100, 100);
        // With the focus on the panel's top bar, Right steps that bar, so the box's top moves from
        // 100 to 101 and its left stays.
        QTest::newRow("Right in the panel moves its bar") << "panel" << int(Qt::Key_Right) << none
                                                          << QPoint(100, 101);
    }
    void arrowKeysNudge()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, place);
        QWidget *target = nullptr;
        if (focus == u"panel") {
            target = bar(p->panel(), "HSTop");
        } else {
            // Activating the canvas window lets its key handling receive the arrows.
            p->mdi.workspace()->setActiveSubWindow(&p->canvas());
            // For the "box" rows the focus goes to image box 13, yet the selected text box 2 is
            // the one that moves.
            target = focus == u"window" ? static_cast<QWidget *>(&p->canvas())
                   : focus == u"page"   ? page()
                                        : p->box(13);
        }
        target->setFocus();
        QSignalSpy announced(&p->mdi.changes(), &PageChanges::changed);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(boxOnCanvas(2).topLeft(), place);
        // A nudge moves the box and never resizes it.
        QCOMPARE(boxOnCanvas(2).size(), QSize(100, 80));
        QCOMPARE(QPoint(bar(p->panel(), "HSLeft")->value(), bar(p->panel(), "HSTop")->value()), place);
        QCOMPARE(doc().Leftmm[2], SignedNumberText(CanvasToHalfMm(place.x())));
        QCOMPARE(doc().Topmm[2], SignedNumberText(CanvasToHalfMm(place.y())));
        // Only a nudge the canvas made must be announced; a key the panel takes, or one that does
        // nothing, is not checked here.
        const bool nudged = focus != u"panel" && place != QPoint(100, 100);
        if (nudged) // a key the panel takes is its bar's own change, told by the panel
            QVERIFY(!announced.isEmpty());
    }

    // Press after press, each from where the last one left the box: through
    // pixels the document's half millimetres do not hold (105, 115) too.
    void arrowKeysAddUp()
    {
        p->mdi.workspace()->setActiveSubWindow(&p->canvas());
        page()->setFocus();
        // Twenty single steps from a left of 100 add up to 120.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(page(), Qt::Key_Right);
        QCOMPARE(boxOnCanvas(2).left(), 120);
        // Two Shift presses take off two page steps of 23: 120 - 46 = 74 px, written as " 33" mm.
        QTest::keyClick(page(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(page(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(boxOnCanvas(2).left(), 74);
        QCOMPARE(bar(p->panel(), "HSLeft")->value(), 74);
        QCOMPARE(doc().Leftmm[2], QStringLiteral(" 33"));
    }

    // The selected box was deleted: the keys have nothing to move.
    void arrowKeysWithTheSelectedBoxDeleted()
    {
        // A right click on box 2 opens the delete prompt, and its Yes button deletes the box.
        p->click(2, Qt::RightButton);
        QTest::mouseClick(control<QPushButton>(p->mdi.childWindow<DeleteTextBoxPrompt>(), "CmdYes"), Qt::LeftButton);
        // The selection still names the deleted box, which is no longer on the page.
        QVERIFY(!p->canvas().isOnPage(int(p->session().TextImageIdent)));
        p->mdi.workspace()->setActiveSubWindow(&p->canvas());
        page()->setFocus();
        const QByteArray before = pageAndRecord();
        QTest::keyClick(page(), Qt::Key_Right);
        // The key leaves the page and the record unchanged.
        QCOMPARE(pageAndRecord(), before);
        QApplication::processEvents();
        // With nothing on the page to select, no handles are shown.
        QCOMPARE(overlay()->handles(), std::nullopt);
    }

    // The handles stand on the selected box, whatever selected it, and
    // leave with it.
    void handlesFollowTheSelection()
    {
        p->click(13);
        QApplication::processEvents();
        QCOMPARE(overlay()->handles(), std::optional<QRect>(boxOnCanvas(13)));
        // Above the selected image's raised marker.
        QCOMPARE(page()->children().last(), overlay());
        // Adding a text box selects it, slot 4, and the handles move to it.
        p->addTextBox();
        QApplication::processEvents();
        QCOMPARE(overlay()->handles(), std::optional<QRect>(boxOnCanvas(4)));
        // A change made with the panel's width bar moves the handles as well, so they follow the
        // box however it changes.
        setBars(p->panel(), {{"HSWidth", 150}});
        QApplication::processEvents();
        QCOMPARE(overlay()->handles(), std::optional<QRect>(boxOnCanvas(4)));
        QCOMPARE(boxOnCanvas(4).width(), 150);
        // Deleting the selected box through its prompt removes the handles with it.
        p->click(4, Qt::RightButton);
        QTest::mouseClick(control<QPushButton>(p->mdi.childWindow<DeleteTextBoxPrompt>(), "CmdYes"), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(overlay()->handles(), std::nullopt);
    }
};

// Supplies main(), which creates the application the widgets need and runs each private slot as a
// test.
QTEST_MAIN(TestCanvasDrag)
#include "tst_canvasdrag.moc"
