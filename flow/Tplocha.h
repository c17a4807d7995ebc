#pragma once

#include <cstdint>

class GameWindow;
struct GameState;

// The board view. It keeps nothing of the game: it draws the game's Players[k] onto its
// BoardImage with its current Pictures, and names the player on turn in the window's
// caption.
class Tplocha {
public:
    Tplocha(GameWindow& window, const GameState& state) : window_(window), state_(state) {}

    // Every cell with the picture of its code. The caption stays as it is.
    void ShowOpen(std::int32_t k);
    // Only the shots (codes below 0); every other cell as water. Then the caption names
    // Players[Turn + 1], the player on turn, whatever k is.
    void ShowHidden(std::int32_t k);
    // The caption "Morenky - Na tahu je " and the name of Players[Turn + 1].
    void NamePlayerOnTurn();

    // The grid drawn last, Players[k], and whether in the open view; 0 before the first
    // draw. What may be said of a cell is what that view shows of it.
    std::int32_t DrawnPlayer() const { return drawnPlayer_; }
    bool DrawnOpen() const { return drawnOpen_; }

private:
    GameWindow& window_;
    const GameState& state_;
    std::int32_t drawnPlayer_ = 0;
    bool drawnOpen_ = false;
};
