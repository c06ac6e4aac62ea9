#pragma once

// Font family names as pages and project files hold them.

#include <QString>

namespace velmora {

// Qt tells apart two installed families of one name by their foundry in
// brackets ("Nimbus Roman [urw]"); a style sheet knows only the name, so the
// tag goes: "Nimbus Roman". A name without a tag comes back as it is.
QString familyWithoutFoundry(const QString &family);

// The family the system draws for `family`: the family itself when it is
// installed, otherwise the one the system's font configuration puts in its
// place ("Times New Roman" without its files is drawn in "Liberation Serif"
// where that is installed).
QString familyShownFor(const QString &family);

} // namespace velmora
