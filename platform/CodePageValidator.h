#pragma once

#include <QValidator>

// Lets into an edit field only text that the game can save: every character must have a
// place in the code page.
class CodePageValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
