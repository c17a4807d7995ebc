#pragma once

#include <QImage>
#include <QString>

class QPainter;

// A picture read from a BMP file, kept in the board surface's pixel format so that drawing
// it is a plain copy.
class Bitmap {
public:
    // Throws FileOpenError ("Cannot open file <fileName>") for a missing or unreadable
    // file and InvalidBitmapError for one that is not a BMP, lacks pixel data its header
    // promises, or is wider or taller than 1,024 pixels (refused before it is decoded). A
    // file of 0 bytes gives an empty picture.
    void LoadFromFile(const QString& fileName);

    bool Empty() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }

    // Copies the picture unscaled and opaque with its top-left corner at (x, y), clipped
    // to the painter's surface; an empty picture draws nothing.
    void Draw(QPainter& painter, int x, int y) const;

private:
    QImage image_;
};
