/*
 * Builds and runs the image box panel. Controls are laid out in twips and wired to handlers that
 * move, size or restyle the selected box on the canvas, and most handlers end with commitPanel().
 * The selected slot is the session's TextImageIdent, and each canvas or document write waits on
 * isImageSlot. showSelectedBox fills the controls from the document. openImageFile measures a
 * chosen picture before the canvas box takes it, and m_pictureScale keeps that measured size for
 * exact-size boxes. setExactLayout swaps the scaled group and the exact-size group, which share
 * the lower part of the panel.
 */
#include "ui/panels/ImageBoxPanel.h"

#include "ui/widgets/Controls.h"
#include "ui/widgets/HScrollBar.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/WindowContext.h"
#include "ui/shell/CanvasView.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/panels/ImageLinkField.h"
#include "core/rules/ImageBoxRules.h"
#include "ui/panels/ImagePathWindow.h"
#include "ui/panels/ColourMixer.h"
#include "core/document/PageChanges.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace velmora {

namespace {

// The busy pointer for the length of a command, whichever way it ends.
struct BusyPointer {
    // The wait cursor is pushed here and popped in the destructor, so every return after the
    // object exists in openImageFile restores it.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The controls are built before setExactLayout and connectHandlers, because both use the control
// pointers. Handlers are connected last, so the starting values set while building run no handler
// and no commit.
ImageBoxPanel::ImageBoxPanel(WindowContext &ctx)
    : ChildWindow(ctx, QStringLiteral("FrmImagePos"), Frame::FixedSingle), m_fileDialog(ctx.services(), this)
{
    setWindowTitle(QStringLiteral("Place Image  "));
    buildControls();
    // A panel opens in the scaled layout: the exact-size group, hyperlink
    // included, shows only for a box that is shown at its picture's size.
    setExactLayout(false);
    setFixedSizeTwips(6250, 6250);
    moveTwips(1100, 800);
    connectHandlers();
}

void ImageBoxPanel::buildControls()
{
    QWidget *c = content();
    CmdImageFile = makeControl<QPushButton>("CmdImageFile", c, twipsRect(120, 120, 1100, 375), QStringLiteral("&Open File"));
    CmdImageFile->setToolTip(QStringLiteral("Locate an image file to place in selected image box "));
    LabelImageFile = makeLabel("LabelImageFile", QString(), c, twipsRect(1320, 120, 4695, 855));
    LabelImageFile->setFrameShape(QFrame::Box);
    LabelImageFile->setAutoFillBackground(true);
    LabelImageFile->setBackgroundRole(QPalette::Base);
    LabelImageFile->setForegroundRole(QPalette::Text);
    LabelImageFile->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelImageFile->setWordWrap(true);
    LabelImageFile->setTextFormat(Qt::PlainText);
    LabelImageFile->setToolTip(QStringLiteral("Double click to edit path"));
    // This panel's eventFilter watches the label and turns a double click on it into editPath().
    LabelImageFile->installEventFilter(this);

    LabelTopImage = makeLabel("LabelTopImage", QStringLiteral("Top"), c, twipsRect(120, 1080, 1000, 240));
    HSImageTop = makeScrollBar("HSImageTop", c, twipsRect(120, 1320, 5150, 255), 4, 663, 35, 90);
    LabeltopImagemm = makeLabel("LabeltopImagemm", QStringLiteral("0 mm"), c, twipsRect(5320, 1340, 900, 255));
    LabelLeftImage = makeLabel("LabelLeftImage", QStringLiteral("Left"), c, twipsRect(120, 1680, 1000, 240));
    HSImageLeft = makeScrollBar("HSImageLeft", c, twipsRect(120, 1920, 5150, 255), 4, 465, 23, 90);
    LabelLeftImagemm = makeLabel("LabelLeftImagemm", QStringLiteral("0 mm"), c, twipsRect(5320, 1950, 900, 255));

    // The scaled group and the exact-size group share the area below.
    Labelsize = makeLabel("Labelsize", QStringLiteral("Size"), c, twipsRect(120, 2280, 1000, 240));
    HSImageSize = makeScrollBar("HSImageSize", c, twipsRect(120, 2520, 5150, 255), 0, 461, 23, 90);
    LabelWidthImagemm = makeLabel("LabelWidthImagemm", imageWidthLabel(40), c, twipsRect(1320, 2880, 1600, 255));
    LabelHeightImagemm = makeLabel("LabelHeightImagemm", imageHeightLabel(40), c, twipsRect(3000, 2880, 1600, 255));
    // LabelWeb overlaps HSImageSize. setExactLayout never shows both at once, and LabelWeb's text
    // comes from sizeExactBox.
    LabelWeb = makeLabel("LabelWeb", QString(), c, twipsRect(2880, 2550, 1000, 255));
    LabelWeb->setAlignment(Qt::AlignCenter);

    Checkweb = makeControl<QCheckBox>("Checkweb", c, twipsRect(2400, 3220, 2700, 300), QStringLiteral("&Exact size (web use)"));

    CmdBorderColor = makeControl<QPushButton>("CmdBorderColor", c, twipsRect(120, 3840, 1320, 375), QStringLiteral("&Border Colour"));
    ShapeBorderColor = makeControl<ColourSwatch>("ShapeBorderColor", c, twipsRect(1500, 3840, 300, 315), QStringLiteral("ShapeBorderColor"));
    // Above its bar, as in the text box panel: beside the swatch it had room
    // only for two clipped lines.
    LabelBorderWidth = makeLabel("LabelBorderWidth", QStringLiteral("Border width"), c, twipsRect(2400, 3590, 2000, 240));
    HSImageBorder = makeScrollBar("HSImageBorder", c, twipsRect(2400, 3840, 2850, 255), 0, 100, 10, 0);
    LabelImageBordermm = makeLabel("LabelImageBordermm", QStringLiteral("0 mm"), c, twipsRect(5340, 3840, 880, 255));

    // The beep callback uses the platform services. The field sits at the same top (3840) as the
    // border colour button, which is why setExactLayout shows only one of the two sets.
    TextLink = new ImageLinkField([this] { m_ctx.services().beep(); }, c);
    TextLink->setObjectName(QStringLiteral("TextLink"));
    TextLink->setGeometry(twipsRect(120, 3840, 4140, 375));
    TextLink->setToolTip(QStringLiteral("Enter the file name plus extension and path (e.g. news/index.html) "));
    LabelLink = makeLabel("LabelLink", QStringLiteral("Hyperlink (optional)"), c, twipsRect(4340, 3900, 1850, 255));

    // The three options are children of the same group box, so Qt's auto-exclusivity keeps exactly
    // one of them selected.
    FrameOrder = makeControl<QGroupBox>("FrameOrder", c, twipsRect(120, 4440, 6000, 640), QStringLiteral("Order"));
    FrameOrder->setToolTip(QStringLiteral("Determines whether the image will be placed above or underneath other objects "));
    OptionTopImage = makeControl<QRadioButton>("OptionTopImage", FrameOrder, twipsRect(720, 270, 1300, 300), QStringLiteral("&Top"));
    OptionMiddleImage = makeControl<QRadioButton>("OptionMiddleImage", FrameOrder, twipsRect(2280, 270, 1300, 300), QStringLiteral("&Middle"));
    OptionBottomImage = makeControl<QRadioButton>("OptionBottomImage", FrameOrder, twipsRect(4080, 270, 1300, 300), QStringLiteral("&Bottom"));

    CmdClose = makeControl<QPushButton>("CmdClose", c, twipsRect(2400, 5400, 1400, 375), QStringLiteral("&Close"));
    CmdClose->setDefault(true);
}

// Checkweb checked means the exact-size layout, where the swatch is hidden, so it is not refreshed
// then. Changes to other slots or other parts are ignored.
void ImageBoxPanel::followChange(const PageChange &change)
{
    // The border colour as the document holds it, after a change to the
    // selected box (the colour mixer applies its colour that way).
    const PageDocument &d = m_ctx.doc();
    const int n = change.slot;
    if (change.part != ChangedPart::Box || n != m_ctx.session().TextImageIdent || !isImageSlot(n)
        || !d.ImageBoxActive[n] || Checkweb->isChecked())
        return;
    ShapeBorderColor->setColour(QColor(d.BorderColorRed[n], d.BorderColorGreen[n], d.BorderColorBlue[n]));
}

void ImageBoxPanel::connectHandlers()
{
    // Top and left share one handler. The captured bar tells positionChanged which canvas setter
    // and which millimetre label to use.
    for (QScrollBar *bar : {HSImageTop, HSImageLeft})
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int v) { positionChanged(bar, v); });
    connect(HSImageSize, &QScrollBar::valueChanged, this, &ImageBoxPanel::sizeChanged);
    // The bar value is halved for its label, so a value of 7 shows as mmLabel(3.5).
    auto border = [this](int v) {
        LabelImageBordermm->setText(mmLabel(v / 2.0));
        m_ctx.commitPanel();
    };
    connect(HSImageBorder, &QScrollBar::valueChanged, this, border);
    connect(HSImageBorder, &QScrollBar::sliderMoved, this, border);
    // A user's click only: the fill sets the box from code without this action.
    connect(Checkweb, &QCheckBox::clicked, this, &ImageBoxPanel::checkwebClicked);
    // pressed fires before clicked, so the preview is closed before the file dialog opens.
    connect(CmdImageFile, &QPushButton::pressed, this, [this] { m_ctx.closePreview(); });
    connect(CmdImageFile, &QPushButton::clicked, this, &ImageBoxPanel::openImageFile);
    // The colour mixer, on the image box's border colour.
    connect(CmdBorderColor, &QPushButton::clicked, this, [this] { ColourMixer::openFor(m_ctx, ColourTarget::ImageBoxBorder); });
    // Every announced page change reaches followChange, which keeps only the ones for the selected
    // box.
    connect(&m_ctx.changes(), &PageChanges::changed, this, &ImageBoxPanel::followChange);
    // toggled fires for the option being cleared as well as the one being set. The lambda acts
    // only on the one becoming selected, so a switch gives one commit.
    const std::pair<QRadioButton *, StackingOrder> orders[] = {{OptionTopImage, StackingOrder::Top},
                                                               {OptionMiddleImage, StackingOrder::Middle},
                                                               {OptionBottomImage, StackingOrder::Bottom}};
    for (const auto &[button, order] : orders) {
        // The structured bindings are copied through init-captures, because C++17 lambdas cannot
        // capture structured bindings directly.
        connect(button, &QRadioButton::toggled, this, [this, order = order](bool selected) {
            if (!selected)
                return;
            m_ctx.session().OptionZ = order;
            m_ctx.commitPanel();
        });
    }
    // The hyperlink is committed when the field loses focus, not on each keystroke.
    connect(TextLink, &ImageLinkField::lostFocus, this, [this] { m_ctx.commitPanel(); });
    // Committing before hide keeps the current control values in the document when the panel
    // closes.
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        m_ctx.commitPanel();
        hide();
    });
}

