#pragma once

// The one write path from the property panels into the document: all of the
// selected slot's panel-controlled fields are rewritten from the panel's
// current state on every finished change. Also the text rules the text panel
// shows its values with.

#include "core/document/Choices.h"

#include <QSize>
#include <QString>

#include <optional>

namespace velmora {

class PageDocument;

// The text panel's state as the panel commit reads it.
struct TextBoxPanelValues {
    bool checkScroll = false;
    bool checkTransparent = true;
    int hsTop = 4, hsLeft = 4, hsHeight = 90, hsWidth = 90;
    int hsLetterSpacing = 0; // twentieths of an em
    int hsLineSpace = 24;    // steps of 5 %
    int hsBorderWidth = 0;   // half millimetres
    int hsPadding = 0;       // half millimetres
    QString fontName;        // the font dialog's
    float fontSize = 10;     // the font dialog's, single precision
    // The alignment and order options; nothing while none was ever chosen,
    // which is stored as an empty text.
    std::optional<TextAlignment> alignment = TextAlignment::Left;
    std::optional<StackingOrder> order = StackingOrder::Middle;
};

// Writes the eighteen fields of text slot `slot` (the selected box) when that
// slot is a text box in use; otherwise writes nothing.
void commitTextBoxPanel(PageDocument &doc, int slot, const TextBoxPanelValues &panel);

// The fields a slot takes from the text panel as they stand, the same for a
// text box and for the copy slot: place, size, scrolling, font (its style and
// weight from the slot's italic and bold marks), spacing, alignment, border
// width, padding and order. The colours are left to the caller.
void writeTextBoxPanelFields(PageDocument &doc, int slot, const TextBoxPanelValues &panel);

// The image panel's state as the panel commit reads it.
struct ImageBoxPanelValues {
    int hsImageTop = 90, hsImageLeft = 90, hsImageSize = 90;
    int hsImageBorder = 0; // half millimetres
    // The measured picture, in image-file pixels: 151 x 151 before any file.
    double pictureWidth = 151, pictureHeight = 151;
    QString textLink;
    std::optional<StackingOrder> order = StackingOrder::Middle; // as in the text panel's values
};

// Writes image slot `slot` (the selected box) from the image panel, whether or
// not the box is in use; nothing when `slot` is no image slot. In exact-size mode
// the box's canvas size follows the picture: that size (width x height) is
// returned for the canvas to take; nothing in scaled mode.
std::optional<QSize> commitImageBoxPanel(PageDocument &doc, int slot, const ImageBoxPanelValues &panel);

// What a deleted image box leaves in its slot. The exact-size mode, the
// picture's pixel size and the hyperlink stay for the next box added there.
void applyDeletedImageSlotValues(PageDocument &doc, int n);

// The colour components a copy of a box's properties carries from one slot to another.
void copyBackgroundColour(PageDocument &doc, int from, int to);
void copyBorderAndFontColours(PageDocument &doc, int from, int to);

// The letter-spacing caption for a stored LetterSpacing text (" .25" shows
// as "0.25 em", "-.15" as "-0.15 em"); a result of "00 em" is the caller's to mend.
QString letterSpacingCaption(const QString &stored);

// "Arial (Bold Italic)", "Times New Roman (Regular)".
QString fontSampleText(const QString &fontName, bool bold, bool italic);

// The font sample is drawn on black when the text colour is light.
bool sampleBackgroundIsBlack(int red, int green, int blue);

// The font sample is drawn at most at 24 points.
double sampleFontSize(double size);

// "10" reads as 10; 10.5 as 10 and 11.5 as 12 (halves to even).
int wholeFontSize(const QString &stored);

} // namespace velmora
