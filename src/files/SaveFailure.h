#pragma once

#include <QFileDevice>
#include <QString>

namespace velmora {

// Why a save failed, in words for a message box ("Permission denied."); the
// caller names the file.
QString saveFailureReason(const QFileDevice &file);

} // namespace velmora
