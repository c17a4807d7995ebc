/*
 * Checks the computer opponent against what the tests work out for themselves. Charts drawn as
 * text become ShotCharts; FleetKnowledge must name the water and the ships afloat, and ChooseShot
 * must keep to cells a ship can fill. ShipOdds is compared with FleetCount, which lays every fleet
 * that fits a chart, and whole games on random fleets must fire only at fresh cells. Random fleets
 * must be legal, unrepeated, spread like all legal fleets and true to their LayoutStyle.
 * PlayerHabits must move the style weights towards where ships were found or laid.
 */
#include "computer/ComputerGunner.h"
#include "computer/FleetKnowledge.h"
#include "computer/RandomFleet.h"
#include "computer/ShipOdds.h"
#include "computer/ShotChart.h"
#include "computer/SilentWindow.h"
#include "computer/ComputerGunner.h"
#include "computer/FleetKnowledge.h"
#include "computer/FleetShips.h"
#include "computer/LayoutStyle.h"
#include "computer/PlayerHabits.h"
#include "computer/RandomFleet.h"
#include "computer/ShipOdds.h"
#include "computer/ShotChart.h"
#include "computer/SilentWindow.h"
#include "rules/CellCodes.h"
#include "rules/CellSet.h"
#include "rules/Fleet.h"
#include "rules/THrac.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A chart drawn as rows of characters, rows[y][x] being cell (x, y): '.' not fired at,
// '*' a miss, 'X' a hit, as in every board of the tests. Three more marks stand on cells not fired at and say what the
// computer must make of them: '~' water by the rules, '#' a cell no ship left can fill,
// '!' the one cell where a ship must be.
ShotChart chartOf(const QStringList& rows)
{
    // A malformed chart is a fault in the test data, so qFatal ends the whole run instead of
    // failing one case.
    if (rows.size() != GridSize)
        qFatal("a chart has %d rows", GridSize);
    ShotChart chart;
    for (int y = 0; y < GridSize; ++y) {
        if (rows[y].size() != GridSize)
            qFatal("row %d of a chart is not %d cells wide", y, GridSize);
        for (int x = 0; x < GridSize; ++x) {
            const char c = rows[y][x].toLatin1();
            if (!QByteArray(".*X~#!").contains(c))
                qFatal("'%c' means nothing in a chart", c);
            // The marks '~', '#' and '!' become Unknown: they state what the computer must
            // conclude, while the chart itself shows only shots.
            chart.Mark(x, y, c == 'X' ? ChartCell::Hit : c == '*' ? ChartCell::Miss : ChartCell::Unknown);
        }
    }
    return chart;
}

// The cells of a drawn chart that carry `mark`, such as the expected water for '~'.
CellSet marked(const QStringList& rows, char mark)
{
    CellSet cells;
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
            if (rows[y][x] == QLatin1Char(mark))
                cells |= CellSet::Single(CellSet::IndexOf(x, y));
    return cells;
}

// A grid of `code` everywhere, with a ship's cell wherever `ships` marks 'X'.
void fillGrid(THrac& player, CellCode code, const QStringList& ships)
{
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y)
            player.Cells[x][y] = ships[y][x] == QLatin1Char('X') ? CellSingle : code;
}

// Ten rows of ten '.': a chart with nothing marked.
const QStringList NoShips(GridSize, QString(GridSize, QLatin1Char('.')));

// The three styles that put the ships of 2 to 4 cells on the border.
double borderWeight(const StyleWeights& weights)
{
    return weights[int(LayoutStyle::BigOnBorder)] + weights[int(LayoutStyle::AllOnBorder)]
           + weights[int(LayoutStyle::BigOnBorderSinglesInside)];
}

// Shots the strong gunner needs to sink each of `fleets`, in all.
int shotsToSink(const std::vector<THrac>& fleets, const PlayerHabits& habits, unsigned seed)
{
    // Each call uses a fixed seed, so two calls on the same table differ only by their habits.
    std::mt19937 random(seed);
    SilentWindow window;
    int shots = 0;
    // Each fleet is taken by value, so the caller's table stays untouched and can be sunk again
    // with other habits.
    for (THrac target : fleets)
        while (target.CellsLeft > 0) {
            // The shot is dereferenced, so the gunner is expected to offer one while ship cells
            // remain.
            const GridPoint p = *ChooseShot(ComputerLevel::Hard, ShotChart::FromGrid(target.Cells), habits, random);
            target.Fire(p.x, p.y, window);
            ++shots;
        }
    return shots;
}

