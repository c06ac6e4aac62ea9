// Every way of closing a window unloads it, and its next use loads it whole:
// controls there and working. F1 and F12 keep working after a window closed.

#include "app/FrmMsg.h"
#include "canvas/FrmBoxDelete.h"
#include "model/Units.h"
#include "support/RunningProgram.h"

#include <QAction>
#include <QDir>
#include <QLabel>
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

void closeWindow(MdiChild *w, QPushButton *button, CloseWay way)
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

class TestWindowLife : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> p;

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
        p = std::make_unique<RunningProgram>();
        p->mdi.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p->mdi));
    }
    void cleanup() { p.reset(); }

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
            FrmBoxDelete *del = &p->mdi.boxDelete();
            QVERIFY(del->isVisible());
            QVERIFY(del->LabelDelete->isVisible());
            QCOMPARE(del->LabelDelete->text(), QStringLiteral("Do you wish to delete this text box? "));
            QVERIFY(del->CmdYes->isVisible() && del->CmdCancel->isVisible());
            // Close it without deleting, then ask again and delete.
            closeWindow(del, del->CmdCancel, way);
            QVERIFY(p->mdi.loadedChildWindow<FrmBoxDelete>() == nullptr);
            QVERIFY(p->canvas().isOnPage(n));
            p->click(n, Qt::RightButton);
            del = &p->mdi.boxDelete();
            QVERIFY(del->CmdYes->isVisible());
            QTest::mouseClick(del->CmdYes, Qt::LeftButton);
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
        FrmPosition *panel = &p->panel();
        QVERIFY(panel->isVisible());
        closeWindow(panel, panel->CmdClose, way);
        QVERIFY(!panel->isVisible() || way == CloseWay::Button);
        if (way == CloseWay::Button)
            QVERIFY(p->mdi.textPanelIfLoaded() == panel); // hidden, not unloaded
        else
            QVERIFY(p->mdi.textPanelIfLoaded() == nullptr);
        p->click(2);
        panel = &p->panel();
        QVERIFY(panel->isVisible());
        QVERIFY(panel->HSTop->isVisible() && panel->CmdClose->isVisible());
        QCOMPARE(panel->windowTitle(), QStringLiteral("Text Box Properties"));
        panel->HSTop->setValue(200);
        QCOMPARE(p->box(2)->Top(), 200.0);
        QCOMPARE(p->doc.Topmm[2], SignedNumberText(CanvasToHalfMm(200)));
    }

    // The message window comes back with its default texts.
    void messageWindowComesBackWithItsTexts_data() { ways_data(); }
    void messageWindowComesBackWithItsTexts()
    {
        QFETCH(CloseWay, way);
        FrmMsg *msg = &p->mdi.msgWindow();
        msg->setWindowTitle(QStringLiteral("  No Match"));
        msg->open(9000);
        closeWindow(msg, msg->CmdOK(), way);
        msg = &p->mdi.msgWindow();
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
        QTest::mouseClick(confirm ? p->mdi.boxDelete().CmdYes : p->mdi.boxDelete().CmdCancel, Qt::LeftButton);
        QCoreApplication::processEvents();
        pressKeyAndExpectOpened(key, expected);
        // Also after the next Add Text Box.
        p->addTextBox();
        pressKeyAndExpectOpened(key, expected);
    }
};

QTEST_MAIN(TestWindowLife)
#include "tst_windowlife.moc"
