#include "ComputerOpponent.h"

#include "GameFlow.h"
#include "GameWindow.h"
#include "platform/CodePage.h"
#include "rules/ComputerGunner.h"
#include "rules/RandomFleet.h"
#include "rules/ShotChart.h"

#include <QString>

#include <algorithm>
#include <memory>

namespace {

// Whether the grid has a cell a player could fire at: codes below CellHit, which only a
// hand-made file holds, are as closed to the computer as to a player.
bool AnyCellLeftToFire(const THrac& player)
{
    return std::any_of(&player.Cells[0][0], &player.Cells[0][0] + GridSize * GridSize,
                       [](CellCode c) { return c >= CellWater; });
}

} // namespace

void ComputerOpponent::LayoutDone(GameFlow& game)
{
    // The computer takes player 2's place without a name box: its fleet is laid at once and
    // never shown.
    GameState& state = game.State();
    auto computer = std::make_unique<THrac>(ToCodePage(QStringLiteral("Počítač")));
    LayRandomFleet(*computer, state.ComputerRandom);
    state.Players[2] = std::move(computer);
    game.OpponentFleetReady();
}



void ComputerOpponent::TurnBegins(GameFlow& game)
{
    game.Window().StartComputerTimer();
}

void ComputerOpponent::Tick(GameFlow& game)
{
    // No shot falls behind a box: the player could not follow it, and the box may be about
    // to end or replace the game. The shot waits for the next tick.
    if (game.Window().BoxOpen())
        return;
    GameState& state = game.State();
    const THrac& target = *state.Players[2];
    // Only a hand-made file leaves no cell to fire at; the turn then ends as after a miss.
    bool hit = false;
    if (AnyCellLeftToFire(target)) {
        const GridPoint shot = ChooseShot(ShotChart::FromGrid(target.Cells), state.ComputerRandom);
        hit = game.OpponentFires(shot.x, shot.y);
    }
    // A hit fires again, unless it won; a miss hands "Koniec Ťahu" to player 1.
    if (hit && target.CellsLeft != 0)
        return;
    Stop(game);
    game.OpponentTurnEnded(hit);
}

void ComputerOpponent::Stop(GameFlow& game)
{
    game.Window().StopComputerTimer();
}
