/*
 * Turns the measures that the browser engine took of a page into a list of PageProblem records.
 * findProblems sorts a copy of the layers by slot and runs six checks on each: text overflow,
 * pictures, place on the page, hidden under other layers, missing fonts and missing local links.
 * As a result, the problems come grouped by slot and, within a slot, in that check order. Each
 * record holds the slot, a kind, a one-line summary, a sentence for the user and a short measure.
 * Lengths come in CSS pixels and are turned into millimetres through CssPxPerMm before they are
 * shown or compared with the A4 page size.
 */
#include "core/check/PageCheck.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora {

namespace {

// Layout works in fractions of a pixel; a box set at the page's edge must
// not count as beyond it for the last of them.
constexpr double EdgeToleranceMm = 0.05;

double toMm(double px) { return px / CssPxPerMm; }

// One decimal place, for example 12.34 → "12.3 mm".
QString mmText(double mm) { return QString::number(mm, 'f', 1) + QStringLiteral(" mm"); }

QString sizeText(QSize s) { return QStringLiteral("%1 x %2 px").arg(s.width()).arg(s.height()); }

QString fileSizeText(qint64 bytes)
{
    // Below one MiB the size is shown in whole kilobytes, rounded: 1536 bytes → 1.5 → "2 KB". From
    // one MiB up it is shown with one decimal: 1572864 bytes → "1.5 MB".
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(qRound64(bytes / 1024.0));
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// The src or href as written in the page when it has one, otherwise the URL the engine resolved.
QString shownName(const QString &written, const QString &url) { return written.isEmpty() ? url : written; }

PageProblem problem(int slot, ProblemKind kind, QString summary, QString sentence, QString measure)
{
    return {slot, kind, std::move(summary), std::move(sentence), std::move(measure)};
}

// --- text ---

void textOverflow(const LayerMeasure &layer, QList<PageProblem> &out)
{
    // Where the box scrolls, or lets the text run on below it, nothing is lost.
    if (layer.overflow != QLatin1String("hidden") && layer.overflow != QLatin1String("clip"))
        return;
    // The overflow is the scroll height beyond the client height: for example, 620 − 600 gives 20
    // px, then turned into millimetres.
    if (layer.scrollHeight <= layer.clientHeight)
        return;
    const QString by = mmText(toMm(layer.scrollHeight - layer.clientHeight));
    out << problem(layer.slot, ProblemKind::TextOverflow, QStringLiteral("text overflows its box by ") + by,
                   QStringLiteral("The story is longer than its box: the browser cuts off the end."), by);
}

// --- pictures ---

// Why a picture did not load, or nothing when it is not one to judge.
std::optional<QString> notLoadedReason(const PictureMeasure &p)
{
    // Only local files are looked into; a picture that is not local is judged only when it is a
    // data: URL.
    if (!p.file.local) {
        // A picture in the page itself that the engine could not show.
        if (p.url.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            return QStringLiteral("the browser cannot show this kind of picture");
        // Pictures on the web are not fetched: the check works offline.
        return std::nullopt;
    }
    if (!p.file.exists) {
        // A spacer picture that is missing is left unreported. Its written name is compared
        // trimmed and without regard to case.
        if (p.written.trimmed().compare(SpacerPictureName, Qt::CaseInsensitive) == 0)
            return std::nullopt;
        return QStringLiteral("there is no such file");
    }
    if (!p.file.regular)
        return QStringLiteral("it is not a file");
    if (!p.file.readable)
        return QStringLiteral("the file cannot be read");
    // The file is there, regular and readable, yet did not load, so the format is blamed.
    return QStringLiteral("the browser cannot show this kind of picture");
}

void pictures(const LayerMeasure &layer, QList<PageProblem> &out)
{
    // Both sets work per layer, so each resolved URL is reported at most once for not loading and
    // once for being heavy. missing also holds a null key, so "no picture" is reported once per
    // layer.
    QSet<QString> missing, heavy;
    for (const PictureMeasure &p : layer.pictures) {
        const QString name = shownName(p.written, p.url);
        // An image box given no picture yet: the engine takes the empty
        // name for the page itself.
        if (p.written.trimmed().isEmpty()) {
            if (!missing.contains(QString()))
                out << problem(layer.slot, ProblemKind::PictureNotLoaded, QStringLiteral("box has no picture"),
                               QStringLiteral("The image box has no picture: the browser shows an empty frame."),
                               QStringLiteral("no picture"));
            missing.insert(QString());
            continue;
        }
        if (!p.loaded) {
            const std::optional<QString> reason = notLoadedReason(p);
            // A picture with no reason to give is skipped without being added to the set.
            if (!reason || missing.contains(p.url))
                continue;
            missing.insert(p.url);
            out << problem(layer.slot, ProblemKind::PictureNotLoaded,
                           QStringLiteral("picture %1 does not load: %2").arg(name, *reason),
                           QStringLiteral("The picture does not load: %1.").arg(*reason), name);
            continue;
        }
        // Both natural sides must be at least HeavyPictureFactor times the shown sides. A zero
        // shown width or height never counts as shown small.
        const bool shownSmall = p.shown.width() > 0 && p.shown.height() > 0
                                && p.natural.width() >= HeavyPictureFactor * p.shown.width()
                                && p.natural.height() >= HeavyPictureFactor * p.shown.height();
        // Only a regular local file has a size to judge.
        const bool largeFile = p.file.regular && p.file.size > HeavyPictureBytes;
        // Either condition alone is enough to flag the picture; the file size is added to the
        // figures only when it is known.
        if ((!shownSmall && !largeFile) || heavy.contains(p.url))
            continue;
        heavy.insert(p.url);
        QString figures = sizeText(p.natural) + QStringLiteral(" shown at ") + sizeText(p.shown);
        if (p.file.regular)
            figures += QStringLiteral(", file ") + fileSizeText(p.file.size);
        out << problem(layer.slot, ProblemKind::PictureTooHeavy,
                       QStringLiteral("picture %1 is much heavier than shown: %2").arg(name, figures),
                       QStringLiteral("The picture is far larger than it is shown: the page loads slowly for nothing."),
                       figures);
    }
}

// --- place on the page ---

// What of the layer shows: its box and its pictures (an exact-size picture
// may reach beyond the box that holds it).
QList<QRectF> extentOf(const LayerMeasure &layer)
{
    QList<QRectF> rects;
    // Empty rectangles, those with zero width or height, add nothing to the extent.
    if (!layer.box.isEmpty())
        rects << layer.box;
    for (const PictureMeasure &p : layer.pictures)
        if (!p.box.isEmpty())
            rects << p.box;
    return rects;
}

QRectF boundsOf(const QList<QRectF> &rects)
{
    QRectF bounds;
    // The bounds start from the first rectangle and grow by union with each one after it.
    for (const QRectF &r : rects)
        bounds = bounds.isNull() ? r : bounds.united(r);
    return bounds;
}

void outsidePage(const LayerMeasure &layer, QList<PageProblem> &out)
{
    const QList<QRectF> extent = extentOf(layer);
    if (extent.isEmpty())
        return;
    const QRectF b = boundsOf(extent);
    const double left = toMm(b.left()), top = toMm(b.top()), right = toMm(b.right()), bottom = toMm(b.bottom());
    const double t = EdgeToleranceMm;
    // The layer is wholly outside when its far edge still lies within the tolerance of the page's
    // near edge. For example, a box whose right edge is at 0.03 mm is wholly outside, since 0.03 ≤
    // 0.05. This case returns before any edge is checked.
    if (right <= t || bottom <= t || left >= PageWidthMm - t || top >= PageHeightMm - t) {
        const QString where = QStringLiteral("left %1, top %2").arg(mmText(left), mmText(top));
        out << problem(layer.slot, ProblemKind::OutsidePage,
                       QStringLiteral("box lies wholly outside the A4 page (%1)").arg(where),
                       QStringLiteral("The box lies wholly outside the A4 page."), where);
        return;
    }
    QStringList edges, measures;
    // Overshoots within the tolerance are ignored. For example, a left edge at −2 mm gives by = 2
    // and "2.0 mm beyond the left edge". Several edges are joined into one problem.
    const auto beyond = [&](double by, const char *edge) {
        if (by <= t)
            return;
        edges << QStringLiteral("%1 beyond the %2 edge").arg(mmText(by), QLatin1String(edge));
        measures << QStringLiteral("%1 %2").arg(mmText(by), QLatin1String(edge));
    };
    beyond(-left, "left");
    beyond(-top, "top");
    beyond(right - PageWidthMm, "right");
    beyond(bottom - PageHeightMm, "bottom");
    if (edges.isEmpty())
        return;
    out << problem(layer.slot, ProblemKind::OutsidePage,
                   QStringLiteral("box reaches ") + edges.join(QStringLiteral(" and ")) + QStringLiteral(" of the A4 page"),
                   QStringLiteral("The box reaches beyond the edge of the A4 page."), measures.join(QStringLiteral(", ")));
}

bool above(const LayerMeasure &upper, const LayerMeasure &lower)
{
    // The higher z-index is on top; at an equal z-index, the layer later in document order is on
    // top.
    return upper.zIndex != lower.zIndex ? upper.zIndex > lower.zIndex : upper.order > lower.order;
}

// What of the layer hides what lies under it: an opaque background, and
// every picture that loaded.
QList<QRectF> coverOf(const LayerMeasure &layer)
{
    QList<QRectF> rects;
    // A layer with a transparent background covers only with its loaded pictures; its text never
    // counts as cover.
    if (layer.opaque && !layer.box.isEmpty())
        rects << layer.box;
    for (const PictureMeasure &p : layer.pictures)
        if (p.loaded && !p.box.isEmpty())
            rects << p.box;
    return rects;
}

// True when the covers leave no part of target showing: the plane is cut
// along every edge into cells, and each cell of the target must lie in a cover.
bool whollyCovered(const QRectF &target, const QList<QRectF> &covers)
{
    // Every cover edge inside the target becomes a grid line. For target x 0–100 with covers 0–60
    // and 50–100, the lines are 0,0,50,60,100,100 and the cells are 0–50, 50–60 and 60–100. The
    // centre of each cell lies in some cover, so the target counts as covered.
    QList<double> xs = {target.left(), target.right()}, ys = {target.top(), target.bottom()};
    for (const QRectF &c : covers) {
        const QRectF r = c.intersected(target);
        if (r.isEmpty())
            continue;
        xs << r.left() << r.right();
        ys << r.top() << r.bottom();
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    constexpr double sliver = 0.01; // CSS pixels
    for (qsizetype i = 0; i + 1 < xs.size(); ++i) {
        // Zero-width gaps from repeated edges, and rounding slivers, form no cell.
        if (xs[i + 1] - xs[i] < sliver)
            continue;
        for (qsizetype j = 0; j + 1 < ys.size(); ++j) {
            if (ys[j + 1] - ys[j] < sliver)
                continue;
            const QPointF centre((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
            if (std::none_of(covers.begin(), covers.end(), [&](const QRectF &c) { return c.contains(centre); }))
                return false;
        }
    }
    // When no cover meets the target, the only cell is the target itself, whose centre no cover
    // holds, so false is returned before this point.
    return true;
}

void hiddenUnderOthers(const LayerMeasure &layer, const QList<LayerMeasure> &all, QList<PageProblem> &out)
{
    const QList<QRectF> extent = extentOf(layer);
    if (extent.isEmpty())
        return;
    QList<QRectF> covers;
    QList<const LayerMeasure *> coverers;
    for (const LayerMeasure &other : all) {
        // Only layers that the above function puts on top of this one can hide it.
        if (&other == &layer || !above(other, layer))
            continue;
        const QList<QRectF> cover = coverOf(other);
        // A layer on top adds all of its cover rectangles, but only when at least one of them
        // touches some part of this layer's extent.
        const bool overlaps = std::any_of(cover.begin(), cover.end(), [&](const QRectF &c) {
            return std::any_of(extent.begin(), extent.end(), [&](const QRectF &e) { return c.intersects(e); });
        });
        if (!overlaps)
            continue;
        covers << cover;
        coverers << &other;
    }
    // The box and each of its pictures must all be covered, by the covers of every overlying layer
    // taken together.
    if (covers.isEmpty()
        || !std::all_of(extent.begin(), extent.end(), [&](const QRectF &e) { return whollyCovered(e, covers); }))
        return;
    // The names are listed in slot order as "layerN", whatever their stacking order.
    std::sort(coverers.begin(), coverers.end(), [](auto *a, auto *b) { return a->slot < b->slot; });
    QStringList names;
    for (const LayerMeasure *c : coverers)
        names << QStringLiteral("layer") + QString::number(c->slot);
    const QString under = names.join(QStringLiteral(", "));
    out << problem(layer.slot, ProblemKind::HiddenUnderOthers, QStringLiteral("box is wholly hidden under ") + under,
                   QStringLiteral("The box is wholly hidden under other boxes."), QStringLiteral("under ") + under);
}

// --- fonts and links ---

void fonts(const LayerMeasure &layer, const QString &defaultFont, QList<PageProblem> &out)
{
    for (const FontMeasure &f : layer.missingFonts) {
        // The name shown for the fallback is the family the engine used, else the page's default
        // font, else a general phrase.
        const QString used = !f.used.isEmpty()       ? f.used
                             : !defaultFont.isEmpty() ? defaultFont
                                                      : QStringLiteral("its default font");
        const QString asked = u'"' + f.asked + u'"';
        out << problem(layer.slot, ProblemKind::FontMissing,
                       QStringLiteral("font %1 is not available; the browser shows %2").arg(asked, used),
                       QStringLiteral("The browser does not have this font and shows another in its place."),
                       QStringLiteral("%1 shown as %2").arg(asked, used));
    }
}

void links(const LayerMeasure &layer, const QString &pagePath, QList<PageProblem> &out)
{
    QSet<QString> told;
    for (const LinkMeasure &l : layer.links) {
        // A link within the page itself ("#top") reaches the page once it is saved.
        if (!l.file.local || l.file.exists || l.file.path == pagePath || told.contains(l.file.path))
            continue;
        told.insert(l.file.path);
        const QString name = shownName(l.written, l.url);
        out << problem(layer.slot, ProblemKind::LinkMissing,
                       QStringLiteral("link to a local file that does not exist: ") + name,
                       QStringLiteral("The link leads to a local file that does not exist."), name);
    }
}

} // namespace

QList<PageProblem> findProblems(const PageMeasures &measures)
{
    QList<LayerMeasure> layers = measures.layers;
    // The stable sort keeps layers that share a slot in their measured order.
    std::stable_sort(layers.begin(), layers.end(), [](const LayerMeasure &a, const LayerMeasure &b) { return a.slot < b.slot; });
    QList<PageProblem> out;
    for (const LayerMeasure &layer : layers) {
        textOverflow(layer, out);
        pictures(layer, out);
        outsidePage(layer, out);
        // The whole sorted list is passed, so every layer is weighed against all the others and
        // not only the ones after it.
        hiddenUnderOthers(layer, layers, out);
        fonts(layer, measures.defaultFont, out);
        links(layer, measures.pagePath, out);
    }
    return out;
}

} // namespace velmora
