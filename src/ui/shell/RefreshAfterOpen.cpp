#include "ui/shell/RefreshAfterOpen.h"

#include "ui/shell/MainWindow.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"
#include "core/story/StoryPlace.h"

namespace velmora {

namespace {

int canvasLength(const QString &mm) { return MmToCanvas(readNumber(mm)); }

void placeBox(CanvasWindow &canvas, int slot, const PageDocument &d, int height, int width)
{
    CanvasImage *box = canvas.boxImage(slot);
    box->setTop(canvasLength(d.Topmm[slot]));
    box->setLeft(canvasLength(d.Leftmm[slot]));
    box->setHeight(height);
    box->setWidth(width);
}

void markCorner(CanvasWindow &canvas, int slot)
{
    canvas.corner(slot)->setTop(canvas.boxImage(slot)->Top());
    canvas.corner(slot)->setLeft(canvas.boxImage(slot)->Left());
}

// Text box 1 is the selected box after an open, in use or not; the selection
// marks its corner.
void selectTextBoxOne(CanvasWindow &canvas, const PageDocument &d, EditSession &session)
{
    if (d.TextBoxActive[1])
        placeBox(canvas, 1, d, canvasLength(d.Heightmm[1]), canvasLength(d.Widthmm[1]));
    session.TextImageIdent = 1;
    canvas.markTextSelection(1);
}

void placeOtherTextBoxes(CanvasWindow &canvas, const PageDocument &d)
{
    for (int n = 2; n <= LastTextSlot; ++n) {
        if (!d.TextBoxActive[n])
            continue;
        placeBox(canvas, n, d, canvasLength(d.Heightmm[n]), canvasLength(d.Widthmm[n]));
        markCorner(canvas, n);
    }
}

void placeImageBoxes(CanvasWindow &canvas, const PageDocument &d)
{
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        if (!d.ImageBoxActive[m])
            continue;
        // A scaled box stores its picture's size without the border.
        const double border = d.web[m - 12] ? 0 : 2 * readNumber(d.BorderWidth[m]);
        placeBox(canvas, m, d, MmToCanvas(readNumber(d.Heightmm[m]) + border),
                 MmToCanvas(readNumber(d.Widthmm[m]) + border));
        markCorner(canvas, m);
        // A missing or unreadable picture leaves this box without one.
        canvas.boxImage(m)->setPictureFile(d.Filepath[m]);
    }
}

// The text panel in front, showing box 1's content. Loadingfile is set, so
// its first preparation keeps the backgrounds just read.
TextBoxPanel &showTextPanel(MainWindow &mdi)
{
    mdi.prepareTextBoxPanel();
    TextBoxPanel &panel = mdi.childWindow<TextBoxPanel>();
    panel.showInFront();
    panel.setContentCaption(mdi.doc().StoryTemp[1]);
    return panel;
}

} // namespace

void rebuildEditorStories(PageDocument &doc)
{
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
        doc.StoryTemp[n] = displayedStory(doc.Story[n]);
}

bool textBoxesPlaceable(const PageDocument &d)
{
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        if (!d.TextBoxActive[n])
            continue;
        for (const QString *mm : {&d.Topmm[n], &d.Leftmm[n], &d.Heightmm[n], &d.Widthmm[n]})
            if (!tryReadNumber(*mm, nullptr))
                return false;
    }
    return true;
}

void placeWindowsAfterOpen(MainWindow &mdi)
{
    const PageDocument &d = mdi.doc();
    CanvasWindow &canvas = mdi.canvas();
    selectTextBoxOne(canvas, d, mdi.session());
    placeOtherTextBoxes(canvas, d);
    placeImageBoxes(canvas, d);
}

void refreshAfterOpen(MainWindow &mdi)
{
    PageDocument &d = mdi.doc();
    rebuildEditorStories(d);
    mdi.canvas().setPageColour(QColor(d.BackgroundColorRed, d.BackgroundColorGreen, d.BackgroundColorBlue));
    TextBoxPanel &panel = showTextPanel(mdi);
    placeWindowsAfterOpen(mdi);
    // The boxes stand where they were read before the panels load the
    // selection from the document.
    panel.showSelectedBox();
    mdi.childWindow<ImageBoxPanel>().showSelectedBox();
}

} // namespace velmora
