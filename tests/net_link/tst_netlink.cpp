/*
 * Tests a line-based two-player link: parsing and writing single frame lines, cutting a byte
 * stream into frames, reading typed join addresses, and the live behaviour of Link objects on
 * loopback. That live behaviour covers joining, refusals, lockout, heartbeats, reconnection with a
 * keyed challenge, protocol faults and leaving. Most live tests pair two real Link objects,
 * sometimes through a LinkRelay that can cut or freeze the connection. Others speak one side by
 * hand over a raw QTcpSocket or QTcpServer, so the exact lines on the wire can be checked. Spies
 * are usually attached only after Link2 has linked the pair, so their counts cover just what
 * happens afterwards.
 */
#include "net/Frame.h"
#include "net/FrameReader.h"
#include "net/JoinAddress.h"
#include "net/Link.h"
#include "net/NetSettings.h"
#include "net/ShareableAddresses.h"
#include "tests/support/LinkRelay.h"
#include "tests/support/Loopback.h"

#include <QElapsedTimer>
#include <QMessageAuthenticationCode>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

// Declaring these as metatypes lets them be QTest data columns and be read back from spy arguments
// with QVariant::value.
Q_DECLARE_METATYPE(JoinFailure)
Q_DECLARE_METATYPE(LinkRelay::Direction)

namespace {

// Short times on 127.0.0.1 with a port the system picks. The heartbeat and the reconnection
// window are long unless a test is about them, so a busy machine never drops a link by itself.
NetSettings TestSettings()
{
    // Only the timing fields are overridden; everything else, including the port range and the
    // wrong-code limit, comes from LoopbackSettings.
    NetSettings s = LoopbackSettings();
    s.JoinTimeout = 1500ms;
    s.Lockout = 600ms;
    s.Heartbeat = 10s;
    s.ReconnectionWindow = 10s;
    s.ReconnectPause = 50ms;
    s.CloseWait = 1s;
    return s;
}

// Builds the text a player would type into Join, so the same address parser is exercised as in
// real use.
QString Local(quint16 port) { return QStringLiteral("127.0.0.1:%1").arg(port); }

// Yields 2 × bytes characters, the length of that many bytes written as hex; for example, Hex(16)
// is 32 lowercase characters and passes as a 16-byte field.
QByteArray Hex(int bytes, char fill = 'a') { return QByteArray(2 * bytes, fill); }

// Keeps the first argument of each recorded emission in emission order, so comparing with an
// expected list checks order, loss and duplicates at once.
QList<QByteArray> Payloads(const QSignalSpy& spy)
{
    QList<QByteArray> out;
    for (const auto& arguments : spy)
        out << arguments.at(0).toByteArray();
    return out;
}

// A host and a joiner in one game, with a spy on every signal of each.
struct LinkedPair {
    // Neither link hosts or joins here; Link2 or the test itself does that.
    explicit LinkedPair(const NetSettings& settings = TestSettings())
        : host(std::make_unique<Link>(settings)), joiner(std::make_unique<Link>(settings))
    {
    }
    std::unique_ptr<Link> host;
    std::unique_ptr<Link> joiner;
};

// A QSignalSpy records only from its construction on, so where a Spies is built decides which
// emissions it counts.
struct Spies {
    explicit Spies(Link& link)
        : joined(&link, &Link::joined), failed(&link, &Link::joinFailed), received(&link, &Link::payloadReceived),
          lost(&link, &Link::linkLost), restored(&link, &Link::linkRestored), left(&link, &Link::peerLeft),
          gone(&link, &Link::peerGone), error(&link, &Link::protocolError)
    {
    }
    QSignalSpy joined, failed, received, lost, restored, left, gone, error;
};

// Reads one line from a scripted peer's socket, waiting for it; empty when none came.
QByteArray NextLine(QTcpSocket& socket, int ms = 3000)
{
    // qWaitFor keeps spinning the event loop, so the Link under test goes on working while the
    // hand-spoken side waits. A returned line keeps its LF, which callers chop before parsing.
    if (!QTest::qWaitFor([&] { return socket.canReadLine(); }, ms))
        return {};
    return socket.readLine();
}

// HMAC-SHA256 keyed by the secret over the side word, one blank and the raw nonce bytes, giving 32
// raw bytes that callers hex-encode. The side word separates the two directions, so the test
// replaying the host's proof as the joiner's expects a refusal.
QByteArray ProofOf(const QByteArray& secret, const char* side, const QByteArray& nonce)
{
    return QMessageAuthenticationCode::hash(QByteArray(side) + ' ' + nonce, secret, QCryptographicHash::Sha256);
}

}  // namespace

// Each private slot is one test; a slot ending in _data fills the rows its namesake runs once per
// row.
class TestNetLink : public QObject {
    Q_OBJECT

private slots:
    void frameLineIsReadExactlyAndWrittenBack_data();
    void frameLineIsReadExactlyAndWrittenBack();
    void readerCutsFramesAlikeWhateverTheChunks();
    void readerRefusesALineLongerThanOneKibibyteBeforeItsEnd();
    void writerRefusesAFrameItHasNoLineFor_data();
    void writerRefusesAFrameItHasNoLineFor();
    void joinAddressIsRead_data();
    void joinAddressIsRead();
    void hostTakesTheFirstFreePortOfItsRange_data();
    void hostTakesTheFirstFreePortOfItsRange();
    void joinFailsWithItsReason_data();
    void joinFailsWithItsReason();
    void hostTurnsStrangersAwayAndGoesOnWaiting_data();
    void hostTurnsStrangersAwayAndGoesOnWaiting();
    void payloadsArriveOnceInOrderAcrossACut_data();
    void payloadsArriveOnceInOrderAcrossACut();
    void idleLinkStaysUpOnHeartbeats();
    void silentConnectionIsNoticedAndResumed();
    void peerIsGoneAfterTheReconnectionWindow_data();
    void peerIsGoneAfterTheReconnectionWindow();
    void reconnectionNeedsTheSessionSecret_data();
    void reconnectionNeedsTheSessionSecret();
    void joinerRefusesAHostWithoutTheSecret();
    void linkedPeerBreakingTheOrderEndsTheLink_data();
    void linkedPeerBreakingTheOrderEndsTheLink();
    void leavingDeliversWhatWasSentThenSaysBye_data();
    void leavingDeliversWhatWasSentThenSaysBye();
    void shareableAddressesAreNeitherLoopbackNorLinkLocal();

private:
    // Hosts and joins directly (relayPort 0) or through a relay; returns whether both are in.
    bool Link2(LinkedPair& pair, quint16 relayPort = 0);
};

