#pragma once

// The pictures of the story editor's picture buttons, drawn by the program:
// each symbol button shows the character it inserts, the find button a
// magnifying glass.

#include <QIcon>

namespace velmora {

QIcon symbolPicture(const QString &character);
QIcon findPicture();

} // namespace velmora
