#include "files/SaveFailure.h"

namespace velmora {

QString saveFailureReason(const QFileDevice &file)
{
    QString reason = file.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("The file could not be written; the disk may be full or the folder "
                              "may not accept new files.");
    if (!reason.endsWith(u'.'))
        reason += u'.';
    reason[0] = reason[0].toUpper();
    return reason;
}

} // namespace velmora
