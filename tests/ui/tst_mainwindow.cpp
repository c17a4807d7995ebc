/*
 * Qt Test cases for the game's main window, each on its own window, mostly built by GameFixture,
 * whose scripted dialogs record every box instead of showing it. The helpers at the top build
 * boards for the two players and read back what the window shows: captions without mnemonic marks,
 * Alt letters, the checked computer levels. ModalForReal and ModalGame rebuild the window so that
 * its Info dialog runs truly modal while every other box stays scripted. The tests cover the start
 * state and layout, picture sets and how the open and hidden views draw cells, menus and
 * shortcuts, modality, and the choice of computer level with its effect on the next shot.
 */
#include "computer/ComputerGunner.h"
#include "computer/ShotChart.h"
#include "flow/GameState.h"
#include "platform/Bitmap.h"
#include "platform/QtDialogs.h"
#include "rules/THrac.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GamePhases.h"
#include "ui/PictureSet.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "flow/Tplocha.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QKeySequence>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>

namespace {

// The colour the widget's palette gives its text, used to check the palette labels.
QColor TextColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

// Two players on the board, as a battle or a test of the views needs them.
void SetUpPlayers(GameFixture& game, const QStringList& grid1, const QStringList& grid2)
{
    // Replaces whatever players the state held, so the fixture's own setup never leaks into the
    // boards drawn below.
    StateOf(game).Players[1] = std::make_unique<THrac>("Anna");
    StateOf(game).Players[2] = std::make_unique<THrac>("Boris");
    FillGrid(*StateOf(game).Players[1], grid1);
    FillGrid(*StateOf(game).Players[2], grid2);
    // The board view draws onto Image1, which the window keeps hidden at the start, so it is shown
    // here for the drawn surface to be read.
    StateOf(game).BoardImage = game.form->Image1;
    game.form->Image1->show();
    // Built only after both players and the board image are in the state it is handed.
    StateOf(game).BoardView = std::make_unique<Tplocha>(*game.form, StateOf(game));
}

// Rows 0 and 9 hold the ten cell characters in code order, the rest is '.'. The test of a missing
// picture reads row 0 back as codes -2 to 7 in columns 0 to 9.
const QStringList EveryCode = {
    "X*.o<=>^|v",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "X*.o<=>^|v",
};

// A fleet with shot marks. Its hidden view, checked below, keeps only the 'X' and '*' cells and
// turns every other character into '.'.
const QStringList ShotFleet = {
    "<X=>.*..o.",
    "........*.",
    "..^.......",
    "..X.......",
    "..v.......",
    "..........",
    "*.........",
    "..........",
    "..........",
    "........<X",
};

// `text` as a menu, an item or a button shows it: a single '&' marks the next character as
// the mnemonic and is not shown itself, "&&" shows one '&'.
QString Displayed(const QString& text)
{
    // Example: "&Hra" gives "Hra", "A&&B" gives "A&B", and a lone '&' at the end is dropped.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The '&' itself is skipped by the ++i, which runs only after a '&' has been seen, so the
        // character after it is the one appended; when the '&' is last, i reaches the size and the
        // loop stops.
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

// The letter after a single "&", lower case; none when the text has no such mark.
QChar AltLetter(const QString& text)
{
    // The bound i + 1 < size keeps a trailing '&' from counting. Example: "A&&B&c" skips the "&&"
    // pair and returns 'c'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // Steps over the second '&' of a "&&" pair, so it never starts a mark of its own.
        ++i;
    }
    // A null QChar, which the Alt letter test reports as a missing letter.
    return QChar();
}

using Caption = std::function<QString(const TForm1&)>;

// The caption the component `member` shows. A label has no buddy, so it shows its text as
// it stands; a menu, an item, a button or a box shows it without mnemonic marks.
template <typename Component>
Caption CaptionOf(Component* TForm1::*member)
{
    // The member pointer is captured, and the caption is read later, on whatever form a data row
    // is run against.
    return [member](const TForm1& form) {
        const Component* component = form.*member;
        // if constexpr picks one branch per component type at compile time, and every branch
        // returns a QString, so the lambda keeps one return type.
        if constexpr (std::is_base_of_v<QLabel, Component>)
            return component->text();
        else if constexpr (std::is_base_of_v<QMenu, Component>)
            return Displayed(component->title());
        else
            return Displayed(component->text());
    };
}

// Every box through the script, but a dialog shown modally for real, as the running game
// shows it, so that the window system keeps input from the window behind.
class ModalForReal final : public Dialogs {
public:
    // Holds a reference only: the script has to outlive this object.
    explicit ModalForReal(ScriptedDialogs& script) : script_(script) {}

    std::optional<QString> InputQuery(const QString& title, const QString& prompt, const QString& defaultText,
                                      InputChars allowed) override
    {
        return script_.InputQuery(title, prompt, defaultText, allowed);
    }
    void MessageBox(const QString& text) override { script_.MessageBox(text); }
    void ErrorBox(const QString& text) override { script_.ErrorBox(text); }
    std::optional<QString> OpenFileName(const QString& filter, const QString& fileName) override
    {
        return script_.OpenFileName(filter, fileName);
    }
    // The one call not forwarded to the script: the dialog goes to QtDialogs and runs its own
    // event loop.
    void ShowModal(QDialog& dialog) override { real_.ShowModal(dialog); }

private:
    // Receives every box but the modal dialog, so the tests can queue answers and read back calls
    // as with the fixture.
    ScriptedDialogs& script_;
    QtDialogs real_;
};

// The fixture's window made again on ModalForReal boxes, with its Info dialog, and shown.
struct ModalGame {
    // Members are built in declaration order, so game, and with it game.dialogs, exists before
    // boxes binds to it.
    ModalGame() : boxes(game.dialogs)
    {
        // The fixture's window goes first: its end resets the game state the new one sets up.
        game.form.reset();
        // The new window uses the ModalForReal boxes, so ShowModal reaches the real dialog while
        // prompts stay scripted.
        game.form = std::make_unique<TForm1>(boxes);
        // The Info dialog is given the window and then handed to it, so Info1 shows this dialog.
        info = std::make_unique<TForm2>(game.form.get());
        game.form->SetInfoDialog(info.get());
        // Shown so the tests can wait for it to be exposed and click it through the window system.
        game.form->show();
    }
    ~ModalGame()
    {
        // The window uses the boxes it was given until its end, so it goes before them;
        // its child dialog before it.
        info.reset();
        // Without these resets the members would go in reverse order (info, boxes, then game with
        // its window), leaving the window alive after the boxes it uses.
        game.form.reset();
    }
    ModalGame(const ModalGame&) = delete;
    ModalGame& operator=(const ModalGame&) = delete;