// Hosts only while the host has no port yet, so a test that already hosted in order to start a
// relay is not hosted twice. Both spies exist before Join, so neither joined emission can be
// missed, and success needs exactly one emission on each side within 5 s.
bool TestNetLink::Link2(LinkedPair& pair, quint16 relayPort)
{
    if (pair.host->port() == 0 && !pair.host->Host())
        return false;
    QSignalSpy hostIn(pair.host.get(), &Link::joined);
    QSignalSpy joinerIn(pair.joiner.get(), &Link::joined);
    // With a relay the joiner dials the relay's port instead, but it still presents the host's own
    // code.
    pair.joiner->Join(Local(relayPort ? relayPort : pair.host->port()), pair.host->code());
    return QTest::qWaitFor([&] { return hostIn.size() == 1 && joinerIn.size() == 1; }, 5000);
}

void TestNetLink::frameLineIsReadExactlyAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("isFrame");
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("number");

    // The session field is 16 bytes as 32 hex characters; the key is 64 hex characters, the width
    // used for secrets, nonces and proofs.
    const QByteArray session = Hex(16, '0');
    const QByteArray key = QByteArray("0123456789abcdef").repeated(4);
    // The number defaults to 0 for kinds that carry none, and the round trip still checks it.
    auto good = [](const char* name, const QByteArray& line, FrameKind kind, uint number = 0) {
        QTest::newRow(name) << line << true << int(kind) << number;
    };
    auto bad = [](const char* name, const QByteArray& line) { QTest::newRow(name) << line << false << 0 << 0u; };

    good("version", "MORENKY 1", FrameKind::Version, 1);
    good("highest version", "MORENKY 9999", FrameKind::Version, 9999);
    good("join keeps leading zeros", "JOIN 004518", FrameKind::Join);
    good("welcome", "WELCOME " + session + ' ' + key, FrameKind::Welcome);
    good("refuse code", "REFUSE CODE", FrameKind::Refuse);
    good("refuse taken", "REFUSE TAKEN", FrameKind::Refuse);
    good("refuse version", "REFUSE VERSION", FrameKind::Refuse);
    good("refuse session", "REFUSE SESSION", FrameKind::Refuse);
    good("refuse locked", "REFUSE LOCKED", FrameKind::Refuse);
    good("resume", "RESUME " + session + ' ' + key, FrameKind::Resume);
    good("challenge", "CHALLENGE " + key + ' ' + key, FrameKind::Challenge);
    // PROOF accepts 0 as its number, while DATA 0 and ACK 0 are refused below.
    good("proof of nothing received", "PROOF " + key + " 0", FrameKind::Proof, 0);
    good("resumed", "RESUMED 17", FrameKind::Resumed, 17);
    good("data", "DATA 1 SHOT 4 5", FrameKind::Data, 1);
    // Everything after the sequence number and one blank is the payload, blanks included, so the
    // writer must reproduce it byte for byte.
    good("data keeps its blanks", "DATA 3  two  blanks ", FrameKind::Data, 3);
    good("data in UTF-8", "DATA 2 NAME Hr\xC3\xA1\xC4\x8D 1", FrameKind::Data, 2);
    good("highest sequence", "DATA 999999999 x", FrameKind::Data, 999999999);
    // 1000 bytes is the longest payload accepted; the 1001-byte row below is refused.
    good("longest payload", "DATA 5 " + QByteArray(1000, 'p'), FrameKind::Data, 5);
    good("ack", "ACK 12", FrameKind::Ack, 12);
    good("ping", "PING", FrameKind::Ping);
    good("bye", "BYE", FrameKind::Bye);

    // Rows the parser must reject; their kind and number are never read.
    bad("empty", "");
    bad("unknown word", "HELLO");
    bad("lowercase word", "morenky 1");
    bad("version without number", "MORENKY");
    bad("version zero", "MORENKY 0");
    bad("version leading zero", "MORENKY 01");
    // Versions run from 1 to 9999 and are written without leading zeros.
    bad("version too high", "MORENKY 10000");
    bad("trailing blank", "MORENKY 1 ");
    bad("leading blank", " PING");
    bad("word after ping", "PING PONG");
    // A line ends at LF alone; a carriage return left in the line makes it invalid.
    bad("carriage return", "PING\r");
    bad("five-digit code", "JOIN 12345");
    bad("seven-digit code", "JOIN 1234567");
    bad("letter in code", "JOIN 12345a");
    bad("short session", "WELCOME " + Hex(15) + ' ' + key);
    bad("uppercase hex", "WELCOME " + session + ' ' + key.toUpper());
    bad("welcome without secret", "WELCOME " + session);
    bad("unknown refusal", "REFUSE NOPE");
    bad("resume with a third field", "RESUME " + session + ' ' + key + " 1");
    bad("proof without number", "PROOF " + key);
    bad("data sequence zero", "DATA 0 x");
    bad("data sequence too high", "DATA 1000000000 x");
    bad("data sign", "DATA +1 x");
    bad("data negative", "DATA -1 x");
    bad("data without payload", "DATA 1");
    bad("data empty payload", "DATA 1 ");
    bad("data tab", "DATA 1 a\tb");
    bad("data delete", "DATA 1 a\x7f");
    bad("payload too long", "DATA 5 " + QByteArray(1001, 'p'));
    bad("ack zero", "ACK 0");
    // 4294967296 is 2^32, one more than an unsigned 32-bit number can hold.
    bad("ack beyond 32 bits", "ACK 4294967296");
    bad("resumed two numbers", "RESUMED 1 2");
}

