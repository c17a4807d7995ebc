#pragma once

#include <QColor>
#include <QFont>

// The look the game's two windows share: navy panels with aqua text, yellow for the palette
// tool in use.
inline const QColor Navy(0, 0, 128);
inline const QColor Aqua(0, 255, 255);
inline const QColor Yellow(255, 255, 0);
// The keyboard's cursor on the board: no picture of the three sets has it, so it stands
// out on their blue, teal and grey water, their grey and white ships and their fire.
inline const QColor CursorRed(255, 0, 0);

// The game's type at `pixels` pixels: Liberation Sans, which has the metrics of the common
// Windows sans the windows were laid out for.
QFont GameFont(int pixels, bool bold = false, bool italic = false, bool underline = false);
