#pragma once

// The editing state of a run, beside the page document: what the windows
// remember between commands and hand to each other (the selected box, the
// panels' option choices, the font sample's values, the colour mixer's target,
// place and palette, the file names of the file dialogs, the preview flags).
// None of it is in the project file. MainWindow owns the single instance and
// hands it out by reference; it is never copied.
//
// Member names are the field names of the program, as in PageDocument, so the
// name index reaches them too (PageDocument::field(name, session)); the
// choices held as named values (Choices.h) are not in the index.

#include "core/document/Choices.h"
#include "core/document/PageDocument.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace velmora {

class EditSession
{
public:
    EditSession() = default;
    EditSession(const EditSession &) = delete;
    EditSession &operator=(const EditSession &) = delete;

    // The selected box (0: none), and the box whose properties were copied.
    qint16 TextImageIdent = 0;
    qint16 CopyTextIdent = 0;

    // The colour mixer: what it was opened for, where it stood, its palette
    // of three colours, and the link window's colour store.
    ColourTarget ColorIndex = ColourTarget::None;
    qint16 Colortop = 0, ColorLeft = 0;
    qint16 ScratchRed1 = 0, ScratchGreen1 = 0, ScratchBlue1 = 0;
    qint16 ScratchRed2 = 0, ScratchGreen2 = 0, ScratchBlue2 = 0;
    qint16 ScratchRed3 = 0, ScratchGreen3 = 0, ScratchBlue3 = 0;
    qint16 ScratchRed = 0, ScratchGreen = 0, ScratchBlue = 0;

    // The panels' alignment and stacking order choices; nothing until a
    // panel first shows a box or the page is reset.
    std::optional<TextAlignment> OptionA;
    std::optional<StackingOrder> OptionZ;

    // The font sample's values, as the text panel last loaded them.
    QString FontstyleTemp, FontWeightTemp;
    qint32 FFontSize = 0;
    qint16 FontColourTempRed = 0, FontColourTempGreen = 0, FontColourTempBlue = 0;

    // Run flags.
    bool FRmPosFirstLoad = false;
    bool Loadingfile = false;
    bool Wpreview = false, BrowserActive = false, CopyBrowserActive = false;
    SaveKind SaveFileType = SaveKind::None;
    bool OpenFlag = false;

    // The file names the file dialogs start from (four of them are settings).
    QString SaveFileName, OpenFileName, ImageFileName, SaveHtmlFileName;

    // The field called `name` (exact spelling), or nothing.
    std::optional<FieldRef> field(QStringView name);

    // Every field name of the editing state, in a fixed order.
    static const QStringList &fieldNames();
};

// The values a run begins with. File names that come from the per-user
// settings are left alone.
void applyStartValues(EditSession &session);

// What New and Open give the editing state before the page is replaced.
void applyResetValues(EditSession &session);

} // namespace velmora
