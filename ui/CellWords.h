#pragma once

#include "rules/CellCodes.h"

#include <QPoint>
#include <QString>

// The words the board says of its cells, to a screen reader: every such text is here.

// "A1" ... "J10": the column's letter along x, the row's number along y.
QString CellName(QPoint cell);
// What a player may know of a cell of code `code` in the view drawn: the open view
// ("voda", "loď", "zásah", "vedľa") or the hidden one, which never tells a ship from water
// ("nevystrelené", "zásah", "vedľa").
QString CellKnowledge(CellCode code, bool open);
// A shot's result as the reader announces it: "E5: zásah", "E5: vedľa".
QString ShotReport(QPoint cell, bool hit);
// The cell and what is known of it: "E5: nevystrelené".
QString CellReport(QPoint cell, CellCode code, bool open);
