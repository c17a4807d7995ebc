#pragma once

#include "flow/BoardCanvas.h"

#include <QImage>
#include <QWidget>

// The board image: shows its own picture, the board surface, unscaled from its top-left
// corner, and reports every mouse button pressed on it with the pixel position.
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

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage surface_;
};