    // Declared first on purpose: built before boxes, destroyed after it.
    GameFixture game;
    ModalForReal boxes;
    std::unique_ptr<TForm2> info;
};

} // namespace

// Lets Caption and ComputerLevel values sit in QTest data columns; the macro has to stand at
// global scope, which is why the anonymous namespace is closed around it.
Q_DECLARE_METATYPE(Caption)
Q_DECLARE_METATYPE(ComputerLevel)

namespace {

// The three items of "Úroveň počítača" in their order, with the level each plays at.
struct LevelChoice {
    QAction* TForm1::*item;
    ComputerLevel level;
};
// The order matches the submenu's order, as the menu test checks, and the level test walks it to
// trigger the other two items first.
const LevelChoice LevelChoices[] = {
    {&TForm1::Lahky1, ComputerLevel::Easy},
    {&TForm1::Stredny1, ComputerLevel::Medium},
    {&TForm1::Tazky1, ComputerLevel::Hard},
};

// Null for a level missing from the table; callers call trigger() on the result straight away.
QAction* LevelItem(const TForm1& form, ComputerLevel level)
{
    for (const LevelChoice& choice : LevelChoices)
        if (choice.level == level)
            return form.*choice.item;
    return nullptr;
}

// The captions of the checked items of "Úroveň počítača", as the player sees them.
QStringList CheckedLevels(const TForm1& form)
{
    QStringList checked;
    // Reads the submenu's own actions rather than the three members, so any other checked item
    // there would show too.
    for (const QAction* item : form.Urovenpocitaca1->actions())
        if (item->isChecked())
            checked << Displayed(item->text());
    return checked;
}

// Empties the settings folder CTest gives this test, as if the game had never run; false
// when CTest gave none, so that a test run by hand never clears the player's own settings.
bool ForgetSettings()
{
    // An empty variable returns false before any folder is touched; otherwise the result is
    // whether the folder could be removed.
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    return !folder.isEmpty() && QDir(folder).removeRecursively();
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows that QTest runs the slot of
// the same name on.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startStateMatchesTheWindowsTable();
    void hiddenPaletteLetsTheBoardStandAtTheLeftEdge();
    void paletteLabelsAloneShowTheHandCursor();
    void missingKlasikFolderShowsOneErrorAndTheWindowStillWorks();
    void aSetMissingOnePictureKeepsTheOldPicturesAboveIt();
    void choosingASetRedrawsNothingUntilTheNextDraw();
    void openViewDrawsEveryCellWithItsOwnPicture();
    void hiddenViewShowsOnlyTheShots();
    void hiddenViewCaptionNamesThePlayerOnTurnNotTheGridDrawn();
    void openViewLeavesTheCaptionAlone();
    void lastColumnAndRowShowOnly38PixelsOfTheirPictures();
    void codesWithoutAPictureDrawNothing();
    void aBrokenWaterPictureShowsWhiteNeverAnEarlierFleet_data();
    void aBrokenWaterPictureShowsWhiteNeverAnEarlierFleet();
    void giveBackRaisesOnlyTheCountOfItsSize_data();
    void giveBackRaisesOnlyTheCountOfItsSize();
    void theGamesOwnPictureSetsLoadWhole_data();
    void theGamesOwnPictureSetsLoadWhole();
    void everyCaptionStartsAsTheGameWritesIt_data();
    void everyCaptionStartsAsTheGameWritesIt();
    void eachMenuListsItsItemsInOrder_data();
    void eachMenuListsItsItemsInOrder();
    void eachMenuAndItemHasItsOwnAltLetter();
    void shortcutsActAsTheirItemsAndOnlyWhileEnabled_data();
    void shortcutsActAsTheirItemsAndOnlyWhileEnabled();
    void infoShowsItsDialogModallyAndLeavesTheGameAsItWas();
    void theComputerHoldsItsFireWhileABoxIsOpenOverTheWindow();
    void aChosenLevelIsCheckedAloneAndComesBackAtTheNextStart_data();
    void aChosenLevelIsCheckedAloneAndComesBackAtTheNextStart();
    void theLevelMayBeChosenInEveryPhase_data();
    void theLevelMayBeChosenInEveryPhase();
    void theComputersNextShotIsTheChosenLevelsShot_data();
    void theComputersNextShotIsTheChosenLevelsShot();
};

void MainWindowTest::startStateMatchesTheWindowsTable()
{
    // A new window on the Klasik pictures; an empty error list means every picture loaded.
    GameFixture game;
    TForm1& f = *game.form;
    QVERIFY(game.dialogs.errors.isEmpty());
    QCOMPARE(f.windowTitle(), QStringLiteral("Morenky"));
    QCOMPARE(f.Width(), 484);
    // The client area the board panel and the bottom panel share: 400 + 25 pixels high, 476 wide.
    QCOMPARE(f.centralWidget()->size(), QSize(476, 425));

    QVERIFY(f.Panel1->isHidden());
    QVERIFY(f.Image1->isHidden());
    QVERIFY(f.SpeedButton1->isHidden());
    QVERIFY(f.SpeedButton1->isEnabled());
    QVERIFY(!f.SpeedButton2->isEnabled());
    for (TLabel* count : {f.Label10, f.Label11, f.Label12, f.Label13})
        QCOMPARE(count->text(), QStringLiteral("0"));
    for (QCheckBox* box : {f.CheckBox1, f.CheckBox2, f.CheckBox3})
        QVERIFY(!box->isChecked());
    // The five palette labels start cyan.
    for (TLabel* tool : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label9})
        QCOMPARE(TextColour(tool), QColor(0, 255, 255));

