/*
 * Brings a fixture's window into named phases only through its menus, buttons, check boxes, board
 * clicks and queued name answers, and states which controls each phase should leave on.
 * AddPhaseRows pairs each phase with a row name for data-driven tests. EnterPhase reaches that
 * phase on a fresh window, and ControlsIn holds the expectation that DifferingControls compares
 * against the window. PartialFleet keeps the placing phases unfinished.
 */
#include "GamePhases.h"

#include "GameFixture.h"
#include "rules/CellCodes.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QTest>
#include <QToolButton>

const QStringList VerticalThreesFleet = {
    "o.o.o.o...",
    "..........",
    "^.^.^.<==>",
    "|.|.v.....",
    "v.v.......",
    "......<>..",
    "..........",
    "^.........",
    "v.........",
    "..........",
};

namespace {

// Four ships of a layout not finished yet.
const QStringList PartialFleet = {
    "<==>.<=>.^",
    ".........|",
    "<>.......v",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
};

// SpeedButton1 is the button DifferingControls reports as "Koniec Ťahu".
void ClickEndTurn(GameFixture& game)
{
    QTest::mouseClick(game.form->SpeedButton1, Qt::LeftButton);
}

} // namespace

void SinkFleet(GameFixture& game, const QStringList& rows)
{
    // Rows are read with y outer, and every character other than '.' counts as a ship cell.
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
            if (rows[y][x] != QLatin1Char('.'))
                game.ClickCell(x, y);
}

void EnterPhase(GameFixture& game, GamePhase phase)
{
    switch (phase) {
    case GamePhase::NoGame:
        break;
    case GamePhase::PlayerOnePlacing:
        // Only one name is queued because the layout stays unfinished, so no second prompt comes.
        // CheckBox2 is then clicked, leaving it changed in this phase.
        game.dialogs.inputAnswers.push_back(QStringLiteral("Adam"));
        game.form->Novhra2->trigger();
        game.LayFleet(PartialFleet);
        QTest::mouseClick(game.form->CheckBox2, Qt::LeftButton);
        break;
    case GamePhase::PlayerTwoPlacing:
        // Both names go in first, because Eva's is taken when SpeedButton2 finishes Adam's layout.
        game.dialogs.inputAnswers.push_back(QStringLiteral("Adam"));
        game.dialogs.inputAnswers.push_back(QStringLiteral("Eva"));
        game.form->Novhra2->trigger();
        game.LayFleet(SampleFleet);
        QTest::mouseClick(game.form->SpeedButton2, Qt::LeftButton);
        game.LayFleet(PartialFleet);
        break;
    case GamePhase::Battle:
        game.StartBattle(QStringLiteral("Adam"), QStringLiteral("Eva"), SampleFleet, VerticalThreesFleet);
        // Adam fires at (8, 9), water in VerticalThreesFleet, and passes the turn. Eva then fires
        // at (0, 0), the '<' that starts SampleFleet's four-cell ship.
        game.ClickCell(8, 9);
        ClickEndTurn(game);
        game.ClickCell(0, 0);
        break;
    case GamePhase::Won:
        game.StartBattle(QStringLiteral("Adam"), QStringLiteral("Eva"), SampleFleet, VerticalThreesFleet);
        SinkFleet(game, VerticalThreesFleet);
        break;
    case GamePhase::Ended:
        game.StartBattle(QStringLiteral("Adam"), QStringLiteral("Eva"), SampleFleet, VerticalThreesFleet);
        game.form->UkoniHru1->trigger();
        break;
    case GamePhase::NewGameAfterEnd:
        // This phase is reached through Ended, so the window keeps whatever that game left. Only
        // Dana's name is queued, since her layout stays unfinished.
        EnterPhase(game, GamePhase::Ended);
        game.dialogs.inputAnswers.push_back(QStringLiteral("Dana"));
        game.form->Novhra2->trigger();
        game.LayFleet(PartialFleet);
        break;
    case GamePhase::ComputerFiring:
        game.StartBattleAgainstComputer(QStringLiteral("Adam"), SampleFleet);
        // Adam's miss followed by the end-turn click hands the turn to the computer, whose timer
        // is left running for the test.
        game.MissTheComputer();
        ClickEndTurn(game);
        break;
    }
}

