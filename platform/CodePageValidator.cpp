#include "CodePageValidator.h"

#include "CodePage.h"

QValidator::State CodePageValidator::validate(QString& input, int&) const
{
    // A CR would end the name in a saved game and a Ctrl-Z the whole file: neither may be
    // part of a name that must come back exactly.
    if (input.contains(QChar(u'\r')) || input.contains(QChar(u'\x1a')))
        return Invalid;
    return FitsCodePage(input) ? Acceptable : Invalid;
}
