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
    PageDocument &d = mdi.doc();
    EditSession &session = mdi.session();
    CanvasWindow &canvas = mdi.canvas();
    // 1 to 3: text box 1 is the selected box, in use or not.
    if (d.TextBoxActive[1])
        placeBox(canvas, 1, d, canvasLength(d.Heightmm[1]), canvasLength(d.Widthmm[1]));
    session.TextImageIdent = 1;
    canvas.markTextSelection(1);
    // 4.
    for (int n = 2; n <= LastTextSlot; ++n) {
        if (!d.TextBoxActive[n])
            continue;
        placeBox(canvas, n, d, canvasLength(d.Heightmm[n]), canvasLength(d.Widthmm[n]));
        markCorner(canvas, n);
    }
    // 5. A scaled box stores its picture's size without the border.
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        if (!d.ImageBoxActive[m])
            continue;
        const double border = d.web[m - 12] ? 0 : 2 * readNumber(d.BorderWidth[m]);
        placeBox(canvas, m, d, MmToCanvas(readNumber(d.Heightmm[m]) + border),
                 MmToCanvas(readNumber(d.Widthmm[m]) + border));
        markCorner(canvas, m);
        // A missing or unreadable picture leaves this box without one.
        canvas.boxImage(m)->setPictureFile(d.Filepath[m]);
    }
}

void refreshAfterOpen(MainWindow &mdi)
{
    PageDocument &d = mdi.doc();
    // 1 and 2.
    rebuildEditorStories(d);
    mdi.canvas().setPageColour(QColor(d.BackgroundColorRed, d.BackgroundColorGreen, d.BackgroundColorBlue));
    // 3 and 4. Loadingfile is set: the preparation keeps the backgrounds just read.
    mdi.prepareTextBoxPanel();
    TextBoxPanel &panel = mdi.childWindow<TextBoxPanel>();
    panel.showInFront();
    panel.setContentCaption(d.StoryTemp[1]);
    // 5 to 7.
    placeWindowsAfterOpen(mdi);
    panel.showSelectedBox();
    mdi.childWindow<ImageBoxPanel>().showSelectedBox();
}

} // namespace velmora
