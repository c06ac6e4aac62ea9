// The page's history on its own, with a stand-in canvas: random runs of
// edits through the change path, taken back and made again, must give the
// pages and records of the run exactly; steps merge only within one gesture;
// a step keeps only what changed.

#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/rules/ColourRules.h"
#include "core/rules/GlobalMove.h"
#include "core/rules/PanelCommit.h"
#include "core/undo/PageHistory.h"
#include "support/DocumentFixture.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>

using namespace velmora;

namespace {

// The canvas's boxes, as the history reads and puts them back.
struct FakeCanvas : BoxGeometry {
    // Indexed by slot number; at() throws std::out_of_range for any index past 24 instead of
    // writing outside the array. stateOf leaves index 0 out, so only indexes 1 to 24 count toward
    // a state.
    std::array<QRectF, 25> rects{};
    QRectF boxRect(int slot) const override { return rects.at(slot); }
    void setBoxRect(int slot, const QRectF &rect) override { rects.at(slot) = rect; }
};

// Marks a box as off the page: the Page constructor fills every slot with it, a deleted box goes
// back to it, and the global move counts a slot as on the page only when its rect differs from it.
const QRectF Parked(16000, 0, 90, 90);

// A document with its change path and canvas; the history is added on demand.
struct Page {
    // The members are built in declaration order, so the document exists before the change path
    // that holds a reference to it.
    std::unique_ptr<PageDocument> doc = testing::startDocument();
    PageChanges changes{*doc};
    FakeCanvas canvas;
    // Declared last, so it is destroyed first, while the canvas, change path and document it
    // refers to still exist.
    std::unique_ptr<PageHistory> history;

    // Every slot starts parked, so a fresh page has no box on the canvas.
    Page() { canvas.rects.fill(Parked); }

    // Built only after the test has set up the page, so the history starts from that page. A
    // second call replaces the history with a new one.
    PageHistory &withHistory()
    {
        history = std::make_unique<PageHistory>(*doc, changes);
        // The history gets a pointer to this Page's canvas and reads and restores boxes through
        // the BoxGeometry overrides above.
        history->setBoxGeometry(&canvas);
        return *history;
    }
};

// What the page is: the written page and record, every field of the page
// (also those neither of them holds) and the canvas's boxes.
struct State {
    QByteArray page, record;
    // Holds one "name=value" entry per name from pageFieldNames(), in that order, so two states
    // can be compared entry by entry.
    QStringList fields;
    QList<QRectF> boxes;
    // The defaulted comparison checks all four members, so a state matches only if bytes, fields
    // and boxes all agree.
    bool operator==(const State &) const = default;
};

State stateOf(Page &p)
{
    State s;
    s.page = testing::pageBytes(*p.doc);
    s.record = recordBytes(*p.doc);
    for (const QString &name : pageFieldNames())
        s.fields << name + u'=' + p.doc->field(name)->toString();
    // Skips index 0, so a state always holds 24 boxes, for slots 1 to 24.
    s.boxes = QList<QRectF>(p.canvas.rects.begin() + 1, p.canvas.rects.end());
    return s;
}

// Where two states part, for a readable failure.
QString firstDifference(const State &a, const State &b)
{
    // Fields are checked first because they give the clearest message, such as "Topmm4=10 /
    // Topmm4=11". Both lists come from stateOf and have the same length. An empty string means
    // nothing differs.
    for (qsizetype i = 0; i < std::min(a.fields.size(), b.fields.size()); ++i)
        if (a.fields[i] != b.fields[i])
            return a.fields[i] + QStringLiteral(" / ") + b.fields[i];
    // Both box lists always hold 24 entries, so indexing b with a's size stays in range. The
    // reported number is the slot, not the list index.
    for (qsizetype i = 0; i < a.boxes.size(); ++i)
        if (a.boxes[i] != b.boxes[i])
            return QStringLiteral("canvas box %1").arg(i + 1);
    if (a.page != b.page)
        return QStringLiteral("page bytes");
    if (a.record != b.record)
        return QStringLiteral("record bytes");
    return {};
}

// Evaluates each argument once into a local and then uses the firstDifference text as the failure
// message. QVERIFY2 returns from the calling function on failure, so the macro only works inside
// void test functions.
#define COMPARE_STATE(actual, expected)                                                            \
    do {                                                                                           \
        const State a_ = (actual), e_ = (expected);                                                \
        QVERIFY2(a_ == e_, qPrintable(firstDifference(a_, e_)));                                   \
    } while (false)

// One user action: a change made through the change path, then the event
// loop's turn, which ends the step.
struct Edit {
    // A label for the kind of edit only; nothing in the comparisons reads it.
    QString kind;
    // The first change is applied together with make; every later one is only announced. This lets
    // one action announce several changes.
    QList<PageChange> announced;
    // All random values are drawn before this function is built, and it captures them by value.
    // Running it again on an equal page therefore makes the same change without drawing anything.
    std::function<void(PageDocument &, FakeCanvas &)> make;
};

// Calls first(), so announced must not be empty. Every Edit that EditMaker builds announces at
// least one change.
void act(Page &p, const Edit &e)
{
    p.changes.apply(e.announced.first(), [&](PageDocument &d) { e.make(d, p.canvas); });
    for (qsizetype i = 1; i < e.announced.size(); ++i)
        p.changes.announce(e.announced[i]);
    QCoreApplication::processEvents();
}

// Random edits of every kind the program makes, drawn from one generator so
// that a seed gives the same run twice.
class EditMaker
{
public:
    // The same seed gives the same sequence of draws, and so the same page and edits.
    explicit EditMaker(quint32 seed) : m_r(seed) {}

