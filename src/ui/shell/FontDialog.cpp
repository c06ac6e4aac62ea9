#include "ui/shell/FontDialog.h"

#include "ui/shell/DialogRequest.h"
#include "core/rules/FontFamily.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QPointer>

#include <climits>
#include <cstdlib>

namespace velmora {

namespace {

bool isWidthVariant(const QString &style)
{
    for (const char *word : {"Condensed", "Narrow", "Compressed", "Expanded", "Extended", "Wide"})
        if (style.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// The face of the family that shows the weight and slant asked for. Qt's own
// choice keeps the previous face's name or falls back to the family's first
// face, which may be "Oblique" or "ExtraLight".
QString faceFor(const QString &family, bool bold, bool italic)
{
    QString best;
    int bestScore = INT_MAX;
    const int wantedWeight = bold ? QFont::Bold : QFont::Normal;
    for (const QString &style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        const int score = (face.italic() != italic ? 100000 : 0) + (isWidthVariant(style) ? 10000 : 0)
                        + std::abs(face.weight() - wantedWeight);
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    return best;
}

QFont fontToShow(const QString &family, double pointSize, bool bold, bool italic)
{
    QFont font(family);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    if (const QString face = faceFor(family, bold, italic); !face.isEmpty())
        font.setStyleName(face);
    return font;
}

} // namespace

bool runFontDialog(QWidget *parent, DialogRequest &d)
{
    QFontDialog dialog(parent);
    bool bold = d.bold;
    bool italic = d.italic;
    // A family that is not installed opens on the family the system draws in
    // its place, as the box looks on this desktop; the dialog's own fallback
    // would be its first or default family.
    dialog.setCurrentFont(fontToShow(familyShownFor(d.fontFamily), d.fontSize, bold, italic));

    // What the dialog really shows: the family itself, or its stand-in (which
    // may lack the face asked for).
    const QFont opened = dialog.currentFont();
    QString shownFamily = opened.family();
    bool familyChanged = false;
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, [&](const QFont &font) {
        if (font.family() == shownFamily) {
            // Another face or size of the same family: that is the user's choice.
            bold = font.bold();
            italic = font.italic();
            return;
        }
        shownFamily = font.family();
        familyChanged = true;
        // Once the dialog has finished its own update, show the face that
        // keeps the chosen weight and slant.
        QPointer<QFontDialog> guard(&dialog);
        QMetaObject::invokeMethod(
            &dialog,
            [&, guard] {
                if (!guard)
                    return;
                const QFont now = dialog.currentFont();
                dialog.setCurrentFont(fontToShow(now.family(), now.pointSizeF(), bold, italic));
            },
            Qt::QueuedConnection);
    });

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // What the user left as the dialog showed it keeps the stored value, so OK
    // alone never changes the box.
    const QFont chosen = dialog.selectedFont();
    if (familyChanged)
        d.fontFamily = chosen.family();
    if (chosen.pointSizeF() != opened.pointSizeF())
        d.fontSize = float(chosen.pointSizeF());
    if (familyChanged || chosen.bold() != opened.bold() || chosen.italic() != opened.italic()) {
        d.bold = chosen.bold();
        d.italic = chosen.italic();
    }
    return true;
}

} // namespace velmora
