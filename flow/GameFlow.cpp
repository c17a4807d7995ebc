// The running game: new game, the two layouts, the battle's turns, the end of a game.

#include "GameFlow.h"

#include "BoardCanvas.h"
#include "ComputerOpponent.h"
#include "GameWindow.h"
#include "SecondPlayer.h"
#include "Tplocha.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/ShownText.h"

#include <QCoreApplication>

#include <utility>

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
    return ToCodePage(window.dialogs().InputBox(title, QCoreApplication::translate("GameFlow", "Meno"), title));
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

GameFlow::GameFlow(GameWindow& window) : window_(window), opponent_(std::make_unique<SecondPlayer>()) {}

GameFlow::~GameFlow() = default;

void ApplyStartCommands(GameWindow& window, Phase phase)
{
    for (Command command : StartCommands)
        ApplyPhase(window, phase, command);
}

void GameFlow::Novhra1Click()
{
    BeginGame(std::make_unique<SecondPlayer>());
}

void GameFlow::Hraspoitaom1Click()
{
    BeginGame(std::make_unique<ComputerOpponent>());
}

void GameFlow::ReplaceOpponent(std::unique_ptr<Opponent> opponent)
{
    retired_ = std::move(opponent_);
    opponent_ = std::move(opponent);
    state_.AgainstComputer = opponent_->IsComputer();
}

void GameFlow::BeginGame(std::unique_ptr<Opponent> opponent)
{
    ReplaceOpponent(std::move(opponent));
    ApplyPhase(window_, Phase::FirstLayout, Command::Save);
    ApplyStartCommands(window_, Phase::FirstLayout);
    window_.SetWidth(500);
    state_.BoardImage = &window_.Board();
    state_.BoardImage->SetShown(true);
    state_.Players[1] = std::make_unique<THrac>(AskName(window_, QCoreApplication::translate("GameFlow", "Hráč 1")));
    state_.BoardView = std::make_unique<Tplocha>(window_, state_);
    // Player 1's layout: a fresh palette on his empty grid.
    state_.Placing = true;
    window_.ShowPalette(true);
    state_.Turn = 0;
    ResetPalette(window_, Phase::FirstLayout);
    state_.BoardView->ShowOpen(1);
    window_.MovesBegin();
}

void GameFlow::BeginNetworkGame(std::unique_ptr<Opponent> opponent, int local, const std::string& name)
{
    ReplaceOpponent(std::move(opponent));
    ApplyPhase(window_, Phase::NetworkLayout, Command::Save);
    ApplyStartCommands(window_, Phase::NetworkLayout);
    ApplyPhase(window_, Phase::NetworkLayout, Command::EndGame);
    window_.SetWidth(500);
    state_.BoardImage = &window_.Board();
    state_.BoardImage->SetShown(true);
    state_.Players[local] = std::make_unique<THrac>(name);
    state_.Players[3 - local] = std::make_unique<THrac>(std::string());
    state_.BoardView = std::make_unique<Tplocha>(window_, state_);
    state_.GameEnded = false;
    state_.Placing = true;
    state_.AwaitingOpponent = false;
    window_.ShowPalette(true);
    state_.Turn = local - 1;
    ResetPalette(window_, Phase::NetworkLayout);
    state_.BoardView->ShowOpen(local);
    window_.MovesBegin();
}

void GameFlow::WaitForOpponentFleet()
{
    state_.AwaitingOpponent = true;
    window_.ShowPalette(false);
    ApplyPhase(window_, Phase::NetworkLayout, Command::Done);
    state_.BoardView->ShowOpen(state_.Turn + 1);
}

void GameFlow::WindowClosing()
{
    opponent_->Stop(*this);
    opponent_->Flush();
    if (retired_)
        retired_->Flush();
}

void GameFlow::BeginSecondPlacement()
{
    state_.Players[2] = std::make_unique<THrac>(AskName(window_, QCoreApplication::translate("GameFlow", "Hráč 2")));
    state_.Turn = 1;
    ResetPalette(window_, Phase::SecondLayout);
    state_.BoardView->ShowOpen(2);
    state_.BoardImage->SetShown(true);
    ApplyPhase(window_, Phase::SecondLayout, Command::EndGame);
    window_.MovesBegin();
}

void GameFlow::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // Every button and modifier acts alike. A press can arrive from outside the image (a
    // chorded click released beside it, the mouse grabbed by another button), and integer
    // division would round -15 / 40 to column 0.
    if (x < 0 || y < 0 || x >= BoardPixels || y >= BoardPixels)
        return;
    const int cellX = x / CellPixels;
    const int cellY = y / CellPixels;
    // The opponent's turn belongs to him: the board only shows his shots.
    if (!opponent_->PlaysHere(state_.Turn + 1) || state_.AwaitingOpponent)
        return;
    THrac& player = *state_.Players[state_.Turn + 1];

    if (!state_.Placing) {
        // "Koniec Ťahu" offered means the player has missed: his turn's shots are over.
        if (player.Cells[cellX][cellY] >= 0 && !window_.Offered(Command::EndTurn))
            opponent_->Aim(*this, cellX, cellY);
        return;
    }

    const std::uint8_t tool = state_.Tool;
    if (tool == ToolWater) {
        player.ApplyTool(ToolWater, false, cellX, cellY, *this);
    } else if (tool <= LongestShip) {
        const int left = window_.Count(tool);
        if (left >= 1) {
            if (player.ApplyTool(tool, window_.Vertical(tool), cellX, cellY, *this))
                window_.SetCount(tool, left - 1);
        }
    }
    int shipsLeft = 0;
    for (int size = 1; size <= LongestShip; ++size)
        shipsLeft += window_.Count(size);
    window_.Offer(Command::Done, shipsLeft == 0);
    state_.BoardView->ShowOpen(state_.Turn + 1);
}

