/*
 * Emits Click when a left-button release lands inside the label.
 */
#include "TLabel.h"

#include <QMouseEvent>

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release after dragging off the label does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    QLabel::mouseReleaseEvent(event);
}
