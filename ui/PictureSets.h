#pragma once

#include <QtGlobal>

// The game's picture sets, in the order of the "Grafika" menu: the menu caption ("&" before
// its Alt letter) and the folder below the working folder that holds the set's ten BMPs,
// named by cell code. The first set is the one loaded at start-up. The folders are also
// listed in cmake/PictureSets.cmake, which installs them.
struct PictureSetRow {
    const char* Caption;
    const char* Folder;
};

inline constexpr PictureSetRow PictureSets[] = {
    {QT_TRANSLATE_NOOP("PictureSets", "&Klasik"), "obr"},
    {QT_TRANSLATE_NOOP("PictureSets", "&Stará"), "obr2"},
    {QT_TRANSLATE_NOOP("PictureSets", "St&aršia"), "obr3"},
};
inline constexpr int PictureSetCount = sizeof PictureSets / sizeof PictureSets[0];
