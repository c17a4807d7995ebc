#pragma once

#include <QApplication>

#include <exception>

class Dialogs;

// The application object: owns the standard error box for errors that reach it outside
// the guarded handlers (the main window's creation) and, as a last line, in event delivery.
class Application : public QApplication {
public:
    Application(int& argc, char** argv, Dialogs& dialogs);

    // Shows the error's text in the standard error box.
    void ShowException(const std::exception& error);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs& dialogs_;
};