    QVERIFY(f.Novhra2->isEnabled());
    QVERIFY(f.Hraspoitaom1->isEnabled());
    QVERIFY(!f.UkoniHru1->isEnabled());
    QVERIFY(f.Natahru1->isEnabled());
    QVERIFY(!f.Uloihru1->isEnabled());
    // Info, quit and the three picture sets can be chosen before any game.
    for (QAction* always : {f.Info1, f.KoniecProgramu1, f.Klasik1, f.GrafikaalaDOS1, f.GrafikaalaDOS21})
        QVERIFY(always->isEnabled());
    QVERIFY(f.N1->isSeparator());
    QVERIFY(f.N2->isSeparator());

    QCOMPARE(f.OpenDialog1.DefaultExt, QStringLiteral("txt"));
    QCOMPARE(f.OpenDialog1.Filter, QStringLiteral("save(*.txt)|*.txt"));
    // Every slot holds a picture, and none is empty.
    for (const auto& picture : StateOf(game).Pictures)
        QVERIFY(picture && !picture->Empty());
    QVERIFY(!StateOf(game).HitAgain);
}

void MainWindowTest::hiddenPaletteLetsTheBoardStandAtTheLeftEdge()
{
    GameFixture game;
    TForm1& f = *game.form;
    // With the palette hidden, the board panel stands at x = 0 and the image sits one pixel inside
    // it, 398 by 398.
    QCOMPARE(f.Panel2->geometry(), QRect(0, 0, 400, 400));
    QCOMPARE(f.Panel3->geometry(), QRect(0, 400, 476, 25));
    QCOMPARE(f.Image1->geometry(), QRect(1, 1, 398, 398));

    f.Panel1->show();
    // Lets the show event run; activate() then lays the panels out again before their geometry is
    // read.
    QTest::qWait(0);
    f.centralWidget()->layout()->activate();
    QCOMPARE(f.Panel1->geometry(), QRect(0, 0, 76, 400));
    // The palette takes 76 pixels, so the board moves right by that much: 76 + 400 = 476, the full
    // width.
    QCOMPARE(f.Panel2->geometry(), QRect(76, 0, 400, 400));
}

void MainWindowTest::paletteLabelsAloneShowTheHandCursor()
{
    GameFixture game;
    TForm1& f = *game.form;
    for (TLabel* tool : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label9})
        QCOMPARE(tool->cursor().shape(), Qt::PointingHandCursor);
    for (QWidget* other : std::initializer_list<QWidget*>{f.Label5, f.Label10, f.Label13, f.CheckBox1, f.Image1})
        QCOMPARE(other->cursor().shape(), Qt::ArrowCursor);
}

void MainWindowTest::missingKlasikFolderShowsOneErrorAndTheWindowStillWorks()
{
    // The fixture is built with false, and the first file tried, obr/-2.bmp, fails, giving one
    // error and no more.
    GameFixture game(false);
    QCOMPARE(game.dialogs.errors,
             QStringList{QStringLiteral("Cannot open file obr") + QDir::separator() + QStringLiteral("-2.bmp.")});
    // Slot 0 holds an empty picture and every later slot is null, so loading stopped at the first
    // failure.
    QVERIFY(StateOf(game).Pictures[0] && StateOf(game).Pictures[0]->Empty());
    for (std::size_t i = 1; i < StateOf(game).Pictures.size(); ++i)
        QVERIFY(!StateOf(game).Pictures[i]);

    SetUpPlayers(game, EveryCode, EveryCode);
    StateOf(game).BoardView->ShowOpen(1);
    const QImage& surface = game.form->Image1->Surface();
    QCOMPARE(surface.size(), QSize(398, 398));
    // A step of 37 is less than a cell's 40 pixels, so these 11 by 11 samples touch every cell;
    // all stay white.
    for (int x = 0; x < 398; x += 37)
        for (int y = 0; y < 398; y += 37)
            QCOMPARE(surface.pixelColor(x, y), QColor(Qt::white));
}

void MainWindowTest::aSetMissingOnePictureKeepsTheOldPicturesAboveIt()
{
    GameFixture game;
    // Removes code 3's picture from the obr2 set before switching to it.
    QVERIFY(QFile::remove(QStringLiteral("obr2/3.bmp")));
    SetUpPlayers(game, EveryCode, EveryCode);
    // Set to show that choosing a picture set clears it.
    StateOf(game).HitAgain = true;

    // Klasik first, so the old pictures are Klasik's when Stará then fails at code 3.
    game.form->Klasik1->trigger();
    game.form->GrafikaalaDOS1->trigger();
    QCOMPARE(game.dialogs.errors,
             QStringList{QStringLiteral("Cannot open file obr2") + QDir::separator() + QStringLiteral("3.bmp.")});
    QVERIFY(!StateOf(game).HitAgain);

    StateOf(game).BoardView->ShowOpen(1);
    // Codes -2 to 2 load before the missing 3.bmp, so columns 0 to 4 draw with set 1.
    for (CellCode code = -2; code <= 2; ++code)
        QCOMPARE(game.DrawnCode(code + 2, 0, 1), code);
    // Column 5 holds code 3, which now has no picture: pixel (219, 19) is inside that cell and
    // stays white.
    QCOMPARE(game.form->Image1->Surface().pixelColor(5 * 40 + 19, 19), QColor(Qt::white));
    // Codes above the missing one keep their set 0 pictures.
    for (CellCode code = 4; code <= 7; ++code)
        QCOMPARE(game.DrawnCode(code + 2, 0, 0), code);
}

void MainWindowTest::choosingASetRedrawsNothingUntilTheNextDraw()
{
    GameFixture game;
    SetUpPlayers(game, ShotFleet, ShotFleet);
    StateOf(game).BoardView->ShowHidden(1);
    // A copy of the surface as the Stará set drew it.
    const QImage before = game.form->Image1->Surface().copy();

    game.form->GrafikaalaDOS21->trigger();
    // Choosing Staršia alone leaves the surface as it was.
    QCOMPARE(game.form->Image1->Surface(), before);
    StateOf(game).BoardView->ShowHidden(1);
    // The next draw uses set 2: (0, 0) is '<' drawn as water, (1, 0) is 'X' drawn as a hit.
    QCOMPARE(game.DrawnCode(0, 0, 2), CellWater);
    QCOMPARE(game.DrawnCode(1, 0, 2), CellHit);
}

