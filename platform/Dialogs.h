#pragma once

#include <QString>

#include <optional>

class QDialog;

// The modal boxes the game opens. The window talks only to this; the Qt one shows real
// boxes, tests hand in a scripted one so that nothing ever waits on a player.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Edit field holding `defaultText` selected, at most 255 characters. OK gives the text,
    // also when empty; Cancel or closing the box gives `defaultText`.
    virtual QString InputBox(const QString& title, const QString& prompt, const QString& defaultText) = 0;
    // Text with one OK button; returns when it is closed.
    virtual void MessageBox(const QString& text) = 0;
    // The standard error box: error icon, one OK button, titled with the program's name.
    virtual void ErrorBox(const QString& text) = 0;
    // File-open dialog showing files that match `filter` (e.g. "save(*.txt)"), opening on
    // `fileName`; the chosen or typed name as an absolute path, or nothing when cancelled.
    // The file need not exist.
    virtual std::optional<QString> OpenFileName(const QString& filter, const QString& fileName) = 0;
    // Shows `dialog` modally and returns when it is closed.
    virtual void ShowModal(QDialog& dialog) = 0;
};