QString cellText(GridPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

QByteArray gridBytes(const THrac& player)
{
    // The 100 codes of the grid as 400 raw bytes, for comparing grids and keeping them in a set.
    return QByteArray(reinterpret_cast<const char*>(player.Cells), sizeof player.Cells);
}

// The share of the fleets that agree with the chart with a ship on each cell, found by
// laying the ships afloat in every possible way: none on a miss or a whole ship, none
// against a whole ship or against each other along an edge, every open hit under a ship.
class FleetCount {
public:
    // Whole ships are marked in the grid first, so fits rejects any ship on or beside them. sizes
    // lists the ships afloat longest first: Afloat[1] = 2 and Afloat[2] = 1 give {2, 1, 1}.
    FleetCount(const ShotChart& chart, const FleetKnowledge& knowledge) : chart(chart)
    {
        for (const HitRun& run : knowledge.Whole)
            run.cells.ForEach([&](int cell) { grid[CellSet::XOf(cell)][CellSet::YOf(cell)] = WholeShip; });
        for (int size = LongestShip; size >= 1; --size)
            for (int n = 0; n < knowledge.Afloat[size]; ++n)
                sizes.push_back(size);
        lay(0, 0);
    }

    // How many layouts passed, and, per cell, in how many of them a ship afloat covers it;
    // dividing the two gives the cell's share.
    double fleets = 0;
    std::array<double, GridSize * GridSize> withShip{};

private:
    // Ship is a ship afloat laid by this search; WholeShip is one known to be whole from the
    // chart.
    enum { Open, Ship, WholeShip };

    // A ship fits when every cell is on the grid, not a miss and open, and no edge neighbour holds
    // a ship. Hits may lie under it, and corners may touch.
    bool fits(int size, bool vertical, int x, int y) const
    {
        for (int i = 0; i < size; ++i) {
            const int cx = vertical ? x : x + i, cy = vertical ? y + i : y;
            if (cx >= GridSize || cy >= GridSize || chart.At(cx, cy) == ChartCell::Miss || grid[cx][cy] != Open)
                return false;
            for (auto [nx, ny] : {std::pair{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}})
                if (nx >= 0 && nx < GridSize && ny >= 0 && ny < GridSize && grid[nx][ny] != Open)
                    return false;
        }
        return true;
    }

    void mark(int size, bool vertical, int x, int y, int what)
    {
        for (int i = 0; i < size; ++i)
            grid[vertical ? x : x + i][vertical ? y + i : y] = what;
    }

    // Ships of one size go in rising order of place, so that each fleet is counted once.
    void lay(std::size_t ship, int firstPlace)
    {
        // A complete layout counts only if it covers every hit that is not part of a whole ship,
        // since each such hit belongs to a ship afloat.
        if (ship == sizes.size()) {
            for (int x = 0; x < GridSize; ++x)
                for (int y = 0; y < GridSize; ++y)
                    if (chart.At(x, y) == ChartCell::Hit && grid[x][y] == Open)
                        return;
            fleets += 1;
            for (int x = 0; x < GridSize; ++x)
                for (int y = 0; y < GridSize; ++y)
                    if (grid[x][y] == Ship)
                        withShip[CellSet::IndexOf(x, y)] += 1;
            return;
        }
        const int size = sizes[ship];
        const bool sameAsBefore = ship > 0 && sizes[ship - 1] == size;
        // Places 0 ... 99 name a start along x and 100 ... 199 a start along y: place 137 is
        // vertical with x = 7, y = 3. Each equal ship after the first starts past the previous
        // one's place, so each set of them is counted once, not in every order.
        for (int place = sameAsBefore ? firstPlace : 0; place < 2 * GridSize * GridSize; ++place) {
            const bool vertical = place >= GridSize * GridSize;
            const int x = place % GridSize, y = place / GridSize % GridSize;
            // A single is tried along x only, so each layout with singles is counted once.
            if ((vertical && size == 1) || !fits(size, vertical, x, y))
                continue;
            mark(size, vertical, x, y, Ship);
            lay(ship + 1, place + 1);
            // Unmarking after the deeper search restores the grid for the next place.
            mark(size, vertical, x, y, Open);
        }
    }

    const ShotChart& chart;
    int grid[GridSize][GridSize] = {};
    std::vector<int> sizes;
};

} // namespace

// Each test of the computer opponent is a slot, and the _data slots feed it its rows.
class ComputerTest : public QObject {
    Q_OBJECT

private slots:
    void chartShowsOnlyWhatWasFiredAt_data();
    void chartShowsOnlyWhatWasFiredAt();

    void knowledgeNamesTheWaterAndTheShipsAfloat_data();
    void knowledgeNamesTheWaterAndTheShipsAfloat();
    void computerNeverChoosesWhatTheRulesRuleOutAndTakesTheOnlyCellLeft_data();
    void computerNeverChoosesWhatTheRulesRuleOutAndTakesTheOnlyCellLeft();

    void oddsOfEachCellAreItsShareOfEveryFleetThatFits_data();
    void oddsOfEachCellAreItsShareOfEveryFleetThatFits();

    void everyShotOfAWholeGameHitsAFreshCellOnTheGridUntilTheFleetIsSunk_data();
    void everyShotOfAWholeGameHitsAFreshCellOnTheGridUntilTheFleetIsSunk();
    void aChartAndASeedGiveTheSameShotWhateverWasPlayedBefore();

