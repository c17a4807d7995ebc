#pragma once

#include "GameState.h"
#include "PhaseCommands.h"
#include "rules/BoardWindow.h"

#include <Qt>

#include <memory>

class GameWindow;
class Opponent;

// The game's handlers: a game from "Nová hra" to its end, and the battle to and from a
// file. The window wires each of its controls to the handler of the same name and runs it
// through the guard; a handler reaches the window back only through GameWindow, and the
// other side of the game only through its Opponent. To the rules, the game is the
// BoardWindow they report to. Each window has one, with its own state.
class GameFlow : public BoardWindow {
public:
    explicit GameFlow(GameWindow& window);
    ~GameFlow() override;

    GameState& State() { return state_; }
    const GameState& State() const { return state_; }
    GameWindow& Window() { return window_; }

    // flow/GameFlow.cpp: a game from its start to its end.
    void Novhra1Click();
    void Hraspoitaom1Click();
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void KoniecProgramu1Click();
    void UkoniHru1Click();
    // One tick of Timer1, which runs only while the computer fires.
    void Timer1Timer();
    // flow/SaveLoad.cpp: the battle to and from a file.
    void Uloihru1Click();
    void Natahru1Click();

    // What the opponent reports (flow/Opponent.h).
    // Both fleets are laid: the battle begins, player 1 on turn.
    void OpponentFleetReady();
    // The answer to the shot at (x, y) of the player at this screen.
    void ShotAnswered(int x, int y, bool hit);
    // The opponent, on turn, fires at (x, y) of the fleet he fires at, a cell not fired at
    // yet; returns whether it hit.
    bool OpponentFires(int x, int y);
    // The turn passes to the other player ("Koniec Ťahu").
    void PassTurn();
    // The opponent's turn is over: a miss hands "Koniec Ťahu" to the player here, a win
    // leaves it off.
    void OpponentTurnEnded(bool won);

    // Player 2's layout at this screen: asks his name, refills the palette, shows his grid.
    void BeginSecondPlacement();
    // A game against `opponent`, beginning with player 1's name box and layout.
    void BeginGame(std::unique_ptr<Opponent> opponent);
    // A game against a player at another computer: Players[local] is the player here, named
    // `name` (code page bytes), and lays out at once; the other's name comes later.
    void BeginNetworkGame(std::unique_ptr<Opponent> opponent, int local, const std::string& name);
    // The fleet here is laid and committed: the palette goes, the board shows the fleet and
    // takes no click until OpponentFleetReady.
    void WaitForOpponentFleet();
    // The window is closing: the opponent's last words get their moment to leave.
    void WindowClosing();
    const Opponent& CurrentOpponent() const { return *opponent_; }
    // Whether a move on the board now does something: a layout at this screen, or the
    // battle on the turn of a player here who may still fire (no miss waiting for "Koniec
    // Ťahu", no fleet sunk). No game, or the other side's turn, takes none.
    bool BoardTakesMoves() const;

    // BoardWindow (flow/GameFlow.cpp): what the rules ask of the game.
    void AnnounceWinner(const THrac& winner) override;
    void HideBoard() override;
    void GiveBack(std::uint8_t size) override;

private:
    // The board as the player on turn sees it: the grid he fires at, hidden, when he plays
    // here; else the fleet of this screen under fire, open, with the caption naming him.
    void ShowTurn();
    // The game's opponent from now on. The one it replaces may be in the middle of its own
    // step (an opponent that ends the game), so it is kept, inert, until the next change.
    void ReplaceOpponent(std::unique_ptr<Opponent> opponent);

    GameWindow& window_;
    GameState state_;
    std::unique_ptr<Opponent> opponent_;
    std::unique_ptr<Opponent> retired_;
};

// Sets `command` as `phase` offers it on entry (PhaseCommands.h): Yes enables it, No and
// Earned disable it, AsItWas leaves it alone. Each handler applies its phase command by
// command at its own step, so the order of the steps stays as the game needs it.
void ApplyPhase(GameWindow& window, Phase phase, Command command);
// The four commands that start a game, as `phase` offers them.
void ApplyStartCommands(GameWindow& window, Phase phase);
