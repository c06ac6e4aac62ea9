#pragma once

// "Link Style": how text hyperlinks look in the page, for each of the three
// states link, visited and hover: text and background colour, underline,
// bold and italic. One of the six colour fields is the target of the
// window's own small mixer; a one-colour clipboard carries a colour between
// fields. Every change goes straight into the document.

#include "ui/shell/ChildWindow.h"

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class ColourSliders;
class ColourSwatch;

class LinkStyleWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit LinkStyleWindow(WindowContext &ctx);

    // The colour field the mixer works on (0..5, as selectTarget takes it).
    int target() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildFrame(QGroupBox *&frame, int index);
    // The switch, the colours and styles, the clipboard colour; the link text
    // colour as the mixer's first target.
    void loadFromDocument();
    // The colour fields and style check boxes from the document.
    void showLinkStyle();
    // Makes colour field `field` (0..5: link text, link background, visited
    // text, visited background, hover text, hover background) the target.
    void selectTarget(int field);
    void mixLinkColour();
    void copyToClipboard();
    void pasteFromClipboard();
    void showScratch();

    // True while a target's colour is being loaded into the sliders.
    bool m_loadingTarget = true;
    int m_target = 0;

    // Controls, by their names.
    QLabel *LabelHelp;
    QCheckBox *CheckActivate;
    QGroupBox *FrameLink, *FrameVisited, *FrameHover;
    QCheckBox *CheckLinkUnderline, *CheckLinkBold, *CheckLinkItalic;
    QCheckBox *CheckVisitedUnderline, *CheckVisitedBold, *CheckVisitedItalic;
    QCheckBox *CheckHoverUnderline, *CheckHoverBold, *CheckHoverItalic;
    std::array<ColourSwatch *, 6> Picture{};  // PictureLinkText .. PictureHoverBackground
    std::array<QFrame *, 6> Shape{};          // ShapeLinkText .. ShapeHoverBackground
    QLabel *LabelColour;
    ColourSliders *m_sliders; // HSRed2, HSGreen2, HSBlue2 with their frames and values
    QLabel *Label5;
    ColourSwatch *ShapeScratch;
    QToolButton *CmdDown, *CmdUp;
    QPushButton *CmdClose;
};

} // namespace velmora