void TestNetLink::frameLineIsReadExactlyAndWrittenBack()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, isFrame);
    // ParseFrame takes the line without its LF, and EncodeFrame appends one. Comparing with line +
    // '\n' therefore shows that parsing kept every field the writer needs.
    const auto frame = ParseFrame(line.toStdString());
    QCOMPARE(frame.has_value(), isFrame);
    if (!isFrame)
        return;
    QFETCH(int, kind);
    QFETCH(uint, number);
    QCOMPARE(int(frame->Kind), kind);
    QCOMPARE(frame->Number, number);
    QCOMPARE(QByteArray::fromStdString(EncodeFrame(*frame)), line + '\n');
}

void TestNetLink::readerCutsFramesAlikeWhateverTheChunks()
{
    // Six frames; the JOIN code keeps its leading zeros and the DATA payload keeps its inner
    // blanks.
    const std::string stream = "MORENKY 1\nJOIN 004518\nDATA 1 SHOT 4 5\nACK 1\nPING\nBYE\n";
    std::vector<Frame> whole;
    QVERIFY(FrameReader().Read(stream, whole));
    QCOMPARE(whole.size(), std::size_t(6));
    QCOMPARE(whole[1].Code, std::string("004518"));
    QCOMPARE(whole[2].Payload, std::string("SHOT 4 5"));
    // Chunks of 1 to 7 bytes split the lines at every possible position. The reader must hold a
    // partial line between Read calls and append each finished frame to the same vector.
    for (std::size_t chunk = 1; chunk <= 7; ++chunk) {
        FrameReader reader;
        std::vector<Frame> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            QVERIFY(reader.Read(std::string_view(stream).substr(at, chunk), frames));
        QVERIFY2(frames == whole, qPrintable(QStringLiteral("chunks of %1").arg(chunk)));
    }
    // The frames before a bad line still count; nothing after it does.
    FrameReader reader;
    std::vector<Frame> frames;
    // Read reports failure at NOPE after PING has already been appended, and BYE after it is
    // dropped.
    QVERIFY(!reader.Read("PING\nNOPE\nBYE\n", frames));
    QCOMPARE(frames.size(), std::size_t(1));
    // Once failed, the reader stays failed: even a good line returns false and adds nothing.
    QVERIFY(!reader.Read("PING\n", frames));
    QCOMPARE(frames.size(), std::size_t(1));
}

void TestNetLink::readerRefusesALineLongerThanOneKibibyteBeforeItsEnd()
{
    FrameReader reader;
    std::vector<Frame> frames;
    // 1023 bytes may still become a line; the 1024th byte without its LF cannot.
    QVERIFY(reader.Read(std::string(1000, 'x'), frames));
    QVERIFY(reader.Read(std::string(23, 'x'), frames));
    QVERIFY(!reader.Read("x", frames));
    QVERIFY(frames.empty());
}

void TestNetLink::writerRefusesAFrameItHasNoLineFor_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("text");
    // Each row makes the one field its kind uses invalid, so the writer must throw rather than
    // emit a line the parser would refuse.
    QTest::newRow("payload with a line end") << int(FrameKind::Data) << QByteArray("SHOT 1 1\nBYE");
    QTest::newRow("empty payload") << int(FrameKind::Data) << QByteArray();
    QTest::newRow("five-digit code") << int(FrameKind::Join) << QByteArray("12345");
    QTest::newRow("short session") << int(FrameKind::Welcome) << QByteArray(15, 's');
}

void TestNetLink::writerRefusesAFrameItHasNoLineFor()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, text);
    Frame f;
    f.Kind = FrameKind(kind);
    f.Number = 1;
    // One value fills Payload, Code and Session, so whichever field the kind uses gets it. The
    // secret has a valid length and the number is 1, leaving the tested field as the only fault.
    f.Payload = f.Code = f.Session = text.toStdString();
    f.Secret = std::string(SecretBytes, 's');
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, EncodeFrame(f));
}

