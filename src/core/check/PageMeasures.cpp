#include "core/check/PageMeasures.h"

#include "core/projectfile/RegularFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace velmora {

namespace {

QRectF rectOf(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    if (a.size() != 4)
        return {};
    return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
}

QSize sizeOf(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    if (a.size() != 2)
        return {};
    return {a[0].toInt(), a[1].toInt()};
}

PictureMeasure pictureOf(const QJsonObject &o)
{
    PictureMeasure p;
    p.url = o.value(QLatin1String("url")).toString();
    p.written = o.value(QLatin1String("written")).toString();
    p.loaded = o.value(QLatin1String("loaded")).toBool();
    p.natural = sizeOf(o.value(QLatin1String("natural")));
    p.shown = sizeOf(o.value(QLatin1String("shown")));
    p.box = rectOf(o.value(QLatin1String("box")));
    return p;
}

LayerMeasure layerOf(const QJsonObject &o)
{
    LayerMeasure l;
    l.slot = o.value(QLatin1String("slot")).toInt();
    l.order = o.value(QLatin1String("order")).toInt();
    l.zIndex = o.value(QLatin1String("z")).toInt();
    l.box = rectOf(o.value(QLatin1String("box")));
    l.overflow = o.value(QLatin1String("overflow")).toString();
    l.scrollHeight = o.value(QLatin1String("scrollHeight")).toInt();
    l.clientHeight = o.value(QLatin1String("clientHeight")).toInt();
    l.opaque = o.value(QLatin1String("opaque")).toBool();
    for (const QJsonValue &v : o.value(QLatin1String("pictures")).toArray())
        l.pictures << pictureOf(v.toObject());
    for (const QJsonValue &v : o.value(QLatin1String("links")).toArray()) {
        const QJsonObject link = v.toObject();
        l.links << LinkMeasure{link.value(QLatin1String("url")).toString(),
                               link.value(QLatin1String("written")).toString(), {}};
    }
    for (const QJsonValue &v : o.value(QLatin1String("fonts")).toArray()) {
        const QJsonObject font = v.toObject();
        l.missingFonts << FontMeasure{font.value(QLatin1String("asked")).toString(),
                                      font.value(QLatin1String("used")).toString()};
    }
    return l;
}

} // namespace

bool readMeasures(const QByteArray &json, PageMeasures *measures, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()
        || !doc.object().value(QLatin1String("layers")).isArray()) {
        if (error)
            *error = QStringLiteral("the browser engine's measures could not be read");
        return false;
    }
    measures->layers.clear();
    for (const QJsonValue &v : doc.object().value(QLatin1String("layers")).toArray())
        measures->layers << layerOf(v.toObject());
    return true;
}

LocalFile localFileAt(const QString &url)
{
    LocalFile f;
    const QUrl u(url);
    if (!u.isValid() || !u.isLocalFile())
        return f;
    f.local = true;
    f.path = u.toLocalFile();
    // Only looked at, never opened: a name may stand for a pipe or a device.
    const FileCheck check = checkRegularFile(f.path);
    f.exists = check.refusal != FileRefusal::Missing;
    f.regular = check.ok();
    f.size = check.size;
    f.readable = f.regular && QFileInfo(f.path).isReadable();
    return f;
}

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
