/*
 * Tries storeExitSettings and, when it fails, shows a critical message built from the reported
 * place and reason, then returns false.
 */
#include "ui/shell/ExitSettings.h"

#include "core/settings/StartupSettings.h"
#include "ui/shell/PlatformServices.h"

namespace velmora {

bool writeExitSettings(const PageDocument &doc, const EditSession &session, PlatformServices &services)
{
    QString where, why;
    if (storeExitSettings(doc, session, services, &where, &why))
        return true;
    // A null owner leaves the message box without a parent window.
    services.messageBox(nullptr, settingsNotWrittenText(where, why), QStringLiteral("Settings Not Written"),
                        MsgIcon::Critical);
    return false;
}

} // namespace velmora
