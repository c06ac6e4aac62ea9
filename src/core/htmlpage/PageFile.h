#pragma once

// Writing a finished page (output.html, preview.html, Save HTML) to disk.

#include <QString>

namespace velmora {

// Writes the page text and one CR LF to path, replacing the file only when the
// whole text has reached the disk; on any failure the earlier file stays whole.
// The file is plain ASCII (see encodePageText). On failure returns false and,
// if errorText is given, puts there in plain words why (the caller names the
// file).
bool writePageFile(const QString &path, const QString &html, QString *errorText);

} // namespace velmora
