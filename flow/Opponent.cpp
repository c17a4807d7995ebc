/*
 * Default opponent steps: a shot answered at once from the grid here, and a miss offering "Koniec
 * Ťahu".
 */
#include "Opponent.h"

#include "GameFlow.h"
#include "GameWindow.h"

void Opponent::Aim(GameFlow& game, int x, int y)
{
    const GameState& state = game.State();
    game.ShotAnswered(x, y, state.Players[state.Turn + 1]->Cells[x][y] > 0);
}

void Opponent::TurnOver(GameFlow& game)
{
    game.Window().Offer(Command::EndTurn, true);
}
