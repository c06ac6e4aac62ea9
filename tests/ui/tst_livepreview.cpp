// The text preview with a fake browser view: what the Text Preview command and
// the timer's ticks write, how they size the window, and every way the
// preview ends and starts again.

#include "ui/preview/LivePreview.h"
#include "ui/preview/PreviewWindow.h"
#include "core/document/Units.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;

// Each slot runs on a program started afresh by init() with the preview timer stopped, so only the
// explicit tick() calls drive the writing and refreshing the tests count through the fake view's
// navigations, refreshes and viewsMade.
class TestLivePreview : public ProgramTestCase
{
    Q_OBJECT


    QString previewFile() const { return QDir(p->services.outputFolder()).filePath("preview.html"); }
    // Yields an empty array when the file cannot be opened, so a missing or removed preview.html
    // reads as empty rather than failing the open.
    QByteArray writtenPage() const
    {
        QFile f(previewFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Null when no PreviewWindow is loaded; verifyStopped and the refusal tests rely on that null
    // to tell that the preview has ended.
    PreviewWindow *preview() const { return p->mdi.loadedChildWindow<PreviewWindow>(); }
    // One tick of the main window's half-second timer.
    void tick() { QVERIFY(QMetaObject::invokeMethod(p->mdi.previewTimer(), "timeout")); }
    // Measured once by startPreviewOn before any tick resizes the window, so later checks prove
    // each resize keeps the same border around the client area.
    QSize frame; // the window's frame around its client area
    // The tests expect the last box added to end up selected, for example TextImageIdent 4 after
    // four boxes, so the command previews that box.
    void startPreviewOn(int textBoxes)
    {
        p->addTextBoxes(textBoxes);
        p->menu("TxtPreview");
        QVERIFY(preview());
        QVERIFY(p->session().Wpreview);
        // Outer size minus client size; if the border were taken after a resize, verifyClientTwips
        // would compare the window against itself.
        frame = preview()->size() - preview()->content()->size();
    }
    // The client area's size in twips, and the window around it.
    void verifyClientTwips(double width, double height)
    {
        verifyTwips(preview()->content()->width(), width, "window width");
        verifyTwips(preview()->content()->height(), height, "window height");
        // The outer window must follow the client area exactly, not just be near it.
        QCOMPARE(preview()->size(), preview()->content()->size() + frame);
    }
    void verifyStopped()
    {
        QVERIFY(!preview());
        QVERIFY(!p->session().Wpreview);
        QVERIFY(!p->session().BrowserActive);
    }
    // A size in twips as the window shows it, within one pixel.
    static void verifyTwips(int pixels, double twips, const char *what)
    {
        // The pixel count converted to twips may miss the expected twips by up to one pixel's
        // worth, which absorbs rounding when a twip size is turned into whole pixels.
        QVERIFY2(qAbs(pixels * TwipsPerPixel - twips) <= TwipsPerPixel,
                 qPrintable(QString("%1: %2 px, expected %3 twips").arg(what).arg(pixels).arg(twips)));
    }

private slots:
    void init()
    {
        // Each test gets its own program, so announcements, messages and counters start at zero.
        startProgram();
        // Ticks come from the tests alone.
        p->mdi.previewTimer()->stop();
    }

    void commandWritesAndShowsThePage()
    {
        startPreviewOn(1);
        QCOMPARE(preview()->windowTitle(), QStringLiteral("Text Preview"));
        QVERIFY(preview()->isVisible());
        QVERIFY(p->session().BrowserActive);
        QCOMPARE(p->services.preview.navigations, QStringList{previewFile()});
        QCOMPARE(preview()->StartingAddress, previewFile());
        // The page is written with CRLF line ends, and these two closing lines come last.
        QVERIFY(writtenPage().endsWith("</BODY>\r\n</HTML>\r\n"));
        QVERIFY(writtenPage().contains("<TITLE>Text Preview</TITLE>"));
    }

    void twoTicksWithoutChangeWriteOnce()
    {
        startPreviewOn(1);
        QVERIFY(QFile::exists(previewFile()));
        // With the file gone, any rewrite by a tick would show up as the file reappearing.
        QVERIFY(QFile::remove(previewFile()));
        tick();
        tick();
        QVERIFY(!QFile::exists(previewFile()));
        // The page written by the command is shown by the first tick's refresh.
        QCOMPARE(p->services.preview.refreshes, 1);
        QCOMPARE(p->services.preview.navigations.size(), 1);
    }

    void aChangeIsWrittenAtTheNextTickAndShownAtTheOneAfter()
    {
        startPreviewOn(1);
        tick();
        // Taken after one tick so the count already includes the refresh for the command's page.
        const int refreshes = p->services.preview.refreshes;
        p->doc.StoryTemp[1] = QStringLiteral("Changed story");
        tick();
        QVERIFY(writtenPage().contains("Changed story"));
        // The changed page is on disk after this tick but not yet refreshed; the refresh follows
        // one tick later.
        QCOMPARE(p->services.preview.refreshes, refreshes);
        tick();
        QCOMPARE(p->services.preview.refreshes, refreshes + 1);
    }

    void theOnlyRuleIsTheSelectedBoxAtOneMillimetre()
    {
        startPreviewOn(4);
        QCOMPARE(p->session().TextImageIdent, qint16(4));
        const QByteArray page = writtenPage();
        // Only the selected box gets a layer rule and a DIV, even with four text boxes on the
        // page.
        QCOMPARE(page.count("#layer"), 1);
        QVERIFY(page.contains("\r\n#layer4 {position: absolute; top: 1mm; left: 1mm; "));
        QCOMPARE(page.count("<DIV"), 1);
    }

    void withoutATextBoxTheCommandDoesNothing_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("nothing selected") << 0;
        QTest::newRow("image box") << 14;
    }
    // Ident 0 means nothing selected, and 14 is an image box (the image-box test marks it as one);
    // in both cases no view is made and no file is written.
    void withoutATextBoxTheCommandDoesNothing()
    {
        QFETCH(int, selected);
        p->session().TextImageIdent = qint16(selected);
        p->menu("TxtPreview");
        QVERIFY(!preview());
        QVERIFY(!p->session().Wpreview);
        QVERIFY(!QFile::exists(previewFile()));
        QCOMPARE(p->services.preview.viewsMade, 0);
    }

    void anImageBoxShrinksTheWindowAndEmptiesThePage()
    {
        startPreviewOn(2);
        p->canvas().markImageSelection(14);
        p->session().TextImageIdent = 14;
        tick();
        // With an image box selected the client area drops to 3000 by 400 twips, while the page is
        // still written but carries no layer or DIV.
        verifyClientTwips(3000, 400);
        const QByteArray page = writtenPage();
        QVERIFY(!page.isEmpty());
        QVERIFY(!page.contains("#layer"));
        QVERIFY(!page.contains("<DIV"));
    }

    void viewAndWindowFollowTheBoxSize_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<double>("viewWidth");
        // Each expected view size is the box's millimetres at 1440 twips per inch plus about 400,
        // e.g. 40 mm is about 2268 twips and 2268 + 400 = 2668; the one-pixel tolerance covers
        // fractions.
        QTest::newRow("40 x 20 mm") << " 40" << " 20" << 2668.0 << 1534.0;
        QTest::newRow("100.5 x 150 mm") << " 100.5" << " 150" << 6098.0 << 8903.0;
    }
    void viewAndWindowFollowTheBoxSize()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(double, viewHeight);
        QFETCH(double, viewWidth);
        startPreviewOn(1);
        p->doc.Heightmm[1] = height;
        p->doc.Widthmm[1] = width;
        tick();
        const QWidget *view = preview()->brwWebBrowser();
        // The view sits 100 twips in from the client area's left and top edges.
        verifyTwips(view->x(), 100, "view left");
        verifyTwips(view->y(), 100, "view top");
        verifyTwips(view->height(), viewHeight, "view height");
        verifyTwips(view->width(), viewWidth, "view width");
        // The client area is the view plus 320 twips of width and 600 of height.
        verifyClientTwips(viewWidth + 320, viewHeight + 600);
    }

    void aTickLeavesTheKeyboardWhereItIs()
    {
        startPreviewOn(1);
        p->panel().showInFront();
        QVERIFY(p->activate());
        control<QScrollBar>(p->panel(), "HSTop")->setFocus();
        // QTRY_COMPARE waits for the focus change to land through the event loop before the tick
        // is checked against it.
        QTRY_COMPARE(QApplication::focusWidget(), control<QScrollBar>(p->panel(), "HSTop"));
        tick();
        QCOMPARE(QApplication::focusWidget(), control<QScrollBar>(p->panel(), "HSTop"));
    }

    void everyWayOfClosingEndsThePreview_data()
    {
        QTest::addColumn<QString>("way");
        // Eight ways, each expected to end the preview and leave it restartable.
        for (const char *way : {"close box", "Output", "Help", "F12 in the preview",
                                "thirteenth text box", "Font pressed", "Copy refused", "Paste refused"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void everyWayOfClosingEndsThePreview()
    {
        QFETCH(QString, way);
        // Twelve text boxes fill the page, so the thirteenth added is refused with a message, and
        // that refusal ends the preview.
        startPreviewOn(way == "thirteenth text box" ? 12 : 1);
        QPushButton *refused = nullptr;
        if (way == "close box") {
            preview()->close();
        } else if (way == "Output" || way == "Help") {
            p->menu(way == "Output" ? "Output" : "HelpSys");
            QCOMPARE(p->services.openedFiles.size(), 1);
        } else if (way == "F12 in the preview") {
            QVERIFY(p->activate());
            preview()->showInFront();
            preview()->brwWebBrowser()->setFocus();
            QTest::keyClick(preview()->brwWebBrowser(), Qt::Key_F12);
            // F12 pressed in the preview's view opens output.html from the output folder, which
            // also ends the preview.
            QCOMPARE(p->services.openedFiles, QStringList{QDir(p->services.outputFolder()).filePath("output.html")});
        } else if (way == "thirteenth text box") {
            p->addTextBox();
            QCOMPARE(p->services.messages.size(), 1);
        } else if (way == "Font pressed") {
            p->panel().show();
            QTest::mousePress(control<QPushButton>(p->panel(), "CmdFont"), Qt::LeftButton);
            // The press alone stops the preview and sets CopyBrowserActive, which is what lets the
            // release bring the preview back.
            QVERIFY(p->session().CopyBrowserActive);
            verifyStopped();
            // The font command ends (here by a cancelled dialog) by bringing
            // back the preview it closed.
            QTest::mouseRelease(control<QPushButton>(p->panel(), "CmdFont"), Qt::LeftButton);
            QVERIFY(p->session().Wpreview && p->session().BrowserActive);
            QVERIFY(preview() && preview()->isVisible());
            // The rest of the test does not apply to this case, because here the preview is
            // running again.
            return;
        } else {
            p->panel().show();
            // With nothing selected, Copy and Paste are refused with a single message.
            p->session().TextImageIdent = 0;
            refused = way == "Copy refused" ? control<QPushButton>(p->panel(), "CmdCopy") : control<QPushButton>(p->panel(), "CmdPaste");
            QTest::mouseClick(refused, Qt::LeftButton);
            QCOMPARE(p->services.messages.size(), 1);
        }
        verifyStopped();
        const QByteArray page = writtenPage();
        // After the preview stops, a tick makes no new view and leaves the written page byte for
        // byte as it was.
        tick();
        QCOMPARE(p->services.preview.viewsMade, 1);
        QCOMPARE(writtenPage(), page);

        // Text Preview starts it again, on a fresh window and view.
        p->session().TextImageIdent = 1;
        p->menu("TxtPreview");
        QVERIFY(preview());
        QVERIFY(p->session().Wpreview && p->session().BrowserActive);
        QCOMPARE(p->services.preview.viewsMade, 2);
    }

    void unchangedPageIsNotWrittenAfterARestart()
    {
        startPreviewOn(1);
        preview()->close();
        QVERIFY(QFile::remove(previewFile()));
        // After a restart the page is unchanged, so the command does not write it again.
        p->menu("TxtPreview");
        QVERIFY(!QFile::exists(previewFile()));
    }

    // preview.html that cannot be written: one message, the preview ends, and
    // a later start writes the page once the folder is there.
    void anUnwritablePreviewFileEndsThePreviewWithOneMessage()
    {
        QTemporaryDir parent;
        // A subfolder that does not exist inside a fresh temporary folder, so writing preview.html
        // there fails.
        p->services.outputDir = QDir(parent.path()).filePath(QStringLiteral("gone"));
        p->addTextBox();
        p->menu("TxtPreview");
        verifyStopped();
        // The tick after the failure must not add a second message.
        tick();
        QCOMPARE(p->services.messages.size(), 1);
        QVERIFY(p->services.messages.constFirst().text.contains(QStringLiteral("preview.html")));
        // Once the folder exists, the same command writes the page and the preview runs.
        QVERIFY(QDir().mkpath(p->services.outputDir));
        p->menu("TxtPreview");
        QVERIFY(preview());
        QVERIFY(!writtenPage().isEmpty());
    }

    void noBrowserViewGivesOneMessage()
    {
        // Setting previewViewError makes creating the fake view fail with this text, which the
        // message must show unchanged.
        p->services.previewViewError = QStringLiteral("The text preview cannot be shown: no engine.");
        p->addTextBox();
        p->menu("TxtPreview");
        verifyStopped();
        tick();
        QCOMPARE(p->services.messages.size(), 1);
        const auto &m = p->services.messages.constFirst();
        QCOMPARE(m.text, p->services.previewViewError);
        QCOMPARE(m.title, QStringLiteral("Text Preview"));
        QCOMPARE(m.icon, MsgIcon::Critical);
        // Everything else goes on: the page output still works.
        p->menu("Output");
        QCOMPARE(p->services.openedFiles.size(), 1);
    }

    void aFailingEngineEndsThePreviewWithOneMessage()
    {
        startPreviewOn(1);
        p->services.failPreviewEngine(QStringLiteral("The engine stopped."));
        // Reported twice, the failure must still produce a single message.
        p->services.failPreviewEngine(QStringLiteral("The engine stopped."));
        // QTRY_COMPARE gives the report time to arrive through the event loop.
        QTRY_COMPARE(p->services.messages.size(), 1);
        QCOMPARE(p->services.messages.constFirst().text, QStringLiteral("The engine stopped."));
        verifyStopped();
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init before each.
QTEST_MAIN(TestLivePreview)
#include "tst_livepreview.moc"
