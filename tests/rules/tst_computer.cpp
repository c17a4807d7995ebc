/*
 * Checks how the computer reads the board: which grid codes a ShotChart reveals, what
 * FleetKnowledge deduces from a chart drawn as text, and whether random fleets are legal. Helpers
 * turn drawn rows into a ShotChart and a CellSet of marked cells, and turn a grid into raw bytes
 * so two grids can be compared or stored in a set. Data functions feed the chart tests row by row.
 * The fleet test rebuilds each random grid ship by ship through ApplyTool and demands the same
 * bytes back.
 */
#include "BoardWindow.h"
#include "CellCodes.h"
#include "CellSet.h"
#include "Fleet.h"
#include "FleetKnowledge.h"
#include "RandomFleet.h"
#include "ShotChart.h"
#include "THrac.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <random>
#include <string>

namespace {

// A BoardWindow whose callbacks do nothing, so ApplyTool can be called without any display.
class NoWindow final : public BoardWindow {
public:
    void AnnounceWinner(const std::string&) override {}
    void HideBoard() override {}
    void GiveBack(std::uint8_t) override {}
};

// A chart drawn as rows of characters, rows[y][x] being cell (x, y): '.' not fired at,
// '*' a miss, 'x' a hit. Three more marks stand on cells not fired at and say what the
// computer must make of them: '~' water by the rules, '#' a cell no ship left can fill,
// '!' the one cell where a ship must be.
ShotChart chartOf(const QStringList& rows)
{
    if (rows.size() != GridSize)
        qFatal("a chart has %d rows", GridSize);
    ShotChart chart;
    for (int y = 0; y < GridSize; ++y) {
        if (rows[y].size() != GridSize)
            qFatal("row %d of a chart is not %d cells wide", y, GridSize);
        for (int x = 0; x < GridSize; ++x) {
            const char c = rows[y][x].toLatin1();
            // Any other character stops the run, so a typo in a drawn chart cannot pass silently
            // as an unfired cell.
            if (!QByteArray(".*x~#!").contains(c))
                qFatal("'%c' means nothing in a chart", c);
            // '~', '#' and '!' all become Unknown here: they describe what the computer should
            // conclude, not shots that were fired.
            chart.Mark(x, y, c == 'x' ? ChartCell::Hit : c == '*' ? ChartCell::Miss : ChartCell::Unknown);
        }
    }
    return chart;
}

// Collects every cell holding the given mark, so the expected water set can be drawn in the same
// picture as the shots.
CellSet marked(const QStringList& rows, char mark)
{
    CellSet cells;
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
            if (rows[y][x] == QLatin1Char(mark))
                cells |= CellSet::Single(CellSet::IndexOf(x, y));
    return cells;
}

// Copies the grid's raw storage, so grids can be compared byte for byte and used as QSet keys.
QByteArray gridBytes(const THrac& player)
{
    return QByteArray(reinterpret_cast<const char*>(player.Cells), sizeof player.Cells);
}

} // namespace

class ComputerTest : public QObject {
    Q_OBJECT

private slots:
    void chartShowsOnlyWhatWasFiredAt_data();
    void chartShowsOnlyWhatWasFiredAt();

    void knowledgeNamesTheWaterAndTheShipsAfloat_data();
    void knowledgeNamesTheWaterAndTheShipsAfloat();

    void randomFleetsAreWholeLegalAndNeverRepeat();

private:
    // The rows of the tests of what the chart tells.
    void chartCases();
};

void ComputerTest::chartShowsOnlyWhatWasFiredAt_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("seen");
    QTest::newRow("hit") << CellHit << int(ChartCell::Hit);
    QTest::newRow("miss") << CellMiss << int(ChartCell::Miss);
    QTest::newRow("water") << CellWater << int(ChartCell::Unknown);
    // Walks every code from CellSingle through CellVertEnd, so each ship part gets its own row and
    // each must read as Unknown.
    for (CellCode ship = CellSingle; ship <= CellVertEnd; ++ship)
        QTest::addRow("ship code %d", ship) << ship << int(ChartCell::Unknown);
}

