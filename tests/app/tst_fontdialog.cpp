// The font command of the text panel with a scripted dialog and with Qt's
// real font dialog: the dialog opens on the box's font and face, OK without a
// change keeps the stored family (also one that is not installed), another
// family keeps the box's weight and slant, and a family is stored without
// Qt's foundry tag.

#include "app/CommonDialog.h"
#include "app/FontDialog.h"
#include "app/FontFamily.h"
#include "support/RunningProgram.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// Returns null when no font dialog is showing, for instance when the timer fires before the dialog
// has opened.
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
    // Any installed family serves as a probe: only the family list holds it as an exact entry.
    const QString any = QFontDatabase::families().value(0);
    for (QListView *view : dialog->findChildren<QListView *>())
        if (!view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, any, 1, Qt::MatchExactly).isEmpty())
            return view;
    return nullptr;
}

// The first installed family whose name Qt tags with its foundry, if any.
QString taggedFamily()
{
    // The function under test picks the family, so the Qt-dialog row built from it shows that the
    // real dialog's path uses it too; with no tagged family installed, that row is left out.
    for (const QString &f : QFontDatabase::families())
        if (familyWithoutFoundry(f) != f)
            return f;
    return {};
}

// found tells a snapshot taken from a dialog apart from the default values.
struct Seen {
    QString family;
    bool bold = false;
    bool italic = false;
    bool found = false;
};

} // namespace

class TestFontDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> p;
    PageDocument &doc() { return p->doc; }

