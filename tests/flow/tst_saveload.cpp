/*
 * Tests saving and loading a game through the window's menu actions, driving a GameFixture whose
 * scripted dialogs supply each file name or stand for Cancel. The helpers build the bytes a save
 * is expected to hold: for each player a name line, a count line and a grid of four-character
 * fields, every line ending in CRLF, with an optional line after both records for a game against
 * the computer. They also write prepared or spoilt files, and snapshot the window, the game and
 * the folder so a test can prove a failed or cancelled action changed nothing. Each test builds
 * its own fixture, reaches a phase or a battle, acts through Save or Load, then compares files,
 * state, caption, controls and the dialogs' error and message lists. FileSizeLimit lowers the
 * process's file size limit so a save can be made to fail partway through its write.
 */
#include "flow/GameState.h"
#include "flow/Opponent.h"
#include "rules/THrac.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GamePhases.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

#include <QAction>
#include <QByteArray>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

using FolderSetup = std::function<void(const QDir&)>;

}

// Lets QTest data columns hold a FolderSetup; the macro has to stand at global scope, which is why
// the anonymous namespace that holds the alias is closed just before it.
Q_DECLARE_METATYPE(FolderSetup)

namespace {

// What the prepared file holds: player 1 has hit (0, 0) and missed (1, 0) of
// VerticalThreesFleet, player 2 has hit (0, 0) and missed (4, 0) of SampleFleet.
// Made when asked for: the fleets are constants of other files, ready only once the
// program runs.
QStringList FileGrid1() { return With(With(VerticalThreesFleet, 0, 0, 'X'), 1, 0, '*'); }
QStringList FileGrid2() { return With(With(SampleFleet, 0, 0, 'X'), 4, 0, '*'); }

// "počítač" in code page 1250, the line that ends a game against the computer, and the
// computer's name.
const QByteArray ComputerLine = "po\xe8\xedta\xe8\r\n";
const QByteArray ComputerName = "Po\xe8\xedta\xe8";

// A point no cell has, so Play reads it as a click on the end-turn button rather than on the
// board.
const QPoint EndTurn(-1, -1);

// The error text a load is expected to show for a file that is empty, cut short, larger than the
// size bound or holding an impossible count.
const QString NotASavedGame = QStringLiteral("Súbor nie je celá uložená hra.");

// Builds one player's record as a save is expected to write it. The rows go through a real THrac,
// so the codes are the ones the game stores, and each code is right-justified to four characters:
// a code of 12 becomes two blanks followed by 12.
QByteArray PlayerRecord(const QByteArray& name, int count, const QStringList& rows)
{
    THrac grid("");
    FillGrid(grid, rows);
    QByteArray out = name + "\r\n" + QByteArray::number(count) + "\r\n";
    // The outer loop runs over x, so each text line holds one column of the grid, not one of the
    // strings in `rows`.
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y)
            out += QByteArray::number(grid.Cells[x][y]).rightJustified(4, ' ');
        out += "\r\n";
    }
    return out;
}

// A record whose grid holds only code -3, a cell no player can fire at, but for one-cell
// ships at `ships`: what a hand-made file may hold.
QByteArray ClosedRecord(const QByteArray& name, const QList<QPoint>& ships)
{
    // The count is the number of ship cells given: 1 for one ship, 0 for none, so the count always
    // agrees with what is left to hit.
    QByteArray out = name + "\r\n" + QByteArray::number(ships.size()) + "\r\n";
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y)
            out += QByteArray::number(ships.contains(QPoint(x, y)) ? CellSingle : -3).rightJustified(4, ' ');
        out += "\r\n";
    }
    return out;
}

// Both players have 19 cells left, one below a full fleet's 20, to match the one hit each grid
// holds; there is no computer line, so it loads as a game of two players.
QByteArray PreparedFile()
{
    return PlayerRecord("Olga", 19, FileGrid1()) + PlayerRecord("Pavol", 19, FileGrid2());
}

// The prepared file with player 2's very last number, the file's last field, spoilt.
QByteArray SpoiltAtTheEnd()
{
    QByteArray bytes = PreparedFile();
    // The last six bytes are the last four-character field and its CRLF; swapping them for "   A"
    // keeps the file's length and shape but makes its final number a letter.
    bytes.chop(6);
    return bytes + "   A\r\n";
}

// Every ship cell of `rows` hit.
QStringList Sunk(QStringList rows)
{
    // Any character other than '.' counts as a ship cell, so a miss marked '*' would also turn
    // into 'X'; here it is only given fresh fleets.
    for (QString& row : rows)
        for (QChar& c : row)
            if (c != QLatin1Char('.'))
                c = QLatin1Char('X');
    return rows;
}

// Returns a fixed marker instead of failing, so a missing or unreadable file makes the comparison
// fail and shows the marker in the test output.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// Throws on any failure, a short write included, so a broken test setup stops the test and cannot
// pass for the game's own behaviour.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot prepare a test file");
}

// A load is expected to record the absolute path as SavePath, while a save keeps the name exactly
// as it was typed.
QString Absolute(const QString& name)
{
    return QFileInfo(name).absoluteFilePath();
}

// Every entry under `folder`, hidden ones too, with each file's permissions and bytes.
QStringList FolderContents(const QString& folder)
{
    QStringList entries;
    // System is included so that pipes and links are listed, and Subdirectories catches files left
    // inside folders.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        // Folders end in '/', anything that is neither file nor folder is labelled as such, and
        // each file carries its permissions and its bytes in hex, so any new, removed, changed or
        // leftover file alters the list.
        if (info.isDir())
            entries << name + QLatin1Char('/');
        else if (!info.isFile())
            entries << name + QStringLiteral(" neither file nor folder");
        else
            entries << QStringLiteral("%1 %2 %3")
                           .arg(name)
                           .arg(int(info.permissions()), 0, 16)
                           .arg(QString::fromLatin1(ReadBytes(info.filePath()).toHex()));
    }
    // Sorted so the directory's iteration order cannot make two equal folders compare unequal.
    entries.sort();
    return entries;
}

