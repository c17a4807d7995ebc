#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GameFixture;

// Player 2's fleet whenever EnterPhase starts a battle, SampleFleet being player 1's. Both
// of its three-cell ships stand upright. Cell (9, 9) is water in both fleets, so it is
// always free for a miss.
extern const QStringList VerticalThreesFleet;

// The player on turn fires at every ship cell of `rows`, row by row.
void SinkFleet(GameFixture& game, const QStringList& rows);

// A phase a test drives the game into, by the clicks and answers a player would give.
enum class GamePhase {
    NoGame,
    PlayerOnePlacing,  // Adam has laid four ships and clicked a "Zvislo" box
    PlayerTwoPlacing,  // Eva has laid four ships
    Battle,            // Eva on turn, Adam having missed and she hit
    Won,               // Adam sank VerticalThreesFleet
    Ended,             // "Ukončiť Hru" in a battle just begun
    NewGameAfterEnd,   // Dana has laid four ships after Ended
    ComputerFiring,    // the computer's timer runs, after Adam's miss
};

// Drives a freshly opened window into `phase`.
void EnterPhase(GameFixture& game, GamePhase phase);

// Adds one row for every phase, under the phase's name as a test row prints it.
void AddPhaseRows(const std::function<void(const char* name, GamePhase phase)>& addRow);

// What the window's controls should show in a phase; nullopt where the phase leaves a
// control as it was. "Načítať hru" is on in every phase.
struct ExpectedControls {
    bool newGame = false;  // "Nová hra", "Hra s počítačom" and both network games enabled
    bool endGame = false;  // "Ukončiť Hru" enabled
    bool save = false;     // "Uložiť hru" enabled
    std::optional<bool> palette;
    std::optional<bool> done;  // "Hotovo" enabled
    std::optional<bool> endTurnShown;
    std::optional<bool> endTurn;  // "Koniec Ťahu" enabled
    bool board = false;
};

// The controls of each phase, named after it. `done` is "Hotovo" enabled; `battleBefore`
// says a battle was fought earlier in this run, which leaves "Koniec Ťahu" on screen.
namespace ControlsIn {
extern const ExpectedControls NoGame;
ExpectedControls PlayerOnePlacing(bool done, bool battleBefore);
ExpectedControls PlayerTwoPlacing(bool done, bool battleBefore);
// The player on turn may fire.
extern const ExpectedControls MayFire;
// The player on turn has missed and may only pass the turn.
extern const ExpectedControls TurnOver;
extern const ExpectedControls Won;
extern const ExpectedControls ComputerFiring;
// `palette` and `endTurnShown` are as the ended game left them.
ExpectedControls Ended(bool palette, bool endTurnShown);
} // namespace ControlsIn

// Every control that differs from `expected`, named with what it shows ("Uložiť hru is
// on"), so a failure says which one; empty when the window shows what is expected.
QString DifferingControls(const GameFixture& game, const ExpectedControls& expected);

Q_DECLARE_METATYPE(GamePhase)
Q_DECLARE_METATYPE(ExpectedControls)
