#include "RemoteOpponent.h"

#include "flow/GameFlow.h"
#include "flow/GameWindow.h"
#include "flow/Tplocha.h"
#include "net/Link.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"

#include <type_traits>
#include <utility>

namespace {

// How often a move that waits behind an open box looks again.
constexpr int BoxPollMilliseconds = 50;

const char* const InvalidMessage = QT_TRANSLATE_NOOP("RemoteOpponent", "Súper poslal neplatnú správu.");

} // namespace

RemoteOpponent::RemoteOpponent(GameFlow& game, std::unique_ptr<Link> link, GameSide side,
                               const NetSettings& settings, const std::string& name)
    : game_(game), link_(std::move(link)), side_(side), settings_(settings), referee_(side)
{
    retry_.setInterval(BoxPollMilliseconds);
    connect(&retry_, &QTimer::timeout, this, &RemoteOpponent::Drain);
    pause_.setSingleShot(true);
    pause_.setInterval(settings_.PauseAfterMiss);
    connect(&pause_, &QTimer::timeout, this, [this] { Post([this] { game_.PassTurn(); }); });

    Link* const wire = link_.get();
    connect(wire, &Link::joined, this, &RemoteOpponent::OnJoined);
    connect(wire, &Link::payloadReceived, this, &RemoteOpponent::OnPayload);
    connect(wire, &Link::linkLost, this, [this] {
        connectionLost_ = true;
        Post([this] { ShowCaption(); });
    });
    connect(wire, &Link::linkRestored, this, [this] {
        connectionLost_ = false;
        Post([this] { ShowCaption(); });
    });
    connect(wire, &Link::peerLeft, this, [this] { Post([this] { EndByOpponent(tr("Súper ukončil hru.")); }); });
    connect(wire, &Link::peerGone, this,
            [this] { Post([this] { EndByOpponent(tr("Spojenie so súperom sa prerušilo.")); }); });
    connect(wire, &Link::protocolError, this, [this] { Post([this] { Refuse(); }); });

    // The names open every game, in both directions; a host's goes out once the guest is in.
    Say(NameMessage{FromCodePage(name).toStdString()});
    joined_ = side_ == GameSide::Guest;
    if (joined_)
        OnJoined();
}

RemoteOpponent::~RemoteOpponent()
{
    // A link may be in the middle of one of its own signals: it goes at the next turn of the
    // event loop, saying goodbye first if nobody has.
    if (link_) {
        link_->disconnect(this);
        if (!stopped_)
            link_->Leave();
        link_.release()->deleteLater();
    }
}

void RemoteOpponent::ShowInvitation(const QString& invitation)
{
    invitation_ = invitation;
    ShowCaption();
}

void RemoteOpponent::ShowCaption()
{
    GameWindow& window = game_.Window();
    const GameState& state = game_.State();
    if (stopped_ || !state.BoardView)
        return;
    if (connectionLost_)
        window.SetCaption(tr("Morenky - Spojenie so súperom sa prerušilo, čaká sa na neho"));
    else if (!joined_ && !invitation_.isEmpty())
        window.SetCaption(invitation_);
    else if (referee_.CurrentPhase() != GameReferee::Phase::Layout)
        state.BoardView->NamePlayerOnTurn();
    else if (referee_.HasCommitted(side_))
        window.SetCaption(tr("Morenky - Čaká sa na súpera"));
    else
        window.SetCaption(QStringLiteral("Morenky"));
}

void RemoteOpponent::Say(const GameMessage& message)
{
    referee_.Send(message);
    std::string line = WriteGameMessage(message);
    if (!joined_) {
        outbox_.push_back(std::move(line));
        return;
    }
    link_->Send(QByteArray::fromStdString(line));
}

void RemoteOpponent::OnJoined()
{
    joined_ = true;
    while (!outbox_.empty()) {
        link_->Send(QByteArray::fromStdString(outbox_.front()));
        outbox_.pop_front();
    }
    Post([this] { ShowCaption(); });
}

void RemoteOpponent::OnPayload(const QByteArray& payload)
{
    if (stopped_)
        return;
    const ReadMessage read = ReadGameMessage(payload.toStdString());
    if (!read.message || referee_.Receive(*read.message)) {
        // Nothing after a broken message is read, and nothing more is said to its sender
        // but the link's goodbye: the game ends with it.
        refused_ = true;
        link_->disconnect(this);
        Post([this] { Refuse(); });
        return;
    }
    Post([this, message = *read.message] { Apply(message); });
}

void RemoteOpponent::Post(std::function<void()> step)
{
    pending_.push_back(std::move(step));
    QTimer::singleShot(0, this, &RemoteOpponent::Drain);
}

