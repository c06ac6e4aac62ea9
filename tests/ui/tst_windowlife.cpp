// Every way of closing a window unloads it, and its next use loads it whole:
// controls there and working. F1 and F12 keep working after a window closed.

#include "ui/prompts/NoticeWindow.h"
#include "ui/widgets/RichTextBox.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "ui/check/CheckWindow.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "ui/panels/GuidesWindow.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/ColourMixer.h"
#include "ui/panels/LinkStyleWindow.h"
#include "ui/panels/PageTitleWindow.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/ImagePathWindow.h"
#include "core/document/Units.h"
#include "ui/story/StoryEditor.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionTitleBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;

enum class CloseWay { Button, CloseBox, CtrlW, SystemMenu, OtherWindow };
Q_DECLARE_METATYPE(CloseWay)

namespace {

// Clicks the close box in the window's caption bar, where the style draws it.
void clickCloseBox(QMdiSubWindow *w)
{
    QStyleOptionTitleBar option;
    option.initFrom(w);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = w->windowFlags();
    option.titleBarState = w->windowState();
    option.rect = QRect(0, 0, w->width(), w->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, w));
    const QRect box = w->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, w);
    QVERIFY(box.isValid());
    // The caption bar works its buttons from where the pointer hovers.
    QTest::mouseMove(w, QPoint(w->width() / 2, w->height() / 2));
    QTest::mouseMove(w, box.center());
    QTest::mouseClick(w, Qt::LeftButton, {}, box.center());
}

void closeWindow(ChildWindow *w, QPushButton *button, CloseWay way)
{
    switch (way) {
    case CloseWay::Button:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case CloseWay::CloseBox:
        clickCloseBox(w);
        break;
    case CloseWay::CtrlW:
        button->setFocus();
        QTest::keyClick(button, Qt::Key_W, Qt::ControlModifier);
        break;
    case CloseWay::SystemMenu: {
        QMenu *menu = w->systemMenu();
        QVERIFY(menu);
        QAction *close = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().remove(u'&').startsWith(QStringLiteral("Close")))
                close = a;
        QVERIFY(close);
        close->trigger();
        break;
    }
    case CloseWay::OtherWindow:
        // What another window does when it closes this one.
        w->close();
        break;
    }
}

} // namespace

class TestWindowLife : public ProgramTestCase
{
    Q_OBJECT


    void pressKeyAndExpectOpened(int key, const QString &expected)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = p->mdi.window();
        const qsizetype before = p->s.openedFiles.size();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(p->s.openedFiles.size(), before + 1);
        QCOMPARE(p->s.openedFiles.last(), expected);
    }

