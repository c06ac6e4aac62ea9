// Adding, selecting and deleting text boxes on the canvas.

#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/widgets/ColourSwatch.h"
#include "core/document/Units.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;

// Each test slot drives a fresh running program through box(), corner(), panel(), session() and
// doc(), and checks the canvas, the panel and the document together, so one action is seen from
// all three sides.
class TestTextBoxes : public ProgramTestCase
{
    Q_OBJECT


    bool marked(int slot) { return !p->box(slot)->picture().isNull(); }
    // Slots 1 to 12 are the text box slots, matching the limit of 12 in the refusal message. A
    // slot counts as marked when its box's picture is non-null, so after selecting one box the
    // expected count is exactly 1, which also proves the previous selection's mark was cleared.
    int markedCount()
    {
        int count = 0;
        for (int n = 1; n <= 12; ++n)
            count += marked(n);
        return count;
    }
    // Precondition: the delete prompt must already be open, normally from a right-click on a box.
    // Either button must close it, so the last check holds for both answers.
    void deleteSelected(bool confirm)
    {
        DeleteTextBoxPrompt &del = p->mdi.childWindow<DeleteTextBoxPrompt>();
        QVERIFY(del.isVisible());
        QTest::mouseClick(confirm ? control<QPushButton>(del, "CmdYes") : control<QPushButton>(del, "CmdCancel"), Qt::LeftButton);
        QVERIFY(!del.isVisible());
    }

private slots:

    // The first add places box and corner at 4.5 canvas units and gives the slot font size "10"
    // and layer "2". Adding to slot 1 leaves the panel hidden even though it was shown first.
    void firstAddTakesSlotOne()
    {
        p->panel().show();
        p->addTextBox();
        QVERIFY(p->doc.TextBoxActive[1]);
        QCOMPARE(p->session().TextImageIdent, qint16(1));
        QCOMPARE(p->box(1)->Left(), 4.5);
        QCOMPARE(p->box(1)->Top(), 4.5);
        QCOMPARE(p->corner(1)->Left(), 4.5);
        QCOMPARE(p->doc.FontSize[1], QStringLiteral("10"));
        QCOMPARE(p->doc.Zorder[1], QStringLiteral("2"));
        QVERIFY(!p->panel().isVisible()); // slot 1 hides the panel
        QVERIFY(marked(1));
        QCOMPARE(markedCount(), 1);
    }

    // Boxes 2 to 5 take their stored places, MmToCanvas(4n-2): slot 2 sits at 6 mm and slot 5 at
    // 18 mm. Deleting parks a box at Left 16000. The next add reuses the parked slot 3 before
    // taking the untouched slot 6.
    void addsTakeTheLowestFreeSlot()
    {
        p->addTextBoxes(5);
        // Loading the panel moves the first five to their stored places.
        for (int n = 2; n <= 5; ++n)
            QCOMPARE(p->box(n)->Left(), double(MmToCanvas(4 * n - 2)));
        // Free slot 3 by deleting it.
        p->click(3, Qt::RightButton);
        deleteSelected(true);
        QCOMPARE(p->box(3)->Left(), 16000.0);
        p->addTextBox();
        QCOMPARE(p->session().TextImageIdent, qint16(3));
        QCOMPARE(p->box(3)->Left(), 24.0);
        QCOMPARE(p->box(3)->Top(), 24.0);
        p->addTextBox();
        QCOMPARE(p->session().TextImageIdent, qint16(6));
        QCOMPARE(p->box(6)->Left(), 54.0);
    }

    // Only a box at exactly 16000 counts as free. Slot 1 is still inactive here, so occupancy is
    // judged from the box's position, not from TextBoxActive.
    void aBoxJustOffTheParkingPlaceIsOccupied()
    {
        p->box(1)->setLeft(15999);
        p->addTextBox();
        QCOMPARE(p->session().TextImageIdent, qint16(2));
        QVERIFY(!p->doc.TextBoxActive[1]);
    }

