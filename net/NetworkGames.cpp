/*
 * Runs the two menu commands that start a network game. Hosting asks a name, opens a listening
 * Link and hands it to a RemoteOpponent that the GameFlow plays against, with the caption showing
 * the invitation. Joining asks name, address and code, keeps the Link in joining_ until it emits
 * joined or joinFailed, then starts the game as player 2 or throws the failure as an error.
 * DropJoin detaches a pending join and defers its deletion; a new join and the destructor both
 * drop an older one.
 */
#include "NetworkGames.h"

#include "flow/GameFlow.h"
#include "flow/GameWindow.h"
#include "net/Link.h"
#include "net/RemoteOpponent.h"
#include "net/ShareableAddresses.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"

#include <utility>

namespace {

QString JoinTitle()
{
    return NetworkGames::tr("Pripojiť sa k hre v sieti");
}

// WrongCode and LockedOut share one text, so a locked-out joiner reads the same as one who typed a
// wrong code; InvalidMessage falls through to the final return.
const char* JoinFailureText(JoinFailure why)
{
    switch (why) {
    case JoinFailure::Refused: return QT_TRANSLATE_NOOP("NetworkGames", "Na adrese nikto nečaká.");
    case JoinFailure::NoAnswer: return QT_TRANSLATE_NOOP("NetworkGames", "Súper sa neozval.");
    case JoinFailure::UnknownAddress: return QT_TRANSLATE_NOOP("NetworkGames", "Neznáma adresa.");
    case JoinFailure::WrongCode:
    case JoinFailure::LockedOut: return QT_TRANSLATE_NOOP("NetworkGames", "Nesprávny kód.");
    case JoinFailure::OtherVersion: return QT_TRANSLATE_NOOP("NetworkGames", "Súper má inú verziu hry.");
    case JoinFailure::GameTaken: return QT_TRANSLATE_NOOP("NetworkGames", "Hra je už obsadená.");
    case JoinFailure::InvalidMessage: break;
    }
    return QT_TRANSLATE_NOOP("NetworkGames", "Súper poslal neplatnú správu.");
}

} // namespace

QString Invitation(const QStringList& addresses, quint16 port, const QString& code)
{
    QString where = addresses.join(QStringLiteral(", "));
    if (!where.isEmpty())
        where += QStringLiteral(", ");
    return NetworkGames::tr("Morenky - Čaká sa na súpera: %1port %2, kód %3").arg(where).arg(port).arg(code);
}

NetworkGames::NetworkGames(GameFlow& game, NetSettings settings) : game_(game), settings_(std::move(settings)) {}

NetworkGames::~NetworkGames()
{
    DropJoin();
}

std::optional<QString> NetworkGames::AskName(const QString& title)
{
    // Cancel here starts nothing: unlike a new game's box, it gives no default name.
    return game_.Window().dialogs().InputQuery(title, tr("Meno"), title, Dialogs::InputChars::CodePage);
}

void NetworkGames::ZaloitHruVSieti1Click()
{
    const std::optional<QString> name = AskName(tr("Hráč 1"));
    if (!name)
        return;
    auto link = std::make_unique<Link>(settings_);
    // With the default settings the message names ports 47500 to 47509; the throw comes before any
    // game begins.
    if (!link->Host())
        throw PlatformError(tr("Hru nemožno založiť: porty %1 až %2 sú obsadené.")
                                .arg(settings_.FirstPort)
                                .arg(settings_.FirstPort + settings_.PortCount - 1)
                                .toStdString());
    const QString invitation = Invitation(ShareableAddresses(), link->port(), link->code());
    const std::string player = ToCodePage(*name);
    auto opponent = std::make_unique<RemoteOpponent>(game_, std::move(link), GameSide::Host, settings_, player);
    // The reference is taken before the opponent is moved into the game; ShowInvitation then runs
    // after BeginNetworkGame, and ShowCaption shows nothing while the game state has no board
    // view.
    RemoteOpponent& remote = *opponent;
    game_.BeginNetworkGame(std::move(opponent), 1, player);
    remote.ShowInvitation(invitation);
}

void NetworkGames::PripojitSa1Click()
{
    Dialogs& dialogs = game_.Window().dialogs();
    const std::optional<QString> name = AskName(tr("Hráč 2"));
    if (!name)
        return;
    const std::optional<QString> address =
        dialogs.InputQuery(JoinTitle(), tr("Adresa"), lastAddress_, Dialogs::InputChars::Any);
    if (!address)
        return;
    lastAddress_ = *address;
    const std::optional<QString> code = dialogs.InputQuery(JoinTitle(), tr("Kód"), QString(), Dialogs::InputChars::Any);
    if (!code)
        return;

    // Only one join waits for an answer at a time: an older one is detached and deleted first.
    DropJoin();
    joiningName_ = ToCodePage(*name);
    joining_ = std::make_unique<Link>(settings_);
    // Each handler runs under RunGuarded, so an exception it throws (OnJoinFailed always throws)
    // is handled with the window's dialogs instead of leaving the Link's signal.
    connect(joining_.get(), &Link::joined, this, [this] { RunGuarded(game_.Window().dialogs(), [this] { OnJoined(); }); });
    connect(joining_.get(), &Link::joinFailed, this,
            [this](JoinFailure why) { RunGuarded(game_.Window().dialogs(), [this, why] { OnJoinFailed(why); }); });
    joining_->Join(address->trimmed(), code->trimmed());
}

void NetworkGames::OnJoined()
{
    // Ownership leaves joining_ first, so a later DropJoin finds nothing, and disconnect keeps the
    // Link's remaining signals from reaching this object.
    std::unique_ptr<Link> link = std::move(joining_);
    link->disconnect(this);
    // A game begun here while the join was under way keeps the window: the host is told we
    // left.
    if (!game_.Window().Offered(Command::JoinGame)) {
        link->Leave();
        // This runs inside the Link's joined signal, so it is released and deleted later rather
        // than destroyed here.
        link.release()->deleteLater();
        return;
    }
    auto opponent = std::make_unique<RemoteOpponent>(game_, std::move(link), GameSide::Guest, settings_, joiningName_);
    game_.BeginNetworkGame(std::move(opponent), 2, joiningName_);
}

void NetworkGames::OnJoinFailed(JoinFailure why)
{
    // The Link is dropped before the throw, which skips everything after it.
    DropJoin();
    throw PlatformError(tr(JoinFailureText(why)).toStdString());
}

void NetworkGames::DropJoin()
{
    if (!joining_)
        return;
    joining_->disconnect(this);
    // It may be inside one of its own signals.
    joining_.release()->deleteLater();
}
