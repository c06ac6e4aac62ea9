#pragma once

// The nine per-user settings ("Velmora DTP", section "Startup"): read at
// start-up into the document and the editing state (the file dialogs' four
// file names), written from them when the program closes (see
// ui/shell/ExitSettings.h for the write that tells the user).

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora {

class EditSession;
class PageDocument;
class SettingsStore;

// "12", " -3 ", "2.5" (rounded, halves to even); nothing when not a number
// or outside the 16-bit range.
std::optional<qint16> settingToInt16(const QString &text);
// "True"/"false" in any letter case, or a number (0 is false).
std::optional<bool> settingToBoolean(const QString &text);
QString booleanSettingText(bool value); // "True" / "False"

// Whether the settings file's "Section/Key" ("Startup/HBottomVal") is one of
// the nine settings and `value` a value of its kind: a number or a Boolean as
// above, or a path (no NUL, at most 4096 characters). Anything else is no
// setting: the store drops it, so that junk neither stays nor grows.
bool isValidSetting(const QString &key, const QString &value);

// Reads the eight keys start-up reads, in their order; a missing key or a
// value that does not convert gives the key's default.
void readStartupSettings(PageDocument &doc, EditSession &session, SettingsStore &store);
// Writes all nine keys in their order and saves them. When the store cannot
// keep them the earlier settings stay; false then, with the store's file and
// the reason in words.
bool storeExitSettings(const PageDocument &doc, const EditSession &session, SettingsStore &store, QString *where,
                       QString *why);
// What the user is told when the settings could not be stored.
QString settingsNotWrittenText(const QString &where, const QString &why);

} // namespace velmora
