#include "Tplocha.h"

#include "BoardCanvas.h"
#include "GameState.h"
#include "GameWindow.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/ShownText.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace {

bool CoversCell(const Bitmap* picture)
{
    return picture && picture->Image().width() >= CellPixels && picture->Image().height() >= CellPixels;
}

// Draws all 100 cells column by column, each from top to bottom, so a picture larger
// than its cell is overdrawn by the cells after it. A cell whose picture is missing,
// empty or small is white first: what an earlier drawing left there may be a fleet.
template <typename PictureOf>
void DrawGrid(BoardCanvas& board, const THrac& player, PictureOf pictureOf)
{
    QPainter painter(&board.Surface());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int x = 0; x < GridSize; ++x)
        for (int y = 0; y < GridSize; ++y) {
            const Bitmap* picture = pictureOf(player.Cells[x][y]);
            if (!CoversCell(picture))
                painter.fillRect(CellPixels * x, CellPixels * y, CellPixels, CellPixels, Qt::white);
            if (picture)
                picture->Draw(painter, CellPixels * x, CellPixels * y);
        }
    painter.end();
    board.SurfaceChanged();
}

} // namespace

void Tplocha::ShowOpen(std::int32_t k)
{
    drawnPlayer_ = k;
    drawnOpen_ = true;
    DrawGrid(*state_.BoardImage, *state_.Players[k], [this](CellCode c) { return state_.PictureFor(c); });
}

void Tplocha::ShowHidden(std::int32_t k)
{
    drawnPlayer_ = k;
    drawnOpen_ = false;
    // Only shots show; a ship, or any code a loaded file may hold above 0, is water.
    DrawGrid(*state_.BoardImage, *state_.Players[k],
             [this](CellCode c) { return state_.PictureFor(c <= CellMiss ? c : CellWater); });
    NamePlayerOnTurn();
}

void Tplocha::NamePlayerOnTurn()
{
    window_.SetCaption(QCoreApplication::translate("Tplocha", "Morenky - Na tahu je ") + state_.ShownNameOf(state_.Turn + 1));
}
