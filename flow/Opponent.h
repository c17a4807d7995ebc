#pragma once

#include "PhaseCommands.h"

class GameFlow;

// The other side of a game: the second player at this screen, the computer, or a player at
// another computer. The game's handlers talk to whichever it is through this, and it
// answers through GameFlow's OpponentFleetReady, ShotAnswered, OpponentFires and PassTurn,
// at once or later, so no handler asks which kind it faces.
class Opponent {
public:
    virtual ~Opponent() = default;

    // Whether Players[k] (1 or 2) moves at this screen: lays out on this board, fires with
    // its clicks.
    virtual bool PlaysHere(int k) const = 0;
    // "Hotovo" under a fleet laid at this screen. Once both fleets are laid,
    // game.OpponentFleetReady() follows, at once or when the opponent is done (a remote
    // fleet stays unknown: only its commitment comes).
    virtual void LayoutDone(GameFlow& game) = 0;
    // The player at this screen fired at (x, y) of the opponent's fleet, a cell not fired at
    // yet; the answer comes by game.ShotAnswered(x, y, hit). A fleet on this computer
    // answers at once from its grid.
    virtual void Aim(GameFlow& game, int x, int y);
    // The player on turn has missed. At one screen the turn passes by "Koniec Ťahu", which
    // this offers; between two screens it passes by itself.
    virtual void TurnOver(GameFlow& game);
    // The opponent's turn has begun and he does not play here: his shots come by
    // game.OpponentFires.
    virtual void TurnBegins(GameFlow& game) = 0;
    // His shot at (x, y) is about to be drawn, with this result: what he is told, before
    // any box a win opens.
    virtual void AnswerShot(GameFlow& game, int x, int y, bool hit) = 0;
    // One tick of Timer1.
    virtual void Tick(GameFlow&) {}
    // "Ukončiť Hru": the game in hand ends, after a win or before one.
    virtual void GameEnded(GameFlow&) {}
    // The game is over, by a win, "Ukončiť Hru", a load or the program's end: no more moves,
    // no timer.
    virtual void Stop(GameFlow& game) = 0;
    // The window is closing: what the opponent was told on stopping gets at most a moment
    // to leave.
    virtual void Flush() {}

    // Whether the player here, on turn, may fire now: not while his last shot waits for its
    // answer, nor in the pause after his miss.
    virtual bool MayFire() const { return true; }

    // The phases the battle's commands follow: whether a save is offered on the turns.
    virtual Phase BattlePhase() const { return Phase::Battle; }
    virtual Phase OpponentFiringPhase() const { return Phase::ComputerFiring; }
    // Whether a saved game marks player 2 as the computer.
    virtual bool IsComputer() const { return false; }
};
