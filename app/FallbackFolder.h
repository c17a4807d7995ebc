#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class Dialogs;

// The player's own game folder that the launcher could not make (no home, or one where no
// folder can be made). The launcher then starts the game in a private folder under the
// system's temporary folder and names the folder it wanted after --fallback-folder, so
// that the game can tell the player where the saves go.
class FallbackFolder {
public:
    // From the game's command line, the program's name first: present when it holds
    // `--fallback-folder <folder>`; the option without a folder after it counts as absent.
    static std::optional<FallbackFolder> FromArguments(const QStringList& arguments);

    const QString& Wanted() const { return wanted_; }

    // The one box of such a start, naming `playingFolder`, where the game runs and its
    // saves land, and the folder that could not be made.
    void Tell(Dialogs& dialogs, const QString& playingFolder) const;

private:
    explicit FallbackFolder(QString wanted) : wanted_(std::move(wanted)) {}

    QString wanted_;
};
