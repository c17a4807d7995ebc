#include "CellWords.h"

#include <QCoreApplication>

namespace {

// What the reader says of a cell, in the window's language.
QString Word(const char* slovak) { return QCoreApplication::translate("TImage", slovak); }

QString Hit() { return Word(QT_TRANSLATE_NOOP("TImage", "zásah")); }
QString Miss() { return Word(QT_TRANSLATE_NOOP("TImage", "vedľa")); }

QString Said(QPoint cell, const QString& knowledge)
{
    return CellName(cell) + QStringLiteral(": ") + knowledge;
}

} // namespace

QString CellName(QPoint cell)
{
    return QChar(u'A' + cell.x()) + QString::number(cell.y() + 1);
}

QString CellKnowledge(CellCode code, bool open)
{
    // A code below 0 is a cell fired at: a hit, or a miss however a loaded file spells it.
    if (code == CellHit)
        return Hit();
    if (code < 0)
        return Miss();
    if (!open)
        return Word(QT_TRANSLATE_NOOP("TImage", "nevystrelené"));
    return code > CellWater ? Word(QT_TRANSLATE_NOOP("TImage", "loď")) : Word(QT_TRANSLATE_NOOP("TImage", "voda"));
}

QString ShotReport(QPoint cell, bool hit)
{
    return Said(cell, hit ? Hit() : Miss());
}

QString CellReport(QPoint cell, CellCode code, bool open)
{
    return Said(cell, CellKnowledge(code, open));
}
