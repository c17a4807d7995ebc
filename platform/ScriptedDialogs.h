#pragma once

#include "Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Dialogs for tests: answers come from queues filled beforehand, and every box shown is
// recorded. Nothing is ever shown on screen, and nothing waits.
class ScriptedDialogs final : public Dialogs {
public:
    // One answer per input box; nullopt answers Cancel. An input box with no answer left
    // fails the running test's expectations by recording "unexpected input box".
    std::deque<std::optional<QString>> inputAnswers;
    // One answer per file-open dialog, nullopt for Cancel.
    std::deque<std::optional<QString>> openAnswers;
    // Runs while a modal dialog is "open" (shown, not blocking); it may click inside it.
    std::function<void(QDialog&)> whileModal;
    // Runs while the message box is "open": a winner message lets a test look at the
    // window at that moment.
    std::function<void(const QString&)> whileMessage;

    struct InputCall {
        QString title, prompt, defaultText;
        InputChars allowed;
    };
    std::vector<InputCall> inputCalls;
    QStringList messages;
    QStringList errors;
    struct OpenCall {
        QString filter, fileName;
    };
    std::vector<OpenCall> openCalls;
    int modalCount = 0;

    std::optional<QString> InputQuery(const QString& title, const QString& prompt, const QString& defaultText,
                                      InputChars allowed) override;
    void MessageBox(const QString& text) override;
    void ErrorBox(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& filter, const QString& fileName) override;
    void ShowModal(QDialog& dialog) override;
};
