#include "ShownText.h"

QString ShownName(const QString& name)
{
    if (name.size() <= LongestShownName)
        return name;
    QString shown = name.left(LongestShownName - 1);
    // A letter outside the basic plane is two halves; never show one of them alone.
    if (shown.back().isHighSurrogate())
        shown.chop(1);
    return shown + QChar(0x2026);
}

QString LiteralWindowTitle(const QString& title)
{
    // Qt shows "[*][*]" as one literal "[*]".
    QString literal = title;
    literal.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return literal;
}
