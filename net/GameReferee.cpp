/*
 * Keeps both players' records of one network game and checks each message against them, the
 * opponent's and ours alike, before it changes anything. Receive and Send first ask Refusal, which
 * only reads state, and then call Apply, which alone changes it; so a refused message leaves the
 * game as it was. The turn, the shot awaiting its answer and the refusal flag are shared by both
 * sides' messages. An opponent's reveal is compared with his commitment, the fleet rules and his
 * recorded answers, and the first mismatch is kept as translated text.
 */
#include "GameReferee.h"

#include "Commitment.h"
#include "FleetCode.h"
#include "rules/Fleet.h"

#include <QCoreApplication>

#include <stdexcept>
#include <type_traits>

namespace {

// A cheat is told in the window's language, as the box will show it.
std::string Translated(const char* text)
{
    // Looks the text up under the context "GameReferee", the one its QT_TRANSLATE_NOOP marks use.
    return QCoreApplication::translate("GameReferee", text).toStdString();
}

} // namespace

GameReferee::GameReferee(GameSide us) : us_(us) {}

GameReferee::Phase GameReferee::CurrentPhase() const
{
    // Winner is tested first, so a finished battle reads Over although both commitments are still
    // set.
    if (Winner())
        return Phase::Over;
    const bool bothCommitted = players_[0].commitment && players_[1].commitment;
    return bothCommitted ? Phase::Battle : Phase::Layout;
}

std::optional<GameSide> GameReferee::Winner() const
{
    // Host is tested first; hits grow only through answers to shots, which are refused once the
    // phase is Over, so only one side can reach FleetCells.
    for (GameSide side : {GameSide::Host, GameSide::Guest})
        if (Of(side).hits == FleetCells)
            return side;
    return std::nullopt;
}

std::optional<std::string> GameReferee::Receive(const GameMessage& message)
{
    // refused_ is set only by a refused opponent message and never cleared: after one bad message
    // nothing more is taken.
    if (refused_)
        return "a message after an invalid one";
    if (Of(us_).quit)
        return "a message after we left the game";
    // Every received message comes from the other side; us_ is fixed at construction.
    const GameSide from = Other(us_);
    if (auto reason = Refusal(from, message)) {
        refused_ = true;
        return reason;
    }
    Apply(from, message);
    return std::nullopt;
}

void GameReferee::Send(const GameMessage& message)
{
    if (refused_)
        throw std::logic_error("a move after the opponent's invalid message");
    // Refusal runs first, which also ensures a reveal has our commitment, so the dereference below
    // has a value.
    if (auto reason = Refusal(us_, message))
        throw std::logic_error("our own move refused: " + *reason);
    if (const auto* reveal = std::get_if<RevealMessage>(&message);
        reveal && Commitment::DigestOf(reveal->fleet, reveal->salt) != *Of(us_).commitment)
        throw std::logic_error("our own reveal breaks our commitment");
    // Our reveal is not checked for cheating in Apply; the digest test above is its only check.
    Apply(us_, message);
}

