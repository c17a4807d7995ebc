#include "SavedGame.h"
#include "THrac.h"

#include <QList>
#include <QTest>

#include <cstdint>
#include <limits>

Q_DECLARE_METATYPE(SavedGame)

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// A readable picture of a whole game, so a failed comparison shows which cell differs.
QByteArray Describe(const SavedGame& game)
{
    QByteArray out;
    for (int k = 0; k < 2; ++k) {
        const SavedPlayer& p = game.Players[k];
        out += "player " + QByteArray::number(k + 1) + " name \"";
        for (char c : p.Name) {
            const auto u = static_cast<unsigned char>(c);
            out += (u >= 32 && u < 127 && c != '\\') ? QByteArray(1, c)
                                                     : "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        }
        out += "\" left " + QByteArray::number(p.CellsLeft) + "\n";
        for (int x = 0; x < GridSize; ++x) {
            out += "  x" + QByteArray::number(x) + ":";
            for (int y = 0; y < GridSize; ++y)
                out += ' ' + QByteArray::number(p.Cells[x][y]);
            out += '\n';
        }
    }
    return out;
}

THrac ToTHrac(const SavedPlayer& p)
{
    THrac t("");
    CopyInto(p, t);
    return t;
}

// Two players whose every cell holds a different code, so a shifted read cannot go unnoticed:
// Anna's Cells[x][y] is 10x + y, Bob's is its negative.
SavedGame Reference()
{
    SavedGame g;
    g.Players[0].Name = "Anna";
    g.Players[0].CellsLeft = 20;
    g.Players[1].Name = "Bob";
    g.Players[1].CellsLeft = 17;
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y) {
            g.Players[0].Cells[x][y] = 10 * x + y;
            g.Players[1].Cells[x][y] = -(10 * x + y);
        }
    return g;
}

// The reference game's 24 lines as the game lays them out, without line ends.
QList<QByteArray> ReferenceLines()
{
    const SavedGame g = Reference();
    QList<QByteArray> lines;
    for (const SavedPlayer& p : g.Players) {
        lines << Bytes(p.Name) << QByteArray::number(p.CellsLeft);
        for (int x = 0; x < GridSize; ++x) {
            QByteArray line;
            for (int y = 0; y < GridSize; ++y)
                line += QByteArray::number(p.Cells[x][y]).rightJustified(4);
            lines << line;
        }
    }
    return lines;
}

QByteArray Join(const QList<QByteArray>& lines, const QByteArray& end = "\r\n")
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + end;
    return out;
}

// Index of player k's (0 or 1) grid line for column x in ReferenceLines().
constexpr int GridLine(int k, int x) { return 12 * k + 2 + x; }

void ClearFrom(SavedPlayer& p, int x, int y)
{
    for (; x < GridSize; ++x, y = 0)
        for (; y < GridSize; ++y)
            p.Cells[x][y] = CellWater;
}

} // namespace

class TestSavedGame : public QObject {
    Q_OBJECT

private slots:
    void aFileIsReadLineByLineAndNumberByNumber_data();
    void aFileIsReadLineByLineAndNumberByNumber();
    void eachNumberFormIsReadOrRejected_data();
    void eachNumberFormIsReadOrRejected();
    void aBadNumberAnywhereRejectsTheFile_data();
    void aBadNumberAnywhereRejectsTheFile();
    void theWriterPutsEachColumnOnALineOfFourCharacterFields();
    void whatIsWrittenReadsBackToTheSamePlayersAndBytes_data();
    void whatIsWrittenReadsBackToTheSamePlayersAndBytes();
};

