#pragma once

#include "rules/BoardWindow.h"

// A window that shows nothing: enough for laying ships, which never reaches the window,
// and for battles played out of sight, in tests and benchmarks.
class SilentWindow final : public BoardWindow {
public:
    void AnnounceWinner(const THrac&) override {}
    void HideBoard() override {}
    void GiveBack(std::uint8_t) override {}
};
