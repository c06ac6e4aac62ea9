// Image boxes on the canvas: adding in the lowest free slot at the slot's
// own place, the limit of twelve, the delete question, what a deleted slot
// keeps, selecting an image box, and the picture the box shows.

#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/ImageLinkField.h"
#include "support/PictureFixture.h"
#include "core/document/Units.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::testing;

// Tests image boxes on the canvas of a running program. Boxes are added with the "NewImage" menu
// command and selected by a left click. A right click opens DeleteImageBoxPrompt, which is
// answered with its buttons. The checks read the document arrays indexed by slot, the session's
// selected ident, the canvas boxes with their corner markers, and the image panel's controls.
// Image slots start at 13 and hold at most twelve boxes. A freed slot is refilled first, and some
// of its settings carry over to its next box.
class TestImageBoxes : public ProgramTestCase
{
    Q_OBJECT


    PageDocument &doc() { return p->doc; }
    EditSession &session() { return p->session(); }
    ImageBoxPanel &imagePanel() { return p->mdi.childWindow<ImageBoxPanel>(); }
    void addImages(int count)
    {
        for (int i = 0; i < count; ++i)
            p->menu("NewImage");
    }
    // A right click opens the delete question, and Yes then removes the box.
    void deleteImage(int n)
    {
        p->click(n, Qt::RightButton);
        QTest::mouseClick(control<QPushButton>(p->mdi.childWindow<DeleteImageBoxPrompt>(), "CmdYes"), Qt::LeftButton);
    }
    // Chooses a picture file for the selected box through the panel's Open File.
    void openPicture(const QString &path)
    {
        // The queued answer fills the next file dialog with the path and accepts it.
        p->s.openScripts.append([path](DialogRequest &d) {
            d.fileName = path;
            return true;
        });
        QTest::mouseClick(control<QPushButton>(imagePanel(), "CmdImageFile"), Qt::LeftButton);
    }

private slots:

    void addOrderAndPlaces()
    {
        addImages(4);
        for (int n = 13; n <= 16; ++n) {
            // Boxes cascade 9 canvas units apart from 112: slot 13 at 112, 14 at 121, 15 at 130
            // and 16 at 139, each 90 by 90.
            const int place = 112 + 9 * (n - 13);
            QCOMPARE(p->box(n)->Left(), double(place));
            QCOMPARE(p->box(n)->Top(), double(place));
            QCOMPARE(p->box(n)->size(), QSize(90, 90));
            QVERIFY(doc().ImageBoxActive[n]);
            QCOMPARE(doc().Zorder[n], QStringLiteral("2"));
        }
        QVERIFY(!p->canvas().isOnPage(17));
        // The last one added is selected, its marker at its corner.
        QCOMPARE(session().TextImageIdent, qint16(16));
        QCOMPARE(p->corner(16)->pos(), p->box(16)->pos());
        // The panel is filled for the new box even though it is not shown, so its top bar holds
        // the box's top, 139.
        QCOMPARE(control<QScrollBar>(imagePanel(), "HSImageTop")->value(), 139);
        QVERIFY(!imagePanel().isVisible());
        // The lowest free slot is refilled first.
        deleteImage(15);
        QVERIFY(!p->canvas().isOnPage(15));
        // Slot 15 is now the lowest free slot. The new box goes to that slot's own place, 130,
        // rather than after slot 16. It starts with the default height and border and no file.
        p->menu("NewImage");
        QCOMPARE(session().TextImageIdent, qint16(15));
        QCOMPARE(p->box(15)->pos(), QPoint(130, 130));
        QCOMPARE(doc().Heightmm[15], QStringLiteral("40"));
        QCOMPARE(doc().BorderWidth[15], QStringLiteral("0"));
        QVERIFY(doc().Filepath[15].isEmpty());
    }

    void limitOfTwelve()
    {
        // Twelve boxes fill slots 13 to 24 without any message.
        addImages(12);
        QVERIFY(p->s.messages.isEmpty());
        p->click(14);
        // The refused add leaves the selection on slot 14.
        p->menu("NewImage");
        QCOMPARE(p->s.messages.size(), 1);
        QCOMPARE(p->s.messages[0].text, QStringLiteral("You have already added the maximum number of images (12)"));
        QCOMPARE(p->s.messages[0].title, QStringLiteral("Image Limit Reached"));
        QCOMPARE(p->s.messages[0].icon, MsgIcon::Warning);
        QCOMPARE(session().TextImageIdent, qint16(14));
    }

