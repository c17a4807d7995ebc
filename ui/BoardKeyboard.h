#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QKeyEvent;
class QMouseEvent;
class TForm1;

// The board played from the keyboard. Each player at this screen has a cursor on the board;
// the arrows, Home and End move it, Space and Enter press its cell as a left click in the
// cell's middle does, and during a layout the digits and V work the palette. It also says
// to a screen reader where the cursor is and what fell where. It watches Image1's key and
// mouse presses; the game it reaches only through the window's GameFlow.
class BoardKeyboard : public QObject {
    Q_OBJECT
public:
    explicit BoardKeyboard(TForm1& form);

    // The cell the board frames: the cursor of the player on turn, while it is shown and the
    // board takes moves; nullopt otherwise.
    std::optional<QPoint> MarkedCell() const;
    // The cursor's cell and what its player may know of it in the view drawn ("E5: vedľa");
    // empty before any grid is drawn.
    QString CursorReport() const;
    // What the board said last: the result of the latest shot ("E5: zásah") until the cursor
    // moves or the next move begins, the cursor's report otherwise. A screen reader hears
    // each change as a change of the board's name.
    QString Spoken() const;

    // From GameWindow: a layout, the battle or a turn has begun. The board takes the focus,
    // the cursor hides, and a layout's cursor starts at A1.
    void MovesBegin();
    // From GameWindow: a shot fell at (x, y).
    void ShotFell(int x, int y, bool hit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key was the board's.
    bool KeyPressed(const QKeyEvent& event);
    void MousePressed(const QMouseEvent& event);
    // The palette's keys during a layout; true when the key was one of them.
    bool PaletteKey(int key);
    // The player whose cursor the board holds: the one on turn when he plays here, else the
    // other one, who does.
    int CursorPlayer() const;
    void AnnounceSpoken();

    TForm1& form_;
    // Each player's cursor, cursors_[k] for Players[k].
    QPoint cursors_[3];
    bool shown_ = false;
    QString shot_;
};
