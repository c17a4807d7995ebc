// The board played from the keyboard and heard through a screen reader, driven through the
// real window as a player would: keys on the board, clicks for comparison, the widget's
// own pixels for the cursor, Qt's accessibility interface for what a reader hears.

#include "flow/GameState.h"
#include "flow/Opponent.h"
#include "rules/THrac.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GamePhases.h"
#include "ui/GameLook.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Where a test starts, reached by clicks and answers.
enum class Start {
    Layout,          // Adam's layout, nothing laid
    PartLayout,      // Adam's layout with PartFleet laid
    Battle,          // Anna fires at VerticalThreesFleet
    ComputerFiring,  // the computer's turn, after Adam's miss
};

// In this layout the reader rows hear A3 as a ship and J1 as water, and the Voda row takes a ship
// back at A1.
const QStringList PartFleet = {
    "<==>......",
    "..........",
    "o.........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
};

// Each call builds a new fixture and drives it with the same clicks and answers, so two calls give
// two windows in the same state for keys-against-clicks comparisons.
std::unique_ptr<GameFixture> Started(Start start)
{
    auto game = std::make_unique<GameFixture>();
    switch (start) {
    case Start::Layout:
    case Start::PartLayout:
        // The queued name answers the name box that Novhra2 opens.
        game->dialogs.inputAnswers.push_back(QStringLiteral("Adam"));
        game->form->Novhra2->trigger();
        if (start == Start::PartLayout)
            game->LayFleet(PartFleet);
        break;
    case Start::Battle:
        game->StartBattle(QStringLiteral("Anna"), QStringLiteral("Boris"), SampleFleet, VerticalThreesFleet);
        break;
    case Start::ComputerFiring:
        // The same fleet for the computer in every window, so two windows can be compared.
        StateOf(game).ComputerRandom.seed(20);
        game->StartBattleAgainstComputer(QStringLiteral("Adam"), SampleFleet);
        // After the player's miss, SpeedButton1, the "Koniec Ťahu" button, hands the turn to the
        // computer.
        game->MissTheComputer();
        QTest::mouseClick(game->form->SpeedButton1, Qt::LeftButton);
        break;
    }
    return game;
}

// Keys on the board, one word each: R L U D for the arrows, Home, End, Space, Enter, the
// digits and V; "A1" shows the cursor and walks it there.
void PressKeys(GameFixture& game, QString keys)
{
    // A1 expands before splitting. Down shows the cursor if it is hidden, Home goes to column A,
    // and nine Ups reach row 0 from any row, since arrows stop at the edge; from row 9, nine Ups
    // land exactly on row 0.
    keys.replace(QStringLiteral("A1"), QStringLiteral("D Home U U U U U U U U U"));
    static const QHash<QString, Qt::Key> named = {
        {"R", Qt::Key_Right}, {"L", Qt::Key_Left},   {"U", Qt::Key_Up},       {"D", Qt::Key_Down},
        {"Home", Qt::Key_Home}, {"End", Qt::Key_End}, {"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return},
        {"0", Qt::Key_0},     {"1", Qt::Key_1},      {"2", Qt::Key_2},        {"3", Qt::Key_3},
        {"4", Qt::Key_4},     {"V", Qt::Key_V},
    };
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // An unknown word fails the test with the word in the message.
        if (!named.contains(word))
            QTest::qFail(qPrintable(QStringLiteral("unknown key ") + word), __FILE__, __LINE__);
        // Every key goes to the board widget Image1, so the board's own key handling is what gets
        // tested.
        QTest::keyClick(game.form->Image1, named.value(word));
    }
}