private slots:
    void init()
    {
        // Each row gets a fresh program with one text box, and cleanup destroys it, so rows share
        // no state; index 1 is the box the rows work on.
        p = std::make_unique<RunningProgram>();
        p->addTextBox();
        p->click(1);
    }
    void cleanup() { p.reset(); }

    void fontCommand_data()
    {
        QTest::addColumn<bool>("real");
        QTest::addColumn<QString>("family");   // the box's
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("pick");     // family the user picks; empty: OK at once
        QTest::addColumn<QString>("stored");   // FontFamily afterwards

        // Each row runs twice, once with a script standing in for the user and once with Qt's
        // dialog; an empty pick presses OK at once.
        for (bool real : {false, true}) {
            const char *d = real ? "Qt dialog" : "scripted";
            QTest::addRow("%s: installed family, OK", d) << real << "DejaVu Sans" << false << false << "" << "DejaVu Sans";
            QTest::addRow("%s: installed, bold italic, OK", d) << real << "DejaVu Serif" << true << true << "" << "DejaVu Serif";
            QTest::addRow("%s: not installed, OK keeps it", d) << real << "Times New Roman" << false << false << "" << "Times New Roman";
            QTest::addRow("%s: not installed, bold, OK keeps it", d) << real << "Garamondish Pro" << true << false << "" << "Garamondish Pro";
            QTest::addRow("%s: regular box, picking DejaVu Sans gives its regular face", d)
                << real << "Times New Roman" << false << false << "DejaVu Sans" << "DejaVu Sans";
            QTest::addRow("%s: italic box, picking DejaVu Sans stays italic", d)
                << real << "Liberation Serif" << false << true << "DejaVu Sans" << "DejaVu Sans";
            QTest::addRow("%s: bold box, picking Liberation Sans stays bold", d)
                << real << "DejaVu Serif" << true << false << "Liberation Sans" << "Liberation Sans";
        }
        // The script sets the name directly, so this family need not be installed.
        QTest::addRow("scripted: foundry tag dropped") << false << "Times New Roman" << false << false
                                                       << "Nimbus Roman [urw]" << "Nimbus Roman";
        const QString tagged = taggedFamily();
        if (!tagged.isEmpty())
            QTest::addRow("Qt dialog: foundry tag dropped") << true << "Times New Roman" << false << false
                                                           << tagged << familyWithoutFoundry(tagged);
    }

    void fontCommand()
    {
        QFETCH(bool, real);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, pick);
        QFETCH(QString, stored);
        // DejaVu and Liberation rows with the real dialog need those families installed; Times New
        // Roman and Garamondish Pro are meant to be missing and are not checked.
        for (const QString &f : {family, pick})
            if (real && (f.contains(u"DejaVu") || f.contains(u"Liberation")) && !QFontDatabase::hasFamily(f))
                QSKIP(qPrintable(f + QStringLiteral(" is not installed (scripts/setup.sh installs it)")));

        doc().FontFamily[1] = family;
        doc().FontStyle[1] = italic ? QStringLiteral("italic") : QStringLiteral("normal");
        doc().FontWeight[1] = bold ? QStringLiteral("bold") : QStringLiteral("normal");
        p->panel().PaintForm();

        Seen opened, beforeOk;
        if (real) {
            // The zero-delay timer is queued before the click, so it fires from the event loop
            // that runs while the dialog is open.
            p->services.fontScripts << [](CommonDialog &d) { return runFontDialog(nullptr, d); };
            // The user: looks at the dialog, picks a family by typing its name
            // in the family list, then presses OK.
            QTimer::singleShot(0, [&] {
                QFontDialog *dialog = openFontDialog();
                if (!dialog)
                    return;
                opened = {dialog->currentFont().family(), dialog->currentFont().bold(), dialog->currentFont().italic(), true};
                if (!pick.isEmpty()) {
                    QListView *list = familyList(dialog);
                    // Rejecting closes the dialog so the command returns, and the test then fails
                    // on beforeOk.found instead of hanging.
                    if (!list) {
                        dialog->reject();
                        return;
                    }
                    list->setFocus();
                    // Typing the name into the list selects that family by the list's keyboard
                    // search.
                    QTest::keyClicks(list, pick);
                }
                // A second zero-delay timer lets the dialog take the new family in before its font
                // is read and OK is clicked; with the dialog as context, the call is dropped if
                // the dialog is gone.
                QTimer::singleShot(0, dialog, [&, dialog] {
                    beforeOk = {dialog->currentFont().family(), dialog->currentFont().bold(),
                                dialog->currentFont().italic(), true};
                    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                });
            });
        } else {
            // The script captures pick by reference, which outlives it here since the command runs
            // within this test; returning true stands for OK.
            p->services.fontScripts << [&](CommonDialog &d) {
                if (!pick.isEmpty())
                    d.FontName = pick;
                return true;
            };
        }
        QTest::mouseClick(p->panel().CmdFont, Qt::LeftButton);

        // The dialog was asked for the box's font and face.
        const auto &call = p->services.dialogCalls.constLast();
        QCOMPARE(call.fontName, family);
        QCOMPARE(call.fontBold, bold);
        QCOMPARE(call.fontItalic, italic);
        if (real) {
            QVERIFY2(opened.found && beforeOk.found, "no font dialog came up");
            // An installed family opens as it is; a missing one shows a
            // stand-in, which may lack the box's face.
            if (QFontDatabase::hasFamily(family)) {
                QCOMPARE(opened.family, family);
                QCOMPARE(opened.bold, bold);
                QCOMPARE(opened.italic, italic);
            }
            // After another family is picked, the dialog's weight and slant must still be the
            // box's own.
            if (!pick.isEmpty()) {
                QCOMPARE(beforeOk.family, pick);
                QCOMPARE(beforeOk.bold, bold);
                QCOMPARE(beforeOk.italic, italic);
            }
        }

        // Every row leaves the box's style and weight as they were; only the family may change.
        QCOMPARE(doc().FontFamily[1], stored);
        QCOMPARE(doc().FontStyle[1], italic ? QStringLiteral("italic") : QStringLiteral("normal"));
        QCOMPARE(doc().FontWeight[1], bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    }

    void cancelChangesNothing()
    {
        p->services.fontScripts << [](CommonDialog &d) { return runFontDialog(nullptr, d); };
        // The dialog is rejected from inside its own event loop, as Cancel would be.
        QTimer::singleShot(0, [] {
            if (QFontDialog *dialog = openFontDialog())
                dialog->reject();
        });
        const QString before = doc().FontFamily[1];
        QTest::mouseClick(p->panel().CmdFont, Qt::LeftButton);
        // Exactly one dialog was asked for, and the family stays as it was.
        QCOMPARE(p->services.dialogCalls.size(), 1);
        QCOMPARE(doc().FontFamily[1], before);
    }

    void foundryTag_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("name");
        // Only a bracketed tag after a name is dropped; brackets inside the name, or a name that
        // is nothing but a tag, stay as they are.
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
