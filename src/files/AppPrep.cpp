/*
 * Returns the program to a blank page before a new page is started or a file is opened. It hides
 * the text panel and closes the page's property windows, sets TextImageIdent to 0, pins the
 * canvas, refreshes the caption and applies the document's reset values. It then clears the image
 * pictures, parks every canvas box at 90 by 90 at ParkedLeft, puts neutral values into the text
 * panel, enables the Story menu item and empties the story editor. A window that is not loaded is
 * skipped, not created.
 */
#include "files/AppPrep.h"

#include "app/RichTextBox.h"
#include "app/frmMDI.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmCanvas.h"
#include "model/PageDocument.h"
#include "model/Units.h"
#include "panels/ColourSwatch.h"
#include "panels/FrmPosition.h"
#include "story/FrmStory.h"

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
void closePropertyWindows(frmMDI &mdi)
{
    // Windows are matched by objectName, so a sub-window whose name is not on this list stays
    // open.
    static const QStringList names = {
        QStringLiteral("FrmLink"),     QStringLiteral("FrmTitle"),     QStringLiteral("FrmColour"),
        QStringLiteral("FrmImagePos"), QStringLiteral("FrmBoxDelete"), QStringLiteral("FrmImageDelete"),
    };
    for (QMdiSubWindow *window : mdi.workspace()->subWindowList())
        if (names.contains(window->objectName()))
            window->close();
}

void parkCanvasBoxes(FrmCanvas &canvas)
{
    // Covers every slot from the first text slot to the last image slot. Only image slots lose
    // their picture, and each slot's corner is parked along with its box.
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
void neutralTextPanel(FrmPosition &p)
{
    // PaintActive stays set for every write below and is cleared only at the end.
    p.PaintActive = true;
    // Read before any change, so the border and background swatches take the panel's own window
    // colour.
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
    p.PaintActive = false;
}

} // namespace

void AppPrep(frmMDI &mdi)
{
    PageDocument &d = mdi.doc();
    // 1.
    if (FrmPosition *panel = mdi.textPanelIfLoaded())
        panel->hide();
    closePropertyWindows(mdi);
    // 2 to 4.
    d.TextImageIdent = 0;
    mdi.PinCanvas();
    mdi.updateCaption();
    // 5.
    applyResetValues(d);
    // 6.
    parkCanvasBoxes(mdi.canvas());
    // 7.
    if (FrmPosition *panel = mdi.textPanelIfLoaded())
        neutralTextPanel(*panel);
    // 8.
    if (QAction *story = mdi.menuItem(QStringLiteral("Story")))
        story->setEnabled(true);
    // Only an editor that is already loaded is cleared.
    if (FrmStory *editor = mdi.loadedChildWindow<FrmStory>())
        editor->RichTextBox1->setText(QString());
}

} // namespace velmora
