#pragma once

// The text box properties panel. It edits the selected text box: every
// finished change moves the box on the canvas where it has to and writes the
// whole panel into the document through commitPanel(). showSelectedBox goes the
// other way and loads the selected box into the controls, with fillingFromDocument
// set so that the controls' own handling writes nothing back.

#include "ui/shell/DialogRequest.h"
#include "ui/shell/ChildWindow.h"
#include "core/rules/PanelCommit.h"
#include "core/document/PageChanges.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace velmora {

class RichTextBox;
class ColourSwatch;

// Why the panel is reset; each case leaves the controls as it always has.
enum class PanelReset {
    // New and Open: nothing of the last page stays. Every control and label
    // at its neutral value, the sample "Times New Roman (Regular)", "8 pt".
    NewPage,
    // The selected box was deleted: place, size, spacing, border and
    // background at their start values, the sample "Times New Roman"; the font
    // size, scrolling and content labels still show the deleted box.
    DeletedBox,
    // The panel's first preparation: as after a delete, but the place bars
    // and the sample's font stay as they are.
    FirstUse,
};

class TextBoxPanel : public ChildWindow
{
    Q_OBJECT
public:
    explicit TextBoxPanel(WindowContext &ctx);

    // True while a panel is being loaded from the document.
    bool fillingFromDocument = false;

    void showSelectedBox();
    // The controls' initial state (once per run, through WindowContext::prepareTextBoxPanel).
    void initialState();
    // The panel with no box behind it, written with fillingFromDocument set
    // so that nothing reaches the document. The one reset, for a new page,
    // after a box was deleted and on first use.
    void reset(PanelReset why);
    // The font sample's current font.
    QString sampleFontName() const;
    bool sampleItalic() const;
    bool sampleBold() const;
    // The font the font command last chose (or the selected box's font).
    const DialogRequest &chosenFont() const { return m_fontDialog; }
    void pasteTextProperties();

    TextBoxPanelValues values() const;
    // The content label, for a slot's StoryTemp: the story as the editor shows it.
    void setContentCaption(const QString &storyTemp);

private:
    void buildControls();
    void connectHandlers();
    void positionChanged(QScrollBar *bar, int value, bool finished);
    void fontCommand();
    void colourCommand(ColourTarget target);
    void copyOrPaste(bool paste);
    void transparentClicked(bool checked);
    void selectAlignment(const QString &stored);
    void selectOrder(const QString &stored);
    void showBackground(bool coloured, int red, int green, int blue);
    // Steps shared by showSelectedBox and the paste once the font is known.
    // Font, spacing, alignment, border, padding, background and order of a
    // slot into the controls (the text slot being loaded, or the copy slot).
    void loadLook(int slot);
    void finishSample();
    // The parts of a reset.
    void placeBarsAtStart();
    void showNeutralLook();
    void showNeutralSample(PanelReset why);
    void forgetLastPage();
    void colourSample(int red, int green, int blue);
    void setSampleFamily(const QString &family, double pointSize);
    // Shows the selected box's colours as the document holds them after a
    // change to the box (the colour mixer applies its colour that way).
    void followChange(const PageChange &change);

    // The font last chosen; the font command opens the dialog with it.
    DialogRequest m_fontDialog;

    // Controls, by their names.
    QScrollBar *HSTop, *HSLeft, *HSHeight, *HSWidth;
    QScrollBar *HSLetterSpacing, *HSLineSpace, *HSBorderWidth, *HSPadding;
    QLabel *LabelTop, *LabelLeft, *LabelHeight, *LabelWidth;
    QLabel *Labeltopmm, *LabelLeftmm, *LabelHeightmm, *LabelWidthmm;
    QLabel *LabelLetterSpace, *LabelLetterSpaceem, *LabelLine, *LabelLinePercent;
    QLabel *LabelBorder, *LabelBordermm, *LabelPadding, *LabelPaddingmm;
    QLabel *LabelFont, *LabelContenHead, *LabelContent;
    QPushButton *CmdFont, *CmdFontColor, *CmdBorderColor, *CmdbackgroundColor;
    QPushButton *CmdCopy, *CmdPaste, *CmdClose;
    RichTextBox *RtfFont;
    ColourSwatch *ShapeBorder, *ShapeBackground;
    QGroupBox *FrameAlign, *FrameOrder;
    QRadioButton *OptionLeft, *OptionCentre, *OptionRight, *OptionJustify;
    QRadioButton *OptionTop, *OptionMiddle, *OptionBottom;
    QCheckBox *CheckTransparent, *CheckScroll;
};

} // namespace velmora
