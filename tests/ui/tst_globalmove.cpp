// The global move: the offsets shown in millimetres and web pixels, every box
// in scope moved by the same offset or none at all, the scope options a page
// allows, and the windows around it.

#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "core/document/Units.h"
#include "ui/panels/ImageBoxPanel.h"
#include "support/RunningProgram.h"
#include "support/WindowControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using namespace velmora;

namespace {

// Exercises the global move window against a running program. Page puts one text box in slot 1 and
// one image box in slot 13, writing both the document's millimetre strings and the canvas
// positions. Each test opens the window through the "MGlobal" menu command, then drives its scope
// options and its two scroll bars, and may click CmdApply. It then compares the document strings,
// the canvas positions of the boxes and their corner markers, the recorded messages, which windows
// are loaded, and whether the menu item is enabled. The apply rows fix the page limits: if a move
// would put any box in scope past an edge, the whole move is refused and nothing moves.
const QString OutOfRange = QStringLiteral("You are attempting to move one or more objects outside the page area.\r\n"
                                          "This action has therefore been cancelled.");

// A page with one text box (slot 1) and one image box (slot 13) where the test puts them.
struct Page : RunningProgram {
    // Adds the text box before the image box, so they land in slots 1 and 13, then places both.
    // The arguments are millimetre strings, and any leading space is kept as given.
    Page(const QString &textTop, const QString &textLeft, const QString &imageTop, const QString &imageLeft)
    {
        addTextBox();
        menu("NewImage");
        place(1, textTop, textLeft);
        place(13, imageTop, imageLeft);
    }
    // Writes the document strings and puts the box and its corner marker at the matching canvas
    // position. Document and canvas then agree before any move, which the checks after Apply rely
    // on for both the box and the corner.
    void place(int slot, const QString &top, const QString &left)
    {
        doc.Topmm[slot] = top;
        doc.Leftmm[slot] = left;
        for (CanvasImage *image : {box(slot), corner(slot)}) {
            image->setTop(MmToCanvas(readNumber(top)));
            image->setLeft(MmToCanvas(readNumber(left)));
        }
    }
    // Opens the window through its menu command and returns the loaded window, so a command that
    // opened nothing yields no window.
    GlobalMoveWindow *open()
    {
        menu("MGlobal");
        return mdi.loadedChildWindow<GlobalMoveWindow>();
    }
};

// Clicks a scope option on its round button.
void chooseScope(GlobalMoveWindow *w, const QString &option)
{
    auto *button = w->findChild<QRadioButton *>(option);
    QVERIFY(button);
    // The click lands 6 pixels in from the left edge, at half the height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY(button->isChecked());
}

} // namespace

