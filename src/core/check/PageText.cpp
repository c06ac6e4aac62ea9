/*
 * Returns the text FilePrep writes for the document, then puts back the HTMLOut and HTMLTitle that
 * FilePrep changes.
 */
#include "core/check/PageText.h"

#include "core/document/PageDocument.h"
#include "core/htmlpage/PageWriter.h"

#include <utility>

namespace velmora {

QString pageAsWritten(PageDocument &doc)
{
    const QString title = doc.HTMLTitle;
    QString kept = std::exchange(doc.HTMLOut, QString());
    FilePrep(doc);
    QString page = std::exchange(doc.HTMLOut, std::move(kept));
    doc.HTMLTitle = title;
    return page;
}

} // namespace velmora
