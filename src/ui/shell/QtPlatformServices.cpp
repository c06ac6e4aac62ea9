/*
 * Builds the platform services from Qt widgets and desktop calls. Message boxes and button
 * questions are made on the heap and watched through a QPointer, because a parent that closes
 * while they are up destroys them too. The file dialog is filled from a DialogRequest and writes
 * the chosen name back into it. Folder and resource lookups tell a build tree from an installed
 * layout by whether ../share/velmora-dtp exists. The only state held across calls is the instance
 * lock, the settings store made on first use, and the browser plug-in factory found once per
 * process.
 */
#include "ui/shell/QtPlatformServices.h"

#include "ui/shell/DialogRequest.h"
#include "ui/shell/FontDialog.h"
#include "core/settings/SettingsFile.h"
#include "core/projectfile/SafeSave.h"
#include "ui/shell/PreviewView.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>

namespace velmora {

namespace {

// Every setting lives in the "Startup" group, so key "X" is stored as "Startup/X"; setting() and
// setSetting() both go through here and so always agree.
QString settingKey(const QString &key) { return QStringLiteral("Startup/") + key; }

} // namespace

QtPlatformServices::QtPlatformServices() = default;
QtPlatformServices::~QtPlatformServices() = default;

// Maps MsgIcon and MsgButtons onto Qt's, runs the box modally and maps the result back. Any result
// other than Yes, No, Ok or the custom button becomes Cancel.
MsgAnswer QtPlatformServices::messageBox(QWidget *parent, const QString &text, const QString &title,
                                         MsgIcon icon, MsgButtons buttons)
{
    // On the heap: a parent window that a timer closes while the box is up
    // takes its child box with it, and the box must not be destroyed twice.
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setWindowTitle(title);
    box->setText(text);
    switch (icon) {
    case MsgIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
    case MsgIcon::Warning: box->setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    // The custom button is the default, so Enter saves anyway, and Esc answers Cancel.
    case MsgButtons::SaveAnywayCancel: {
        QPushButton *save = box->addButton(QStringLiteral("Save Anyway"), QMessageBox::AcceptRole);
        box->setStandardButtons(QMessageBox::Cancel);
        box->setDefaultButton(save);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    }
    }
    // If the parent was destroyed during exec, box is null from here on, so savedAnyway stays
    // false and pressed falls to the switch below.
    const int pressed = box->exec();
    // A button of its own answers with its role rather than a standard button.
    const bool savedAnyway = box && buttons == MsgButtons::SaveAnywayCancel
                             && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
    delete box; // null, and nothing to do, when it went with its parent
    if (savedAnyway)
        return MsgAnswer::Ok;
    switch (pressed) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default: return MsgAnswer::Cancel;
    }
}

// Returns the index of the pressed caption. Example: with {"&Recover", "&Discard", "&Later"},
// default 0 and escape 2, Discard gives 1 and Esc gives 2. A default or escape index outside the
// list sets nothing.
int QtPlatformServices::question(QWidget *parent, const QString &text, const QString &title, MsgIcon icon,
                                 const QStringList &buttons, int defaultButton, int escapeButton)
{
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setWindowTitle(title);
    box->setText(text);
    box->setIcon(icon == MsgIcon::Question      ? QMessageBox::Question
                 : icon == MsgIcon::Warning     ? QMessageBox::Warning
                 : icon == MsgIcon::Critical    ? QMessageBox::Critical
                 : icon == MsgIcon::Information ? QMessageBox::Information
                                                : QMessageBox::NoIcon);
    // One role for all of them keeps the buttons in the order given.
    QList<QPushButton *> pressable;
    for (const QString &caption : buttons)
        pressable << box->addButton(caption, QMessageBox::ActionRole);
    if (defaultButton >= 0 && defaultButton < pressable.size())
        box->setDefaultButton(pressable[defaultButton]);
    if (escapeButton >= 0 && escapeButton < pressable.size())
        box->setEscapeButton(pressable[escapeButton]);
    box->exec();
    // The box went away with its parent, so the answer is the same as for Esc.
    if (!box)
        return escapeButton;
    // clickedButton() is null when no caption was pressed; indexOf then gives -1, which also
    // becomes escapeButton.
    const int pressed = int(pressable.indexOf(static_cast<QPushButton *>(box->clickedButton())));
    delete box;
    return pressed < 0 ? escapeButton : pressed;
}

