#pragma once

#include "LayoutStyle.h"

#include <random>

class THrac;

// Clears `player`'s grid to open water and lays a whole fleet on it, drawn alike among all
// legal fleets, each ship laid through THrac::ApplyTool so that the game's own placement
// rule accepts it. Laying the longest ship first, each at random among the places left,
// would favour the middle of the grid; a player who knew that would gain. A first draw that
// leaves a ship no place starts over; that is rare, and after a bounded number of such
// draws std::runtime_error is thrown. CellsLeft becomes FleetCells.
void LayRandomFleet(THrac& player, std::mt19937& random);

// The same, drawn alike among the fleets of `style`: the fleets a player of that style lays.
void LayRandomFleet(THrac& player, LayoutStyle style, std::mt19937& random);
