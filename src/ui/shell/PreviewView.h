#pragma once

// The browser engine's two services to the program: the text preview's view,
// and the page probe that measures a page for the page check. The engine is
// large and slow to start, so the program never links it: both come from a
// plug-in library (velmora-preview) loaded the first time either is needed,
// and reach the program only through this interface.

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

namespace velmora {

class PreviewView
{
public:
    virtual ~PreviewView() = default;

    // The widget that shows the page; it is a child of the parent the view
    // was made for and goes away with it.
    virtual QWidget *widget() = 0;
    // Shows a local file.
    virtual void navigate(const QString &localFile) = 0;
    // Reads the shown file again.
    virtual void refresh() = 0;
    // The file name of the document shown (or being loaded), without its
    // folder: "preview.html". Empty before the first navigation.
    virtual QString documentName() const = 0;
    // Called when the engine behind the view cannot show pages at all
    // (its page process failed to start or died), with a text for the user.
    virtual void setFailureHandler(std::function<void(const QString &)> handler) = 0;
};

// Loads pages in the engine off screen, one at a time, and runs a script on
// each once it has loaded with its pictures. Needs no display.
class PageProbe
{
public:
    virtual ~PageProbe() = default;

    // The script's value as text, or an error for the user; one of them is empty.
    using Done = std::function<void(const QString &result, const QString &error)>;
    // Loads html as if it were the local file pageFile, so that names in it
    // resolve beside that file (nothing is written there), runs script on it
    // and calls done, always later, never from within load(). A load asked
    // for while another runs ends the earlier one, whose done is not called.
    // Nothing is fetched from the network, and the page's own scripts do not
    // run; the given script runs in a world of its own.
    virtual void load(const QString &html, const QString &pageFile, const QString &script, Done done) = 0;
    // The family the engine shows text in when it has none of those asked for.
    virtual QString defaultFontFamily() const = 0;
};

// What the plug-in library exports.
class PreviewViewFactory
{
public:
    virtual ~PreviewViewFactory() = default;
    // A new view inside parent; null with *error set when the engine cannot start.
    virtual std::unique_ptr<PreviewView> createView(QWidget *parent, QString *error) = 0;
    // A new page probe; null with *error set when the engine cannot start.
    virtual std::unique_ptr<PageProbe> createProbe(QString *error) = 0;
};

} // namespace velmora

#define VelmoraPreviewViewFactory_iid "net.velmora.dtp.PreviewViewFactory/2"
Q_DECLARE_INTERFACE(velmora::PreviewViewFactory, VelmoraPreviewViewFactory_iid)
