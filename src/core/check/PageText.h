#pragma once

// The page the check measures: the text the page writer makes of the
// document now, as Save HTML would write it.

#include <QString>

namespace velmora {

class PageDocument;

// The page of the document as it stands. The document is left exactly as it
// was: the writer's own side effects (the page text it keeps, the default
// title it gives an empty one) are undone, so checking never changes what a
// later save writes.
QString pageAsWritten(PageDocument &doc);

} // namespace velmora
