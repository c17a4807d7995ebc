/*
 * A Qt Test suite that plays the game window through its menu actions, buttons and board clicks,
 * then checks the game state, the drawn board, the caption and which controls are offered. Small
 * helpers build each phase on a GameFixture. NewGame and Battle queue the name answers before the
 * action that asks for them, and ComputerBattle starts a game against the computer. Each test slot
 * gets a fresh fixture from init, and cleanup fails the slot if the scripted dialogs recorded
 * errors. Data-driven slots carry Step lambdas that reach a phase first, and the computer's turn
 * is stepped tick by tick through ComputerTick and audited by WatchComputerFire.
 */
#include "computer/ComputerGunner.h"
#include "computer/PlayerHabits.h"
#include "computer/ShotChart.h"
#include "flow/GameState.h"
#include "platform/CodePage.h"
#include "rules/THrac.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GamePhases.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "flow/Tplocha.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <utility>

namespace {

using Step = std::function<void(GameFixture&)>;

} // namespace

// Registers Step and std::optional<QString> with the meta-type system, which QTest::addColumn and
// QFETCH need before they can carry these types as data columns.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The selected palette label is drawn in Yellow and every other one in Aqua, as
// eachPaletteLabelSelectsItsToolInYellow checks for each of the five labels.
const QColor Yellow(255, 255, 0);
const QColor Aqua(0, 255, 255);

// Returns an empty string for a fresh palette and one phrase per deviation otherwise. All
// deviations are joined, so a single QCOMPARE against an empty QString prints every difference at
// once instead of stopping at the first.
QString PaletteDifferences(const GameFixture& f)
{
    QStringList out;
    const TForm1& w = *f.form;
    // Label10 to Label13 count the one- to four-cell ships still to lay. Tool 1 laying a one-cell
    // ship turns "4321" into "3321", so a fresh palette reads 4, 3, 2, 1: ten ships covering
    // twenty cells.
    const QStringList counts{w.Label10->text(), w.Label11->text(), w.Label12->text(), w.Label13->text()};
    if (counts != QStringList{"4", "3", "2", "1"})
        out << QStringLiteral("counts ") + counts.join(QLatin1Char(' '));
    for (const QCheckBox* box : {w.CheckBox1, w.CheckBox2, w.CheckBox3})
        if (box->isChecked())
            out << QStringLiteral("a Zvislo box is ticked");
    if (w.SpeedButton2->isEnabled())
        out << QStringLiteral("Hotovo enabled");
    // Tool 1 is the one-cell ship that Label1 selects, so a fresh palette has Label1 chosen.
    if (StateOf(f).Tool != 1)
        out << QStringLiteral("tool %1").arg(int(StateOf(f).Tool));
    const TLabel* labels[] = {w.Label1, w.Label2, w.Label3, w.Label4, w.Label9};
    for (const TLabel* label : labels) {
        // Only Label1 should be yellow, because tool 1 is the fresh selection. Label9 (tool 0) and
        // Label2 to Label4 must be aqua.
        const QColor expected = label == w.Label1 ? Yellow : Aqua;
        if (label->palette().color(QPalette::WindowText) != expected)
            out << label->text() + QStringLiteral(" in ") + label->palette().color(QPalette::WindowText).name();
    }
    return out.join(QStringLiteral(", "));
}

// Player 2's fleet in most games; it differs from SampleFleet almost everywhere. Both of its
// three-cell ships lie along a row.
const QStringList HorizontalThreesFleet = {
    "o.o.o.o..^",
    ".........|",
    "<>.<>....|",
    ".........v",
    "<=>.<=>...",
    "..........",
    "^.........",
    "v.........",
    "..........",
    "..........",
};

// Every cell still shows the marker painted before a click: nothing was drawn.
const QStringList Undrawn(GridSize, QString(GridSize, QLatin1Char('?')));
// PaintMarker floods the whole surface with this color. Any cell a later redraw paints loses it,
// so comparing DrawnRows with Undrawn shows whether anything was drawn. Comparing with a grid
// shows that the redraw covered every cell.
const QColor Marker(255, 0, 255);

// Used inside the whileMessage callbacks to record whether the board was visible at the moment a
// message box was shown.
QString Shown(const QWidget* widget) { return widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"); }

// The caption during a battle. Placement leaves whatever caption was there before, as
// placementLeavesTheCaptionAsItWas checks.
QString OnTurn(const QString& name) { return QStringLiteral("Morenky - Na tahu je ") + name; }

void PaintMarker(GameFixture& f) { f.form->Image1->Surface().fill(Marker); }

// The name prompt is asked while the menu action runs, so the answer is queued before the trigger;
// an answer queued afterwards would come too late for this prompt.
void NewGame(GameFixture& f, const QString& name = QStringLiteral("Anna"))
{
    f.dialogs.inputAnswers.push_back(name);
    f.form->Novhra2->trigger();
}

// SpeedButton2 is "Hotovo": the first click after player 1's layout asks for player 2's name, and
// the second opens the battle.
void Done(GameFixture& f) { QTest::mouseClick(f.form->SpeedButton2, Qt::LeftButton); }
// SpeedButton1 is "Koniec Ťahu", which hands the turn to the other side.
void PassTurn(GameFixture& f) { QTest::mouseClick(f.form->SpeedButton1, Qt::LeftButton); }
// UkoniHru1 ends the running game; the endingAGame tests check that players and board are freed
// while caption, turn and tool stay.
void EndGame(GameFixture& f) { f.form->UkoniHru1->trigger(); }

// "Nová hra", both fleets laid and "Hotovo" clicked twice; each name is answered when asked.
// Player 1 lays SampleFleet, player 2 HorizontalThreesFleet, so player 1 fires at
// HorizontalThreesFleet and player 2 at SampleFleet.
void Battle(GameFixture& f, const QString& name1 = QStringLiteral("Anna"), const QString& name2 = QStringLiteral("Boris"))
{
    // Player 2's name is queued before the first Done because that click asks for it. The second
    // Done asks nothing and starts firing.
    NewGame(f, name1);
    f.LayFleet(SampleFleet);
    f.dialogs.inputAnswers.push_back(name2);
    Done(f);
    f.LayFleet(HorizontalThreesFleet);
    Done(f);
}
// A ship in both fleets, and water in both.
const QPoint ShipCorner(0, 0);
const QPoint OpenSea(9, 9);

// x is the column and y the row, the same order With and QPoint use everywhere in this suite.
void Fire(GameFixture& f, QPoint cell) { f.ClickCell(cell.x(), cell.y()); }

// Stops just before the second Hotovo click: player 2's fleet is complete and Hotovo is enabled,
// but the battle has not begun.
void PlayerTwoLaidAll(GameFixture& f)
{
    NewGame(f);
    f.LayFleet(SampleFleet);
    f.dialogs.inputAnswers.push_back(QStringLiteral("Boris"));
    Done(f);
    f.LayFleet(HorizontalThreesFleet);
}

// Player 1 fires first, and every shot at a ship cell keeps the turn, so she sinks all of
// HorizontalThreesFleet without passing and ends on the winning hit.
void AnnaWins(GameFixture& f)
{
    Battle(f);
    for (QPoint cell : ShipCells(HorizontalThreesFleet))
        Fire(f, cell);
}

// The computer's side is named this in the caption and in the win message "Vyhral Počítač".
const QString ComputerName = QStringLiteral("Počítač");

// "Hra s počítačom", player 1 lays SampleFleet and clicks "Hotovo": the computer fires at
// SampleFleet, player 1 at the computer's random fleet.
void ComputerBattle(GameFixture& f, const QString& name = QStringLiteral("Anna"))
{
    f.StartBattleAgainstComputer(name, SampleFleet);
}

// Player 1 misses so that "Koniec Ťahu" is enabled, then passes, which hands the turn to the
// computer and starts Timer1 (theComputersTurnShows… checks it is active right after).
void ComputerTurn(GameFixture& f)
{
    f.MissTheComputer();
    PassTurn(f);
}

// What the computer's ticks did until its timer stopped, and every way a tick broke the
// turn's rules: one new shot per tick, on a cell never fired at, drawn at once on player
// 1's open fleet under the computer's name, the timer running on after a hit that did not
// win and stopping otherwise, "Koniec Ťahu" and "Uložiť hru" off until it stops.
struct ComputerShots {
    // Shots whose cell became 'X'.
    int hits = 0;
    // Shots whose cell became '*'.
    int misses = 0;
    // One entry per broken rule, prefixed "shot N: " with N counted from 1.
    QStringList faults;
};

// Diffs Players[2]'s grid before and after each tick, because from the battle on Players[2] holds
// the fleet the computer fires at. pictureSet is passed to DrawnRows so the check still reads the
// board after another picture set is chosen mid-turn.
ComputerShots WatchComputerFire(GameFixture& f, int pictureSet = 0)
{
    ComputerShots shots;
    QStringList before = GridRows(*StateOf(f).Players[2]);
    while (f.ComputerTick()) {
        const QStringList after = GridRows(*StateOf(f).Players[2]);
        const QString at = QStringLiteral("shot %1: ").arg(shots.hits + shots.misses + 1);
        QList<QPoint> fired;
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x)
                if (after[y][x] != before[y][x])
                    fired << QPoint(x, y);
        // With none or several changed cells there is no single shot to judge, so the watch stops
        // instead of guessing.
        if (fired.size() != 1) {
            shots.faults << at + QStringLiteral("%1 cells changed").arg(fired.size());
            break;
        }
        const QChar was = before[fired[0].y()][fired[0].x()];
        const QChar now = after[fired[0].y()][fired[0].x()];
        const bool hit = now == QLatin1Char('X');
        // A cell already showing 'X' or '*' was fired at before. Otherwise water must turn into
        // '*' and any ship code into 'X'. For example, '<' becoming 'X' passes, while '.' becoming
        // 'X' is recorded as ". became X".
        const bool firedBefore = was == QLatin1Char('X') || was == QLatin1Char('*');
        if (firedBefore || now != QLatin1Char(was == QLatin1Char('.') ? '*' : 'X'))
            shots.faults << at + QStringLiteral("%1 became %2").arg(was).arg(now);
        // Adds one to whichever counter the shot belongs to.
        ++(hit ? shots.hits : shots.misses);
        if (f.DrawnRows(pictureSet) != after)
            shots.faults << at + QStringLiteral("not drawn");
        if (f.form->windowTitle() != OnTurn(ComputerName))
            shots.faults << at + QStringLiteral("caption ") + f.form->windowTitle();
        // The computer keeps firing only after a hit that leaves ship cells. The winning hit
        // brings CellsLeft to 0 and must stop the timer like a miss does.
        const bool goesOn = hit && StateOf(f).Players[2]->CellsLeft > 0;
        if (f.form->Timer1->isActive() != goesOn)
            shots.faults << at + (goesOn ? QStringLiteral("the timer stopped") : QStringLiteral("the timer runs on"));
        // "Koniec Ťahu" must be enabled exactly after a miss. A hit, including the winning one,
        // keeps it off.
        if (f.form->SpeedButton1->isEnabled() != !hit)
            shots.faults << at + QStringLiteral("Koniec Ťahu enabled %1").arg(f.form->SpeedButton1->isEnabled());
        // Uloihru1 is "Uložiť hru" and must stay off exactly as long as the timer is expected to
        // keep running.
        if (f.form->Uloihru1->isEnabled() != !goesOn)
            shots.faults << at + QStringLiteral("Uložiť hru enabled %1").arg(f.form->Uloihru1->isEnabled());
        before = after;
        // The board has 100 cells and each legal shot takes a new one, so more than 100 shots
        // means the ticks are not ending. The loop is cut there instead of hanging the run.
        if (shots.hits + shots.misses > 100) {
            shots.faults << QStringLiteral("more than 100 shots");
            break;
        }
    }
    return shots;
}