void RemoteOpponent::Drain()
{
    if (draining_)
        return;
    draining_ = true;
    while (!pending_.empty() && !stopped_) {
        if (game_.Window().BoxOpen()) {
            retry_.start();
            draining_ = false;
            return;
        }
        std::function<void()> step = std::move(pending_.front());
        pending_.pop_front();
        RunGuarded(game_.Window().dialogs(), step);
    }
    retry_.stop();
    draining_ = false;
}

void RemoteOpponent::Apply(const GameMessage& message)
{
    GameState& state = game_.State();
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, NameMessage>) {
                // Shown as any typed name is: bounded, in the code page, as plain text.
                const QString name = QString::fromStdString(m.name).left(LongestInput);
                state.Players[Remote()]->Name = ToCodePage(name);
                ShowCaption();
            } else if constexpr (std::is_same_v<M, CommitMessage>) {
                if (referee_.HasCommitted(side_))
                    game_.OpponentFleetReady();
            } else if constexpr (std::is_same_v<M, ShotMessage>) {
                // His turn may come before the pause after our miss is over here.
                if (state.Turn + 1 != Remote()) {
                    pause_.stop();
                    game_.PassTurn();
                }
                const bool hit = game_.OpponentFires(m.x, m.y);
                if (referee_.CurrentPhase() == GameReferee::Phase::Over)
                    RevealOnce();
                else if (!hit)
                    PassTurnAfterPause();
            } else if constexpr (std::is_same_v<M, AnswerMessage>) {
                game_.ShotAnswered(m.x, m.y, m.hit);
                if (referee_.CurrentPhase() == GameReferee::Phase::Over)
                    RevealOnce();
            } else if constexpr (std::is_same_v<M, RevealMessage>) {
                // At the battle's end both reveal; the winner box is already closed here.
                if (referee_.Cheat() && !referee_.HasQuit(GameReferee::Other(side_)))
                    throw PlatformError(tr("Súper podvádzal. %1").arg(QString::fromStdString(*referee_.Cheat())).toStdString());
            }
            // A Quit waits for his reveal and his goodbye, which end the game here.
        },
        message);
}

void RemoteOpponent::LayoutDone(GameFlow& game)
{
    const GameState& state = game.State();
    commitment_ = Commitment::Seal(state.Players[Local()]->Cells);
    Say(commitment_->Announcement());
    game.WaitForOpponentFleet();
    if (referee_.CurrentPhase() == GameReferee::Phase::Battle)
        game.OpponentFleetReady();
    else
        ShowCaption();
}

bool RemoteOpponent::MayFire() const
{
    // After his answer to a miss the turn is his, though the board waits out the pause.
    return referee_.CurrentPhase() == GameReferee::Phase::Battle && referee_.OnTurn() == side_ && !referee_.PendingShot();
}

void RemoteOpponent::Aim(GameFlow&, int x, int y)
{
    if (MayFire())
        Say(ShotMessage{x, y});
}

void RemoteOpponent::TurnOver(GameFlow&)
{
    PassTurnAfterPause();
}

void RemoteOpponent::PassTurnAfterPause()
{
    pause_.start();
}

void RemoteOpponent::AnswerShot(GameFlow&, int x, int y, bool hit)
{
    Say(AnswerMessage{x, y, hit});
}

bool RemoteOpponent::BattleBegun() const
{
    return !referee_.FiredBy(GameSide::Host).Empty() || !referee_.FiredBy(GameSide::Guest).Empty();
}

void RemoteOpponent::RevealOnce()
{
    if (revealed_ || !commitment_)
        return;
    revealed_ = true;
    Say(commitment_->Reveal());
}

void RemoteOpponent::Stop(GameFlow&)
{
    if (stopped_)
        return;
    stopped_ = true;
    pause_.stop();
    retry_.stop();
    pending_.clear();
    link_->disconnect(this);
    // He hears that we left and, once the battle has begun, sees the fleet we played.
    if (!refused_) {
        Say(QuitMessage{});
        if (BattleBegun())
            RevealOnce();
    }
    link_->Leave();
}

void RemoteOpponent::Flush()
{
    if (link_)
        link_->WaitUntilLeft();
}

void RemoteOpponent::Refuse()
{
    if (stopped_)
        return;
    EndByOpponent(QString());
    throw PlatformError(tr(InvalidMessage).toStdString());
}

void RemoteOpponent::EndByOpponent(const QString& why)
{
    if (stopped_)
        return;
    if (!why.isEmpty())
        game_.Window().dialogs().MessageBox(why);
    const std::optional<std::string> cheat = referee_.Cheat();
    game_.UkoniHru1Click();
    if (cheat && !why.isEmpty())
        throw PlatformError(tr("Súper podvádzal. %1").arg(QString::fromStdString(*cheat)).toStdString());
}