void MainWindowTest::openViewDrawsEveryCellWithItsOwnPicture()
{
    GameFixture game;
    SetUpPlayers(game, ShotFleet, EveryCode);
    StateOf(game).BoardView->ShowOpen(1);
    // The open view draws every character of the grid, so reading it back gives the grid
    // unchanged.
    QCOMPARE(game.DrawnRows(), ShotFleet);
    StateOf(game).BoardView->ShowOpen(2);
    QCOMPARE(game.DrawnRows(), EveryCode);
}

void MainWindowTest::hiddenViewShowsOnlyTheShots()
{
    GameFixture game;
    SetUpPlayers(game, ShotFleet, SampleFleet);
    StateOf(game).BoardView->ShowHidden(1);
    QCOMPARE(game.DrawnRows(), (QStringList{
                                   ".X...*....",
                                   "........*.",
                                   "..........",
                                   "..X.......",
                                   "..........",
                                   "..........",
                                   "*.........",
                                   "..........",
                                   "..........",
                                   ".........X",
                               }));
    // SampleFleet has no shots, so its hidden view is all water.
    StateOf(game).Turn = 1;
    StateOf(game).BoardView->ShowHidden(2);
    QCOMPARE(game.DrawnRows(), QStringList(10, QStringLiteral("..........")));
}

void MainWindowTest::hiddenViewCaptionNamesThePlayerOnTurnNotTheGridDrawn()
{
    GameFixture game;
    SetUpPlayers(game, SampleFleet, SampleFleet);
    StateOf(game).Turn = 1;
    // Turn 1 names Players[2], Boris, though grid 1 is the one drawn.
    StateOf(game).BoardView->ShowHidden(1);
    QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Boris"));

    StateOf(game).Players[1]->Name = "";
    // Turn 0 names Players[1], whose name is now empty, so the caption ends after "je ".
    StateOf(game).Turn = 0;
    StateOf(game).BoardView->ShowHidden(2);
    QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je "));

    StateOf(game).Players[2]->Name = "\x8a\x9d\xfd";  // code page 1250: Š ť ý
    StateOf(game).Turn = 1;
    StateOf(game).BoardView->ShowHidden(2);
    QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Šťý"));
}

void MainWindowTest::openViewLeavesTheCaptionAlone()
{
    GameFixture game;
    SetUpPlayers(game, SampleFleet, SampleFleet);
    StateOf(game).BoardView->ShowOpen(1);
    // ShowOpen leaves the title the window started with.
    QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky"));
}

void MainWindowTest::lastColumnAndRowShowOnly38PixelsOfTheirPictures()
{
    GameFixture game;
    SetUpPlayers(game, EveryCode, EveryCode);
    StateOf(game).BoardView->ShowOpen(1);
    const QImage& surface = game.form->Image1->Surface();
    // 398 = 9 * 40 + 38, so the last column and row get only 38 pixels of their 40-pixel pictures.
    QCOMPARE(surface.size(), QSize(398, 398));
    // Row 9 holds the codes again: its cells end 38 pixels down, column 9's 38 across.
    QCOMPARE(surface.pixelColor(0, 397), TestColour(0, CellHit));
    // (359, 397) is the last pixel of column 8, which is '|' in row 9; (360, 397) starts column 9,
    // 'v'.
    QCOMPARE(surface.pixelColor(359, 397), TestColour(0, CellVertMid));
    QCOMPARE(surface.pixelColor(360, 397), TestColour(0, CellVertEnd));
    QCOMPARE(surface.pixelColor(397, 397), TestColour(0, CellVertEnd));
    // Column 9 of row 0 is 'v' too: y = 39 is still row 0, y = 40 is row 1, water.
    QCOMPARE(surface.pixelColor(397, 0), TestColour(0, CellVertEnd));
    QCOMPARE(surface.pixelColor(397, 39), TestColour(0, CellVertEnd));
    QCOMPARE(surface.pixelColor(397, 40), TestColour(0, CellWater));
}

void MainWindowTest::codesWithoutAPictureDrawNothing()
{
    GameFixture game;
    SetUpPlayers(game, SampleFleet, SampleFleet);
    // The three codes lie outside -2 to 7. They sit on the diagonal, so the result is the same
    // whichever index of Cells is the row.
    StateOf(game).Players[1]->Cells[4][4] = 99;
    StateOf(game).Players[1]->Cells[5][5] = -7;
    StateOf(game).Players[1]->Cells[6][6] = INT_MIN;
    StateOf(game).BoardView->ShowOpen(1);
    const QImage& surface = game.form->Image1->Surface();
    // Cell centres: 4 * 40 + 20 = 180, and likewise for 5 and 6; none gets a picture.
    QCOMPARE(surface.pixelColor(4 * 40 + 20, 4 * 40 + 20), QColor(Qt::white));
    QCOMPARE(surface.pixelColor(5 * 40 + 20, 5 * 40 + 20), QColor(Qt::white));
    QCOMPARE(surface.pixelColor(6 * 40 + 20, 6 * 40 + 20), QColor(Qt::white));
    // The hidden view draws a ship code as water whatever its value, and a shot code
    // without a picture not at all.
    StateOf(game).BoardView->ShowHidden(1);
    QCOMPARE(game.DrawnCode(4, 4), CellWater);
    QCOMPARE(surface.pixelColor(5 * 40 + 20, 5 * 40 + 20), QColor(Qt::white));
    QCOMPARE(surface.pixelColor(6 * 40 + 20, 6 * 40 + 20), QColor(Qt::white));
}

void MainWindowTest::aBrokenWaterPictureShowsWhiteNeverAnEarlierFleet_data()
{
    QTest::addColumn<QString>("water");
    // Three broken water pictures: no file, a file with no bytes, and a valid one-pixel image.
    QTest::newRow("missing") << QString();
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("one pixel") << QStringLiteral("one pixel");
}

