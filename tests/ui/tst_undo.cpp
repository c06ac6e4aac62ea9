// Undo and Redo in the program: every kind of change made in its window,
// taken back and made again, with the page and record bytes, the canvas, the
// selection and the shown panel after each; the two menu commands, their
// keys and access keys; New, Open and Save.
//
// The windows announce their changes on the change path as the program's
// hooks do (commitPanel and the other changes each end in one announcement);
// where a window does not announce yet, the test announces for it right
// after the window made its change.

#include "core/document/PageChanges.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/undo/PageHistory.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "ui/panels/ColourMixer.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/LinkStyleWindow.h"
#include "ui/panels/PageTitleWindow.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/preview/LivePreview.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "ui/shell/AccessKeys.h"
#include "ui/shell/UndoHistory.h"
#include "ui/story/StoryEditor.h"
#include "ui/widgets/RichTextBox.h"
#include "support/DocumentFixture.h"
#include "support/PictureFixture.h"
#include "support/RunningProgram.h"
#include "support/WindowControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;

namespace {

// The program with two text boxes and an image box with a picture, text box
// 1 selected with its panel open, and a history that starts there.
struct Program : RunningProgram {
    // Holds the generated pictures and the project files the tests save; QTemporaryDir removes it
    // and everything in it when the Program is destroyed.
    QTemporaryDir dir;
    // Paths that testing::writePicture returns. The two pictures differ in size, so choosing the
    // other one changes the page.
    QString picture, otherPicture;

    // The order matters. The pictures exist before choosePicture names one, and the window is
    // active before any click. The history is started last, so none of this setup counts as a step
    // for Undo.
    Program()
    {
        picture = testing::writePicture(dir.filePath(QStringLiteral("wide.bmp")), QSize(300, 200), "BMP");
        otherPicture = testing::writePicture(dir.filePath(QStringLiteral("tall.bmp")), QSize(100, 240), "BMP");
        // The window must be active for the mouse and key events below to reach it. The
        // constructor ignores whether activation succeeded.
        activate();
        addTextBoxes(2);
        // Adds the image box and selects box 13 with a click. This opens the image panel, which
        // choosePicture needs for its button.
        menu("NewImage");
        click(13);
        choosePicture(picture);
        // Selecting box 1 reopens the text panel. Every kind in kinds() starts from this state
        // unless its prepare step selects something else.
        click(1);
        startHistoryHere();
    }

