#pragma once

// The JavaScript the browser engine runs on a loaded page to measure it. It
// reads the page as the engine laid it out and returns one JSON text (see
// readMeasures): for every layer its border box, stacking, overflow and
// scroll height, its pictures (loaded, natural and shown size), its links and
// the font families it asks for that the engine does not have. Lengths are CSS
// pixels; the program turns them into millimetres.

#include <QString>

namespace velmora {

const QString &measureScript();

} // namespace velmora
