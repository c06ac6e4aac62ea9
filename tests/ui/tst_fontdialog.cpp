// The font command of the text panel with a scripted dialog and with Qt's
// real font dialog: the dialog opens on the box's font and face, OK without a
// change keeps the stored family (also one that is not installed), another
// family keeps the box's weight and slant, a family that is not installed
// opens on the family the system draws in its place and is kept when only the
// size changes, and a family is stored without Qt's foundry tag.

#include "ui/shell/DialogRequest.h"
#include "ui/shell/FontDialog.h"
#include "core/rules/FontFamily.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

QFontDialog *openFontDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFontDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The dialog's family list: the list that holds the installed families.
QListView *familyList(QFontDialog *dialog)
{
    const QString any = QFontDatabase::families().value(0);
    for (QListView *view : dialog->findChildren<QListView *>())
        if (!view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, any, 1, Qt::MatchExactly).isEmpty())
            return view;
    return nullptr;
}

// The first installed family whose name Qt tags with its foundry, if any.
QString taggedFamily()
{
    for (const QString &f : QFontDatabase::families())
        if (familyWithoutFoundry(f) != f)
            return f;
    return {};
}

// The dialog's size box: its one line edit the user types into.
QLineEdit *sizeEdit(QFontDialog *dialog)
{
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
        if (!edit->isReadOnly())
            return edit;
    return nullptr;
}

bool hasFace(const QString &family, bool bold, bool italic)
{
    for (const QString &style : QFontDatabase::styles(family))
        if (QFontDatabase::bold(family, style) == bold && QFontDatabase::italic(family, style) == italic)
            return true;
    return false;
}

struct Seen {
    QString family;
    bool bold = false;
    bool italic = false;
    bool found = false;
};

} // namespace

class TestFontDialog : public ProgramTestCase
{
    Q_OBJECT

    PageDocument &doc() { return p->doc; }

private slots:
    void init()
    {
        startProgram();
        p->addTextBox();
        p->click(1);
    }

    void fontCommand_data()
    {
        QTest::addColumn<bool>("real");
        QTest::addColumn<QString>("family");   // the box's
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("pick");     // family the user picks; empty: OK at once
        QTest::addColumn<int>("size");         // size the user types; 0: left alone
        QTest::addColumn<QString>("stored");   // FontFamily afterwards
        QTest::addColumn<QString>("opensOn");  // family the Qt dialog shows first

        for (bool real : {false, true}) {
            const char *d = real ? "Qt dialog" : "scripted";
            QTest::addRow("%s: installed family, OK", d)
                << real << "DejaVu Sans" << false << false << "" << 0 << "DejaVu Sans" << "DejaVu Sans";
            QTest::addRow("%s: installed, bold italic, OK", d)
                << real << "DejaVu Serif" << true << true << "" << 0 << "DejaVu Serif" << "DejaVu Serif";
            QTest::addRow("%s: not installed, OK keeps it", d)
                << real << "Times New Roman" << false << false << "" << 0 << "Times New Roman" << "Liberation Serif";
            QTest::addRow("%s: not installed, bold, OK keeps it", d)
                << real << "Times New Roman" << true << false << "" << 0 << "Times New Roman" << "Liberation Serif";
            QTest::addRow("%s: not installed, only the size changed keeps it", d)
                << real << "Times New Roman" << false << true << "" << 14 << "Times New Roman" << "Liberation Serif";
            QTest::addRow("%s: unknown family, OK keeps it", d)
                << real << "Garamondish Pro" << true << false << "" << 0 << "Garamondish Pro" << "";
            QTest::addRow("%s: regular box, picking DejaVu Sans gives its regular face", d)
                << real << "Times New Roman" << false << false << "DejaVu Sans" << 0 << "DejaVu Sans" << "Liberation Serif";
            QTest::addRow("%s: italic box, picking DejaVu Sans stays italic", d)
                << real << "Liberation Serif" << false << true << "DejaVu Sans" << 0 << "DejaVu Sans" << "Liberation Serif";
            QTest::addRow("%s: bold box, picking Liberation Sans stays bold", d)
                << real << "DejaVu Serif" << true << false << "Liberation Sans" << 0 << "Liberation Sans" << "DejaVu Serif";
        }
        QTest::addRow("scripted: foundry tag dropped") << false << "Times New Roman" << false << false
                                                       << "Nimbus Roman [urw]" << 0 << "Nimbus Roman" << "";
        const QString tagged = taggedFamily();
        if (!tagged.isEmpty())
            QTest::addRow("Qt dialog: foundry tag dropped") << true << "Times New Roman" << false << false
                                                           << tagged << 0 << familyWithoutFoundry(tagged) << "";
    }

