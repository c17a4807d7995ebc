#include "StyleMixture.h"

#include "ShipOdds.h"

namespace {

// The fleets drawn for one style, pooled over several draws.
struct Pool {
    std::array<double, GridSize * GridSize> weight{};
    double total = 0.0;
    int samples = 0;

    void Add(const ShipOdds& odds, int drawn)
    {
        const double fleets = odds.Fleets() * drawn;
        for (int cell = 0; cell < GridSize * GridSize; ++cell)
            weight[cell] += odds.At(cell) * fleets;
        total += fleets;
        samples += drawn;
    }
    // The share of the style's fleets that agree with the chart.
    double Chance(LayoutStyle style) const { return samples > 0 ? total / samples / StyleFleets(style) : 0.0; }
};

// The styles' weights given the chart; false when no style explains it.
bool Weigh(const std::array<Pool, LayoutStyleCount>& pools, const StyleWeights& prior, StyleWeights& weights)
{
    double sum = 0.0;
    for (int s = 0; s < LayoutStyleCount; ++s)
        sum += weights[s] = prior[s] * pools[s].Chance(LayoutStyle(s));
    if (sum <= 0.0)
        return false;
    for (double& w : weights)
        w /= sum;
    return true;
}

} // namespace

StyleMixture::StyleMixture(const FleetKnowledge& knowledge, const StyleWeights& prior, std::mt19937& random,
                           int fleetsPerStyle)
{
    std::array<Pool, LayoutStyleCount> pools;
    for (int s = 0; s < LayoutStyleCount; ++s)
        if (prior[s] > 0.0)
            pools[s].Add(ShipOdds(knowledge, random, fleetsPerStyle, LayoutStyle(s)), fleetsPerStyle);
    if (!Weigh(pools, prior, weights_))
        return;

    // A second draw where the weight is: the style that explains the chart best aims the shot.
    const int shared = fleetsPerStyle * LayoutStyleCount;
    for (int s = 0; s < LayoutStyleCount; ++s)
        if (const int drawn = int(weights_[s] * shared + 0.5); drawn > 0)
            pools[s].Add(ShipOdds(knowledge, random, drawn, LayoutStyle(s)), drawn);
    found_ = Weigh(pools, prior, weights_);
    if (!found_)
        return;
    for (int s = 0; s < LayoutStyleCount; ++s)
        if (pools[s].total > 0.0)
            for (int cell = 0; cell < GridSize * GridSize; ++cell)
                odds_[cell] += weights_[s] * pools[s].weight[cell] / pools[s].total;
}
