#pragma once

#include "CellCodes.h"
#include "Fleet.h"
#include "Grid.h"

#include <cstdint>
#include <string>

class BoardWindow;

// The cells of `cells` that hold a ship (a code above 0): what a player's CellsLeft counts.
std::int32_t ShipCells(const CellCode (&cells)[GridSize][GridSize]);

// One player: a name, a 10 x 10 grid of cell codes and the ship cells of that grid not hit
// yet. Before the battle the grid is the player's own fleet; from the battle on it is the
// fleet this player fires at.
class THrac {
public:
    explicit THrac(std::string name);

    // 0 <= x, y <= 9 and Cells[x][y] >= 0 (never fired at). A ship cell becomes a hit, and
    // the result is true: the shooter fires again; anything else becomes a miss. After
    // every shot a count of exactly 0 announces "Vyhral <Name>" and, once that message is
    // closed, hides the board.
    bool Fire(std::int32_t x, std::int32_t y, BoardWindow& window);

    // Tools 1 ... 4 lay a ship with its first cell at (x, y), along y when `vertical`
    // (a one-cell ship ignores it); returns whether it was laid. ToolWater removes the
    // ship that covers (x, y) and hands its size back through window.GiveBack; its result
    // means nothing. Tools above 4 change nothing.
    bool ApplyTool(ToolValue tool, bool vertical, std::int32_t x, std::int32_t y, BoardWindow& window);

    std::string Name;                    // code page 1250 bytes, may be empty
    CellCode Cells[GridSize][GridSize];  // Cells[x][y], x the column
    std::int32_t CellsLeft;

private:
    // kind: the size 1 ... 4 for a ship along x (a one-cell ship is always 1), ten plus the
    // size for a ship of 2 ... 4 cells along y. True when the ship cells and their edge
    // neighbours on the board are all water.
    bool CanPlace(int kind, std::int32_t x, std::int32_t y) const;
    void RemoveShipAt(std::int32_t x, std::int32_t y, BoardWindow& window);
};
