/*
 * Builds a shot chart that is either all Unknown or copied from a grid's cell codes, keeping only
 * what the shooter could see.
 */
#include "ShotChart.h"

ShotChart::ShotChart()
{
    for (auto& column : cells_)
        for (ChartCell& cell : column)
            cell = ChartCell::Unknown;
}

ShotChart ShotChart::FromGrid(const CellCode (&cells)[GridSize][GridSize])
{
    ShotChart chart;
    // The exact hit and miss codes are tested before the range below CellHit, so a miss code
    // counts as Miss wherever its value lies.
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y)
            chart.cells_[x][y] = cells[x][y] == CellHit    ? ChartCell::Hit
                                 : cells[x][y] == CellMiss ? ChartCell::Miss
                                 : cells[x][y] < CellHit   ? ChartCell::Closed
                                                           : ChartCell::Unknown;
    return chart;
}
