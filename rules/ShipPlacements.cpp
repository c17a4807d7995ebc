/*
 * Builds, once, the table of every ship placement the grid allows. For each size, axis and first
 * cell from which the ship stays on the grid, it stores the cells the ship covers and its halo.
 * Table() hands that single instance to every caller.
 */
#include "ShipPlacements.h"

#include <utility>

const ShipPlacements& ShipPlacements::Table()
{
    static const ShipPlacements table;
    return table;
}

ShipPlacements::ShipPlacements()
{
    for (int size = 1; size <= LongestShip; ++size)
        for (bool alongY : {false, true}) {
            if (size == 1 && alongY)
                continue;
            for (int y = 0; y < GridSize; ++y)
                for (int x = 0; x < GridSize; ++x) {
                    const int endX = alongY ? x : x + size - 1;
                    const int endY = alongY ? y + size - 1 : y;
                    // The far end must be on the grid: a four along x starting at x = 7 would end
                    // at 10, off the grid, and is skipped.
                    if (endX >= GridSize || endY >= GridSize)
                        continue;
                    const int start = CellSet::IndexOf(x, y);
                    CellSet cells, halo;
                    for (int cx = x; cx <= endX; ++cx)
                        for (int cy = y; cy <= endY; ++cy) {
                            cells |= CellSet::Single(CellSet::IndexOf(cx, cy));
                            // The halo takes each ship cell and its four edge neighbours, not its
                            // diagonals.
                            for (auto [nx, ny] :
                                 {std::pair{cx, cy}, {cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}})
                                if (OnGrid(nx, ny))
                                    halo |= CellSet::Single(CellSet::IndexOf(nx, ny));
                        }
                    starts_[size][alongY] |= CellSet::Single(start);
                    cells_[size][alongY][start] = cells;
                    halo_[size][alongY][start] = halo;
                }
        }
}
