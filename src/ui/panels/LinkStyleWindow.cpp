/*
 * Builds the Link Style window, which sets how text links look. It covers six colours (text and
 * background for the link, visited and hover states) and underline, bold and italic for each
 * state. The fields and states tables tie every swatch and check box to a PageDocument member
 * through member pointers, so one loop serves all of them. One target field, shown by its visible
 * selection frame, receives the shared colour sliders, and clicking a swatch changes the target.
 * Each edit writes the document directly and announces a pageSettings change; the colour clipboard
 * lives in the session.
 */
#include "ui/panels/LinkStyleWindow.h"
#include "core/document/PageChanges.h"

#include "ui/widgets/Controls.h"
#include "ui/shell/WindowContext.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/widgets/ColourSliders.h"
#include "ui/widgets/ColourSwatch.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace velmora {

namespace {

using D = PageDocument;
using Components = std::array<qint16 D::*, 3>;

// The six colour fields, in the order of LinkStyleWindow::Picture.
const struct {
    // The suffix for the field's Shape and Picture object names, e.g. "Shape" + "LinkText".
    const char *name;
    // Red, green and blue members, in that order. The table index is 2 × state + column, so the
    // Visited background is 2 × 1 + 1 = 3.
    Components colour;
} fields[6] = {
    {"LinkText", {&D::LinkTextRed, &D::LinkTextGreen, &D::LinkTextBlue}},
    {"LinkBackground", {&D::LinkBackgroundRed, &D::LinkBackgroundGreen, &D::LinkBackgroundBlue}},
    {"VisitedText", {&D::VisitedTextRed, &D::VisitedTextGreen, &D::VisitedTextBlue}},
    {"VisitedBackground", {&D::VisitedBackgroundRed, &D::VisitedBackgroundGreen, &D::VisitedBackgroundBlue}},
    {"HoverText", {&D::HoverTextRed, &D::HoverTextGreen, &D::HoverTextBlue}},
    {"HoverBackground", {&D::HoverBackgroundRed, &D::HoverBackgroundGreen, &D::HoverBackgroundBlue}},
};

// A style check box: its variable and the keywords for checked and cleared.
struct Style {
    const char *caption;
    // The document member holding the keyword. showLinkStyle checks the box exactly when this
    // value equals checked.
    QString D::*variable;
    const char *checked;
    // Written when the box is cleared. Any stored value other than checked also shows as cleared.
    const char *cleared;
};

// Per link state: the frame, its tool tip, and underline, bold, italic.
const struct {
    const char *name, *title, *toolTip;
    const char *checkNames[3];
    Style styles[3];
} states[3] = {
    {"Link", "Link", " How text links initially appear ",
     {"CheckLinkUnderline", "CheckLinkBold", "CheckLinkItalic"},
     {{"&Underline", &D::LinkUnderline, "underline", "none"},
      {"&Bold", &D::LinkBold, "bold", "normal"},
      {"&Italic", &D::LinkItalic, "italic", "normal"}}},
    {"Visited", "Visited", " How text links appear after they have been clicked ",
     {"CheckVisitedUnderline", "CheckVisitedBold", "CheckVisitedItalic"},
     {{"U&nderline", &D::VisitedUnderline, "underline", "none"},
      {"B&old", &D::VisitedBold, "bold", "normal"},
      {"I&talic", &D::VisitedItalic, "italic", "normal"}}},
    {"Hover", "Hover", " How text links appear when the mouse pointer passes over them ",
     {"CheckHoverUnderline", "CheckHoverBold", "CheckHoverItalic"},
     {{"Un&derline", &D::HoverUnderline, "underline", "none"},
      {"Bo&ld", &D::HoverBold, "bold", "normal"},
      {"It&alic", &D::HoverItalic, "italic", "normal"}}},
};

QFont captionFont(const QFont &base, int pointSize)
{
    QFont f = base;
    f.setPointSize(pointSize);
    f.setBold(true);
    return f;
}

} // namespace

