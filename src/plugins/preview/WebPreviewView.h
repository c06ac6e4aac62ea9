#pragma once

// The preview's browser view made of the Qt WebEngine view.

#include "ui/shell/PreviewView.h"

#include <QObject>
#include <QPointer>

class QWebEngineView;

namespace velmora {

class WebPreviewView : public PreviewView
{
public:
    explicit WebPreviewView(QWidget *parent);
    ~WebPreviewView() override;

    QWidget *widget() override;
    void navigate(const QString &localFile) override;
    void refresh() override;
    QString documentName() const override;
    void setFailureHandler(std::function<void(const QString &)> handler) override;

private:
    void fail(const QString &text);

    QPointer<QWebEngineView> m_view;
    // The last file asked for: the engine reports a URL only once loading has
    // begun, and the preview must not navigate again meanwhile.
    QString m_requestedName;
    std::function<void(const QString &)> m_failureHandler;
    QMetaObject::Connection m_connection;
    bool m_failed = false;
};

} // namespace velmora
