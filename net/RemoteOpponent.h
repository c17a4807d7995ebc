#pragma once

#include "flow/Opponent.h"
#include "net/Commitment.h"
#include "net/GameReferee.h"
#include "net/NetSettings.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Link;

// The player at another computer. Every message he sends is read, checked by the referee
// against the game so far and then waits its turn: it is applied only while no box is open
// over the window, in the order it came, one at a time, never inside another handler's
// step. Our own moves go to him the same way, in order, even before he has joined. His
// fleet never comes before the battle's end: only its commitment, and then its reveal, which
// is checked against the commitment, the rules and every answer he gave.
class RemoteOpponent : public QObject, public Opponent {
    Q_OBJECT
public:
    // `link` hosts (waiting for the opponent) or has joined; `name` is the player's here,
    // as the code page holds it.
    RemoteOpponent(GameFlow& game, std::unique_ptr<Link> link, GameSide side, const NetSettings& settings,
                   const std::string& name);
    ~RemoteOpponent() override;

    bool PlaysHere(int k) const override { return k == Local(); }
    void LayoutDone(GameFlow& game) override;
    void Aim(GameFlow& game, int x, int y) override;
    bool MayFire() const override;
    void TurnOver(GameFlow& game) override;
    void TurnBegins(GameFlow&) override {}
    void AnswerShot(GameFlow& game, int x, int y, bool hit) override;
    void Stop(GameFlow& game) override;
    void Flush() override;
    Phase BattlePhase() const override { return Phase::NetworkBattle; }
    Phase OpponentFiringPhase() const override { return Phase::NetworkBattle; }

    // The index of the player here: the host is player 1, the guest player 2.
    int Local() const { return side_ == GameSide::Host ? 1 : 2; }
    // The host's caption while it waits: what the other player types to join.
    void ShowInvitation(const QString& invitation);

private:
    void Post(std::function<void()> step);
    void Drain();
    void Say(const GameMessage& message);
    void OnJoined();
    void OnPayload(const QByteArray& payload);
    void Apply(const GameMessage& message);
    // The opponent broke the protocol: the one error box, and the game ends.
    void Refuse();
    // The game ends on his side: `why` in a box (after any winner box), then whether he
    // cheated, then the end as "Ukončiť Hru".
    void EndByOpponent(const QString& why);
    void RevealOnce();
    void PassTurnAfterPause();
    void ShowCaption();
    int Remote() const { return 3 - Local(); }
    bool BattleBegun() const;

    GameFlow& game_;
    std::unique_ptr<Link> link_;
    const GameSide side_;
    const NetSettings settings_;
    GameReferee referee_;
    std::optional<Commitment> commitment_;
    bool revealed_ = false;
    bool stopped_ = false;
    bool refused_ = false;
    bool joined_ = false;
    bool connectionLost_ = false;
    QString invitation_;
    std::deque<std::string> outbox_;
    std::deque<std::function<void()>> pending_;
    bool draining_ = false;
    QTimer retry_;
    QTimer pause_;
};