void TestSavedGame::aFileIsReadLineByLineAndNumberByNumber_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SavedGame>("expected");

    const SavedGame reference = Reference();
    const QList<QByteArray> lines = ReferenceLines();

    QTest::newRow("line 3+x holds Cells[x][0..9]") << Join(lines) << reference;
    QTest::newRow("a CR alone ends a line just as CR LF does") << Join(lines, "\r") << reference;

    QTest::newRow("an empty file gives two unnamed players with no ships") << QByteArray() << SavedGame{};

    {
        SavedGame g;
        g.Players[0].Name = "\n\n\n";
        QTest::newRow("an LF-only file is all player 1's name") << QByteArray("\n\n\n") << g;
    }
    {
        QByteArray bytes = Join(lines.mid(0, GridLine(0, 2)));
        bytes += "  20  21  22  23\x1a  24 junk\r\n" + Join(lines.mid(GridLine(0, 3)));
        SavedGame g = reference;
        ClearFrom(g.Players[0], 2, 4);
        g.Players[1] = SavedPlayer{};
        QTest::newRow("nothing after a Ctrl-Z is read") << bytes << g;
    }
    {
        SavedGame g;
        g.Players[0].Name = "Anna";
        g.Players[0].CellsLeft = 20;
        QTest::newRow("a file cut off inside a count keeps the digits read so far") << QByteArray("Anna\r\n20") << g;
    }
    {
        QList<QByteArray> blanks = lines;
        blanks.insert(GridLine(1, 4), "\t");
        blanks.insert(GridLine(1, 4), "");
        blanks.insert(1, "   ");
        blanks.insert(1, "");
        QTest::newRow("blank lines before a count or a grid line are skipped") << Join(blanks) << reference;
    }
    {
        QList<QByteArray> spread = lines;
        spread[GridLine(0, 5)] = "50 51 52\n53\r\n\r\n  54 55\r56 57 58\n59";
        QTest::newRow("the ten numbers of a column may spread over several lines") << Join(spread) << reference;
    }
    {
        QList<QByteArray> trailing = lines;
        trailing[1] += " ships left, 99";
        trailing[GridLine(0, 6)] += " 1000 junk $";
        trailing[GridLine(1, 9)] += " x";
        QTest::newRow("whatever follows a count or a tenth number is ignored") << Join(trailing) << reference;
    }
    {
        QList<QByteArray> shortLine = lines;
        shortLine[GridLine(1, 7)].chop(4);
        SavedGame g = reference;
        g.Players[1].Cells[7][9] = -80;
        for (int y = 0; y < GridSize; ++y)
            g.Players[1].Cells[8][y] = -(90 + y);
        ClearFrom(g.Players[1], 9, 0);
        QTest::newRow("a column one short takes its tenth from the next line and shifts the rest")
            << Join(shortLine) << g;
    }
    {
        QList<QByteArray> named = lines;
        named[0] = "  Anna Nov\xe1  ";
        named[GridLine(1, 0) - 2] = "";
        SavedGame g = reference;
        g.Players[0].Name = "  Anna Nov\xe1  ";
        g.Players[1].Name = "";
        QTest::newRow("names keep their bytes and blanks, and may be empty") << Join(named) << g;
    }
    {
        QList<QByteArray> named = lines;
        named[0] = "\nAnna\n";
        named[GridLine(1, 0) - 2] = "\n\nBob";
        SavedGame g = reference;
        g.Players[0].Name = "\nAnna\n";
        g.Players[1].Name = "\n\nBob";
        QTest::newRow("an LF not right after a CR stays in the name") << Join(named) << g;
    }
    {
        QList<QByteArray> run = lines;
        run[GridLine(0, 0)] = QByteArray(31, '0') + "12 3 4 5 6 7 8 9 10";
        SavedGame g = reference;
        for (int y = 0; y < GridSize; ++y)
            g.Players[0].Cells[0][y] = y + 1;
        QTest::newRow("a run of 33 bytes splits after the 32nd into two numbers") << Join(run) << g;
    }
}

void TestSavedGame::aFileIsReadLineByLineAndNumberByNumber()
{
    QFETCH(QByteArray, bytes);
    QFETCH(SavedGame, expected);

    const SavedGame game = ReadSavedGame(std::string_view(bytes.constData(), bytes.size()));

    QCOMPARE(Describe(game), Describe(expected));
}