    // TextImageIdent is set to 4 before the refused add, so the final check shows that the refusal
    // leaves the selection untouched rather than moving it to a new slot.
    void thirteenthAddIsRefused()
    {
        p->addTextBoxes(12);
        QVERIFY(p->services.messages.isEmpty());
        p->session().TextImageIdent = 4;
        p->addTextBox();
        QCOMPARE(p->services.messages.size(), 1);
        const auto &m = p->services.messages.constFirst();
        QCOMPARE(m.text, QStringLiteral("You have already added the maximum number of text boxes (12)"));
        QCOMPARE(m.title, QStringLiteral("Text Box Limit Reached"));
        QCOMPARE(m.icon, MsgIcon::Warning);
        QCOMPARE(p->session().TextImageIdent, qint16(4));
    }

    // The stored tops carry a leading blank (" 100"), which the label drops. Slot 7 ignores its
    // stored 150 mm and lands at 64. The panel's HSTop still shows MmToCanvas(18), the top of slot
    // 5, which was the last slot to load the panel.
    void onlyTheFirstFiveLoadThePanel()
    {
        p->addTextBoxes(3);
        p->doc.Topmm[4] = QStringLiteral(" 100");
        p->addTextBox(); // slot 4 loads its stored values into the panel
        QCOMPARE(control<QLabel>(p->panel(), "Labeltopmm")->text(), QStringLiteral("100 mm"));
        QCOMPARE(p->box(4)->Top(), double(MmToCanvas(100)));
        p->addTextBoxes(2);
        p->doc.Topmm[7] = QStringLiteral(" 150");
        p->addTextBox(); // slot 7 leaves the panel as it was
        QCOMPARE(p->session().TextImageIdent, qint16(7));
        QCOMPARE(p->box(7)->Top(), 64.0);
        QCOMPARE(control<QScrollBar>(p->panel(), "HSTop")->value(), MmToCanvas(18)); // still slot 5's top
    }

    // Slot 14 is beyond the twelve text slots. Its corner marker must keep its exact pixels, and
    // box 14 must stay at the parking place 16000.
    void addingLeavesImageBoxesAlone()
    {
        p->canvas().markImageSelection(14);
        const QImage before = p->corner(14)->picture().toImage();
        p->addTextBoxes(2);
        QCOMPARE(p->corner(14)->picture().toImage(), before);
        QCOMPARE(p->box(14)->Left(), 16000.0);
    }

    // The same selection checks run for a click on the box and for a click on its corner marker.
    void clickSelectsAndFillsThePanel_data()
    {
        QTest::addColumn<bool>("onMarker");
        QTest::newRow("box") << false;
        QTest::newRow("corner marker") << true;
    }
    // The selection is set to 1 first, so a result of 5 proves the click selected the box. Box and
    // corner top 100 correspond to the stored 44.5 mm. The mark count of 1 shows that earlier
    // marks are cleared.
    void clickSelectsAndFillsThePanel()
    {
        QFETCH(bool, onMarker);
        p->addTextBoxes(5);
        p->doc.Topmm[5] = QStringLiteral(" 44.5");
        p->doc.StoryTemp[5] = QStringLiteral("<B>five</B>");
        p->session().TextImageIdent = 1;
        QTest::mouseClick(onMarker ? p->corner(5) : p->box(5), Qt::LeftButton);
        QCOMPARE(p->corner(5)->objectName(), QStringLiteral("Imagecorner5"));
        QCOMPARE(p->session().TextImageIdent, qint16(5));
        QVERIFY(p->panel().isVisible());
        QVERIFY(!p->panel().fillingFromDocument);
        QVERIFY(p->session().FRmPosFirstLoad);
        QCOMPARE(control<QLabel>(p->panel(), "Labeltopmm")->text(), QStringLiteral("44.5 mm"));
        QCOMPARE(control<QLabel>(p->panel(), "LabelContent")->text(), QStringLiteral("<B>five</B>"));
        QCOMPARE(p->box(5)->Top(), 100.0);
        QCOMPARE(p->corner(5)->Top(), 100.0);
        QVERIFY(marked(5));
        QCOMPARE(markedCount(), 1);
    }

