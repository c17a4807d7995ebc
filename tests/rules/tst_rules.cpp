/*
 * Checks THrac's placement and firing rules: laying ships with tools 1 to 4, refusing ships that
 * leave the board or touch another at an edge, removing a whole ship with the water tool, and
 * marking shots until the count reaches zero. Each test builds a player, usually sets its grid
 * from a picture through FillGrid, and hands a RecordingWindow bound to that player to ApplyTool
 * or Fire. It then compares GridRows with the expected picture and the window's log with the
 * expected calls. The window snapshots the grid and count at every call, so tests also check the
 * player's state at the moment the window was told.
 */
#include "rules/BoardWindow.h"
#include "rules/CellCodes.h"
#include "rules/THrac.h"
#include "tests/support/BoardPicture.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace {


// Every cell water, in the same picture format GridRows returns, so it compares directly with a
// fresh player's grid.
QStringList openWater()
{
    return QStringList(GridSize, QString(GridSize, QLatin1Char('.')));
}

// Draws a ship of `size` cells with its first cell at (x, y), along y when `vertical`.
void drawShip(QStringList& rows, int size, bool vertical, int x, int y)
{
    for (int i = 0; i < size; ++i) {
        // A one-cell ship is 'o' either way; longer ships get a start, middle and end symbol for
        // their axis, the same characters FillGrid and GridRows map to ship codes.
        char symbol = 'o';
        if (size > 1)
            symbol = i == 0 ? (vertical ? '^' : '<') : i == size - 1 ? (vertical ? 'v' : '>') : (vertical ? '|' : '=');
        // Rows are indexed by y and characters by x, the transpose of Cells[x][y]; nothing checks
        // bounds, so callers only draw ships that fit.
        rows[vertical ? y + i : y][vertical ? x : x + i] = QLatin1Char(symbol);
    }
}

// Takes the rows by value, so the caller's picture stays untouched and the before and after
// pictures can both be used in one expression.
QStringList withShip(QStringList rows, int size, bool vertical, int x, int y)
{
    drawShip(rows, size, vertical, x, y);
    return rows;
}

QString shipName(int size, bool vertical)
{
    // Names data rows: (3, true) gives "3 along y", and a single leaves out the axis because it
    // has none.
    return size == 1 ? QStringLiteral("single") : QStringLiteral("%1 along %2").arg(size).arg(vertical ? 'y' : 'x');
}

// Stands in for the main window: logs every call in order, with the grid and the count as
// they were at that moment.
class RecordingWindow final : public BoardWindow {
public:
    // One window call: its text, plus the grid and count read from the player at the moment of the
    // call rather than after the action returned.
    struct Call {
        QString what;
        QStringList board;
        std::int32_t cellsLeft;
    };

    // Keeps a reference, so the watched player must outlive the window; every test declares the
    // player first.
    explicit RecordingWindow(const THrac& watched) : watched(watched) {}

    void AnnounceWinner(const THrac& winner) override
    {
        // The window shows "Vyhral " and the name. The name is code page 1250 bytes; Latin-1
        // keeps them one to one.
        record(QStringLiteral("announce Vyhral ") + QString::fromLatin1(winner.Name.data(), qsizetype(winner.Name.size())));
    }
    // The size goes into the text, so tests see which ship size was given back from the string
    // alone.
    void HideBoard() override { record(QStringLiteral("hide")); }
    void GiveBack(std::uint8_t size) override { record(QStringLiteral("give back %1").arg(size)); }

    // Drops the snapshots and keeps only the texts in call order, for comparison with a
    // QStringList from a data row.
    QStringList log() const
    {
        QStringList whats;
        for (const Call& call : calls)
            whats << call.what;
        return whats;
    }

    // Public so tests can check for emptiness and walk the snapshots directly.
    QList<Call> calls;

private:
    // GridRows runs at call time, so a later change to the grid cannot alter an earlier entry.
    void record(const QString& what) { calls.append({what, GridRows(watched), watched.CellsLeft}); }