// The answer is queued before Uloihru1 is triggered so the input dialog finds it when the action
// asks; std::nullopt plays the part of Cancel.
void Save(GameFixture& game, const std::optional<QString>& answer)
{
    game.dialogs.inputAnswers.push_back(answer);
    game.form->Uloihru1->trigger();
}

// Same scheme for Natahru1 and the open dialog: the answer is a path, or std::nullopt for Cancel.
void Load(GameFixture& game, const std::optional<QString>& answer)
{
    game.dialogs.openAnswers.push_back(answer);
    game.form->Natahru1->trigger();
}

void ClickEndTurn(GameFixture& game)
{
    // SpeedButton1 is the button Capture lists as "Koniec Ťahu"; it is clicked with the mouse, the
    // same way a player would.
    QTest::mouseClick(game.form->SpeedButton1, Qt::LeftButton);
}

// Replays the moves in order. For example, {(8, 9), EndTurn, (0, 0)} has player 1 fire at (8, 9),
// hand over the turn, and then player 2 fire at (0, 0).
void Play(GameFixture& game, const QList<QPoint>& moves)
{
    for (const QPoint& move : moves) {
        if (move == EndTurn)
            ClickEndTurn(game);
        else
            game.ClickCell(move.x(), move.y());
    }
}

// A player's name, count and grid; "none" for a freed player.
QString PlayerData(const GameState& state, int k)
{
    // The name goes out in hex so that blanks and bytes outside ASCII compare exactly, and every
    // cell code follows in storage order.
    const THrac* player = state.Players[k].get();
    if (!player)
        return QStringLiteral("none");
    QString data = QStringLiteral("name %1 left %2 cells")
                       .arg(QString::fromLatin1(QByteArray::fromStdString(player->Name).toHex()))
                       .arg(player->CellsLeft);
    for (const auto& column : player->Cells)
        for (CellCode cell : column)
            data += QLatin1Char(' ') + QString::number(cell);
    return data;
}

// The palette's counts and "Zvislo" boxes.
QStringList PaletteFacts(const TForm1& form)
{
    // Each check box gives its checked and enabled flags, and Label10 to Label13 give their texts;
    // tests use this to show a load leaves the palette as it was.
    QStringList facts;
    for (const QCheckBox* box : {form.CheckBox1, form.CheckBox2, form.CheckBox3})
        facts << QStringLiteral("box %1 %2").arg(box->isChecked()).arg(box->isEnabled());
    for (const TLabel* label : {form.Label10, form.Label11, form.Label12, form.Label13})
        facts << QStringLiteral("count ") + label->text();
    return facts;
}

// All the game and the window hold, but SavePath.
struct WindowState {
    QStringList facts;
    // Stays a null image when Image1 has no surface, and two null images compare equal, so
    // captures taken without a board still match.
    QImage board;
};

// Player, BoardView and BoardImage addresses go in as hex, so replacing any of those objects shows
// up even when the new one holds the same data. SavePath is left out because saving and loading
// are expected to change it, and the tests check it on its own.
WindowState Capture(const TForm1& form)
{
    WindowState state;
    QStringList& f = state.facts;
    const GameState& game = form.Game().State();
    for (int k = 1; k <= 2; ++k)
        f << QStringLiteral("player %1 at %2 ").arg(k).arg(quintptr(game.Players[k].get()), 0, 16) + PlayerData(game, k);
    f << QStringLiteral("GameEnded %1, BoardView at %2, BoardImage at %3, Turn %4, Placing %5, Tool %6, HitAgain %7")
             .arg(game.GameEnded)
             .arg(quintptr(game.BoardView.get()), 0, 16)
             .arg(quintptr(game.BoardImage), 0, 16)
             .arg(game.Turn)
             .arg(game.Placing)
             .arg(game.Tool)
             .arg(game.HitAgain);
    // Records whether the current opponent is the computer and whether Timer1 is running, since a
    // load must also get the kind of game right.
    f << QStringLiteral("against the computer %1, its timer running %2")
             .arg(form.Game().CurrentOpponent().IsComputer())
             .arg(form.Timer1->isActive());
    f << QStringLiteral("caption ") + form.windowTitle();
    f << QStringLiteral("size %1 x %2").arg(form.Width()).arg(form.height());
    for (const QAction* action : {form.Novhra2, form.Hraspoitaom1, form.UkoniHru1, form.Natahru1, form.Uloihru1})
        f << action->text() + (action->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    // Visibility and enabled state of the main controls, under readable names so a difference
    // names its control.
    const std::pair<const char*, const QWidget*> widgets[] = {{"Panel1", form.Panel1},
                                                               {"Koniec Ťahu", form.SpeedButton1},
                                                               {"Hotovo", form.SpeedButton2},
                                                               {"Image1", form.Image1}};
    for (const auto& [name, widget] : widgets)
        f << QStringLiteral("%1 visible %2 enabled %3")
                 .arg(QString::fromUtf8(name))
                 .arg(widget->isVisible())
                 .arg(widget->isEnabled());
    f << PaletteFacts(form);
    // Each label's text and text colour, so a change of colour counts as a difference too.
    for (const TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label9})
        f << label->text() + QLatin1Char(' ') + label->palette().color(QPalette::WindowText).name();
    if (form.Image1->HasSurface())
        state.board = form.Image1->Surface().copy();
    return state;
}