// Clicks, one word each: cXY the board's cell (X, Y), tN the palette's size N ("t0" is
// "Voda"), zN the "Zvislo" box of size N, F the whole SampleFleet laid by clicks.
void Click(GameFixture& game, const QString& clicks)
{
    TForm1& f = *game.form;
    // tools and boxes are indexed by size, with 0 standing for Voda. boxes holds nullptr at 0 and
    // 1 because only sizes 2 to 4 have a Zvislo box here.
    TLabel* const tools[] = {f.Label9, f.Label1, f.Label2, f.Label3, f.Label4};
    QCheckBox* const boxes[] = {nullptr, nullptr, f.CheckBox1, f.CheckBox2, f.CheckBox3};
    for (const QString& word : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // n is the word's second character. For cXY it is X, and word.mid(2, 1) is Y, so "c54"
        // clicks x 5, y 4.
        const int n = word.mid(1, 1).toInt();
        if (word == QStringLiteral("F"))
            game.LayFleet(SampleFleet);
        else if (word[0] == QLatin1Char('c'))
            game.ClickCell(n, word.mid(2, 1).toInt());
        else if (word[0] == QLatin1Char('t'))
            QTest::mouseClick(tools[n], Qt::LeftButton);
        else
            QTest::mouseClick(boxes[n], Qt::LeftButton);
    }
}

// The keys that lay `rows` on a fresh layout, ship by ship in LayFleet's order, each by
// choosing its size, ticking its box as needed and walking the cursor to its first cell.
QString KeysToLay(const QStringList& rows)
{
    // A scratch player filled from rows supplies the ship codes to walk.
    THrac scratch("");
    FillGrid(scratch, rows);
    // The leading Home is a first key, so it only shows the cursor.
    QStringList keys = {QStringLiteral("Home")};
    // Keeps each size's Zvislo tick as the keys leave it, all unticked at the start, so V is sent
    // only when a ship's direction differs from its box.
    bool vertical[LongestShip + 1] = {};
    int cursorY = 0;
    // x in the outer loop and y in the inner loop visit the ships column by column.
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y) {
            const CellCode code = scratch.Cells[x][y];
            // Only a ship's first cell starts it; its middle and end cells and water are skipped.
            if (code != CellSingle && code != CellHorzStart && code != CellVertStart)
                continue;
            int size = 1;
            // Grows size until the cell at x + size - 1 is the end code: a horizontal ship
            // starting at x and ending at x + 3 gives size 4.
            while (code == CellHorzStart && scratch.Cells[x + size - 1][y] != CellHorzEnd)
                ++size;
            while (code == CellVertStart && scratch.Cells[x][y + size - 1] != CellVertEnd)
                ++size;
            keys << QString::number(size);
            // A one-cell ship has no direction, so V is never sent for size 1.
            if (size > 1 && vertical[size] != (code == CellVertStart)) {
                keys << QStringLiteral("V");
                vertical[size] = !vertical[size];
            }
            // Home sets the column to 0 but keeps the row, so x Rights reach column x while
            // cursorY tracks the row across ships.
            keys << QStringLiteral("Home");
            for (int step = 0; step < x; ++step)
                keys << QStringLiteral("R");
            for (; cursorY < y; ++cursorY)
                keys << QStringLiteral("D");
            for (; cursorY > y; --cursorY)
                keys << QStringLiteral("U");
            // Space lays the chosen size at the cursor.
            keys << QStringLiteral("Space");
        }
    return keys.join(QLatin1Char(' '));
}

// Everything a player sees of the game, and the grids behind it: the computer's fleet
// only by its shots.
QStringList Seen(const GameFixture& game)
{
    const TForm1& f = *game.form;
    const GameState& state = StateOf(game);
    // Everything is gathered into one list so that a single QCOMPARE shows where two windows first
    // differ.
    QStringList seen = game.DrawnRows();
    seen << f.windowTitle() << QString::number(state.Tool) << QString::number(state.Turn);
    for (int size = 1; size <= LongestShip; ++size)
        seen << QStringLiteral("count %1 vertical %2").arg(f.Count(size)).arg(f.Vertical(size));
    seen << QStringLiteral("Hotovo %1, Koniec Ťahu %2").arg(f.SpeedButton2->isEnabled()).arg(f.SpeedButton1->isEnabled());
    const bool againstComputer = f.Game().CurrentOpponent().IsComputer();
    for (int k = 1; k <= 2; ++k) {
        // A player that does not exist yet, such as the second during the first layout, is
        // skipped.
        if (!state.Players[k])
            continue;
        // In a battle against the computer, player 1's grid is shown as a player sees it. Codes of
        // zero or more read as '.', so only negative codes, its shots, are compared.
        const bool computersFleet = againstComputer && !state.Placing && k == 1;
        for (int y = 0; y < GridSize; ++y) {
            QString row;
            for (int x = 0; x < GridSize; ++x) {
                const CellCode code = state.Players[k]->Cells[x][y];
                row += QLatin1Char(computersFleet && code >= 0 ? '.' : CharOfCode(code));
            }
            seen << row;
        }
    }
    return seen;
}

