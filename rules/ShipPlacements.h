#pragma once

#include "CellSet.h"
#include "Fleet.h"

// Every way one ship can lie on the grid, named by its size, its axis and its first cell
// (the one with the lowest x and y). A one-cell ship lies along x only, so that each
// placement has exactly one name.
class ShipPlacements {
public:
    static const ShipPlacements& Table();

    static constexpr int Step(bool alongY) { return alongY ? GridSize : 1; }

    // 1 <= size <= LongestShip; the first cells from which the ship stays on the grid.
    CellSet Starts(int size, bool alongY) const { return starts_[size][alongY]; }
    // start in Starts(size, alongY)
    CellSet Cells(int size, bool alongY, int start) const { return cells_[size][alongY][start]; }
    // The cells and their edge neighbours on the grid: no other ship may have a cell there.
    CellSet Halo(int size, bool alongY, int start) const { return halo_[size][alongY][start]; }

    // The first cells, on the grid or not, of the ships of `size` along the axis that would
    // cover a member of `cells`.
    static CellSet StartsCovering(CellSet cells, int size, bool alongY)
    {
        CellSet starts = cells;
        for (int k = 1; k < size; ++k)
            starts |= cells.Lowered(k * Step(alongY));
        return starts;
    }

private:
    ShipPlacements();

    static constexpr int CellCount = GridSize * GridSize;
    CellSet starts_[LongestShip + 1][2];
    CellSet cells_[LongestShip + 1][2][CellCount];
    CellSet halo_[LongestShip + 1][2][CellCount];
};
