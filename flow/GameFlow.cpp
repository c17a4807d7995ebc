// The running game: new game, the two layouts, the battle's turns, the end of a game.

#include "GameFlow.h"

#include "BoardCanvas.h"
#include "GameState.h"
#include "GameWindow.h"
#include "Tplocha.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/ShownText.h"
#include "computer/ComputerGunner.h"
#include "computer/RandomFleet.h"
#include "computer/ShotChart.h"

#include <algorithm>
#include <string_view>

namespace {

// Fills the palette for the layout `phase`: the whole fleet to lay, every ship along x,
// "Hotovo" not yet earned, tool 1.
void ResetPalette(GameWindow& window, Phase phase)
{
    for (int size = 1; size <= LongestShip; ++size) {
        window.SetCount(size, ShipsOfSize[size]);
        window.SetVertical(size, false);
    }
    ApplyPhase(window, phase, Command::Done);
    window.SelectFirstTool();
}

// An answer cancelled gives the default; an empty OK is an empty name.
std::string AskName(GameWindow& window, const QString& title)
{
    return ToCodePage(window.dialogs().InputBox(title, QStringLiteral("Meno"), title));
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

void ApplyPhase(GameWindow& window, Phase phase, Command command)
{
    switch (OfferOf(phase, command)) {
    case Offer::Yes:
        window.Offer(command, true);
        break;
    case Offer::No:
    case Offer::Earned:
        window.Offer(command, false);
        break;
    case Offer::AsItWas:
        break;
    }
}

void Tplocha::BeginFirstPlacement()
{
    Placing = true;
    window_.ShowPalette(true);
    Turn = 0;
    ResetPalette(window_, Phase::FirstLayout);
    ShowOpen(1);
}

void Tplocha::BeginSecondPlacement()
{
    Players[2] = std::make_unique<THrac>(AskName(window_, QStringLiteral("Hráč 2")));
    Turn = 1;
    ResetPalette(window_, Phase::SecondLayout);
    ShowOpen(2);
    BoardImage->SetShown(true);
    ApplyPhase(window_, Phase::SecondLayout, Command::EndGame);
}

void GameFlow::Novhra1Click()
{
    BeginNewGame(false);
}

void GameFlow::Hraspoitaom1Click()
{
    BeginNewGame(true);
}

void GameFlow::BeginNewGame(bool againstComputer)
{
    AgainstComputer = againstComputer;
    ApplyPhase(window_, Phase::FirstLayout, Command::Save);
    ApplyPhase(window_, Phase::FirstLayout, Command::NewGame);
    ApplyPhase(window_, Phase::FirstLayout, Command::NewComputerGame);
    window_.SetWidth(500);
    BoardImage = &window_.Board();
    BoardImage->SetShown(true);
    Players[1] = std::make_unique<THrac>(AskName(window_, QStringLiteral("Hráč 1")));
    BoardView = std::make_unique<Tplocha>(window_);
    BoardView->BeginFirstPlacement();
}

void GameFlow::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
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
        // "Koniec Ťahu" offered means the player has missed: his turn's shots are over.
        if (player.Cells[cellX][cellY] >= 0 && !window_.Offered(Command::EndTurn)) {
            player.Fire(cellX, cellY, *this);
            BoardView->ShowHidden(Turn + 1);
            if (!HitAgain)
                window_.Offer(Command::EndTurn, true);
            HitAgain = false;
        }
        return;
    }

    if (Tool == ToolWater) {
        player.ApplyTool(ToolWater, false, cellX, cellY, *this);
    } else if (Tool <= LongestShip) {
        const int left = window_.Count(Tool);
        if (left >= 1) {
            if (player.ApplyTool(Tool, window_.Vertical(Tool), cellX, cellY, *this))
                window_.SetCount(Tool, left - 1);
        }
    }
    int shipsLeft = 0;
    for (int size = 1; size <= LongestShip; ++size)
        shipsLeft += window_.Count(size);
    window_.Offer(Command::Done, shipsLeft == 0);
    BoardView->ShowOpen(Turn + 1);
}

