// The file commands as a user meets them: New, Open File, Save As, Save,
// Save HTML, the save prompt and the exit prompt, driven through the menu
// with the file dialogs and message boxes answered by the scripted services.

#include "ui/widgets/RichTextBox.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/shell/FileCommands.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/htmlpage/PageWriter.h"
#include "ui/preview/PreviewWindow.h"
#include "support/FileContents.h"
#include "support/RunningProgram.h"
#include "support/WindowControls.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <cerrno>
#include <cstring>
#endif

using namespace velmora;
using namespace velmora::testing;

namespace {

const QString RefusedText = QStringLiteral("This is not a Velmora DTP Version 2.0 file, or it has become corrupted");

// Message text expected whenever an opened file is refused as a project. openNamedFile compares it
// exactly; refusedFiles only checks that the message contains it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A 128 KB tmpfs, full or read-only on request; unmounted when it goes.
class SmallDisk
{
public:
    // Mounts a 128 KB tmpfs over the fresh temporary directory, which needs the right to mount. On
    // any failure the strerror text is kept so the test can give it as its skip reason instead of
    // failing.
    SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (m_dir.isValid() && ::mount("tmpfs", path().constData(), "tmpfs", 0, "size=128k") == 0)
            m_mounted = true;
        else
            m_whyNot = QString::fromLocal8Bit(std::strerror(errno));
#else
        m_whyNot = QStringLiteral("small disks are Linux tmpfs mounts");
#endif
    }
    // The destructor body runs before the members are destroyed, so the mount is detached before
    // QTemporaryDir removes the directory beneath it. The lazy detach lets the unmount go through
    // even if a file on the disk is still open.
    ~SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(path().constData(), MNT_DETACH);
#endif
    }
    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // With full false, remounts the tmpfs read-only with the same size, so later writes fail as
    // not writable. With full true, writes 512-byte blocks until a write comes up short or a flush
    // fails. Reaching that failure is the goal, so it returns true. The filler file stays behind
    // and keeps the disk full for the save that follows.
    bool spoil(bool full)
    {
#ifdef Q_OS_LINUX
        if (!full)
            return ::mount(nullptr, path().constData(), nullptr, MS_REMOUNT | MS_RDONLY, "size=128k") == 0;
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
#else
        Q_UNUSED(full);
        return false;
#endif
    }

private:
    // The path encoded with QFile::encodeName for the mount and unmount system calls.
    QByteArray path() const { return QFile::encodeName(m_dir.path()); }
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace

// Each test function and each data row gets a fresh RunningProgram and temporary folder from init.
// The scripted services therefore start with no queued dialog scripts or answers and no recorded
// dialog calls or messages.
class TestFileCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> p;
    std::unique_ptr<QTemporaryDir> dir;

    // A path inside this test's temporary folder.
    QString file(const QString &name) const { return dir->filePath(name); }
    QString caption() const { return p->mdi.windowTitle(); }
    // Null when no save prompt is loaded; the tests use that null to show the prompt has gone.
    SavePreviousPrompt *prompt() const { return p->mdi.loadedChildWindow<SavePreviousPrompt>(); }
    // The New menu item, which the tests check is disabled while the save prompt is up and enabled
    // again afterwards.
    bool newEnabled() const { return p->mdi.menuItem(QStringLiteral("Newdoc"))->isEnabled(); }
    // The page as the reset leaves it: no box on the canvas, none in use.
    bool pageIsReset() const
    {
        // The box arrays are indexed from 1, so slots 1 to 24 inclusive are checked. A slot fails
        // the check if its box is on the canvas or either its text or image flag is set.
        for (int slot = 1; slot <= 24; ++slot)
            if (p->canvas().isOnPage(slot) || p->doc.TextBoxActive[slot] || p->doc.ImageBoxActive[slot])
                return false;
        // An empty title is the last sign of a reset, since pageWithBox and several tests set
        // "Spring" beforehand.
        return p->doc.HTMLTitle.isEmpty();
    }
    // A page with one text box and a title, named `name`.
    void pageWithBox(const QString &name = QStringLiteral("brochure.vlm"))
    {
        // One box in use is what makes New, Open and exit ask first. updateCaption is called so
        // the caption shows the name just assigned.
        p->addTextBox();
        p->doc.HTMLTitle = QStringLiteral("Spring");
        p->session().SaveFileName = name;
        p->mdi.updateCaption();
    }

