#pragma once

// velmora-dtp --check FILE: the page check without a window.

#include <QString>
#include <QStringList>

namespace velmora {

class PageDocument;
class PlatformServices;

// Reads the project FILE over doc (start values and the user's settings
// already applied) and checks its page as a page beside FILE, named after it
// (brochure.vlm: brochure.html), would be. `lines` gets one line per problem.
// Returns ExitOk, ExitProblemsFound, ExitCannotRead or ExitNotChecked, with
// `error` one line in plain words for the last two.
int checkProjectPage(PageDocument &doc, PlatformServices &services, const QString &file, QStringList *lines,
                     QString *error);

} // namespace velmora
