#pragma once

#include "CellCodes.h"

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
};

// A number in the file that is not one (error 106, "Invalid numeric input").
class MalformedNumberError : public std::runtime_error {
public:
    MalformedNumberError() : std::runtime_error("Invalid numeric input") {}
};

// Overwrites the player's name, count and grid with the record's.
void CopyInto(const SavedPlayer& record, THrac& player);

// The file's 24 lines for player 1 then player 2, each ended by CR LF.
std::string WriteSavedGame(const THrac& player1, const THrac& player2);

// Reads a whole file under the game's reading rules. The end of the bytes (or a byte 26)
// is no error: names read there are empty, numbers 0. Throws MalformedNumberError.
SavedGame ReadSavedGame(std::string_view bytes);
