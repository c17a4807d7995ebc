// Any bytes may arrive from the opponent. Reading them must never crash, hang or break a
// sanitizer; a line that reads must be written back to exactly the same bytes; and a referee
// driven by whatever reads must keep the game's numbers within the rules and stay shut once
// it has refused a message.
//
// The input: a first byte 'G' plays as the guest, anything else as the host; then lines
// ended by LF. A line starting with '<' is received from the opponent, one starting with '>'
// is our own move, any other line is only read and written back.

#include "net/GameMessage.h"
#include "net/GameReferee.h"
#include "rules/Fleet.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "game message check broken: %s\n", what);
        std::abort();
    }
}

// The line's message when it reads, after checking that it writes back unchanged.
std::optional<GameMessage> ReadAndWriteBack(std::string_view line)
{
    const ReadMessage read = ReadGameMessage(line);
    Require(read.message.has_value() == read.reason.empty(), "a reason must come exactly with a refusal");
    if (!read.message)
        return std::nullopt;
    const std::string written = WriteGameMessage(*read.message);
    Require(written == line, "a line that reads is written back to other bytes");
    Require(written.size() < LongestMessageLine, "a written line is too long");
    const ReadMessage again = ReadGameMessage(written);
    Require(again.message && *again.message == *read.message, "a written line reads back as another message");
    return read.message;
}

void CheckNumbers(const GameReferee& referee)
{
    for (GameSide side : {GameSide::Host, GameSide::Guest}) {
        const int hits = referee.HitsBy(side);
        Require(hits >= 0 && hits <= FleetCells, "hits outside 0 ... 20");
        Require(hits <= referee.FiredBy(side).Count(), "more hits than shots");
    }
    if (const auto shot = referee.PendingShot())
        Require(referee.FiredBy(referee.OnTurn()).Has(CellSet::IndexOf(shot->x, shot->y)),
                "the shot waiting for its answer is not among the shooter's");
    Require(referee.Winner().has_value() == (referee.CurrentPhase() == GameReferee::Phase::Over),
            "a winner exactly when the battle is over");
    Require(!referee.Cheat() || referee.OpponentRevealed(), "a cheat found without a reveal");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const GameSide us = input.starts_with('G') ? GameSide::Guest : GameSide::Host;
    GameReferee referee(us);
    bool refused = false;

    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);

        const bool received = line.starts_with('<');
        const bool sent = line.starts_with('>');
        const std::optional<GameMessage> message = ReadAndWriteBack(sent || received ? line.substr(1) : line);
        if (!message || !(sent || received))
            continue;
        if (received) {
            const bool taken = !referee.Receive(*message);
            Require(!(refused && taken), "a message taken after a refusal");
            refused = refused || !taken;
        } else {
            try {
                referee.Send(*message);
            } catch (const std::logic_error&) {
                // Our own move out of place: the game never sends one, the fuzzer may.
            }
        }
        CheckNumbers(referee);
    }
    return 0;
}
