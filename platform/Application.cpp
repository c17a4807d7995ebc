#include "Application.h"

#include "Dialogs.h"
#include "Errors.h"

#include <QString>

Application::Application(int& argc, char** argv, Dialogs& dialogs)
    : QApplication(argc, argv)
    , dialogs_(dialogs)
{
}

void Application::ShowException(const std::exception& error)
{
    try {
        dialogs_.ErrorBox(QString::fromStdString(ErrorBoxText(error.what())));
    } catch (...) {
        // A failing error box has no one else to report to.
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(PlatformError(UnknownErrorMessage));
    }
    return false;
}