    UndoHistory &undo() { return mdi.undoHistory(); }
    PageHistory &history() { return mdi.undoHistory().pageHistory(); }
    QAction *command(const char *name) { return mdi.menuItem(QString::fromLatin1(name)); }
    // Looks a control up by object name. A missing name ends the whole run with qFatal rather than
    // returning null, so callers never check the result.
    template <class T>
    T *control(QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    ImageBoxPanel &imagePanel() { return mdi.childWindow<ImageBoxPanel>(); }

    bool activate()
    {
        mdi.activateWindow();
        return QTest::qWaitForWindowActive(&mdi);
    }
    // The user's next action begins: what the last one announced is a step.
    void settle() { QCoreApplication::processEvents(); }
    // Settling first turns whatever the setup announced into steps, so the reset that follows
    // discards them too. Without it, a pending announcement could land as a step after the reset.
    void startHistoryHere()
    {
        settle();
        history().reset();
    }
    void announce(PageChange change) { mdi.changes().announce(change); }

    // Clicks 6 pixels in from the left edge at half height, where QTest would otherwise click the
    // centre of the button.
    void clickButton(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // Queues a scripted answer for the next open dialog, then clicks the image panel's file
    // button. The script sets the chosen path and returns true, which accepts the dialog. The
    // image panel must already be open.
    void choosePicture(const QString &path)
    {
        // Appended, so it answers after any script already waiting in the queue.
        services.openScripts.append([path](DialogRequest &d) {
            d.fileName = path;
            return true;
        });
        QTest::mouseClick(control<QPushButton>(imagePanel(), "CmdImageFile"), Qt::LeftButton);
    }
};

// What the user sees of the page: the page and record the document makes,
// the canvas (boxes, pictures, page colour), the selection and the panels.
struct Seen {
    // The document's output as bytes: the page itself and the project record.
    QByteArray page, record;
    QList<QRectF> boxes;
    QStringList pictures;
    QColor pageColour;
    int selected = 0;
    bool textPanel = false, imagePanel = false;

    // The defaulted comparison checks every field. Box rectangles and colours must therefore match
    // exactly.
    bool operator==(const Seen &) const = default;
};

// Takes a snapshot of everything the tests compare before and after a change. It reads rectangles
// for all slots, but pictures only for the image slots.
Seen seen(Program &p)
{
    Seen s;
    s.page = testing::pageBytes(p.doc);
    s.record = recordBytes(p.doc);
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot)
        s.boxes << p.canvas().boxRect(slot);
    for (int slot = FirstImageSlot; slot <= LastImageSlot; ++slot)
        s.pictures << p.box(slot)->pictureFile();
    // The page colour is read from the Window role of the canvas content palette, which is where
    // the canvas shows it.
    s.pageColour = p.canvas().content()->palette().color(QPalette::Window);
    s.selected = p.mdi.session().TextImageIdent;
    // loadedChildWindow gives null for a panel never created; a null panel counts as not shown.
    const auto *text = p.mdi.loadedChildWindow<TextBoxPanel>();
    const auto *image = p.mdi.loadedChildWindow<ImageBoxPanel>();
    s.textPanel = text && text->isVisible();
    s.imagePanel = image && image->isVisible();
    return s;
}

// Lists the names of the fields that differ, for failure messages. When the snapshots are equal,
// the result is an empty string.
QString difference(const Seen &a, const Seen &b)
{
    QStringList out;
    if (a.page != b.page)
        out << QStringLiteral("page bytes");
    if (a.record != b.record)
        out << QStringLiteral("record bytes");
    // Both snapshots come from seen, so the two box lists have the same length. Boxes are numbered
    // from 1 by their position in the list.
    for (qsizetype i = 0; i < a.boxes.size(); ++i)
        if (a.boxes[i] != b.boxes[i])
            out << QStringLiteral("canvas box %1").arg(i + 1);
    if (a.pictures != b.pictures)
        out << QStringLiteral("pictures");
    if (a.pageColour != b.pageColour)
        out << QStringLiteral("page colour");
    if (a.selected != b.selected)
        out << QStringLiteral("selected %1, not %2").arg(a.selected).arg(b.selected);
    if (a.textPanel != b.textPanel || a.imagePanel != b.imagePanel)
        out << QStringLiteral("panels shown");
    return out.join(QStringLiteral(", "));
}

// The controls of a window the user sees: bars, check boxes, option buttons and labels.
QStringList controlsOf(QWidget &window)
{
    // Builds name=value strings for visible scroll bars, checkable buttons and labels. isVisibleTo
    // judges each control relative to the window, so a hidden window still yields its controls.
    // The order follows findChildren, which lets two lists from the same window be compared
    // directly.
    QStringList out;
    for (const QAbstractSlider *bar : window.findChildren<QAbstractSlider *>())
        if (bar->isVisibleTo(&window))
            out << bar->objectName() + u'=' + QString::number(bar->value());
    for (const QAbstractButton *b : window.findChildren<QAbstractButton *>())
        if (b->isCheckable() && b->isVisibleTo(&window))
            out << b->objectName() + u'=' + (b->isChecked() ? u'1' : u'0');
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisibleTo(&window))
            out << label->objectName() + u'=' + label->text();
    return out;
}

// The shown panel's controls, or nothing when no panel is shown.
QStringList shownPanel(Program &p)
{
    // The text panel wins: if both panels were visible, only the text panel's controls would be
    // listed.
    if (auto *text = p.mdi.loadedChildWindow<TextBoxPanel>(); text && text->isVisible())
        return controlsOf(*text);
    if (auto *image = p.mdi.loadedChildWindow<ImageBoxPanel>(); image && image->isVisible())
        return controlsOf(*image);
    return {};
}

// The shown panel filled afresh from the selected box, as selecting it does.
void refillShownPanel(Program &p)
{
    // Repeats what selecting a box does. It sets the caption from the selected slot's StoryTemp
    // entry, then loads the panel from the box.
    if (auto *text = p.mdi.loadedChildWindow<TextBoxPanel>(); text && text->isVisible()) {
        text->setContentCaption(p.doc.StoryTemp[p.mdi.session().TextImageIdent]);
        text->showSelectedBox();
    } else if (auto *image = p.mdi.loadedChildWindow<ImageBoxPanel>(); image && image->isVisible()) {
        image->showSelectedBox();
    }
}

// The shown panel shows the selected box as the document has it now.
bool panelShowsTheDocument(Program &p)
{
    // Snapshots the panel, refills it from the document and compares the two. A panel left stale
    // by Undo would change when refilled and fail the check. With no panel shown, both lists are
    // empty and the result is true. The panel stays refilled afterwards.
    const QStringList now = shownPanel(p);
    refillShownPanel(p);
    return shownPanel(p) == now;
}

using Action = std::function<void(Program &)>;

// One row of eachKindOfChange: how to set up, how to make the change, and where the selection is
// expected to land.
struct Kind {
    const char *name;
    Action prepare; // before the history starts: selects what the change needs
    Action make;    // the change, made as the user makes it, with its announcements
    // When 0 or more, the change moves the selection. The test then expects that slot and accepts
    // whichever panels are shown.
    int selectedAfterUndo; // -1: as before the change
    int selectedAfterRedo; // -1: as after the change
};

// Moves the slider while it is held down and then lets go, so the bar reports a drag and its
// release as a mouse drag would.
void dragBar(QScrollBar *bar, int to)
{
    bar->setSliderDown(true);
    bar->setSliderPosition(to);
    bar->setSliderDown(false);
}

// Built once on first use. A row's position in this list is the index that eachKindOfChange_data
// passes.
const QList<Kind> &kinds()
{
    static const QList<Kind> list = {
        {"scroll-bar drag", {}, [](Program &p) {
             dragBar(p.control<QScrollBar>(p.panel(), "HSTop"), 200);
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"run of arrow keys on one bar", {}, [](Program &p) {
             QScrollBar *bar = p.control<QScrollBar>(p.panel(), "HSLeft");
             bar->setFocus();
             for (int i = 0; i < 5; ++i) {
                 QTest::keyClick(bar, Qt::Key_Right);
                 p.announce(PageChange::box(1));
                 p.settle();
             }
         }, -1, -1},
        {"font", {}, [](Program &p) {
             // The scripted font dialog returns true with a family, size 14 and bold set, as if
             // the user chose them and pressed OK.
             p.services.fontScripts << [](DialogRequest &d) {
                 d.fontFamily = QStringLiteral("DejaVu Sans");
                 d.fontSize = 14;
                 d.bold = true;
                 return true;
             };
             QTest::mouseClick(p.control<QPushButton>(p.panel(), "CmdFont"), Qt::LeftButton);
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"font colour", {}, [](Program &p) {
             // The font colour button opens the colour mixer. The red bar is set to 200 and the
             // mixer closed before the change is announced.
             QTest::mouseClick(p.control<QPushButton>(p.panel(), "CmdFontColor"), Qt::LeftButton);
             ColourMixer &mixer = p.mdi.childWindow<ColourMixer>();
             p.control<QScrollBar>(mixer, "HSRed")->setValue(200);
             QTest::mouseClick(p.control<QPushButton>(mixer, "CmdClose"), Qt::LeftButton);
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"alignment", {}, [](Program &p) {
             p.clickButton(p.control<QRadioButton>(p.panel(), "OptionCentre"));
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"border", {}, [](Program &p) {
             // setValue rather than dragBar: the bar changes without the slider being held down.
             p.control<QScrollBar>(p.panel(), "HSBorderWidth")->setValue(4);
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"padding", {}, [](Program &p) {
             p.control<QScrollBar>(p.panel(), "HSPadding")->setValue(6);
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"order", {}, [](Program &p) {
             p.clickButton(p.control<QRadioButton>(p.panel(), "OptionTop"));
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"transparency", {}, [](Program &p) {
             p.clickButton(p.control<QCheckBox>(p.panel(), "CheckTransparent"));
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"scrolling", {}, [](Program &p) {
             p.clickButton(p.control<QCheckBox>(p.panel(), "CheckScroll"));
             p.announce(PageChange::box(1));
         }, -1, -1},
        {"Paste Properties",
         [](Program &p) {
             // Prepare copies box 1's properties with its padding at 8, then selects box 2. This
             // runs before the history starts, so only the paste in make is a step.
             p.control<QScrollBar>(p.panel(), "HSPadding")->setValue(8);
             QTest::mouseClick(p.control<QPushButton>(p.panel(), "CmdCopy"), Qt::LeftButton);
             p.click(2);
         },
         [](Program &p) {
             QTest::mouseClick(p.control<QPushButton>(p.panel(), "CmdPaste"), Qt::LeftButton);
             p.announce(PageChange::box(2));
         }, -1, -1},
        {"Place Text", [](Program &p) { p.menu("Story"); }, [](Program &p) {
             StoryEditor &editor = p.mdi.childWindow<StoryEditor>();
             control<RichTextBox>(editor, "RichTextBox1")->setText(QStringLiteral("Spring <B>news</B> caf\u00e9"));
             QTest::mouseClick(control<QPushButton>(editor, "CmdPlace"), Qt::LeftButton);
             p.announce(PageChange::story(1));
         }, -1, -1},
        {"add a text box", {}, [](Program &p) {
             // Undo takes away the added box 3 and leaves nothing selected (0); Redo brings it
             // back selected.
             p.menu("NewText");
             p.announce(PageChange::presence(3));
         }, 0, 3},
        {"delete a text box", {}, [](Program &p) {
             // A right click on box 2 brings up the delete prompt, answered Yes. Undo reselects
             // box 2, and Redo leaves nothing selected.
             p.click(2, Qt::RightButton);
             QTest::mouseClick(p.control<QPushButton>(p.mdi.childWindow<DeleteTextBoxPrompt>(), "CmdYes"), Qt::LeftButton);
             p.announce(PageChange::presence(2));
         }, 2, 0},
        {"delete an image box", {}, [](Program &p) {
             // Same as above for box 13 through the image box prompt. Undo reselects 13, and Redo
             // clears the selection.
             p.click(13, Qt::RightButton);
             QTest::mouseClick(p.control<QPushButton>(p.mdi.childWindow<DeleteImageBoxPrompt>(), "CmdYes"), Qt::LeftButton);
             p.announce(PageChange::presence(13));
         }, 13, 0},
        {"drag on the canvas", {}, [](Program &p) {
             // One gesture however long it takes, as a drag is.
             p.history().beginGesture(QStringLiteral("drag"));
             // Four moves inside one gesture. Each canvas value is 2.25 times its millimetre
             // figure; at i = 4, Leftmm is "14" and the canvas left is 31.5, while Topmm is "10"
             // and the canvas top is 22.5.
             for (int i = 1; i <= 4; ++i) {
                 p.mdi.changes().apply(PageChange::box(1), [&](PageDocument &d) {
                     d.Leftmm[1] = QString::number(2 + 3 * i);
                     d.Topmm[1] = QString::number(2 + 2 * i);
                 });
                 p.canvas().setBoxLeft(1, 4.5 + 6.75 * i);
                 p.canvas().setBoxTop(1, 4.5 + 4.5 * i);
                 p.settle();
             }
             p.history().endGesture();
         }, -1, -1},
        {"resize on the canvas", {}, [](Program &p) {
             // Every change while the mouse button is held down on the canvas.
             p.canvas().content()->setFocus();
             // The button stays down through all four changes. Only the release below ends the
             // action, and the test expects one step.
             QTest::mousePress(p.box(1), Qt::LeftButton);
             for (int i = 1; i <= 4; ++i) {
                 p.canvas().setBoxWidth(1, 89 + 10 * i);
                 p.canvas().setBoxHeight(1, 89 + 5 * i);
                 p.mdi.changes().apply(PageChange::box(1), [&](PageDocument &d) {
                     d.Widthmm[1] = QString::number(40 + 4.5 * i);
                     d.Heightmm[1] = QString::number(40 + 2 * i);
                 });
                 p.settle();
             }
             // Let go beside the box: a release on it would select it anew.
             QTest::mouseRelease(p.canvas().content(), Qt::LeftButton);
         }, -1, -1},
        {"run of nudges", {}, [](Program &p) {
             // Three Down presses, each moving the canvas box 1 pixel and setting Topmm to 2.5, 3
             // and then 3.5. Each press is settled separately, yet the run is expected to be one
             // step.
             p.canvas().content()->setFocus();
             for (int i = 1; i <= 3; ++i) {
                 QTest::keyClick(p.canvas().content(), Qt::Key_Down);
                 p.canvas().setBoxTop(1, p.canvas().boxRect(1).top() + 1);
                 p.mdi.changes().apply(PageChange::box(1), [&](PageDocument &d) {
                     d.Topmm[1] = QString::number(2 + 0.5 * i);
                 });
                 p.settle();
             }
         }, -1, -1},
        {"global move", {}, [](Program &p) {
             // Moves all three boxes at once (1, 2 and 13), with one announcement each. Both Undo
             // and Redo are expected to leave box 1 selected.
             p.menu("MGlobal");
             GlobalMoveWindow &w = p.mdi.childWindow<GlobalMoveWindow>();
             p.control<QScrollBar>(w, "HScrollTop")->setValue(20);
             p.control<QScrollBar>(w, "HScrollLeft")->setValue(10);
             QTest::mouseClick(p.control<QPushButton>(w, "CmdApply"), Qt::LeftButton);
             for (int slot : {1, 2, 13})
                 p.announce(PageChange::box(slot));
         }, 1, 1},
        {"title", {}, [](Program &p) {
             p.mdi.titleCommand();
             PageTitleWindow &w = p.mdi.childWindow<PageTitleWindow>();
             // Typed key by key into the title field before the window is closed and the page
             // settings change is announced.
             QTest::keyClicks(p.control<QLineEdit>(w, "TextTitle"), QStringLiteral("Spring news"));
             QTest::mouseClick(p.control<QPushButton>(w, "CmdClose"), Qt::LeftButton);
             p.announce(PageChange::pageSettings());
         }, -1, -1},
        {"link styles", {}, [](Program &p) {
             p.mdi.linkStyleCommand();
             LinkStyleWindow &w = p.mdi.childWindow<LinkStyleWindow>();
             // Two check boxes are clicked, and the change is announced once after the window
             // closes.
             p.clickButton(p.control<QCheckBox>(w, "CheckActivate"));
             p.clickButton(p.control<QCheckBox>(w, "CheckLinkBold"));
             QTest::mouseClick(p.control<QPushButton>(w, "CmdClose"), Qt::LeftButton);
             p.announce(PageChange::pageSettings());
         }, -1, -1},
        {"page background", {}, [](Program &p) {
             p.mdi.pageBackgroundCommand();
             ColourMixer &mixer = p.mdi.childWindow<ColourMixer>();
             // The page background reuses the colour mixer; green is set to 90.
             p.control<QScrollBar>(mixer, "HSGreen")->setValue(90);
             QTest::mouseClick(p.control<QPushButton>(mixer, "CmdClose"), Qt::LeftButton);
             p.announce(PageChange::pageSettings());
         }, -1, -1},
        {"choosing a picture", [](Program &p) { p.click(13); }, [](Program &p) {
             p.choosePicture(p.otherPicture);
             p.announce(PageChange::box(13));
         }, -1, -1},
        {"picture link",
         [](Program &p) {
             p.click(13);
             // Clicking Checkweb in prepare is what the link field is used after; the keys test
             // opens the field the same way.
             p.clickButton(p.control<QCheckBox>(p.imagePanel(), "Checkweb"));
         },
         [](Program &p) {
             auto *link = p.control<QLineEdit>(p.imagePanel(), "TextLink");
             link->setFocus();
             QTest::keyClicks(link, QStringLiteral("news/index.html"));
             // Focus moves from the link field to the Close button before the change is announced.
             p.control<QPushButton>(p.imagePanel(), "CmdClose")->setFocus();
             p.announce(PageChange::box(13));
         }, -1, -1},
        {"exact size on", [](Program &p) { p.click(13); }, [](Program &p) {
             // One click on Checkweb. The "exact size off" row clicks it once in prepare and again
             // in make, so its change is the second click.
             p.clickButton(p.control<QCheckBox>(p.imagePanel(), "Checkweb"));
             p.announce(PageChange::box(13));
         }, -1, -1},
        {"exact size off",
         [](Program &p) {
             p.click(13);
             p.clickButton(p.control<QCheckBox>(p.imagePanel(), "Checkweb"));
         },
         [](Program &p) {
             p.clickButton(p.control<QCheckBox>(p.imagePanel(), "Checkweb"));
             p.announce(PageChange::box(13));
         }, -1, -1},
    };
    return list;
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT
private slots:
    void eachKindOfChange_data()
    {
        // One row per kind, named after the kind and carrying its index.
        QTest::addColumn<int>("kind");
        for (int i = 0; i < kinds().size(); ++i)
            QTest::newRow(kinds()[i].name) << i;
    }
    // Do, undo, redo: one step; undone, the page and record bytes, the
    // canvas and what is shown are as before the change; redone, as after
    // it. The panel shown after each shows the selected box as it is now.
    void eachKindOfChange()
    {
        QFETCH(int, kind);
        const Kind &k = kinds()[kind];
        Program p;
        // Runs before the history starts, so whatever prepare changes is not part of the step.
        if (k.prepare)
            k.prepare(p);
        // The panel as selecting the box fills it, the yardstick for the undo.
        refillShownPanel(p);
        p.startHistoryHere();
        const Seen before = seen(p);
        // The panel's controls before the change, compared again after Undo when the selection has
        // not moved.
        const QStringList panelBefore = shownPanel(p);

        k.make(p);
        // Settling makes the last announcement a step before the steps are counted.
        p.settle();
        const Seen done = seen(p);
        // Exactly one step. Runs of keys, gestures and announcements for several boxes must each
        // come out as a single step.
        QCOMPARE(p.history().stepCount(), 1);
        // If the change never reached the page, Undo would have nothing to show and the test would
        // prove nothing.
        QVERIFY2(done.page != before.page, "the change reaches the page");
        QVERIFY(p.command("Undo")->isEnabled());
        QVERIFY(!p.command("Redo")->isEnabled());

        p.command("Undo")->trigger();
        Seen expected = before;
        // For kinds that move the selection, for example adding a text box, the expected slot is 0
        // after Undo. The panel flags are taken from what is seen, since another selection shows
        // other panels.
        if (k.selectedAfterUndo >= 0) {
            expected.selected = k.selectedAfterUndo;
            const Seen undone = seen(p);
            expected.textPanel = undone.textPanel;
            expected.imagePanel = undone.imagePanel;
        }
        Seen undone = seen(p);
        QVERIFY2(undone == expected, qPrintable(difference(undone, expected)));
        QCOMPARE(undone.page, before.page);
        QCOMPARE(undone.record, before.record);
        QVERIFY(panelShowsTheDocument(p));
        // Panel controls are compared only when the selection stays put; a different box would
        // show a different panel.
        if (k.selectedAfterUndo < 0)
            QCOMPARE(shownPanel(p), panelBefore);
        // One step undone leaves nothing to undo and one step to redo.
        QVERIFY(!p.command("Undo")->isEnabled());
        QVERIFY(p.command("Redo")->isEnabled());

        p.command("Redo")->trigger();
        expected = done;
        if (k.selectedAfterRedo >= 0) {
            expected.selected = k.selectedAfterRedo;
            const Seen redone = seen(p);
            expected.textPanel = redone.textPanel;
            expected.imagePanel = redone.imagePanel;
        }
        const Seen redone = seen(p);
        QVERIFY2(redone == expected, qPrintable(difference(redone, expected)));
        QCOMPARE(redone.page, done.page);
        QCOMPARE(redone.record, done.record);
        QVERIFY(panelShowsTheDocument(p));
        QVERIFY(p.command("Undo")->isEnabled());
        QVERIFY(!p.command("Redo")->isEnabled());
    }

    // The panel comes back when it was shown as the change was made, even
    // when it was closed since; it stays away when it was not.
    void panelShownIfItWasShown_data()
    {
        QTest::addColumn<bool>("shownThen");
        QTest::newRow("shown then, closed since") << true;
        QTest::newRow("not shown then") << false;
    }
    void panelShownIfItWasShown()
    {
        QFETCH(bool, shownThen);
        Program p;
        // Box 2 is selected with its text panel open. For the "not shown" row, the panel is hidden
        // before the history starts.
        p.click(2);
        if (!shownThen)
            p.panel().hide();
        p.startHistoryHere();
        p.mdi.changes().apply(PageChange::box(2), [](PageDocument &d) { d.Padding[2] = QStringLiteral("3"); });
        p.settle();
        // After the change, the text panel is closed and box 13 is selected, opening the image
        // panel. Undo must undo both.
        p.panel().hide();
        p.click(13);
        QVERIFY(p.imagePanel().isVisible());
        // Undo returns to box 2. The text panel shows only if it was shown when the change was
        // made, and the image panel goes away either way.
        p.undo().undo();
        QCOMPARE(p.mdi.session().TextImageIdent, qint16(2));
        QCOMPARE(p.panel().isVisible(), shownThen);
        QVERIFY(!p.imagePanel().isVisible());
        // Box 2's padding starts as "0" in a fresh Program, so Undo restores that.
        QCOMPARE(p.doc.Padding[2], QStringLiteral("0"));
        if (shownThen) {
            QCOMPARE(p.control<QScrollBar>(p.panel(), "HSPadding")->value(), 0);
            QVERIFY(panelShowsTheDocument(p));
        }
    }

    // The text preview follows: it shows the page of the box as it is again.
    void previewFollows()
    {
        Program p;
        // Turns the text preview on; Wpreview records that it is showing.
        p.menu("TxtPreview");
        QVERIFY(p.mdi.session().Wpreview);
        // Reads the file the preview shows, or gives an empty array when the file cannot be
        // opened.
        const auto shownPage = [&p] {
            QFile file(p.mdi.livePreview().filePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = shownPage();
        // An empty preview would make the comparisons below meaningless.
        QVERIFY(!before.isEmpty());
        p.control<QScrollBar>(p.panel(), "HSPadding")->setValue(10);
        p.announce(PageChange::box(1));
        p.settle();
        // The preview's timer rebuilds it.
        p.mdi.livePreview().refresh();
        QVERIFY(shownPage() != before);
        // refresh is not called after this Undo, so Undo itself must bring the preview back to its
        // earlier state.
        p.undo().undo();
        QCOMPARE(shownPage(), before);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("expected"); // "undone", "redone" or "typing undone"
        // Undo is Ctrl+Z; Redo is either Ctrl+Shift+Z or Ctrl+Y.
        const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
        const QKeyCombination redoShift(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        const QKeyCombination redoY(Qt::ControlModifier, Qt::Key_Y);
        // Six places where the keys are expected to reach the program's Undo and Redo, including
        // no focus at all.
        for (const char *focus : {"canvas", "panel scroll bar", "panel button", "font sample", "story editor button", "no focus"}) {
            QTest::addRow("Ctrl+Z, %s", focus) << QString::fromLatin1(focus) << undo << "undone";
            QTest::addRow("Ctrl+Shift+Z, %s", focus) << QString::fromLatin1(focus) << redoShift << "redone";
            QTest::addRow("Ctrl+Y, %s", focus) << QString::fromLatin1(focus) << redoY << "redone";
        }
        // Text fields keep their own undo of what is typed in them.
        for (const char *focus : {"story editor text", "find box", "title field", "picture link"})
            QTest::addRow("Ctrl+Z, %s", focus) << QString::fromLatin1(focus) << undo << "typing undone";
    }
    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(QKeyCombination, key);
        QFETCH(QString, expected);
        Program p;
        // target stays null for "no focus", and the key then goes to the main window. typedInto
        // and typedStory are set only for text fields that get typed into.
        QWidget *target = nullptr;
        QLineEdit *typedInto = nullptr;
        QTextEdit *typedStory = nullptr;
        if (focus == QStringLiteral("canvas")) {
            target = p.canvas().content();
        } else if (focus == QStringLiteral("panel scroll bar")) {
            target = p.control<QScrollBar>(p.panel(), "HSTop");
        } else if (focus == QStringLiteral("panel button")) {
            target = p.control<QPushButton>(p.panel(), "CmdClose");
        } else if (focus == QStringLiteral("font sample")) {
            target = p.panel().findChild<RichTextBox *>();
        } else if (focus == QStringLiteral("story editor button") || focus == QStringLiteral("story editor text")
                   || focus == QStringLiteral("find box")) {
            p.menu("Story");
            StoryEditor &editor = p.mdi.childWindow<StoryEditor>();
            if (focus == QStringLiteral("story editor button"))
                target = control<QPushButton>(editor, "CmdClose");
            else if (focus == QStringLiteral("find box"))
                target = typedInto = control<QLineEdit>(editor, "Text1");
            else
                target = typedStory = control<RichTextBox>(editor, "RichTextBox1");
        } else if (focus == QStringLiteral("title field")) {
            p.mdi.titleCommand();
            target = typedInto = p.control<QLineEdit>(p.mdi.childWindow<PageTitleWindow>(), "TextTitle");
        } else if (focus == QStringLiteral("picture link")) {
            p.click(13);
            p.clickButton(p.control<QCheckBox>(p.imagePanel(), "Checkweb"));
            target = typedInto = p.control<QLineEdit>(p.imagePanel(), "TextLink");
        }
        // Started after the windows are opened, so opening them is not a step.
        p.startHistoryHere();
        // Each call is one settled action and therefore one step. Calling it with "2" then "4"
        // gives the two steps checked below.
        auto padding = [&](const char *value) {
            p.mdi.changes().apply(PageChange::box(1), [&](PageDocument &d) { d.Padding[1] = QString::fromLatin1(value); });
            p.settle();
        };
        padding("2");
        padding("4");
        QCOMPARE(p.history().stepCount(), 2);
        // Redo rows undo once first, so there is a step to redo. Padding is then "2", and Redo
        // must bring back "4".
        if (expected == QStringLiteral("redone"))
            p.undo().undo();
        // The padding before the key is pressed, which the typing rows expect to stay unchanged.
        const QString padded = p.doc.Padding[1];

        if (target) {
            target->setFocus();
            // QTRY_VERIFY keeps retrying until the widget has focus or the wait times out.
            QTRY_VERIFY(target->hasFocus());
        } else if (QWidget *w = QApplication::focusWidget()) {
            // For "no focus", whatever widget has focus loses it.
            w->clearFocus();
        }
        // "abc" gives the text field something of its own to undo.
        if (typedInto)
            QTest::keyClicks(typedInto, QStringLiteral("abc"));
        if (typedStory)
            QTest::keyClicks(typedStory, QStringLiteral("abc"));

        // Sent to the focused target, or to the main window when there is none.
        QTest::keyClick(target ? target : &p.mdi, key.key(), key.keyboardModifiers());
        if (expected == QStringLiteral("undone")) {
            QCOMPARE(p.doc.Padding[1], QStringLiteral("2"));
        } else if (expected == QStringLiteral("redone")) {
            QCOMPARE(p.doc.Padding[1], QStringLiteral("4"));
        } else {
            // Ctrl+Z in a text field leaves the page alone. Both program steps remain undoable,
            // and the field's typing is taken back to empty.
            QCOMPARE(p.doc.Padding[1], padded);
            QVERIFY(p.command("Undo")->isEnabled());
            if (typedInto)
                QCOMPARE(typedInto->text(), QString());
            if (typedStory)
                QCOMPARE(typedStory->toPlainText(), QString());
        }
    }

    // With nothing to undo, the keys change nothing.
    void keysWithNothingToUndo()
    {
        Program p;
        // A fresh Program has just reset its history, so both keys have nothing to act on.
        const Seen before = seen(p);
        for (QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_Z), QKeyCombination(Qt::ControlModifier, Qt::Key_Y)})
            QTest::keyClick(p.canvas().content(), key.key(), key.keyboardModifiers());
        QVERIFY(seen(p) == before);
    }

    // "Undo" and "Redo" follow Help at the end of the menu bar; their letters
    // are no other command's, and Alt with them runs them while they are enabled.
    void menuCommands()
    {
        Program p;
        const QList<QAction *> actions = p.mdi.menuBar()->actions();
        // The position of Help in the menu bar; Undo and Redo must be the next two actions.
        const qsizetype help = actions.indexOf(p.command("HelpSys"));
        QCOMPARE(actions.at(help + 1)->objectName(), QStringLiteral("Undo"));
        QCOMPARE(actions.at(help + 2)->objectName(), QStringLiteral("Redo"));
        for (const char *name : {"Undo", "Redo"}) {
            // Each command's text must have an access letter, and no other menu bar action may
            // share it.
            const QChar letter = accessKeyOf(p.command(name)->text());
            QVERIFY(!letter.isNull());
            for (const QAction *other : actions)
                if (other != p.command(name))
                    QVERIFY2(accessKeyOf(other->text()) != letter, qPrintable(other->objectName()));
        }
        // With a fresh history, both commands start disabled.
        QVERIFY(!p.command("Undo")->isEnabled());
        QVERIFY(!p.command("Redo")->isEnabled());

        // Alt keys are sent to the canvas, which therefore has focus.
        p.canvas().content()->setFocus();
        p.mdi.changes().apply(PageChange::pageSettings(), [](PageDocument &d) { d.HTMLTitle = QStringLiteral("T"); });
        // The step is there once the user's action has ended.
        p.settle();
        QVERIFY(p.command("Undo")->isEnabled());
        // The test presses Alt+U and then Alt+R, so it expects these to be the access letters of
        // Undo and Redo.
        QTest::keyClick(p.canvas().content(), Qt::Key_U, Qt::AltModifier);
        QCOMPARE(p.doc.HTMLTitle, QString());
        QVERIFY(!p.command("Undo")->isEnabled());
        QVERIFY(p.command("Redo")->isEnabled());
        QTest::keyClick(p.canvas().content(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("T"));
        // Disabled, its letter runs nothing.
        QTest::keyClick(p.canvas().content(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("T"));
    }

    // New and Open start the history afresh; the prompts ask as before.
    void newAndOpenStartAfresh()
    {
        Program p;
        // One step, padding "5", that Save As then writes to the project file.
        p.mdi.changes().apply(PageChange::box(1), [](PageDocument &d) { d.Padding[1] = QStringLiteral("5"); });
        p.settle();
        QVERIFY(p.command("Undo")->isEnabled());
        const QString project = p.dir.filePath(QStringLiteral("page.vlm"));
        // The scripted save dialog answers with the project path. project lives until the test
        // ends, so the reference captured here stays valid.
        p.services.saveScripts << [&](DialogRequest &d) {
            d.fileName = project;
            return true;
        };
        p.menu("SaveAs");
        // A successful Save As marks the present step as saved.
        QVERIFY(p.history().isSaved());
        // Saved or not, New asks before the page goes.
        p.menu("Newdoc");
        SavePreviousPrompt *prompt = p.mdi.loadedChildWindow<SavePreviousPrompt>();
        QVERIFY(prompt && prompt->isVisible());
        // No discards the page without saving it. After that, neither command has anything to act
        // on.
        QTest::mouseClick(control<QPushButton>(prompt, "CmdNo"), Qt::LeftButton);
        p.settle();
        QVERIFY(!p.command("Undo")->isEnabled());
        QVERIFY(!p.command("Redo")->isEnabled());

        // Opens the file just saved, which brings back padding "5" with an empty history.
        p.services.openScripts << [&](DialogRequest &d) {
            d.fileName = project;
            return true;
        };
        p.menu("OpenFile");
        p.settle();
        QCOMPARE(p.doc.Padding[1], QStringLiteral("5"));
        QVERIFY(!p.command("Undo")->isEnabled());
        const Seen opened = seen(p);
        p.mdi.changes().apply(PageChange::box(1), [](PageDocument &d) { d.Padding[1] = QStringLiteral("7"); });
        p.settle();
        // Undo of the only step after Open returns exactly to the opened state and goes no
        // further.
        p.undo().undo();
        const Seen undone = seen(p);
        QVERIFY2(undone == opened, qPrintable(difference(undone, opened)));
        QVERIFY(!p.command("Undo")->isEnabled());
    }

    // Save marks the saved point; undo and redo move away from it and back.
    void saveMarksTheSavedPoint()
    {
        Program p;
        // Each call is one step, because it settles after its change.
        auto padding = [&](const char *value) {
            p.mdi.changes().apply(PageChange::box(1), [&](PageDocument &d) { d.Padding[1] = QString::fromLatin1(value); });
            p.settle();
        };
        padding("1");
        const QString project = p.dir.filePath(QStringLiteral("saved.vlm"));
        p.services.saveScripts << [&](DialogRequest &d) {
            d.fileName = project;
            return true;
        };
        p.menu("Save");
        // Save marks the step with padding "1". Moving off it with a new change or an Undo clears
        // the mark, and coming back with Undo or Redo sets it again.
        QVERIFY(p.history().isSaved());
        padding("2");
        QVERIFY(!p.history().isSaved());
        // Back at padding "1", the saved step.
        p.undo().undo();
        QVERIFY(p.history().isSaved());
        // Before the first step, where the history started, nothing was saved.
        p.undo().undo();
        QVERIFY(!p.history().isSaved());
        p.undo().redo();
        QVERIFY(p.history().isSaved());
        // A save that fails marks nothing.
        padding("3");
        // A save dialog script that returns false, as a cancelled dialog does, leaves the step
        // unmarked.
        p.services.saveScripts << [](DialogRequest &) { return false; };
        p.menu("Save");
        QVERIFY(!p.history().isSaved());
    }
};

// Creates the application and runs each private slot, feeding each _data slot's rows to the slot
// it is named for.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
