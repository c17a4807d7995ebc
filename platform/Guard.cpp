#include "Guard.h"

#include "Dialogs.h"
#include "Errors.h"

#include <QString>

#include <exception>

void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler) noexcept
{
    try {
        try {
            handler();
        } catch (const std::exception& error) {
            dialogs.ErrorBox(QString::fromStdString(ErrorBoxText(error.what())));
        } catch (...) {
            dialogs.ErrorBox(QString::fromStdString(ErrorBoxText(UnknownErrorMessage)));
        }
    } catch (...) {
        // The error box itself failed; there is nobody left to tell, and the event loop
        // must go on.
    }
}
