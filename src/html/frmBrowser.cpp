#include "html/frmBrowser.h"

#include "app/PlatformServices.h"
#include "app/PreviewView.h"
#include "app/frmMDI.h"
#include "html/TextPreview.h"
#include "model/PageDocument.h"
#include "model/Units.h"

#include <QPointer>

namespace velmora {

frmBrowser::frmBrowser(frmMDI &mdi) : MdiChild(mdi, QStringLiteral("frmBrowser"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Text Preview"));
    setFixedSizeTwips(4845, 4755);
    // An empty strip along the top edge; the view stands in front of it.
    m_picAddress = new QWidget(content());
    m_picAddress->setObjectName(QStringLiteral("picAddress"));
    m_picAddress->setGeometry(twipsRect(0, 0, 4845, 675));

    PageDocument &doc = mdi.doc();
    doc.BrowserActive = true;
    m_view = mdi.services().createPreviewView(content(), &m_viewError);
    if (m_view) {
        QWidget *v = m_view->widget();
        v->setGeometry(twipsRect(0, 0, 6960, 6255));
        v->raise();
        // The engine can fail long after the view was made; the preview then
        // ends with one message, however often the engine reports. Not from
        // inside the engine's own signal: the end of the preview destroys the view.
        QPointer<frmBrowser> self(this);
        m_view->setFailureHandler([self](const QString &text) {
            if (!self || self->m_engineFailed)
                return;
            self->m_engineFailed = true;
            QPointer<frmMDI> owner(&self->m_mdi);
            QMetaObject::invokeMethod(
                owner, [owner, text] { if (owner) previewFailed(*owner, text); }, Qt::QueuedConnection);
        });
    }

    const QSize screen = mdi.services().screenSize();
    moveTwips((screen.width() * TwipsPerPixel - widthTwips()) / 2,
              (screen.height() * TwipsPerPixel - heightTwips()) / 2);
    show();
    StartingAddress = previewFilePath(mdi.services());
    if (m_view && !StartingAddress.isEmpty())
        m_view->navigate(StartingAddress);
}

frmBrowser::~frmBrowser() = default;

QWidget *frmBrowser::brwWebBrowser() const { return m_view ? m_view->widget() : nullptr; }

void frmBrowser::resizeTwips(int widthTwips, int heightTwips)
{
    // Every tick asks again; only a new size is worth a new layout.
    const QSize client(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (content()->size() == client && minimumSize() == maximumSize())
        return;
    // A fixed size holds the window at its old size; release it first.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSizeTwips(widthTwips, heightTwips);
}

bool frmBrowser::keyDown(int keyCode)
{
    if (keyCode == KeyF12) {
        frmMDI &mdi = m_mdi;
        close();
        mdi.HTMLOutput();
        return true;
    }
    return MdiChild::keyDown(keyCode);
}

void frmBrowser::unloadSteps()
{
    PageDocument &doc = m_mdi.doc();
    doc.Wpreview = false;
    doc.BrowserActive = false;
}

} // namespace velmora
