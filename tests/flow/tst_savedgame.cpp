/*
 * Tests for reading and writing the saved-game text file. Reference() builds a two-player game in
 * which every cell holds a different code. ReferenceLines() lays that game out as the 24 lines the
 * writer produces, and the data slots alter those lines: they change line ends, insert blank or
 * stray lines, spread or cut numbers, add Ctrl-Z or append the computer line. Each row is fed to
 * ReadSavedGame and compared through Describe(), or is expected to throw MalformedNumberError or
 * DamagedSavedGameError. The last tests check WriteSavedGame's exact bytes and that a written game
 * reads back and rewrites to the same bytes.
 */
#include "flow/SavedGame.h"
#include "rules/THrac.h"

#include <QList>
#include <QTest>

#include <cstdint>
#include <limits>

// Registering SavedGame as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(SavedGame)

namespace {

// These bounds are used both as number-form expectations and as the widest cell codes in the
// round-trip rows.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// The size is passed explicitly, so embedded NUL bytes and every byte after them are kept.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// A readable picture of a whole game, so a failed comparison shows which cell differs.
QByteArray Describe(const SavedGame& game)
{
    // The output shows each player's name, count and one line per column, then the computer flag
    // only when it is set.
    QByteArray out;
    for (int k = 0; k < 2; ++k) {
        const SavedPlayer& p = game.Players[k];
        out += "player " + QByteArray::number(k + 1) + " name \"";
        for (char c : p.Name) {
            const auto u = static_cast<unsigned char>(c);
            // Bytes outside printable ASCII, and the backslash itself, become a two-digit \xNN
            // escape, so LF becomes \x0a and byte 0xE1 becomes \xe1, and no name can look like
            // another.
            out += (u >= 32 && u < 127 && c != '\\') ? QByteArray(1, c)
                                                     : "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        }
        out += "\" left " + QByteArray::number(p.CellsLeft) + "\n";
        // Each output line lists Cells[x][0..9], matching the file's column-per-line layout.
        for (int x = 0; x < GridSize; ++x) {
            out += "  x" + QByteArray::number(x) + ":";
            for (int y = 0; y < GridSize; ++y)
                out += ' ' + QByteArray::number(p.Cells[x][y]);
            out += '\n';
        }
    }
    if (game.AgainstComputer)
        out += "player 2 is the computer\n";
    return out;
}

// The count a record must carry: its cells holding a ship.
std::int32_t ShipCellsOf(const SavedPlayer& p)
{
    // Only codes above zero count as ships; zero and negative codes do not.
    std::int32_t count = 0;
    for (const auto& column : p.Cells)
        for (CellCode cell : column)
            count += cell > 0;
    return count;
}

void CountShips(SavedGame& g)
{
    // Rows that edit cells call this so that each CellsLeft equals its ship cells; the reader
    // refuses a mismatched count, as the rows at the end of
    // aFileThatIsNoWholeSavedGameIsRefused_data show.
    for (SavedPlayer& p : g.Players)
        p.CellsLeft = ShipCellsOf(p);
}

// Two players whose every cell holds a different code, so a shifted read cannot go unnoticed:
// Anna's Cells[x][y] is 10x + y (99 ship cells), Bob's is its negative (none).
SavedGame Reference()
{
    // Anna's only non-ship cell is Cells[0][0], which holds 0, giving 99; every one of Bob's codes
    // is 0 or below, giving 0.
    SavedGame g;
    g.Players[0].Name = "Anna";
    g.Players[1].Name = "Bob";
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y) {
            g.Players[0].Cells[x][y] = 10 * x + y;
            g.Players[1].Cells[x][y] = -(10 * x + y);
        }
    CountShips(g);
    return g;
}

// The reference game's 24 lines as the game lays them out, without line ends.
QList<QByteArray> ReferenceLines()
{
    // Each player takes 12 lines: name, count, then ten grid lines.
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

// The end sequence follows every line, the last one included; it defaults to CR LF.
QByteArray Join(const QList<QByteArray>& lines, const QByteArray& end = "\r\n")
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + end;
    return out;
}

// Index of player k's (0 or 1) grid line for column x in ReferenceLines().
constexpr int GridLine(int k, int x) { return 12 * k + 2 + x; }

// "počítač" in code page 1250.
const QByteArray ComputerLine = "po\xe8\xedta\xe8";

} // namespace

