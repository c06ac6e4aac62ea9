/*
 * Does the page-setting rules with plain string work: two hex digits per colour component, exact
 * matches that blank a title, and the removal of double quotes.
 */
#include "core/rules/ColourRules.h"

#include "core/htmlpage/PageWriter.h"

namespace velmora {

QString hexColourText(int red, int green, int blue)
{
    QString text;
    for (int component : {red, green, blue})
        text += QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

QString titleShownInBox(const QString &storedTitle)
{
    // Only exactly one, two or three blanks match; other white space is shown as it is.
    static const QString blankTitles[] = {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("   ")};
    for (const QString &blank : blankTitles)
        if (storedTitle == blank)
            return {};
    return storedTitle == DefaultPageTitle ? QString() : storedTitle;
}

QString withoutDoubleQuotes(QString text) { return text.remove(u'"'); }

} // namespace velmora