void TestNetLink::joinAddressIsRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("host");  // empty: not an address
    QTest::addColumn<int>("port");
    // Rows without a port expect 47500, so they pass only while GamePort, the default handed to
    // the parser, holds that value.
    QTest::newRow("name") << "hostname" << "hostname" << 47500;
    QTest::newRow("name and port") << "hostname:5" << "hostname" << 5;
    QTest::newRow("IPv4 and port") << "192.0.2.7:47501" << "192.0.2.7" << 47501;
    QTest::newRow("blanks around") << "  127.0.0.1 " << "127.0.0.1" << 47500;
    QTest::newRow("IPv6 alone") << "::1" << "::1" << 47500;
    QTest::newRow("IPv6 in brackets") << "[::1]" << "::1" << 47500;
    QTest::newRow("IPv6 in brackets and port") << "[fe80::1]:9" << "fe80::1" << 9;
    QTest::newRow("highest port") << "h:65535" << "h" << 65535;
    QTest::newRow("empty") << "" << "" << 0;
    QTest::newRow("port alone") << ":80" << "" << 0;
    QTest::newRow("colon without port") << "h:" << "" << 0;
    QTest::newRow("port zero") << "h:0" << "" << 0;
    QTest::newRow("port too high") << "h:65536" << "" << 0;
    QTest::newRow("port with a letter") << "h:8x" << "" << 0;
    QTest::newRow("unclosed bracket") << "[::1" << "" << 0;
    QTest::newRow("garbage after bracket") << "[::1]x" << "" << 0;
    QTest::newRow("name in brackets") << "[h]:5" << "" << 0;
    // Several colons are accepted only as an IPv6 address, so "a:b:c" fails, while "::1" is
    // accepted without brackets.
    QTest::newRow("two colons, no IPv6") << "a:b:c" << "" << 0;
    QTest::newRow("blank inside") << "a b" << "" << 0;
}

void TestNetLink::joinAddressIsRead()
{
    QFETCH(QString, typed);
    QFETCH(QString, host);
    QFETCH(int, port);
    const auto address = ParseJoinAddress(typed, GamePort);
    QCOMPARE(address.has_value(), !host.isEmpty());
    if (!address)
        return;
    QCOMPARE(address->Host, host);
    QCOMPARE(int(address->Port), port);
}

void TestNetLink::hostTakesTheFirstFreePortOfItsRange_data()
{
    QTest::addColumn<int>("portCount");
    QTest::newRow("the next port is free") << 2;
    QTest::newRow("no other port to try") << 1;
}

void TestNetLink::hostTakesTheFirstFreePortOfItsRange()
{
    QFETCH(int, portCount);
    // Two neighbouring ports, the first taken, the second free.
    QTcpServer taken;
    quint16 first = 0;
    // Up to 20 tries to find a system-picked port whose next port is also free. The check below
    // 65535 keeps port + 1 within quint16. The probe closes at the end of each pass, so the next
    // port is free again while `taken` keeps the first one.
    for (int attempt = 0; attempt < 20 && !first; ++attempt) {
        taken.close();
        QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
        QTcpServer probe;
        if (taken.serverPort() < 65535 && probe.listen(QHostAddress::LocalHost, taken.serverPort() + 1))
            first = taken.serverPort();
    }
    QVERIFY(first);
    NetSettings settings = TestSettings();
    settings.FirstPort = first;
    settings.PortCount = portCount;
    Link host(settings);
    // With two ports the host skips the taken one and lands on first + 1. With one port Host()
    // fails and port() stays 0.
    QCOMPARE(host.Host(), portCount == 2);
    QCOMPARE(host.port(), portCount == 2 ? quint16(first + 1) : quint16(0));
    if (portCount == 2)
        QVERIFY(QRegularExpression("^[0-9]{6}$").match(host.code()).hasMatch());
}

void TestNetLink::joinFailsWithItsReason_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<JoinFailure>("why");
    QTest::newRow("nobody listening") << "closed port" << JoinFailure::Refused;
    QTest::newRow("host never answers") << "silent" << JoinFailure::NoAnswer;
    QTest::newRow("name does not resolve") << "bad name" << JoinFailure::UnknownAddress;
    QTest::newRow("address is none") << "bad text" << JoinFailure::UnknownAddress;
    QTest::newRow("wrong code") << "wrong code" << JoinFailure::WrongCode;
    QTest::newRow("code is no code") << "short code" << JoinFailure::WrongCode;
    QTest::newRow("sixth attempt in the lockout") << "lockout" << JoinFailure::LockedOut;
    QTest::newRow("second joiner") << "taken" << JoinFailure::GameTaken;
    QTest::newRow("host of another version") << "version" << JoinFailure::OtherVersion;
    QTest::newRow("host answers nonsense") << "nonsense" << JoinFailure::InvalidMessage;
}

