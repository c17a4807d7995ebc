/*
 * Exercises the network game layer end to end: reading and writing protocol lines, the
 * column-by-column fleet encoding, fleet legality, salted SHA-256 commitments and the referee that
 * enforces message order and turns. Fleets are drawn as ten picture rows and turned into cell
 * sets, and a fixed counting salt keeps every digest reproducible. Single-referee tests replay a
 * script of sent and received lines and expect one named refusal. The Match helper runs a host and
 * a guest referee against each other, passes each message through a write-then-read round trip,
 * and lets the guest lie, swap fleets or quit, so the host's referee must name the first thing
 * faked.
 */
#include "net/Commitment.h"
#include "net/FleetCode.h"
#include "net/GameMessage.h"
#include "net/GameReferee.h"
#include "rules/THrac.h"
#include "tests/support/BoardPicture.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <string>

// QTest data columns and QFETCH need registered metatypes, so GameMessage and GameSide must be
// declared before any _data function adds them as columns.
Q_DECLARE_METATYPE(GameMessage)
Q_DECLARE_METATYPE(GameSide)

namespace {

// Fills a player's grid from picture rows with FillGrid and converts the resulting cells to a
// CellSet, so every test fleet is written once as a picture rather than as cell indices.
CellSet FleetOfRows(const QStringList& rows)
{
    THrac player("");
    FillGrid(player, rows);
    return FleetOf(player.Cells);
}

// A legal fleet; its single at J5 touches the 2-ship at I3-I4 only at a corner.
const QStringList HostRows = {
    "<==>.o.o.o",
    "..........",
    "<=>.<=>.^.",
    "........v.",
    "<>.<>....o",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
};

// Another legal fleet, with a 3-ship through E3.
const QStringList GuestRows = {
    "o.o.o.o...",
    "..........",
    "^.^.^.^.^.",
    "|.|.|.v.v.",
    "|.v.v.....",
    "v.........",
    "..........",
    "<>........",
    "..........",
    "..........",
};

// GuestRows with its 2-ship moved against the 4-ship's side: 20 cells, but two ships touch.
const QStringList TouchingRows = {
    "o.o.o.o...",
    "..........",
    "^.^.^.^.^.",
    "|.|.|.v.v.",
    "|.v.v.....",
    "v^........",
    ".v........",
    "..........",
    "..........",
    "..........",
};

// GuestRows with its 3-ship of column C moved down and bent round a corner.
const QStringList BentRows = {
    "o.o.o.o...",
    "..........",
    "^...^.^.^.",
    "|...|.v.v.",
    "|...v.....",
    "v.........",
    "..........",
    "<>.<>.....",
    "....v.....",
    "..........",
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// Salt bytes are 0, 1, 2, ... up to the salt's size, so the salt is the same on each run and on
// both sides of a Match, and digests built from it can be compared against fixed text.
Salt CountingSalt()
{
    Salt salt;
    for (std::size_t i = 0; i < salt.size(); ++i)
        salt[i] = std::uint8_t(i);
    return salt;
}

// The hex spelling of CountingSalt: 32 bytes, two lowercase digits each, 64 characters.
const std::string CountingHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Builds from data and size rather than from a C string, so embedded NULs and multi-byte UTF-8
// reach the QByteArray intact.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// One line of a referee script: '>' a message we send, '<' one we receive, then its line.
void Play(GameReferee& referee, const std::string& step)
{
    // The step must hold at least its direction character; everything after it is parsed exactly
    // as a line from the link would be.
    const ReadMessage read = ReadGameMessage(step.substr(1));
    if (!read.message)
        throw std::runtime_error("the script's line does not read: " + step + ": " + read.reason);
    // A sent line only updates our referee; only received lines can be refused, and a refusal
    // aborts the script by throwing.
    if (step[0] == '>') {
        referee.Send(*read.message);
    } else if (auto refusal = referee.Receive(*read.message)) {
        throw std::runtime_error("refused " + step + ": " + *refusal);
    }
}

// Both sides of a game in one process: every message goes through the sender's referee, the
// writer, the reader and the receiver's referee, as it would over the link. The host plays
// its fleet honestly; the guest may lie about the cells in `lies`, commit to another fleet,
// reveal another fleet, or quit on his first turn. Each side fires at every cell in column
// order, A1, A2, ..., J10.
struct Match {
    Match(CellSet host, CellSet guest) : hostFleet(host), guestFleet(guest) {}

    CellSet hostFleet;
    CellSet guestFleet;
    // Left empty, the guest commits to its real fleet; set, the digest sent before the battle is
    // of this fleet instead.
    std::optional<CellSet> guestCommitsTo;
    std::optional<CellSet> guestReveals;
    // Cells of the guest's grid whose answers the guest flips; lies only apply when the host
    // fires, since only the guest may cheat.
    CellSet lies;
    bool guestQuitsAtFirstTurn = false;

    GameReferee host{GameSide::Host};
    GameReferee guest{GameSide::Guest};

    // Both referees live in the Match, so a side picks the referee that plays it and
    // GameReferee::Other picks the one that receives.
    GameReferee& Referee(GameSide side) { return side == GameSide::Host ? host : guest; }

    // A cheat's own game would not check its reveal, so `cheating` skips the sender's referee.
    void Deliver(GameSide from, const GameMessage& message, bool cheating = false)
    {
        if (!cheating)
            Referee(from).Send(message);
        // Each message is written and read back before delivery, so a Match also checks that
        // WriteGameMessage output always parses.
        const ReadMessage read = ReadGameMessage(WriteGameMessage(message));
        if (!read.message)
            throw std::runtime_error("a written message does not read: " + read.reason);
        if (auto refusal = Referee(GameReferee::Other(from)).Receive(*read.message))
            throw std::runtime_error("an honest move refused: " + *refusal);
    }

    // Plays to the end or to the guest's quit and has both reveal; throws on any refusal or
    // when the referees lose track of whose turn it is.
    void Play()
    {
        // Both seals use CountingSalt, so the guest's digest below can be rebuilt with DigestOf
        // for any fleet it chooses to commit to.
        const Commitment hostSeal(hostFleet, CountingSalt());
        const Commitment guestSeal(guestFleet, CountingSalt());
        // The opening follows the order the referees demand: host's name, guest's name, host's
        // commitment, guest's commitment; after the last one the host's referee enters the battle.
        Deliver(GameSide::Host, NameMessage{"Anna"});
        Deliver(GameSide::Guest, NameMessage{"Hráč 2"});
        Deliver(GameSide::Host, hostSeal.Announcement());
        Deliver(GameSide::Guest, CommitMessage{Commitment::DigestOf(guestCommitsTo.value_or(guestFleet), CountingSalt())});

        // One shot counter per side, indexed 0 for the host and 1 for the guest, so each side
        // sweeps the whole grid in its own order.
        int next[2] = {0, 0};
        // The host fires first; a guest shot before the host's is refused as out of turn.
        GameSide turn = GameSide::Host;
        while (host.CurrentPhase() == GameReferee::Phase::Battle) {
            // Checked before every shot, so a referee that passes the turn differently from the
            // loop's rule is caught at once instead of as a later refusal.
            if (host.OnTurn() != turn || guest.OnTurn() != turn)
                throw std::runtime_error("the referees lost the turn");
            // The quit is delivered instead of the guest's first shot, which ends the battle
            // without a winner by hits.
            if (turn == GameSide::Guest && guestQuitsAtFirstTurn) {
                Deliver(GameSide::Guest, QuitMessage{});
                break;
            }
            // A counter value maps to column then row: the host's twelfth shot has index 11,
            // giving x = 1, y = 1, which is B2.
            const int shot = next[turn == GameSide::Guest]++;
            const int x = shot / GridSize;
            const int y = shot % GridSize;
            const GameSide target = GameReferee::Other(turn);
            const bool ship = (target == GameSide::Host ? hostFleet : guestFleet).Has(CellSet::IndexOf(x, y));
            const bool lie = target == GameSide::Guest && lies.Has(CellSet::IndexOf(x, y));
            Deliver(turn, ShotMessage{x, y});
            // The reported result is the truth flipped on lied cells: E3 holds a guest ship, so
            // with E3 in `lies` it is reported as a miss.
            Deliver(target, AnswerMessage{x, y, ship != lie});
            // Turn passes to the target whenever the reported answer is a miss; a reported hit
            // lets the shooter fire again.
            if (ship == lie)
                turn = target;
        }
        // After the guest has quit, the guest's referee refuses anything received, as the script
        // test "a message after ours" shows, so the host sends no reveal then.
        if (!guestQuitsAtFirstTurn)
            Deliver(GameSide::Host, hostSeal.Reveal());
        const CellSet revealed = guestReveals.value_or(guestFleet);
        // The cheating flag is set when the revealed fleet differs from the one committed to, so
        // only an honest reveal passes the guest's own referee first.
        Deliver(GameSide::Guest, RevealMessage{revealed, CountingSalt()}, revealed != guestCommitsTo.value_or(guestFleet));
    }
};

} // namespace

// Each private slot is a QTest case; a slot ending in _data fills the table its test reads with
// QFETCH, one run per row.
class NetGameTest : public QObject {
    Q_OBJECT

private slots:
    void everyWellFormedLineReadsAndWritesBackByteForByte_data();
    void everyWellFormedLineReadsAndWritesBackByteForByte();
    void everyMalformedLineIsRefusedWithItsReason_data();
    void everyMalformedLineIsRefusedWithItsReason();
    void aFleetIsEncodedColumnByColumn();
    void onlyTheGamesFleetLaidByThePlacementRuleIsLegal_data();
    void onlyTheGamesFleetLaidByThePlacementRuleIsLegal();
    void theCommitmentIsSha256OfTheEncodingThenTheSalt();
    void everySealDrawsAFreshSalt();
    void aMessageOutOfOrderOrOutOfTurnIsRefusedAndEndsTheGame_data();
    void aMessageOutOfOrderOrOutOfTurnIsRefusedAndEndsTheGame();
    void anHonestGameIsAcceptedOnBothSidesToTheLastHit();
    void theRevealCatchesTheFirstThingTheOpponentFaked_data();
    void theRevealCatchesTheFirstThingTheOpponentFaked();
};

void NetGameTest::everyWellFormedLineReadsAndWritesBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<GameMessage>("message");