// Returning true swallows the double click, so the label never sees it. Every other event or
// object goes to ChildWindow's filter.
bool ImageBoxPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelImageFile && event->type() == QEvent::MouseButtonDblClick) {
        editPath();
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

// The two lists never share a widget. The position bars, the file controls, Checkweb and the order
// frame stay visible in both layouts.
void ImageBoxPanel::setExactLayout(bool exact)
{
    for (QWidget *w : {static_cast<QWidget *>(TextLink), static_cast<QWidget *>(LabelLink),
                       static_cast<QWidget *>(LabelWeb)})
        w->setVisible(exact);
    for (QWidget *w : std::initializer_list<QWidget *>{HSImageSize, Labelsize, LabelHeightImagemm, LabelWidthImagemm,
                                                       CmdBorderColor, LabelBorderWidth, HSImageBorder,
                                                       LabelImageBordermm, ShapeBorderColor})
        w->setVisible(!exact);
}

void ImageBoxPanel::centreWebLabel()
{
    // The label sizes itself to its text and stays centred in the panel.
    LabelWeb->adjustSize();
    // For example, with a content width of 400 and a label width of 120, the label moves to x =
    // 140 and keeps its y.
    LabelWeb->move((content()->width() - LabelWeb->width()) / 2, LabelWeb->y());
}

// The mm label is updated even when no image slot is selected, so the bar and its text always
// agree; only the canvas box move waits for an image slot.
void ImageBoxPanel::positionChanged(QScrollBar *bar, int v)
{
    m_ctx.pinCanvas();
    const int n = m_ctx.session().TextImageIdent;
    if (isImageSlot(n)) {
        if (bar == HSImageTop)
            m_ctx.canvasView().setBoxTop(n, v);
        else
            m_ctx.canvasView().setBoxLeft(n, v);
    }
    (bar == HSImageTop ? LabeltopImagemm : LabelLeftImagemm)->setText(mmLabel(CanvasToHalfMm(v)));
    m_ctx.commitPanel();
}

void ImageBoxPanel::sizeScaledBox(int n, int size)
{
    // effectiveAspect is applied to the stored Aspect before scaledBoxSize turns the bar value
    // into the box's pixel size.
    const QSize s = scaledBoxSize(size, effectiveAspect(m_ctx.doc().Aspect[n]));
    m_ctx.canvasView().setBoxHeight(n, s.height());
    m_ctx.canvasView().setBoxWidth(n, s.width());
}

QSize ImageBoxPanel::exactSizePicture(int k) const
{
    // The measured picture may be one that only a scaled box can show (from
    // another slot, or a file replaced since it was chosen): the slot then
    // keeps the size it has.
    if (fitsExactSize(m_pictureScale))
        return m_pictureScale;
    // Falls back to WebW/WebH, which hold the size that sizeExactBox last stored for this slot.
    const PageDocument &d = m_ctx.doc();
    return {d.WebW[k], d.WebH[k]};
}

// The size that is used is written back to WebW/WebH, so a later fallback in exactSizePicture
// yields the same size. The qint16 values come either from a picture that passed fitsExactSize or
// from these same fields.
void ImageBoxPanel::sizeExactBox(int n)
{
    PageDocument &d = m_ctx.doc();
    // k indexes the image-only arrays. For example, slot n = 14 gives k = 2.
    const int k = n - 12;
    const QSize picture = exactSizePicture(k);
    const QSize s = exactBoxSize(QSizeF(picture));
    m_ctx.canvasView().setBoxHeight(n, s.height());
    m_ctx.canvasView().setBoxWidth(n, s.width());
    d.WebH[k] = qint16(picture.height());
    d.WebW[k] = qint16(picture.width());
    LabelWeb->setText(exactSizeLabel(d.WebW[k], d.WebH[k]));
    centreWebLabel();
}

void ImageBoxPanel::sizeChanged()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    const int n = session.TextImageIdent;
    if (isImageSlot(n)) {
        // An unset Aspect of 0 is replaced by 1 and stored in the document, so scaledBoxSize and
        // scaledWidthLabel never see a zero aspect.
        if (d.Aspect[n] == 0)
            d.Aspect[n] = 1;
        const int value = HSImageSize->value();
        sizeScaledBox(n, value);
        LabelHeightImagemm->setText(scaledHeightLabel(value));
        LabelWidthImagemm->setText(scaledWidthLabel(value, d.Aspect[n]));
    }
    // The commit runs even when no image slot is selected.
    m_ctx.commitPanel();
}

