/*
 * Gives the editing state its name index and its start and reset values. A fixed table pairs each
 * indexed member's name with a member pointer. field looks a name up in a hash built once from
 * that table and returns a FieldRef into this session; fieldNames lists the same names in table
 * order. Members held as enums (ColorIndex, OptionA, OptionZ, SaveFileType) are not in the table,
 * so no name reaches them.
 */
#include "core/document/EditSession.h"

#include <QHash>

#include <variant>

namespace velmora {

namespace {

using Member = std::variant<QString EditSession::*, qint16 EditSession::*, qint32 EditSession::*,
                            bool EditSession::*>;

struct Field {
    const char *name;
    Member member;
};

// The name string is made from the member's own identifier, so a name in the index cannot differ
// from the member it points to.
#define SF(n) Field{#n, &EditSession::n}
const Field fields[] = {
    SF(TextImageIdent), SF(CopyTextIdent), SF(Colortop), SF(ColorLeft), SF(ScratchRed1),
    SF(ScratchGreen1), SF(ScratchBlue1), SF(ScratchRed2), SF(ScratchGreen2), SF(ScratchBlue2),
    SF(ScratchRed3), SF(ScratchGreen3), SF(ScratchBlue3), SF(ScratchRed), SF(ScratchGreen),
    SF(ScratchBlue), SF(FontstyleTemp), SF(FontWeightTemp), SF(FFontSize), SF(FontColourTempRed),
    SF(FontColourTempGreen), SF(FontColourTempBlue), SF(FRmPosFirstLoad), SF(Loadingfile),
    SF(Wpreview), SF(BrowserActive), SF(CopyBrowserActive), SF(OpenFlag), SF(SaveFileName),
    SF(OpenFileName), SF(ImageFileName), SF(SaveHtmlFileName),
};
#undef SF

const QHash<QString, const Field *> &index()
{
    // Built on the first call and shared by all later ones; the names match by exact spelling.
    static const QHash<QString, const Field *> h = [] {
        QHash<QString, const Field *> out;
        for (const Field &f : fields)
            out.insert(QString::fromLatin1(f.name), &f);
        return out;
    }();
    return h;
}

} // namespace

std::optional<FieldRef> EditSession::field(QStringView name)
{
    const auto f = index().constFind(name.toString());
    if (f == index().cend())
        return std::nullopt;
    // The visit picks the member pointer's type; the FieldRef points into this instance and is
    // valid only while the session lives.
    return std::visit([&](auto member) { return FieldRef(FieldRef::Ptr(&(this->*member))); }, (*f)->member);
}

const QStringList &EditSession::fieldNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const Field &f : fields)
            out.append(QString::fromLatin1(f.name));
        return out;
    }();
    return names;
}

void applyStartValues(EditSession &s)
{
    // Only these three members are set: the file names that come from settings, and every other
    // member, keep their values.
    s.SaveFileName = QStringLiteral("Page1.vlm");
    s.Colortop = 2800;
    s.ColorLeft = 900;
}

void applyResetValues(EditSession &s)
{
    s.TextImageIdent = 0;
    // Reset gives both options a value, which ends the "nothing chosen" state they start in.
    s.OptionA = TextAlignment::Left;
    s.OptionZ = StackingOrder::Middle;
    s.FontstyleTemp = s.FontWeightTemp = QStringLiteral("normal");
    s.FFontSize = 10;
    s.FontColourTempRed = s.FontColourTempGreen = s.FontColourTempBlue = 0;
}

} // namespace velmora