    // A Salt is assigned straight to a Digest here, so the commitment row reuses the counting
    // bytes as its digest and the line is COMMIT followed by CountingHex.
    Digest counting = CountingSalt();
    const CellSet fleet = FleetOfRows(HostRows);
    QTest::newRow("a name with a space and diacritics") << QByteArray("NAME Hráč 2") << GameMessage(NameMessage{"Hráč 2"});
    // The single space after NAME is the separator, so an empty name is still a well-formed line.
    QTest::newRow("an empty name") << QByteArray("NAME ") << GameMessage(NameMessage{""});
    QTest::newRow("spaces kept at a name's ends") << QByteArray("NAME  Eva ") << GameMessage(NameMessage{" Eva "});
    QTest::newRow("the longest name") << Bytes("NAME " + Repeat('a', LongestNameBytes))
                                      << GameMessage(NameMessage{Repeat('a', LongestNameBytes)});
    std::string euros;
    for (int i = 0; i < 255; ++i)
        euros += "€";
    // 255 three-byte characters come to 765 bytes, the limit the refusal text quotes for a name
    // one byte past LongestNameBytes.
    QTest::newRow("255 three-byte characters") << Bytes("NAME " + euros) << GameMessage(NameMessage{euros});
    QTest::newRow("a commitment") << Bytes("COMMIT " + CountingHex) << GameMessage(CommitMessage{counting});
    QTest::newRow("a shot at A1") << QByteArray("SHOT 0 0") << GameMessage(ShotMessage{0, 0});
    QTest::newRow("a shot at E8, x then y") << QByteArray("SHOT 4 7") << GameMessage(ShotMessage{4, 7});
    QTest::newRow("a shot at J10") << QByteArray("SHOT 9 9") << GameMessage(ShotMessage{9, 9});
    QTest::newRow("a hit at D9") << QByteArray("ANSWER 3 8 HIT") << GameMessage(AnswerMessage{3, 8, true});
    QTest::newRow("a miss at A10") << QByteArray("ANSWER 0 9 MISS") << GameMessage(AnswerMessage{0, 9, false});
    QTest::newRow("a reveal") << Bytes("REVEAL " + EncodeFleet(fleet) + " " + CountingHex)
                              << GameMessage(RevealMessage{fleet, CountingSalt()});
    QTest::newRow("quit") << QByteArray("QUIT") << GameMessage(QuitMessage{});
}

