/*
 * Holds one window's game state, reset by the constructor, and answers two lookups: a cell code's
 * picture and a player's shown name.
 */
#include "GameState.h"

#include "Tplocha.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/ShownText.h"

#include <QCoreApplication>

GameState::GameState() { Reset(); }

GameState::~GameState() = default;

Bitmap* GameState::PictureFor(CellCode code) const
{
    // Out-of-range codes get null; otherwise the lowest code takes slot 0.
    if (code < LowestPictureCode || code > HighestPictureCode)
        return nullptr;
    return Pictures[code - LowestPictureCode].get();
}

QString GameState::ShownNameOf(int k) const
{
    // Only the untranslated computer name, compared as code page bytes, is translated; any other
    // name is shortened as stored.
    if (k == 2 && AgainstComputer && Players[2]->Name == ToCodePage(QString::fromUtf8(ComputerNameInFiles)))
        return QCoreApplication::translate("GameState", ComputerNameInFiles);
    return ShownName(FromCodePage(Players[k]->Name));
}

void GameState::Reset()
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
    AwaitingOpponent = false;
    HitAgain = false;
    GameEnded = false;
    AgainstComputer = false;
    SavePath.clear();
    ComputerRandom.seed(std::random_device{}());
    Habits = PlayerHabits();
}