// The cells framed in the cursor's colour on the board as the widget shows it.
QList<QPoint> FramedCells(TImage& image)
{
    // grab renders the widget as it is shown, with the cursor frame on top of the game's drawing.
    const QImage shown = image.grab().toImage();
    QList<QPoint> framed;
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y) {
            const int left = CellPixels * x;
            const int top = CellPixels * y;
            // right is clamped to the image because the last column shows only part of its cells.
            const int right = std::min(left + CellPixels, shown.width()) - 1;
            const int middle = top + CellPixels / 2;
            // A cell counts as framed when, at mid-height, the two outermost pixels on each side
            // are cursor red and the third from the left is not, and two pixels down the top edge
            // are red. This tells a two-pixel frame from a cell filled with red.
            if (shown.pixelColor(left, middle) == CursorRed && shown.pixelColor(left + 1, middle) == CursorRed
                && shown.pixelColor(left + 2, middle) != CursorRed && shown.pixelColor(right, middle) == CursorRed
                && shown.pixelColor(right - 1, middle) == CursorRed && shown.pixelColor(left + 20, top) == CursorRed
                && shown.pixelColor(left + 20, top + 1) == CursorRed)
                framed << QPoint(x, y);
        }
    return framed;
}

QString BoardText(GameFixture& game, QAccessible::Text text)
{
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(game.form->Image1);
    // A missing interface yields a text that no expected value matches, so the comparison fails
    // instead of dereferencing null.
    return board ? board->text(text) : QStringLiteral("no interface");
}

} // namespace

// Registered so Start can serve as a QTest column type.
Q_DECLARE_METATYPE(Start)

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void keysDoWhatTheSameClicksDo_data();
    void keysDoWhatTheSameClicksDo();
    void doneAndEndTurnAnswerAltKeysOnlyWhileShownAndEnabled_data();
    void doneAndEndTurnAnswerAltKeysOnlyWhileShownAndEnabled();
    void theCursorIsFramedAfterAKeyNeverAfterAClick();
    void theCursorHidesWhileTheBoardTakesNoMoves();
    void eachPlayersCursorStartsAtA1AndKeepsItsPlaceBetweenHisTurns();
    void theBoardHasTheFocusAsEachLayoutAndTurnBegins();
    void theReaderHearsOnlyWhatTheViewShows_data();
    void theReaderHearsOnlyWhatTheViewShows();
    void theHiddenViewNeverNamesAShip();
    void theReaderHearsEveryShotsResult();
};

