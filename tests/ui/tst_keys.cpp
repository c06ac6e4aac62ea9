// F1 (help page) and F12 (write and open the page) reach the window's key
// handler whatever control has the focus, once per press; a dialog keeps its
// own keys.

#include "ui/check/CheckWindow.h"
#include "core/document/PageChanges.h"
#include "ui/prompts/NoticeWindow.h"
#include "ui/widgets/HScrollBar.h"
#include "ui/shell/SplashWindow.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "ui/panels/GuidesWindow.h"
#include "ui/panels/ColourMixer.h"
#include "ui/panels/LinkStyleWindow.h"
#include "ui/panels/PageTitleWindow.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/ImagePathWindow.h"
#include "ui/panels/TextBoxPanel.h"
#include "support/StartedProgram.h"
#include "support/WindowControls.h"
#include "core/htmlpage/PageWriter.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

// Where the focus sits before a key is pressed. NoFocusNoSplash closes the splash first, so no
// window at all holds the focus.
enum class Focus { CanvasControl, CanvasWindow, Splash, MsgButton, PanelScrollBar, NoFocus, NoFocusNoSplash };
// Registers Focus so it can travel in test data rows.
Q_DECLARE_METATYPE(Focus)

namespace {

// Puts the focus where the row says; returns the widget that receives the
// key press as the desktop would deliver it (the focus widget, or the main
// window when nothing has the focus).
QWidget *placeFocus(StartedProgram &p, Focus focus)
{
    // The canvas child window, the owner of the box controls.
    CanvasWindow &c = p.mdi->canvas();
    switch (focus) {
    case Focus::CanvasControl:
        c.boxImage(13)->setFocus();
        break;
    case Focus::CanvasWindow:
        // The canvas subwindow is made active before it takes the focus, so the focus lands on the
        // window itself and not on one of its controls.
        p.mdi->workspace()->setActiveSubWindow(&c);
        c.setFocus();
        break;
    case Focus::Splash:
        p.mdi->splash()->setFocus();
        break;
    case Focus::MsgButton:
        // Opening the notice window gives its button the focus, as otherKeysReachTheControl
        // checks.
        p.mdi->childWindow<NoticeWindow>().open(9000);
        break;
    case Focus::PanelScrollBar:
        // The text panel is brought to the front before its Top bar takes the focus.
        p.mdi->childWindow<TextBoxPanel>().showInFront();
        control<QScrollBar>(p.mdi->childWindow<TextBoxPanel>(), "HSTop")->setFocus();
        break;
    // Closes the splash and then goes on as NoFocus.
    case Focus::NoFocusNoSplash:
        p.mdi->splash()->close();
        [[fallthrough]];
    case Focus::NoFocus:
        // Clears whatever focus the start left, so nothing has it.
        if (QWidget *w = QApplication::focusWidget())
            w->clearFocus();
        // With no focus widget the main window is the receiver.
        return p.mdi.get();
    }
    // Otherwise the receiver is the widget that now holds the focus.
    return QApplication::focusWidget();
}

} // namespace

