// The colour mixer: it opens on the selected box's colour or the page's,
// applies every slider movement at once, carries colours on its palette, and
// for the page takes a picture instead of a colour.

#include "ui/widgets/RichTextBox.h"
#include "core/htmlpage/PageWriter.h"
#include "core/document/Units.h"
#include "core/rules/ColourRules.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/ColourMixer.h"
#include "ui/panels/ImageBoxPanel.h"
#include "support/RunningProgram.h"
#include "support/WindowControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace velmora;

namespace {

// Test fixture over the running program whose helpers address slot 1 by a colour index: 1 for the
// font, 2 for the border, and any other value for the background, both on the panel and in the
// document's arrays.
struct Mixer : RunningProgram {
    // Null when no mixer is loaded, which is how the tests prove a close (a null after Close or
    // after the transparent box is ticked).
    ColourMixer *mixer() { return mdi.loadedChildWindow<ColourMixer>(); }

    // A text box in slot 1, selected, with its panel open; its background coloured.
    void selectTextBox()
    {
        // The box is clicked so that it is selected and its panel is the one that `panel()` and
        // the colour buttons refer to.
        addTextBox();
        click(1);
        // The click lands at x = 6, on the check box's indicator rather than its caption;
        // unticking Transparent gives the background a colour the mixer can open on.
        QTest::mouseClick(control<QCheckBox>(panel(), "CheckTransparent"), Qt::LeftButton, {}, QPoint(6, control<QCheckBox>(panel(), "CheckTransparent")->height() / 2));
        QVERIFY(!control<QCheckBox>(panel(), "CheckTransparent")->isChecked());
    }
    static ColourTarget target(int colorIndex)
    {
        // Index 3, and also any other value, selects the background, matching the fall-through in
        // `button`, `colour` and `colourText`.
        return colorIndex == 1 ? ColourTarget::Font : colorIndex == 2 ? ColourTarget::TextBoxBorder : ColourTarget::TextBoxBackground;
    }
    QPushButton *button(int colorIndex)
    {
        return colorIndex == 1 ? control<QPushButton>(panel(), "CmdFontColor") : colorIndex == 2 ? control<QPushButton>(panel(), "CmdBorderColor") : control<QPushButton>(panel(), "CmdbackgroundColor");
    }
    void setSliders(int r, int g, int b)
    {
        // Each setValue is applied on its own, so the document passes through in-between colours;
        // from white, setSliders(213, 213, 214) goes through (213, 255, 255) and (213, 213, 255)
        // before the last.
        control<QScrollBar>(mixer(), "HSRed")->setValue(r);
        control<QScrollBar>(mixer(), "HSGreen")->setValue(g);
        control<QScrollBar>(mixer(), "HSBlue")->setValue(b);
    }
    QColor sliders()
    {
        // Read back from the sliders, so it shows what the mixer opened on, not what the document
        // holds.
        return QColor(control<QScrollBar>(mixer(), "HSRed")->value(), control<QScrollBar>(mixer(), "HSGreen")->value(), control<QScrollBar>(mixer(), "HSBlue")->value());
    }
    // The components and the colour text of a target of slot 1.
    QColor colour(int colorIndex)
    {
        // Read straight from the document's arrays at slot 1, so it shows what the mixer wrote.
        if (colorIndex == 1)
            return QColor(doc.FontColorRed[1], doc.FontColorGreen[1], doc.FontColorBlue[1]);
        if (colorIndex == 2)
            return QColor(doc.BorderColorRed[1], doc.BorderColorGreen[1], doc.BorderColorBlue[1]);
        return QColor(doc.BackColorRed[1], doc.BackColorGreen[1], doc.BackColorBlue[1]);
    }
    QString colourText(int colorIndex)
    {
        // The colour text, compared with `rgb` to show the mixer rewrote it along with the three
        // components.
        return colorIndex == 1 ? doc.FontColor[1] : colorIndex == 2 ? doc.BorderColor[1] : doc.BackColor[1];
    }
    void setColour(int colorIndex, int r, int g, int b)
    {
        // Starts on the font arrays; index 2 or 3 repoints all three pointers. Only the components
        // are written, not the colour text, so a matching text afterwards proves the mixer rewrote
        // it when opened.
        qint16 *c[3] = {&doc.FontColorRed[1], &doc.FontColorGreen[1], &doc.FontColorBlue[1]};
        if (colorIndex == 2)
            c[0] = &doc.BorderColorRed[1], c[1] = &doc.BorderColorGreen[1], c[2] = &doc.BorderColorBlue[1];
        if (colorIndex == 3)
            c[0] = &doc.BackColorRed[1], c[1] = &doc.BackColorGreen[1], c[2] = &doc.BackColorBlue[1];
        *c[0] = qint16(r), *c[1] = qint16(g), *c[2] = qint16(b);
    }
    // The page widget's Window colour stands for what the canvas shows, white while a picture is
    // chosen.
    QColor canvasColour() { return canvas().page()->palette().color(QPalette::Window); }
};

// Short name for the colour text form the document stores for a box's colour.
QString rgb(int r, int g, int b) { return rgbText(r, g, b); }

} // namespace