void TestSavedGame::eachNumberFormIsReadOrRejected_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("malformed");
    QTest::addColumn<int>("expected");

    const auto ok = [](const char* name, const QByteArray& text, std::int32_t value) {
        QTest::newRow(name) << text << false << int{value};
    };
    const auto bad = [](const char* name, const QByteArray& text) { QTest::newRow(name) << text << true << 0; };

    ok("plain decimal", "20", 20);
    ok("a plus sign is allowed", "+5", 5);
    ok("a minus sign negates", "-7", -7);
    ok("minus zero is zero", "-0", 0);
    ok("leading zeros are allowed", "007", 7);
    ok("the largest 32-bit value", "2147483647", Int32Max);
    ok("the smallest 32-bit value", "-2147483648", Int32Min);
    ok("32 bytes of digits are one number", QByteArray(30, '0') + "42", 42);
    ok("a 33rd byte starts the next number", QByteArray(31, '0') + "42", 4);
    ok("any byte up to 32 separates", QByteArray("\x00\x01\t\x0b\x1f 42\x0c", 9), 42);
    ok("dollar hex", "$FF", 255);
    ok("dollar hex in lower case", "$ff", 255);
    ok("x hex", "x1a", 26);
    ok("capital X hex", "X1A", 26);
    ok("0x hex", "0x10", 16);
    ok("0X hex in mixed case", "0XfF", 255);
    ok("hex leading zeros are allowed", "$000000000FF", 255);
    ok("hex is a two's-complement pattern", "$FFFFFFFF", -1);
    ok("hex 80000000 is the smallest value", "$80000000", Int32Min);
    ok("hex 7FFFFFFF is the largest value", "0x7fffffff", Int32Max);

    bad("one beyond the largest value", "2147483648");
    bad("one beyond the smallest value", "-2147483649");
    bad("far beyond the range", "99999999999999999999");
    bad("hex beyond 32 bits", "$100000000");
    bad("0x with no digits", "0x");
    bad("dollar with no digits", "$");
    bad("x with no digits", "x");
    bad("a lone plus", "+");
    bad("a lone minus", "-");
    bad("two signs", "--5");
    bad("a sign before a dollar", "-$5");
    bad("a sign before 0x", "+0x5");
    bad("a sign after a hex prefix", "$-5");
    bad("a letter", "a");
    bad("a letter after digits", "5a");
    bad("a hex letter in decimal", "1F");
    bad("a letter beyond F in hex", "$1G");
    bad("a decimal point", "1.5");
    bad("a byte above 127", "5\xe1");
}

void TestSavedGame::eachNumberFormIsReadOrRejected()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, malformed);
    QFETCH(int, expected);

    const QByteArray bytes = "Anna\r\n" + text + "\r\n";
    const std::string_view view(bytes.constData(), bytes.size());

    if (malformed) {
        QVERIFY_THROWS_EXCEPTION(MalformedNumberError, ReadSavedGame(view));
        return;
    }
    const SavedGame game = ReadSavedGame(view);
    QCOMPARE(game.Players[0].CellsLeft, expected);
    QCOMPARE(Bytes(game.Players[0].Name), QByteArray("Anna"));
}

void TestSavedGame::aBadNumberAnywhereRejectsTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QList<QByteArray> lines = ReferenceLines();
    lines[GridLine(1, 9)].replace("-95", "  w");
    QTest::newRow("a letter in player 2's last column") << Join(lines);

    lines = ReferenceLines();
    lines.insert(GridLine(1, 0) - 2, "Stray");
    QTest::newRow("a stray line before a name makes the name line the count") << Join(lines);

    lines = ReferenceLines();
    lines[GridLine(0, 3)].chop(4);
    QTest::newRow("a short column in player 1 shifts player 2's name into the grid") << Join(lines);
}

void TestSavedGame::aBadNumberAnywhereRejectsTheFile()
{
    QFETCH(QByteArray, bytes);

    QVERIFY_THROWS_EXCEPTION(MalformedNumberError, ReadSavedGame(std::string_view(bytes.constData(), bytes.size())));
}

