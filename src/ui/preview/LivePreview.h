#pragma once

// The text preview at work: the Text Preview command, and refreshTextPreview, which the
// main window's timer runs every half second while the preview is wanted. It
// rebuilds the one-box page, writes preview.html only when the page changed,
// and has the browser view show it.

#include <QString>

namespace velmora {

class PlatformServices;
class WindowContext;

// The live preview of a run. It outlives the preview window, so that a
// preview closed and shown again writes its file only when the page changed.
class LivePreview
{
public:
    explicit LivePreview(WindowContext &ctx) : m_ctx(ctx) {}

    // Shows the preview window and brings it and its page up to date.
    void refresh();

private:
    WindowContext &m_ctx;
    // The page in preview.html.
    QString m_writtenPage;
    // The last refresh wrote a new page: the view reloads on the next one.
    bool m_reloadDue = false;
};

// The context's live preview, refreshed.
void refreshTextPreview(WindowContext &ctx);

// The preview page's file: preview.html in the output folder.
QString previewFilePath(PlatformServices &services);

// The browser view cannot show the preview: the preview ends and the user
// is told why, once.
void previewFailed(WindowContext &ctx, const QString &reason);

} // namespace velmora