void MainWindowTest::aBrokenWaterPictureShowsWhiteNeverAnEarlierFleet()
{
    QFETCH(QString, water);
    GameFixture game;
    // Any earlier file is removed first; the result is not checked, since for the "missing" row
    // there is nothing more to do.
    QFile::remove(QStringLiteral("obr2/0.bmp"));
    if (!water.isEmpty()) {
        QFile file(QStringLiteral("obr2/0.bmp"));
        // Opening for writing leaves an empty file, which is all the "empty" row needs; the file
        // is closed when it goes out of scope.
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (water == QStringLiteral("one pixel")) {
            QImage dot(1, 1, QImage::Format_RGB32);
            dot.fill(TestColour(1, CellWater));
            QVERIFY(dot.save(&file, "BMP"));
        }
    }
    const auto onlyWhiteBesideThePicture = [&](const char* when) {
        const QImage& surface = game.form->Image1->Surface();
        for (int x = 0; x < surface.width(); ++x)
            for (int y = 0; y < surface.height(); ++y) {
                // A one-pixel picture colours only the top-left pixel of each cell, where x and y
                // are multiples of 40; everything else must be white.
                const bool picture = water == QStringLiteral("one pixel") && x % 40 == 0 && y % 40 == 0;
                const QColor expected = picture ? TestColour(1, CellWater) : QColor(Qt::white);
                if (surface.pixelColor(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1: pixel (%2, %3) is %4")
                                         .arg(QString::fromUtf8(when)).arg(x).arg(y).arg(surface.pixelColor(x, y).name())));
            }
    };

    game.dialogs.inputAnswers = {QStringLiteral("Anna"), QStringLiteral("Boris")};
    // Names for both players come from the queued answers.
    game.form->Novhra2->trigger();
    game.LayFleet(SampleFleet);
    // The broken obr2 set is chosen after player 1's fleet is drawn, so a stale surface would
    // still show it.
    game.form->GrafikaalaDOS1->trigger();
    // Hotovo hands the board to player 2, whose empty layout must not show player 1's ships.
    QTest::mouseClick(game.form->SpeedButton2, Qt::LeftButton);
    onlyWhiteBesideThePicture("player 2's layout");

    game.LayFleet(SampleFleet);
    QTest::mouseClick(game.form->SpeedButton2, Qt::LeftButton);
    // The battle's first board is drawn with the broken water picture too.
    onlyWhiteBesideThePicture("the battle's first board");
}

void MainWindowTest::giveBackRaisesOnlyTheCountOfItsSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("counts");
    // The four counts are Label10 to Label13, starting "0", "3", "2", "7". Size n raises label 9 +
    // n by one: size 2 turns "3" into "4".
    QTest::newRow("one-cell") << 1 << QStringList{"1", "3", "2", "7"};
    QTest::newRow("two-cell") << 2 << QStringList{"0", "4", "2", "7"};
    QTest::newRow("three-cell") << 3 << QStringList{"0", "3", "3", "7"};
    QTest::newRow("four-cell") << 4 << QStringList{"0", "3", "2", "8"};
    // Sizes outside 1 to 4 change no count.
    QTest::newRow("no size 0") << 0 << QStringList{"0", "3", "2", "7"};
    QTest::newRow("no size 5") << 5 << QStringList{"0", "3", "2", "7"};
}

void MainWindowTest::giveBackRaisesOnlyTheCountOfItsSize()
{
    QFETCH(int, size);
    QFETCH(QStringList, counts);
    GameFixture game;
    TForm1& f = *game.form;
    // Set by hand so every row starts from the same counts.
    f.Label10->setText("0");
    f.Label11->setText("3");
    f.Label12->setText("2");
    f.Label13->setText("7");
    f.Game().GiveBack(std::uint8_t(size));
    QCOMPARE((QStringList{f.Label10->text(), f.Label11->text(), f.Label12->text(), f.Label13->text()}), counts);
}

void MainWindowTest::theGamesOwnPictureSetsLoadWhole_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("Klasik") << "obr";
    QTest::newRow("Stará") << "obr2";
    QTest::newRow("Staršia") << "obr3";
}

void MainWindowTest::theGamesOwnPictureSetsLoadWhole()
{
    QFETCH(QString, folder);
    // Built with false, so LoadPictureSet below loads the set from the shipped folder and the
    // fixture's own loading has no part in it.
    GameFixture game(false);
    // The macro names the folder that holds the game's own picture sets; loading reads paths
    // relative to the current folder.
    QDir::setCurrent(QStringLiteral(MORENKY_PICTURES_DIR));
    QVERIFY_THROWS_NO_EXCEPTION(LoadPictureSet(StateOf(game), PictureFolder(folder.toLatin1().constData())));
    for (const auto& picture : StateOf(game).Pictures) {
        QVERIFY(picture && !picture->Empty());
        // Every picture of each set is 40 by 40, the cell size the board's geometry assumes.
        QCOMPARE(picture->Image().size(), QSize(40, 40));
    }
}

