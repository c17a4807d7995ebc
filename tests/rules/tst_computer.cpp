#include "BoardWindow.h"
#include "CellCodes.h"
#include "Fleet.h"
#include "RandomFleet.h"
#include "THrac.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTest>

#include <cstdint>
#include <random>
#include <string>

namespace {

class NoWindow final : public BoardWindow {
public:
    void AnnounceWinner(const std::string&) override {}
    void HideBoard() override {}
    void GiveBack(std::uint8_t) override {}
};

QByteArray gridBytes(const THrac& player)
{
    return QByteArray(reinterpret_cast<const char*>(player.Cells), sizeof player.Cells);
}

} // namespace

class ComputerTest : public QObject {
    Q_OBJECT

private slots:
    void randomFleetsAreWholeLegalAndNeverRepeat();
};

void ComputerTest::randomFleetsAreWholeLegalAndNeverRepeat()
{
    std::mt19937 random(2024);
    THrac fleet("Počítač");
    NoWindow window;
    QSet<QByteArray> seen;
    for (int draw = 0; draw < 3000; ++draw) {
        LayRandomFleet(fleet, random);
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
                if (code != CellSingle && code != CellHorzStart && code != CellVertStart)
                    continue;
                const bool vertical = code == CellVertStart;
                int size = 1;
                if (code != CellSingle) {
                    const CellCode end = code + 2;
                    while (size < LongestShip && (vertical ? y + size : x + size) < GridSize
                           && (vertical ? fleet.Cells[x][y + size] : fleet.Cells[x + size][y]) != end)
                        ++size;
                    ++size;
                }
                QVERIFY2(relaid.ApplyTool(ToolValue(size), vertical, x, y, window),
                         qPrintable(QStringLiteral("fleet %1: the ship at (%2, %3) breaks the rule").arg(draw).arg(x).arg(y)));
                ++ships[size];
            }
        QCOMPARE(ships, ShipsOfSize);
        QCOMPARE(gridBytes(relaid), gridBytes(fleet));
    }

    std::mt19937 sameSeed(99), sameSeedAgain(99);
    THrac again("Eva");
    LayRandomFleet(fleet, sameSeed);
    LayRandomFleet(again, sameSeedAgain);
    QCOMPARE(gridBytes(again), gridBytes(fleet));
}

QTEST_APPLESS_MAIN(ComputerTest)

#include "tst_computer.moc"