// Each test slot with a _data slot is run once per row that the data slot adds.
class TestSavedGame : public QObject {
    Q_OBJECT

private slots:
    void aFileIsReadLineByLineAndNumberByNumber_data();
    void aFileIsReadLineByLineAndNumberByNumber();
    void eachNumberFormIsReadOrRejected_data();
    void eachNumberFormIsReadOrRejected();
    void aBadNumberAnywhereRejectsTheFile_data();
    void aBadNumberAnywhereRejectsTheFile();
    void aFileThatIsNoWholeSavedGameIsRefused_data();
    void aFileThatIsNoWholeSavedGameIsRefused();
    void onlyTheExactLineAfterTheLastRecordMarksAGameAgainstTheComputer_data();
    void onlyTheExactLineAfterTheLastRecordMarksAGameAgainstTheComputer();
    void theWriterPutsEachColumnOnALineOfFourCharacterFields();
    void aGameAgainstTheComputerIsTheTwoPlayerFileAndOneMoreLine();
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
    // A bare CR counts as a line end, just as CR LF does.
    QTest::newRow("a CR alone ends a line just as CR LF does") << Join(lines, "\r") << reference;

    {
        QByteArray bytes = Join(lines);
        // Dropping the final CR LF leaves the file ending right after Bob's last number.
        bytes.chop(2);
        QTest::newRow("the last number may end the file") << bytes << reference;
    }
    // A Ctrl-Z behind the last number ends the input, so the second full copy is never read.
    QTest::newRow("nothing after a Ctrl-Z behind the last number is read")
        << Join(lines) + "\x1a" + Join(lines) << reference;
    {
        QList<QByteArray> blanks = lines;
        // The higher index is filled first, so the later inserts at index 1 do not shift it. Two
        // inserts at one index leave the later one first, which puts "" then "\t" before Bob's
        // column 4.
        blanks.insert(GridLine(1, 4), "\t");
        blanks.insert(GridLine(1, 4), "");
        blanks.insert(1, "   ");
        blanks.insert(1, "");
        QTest::newRow("blank lines before a count or a grid line are skipped") << Join(blanks) << reference;
    }
    {
        QList<QByteArray> spread = lines;
        // The values 50 to 59 are Anna's column 5 again; LF alone, CR alone, CR LF and an empty
        // line all just separate numbers here.
        spread[GridLine(0, 5)] = "50 51 52\n53\r\n\r\n  54 55\r56 57 58\n59";
        QTest::newRow("the ten numbers of a column may spread over several lines") << Join(spread) << reference;
    }
    {
        QList<QByteArray> trailing = lines;
        trailing[1] += " ships left, 99";
        // The "1000" is ignored because it comes after the tenth number of that column.
        trailing[GridLine(0, 6)] += " 1000 junk $";
        trailing[GridLine(1, 9)] += " x";
        QTest::newRow("whatever follows a count or a tenth number is ignored") << Join(trailing) << reference;
    }
    {
        QList<QByteArray> named = lines;
        named[0] = "  Anna Nov\xe1  ";
        // GridLine(1, 0) - 2 is index 12, Bob's name line.
        named[GridLine(1, 0) - 2] = "";
        SavedGame g = reference;
        g.Players[0].Name = "  Anna Nov\xe1  ";
        g.Players[1].Name = "";
        QTest::newRow("names keep their bytes and blanks, and may be empty") << Join(named) << g;
    }
    {
        QList<QByteArray> named = lines;
        // With CR LF line ends, these LF bytes do not end the line and stay in the names.
        named[0] = "\nAnna\n";
        named[GridLine(1, 0) - 2] = "\n\nBob";
        SavedGame g = reference;
        g.Players[0].Name = "\nAnna\n";
        g.Players[1].Name = "\n\nBob";
        QTest::newRow("an LF not right after a CR stays in the name") << Join(named) << g;
    }
    {
        QList<QByteArray> run = lines;
        // The 33-byte run splits after 32 bytes: 31 zeros plus "1" read as 1, then "2" as the next
        // number, then 3 to 10. Anna's column 0 becomes 1..10, replacing its only 0, so her count
        // rises from 99 to 100.
        run[GridLine(0, 0)] = QByteArray(31, '0') + "12 3 4 5 6 7 8 9 10";
        run[1] = "100";
        SavedGame g = reference;
        for (int y = 0; y < GridSize; ++y)
            g.Players[0].Cells[0][y] = y + 1;
        CountShips(g);
        QTest::newRow("a run of 33 bytes splits after the 32nd into two numbers") << Join(run) << g;
    }
}

