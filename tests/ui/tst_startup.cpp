// Start-up of the main window: caption, menu bar, splash, timers, start
// values, the settings read at start and written at exit, the second
// instance, the display check and the place of the canvas.

#include "ui/shell/SplashWindow.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "support/StartedProgram.h"

#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace velmora;

using Settings = QMap<QString, QString>;
// Registers the map type with Qt's meta-type system, so QTest::addColumn<Settings> and QFETCH can
// carry whole settings maps through the data tables of settingsWrittenOnClose.
Q_DECLARE_METATYPE(Settings)

namespace {

// The nine keys in the order closing must write them; settingsWrittenOnClose compares the recorded
// writes against this list, so both the order and the count matter.
const QStringList exitKeys = {"SaveFileName", "OpenFileName", "ImageFileName", "SaveHtmlFileName",
                              "HBottomVal",   "HRightVal",    "GuidesVisible", "BackImage",
                              "BackPath"};

// Twips of the main window's client area as whole pixels.
int px(int twips) { return int(std::lround(twips / 15.0)); }

// A field of the document or of the editing state, by its name.
QString fieldText(StartedProgram &p, const QString &name)
{
    // When the name matches no field, a marker text naming it is returned instead, so the QCOMPARE
    // fails and shows the unknown name rather than reading an empty result.
    const auto f = p.doc.field(name, p.session());
    return f ? f->toString() : QStringLiteral("<no field %1>").arg(name);
}

// One data row: the row's name, the settings key, the text stored under it before start-up, and
// the text the field must show afterwards.
struct Row {
    const char *row, *key, *stored, *value;
};

// N is deduced from the array, so tables of any length can be passed without a separate count.
template <std::size_t N>
void addSettingRows(const Row (&rows)[N])
{
    // Each row adds key, stored and value in that order, matching the three addColumn calls made
    // before this is called; the strings go through fromLatin1, so the tables stay plain ASCII.
    for (const Row &r : rows)
        QTest::newRow(r.row) << QString::fromLatin1(r.key) << QString::fromLatin1(r.stored)
                             << QString::fromLatin1(r.value);
}

} // namespace

