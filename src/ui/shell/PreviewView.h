#pragma once

// The text preview's browser view. The browser engine is large and slow to
// start, so the program never links it: the view comes from a plug-in library
// (velmora-preview) loaded the first time a preview opens, and reaches the
// program only through this interface.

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

// What the plug-in library exports.
class PreviewViewFactory
{
public:
    virtual ~PreviewViewFactory() = default;
    // A new view inside parent; null with *error set when the engine cannot start.
    virtual std::unique_ptr<PreviewView> createView(QWidget *parent, QString *error) = 0;
};

} // namespace velmora

#define VelmoraPreviewViewFactory_iid "net.velmora.dtp.PreviewViewFactory/1"
Q_DECLARE_INTERFACE(velmora::PreviewViewFactory, VelmoraPreviewViewFactory_iid)