void GameFlow::SpeedButton2Click()
{
    if (Turn == 0 && !AgainstComputer) {
        BoardImage->SetShown(false);
        BoardView->BeginSecondPlacement();
        return;
    }
    if (Turn == 0) {
        // The computer takes player 2's place without a name box: its fleet is laid at once
        // and never shown.
        auto computer = std::make_unique<THrac>(ToCodePage(QStringLiteral("Počítač")));
        LayRandomFleet(*computer, ComputerRandom);
        Players[2] = std::move(computer);
        ApplyPhase(window_, Phase::Battle, Command::EndGame);
    }
    window_.ShowPalette(false);
    window_.ShowEndTurn();
    ApplyPhase(window_, Phase::Battle, Command::EndTurn);
    Placing = false;
    Turn = 0;
    BoardView->ShowHidden(1);
    // From here on each player holds the fleet he fires at.
    std::swap(Players[1]->Cells, Players[2]->Cells);
    ApplyPhase(window_, Phase::Battle, Command::Save);
}

void GameFlow::SpeedButton1Click()
{
    Turn = 1 - Turn;
    if (ComputerOnTurn()) {
        // Player 1 watches his own fleet take the computer's shots, which the timer fires.
        // No save until they stop: a load resumes on player 1's turn and would skip the
        // rest of the computer's.
        BoardView->ShowOpen(2);
        BoardView->NamePlayerOnTurn();
        ApplyPhase(window_, Phase::ComputerFiring, Command::Save);
        window_.StartComputerTimer();
        ApplyPhase(window_, Phase::ComputerFiring, Command::EndTurn);
    } else {
        BoardView->ShowHidden(Turn + 1);
        ApplyPhase(window_, Phase::Battle, Command::EndTurn);
    }
}

void GameFlow::Timer1Timer()
{
    // No shot falls behind a box: the player could not follow it, and the box may be about
    // to end or replace the game. The shot waits for the next tick.
    if (window_.BoxOpen())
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
    window_.StopComputerTimer();
    window_.Offer(Command::EndTurn, !hit);
    // The computer's shots are over: the battle's save is back.
    ApplyPhase(window_, Phase::Battle, Command::Save);
}

void GameFlow::UkoniHru1Click()
{
    window_.StopComputerTimer();
    AgainstComputer = false;
    Players[1].reset();
    Players[2].reset();
    BoardView.reset();
    ApplyPhase(window_, Phase::NoGame, Command::EndGame);
    ApplyPhase(window_, Phase::NoGame, Command::NewGame);
    ApplyPhase(window_, Phase::NoGame, Command::NewComputerGame);
    ApplyPhase(window_, Phase::NoGame, Command::Save);
    GameEnded = true;
    window_.Board().SetShown(false);
    // Neither button may act on the freed players, nor on a later game's layout; each
    // stays shown or hidden as it was.
    ApplyPhase(window_, Phase::NoGame, Command::Done);
    ApplyPhase(window_, Phase::NoGame, Command::EndTurn);
}

void GameFlow::KoniecProgramu1Click()
{
    if (window_.Offered(Command::EndGame))
        UkoniHru1Click();
    window_.Close();
}

void GameFlow::AnnounceWinner(const std::string& text)
{
    // The text is "Vyhral " and the winner's name; only the name may need shortening.
    constexpr std::string_view Won = "Vyhral ";
    if (text.starts_with(Won))
        window_.dialogs().MessageBox(FromCodePage(std::string(Won)) + ShownName(FromCodePage(text.substr(Won.size()))));
    else
        window_.dialogs().MessageBox(ShownName(FromCodePage(text)));
}

void GameFlow::HideBoard()
{
    BoardImage->SetShown(false);
}

void GameFlow::GiveBack(std::uint8_t size)
{
    if (size >= 1 && size <= LongestShip)
        window_.SetCount(size, window_.Count(size) + 1);
}
