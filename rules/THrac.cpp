/*
 * Applies the rules to one player's grid of cell codes. Fire turns a cell into a hit or a miss and
 * counts down CellsLeft; at zero it has the BoardWindow announce and hide the board. ApplyTool
 * lays a ship once CanPlace finds its cells and their edge neighbours are water. With ToolWater it
 * instead finds the ship from the start, middle and end codes around a cell, clears it and hands
 * its size back through the window.
 */
#include "THrac.h"

#include "BoardWindow.h"

#include <algorithm>
#include <utility>

std::int32_t ShipCells(const CellCode (&cells)[GridSize][GridSize])
{
    // Reads the 10 x 10 array as one run of 100 codes; hits, misses and water are 0 or below, so
    // only ship cells not yet fired at are counted.
    return static_cast<std::int32_t>(
        std::count_if(&cells[0][0], &cells[0][0] + GridSize * GridSize, [](CellCode c) { return c > 0; }));
}

namespace {

bool OnBoard(std::int32_t i) { return i >= 0 && i < GridSize; }

} // namespace

THrac::THrac(std::string name) : Name(std::move(name)), CellsLeft(FleetCells)
{
    for (auto& column : Cells)
        for (auto& cell : column)
            cell = CellWater;
}

bool THrac::Fire(std::int32_t x, std::int32_t y, BoardWindow& window)
{
    CellCode& cell = Cells[x][y];
    const bool hit = cell > 0;
    cell = hit ? CellHit : CellMiss;
    if (hit)
        --CellsLeft;
    // Tested after a miss too: a battle loaded with a count of 0 announces again.
    if (CellsLeft == 0) {
        window.AnnounceWinner(*this);
        window.HideBoard();
    }
    return hit;
}

bool THrac::CanPlace(int kind, std::int32_t x, std::int32_t y) const
{
    // Kind 13 is a three along y (size 3, dy 1); kind 3 is the same ship along x.
    const bool alongY = kind > 10;
    const int size = alongY ? kind - 10 : kind;
    const int dx = alongY ? 0 : 1;
    const int dy = alongY ? 1 : 0;

    // Only the far end is tested; the first cell is taken to be on the board already.
    if (!OnBoard(x + dx * (size - 1)) || !OnBoard(y + dy * (size - 1)))
        return false;

    // A neighbour off the board counts as water, so a ship may lie against the border.
    auto waterOrOffBoard = [this](std::int32_t cx, std::int32_t cy) {
        return !OnBoard(cx) || !OnBoard(cy) || Cells[cx][cy] == CellWater;
    };
    for (int i = 0; i < size; ++i) {
        const std::int32_t cx = x + dx * i;
        const std::int32_t cy = y + dy * i;
        if (Cells[cx][cy] != CellWater || !waterOrOffBoard(cx - 1, cy) || !waterOrOffBoard(cx + 1, cy)
            || !waterOrOffBoard(cx, cy - 1) || !waterOrOffBoard(cx, cy + 1))
            return false;
    }
    return true;
}

bool THrac::ApplyTool(ToolValue tool, bool vertical, std::int32_t x, std::int32_t y, BoardWindow& window)
{
    if (tool == ToolWater) {
        RemoveShipAt(x, y, window);
        return false;
    }
    if (tool > LongestShip)
        return false;

    const int size = tool;
    // A one-cell ship keeps kind 1, as CanPlace expects, whatever `vertical` says.
    const bool alongY = vertical && size > 1;
    if (!CanPlace(alongY ? 10 + size : size, x, y))
        return false;

    if (size == 1) {
        Cells[x][y] = CellSingle;
        return true;
    }
    const CellCode start = alongY ? CellVertStart : CellHorzStart;
    for (int i = 0; i < size; ++i) {
        // For a four along x the codes run 2, 3, 3, 4; along y they run 5, 6, 6, 7.
        const CellCode code = i == 0 ? start : i == size - 1 ? start + 2 : start + 1;
        if (alongY)
            Cells[x][y + i] = code;
        else
            Cells[x + i][y] = code;
    }
    return true;
}

void THrac::RemoveShipAt(std::int32_t x, std::int32_t y, BoardWindow& window)
{
    const CellCode c = Cells[x][y];
    if (c == CellSingle) {
        Cells[x][y] = CellWater;
        window.GiveBack(1);
        return;
    }
    // Water, hits and misses are left alone, and nothing is given back.
    if (c < CellHorzStart || c > CellVertEnd)
        return;

    const bool alongY = c >= CellVertStart;
    const CellCode S = alongY ? CellVertStart : CellHorzStart;
    const CellCode M = S + 1;
    const CellCode E = S + 2;
    const std::int32_t i = alongY ? y : x;

    // The cell at offset d along the ship's axis; a test off the board fails unread.
    auto holds = [&](int d, CellCode code) {
        if (!OnBoard(i + d))
            return false;
        return (alongY ? Cells[x][y + d] : Cells[x + d][y]) == code;
    };
    auto clear = [&](int from, int to, std::uint8_t size) {
        for (int d = from; d <= to; ++d)
            (alongY ? Cells[x][y + d] : Cells[x + d][y]) = CellWater;
        window.GiveBack(size);
    };

    // Longest ship first: at the shorter distances the partner code is water or cleared.
    if (c == S) {
        if (holds(3, E))
            clear(0, 3, 4);
        if (holds(2, E))
            clear(0, 2, 3);
        if (holds(1, E))
            clear(0, 1, 2);
    } else if (c == E) {
        if (holds(-3, S))
            clear(-3, 0, 4);
        if (holds(-2, S))
            clear(-2, 0, 3);
        if (holds(-1, S))
            clear(-1, 0, 2);
    } else if (c == M) {
        // Two middles look alike, so the ship is found from its ends. For a four along x at x = 2
        // ... 5 removed at x = 4, there is no start at d = -1, but there is a start at -2 and an
        // end at +1, so cells d = -2 ... 1 are cleared.
        if (holds(-1, S)) {
            if (holds(2, E))
                clear(-1, 2, 4);
            if (holds(1, E))
                clear(-1, 1, 3);
        }
        if (holds(-2, S) && holds(1, E))
            clear(-2, 1, 4);
    }
}