LinkStyleWindow::LinkStyleWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmLink"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Link Style"));
    buildControls();
    setFixedSizeTwips(5760, 8865);
    disableMenuItemWhileLoaded(QStringLiteral("LinkHTML"));
    moveTwips(700, 400);
    loadFromDocument();
}

void LinkStyleWindow::loadFromDocument()
{
    const PageDocument &d = m_ctx.doc();
    // This only ever checks the box; an inactive document leaves it unchecked as built. Checking
    // it runs the toggled handler, which writes Activate back and announces.
    if (d.Activate)
        CheckActivate->setChecked(true);
    // Blocks mixLinkColour and the clipboard copy and paste while the fill below runs.
    // selectTarget lowers the flag again at its end.
    m_loadingTarget = true;
    for (int i = 0; i < 6; ++i)
        Shape[i]->setVisible(i == 0);
    showScratch();
    showLinkStyle();
    selectTarget(0);
}

void LinkStyleWindow::buildControls()
{
    QWidget *c = content();
    LabelHelp = makeControl<QLabel>(QStringLiteral("LabelHelp"), c, twipsRect(120, 120, 5520, 480),
                             QStringLiteral("Use this dialogue to control the appearance of text hyperlinks (web use only) "));
    LabelHelp->setAlignment(Qt::AlignCenter);
    LabelHelp->setWordWrap(true);
    CheckActivate = makeControl<QCheckBox>(QStringLiteral("CheckActivate"), c, twipsRect(360, 660, 5000, 300),
                                    QStringLiteral("Acti&vate (settings below will be applied)"));
    // Connected to toggled rather than clicked, so a programmatic setChecked also writes Activate.
    connect(CheckActivate, &QCheckBox::toggled, this, [this](bool on) {
        m_ctx.doc().Activate = on;
        m_ctx.changes().announce(PageChange::pageSettings());
    });

    // Pointers to the member pointers, so buildFrame can assign each frame through its reference
    // parameter.
    QGroupBox **frames[3] = {&FrameLink, &FrameVisited, &FrameHover};
    for (int i = 0; i < 3; ++i)
        buildFrame(*frames[i], i);

    LabelColour = makeControl<QLabel>(QStringLiteral("LabelColour"), c, twipsRect(240, 6420, 3000, 360), QStringLiteral("Colour Mixer"));
    LabelColour->setFont(captionFont(c->font(), 12));
    m_sliders = new ColourSliders(c, {6840, 3600, 600},
                                  {{{"ShapeRed", "HSRed2", "LabelRed"},
                                    {"ShapeGreen", "HSGreen2", "LabelGreen"},
                                    {"ShapeBlue", "HSBlue2", "LabelBlue"}}});
    // Slider moves recolour the current target through mixLinkColour.
    connect(m_sliders, &ColourSliders::moved, this, &LinkStyleWindow::mixLinkColour);

    Label5 = makeControl<QLabel>(QStringLiteral("Label5"), c, twipsRect(4200, 6480, 1560, 255), QStringLiteral("Colour Clipboard"));
    Label5->setAlignment(Qt::AlignHCenter);
    // Copy goes down into the clipboard, Paste up into the target.
    CmdDown = makeControl<QToolButton>(QStringLiteral("CmdDown"), c, twipsRect(4560, 6840, 375, 375));
    CmdDown->setArrowType(Qt::DownArrow);
    CmdDown->setToolTip(QStringLiteral("Copy"));
    CmdUp = makeControl<QToolButton>(QStringLiteral("CmdUp"), c, twipsRect(5040, 6840, 375, 375));
    CmdUp->setArrowType(Qt::UpArrow);
    CmdUp->setToolTip(QStringLiteral("Paste"));
    ShapeScratch = new ColourSwatch(QStringLiteral("ShapeScratch"), c);
    ShapeScratch->setGeometry(twipsRect(4560, 7320, 855, 375));
    for (QToolButton *b : {CmdDown, CmdUp}) {
        // The preview is not rebuilt while a clipboard button is held down;
        // a press that ends without a click turns it on again afterwards.
        connect(b, &QToolButton::pressed, this, [this] { m_ctx.previewTimer()->stop(); });
        connect(b, &QToolButton::released, this, [this] {
            // The zero-delay shot runs after any click handler. Copy and paste start the timer
            // themselves, so the restart here matters only for a press that ended without a click.
            QTimer::singleShot(0, this, [this] {
                if (!m_ctx.previewTimer()->isActive())
                    m_ctx.previewTimer()->start();
            });
        });
    }
    connect(CmdDown, &QToolButton::clicked, this, &LinkStyleWindow::copyToClipboard);
    connect(CmdUp, &QToolButton::clicked, this, &LinkStyleWindow::pasteFromClipboard);

    CmdClose = makeControl<QPushButton>(QStringLiteral("CmdClose"), c, twipsRect(2130, 8280, 1500, 375), QStringLiteral("&Close"));
    CmdClose->setDefault(true);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void LinkStyleWindow::buildFrame(QGroupBox *&frame, int index)
{
    const auto &s = states[index];
    // The controls inside keep the window's plain text, not the frame's bold caption.
    QFont controlFont = content()->font();
    controlFont.setBold(false);
    // Setting the same size again marks it as explicitly set, so widgets inside the frame keep
    // this size instead of inheriting the frame's 12-point caption font.
    controlFont.setPointSizeF(controlFont.pointSizeF());
    // Frames are stacked 1780 twips apart: index 2 starts at 1080 + 3560 = 4640.
    frame = makeControl<QGroupBox>(QStringLiteral("Frame") + QString::fromLatin1(s.name), content(),
                            twipsRect(120, 1080 + 1780 * index, 5520, 1680), QString::fromLatin1(s.title));
    frame->setFont(captionFont(controlFont, 12));
    frame->setToolTip(QString::fromLatin1(s.toolTip));

    const char *heads[2] = {"Text", "Background"};
    for (int j = 0; j < 2; ++j) {
        // For example, the Hover background is field 2 × 2 + 1 = 5, and columns start at 240 or
        // 1680 twips.
        const int field = 2 * index + j;
        const int left = 240 + 1440 * j;
        auto *head = makeControl<QLabel>(QString(), frame, twipsRect(left, 420, 1300, 255), QString::fromLatin1(heads[j]));
        head->setFont(controlFont);
        const QString name = QString::fromLatin1(fields[field].name);
        // The selection frame stands 3 pixels around its field.
        Shape[field] = makeControl<QFrame>(QStringLiteral("Shape") + name, frame, twipsRect(left - 45, 675, 1290, 690));
        Shape[field]->setStyleSheet(QStringLiteral("QFrame#Shape%1 { border: 3px solid black; }").arg(name));
        Picture[field] = new ColourSwatch(QStringLiteral("Picture") + name, frame);
        Picture[field]->setGeometry(twipsRect(left, 720, 1200, 600));
        Picture[field]->setToolTip(QStringLiteral("Click to make active"));
        Picture[field]->setCursor(Qt::PointingHandCursor);
        Picture[field]->installEventFilter(this);
    }
    QCheckBox **boxes[3][3] = {
        {&CheckLinkUnderline, &CheckLinkBold, &CheckLinkItalic},
        {&CheckVisitedUnderline, &CheckVisitedBold, &CheckVisitedItalic},
        {&CheckHoverUnderline, &CheckHoverBold, &CheckHoverItalic},
    };
    for (int k = 0; k < 3; ++k) {
        // The Style is copied so the lambda captures its own copy.
        const Style style = s.styles[k];
        QCheckBox *box = makeControl<QCheckBox>(QString::fromLatin1(s.checkNames[k]), frame,
                                         twipsRect(3480, 360 + 400 * k, 1900, 300), QString::fromLatin1(style.caption));
        box->setFont(controlFont);
        *boxes[index][k] = box;
        connect(box, &QCheckBox::toggled, this, [this, style](bool on) {
            // For example, checking Bold writes "bold" and clearing it writes "normal".
            m_ctx.doc().*style.variable = QString::fromLatin1(on ? style.checked : style.cleared);
            m_ctx.changes().announce(PageChange::pageSettings());
        });
    }
}

bool LinkStyleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 6; ++i)
            if (watched == Picture[i] && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                selectTarget(i);
                return true;
            }
    }
    return ChildWindow::eventFilter(watched, event);
}

