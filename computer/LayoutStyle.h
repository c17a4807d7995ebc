#pragma once

#include "rules/CellSet.h"

#include <array>

// The ways of laying a fleet the computer tells apart. Each is the set of legal fleets whose
// ships keep to its places, every such fleet as likely as another:
//   Anywhere        every legal fleet;
//   BigOnBorder     the ships of 2 to 4 cells wholly in the outer ring of cells;
//   AllOnBorder     every ship wholly in the outer ring;
//   BigOnBorderSinglesInside  the ships of 2 to 4 cells in the ring, the singles off it.
// People lay their ships along the edges more often than chance does, so a gunner that
// weighs these against the shots seen finds such fleets sooner.
enum class LayoutStyle { Anywhere, BigOnBorder, AllOnBorder, BigOnBorderSinglesInside };
inline constexpr int LayoutStyleCount = 4;

// One weight per style, indexed by int(LayoutStyle).
using StyleWeights = std::array<double, LayoutStyleCount>;

// 1 <= size <= LongestShip; the starts, among ShipPlacements::Starts(size, alongY), of the
// ship places the style allows.
CellSet StyleStarts(LayoutStyle style, int size, bool alongY);

// How many legal fleets the style holds, estimated once, the same in every run: a style's
// chance of a chart is the share of its fleets that agree with the chart.
double StyleFleets(LayoutStyle style);
