#include "ComputerOpponent.h"

#include "GameFlow.h"
#include "GameWindow.h"
#include "computer/ComputerGunner.h"
#include "computer/RandomFleet.h"
#include "computer/ShotChart.h"
#include "platform/CodePage.h"

#include <QString>

#include <algorithm>
#include <memory>

void ComputerOpponent::LayoutDone(GameFlow& game)
{
    // The computer takes player 2's place without a name box: its fleet is laid at once and
    // never shown.
    GameState& state = game.State();
    std::copy(&state.Players[1]->Cells[0][0], &state.Players[1]->Cells[0][0] + GridSize * GridSize, &fleet_[0][0]);
    fleetKnown_ = true;
    auto computer = std::make_unique<THrac>(ToCodePage(QString::fromUtf8(ComputerNameInFiles)));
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
    const std::optional<GridPoint> shot =
        ChooseShot(state.Level, ShotChart::FromGrid(target.Cells), state.Habits, state.ComputerRandom);
    if (shot)
        hit = game.OpponentFires(shot->x, shot->y);
    if (hit && target.CellsLeft == 0)
        LearnFleet(game);
    // A hit fires again, unless it won; a miss hands "Koniec Ťahu" to player 1.
    if (hit && target.CellsLeft != 0)
        return;
    Stop(game);
    game.OpponentTurnEnded(hit);
}

void ComputerOpponent::Aim(GameFlow& game, int x, int y)
{
    Opponent::Aim(game, x, y);
    const THrac* target = game.State().Players[1].get();
    if (target && target->CellsLeft == 0)
        LearnFleet(game);
}

void ComputerOpponent::GameEnded(GameFlow& game)
{
    LearnFleet(game);
}

void ComputerOpponent::LearnFleet(GameFlow& game)
{
    if (!fleetKnown_)
        return;
    game.State().Habits.Learn(fleet_);
    fleetKnown_ = false;
}

void ComputerOpponent::Stop(GameFlow& game)
{
    game.Window().StopComputerTimer();
}