void MainWindowTest::everyCaptionStartsAsTheGameWritesIt_data()
{
    // Each row pairs a component with the caption it should show first.
    QTest::addColumn<Caption>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("menu Program") << CaptionOf(&TForm1::Program1) << "Program";
    QTest::newRow("Info") << CaptionOf(&TForm1::Info1) << "Info";
    QTest::newRow("Zavrieť program") << CaptionOf(&TForm1::KoniecProgramu1) << "Zavrieť program";
    QTest::newRow("menu Hra") << CaptionOf(&TForm1::Hra1) << "Hra";
    QTest::newRow("Nová hra") << CaptionOf(&TForm1::Novhra2) << "Nová hra";
    QTest::newRow("Hra s počítačom") << CaptionOf(&TForm1::Hraspoitaom1) << "Hra s počítačom";
    QTest::newRow("Založiť hru v sieti") << CaptionOf(&TForm1::ZaloitHruVSieti1) << "Založiť hru v sieti";
    QTest::newRow("Pripojiť sa k hre v sieti") << CaptionOf(&TForm1::PripojitSa1) << "Pripojiť sa k hre v sieti";
    QTest::newRow("Úroveň počítača") << CaptionOf(&TForm1::Urovenpocitaca1) << "Úroveň počítača";
    QTest::newRow("Ľahký") << CaptionOf(&TForm1::Lahky1) << "Ľahký";
    QTest::newRow("Stredný") << CaptionOf(&TForm1::Stredny1) << "Stredný";
    QTest::newRow("Ťažký") << CaptionOf(&TForm1::Tazky1) << "Ťažký";
    QTest::newRow("Ukončiť Hru") << CaptionOf(&TForm1::UkoniHru1) << "Ukončiť Hru";
    QTest::newRow("Načítať hru") << CaptionOf(&TForm1::Natahru1) << "Načítať hru";
    QTest::newRow("Uložiť hru") << CaptionOf(&TForm1::Uloihru1) << "Uložiť hru";
    QTest::newRow("menu Grafika") << CaptionOf(&TForm1::Monosti1) << "Grafika";
    QTest::newRow("Klasik") << CaptionOf(&TForm1::Klasik1) << "Klasik";
    QTest::newRow("Stará") << CaptionOf(&TForm1::GrafikaalaDOS1) << "Stará";
    QTest::newRow("Staršia") << CaptionOf(&TForm1::GrafikaalaDOS21) << "Staršia";
    // Labels show their text raw; everything above shows it without mnemonic marks.
    QTest::newRow("Label1") << CaptionOf(&TForm1::Label1) << "1-políčkové";
    QTest::newRow("Label2") << CaptionOf(&TForm1::Label2) << "2-políčkové";
    QTest::newRow("Label3") << CaptionOf(&TForm1::Label3) << "3-políčkové";
    QTest::newRow("Label4") << CaptionOf(&TForm1::Label4) << "4-políčkové";
    QTest::newRow("Label5") << CaptionOf(&TForm1::Label5) << "Zostáva:";
    QTest::newRow("Label6") << CaptionOf(&TForm1::Label6) << "Zostáva:";
    QTest::newRow("Label7") << CaptionOf(&TForm1::Label7) << "Zostáva:";
    QTest::newRow("Label8") << CaptionOf(&TForm1::Label8) << "Zostáva:";
    QTest::newRow("Label9") << CaptionOf(&TForm1::Label9) << "Voda";
    QTest::newRow("Label10") << CaptionOf(&TForm1::Label10) << "0";
    QTest::newRow("Label11") << CaptionOf(&TForm1::Label11) << "0";
    QTest::newRow("Label12") << CaptionOf(&TForm1::Label12) << "0";
    QTest::newRow("Label13") << CaptionOf(&TForm1::Label13) << "0";
    QTest::newRow("CheckBox1") << CaptionOf(&TForm1::CheckBox1) << "Zvislo";
    QTest::newRow("CheckBox2") << CaptionOf(&TForm1::CheckBox2) << "Zvislo";
    QTest::newRow("CheckBox3") << CaptionOf(&TForm1::CheckBox3) << "Zvislo";
    QTest::newRow("Hotovo") << CaptionOf(&TForm1::SpeedButton2) << "Hotovo";
    QTest::newRow("Koniec Ťahu") << CaptionOf(&TForm1::SpeedButton1) << "Koniec Ťahu";
}

void MainWindowTest::everyCaptionStartsAsTheGameWritesIt()
{
    QFETCH(Caption, caption);
    QFETCH(QString, text);
    GameFixture game;
    // The caption is read from a new window, before anything has changed it.
    QCOMPARE(caption(*game.form), text);
}

void MainWindowTest::eachMenuListsItsItemsInOrder_data()
{
    // The menu index is a position in the menus array of the test below: 0 is the menu bar.
    QTest::addColumn<int>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("menu bar") << 0 << QStringList{"Program", "Hra", "Grafika"};
    QTest::newRow("Program") << 1 << QStringList{"Info", "-", "Zavrieť program"};
    QTest::newRow("Hra") << 2
                         << QStringList{"Nová hra", "Hra s počítačom", "Založiť hru v sieti", "Pripojiť sa k hre v sieti",
                                        "Úroveň počítača", "Ukončiť Hru", "-", "Načítať hru", "Uložiť hru"};
    QTest::newRow("Grafika") << 3 << QStringList{"Klasik", "Stará", "Staršia"};
    QTest::newRow("Úroveň počítača") << 4 << QStringList{"Ľahký", "Stredný", "Ťažký"};
}

void MainWindowTest::eachMenuListsItsItemsInOrder()
{
    QFETCH(int, menu);
    QFETCH(QStringList, items);
    GameFixture game;
    TForm1& f = *game.form;
    const QWidget* const menus[] = {f.menuBar(), f.Program1, f.Hra1, f.Monosti1, f.Urovenpocitaca1};
    QStringList shown;
    for (const QAction* item : menus[menu]->actions())
        shown << (item->isSeparator() ? QStringLiteral("-") : Displayed(item->text()));
    QCOMPARE(shown, items);
}

void MainWindowTest::eachMenuAndItemHasItsOwnAltLetter()
{
    GameFixture game;
    // Each menu bar, menu and submenu is a group whose letters must differ.
    QList<QList<QAction*>> groups{game.form->menuBar()->actions()};
    // The loop uses an index, not a range, because it appends to groups while walking it, and the
    // appended groups are visited in turn.
    for (qsizetype group = 0; group < groups.size(); ++group)
        for (QAction* action : groups[group])
            if (action->menu())
                groups << action->menu()->actions();
    // The menu bar, Program, Hra, Grafika and Úroveň počítača.
    QCOMPARE(groups.size(), 5);
    for (const QList<QAction*>& group : groups) {
        QString letters;
        for (const QAction* action : group) {
            if (action->isSeparator())
                continue;
            // AltLetter lowers the case, so 'H' and 'h' in one group count as the same letter.
            const QChar letter = AltLetter(action->text());
            QVERIFY2(!letter.isNull(), qPrintable(action->text() + QStringLiteral(" has no Alt letter")));
            QVERIFY2(!letters.contains(letter), qPrintable(action->text() + QStringLiteral(" shares its Alt letter")));
            letters += letter;
        }
    }
}

void MainWindowTest::shortcutsActAsTheirItemsAndOnlyWhileEnabled_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("inBattle");
    QTest::addColumn<QString>("effect");
    const QKeySequence newGame(Qt::CTRL | Qt::Key_N);
    const QKeySequence load(Qt::CTRL | Qt::Key_O);
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    const QKeySequence quit(Qt::CTRL | Qt::Key_Q);
    const QKeySequence info(Qt::Key_F1);
    // An effect of "input T" means a prompt titled T was asked for.
    QTest::newRow("Ctrl+N asks player 1's name") << newGame << false << "input Hráč 1";
    QTest::newRow("Ctrl+N in a battle does nothing") << newGame << true << "nothing";
    QTest::newRow("Ctrl+O opens the file dialog") << load << false << "file dialog";
    QTest::newRow("Ctrl+S in a battle asks the file name") << save << true << "input Uložiť hru";
    QTest::newRow("Ctrl+S with no game does nothing") << save << false << "nothing";
    // Ctrl+Q is pressed in a battle, so closing also has to free both players, as checked at the
    // end.
    QTest::newRow("Ctrl+Q ends the game and closes the window") << quit << true << "closed";
    QTest::newRow("F1 shows Info") << info << false << "modal";
}

