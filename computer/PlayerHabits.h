#pragma once

#include "LayoutStyle.h"
#include "rules/CellCodes.h"
#include "rules/Grid.h"

// What the computer remembers of one player's fleets from earlier games: how often each
// layout style explained them, never the fleets themselves. It sets the weights the strong
// gunner gives the styles at the start of the next game; during a game the gunner still sees
// only the chart. A value: the game that owns it copies or drops it as it likes.
class PlayerHabits {
public:
    // A whole fleet the player laid, as it stood before the first shot. Shared among the
    // styles that allow it, in proportion to how likely each makes it: a fleet wholly on the
    // border counts for AllOnBorder, which holds few fleets, far more than for Anywhere.
    // A grid that is not a whole fleet teaches nothing.
    void Learn(const CellCode (&fleet)[GridSize][GridSize]);

    // The weights the styles start a game with, summing to 1: before any fleet mostly
    // Anywhere, drawn towards the styles of the fleets learned as they come.
    StyleWeights Prior() const;

    // How many fleets were learned.
    int Fleets() const { return fleets_; }

private:
    StyleWeights learned_{};  // the learned fleets' shares of each style
    int fleets_ = 0;
};