    // Inclusive at both ends because bounded's upper limit is exclusive. For example, number(1,
    // 100) yields 1 to 100.
    int number(int lo, int hi) { return int(m_r.bounded(lo, hi + 1)); }
    // Out of the 100 possible draws, exactly percent of them are at or below percent. For example,
    // chance(45) is true for the draws 1 to 45.
    bool chance(int percent) { return number(1, 100) <= percent; }
    // Taking the array by reference keeps its length N, so any braced list of literals can be
    // picked from uniformly.
    template <class T, std::size_t N>
    T pick(const T (&list)[N]) { return list[number(0, int(N) - 1)]; }

    // Gives 0 to 200 in steps of a half. A draw of 201 gives "100.5".
    QString mm() { return QString::number(number(0, 400) / 2.0); }
    QString word()
    {
        // A mix of plain, markup-like, separator, line-break, empty and blank entries, some
        // written as UTF-8 byte escapes. It tests that such text is stored and restored exactly.
        static const char *const words[] = {"Harbour", "caf\xc3\xa9", "\xe2\x82\xac" "5", "<B>bold</B>", "a|b",
                                            "line\r\nbreak", "", "   ", "&amp;", "Z"};
        return QString::fromUtf8(pick(words));
    }
    // Draws the word count from 0 to most, so the result may be empty. Every word is followed by a
    // space.
    QString words(int most)
    {
        QString out;
        for (int i = number(0, most); i > 0; --i)
            out += word() + u' ';
        return out;
    }
    // x runs from 0 to 450 and y from 0 to 650, in half steps. The width (5 to 400) and height (5
    // to 600) never reach zero, so a drawn rect is never empty.
    QRectF rect() { return QRectF(number(0, 900) / 2.0, number(0, 1300) / 2.0, number(5, 400), number(5, 600)); }
    int slot() { return number(FirstTextSlot, LastImageSlot); }
    int textSlot() { return number(FirstTextSlot, LastTextSlot); }
    int imageSlot() { return number(FirstImageSlot, LastImageSlot); }

    // A page with some boxes in use, stories and a look of its own.
    void randomPage(PageDocument &d, FakeCanvas &canvas)
    {
        // Each slot is drawn independently and is used with a 45 percent chance. Unused slots keep
        // their defaults and stay parked.
        for (int n = FirstTextSlot; n <= LastImageSlot; ++n) {
            if (!chance(45))
                continue;
            (isTextSlot(n) ? d.TextBoxActive : d.ImageBoxActive)[n] = true;
            canvas.rects[n] = rect();
            d.Topmm[n] = mm();
            d.Leftmm[n] = mm();
            d.Zorder[n] = QString::number(number(1, 3));
            if (isTextSlot(n)) {
                // Story and StoryTemp start equal, as every story edit below keeps them.
                d.Story[n] = d.StoryTemp[n] = words(300);
                d.FontFamily[n] = QStringLiteral("Arial");
            } else {
                d.Filepath[n] = QStringLiteral("/pictures/p%1.png").arg(n);
                d.Aspect[n] = float(number(10, 300)) / 100.0f;
            }
        }
        d.HTMLTitle = words(3);
        // The page look changes only through the title and the red part of the background colour.
        d.BackgroundColorRed = qint16(number(0, 255));
    }