void TestNetLink::joinFailsWithItsReason()
{
    QFETCH(QString, scene);
    QFETCH(JoinFailure, why);
    const NetSettings settings = TestSettings();
    Link host(settings);
    QVERIFY(host.Host());
    Spies atHost(host);
    QString address = Local(host.port());
    QString code = host.code();
    // A six-digit code that surely differs from the host's.
    const QString wrong = code == "000000" ? "000001" : "000000";

    QTcpServer scripted;
    QVERIFY(scripted.listen(QHostAddress::LocalHost, 0));
    QByteArray scriptedAnswer;
    // The scripted server writes scriptedAnswer to each connection as soon as it arrives. In the
    // silent scene that answer is empty, so the joiner hears nothing and must give up with
    // NoAnswer after its join timeout.
    connect(&scripted, &QTcpServer::newConnection, this, [&] {
        QTcpSocket* s = scripted.nextPendingConnection();
        s->write(scriptedAnswer);
    });
    std::unique_ptr<Link> first;
    if (scene == "closed port") {
        // The port was bound, so it is known, and then closed, so connecting to it is refused.
        address = Local(scripted.serverPort());
        scripted.close();
    } else if (scene == "silent") {
        address = Local(scripted.serverPort());
    } else if (scene == "bad name") {
        // Rejected by the resolver itself: no name server is asked.
        address = "a..b";
    } else if (scene == "bad text") {
        // 70000 is above 65535, so the text is no address, and that too is reported as
        // UnknownAddress.
        address = "127.0.0.1:70000";
    } else if (scene == "wrong code") {
        code = wrong;
    } else if (scene == "short code") {
        // Five digits are reported as a wrong code, just like six wrong digits.
        code = code.left(5);
    } else if (scene == "lockout") {
        // Burns through the allowed wrong guesses one link at a time. The joiner below then uses
        // the right code and must still be locked out.
        for (int i = 0; i < settings.WrongCodesBeforeLockout; ++i) {
            Link guess(settings);
            QSignalSpy failed(&guess, &Link::joinFailed);
            guess.Join(address, wrong);
            QTRY_COMPARE(failed.size(), 1);
            QCOMPARE(failed.at(0).at(0).value<JoinFailure>(), JoinFailure::WrongCode);
        }
    } else if (scene == "taken") {
        // `first` outlives this branch, so its link stays up while the second joiner is turned
        // away.
        first = std::make_unique<Link>(settings);
        QSignalSpy in(first.get(), &Link::joined);
        first->Join(address, code);
        QTRY_COMPARE(in.size(), 1);
    } else if (scene == "version") {
        address = Local(scripted.serverPort());
        scriptedAnswer = "MORENKY 2\nREFUSE VERSION\n";
    } else if (scene == "nonsense") {
        address = Local(scripted.serverPort());
        // WELCOME with fields that cannot parse makes the joiner fail with InvalidMessage.
        scriptedAnswer = "MORENKY 1\nWELCOME now\n";
    }

    Link joiner(settings);
    Spies atJoiner(joiner);
    joiner.Join(address, code);
    // The 5 s allowance covers the 1.5 s join timeout of the silent scene.
    QTRY_COMPARE_WITH_TIMEOUT(atJoiner.failed.size(), 1, 5000);
    QCOMPARE(atJoiner.failed.at(0).at(0).value<JoinFailure>(), why);
    QCOMPARE(atJoiner.joined.size(), 0);
    QVERIFY(!joiner.isUp());
    // No scene counts as a protocol fault at the host; refusing a joiner is normal work.
    QCOMPARE(atHost.error.size(), 0);

    if (scene == "taken") {
        // The game that runs goes on untouched.
        QSignalSpy received(&host, &Link::payloadReceived);
        QVERIFY(first->Send("SHOT 1 1"));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(atHost.joined.size(), 1);
    } else {
        QCOMPARE(atHost.joined.size(), 0);
    }
    if (scene == "lockout") {
        // Once the lockout is over, the right code gets in.
        QTest::qWait(int(settings.Lockout.count()));
        Link late(settings);
        QSignalSpy in(&late, &Link::joined);
        late.Join(address, host.code());
        QTRY_COMPARE(in.size(), 1);
    }
}

void TestNetLink::hostTurnsStrangersAwayAndGoesOnWaiting_data()
{
    QTest::addColumn<QByteArray>("sent");      // "<code>" stands for the host's code
    QTest::addColumn<QByteArray>("answered");  // everything the host says before it closes
    const QByteArray key = Hex(32);
    QTest::newRow("other version") << QByteArray("MORENKY 2\nJOIN <code>\n") << QByteArray("MORENKY 1\nREFUSE VERSION\n");
    QTest::newRow("wrong code") << QByteArray("MORENKY 1\nJOIN <wrong>\n") << QByteArray("MORENKY 1\nREFUSE CODE\n");
    QTest::newRow("resume of no game") << "MORENKY 1\nRESUME " + Hex(16) + ' ' + key + '\n'
                                       << QByteArray("MORENKY 1\nREFUSE SESSION\n");
    // A line out of order gets no REFUSE: the host has sent only its version line when it closes.
    QTest::newRow("join before version") << QByteArray("JOIN <code>\n") << QByteArray("MORENKY 1\n");
    QTest::newRow("data before join") << QByteArray("MORENKY 1\nDATA 1 x\n") << QByteArray("MORENKY 1\n");
    // 2000 bytes without an LF pass the 1 KiB line limit, so the host closes.
    QTest::newRow("endless line") << "MORENKY 1\n" + QByteArray(2000, 'x') << QByteArray("MORENKY 1\n");
}

void TestNetLink::hostTurnsStrangersAwayAndGoesOnWaiting()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answered);
    Link host(TestSettings());
    QVERIFY(host.Host());
    Spies atHost(host);
    const QByteArray code = host.code().toLatin1();
    // "<wrong>" becomes a six-digit code that differs from the real one.
    sent.replace("<code>", code).replace("<wrong>", code == "000000" ? "000001" : "000000");

    QTcpSocket stranger;
    stranger.connectToHost(QHostAddress::LocalHost, host.port());
    QVERIFY(stranger.waitForConnected(3000));
    stranger.write(sent);
    // Waits for the host to close; readAll still returns what arrived before the close.
    QTRY_COMPARE(stranger.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(stranger.readAll(), answered);

    // A refusal is nothing to the host: it goes on waiting, and the real opponent gets in.
    Link joiner(TestSettings());
    QSignalSpy in(&joiner, &Link::joined);
    joiner.Join(Local(host.port()), host.code());
    QTRY_COMPARE(in.size(), 1);
    QCOMPARE(atHost.joined.size(), 1);
    // The stranger must never have counted as the linked peer: no error, loss or departure is
    // reported.
    QCOMPARE(atHost.error.size() + atHost.lost.size() + atHost.gone.size(), 0);
}

void TestNetLink::payloadsArriveOnceInOrderAcrossACut_data()
{
    QTest::addColumn<LinkRelay::Direction>("direction");
    QTest::addColumn<int>("lines");
    // Four payloads each way make eight lines each way (four data, four acks) before the cut.
    for (int lines : {1, 2, 3, 5, 8}) {
        QTest::addRow("to host after %d", lines) << LinkRelay::Direction::ToHost << lines;
        QTest::addRow("to joiner after %d", lines) << LinkRelay::Direction::ToJoiner << lines;
    }
}