    void everyLevelFiresOnlyWhereAPlayerCould_data();
    void everyLevelFiresOnlyWhereAPlayerCould();
    void theStrongGunnerTakesTheCellMostFleetsCover();

    void borderStylesWeighByWhereTheShipsWereFound_data();
    void borderStylesWeighByWhereTheShipsWereFound();
    void fleetsLaidOnTheBorderTeachTheNextGame();

    void randomFleetsAreWholeLegalAndNeverRepeat();
    void randomFleetsFillTheCellsAsAllLegalFleetsDo();
    void fleetsOfAStyleKeepToItsPlaces_data();
    void fleetsOfAStyleKeepToItsPlaces();

private:
    // The rows shared by the two tests of what the chart tells.
    void chartCases();
};

// -2 and -1 read as hit and miss. Water and every ship code read as Unknown, since a ship not
// fired at must stay hidden. Codes below -2, down to the lowest int32, read as Closed.
void ComputerTest::chartShowsOnlyWhatWasFiredAt_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("seen");
    QTest::newRow("hit") << CellHit << int(ChartCell::Hit);
    QTest::newRow("miss") << CellMiss << int(ChartCell::Miss);
    QTest::newRow("water") << CellWater << int(ChartCell::Unknown);
    for (CellCode ship = CellSingle; ship <= CellVertEnd; ++ship)
        QTest::addRow("ship code %d", ship) << ship << int(ChartCell::Unknown);
    QTest::newRow("closed, just below a hit") << CellCode(-3) << int(ChartCell::Closed);
    QTest::newRow("closed, the lowest code") << std::numeric_limits<CellCode>::min() << int(ChartCell::Closed);
}

void ComputerTest::chartShowsOnlyWhatWasFiredAt()
{
    QFETCH(int, code);
    QFETCH(int, seen);
    THrac player("Eva");
    // Only (3, 7) is changed; the constructor left the rest as water.
    player.Cells[3][7] = code;

    const ShotChart chart = ShotChart::FromGrid(player.Cells);

    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y)
            QCOMPARE(int(chart.At(x, y)), x == 3 && y == 7 ? seen : int(ChartCell::Unknown));
}

