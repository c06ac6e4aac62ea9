// Every caption of the text box panel and of the image panel (scaled and
// exact size) stands on one line inside its control, clear of the controls
// beside it, in each font family the set-up installs, with the widest value
// each number label shows.

#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/panels/ImageLinkField.h"
#include "support/PictureFixture.h"
#include "support/RunningProgram.h"
#include "support/WindowControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// The three layouts checked; both image layouts are the same panel, the exact size one reached by
// checking Checkweb.
enum class Panel { Text, ImageScaled, ImageExact };

// The widest texts the number labels show: the ends of their bars' ranges,
// as the panels write them (stored texts keep their leading blank).
const std::pair<const char *, const char *> widestValues[] = {
    {"Labeltopmm", "295.5 mm"},          {"LabelLeftmm", "207 mm"},
    {"LabelHeightmm", "293.5 mm"},       {"LabelWidthmm", "205.5 mm"},
    {"LabelFont", "10.5 pt"},            {"LabelLetterSpaceem", "-0.25 em"},
    {"LabelLinePercent", "400 %"},       {"LabelBordermm", "49.5 mm"},
    {"LabelPaddingmm", "49.5 mm"},       {"LabeltopImagemm", " 295.5 mm"},
    {"LabelLeftImagemm", " 207 mm"},     {"LabelImageBordermm", "49.5 mm"},
    {"LabelWidthImagemm", "Width  205.5 mm"}, {"LabelHeightImagemm", "Height  205.5 mm"},
};

// Boxes that show a path or a story over several lines, not captions.
bool isContentBox(const QWidget *w)
{
    // These two are skipped by name, since they show content over several lines rather than a
    // caption.
    return w->objectName() == QStringLiteral("LabelImageFile") || w->objectName() == QStringLiteral("LabelContent");
}

// Strips mnemonic markers but keeps literal ampersands: "Save && &Close" becomes "Save \x01
// &Close", then "Save \x01 Close", then "Save & Close"; \x01 holds each doubled ampersand aside
// while single ones are removed.
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

// Why the control's caption does not fit it; empty when it does.
QString captionFault(QWidget *w)
{
    // Measured in the widget's own font, which follows the application font the test sets before
    // the program is built.
    const QFontMetrics fm(w->font());
    const QString name = w->objectName();
    if (auto *label = qobject_cast<QLabel *>(w)) {
        // An empty label has no caption to fit.
        if (label->text().isEmpty())
            return {};
        // Word wrap is a fault in itself, since every caption must stay on one line.
        if (label->wordWrap())
            return name + QStringLiteral(" wraps its caption");
        // contentsRect leaves out the frame and margins, so the text must fit what remains in both
        // width and height.
        const QRect room = label->contentsRect();
        const int needed = fm.horizontalAdvance(label->text());
        if (needed > room.width() || fm.height() > room.height())
            return QStringLiteral("%1 \"%2\" needs %3 x %4 pixels, has %5 x %6")
                .arg(name, label->text())
                .arg(needed)
                .arg(fm.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        // The indicator, its spacing and the text.
        const QSize needed = w->sizeHint();
        // Too narrow or too short in either dimension counts as a fault.
        if (needed.width() > w->width() || needed.height() > w->height())
            return QStringLiteral("%1 needs %2 x %3 pixels, has %4 x %5")
                .arg(name)
                .arg(needed.width())
                .arg(needed.height())
                .arg(w->width())
                .arg(w->height());
        return {};
    }
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        // The style's button margin is added to the text's width; the height check asks for only
        // one line of text.
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        const int needed = fm.horizontalAdvance(withoutMnemonic(button->text())) + margin;
        if (needed > w->width() || fm.height() > w->height())
            return QStringLiteral("%1 needs %2 pixels, has %3").arg(name).arg(needed).arg(w->width());
        return {};
    }
    // Group boxes are checked on the width of their title only.
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        const int needed = fm.horizontalAdvance(group->title());
        if (needed > w->width())
            return QStringLiteral("%1 needs %2 pixels, has %3").arg(name).arg(needed).arg(w->width());
    }
    return {};
}

} // namespace

// Lets Panel be a column type for QTest data rows and QFETCH.
Q_DECLARE_METATYPE(Panel)