std::optional<std::string> GameReferee::Refusal(GameSide from, const GameMessage& message) const
{
    const Player& sender = Of(from);
    const bool reveal = std::holds_alternative<RevealMessage>(message);
    // Who has quit may still reveal the fleet he played, and nothing else.
    if (sender.quit && !reveal)
        return "a message after the sender's Quit";
    // Taken once before the visit; Refusal changes nothing, so the phase holds for the whole
    // check.
    const Phase phase = CurrentPhase();

    return std::visit(
        [&](const auto& m) -> std::optional<std::string> {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, QuitMessage>) {
                // A first Quit always passes; a second one is refused by the quit test above.
                return std::nullopt;
            } else if constexpr (std::is_same_v<M, NameMessage>) {
                if (sender.named)
                    return "a second name";
                return std::nullopt;
            } else {
                // Every move but Name and Quit, commitments included, needs the sender's name
                // first.
                if (!sender.named)
                    return "a move before the sender's name";
                if constexpr (std::is_same_v<M, CommitMessage>) {
                    if (sender.commitment)
                        return "a second commitment";
                    return std::nullopt;
                } else if constexpr (std::is_same_v<M, ShotMessage>) {
                    if (phase == Phase::Layout)
                        return "a shot before both fleets are laid";
                    if (phase == Phase::Over)
                        return "a shot after the battle is over";
                    // turn_ names the shooter; it starts at Host and changes only when an answer
                    // is a miss.
                    if (turn_ != from)
                        return "a shot out of turn";
                    if (pending_)
                        return "a shot before the answer to the last one";
                    // The sender's own firedAt is tested, so each side may fire at each cell once.
                    if (sender.firedAt.Has(CellSet::IndexOf(m.x, m.y)))
                        return "a shot at " + CellName(m.x, m.y) + ", which was fired at before";
                    return std::nullopt;
                } else if constexpr (std::is_same_v<M, AnswerMessage>) {
                    // The answer comes from the target, who is not on turn; turn_ == from would be
                    // the shooter answering his own shot.
                    if (!pending_ || turn_ == from)
                        return "an answer to no shot";
                    if (pending_->x != m.x || pending_->y != m.y)
                        return "an answer for " + CellName(m.x, m.y) + " to the shot at "
                            + CellName(pending_->x, pending_->y);
                    return std::nullopt;
                } else {
                    if (sender.revealed)
                        return "a second reveal";
                    // A side that quit may reveal at once; any other waits for the battle to be
                    // over.
                    if (phase != Phase::Over && !sender.quit)
                        return "a reveal before the end";
                    if (!sender.commitment)
                        return "a reveal without a commitment";
                    return std::nullopt;
                }
            }
        },
        message);
}

void GameReferee::Apply(GameSide from, const GameMessage& message)
{
    Player& sender = Of(from);
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, QuitMessage>) {
                sender.quit = true;
            } else if constexpr (std::is_same_v<M, NameMessage>) {
                sender.named = true;
                sender.name = m.name;
            } else if constexpr (std::is_same_v<M, CommitMessage>) {
                sender.commitment = m.commitment;
            } else if constexpr (std::is_same_v<M, ShotMessage>) {
                sender.firedAt |= CellSet::Single(CellSet::IndexOf(m.x, m.y));
                // The shot stays pending until its answer, which Refusal matches to it by cell.
                pending_ = m;
            } else if constexpr (std::is_same_v<M, AnswerMessage>) {
                sender.answersGiven.push_back(m);
                pending_.reset();
                // A hit counts for the shooter, the answerer's opponent, who keeps the turn; a
                // miss hands the turn to the answerer.
                if (m.hit)
                    ++Of(Other(from)).hits;
                else
                    turn_ = from;
            } else {
                sender.revealed = true;
                // Only the opponent's reveal is checked here; ours passed its digest test in Send.
                if (from != us_)
                    cheat_ = FirstMismatch(sender, m);
            }
        },
        message);
}

std::optional<std::string> GameReferee::FirstMismatch(const Player& revealer, const RevealMessage& reveal) const
{
    // The commitment is tested first, so a fleet that does not match it is reported as such even
    // when it also breaks the rules; Refusal ensured the commitment is set.
    if (Commitment::DigestOf(reveal.fleet, reveal.salt) != *revealer.commitment)
        return Translated(QT_TRANSLATE_NOOP("GameReferee", "Súper odkryl iné lode, než aké pred bojom rozmiestnil."));
    if (!IsLegalFleet(reveal.fleet))
        return Translated(QT_TRANSLATE_NOOP("GameReferee", "Súperove lode neboli rozmiestnené podľa pravidiel."));
    // Answers are gone through in the order given, so the first false one is reported, e.g. a MISS
    // at a cell the fleet holds.
    for (const AnswerMessage& answer : revealer.answersGiven) {
        const bool ship = reveal.fleet.Has(CellSet::IndexOf(answer.x, answer.y));
        if (ship && !answer.hit)
            return QCoreApplication::translate("GameReferee", "Súper hlásil políčko %1 ako vodu, ale stála tam loď.")
                .arg(QString::fromStdString(CellName(answer.x, answer.y)))
                .toStdString();
        if (!ship && answer.hit)
            return QCoreApplication::translate("GameReferee", "Súper hlásil políčko %1 ako zásah, ale bola tam voda.")
                .arg(QString::fromStdString(CellName(answer.x, answer.y)))
                .toStdString();
    }
    return std::nullopt;
}
