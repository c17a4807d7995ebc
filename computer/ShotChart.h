#pragma once

#include "rules/CellCodes.h"
#include "rules/Grid.h"

#include <cstdint>

// What a player can know of the grid being fired at: for each cell, not fired at yet,
// fired at and missed, fired at and hit, or closed: a code below CellHit, which only a
// hand-made file holds, is a cell no player can fire at and no ship covers. Nothing about
// the ships themselves.
enum class ChartCell : std::uint8_t { Unknown, Miss, Hit, Closed };

class ShotChart {
public:
    // Every cell Unknown.
    ShotChart();

    // Keeps only what a player sees: CellHit becomes Hit, CellMiss becomes Miss, a code
    // below CellHit Closed, and every other code, ship or water alike, Unknown.
    static ShotChart FromGrid(const CellCode (&cells)[GridSize][GridSize]);

    // 0 <= x, y < GridSize
    ChartCell At(int x, int y) const { return cells_[x][y]; }
    void Mark(int x, int y, ChartCell cell) { cells_[x][y] = cell; }

private:
    ChartCell cells_[GridSize][GridSize];  // cells_[x][y], as in THrac::Cells
};