// Open and save differ in accept mode and file mode. The request's flags choose whether the file
// must already exist, whether an overwrite is confirmed, and whether the folder must exist. Only
// an accepted choice rewrites d.fileName, and it uses native separators; a cancel leaves d as it
// was.
bool QtPlatformServices::showFileDialog(QWidget *parent, DialogRequest &d, bool save)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode((d.flags & DialogRequest::FileMustExist) ? QFileDialog::ExistingFile
                                                                     : QFileDialog::AnyFile);
    if (!(d.flags & DialogRequest::OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const auto &entry : d.filterEntries()) {
        // "*.bmp;*.gif;*.jpg": Qt's file dialog separates patterns with blanks.
        const QString patterns = QString(entry.pattern).replace(u';', u' ');
        // Example: description "Pictures" with pattern "*.bmp;*.gif" becomes "Pictures (*.bmp
        // *.gif)". A description that already holds the raw pattern is used as it stands.
        filters << (entry.description.contains(entry.pattern)
                        ? entry.description
                        : entry.description + QStringLiteral(" (") + patterns + u')');
    }
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(d.defaultSuffix);
    if (!d.fileName.isEmpty())
        dialog.selectFile(d.fileName);
    // A dialog that is accepted with nothing selected counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    // "The folder must exist": the dialog never offers a missing folder, but a
    // typed name may still point into one.
    if ((d.flags & DialogRequest::PathMustExist) && !QFileInfo(chosen).absoluteDir().exists())
        return false;
    d.fileName = QDir::toNativeSeparators(chosen);
    return true;
}

bool QtPlatformServices::showOpen(QWidget *parent, DialogRequest &d) { return showFileDialog(parent, d, false); }
bool QtPlatformServices::showSave(QWidget *parent, DialogRequest &d) { return showFileDialog(parent, d, true); }

bool QtPlatformServices::showFont(QWidget *parent, DialogRequest &d) { return runFontDialog(parent, d); }

bool QtPlatformServices::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtPlatformServices::beep() { QApplication::beep(); }
QString QtPlatformServices::clipboardText() { return QGuiApplication::clipboard()->text(); }
void QtPlatformServices::setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

QSize QtPlatformServices::screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, 1024 by 768 is reported so that callers still get a usable size.
    return screen ? screen->size() : QSize(1024, 768);
}

QString QtPlatformServices::programFolder() { return QCoreApplication::applicationDirPath(); }

// Example: a program in /usr/bin with /usr/share/velmora-dtp present writes to userDataFolder even
// when /usr/bin is writable. A build folder with no share folder beside it is used only if it is
// writable.
QString outputFolderFor(const QString &programFolder, const QString &userDataFolder)
{
    // An installed program's folder (/usr/bin) is no place for the user's
    // pages even where it is writable, as it is for root.
    const bool installed = QFileInfo(QDir(programFolder).filePath(QStringLiteral("../share/velmora-dtp"))).isDir();
    if (!installed && QFileInfo(programFolder).isWritable())
        return programFolder;
    return userDataFolder;
}

QString QtPlatformServices::outputFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = outputFolderFor(programFolder(), data);
    // Only the data folder can be missing, so only it is created before a page is written there.
    if (folder == data)
        QDir().mkpath(data);
    return folder;
}

QString QtPlatformServices::recoveryFolder()
{
    // Only builds the path; the folder is not created here.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("recovery"));
}

// Looks beside the program first, then in ../share/velmora-dtp. When neither holds the file, it
// returns the path beside the program anyway, so callers must cope with a file that does not
// exist.
QString QtPlatformServices::resourcePath(const QString &name)
{
    const QDir program(programFolder());
    if (program.exists(name))
        return program.filePath(name);
    const QString installed = program.filePath(QStringLiteral("../share/velmora-dtp/") + name);
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return program.filePath(name);
}

