#pragma once

#include "rules/CellSet.h"
#include "rules/Fleet.h"

#include <vector>

class ShotChart;

// Hits that touch along an edge: they always belong to one ship, because two ships never
// share an edge, and so they always lie in one straight line.
struct HitRun {
    CellSet cells;
    int first = 0;         // the index of its lowest cell
    int length = 0;
    bool alongY = false;   // meaningful from a length of 2
};

// What the rules let a player conclude from a chart alone.
class FleetKnowledge {
public:
    explicit FleetKnowledge(const ShotChart& chart);

    // The cells a player may still fire at.
    CellSet Unknown;
    // Cells that hold no ship: the misses, and the closed cells, which count as misses here.
    CellSet Misses;
    CellSet Hits;
    // Unknown cells that no ship can cover: the edge neighbours of a run of two or more hits
    // across its axis, and of a whole ship all round. A ship's corners stay unknown, because
    // another ship may touch it there.
    CellSet Water;
    // Runs closed at both ends by a miss, the border or known water, or as long as the
    // longest ship afloat: each is a whole ship.
    std::vector<HitRun> Whole;
    // Runs whose ship may still go on.
    std::vector<HitRun> Open;
    // Ships of each size not known to be whole, the ships of the open runs among them.
    ShipCounts Afloat{};
    // False when no legal fleet could have left this chart: a bent run, a run longer than
    // any ship, more whole ships of a size than the fleet has.
    bool Consistent = true;

    // The cells on the grid right past the ends of `run`, where its ship would go on: all
    // four edge neighbours of a single hit.
    static CellSet Ends(const HitRun& run);

private:
    void FindRuns();
    void MarkWater(const HitRun& run, bool whole);
};
