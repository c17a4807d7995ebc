#pragma once

#include <QString>

#include <optional>

class QDialog;

// The most characters an input box takes.
inline constexpr int LongestInput = 255;

// The modal boxes the game opens. The window talks only to this; the Qt one shows real
// boxes, tests hand in a scripted one so that nothing ever waits on a player.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // What an input box's edit field lets in.
    enum class InputChars {
        Any,       // a file name: whatever the system's names can hold
        CodePage,  // a player's name: only what the saved game's code page can hold
    };

    // Edit field holding `defaultText` selected, at most LongestInput characters of `allowed`. OK
    // gives the text, also when empty; Cancel or closing the box gives nothing.
    virtual std::optional<QString> InputQuery(const QString& title, const QString& prompt,
                                              const QString& defaultText, InputChars allowed) = 0;
    // A player's name: code-page characters only; Cancel or closing the box gives
    // `defaultText`.
    QString InputBox(const QString& title, const QString& prompt, const QString& defaultText)
    {
        return InputQuery(title, prompt, defaultText, InputChars::CodePage).value_or(defaultText);
    }
    // Text with one OK button, shown as plain text; returns when it is closed.
    virtual void MessageBox(const QString& text) = 0;
    // The standard error box: error icon, one OK button, titled with the program's name;
    // plain text.
    virtual void ErrorBox(const QString& text) = 0;
    // File-open dialog showing files that match `filter` (e.g. "save(*.txt)"), opening on
    // `fileName`; the chosen or typed name as an absolute path, or nothing when cancelled.
    // The file need not exist.
    virtual std::optional<QString> OpenFileName(const QString& filter, const QString& fileName) = 0;
    // Shows `dialog` modally and returns when it is closed.
    virtual void ShowModal(QDialog& dialog) = 0;
};
