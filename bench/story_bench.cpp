// Times the tag colouring of a 100 KB story in the story editor's buffer,
// starting from uncoloured text as after loading a box's story. Run by hand;
// prints the median time per colouring (target: at most 100 ms).

#include "core/story/StoryBuffer.h"
#include "core/story/TagColouring.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString story;
    while (story.size() < 100 * 1024)
        story += QStringLiteral("<P>\nVelmora lays out <B>one page</B>, <I>box</I> by box, "
                                "with <A HREF=\"more.html\">links</A>&nbsp;&nbsp;and breaks.<BR>\n");
    story.truncate(100 * 1024);

    std::vector<double> ms;
    for (int run = 0; run < 11; ++run) {
        QTextDocument doc;
        StoryBuffer buffer(&doc);
        buffer.setText(story);
        buffer.select(int(story.size() / 2));
        QElapsedTimer timer;
        timer.start();
        colourTags(buffer);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("TagHighlight, %lld characters: median %.1f ms (min %.1f, max %.1f)\n",
                static_cast<long long>(story.size()), ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