void NetGameTest::everyWellFormedLineReadsAndWritesBackByteForByte()
{
    QFETCH(QByteArray, line);
    QFETCH(GameMessage, message);
    // The view is built from the array's size, so the NUL and non-ASCII rows are parsed in full.
    const ReadMessage read = ReadGameMessage(std::string_view(line.constData(), std::size_t(line.size())));
    QVERIFY2(read.message, read.reason.c_str());
    QVERIFY(read.reason.empty());
    // Writing back must reproduce the input byte for byte, which pins down spaces, number spelling
    // and hex case in the writer as well as the reader.
    QCOMPARE(Bytes(WriteGameMessage(*read.message)), line);
    QVERIFY(*read.message == message);
}

void NetGameTest::everyMalformedLineIsRefusedWithItsReason_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("reason");

    const std::string fleet = EncodeFleet(FleetOfRows(HostRows));
    QTest::newRow("empty") << QByteArray("") << QByteArray("unknown message");
    QTest::newRow("an unknown keyword") << QByteArray("HELLO 1 2") << QByteArray("unknown message");
    QTest::newRow("a lowercase keyword") << QByteArray("shot 1 2") << QByteArray("unknown message");
    // The explicit length keeps the trailing NUL; built from the C string alone, the array would
    // stop before it and the line would be a valid QUIT.
    QTest::newRow("a NUL after the keyword") << QByteArray("QUIT\0", 5) << QByteArray("unknown message");
    QTest::newRow("a CR line end") << QByteArray("QUIT\r") << QByteArray("unknown message");
    QTest::newRow("a field missing") << QByteArray("SHOT 1") << QByteArray("SHOT with 1 fields instead of 2");
    QTest::newRow("a field too many") << QByteArray("SHOT 1 2 3") << QByteArray("SHOT with 3 fields");
    // Fields are split on each single space, so a trailing or doubled space makes an empty extra
    // field and the count reads 3.
    QTest::newRow("a trailing space") << QByteArray("SHOT 1 2 ") << QByteArray("SHOT with 3 fields");
    QTest::newRow("a doubled space") << QByteArray("SHOT  1 2") << QByteArray("SHOT with 3 fields");
    QTest::newRow("trailing bytes after quit") << QByteArray("QUIT now") << QByteArray("QUIT with 1 fields instead of 0");
    // The CR stays in the last field, so the keyword matches but the number does not parse.
    QTest::newRow("a CR after a number") << QByteArray("SHOT 1 2\r") << QByteArray("not a number");
    QTest::newRow("a letter for a number") << QByteArray("SHOT 1 a") << QByteArray("not a number");
    QTest::newRow("a minus sign") << QByteArray("SHOT -1 2") << QByteArray("not a number");
    QTest::newRow("a plus sign") << QByteArray("ANSWER +1 2 HIT") << QByteArray("not a number");
    QTest::newRow("a leading zero") << QByteArray("SHOT 01 2") << QByteArray("leading zero");
    QTest::newRow("x off the grid") << QByteArray("SHOT 10 2") << QByteArray("off the grid");
    QTest::newRow("y off the grid") << QByteArray("ANSWER 2 10 MISS") << QByteArray("off the grid");
    // A number too large for any integer is reported as off the grid rather than as not a number.
    QTest::newRow("a number past any integer") << QByteArray("SHOT 99999999999999999999999 1") << QByteArray("off the grid");
    QTest::newRow("an answer that is no answer") << QByteArray("ANSWER 1 2 SUNK") << QByteArray("neither HIT nor MISS");
    QTest::newRow("a lowercase hit") << QByteArray("ANSWER 1 2 hit") << QByteArray("neither HIT nor MISS");
    QTest::newRow("an answer without its result") << QByteArray("ANSWER 1 2") << QByteArray("ANSWER with 2 fields");
    QTest::newRow("a short commitment") << Bytes("COMMIT " + CountingHex.substr(1)) << QByteArray("64 lowercase hex");
    QTest::newRow("an uppercase commitment") << Bytes("COMMIT " + Repeat('A', 64)) << QByteArray("64 lowercase hex");
    QTest::newRow("a commitment with a non-hex digit") << Bytes("COMMIT " + Repeat('g', 64)) << QByteArray("64 lowercase hex");
    QTest::newRow("a commitment without its digest") << QByteArray("COMMIT") << QByteArray("COMMIT with 0 fields");
    // Dropping one digit leaves 99; the next row swaps the first digit for a 2 and keeps 100, and
    // both are refused with the same reason text.
    QTest::newRow("a fleet of 99 cells") << Bytes("REVEAL " + fleet.substr(1) + " " + CountingHex) << QByteArray("100 digits");
    QTest::newRow("a fleet with a 2") << Bytes("REVEAL 2" + fleet.substr(1) + " " + CountingHex) << QByteArray("100 digits");
    QTest::newRow("a reveal without its salt") << Bytes("REVEAL " + fleet) << QByteArray("REVEAL with 1 fields");
    // 62 hex digits fall two short of the 64 a salt needs.
    QTest::newRow("a short salt") << Bytes("REVEAL " + fleet + " " + Repeat('0', 62)) << QByteArray("salt that is not");
    QTest::newRow("a name without its space") << QByteArray("NAME") << QByteArray("without the space");
    QTest::newRow("a tab in a name") << QByteArray("NAME a\tb") << QByteArray("control characters");
    QTest::newRow("an escape in a name") << QByteArray("NAME \x1b[2J") << QByteArray("control characters");
    QTest::newRow("a C1 control in a name") << QByteArray("NAME a\xc2\x85") << QByteArray("control characters");
    QTest::newRow("a cut UTF-8 sequence") << QByteArray("NAME Hr\xc3") << QByteArray("not UTF-8");
    QTest::newRow("a stray continuation byte") << QByteArray("NAME \x80") << QByteArray("not UTF-8");
    QTest::newRow("an overlong slash") << QByteArray("NAME \xc0\xaf") << QByteArray("not UTF-8");
    QTest::newRow("an overlong three-byte form") << QByteArray("NAME \xe0\x80\xaf") << QByteArray("not UTF-8");
    QTest::newRow("a surrogate") << QByteArray("NAME \xed\xa0\x80") << QByteArray("not UTF-8");
    QTest::newRow("past U+10FFFF") << QByteArray("NAME \xf4\x90\x80\x80") << QByteArray("not UTF-8");
    QTest::newRow("a name a byte too long") << Bytes("NAME " + Repeat('a', LongestNameBytes + 1)) << QByteArray("longer than 765 bytes");
    // The five bytes of "NAME " plus LongestMessageLine - 5 make a line exactly LongestMessageLine
    // long, and it is refused for length before its name is checked.
    QTest::newRow("a line of 1024 bytes") << Bytes("NAME " + Repeat('a', LongestMessageLine - 5)) << QByteArray("line longer than 1023 bytes");
    QTest::newRow("a line of 64 KiB") << Bytes(Repeat('S', 65536)) << QByteArray("line longer than 1023 bytes");
}

