// The image box panel: its controls, the file command with its dialog and
// failures, both size modes, the bars and the order, the hyperlink field and
// the path window.

#include "core/htmlpage/PageWriter.h"
#include "core/document/Units.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/ColourMixer.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/ImageLinkField.h"
#include "core/rules/ImageBoxRules.h"
#include "support/PictureFixture.h"
#include "ui/panels/ImagePathWindow.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::testing;

// The ways a picture comes to be shown at its exact size.
enum class ExactWay { OpenFile, CheckExactSize, EditedPath };
// Registers ExactWay with the meta-type system so QTest::addColumn<ExactWay> and QFETCH can carry
// it through the data rows of exactSizeLimit.
Q_DECLARE_METATYPE(ExactWay)

class TestImageBoxPanel : public ProgramTestCase
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Written once in initTestCase inside m_dir, which lives as long as the test object, so every
    // test can open the same file; its 3:2 shape is what makes Aspect read 1.5 after an open.
    QString m_picture; // 300 x 200

    // The page document of the program started in init; the Filepath, Aspect, Widthmm and similar
    // fields read below are indexed by box slot.
    PageDocument &doc() { return p->doc; }
    EditSession &session() { return p->session(); }
    // The image box panel as a child window of the program's main window; it is the panel that
    // clicking box 14 in init brings up.
    ImageBoxPanel &panel() { return p->mdi.childWindow<ImageBoxPanel>(); }
    // Queues one scripted answer for the next open dialog and then clicks Open File. The script
    // fills in the chosen name and returns true; a click with no queued script is what the
    // "cancelled" row of openFileFailures relies on to cancel the dialog.
    void openPicture(const QString &path)
    {
        p->s.openScripts.append([path](DialogRequest &d) {
            d.fileName = path;
            return true;
        });
        QTest::mouseClick(control<QPushButton>(panel(), "CmdImageFile"), Qt::LeftButton);
    }
    // Snapshots every stored field of one image slot as text, so a refused command can be checked
    // by comparing the whole list before and after. The box fields use the slot number itself; the
    // exact-size and link fields use n - 12, so slot 14 reads web[2], WebH[2], WebW[2] and
    // link[2], the same index the other tests use.
    QStringList slotFields(int n)
    {
        QStringList out;
        for (const char *family : {"Topmm", "Leftmm", "Heightmm", "Widthmm", "Filepath", "Aspect",
                                      "BorderWidth", "BorderColor", "Zorder", "ImageBoxActive"})
            out << doc().field(QString::fromLatin1(family), n)->toString();
        // Offset by 12: for slot 14 these arrays are read at index 2.
        for (const char *family : {"web", "WebH", "WebW", "link"})
            out << doc().field(QString::fromLatin1(family), n - 12)->toString();
        return out;
    }

