#pragma once

#include "Opponent.h"

// The computer as player 2: lays its fleet at random the moment player 1's is done, never
// shows it, and fires one shot a tick of Timer1 on its turn.
class ComputerOpponent : public Opponent {
public:
    bool PlaysHere(int k) const override { return k == 1; }
    void LayoutDone(GameFlow& game) override;
    void TurnBegins(GameFlow& game) override;
    void AnswerShot(GameFlow&, int, int, bool) override {}
    void Tick(GameFlow& game) override;
    void Stop(GameFlow& game) override;
    bool IsComputer() const override { return true; }
};