void MainWindowTest::shortcutsActAsTheirItemsAndOnlyWhileEnabled()
{
    QFETCH(QKeySequence, keys);
    QFETCH(bool, inBattle);
    QFETCH(QString, effect);
    GameFixture game;
    // The fixture's window has no Info dialog of its own, so one is handed to it for F1 to show.
    TForm2 info;
    game.form->SetInfoDialog(&info);
    if (inBattle)
        game.StartBattle(QStringLiteral("Anna"), QStringLiteral("Boris"), SampleFleet, SampleFleet);
    // Forgets the prompts StartBattle made, so only the shortcut's own prompts are counted.
    game.dialogs.inputCalls.clear();
    // A cancel answer for a name or file-name prompt and one for the file dialog, so any box the
    // key opens returns at once.
    game.dialogs.inputAnswers.push_back(std::nullopt);
    game.dialogs.openAnswers.push_back(std::nullopt);
    // Shortcuts act only in the active window, so the test waits until it is.
    QApplication::setActiveWindow(game.form.get());
    QVERIFY(QTest::qWaitForWindowActive(game.form.get()));

    QTest::keySequence(game.form.get(), keys);

    QStringList effects;
    for (const ScriptedDialogs::InputCall& call : game.dialogs.inputCalls)
        effects << QStringLiteral("input ") + call.title;
    if (!game.dialogs.openCalls.empty())
        effects << QStringLiteral("file dialog");
    if (game.dialogs.modalCount > 0)
        effects << QStringLiteral("modal");
    if (!game.form->isVisible())
        effects << QStringLiteral("closed");
    // Joined in a fixed order (prompts, file dialog, modal, closed), so a key with two effects
    // would show both.
    QCOMPARE(effects.isEmpty() ? QStringLiteral("nothing") : effects.join(QStringLiteral(", ")), effect);
    if (effect == QStringLiteral("closed"))
        QVERIFY(!StateOf(game).Players[1] && !StateOf(game).Players[2]);
}

void MainWindowTest::infoShowsItsDialogModallyAndLeavesTheGameAsItWas()
{
    // ModalGame, so Info runs truly modal over the window.
    ModalGame window;
    GameFixture& game = window.game;
    TForm1& f = *game.form;
    TForm2& info = *window.info;
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    game.StartBattle(QStringLiteral("Anna"), QStringLiteral("Boris"), SampleFleet, SampleFleet);
    // One shot at (0, 0) first, so the state compared below has a hit on the board.
    game.ClickCell(0, 0);

    const auto gameState = [&] {
        // Caption, turn, placing, button and image state, cells left, then the drawn board and
        // both grids: anything a stray click could change.
        return QStringList{f.windowTitle(), QString::number(StateOf(game).Turn), QString::number(StateOf(game).Placing),
                           QString::number(f.SpeedButton1->isEnabled()), QString::number(f.Image1->isVisible()),
                           QString::number(StateOf(game).Players[1]->CellsLeft), QString::number(StateOf(game).Players[2]->CellsLeft)}
               + game.DrawnRows() + GridRows(*StateOf(game).Players[1]) + GridRows(*StateOf(game).Players[2]);
    };
    const QStringList before = gameState();
    QCOMPARE(before.first(), QStringLiteral("Morenky - Na tahu je Anna"));
    // On a ship cell not yet fired at, where the board stands once the palette has gone:
    // a hit. The click goes through the window system, as a player's does, so that
    // modality applies.
    const auto clickBoard = [&] {
        // The point 2 * 40 + 20 = 100, y = 20 is column 2 of row 0. mapTo turns it from Image1's
        // coordinates into the window's, which is what a click on the QWindow takes.
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, f.Image1->mapTo(&f, QPoint(2 * 40 + 20, 20)));
    };

    QWidget* modal = nullptr;
    QStringList whileOpen;
    // exec() never waits here: the timer looks around and closes the dialog at once.
    QTimer::singleShot(0, &info, [&] {
        // Runs inside exec()'s event loop, so the active modal widget should be the Info dialog.
        modal = QApplication::activeModalWidget();
        clickBoard();
        whileOpen = gameState();
        // Clicking button1 closes the dialog, which lets Info1's trigger() return.
        QTest::mouseClick(info.button1, Qt::LeftButton);
    });
    f.Info1->trigger();

    // The dialog was modal, and the click made while it was open changed nothing.
    QCOMPARE(modal, &info);
    QVERIFY(info.isHidden());
    QCOMPARE(whileOpen, before);
    QCOMPARE(gameState(), before);
    QCOMPARE(game.dialogs.errors, QStringList());

    clickBoard();
    // After the dialog closes the same click hits: columns 0 and 2 of row 0 are now 'X'.
    QCOMPARE(GridRows(*StateOf(game).Players[1])[0], QStringLiteral("X=X>.<=>.^"));
}

void MainWindowTest::theComputerHoldsItsFireWhileABoxIsOpenOverTheWindow()
{
    ModalGame window;
    GameFixture& game = window.game;
    TForm1& f = *game.form;
    TForm2& info = *window.info;
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    game.StartBattleAgainstComputer(QStringLiteral("Anna"), SampleFleet);
    // A miss hands the turn on; the end-turn button then starts the computer's timer.
    game.MissTheComputer();
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QVERIFY(f.Timer1->isActive());
    // The grid the computer fires at, as it stands before its shot.
    const QStringList fleet = GridRows(*StateOf(game).Players[2]);

    bool ticked = false;
    QStringList whileOpen;
    QTimer::singleShot(0, &info, [&] {
        // A tick made while the box is open; the grid must stay as it was.
        ticked = game.ComputerTick();
        whileOpen = GridRows(*StateOf(game).Players[2]);
        QTest::mouseClick(info.button1, Qt::LeftButton);
    });
    f.Info1->trigger();

    QVERIFY(ticked);
    QCOMPARE(whileOpen, fleet);
    // The timer keeps running through the box, so the shot is only put off.
    QVERIFY(f.Timer1->isActive());
    QVERIFY(game.ComputerTick());
    // The next tick, with the box closed, changes the grid, and the board draws the new grid.
    QVERIFY(GridRows(*StateOf(game).Players[2]) != fleet);
    QCOMPARE(game.DrawnRows(), GridRows(*StateOf(game).Players[2]));
    QCOMPARE(game.dialogs.errors, QStringList());
}

