#pragma once

#include "CellSet.h"
#include "Fleet.h"

#include <utility>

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

    // The starts in `allowed` (along x, along y) of the ships of `size` that keep off `blocked`.
    struct Fits {
        CellSet starts[2];
        int count[2] = {0, 0};
        int Total() const { return count[0] + count[1]; }
        // 0 <= pick < Total(); the axis and start of the pick-th fit, those along x first.
        std::pair<bool, int> Nth(int pick) const
        {
            const bool alongY = pick >= count[0];
            return {alongY, starts[alongY].NthIndex(alongY ? pick - count[0] : pick)};
        }
    };
    static Fits FitsOff(const CellSet (&allowed)[2], CellSet blocked, int size)
    {
        Fits fits;
        for (bool alongY : {false, true}) {
            fits.starts[alongY] = allowed[alongY] - StartsCovering(blocked, size, alongY);
            fits.count[alongY] = fits.starts[alongY].Count();
        }
        return fits;
    }

private:
    ShipPlacements();

    static constexpr int CellCount = GridSize * GridSize;
    CellSet starts_[LongestShip + 1][2];
    CellSet cells_[LongestShip + 1][2][CellCount];
    CellSet halo_[LongestShip + 1][2][CellCount];
};