private slots:
    void init()
    {
        // A new program per test, so windows, menus and document state never carry over from an
        // earlier row.
        p = std::make_unique<RunningProgram>();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        // The program is destroyed before the temporary folder is removed.
        p.reset();
        dir.reset();
    }

    // New on a page with no boxes asks nothing, opens no dialog and leaves the title, colours and
    // caption name as they were. openOnAnEmptyPage shows Open resetting in the same situation.
    void newOnAnEmptyPageChangesNothing()
    {
        p->doc.HTMLTitle = QStringLiteral("Spring");
        p->doc.BackgroundColorRed = 10;
        p->doc.LinkTextRed = 200;
        p->session().SaveFileName = QStringLiteral("kept.vlm");
        p->mdi.updateCaption();
        p->menu("Newdoc");
        QVERIFY(!prompt());
        QCOMPARE(p->doc.HTMLTitle, QStringLiteral("Spring"));
        QCOMPARE(p->doc.BackgroundColorRed, qint16(10));
        QCOMPARE(p->doc.LinkTextRed, qint16(200));
        QCOMPARE(caption(), QStringLiteral("Velmora DTP - kept.vlm"));
        QVERIFY(p->services.dialogCalls.isEmpty());
    }

    // New and Open on a page with boxes ask first; each answer's outcome.
    void savePrompt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        // Two commands times four answers gives eight rows, such as "OpenFile, Yes, cancelled".
        for (const char *command : {"Newdoc", "OpenFile"})
            for (const char *answer : {"No", "Yes, saved", "Yes, cancelled", "close box"})
                QTest::addRow("%s, %s", command, answer) << command << answer;
    }
    void savePrompt()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        // Only Open goes on to an open dialog after the prompt, and only when the page was reset.
        const bool fromOpen = command == QLatin1String("OpenFile");
        const QString saved = file(QStringLiteral("kept.vlm"));
        pageWithBox();
        // A remembered open name, so the test can check that the open dialog after a prompt
        // proposes no name at all.
        p->session().OpenFileName = QStringLiteral("last.vlm");
        p->menu(qPrintable(command));

        SavePreviousPrompt *w = prompt();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Save Previous File?"));
        // The question text uses a CR LF line break and names the current save file.
        QCOMPARE(control<QLabel>(w, "LblNewSave")->text(), QStringLiteral("Do you wish to save any changes to\r\nbrochure.vlm?"));
        // While the prompt is up, New is disabled and no file dialog has been shown yet.
        QVERIFY(!newEnabled());
        QVERIFY(p->services.dialogCalls.isEmpty());

        // No resets the page. The close box leaves it as it was. Yes resets only when the save
        // dialog was answered with a file.
        bool reset = true;
        if (answer == QLatin1String("No")) {
            QTest::mouseClick(control<QPushButton>(w, "CmdNo"), Qt::LeftButton);
        } else if (answer == QLatin1String("close box")) {
            w->close();
            reset = false;
        } else {
            const bool save = answer == QLatin1String("Yes, saved");
            // The dialog script is queued before the click because the save dialog runs inside the
            // Yes click.
            p->services.saveScripts << (save ? choose(saved) : cancel());
            QTest::mouseClick(control<QPushButton>(w, "CmdYes"), Qt::LeftButton);
            // The first recorded dialog is the save dialog, proposing the current file name with
            // the project filter and extension.
            const auto &d6 = p->services.dialogCalls.constFirst();
            QCOMPARE(d6.kind, QStringLiteral("save"));
            QCOMPARE(d6.fileName, QStringLiteral("brochure.vlm"));
            QCOMPARE(d6.filter, QStringLiteral("Velmora Files (*.vlm)|*.vlm"));
            QCOMPARE(d6.defaultExt, QStringLiteral("vlm"));
            QCOMPARE(d6.flags, 2048);
            QVERIFY(d6.cancelError);
            QCOMPARE(QFile::exists(saved), save);
            reset = save;
        }
        // Lets the closing of the prompt finish before the test checks that it has gone and New is
        // enabled again.
        QCoreApplication::processEvents();
        QVERIFY(!prompt());
        QVERIFY(newEnabled());
        QCOMPARE(pageIsReset(), reset);
        const bool openDialog = fromOpen && reset;
        // One save dialog for each Yes answer, plus the open dialog. For example, "OpenFile, Yes,
        // saved" expects 1 + 1 = 2 calls, "Newdoc, No" expects 0, and "OpenFile, No" expects 1.
        const qsizetype saveCalls = answer.startsWith(QLatin1String("Yes")) ? 1 : 0;
        QCOMPARE(p->services.dialogCalls.size(), saveCalls + (openDialog ? 1 : 0));
        if (openDialog) {
            // After a prompt no earlier file is proposed.
            const auto &d4 = p->services.dialogCalls.constLast();
            QCOMPARE(d4.kind, QStringLiteral("open"));
            QCOMPARE(d4.fileName, QString());
        }
        // Expected name: the starting name, replaced by the saved path after a save. New that
        // reset replaces that with "Page1.vlm". An Open that reset keeps whichever of the first
        // two applies.
        QString name = QStringLiteral("brochure.vlm");
        if (answer == QLatin1String("Yes, saved"))
            name = saved;
        if (reset && !fromOpen)
            name = QStringLiteral("Page1.vlm");
        QCOMPARE(p->session().SaveFileName, name);
        QCOMPARE(caption(), QStringLiteral("Velmora DTP - ") + name);
        // The open flag must be clear whenever the page was reset.
        QVERIFY(!p->session().OpenFlag || !reset);
    }

    // The reset puts the property windows away and leaves the text panel
    // neutral, without its handlers writing into the reset document.
    void resetPutsThePanelsAway()
    {
        // Two boxes with box 2 selected so the panel shows, its controls moved away from neutral,
        // then a right click on box 1 to raise the delete prompt. The reset from New must undo all
        // of this.
        p->addTextBoxes(2);
        p->click(2);
        TextBoxPanel &panel = p->panel();
        control<QScrollBar>(panel, "HSTop")->setValue(200);
        control<QScrollBar>(panel, "HSBorderWidth")->setValue(6);
        control<QCheckBox>(panel, "CheckTransparent")->setChecked(false);
        control<QRadioButton>(panel, "OptionRight")->setChecked(true);
        p->click(1, Qt::RightButton);
        QVERIFY(p->mdi.loadedChildWindow<DeleteTextBoxPrompt>());
        p->menu("Newdoc");
        QTest::mouseClick(control<QPushButton>(prompt(), "CmdNo"), Qt::LeftButton);
        QCoreApplication::processEvents();

        // The reset closes the delete prompt, hides the panel and clears the selected box ident to
        // 0.
        QVERIFY(!p->mdi.loadedChildWindow<DeleteTextBoxPrompt>());
        QVERIFY(!panel.isVisible());
        QCOMPARE(p->session().TextImageIdent, qint16(0));
        // The panel's bars and labels are back at fixed neutral values, and the font sample names
        // the regular style.
        QCOMPARE(control<QScrollBar>(panel, "HSTop")->value(), 4);
        QCOMPARE(control<QScrollBar>(panel, "HSLeft")->value(), 4);
        QCOMPARE(control<QScrollBar>(panel, "HSHeight")->value(), 90);
        QCOMPARE(control<QScrollBar>(panel, "HSBorderWidth")->value(), 0);
        QCOMPARE(control<QScrollBar>(panel, "HSLineSpace")->value(), 24);
        QCOMPARE(control<QLabel>(panel, "Labeltopmm")->text(), QStringLiteral("2 mm"));
        QCOMPARE(control<QLabel>(panel, "LabelWidthmm")->text(), QStringLiteral("40 mm"));
        QCOMPARE(control<QLabel>(panel, "LabelFont")->text(), QStringLiteral("8 pt"));
        QCOMPARE(control<RichTextBox>(panel, "RtfFont")->storyText(), QStringLiteral("Times New Roman (Regular)"));
        QCOMPARE(panel.chosenFont().fontFamily, QStringLiteral("Times New Roman"));
        QVERIFY(control<QCheckBox>(panel, "CheckTransparent")->isChecked());
        QVERIFY(!control<QPushButton>(panel, "CmdbackgroundColor")->isEnabled());
        QVERIFY(control<QRadioButton>(panel, "OptionLeft")->isChecked() && control<QRadioButton>(panel, "OptionMiddle")->isChecked());
        // The content label is cleared, even though box 2's panel was showing before the reset.
        QCOMPARE(control<QLabel>(panel, "LabelContent")->text(), QString());
        // Every slot holds its reset values.
        auto reset = std::make_unique<PageDocument>();
        applyStartValues(*reset);
        applyResetValues(*reset);
        QCOMPARE(recordBytes(p->doc), recordBytes(*reset));
        // The Story menu item is still enabled after the reset.
        QVERIFY(p->mdi.menuItem(QStringLiteral("Story"))->isEnabled());
    }

    // What the text panel shows once its box has gone, for each way a box
    // goes: a delete keeps the deleted box's font size, scrolling and content
    // on show beside the neutral place and look; New and Open show the
    // neutral labels; an Open that loads the panel for the first time shows
    // the labels it was built with.
    void panelLabelsAfterTheBoxHasGone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("scrolls");
        // The top column is checked against both the top and left labels, and the height column
        // against both height and width, so each row holds only two place values.
        QTest::newRow("after delete") << "delete" << "Times New Roman" << "14 pt" << "2 mm" << "40 mm" << "gone" << true;
        QTest::newRow("after New") << "new" << "Times New Roman (Regular)" << "8 pt" << "2 mm" << "40 mm" << "" << false;
        QTest::newRow("after Open") << "open" << "Times New Roman (Regular)" << "8 pt" << "2 mm" << "40 mm" << "" << false;
        // No box is built for this row, so the panel is first loaded by the Open itself and shows
        // the labels it was built with: "10 pt" and "0 mm".
        QTest::newRow("first Open") << "first open" << "Times New Roman (Regular)" << "10 pt" << "0 mm" << "0 mm" << ""
                                    << false;
    }
    void panelLabelsAfterTheBoxHasGone()
    {
        QFETCH(QString, how);
        // A page whose first box is not in use: opening it fills no label.
        const QString path = file(QStringLiteral("boxfour.vlm"));
        {
            PageDocument d;
            applyStartValues(d);
            d.TextBoxActive[4] = true;
            QString error;
            QVERIFY2(writeRecordFile(path, d, &error), qPrintable(error));
        }
        // Except for the first open, box 2 is given a 14 pt font, a story and scrolling, and is
        // selected so the panel shows "14 pt" before the box goes.
        if (how != QLatin1String("first open")) {
            p->addTextBoxes(2);
            PageDocument &d = p->doc;
            d.FontSize[2] = QStringLiteral("14");
            d.Story[2] = d.StoryTemp[2] = QStringLiteral("gone");
            d.HideScroll[2] = QStringLiteral("scroll");
            p->click(2);
            QCOMPARE(control<QLabel>(p->panel(), "LabelFont")->text(), QStringLiteral("14 pt"));
        }
        if (how == QLatin1String("delete")) {
            // A right click raises the delete prompt, and Yes removes box 2 from the canvas.
            p->click(2, Qt::RightButton);
            QTest::mouseClick(control<QPushButton>(p->mdi.childWindow<DeleteTextBoxPrompt>(), "CmdYes"), Qt::LeftButton);
            QVERIFY(!p->canvas().isOnPage(2));
        } else if (how == QLatin1String("new")) {
            p->menu("Newdoc");
            QTest::mouseClick(control<QPushButton>(prompt(), "CmdNo"), Qt::LeftButton);
        } else {
            // The Open rows load the file directly without a dialog. A prompt appears only when
            // boxes were built, so the first open has none to answer.
            p->mdi.openFileFromCommandLine(path);
            if (prompt())
                QTest::mouseClick(control<QPushButton>(prompt(), "CmdNo"), Qt::LeftButton);
            QVERIFY(p->canvas().isOnPage(4));
        }
        QCoreApplication::processEvents();

        TextBoxPanel &panel = p->panel();
        // QTEST compares each value with the column of that name in the current row.
        QTEST(control<RichTextBox>(panel, "RtfFont")->storyText(), "sample");
        QTEST(control<QLabel>(panel, "LabelFont")->text(), "fontSize");
        QTEST(control<QLabel>(panel, "Labeltopmm")->text(), "top");
        QTEST(control<QLabel>(panel, "LabelLeftmm")->text(), "top");
        QTEST(control<QLabel>(panel, "LabelHeightmm")->text(), "height");
        QTEST(control<QLabel>(panel, "LabelWidthmm")->text(), "height");
        QTEST(control<QLabel>(panel, "LabelContent")->text(), "content");
        QTEST(control<QCheckBox>(panel, "CheckScroll")->isChecked(), "scrolls");
        // Whatever stays on show, the neutral look is the same for all.
        QCOMPARE(control<QLabel>(panel, "LabelBordermm")->text(), QStringLiteral("0 mm"));
        QVERIFY(control<QCheckBox>(panel, "CheckTransparent")->isChecked());
        QVERIFY(control<QRadioButton>(panel, "OptionLeft")->isChecked());
    }

    // Open on a page without boxes resets first; cancelled, the empty page
    // keeps the earlier file name in the caption.
    void openOnAnEmptyPage()
    {
        p->doc.HTMLTitle = QStringLiteral("Spring");
        p->session().SaveFileName = QStringLiteral("old.vlm");
        p->session().OpenFileName = QStringLiteral("last.vlm");
        p->mdi.updateCaption();
        bool resetBeforeDialog = false;
        // The script runs while the open dialog is up. It records whether the reset has already
        // emptied the title, then cancels.
        p->services.openScripts << [&](DialogRequest &) {
            resetBeforeDialog = p->doc.HTMLTitle.isEmpty();
            return false;
        };
        p->menu("OpenFile");
        QVERIFY(resetBeforeDialog);
        QVERIFY(!prompt());
        QCOMPARE(p->services.dialogCalls.size(), 1);
        const auto &d4 = p->services.dialogCalls.constFirst();
        QCOMPARE(d4.kind, QStringLiteral("open"));
        // Without a prompt, the open dialog proposes the remembered open name; savePrompt shows
        // that after a prompt it proposes none.
        QCOMPARE(d4.fileName, QStringLiteral("last.vlm"));
        QCOMPARE(d4.filter, QStringLiteral("Velmora Files (*.vlm)|*.vlm"));
        QCOMPARE(d4.defaultExt, QStringLiteral("vlm"));
        QCOMPARE(d4.flags, 6144);
        QVERIFY(d4.cancelError);
        QVERIFY(pageIsReset());
        // Although the page was reset, the cancelled Open leaves the earlier save name in the
        // caption.
        QCOMPARE(caption(), QStringLiteral("Velmora DTP - old.vlm"));
    }

    // The prompt of an Open closed by its close box; New then raises its own
    // prompt, whose No gives a fresh page without an open dialog.
    void closedOpenPromptThenNew()
    {
        // Closing the Open prompt with its close box leaves box 1 on the page and re-enables New,
        // so New can raise a prompt of its own.
        pageWithBox();
        p->menu("OpenFile");
        QVERIFY(prompt());
        prompt()->close();
        QCoreApplication::processEvents();
        QVERIFY(newEnabled());
        QVERIFY(p->canvas().isOnPage(1));
        p->menu("Newdoc");
        QVERIFY(prompt());
        QTest::mouseClick(control<QPushButton>(prompt(), "CmdNo"), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Answering No to New resets the page without any dialog and names it "Page1.vlm".
        QVERIFY(pageIsReset());
        QVERIFY(p->services.dialogCalls.isEmpty());
        QCOMPARE(caption(), QStringLiteral("Velmora DTP - Page1.vlm"));
    }

    // A file named on the command line or handed over by a second start
    // opens through the same flow, the prompt first when the page holds boxes.
    void openNamedFile_data()
    {
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<bool>("project");
        // Rows give whether the page holds boxes and whether the named file is a project.
        QTest::newRow("empty page") << false << true;
        QTest::newRow("page with boxes, No") << true << true;
        // Refused before anything is asked or reset.
        QTest::newRow("not a project, page with boxes") << true << false;
    }
    void openNamedFile()
    {
        QFETCH(bool, boxes);
        QFETCH(bool, project);
        const QString path = file(QStringLiteral("named.vlm"));
        if (project) {
            PageDocument d;
            applyStartValues(d);
            d.TextBoxActive[4] = true;
            d.HTMLTitle = QStringLiteral("Named");
            QString error;
            QVERIFY2(writeRecordFile(path, d, &error), qPrintable(error));
        } else {
            // A comma-separated line that is not a project record, used to check refusal.
            QVERIFY(writeFile(path, "\"Another program\",1,2\r\n"));
        }
        if (boxes)
            pageWithBox();
        // Opened as if named on the command line, so no open dialog is involved.
        p->mdi.openFileFromCommandLine(path);
        // A refused file is turned away before any prompt or reset: one message, box 1 still on
        // the page, the title "Spring" and the old caption.
        if (!project) {
            QVERIFY(!prompt());
            QCOMPARE(p->services.messages.size(), 1);
            QCOMPARE(p->services.messages.constFirst().text, RefusedText);
            QVERIFY(p->canvas().isOnPage(1));
            QCOMPARE(p->doc.HTMLTitle, QStringLiteral("Spring"));
            QCOMPARE(caption(), QStringLiteral("Velmora DTP - brochure.vlm"));
            return;
        }
        // With boxes, the prompt comes before loading, so box 4 of the file is not yet on the
        // page.
        if (boxes) {
            QVERIFY(prompt());
            QVERIFY(!p->canvas().isOnPage(4));
            QTest::mouseClick(control<QPushButton>(prompt(), "CmdNo"), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        QVERIFY(!prompt());
        QVERIFY(p->services.dialogCalls.isEmpty());
        QVERIFY(p->services.messages.isEmpty());
        QCOMPARE(p->doc.HTMLTitle, QStringLiteral("Named"));
        QVERIFY(p->canvas().isOnPage(4));
        QVERIFY(!p->canvas().isOnPage(1));
        // The full path becomes the open name and is shown in the caption.
        QCOMPARE(p->session().OpenFileName, path);
        QCOMPARE(caption(), QStringLiteral("Velmora DTP - ") + path);
    }

    void saveCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        // Save As and Save HTML expect one flags value and Save another. Save HTML proposes the
        // remembered HTML name rather than the project name.
        QTest::newRow("Save As") << "SaveAs" << 2050 << "brochure.vlm" << "Velmora Files (*.vlm)|*.vlm" << "vlm";
        QTest::newRow("Save") << "Save" << 2048 << "brochure.vlm" << "Velmora Files (*.vlm)|*.vlm" << "vlm";
        QTest::newRow("Save HTML") << "HTML" << 2050 << "last.html" << "HTML Files (*.html)|*.html" << "html";
    }
    void saveCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, flags);
        QFETCH(QString, proposed);
        QFETCH(QString, filter);
        QFETCH(QString, extension);
        // Save HTML writes a web page; the other two write the project record.
        const bool page = command == QLatin1String("HTML");
        pageWithBox();
        p->session().SaveHtmlFileName = QStringLiteral("last.html");
        const QString target = file(QStringLiteral("out.") + extension);
        // The target already holds "old", so the checks below show it is overwritten by the save.
        QVERIFY(writeFile(target, "old"));
        p->services.saveScripts << choose(target);
        p->menu(qPrintable(command));

        QCOMPARE(p->services.dialogCalls.size(), 1);
        const auto &d3 = p->services.dialogCalls.constFirst();
        QCOMPARE(d3.kind, QStringLiteral("save"));
        QCOMPARE(d3.fileName, proposed);
        QCOMPARE(d3.flags, flags);
        QCOMPARE(d3.filter, filter);
        QCOMPARE(d3.defaultExt, extension);
        QVERIFY(d3.cancelError);
        // A finished save clears the pending save kind back to None.
        QCOMPARE(p->session().SaveFileType, SaveKind::None);
        if (page) {
            // The page file is writePage's text as Latin-1 with a CR LF added. The project name
            // and caption are not touched by an HTML save.
            QCOMPARE(contents(target), writePage(p->doc).toLatin1() + "\r\n");
            QCOMPARE(p->session().SaveHtmlFileName, target);
            QCOMPARE(p->session().SaveFileName, QStringLiteral("brochure.vlm"));
            QCOMPARE(caption(), QStringLiteral("Velmora DTP - brochure.vlm"));
        } else {
            // The project file holds exactly the document's record bytes, and its path becomes the
            // save name shown in the caption.
            QCOMPARE(contents(target), recordBytes(p->doc));
            QCOMPARE(p->session().SaveFileName, target);
            QCOMPARE(caption(), QStringLiteral("Velmora DTP - ") + target);
        }
        QVERIFY(p->services.messages.isEmpty());
    }

    // An open preview is closed while the dialog is up and comes back when
    // the flow ends, saved or cancelled.
    void previewAroundASave_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("saved");
        // Three commands, each saved or cancelled, gives six rows.
        for (const char *command : {"SaveAs", "Save", "HTML"})
            for (bool saved : {true, false})
                QTest::addRow("%s, %s", command, saved ? "saved" : "cancelled") << command << saved;
    }
    void previewAroundASave()
    {
        QFETCH(QString, command);
        QFETCH(bool, saved);
        p->addTextBox();
        p->menu("TxtPreview");
        QVERIFY(p->mdi.loadedChildWindow<PreviewWindow>());
        bool closedDuringDialog = false;
        // The script checks that the preview is not loaded while the dialog is up, names a file
        // and returns whether the save goes ahead.
        p->services.saveScripts << [&](DialogRequest &d) {
            closedDuringDialog = !p->mdi.loadedChildWindow<PreviewWindow>();
            d.fileName = file(QStringLiteral("out"));
            return saved;
        };
        p->menu(qPrintable(command));
        QVERIFY(closedDuringDialog);
        // The preview is reloaded and its shown flag set again in both outcomes.
        QVERIFY(p->mdi.loadedChildWindow<PreviewWindow>());
        QVERIFY(p->session().Wpreview);
        const SaveKind kind = command == QLatin1String("SaveAs") ? SaveKind::SaveAs
                            : command == QLatin1String("Save") ? SaveKind::Save
                                                                : SaveKind::SaveHtml;
        // A cancelled flow leaves its save kind pending; a finished one clears it to None.
        QCOMPARE(p->session().SaveFileType, saved ? SaveKind::None : kind);
    }

    void exitPrompt_data()
    {
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        // On an empty page nothing is asked, so the queued answer is left unused.
        QTest::newRow("empty page") << false << "" << true;
        QTest::newRow("Cancel") << true << "Cancel" << false;
        QTest::newRow("No") << true << "No" << true;
        QTest::newRow("Yes, saved") << true << "Yes, saved" << true;
        QTest::newRow("Yes, cancelled") << true << "Yes, cancelled" << false;
    }
    void exitPrompt()
    {
        QFETCH(bool, boxes);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        const QString saved = file(QStringLiteral("kept.vlm"));
        if (boxes)
            pageWithBox(QStringLiteral("Page1.vlm"));
        // A single answer is queued. Yes serves both Yes rows, and it is never consumed on the
        // empty page.
        p->services.answers << (answer == QLatin1String("No") ? MsgAnswer::No
                                : answer == QLatin1String("Cancel") ? MsgAnswer::Cancel
                                                                    : MsgAnswer::Yes);
        // Every row queues a save script: the Yes-saved row chooses a file, and the rest cancel.
        p->services.saveScripts << (answer == QLatin1String("Yes, saved") ? choose(saved) : cancel());
        // A setting whose appearance in the saved settings shows that closing wrote them.
        p->doc.BackPath = QStringLiteral("paper.gif");

        // close() reports whether the window agreed to close. Cancel and a cancelled save keep the
        // program running.
        QCOMPARE(p->mdi.close(), closes);
        QCOMPARE(p->services.messages.size(), boxes ? 1 : 0);
        if (boxes) {
            const auto &m = p->services.messages.constFirst();
            QCOMPARE(m.title, QStringLiteral("Page1.vlm"));
            QCOMPARE(m.text, QStringLiteral("Do you wish to save any changes to\r\nPage1.vlm?"));
            QCOMPARE(m.icon, MsgIcon::Warning);
            QCOMPARE(m.buttons, MsgButtons::YesNoCancel);
        }
        QCOMPARE(QFile::exists(saved), answer == QLatin1String("Yes, saved"));
        if (answer == QLatin1String("Yes, saved")) {
            // The exit save dialog proposes the page's own name and writes the record bytes to the
            // chosen file.
            const auto &d5 = p->services.dialogCalls.constFirst();
            QCOMPARE(d5.fileName, QStringLiteral("Page1.vlm"));
            QCOMPARE(d5.flags, 2048);
            QCOMPARE(contents(saved), recordBytes(p->doc));
        }
        // Closing writes the settings, after a save as well.
        QCOMPARE(p->services.settings.value(QStringLiteral("BackPath")) == QStringLiteral("paper.gif"), closes);
        // The process-ended flag is checked to stay false in every row.
        QVERIFY(!p->services.endedProcess);
    }

    // A file that is not a project, or not a whole one, is refused: the
    // document, its name and the caption stay as the reset left them.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("message");
        // With badTop set, box 1 is marked in use and its top holds a word. That is the row named
        // "length not a number"; without badTop the record is left valid.
        auto record = [](bool badTop) {
            PageDocument d;
            applyStartValues(d);
            // Text box 1 in use, its top no number.
            d.TextBoxActive[1] = badTop;
            d.Topmm[1] = badTop ? QStringLiteral("two") : d.Topmm[1];
            return recordBytes(d);
        };
        const QByteArray valid = record(false);
        const QByteArray badLength = record(true);
        // The first half of a valid record, cut at valid.size() / 2 bytes.
        QTest::newRow("truncated") << valid.left(valid.size() / 2) << false << RefusedText;
        QTest::newRow("empty") << QByteArray() << false << RefusedText;
        QTest::newRow("foreign") << QByteArray("<html><body>A page</body></html>\r\n") << false << RefusedText;
        // A valid record whose identification text names another version.
        QTest::newRow("another identification") << QByteArray(valid).replace("Version 2.0", "Version 1.0") << false
                                                << RefusedText;
        QTest::newRow("length not a number") << badLength << false << RefusedText;
        // A folder with the chosen name cannot be read as a file. The message must contain "cannot
        // be opened" and the path in native form.
        QTest::newRow("a folder") << QByteArray() << true << "cannot be opened";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, folder);
        QFETCH(QString, message);
        const QString path = file(QStringLiteral("chosen.vlm"));
        QVERIFY(folder ? QDir().mkdir(path) : writeFile(path, bytes));
        p->session().SaveFileName = QStringLiteral("old.vlm");
        p->doc.LinkTextRed = 7; // kept by the reset, held by the file
        p->mdi.updateCaption();
        QByteArray resetPage;
        // Open resets before its dialog, so this snapshot is the reset page. The script then
        // chooses the prepared path and confirms.
        p->services.openScripts << [&](DialogRequest &d) {
            resetPage = recordBytes(p->doc);
            d.fileName = path;
            return true;
        };
        p->menu("OpenFile");
        QCOMPARE(p->services.messages.size(), 1);
        const auto &m = p->services.messages.constFirst();
        QCOMPARE(m.title, QStringLiteral("File Cannot Be Opened"));
        QCOMPARE(m.icon, MsgIcon::Critical);
        QVERIFY2(m.text.contains(message), qPrintable(m.text));
        if (folder)
            QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
        // A refused load leaves the document byte for byte as the reset made it, including
        // LinkTextRed, and the caption keeps the old name.
        QCOMPARE(recordBytes(p->doc), resetPage);
        QVERIFY(pageIsReset());
        QCOMPARE(caption(), QStringLiteral("Velmora DTP - old.vlm"));
        // Passes whether the panel was never loaded or is loaded but hidden.
        QVERIFY(!p->mdi.loadedChildWindow<TextBoxPanel>() || !p->mdi.loadedChildWindow<TextBoxPanel>()->isVisible());
    }

    // Save HTML puts the wrap spacer beside a page that uses it, never over
    // a file of that name.
    void spacerPicture_data()
    {
        QTest::addColumn<bool>("usesSpacer");
        QTest::addColumn<bool>("folderHasOne");
        QTest::newRow("spacer, folder without") << true << false;
        QTest::newRow("spacer, folder with its own") << true << true;
        QTest::newRow("no spacer") << false << false;
    }
    void spacerPicture()
    {
        QFETCH(bool, usesSpacer);
        QFETCH(bool, folderHasOne);
        const QString spacer = file(QStringLiteral("clear.gif"));
        if (folderHasOne)
            QVERIFY(writeFile(spacer, "mine"));
        p->addTextBox();
        // The story either refers to clear.gif or uses no picture, which decides whether Save HTML
        // must provide the spacer.
        p->doc.StoryTemp[1] = usesSpacer ? QStringLiteral("<IMG SRC=\"clear.gif\" WIDTH=150 HEIGHT=150 ALIGN=LEFT>Text")
                                         : QStringLiteral("Text");
        p->services.saveScripts << choose(file(QStringLiteral("page.html")));
        p->menu("HTML");
        QVERIFY(QFile::exists(file(QStringLiteral("page.html"))));
        // The spacer file is present only if the page uses it or the folder already had one. An
        // existing file keeps its own bytes "mine", and otherwise the copy matches the program's
        // resource.
        QCOMPARE(QFile::exists(spacer), usesSpacer || folderHasOne);
        if (folderHasOne)
            QCOMPARE(contents(spacer), QByteArray("mine"));
        else if (usesSpacer)
            QCOMPARE(contents(spacer), contents(p->services.resourcePath(QStringLiteral("clear.gif"))));
        QVERIFY(p->services.messages.isEmpty());
    }

    // A save that cannot be written is told with the file and the reason;
    // the project keeps its name and, in the prompts, nothing is reset and the
    // program goes on.
    // On a full or read-only disk the file saved before stays byte for byte.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("full");
        // Save and Save HTML, each on a full disk and on a read-only disk, gives four rows.
        for (const char *command : {"Save", "HTML"})
            for (bool full : {true, false})
                QTest::addRow("%s, %s", command, full ? "full disk" : "read-only disk") << command << full;
    }
    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, command);
        QFETCH(bool, full);
        SmallDisk disk;
        // Without a tmpfs mount, for example without the right to mount, the row is skipped with
        // the reason.
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("no small disk for this test: ") + disk.whyNot()));
        const QString target = disk.filePath(command == QLatin1String("HTML") ? QStringLiteral("out.html")
                                                                               : QStringLiteral("out.vlm"));
        // A first save onto the small disk succeeds and gives the old file whose bytes must
        // survive.
        pageWithBox();
        p->services.saveScripts << choose(target);
        p->menu(qPrintable(command));
        QVERIFY(p->services.messages.isEmpty());
        const QByteArray old = contents(target);
        QVERIFY(!old.isEmpty());

        QVERIFY(disk.spoil(full));
        // 200000 characters in the title and again in the story make the new output far larger
        // than the 128 KB disk.
        p->doc.HTMLTitle = QString(200000, u'x');
        p->doc.Story[1] = QString(200000, u'y');
        p->services.saveScripts << choose(target);
        p->menu(qPrintable(command));
        // The failed save must leave the earlier file unchanged rather than truncated or partly
        // written.
        QCOMPARE(contents(target), old);
        QCOMPARE(p->services.messages.size(), 1);
        const auto &m = p->services.messages.constFirst();
        QCOMPARE(m.icon, MsgIcon::Critical);
        QVERIFY2(m.text.contains(QDir::toNativeSeparators(target)), qPrintable(m.text));
        // The message names the target path and the system's reason, which differs between a full
        // disk and a read-only one.
        QVERIFY2(m.text.contains(full ? QStringLiteral("No space left on device") : QStringLiteral("is not writable")),
                 qPrintable(m.text));
    }

    void failedSave_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save As") << "SaveAs";
        QTest::newRow("Save HTML") << "HTML";
        QTest::newRow("save prompt, Yes") << "prompt";
        QTest::newRow("exit prompt, Yes") << "exit";
    }
    void failedSave()
    {
        QFETCH(QString, command);
        pageWithBox();
        // The folder "gone" does not exist, so writing fails with "No such file or directory".
        const QString target = file(QStringLiteral("gone/out.vlm"));
        p->services.saveScripts << choose(target);
        // Through the New prompt, a failed save still closes the prompt and re-enables New, but
        // the page is not reset.
        if (command == QLatin1String("prompt")) {
            p->menu("Newdoc");
            QTest::mouseClick(control<QPushButton>(prompt(), "CmdYes"), Qt::LeftButton);
            QCoreApplication::processEvents();
            QVERIFY(!prompt());
            QVERIFY(newEnabled());
        } else if (command == QLatin1String("exit")) {
            // Yes at the exit prompt leads to the failing save, so close() is refused. The
            // prompt's own message is removed so that only the error remains to check.
            p->services.answers << MsgAnswer::Yes;
            QVERIFY(!p->mdi.close());
            p->services.messages.removeFirst(); // the exit prompt itself
        } else {
            p->menu(qPrintable(command));
            // After a failed Save As or Save HTML, the save kind stays pending.
            QCOMPARE(p->session().SaveFileType, command == QLatin1String("HTML") ? SaveKind::SaveHtml : SaveKind::SaveAs);
        }
        QCOMPARE(p->services.messages.size(), 1);
        const auto &m = p->services.messages.constFirst();
        QCOMPARE(m.icon, MsgIcon::Critical);
        QVERIFY2(m.text.contains(QDir::toNativeSeparators(target)), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("No such file or directory")), qPrintable(m.text));
        // In every row box 1 stays on the page, and the project keeps its name in the session and
        // caption.
        QVERIFY(p->canvas().isOnPage(1));
        QCOMPARE(p->session().SaveFileName, QStringLiteral("brochure.vlm"));
        QCOMPARE(caption(), QStringLiteral("Velmora DTP - brochure.vlm"));
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
