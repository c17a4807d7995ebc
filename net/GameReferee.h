#pragma once

#include "GameMessage.h"
#include "rules/CellSet.h"

#include <optional>
#include <string>
#include <vector>

// Who opened the game: the host fires first.
enum class GameSide { Host, Guest };

// One network game as one side sees it, kept so that nothing the opponent sends is used
// before it is known to fit the game. Each side first sends its name, then at "Hotovo" its
// commitment; when both have committed the battle begins with the host on turn. A shot waits
// for the target's answer for that very cell; a hit fires again, a miss passes the turn, and
// the 20th hit ends the battle. After the end, or after a side's Quit, that side reveals its
// fleet once, and the fleet is checked against its commitment, the rules and every answer
// it gave. Our own moves go through the same checks, so the turn is always known.
class GameReferee {
public:
    enum class Phase { Layout, Battle, Over };

    explicit GameReferee(GameSide us);

    // The opponent's message: nothing when it fits the game (which then moves on with it),
    // else why not, for the log; the game shows "Súper poslal neplatnú správu." and ends.
    // After a refusal, and after our own Quit, everything is refused.
    [[nodiscard]] std::optional<std::string> Receive(const GameMessage& message);

    // Our own message, recorded before it is sent. Throws std::logic_error with the reason for
    // a move we may not make now (a reveal that breaks our commitment among them): a fault in
    // the game, never the opponent's.
    void Send(const GameMessage& message);

    GameSide Us() const { return us_; }
    Phase CurrentPhase() const;
    // Whether `side` has sent its commitment ("Hotovo"); the battle waits for both.
    bool HasCommitted(GameSide side) const { return Of(side).commitment.has_value(); }
    // In the battle: the side that fires next, or whose shot waits for its answer.
    GameSide OnTurn() const { return turn_; }
    std::optional<ShotMessage> PendingShot() const { return pending_; }
    // The opponent's name as he sent it (UTF-8); empty until then.
    const std::string& OpponentName() const { return Of(Other(us_)).name; }
    // The cells `shooter` has fired at, and how many of them were answered as hits.
    CellSet FiredBy(GameSide shooter) const { return Of(shooter).firedAt; }
    int HitsBy(GameSide shooter) const { return Of(shooter).hits; }
    // The side that sank all 20 cells, once the battle is over.
    std::optional<GameSide> Winner() const;
    bool HasQuit(GameSide side) const { return Of(side).quit; }
    bool OpponentRevealed() const { return Of(Other(us_)).revealed; }
    // The first thing the opponent's reveal shows he did wrong, as the player reads it; nothing
    // when no reveal has come or when he played fair.
    const std::optional<std::string>& Cheat() const { return cheat_; }

    static GameSide Other(GameSide side) { return side == GameSide::Host ? GameSide::Guest : GameSide::Host; }

private:
    struct Player {
        bool named = false;
        std::string name;
        std::optional<Digest> commitment;
        CellSet firedAt;
        int hits = 0;
        std::vector<AnswerMessage> answersGiven;  // in the order given
        bool quit = false;
        bool revealed = false;
    };

    Player& Of(GameSide side) { return players_[side == GameSide::Guest]; }
    const Player& Of(GameSide side) const { return players_[side == GameSide::Guest]; }

    std::optional<std::string> Refusal(GameSide from, const GameMessage& message) const;
    void Apply(GameSide from, const GameMessage& message);
    std::optional<std::string> FirstMismatch(const Player& revealer, const RevealMessage& reveal) const;

    GameSide us_;
    Player players_[2];
    GameSide turn_ = GameSide::Host;
    std::optional<ShotMessage> pending_;
    bool refused_ = false;
    std::optional<std::string> cheat_;
};
