#include "ui/shell/PageReset.h"

#include "core/document/PageChanges.h"

#include "ui/widgets/RichTextBox.h"
#include "ui/shell/MainWindow.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/story/StoryEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>

namespace velmora {

namespace {

// The property windows that belong to the page being replaced. They are
// found by name, so a window closes here whether or not it was ever built.
void closePropertyWindows(MainWindow &mdi)
{
    static const QStringList names = {
        QStringLiteral("FrmLink"),     QStringLiteral("FrmTitle"),     QStringLiteral("FrmColour"),
        QStringLiteral("FrmImagePos"), QStringLiteral("FrmBoxDelete"), QStringLiteral("FrmImageDelete"),
    };
    for (QMdiSubWindow *window : mdi.workspace()->subWindowList())
        if (names.contains(window->objectName()))
            window->close();
}

void parkCanvasBoxes(CanvasWindow &canvas)
{
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot) {
        CanvasImage *box = canvas.boxImage(slot);
        if (isImageSlot(slot))
            box->setPicture(QPixmap());
        box->setHeight(90);
        box->setWidth(90);
        box->setLeft(ParkedLeft);
        canvas.corner(slot)->setLeft(ParkedLeft);
    }
    canvas.setPageColour(QColor(255, 255, 255));
}

// The text panel with no box behind it. No slot is selected, so none of the
// controls' handling below writes into the document.
void neutralTextPanel(TextBoxPanel &p)
{
    p.fillingFromDocument = true;
    const QColor panelColour = p.content()->palette().color(QPalette::Window);
    p.CheckScroll->setChecked(false);
    p.RtfFont->setBackColor(Qt::white);
    p.RtfFont->setSampleFont(QStringLiteral("Times New Roman"), 10, false, false);
    p.RtfFont->setText(QStringLiteral("Times New Roman (Regular)"));
    p.RtfFont->selectAll();
    p.RtfFont->setSelColor(Qt::black);
    p.RtfFont->setSelStart(0);
    p.LabelFont->setText(QStringLiteral("8 pt"));
    p.CommonDialog1.FontSize = 10;
    p.CommonDialog1.FontItalic = false;
    p.CommonDialog1.FontBold = false;
    p.CommonDialog1.FontName = QStringLiteral("Times New Roman");
    p.HSBorderWidth->setValue(0);
    p.HSPadding->setValue(0);
    p.HSLeft->setValue(4);
    p.HSTop->setValue(4);
    p.HSHeight->setValue(90);
    p.HSWidth->setValue(90);
    p.HSLineSpace->setValue(24);
    p.HSLetterSpacing->setValue(0);
    p.ShapeBorder->setColour(panelColour);
    p.CmdbackgroundColor->setEnabled(false);
    p.CheckTransparent->setChecked(true);
    p.LabelContent->setText(QString());
    p.LabelLeftmm->setText(QStringLiteral("2 mm"));
    p.Labeltopmm->setText(QStringLiteral("2 mm"));
    p.LabelHeightmm->setText(QStringLiteral("40 mm"));
    p.LabelWidthmm->setText(QStringLiteral("40 mm"));
    p.LabelBordermm->setText(QStringLiteral("0 mm"));
    p.LabelPaddingmm->setText(QStringLiteral("0 mm"));
    p.OptionLeft->setChecked(true);
    p.OptionMiddle->setChecked(true);
    p.ShapeBackground->hide();
    p.ShapeBackground->setColour(panelColour);
    p.fillingFromDocument = false;
}

} // namespace

void resetForNewPage(MainWindow &mdi)
{
    PageDocument &d = mdi.doc();
    // 1.
    if (TextBoxPanel *panel = mdi.loadedChildWindow<TextBoxPanel>())
        panel->hide();
    closePropertyWindows(mdi);
    // 2 to 4.
    d.TextImageIdent = 0;
    mdi.pinCanvas();
    mdi.updateCaption();
    // 5.
    applyResetValues(d);
    // 6.
    parkCanvasBoxes(mdi.canvas());
    // 7.
    if (TextBoxPanel *panel = mdi.loadedChildWindow<TextBoxPanel>())
        neutralTextPanel(*panel);
    // 8.
    if (QAction *story = mdi.menuItem(QStringLiteral("Story")))
        story->setEnabled(true);
    if (StoryEditor *editor = mdi.loadedChildWindow<StoryEditor>())
        editor->RichTextBox1->setText(QString());
    mdi.changes().announce(PageChange::wholePage());
}

} // namespace velmora