    const THrac& watched;
};

} // namespace

// QtTest runs each slot once for every row its matching _data slot adds; slots without a _data
// partner run once.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void newPlayerHasOpenWaterAndAWholeFleet_data();
    void newPlayerHasOpenWaterAndAWholeFleet();

    void eachToolLaysItsShipCodesFromTheClickedCell();
    void toolsAboveFourChangeNothing_data();
    void toolsAboveFourChangeNothing();
    void shipFitsOnlyWhileItsLastCellIsOnTheBoard_data();
    void shipFitsOnlyWhileItsLastCellIsOnTheBoard();
    void shipsMayTouchOnlyAtCorners_data();
    void shipsMayTouchOnlyAtCorners();

    void removingAnyCellTakesOffThatWholeShipAlone_data();
    void removingAnyCellTakesOffThatWholeShipAlone();
    void removalFollowsTheEndCodesOnTheClickedAxis_data();
    void removalFollowsTheEndCodesOnTheClickedAxis();
    void layingThenRemovingRestoresTheBoardCellForCell_data();
    void layingThenRemovingRestoresTheBoardCellForCell();

    void shotMarksTheCellAndAnnouncesAtACountOfExactlyZero_data();
    void shotMarksTheCellAndAnnouncesAtACountOfExactlyZero();
    void wholeFleetIsWonAtItsTwentiethHitAndNotBefore();

private:
    // Clicks the removal tool on the row's (x, y) and compares the board and the calls.
    void checkRemoval();
};

// The empty row checks that an empty name comes back empty.
void RulesTest::newPlayerHasOpenWaterAndAWholeFleet_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("named") << QByteArray("Petr");
    QTest::newRow("empty name") << QByteArray();
}

void RulesTest::newPlayerHasOpenWaterAndAWholeFleet()
{
    QFETCH(QByteArray, name);
    // Built over garbage, so a cell the constructor skips shows up.
    alignas(THrac) unsigned char storage[sizeof(THrac)];
    std::memset(storage, 0x5a, sizeof storage);
    // Placement new runs the constructor inside the filled buffer without clearing it first.
    THrac* player = new (storage) THrac(name.toStdString());
    // The buffer lives on the stack and is never freed, so only the destructor runs; the guard
    // runs it on every exit, including the early return of a failed QCOMPARE.
    const auto destroy = qScopeGuard([player] { player->~THrac(); });

    QCOMPARE(QByteArray::fromStdString(player->Name), name);
    QCOMPARE(player->CellsLeft, FleetCells);
    // The fill bytes are nonzero, so any cell left uninitialised shows as something other than
    // '.'.
    QCOMPARE(GridRows(*player), openWater());
}

// Tools 1 to 4 lay a ship of that many cells starting at the clicked cell; the first and last
// calls show that the orientation flag makes no difference to a single.
void RulesTest::eachToolLaysItsShipCodesFromTheClickedCell()
{
    THrac player("Petr");
    RecordingWindow window(player);

    QVERIFY(player.ApplyTool(1, true, 0, 0, window));
    QVERIFY(player.ApplyTool(2, false, 2, 0, window));
    QVERIFY(player.ApplyTool(3, false, 5, 0, window));
    QVERIFY(player.ApplyTool(4, true, 9, 0, window));
    QVERIFY(player.ApplyTool(2, true, 0, 2, window));
    QVERIFY(player.ApplyTool(3, true, 2, 2, window));
    QVERIFY(player.ApplyTool(4, false, 4, 9, window));
    QVERIFY(player.ApplyTool(1, false, 9, 9, window));

    // Each ship keeps at least one water cell between it and the others along every edge, so every
    // placement is allowed.
    const QStringList expected = {
        "o.<>.<=>.^",
        ".........|",
        "^.^......|",
        "v.|......v",
        "..v.......",
        "..........",
        "..........",
        "..........",
        "..........",
        "....<==>.o",
    };
    QCOMPARE(GridRows(player), expected);
    // Laying touches neither the count nor the window.
    QCOMPARE(player.CellsLeft, FleetCells);
    QVERIFY(window.calls.isEmpty());
}

