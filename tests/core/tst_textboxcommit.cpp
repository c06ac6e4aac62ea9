// The text slot's model update and the named choices the panels hand it: the
// alignment and stacking order go into the record's texts at this one place.

#include "core/document/Choices.h"
#include "core/document/PageDocument.h"
#include "core/rules/PanelCommit.h"
#include "support/DocumentFixture.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

using OptionalAlignment = std::optional<TextAlignment>;
using OptionalOrder = std::optional<StackingOrder>;
// Registers the optional types so that they can serve as data columns.
Q_DECLARE_METATYPE(OptionalAlignment)
Q_DECLARE_METATYPE(OptionalOrder)

class TestTextBoxCommit : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the panel's choices and the texts slot 3 should then hold. Alignment is
    // stored as Left, Center, Right or Justify, and stacking order as 1, 2 or 3 from bottom to
    // top.
    void storedChoices_data()
    {
        QTest::addColumn<OptionalAlignment>("alignment");
        QTest::addColumn<OptionalOrder>("order");
        QTest::addColumn<QString>("textAlign");
        QTest::addColumn<QString>("zorder");
        QTest::newRow("left, middle") << OptionalAlignment(TextAlignment::Left)
                                      << OptionalOrder(StackingOrder::Middle) << "Left" << "2";
        QTest::newRow("centre, top") << OptionalAlignment(TextAlignment::Centre)
                                     << OptionalOrder(StackingOrder::Top) << "Center" << "3";
        QTest::newRow("right, bottom") << OptionalAlignment(TextAlignment::Right)
                                       << OptionalOrder(StackingOrder::Bottom) << "Right" << "1";
        QTest::newRow("justified") << OptionalAlignment(TextAlignment::Justify)
                                   << OptionalOrder(StackingOrder::Middle) << "Justify" << "2";
        // The options were never chosen: the texts stay empty.
        QTest::newRow("nothing chosen") << OptionalAlignment() << OptionalOrder() << "" << "";
    }
    // The slot given, and only it, takes the panel's choices as the record's texts.
    void storedChoices()
    {
        QFETCH(OptionalAlignment, alignment);
        QFETCH(OptionalOrder, order);
        QFETCH(QString, textAlign);
        QFETCH(QString, zorder);
        auto doc = startDocument();
        // Slots 3 and 4 are both active text boxes, so the test can show that only the slot named
        // is written.
        setFields(*doc, {"TextBoxActive3=true", "TextBoxActive4=true"});
        TextBoxPanelValues v;
        v.alignment = alignment;
        v.order = order;
        // A top position makes the Topmm text show a panel field written along with the choices.
        // Its stored form starts with a blank.
        v.hsTop = 100;
        const QStringList before = snapshot(*doc);
        commitTextBoxPanel(*doc, 3, v);
        QCOMPARE(doc->TextAlign[3], textAlign);
        QCOMPARE(doc->Zorder[3], zorder);
        QCOMPARE(doc->Topmm[3], QStringLiteral(" 44.5"));
        // Slot 4 keeps the texts it had.
        QCOMPARE(doc->TextAlign[4], QStringLiteral("Left"));
        QCOMPARE(doc->Zorder[4], QStringLiteral("2"));

        // Stored and read back, the panel would show the same choices.
        QCOMPARE(alignmentOf(doc->TextAlign[3]), alignment);
        QCOMPARE(stackingOrderOf(doc->Zorder[3]), order);

        // Nothing but the slot's eighteen panel fields changed.
        QStringList written;
        // These eighteen names, each with the slot number 3 appended, are the only entries allowed
        // to differ.
        for (const char *family : {"HideScroll", "Topmm", "Leftmm", "Heightmm", "Widthmm", "FontFamily",
                                   "FontSize", "FontColor", "FontStyle", "FontWeight", "LetterSpacing",
                                   "LineHeight", "TextAlign", "BorderColor", "BorderWidth", "Padding",
                                   "BackColor", "Zorder"})
            written << QString::fromLatin1(family) + u'3';
        const QStringList after = snapshot(*doc);
        // The field count stays the same. Entries are compared by index, which relies on snapshot
        // listing the fields in the same order both times.
        QCOMPARE(after.size(), before.size());
        // Each entry reads name=value, and the part before the first = is the field name.
        for (qsizetype i = 0; i < after.size(); ++i)
            if (!written.contains(after[i].section(u'=', 0, 0)))
                QCOMPARE(after[i], before[i]);
    }

    // A slot that is not a text box in use keeps every field.
    void noTextBoxWritesNothing_data()
    {
        // Slot 0 is no slot, 5 is a text box left inactive, 13 is an active image box, and the
        // copy slot is refused here as well.
        QTest::addColumn<int>("slot");
        QTest::newRow("none selected") << 0;
        QTest::newRow("text box not in use") << 5;
        QTest::newRow("image box") << 13;
        QTest::newRow("copy slot") << int(CopySlot);
    }
    void noTextBoxWritesNothing()
    {
        QFETCH(int, slot);
        auto doc = startDocument();
        setFields(*doc, {"TextBoxActive3=true", "ImageBoxActive13=true"});
        const QStringList before = snapshot(*doc);
        TextBoxPanelValues v;
        v.alignment = TextAlignment::Justify;
        v.order = StackingOrder::Top;
        v.hsTop = 300;
        commitTextBoxPanel(*doc, slot, v);
        // The whole snapshot must be unchanged, not just the panel's fields.
        QCOMPARE(snapshot(*doc), before);
    }

    // A copy of a box's properties takes the panel's fields as the box itself
    // does, with the copy's own italic and bold marks; its colours are left
    // to the copy.
    void copySlotTakesThePanelFields()
    {
        auto doc = startDocument();
        // The copy's own italic and bold marks are set here, apart from slot 3's.
        setFields(*doc, {"TextBoxActive3=true", "FontItalicSet3=true", "FontItalicSet55=true", "FontBoldSet55=false"});
        TextBoxPanelValues v;
        v.checkScroll = true;
        v.checkTransparent = false;
        v.hsTop = 100, v.hsLeft = 37, v.hsHeight = 210, v.hsWidth = 305;
        v.hsLetterSpacing = -7, v.hsLineSpace = 31, v.hsBorderWidth = 5, v.hsPadding = 9;
        v.fontName = QStringLiteral("Liberation Serif");
        v.fontSize = 13.5f;
        v.alignment = TextAlignment::Justify;
        v.order = StackingOrder::Bottom;
        // Slot 3 gets the values through the ordinary commit first, so the copy has something to
        // match.
        commitTextBoxPanel(*doc, 3, v);
        const QStringList before = snapshot(*doc);
        // The copy slot is written through writeTextBoxPanelFields, since commitTextBoxPanel
        // leaves it untouched.
        writeTextBoxPanelFields(*doc, CopySlot, v);
        // Fifteen families, the eighteen without the three colours, must read the same in the copy
        // as in slot 3.
        for (const char *family : {"HideScroll", "Topmm", "Leftmm", "Heightmm", "Widthmm", "FontFamily", "FontSize",
                                   "FontStyle", "FontWeight", "LetterSpacing", "LineHeight", "TextAlign",
                                   "BorderWidth", "Padding", "Zorder"}) {
            const QString name = QString::fromLatin1(family);
            QCOMPARE(doc->field(name + QStringLiteral("55"))->toString(), doc->field(name + u'3')->toString());
        }
        // Kept for checking: every entry that is no field ending in 55, and every colour field of
        // any slot.
        QStringList untouched;
        for (const QString &entry : before)
            if (!entry.section(u'=', 0, 0).endsWith(QStringLiteral("55"))
                || entry.startsWith(QStringLiteral("FontColor")) || entry.startsWith(QStringLiteral("BorderColor"))
                || entry.startsWith(QStringLiteral("BackColor")))
                untouched << entry;
        const QStringList after = snapshot(*doc);
        // Only each entry's presence is checked, not its place in the list.
        for (const QString &entry : untouched)
            QVERIFY2(after.contains(entry), qPrintable(entry));
    }

    // Stored texts the panels select their options from.
    void readChoices_data()
    {
        // One stored text goes through both readers, and each row shows what each reader makes of
        // it.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<OptionalAlignment>("alignment");
        QTest::addColumn<OptionalOrder>("order");
        QTest::newRow("Center") << "Center" << OptionalAlignment(TextAlignment::Centre) << OptionalOrder();
        // Only the spelling Center is read as centre, and letter case counts.
        QTest::newRow("Centre is not a code") << "Centre" << OptionalAlignment() << OptionalOrder();
        QTest::newRow("letter case counts") << "left" << OptionalAlignment() << OptionalOrder();
        QTest::newRow("3") << "3" << OptionalAlignment() << OptionalOrder(StackingOrder::Top);
        // Stacking order is read as a number, so a leading blank and 2.0 are accepted, while 4 and
        // 2.5 give no order.
        QTest::newRow("a number with a blank") << " 1" << OptionalAlignment() << OptionalOrder(StackingOrder::Bottom);
        QTest::newRow("2.0") << "2.0" << OptionalAlignment() << OptionalOrder(StackingOrder::Middle);
        QTest::newRow("4") << "4" << OptionalAlignment() << OptionalOrder();
        QTest::newRow("2.5") << "2.5" << OptionalAlignment() << OptionalOrder();
        QTest::newRow("empty") << "" << OptionalAlignment() << OptionalOrder();
    }
    void readChoices()
    {
        QFETCH(QString, stored);
        QTEST(alignmentOf(stored), "alignment");
        QTEST(stackingOrderOf(stored), "order");
    }
};

QTEST_GUILESS_MAIN(TestTextBoxCommit)
#include "tst_textboxcommit.moc"
