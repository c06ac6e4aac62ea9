// The recovery copy: what is written comes back exactly (record bytes, a name
// that is not UTF-8, the editor's line ends), the file is CR LF ASCII, and a
// copy that is cut short, changed or not a copy at all is refused whole with
// the reason. And the folder: newest copy first, damaged copies set aside
// without replacing one another, writes that replace a copy whole.

#include "core/projectfile/ProjectRecord.h"
#include "core/recovery/RecoveryCopy.h"
#include "core/recovery/RecoveryFolder.h"
#include "support/DocumentFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Every copy made by copyOf carries this time. The damage rows rely on it being written as the
// text "Written 2025-03-12T14:05:07.123Z": if that text were not found, the replace would change
// nothing, the re-signed body would read back, and that row would fail.
const QDateTime Written = QDateTime(QDate(2025, 3, 12), QTime(14, 5, 7, 123), Qt::UTC);

// Starts a fresh fixture document, sets the given fields on it and returns that document's record
// bytes, so each copy holds a record the program itself produced.
QByteArray pageRecord(const QStringList &fields)
{
    auto doc = startDocument();
    setFields(*doc, fields);
    return recordBytes(*doc);
}

// The braces fill the copy in field order: time, project name, selected slot, editor text, record.
// The editor default is std::nullopt, which stands for a closed editor; an empty QString is a
// different value, and sameContent tells the two apart.
RecoveryCopy copyOf(const QStringList &fields, const QString &project = QStringLiteral("Page1.vlm"), int selected = 1,
                    std::optional<QString> editor = std::nullopt)
{
    return {Written, project, selected, editor, pageRecord(fields)};
}

// A body with a check sum that matches it: a copy whose damage the check
// cannot see, so the reader's own checks must find it.
QByteArray signedBody(const QByteArray &body)
{
    // Appends a check line in the form the writer uses: "Check ", the SHA-256 of the body as 64
    // hex digits, then CR LF. A body changed this way passes the sum, so the refusal has to come
    // from the reader's own checks.
    return body + "Check " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + "\r\n";
}

// Cuts at the last "Check " so that the same text inside the record or header is kept in the body.
QByteArray bodyOf(const QByteArray &copy) { return copy.left(copy.lastIndexOf("Check ")); }

// Returns true only if the file opened and every byte was written. WriteOnly empties any earlier
// content first.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Needed so RecoveryCopy can be a QTest column and be taken back with QFETCH.
Q_DECLARE_METATYPE(velmora::RecoveryCopy)