void LinkStyleWindow::showLinkStyle()
{
    const PageDocument &d = m_ctx.doc();
    for (int i = 0; i < 6; ++i) {
        const Components &c = fields[i].colour;
        Picture[i]->setColour(QColor(d.*c[0], d.*c[1], d.*c[2]));
    }
    QCheckBox *boxes[3][3] = {
        {CheckLinkUnderline, CheckLinkBold, CheckLinkItalic},
        {CheckVisitedUnderline, CheckVisitedBold, CheckVisitedItalic},
        {CheckHoverUnderline, CheckHoverBold, CheckHoverItalic},
    };
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            const Style &style = states[i].styles[k];
            // A box that changes here runs its toggled handler, which writes the matching keyword
            // back and announces.
            boxes[i][k]->setChecked(d.*style.variable == QLatin1String(style.checked));
        }
    // Restarted after each refresh, so the preview is rebuilt from the new settings.
    m_ctx.previewTimer()->start();
}

void LinkStyleWindow::selectTarget(int field)
{
    // While the sliders take the target's colour, mixLinkColour returns early, so loading never
    // writes the colour back as an edit.
    m_loadingTarget = true;
    m_target = field;
    for (int i = 0; i < 6; ++i)
        Shape[i]->setVisible(i == field);
    const PageDocument &d = m_ctx.doc();
    const Components &c = fields[field].colour;
    m_sliders->setColour(d.*c[0], d.*c[1], d.*c[2]);
    m_loadingTarget = false;
}