void TestNetLink::payloadsArriveOnceInOrderAcrossACut()
{
    QFETCH(LinkRelay::Direction, direction);
    QFETCH(int, lines);
    LinkedPair pair;
    QVERIFY(pair.host->Host());
    // The host must already hold a port, because the relay forwards to it; Link2 then skips
    // hosting.
    LinkRelay relay(pair.host->port());
    QVERIFY(Link2(pair, relay.port()));
    Spies atHost(*pair.host);
    Spies atJoiner(*pair.joiner);

    // The test then expects exactly one cut and exactly two relay connections, the first one and a
    // single reconnection.
    relay.CutAfter(direction, lines);
    QList<QByteArray> fromHost, fromJoiner;
    for (int i = 1; i <= 4; ++i) {
        fromHost << "SHOT FROM HOST " + QByteArray::number(i);
        fromJoiner << "SHOT FROM JOINER " + QByteArray::number(i);
        QVERIFY(pair.host->Send(fromHost.back()));
        QVERIFY(pair.joiner->Send(fromJoiner.back()));
    }
    QTRY_COMPARE(relay.cuts(), 1);
    // The joiner is the side that must report the link restored.
    QTRY_COMPARE(atJoiner.restored.size(), 1);
    // Payloads after the reconnection follow on from those before it.
    fromHost << "AFTER";
    fromJoiner << "AFTER";
    QVERIFY(pair.host->Send("AFTER"));
    QVERIFY(pair.joiner->Send("AFTER"));
    // Exact list equality shows that every payload arrived once, in order, with the ones sent
    // after the reconnection following on.
    QTRY_COMPARE(Payloads(atJoiner.received), fromHost);
    QTRY_COMPARE(Payloads(atHost.received), fromJoiner);
    QCOMPARE(atJoiner.lost.size(), 1);
    QCOMPARE(relay.connections(), 2);
    // The host may or may not report the cut, but it may never report a restoration without a loss
    // before it.
    QVERIFY(atHost.restored.size() <= atHost.lost.size());
    QCOMPARE(atHost.error.size() + atJoiner.error.size() + atHost.gone.size() + atJoiner.gone.size(), 0);
    QVERIFY(pair.host->isUp());
    QVERIFY(pair.joiner->isUp());
}

void TestNetLink::idleLinkStaysUpOnHeartbeats()
{
    NetSettings settings = TestSettings();
    // A 600 ms heartbeat with four periods of silence; no loss on either side means the heartbeats
    // alone kept the link alive.
    settings.Heartbeat = 600ms;
    LinkedPair pair(settings);
    QVERIFY(Link2(pair));
    Spies atHost(*pair.host);
    Spies atJoiner(*pair.joiner);
    QTest::qWait(4 * 600);
    QCOMPARE(atHost.lost.size() + atJoiner.lost.size(), 0);
    QVERIFY(pair.host->isUp());
}

void TestNetLink::silentConnectionIsNoticedAndResumed()
{
    NetSettings settings = TestSettings();
    settings.Heartbeat = 600ms;
    LinkedPair pair(settings);
    QVERIFY(pair.host->Host());
    LinkRelay relay(pair.host->port());
    QVERIFY(Link2(pair, relay.port()));
    Spies atHost(*pair.host);
    Spies atJoiner(*pair.joiner);

    // From here the only sign of trouble is the missing traffic.
    relay.Freeze();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(pair.host->Send("IN THE DARK"));
    QTRY_VERIFY_WITH_TIMEOUT(atHost.lost.size() == 1 && atJoiner.lost.size() == 1, 3000);
    // Noticed by the silence, not by anything the relay closed.
    QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE(atJoiner.restored.size(), 1);
    // The payload sent into the frozen relay must still arrive, and exactly once, after the
    // resume.
    QTRY_COMPARE(Payloads(atJoiner.received), QList<QByteArray>{"IN THE DARK"});
    QCOMPARE(atHost.error.size() + atJoiner.error.size(), 0);
}

void TestNetLink::peerIsGoneAfterTheReconnectionWindow_data()
{
    QTest::addColumn<bool>("hostVanishes");
    QTest::newRow("the host's game is killed") << true;
    QTest::newRow("the joiner's game is killed") << false;
}

