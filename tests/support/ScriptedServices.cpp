#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>

namespace velmora {

ScriptedServices::ScriptedServices() = default;

MsgAnswer ScriptedServices::messageBox(QWidget *, const QString &text, const QString &title,
                                       MsgIcon icon, MsgButtons buttons)
{
    messages.append({text, title, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

bool ScriptedServices::runDialog(const QString &kind, QList<DialogScript> &scripts, CommonDialog &d)
{
    dialogCalls.append({kind, d.FileName, d.Filter, d.DefaultExt, d.FontName, d.Flags,
                        d.CancelError, d.FontSize, d.FontBold, d.FontItalic});
    if (scripts.isEmpty())
        return false; // an unscripted dialog is cancelled
    return scripts.takeFirst()(d);
}

bool ScriptedServices::showOpen(QWidget *, CommonDialog &d) { return runDialog("open", openScripts, d); }
bool ScriptedServices::showSave(QWidget *, CommonDialog &d) { return runDialog("save", saveScripts, d); }
bool ScriptedServices::showFont(QWidget *, CommonDialog &d) { return runDialog("font", fontScripts, d); }

bool ScriptedServices::openWithDesktop(const QString &path)
{
    openedFiles.append(path);
    return openSucceeds;
}

QString ScriptedServices::resourcePath(const QString &name)
{
    return QDir(folder.path()).filePath(name);
}

std::optional<QString> ScriptedServices::setting(const QString &key)
{
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key);
}

void ScriptedServices::setSetting(const QString &key, const QString &value)
{
    settings.insert(key, value);
    settingWrites.append(key);
}

void ScriptedServices::installResources()
{
    const QDir from(qEnvironmentVariable("VELMORA_PROGRAM_DIR"));
    for (const char *name : {"toscana.bmp", "big.bmp", "corner.bmp", "clear.gif", "help.html", "splash.png"})
        QFile::copy(from.filePath(QString::fromLatin1(name)), resourcePath(QString::fromLatin1(name)));
}

} // namespace velmora
