#pragma once

// The one page document of a run: every box slot, the page settings and the
// link styles. The editing state lives beside it, in EditSession. MainWindow owns the single instance and hands it
// out by reference; it is never copied.
//
// Families of fields are arrays indexed by slot number (1..24, 55 for the copy
// slot). The image-only families web/WebH/WebW/link are indexed by k = slot - 12.
// Member names are the field names of the program, so `doc.Topmm[3]` is the
// field "Topmm3" and `doc.Topmm[1]` is the field "topmm1".

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <variant>

namespace velmora {

inline constexpr int FirstTextSlot = 1;
inline constexpr int LastTextSlot = 12;
inline constexpr int FirstImageSlot = 13;
inline constexpr int LastImageSlot = 24;
inline constexpr int CopySlot = 55;

inline constexpr bool isTextSlot(int slot) { return slot >= FirstTextSlot && slot <= LastTextSlot; }
inline constexpr bool isImageSlot(int slot) { return slot >= FirstImageSlot && slot <= LastImageSlot; }

inline const QString AppIdentText = QStringLiteral("Velmora DTP Version 2.0 - TOLVENSHARD");

template <typename T>
using Slots = std::array<T, CopySlot + 1>;

enum class FieldType { Text, Int16, Int32, Single, Boolean };

// A typed reference to one field of a document, as found by its name.
class FieldRef
{
public:
    using Ptr = std::variant<QString *, qint16 *, qint32 *, float *, bool *>;

    explicit FieldRef(Ptr p) : m_ptr(p) {}

    FieldType type() const;
    QString &text() const { return *std::get<QString *>(m_ptr); }
    qint16 &int16() const { return *std::get<qint16 *>(m_ptr); }
    qint32 &int32() const { return *std::get<qint32 *>(m_ptr); }
    float &single() const { return *std::get<float *>(m_ptr); }
    bool &boolean() const { return *std::get<bool *>(m_ptr); }

    // A readable form of the value, for comparisons and diagnostics.
    QString toString() const;

private:
    Ptr m_ptr;
};

class EditSession;

class PageDocument
{
public:
    PageDocument() = default;
    PageDocument(const PageDocument &) = delete;
    PageDocument &operator=(const PageDocument &) = delete;

    // --- Text and image box families ---
    Slots<QString> Topmm, Leftmm, Heightmm, Widthmm;      // slots 1..24, 55
    Slots<QString> HideScroll, FontFamily, FontSize, FontColor; // 1..12, 55
    Slots<qint16> FontColorRed{}, FontColorGreen{}, FontColorBlue{};
    Slots<QString> FontStyle, FontWeight;
    Slots<bool> FontItalicSet{}, FontBoldSet{};
    Slots<QString> LetterSpacing, LineHeight, TextAlign;
    Slots<QString> BorderColor;                           // 1..24, 55
    Slots<qint16> BorderColorRed{}, BorderColorGreen{}, BorderColorBlue{};
    Slots<QString> BorderWidth;                           // 1..24, 55
    Slots<QString> Padding, BackColor;                    // 1..12, 55
    Slots<qint16> BackColorRed{}, BackColorGreen{}, BackColorBlue{};
    Slots<QString> Zorder;                                // 1..24, 55
    Slots<bool> TextBoxActive{};                          // 1..12
    Slots<QString> Story, StoryTemp;                      // 1..12
    Slots<QString> Filepath;                              // 13..24
    Slots<float> Aspect{};                                // 13..24
    Slots<bool> ImageBoxActive{};                         // 13..24
    Slots<bool> web{};                                    // k = 1..12
    Slots<qint16> WebH{}, WebW{};                         // k = 1..12
    Slots<QString> link;                                  // k = 1..12

    // --- The page ---
    QString BackgroundColor;
    qint16 BackgroundColorRed = 0, BackgroundColorGreen = 0, BackgroundColorBlue = 0;
    bool BackImage = false;
    QString BackPath;
    QString HTMLTitle;
    qint16 HBottomVal = 0, HRightVal = 0;
    bool GuidesVisible = false;

    // --- Link styles ---
    bool Activate = false;
    qint16 LinkTextRed = 0, LinkTextGreen = 0, LinkTextBlue = 0;
    qint16 VisitedTextRed = 0, VisitedTextGreen = 0, VisitedTextBlue = 0;
    qint16 HoverTextRed = 0, HoverTextGreen = 0, HoverTextBlue = 0;
    qint16 LinkBackgroundRed = 0, LinkBackgroundGreen = 0, LinkBackgroundBlue = 0;
    qint16 VisitedBackgroundRed = 0, VisitedBackgroundGreen = 0, VisitedBackgroundBlue = 0;
    qint16 HoverBackgroundRed = 0, HoverBackgroundGreen = 0, HoverBackgroundBlue = 0;
    QString LinkUnderline, VisitedUnderline, HoverUnderline;
    QString LinkBold, VisitedBold, HoverBold;
    QString LinkItalic, VisitedItalic, HoverItalic;

    // --- The program that wrote the record ---
    QString AppIdent;

    // --- Addressing by name ---

    // The field called `name` (exact spelling, letter case included), or
    // nothing when no field has that name ("Topmm1" is not a field; "topmm1" is).
    std::optional<FieldRef> field(QStringView name);

    // The same, and when the document has no such field, the editing state's
    // field of that name.
    std::optional<FieldRef> field(QStringView name, EditSession &session);

    // The field of a family for one slot ("Leftmm", 13 is "Leftmm13"). For the
    // families web/WebH/WebW/link the number is k = slot - 12.
    std::optional<FieldRef> field(QStringView family, int number);

    // Every field name of the document, families expanded, in a fixed order.
    static const QStringList &fieldNames();
};

// The values a run begins with. Fields whose start value comes from the
// per-user settings (the guides, the background picture) are left alone.
void applyStartValues(PageDocument &doc);

// What New and Open give the document before it is replaced. What belongs to
// the user rather than to the page stays: the italic and bold choices, the
// hyperlinks, the link styles, the background picture, the guides and the
// copied properties (the copy slot).
void applyResetValues(PageDocument &doc);

// What a deleted text box leaves in its slot for the next box added there.
// The overflow setting stays as it was.
void applyDeletedTextSlotValues(PageDocument &doc, int n);

// "RGB(r,g,b)" without blanks.
QString rgbText(int red, int green, int blue);

} // namespace velmora
