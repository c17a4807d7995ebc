/*
 * Finds the --fallback-folder option and its folder on the game's command line, and tells the
 * player in one box where the saves go instead.
 */
#include "FallbackFolder.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>

std::optional<FallbackFolder> FallbackFolder::FromArguments(const QStringList& arguments)
{
    // The search starts at index 1, so the program's name is never taken for the option.
    const qsizetype option = arguments.indexOf(QStringLiteral("--fallback-folder"), 1);
    if (option < 0 || option + 1 >= arguments.size())
        return std::nullopt;
    return FallbackFolder(arguments[option + 1]);
}

void FallbackFolder::Tell(Dialogs& dialogs, const QString& playingFolder) const
{
    dialogs.MessageBox(QCoreApplication::translate("FallbackFolder", "Uložené hry budú v priečinku %1, lebo priečinok %2 sa nedá vytvoriť.")
                           .arg(playingFolder, wanted_));
}
