// The page's link styles and browser title: the link window's colour fields,
// its mixer and clipboard, the style check boxes and their place in the page
// and the preview; the title box's load rule, its limits and when the title
// is stored.

#include "core/htmlpage/PageWriter.h"
#include "core/htmlpage/PreviewPage.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/LinkStyleWindow.h"
#include "ui/panels/PageTitleWindow.h"
#include "support/RunningProgram.h"
#include "support/WindowControls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace velmora;

namespace {

// Every field the link window reads or writes, in an order the helpers depend on: the first 18 are
// the red, green and blue parts of the six colours in ColourFields order, which setLinkStyles
// takes with mid(0, 18); the nine style strings, Activate and the scratch colour follow.
const QStringList LinkFields = {
    "LinkTextRed", "LinkTextGreen", "LinkTextBlue", "LinkBackgroundRed", "LinkBackgroundGreen",
    "LinkBackgroundBlue", "VisitedTextRed", "VisitedTextGreen", "VisitedTextBlue",
    "VisitedBackgroundRed", "VisitedBackgroundGreen", "VisitedBackgroundBlue", "HoverTextRed",
    "HoverTextGreen", "HoverTextBlue", "HoverBackgroundRed", "HoverBackgroundGreen",
    "HoverBackgroundBlue", "LinkUnderline", "LinkBold", "LinkItalic", "VisitedUnderline",
    "VisitedBold", "VisitedItalic", "HoverUnderline", "HoverBold", "HoverItalic", "Activate",
    "ScratchRed", "ScratchGreen", "ScratchBlue",
};

// Snapshot of every field as "name=value" strings in LinkFields order, read through the document
// and the session, so two snapshots compare equal only when no field, the scratch colour included,
// has changed.
QStringList linkValues(PageDocument &doc, EditSession &session)
{
    QStringList values;
    for (const QString &name : LinkFields)
        values << name + u'=' + doc.field(name, session)->toString();
    return values;
}

// A document whose six link colours all differ, with some styles on.
void setLinkStyles(PageDocument &d)
{
    // Each of the 18 colour parts gets the next step of 7 up from 10: LinkText is 17, 24, 31,
    // LinkBackground 38, 45, 52, VisitedText 59, 66, 73, VisitedBackground 80, 87, 94, HoverText
    // 101, 108, 115 and HoverBackground 122, 129, 136, all distinct and inside 0 to 255.
    int v = 10;
    for (const QString &name : LinkFields.mid(0, 18))
        d.field(name)->int16() = qint16(v += 7);
    // One style on for each state; the other six keep the document's defaults, which the activate
    // test expects to come out as normal and none.
    d.LinkUnderline = QStringLiteral("underline");
    d.VisitedBold = QStringLiteral("bold");
    d.HoverItalic = QStringLiteral("italic");
    // Set so that the window opens with its Activate box checked.
    d.Activate = true;
}

// The six colour fields in the window's order, as their swatches and frames are named.
const char *const ColourFields[6] = {"LinkText", "LinkBackground", "VisitedText", "VisitedBackground", "HoverText", "HoverBackground"};

// Swatch for index 0 to 5 of ColourFields, named "Picture" plus the field, so index 5 gives
// PictureHoverBackground.
ColourSwatch *swatch(LinkStyleWindow *w, int field)
{
    return control<ColourSwatch>(w, qPrintable(QStringLiteral("Picture") + QLatin1String(ColourFields[field])));
}

// Frame named "Shape" plus the field; only the selected field's frame is shown.
QFrame *selectionFrame(LinkStyleWindow *w, int field)
{
    return control<QFrame>(w, qPrintable(QStringLiteral("Shape") + QLatin1String(ColourFields[field])));
}

// The colour made by a field's three stored parts; QColor takes them as 0 to 255 values, a range
// setLinkStyles keeps to.
QColor fieldColour(PageDocument &d, const QString &field)
{
    return QColor(d.field(field + "Red")->int16(), d.field(field + "Green")->int16(), d.field(field + "Blue")->int16());
}

// Clicks 6 pixels in from the left at mid-height, where the indicator is drawn, rather than at the
// widget's centre.
void clickCheckBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// A running program with the two menu commands that open the windows; each helper returns what
// loadedChildWindow gives, which the tests check for null before use.
struct Settings : RunningProgram {
    LinkStyleWindow *openLink()
    {
        menu("LinkHTML");
        return mdi.loadedChildWindow<LinkStyleWindow>();
    }
    PageTitleWindow *openTitle()
    {
        menu("BrowserTitle");
        return mdi.loadedChildWindow<PageTitleWindow>();
    }
};

} // namespace

