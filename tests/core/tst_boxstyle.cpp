// A box's style as the browser reads the rule the page writer writes for it:
// what each field's text gives, and what a text the browser cannot read
// falls back to.

#include "support/DocumentFixture.h"
#include "core/htmlpage/BoxStyle.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A property of a text box's style by name, for the table below.
QVariant textProperty(const TextBoxStyle &s, const QString &name)
{
    // Each name picks one field of the style, so the table's property column must use exactly
    // these names.
    if (name == u"family") return s.fontFamily;
    if (name == u"size") return s.fontSizePx;
    if (name == u"bold") return s.bold;
    if (name == u"italic") return s.italic;
    if (name == u"colour") return s.colour;
    if (name == u"spacing") return s.letterSpacingPx;
    // A line height that is not set reads as the text "normal", so a row can expect either a pixel
    // count or that word.
    if (name == u"lineHeight") return s.lineHeightPx ? QVariant(*s.lineHeightPx) : QVariant(QStringLiteral("normal"));
    // Enums are turned into int so they compare with the int values the table stores.
    if (name == u"align") return int(s.alignment);
    if (name == u"padding") return s.paddingPx;
    if (name == u"border") return s.borderPx;
    if (name == u"borderColour") return s.borderColour;
    if (name == u"background") return s.background;
    if (name == u"overflow") return int(s.overflow);
    if (name == u"z") return s.zIndex;
    // A name the table misspells stops the whole run here, instead of letting a row fail with an
    // unclear message.
    qFatal("no such property: %s", qPrintable(name));
}

// Doubles are compared within 0.001 because the pixel values come from divisions such as 10 × 96 /
// 72 = 13.333…. Colours are compared by their rgba value, and everything else by QVariant
// equality.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    if (expected.typeId() == QMetaType::Double)
        return qAbs(actual.toDouble() - expected.toDouble()) < 0.001;
    if (expected.typeId() == QMetaType::QColor)
        return actual.value<QColor>().rgba() == expected.value<QColor>().rgba();
    return actual == expected;
}

// Ten points in CSS pixels, at 96 pixels and 72 points to the inch, is 13.333 px. The rows with no
// FontSize field expect this size.
const double tenPt = 10 * 96.0 / 72.0;

} // namespace