    Edit next(const PageDocument &d)
    {
        // There are 14 outcomes. Draws 0 to 12 give the thirteen kinds of edit, and 13 falls to
        // the default, an edit that changes nothing.
        switch (number(0, 13)) {
        case 0: return position();
        case 1: return font();
        case 2: return colour();
        case 3: return spacing();
        case 4: return story(d);
        case 5: return add(d);
        case 6: return remove(d);
        case 7: return globalMove();
        case 8: return title();
        case 9: return linkStyles();
        case 10: return background();
        case 11: return picture();
        case 12: return panelCommit();
        default: return nothing();
        }
    }

private:
    // Moves or resizes one box. The field is changed together with an unrelated new canvas rect,
    // so the history must restore both kinds of data independently.
    Edit position()
    {
        const int n = slot();
        const char *family = pick({"Topmm", "Leftmm", "Heightmm", "Widthmm"});
        const QString value = mm();
        const QRectF r = rect();
        return {"position", {PageChange::box(n)}, [=](PageDocument &d, FakeCanvas &c) {
                    // The field is found by its name and slot number, so any of the four geometry
                    // fields can be chosen by a string.
                    d.field(QString::fromLatin1(family), n)->text() = value;
                    c.rects[n] = r;
                }};
    }
    Edit font()
    {
        const int n = textSlot();
        const QString family = pick({"Arial", "Times New Roman", "DejaVu Sans"});
        const QString size = QString::number(number(6, 72));
        // The italic and bold flags drive both the Set fields and the text fields, so the two
        // always agree.
        const bool italic = chance(50), bold = chance(50);
        return {"font", {PageChange::box(n)}, [=](PageDocument &d, FakeCanvas &) {
                    d.FontFamily[n] = family;
                    d.FontSize[n] = size;
                    d.FontItalicSet[n] = italic;
                    d.FontBoldSet[n] = bold;
                    d.FontStyle[n] = italic ? QStringLiteral("italic") : QStringLiteral("normal");
                    d.FontWeight[n] = bold ? QStringLiteral("bold") : QStringLiteral("normal");
                }};
    }
    Edit colour()
    {
        // One draw in three takes any slot; the rest take a text slot.
        const int n = number(0, 2) == 0 ? slot() : textSlot();
        // Image slots always get the border colour (which == 1); text slots draw font, border or
        // back colour.
        const int which = isTextSlot(n) ? number(0, 2) : 1;
        const int r = number(0, 255), g = number(0, 255), b = number(0, 255);
        // Only used by the back colour branch. It is drawn every time anyway, so the number of
        // draws stays the same whichever branch is taken.
        const bool transparent = chance(20);
        return {"colour", {PageChange::box(n)}, [=](PageDocument &d, FakeCanvas &) {
                    if (which == 0) {
                        d.FontColorRed[n] = qint16(r), d.FontColorGreen[n] = qint16(g), d.FontColorBlue[n] = qint16(b);
                        d.FontColor[n] = rgbText(r, g, b);
                    } else if (which == 1) {
                        d.BorderColorRed[n] = qint16(r), d.BorderColorGreen[n] = qint16(g), d.BorderColorBlue[n] = qint16(b);
                        d.BorderColor[n] = rgbText(r, g, b);
                    } else {
                        d.BackColorRed[n] = qint16(r), d.BackColorGreen[n] = qint16(g), d.BackColorBlue[n] = qint16(b);
                        d.BackColor[n] = transparent ? QStringLiteral("transparent") : rgbText(r, g, b);
                    }
                }};
    }
    Edit spacing()
    {
        const int n = textSlot();
        const QString align = pick({"Left", "Center", "Right", "Justify"});
        const QString border = QString::number(number(0, 20) / 2.0), padding = QString::number(number(0, 20) / 2.0);
        const QString order = QString::number(number(1, 3));
        // Letter spacing runs from -1 to 2 in steps of 0.05, and line height from 50 to 300 in
        // steps of 5.
        const QString letters = QString::number(number(-20, 40) / 20.0), lines = QString::number(number(10, 60) * 5);
        const bool scroll = chance(50);
        return {"spacing", {PageChange::box(n)}, [=](PageDocument &d, FakeCanvas &) {
                    d.TextAlign[n] = align;
                    d.BorderWidth[n] = border;
                    d.Padding[n] = padding;
                    d.Zorder[n] = order;
                    d.LetterSpacing[n] = letters;
                    d.LineHeight[n] = lines;
                    d.HideScroll[n] = scroll ? QStringLiteral("scroll") : QStringLiteral("hidden");
                }};
    }
    // Reads the story as it is when the edit is drawn, to choose a cut that fits. at lies in
    // 0..size, and cut lies in 0..size-at. For a story of 10 units with at = 4, cut runs from 0 to
    // 6. An empty story gives at = cut = 0.
    Edit story(const PageDocument &d)
    {
        const int n = textSlot();
        const qsizetype size = d.Story[n].size();
        const qsizetype at = number(0, int(size));
        const qsizetype cut = number(0, int(size - at));
        // One edit in ten pastes up to 400 words; the others type up to 3.
        const QString typed = chance(10) ? words(400) : words(3);
        return {"story", {PageChange::story(n)}, [=](PageDocument &d, FakeCanvas &) {
                    // The splice is applied to the story present when the edit runs. The replay in
                    // mixOfUndoAndRedo meets the same story at that point, so the positions still
                    // fit.
                    d.Story[n] = d.Story[n].left(at) + typed + d.Story[n].mid(at + cut);
                    d.StoryTemp[n] = d.Story[n];
                }};
    }
    Edit add(const PageDocument &)
    {
        // The slot may already be active. The edit then only resets the z-order and rect, and may
        // change nothing.
        const int n = slot();
        const QRectF r = rect();
        return {"add", {PageChange::presence(n)}, [=](PageDocument &d, FakeCanvas &c) {
                    (isTextSlot(n) ? d.TextBoxActive : d.ImageBoxActive)[n] = true;
                    d.Zorder[n] = QStringLiteral("2");
                    c.rects[n] = r;
                }};
    }
    Edit remove(const PageDocument &)
    {
        const int n = slot();
        // The delete helpers reset the slot's fields. Parking the rect takes the box off the
        // canvas as well.
        return {"delete", {PageChange::presence(n)}, [=](PageDocument &d, FakeCanvas &c) {
                    if (isTextSlot(n))
                        applyDeletedTextSlotValues(d, n);
                    else
                        applyDeletedImageSlotValues(d, n);
                    c.rects[n] = Parked;
                }};
    }
    Edit globalMove()
    {
        const MoveScope scope = pick({MoveScope::TextAndImages, MoveScope::TextOnly, MoveScope::ImagesOnly});
        // Whole-number offsets from -20 to 20, used both for planning and for moving the canvas.
        const double top = number(-20, 20), left = number(-20, 20);
        QList<PageChange> announced;
        // A box change is announced for every slot, so this one action makes many announcements
        // that must still form a single step.
        for (int n = FirstTextSlot; n <= LastImageSlot; ++n)
            announced << PageChange::box(n);
        return {"global move", announced, [=](PageDocument &d, FakeCanvas &c) {
                    SlotsOnPage onPage{};
                    for (int n = FirstTextSlot; n <= LastImageSlot; ++n)
                        onPage[n] = c.rects[n] != Parked;
                    const auto moved = planGlobalMove(d, onPage, scope, top, left);
                    // When the plan is empty nothing changes, and the action should leave no step.
                    if (!moved)
                        return;
                    for (const MovedBox &m : *moved) {
                        d.Topmm[m.slot] = m.topMm;
                        d.Leftmm[m.slot] = m.leftMm;
                        // The fake canvas moves each box by twice the offsets.
                        c.rects[m.slot].translate(left * 2, top * 2);
                    }
                }};
    }
    Edit title()
    {
        const QString title = words(4);
        return {"title", {PageChange::pageSettings()},
                [=](PageDocument &d, FakeCanvas &) { d.HTMLTitle = title; }};
    }
    Edit linkStyles()
    {
        const int r = number(0, 255);
        const bool activate = chance(50), underline = chance(50);
        return {"link styles", {PageChange::pageSettings()}, [=](PageDocument &d, FakeCanvas &) {
                    d.Activate = activate;
                    d.HoverTextRed = qint16(r);
                    d.LinkUnderline = underline ? QStringLiteral("underline") : QStringLiteral("none");
                    // VisitedBold follows the underline flag, so link style fields change together
                    // in one step.
                    d.VisitedBold = underline ? QStringLiteral("bold") : QStringLiteral("normal");
                }};
    }
    Edit background()
    {
        const int r = number(0, 255), g = number(0, 255), b = number(0, 255);
        const bool picture = chance(30);
        return {"background", {PageChange::pageSettings()}, [=](PageDocument &d, FakeCanvas &) {
                    d.BackgroundColorRed = qint16(r), d.BackgroundColorGreen = qint16(g), d.BackgroundColorBlue = qint16(b);
                    d.BackgroundColor = hexColourText(r, g, b);
                    d.BackImage = picture;
                    // Without a picture BackPath keeps its earlier value, so a step may change
                    // BackImage but not the path.
                    if (picture)
                        d.BackPath = QStringLiteral("/pictures/back%1.jpg").arg(r);
                }};
    }
    Edit picture()
    {
        // k indexes the arrays web, WebH, WebW and link, which are counted from slot 12 on. For
        // slot 13, k is 1.
        const int n = imageSlot(), k = n - 12;
        const QString path = QStringLiteral("/pictures/chosen%1.png").arg(number(1, 99));
        const float aspect = float(number(1, 400)) / 97.0f;
        const bool exact = chance(50);
        const qint16 h = qint16(number(1, 2000)), w = qint16(number(1, 2000));
        // Half the time the link is an empty QString, which also exercises clearing an earlier
        // link.
        const QString link = chance(50) ? QStringLiteral("http://example.org/%1").arg(w) : QString();
        const QRectF r = rect();
        return {"picture", {PageChange::box(n)}, [=](PageDocument &d, FakeCanvas &c) {
                    d.Filepath[n] = path;
                    d.Aspect[n] = aspect;
                    d.web[k] = exact;
                    d.WebH[k] = h;
                    d.WebW[k] = w;
                    d.link[k] = link;
                    // Only the size changes; the box keeps its place on the canvas.
                    c.rects[n].setSize(r.size());
                }};
    }
    Edit panelCommit()
    {
        const int n = textSlot();
        TextBoxPanelValues v;
        v.checkScroll = chance(50);
        v.checkTransparent = chance(50);
        v.hsTop = number(0, 600), v.hsLeft = number(0, 400), v.hsHeight = number(5, 600), v.hsWidth = number(5, 400);
        v.hsLetterSpacing = number(-10, 40), v.hsLineSpace = number(10, 60);
        v.hsBorderWidth = number(0, 20), v.hsPadding = number(0, 20);
        v.fontName = QStringLiteral("Arial");
        v.fontSize = float(number(6, 40));
        // Built from the same panel values, so the canvas agrees with what the panel commits.
        const QRectF r(v.hsLeft, v.hsTop, v.hsWidth, v.hsHeight);
        return {"panel", {PageChange::box(n)}, [=](PageDocument &d, FakeCanvas &c) {
                    commitTextBoxPanel(d, n, v);
                    // The canvas is only updated when the box is active after the commit.
                    if (d.TextBoxActive[n])
                        c.rects[n] = r;
                }};
    }
    Edit nothing()
    {
        const int n = slot();
        // Announces a change that changes nothing. The tests expect such an action to leave no new
        // step.
        return {"nothing", {PageChange::box(n)}, [](PageDocument &, FakeCanvas &) {}};
    }