class TestRecoveryCopy : public QObject
{
    Q_OBJECT
private slots:
    // The rows cover a closed editor (nullopt) against an empty one, a Story field holding '|' and
    // CR LF, editor text with a bare LF, CR LF, quotes and markup, a project name holding the lone
    // surrogate U+DCE9, which has no UTF-8 form, and characters outside Windows-1252, including
    // one beyond the BMP.
    void readsBackWhatWasWritten_data()
    {
        QTest::addColumn<RecoveryCopy>("copy");
        QTest::newRow("new page, nothing selected, editor closed")
            << copyOf({}, QStringLiteral("Page1.vlm"), 0);
        QTest::newRow("saved project, image box selected, editor open")
            << copyOf({QStringLiteral("ImageBoxActive13=true"), QStringLiteral("Filepath13=/home/ann/pictures/sea.jpg"),
                       QStringLiteral("TextBoxActive1=true"), QStringLiteral("Story1=first|line|\r\nsecond")},
                      QStringLiteral("/home/ann/brochure.vlm"), 13,
                      QStringLiteral("<B>not yet placed</B>\nline two\r\n\"quoted\""));
        QTest::newRow("name that is not UTF-8, empty editor")
            << copyOf({QStringLiteral("TextBoxActive12=true")}, QStringLiteral("/tmp/caf") + QChar(0xDCE9) + QStringLiteral(".vlm"),
                      12, QString());
        QTest::newRow("characters beyond Windows-1252 (a UTF-8 record)")
            << copyOf({QStringLiteral("TextBoxActive2=true"), QString::fromUtf8("Story2=\xe2\x86\x92 \xe4\xb8\xad\xe6\x96\x87"),
                       QString::fromUtf8("HTMLTitle=Caf\xc3\xa9")},
                      QString::fromUtf8("/home/\xe5\xbc\xa0/p.vlm"), 24, QString::fromUtf8("\xf0\x9f\x99\x82"));
    }
    void readsBackWhatWasWritten()
    {
        QFETCH(RecoveryCopy, copy);
        const QByteArray bytes = recoveryCopyBytes(copy);
        // The record in it as Save writes it; around it plain ASCII, every
        // line ended by CR LF.
        const qsizetype recordAt = bytes.indexOf(copy.record);
        // indexOf gives -1 when the record is absent. Requiring more than 0 also checks that a
        // header comes before the record.
        QVERIFY(recordAt > 0);
        // The record is left out of the byte checks because it may hold UTF-8 and its own line
        // ends. Everything else, the editor text included, must come out as ASCII.
        const QByteArray around = bytes.left(recordAt) + bytes.mid(recordAt + copy.record.size());
        for (qsizetype i = 0; i < around.size(); ++i) {
            QVERIFY2(uchar(around[i]) < 0x80, qPrintable(QStringLiteral("byte %1 is not ASCII").arg(i)));
            // The i > 0 test makes a LF at the very start fail the check instead of reading
            // around[-1].
            if (around[i] == '\n')
                QVERIFY2(i > 0 && around[i - 1] == '\r', qPrintable(QStringLiteral("a bare LF at %1").arg(i)));
        }
        QVERIFY(bytes.endsWith("\r\n"));

        QString problem;
        // On refusal readRecoveryCopy returns nullopt and sets the problem text. That text becomes
        // the failure message here.
        const std::optional<RecoveryCopy> back = readRecoveryCopy(bytes, &problem);
        QVERIFY2(back, qPrintable(problem));
        QCOMPARE(back->written, copy.written);
        QCOMPARE(back->project, copy.project);
        QCOMPARE(back->selectedSlot, copy.selectedSlot);
        QCOMPARE(back->editorText, copy.editorText);
        QCOMPARE(back->record, copy.record);
        // The copy that was read back must also agree under sameContent, not only field by field.
        QVERIFY(back->sameContent(copy));
    }

    // b is reset to a before each change, so each check has exactly one field that differs. Moving
    // the time by 60 s still counts as the same content, while a nullopt editor against an empty
    // one does not.
    void sameContentIgnoresOnlyTheTime()
    {
        RecoveryCopy a = copyOf({QStringLiteral("TextBoxActive1=true")});
        RecoveryCopy b = a;
        b.written = a.written.addSecs(60);
        QVERIFY(a.sameContent(b));
        b.editorText = QString();
        QVERIFY(!a.sameContent(b));
        b = a;
        b.selectedSlot = 2;
        QVERIFY(!a.sameContent(b));
        b = a;
        b.record[b.record.size() / 2] = 'x';
        QVERIFY(!a.sameContent(b));
    }

    // Each row pairs damaged bytes with the exact wording readRecoveryCopy must give. All the
    // damage starts from the same good copy.
    void damagedCopiesAreRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const RecoveryCopy good = copyOf({QStringLiteral("TextBoxActive1=true"), QStringLiteral("Story1=hello")},
                                         QStringLiteral("/home/ann/a.vlm"), 1, QStringLiteral("typed"));
        const QByteArray bytes = recoveryCopyBytes(good);
        const qsizetype recordAt = bytes.indexOf(good.record);
        const QString cut = QStringLiteral("is cut short");
        const QString sum = QStringLiteral("is damaged: it fails its check sum");
        const QString parts = QStringLiteral("is damaged: its parts are not where a recovery copy has them");

