/*
 * Converts between a grid of cell codes, a CellSet of ship cells and the 100-byte text code, and
 * checks whether a set of cells is a fleet a player could lay. IsLegalFleet splits the set into
 * edge-joined groups with ShipThrough. It matches each group against the ShipPlacements table and
 * counts ships by size against ShipsOfSize.
 */
#include "FleetCode.h"

#include "rules/Fleet.h"
#include "rules/ShipPlacements.h"

#include <utility>

CellSet FleetOf(const CellCode (&cells)[GridSize][GridSize])
{
    CellSet fleet;
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y)
            if (cells[x][y] > 0)
                fleet |= CellSet::Single(CellSet::IndexOf(x, y));
    return fleet;
}

std::string EncodeFleet(CellSet fleet)
{
    std::string code;
    code.reserve(FleetCodeBytes);
    // Looping x outside and y inside puts cell (x, y) at byte 10 * x + y. DecodeFleet undoes this
    // with i / GridSize and i % GridSize, so byte 27 is cell (2, 7).
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y)
            code += fleet.Has(CellSet::IndexOf(x, y)) ? '1' : '0';
    return code;
}

std::optional<CellSet> DecodeFleet(std::string_view code)
{
    if (code.size() != FleetCodeBytes)
        return std::nullopt;
    CellSet fleet;
    for (std::size_t i = 0; i < FleetCodeBytes; ++i) {
        // Any byte other than '0' or '1' refuses the whole code, so no partial fleet is returned.
        if (code[i] != '0' && code[i] != '1')
            return std::nullopt;
        if (code[i] == '1')
            fleet |= CellSet::Single(CellSet::IndexOf(int(i) / GridSize, int(i) % GridSize));
    }
    return fleet;
}

namespace {

// The ship cells joined to `start` through shared edges.
CellSet ShipThrough(CellSet fleet, int start)
{
    // Grows the group in rounds. Each round takes the four edge neighbours of the cells added
    // last, keeps those in the fleet and not yet in the ship, and stops when a round adds none.
    CellSet ship = CellSet::Single(start);
    CellSet frontier = ship;
    while (!frontier.Empty()) {
        CellSet next;
        frontier.ForEach([&](int index) {
            const int x = CellSet::XOf(index);
            const int y = CellSet::YOf(index);
            for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                if (OnGrid(nx, ny))
                    next |= CellSet::Single(CellSet::IndexOf(nx, ny));
        });
        frontier = (next & fleet) - ship;
        ship |= frontier;
    }
    return ship;
}

} // namespace

bool IsLegalFleet(CellSet fleet)
{
    // Ships that touch along an edge join into one group of cells, which is then no straight
    // ship of the fleet's sizes or spoils the count; so each group must be one placement.
    const ShipPlacements& table = ShipPlacements::Table();
    ShipCounts counts{};
    CellSet left = fleet;
    while (!left.Empty()) {
        const int start = left.NthIndex(0);
        const CellSet ship = ShipThrough(fleet, start);
        // The whole group leaves `left` at once, so each group is checked once however many cells
        // it has.
        left -= ship;
        const int size = ship.Count();
        if (size > LongestShip)
            return false;
        // A single cell has no direction. A longer group lies along y when the cell one Step(true)
        // past its start belongs to it.
        const bool alongY = size > 1 && ship.Has(start + ShipPlacements::Step(true));
        // The group must be exactly the cells of one placement from its start. A bent or wider
        // group fails this match, and so does a start that Starts does not list.
        if (!table.Starts(size, alongY).Has(start) || table.Cells(size, alongY, start) != ship)
            return false;
        ++counts[size];
    }
    // The counts must equal ShipsOfSize for every size, so a missing or extra ship of any size
    // fails the fleet.
    return counts == ShipsOfSize;
}

std::string CellName(int x, int y)
{
    // The letter is 'A' + x and the number is y + 1, so (9, 0) is "J1".
    return char('A' + x) + std::to_string(y + 1);
}
