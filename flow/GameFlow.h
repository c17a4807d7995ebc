#pragma once

#include "PhaseCommands.h"
#include "rules/BoardWindow.h"

#include <Qt>

class GameWindow;

// The game's handlers: a game from "Nová hra" to its end, and the battle to and from a
// file. The window wires each of its controls to the handler of the same name and runs it
// through the guard; a handler reaches the window back only through GameWindow. To the
// rules, the game is the BoardWindow they report to.
class GameFlow : public BoardWindow {
public:
    explicit GameFlow(GameWindow& window) : window_(window) {}

    // flow/GameFlow.cpp: a game from its start to its end.
    void Novhra1Click();
    void Hraspoitaom1Click();
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void KoniecProgramu1Click();
    void UkoniHru1Click();
    // One shot of the computer, on its turn; the timer runs only while the computer fires.
    void Timer1Timer();
    // flow/SaveLoad.cpp: the battle to and from a file.
    void Uloihru1Click();
    void Natahru1Click();

    // BoardWindow (flow/GameFlow.cpp): what the rules ask of the game.
    void AnnounceWinner(const std::string& text) override;
    void HideBoard() override;
    void GiveBack(std::uint8_t size) override;

private:
    // Player 1's name and layout, for a game against player 2 or against the computer.
    void BeginNewGame(bool againstComputer);

    GameWindow& window_;
};

// Sets `command` as `phase` offers it on entry (PhaseCommands.h): Yes enables it, No and
// Earned disable it, AsItWas leaves it alone. Each handler applies its phase command by
// command at its own step, so the order of the steps stays as the game needs it.
void ApplyPhase(GameWindow& window, Phase phase, Command command);