// Both tests run on these rows: one checks FleetKnowledge against them, the other every shot
// chosen.
void ComputerTest::chartCases()
{
    QTest::addColumn<QStringList>("chart");
    // Ships of 1, 2, 3 and 4 cells not known to be whole, or -1 for a chart no legal
    // fleet can leave.
    QTest::addColumn<QList<int>>("afloat");

    // Nothing is known to be whole yet, so the whole fleet is afloat: 4, 3, 2, 1.
    QTest::newRow("a run of two along x: water above and below, not at its corners") << QStringList{
        "..........",
        "..........",
        "....~~....",
        "...*XX....",
        "....~~....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{4, 3, 2, 1};
    // The two at (0, 0)-(0, 1) may still run on down. The lone hit at (9, 9) marks no water, since
    // its ship's axis is unknown.
    QTest::newRow("a run of two along y at the border, open below") << QStringList{
        "X~........",
        "X~........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        ".........X",
    } << QList<int>{4, 3, 2, 1};
    // A run of four is whole, so its ends and sides are water and no four is left afloat.
    QTest::newRow("four in a row is the longest ship, water at both ends") << QStringList{
        "..........",
        ".~~~~.....",
        "~XXXX~....",
        ".~~~~.....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{4, 3, 2, 0};
    // The two at (2, 2)-(3, 2) and the single at (7, 6) are closed by misses, leaving 3, 2, 2, 1
    // afloat; nothing past a miss becomes water.
    QTest::newRow("runs closed by misses are whole, whatever lies past the misses") << QStringList{
        "..........",
        "..~~......",
        ".*XX*.....",
        "..~~......",
        "..........",
        ".......*..",
        "......*X*.",
        ".......*..",
        "..........",
        "..........",
    } << QList<int>{3, 2, 2, 1};
    // With the only four known, the three at (5, 4)-(7, 4) cannot grow, so it is whole and its
    // ends at (4, 4) and (8, 4) are water.
    QTest::newRow("with the four whole, three in a row is whole too") << QStringList{
        "*XXXX*....",
        ".~~~~.....",
        "..........",
        ".....~~~..",
        "....~XXX~.",
        ".....~~~..",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{4, 3, 1, 0};
    // (1, 1) has misses on all four sides, so only a single could fill it, and no single is left.
    QTest::newRow("singles closed by misses and the border; no ship left fits an enclosed cell") << QStringList{
        "X*X*X*X*..",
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
    // The hit at (4, 5) has misses to the left, right and above. With no single afloat its ship
    // must go on down, so (4, 6) is the only shot.
    QTest::newRow("with no single afloat, a wounded ship goes on through its one open side") << QStringList{
        "X*X*X*X*..",
        "*.*.*.*...",
        "..........",
        "..........",
        "....*.....",
        "...*X*....",
        "....!.....",
        "..........",
        "..........",
        "..........",
    } << QList<int>{0, 3, 2, 1};
    // The last single touches the end of a whole three at a corner, which the rules allow.
    QTest::newRow("the corner of a whole ship is the last place left") << QStringList{
        "XXXX*X**~X",
        "~~~~***X~X",
        "X~XX****~X",
        "X~~~****X*",
        "*~~~******",
        "*XXX******",
        "*~~~!*****",
        "**********",
        "****~X~***",
        "****~X~***",
    } << QList<int>{1, 0, 0, 0};
    // Only singles afloat: a lone hit is a whole single, water on all four sides.
    QTest::newRow("with only singles afloat, a lone hit is whole") << QStringList{
        "XXXX*XXX*X",
        "**********",
        "XXX*XX*XX*",
        "**********",
        "XX*.......",
        "**........",
        "....~.....",
        "...~X~....",
        "....~.....",
        "..........",
    } << QList<int>{2, 0, 0, 0};

    // Hits that turn a corner cannot belong to straight ships; afloat -1 says Consistent must be
    // false.
    QTest::newRow("a bent run") << QStringList{
        "XX........",
        ".X........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{-1};
    // Five in a row is longer than the longest ship.
    QTest::newRow("five in a row") << QStringList{
        "..........",
        "..........",
        "..........",
        "..........",
        "..XXXXX...",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << QList<int>{-1};
    // Five singles closed by misses: one more than the fleet has.
    QTest::newRow("five whole singles") << QStringList{
        "X*X*X*X*X*",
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

    // Consistent must be false exactly for the rows marked -1, and for them nothing else is
    // checked.
    QCOMPARE(knowledge.Consistent, afloat != QList<int>{-1});
    if (!knowledge.Consistent)
        return;
    // The water found must match the '~' marks exactly, with no cell more or less.
    QCOMPARE(knowledge.Water, marked(chart, '~'));
    // Afloat is indexed by size, 1 ... 4.
    const QList<int> counted{knowledge.Afloat[1], knowledge.Afloat[2], knowledge.Afloat[3], knowledge.Afloat[4]};
    QCOMPARE(counted, afloat);
}

void ComputerTest::computerNeverChoosesWhatTheRulesRuleOutAndTakesTheOnlyCellLeft_data()
{
    chartCases();
}

void ComputerTest::computerNeverChoosesWhatTheRulesRuleOutAndTakesTheOnlyCellLeft()
{
    QFETCH(QStringList, chart);
    const ShotChart shots = chartOf(chart);
    // Cells marked '~' or '#' cannot hold a ship, so no shot may land there.
    const CellSet ruledOut = marked(chart, '~') | marked(chart, '#');
    const CellSet only = marked(chart, '!');

    // Thirty seeds: each shot must be on the grid, not fired at and not ruled out, and it must be
    // the '!' cell whenever the chart has one.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        const GridPoint p = ChooseShot(shots, random);
        const QString where = cellText(p) + QStringLiteral(" with seed %1").arg(seed);
        QVERIFY2(p.x >= 0 && p.x < GridSize && p.y >= 0 && p.y < GridSize, qPrintable(where));
        QVERIFY2(shots.At(p.x, p.y) == ChartCell::Unknown, qPrintable(where + " was fired at"));
        const int index = CellSet::IndexOf(p.x, p.y);
        QVERIFY2(!ruledOut.Has(index), qPrintable(where + " cannot hold a ship"));
        QVERIFY2(only.Empty() || only.Has(index), qPrintable(where + " is not the one cell left"));
    }
}

void ComputerTest::oddsOfEachCellAreItsShareOfEveryFleetThatFits_data()
{
    QTest::addColumn<QStringList>("chart");
    // Found at the top, all whole: the four, two threes, two twos and two singles.
    QTest::newRow("two singles and a two in open water") << QStringList{
        "XXXX*X**.X",
        "....***X.X",
        "X.XX****.X",
        "X...******",
        "*...******",
        "*XXX******",
        "..........",
        "..........",
        "..........",
        "..........",
    };
    // Under the hit: a single, leaving a single and a two, or the two, leaving two singles
    // that may swap places.
    QTest::newRow("two singles and a two, one of them hit") << QStringList{
        "XXXX*X**.X",
        "....***X.X",
        "X.XX****.X",
        "X...******",
        "*...******",
        "*XXX******",
        "..........",
        "..........",
        ".....X....",
        "..........",
    };
    // Whichever hit the two covers, the other is a single: the way one hit is covered
    // decides how many ways the other has.
    QTest::newRow("two singles and a two, two of them hit") << QStringList{
        "XXXX*X**.X",
        "....***X.X",
        "X.XX****.X",
        "X...******",
        "*...******",
        "*XXX******",
        "..........",
        "....X.X...",
        "..........",
        "..........",
    };
    // Found at the top: the four, a three, two twos and three singles.
    QTest::newRow("a run down to the border that is the two or the three") << QStringList{
        "XXXX*X**.X",
        "....***X.X",
        "X.XX****.X",
        "X...****X*",
        "*.......*.",
        "..........",
        "..........",
        "..........",
        ".....X....",
        ".....X....",
    };
}

void ComputerTest::oddsOfEachCellAreItsShareOfEveryFleetThatFits()
{
    QFETCH(QStringList, chart);
    const ShotChart shots = chartOf(chart);
    const FleetKnowledge knowledge(shots);
    const FleetCount count(shots, knowledge);
    // There must be more than one layout, so the odds are not all 0 or 1 and the comparison has
    // something to tell.
    QVERIFY(count.fleets > 1);

    std::mt19937 random(5);
    // A fixed seed keeps the drawn odds the same on every run.
    const ShipOdds odds(knowledge, random, 20000);

    QVERIFY(odds.Found());
    for (int cell = 0; cell < GridSize * GridSize; ++cell) {
        // Only cells not fired at are compared.
        if (!knowledge.Unknown.Has(cell))
            continue;
        const double counted = count.withShip[cell] / count.fleets;
        // The drawn and counted shares may differ by less than 0.02.
        QVERIFY2(std::abs(odds.At(cell) - counted) < 0.02,
                 qPrintable(QStringLiteral("(%1, %2): %3 drawn, %4 counted")
                                .arg(CellSet::XOf(cell))
                                .arg(CellSet::YOf(cell))
                                .arg(odds.At(cell))
                                .arg(counted)));
    }
}

void ComputerTest::everyShotOfAWholeGameHitsAFreshCellOnTheGridUntilTheFleetIsSunk_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<unsigned>("seed");
    // Shots fired at random before the computer takes over, as in a battle loaded from a
    // file: it has the grid and nothing else.
    QTest::addColumn<int>("firedBefore");
    const int hard = int(ComputerLevel::Hard);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u})
        QTest::addRow("seed %u", seed) << hard << seed << 0;
    QTest::newRow("resumed after 10 shots") << hard << 7u << 10;
    QTest::newRow("resumed after 40 shots") << hard << 8u << 40;
    QTest::newRow("resumed after 75 shots") << hard << 9u << 75;
    // The weaker levels get fewer rows: two fresh games and one resumed game.
    for (auto [level, name] : {std::pair{ComputerLevel::Easy, "Ľahký"}, {ComputerLevel::Medium, "Stredný"}}) {
        QTest::addRow("%s, seed 1", name) << int(level) << 1u << 0;
        QTest::addRow("%s, seed 2", name) << int(level) << 2u << 0;
        QTest::addRow("%s, resumed after 40 shots", name) << int(level) << 8u << 40;
    }
}

void ComputerTest::everyShotOfAWholeGameHitsAFreshCellOnTheGridUntilTheFleetIsSunk()
{
    QFETCH(int, level);
    QFETCH(unsigned, seed);
    QFETCH(int, firedBefore);
    std::mt19937 fleetRandom(seed);
    THrac target("Eva");
    LayRandomFleet(target, fleetRandom);
    SilentWindow window;
    // A separate engine drives the earlier shots, so they do not use up the computer's stream.
    std::mt19937 other(seed + 100);
    for (int shot = 0; shot < firedBefore;) {
        const int x = int(other() % GridSize), y = int(other() % GridSize);
        // Only cells not fired at are chosen, and never while just one ship cell is left, so the
        // game is still open when the computer takes over.
        if (target.Cells[x][y] >= 0 && target.CellsLeft > 1) {
            target.Fire(x, y, window);
            ++shot;
        }
    }

    // The same seed as the fleet, but its own engine, so the stream starts over.
    std::mt19937 random(seed);
    const PlayerHabits habits;
    int shots = firedBefore;
    while (target.CellsLeft > 0) {
        const std::optional<GridPoint> shot = ChooseShot(ComputerLevel(level), ShotChart::FromGrid(target.Cells), habits, random);
        QVERIFY2(shot, qPrintable(QStringLiteral("no shot at shot %1").arg(shots + 1)));
        const GridPoint p = *shot;
        const QString where = cellText(p) + QStringLiteral(" at shot %1").arg(shots + 1);
        QVERIFY2(p.x >= 0 && p.x < GridSize && p.y >= 0 && p.y < GridSize, qPrintable(where + " is off the grid"));
        // A code below 0 means the cell was already fired at.
        QVERIFY2(target.Cells[p.x][p.y] >= 0, qPrintable(where + " was fired at before"));
        target.Fire(p.x, p.y, window);
        ++shots;
    }
    // Each shot takes a fresh cell, so no game can take more than 100 shots.
    QVERIFY(shots <= GridSize * GridSize);
}

void ComputerTest::aChartAndASeedGiveTheSameShotWhateverWasPlayedBefore()
{
    const ShotChart chart = chartOf({
        "..*.......",
        "..........",
        "....X*....",
        "....X.....",
        "..........",
        ".......*..",
        "..X.......",
        "..*.......",
        "......*...",
        "..........",
    });
    // Seed 17 fixes the stream, and the first shot is kept to compare with.
    std::mt19937 first(17);
    const GridPoint before = ChooseShot(chart, first);

    // A whole game in between, on another fleet and another random source.
    std::mt19937 otherRandom(4);
    THrac other("Eva");
    LayRandomFleet(other, otherRandom);
    SilentWindow window;
    while (other.CellsLeft > 0) {
        const GridPoint p = ChooseShot(ShotChart::FromGrid(other.Cells), otherRandom);
        other.Fire(p.x, p.y, window);
    }

    // A fresh engine with seed 17 gives the same random stream, so a different shot could come
    // only from state ChooseShot kept between calls.
    std::mt19937 again(17);
    QCOMPARE(ChooseShot(chart, again), before);
}

void ComputerTest::everyLevelFiresOnlyWhereAPlayerCould_data()
{
    QTest::addColumn<int>("level");
    // A hand-made grid of closed cells, with a ship's cell where 'X' stands: the only cell
    // a player could fire at, or none.
    QTest::addColumn<QStringList>("ships");
    // Row 6, column 3: the one ship cell is (3, 6), the shot expected below.
    QStringList oneShip = NoShips;
    oneShip[6][3] = QLatin1Char('X');
    for (auto [level, name] :
         {std::pair{ComputerLevel::Easy, "Ľahký"}, {ComputerLevel::Medium, "Stredný"}, {ComputerLevel::Hard, "Ťažký"}}) {
        QTest::addRow("%s, one ship cell among closed cells", name) << int(level) << oneShip;
        QTest::addRow("%s, closed cells only", name) << int(level) << NoShips;
    }
}

void ComputerTest::everyLevelFiresOnlyWhereAPlayerCould()
{
    QFETCH(int, level);
    QFETCH(QStringList, ships);
    THrac target("Eva");
    // -3 is below a hit, so every cell reads Closed except the 'X', which is CellSingle and reads
    // Unknown.
    fillGrid(target, -3, ships);
    const ShotChart chart = ShotChart::FromGrid(target.Cells);
    const PlayerHabits habits;

    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        const std::optional<GridPoint> shot = ChooseShot(ComputerLevel(level), chart, habits, random);
        // With every cell closed, no level may return a shot.
        if (ships == NoShips) {
            QVERIFY2(!shot, qPrintable(cellText(*shot) + QStringLiteral(" is closed, seed %1").arg(seed)));
            continue;
        }
        QVERIFY(shot);
        QCOMPARE(*shot, (GridPoint{3, 6}));
    }
}

void ComputerTest::theStrongGunnerTakesTheCellMostFleetsCover()
{
    // Every ship whole but one of three cells, which fits the five open cells of row 4 in
    // three ways: all three cover (7, 4), two cover (6, 4) and (8, 4), one the ends.
    const ShotChart chart = chartOf({
        "XXXX*X*X*X",
        "**********",
        "XXX*XX*XX*",
        "**********",
        "X*XX*.....",
        "**********",
        "**********",
        "**********",
        "**********",
        "**********",
    });
    const PlayerHabits habits;
    // Thirty seeds: when one cell is strictly the most covered, the choice must not depend on the
    // random stream.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        const std::optional<GridPoint> shot = ChooseShot(ComputerLevel::Hard, chart, habits, random);
        QVERIFY(shot);
        QVERIFY2(*shot == (GridPoint{7, 4}), qPrintable(cellText(*shot) + QStringLiteral(" with seed %1").arg(seed)));
    }
}

void ComputerTest::borderStylesWeighByWhereTheShipsWereFound_data()
{
    QTest::addColumn<QStringList>("chart");
    QTest::addColumn<bool>("borderWins");
    // Hits along the top, left and bottom borders with misses in the middle: the border styles
    // must take over half the weight.
    QTest::newRow("ships found on the border, the middle missed") << QStringList{
        "XXX*..*XX.",
        "***.......",
        "*.........",
        "X...**....",
        "X..*..*...",
        "*...*.*...",
        "....*.....",
        "..*....*..",
        "..........",
        ".....*X*..",
    } << true;
    QTest::newRow("a two found in the middle") << QStringList{
        "..........",
        "..........",
        "..........",
        "....*.....",
        "...*X*....",
        "...*X*....",
        "..........",
        "..........",
        "..........",
        "..........",
    } << false;
    QTest::newRow("a three found one cell off the border") << QStringList{
        "..........",
        ".XXX......",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    } << false;
}

void ComputerTest::borderStylesWeighByWhereTheShipsWereFound()
{
    QFETCH(QStringList, chart);
    QFETCH(bool, borderWins);
    // The weight with no habits and no shots, shown only in the failure message.
    const double before = borderWeight(PlayerHabits().Prior());
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 random(seed);
        const StyleWeights weights = StyleWeightsFor(chartOf(chart), PlayerHabits(), random);
        // The weights at indices 0 to 3 must sum to 1 within 1e-9.
        QVERIFY(std::abs(weights[0] + weights[1] + weights[2] + weights[3] - 1.0) < 1e-9);
        const QString seen = QStringLiteral("border styles weigh %1 with seed %2, %3 before")
                                 .arg(borderWeight(weights))
                                 .arg(seed)
                                 .arg(before);
        if (borderWins)
            QVERIFY2(borderWeight(weights) > 0.5, qPrintable(seen));
        else
            QVERIFY2(borderWeight(weights) == 0.0, qPrintable(seen));
    }
}

