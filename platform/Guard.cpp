/*
 * Catches whatever an event handler throws and shows its text in the error box; the box call is
 * guarded too, so neither function lets an exception out.
 */
#include "Guard.h"

#include "Dialogs.h"
#include "Errors.h"

#include <QCoreApplication>
#include <QString>

#include <exception>

void ShowErrorBox(Dialogs& dialogs, const char* message) noexcept
{
    try {
        dialogs.ErrorBox(QString::fromStdString(ErrorBoxText(message)));
    } catch (...) {
    }
}

void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(dialogs, error.what());
    } catch (...) {
        ShowErrorBox(dialogs, QCoreApplication::translate("Errors", UnknownErrorMessage).toUtf8().constData());
    }
}