void NetGameTest::everyMalformedLineIsRefusedWithItsReason()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, reason);
    const ReadMessage read = ReadGameMessage(std::string_view(line.constData(), std::size_t(line.size())));
    // Only a substring of the reason is matched, so the reason text may carry more detail than the
    // row names.
    QVERIFY(!read.message);
    QVERIFY2(Bytes(read.reason).contains(reason), read.reason.c_str());
}

void NetGameTest::aFleetIsEncodedColumnByColumn()
{
    // B1 is x = 1, y = 0; A2 is x = 0, y = 1: one lands in the second column's first byte,
    // the other in the first column's second.
    const CellSet cells = CellSet::Single(CellSet::IndexOf(1, 0)) | CellSet::Single(CellSet::IndexOf(0, 1))
        | CellSet::Single(CellSet::IndexOf(9, 8));
    // Position x * 10 + y holds cell (x, y): (9, 8), named J9, lands at 98.
    std::string expected(100, '0');
    expected[10] = expected[1] = expected[98] = '1';
    QCOMPARE(Bytes(EncodeFleet(cells)), Bytes(expected));
    QCOMPARE(DecodeFleet(expected), std::optional<CellSet>(cells));
    QCOMPARE(CellName(4, 4), std::string("E5"));
    QCOMPARE(CellName(9, 9), std::string("J10"));
}

