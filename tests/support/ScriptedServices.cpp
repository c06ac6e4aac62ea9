#include "support/ScriptedServices.h"

#include "ui/shell/PreviewView.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace velmora {

ScriptedServices::ScriptedServices() = default;

MsgAnswer ScriptedServices::messageBox(QWidget *parent, const QString &text, const QString &title,
                                       MsgIcon icon, MsgButtons buttons)
{
    messages.append({text, title, icon, buttons});
    if (whileReadingMessage) {
        // A copy is handed to the callback, so messages the callback appends cannot move what it
        // is reading.
        const Message shown = messages.constLast();
        whileReadingMessage(shown);
    }
    // The first queued answer wins; otherwise an Ok-only box answers Ok and any other buttons
    // answer Cancel, so a Yes/No box with nothing queued reads as Cancel.
    const MsgAnswer answer = !answers.isEmpty()              ? answers.takeFirst()
                             : buttons == MsgButtons::Ok ? MsgAnswer::Ok
                                                         : MsgAnswer::Cancel;
    // A queued script runs inside a real modal dialog, so the code under test sees a modal window
    // while the script acts. The zero-delay timer fires once exec() is running and then closes the
    // box. The answer is already fixed, so the script cannot change it.
    if (!whileMessageShown.isEmpty()) {
        const std::function<void()> script = whileMessageShown.takeFirst();
        QDialog box(parent);
        box.setObjectName(QStringLiteral("ScriptedMessageBox"));
        box.setWindowTitle(title);
        QTimer::singleShot(0, &box, [&box, &script] {
            if (script)
                script();
            box.done(QDialog::Accepted);
        });
        box.exec();
    }
    return answer;
}

int ScriptedServices::question(QWidget *, const QString &text, const QString &title, MsgIcon icon,
                               const QStringList &buttons, int defaultButton, int escapeButton)
{
    questions.append({text, title, icon, buttons, defaultButton, escapeButton});
    // With nothing queued, the escape button is returned, as if the user pressed Escape.
    return choices.isEmpty() ? escapeButton : choices.takeFirst();
}

QString ScriptedServices::recoveryFolder()
{
    return recoveryDir.isEmpty() ? QDir(folder.path()).filePath(QStringLiteral("recovery")) : recoveryDir;
}

bool ScriptedServices::runDialog(const QString &kind, QList<DialogScript> &scripts, DialogRequest &d)
{
    // The request is recorded before the script runs, so it shows what the program asked for, not
    // what the script filled in.
    dialogCalls.append({kind, d.fileName, d.filter, d.defaultSuffix, d.fontFamily, d.flags,
                        d.cancelFails, d.fontSize, d.bold, d.italic});
    if (scripts.isEmpty())
        return false; // an unscripted dialog is cancelled
    // The script gets the request by reference to fill in the chosen file or font; its result says
    // whether the dialog was accepted.
    return scripts.takeFirst()(d);
}

bool ScriptedServices::showOpen(QWidget *, DialogRequest &d) { return runDialog("open", openScripts, d); }
bool ScriptedServices::showSave(QWidget *, DialogRequest &d) { return runDialog("save", saveScripts, d); }
bool ScriptedServices::showFont(QWidget *, DialogRequest &d) { return runDialog("font", fontScripts, d); }

bool ScriptedServices::openWithDesktop(const QString &path)
{
    // The path is recorded even when openSucceeds makes the open fail.
    openedFiles.append(path);
    return openSucceeds;
}

QString ScriptedServices::resourcePath(const QString &name)
{
    return QDir(folder.path()).filePath(name);
}

std::optional<QString> ScriptedServices::setting(const QString &key)
{
    // A missing key gives nullopt, unlike a key stored with an empty value.
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key);
}

void ScriptedServices::setSetting(const QString &key, const QString &value)
{
    settings.insert(key, value);
    settingWrites.append(key);
}

namespace {

class FakePreviewView : public PreviewView
{
public:
    FakePreviewView(QWidget *parent, ScriptedServices::PreviewLog &log)
        : m_widget(new QWidget(parent)), m_log(log)
    {
        m_widget->setObjectName(QStringLiteral("brwWebBrowser"));
        // The log points at the newest view; the destructor clears it only while it is still this
        // view's widget.
        log.widget = m_widget;
    }
    ~FakePreviewView() override
    {
        if (m_log.widget == m_widget)
            m_log.widget = nullptr;
        m_log.failureHandler = nullptr;
    }
    QWidget *widget() override { return m_widget; }
    void navigate(const QString &file) override
    {
        m_log.navigations.append(file);
        m_name = QFileInfo(file).fileName();
    }
    void refresh() override { ++m_log.refreshes; }
    QString documentName() const override
    {
        ++m_log.nameQueries;
        return m_name;
    }
    void setFailureHandler(std::function<void(const QString &)> handler) override
    {
        m_log.failureHandler = std::move(handler);
    }

private:
    // The parent may delete the widget first; QPointer then reads null instead of dangling.
    QPointer<QWidget> m_widget;
    ScriptedServices::PreviewLog &m_log;
    QString m_name;
};

} // namespace

std::unique_ptr<PreviewView> ScriptedServices::createPreviewView(QWidget *parent, QString *error)
{
    if (!previewViewError.isEmpty()) {
        if (error)
            *error = previewViewError;
        return nullptr;
    }
    ++preview.viewsMade;
    return std::make_unique<FakePreviewView>(parent, preview);
}

namespace {

class FakePageProbe : public PageProbe
{
public:
    explicit FakePageProbe(ScriptedServices::ProbeLog &log) : m_log(log) {}
    void load(const QString &html, const QString &pageFile, const QString &, Done done) override
    {
        m_log.pages << html;
        m_log.pageFiles << pageFile;
        // Without a measures callback the probe reports a page with no layers.
        const QString result = m_log.measures ? m_log.measures(html, pageFile) : QStringLiteral(R"({"layers":[]})");
        const QString error = m_log.error;
        // As the engine does: the answer comes later, from the event loop.
        QTimer::singleShot(m_log.answerDelayMs, &m_context, [done = std::move(done), result, error] {
            done(error.isEmpty() ? result : QString(), error);
        });
    }
    QString defaultFontFamily() const override { return m_log.defaultFont; }

private:
    ScriptedServices::ProbeLog &m_log;
    // It is the timer's context, so answers still pending are dropped when the probe is destroyed.
    QObject m_context; // answers not given go with the probe
};

} // namespace

std::unique_ptr<PageProbe> ScriptedServices::createPageProbe(QString *error)
{
    if (!probeMakingError.isEmpty()) {
        if (error)
            *error = probeMakingError;
        return nullptr;
    }
    ++probe.probesMade;
    return std::make_unique<FakePageProbe>(probe);
}

void ScriptedServices::failPreviewEngine(const QString &text)
{
    // The handler may close the window and with it the view that holds it.
    if (const auto handler = preview.failureHandler)
        handler(text);
}

void ScriptedServices::installResources()
{
    const QDir from(qEnvironmentVariable("VELMORA_PROGRAM_DIR"));
    // QFile::copy does not overwrite, so a file already in the folder stays as it is.
    for (const char *name : {"toscana.bmp", "big.bmp", "corner.bmp", "clear.gif", "help.html", "splash.png"})
        QFile::copy(from.filePath(QString::fromLatin1(name)), resourcePath(QString::fromLatin1(name)));
}

} // namespace velmora
