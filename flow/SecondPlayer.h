#pragma once

#include "Opponent.h"

// Player 2 at the same screen: lays out after player 1 while he looks away, fires with the
// same board's clicks, and answers shots from the fleet on this computer.
class SecondPlayer : public Opponent {
public:
    bool PlaysHere(int) const override { return true; }
    void LayoutDone(GameFlow& game) override;
    void TurnBegins(GameFlow&) override {}
    void AnswerShot(GameFlow&, int, int, bool) override {}
    void Stop(GameFlow&) override {}
};
