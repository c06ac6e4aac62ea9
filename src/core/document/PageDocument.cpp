/*
 * Gives the page document its name index and its start, reset and delete values. A family is a
 * per-slot array, listed once with its name and the slot numbers it has; a scalar is a single
 * member, listed once by name. field tries scalar names first, then splits a trailing slot number
 * off the name and looks up the family. fieldNames builds its list from the same two tables, so
 * every listed name is one that field accepts. applyStartValues, applyResetValues and
 * applyDeletedTextSlotValues share the slot and colour helpers but leave different values in
 * several members.
 */
#include "core/document/PageDocument.h"

#include "core/document/EditSession.h"

#include <QHash>

namespace velmora {

namespace {

// Which slot numbers a family has.
enum class SlotSet {
    Box,      // 1..24 and the copy slot 55
    TextCopy, // 1..12 and 55
    Text,     // 1..12
    Image,    // 13..24
    ImageK,   // k = 1..12 (image slot k + 12)
};

// ImageK is checked by range alone; its numbers index the k of image slot k + 12, not a slot.
bool inSet(SlotSet set, int n)
{
    switch (set) {
    case SlotSet::Box: return (n >= 1 && n <= 24) || n == CopySlot;
    case SlotSet::TextCopy: return isTextSlot(n) || n == CopySlot;
    case SlotSet::Text: return isTextSlot(n);
    case SlotSet::Image: return isImageSlot(n);
    case SlotSet::ImageK: return n >= 1 && n <= 12;
    }
    return false;
}

// Scans 1 up to CopySlot, so each family's numbers come out ascending with the copy slot last.
QList<int> numbersOf(SlotSet set)
{
    QList<int> out;
    for (int n = 1; n <= CopySlot; ++n)
        if (inSet(set, n))
            out.append(n);
    return out;
}

using FamilyMember = std::variant<Slots<QString> PageDocument::*, Slots<qint16> PageDocument::*,
                                  Slots<float> PageDocument::*, Slots<bool> PageDocument::*>;
using ScalarMember = std::variant<QString PageDocument::*, qint16 PageDocument::*,
                                  qint32 PageDocument::*, bool PageDocument::*>;

struct Family {
    const char *name;
    SlotSet set;
    FamilyMember member;
};

struct Scalar {
    const char *name;
    ScalarMember member;
};

#define FAM(n, s) Family{#n, SlotSet::s, &PageDocument::n}
// The table's order is the order of fieldNames: family by family, each over its slot numbers.
const Family families[] = {
    FAM(Topmm, Box), FAM(Leftmm, Box), FAM(Heightmm, Box), FAM(Widthmm, Box),
    FAM(HideScroll, TextCopy), FAM(FontFamily, TextCopy), FAM(FontSize, TextCopy),
    FAM(FontColor, TextCopy), FAM(FontColorRed, TextCopy), FAM(FontColorGreen, TextCopy),
    FAM(FontColorBlue, TextCopy), FAM(FontStyle, TextCopy), FAM(FontWeight, TextCopy),
    FAM(FontItalicSet, TextCopy), FAM(FontBoldSet, TextCopy), FAM(LetterSpacing, TextCopy),
    FAM(LineHeight, TextCopy), FAM(TextAlign, TextCopy), FAM(BorderColor, Box),
    FAM(BorderColorRed, Box), FAM(BorderColorGreen, Box), FAM(BorderColorBlue, Box),
    FAM(BorderWidth, Box), FAM(Padding, TextCopy), FAM(BackColor, TextCopy),
    FAM(BackColorRed, TextCopy), FAM(BackColorGreen, TextCopy), FAM(BackColorBlue, TextCopy),
    FAM(Zorder, Box), FAM(TextBoxActive, Text), FAM(Story, Text), FAM(StoryTemp, Text),
    FAM(Filepath, Image), FAM(Aspect, Image), FAM(ImageBoxActive, Image),
    FAM(web, ImageK), FAM(WebH, ImageK), FAM(WebW, ImageK), FAM(link, ImageK),
};
#undef FAM

#define SC(n) Scalar{#n, &PageDocument::n}
const Scalar scalars[] = {
    SC(BackgroundColor), SC(BackgroundColorRed), SC(BackgroundColorGreen), SC(BackgroundColorBlue),
    SC(BackImage), SC(BackPath), SC(HTMLTitle), SC(HBottomVal), SC(HRightVal), SC(GuidesVisible),
    SC(Activate), SC(LinkTextRed), SC(LinkTextGreen), SC(LinkTextBlue), SC(VisitedTextRed),
    SC(VisitedTextGreen), SC(VisitedTextBlue), SC(HoverTextRed), SC(HoverTextGreen),
    SC(HoverTextBlue), SC(LinkBackgroundRed), SC(LinkBackgroundGreen), SC(LinkBackgroundBlue),
    SC(VisitedBackgroundRed), SC(VisitedBackgroundGreen), SC(VisitedBackgroundBlue),
    SC(HoverBackgroundRed), SC(HoverBackgroundGreen), SC(HoverBackgroundBlue),
    SC(LinkUnderline), SC(VisitedUnderline), SC(HoverUnderline), SC(LinkBold), SC(VisitedBold),
    SC(HoverBold), SC(LinkItalic), SC(VisitedItalic), SC(HoverItalic),
    SC(AppIdent),
};
#undef SC

const QHash<QString, const Family *> &familyIndex()
{
    static const QHash<QString, const Family *> index = [] {
        QHash<QString, const Family *> h;
        for (const Family &f : families)
            h.insert(QString::fromLatin1(f.name), &f);
        return h;
    }();
    return index;
}

const QHash<QString, const Scalar *> &scalarIndex()
{
    static const QHash<QString, const Scalar *> index = [] {
        QHash<QString, const Scalar *> h;
        for (const Scalar &s : scalars)
            h.insert(QString::fromLatin1(s.name), &s);
        return h;
    }();
    return index;
}

FieldRef refOf(PageDocument &doc, const Family &f, int n)
{
    // Indexes the family's array by slot number n; the FieldRef points into doc and is valid only
    // while doc lives.
    return std::visit([&](auto member) { return FieldRef(FieldRef::Ptr(&(doc.*member)[n])); },
                      f.member);
}

// The name a family's field has for one slot; the top of slot 1 is spelled "topmm1".
QString nameOf(const Family &f, int n)
{
    // Only the top of slot 1 has a lowercase spelling; every other name is the family name
    // followed by the slot number.
    if (n == 1 && qstrcmp(f.name, "Topmm") == 0)
        return QStringLiteral("topmm1");
    return QString::fromLatin1(f.name) + QString::number(n);
}

} // namespace

FieldType FieldRef::type() const
{
    // The mapping depends on FieldRef::Ptr listing its alternatives in this order: text, 16-bit,
    // 32-bit, float, bool.
    switch (m_ptr.index()) {
    case 0: return FieldType::Text;
    case 1: return FieldType::Int16;
    case 2: return FieldType::Int32;
    case 3: return FieldType::Single;
    default: return FieldType::Boolean;
    }
}

QString FieldRef::toString() const
{
    switch (type()) {
    case FieldType::Text: return text();
    case FieldType::Int16: return QString::number(int16());
    case FieldType::Int32: return QString::number(int32());
    // Nine significant digits give back the same float when the text is read again; 0.1f is
    // written "0.100000001".
    case FieldType::Single: return QString::number(double(single()), 'g', 9);
    case FieldType::Boolean: return boolean() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    }
    return {};
}

std::optional<FieldRef> PageDocument::field(QStringView name)
{
    // Scalar names are tried whole before any digits are split off, so a scalar never goes through
    // the family path.
    if (auto s = scalarIndex().constFind(name.toString()); s != scalarIndex().cend())
        return std::visit([&](auto member) { return FieldRef(FieldRef::Ptr(&(this->*member))); },
                          (*s)->member);

    // A family name followed by a slot number without leading zeros.
    qsizetype digitsAt = name.size();
    // Walks back over the trailing digits; for "Story12" this stops with digitsAt at 5, giving
    // family "Story" and number 12.
    while (digitsAt > 0 && name[digitsAt - 1].isDigit())
        --digitsAt;
    // Refuses a name with no digits, one that is all digits, a leading zero ("Story05") or more
    // than two digits, so each field is reached by a single spelling.
    if (digitsAt == name.size() || digitsAt == 0 || name[digitsAt] == u'0'
        || name.size() - digitsAt > 2)
        return std::nullopt;
    const int number = name.mid(digitsAt).toInt();
    const QStringView family = name.left(digitsAt);
    if (family == u"topmm")
        return number == 1 ? field(u"Topmm", 1) : std::nullopt;
    // "Topmm1" is refused, so the top of slot 1 is reached only as "topmm1", the spelling
    // fieldNames lists.
    if (family == u"Topmm" && number == 1)
        return std::nullopt;
    // The family lookup also checks the slot set, so "Story13" gives nothing because 13 is not a
    // text slot.
    return field(family, number);
}

std::optional<FieldRef> PageDocument::field(QStringView name, EditSession &session)
{
    // When a name exists in both places, the document's field is the one returned.
    if (auto f = field(name))
        return f;
    return session.field(name);
}

std::optional<FieldRef> PageDocument::field(QStringView family, int number)
{
    auto f = familyIndex().constFind(family.toString());
    // An unknown family, or a number outside the family's slot set, gives nothing.
    if (f == familyIndex().cend() || !inSet((*f)->set, number))
        return std::nullopt;
    return refOf(*this, **f, number);
}

const QStringList &PageDocument::fieldNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const Family &f : families)
            for (int n : numbersOf(f.set))
                out.append(nameOf(f, n));
        for (const Scalar &s : scalars)
            out.append(QString::fromLatin1(s.name));
        return out;
    }();
    return names;
}

