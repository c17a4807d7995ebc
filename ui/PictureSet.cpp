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

void LoadPictureSet(GameState& game, const QString& folder)
{
    // Qt paints every widget through its own back buffer, so the window is double-buffered
    // from its creation on; nothing to switch here.
    game.HitAgain = false;
    for (CellCode code = LowestPictureCode; code <= HighestPictureCode; ++code) {
        auto& slot = game.Pictures[code - LowestPictureCode];
        // The slot holds the new, empty picture before its file is read: a failing file
        // leaves it empty and the higher slots with the set before.
        slot = std::make_unique<Bitmap>();
        slot->LoadFromFile(folder + QString::number(code) + QStringLiteral(".bmp"));
    }
}

namespace {

// The set in row `set` of the "Grafika" menu's table.
void LoadMenuSet(GameState& game, int set)
{
    LoadPictureSet(game, PictureFolder(PictureSets[set].Folder));
}

} // namespace

// The first set is the one the window opens with.
void TForm1::FormCreate() { LoadMenuSet(game_.State(), 0); }
void TForm1::Klasik1Click() { LoadMenuSet(game_.State(), 0); }
void TForm1::GrafikaalaDOS1Click() { LoadMenuSet(game_.State(), 1); }
void TForm1::GrafikaalaDOS21Click() { LoadMenuSet(game_.State(), 2); }