    // Loadingfile decides whether the first selection of a run resets backgrounds; each case runs
    // on a fresh program.
    void firstSelectionPreparesThePanelOnce_data()
    {
        QTest::addColumn<bool>("fileRead");
        QTest::newRow("no file read") << false;
        QTest::newRow("after a file was read") << true;
    }
    // On the first selection, BackColor[7] becomes "transparent" unless a file was being read.
    // Loadingfile is cleared before the second click, so only the once-per-run rule can keep the
    // later value.
    void firstSelectionPreparesThePanelOnce()
    {
        QFETCH(bool, fileRead);
        p->addTextBoxes(2);
        p->session().Loadingfile = fileRead;
        p->doc.BackColor[7] = QStringLiteral("RGB(9,9,9)");
        p->click(2);
        QVERIFY(p->session().FRmPosFirstLoad);
        QCOMPARE(p->doc.BackColor[7], fileRead ? QStringLiteral("RGB(9,9,9)") : QStringLiteral("transparent"));
        // Once per run: a later selection leaves the backgrounds alone.
        p->doc.BackColor[7] = QStringLiteral("RGB(8,8,8)");
        p->session().Loadingfile = false;
        p->click(1);
        QCOMPARE(p->doc.BackColor[7], QStringLiteral("RGB(8,8,8)"));
    }

    // QVERIFY on the removal makes sure the picture really existed and is now gone before any box
    // is selected.
    void aMissingSelectionPictureStillMarksTheBox()
    {
        QVERIFY(QFile::remove(p->services.resourcePath(QStringLiteral("toscana.bmp"))));
        p->addTextBoxes(2);
        QCOMPARE(p->session().TextImageIdent, qint16(2));
        // A drawn hatch stands in for the missing picture.
        QVERIFY(marked(2));
        QCOMPARE(markedCount(), 1);
        QCOMPARE(p->box(2)->Left(), double(MmToCanvas(6)));
    }

    // After two adds, box 2 is selected and marked. A middle click on box 1 must change neither
    // the selection nor either mark.
    void middleButtonDoesNothing()
    {
        p->addTextBoxes(2);
        p->click(1, Qt::MiddleButton);
        QCOMPARE(p->session().TextImageIdent, qint16(2));
        QVERIFY(marked(2));
        QVERIFY(!marked(1));
    }

