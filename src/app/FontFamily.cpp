/*
 * Drops a final " [tag]" and the blanks before it; a family without that tag, or with nothing
 * before it, returns unchanged.
 */
#include "app/FontFamily.h"

namespace velmora {

QString familyWithoutFoundry(const QString &family)
{
    if (!family.endsWith(u']'))
        return family;
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    if (open <= 0)
        return family;
    QString name = family.left(open);
    while (name.endsWith(u' '))
        name.chop(1);
    return name.isEmpty() ? family : name;
}

} // namespace velmora
