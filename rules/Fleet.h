#pragma once

#include <array>
#include <cstdint>

// The fleet every player lays: ShipsOfSize[n] ships of n cells each, FleetCells ship cells
// in all.
inline constexpr int LongestShip = 4;
using ShipCounts = std::array<int, LongestShip + 1>;
inline constexpr ShipCounts ShipsOfSize = {0, 4, 3, 2, 1};

inline constexpr std::int32_t FleetCells = 20;

static_assert(1 * ShipsOfSize[1] + 2 * ShipsOfSize[2] + 3 * ShipsOfSize[3] + 4 * ShipsOfSize[4] == FleetCells);
