#pragma once

#include <cstdint>
#include <string>

// The two places where the rules reach the window. The main window implements it; tests
// hand the rules a recording fake.
class BoardWindow {
public:
    virtual ~BoardWindow() = default;

    // Shows `text` (code page 1250 bytes) in the standard message box and returns only
    // after the player has closed it.
    virtual void AnnounceWinner(const std::string& text) = 0;
    // Hides the board image, so no further shot can be fired.
    virtual void HideBoard() = 0;
    // A removed ship of `size` cells goes back to the palette's count for that size.
    virtual void GiveBack(std::uint8_t size) = 0;
};
