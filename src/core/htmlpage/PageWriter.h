#pragma once

// The page writer: the whole page document as one HTML 4.0 Transitional page.
// Every box is an absolutely positioned DIV; values go into the page
// verbatim, so the document's texts already are CSS values and HTML fragments.

#include <QString>

namespace velmora {

class PageDocument;

// The browser title written when the user left the title empty.
inline const QString DefaultPageTitle = QStringLiteral("Velmora DTP Output");

// The page of the document. A title of zero to three blanks is written as
// DefaultPageTitle. Numeric texts that are not numbers (font size, scaled
// image size) count as 0.
QString writePage(const PageDocument &doc);

// A title of zero to three blanks becomes DefaultPageTitle in the document
// itself: a page written for the user (Save HTML, the page output) gives the
// project its title, so the next project file keeps the title the page has.
void applyDefaultTitle(PageDocument &doc);

// Pixel size of a scaled picture for a millimetre text: the program has always
// multiplied by the single-precision 3.77954 widened to double.
QString scaledPixelText(const QString &mmText);

} // namespace velmora
