#include "GameState.h"

#include "Tplocha.h"
#include "platform/Bitmap.h"

std::unique_ptr<THrac> Players[3];
std::array<std::unique_ptr<Bitmap>, 10> Pictures;
BoardCanvas* BoardImage = nullptr;
std::unique_ptr<Tplocha> BoardView;
std::uint8_t Tool = 0;
std::uint8_t Turn = 0;
bool Placing = false;
bool GameEnded = false;
QString SavePath;
bool AgainstComputer = false;
std::mt19937 ComputerRandom;

Bitmap* PictureFor(CellCode code)
{
    if (code < LowestPictureCode || code > HighestPictureCode)
        return nullptr;
    return Pictures[code - LowestPictureCode].get();
}

void ResetGameState()
{
    for (auto& player : Players)
        player.reset();
    for (auto& picture : Pictures)
        picture.reset();
    BoardImage = nullptr;
    BoardView.reset();
    Tool = 0;
    Turn = 0;
    Placing = false;
    HitAgain = false;
    GameEnded = false;
    SavePath.clear();
    AgainstComputer = false;
    ComputerRandom.seed(std::random_device{}());
}
