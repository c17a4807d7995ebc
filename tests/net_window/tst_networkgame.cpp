// Two games in one process, each in its own real window with scripted boxes, playing each
// other over 127.0.0.1.

#include "flow/GameState.h"
#include "net/Commitment.h"
#include "net/FleetCode.h"
#include "net/GameMessage.h"
#include "net/Link.h"
#include "net/NetworkGames.h"
#include "flow/SavedGame.h"
#include "platform/WholeFile.h"
#include "rules/THrac.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GamePhases.h"
#include "tests/support/LinkRelay.h"
#include "tests/support/Loopback.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Short enough for a test, long enough for a loaded machine's loopback.
NetSettings TestSettings()
{
    // Starts from the loopback settings and shortens every wait the tests run into, so a dropped
    // or silent peer is noticed, retried and given up on within the five- and eight-second waits
    // used below.
    NetSettings settings = LoopbackSettings();
    settings.JoinTimeout = 3s;
    settings.Heartbeat = 3s;
    // The reconnect test waits up to eight seconds for a caption after a cut, which leaves room
    // for this five-second window; the test that expects the game to end lowers it to one second.
    settings.ReconnectionWindow = 5s;
    settings.ReconnectPause = 50ms;
    settings.CloseWait = 300ms;
    settings.PauseAfterMiss = 30ms;
    return settings;
}

// Captions both windows show in the battle; which one shows tells whose turn it is on that screen.
const QString AdamOnTurn = QStringLiteral("Morenky - Na tahu je Adam");
const QString EvaOnTurn = QStringLiteral("Morenky - Na tahu je Eva");

// The host, Adam, lays SampleFleet; the guest, Eva, VerticalThreesFleet. Cell (9, 9) is water
// in both.
struct NetworkGame {
    // Each fixture owns its own window and its scripted dialog answers, so the two sides share
    // nothing but the socket between them.
    GameFixture host;
    GameFixture guest;
    // Filled in by Host from the window caption; zero until a game has been hosted.
    quint16 port = 0;
    QString code;

    // Both windows get the short timings before any network command is triggered, because the
    // settings are read when a game is hosted or joined.
    NetworkGame()
    {
        host.form->Network().Settings() = TestSettings();
        guest.form->Network().Settings() = TestSettings();
    }

    // "Založiť hru v sieti" answered with `name`; the port and code read off the caption.
    bool Host(const QString& name = QStringLiteral("Adam"))
    {
        // The name box is the only box the host command asks, so exactly one answer is queued.
        host.dialogs.inputAnswers.push_back(name);
        host.form->ZaloitHruVSieti1->trigger();
        // The caption is the only place the test can learn the listening port and the six-digit
        // code; the pattern captures them as groups 1 and 2.
        static const QRegularExpression invitation(QStringLiteral("^Morenky - Čaká sa na súpera: .*port (\\d+), kód (\\d{6})$"));
        const QRegularExpressionMatch match = invitation.match(host.form->windowTitle());
        // No match means hosting failed, for example because no port was free, and the caller's
        // QVERIFY reports it.
        if (!match.hasMatch())
            return false;
        port = match.captured(1).toUShort();
        code = match.captured(2);
        return true;
    }

    // Queues the three answers the join command asks for, in its order: name, address, code. Left
    // out, the address and the code are the host's own, so a plain Join() succeeds.
    void Join(const QString& name = QStringLiteral("Eva"), std::optional<QString> address = {},
              std::optional<QString> typedCode = {})
    {
        guest.dialogs.inputAnswers.push_back(name);
        guest.dialogs.inputAnswers.push_back(address.value_or(QStringLiteral("127.0.0.1:%1").arg(port)));
        guest.dialogs.inputAnswers.push_back(typedCode.value_or(code));
        guest.form->PripojitSa1->trigger();
    }

    // Panel1 being visible on the guest is taken as the sign that the join went through and the
    // layout phase began.
    bool GuestLaysOut() const { return guest.form->Panel1->isVisible(); }

    // Both fleets laid and "Hotovo" clicked on both screens; true once both show the battle.
    bool StartBattle()
    {
        // Order matters: the host must listen before the guest connects, and the guest must have
        // joined before either fleet is laid.
        if (!Host())
            return false;
        Join();
        if (!QTest::qWaitFor([this] { return GuestLaysOut(); }, 5000))
            return false;
        host.LayFleet(SampleFleet);
        QTest::mouseClick(host.form->SpeedButton2, Qt::LeftButton);
        guest.LayFleet(VerticalThreesFleet);
        QTest::mouseClick(guest.form->SpeedButton2, Qt::LeftButton);
        // Both captions are checked, since each window learns the start of the battle only from
        // the other's messages; the host always moves first.
        return QTest::qWaitFor(
            [this] { return host.form->windowTitle() == AdamOnTurn && guest.form->windowTitle() == AdamOnTurn; }, 5000);
    }

    // Picks a side by who fires, so a caller can write one loop over both players.
    GameFixture& Shooter(bool hostFires) { return hostFires ? host : guest; }
};

