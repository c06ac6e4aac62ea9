#pragma once

// "Text Preview": the selected text box alone, drawn by the browser view. The
// main window's timer keeps it up to date (see LivePreview.h); the window
// itself only holds the view and says whether it is loaded.

#include "ui/shell/ChildWindow.h"

#include <memory>

namespace velmora {

class PreviewView;

class PreviewWindow : public ChildWindow
{
    Q_OBJECT
public:
    // Loading: the browser view is made, the window is centred on the screen
    // and shown, and the view is sent to preview.html.
    explicit PreviewWindow(WindowContext &ctx);
    ~PreviewWindow() override;

    // The file the window shows when it is loaded.
    QString StartingAddress;

    // The browser view; null when none could be made, and then viewError()
    // says why.
    PreviewView *view() const { return m_view.get(); }
    const QString &viewError() const { return m_viewError; }

    QWidget *brwWebBrowser() const;
    QWidget *picAddress() const { return m_picAddress; }

    // The preview follows the size of the box it shows, so unlike the other
    // windows it changes its fixed size after loading.
    void resizeTwips(int widthTwips, int heightTwips);

    // F12 here closes the preview before the page output.
    bool keyDown(int keyCode) override;

protected:
    void unloadSteps() override;

private:
    std::unique_ptr<PreviewView> m_view;
    QString m_viewError;
    QWidget *m_picAddress;
    bool m_engineFailed = false;
};

} // namespace velmora
