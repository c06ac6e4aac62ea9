// The page check in the real browser engine (the preview plug-in), off
// screen: a small page for each kind of problem, each found with its layer
// and its measure, and clean pages that report nothing.

#include "core/htmlpage/PageWriter.h"
#include "support/DocumentFixture.h"
#include "support/PictureFixture.h"
#include "ui/check/PageChecker.h"
#include "ui/shell/QtPlatformServices.h"

#include <QGuiApplication>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The program's own services, with the plug-in found in the build's program
// folder rather than beside the test.
class BuildServices : public QtPlatformServices
{
public:
    // Returns an empty string when VELMORA_PROGRAM_DIR is unset, and then the plug-in will not be
    // found.
    QString programFolder() override { return qEnvironmentVariable("VELMORA_PROGRAM_DIR"); }
};

// The figure the check gives for a file's size.
QString kilobytes(const QString &path)
{
    // Rounds to the nearest whole kilobyte, for example 1536 bytes is 1.5, which qRound64 makes 2,
    // so the text is "2 KB"; the expected lines are built with it so they match the file actually
    // written.
    return QString::number(qRound64(QFileInfo(path).size() / 1024.0)) + QStringLiteral(" KB");
}

} // namespace

class TestPageCheckEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder; // the folder the pages are checked in
    // Declared before m_checker, so it is destroyed after the checker that was built from it.
    BuildServices m_services;
    std::unique_ptr<PageChecker> m_checker;

    QString inFolder(const QString &name) const { return m_folder.filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(inFolder(name));
        // A short write fails the test, so later size checks see the whole file.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }

    // Builds a document from the row's fields, writes its page and checks it as page.html in the
    // test folder, so relative names resolve against that folder. An unchecked page returns a
    // single "not checked" line, so the comparison fails visibly; the error itself goes to the
    // log.
    QStringList check(const QStringList &fields)
    {
        auto doc = startDocument();
        // Every text box in a family any engine has, unless a row says otherwise.
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            doc->FontFamily[n] = QStringLiteral("serif");
        setFields(*doc, fields);
        const CheckOutcome outcome = m_checker->checkNow(writePage(*doc), inFolder(QStringLiteral("page.html")));
        if (!outcome.checked)
            qWarning("not checked: %s", qPrintable(outcome.error));
        QStringList lines;
        for (const PageProblem &p : outcome.problems)
            lines << p.line();
        // Problem lines keep the order the checker reports them in, and the rows expect that
        // order.
        return outcome.checked ? lines : QStringList{QStringLiteral("not checked")};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("pics")));
        QVERIFY(!writePicture(inFolder(QStringLiteral("pics/small.png")), {160, 160}).isEmpty());
        QVERIFY(!writePicture(inFolder(QStringLiteral("pics/photo.png")), {1200, 800}).isEmpty());
        QVERIFY(!writePicture(inFolder(QStringLiteral("pics/large.bmp")), {420, 420}, "BMP").isEmpty());
        // The BMP must be over 500 KB, or the "large file at its own size" row would not count as
        // heavy.
        QVERIFY(QFileInfo(inFolder(QStringLiteral("pics/large.bmp"))).size() > 500 * 1024);
        // Text under a .png name gives the "cannot show" row a file that exists but is not a
        // picture.
        writeFile(QStringLiteral("pics/notes.png"), "These are notes, not a picture.\n");
        // two.html exists, so the clean page's link and the script that moves to it both point to
        // a real file.
        writeFile(QStringLiteral("two.html"), "<P>two</P>\n");
        // Created after the files exist. One checker serves every row and checksAgainAfterAChange.
        m_checker = std::make_unique<PageChecker>(m_services);
    }

    void problems_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("lines");
        // Text fields name layer 1 and image fields name layer 13, as the expected lines show.
        const QString text = QStringLiteral("TextBoxActive1=true");
        const QString image = QStringLiteral("ImageBoxActive13=true");

        QTest::newRow("clean page")
            << QStringList{text, "StoryTemp1=Hello <A HREF=\"two.html\">two</A> <A HREF=\"#top\">top</A> "
                                 "<IMG SRC=\"clear.gif\">",
                           image, "Filepath13=pics/small.png"}
            << QStringList();
        // An absolute path to the picture counts as clean, just like the relative one.
        QTest::newRow("clean page, picture named by its whole path")
            << QStringList{image, "Filepath13=" + inFolder(QStringLiteral("pics/small.png"))} << QStringList();

        // 25.4 mm are 96 CSS pixels: the story needs 192, the box shows 96.
        const QString tall = QStringLiteral("StoryTemp1=<DIV style=\"height: 50.8mm\"></DIV>");
        // The story needs 50.8 mm and the box shows 25.4, so it overflows by 25.4 mm while its
        // overflow is hidden.
        QTest::newRow("text overflows")
            << QStringList{text, "Heightmm1=25.4", "HideScroll1=hidden", tall}
            << QStringList{"layer1: text overflows its box by 25.4 mm"};
        // The same story in a scrolling box can be reached by scrolling, so nothing is reported.
        QTest::newRow("text in a box that scrolls")
            << QStringList{text, "Heightmm1=25.4", "HideScroll1=scroll", tall} << QStringList();

        QTest::newRow("image box without a picture") << QStringList{image}
                                                     << QStringList{"layer13: box has no picture"};
        QTest::newRow("picture missing") << QStringList{image, "Filepath13=pics/gone.png"}
                                         << QStringList{"layer13: picture pics/gone.png does not load: there is no such file"};
        QTest::newRow("picture the engine cannot show")
            << QStringList{image, "Filepath13=pics/notes.png"}
            << QStringList{"layer13: picture pics/notes.png does not load: the browser cannot show this kind of picture"};
        QTest::newRow("photo in a small box")
            << QStringList{image, "Filepath13=pics/photo.png"}
            << QStringList{"layer13: picture pics/photo.png is much heavier than shown: 1200 x 800 px shown at 151 x "
                           "151 px, file " + kilobytes(inFolder(QStringLiteral("pics/photo.png")))};
        QTest::newRow("large file at its own size")
            << QStringList{image, "web1=true", "WebH1=420", "WebW1=420", "Filepath13=pics/large.bmp"}
            << QStringList{"layer13: picture pics/large.bmp is much heavier than shown: 420 x 420 px shown at 420 x "
                           "420 px, file " + kilobytes(inFolder(QStringLiteral("pics/large.bmp")))};

        // A4 is 210 mm wide, so the expected 20.0 mm puts the box's right edge at 230 mm.
        QTest::newRow("partly outside the page")
            << QStringList{text, "Leftmm1=190"}
            << QStringList{"layer1: box reaches 20.0 mm beyond the right edge of the A4 page"};
        // A top of 300 mm is below A4's 297 mm height, so the whole box is off the page.
        QTest::newRow("wholly outside the page")
            << QStringList{text, "topmm1=300"}
            << QStringList{"layer1: box lies wholly outside the A4 page (left 2.0 mm, top 300.0 mm)"};
        QTest::newRow("hidden under a picture")
            << QStringList{text, "topmm1=60", "Leftmm1=60", "Heightmm1=20", "Widthmm1=20", image,
                           "Filepath13=pics/small.png"}
            << QStringList{"layer1: box is wholly hidden under layer13"};
        // The white background makes box 2 opaque. The next row drops it, and box 1 then counts as
        // visible.
        QTest::newRow("hidden under an opaque text box")
            << QStringList{text, "topmm1=10", "Leftmm1=10", "Heightmm1=20", "Widthmm1=20", "TextBoxActive2=true",
                           "Topmm2=5", "Leftmm2=5", "BackColor2=RGB(255,255,255)"}
            << QStringList{"layer1: box is wholly hidden under layer2"};
        QTest::newRow("seen through a transparent text box")
            << QStringList{text, "topmm1=10", "Leftmm1=10", "Heightmm1=20", "Widthmm1=20", "TextBoxActive2=true",
                           "Topmm2=5", "Leftmm2=5"}
            << QStringList();

        // Each missing family is reported with the generic family the browser falls back to,
        // whether it comes from the box's font or from the story's markup.
        QTest::newRow("fonts the engine does not have")
            << QStringList{text, "FontFamily1=Velmora Missing Face, monospace",
                           "StoryTemp1=Hello <SPAN style=\"font-family: 'Velmora Gone Face', sans-serif\">there</SPAN>"}
            << QStringList{"layer1: font \"Velmora Missing Face\" is not available; the browser shows monospace",
                           "layer1: font \"Velmora Gone Face\" is not available; the browser shows sans-serif"};

        // The missing link in the story and the box's own link each report under their own layer.
        QTest::newRow("links to files that do not exist")
            << QStringList{text, "StoryTemp1=See <A HREF=\"nowhere.html\">this</A>.", image, "web1=true", "WebH1=160",
                           "WebW1=160", "link1=pages/none.html", "Filepath13=pics/small.png"}
            << QStringList{"layer1: link to a local file that does not exist: nowhere.html",
                           "layer13: link to a local file that does not exist: pages/none.html"};
        QTest::newRow("addresses on the web are not fetched")
            << QStringList{text, "StoryTemp1=<A HREF=\"http://127.0.0.1:9/a.html\">a</A>"
                                 "<IMG SRC=\"http://127.0.0.1:9/a.png\" width=\"10\" height=\"10\">"}
            << QStringList();

        // The page is measured as it was written, whatever its scripts do.
        QTest::newRow("story whose script leaves the page")
            << QStringList{text, "StoryTemp1=<SCRIPT>location.href = 'two.html';</SCRIPT>", image,
                           "Filepath13=pics/gone.png"}
            << QStringList{"layer13: picture pics/gone.png does not load: there is no such file"};
        // The dialogs the script opens must not stop the check; only the missing picture is
        // reported.
        QTest::newRow("story whose script asks the reader")
            << QStringList{text, "StoryTemp1=<SCRIPT>alert('Welcome'); confirm('Stay?');</SCRIPT>", image,
                           "Filepath13=pics/gone.png"}
            << QStringList{"layer13: picture pics/gone.png does not load: there is no such file"};

        // Too large for the engine to take as text: it reads it from a file,
        // and names in it still resolve in the page's folder.
        QTest::newRow("page of more than a megabyte")
            << QStringList{text, "Heightmm1=25.4", "HideScroll1=hidden",
                           "StoryTemp1=<!-- " + QString(1200 * 1000, u'x') + " --><DIV style=\"height: 50.8mm\">"
                           "<IMG SRC=\"pics/gone.png\" width=\"10\" height=\"10\"></DIV>"}
            << QStringList{"layer1: text overflows its box by 25.4 mm",
                           "layer1: picture pics/gone.png does not load: there is no such file"};
    }
    void problems()
    {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, lines);
        // QStringList comparison is order-sensitive, so problems must also come in the expected
        // order.
        QCOMPARE(check(fields), lines);
    }

    // A page changed and checked again is measured afresh, on the same probe.
    void checksAgainAfterAChange()
    {
        // later.png does not exist yet, so the first check must report it.
        const QStringList fields = {QStringLiteral("ImageBoxActive13=true"), QStringLiteral("Filepath13=pics/later.png")};
        QCOMPARE(check(fields), QStringList{"layer13: picture pics/later.png does not load: there is no such file"});
        // Written between the two checks, so the second check passes only if the page is measured
        // again instead of reusing the first result.
        QVERIFY(!writePicture(inFolder(QStringLiteral("pics/later.png")), {150, 150}).isEmpty());
        QCOMPARE(check(fields), QStringList());
    }
};

// A main of its own, because the attribute must be set before the application object exists.
int main(int argc, char *argv[])
{
    // As the program does before the engine starts on a display of its own.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A GUI application is needed for the engine to render pages, even off screen.
    QGuiApplication app(argc, argv);
    TestPageCheckEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagecheck_engine.moc"
