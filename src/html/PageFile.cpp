#include "html/PageFile.h"

#include "files/SaveFailure.h"
#include "files/TextEncoding.h"

#include <QSaveFile>

namespace velmora {

bool writePageFile(const QString &path, const QString &html, QString *errorText)
{
    QByteArray bytes = encodePageText(html);
    bytes.append("\r\n");

    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (errorText)
        *errorText = saveFailureReason(file);
    return false;
}

} // namespace velmora