// Player 1 misses every time, until the computer has sunk SampleFleet.
ComputerShots ComputerWins(GameFixture& f)
{
    // Plays whole rounds: player 1 misses and passes, the computer fires until it misses or wins,
    // and then the turn is passed back. The round is capped at 100 and stops at the first fault.
    ComputerShots all;
    for (int turn = 0; turn < 100 && all.faults.isEmpty(); ++turn) {
        ComputerTurn(f);
        const ComputerShots shots = WatchComputerFire(f);
        all.hits += shots.hits;
        all.misses += shots.misses;
        all.faults += shots.faults;
        // After the winning shot the board is hidden, which is how the loop tells a won game from
        // a computer miss.
        if (!f.form->Image1->isVisible())
            return all;
        // After the computer's miss, player 1 passes back to himself so the next round can start
        // with his miss.
        PassTurn(f);
    }
    // Reached when 100 rounds produced no win or a fault broke the loop. If faults are already
    // listed, this line adds to them.
    all.faults << QStringLiteral("the computer never won");
    return all;
}

// Every ship wholly in the outer ring of cells, as a player who keeps to the edges lays
// them; the second is the first upside down.
const QStringList BorderFleet = {
    "<==>.<=>.^",
    ".........|",
    "o........v",
    "..........",
    "o........^",
    ".........v",
    "..........",
    ".........^",
    ".........v",
    "<>.o.o....",
};
const QStringList OtherBorderFleet = {
    "<>.o.o....",
    ".........^",
    ".........v",
    "..........",
    ".........^",
    "o........v",
    "..........",
    "o........^",
    ".........|",
    "<==>.<=>.v",
};

// The layout styles' weights as a list, so that a failure prints them.
QList<double> WeightList(const StyleWeights& weights) { return QList<double>(weights.begin(), weights.end()); }

// Takes the index of the largest weight and casts it to LayoutStyle, so index i must belong to
// LayoutStyle(i). On a tie std::max_element returns the first, so the lower style wins.
LayoutStyle HeaviestStyle(const StyleWeights& weights)
{
    return LayoutStyle(std::max_element(weights.begin(), weights.end()) - weights.begin());
}

// During a battle against the computer, Players[1] holds the computer's fleet that player 1 fires
// at. Every shot is a hit that keeps the turn, so all twenty fall in one turn and end in the win.
void PlayerOneBeatsTheComputer(GameFixture& f)
{
    for (QPoint cell : ShipCells(GridRows(*StateOf(f).Players[1])))
        Fire(f, cell);
}

