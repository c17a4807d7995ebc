#pragma once

#include "rules/THrac.h"

#include <QList>
#include <QPoint>
#include <QStringList>

#include <utility>

// A grid written as ten rows of ten characters, row y top to bottom, so that a board in a
// test reads like the board it describes: '.' water, 'o' a one-cell ship, '<' '=' '>' start,
// middle, end along x, '^' '|' 'v' along y, 'X' a hit, '*' a miss. Cells[x][y] is rows[y][x].

// Throws std::invalid_argument for a board that is not 10 x 10 or holds another character.
void FillGrid(THrac& player, const QStringList& rows);
// '?' stands for a code no character is drawn for.
QStringList GridRows(const THrac& player);
char CharOfCode(CellCode code);
// What the hidden view shows of `rows`: the shots, everything else as water.
QStringList ShotsOnly(QStringList rows);
// `rows` with cell (x, y) written as `c`.
QStringList With(QStringList rows, int x, int y, char c);
inline QStringList With(QStringList rows, QPoint cell, char c) { return With(std::move(rows), cell.x(), cell.y(), c); }
// Ten rows of open water.
extern const QStringList Water;
// The cells of `rows` that are not water, row by row.
QList<QPoint> ShipCells(const QStringList& rows);
