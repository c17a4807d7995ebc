#include "ComputerGunner.h"

#include "FleetKnowledge.h"
#include "ShipOdds.h"
#include "ShotChart.h"

namespace {

// Enough drawn fleets that more no longer sink a fleet in fewer shots, few enough that a
// decision stays a fraction of a millisecond.
constexpr int FleetsPerDecision = 300;

GridPoint AnyOf(CellSet cells, std::mt19937& random)
{
    const int index = cells.NthIndex(std::uniform_int_distribution<int>(0, cells.Count() - 1)(random));
    return {CellSet::XOf(index), CellSet::YOf(index)};
}

// The unknown cells right past the ends of the open runs, where their ships may go on.
CellSet PastOpenRuns(const FleetKnowledge& knowledge)
{
    CellSet cells;
    for (const HitRun& run : knowledge.Open)
        cells |= FleetKnowledge::Ends(run);
    return cells & knowledge.Unknown;
}

} // namespace

GridPoint ChooseShot(const ShotChart& chart, std::mt19937& random)
{
    const FleetKnowledge knowledge(chart);
    const CellSet open = knowledge.Unknown - knowledge.Water;
    const ShipOdds odds(knowledge, random, knowledge.Consistent && !open.Empty() ? FleetsPerDecision : 0);
    if (!odds.Found()) {
        // No fleet that agrees with the chart turned up, or none exists because the grid
        // was not laid by the rules. Still a shot: on from a wounded ship, else anywhere
        // not known to be water, else anywhere not fired at.
        const CellSet past = PastOpenRuns(knowledge) - knowledge.Water;
        return AnyOf(!past.Empty() ? past : !open.Empty() ? open : knowledge.Unknown, random);
    }

    // The likeliest cell; a tie, within what rounding leaves of the sums, drawn at random.
    double best = 0.0;
    CellSet bests;
    open.ForEach([&](int cell) {
        const double chance = odds.At(cell);
        if (chance > best * (1.0 + 1e-9)) {
            best = chance;
            bests = CellSet::Single(cell);
        } else if (chance >= best * (1.0 - 1e-9)) {
            bests |= CellSet::Single(cell);
        }
    });
    return AnyOf(bests, random);
}