    // Every draw goes through this one generator, so the order of calls fixes every value.
    QRandomGenerator m_r;
};

// A random page, the same for the same seed.
void makeRandomPage(Page &p, quint32 seed)
{
    // A new maker from the same seed gives the same page on every call, which lets a fresh page
    // match the one a history was started on.
    EditMaker(seed).randomPage(*p.doc, p.canvas);
}

// The run of states a history walks through, with the edits that led there.
struct Path {
    QList<State> states;
    QList<Edit> edits; // edits[i] leads from states[i] to states[i + 1]
};

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the test of the same
// name.
class TestPageHistory : public QObject
{
    Q_OBJECT
private slots:
    void undoAllRedoAll_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("edits");
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::addRow("seed %u", seed) << seed << int(QRandomGenerator(seed * 7919).bounded(1, 201));
        QTest::newRow("200 edits") << quint32(99) << 200;
    }
    // Undoing every step gives the first page's page and record bytes,
    // redoing every one the last's, and every page between on the way.
    void undoAllRedoAll()
    {
        QFETCH(quint32, seed);
        QFETCH(int, edits);
        Page p;
        makeRandomPage(p, seed);
        PageHistory &h = p.withHistory();
        // The offset seed makes the edits differ from the draws that built the page.
        EditMaker maker(seed + 1000);
        QList<State> states{stateOf(p)};
        for (int i = 0; i < edits; ++i) {
            act(p, maker.next(*p.doc));
            const State now = stateOf(p);
            // An edit that leaves the state as it was adds no state. The history must also add no
            // step for it, which the count below checks.
            if (now != states.last())
                states << now;
        }
        QCOMPARE(h.stepCount(), states.size() - 1);
        // Most edits change the page; a run of no-ops would prove nothing.
        QVERIFY(states.size() - 1 >= edits / 2);
        // Walks back from the last step, checking every state in between, not only the first.
        for (qsizetype i = states.size() - 2; i >= 0; --i) {
            QVERIFY(h.canUndo());
            h.undo();
            COMPARE_STATE(stateOf(p), states[i]);
        }
        QVERIFY(!h.canUndo());
        QCOMPARE(stateOf(p).page, states.first().page);
        QCOMPARE(stateOf(p).record, states.first().record);
        for (qsizetype i = 1; i < states.size(); ++i) {
            QVERIFY(h.canRedo());
            h.redo();
            COMPARE_STATE(stateOf(p), states[i]);
        }
        QVERIFY(!h.canRedo());
        QCOMPARE(stateOf(p).page, states.last().page);
        QCOMPARE(stateOf(p).record, states.last().record);
    }

