// F1 (help page) and F12 (write and open the page) reach the window's key
// handler whatever control has the focus, once per press; a dialog keeps its
// own keys.

#include "app/FrmMsg.h"
#include "app/SplashWindow.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmCanvas.h"
#include "panels/FrmPosition.h"
#include "support/StartedProgram.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

// Where a row puts the keyboard focus before the keys are pressed; NoFocusNoSplash also closes the
// splash first.
enum class Focus { CanvasControl, CanvasWindow, Splash, MsgButton, PanelScrollBar, NoFocus, NoFocusNoSplash };
// Lets Focus serve as a QTest data column.
Q_DECLARE_METATYPE(Focus)

namespace {

// Puts the focus where the row says; returns the widget that receives the
// key press as the desktop would deliver it (the focus widget, or the main
// window when nothing has the focus).
QWidget *placeFocus(StartedProgram &p, Focus focus)
{
    FrmCanvas &c = p.mdi->canvas();
    switch (focus) {
    case Focus::CanvasControl:
        c.boxImage(13)->setFocus();
        break;
    case Focus::CanvasWindow:
        p.mdi->workspace()->setActiveSubWindow(&c);
        c.setFocus();
        break;
    case Focus::Splash:
        p.mdi->splash()->setFocus();
        break;
    case Focus::MsgButton:
        // Opening the message window is expected to give its button the focus; functionKeys checks
        // this with hasFocus.
        p.mdi->msgWindow().open(9000);
        break;
    case Focus::PanelScrollBar:
        p.mdi->textPanel().showInFront();
        p.mdi->textPanel().HSTop->setFocus();
        break;
    case Focus::NoFocusNoSplash:
        p.mdi->splash()->close();
        // After closing the splash, the focus is cleared just as for NoFocus.
        [[fallthrough]];
    case Focus::NoFocus:
        if (QWidget *w = QApplication::focusWidget())
            w->clearFocus();
        // With no focus widget the main window receives the keys, so the press is sent there.
        return p.mdi.get();
    }
    // Null if the setFocus above did not take, which functionKeys catches before pressing
    // anything.
    return QApplication::focusWidget();
}

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT
private slots:
    void functionKeys_data()
    {
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        const struct { const char *name; Focus focus; } places[] = {
            {"canvas control", Focus::CanvasControl},
            {"canvas window", Focus::CanvasWindow},
            {"splash", Focus::Splash},
            {"message window button", Focus::MsgButton},
            {"text panel scroll bar", Focus::PanelScrollBar},
            {"no focus", Focus::NoFocus},
            {"no focus, splash closed", Focus::NoFocusNoSplash},
        };
        // Each place gets F1 once, F12 once and F12 twice.
        for (const auto &place : places) {
            QTest::addRow("F1, %s", place.name) << place.focus << int(Qt::Key_F1) << 1;
            QTest::addRow("F12, %s", place.name) << place.focus << int(Qt::Key_F12) << 1;
            QTest::addRow("F12 twice, %s", place.name) << place.focus << int(Qt::Key_F12) << 2;
        }
        // A second F1 is checked from one place only.
        QTest::addRow("F1 twice, canvas control") << Focus::CanvasControl << int(Qt::Key_F1) << 2;
    }
    void functionKeys()
    {
        QFETCH(Focus, focus);
        QFETCH(int, key);
        QFETCH(int, presses);
        StartedProgram p;
        QTemporaryDir output;
        // The output folder is set before start, so F12 writes its page to a temporary folder and
        // not the program folder.
        p.s.outputDir = output.path();
        p.start();
        QVERIFY(p.activate());
        QWidget *receiver = placeFocus(p, focus);
        QVERIFY(receiver);
        // The focus is checked first, since a key sent elsewhere would test another path to the
        // handler.
        if (focus == Focus::NoFocus || focus == Focus::NoFocusNoSplash)
            QVERIFY(!QApplication::focusWidget());
        else
            QVERIFY(receiver->hasFocus());

        // F1 opens the help page among the resources, F12 the written output page.
        const QString expected = key == Qt::Key_F1
            ? p.s.resourcePath(QStringLiteral("help.html"))
            : QDir(output.path()).filePath(QStringLiteral("output.html"));
        // Counting after every press shows one opening per press; a key handled twice, by the
        // control and the window, would show 2 after the first press.
        for (int i = 1; i <= presses; ++i) {
            QTest::keyClick(receiver, Qt::Key(key));
            QCOMPARE(p.s.openedFiles.size(), i);
        }
        QCOMPARE(p.s.openedFiles, QStringList(presses, expected));
        if (key == Qt::Key_F12) {
            QFile page(expected);
            QVERIFY(page.open(QIODevice::ReadOnly));
            // The page of the document as it stands, an ASCII page at start.
            QVERIFY(!p.doc.HTMLOut.isEmpty());
            // The page holds the document's HTMLOut and a CRLF, compared as Latin-1 bytes.
            QCOMPARE(page.readAll(), (p.doc.HTMLOut + QStringLiteral("\r\n")).toLatin1());
            // Nothing went to the program folder.
            QVERIFY(!QFile::exists(QDir(p.s.programFolder()).filePath(QStringLiteral("output.html"))));
        }
        // No message box came up on the way.
        QVERIFY(p.s.messages.isEmpty());
    }

    // Other keys pass on to the control that has the focus.
    void otherKeysReachTheControl()
    {
        StartedProgram p;
        p.start();
        QVERIFY(p.activate());
        p.mdi->msgWindow().open(9000);
        QPushButton *ok = p.mdi->msgWindow().CmdOK();
        QVERIFY(ok->hasFocus());
        // Space presses the focused OK button, which closes the message window and opens no file.
        QTest::keyClick(ok, Qt::Key_Space);
        QVERIFY(!p.mdi->msgWindow().isVisible());
        QVERIFY(p.s.openedFiles.isEmpty());
    }

    void dialogKeepsItsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F1") << int(Qt::Key_F1);
        QTest::newRow("F12") << int(Qt::Key_F12);
    }
    void dialogKeepsItsKeys()
    {
        QFETCH(int, key);
        StartedProgram p;
        p.start();
        QDialog dialog(p.mdi.get());
        dialog.setModal(true);
        auto *edit = new QLineEdit(&dialog);
        dialog.show();
        dialog.activateWindow();
        // Waiting for activation makes sure the key reaches the dialog and not the main window.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        // A key typed into the modal dialog's line edit opens nothing.
        QTest::keyClick(edit, Qt::Key(key));
        QVERIFY(p.s.openedFiles.isEmpty());
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
