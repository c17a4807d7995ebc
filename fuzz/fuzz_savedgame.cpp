// Any bytes may be offered to "Načítať hru". Reading them must never crash, hang or break a
// sanitizer; whatever reads must survive being saved and loaded again, and a battle played
// on it to the last cell must stay within the rules' numbers.

#include "flow/SavedGame.h"
#include "rules/BoardWindow.h"
#include "rules/THrac.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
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

bool SameGame(const SavedGame& a, const SavedGame& b)
{
    if (a.AgainstComputer != b.AgainstComputer)
        return false;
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

// The rules' two calls out, with nobody to tell.
class NoWindow final : public BoardWindow {
public:
    void AnnounceWinner(const THrac&) override {}
    void HideBoard() override {}
    void GiveBack(std::uint8_t) override {}
};

// Fires at every cell not fired at yet, as the board click allows, for both players.
void PlayEveryCell(const SavedGame& game)
{
    NoWindow window;
    for (const SavedPlayer& record : game.Players) {
        THrac player("");
        CopyInto(record, player);
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y)
                if (player.Cells[x][y] >= 0)
                    player.Fire(x, y, window);
        Require(player.CellsLeft == 0, "a battle played to the last cell leaves ships afloat");
    }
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
    } catch (const DamagedSavedGameError&) {
        return 0;
    }
    PlayEveryCell(first);

    const std::string written = WriteSavedGame(first);
    const std::size_t lines = first.AgainstComputer ? 25 : 24;
    Require(CountOf(written, '\r') == lines && written.ends_with("\r\n"),
            "not 24 lines, 25 against the computer, each ended by CR LF");

    SavedGame second;
    try {
        second = ReadSavedGame(written);
    } catch (const std::exception&) {
        Require(false, "the written file does not read");
    }
    Require(SameGame(first, second), "the game read back differs");
    Require(WriteSavedGame(second) == written, "writing again gives other bytes");
    return 0;
}
