// The command line of the real program: the page export without a window or
// display, --help and --version, and a file given to the window. Each run
// has a fresh user and no display at all.

#include "core/projectfile/ProjectRecord.h"
#include "support/DocumentFixture.h"
#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PageWriter.h"
#include "support/ProgramRun.h"

#include <QLockFile>
#include <QtTest>

#include <unistd.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

using Run = ProgramOutput;

// A page with two text boxes (one story with a comma, a line break and
// quotes stored as bars) and an image box.
std::unique_ptr<PageDocument> brochure()
{
    auto doc = startDocument();
    // Story1 holds a CRLF line break and text between bars, which exportWritesTheSavedPage looks
    // for in the page as a CRLF and real quotes; Story3 has a letter beyond ASCII.
    setFields(*doc, {QStringLiteral("TextBoxActive1=true"), QStringLiteral("topmm1= 44.5"),
                     QStringLiteral("Story1=<B>Spring, at last</B>\r\n|quoted|"), QStringLiteral("TextBoxActive3=true"),
                     QStringLiteral("Story3=Caf\u00e9"), QStringLiteral("ImageBoxActive13=true"),
                     QStringLiteral("Filepath13=pictures/view.jpg"), QStringLiteral("HTMLTitle=Brochure")});
    return doc;
}

} // namespace

// Each slot runs the program in a fresh user's home with no display and checks its exit code,
// stdout and stderr; initTestCase writes the brochure project and a folder named like a project,
// which later slots and rows reuse.
class TestCommandLine : public QObject
{
    Q_OBJECT

    FreshUser m_user;
    // Path of the brochure project written in initTestCase; the export slots read from it, and one
    // refusal row tries to write the page over it.
    QString m_brochure;

    Run run(const QStringList &arguments) { return runToEnd(m_user, builtProgram(), arguments, 30); }

    // Returns the path of the written file, which slots and rows pass straight to the program.
    QString write(const QString &name, const QByteArray &bytes) { return writeFixture(m_user.file(name), bytes); }

private slots:
    void initTestCase()
    {
        if (!QFileInfo(builtProgram()).isExecutable())
            QSKIP("The program has not been built beside the tests (VELMORA_PROGRAM_DIR).");
        QVERIFY(m_user.isValid());
        m_brochure = write(QStringLiteral("brochure.vlm"), recordBytes(*brochure()));
        // A folder whose name ends in .vlm, for the row that gives a folder as the project file.
        QVERIFY(QDir(m_user.home()).mkdir(QStringLiteral("folder.vlm")));
    }

    // The exported page is the page Save HTML writes for the same document.
    void exportWritesTheSavedPage()
    {
        const QString out = m_user.file(QStringLiteral("brochure.html"));
        const Run r = run({QStringLiteral("--export-html"), out, m_brochure});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);

