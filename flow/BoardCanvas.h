#pragma once

class QImage;

// The board image as the game draws on it: a surface of 400 x 400 pixels (ten cells of
// 40), shown unscaled, that the window repaints on request.
class BoardCanvas {
public:
    virtual ~BoardCanvas() = default;

    // The surface, made at the first draw and filled white; never cleared or replaced.
    virtual QImage& Surface() = 0;
    // The surface was drawn on: the screen shows it at the next paint.
    virtual void SurfaceChanged() = 0;
    virtual void SetShown(bool shown) = 0;
};