// Rows cover water, a ship cell and a single, showing that tools above 4 neither lay nor remove
// anything wherever they land.
void RulesTest::toolsAboveFourChangeNothing_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("5 on water") << 5 << 5 << 5;
    QTest::newRow("5 on a ship") << 5 << 1 << 0;
    QTest::newRow("9 on a single") << 9 << 9 << 9;
    QTest::newRow("255 on water") << 255 << 0 << 9;
}

void RulesTest::toolsAboveFourChangeNothing()
{
    QFETCH(int, tool);
    QFETCH(int, x);
    QFETCH(int, y);
    const QStringList board = {
        "<>........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        ".........o",
    };
    THrac player("Petr");
    FillGrid(player, board);
    RecordingWindow window(player);

    // Both orientations must be refused, and the board comparison afterwards proves that neither
    // call wrote a cell.
    QVERIFY(!player.ApplyTool(ToolValue(tool), false, x, y, window));
    QVERIFY(!player.ApplyTool(ToolValue(tool), true, x, y, window));
    QCOMPARE(GridRows(player), board);
    QVERIFY(window.calls.isEmpty());
}

// For sizes 2 to 4, each orientation and each row or column, this tries the last start that fits
// and the one after it. A 3 along x from GridSize - 3 ends on the last cell; one further on, its
// end would be one past the board. Singles are left out because their only such start lies off the
// board itself.
void RulesTest::shipFitsOnlyWhileItsLastCellIsOnTheBoard_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("along");
    for (int size = 2; size <= 4; ++size)
        for (bool vertical : {false, true})
            for (int across = 0; across < GridSize; ++across)
                for (int along : {GridSize - size, GridSize - size + 1})
                    QTest::addRow("%s, %s %d, from %d", qPrintable(shipName(size, vertical)), vertical ? "column" : "row",
                                  across, along)
                        << size << vertical << across << along;
}

void RulesTest::shipFitsOnlyWhileItsLastCellIsOnTheBoard()
{
    QFETCH(int, size);
    QFETCH(bool, vertical);
    QFETCH(int, across);
    QFETCH(int, along);
    // across picks the row or column, and along picks the start on the ship's own axis.
    const int x = vertical ? across : along;
    const int y = vertical ? along : across;
    // On the ten-cell side, a 4 from 6 ends at 9 and fits, while a 4 from 7 would need a cell at
    // 10.
    const bool fits = along + size <= GridSize;
    THrac player("Petr");
    RecordingWindow window(player);

    QCOMPARE(player.ApplyTool(ToolValue(size), vertical, x, y, window), fits);
    // A refused ship must leave every cell as water, not only the cells that would lie on the
    // board.
    QCOMPARE(GridRows(player), fits ? withShip(openWater(), size, vertical, x, y) : openWater());
    // A cell written past the grid lands in the next column or in the count.
    QCOMPARE(player.CellsLeft, FleetCells);
}

