#pragma once

#include "LayoutStyle.h"
#include "rules/Grid.h"

#include <array>
#include <random>

class FleetKnowledge;

// How likely each cell is to hold a ship when the fleet was laid in one of the layout
// styles, each style weighed by its weight before the battle times its chance of the chart
// seen so far: ships found only on the border make the border styles count, a ship found
// in the middle rules them out.
class StyleMixture {
public:
    // `prior` sums to 1; fleetsPerStyle >= 0 fleets are drawn for each style to weigh it,
    // and as many again for all styles, shared by their weights, to aim.
    StyleMixture(const FleetKnowledge& knowledge, const StyleWeights& prior, std::mt19937& random,
                 int fleetsPerStyle);

    // Whether any style had a fleet agreeing with the chart; without one every odds is 0.
    bool Found() const { return found_; }
    // The styles' weights given the chart, summing to 1 when Found().
    const StyleWeights& Weights() const { return weights_; }
    // 0 <= index < GridSize * GridSize; the chance of a ship there.
    double At(int index) const { return odds_[index]; }

private:
    std::array<double, GridSize * GridSize> odds_{};
    StyleWeights weights_{};
    bool found_ = false;
};
