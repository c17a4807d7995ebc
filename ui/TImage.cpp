#include "TImage.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

QImage& TImage::Surface()
{
    if (surface_.isNull()) {
        surface_ = QImage(size(), QImage::Format_RGB32);
        surface_.fill(Qt::white);
    }
    return surface_;
}

void TImage::paintEvent(QPaintEvent*)
{
    if (surface_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), surface_);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}
