#include "ui/shell/CommonDialog.h"

#include "core/rules/FontFamily.h"
#include "ui/shell/PlatformServices.h"

#include <QFileInfo>
#include <QList>

namespace velmora {

bool CommonDialog::ShowOpen() { return finishFile(m_services.showOpen(m_owner, *this)); }
bool CommonDialog::ShowSave() { return finishFile(m_services.showSave(m_owner, *this)); }

bool CommonDialog::finishFile(bool chosen)
{
    // The default extension is the dialog object's rule, whichever dialog chose the name.
    if (chosen)
        FileName = withDefaultExtension(FileName);
    return finish(chosen);
}
bool CommonDialog::ShowFont()
{
    // Whichever dialog chose it, the family is stored as style sheets name it.
    const bool chosen = m_services.showFont(m_owner, *this);
    if (chosen)
        FontName = familyWithoutFoundry(FontName);
    return finish(chosen);
}

QList<CommonDialog::FilterEntry> CommonDialog::filterEntries() const
{
    QList<FilterEntry> out;
    const QStringList parts = Filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out.append({parts[i], parts[i + 1]});
    return out;
}

QString CommonDialog::withDefaultExtension(const QString &name) const
{
    if (name.isEmpty() || DefaultExt.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + u'.' + DefaultExt;
}

} // namespace velmora