class TestBoxStyle : public QObject
{
    Q_OBJECT
private slots:
    void textBox_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        // Every row made through row() gets this story first, so slot 3 has text. The empty-story
        // row is made by hand because it needs the story field empty instead.
        const QString story = QStringLiteral("StoryTemp3=Some words");
        // fields is taken by value so the story can be put in front of the row's own fields.
        auto row = [&](const char *name, QStringList fields, const char *property, QVariant expected) {
            fields.prepend(story);
            QTest::newRow(name) << fields << QString::fromLatin1(property) << expected;
        };
        row("start family", {}, "family", QStringLiteral("Times New Roman"));
        row("family list takes the first", {"FontFamily3=Arial, Helvetica"}, "family", QStringLiteral("Arial"));
        row("empty family is the browser's default", {"FontFamily3="}, "family", QStringLiteral("Times New Roman"));
        row("points become CSS pixels", {}, "size", tenPt);
        // 10.5 rounds to the even 10 and gives ten points. 11.5 rounds to 12, and 12 × 96 / 72 =
        // 16 px.
        row("half points round to even", {"FontSize3=10.5"}, "size", tenPt);
        row("half points round up to even", {"FontSize3=11.5"}, "size", 16.0);
        QTest::newRow("an empty story is written at 0pt")
            << QStringList{"StoryTemp3="} << QStringLiteral("size") << QVariant(0.0);
        row("bold", {"FontWeight3=bold"}, "bold", true);
        row("a deleted slot's Normal", {"FontWeight3=Normal"}, "bold", false);
        row("weight 700", {"FontWeight3=700"}, "bold", true);
        row("italic", {"FontStyle3=italic"}, "italic", true);
        row("a deleted slot's Regular is no style", {"FontStyle3=Regular"}, "italic", false);
        row("text colour", {"FontColor3=RGB(255,128,0)"}, "colour", QColor(255, 128, 0));
        row("components clamp", {"FontColor3=RGB(300,-5,7)"}, "colour", QColor(255, 0, 7));
        row("unreadable colour stays black", {"FontColor3=RGB(1,2)"}, "colour", QColor(Qt::black));
        // Em values scale with the font size: .25 em of 13.333 px is 3.333 px. The blank before
        // the number is accepted here.
        row("letter spacing in em", {"LetterSpacing3= .25"}, "spacing", tenPt / 4);
        row("negative letter spacing", {"LetterSpacing3=-.15"}, "spacing", -0.15 * tenPt);
        row("unreadable spacing is normal", {"LetterSpacing3=wide"}, "spacing", 0.0);
        // 150 percent of the 13.333 px font is 20 px. With no field, the line height is 1.2 times
        // the font, 16 px.
        row("line height in percent", {"LineHeight3=150"}, "lineHeight", 1.5 * tenPt);
        row("start line height", {}, "lineHeight", 1.2 * tenPt);
        row("unreadable line height is normal", {"LineHeight3="}, "lineHeight", QStringLiteral("normal"));
        row("centre", {"TextAlign3=Center"}, "align", int(Qt::AlignHCenter));
        row("justify in any case", {"TextAlign3=JUSTIFY"}, "align", int(Qt::AlignJustify));
        row("unknown alignment is left", {"TextAlign3=Middle"}, "align", int(Qt::AlignLeft));
        // Millimetres become pixels at 3.77954 px per mm, so 2.5 mm is about 9.45 px.
        row("padding in millimetres", {"Padding3= 2.5"}, "padding", 2.5 * 3.77954);
        row("negative padding is dropped", {"Padding3=-1"}, "padding", 0.0);
        // 1 mm is 3.78 px and snaps down to 3. By contrast .1 mm is 0.38 px, which would snap to
        // 0, yet a border above zero keeps one pixel.
        row("border snaps down to whole pixels", {"BorderWidth3= 1"}, "border", 3.0);
        row("a thin border is one pixel", {"BorderWidth3= .1"}, "border", 1.0);
        row("no border", {"BorderWidth3= 0"}, "border", 0.0);
        // An empty or unreadable width falls back to a medium border of 3 px, the same value a 1
        // mm border snaps to.
        row("unreadable border is medium", {"BorderWidth3="}, "border", 3.0);
        row("a blank before the unit is unreadable", {"BorderWidth3=1 "}, "border", 3.0);
        row("border colour", {"BorderColor3=RGB(0,0,255)"}, "borderColour", QColor(0, 0, 255));
        // The border colour falls back to the text colour set in the same row, not to black.
        row("unreadable border colour is the text colour",
            {"FontColor3=RGB(0,128,0)", "BorderColor3=blueish"}, "borderColour", QColor(0, 128, 0));
        row("transparent background", {}, "background", QColor(Qt::transparent));
        row("background colour", {"BackColor3=RGB(1,2,3)"}, "background", QColor(1, 2, 3));
        row("hidden", {"HideScroll3=hidden"}, "overflow", int(Overflow::Hidden));
        row("scroll", {"HideScroll3=scroll"}, "overflow", int(Overflow::Scroll));
        row("an overflow never set shows the text", {"HideScroll3="}, "overflow", int(Overflow::Visible));
        row("stacking order", {"Zorder3=3"}, "z", 3);
        row("unreadable stacking order is auto", {"Zorder3=top"}, "z", 0);
    }
    void textBox()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        auto doc = startDocument();
        setFields(*doc, fields);
        // The whole style of slot 3 is read, and then only the row's property is picked out of it.
        const QVariant actual = textProperty(readTextBoxStyle(*doc, 3), property);
        // On failure, both values are printed through QVariant::toString.
        QVERIFY2(sameValue(actual, expected),
                 qPrintable(QStringLiteral("%1 != %2").arg(actual.toString(), expected.toString())));
    }

    void imageBox()
    {
        auto doc = startDocument();
        // Slot 14 gets a 1.5 mm border, and the first read expects the scaled rule.
        setFields(*doc, {"BorderWidth14= 1.5", "BorderColor14=RGB(0,200,0)", "Zorder14=1"});
        const ImageBoxStyle scaled = readImageBoxStyle(*doc, 14);
        QVERIFY(!scaled.exactSize);
        QCOMPARE(scaled.borderPx, 5.0); // 5.67 pixels, snapped down
        QCOMPARE(scaled.borderColour, QColor(0, 200, 0));
        QCOMPARE(scaled.zIndex, 1);
        // An exact-size picture's rule has no border at all.
        setFields(*doc, {"web2=true"});
        // setFields adds to the fields set before, so BorderWidth14 is still 1.5 mm here, yet the
        // exact-size rule read through web2 gives 0.
        const ImageBoxStyle exact = readImageBoxStyle(*doc, 14);
        QVERIFY(exact.exactSize);
        QCOMPARE(exact.borderPx, 0.0);
    }

    void links()
    {
        auto doc = startDocument();
        setFields(*doc, {"LinkTextRed=200", "LinkBold=bold", "LinkUnderline=none"});
        // Not active: the browser's own link look.
        QCOMPARE(readLinkStyle(*doc), LinkStyle());
        // The default link colour is #0000ee, blue 238.
        QCOMPARE(LinkStyle().colour, QColor(0, 0, 0xee));
        // The fields from the first call are still set: LinkTextRed=200, with the other components
        // at their start value, gives (200, 0, 0).
        setFields(*doc, {"Activate=true", "LinkItalic=slanted"});
        const LinkStyle active = readLinkStyle(*doc);
        QCOMPARE(active.colour, QColor(200, 0, 0));
        // The link background reads white, though no background field is set here.
        QCOMPARE(active.background, QColor(255, 255, 255));
        QCOMPARE(active.bold, std::optional<bool>(true));
        QCOMPARE(active.italic, std::optional<bool>()); // unreadable: as the text around it
        QVERIFY(!active.underline);
    }

    void pageBackground()
    {
        auto doc = startDocument();
        // A readable hex text wins over the component fields: FF0500 gives (255, 5, 0) while
        // BackgroundColorRed is 1.
        setFields(*doc, {"BackgroundColor=FF0500", "BackgroundColorRed=1", "BackImage=false"});
        QCOMPARE(readPageBackground(*doc).colour, QColor(255, 5, 0));
        QVERIFY(readPageBackground(*doc).picture.isEmpty());
        // A text the browser would not read as a colour: the canvas keeps the components.
        setFields(*doc, {"BackgroundColor=FF05", "BackgroundColorGreen=2", "BackgroundColorBlue=3"});
        QCOMPARE(readPageBackground(*doc).colour, QColor(1, 2, 3));
        // With a background picture, the path is passed on and the colour reads white, whatever
        // the components hold.
        setFields(*doc, {"BackImage=true", "BackPath=/pictures/paper.png"});
        QCOMPARE(readPageBackground(*doc).picture, QStringLiteral("/pictures/paper.png"));
        QCOMPARE(readPageBackground(*doc).colour, QColor(Qt::white));
    }

    // Each row gives two boxes as (stacking order, slot) and whether box A paints before box B.
    void paintingOrder_data()
    {
        QTest::addColumn<int>("zA");
        QTest::addColumn<int>("slotA");
        QTest::addColumn<int>("zB");
        QTest::addColumn<int>("slotB");
        QTest::addColumn<bool>("aFirst");
        // Lower z paints first: B at z 2 goes before A at z 3, though A's slot is lower. At equal
        // z, text slot 12 goes before image slot 13 and slot 3 before slot 4. Auto (0) goes before
        // 1.
        QTest::newRow("lower z first") << 3 << 1 << 2 << 13 << false;
        QTest::newRow("text before image at the same z") << 2 << 12 << 2 << 13 << true;
        QTest::newRow("slot order at the same z") << 2 << 4 << 2 << 3 << false;
        QTest::newRow("auto below 1") << 0 << 24 << 1 << 1 << true;
    }
    void paintingOrder()
    {
        QFETCH(int, zA);
        QFETCH(int, slotA);
        QFETCH(int, zB);
        QFETCH(int, slotB);
        QFETCH(bool, aFirst);
        QCOMPARE(paintsBefore(zA, slotA, zB, slotB), aFirst);
        // Swapping the boxes must reverse the answer, so for two distinct boxes exactly one paints
        // first.
        QCOMPARE(paintsBefore(zB, slotB, zA, slotA), !aFirst);
    }

    void cssColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected"); // invalid: unreadable
        QTest::newRow("blanks inside") << "rgb( 10 , 20 , 30 )" << QColor(10, 20, 30);
        // 50 percent of 255 is 127.5 and gives 128.
        QTest::newRow("percentages") << "rgb(50%,0%,100%)" << QColor(128, 0, 255);
        QTest::newRow("short hex") << "#abc" << QColor(0xaa, 0xbb, 0xcc);
        QTest::newRow("name") << "Navy" << QColor(0, 0, 128);
        QTest::newRow("transparent") << "Transparent" << QColor(Qt::transparent);
        QTest::newRow("missing component") << "RGB(1,2,)" << QColor();
        QTest::newRow("words") << "light blue" << QColor();
    }
    void cssColours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const std::optional<QColor> colour = readCssColour(text);
        // The colour must be read exactly when the row expects a valid one, and its components are
        // compared only then.
        QCOMPARE(colour.has_value(), expected.isValid());
        if (colour)
            QCOMPARE(colour->rgba(), expected.rgba());
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without any window.
QTEST_GUILESS_MAIN(TestBoxStyle)
#include "tst_boxstyle.moc"
