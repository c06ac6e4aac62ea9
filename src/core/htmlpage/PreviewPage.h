#pragma once

// The text preview's page: the selected text box alone, at the top left corner,
// built from the same pieces as the whole page so the two never drift apart.

#include <QString>

namespace velmora {

class PageDocument;

// The preview page for the selected box `slot`. Only a selected text box that
// is on the page gets its rule and DIV; for an image box or no selection (0)
// the page is empty. The page has no BODY start tag and therefore
// neither the page colour nor the background picture.
QString previewPage(const PageDocument &doc, int slot);

// How large the preview's browser view and window are for a text box, in twips.
// Computed in single precision like the rest of the preview's sizing.
struct PreviewSize {
    float viewHeight;
    float viewWidth;
    float windowHeight;
    float windowWidth;
};
PreviewSize previewSize(const PageDocument &doc, int textSlot);

// The small window shown while an image box is selected, in twips.
inline constexpr int PreviewImageWindowHeight = 400;
inline constexpr int PreviewImageWindowWidth = 3000;

} // namespace velmora