void TestSavedGame::aFileIsReadLineByLineAndNumberByNumber()
{
    QFETCH(QByteArray, bytes);
    QFETCH(SavedGame, expected);

    // The view carries the explicit size, so no byte is lost at an embedded NUL.
    const SavedGame game = ReadSavedGame(std::string_view(bytes.constData(), bytes.size()));

    // Comparing the Describe() texts makes a failure show which name or cell differs.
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
    // Rejected rows carry 0 as their expected value, which also sets Bob's count to 0 in the test
    // body.
    const auto bad = [](const char* name, const QByteArray& text) { QTest::newRow(name) << text << true << 0; };

    ok("plain decimal", "20", 20);
    ok("a plus sign is allowed", "+5", 5);
    ok("a minus sign negates", "-7", -7);
    ok("minus zero is zero", "-0", 0);
    ok("leading zeros are allowed", "007", 7);
    ok("the largest 32-bit value", "2147483647", Int32Max);
    ok("the smallest 32-bit value", "-2147483648", Int32Min);
    ok("32 bytes of digits are one number", QByteArray(30, '0') + "42", 42);
    // The first 32 bytes are 31 zeros plus "4", read as 4; the remaining "2" comes after the tenth
    // number, so it is ignored.
    ok("a 33rd byte starts the next number", QByteArray(31, '0') + "42", 4);
    // The length is given as 9 because the literal starts with a NUL byte. The bytes 0, 1, 9, 11,
    // 31 and 32 precede the digits and byte 12 follows them.
    ok("any byte up to 32 separates", QByteArray("\x00\x01\t\x0b\x1f 42\x0c", 9), 42);
    ok("dollar hex", "$FF", 255);
    ok("dollar hex in lower case", "$ff", 255);
    ok("x hex", "x1a", 26);
    ok("capital X hex", "X1A", 26);
    ok("0x hex", "0x10", 16);
    ok("0X hex in mixed case", "0XfF", 255);
    ok("hex leading zeros are allowed", "$000000000FF", 255);
    // Hex is read as a 32-bit pattern, so FFFFFFFF gives -1 rather than being rejected as too
    // large.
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

    // The number stands in Bob's last cell, so whatever a long run leaves over is ignored
    // like any text after a tenth number; Bob's count says whether it is a ship.
    QList<QByteArray> lines = ReferenceLines();
    // Bob's other cells are all 0 or below, so this tested cell is his only possible ship; his
    // count is 1 exactly when the expected value is above 0.
    lines[GridLine(1, 0) - 1] = expected > 0 ? "1" : "0";
    // The first 36 characters are Bob's column 9 values for y = 0..8 in nine four-character
    // fields, so the text under test becomes Cells[9][9].
    lines[GridLine(1, 9)] = lines[GridLine(1, 9)].left(36) + ' ' + text;
    const QByteArray bytes = Join(lines);
    const std::string_view view(bytes.constData(), bytes.size());

    if (malformed) {
        // A bad number must throw this specific error type, not DamagedSavedGameError.
        QVERIFY_THROWS_EXCEPTION(MalformedNumberError, ReadSavedGame(view));
        return;
    }
    const SavedGame game = ReadSavedGame(view);
    QCOMPARE(game.Players[1].Cells[9][9], expected);
    // An intact name shows that the records were not shifted by the tested text.
    QCOMPARE(Bytes(game.Players[1].Name), QByteArray("Bob"));
}