void KeyboardTest::keysDoWhatTheSameClicksDo_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clicks");
    // Each row pairs keys with the clicks that must leave the same Seen. The first row's keys come
    // from KeysToLay and its click word F from LayFleet, both for SampleFleet.
    QTest::newRow("a whole fleet laid") << Start::Layout << KeysToLay(SampleFleet) << "F";
    QTest::newRow("the first key only shows the cursor") << Start::Layout << "Space" << "";
    // The first Space only shows the cursor at A1, and the second lays there, like one click on
    // c00.
    QTest::newRow("Space lays at A1 once shown") << Start::Layout << "Space Space" << "c00";
    QTest::newRow("Voda takes a ship back") << Start::PartLayout << "0 A1 Space" << "t0 c00";
    // Size 3 is chosen and V ticks its box. From A1, five Rights and four Downs reach (5, 4),
    // where Enter lays, as t3 z3 c54 do.
    QTest::newRow("V ticks Zvislo for the ship laid") << Start::PartLayout << "3 V A1 R R R R R D D D D Enter"
                                                      << "t3 z3 c54";
    // Two Vs leave the box unticked, so the clicks need only t4.
    QTest::newRow("V twice unticks it") << Start::PartLayout << "4 V V A1 R R R R R D D D D Enter" << "t4 c54";
    QTest::newRow("V does nothing for size 1 or Voda") << Start::Layout << "2 1 V 0 V" << "t2 t1 t0";
    // After D shows the cursor, the U and L presses push against the top-left corner and Space
    // lays at (0, 0). The twelve Rights stop at column 9, where the last Space lays.
    QTest::newRow("arrows stop at the edges") << Start::Layout << "D U U L L Space R R R R R R R R R R R R Space"
                                              << "c00 c90";
    // From A1, Space hits at (0, 0). End moves to column 9, and ten Downs stop at row 9, where
    // Enter misses, as c00 c99 do.
    QTest::newRow("a hit, then a miss") << Start::Battle << "A1 Space End D D D D D D D D D D Enter"
                                        << "c00 c99";
    // The first Space misses at (9, 0). The moves and Spaces after it, like the clicks c80 and c00
    // after the miss, must change nothing.
    QTest::newRow("no shot after the miss") << Start::Battle << "A1 End Space L Space Home Space" << "c90 c80 c00";
    // On the computer's turn neither keys nor clicks may change anything, which is why the
    // after-check below skips this start.
    QTest::newRow("nothing on the computer's turn") << Start::ComputerFiring << "Space Space R Space 2 V" << "c00 c10";
}

void KeyboardTest::keysDoWhatTheSameClicksDo()
{
    QFETCH(Start, start);
    QFETCH(QString, keys);
    QFETCH(QString, clicks);
    // Two windows started alike; one is driven by keys and the other by clicks.
    const std::unique_ptr<GameFixture> byKeys = Started(start);
    const std::unique_ptr<GameFixture> byClicks = Started(start);
    const QStringList before = Seen(*byKeys);
    PressKeys(*byKeys, keys);
    Click(*byClicks, clicks);
    QCOMPARE(Seen(*byKeys), Seen(*byClicks));
    // Catches rows where both sides did nothing. Rows with no clicks and the computer's turn are
    // expected to change nothing, so they are left out.
    if (!clicks.isEmpty() && start != Start::ComputerFiring)
        QVERIFY2(Seen(*byKeys) != before, "the moves changed nothing");
}

void KeyboardTest::doneAndEndTurnAnswerAltKeysOnlyWhileShownAndEnabled_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("turn");
    QTest::addColumn<bool>("placing");
    // Each row gives the expected Turn and Placing after the Alt key. Alt+O ends a layout only
    // once the fleet is complete, and Alt+K ends a turn only after a miss.
    QTest::newRow("Alt+O after the whole fleet") << Start::Layout << "F" << QKeySequence(Qt::ALT | Qt::Key_O) << 1 << true;
    QTest::newRow("Alt+O before it") << Start::PartLayout << "" << QKeySequence(Qt::ALT | Qt::Key_O) << 0 << true;
    QTest::newRow("Alt+O in the battle") << Start::Battle << "" << QKeySequence(Qt::ALT | Qt::Key_O) << 0 << false;
    QTest::newRow("Alt+K after a miss") << Start::Battle << "c99" << QKeySequence(Qt::ALT | Qt::Key_K) << 1 << false;
    QTest::newRow("Alt+K before it") << Start::Battle << "c00" << QKeySequence(Qt::ALT | Qt::Key_K) << 0 << false;
}

