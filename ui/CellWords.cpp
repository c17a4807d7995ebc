#include "CellWords.h"

namespace {

QString Hit() { return QStringLiteral("zásah"); }
QString Miss() { return QStringLiteral("vedľa"); }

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
        return QStringLiteral("nevystrelené");
    return code > CellWater ? QStringLiteral("loď") : QStringLiteral("voda");
}

QString ShotReport(QPoint cell, bool hit)
{
    return Said(cell, hit ? Hit() : Miss());
}

QString CellReport(QPoint cell, CellCode code, bool open)
{
    return Said(cell, CellKnowledge(code, open));
}