void TestSavedGame::aBadNumberAnywhereRejectsTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QList<QByteArray> lines = ReferenceLines();
    // The replacement keeps the field width, so only the letter makes the file bad.
    lines[GridLine(1, 9)].replace("-95", "  w");
    QTest::newRow("a letter in player 2's last column") << Join(lines);

    lines = ReferenceLines();
    // The stray line is read as Bob's name, so "Bob" is read where his count should be.
    lines.insert(GridLine(1, 0) - 2, "Stray");
    QTest::newRow("a stray line before a name makes the name line the count") << Join(lines);

    lines = ReferenceLines();
    // Anna's column 3 takes its tenth number from the next line and ignores the rest of that line.
    // Each later column shifts the same way until Anna's last column reaches "Bob".
    lines[GridLine(0, 3)].chop(4);
    QTest::newRow("a short column in player 1 shifts player 2's name into the grid") << Join(lines);
}

void TestSavedGame::aBadNumberAnywhereRejectsTheFile()
{
    QFETCH(QByteArray, bytes);

    QVERIFY_THROWS_EXCEPTION(MalformedNumberError, ReadSavedGame(std::string_view(bytes.constData(), bytes.size())));
}

void TestSavedGame::aFileThatIsNoWholeSavedGameIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QList<QByteArray> lines = ReferenceLines();
    const QByteArray whole = Join(lines);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut after player 1's name") << Join(lines.mid(0, 1));
    QTest::newRow("cut inside a count") << QByteArray("Anna\r\n9");
    // The cut keeps 17 bytes of Anna's column 4: four fields and one blank, so six numbers are
    // missing.
    QTest::newRow("cut inside player 1's grid") << whole.left(Join(lines.mid(0, GridLine(0, 4))).size() + 17);
    QTest::newRow("cut after player 2's name") << Join(lines.mid(0, GridLine(1, 0) - 1));
    // The last line ends " -99\r\n"; removing five bytes leaves only the blank before -99.
    QTest::newRow("cut before the last number") << whole.left(whole.size() - 5);
    // Since an LF alone does not end a line, no line end is ever found after the name.
    QTest::newRow("LF-only line ends make player 1's name the whole file") << Join(lines, "\n");
    {
        QByteArray bytes = whole;
        // A Ctrl-Z at byte 2 ends the input inside "Anna".
        bytes.insert(2, '\x1a');
        QTest::newRow("Ctrl-Z inside a name") << bytes;
    }
    {
        QList<QByteArray> cut = lines;
        cut[GridLine(1, 5)].insert(8, '\x1a');
        QTest::newRow("Ctrl-Z inside a grid") << Join(cut);
    }
    {
        QList<QByteArray> shortLine = lines;
        // Bob's column 7 borrows from the next lines, so the shortage reaches his last column at
        // the end of the file. That makes the file incomplete rather than malformed.
        shortLine[GridLine(1, 7)].chop(4);
        QTest::newRow("a column one short leaves the last number missing") << Join(shortLine);
    }
    // The helper replaces only player k's count line, leaving the grid as it is.
    const auto withCount = [&](int k, const QByteArray& count) {
        QList<QByteArray> counted = lines;
        counted[GridLine(k, 0) - 1] = count;
        return Join(counted);
    };
    QTest::newRow("a count of 0 over a grid with ships") << withCount(0, "0");
    QTest::newRow("a count one too high") << withCount(0, "100");
    QTest::newRow("a count above 0 over a grid without ships") << withCount(1, "20");
    // Every count here is a well-formed number, yet each file must be refused because it does not
    // match its grid.
    QTest::newRow("the lowest count, whose next hit would overflow") << withCount(1, "-2147483648");
}