void ImageBoxPanel::showSelectedBox()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    // The guard is raised on the text panel while the setValue and setChecked calls below run
    // their handlers, so those handlers can tell a fill from a user's edit. The method has no
    // early return, so the guard is always lowered again at the end.
    TextBoxPanel &guard = m_ctx.childWindow<TextBoxPanel>();
    guard.fillingFromDocument = true;
    const int n = session.TextImageIdent;
    if (isImageSlot(n)) {
        const int k = n - 12;
        HSImageTop->setValue(positionBarValue(d.Topmm[n]));
        // The label shows the document's stored millimetre text itself, not a value worked back
        // from the bar.
        LabeltopImagemm->setText(d.Topmm[n] + QStringLiteral(" mm"));
        HSImageLeft->setValue(positionBarValue(d.Leftmm[n]));
        LabelLeftImagemm->setText(d.Leftmm[n] + QStringLiteral(" mm"));
        // The slot's web flag picks the layout. Exact size also loads the link text and the
        // picture itself.
        if (d.web[k]) {
            Checkweb->setChecked(true);
            TextLink->setText(d.link[k]);
            setExactLayout(true);
            // A file that no longer loads leaves the previous picture and its size.
            if (const auto size = measurePictureFile(d.Filepath[n]))
                m_pictureScale = *size;
            m_ctx.canvasView().setBoxPicture(n, d.Filepath[n]);
            LabelImageFile->setText(d.Filepath[n]);
            sizeExactBox(n);
        } else {
            setExactLayout(false);
            Checkweb->setChecked(false);
            LabelImageFile->setText(d.Filepath[n]);
            // sizeBarValue derives the bar position from the stored height and border width.
            const int size = sizeBarValue(d.Heightmm[n], d.BorderWidth[n]);
            // QScrollBar emits valueChanged only when the value actually changes, so an equal
            // value would never reach sizeChanged.
            if (HSImageSize->value() != size)
                HSImageSize->setValue(size);
            else // the box follows the bar even where the bar already stands there
                sizeScaledBox(n, size);
            // These labels are set after the bar, so they overwrite the text that sizeChanged
            // wrote, and the document's stored text wins.
            LabelWidthImagemm->setText(QStringLiteral("Width ") + d.Widthmm[n] + QStringLiteral(" mm"));
            LabelHeightImagemm->setText(QStringLiteral("Height ") + d.Heightmm[n] + QStringLiteral(" mm"));
            ShapeBorderColor->setColour(QColor(d.BorderColorRed[n], d.BorderColorGreen[n], d.BorderColorBlue[n]));
            HSImageBorder->setValue(borderBarValue(d.BorderWidth[n]));
        }
        // An order value that stackingOrderOf does not recognise leaves the options and OptionZ as
        // they were.
        if (const auto order = stackingOrderOf(d.Zorder[n])) {
            QRadioButton *option = *order == StackingOrder::Top      ? OptionTopImage
                                 : *order == StackingOrder::Middle ? OptionMiddleImage
                                                                   : OptionBottomImage;
            option->setChecked(true);
            // Also when the option was already selected: the text panel may
            // have changed the order value since.
            session.OptionZ = order;
        }
    }
    guard.fillingFromDocument = false;
}

