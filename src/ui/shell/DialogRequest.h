#pragma once

// A common dialog object as the windows hold it (fileDialog ... 6): the
// properties set before showing, the properties read after a choice, and the
// three Show calls, which go through the platform services.

#include <QList>
#include <QString>

class QWidget;

namespace velmora {

class PlatformServices;

class DialogRequest
{
public:
    // Flag bits; the callers add them up (2048, 2050, 6144).
    static constexpr int OverwritePrompt = 2;
    static constexpr int PathMustExist = 2048;
    static constexpr int FileMustExist = 4096;
    // Font dialog: list screen and printer fonts.
    static constexpr int BothFonts = 3;

    DialogRequest(PlatformServices &services, QWidget *owner) : m_services(services), m_owner(owner) {}

    QString fileName;
    QString filter;     // "description|pattern|description|pattern"
    QString defaultSuffix; // without the point
    int flags = 0;
    bool cancelFails = false;

    QString fontFamily;
    float fontSize = 0;
    bool bold = false;
    bool italic = false;

    // Each returns false when the user cancelled and cancelFails is set: the
    // caller's failure path. Without cancelFails a cancel returns true and
    // leaves the properties as they were.
    // After a font choice fontFamily holds the family without Qt's foundry tag
    // ("Nimbus Roman", not "Nimbus Roman [urw]").
    bool chooseFileToOpen();
    bool chooseFileToSave();
    bool chooseFont();

    // The "description|pattern" pairs of filter in the form a file dialog shows:
    // "Velmora Files (*.vlm)" per pair (the pattern is in the description here).
    struct FilterEntry {
        QString description;
        QString pattern;
    };
    QList<FilterEntry> filterEntries() const;

    // The chosen name with defaultSuffix appended when it was typed without one.
    QString withDefaultExtension(const QString &name) const;

private:
    bool finish(bool chosen) const { return chosen || !cancelFails; }
    bool finishFile(bool chosen);

    PlatformServices &m_services;
    QWidget *m_owner;
};

} // namespace velmora