void TestSavedGame::aFileThatIsNoWholeSavedGameIsRefused()
{
    QFETCH(QByteArray, bytes);

    // Incomplete or inconsistent files must throw DamagedSavedGameError, not MalformedNumberError.
    QVERIFY_THROWS_EXCEPTION(DamagedSavedGameError, ReadSavedGame(std::string_view(bytes.constData(), bytes.size())));
}

void TestSavedGame::onlyTheExactLineAfterTheLastRecordMarksAGameAgainstTheComputer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("computer");

    const QList<QByteArray> lines = ReferenceLines();
    const QByteArray whole = Join(lines);
    QTest::newRow("24 lines and nothing after them") << whole << false;
    QTest::newRow("the line ended by CR LF") << whole + ComputerLine + "\r\n" << true;
    QTest::newRow("the line ended by a CR alone") << whole + ComputerLine + "\r" << true;
    QTest::newRow("the line ending the file") << whole + ComputerLine << true;
    QTest::newRow("the line before a Ctrl-Z") << whole + ComputerLine + "\x1a junk" << true;
    // Anything on the lines after the computer line is ignored.
    QTest::newRow("more lines after the line") << whole + ComputerLine + "\r\nN\xe1vod\r\n\r\n" << true;
    // Text after Bob's tenth number is ignored, so the next line is still the one that marks the
    // computer.
    QTest::newRow("the line after a last number that ends its line with text")
        << Join(lines.mid(0, 23)) + lines[23] + " 5 x\r\n" + ComputerLine + "\r\n" << true;
    // Only the line directly after the last record counts; one blank line in between removes the
    // mark.
    QTest::newRow("a blank line before it") << whole + "\r\n" + ComputerLine + "\r\n" << false;
    // On the same line as the last number, the word is just ignored trailing text.
    QTest::newRow("on the 24th line behind the last number")
        << Join(lines.mid(0, 23)) + lines[23] + " " + ComputerLine + "\r\n" << false;
    QTest::newRow("a capital P") << whole + "Po\xe8\xedta\xe8\r\n" << false;
    QTest::newRow("a blank after it") << whole + ComputerLine + " \r\n" << false;
    QTest::newRow("a longer word") << whole + ComputerLine + "om\r\n" << false;
    QTest::newRow("in UTF-8") << whole + QByteArray("po\xc4\x8d\xc3\xadta\xc4\x8d\r\n") << false;
    // The LF does not end the line, so the line reads "počítač", an LF and "x", which is not an
    // exact match.
    QTest::newRow("an LF alone after it joins the next line") << whole + ComputerLine + "\nx\r\n" << false;
    QTest::newRow("behind a Ctrl-Z") << whole + "\x1a" + ComputerLine + "\r\n" << false;
}

void TestSavedGame::onlyTheExactLineAfterTheLastRecordMarksAGameAgainstTheComputer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, computer);

    SavedGame expected = Reference();
    expected.AgainstComputer = computer;
    // Apart from the flag, the game must still read as the reference game.
    QCOMPARE(Describe(ReadSavedGame(std::string_view(bytes.constData(), bytes.size()))), Describe(expected));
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
    // The expected bytes show this five-digit code written whole, with one blank before it to keep
    // it apart from the previous field.
    unnamed.Cells[5][3] = 12345;

    const QByteArray water = QByteArray("   0").repeated(10);
    const QByteArray misses = QByteArray("  -1").repeated(10);
    // The empty name yields an empty line before the "-3" count, which is written as stored even
    // though no cell holds a ship.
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
                                + "  -1  -1  -1 12345  -1  -1  -1  -1  -1  -1\r\n"
                                + misses + "\r\n" + misses + "\r\n" + misses + "\r\n" + misses + "\r\n";

    // AgainstComputer is left false, so no computer line follows the second record.
    QCOMPARE(Bytes(WriteSavedGame(SavedGame{{RecordOf(anna), RecordOf(unnamed)}})), expected);
}

