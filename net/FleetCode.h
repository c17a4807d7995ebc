#pragma once

#include "rules/CellCodes.h"
#include "rules/CellSet.h"
#include "rules/Grid.h"

#include <optional>
#include <string>
#include <string_view>

// A fleet as it crosses the network and as its commitment is taken: which cells hold a
// ship, nothing about the shots.

// The cells of `cells` that hold a ship (a code above 0).
CellSet FleetOf(const CellCode (&cells)[GridSize][GridSize]);

// The fleet's fixed encoding: 100 ASCII bytes, '1' for a ship cell and '0' for water,
// x-major: the ten rows of column A (x = 0) from y = 0 to 9, then column B, and so on, so
// the byte for cell (x, y) is at 10 * x + y.
inline constexpr std::size_t FleetCodeBytes = GridSize * GridSize;
std::string EncodeFleet(CellSet fleet);
// The fleet of exactly FleetCodeBytes bytes of '0' and '1'; nothing for anything else.
std::optional<CellSet> DecodeFleet(std::string_view code);

// Whether `fleet` is one a player can lay: every ship straight, no two ships touching
// along an edge (a corner is allowed), and exactly the ships of ShipsOfSize.
bool IsLegalFleet(CellSet fleet);

// How a player names cell (x, y), 0 <= x, y < GridSize: the column's letter A ... J, then
// the row's number 1 ... 10 ("E5" is x = 4, y = 4).
std::string CellName(int x, int y);
