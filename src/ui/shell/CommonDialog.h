#pragma once

// A common dialog object as the windows hold it (CommonDialog1 ... 6): the
// properties set before showing, the properties read after a choice, and the
// three Show calls, which go through the platform services.

#include <QList>
#include <QString>

class QWidget;

namespace velmora {

class PlatformServices;

class CommonDialog
{
public:
    // Flag bits; the callers add them up (2048, 2050, 6144).
    static constexpr int OverwritePrompt = 2;
    static constexpr int PathMustExist = 2048;
    static constexpr int FileMustExist = 4096;
    // Font dialog: list screen and printer fonts.
    static constexpr int BothFonts = 3;

    CommonDialog(PlatformServices &services, QWidget *owner) : m_services(services), m_owner(owner) {}

    QString FileName;
    QString Filter;     // "description|pattern|description|pattern"
    QString DefaultExt; // without the point
    int Flags = 0;
    bool CancelError = false;

    QString FontName;
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;

    // Each returns false when the user cancelled and CancelError is set: the
    // caller's failure path. Without CancelError a cancel returns true and
    // leaves the properties as they were.
    // After a font choice FontName holds the family without Qt's foundry tag
    // ("Nimbus Roman", not "Nimbus Roman [urw]").
    bool ShowOpen();
    bool ShowSave();
    bool ShowFont();

    // The "description|pattern" pairs of Filter in the form a file dialog shows:
    // "Velmora Files (*.vlm)" per pair (the pattern is in the description here).
    struct FilterEntry {
        QString description;
        QString pattern;
    };
    QList<FilterEntry> filterEntries() const;

    // The chosen name with DefaultExt appended when it was typed without one.
    QString withDefaultExtension(const QString &name) const;

private:
    bool finish(bool chosen) const { return chosen || !CancelError; }
    bool finishFile(bool chosen);

    PlatformServices &m_services;
    QWidget *m_owner;
};

} // namespace velmora