class TestGlobalMove : public QObject
{
    Q_OBJECT
private slots:
    // Each bar step is half a millimetre, so 5 shows +2.5 mm. The pixel column agrees with 96
    // pixels to the inch, rounded to the nearest whole: 2.5 mm is 9.45, shown as 9, and 0.5 mm is
    // 1.89, shown as 2. Zero is shown without a sign.
    void offsetLabels_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("mm");
        QTest::addColumn<QString>("pixels");
        QTest::newRow("5") << 5 << "+2.5 mm" << "+9 pixels";
        QTest::newRow("-5") << -5 << "-2.5 mm" << "-9 pixels";
        QTest::newRow("1") << 1 << "+0.5 mm" << "+2 pixels";
        QTest::newRow("0") << 0 << "0 mm" << "0 pixels";
        QTest::newRow("200") << 200 << "+100 mm" << "+378 pixels";
    }
    void offsetLabels()
    {
        QFETCH(int, value);
        QFETCH(QString, mm);
        QFETCH(QString, pixels);
        // Only the labels are checked here, so nothing is applied and the box places only need to
        // lie well inside the page.
        Page p(" 50", " 50", " 50", " 100");
        GlobalMoveWindow *w = p.open();
        QVERIFY(w && w->isVisible());
        // The title is compared exactly, trailing space included.
        QCOMPARE(w->windowTitle(), QStringLiteral("Global Move "));
        // A change by a click or a key.
        control<QScrollBar>(w, "HScrollTop")->setValue(value == 0 ? 7 : 0);
        control<QScrollBar>(w, "HScrollTop")->setValue(value);
        QCOMPARE(control<QLabel>(w, "lblTopmm")->text(), mm);
        QCOMPARE(control<QLabel>(w, "LblPixelTop")->text(), pixels);
        // The thumb being dragged shows the offset before it is let go.
        control<QScrollBar>(w, "HScrollLeft")->setSliderDown(true);
        control<QScrollBar>(w, "HScrollLeft")->setSliderPosition(value == 0 ? 9 : 0);
        control<QScrollBar>(w, "HScrollLeft")->setSliderPosition(value);
        QCOMPARE(control<QLabel>(w, "LblLeftmm")->text(), mm);
        QCOMPARE(control<QLabel>(w, "LblPixelLeft")->text(), pixels);
        // leftOffset is in millimetres: a bar value of -5 gives -2.5.
        QCOMPARE(w->leftOffset(), value / 2.0);
    }

    // The bars count half-millimetre steps. The rows pin the page limits: a top of 295.5 is
    // accepted but 300 is refused, and a left of 2 is accepted but 1.5 is refused. A refusal
    // leaves every box where it was, the image box included.
    void apply_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("textTop");
        QTest::addColumn<QString>("textLeft");
        QTest::addColumn<int>("topBar");
        QTest::addColumn<int>("leftBar");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("newTextTop");
        QTest::addColumn<QString>("newTextLeft");
        QTest::addColumn<QString>("newImageTop");
        QTest::addColumn<QString>("newImageLeft");
        // The image box stands at 100 / 100 in every row.
        QTest::newRow("200 + 100 refused") << "OptionBoth" << " 200" << " 50" << 200 << 0 << false
                                           << " 200" << " 50" << " 100" << " 100";
        // 5 steps is +2.5 mm, taking the text box from 293 to 295.5 and the image box from 100 to
        // 102.5.
        QTest::newRow("293 + 2.5 lands on 295.5") << "OptionBoth" << " 293" << " 50" << 5 << 0 << true
                                                  << " 295.5" << " 50" << " 102.5" << " 100";
        QTest::newRow("left 3 - 1 lands on 2") << "OptionBoth" << " 50" << " 3" << 0 << -2 << true
                                               << " 50" << " 2" << " 100" << " 99";
        QTest::newRow("left 3 - 1.5 refused") << "OptionBoth" << " 50" << " 3" << 0 << -3 << false
                                              << " 50" << " 3" << " 100" << " 100";
        // The text box would pass the bottom limit at 300, but only image boxes are in scope, so
        // the move goes through and the image box alone goes to 105.
        QTest::newRow("images only, a text box that would leave") << "OptionImage" << " 295" << " 50" << 10 << 0
                                                                   << true << " 295" << " 50" << " 105" << " 100";
        // -20 steps is -10 mm and 21 steps is +10.5 mm, taking the text box from 40 / 60 to 30 /
        // 70.5.
        QTest::newRow("text only, the image stays") << "OptionText" << " 40" << " 60" << -20 << 21 << true
                                                    << " 30" << " 70.5" << " 100" << " 100";
        // Inputs without a leading space come back with one, because positive positions are stored
        // with a space in the sign place.
        QTest::newRow("offsets 0 rewrite the signed form") << "OptionBoth" << "50" << "7.5" << 0 << 0 << true
                                                           << " 50" << " 7.5" << " 100" << " 100";
    }
    void apply()
    {
        QFETCH(QString, scope);
        QFETCH(QString, textTop);
        QFETCH(QString, textLeft);
        QFETCH(int, topBar);
        QFETCH(int, leftBar);
        QFETCH(bool, accepted);
        QFETCH(QString, newTextTop);
        QFETCH(QString, newTextLeft);
        QFETCH(QString, newImageTop);
        QFETCH(QString, newImageLeft);
        Page p(textTop, textLeft, QStringLiteral(" 100"), QStringLiteral(" 100"));
        // The text box selected, its panel open.
        p.click(1);
        QVERIFY(p.panel().isVisible());
        // Read before the move, so the refused rows can show that the canvas box did not move.
        const double textBoxTop = p.box(1)->Top();

        GlobalMoveWindow *w = p.open();
        QVERIFY(w);
        // The menu item stays disabled while the window is loaded, and is enabled again once an
        // applied move closes the window.
        QVERIFY(!p.mdi.menuItem(QStringLiteral("MGlobal"))->isEnabled());
        chooseScope(w, scope);
        control<QScrollBar>(w, "HScrollTop")->setValue(topBar);
        control<QScrollBar>(w, "HScrollLeft")->setValue(leftBar);
        QTest::mouseClick(control<QPushButton>(w, "CmdApply"), Qt::LeftButton);

        QCOMPARE(p.doc.Topmm[1], newTextTop);
        QCOMPARE(p.doc.Leftmm[1], newTextLeft);
        QCOMPARE(p.doc.Topmm[13], newImageTop);
        QCOMPARE(p.doc.Leftmm[13], newImageLeft);
        // Box and corner marker must both sit at the canvas position of the document strings,
        // whether the move was applied or refused.
        for (int slot : {1, 13}) {
            QCOMPARE(p.box(slot)->Top(), double(MmToCanvas(readNumber(p.doc.Topmm[slot]))));
            QCOMPARE(p.box(slot)->Left(), double(MmToCanvas(readNumber(p.doc.Leftmm[slot]))));
            QCOMPARE(p.corner(slot)->Top(), p.box(slot)->Top());
            QCOMPARE(p.corner(slot)->Left(), p.box(slot)->Left());
        }
        if (!accepted) {
            QCOMPARE(p.box(1)->Top(), textBoxTop);
            QCOMPARE(p.s.messages.size(), 1);
            QCOMPARE(p.s.messages[0].text, OutOfRange);
            QCOMPARE(p.s.messages[0].title, QStringLiteral("Move out of Range"));
            QCOMPARE(p.s.messages[0].icon, MsgIcon::Critical);
            // The window stays, both offsets back at 0.
            QCOMPARE(p.mdi.loadedChildWindow<GlobalMoveWindow>(), w);
            QCOMPARE(control<QScrollBar>(w, "HScrollTop")->value(), 0);
            QCOMPARE(control<QScrollBar>(w, "HScrollLeft")->value(), 0);
            QCOMPARE(control<QLabel>(w, "lblTopmm")->text(), QStringLiteral("0 mm"));
            QCOMPARE(control<QLabel>(w, "LblPixelLeft")->text(), QStringLiteral("0 pixels"));
            QVERIFY(w->rejected());
            return;
        }
        QVERIFY(p.s.messages.isEmpty());
        QVERIFY(!p.mdi.loadedChildWindow<GlobalMoveWindow>());
        QVERIFY(p.mdi.menuItem(QStringLiteral("MGlobal"))->isEnabled());
        // A move that takes the text boxes along closes the text panel.
        const TextBoxPanel *textBoxPanel = p.mdi.loadedChildWindow<TextBoxPanel>();
        // The text box was selected with its panel open. That panel stays visible only when the
        // scope leaves text boxes out.
        QCOMPARE(textBoxPanel && textBoxPanel->isVisible(), scope == QStringLiteral("OptionImage"));
    }

    // The image panel, shown or hidden, shows the selected image's new place.
    void imagePanelRefilled_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void imagePanelRefilled()
    {
        QFETCH(bool, shown);
        // The image box starts at top 100, left 60. After +5.5 mm and -10 mm it stands at 105.5 /
        // 50, and the panel's bars must show that in canvas units.
        Page p(QStringLiteral(" 50"), QStringLiteral(" 50"), QStringLiteral(" 100"), QStringLiteral(" 60"));
        p.click(13);
        ImageBoxPanel *imagePanel = p.mdi.loadedChildWindow<ImageBoxPanel>();
        QVERIFY(imagePanel && imagePanel->isVisible());
        if (!shown)
            imagePanel->hide();
        GlobalMoveWindow *w = p.open();
        chooseScope(w, QStringLiteral("OptionImage"));
        control<QScrollBar>(w, "HScrollTop")->setValue(11);
        control<QScrollBar>(w, "HScrollLeft")->setValue(-20);
        QTest::mouseClick(control<QPushButton>(w, "CmdApply"), Qt::LeftButton);
        QCOMPARE(p.doc.Topmm[13], QStringLiteral(" 105.5"));
        QCOMPARE(control<QScrollBar>(imagePanel, "HSImageTop")->value(), MmToCanvas(105.5));
        QCOMPARE(control<QScrollBar>(imagePanel, "HSImageLeft")->value(), MmToCanvas(50));
        // Refilling the panel does not change whether it is shown.
        QCOMPARE(imagePanel->isVisible(), shown);
    }

    // The enabled column lists names in the loop's fixed order, Both, Text, Image, joined by
    // spaces. With one kind of box on the page, only that kind's option is enabled, and it is the
    // one checked.
    void scopeOptions_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("text and image boxes") << true << true << "OptionBoth" << "OptionBoth OptionText OptionImage";
        QTest::newRow("only text boxes") << true << false << "OptionText" << "OptionText";
        QTest::newRow("only image boxes") << false << true << "OptionImage" << "OptionImage";
    }
    void scopeOptions()
    {
        QFETCH(bool, text);
        QFETCH(bool, image);
        QFETCH(QString, selected);
        QFETCH(QString, enabled);
        RunningProgram p;
        if (text)
            p.addTextBoxes(2);
        if (image)
            p.menu("NewImage");
        p.menu("MGlobal");
        GlobalMoveWindow *w = p.mdi.loadedChildWindow<GlobalMoveWindow>();
        QVERIFY(w);
        QStringList on;
        for (QRadioButton *o : {control<QRadioButton>(w, "OptionBoth"), control<QRadioButton>(w, "OptionText"), control<QRadioButton>(w, "OptionImage")}) {
            if (o->isEnabled())
                on << o->objectName();
            QCOMPARE(o->isChecked(), o->objectName() == selected);
        }
        QCOMPARE(on.join(u' '), enabled);
    }

    void nothingToMove()
    {
        RunningProgram p;
        // A box added and deleted again leaves the page empty.
        p.addTextBox();
        p.click(1, Qt::RightButton);
        QTest::mouseClick(control<QPushButton>(p.mdi.childWindow<DeleteTextBoxPrompt>(), "CmdYes"), Qt::LeftButton);
        p.menu("MGlobal");
        QVERIFY(!p.mdi.loadedChildWindow<GlobalMoveWindow>());
        // Only the information message appears; no window is loaded, and the menu item is left
        // enabled.
        QCOMPARE(p.s.messages.size(), 1);
        QCOMPARE(p.s.messages[0].text, QStringLiteral("There are no objects to move."));
        // The title is compared with its trailing space.
        QCOMPARE(p.s.messages[0].title, QStringLiteral("No Objects on Page "));
        QCOMPARE(p.s.messages[0].icon, MsgIcon::Information);
        QVERIFY(p.mdi.menuItem(QStringLiteral("MGlobal"))->isEnabled());
    }

    // Adding a box changes what there is to move: the window closes.
    void addingABoxClosesIt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Add Text Box") << "NewText";
        QTest::newRow("Add Image Box") << "NewImage";
    }
    void addingABoxClosesIt()
    {
        QFETCH(QString, command);
        Page p(" 50", " 50", " 50", " 100");
        GlobalMoveWindow *w = p.open();
        QVERIFY(w);
        // A pending offset of 5 mm is set but never applied. The top check on the text box shows
        // that closing the window discards it.
        control<QScrollBar>(w, "HScrollTop")->setValue(10);
        p.mdi.menuItem(command)->trigger();
        QVERIFY(!p.mdi.loadedChildWindow<GlobalMoveWindow>());
        QVERIFY(p.mdi.menuItem(QStringLiteral("MGlobal"))->isEnabled());
        QCOMPARE(p.doc.Topmm[1], QStringLiteral(" 50"));
    }
};

QTEST_MAIN(TestGlobalMove)
#include "tst_globalmove.moc"