void NetGameTest::onlyTheGamesFleetLaidByThePlacementRuleIsLegal_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("legal");

    QTest::newRow("ships touching only at corners") << HostRows << true;
    QTest::newRow("ships along both axes at the edges") << GuestRows << true;
    QTest::newRow("two ships touching along an edge") << TouchingRows << false;
    QTest::newRow("a bent ship") << BentRows << false;
    // With takes column then row: With(GuestRows, 6, 0, '.') clears G1, one of the singles in the
    // top row, which a row-then-column reading would leave untouched.
    QTest::newRow("a straight ship longer than four") << With(With(GuestRows, 0, 6, 'v'), 1, 7, '.') << false;
    QTest::newRow("a single missing") << With(GuestRows, 6, 0, '.') << false;
    QTest::newRow("a single too many") << With(GuestRows, 9, 9, 'o') << false;
    QTest::newRow("a 2-ship for a single") << With(With(GuestRows, 6, 0, '<'), 7, 0, '>') << false;
    // A grid with no ships fails the legality check like any other fleet of the wrong count.
    QTest::newRow("open water") << QStringList(GridSize, QString(GridSize, '.')) << false;
}

void NetGameTest::onlyTheGamesFleetLaidByThePlacementRuleIsLegal()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, legal);
    QCOMPARE(IsLegalFleet(FleetOfRows(rows)), legal);
}

void NetGameTest::theCommitmentIsSha256OfTheEncodingThenTheSalt()
{
    // Worked out apart from the game: sha256(EncodeFleet(HostRows) + bytes 0 ... 31).
    const Commitment commitment(FleetOfRows(HostRows), CountingSalt());
    // Checks the written COMMIT line, so the hex spelling of the digest is tested along with the
    // hashing.
    QCOMPARE(Bytes(WriteGameMessage(commitment.Announcement())),
             QByteArray("COMMIT b8bcbb8dd9fae2a9a35b0697cb6a80acbe8892d1631bba487dbb54fd2422bb9f"));
}