// stat follows links and reports true only for a character device; used to check that /dev/full is
// still one after a save was aimed at it.
bool IsCharacterDevice(const char* path)
{
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISCHR(status.st_mode);
}

// Files may grow no larger than `bytes` while it lives. The signal a too large write raises
// stays at its default, which ends the process unless the save keeps it away.
class FileSizeLimit {
public:
    // Puts SIGXFSZ back to its default and keeps the old handler; only the soft limit is lowered,
    // the hard limit stays as it was. ok_ stays false when setrlimit refuses the new value.
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_DFL);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Restores the saved limit first and then the old handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Not copyable, so the saved limit and handler get restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Ok() const { return ok_; }

private:
    rlimit saved_ {};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

}

// Each slot ending in _data fills the rows for the slot of the same name without that suffix, and
// QTest runs that slot once per row.
class SaveAndLoad : public QObject {
    Q_OBJECT

private slots:
    void aSaveStoresEachPlayerWithTheFleetHeFiresAtAndChangesNothingButTheSavePath_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        // One row saves under a typed name, the other cancels, with std::nullopt as the Cancel.
        QTest::newRow("a name given") << std::optional<QString>(QStringLiteral("first.txt"));
        QTest::newRow("Cancel saves nothing, not even over save1.txt") << std::optional<QString>();
    }
    void aSaveStoresEachPlayerWithTheFleetHeFiresAtAndChangesNothingButTheSavePath()
    {
        QFETCH(std::optional<QString>, answer);
        GameFixture game;
        // save1.txt, the name the dialog offers by default, is filled beforehand so both rows can
        // check it is never written unless named.
        const QByteArray earlier = "an earlier save, longer than nothing";
        WriteBytes(game.folder.filePath(QStringLiteral("save1.txt")), earlier);
        game.StartBattle(QStringLiteral(" Ľuboš "), QStringLiteral("Žofia"), SampleFleet, VerticalThreesFleet);
        // The first save sets SavePath to earlier.txt, so the Cancel row can show that cancelling
        // keeps it.
        Save(game, QStringLiteral("earlier.txt"));
        const WindowState before = Capture(*game.form);
        const QStringList files = FolderContents(game.folder.path());

        Save(game, answer);

        // Checks the dialog's title, prompt, default text and accepted characters on its most
        // recent call.
        QCOMPARE(game.dialogs.inputCalls.back().title, QStringLiteral("Uložiť hru"));
        QCOMPARE(game.dialogs.inputCalls.back().prompt, QStringLiteral("Uložiť ako ..."));
        QCOMPARE(game.dialogs.inputCalls.back().defaultText, QStringLiteral("save1.txt"));
        QVERIFY(game.dialogs.inputCalls.back().allowed == Dialogs::InputChars::Any);
        QCOMPARE(ReadBytes(game.folder.filePath(QStringLiteral("save1.txt"))), earlier);
        if (answer) {
            // Each record pairs a player's name with the fleet he fires at: player 1 with
            // VerticalThreesFleet, player 2 with SampleFleet. The names are compared as the bytes
            // the file holds, their leading and trailing blanks kept, and each count is 20 because
            // nobody has fired yet.
            QCOMPARE(ReadBytes(game.folder.filePath(*answer)),
                     PlayerRecord(" \xbc" "ubo\x9a ", 20, VerticalThreesFleet) + PlayerRecord("\x8e" "ofia", 20, SampleFleet));
            QCOMPARE(StateOf(game).SavePath, *answer);
        } else {
            // On Cancel the whole folder, permissions and bytes included, must match what it was
            // before.
            QCOMPARE(FolderContents(game.folder.path()), files);
            QCOMPARE(StateOf(game).SavePath, QStringLiteral("earlier.txt"));
        }
        // Whether the save was made or cancelled, the window and the game must be exactly as they
        // were before.
        const WindowState after = Capture(*game.form);
        QCOMPARE(after.facts, before.facts);
        QVERIFY(after.board == before.board);
        QCOMPARE(game.dialogs.errors, QStringList());
    }

    void aSavedBattleLoadsBackByteForByteWithPlayerOneFreeToFire_data()
    {
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::newRow("the battle's first moment") << QList<QPoint>();
        // Player 1 fires at (8, 9) and hands over the turn, and player 2 fires at (0, 0); after
        // this the save is made with player 2 on turn.
        QTest::newRow("player 2 on turn") << QList<QPoint>{QPoint(8, 9), EndTurn, QPoint(0, 0)};
        // A hit at (0, 0) followed by a miss at (1, 0) leaves player 1's turn over, with the
        // end-turn button enabled.
        QTest::newRow("Koniec Ťahu enabled") << QList<QPoint>{QPoint(0, 0), QPoint(1, 0)};
    }
    void aSavedBattleLoadsBackByteForByteWithPlayerOneFreeToFire()
    {
        QFETCH(QList<QPoint>, moves);
        GameFixture game;
        const QString name1 = QStringLiteral("  Ľuboš Ťažký ");
        const QString name2 = QStringLiteral(" Žofia Ďurčová  ");
        game.StartBattle(name1, name2, SampleFleet, VerticalThreesFleet);
        Play(game, moves);
        Save(game, QStringLiteral("round.txt"));
        // Taken before UkoniHru1, because ending the game may free the players.
        const QStringList savedPlayers = {PlayerData(StateOf(game), 1), PlayerData(StateOf(game), 2)};
        game.form->UkoniHru1->trigger();

        Load(game, game.folder.filePath(QStringLiteral("round.txt")));

        QCOMPARE(QStringList({PlayerData(StateOf(game), 1), PlayerData(StateOf(game), 2)}), savedPlayers);
        // Saving the loaded game again must reproduce the first file byte for byte, which catches
        // anything the load dropped or changed.
        Save(game, QStringLiteral("again.txt"));
        QCOMPARE(ReadBytes(game.folder.filePath(QStringLiteral("again.txt"))),
                 ReadBytes(game.folder.filePath(QStringLiteral("round.txt"))));
        // Whoever was on turn when the game was saved, the loaded battle starts with player 1 free
        // to fire.
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je ") + name1);
        QCOMPARE(DifferingControls(game, ControlsIn::MayFire), QString());
        // (9, 9) is a miss in every row, so the click should draw a miss and enable the end-turn
        // button.
        game.ClickCell(9, 9);
        QCOMPARE(game.DrawnCode(9, 9), CellMiss);
        QVERIFY(game.form->SpeedButton1->isEnabled());
        QCOMPARE(game.dialogs.errors, QStringList());
    }

    void aLoadFromAnyPhaseStartsTheBattleWithPlayerOneOnTurn_data()
    {
        QTest::addColumn<GamePhase>("phase");
        QTest::addColumn<bool>("keepsPlayer1");
        QTest::addColumn<bool>("keepsPlayer2");
        // keepsPlayer1 holds in every phase that has a game which has not ended; keepsPlayer2 also
        // needs player 2 to exist, so it fails in NoGame and PlayerOnePlacing. For example,
        // PlayerOnePlacing gives true for player 1 and false for player 2.
        const auto row = [](const char* name, GamePhase phase) {
            const bool ended = phase == GamePhase::Ended || phase == GamePhase::NewGameAfterEnd;
            const bool hasPlayer2 = phase != GamePhase::NoGame && phase != GamePhase::PlayerOnePlacing;
            QTest::newRow(name) << phase << (phase != GamePhase::NoGame && !ended) << (hasPlayer2 && !ended);
        };
        AddPhaseRows(row);
    }
    void aLoadFromAnyPhaseStartsTheBattleWithPlayerOneOnTurn()
    {
        QFETCH(GamePhase, phase);
        QFETCH(bool, keepsPlayer1);
        QFETCH(bool, keepsPlayer2);
        GameFixture game;
        EnterPhase(game, phase);
        const QString file = game.folder.filePath(QStringLiteral("game.txt"));
        WriteBytes(file, PreparedFile());
        // Index 0 stays unused so the indexes match player numbers 1 and 2.
        const THrac* const players[] = {nullptr, StateOf(game).Players[1].get(), StateOf(game).Players[2].get()};
        const Tplocha* const view = StateOf(game).BoardView.get();
        const QStringList palette = PaletteFacts(*game.form);
        const int width = game.form->Width();
        const std::uint8_t tool = StateOf(game).Tool;

        Load(game, file);

        const bool keeps[] = {false, keepsPlayer1, keepsPlayer2};
        for (int k = 1; k <= 2; ++k) {
            QVERIFY(StateOf(game).Players[k]);
            // The load is expected to refill the existing player objects where the phase keeps
            // them and to create new ones everywhere else.
            QCOMPARE(StateOf(game).Players[k].get() == players[k], keeps[k]);
        }
        QCOMPARE(StateOf(game).Players[1]->Name, std::string("Olga"));
        QCOMPARE(StateOf(game).Players[1]->CellsLeft, 19);
        QCOMPARE(GridRows(*StateOf(game).Players[1]), FileGrid1());
        QCOMPARE(StateOf(game).Players[2]->Name, std::string("Pavol"));
        QCOMPARE(StateOf(game).Players[2]->CellsLeft, 19);
        QCOMPARE(GridRows(*StateOf(game).Players[2]), FileGrid2());
        QVERIFY(!StateOf(game).GameEnded);
        // The load always makes a new BoardView, whatever phase it started from.
        QVERIFY(StateOf(game).BoardView && StateOf(game).BoardView.get() != view);
        QCOMPARE(StateOf(game).SavePath, Absolute(file));
        QVERIFY(!StateOf(game).Placing);
        QCOMPARE(int(StateOf(game).Turn), 0);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Olga"));
        QCOMPARE(DifferingControls(game, ControlsIn::MayFire), QString());
        // Player 1 fires at FileGrid1, so the board shows only that grid's shots and hides its
        // ships.
        QCOMPARE(game.DrawnRows(), ShotsOnly(FileGrid1()));
        // Width, palette and Tool must stay as they were before the load.
        QCOMPARE(game.form->Width(), width);
        QCOMPARE(PaletteFacts(*game.form), palette);
        QCOMPARE(StateOf(game).Tool, tool);

        game.ClickCell(9, 9);
        QCOMPARE(game.DrawnCode(9, 9), CellMiss);
        QVERIFY(game.form->SpeedButton1->isEnabled());
        // A file without the computer's line is a game of two players, whatever came before.
        QVERIFY(!game.form->Timer1->isActive());
        // After the hand-over, Pavol's turn shows only FileGrid2's shots.
        ClickEndTurn(game);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Pavol"));
        QCOMPARE(game.DrawnRows(), ShotsOnly(FileGrid2()));
        QVERIFY(!game.form->Timer1->isActive());
        QCOMPARE(game.dialogs.errors, QStringList());
    }

    void aGameAgainstTheComputerIsSavedWithItsLineAndLoadsBackAgainstTheComputer_data()
    {
        QTest::addColumn<bool>("computerFired");
        QTest::newRow("the battle's first moment") << false;
        QTest::newRow("after the computer's miss") << true;
    }
    void aGameAgainstTheComputerIsSavedWithItsLineAndLoadsBackAgainstTheComputer()
    {
        QFETCH(bool, computerFired);
        GameFixture game;
        game.StartBattleAgainstComputer(QStringLiteral("Ľuboš"), SampleFleet);
        // Player 1 misses and hands over the turn, and the computer's turn runs until its timer
        // stops; FinishComputerTurn must report at least one tick.
        if (computerFired) {
            game.MissTheComputer();
            ClickEndTurn(game);
            QVERIFY(game.FinishComputerTurn() > 0);
        }
        // The computer's record holds the fleet it fires at: player 1's.
        const QStringList computersGrid = computerFired ? GridRows(*StateOf(game).Players[2]) : SampleFleet;
        // Player 1's name is given as the bytes the file holds, and the computer's record uses
        // ComputerName, each with its current count.
        const QByteArray expected = PlayerRecord("\xbc" "ubo\x9a", StateOf(game).Players[1]->CellsLeft, GridRows(*StateOf(game).Players[1]))
                                    + PlayerRecord(ComputerName, StateOf(game).Players[2]->CellsLeft, computersGrid);
        const QString round = game.folder.filePath(QStringLiteral("round.txt"));

        Save(game, round);

        // The computer's line follows both records and ends the file.
        QCOMPARE(ReadBytes(round), expected + ComputerLine);
        const QStringList savedPlayers = {PlayerData(StateOf(game), 1), PlayerData(StateOf(game), 2)};
        game.form->UkoniHru1->trigger();

        Load(game, round);

        QCOMPARE(QStringList({PlayerData(StateOf(game), 1), PlayerData(StateOf(game), 2)}), savedPlayers);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Ľuboš"));
        QCOMPARE(DifferingControls(game, ControlsIn::MayFire), QString());
        Save(game, QStringLiteral("again.txt"));
        QCOMPARE(ReadBytes(game.folder.filePath(QStringLiteral("again.txt"))), expected + ComputerLine);
        // Player 1 misses and hands over the turn; on the computer's turn the board shows its grid
        // whole, ships included, and after one tick both the stored grid and the drawing show the
        // new shot.
        game.MissTheComputer();
        ClickEndTurn(game);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Počítač"));
        QCOMPARE(game.DrawnRows(), computersGrid);
        QVERIFY(game.ComputerTick());
        QVERIFY(GridRows(*StateOf(game).Players[2]) != computersGrid);
        QCOMPARE(game.DrawnRows(), GridRows(*StateOf(game).Players[2]));

        // A reader that stops after the 24th line sees a game of two players.
        const QString twoPlayers = game.folder.filePath(QStringLiteral("two.txt"));
        // The same records without the computer's line: the load must treat this as two players,
        // even though player 2 carries ComputerName, so the timer stays off and player 2's turn
        // shows only shots.
        WriteBytes(twoPlayers, expected);
        Load(game, twoPlayers);
        QVERIFY(!game.form->Timer1->isActive());
        game.MissTheComputer();
        ClickEndTurn(game);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Počítač"));
        QCOMPARE(game.DrawnRows(), ShotsOnly(computersGrid));
        QVERIFY(!game.form->Timer1->isActive());
        QCOMPARE(game.dialogs.errors, QStringList());
    }

    void aFailedLoadChangesNothingButTheSavePath_data()
    {
        QTest::addColumn<GamePhase>("phase");
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("errors");
        // Six rows for every phase. The rows named "a letter as the last number" and "a missing
        // file" expect their own error texts, and the Cancel row expects no error at all.
        AddPhaseRows([](const char* name, GamePhase phase) {
            QTest::addRow("%s, a letter as the last number", name)
                << phase << std::optional<QByteArray>(SpoiltAtTheEnd()) << false
                << QStringList{QStringLiteral("Invalid numeric input.")};
            QTest::addRow("%s, a missing file", name) << phase << std::optional<QByteArray>() << false
                                                      << QStringList{QStringLiteral("File not found.")};
            QTest::addRow("%s, cancelled with nothing saved or loaded", name)
                << phase << std::optional<QByteArray>() << true << QStringList();
            QTest::addRow("%s, an empty file", name) << phase << std::optional<QByteArray>(QByteArray()) << false
                                                     << QStringList{NotASavedGame};
            QTest::addRow("%s, cut short before its last number", name)
                << phase << std::optional<QByteArray>(PreparedFile().chopped(8)) << false << QStringList{NotASavedGame};
            QTest::addRow("%s, a count of 0 that a miss would make a win", name)
                << phase << std::optional<QByteArray>(PlayerRecord("Olga", 0, FileGrid1()) + PlayerRecord("Pavol", 19, FileGrid2()))
                << false << QStringList{NotASavedGame};
        });
    }
    void aFailedLoadChangesNothingButTheSavePath()
    {
        QFETCH(GamePhase, phase);
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, errors);
        GameFixture game;
        EnterPhase(game, phase);
        const QString path = game.folder.filePath(QStringLiteral("game.txt"));
        if (file)
            WriteBytes(path, *file);
        // Messages already shown by EnterPhase are kept, so only new ones would count as a
        // difference.
        const QStringList messages = game.dialogs.messages;
        const WindowState before = Capture(*game.form);

        Load(game, cancelled ? std::nullopt : std::optional<QString>(path));

        const WindowState after = Capture(*game.form);
        QCOMPARE(after.facts, before.facts);
        QVERIFY(after.board == before.board);
        // A failed load still records the absolute path it tried; only Cancel leaves SavePath as
        // it was, which is empty in every phase.
        QCOMPARE(StateOf(game).SavePath, cancelled ? QString() : Absolute(path));
        QCOMPARE(game.dialogs.errors, errors);
        QCOMPARE(game.dialogs.messages, messages);
    }

    void cancellingTheOpenDialogLoadsNothingWhateverWasSavedOrLoadedBefore()
    {
        GameFixture game;
        game.StartBattle(QStringLiteral("Adam"), QStringLiteral("Eva"), SampleFleet, VerticalThreesFleet);
        // SavePath is set by a save, and the shot after it makes the game differ from the file, so
        // a load that ran anyway would be seen.
        Save(game, QStringLiteral("first.txt"));
        game.ClickCell(9, 9);
        WindowState before = Capture(*game.form);

        Load(game, std::nullopt);

        QCOMPARE(Capture(*game.form).facts, before.facts);
        QCOMPARE(StateOf(game).SavePath, QStringLiteral("first.txt"));

        const QString other = game.folder.filePath(QStringLiteral("other.txt"));
        WriteBytes(other, PreparedFile());
        // The file on disk is other.txt but the name given is "other"; the load must find the file
        // and record its full absolute name.
        Load(game, game.folder.filePath(QStringLiteral("other")));
        QCOMPARE(StateOf(game).SavePath, Absolute(other));
        game.ClickCell(9, 9);
        before = Capture(*game.form);

        Load(game, std::nullopt);

        const WindowState after = Capture(*game.form);
        QCOMPARE(after.facts, before.facts);
        QVERIFY(after.board == before.board);
        QCOMPARE(StateOf(game).SavePath, Absolute(other));
        // Three open dialogs, each with the same filter. The first two offer no name, not even the
        // saved first.txt, and the third offers the absolute path of the file last loaded.
        QCOMPARE(game.dialogs.openCalls.size(), std::size_t(3));
        for (const ScriptedDialogs::OpenCall& call : game.dialogs.openCalls)
            QCOMPARE(call.filter, QStringLiteral("save(*.txt)"));
        QCOMPARE(game.dialogs.openCalls[0].fileName, QString());
        QCOMPARE(game.dialogs.openCalls[1].fileName, QString());
        QCOMPARE(game.dialogs.openCalls[2].fileName, Absolute(other));
        QCOMPARE(game.dialogs.errors, QStringList());
    }

    void aFileErrorShowsItsTextAndLeavesFilesAndGameAsTheyWere_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<FolderSetup>("setup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        // FolderSetup values prepare the fixture's folder before the action: nothing, a plain file
        // to treat as a folder, or a folder with a .txt name.
        const FolderSetup nothing = [](const QDir&) {};
        const FolderSetup plainFile = [](const QDir& dir) { WriteBytes(dir.filePath(QStringLiteral("plain.txt")), "x"); };
        const FolderSetup folderTxt = [](const QDir& dir) { dir.mkdir(QStringLiteral("folder.txt")); };
        const QString notFound = QStringLiteral("File not found.");
        const QString invalidName = QStringLiteral("Invalid filename.");
        const QString denied = QStringLiteral("File access denied.");

        QTest::newRow("loading a missing file") << false << nothing << QStringLiteral("missing.txt") << notFound;
        QTest::newRow("loading from a missing folder") << false << nothing << QStringLiteral("nowhere/game.txt") << invalidName;
        QTest::newRow("loading through a file as a folder") << false << plainFile << QStringLiteral("plain.txt/game.txt") << invalidName;
        QTest::newRow("loading a folder") << false << folderTxt << QStringLiteral("folder.txt") << denied;
        QTest::newRow("loading a letter where a count belongs")
            << false << FolderSetup([](const QDir& dir) { WriteBytes(dir.filePath(QStringLiteral("bad.txt")), "Adam\r\nA\r\n"); })
            << QStringLiteral("bad.txt") << QStringLiteral("Invalid numeric input.");
        QTest::newRow("saving into a missing folder") << true << nothing << QStringLiteral("nowhere/game.txt") << invalidName;
        QTest::newRow("saving through a file as a folder") << true << plainFile << QStringLiteral("plain.txt/game.txt") << invalidName;
        // An empty name typed into the save dialog must be refused as an invalid filename.
        QTest::newRow("saving under an emptied name") << true << nothing << QString() << invalidName;
        QTest::newRow("saving over a read-only earlier save")
            << true << FolderSetup([](const QDir& dir) {
                   const QString path = dir.filePath(QStringLiteral("old.txt"));
                   WriteBytes(path, PreparedFile());
                   // Read-only for everyone, so the save cannot overwrite it, and the folder check
                   // shows its bytes and permissions stay unchanged.
                   QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
               })
            << QStringLiteral("old.txt") << denied;
        QTest::newRow("saving onto a folder") << true << folderTxt << QStringLiteral("folder.txt") << denied;
        QTest::newRow("saving to a full disk") << true << nothing << QStringLiteral("/dev/full") << QStringLiteral("I/O error 28.");
        // A FIFO with no other end. Opening it the ordinary way waits for that other end, and both
        // rows expect the action to refuse it with the denied text.
        const FolderSetup pipe = [](const QDir& dir) { ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("game.txt"))).constData(), 0600); };
        QTest::newRow("loading a pipe named like a save") << false << pipe << QStringLiteral("game.txt") << denied;
        QTest::newRow("saving onto a pipe") << true << pipe << QStringLiteral("game.txt") << denied;
        // A link to an endless device under a .txt name; the load must refuse it with the denied
        // text.
        QTest::newRow("loading /dev/zero behind a link")
            << false << FolderSetup([](const QDir& dir) { QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.txt"))); })
            << QStringLiteral("zero.txt") << denied;
        QTest::newRow("loading a log file of 2 MB")
            << false << FolderSetup([](const QDir& dir) { WriteBytes(dir.filePath(QStringLiteral("log.txt")), QByteArray(2 << 20, 'x')); })
            << QStringLiteral("log.txt") << NotASavedGame;
    }
    void aFileErrorShowsItsTextAndLeavesFilesAndGameAsTheyWere()
    {
        QFETCH(bool, saving);
        QFETCH(FolderSetup, setup);
        QFETCH(QString, name);
        QFETCH(QString, error);
        GameFixture game;
        game.StartBattle(QStringLiteral("Adam"), QStringLiteral("Eva"), SampleFleet, VerticalThreesFleet);
        // A hit and a miss first, so the game is not in its starting state and any reset would
        // show.
        Play(game, {QPoint(0, 0), QPoint(1, 0)});
        setup(QDir(game.folder.path()));
        const QStringList files = FolderContents(game.folder.path());
        const WindowState before = Capture(*game.form);

        if (saving)
            Save(game, name);
        else
            Load(game, name);

        // Exactly one error, with the row's text.
        QCOMPARE(game.dialogs.errors, QStringList{error});
        // Even when it fails, a save keeps the name as typed and a load records the absolute path.
        QCOMPARE(StateOf(game).SavePath, saving ? name : Absolute(name));
        QCOMPARE(FolderContents(game.folder.path()), files);
        const WindowState after = Capture(*game.form);
        QCOMPARE(after.facts, before.facts);
        QVERIFY(after.board == before.board);
        // The save must not have replaced /dev/full with an ordinary file.
        if (name == QStringLiteral("/dev/full"))
            QVERIFY(IsCharacterDevice("/dev/full"));
    }

    void aWholeSavePaddedBehindACtrlZPastOneMebibyteIsRefusedByItsSizeAlone()
    {
        // Nothing after the Ctrl-Z is read, so only the size bound tells these two apart.
        GameFixture game;
        const QByteArray whole = PreparedFile() + '\x1a';
        const QString over = game.folder.filePath(QStringLiteral("over.txt"));
        const QString exact = game.folder.filePath(QStringLiteral("exact.txt"));
        // 1 << 20 is 1048576 bytes: `over` has one byte beyond that, `exact` has exactly that
        // many, and both hold the same whole save before the Ctrl-Z.
        WriteBytes(over, whole.leftJustified((1 << 20) + 1, 'x'));
        WriteBytes(exact, whole.leftJustified(1 << 20, 'x'));
        const QString title = game.form->windowTitle();

        Load(game, over);
        QCOMPARE(game.dialogs.errors, QStringList{NotASavedGame});
        QCOMPARE(game.form->windowTitle(), title);

        Load(game, exact);
        // The error list is the same one as before, so the exact-size file raised no new error and
        // its game loaded.
        QCOMPARE(game.dialogs.errors, QStringList{NotASavedGame});
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Olga"));
    }

    void aSaveFailingMidWriteLeavesTheEarlierSaveIntactAndNoTemporaryFile()
    {
        GameFixture game;
        game.StartBattle(QStringLiteral("Adam"), QStringLiteral("Eva"), SampleFleet, VerticalThreesFleet);
        // The later shot makes the game differ from this file, so the second save would change its
        // bytes if it went through.
        Save(game, QStringLiteral("game.txt"));
        game.ClickCell(9, 9);
        const QStringList files = FolderContents(game.folder.path());
        // The first save is over 300 bytes, so a limit of 300 bytes cuts off the second save
        // partway through.
        QVERIFY(ReadBytes(game.folder.filePath(QStringLiteral("game.txt"))).size() > 300);

        {
            // The limit lives only for the one save in this block, and the destructor restores it
            // before the checks run.
            FileSizeLimit limit(300);
            QVERIFY(limit.Ok());
            Save(game, QStringLiteral("game.txt"));
        }

        QCOMPARE(game.dialogs.errors, QStringList{QStringLiteral("I/O error %1.").arg(EFBIG)});
        // game.txt keeps its earlier bytes and no other file is left in the folder.
        QCOMPARE(FolderContents(game.folder.path()), files);
    }

    void aGameSavedAfterAWinAnnouncesTheWinnerAgainAtHisNextShot()
    {
        GameFixture game;
        game.StartBattle(QStringLiteral("Adam"), QStringLiteral("Eva"), SampleFleet, VerticalThreesFleet);
        SinkFleet(game, VerticalThreesFleet);
        QCOMPARE(game.dialogs.messages, QStringList{QStringLiteral("Vyhral Adam")});
        Save(game, QStringLiteral("won.txt"));
        QCOMPARE(ReadBytes(game.folder.filePath(QStringLiteral("won.txt"))),
                 PlayerRecord("Adam", 0, Sunk(VerticalThreesFleet)) + PlayerRecord("Eva", 20, SampleFleet));
        game.form->UkoniHru1->trigger();

        Load(game, game.folder.filePath(QStringLiteral("won.txt")));
        // A loaded game that has already been won still opens with player 1 free to fire.
        QCOMPARE(DifferingControls(game, ControlsIn::MayFire), QString());
        game.ClickCell(9, 9);

        // Any shot announces the winner once more, and Image1 is hidden afterwards.
        QCOMPARE(game.dialogs.messages, QStringList({QStringLiteral("Vyhral Adam"), QStringLiteral("Vyhral Adam")}));
        QVERIFY(!game.form->Image1->isVisible());
        QCOMPARE(game.dialogs.errors, QStringList());
    }

    void namesAreShownAsTypedAndKeptWhole_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup") << QByteArray("<img src=/dev/zero><b>J\xe1n</b>")
                                << QStringLiteral("<img src=/dev/zero><b>Ján</b>");
        // "[*]" is the placeholder Qt uses in window titles, so the caption must keep it as typed
        // rather than treat it as the change mark.
        QTest::newRow("the caption's change mark") << QByteArray("[*]Eva[*][*]") << QStringLiteral("[*]Eva[*][*]");
        // A name of a million bytes is shown cut to 254 characters followed by an ellipsis, but
        // the save must still keep it whole.
        QTest::newRow("a megabyte") << QByteArray(1000000, 'a') << QString(254, QLatin1Char('a')) + QChar(0x2026);
    }
    void namesAreShownAsTypedAndKeptWhole()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        GameFixture game;
        // Olga has one ship cell left to hit.
        QStringList lastShip = Sunk(VerticalThreesFleet);
        // One ship cell, row 9 column 9, is set back to unhit, so Olga's count of 1 agrees with
        // her grid and her click at (9, 9) wins.
        lastShip[9][9] = QLatin1Char('o');
        const QByteArray file = PlayerRecord(name, 1, lastShip) + PlayerRecord("Pavol", 19, FileGrid2());
        WriteBytes(game.folder.filePath(QStringLiteral("names.txt")), file);
        Load(game, game.folder.filePath(QStringLiteral("names.txt")));
        QCOMPARE(game.dialogs.errors, QStringList());

        // The title the platform window actually receives, after Qt has handled any "[*]".
        QCOMPARE(game.form->windowHandle()->title(), QStringLiteral("Morenky - Na tahu je ") + shown);
        Save(game, QStringLiteral("again.txt"));
        QCOMPARE(ReadBytes(game.folder.filePath(QStringLiteral("again.txt"))), file);
        game.ClickCell(9, 9);
        QCOMPARE(game.dialogs.messages, QStringList{QStringLiteral("Vyhral ") + shown});
        QCOMPARE(game.dialogs.errors, QStringList());
    }

    void theComputerFiresOnlyWhereAPlayerCouldAndPassesWhenNowhereIsLeft_data()
    {
        QTest::addColumn<QList<QPoint>>("ships");
        // One ship cell among cells nobody can fire at, so the computer's only possible shot is at
        // (6, 3), and it wins the game.
        QTest::newRow("one ship cell among closed ones") << QList<QPoint>{QPoint(6, 3)};
        // No cell can be fired at and the count is 0; unlike the refused count of 0 in a failed
        // load, this grid leaves nothing to fire at.
        QTest::newRow("every cell closed") << QList<QPoint>{};
    }
    void theComputerFiresOnlyWhereAPlayerCouldAndPassesWhenNowhereIsLeft()
    {
        QFETCH(QList<QPoint>, ships);
        GameFixture game;
        const QString path = game.folder.filePath(QStringLiteral("closed.txt"));
        // Anna's count is a full fleet's, the computer's record is closed, and the computer's line
        // makes it a game against the computer.
        WriteBytes(path, PlayerRecord("Anna", FleetCells, SampleFleet) + ClosedRecord(ComputerName, ships) + ComputerLine);
        Load(game, path);
        QCOMPARE(game.dialogs.errors, QStringList());
        game.MissTheComputer();
        ClickEndTurn(game);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Počítač"));
        const QStringList before = game.DrawnRows();

        // One tick, and the timer stops: the shot won, or there was none to fire.
        QCOMPARE(game.FinishComputerTurn(), 1);

        QStringList expected = before;
        // The rows are indexed by y first and then x, the reverse of QPoint's order.
        for (const QPoint& ship : ships)
            expected[ship.y()][ship.x()] = QLatin1Char('X');
        QCOMPARE(game.DrawnRows(), expected);
        // Both rows end with nothing left: one because the only ship cell was hit, the other
        // because there was none to begin with.
        QCOMPARE(StateOf(game).Players[2]->CellsLeft, 0);
        if (!ships.isEmpty()) {
            QCOMPARE(game.dialogs.messages, QStringList{QStringLiteral("Vyhral Počítač")});
            QCOMPARE(DifferingControls(game, ControlsIn::Won), QString());
        } else {
            // As after a miss: no winner, and "Koniec Ťahu" hands the turn to player 1.
            QCOMPARE(game.dialogs.messages, QStringList());
            QCOMPARE(DifferingControls(game, ControlsIn::TurnOver), QString());
            ClickEndTurn(game);
            QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Anna"));
            QCOMPARE(DifferingControls(game, ControlsIn::MayFire), QString());
        }
        QCOMPARE(game.dialogs.errors, QStringList());
    }

    void aWideCodeFromALoadedFileIsSavedSoThatItReadsBack()
    {
        GameFixture game;
        // Fields of six characters: the reading rules take any blanks between numbers.
        THrac olga("");
        FillGrid(olga, FileGrid1());
        olga.Cells[2][1] = 1000;
        olga.Cells[5][1] = -12345;
        QByteArray file = "Olga\r\n20\r\n";
        for (const auto& column : olga.Cells) {
            for (CellCode cell : column)
                file += " " + QByteArray::number(cell).rightJustified(5);
            file += "\r\n";
        }
        file += PlayerRecord("Pavol", 19, FileGrid2());
        WriteBytes(game.folder.filePath(QStringLiteral("wide.txt")), file);
        Load(game, game.folder.filePath(QStringLiteral("wide.txt")));
        const QStringList loaded = {PlayerData(StateOf(game), 1), PlayerData(StateOf(game), 2)};
        QCOMPARE(game.dialogs.errors, QStringList());
        // The wide code must arrive unchanged in the loaded game.
        QVERIFY(loaded[0].contains(QStringLiteral(" 1000 ")));

        // The code of six characters is now saved again; reloading must give the same players, so
        // the saved form still separates it from its neighbouring fields.
        Save(game, QStringLiteral("again.txt"));
        game.form->UkoniHru1->trigger();
        Load(game, game.folder.filePath(QStringLiteral("again.txt")));

        QCOMPARE(QStringList({PlayerData(StateOf(game), 1), PlayerData(StateOf(game), 2)}), loaded);
        QCOMPARE(game.dialogs.errors, QStringList());
    }
};

// Creates the application and runs every private slot of SaveAndLoad, once for each row where the
// slot has a _data slot.
QTEST_MAIN(SaveAndLoad)
#include "tst_saveload.moc"