// Each group puts one ship or shot on the board and tries a ship on it, beside it or diagonal to
// it; laid is true only when no new cell shares an edge with a non-water cell. The groups in the
// last column, the last row and the first cell check neighbour tests right at the border.
void RulesTest::shipsMayTouchOnlyAtCorners_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("laid");

    const QStringList lastColumn = withShip(openWater(), 1, false, 9, 5);
    QTest::newRow("last column: onto the single") << lastColumn << 1 << false << 9 << 5 << false;
    QTest::newRow("last column: single beside it") << lastColumn << 1 << false << 8 << 5 << false;
    QTest::newRow("last column: 2 along x ending above it") << lastColumn << 2 << false << 8 << 4 << false;
    QTest::newRow("last column: 2 along x ending below it") << lastColumn << 2 << false << 8 << 6 << false;
    QTest::newRow("last column: 2 along y ending above it") << lastColumn << 2 << true << 9 << 3 << false;
    QTest::newRow("last column: 2 along y starting below it") << lastColumn << 2 << true << 9 << 6 << false;
    QTest::newRow("last column: single at its corner") << lastColumn << 1 << false << 8 << 4 << true;
    QTest::newRow("last column: 2 along x ending at its corner") << lastColumn << 2 << false << 7 << 6 << true;
    QTest::newRow("last column: 2 along y one cell above") << lastColumn << 2 << true << 9 << 2 << true;
    QTest::newRow("last column: 2 along y from its corner") << lastColumn << 2 << true << 8 << 6 << true;

    const QStringList lastRow = withShip(openWater(), 1, false, 5, 9);
    QTest::newRow("last row: single above it") << lastRow << 1 << false << 5 << 8 << false;
    QTest::newRow("last row: 2 along y ending left of it") << lastRow << 2 << true << 4 << 8 << false;
    QTest::newRow("last row: 2 along y ending right of it") << lastRow << 2 << true << 6 << 8 << false;
    QTest::newRow("last row: 2 along x ending left of it") << lastRow << 2 << false << 3 << 9 << false;
    QTest::newRow("last row: 2 along y ending at its corner") << lastRow << 2 << true << 4 << 7 << true;
    QTest::newRow("last row: 2 along x one cell left") << lastRow << 2 << false << 2 << 9 << true;
    QTest::newRow("last row: single at its corner") << lastRow << 1 << false << 6 << 8 << true;

    const QStringList firstCell = withShip(openWater(), 1, false, 0, 0);
    QTest::newRow("first cell: single at its corner") << firstCell << 1 << false << 1 << 1 << true;
    QTest::newRow("first cell: single right of it") << firstCell << 1 << false << 1 << 0 << false;
    QTest::newRow("first cell: single below it") << firstCell << 1 << false << 0 << 1 << false;

    // Every cell of a long ship looks at its own neighbours, the far end included.
    const QStringList mid = withShip(openWater(), 1, false, 6, 5);
    // The 4 from (2, 5) covers x 2 to 5, so its end is beside the single at (6, 5); from (1, 5) it
    // ends at 4 and leaves water between.
    QTest::newRow("4 along x whose end touches") << mid << 4 << false << 2 << 5 << false;
    QTest::newRow("4 along x one cell short") << mid << 4 << false << 1 << 5 << true;
    QTest::newRow("4 along x whose start touches") << mid << 4 << false << 7 << 5 << false;
    QTest::newRow("2 along x one cell past") << mid << 2 << false << 8 << 5 << true;
    QTest::newRow("4 along y whose end touches") << mid << 4 << true << 6 << 1 << false;
    QTest::newRow("4 along y one cell short") << mid << 4 << true << 6 << 0 << true;
    QTest::newRow("4 along y with an end beside it") << mid << 4 << true << 5 << 2 << false;
    QTest::newRow("4 along y with an end at its corner") << mid << 4 << true << 5 << 1 << true;
    // Cells (7, 4) to (7, 6): only the middle one shares an edge with the single, and that is
    // enough to refuse it.
    QTest::newRow("3 along y with a middle beside it") << mid << 3 << true << 7 << 4 << false;

    const QStringList long4 = {
        "..........",
        "..........",
        "..........",
        "..........",
        "...<==>...",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    };
    // Before, after, above and below the 4 on row 4 are refused, while its diagonal corners are
    // allowed.
    QTest::newRow("long ship: single before its start") << long4 << 1 << false << 2 << 4 << false;
    QTest::newRow("long ship: single after its end") << long4 << 1 << false << 7 << 4 << false;
    QTest::newRow("long ship: single above its middle") << long4 << 1 << false << 5 << 3 << false;
    QTest::newRow("long ship: single below its middle") << long4 << 1 << false << 4 << 5 << false;
    QTest::newRow("long ship: single at its start corner") << long4 << 1 << false << 2 << 3 << true;
    QTest::newRow("long ship: single at its end corner") << long4 << 1 << false << 7 << 5 << true;
    QTest::newRow("long ship: 4 along y from its corner") << long4 << 4 << true << 2 << 5 << true;

    // A miss and a hit count as taken cells just like ship codes: a ship may sit diagonal to them
    // but not on or beside them.
    const QStringList firedAt = {
        "..........",
        "..........",
        "..........",
        "...*......",
        "..........",
        "..........",
        "......X...",
        "..........",
        "..........",
        "..........",
    };
    QTest::newRow("onto a miss") << firedAt << 1 << false << 3 << 3 << false;
    QTest::newRow("beside a miss") << firedAt << 1 << false << 3 << 4 << false;
    QTest::newRow("at a miss's corner") << firedAt << 1 << false << 4 << 4 << true;
    QTest::newRow("across a hit") << firedAt << 2 << false << 5 << 6 << false;
    QTest::newRow("below a hit") << firedAt << 2 << true << 6 << 7 << false;
}

