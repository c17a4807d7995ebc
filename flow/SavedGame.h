#pragma once

#include "rules/CellCodes.h"
#include "rules/Grid.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class THrac;

// One player's record in a saved game: the name's bytes (code page 1250), the count of
// ship cells not hit yet and the grid, in the battle meaning (the grid this player fires at).
struct SavedPlayer {
    std::string Name;
    std::int32_t CellsLeft = 0;
    CellCode Cells[GridSize][GridSize] = {};
};

struct SavedGame {
    SavedPlayer Players[2];  // player 1, then player 2
    // Player 2 is the computer: the line "počítač" follows the two records.
    bool AgainstComputer = false;
};

// A number in the file that is not one (error 106, "Invalid numeric input").
class MalformedNumberError : public std::runtime_error {
public:
    MalformedNumberError() : std::runtime_error("Invalid numeric input") {}
};

// A file that is no whole saved game: its end (or a byte 26) comes before the last cell
// number, or a record's count of cells left differs from the ship cells of its grid.
class DamagedSavedGameError : public std::runtime_error {
public:
    DamagedSavedGameError() : std::runtime_error("Damaged saved game") {}
};

// A player's record and back: the name, the count and the grid.
SavedPlayer RecordOf(const THrac& player);
void CopyInto(const SavedPlayer& record, THrac& player);

// The file's 24 lines for player 1 then player 2, each ended by CR LF. A cell code four
// or more characters wide gets a blank before it, so that it never runs into the field
// before it. A game against the computer adds a 25th line, "počítač" (code page 1250),
// also ended by CR LF: a reader that stops after the 24th line takes the same file for
// a game of two players.
std::string WriteSavedGame(const SavedGame& game);

// Reads a whole file under the game's reading rules. Throws MalformedNumberError for a
// number that is none, DamagedSavedGameError when the end of the bytes (or a byte 26)
// comes before the last of the 200 cell numbers or a count disagrees with its grid.
// The line after the one that holds the last cell number marks a game against the
// computer when it is exactly "počítač"; anything else there, and whatever follows, is
// ignored.
SavedGame ReadSavedGame(std::string_view bytes);