void TestNetLink::peerIsGoneAfterTheReconnectionWindow()
{
    QFETCH(bool, hostVanishes);
    NetSettings settings = TestSettings();
    // An 800 ms window; the check below allows 750 ms for timer slack.
    settings.ReconnectionWindow = 800ms;
    LinkedPair pair(settings);
    QVERIFY(Link2(pair));
    // A reference into the pair, so it still names the surviving link after the other pointer is
    // reset.
    std::unique_ptr<Link>& stays = hostVanishes ? pair.joiner : pair.host;
    Spies spies(*stays);

    QElapsedTimer clock;
    clock.start();
    (hostVanishes ? pair.host : pair.joiner).reset();
    QTRY_COMPARE(spies.lost.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(spies.gone.size(), 1, 5000);
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(spies.restored.size() + spies.error.size(), 0);
    // Once the peer is gone, Send refuses.
    QVERIFY(!stays->Send("TOO LATE"));
}

void TestNetLink::reconnectionNeedsTheSessionSecret_data()
{
    QTest::addColumn<QString>("proof");
    QTest::newRow("the right proof") << "right";
    QTest::newRow("proof with another secret") << "other secret";
    QTest::newRow("proof of another nonce") << "other nonce";
    QTest::newRow("the host's own proof played back") << "host's";
    QTest::newRow("unknown session") << "other session";
}

void TestNetLink::reconnectionNeedsTheSessionSecret()
{
    QFETCH(QString, proof);
    Link host(TestSettings());
    QVERIFY(host.Host());
    Spies atHost(host);

    // The opponent, spoken by hand: in with the code, then the connection drops.
    QByteArray session, secret;
    {
        QTcpSocket opponent;
        opponent.connectToHost(QHostAddress::LocalHost, host.port());
        QVERIFY(opponent.waitForConnected(3000));
        opponent.write("MORENKY 1\nJOIN " + host.code().toLatin1() + "\n");
        QCOMPARE(NextLine(opponent), QByteArray("MORENKY 1\n"));
        // chopped(1) drops the LF before parsing; the session and secret from WELCOME are what the
        // resume must prove.
        const auto welcome = ParseFrame(NextLine(opponent).chopped(1).toStdString());
        QVERIFY(welcome && welcome->Kind == FrameKind::Welcome);
        session = QByteArray::fromStdString(welcome->Session);
        secret = QByteArray::fromStdString(welcome->Secret);
        QVERIFY(host.Send("BEFORE THE DROP"));
        QCOMPARE(NextLine(opponent), QByteArray("DATA 1 BEFORE THE DROP\n"));
        opponent.abort();
    }
    QTRY_COMPARE(atHost.lost.size(), 1);

    QTcpSocket again;
    again.connectToHost(QHostAddress::LocalHost, host.port());
    QVERIFY(again.waitForConnected(3000));
    // The joiner's nonce travels hex-encoded, like every binary field on the wire.
    const QByteArray nonce(NonceBytes, 'n');
    // A session id the host never issued must be refused before any challenge.
    const QByteArray resumed = proof == "other session" ? QByteArray(SessionBytes, 'x') : session;
    again.write("MORENKY 1\nRESUME " + resumed.toHex() + ' ' + nonce.toHex() + '\n');
    QCOMPARE(NextLine(again), QByteArray("MORENKY 1\n"));
    const QByteArray reply = NextLine(again);
    if (proof == "other session") {
        QCOMPARE(reply, QByteArray("REFUSE SESSION\n"));
    } else {
        const auto challenge = ParseFrame(reply.chopped(1).toStdString());
        QVERIFY(challenge && challenge->Kind == FrameKind::Challenge);
        const QByteArray hostNonce = QByteArray::fromStdString(challenge->Nonce);
        // The host proves the secret too, over the joiner's nonce.
        QCOMPARE(QByteArray::fromStdString(challenge->Proof), ProofOf(secret, "host", nonce));
        // Each wrong variant changes exactly one input: the key, the nonce, or the side word.
        QByteArray mine = ProofOf(secret, "join", hostNonce);
        if (proof == "other secret")
            mine = ProofOf(QByteArray(SecretBytes, 'k'), "join", hostNonce);
        else if (proof == "other nonce")
            mine = ProofOf(secret, "join", nonce);
        else if (proof == "host's")
            mine = ProofOf(secret, "host", hostNonce);
        // The opponent reports 1 because it received DATA 1. The host answers RESUMED 0, since it
        // received nothing, and then sends its next payload as DATA 2 rather than repeating DATA
        // 1.
        again.write("PROOF " + mine.toHex() + " 1\n");
        QCOMPARE(NextLine(again), proof == "right" ? QByteArray("RESUMED 0\n") : QByteArray("REFUSE SESSION\n"));
    }
    if (proof == "right") {
        QTRY_COMPARE(atHost.restored.size(), 1);
        QVERIFY(host.Send("AFTER"));
        QCOMPARE(NextLine(again), QByteArray("DATA 2 AFTER\n"));
    } else {
        QTRY_COMPARE(again.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(atHost.restored.size(), 0);
        // A refused resume leaves the link down, yet it is not reported gone within the window.
        QVERIFY(!host.isUp());
    }
    QCOMPARE(atHost.error.size() + atHost.gone.size(), 0);
}

void TestNetLink::joinerRefusesAHostWithoutTheSecret()
{
    // A host spoken by hand welcomes the joiner, drops it, then answers its resume with a
    // proof made without the secret it gave.
    QTcpServer fake;
    QVERIFY(fake.listen(QHostAddress::LocalHost, 0));
    Link joiner(TestSettings());
    Spies atJoiner(joiner);
    // The fake host never checks the code, so any six digits do.
    joiner.Join(Local(fake.serverPort()), "123456");
    QVERIFY(fake.waitForNewConnection(3000));
    std::unique_ptr<QTcpSocket> first(fake.nextPendingConnection());
    first->write("MORENKY 1\nWELCOME " + Hex(16) + ' ' + Hex(32, 'b') + '\n');
    QTRY_COMPARE(atJoiner.joined.size(), 1);
    first->abort();
    QTRY_COMPARE(atJoiner.lost.size(), 1);

    // The joiner reconnects to the same address on its own after the drop.
    QTRY_VERIFY(fake.hasPendingConnections());
    std::unique_ptr<QTcpSocket> second(fake.nextPendingConnection());
    QCOMPARE(NextLine(*second), QByteArray("MORENKY 1\n"));
    const auto resume = ParseFrame(NextLine(*second).chopped(1).toStdString());
    QVERIFY(resume && resume->Kind == FrameKind::Resume);
    // The proof is keyed with a secret other than the one the fake host handed out, so the
    // joiner's check of it must fail.
    const QByteArray forged = ProofOf(QByteArray(SecretBytes, 'k'), "host", QByteArray::fromStdString(resume->Nonce));
    second->write("MORENKY 1\nCHALLENGE " + Hex(32, 'c') + ' ' + forged.toHex() + '\n');
    // A failed host proof counts as a protocol error, and the joiner closes instead of resuming.
    QTRY_COMPARE(atJoiner.error.size(), 1);
    QCOMPARE(atJoiner.restored.size(), 0);
    QTRY_COMPARE(second->state(), QAbstractSocket::UnconnectedState);
}

void TestNetLink::linkedPeerBreakingTheOrderEndsTheLink_data()
{
    QTest::addColumn<QByteArray>("lines");  // what the host, spoken by hand, sends once linked
    QTest::addColumn<int>("delivered");     // payloads the joiner passes on before the fault
    QTest::newRow("unknown line") << QByteArray("HELLO\n") << 0;
    // 1100 bytes without an LF pass the line limit.
    QTest::newRow("too long") << QByteArray(1100, 'D') << 0;
    QTest::newRow("sequence skips one") << QByteArray("DATA 2 x\n") << 0;
    // The first DATA 1 is delivered; the repeat is the fault.
    QTest::newRow("sequence repeats") << QByteArray("DATA 1 x\nDATA 1 x\n") << 1;
    QTest::newRow("ack of nothing sent") << QByteArray("ACK 1\n") << 0;
    QTest::newRow("join once linked") << QByteArray("JOIN 123456\n") << 0;
    QTest::newRow("second welcome") << "WELCOME " + Hex(16) + ' ' + Hex(32) + '\n' << 0;
}

void TestNetLink::linkedPeerBreakingTheOrderEndsTheLink()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, delivered);
    QTcpServer fake;
    QVERIFY(fake.listen(QHostAddress::LocalHost, 0));
    Link joiner(TestSettings());
    Spies atJoiner(joiner);
    joiner.Join(Local(fake.serverPort()), "123456");
    QVERIFY(fake.waitForNewConnection(3000));
    std::unique_ptr<QTcpSocket> host(fake.nextPendingConnection());
    host->write("MORENKY 1\nWELCOME " + Hex(16) + ' ' + Hex(32) + '\n');
    QTRY_COMPARE(atJoiner.joined.size(), 1);
    host->write(lines);
    QTRY_COMPARE(atJoiner.error.size(), 1);
    QCOMPARE(atJoiner.received.size(), delivered);
    QTRY_COMPARE(host->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!joiner.isUp());
    QVERIFY(!joiner.Send("NOBODY THERE"));
    // A protocol error ends the link outright: no loss, no reconnection attempt and no gone.
    QCOMPARE(atJoiner.lost.size() + atJoiner.gone.size(), 0);
}

