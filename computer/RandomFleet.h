#pragma once

#include <random>

class THrac;

// Clears `player`'s grid to open water and lays a whole fleet on it, every ship at random
// among the places still open to it, longest first, each laid through THrac::ApplyTool so
// that the game's own placement rule accepts it. A draw that leaves a ship no place starts
// over; that is rare, and after a bounded number of such draws std::runtime_error is thrown.
// CellsLeft becomes FleetCells.
void LayRandomFleet(THrac& player, std::mt19937& random);