void ImageBoxPanel::checkwebClicked(bool checked)
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    const int n = session.TextImageIdent;
    // The box's own picture must fit the record at its exact size; otherwise
    // the box stays as it is, scaled.
    if (checked && isImageSlot(n)) {
        // A file that cannot be measured does not block the switch. Only a measured picture that
        // fails fitsExactSize is refused, and the box is unchecked again.
        if (const auto size = measurePictureFile(d.Filepath[n]); size && !fitsExactSize(*size)) {
            Checkweb->setChecked(false);
            refuseExactSize(d.Filepath[n], *size, ExactSizeRefusal::BoxPicture);
            return;
        }
    }
    // The layout switches even without an image slot, but nothing is stored then.
    setExactLayout(checked);
    if (!isImageSlot(n))
        return;
    d.web[n - 12] = checked;
    // sizeChanged commits first. showSelectedBox then refills the panel from the document, which
    // for exact size ends in sizeExactBox.
    sizeChanged();
    showSelectedBox();
}

void ImageBoxPanel::openImageFile()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    // An ident of 0 means no box is selected, so the user gets a warning and no dialog.
    if (session.TextImageIdent == 0) {
        m_ctx.closePreview();
        m_ctx.services().messageBox(this, QStringLiteral("You must select an Image Box"),
                                    QStringLiteral("No Image Box Selected"), MsgIcon::Warning);
        return;
    }
    BusyPointer busy;
    m_fileDialog.cancelFails = true;
    // The dialog starts from the session's last image file. If chooseFileToOpen returns false, the
    // command ends with nothing changed.
    m_fileDialog.fileName = session.ImageFileName;
    m_fileDialog.flags = DialogRequest::FileMustExist | DialogRequest::PathMustExist;
    m_fileDialog.defaultSuffix = QStringLiteral("bmp");
    // The filter lists the formats QImageReader reports it can read.
    m_fileDialog.filter = imageFileFilter(QImageReader::supportedImageFormats());
    if (!m_fileDialog.chooseFileToOpen())
        return;
    const QString path = m_fileDialog.fileName;
    // The path is checked against the record before it is shown or stored anywhere.
    if (!pathFitsRecord(path)) {
        m_ctx.closePreview();
        m_ctx.services().messageBox(this, quotedPathMessage(path), QuotedPathTitle, MsgIcon::Warning);
        return;
    }
    // From here on, the caption and session.ImageFileName hold the new path, even when a later
    // step refuses the picture.
    LabelImageFile->setText(path);
    session.ImageFileName = path;
    const int n = session.TextImageIdent;
    if (!isImageSlot(n))
        return;
    const auto size = measurePictureFile(path);
    // Refused before the canvas box takes the picture, so the slot stays whole.
    if (size && Checkweb->isChecked() && !fitsExactSize(*size)) {
        refuseExactSize(path, *size, ExactSizeRefusal::NewPicture);
        return;
    }
    // setBoxPicture runs only when measuring succeeded. Either failure leaves Filepath and Aspect
    // as they were.
    if (!size || !m_ctx.canvasView().setBoxPicture(n, path)) {
        m_ctx.closePreview();
        m_ctx.services().messageBox(this,
                                    QStringLiteral("This file could not be read as a picture:\r\n\r\n") + path
                                        + QStringLiteral("\r\n\r\nThe image box keeps its picture."),
                                    QStringLiteral("Image Not Loaded"), MsgIcon::Warning);
        return;
    }
    m_pictureScale = *size;
    d.Filepath[n] = path;
    // Width over height: for example, a 300 × 200 picture stores 1.5.
    d.Aspect[n] = float(double(size->width()) / size->height());
    // The new picture is sized in the mode the check box shows: its own pixel size, or the size
    // bar's height.
    if (Checkweb->isChecked())
        sizeExactBox(n);
    else
        sizeScaledBox(n, HSImageSize->value());
    m_ctx.commitPanel();
    // The commit comes before the refill, so showSelectedBox reads the document with the new path
    // and aspect.
    showSelectedBox();
}

