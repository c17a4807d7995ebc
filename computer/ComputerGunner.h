#pragma once

#include "LayoutStyle.h"

#include <optional>
#include <random>

class PlayerHabits;
class ShotChart;

struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

// How hard the computer plays: "Ľahký" fires around its hits and otherwise at random,
// "Stredný" is the strong gunner with a share of its shots at random, "Ťažký" the strong
// gunner, which weighs the layout styles against the chart and the player's habits.
enum class ComputerLevel { Easy, Medium, Hard };

// The computer's choice of the next cell to fire at, made from the chart alone: what was
// fired at and whether it hit, never the fleet itself, so a battle resumed from a saved
// grid goes on as if never interrupted. The result is always an Unknown cell of the chart,
// a cell a player could fire at; nothing when the chart has none. The same level, chart,
// habits and state of `random` give the same cell: the game seeds `random` once from
// std::random_device, a test with a fixed number.
std::optional<GridPoint> ChooseShot(ComputerLevel level, const ShotChart& chart, const PlayerHabits& habits,
                                    std::mt19937& random);

// "Ťažký" with no habits learned. The chart has at least one Unknown cell: without one
// std::logic_error is thrown.
GridPoint ChooseShot(const ShotChart& chart, std::mt19937& random);

// The weights the strong gunner gives the layout styles on this chart, starting from the
// habits' prior: what its shot leans on. All 0 when no style explains the chart.
StyleWeights StyleWeightsFor(const ShotChart& chart, const PlayerHabits& habits, std::mt19937& random);