// Each test builds its own program and document, so no window or field state carries from one test
// or data row to the next.
class TestPageSettings : public QObject
{
    Q_OBJECT
private slots:
    // Opening shows the link text colour in the mixer and changes nothing.
    void linkWindowOpensWithoutChanges()
    {
        Settings p;
        setLinkStyles(p.doc);
        // Taken before opening, so the comparison afterwards shows that opening wrote nothing
        // back, not even from the mixer's bars.
        const QStringList before = linkValues(p.doc, p.session());
        LinkStyleWindow *w = p.openLink();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Link Style"));
        QCOMPARE(linkValues(p.doc, p.session()), before);
        // The menu command is disabled while its window is open.
        QVERIFY(!p.mdi.menuItem(QStringLiteral("LinkHTML"))->isEnabled());
        // Target 0 is LinkText, the first entry of ColourFields.
        QCOMPARE(w->target(), 0);
        // The mixer's three bars show the selected colour, here LinkText's 17, 24, 31.
        QCOMPARE(QColor(control<QScrollBar>(w, "HSRed2")->value(), control<QScrollBar>(w, "HSGreen2")->value(), control<QScrollBar>(w, "HSBlue2")->value()), fieldColour(p.doc, "LinkText"));
        // Only the frame of target 0 is shown.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(selectionFrame(w, i)->isVisible(), i == 0);
        // Unselected swatches show their own field's colour as well, here VisitedBackground's 80,
        // 87, 94.
        QCOMPARE(control<ColourSwatch>(w, "PictureVisitedBackground")->colour(), fieldColour(p.doc, "VisitedBackground"));
        QVERIFY(control<QCheckBox>(w, "CheckActivate")->isChecked());
        QVERIFY(control<QCheckBox>(w, "CheckLinkUnderline")->isChecked() && control<QCheckBox>(w, "CheckVisitedBold")->isChecked() && control<QCheckBox>(w, "CheckHoverItalic")->isChecked());
        QVERIFY(!control<QCheckBox>(w, "CheckLinkBold")->isChecked() && !control<QCheckBox>(w, "CheckHoverUnderline")->isChecked());
        QCOMPARE(control<QLabel>(w, "LabelHelp")->text(), QStringLiteral("Use this dialogue to control the appearance of text hyperlinks (web use only) "));
    }

