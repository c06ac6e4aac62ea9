#pragma once

// The file commands of the menu: New, Open File, Save As, Save and Save HTML,
// with the open and save flows behind them. The commands themselves are
// MainWindow's menu handlers (FileCommands.cpp); what they share is here.

#include <QString>

namespace velmora {

class DialogRequest;
class EditSession;
class PageDocument;
class MainWindow;

inline const QString ProjectFilter = QStringLiteral("Velmora Files (*.vlm)|*.vlm");
inline const QString HtmlFilter = QStringLiteral("HTML Files (*.html)|*.html");
inline const QString DefaultProjectName = QStringLiteral("Page1.vlm");

// The page holds content when at least one of the 24 boxes stands on the
// canvas (its left is not the parking position).
bool pageHoldsContent(MainWindow &mdi);

// "Do you wish to save any changes to", CR LF, the project name, "?": the
// text of the save prompt and of the exit prompt.
QString savePromptText(const EditSession &session);

// A save dialog for the project file, cancel reported as a failure.
void setProjectSaveDialog(DialogRequest &dialog, const QString &fileName, int flags);

// Writes the project record to path. On success the project takes that name
// (caption included) and true is returned; on failure the user is told which
// file and why, the file that was there stays as it was, and the name stays.
bool saveProjectAs(MainWindow &mdi, const QString &path);

// The open flow: asks for a project file (or takes fileToOpen when one is
// given) and reads it into the document, which the caller has reset.
void openProjectFlow(MainWindow &mdi, const QString &fileToOpen = {});

// The save flow for the kind of save in the editing state (SaveFileType).
void saveProjectAsFlow(MainWindow &mdi);

// Opens a named project file the way Open File does, with the save prompt
// first when the page holds boxes; only the file dialog is left out. A file
// that cannot be read or would be refused is told before anything is asked
// or reset.
void openProjectFile(MainWindow &mdi, const QString &path);

} // namespace velmora
