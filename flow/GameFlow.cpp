// The running game: new game, the two layouts, the battle's turns, the end of a game.

#include "GameState.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "rules/ComputerGunner.h"
#include "rules/RandomFleet.h"
#include "rules/ShotChart.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"
#include "ui/Tplocha.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Fills the palette for a new layout: the whole fleet to lay, every ship along x, tool 1.
void ResetPalette()
{
    for (int size = 1; size <= LongestShip; ++size) {
        Form1->SetCount(size, ShipsOfSize[size]);
        if (QCheckBox* vertical = Form1->VerticalBox(size))
            vertical->setChecked(false);
    }
    Form1->SpeedButton2->setEnabled(false);
    Form1->Label1Click();
}

// An answer cancelled gives the default; an empty OK is an empty name.
std::string AskName(const QString& title)
{
    return ToCodePage(Form1->dialogs().InputBox(title, QStringLiteral("Meno"), title));
}

// In a game against the computer, Players[2] is the computer; Turn is 1 only in the battle.
bool ComputerOnTurn()
{
    return AgainstComputer && Turn == 1;
}

// Whether the grid has a cell that has been neither hit nor missed.
bool AnyCellLeftToFire(const THrac& player)
{
    return std::any_of(&player.Cells[0][0], &player.Cells[0][0] + GridSize * GridSize,
                       [](CellCode c) { return c != CellHit && c != CellMiss; });
}

} // namespace

void Tplocha::BeginFirstPlacement()
{
    Placing = true;
    Form1->Panel1->show();
    Turn = 0;
    ResetPalette();
    ShowOpen(1);
}

void Tplocha::BeginSecondPlacement()
{
    Players[2] = std::make_unique<THrac>(AskName(QStringLiteral("Hráč 2")));
    Turn = 1;
    ResetPalette();
    ShowOpen(2);
    BoardImage->show();
    Form1->UkoniHru1->setEnabled(true);
}

void TForm1::Novhra1Click()
{
    BeginNewGame(false);
}

void TForm1::Hraspoitaom1Click()
{
    BeginNewGame(true);
}

void TForm1::BeginNewGame(bool againstComputer)
{
    AgainstComputer = againstComputer;
    Uloihru1->setEnabled(false);
    SetNewGameEnabled(false);
    SetWidth(500);
    BoardImage = Image1;
    BoardImage->show();
    Players[1] = std::make_unique<THrac>(AskName(QStringLiteral("Hráč 1")));
    BoardView = std::make_unique<Tplocha>();
    BoardView->BeginFirstPlacement();
}

void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // Every button and modifier acts alike.
    const int cellX = x / CellPixels;
    const int cellY = y / CellPixels;
    if (cellX < 0 || cellX >= GridSize || cellY < 0 || cellY >= GridSize)
        return;
    THrac& player = *Players[Turn + 1];

    if (!Placing) {
        // The computer's turn belongs to the computer: the board only shows its shots.
        if (ComputerOnTurn())
            return;
        if (player.Cells[cellX][cellY] >= 0 && !SpeedButton1->isEnabled()) {
            player.Fire(cellX, cellY, *this);
            BoardView->ShowHidden(Turn + 1);
            if (!HitAgain)
                SpeedButton1->setEnabled(true);
            HitAgain = false;
        }
        return;
    }

    if (Tool == ToolWater) {
        player.ApplyTool(ToolWater, false, cellX, cellY, *this);
    } else if (Tool <= LongestShip) {
        const int left = Count(Tool);
        if (left >= 1) {
            const QCheckBox* vertical = VerticalBox(Tool);
            const bool alongY = vertical && vertical->isChecked();
            if (player.ApplyTool(Tool, alongY, cellX, cellY, *this))
                SetCount(Tool, left - 1);
        }
    }
    int shipsLeft = 0;
    for (int size = 1; size <= LongestShip; ++size)
        shipsLeft += Count(size);
    SpeedButton2->setEnabled(shipsLeft == 0);
    BoardView->ShowOpen(Turn + 1);
}

void TForm1::SpeedButton2Click()
{
    if (Turn == 0 && !AgainstComputer) {
        BoardImage->hide();
        BoardView->BeginSecondPlacement();
        return;
    }
    if (Turn == 0) {
        // The computer takes player 2's place without a name box: its fleet is laid at once
        // and never shown.
        auto computer = std::make_unique<THrac>(ToCodePage(QStringLiteral("Počítač")));
        LayRandomFleet(*computer, ComputerRandom);
        Players[2] = std::move(computer);
        UkoniHru1->setEnabled(true);
    }
    Panel1->hide();
    SpeedButton1->show();
    SpeedButton1->setEnabled(false);
    Placing = false;
    Turn = 0;
    BoardView->ShowHidden(1);
    // From here on each player holds the fleet he fires at.
    std::swap(Players[1]->Cells, Players[2]->Cells);
    Uloihru1->setEnabled(true);
}

void TForm1::SpeedButton1Click()
{
    Turn = 1 - Turn;
    if (ComputerOnTurn()) {
        // Player 1 watches his own fleet take the computer's shots, which the timer fires.
        // No save until they stop: a load resumes on player 1's turn and would skip the
        // rest of the computer's.
        BoardView->ShowOpen(2);
        BoardView->NamePlayerOnTurn();
        Uloihru1->setEnabled(false);
        Timer1->start();
    } else {
        BoardView->ShowHidden(Turn + 1);
    }
    SpeedButton1->setEnabled(false);
}

void TForm1::Timer1Timer()
{
    // No shot falls behind a box: the player could not follow it, and the box may be about
    // to end or replace the game. The shot waits for the next tick.
    if (QApplication::activeModalWidget())
        return;
    THrac& computer = *Players[2];
    // Only a hand-made file leaves no cell to fire at; the turn then ends as after a miss.
    bool hit = false;
    if (AnyCellLeftToFire(computer)) {
        const GridPoint shot = ChooseShot(ShotChart::FromGrid(computer.Cells), ComputerRandom);
        computer.Fire(shot.x, shot.y, *this);
        BoardView->ShowOpen(2);
        hit = HitAgain;
        HitAgain = false;
    }
    // A hit fires again, unless it won; a miss hands "Koniec Ťahu" to player 1.
    if (hit && computer.CellsLeft != 0)
        return;
    Timer1->stop();
    SpeedButton1->setEnabled(!hit);
    Uloihru1->setEnabled(true);
}

void TForm1::UkoniHru1Click()
{
    Timer1->stop();
    AgainstComputer = false;
    Players[1].reset();
    Players[2].reset();
    BoardView.reset();
    UkoniHru1->setEnabled(false);
    SetNewGameEnabled(true);
    Uloihru1->setEnabled(false);
    GameEnded = true;
    Image1->hide();
    // Neither button may act on the freed players, nor on a later game's layout; each
    // stays shown or hidden as it was.
    SpeedButton2->setEnabled(false);
    SpeedButton1->setEnabled(false);
}

void TForm1::KoniecProgramu1Click()
{
    if (UkoniHru1->isEnabled())
        UkoniHru1Click();
    close();
}
