#include "RandomFleet.h"

#include "FleetShips.h"
#include "SilentWindow.h"
#include "rules/ShipPlacements.h"
#include "rules/THrac.h"

#include <array>
#include <stdexcept>

namespace {

constexpr int MostDraws = 1000;

// Single-ship moves after the first draw: enough that the cell occupancy over many fleets
// no longer tells them from fleets drawn alike among all (measured in the benchmark), few
// enough to cost a fraction of a millisecond.
constexpr int MovesPerFleet = 3000;

constexpr int ShipCount = ShipsOfSize[1] + ShipsOfSize[2] + ShipsOfSize[3] + ShipsOfSize[4];
using Fleet = std::array<ShipPlace, ShipCount>;

struct StylePlaces {
    explicit StylePlaces(LayoutStyle style)
    {
        for (int size = 1; size <= LongestShip; ++size)
            for (bool alongY : {false, true})
                starts[size][alongY] = StyleStarts(style, size, alongY);
    }
    CellSet starts[LongestShip + 1][2];
};

// The ship `ship` of `fleet` put at random among the places the style allows that keep off
// the halos of `blocked`; false when there is none.
bool PlaceAtRandom(Fleet& fleet, int ship, CellSet blocked, const StylePlaces& places, std::mt19937& random)
{
    const int size = fleet[ship].size;
    const auto fits = ShipPlacements::FitsOff(places.starts[size], blocked, size);
    if (fits.Total() == 0)
        return false;
    const auto [alongY, start] = fits.Nth(std::uniform_int_distribution<int>(0, fits.Total() - 1)(random));
    fleet[ship].alongY = alongY;
    fleet[ship].start = start;
    return true;
}

// One random fleet, longest ship first; false when a ship found no place.
bool DrawFleet(Fleet& fleet, const StylePlaces& places, std::mt19937& random)
{
    const ShipPlacements& table = ShipPlacements::Table();
    CellSet blocked;
    int ship = 0;
    for (int size = LongestShip; size >= 1; --size)
        for (int n = 0; n < ShipsOfSize[size]; ++n, ++ship) {
            fleet[ship].size = size;
            if (!PlaceAtRandom(fleet, ship, blocked, places, random))
                return false;
            blocked |= table.Halo(size, fleet[ship].alongY, fleet[ship].start);
        }
    return true;
}

// Moves one ship at a time, each to a place drawn alike among those where it fits beside the
// others. Every such move keeps the fleets of the style equally likely, and any fleet can be
// reached from any other, so the longest-first draw's lean towards the middle wears off.
void Shuffle(Fleet& fleet, const StylePlaces& places, std::mt19937& random)
{
    const ShipPlacements& table = ShipPlacements::Table();
    std::uniform_int_distribution<int> anyShip(0, ShipCount - 1);
    for (int move = 0; move < MovesPerFleet; ++move) {
        const int moved = anyShip(random);
        CellSet blocked;
        for (int ship = 0; ship < ShipCount; ++ship)
            if (ship != moved)
                blocked |= table.Halo(fleet[ship].size, fleet[ship].alongY, fleet[ship].start);
        // The ship's own place always fits, so it never finds none.
        PlaceAtRandom(fleet, moved, blocked, places, random);
    }
}

} // namespace

void LayRandomFleet(THrac& player, std::mt19937& random)
{
    LayRandomFleet(player, LayoutStyle::Anywhere, random);
}

void LayRandomFleet(THrac& player, LayoutStyle style, std::mt19937& random)
{
    const StylePlaces places(style);
    Fleet fleet;
    for (int draw = 0;; ++draw) {
        if (draw == MostDraws)
            throw std::runtime_error("no random fleet fits the grid");
        if (DrawFleet(fleet, places, random))
            break;
    }
    Shuffle(fleet, places, random);

    player = THrac(player.Name);
    SilentWindow window;
    for (const ShipPlace& ship : fleet)
        if (!player.ApplyTool(ToolValue(ship.size), ship.alongY, CellSet::XOf(ship.start), CellSet::YOf(ship.start),
                              window))
            throw std::logic_error("the placement rule refused a ship of a random fleet");
}
