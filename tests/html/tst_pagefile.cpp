/*
 * Checks `writePageFile`. It encodes the page as page text, so characters outside Windows-1252
 * become references, and adds one CRLF at the end. A new write replaces an existing file entirely.
 * When the path cannot be written, it returns false with an error message ending in a full stop
 * and leaves other files untouched; the error pointer may be null in both the success and the
 * failure case.
 */
#include "html/PageFile.h"

#include <QtTest>

using namespace velmora;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    // On an unopenable file, the marker value makes the comparison fail visibly instead of
    // matching empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestPageFile : public QObject
{
    Q_OBJECT
private slots:
    void writesPageAndOneLineEnd()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("output.html");
        QString error;

        QVERIFY(writePageFile(path, QString::fromUtf8("<P>\xE4\xB8\xAD caf\xC3\xA9</P>\r\n</HTML>"), &error));
        // 中 becomes `&#20013;`, é becomes byte E9, the CRLF inside the text stays, and one CRLF is
        // added after `</HTML>`.
        QCOMPARE(contents(path), QByteArray("<P>&#20013; caf\xE9</P>\r\n</HTML>\r\n"));

        // A second, shorter page replaces the first completely.
        QVERIFY(writePageFile(path, "</HTML>", &error));
        QCOMPARE(contents(path), QByteArray("</HTML>\r\n"));
        QVERIFY(error.isEmpty());
    }

    void reportsUnwritablePath()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A plain file is later used as a folder, so nothing can be created beneath it.
        const QString notAFolder = dir.filePath("plain-file");
        QVERIFY(writePageFile(notAFolder, "x", nullptr));

        QString error;
        QVERIFY(!writePageFile(notAFolder + "/output.html", "</HTML>", &error));
        QVERIFY2(!error.isEmpty() && error.endsWith(u'.'), qPrintable(error));
        // The failed write left the existing file as it was.
        QCOMPARE(contents(notAFolder), QByteArray("x\r\n"));
        QVERIFY(!writePageFile(notAFolder + "/output.html", "</HTML>", nullptr));
    }
};

QTEST_GUILESS_MAIN(TestPageFile)
#include "tst_pagefile.moc"