// Fires at `cell` and waits until the answer is drawn on the shooter's board.
bool Fire(GameFixture& shooter, QPoint cell)
{
    // The click only sends the shot; the shooter's cell changes only when the other window's
    // answer comes back over the link, which is why the wait follows.
    shooter.ClickCell(cell.x(), cell.y());
    return QTest::qWaitFor(
        [&] {
            const int drawn = shooter.DrawnCode(cell.x(), cell.y());
            // Either result counts, so Fire succeeds on a miss as well as on a hit; callers check
            // the boards themselves.
            return drawn == CellHit || drawn == CellMiss;
        },
        5000);
}


// A guest the test plays by hand over a real link: it speaks the game's messages line by
// line, honest or not.
struct ScriptedPeer {
    // A bare link with no window behind it, so whatever it sends reaches the host unchecked by
    // game rules on this side.
    Link link{TestSettings()};
    // Every line the game sends is kept here until Await takes it out.
    QList<QByteArray> heard;
    // Set when the game closes the link, which the broken-message test waits for.
    bool goodbye = false;

    ScriptedPeer()
    {
        QObject::connect(&link, &Link::payloadReceived, [this](const QByteArray& line) { heard << line; });
        QObject::connect(&link, &Link::peerLeft, [this] { goodbye = true; });
    }

    bool Join(const NetworkGame& game)
    {
        QSignalSpy joined(&link, &Link::joined);
        link.Join(QStringLiteral("127.0.0.1:%1").arg(game.port), game.code);
        // The joined signal can already have fired inside Join before wait starts; wait would then
        // time out, and the spy's count of one still reports success.
        return joined.wait(5000) || joined.count() == 1;
    }
    // QVERIFY in a void helper fails the current test and returns from Say only, so the test goes
    // on after a failed send.
    void Say(const QByteArray& line) { QVERIFY(link.Send(line)); }
    // Waits until the game has said a line starting with `start`; returns it.
    QByteArray Await(const QByteArray& start)
    {
        QByteArray found;
        (void)QTest::qWaitFor(
            [&] {
                // Scans the whole list each poll, so a line that arrived earlier than the call is
                // still found; with several matches the last one wins.
                for (const QByteArray& line : heard)
                    if (line.startsWith(start))
                        found = line;
                return !found.isEmpty();
            },
            5000);
        // Removing the line keeps a later Await for the same start from finding this one again; an
        // empty result means nothing matched within five seconds.
        heard.removeAll(found);
        return found;
    }
};

// The peer's fleet as a grid.
THrac FleetGrid(const QStringList& rows)
{
    // The empty name is never shown; the grid only feeds the commitment and reveal helpers.
    THrac player("");
    FillGrid(player, rows);
    return player;
}

// Turns a message into the exact bytes the game writes, so the scripted peer can send well-formed
// lines alongside broken ones.
QByteArray Line(const GameMessage& message) { return QByteArray::fromStdString(WriteGameMessage(message)); }

// A guest that has joined Adam's game, named itself, laid VerticalThreesFleet (committed with
// `commitment`) after Adam laid SampleFleet: the battle, Adam on turn.
struct PeerBattle {
    NetworkGame game;
    ScriptedPeer peer;
    // Kept after Start so a test can later reveal the very fleet and salt that were announced, or
    // tamper with them.
    std::unique_ptr<Commitment> commitment;

    bool Start(const QStringList& fleet = VerticalThreesFleet)
    {
        // The peer joins straight through the Link, so the host sees a guest without a window of
        // its own.
        if (!game.Host() || !peer.Join(game))
            return false;
        peer.Say("NAME Eva");
        game.host.LayFleet(SampleFleet);
        QTest::mouseClick(game.host.form->SpeedButton2, Qt::LeftButton);
        const THrac grid = FleetGrid(fleet);
        // Sealed from the grid that `fleet` describes, so an illegal fleet can be committed as
        // easily as a legal one.
        commitment = std::make_unique<Commitment>(Commitment::Seal(grid.Cells));
        peer.Say(Line(commitment->Announcement()));
        // The host window reaching AdamOnTurn shows it accepted the name and the announcement in
        // place of a guest's own layout.
        return QTest::qWaitFor([this] { return game.host.form->windowTitle() == AdamOnTurn; }, 5000);
    }
    GameFixture& host() { return game.host; }
};

// What the window offers in the network game's phases.
const ExpectedControls Laying{false, true, false, true, false, std::nullopt, std::nullopt, true};
// Differs from Laying only in its fourth value; the phase test expects it after SpeedButton2 has
// confirmed the fleet.
const ExpectedControls Waiting{false, true, false, false, false, std::nullopt, std::nullopt, true};
const ExpectedControls Battling{false, true, false, false, std::nullopt, true, false, true};

} // namespace

class TestNetworkGame : public QObject {
    Q_OBJECT

private slots:

    // Loading a saved game in the middle of a network battle must end the network game on both
    // sides and leave the host playing the loaded one.
    void aLoadedGameEndsTheNetworkGameOnBoth()
    {
        NetworkGame game;
        QVERIFY(game.StartBattle());
        // One shot first, so the load happens inside a battle already under way and not right
        // after it began.
        QVERIFY(Fire(game.host, ShipCells(VerticalThreesFleet)[0]));
        THrac olga("Olga");
        THrac pavol("Pavol");
        FillGrid(olga, VerticalThreesFleet);
        FillGrid(pavol, SampleFleet);
        const QString file = game.host.folder.filePath(QStringLiteral("saved.txt"));
        // A saved game with two freshly filled grids, Olga on VerticalThreesFleet and Pavol on
        // SampleFleet, written where the host's open box will return it.
        WriteWholeFile(file.toStdString(), WriteSavedGame(SavedGame{{RecordOf(olga), RecordOf(pavol)}}));
        game.host.dialogs.openAnswers.push_back(file);

        game.host.form->Natahru1->trigger();

        // The caption names Olga at once, so the load takes effect on the host without waiting on
        // the guest.
        QCOMPARE(game.host.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Olga"));
        QVERIFY(game.host.form->Uloihru1->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(game.guest.dialogs.messages, QStringList{QStringLiteral("Súper ukončil hru.")}, 5000);
        QCOMPARE(DifferingControls(game.guest, ControlsIn::Ended(false, true)), QString());
        // Gives a late reveal time to arrive; no error box on either side shows the host's fleet
        // checked out.
        QTest::qWait(100);
        QCOMPARE(game.guest.dialogs.errors, QStringList());
        QCOMPARE(game.host.dialogs.errors, QStringList());
        QCOMPARE(game.host.dialogs.messages, QStringList());
    }

    void aHostOfAnotherVersionIsNamed()
    {
        // A host that speaks another version of the game: its version line, then nothing.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost));
        QObject::connect(&other, &QTcpServer::newConnection, [&] { other.nextPendingConnection()->write("MORENKY 2\n"); });
        GameFixture guest;
        guest.form->Network().Settings() = TestSettings();
        guest.dialogs.inputAnswers = {QStringLiteral("Eva"), QStringLiteral("127.0.0.1:%1").arg(other.serverPort()),
                                      QStringLiteral("123456")};
        guest.form->PripojitSa1->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(guest.dialogs.errors, QStringList{QStringLiteral("Súper má inú verziu hry.")}, 5000);
        // After the failure the guest must be back to having no game at all.
        QCOMPARE(DifferingControls(guest, ControlsIn::NoGame), QString());
    }

    void noFreePortIsAnErrorAndStartsNothing()
    {
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost));
        GameFixture host;
        NetSettings& settings = host.form->Network().Settings();
        settings = TestSettings();
        // Points the first port to try at one that is already in use; the expected text repeats
        // that port at both ends of the range.
        settings.FirstPort = taken.serverPort();
        host.dialogs.inputAnswers.push_back(QStringLiteral("Adam"));
        host.form->ZaloitHruVSieti1->trigger();
        QCOMPARE(host.dialogs.errors, QStringList{QStringLiteral("Hru nemožno založiť: porty %1 až %1 sú obsadené.").arg(taken.serverPort())});
        QCOMPARE(DifferingControls(host, ControlsIn::NoGame), QString());
        // The caption stays plain, with no port or code in it, since nothing listens.
        QCOMPARE(host.form->windowTitle(), QStringLiteral("Morenky"));
    }

    void movesWaitBehindAnOpenBoxAndComeInOrderWhenItCloses()
    {
        NetworkGame game;
        QVERIFY(game.StartBattle());
        const QList<QPoint> targets = ShipCells(VerticalThreesFleet);
        // A box over the window, modal as the game's own boxes are.
        QDialog box(game.guest.form.get());
        box.setModal(true);
        box.show();
        QVERIFY(game.guest.form->BoxOpen());
        const QStringList before = game.guest.DrawnRows();

        game.host.ClickCell(targets[0].x(), targets[0].y());
        // Time for the shot to travel; the guest's board must still be unchanged and the host's
        // cell still water, since no answer was sent while the box was open.
        QTest::qWait(300);
        QCOMPARE(game.guest.DrawnRows(), before);
        QCOMPARE(game.host.DrawnCode(targets[0].x(), targets[0].y()), int(CellWater));

        box.close();
        // Closing the box lets the held shot through: the guest draws the hit on its fleet and the
        // host then gets the answer.
        QTRY_COMPARE(game.guest.DrawnRows(), With(VerticalThreesFleet, targets[0], 'X'));
        QTRY_COMPARE(game.host.DrawnRows(), With(Water, targets[0], 'X'));
    }

    void anOpponentWhoNeverComesBackEndsTheGame()
    {
        NetworkGame game;
        // One second instead of five, so both sides give up inside the waits below.
        game.host.form->Network().Settings().ReconnectionWindow = 1s;
        game.guest.form->Network().Settings().ReconnectionWindow = 1s;
        QVERIFY(game.Host());
        // A relay in the middle lets the test cut the connection; the guest dials the relay's port
        // instead of the host's.
        LinkRelay relay(game.port);
        game.Join(QStringLiteral("Eva"), QStringLiteral("127.0.0.1:%1").arg(relay.port()));
        QTRY_VERIFY_WITH_TIMEOUT(game.GuestLaysOut(), 5000);
        // The relay shuts down and never lets the guest back in, so any reconnect attempt fails
        // until the window runs out.
        relay.Shutdown();

        // Both wait, say so, and give up after the window.
        QTRY_VERIFY_WITH_TIMEOUT(game.host.form->windowTitle().contains(QStringLiteral("prerušilo")), 3000);
        for (GameFixture* side : {&game.host, &game.guest}) {
            QTRY_COMPARE_WITH_TIMEOUT(side->dialogs.messages, QStringList{QStringLiteral("Spojenie so súperom sa prerušilo.")}, 5000);
            QCOMPARE(DifferingControls(*side, ControlsIn::Ended(true, false)), QString());
        }
    }