        QTest::newRow("empty") << QByteArray() << QStringLiteral("is empty");
        // Twelve bytes stop partway through the first line.
        QTest::newRow("cut in the first line") << bytes.left(12) << cut;
        // Twenty bytes before the record lands inside the header lines.
        QTest::newRow("cut in the header") << bytes.left(recordAt - 20) << cut;
        QTest::newRow("cut in the record") << bytes.left(recordAt + good.record.size() / 2) << cut;
        QTest::newRow("cut in the check line") << bytes.left(bytes.size() - 10) << cut;
        // Even a complete check line counts as cut short without its final CR LF.
        QTest::newRow("without its last CR LF") << bytes.chopped(2) << cut;
        QByteArray changed = bytes;
        // The byte is swapped between '1' and '2', so it always ends up different from before.
        changed[recordAt + 10] = changed[recordAt + 10] == '1' ? '2' : '1';
        QTest::newRow("a byte of the record changed") << changed << sum;
        QByteArray header = bytes;
        // The header line is covered by the sum and the body is not re-signed, so the sum fails
        // before the slot is checked.
        header.replace("Selected 1\r\n", "Selected 2\r\n");
        QTest::newRow("the selected box changed") << header << sum;
        // Bytes after the check line are not ignored. They are reported as a sum failure.
        QTest::newRow("junk after the check line") << bytes + "junk\r\n" << sum;
        // A bare project record has no recovery header at all, so it is reported as not being a
        // copy.
        QTest::newRow("a project file") << good.record << QStringLiteral("is not a recovery copy of this program");
        QByteArray later = bytes;
        // A copy whose version line differs gets its own message, not a parts error.
        later.replace("recovery copy 1\r\n", "recovery copy 2\r\n");
        QTest::newRow("another version") << later << QStringLiteral("was written by another version of the program");