QString rgbText(int red, int green, int blue)
{
    // Written without spaces, "RGB(255,0,0)", the same form the defaults below use.
    return QStringLiteral("RGB(%1,%2,%3)").arg(red).arg(green).arg(blue);
}

namespace {

// Values shared by the start and the reset of a text slot.
void textSlotDefaults(PageDocument &d, int n)
{
    // Position is left out here because each caller places the slot differently.
    d.Heightmm[n] = d.Widthmm[n] = QStringLiteral("40");
    d.FontFamily[n] = QStringLiteral("Times New Roman");
    d.FontSize[n] = QStringLiteral("10");
    d.FontColor[n] = QStringLiteral("RGB(0,0,0)");
    d.FontColorRed[n] = d.FontColorGreen[n] = d.FontColorBlue[n] = 0;
    d.FontStyle[n] = d.FontWeight[n] = QStringLiteral("normal");
    d.LetterSpacing[n] = QStringLiteral("0");
    d.LineHeight[n] = QStringLiteral("120");
    d.TextAlign[n] = QStringLiteral("Left");
    d.BorderColor[n] = QStringLiteral("RGB(0,0,0)");
    d.BorderColorRed[n] = d.BorderColorGreen[n] = d.BorderColorBlue[n] = 0;
    d.BorderWidth[n] = d.Padding[n] = QStringLiteral("0");
    d.BackColor[n] = QStringLiteral("transparent");
    d.BackColorRed[n] = d.BackColorGreen[n] = d.BackColorBlue[n] = 255;
    d.Zorder[n] = QStringLiteral("2");
}

// Values shared by the start and the reset of an image slot.
void imageSlotDefaults(PageDocument &d, int m)
{
    // k maps image slots 13..24 onto the 1..12 the ImageK families use.
    const int k = m - 12;
    // Boxes are staggered by 4 mm per slot: slot 13 stands at 50 mm and slot 24 at 94 mm.
    d.Topmm[m] = d.Leftmm[m] = QString::number(4 * m - 2);
    d.Heightmm[m] = d.Widthmm[m] = QStringLiteral("40");
    d.Filepath[m].clear();
    d.BorderColor[m] = QStringLiteral("RGB(0,0,0)");
    d.BorderColorRed[m] = d.BorderColorGreen[m] = d.BorderColorBlue[m] = 0;
    d.BorderWidth[m] = QStringLiteral("0");
    d.Zorder[m] = QStringLiteral("2");
    d.ImageBoxActive[m] = false;
    // Only web is cleared here; WebH, WebW, Aspect and link are set by each caller, and the start
    // and reset values differ.
    d.web[k] = false;
}

void pageColourDefaults(PageDocument &d)
{
    d.BackgroundColor = QStringLiteral("FFFFFF");
    d.BackgroundColorRed = d.BackgroundColorGreen = d.BackgroundColorBlue = 255;
    d.HTMLTitle.clear();
}

} // namespace