// Each test builds its own StartedProgram, sets its scripted services (stored settings, screen
// size, another instance, a hook for message boxes) before start(), and then inspects the window,
// the document and what the services recorded.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // With nothing stored, the caption carries the start file name Page1.vlm.
    void caption()
    {
        StartedProgram p;
        p.start();
        QCOMPARE(p.mdi->windowTitle(), QStringLiteral("Velmora DTP - Page1.vlm"));
    }

    void menuBar_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        // The order here is the order of the actions on the menu bar, since each row's index is
        // used as a position in it.
        const struct { const char *name, *caption; } items[] = {
            {"NewExit", "E&xit"},           {"Newdoc", "&New"},
            {"OpenFile", "O&pen File"},     {"SaveAs", "S&ave As"},
            {"Save", "Sa&ve"},              {"Guides", "&Guides"},
            {"Story", "&Story Editor"},     {"NewText", "A&dd Text Box"},
            {"NewImage", "Add &Image Box"}, {"MGlobal", "Global &Move"},
            {"BColor", "&Background"},      {"BrowserTitle", "&Title"},
            {"LinkHTML", "&Link Style"},    {"TxtPreview", "&Text Preview"},
            {"Output", "&Output"},          {"HTML", "Sav&e HTML"},
            {"HelpSys", "&Help"},           {"Undo", "&Undo"},
            {"Redo", "&Redo"},              {"CheckPage", "Chec&k Page"},
        };
        // Counts positions as rows are added: Undo lands on 17 and Redo on 18, so only those two
        // expect a disabled command, while CheckPage at 19 is enabled again.
        int index = 0;
        for (const auto &item : items) {
            // Nothing is there to undo or redo at start.
            const bool enabled = index < 17 || index > 18;
            QTest::newRow(item.name) << index << QString::fromLatin1(item.name) << QString::fromLatin1(item.caption) << enabled;
            ++index;
        }
    }
    void menuBar()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        StartedProgram p;
        p.start();
        const QList<QAction *> actions = p.mdi->menuBar()->actions();
        // Exactly twenty actions, one per row, so every index in the table is in range.
        QCOMPARE(actions.size(), 20);
        QAction *action = actions.at(index);
        QCOMPARE(action->objectName(), name);
        QCOMPARE(action->text(), caption);
        // The lookup by name must return the very action found at that position, not merely one
        // with the same text.
        QCOMPARE(p.mdi->menuItem(name), action);
        // A command of the bar itself, not a drop-down menu.
        QVERIFY(!action->menu());
        QCOMPARE(action->isEnabled(), enabled);
        QVERIFY(action->isVisible());
    }

    void altDAddsTextBox()
    {
        StartedProgram p;
        p.start();
        // The key press only reaches the window if it is active, so a failed activation is
        // reported here rather than showing up as a missing trigger.
        QVERIFY(p.activate());
        QSignalSpy triggered(p.mdi->menuItem("NewText"), &QAction::triggered);
        // The spy on Save shows the Alt+D press reaches only the command whose caption marks d as
        // its mnemonic ("A&dd Text Box").
        QSignalSpy other(p.mdi->menuItem("Save"), &QAction::triggered);
        QTest::keyClick(p.mdi.get(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(other.count(), 0);
        // The command ran: the first text slot is on the page and selected.
        QVERIFY(p.mdi->canvas().isOnPage(1));
        // TextImageIdent starts at 0, so 1 means the first box added is the one selected.
        QCOMPARE(p.session().TextImageIdent, 1);
    }

    void splash()
    {
        StartedProgram p;
        p.start();
        SplashWindow *splash = p.mdi->splash();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        // Twips become pixels at 15 per pixel: 1500 gives 100 and 2300 gives 153.33, rounded to
        // 153.
        QCOMPARE(splash->pos(), QPoint(px(1500), px(2300)));
        // 6045 twips round to 403 pixels and 4740 to 316.
        QCOMPARE(splash->content()->size(), QSize(px(6045), px(4740)));
        QCOMPARE(splash->LblBuild()->text(), QStringLiteral("build  006"));
        QCOMPARE(splash->LblBuild()->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(splash->LblBuild()->font().pointSize(), 9);
        // In front of the canvas, the only other child window.
        const QList<QMdiSubWindow *> stack = p.mdi->workspace()->subWindowList(QMdiArea::StackingOrder);
        QVERIFY(!stack.isEmpty());
        QCOMPARE(stack.last(), splash);
    }

    void timers()
    {
        StartedProgram p;
        p.start();
        // The preview timer repeats every 500 ms; the splash timer fires once after 3000 ms.
        QTimer *w = p.mdi->previewTimer();
        QTimer *splashTimer = p.mdi->splashTimer();
        QCOMPARE(w->objectName(), QStringLiteral("WTimer"));
        QCOMPARE(w->interval(), 500);
        QVERIFY(!w->isSingleShot());
        QVERIFY(w->isActive());
        QCOMPARE(splashTimer->objectName(), QStringLiteral("TimerSplash"));
        QCOMPARE(splashTimer->interval(), 3000);
        QVERIFY(splashTimer->isSingleShot());
        QVERIFY(splashTimer->isActive());
    }

    void splashClosedByTimer()
    {
        StartedProgram p;
        p.start();
        QVERIFY(p.mdi->splash() && p.mdi->splash()->isVisible());
        QSignalSpy fired(p.mdi->splashTimer(), &QTimer::timeout);
        // The wait allows ten seconds against the three-second interval; a single-shot timer must
        // have fired exactly once.
        QVERIFY(fired.wait(10000));
        QCOMPARE(fired.count(), 1);
        // The splash counts as closed whether it was destroyed or only hidden.
        QVERIFY(!p.mdi->splash() || !p.mdi->splash()->isVisible());
        QVERIFY(!p.mdi->splashTimer()->isActive());
        // The rest of the program stays.
        QVERIFY(p.mdi->isVisible());
        QVERIFY(p.mdi->canvas().isVisible());
    }

    void startValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Boolean fields read through fieldText show as #FALSE# or #TRUE#, unlike the True and
        // False written to the settings file.
        const struct { const char *field, *value; } rows[] = {
            {"AppIdent", "Velmora DTP Version 2.0 - TOLVENSHARD"},
            {"Colortop", "2800"},
            {"ColorLeft", "900"},
            {"SaveFileName", "Page1.vlm"},
            {"TextImageIdent", "0"},
            {"topmm1", "2"},
            {"Leftmm12", "46"},
            {"Topmm13", "50"},
            {"Topmm55", "46"},
            {"FontFamily7", "Times New Roman"},
            {"BackgroundColor", "FFFFFF"},
            {"BackgroundColorGreen", "255"},
            {"LinkUnderline", "none"},
            {"HoverItalic", "normal"},
            {"VisitedBackgroundRed", "255"},
            {"LinkTextBlue", "0"},
            {"Activate", "#FALSE#"},
        };
        for (const auto &r : rows)
            QTest::newRow(r.field) << QString::fromLatin1(r.field) << QString::fromLatin1(r.value);
    }
    void startValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        StartedProgram p;
        p.start();
        QCOMPARE(fieldText(p, field), value);
    }

    void firstRun()
    {
        StartedProgram p;
        p.start();
        QCOMPARE(p.session().OpenFileName, QString());
        QCOMPARE(p.session().ImageFileName, QString());
        QCOMPARE(p.session().SaveHtmlFileName, QString());
        QCOMPARE(p.doc.HBottomVal, 640);
        QCOMPARE(p.doc.HRightVal, 448);
        QCOMPARE(p.doc.GuidesVisible, false);
        QCOMPARE(p.doc.BackImage, false);
        QCOMPARE(p.doc.BackPath, QString());
        CanvasWindow &c = p.mdi->canvas();
        // An x of 16000 puts both guide lines far beyond the 471 x 667 page, which the intersects
        // checks below confirm.
        QCOMPARE(c.LineRight()->X1(), 16000.0);
        QCOMPARE(c.LineRight()->X2(), 16000.0);
        QCOMPARE(c.LineBottom()->X1(), 16000.0);
        QCOMPARE(c.LineBottom()->X2(), 16000.0);
        QVERIFY(!c.page()->rect().intersects(c.LineRight()->geometry()));
        QVERIFY(!c.page()->rect().intersects(c.LineBottom()->geometry()));
        // Nothing is written until the program closes.
        QVERIFY(p.s.settingWrites.isEmpty());
    }

    void storedGuides()
    {
        StartedProgram p;
        // Stored as text, as the settings service hands them over; start-up converts them.
        p.s.settings = {{"GuidesVisible", "True"}, {"HRightVal", "300"}, {"HBottomVal", "500"}};
        p.start();
        CanvasWindow &c = p.mdi->canvas();
        QCOMPARE(c.LineRight()->X1(), 300.0);
        QCOMPARE(c.LineRight()->X2(), 300.0);
        QCOMPARE(c.LineBottom()->Y1(), 500.0);
        QCOMPARE(c.LineBottom()->Y2(), 500.0);
        // Both lines cross the page at those places.
        const QRect right = c.LineRight()->geometry();
        const QRect bottom = c.LineBottom()->geometry();
        // QRect::right() is left + width - 1, so a one-pixel line at 300 or at 299 passes: either
        // rounding of position 300 is accepted.
        QVERIFY(right.left() <= 300 && right.right() >= 299);
        QVERIFY(bottom.top() <= 500 && bottom.bottom() >= 499);
        QVERIFY(c.page()->rect().intersects(right));
        QVERIFY(c.page()->rect().intersects(bottom));
        QVERIFY(c.LineRight()->isVisible());
        QVERIFY(c.LineBottom()->isVisible());
    }

    // Stored values as start-up reads them: the conversions, and a value
    // that does not convert giving the key's default.
    void settingValuesOnStart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("value");
        // Values that are no number, are empty, overflow (1e999) or fall outside the 16-bit range
        // (70000, -32769) give the key's default, 640 or 448; booleans take only true/false words
        // or numbers, so "yes" falls back to false.
        const Row rows[] = {
            {"HBottomVal abc", "HBottomVal", "abc", "640"},
            {"HBottomVal 70000", "HBottomVal", "70000", "640"},
            {"HBottomVal empty", "HBottomVal", "", "640"},
            {"HBottomVal 1e999", "HBottomVal", "1e999", "640"},
            {"HBottomVal -32769", "HBottomVal", "-32769", "640"},
            {"HBottomVal 12px", "HBottomVal", "12px", "640"},
            {"HRightVal abc", "HRightVal", "abc", "448"},
            {"HRightVal 70000", "HRightVal", "70000", "448"},
            {"HRightVal empty", "HRightVal", "", "448"},
            {"HRightVal 1e999", "HRightVal", "1e999", "448"},
            {"GuidesVisible abc", "GuidesVisible", "abc", "#FALSE#"},
            {"GuidesVisible empty", "GuidesVisible", "", "#FALSE#"},
            {"GuidesVisible yes", "GuidesVisible", "yes", "#FALSE#"},
            {"BackImage abc", "BackImage", "abc", "#FALSE#"},
            {"BackImage empty", "BackImage", "", "#FALSE#"},
        };
        addSettingRows(rows);
        // Numbers are trimmed and rounded half to even (2.5 to 2, 3.5 to 4, -2.5 to -2) and must
        // fit -32768..32767; true/false match in any case, and as numbers 0 is false while 1 and
        // -1 are true; text keys keep the value as stored, leading blank included.
        const Row conversions[] = {
            {"blanks around", "HBottomVal", "  12 ", "12"},
            {"half to even down", "HBottomVal", "2.5", "2"},
            {"half to even up", "HBottomVal", "3.5", "4"},
            {"fraction rounds", "HRightVal", "7.6", "8"},
            {"negative", "HRightVal", "-7", "-7"},
            {"negative half", "HRightVal", "-2.5", "-2"},
            {"plus sign", "HRightVal", "+9", "9"},
            {"largest", "HBottomVal", "32767", "32767"},
            {"smallest", "HBottomVal", "-32768", "-32768"},
            {"FALSE", "GuidesVisible", "FALSE", "#FALSE#"},
            {"true", "GuidesVisible", "true", "#TRUE#"},
            {"TrUe", "BackImage", "TrUe", "#TRUE#"},
            {"False", "BackImage", "False", "#FALSE#"},
            {"zero", "GuidesVisible", "0", "#FALSE#"},
            {"one", "GuidesVisible", "1", "#TRUE#"},
            {"minus one", "BackImage", "-1", "#TRUE#"},
            {"text kept", "OpenFileName", " /home/a b/p.vlm", " /home/a b/p.vlm"},
            {"back path", "BackPath", "C:\\pics\\sky.jpg", "C:\\pics\\sky.jpg"},
        };
        addSettingRows(conversions);
    }
    void settingValuesOnStart()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, value);
        StartedProgram p;
        // Only the key under test is stored, so every other field keeps its default.
        p.s.settings.insert(key, stored);
        p.start();
        QCOMPARE(fieldText(p, key), value);
    }

    // Closing writes all nine keys, in their order, in their text forms.
    void settingsWrittenOnClose_data()
    {
        QTest::addColumn<Settings>("stored");
        QTest::addColumn<Settings>("written");
        const Settings firstRunWritten = {
            {"SaveFileName", "Page1.vlm"}, {"OpenFileName", ""},   {"ImageFileName", ""},
            {"SaveHtmlFileName", ""},      {"HBottomVal", "640"},  {"HRightVal", "448"},
            {"GuidesVisible", "False"},    {"BackImage", "False"}, {"BackPath", ""}};
        QTest::newRow("first run") << Settings{} << firstRunWritten;
        const Settings stored = {
            {"SaveFileName", "old.vlm"},      {"OpenFileName", "/p/a.vlm"}, {"ImageFileName", "/p/i.jpg"},
            {"SaveHtmlFileName", "/p/a.htm"}, {"HBottomVal", " 2.5"},       {"HRightVal", "-7"},
            {"GuidesVisible", "1"},           {"BackImage", "TRUE"},        {"BackPath", "/p/b.gif"}};
        Settings written = stored;
        // SaveFileName is written as the start value Page1.vlm even though old.vlm was stored; "
        // 2.5" is trimmed and rounded half to even to 2, and "1" and "TRUE" are written in the
        // canonical form True.
        written["SaveFileName"] = "Page1.vlm";
        written["HBottomVal"] = "2";
        written["GuidesVisible"] = "True";
        written["BackImage"] = "True";
        QTest::newRow("stored values") << stored << written;
        // abc and maybe give the defaults 640 and False, and "0" converts to false, so every
        // written value matches a first run.
        Settings bad = {{"HBottomVal", "abc"}, {"GuidesVisible", "maybe"}, {"BackImage", "0"}};
        QTest::newRow("bad values") << bad << firstRunWritten;
    }
    void settingsWrittenOnClose()
    {
        QFETCH(Settings, stored);
        QFETCH(Settings, written);
        StartedProgram p;
        p.s.settings = stored;
        p.start();
        QVERIFY(p.mdi->isVisible());
        // close() returns true when the close is accepted; the settings writes happen only at this
        // point.
        QVERIFY(p.mdi->close());
        QCOMPARE(p.s.settingWrites, exitKeys);
        QCOMPARE(p.s.settings, written);
        QVERIFY(p.s.messages.isEmpty());
    }

    void secondInstanceClosesItself()
    {
        StartedProgram p;
        const QMap<QString, QString> stored = {{"GuidesVisible", "True"}, {"HRightVal", "300"}, {"HBottomVal", "500"},
                                               {"SaveFileName", "other.vlm"}, {"BackPath", "/p/b.gif"}};
        p.s.settings = stored;
        // Makes start-up see an instance already running, which this one must hand over to.
        p.s.otherInstance = true;
        p.start();
        QVERIFY(!p.mdi->isVisible());
        // The settings belong to the instance that runs: this one writes none.
        QVERIFY(p.s.settingWrites.isEmpty());
        QCOMPARE(p.s.settings, stored);
        // Closed without asking anything and without ending the process the hard way.
        QVERIFY(p.s.messages.isEmpty());
        QVERIFY(!p.s.endedProcess);
    }

    void firstInstanceStays()
    {
        StartedProgram p;
        p.start();
        QVERIFY(p.mdi->isVisible());
        QVERIFY(p.s.settingWrites.isEmpty());
    }

    void displayCheck_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("warned");
        // The rows make the warning follow the width alone: 1023 or 640 wide warns, while 1024 x
        // 600 does not, despite a height under 768.
        QTest::newRow("800 x 600") << QSize(800, 600) << true;
        QTest::newRow("1023 x 768") << QSize(1023, 768) << true;
        QTest::newRow("640 x 1200") << QSize(640, 1200) << true;
        QTest::newRow("1024 x 600") << QSize(1024, 600) << false;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << false;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false;
    }
    void displayCheck()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, warned);
        StartedProgram p;
        p.s.screen = screen;
        p.start();
        if (!warned) {
            QVERIFY(p.s.messages.isEmpty());
        } else {
            QCOMPARE(p.s.messages.size(), 1);
            const ScriptedServices::Message &m = p.s.messages.first();
            const QString w = QString::number(screen.width());
            const QString h = QString::number(screen.height());
            QCOMPARE(m.text, "Velmora DTP requires a display resolution of at least\r\n"
                             "1024 x 768 pixels.\r\n\r\n"
                             "Your current display is set to only " + w + " x " + h + " pixels.\r\n"
                             "Please adjust your display properties before running\r\n"
                             "this program.");
            QVERIFY(m.text.contains(w) && m.text.contains(h));
            QCOMPARE(m.title, QStringLiteral("Inadequate Display Resolution"));
            QCOMPARE(m.icon, MsgIcon::Warning);
            QCOMPARE(m.buttons, MsgButtons::Ok);
        }
        // The program goes on either way.
        QVERIFY(p.mdi->isVisible());
        QVERIFY(p.mdi->canvas().isVisible());
        // Image box 1 starts at x 16000, off the page, whether or not the warning was shown.
        QCOMPARE(p.mdi->canvas().boxImage(1)->Left(), 16000.0);
    }

    // The display warning read for longer than the splash lasts: the
    // splash's timer closes it behind the warning, and start-up goes on
    // without it to a window that works.
    void warningReadPastTheSplash()
    {
        StartedProgram p;
        p.s.screen = QSize(800, 600);
        bool splashGoneWhileShown = false;
        // The hook runs while the warning is still open, standing in for a user who reads it; it
        // waits up to ten seconds for the three-second splash timer to destroy the splash.
        p.s.whileReadingMessage = [&](const ScriptedServices::Message &) {
            // A QPointer turns null once the splash is destroyed, so the checks below never touch
            // a deleted window.
            QPointer<SplashWindow> splash = p.mdi->splash();
            QVERIFY(splash && splash->isVisible());
            QSignalSpy gone(splash.data(), &QObject::destroyed);
            QVERIFY(gone.wait(10000));
            // Once destroyed, the main window must no longer hand the splash out.
            splashGoneWhileShown = !p.mdi->splash();
        };
        p.start();
        QCOMPARE(p.s.messages.size(), 1);
        QCOMPARE(p.s.messages.first().title, QStringLiteral("Inadequate Display Resolution"));
        QVERIFY(splashGoneWhileShown);
        QVERIFY(p.mdi->isVisible());
        CanvasWindow &c = p.mdi->canvas();
        QVERIFY(c.isVisible() && c.isEnabled());
        // For an 800-pixel screen: 800 * 15 - 7400 = 4600 twips, 306.67 rounded to 307 pixels; 250
        // twips give 17.
        QCOMPARE(c.pos(), QPoint(px(800 * 15 - 7400), px(250)));
        // The canvas must be the active sub-window, so key presses reach the program once the
        // warning has closed.
        QCOMPARE(p.mdi->workspace()->activeSubWindow(), &c);
        QCOMPARE(p.mdi->windowTitle(), QStringLiteral("Velmora DTP - Page1.vlm"));
        // The keys reach the program: Alt+D adds a text box.
        QVERIFY(p.activate());
        QTest::keyClick(p.mdi.get(), Qt::Key_D, Qt::AltModifier);
        QVERIFY(c.isOnPage(1));
        QCOMPARE(p.session().TextImageIdent, 1);
        // The timer that closed the splash has nothing left to do.
        QVERIFY(!p.mdi->splashTimer()->isActive());
        QVERIFY(p.s.settingWrites.isEmpty());
    }

    void canvasPinned_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1280") << 1280;
        QTest::newRow("1366") << 1366;
        QTest::newRow("1920") << 1920;
        QTest::newRow("800") << 800;
    }
    void canvasPinned()
    {
        QFETCH(int, screenWidth);
        StartedProgram p;
        p.s.screen = QSize(screenWidth, 1024);
        p.start();
        CanvasWindow &c = p.mdi->canvas();
        QVERIFY(c.isVisible());
        QVERIFY(c.isEnabled());
        QCOMPARE(c.windowTitle(), QStringLiteral("Canvas"));
        // The canvas sits 7400 twips in from the screen's right edge: at 1024 wide, 15360 - 7400 =
        // 7960 twips, 530.67 rounded to 531 pixels.
        QCOMPARE(c.pos(), QPoint(px(screenWidth * 15 - 7400), px(250)));
        // The window is exactly the size of the page, with no frame around it.
        QCOMPARE(c.size(), QSize(471, 667));
        QCOMPARE(c.page()->size(), QSize(471, 667));
        QVERIFY(c.windowFlags() & Qt::FramelessWindowHint);
        // pinCanvas puts it back after it was moved.
        c.move(5, 5);
        // Moving it by hand must not stick: pinCanvas recomputes the same position from the screen
        // width.
        p.mdi->pinCanvas();
        QCOMPARE(c.pos(), QPoint(px(screenWidth * 15 - 7400), px(250)));
    }
};

// QTEST_MAIN creates a QApplication, which the windows, menus and key presses in these tests need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
