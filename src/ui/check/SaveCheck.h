#pragma once

// Save HTML checks the page before it writes it. When the engine finds
// problems the user sees them and chooses "Save Anyway" or "Cancel"; a clean
// page is saved without a question.

#include <QString>

namespace velmora {

class WindowContext;

// Checks the page as the file pagePath will hold it. True when it may be
// written: no problems, or the user chose "Save Anyway". A page the engine
// cannot check is saved unchecked, the user told why once per run.
bool pageMayBeSaved(WindowContext &ctx, const QString &pagePath);

// The question's text for these problem lines.
QString saveQuestionText(const QStringList &lines);

} // namespace velmora
