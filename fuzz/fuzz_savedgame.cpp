// Any bytes may be offered to "Načítať hru". Reading them must never crash, hang or break a
// sanitizer; whatever reads must survive being saved and loaded again.

#include "SavedGame.h"
#include "THrac.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "saved-game round trip broken: %s\n", what);
        std::abort();
    }
}

THrac ToTHrac(const SavedPlayer& p)
{
    THrac t("");
    CopyInto(p, t);
    return t;
}

std::string Write(const SavedGame& game) { return WriteSavedGame(ToTHrac(game.Players[0]), ToTHrac(game.Players[1])); }

bool SamePlayers(const SavedGame& a, const SavedGame& b)
{
    for (int k = 0; k < 2; ++k) {
        const SavedPlayer& p = a.Players[k];
        const SavedPlayer& q = b.Players[k];
        if (p.Name != q.Name || p.CellsLeft != q.CellsLeft)
            return false;
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y)
                if (p.Cells[x][y] != q.Cells[x][y])
                    return false;
    }
    return true;
}

// A field gets a blank in front of it only when its code takes three characters or fewer
// (-99 ... 999); a wider code runs into the field before it and the two read as one number.
// The game itself writes -2 ... 7 only, and a code of any width may open a line.
bool EveryFieldStandsApart(const SavedGame& game)
{
    for (const SavedPlayer& p : game.Players)
        for (const auto& column : p.Cells)
            for (int y = 1; y < GridSize; ++y)
                if (column[y] < -99 || column[y] > 999)
                    return false;
    return true;
}

std::size_t CountOf(std::string_view text, char c)
{
    std::size_t n = 0;
    for (char b : text)
        n += b == c;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SavedGame first;
    try {
        first = ReadSavedGame(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const MalformedNumberError&) {
        return 0;
    }

    const std::string written = Write(first);
    Require(CountOf(written, '\r') == 24 && written.ends_with("\r\n"), "not 24 lines each ended by CR LF");

    SavedGame second;
    try {
        second = ReadSavedGame(written);
    } catch (const MalformedNumberError&) {
        Require(!EveryFieldStandsApart(first), "the written file does not read");
        return 0;
    }
    Require(second.Players[0].Name == first.Players[0].Name && second.Players[0].CellsLeft == first.Players[0].CellsLeft,
            "player 1's name or count changed");
    if (!EveryFieldStandsApart(first))
        return 0;
    Require(SamePlayers(first, second), "the players read back differ");
    Require(Write(second) == written, "writing again gives other bytes");
    return 0;
}
