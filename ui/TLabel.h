#pragma once

#include <QLabel>

// A label that reports a click with the left mouse button, as the palette's labels need.
class TLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
