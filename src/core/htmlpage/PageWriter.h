#pragma once

// The page writer: the whole page document as one HTML 4.0 Transitional page in
// HTMLOut. Every box is an absolutely positioned DIV; values go into the page
// verbatim, so the document's texts already are CSS values and HTML fragments.

#include <QString>

namespace velmora {

class PageDocument;

// The browser title written when the user left the title empty.
inline const QString DefaultPageTitle = QStringLiteral("Velmora DTP Output");

// Replaces HTMLOut with the page. A title of zero to three blanks becomes
// DefaultPageTitle in the document itself, so the next project file keeps it.
// Numeric texts that are not numbers (font size, scaled image size) count as 0.
void FilePrep(PageDocument &doc);

// Pixel size of a scaled picture for a millimetre text: the program has always
// multiplied by the single-precision 3.77954 widened to double.
QString scaledPixelText(const QString &mmText);

} // namespace velmora
