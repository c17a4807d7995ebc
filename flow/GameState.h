#pragma once

#include "computer/ComputerGunner.h"
#include "computer/PlayerHabits.h"
#include "rules/THrac.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <random>

class Bitmap;
class BoardCanvas;
class Tplocha;

// The computer's name as every saved game holds it, whatever the window's language.
inline constexpr const char* ComputerNameInFiles = QT_TRANSLATE_NOOP("GameState", "Počítač");

// The state of one window's game. The phase is not stored anywhere: it is what Placing,
// Turn and the window's controls say. Two windows in one process each have their own.
struct GameState {
    GameState();
    ~GameState();

    // Players[1] and Players[2]; Players[0] is never used. A freed player is null.
    std::unique_ptr<THrac> Players[3];
    // One picture per cell code -2 ... 7; use PictureFor(code).
    std::array<std::unique_ptr<Bitmap>, 10> Pictures;
    // Where grids are drawn: the main window's Image1 once a game or a load has set it.
    BoardCanvas* BoardImage = nullptr;
    std::unique_ptr<Tplocha> BoardView;
    std::uint8_t Tool = 0;  // 0 ... 4
    std::uint8_t Turn = 0;  // 0 or 1: Players[Turn + 1] lays out or fires
    bool Placing = false;
    // The fleet at this screen is laid and committed; the board takes no click until the
    // opponent's is too.
    bool AwaitingOpponent = false;
    // Set from a hit's result, read and cleared by the board click in the same event.
    bool HitAgain = false;
    bool GameEnded = false;
    // Players[2] is the computer: its name in the files is ComputerNameInFiles, on screen its
    // translation.
    bool AgainstComputer = false;
    QString SavePath;
    // The computer's chance, for its fleet and its pick among equally good shots: seeded
    // from std::random_device whenever the state is reset, so no two games go alike; a
    // test may seed it with a number of its own.
    std::mt19937 ComputerRandom;
    // How hard the computer plays, from its next shot on; the window sets it from the
    // player's choice.
    ComputerLevel Level = ComputerLevel::Medium;
    // What the computer learned of player 1's fleets in this run's games against it, for
    // the next game's first shots. Kept nowhere else, and not cleared by a new game.
    PlayerHabits Habits;

    // The slot of `code`, or null for a code that has no picture (only a loaded file holds
    // one).
    Bitmap* PictureFor(CellCode code) const;

    // Player k's name as the window shows it: shortened, and the computer's in the window's
    // language (a hand-made file may call the computer otherwise: that name is shown as it is).
    QString ShownNameOf(int k) const;

    // Everything back to how the program starts: no players, no pictures, nothing set.
    void Reset();
};
