/*
 * Writes a generated HTML page to a file and ends it with a CRLF.
 */
#include "html/PageFile.h"

#include "files/SaveFailure.h"
#include "files/TextEncoding.h"

namespace velmora {

bool writePageFile(const QString &path, const QString &html, QString *errorText)
{
    // Characters outside Windows-1252 become numeric character references.
    QByteArray bytes = encodePageText(html);
    bytes.append("\r\n");

    return saveWholeFile(path, bytes, errorText);
}

} // namespace velmora