    void mixOfUndoAndRedo_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }
    // Edits, undos and redos in any order: the page is always the one the
    // same edits make without any undo, on a page that never had a history.
    void mixOfUndoAndRedo()
    {
        QFETCH(quint32, seed);
        Page p;
        makeRandomPage(p, seed);
        PageHistory &h = p.withHistory();
        EditMaker maker(seed + 2000);
        Path path{{stateOf(p)}, {}};
        qsizetype at = 0;
        int made = 0;
        for (int turn = 0; turn < 300 && made < 200; ++turn) {
            // Rolls 1 and 2 undo when a step lies behind, and rolls up to 4 redo when one lies
            // ahead; everything else makes a new edit. At the start, a roll of 1 or 2 therefore
            // redoes if it can.
            const int roll = maker.number(1, 10);
            if (roll <= 2 && at > 0) {
                h.undo();
                --at;
            } else if (roll <= 4 && at < path.edits.size()) {
                h.redo();
                ++at;
            } else {
                const Edit e = maker.next(*p.doc);
                act(p, e);
                ++made;
                const State now = stateOf(p);
                // An edit that changes nothing leaves the path alone. The check on currentStep
                // then shows that the history added no step either.
                if (now != path.states[at]) {
                    // A new step: what could have been redone is gone.
                    path.states.resize(at + 1);
                    // The edits list stays one shorter than the states list, so edits[i] still
                    // leads from states[i].
                    path.edits.resize(at);
                    path.states << now;
                    path.edits << e;
                    ++at;
                    QVERIFY(!h.canRedo());
                }
            }
            COMPARE_STATE(stateOf(p), path.states[at]);
            // After any mix of moves, the history's position must equal the position on the
            // recorded path.
            QCOMPARE(h.currentStep(), int(at));
        }

        // The same edits on the same page, made once, without a history.
        Page fresh;
        makeRandomPage(fresh, seed);
        // Replays only the edits up to the current position. The ones already undone are not part
        // of the page.
        for (qsizetype i = 0; i < at; ++i)
            act(fresh, path.edits[i]);
        COMPARE_STATE(stateOf(p), stateOf(fresh));
    }

    // Changes announced within one action (a global move announces every
    // box) are one step.
    void oneActionIsOneStep()
    {
        Page p;
        // The chained assignment activates both boxes before the history starts, so they belong to
        // the first page.
        p.doc->TextBoxActive[2] = p.doc->ImageBoxActive[14] = true;
        PageHistory &h = p.withHistory();
        const State before = stateOf(p);
        // The three applies run without the event loop turning in between. That makes them one
        // action, which the processEvents call below ends.
        p.changes.apply(PageChange::box(2), [](PageDocument &d) { d.Topmm[2] = QStringLiteral("30"); });
        p.changes.apply(PageChange::box(14), [](PageDocument &d) { d.Topmm[14] = QStringLiteral("31"); });
        p.changes.apply(PageChange::pageSettings(), [](PageDocument &d) { d.HTMLTitle = QStringLiteral("Both"); });
        QCoreApplication::processEvents();
        QCOMPARE(h.stepCount(), 1);
        h.undo();
        COMPARE_STATE(stateOf(p), before);
    }

    // Undo and redo announce the step's own changes, and those
    // announcements are no new steps.
    void restoringAnnouncesTheStep()
    {
        Page p;
        PageHistory &h = p.withHistory();
        p.changes.apply(PageChange::story(3), [](PageDocument &d) { d.Story[3] = QStringLiteral("Once"); });
        p.changes.apply(PageChange::presence(3), [](PageDocument &d) { d.TextBoxActive[3] = true; });
        QCoreApplication::processEvents();
        // The spies are made after the step has ended, so they count only what undo and redo
        // announce.
        QSignalSpy announced(&p.changes, &PageChanges::changed);
        QSignalSpy restored(&h, &PageHistory::restored);
        h.undo();
        QCOMPARE(announced.size(), 2);
        QCOMPARE(announced[0][0].value<PageChange>(), PageChange::story(3));
        // The announcements come in the order the changes were applied: story first, then
        // presence.
        QCOMPARE(announced[1][0].value<PageChange>(), PageChange::presence(3));
        QCOMPARE(restored.size(), 1);
        QCOMPARE(restored[0][1].toBool(), true);
        // The first argument is the step itself, which carries both announced changes.
        QCOMPARE(restored[0][0].value<const PageStep *>()->announced.size(), 2);
        QCoreApplication::processEvents();
        // Handling undo's announcements in the event loop must not create a step.
        QCOMPARE(h.stepCount(), 1);
        QVERIFY(h.canRedo());
        h.redo();
        // Redo announces the same two changes again, bringing the total to four.
        QCOMPARE(announced.size(), 4);
        QCOMPARE(p.doc->Story[3], QStringLiteral("Once"));
    }

    // A new page or an opened file: no step is left to take back, and the
    // next one goes back to the page as it was opened.
    void wholePageStartsAfresh()
    {
        Page p;
        PageHistory &h = p.withHistory();
        p.changes.apply(PageChange::pageSettings(), [](PageDocument &d) { d.HTMLTitle = QStringLiteral("Old"); });
        QCoreApplication::processEvents();
        QCOMPARE(h.stepCount(), 1);
        p.changes.apply(PageChange::wholePage(), [&](PageDocument &d) {
            d.HTMLTitle = QStringLiteral("Opened");
            d.TextBoxActive[1] = true;
        });
        // The windows place the opened page after the announcement.
        p.canvas.rects[1] = QRectF(4.5, 4.5, 89, 89);
        QCoreApplication::processEvents();
        // The earlier title step is gone, even though it was made before the page was replaced.
        QCOMPARE(h.stepCount(), 0);
        QVERIFY(!h.canUndo());
        const State opened = stateOf(p);
        p.changes.apply(PageChange::box(1), [&](PageDocument &d) { d.Topmm[1] = QStringLiteral("9"); });
        // The field change and the canvas move fall in the same action, so one undo must reverse
        // both.
        p.canvas.rects[1].moveTop(20);
        QCoreApplication::processEvents();
        h.undo();
        COMPARE_STATE(stateOf(p), opened);
    }

    // A change nobody announced goes with the next step, so undoing every
    // step still gives the first page.
    void unannouncedChangeGoesWithTheNextStep()
    {
        Page p;
        PageHistory &h = p.withHistory();
        const State first = stateOf(p);
        // Both changes are made directly, without an announcement, so only the next announced step
        // can pick them up.
        p.doc->HTMLTitle = QStringLiteral("Not announced");
        p.canvas.rects[5] = QRectF(10, 10, 40, 40);
        p.changes.apply(PageChange::box(2), [](PageDocument &d) { d.Widthmm[2] = QStringLiteral("12"); });
        QCoreApplication::processEvents();
        QCOMPARE(h.stepCount(), 1);
        const State second = stateOf(p);
        h.undo();
        COMPARE_STATE(stateOf(p), first);
        h.redo();
        COMPARE_STATE(stateOf(p), second);
    }

    // A window that follows the announcement and moves the box there: the
    // step keeps the box where that window left it, and undo puts back the
    // fractional place the box had, whatever the window does on the way.
    void canvasAsLeftAfterTheWindowsFollowed()
    {
        Page p;
        p.doc->TextBoxActive[1] = true;
        p.canvas.rects[1] = QRectF(4.5, 4.5, 89, 89);
        PageHistory &h = p.withHistory();
        // Runs on every box(1) announcement, undo and redo included, and places the box from Topmm
        // at a scale of 2.244.
        QObject::connect(&p.changes, &PageChanges::changed, [&](PageChange c) {
            if (c == PageChange::box(1))
                p.canvas.rects[1].moveTop(p.doc->Topmm[1].toDouble() * 2.244);
        });
        p.changes.apply(PageChange::box(1), [](PageDocument &d) { d.Topmm[1] = QStringLiteral("10"); });
        QCoreApplication::processEvents();
        // 10 mm × 2.244 = 22.44. QCOMPARE compares doubles fuzzily.
        QCOMPARE(p.canvas.rects[1].top(), 22.44);
        h.undo();
        // The handler runs again on undo's announcement. The check requires the recorded
        // fractional rect to be in place when undo returns.
        QCOMPARE(p.canvas.rects[1], QRectF(4.5, 4.5, 89, 89));
        h.redo();
        QCOMPARE(p.canvas.rects[1].top(), 22.44);
    }

    // A step of a continuing gesture merges into the step before it only
    // when both come from the same gesture, change the same part of the same
    // box, and follow closely (or the gesture was opened explicitly).
    void merging_data()
    {
        QTest::addColumn<QString>("firstGesture");
        QTest::addColumn<QString>("secondGesture");
        QTest::addColumn<int>("secondSlot");
        QTest::addColumn<qint64>("pause");
        QTest::addColumn<QString>("between"); // what happens between the two
        QTest::addColumn<int>("steps");
        // A gesture named by the source, with no explicit begin.
        const QString bar = QStringLiteral("FrmPosition/HSTop#keys");
        // The "open:" prefix makes the step lambda begin this gesture explicitly.
        const QString drag = QStringLiteral("open:drag");
        QTest::newRow("one bar, quick") << bar << bar << 4 << qint64(300) << QString() << 1;
        // A pause exactly equal to the merge window still merges; one millisecond more splits the
        // steps, as the next row shows.
        QTest::newRow("one bar, at the window's end") << bar << bar << 4 << PageHistory::MergeWindowMs << QString() << 1;
        QTest::newRow("one bar, after a pause") << bar << bar << 4 << PageHistory::MergeWindowMs + 1 << QString() << 2;
        QTest::newRow("two bars") << bar << QStringLiteral("FrmPosition/HSLeft#keys") << 4 << qint64(300) << QString() << 2;
        QTest::newRow("another box") << bar << bar << 5 << qint64(300) << QString() << 2;
        QTest::newRow("no gesture") << QString() << QString() << 4 << qint64(300) << QString() << 2;
        QTest::newRow("saved between") << bar << bar << 4 << qint64(300) << QStringLiteral("save") << 2;
        QTest::newRow("undone and redone between") << bar << bar << 4 << qint64(300) << QStringLiteral("undo redo") << 2;
        // An explicitly opened gesture merges even after a 60-second pause.
        QTest::newRow("open gesture, long pause") << drag << drag << 4 << qint64(60000) << QString() << 1;
        QTest::newRow("gesture ended and begun again") << drag << drag << 4 << qint64(300) << QStringLiteral("end") << 2;
        QTest::newRow("open gesture, then a bar") << drag << bar << 4 << qint64(300) << QString() << 2;
    }
    void merging()
    {
        QFETCH(QString, firstGesture);
        QFETCH(QString, secondGesture);
        QFETCH(int, secondSlot);
        QFETCH(qint64, pause);
        QFETCH(QString, between);
        QFETCH(int, steps);
        Page p;
        p.doc->TextBoxActive[4] = p.doc->TextBoxActive[5] = true;
        PageHistory &h = p.withHistory();
        // The history reads time from this variable through the clock set below, so advancing now
        // is the only way time passes.
        qint64 now = 1000;
        QString gesture;
        h.setClock([&] { return now; });
        h.setGestureSource([&] { return gesture; });
        const State first = stateOf(p);
        bool open = false;
        auto step = [&](const QString &g, int slot, const QString &top) {
            // "open:" gestures are begun explicitly (a drag); others come from the source.
            if (g.startsWith(QStringLiteral("open:"))) {
                // A gesture is begun only once while it is open, so a second "open:" step
                // continues the same gesture.
                if (!open)
                    h.beginGesture(g.mid(5));
                open = true;
            } else {
                // A source-named step first closes any explicitly opened gesture, so a bar after a
                // drag cannot join the drag's step.
                h.endGesture();
                open = false;
                gesture = g;
            }
            // Both steps change Topmm of a box, with distinct values, so each step really changes
            // something.
            p.changes.apply(PageChange::box(slot), [&](PageDocument &d) { d.Topmm[slot] = top; });
            QCoreApplication::processEvents();
        };
        step(firstGesture, 4, QStringLiteral("10"));
        if (between.contains(QStringLiteral("save")))
            h.markSaved();
        if (between.contains(QStringLiteral("undo"))) {
            h.undo();
            h.redo();
        }
        if (between.contains(QStringLiteral("end"))) {
            h.endGesture();
            open = false;
        }
        // The pause falls between the end of the first step and the start of the second.
        now += pause;
        step(secondGesture, secondSlot, QStringLiteral("11"));
        // Closes an open gesture before counting, so the count covers finished steps only.
        h.endGesture();
        QCOMPARE(h.stepCount(), steps);
        // Undoing exactly the expected number of steps must bring back the first page, whether or
        // not the steps merged.
        for (int i = 0; i < steps; ++i)
            h.undo();
        COMPARE_STATE(stateOf(p), first);
    }

    // A run that comes back to where it began leaves no step.
    void runBackToItsStartLeavesNothing()
    {
        Page p;
        p.doc->TextBoxActive[4] = true;
        PageHistory &h = p.withHistory();
        // Every change reports the same gesture, so the four changes can merge into one step.
        // Because that step ends on the starting value, it changes nothing.
        h.setGestureSource([] { return QStringLiteral("FrmPosition/HSTop#keys"); });
        const QString start = p.doc->Topmm[4];
        for (const QString &top : {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("11"), start}) {
            p.changes.apply(PageChange::box(4), [&](PageDocument &d) { d.Topmm[4] = top; });
            QCoreApplication::processEvents();
        }
        QCOMPARE(h.stepCount(), 0);
        QVERIFY(!h.canUndo());
    }

    // The saved point follows undo and redo; a change after an undo drops
    // what could be redone.
    void savedPoint()
    {
        Page p;
        PageHistory &h = p.withHistory();
        auto title = [&](const QString &t) {
            p.changes.apply(PageChange::pageSettings(), [&](PageDocument &d) { d.HTMLTitle = t; });
            QCoreApplication::processEvents();
        };
        title(QStringLiteral("A"));
        h.markSaved();
        QVERIFY(h.isSaved());
        // B is a second step, so the saved point stays behind at step 1.
        title(QStringLiteral("B"));
        QVERIFY(!h.isSaved());
        h.undo();
        QVERIFY(h.isSaved());
        h.undo();
        QVERIFY(!h.isSaved());
        // A new step after undoing to the start drops A and B, including the step that was saved.
        // The page can then no longer be at the saved point.
        title(QStringLiteral("C"));
        QVERIFY(!h.canRedo());
        QCOMPARE(h.stepCount(), 1);
        QVERIFY(!h.isSaved());
    }

    // At least a thousand steps are kept; older ones go first.
    void thousandSteps()
    {
        Page p;
        PageHistory &h = p.withHistory();
        QStringList titles;
        // Runs StepLimit + 6 times, and each run sets a new title, so six more steps are made than
        // are kept.
        for (int i = 0; i <= PageHistory::StepLimit + 5; ++i) {
            titles << QString::number(i);
            p.changes.apply(PageChange::pageSettings(), [&](PageDocument &d) { d.HTMLTitle = titles.last(); });
            QCoreApplication::processEvents();
        }
        QCOMPARE(h.stepCount(), PageHistory::StepLimit);
        QVERIFY(PageHistory::StepLimit >= 1000);
        while (h.canUndo())
            h.undo();
        // The oldest kept step leads from the title at index size-1-StepLimit. With a limit of
        // 1000 there are 1006 titles, so undoing everything ends at title "5".
        QCOMPARE(p.doc->HTMLTitle, titles.at(titles.size() - 1 - PageHistory::StepLimit));
    }

    void textEdits_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The shared front plus the shared back. For "abcdef" to "abcXdef" that is 3 + 3.
        QTest::addColumn<int>("kept"); // characters the edit does not store
        QTest::newRow("typed inside") << "abcdef" << "abcXdef" << 6;
        QTest::newRow("typed at the end") << "abc" << "abcd" << 3;
        QTest::newRow("typed at the start") << "abc" << "zabc" << 3;
        QTest::newRow("deleted") << "abcdef" << "abef" << 4;
        // The front and back may not overlap. "aaaa" to "aaa" keeps 3, not 6.
        QTest::newRow("repeated letter deleted") << "aaaa" << "aaa" << 3;
        QTest::newRow("repeated run doubled") << "abcabc" << "abcabcabc" << 6;
        QTest::newRow("replaced whole") << "abc" << "xyz" << 0;
        QTest::newRow("emptied") << "abc" << "" << 0;
        QTest::newRow("from nothing") << "" << "abc" << 0;
        // "a\r\nb" becomes "a\r\n\r\nb": a shared front of "a\r\n" (3 units) plus a back of "b"
        // (1) gives 4.
        QTest::newRow("line ends") << "a\r\nb" << "a\r\n\r\nb" << 4;
        QTest::newRow("beyond ASCII") << QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac") << QString::fromUtf8("caf\xc3\xa9s \xe2\x82\xac") << 6;
        // Long texts are kept compressed, and still come back unit for unit,
        // a lone surrogate included.
        const QString story = QString(300, u'a') + QChar(0xd83d) + QString(300, u'b');
        QTest::newRow("long text replaced") << story << QString(700, u'c') << 0;
        // The shared front is the 300 "a" units, and the shared back is the lone surrogate plus
        // the 300 "b" units (301). 300 + 301 = 601.
        QTest::newRow("long text typed into") << story << story.left(300) + QString(400, u'x') + story.mid(300) << 601;
    }
    // A text edit stores only the characters between what both values share,
    // and gives both values back whole.
    void textEdits()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, kept);
        const FieldEdit e = fieldEdit(0, from, to);
        QCOMPARE(int(e.front + e.back), kept);
        // Each direction is rebuilt from the other value plus the edit: the edit applied to "to"
        // gives "from", and applied to "from" gives "to".
        QCOMPARE(std::get<QString>(valueBefore(e, to)), from);
        QCOMPARE(std::get<QString>(valueAfter(e, from)), to);
        // Only the differing units are stored. For "abcdef" to "abcXdef" that is 6 + 7 - 12 = 1
        // unit, the "X".
        QCOMPARE(std::get<QString>(e.before).size() + std::get<QString>(e.after).size(),
                 from.size() + to.size() - 2 * kept);
    }

    // One character typed into a 100 KB story costs the step a few hundred
    // bytes, not the story.
    void stepKeepsOnlyTheChange()
    {
        Page p;
        // A story of 102400 units, held the same in Story and StoryTemp.
        p.doc->Story[1] = p.doc->StoryTemp[1] = QString(100 * 1024, u'x');
        PageHistory &h = p.withHistory();
        p.changes.apply(PageChange::story(1), [](PageDocument &d) {
            d.Story[1].insert(50000, u'y');
            d.StoryTemp[1] = d.Story[1];
        });
        QCoreApplication::processEvents();
        QCOMPARE(h.stepCount(), 1);
        // The failure message prints the actual cost.
        QVERIFY2(h.cost() < 1024, qPrintable(QString::number(h.cost())));
        // Step 0 is the only step. Its changed fields are named as field name plus slot number,
        // and are the only two fields touched.
        QCOMPARE(h.changedFields(*static_cast<const PageStep *>(h.stack().command(0))),
                 (QStringList{QStringLiteral("Story1"), QStringLiteral("StoryTemp1")}));
        h.undo();
        QCOMPARE(p.doc->Story[1], QString(100 * 1024, u'x'));
    }

    // The guides and the copy slot are no part of the page: changing them
    // makes no step and undo leaves them alone.
    void notPartOfThePage()
    {
        const QStringList names = pageFieldNames();
        // Names that pageFieldNames must leave out: the guides, another setting, and fields of
        // slot 55.
        for (const char *name : {"GuidesVisible",
                                 "HRightVal", "Topmm55", "Story55", "FontFamily55"})
            QVERIFY2(!names.contains(QString::fromLatin1(name)), name);
        // Names, as written, that must be in the list: box fields, image fields, page settings and
        // style flags.
        for (const char *name : {"topmm1", "Story12", "StoryTemp1", "Filepath24", "link12", "HTMLTitle", "BackPath",
                                 "BackImage", "FontItalicSet3", "HoverItalic", "AppIdent"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);

        Page p;
        PageHistory &h = p.withHistory();
        p.changes.apply(PageChange::box(1), [](PageDocument &d) {
            // Both changes are made inside an announced action, yet no step may result, because
            // neither field is part of the page.
            d.Topmm[CopySlot] = QStringLiteral("99");
            d.GuidesVisible = true;
        });
        QCoreApplication::processEvents();
        QCOMPARE(h.stepCount(), 0);
    }
};

// Provides main with a QCoreApplication and no GUI; the processEvents calls above need that
// application object.
QTEST_GUILESS_MAIN(TestPageHistory)
#include "tst_pagehistory.moc"
