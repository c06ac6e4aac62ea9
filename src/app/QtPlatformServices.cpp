/*
 * Answers the program's platform requests with Qt widgets and services. Each dialog call builds a
 * Qt dialog, runs it modally with exec and copies the user's choice back into the caller's values,
 * returning false when the user cancels. Settings live in one per-user native store shared by
 * every call, under a Startup group. The instance lock is made on the first anotherInstanceRunning
 * call and kept for the object's life; endProcessNow releases it before ending the process.
 */
#include "app/QtPlatformServices.h"

#include "app/CommonDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>

namespace velmora {

namespace {

// One settings store for the whole process, made on first use and shared by setting and
// setSetting.
QSettings &store()
{
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("Velmora DTP"), QStringLiteral("Velmora DTP"));
    return settings;
}

// Every key goes under the Startup group, so a key "X" is stored as "Startup/X".
QString settingKey(const QString &key) { return QStringLiteral("Startup/") + key; }

} // namespace

QtPlatformServices::QtPlatformServices() = default;
QtPlatformServices::~QtPlatformServices() = default;

// Maps the icon and button choices onto a QMessageBox; only YesNoCancel gets a default button
// (Yes) and an escape button (Cancel). Any result other than Yes, No or Ok comes back as Cancel.
MsgAnswer QtPlatformServices::messageBox(QWidget *parent, const QString &text, const QString &title,
                                         MsgIcon icon, MsgButtons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default: return MsgAnswer::Cancel;
    }
}

bool QtPlatformServices::showFileDialog(QWidget *parent, CommonDialog &d, bool save)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode((d.Flags & CommonDialog::FileMustExist) ? QFileDialog::ExistingFile
                                                                     : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the prompt stays only when OverwritePrompt is set.
    if (!(d.Flags & CommonDialog::OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt reads the globs from the parentheses: "Pictures" with "*.gif" becomes "Pictures (*.gif)",
    // while a description that already holds its pattern is used as it is.
    QStringList filters;
    for (const auto &entry : d.filterEntries())
        filters << (entry.description.contains(entry.pattern)
                        ? entry.description
                        : entry.description + QStringLiteral(" (") + entry.pattern + u')');
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(d.DefaultExt);
    if (!d.FileName.isEmpty())
        dialog.selectFile(d.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    // "The folder must exist": the dialog never offers a missing folder, but a
    // typed name may still point into one.
    if ((d.Flags & CommonDialog::PathMustExist) && !QFileInfo(chosen).absoluteDir().exists())
        return false;
    d.FileName = QDir::toNativeSeparators(chosen);
    return true;
}

bool QtPlatformServices::showOpen(QWidget *parent, CommonDialog &d) { return showFileDialog(parent, d, false); }
bool QtPlatformServices::showSave(QWidget *parent, CommonDialog &d) { return showFileDialog(parent, d, true); }

// Starts from d's name, size, bold and italic; a size of zero or less keeps the font's default
// size. On OK all four go back into d, the size as a float; on cancel d is untouched.
bool QtPlatformServices::showFont(QWidget *parent, CommonDialog &d)
{
    QFont initial(d.FontName);
    if (d.FontSize > 0)
        initial.setPointSizeF(d.FontSize);
    initial.setBold(d.FontBold);
    initial.setItalic(d.FontItalic);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return false;
    d.FontName = chosen.family();
    d.FontSize = float(chosen.pointSizeF());
    d.FontBold = chosen.bold();
    d.FontItalic = chosen.italic();
    return true;
}

bool QtPlatformServices::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtPlatformServices::beep() { QApplication::beep(); }
QString QtPlatformServices::clipboardText() { return QGuiApplication::clipboard()->text(); }
void QtPlatformServices::setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

// With no primary screen reported, 1024 by 768 pixels stands in.
QSize QtPlatformServices::screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

QString QtPlatformServices::programFolder() { return QCoreApplication::applicationDirPath(); }

QString QtPlatformServices::outputFolder()
{
    // A system-wide installation cannot write beside the program; the pages
    // then go to the user's own data folder.
    const QString program = programFolder();
    if (QFileInfo(program).isWritable())
        return program;
    // mkpath makes the folder with any missing parents and does nothing when it already exists.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

// Looks beside the program first, then in a shared-data folder one level above it; when neither
// holds the name, the path beside the program comes back anyway.
QString QtPlatformServices::resourcePath(const QString &name)
{
    const QDir program(programFolder());
    if (program.exists(name))
        return program.filePath(name);
    const QString installed = program.filePath(QStringLiteral("../share/velmora-dtp/") + name);
    // cleanPath folds the ".." away so the result reads as a plain path.
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return program.filePath(name);
}

// The first call makes the lock and tries it once without waiting; failing means another process
// holds it. A failed try leaves the unlocked lock object in place, so every later call keeps
// answering true.
bool QtPlatformServices::anotherInstanceRunning()
{
    if (!m_instanceLock) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QDir().mkpath(dir);
        m_instanceLock = std::make_unique<QLockFile>(QDir(dir).filePath(QStringLiteral("velmora-dtp.lock")));
        m_instanceLock->setStaleLockTime(0);
        if (!m_instanceLock->tryLock(0))
            return true;
    }
    return !m_instanceLock->isLocked();
}

// Releases the lock so a following instance can take it, then ends with status 0 through _Exit,
// which runs no destructors or atexit handlers.
void QtPlatformServices::endProcessNow()
{
    if (m_instanceLock)
        m_instanceLock->unlock();
    std::_Exit(0);
}

// nullopt only when the key was never stored; a stored empty text comes back as an empty string.
std::optional<QString> QtPlatformServices::setting(const QString &key)
{
    const QVariant v = store().value(settingKey(key));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void QtPlatformServices::setSetting(const QString &key, const QString &value)
{
    store().setValue(settingKey(key), value);
    // Writes the value to permanent storage at once, since the static store's destructor never
    // runs when the process ends through endProcessNow.
    store().sync();
}

} // namespace velmora
