/*
 * Wraps Qt's event delivery so that an exception escaping any receiver is shown in the standard
 * error box rather than leaving notify.
 */
#include "Application.h"

#include "Dialogs.h"
#include "Errors.h"
#include "Guard.h"

#include <QString>

Application::Application(int& argc, char** argv, Dialogs& dialogs)
    : QApplication(argc, argv)
    , dialogs_(dialogs)
{
}

void Application::ShowException(const std::exception& error)
{
    ShowErrorBox(dialogs_, error.what());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(PlatformError(translate("Errors", UnknownErrorMessage).toStdString()));
    }
    // An event whose handler threw is reported as not handled.
    return false;
}
