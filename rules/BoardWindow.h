#pragma once

#include <cstdint>

class THrac;

// The two places where the rules reach the window. The main window implements it; tests
// hand the rules a recording fake.
class BoardWindow {
public:
    virtual ~BoardWindow() = default;

    // Shows "Vyhral " and the name of `winner`, the player who fired the last shot, in the
    // standard message box, and returns only after the player has closed it.
    virtual void AnnounceWinner(const THrac& winner) = 0;
    // Hides the board image, so no further shot can be fired.
    virtual void HideBoard() = 0;
    // A removed ship of `size` cells goes back to the palette's count for that size.
    virtual void GiveBack(std::uint8_t size) = 0;
};
