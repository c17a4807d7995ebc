#pragma once

#include "rules/CellSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The messages of one network game, each one line of ASCII keywords and fields separated by
// single spaces, carried by the link as an opaque payload line. A line is at most
// LongestMessageLine bytes with the LF that ends it on the wire; the reader takes the line
// without its LF. Cells are single digits 0 ... 9, x the column, y the row.

inline constexpr std::size_t LongestMessageLine = 1024;

// A SHA-256 digest, and the random bytes mixed into a commitment.
using Digest = std::array<std::uint8_t, 32>;
using Salt = std::array<std::uint8_t, 32>;

// The most bytes a name may take: 255 characters (the most a name box takes) of the game's
// code page are at most 765 bytes of UTF-8.
inline constexpr std::size_t LongestNameBytes = 765;

// "NAME <name>": the sender's name as UTF-8, 0 ... LongestNameBytes bytes, without control
// characters; the receiver converts it as it converts a typed name and shows it as text.
struct NameMessage {
    std::string name;
    bool operator==(const NameMessage&) const = default;
};

// "COMMIT <64 lowercase hex digits>": sent at "Hotovo", the SHA-256 commitment to the fleet.
struct CommitMessage {
    Digest commitment;
    bool operator==(const CommitMessage&) const = default;
};

// "SHOT <x> <y>": the sender fires at cell (x, y) of the receiver's grid.
struct ShotMessage {
    int x = 0;
    int y = 0;
    bool operator==(const ShotMessage&) const = default;
};

// "ANSWER <x> <y> HIT" or "ANSWER <x> <y> MISS": what the shot at (x, y) found.
struct AnswerMessage {
    int x = 0;
    int y = 0;
    bool hit = false;
    bool operator==(const AnswerMessage&) const = default;
};

// "REVEAL <fleet> <64 lowercase hex digits>": the sender's fleet in its fixed encoding
// (EncodeFleet: 100 bytes of '0' and '1') and the salt of its commitment.
struct RevealMessage {
    CellSet fleet;
    Salt salt;
    bool operator==(const RevealMessage&) const = default;
};

// "QUIT": the sender has left the game ("Ukončiť Hru", a closed window, a load). The link's
// own goodbye is separate.
struct QuitMessage {
    bool operator==(const QuitMessage&) const = default;
};

using GameMessage = std::variant<NameMessage, CommitMessage, ShotMessage, AnswerMessage, RevealMessage, QuitMessage>;

// What came of reading one line: the message, or why the line is none.
struct ReadMessage {
    std::optional<GameMessage> message;
    std::string reason;  // empty exactly when `message` is set
};

// `line` without its LF. Accepts exactly the lines WriteGameMessage writes: anything longer
// than LongestMessageLine - 1 bytes is refused before it is looked at, and every other
// deviation (an unknown or lowercase keyword, a missing, extra or doubled space, a number
// with a sign, a leading zero or off the grid, uppercase hex, a CR, malformed UTF-8 in a
// name, trailing bytes) comes back with its reason.
ReadMessage ReadGameMessage(std::string_view line);

// The message's line without its LF. Expects a message that reads back: cells on the grid and
// a name that ReadGameMessage accepts.
std::string WriteGameMessage(const GameMessage& message);