void ComputerTest::fleetsLaidOnTheBorderTeachTheNextGame()
{
    std::mt19937 fleetRandom(31);
    PlayerHabits learned;
    for (int game = 0; game < 2; ++game) {
        THrac fleet("Eva");
        LayRandomFleet(fleet, LayoutStyle::AllOnBorder, fleetRandom);
        // Each fleet laid with every ship on the border is learned as the player's habit.
        learned.Learn(fleet.Cells);
    }
    // A grid fired at is no fleet as laid, and teaches nothing.
    THrac firedAt("Eva");
    LayRandomFleet(firedAt, LayoutStyle::AllOnBorder, fleetRandom);
    SilentWindow window;
    firedAt.Fire(0, 0, window);
    // The hit or miss at (0, 0) leaves this grid fired at, so Learn must skip it and the count
    // stays at 2.
    learned.Learn(firedAt.Cells);
    QCOMPARE(learned.Fleets(), 2);

    // The weights the third game starts from: nothing fired at yet.
    std::mt19937 freshRandom(3), learnedRandom(3);
    const StyleWeights fresh = StyleWeightsFor(ShotChart(), PlayerHabits(), freshRandom);
    const StyleWeights taught = StyleWeightsFor(ShotChart(), learned, learnedRandom);
    const int allOnBorder = int(LayoutStyle::AllOnBorder);
    // The learned weight must be over half, and more than three times the fresh one.
    QVERIFY2(taught[allOnBorder] > 0.5 && taught[allOnBorder] > 3 * fresh[allOnBorder],
             qPrintable(QStringLiteral("%1 learned, %2 fresh").arg(taught[allOnBorder]).arg(fresh[allOnBorder])));

    std::vector<THrac> table;
    std::mt19937 tableRandom(47);
    for (int n = 0; n < 30; ++n) {
        table.emplace_back("Eva");
        LayRandomFleet(table.back(), LayoutStyle::AllOnBorder, tableRandom);
    }
    // Both runs use the same 30 fleets and seed 5, and the learned habits must save at least 15
    // shots in all.
    const int freshShots = shotsToSink(table, PlayerHabits(), 5);
    const int learnedShots = shotsToSink(table, learned, 5);
    QVERIFY2(learnedShots <= freshShots - 15,
             qPrintable(QStringLiteral("%1 shots learned, %2 fresh").arg(learnedShots).arg(freshShots)));
}

