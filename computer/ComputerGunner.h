#pragma once

#include <random>

class ShotChart;

struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

// The computer's choice of the next cell to fire at, made from the chart alone: what was
// fired at and whether it hit, never the fleet itself, so a battle resumed from a saved
// grid goes on as if never interrupted. It aims where the ships not known to be whole fit
// in the most fleets that agree with the chart. The chart has at least one Unknown cell;
// the result is always one of them. The same chart and the same state of `random` give
// the same cell: the game seeds `random` once from std::random_device, a test with a
// fixed number.
GridPoint ChooseShot(const ShotChart& chart, std::mt19937& random);