    void deleteQuestion_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Yes") << true;
        QTest::newRow("Cancel") << false;
    }
    void deleteQuestion()
    {
        QFETCH(bool, confirm);
        addImages(2);
        p->click(13);
        // A border of 6 is stored as " 3", and a top of 300 as its half-millimetre signed text, as
        // the Cancel branch checks.
        control<QScrollBar>(imagePanel(), "HSImageBorder")->setValue(6);
        control<QRadioButton>(imagePanel(), "OptionTopImage")->setChecked(true);
        control<QScrollBar>(imagePanel(), "HSImageTop")->setValue(300);
        p->click(13, Qt::RightButton);
        DeleteImageBoxPrompt &del = p->mdi.childWindow<DeleteImageBoxPrompt>();
        QVERIFY(del.isVisible());
        QCOMPARE(del.windowTitle(), QStringLiteral("Delete Image"));
        QCOMPARE(control<QLabel>(del, "LabelImageDelete")->text(), QStringLiteral("Do you wish to delete this image?"));
        QCOMPARE(control<QPushButton>(del, "CmdCancel")->toolTip(), QStringLiteral("Do not delete selected image"));
        QVERIFY(!control<QPushButton>(del, "CmdYes")->isDefault());
        // The question opens 100 pixels right of the canvas's left edge and 4000 twips below its
        // top.
        QCOMPARE(del.pos(), QPoint(p->canvas().x() + 100, p->canvas().y() + twipsToPixels(4000)));
        QTest::mouseClick(confirm ? control<QPushButton>(del, "CmdYes") : control<QPushButton>(del, "CmdCancel"), Qt::LeftButton);
        QVERIFY(!p->mdi.loadedChildWindow<DeleteImageBoxPrompt>());
        QCOMPARE(p->canvas().isOnPage(13), !confirm);
        QVERIFY(p->canvas().isOnPage(14));
        if (!confirm) {
            QCOMPARE(session().TextImageIdent, qint16(13));
            QCOMPARE(doc().Topmm[13], SignedNumberText(CanvasToHalfMm(300)));
            QCOMPARE(doc().BorderWidth[13], QStringLiteral(" 3"));
            return;
        }
        // After Yes nothing is selected, and the slot's values return to their defaults: top "50",
        // border "0", Zorder "2", a 90 by 90 box with no picture and the corner parked.
        QCOMPARE(session().TextImageIdent, qint16(0));
        QVERIFY(!doc().ImageBoxActive[13]);
        QCOMPARE(doc().Topmm[13], QStringLiteral("50"));
        QCOMPARE(doc().BorderWidth[13], QStringLiteral("0"));
        QCOMPARE(doc().Zorder[13], QStringLiteral("2"));
        QCOMPARE(p->box(13)->size(), QSize(90, 90));
        QVERIFY(p->box(13)->picture().isNull());
        QCOMPARE(p->corner(13)->Left(), double(ParkedLeft));
        // The panel shows its initial values and stays as it was.
        ImageBoxPanel &panel = imagePanel();
        QVERIFY(panel.isVisible());
        QCOMPARE(control<QScrollBar>(panel, "HSImageTop")->value(), 90);
        QCOMPARE(control<QScrollBar>(panel, "HSImageLeft")->value(), 90);
        QCOMPARE(control<QScrollBar>(panel, "HSImageSize")->value(), 90);
        QCOMPARE(control<QScrollBar>(panel, "HSImageBorder")->value(), 0);
        QCOMPARE(control<QLabel>(panel, "LabelImageBordermm")->text(), QStringLiteral("0 mm"));
        QCOMPARE(control<QLabel>(panel, "LabelHeightImagemm")->text(), QStringLiteral("Height 40 mm"));
        QVERIFY(control<QRadioButton>(panel, "OptionMiddleImage")->isChecked());
        QVERIFY(control<QLabel>(panel, "LabelImageFile")->text().isEmpty());
        // Changes now write nothing.
        control<QScrollBar>(panel, "HSImageTop")->setValue(200);
        QCOMPARE(doc().Topmm[13], QStringLiteral("50"));
    }

    // The user picked a text box while the question was open: Yes deletes nothing.
    void yesAfterSelectingATextBox()
    {
        p->addTextBox();
        addImages(1);
        p->click(13, Qt::RightButton);
        // Clicking the text box moves the selection off the image box. The Yes that follows then
        // deletes neither box, and the ident stays 0.
        p->click(1);
        QTest::mouseClick(control<QPushButton>(p->mdi.childWindow<DeleteImageBoxPrompt>(), "CmdYes"), Qt::LeftButton);
        QVERIFY(p->canvas().isOnPage(13));
        QVERIFY(p->canvas().isOnPage(1));
        QVERIFY(doc().ImageBoxActive[13]);
        QVERIFY(doc().TextBoxActive[1]);
        QCOMPARE(session().TextImageIdent, qint16(0));
    }

    // Only one delete question on screen.
    void deleteQuestionsCloseEachOther()
    {
        p->addTextBox();
        addImages(1);
        p->click(13, Qt::RightButton);
        QVERIFY(p->mdi.loadedChildWindow<DeleteImageBoxPrompt>());
        // Opening the text box question closes the image one, and the same holds the other way
        // round.
        p->click(1, Qt::RightButton);
        QVERIFY(p->mdi.loadedChildWindow<DeleteTextBoxPrompt>());
        QVERIFY(!p->mdi.loadedChildWindow<DeleteImageBoxPrompt>());
        p->click(13, Qt::RightButton);
        QVERIFY(p->mdi.loadedChildWindow<DeleteImageBoxPrompt>());
        QVERIFY(!p->mdi.loadedChildWindow<DeleteTextBoxPrompt>());
    }

    // A hyperlink being typed is kept when a box is added; exact-size mode and
    // the link stay in a deleted slot for its next box.
    void exactSizeAndLinkSurvive()
    {
        addImages(2);
        p->click(14);
        // Slot 14 is the second image box and uses index 2 of web and link.
        QTest::mouseClick(control<QCheckBox>(imagePanel(), "Checkweb"), Qt::LeftButton);
        QVERIFY(doc().web[2]);
        QTest::keyClicks(control<QLineEdit>(imagePanel(), "TextLink"), QStringLiteral("news/index.html"));
        // Adding a box while the link is being typed stores it for slot 14, then clears the panel
        // for the new box in slot 15.
        p->menu("NewImage");
        QCOMPARE(doc().link[2], QStringLiteral("news/index.html"));
        QCOMPARE(session().TextImageIdent, qint16(15));
        QVERIFY(control<QLineEdit>(imagePanel(), "TextLink")->text().isEmpty());
        QVERIFY(!control<QCheckBox>(imagePanel(), "Checkweb")->isChecked());
        // The new box in the freed slot 14 takes over the exact-size tick and the link from the
        // deleted one, yet stays 90 by 90 while it has no file.
        deleteImage(14);
        p->menu("NewImage");
        QCOMPARE(session().TextImageIdent, qint16(14));
        QVERIFY(control<QCheckBox>(imagePanel(), "Checkweb")->isChecked());
        QCOMPARE(control<QLineEdit>(imagePanel(), "TextLink")->text(), QStringLiteral("news/index.html"));
        QCOMPARE(p->box(14)->size(), QSize(90, 90)); // 151 x 151 before any file
    }

    // Which panel shows after which click.
    void selectionShowsThePanels()
    {
        p->addTextBox();
        addImages(1);
        p->click(1);
        QVERIFY(p->panel().isVisible());
        // A right click hides the text panel and puts the large selection picture on the image
        // box's corner marker.
        p->click(13, Qt::RightButton);
        QVERIFY(!p->panel().isVisible());
        QVERIFY(!imagePanel().isVisible()); // filled, not shown
        QCOMPARE(p->corner(13)->picture().toImage(), p->canvas().selectionPicture("big.bmp").toImage());
        QTest::mouseClick(control<QPushButton>(p->mdi.childWindow<DeleteImageBoxPrompt>(), "CmdCancel"), Qt::LeftButton);
        // After Cancel, a left click shows the image panel, and a left click on the text box swaps
        // it for the text panel.
        p->click(13);
        QVERIFY(imagePanel().isVisible());
        p->click(1);
        QVERIFY(!imagePanel().isVisible());
        QVERIFY(p->panel().isVisible());
        p->click(13);
        // Adding a text box selects it, as slot 2, and hides the image panel.
        p->addTextBox();
        QVERIFY(!imagePanel().isVisible());
        // A middle button does nothing.
        QTest::mouseClick(p->box(13), Qt::MiddleButton);
        QCOMPARE(session().TextImageIdent, qint16(2));
    }

    // The box shows its picture filling the box, decoded at the size drawn.
    void boxShowsItsPicture()
    {
        QTemporaryDir dir;
        // The 1200 by 800 file is 3:2, so at the box's height of 90 the box becomes 135 wide.
        const QString path = writePicture(dir.filePath("photo.jpg"), QSize(1200, 800), "JPG");
        QVERIFY(!path.isEmpty());
        addImages(1);
        p->click(13);
        openPicture(path);
        CanvasImage *box = p->box(13);
        QCOMPARE(box->size(), QSize(135, 90));
        const QImage shown = box->grab().toImage();
        // The picture is decoded at the drawn size times the device pixel ratio, not at the file's
        // size.
        QCOMPARE(box->picture().size(), box->size() * box->devicePixelRatioF());
        // Sampled inside each half of the drawn box: the left must read red and the right blue.
        const QColor left = shown.pixelColor(20, 45), right = shown.pixelColor(115, 45);
        QVERIFY2(left.red() > 200 && left.blue() < 60, qPrintable(left.name()));
        QVERIFY2(right.blue() > 200 && right.red() < 60, qPrintable(right.name()));
        // A larger box decodes the file again at its new size.
        control<QScrollBar>(imagePanel(), "HSImageSize")->setValue(300);
        box->grab();
        QCOMPARE(box->picture().size(), QSize(450, 300) * box->devicePixelRatioF());
    }
};

QTEST_MAIN(TestImageBoxes)
#include "tst_imageboxes.moc"
