#pragma once

#include "rules/HitAgain.h"
#include "rules/THrac.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <random>

class Bitmap;
class BoardCanvas;
class Tplocha;

// The game's state, one instance each. The phase is not stored anywhere: it is what
// Placing, Turn and the window's controls say. HitAgain (set by a shot) lives beside the
// rules and belongs here too.

// Players[1] and Players[2]; Players[0] is never used. A freed player is null.
extern std::unique_ptr<THrac> Players[3];
// One picture per cell code -2 ... 7; use PictureFor(code).
extern std::array<std::unique_ptr<Bitmap>, 10> Pictures;
// Where grids are drawn: the main window's Image1 once a game or a load has set it.
extern BoardCanvas* BoardImage;
extern std::unique_ptr<Tplocha> BoardView;
extern std::uint8_t Tool;   // 0 ... 4
extern std::uint8_t Turn;   // 0 or 1: Players[Turn + 1] lays out or fires
extern bool Placing;
extern bool GameEnded;
extern QString SavePath;
// Players[2] is the computer: set by "Hra s počítačom" and by loading a file that says so;
// cleared by "Nová hra", by loading a file that does not, and by "Ukončiť Hru".
extern bool AgainstComputer;
// The computer's chance, for its fleet and its pick among equally good shots: seeded from
// std::random_device whenever the game state is reset, so no two games go alike; a test
// may seed it with a number of its own.
extern std::mt19937 ComputerRandom;

// The slot of `code`, or null for a code that has no picture (only a loaded file holds one).
Bitmap* PictureFor(CellCode code);

// Everything back to how the program starts: no players, no pictures, nothing set.
void ResetGameState();
