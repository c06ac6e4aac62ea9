#include "core/story/StoryPlace.h"

#include "core/document/PageDocument.h"
#include "core/story/StoryMarkup.h"

namespace velmora {

namespace {

// A bar in the project file stands for a double quote; a typed bar is kept
// as a character reference, which every browser shows as a bar.
QString withoutTypedBars(QString story)
{
    return story.replace(u'|', QStringLiteral("&#124;"));
}

} // namespace

QString storyToPlace(const QString &selected, const QString &whole)
{
    return isEmptyStory(selected) ? whole : selected;
}

PlaceResult PlaceText(PageDocument &doc, int n, const QString &story)
{
    if (isTextSlot(n)) {
        doc.Story[n] = withoutTypedBars(story);
        storeStoryWithBars(doc, n);
        return PlaceResult::Placed;
    }
    if (isImageSlot(n))
        return PlaceResult::ImageBox;
    return PlaceResult::NoBox;
}

void storeStoryWithBars(PageDocument &doc, int n)
{
    doc.StoryTemp[n] = doc.Story[n];
    doc.Story[n].replace(u'"', u'|');
}

QString displayedStory(const QString &stored)
{
    return QString(stored).replace(u'|', u'"');
}

QString storyForEditor(const QString &storyTemp)
{
    return QString(storyTemp).replace(QStringLiteral("&#124;"), QStringLiteral("|"));
}

} // namespace velmora
