#include "ShipOdds.h"

#include "FleetKnowledge.h"
#include "rules/Fleet.h"
#include "rules/ShipPlacements.h"

namespace {

int Below(std::mt19937& random, int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

double Factorial(int n)
{
    double product = 1.0;
    for (int k = 2; k <= n; ++k)
        product *= k;
    return product;
}

// The places, by size and axis, that the chart allows a ship on its own: no cell on a
// miss, known water or a whole ship, and no edge against a hit it does not cover, which
// another ship would have to cover while touching this one.
struct Allowed {
    CellSet starts[LongestShip + 1][2];
};

// One fleet being drawn, with the number of fleets it stands for.
struct Draft {
    explicit Draft(const ShipCounts& afloat) : left(afloat) {}

    void Lay(int size, bool alongY, int start)
    {
        const ShipPlacements& table = ShipPlacements::Table();
        ships |= table.Cells(size, alongY, start);
        blocked |= table.Halo(size, alongY, start);
        --left[size];
    }

    CellSet ships;
    CellSet blocked;  // the ships laid so far and their edge neighbours
    ShipCounts left;
    double weight = 1.0;
};

// Lays a ship over each open run, of any size left that is long enough, unless a ship laid
// for an earlier run already covers it; false at a run that no ship can cover any more.
bool CoverOpenRuns(const FleetKnowledge& knowledge, const Allowed& allowed, Draft& draft, std::mt19937& random)
{
    const ShipPlacements& table = ShipPlacements::Table();
    for (const HitRun& run : knowledge.Open) {
        if (draft.ships.Contains(run.cells))
            continue;
        struct Cover {
            int size;
            bool alongY;
            int start;
        } covers[LongestShip * 2 * LongestShip];
        int count = 0;
        for (int size = run.length; size <= LongestShip; ++size) {
            if (draft.left[size] == 0)
                continue;
            for (bool alongY : {false, true}) {
                if ((size == 1 && alongY) || (run.length > 1 && alongY != run.alongY))
                    continue;
                const int along = alongY ? CellSet::YOf(run.first) : CellSet::XOf(run.first);
                for (int back = 0; back <= size - run.length && back <= along; ++back) {
                    const int start = run.first - back * ShipPlacements::Step(alongY);
                    if (allowed.starts[size][alongY].Has(start)
                        && !table.Cells(size, alongY, start).Intersects(draft.blocked))
                        covers[count++] = {size, alongY, start};
                }
            }
        }
        if (count == 0)
            return false;
        const Cover& cover = covers[Below(random, count)];
        draft.Lay(cover.size, cover.alongY, cover.start);
        draft.weight *= count;
    }
    return true;
}

// Lays the ships left, longest first, all but the last, which is `lastSize` cells long and
// may take any of `lastFits` (starts along x, along y); false when a ship finds no place.
bool LayAllButTheLast(const Allowed& allowed, Draft& draft, std::mt19937& random, int& lastSize, CellSet (&lastFits)[2])
{
    // Drawn in order, the k ships of one size come out in any of k! orders, each of which
    // would count the same fleet once more.
    int shipsLeft = 0;
    for (int size = 1; size <= LongestShip; ++size) {
        draft.weight /= Factorial(draft.left[size]);
        shipsLeft += draft.left[size];
    }
    lastSize = 0;
    for (int size = LongestShip; size >= 1; --size)
        while (draft.left[size] > 0) {
            const auto fits = ShipPlacements::FitsOff(allowed.starts[size], draft.blocked, size);
            if (fits.Total() == 0)
                return false;
            if (--shipsLeft == 0) {
                lastSize = size;
                lastFits[0] = fits.starts[0];
                lastFits[1] = fits.starts[1];
                return true;
            }
            const auto [alongY, start] = fits.Nth(Below(random, fits.Total()));
            draft.Lay(size, alongY, start);
            draft.weight *= fits.Total();
        }
    return true;
}

} // namespace

ShipOdds::ShipOdds(const FleetKnowledge& knowledge, std::mt19937& random, int samples, LayoutStyle style)
    : samples_(samples)
{
    const ShipPlacements& table = ShipPlacements::Table();
    CellSet openHits;
    for (const HitRun& run : knowledge.Open)
        openHits |= run.cells;
    const CellSet barred = knowledge.Misses | knowledge.Water | (knowledge.Hits - openHits);
    Allowed allowed;
    for (int size = 1; size <= LongestShip; ++size)
        for (bool alongY : {false, true})
            StyleStarts(style, size, alongY).ForEach([&](int start) {
                const CellSet cells = table.Cells(size, alongY, start);
                if (!cells.Intersects(barred) && !(table.Halo(size, alongY, start) - cells).Intersects(openHits))
                    allowed.starts[size][alongY] |= CellSet::Single(start);
            });

    for (int sample = 0; sample < samples; ++sample) {
        Draft draft(knowledge.Afloat);
        int lastSize = 0;
        CellSet lastFits[2];
        if (!CoverOpenRuns(knowledge, allowed, draft, random)
            || !LayAllButTheLast(allowed, draft, random, lastSize, lastFits))
            continue;
        // The last ship is not drawn: each of its places takes its share of the fleets at
        // once, which steadies the odds of the cells it can reach.
        double fleets = draft.weight;
        if (lastSize > 0) {
            for (bool alongY : {false, true})
                lastFits[alongY].ForEach([&](int start) {
                    table.Cells(lastSize, alongY, start).ForEach([&](int cell) { weight_[cell] += draft.weight; });
                });
            fleets *= lastFits[0].Count() + lastFits[1].Count();
        }
        draft.ships.ForEach([&](int cell) { weight_[cell] += fleets; });
        total_ += fleets;
    }
}