        // Damage the check sum cannot see.
        RecoveryCopy bad = good;
        // recoveryCopyBytes signs this record properly, so only the reader's attempt to parse the
        // record can refuse it.
        bad.record = "Velmora DTP Version 2.0 - TOLVENSHARD,too,few\r\n";
        QTest::newRow("a record the program cannot read") << recoveryCopyBytes(bad)
                                                           << QStringLiteral("holds a project record the program cannot read");
        bad = good;
        // Slot 24 read back in the round-trip rows and 25 is refused here, so 24 is the highest
        // slot accepted.
        bad.selectedSlot = 25;
        QTest::newRow("no such box selected") << recoveryCopyBytes(bad) << parts;
        QByteArray longer = bodyOf(bytes);
        // The Record line states the record's length. It is set one too long here and one too
        // short in the next row, and each body is re-signed, so only the length check catches it.
        longer.replace("Record " + QByteArray::number(good.record.size()), "Record " + QByteArray::number(good.record.size() + 1));
        QTest::newRow("a record length that is too long") << signedBody(longer) << parts;
        QByteArray shorter = bodyOf(bytes);
        shorter.replace("Record " + QByteArray::number(good.record.size()), "Record " + QByteArray::number(good.record.size() - 1));
        QTest::newRow("a record length that is too short") << signedBody(shorter) << parts;
        QByteArray noTime = bodyOf(bytes);
        noTime.replace("Written 2025-03-12T14:05:07.123Z", "Written yesterday");
        QTest::newRow("a time that is no time") << signedBody(noTime) << parts;
        QByteArray badName = bodyOf(bytes);
        // A '*' in the Project value cannot appear in base64, so the name cannot be decoded.
        badName.replace("Project ", "Project *");
        QTest::newRow("a name that is not base64") << signedBody(badName) << parts;
        QByteArray oddEditor = bodyOf(bytes);
        // The text is inserted right after the "Editor +" marker and the body is signed again, so
        // only the reader's own check of the editor field can refuse it.
        oddEditor.replace("Editor +", "Editor +QQ==");
        QTest::newRow("an editor text of odd length") << signedBody(oddEditor) << parts;
        QByteArray missing = bodyOf(bytes);
        // The whole Selected line is removed, its CR LF included, so every line that remains still
        // ends properly.
        missing.remove(missing.indexOf("Selected"), QByteArray("Selected 1\r\n").size());
        QTest::newRow("a line missing") << signedBody(missing) << parts;
    }
    void damagedCopiesAreRefusedWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QString found;
        // A refused copy gives nothing back, not a partly read copy.
        QVERIFY(!readRecoveryCopy(bytes, &found));
        QCOMPARE(found, problem);
    }

    // The file times differ from the name order (a is 10 s old, b 300 s, c 3000 s), so the list
    // must be sorted by time. notes.txt and the file inside damaged/ must not appear.
    void copiesAreListedNewestFirst()
    {
        QTemporaryDir dir;
        const QDateTime now = QDateTime::currentDateTime();
        const struct { const char *name; int secondsAgo; } files[] = {
            {"page-b.recovery", 300}, {"page-a.recovery", 10}, {"page-c.recovery", 3000}, {"notes.txt", 0}};
        for (const auto &f : files) {
            QFile file(dir.filePath(QString::fromLatin1(f.name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
            // The byte is flushed before the time is set, so the buffered write cannot change the
            // time afterwards when the file closes.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(now.addSecs(-f.secondsAgo), QFileDevice::FileModificationTime));
        }
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("damaged")));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("damaged/page-d.recovery")), "x"));
        QCOMPARE(recoveryCopiesIn(dir.path()),
                 (QStringList{dir.filePath(QStringLiteral("page-a.recovery")), dir.filePath(QStringLiteral("page-b.recovery")),
                              dir.filePath(QStringLiteral("page-c.recovery"))}));
        // A folder that does not exist gives an empty list, not an error.
        QVERIFY(recoveryCopiesIn(dir.filePath(QStringLiteral("none"))).isEmpty());
    }

    void theNameTellsTheRunApart()
    {
        // A local time with no Qt::UTC. The expected name shows it written as given:
        // 20250312-140507.
        const QDateTime started(QDate(2025, 3, 12), QTime(14, 5, 7));
        QCOMPARE(recoveryCopyName(4242, started, 1), QStringLiteral("page-20250312-140507-4242-1.recovery"));
        // A different first argument or a different last number must each give a different name.
        QVERIFY(recoveryCopyName(4243, started, 1) != recoveryCopyName(4242, started, 1));
        QVERIFY(recoveryCopyName(4242, started, 2) != recoveryCopyName(4242, started, 1));
    }

    void aWriteMakesTheFolderAndReplacesTheCopyWhole()
    {
        QTemporaryDir dir;
        // Neither data nor data/recovery exists yet, so the write has to make both folders.
        const QString path = dir.filePath(QStringLiteral("data/recovery/page-1.recovery"));
        QString why;
        QVERIFY2(writeRecoveryFile(path, "first\r\n", &why), qPrintable(why));
        QCOMPARE(readFile(path), QByteArray("first\r\n"));
        QVERIFY(writeRecoveryFile(path, "second\r\n", &why));
        QCOMPARE(readFile(path), QByteArray("second\r\n"));
        // Nothing else is left in the folder: no temporary file beside the copy.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("data/recovery"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("page-1.recovery")});
    }

    void aWriteThatCannotBeDoneSaysWhy()
    {
        QTemporaryDir dir;
        // The folder's place is taken by a file.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("recovery")), "a file"));
        QString why;
        QVERIFY(!writeRecoveryFile(dir.filePath(QStringLiteral("recovery/page-1.recovery")), "x", &why));
        QVERIFY(why.contains(QStringLiteral("cannot be made")));
        // The file in the way must be left exactly as it was.
        QCOMPARE(readFile(dir.filePath(QStringLiteral("recovery"))), QByteArray("a file"));
    }

    void damagedCopiesAreSetAsideUnderNamesOfTheirOwn()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("page-1.recovery"));
        QString why;
        QVERIFY(writeFile(copy, "one"));
        // The first copy set aside keeps its own name inside damaged/.
        const QString first = setDamagedCopyAside(copy, &why);
        QCOMPARE(first, dir.filePath(QStringLiteral("damaged/page-1.recovery")));
        QVERIFY(writeFile(copy, "two"));
        const QString second = setDamagedCopyAside(copy, &why);
        // The second copy with the same name gets "-2" before the extension, so it does not
        // replace the first.
        QCOMPARE(second, dir.filePath(QStringLiteral("damaged/page-1-2.recovery")));
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(readFile(first), QByteArray("one"));
        QCOMPARE(readFile(second), QByteArray("two"));
        // Copies in damaged/ are no longer listed as copies to recover.
        QVERIFY(recoveryCopiesIn(dir.path()).isEmpty());
        // Setting aside a copy that no longer exists returns an empty path and gives a reason.
        QVERIFY(setDamagedCopyAside(copy, &why).isEmpty());
        QVERIFY(!why.isEmpty());
    }
};

// Runs the tests under a plain QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRecoveryCopy)
#include "tst_recoverycopy.moc"