void ImageBoxPanel::refuseExactSize(const QString &path, QSize picture, ExactSizeRefusal refusal)
{
    // The preview is closed before the message box, as for the panel's other warnings.
    m_ctx.closePreview();
    m_ctx.services().messageBox(this, exactSizeRefusedMessage(path, picture, refusal), ExactSizeRefusedTitle,
                                MsgIcon::Warning);
}

void ImageBoxPanel::reset()
{
    // These are the values given in buildControls. A bar whose value actually changes runs its
    // handler as a user move would, so the canvas and the commit follow for an image slot.
    HSImageTop->setValue(90);
    HSImageLeft->setValue(90);
    HSImageSize->setValue(90);
    HSImageBorder->setValue(0);
    LabelHeightImagemm->setText(imageHeightLabel(40));
    LabelWidthImagemm->setText(imageWidthLabel(40));
    LabelImageBordermm->setText(QStringLiteral("0 mm"));
    // The swatch takes the panel's own window colour.
    ShapeBorderColor->setColour(content()->palette().color(QPalette::Window));
    OptionMiddleImage->setChecked(true);
    m_ctx.session().OptionZ = StackingOrder::Middle; // also when Middle was selected already
    LabelImageFile->setText(QString());
}

void ImageBoxPanel::setImageFileCaption(const QString &path) { LabelImageFile->setText(path); }

