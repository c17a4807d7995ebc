#pragma once

// The board: GridSize x GridSize cells, Cells[x][y] with x the column and y the row. Cell
// (x, y) is drawn with its top-left corner at pixel (CellPixels * x, CellPixels * y), and
// a click at pixel (X, Y) is cell (X / CellPixels, Y / CellPixels).
inline constexpr int GridSize = 10;
inline constexpr int CellPixels = 40;
// The board image is two pixels short of ten cells: a press at 398 or beyond, or before 0,
// is off the board even where dividing by CellPixels would name a cell.
inline constexpr int BoardPixels = 398;

constexpr bool OnGrid(int x, int y) { return x >= 0 && x < GridSize && y >= 0 && y < GridSize; }