void applyStartValues(PageDocument &d)
{
    d.AppIdent = AppIdentText;

    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        d.Topmm[n] = d.Leftmm[n] = QString::number(4 * n - 2);
        // The scroll setting starts empty but is "hidden" after a reset.
        d.HideScroll[n].clear();
        textSlotDefaults(d, n);
        d.FontItalicSet[n] = d.FontBoldSet[n] = false;
        d.TextBoxActive[n] = false;
        d.Story[n].clear();
        d.StoryTemp[n].clear();
    }
    // The copy slot gets text defaults and a 46 mm position but no story or active flag, since the
    // Text families do not include CopySlot.
    d.Topmm[CopySlot] = d.Leftmm[CopySlot] = QStringLiteral("46");
    d.HideScroll[CopySlot].clear();
    textSlotDefaults(d, CopySlot);
    d.FontItalicSet[CopySlot] = d.FontBoldSet[CopySlot] = false;

    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        imageSlotDefaults(d, m);
        const int k = m - 12;
        d.Aspect[m] = 0;
        d.WebH[k] = d.WebW[k] = 0;
        d.link[k].clear();
    }

    pageColourDefaults(d);
    d.Activate = false;
    // The link styles and Activate are set only at start; applyResetValues leaves them as they
    // are.
    for (QString *s : {&d.LinkUnderline, &d.VisitedUnderline, &d.HoverUnderline})
        *s = QStringLiteral("none");
    for (QString *s : {&d.LinkBold, &d.LinkItalic, &d.VisitedBold, &d.VisitedItalic, &d.HoverBold,
                       &d.HoverItalic})
        *s = QStringLiteral("normal");
    for (qint16 *c : {&d.LinkBackgroundRed, &d.LinkBackgroundGreen, &d.LinkBackgroundBlue,
                      &d.VisitedBackgroundRed, &d.VisitedBackgroundGreen, &d.VisitedBackgroundBlue,
                      &d.HoverBackgroundRed, &d.HoverBackgroundGreen, &d.HoverBackgroundBlue})
        *c = 255;
    for (qint16 *c : {&d.LinkTextRed, &d.LinkTextGreen, &d.LinkTextBlue, &d.VisitedTextRed,
                      &d.VisitedTextGreen, &d.VisitedTextBlue, &d.HoverTextRed, &d.HoverTextGreen,
                      &d.HoverTextBlue})
        *c = 0;
}