void ComputerTest::randomFleetsAreWholeLegalAndNeverRepeat()
{
    // A fixed seed lets a failing draw be repeated.
    std::mt19937 random(2024);
    THrac fleet("Počítač");
    SilentWindow window;
    QSet<QByteArray> seen;
    // 3000 draws, of which the first 1000 must all differ from each other.
    for (int draw = 0; draw < 3000; ++draw) {
        LayRandomFleet(fleet, random);
        // Each draw must leave the full 20 ship cells, whatever the previous draw left in the same
        // player.
        QCOMPARE(fleet.CellsLeft, FleetCells);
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
                // Only the first cell of each ship is read; the loop finds the rest from there.
                if (code != CellSingle && code != CellHorzStart && code != CellVertStart)
                    continue;
                const bool vertical = code == CellVertStart;
                int size = 1;
                if (code != CellSingle) {
                    const CellCode end = code + 2;
                    // The loop walks from the start towards the end code. For codes 2, 3, 3, 4 it
                    // stops with size 3, where x + 3 holds the end, and the increment below makes
                    // it 4.
                    while (size < LongestShip && (vertical ? y + size : x + size) < GridSize
                           && (vertical ? fleet.Cells[x][y + size] : fleet.Cells[x + size][y]) != end)
                        ++size;
                    ++size;
                }
                const QString ship = QStringLiteral("fleet %1: the ship at (%2, %3)").arg(draw).arg(x).arg(y);
                // ApplyTool checks each ship against those already relaid, so a ship touching
                // another along an edge is refused.
                QVERIFY2(relaid.ApplyTool(ToolValue(size), vertical, x, y, window), qPrintable(ship + " breaks the rule"));
                ++ships[size];
            }
        // Counted by size, the ships must be exactly 4, 3, 2 and 1 of sizes 1 to 4.
        QCOMPARE(ships, ShipsOfSize);
        // The bytes must match: ApplyTool writes the same codes as LayRandomFleet did.
        QCOMPARE(gridBytes(relaid), gridBytes(fleet));
    }

    // The same seed on two engines must lay the same fleet.
    std::mt19937 sameSeed(99), sameSeedAgain(99);
    THrac again("Eva");
    LayRandomFleet(fleet, sameSeed);
    LayRandomFleet(again, sameSeedAgain);
    QCOMPARE(gridBytes(again), gridBytes(fleet));
}

