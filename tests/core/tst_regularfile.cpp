// Paths from outside that name no ordinary file: recognised without being
// opened, refused by the project reader and the picture reader, never
// replaced by a save. File names that are not UTF-8 reach the system byte
// for byte.

#include "core/projectfile/ProjectRecord.h"
#include "core/projectfile/RegularFile.h"
#include "core/projectfile/SafeSave.h"
#include "support/DocumentFixture.h"
#include "core/rules/ImageBoxRules.h"
#include "support/NonRegularFiles.h"

#include <QImage>
#include <QImageReader>
#include <QtTest>

#include <algorithm>

using namespace velmora;
using namespace velmora::testing;

// Needed so FileRefusal can be a QTest column and be taken back with QFETCH.
Q_DECLARE_METATYPE(velmora::FileRefusal)

class TestRegularFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every slot shares the one temporary folder, so fixtures stay for the whole run, and names
    // must not repeat between the data functions.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // qFatal ends the whole run, because rows built on a fixture that could not be written would
    // test nothing. Returns the fixture's full path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(name));
        return path(name);
    }

private slots:
    // Runs before any other slot. Every fixture depends on the folder being usable.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Rows with no reason words check only the refusal kind. The project reader checks in kinds
    // are skipped for them.
    void kinds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<FileRefusal>("refusal");
        QTest::addColumn<QString>("words"); // the reason a project file is not read

        const QDir dir(m_dir.path());
        QVERIFY(dir.mkdir(QStringLiteral("folder")));
        const QString plain = write(QStringLiteral("plain.vlm"), "1234");
        const QString pipe = makePipe(dir, QStringLiteral("pipe.vlm"));
        QVERIFY(!pipe.isEmpty());
        // A link to the pipe must be reported as a pipe, so the check follows links.
        QVERIFY(QFile::link(pipe, path(QStringLiteral("link-to-pipe.vlm"))));
        const QString socket = makeSocket(dir, QStringLiteral("socket.vlm"));
        QVERIFY(!socket.isEmpty());
        // qint64(3) << 30 is 3,221,225,472 bytes. The refusal comes from the file's reported size,
        // with no data read.
        const QString sparse = makeSparse(dir, QStringLiteral("sparse.vlm"), qint64(3) << 30);
        QVERIFY(!sparse.isEmpty());

        QTest::newRow("regular file") << plain << qint64(4) << FileRefusal::None << QString();
        // With the 4-byte file, a limit of 4 passes and a limit of 3 is refused, so a size equal
        // to the limit is allowed.
        QTest::newRow("one byte over the limit") << plain << qint64(3) << FileRefusal::TooLarge << QString();
        QTest::newRow("3 GB sparse file") << sparse << ProjectFileLimit << FileRefusal::TooLarge
                                          << QStringLiteral("larger than 64 MB, not a project file");
        QTest::newRow("missing") << path(QStringLiteral("none.vlm")) << NoSizeLimit << FileRefusal::Missing
                                 << QStringLiteral("no such file");
        // A path that goes through a regular file as if it were a folder counts as Missing, not as
        // a kind of its own.
        QTest::newRow("under a file") << plain + QStringLiteral("/x.vlm") << NoSizeLimit << FileRefusal::Missing
                                      << QStringLiteral("no such file");
        QTest::newRow("folder") << path(QStringLiteral("folder")) << NoSizeLimit << FileRefusal::Folder
                                << QStringLiteral("a folder, not a project file");
        QTest::newRow("named pipe") << pipe << NoSizeLimit << FileRefusal::Pipe
                                    << QStringLiteral("a named pipe, not a project file");
        QTest::newRow("link to a named pipe") << path(QStringLiteral("link-to-pipe.vlm")) << NoSizeLimit
                                              << FileRefusal::Pipe << QStringLiteral("a named pipe, not a project file");
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << NoSizeLimit << FileRefusal::Device
                                   << QStringLiteral("a device, not a project file");
        QTest::newRow("socket") << socket << NoSizeLimit << FileRefusal::Socket
                                << QStringLiteral("a socket, not a project file");
        // makeDevice returns an empty path when it cannot make the node. The row is then left out,
        // not failed.
        if (const QString node = makeDevice(dir, QStringLiteral("zero.vlm"), 5); !node.isEmpty())
            QTest::newRow("device node") << node << NoSizeLimit << FileRefusal::Device
                                         << QStringLiteral("a device, not a project file");
    }

    // Found by looking, and by opening: only a regular file is opened, and
    // none of these calls waits on the pipe.
    void kinds()
    {
        QFETCH(QString, path);
        QFETCH(qint64, limit);
        QFETCH(FileRefusal, refusal);
        QFETCH(QString, words);
        // checkRegularFile finds the kind without opening the path.
        QCOMPARE(checkRegularFile(path, limit).refusal, refusal);

        const bool pipe = refusal == FileRefusal::Pipe;
        // The watchdog is armed only for pipe rows; the others get an empty path. At the end it
        // must not have fired, meaning no call below waited on the pipe.
        const PipeWatchdog watchdog(pipe ? path : QString());
        QFile file;
        const FileCheck opened = openRegularFile(file, path, limit);
        QCOMPARE(opened.refusal, refusal);
        // The file is left open only when nothing was refused. Every refused path leaves it
        // closed.
        QCOMPARE(file.isOpen(), refusal == FileRefusal::None);
        if (opened.ok())
            QCOMPARE(file.readAll(), QByteArray("1234"));

        // For rows with reason words, projectFileProblem, readProjectFile and readRecordFile must
        // all refuse with the same words.
        if (!words.isEmpty()) {
            QCOMPARE(projectFileProblem(path), words);
            QString reason;
            QVERIFY(!readProjectFile(path, &reason).has_value());
            QCOMPARE(reason, words);
            auto doc = startDocument();
            // The record reader gives CannotOpen for every kind refused above.
            QCOMPARE(readRecordFile(path, *doc), ReadResult::CannotOpen);
        }
        QVERIFY(!watchdog.fired());
    }

    void projectFiles()
    {
        auto doc = startDocument();
        const QByteArray record = recordBytes(*doc);
        const QString project = write(QStringLiteral("project.vlm"), record);
        QCOMPARE(projectFileProblem(project), QString());
        QString reason;
        // A readable file comes back as exactly the bytes that were written.
        QCOMPARE(readProjectFile(project, &reason), std::optional<QByteArray>(record));
        QCOMPARE(readRecordFile(project, *doc), ReadResult::Ok);

        // Read as any file, refused as a record afterwards.
        const QString empty = write(QStringLiteral("empty.vlm"), {});
        // An empty file is named a problem, but readProjectFile still reads it as empty bytes. The
        // refusal is left to the record stage.
        QCOMPARE(projectFileProblem(empty), QStringLiteral("empty, not a project file"));
        QCOMPARE(readProjectFile(empty, &reason), std::optional<QByteArray>(QByteArray()));

        // At the limit it is read; a byte more and it is not.
        const QString atLimit = makeSparse(QDir(m_dir.path()), QStringLiteral("limit.vlm"), ProjectFileLimit);
        const std::optional<QByteArray> whole = readProjectFile(atLimit, &reason);
        QVERIFY(whole.has_value());
        QCOMPARE(whole->size(), ProjectFileLimit);
        QVERIFY(QFile::resize(atLimit, ProjectFileLimit + 1));
        QVERIFY(!readProjectFile(atLimit, &reason).has_value());
        // Past the limit, readProjectFile gives the same words as the "too large" row in kinds.
        QCOMPARE(reason, QStringLiteral("larger than 64 MB, not a project file"));
    }

    // The rows marked false each break UTF-8 in one way: stray bytes, Latin-1 mixed with UTF-8, a
    // sequence cut short, an encoded surrogate, an overlong form, a value beyond U+10FFFF and a
    // stray byte at the end.
    void names_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ASCII") << QByteArray("page.vlm") << true;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x84.vlm") << true;
        QTest::newRow("two stray bytes") << QByteArray("\xff\xfe.vlm") << false;
        QTest::newRow("Latin-1 among UTF-8") << QByteArray("caf\xc3\xa9-caf\xe9.vlm") << false;
        QTest::newRow("sequence cut short") << QByteArray("a\xe2\x82.vlm") << false;
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80\xed\xb2\x80.vlm") << false;
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf.vlm") << false;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80.vlm") << false;
        QTest::newRow("stray byte at the end") << QByteArray("page.vlm\x80") << false;
    }

    // Every name comes back as its bytes; a UTF-8 name is Qt's own string.
    void names()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const QString name = fileNameFromBytes(bytes);
        // Turning a name into a QString and back must give exactly the original bytes, whether or
        // not they are UTF-8.
        QCOMPARE(fileNameBytes(name), bytes);
        QCOMPARE(qtHoldsFileName(name), utf8);
        if (utf8)
            QCOMPARE(name, QFile::decodeName(bytes));
        else
            QVERIFY(name != QFile::decodeName(bytes));
        // A folder joined in front keeps both parts.
        const QString joined = fileNameFromBytes("/tmp/d\xe9j\xe0/") + name;
        QCOMPARE(fileNameBytes(joined), QByteArray("/tmp/d\xe9j\xe0/") + bytes);
    }

    // A project file and a page under names that are not UTF-8, in a folder
    // whose name is not UTF-8 either: read and written under those names.
    void foreignNames()
    {
        const QByteArray folder = QFile::encodeName(m_dir.path()) + "/d\xe9j\xe0";
        // The folder is made with POSIX mkdir, which returns 0 on success, because its name is
        // given as raw bytes.
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        // Qt's own clean-up cannot reach these names.
        const auto removeFolder = qScopeGuard([&] {
            for (const QByteArray &name : rawNames(folder))
                ::unlink((folder + '/' + name).constData());
            ::rmdir(folder.constData());
        });
        const QByteArray projectBytes = folder + "/\xff\xfe.vlm";
        auto doc = startDocument();
        QVERIFY(writeRawName(projectBytes, recordBytes(*doc)));
        const QString project = fileNameFromBytes(projectBytes);
        QCOMPARE(projectFileProblem(project), QString());
        QCOMPARE(readRecordFile(project, *doc), ReadResult::Ok);

        const QString page = fileNameFromBytes(folder + "/\xfe\xff.html");
        QString why;
        // The page is saved twice. The chmod between the saves means the second save must replace
        // the content and still keep the 0640 mode.
        QVERIFY2(saveWholeFile(page, "first", &why), qPrintable(why));
        QVERIFY(::chmod((folder + "/\xfe\xff.html").constData(), 0640) == 0);
        QVERIFY2(saveWholeFile(page, "second", &why), qPrintable(why));
        QCOMPARE(readRawName(folder + "/\xfe\xff.html"), QByteArray("second"));
        // Nothing else was left in the folder, and the page kept its permissions.
        QList<QByteArray> names = rawNames(folder);
        std::sort(names.begin(), names.end());
        // Sorting makes the list independent of the order the folder gives its entries. Only the
        // two named files may remain.
        QCOMPARE(names, (QList<QByteArray>{"\xfe\xff.html", "\xff\xfe.vlm"}));
        struct stat st;
        QCOMPARE(::stat((folder + "/\xfe\xff.html").constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
    }

    void savesLeaveNonFilesAlone_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        const QDir dir(m_dir.path());
        const QString pipe = makePipe(dir, QStringLiteral("out-pipe.html"));
        QVERIFY(!pipe.isEmpty());
        QVERIFY(QFile::link(pipe, path(QStringLiteral("link-to-out-pipe.html"))));
        QVERIFY(dir.mkdir(QStringLiteral("out-folder.html")));
        // The words are the full sentence saveWholeFile gives for a target that is not a file.
        QTest::newRow("named pipe") << pipe << QStringLiteral("It is a named pipe, not a file, and was left as it is.");
        QTest::newRow("link to a named pipe") << path(QStringLiteral("link-to-out-pipe.html"))
                                              << QStringLiteral("It is a named pipe, not a file, and was left as it is.");
        QTest::newRow("folder") << path(QStringLiteral("out-folder.html"))
                                << QStringLiteral("It is a folder, not a file, and was left as it is.");
        // As in kinds, the device row is left out when makeDevice cannot make the node.
        if (const QString node = makeDevice(dir, QStringLiteral("out-null.html"), 3); !node.isEmpty())
            QTest::newRow("device node") << node << QStringLiteral("It is a device, not a file, and was left as it is.");
    }

    // QSaveFile would rename a file over them.
    void savesLeaveNonFilesAlone()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        // The target's identity is taken before the save and must be the same afterwards, so it
        // was neither replaced nor renamed over.
        const auto before = fileIdentity(target);
        QString why;
        QVERIFY(!saveWholeFile(target, "<HTML>", &why));
        QCOMPARE(why, reason);
        QCOMPARE(fileIdentity(target), before);
        // No leftover file matching *.html.* may appear next to the target, hidden files included.
        QCOMPARE(QDir(QFileInfo(target).path()).entryList({QStringLiteral("*.html.*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        // An empty size means the path must give no picture at all.
        QTest::addColumn<QSize>("size"); // empty: not measured
        const QDir dir(m_dir.path());
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path(QStringLiteral("photo.bmp")), "BMP"));
        // The content and the extension disagree here and in the next line, so the format has to
        // be found from the bytes.
        QVERIFY(picture.save(path(QStringLiteral("png-named.jpg")), "PNG"));
        QVERIFY(picture.save(path(QStringLiteral("jpeg-named.png")), "JPEG"));
        QVERIFY(!makePipe(dir, QStringLiteral("pipe.png")).isEmpty());
        QVERIFY(dir.mkdir(QStringLiteral("folder.png")));
        QTest::newRow("BMP") << path(QStringLiteral("photo.bmp")) << QSize(30, 20);
        QTest::newRow("PNG named .jpg") << path(QStringLiteral("png-named.jpg")) << QSize(30, 20);
        QTest::newRow("JPEG named .png") << path(QStringLiteral("jpeg-named.png")) << QSize(30, 20);
        QTest::newRow("named pipe") << path(QStringLiteral("pipe.png")) << QSize();
        QTest::newRow("folder") << path(QStringLiteral("folder.png")) << QSize();
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << QSize();
    }

    // Pictures are measured and read through the opened file: by their
    // contents whatever the extension says, and only when they are files.
    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // Armed with the path for every row, so a call that waits on the pipe row is caught.
        const PipeWatchdog watchdog(path);
        // measurePictureFile gives nullopt for every path that is not a picture file.
        QCOMPARE(measurePictureFile(path), size.isEmpty() ? std::nullopt : std::optional<QSize>(size));
        QFile file;
        const auto reader = openPictureReader(file, path);
        // openPictureReader gives a reader only for the picture rows, and reading through it must
        // give the measured size.
        QCOMPARE(bool(reader), !size.isEmpty());
        if (reader)
            QCOMPARE(reader->read().size(), size);
        QVERIFY(!watchdog.fired());
    }

    void sameFile_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        const QString one = write(QStringLiteral("one.vlm"), "1");
        const QString other = write(QStringLiteral("other.vlm"), "1");
        // POSIX link makes a hard link, which returns 0 on success. QFile::link on the next line
        // makes a symbolic link to the whole folder.
        QCOMPARE(::link(QFile::encodeName(one).constData(), QFile::encodeName(path(QStringLiteral("hard.vlm"))).constData()), 0);
        QVERIFY(QFile::link(m_dir.path(), path(QStringLiteral("alias"))));
        QTest::newRow("one path") << one << one << true;
        QTest::newRow("hard link") << one << path(QStringLiteral("hard.vlm")) << true;
        QTest::newRow("through a linked folder") << one << path(QStringLiteral("alias/one.vlm")) << true;
        // Two files with identical bytes are still different files.
        QTest::newRow("same bytes, other file") << one << other << false;
        // A path that does not exist never counts as the same file.
        QTest::newRow("missing") << one << path(QStringLiteral("none.vlm")) << false;
    }
    void sameFile()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameExistingFile(a, b), same);
        // Both argument orders must give the same answer.
        QCOMPARE(sameExistingFile(b, a), same);
    }
};

// Runs the tests under a plain QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