// Each test starts its own program, so no state carries from row to row.
class TestKeys : public QObject
{
    Q_OBJECT
private slots:
    // 7 focus places x 3 rows, plus one F1-twice row for the canvas control, give 22 rows.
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
        for (const auto &place : places) {
            QTest::addRow("F1, %s", place.name) << place.focus << int(Qt::Key_F1) << 1;
            QTest::addRow("F12, %s", place.name) << place.focus << int(Qt::Key_F12) << 1;
            QTest::addRow("F12 twice, %s", place.name) << place.focus << int(Qt::Key_F12) << 2;
        }
        QTest::addRow("F1 twice, canvas control") << Focus::CanvasControl << int(Qt::Key_F1) << 2;
    }
    void functionKeys()
    {
        QFETCH(Focus, focus);
        QFETCH(int, key);
        QFETCH(int, presses);
        // The output folder is set before start so F12 writes into the temporary folder.
        StartedProgram p;
        QTemporaryDir output;
        p.s.outputDir = output.path();
        p.start();
        QVERIFY(p.activate());
        QWidget *receiver = placeFocus(p, focus);
        QVERIFY(receiver);
        // The NoFocus rows must leave no focus widget; the others require the receiver to hold the
        // focus.
        if (focus == Focus::NoFocus || focus == Focus::NoFocusNoSplash)
            QVERIFY(!QApplication::focusWidget());
        else
            QVERIFY(receiver->hasFocus());

        // F1 opens the help page from the resources; F12 opens output.html in the output folder.
        const QString expected = key == Qt::Key_F1
            ? p.s.resourcePath(QStringLiteral("help.html"))
            : QDir(output.path()).filePath(QStringLiteral("output.html"));
        // After each press exactly one more file has been opened, so a press handled twice fails
        // here.
        for (int i = 1; i <= presses; ++i) {
            QTest::keyClick(receiver, Qt::Key(key));
            QCOMPARE(p.s.openedFiles.size(), i);
        }
        // Every opened file is the same expected path.
        QCOMPARE(p.s.openedFiles, QStringList(presses, expected));
        if (key == Qt::Key_F12) {
            QFile page(expected);
            QVERIFY(page.open(QIODevice::ReadOnly));
            // The page of the document as it stands, an ASCII page at start.
            const QString written = writePage(p.doc);
            QVERIFY(!written.isEmpty());
            QCOMPARE(page.readAll(), (written + QStringLiteral("\r\n")).toLatin1());
            // Nothing went to the program folder.
            QVERIFY(!QFile::exists(QDir(p.s.programFolder()).filePath(QStringLiteral("output.html"))));
        }
        // Neither key raises a message.
        QVERIFY(p.s.messages.isEmpty());
    }

    // Other keys pass on to the control that has the focus.
    void otherKeysReachTheControl()
    {
        // Space on the notice window's focused OK button closes the window; it is not taken for a
        // function key, and no file is opened.
        StartedProgram p;
        p.start();
        QVERIFY(p.activate());
        p.mdi->childWindow<NoticeWindow>().open(9000);
        QPushButton *ok = p.mdi->childWindow<NoticeWindow>().CmdOK();
        QVERIFY(ok->hasFocus());
        QTest::keyClick(ok, Qt::Key_Space);
        QVERIFY(!p.mdi->childWindow<NoticeWindow>().isVisible());
        QVERIFY(p.s.openedFiles.isEmpty());
    }

    // Alt+letter: the front window's own controls win; the menu bar answers
    // for letters the front window does not use. Each window adds its rows.
    void accessKeys_data()
    {
        QTest::addColumn<QString>("front");  // child window in front, "" none
        QTest::addColumn<QString>("letters"); // pressed one after another with Alt
        QTest::addColumn<QString>("ran");     // what ran: a menu command or a control
        // Menu letters and the command each should run when no child window is in front.
        const struct { const char *letter, *command; } menu[] = {
            {"x", "NewExit"}, {"n", "Newdoc"}, {"p", "OpenFile"}, {"a", "SaveAs"}, {"v", "Save"},
            {"g", "Guides"}, {"s", "Story"}, {"d", "NewText"}, {"i", "NewImage"}, {"m", "MGlobal"},
            {"b", "BColor"}, {"l", "LinkHTML"}, {"o", "Output"}, {"e", "HTML"}, {"h", "HelpSys"},
            {"k", "CheckPage"},
        };
        // One row per menu letter, with no child window in front.
        for (const auto &m : menu)
            QTest::addRow("menu Alt+%s", m.letter) << QString() << QString::fromLatin1(m.letter) << QString::fromLatin1(m.command);
        // Two commands share T: each press highlights the next, Enter runs it.
        QTest::newRow("menu Alt+T Enter") << QString() << QStringLiteral("t\n") << QStringLiteral("BrowserTitle");
        QTest::newRow("menu Alt+T Alt+T Enter") << QString() << QStringLiteral("tt\n") << QStringLiteral("TxtPreview");
        QTest::newRow("menu Alt+T thrice Enter") << QString() << QStringLiteral("ttt\n") << QStringLiteral("BrowserTitle");
        // Escape ends the highlight: nothing runs.
        QTest::newRow("menu Alt+T Escape") << QString() << QStringLiteral("t\e") << QString();
        // On a desktop the menu bar may drop its highlight when Alt is released ("~").
        QTest::newRow("menu Alt+T, Alt released, Alt+T Enter") << QString() << QStringLiteral("t~t\n") << QStringLiteral("TxtPreview");
        // Another key (">", the Right arrow) ends the highlight: Enter then runs nothing.
        QTest::newRow("menu Alt+T, Right, Enter") << QString() << QStringLiteral("t>\n") << QString();
        // Undo and Redo run while there is something to undo or redo.
        QTest::newRow("menu Alt+U, a change made") << QStringLiteral("page changed") << QStringLiteral("u") << QStringLiteral("Undo");
        // With nothing to undo, Alt+U runs nothing at all.
        QTest::newRow("menu Alt+U, nothing to undo") << QString() << QStringLiteral("u") << QString();
        QTest::newRow("menu Alt+R, a change undone") << QStringLiteral("page changed, undone") << QStringLiteral("r") << QStringLiteral("Redo");
        QTest::newRow("menu Alt+R, nothing to redo") << QStringLiteral("page changed") << QStringLiteral("r") << QString();

        // The text panel in front: its letters win over the menu bar's.
        const struct { const char *letter, *control; } panel[] = {
            {"f", "CmdFont"}, {"n", "CmdFontColor"}, {"o", "CmdBorderColor"},
            {"l", "OptionLeft"}, {"c", "OptionCentre"}, {"r", "OptionRight"}, {"j", "OptionJustify"},
            {"s", "CheckScroll"}, {"p", "OptionTop"}, {"m", "OptionMiddle"}, {"y", "CmdCopy"},
            {"a", "CmdPaste"}, {"e", "CmdClose"},
        };
        // One row per text panel letter, each expected to click that control.
        for (const auto &c : panel)
            QTest::addRow("text panel Alt+%s", c.letter) << QStringLiteral("FrmPosition") << QString::fromLatin1(c.letter) << QString::fromLatin1(c.control);
        // "&Transparent" and "Bo&ttom" share T inside the panel: the focus moves between them.
        QTest::newRow("text panel Alt+T") << QStringLiteral("FrmPosition") << QStringLiteral("t") << QStringLiteral("focus:CheckTransparent");
        QTest::newRow("text panel Alt+T twice") << QStringLiteral("FrmPosition") << QStringLiteral("tt") << QStringLiteral("focus:OptionBottom");
        // A disabled control leaves its letter to the menu bar.
        QTest::newRow("text panel, background button disabled, Alt+B") << QStringLiteral("FrmPosition") << QStringLiteral("b") << QStringLiteral("BColor");
        QTest::newRow("text panel, menu's Alt+G") << QStringLiteral("FrmPosition") << QStringLiteral("g") << QStringLiteral("Guides");
        QTest::newRow("text panel, menu's Alt+D") << QStringLiteral("FrmPosition") << QStringLiteral("d") << QStringLiteral("NewText");

        // The text box delete prompt opened by a right click.
        QTest::newRow("delete window Alt+C") << QStringLiteral("FrmBoxDelete") << QStringLiteral("c") << QStringLiteral("CmdCancel");
        QTest::newRow("delete window Alt+Y") << QStringLiteral("FrmBoxDelete") << QStringLiteral("y") << QStringLiteral("CmdYes");
        QTest::newRow("delete window, menu's Alt+H") << QStringLiteral("FrmBoxDelete") << QStringLiteral("h") << QStringLiteral("HelpSys");

        // The image panel in front, in the scaled layout.
        const struct { const char *letter, *control; } imagePanel[] = {
            {"o", "CmdImageFile"}, {"e", "Checkweb"}, {"t", "OptionTopImage"},
            {"m", "OptionMiddleImage"}, {"c", "CmdClose"},
        };
        // One row per image panel letter in the scaled layout.
        for (const auto &c : imagePanel)
            QTest::addRow("image panel Alt+%s", c.letter) << QStringLiteral("FrmImagePos") << QString::fromLatin1(c.letter) << QString::fromLatin1(c.control);
        // "&Border Colour" and "&Bottom" share B: the focus moves between them.
        QTest::newRow("image panel Alt+B") << QStringLiteral("FrmImagePos") << QStringLiteral("b") << QStringLiteral("focus:CmdBorderColor");
        QTest::newRow("image panel Alt+B twice") << QStringLiteral("FrmImagePos") << QStringLiteral("bb") << QStringLiteral("focus:OptionBottomImage");
        QTest::newRow("image panel, menu's Alt+G") << QStringLiteral("FrmImagePos") << QStringLiteral("g") << QStringLiteral("Guides");
        QTest::newRow("image panel, menu's Alt+I") << QStringLiteral("FrmImagePos") << QStringLiteral("i") << QStringLiteral("NewImage");
        // The image box delete prompt opened by a right click.
        QTest::newRow("image delete Alt+Y") << QStringLiteral("FrmImageDelete") << QStringLiteral("y") << QStringLiteral("CmdYes");
        QTest::newRow("image delete Alt+C") << QStringLiteral("FrmImageDelete") << QStringLiteral("c") << QStringLiteral("CmdCancel");
        QTest::newRow("image delete, menu's Alt+D") << QStringLiteral("FrmImageDelete") << QStringLiteral("d") << QStringLiteral("NewText");
        QTest::newRow("guides Alt+H") << QStringLiteral("FormGuides") << QStringLiteral("h") << QStringLiteral("CmdHide");
        QTest::newRow("guides Alt+C") << QStringLiteral("FormGuides") << QStringLiteral("c") << QStringLiteral("CmdClose");
        QTest::newRow("guides, menu's Alt+I") << QStringLiteral("FormGuides") << QStringLiteral("i") << QStringLiteral("NewImage");
        // The path window opened by double-clicking the file label.
        QTest::newRow("path window Alt+A") << QStringLiteral("frmImagePath") << QStringLiteral("a") << QStringLiteral("CmdApply");
        QTest::newRow("path window Alt+C") << QStringLiteral("frmImagePath") << QStringLiteral("c") << QStringLiteral("CmdCancel");
        // The save prompt; Enter presses its default Yes.
        QTest::newRow("save prompt Alt+Y") << QStringLiteral("FrmNewSave") << QStringLiteral("y") << QStringLiteral("CmdYes");
        QTest::newRow("save prompt Alt+N") << QStringLiteral("FrmNewSave") << QStringLiteral("n") << QStringLiteral("CmdNo");
        QTest::newRow("save prompt Enter") << QStringLiteral("FrmNewSave") << QStringLiteral("\n") << QStringLiteral("CmdYes");
        QTest::newRow("save prompt, menu's Alt+P") << QStringLiteral("FrmNewSave") << QStringLiteral("p") << QStringLiteral("OpenFile");

        // The colour mixer: for the page with its picture controls; for a
        // text box those are hidden and leave their letter free.
        QTest::newRow("page mixer Alt+U") << QStringLiteral("FrmColour") << QStringLiteral("u") << QStringLiteral("ChkBackImage");
        QTest::newRow("page mixer Alt+C") << QStringLiteral("FrmColour") << QStringLiteral("c") << QStringLiteral("CmdClose");
        QTest::newRow("page mixer, menu's Alt+H") << QStringLiteral("FrmColour") << QStringLiteral("h") << QStringLiteral("HelpSys");
        QTest::newRow("font mixer Alt+C") << QStringLiteral("FrmColour font") << QStringLiteral("c") << QStringLiteral("CmdClose");
        // For a font the picture controls are hidden, so Alt+U runs nothing.
        QTest::newRow("font mixer, hidden Alt+U") << QStringLiteral("FrmColour font") << QStringLiteral("u") << QString();
        const struct { const char *letter, *control; } link[] = {
            {"v", "CheckActivate"}, {"u", "CheckLinkUnderline"}, {"b", "CheckLinkBold"},
            {"i", "CheckLinkItalic"}, {"n", "CheckVisitedUnderline"}, {"o", "CheckVisitedBold"},
            {"t", "CheckVisitedItalic"}, {"d", "CheckHoverUnderline"}, {"l", "CheckHoverBold"},
            {"a", "CheckHoverItalic"}, {"c", "CmdClose"},
        };
        // One row per link style letter.
        for (const auto &c : link)
            QTest::addRow("link window Alt+%s", c.letter) << QStringLiteral("FrmLink") << QString::fromLatin1(c.letter) << QString::fromLatin1(c.control);
        QTest::newRow("link window, menu's Alt+H") << QStringLiteral("FrmLink") << QStringLiteral("h") << QStringLiteral("HelpSys");
        // The title window uses only C.
        QTest::newRow("title window Alt+C") << QStringLiteral("FrmTitle") << QStringLiteral("c") << QStringLiteral("CmdClose");
        QTest::newRow("title window, menu's Alt+G") << QStringLiteral("FrmTitle") << QStringLiteral("g") << QStringLiteral("Guides");
        const struct { const char *letter, *control; } move[] = {
            {"t", "OptionBoth"}, {"e", "OptionText"}, {"i", "OptionImage"}, {"a", "CmdApply"}, {"c", "CmdCancel"},
        };
        // One row per global move letter.
        for (const auto &c : move)
            QTest::addRow("global move Alt+%s", c.letter) << QStringLiteral("FrmGlobal") << QString::fromLatin1(c.letter) << QString::fromLatin1(c.control);
        QTest::newRow("global move, menu's Alt+H") << QStringLiteral("FrmGlobal") << QStringLiteral("h") << QStringLiteral("HelpSys");
        // The check window keeps C; K goes to the menu's CheckPage.
        QTest::newRow("check window Alt+C") << QStringLiteral("FrmCheck") << QStringLiteral("c") << QStringLiteral("CmdClose");
        QTest::newRow("check window, menu's Alt+K") << QStringLiteral("FrmCheck") << QStringLiteral("k") << QStringLiteral("CheckPage");
    }
    void accessKeys()
    {
        QFETCH(QString, front);
        QFETCH(QString, letters);
        QFETCH(QString, ran);
        StartedProgram p;
        QTemporaryDir output;
        p.s.outputDir = output.path();
        p.s.answers = {MsgAnswer::Cancel};
        p.start();
        QVERIFY(p.activate());
        // Two text boxes, so box 2 exists for the text panel and delete prompt rows; the splash is
        // closed so it cannot take the keys.
        p.mdi->menuItem(QStringLiteral("NewText"))->trigger();
        p.mdi->menuItem(QStringLiteral("NewText"))->trigger();
        p.mdi->splash()->close();

        if (front.startsWith(QStringLiteral("page changed"))) {
            // A page change through the change list, which is what enables Undo.
            p.mdi->changes().apply(PageChange::pageSettings(), [](PageDocument &d) { d.HTMLTitle = QStringLiteral("Changed"); });
            // Lets queued events run before Undo is triggered or the keys are pressed.
            QCoreApplication::processEvents();
            if (front.endsWith(QStringLiteral("undone")))
                p.mdi->menuItem(QStringLiteral("Undo"))->trigger();
        }

        // Connected after setup, so the Undo run at setup is not logged; each menu bar action adds
        // its name when it runs.
        QStringList log;
        for (QAction *a : p.mdi->menuBar()->actions())
            connect(a, &QAction::triggered, this, [&log, a] { log << a->objectName(); });
        // Stays null when no child window is in front; then the canvas content takes the focus.
        QWidget *window = nullptr;
        if (front == QStringLiteral("FrmPosition")) {
            // A left click on box 2 opens the text panel; a right click opens its delete prompt.
            QTest::mouseClick(p.mdi->canvas().boxImage(2), Qt::LeftButton);
            window = &p.mdi->childWindow<TextBoxPanel>();
        } else if (front == QStringLiteral("FrmBoxDelete")) {
            QTest::mouseClick(p.mdi->canvas().boxImage(2), Qt::RightButton);
            window = &p.mdi->childWindow<DeleteTextBoxPrompt>();
        } else if (front == QStringLiteral("FrmImagePos") || front == QStringLiteral("frmImagePath")) {
            // The added image box is box 13; a left click opens the image panel.
            p.mdi->addImageBox();
            QTest::mouseClick(p.mdi->canvas().boxImage(13), Qt::LeftButton);
            window = &p.mdi->childWindow<ImageBoxPanel>();
            if (front == QStringLiteral("frmImagePath")) {
                // Double-clicking the file label opens the path window, which then is the window
                // in front.
                QTest::mouseDClick(control<QLabel>(p.mdi->childWindow<ImageBoxPanel>(), "LabelImageFile"), Qt::LeftButton);
                window = &p.mdi->childWindow<ImagePathWindow>();
            }
        } else if (front == QStringLiteral("FrmImageDelete")) {
            p.mdi->addImageBox();
            QTest::mouseClick(p.mdi->canvas().boxImage(13), Qt::RightButton);
            window = &p.mdi->childWindow<DeleteImageBoxPrompt>();
        } else if (front == QStringLiteral("FrmNewSave")) {
            // A new command with boxes on the page brings up the save prompt.
            p.mdi->newCommand();
            window = p.mdi->loadedChildWindow<SavePreviousPrompt>();
        } else if (front == QStringLiteral("FormGuides")) {
            p.mdi->guidesCommand();
            window = &p.mdi->childWindow<GuidesWindow>();
        } else if (front == QStringLiteral("FrmColour")) {
            p.mdi->pageBackgroundCommand();
            window = &p.mdi->childWindow<ColourMixer>();
        } else if (front == QStringLiteral("FrmColour font")) {
            QTest::mouseClick(p.mdi->canvas().boxImage(2), Qt::LeftButton);
            p.mdi->openColourMixer(ColourTarget::Font);
            window = &p.mdi->childWindow<ColourMixer>();
        } else if (front == QStringLiteral("FrmLink")) {
            p.mdi->linkStyleCommand();
            window = &p.mdi->childWindow<LinkStyleWindow>();
        } else if (front == QStringLiteral("FrmTitle")) {
            p.mdi->titleCommand();
            window = &p.mdi->childWindow<PageTitleWindow>();
        } else if (front == QStringLiteral("FrmGlobal")) {
            p.mdi->addImageBox();
            p.mdi->globalMoveCommand();
            window = &p.mdi->childWindow<GlobalMoveWindow>();
        } else if (front == QStringLiteral("FrmCheck")) {
            // A free function opens the check window.
            checkPageCommand(*p.mdi);
            window = &p.mdi->childWindow<CheckWindow>();
        } else {
            // No child window in front: the canvas is made active and its content takes the focus.
            p.mdi->workspace()->setActiveSubWindow(&p.mdi->canvas());
            p.mdi->canvas().content()->setFocus();
        }
        // Every button in the front window adds its name when clicked, so controls and menu
        // commands fall in the same log.
        if (window) {
            for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
                connect(b, &QAbstractButton::clicked, this, [&log, b] { log << b->objectName(); });
        }
        // Each key goes to whatever has the focus at that moment, or to the main window when
        // nothing has it. "~" clears the menu bar's highlight, ">" is the Right arrow, "\n"
        // Return, "\e" Escape; any other letter is sent as Alt plus its upper-case key.
        for (QChar c : letters) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : p.mdi.get();
            if (c == u'~')
                p.mdi->menuBar()->setActiveAction(nullptr);
            else if (c == u'>')
                QTest::keyClick(target, Qt::Key_Right);
            else if (c == u'\n')
                QTest::keyClick(target, Qt::Key_Return);
            else if (c == u'\e')
                QTest::keyClick(target, Qt::Key_Escape);
            else
                QTest::keyClick(target, Qt::Key(c.toUpper().unicode()), Qt::AltModifier);
        }
        // Focus rows run nothing and leave the focus on the named control; mid(6) drops the
        // "focus:" prefix.
        if (ran.startsWith(QStringLiteral("focus:"))) {
            QVERIFY(log.isEmpty());
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), ran.mid(6));
        } else {
            // Otherwise exactly the named command or control ran, or nothing when the row is
            // empty.
            QCOMPARE(log, ran.isEmpty() ? QStringList() : QStringList{ran});
        }
    }

    // Scroll bars work as every desktop's horizontal scroll bar does.
    void scrollBarKeys_data()
    {
        // Arrows move by one, Page keys by the page step of 10, End and Home to the ends of the
        // range.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // From 50 in 0..100 with a large step of 10.
        QTest::newRow("Right") << int(Qt::Key_Right) << 51;
        QTest::newRow("Down") << int(Qt::Key_Down) << 51;
        QTest::newRow("Left") << int(Qt::Key_Left) << 49;
        QTest::newRow("Up") << int(Qt::Key_Up) << 49;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 60;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 40;
        QTest::newRow("End") << int(Qt::Key_End) << 100;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
    }
    void scrollBarKeys()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        // A standalone bar, so no program is needed.
        HScrollBar bar;
        bar.setRange(0, 100);
        bar.setPageStep(10);
        bar.setValue(50);
        QSignalSpy changes(&bar, &QScrollBar::valueChanged);
        QTest::keyClick(&bar, Qt::Key(key));
        QCOMPARE(bar.value(), expected);
        QCOMPARE(changes.size(), 1); // a key press is a finished change
        // StrongFocus lets the bar take the focus by Tab and by click, so it can receive keys.
        QCOMPARE(bar.focusPolicy(), Qt::StrongFocus);
    }

    void dialogKeepsItsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F1") << int(Qt::Key_F1);
        QTest::newRow("F12") << int(Qt::Key_F12);
    }
    // A modal dialog's own field keeps F1 and F12: the program opens no file.
    void dialogKeepsItsKeys()
    {
        QFETCH(int, key);
        StartedProgram p;
        p.start();
        // Parented to the main window, so it is the program's own dialog.
        QDialog dialog(p.mdi.get());
        dialog.setModal(true);
        auto *edit = new QLineEdit(&dialog);
        dialog.show();
        dialog.activateWindow();
        // Waits for activation so the key goes to the dialog's field.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key(key));
        QVERIFY(p.s.openedFiles.isEmpty());
    }
};

// Creates the application object and runs each private slot; the moc include supports the Q_OBJECT
// class declared in this file.
QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
