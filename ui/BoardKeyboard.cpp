/*
 * Watches Image1's key and mouse presses to keep one cursor per player. Arrow keys move the
 * cursor, while Space and Enter press its cell through PressCell. During a layout, the digits and
 * V go to the palette. The cursor is framed only after the first key since the latest mouse press
 * or MovesBegin. Each change raises a NameChanged event, so a screen reader rereads Spoken().
 * Spoken() is the latest shot's text until a key or the next MovesBegin clears it, and the
 * cursor's report otherwise.
 */
#include "BoardKeyboard.h"

#include "CellWords.h"
#include "TForm1.h"
#include "TImage.h"
#include "flow/GameState.h"
#include "flow/Opponent.h"
#include "flow/Tplocha.h"
#include "platform/Guard.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <functional>

BoardKeyboard::BoardKeyboard(TForm1& form) : QObject(&form), form_(form)
{
    // As a filter it sees Image1's events before the widget's own handlers.
    form_.Image1->installEventFilter(this);
}

int BoardKeyboard::CursorPlayer() const
{
    const int k = form_.Game().State().Turn + 1;
    // Turn 0 gives k = 1; if player 1 does not play here, the cursor is player 2's (3 - 1).
    return form_.Game().CurrentOpponent().PlaysHere(k) ? k : 3 - k;
}

std::optional<QPoint> BoardKeyboard::MarkedCell() const
{
    if (!shown_ || !form_.Game().BoardTakesMoves())
        return std::nullopt;
    return cursors_[CursorPlayer()];
}

QString BoardKeyboard::CursorReport() const
{
    const GameState& state = form_.Game().State();
    if (!state.BoardView)
        return {};
    const int drawn = state.BoardView->DrawnPlayer();
    if (drawn < 1 || drawn > 2 || !state.Players[drawn])
        return {};
    // The cursor belongs to the player at this screen, but what is said of its cell comes from the
    // grid the board draws.
    const QPoint cell = cursors_[CursorPlayer()];
    return CellReport(cell, state.Players[drawn]->Cells[cell.x()][cell.y()], state.BoardView->DrawnOpen());
}

QString BoardKeyboard::Spoken() const
{
    return shot_.isEmpty() ? CursorReport() : shot_;
}

void BoardKeyboard::AnnounceSpoken()
{
    QAccessibleEvent changed(form_.Image1, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void BoardKeyboard::MovesBegin()
{
    const GameState& state = form_.Game().State();
    // Only a layout resets a cursor, that of Players[Turn + 1]; a battle keeps where each cursor
    // last stood.
    if (state.Placing)
        cursors_[state.Turn + 1] = QPoint(0, 0);
    shown_ = false;
    shot_.clear();
    form_.Image1->setFocus(Qt::OtherFocusReason);
    form_.Image1->update();
    AnnounceSpoken();
}

void BoardKeyboard::ShotFell(int x, int y, bool hit)
{
    shot_ = ShotReport(QPoint(x, y), hit);
    form_.Image1->update();
    AnnounceSpoken();
}

bool BoardKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_.Image1) {
        // True swallows the key so Image1 never sees it; false passes it on.
        if (event->type() == QEvent::KeyPress)
            return KeyPressed(static_cast<const QKeyEvent&>(*event));
        // Not swallowed: the press still reaches Image1 as its own click.
        if (event->type() == QEvent::MouseButtonPress)
            MousePressed(static_cast<const QMouseEvent&>(*event));
    }
    return QObject::eventFilter(watched, event);
}

void BoardKeyboard::MousePressed(const QMouseEvent& event)
{
    // The mouse player's board looks as it always has: no frame until the next key.
    shown_ = false;
    const QPoint at = event.position().toPoint();
    // Integer division maps the pixel to the cell under it; presses outside the board's square
    // leave the cursor where it is.
    if (form_.Game().BoardTakesMoves() && at.x() >= 0 && at.y() >= 0 && at.x() < BoardPixels && at.y() < BoardPixels)
        cursors_[CursorPlayer()] = QPoint(at.x() / CellPixels, at.y() / CellPixels);
    form_.Image1->update();
}

bool BoardKeyboard::KeyPressed(const QKeyEvent& event)
{
    // Alt and Ctrl keys are the menus' and buttons'; they never reach the board.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (!form_.Game().BoardTakesMoves())
        return false;
    const int key = event.key();
    QPoint& cursor = cursors_[CursorPlayer()];
    // Kept so that the first key can undo its own move.
    const QPoint before = cursor;
    switch (key) {
    case Qt::Key_Left: cursor.rx() = std::max(cursor.x() - 1, 0); break;
    case Qt::Key_Right: cursor.rx() = std::min(cursor.x() + 1, GridSize - 1); break;
    case Qt::Key_Up: cursor.ry() = std::max(cursor.y() - 1, 0); break;
    case Qt::Key_Down: cursor.ry() = std::min(cursor.y() + 1, GridSize - 1); break;
    case Qt::Key_Home: cursor.rx() = 0; break;
    case Qt::Key_End: cursor.rx() = GridSize - 1; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    default:
        // Any other key is the board's only during a layout, and only when the palette takes it.
        return form_.Game().State().Placing && PaletteKey(key);
    }
    const bool wasShown = shown_;
    if (!wasShown) {
        // The first key only shows the cursor where it was.
        cursor = before;
        shown_ = true;
    } else if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Cleared first so that a non-empty shot_ afterwards means PressCell led to ShotFell,
        // which has already announced.
        shot_.clear();
        form_.Image1->PressCell(cursor);
        // A shot has said its result; a layout's press says what the cell holds now.
        if (!shot_.isEmpty())
            return true;
    }
    // A move, or a layout's press, drops the shot's text so that the cursor's cell is what is
    // heard.
    shot_.clear();
    form_.Image1->update();
    AnnounceSpoken();
    return true;
}

bool BoardKeyboard::PaletteKey(int key)
{
    std::function<void()> act;
    switch (key) {
    case Qt::Key_1: act = [this] { form_.Label1Click(); }; break;
    case Qt::Key_2: act = [this] { form_.Label2Click(); }; break;
    case Qt::Key_3: act = [this] { form_.Label3Click(); }; break;
    case Qt::Key_4: act = [this] { form_.Label4Click(); }; break;
    case Qt::Key_0: act = [this] { form_.Label9Click(); }; break;
    case Qt::Key_V:
        // Size 1 and "Voda" have no "Zvislo" box: SetVertical does nothing for them.
        act = [this] {
            const int tool = form_.Game().State().Tool;
            if (tool >= 2 && tool <= LongestShip)
                form_.SetVertical(tool, !form_.Vertical(tool));
        };
        break;
    default:
        return false;
    }
    // Run through RunGuarded, as the window's clicks are, so a failing handler shows its error box
    // rather than escaping the event filter.
    RunGuarded(form_.dialogs(), act);
    // The key counts as taken even when V finds no box to flip.
    return true;
}
