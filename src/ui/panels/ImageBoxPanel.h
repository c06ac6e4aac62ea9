#pragma once

// The image box panel ("Place Image  "). It edits the selected image box:
// its picture file, place, size, border, stacking order, and whether it is
// shown at the picture's own pixel size with an optional hyperlink. Every
// finished change moves or sizes the box on the canvas and writes the panel
// into the document through commitPanel(); showSelectedBox loads the selected
// box into the controls with the text panel's fillingFromDocument guard set.

#include "ui/shell/DialogRequest.h"
#include "ui/shell/ChildWindow.h"
#include "core/rules/ImageBoxRules.h"
#include "core/rules/PanelCommit.h"

#include <QSize>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace velmora {

class ColourSwatch;
class ImageLinkField;
struct PageChange;

class ImageBoxPanel : public ChildWindow
{
    Q_OBJECT
public:
    explicit ImageBoxPanel(WindowContext &ctx);

    // Fills the panel from the selected slot.
    void showSelectedBox();
    ImageBoxPanelValues values() const;
    // Back to the panel's initial values, as after a box was deleted.
    void reset();
    // The picture file shown for the selected box.
    void setImageFileCaption(const QString &path);
    // The hyperlink typed so far; the field is empty afterwards.
    QString takeLink();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // The size bar's action: the box takes the bar's height and the picture's aspect.
    void sizeChanged();
    void connectHandlers();
    void followChange(const PageChange &change);
    void positionChanged(QScrollBar *bar, int value);
    void checkwebClicked(bool checked);
    void openImageFile();
    void setExactLayout(bool exact);
    // The box of slot n at the size bar's height and the picture's aspect.
    void sizeScaledBox(int n, int size);
    // The box of slot n at the measured picture's exact size; stores the
    // picture's pixels in WebH/WebW and shows them.
    void sizeExactBox(int n);
    // The picture size an exact-size box in image-only slot k takes: the
    // measured picture, or the slot's stored size when the measured picture
    // is too large for the record.
    QSize exactSizePicture(int k) const;
    // Tells the user that the picture at path is too large for exact size.
    void refuseExactSize(const QString &path, QSize picture, ExactSizeRefusal refusal);
    void editPath();
    void centreWebLabel();

    // The picture file command's dialog, kept with its last answer.
    DialogRequest m_fileDialog;
    // The measured picture, in pixels.
    QSize m_pictureScale{151, 151};

    // Controls, by their names.
    QPushButton *CmdImageFile, *CmdBorderColor, *CmdClose;
    QLabel *LabelImageFile, *LabelTopImage, *LabeltopImagemm, *LabelLeftImage, *LabelLeftImagemm;
    QLabel *Labelsize, *LabelWeb, *LabelWidthImagemm, *LabelHeightImagemm;
    QLabel *LabelBorderWidth, *LabelImageBordermm, *LabelLink;
    QScrollBar *HSImageTop, *HSImageLeft, *HSImageSize, *HSImageBorder;
    QCheckBox *Checkweb;
    ColourSwatch *ShapeBorderColor;
    ImageLinkField *TextLink;
    QGroupBox *FrameOrder;
    QRadioButton *OptionTopImage, *OptionMiddleImage, *OptionBottomImage;
};

} // namespace velmora
