#include "ui/canvas/BoxRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The red mark of text that does not fit, in canvas pixels.
constexpr double OverflowMarkPx = 7;
const QColor OverflowRed(220, 0, 0);
// The browser's light scroll bars.
const QColor ScrollTrack(0xf1, 0xf1, 0xf1);
const QColor ScrollThumb(0xc1, 0xc1, 0xc1);
const QColor ScrollCorner(0xdc, 0xdc, 0xdc);

// A story's pictures (the editor's transparent spacers, or any other file)
// keep their place but are not read: drawing must never open a file named by
// a story, which could be a pipe that never answers.
class StoryDocument : public QTextDocument
{
protected:
    QVariant loadResource(int type, const QUrl &) override
    {
        if (type != QTextDocument::ImageResource)
            return {};
        static const QImage spacer = [] {
            QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            return image;
        }();
        return spacer;
    }
};

// Qt lays text out in pixels of its default resolution; CSS pixels are at 96
// to the inch. Font sizes are given in points of that resolution so that they
// come out in CSS pixels.
double pointsForCssPx(double px)
{
    static const int dpi = QImage(1, 1, QImage::Format_ARGB32_Premultiplied).logicalDpiY();
    return px * 72.0 / dpi;
}

QString cssColour(const QColor &c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The browser's defaults where Qt's own differ: paragraph and list margins of
// one em, headings sized and spaced from the box's font size; and the links.
QString defaultStyleSheet(double em, const LinkStyle &links)
{
    static const struct {
        const char *tag;
        double size;   // em of the box
        double margin; // em of the heading
    } headings[] = {
        {"h1", 2, 0.67}, {"h2", 1.5, 0.83}, {"h3", 1.17, 1},
        {"h4", 1, 1.33}, {"h5", 0.83, 1.67}, {"h6", 0.67, 2.33},
    };
    QString css = QStringLiteral("p, ul, ol { margin-top: %1px; margin-bottom: %1px }\n").arg(em);
    for (const auto &h : headings)
        css += QStringLiteral("%1 { font-size: %2px; margin-top: %3px; margin-bottom: %3px }\n")
                   .arg(QLatin1String(h.tag))
                   .arg(h.size * em)
                   .arg(h.margin * h.size * em);
    css += QStringLiteral("a { color: %1; text-decoration: %2")
               .arg(cssColour(links.colour), links.underline ? QStringLiteral("underline") : QStringLiteral("none"));
    if (links.background.alpha() > 0)
        css += QStringLiteral("; background-color: ") + cssColour(links.background);
    if (links.bold)
        css += *links.bold ? QStringLiteral("; font-weight: bold") : QStringLiteral("; font-weight: normal");
    if (links.italic)
        css += *links.italic ? QStringLiteral("; font-style: italic") : QStringLiteral("; font-style: normal");
    css += QStringLiteral(" }\n");
    return css;
}

// The browser takes a font family only where the system has it, or has a
// substitute with the same metrics (the Liberation fonts for the common
// Windows families); any other family falls back to the browser's default,
// Times New Roman. Qt would take whatever the system offers as a substitute.
QString familyTheBrowserUses(const QString &family)
{
    static const QStringList equivalents[] = {
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")},
        {QStringLiteral("Cambria"), QStringLiteral("Caladea")},
        {QStringLiteral("Calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("Symbol"), QStringLiteral("Symbol Neu")},
    };
    static const QStringList generic = {QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                        QStringLiteral("monospace"), QStringLiteral("cursive"),
                                        QStringLiteral("fantasy")};
    static QHash<QString, QString> known;
    if (const auto found = known.constFind(family); found != known.cend())
        return *found;
    auto installed = [](const QString &name) { return QFontDatabase::hasFamily(name); };
    QString used;
    if (generic.contains(family, Qt::CaseInsensitive) || installed(family)) {
        used = family;
    } else {
        for (const QStringList &group : equivalents) {
            if (!group.contains(family, Qt::CaseInsensitive))
                continue;
            const auto member = std::find_if(group.cbegin(), group.cend(), installed);
            if (member != group.cend())
                used = *member;
        }
        if (used.isEmpty())
            used = family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("serif")
                : familyTheBrowserUses(QStringLiteral("Times New Roman"));
    }
    known.insert(family, used);
    return used;
}

QFont boxFont(const TextBoxStyle &s)
{
    QFont font;
    font.setFamily(familyTheBrowserUses(s.fontFamily));
    font.setPointSizeF(pointsForCssPx(s.fontSizePx));
    font.setWeight(s.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(s.italic);
    // An em of letter spacing on the box is a length the whole story inherits.
    font.setLetterSpacing(QFont::AbsoluteSpacing, s.letterSpacingPx);
    return font;
}

// Nothing is laid out here: Qt lays a document out when it is first asked
// where its text stands, and then only as far as it is asked.
void prepareStory(QTextDocument &doc, const TextBoxInput &in, const QFont &font, double width)
{
    const TextBoxStyle &s = in.style;
    doc.setUseDesignMetrics(true);
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet(defaultStyleSheet(s.fontSizePx, in.links));
    QTextOption option(s.alignment);
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setTextWidth(std::max(0.0, width));
    doc.setHtml(in.story);
    if (s.lineHeightPx) {
        // A line height in percent is a length every line of the story inherits.
        QTextCursor all(&doc);
        all.select(QTextCursor::Document);
        QTextBlockFormat fixed;
        fixed.setLineHeight(*s.lineHeightPx, QTextBlockFormat::FixedHeight);
        all.mergeBlockFormat(fixed);
    }
}

// How far a story's text reaches down, as far as it was laid out.
struct TextExtent {
    double height = 0;
    bool complete = true; // false: more text follows below `height`

    bool passes(double limit) const { return !complete || height > limit + 0.5; }
};

// Lays the story out down to `limit` (all of it for a negative limit): block
// by block, so that the rest of a long story is never laid out.
TextExtent measure(QTextDocument &doc, double limit)
{
    if (limit < 0)
        return {doc.size().height(), true};
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    TextExtent extent;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        extent.height = std::max(extent.height, layout->blockBoundingRect(block).bottom());
        if (extent.height > limit + 0.5) {
            extent.complete = block.next().isValid();
            return extent;
        }
    }
    return extent;
}

// Qt puts the baseline of a line of fixed height at four fifths of it; the
// browser centres the font's ascent and descent in it.
double baselineShift(const TextBoxStyle &s, const QFont &font)
{
    if (!s.lineHeightPx)
        return 0;
    const QFontMetricsF metrics(font);
    const double line = *s.lineHeightPx;
    return (line - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent() - line * 4 / 5;
}

void fillBorder(QPainter &p, const QRectF &outer, double width, const QColor &colour)
{
    if (width <= 0 || colour.alpha() == 0)
        return;
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    p.fillRect(QRectF(outer.left(), outer.top(), outer.width(), width), colour);
    p.fillRect(QRectF(outer.left(), inner.bottom(), outer.width(), width), colour);
    p.fillRect(QRectF(outer.left(), inner.top(), width, inner.height()), colour);
    p.fillRect(QRectF(inner.right(), inner.top(), width, inner.height()), colour);
}

// The scroll bars the browser gives a box that scrolls, scrolled to the top.
void drawScrollBars(QPainter &p, const QRectF &padding, bool vertical, bool horizontal, double contentHeight)
{
    const double bar = ScrollBarPx;
    if (vertical) {
        const QRectF track(padding.right() - bar, padding.top(), bar, padding.height() - (horizontal ? bar : 0));
        p.fillRect(track, ScrollTrack);
        // The arrow buttons take a bar's width at each end.
        const double room = track.height() - 2 * bar;
        if (room > 0) {
            const double shown = contentHeight > 0 ? std::min(1.0, track.height() / contentHeight) : 1.0;
            p.fillRect(QRectF(track.left() + 2, track.top() + bar, bar - 4, std::max(room * shown, bar / 2)),
                       ScrollThumb);
        }
    }
    if (horizontal) {
        const QRectF track(padding.left(), padding.bottom() - bar, padding.width() - (vertical ? bar : 0), bar);
        p.fillRect(track, ScrollTrack);
        if (track.width() > 2 * bar)
            p.fillRect(QRectF(track.left() + bar, track.top() + 2, track.width() - 2 * bar, bar - 4), ScrollThumb);
    }
    if (vertical && horizontal)
        p.fillRect(QRectF(padding.right() - bar, padding.bottom() - bar, bar, bar), ScrollCorner);
}

// A small red square with a plus, inside the box's bottom right corner.
void drawOverflowMark(QPainter &p, const QRectF &borderBox)
{
    const double size = std::min({OverflowMarkPx, borderBox.width(), borderBox.height()});
    const QRectF mark(borderBox.right() - size - 1, borderBox.bottom() - size - 1, size, size);
    p.fillRect(mark, OverflowRed);
    p.setPen(QPen(Qt::white, 1));
    const QPointF c = mark.center();
    p.drawLine(QPointF(c.x() - size / 4, c.y()), QPointF(c.x() + size / 4, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - size / 4), QPointF(c.x(), c.y() + size / 4));
}

} // namespace

bool storyHasLinks(const QString &story)
{
    return story.contains(QLatin1String("<a"), Qt::CaseInsensitive);
}

TextBoxPicture renderTextBox(const TextBoxInput &in)
{
    const TextBoxStyle &s = in.style;
    const double toCanvas = CanvasPxPerCssPx;
    // The box in CSS pixels, from the outer edge of its border.
    const double width = in.size.width() / toCanvas;
    const double height = in.size.height() / toCanvas;
    const double inset = s.borderPx + s.paddingPx;
    const QRectF borderBox(0, 0, width + 2 * inset, height + 2 * inset);
    const QRectF paddingBox = borderBox.adjusted(s.borderPx, s.borderPx, -s.borderPx, -s.borderPx);

    bool vertical = s.overflow == Overflow::Scroll;
    const bool horizontal = s.overflow == Overflow::Scroll;
    const double available = height - (horizontal ? ScrollBarPx : 0);
    const bool hasText = !in.story.isEmpty() && s.fontSizePx > 0;
    StoryDocument doc;
    const QFont font = hasText ? boxFont(s) : QFont();
    TextExtent text;
    if (hasText) {
        prepareStory(doc, in, font, width - (vertical ? ScrollBarPx : 0));
        // A box that clips its text needs the story laid out only as far as it shows.
        text = measure(doc, s.overflow == Overflow::Hidden ? available : -1);
        if (s.overflow == Overflow::Auto && text.passes(available)) {
            vertical = true;
            doc.setTextWidth(std::max(0.0, width - ScrollBarPx));
            text = measure(doc, -1);
        }
    }
    const double shift = hasText ? baselineShift(s, font) : 0;

    TextBoxPicture picture;
    picture.overflowed = text.passes(available);
    double pictureHeight = borderBox.height();
    if (s.overflow == Overflow::Visible)
        pictureHeight = std::max(pictureHeight, inset + shift + text.height);
    picture.size = QSizeF(borderBox.width(), pictureHeight) * toCanvas;
    picture.borderBox = QRectF(borderBox.topLeft() * toCanvas, borderBox.size() * toCanvas);
    picture.contentBox = QRectF(QPointF(inset, inset) * toCanvas, QSizeF(width, height) * toCanvas);

    const qreal ratio = in.devicePixelRatio;
    const QSize pixels(int(std::ceil(picture.size.width() * ratio - 0.01)),
                       int(std::ceil(picture.size.height() * ratio - 0.01)));
    if (pixels.isEmpty())
        return picture;
    picture.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.image.setDevicePixelRatio(ratio);
    picture.image.fill(Qt::transparent);

    QPainter p(&picture.image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.save();
    p.scale(toCanvas, toCanvas);
    if (s.background.alpha() > 0)
        p.fillRect(borderBox, s.background);
    fillBorder(p, borderBox, s.borderPx, s.borderColour);
    if (hasText) {
        p.save();
        if (s.overflow != Overflow::Visible)
            p.setClipRect(paddingBox);
        p.translate(inset, inset + shift);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, s.colour);
        // Only what shows is laid out and drawn.
        if (s.overflow != Overflow::Visible)
            context.clip = QRectF(-inset, -inset - shift, paddingBox.width(), paddingBox.height());
        doc.documentLayout()->draw(&p, context);
        p.restore();
    }
    if (vertical || horizontal)
        drawScrollBars(p, paddingBox, vertical, horizontal, text.height + 2 * s.paddingPx);
    p.restore();
    if (picture.overflowed)
        drawOverflowMark(p, picture.borderBox);
    return picture;
}

} // namespace velmora
