#pragma once

#include "BoardPicture.h"
#include "platform/ScriptedDialogs.h"
#include "rules/CellCodes.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TForm1;
class THrac;
struct GameState;

// The solid colour every test picture of `code` is filled with in the set `set` (0, 1, 2),
// so a cell's drawn code can be read back from one pixel.
QColor TestColour(int set, CellCode code);

// Writes a picture set of ten solid 40 x 40 BMPs into `folder` (created); `missing` codes
// are left out.
void MakeSolidPictureSet(const QString& folder, int set, const QList<CellCode>& missing = {});

// A whole legal fleet of ten ships, both orientations, touching the board's edges.
extern const QStringList SampleFleet;

// Runs each test in a fresh temporary working folder holding the picture sets "obr/",
// "obr2/" and "obr3/" (solid colours 0, 1, 2) and a main window driven through scripted
// boxes, shown offscreen, its computer set to "Ťažký" through the menu as a player sets it.
class GameFixture {
public:
    explicit GameFixture(bool withPictures = true);
    ~GameFixture();

    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    QTemporaryDir folder;

    // The state of the game in `form`.
    GameState& state() const;

    // A click with `button` in the middle of cell (x, y) of the board image.
    void ClickCell(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    // Lays `rows` (a legal fleet, no hits or misses) by clicking the palette and the board
    // as a player would, ticking the "Zvislo" boxes as needed.
    void LayFleet(const QStringList& rows);
    // "Nová hra" with both names answered, both fleets laid and "Hotovo" clicked twice:
    // the battle with player 1 on turn.
    void StartBattle(const QString& name1, const QString& name2, const QStringList& fleet1,
                     const QStringList& fleet2);
    // "Hra s počítačom" with player 1's name answered, `fleet1` laid and "Hotovo" clicked:
    // the battle against the computer, player 1 on turn.
    void StartBattleAgainstComputer(const QString& name1, const QStringList& fleet1);
    // Player 1 fires at the first cell of the computer's fleet, column by column, that is
    // water not fired at yet: a miss.
    void MissTheComputer();
    // One tick of the computer's timer, delivered to it as the event loop delivers one, so
    // that it runs through the window's wiring; false, and nothing done, when the timer is
    // not running.
    bool ComputerTick();
    // Ticks until the timer stops; the number of ticks, or -1 when 100 were not enough.
    int FinishComputerTurn();
    // The code drawn in cell (x, y) of the board surface, read from its middle pixel for
    // the picture set `set`; INT_MIN when no test picture is there (white or a mix).
    int DrawnCode(int x, int y, int set = 0) const;
    // A whole board as drawn, in FillGrid's characters ('?' for an unknown pixel).
    QStringList DrawnRows(int set = 0) const;

private:
    QString previousFolder_;
};

// The game state of a fixture, however the test holds it.
inline GameState& StateOf(const GameFixture& game) { return game.state(); }
inline GameState& StateOf(const std::unique_ptr<GameFixture>& game) { return game->state(); }
