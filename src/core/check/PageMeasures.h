#pragma once

// What the browser engine measured on a written page, layer by layer, and
// what the file system says about the local files the page names. The engine
// reports its measures as JSON (see MeasureScript.h); the files are looked at
// here, in the program, so that a page is judged by the files that are there
// now, whatever the engine had cached.

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

namespace velmora {

// A local file a picture or a link names.
struct LocalFile {
    bool local = false;   // a file: URL (a relative name resolves to one)
    QString path;         // the local path, without query and fragment
    bool exists = false;  // something is there (a file or a folder)
    bool regular = false; // a regular file
    bool readable = false;
    qint64 size = 0;      // of a regular file
};

struct PictureMeasure {
    QString url;          // as the engine resolved it
    QString written;      // the src attribute as the page has it
    bool loaded = false;  // the engine decoded it (natural width above 0)
    QSize natural;        // the picture's own size in pixels
    QSize shown;          // the size it is drawn at, in CSS pixels
    QRectF box;           // where it is drawn, CSS pixels from the page's top left corner
    LocalFile file;
};

struct LinkMeasure {
    QString url;          // as the engine resolved it
    QString written;      // the href attribute as the page has it
    LocalFile file;
};

// A family the page asks for that the engine does not have.
struct FontMeasure {
    QString asked;
    QString used;         // empty: the engine's default font
};

struct LayerMeasure {
    int slot = 0;         // the N of "layerN"
    int order = 0;        // place among the layers in the page, first is 0
    int zIndex = 0;       // "auto" counts as 0
    QRectF box;           // the layer's border box, CSS pixels
    QString overflow;     // the computed overflow ("hidden", "scroll", "visible", ...)
    int scrollHeight = 0; // the height its content needs, CSS pixels
    int clientHeight = 0; // the height it shows, CSS pixels
    bool opaque = false;  // its background hides what lies under it
    QList<PictureMeasure> pictures;
    QList<LinkMeasure> links;
    QList<FontMeasure> missingFonts;
};

struct PageMeasures {
    QString pagePath;     // the file the page is checked as
    QString defaultFont;  // the family the engine shows when none asked for is there
    QList<LayerMeasure> layers;
};

// CSS pixels and millimetres: 96 pixels to the inch.
inline constexpr double CssPxPerMm = 96.0 / 25.4;

// Reads the engine's JSON. False, with *error set, when it is not the shape
// the measuring script writes.
bool readMeasures(const QByteArray &json, PageMeasures *measures, QString *error);

// Fills in what the file system says about every local picture and link.
void lookAtLocalFiles(PageMeasures &measures);

// What stands at a URL the engine resolved: for a file: URL, the file.
LocalFile localFileAt(const QString &url);

} // namespace velmora