void TestSavedGame::theWriterPutsEachColumnOnALineOfFourCharacterFields()
{
    THrac anna("Anna");
    anna.Cells[3][0] = CellVertEnd;
    anna.Cells[0][9] = CellHit;
    anna.Cells[9][4] = CellVertStart;
    THrac unnamed("");
    unnamed.CellsLeft = -3;
    for (auto& column : unnamed.Cells)
        for (CellCode& cell : column)
            cell = CellMiss;
    unnamed.Cells[5][3] = 12345;

    const QByteArray water = QByteArray("   0").repeated(10);
    const QByteArray misses = QByteArray("  -1").repeated(10);
    const QByteArray expected = "Anna\r\n"
                                "20\r\n"
                                "   0   0   0   0   0   0   0   0   0  -2\r\n"
                                + water + "\r\n" + water + "\r\n"
                                + "   7   0   0   0   0   0   0   0   0   0\r\n"
                                + water + "\r\n" + water + "\r\n" + water + "\r\n"
                                + water + "\r\n" + water + "\r\n"
                                + "   0   0   0   0   5   0   0   0   0   0\r\n"
                                  "\r\n"
                                  "-3\r\n"
                                + misses + "\r\n" + misses + "\r\n" + misses + "\r\n"
                                + misses + "\r\n" + misses + "\r\n"
                                + "  -1  -1  -112345  -1  -1  -1  -1  -1  -1\r\n"
                                + misses + "\r\n" + misses + "\r\n" + misses + "\r\n" + misses + "\r\n";

    QCOMPARE(Bytes(WriteSavedGame(anna, unnamed)), expected);
}

void TestSavedGame::whatIsWrittenReadsBackToTheSamePlayersAndBytes_data()
{
    QTest::addColumn<SavedGame>("game");

    {
        SavedGame g;
        g.Players[0].Name = "  Anna  ";
        g.Players[0].CellsLeft = 20;
        g.Players[1].Name = "";
        g.Players[1].CellsLeft = 0;
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y) {
                g.Players[0].Cells[x][y] = (x + y) % 10 - 2;
                g.Players[1].Cells[x][y] = (x * 3 + y) % 10 - 2;
            }
        QTest::newRow("blanks at both ends, an empty name and every code from -2 to 7") << g;
    }
    {
        SavedGame g;
        g.Players[0].Name = "\xe1\xe4\xe8\xef\xe9\xed\xe5\xbe\xf2\xf3\xf4\xe0\x9a\x9d\xfa\xfd\x9e";
        g.Players[0].CellsLeft = 7;
        g.Players[1].Name = "\xc1\xc4\xc8\xcf\xc9\xcd\xc5\xbc\xd2\xd3\xd4\xc0\x8a\x8d\xda\xdd\x8e";
        g.Players[1].CellsLeft = 1;
        g.Players[0].Cells[4][4] = CellHit;
        g.Players[1].Cells[9][9] = CellSingle;
        QTest::newRow("every Slovak letter in code page 1250, small then capital") << g;
    }
    {
        SavedGame g;
        g.Players[0].Name = "\nAnna\n";
        g.Players[0].CellsLeft = Int32Min;
        g.Players[1].Name = "\n";
        g.Players[1].CellsLeft = Int32Max;
        const std::int32_t wide[GridSize] = {12345, -99999, Int32Min, Int32Max, 1000, -100, 9999, -1000, 0, 7};
        for (int x = 0; x < GridSize; ++x) {
            g.Players[0].Cells[x][0] = wide[x];
            g.Players[1].Cells[x][0] = wide[GridSize - 1 - x];
            g.Players[0].Cells[x][9] = 999;
            g.Players[1].Cells[x][9] = -99;
        }
        QTest::newRow("codes too wide for a field where they start a line, LF bytes in names") << g;
    }
}

void TestSavedGame::whatIsWrittenReadsBackToTheSamePlayersAndBytes()
{
    QFETCH(SavedGame, game);

    const std::string written = WriteSavedGame(ToTHrac(game.Players[0]), ToTHrac(game.Players[1]));
    const SavedGame read = ReadSavedGame(written);
    QCOMPARE(Describe(read), Describe(game));
    QCOMPARE(Bytes(WriteSavedGame(ToTHrac(read.Players[0]), ToTHrac(read.Players[1]))), Bytes(written));
}

QTEST_APPLESS_MAIN(TestSavedGame)
#include "tst_savedgame.moc"
