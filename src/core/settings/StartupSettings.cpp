/*
 * Converts the per-user startup settings between their stored texts and the document and
 * edit-session fields. settingKeys names every accepted key with its kind, and isValidSetting
 * checks a "Startup/" key against that list; the settings file uses it to drop anything else it
 * reads. readStartupSettings takes each value through the same parsers, with a fallback, and
 * storeExitSettings sets all nine values before a single saveSettings call, whose failure
 * settingsNotWrittenText turns into a message text.
 */
#include "core/settings/StartupSettings.h"

#include "core/settings/SettingsStore.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <cmath>

namespace velmora {

namespace {

enum class SettingKind { Path, Int16, Boolean };

struct SettingKey {
    const char *name;
    SettingKind kind;
};

const SettingKey settingKeys[] = {
    {"SaveFileName", SettingKind::Path},     {"OpenFileName", SettingKind::Path},
    {"ImageFileName", SettingKind::Path},    {"SaveHtmlFileName", SettingKind::Path},
    {"HBottomVal", SettingKind::Int16},      {"HRightVal", SettingKind::Int16},
    {"GuidesVisible", SettingKind::Boolean}, {"BackImage", SettingKind::Boolean},
    {"BackPath", SettingKind::Path},
};

// The longest path the system opens.
constexpr qsizetype LongestPath = 4096;

} // namespace

std::optional<qint16> settingToInt16(const QString &text)
{
    bool ok = false;
    // The text is read as a number first, so "12.5" becomes 12 and "13.5" 14 after rounding half
    // to even; non-numbers, infinite values and results outside -32768 to 32767, such as "40000",
    // give nothing.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double r = roundHalfToEven(v);
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return qint16(r);
}

std::optional<bool> settingToBoolean(const QString &text)
{
    const QString t = text.trimmed();
    // The words match in any case; otherwise a number decides, "0" giving false and "-1" or "2.5"
    // true, while NaN and any other text give nothing.
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || std::isnan(v))
        return std::nullopt;
    return v != 0;
}

// Written capitalised; settingToBoolean reads these back because it ignores case.
QString booleanSettingText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool isValidSetting(const QString &key, const QString &value)
{
    static const QString section = QStringLiteral("Startup/");
    // Keys outside this section, and names not listed in settingKeys, are refused whatever their
    // value.
    if (!key.startsWith(section))
        return false;
    const QStringView name = QStringView(key).sliced(section.size());
    for (const SettingKey &k : settingKeys) {
        if (name != QLatin1String(k.name))
            continue;
        switch (k.kind) {
        // A path is refused when it is longer than 4096 characters or holds a NUL character.
        case SettingKind::Path: return value.size() <= LongestPath && !value.contains(QChar(0));
        case SettingKind::Int16: return settingToInt16(value).has_value();
        case SettingKind::Boolean: return settingToBoolean(value).has_value();
        }
    }
    return false;
}

void readStartupSettings(PageDocument &doc, EditSession &session, SettingsStore &store)
{
    auto text = [&](const char *key) { return store.setting(QString::fromLatin1(key)).value_or(QString()); };
    // A missing or unparsable number falls back to 640 for HBottomVal and 448 for HRightVal; a
    // missing or unparsable boolean reads as false, and a missing path as empty.
    auto int16 = [&](const char *key, qint16 fallback) {
        const auto stored = store.setting(QString::fromLatin1(key));
        return stored ? settingToInt16(*stored).value_or(fallback) : fallback;
    };
    auto boolean = [&](const char *key) {
        const auto stored = store.setting(QString::fromLatin1(key));
        return stored ? settingToBoolean(*stored).value_or(false) : false;
    };
    session.OpenFileName = text("OpenFileName");
    session.ImageFileName = text("ImageFileName");
    session.SaveHtmlFileName = text("SaveHtmlFileName");
    doc.HBottomVal = int16("HBottomVal", 640);
    doc.HRightVal = int16("HRightVal", 448);
    doc.GuidesVisible = boolean("GuidesVisible");
    doc.BackImage = boolean("BackImage");
    doc.BackPath = text("BackPath");
}

bool storeExitSettings(const PageDocument &doc, const EditSession &session, SettingsStore &store, QString *where,
                       QString *why)
{
    // Every value is set before the single save; where and why are filled in by the store on
    // failure, and its result is passed on unchanged.
    store.setSetting(QStringLiteral("SaveFileName"), session.SaveFileName);
    store.setSetting(QStringLiteral("OpenFileName"), session.OpenFileName);
    store.setSetting(QStringLiteral("ImageFileName"), session.ImageFileName);
    store.setSetting(QStringLiteral("SaveHtmlFileName"), session.SaveHtmlFileName);
    store.setSetting(QStringLiteral("HBottomVal"), QString::number(doc.HBottomVal));
    store.setSetting(QStringLiteral("HRightVal"), QString::number(doc.HRightVal));
    store.setSetting(QStringLiteral("GuidesVisible"), booleanSettingText(doc.GuidesVisible));
    store.setSetting(QStringLiteral("BackImage"), booleanSettingText(doc.BackImage));
    store.setSetting(QStringLiteral("BackPath"), doc.BackPath);
    return store.saveSettings(where, why);
}

QString settingsNotWrittenText(const QString &where, const QString &why)
{
    // Lines break with CR LF, and blank lines set the path and the reason apart.
    return QStringLiteral("The settings could not be written to\r\n%1\r\n\r\n%2\r\n\r\n"
                          "The settings of the last run stay as they were.")
        .arg(where, why);
}

} // namespace velmora
