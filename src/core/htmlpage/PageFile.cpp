/*
 * Encodes the page text, appends one CR LF, and lets saveWholeFile write it and report any error.
 */
#include "core/htmlpage/PageFile.h"

#include "core/projectfile/SafeSave.h"
#include "core/projectfile/TextEncoding.h"

namespace velmora {

bool writePageFile(const QString &path, const QString &html, QString *errorText)
{
    QByteArray bytes = encodePageText(html);
    bytes.append("\r\n");

    return saveWholeFile(path, bytes, errorText);
}

} // namespace velmora
