#include "Bitmap.h"

#include "Errors.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPoint>

void Bitmap::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileOpenError(fileName.toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileOpenError(fileName.toStdString());
    if (bytes.isEmpty()) {
        image_ = QImage();
        return;
    }
    if (!bytes.startsWith("BM"))
        throw InvalidBitmapError();
    const QImage decoded = QImage::fromData(bytes, "BMP");
    if (decoded.isNull())
        throw InvalidBitmapError();
    // Converted once here, so that every cell drawn on the board is a plain copy.
    image_ = decoded.convertToFormat(QImage::Format_RGB32);
}

void Bitmap::Draw(QPainter& painter, int x, int y) const
{
    // The picture has no alpha channel, so a plain draw is already opaque; the board draws
    // 100 of these per redraw, and a painter state saved per cell would double its cost.
    if (!image_.isNull())
        painter.drawImage(QPoint(x, y), image_);
}
