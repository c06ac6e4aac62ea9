/*
 * Runs the page check from the command line. It reads the project, writes its page, checks that
 * page at once and turns the outcome into an exit code, with one text line for each problem.
 */
#include "ui/check/CheckCommand.h"

#include "core/htmlpage/PageWriter.h"
#include "ui/check/PageChecker.h"
#include "ui/shell/CommandLine.h"

#include <QFileInfo>
#include <QDir>

namespace velmora {

int checkProjectPage(PageDocument &doc, PlatformServices &services, const QString &file, QStringList *lines,
                     QString *error)
{
    if (readProjectForPage(doc, file, error) != ExitOk)
        return ExitCannotRead;
    const QFileInfo project(file);
    // completeBaseName keeps everything but the last suffix, so brochure.v2.vlm becomes
    // brochure.v2.html.
    const QString pagePath = project.absoluteDir().filePath(project.completeBaseName() + QStringLiteral(".html"));
    PageChecker checker(services);
    const CheckOutcome outcome = checker.checkNow(writePage(doc), pagePath);
    if (!outcome.checked) {
        *error = outcome.error;
        return ExitNotChecked;
    }
    for (const PageProblem &p : outcome.problems)
        *lines << p.line();
    return outcome.problems.isEmpty() ? ExitOk : ExitProblemsFound;
}

} // namespace velmora
