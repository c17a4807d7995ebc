// Linked into a program unchanged, this ends it right after the first paint of a top-level
// window has been delivered (and flushed), so an instruction count stops at first paint.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class QuitOnFirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
                done_ = true;
                // A zero timer runs once this paint and its flush to the screen are done;
                // _Exit skips the tear-down, which is no part of start-up.
                QTimer::singleShot(0, [] { std::_Exit(0); });
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

void Install()
{
    QCoreApplication::instance()->installEventFilter(new QuitOnFirstPaint(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