void NetGameTest::everySealDrawsAFreshSalt()
{
    THrac player("");
    FillGrid(player, HostRows);
    // Seal draws its own salt for each call, unlike the fixed-salt constructor used elsewhere.
    const Commitment first = Commitment::Seal(player.Cells);
    const Commitment second = Commitment::Seal(player.Cells);
    QCOMPARE(first.Fleet(), FleetOfRows(HostRows));
    QVERIFY(first.SaltBytes() != second.SaltBytes());
    // Equal fleets with different salts must give different digests, or the digest would reveal
    // when two fleets match.
    QVERIFY(first.Sealed() != second.Sealed());
    QVERIFY(first.Sealed() == Commitment::DigestOf(first.Fleet(), first.SaltBytes()));
}

void NetGameTest::aMessageOutOfOrderOrOutOfTurnIsRefusedAndEndsTheGame_data()
{
    QTest::addColumn<GameSide>("us");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("reason");

    // Any 64 lowercase hex digits form a valid commitment line; these digests never match a real
    // fleet.
    const QString ourCommit = ">COMMIT " + QString(64, '1');
    const QString hisCommit = "<COMMIT " + QString(64, '2');
    // This reveal does not match hisCommit, yet "a second reveal" expects its first copy accepted,
    // so a mismatch is no refusal when received.
    const QString hisReveal = QString::fromStdString("<REVEAL " + EncodeFleet(FleetOfRows(GuestRows)) + " " + CountingHex);
    // The host's opening in order: our name, his name, our commitment, his; the guest's opening is
    // the mirror image from the other seat.
    const QStringList hostOpening = {">NAME Anna", "<NAME Bob", ourCommit, hisCommit};
    const QStringList guestOpening = {"<NAME Anna", ">NAME Bob", hisCommit, ourCommit};
    const GameSide host = GameSide::Host;
    const GameSide guest = GameSide::Guest;

    QTest::newRow("a shot before his name") << host << QStringList{"<SHOT 1 2"} << QByteArray("before the sender's name");
    QTest::newRow("a commitment before his name") << host << QStringList{hisCommit} << QByteArray("before the sender's name");
    QTest::newRow("a second name") << host << QStringList{"<NAME Bob", "<NAME Eve"} << QByteArray("a second name");
    QTest::newRow("a commitment twice") << host << hostOpening + QStringList{hisCommit} << QByteArray("a second commitment");
    // The guest has the host's name and commitment but has not sent its own, so the fleets are not
    // both laid.
    QTest::newRow("a shot while we still lay out") << guest << QStringList{"<NAME Anna", hisCommit, "<SHOT 1 2"}
                                                   << QByteArray("before both fleets are laid");
    QTest::newRow("the guest firing first") << host << hostOpening + QStringList{"<SHOT 0 0"} << QByteArray("out of turn");
    // A reported hit keeps the host on turn, so the guest's shot that follows is out of turn.
    QTest::newRow("the guest firing after our hit") << host << hostOpening + QStringList{">SHOT 0 0", "<ANSWER 0 0 HIT", "<SHOT 0 0"}
                                                    << QByteArray("out of turn");
    QTest::newRow("the host firing after his miss") << guest << guestOpening + QStringList{"<SHOT 5 5", ">ANSWER 5 5 MISS", "<SHOT 6 6"}
                                                    << QByteArray("out of turn");
    QTest::newRow("a shot before its answer") << guest << guestOpening + QStringList{"<SHOT 1 1", "<SHOT 2 2"}
                                              << QByteArray("before the answer");
    // F3 is x = 5, y = 2; the guest's own missed shot hands the turn back, and the host fires at
    // F3 again.
    QTest::newRow("a shot at a cell fired at") << guest
                                               << guestOpening + QStringList{"<SHOT 5 2", ">ANSWER 5 2 MISS", ">SHOT 0 0",
                                                                             "<ANSWER 0 0 MISS", "<SHOT 5 2"}
                                               << QByteArray("a shot at F3, which was fired at before");
    QTest::newRow("an answer to no shot") << host << hostOpening + QStringList{"<ANSWER 0 0 HIT"} << QByteArray("an answer to no shot");
    QTest::newRow("an answer to his own shot") << guest << guestOpening + QStringList{"<SHOT 1 1", "<ANSWER 1 1 MISS"}
                                               << QByteArray("an answer to no shot");
    QTest::newRow("a second answer") << host << hostOpening + QStringList{">SHOT 3 4", "<ANSWER 3 4 MISS", "<ANSWER 3 4 MISS"}
                                     << QByteArray("an answer to no shot");
    // The shot at 3 4 is D5 and the answer for 4 3 is E4, so swapped coordinates are caught and
    // both cells are named.
    QTest::newRow("an answer for another cell") << host << hostOpening + QStringList{">SHOT 3 4", "<ANSWER 4 3 HIT"}
                                                << QByteArray("an answer for E4 to the shot at D5");
    QTest::newRow("an answer for the next row") << host << hostOpening + QStringList{">SHOT 3 4", "<ANSWER 3 5 MISS"}
                                                << QByteArray("an answer for D6 to the shot at D5");
    QTest::newRow("a reveal in the battle") << host << hostOpening + QStringList{">SHOT 3 4", "<ANSWER 3 4 HIT", hisReveal}
                                            << QByteArray("a reveal before the end");
    QTest::newRow("a reveal while laying out") << host << QStringList{"<NAME Bob", hisCommit, hisReveal}
                                               << QByteArray("a reveal before the end");
    // A quit is taken before any commitment, so the reveal that follows has nothing to be checked
    // against.
    QTest::newRow("a reveal without a commitment") << host << QStringList{"<NAME Bob", "<QUIT", hisReveal}
                                                   << QByteArray("without a commitment");
    QTest::newRow("a second reveal") << host << hostOpening + QStringList{"<QUIT", hisReveal, hisReveal}
                                     << QByteArray("a second reveal");
    QTest::newRow("a shot after his quit") << host << hostOpening + QStringList{">SHOT 0 0", "<ANSWER 0 0 MISS", "<QUIT", "<SHOT 1 1"}
                                           << QByteArray("after the sender's Quit");
    QTest::newRow("a message after ours") << host << hostOpening + QStringList{">QUIT", "<SHOT 1 1"}
                                          << QByteArray("after we left");
}

