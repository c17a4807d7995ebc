#pragma once

#include <QString>

struct GameState;

// Loads the ten pictures of the set in `folder` (ending in the path separator) into
// the game's Pictures, slot by slot from code -2 to 7, each slot holding a new empty picture before its
// file is read. The first file that fails ends the load and is thrown: the lower slots keep
// the new set, the higher ones the old. Clears HitAgain; redraws nothing.
void LoadPictureSet(GameState& game, const QString& folder);

// A set's folder string: its folder (PictureSets.h) and this system's separator.
QString PictureFolder(const char* name);
