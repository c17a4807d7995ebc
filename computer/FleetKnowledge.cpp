/*
 * Derives from a chart what the rules imply: unknown cells, misses, hits, runs of edge-touching
 * hits and water no ship can cover. After sorting the cells and finding the runs, it repeatedly
 * promotes a run known to be a whole ship. Each promotion lowers Afloat and adds water that may
 * close another run. It stops at the first contradiction, leaving Consistent false.
 */
#include "FleetKnowledge.h"

#include "ShotChart.h"
#include "rules/ShipPlacements.h"

FleetKnowledge::FleetKnowledge(const ShotChart& chart) : Afloat(ShipsOfSize)
{
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x) {
            const CellSet cell = CellSet::Single(CellSet::IndexOf(x, y));
            switch (chart.At(x, y)) {
            case ChartCell::Unknown: Unknown |= cell; break;
            case ChartCell::Miss:
            case ChartCell::Closed: Misses |= cell; break;
            case ChartCell::Hit: Hits |= cell; break;
            }
        }
    FindRuns();
    // Only the water across each run's axis is known at this point; the cells past its ends stay
    // open.
    for (const HitRun& run : Open)
        MarkWater(run, false);

    // A whole ship takes its size out of the afloat count, which can make another run as
    // long as the longest ship left, and its ends become water, which can close another run.
    for (bool found = true; found && Consistent;) {
        found = false;
        // The longest size that still has a ship not known to be whole. It is 0 once every ship is
        // accounted for, and then any remaining run breaks Consistent.
        int longestAfloat = LongestShip;
        while (longestAfloat > 0 && Afloat[longestAfloat] == 0)
            --longestAfloat;
        for (auto run = Open.begin(); run != Open.end(); ++run) {
            const bool closed = (Ends(*run) - Misses - Water).Empty();
            // An unknown end together with a length below the longest ship afloat means the ship
            // may go on. With 3 as the longest afloat, a run of 3 hits is taken as whole even
            // though its ends are unknown.
            if (!closed && run->length < longestAfloat)
                continue;
            if (run->length > longestAfloat || --Afloat[run->length] < 0) {
                Consistent = false;
                break;
            }
            MarkWater(*run, true);
            Whole.push_back(*run);
            // Erasing invalidates the iterator, so the scan breaks off and restarts with the new
            // longest size.
            Open.erase(run);
            found = true;
            break;
        }
    }
    // Halos also reach misses, so only the unknown cells are kept as water.
    Water &= Unknown;
}

void FleetKnowledge::FindRuns()
{
    CellSet left = Hits;
    while (!left.Empty()) {
        HitRun run;
        run.first = left.NthIndex(0);
        CellSet grow = CellSet::Single(run.first);
        while (!grow.Empty()) {
            run.cells |= grow;
            CellSet next;
            grow.ForEach([&](int index) { next |= ShipPlacements::Table().Halo(1, false, index); });
            grow = (next & Hits) - run.cells;
        }
        left -= run.cells;
        run.length = run.cells.Count();
        const int last = run.cells.NthIndex(run.length - 1);
        run.alongY = CellSet::XOf(last) == CellSet::XOf(run.first) && run.length > 1;
        // First and last are the lowest and highest indices of the run. A straight run spans
        // exactly length-1 between them along its axis.
        const bool straight = run.alongY ? CellSet::YOf(last) - CellSet::YOf(run.first) == run.length - 1
                                         : last - run.first == run.length - 1;
        if (!straight || run.length > LongestShip)
            Consistent = false;
        Open.push_back(run);
    }
}

void FleetKnowledge::MarkWater(const HitRun& run, bool whole)
{
    if (whole) {
        Water |= ShipPlacements::Table().Halo(run.length, run.alongY, run.first) - run.cells;
        return;
    }
    // A single hit's axis is unknown, so none of its neighbours is known water yet.
    if (run.length == 1)
        return;
    run.cells.ForEach([&](int index) {
        const int x = CellSet::XOf(index), y = CellSet::YOf(index);
        for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
            const bool across = run.alongY ? nx != x : ny != y;
            if (OnGrid(nx, ny) && (whole || across))
                Water |= CellSet::Single(CellSet::IndexOf(nx, ny)) - run.cells;
        }
    });
}

CellSet FleetKnowledge::Ends(const HitRun& run)
{
    CellSet cells;
    auto add = [&](int x, int y) {
        if (OnGrid(x, y))
            cells |= CellSet::Single(CellSet::IndexOf(x, y));
    };
    const int x = CellSet::XOf(run.first), y = CellSet::YOf(run.first);
    if (run.length == 1 || !run.alongY) {
        add(x - 1, y);
        add(x + run.length, y);
    }
    if (run.length == 1 || run.alongY) {
        add(x, y - 1);
        add(x, y + run.length);
    }
    return cells;
}