class TestColourMixer : public QObject
{
    Q_OBJECT
private slots:
    // Two upper-case hex digits per component in red, green, blue order: 16, 171, 255 gives 10,
    // AB, FF, and 5 gives 05 with its leading zero.
    void hexColour_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("text");
        QTest::newRow("255, 5, 0") << 255 << 5 << 0 << "FF0500";
        QTest::newRow("black") << 0 << 0 << 0 << "000000";
        QTest::newRow("16, 171, 255") << 16 << 171 << 255 << "10ABFF";
    }
    void hexColour()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(QString, text);
        QCOMPARE(hexColourText(r, g, b), text);
    }

    // Which caption each index's mixer window carries.
    void textBoxTargets_data()
    {
        QTest::addColumn<int>("colorIndex");
        QTest::addColumn<QString>("caption");
        QTest::newRow("font") << 1 << "Font Colour";
        QTest::newRow("border") << 2 << "Border Colour";
        QTest::newRow("background") << 3 << "Background Colour";
    }
    // The mixer opens on the box's colour and applies it unchanged; then
    // every slider movement reaches the document and the panel's sample.
    void textBoxTargets()
    {
        QFETCH(int, colorIndex);
        QFETCH(QString, caption);
        Mixer p;
        p.selectTextBox();
        // Written before the button is clicked, so the sliders can only show 10, 20, 30 if the
        // mixer read them from the document.
        p.setColour(colorIndex, 10, 20, 30);
        QTest::mouseClick(p.button(colorIndex), Qt::LeftButton);
        ColourMixer *m = p.mixer();
        QVERIFY(m && m->isVisible());
        QCOMPARE(p.session().ColorIndex, Mixer::target(colorIndex));
        QCOMPARE(m->windowTitle(), caption);
        QCOMPARE(p.sliders(), QColor(10, 20, 30));
        // The three value labels joined: "10" + "20" + "30".
        QCOMPARE(control<QLabel>(m, "LabelRed")->text() + control<QLabel>(m, "LabelGreen")->text() + control<QLabel>(m, "LabelBlue")->text(), QStringLiteral("102030"));
        QCOMPARE(p.colour(colorIndex), QColor(10, 20, 30));
        QCOMPARE(p.colourText(colorIndex), rgb(10, 20, 30));
        // The background picture controls are out of sight for a box's colour.
        QCOMPARE(m->height(), twipsToPixels(4060));
        QVERIFY(!control<QCheckBox>(m, "ChkBackImage")->isVisible() && !control<QLineEdit>(m, "TextBackPath")->isVisible());

        p.setSliders(200, 100, 50);
        QCOMPARE(p.colour(colorIndex), QColor(200, 100, 50));
        QCOMPARE(p.colourText(colorIndex), rgb(200, 100, 50));
        QCOMPARE(control<ColourSwatch>(m, "PicColor")->colour(), QColor(200, 100, 50));
        const TextBoxPanel &panel = p.panel();
        if (colorIndex == 1) {
            // The selection is needed because currentCharFormat reports the format under the
            // cursor; with all selected it shows the colour given to the whole story.
            control<RichTextBox>(p.panel(), "RtfFont")->selectAll();
            QCOMPARE(control<RichTextBox>(p.panel(), "RtfFont")->currentCharFormat().foreground().color(), QColor(200, 100, 50));
        } else {
            QCOMPARE((colorIndex == 2 ? control<ColourSwatch>(panel, "ShapeBorder") : control<ColourSwatch>(panel, "ShapeBackground"))->colour(), QColor(200, 100, 50));
        }
    }

    // Every place the thumb passes while dragged is applied, not only the last.
    void dragAppliesEveryValue()
    {
        Mixer p;
        p.selectTextBox();
        QTest::mouseClick(p.button(1), Qt::LeftButton);
        QScrollBar *red = control<QScrollBar>(p.mixer(), "HSRed");
        // Holding the slider down makes the loop a drag: each setSliderPosition moves the thumb,
        // and the check after each step shows that value already in the document and on the label.
        red->setSliderDown(true);
        for (int v = 1; v <= 60; ++v) {
            red->setSliderPosition(v);
            QCOMPARE(p.doc.FontColorRed[1], qint16(v));
            QCOMPARE(control<QLabel>(p.mixer(), "LabelRed")->text(), QString::number(v));
        }
        red->setSliderDown(false);
        QCOMPARE(red->value(), 60);
        // The text only reads (60, 0, 0) because the new box's font starts with zero green and
        // blue.
        QCOMPARE(p.doc.FontColor[1], rgb(60, 0, 0));
    }

    void fontSampleBackground_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<QColor>("back");
        // The row names are component sums: 213 + 214 + 214 = 641 gets a black sample background,
        // 213 + 213 + 214 = 640 a white one.
        QTest::newRow("641 on black") << 213 << 214 << 214 << QColor(Qt::black);
        QTest::newRow("640 on white") << 213 << 213 << 214 << QColor(Qt::white);
    }
    void fontSampleBackground()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(QColor, back);
        Mixer p;
        p.selectTextBox();
        QTest::mouseClick(p.button(1), Qt::LeftButton);
        // White first (sum 765, a black sample) so the 640 row must switch the sample back to
        // white.
        p.setSliders(255, 255, 255);
        p.setSliders(r, g, b);
        QCOMPARE(control<RichTextBox>(p.panel(), "RtfFont")->palette().color(QPalette::Base), back);
        // Recolouring the sample must leave the text cursor at the start of the story.
        QCOMPARE(control<RichTextBox>(p.panel(), "RtfFont")->textCursor().position(), 0);
    }

    void pageBackground_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("text");
        QTest::newRow("255, 5, 0") << 255 << 5 << 0 << "FF0500";
        QTest::newRow("black") << 0 << 0 << 0 << "000000";
    }
    void pageBackground()
    {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(QString, text);
        Mixer p;
        // The page's mixer opens on white, with the picture check box and path shown but the path
        // disabled until a picture is chosen.
        p.menu("BColor");
        ColourMixer *m = p.mixer();
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->windowTitle(), QStringLiteral("Background"));
        QCOMPARE(p.sliders(), QColor(255, 255, 255));
        QVERIFY(control<QCheckBox>(m, "ChkBackImage")->isVisible() && control<QLineEdit>(m, "TextBackPath")->isVisible());
        QVERIFY(!control<QLineEdit>(m, "TextBackPath")->isEnabled());
        QCOMPARE(control<QPushButton>(m, "CmdClose")->y(), twipsToPixels(5000));
        // The canvas is moved away first so the check below shows the mixer putting it back at its
        // pinned place for the screen's width.
        p.canvas().move(0, 0);
        p.setSliders(r, g, b);
        QCOMPARE(p.doc.BackgroundColor, text);
        QCOMPARE(QColor(p.doc.BackgroundColorRed, p.doc.BackgroundColorGreen, p.doc.BackgroundColorBlue), QColor(r, g, b));
        QCOMPARE(p.canvasColour(), QColor(r, g, b));
        // The canvas is put back at its place.
        const CanvasPlace place = PinCanvasPlace(p.s.screen.width());
        QCOMPARE(p.canvas().pos(), QPoint(place.left, place.top));
        // The written page carries the colour as its BODY bgcolor, in the same hex form as the
        // document's text.
        QVERIFY(writePage(p.doc).contains(QStringLiteral("<BODY bgcolor=\"#") + text + QStringLiteral("\">")));
    }

    // The picture instead of the colour: an empty path is taken as it is.
    void backgroundPicture()
    {
        Mixer p;
        p.menu("BColor");
        // A colour mixed first, (0, 0, 128), so the steps below can show it kept under the picture
        // and restored after it.
        p.setSliders(0, 0, 128);
        ColourMixer *m = p.mixer();
        QTest::mouseClick(control<QCheckBox>(m, "ChkBackImage"), Qt::LeftButton, {}, QPoint(6, control<QCheckBox>(m, "ChkBackImage")->height() / 2));
        QVERIFY(p.doc.BackImage);
        QCOMPARE(p.doc.BackPath, QString());
        // With a picture chosen the colour controls are disabled, the palette's third retrieve
        // button among them.
        QVERIFY(control<QLineEdit>(m, "TextBackPath")->isEnabled() && !control<QScrollBar>(m, "HSRed")->isEnabled() && !control<QToolButton>(m, "CmdScratchOut3")->isEnabled());
        QCOMPARE(p.canvasColour(), QColor(Qt::white));
        // An empty path still goes into the page as an empty background attribute, followed by the
        // space the writer puts after the tag.
        QVERIFY(writePage(p.doc).contains(QStringLiteral("<BODY background=\"\"> ")));

        QTest::keyClicks(control<QLineEdit>(m, "TextBackPath"), QStringLiteral("back.gif"));
        QTest::mouseClick(control<QPushButton>(m, "CmdClose"), Qt::LeftButton);
        QVERIFY(!p.mixer());
        QVERIFY(p.doc.BackImage);
        QCOMPARE(p.doc.BackPath, QStringLiteral("back.gif"));
        // 0, 0, 128 in hex is 000080: the colour is kept while the picture is in use.
        QCOMPARE(p.doc.BackgroundColor, QStringLiteral("000080"));
        QCOMPARE(p.canvasColour(), QColor(Qt::white));

        // Opened again: in picture mode, and cleared it goes back to the colour.
        p.menu("BColor");
        m = p.mixer();
        QVERIFY(control<QCheckBox>(m, "ChkBackImage")->isChecked() && control<QLineEdit>(m, "TextBackPath")->isEnabled());
        QCOMPARE(control<QLineEdit>(m, "TextBackPath")->text(), QStringLiteral("back.gif"));
        QTest::mouseClick(control<QCheckBox>(m, "ChkBackImage"), Qt::LeftButton, {}, QPoint(6, control<QCheckBox>(m, "ChkBackImage")->height() / 2));
        QVERIFY(!p.doc.BackImage);
        // Unticked, the canvas shows the kept colour again.
        QCOMPARE(p.canvasColour(), QColor(0, 0, 128));
        QVERIFY(p.s.messages.isEmpty());
    }

    // A double quote would end the page's background attribute: refused.
    void pictureQuoteRefused_data()
    {
        QTest::addColumn<bool>("byCheckBox");
        QTest::newRow("closing with it") << false;
        QTest::newRow("checking with it") << true;
    }
    void pictureQuoteRefused()
    {
        QFETCH(bool, byCheckBox);
        Mixer p;
        p.doc.BackImage = true;
        p.doc.BackPath = QStringLiteral("old.gif");
        p.menu("BColor");
        ColourMixer *m = p.mixer();
        // The path now holds a quote; neither the close nor the tick may take it, and the
        // document's old path must stay.
        control<QLineEdit>(m, "TextBackPath")->setText(QStringLiteral("my \"best\" back.gif"));
        const QPoint box(6, control<QCheckBox>(m, "ChkBackImage")->height() / 2);
        if (byCheckBox) {
            // The first click unticks the box, which was ticked because the document already had a
            // picture; the second tries to tick it with the quoted path and is refused.
            QTest::mouseClick(control<QCheckBox>(m, "ChkBackImage"), Qt::LeftButton, {}, box);
            QVERIFY(!p.doc.BackImage);
            QTest::mouseClick(control<QCheckBox>(m, "ChkBackImage"), Qt::LeftButton, {}, box);
            QVERIFY(!control<QCheckBox>(m, "ChkBackImage")->isChecked());
            QVERIFY(!p.doc.BackImage);
        } else {
            QTest::mouseClick(control<QPushButton>(m, "CmdClose"), Qt::LeftButton);
            // Refused at close, the document keeps its picture and old path.
            QVERIFY(p.doc.BackImage);
        }
        QCOMPARE(p.doc.BackPath, QStringLiteral("old.gif"));
        // One warning either way, titled for the picture.
        QCOMPARE(p.s.messages.size(), 1);
        QCOMPARE(p.s.messages[0].title, QStringLiteral("Background Picture"));
        QCOMPARE(p.s.messages[0].icon, MsgIcon::Warning);
        QVERIFY(p.s.messages[0].text.contains(QStringLiteral("double quote")));
    }

    // Opening another colour closes the open mixer, whose unload applies its
    // colour once more; a box selected meanwhile keeps its own colour.
    void openerClosesTheOpenMixer_data()
    {
        QTest::addColumn<bool>("otherBoxSelected");
        QTest::newRow("same box") << false;
        QTest::newRow("another box selected meanwhile") << true;
    }
    void openerClosesTheOpenMixer()
    {
        QFETCH(bool, otherBoxSelected);
        Mixer p;
        p.selectTextBox();
        // A second text box so that there is another to select; the click puts the selection back
        // on slot 1.
        p.addTextBox();
        p.click(1);
        QTest::mouseClick(p.button(1), Qt::LeftButton);
        ColourMixer *font = p.mixer();
        p.setSliders(90, 80, 70);
        // Written meanwhile by another way; the mixer's last word puts its colour back.
        p.doc.FontColorRed[1] = 1;
        // Both the component and the text are overwritten, so the checks below can tell whether
        // the closing mixer wrote its colour again.
        p.doc.FontColor[1] = QStringLiteral("RGB(1,80,70)");
        const int selected = otherBoxSelected ? 2 : 1;
        if (otherBoxSelected) {
            p.doc.FontColorRed[2] = 33;
            p.click(2);
        }
        // Slot 1's border button in one row, slot 2's in the other, since the panel follows the
        // box selected.
        QTest::mouseClick(p.button(2), Qt::LeftButton);
        QVERIFY(p.mixer() && p.mixer() != font);
        QCOMPARE(p.mixer()->windowTitle(), QStringLiteral("Border Colour"));
        // The new mixer opens on the border of the box selected, whichever it is.
        QCOMPARE(p.sliders(), QColor(p.doc.BorderColorRed[selected], p.doc.BorderColorGreen[selected], p.doc.BorderColorBlue[selected]));
        if (otherBoxSelected) {
            // With slot 2 selected, the closing font mixer changes neither box: slot 2 keeps its
            // 33 and slot 1 the 1 written meanwhile.
            QCOMPARE(p.doc.FontColorRed[2], qint16(33));
            QCOMPARE(p.doc.FontColorRed[1], qint16(1));
        } else {
            // With slot 1 still selected, the closing mixer puts 90, 80, 70 back in place of the
            // 1.
            QCOMPARE(p.doc.FontColorRed[1], qint16(90));
            QCOMPARE(p.doc.FontColor[1], rgb(90, 80, 70));
        }
    }

    // The palette carries a colour from the font to the page.
    void palette()
    {
        Mixer p;
        p.selectTextBox();
        p.setColour(1, 12, 34, 56);
        QTest::mouseClick(p.button(1), Qt::LeftButton);
        // The second store button copies the mixed colour into the session's second palette slot
        // and its sample.
        QTest::mouseClick(control<QToolButton>(p.mixer(), "CmdScratchIn2"), Qt::LeftButton);
        QCOMPARE(QColor(p.session().ScratchRed2, p.session().ScratchGreen2, p.session().ScratchBlue2), QColor(12, 34, 56));
        QCOMPARE(control<ColourSwatch>(p.mixer(), "ShapeScratch2")->colour(), QColor(12, 34, 56));
        QTest::mouseClick(control<QPushButton>(p.mixer(), "CmdClose"), Qt::LeftButton);

        p.menu("BColor");
        // The palette lives in the session, so a mixer opened for the page shows what the font's
        // mixer stored.
        QCOMPARE(control<ColourSwatch>(p.mixer(), "ShapeScratch2")->colour(), QColor(12, 34, 56));
        QTest::mouseClick(control<QToolButton>(p.mixer(), "CmdScratchOut2"), Qt::LeftButton);
        QCOMPARE(p.sliders(), QColor(12, 34, 56));
        // The retrieve button sets the sliders and so the page: 12, 34, 56 in hex is 0C, 22, 38.
        QCOMPARE(p.doc.BackgroundColor, QStringLiteral("0C2238"));
        // The tooltip is compared with its trailing space.
        QCOMPARE(control<QToolButton>(p.mixer(), "CmdScratchIn1")->toolTip(), QStringLiteral("Store mixed colour on user palette "));
        // The first retrieve button keeps its own spelling.
        QVERIFY(p.mixer()->findChild<QToolButton *>(QStringLiteral("CmdScratchout1")));
        QVERIFY(!p.mixer()->findChild<QToolButton *>(QStringLiteral("CmdScratchOut1")));
    }

    // The mixer stands where it was last closed.
    void placeKept()
    {
        Mixer p;
        p.menu("BColor");
        // First opened, the mixer stands at 900, 2800 twips.
        QCOMPARE(p.mixer()->pos(), QPoint(twipsToPixels(900), twipsToPixels(2800)));
        p.mixer()->moveTwips(1500, 3000);
        p.mixer()->close();
        // Closing stores the position in twips, top and left in their own session fields.
        QCOMPARE(p.session().Colortop, qint16(3000));
        QCOMPARE(p.session().ColorLeft, qint16(1500));
        p.menu("BColor");
        // Reopened at the stored place: 1500 and 3000 twips come out as 100 and 200 pixels, 15
        // twips a pixel on this screen.
        QCOMPARE(p.mixer()->pos(), QPoint(100, 200));
    }

    // A transparent background has no colour to mix: the mixer closes.
    void transparentClosesTheMixer()
    {
        Mixer p;
        p.selectTextBox();
        QTest::mouseClick(p.button(3), Qt::LeftButton);
        QVERIFY(p.mixer());
        p.setSliders(5, 6, 7);
        QTest::mouseClick(control<QCheckBox>(p.panel(), "CheckTransparent"), Qt::LeftButton, {}, QPoint(6, control<QCheckBox>(p.panel(), "CheckTransparent")->height() / 2));
        QVERIFY(!p.mixer());
        // The background becomes the word "transparent"; the three components keep the last mixed
        // colour, 5, 6, 7.
        QCOMPARE(p.doc.BackColor[1], QStringLiteral("transparent"));
        QCOMPARE(p.colour(3), QColor(5, 6, 7));
    }

    // The image panel's border colour: the selected image's border and the panel's sample.
    void imageBorder()
    {
        Mixer p;
        // A new image box, clicked in slot 13 so that its panel is loaded and it is the selected
        // box.
        p.menu("NewImage");
        p.click(13);
        ImageBoxPanel *panel = p.mdi.loadedChildWindow<ImageBoxPanel>();
        QVERIFY(panel);
        // The mixer is opened through the program rather than a panel button, with the image
        // border as its target.
        p.mdi.openColourMixer(ColourTarget::ImageBoxBorder);
        ColourMixer *m = p.mixer();
        QCOMPARE(m->windowTitle(), QStringLiteral("Border Colour"));
        // Same height as a box's mixer: no picture controls for a border.
        QCOMPARE(m->height(), twipsToPixels(4060));
        p.setSliders(0, 128, 255);
        // Written to slot 13's border arrays, the ones text boxes use for their borders at slot 1.
        QCOMPARE(QColor(p.doc.BorderColorRed[13], p.doc.BorderColorGreen[13], p.doc.BorderColorBlue[13]), QColor(0, 128, 255));
        QCOMPARE(p.doc.BorderColor[13], rgb(0, 128, 255));
        QCOMPARE(control<ColourSwatch>(panel, "ShapeBorderColor")->colour(), QColor(0, 128, 255));
    }
};

QTEST_MAIN(TestColourMixer)
#include "tst_colourmixer.moc"