void NetGameTest::aMessageOutOfOrderOrOutOfTurnIsRefusedAndEndsTheGame()
{
    QFETCH(GameSide, us);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, reason);

    GameReferee referee(us);
    try {
        // Every step but the last must be accepted; an unexpected refusal fails the test with its
        // reason.
        for (qsizetype i = 0; i + 1 < steps.size(); ++i)
            Play(referee, steps[i].toStdString());
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    const std::string last = steps.last().toStdString();
    // The last step must be received, since only Receive returns a refusal.
    QVERIFY(last[0] == '<');
    const ReadMessage read = ReadGameMessage(last.substr(1));
    QVERIFY(read.message);
    const std::optional<std::string> refusal = referee.Receive(*read.message);
    QVERIFY2(refusal, last.c_str());
    QVERIFY2(Bytes(*refusal).contains(reason), refusal->c_str());
    // The game is over: a quit, which is otherwise always in order, is refused too.
    QVERIFY(referee.Receive(QuitMessage{}));
}

void NetGameTest::anHonestGameIsAcceptedOnBothSidesToTheLastHit()
{
    // Both fleets are legal and the host's is hit first, so this run must end in the Over phase
    // with the host the winner.
    Match match(FleetOfRows(HostRows), FleetOfRows(GuestRows));
    try {
        match.Play();
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    for (GameReferee* referee : {&match.host, &match.guest}) {
        QCOMPARE(referee->CurrentPhase(), GameReferee::Phase::Over);
        QVERIFY(referee->OpponentRevealed());
        QVERIFY(!referee->Cheat());
        // Each referee counts hits from its own record of shots, so the count must equal the fired
        // cells that hold a ship of the side fired at.
        QCOMPARE(referee->HitsBy(GameSide::Host), (referee->FiredBy(GameSide::Host) & match.guestFleet).Count());
        QCOMPARE(referee->HitsBy(GameSide::Guest), (referee->FiredBy(GameSide::Guest) & match.hostFleet).Count());
        // Both referees are compared with the host's record, so they must agree on every shot of
        // either side.
        QCOMPARE(referee->FiredBy(GameSide::Host), match.host.FiredBy(GameSide::Host));
        QCOMPARE(referee->FiredBy(GameSide::Guest), match.host.FiredBy(GameSide::Guest));
    }
    QCOMPARE(match.guest.OpponentName(), std::string("Anna"));
    QCOMPARE(match.host.OpponentName(), std::string("Hráč 2"));
    // Firing down the columns, the host's last hit is I4, its 84th shot after 64 misses; the
    // guest would need 75 misses to reach the host's J5.
    QCOMPARE(match.host.Winner(), std::optional<GameSide>(GameSide::Host));
    QCOMPARE(match.guest.Winner(), std::optional<GameSide>(GameSide::Host));
    QCOMPARE(match.host.HitsBy(GameSide::Host), FleetCells);
    QVERIFY(match.host.HitsBy(GameSide::Guest) < FleetCells);

    // A shot after the game is over is refused even though J10 was never fired at by the guest.
    const std::optional<std::string> late = match.guest.Receive(ShotMessage{9, 9});
    QVERIFY(late);
    QVERIFY2(Bytes(*late).contains("after the battle is over"), late->c_str());
}

void NetGameTest::theRevealCatchesTheFirstThingTheOpponentFaked_data()
{
    QTest::addColumn<QStringList>("guestRows");
    QTest::addColumn<QList<int>>("lies");  // x * 10 + y of the cells the guest lies about
    QTest::addColumn<QStringList>("committedRows");
    QTest::addColumn<QStringList>("revealedRows");
    QTest::addColumn<bool>("quitsAtFirstTurn");
    QTest::addColumn<QString>("cheat");

    // The host's referee reports cheats in this language; these texts name the cell and what was
    // claimed against what the revealed fleet holds.
    const QString saidWater = QString::fromUtf8("Súper hlásil políčko E3 ako vodu, ale stála tam loď.");
    const QString saidHit = QString::fromUtf8("Súper hlásil políčko B2 ako zásah, ale bola tam voda.");
    const QString otherFleet = QString::fromUtf8("Súper odkryl iné lode, než aké pred bojom rozmiestnil.");
    const QString illegal = QString::fromUtf8("Súperove lode neboli rozmiestnené podľa pravidiel.");
    const QList<int> none;

    QTest::newRow("honest to the end") << GuestRows << none << GuestRows << GuestRows << false << QString();
    QTest::newRow("honest and quits") << GuestRows << none << GuestRows << GuestRows << true << QString();
    // 42 is x = 4, y = 2, E3, a ship in GuestRows, so the lie reports it as water.
    QTest::newRow("answers a hit as a miss") << GuestRows << QList<int>{42} << GuestRows << GuestRows << false << saidWater;
    QTest::newRow("answers a miss as a hit") << GuestRows << QList<int>{11} << GuestRows << GuestRows << false << saidHit;
    // B2 has index 11 and E3 index 42 in the host's column order, so B2 is fired at first and its
    // lie is the one named.
    QTest::newRow("two lies, the first one named") << GuestRows << QList<int>{42, 11} << GuestRows << GuestRows << false << saidHit;
    QTest::newRow("lies about A1, then quits")
        << GuestRows << QList<int>{0} << GuestRows << GuestRows << true
        << QString::fromUtf8("Súper hlásil políčko A1 ako vodu, ale stála tam loď.");
    QTest::newRow("reveals another fleet") << GuestRows << none << GuestRows << HostRows << false << otherFleet;
    QTest::newRow("commits to another fleet") << GuestRows << none << HostRows << GuestRows << false << otherFleet;
    // The committed and revealed fleets match, so the commitment check passes and only the
    // placement rule catches it.
    QTest::newRow("reveals an illegal fleet it committed to") << TouchingRows << none << TouchingRows << TouchingRows << false
                                                              << illegal;
    // The lie at E3 would also be caught, but the changed fleet is named instead, so the
    // commitment is checked before the answers.
    QTest::newRow("a broken commitment named before a lie") << GuestRows << QList<int>{42} << GuestRows << HostRows << false
                                                            << otherFleet;
}

void NetGameTest::theRevealCatchesTheFirstThingTheOpponentFaked()
{
    QFETCH(QStringList, guestRows);
    QFETCH(QList<int>, lies);
    QFETCH(QStringList, committedRows);
    QFETCH(QStringList, revealedRows);
    QFETCH(bool, quitsAtFirstTurn);
    QFETCH(QString, cheat);

    Match match(FleetOfRows(HostRows), FleetOfRows(guestRows));
    match.guestCommitsTo = FleetOfRows(committedRows);
    match.guestReveals = FleetOfRows(revealedRows);
    // Each entry is x * 10 + y, so 42 becomes IndexOf(4, 2).
    for (int cell : lies)
        match.lies |= CellSet::Single(CellSet::IndexOf(cell / 10, cell % 10));
    match.guestQuitsAtFirstTurn = quitsAtFirstTurn;
    try {
        match.Play();
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    // The guest always reveals, including after a quit, so the host's referee has a fleet to check
    // every row against.
    QVERIFY(match.host.OpponentRevealed());
    // An absent cheat becomes an empty string, which QString compares equal to the null QString
    // given by the honest rows.
    QCOMPARE(QString::fromStdString(match.host.Cheat().value_or("")), cheat);
}

// Runs the tests without creating an application object; the included moc file is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(NetGameTest)
#include "tst_netgame.moc"
