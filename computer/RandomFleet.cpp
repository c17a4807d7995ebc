#include "RandomFleet.h"

#include "SilentWindow.h"
#include "rules/ShipPlacements.h"
#include "rules/THrac.h"

#include <stdexcept>
#include <vector>

namespace {

struct Placement {
    int size;
    bool alongY;
    int start;
};

constexpr int MostDraws = 1000;

// Appends the ships of one random fleet, longest first; false when a ship found no place.
bool DrawFleet(std::mt19937& random, std::vector<Placement>& fleet)
{
    const ShipPlacements& table = ShipPlacements::Table();
    CellSet blocked;
    for (int size = LongestShip; size >= 1; --size)
        for (int ship = 0; ship < ShipsOfSize[size]; ++ship) {
            const CellSet anywhere[2] = {table.Starts(size, false), table.Starts(size, true)};
            const auto fits = ShipPlacements::FitsOff(anywhere, blocked, size);
            if (fits.Total() == 0)
                return false;
            const auto [alongY, start] = fits.Nth(std::uniform_int_distribution<int>(0, fits.Total() - 1)(random));
            blocked |= table.Halo(size, alongY, start);
            fleet.push_back({size, alongY, start});
        }
    return true;
}

} // namespace

void LayRandomFleet(THrac& player, std::mt19937& random)
{
    std::vector<Placement> fleet;
    for (int draw = 0;; ++draw) {
        if (draw == MostDraws)
            throw std::runtime_error("no random fleet fits the grid");
        fleet.clear();
        if (DrawFleet(random, fleet))
            break;
    }

    player = THrac(player.Name);
    SilentWindow window;
    for (const Placement& ship : fleet)
        if (!player.ApplyTool(ToolValue(ship.size), ship.alongY, CellSet::XOf(ship.start), CellSet::YOf(ship.start),
                              window))
            throw std::logic_error("the placement rule refused a ship of a random fleet");
}
