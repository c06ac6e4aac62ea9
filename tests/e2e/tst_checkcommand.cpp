// velmora-dtp --check FILE, the real program with no display at all: one
// line per problem on stdout, and the exit code says whether there were any
// or why the page could not be checked.

#include "core/projectfile/ProjectRecord.h"
#include "support/DocumentFixture.h"
#include "support/PictureFixture.h"
#include "support/ProgramRun.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

using Run = ProgramOutput;

// A page whose text box fits and whose picture is beside the project file.
std::unique_ptr<PageDocument> cleanPage()
{
    // The story's link puts its target between bars, the form stories are stored in, and the
    // picture path is relative: it resolves only against the project's folder, where initTestCase
    // writes a picture of that name.
    auto doc = startDocument();
    setFields(*doc, {QStringLiteral("TextBoxActive1=true"), QStringLiteral("FontFamily1=serif"),
                     QStringLiteral("Story1=Spring, <A HREF=|#top|>at last</A>"), QStringLiteral("ImageBoxActive13=true"),
                     QStringLiteral("Filepath13=pics/view.png")});
    return doc;
}

} // namespace

// Each slot runs the program through runToEnd for the same FreshUser; across the slots exit 0
// means no problems, 1 problems listed, 2 a file or arguments it cannot use, and 3 no browser
// library.
class TestCheckCommand : public QObject
{
    Q_OBJECT

    FreshUser m_user;

    // The program defaults to the build's own; engineThatCannotStart passes a copy that stands
    // alone.
    Run run(const QStringList &arguments, const QString &program = builtProgram())
    {
        return runToEnd(m_user, program, arguments, 60);
    }

    // The project in a folder of its own, with its pictures beside it.
    QString project(const QString &name, PageDocument &doc)
    {
        // Files go under project/ in the user's home, so pics/view.png names
        // project/pics/view.png; the returned path is what --check is given.
        return writeFixture(m_user.file(QStringLiteral("project/") + name), recordBytes(doc));
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo(builtProgram()).isExecutable())
            QSKIP("The program has not been built beside the tests (VELMORA_PROGRAM_DIR).");
        QVERIFY(m_user.isValid());
        // The folder must exist before writePicture writes the 150 × 150 picture that cleanPage
        // refers to.
        QVERIFY(QDir(m_user.home()).mkpath(QStringLiteral("project/pics")));
        QVERIFY(!writePicture(m_user.file(QStringLiteral("project/pics/view.png")), {150, 150}).isEmpty());
    }

    // Names in the page resolve beside the project file, wherever the
    // program is started from; nothing is written there.
    void cleanPageExitsZero()
    {
        const QString file = project(QStringLiteral("clean.vlm"), *cleanPage());
        // Listed after the project file is written, so any file the check leaves in the folder
        // shows up as a difference after the run.
        const QStringList before = QDir(m_user.file(QStringLiteral("project"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        const Run r = run({QStringLiteral("--check"), file});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QDir(m_user.file(QStringLiteral("project"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    }

    void problemsOneLineEach()
    {
        auto doc = cleanPage();
        // Each field adds one problem: a hidden-scroll box 25.4 mm tall holding a 50.8 mm block
        // overflows by 50.8 − 25.4 = 25.4 mm, the picture path names no file, and a left of 190 mm
        // pushes the picture box past the A4 page. The lines come in layer order, each ending in a
        // newline.
        setFields(*doc, {QStringLiteral("Heightmm1=25.4"), QStringLiteral("HideScroll1=hidden"),
                         QStringLiteral("Story1=<DIV style=|height: 50.8mm|>Spring</DIV>"),
                         QStringLiteral("Filepath13=pics/gone.png"), QStringLiteral("Leftmm13=190")});
        const Run r = run({QStringLiteral("--check"), project(QStringLiteral("problems.vlm"), *doc)});
        QCOMPARE(r.out, QStringLiteral("layer1: text overflows its box by 25.4 mm\n"
                                       "layer13: picture pics/gone.png does not load: there is no such file\n"
                                       "layer13: box reaches 20.0 mm beyond the right edge of the A4 page\n"));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 1);
    }

    void fileThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("name");
        // A null QByteArray means the row writes nothing: the missing name stays absent, and pics
        // is the folder made in initTestCase.
        QTest::addColumn<QByteArray>("bytes"); // written unless null
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << QStringLiteral("gone.vlm") << QByteArray() << QStringLiteral("no such file");
        QTest::newRow("not a project") << QStringLiteral("notes.vlm") << QByteArray("just some notes\r\n")
                                       << QStringLiteral("This is not a Velmora DTP Version 2.0 file, or it has become corrupted");
        QTest::newRow("a folder") << QStringLiteral("pics") << QByteArray() << QStringLiteral("a folder, not a project file");
    }
    void fileThatCannotBeRead()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString path = m_user.file(QStringLiteral("project/") + name);
        if (!bytes.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        const Run r = run({QStringLiteral("--check"), path});
        // Exit 2, nothing on stdout, and exactly one line on stderr: the program name, the quoted
        // path, then the reason.
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err.count(u'\n'), 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("velmora-dtp: \"") + path + QStringLiteral("\": ")), qPrintable(r.err));
        QVERIFY2(r.err.contains(why), qPrintable(r.err));
    }

    // A program without its browser library says why in one message and
    // tells the caller the page went unchecked.
    void engineThatCannotStart()
    {
        // An empty temporary folder with only a copy of the program, so the browser library is not
        // beside it; the message must name this folder where it lists the places searched.
        QTemporaryDir alone;
        const QString program = QDir(alone.path()).filePath(QStringLiteral("velmora-dtp"));
        QVERIFY(QFile::copy(builtProgram(), program));
        const Run r = run({QStringLiteral("--check"), project(QStringLiteral("alone.vlm"), *cleanPage())}, program);
        QCOMPARE(r.exitCode, 3);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith(QStringLiteral("velmora-dtp: The page cannot be checked: its browser library "
                                                 "(libvelmora-preview.so) was found neither in ")
                                  + alone.path()),
                 qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), 1);
    }

    // Usage errors exit 2 with one exact line that ends by pointing to --help.
    void wrongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << QStringList{QStringLiteral("--check")}
                                 << QStringLiteral("--check needs a project file: --check FILE");
        QTest::newRow("with an export") << QStringList{QStringLiteral("--check"), QStringLiteral("--export-html"),
                                                       QStringLiteral("out.html"), QStringLiteral("a.vlm")}
                                        << QStringLiteral("--check and --export-html cannot be given together");
    }
    void wrongArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, QStringLiteral("velmora-dtp: ") + message + QStringLiteral(" (see velmora-dtp --help)\n"));
    }
};

// Runs without a GUI application, like the program runs it starts.
QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