    // Checks the commands on offer at each step: the host while listening, the guest in layout,
    // the guest after confirming its fleet, and both in the battle.
    void eachNetworkPhaseOffersExactlyItsCommands()
    {
        NetworkGame game;
        QVERIFY(game.Host());
        QCOMPARE(DifferingControls(game.host, Laying), QString());
        game.Join();
        QTRY_VERIFY_WITH_TIMEOUT(game.GuestLaysOut(), 5000);
        QCOMPARE(DifferingControls(game.guest, Laying), QString());
        game.guest.LayFleet(VerticalThreesFleet);
        // Laying a full fleet is what enables SpeedButton2; the click below would do nothing
        // otherwise.
        QVERIFY(game.guest.form->SpeedButton2->isEnabled());
        QTest::mouseClick(game.guest.form->SpeedButton2, Qt::LeftButton);
        QCOMPARE(DifferingControls(game.guest, Waiting), QString());
        game.host.LayFleet(SampleFleet);
        QTest::mouseClick(game.host.form->SpeedButton2, Qt::LeftButton);
        // The guest is done first here, so the battle starts when the host confirms; the guest's
        // caption shows it arrived over the link.
        QTRY_COMPARE(game.guest.form->windowTitle(), AdamOnTurn);
        QCOMPARE(DifferingControls(game.host, Battling), QString());
        QCOMPARE(DifferingControls(game.guest, Battling), QString());
    }

    void quittingOrClosingOnEitherSideEndsTheGameOnBoth_data()
    {
        // Each row picks who leaves, whether by closing the window or by UkoniHru1, and whether a
        // shot was already fired.
        QTest::addColumn<bool>("hostLeaves");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("afterAShot");
        QTest::newRow("the host quits in the layout") << true << false << false;
        QTest::newRow("the guest quits after a shot") << false << false << true;
        QTest::newRow("the host closes his window after a shot") << true << true << true;
        // Closing without a shot still needs the battle, because the test body starts a battle
        // whenever the window is closed.
        QTest::newRow("the guest closes his window in the battle") << false << true << false;
    }

    void quittingOrClosingOnEitherSideEndsTheGameOnBoth()
    {
        QFETCH(bool, hostLeaves);
        QFETCH(bool, closes);
        QFETCH(bool, afterAShot);
        NetworkGame game;
        // Any row that closes a window or shoots starts from the battle; only the first row leaves
        // during the layout.
        if (afterAShot || closes) {
            QVERIFY(game.StartBattle());
            if (afterAShot)
                QVERIFY(Fire(game.host, ShipCells(VerticalThreesFleet)[0]));
        } else {
            QVERIFY(game.Host());
            game.Join();
            QTRY_VERIFY_WITH_TIMEOUT(game.GuestLaysOut(), 5000);
        }
        GameFixture& leaving = hostLeaves ? game.host : game.guest;
        GameFixture& staying = hostLeaves ? game.guest : game.host;
        // Closing the form and triggering UkoniHru1 are two separate paths and must both tell the
        // other side.
        if (closes)
            leaving.form->close();
        else
            leaving.form->UkoniHru1->trigger();

        QTRY_COMPARE_WITH_TIMEOUT(staying.dialogs.messages, QStringList{QStringLiteral("Súper ukončil hru.")}, 5000);
        // The staying side drops back to no game: Image1 hidden, Novhra2 on, UkoniHru1 off and
        // both player slots empty.
        QVERIFY(!staying.form->Image1->isVisible());
        QVERIFY(staying.form->Novhra2->isEnabled());
        QVERIFY(!staying.form->UkoniHru1->isEnabled());
        QVERIFY(!staying.state().Players[1] && !staying.state().Players[2]);
        // The one who left revealed an honest fleet: nothing more is said.
        QTest::qWait(100);
        QCOMPARE(staying.dialogs.errors, QStringList());
        QCOMPARE(leaving.dialogs.errors, QStringList());
        QCOMPARE(leaving.dialogs.messages, QStringList());
    }

    void aFailedJoinSaysWhyAndChangesNothing_data()
    {
        // Each value is formatted with the host's port through arg, so rows without %1 would keep
        // the text as it is.
        QTest::addColumn<QString>("address");  // %1 is the host's port
        QTest::addColumn<QString>("code");      // empty: the right one
        // Minus one selects the case where the host stops before the join, so nobody listens at
        // its port.
        QTest::addColumn<int>("wrongFirst");    // wrong codes tried before
        QTest::addColumn<QString>("error");
        QTest::newRow("nobody listening") << QStringLiteral("127.0.0.1:%1") << QString() << -1
                                          << QStringLiteral("Na adrese nikto nečaká.");
        QTest::newRow("a wrong code") << QStringLiteral("127.0.0.1:%1") << QStringLiteral("000000") << 0
                                      << QStringLiteral("Nesprávny kód.");
        // The right code still fails here: the test expects a host that has seen five wrong codes
        // to refuse the next attempt as well.
        QTest::newRow("the right code after five wrong ones") << QStringLiteral("127.0.0.1:%1") << QString() << 5
                                                              << QStringLiteral("Nesprávny kód.");
        // The address has an empty label between the dots, so name lookup fails before any
        // connection is tried.
        QTest::newRow("an address that does not resolve") << QStringLiteral("a..b:%1") << QString() << 0
                                                          << QStringLiteral("Neznáma adresa.");
    }

