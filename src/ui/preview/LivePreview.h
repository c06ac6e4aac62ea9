#pragma once

// The text preview at work: the Text Preview command starts it, and the main
// window's timer refreshes it every half second while the preview is wanted.
// A refresh rebuilds the one-box page, writes preview.html only when the page
// changed, and has the browser view show it.

#include <QString>

namespace velmora {

class PreviewView;
class PreviewWindow;
class WindowContext;

// The live preview of a run. It outlives the preview window, so that a
// preview closed and shown again writes its file only when the page changed.
class LivePreview
{
public:
    explicit LivePreview(WindowContext &ctx) : m_ctx(ctx) {}

    // The Text Preview command: from now on the preview is wanted, and it
    // opens on preview.html.
    void start();
    // Shows the preview window and brings it and its page up to date.
    void refresh();
    // The browser view cannot show the preview: the preview ends and the user
    // is told why, once.
    void fail(const QString &reason);
    // The preview page's file: preview.html in the output folder.
    QString filePath() const;

private:
    // The window, loaded if need be and raised; null when it has no view.
    PreviewWindow *raisedWindow();
    void showLastWrittenPage(PreviewView &view);
    void fitToBox(PreviewWindow &window, PreviewView &view, int slot);
    void writeIfChanged(PreviewWindow &window, const QString &page);

    WindowContext &m_ctx;
    // The page in preview.html.
    QString m_writtenPage;
    // The last refresh wrote a new page: the view reloads on the next one.
    bool m_reloadDue = false;
};

} // namespace velmora
