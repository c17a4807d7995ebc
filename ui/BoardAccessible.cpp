/*
 * Gives the board widget an accessible interface whose name and value come from the board's
 * keyboard, with the stock widget texts used for everything else.
 */
#include "BoardAccessible.h"

#include "BoardKeyboard.h"
#include "TImage.h"

BoardAccessible::BoardAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Canvas) {}

const TImage* BoardAccessible::Image() const
{
    return static_cast<const TImage*>(widget());
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    const BoardKeyboard* keyboard = Image()->Keyboard();
    // With no keyboard set, every text is the plain widget's.
    if (!keyboard)
        return QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Name: return keyboard->Spoken();
    case QAccessible::Value: return keyboard->CursorReport();
    default: return QAccessibleWidget::text(t);
    }
}

QAccessibleInterface* BoardAccessible::Factory(const QString& className, QObject* object)
{
    // Anything but a TImage gets null, so Qt falls back to its other interfaces.
    if (className == QLatin1String("TImage"))
        if (auto* image = qobject_cast<TImage*>(object))
            return new BoardAccessible(image);
    return nullptr;
}
