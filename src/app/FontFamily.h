#pragma once

// Font family names as pages and project files hold them.

#include <QString>

namespace velmora {

// Qt tells apart two installed families of one name by their foundry in
// brackets ("Nimbus Roman [urw]"); a style sheet knows only the name, so the
// tag goes: "Nimbus Roman". A name without a tag comes back as it is.
QString familyWithoutFoundry(const QString &family);

} // namespace velmora