QString ImageBoxPanel::takeLink()
{
    const QString typed = TextLink->text();
    TextLink->clear();
    return typed;
}

void ImageBoxPanel::editPath()
{
    ImagePathWindow &editor = m_ctx.childWindow<ImagePathWindow>();
    // The editor opens 150 twips right of and below this panel's top-left corner.
    editor.open(LabelImageFile->text(), leftTwips() + 150, topTwips() + 150);
}

ImageBoxPanelValues ImageBoxPanel::values() const
{
    ImageBoxPanelValues v;
    v.hsImageTop = HSImageTop->value();
    v.hsImageLeft = HSImageLeft->value();
    v.hsImageSize = HSImageSize->value();
    v.hsImageBorder = HSImageBorder->value();
    const int n = m_ctx.session().TextImageIdent;
    // With an image slot, the size comes from exactSizePicture, so a measured picture that is too
    // large reports the slot's stored WebW/WebH. Without one, m_pictureScale is reported as it is.
    const QSize picture = isImageSlot(n) ? exactSizePicture(n - 12) : m_pictureScale;
    v.pictureWidth = picture.width();
    v.pictureHeight = picture.height();
    v.textLink = TextLink->text();
    v.order = m_ctx.session().OptionZ;
    return v;
}

} // namespace velmora