bool QtPlatformServices::anotherInstanceRunning()
{
    // The lock is made and tried only on the first call, and tryLock(0) does not wait. A failed
    // first attempt leaves the lock unlocked, so every later call answers true without trying
    // again.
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

void QtPlatformServices::endProcessNow()
{
    // std::_Exit runs no destructors, so the lock is released by hand here; otherwise the lock
    // file would stay behind for the next start.
    if (m_instanceLock)
        m_instanceLock->unlock();
    std::_Exit(0);
}

QSettings &QtPlatformServices::store()
{
    // The usual per-user file of the program ("Velmora DTP/Velmora DTP.conf"
    // in the user's configuration folder), in a format that keeps every value
    // exactly and never replaces the file with a short one.
    if (!m_settings)
        m_settings = std::make_unique<QSettings>(settingsFileFormat(), QSettings::UserScope,
                                                 QStringLiteral("Velmora DTP"), QStringLiteral("Velmora DTP"));
    return *m_settings;
}

std::optional<QString> QtPlatformServices::setting(const QString &key)
{
    const QVariant v = store().value(settingKey(key));
    // A key never stored gives nullopt, which callers can tell apart from a stored empty string.
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void QtPlatformServices::setSetting(const QString &key, const QString &value)
{
    store().setValue(settingKey(key), value);
}

// sync() writes any pending values. On failure, where gets the settings file in native separators
// and why gets the reason from lastSettingsWriteFailure(); either pointer may be null.
bool QtPlatformServices::saveSettings(QString *where, QString *why)
{
    QSettings &settings = store();
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (where)
        *where = QDir::toNativeSeparators(settings.fileName());
    if (why)
        *why = saveFailureSentence(lastSettingsWriteFailure());
    return false;
}

namespace {

// The browser engine lives in a plug-in so that the program starts without
// it; it is loaded the first time a preview opens or a page is checked, and
// stays loaded. Null, with the reason after "cannot be shown: " or "cannot be
// checked: ", when it cannot be loaded.
PreviewViewFactory *browserPlugin(const QString &programFolder, QString *error)
{
    // Only a successful load is kept. After a failure factory stays null, so the next preview or
    // check searches and loads again.
    static PreviewViewFactory *factory = nullptr;
    if (factory)
        return factory;
    const QDir program(programFolder);
    QString found;
    // The program's own folder is searched first, then ../lib/velmora-dtp beside it.
    for (const QString &folder : {program.path(), program.filePath(QStringLiteral("../lib/velmora-dtp"))}) {
        const QString candidate = QDir(folder).filePath(QStringLiteral("libvelmora-preview.so"));
        if (QFileInfo::exists(candidate)) {
            found = QDir::cleanPath(candidate);
            break;
        }
    }
    if (found.isEmpty()) {
        if (error)
            *error = QStringLiteral("its browser library (libvelmora-preview.so) was found neither in %1 nor in %2.")
                         .arg(QDir::toNativeSeparators(program.path()),
                              QDir::toNativeSeparators(QDir::cleanPath(program.filePath(QStringLiteral("../lib/velmora-dtp")))));
        return nullptr;
    }
    QPluginLoader loader(found);
    // A library that loads but does not export this interface id also gives null, and the loader's
    // errorString is reported. The local loader going out of scope does not unload the library.
    factory = qobject_cast<PreviewViewFactory *>(loader.instance());
    if (!factory && error)
        *error = QStringLiteral("its browser library could not be loaded.\n\n%1").arg(loader.errorString());
    return factory;
}

// Makes a view or a probe through the browser plug-in. Where the plug-in or
// its engine fails, the error says why after `cannot`, the words that name
// what the user asked for.
template <typename Made, typename Make>
std::unique_ptr<Made> fromBrowserPlugin(const QString &programFolder, const QString &cannot, QString *error, Make make)
{
    // The user's text is built as cannot followed by the reason, for example "The page cannot be
    // checked: its browser library could not be loaded." and then the loader's error.
    QString why;
    PreviewViewFactory *factory = browserPlugin(programFolder, &why);
    if (!factory) {
        if (error)
            *error = cannot + why;
        return nullptr;
    }
    QString engineError;
    // The engine can still fail after the plug-in has loaded; its own error is then placed after
    // cannot in the same way.
    std::unique_ptr<Made> made = make(*factory, &engineError);
    if (!made && error)
        *error = cannot + engineError;
    return made;
}

} // namespace

std::unique_ptr<PreviewView> QtPlatformServices::createPreviewView(QWidget *parent, QString *error)
{
    return fromBrowserPlugin<PreviewView>(programFolder(), QStringLiteral("The text preview cannot be shown: "), error,
                                          [parent](PreviewViewFactory &factory, QString *engineError) {
                                              return factory.createView(parent, engineError);
                                          });
}

std::unique_ptr<PageProbe> QtPlatformServices::createPageProbe(QString *error)
{
    return fromBrowserPlugin<PageProbe>(programFolder(), QStringLiteral("The page cannot be checked: "), error,
                                        [](PreviewViewFactory &factory, QString *engineError) {
                                            return factory.createProbe(engineError);
                                        });
}

} // namespace velmora