    // The panel is hidden first to show that a right-click fills it without showing it. The prompt
    // is placed 1500 twips right of and 4000 twips below the canvas's top-left corner.
    void rightClickSelectsThenAsks()
    {
        p->addTextBoxes(3);
        p->panel().hide();
        p->click(1, Qt::RightButton);
        QCOMPARE(p->session().TextImageIdent, qint16(1));
        QVERIFY(marked(1));
        QVERIFY(!p->panel().isVisible()); // filled but not shown
        DeleteTextBoxPrompt &del = p->mdi.childWindow<DeleteTextBoxPrompt>();
        QCOMPARE(del.windowTitle(), QStringLiteral("Delete Text Box "));
        QCOMPARE(control<QLabel>(del, "LabelDelete")->text(), QStringLiteral("Do you wish to delete this text box? "));
        QCOMPARE(control<QPushButton>(del, "CmdYes")->text(), QStringLiteral("&Yes"));
        QCOMPARE(control<QPushButton>(del, "CmdCancel")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(control<QPushButton>(del, "CmdCancel")->toolTip(), QStringLiteral("Do not delete selected text box"));
        QCOMPARE(del.pos(), QPoint(twipsToPixels(p->canvas().leftTwips() + 1500),
                                   twipsToPixels(p->canvas().topTwips() + 4000)));
        deleteSelected(false);
        QCOMPARE(p->session().TextImageIdent, qint16(1));
        QVERIFY(p->doc.TextBoxActive[1]);
        QCOMPARE(p->box(1)->Left(), double(MmToCanvas(2))); // loaded from its stored place
        QVERIFY(marked(1));
    }

    // Each listed field is read through its name-based accessor. The deletion resets every field
    // to a default except HideScroll, which the table expects to keep the "scroll" set beforehand.
    // The boolean FontItalicSet reads back as the text "#FALSE#".
    void deletionParksAndResetsTheSlot()
    {
        p->addTextBoxes(3);
        PageDocument &d = p->doc;
        d.Story[2] = d.StoryTemp[2] = QStringLiteral("gone");
        d.HideScroll[2] = QStringLiteral("scroll");
        d.FontItalicSet[2] = true;
        d.BackColor[2] = QStringLiteral("RGB(1,2,3)");
        p->click(2, Qt::RightButton);
        deleteSelected(true);
        QCOMPARE(p->box(2)->Left(), 16000.0);
        QCOMPARE(p->corner(2)->Left(), 16000.0);
        QVERIFY(!d.TextBoxActive[2]);
        const struct { const char *field; const char *value; } expected[] = {
            {"Story2", ""}, {"StoryTemp2", ""}, {"Topmm2", "2"}, {"Leftmm2", "2"}, {"Heightmm2", "40"},
            {"Widthmm2", "40"}, {"FontFamily2", "Times New Roman"}, {"FontSize2", "10"},
            {"FontColor2", "RGB(0,0,0)"}, {"FontStyle2", "Regular"}, {"FontWeight2", "Normal"},
            {"LetterSpacing2", "0"}, {"LineHeight2", "120"}, {"TextAlign2", "Left"},
            {"BorderColor2", "RGB(0,0,0)"}, {"BorderWidth2", "0"}, {"Padding2", "0"},
            {"BackColor2", "RGB(255,255,255)"}, {"BackColorRed2", "255"}, {"Zorder2", "2"},
            {"FontItalicSet2", "#FALSE#"}, {"HideScroll2", "scroll"},
        };
        for (const auto &e : expected)
            QCOMPARE(d.field(QString::fromLatin1(e.field))->toString(), QString::fromLatin1(e.value));
        // The panel is back at its initial values and writes nothing any more.
        QCOMPARE(control<QScrollBar>(p->panel(), "HSTop")->value(), 4);
        QCOMPARE(control<QScrollBar>(p->panel(), "HSHeight")->value(), 90);
        QVERIFY(control<QCheckBox>(p->panel(), "CheckTransparent")->isChecked());
        control<QScrollBar>(p->panel(), "HSTop")->setValue(300);
        QCOMPARE(d.Topmm[2], QStringLiteral("2"));

        // Re-added, the slot comes back with the deletion's values.
        p->addTextBox();
        QCOMPARE(p->session().TextImageIdent, qint16(2));
        QCOMPARE(d.Story[2], QString());
        QVERIFY(control<QCheckBox>(p->panel(), "CheckScroll")->isChecked());
        QVERIFY(!control<QCheckBox>(p->panel(), "CheckTransparent")->isChecked());
        QVERIFY(control<ColourSwatch>(p->panel(), "ShapeBackground")->isVisibleTo(&p->panel()));
        QCOMPARE(control<ColourSwatch>(p->panel(), "ShapeBackground")->colour(), QColor(Qt::white));
    }

    // A double click selects and marks the box just as a single click does.
    void doubleClickSelectsTheBox()
    {
        p->addTextBoxes(2);
        QTest::mouseDClick(p->box(1), Qt::LeftButton);
        QCOMPARE(p->session().TextImageIdent, qint16(1));
        QVERIFY(marked(1));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestTextBoxes)
#include "tst_textboxes.moc"