    void aFailedJoinSaysWhyAndChangesNothing()
    {
        QFETCH(QString, address);
        QFETCH(QString, code);
        QFETCH(int, wrongFirst);
        QFETCH(QString, error);
        NetworkGame game;
        QVERIFY(game.Host());
        // Stopping the host frees the port it listened on; the guest then dials a port that was
        // valid a moment ago.
        if (wrongFirst < 0) {
            // A port where nobody listens: the host's, once it has stopped.
            game.host.form->UkoniHru1->trigger();
        }
        for (int attempt = 0; attempt < wrongFirst; ++attempt) {
            ScriptedPeer stranger;
            QSignalSpy failed(&stranger.link, &Link::joinFailed);
            // The stranger always sends a code that differs from the real one: 000000 unless that
            // happens to be the real code, then 111111.
            stranger.link.Join(QStringLiteral("127.0.0.1:%1").arg(game.port), game.code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000"));
            QVERIFY(failed.wait(5000));
        }
        const QString caption = game.guest.form->windowTitle();
        // Empty means the real code; a row's wrong code that matches the real one by chance is
        // swapped for 111111 so it stays wrong.
        const QString typed = code.isEmpty() ? game.code : (game.code == code ? QStringLiteral("111111") : code);
        game.Join(QStringLiteral("Eva"), address.arg(game.port), typed);

        // Exactly one error box, with the expected reason, and no other box opened in between.
        QTRY_COMPARE_WITH_TIMEOUT(game.guest.dialogs.errors, QStringList{error}, 5000);
        QCOMPARE(DifferingControls(game.guest, ControlsIn::NoGame), QString());
        QCOMPARE(game.guest.form->windowTitle(), caption);
        QVERIFY(!game.guest.state().Players[1] && !game.guest.state().Players[2]);
        // The host shows nothing for a refused attempt and goes on waiting.
        QCOMPARE(game.host.dialogs.errors, QStringList());
        // Only when the host was left running does its caption still invite a guest; in the
        // stopped case it no longer waits.
        if (wrongFirst >= 0)
            QVERIFY(game.host.form->windowTitle().startsWith(QStringLiteral("Morenky - Čaká sa na súpera: ")));
    }

    // A third window with the right port and code must be refused once the game has its guest,
    // while the host's battle goes on untouched.
    void aSecondJoinerFindsTheGameTaken()
    {
        NetworkGame game;
        QVERIFY(game.StartBattle());
        GameFixture third;
        third.form->Network().Settings() = TestSettings();
        third.dialogs.inputAnswers = {QStringLiteral("Ivan"), QStringLiteral("127.0.0.1:%1").arg(game.port), game.code};
        third.form->PripojitSa1->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(third.dialogs.errors, QStringList{QStringLiteral("Hra je už obsadená.")}, 5000);
        QCOMPARE(DifferingControls(third, ControlsIn::NoGame), QString());
        QCOMPARE(game.host.form->windowTitle(), AdamOnTurn);
        QCOMPARE(game.host.dialogs.errors, QStringList());
    }

    void cancelInAnyNetworkBoxStartsNothing_data()
    {
        // Whether the join command or the host command runs, and at which of its boxes Cancel is
        // given.
        QTest::addColumn<bool>("joining");
        QTest::addColumn<int>("cancelAt");
        QTest::newRow("host, the name") << false << 0;
        QTest::newRow("join, the name") << true << 0;
        QTest::newRow("join, the address") << true << 1;
        QTest::newRow("join, the code") << true << 2;
    }

    void cancelInAnyNetworkBoxStartsNothing()
    {
        QFETCH(bool, joining);
        QFETCH(int, cancelAt);
        GameFixture window;
        window.form->Network().Settings() = TestSettings();
        // Fills the boxes before the cancelled one with a throwaway answer.
        for (int box = 0; box < cancelAt; ++box)
            window.dialogs.inputAnswers.push_back(QStringLiteral("x"));
        // An empty optional is how the fixture's input box reports Cancel.
        window.dialogs.inputAnswers.push_back(std::nullopt);
        (joining ? window.form->PripojitSa1 : window.form->ZaloitHruVSieti1)->trigger();
        QTest::qWait(50);
        // The number of boxes asked equals the answers queued, so no box comes after Cancel.
        QCOMPARE(int(window.dialogs.inputCalls.size()), cancelAt + 1);
        QCOMPARE(DifferingControls(window, ControlsIn::NoGame), QString());
        QCOMPARE(window.form->windowTitle(), QStringLiteral("Morenky"));
        QCOMPARE(window.dialogs.errors, QStringList());
    }

    void everyBrokenMessageEndsTheGameInOneErrorBox_data()
    {
        QTest::addColumn<bool>("inBattle");
        QTest::addColumn<QList<QByteArray>>("lines");
        // Each row's lines go to the host in order; all but the last are sound and the last one
        // breaks the game.
        QTest::newRow("a name too long") << false << QList<QByteArray>{"NAME " + QByteArray(800, 'x')};
        QTest::newRow("an unknown message") << false << QList<QByteArray>{"HELLO"};
        QTest::newRow("a malformed number") << true << QList<QByteArray>{"ANSWER 0 x HIT"};
        QTest::newRow("a cell off the grid") << true << QList<QByteArray>{"ANSWER 10 0 HIT"};
        // Adam is on turn in the battle, so any shot from the guest comes out of turn.
        QTest::newRow("a shot out of turn") << true << QList<QByteArray>{"SHOT 9 9"};
        // The first answer is sound and settles Adam's shot; the second repeats it and is refused.
        QTest::newRow("a second answer") << true << QList<QByteArray>{"ANSWER 0 0 MISS", "ANSWER 0 0 MISS"};
        // A reveal sent while the battle is still on; its contents never matter, since it comes
        // too early.
        QTest::newRow("a reveal too early") << true << QList<QByteArray>{"REVEAL " + QByteArray(100, '0') + ' ' + QByteArray(64, 'a')};
    }

    void everyBrokenMessageEndsTheGameInOneErrorBox()
    {
        QFETCH(bool, inBattle);
        QFETCH(QList<QByteArray>, lines);
        PeerBattle battle;
        // In the battle the host fires first so the guest's answer lines have a shot to answer;
        // before it, the peer has only joined and sent no name.
        if (inBattle) {
            QVERIFY(battle.Start());
            // Adam fires at A1, water in the peer's fleet; the broken lines answer it.
            battle.host().ClickCell(0, 0);
            // Waits until the shot reached the peer, so the lines below cannot overtake it.
            QVERIFY(!battle.peer.Await("SHOT 0 0").isEmpty());
        } else {
            QVERIFY(battle.game.Host());
            QVERIFY(battle.peer.Join(battle.game));
        }
        // Every line but the last is sound; the last breaks the game.
        for (const QByteArray& line : lines.mid(0, lines.size() - 1))
            battle.peer.Say(line);
        // Lets the sound lines take effect before the host's board is recorded, so the comparison
        // below sees only what the last line did.
        QTest::qWait(100);
        const QStringList drawn = battle.host().DrawnRows();
        battle.peer.Say(lines.last());

        QTRY_COMPARE_WITH_TIMEOUT(battle.host().dialogs.errors, QStringList{QStringLiteral("Súper poslal neplatnú správu.")}, 5000);
        // Only the phase differs between rows; the bad line must not also produce a message box,
        // and in the battle must leave the board as it was.
        QCOMPARE(DifferingControls(battle.host(), ControlsIn::Ended(!inBattle, inBattle)), QString());
        QCOMPARE(battle.host().dialogs.messages, QStringList());
        if (inBattle)
            QCOMPARE(battle.host().DrawnRows(), drawn);
        // The peer hears that the game is over.
        QTRY_VERIFY(battle.peer.goodbye);
    }

    // Rows give the kind of lie and the cheat text the host must show once the fleet is revealed.
    void aCheatIsNamedWhenTheFleetIsRevealed_data()
    {
        QTest::addColumn<QString>("lie");
        QTest::addColumn<QString>("named");
        QTest::newRow("a hit answered as a miss") << QStringLiteral("miss for a hit")
                                                  << QStringLiteral("Súper podvádzal. Súper hlásil políčko C1 ako vodu, ale stála tam loď.");
        QTest::newRow("another fleet revealed") << QStringLiteral("other fleet")
                                                << QStringLiteral("Súper podvádzal. Súper odkryl iné lode, než aké pred bojom rozmiestnil.");
        QTest::newRow("another salt revealed") << QStringLiteral("other salt")
                                               << QStringLiteral("Súper podvádzal. Súper odkryl iné lode, než aké pred bojom rozmiestnil.");
        QTest::newRow("an illegal fleet committed and revealed") << QStringLiteral("illegal fleet")
                                                                 << QStringLiteral("Súper podvádzal. Súperove lode neboli rozmiestnené podľa pravidiel.");
    }

    void aCheatIsNamedWhenTheFleetIsRevealed()
    {
        QFETCH(QString, lie);
        QFETCH(QString, named);
        // A single touching another along an edge: not a fleet a player can lay.
        QStringList illegal = VerticalThreesFleet;
        // Turns a water cell beside a ship into a ship, making a fleet the layout rules forbid.
        illegal[1][0] = QLatin1Char('o');
        PeerBattle battle;
        QVERIFY(battle.Start(lie == QStringLiteral("illegal fleet") ? illegal : VerticalThreesFleet));
        // Adam fires at C1 (x 2, y 0), a ship of VerticalThreesFleet.
        QCOMPARE(VerticalThreesFleet[0][2], QLatin1Char('o'));
        battle.host().ClickCell(2, 0);
        QVERIFY(!battle.peer.Await("SHOT 2 0").isEmpty());
        battle.peer.Say(lie == QStringLiteral("miss for a hit") ? "ANSWER 2 0 MISS" : "ANSWER 2 0 HIT");
        // Either drawing counts, since only the miss row answers MISS; the host cannot yet tell a
        // lie from the truth.
        QTRY_VERIFY(battle.host().DrawnCode(2, 0) == CellHit || battle.host().DrawnCode(2, 0) == CellMiss);

        RevealMessage reveal = battle.commitment->Reveal();
        if (lie == QStringLiteral("other fleet"))
            reveal.fleet = FleetOf(FleetGrid(SampleFleet).Cells);
        if (lie == QStringLiteral("other salt"))
            reveal.salt[0] ^= 1;
        // QUIT comes before the reveal, as a guest that leaves sends it; the host then checks the
        // revealed fleet against the commitment and against the answers given.
        battle.peer.Say("QUIT");
        battle.peer.Say(Line(reveal));
        battle.peer.link.Leave();

        // The leave is reported first, then the cheat in an error box, and the host ends the game.
        QTRY_COMPARE_WITH_TIMEOUT(battle.host().dialogs.messages, QStringList{QStringLiteral("Súper ukončil hru.")}, 5000);
        QTRY_COMPARE(battle.host().dialogs.errors, QStringList{named});
        QCOMPARE(DifferingControls(battle.host(), ControlsIn::Ended(false, true)), QString());
    }

    void aDroppedConnectionResumesWhereTheBattleWas_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("lines");
        // Cuts in both directions after one, two, three and five lines, so the break falls on
        // different shots and answers of the sequence below.
        for (int lines : {1, 2, 3, 5}) {
            QTest::addRow("to the host, after %d lines", lines) << int(LinkRelay::Direction::ToHost) << lines;
            QTest::addRow("to the guest, after %d lines", lines) << int(LinkRelay::Direction::ToJoiner) << lines;
        }
    }

