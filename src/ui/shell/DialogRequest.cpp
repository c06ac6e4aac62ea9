#include "ui/shell/DialogRequest.h"

#include "core/rules/FontFamily.h"
#include "ui/shell/PlatformServices.h"

#include <QFileInfo>
#include <QList>

namespace velmora {

bool DialogRequest::chooseFileToOpen() { return finishFile(m_services.showOpen(m_owner, *this)); }
bool DialogRequest::chooseFileToSave() { return finishFile(m_services.showSave(m_owner, *this)); }

bool DialogRequest::finishFile(bool chosen)
{
    // The default extension is the dialog object's rule, whichever dialog chose the name.
    if (chosen)
        fileName = withDefaultExtension(fileName);
    return finish(chosen);
}
bool DialogRequest::chooseFont()
{
    // Whichever dialog chose it, the family is stored as style sheets name it.
    const bool chosen = m_services.showFont(m_owner, *this);
    if (chosen)
        fontFamily = familyWithoutFoundry(fontFamily);
    return finish(chosen);
}

QList<DialogRequest::FilterEntry> DialogRequest::filterEntries() const
{
    QList<FilterEntry> out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out.append({parts[i], parts[i + 1]});
    return out;
}

QString DialogRequest::withDefaultExtension(const QString &name) const
{
    if (name.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + u'.' + defaultSuffix;
}

} // namespace velmora
