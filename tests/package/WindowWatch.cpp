// Preloaded into the installed game (LD_PRELOAD), this reports on standard output what a
// player sees once the main window is up, then ends the game:
//   window <title>
//   folder <the folder the game works in>
//   pictures <caption>        for each picture set of the "Grafika" menu that loaded
// Any other window that shows is reported as "box <title>: <text>". The game's message box
// (no icon) is closed and the game goes on; anything else, such as the error box of a
// picture that could not be read, ends the game with status 1.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

void Report(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QMenu* MenuTitled(QMainWindow* window, const QString& title)
{
    for (QAction* action : window->menuBar()->actions()) {
        // The "&" before a menu's Alt letter is no part of its caption.
        if (action->menu() && QString(action->text()).remove(QLatin1Char('&')) == title)
            return action->menu();
    }
    return nullptr;
}

class WindowWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        if (auto* window = qobject_cast<QMainWindow*>(widget)) {
            if (!seen_) {
                seen_ = true;
                // Once the show is done and the window has its first paint queued.
                QTimer::singleShot(0, window, [window] { Inspect(window); });
            }
            return false;
        }
        if (!qobject_cast<QMenu*>(widget))
            ReportBox(widget);
        return false;
    }

private:
    static void Inspect(QMainWindow* window)
    {
        Report(QStringLiteral("window ") + window->windowTitle());
        Report(QStringLiteral("folder ") + QDir::currentPath());
        QMenu* pictures = MenuTitled(window, QStringLiteral("Grafika"));
        if (!pictures) {
            Report(QStringLiteral("no menu Grafika"));
            std::_Exit(1);
        }
        // A set that fails to load shows its error box inside trigger(), which ends the game.
        for (QAction* set : pictures->actions()) {
            set->trigger();
            Report(QStringLiteral("pictures ") + QString(set->text()).remove(QLatin1Char('&')));
        }
        std::_Exit(0);
    }

    static void ReportBox(QWidget* box)
    {
        QStringList texts;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
        Report(QStringLiteral("box ") + box->windowTitle() + QStringLiteral(": ") + texts.join(QLatin1Char(' ')));
        auto* message = qobject_cast<QMessageBox*>(box);
        if (message && message->icon() == QMessageBox::NoIcon) {
            // Once its own event loop runs, as a player's click on OK would.
            QTimer::singleShot(0, message, &QMessageBox::accept);
            return;
        }
        std::_Exit(1);
    }

    bool seen_ = false;
};

void Install()
{
    QCoreApplication::instance()->installEventFilter(new WindowWatch(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
