// The text box properties panel: both directions between the panel and the
// document, the font command, and copying and pasting a box's properties.

#include "ui/widgets/RichTextBox.h"
#include "core/projectfile/ProjectRecord.h"
#include "ui/widgets/ColourSwatch.h"
#include "core/document/Units.h"
#include "ui/story/StoryEditor.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace velmora;

// Each test starts from init(): three boxes on a fresh program, with box 1 selected and loaded
// into the panel. The helpers read and write the document by slot and snapshot a slot's fields to
// prove that nothing was written.
class TestTextBoxPanel : public ProgramTestCase
{
    Q_OBJECT


    TextBoxPanel &panel() { return p->panel(); }
    PageDocument &doc() { return p->doc; }
    EditSession &session() { return p->session(); }
    // Fields are looked up by their full name, such as "Topmm1", and compared as text.
    QString field(const QString &name) { return doc().field(name)->toString(); }
    void select(int n) { p->click(n); }
    // On the button's circle: a short caption does not reach the middle of the button.
    void clickOption(QRadioButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // A change to the panel that reaches the document without changing anything else.
    void touch() { control<QCheckBox>(panel(), "CheckScroll")->toggle(); control<QCheckBox>(panel(), "CheckScroll")->toggle(); }
    // Builds "name=value" for every document field whose name ends in n but not in 10+n. For n=1,
    // "Topmm1" is included and "Topmm11" is left out. Comparing two snapshots shows whether
    // anything in the slot was written.
    QStringList slotFields(int n)
    {
        QStringList out;
        for (const QString &name : PageDocument::fieldNames())
            if (name.endsWith(QString::number(n)) && !name.endsWith(QString::number(10 + n)))
                out << name + u'=' + field(name);
        return out;
    }

private slots:
    // QtTest runs init before every test function, so no test depends on another test's changes.
    void init()
    {
        startProgram();
        p->addTextBoxes(3);
        select(1);
    }

    // The ranges tie bar values to the units shown; for example, HSTop runs from 4 (2 mm) to 663
    // (295.5 mm). Each bar sits 600 twips below the previous one, and every bar is 5150 by 255
    // twips.
    void captionsAndPlace()
    {
        QCOMPARE(panel().windowTitle(), QStringLiteral("Text Box Properties"));
        QCOMPARE(panel().pos(), QPoint(twipsToPixels(700), twipsToPixels(700)));
        const struct { const char *name; int min, max, step; } bars[] = {
            {"HSTop", 4, 663, 35}, {"HSLeft", 4, 465, 23}, {"HSHeight", 0, 658, 35},
            {"HSWidth", 0, 461, 23}, {"HSLetterSpacing", -6, 40, 8}, {"HSLineSpace", 16, 80, 10},
            {"HSBorderWidth", 0, 100, 10}, {"HSPadding", 0, 100, 10},
        };
        for (const auto &b : bars) {
            auto *bar = panel().findChild<QScrollBar *>(QString::fromLatin1(b.name));
            QVERIFY2(bar, b.name);
            QCOMPARE(bar->minimum(), b.min);
            QCOMPARE(bar->maximum(), b.max);
            QCOMPARE(bar->pageStep(), b.step);
        }
        // The position and size rows where they are laid out (twips).
        const struct { const char *caption; int captionTop; const char *bar; int barTop; } rows[] = {
            {"LabelTop", 60, "HSTop", 320}, {"LabelLeft", 680, "HSLeft", 920},
            {"LabelHeight", 1280, "HSHeight", 1520}, {"LabelWidth", 1880, "HSWidth", 2120},
        };
        for (const auto &r : rows) {
            QCOMPARE(panel().findChild<QLabel *>(QString::fromLatin1(r.caption))->geometry().topLeft(),
                     twipsRect(120, r.captionTop, 0, 0).topLeft());
            QCOMPARE(panel().findChild<QScrollBar *>(QString::fromLatin1(r.bar))->geometry(),
                     twipsRect(120, r.barTop, 5150, 255));
        }
        QCOMPARE(control<QPushButton>(panel(), "CmdCopy")->text(), QStringLiteral("Cop&y Properties"));
        QCOMPARE(control<QPushButton>(panel(), "CmdPaste")->text(), QStringLiteral("P&aste Properties"));
        QCOMPARE(control<QPushButton>(panel(), "CmdClose")->text(), QStringLiteral("Clos&e"));
        QCOMPARE(control<QRadioButton>(panel(), "OptionBottom")->text(), QStringLiteral("Bo&ttom"));
        QCOMPARE(control<QCheckBox>(panel(), "CheckTransparent")->toolTip(),
                 QStringLiteral("Uncheck to set the background colour of the selected text box independently    "));
        QCOMPARE(control<QLabel>(panel(), "LabelContenHead")->text(), QStringLiteral("Content (placed text) "));
    }

    // A typed bar is stored as "&#124;" (in the project file a bar stands for
    // a double quote); the content label shows the bar, as the editor does,
    // however the box's story came to the panel.
    void contentShowsTypedBars_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("placed from the story editor") << "placed";
        QTest::newRow("box selected again") << "selected";
        QTest::newRow("project opened") << "opened";
    }
    // The typed text mixes bars and double quotes. StoryTemp keeps the quotes and stores each bar
    // as "&#124;", while Story also turns the quotes into bars. All three routes end at the same
    // checks on the label and the editor.
    void contentShowsTypedBars()
    {
        QFETCH(QString, route);
        const QString typed = QStringLiteral("a|b \"q\" <B>||</B>");
        select(2);
        p->menu("Story");
        StoryEditor &editor = p->mdi.childWindow<StoryEditor>();
        control<RichTextBox>(editor, "RichTextBox1")->setText(typed);
        QTest::mouseClick(control<QPushButton>(editor, "CmdPlace"), Qt::LeftButton);
        const QString stored = QStringLiteral("a&#124;b \"q\" <B>&#124;&#124;</B>");
        QCOMPARE(doc().StoryTemp[2], stored);
        QCOMPARE(doc().Story[2], QStringLiteral("a&#124;b |q| <B>&#124;&#124;</B>"));

        // shown starts as the current program, which is what the "placed" route checks. The
        // "opened" route switches it to the second program that read the saved file.
        RunningProgram *shown = p.get();
        std::unique_ptr<RunningProgram> opened;
        QTemporaryDir dir;
        // Selecting box 1 first empties the label, so the text seen after reselecting box 2 must
        // come from the document again.
        if (route == QStringLiteral("selected")) {
            select(1);
            QCOMPARE(control<QLabel>(panel(), "LabelContent")->text(), QString());
            select(2);
        } else if (route == QStringLiteral("opened")) {
            // The temporary directory lives until the function ends, so the file stays in place
            // while the second program opens it.
            const QString path = dir.filePath(QStringLiteral("bars.vlm"));
            QString why;
            QVERIFY2(writeRecordFile(path, doc(), &why), qPrintable(why));
            opened = std::make_unique<RunningProgram>();
            opened->mdi.openFileFromCommandLine(path);
            QVERIFY(opened->s.messages.isEmpty());
            opened->click(2);
            shown = opened.get();
        }
        QCOMPARE(shown->doc.StoryTemp[2], stored);
        QCOMPARE(control<QLabel>(shown->panel(), "LabelContent")->text(), typed);
        // The editor opened from the label shows the same text.
        QTest::mouseDClick(control<QLabel>(shown->panel(), "LabelContent"), Qt::LeftButton);
        QCOMPARE(shown->mdi.childWindow<StoryEditor>().storyText(), typed);
    }

