#pragma once

// The program's platform services, made of Qt's: message boxes, file and font
// dialogs, the desktop's "open" action, the settings store, the instance lock.

#include "ui/shell/PlatformServices.h"

#include <QLockFile>
#include <QSettings>

#include <memory>

namespace velmora {

class QtPlatformServices : public PlatformServices
{
public:
    QtPlatformServices();
    ~QtPlatformServices() override;

    MsgAnswer messageBox(QWidget *parent, const QString &text, const QString &title, MsgIcon icon,
                         MsgButtons buttons) override;
    int question(QWidget *parent, const QString &text, const QString &title, MsgIcon icon, const QStringList &buttons,
                 int defaultButton, int escapeButton) override;
    bool showOpen(QWidget *parent, DialogRequest &dialog) override;
    bool showSave(QWidget *parent, DialogRequest &dialog) override;
    bool showFont(QWidget *parent, DialogRequest &dialog) override;
    bool openWithDesktop(const QString &path) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    QSize screenSize() override;
    QString programFolder() override;
    QString outputFolder() override;
    QString recoveryFolder() override;
    QString resourcePath(const QString &name) override;
    bool anotherInstanceRunning() override;
    void endProcessNow() override;
    std::optional<QString> setting(const QString &key) override;
    void setSetting(const QString &key, const QString &value) override;
    bool saveSettings(QString *where, QString *why) override;
    std::unique_ptr<PreviewView> createPreviewView(QWidget *parent, QString *error) override;
    std::unique_ptr<PageProbe> createPageProbe(QString *error) override;

private:
    bool showFileDialog(QWidget *parent, DialogRequest &dialog, bool save);
    QSettings &store();

    std::unique_ptr<QLockFile> m_instanceLock;
    std::unique_ptr<QSettings> m_settings; // made on first use
};

// The folder output.html and preview.html go to for a program in
// programFolder: beside it in a build tree (resources beside the program)
// whose folder is writable, and userDataFolder for an installed program (its
// resources in ../share/velmora-dtp) whatever the permissions.
QString outputFolderFor(const QString &programFolder, const QString &userDataFolder);

} // namespace velmora
