// The canvas as it loads: its 48 slot controls by name, all parked off the
// page, the corner markers with their built-in blue picture, a white page.

#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "support/StartedProgram.h"

#include <QtTest>

using namespace velmora;

class TestCanvasLoad : public QObject
{
    Q_OBJECT
private slots:
    // Builds one row per slot control, 48 in all: ImageText1 to 12 and Image13 to 24 as box images
    // on slots 1 to 24, plus the 24 markers. Each row is named after its control, so a failure
    // shows which control broke.
    void slotControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("marker");
        for (int slot = 1; slot <= 12; ++slot) {
            const QString name = QStringLiteral("ImageText%1").arg(slot);
            QTest::newRow(qPrintable(name)) << name << slot << false;
        }
        for (int slot = 1; slot <= 24; ++slot) {
            // The fifth marker has always been spelt with a small c.
            const QString name = slot == 5 ? QStringLiteral("Imagecorner5") : QStringLiteral("ImageCorner%1").arg(slot);
            QTest::newRow(qPrintable(name)) << name << slot << true;
        }
        for (int slot = 13; slot <= 24; ++slot) {
            const QString name = QStringLiteral("Image%1").arg(slot);
            QTest::newRow(qPrintable(name)) << name << slot << false;
        }
    }
    // Starts a fresh program for each row, so every control is checked in its state right after
    // loading.
    void slotControls()
    {
        QFETCH(QString, name);
        QFETCH(int, slot);
        QFETCH(bool, marker);
        StartedProgram p;
        p.start();
        CanvasWindow &c = p.mdi->canvas();
        const QList<CanvasImage *> found = c.findChildren<CanvasImage *>(name);
        // Exactly one child may carry this name; a duplicate or a missing name fails here, before
        // the accessor comparison.
        QCOMPARE(found.size(), 1);
        CanvasImage *control = found.first();
        // The named control must be the same object the canvas accessor returns for that slot:
        // corner for markers, boxImage for the others.
        QCOMPARE(control, marker ? c.corner(slot) : c.boxImage(slot));
        QCOMPARE(control->parentWidget(), c.page());
        // Parked: off the page, invisible to the user.
        QCOMPARE(control->Left(), 16000.0);
        QVERIFY(!c.isOnPage(slot));
        // The slot flag and the real geometry must both agree that the control lies off the page.
        QVERIFY(!c.page()->rect().intersects(control->geometry()));
        if (marker) {
            QCOMPARE(control->size(), QSize(10, 10));
            // Every one of the 100 pixels of the 10 by 10 marker picture must be pure blue.
            const QImage picture = control->picture().toImage();
            QCOMPARE(picture.size(), QSize(10, 10));
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    QCOMPARE(QColor(picture.pixel(x, y)), QColor(0, 0, 255));
        } else {
            // Box images load at 89 by 89 and have no picture yet.
            QCOMPARE(control->size(), QSize(89, 89));
            QVERIFY(control->picture().isNull());
        }
    }

    void onlyTheSlotControls()
    {
        StartedProgram p;
        p.start();
        CanvasWindow &c = p.mdi->canvas();
        // The count of 48 matches the data rows, so no extra CanvasImage exists, and the capital-C
        // spelling of the fifth marker must be absent.
        QCOMPARE(c.findChildren<CanvasImage *>().size(), 48);
        QVERIFY(!c.findChild<QObject *>(QStringLiteral("ImageCorner5")));
        QCOMPARE(c.findChildren<CanvasLine *>(QStringLiteral("LineRight")).size(), 1);
        QCOMPARE(c.findChildren<CanvasLine *>(QStringLiteral("LineBottom")).size(), 1);
    }

    void guideLinesRed()
    {
        StartedProgram p;
        // Guides are switched on with values 300 and 500; the checks below expect a red line
        // crossing x 300 and another crossing y 500, each 2 pixels thick.
        p.s.settings = {{"GuidesVisible", "True"}, {"HRightVal", "300"}, {"HBottomVal", "500"}};
        p.start();
        CanvasWindow &c = p.mdi->canvas();
        const QImage page = c.page()->grab().toImage();
        for (CanvasLine *line : {c.LineRight(), c.LineBottom()}) {
            const QRect g = line->geometry();
            QCOMPARE(qMin(g.width(), g.height()), 2);
            // The colour is read from a grab of the page, so the line must really be painted, not
            // just placed.
            QCOMPARE(page.pixelColor(g.center()), QColor(Qt::red));
        }
        QCOMPARE(page.pixelColor(300, 10), QColor(Qt::red));
        QCOMPARE(page.pixelColor(10, 500), QColor(Qt::red));
    }

    void pageIsWhite()
    {
        StartedProgram p;
        p.start();
        CanvasWindow &c = p.mdi->canvas();
        const QImage page = c.page()->grab().toImage();
        // The grab fixes the page at 471 by 667, and a single non-white pixel fails the test.
        QCOMPARE(page.size(), QSize(471, 667));
        // Every slot and both guides are parked: nothing but the white page shows.
        int others = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixelColor(x, y) != QColor(Qt::white))
                    ++others;
        QCOMPARE(others, 0);
    }
};

QTEST_MAIN(TestCanvasLoad)
#include "tst_canvasload.moc"