    // The slider writes only into the selected field.
    void hoverBackgroundGreen()
    {
        Settings p;
        setLinkStyles(p.doc);
        LinkStyleWindow *w = p.openLink();
        // Colours of swatches 0 to 4, every field but HoverBackground, kept to prove later that
        // the slider left them alone.
        QList<QColor> others;
        for (int i = 0; i < 5; ++i)
            others << swatch(w, i)->colour();
        // 122, 129, 136 as set by setLinkStyles.
        const QColor old = fieldColour(p.doc, "HoverBackground");
        QTest::mouseClick(control<ColourSwatch>(w, "PictureHoverBackground"), Qt::LeftButton);
        QCOMPARE(w->target(), 5);
        QVERIFY(control<QFrame>(w, "ShapeHoverBackground")->isVisible() && !control<QFrame>(w, "ShapeLinkText")->isVisible());
        // Selecting the field moves the bars to its colour, so green reads 129.
        QCOMPARE(control<QScrollBar>(w, "HSGreen2")->value(), old.green());
        // 128 is one below the stored 129, so the write shows in the document field, the swatch
        // and the number label.
        control<QScrollBar>(w, "HSGreen2")->setValue(128);
        QCOMPARE(p.doc.HoverBackgroundGreen, qint16(128));
        QCOMPARE(fieldColour(p.doc, "HoverBackground"), QColor(old.red(), 128, old.blue()));
        QCOMPARE(control<ColourSwatch>(w, "PictureHoverBackground")->colour(), QColor(old.red(), 128, old.blue()));
        QCOMPARE(control<QLabel>(w, "LabelGreen")->text(), QStringLiteral("128"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(swatch(w, i)->colour(), others[i]);
    }

    // Copy on visited text, paste on link background; the preview timer is
    // off while a clipboard button is held down.
    void clipboardCarriesAColour()
    {
        Settings p;
        setLinkStyles(p.doc);
        LinkStyleWindow *w = p.openLink();
        QTimer *timer = p.mdi.previewTimer();
        QTest::mouseClick(control<ColourSwatch>(w, "PictureVisitedText"), Qt::LeftButton);
        // Pressing the copy button stops the preview timer and releasing starts it again; the
        // copied colour is checked only after the release.
        QTest::mousePress(control<QToolButton>(w, "CmdDown"), Qt::LeftButton);
        QVERIFY(!timer->isActive());
        QTest::mouseRelease(control<QToolButton>(w, "CmdDown"), Qt::LeftButton);
        QVERIFY(timer->isActive());
        // The scratch colour is held by the session and after the copy equals VisitedText's 59,
        // 66, 73.
        QCOMPARE(QColor(p.session().ScratchRed, p.session().ScratchGreen, p.session().ScratchBlue), fieldColour(p.doc, "VisitedText"));
        QCOMPARE(control<ColourSwatch>(w, "ShapeScratch")->colour(), fieldColour(p.doc, "VisitedText"));

        // Selects LinkBackground as the paste target before the paste button is pressed.
        QTest::mouseClick(control<ColourSwatch>(w, "PictureLinkBackground"), Qt::LeftButton);
        QTest::mousePress(control<QToolButton>(w, "CmdUp"), Qt::LeftButton);
        QVERIFY(!timer->isActive());
        QTest::mouseRelease(control<QToolButton>(w, "CmdUp"), Qt::LeftButton);
        QVERIFY(timer->isActive());
        QCOMPARE(fieldColour(p.doc, "LinkBackground"), fieldColour(p.doc, "VisitedText"));
        QCOMPARE(control<ColourSwatch>(w, "PictureLinkBackground")->colour(), fieldColour(p.doc, "VisitedText"));
        // The bars follow the pasted colour, since they always show the selected field.
        QCOMPARE(QColor(control<QScrollBar>(w, "HSRed2")->value(), control<QScrollBar>(w, "HSGreen2")->value(), control<QScrollBar>(w, "HSBlue2")->value()), fieldColour(p.doc, "VisitedText"));

        // A press that ends away from the button still turns the timer on again.
        QTest::mousePress(control<QToolButton>(w, "CmdUp"), Qt::LeftButton);
        // Lifting the button by hand and emitting released without a mouse release event acts out
        // a press dragged off the button; QTRY_VERIFY lets the event loop run until the timer is
        // active or the wait runs out.
        control<QToolButton>(w, "CmdUp")->setDown(false);
        emit control<QToolButton>(w, "CmdUp")->released();
        QTRY_VERIFY(timer->isActive());
    }

    // Nine rows, three styles for each of the three states; each gives the box, the field it
    // writes and the texts for checked and cleared, for example Hover bold gives CheckHoverBold,
    // HoverBold, "bold" and "normal".
    void styleCheckBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("cleared");
        for (const char *state : {"Link", "Visited", "Hover"}) {
            const QString s = QString::fromLatin1(state);
            QTest::addRow("%s underline", state) << "Check" + s + "Underline" << s + "Underline" << "underline" << "none";
            QTest::addRow("%s bold", state) << "Check" + s + "Bold" << s + "Bold" << "bold" << "normal";
            QTest::addRow("%s italic", state) << "Check" + s + "Italic" << s + "Italic" << "italic" << "normal";
        }
    }
    // Starts from a fresh document without setLinkStyles, so the first click must check the box
    // and the second clear it.
    void styleCheckBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, field);
        QFETCH(QString, checked);
        QFETCH(QString, cleared);
        Settings p;
        LinkStyleWindow *w = p.openLink();
        auto *check = w->findChild<QCheckBox *>(box);
        QVERIFY(check && check->isVisible());
        clickCheckBox(check);
        QCOMPARE(p.doc.field(field)->text(), checked);
        clickCheckBox(check);
        QCOMPARE(p.doc.field(field)->text(), cleared);
    }

    // Cleared, Activate takes the link rules out of the page and the preview;
    // the settings stay for the next time.
    void activate_data()
    {
        // The same rules are checked once in the written page and once in the preview page.
        QTest::addColumn<bool>("preview");
        QTest::newRow("page") << false;
        QTest::newRow("preview") << true;
    }
    void activate()
    {
        QFETCH(bool, preview);
        Settings p;
        // A text box gives the page a #layer1 rule, the point used below to measure where the link
        // rules end.
        p.addTextBox();
        p.click(1);
        setLinkStyles(p.doc);
        // Off at first so that the first click turns it on.
        p.doc.Activate = false;
        // Called after each click so it renders the document as it stands at that moment.
        const auto page = [&] {
            return preview ? previewPage(p.doc, p.session().TextImageIdent) : writePage(p.doc);
        };
        LinkStyleWindow *w = p.openLink();
        clickCheckBox(control<QCheckBox>(w, "CheckActivate"));
        QVERIFY(p.doc.Activate);
        const QString on = page();
        for (const char *rule : {"a:link{color: RGB(", "a:visited{color: RGB(", "a:hover{color: RGB("})
            QVERIFY2(on.contains(QLatin1String(rule)), rule);
        // Worked from setLinkStyles: VisitedText 59, 66, 73, VisitedBackground 80, 87, 94,
        // VisitedBold bold, with italic and underline at their defaults.
        QVERIFY(on.contains(QStringLiteral("a:visited{color: RGB(59,66,73); background-color: RGB(80,87,94); "
                                           "font-weight: bold; font-style: normal; text-decoration: none}")));
        clickCheckBox(control<QCheckBox>(w, "CheckActivate"));
        QVERIFY(!p.doc.Activate);
        const QString off = page();
        QVERIFY(!off.contains(QStringLiteral("a:link")) && !off.contains(QStringLiteral("a:visited"))
                && !off.contains(QStringLiteral("a:hover")));
        // The off page is shorter by exactly the text from "a:link" to "#layer1" in the on page,
        // so the link rules form one block just before the layer rules and nothing else in the
        // page changes.
        QCOMPARE(off.size(), on.size() - (on.indexOf(QStringLiteral("#layer1")) - on.indexOf(QStringLiteral("a:link"))));
        // Clearing Activate keeps the styles in the document for the next time.
        QCOMPARE(p.doc.VisitedBold, QStringLiteral("bold"));
    }

    // Six rows of stored title and the text the box shows: the default title and titles of up to
    // three blanks show empty, while four blanks and other text show as stored.
    void titleOpens_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the default") << "Velmora DTP Output" << "";
        QTest::newRow("one blank") << " " << "";
        QTest::newRow("three blanks") << "   " << "";
        QTest::newRow("four blanks") << "    " << "    ";
        QTest::newRow("a title") << "My page" << "My page";
        QTest::newRow("empty") << "" << "";
    }
    void titleOpens()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Settings p;
        p.doc.HTMLTitle = stored;
        PageTitleWindow *w = p.openTitle();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Title (Web Use Only)"));
        QCOMPARE(control<QLineEdit>(w, "TextTitle")->text(), shown);
        QVERIFY(!p.mdi.menuItem(QStringLiteral("BrowserTitle"))->isEnabled());
        // Opening leaves the stored title as it was, even when the box shows something else.
        QCOMPARE(p.doc.HTMLTitle, stored);
    }

    // Only Close stores the title; an empty one becomes the default in the page.
    void titleStoredByCloseOnly()
    {
        Settings p;
        p.doc.HTMLTitle = QStringLiteral("Velmora DTP Output");
        PageTitleWindow *w = p.openTitle();
        QTest::keyClicks(control<QLineEdit>(w, "TextTitle"), QStringLiteral("Draft"));
        // Closing the window other than by its Close button keeps the typed text out of the
        // document.
        w->close();
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("Velmora DTP Output"));
        // The command is enabled again once the window has closed.
        QVERIFY(p.mdi.menuItem(QStringLiteral("BrowserTitle"))->isEnabled());

        w = p.openTitle();
        // The default title shows as an empty box, and the unsaved "Draft" is gone too.
        QCOMPARE(control<QLineEdit>(w, "TextTitle")->text(), QString());
        QTest::mouseClick(control<QPushButton>(w, "CmdClose"), Qt::LeftButton);
        // Close stores the empty text as it stands, not the default.
        QCOMPARE(p.doc.HTMLTitle, QString());
        // The writer puts the default title in the page when the stored one is empty.
        QVERIFY(writePage(p.doc).contains(QStringLiteral("<TITLE>Velmora DTP Output</TITLE>")));

        w = p.openTitle();
        QTest::keyClicks(control<QLineEdit>(w, "TextTitle"), QStringLiteral("Spring news"));
        QTest::mouseClick(control<QPushButton>(w, "CmdClose"), Qt::LeftButton);
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("Spring news"));
        // Close also unloads the window.
        QVERIFY(!p.mdi.loadedChildWindow<PageTitleWindow>());
    }

    // Typed double quotes are refused with a beep, pasted ones dropped, and
    // the 151st character does not go in.
    void titleKeepsItsLimits()
    {
        Settings p;
        PageTitleWindow *w = p.openTitle();
        QTest::keyClicks(control<QLineEdit>(w, "TextTitle"), QStringLiteral("A"));
        // A typed double quote is refused and beeps once, counted in p.s.beeps.
        QTest::keyClick(control<QLineEdit>(w, "TextTitle"), '"');
        QCOMPARE(control<QLineEdit>(w, "TextTitle")->text(), QStringLiteral("A"));
        QCOMPARE(p.s.beeps, 1);

        QGuiApplication::clipboard()->setText(QStringLiteral(" \"quoted\" text"));
        QTest::keyClick(control<QLineEdit>(w, "TextTitle"), Qt::Key_V, Qt::ControlModifier);
        // "A" followed by the pasted " quoted text" once its quotes are dropped.
        QCOMPARE(control<QLineEdit>(w, "TextTitle")->text(), QStringLiteral("A quoted text"));
        // Dropping pasted quotes makes no beep, so the count stays at 1.
        QCOMPARE(p.s.beeps, 1);

        control<QLineEdit>(w, "TextTitle")->clear();
        // 150 characters fill the box to its limit.
        QTest::keyClicks(control<QLineEdit>(w, "TextTitle"), QString(150, u'x'));
        QCOMPARE(control<QLineEdit>(w, "TextTitle")->text().size(), 150);
        // The 151st key press leaves the text unchanged.
        QTest::keyClick(control<QLineEdit>(w, "TextTitle"), 'y');
        QCOMPARE(control<QLineEdit>(w, "TextTitle")->text(), QString(150, u'x'));
        QTest::mouseClick(control<QPushButton>(w, "CmdClose"), Qt::LeftButton);
        // Close stores the title at its full 150 characters.
        QCOMPARE(p.doc.HTMLTitle, QString(150, u'x'));
    }
};

QTEST_MAIN(TestPageSettings)
#include "tst_pagesettings.moc"
