#pragma once

// The recovery copy: what the program keeps of a page with unsaved changes,
// so that a run that is killed, or a machine that stops, loses nothing older
// than the last copy. It holds the project record exactly as Save writes it,
// and beside it what the record does not hold: the project's name (with its
// folder, as the caption shows it), the selected box and the text of the
// story editor when the editor is open.
//
// The file has CR LF line ends and is plain ASCII around the record (which
// is Windows-1252 or UTF-8, as in the project file):
//
//     Velmora DTP recovery copy 1
//     Written 2025-03-12T14:05:07.123Z
//     Project <the name, UTF-16 little-endian, in base64>
//     Selected 13
//     Editor -                         (closed; open: "+" and its text as above)
//     Record 5234
//     <the record's 5234 bytes, its own CR LF included>
//     Check <SHA-256 of every byte above, in hex>
//
// The names and the editor's text are kept as UTF-16 because a file name may
// hold bytes that are not UTF-8 (lone surrogates here) and must come back as
// it was. The check sum makes a copy that was cut short or changed on the
// disk a damaged copy: it is refused whole, never opened in part.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

struct RecoveryCopy {
    QDateTime written;               // when the copy was made (UTC, to the millisecond)
    QString project;                 // the project's name, "Page1.vlm" or a path
    int selectedSlot = 0;            // 0 (none) or 1..24
    std::optional<QString> editorText; // the story editor's text while it is open
    QByteArray record;               // the project record, as Save writes it

    // The same page and editing state, whenever it was written.
    bool sameContent(const RecoveryCopy &other) const
    {
        return project == other.project && selectedSlot == other.selectedSlot
            && editorText == other.editorText && record == other.record;
    }
};

// The file's bytes for a copy.
QByteArray recoveryCopyBytes(const RecoveryCopy &copy);

// The copy a file holds, checked whole: the layout above, the check sum, and
// a record the program reads. Nothing, with the reason in words that follow
// "The recovery copy" ("is cut short", "fails its check sum", ...), when the
// file is no such copy or is damaged.
std::optional<RecoveryCopy> readRecoveryCopy(const QByteArray &bytes, QString *problem);

} // namespace velmora
