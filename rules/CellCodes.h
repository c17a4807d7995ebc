#pragma once

#include <cstdint>

// One signed code per grid cell. A cell holds a ship exactly when its code is above 0;
// a code below 0 marks a cell that has been fired at.
using CellCode = std::int32_t;

inline constexpr CellCode CellHit = -2;
inline constexpr CellCode CellMiss = -1;
inline constexpr CellCode CellWater = 0;
inline constexpr CellCode CellSingle = 1;
inline constexpr CellCode CellHorzStart = 2;
inline constexpr CellCode CellHorzMid = 3;
inline constexpr CellCode CellHorzEnd = 4;
inline constexpr CellCode CellVertStart = 5;
inline constexpr CellCode CellVertMid = 6;
inline constexpr CellCode CellVertEnd = 7;

// The codes that have a picture of their own.
inline constexpr CellCode LowestPictureCode = CellHit;
inline constexpr CellCode HighestPictureCode = CellVertEnd;

// Palette tools: 0 takes a ship off the grid, 1 ... 4 lay a ship of that many cells.
using ToolValue = std::uint8_t;
inline constexpr ToolValue ToolWater = 0;