    void aDroppedConnectionResumesWhereTheBattleWas()
    {
        QFETCH(int, direction);
        QFETCH(int, lines);
        NetworkGame game;
        QVERIFY(game.Host());
        // The guest connects through the relay, so the relay sees every line between the two
        // windows and can cut after any of them.
        LinkRelay relay(game.port);
        game.Join(QStringLiteral("Eva"), QStringLiteral("127.0.0.1:%1").arg(relay.port()));
        QTRY_VERIFY_WITH_TIMEOUT(game.GuestLaysOut(), 5000);
        game.host.LayFleet(SampleFleet);
        QTest::mouseClick(game.host.form->SpeedButton2, Qt::LeftButton);
        game.guest.LayFleet(VerticalThreesFleet);
        QTest::mouseClick(game.guest.form->SpeedButton2, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(game.guest.form->windowTitle(), AdamOnTurn, 5000);

        // The cut falls among the shots below, a shot or its answer in flight.
        relay.CutAfter(LinkRelay::Direction(direction), lines);
        const QList<QPoint> targets = ShipCells(VerticalThreesFleet);
        QVERIFY(Fire(game.host, targets[0]));
        QVERIFY(Fire(game.host, targets[1]));
        // (9, 9) is water in the guest's fleet, so this miss passes the turn.
        QVERIFY(Fire(game.host, QPoint(9, 9)));
        // Eight seconds gives room for the reconnection window as well as the shots.
        QTRY_COMPARE_WITH_TIMEOUT(game.guest.form->windowTitle(), EvaOnTurn, 8000);
        // (0, 0) holds a ship in SampleFleet, so the guest fires again at (9, 9), misses, and the
        // turn returns to Adam.
        QVERIFY(Fire(game.guest, QPoint(0, 0)));
        QVERIFY(Fire(game.guest, QPoint(9, 9)));
        QTRY_COMPARE_WITH_TIMEOUT(game.host.form->windowTitle(), AdamOnTurn, 8000);
        // Proves the cut really happened; without it the equal boards would prove nothing.
        QVERIFY(relay.cuts() >= 1);

        // Exactly the boards of the same game played without a cut.
        QStringList hostFleet = With(With(SampleFleet, QPoint(0, 0), 'X'), QPoint(9, 9), '*');
        QStringList hostShots = With(With(With(Water, targets[0], 'X'), targets[1], 'X'), QPoint(9, 9), '*');
        QCOMPARE(game.host.DrawnRows(), hostShots);
        QCOMPARE(GridRows(*game.host.state().Players[2]), hostFleet);
        // Waited for, since the guest may apply the last answer after the host's caption has
        // changed.
        QTRY_COMPARE(GridRows(*game.guest.state().Players[1]),
                     With(With(With(VerticalThreesFleet, targets[0], 'X'), targets[1], 'X'), QPoint(9, 9), '*'));
        QCOMPARE(game.host.dialogs.errors, QStringList());
        QCOMPARE(game.guest.dialogs.errors, QStringList());
        QCOMPARE(game.guest.dialogs.messages, QStringList());
    }
    // Plays a whole game through both windows, checking the commands, the captions and what each
    // board shows at every step.
    void aWholeBattleIsPlayedToAWinOnBothScreens()
    {
        NetworkGame game;
        QVERIFY(game.Host());
        // From the moment the host listens, "Ukončiť Hru" stops it; nothing saves.
        QVERIFY(game.host.form->UkoniHru1->isEnabled());
        QVERIFY(!game.host.form->Uloihru1->isEnabled());
        QVERIFY(!game.host.form->Novhra2->isEnabled());
        QVERIFY(!game.host.form->ZaloitHruVSieti1->isEnabled());
        game.Join();
        QTRY_VERIFY_WITH_TIMEOUT(game.GuestLaysOut(), 5000);
        // The host's caption drops the invitation once the guest has joined.
        QTRY_COMPARE(game.host.form->windowTitle(), QStringLiteral("Morenky"));
        QVERIFY(game.guest.form->UkoniHru1->isEnabled());

        // The host is done first: his board shows his fleet, takes no click, and waits.
        game.host.LayFleet(SampleFleet);
        QTest::mouseClick(game.host.form->SpeedButton2, Qt::LeftButton);
        QVERIFY(!game.host.form->Panel1->isVisible());
        QCOMPARE(game.host.DrawnRows(), SampleFleet);
        QCOMPARE(game.host.form->windowTitle(), QStringLiteral("Morenky - Čaká sa na súpera"));
        // Clicks on the label and on board cells must not change the confirmed fleet while the
        // host waits.
        game.host.form->Label9Click();
        game.host.ClickCell(0, 0);
        game.host.ClickCell(9, 9);
        QCOMPARE(game.host.DrawnRows(), SampleFleet);
        QCOMPARE(GridRows(*game.host.state().Players[1]), SampleFleet);
        QVERIFY(!game.host.form->SpeedButton2->isEnabled());
        // The guest never sees the host's fleet: his board is his own layout.
        QCOMPARE(game.guest.DrawnRows(), Water);

        game.guest.LayFleet(VerticalThreesFleet);
        QTest::mouseClick(game.guest.form->SpeedButton2, Qt::LeftButton);
        QTRY_COMPARE(game.host.form->windowTitle(), AdamOnTurn);
        QTRY_COMPARE(game.guest.form->windowTitle(), AdamOnTurn);
        // In the battle each window shows the board it fires at on its turn, and its own fleet
        // otherwise.
        QCOMPARE(game.host.DrawnRows(), Water);
        QCOMPARE(game.guest.DrawnRows(), VerticalThreesFleet);
        for (const GameFixture* side : {&game.host, &game.guest}) {
            QVERIFY(!side->form->SpeedButton1->isEnabled());
            QVERIFY(!side->form->Uloihru1->isEnabled());
            QVERIFY(side->form->UkoniHru1->isEnabled());
        }

        // A hit fires again; it is drawn on both boards.
        const QList<QPoint> targets = ShipCells(VerticalThreesFleet);
        // A hit keeps the turn with Adam, as the caption below shows.
        QVERIFY(Fire(game.host, targets[0]));
        QCOMPARE(game.host.DrawnRows(), With(Water, targets[0], 'X'));
        QTRY_COMPARE(game.guest.DrawnRows(), With(VerticalThreesFleet, targets[0], 'X'));
        QCOMPARE(game.host.form->windowTitle(), AdamOnTurn);

        // A miss passes the turn by itself on both screens.
        QVERIFY(Fire(game.host, QPoint(9, 9)));
        QTRY_COMPARE(game.host.form->windowTitle(), EvaOnTurn);
        QTRY_COMPARE(game.guest.form->windowTitle(), EvaOnTurn);
        // With the turn passed, Adam's window shows his own fleet and Eva's shows the board she
        // fires at.
        QCOMPARE(game.host.DrawnRows(), SampleFleet);
        QCOMPARE(game.guest.DrawnRows(), Water);
        QVERIFY(!game.host.form->SpeedButton1->isEnabled());

        // Clicks on the opponent's turn do nothing.
        game.host.ClickCell(0, 0);
        QCOMPARE(game.host.DrawnRows(), SampleFleet);

        QVERIFY(Fire(game.guest, QPoint(9, 9)));
        QTRY_COMPARE(game.host.form->windowTitle(), AdamOnTurn);
        QTRY_COMPARE(game.guest.form->windowTitle(), AdamOnTurn);
        QTRY_COMPARE(game.host.DrawnRows(), With(With(Water, targets[0], 'X'), QPoint(9, 9), '*'));

        // Every hit keeps the turn, so Adam fires at the remaining ship cells in a row and sinks
        // the fleet.
        for (QPoint cell : targets.mid(1))
            QVERIFY(Fire(game.host, cell));
        for (GameFixture* side : {&game.host, &game.guest}) {
            // Both windows show the winner in one message box and hide Image1.
            QTRY_COMPARE(side->dialogs.messages, QStringList{QStringLiteral("Vyhral Adam")});
            QVERIFY(!side->form->Image1->isVisible());
        }
        // Both reveal at the win; an honest game shows nothing more.
        QTest::qWait(200);
        QCOMPARE(game.host.dialogs.errors, QStringList());
        QCOMPARE(game.guest.dialogs.errors, QStringList());
    }
};

QTEST_MAIN(TestNetworkGame)
#include "tst_networkgame.moc"