void LinkStyleWindow::mixLinkColour()
{
    if (m_loadingTarget)
        return;
    // The QColor channels go into the qint16 members unchanged.
    const QColor colour = m_sliders->colour();
    Picture[m_target]->setColour(colour);
    PageDocument &d = m_ctx.doc();
    const Components &c = fields[m_target].colour;
    d.*c[0] = qint16(colour.red());
    d.*c[1] = qint16(colour.green());
    d.*c[2] = qint16(colour.blue());
    m_ctx.changes().announce(PageChange::pageSettings());
}

void LinkStyleWindow::showScratch()
{
    const EditSession &session = m_ctx.session();
    ShapeScratch->setColour(QColor(session.ScratchRed, session.ScratchGreen, session.ScratchBlue));
}

void LinkStyleWindow::copyToClipboard()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    // While a target is loading, the clipboard keeps its colour, but the swatch is still redrawn
    // and the preview restarted.
    if (!m_loadingTarget) {
        const Components &c = fields[m_target].colour;
        session.ScratchRed = d.*c[0];
        session.ScratchGreen = d.*c[1];
        session.ScratchBlue = d.*c[2];
    }
    showScratch();
    m_ctx.previewTimer()->start();
}

void LinkStyleWindow::pasteFromClipboard()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    // Pasting writes the clipboard colour into the target's document fields, then moves the
    // sliders to it. showLinkStyle then redraws every swatch, the target included.
    if (!m_loadingTarget) {
        const Components &c = fields[m_target].colour;
        d.*c[0] = session.ScratchRed;
        d.*c[1] = session.ScratchGreen;
        d.*c[2] = session.ScratchBlue;
        m_ctx.changes().announce(PageChange::pageSettings());
        m_sliders->setColour(session.ScratchRed, session.ScratchGreen, session.ScratchBlue);
    }
    showLinkStyle();
}

} // namespace velmora
