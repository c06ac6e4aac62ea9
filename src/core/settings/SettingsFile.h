#pragma once

// The file that holds the per-user settings: an INI file in the place and the
// dialect of QSettings' own, so an existing settings file is read as before and
// QSettings::IniFormat reads this one. Two things differ from Qt's own INI
// handling. Every value is written between double quotes, so commas, ";",
// blanks at either end, quotes and backslashes come back exactly; an unquoted
// value (a file edited by hand) is taken whole, commas included, instead of
// being read as a list. A line that is not UTF-8 is no setting, and the
// store keeps only the program's own settings with valid values
// (isValidSetting), so a damaged file is not written back. And the file is
// replaced only when every byte of the new text has reached the disk: on a
// full disk the old file stays whole.

#include <QByteArray>
#include <QSettings>
#include <QString>

namespace velmora {

// The settings as the file's text, CR LF line ends, UTF-8.
QByteArray settingsFileText(const QSettings::SettingsMap &map);
// The settings of a file's text; keys are "Section/Key" ("Startup/BackPath").
// Lines that are not UTF-8, and the keys under such a section header, are left out.
QSettings::SettingsMap readSettingsFileText(const QByteArray &bytes);

// The format to open QSettings with; registered on first use, files end in ".conf".
QSettings::Format settingsFileFormat();
// Why the last write of a settings file failed, in plain words; empty when the
// failure came before anything was written (the file's lock could not be made).
QString lastSettingsWriteFailure();

} // namespace velmora
