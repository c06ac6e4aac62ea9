#pragma once

// Where the per-user settings are kept: the section "Startup" of
// "Velmora DTP". The program's platform services are one; a test gives its own.

#include <QString>

#include <optional>

namespace velmora {

class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<QString> setting(const QString &key) = 0;
    virtual void setSetting(const QString &key, const QString &value) = 0;
    // Writes the settings set so far to the store. On failure the store keeps
    // what it held before; false, with the store's file and the reason in words.
    virtual bool saveSettings(QString * /*where*/, QString * /*why*/) { return true; }
};

} // namespace velmora
