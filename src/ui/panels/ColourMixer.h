#pragma once

// The colour mixer: three sliders whose every movement is applied at once to
// the colour the mixer was opened for (ColorIndex): the selected text box's
// font, border or background colour, the selected image box's border colour,
// or the page background, for which a picture may be used instead. A palette
// of three stored colours carries a colour from one target to another.

#include "ui/shell/ChildWindow.h"
#include "core/document/Choices.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora {

class ColourSliders;
class ColourSwatch;

class ColourMixer : public ChildWindow
{
    Q_OBJECT
public:
    explicit ColourMixer(WindowContext &ctx);

    // Opens a fresh mixer for a target: the selected text box's font, border
    // or background colour, the selected image box's border, or the page
    // background.
    static void openFor(WindowContext &ctx, ColourTarget target);

protected:
    void unloadSteps() override;

private:
    void buildControls();
    void load();
    // Shows the sliders' colour and applies it.
    void updateMixer();
    // Writes the sliders' colour to the target and commits it to the box.
    void applyMixerColour();
    void setImageMode(bool imageMode);
    void backImageClicked(bool checked);
    void storeOnPalette(int k);
    void retrieveFromPalette(int k);
    void paintCanvas(const QColor &colour);
    // The box's colour texts follow its components: through the panel
    // commit when the box's panel is loaded, on their own otherwise.
    void commitBoxColour();
    // False, after telling the user, when the path box holds a double quote.
    bool backPathAcceptable();

    // True while slider changes are applied; false while the window loads.
    bool m_mixing = false;

    // Controls, by their names.
    ColourSwatch *PicColor;
    ColourSliders *m_sliders; // HSRed, HSGreen, HSBlue with their frames and values
    QLabel *LabelPalette;
    ColourSwatch *ShapeScratch[3];
    QToolButton *CmdScratchIn[3];
    QToolButton *CmdScratchOut[3];
    QCheckBox *ChkBackImage;
    QLabel *LblBackPath;
    QLineEdit *TextBackPath;
    QPushButton *CmdClose;

    // The slot selected when the mixer loaded: its colour is the one shown.
    int m_loadedSlot = 0;
    bool m_undoingCheck = false;
};

} // namespace velmora