class TestPanelCaptions : public QObject
{
    Q_OBJECT

private slots:
    // Nine rows, three families by three panels; an empty family means the program's own font and
    // is named "default font" in the row, as in "default font, text box panel".
    void captionsFitOnOneLine_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<Panel>("panel");
        const std::pair<const char *, Panel> panels[] = {
            {"text box panel", Panel::Text},
            {"image panel, scaled", Panel::ImageScaled},
            {"image panel, exact size", Panel::ImageExact},
        };
        // The program's own font (the desktop's), and each family the set-up installs.
        for (const char *family : {"", "DejaVu Sans", "Liberation Sans"})
            for (const auto &[name, panel] : panels)
                QTest::addRow("%s, %s", *family ? family : "default font", name) << QString::fromLatin1(family)
                                                                                  << panel;
    }
    void captionsFitOnOneLine()
    {
        QFETCH(QString, family);
        QFETCH(Panel, panel);
        // The default font row never skips.
        if (!family.isEmpty() && !QFontDatabase::hasFamily(family))
            QSKIP(qPrintable(family + QStringLiteral(" is not installed (scripts/setup.sh installs it)")));
        const QFont programFont = QApplication::font();
        // The guard puts the application font back however the test leaves, a failing QVERIFY
        // included, so later rows start from the program's own font.
        auto restoreFont = qScopeGuard([&] { QApplication::setFont(programFont); });
        if (!family.isEmpty()) {
            QFont font = programFont;
            font.setFamily(family);
            // Set before the program is built so its windows are created in this family.
            QApplication::setFont(font);
        }

        RunningProgram p;
        ChildWindow *window = nullptr;
        if (panel == Panel::Text) {
            p.addTextBox();
            p.click(1);
            window = &p.panel();
        } else {
            p.menu("NewImage");
            p.click(13);
            ImageBoxPanel &images = p.mdi.childWindow<ImageBoxPanel>();
            if (panel == Panel::ImageExact) {
                QTest::mouseClick(control<QCheckBox>(images, "Checkweb"), Qt::LeftButton);
                // Checking Checkweb shows the exact size controls, TextLink among them.
                QVERIFY(control<QLineEdit>(images, "TextLink")->isVisible());
                // The widest pixel label: the largest picture exact size shows.
                QTemporaryDir dir;
                const QString largest = testing::writePngHeader(dir.filePath(QStringLiteral("largest.png")), {32767, 32767});
                // Answers the next file dialog with the large picture's path; returning true
                // accepts it.
                p.s.openScripts.append([largest](DialogRequest &d) {
                    d.fileName = largest;
                    return true;
                });
                QTest::mouseClick(control<QPushButton>(images, "CmdImageFile"), Qt::LeftButton);
                // The pixel label now holds its widest text.
                QCOMPARE(control<QLabel>(images, "LabelWeb")->text(), QStringLiteral("Width = 32767 pixels.   Height = 32767 pixels"));
            }
            window = &images;
        }
        QVERIFY(window->isVisible());
        // Each number label gets its widest text; a name this panel lacks is skipped because
        // findChild returns null.
        for (const auto &[name, text] : widestValues)
            if (auto *label = window->findChild<QLabel *>(QString::fromLatin1(name)))
                label->setText(QString::fromLatin1(text));

        QStringList faults;
        // The content's own rect, in the coordinates its direct children's geometry uses, so only
        // controls placed directly on it are checked against it.
        const QRect inside = window->content()->rect();
        // All descendants, not only direct children, so controls nested inside other widgets are
        // checked too.
        for (QWidget *w : window->content()->findChildren<QWidget *>()) {
            // Hidden and unnamed widgets are skipped, as are the two content boxes.
            if (!w->isVisible() || w->objectName().isEmpty() || isContentBox(w))
                continue;
            // Only labels, buttons of any kind and group boxes carry captions.
            if (!(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w)))
                continue;
            if (const QString fault = captionFault(w); !fault.isEmpty())
                faults << fault;
            // Within the window, and clear of the controls beside it.
            const QRect place = w->geometry();
            if (w->parentWidget() == window->content() && !inside.contains(place))
                faults << w->objectName() + QStringLiteral(" reaches out of the window");
            // Overlap is checked among siblings only, whose geometries share the parent's
            // coordinates; hidden and unnamed siblings are ignored.
            for (QWidget *other : w->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (other != w && other->isVisible() && !other->objectName().isEmpty() && other->geometry().intersects(place))
                    faults << w->objectName() + QStringLiteral(" overlaps ") + other->objectName();
        }
        // All faults are reported in one failure, one per line, so a single run lists every
        // caption that does not fit.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestPanelCaptions)
#include "tst_panelcaptions.moc"
