#pragma once

#include "LayoutStyle.h"
#include "rules/CellSet.h"

#include <array>
#include <random>

class FleetKnowledge;

// How likely each cell is to hold a ship, over the fleets of one layout style (all legal
// fleets unless told) that agree with what is known, each such fleet counting once. Estimated from random fleets: each is built ship by
// ship, the wounded ships first, and weighted by how many choices it had, so that the
// estimate does not lean towards the fleets that are easy to build.
class ShipOdds {
public:
    // samples >= 0: the fleets drawn; one that comes to a dead end counts for nothing.
    ShipOdds(const FleetKnowledge& knowledge, std::mt19937& random, int samples,
             LayoutStyle style = LayoutStyle::Anywhere);

    // Whether any fleet agreeing with the knowledge turned up; without one every odds is 0.
    bool Found() const { return total_ > 0.0; }
    // 0 <= index < GridSize * GridSize; the share of the agreeing fleets with a ship there.
    double At(int index) const { return Found() ? weight_[index] / total_ : 0.0; }
    // An estimate of how many fleets of the style agree with the knowledge: 0 when none
    // turned up or none was drawn.
    double Fleets() const { return samples_ > 0 ? total_ / samples_ : 0.0; }

private:
    std::array<double, GridSize * GridSize> weight_{};
    double total_ = 0.0;
    int samples_ = 0;
};