void RulesTest::shipsMayTouchOnlyAtCorners()
{
    QFETCH(QStringList, board);
    QFETCH(int, size);
    QFETCH(bool, vertical);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, laid);
    THrac player("Petr");
    FillGrid(player, board);
    RecordingWindow window(player);

    QCOMPARE(player.ApplyTool(ToolValue(size), vertical, x, y, window), laid);
    // On success, the only change to the board is the new ship, drawn with the same symbols
    // drawShip uses.
    QCOMPARE(GridRows(player), laid ? withShip(board, size, vertical, x, y) : board);
    QVERIFY(window.calls.isEmpty());
}

void RulesTest::removingAnyCellTakesOffThatWholeShipAlone_data()
{
    // Shared by checkRemoval with removalFollowsTheEndCodesOnTheClickedAxis_data, so both declare
    // the same columns in the same order.
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("log");

    // The ship lies against both ends of its axis and in the middle, in the first and the
    // last row or column, with a neighbour one water cell away on each side that fits.
    for (int size = 1; size <= 4; ++size)
        for (bool vertical : {false, true})
            for (int across : {0, GridSize - 1})
                for (int along : {0, 3, GridSize - size}) {
                    // Maps a position on the ship's axis to (x, y) in the fixed row or column
                    // across.
                    auto draw = [&](QStringList& rows, int n, int at) {
                        drawShip(rows, n, vertical, vertical ? across : at, vertical ? at : across);
                    };
                    QStringList after = openWater();
                    // A 2 that ends two cells before the ship: for a ship from 3 it covers 0 and
                    // 1, with water on 2.
                    if (along >= 3)
                        draw(after, 2, along - 3);
                    // The follower starts after one water cell and is as long as fits, up to 4: a
                    // 2 from 3 gets a 4 from 6 to 9, and a single from 0 gets a 4 from 2 to 5.
                    const int next = along + size + 1;
                    if (next < GridSize)
                        draw(after, std::min(4, GridSize - next), next);
                    // board is after plus the ship, so removing the ship must give exactly after.
                    QStringList board = after;
                    draw(board, size, along);
                    // Every cell of the ship gets its own row, and each expects a single give back
                    // naming the ship's size.
                    for (int k = 0; k < size; ++k)
                        QTest::addRow("%s, %s %d, from %d, cell %d", qPrintable(shipName(size, vertical)),
                                      vertical ? "column" : "row", across, along, k)
                            << board << (vertical ? across : along + k) << (vertical ? along + k : across) << after
                            << QStringList{QStringLiteral("give back %1").arg(size)};
                }
}

void RulesTest::removingAnyCellTakesOffThatWholeShipAlone()
{
    checkRemoval();
}