void ComputerTest::chartShowsOnlyWhatWasFiredAt()
{
    QFETCH(int, code);
    QFETCH(int, seen);
    THrac player("Eva");
    // Cells is indexed [x][y], so this is cell (3, 7), which the loop below looks up as At(3, 7).
    player.Cells[3][7] = code;

    const ShotChart chart = ShotChart::FromGrid(player.Cells);

    // Every other cell must stay Unknown, so a code that spills onto its neighbours also fails the
    // test.
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y)
            QCOMPARE(int(chart.At(x, y)), x == 3 && y == 7 ? seen : int(ChartCell::Unknown));
}

void ComputerTest::chartCases()
{
    QTest::addColumn<QStringList>("chart");
    // Ships of 1, 2, 3 and 4 cells not known to be whole, or -1 for a chart no legal
    // fleet can leave.
    QTest::addColumn<QList<int>>("afloat");

    // The full fleet is four singles, three twos, two threes and one four. A run of two that is
    // still open at one end is not known to be whole, so all ten ships stay in the counts.
    QTest::newRow("a run of two along x: water above and below, not at its corners") << QStringList{
        "..........",
        "..........",
        "....~~....",
        "...*xx....",
        "....~~....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{4, 3, 2, 1};
    QTest::newRow("a run of two along y at the border, open below") << QStringList{
        "x~........",
        "x~........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        ".........x",
    } << QList<int>{4, 3, 2, 1};
    // No ship is longer than four, so this run must be finished: the four drops to 0 and the ends
    // become water.
    QTest::newRow("four in a row is the longest ship, water at both ends") << QStringList{
        "..........",
        ".~~~~.....",
        "~xxxx~....",
        ".~~~~.....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{4, 3, 2, 0};
    // The two closed by misses leaves twos at 2, and the single boxed in by misses leaves singles
    // at 3.
    QTest::newRow("runs closed by misses are whole, whatever lies past the misses") << QStringList{
        "..........",
        "..~~......",
        ".*xx*.....",
        "..~~......",
        "..........",
        ".......*..",
        "......*x*.",
        ".......*..",
        "..........",
        "..........",
    } << QList<int>{3, 2, 2, 1};
    // The only four is already whole, so the three between two water cells cannot grow; threes
    // fall from 2 to 1.
    QTest::newRow("with the four whole, three in a row is whole too") << QStringList{
        "*xxxx*....",
        ".~~~~.....",
        "..........",
        ".....~~~..",
        "....~xxx~.",
        ".....~~~..",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{4, 3, 1, 0};
    // All four singles are whole, so singles drop to 0. Cell (1, 1) can only hold a single, so it
    // is marked '#' but is not counted as water.
    QTest::newRow("singles closed by misses and the border; no ship left fits an enclosed cell") << QStringList{
        "x*x*x*x*..",
        "*#*.*.*...",
        ".*........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{0, 3, 2, 1};
    // The hit at (4, 5) is closed on three sides and is not known whole, so the counts stay at {0,
    // 3, 2, 1}.
    QTest::newRow("with no single afloat, a wounded ship goes on through its one open side") << QStringList{
        "x*x*x*x*..",
        "*.*.*.*...",
        "..........",
        "..........",
        "....*.....",
        "...*x*....",
        "....!.....",
        "..........",
        "..........",
        "..........",
    } << QList<int>{0, 3, 2, 1};
    // The last single touches the end of a whole three at a corner, which the rules allow.
    QTest::newRow("the corner of a whole ship is the last place left") << QStringList{
        "xxxx*x**~x",
        "~~~~***x~x",
        "x~xx****~x",
        "x~~~****x*",
        "*~~~******",
        "*xxx******",
        "*~~~!*****",
        "**********",
        "****~x~***",
        "****~x~***",
    } << QList<int>{1, 0, 0, 0};

    // The chart tests below check only '~' cells and the counts. '#' and '!' serve as notes in
    // these drawings.
    QTest::newRow("a bent run") << QStringList{
        "xx........",
        ".x........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{-1};
    QTest::newRow("five in a row") << QStringList{
        "..........",
        "..........",
        "..........",
        "..........",
        "..xxxxx...",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{-1};
    QTest::newRow("five whole singles") << QStringList{
        "x*x*x*x*x*",
        "*.*.*.*.*.",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{-1};
}

void ComputerTest::knowledgeNamesTheWaterAndTheShipsAfloat_data()
{
    chartCases();
}

void ComputerTest::knowledgeNamesTheWaterAndTheShipsAfloat()
{
    QFETCH(QStringList, chart);
    QFETCH(QList<int>, afloat);

    const FleetKnowledge knowledge(chartOf(chart));

    // Only the {-1} rows may come out inconsistent. For those rows the water set and the counts
    // are not checked.
    QCOMPARE(knowledge.Consistent, afloat != QList<int>{-1});
    if (!knowledge.Consistent)
        return;
    QCOMPARE(knowledge.Water, marked(chart, '~'));
    // Afloat is read from index 1 to 4, one slot per ship length.
    const QList<int> counted{knowledge.Afloat[1], knowledge.Afloat[2], knowledge.Afloat[3], knowledge.Afloat[4]};
    QCOMPARE(counted, afloat);
}

void ComputerTest::randomFleetsAreWholeLegalAndNeverRepeat()
{
    // A fixed seed makes the 3000 draws, and any failure among them, the same on every run.
    std::mt19937 random(2024);
    THrac fleet("Počítač");
    NoWindow window;
    QSet<QByteArray> seen;
    for (int draw = 0; draw < 3000; ++draw) {
        LayRandomFleet(fleet, random);
        QCOMPARE(fleet.CellsLeft, FleetCells);
        // Only the first 1000 grids are checked for repeats; the rest are still checked for
        // legality.
        if (draw < 1000) {
            QVERIFY2(!seen.contains(gridBytes(fleet)), qPrintable(QStringLiteral("fleet %1 came before").arg(draw)));
            seen.insert(gridBytes(fleet));
        }

        // Each ship read off the grid, laid again on open water by the game's own rule:
        // every one must be accepted, and together they must give back the same grid.
        THrac relaid("Eva");
        ShipCounts ships{};
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y) {
                const CellCode code = fleet.Cells[x][y];
                // Ships are read from their first cell only, so middle and end cells are skipped
                // here.
                if (code != CellSingle && code != CellHorzStart && code != CellVertStart)
                    continue;
                const bool vertical = code == CellVertStart;
                int size = 1;
                if (code != CellSingle) {
                    // The end code is taken to lie two above the start code.
                    const CellCode end = code + 2;
                    // Counts cells until the end code is found. For a three at x = 2, x + 1 holds
                    // a middle code, so size becomes 2; x + 2 holds the end, so the loop stops,
                    // and the step below adds the end cell for a size of 3. The LongestShip and
                    // border limits stop a run with no end code.
                    while (size < LongestShip && (vertical ? y + size : x + size) < GridSize
                           && (vertical ? fleet.Cells[x][y + size] : fleet.Cells[x + size][y]) != end)
                        ++size;
                    ++size;
                }
                // Relaying onto an empty grid checks each ship against the game's own placement
                // rule, including spacing from the ships already laid.
                QVERIFY2(relaid.ApplyTool(ToolValue(size), vertical, x, y, window),
                         qPrintable(QStringLiteral("fleet %1: the ship at (%2, %3) breaks the rule").arg(draw).arg(x).arg(y)));
                ++ships[size];
            }
        // The number of ships of each length must match the full fleet.
        QCOMPARE(ships, ShipsOfSize);
        // Identical bytes show that the codes of every ship cell agree, not just the ship
        // positions.
        QCOMPARE(gridBytes(relaid), gridBytes(fleet));
    }

    // Two generators with the same seed must lay the same fleet, so a layout can be reproduced
    // from its seed.
    std::mt19937 sameSeed(99), sameSeedAgain(99);
    THrac again("Eva");
    LayRandomFleet(fleet, sameSeed);
    LayRandomFleet(again, sameSeedAgain);
    QCOMPARE(gridBytes(again), gridBytes(fleet));
}

// The APPLESS form creates no QApplication object, so no GUI setup is needed to run these tests.
QTEST_APPLESS_MAIN(ComputerTest)

#include "tst_computer.moc"