private slots:
    // The picture is 300 x 200 pixels, so an open in scaled mode stores Aspect 300 / 200 = 1.5.
    void initTestCase() { m_picture = writePicture(m_dir.filePath("wide.bmp"), QSize(300, 200), "BMP"); }
    // Each test starts a fresh program. NewImage runs twice to create image boxes 13 and 14, and
    // clicking 14 selects it and shows the panel. Several tests click 13 and then 14 again so the
    // panel is filled anew from what the document stored for 14.
    void init()
    {
        startProgram();
        p->menu("NewImage");
        p->menu("NewImage");
        p->click(14);
    }

    // Checks the panel's fixed setup: title, position, bar ranges, captions, tooltips, the link
    // field's 200-character limit and the default button.
    void controls()
    {
        ImageBoxPanel &w = panel();
        QCOMPARE(w.windowTitle(), QStringLiteral("Place Image  "));
        // The panel's position is given in twips and converted to pixels, so this holds at any
        // screen resolution.
        QCOMPARE(w.pos(), QPoint(twipsToPixels(1100), twipsToPixels(800)));
        // Expected minimum, maximum and page step of each bar; the position bars start at 4 and
        // the size and border bars at 0.
        const struct { QScrollBar *bar; int min, max, step; } bars[] = {
            {control<QScrollBar>(w, "HSImageTop"), 4, 663, 35}, {control<QScrollBar>(w, "HSImageLeft"), 4, 465, 23},
            {control<QScrollBar>(w, "HSImageSize"), 0, 461, 23}, {control<QScrollBar>(w, "HSImageBorder"), 0, 100, 10}};
        for (const auto &b : bars) {
            QCOMPARE(b.bar->minimum(), b.min);
            QCOMPARE(b.bar->maximum(), b.max);
            QCOMPARE(b.bar->pageStep(), b.step);
        }
        QCOMPARE(control<QPushButton>(w, "CmdImageFile")->text(), QStringLiteral("&Open File"));
        QCOMPARE(control<QPushButton>(w, "CmdImageFile")->toolTip(), QStringLiteral("Locate an image file to place in selected image box "));
        QCOMPARE(control<QLabel>(w, "LabelImageFile")->toolTip(), QStringLiteral("Double click to edit path"));
        QCOMPARE(control<QCheckBox>(w, "Checkweb")->text(), QStringLiteral("&Exact size (web use)"));
        QCOMPARE(control<QPushButton>(w, "CmdBorderColor")->text(), QStringLiteral("&Border Colour"));
        QCOMPARE(control<QLabel>(w, "LabelBorderWidth")->text(), QStringLiteral("Border width"));
        QCOMPARE(control<QLabel>(w, "LabelLink")->text(), QStringLiteral("Hyperlink (optional)"));
        QCOMPARE(control<QLineEdit>(w, "TextLink")->maxLength(), 200);
        QCOMPARE(control<QGroupBox>(w, "FrameOrder")->title(), QStringLiteral("Order"));
        QCOMPARE(control<QRadioButton>(w, "OptionBottomImage")->text(), QStringLiteral("&Bottom"));
        QVERIFY(control<QPushButton>(w, "CmdClose")->isDefault());
        QCOMPARE(control<QLabel>(w, "LabelImageBordermm")->text(), QStringLiteral("0 mm"));
    }

    // Open File: the dialog as set up, and the box, slot and labels after a choice.
    void openFile_data()
    {
        // The expected box size in pixels differs by mode: scaled gives 135 x 90, which keeps the
        // picture's 1.5 ratio, while exact size gives 178 x 119.
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QSize>("box");
        QTest::newRow("scaled") << false << QSize(135, 90);
        QTest::newRow("exact size") << true << QSize(178, 119);
    }
    void openFile()
    {
        QFETCH(bool, exact);
        QFETCH(QSize, box);
        // Exact size is checked before the open so the open runs in exact-size mode.
        if (exact)
            QTest::mouseClick(control<QCheckBox>(panel(), "Checkweb"), Qt::LeftButton);
        // A known earlier name, so the check on call.fileName shows the dialog is seeded from the
        // session's last image file and not from the chosen picture.
        session().ImageFileName = QStringLiteral("last.gif");
        openPicture(m_picture);
        // The scripted services record each dialog request; the last one is the request made by
        // this click.
        const auto &call = p->s.dialogCalls.last();
        QCOMPARE(call.kind, QStringLiteral("open"));
        QCOMPARE(call.fileName, QStringLiteral("last.gif"));
        QVERIFY(call.filter.startsWith(QStringLiteral("Image Files (*.bmp, *.gif, *.jpg)|*.bmp;*.gif;*.jpg|")));
        QCOMPARE(call.defaultExt, QStringLiteral("bmp"));
        QCOMPARE(call.flags, DialogRequest::FileMustExist | DialogRequest::PathMustExist);
        QVERIFY(call.cancelError);

        QCOMPARE(doc().Filepath[14], m_picture);
        QCOMPARE(session().ImageFileName, m_picture);
        QCOMPARE(control<QLabel>(panel(), "LabelImageFile")->text(), m_picture);
        // 300 / 200 = 1.5, stored whichever mode was used.
        QCOMPARE(doc().Aspect[14], 1.5f);
        QCOMPARE(p->box(14)->size(), box);
        QCOMPARE(p->box(14)->pictureFile(), m_picture);
        if (exact) {
            // Exact mode records the picture's own pixels in the slot-minus-12 fields, here index
            // 2 for slot 14.
            QCOMPARE(doc().WebW[2], qint16(300));
            QCOMPARE(doc().WebH[2], qint16(200));
            QCOMPARE(control<QLabel>(panel(), "LabelWeb")->text(), QStringLiteral("Width = 300 pixels.   Height = 200 pixels"));
            // The mm fields are text with a leading blank before a non-negative number; in exact
            // mode they come from the pixel size, giving 79 x 53 mm.
            QCOMPARE(doc().Widthmm[14], QStringLiteral(" 79"));
            QCOMPARE(doc().Heightmm[14], QStringLiteral(" 53"));
        } else {
            QCOMPARE(control<QLabel>(panel(), "LabelWidthImagemm")->text(), QStringLiteral("Width  60 mm"));
            QCOMPARE(control<QLabel>(panel(), "LabelHeightImagemm")->text(), QStringLiteral("Height  40 mm"));
            QCOMPARE(doc().Widthmm[14], QStringLiteral(" 60"));
            QCOMPARE(doc().Heightmm[14], QStringLiteral(" 40"));
            // The size bar's own labels.
            control<QScrollBar>(panel(), "HSImageSize")->setValue(91);
            control<QScrollBar>(panel(), "HSImageSize")->setValue(90);
            // Moving the size bar away and back makes the bar's own handler rewrite these labels
            // with one blank, where the open command wrote two ("Width  60 mm").
            QCOMPARE(control<QLabel>(panel(), "LabelWidthImagemm")->text(), QStringLiteral("Width 60 mm"));
            QCOMPARE(control<QLabel>(panel(), "LabelHeightImagemm")->text(), QStringLiteral("Height 40 mm"));
        }
        // A successful open shows no message in either mode.
        QVERIFY(p->s.messages.isEmpty());
    }

    // Failures leave the slot as it was.
    void openFileFailures_data()
    {
        // With an empty file name no script is queued, so the dialog is cancelled.
        QTest::addColumn<QString>("file");     // "" cancels the dialog
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("title");     // the message shown, "" none
        QTest::addColumn<bool>("labelShowsFile");
        // Cancelling changes nothing and shows nothing.
        QTest::newRow("cancelled") << "" << 14 << "" << false;
        // notes.jpg is created in the test below with text bytes, so it exists but does not load
        // as a picture; the label still shows the chosen name.
        QTest::newRow("not a picture") << "notes.jpg" << 14 << "Image Not Loaded" << true;
        // A copy of the real picture sits under this name, so the double quote alone is what gets
        // the path refused.
        QTest::newRow("double quote in the path") << "say\"cheese\".bmp" << 14 << "Image Path Not Accepted" << false;
        // Selection 0 is no box at all; the command warns and stores nothing.
        QTest::newRow("no box selected") << "wide.bmp" << 0 << "No Image Box Selected" << false;
        // With a text box selected, the command shows no message and stores nothing in slot 14,
        // but the label and the session's last file name take the chosen path.
        QTest::newRow("text box selected") << "wide.bmp" << 1 << "" << true;
    }
    void openFileFailures()
    {
        QFETCH(QString, file);
        QFETCH(int, selected);
        QFETCH(QString, title);
        QFETCH(bool, labelShowsFile);
        // Recreated on every row so the "not a picture" row has a file that exists but holds no
        // picture.
        QFile notes(m_dir.filePath("notes.jpg"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();
        QFile::copy(m_picture, m_dir.filePath("say\"cheese\".bmp"));
        // For the text box row, a text box is added and selected so the panel's command runs with
        // a non-image selection.
        if (selected == 1) {
            p->addTextBox();
            p->click(1);
        }
        // Set after any clicks so the command reads exactly this selection: 0, 1 or 14.
        session().TextImageIdent = qint16(selected);
        // Captured before the click so the comparison shows the slot keeps every field it had.
        const QStringList before = slotFields(14);
        const QString labelBefore = control<QLabel>(panel(), "LabelImageFile")->text();
        // Set after the label is read so the last check can tell whether the command overwrote the
        // session's file name.
        session().ImageFileName = QStringLiteral("before.bmp");
        const QSize boxBefore = p->box(14)->size();
        const QString path = file.isEmpty() ? QString() : m_dir.filePath(file);
        if (!path.isEmpty())
            p->s.openScripts.append([path](DialogRequest &d) {
                d.fileName = path;
                return true;
            });
        QTest::mouseClick(control<QPushButton>(panel(), "CmdImageFile"), Qt::LeftButton);
        QCOMPARE(slotFields(14), before);
        QCOMPARE(p->box(14)->size(), boxBefore);
        // No picture was loaded in init, so after a failure the canvas box still has none.
        QVERIFY(p->box(14)->pictureFile().isEmpty());
        // One warning exactly when the row names a title; cancelling and the text box row show
        // none.
        QCOMPARE(p->s.messages.size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty()) {
            QCOMPARE(p->s.messages[0].title, title);
            QCOMPARE(p->s.messages[0].icon, MsgIcon::Warning);
        }
        if (selected == 0)
            QCOMPARE(p->s.messages[0].text, QStringLiteral("You must select an Image Box"));
        // Only the "not a picture" and "text box selected" rows let the chosen path reach the
        // label and the session.
        QCOMPARE(control<QLabel>(panel(), "LabelImageFile")->text(), labelShowsFile ? path : labelBefore);
        QCOMPARE(session().ImageFileName, labelShowsFile ? path : QStringLiteral("before.bmp"));
    }

    // The record holds an exact-size picture's pixels in 16-bit fields: a
    // picture of up to 32767 pixels each way is shown at its size, a larger
    // one is refused whichever way it comes, and the slot keeps what it had.
    void exactSizeLimit_data()
    {
        // 3 ways x 4 sizes give 12 rows. 32767 is the largest value a 16-bit signed field holds,
        // so it is the largest size that fits, and one pixel more either way must be refused.
        QTest::addColumn<ExactWay>("way");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("fits");
        const struct { const char *name; ExactWay way; } ways[] = {
            {"Open File", ExactWay::OpenFile},
            {"Exact size checked", ExactWay::CheckExactSize},
            {"path edited, box shown again", ExactWay::EditedPath},
        };
        const struct { const char *name; QSize size; bool fits; } sizes[] = {
            {"32767 x 32767", {32767, 32767}, true},
            {"32768 wide", {32768, 100}, false},
            {"32768 high", {100, 32768}, false},
            {"60000 x 60000", {60000, 60000}, false},
        };
        // Builds every combination of way and size, each named "way, size".
        for (const auto &w : ways)
            for (const auto &z : sizes)
                QTest::addRow("%s, %s", w.name, z.name) << w.way << z.size << z.fits;
    }
    void exactSizeLimit()
    {
        QFETCH(ExactWay, way);
        QFETCH(QSize, picture);
        QFETCH(bool, fits);
        // Each size gets its own file name, so rows do not share a file; an empty returned path
        // means the write failed, which the next line checks.
        const QString large = writePngHeader(m_dir.filePath(QStringLiteral("large-%1x%2.png")
                                                                 .arg(picture.width())
                                                                 .arg(picture.height())),
                                             picture);
        QVERIFY(!large.isEmpty());
        // First puts the slot in a state it can legally reach, which must show no message.
        // OpenFile leaves exact mode with the 300 x 200 picture; CheckExactSize loads the large
        // picture while scaled, which accepts any size; EditedPath loads the small picture in
        // exact mode and then stores the large path through the path window.
        switch (way) {
        case ExactWay::OpenFile:
            QTest::mouseClick(control<QCheckBox>(panel(), "Checkweb"), Qt::LeftButton);
            openPicture(m_picture);
            break;
        case ExactWay::CheckExactSize:
            openPicture(large); // a scaled box shows any size
            QCOMPARE(doc().Filepath[14], large);
            break;
        case ExactWay::EditedPath:
            QTest::mouseClick(control<QCheckBox>(panel(), "Checkweb"), Qt::LeftButton);
            openPicture(m_picture);
            QTest::mouseDClick(control<QLabel>(panel(), "LabelImageFile"), Qt::LeftButton);
            control<QLineEdit>(p->mdi.childWindow<ImagePathWindow>(), "TextImagePath")->setText(large);
            QTest::mouseClick(control<QPushButton>(p->mdi.childWindow<ImagePathWindow>(), "CmdApply"), Qt::LeftButton);
            break;
        }
        // Setting up must not trip the limit; any message now would come from the wrong step.
        QVERIFY(p->s.messages.isEmpty());
        const QStringList before = slotFields(14);
        const QSize boxBefore = p->box(14)->size();
        const QString pictureBefore = p->box(14)->pictureFile();

        // Now the step that meets the large size in exact mode: opening it, checking Exact size
        // with it loaded, or selecting 13 and then 14 so the panel shows 14 again from its edited
        // path.
        switch (way) {
        case ExactWay::OpenFile: openPicture(large); break;
        case ExactWay::CheckExactSize: QTest::mouseClick(control<QCheckBox>(panel(), "Checkweb"), Qt::LeftButton); break;
        case ExactWay::EditedPath:
            p->click(13);
            p->click(14);
            break;
        }
        // Any later change stores the panel again.
        control<QScrollBar>(panel(), "HSImageTop")->setValue(control<QScrollBar>(panel(), "HSImageTop")->value() + 1);
        // The bar comes back to its starting value, so the position is unchanged but the panel has
        // stored its state twice.
        control<QScrollBar>(panel(), "HSImageTop")->setValue(control<QScrollBar>(panel(), "HSImageTop")->value() - 1);

        // Renders the page so the IMG attributes written for the slot can be checked.
        const QString written = writePage(doc());
        if (fits) {
            QVERIFY(p->s.messages.isEmpty());
            QVERIFY(doc().web[2]);
            QCOMPARE(doc().WebW[2], qint16(picture.width()));
            QCOMPARE(doc().WebH[2], qint16(picture.height()));
            QCOMPARE(control<QLabel>(panel(), "LabelWeb")->text(), QStringLiteral("Width = %1 pixels.   Height = %2 pixels")
                                                   .arg(picture.width())
                                                   .arg(picture.height()));
            // A picture that fits gets a box of the exact-size pixel size and the mm width
            // converted from its pixel width.
            QCOMPARE(p->box(14)->size(), exactBoxSize(QSizeF(picture)));
            QCOMPARE(doc().Widthmm[14], SignedNumberText(WebPxToMm(picture.width())));
            // The page states height, then width, then the source, using the picture's own pixels.
            QVERIFY(written.contains(QStringLiteral("<IMG height=\"%1\" width=\"%2\" src=\"%3\"")
                                               .arg(picture.height())
                                               .arg(picture.width())
                                               .arg(large)));
            return;
        }
        // A refused size leaves every stored field of the slot and the box size as they were.
        QCOMPARE(slotFields(14), before);
        QCOMPARE(p->box(14)->size(), boxBefore);
        // The checkbox must agree with the stored flag, whichever it is after the refusal.
        QCOMPARE(control<QCheckBox>(panel(), "Checkweb")->isChecked(), doc().web[2]);
        // 32768 held in a 16-bit signed field reads as -32768; no attribute in the page may start
        // with a minus sign.
        QVERIFY(!written.contains(QStringLiteral("=\"-")));
        // Reshowing a stored slot gives no warning; the slot keeps the 300 x 200 pixels from the
        // first open.
        if (way == ExactWay::EditedPath) {
            // Shown again without a word: the box keeps the size it had.
            QVERIFY(p->s.messages.isEmpty());
            QCOMPARE(doc().WebW[2], qint16(300));
            QCOMPARE(control<QLabel>(panel(), "LabelWeb")->text(), QStringLiteral("Width = 300 pixels.   Height = 200 pixels"));
            return;
        }
        // The open and the check both refuse with one warning that names the file, its size and
        // the 32767-pixel limit.
        QCOMPARE(p->box(14)->pictureFile(), pictureBefore);
        QCOMPARE(p->s.messages.size(), 1);
        const ScriptedServices::Message &m = p->s.messages.first();
        QCOMPARE(m.title, QStringLiteral("Image Too Large"));
        QCOMPARE(m.icon, MsgIcon::Warning);
        QVERIFY2(m.text.contains(large), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("%1 x %2 pixels").arg(picture.width()).arg(picture.height())),
                 qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("32767 pixels wide")), qPrintable(m.text));
        // Checking Exact size with the large picture undoes the check: the flag stays off and the
        // scaled controls stay in view.
        if (way == ExactWay::CheckExactSize) {
            // The box stays scaled, with the scaled controls.
            QVERIFY(!doc().web[2]);
            QVERIFY(control<QScrollBar>(panel(), "HSImageSize")->isVisible());
            QVERIFY(!control<QLineEdit>(panel(), "TextLink")->isVisible());
        } else {
            // Opening the large file in exact mode keeps the earlier picture's path and pixels.
            QCOMPARE(doc().Filepath[14], m_picture);
            QCOMPARE(doc().WebW[2], qint16(300));
            QCOMPARE(doc().WebH[2], qint16(200));
        }
    }

    // A scaled box with a border: stored as its content, shown again at its outer size.
    void borderRoundTrip()
    {
        // Border bar 4 and size bar 224; the document stores the content height " 96" and the
        // border " 2", not the bar values.
        control<QScrollBar>(panel(), "HSImageBorder")->setValue(4);
        control<QScrollBar>(panel(), "HSImageSize")->setValue(224);
        QCOMPARE(doc().Heightmm[14], QStringLiteral(" 96"));
        QCOMPARE(doc().BorderWidth[14], QStringLiteral(" 2"));
        p->click(13);
        // Box 13 was never changed, so the size bar shows its starting value of 90.
        QCOMPARE(control<QScrollBar>(panel(), "HSImageSize")->value(), 90);
        p->click(14);
        // Back on 14, the bar and the box height come back to 224 from the stored content height
        // and border, and the border bar to 4.
        QCOMPARE(control<QScrollBar>(panel(), "HSImageSize")->value(), 224);
        QCOMPARE(control<QScrollBar>(panel(), "HSImageBorder")->value(), 4);
        QCOMPARE(p->box(14)->height(), 224);
        QCOMPARE(control<QLabel>(panel(), "LabelHeightImagemm")->text(), QStringLiteral("Height  96 mm"));
    }

    // The position bars act on a finished change, not while the thumb is dragged.
    void positionBars_data()
    {
        // Both bars' minima of 4 are stored as " 2"; the top maximum of 663 is stored as " 295.5"
        // and the left maximum of 465 as " 207".
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<QString>("stored");
        QTest::newRow("top at its minimum") << true << false << " 2";
        QTest::newRow("top at its maximum") << true << true << " 295.5";
        QTest::newRow("left at its minimum") << false << false << " 2";
        QTest::newRow("left at its maximum") << false << true << " 207";
    }
    void positionBars()
    {
        QFETCH(bool, top);
        QFETCH(bool, maximum);
        QFETCH(QString, stored);
        QScrollBar *bar = top ? control<QScrollBar>(panel(), "HSImageTop") : control<QScrollBar>(panel(), "HSImageLeft");
        // Each row drives its bar to one end of its range.
        const int target = maximum ? bar->maximum() : bar->minimum();
        CanvasImage *box = p->box(14);
        const QPoint before = box->pos();
        // While the slider is held down its position moves but the box must stay; releasing it is
        // the finished change the panel acts on.
        bar->setSliderDown(true);
        bar->setSliderPosition(target);
        QCOMPARE(box->pos(), before);
        bar->setSliderDown(false);
        // The box's edge in pixels equals the bar value.
        QCOMPARE(top ? box->Top() : box->Left(), double(target));
        // The box's corner marker moves with it.
        QCOMPARE(p->corner(14)->pos(), box->pos());
        QCOMPARE(top ? doc().Topmm[14] : doc().Leftmm[14], stored);
        // Set from the bar, the label drops the stored text's leading blank.
        QCOMPARE((top ? control<QLabel>(panel(), "LabeltopImagemm") : control<QLabel>(panel(), "LabelLeftImagemm"))->text(), stored.trimmed() + " mm");
        // Shown again from the stored text, its blank kept.
        p->click(13);
        p->click(14);
        // Shown again from the stored text, the label keeps the leading blank, and the bar comes
        // back to the value it was left at.
        QCOMPARE((top ? control<QLabel>(panel(), "LabeltopImagemm") : control<QLabel>(panel(), "LabelLeftImagemm"))->text(), stored + " mm");
        QCOMPARE(bar->value(), target);
    }

    void exactSizeLayout()
    {
        ImageBoxPanel &w = panel();
        // Controls of the scaled layout: size and border.
        QList<QWidget *> scaled{control<QScrollBar>(w, "HSImageSize"), control<QLabel>(w, "Labelsize"), control<QLabel>(w, "LabelHeightImagemm"), control<QLabel>(w, "LabelWidthImagemm"),
                                control<QPushButton>(w, "CmdBorderColor"), control<QLabel>(w, "LabelBorderWidth"), control<QScrollBar>(w, "HSImageBorder"), control<QLabel>(w, "LabelImageBordermm"),
                                control<ColourSwatch>(w, "ShapeBorderColor")};
        // Controls of the exact-size layout: the link field and the pixel size.
        QList<QWidget *> exact{control<QLineEdit>(w, "TextLink"), control<QLabel>(w, "LabelLink"), control<QLabel>(w, "LabelWeb")};
        // True only when every widget in the group has the given visibility.
        auto shown = [](const QList<QWidget *> &group, bool visible) {
            for (QWidget *c : group)
                if (c->isVisible() != visible)
                    return false;
            return true;
        };
        QVERIFY(shown(scaled, true) && shown(exact, false));
        // The size is changed to 120 first, so the checks below can tell the exact size (151 x 151
        // pixels in a 90 x 90 box) from the scaled size, which unchecking restores to 120 x 120.
        control<QScrollBar>(w, "HSImageSize")->setValue(120);
        QTest::mouseClick(control<QCheckBox>(w, "Checkweb"), Qt::LeftButton);
        QVERIFY(shown(scaled, false) && shown(exact, true));
        QCOMPARE(control<QLabel>(w, "LabelWeb")->text(), QStringLiteral("Width = 151 pixels.   Height = 151 pixels"));
        QCOMPARE(p->box(14)->size(), QSize(90, 90));
        QTest::mouseClick(control<QCheckBox>(w, "Checkweb"), Qt::LeftButton);
        QVERIFY(shown(scaled, true) && shown(exact, false));
        // Unchecking clears the slot's exact-size flag.
        QVERIFY(!doc().web[2]);
        QCOMPARE(p->box(14)->size(), QSize(120, 120));
    }

    void orderOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("order");
        // Top is stored as "3" and Bottom as "1" in the slot's Zorder text.
        QTest::newRow("Top") << "OptionTopImage" << "3";
        QTest::newRow("Bottom") << "OptionBottomImage" << "1";
    }
    void orderOptions()
    {
        QFETCH(QString, option);
        QFETCH(QString, order);
        auto *button = panel().findChild<QRadioButton *>(option);
        // The click lands at x = 6 at mid height, on the button's indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QCOMPARE(doc().Zorder[14], order);
        // The text panel changes the shared order value; selecting the image
        // box again does not let that value reach the image box.
        p->addTextBox();
        p->click(1);
        control<QRadioButton>(p->panel(), "OptionBottom")->setChecked(true);
        control<QRadioButton>(p->panel(), "OptionMiddle")->setChecked(true);
        p->click(14);
        // Any bar change stores the image panel; the order stored must still be the image box's
        // own.
        control<QScrollBar>(panel(), "HSImageTop")->setValue(200);
        QCOMPARE(doc().Zorder[14], order);
    }

    // Typed double quotes and blanks are refused with a beep; pasted ones dropped.
    void hyperlinkField()
    {
        // The window must be active for focus and typed keys to reach the field.
        QVERIFY(p->activate());
        // The link field is part of the exact-size layout, so exact size is checked first.
        QTest::mouseClick(control<QCheckBox>(panel(), "Checkweb"), Qt::LeftButton);
        ImageLinkField *link = control<ImageLinkField>(panel(), "TextLink");
        link->setFocus();
        // The blank and the double quote are refused, giving "abc" and two beeps.
        QTest::keyClicks(link, QStringLiteral("a b\"c"));
        QCOMPARE(link->text(), QStringLiteral("abc"));
        QCOMPARE(p->s.beeps, 2);
        // The pasted blank and both quotes are dropped, and the caret ends after the pasted text.
        QGuiApplication::clipboard()->setText(QStringLiteral("/x \"y\".html"));
        link->paste();
        QCOMPARE(link->text(), QStringLiteral("abc/xy.html"));
        QCOMPARE(link->cursorPosition(), link->text().size());
        // Leaving the field stores it.
        QVERIFY(doc().link[2].isEmpty());
        control<QScrollBar>(panel(), "HSImageTop")->setFocus();
        QCOMPARE(doc().link[2], QStringLiteral("abc/xy.html"));
    }

    void closeStoresAndHides()
    {
        QVERIFY(panel().isVisible());
        // A value the panel would not write, so the check below shows that closing stored the
        // panel again.
        doc().Topmm[14] = QStringLiteral("stale");
        QTest::mouseClick(control<QPushButton>(panel(), "CmdClose"), Qt::LeftButton);
        QVERIFY(!panel().isVisible());
        // The panel is hidden but still loaded, not destroyed.
        QCOMPARE(doc().Topmm[14], QStringLiteral(" 54"));
        QVERIFY(p->mdi.loadedChildWindow<ImageBoxPanel>());
    }

    void borderColourButton()
    {
        // The button sets the colour target to the image border before loading the mixer.
        QTest::mouseClick(control<QPushButton>(panel(), "CmdBorderColor"), Qt::LeftButton);
        QCOMPARE(session().ColorIndex, ColourTarget::ImageBoxBorder);
        QVERIFY(p->mdi.loadedChildWindow<ColourMixer>());
    }

    // The path window: opened from the file label, Apply stores the path for
    // the selected image box only, and never a path with a double quote.
    void pathWindow_data()
    {
        // An empty path is accepted and stored; with no image box selected nothing is stored and
        // no message shown; a double quote is refused with one message.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("stored");
        QTest::newRow("relative path") << "images/wide.bmp" << 14 << true;
        QTest::newRow("empty path") << "" << 14 << true;
        QTest::newRow("no image selected") << "images/wide.bmp" << 0 << false;
        QTest::newRow("double quote") << "a\"b.bmp" << 14 << false;
    }
    void pathWindow()
    {
        QFETCH(QString, typed);
        QFETCH(int, selected);
        QFETCH(bool, stored);
        openPicture(m_picture);
        QTest::mouseDClick(control<QLabel>(panel(), "LabelImageFile"), Qt::LeftButton);
        ImagePathWindow *w = p->mdi.loadedChildWindow<ImagePathWindow>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Edit Image Path"));
        QCOMPARE(control<QLineEdit>(w, "TextImagePath")->text(), m_picture);
        // The path window opens 10 pixels right and down from the panel.
        QCOMPARE(w->pos(), panel().pos() + QPoint(10, 10));
        control<QLineEdit>(w, "TextImagePath")->setText(typed);
        // Set after the window opens, so Apply reads the selection as it stands at the click.
        session().TextImageIdent = qint16(selected);
        QTest::mouseClick(control<QPushButton>(w, "CmdApply"), Qt::LeftButton);
        QCOMPARE(doc().Filepath[14], stored ? typed : m_picture);
        QCOMPARE(control<QLabel>(panel(), "LabelImageFile")->text(), stored ? typed : m_picture);
        // The window is unloaded only when the path was stored; after a refusal it stays open.
        QCOMPARE(p->mdi.loadedChildWindow<ImagePathWindow>() == nullptr, stored);
        QCOMPARE(p->s.messages.size(), typed.contains(u'"') ? 1 : 0);
        // The canvas keeps the picture loaded before.
        QCOMPARE(p->box(14)->pictureFile(), m_picture);
        QCOMPARE(doc().Aspect[14], 1.5f);
    }
};

// Creates the application object and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestImageBoxPanel)
#include "tst_imageboxpanel.moc"