        // Builds the expected page in this process: a fresh copy of the document, each text slot's
        // StoryTemp filled from Story with bars turned into quotes, then written with
        // writePageFile; the exported file must match it byte for byte.
        auto doc = brochure();
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            doc->StoryTemp[n] = QString(doc->Story[n]).replace(u'|', u'"');
        const QString expected = m_user.file(QStringLiteral("expected.html"));
        QVERIFY(writePageFile(expected, writePage(*doc), nullptr));
        QFile written(out), wanted(expected);
        QVERIFY(written.open(QIODevice::ReadOnly) && wanted.open(QIODevice::ReadOnly));
        const QByteArray page = written.readAll();
        QCOMPARE(page, wanted.readAll());
        // Beyond equality, the page keeps the story's CRLF and shows quotes for the bars, and
        // topmm1 = 44.5 becomes layer1's top in millimetres.
        QVERIFY(page.contains("<B>Spring, at last</B>\r\n\"quoted\""));
        QVERIFY(page.contains("#layer1 {position: absolute; top: 44.5mm"));
    }

    // The export takes no instance lock: it runs while the program runs.
    void exportBesideARunningProgram()
    {
        // Holds the user's lock file for the whole run, taken with tryLock(0) so the test never
        // waits; the export must still exit 0 and write a page that is not empty.
        QLockFile running(m_user.lockFile());
        QVERIFY(running.tryLock(0));
        const QString out = m_user.file(QStringLiteral("beside.html"));
        const Run r = run({QStringLiteral("--export-html"), out, m_brochure});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFileInfo(out).size() > 0);
    }

    void exportRefuses_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        // Each broken project starts from a fresh document's record: its identification text
        // replaced, cut to its first half, empty, or with a box height that is not a number.
        auto doc = startDocument();
        const QByteArray record = recordBytes(*doc);
        const QString other = write(QStringLiteral("other.vlm"), QByteArray(record).replace("TOLVENSHARD", "ELSEWHERE"));
        const QString shortRecord = write(QStringLiteral("short.vlm"), record.left(record.size() / 2));
        const QString empty = write(QStringLiteral("empty.vlm"), {});
        setFields(*doc, {QStringLiteral("TextBoxActive2=true"), QStringLiteral("Heightmm2=tall")});
        const QString unplaceable = write(QStringLiteral("unplaceable.vlm"), recordBytes(*doc));
        const QString out = m_user.file(QStringLiteral("refused.html"));
        // One suffix for the three rows whose file opens but is not a valid project; a missing
        // file, a folder and an empty file each have their own wording.
        const QString refused = QStringLiteral(": This is not a Velmora DTP Version 2.0 file, or it has become corrupted");

        // Exit 1 marks a file that cannot be read or written; exit 2 marks a request refused
        // outright.
        QTest::newRow("missing file") << m_user.file(QStringLiteral("none.vlm")) << out << 1
                                      << u'"' + m_user.file(QStringLiteral("none.vlm")) + QStringLiteral("\": no such file");
        QTest::newRow("folder") << m_user.file(QStringLiteral("folder.vlm")) << out << 1
                                << u'"' + m_user.file(QStringLiteral("folder.vlm")) + QStringLiteral("\": a folder, not a project file");
        QTest::newRow("empty file") << empty << out << 1 << u'"' + empty + QStringLiteral("\": empty, not a project file");
        QTest::newRow("other identification") << other << out << 1 << u'"' + other + u'"' + refused;
        QTest::newRow("too few values") << shortRecord << out << 1 << u'"' + shortRecord + u'"' + refused;
        QTest::newRow("box size not a number") << unplaceable << out << 1 << u'"' + unplaceable + u'"' + refused;
        // Here the output is the project itself, so exportRefuses skips its not-written check and
        // relies on the project's bytes staying the same.
        QTest::newRow("page over its own project") << m_brochure << m_brochure << 2
                                                   << QStringLiteral("the page would overwrite the project file \"")
                                                          + m_brochure + u'"';
        // Only the start of the message is fixed; the system's reason follows the colon.
        QTest::newRow("page into a missing folder")
            << m_brochure << m_user.file(QStringLiteral("no/such/folder/page.html")) << 1
            << QStringLiteral("cannot write \"") + m_user.file(QStringLiteral("no/such/folder/page.html")) + QStringLiteral("\": ");
        // An empty input adds no file argument, leaving --export-html with only its output.
        QTest::newRow("no project file") << QString() << out << 2
                                         << QStringLiteral("--export-html needs a project file: --export-html OUT FILE");
    }

    // One line on stderr, a non-zero exit, nothing written, the project untouched.
    void exportRefuses()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QByteArray before;
        // Saves the project's bytes only when the input is a regular file that opens; for missing
        // inputs and folders the check after the run is skipped too.
        if (QFile f(input); QFileInfo(input).isFile() && f.open(QIODevice::ReadOnly))
            before = f.readAll();

        QStringList arguments{QStringLiteral("--export-html"), output};
        if (!input.isEmpty())
            arguments << input;
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.err.count(u'\n'), 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("velmora-dtp: ") + message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        if (output != input)
            QVERIFY(!QFileInfo::exists(output));
        if (QFile f(input); QFileInfo(input).isFile() && f.open(QIODevice::ReadOnly))
            QCOMPARE(f.readAll(), before);
    }

    void exportOfAnUnreadableFile()
    {
        const QString locked = write(QStringLiteral("locked.vlm"), recordBytes(*brochure()));
        // Clears every permission bit; if access() still grants reading, the user reads
        // everything, the refusal cannot be shown, and the test skips.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        if (::access(QFile::encodeName(locked).constData(), R_OK) == 0)
            QSKIP("This user reads files whatever their permissions (root).");
        const Run r = run({QStringLiteral("--export-html"), m_user.file(QStringLiteral("locked.html")), locked});
        // An unreadable project counts with the other file problems: exit 1, the quoted path, then
        // "cannot be read".
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("velmora-dtp: \"") + locked + QStringLiteral("\": cannot be read")),
                 qPrintable(r.err));
    }

    void informationOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // VELMORA_VERSION is a string literal joined here at compile time, so the expected line
        // follows the build's version.
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                                   << QStringLiteral("Velmora DTP " VELMORA_VERSION "\n") << QString();
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0
                            << QStringLiteral("Velmora DTP " VELMORA_VERSION "\n") << QString();
        // The message quotes the option without its dashes; both error rows exit 2 with nothing on
        // stdout.
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--frobnicate")} << 2 << QString()
            << QStringLiteral("velmora-dtp: Unknown option 'frobnicate'. (see velmora-dtp --help)\n");
        QTest::newRow("two files") << QStringList{QStringLiteral("a.vlm"), QStringLiteral("b.vlm")} << 2 << QString()
                                   << QStringLiteral("velmora-dtp: Only one project file can be given. (see velmora-dtp --help)\n");
    }

    // None of these needs a display: the runs have none.
    void informationOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Stdout and stderr are compared whole, so any extra line fails.
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        QCOMPARE(r.err, err);
    }

    // --help-all is offered by the usage text itself, so it answers as --help
    // does, without a display.
    void help_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("--help-all") << QStringLiteral("--help-all");
        QTest::newRow("-h") << QStringLiteral("-h");
    }
    void help()
    {
        QFETCH(QString, option);
        const Run r = run({option});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
        // The usage text must name each of these; the rest of its wording is free.
        for (const char *part : {"[FILE]", "--export-html <OUT>", "--check", "--version", "--help"})
            QVERIFY2(r.out.contains(QLatin1String(part)), part);
    }
};

// Runs without a GUI application, like the program runs it starts.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