void KeyboardTest::doneAndEndTurnAnswerAltKeysOnlyWhileShownAndEnabled()
{
    QFETCH(Start, start);
    QFETCH(QString, clicks);
    QFETCH(QKeySequence, keys);
    QFETCH(int, turn);
    QFETCH(bool, placing);
    const std::unique_ptr<GameFixture> game = Started(start);
    Click(*game, clicks);
    // An answer is queued for the name box the next player's layout would open.
    game->dialogs.inputAnswers.push_back(QStringLiteral("Eva"));
    // Shortcuts only reach the actions of the active window, so the window is activated before the
    // keys are sent.
    QApplication::setActiveWindow(game->form.get());
    QVERIFY(QTest::qWaitForWindowActive(game->form.get()));
    QTest::keySequence(game->form.get(), keys);
    QCOMPARE(StateOf(game).Turn, turn);
    QCOMPARE(StateOf(game).Placing, placing);
    // The captions must stay exactly these texts, with no '&' added for the Alt keys.
    QCOMPARE(game->form->SpeedButton2->text(), QStringLiteral("Hotovo"));
    QCOMPARE(game->form->SpeedButton1->text(), QStringLiteral("Koniec Ťahu"));
}

void KeyboardTest::theCursorIsFramedAfterAKeyNeverAfterAClick()
{
    const std::unique_ptr<GameFixture> game = Started(Start::Layout);
    TImage& board = *game->form->Image1;
    // Nothing is framed before any key.
    QCOMPARE(FramedCells(board), QList<QPoint>());
    PressKeys(*game, "R");
    // The first key, R, only shows the cursor at (0, 0); R D then moves it to (1, 1).
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(0, 0)});
    PressKeys(*game, "R D");
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(1, 1)});

    // A click lays as ever, and the board shows exactly the game's drawing.
    game->ClickCell(3, 4);
    QCOMPARE(FramedCells(board), QList<QPoint>());
    // Converted to RGB32 so the comparison with Surface is pixel by pixel rather than failing on
    // format.
    QCOMPARE(board.grab().toImage().convertToFormat(QImage::Format_RGB32), board.Surface());
    const QStringList drawn = game->DrawnRows();
    PressKeys(*game, "U");
    // U only shows the cursor again at the clicked cell (3, 4), so the click moved the cursor even
    // though no frame was drawn.
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(3, 4)});
    // The last column shows 38 pixels of its cells; the frame keeps to them.
    PressKeys(*game, "End D D D D D D");
    // End and six Downs from (3, 4) reach (9, 9): row 4 + 6 = 10 is past the grid, and the bottom
    // edge stops the cursor at 9.
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(9, 9)});
    // Moving the cursor draws no game cells.
    QCOMPARE(game->DrawnRows(), drawn);

    // Another picture set, and a redraw in it: the frame stays.
    game->form->GrafikaalaDOS1->trigger();
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(9, 9)});
    PressKeys(*game, "Space");
    QCOMPARE(game->DrawnCode(9, 9, 1), CellSingle);
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(9, 9)});
}

void KeyboardTest::theCursorHidesWhileTheBoardTakesNoMoves()
{
    const std::unique_ptr<GameFixture> game = Started(Start::Battle);
    TImage& board = *game->form->Image1;
    PressKeys(*game, "A1 End D");
    // A1 End D leaves the cursor at column 9, row 1.
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(9, 1)});
    // A miss: the turn is over until "Koniec Ťahu".
    PressKeys(*game, "Space");
    QCOMPARE(StateOf(game).Players[1]->Cells[9][1], CellMiss);
    // Neither the miss's Space nor the following arrow key brings the frame back.
    QCOMPARE(FramedCells(board), QList<QPoint>());
    PressKeys(*game, "L");
    QCOMPARE(FramedCells(board), QList<QPoint>());

    const std::unique_ptr<GameFixture> computer = Started(Start::ComputerFiring);
    PressKeys(*computer, "R R");
    // Keys pressed on the computer's turn show no frame.
    QCOMPARE(FramedCells(*computer->form->Image1), QList<QPoint>());
    // After the computer's miss, "Koniec Ťahu" gives Adam the board and its keys back.
    QVERIFY(computer->FinishComputerTurn() > 0);
    QTest::mouseClick(computer->form->SpeedButton1, Qt::LeftButton);
    QCOMPARE(StateOf(computer).Turn, 0);
    PressKeys(*computer, "R");
    // One key after the board is handed back shows the cursor again.
    QCOMPARE(FramedCells(*computer->form->Image1).size(), 1);
}

