#pragma once

#include "flow/BoardCanvas.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

class BoardKeyboard;

// The board image: shows its own picture, the board surface, unscaled from its top-left
// corner, and reports every mouse button pressed on it with the pixel position. It takes
// the keyboard focus by Tab or a click, and frames the keyboard's cursor over the surface,
// never on it.
class TImage : public QWidget, public BoardCanvas {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // The board surface, made at the first draw with the image's size then, filled white;
    // never cleared or replaced afterwards.
    QImage& Surface() override;
    bool HasSurface() const { return !surface_.isNull(); }
    void SurfaceChanged() override { update(); }
    void SetShown(bool shown) override { setVisible(shown); }

    // The keyboard that frames its cursor here and speaks for the board; null for none.
    void SetKeyboard(const BoardKeyboard* keyboard) { keyboard_ = keyboard; }
    const BoardKeyboard* Keyboard() const { return keyboard_; }
    // Reports a left-button press in the middle of `cell`, as a click there does.
    void PressCell(QPoint cell);

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    const BoardKeyboard* keyboard_ = nullptr;
};