// QFETCH reads the current row of whichever test slot is running, so one helper serves both
// removal tests without parameters.
void RulesTest::checkRemoval()
{
    QFETCH(QStringList, board);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QStringList, after);
    QFETCH(QStringList, log);
    THrac player("Petr");
    FillGrid(player, board);
    RecordingWindow window(player);

    // The flag is always false; the axis that gets cleared comes from the clicked cell's codes.
    // The return value is not compared.
    player.ApplyTool(ToolWater, false, x, y, window);

    QCOMPARE(GridRows(player), after);
    QCOMPARE(window.log(), log);
    // Each snapshot must equal the final board, so GiveBack may come only after all of the ship's
    // cells are water.
    for (const RecordingWindow::Call& call : window.calls)
        QCOMPARE(call.board, after);
    // Removal never changes the count.
    QCOMPARE(player.CellsLeft, FleetCells);
}

void RulesTest::removalFollowsTheEndCodesOnTheClickedAxis_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("log");

    // These ships touch at edges, which FillGrid allows though ApplyTool would refuse. The
    // horizontal pair ending at (4, 2) sits between two vertical pairs in column 4, so only a walk
    // that follows the clicked axis's codes removes exactly one ship.
    const QStringList twoPairs = {
        "....^.....",
        "....v.....",
        "<>.<>.....",
        "....^.....",
        "....v.....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    };
    QStringList firstGone = twoPairs;
    firstGone[2] = "...<>.....";
    QStringList secondGone = twoPairs;
    secondGone[2] = "<>........";
    QStringList topGone = twoPairs;
    topGone[0] = topGone[1] = "..........";
    QTest::newRow("end of the first of two pairs along x") << twoPairs << 1 << 2 << firstGone << QStringList{"give back 2"};
    QTest::newRow("start of the first of two pairs along x") << twoPairs << 0 << 2 << firstGone << QStringList{"give back 2"};
    QTest::newRow("start of the second of two pairs along x") << twoPairs << 3 << 2 << secondGone << QStringList{"give back 2"};
    // From the end (4, 1), the walk along y stops at the start (4, 0) and leaves the '>' directly
    // below untouched.
    QTest::newRow("end of the first of two pairs along y") << twoPairs << 4 << 1 << topGone << QStringList{"give back 2"};

    // Past the last row the grid goes on in the next column: (3, 10) is (4, 0) and (3, 11)
    // is (4, 1), so only a test that stays on the board keeps the two ships apart.
    const QStringList wrap = {
        "....^.....",
        "....v.....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "...^......",
        "...v......",
    };
    QStringList lowerGone = wrap;
    lowerGone[8] = lowerGone[9] = "..........";
    QStringList upperGone = wrap;
    upperGone[0] = upperGone[1] = "..........";
    QTest::newRow("start in the next-to-last row") << wrap << 3 << 8 << lowerGone << QStringList{"give back 2"};
    QTest::newRow("end in the second row") << wrap << 4 << 1 << upperGone << QStringList{"give back 2"};

    // Ships broken by a hit or missing their start, beside plain water, a miss and a hit. Clicking
    // any of them must change nothing and call nothing, so removal needs both a start and an end
    // code to be found.
    const QStringList broken = {
        "<=X.......",
        ".=>.......",
        "..........",
        "*X........",
        "..........",
        "<==X......",
        "..........",
        "..........",
        "..........",
        "..........",
    };
    QTest::newRow("middle whose end was hit") << broken << 1 << 0 << broken << QStringList{};
    QTest::newRow("middle without a start") << broken << 1 << 1 << broken << QStringList{};
    // Walking back from (2, 1) passes the middle at (1, 1) and reaches water at (0, 1) without
    // meeting a start.
    QTest::newRow("end without a start") << broken << 2 << 1 << broken << QStringList{};
    QTest::newRow("second middle whose end was hit") << broken << 2 << 5 << broken << QStringList{};
    QTest::newRow("start whose end was hit") << broken << 0 << 0 << broken << QStringList{};
    QTest::newRow("water") << broken << 5 << 5 << broken << QStringList{};
    QTest::newRow("miss") << broken << 0 << 3 << broken << QStringList{};
    QTest::newRow("hit") << broken << 1 << 3 << broken << QStringList{};
}