void KeyboardTest::eachPlayersCursorStartsAtA1AndKeepsItsPlaceBetweenHisTurns()
{
    GameFixture game;
    TImage& board = *game.form->Image1;
    game.dialogs.inputAnswers.push_back(QStringLiteral("Anna"));
    game.form->Novhra2->trigger();
    game.LayFleet(SampleFleet);
    game.dialogs.inputAnswers.push_back(QStringLiteral("Boris"));
    QTest::mouseClick(game.form->SpeedButton2, Qt::LeftButton);
    // Anna's cursor stands on her last click; Boris's layout starts his at A1.
    PressKeys(game, "Space");
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(0, 0)});
    game.LayFleet(VerticalThreesFleet);
    QTest::mouseClick(game.form->SpeedButton2, Qt::LeftButton);

    // Anna walks to (2, 1), water, misses there and hands over.
    PressKeys(game, "A1 R R D Space");
    QCOMPARE(StateOf(game).Players[1]->Cells[2][1], CellMiss);
    QTest::mouseClick(game.form->SpeedButton1, Qt::LeftButton);
    // Boris's cursor, shown again, is where his layout left it.
    PressKeys(game, "D");
    const QList<QPoint> boris = FramedCells(board);
    QCOMPARE(boris.size(), 1);
    PressKeys(game, "End Space");
    QCOMPARE(StateOf(game).Players[2]->Cells[9][boris[0].y()], CellMiss);
    QTest::mouseClick(game.form->SpeedButton1, Qt::LeftButton);
    // After "Koniec Ťahu" no frame is drawn until Anna's first key, which shows her cursor back at
    // (2, 1), where she missed.
    QCOMPARE(FramedCells(board), QList<QPoint>());
    PressKeys(game, "Enter");
    QCOMPARE(FramedCells(board), QList<QPoint>{QPoint(2, 1)});
}

void KeyboardTest::theBoardHasTheFocusAsEachLayoutAndTurnBegins()
{
    GameFixture game;
    // Qt only reports a focus widget for the active window.
    QApplication::setActiveWindow(game.form.get());
    QVERIFY(QTest::qWaitForWindowActive(game.form.get()));
    TImage* board = game.form->Image1;
    game.dialogs.inputAnswers.push_back(QStringLiteral("Anna"));
    game.form->Novhra2->trigger();
    QCOMPARE(QApplication::focusWidget(), board);
    game.LayFleet(SampleFleet);
    // Focus is moved away before each shortcut, so the check shows that the new layout or turn
    // puts the focus back on the board.
    game.form->CheckBox1->setFocus();
    game.dialogs.inputAnswers.push_back(QStringLiteral("Boris"));
    QTest::keySequence(game.form.get(), QKeySequence(Qt::ALT | Qt::Key_O));
    QCOMPARE(QApplication::focusWidget(), board);
    game.LayFleet(VerticalThreesFleet);
    game.form->CheckBox2->setFocus();
    QTest::keySequence(game.form.get(), QKeySequence(Qt::ALT | Qt::Key_O));
    QCOMPARE(StateOf(game).Placing, false);
    QCOMPARE(QApplication::focusWidget(), board);
    // A click at (9, 9) is a miss, which Alt+K needs before it can end the turn.
    game.ClickCell(9, 9);
    game.form->CheckBox1->setFocus();
    QTest::keySequence(game.form.get(), QKeySequence(Qt::ALT | Qt::Key_K));
    QCOMPARE(StateOf(game).Turn, 1);
    QCOMPARE(QApplication::focusWidget(), board);
}

void KeyboardTest::theReaderHearsOnlyWhatTheViewShows_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("value");
    // In PartLayout the board shows the player's own grid, so a ship cell is named. In Battle the
    // opponent's fleet is hidden, and only fired cells report a hit or a miss.
    QTest::newRow("open view, a ship") << Start::PartLayout << "A1 D D" << "A3: loď";
    QTest::newRow("open view, water") << Start::PartLayout << "A1 End" << "J1: voda";
    // Cells are named by a column letter and a 1-based row, so (0, 2) is A3.
    QTest::newRow("hidden view, a ship not fired at") << Start::Battle << "A1 D D" << "A3: nevystrelené";
    QTest::newRow("hidden view, water not fired at") << Start::Battle << "A1 R" << "B1: nevystrelené";
    QTest::newRow("hidden view, a hit") << Start::Battle << "A1 Space" << "A1: zásah";
    QTest::newRow("hidden view, a miss") << Start::Battle << "A1 R Space" << "B1: vedľa";
}

