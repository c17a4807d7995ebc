/*
 * Precomputes, once per process, which ship starts each layout style allows. It does this by
 * filtering every placement in ShipPlacements through the style's border rule. It also estimates
 * each style's fleet count once, from a fixed seed on an empty chart.
 */
#include "LayoutStyle.h"

#include "FleetKnowledge.h"
#include "ShipOdds.h"
#include "ShotChart.h"
#include "rules/Fleet.h"
#include "rules/Grid.h"
#include "rules/ShipPlacements.h"

#include <random>

namespace {

// Enough drawn fleets that a style's count is within about a percent, which is far finer
// than the weights it feeds; few enough to cost a fraction of a second once.
constexpr int FleetsForCount = 40000;

CellSet OuterRing()
{
    CellSet ring;
    for (int i = 0; i < GridSize; ++i)
        for (const int cell : {CellSet::IndexOf(i, 0), CellSet::IndexOf(i, GridSize - 1), CellSet::IndexOf(0, i),
                               CellSet::IndexOf(GridSize - 1, i)})
            ring |= CellSet::Single(cell);
    return ring;
}

bool Allows(LayoutStyle style, int size, CellSet cells, CellSet ring)
{
    // A ship is on the border only when every one of its cells lies in the ring. Under
    // BigOnBorderSinglesInside, a single must not touch the ring at all.
    const bool onBorder = ring.Contains(cells);
    switch (style) {
    case LayoutStyle::Anywhere: return true;
    case LayoutStyle::BigOnBorder: return size == 1 || onBorder;
    case LayoutStyle::AllOnBorder: return onBorder;
    case LayoutStyle::BigOnBorderSinglesInside: return size == 1 ? !cells.Intersects(ring) : onBorder;
    }
    return false;
}

struct StyleTable {
    StyleTable()
    {
        const ShipPlacements& table = ShipPlacements::Table();
        const CellSet ring = OuterRing();
        for (int style = 0; style < LayoutStyleCount; ++style)
            for (int size = 1; size <= LongestShip; ++size)
                for (bool alongY : {false, true})
                    table.Starts(size, alongY).ForEach([&](int start) {
                        // Allows judges the ship's full set of cells, not just its start.
                        if (Allows(LayoutStyle(style), size, table.Cells(size, alongY, start), ring))
                            starts[style][size][alongY] |= CellSet::Single(start);
                    });
    }

    // Indexed by style, size and axis; the entries for size 0 stay empty.
    CellSet starts[LayoutStyleCount][LongestShip + 1][2];
};

const StyleTable& Table()
{
    // Built on first use; every later call shares the same table.
    static const StyleTable table;
    return table;
}

} // namespace

CellSet StyleStarts(LayoutStyle style, int size, bool alongY)
{
    return Table().starts[int(style)][size][alongY];
}

double StyleFleets(LayoutStyle style)
{
    static const StyleWeights counts = [] {
        StyleWeights fleets{};
        const FleetKnowledge nothingFired{ShotChart()};
        // A fixed seed makes the estimate, and so every weight derived from it, the same in each
        // run.
        std::mt19937 random(1);
        for (int s = 0; s < LayoutStyleCount; ++s)
            fleets[s] = ShipOdds(nothingFired, random, FleetsForCount, LayoutStyle(s)).Fleets();
        return fleets;
    }();
    return counts[int(style)];
}
