// Link styles and the page's background picture as a real browser shows them:
// a link in a text box takes the link colours, and the hover colours once the
// pointer rests on it; the background picture is drawn behind the page.
// The browser is driven over its debugging pipe, so the pointer is a real one.

#include "support/BrowserProbe.h"
#include "support/DocumentFixture.h"
#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PageWriter.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The background picture's one colour, apart from both link colours and both hover colours, so a
// pixel of this colour at a probed point can only come from the picture.
const QColor PictureColour(10, 200, 30);

// The browser's debugging protocol over two pipes: it reads commands on its
// descriptor 3 and writes answers and events on 4, each a JSON text ended by NUL.
class DevTools
{
public:
    // The browser must be asked to close while both pipes are still open, because call writes and
    // reads on them; the descriptors are closed only after the process has ended or been killed.
    ~DevTools()
    {
        // Closed in order, the browser leaves nothing behind in its profile folder.
        if (m_process.state() != QProcess::NotRunning) {
            call("Browser.close");
            if (!m_process.waitForFinished(30000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
        for (int fd : {m_toBrowser, m_fromBrowser})
            if (fd >= 0)
                ::close(fd);
    }

    // Both pipes are made close-on-exec, and dup2 in the child clears that flag on the copies at 3
    // and 4, so the browser keeps exactly those two ends. The lambda captures the descriptor
    // arrays by value, so it still holds them when the child runs.
    bool start(const QString &profile, QString *error)
    {
        int commands[2], answers[2];
        if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0) {
            *error = QStringLiteral("no pipe");
            return false;
        }
        m_process.setChildProcessModifier([commands, answers] {
            ::dup2(commands[0], 3);
            ::dup2(answers[1], 4);
        });
        // The debugging-pipe flag makes the browser use descriptors 3 and 4 instead of a port. The
        // fixed window size is the size of every screenshot the tests take.
        m_process.start(browser::Chromium, browser::headlessFlags(profile)
                                               + QStringList{"--remote-debugging-pipe", "--hide-scrollbars",
                                                             "--window-size=800,600", "about:blank"});
        ::close(commands[0]);
        ::close(answers[1]);
        // Once the parent has closed the child's ends, the answers pipe reports hang-up when the
        // browser exits, so a read returns 0 instead of blocking.
        m_toBrowser = commands[1];
        m_fromBrowser = answers[0];
        // The descriptors are stored before this check, so they are closed by the destructor even
        // when the start fails.
        if (!m_process.waitForStarted()) {
            *error = m_process.errorString();
            return false;
        }
        return true;
    }

    // Sends a command and waits for its answer (events in between are passed over).
    QJsonObject call(const QString &method, const QJsonObject &params = {}, const QString &session = {})
    {
        // Ids count up from 1, so each answer can be matched to its command. Events carry no id;
        // toInt gives 0 for them, and they never match.
        const int id = m_nextId++;
        QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
        if (!session.isEmpty())
            message.insert("sessionId", session);
        QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact);
        // The NUL byte is what tells the browser where this message ends.
        bytes.append('\0');
        // The loop resends whatever a partial write left over. A failed write gives an empty
        // object, and callers then read empty or undefined values from it.
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_toBrowser, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return {};
            done += n;
        }
        // One 60-second limit covers the whole wait. Each poll waits at most 1 second, so the
        // limit is checked even while nothing arrives.
        QDeadlineTimer deadline(60000);
        for (;;) {
            qsizetype end;
            // The buffer can hold several messages plus part of the next one. Each whole message
            // is parsed and removed, events and stale answers are dropped, and the partial tail
            // waits for more bytes.
            while ((end = m_buffer.indexOf('\0')) >= 0) {
                const QJsonObject answer = QJsonDocument::fromJson(m_buffer.left(end)).object();
                m_buffer.remove(0, end + 1);
                if (answer.value("id").toInt() == id)
                    return answer;
            }
            pollfd p{m_fromBrowser, POLLIN, 0};
            if (deadline.hasExpired() || ::poll(&p, 1, 1000) < 0)
                return {};
            // Hang-up is read as well, so a browser that has exited ends the wait through the
            // zero-byte read instead of polling until the deadline.
            if (p.revents & (POLLIN | POLLHUP)) {
                char chunk[65536];
                const ssize_t n = ::read(m_fromBrowser, chunk, sizeof chunk);
                if (n <= 0)
                    return {};
                m_buffer.append(chunk, n);
            }
        }
    }

    QString stderrText() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    int m_toBrowser = -1;
    int m_fromBrowser = -1;
    int m_nextId = 1;
    QByteArray m_buffer;
};

} // namespace

