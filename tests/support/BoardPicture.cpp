/*
 * Converts between test board pictures and a THrac's Cells, which are indexed [x][y], reading rows
 * as y and characters as x. CodeChars holds one character per code in code order, so an index plus
 * LowestPictureCode gives the code, and the reverse gives the character.
 */
#include "BoardPicture.h"

#include <cstring>
#include <stdexcept>

namespace {

const char CodeChars[] = "X*.o<=>^|v";  // codes -2 ... 7

CellCode CodeOf(QChar c)
{
    const char* at = c.isNull() ? nullptr : std::strchr(CodeChars, c.toLatin1());
    // strchr also matches the terminator, and toLatin1 gives 0 for characters outside Latin-1, so
    // both are refused here.
    if (!at || *at == '\0')
        throw std::invalid_argument("unknown board character");
    return CellCode(at - CodeChars) + LowestPictureCode;
}

} // namespace

char CharOfCode(CellCode code)
{
    // Codes outside the table print as '?', which makes a picture comparison fail instead of
    // reading past the table.
    return code >= LowestPictureCode && code <= HighestPictureCode ? CodeChars[code - LowestPictureCode] : '?';
}

void FillGrid(THrac& player, const QStringList& rows)
{
    if (rows.size() != GridSize)
        throw std::invalid_argument("a board has ten rows");
    for (int y = 0; y < GridSize; ++y) {
        if (rows[y].size() != GridSize)
            throw std::invalid_argument("a row has ten cells");
        for (int x = 0; x < GridSize; ++x)
            player.Cells[x][y] = CodeOf(rows[y][x]);
    }
}

QStringList GridRows(const THrac& player)
{
    QStringList rows;
    for (int y = 0; y < GridSize; ++y) {
        QString row;
        for (int x = 0; x < GridSize; ++x)
            row += QLatin1Char(CharOfCode(player.Cells[x][y]));
        rows << row;
    }
    return rows;
}

QStringList ShotsOnly(QStringList rows)
{
    for (QString& row : rows)
        for (QChar& c : row)
            if (c != QLatin1Char('X') && c != QLatin1Char('*'))
                c = QLatin1Char('.');
    return rows;
}

QStringList With(QStringList rows, int x, int y, char c)
{
    rows[y][x] = QLatin1Char(c);
    return rows;
}

const QStringList Water(GridSize, QString(GridSize, QLatin1Char('.')));

// Lists every cell that is not water, misses and hits included, row by row.
QList<QPoint> ShipCells(const QStringList& rows)
{
    QList<QPoint> cells;
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
            if (rows[y][x] != QLatin1Char('.'))
                cells << QPoint(x, y);
    return cells;
}