    void fontCommand()
    {
        QFETCH(bool, real);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, pick);
        QFETCH(int, size);
        QFETCH(QString, stored);
        QFETCH(QString, opensOn);
        for (const QString &f : {family, pick, opensOn})
            if (real && (f.contains(u"DejaVu") || f.contains(u"Liberation")) && !QFontDatabase::hasFamily(f))
                QSKIP(qPrintable(f + QStringLiteral(" is not installed (scripts/setup.sh installs it)")));

        doc().FontFamily[1] = family;
        doc().FontStyle[1] = italic ? QStringLiteral("italic") : QStringLiteral("normal");
        doc().FontWeight[1] = bold ? QStringLiteral("bold") : QStringLiteral("normal");
        p->panel().showSelectedBox();
        const QString sizeBefore = doc().FontSize[1];

        Seen opened, beforeOk;
        if (real) {
            p->services.fontScripts << [](DialogRequest &d) { return runFontDialog(nullptr, d); };
            // The user: looks at the dialog, picks a family by typing its name
            // in the family list, then presses OK.
            QTimer::singleShot(0, [&] {
                QFontDialog *dialog = openFontDialog();
                if (!dialog)
                    return;
                opened = {dialog->currentFont().family(), dialog->currentFont().bold(), dialog->currentFont().italic(), true};
                if (!pick.isEmpty()) {
                    QListView *list = familyList(dialog);
                    if (!list) {
                        dialog->reject();
                        return;
                    }
                    list->setFocus();
                    QTest::keyClicks(list, pick);
                }
                if (size) {
                    QLineEdit *sizeBox = sizeEdit(dialog);
                    if (!sizeBox) {
                        dialog->reject();
                        return;
                    }
                    sizeBox->selectAll();
                    QTest::keyClicks(sizeBox, QString::number(size));
                }
                QTimer::singleShot(0, dialog, [&, dialog] {
                    beforeOk = {dialog->currentFont().family(), dialog->currentFont().bold(),
                                dialog->currentFont().italic(), true};
                    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                });
            });
        } else {
            p->services.fontScripts << [&](DialogRequest &d) {
                if (!pick.isEmpty())
                    d.fontFamily = pick;
                if (size)
                    d.fontSize = float(size);
                return true;
            };
        }
        QTest::mouseClick(control<QPushButton>(p->panel(), "CmdFont"), Qt::LeftButton);

        // The dialog was asked for the box's font and face.
        const auto &call = p->services.dialogCalls.constLast();
        QCOMPARE(call.fontName, family);
        QCOMPARE(call.fontBold, bold);
        QCOMPARE(call.fontItalic, italic);
        if (real) {
            QVERIFY2(opened.found && beforeOk.found, "no font dialog came up");
            // An installed family opens as it is; a missing one on the family
            // the system draws in its place (which may lack the box's face).
            QCOMPARE(opened.family, opensOn.isEmpty() ? QFontInfo(QFont(family)).family() : opensOn);
            if (hasFace(opened.family, bold, italic)) {
                QCOMPARE(opened.bold, bold);
                QCOMPARE(opened.italic, italic);
            }
            if (!pick.isEmpty()) {
                QCOMPARE(beforeOk.family, pick);
                QCOMPARE(beforeOk.bold, bold);
                QCOMPARE(beforeOk.italic, italic);
            }
        }

        QCOMPARE(doc().FontFamily[1], stored);
        QCOMPARE(doc().FontSize[1], size ? QString::number(size) : sizeBefore);
        QCOMPARE(doc().FontStyle[1], italic ? QStringLiteral("italic") : QStringLiteral("normal"));
        QCOMPARE(doc().FontWeight[1], bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    }

    void cancelChangesNothing()
    {
        p->services.fontScripts << [](DialogRequest &d) { return runFontDialog(nullptr, d); };
        QTimer::singleShot(0, [] {
            if (QFontDialog *dialog = openFontDialog())
                dialog->reject();
        });
        const QString before = doc().FontFamily[1];
        QTest::mouseClick(control<QPushButton>(p->panel(), "CmdFont"), Qt::LeftButton);
        QCOMPARE(p->services.dialogCalls.size(), 1);
        QCOMPARE(doc().FontFamily[1], before);
    }

    void foundryTag_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("name");
        QTest::newRow("tagged") << "Nimbus Roman [urw]" << "Nimbus Roman";
        QTest::newRow("untagged") << "DejaVu Sans" << "DejaVu Sans";
        QTest::newRow("brackets inside the name") << "Font [x] Pro" << "Font [x] Pro";
        QTest::newRow("only a tag") << "[urw]" << "[urw]";
    }
    void foundryTag()
    {
        QFETCH(QString, family);
        QFETCH(QString, name);
        QCOMPARE(familyWithoutFoundry(family), name);
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
