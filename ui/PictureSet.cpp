#include "PictureSet.h"

#include "PictureSets.h"

#include "TForm1.h"
#include "flow/GameState.h"
#include "platform/Bitmap.h"

#include <QDir>

QString PictureFolder(const char* name)
{
    return QString::fromLatin1(name) + QDir::separator();
}

void LoadPictureSet(const QString& folder)
{
    // Qt paints every widget through its own back buffer, so the window is double-buffered
    // from its creation on; nothing to switch here.
    HitAgain = false;
    for (CellCode code = LowestPictureCode; code <= HighestPictureCode; ++code) {
        auto& slot = Pictures[code - LowestPictureCode];
        // The slot holds the new, empty picture before its file is read: a failing file
        // leaves it empty and the higher slots with the set before.
        slot = std::make_unique<Bitmap>();
        slot->LoadFromFile(folder + QString::number(code) + QStringLiteral(".bmp"));
    }
}

void TForm1::FormCreate()
{
    LoadPictureSet(PictureFolder(PictureSets[0].Folder));
}

void TForm1::Klasik1Click()
{
    LoadPictureSet(PictureFolder(PictureSets[0].Folder));
}

void TForm1::GrafikaalaDOS1Click()
{
    LoadPictureSet(PictureFolder(PictureSets[1].Folder));
}

void TForm1::GrafikaalaDOS21Click()
{
    LoadPictureSet(PictureFolder(PictureSets[2].Folder));
}