void ComputerTest::randomFleetsFillTheCellsAsAllLegalFleetsDo()
{
    // All legal fleets, each counted once, weighed from fleets drawn ship by ship: a count
    // made apart from the random fleets it checks.
    std::mt19937 weighRandom(8);
    // With no shots on the chart, At(cell) is each cell's share of ship across all legal fleets.
    const ShipOdds all(FleetKnowledge(ShotChart()), weighRandom, 200000);

    // Corners, the rest of the border, the inside: a lean towards the middle shows at once.
    const CellSet corners = CellSet::Single(CellSet::IndexOf(0, 0)) | CellSet::Single(CellSet::IndexOf(9, 0))
                            | CellSet::Single(CellSet::IndexOf(0, 9)) | CellSet::Single(CellSet::IndexOf(9, 9));
    CellSet border;
    for (int i = 0; i < GridSize; ++i)
        border |= CellSet::Single(CellSet::IndexOf(i, 0)) | CellSet::Single(CellSet::IndexOf(i, 9))
                  | CellSet::Single(CellSet::IndexOf(0, i)) | CellSet::Single(CellSet::IndexOf(9, i));
    CellSet everything;
    for (int cell = 0; cell < GridSize * GridSize; ++cell)
        everything |= CellSet::Single(cell);
    // Four corners, 32 further border cells and 64 inner cells.
    const CellSet groups[] = {corners, border - corners, everything - border};

    constexpr int Fleets = 3000;
    std::mt19937 random(12);
    THrac fleet("Počítač");
    std::array<double, GridSize * GridSize> count{};
    for (int n = 0; n < Fleets; ++n) {
        LayRandomFleet(fleet, random);
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y)
                count[CellSet::IndexOf(x, y)] += fleet.Cells[x][y] > 0;
    }
    for (const CellSet group : groups) {
        double drawn = 0.0, expected = 0.0;
        group.ForEach([&](int cell) {
            drawn += count[cell] / Fleets;
            expected += all.At(cell);
        });
        drawn /= group.Count();
        expected /= group.Count();
        // The group's mean share in the drawn fleets must lie within 0.012 of the share across all
        // legal fleets.
        QVERIFY2(std::abs(drawn - expected) < 0.012,
                 qPrintable(QStringLiteral("%1 cells: %2 drawn, %3 of all fleets").arg(group.Count()).arg(drawn).arg(expected)));
    }
}

