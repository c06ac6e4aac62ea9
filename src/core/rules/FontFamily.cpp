/*
 * Cleans and resolves font family names: one function strips Qt's bracketed foundry tag, the other
 * asks Qt's font matching which family is drawn for a name.
 */
#include "core/rules/FontFamily.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace velmora {

QString familyWithoutFoundry(const QString &family)
{
    if (!family.endsWith(u']'))
        return family;
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    // At 0 nothing would stand before the tag, so the name is kept whole.
    if (open <= 0)
        return family;
    QString name = family.left(open);
    // Blanks before the tag go too; a name left empty falls back to the original.
    while (name.endsWith(u' '))
        name.chop(1);
    return name.isEmpty() ? family : name;
}

QString familyShownFor(const QString &family)
{
    if (family.isEmpty() || QFontDatabase::hasFamily(family))
        return family;
    // QFontInfo reports the family actually matched for a QFont of that name.
    const QString substitute = QFontInfo(QFont(family)).family();
    return substitute.isEmpty() ? family : substitute;
}

} // namespace velmora
