#pragma once

// Headless Chromium for the end-to-end page tests: where it is, the flags
// every run takes, and the probe run itself — a written page with a script
// added before its end, read back as the DOM the browser built from it.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace velmora::browser {

inline const QString Chromium = QStringLiteral("/usr/bin/chromium");

inline bool available() { return QFileInfo(Chromium).isExecutable(); }

inline const char *const MissingText = "No browser at /usr/bin/chromium; install Debian's chromium package "
                                       "(scripts/setup.sh --tests) to run this end-to-end check.";

// No sandbox (the tests may run as root), no GPU, nothing fetched from the
// network (the machine may have none), and a profile of the run's own.
inline QStringList headlessFlags(const QString &profile)
{
    return {"--headless",          "--no-sandbox",
            "--disable-gpu",       "--disable-quic",
            "--no-first-run",      "--disable-background-networking",
            "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile};
}

// Copies pageFile with `probe` inserted before its </BODY> (and, with readAs,
// a META that declares that encoding, as a server's header would), lets the
// browser load the copy and returns the DOM it built. When something fails
// the text says what, so a test that looks for the probe's lines shows it.
inline QString dumpDom(const QString &pageFile, const QByteArray &probe, const QString &profile,
                       const QStringList &extraFlags = {}, const QString &readAs = {})
{
    QFile written(pageFile);
    if (!written.open(QIODevice::ReadOnly))
        return QStringLiteral("page not readable: ") + pageFile;
    QByteArray probed = written.readAll();
    if (!probed.endsWith("</BODY>\r\n</HTML>\r\n"))
        return QStringLiteral("page does not end in </BODY></HTML>");
    probed.insert(probed.lastIndexOf("</BODY>"), probe);
    if (!readAs.isEmpty())
        probed.replace("<HEAD>\r\n", "<HEAD>\r\n<META http-equiv=\"Content-Type\" content=\"text/html; charset="
                                            + readAs.toLatin1() + "\">\r\n");
    const QString probePage = QFileInfo(pageFile).path() + u'/' + QFileInfo(pageFile).completeBaseName()
                              + QStringLiteral("-probe.html");
    QFile probeFile(probePage);
    if (!probeFile.open(QIODevice::WriteOnly) || probeFile.write(probed) != probed.size())
        return QStringLiteral("probe page not writable: ") + probePage;
    probeFile.close();

    QProcess run;
    run.start(Chromium, headlessFlags(profile) + extraFlags
                            + QStringList{"--dump-dom", QUrl::fromLocalFile(probePage).toString()});
    if (!run.waitForStarted())
        return QStringLiteral("browser not started: ") + run.errorString();
    if (!run.waitForFinished(120000)) {
        run.kill();
        run.waitForFinished();
        return QStringLiteral("The browser did not finish within two minutes.");
    }
    return QString::fromUtf8(run.readAllStandardOutput()) + QStringLiteral("\nBrowser messages:\n")
           + QString::fromUtf8(run.readAllStandardError());
}

} // namespace velmora::browser
