/*
 * Declares the Qt-backed Dialogs, whose boxes each run modally through exec() and block until the
 * player closes them.
 */
#pragma once

#include "Dialogs.h"

// The real boxes, on Qt.
class QtDialogs final : public Dialogs {
public:
    std::optional<QString> InputQuery(const QString& title, const QString& prompt, const QString& defaultText,
                                      InputChars allowed) override;
    void MessageBox(const QString& text) override;
    void ErrorBox(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& filter, const QString& fileName) override;
    void ShowModal(QDialog& dialog) override;
};
