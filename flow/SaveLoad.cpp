// "Uložiť hru" and "Načítať hru": the battle to and from a saved-game file.

#include "GameFlow.h"

#include "BoardCanvas.h"
#include "ComputerOpponent.h"
#include "SecondPlayer.h"
#include "GameWindow.h"
#include "SavedGame.h"
#include "Tplocha.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/OpenDialog.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>

namespace {

// A saved game is a few kilobytes; anything much larger was chosen by mistake and would
// only fill memory and the window's caption.
constexpr std::size_t LargestSavedGameFile = 1024 * 1024;
// Shown for a file cut short, or one whose counts disagree with its grids.
constexpr const char* NotASavedGameMessage = QT_TRANSLATE_NOOP("GameFlow", "Súbor nie je celá uložená hra");

// A player made by a load where none is left to overwrite.
void EnsurePlayer(GameState& state, int k, const char* name)
{
    if (!state.Players[k] || state.GameEnded)
        state.Players[k] = std::make_unique<THrac>(name);
}

} // namespace

void GameFlow::Uloihru1Click()
{
    // Cancel saves nothing: the default name may hold another battle.
    const std::optional<QString> name = window_.dialogs().InputQuery(
        QCoreApplication::translate("GameFlow", "Uložiť hru"), QCoreApplication::translate("GameFlow", "Uložiť ako ..."), QStringLiteral("save1.txt"), Dialogs::InputChars::Any);
    if (!name)
        return;
    state_.SavePath = *name;
    // An emptied name is refused by the file layer ("Invalid filename") before anything
    // is written, and a failed write leaves any earlier file as it was.
    const SavedGame game{{RecordOf(*state_.Players[1]), RecordOf(*state_.Players[2])}, opponent_->IsComputer()};
    WriteWholeFile(SystemName(state_.SavePath), WriteSavedGame(game));
}

void GameFlow::Natahru1Click()
{
    // Cancel loads nothing: reloading the last file would throw away every move since.
    OpenDialog& openDialog = window_.FileOpenDialog();
    if (!openDialog.Execute(window_.dialogs()))
        return;
    state_.SavePath = openDialog.FileName;

    // The whole file is read and checked before anything of the game changes, so a bad
    // file leaves the game exactly as it was.
    SavedGame saved;
    try {
        saved = ReadSavedGame(ReadWholeFile(SystemName(state_.SavePath), LargestSavedGameFile));
    } catch (const FileTooLargeError&) {
        throw PlatformError(QCoreApplication::translate("GameFlow", NotASavedGameMessage).toStdString());
    } catch (const MalformedNumberError&) {
        throw InOutError(ErrorInvalidNumericInput);
    } catch (const DamagedSavedGameError&) {
        throw PlatformError(QCoreApplication::translate("GameFlow", NotASavedGameMessage).toStdString());
    }

    // The loaded battle starts on player 1's turn: no shot of the opponent's turn, if one
    // was under way, may follow, and the game it replaces is over.
    window_.StopComputerTimer();
    opponent_->Stop(*this);
    if (saved.AgainstComputer)
        ReplaceOpponent(std::make_unique<ComputerOpponent>());
    else
        ReplaceOpponent(std::make_unique<SecondPlayer>());
    state_.AwaitingOpponent = false;
    EnsurePlayer(state_, 1, "nieco nenormalne");
    EnsurePlayer(state_, 2, "nieco normalne");
    CopyInto(saved.Players[0], *state_.Players[1]);
    CopyInto(saved.Players[1], *state_.Players[2]);
    state_.GameEnded = false;
    state_.BoardView = std::make_unique<Tplocha>(window_, state_);

    state_.BoardImage = &window_.Board();
    window_.ShowPalette(false);
    window_.ShowEndTurn();
    ApplyPhase(window_, Phase::Battle, Command::EndTurn);
    state_.Turn = 0;
    state_.BoardView->ShowHidden(1);
    ApplyPhase(window_, Phase::Battle, Command::EndGame);
    ApplyStartCommands(window_, Phase::Battle);
    state_.Placing = false;
    state_.BoardImage->SetShown(true);
    ApplyPhase(window_, Phase::Battle, Command::Save);
    window_.MovesBegin();
}
