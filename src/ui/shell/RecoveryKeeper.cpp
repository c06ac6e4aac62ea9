#include "ui/shell/RecoveryKeeper.h"

#include "core/document/PageChanges.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/recovery/RecoveryFolder.h"
#include "ui/shell/WindowContext.h"
#include "ui/story/StoryEditor.h"
#include "ui/widgets/RichTextBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace velmora {

RecoveryKeeper::RecoveryKeeper(WindowContext &ctx, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_writer(new QObject), m_wait(this)
{
    m_writerThread.setObjectName(QStringLiteral("RecoveryWriter"));
    m_writer->moveToThread(&m_writerThread);
    m_wait.setObjectName(QStringLiteral("RecoveryTimer"));
    m_wait.setSingleShot(true);
    m_wait.setInterval(WriteDelayMs);
    connect(&m_wait, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    connect(&ctx.changes(), &PageChanges::changed, this, &RecoveryKeeper::pageChanged);
}

RecoveryKeeper::~RecoveryKeeper()
{
    if (m_writerThread.isRunning()) {
        waitForWriter();
        m_writerThread.quit();
        m_writerThread.wait();
    }
    delete m_writer;
}

void RecoveryKeeper::start(const QString &folder)
{
    // The program starts one keeper; a test process starts many.
    static int runs = 0;
    m_path = QDir(folder).filePath(
        recoveryCopyName(QCoreApplication::applicationPid(), QDateTime::currentDateTime(), ++runs));
    m_keeping = true;
    m_unsaved = false;
    if (!m_writerThread.isRunning())
        m_writerThread.start();
}

void RecoveryKeeper::pageChanged(const PageChange &change)
{
    // New and Open replace the page with one that has no unsaved changes;
    // their ends say so through pageClean().
    if (!m_keeping || change.part == ChangedPart::WholePage)
        return;
    m_unsaved = true;
    // Not restarted by later changes: each change waits two seconds at most.
    if (!m_wait.isActive())
        m_wait.start();
}

RecoveryCopy RecoveryKeeper::snapshot() const
{
    PageDocument &d = m_ctx.doc();
    const EditSession &session = m_ctx.session();
    RecoveryCopy copy;
    // The editing state beside the record: read here and nowhere else.
    copy.project = session.SaveFileName;
    const int selected = session.TextImageIdent;
    copy.selectedSlot = selected >= 0 && selected <= LastImageSlot ? selected : 0;
    if (const StoryEditor *editor = m_ctx.loadedChildWindow<StoryEditor>(); editor && !editor->isHidden())
        copy.editorText = editor->storyText();
    copy.record = recordBytes(d);
    return copy;
}

void RecoveryKeeper::writeNow()
{
    m_wait.stop();
    if (!m_keeping || !m_unsaved)
        return;
    RecoveryCopy copy = snapshot();
    if (m_lastWrite && m_lastWrite->sameContent(copy))
        return;
    copy.written = QDateTime::currentDateTimeUtc();
    m_lastWrite = copy;
    QMetaObject::invokeMethod(
        m_writer,
        [this, path = m_path, recovered = m_recovered, bytes = recoveryCopyBytes(copy), copy] {
            QString why;
            const bool ok = writeRecoveryFile(path, bytes, &why);
            // The page is safe under this run's name before the old copy goes.
            if (ok && !recovered.isEmpty())
                QFile::remove(recovered);
            QMetaObject::invokeMethod(
                this, [this, copy, failure = ok ? QString() : why] { written(copy, failure); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void RecoveryKeeper::written(const RecoveryCopy &copy, const QString &failure)
{
    if (failure.isEmpty()) {
        m_failureLogged = false;
        m_recovered.clear();
        emit copyWritten(copy);
        return;
    }
    // Tried again after the next change, even when nothing else changed in the copy.
    if (m_lastWrite && m_lastWrite->sameContent(copy))
        m_lastWrite.reset();
    if (!m_failureLogged)
        qWarning("velmora-dtp: the recovery copy %s cannot be written: %s",
                 qPrintable(QDir::toNativeSeparators(m_path)), qPrintable(failure));
    m_failureLogged = true;
}

void RecoveryKeeper::removeCopies()
{
    m_lastWrite.reset();
    QStringList paths{m_path};
    if (!m_recovered.isEmpty())
        paths << m_recovered;
    m_recovered.clear();
    // After the writes handed over before, so none of them brings a copy back.
    QMetaObject::invokeMethod(
        m_writer,
        [paths] {
            for (const QString &path : paths)
                QFile::remove(path);
        },
        Qt::QueuedConnection);
}

void RecoveryKeeper::pageClean()
{
    if (!m_keeping)
        return;
    m_wait.stop();
    m_unsaved = false;
    removeCopies();
}

void RecoveryKeeper::pageRecovered(const QString &recoveredPath)
{
    if (!m_keeping)
        return;
    m_recovered = recoveredPath;
    m_unsaved = true;
    m_lastWrite.reset();
    writeNow();
}

void RecoveryKeeper::programEnds()
{
    if (!m_keeping)
        return;
    pageClean();
    m_keeping = false;
    waitForWriter();
}

void RecoveryKeeper::waitForWriter()
{
    if (m_writerThread.isRunning())
        QMetaObject::invokeMethod(m_writer, [] {}, Qt::BlockingQueuedConnection);
}

} // namespace velmora