void GameFlow::ShotAnswered(int x, int y, bool hit)
{
    THrac& player = *state_.Players[state_.Turn + 1];
    // A fleet fired at across the network is known only by its answers: a hit shows where
    // one of its ships stood.
    if (hit && player.Cells[x][y] <= CellWater)
        player.Cells[x][y] = CellSingle;
    state_.HitAgain = player.Fire(x, y, *this);
    state_.BoardView->ShowHidden(state_.Turn + 1);
    if (!state_.HitAgain)
        opponent_->TurnOver(*this);
    state_.HitAgain = false;
    window_.ShotFell(x, y, hit);
}

void GameFlow::SpeedButton2Click()
{
    opponent_->LayoutDone(*this);
}

void GameFlow::OpponentFleetReady()
{
    state_.AwaitingOpponent = false;
    ApplyPhase(window_, opponent_->BattlePhase(), Command::EndGame);
    window_.ShowPalette(false);
    window_.ShowEndTurn();
    ApplyPhase(window_, opponent_->BattlePhase(), Command::EndTurn);
    state_.Placing = false;
    state_.Turn = 0;
    // Player 1 at this screen sees a hidden grid drawn before the exchange: his own, whose
    // hidden view of a fresh layout is all water. A player 1 elsewhere fires first while
    // this screen watches its own fleet, which is Players[1]'s grid only after it.
    const bool firesHere = opponent_->PlaysHere(1);
    if (firesHere)
        state_.BoardView->ShowHidden(1);
    // From here on each player holds the fleet he fires at.
    std::swap(state_.Players[1]->Cells, state_.Players[2]->Cells);
    if (!firesHere)
        ShowTurn();
    ApplyPhase(window_, opponent_->BattlePhase(), Command::Save);
    window_.MovesBegin();
}

void GameFlow::ShowTurn()
{
    const int k = state_.Turn + 1;
    if (opponent_->PlaysHere(k)) {
        state_.BoardView->ShowHidden(k);
        return;
    }
    state_.BoardView->ShowOpen(k);
    state_.BoardView->NamePlayerOnTurn();
}

void GameFlow::SpeedButton1Click()
{
    PassTurn();
}

void GameFlow::PassTurn()
{
    state_.Turn = 1 - state_.Turn;
    ShowTurn();
    if (opponent_->PlaysHere(state_.Turn + 1)) {
        ApplyPhase(window_, opponent_->BattlePhase(), Command::EndTurn);
        window_.MovesBegin();
        return;
    }
    // The player here watches his own fleet take the opponent's shots. No save until they
    // stop: a load resumes on player 1's turn and would skip the rest of them.
    ApplyPhase(window_, opponent_->OpponentFiringPhase(), Command::Save);
    opponent_->TurnBegins(*this);
    ApplyPhase(window_, opponent_->OpponentFiringPhase(), Command::EndTurn);
}

bool GameFlow::OpponentFires(int x, int y)
{
    THrac& target = *state_.Players[state_.Turn + 1];
    opponent_->AnswerShot(*this, x, y, target.Cells[x][y] > 0);
    const bool hit = target.Fire(x, y, *this);
    state_.BoardView->ShowOpen(state_.Turn + 1);
    window_.ShotFell(x, y, hit);
    return hit;
}

void GameFlow::OpponentTurnEnded(bool won)
{
    window_.Offer(Command::EndTurn, !won);
    // The opponent's shots are over: the battle's save is back.
    ApplyPhase(window_, opponent_->BattlePhase(), Command::Save);
}

void GameFlow::Timer1Timer()
{
    opponent_->Tick(*this);
}

void GameFlow::UkoniHru1Click()
{
    opponent_->GameEnded(*this);
    opponent_->Stop(*this);
    ReplaceOpponent(std::make_unique<SecondPlayer>());
    state_.AwaitingOpponent = false;
    state_.Players[1].reset();
    state_.Players[2].reset();
    state_.BoardView.reset();
    ApplyPhase(window_, Phase::NoGame, Command::EndGame);
    ApplyStartCommands(window_, Phase::NoGame);
    ApplyPhase(window_, Phase::NoGame, Command::Save);
    state_.GameEnded = true;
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

void GameFlow::AnnounceWinner(const THrac& winner)
{
    // Only the name may need shortening, and the computer's is shown in the window's language.
    const QString name = &winner == state_.Players[2].get() ? state_.ShownNameOf(2)
                                                             : ShownName(FromCodePage(winner.Name));
    window_.dialogs().MessageBox(QCoreApplication::translate("GameFlow", "Vyhral ") + name);
}

void GameFlow::HideBoard()
{
    state_.BoardImage->SetShown(false);
}

void GameFlow::GiveBack(std::uint8_t size)
{
    if (size >= 1 && size <= LongestShip)
        window_.SetCount(size, window_.Count(size) + 1);
}

bool GameFlow::BoardTakesMoves() const
{
    const int k = state_.Turn + 1;
    if (!state_.BoardView || !state_.Players[k] || !opponent_->PlaysHere(k))
        return false;
    if (state_.Placing)
        return !state_.AwaitingOpponent;
    return !window_.Offered(Command::EndTurn) && state_.Players[k]->CellsLeft > 0 && opponent_->MayFire();
}
