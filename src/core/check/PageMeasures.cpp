/*
 * Turns the browser engine's JSON into PageMeasures, then asks the file system about each local
 * file the page names. readMeasures checks the document's shape and rebuilds the layer list, with
 * one helper per kind of object (layer, picture, link, font) reading members by name.
 * lookAtLocalFiles has to run afterwards, because parsing leaves every LocalFile at its defaults.
 * A member that is absent or of the wrong JSON type does not fail the read: it becomes zero,
 * false, an empty text, or an empty rect or size.
 */
#include "core/check/PageMeasures.h"

#include "core/projectfile/RegularFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace velmora {

namespace {

// A member of one of the script's objects, by the name the script gives it.
QJsonValue at(const QJsonObject &o, const char *name)
{
    return o.value(QLatin1String(name));
}

QRectF rectOf(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    // Anything but an array of exactly four numbers, a missing member included, gives an empty
    // rect; the four values are x, y, width and height, in the order QRectF takes them.
    if (a.size() != 4)
        return {};
    return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
}

QSize sizeOf(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    if (a.size() != 2)
        return {};
    // Anything but a two-element array gives an invalid QSize; the elements are read as whole
    // pixels.
    return {a[0].toInt(), a[1].toInt()};
}

PictureMeasure pictureOf(const QJsonObject &o)
{
    PictureMeasure p;
    p.url = at(o, "url").toString();
    p.written = at(o, "written").toString();
    p.loaded = at(o, "loaded").toBool();
    p.natural = sizeOf(at(o, "natural"));
    p.shown = sizeOf(at(o, "shown"));
    p.box = rectOf(at(o, "box"));
    return p;
}

LayerMeasure layerOf(const QJsonObject &o)
{
    LayerMeasure l;
    l.slot = at(o, "slot").toInt();
    l.order = at(o, "order").toInt();
    l.zIndex = at(o, "z").toInt();
    l.box = rectOf(at(o, "box"));
    l.overflow = at(o, "overflow").toString();
    l.scrollHeight = at(o, "scrollHeight").toInt();
    l.clientHeight = at(o, "clientHeight").toInt();
    l.opaque = at(o, "opaque").toBool();
    for (const QJsonValue &v : at(o, "pictures").toArray())
        l.pictures << pictureOf(v.toObject());
    for (const QJsonValue &v : at(o, "links").toArray()) {
        const QJsonObject link = v.toObject();
        // The file part is left empty here and is filled only by lookAtLocalFiles.
        l.links << LinkMeasure{at(link, "url").toString(), at(link, "written").toString(), {}};
    }
    for (const QJsonValue &v : at(o, "fonts").toArray()) {
        const QJsonObject font = v.toObject();
        // The engine lists only families it lacks, so every entry read here becomes a missing
        // font.
        l.missingFonts << FontMeasure{at(font, "asked").toString(), at(font, "used").toString()};
    }
    return l;
}

} // namespace

bool readMeasures(const QByteArray &json, PageMeasures *measures, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    // The engine's output is refused when it does not parse, its root is not an object, or it has
    // no "layers" array; an empty array is accepted and gives no layers.
    if (parse.error != QJsonParseError::NoError || !doc.isObject() || !at(doc.object(), "layers").isArray()) {
        if (error)
            *error = QStringLiteral("the browser engine's measures could not be read");
        return false;
    }
    // The old layers are dropped only once the input has passed the check, so a failed read leaves
    // *measures as it was; pagePath and defaultFont are never touched here.
    measures->layers.clear();
    for (const QJsonValue &v : at(doc.object(), "layers").toArray())
        measures->layers << layerOf(v.toObject());
    return true;
}

LocalFile localFileAt(const QString &url)
{
    LocalFile f;
    const QUrl u(url);
    // A URL without the file scheme, for example an http address, returns a LocalFile with local
    // false and every other member at its default.
    if (!u.isValid() || !u.isLocalFile())
        return f;
    f.local = true;
    f.path = u.toLocalFile();
    // Only looked at, never opened: a name may stand for a pipe or a device.
    const FileCheck check = checkRegularFile(f.path);
    // exists holds for anything the check does not report as missing, a folder included, while
    // regular needs the check to pass; for a folder this gives exists true and regular false.
    f.exists = check.refusal != FileRefusal::Missing;
    f.regular = check.ok();
    f.size = check.size;
    // Readability is asked only of a regular file, so a folder or a device is never reported as
    // readable.
    f.readable = f.regular && QFileInfo(f.path).isReadable();
    return f;
}

// Overwrites any file information already present, so running it again reflects the files as they
// are now.
void lookAtLocalFiles(PageMeasures &measures)
{
    for (LayerMeasure &layer : measures.layers) {
        for (PictureMeasure &p : layer.pictures)
            p.file = localFileAt(p.url);
        for (LinkMeasure &l : layer.links)
            l.file = localFileAt(l.url);
    }
}

} // namespace velmora
