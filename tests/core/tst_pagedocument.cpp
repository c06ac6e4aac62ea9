/*
 * Tests the named-field view of a page document and its edit session. Every listed name must
 * resolve to one typed field that shares storage with the public arrays, and no name may belong to
 * both the document and the session. The start and reset routines must set their defaults while
 * leaving chosen fields as they were. Each test builds its own PageDocument and, where needed, an
 * EditSession, then reads and writes the same storage both through members and through field().
 * Reset is checked for repeatability by comparing string snapshots of every field.
 */
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"

#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// A name that does not resolve yields a marker text rather than an empty string, so a missing
// field can never compare equal to an empty value.
QString value(PageDocument &d, const QString &name)
{
    auto f = d.field(name);
    return f ? f->toString() : QStringLiteral("<no field>");
}

// Every field as "name=value", for before/after comparisons.
QStringList snapshot(PageDocument &d)
{
    // The order follows fieldNames(), so two snapshots of one document compare entry by entry;
    // field() is dereferenced unchecked, which relies on every listed name resolving, as
    // nameAndArrayAreTheSameStorage asserts.
    QStringList out;
    for (const QString &name : PageDocument::fieldNames())
        out << name + u'=' + d.field(name)->toString();
    return out;
}

} // namespace

// Each slot creates its own document and session, so no state carries from one test to the next.
class TestPageDocument : public QObject
{
    Q_OBJECT
private slots:
    // The rows show that case matters per name and per slot: "topmm1" resolves but "Topmm1" does
    // not, while "Topmm2" does. Indices must fall within each family's range with no leading zero,
    // for example FontColorRed up to 12, Filepath from 13, and Topmm 1 to 24 plus 55 but not 25.
    // Each existing name must also report its field type.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("type");
        // The type goes into the table as an int, so the column needs no registered meta type.
        const struct { const char *n; bool e; FieldType t; } rows[] = {
            {"topmm1", true, FieldType::Text},
            {"Topmm1", false, FieldType::Text},
            {"Topmm2", true, FieldType::Text},
            {"Topmm24", true, FieldType::Text},
            {"Topmm55", true, FieldType::Text},
            {"topmm2", false, FieldType::Text},
            {"Topmm25", false, FieldType::Text},
            {"Topmm0", false, FieldType::Text},
            {"Topmm02", false, FieldType::Text},
            {"Heightmm12", true, FieldType::Text},
            {"FontColorRed7", true, FieldType::Int16},
            {"FontColorRed13", false, FieldType::Int16},
            {"BackColorBlue55", true, FieldType::Int16},
            {"FontItalicSet55", true, FieldType::Boolean},
            {"TextBoxActive12", true, FieldType::Boolean},
            {"TextBoxActive55", false, FieldType::Boolean},
            {"Story3", true, FieldType::Text},
            {"StoryTemp55", false, FieldType::Text},
            {"Filepath13", true, FieldType::Text},
            {"Filepath12", false, FieldType::Text},
            {"Aspect24", true, FieldType::Single},
            {"ImageBoxActive13", true, FieldType::Boolean},
            {"BorderWidth20", true, FieldType::Text},
            {"Zorder55", true, FieldType::Text},
            {"web1", true, FieldType::Boolean},
            {"Web1", false, FieldType::Boolean},
            {"web13", false, FieldType::Boolean},
            {"WebH12", true, FieldType::Int16},
            {"WebW1", true, FieldType::Int16},
            {"link3", true, FieldType::Text},
            {"Link3", false, FieldType::Text},
            {"HTMLTitle", true, FieldType::Text},
            {"FontColourTempRed", true, FieldType::Int16},
            {"FontColorTempRed", false, FieldType::Int16},
            {"Colortop", true, FieldType::Int16},
            {"ColorTop", false, FieldType::Int16},
            {"FontstyleTemp", true, FieldType::Text},
            {"FRmPosFirstLoad", true, FieldType::Boolean},
            {"FFontSize", true, FieldType::Int32},
            {"ScratchGreen2", true, FieldType::Int16},
            {"ScratchGreen", true, FieldType::Int16},
            {"ScratchGreen4", false, FieldType::Int16},
            {"Activate", true, FieldType::Boolean},
            {"AppIdent", true, FieldType::Text},
            {"", false, FieldType::Text},
            {"12", false, FieldType::Text},
        };
        // The raw name doubles as the row tag, so the empty-name row has an empty tag.
        for (const auto &r : rows)
            QTest::newRow(r.n) << QString::fromLatin1(r.n) << r.e << int(r.t);
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(int, type);
        PageDocument d;
        EditSession session;
        // The session is passed so that editing-state names such as FFontSize also count as
        // existing.
        auto f = d.field(name, session);
        QCOMPARE(f.has_value(), exists);
        // The type is compared only for existing names, because f is empty otherwise.
        if (exists)
            QCOMPARE(int(f->type()), type);
    }

    // The record's fields are the document's; the editing state's are found
    // only when the session is given, and no name is in both.
    void documentAndSessionNamesApart()
    {
        PageDocument d;
        EditSession session;
        const QStringList &documentNames = PageDocument::fieldNames();
        const QStringList &sessionNames = EditSession::fieldNames();
        // A set built from the list has the same size only when no session name is listed twice.
        QCOMPARE(QSet<QString>(sessionNames.begin(), sessionNames.end()).size(), sessionNames.size());
        for (const QString &n : sessionNames) {
            QVERIFY2(!d.field(n), qPrintable(n));
            QVERIFY2(!documentNames.contains(n), qPrintable(n));
            QVERIFY2(session.field(n), qPrintable(n));
        }
        for (const QString &n : documentNames)
            QVERIFY2(!session.field(n), qPrintable(n));
        // Spot checks by literal name still catch an entry that both lists leave out: these five
        // are session-only, and the next five are document names.
        for (const char *n : {"TextImageIdent", "FFontSize", "SaveFileName", "ScratchRed", "Wpreview"})
            QVERIFY2(!d.field(QString::fromLatin1(n)) && session.field(QString::fromLatin1(n)), n);
        for (const char *n : {"AppIdent", "HTMLTitle", "BackPath", "GuidesVisible", "StoryTemp3"})
            QVERIFY2(d.field(QString::fromLatin1(n)), n);

        // Through the name, the session's own storage.
        d.field(u"TextImageIdent", session)->int16() = 7;
        // The handle writes into session.TextImageIdent itself, so the member reads back 7.
        QCOMPARE(session.TextImageIdent, qint16(7));
        d.field(u"OpenFileName", session)->text() = QStringLiteral("a.vlm");
        QCOMPARE(session.OpenFileName, QStringLiteral("a.vlm"));
        // A document name looked up together with a session still reaches the document, here slot
        // 1 of Topmm through its lowercase name.
        d.field(u"topmm1", session)->text() = QStringLiteral(" 3");
        QCOMPARE(d.Topmm[1], QStringLiteral(" 3"));
    }

    void nameAndArrayAreTheSameStorage()
    {
        PageDocument d;
        // Slot 1 is spelt in lowercase, and writing its text sets Topmm[1].
        d.field(u"topmm1")->text() = QStringLiteral(" 44.5");
        QCOMPARE(d.Topmm[1], QStringLiteral(" 44.5"));
        d.WebH[3] = 77;
        QCOMPARE(d.field(u"WebH3")->int16(), qint16(77));
        // The two-argument form builds the same name from a base and an index.
        QCOMPARE(d.field(u"WebH", 3)->int16(), qint16(77));
        // Slot 55 is the last one, so index 56 finds no field.
        QVERIFY(!d.field(u"Topmm", 56));
        // Every listed name resolves, once.
        const QStringList &names = PageDocument::fieldNames();
        // Equal set and list sizes mean no name is listed twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        for (const QString &n : names)
            QVERIFY2(d.field(n), qPrintable(n));
    }

    void startValues()
    {
        // applyStartValues has one overload for the document and one for the session.
        auto d = std::make_unique<PageDocument>();
        applyStartValues(*d);
        // Boxes 1 to 24 are staggered diagonally: slot s sits at 4s-2 on both axes, so slot 1 is
        // at 2 and slot 24 at 94, each 40 by 40.
        for (int s = 1; s <= 24; ++s) {
            const QString pos = QString::number(4 * s - 2);
            QCOMPARE(d->Topmm[s], pos);
            QCOMPARE(d->Leftmm[s], pos);
            QCOMPARE(d->Heightmm[s], QStringLiteral("40"));
            QCOMPARE(d->Widthmm[s], QStringLiteral("40"));
            QCOMPARE(d->Zorder[s], QStringLiteral("2"));
            QCOMPARE(d->BorderColor[s], QStringLiteral("RGB(0,0,0)"));
            QCOMPARE(d->BorderWidth[s], QStringLiteral("0"));
        }
        // Slot 55 lies outside the 24 boxes and starts at 46 on both axes, and the lowercase name
        // of slot 1 reads the same "2" as the array.
        QCOMPARE(value(*d, "topmm1"), QStringLiteral("2"));
        QCOMPARE(value(*d, "Topmm55"), QStringLiteral("46"));
        QCOMPARE(value(*d, "Leftmm55"), QStringLiteral("46"));
        // Text-box properties cover slots 1 to 12 and 55, and HideScroll starts empty here,
        // whereas reset sets it to "hidden".
        for (int n = 1; n <= 12; ++n) {
            QVERIFY(!d->TextBoxActive[n]);
            QCOMPARE(d->HideScroll[n], QString());
            QCOMPARE(d->FontFamily[n], QStringLiteral("Times New Roman"));
            QCOMPARE(d->FontSize[n], QStringLiteral("10"));
            QCOMPARE(d->BackColor[n], QStringLiteral("transparent"));
            QCOMPARE(d->BackColorRed[n], qint16(255));
            QCOMPARE(d->LineHeight[n], QStringLiteral("120"));
            QCOMPARE(d->TextAlign[n], QStringLiteral("Left"));
            QCOMPARE(d->FontStyle[n], QStringLiteral("normal"));
        }
        QCOMPARE(d->FontFamily[55], QStringLiteral("Times New Roman"));
        QCOMPARE(d->BackColor[55], QStringLiteral("transparent"));
        QCOMPARE(d->HideScroll[55], QString());
        // Web sizes and the image Aspect start at 0 for slots 13 to 24, whereas reset gives 151
        // and 1.
        for (int k = 1; k <= 12; ++k) {
            QCOMPARE(d->WebH[k], qint16(0));
            QCOMPARE(d->WebW[k], qint16(0));
            QCOMPARE(d->Aspect[k + 12], 0.0f);
            QVERIFY(!d->ImageBoxActive[k + 12]);
        }
        QCOMPARE(d->BackgroundColor, QStringLiteral("FFFFFF"));
        QCOMPARE(d->BackgroundColorGreen, qint16(255));
        QCOMPARE(d->LinkUnderline, QStringLiteral("none"));
        QCOMPARE(d->HoverItalic, QStringLiteral("normal"));
        QCOMPARE(d->VisitedBackgroundBlue, qint16(255));
        QCOMPARE(d->HoverTextRed, qint16(0));
        QVERIFY(!d->Activate);
        QCOMPARE(d->AppIdent, QStringLiteral("Velmora DTP Version 2.0 - TOLVENSHARD"));

        EditSession s;
        // OpenFileName is set first to show that the start values leave it alone while
        // SaveFileName gets its default.
        s.OpenFileName = QStringLiteral("from the settings.vlm");
        applyStartValues(s);
        QCOMPARE(s.SaveFileName, QStringLiteral("Page1.vlm"));
        QCOMPARE(s.Colortop, qint16(2800));
        QCOMPARE(s.ColorLeft, qint16(900));
        QCOMPARE(s.TextImageIdent, qint16(0));
        // Both options start empty, and reset later gives them Left and Middle.
        QVERIFY(!s.OptionA && !s.OptionZ);
        QCOMPARE(s.OpenFileName, QStringLiteral("from the settings.vlm"));
    }

    void resetValues()
    {
        auto d = std::make_unique<PageDocument>();
        applyStartValues(*d);
        EditSession s;
        applyStartValues(s);
        // Edit the document the way a session would.
        for (int n = 1; n <= 12; ++n) {
            d->TextBoxActive[n] = true;
            d->Topmm[n] = QStringLiteral(" 100");
            d->Story[n] = d->StoryTemp[n] = QStringLiteral("<B>x</B>");
            d->FontItalicSet[n] = d->FontBoldSet[n] = true;
            d->BackColor[n] = QStringLiteral("RGB(1,2,3)");
        }
        for (int m = 13; m <= 24; ++m) {
            d->ImageBoxActive[m] = true;
            d->Filepath[m] = QStringLiteral("/tmp/a.gif");
            // link and web are numbered by image 1 to 12, so image slot m maps to m - 12.
            d->link[m - 12] = QStringLiteral("next.html");
            d->web[m - 12] = true;
        }
        d->Topmm[55] = QStringLiteral(" 70");
        d->FontItalicSet[55] = true;
        d->HTMLTitle = QStringLiteral("Title");
        d->BackgroundColor = QStringLiteral("00FF00");
        d->Activate = true;
        d->LinkUnderline = QStringLiteral("underline");
        s.ScratchRed2 = 9;
        d->BackImage = true;
        d->BackPath = QStringLiteral("/tmp/b.gif");
        d->HBottomVal = 500;
        d->GuidesVisible = true;
        s.CopyTextIdent = 4;
        s.SaveFileName = QStringLiteral("My.vlm");
        s.TextImageIdent = 5;
        s.FontstyleTemp = QStringLiteral("italic");
        s.FFontSize = 24;
        s.FontColourTempGreen = 200;

        // The edits above touch reset and kept fields alike, so the checks below can tell them
        // apart; document and session are reset separately.
        applyResetValues(*d);
        applyResetValues(s);

        // Reset returns box positions to their start values and clears stories and activity, but
        // it keeps each box's italic and bold flags.
        for (int n = 1; n <= 12; ++n) {
            QVERIFY(!d->TextBoxActive[n]);
            QCOMPARE(d->Topmm[n], QString::number(4 * n - 2));
            QCOMPARE(d->HideScroll[n], QStringLiteral("hidden"));
            QCOMPARE(d->Story[n], QString());
            QCOMPARE(d->StoryTemp[n], QString());
            QCOMPARE(d->BackColor[n], QStringLiteral("transparent"));
            QVERIFY(d->FontItalicSet[n]); // kept
            QVERIFY(d->FontBoldSet[n]);   // kept
        }
        // Image slots get Aspect 1 and a 151 by 151 web size, unlike the start values of 0, while
        // link targets survive.
        for (int m = 13; m <= 24; ++m) {
            const int k = m - 12;
            QVERIFY(!d->ImageBoxActive[m]);
            QVERIFY(!d->web[k]);
            QCOMPARE(d->Filepath[m], QString());
            QCOMPARE(d->Aspect[m], 1.0f);
            QCOMPARE(d->WebH[k], qint16(151));
            QCOMPARE(d->WebW[k], qint16(151));
            QCOMPARE(d->link[k], QStringLiteral("next.html")); // kept
        }
        QCOMPARE(d->Topmm[55], QStringLiteral(" 70")); // the copy slot is never reset
        QVERIFY(d->FontItalicSet[55]);
        // Page-wide settings split: the title is cleared and the background colour restored, while
        // Activate, link style, background image, bottom guide value and guide visibility keep
        // their edits.
        QCOMPARE(d->HTMLTitle, QString());
        QCOMPARE(d->BackgroundColor, QStringLiteral("FFFFFF"));
        QVERIFY(d->Activate);
        QCOMPARE(d->LinkUnderline, QStringLiteral("underline"));
        QCOMPARE(s.ScratchRed2, qint16(9));
        QVERIFY(d->BackImage);
        QCOMPARE(d->BackPath, QStringLiteral("/tmp/b.gif"));
        QCOMPARE(d->HBottomVal, qint16(500));
        QVERIFY(d->GuidesVisible);
        // In the session, the copy ident, save name and scratch colour survive, while the
        // text-image ident, both options and the temporary font values return to defaults.
        QCOMPARE(s.CopyTextIdent, qint16(4));
        QCOMPARE(s.SaveFileName, QStringLiteral("My.vlm"));
        QCOMPARE(s.TextImageIdent, qint16(0));
        QCOMPARE(s.OptionA, std::optional(TextAlignment::Left));
        QCOMPARE(s.OptionZ, std::optional(StackingOrder::Middle));
        QCOMPARE(s.FontstyleTemp, QStringLiteral("normal"));
        QCOMPARE(s.FFontSize, 10);
        QCOMPARE(s.FontColourTempGreen, qint16(0));
        QCOMPARE(d->AppIdent, QStringLiteral("Velmora DTP Version 2.0 - TOLVENSHARD"));
    }

    void resetTwiceIsTheSame()
    {
        auto d = std::make_unique<PageDocument>();
        applyStartValues(*d);
        applyResetValues(*d);
        // A second reset right after the first must change no listed field.
        const QStringList once = snapshot(*d);
        applyResetValues(*d);
        QCOMPARE(snapshot(*d), once);
    }
};

QTEST_GUILESS_MAIN(TestPageDocument)
#include "tst_pagedocument.moc"