void AddPhaseRows(const std::function<void(const char* name, GamePhase phase)>& addRow)
{
    addRow("no game yet", GamePhase::NoGame);
    addRow("player 1 laying out", GamePhase::PlayerOnePlacing);
    addRow("player 2 laying out", GamePhase::PlayerTwoPlacing);
    addRow("battle, player 2 on turn", GamePhase::Battle);
    addRow("won", GamePhase::Won);
    addRow("ended", GamePhase::Ended);
    addRow("new game laid out after an ended one", GamePhase::NewGameAfterEnd);
    addRow("the computer firing", GamePhase::ComputerFiring);
}

namespace ControlsIn {

// A hidden "Koniec Ťahu" cannot be clicked, so only a shown one is held to enabled or not.
const ExpectedControls NoGame{true, false, false, false, false, false, std::nullopt, false};
// "Koniec Ťahu" appears with the first battle of a run and stays on screen afterwards.
ExpectedControls PlayerOnePlacing(bool done, bool battleBefore)
{
    // Fields follow ExpectedControls' order: newGame, endGame, save, palette, done, endTurnShown,
    // endTurn, board. While player 1 lays out, the game cannot be ended.
    return {false, false, false, true, done, battleBefore, battleBefore ? std::optional(false) : std::nullopt, true};
}
ExpectedControls PlayerTwoPlacing(bool done, bool battleBefore)
{
    // This differs from player 1's layout only in endGame, which is on.
    return {false, true, false, true, done, battleBefore, battleBefore ? std::optional(false) : std::nullopt, true};
}
const ExpectedControls MayFire{false, true, true, false, std::nullopt, true, false, true};
// This differs from MayFire only in endTurn, which turns on after a miss.
const ExpectedControls TurnOver{false, true, true, false, std::nullopt, true, true, true};
const ExpectedControls Won{false, true, true, false, std::nullopt, true, false, false};
// While the computer fires: nothing to save, nothing to click.
const ExpectedControls ComputerFiring{false, true, false, false, std::nullopt, true, false, true};
ExpectedControls Ended(bool palette, bool endTurnShown)
{
    // Every new-game action is on again, while ending, saving, Hotovo, end turn and the board are
    // off.
    return {true, false, false, palette, false, endTurnShown, false, false};
}

} // namespace ControlsIn

QString DifferingControls(const GameFixture& game, const ExpectedControls& expected)
{
    QStringList out;
    auto check = [&out](const char* what, bool actual, std::optional<bool> wanted) {
        // A nullopt expectation is never reported, whatever the control shows.
        if (wanted && actual != *wanted)
            out << QString::fromUtf8(what) + (actual ? QStringLiteral(" is on") : QStringLiteral(" is off"));
    };
    const TForm1& w = *game.form;
    check("Nová hra", w.Novhra2->isEnabled(), expected.newGame);
    check("Hra s počítačom", w.Hraspoitaom1->isEnabled(), expected.newGame);
    check("Založiť hru v sieti", w.ZaloitHruVSieti1->isEnabled(), expected.newGame);
    check("Pripojiť sa k hre v sieti", w.PripojitSa1->isEnabled(), expected.newGame);
    check("Ukončiť Hru", w.UkoniHru1->isEnabled(), expected.endGame);
    check("Načítať hru", w.Natahru1->isEnabled(), true);
    check("Uložiť hru", w.Uloihru1->isEnabled(), expected.save);
    check("palette shown", w.Panel1->isVisible(), expected.palette);
    check("Hotovo enabled", w.SpeedButton2->isEnabled(), expected.done);
    check("Koniec Ťahu shown", w.SpeedButton1->isVisible(), expected.endTurnShown);
    check("Koniec Ťahu enabled", w.SpeedButton1->isEnabled(), expected.endTurn);
    check("board shown", w.Image1->isVisible(), expected.board);
    // For example, if only a disabled "Hotovo" was expected to be enabled, the result is "Hotovo
    // enabled is off".
    return out.join(QStringLiteral(", "));
}
