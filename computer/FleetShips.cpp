/*
 * Reads each ship from its start code, following its middles to an end. It accepts the grid only
 * when the ships of each size and the total of ship cells both match the fleet.
 */
#include "FleetShips.h"

#include "rules/CellSet.h"
#include "rules/Fleet.h"

std::optional<std::vector<ShipPlace>> ShipsOf(const CellCode (&cells)[GridSize][GridSize])
{
    std::vector<ShipPlace> ships;
    ShipCounts counted{};
    int shipCells = 0;
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y) {
            const CellCode code = cells[x][y];
            if (code < CellWater)
                return std::nullopt;
            shipCells += code > CellWater;
            if (code != CellSingle && code != CellHorzStart && code != CellVertStart)
                continue;
            ShipPlace ship{1, code == CellVertStart, CellSet::IndexOf(x, y)};
            if (code != CellSingle) {
                // A start, its middle and its end have consecutive codes. For example, a
                // HorzStart, two middles and an end make a ship of size 4.
                const CellCode middle = code + 1, end = code + 2;
                // A cell off the grid reads as water, so a ship that reaches the border without
                // its end fails.
                auto at = [&](int k) { return ship.alongY ? OnGrid(x, y + k) ? cells[x][y + k] : CellWater
                                                          : OnGrid(x + k, y) ? cells[x + k][y] : CellWater; };
                while (ship.size < LongestShip - 1 && at(ship.size) == middle)
                    ++ship.size;
                if (at(ship.size) != end)
                    return std::nullopt;
                ++ship.size;
            }
            ships.push_back(ship);
            ++counted[ship.size];
        }
    // The cell total also rejects stray middles or ends that no start reached.
    if (counted != ShipsOfSize || shipCells != FleetCells)
        return std::nullopt;
    return ships;
}
