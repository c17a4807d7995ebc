#include "PlayerHabits.h"

#include "FleetShips.h"

namespace {

// Before any fleet is known: as much weight as one learned fleet, most of it on Anywhere,
// so that a player who lays fleets at random costs the gunner next to nothing, and two
// fleets of one style already make that style the likeliest.
constexpr StyleWeights Untaught = {0.8, 0.1, 0.05, 0.05};

} // namespace

void PlayerHabits::Learn(const CellCode (&fleet)[GridSize][GridSize])
{
    const auto ships = ShipsOf(fleet);
    if (!ships)
        return;
    const StyleWeights prior = Prior();
    StyleWeights share{};
    double sum = 0.0;
    for (int s = 0; s < LayoutStyleCount; ++s) {
        bool allowed = true;
        for (const ShipPlace& ship : *ships)
            allowed = allowed && StyleStarts(LayoutStyle(s), ship.size, ship.alongY).Has(ship.start);
        // Each fleet of a style is as likely as another: one in StyleFleets.
        share[s] = allowed ? prior[s] / StyleFleets(LayoutStyle(s)) : 0.0;
        sum += share[s];
    }
    if (sum <= 0.0)
        return;
    for (int s = 0; s < LayoutStyleCount; ++s)
        learned_[s] += share[s] / sum;
    ++fleets_;
}

StyleWeights PlayerHabits::Prior() const
{
    StyleWeights weights{};
    double sum = 0.0;
    for (int s = 0; s < LayoutStyleCount; ++s)
        sum += weights[s] = Untaught[s] + learned_[s];
    for (double& w : weights)
        w /= sum;
    return weights;
}
