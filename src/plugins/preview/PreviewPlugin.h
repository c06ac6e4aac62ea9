#pragma once

// The plug-in object of the velmora-preview library: the preview's views and
// the page check's probes.

#include "ui/shell/PreviewView.h"

#include <QObject>

namespace velmora {

class PreviewPlugin : public QObject, public PreviewViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelmoraPreviewViewFactory_iid)
    Q_INTERFACES(velmora::PreviewViewFactory)
public:
    std::unique_ptr<PreviewView> createView(QWidget *parent, QString *error) override;
    std::unique_ptr<PageProbe> createProbe(QString *error) override;
};

} // namespace velmora
