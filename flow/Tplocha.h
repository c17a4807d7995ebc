#pragma once

#include <cstdint>

class GameWindow;

// The board view. It keeps nothing of the game: it draws Players[k] onto BoardImage with
// the current Pictures, names the player on turn in the window's caption, and starts the
// two layout phases.
class Tplocha {
public:
    explicit Tplocha(GameWindow& window) : window_(window) {}

    // flow/Tplocha.cpp: drawing.
    // Every cell with the picture of its code. The caption stays as it is.
    void ShowOpen(std::int32_t k);
    // Only the shots (codes below 0); every other cell as water. Then the caption names
    // Players[Turn + 1], the player on turn, whatever k is.
    void ShowHidden(std::int32_t k);
    // The caption "Morenky - Na tahu je " and the name of Players[Turn + 1].
    void NamePlayerOnTurn();

    // flow/GameFlow.cpp: the layouts.
    // Player 1's layout: counts 4, 3, 2, 1, boxes unticked, tool 1, player 1's grid shown.
    void BeginFirstPlacement();
    // Asks player 2's name, then the same for player 2, and enables "Ukončiť Hru".
    void BeginSecondPlacement();

private:
    GameWindow& window_;
};
