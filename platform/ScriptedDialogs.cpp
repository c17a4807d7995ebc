/*
 * Stands in for the real boxes in tests: each call is recorded, answers are taken in order from
 * queues, and a box with no answer left logs an error and reads as Cancel.
 */
#include "ScriptedDialogs.h"

#include <QDialog>

std::optional<QString> ScriptedDialogs::InputQuery(const QString& title, const QString& prompt,
                                                   const QString& defaultText, InputChars allowed)
{
    inputCalls.push_back({title, prompt, defaultText, allowed});
    if (inputAnswers.empty()) {
        errors << QStringLiteral("unexpected input box");
        return std::nullopt;
    }
    // The front answer is copied out because pop_front destroys it.
    const std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::MessageBox(const QString& text)
{
    messages << text;
    if (whileMessage)
        whileMessage(text);
}

void ScriptedDialogs::ErrorBox(const QString& text)
{
    errors << text;
}

std::optional<QString> ScriptedDialogs::OpenFileName(const QString& filter, const QString& fileName)
{
    openCalls.push_back({filter, fileName});
    if (openAnswers.empty()) {
        errors << QStringLiteral("unexpected file dialog");
        return std::nullopt;
    }
    const std::optional<QString> answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::ShowModal(QDialog& dialog)
{
    ++modalCount;
    // show() returns at once, unlike exec(), so whileModal can act on the open dialog before it is
    // closed.
    dialog.show();
    if (whileModal)
        whileModal(dialog);
    // Whatever was not clicked closes the dialog as the window's close button would.
    if (dialog.isVisible())
        dialog.done(QDialog::Rejected);
}
