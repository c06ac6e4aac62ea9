#pragma once

// The page's background picture on the canvas, tiled from the page's top left
// corner as the browser tiles it, at the canvas's scale. It lies beneath
// every box and lets every click through.

#include <QPixmap>
#include <QWidget>

namespace velmora {

class PageBackdrop : public QWidget
{
    Q_OBJECT
public:
    explicit PageBackdrop(QWidget *page);

    // The picture file; an empty path, or a file that cannot be read as a
    // picture, leaves the page white as the browser leaves it.
    void setPicture(const QString &path);
    QString picturePath() const { return m_path; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void decode();

    QString m_path;
    QPixmap m_tile;
    bool m_decoded = false;
    qreal m_decodedRatio = 0;
};

} // namespace velmora