void TestNetLink::leavingDeliversWhatWasSentThenSaysBye_data()
{
    QTest::addColumn<bool>("hostLeaves");
    QTest::addColumn<bool>("blocking");
    QTest::newRow("host leaves") << true << false;
    QTest::newRow("joiner leaves") << false << false;
    QTest::newRow("host's window closes") << true << true;
    QTest::newRow("joiner's window closes") << false << true;
}

void TestNetLink::leavingDeliversWhatWasSentThenSaysBye()
{
    QFETCH(bool, hostLeaves);
    QFETCH(bool, blocking);
    LinkedPair pair;
    QVERIFY(Link2(pair));
    const quint16 port = pair.host->port();
    std::unique_ptr<Link>& leaves = hostLeaves ? pair.host : pair.joiner;
    std::unique_ptr<Link>& stays = hostLeaves ? pair.joiner : pair.host;
    Spies atStays(*stays);
    // This spy watches the leaving side's own left signal; atStays.left counts peerLeft on the
    // other side.
    QSignalSpy left(leaves.get(), &Link::left);

    QVERIFY(leaves->Send("REVEAL"));
    // Leave returns at once with the link already down, and left follows later. WaitUntilLeft
    // blocks until it has been emitted, as when a window closes and the Link is destroyed right
    // after.
    leaves->Leave();
    QVERIFY(!leaves->isUp());
    if (blocking) {
        leaves->WaitUntilLeft();
        QCOMPARE(left.size(), 1);
        leaves.reset();
    } else {
        QTRY_COMPARE(left.size(), 1);
    }
    QTRY_COMPARE(atStays.left.size(), 1);
    // The payload sent just before Leave must reach the other side before its BYE.
    QCOMPARE(Payloads(atStays.received), QList<QByteArray>{"REVEAL"});
    QCOMPARE(atStays.lost.size() + atStays.error.size() + atStays.gone.size(), 0);
    QVERIFY(!stays->isUp());
    // The game is over: the host no longer listens.
    Link late(TestSettings());
    QSignalSpy failed(&late, &Link::joinFailed);
    // Joining the old port is refused because nothing listens there any more.
    late.Join(Local(port), "000000");
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).value<JoinFailure>(), JoinFailure::Refused);
}

void TestNetLink::shareableAddressesAreNeitherLoopbackNorLinkLocal()
{
    const QStringList addresses = ShareableAddresses();
    // At most two addresses, none loopback or link-local, and an IPv6 address appears only when it
    // is the sole entry.
    QVERIFY(addresses.size() <= 2);
    for (const QString& text : addresses) {
        const QHostAddress address(text);
        QVERIFY2(!address.isNull() && !address.isLoopback() && !address.isLinkLocal(), qPrintable(text));
        if (address.protocol() == QAbstractSocket::IPv6Protocol)
            QCOMPARE(addresses.size(), 1);
    }
}

// Runs with QCoreApplication and no GUI; the moc include is needed because the Q_OBJECT class is
// declared in this file.
QTEST_GUILESS_MAIN(TestNetLink)
#include "tst_netlink.moc"