void KeyboardTest::theReaderHearsOnlyWhatTheViewShows()
{
    QFETCH(Start, start);
    QFETCH(QString, keys);
    QFETCH(QString, value);
    const std::unique_ptr<GameFixture> game = Started(start);
    PressKeys(*game, keys);
    QCOMPARE(BoardText(*game, QAccessible::Value), value);
}

void KeyboardTest::theHiddenViewNeverNamesAShip()
{
    const std::unique_ptr<GameFixture> game = Started(Start::Battle);
    PressKeys(*game, "A1");
    QStringList heard;
    // Visits every cell row by row, reading the board's value and name at each of the 100 cells.
    // The tenth R pushes against the edge, and Home D starts the next row.
    for (int y = 0; y < GridSize; ++y) {
        for (int x = 0; x < GridSize; ++x) {
            heard << BoardText(*game, QAccessible::Value) << BoardText(*game, QAccessible::Name);
            PressKeys(*game, "R");
        }
        PressKeys(*game, "Home D");
    }
    // 100 cells, each with a value and a name, give 200 entries.
    QCOMPARE(heard.size(), 200);
    QCOMPARE(heard.first(), QStringLiteral("A1: nevystrelené"));
    QCOMPARE(heard.last(), QStringLiteral("J10: nevystrelené"));
    // Every entry, name as well as value, must be the not-fired-at text, so no ship shows through
    // either.
    for (const QString& said : heard)
        QVERIFY2(said.endsWith(QStringLiteral(": nevystrelené")), qPrintable(said));
}

void KeyboardTest::theReaderHearsEveryShotsResult()
{
    // Offscreen, Qt 6.4 has no platform accessibility to carry the board's name-change
    // events; what they make a reader read is the board's name after each step.
    const std::unique_ptr<GameFixture> game = Started(Start::Battle);
    QStringList heard;
    // Name after each step: the cursor shown at A1, the hit there, the move to J1, the miss there.
    for (const char* keys : {"A1", "Space", "End", "Space"}) {
        PressKeys(*game, QString::fromLatin1(keys));
        heard << BoardText(*game, QAccessible::Name);
    }
    QCOMPARE(heard, (QStringList{"A1: nevystrelené", "A1: zásah", "J1: nevystrelené", "J1: vedľa"}));

    // The computer's shots fall on Adam's fleet, each heard as it falls.
    const std::unique_ptr<GameFixture> computer = Started(Start::ComputerFiring);
    int shots = 0;
    while (true) {
        // A copy of the grid before each tick shows which cells the tick changed.
        const THrac before = *StateOf(computer).Players[2];
        if (!computer->ComputerTick())
            break;
        const THrac& after = *StateOf(computer).Players[2];
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y)
                if (before.Cells[x][y] != after.Cells[x][y]) {
                    ++shots;
                    // Any changed cell that is not a hit is expected to be heard as a miss.
                    const QString result = after.Cells[x][y] == CellHit ? QStringLiteral("zásah") : QStringLiteral("vedľa");
                    QCOMPARE(BoardText(*computer, QAccessible::Name),
                             QStringLiteral("%1%2: %3").arg(QChar(u'A' + x)).arg(y + 1).arg(result));
                }
    }
    QVERIFY(shots > 0);
    // "Koniec Ťahu" gives Adam the board back: the reader hears his cursor's cell again,
    // where he clicked his miss.
    QTest::mouseClick(computer->form->SpeedButton1, Qt::LeftButton);
    // Name equal to Value means the name follows the cursor's cell again instead of the last shot.
    QCOMPARE(BoardText(*computer, QAccessible::Name), BoardText(*computer, QAccessible::Value));
    QVERIFY(BoardText(*computer, QAccessible::Name).endsWith(QStringLiteral(": vedľa")));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