void MainWindowTest::aChosenLevelIsCheckedAloneAndComesBackAtTheNextStart_data()
{
    QTest::addColumn<ComputerLevel>("level");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Ľahký") << ComputerLevel::Easy << "Ľahký";
    QTest::newRow("Stredný") << ComputerLevel::Medium << "Stredný";
    QTest::newRow("Ťažký") << ComputerLevel::Hard << "Ťažký";
}

void MainWindowTest::aChosenLevelIsCheckedAloneAndComesBackAtTheNextStart()
{
    QFETCH(ComputerLevel, level);
    QFETCH(QString, caption);
    // Must succeed: without its own settings folder the test fails before it can change the
    // player's real settings.
    QVERIFY(ForgetSettings());
    ScriptedDialogs dialogs;
    auto form = std::make_unique<TForm1>(dialogs);
    // With no settings, only Stredný is checked and the level is Medium.
    QCOMPARE(CheckedLevels(*form), QStringList{"Stredný"});
    QCOMPARE(int(form->Game().State().Level), int(ComputerLevel::Medium));

    // The other two first, so that the mark has to move to the chosen one and the choice
    // kept is the last one, not the first.
    for (const LevelChoice& other : LevelChoices) {
        if (other.level == level)
            continue;
        (form.get()->*other.item)->trigger();
        // Each trigger moves the single check mark to the item just chosen.
        QCOMPARE(CheckedLevels(*form), QStringList{Displayed((form.get()->*other.item)->text())});
        QCOMPARE(int(form->Game().State().Level), int(other.level));
    }
    LevelItem(*form, level)->trigger();
    QCOMPARE(CheckedLevels(*form), QStringList{caption});
    QCOMPARE(int(form->Game().State().Level), int(level));

    // The next start: a new window, the first one gone.
    form.reset();
    form = std::make_unique<TForm1>(dialogs);
    QCOMPARE(CheckedLevels(*form), QStringList{caption});
    QCOMPARE(int(form->Game().State().Level), int(level));
    // A new game keeps the level: it belongs to the player, not to one game.
    dialogs.inputAnswers.push_back(QStringLiteral("Anna"));
    form->Hraspoitaom1->trigger();
    QCOMPARE(int(form->Game().State().Level), int(level));
}

void MainWindowTest::theLevelMayBeChosenInEveryPhase_data()
{
    QTest::addColumn<GamePhase>("phase");
    // AddPhaseRows adds one row for each game phase.
    AddPhaseRows([](const char* name, GamePhase phase) { QTest::newRow(name) << phase; });
}

void MainWindowTest::theLevelMayBeChosenInEveryPhase()
{
    QFETCH(GamePhase, phase);
    GameFixture game;
    EnterPhase(game, phase);
    // The submenu's own action must be enabled too, or its items could not be reached.
    QVERIFY(game.form->Urovenpocitaca1->menuAction()->isEnabled());
    for (const LevelChoice& choice : LevelChoices) {
        QAction* item = game.form.get()->*choice.item;
        QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        item->trigger();
        // Each choice takes effect at once, whatever the phase.
        QCOMPARE(int(StateOf(game).Level), int(choice.level));
    }
}

void MainWindowTest::theComputersNextShotIsTheChosenLevelsShot_data()
{
    QTest::addColumn<ComputerLevel>("level");
    QTest::newRow("Ľahký") << ComputerLevel::Easy;
    QTest::newRow("Stredný") << ComputerLevel::Medium;
    QTest::newRow("Ťažký") << ComputerLevel::Hard;
}

void MainWindowTest::theComputersNextShotIsTheChosenLevelsShot()
{
    QFETCH(ComputerLevel, level);
    GameFixture game;
    game.StartBattleAgainstComputer(QStringLiteral("Anna"), SampleFleet);
    game.MissTheComputer();
    QTest::mouseClick(game.form->SpeedButton1, Qt::LeftButton);
    // The timer is running, so it is now the computer's turn.
    QVERIFY(game.form->Timer1->isActive());

    // A seed at which the three levels choose three different cells on this chart, so the
    // cell drawn tells which gunner chose it.
    const ShotChart chart = ShotChart::FromGrid(StateOf(game).Players[2]->Cells);
    const auto shotAt = [&](ComputerLevel at, unsigned seed) {
        // A fresh generator for each call, so the same seed always gives the same numbers.
        std::mt19937 random(seed);
        return ChooseShot(at, chart, StateOf(game).Habits, random);
    };
    unsigned seed = 1;
    for (; seed < 1000; ++seed) {
        const auto easy = shotAt(ComputerLevel::Easy, seed);
        const auto medium = shotAt(ComputerLevel::Medium, seed);
        const auto hard = shotAt(ComputerLevel::Hard, seed);
        // All three levels must choose a cell, and the three cells must differ.
        if (easy && medium && hard && *easy != *medium && *medium != *hard && *hard != *easy)
            break;
    }
    // Fails if no seed below 1000 separates the three levels.
    QVERIFY(seed < 1000);
    const GridPoint expected = *shotAt(level, seed);

    // Chosen while the computer's turn runs: its next shot is already the new level's.
    LevelItem(*game.form, level)->trigger();
    // The game's generator gets the same seed, so its shot draws the same numbers shotAt did.
    StateOf(game).ComputerRandom.seed(seed);
    const QStringList before = game.DrawnRows();
    QVERIFY(game.ComputerTick());
    const QStringList after = game.DrawnRows();
    QList<QPoint> drawn;
    // DrawnRows is indexed by row and then column, so [y][x].
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
            if (after[y][x] != before[y][x])
                drawn << QPoint(x, y);
    // Exactly one cell changed, and it is the cell the chosen level picks.
    QCOMPARE(drawn, QList<QPoint>{QPoint(expected.x, expected.y)});
}

// Makes the QApplication and runs every test slot of MainWindowTest.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"

