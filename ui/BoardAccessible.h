#pragma once

#include <QAccessibleWidget>

class TImage;

// The board as assistive technology sees it: its name is what the board said last (the
// cursor's cell and what its player may know of it, or the latest shot's result), its value
// the cursor's cell and what is known of it. It says only what the view drawn shows.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(TImage* image);

    QString text(QAccessible::Text t) const override;

    // For QAccessible::installFactory: the board's interface for a TImage, null for any
    // other object.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

private:
    const TImage* Image() const;
};
