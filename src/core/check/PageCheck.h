#pragma once

// The page check's judgement: what the engine measured (PageMeasures) turned
// into problems, one per finding, each naming its layer. Nothing here needs
// the engine, so every rule is tested on measures written by hand.

#include "core/check/PageMeasures.h"

#include <QList>
#include <QString>

namespace velmora {

enum class ProblemKind {
    TextOverflow,      // a story longer than its box, cut off (scrolling off)
    PictureNotLoaded,  // missing, unreadable, or a format the engine cannot show
    PictureTooHeavy,   // far larger than shown, or a large file
    OutsidePage,       // partly or wholly beyond the A4 page
    HiddenUnderOthers, // wholly covered by boxes above it
    FontMissing,       // a family the engine does not have
    LinkMissing,       // a link to a local file that is not there
};

struct PageProblem {
    int slot = 0;
    ProblemKind kind = ProblemKind::TextOverflow;
    QString summary;  // "text overflows its box by 12.5 mm"
    QString sentence; // the same for a reader: "The story is longer than its box ..."
    QString measure;  // "12.5 mm"

    // "layer3"
    QString box() const { return QStringLiteral("layer") + QString::number(slot); }
    // "layer3: text overflows its box by 12.5 mm"
    QString line() const { return box() + QStringLiteral(": ") + summary; }

    bool operator==(const PageProblem &) const = default;
};

// The A4 page a layer must stand on.
inline constexpr double PageWidthMm = 210.0;
inline constexpr double PageHeightMm = 297.0;
// A picture counts as too heavy from this file size, or from twice its shown
// size in both directions.
inline constexpr qint64 HeavyPictureBytes = 500 * 1024;
inline constexpr int HeavyPictureFactor = 2;
// The picture the wrap spacers of stories use. Saving a page puts a copy
// beside it, so a page about to be saved does not have it yet.
inline const QString SpacerPictureName = QStringLiteral("clear.gif");

// Every problem the measures show, by layer (in slot order), then by kind.
QList<PageProblem> findProblems(const PageMeasures &measures);

} // namespace velmora
