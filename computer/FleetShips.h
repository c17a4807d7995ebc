#pragma once

#include "rules/CellCodes.h"
#include "rules/Grid.h"

#include <optional>
#include <vector>

// One ship's place, named as in ShipPlacements: its size, its axis and its first cell.
struct ShipPlace {
    int size = 1;
    bool alongY = false;
    int start = 0;
};

// The ships of a laid grid, read from their codes (a start, its middles, its end), when the
// grid holds exactly the fleet's ships and nothing else; nothing for a grid fired at, half
// laid or hand-made out of shape. The rule that ships keep apart is not checked here.
std::optional<std::vector<ShipPlace>> ShipsOf(const CellCode (&cells)[GridSize][GridSize]);