void RulesTest::removalFollowsTheEndCodesOnTheClickedAxis()
{
    checkRemoval();
}

// Lays every size and orientation at (2, 5), then removes it by clicking each of its cells in
// turn.
void RulesTest::layingThenRemovingRestoresTheBoardCellForCell_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("cell");
    for (int size = 1; size <= 4; ++size)
        for (bool vertical : {false, true})
            for (int cell = 0; cell < size; ++cell)
                QTest::addRow("%s, cell %d", qPrintable(shipName(size, vertical)), cell) << size << vertical << cell;
}

void RulesTest::layingThenRemovingRestoresTheBoardCellForCell()
{
    QFETCH(int, size);
    QFETCH(bool, vertical);
    QFETCH(int, cell);
    // The ship goes to (2, 5), with a ship one water cell past either end on both axes.
    const QStringList board = {
        "o.<>..^...",
        "......|..*",
        "..^...v...",
        "..v.X.....",
        "..........",
        "o......<>.",
        "..........",
        "....*.....",
        "..........",
        ".o.....<=>",
    };
    THrac player("Petr");
    FillGrid(player, board);
    RecordingWindow window(player);

    QVERIFY(player.ApplyTool(ToolValue(size), vertical, 2, 5, window));
    QCOMPARE(GridRows(player), withShip(board, size, vertical, 2, 5));
    // The flag given here is the opposite of the one used to lay the ship, so the removal must go
    // by the cell's codes alone.
    player.ApplyTool(ToolWater, !vertical, vertical ? 2 : 2 + cell, vertical ? 5 + cell : 5, window);

    // The neighbours one cell past either end, the miss and the hit all remain, so only the new
    // ship was taken off.
    QCOMPARE(GridRows(player), board);
    QCOMPARE(window.log(), QStringList{QStringLiteral("give back %1").arg(size)});
}

// Each row writes code at (x, y) over a fixed board and sets the count, then lists the expected
// code and count afterwards, Fire's result and the window calls. Water becomes a miss and leaves
// the count alone; every ship code becomes a hit and takes one off. The winner is announced
// whenever the count is exactly 0 after the shot, even on a miss at 0, but not when a hit takes it
// from 0 to -1.
void RulesTest::shotMarksTheCellAndAnnouncesAtACountOfExactlyZero_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("leftBefore");
    QTest::addColumn<int>("codeAfter");
    QTest::addColumn<int>("leftAfter");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<QStringList>("log");

    const QByteArray petr("Petr");
    const QStringList petrWins = {"announce Vyhral Petr", "hide"};
    QTest::newRow("water is a miss") << petr << 4 << 4 << CellWater << 20 << CellMiss << 20 << false << QStringList{};
    QTest::newRow("a miss in the corner") << petr << 0 << 0 << CellWater << 20 << CellMiss << 20 << false << QStringList{};
    // Every ship code from CellSingle to CellVertEnd is tried at (9, 9), overwriting the board's
    // miss there first.
    for (CellCode ship = CellSingle; ship <= CellVertEnd; ++ship)
        QTest::addRow("ship code %d is a hit", ship) << petr << 9 << 9 << ship << 20 << CellHit << 19 << true << QStringList{};
    QTest::newRow("hit leaving one") << petr << 3 << 7 << CellHorzMid << 2 << CellHit << 1 << true << QStringList{};
    QTest::newRow("miss with one left") << petr << 3 << 7 << CellWater << 1 << CellMiss << 1 << false << QStringList{};
    QTest::newRow("last hit") << petr << 3 << 7 << CellHorzMid << 1 << CellHit << 0 << true << petrWins;
    QTest::newRow("last hit in the corner") << petr << 9 << 0 << CellVertStart << 1 << CellHit << 0 << true << petrWins;
    QTest::newRow("miss at zero, as loaded") << petr << 5 << 5 << CellWater << 0 << CellMiss << 0 << false << petrWins;
    QTest::newRow("hit below zero") << petr << 5 << 5 << CellSingle << 0 << CellHit << -1 << true << QStringList{};
    QTest::newRow("miss below zero") << petr << 5 << 5 << CellWater << -1 << CellMiss << -1 << false << QStringList{};
    QTest::newRow("empty name") << QByteArray() << 0 << 9 << CellSingle << 1 << CellHit << 0 << true
                                << QStringList{"announce Vyhral ", "hide"};
    // Bytes outside ASCII must reach the window unchanged, one code point per byte.
    const QByteArray jiri("Ji\xF8\xED");
    QTest::newRow("code page 1250 name") << jiri << 0 << 9 << CellSingle << 1 << CellHit << 0 << true
                                         << QStringList{"announce Vyhral " + QString::fromLatin1(jiri), "hide"};
}

