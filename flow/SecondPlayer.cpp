#include "SecondPlayer.h"

#include "BoardCanvas.h"
#include "GameFlow.h"
#include "GameWindow.h"

void SecondPlayer::LayoutDone(GameFlow& game)
{
    if (game.State().Turn == 0) {
        // Player 1 looks away: the board is hidden while player 2 types his name.
        game.State().BoardImage->SetShown(false);
        game.BeginSecondPlacement();
        return;
    }
    game.OpponentFleetReady();
}