void TestSavedGame::aGameAgainstTheComputerIsTheTwoPlayerFileAndOneMoreLine()
{
    SavedGame game = Reference();
    const QByteArray twoPlayers = Join(ReferenceLines());

    // The writer must reproduce the layout that ReferenceLines() builds, byte for byte.
    QCOMPARE(Bytes(WriteSavedGame(game)), twoPlayers);
    game.AgainstComputer = true;
    // Setting the flag adds only the computer line and its CR LF.
    QCOMPARE(Bytes(WriteSavedGame(game)), twoPlayers + ComputerLine + "\r\n");
}

void TestSavedGame::whatIsWrittenReadsBackToTheSamePlayersAndBytes_data()
{
    QTest::addColumn<SavedGame>("game");

    {
        SavedGame g;
        g.Players[0].Name = "  Anna  ";
        g.Players[1].Name = "";
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y) {
                // The codes run from -2 through 7 along every line.
                g.Players[0].Cells[x][y] = (x + y) % 10 - 2;
                g.Players[1].Cells[x][y] = (x * 3 + y) % 10 - 2;
            }
        CountShips(g);
        QTest::newRow("blanks at both ends, an empty name and every code from -2 to 7") << g;
    }
    {
        SavedGame g;
        g.Players[0].Name = "\xe1\xe4\xe8\xef\xe9\xed\xe5\xbe\xf2\xf3\xf4\xe0\x9a\x9d\xfa\xfd\x9e";
        // The counts are set by hand, so the read only succeeds if they match the single code
        // placed in each grid.
        g.Players[0].CellsLeft = 0;
        g.Players[1].Name = "\xc1\xc4\xc8\xcf\xc9\xcd\xc5\xbc\xd2\xd3\xd4\xc0\x8a\x8d\xda\xdd\x8e";
        g.Players[1].CellsLeft = 1;
        g.Players[0].Cells[4][4] = CellHit;
        g.Players[1].Cells[9][9] = CellSingle;
        QTest::newRow("every Slovak letter in code page 1250, small then capital") << g;
    }
    {
        SavedGame g;
        g.Players[0].Name = "\nAnna\n";
        g.Players[1].Name = "\n";
        const std::int32_t wide[GridSize] = {12345, -99999, Int32Min, Int32Max, 1000, -100, 9999, -1000, 0, 7};
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y) {
                // The list rotates along each line, so every wide value appears in every field
                // position, including Int32Min and Int32Max.
                g.Players[0].Cells[x][y] = wide[(x + y) % GridSize];
                g.Players[1].Cells[x][y] = wide[(x * 3 + y) % GridSize];
            }
        CountShips(g);
        QTest::newRow("codes too wide for a field anywhere on a line, LF bytes in names") << g;
    }
    {
        SavedGame g = Reference();
        // Bob's name differs from the computer line only by its capital P, so the name line must
        // not be taken for the mark.
        g.Players[1].Name = "Po\xe8\xedta\xe8";
        g.AgainstComputer = true;
        QTest::newRow("a game against the computer") << g;
    }
}

void TestSavedGame::whatIsWrittenReadsBackToTheSamePlayersAndBytes()
{
    QFETCH(SavedGame, game);

    const std::string written =
        WriteSavedGame(game);
    // The std::string converts to a std::string_view for the reader.
    const SavedGame read = ReadSavedGame(written);
    QCOMPARE(Describe(read), Describe(game));
    // Writing the read game again must give the same bytes, so reading keeps everything the writer
    // emits.
    QCOMPARE(Bytes(WriteSavedGame(read)),
             Bytes(written));
}

// The tests need no QApplication, so the appless main runs them directly.
QTEST_APPLESS_MAIN(TestSavedGame)
#include "tst_savedgame.moc"