void RulesTest::shotMarksTheCellAndAnnouncesAtACountOfExactlyZero()
{
    QFETCH(QByteArray, name);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, code);
    QFETCH(int, leftBefore);
    QFETCH(int, codeAfter);
    QFETCH(int, leftAfter);
    QFETCH(bool, hit);
    QFETCH(QStringList, log);
    const QStringList board = {
        "o...<>....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "........X*",
    };
    THrac player(name.toStdString());
    FillGrid(player, board);
    // Cells is indexed [x][y]; this can overwrite a cell of the picture, as when the corner miss
    // row puts water over the single at (0, 0).
    player.Cells[x][y] = code;
    player.CellsLeft = leftBefore;
    RecordingWindow window(player);

    const bool result = player.Fire(x, y, window);

    QStringList shot = board;
    // The expected grid differs from the picture only at the shot cell.
    shot[y][x] = QLatin1Char(CharOfCode(codeAfter));
    QCOMPARE(GridRows(player), shot);
    QCOMPARE(player.CellsLeft, leftAfter);
    QCOMPARE(result, hit);
    QCOMPARE(window.log(), log);
    // The message box already looks at the shot's result.
    for (const RecordingWindow::Call& call : window.calls) {
        QCOMPARE(call.board, shot);
        QCOMPARE(call.cellsLeft, leftAfter);
    }
}

// The fleet holds one 4, two 3s, three 2s and four singles, twenty cells in all; firing over it
// row by row must announce only on the last ship cell.
void RulesTest::wholeFleetIsWonAtItsTwentiethHitAndNotBefore()
{
    const QStringList fleet = {
        "<==>..o..^",
        ".........|",
        "^.<=>....v",
        "v.........",
        "....o..<>.",
        "o.........",
        "..........",
        "..^.......",
        "..v.......",
        "o.........",
    };
    THrac player("Eva");
    FillGrid(player, fleet);
    RecordingWindow window(player);

    // Both loops stop once hits reach FleetCells, so the last shot is the single at (0, 9) and no
    // water after it is fired at.
    int hits = 0;
    for (int y = 0; y < GridSize && hits < FleetCells; ++y)
        for (int x = 0; x < GridSize && hits < FleetCells; ++x) {
            // Ship codes are the positive ones, and the cell is read before the shot turns it into
            // a hit.
            const bool ship = player.Cells[x][y] > 0;
            hits += ship ? 1 : 0;
            QCOMPARE(player.Fire(x, y, window), ship);
            // Every shot before the twentieth hit, misses included, must leave the window
            // untouched; the message names the shot that called it.
            if (hits < FleetCells)
                QVERIFY2(window.calls.isEmpty(), qPrintable(QStringLiteral("after the shot at (%1, %2)").arg(x).arg(y)));
        }

    QCOMPARE(hits, FleetCells);
    QCOMPARE(player.CellsLeft, 0);
    // The announcement comes first and then the hide, each exactly once.
    QCOMPARE(window.log(), (QStringList{"announce Vyhral Eva", "hide"}));
}

// No application object is created, since the recording window needs none.
QTEST_APPLESS_MAIN(RulesTest)

#include "tst_rules.moc"