void ComputerTest::fleetsOfAStyleKeepToItsPlaces_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("2-4-cell ships on the border") << int(LayoutStyle::BigOnBorder);
    QTest::newRow("all ships on the border") << int(LayoutStyle::AllOnBorder);
    QTest::newRow("big ships on the border, singles inside") << int(LayoutStyle::BigOnBorderSinglesInside);
}

void ComputerTest::fleetsOfAStyleKeepToItsPlaces()
{
    QFETCH(int, style);
    // The style's own number is the seed, so each row draws its own fleets.
    std::mt19937 random{unsigned(style)};
    THrac fleet("Eva");
    for (int draw = 0; draw < 300; ++draw) {
        LayRandomFleet(fleet, LayoutStyle(style), random);
        QCOMPARE(fleet.CellsLeft, FleetCells);
        // ShipsOf must read the grid as ships; an empty result fails the draw.
        const auto ships = ShipsOf(fleet.Cells);
        QVERIFY(ships);
        // Every ship's first cell must be one its style allows for that size and axis.
        for (const ShipPlace& ship : *ships)
            QVERIFY2(StyleStarts(LayoutStyle(style), ship.size, ship.alongY).Has(ship.start),
                     qPrintable(QStringLiteral("fleet %1: a ship of %2 at (%3, %4)")
                                    .arg(draw)
                                    .arg(ship.size)
                                    .arg(CellSet::XOf(ship.start))
                                    .arg(CellSet::YOf(ship.start))));
    }
}

// Runs the tests without creating any Qt application object.
QTEST_APPLESS_MAIN(ComputerTest)

#include "tst_computer.moc"