// Unlike a reset slot, a deleted text slot is moved to 2 mm and keeps its HideScroll value.
void applyDeletedTextSlotValues(PageDocument &d, int n)
{
    textSlotDefaults(d, n);
    d.TextBoxActive[n] = false;
    d.Story[n].clear();
    d.StoryTemp[n].clear();
    d.FontItalicSet[n] = d.FontBoldSet[n] = false;
    d.Topmm[n] = d.Leftmm[n] = QStringLiteral("2");
    // Until the slot's next panel update writes "normal".
    d.FontStyle[n] = QStringLiteral("Regular");
    d.FontWeight[n] = QStringLiteral("Normal");
    // A re-added box starts with a white background.
    d.BackColor[n] = QStringLiteral("RGB(255,255,255)");
}

// Reset leaves the italic and bold flags, the copy slot, the link styles, Activate, AppIdent and
// every image link as they were.
void applyResetValues(PageDocument &d)
{
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        d.Topmm[n] = d.Leftmm[n] = QString::number(4 * n - 2);
        d.HideScroll[n] = QStringLiteral("hidden");
        textSlotDefaults(d, n);
        d.TextBoxActive[n] = false;
        d.Story[n].clear();
        d.StoryTemp[n].clear();
    }
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        imageSlotDefaults(d, m);
        const int k = m - 12;
        // Reset gives Aspect 1 and a 151 by 151 web size, where start gives 0 for all three.
        d.Aspect[m] = 1;
        d.WebH[k] = d.WebW[k] = 151;
    }
    pageColourDefaults(d);
}

} // namespace velmora