// The board image as the window system shows it, once every paint asked for so far is done.
QImage BoardOnScreen(const GameFixture& f)
{
    // Runs pending paint events first; without this the grab could show the board from before the
    // last update.
    QCoreApplication::processEvents();
    const QWidget* board = f.form->Image1;
    // grabWindow takes coordinates relative to the top-level window, so the board's origin is
    // mapped there rather than used as (0, 0).
    const QPoint at = board->mapTo(board->window(), QPoint(0, 0));
    // Converts into one fixed 32-bit format so the comparison with Surface() does not depend on
    // the format the screen returns.
    return board->screen()
        ->grabWindow(board->window()->winId(), at.x(), at.y(), board->width(), board->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Runs `at` whenever `watched` receives an event of `type`, before the event is handled.
class EventProbe : public QObject {
public:
    EventProbe(QObject* watched, QEvent::Type type, std::function<void()> at) : type_(type), at_(std::move(at))
    {
        // The filter is installed for the probe's lifetime. Qt drops it when the probe is
        // destroyed, so a stack probe only watches until the end of its test.
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            at_();
        // Returning false lets the watched object handle the event as usual; the probe only
        // observes.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> at_;
};

} // namespace

// Each private slot is a Qt Test case; slots ending in _data fill the table that the slot of the
// same name reads with QFETCH, one run per row.
class TestGameFlow : public QObject {
    Q_OBJECT

private:
    // Rebuilt for every test slot, so no window, timer or game state carries over between slots.
    std::unique_ptr<GameFixture> f;

private slots:
    void init()
    {
        // The previous fixture is destroyed before the new one is built, so two game windows never
        // exist at the same time.
        f.reset();
        f = std::make_unique<GameFixture>();
    }

    void cleanup()
    {
        // The error list is copied before the fixture is destroyed, because destroying it also
        // destroys the dialogs. The fixture is gone even if the QCOMPARE below fails and returns
        // early.
        const QStringList errors = f->dialogs.errors;
        f.reset();
        QCOMPARE(errors.join(QStringLiteral(", ")), QString());
    }

    // Each row reaches one phase and names the controls it must offer. For PlayerOnePlacing and
    // PlayerTwoPlacing, the first flag is true once the fleet is complete and the second once an
    // earlier game in this window reached a battle. Ended takes whether the palette and whether
    // "Koniec Ťahu" were shown when the game ended.
    void eachPhaseOffersExactlyItsCommands_data()
    {
        QTest::addColumn<Step>("reach");
        QTest::addColumn<ExpectedControls>("controls");
        QTest::newRow("no game") << Step([](GameFixture&) {}) << ControlsIn::NoGame;
        QTest::newRow("player 1 starts laying") << Step([](GameFixture& g) { NewGame(g); })
                                                << ControlsIn::PlayerOnePlacing(false, false);
        QTest::newRow("player 1 laid all ten") << Step([](GameFixture& g) {
            NewGame(g);
            g.LayFleet(SampleFleet);
        }) << ControlsIn::PlayerOnePlacing(true, false);
        QTest::newRow("player 2 starts laying") << Step([](GameFixture& g) {
            NewGame(g);
            g.LayFleet(SampleFleet);
            g.dialogs.inputAnswers.push_back(QStringLiteral("Boris"));
            Done(g);
        }) << ControlsIn::PlayerTwoPlacing(false, false);
        QTest::newRow("player 2 laid all ten") << Step(PlayerTwoLaidAll) << ControlsIn::PlayerTwoPlacing(true, false);
        QTest::newRow("battle begins") << Step([](GameFixture& g) { Battle(g); }) << ControlsIn::MayFire;
        // A hit keeps the turn, so the controls stay those of MayFire. A miss on the next row
        // turns them into TurnOver.
        QTest::newRow("after a hit") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, ShipCorner);
        }) << ControlsIn::MayFire;
        QTest::newRow("after a miss") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
        }) << ControlsIn::TurnOver;
        QTest::newRow("after the turn passed") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
            PassTurn(g);
        }) << ControlsIn::MayFire;
        QTest::newRow("won") << Step(AnnaWins) << ControlsIn::Won;
        QTest::newRow("ended in player 2's layout") << Step([](GameFixture& g) {
            PlayerTwoLaidAll(g);
            EndGame(g);
        }) << ControlsIn::Ended(true, false);
        QTest::newRow("ended after a miss") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
            EndGame(g);
        }) << ControlsIn::Ended(false, true);
        QTest::newRow("ended after the win") << Step([](GameFixture& g) {
            AnnaWins(g);
            EndGame(g);
        }) << ControlsIn::Ended(false, true);
        QTest::newRow("player 1 lays again after a battle") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
            EndGame(g);
            NewGame(g);
        }) << ControlsIn::PlayerOnePlacing(false, true);
        QTest::newRow("player 2 lays again after a battle") << Step([](GameFixture& g) {
            Battle(g);
            EndGame(g);
            NewGame(g);
            g.LayFleet(SampleFleet);
            g.dialogs.inputAnswers.push_back(QStringLiteral("Boris"));
            Done(g);
        }) << ControlsIn::PlayerTwoPlacing(false, true);
        QTest::newRow("against the computer, player 1 starts laying") << Step([](GameFixture& g) {
            g.dialogs.inputAnswers.push_back(QStringLiteral("Anna"));
            g.form->Hraspoitaom1->trigger();
        }) << ControlsIn::PlayerOnePlacing(false, false);
        QTest::newRow("against the computer, player 1 laid all ten") << Step([](GameFixture& g) {
            g.dialogs.inputAnswers.push_back(QStringLiteral("Anna"));
            g.form->Hraspoitaom1->trigger();
            g.LayFleet(SampleFleet);
        }) << ControlsIn::PlayerOnePlacing(true, false);
        QTest::newRow("against the computer, the battle begins") << Step([](GameFixture& g) { ComputerBattle(g); })
                                                                 << ControlsIn::MayFire;
        QTest::newRow("against the computer, after player 1's miss") << Step([](GameFixture& g) {
            ComputerBattle(g);
            g.MissTheComputer();
        }) << ControlsIn::TurnOver;
        // ComputerTurn leaves the timer running and fires no shot, so this row checks the controls
        // before the computer's first tick.
        QTest::newRow("the computer fires") << Step([](GameFixture& g) {
            ComputerBattle(g);
            ComputerTurn(g);
        }) << ControlsIn::ComputerFiring;
        QTest::newRow("after the computer's miss") << Step([](GameFixture& g) {
            ComputerBattle(g);
            ComputerTurn(g);
            g.FinishComputerTurn();
        }) << ControlsIn::TurnOver;
        QTest::newRow("player 1 on turn again after the computer's") << Step([](GameFixture& g) {
            ComputerBattle(g);
            ComputerTurn(g);
            g.FinishComputerTurn();
            PassTurn(g);
        }) << ControlsIn::MayFire;
        QTest::newRow("player 1 beat the computer") << Step([](GameFixture& g) {
            ComputerBattle(g);
            PlayerOneBeatsTheComputer(g);
        }) << ControlsIn::Won;
        QTest::newRow("the computer won") << Step([](GameFixture& g) {
            ComputerBattle(g);
            ComputerWins(g);
        }) << ControlsIn::Won;
        QTest::newRow("ended while the computer fires") << Step([](GameFixture& g) {
            ComputerBattle(g);
            ComputerTurn(g);
            EndGame(g);
        }) << ControlsIn::Ended(false, true);
        // Switching game kinds in either order must leave no control of the previous game behind.
        QTest::newRow("against the computer after a two-player game") << Step([](GameFixture& g) {
            Battle(g);
            EndGame(g);
            ComputerBattle(g);
        }) << ControlsIn::MayFire;
        QTest::newRow("two players after a game against the computer") << Step([](GameFixture& g) {
            ComputerBattle(g);
            ComputerTurn(g);
            EndGame(g);
            Battle(g);
            Fire(g, OpenSea);
            PassTurn(g);
        }) << ControlsIn::MayFire;
    }

    void eachPhaseOffersExactlyItsCommands()
    {
        QFETCH(Step, reach);
        QFETCH(ExpectedControls, controls);
        reach(*f);
        // DifferingControls returns an empty string when every control matches, so a mismatch
        // prints the list of differing controls.
        QCOMPARE(DifferingControls(*f, controls), QString());
    }

    // An absent answer is a cancelled prompt and falls back to the default "Hráč N". An empty
    // answer is kept as an empty name rather than replaced by the default.
    void eachPlayerIsAskedForANameAndStartsOnAFreshPalette_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<bool>("computer");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("player 1 types a name")
            << 1 << false << std::optional<QString>("Ľubica Ďurčová") << "Ľubica Ďurčová";
        QTest::newRow("player 1 cancels") << 1 << false << std::optional<QString>() << "Hráč 1";
        QTest::newRow("player 1 empties the name") << 1 << false << std::optional<QString>("") << "";
        QTest::newRow("player 2 types a name")
            << 2 << false << std::optional<QString>("Ľuboš Ťažký") << "Ľuboš Ťažký";
        QTest::newRow("player 2 cancels") << 2 << false << std::optional<QString>() << "Hráč 2";
        QTest::newRow("player 2 empties the name") << 2 << false << std::optional<QString>("") << "";
        QTest::newRow("player 1 against the computer types a name")
            << 1 << true << std::optional<QString>("Ľubica Ďurčová") << "Ľubica Ďurčová";
        QTest::newRow("player 1 against the computer cancels") << 1 << true << std::optional<QString>() << "Hráč 1";
        QTest::newRow("player 1 against the computer empties the name")
            << 1 << true << std::optional<QString>("") << "";
    }

    void eachPlayerIsAskedForANameAndStartsOnAFreshPalette()
    {
        QFETCH(int, player);
        QFETCH(bool, computer);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, name);
        const QString title = player == 1 ? QStringLiteral("Hráč 1") : QStringLiteral("Hráč 2");

        // For player 2, player 1 first lays a full fleet and leaves the palette changed, so the
        // test shows player 2 starts on a fresh palette all the same.
        if (player == 2) {
            NewGame(*f);
            f->LayFleet(SampleFleet);
            // Player 1 leaves every box ticked and "Voda" chosen.
            for (QCheckBox* box : {f->form->CheckBox1, f->form->CheckBox2, f->form->CheckBox3})
                box->setChecked(true);
            QTest::mouseClick(f->form->Label9, Qt::LeftButton);
        }
        f->dialogs.inputAnswers.push_back(answer);
        if (player == 2)
            Done(*f);
        else if (computer)
            f->form->Hraspoitaom1->trigger();
        else
            f->form->Novhra2->trigger();

        // Player 2's prompt is the second call of the game, so the number of calls equals the
        // player's number.
        QCOMPARE(int(f->dialogs.inputCalls.size()), player);
        const ScriptedDialogs::InputCall& call = f->dialogs.inputCalls.back();
        QCOMPARE(call.title, title);
        QCOMPARE(call.prompt, QStringLiteral("Meno"));
        QCOMPARE(call.defaultText, title);
        QVERIFY(call.allowed == Dialogs::InputChars::CodePage);
        QVERIFY(StateOf(f).Players[player]);
        // The name is stored in the code page the prompt restricts input to, so it is decoded
        // before being compared with the typed text.
        QCOMPARE(FromCodePage(StateOf(f).Players[player]->Name), name);
        QCOMPARE(StateOf(f).Players[player]->CellsLeft, FleetCells);
        // Turn counts from 0, so player 1 is 0 and player 2 is 1.
        QCOMPARE(int(StateOf(f).Turn), player - 1);
        QVERIFY(StateOf(f).Placing);
        QCOMPARE(f->form->Width(), 500);
        QCOMPARE(PaletteDifferences(*f), QString());
        // The new player's grid starts as water and is drawn as such, not player 1's layout.
        QCOMPARE(f->DrawnRows(), Water);
        if (player == 2) {
            QCOMPARE(FromCodePage(StateOf(f).Players[1]->Name), QStringLiteral("Anna"));
            QCOMPARE(GridRows(*StateOf(f).Players[1]), SampleFleet);
        }
    }

    void aNewGameStartsOnAFreshPaletteWhateverTheLastGameLeft()
    {
        PlayerTwoLaidAll(*f);
        TForm1& w = *f->form;
        for (QCheckBox* box : {w.CheckBox1, w.CheckBox2, w.CheckBox3})
            box->setChecked(true);
        QTest::mouseClick(w.Label9, Qt::LeftButton);
        // With Voda chosen, this click on player 2's grid takes a ship back, so the ended game
        // leaves a changed grid, palette and counts behind.
        f->ClickCell(0, 0);
        EndGame(*f);

        NewGame(*f, QStringLiteral("Cyril"));

        QCOMPARE(PaletteDifferences(*f), QString());
        // Players[1] is the new game's grid, and it must start as water rather than hold the last
        // game's fleet.
        QCOMPARE(GridRows(*StateOf(f).Players[1]), Water);
        QCOMPARE(f->DrawnRows(), Water);
    }

    void theBoardIsHiddenWhilePlayerTwoTypesAName()
    {
        NewGame(*f);
        f->LayFleet(SampleFleet);
        QStringList seen;
        // Records, at each hide or show event, how many name prompts had been asked at that
        // moment.
        auto log = [&](const char* what) {
            return [&seen, what, this] { seen << QString::fromUtf8(what) + QStringLiteral(" at %1 names").arg(f->dialogs.inputCalls.size()); };
        };
        EventProbe hidden(f->form->Image1, QEvent::Hide, log("hidden"));
        EventProbe shown(f->form->Image1, QEvent::Show, log("shown"));
        f->dialogs.inputAnswers.push_back(QStringLiteral("Boris"));
        Done(*f);
        // Hidden at one prompt means the board went away before player 2's prompt was asked; shown
        // at two means it came back only after the prompt was answered.
        QCOMPARE(seen, (QStringList{"hidden at 1 names", "shown at 2 names"}));
    }

    void eachPaletteLabelSelectsItsToolInYellow_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("tool");
        QTest::newRow("1-políčkové") << 1 << 1;
        QTest::newRow("2-políčkové") << 2 << 2;
        QTest::newRow("3-políčkové") << 3 << 3;
        QTest::newRow("4-políčkové") << 4 << 4;
        // Label9, "Voda", selects tool 0; the ship labels select the tool of their number.
        QTest::newRow("Voda") << 9 << 0;
    }

    void eachPaletteLabelSelectsItsToolInYellow()
    {
        QFETCH(int, label);
        QFETCH(int, tool);
        NewGame(*f);
        const QList<std::pair<int, TLabel*>> labels{{1, f->form->Label1}, {2, f->form->Label2}, {3, f->form->Label3},
                                                    {4, f->form->Label4}, {9, f->form->Label9}};
        // First moves the selection away from the label under test, so its click must really
        // select it. Label1 is the fresh choice, so for it Label2 is clicked first.
        QTest::mouseClick(label == 1 ? f->form->Label2 : f->form->Label1, Qt::LeftButton);
        for (const auto& [number, each] : labels)
            if (number == label)
                QTest::mouseClick(each, Qt::LeftButton);
        QCOMPARE(int(StateOf(f).Tool), tool);
        for (const auto& [number, each] : labels)
            QCOMPARE(each->palette().color(QPalette::WindowText), number == label ? Yellow : Aqua);
    }

    void aPlacementClickFollowsToolCountAndBoxAndAlwaysRedraws_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("countsBefore");
        QTest::addColumn<bool>("doneBefore");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("countsAfter");
        QTest::addColumn<bool>("doneAfter");

        // single holds one one-cell ship at (5,5); tenthMissing is SampleFleet with its one-cell
        // ship at (8,4) turned into water.
        const QStringList single = With(Water, 5, 5, 'o');
        const QStringList tenthMissing = With(SampleFleet, 8, 4, '.');
        QTest::newRow("tool 1 lays a one-cell ship")
            << Water << "4321" << false << 1 << "000" << QPoint(5, 5) << int(Qt::LeftButton) << single << "3321" << false;
        QTest::newRow("the right button lays like the left")
            << Water << "4321" << false << 1 << "000" << QPoint(5, 5) << int(Qt::RightButton) << single << "3321" << false;
        QTest::newRow("the middle button lays like the left")
            << Water << "4321" << false << 1 << "000" << QPoint(5, 5) << int(Qt::MiddleButton) << single << "3321" << false;
        // Box i belongs to tool i + 2: tool 2 follows CheckBox1, tool 3 CheckBox2 and tool 4
        // CheckBox3. A ticked box lays the ship down its column and a clear one along its row,
        // always from the clicked cell to the right or downward.
        QTest::newRow("tool 2 lays along x with its box clear")
            << Water << "4321" << false << 2 << "011" << QPoint(3, 3) << int(Qt::LeftButton)
            << With(With(Water, 3, 3, '<'), 4, 3, '>') << "4221" << false;
        QTest::newRow("tool 3 lays along y with its box ticked")
            << Water << "4321" << false << 3 << "010" << QPoint(7, 0) << int(Qt::LeftButton)
            << With(With(With(Water, 7, 0, '^'), 7, 1, '|'), 7, 2, 'v') << "4311" << false;
        QTest::newRow("tool 4 follows its own box, not the others'")
            << Water << "4321" << false << 4 << "110" << QPoint(0, 9) << int(Qt::LeftButton)
            << With(With(With(With(Water, 0, 9, '<'), 1, 9, '='), 2, 9, '='), 3, 9, '>') << "4320" << false;
        // Tool 4 down from (2,7) needs rows 7 to 10, and row 10 is off the 10-row grid, so nothing
        // is laid and the count stays.
        QTest::newRow("a ship past the edge is refused")
            << Water << "4321" << false << 4 << "001" << QPoint(2, 7) << int(Qt::LeftButton) << Water << "4321" << false;
        // (5,6) touches the one-cell ship at (5,5), so the new ship is refused.
        QTest::newRow("a ship touching another's edge is refused")
            << single << "3321" << false << 1 << "000" << QPoint(5, 6) << int(Qt::LeftButton) << single << "3321" << false;
        QTest::newRow("a count of 0 lays nothing and Hotovo stays off")
            << single << "0321" << false << 1 << "000" << QPoint(0, 0) << int(Qt::LeftButton) << single << "0321" << false;
        // The counts are all 0 and Hotovo starts off, yet it ends on: every click recomputes
        // Hotovo from the counts even when nothing is laid.
        QTest::newRow("a count of 0 lays nothing but Hotovo follows the counts")
            << SampleFleet << "0000" << false << 1 << "000" << QPoint(5, 8) << int(Qt::LeftButton) << SampleFleet
            << "0000" << true;
        QTest::newRow("the tenth ship enables Hotovo")
            << tenthMissing << "1000" << false << 1 << "000" << QPoint(8, 4) << int(Qt::LeftButton) << SampleFleet
            << "0000" << true;
        // Voda on (1,0) removes SampleFleet's whole four-cell ship across (0,0) to (3,0) and
        // raises Label13 from 0 to 1, which turns Hotovo off.
        QTest::newRow("Voda takes a ship back at a count of 0 and disables Hotovo")
            << SampleFleet << "0000" << true << 0 << "000" << QPoint(1, 0) << int(Qt::LeftButton)
            << With(With(With(With(SampleFleet, 0, 0, '.'), 1, 0, '.'), 2, 0, '.'), 3, 0, '.') << "0001" << false;
        QTest::newRow("Voda with the right button takes a vertical ship back")
            << SampleFleet << "0000" << true << 0 << "000" << QPoint(6, 3) << int(Qt::RightButton)
            << With(With(SampleFleet, 6, 2, '.'), 6, 3, '.') << "0100" << false;
        QTest::newRow("Voda on water changes nothing")
            << single << "3321" << false << 0 << "000" << QPoint(0, 0) << int(Qt::LeftButton) << single << "3321" << false;
    }

    void aPlacementClickFollowsToolCountAndBoxAndAlwaysRedraws()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, countsBefore);
        QFETCH(bool, doneBefore);
        QFETCH(int, tool);
        QFETCH(QString, boxes);
        QFETCH(QPoint, cell);
        QFETCH(int, button);
        QFETCH(QStringList, after);
        QFETCH(QString, countsAfter);
        QFETCH(bool, doneAfter);

        // Grid, counts and Hotovo are written directly instead of being built by clicks, so each
        // row starts from exactly its before state.
        NewGame(*f);
        TForm1& w = *f->form;
        FillGrid(*StateOf(f).Players[1], before);
        TLabel* const counts[] = {w.Label10, w.Label11, w.Label12, w.Label13};
        for (int i = 0; i < 4; ++i)
            counts[i]->setText(countsBefore.mid(i, 1));
        w.SpeedButton2->setEnabled(doneBefore);
        // Indexed by tool number: Label9 is tool 0, Label1 to Label4 tools 1 to 4.
        TLabel* const tools[] = {w.Label9, w.Label1, w.Label2, w.Label3, w.Label4};
        QTest::mouseClick(tools[tool], Qt::LeftButton);
        QCheckBox* const ticks[] = {w.CheckBox1, w.CheckBox2, w.CheckBox3};
        for (int i = 0; i < 3; ++i)
            ticks[i]->setChecked(boxes[i] == QLatin1Char('1'));
        // Painted last, after every setup step, so only the click itself can remove the marker.
        PaintMarker(*f);

        f->ClickCell(cell.x(), cell.y(), Qt::MouseButton(button));

        QCOMPARE(GridRows(*StateOf(f).Players[1]), after);
        QCOMPARE(f->DrawnRows(), after);
        QString left;
        for (const TLabel* count : counts)
            left += count->text();
        QCOMPARE(left, countsAfter);
        QCOMPARE(w.SpeedButton2->isEnabled(), doneAfter);
        // Placement never sets the battle caption, so the first game keeps the plain window title.
        QCOMPARE(w.windowTitle(), QStringLiteral("Morenky"));
    }

    // On HorizontalThreesFleet, (2,0) and (9,3) are ship cells and (5,9) and (1,0) are water; the
    // button does not change how a shot counts.
    void aHitKeepsTheTurnAndAMissEndsIt_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("hit");
        QTest::newRow("a hit") << QPoint(2, 0) << int(Qt::LeftButton) << true;
        QTest::newRow("a miss") << QPoint(5, 9) << int(Qt::LeftButton) << false;
        QTest::newRow("a hit with the right button") << QPoint(9, 3) << int(Qt::RightButton) << true;
        QTest::newRow("a miss with the middle button") << QPoint(1, 0) << int(Qt::MiddleButton) << false;
    }

    void aHitKeepsTheTurnAndAMissEndsIt()
    {
        QFETCH(QPoint, cell);
        QFETCH(int, button);
        QFETCH(bool, hit);
        Battle(*f);
        PaintMarker(*f);

        f->ClickCell(cell.x(), cell.y(), Qt::MouseButton(button));

        const char shot = hit ? 'X' : '*';
        // Players[1] holds the fleet player 1 fires at, so the shot is marked there.
        QCOMPARE(GridRows(*StateOf(f).Players[1]), With(HorizontalThreesFleet, cell.x(), cell.y(), shot));
        // The drawn view shows only the shot on water and keeps the target fleet hidden.
        QCOMPARE(f->DrawnRows(), With(Water, cell.x(), cell.y(), shot));
        QCOMPARE(StateOf(f).Players[1]->CellsLeft, hit ? FleetCells - 1 : FleetCells);
        QCOMPARE(f->form->SpeedButton1->isEnabled(), !hit);
        QVERIFY(!StateOf(f).HitAgain);
        QCOMPARE(int(StateOf(f).Turn), 0);
        QCOMPARE(f->form->windowTitle(), OnTurn("Anna"));
    }

    void aClickAfterAMissOrOnACellFiredAtDoesNothing_data()
    {
        QTest::addColumn<Step>("before");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("after a miss, on a ship") << Step([](GameFixture& g) { Fire(g, OpenSea); }) << ShipCorner;
        QTest::newRow("after a miss, on water") << Step([](GameFixture& g) { Fire(g, OpenSea); }) << QPoint(5, 5);
        QTest::newRow("on a cell already hit") << Step([](GameFixture& g) { Fire(g, ShipCorner); }) << ShipCorner;
        QTest::newRow("on a cell already missed, a turn later") << Step([](GameFixture& g) {
            Fire(g, OpenSea);
            PassTurn(g);
            // Player 2 also misses at OpenSea on SampleFleet; after the next pass player 1 clicks
            // his own earlier miss again.
            Fire(g, OpenSea);
            PassTurn(g);
        }) << OpenSea;
    }

    void aClickAfterAMissOrOnACellFiredAtDoesNothing()
    {
        QFETCH(Step, before);
        QFETCH(QPoint, cell);
        Battle(*f);
        before(*f);
        const QStringList grid1 = GridRows(*StateOf(f).Players[1]);
        const QStringList grid2 = GridRows(*StateOf(f).Players[2]);
        const int turn = StateOf(f).Turn;
        const bool endTurn = f->form->SpeedButton1->isEnabled();
        const QString caption = f->form->windowTitle();
        PaintMarker(*f);

        // Each button is tried; none of them may draw, record a shot or change the turn.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            f->ClickCell(cell.x(), cell.y(), button);

        QCOMPARE(f->DrawnRows(), Undrawn);
        QCOMPARE(GridRows(*StateOf(f).Players[1]), grid1);
        QCOMPARE(GridRows(*StateOf(f).Players[2]), grid2);
        QCOMPARE(int(StateOf(f).Turn), turn);
        QCOMPARE(f->form->SpeedButton1->isEnabled(), endTurn);
        QCOMPARE(f->form->windowTitle(), caption);
        QVERIFY(!StateOf(f).HitAgain);
    }

    void aPressOffTheBoardDoesNothingInAnyPhase_data()
    {
        QTest::addColumn<Step>("reach");
        QTest::addColumn<QPoint>("at");
        const Step placing = [](GameFixture& g) { NewGame(g); };
        const Step firing = [](GameFixture& g) { Battle(g); };
        // Each press would name a cell of column 0, row 0 or column 9 if divided as it came.
        const QList<std::pair<const char*, QPoint>> presses = {
            {"9 px left of column 0", QPoint(-15, 100)},
            {"above row 0", QPoint(100, -1)},
            {"at the right edge's first pixel off", QPoint(398, 100)},
            {"below the image", QPoint(100, 399)},
        };
        // Each press is tried while placing and while firing, which gives eight rows.
        for (const auto& [where, at] : presses) {
            QTest::addRow("placing, %s", where) << placing << at;
            QTest::addRow("firing, %s", where) << firing << at;
        }
    }

    void aPressOffTheBoardDoesNothingInAnyPhase()
    {
        QFETCH(Step, reach);
        QFETCH(QPoint, at);
        reach(*f);
        const QStringList grid1 = GridRows(*StateOf(f).Players[1]);
        // During player 1's layout Players[2] does not exist yet, so there is no second grid to
        // compare.
        const QStringList grid2 = StateOf(f).Players[2] ? GridRows(*StateOf(f).Players[2]) : QStringList();
        const QString counts = f->form->Label10->text();
        const bool endTurn = f->form->SpeedButton1->isEnabled();
        PaintMarker(*f);

        // Sent to the board itself, as the window does while another button holds the grab.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
            QTest::mouseClick(f->form->Image1, button, Qt::NoModifier, at);

        QCOMPARE(f->DrawnRows(), Undrawn);
        QCOMPARE(GridRows(*StateOf(f).Players[1]), grid1);
        if (StateOf(f).Players[2])
            QCOMPARE(GridRows(*StateOf(f).Players[2]), grid2);
        QCOMPARE(f->form->Label10->text(), counts);
        QCOMPARE(f->form->SpeedButton1->isEnabled(), endTurn);
    }

    void passingTheTurnShowsTheNextPlayersShotsAndNamesHim()
    {
        Battle(*f);
        // The hit keeps the turn, so the miss after it is still player 1's and enables "Koniec
        // Ťahu".
        Fire(*f, ShipCorner);
        Fire(*f, OpenSea);

        PassTurn(*f);
        QCOMPARE(int(StateOf(f).Turn), 1);
        QCOMPARE(f->form->windowTitle(), OnTurn("Boris"));
        // Boris has not fired yet, so his view shows water and not Anna's shots or either fleet.
        QCOMPARE(f->DrawnRows(), Water);
        QVERIFY(!f->form->SpeedButton1->isEnabled());

        Fire(*f, QPoint(5, 5));
        QCOMPARE(GridRows(*StateOf(f).Players[2]), With(SampleFleet, 5, 5, '*'));
        PassTurn(*f);
        QCOMPARE(int(StateOf(f).Turn), 0);
        QCOMPARE(f->form->windowTitle(), OnTurn("Anna"));
        // Back on Anna's turn her own hit and miss are drawn again, and Boris's shot on the other
        // grid is not.
        QCOMPARE(f->DrawnRows(), With(With(Water, 0, 0, 'X'), 9, 9, '*'));
        QVERIFY(!f->form->SpeedButton1->isEnabled());
    }

    void theBattleOpensOnPlayerOnesOwnGridHiddenThenTheGridsAreExchanged()
    {
        PlayerTwoLaidAll(*f);
        // A mark on each grid tells which one the first hidden view drew.
        StateOf(f).Players[1]->Cells[9][9] = CellMiss;
        // Cells is indexed column first: Cells[8][9] is x 8, y 9, as the With(…, 8, 9, …) below
        // shows.
        StateOf(f).Players[2]->Cells[8][9] = CellMiss;

        Done(*f);

        // The first view drawn is player 1's own grid with its ships hidden, which shows only the
        // (9,9) mark.
        QCOMPARE(f->DrawnRows(), With(Water, 9, 9, '*'));
        // The grids have been swapped: Players[1] now holds player 2's fleet with its (8,9) mark,
        // and Players[2] holds player 1's.
        QCOMPARE(GridRows(*StateOf(f).Players[1]), With(HorizontalThreesFleet, 8, 9, '*'));
        QCOMPARE(GridRows(*StateOf(f).Players[2]), With(SampleFleet, 9, 9, '*'));
        QCOMPARE(FromCodePage(StateOf(f).Players[1]->Name), QStringLiteral("Anna"));
        QCOMPARE(FromCodePage(StateOf(f).Players[2]->Name), QStringLiteral("Boris"));
        QCOMPARE(int(StateOf(f).Turn), 0);
        QVERIFY(!StateOf(f).Placing);
        QCOMPARE(f->form->windowTitle(), OnTurn("Anna"));
    }

    void theTwentiethHitNamesTheShooterWhileTheBoardIsStillShown_data()
    {
        QTest::addColumn<QString>("name2");
        QTest::addColumn<bool>("secondWins");
        QTest::addColumn<QString>("winner");
        QTest::newRow("player 1 wins") << "Boris" << false << "Anna";
        QTest::newRow("player 2 wins") << "Ľuboš Ťažký" << true << "Ľuboš Ťažký";
    }

    void theTwentiethHitNamesTheShooterWhileTheBoardIsStillShown()
    {
        QFETCH(QString, name2);
        QFETCH(bool, secondWins);
        QFETCH(QString, winner);
        Battle(*f, QStringLiteral("Anna"), name2);
        // Player 1 misses and passes first, so the winning shots are player 2's, fired at
        // SampleFleet.
        if (secondWins) {
            Fire(*f, OpenSea);
            PassTurn(*f);
        }
        QString boardDuringMessage = QStringLiteral("no message");
        // The callback runs while the message is up, so it records the board's visibility at that
        // moment, not after the box closes.
        f->dialogs.whileMessage = [&](const QString&) { boardDuringMessage = Shown(f->form->Image1); };
        QList<QPoint> targets = ShipCells(secondWins ? SampleFleet : HorizontalThreesFleet);
        // The last ship cell is held back so the test can check that no message appeared before
        // the twentieth hit.
        const QPoint last = targets.takeLast();
        for (QPoint cell : targets)
            Fire(*f, cell);
        QCOMPARE(f->dialogs.messages, QStringList());
        QVERIFY(f->form->Image1->isVisible());

        Fire(*f, last);

        QCOMPARE(f->dialogs.messages, QStringList{QStringLiteral("Vyhral ") + winner});
        QCOMPARE(boardDuringMessage, QStringLiteral("shown"));
        QCOMPARE(f->form->windowTitle(), OnTurn(winner));
        QCOMPARE(DifferingControls(*f, ControlsIn::Won), QString());
    }

    void endingAGameFreesItAndKeepsPaletteCaptionAndTurn_data()
    {
        QTest::addColumn<Step>("reach");
        QTest::newRow("in player 2's layout") << Step(PlayerTwoLaidAll);
        QTest::newRow("after a miss") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
        });
        QTest::newRow("on player 2's turn") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
            PassTurn(g);
        });
        QTest::newRow("after the win") << Step(AnnaWins);
    }

    void endingAGameFreesItAndKeepsPaletteCaptionAndTurn()
    {
        QFETCH(Step, reach);
        reach(*f);
        TForm1& w = *f->form;
        // Palette and "Koniec Ťahu" visibility are read before ending, because Ended expects them
        // to stay as they were.
        const bool palette = w.Panel1->isVisible();
        const bool endTurnShown = w.SpeedButton1->isVisible();
        const QString caption = w.windowTitle();
        const bool placing = StateOf(f).Placing;
        const int turn = StateOf(f).Turn;
        const int tool = StateOf(f).Tool;

        EndGame(*f);

        // Both players and the board view are freed, while the flags kept for the next game stay
        // as they were.
        QVERIFY(!StateOf(f).Players[1]);
        QVERIFY(!StateOf(f).Players[2]);
        QVERIFY(!StateOf(f).BoardView);
        QVERIFY(StateOf(f).GameEnded);
        QCOMPARE(DifferingControls(*f, ControlsIn::Ended(palette, endTurnShown)), QString());
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(StateOf(f).Placing, placing);
        QCOMPARE(int(StateOf(f).Turn), turn);
        QCOMPARE(int(StateOf(f).Tool), tool);
    }

    void hotovoDoesNothingOnceAGameEndedInPlayerTwosFullLayout()
    {
        PlayerTwoLaidAll(*f);
        QVERIFY(f->form->SpeedButton2->isEnabled());
        EndGame(*f);

        Done(*f);

        QVERIFY(!StateOf(f).Players[1]);
        QVERIFY(!StateOf(f).Players[2]);
        QVERIFY(StateOf(f).Placing);
        // Turn stays at player 2, as the ended layout left it.
        QCOMPARE(int(StateOf(f).Turn), 1);
        // No third name prompt was asked, so this Hotovo click started nothing.
        QCOMPARE(int(f->dialogs.inputCalls.size()), 2);
        QCOMPARE(f->form->windowTitle(), QStringLiteral("Morenky"));
        QCOMPARE(DifferingControls(*f, ControlsIn::Ended(true, false)), QString());
    }

    void koniecTahuDoesNothingInTheNextGameAfterOneEndedOnAMiss()
    {
        Battle(*f);
        Fire(*f, OpenSea);
        QVERIFY(f->form->SpeedButton1->isEnabled());
        EndGame(*f);
        NewGame(*f, QStringLiteral("Cyril"));
        PaintMarker(*f);

        // "Koniec Ťahu" was enabled when the last game ended on a miss, and clicking it now must
        // neither pass the turn nor redraw.
        PassTurn(*f);

        QCOMPARE(int(StateOf(f).Turn), 0);
        QVERIFY(StateOf(f).Placing);
        QVERIFY(!StateOf(f).Players[2]);
        QCOMPARE(f->DrawnRows(), Undrawn);
        // The caption is still the one the ended battle left, since placement does not change it.
        QCOMPARE(f->form->windowTitle(), OnTurn("Anna"));
        QCOMPARE(DifferingControls(*f, ControlsIn::PlayerOnePlacing(false, true)), QString());
    }

    void closingTheProgramEndsARunningGameFirstButNotPlayerOnesLayout_data()
    {
        QTest::addColumn<Step>("reach");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("playersKept");
        QTest::newRow("no game") << Step([](GameFixture&) {}) << false << false;
        QTest::newRow("player 1's layout") << Step([](GameFixture& g) {
            NewGame(g);
            g.LayFleet(SampleFleet);
        }) << false << true;
        QTest::newRow("player 2's layout") << Step(PlayerTwoLaidAll) << true << false;
        QTest::newRow("battle") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
        }) << true << false;
        QTest::newRow("won") << Step(AnnaWins) << true << false;
    }

    void closingTheProgramEndsARunningGameFirstButNotPlayerOnesLayout()
    {
        QFETCH(Step, reach);
        QFETCH(bool, ends);
        QFETCH(bool, playersKept);
        reach(*f);
        // Builds the same text for the state seen at close and the expected one, so a mismatch
        // shows both in words.
        auto state = [](bool ended, bool players) {
            return QStringLiteral("game %1, players %2")
                .arg(ended ? QStringLiteral("ended") : QStringLiteral("running"),
                     players ? QStringLiteral("kept") : QStringLiteral("none"));
        };
        QString atClose = QStringLiteral("not closed");
        // The state is read when the close event reaches the form, which is before the window
        // handles it, so a game ended during closing shows as ended here.
        EventProbe probe(f->form.get(), QEvent::Close, [&] { atClose = state(StateOf(f).GameEnded, StateOf(f).Players[1] && StateOf(f).BoardView); });

        f->form->KoniecProgramu1->trigger();

        QVERIFY(!f->form->isVisible());
        // Players count as kept only if both Players[1] and the board view still exist when the
        // close event arrives.
        QCOMPARE(atClose, state(ends, playersKept));
        QCOMPARE(StateOf(f).GameEnded, ends);
    }

    void placementLeavesTheCaptionAsItWas_data()
    {
        QTest::addColumn<Step>("before");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first game") << Step([](GameFixture&) {}) << "Morenky";
        QTest::newRow("after a game ended on player 2's turn") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
            PassTurn(g);
            EndGame(g);
        }) << OnTurn("Boris");
    }

    void placementLeavesTheCaptionAsItWas()
    {
        QFETCH(Step, before);
        QFETCH(QString, caption);
        before(*f);
        NewGame(*f, QStringLiteral("Cyril"));
        QCOMPARE(f->form->windowTitle(), caption);
        f->LayFleet(SampleFleet);
        // Taking a ship back with Voda, clicking the emptied cell twice and laying a one-cell ship
        // there again must each leave the caption untouched.
        QTest::mouseClick(f->form->Label9, Qt::LeftButton);
        f->ClickCell(0, 4);
        QCOMPARE(f->form->windowTitle(), caption);
        f->ClickCell(0, 4);
        f->ClickCell(0, 4);
        QTest::mouseClick(f->form->Label1, Qt::LeftButton);
        f->ClickCell(0, 4);
        f->dialogs.inputAnswers.push_back(QStringLiteral("Dana"));
        Done(*f);
        QCOMPARE(f->form->windowTitle(), caption);
        f->LayFleet(HorizontalThreesFleet);
        QCOMPARE(f->form->windowTitle(), caption);
    }

    void playerTwoLaysOutOnHisOwnGridAndNeverSeesPlayerOnesFleet_data()
    {
        QTest::addColumn<Step>("clicks");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("at the start") << Step([](GameFixture&) {}) << Water;
        QTest::newRow("a ship laid") << Step([](GameFixture& g) {
            QTest::mouseClick(g.form->Label4, Qt::LeftButton);
            g.ClickCell(6, 9);
        }) << With(With(With(With(Water, 6, 9, '<'), 7, 9, '='), 8, 9, '='), 9, 9, '>');
        QTest::newRow("a ship refused beside another") << Step([](GameFixture& g) {
            g.ClickCell(5, 5);
            g.ClickCell(5, 6);
        }) << With(Water, 5, 5, 'o');
        QTest::newRow("the whole fleet laid") << Step([](GameFixture& g) { g.LayFleet(HorizontalThreesFleet); })
                                              << HorizontalThreesFleet;
        QTest::newRow("a ship taken back with Voda") << Step([](GameFixture& g) {
            g.LayFleet(HorizontalThreesFleet);
            QTest::mouseClick(g.form->Label9, Qt::LeftButton);
            // Voda on (9,2) removes the whole vertical four-cell ship in column 9, rows 0 to 3.
            g.ClickCell(9, 2);
        }) << With(With(With(With(HorizontalThreesFleet, 9, 0, '.'), 9, 1, '.'), 9, 2, '.'), 9, 3, '.');
    }

    void playerTwoLaysOutOnHisOwnGridAndNeverSeesPlayerOnesFleet()
    {
        QFETCH(Step, clicks);
        QFETCH(QStringList, shown);
        NewGame(*f);
        f->LayFleet(SampleFleet);
        f->dialogs.inputAnswers.push_back(QStringLiteral("Boris"));
        Done(*f);

        clicks(*f);

        QCOMPARE(GridRows(*StateOf(f).Players[2]), shown);
        QCOMPARE(f->DrawnRows(), shown);
        // Player 1's grid is untouched by all of player 2's layout clicks.
        QCOMPARE(GridRows(*StateOf(f).Players[1]), SampleFleet);
    }

    void playerTwosShotsAreDrawnOnTheGridHeFiresAt_data()
    {
        QTest::addColumn<QList<QPoint>>("shots");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("endTurn");
        QTest::newRow("a miss") << QList<QPoint>{{5, 5}} << With(Water, 5, 5, '*') << true;
        QTest::newRow("a hit") << QList<QPoint>{ShipCorner} << With(Water, 0, 0, 'X') << false;
        // (9,1) is a ship cell of SampleFleet, so the hit keeps the turn and the miss after it
        // enables "Koniec Ťahu".
        QTest::newRow("a hit, then a miss") << QList<QPoint>{{9, 1}, {8, 8}} << With(With(Water, 9, 1, 'X'), 8, 8, '*')
                                            << true;
    }

    void playerTwosShotsAreDrawnOnTheGridHeFiresAt()
    {
        QFETCH(QList<QPoint>, shots);
        QFETCH(QStringList, shown);
        QFETCH(bool, endTurn);
        Battle(*f);
        // Player 1's miss marks the grid player 2 must not be shown.
        Fire(*f, OpenSea);
        PassTurn(*f);

        for (QPoint cell : shots) {
            // Repainted before every shot, so each shot must redraw the whole board on its own.
            PaintMarker(*f);
            Fire(*f, cell);
        }

        QCOMPARE(f->DrawnRows(), shown);
        QCOMPARE(f->form->windowTitle(), OnTurn("Boris"));
        QCOMPARE(f->form->SpeedButton1->isEnabled(), endTurn);
        // Player 1's miss at (9,9) is still there; player 2's shots went only to the other grid.
        QCOMPARE(GridRows(*StateOf(f).Players[1]), With(HorizontalThreesFleet, 9, 9, '*'));
    }

    void everyRedrawReachesTheScreen_data()
    {
        QTest::addColumn<Step>("before");
        QTest::addColumn<Step>("act");
        QTest::newRow("a ship laid") << Step([](GameFixture& g) { NewGame(g); })
                                     << Step([](GameFixture& g) { g.ClickCell(5, 5); });
        QTest::newRow("a ship taken back") << Step([](GameFixture& g) {
            NewGame(g);
            g.ClickCell(5, 5);
            QTest::mouseClick(g.form->Label9, Qt::LeftButton);
        }) << Step([](GameFixture& g) { g.ClickCell(5, 5); });
        QTest::newRow("a shot") << Step([](GameFixture& g) { Battle(g); }) << Step([](GameFixture& g) { Fire(g, OpenSea); });
        QTest::newRow("the turn passed") << Step([](GameFixture& g) {
            Battle(g);
            Fire(g, OpenSea);
        }) << Step(PassTurn);
    }

    void everyRedrawReachesTheScreen()
    {
        QFETCH(Step, before);
        QFETCH(Step, act);
        before(*f);
        const QImage shownBefore = BoardOnScreen(*f);
        // Before the step, the screen must already match the surface, so any later mismatch comes
        // from the step itself.
        QCOMPARE(shownBefore, f->form->Image1->Surface());

        act(*f);

        const QImage& surface = f->form->Image1->Surface();
        // A step that left the surface unchanged would make the final comparison prove nothing.
        QVERIFY2(surface != shownBefore, "the step changes the board");
        QVERIFY2(BoardOnScreen(*f) == surface, "the screen still shows the board as it was before the step");
    }

    void hotovoAgainstTheComputerAsksNoNameAndOpensTheBattleOnItsHiddenFleet()
    {
        f->dialogs.inputAnswers.push_back(QStringLiteral("Anna"));
        f->form->Hraspoitaom1->trigger();
        f->LayFleet(SampleFleet);
        PaintMarker(*f);

        Done(*f);

        // Only player 1 was asked; the computer's side gets its name without a prompt.
        QCOMPARE(int(f->dialogs.inputCalls.size()), 1);
        // Compared as the stored bytes, not through FromCodePage.
        QCOMPARE(StateOf(f).Players[2]->Name, std::string("Po\xe8\xedta\xe8"));
        // From the battle on, each side holds the fleet it fires at.
        QCOMPARE(GridRows(*StateOf(f).Players[2]), SampleFleet);
        QCOMPARE(StateOf(f).Players[2]->CellsLeft, FleetCells);
        // The computer's random fleet is complete, with as many ship cells as a full fleet.
        QCOMPARE(ShipCells(GridRows(*StateOf(f).Players[1])).size(), FleetCells);
        QCOMPARE(StateOf(f).Players[1]->CellsLeft, FleetCells);
        QCOMPARE(FromCodePage(StateOf(f).Players[1]->Name), QStringLiteral("Anna"));
        QCOMPARE(f->DrawnRows(), Water);
        QCOMPARE(f->form->windowTitle(), OnTurn("Anna"));
        QCOMPARE(DifferingControls(*f, ControlsIn::MayFire), QString());
        QVERIFY(!StateOf(f).Placing);
        QCOMPARE(int(StateOf(f).Turn), 0);
        // The computer's timer starts only when player 1 passes, not when the battle opens.
        QVERIFY(!f->form->Timer1->isActive());
    }

    void theComputersFleetDiffersFromGameToGameAndFromRunToRun()
    {
        QList<QStringList> fleets;
        ComputerBattle(*f);
        fleets << GridRows(*StateOf(f).Players[1]);
        EndGame(*f);
        ComputerBattle(*f);
        fleets << GridRows(*StateOf(f).Players[1]);
        // A fresh window is a fresh run of the program.
        f.reset();
        f = std::make_unique<GameFixture>();
        ComputerBattle(*f);
        fleets << GridRows(*StateOf(f).Players[1]);

        for (const QStringList& fleet : fleets)
            QCOMPARE(ShipCells(fleet).size(), FleetCells);
        // Two games in one run must not get the same random fleet.
        QVERIFY2(fleets[0] != fleets[1], "the second game's fleet is the first's");
        QVERIFY2(fleets[0] != fleets[2], "the next run's fleet is this run's");
    }

    void theComputersTurnShowsPlayerOnesFleetAndDrawsEachShotAsItFalls()
    {
        ComputerBattle(*f);
        // The computer fires at most one shot per tick, with ticks 500 ms apart.
        QCOMPARE(f->form->Timer1->interval(), 500);
        // Two turns in a row are run, so the second turn shows that the first one left nothing
        // behind.
        for (int turn = 1; turn <= 2; ++turn) {
            const QStringList fleet = GridRows(*StateOf(f).Players[2]);
            f->MissTheComputer();
            PaintMarker(*f);

            PassTurn(*f);

            // Koniec Ťahu returns at once: the shots come later, from the timer.
            QCOMPARE(GridRows(*StateOf(f).Players[2]), fleet);
            QCOMPARE(f->DrawnRows(), fleet);
            QCOMPARE(f->form->windowTitle(), OnTurn(ComputerName));
            QCOMPARE(DifferingControls(*f, ControlsIn::ComputerFiring), QString());
            QVERIFY(f->form->Timer1->isActive());

            const ComputerShots shots = WatchComputerFire(*f);

            QCOMPARE(shots.faults.join(QStringLiteral(", ")), QString());
            // The computer's turn ends on its first miss, and Player 1's misses keep these turns
            // hit-free only as far as the computer's own shots miss.
            QCOMPARE(shots.misses, 1);
            QCOMPARE(f->DrawnRows(), GridRows(*StateOf(f).Players[2]));
            QCOMPARE(f->form->windowTitle(), OnTurn(ComputerName));
            QCOMPARE(DifferingControls(*f, ControlsIn::TurnOver), QString());

            PassTurn(*f);

            QCOMPARE(int(StateOf(f).Turn), 0);
            QCOMPARE(f->form->windowTitle(), OnTurn("Anna"));
            // Back on player 1's turn only his own shots at the computer's fleet are drawn, and
            // the computer's ships stay hidden.
            QCOMPARE(f->DrawnRows(), ShotsOnly(GridRows(*StateOf(f).Players[1])));
            QCOMPARE(DifferingControls(*f, ControlsIn::MayFire), QString());
            QVERIFY(!f->form->Timer1->isActive());
        }
    }

    void boardClicksDoNothingOnTheComputersTurn_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::newRow("before its first shot") << 0;
        // 100 ticks is more than any turn can last, and the loop also stops as soon as
        // ComputerTick reports the turn over.
        QTest::newRow("after its miss") << 100;
    }

    void boardClicksDoNothingOnTheComputersTurn()
    {
        QFETCH(int, ticks);
        ComputerBattle(*f);
        ComputerTurn(*f);
        for (int tick = 0; tick < ticks && f->ComputerTick(); ++tick) {
        }
        const QStringList grid1 = GridRows(*StateOf(f).Players[1]);
        const QStringList grid2 = GridRows(*StateOf(f).Players[2]);
        const bool firing = f->form->Timer1->isActive();
        const bool endTurn = f->form->SpeedButton1->isEnabled();
        PaintMarker(*f);

        // A ship and water of player 1's fleet, neither fired at yet, and a ship of the
        // computer's fleet.
        const auto first = [](const QStringList& rows, const char* codes) {
            for (int y = 0; y < GridSize; ++y)
                for (int x = 0; x < GridSize; ++x)
                    if (std::strchr(codes, rows[y][x].toLatin1()))
                        return QPoint(x, y);
            // Returned when no cell matches; the click then lands off the grid.
            return QPoint(-1, -1);
        };
        const QList<QPoint> cells = {first(grid2, "o<=>^|v"), first(grid2, "."), first(grid1, "o<=>^|v")};
        for (QPoint cell : cells)
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                f->ClickCell(cell.x(), cell.y(), button);

        QCOMPARE(f->DrawnRows(), Undrawn);
        QCOMPARE(GridRows(*StateOf(f).Players[1]), grid1);
        QCOMPARE(GridRows(*StateOf(f).Players[2]), grid2);
        QCOMPARE(f->form->Timer1->isActive(), firing);
        QCOMPARE(f->form->SpeedButton1->isEnabled(), endTurn);
        QCOMPARE(f->form->windowTitle(), OnTurn(ComputerName));
        QVERIFY(!StateOf(f).HitAgain);
    }

    void endingTheGameOrTheProgramStopsTheComputerForGood_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("Ukončiť Hru") << false;
        QTest::newRow("Zavrieť program") << true;
    }

    void endingTheGameOrTheProgramStopsTheComputerForGood()
    {
        QFETCH(bool, closing);
        ComputerBattle(*f);
        ComputerTurn(*f);
        QVERIFY(f->form->Timer1->isActive());

        if (closing)
            f->form->KoniecProgramu1->trigger();
        else
            EndGame(*f);

        QVERIFY(!f->form->Timer1->isActive());
        QVERIFY(StateOf(f).GameEnded);
        QVERIFY(!StateOf(f).Players[1] && !StateOf(f).Players[2]);
        QCOMPARE(f->form->isVisible(), !closing);
        if (!closing)
            QCOMPARE(DifferingControls(*f, ControlsIn::Ended(false, true)), QString());
        // Lets any queued timer event run; the timer must stay stopped and no win message may
        // appear.
        QCoreApplication::processEvents();
        QVERIFY(!f->form->Timer1->isActive());
        QCOMPARE(f->dialogs.messages, QStringList());
    }

    void aPictureSetChosenWhileTheComputerFiresComesAtOnceAndTheTurnGoesOn()
    {
        ComputerBattle(*f);
        ComputerTurn(*f);

        // GrafikaalaDOS1 switches the picture set mid-turn; the shots that follow are read under
        // picture set 1.
        f->form->GrafikaalaDOS1->trigger();

        QVERIFY(f->form->Timer1->isActive());
        const ComputerShots shots = WatchComputerFire(*f, 1);
        QCOMPARE(shots.faults.join(QStringLiteral(", ")), QString());
        QCOMPARE(shots.misses, 1);
        QCOMPARE(DifferingControls(*f, ControlsIn::TurnOver), QString());
    }

    void aWinAgainstTheComputerIsAnnouncedWithTheBoardShownThenHidden_data()
    {
        QTest::addColumn<bool>("computerWins");
        QTest::addColumn<QString>("winner");
        QTest::newRow("player 1 wins") << false << "Ľubica";
        QTest::newRow("the computer wins") << true << "Počítač";
    }

    void aWinAgainstTheComputerIsAnnouncedWithTheBoardShownThenHidden()
    {
        QFETCH(bool, computerWins);
        QFETCH(QString, winner);
        ComputerBattle(*f, QStringLiteral("Ľubica"));
        QString boardDuringMessage = QStringLiteral("no message");
        f->dialogs.whileMessage = [&](const QString&) { boardDuringMessage = Shown(f->form->Image1); };

        if (computerWins) {
            const ComputerShots shots = ComputerWins(*f);
            QCOMPARE(shots.faults.join(QStringLiteral(", ")), QString());
            // Every ship cell of player 1's fleet was hit exactly once, so the computer's hits
            // equal the full fleet's cells.
            QCOMPARE(shots.hits, FleetCells);
            QCOMPARE(StateOf(f).Players[2]->CellsLeft, 0);
        } else {
            PlayerOneBeatsTheComputer(*f);
            QCOMPARE(StateOf(f).Players[1]->CellsLeft, 0);
        }

        QCOMPARE(f->dialogs.messages, QStringList{QStringLiteral("Vyhral ") + winner});
        QCOMPARE(boardDuringMessage, QStringLiteral("shown"));
        QCOMPARE(f->form->windowTitle(), OnTurn(winner));
        QCOMPARE(DifferingControls(*f, ControlsIn::Won), QString());
        QVERIFY(!f->form->Timer1->isActive());

        EndGame(*f);
        QCOMPARE(DifferingControls(*f, ControlsIn::Ended(false, true)), QString());
        // Ending the game after the win shows no second message.
        QCOMPARE(f->dialogs.messages.size(), 1);
    }

    void twoFinishedGamesWithBorderFleetsLeanTheThirdGameToTheBorder()
    {
        // What the window should have learned: each fleet of a finished game, as laid.
        PlayerHabits taught;
        const auto teach = [&taught](const QStringList& rows) {
            // A grid built from the rows exactly as the window would have seen the fleet. The
            // empty name plays no part in learning.
            THrac fleet("");
            FillGrid(fleet, rows);
            taught.Learn(fleet.Cells);
        };

        // Ended by "Ukončiť Hru" in its battle.
        f->StartBattleAgainstComputer(QStringLiteral("Anna"), BorderFleet);
        // From the battle on, Players[2] holds player 1's fleet, which must still be BorderFleet
        // exactly as laid.
        QCOMPARE(GridRows(*StateOf(f).Players[2]), BorderFleet);
        EndGame(*f);
        teach(BorderFleet);
        // Ended by the computer's win.
        f->StartBattleAgainstComputer(QStringLiteral("Anna"), OtherBorderFleet);
        QCOMPARE(GridRows(*StateOf(f).Players[2]), OtherBorderFleet);
        const ComputerShots shots = ComputerWins(*f);
        QCOMPARE(shots.faults.join(QStringLiteral(", ")), QString());
        QCOMPARE(f->dialogs.messages, QStringList{QStringLiteral("Vyhral Počítač")});
        teach(OtherBorderFleet);
        // Learned at the win, whatever ends the game after it, and no second time at its end.
        QCOMPARE(WeightList(StateOf(f).Habits.Prior()), WeightList(taught.Prior()));
        EndGame(*f);

        f->StartBattleAgainstComputer(QStringLiteral("Anna"), SampleFleet);
        const PlayerHabits& habits = StateOf(f).Habits;
        QCOMPARE(WeightList(habits.Prior()), WeightList(taught.Prior()));
        // What the computer's first shot of the third game leans on, against a fresh player.
        const ShotChart chart = ShotChart::FromGrid(StateOf(f).Players[2]->Cells);
        // A fixed seed makes the weights repeatable. Both calls draw from the same generator, so
        // the fresh call uses the numbers that follow the learned one's.
        std::mt19937 random(1);
        const StyleWeights learned = StyleWeightsFor(chart, habits, random);
        const StyleWeights fresh = StyleWeightsFor(chart, PlayerHabits(), random);
        // With nothing learned the most likely style is Anywhere; after two border fleets it must
        // become AllOnBorder.
        QCOMPARE(int(HeaviestStyle(fresh)), int(LayoutStyle::Anywhere));
        QCOMPARE(int(HeaviestStyle(learned)), int(LayoutStyle::AllOnBorder));
    }

    void aWholeGameRunsFromTheNamesThroughTheWinToAFreshSecondGame()
    {
        TForm1& w = *f->form;
        NewGame(*f);
        f->LayFleet(SampleFleet);
        QVERIFY(w.SpeedButton2->isEnabled());
        QTest::mouseClick(w.Label9, Qt::LeftButton);
        // Voda at (2,0) takes back SampleFleet's four-cell ship, so Label13 reads 1 and Hotovo
        // goes off until it is laid again.
        f->ClickCell(2, 0);
        QCOMPARE(w.Label13->text(), QStringLiteral("1"));
        QVERIFY(!w.SpeedButton2->isEnabled());
        QTest::mouseClick(w.Label4, Qt::LeftButton);
        // With CheckBox3 clear the four-cell ship is laid along row 0 from (0,0), restoring
        // SampleFleet.
        w.CheckBox3->setChecked(false);
        f->ClickCell(0, 0);
        QCOMPARE(GridRows(*StateOf(f).Players[1]), SampleFleet);
        QVERIFY(w.SpeedButton2->isEnabled());

        // A cancelled prompt, so player 2 plays under the default name "Hráč 2".
        f->dialogs.inputAnswers.push_back(std::nullopt);
        Done(*f);
        QCOMPARE(DifferingControls(*f, ControlsIn::PlayerTwoPlacing(false, false)), QString());
        f->LayFleet(HorizontalThreesFleet);
        QTest::mouseClick(w.Label9, Qt::LeftButton);
        // Voda takes back the one-cell ship at (0,0) and Label10 reads 1; a tool-1 click there
        // lays it again.
        f->ClickCell(0, 0, Qt::RightButton);
        QCOMPARE(w.Label10->text(), QStringLiteral("1"));
        QVERIFY(!w.SpeedButton2->isEnabled());
        QTest::mouseClick(w.Label1, Qt::LeftButton);
        f->ClickCell(0, 0);
        QCOMPARE(GridRows(*StateOf(f).Players[2]), HorizontalThreesFleet);
        Done(*f);
        QCOMPARE(DifferingControls(*f, ControlsIn::MayFire), QString());
        QCOMPARE(w.windowTitle(), OnTurn("Anna"));

        QList<QPoint> targets = ShipCells(HorizontalThreesFleet);
        // ShipCells lists cells row by row, so the first two targets are (0,0) and (2,0), as the
        // drawn rows below show.
        Fire(*f, targets.takeFirst());
        Fire(*f, targets.takeFirst());
        Fire(*f, OpenSea);
        QCOMPARE(DifferingControls(*f, ControlsIn::TurnOver), QString());
        PassTurn(*f);
        QCOMPARE(w.windowTitle(), OnTurn("Hráč 2"));
        Fire(*f, ShipCorner);
        QCOMPARE(DifferingControls(*f, ControlsIn::MayFire), QString());
        Fire(*f, OpenSea);
        PassTurn(*f);
        QCOMPARE(w.windowTitle(), OnTurn("Anna"));
        QCOMPARE(f->DrawnRows(), With(With(With(Water, 0, 0, 'X'), 2, 0, 'X'), 9, 9, '*'));

        QString boardDuringMessage = QStringLiteral("no message");
        f->dialogs.whileMessage = [&](const QString&) { boardDuringMessage = Shown(w.Image1); };
        for (QPoint cell : targets)
            Fire(*f, cell);
        QCOMPARE(f->dialogs.messages, QStringList{"Vyhral Anna"});
        QCOMPARE(boardDuringMessage, QStringLiteral("shown"));
        QCOMPARE(DifferingControls(*f, ControlsIn::Won), QString());
        // Player 2 hit SampleFleet once, at ShipCorner, before player 1 won.
        QCOMPARE(StateOf(f).Players[2]->CellsLeft, FleetCells - 1);

        EndGame(*f);
        QCOMPARE(DifferingControls(*f, ControlsIn::Ended(false, true)), QString());

        NewGame(*f, QStringLiteral("Cyril"));
        QCOMPARE(DifferingControls(*f, ControlsIn::PlayerOnePlacing(false, true)), QString());
        QCOMPARE(PaletteDifferences(*f), QString());
        QCOMPARE(f->DrawnRows(), Water);
        // The new game keeps the caption the finished battle left until its own battle begins.
        QCOMPARE(w.windowTitle(), OnTurn("Anna"));
        QCOMPARE(FromCodePage(StateOf(f).Players[1]->Name), QStringLiteral("Cyril"));
        QStringList titles;
        for (const ScriptedDialogs::InputCall& call : f->dialogs.inputCalls)
            titles << call.title;
        // The new game asked only player 1's name so far, after the two prompts of the first game.
        QCOMPARE(titles, (QStringList{"Hráč 1", "Hráč 2", "Hráč 1"}));
    }
};

QTEST_MAIN(TestGameFlow)
#include "tst_gameflow.moc"