    // Worked pairs: letter spacing shows value/20 em (5 gives 0.25), line height shows value*5 %
    // (24 gives 120), and border and padding show value/2 mm (1 gives 0.5). Stored non-negative
    // numbers carry a leading blank and drop a leading zero (" .25"), while line heights have no
    // blank.
    void finishedChangesReachTheDocument_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        const struct { const char *row, *bar; int v; const char *label, *shown, *field, *stored; } rows[] = {
            {"top 100", "HSTop", 100, "Labeltopmm", "44.5 mm", "topmm1", " 44.5"},
            {"top min", "HSTop", 4, "Labeltopmm", "2 mm", "topmm1", " 2"},
            {"top max", "HSTop", 663, "Labeltopmm", "295.5 mm", "topmm1", " 295.5"},
            {"left max", "HSLeft", 465, "LabelLeftmm", "207 mm", "Leftmm1", " 207"},
            {"width 0", "HSWidth", 0, "LabelWidthmm", "0 mm", "Widthmm1", " 0"},
            {"height 0", "HSHeight", 0, "LabelHeightmm", "0 mm", "Heightmm1", " 0"},
            {"height 90", "HSHeight", 90, "LabelHeightmm", "40 mm", "Heightmm1", " 40"},
            {"letter -6", "HSLetterSpacing", -6, "LabelLetterSpaceem", "-0.3 em", "LetterSpacing1", "-.3"},
            {"letter -3", "HSLetterSpacing", -3, "LabelLetterSpaceem", "-0.15 em", "LetterSpacing1", "-.15"},
            {"letter 0", "HSLetterSpacing", 0, "LabelLetterSpaceem", "0 em", "LetterSpacing1", " 0"},
            {"letter 5", "HSLetterSpacing", 5, "LabelLetterSpaceem", "0.25 em", "LetterSpacing1", " .25"},
            {"letter 30", "HSLetterSpacing", 30, "LabelLetterSpaceem", "1.5 em", "LetterSpacing1", " 1.5"},
            {"letter 40", "HSLetterSpacing", 40, "LabelLetterSpaceem", "2 em", "LetterSpacing1", " 2"},
            {"line 16", "HSLineSpace", 16, "LabelLinePercent", "80 %", "LineHeight1", "80"},
            {"line 24", "HSLineSpace", 24, "LabelLinePercent", "120 %", "LineHeight1", "120"},
            {"border 1", "HSBorderWidth", 1, "LabelBordermm", "0.5 mm", "BorderWidth1", " .5"},
            {"padding 100", "HSPadding", 100, "LabelPaddingmm", "50 mm", "Padding1", " 50"},
        };
        for (const auto &r : rows)
            QTest::newRow(r.row) << r.bar << r.v << r.label << r.shown << r.field << r.stored;
    }
    // The bar is set to a neighbour first so that the final setValue is always a real change that
    // fires valueChanged. At the maximum, the neighbour is value-1 to stay within range.
    void finishedChangesReachTheDocument()
    {
        QFETCH(QString, bar);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        auto *b = panel().findChild<QScrollBar *>(bar);
        b->setValue(value == b->maximum() ? value - 1 : value + 1);
        b->setValue(value);
        QCOMPARE(panel().findChild<QLabel *>(label)->text(), shown);
        QCOMPARE(this->field(field), stored);
    }

    // The arrow key moves the bar by one, and the box's Left takes the bar value directly as
    // canvas units.
    void theRightArrowKeyIncreases()
    {
        const int before = control<QScrollBar>(panel(), "HSLeft")->value();
        control<QScrollBar>(panel(), "HSLeft")->setFocus();
        QTest::keyClick(control<QScrollBar>(panel(), "HSLeft"), Qt::Key_Right);
        QCOMPARE(control<QScrollBar>(panel(), "HSLeft")->value(), before + 1);
        QCOMPARE(p->box(1)->Left(), double(before + 1));
    }

    // While the slider is held down, box, corner and label follow the drag, but Topmm keeps its
    // old text. Releasing the slider writes " 44.5", the value for bar position 100.
    void dragMovesTheBoxAndStoresOnRelease()
    {
        QScrollBar *top = control<QScrollBar>(panel(), "HSTop");
        const QString storedBefore = doc().Topmm[1];
        top->setSliderDown(true);
        top->setSliderPosition(100);
        QCOMPARE(p->box(1)->Top(), 100.0);
        QCOMPARE(p->corner(1)->Top(), 100.0);
        QCOMPARE(control<QLabel>(panel(), "Labeltopmm")->text(), QStringLiteral("44.5 mm"));
        QCOMPARE(doc().Topmm[1], storedBefore);
        top->setSliderDown(false);
        QCOMPARE(doc().Topmm[1], QStringLiteral(" 44.5"));

        control<QScrollBar>(panel(), "HSWidth")->setValue(200);
        QCOMPARE(p->box(1)->Width(), 200);
        QCOMPARE(p->corner(1)->Left(), p->box(1)->Left());
    }

    // Centre stores "Center". The layers store Top "3", Bottom "1" and Middle "2", and Middle
    // comes last so the default layer is restored.
    void optionsAndCheckBoxes()
    {
        clickOption(control<QRadioButton>(panel(), "OptionCentre"));
        QCOMPARE(session().OptionA, std::optional(TextAlignment::Centre));
        QCOMPARE(doc().TextAlign[1], QStringLiteral("Center"));
        const struct { QRadioButton *button; const char *order; } orders[] = {
            {control<QRadioButton>(panel(), "OptionTop"), "3"}, {control<QRadioButton>(panel(), "OptionBottom"), "1"}, {control<QRadioButton>(panel(), "OptionMiddle"), "2"}};
        for (const auto &o : orders) {
            clickOption(o.button);
            QCOMPARE(doc().Zorder[1], QString::fromLatin1(o.order));
        }
        control<QCheckBox>(panel(), "CheckScroll")->setChecked(true);
        QCOMPARE(doc().HideScroll[1], QStringLiteral("scroll"));
        control<QCheckBox>(panel(), "CheckScroll")->setChecked(false);
        QCOMPARE(doc().HideScroll[1], QStringLiteral("hidden"));

        // Unchecking CheckTransparent rebuilds both BackColor and FontColor from their components.
        // FontColorBlue is left at 0, which gives "RGB(255,128,0)" for both.
        doc().BackColorRed[1] = 255;
        doc().BackColorGreen[1] = 128;
        doc().BackColorBlue[1] = 0;
        doc().FontColorRed[1] = 255;
        doc().FontColorGreen[1] = 128;
        control<QCheckBox>(panel(), "CheckTransparent")->setChecked(false);
        QCOMPARE(doc().BackColor[1], QStringLiteral("RGB(255,128,0)"));
        QCOMPARE(doc().FontColor[1], QStringLiteral("RGB(255,128,0)"));
        QVERIFY(control<QPushButton>(panel(), "CmdbackgroundColor")->isEnabled());
        // Transparent disables the background colour button and hides the swatch.
        control<QCheckBox>(panel(), "CheckTransparent")->setChecked(true);
        QCOMPARE(doc().BackColor[1], QStringLiteral("transparent"));
        QVERIFY(!control<QPushButton>(panel(), "CmdbackgroundColor")->isEnabled());
        QVERIFY(control<ColourSwatch>(panel(), "ShapeBackground")->isHidden());

        // The border colour button records which colour the next colour choice applies to.
        QTest::mouseClick(control<QPushButton>(panel(), "CmdBorderColor"), Qt::LeftButton);
        QCOMPARE(session().ColorIndex, ColourTarget::TextBoxBorder);
    }

    // With slot 1 marked inactive, neither a bar change nor a check box change may reach the
    // document or move the box.
    void nothingIsWrittenForASlotNotInUse()
    {
        doc().TextBoxActive[1] = false;
        const QStringList before = slotFields(1);
        const double top = p->box(1)->Top();
        control<QScrollBar>(panel(), "HSTop")->setValue(300);
        control<QCheckBox>(panel(), "CheckScroll")->toggle();
        QCOMPARE(slotFields(1), before);
        // A slot not in use stays where it is: no ghost box comes onto the page.
        QCOMPARE(p->box(1)->Top(), top);
    }

    // While fillingFromDocument is set, even an explicit commit writes nothing. Once it is
    // cleared, the same commit stores the pending HSTop 300 as " 133.5".
    void nothingIsWrittenWhileThePanelLoads()
    {
        const QStringList before = slotFields(1);
        panel().fillingFromDocument = true;
        control<QScrollBar>(panel(), "HSTop")->setValue(300);
        control<QCheckBox>(panel(), "CheckScroll")->toggle();
        p->mdi.commitPanel();
        QCOMPARE(slotFields(1), before);
        panel().fillingFromDocument = false;
        p->mdi.commitPanel();
        QCOMPARE(doc().Topmm[1], QStringLiteral(" 133.5"));
    }

    // Spies sit on every bar and check box. Reloading an unchanged slot must emit none of their
    // signals, which is why the box keeps the top of 200 set directly on it.
    void paintFormWithUnchangedValuesRaisesNothing()
    {
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QScrollBar *bar : panel().findChildren<QScrollBar *>())
            spies << std::make_shared<QSignalSpy>(bar, &QScrollBar::valueChanged);
        for (QCheckBox *box : panel().findChildren<QCheckBox *>())
            spies << std::make_shared<QSignalSpy>(box, &QCheckBox::toggled);
        p->box(1)->setTop(200);
        panel().showSelectedBox();
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), 0);
        QCOMPARE(p->box(1)->Top(), 200.0);
    }

    void storedValuesAsShown_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter blank 0") << "LetterSpacing1" << " 0" << "LabelLetterSpaceem" << "0 em";
        QTest::newRow("letter 0") << "LetterSpacing1" << "0" << "LabelLetterSpaceem" << "0 em";
        QTest::newRow("letter -.05") << "LetterSpacing1" << "-.05" << "LabelLetterSpaceem" << "-0.05 em";
        QTest::newRow("letter .25") << "LetterSpacing1" << " .25" << "LabelLetterSpaceem" << "0.25 em";
        QTest::newRow("letter 1.5") << "LetterSpacing1" << " 1.5" << "LabelLetterSpaceem" << "1.5 em";
        QTest::newRow("line") << "LineHeight1" << "150" << "LabelLinePercent" << "150 %";
        QTest::newRow("top keeps no blank") << "topmm1" << " 44.5" << "Labeltopmm" << "44.5 mm";
        QTest::newRow("font 10.5") << "FontSize1" << "10.5" << "LabelFont" << "10.5 pt";
        QTest::newRow("font 36") << "FontSize1" << "36" << "LabelFont" << "36 pt";
    }
    // The stored text is written straight into the field, bypassing the panel, and then read back.
    // Blanks and missing leading zeros are tolerated: "-.05" shows as "-0.05 em".
    void storedValuesAsShown()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        doc().field(field)->text() = stored;
        panel().showSelectedBox();
        QCOMPARE(panel().findChild<QLabel *>(label)->text(), shown);
    }

    // The whole size rounds halves to even (10.5 gives 10, 11.5 gives 12, 24.5 gives 24). The
    // sample font is capped at 24 pt, so 36 and 25 both show 24.
    void fontSizeIsKeptWhole_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("whole");
        QTest::addColumn<double>("sample");
        QTest::newRow("10.5") << "10.5" << 10 << 10.5;
        QTest::newRow("11.5") << "11.5" << 12 << 11.5;
        QTest::newRow("36") << "36" << 36 << 24.0;
        QTest::newRow("25") << "25" << 25 << 24.0;
        QTest::newRow("24.5") << "24.5" << 24 << 24.5;
    }
    // touch() forces a write, which shows that the rounded whole number, not the stored fraction,
    // goes back into FontSize.
    void fontSizeIsKeptWhole()
    {
        QFETCH(QString, stored);
        QFETCH(int, whole);
        QFETCH(double, sample);
        doc().FontSize[1] = stored;
        panel().showSelectedBox();
        QCOMPARE(session().FFontSize, whole);
        QCOMPARE(control<RichTextBox>(panel(), "RtfFont")->font().pointSizeF(), sample);
        touch();
        QCOMPARE(doc().FontSize[1], QString::number(whole));
    }

    // Clicking Top writes "3" and overwrites the first "2.0", which is why it is set again. On
    // reload, the lowercase "center" does not check Centre, so Right stays checked, while "2.0"
    // checks Middle.
    void alignmentAndOrderFromStoredTexts()
    {
        clickOption(control<QRadioButton>(panel(), "OptionRight"));
        doc().TextAlign[1] = QStringLiteral("center");
        doc().Zorder[1] = QStringLiteral("2.0");
        clickOption(control<QRadioButton>(panel(), "OptionTop"));
        doc().Zorder[1] = QStringLiteral("2.0");
        panel().showSelectedBox();
        QVERIFY(control<QRadioButton>(panel(), "OptionRight")->isChecked());
        QVERIFY(!control<QRadioButton>(panel(), "OptionCentre")->isChecked());
        QVERIFY(control<QRadioButton>(panel(), "OptionMiddle")->isChecked());
    }

    // The sample background turns black when the font colour components sum to more than 640: a
    // sum of 641 is black and 640 stays white.
    void fontSample_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QList<int>>("colour");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("black");
        QTest::newRow("regular") << "normal" << "normal" << QList<int>{0, 0, 0} << "Arial (Regular)" << false;
        QTest::newRow("bold italic") << "italic" << "bold" << QList<int>{0, 0, 0} << "Arial (Bold Italic)" << false;
        QTest::newRow("italic, sum 641") << "italic" << "normal" << QList<int>{214, 214, 213} << "Arial (Italic)" << true;
        QTest::newRow("bold, sum 640") << "normal" << "bold" << QList<int>{213, 213, 214} << "Arial (Bold)" << false;
    }
    void fontSample()
    {
        QFETCH(QString, style);
        QFETCH(QString, weight);
        QFETCH(QList<int>, colour);
        QFETCH(QString, text);
        QFETCH(bool, black);
        doc().FontFamily[1] = QStringLiteral("Arial");
        doc().FontStyle[1] = style;
        doc().FontWeight[1] = weight;
        doc().FontColorRed[1] = qint16(colour[0]);
        doc().FontColorGreen[1] = qint16(colour[1]);
        doc().FontColorBlue[1] = qint16(colour[2]);
        panel().showSelectedBox();
        QCOMPARE(control<RichTextBox>(panel(), "RtfFont")->storyText(), text);
        QCOMPARE(control<RichTextBox>(panel(), "RtfFont")->palette().color(QPalette::Base), black ? QColor(Qt::black) : QColor(Qt::white));
        QCOMPARE(panel().chosenFont().fontFamily, QStringLiteral("Arial"));
        QCOMPARE(panel().chosenFont().italic, style == QStringLiteral("italic"));
        QCOMPARE(panel().chosenFont().bold, weight == QStringLiteral("bold"));
    }

    // The queued script answers the first font dialog and returns true to accept. The recorded
    // call starts from the slot's current font, "Times New Roman".
    void fontCommand()
    {
        p->services.fontScripts << [](DialogRequest &d) {
            d.fontFamily = QStringLiteral("DejaVu Sans");
            d.fontSize = 12;
            d.bold = true;
            d.italic = true;
            return true;
        };
        QTest::mouseClick(control<QPushButton>(panel(), "CmdFont"), Qt::LeftButton);
        const auto &call = p->services.dialogCalls.constLast();
        QCOMPARE(call.kind, QStringLiteral("font"));
        QCOMPARE(call.flags, 3);
        QVERIFY(call.cancelError);
        QCOMPARE(call.fontName, QStringLiteral("Times New Roman"));
        QCOMPARE(doc().FontFamily[1], QStringLiteral("DejaVu Sans"));
        QCOMPARE(doc().FontSize[1], QStringLiteral("12"));
        QCOMPARE(doc().FontStyle[1], QStringLiteral("italic"));
        QCOMPARE(doc().FontWeight[1], QStringLiteral("bold"));
        QVERIFY(doc().FontItalicSet[1] && doc().FontBoldSet[1]);
        QCOMPARE(control<QLabel>(panel(), "LabelFont")->text(), QStringLiteral("12 pt"));
        QCOMPARE(control<RichTextBox>(panel(), "RtfFont")->storyText(), QStringLiteral("DejaVu Sans (Bold Italic)"));

        // Cancel applies nothing.
        const QStringList before = slotFields(1);
        QTest::mouseClick(control<QPushButton>(panel(), "CmdFont"), Qt::LeftButton);
        QCOMPARE(slotFields(1), before);
        QCOMPARE(panel().cursor().shape(), Qt::ArrowCursor);
    }

    // Pasting lands 4 mm down and right (44.5 gives 48.5). At the far ends, it moves 4 mm back
    // instead (295.5 gives 291.5 and 207 gives 203), so the box stays within the bar ranges.
    void pastedBoxLandsNinePixelsAway_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("pastedTop");
        QTest::addColumn<QString>("pastedLeft");
        QTest::newRow("44.5 below and right") << 100 << 100 << " 48.5" << " 48.5";
        QTest::newRow("far ends back") << 663 << 465 << " 291.5" << " 203";
    }
    // After the paste, the panel shows slot 2, so its HSTop value must match the box's top on the
    // canvas.
    void pastedBoxLandsNinePixelsAway()
    {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QString, pastedTop);
        QFETCH(QString, pastedLeft);
        control<QScrollBar>(panel(), "HSTop")->setValue(top);
        control<QScrollBar>(panel(), "HSLeft")->setValue(left);
        QTest::mouseClick(control<QPushButton>(panel(), "CmdCopy"), Qt::LeftButton);
        QCOMPARE(session().CopyTextIdent, qint16(1));
        select(2);
        QTest::mouseClick(control<QPushButton>(panel(), "CmdPaste"), Qt::LeftButton);
        QCOMPARE(doc().Topmm[2], pastedTop);
        QCOMPARE(doc().Leftmm[2], pastedLeft);
        QCOMPARE(p->box(2)->Top(), double(control<QScrollBar>(panel(), "HSTop")->value()));
    }

    // With no copy made yet, pasting fills the slot with the start values, placing it at 50 mm on
    // both axes.
    void pasteBeforeAnyCopyUsesTheStartValues()
    {
        select(2);
        QTest::mouseClick(control<QPushButton>(panel(), "CmdPaste"), Qt::LeftButton);
        const struct { const char *field, *value; } expected[] = {
            {"Topmm2", " 50"}, {"Leftmm2", " 50"}, {"Heightmm2", " 40"}, {"Widthmm2", " 40"},
            {"FontFamily2", "Times New Roman"}, {"FontSize2", "10"}, {"BackColor2", "transparent"},
            {"Zorder2", "2"}, {"HideScroll2", "hidden"}, {"FontStyle2", "normal"}, {"TextAlign2", "Left"},
            {"LetterSpacing2", " 0"}, {"LineHeight2", "120"}, {"BorderWidth2", " 0"},
        };
        for (const auto &e : expected)
            QCOMPARE(field(QString::fromLatin1(e.field)), QString::fromLatin1(e.value));
        QCOMPARE(control<QLabel>(panel(), "LabelHeightmm")->text(), QStringLiteral("40 mm"));
    }

    // A copy is held in slot 55, so BackColor[55] shows what was copied. Pasting a transparent
    // background sets "transparent" but keeps the target's colour components, and text and border
    // colours are rebuilt from components, for example RGB(200,0,0).
    void pasteCarriesTheLook()
    {
        // Box 1: bold italic, coloured text and border, middle layer; box 2 coloured background.
        doc().FontStyle[1] = QStringLiteral("italic");
        doc().FontWeight[1] = QStringLiteral("bold");
        doc().FontItalicSet[1] = doc().FontBoldSet[1] = true;
        doc().FontColorRed[1] = 200;
        doc().BorderColorBlue[1] = 90;
        panel().showSelectedBox();
        QTest::mouseClick(control<QPushButton>(panel(), "CmdCopy"), Qt::LeftButton);
        QCOMPARE(doc().BackColor[55], QStringLiteral("transparent"));

        doc().BackColorRed[2] = 1;
        doc().BackColorGreen[2] = 2;
        doc().BackColorBlue[2] = 3;
        doc().BackColor[2] = QStringLiteral("RGB(1,2,3)");
        select(2);
        QTest::mouseClick(control<QPushButton>(panel(), "CmdPaste"), Qt::LeftButton);
        QCOMPARE(doc().BackColor[2], QStringLiteral("transparent"));
        QCOMPARE(doc().BackColorRed[2], qint16(1)); // components stay
        QCOMPARE(doc().FontStyle[2], QStringLiteral("italic"));
        QCOMPARE(doc().FontWeight[2], QStringLiteral("bold"));
        QCOMPARE(doc().FontColor[2], QStringLiteral("RGB(200,0,0)"));
        QCOMPARE(doc().BorderColor[2], QStringLiteral("RGB(0,0,90)"));
        QCOMPARE(control<RichTextBox>(panel(), "RtfFont")->storyText(), QStringLiteral("Times New Roman (Bold Italic)"));

        // A coloured background travels as "Hello" plus the components.
        select(3);
        doc().BackColorRed[3] = 10;
        doc().BackColorGreen[3] = 20;
        doc().BackColorBlue[3] = 30;
        control<QCheckBox>(panel(), "CheckTransparent")->setChecked(false);
        QTest::mouseClick(control<QPushButton>(panel(), "CmdCopy"), Qt::LeftButton);
        QCOMPARE(doc().BackColor[55], QStringLiteral("Hello"));
        doc().Story[1] = doc().StoryTemp[1] = QStringLiteral("kept");
        select(1);
        QTest::mouseClick(control<QPushButton>(panel(), "CmdPaste"), Qt::LeftButton);
        QCOMPARE(doc().BackColor[1], QStringLiteral("RGB(10,20,30)"));
        QVERIFY(!control<QCheckBox>(panel(), "CheckTransparent")->isChecked());
        QCOMPARE(doc().StoryTemp[1], QStringLiteral("kept")); // the content never travels
        QVERIFY(doc().TextBoxActive[1]);
    }

    void copyAndPasteNeedATextBox_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("copy, none") << false << 0 << "You must first select a text box\r\nto copy properties from.";
        QTest::newRow("paste, image") << true << 14 << "You must first select a text box\r\nto paste properties to.";
    }
    // Selection 0 means no box, and 14 is an image slot; both are refused with a warning. The
    // preview timer is off while the button is pressed and back on after release even when
    // refused, and slots 55 and 1 stay unchanged.
    void copyAndPasteNeedATextBox()
    {
        QFETCH(bool, paste);
        QFETCH(int, selected);
        QFETCH(QString, text);
        session().TextImageIdent = qint16(selected);
        const QStringList before = slotFields(55) + slotFields(1);
        QPushButton *button = paste ? control<QPushButton>(panel(), "CmdPaste") : control<QPushButton>(panel(), "CmdCopy");
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(!p->mdi.previewTimer()->isActive());
        QTest::mouseRelease(button, Qt::LeftButton);
        QVERIFY(p->mdi.previewTimer()->isActive());
        QCOMPARE(p->services.messages.size(), 1);
        QCOMPARE(p->services.messages[0].text, text);
        QCOMPARE(p->services.messages[0].title, QStringLiteral("Text Box Not Selected"));
        QCOMPARE(p->services.messages[0].icon, MsgIcon::Warning);
        QCOMPARE(slotFields(55) + slotFields(1), before);
    }

    // The preview timer stays off from press to release, and a successful copy records box 1 as
    // its source.
    void copySwitchesThePreviewTimerOffUntilDone()
    {
        QTest::mousePress(control<QPushButton>(panel(), "CmdCopy"), Qt::LeftButton);
        QVERIFY(!p->mdi.previewTimer()->isActive());
        QTest::mouseRelease(control<QPushButton>(panel(), "CmdCopy"), Qt::LeftButton);
        QVERIFY(p->mdi.previewTimer()->isActive());
        QCOMPARE(session().CopyTextIdent, qint16(1));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(TestTextBoxPanel)
#include "tst_textboxpanel.moc"
