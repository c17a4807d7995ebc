/*
 * Runs the file-open dialog and keeps the chosen name in FileName as an absolute path.
 */
#include "OpenDialog.h"

#include "platform/Dialogs.h"

#include <QFileInfo>

bool OpenDialog::Execute(Dialogs& dialogs)
{
    const QString shownFilter = Filter.section(QLatin1Char('|'), 0, 0);
    const std::optional<QString> chosen = dialogs.OpenFileName(shownFilter, FileName);
    if (!chosen)
        return false;
    QString name = *chosen;
    // With DefaultExt "txt", "save" becomes "save.txt", but "save." keeps its trailing dot and
    // gets no extension.
    if (!DefaultExt.isEmpty() && QFileInfo(name).suffix().isEmpty() && !name.endsWith(QLatin1Char('.')))
        name += QLatin1Char('.') + DefaultExt;
    FileName = QFileInfo(name).absoluteFilePath();
    return true;
}
