/*
 * Builds the game's font: Liberation Sans at an exact pixel size, with a sans-serif fallback hint.
 */
#include "GameLook.h"

QFont GameFont(int pixels, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}
