#include "TImage.h"

#include "BoardAccessible.h"
#include "BoardKeyboard.h"
#include "GameLook.h"
#include "rules/Grid.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {

constexpr int CursorPixels = 2;

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // Before anything asks for this board's interface, which Qt then keeps. Installing the
    // same factory again adds nothing.
    QAccessible::installFactory(&BoardAccessible::Factory);
    setFocusPolicy(Qt::StrongFocus);
}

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
    const std::optional<QPoint> cell = keyboard_ ? keyboard_->MarkedCell() : std::nullopt;
    if (!cell)
        return;
    // The last column and row show only part of their cells: the frame keeps to what shows.
    const QRect frame =
        QRect(CellPixels * cell->x(), CellPixels * cell->y(), CellPixels, CellPixels).intersected(rect());
    painter.setClipRegion(QRegion(frame).subtracted(
        QRegion(frame.adjusted(CursorPixels, CursorPixels, -CursorPixels, -CursorPixels))));
    painter.fillRect(frame, CursorRed);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TImage::PressCell(QPoint cell)
{
    emit MouseDown(Qt::LeftButton, Qt::NoModifier, CellPixels * cell.x() + CellPixels / 2,
                   CellPixels * cell.y() + CellPixels / 2);
}
