/*
 * Sets up each test's window and reads back what it draws. The constructor writes solid-colour
 * picture sets into a temporary folder, makes that the working folder, and only then builds the
 * window around the scripted dialogs. The destructor destroys the window before restoring the
 * previous folder. The other methods act as a player would: they click menu actions, palette
 * labels, check boxes and board cells, queue answers in `dialogs` ahead of the action that asks
 * for them, and send timer ticks by hand. Drawn cells are recovered by matching one pixel against
 * TestColour.
 */
#include "GameFixture.h"

#include "flow/GameState.h"
#include "rules/THrac.h"
#include "ui/PictureSets.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <climits>
#include <stdexcept>


QColor TestColour(int set, CellCode code)
{
    // Distinct in every channel step, so one pixel tells set and code apart.
    return QColor(20 + 20 * (code - LowestPictureCode), 60 + 60 * set, 7 + 11 * (code - LowestPictureCode) + 3 * set);
}

void MakeSolidPictureSet(const QString& folder, int set, const QList<CellCode>& missing)
{
    QDir().mkpath(folder);
    for (CellCode code = LowestPictureCode; code <= HighestPictureCode; ++code) {
        if (missing.contains(code))
            continue;
        QImage picture(40, 40, QImage::Format_RGB888);
        picture.fill(TestColour(set, code));
        // Each picture is named by its code's number, so code 5 becomes 5.bmp in `folder`.
        if (!picture.save(folder + QLatin1Char('/') + QString::number(code) + QStringLiteral(".bmp"), "BMP"))
            throw std::runtime_error("cannot write a test picture");
    }
}

const QStringList SampleFleet = {
    "<==>.<=>.^",
    ".........|",
    "<>.<>.^..v",
    "......v...",
    "o.o.o...o.",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
};

GameFixture::GameFixture(bool withPictures) : previousFolder_(QDir::currentPath())
{
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder");
    if (withPictures) {
        for (int set = 0; set < PictureSetCount; ++set)
            MakeSolidPictureSet(folder.filePath(QString::fromUtf8(PictureSets[set].Folder)), set);
    }
    QDir::setCurrent(folder.path());
    form = std::make_unique<TForm1>(dialogs);
    form->show();
    // The computer's play is tested at its strongest unless a test chooses otherwise.
    form->Tazky1->trigger();
}

GameFixture::~GameFixture()
{
    // The window goes first, while the temporary folder is still the current one.
    form.reset();
    QDir::setCurrent(previousFolder_);
}

GameState& GameFixture::state() const
{
    return form->Game().State();
}

void GameFixture::ClickCell(int x, int y, Qt::MouseButton button)
{
    // Cells are 40 pixels square, so cell (2, 3) is clicked at (100, 140).
    QTest::mouseClick(form->Image1, button, Qt::NoModifier, QPoint(40 * x + 20, 40 * y + 20));
}

void GameFixture::LayFleet(const QStringList& rows)
{
    // The fleet is parsed into a scratch player, so ships are found by cell codes rather than by
    // characters.
    THrac scratch("");
    FillGrid(scratch, rows);
    TLabel* const tools[] = {form->Label1, form->Label2, form->Label3, form->Label4};
    QCheckBox* const boxes[] = {nullptr, form->CheckBox1, form->CheckBox2, form->CheckBox3};
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            const CellCode code = scratch.Cells[x][y];
            // Only a ship's first cell (single, leftmost or topmost) starts a placement, and its
            // other cells are skipped. Every start needs its end later in the same row or column,
            // or the walk below runs on.
            if (code != CellSingle && code != CellHorzStart && code != CellVertStart)
                continue;
            int size = 1;
            if (code == CellHorzStart)
                while (scratch.Cells[x + size][y] != CellHorzEnd)
                    ++size;
            if (code == CellVertStart)
                while (scratch.Cells[x][y + size] != CellVertEnd)
                    ++size;
            // The walks count the start and middle cells, and adding the end gives the length. For
            // "<==>" at x = 0, the walk stops at x + 3 with size 3, which becomes 4 and picks
            // Label4.
            if (code != CellSingle)
                ++size;
            QTest::mouseClick(tools[size - 1], Qt::LeftButton);
            // One-cell ships have no box. Otherwise the box is clicked only when its tick differs
            // from the ship's orientation, because a click toggles it.
            if (QCheckBox* box = boxes[size - 1]; box && box->isChecked() != (code == CellVertStart))
                QTest::mouseClick(box, Qt::LeftButton);
            ClickCell(x, y);
        }
    }
}

void GameFixture::StartBattle(const QString& name1, const QString& name2, const QStringList& fleet1,
                              const QStringList& fleet2)
{
    // Each answer is queued before the action whose prompt takes it.
    dialogs.inputAnswers.push_back(name1);
    form->Novhra2->trigger();
    LayFleet(fleet1);
    // "Hotovo" is what asks player 2's name.
    dialogs.inputAnswers.push_back(name2);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    LayFleet(fleet2);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
}

void GameFixture::StartBattleAgainstComputer(const QString& name1, const QStringList& fleet1)
{
    dialogs.inputAnswers.push_back(name1);
    form->Hraspoitaom1->trigger();
    LayFleet(fleet1);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
}

void GameFixture::MissTheComputer()
{
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y)
            if (state().Players[1]->Cells[x][y] == CellWater) {
                ClickCell(x, y);
                return;
            }
    throw std::logic_error("no water left to miss");
}

bool GameFixture::ComputerTick()
{
    QTimer* timer = form->Timer1;
    if (!timer->isActive())
        return false;
    // A timer event carrying the timer's own id makes it fire at once, without waiting for its
    // interval.
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
    return true;
}

int GameFixture::FinishComputerTurn()
{
    // Returns how many ticks were sent before the timer was found stopped. When it still runs at
    // the check after the hundredth tick, a 101st tick is sent and -1 comes back.
    for (int ticks = 0; ticks <= 100; ++ticks)
        if (!ComputerTick())
            return ticks;
    return -1;
}

int GameFixture::DrawnCode(int x, int y, int set) const
{
    // Without a surface, nothing has been drawn yet.
    if (!form->Image1->HasSurface())
        return INT_MIN;
    // Pixel 19 of a 40-pixel cell lies near its middle, away from the picture's borders.
    const QColor pixel = form->Image1->Surface().pixelColor(40 * x + 19, 40 * y + 19);
    for (CellCode code = LowestPictureCode; code <= HighestPictureCode; ++code)
        if (TestColour(set, code) == pixel)
            return code;
    return INT_MIN;
}

QStringList GameFixture::DrawnRows(int set) const
{
    QStringList rows;
    for (int y = 0; y < GridSize; ++y) {
        QString row;
        for (int x = 0; x < GridSize; ++x) {
            const int code = DrawnCode(x, y, set);
            row += QLatin1Char(code == INT_MIN ? '?' : CharOfCode(code));
        }
        rows << row;
    }
    return rows;
}
