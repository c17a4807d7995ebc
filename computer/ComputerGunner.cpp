#include "ComputerGunner.h"

#include "FleetKnowledge.h"
#include "PlayerHabits.h"
#include "ShotChart.h"
#include "StyleMixture.h"
#include "rules/ShipPlacements.h"

#include <stdexcept>

namespace {

// Fleets drawn for each layout style to weigh it, and as many again shared by the weights
// to aim: enough that more no longer sink a fleet in fewer shots, few enough that a
// decision stays a fraction of a millisecond.
constexpr int FleetsPerStyle = 75;

// The share of "Stredný"'s shots fired anywhere not fired at: the one knob between the
// strong gunner and firing blind, set so that it needs about 82 shots to sink a random fleet.
constexpr double MediumRandomShare = 0.47;

// The share of "Ľahký"'s shots that go on around a wounded ship; the rest go anywhere not
// fired at, known water or not. Set so that it needs about 93.5 shots, a few fewer than
// firing blind.
constexpr double EasyFollowShare = 0.17;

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

// The unknown cells beside the hits of the ships not known to be whole, along either axis.
CellSet AroundOpenHits(const FleetKnowledge& knowledge)
{
    CellSet around;
    for (const HitRun& run : knowledge.Open)
        run.cells.ForEach([&](int cell) { around |= ShipPlacements::Table().Halo(1, false, cell); });
    return around & knowledge.Unknown;
}

// On from a wounded ship, else anywhere not known to be water, else anywhere not fired at.
GridPoint AroundHitsOrAnywhere(const FleetKnowledge& knowledge, std::mt19937& random)
{
    const CellSet open = knowledge.Unknown - knowledge.Water;
    const CellSet past = PastOpenRuns(knowledge) - knowledge.Water;
    return AnyOf(!past.Empty() ? past : !open.Empty() ? open : knowledge.Unknown, random);
}

GridPoint Likeliest(const FleetKnowledge& knowledge, const PlayerHabits& habits, std::mt19937& random)
{
    const CellSet open = knowledge.Unknown - knowledge.Water;
    const StyleMixture odds(knowledge, habits.Prior(), random,
                            knowledge.Consistent && !open.Empty() ? FleetsPerStyle : 0);
    // No fleet that agrees with the chart turned up, or none exists because the grid was
    // not laid by the rules. Still a shot.
    if (!odds.Found())
        return AroundHitsOrAnywhere(knowledge, random);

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

} // namespace

std::optional<GridPoint> ChooseShot(ComputerLevel level, const ShotChart& chart, const PlayerHabits& habits,
                                    std::mt19937& random)
{
    const FleetKnowledge knowledge(chart);
    if (knowledge.Unknown.Empty())
        return std::nullopt;
    switch (level) {
    case ComputerLevel::Easy:
        if (const CellSet around = AroundOpenHits(knowledge);
            !around.Empty() && std::bernoulli_distribution(EasyFollowShare)(random))
            return AnyOf(around, random);
        return AnyOf(knowledge.Unknown, random);
    case ComputerLevel::Medium:
        if (std::bernoulli_distribution(MediumRandomShare)(random))
            return AnyOf(knowledge.Unknown, random);
        break;
    case ComputerLevel::Hard:
        break;
    }
    return Likeliest(knowledge, habits, random);
}

GridPoint ChooseShot(const ShotChart& chart, std::mt19937& random)
{
    const std::optional<GridPoint> shot = ChooseShot(ComputerLevel::Hard, chart, PlayerHabits(), random);
    if (!shot)
        throw std::logic_error("the computer was asked to fire at a chart with no cell left to fire at");
    return *shot;
}

StyleWeights StyleWeightsFor(const ShotChart& chart, const PlayerHabits& habits, std::mt19937& random)
{
    return StyleMixture(FleetKnowledge(chart), habits.Prior(), random, FleetsPerStyle).Weights();
}