private slots:
    void init()
    {
        startProgram();
        p->mdi.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p->mdi));
    }

    void ways_data()
    {
        QTest::addColumn<CloseWay>("way");
        QTest::newRow("button") << CloseWay::Button;
        QTest::newRow("close box") << CloseWay::CloseBox;
        QTest::newRow("Ctrl+W") << CloseWay::CtrlW;
        QTest::newRow("system menu") << CloseWay::SystemMenu;
        QTest::newRow("another window") << CloseWay::OtherWindow;
    }

    // The delete window: closed any way, the next right click brings it back
    // whole, and its Yes deletes; three boxes deleted one after the other.
    void deleteWindowComesBackWhole_data() { ways_data(); }
    void deleteWindowComesBackWhole()
    {
        QFETCH(CloseWay, way);
        p->addTextBoxes(3);
        for (int n = 3; n >= 1; --n) {
            p->click(n, Qt::RightButton);
            DeleteTextBoxPrompt *del = &p->mdi.childWindow<DeleteTextBoxPrompt>();
            QVERIFY(del->isVisible());
            QVERIFY(control<QLabel>(del, "LabelDelete")->isVisible());
            QCOMPARE(control<QLabel>(del, "LabelDelete")->text(), QStringLiteral("Do you wish to delete this text box? "));
            QVERIFY(control<QPushButton>(del, "CmdYes")->isVisible() && control<QPushButton>(del, "CmdCancel")->isVisible());
            // Close it without deleting, then ask again and delete.
            closeWindow(del, control<QPushButton>(del, "CmdCancel"), way);
            QVERIFY(p->mdi.loadedChildWindow<DeleteTextBoxPrompt>() == nullptr);
            QVERIFY(p->canvas().isOnPage(n));
            p->click(n, Qt::RightButton);
            del = &p->mdi.childWindow<DeleteTextBoxPrompt>();
            QVERIFY(control<QPushButton>(del, "CmdYes")->isVisible());
            QTest::mouseClick(control<QPushButton>(del, "CmdYes"), Qt::LeftButton);
            QVERIFY(!p->canvas().isOnPage(n));
        }
    }

    // The text panel: its Close hides it (state kept); every other way
    // unloads it, and the next selection loads it with working bars.
    void textPanelComesBackWhole_data() { ways_data(); }
    void textPanelComesBackWhole()
    {
        QFETCH(CloseWay, way);
        p->addTextBoxes(2);
        p->click(2);
        TextBoxPanel *panel = &p->panel();
        QVERIFY(panel->isVisible());
        closeWindow(panel, control<QPushButton>(panel, "CmdClose"), way);
        QVERIFY(!panel->isVisible() || way == CloseWay::Button);
        if (way == CloseWay::Button)
            QVERIFY(p->mdi.loadedChildWindow<TextBoxPanel>() == panel); // hidden, not unloaded
        else
            QVERIFY(p->mdi.loadedChildWindow<TextBoxPanel>() == nullptr);
        p->click(2);
        panel = &p->panel();
        QVERIFY(panel->isVisible());
        QVERIFY(control<QScrollBar>(panel, "HSTop")->isVisible() && control<QPushButton>(panel, "CmdClose")->isVisible());
        QCOMPARE(panel->windowTitle(), QStringLiteral("Text Box Properties"));
        control<QScrollBar>(panel, "HSTop")->setValue(200);
        QCOMPARE(p->box(2)->Top(), 200.0);
        QCOMPARE(p->doc.Topmm[2], SignedNumberText(CanvasToHalfMm(200)));
    }

    // The image panel: Close hides it; every other way unloads it, and the
    // next click on an image box loads it with working bars.
    void imagePanelComesBackWhole_data() { ways_data(); }
    void imagePanelComesBackWhole()
    {
        QFETCH(CloseWay, way);
        p->menu("NewImage");
        p->click(13);
        ImageBoxPanel *panel = &p->mdi.childWindow<ImageBoxPanel>();
        QVERIFY(panel->isVisible());
        closeWindow(panel, control<QPushButton>(panel, "CmdClose"), way);
        QVERIFY(!panel->isVisible() || way == CloseWay::Button);
        QCOMPARE(p->mdi.loadedChildWindow<ImageBoxPanel>() == panel, way == CloseWay::Button);
        p->click(13);
        panel = &p->mdi.childWindow<ImageBoxPanel>();
        QVERIFY(panel->isVisible());
        QVERIFY(control<QScrollBar>(panel, "HSImageTop")->isVisible() && control<QPushButton>(panel, "CmdImageFile")->isVisible());
        QCOMPARE(panel->windowTitle(), QStringLiteral("Place Image  "));
        control<QScrollBar>(panel, "HSImageTop")->setValue(200);
        QCOMPARE(p->box(13)->Top(), 200.0);
        QCOMPARE(p->doc.Topmm[13], SignedNumberText(CanvasToHalfMm(200)));
    }

    // The program ends while the image panel's link field has the focus: the
    // field's leaving is not written into a canvas that has already gone.
    void endsWithFocusInTheLinkField()
    {
        p->menu("NewImage");
        p->click(13);
        ImageBoxPanel &panel = p->mdi.childWindow<ImageBoxPanel>();
        QTest::mouseClick(control<QCheckBox>(&panel, "Checkweb"), Qt::LeftButton);
        QLineEdit *link = control<QLineEdit>(&panel, "TextLink");
        link->setFocus();
        QTest::keyClicks(link, QStringLiteral("news/index.html"));
        QCOMPARE(QApplication::focusWidget(), link);
        p.reset();
        QVERIFY(!QApplication::focusWidget());
    }

    // The image delete window comes back whole and its Yes deletes.
    void imageDeleteComesBackWhole_data() { ways_data(); }
    void imageDeleteComesBackWhole()
    {
        QFETCH(CloseWay, way);
        p->menu("NewImage");
        p->click(13, Qt::RightButton);
        DeleteImageBoxPrompt *del = &p->mdi.childWindow<DeleteImageBoxPrompt>();
        QVERIFY(del->isVisible());
        closeWindow(del, control<QPushButton>(del, "CmdCancel"), way);
        QVERIFY(!p->mdi.loadedChildWindow<DeleteImageBoxPrompt>());
        QVERIFY(p->canvas().isOnPage(13));
        p->click(13, Qt::RightButton);
        del = &p->mdi.childWindow<DeleteImageBoxPrompt>();
        QVERIFY(control<QLabel>(del, "LabelImageDelete")->isVisible() && control<QPushButton>(del, "CmdYes")->isVisible());
        QTest::mouseClick(control<QPushButton>(del, "CmdYes"), Qt::LeftButton);
        QVERIFY(!p->canvas().isOnPage(13));
    }

    // The guides window: every way of closing enables its menu command again
    // and leaves the guides; the next open shows them and works.
    void guidesComeBackWhole_data() { ways_data(); }
    void guidesComeBackWhole()
    {
        QFETCH(CloseWay, way);
        QAction *item = p->mdi.menuItem(QStringLiteral("Guides"));
        item->trigger();
        GuidesWindow *guides = p->mdi.loadedChildWindow<GuidesWindow>();
        QVERIFY(guides && guides->isVisible());
        QVERIFY(!item->isEnabled());
        control<QScrollBar>(guides, "HRight")->setValue(100);
        closeWindow(guides, control<QPushButton>(guides, "CmdClose"), way);
        QVERIFY(!p->mdi.loadedChildWindow<GuidesWindow>());
        QVERIFY(item->isEnabled());
        QCOMPARE(p->canvas().LineRight()->X1(), 100.0);
        item->trigger();
        guides = p->mdi.loadedChildWindow<GuidesWindow>();
        QVERIFY(guides && control<QScrollBar>(guides, "HBottom")->isVisible());
        QCOMPARE(control<QScrollBar>(guides, "HRight")->value(), 100);
        control<QScrollBar>(guides, "HBottom")->setValue(300);
        QCOMPARE(p->canvas().LineBottom()->Y1(), 300.0);
    }

    // The path window: closed any way, nothing is stored; it opens again.
    void pathWindowComesBackWhole_data() { ways_data(); }
    void pathWindowComesBackWhole()
    {
        QFETCH(CloseWay, way);
        p->menu("NewImage");
        p->click(13);
        ImageBoxPanel &panel = p->mdi.childWindow<ImageBoxPanel>();
        QTest::mouseDClick(control<QLabel>(panel, "LabelImageFile"), Qt::LeftButton);
        ImagePathWindow *w = p->mdi.loadedChildWindow<ImagePathWindow>();
        QVERIFY(w && w->isVisible());
        control<QLineEdit>(w, "TextImagePath")->setText(QStringLiteral("typed.gif"));
        closeWindow(w, control<QPushButton>(w, "CmdCancel"), way);
        QVERIFY(!p->mdi.loadedChildWindow<ImagePathWindow>());
        QVERIFY(p->doc.Filepath[13].isEmpty());
        QTest::mouseDClick(control<QLabel>(panel, "LabelImageFile"), Qt::LeftButton);
        w = p->mdi.loadedChildWindow<ImagePathWindow>();
        QVERIFY(w && control<QLineEdit>(w, "TextImagePath")->isVisible());
        QVERIFY(control<QLineEdit>(w, "TextImagePath")->text().isEmpty());
        control<QLineEdit>(w, "TextImagePath")->setText(QStringLiteral("typed.gif"));
        QTest::mouseClick(control<QPushButton>(w, "CmdApply"), Qt::LeftButton);
        QCOMPARE(p->doc.Filepath[13], QStringLiteral("typed.gif"));
    }

    // The save prompt: closed any way (its No among them), New is enabled
    // again and the next New brings it back whole, with a working No.
    void savePromptComesBackWhole_data() { ways_data(); }
    void savePromptComesBackWhole()
    {
        QFETCH(CloseWay, way);
        QAction *newdoc = p->mdi.menuItem(QStringLiteral("Newdoc"));
        p->addTextBox();
        newdoc->trigger();
        SavePreviousPrompt *prompt = p->mdi.loadedChildWindow<SavePreviousPrompt>();
        QVERIFY(prompt && prompt->isVisible());
        QVERIFY(!newdoc->isEnabled());
        closeWindow(prompt, control<QPushButton>(prompt, "CmdNo"), way);
        QCoreApplication::processEvents();
        QVERIFY(!p->mdi.loadedChildWindow<SavePreviousPrompt>());
        QVERIFY(newdoc->isEnabled());
        QCOMPARE(p->canvas().isOnPage(1), way != CloseWay::Button);
        p->addTextBox();
        newdoc->trigger();
        prompt = p->mdi.loadedChildWindow<SavePreviousPrompt>();
        QVERIFY(prompt && prompt->isVisible());
        QVERIFY(control<QLabel>(prompt, "LblNewSave")->isVisible() && control<QPushButton>(prompt, "CmdYes")->isVisible() && control<QPushButton>(prompt, "CmdNo")->isVisible());
        QCOMPARE(control<QLabel>(prompt, "LblNewSave")->text(), QStringLiteral("Do you wish to save any changes to\r\nPage1.vlm?"));
        QTest::mouseClick(control<QPushButton>(prompt, "CmdNo"), Qt::LeftButton);
        QVERIFY(!p->canvas().isOnPage(1));
        QVERIFY(newdoc->isEnabled());
    }

    // The story editor: text that was not placed goes with the window; the
    // menu command comes back, and the reopened editor's buttons work.
    void storyEditorComesBackWhole_data() { ways_data(); }
    void storyEditorComesBackWhole()
    {
        QFETCH(CloseWay, way);
        QAction *item = p->mdi.menuItem(QStringLiteral("Story"));
        p->menu("Story");
        StoryEditor *editor = p->mdi.loadedChildWindow<StoryEditor>();
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!item->isEnabled());
        control<RichTextBox>(editor, "RichTextBox1")->setText(QStringLiteral("not placed"));
        closeWindow(editor, control<QPushButton>(editor, "CmdClose"), way);
        QVERIFY(!p->mdi.loadedChildWindow<StoryEditor>());
        QVERIFY(item->isEnabled());
        p->menu("Story");
        editor = p->mdi.loadedChildWindow<StoryEditor>();
        QVERIFY(editor && control<QPushButton>(editor, "CmdBold")->isVisible());
        QCOMPARE(control<RichTextBox>(editor, "RichTextBox1")->toPlainText(), QString());
        control<RichTextBox>(editor, "RichTextBox1")->setText(QStringLiteral("word"));
        control<RichTextBox>(editor, "RichTextBox1")->selectAll();
        QTest::mouseClick(control<QPushButton>(editor, "CmdBold"), Qt::LeftButton);
        QCOMPARE(control<RichTextBox>(editor, "RichTextBox1")->toPlainText(), QStringLiteral("<B>word</B>"));
    }

    // The colour mixer: every way of closing applies its colour as the last
    // word; the next opening shows it and the sliders work.
    void colourMixerComesBackWhole_data() { ways_data(); }
    void colourMixerComesBackWhole()
    {
        QFETCH(CloseWay, way);
        p->menu("BColor");
        ColourMixer *mixer = p->mdi.loadedChildWindow<ColourMixer>();
        QVERIFY(mixer && mixer->isVisible());
        control<QScrollBar>(mixer, "HSRed")->setValue(40);
        closeWindow(mixer, control<QPushButton>(mixer, "CmdClose"), way);
        QVERIFY(!p->mdi.loadedChildWindow<ColourMixer>());
        QCOMPARE(p->doc.BackgroundColor, QStringLiteral("28FFFF"));
        p->menu("BColor");
        mixer = p->mdi.loadedChildWindow<ColourMixer>();
        QVERIFY(mixer && control<QScrollBar>(mixer, "HSBlue")->isVisible() && control<QCheckBox>(mixer, "ChkBackImage")->isVisible());
        QCOMPARE(control<QScrollBar>(mixer, "HSRed")->value(), 40);
        control<QScrollBar>(mixer, "HSBlue")->setValue(0);
        QCOMPARE(p->doc.BackgroundColor, QStringLiteral("28FF00"));
    }

    // The link window: closed any way, its menu command works again and the
    // next opening starts on the link text field.
    void linkWindowComesBackWhole_data() { ways_data(); }
    void linkWindowComesBackWhole()
    {
        QFETCH(CloseWay, way);
        QAction *item = p->mdi.menuItem(QStringLiteral("LinkHTML"));
        item->trigger();
        LinkStyleWindow *w = p->mdi.loadedChildWindow<LinkStyleWindow>();
        QVERIFY(w && w->isVisible());
        QVERIFY(!item->isEnabled());
        QTest::mouseClick(control<ColourSwatch>(w, "PictureHoverText"), Qt::LeftButton);
        control<QScrollBar>(w, "HSGreen2")->setValue(77);
        closeWindow(w, control<QPushButton>(w, "CmdClose"), way);
        QVERIFY(!p->mdi.loadedChildWindow<LinkStyleWindow>());
        QVERIFY(item->isEnabled());
        item->trigger();
        w = p->mdi.loadedChildWindow<LinkStyleWindow>();
        QVERIFY(w && control<QScrollBar>(w, "HSRed2")->isVisible() && control<QCheckBox>(w, "CheckHoverItalic")->isVisible());
        QCOMPARE(w->target(), 0);
        QCOMPARE(control<ColourSwatch>(w, "PictureHoverText")->colour(), QColor(0, 77, 0));
        control<QScrollBar>(w, "HSRed2")->setValue(99);
        QCOMPARE(p->doc.LinkTextRed, qint16(99));
        QCOMPARE(p->doc.HoverTextGreen, qint16(77));
    }

    // The title window: only its Close stores the typed title.
    void titleWindowComesBackWhole_data() { ways_data(); }
    void titleWindowComesBackWhole()
    {
        QFETCH(CloseWay, way);
        QAction *item = p->mdi.menuItem(QStringLiteral("BrowserTitle"));
        item->trigger();
        PageTitleWindow *w = p->mdi.loadedChildWindow<PageTitleWindow>();
        QVERIFY(w && w->isVisible());
        QVERIFY(!item->isEnabled());
        control<QLineEdit>(w, "TextTitle")->setText(QStringLiteral("Typed"));
        closeWindow(w, control<QPushButton>(w, "CmdClose"), way);
        QVERIFY(!p->mdi.loadedChildWindow<PageTitleWindow>());
        QVERIFY(item->isEnabled());
        QCOMPARE(p->doc.HTMLTitle, way == CloseWay::Button ? QStringLiteral("Typed") : QString());
        item->trigger();
        w = p->mdi.loadedChildWindow<PageTitleWindow>();
        QVERIFY(w && control<QLineEdit>(w, "TextTitle")->isVisible() && control<QPushButton>(w, "CmdClose")->isVisible());
        QCOMPARE(control<QLineEdit>(w, "TextTitle")->text(), p->doc.HTMLTitle);
        control<QLineEdit>(w, "TextTitle")->setText(QStringLiteral("Second"));
        QTest::mouseClick(control<QPushButton>(w, "CmdClose"), Qt::LeftButton);
        QCOMPARE(p->doc.HTMLTitle, QStringLiteral("Second"));
    }

    // The global move: closed any way (Cancel among them) nothing moves; the
    // next opening starts at 0 and moves.
    void globalMoveComesBackWhole_data() { ways_data(); }
    void globalMoveComesBackWhole()
    {
        QFETCH(CloseWay, way);
        QAction *item = p->mdi.menuItem(QStringLiteral("MGlobal"));
        p->addTextBox();
        p->doc.Topmm[1] = QStringLiteral(" 20");
        item->trigger();
        GlobalMoveWindow *w = p->mdi.loadedChildWindow<GlobalMoveWindow>();
        QVERIFY(w && w->isVisible());
        QVERIFY(!item->isEnabled());
        control<QScrollBar>(w, "HScrollTop")->setValue(10);
        closeWindow(w, control<QPushButton>(w, "CmdCancel"), way);
        QVERIFY(!p->mdi.loadedChildWindow<GlobalMoveWindow>());
        QVERIFY(item->isEnabled());
        QCOMPARE(p->doc.Topmm[1], QStringLiteral(" 20"));
        item->trigger();
        w = p->mdi.loadedChildWindow<GlobalMoveWindow>();
        QVERIFY(w && control<QScrollBar>(w, "HScrollTop")->isVisible() && control<QPushButton>(w, "CmdApply")->isVisible());
        QCOMPARE(control<QScrollBar>(w, "HScrollTop")->value(), 0);
        QCOMPARE(control<QLabel>(w, "lblTopmm")->text(), QStringLiteral("0 mm"));
        control<QScrollBar>(w, "HScrollTop")->setValue(10);
        QTest::mouseClick(control<QPushButton>(w, "CmdApply"), Qt::LeftButton);
        QCOMPARE(p->doc.Topmm[1], QStringLiteral(" 25"));
    }

    // The Check Page window: closed any way, F1 still opens the help and no
    // box keeps its mark; the next Check Page brings it back checking the
    // page again.
    void checkWindowComesBackWhole_data() { ways_data(); }
    void checkWindowComesBackWhole()
    {
        QFETCH(CloseWay, way);
        QAction *item = p->mdi.menuItem(QStringLiteral("CheckPage"));
        p->addTextBox();
        item->trigger();
        CheckWindow *w = p->mdi.loadedChildWindow<CheckWindow>();
        QVERIFY(w && w->isVisible());
        QTRY_VERIFY(!w->checking());
        const qsizetype checked = p->s.probe.pages.size();
        closeWindow(w, control<QPushButton>(w, "CmdClose"), way);
        QVERIFY(!p->mdi.loadedChildWindow<CheckWindow>());
        QVERIFY(!p->box(1)->problemMark());
        QCoreApplication::processEvents();
        pressKeyAndExpectOpened(Qt::Key_F1, p->s.resourcePath(QStringLiteral("help.html")));
        item->trigger();
        w = p->mdi.loadedChildWindow<CheckWindow>();
        QVERIFY(w && w->isVisible() && control<QPushButton>(w, "CmdClose")->isVisible());
        QTRY_VERIFY(!w->checking());
        QVERIFY(p->s.probe.pages.size() > checked);
        QCOMPARE(control<QLabel>(w, "LabelStatus")->text(), QStringLiteral("No problems found."));
    }

    // The message window comes back with its default texts.
    void messageWindowComesBackWithItsTexts_data() { ways_data(); }
    void messageWindowComesBackWithItsTexts()
    {
        QFETCH(CloseWay, way);
        NoticeWindow *msg = &p->mdi.childWindow<NoticeWindow>();
        msg->setWindowTitle(QStringLiteral("  No Match"));
        msg->open(9000);
        closeWindow(msg, msg->CmdOK(), way);
        msg = &p->mdi.childWindow<NoticeWindow>();
        msg->open(9000);
        QCOMPARE(msg->windowTitle(), QStringLiteral("  No Text Selected"));
        QVERIFY(msg->CmdOK()->isVisible());
    }

    // F1 and F12 right after a window closed, without a click anywhere.
    void keysAfterAClose_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("key");
        QTest::newRow("Yes, F12") << true << int(Qt::Key_F12);
        QTest::newRow("Yes, F1") << true << int(Qt::Key_F1);
        QTest::newRow("Cancel, F12") << false << int(Qt::Key_F12);
        QTest::newRow("Cancel, F1") << false << int(Qt::Key_F1);
    }
    void keysAfterAClose()
    {
        QFETCH(bool, confirm);
        QFETCH(int, key);
        const QString expected = key == Qt::Key_F1
            ? p->s.resourcePath(QStringLiteral("help.html"))
            : QDir(p->s.outputFolder()).filePath(QStringLiteral("output.html"));
        p->addTextBoxes(2);
        p->click(2, Qt::RightButton);
        QTest::mouseClick(confirm ? control<QPushButton>(p->mdi.childWindow<DeleteTextBoxPrompt>(), "CmdYes") : control<QPushButton>(p->mdi.childWindow<DeleteTextBoxPrompt>(), "CmdCancel"), Qt::LeftButton);
        QCoreApplication::processEvents();
        pressKeyAndExpectOpened(key, expected);
        // Also after the next Add Text Box.
        p->addTextBox();
        pressKeyAndExpectOpened(key, expected);
    }

    // The tool windows of the menu bar, each closed with its close box while
    // it has the focus: F12 then still writes the page, without a click.
    void keysAfterAToolWindowCloses_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : {"Story", "Guides", "BrowserTitle", "LinkHTML", "BColor", "MGlobal", "CheckPage"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void keysAfterAToolWindowCloses()
    {
        QFETCH(QString, command);
        p->addTextBox();
        p->menu(command.toLatin1().constData());
        auto *window = qobject_cast<ChildWindow *>(p->mdi.workspace()->activeSubWindow());
        QVERIFY(window && window->isVisible());
        clickCloseBox(window);
        QVERIFY(window->isUnloaded());
        QCoreApplication::processEvents();
        pressKeyAndExpectOpened(Qt::Key_F12, QDir(p->s.outputFolder()).filePath(QStringLiteral("output.html")));
        QVERIFY(p->mdi.menuItem(command)->isEnabled());
    }
};

QTEST_MAIN(TestWindowLife)
#include "tst_windowlife.moc"