class TestLinkStyleBrowser : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DevTools m_browser;
    QString m_session;

    // With returnByValue, arrays come back as JSON values. A failed call yields an undefined
    // value, which never equals true, so the load loop simply keeps trying.
    QJsonValue evaluate(const QString &expression)
    {
        const QJsonObject answer = m_browser.call(
            "Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}}, m_session);
        return answer.value("result").toObject().value("result").toObject().value("value");
    }

    // The link's computed look: colour, background, decoration and weight.
    QStringList linkLook()
    {
        QStringList look;
        const QJsonArray values = evaluate("(() => { const s = getComputedStyle(document.querySelector('a'));"
                                           " return [s.color, s.backgroundColor, s.textDecorationLine, s.fontWeight]; })()")
                                      .toArray();
        for (const QJsonValue &v : values)
            look << v.toString();
        return look;
    }

    QImage screenshot()
    {
        const QJsonObject answer = m_browser.call("Page.captureScreenshot", {{"format", "png"}}, m_session);
        const QByteArray png = QByteArray::fromBase64(answer.value("result").toObject().value("data").toString().toLatin1());
        return QImage::fromData(png, "PNG");
    }

    QPoint linkCorner()
    {
        const QJsonArray r = evaluate("(() => { const r = document.querySelector('a').getBoundingClientRect();"
                                      " return [r.left, r.top, r.width, r.height]; })()")
                                 .toArray();
        // The point is moved 1 px in from the truncated top-left corner, so the sample lies on the
        // link's background and not on its edge. For example, a left of 40.6 gives x = 41.
        return QPoint(int(r[0].toDouble()) + 1, int(r[1].toDouble()) + 1);
    }

private slots:
    void initTestCase()
    {
        if (!browser::available())
            QSKIP(browser::MissingText);
        QVERIFY(m_dir.isValid());

        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(PictureColour);
        QVERIFY(picture.save(m_dir.filePath("back.png")));

        // The link is styled red on yellow with no underline and normal weight, and the hover is
        // blue on green, underlined and bold, so every property changes between the two states.
        auto doc = startDocument();
        setFields(*doc, {"TextBoxActive1=true", "topmm1= 40", "Leftmm1= 40", "HideScroll1=hidden",
                         "Heightmm1= 30", "Widthmm1= 100", "FontSize1=16",
                         "StoryTemp1=Go to the <A href=next.html>next page of links</A> now",
                         "Activate=true", "LinkTextRed=255", "LinkTextGreen=0", "LinkTextBlue=0",
                         "LinkBackgroundRed=255", "LinkBackgroundGreen=255", "LinkBackgroundBlue=0",
                         "LinkUnderline=none", "LinkBold=normal", "LinkItalic=normal",
                         "HoverTextRed=0", "HoverTextGreen=0", "HoverTextBlue=255",
                         "HoverBackgroundRed=0", "HoverBackgroundGreen=255", "HoverBackgroundBlue=0",
                         "HoverUnderline=underline", "HoverBold=bold", "HoverItalic=normal",
                         "BackImage=true", "BackPath=back.png"});
        const QString page = m_dir.filePath("page.html");
        QString error;
        QVERIFY2(writePageFile(page, writePage(*doc), &error), qPrintable(error));

        QVERIFY2(m_browser.start(m_dir.filePath("profile"), &error), qPrintable(error));
        // A page of its own is made, and flatten lets later commands reach that page by sessionId
        // inside the same message stream.
        const QJsonObject target = m_browser.call("Target.createTarget", {{"url", "about:blank"}});
        const QString targetId = target.value("result").toObject().value("targetId").toString();
        QVERIFY2(!targetId.isEmpty(), qPrintable("The browser gave no page:\n" + m_browser.stderrText()));
        m_session = m_browser.call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}})
                        .value("result").toObject().value("sessionId").toString();
        QVERIFY(!m_session.isEmpty());
        const QString url = QUrl::fromLocalFile(page).toString();
        // Navigate answers before the page has loaded, hence the polling below.
        m_browser.call("Page.navigate", {{"url", url}}, m_session);
        // The page is there once it has loaded, its picture included.
        const QString loaded = "location.href === '" + url + "' && document.readyState === 'complete'";
        bool ready = false;
        // 300 tries of 100 ms allow about 30 seconds for the load.
        for (int attempt = 0; attempt < 300 && !ready; ++attempt) {
            ready = evaluate(loaded) == QJsonValue(true);
            if (!ready)
                QThread::msleep(100);
        }
        QVERIFY2(ready, "The browser did not load the page.");
    }

    void linkColours()
    {
        // A normal weight is computed as 400, and the yellow comes from the link background
        // fields.
        QCOMPARE(linkLook(), QStringList({"rgb(255, 0, 0)", "rgb(255, 255, 0)", "none", "400"}));
        QCOMPARE(screenshot().pixelColor(linkCorner()), QColor(255, 255, 0));
    }

    void hoverColours()
    {
        const QPoint corner = linkCorner();
        // The pointer is placed 5 px inside the link's corner and is never moved away, so
        // linkColours must run before this slot. The :hover check shows the move took effect
        // before the styles are read.
        m_browser.call("Input.dispatchMouseEvent",
                       {{"type", "mouseMoved"}, {"x", corner.x() + 4}, {"y", corner.y() + 4}}, m_session);
        QCOMPARE(evaluate("document.querySelector('a').matches(':hover')"), QJsonValue(true));
        QCOMPARE(linkLook(), QStringList({"rgb(0, 0, 255)", "rgb(0, 255, 0)", "underline", "700"}));
        QCOMPARE(screenshot().pixelColor(linkCorner()), QColor(0, 255, 0));
    }

    // Outside the boxes the page shows the picture, tiled.
    void backgroundPicture()
    {
        // The screenshot is taken with the pointer still resting on the link, which changes
        // nothing at the probed points, since all of them lie outside the text box.
        const QImage shot = screenshot();
        QVERIFY(!shot.isNull());
        // The corners of the view and a place left of the text box.
        for (const QPoint &p : {QPoint(3, 3), QPoint(shot.width() - 4, shot.height() - 4), QPoint(20, shot.height() / 2)})
            QCOMPARE(shot.pixelColor(p), PictureColour);
    }
};

QTEST_GUILESS_MAIN(TestLinkStyleBrowser)
#include "tst_linkstyle_browser.moc"
