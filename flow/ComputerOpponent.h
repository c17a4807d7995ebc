#pragma once

#include "Opponent.h"
#include "rules/CellCodes.h"
#include "rules/Grid.h"


// The computer as player 2: lays its fleet at random the moment player 1's is done, never
// shows it, and fires one shot a tick of Timer1 on its turn, at the game's level. A game
// that reached the battle and ended by a win or "Ukončiť Hru" teaches it player 1's fleet.
class ComputerOpponent : public Opponent {
public:
    bool PlaysHere(int k) const override { return k == 1; }
    void LayoutDone(GameFlow& game) override;
    void TurnBegins(GameFlow& game) override;
    void AnswerShot(GameFlow&, int, int, bool) override {}
    void Aim(GameFlow& game, int x, int y) override;
    void Tick(GameFlow& game) override;
    void GameEnded(GameFlow& game) override;
    void Stop(GameFlow& game) override;
    bool IsComputer() const override { return true; }

private:
    // Teaches the game's habits player 1's fleet as laid, once; a loaded battle has none.
    void LearnFleet(GameFlow& game);

    bool fleetKnown_ = false;
    CellCode fleet_[GridSize][GridSize] = {};
};
