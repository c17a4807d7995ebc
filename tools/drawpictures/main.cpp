// Draws Morenky's three picture sets, the program icon and the Info emblem.
//
//   drawpictures OUTDIR              writes OUTDIR/obr, obr2, obr3, the icons and info.bmp
//   drawpictures --preview OUT.png   writes a sheet with a sample fleet on each set's board
//
// Every cell picture is 40 x 40. Horizontal ship pieces are drawn once; the vertical ones
// are the same drawing mirrored over the main diagonal, so both directions join alike.
// The sea is a function of the pixel position modulo 40, so water tiles edge to edge.

#include "rules/CellCodes.h"
#include "rules/Grid.h"
#include "ui/PictureSets.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <vector>

namespace {

// Renders the game's cell pictures in three styles, plus an icon and an emblem, into bitmap files
// or a preview sheet. Each style supplies one sea tile and transparent ARGB layers for the hit,
// the miss and the horizontal ship pieces. compose() lays a layer over the sea and transposes it
// for vertical codes, so no style draws a vertical piece of its own. The three builders fill a
// PictureSet indexed by cell code. writeAll() saves each code, while writePreview() tiles the sets
// onto a sample board and prints seam measurements. Cell is the side of one picture in pixels,
// taken from the game's constant.
constexpr int Cell = CellPixels;

// The game's cell codes, under the names of the pieces they show.
enum Code : int {
    Hit = CellHit,
    Miss = CellMiss,
    Sea = CellWater,
    Single = CellSingle,
    Left = CellHorzStart,
    MiddleH = CellHorzMid,
    Right = CellHorzEnd,
    Top = CellVertStart,
    MiddleV = CellVertMid,
    Bottom = CellVertEnd,
};

// Holds one style's pictures, one slot per cell code from LowestPictureCode to HighestPictureCode.
// at() turns a code into a slot by subtracting LowestPictureCode and does no range check, so
// callers must pass codes in that span. folder names the output subdirectory that writeAll()
// creates.
struct PictureSet {
    QString folder;
    std::array<QImage, HighestPictureCode - LowestPictureCode + 1> tiles;
    QImage& at(int code) { return tiles[code - LowestPictureCode]; }
    const QImage& at(int code) const { return tiles[code - LowestPictureCode]; }
};

// The horizontal piece a vertical one is mirrored from.
int horizontalOf(int code)
{
    // Hit, Miss, Sea and the horizontal pieces pass through unchanged, so the builders can call
    // this on every code while the ship-layer functions only ever see Single, Left, MiddleH or
    // Right.
    switch (code) {
    case Top: return Left;
    case MiddleV: return MiddleH;
    case Bottom: return Right;
    default: return code;
    }
}

// Assumes the three vertical codes are consecutive, with Top lowest and Bottom highest; compose()
// uses the answer to decide whether to transpose.
bool isVertical(int code) { return code >= Top && code <= Bottom; }

// Mirrors over the main diagonal: a left end becomes a top end, light from the top-left
// stays light from the top-left.
QImage transposed(const QImage& src)
{
    // Width and height swap, and pixel (x, y) lands at (y, x). The source format, ARGB for layers,
    // is kept, so transparency survives the turn.
    QImage out(src.height(), src.width(), src.format());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.setPixel(y, x, src.pixel(x, y));
    return out;
}

// Sea below, ship layer (drawn horizontally, ARGB) on top, turned for vertical pieces.
QImage compose(const QImage& sea, const QImage& layer, int code)
{
    // Paints on an RGB32 copy of the sea, so the shared sea image stays as it was for the next
    // piece. drawImage blends with the painter's default source-over mode, so transparent layer
    // pixels leave the sea visible.
    QImage out = sea.convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.drawImage(0, 0, isVertical(code) ? transposed(layer) : layer);
    return out;
}

QImage emptyLayer(int w = Cell, int h = Cell)
{
    // Starts fully transparent, so only what a style paints covers the sea in compose().
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// ---------------------------------------------------------------------------------------
// Klasik: smooth, antialiased, modern.

double smoothstep(double a, double b, double v)
{
    // Values of v outside [a, b] are pinned to 0 or 1, and a and b must differ. Example: a = 0.9,
    // b = 1.0 and v = 0.95 give t = 0.5 and a result of 0.25 * 2 = 0.5.
    const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

QImage klasikSea()
{
    QImage img(Cell, Cell, QImage::Format_RGB32);
    // Only whole periods over 40 px, so the sea continues into every neighbour.
    const double k = 2 * std::numbers::pi / Cell;
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            const double phase = k * 3 * y + 0.9 * std::sin(k * 2 * x) + 0.45 * std::sin(k * (x + y));
            const double w = std::sin(phase);
            const double swell = 0.5 * std::sin(k * (x - 2 * y)) + 0.5 * std::sin(k * (2 * x + y));
            // smoothstep keeps only the tops of the main wave, where w is above 0.9. The second
            // factor varies those crests between half and full strength along the x - y diagonal.
            const double crest = smoothstep(0.9, 1.0, w) * (0.5 + 0.5 * std::sin(k * (x - y) + 1.0));
            // w and swell stay in [-1, 1] and crest stays in [0, 1]. Red therefore runs from 18 to
            // 68, green from 85 to 151 and blue from 151 to 215, and no channel leaves 0..255.
            const int r = int(26 + 4 * w + 4 * swell + 34 * crest);
            const int g = int(98 + 7 * w + 6 * swell + 40 * crest);
            const int b = int(166 + 8 * w + 7 * swell + 34 * crest);
            img.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return img;
}

// The three joined hull shapes and their gradients all use these two rows, so changing them moves
// the seam line in every joined piece at once; Single uses its own 13 and 27.
constexpr double HullTop = 11;
constexpr double HullBottom = 29;

// Hull outline of a horizontal piece; the straight sides run past the cell so the joining
// edges are identical in every piece.
QPainterPath klasikHull(int code)
{
    QPainterPath p;
    // m = 20 is the vertical middle, where the bow point of Left sits at x = 3.
    const double t = HullTop, b = HullBottom, m = (HullTop + HullBottom) / 2;
    switch (code) {
    case Left:
        // The straight sides start at x = 48, outside the cell, and the image clips them. This
        // leaves the edges at y = 11 and y = 29 running right up to the border column.
        p.moveTo(48, t);
        p.lineTo(22, t);
        p.cubicTo(12, t, 6, 15, 3, m);
        p.cubicTo(6, 25, 12, b, 22, b);
        p.lineTo(48, b);
        break;
    case MiddleH:
        // Extends 8 px past both sides, so no corner of the rectangle reaches the cell borders.
        p.addRect(QRectF(-8, t, Cell + 16, b - t));
        break;
    case Right:
        p.moveTo(-8, t);
        p.lineTo(26, t);
        p.cubicTo(33, t, 36.5, 14, 36.5, m);
        p.cubicTo(36.5, 26, 33, b, 26, b);
        p.lineTo(-8, b);
        break;
    case Single:
        // The single piece is closed at both ends and slimmer, spanning 13 to 27, and
        // klasikShipLayer() uses those same bounds for its gradients.
        p.moveTo(24, 13);
        p.cubicTo(14, 13, 8, 16, 4, 20);
        p.cubicTo(8, 24, 14, 27, 24, 27);
        p.lineTo(29, 27);
        p.cubicTo(34, 27, 36, 25, 36, 20);
        p.cubicTo(36, 15, 34, 13, 29, 13);
        break;
    }
    // For Left and Right this closes the outline along x = 48 or x = -8, outside the image, where
    // the closing line is clipped away.
    p.closeSubpath();
    return p;
}

QLinearGradient verticalGradient(double top, double bottom, std::initializer_list<std::pair<double, QColor>> stops)
{
    // The gradient runs along y only, so colour depends on the row and not on x. Stops are
    // positions from 0 at top to 1 at bottom.
    QLinearGradient g(0, top, 0, bottom);
    for (const auto& [at, c] : stops)
        g.setColorAt(at, c);
    return g;
}

// Draws a turret of radius r at c, with a barrel of length barrel measured along x from the
// centre. Left passes a negative length so that its barrel reaches toward the bow.
void klasikTurret(QPainter& p, QPointF c, double r, double barrel)
{
    // Barrel first so the turret sits on top of its root.
    p.setPen(QPen(QColor(40, 44, 50), 1.0));
    p.setBrush(verticalGradient(c.y() - 1.6, c.y() + 1.6, {{0, QColor(150, 156, 164)}, {1, QColor(70, 76, 84)}}));
    p.drawRoundedRect(QRectF(c.x(), c.y() - 1.5, barrel, 3.0), 1, 1);
    // The gradient's centre is shifted up and left by 0.4 r, putting the highlight toward the
    // top-left.
    QRadialGradient g(c.x() - r * 0.4, c.y() - r * 0.4, r * 1.6);
    g.setColorAt(0, QColor(206, 211, 218));
    g.setColorAt(0.5, QColor(150, 156, 165));
    g.setColorAt(1, QColor(88, 94, 104));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// A rounded plate with a cross inset 1.5 px from its edges.
void klasikHatch(QPainter& p, QRectF r)
{
    p.setPen(QPen(QColor(45, 49, 56), 1.0));
    p.setBrush(verticalGradient(r.top(), r.bottom(), {{0, QColor(128, 134, 143)}, {1, QColor(98, 104, 113)}}));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(QPen(QColor(70, 75, 83), 0.8));
    p.drawLine(QPointF(r.center().x(), r.top() + 1.5), QPointF(r.center().x(), r.bottom() - 1.5));
    p.drawLine(QPointF(r.left() + 1.5, r.center().y()), QPointF(r.right() - 1.5, r.center().y()));
}

// Three window squares sit 1.8 px in from the block's left side, 3 px apart, and the mast circle
// sits 2 px right of centre.
void klasikBridge(QPainter& p, QRectF r)
{
    p.setPen(QPen(QColor(40, 44, 50), 1.0));
    p.setBrush(verticalGradient(r.top(), r.bottom(), {{0, QColor(236, 238, 241)}, {1, QColor(168, 173, 181)}}));
    p.drawRoundedRect(r, 2.5, 2.5);
    // Bridge windows face the bow (left).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 62, 92));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(r.left() + 1.8, r.top() + 2.2 + i * 3.0, 1.8, 1.8));
    // Mast with a radar dish.
    p.setBrush(QColor(60, 64, 72));
    p.drawEllipse(QPointF(r.center().x() + 2.0, r.center().y()), 2.2, 2.2);
    p.setBrush(QColor(220, 60, 50));
    p.drawEllipse(QPointF(r.center().x() + 2.0, r.center().y()), 0.9, 0.9);
}

// Draws a horizontal piece in layers, each over the last: shadow, hull fill, inner rim, outline,
// then fittings. Vertical codes are never passed in; compose() turns the result.
QImage klasikShipLayer(int code)
{
    QImage img = emptyLayer();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath hull = klasikHull(code);
    // Single has its own hull height, so its gradients stretch over 13..27 and it gets the same
    // shading as the longer pieces.
    const double t = code == Single ? 13 : HullTop;
    const double b = code == Single ? 27 : HullBottom;

    // Shadow on the water, offset equally in x and y so it survives the diagonal mirror.
    p.fillPath(hull.translated(2.0, 2.0), QColor(0, 18, 40, 85));

    p.fillPath(hull, verticalGradient(t, b,
                                      {{0, QColor(176, 182, 190)},
                                       {0.5, QColor(142, 148, 157)},
                                       {1, QColor(92, 98, 108)}}));
    // Gunwale: a lighter rim along the hull's edge, inside only.
    p.save();
    // Strokes are centred on the outline, so with the clip only their inner halves remain: 3.5 px
    // dark, then 2.5 px light over it. The result is a light band 2.5 px wide with a 1 px dark
    // line inside it.
    p.setClipPath(hull);
    p.strokePath(hull, QPen(QColor(60, 65, 73), 7.0));
    p.strokePath(hull, QPen(QBrush(verticalGradient(t, b,
                                                    {{0, QColor(214, 218, 224)},
                                                     {0.5, QColor(170, 175, 183)},
                                                     {1, QColor(118, 124, 133)}})),
                            5.0));
    p.restore();
    // The final outline is drawn unclipped, so half of its 1.4 px width falls on the water.
    p.strokePath(hull, QPen(QColor(34, 38, 44), 1.4));

    // Every fitting lies within x = 5..35, inside the cell, so none of them crosses a join.
    switch (code) {
    case Left:
        klasikTurret(p, QPointF(27, 20), 4.6, -15);
        break;
    case MiddleH:
        klasikTurret(p, QPointF(15, 20), 5.6, 17);
        klasikHatch(p, QRectF(28.5, 16.5, 6, 7));
        break;
    case Right:
        klasikBridge(p, QRectF(5, 14.5, 17, 11));
        klasikHatch(p, QRectF(26, 17, 5, 6));
        break;
    case Single:
        klasikBridge(p, QRectF(14, 16, 12, 8));
        break;
    }
    return img;
}

// Builds a teardrop symmetric about x. Its tip is height above base, its widest point reaches x ±
// width just above base, and its rounded bottom bulges below base.
QPainterPath flame(double x, double base, double height, double width)
{
    QPainterPath f;
    f.moveTo(x, base - height);
    f.cubicTo(x + width * 0.35, base - height * 0.55, x + width, base - height * 0.35, x + width * 0.8, base);
    f.cubicTo(x + width * 0.5, base + width * 0.7, x - width * 0.5, base + width * 0.7, x - width * 0.8, base);
    f.cubicTo(x - width, base - height * 0.35, x - width * 0.35, base - height * 0.55, x, base - height);
    return f;
}

void fillFlame(QPainter& p, double x, double base, double height, double width)
{
    // The focal point lies below base and the centre slightly above it, so the pale stops gather
    // low in the flame and the darker stops spread outward.
    QRadialGradient g(x, base - width * 0.1, height * 0.95, x, base + width * 0.2);
    g.setColorAt(0, QColor(255, 250, 205));
    g.setColorAt(0.25, QColor(255, 226, 70));
    g.setColorAt(0.55, QColor(255, 140, 20));
    g.setColorAt(0.85, QColor(214, 40, 12));
    g.setColorAt(1, QColor(150, 20, 10));
    p.setPen(QPen(QColor(120, 18, 8, 200), 0.8));
    p.setBrush(g);
    p.drawPath(flame(x, base, height, width));
}

// Only one hit layer is drawn, and it is never transposed because Hit is not a vertical code. The
// flames come last so they sit on top of the wreck and smoke.
QImage klasikHitLayer()
{
    QImage img = emptyLayer();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Glow of the fire on the water.
    QRadialGradient glow(20, 22, 20);
    glow.setColorAt(0, QColor(255, 150, 40, 150));
    glow.setColorAt(1, QColor(255, 120, 30, 0));
    // The glow reaches zero alpha at radius 20 around (20, 22), so the cell's corners keep the
    // bare sea.
    p.fillRect(QRectF(0, 0, Cell, Cell), glow);

    // Torn piece of hull: a jagged, squarish wreck so it sits in either direction.
    QPainterPath wreck;
    const std::array<double, 16> radius{17, 15, 16.5, 14, 15.5, 17, 14.5, 15.5, 17, 15, 14, 16.5, 15.5, 14.5, 17, 15};
    for (size_t i = 0; i < radius.size(); ++i) {
        // Sixteen vertices sit 22.5 degrees apart, offset by half a step. Example: i = 0 gives a =
        // 11.25 degrees and a radius of 17 * 0.92 = 15.64, placing the point near (35.3, 23.1).
        const double a = (i * 22.5 + 11.25) * std::numbers::pi / 180.0;
        const QPointF pt(20 + radius[i] * 0.92 * std::cos(a), 20 + radius[i] * 0.92 * std::sin(a));
        i == 0 ? wreck.moveTo(pt) : wreck.lineTo(pt);
    }
    wreck.closeSubpath();
    // Uses the same 2 px diagonal shadow offset as the ship pieces.
    p.fillPath(wreck.translated(2, 2), QColor(0, 18, 40, 85));
    p.setPen(QPen(QColor(22, 20, 20), 1.3));
    p.setBrush(verticalGradient(5, 35, {{0, QColor(150, 150, 152)}, {0.5, QColor(96, 92, 90)}, {1, QColor(46, 42, 40)}}));
    p.drawPath(wreck);
    // Scorch marks and a bent plate.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 26, 26, 200));
    p.drawEllipse(QPointF(12, 26), 5, 4);
    p.drawEllipse(QPointF(28, 28), 4.5, 3.5);
    p.drawEllipse(QPointF(20, 22), 8, 6);
    p.setBrush(QColor(150, 90, 60));
    p.drawPolygon(QPolygonF({QPointF(27, 9), QPointF(33, 12), QPointF(31, 16), QPointF(26, 13)}));
    p.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(11, 11), QPointF(12, 15)}));

    // Smoke drifting off to the top-right.
    p.setBrush(QColor(40, 40, 44, 120));
    p.drawEllipse(QPointF(29, 9), 4.5, 3.5);
    p.drawEllipse(QPointF(33.5, 6), 3.5, 3);

    // The largest flame, in the centre, is drawn last, so it covers the two side flames where they
    // overlap.
    fillFlame(p, 13, 26, 14, 5);
    fillFlame(p, 27, 27, 15, 5.5);
    fillFlame(p, 20, 29, 21, 7);
    return img;
}

QImage klasikMissLayer()
{
    QImage img = emptyLayer();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The three rings shrink toward the centre while pen width and opacity grow, from alpha 90 on
    // the outer ring to 215 on the inner one.
    const QPointF c(20, 20);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.6));
    p.drawEllipse(c, 15.5, 14);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.8));
    p.drawEllipse(c, 10.5, 9.5);
    p.setPen(QPen(QColor(255, 255, 255, 215), 2.0));
    p.drawEllipse(c, 5.5, 5);
    // Splash in the middle and a few drops.
    QRadialGradient g(c, 3.6);
    g.setColorAt(0, QColor(255, 255, 255, 255));
    g.setColorAt(0.6, QColor(235, 248, 255, 230));
    g.setColorAt(1, QColor(200, 230, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, 3.6, 3.6);
    p.setBrush(QColor(255, 255, 255, 220));
    for (const QPointF d : {QPointF(12, 11), QPointF(29, 12), QPointF(31, 26), QPointF(10, 28), QPointF(21, 8)})
        p.drawEllipse(d, 1.0, 1.0);
    return img;
}

PictureSet klasik()
{
    // Each ship code, vertical ones included, is built from the layer of its horizontal
    // counterpart, so a vertical piece is exactly the horizontal one mirrored.
    PictureSet set{PictureSets[0].Folder, {}};
    const QImage sea = klasikSea();
    set.at(Sea) = sea;
    set.at(Hit) = compose(sea, klasikHitLayer(), Hit);
    set.at(Miss) = compose(sea, klasikMissLayer(), Miss);
    for (int code = Single; code <= Bottom; ++code)
        set.at(code) = compose(sea, klasikShipLayer(horizontalOf(code)), code);
    return set;
}

// ---------------------------------------------------------------------------------------
// Stará: 16 colours, 2 x 2 pixels, no antialiasing.

constexpr int Chunk = 2;
// The grid has 20 logical pixels per side, each covering a 2 x 2 block; stamp() and the pixel maps
// work on this coarser grid.
constexpr int Grid = Cell / Chunk;

// The sixteen colours, named by letter in the pixel maps below.
const std::map<char, QRgb>& ega()
{
    // The map is built once, on first use. std::map::at throws for any letter not listed, so every
    // letter in a pixel map or in the icon must appear here.
    static const std::map<char, QRgb> colours{
        {'k', qRgb(0x00, 0x00, 0x00)}, {'b', qRgb(0x00, 0x00, 0xAA)}, {'g', qRgb(0x00, 0xAA, 0x00)},
        {'c', qRgb(0x00, 0xAA, 0xAA)}, {'r', qRgb(0xAA, 0x00, 0x00)}, {'m', qRgb(0xAA, 0x00, 0xAA)},
        {'n', qRgb(0xAA, 0x55, 0x00)}, {'l', qRgb(0xAA, 0xAA, 0xAA)}, {'d', qRgb(0x55, 0x55, 0x55)},
        {'B', qRgb(0x55, 0x55, 0xFF)}, {'G', qRgb(0x55, 0xFF, 0x55)}, {'C', qRgb(0x55, 0xFF, 0xFF)},
        {'R', qRgb(0xFF, 0x55, 0x55)}, {'M', qRgb(0xFF, 0x55, 0xFF)}, {'y', qRgb(0xFF, 0xFF, 0x55)},
        {'w', qRgb(0xFF, 0xFF, 0xFF)},
    };
    return colours;
}

// A 20 x 20 grid of colour letters; '.' leaves the sea showing.
using Pixels = std::array<std::array<char, Grid>, Grid>;

// Every entry starts as '.', so chunky() leaves the whole layer transparent until shapes are
// written into it.
Pixels blankPixels()
{
    Pixels px;
    for (auto& row : px)
        row.fill('.');
    return px;
}

// px is indexed as px[v][u], row first. Each letter other than '.' fills its 2 x 2 block with an
// opaque colour, and '.' blocks stay transparent.
QImage chunky(const Pixels& px)
{
    QImage img = emptyLayer();
    for (int v = 0; v < Grid; ++v)
        for (int u = 0; u < Grid; ++u)
            if (px[v][u] != '.')
                for (int dy = 0; dy < Chunk; ++dy)
                    for (int dx = 0; dx < Chunk; ++dx)
                        img.setPixel(u * Chunk + dx, v * Chunk + dy, ega().at(px[v][u]) | 0xFF000000u);
    return img;
}

// Copies rows of letters into px, the first letter at (u0, v0); rows may differ in length. A '.'
// inside a row keeps what is already there, and letters that fall outside the 20 x 20 grid are
// dropped, so shapes may hang over an edge.
void stamp(Pixels& px, int u0, int v0, std::initializer_list<const char*> rows)
{
    int v = v0;
    for (const char* row : rows) {
        for (int u = u0; *row; ++u, ++row)
            if (*row != '.' && u >= 0 && u < Grid && v >= 0 && v < Grid)
                px[v][u] = *row;
        ++v;
    }
}

QImage oldSea()
{
    // Every entry is written below, so no blank fill is needed.
    Pixels px;
    // Wave crests wander by this much along x; period 10 fits twice into the cell.
    static constexpr std::array<int, 10> wander{0, 0, 1, 2, 2, 2, 1, 0, 0, 0};
    for (int v = 0; v < Grid; ++v) {
        for (int u = 0; u < Grid; ++u) {
            // The u / 10 term shifts the right half of the cell down by 5 rows. At the next cell u
            // restarts at 0, and a shift of 2 * 5 = 10 would equal no shift mod 10, so the waves
            // carry across the border. Example: u = 4 and v = 8 give (8 + 2 + 0) % 10 = 0, a
            // crest.
            const int r = (v + wander[u % 10] + (u / 10) * 5) % 10;
            char c = 'b';
            // Row r = 0 is the crest, dithered on the checkerboard (u + v) % 2. Row r = 1 gets a
            // sparser highlight on every fourth diagonal.
            if (r == 0)
                c = (u + v) % 2 == 0 ? 'B' : 'b';
            else if (r == 1 && (u + v) % 4 == 1)
                c = 'B';
            if (r == 0 && u % 10 == 4)
                c = 'C';
            px[v][u] = c;
        }
    }
    QImage img = chunky(px);
    // chunky() returns ARGB; the sea covers every block, so it is converted to RGB32 like the
    // other sea tiles.
    return img.convertToFormat(QImage::Format_RGB32);
}

// Hull rows of a horizontal piece (top row first) and where each row starts and ends.
struct OldHull {
    // Row i of the hull is grid row top + i and spans columns from[i] to to[i] inclusive, so from
    // and to must have the same length.
    int top;
    std::vector<int> from;
    std::vector<int> to;
};

// A column bound far outside the grid, marking a side that runs on into the neighbouring piece.
constexpr int Open = 1000;

OldHull oldHull(int code)
{
    switch (code) {
    // Left has a stepped bow and an open right side, Right has the mirror image, and MiddleH is
    // open on both sides. All three use rows 5 to 14, so their edges line up.
    case Left: return {5, {8, 6, 4, 3, 2, 2, 3, 4, 6, 8}, std::vector<int>(10, Open)};
    case MiddleH: return {5, std::vector<int>(10, -Open), std::vector<int>(10, Open)};
    case Right: return {5, std::vector<int>(10, -Open), {14, 16, 17, 17, 18, 18, 17, 17, 16, 14}};
    // Any other code, in practice Single, gets a closed hull of 8 rows from 6 to 13.
    default: return {6, {7, 5, 3, 2, 2, 3, 5, 7}, {13, 15, 16, 17, 17, 16, 15, 13}};
    }
}

QImage oldShipLayer(int code)
{
    const OldHull h = oldHull(code);
    const int rows = int(h.from.size());
    auto inside = [&](int u, int v) {
        const int i = v - h.top;
        return i >= 0 && i < rows && u >= h.from[i] && u <= h.to[i];
    };
    Pixels px = blankPixels();
    for (int v = 0; v < Grid; ++v) {
        for (int u = 0; u < Grid; ++u) {
            if (!inside(u, v))
                continue;
            const int i = v - h.top;
            // A hull pixel is outline if any of its four neighbours is outside the hull. Open
            // sides keep u = -1 and u = 20 inside, so no outline appears where a piece meets its
            // neighbour and the rows carry straight across.
            const bool edge = !inside(u - 1, v) || !inside(u + 1, v) || !inside(u, v - 1) || !inside(u, v + 1);
            // Inner pixels are shaded by row: row 1 light, row rows - 2 dark, row rows - 3
            // dithered on even columns, and the rest grey. In the upper half, the two columns
            // nearest a closed left side turn white. Example for Left: v = 8 (i = 3, from = 3) and
            // u = 4 have all four neighbours inside, but u - 2 = 2 is outside, so the pixel is
            // 'w'.
            char c = 'l';
            if (edge)
                c = 'k';
            else if (i == 1)
                c = 'w';
            else if (i == rows - 2)
                c = 'd';
            else if (i == rows - 3)
                c = (u % 2 == 0) ? 'd' : 'l';
            else if (!inside(u - 2, v) && i < rows / 2)
                c = 'w'; // the bow catches the light
            px[v][u] = c;
        }
    }
    // The fittings are stamped after shading, so they replace the hull pixels under them.
    switch (code) {
    case Left:
        stamp(px, 10, 8, {"kkkk", "kddk", "kddk", "kkkk"});
        break;
    case MiddleH:
        stamp(px, 3, 7,
              {".kkkk.",
               "kwwllk",
               "kwlldddddddddd",
               "klldddkkkkkkkk",
               "kddddk",
               ".kkkk."});
        break;
    case Right:
        stamp(px, 3, 7,
              {"kkkkkkkk",
               "kwwwwwwk",
               "kCwkkwwk",
               "kwwkkwwk",
               "kCwwwwlk",
               "kkkkkkkk"});
        stamp(px, 13, 8, {"kkk", "kdk", "kdk", "kkk"});
        break;
    case Single:
        stamp(px, 7, 8,
              {"kkkkk",
               "kCwwk",
               "kCllk",
               "kkkkk"});
        break;
    }
    return chunky(px);
}

// A single hand-made map, 20 letters wide and 17 rows tall, placed from grid row 1.
QImage oldHitLayer()
{
    Pixels px = blankPixels();
    stamp(px, 0, 1,
          {"..........r.........",
           ".........rr....r....",
           "....r....ryr..rr....",
           "...rr...ryyr..ryr...",
           "...ryr..ryyRr.ryr...",
           "..ryyr.rRywyr.rRyr..",
           "..rRyRrrRywyRrRyyr..",
           ".krRyyRrywwyyRyRyrk.",
           ".kdrRywyywwwyyyRrdk.",
           ".kddrRywwwwywyRrddk.",
           ".kddrRyywwwyyRrdldk.",
           ".kddkrRRyyyyRRrkddk.",
           ".kdldkrrRRRRrrkdddk.",
           ".kddddkkrrrrkkdkddk.",
           ".kkdkdddkkkkdddkdkk.",
           "..kkkkddkdddkkkkkk..",
           "......kkk.kkk......."});
    return chunky(px);
}

QImage oldMissLayer()
{
    Pixels px = blankPixels();
    for (int v = 0; v < Grid; ++v) {
        for (int u = 0; u < Grid; ++u) {
            // Distance is measured from (9.5, 9.5), the point between the four middle blocks, so
            // the rings are symmetric on the even grid. Example: u = 17 and v = 9 give d ≈ 7.52,
            // within 0.55 of 8, and u + v = 26 is even, so the block is 'C'.
            const double d = std::hypot(u - 9.5, v - 9.5);
            if (std::abs(d - 8.0) < 0.55 && (u + v) % 2 == 0)
                px[v][u] = 'C';
            else if (std::abs(d - 5.0) < 0.6)
                px[v][u] = 'C';
            else if (std::abs(d - 2.2) < 0.6)
                px[v][u] = 'w';
        }
    }
    // Fills the 2 x 2 centre at columns and rows 9 and 10, then adds three single drops.
    stamp(px, 9, 9, {"ww", "ww"});
    stamp(px, 4, 4, {"w"});
    stamp(px, 15, 5, {"w"});
    stamp(px, 14, 15, {"w"});
    return chunky(px);
}

PictureSet stara()
{
    PictureSet set{PictureSets[1].Folder, {}};
    const QImage sea = oldSea();
    set.at(Sea) = sea;
    set.at(Hit) = compose(sea, oldHitLayer(), Hit);
    set.at(Miss) = compose(sea, oldMissLayer(), Miss);
    for (int code = Single; code <= Bottom; ++code)
        set.at(code) = compose(sea, oldShipLayer(horizontalOf(code)), code);
    return set;
}

// ---------------------------------------------------------------------------------------
// Staršia: text mode in the four CGA colours. A cell is 5 x 5 characters of 8 x 8 pixels.

constexpr int CharSize = 8;
// There are 5 characters per cell side.
constexpr int Chars = Cell / CharSize;

// Any letter other than 'c', 'm' and 'w' gives black, so 'k' and '.' in the colour rows both mean
// black.
QRgb cga(char c)
{
    switch (c) {
    case 'c': return qRgb(0x55, 0xFF, 0xFF);
    case 'm': return qRgb(0xFF, 0x55, 0xFF);
    case 'w': return qRgb(0xFF, 0xFF, 0xFF);
    default: return qRgb(0, 0, 0);
    }
}

// Our own 8 x 8 glyphs in the manner of the old PC character set.
const std::array<uint8_t, 8>& glyph(char16_t ch)
{
    // Each entry is eight row bytes, top row first, and bit 7 is the leftmost pixel. font.at
    // throws for a character without an entry, so every glyph used in the screens must be listed
    // here.
    static const std::map<char16_t, std::array<uint8_t, 8>> font{
        {u' ', {0, 0, 0, 0, 0, 0, 0, 0}},
        {u'█', {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {u'▀', {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {u'▄', {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {u'▌', {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
        {u'▐', {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
        {u'░', {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}},
        {u'▒', {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}},
        {u'▓', {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77}},
        {u'■', {0, 0, 0x3C, 0x3C, 0x3C, 0x3C, 0, 0}},
        {u'≈', {0, 0x76, 0xDC, 0, 0x76, 0xDC, 0, 0}},
        {u'~', {0, 0, 0x76, 0xDC, 0, 0, 0, 0}},
        {u'○', {0, 0x3C, 0x66, 0x42, 0x42, 0x66, 0x3C, 0}},
        {u'☼', {0x99, 0x5A, 0x3C, 0xE7, 0xE7, 0x3C, 0x5A, 0x99}},
        {u'∙', {0, 0, 0, 0x18, 0x18, 0, 0, 0}},
        {u'*', {0, 0x66, 0x3C, 0xFF, 0x3C, 0x66, 0, 0}},
        {u'▲', {0x18, 0x18, 0x3C, 0x3C, 0x7E, 0x7E, 0xFF, 0xFF}},
        {u'◄', {0x02, 0x0E, 0x3E, 0xFE, 0xFE, 0x3E, 0x0E, 0x02}},
        {u'─', {0, 0, 0, 0xFF, 0xFF, 0, 0, 0}},
    };
    return font.at(ch);
}

void putChar(QImage& img, int col, int row, char16_t ch, char fg, char bg)
{
    const auto& bits = glyph(ch);
    // All 64 pixels are written: foreground where the glyph bit is set, background elsewhere, so a
    // drawn character hides the sea completely. Example: row byte 0xF0 at x = 3 tests 0x10, which
    // is set, giving fg; at x = 4 it tests 0x08, which is clear, giving bg.
    for (int y = 0; y < CharSize; ++y)
        for (int x = 0; x < CharSize; ++x)
            img.setPixel(col * CharSize + x, row * CharSize + y,
                         (bits[y] & (0x80 >> x) ? cga(fg) : cga(bg)) | 0xFF000000u);
}

// Rows of five characters; 'W' in the glyph row leaves the sea showing.
struct Screen {
    // Each array holds five strings, one per character row, indexed by column. glyphs, fg and bg
    // must line up, and fg and bg are read only where the glyph is not 'W'.
    std::array<const char16_t*, Chars> glyphs;
    std::array<const char*, Chars> fg;
    std::array<const char*, Chars> bg;
};

QImage textLayer(const Screen& s)
{
    QImage img = emptyLayer();
    for (int r = 0; r < Chars; ++r)
        for (int c = 0; c < Chars; ++c)
            if (s.glyphs[r][c] != u'W')
                putChar(img, c, r, s.glyphs[r][c], s.fg[r][c], s.bg[r][c]);
    return img;
}

QImage textSea()
{
    QImage img(Cell, Cell, QImage::Format_RGB32);
    for (int r = 0; r < Chars; ++r)
        for (int c = 0; c < Chars; ++c)
            putChar(img, c, r, (c + 2 * r) % 5 == 0 ? u'≈' : u'░', 'c', 'k');
    return img;
}

// Returns horizontal pieces only. Rows 0 and 4 are all 'W', so the hull fills rows 1 to 3, and
// vertical pieces get these same characters transposed by compose().
QImage textShipLayer(int code)
{
    switch (code) {
    case Left:
        return textLayer({{u"WWWWW", u"WW▄▄▄", u"W◄█■█", u"WW▀▀▀", u"WWWWW"},
                          {".....", "..www", ".wwmw", "..www", "....."},
                          {".....", "..kkk", ".kwww", "..kkk", "....."}});
    case MiddleH:
        return textLayer({{u"WWWWW", u"▄▄▄▄▄", u"█▐█─█", u"▀▀▀▀▀", u"WWWWW"},
                          {".....", "wwwww", "wmmmw", "wwwww", "....."},
                          {".....", "kkkkk", "wwwww", "kkkkk", "....."}});
    case Right:
        return textLayer({{u"WWWWW", u"▄▄▄▄W", u"█▓▓█▌", u"▀▀▀▀W", u"WWWWW"},
                          {".....", "wwww.", "wmmww", "wwww.", "....."},
                          {".....", "kkkk.", "wwwwk", "kkkk.", "....."}});
    default:
        return textLayer({{u"WWWWW", u"W▄▄▄W", u"◄█■█▌", u"W▀▀▀W", u"WWWWW"},
                          {".....", ".www.", "wwmww", ".www.", "....."},
                          {".....", ".kkk.", "kwwwk", ".kkk.", "....."}});
    }
}

PictureSet starsia()
{
    // The Hit and Miss screens are written inline. Their outer rows and corners are 'W', so the
    // sea shows around them.
    PictureSet set{PictureSets[2].Folder, {}};
    const QImage sea = textSea();
    set.at(Sea) = sea;
    set.at(Hit) = compose(sea,
                          textLayer({{u"WW▲WW", u"W▲*▲W", u"▐▓☼▓▌", u"W▀▒▀W", u"WWWWW"},
                                     {"..m..", ".mwm.", "wmwmw", ".wmw.", "....."},
                                     {"..k..", ".kkk.", "kwmwk", ".kkk.", "....."}}),
                          Hit);
    set.at(Miss) = compose(sea,
                           textLayer({{u"WWWWW", u"W∙○∙W", u"W○☼○W", u"W∙○∙W", u"WWWWW"},
                                      {".....", ".www.", ".www.", ".www.", "....."},
                                      {".....", ".kkk.", ".kkk.", ".kkk.", "....."}}),
                           Miss);
    for (int code = Single; code <= Bottom; ++code)
        set.at(code) = compose(sea, textShipLayer(horizontalOf(code)), code);
    return set;
}

// ---------------------------------------------------------------------------------------
// Icon and Info emblem.

// The icon in the sixteen colours, 32 x 32.
QImage icon32()
{
    // Each string is one pixel row of 32 letters looked up in ega(). No letter means transparent
    // here, so every pixel gets a colour.
    static const std::array<const char*, 32> rows{
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
        "CCCCCCCCCCCCCCCCCCCCCCwwwwCCCCCC",
        "CCCCwwwCCCCCCCCkCCCCwwwwwwwCCCCC",
        "CCCwwwwwCCCCCCCkRRRCCCCCCCCCCCCC",
        "CCCCCCCCCCCCCCCkRRCCCCCCCCCCCCCC",
        "CCCCCCCCCCCCCCCkCCCCCCCCCCCCCCCC",
        "CCCCCCCCCCCCCkkkkkCCCCCCCCCCCCCC",
        "CCCCCCCCCCCCCCCkCCCCCCkkkkCCCCCC",
        "CCCCCCCCCCCCCCCkCCCCCCkddkCCCCCC",
        "CCCCCCCCCCCkkkkkkkkCCCkddkCCCCCC",
        "CCCCCCCCCCCkwwwwwwkCCCkddkCCCCCC",
        "CCCCCCCCCCCkkkkkkkkCCCkddkCCCCCC",
        "CCCCCCCCCkkklllllllkkkkddkkkCCCC",
        "CCkkkkkkkklllllllllllllllllllkCC",
        "CCCCCCCklllllllllllllllllllllkCC",
        "CkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkC",
        "CkwwwwwwwwwwwwwwwwwwwwwwwwwwwwkC",
        "bbklllllllllllllllllllllllllldkb",
        "bbbklllllllllllllllllllllllldkbb",
        "bwwbkrrrrrrrrrrrrrrrrrrrrrrrkbwb",
        "bbwwwkkkkkkkkkkkkkkkkkkkkkkkbbbb",
        "bbbbbwwbbbbbbbbBbbbbbbbbbBbwbbbb",
        "bbbbbbbBBbbbbbbbbbBBbbbbbbbbbbbb",
        "bbBbbbbbbbbbbBbbbbbbbbbbbbbBbbbb",
        "BbbbbbbBBBbbbbbbbbbbBBBbbbbbbbbB",
        "bbbbBbbbbbbbbbbbbbbbbbbbbbBbbbbb",
        "bbbbbbbbbbbbBBBbbbbbbbbbbbbbbbbb",
        "bBBbbbbbbbbbbbbbbbbBBbbbbbbBBbbb",
        "bbbbbbbBbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    };
    QImage img(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            img.setPixel(x, y, ega().at(rows[y][x]));
        }
    return img;
}

QImage infoEmblem()
{
    QImage img(Cell, Cell, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient fills the whole image, so the emblem is opaque and uses no sea tile.
    p.fillRect(img.rect(), verticalGradient(0, 40, {{0, QColor(30, 60, 120)}, {1, QColor(12, 28, 66)}}));
    // Gold frame.
    p.setPen(QPen(QColor(222, 180, 70), 2.0));
    p.setBrush(Qt::NoBrush);
    // The frame is inset 2 px, so its 2 px pen stays inside the 40 px image; the thin inner line
    // sits 2.2 px further in.
    p.drawRoundedRect(QRectF(2, 2, 36, 36), 4, 4);
    p.setPen(QPen(QColor(150, 110, 30), 0.8));
    p.drawRoundedRect(QRectF(4.2, 4.2, 31.6, 31.6), 2.5, 2.5);

    // Ship side view.
    QPainterPath hull;
    hull.moveTo(6, 22);
    hull.lineTo(34, 22);
    hull.lineTo(31, 27.5);
    hull.lineTo(10, 27.5);
    hull.closeSubpath();
    p.setPen(QPen(QColor(10, 12, 20), 0.8));
    p.setBrush(verticalGradient(22, 27.5, {{0, QColor(200, 205, 212)}, {1, QColor(110, 116, 126)}}));
    p.drawPath(hull);
    p.setBrush(QColor(190, 40, 36));
    p.drawRect(QRectF(10.5, 26, 20.5, 1.5));
    p.setBrush(verticalGradient(14, 22, {{0, QColor(240, 242, 245)}, {1, QColor(170, 176, 184)}}));
    p.drawRect(QRectF(14, 17, 10, 5));
    p.drawRect(QRectF(16.5, 13.5, 5, 3.5));
    p.setBrush(QColor(70, 74, 82));
    p.drawRect(QRectF(25, 15, 3, 7));
    p.setPen(QPen(QColor(10, 12, 20), 1.0));
    p.drawLine(QPointF(19, 13.5), QPointF(19, 8));
    p.drawLine(QPointF(9, 20.8), QPointF(13.5, 20.8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 180, 70));
    p.drawPolygon(QPolygonF({QPointF(19.4, 8), QPointF(24, 9.3), QPointF(19.4, 10.6)}));

    // Waves in front of the hull.
    p.setPen(QPen(QColor(120, 190, 240), 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath waves;
    waves.moveTo(5, 31);
    // Six arcs, each 5 px wide, run from x = 5 to x = 35. Each rises to its control point at y =
    // 28.8 and returns to y = 31; for example, i = 0 ends at (10, 31) and i = 5 ends at (35, 31).
    for (int i = 0; i < 6; ++i)
        waves.quadTo(7.5 + i * 5, 28.8, 10 + i * 5, 31);
    p.drawPath(waves);
    return img;
}

// ---------------------------------------------------------------------------------------
// Writing and previewing.

bool saveBmp(const QImage& img, const QString& path)
{
    // 24 bits per pixel, uncompressed: Qt writes RGB888 this way.
    return img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

bool writeAll(const QString& outDir)
{
    bool ok = true;
    // All three sets are built before writing starts. Each code's picture is saved as
    // OUTDIR/<folder>/<code>.bmp, named by the number.
    for (const PictureSet& set : {klasik(), stara(), starsia()}) {
        QDir(outDir).mkpath(set.folder);
        for (int code = Hit; code <= Bottom; ++code)
            ok &= saveBmp(set.at(code), QStringLiteral("%1/%2/%3.bmp").arg(outDir, set.folder).arg(code));
    }
    const QImage icon = icon32();
    // Holds the sixteen ega() colours in the map's key order. The icon uses only these colours, so
    // converting it to Indexed8 against this palette gives each pixel an entry.
    QList<QRgb> palette;
    for (const auto& [letter, rgb] : ega())
        palette.append(rgb);
    ok &= icon.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither).save(outDir + "/morenky.png", "PNG");
    ok &= saveBmp(icon, outDir + "/morenky.bmp");
    // Crisp pixel art at eight times the size for the desktop.
    ok &= icon.scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation)
              .convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither)
              .save(outDir + "/morenky-256.png", "PNG");
    ok &= saveBmp(infoEmblem(), outDir + "/info.bmp");
    return ok;
}

// Sample fleet: 4 along x, 3 along y, twos both ways, singles, hits (X) and misses (o).
const std::array<const char*, 10> SampleBoard{
    "..........",
    ".23X4..5..",
    "......o6.1",
    ".o.....7..",
    ".24.1....5",
    "......o..6",
    "5.234....X",
    "7.....o..7",
    "..o.1.....",
    "X......o..",
};

// Any other character is read as a digit whose value is taken as the cell code itself, so the
// board's digits must match the game's codes.
int codeOf(char c)
{
    switch (c) {
    case 'X': return Hit;
    case 'o': return Miss;
    case '.': return Sea;
    default: return c - '0';
    }
}

QImage board(const PictureSet& set)
{
    // A 400 x 400 image in which each of the 10 x 10 cells is drawn from the set at full size.
    QImage img(10 * Cell, 10 * Cell, QImage::Format_RGB32);
    QPainter p(&img);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            p.drawImage(c * Cell, r * Cell, set.at(codeOf(SampleBoard[r][c])));
    return img;
}

// How much a join jumps, next to how much the picture changes between its own columns
// 1 and 2; the join should be no worse.
void reportSeams(const PictureSet& set)
{
    auto column = [](const QImage& img, int x, int y) { return img.pixel(x, y); };
    // distance is the sum of the absolute red, green and blue differences: at most 765 per pixel,
    // or 30600 along a 40 px edge.
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    // In each pair a | b, a sits to the left of b. Left | Right is a two-cell ship, and Sea | Sea
    // checks that the water wraps.
    const std::array<std::pair<int, int>, 5> horizontal{{{Left, MiddleH}, {MiddleH, MiddleH}, {MiddleH, Right}, {Left, Right}, {Sea, Sea}}};
    for (const auto& [a, b] : horizontal) {
        double across = 0, within = 0;
        for (int y = 0; y < Cell; ++y) {
            // across compares the last column of a with the first column of b. within compares
            // columns 1 and 2 of b, a measure of how much neighbouring columns differ anyway.
            across += distance(column(set.at(a), Cell - 1, y), column(set.at(b), 0, y));
            within += distance(column(set.at(b), 1, y), column(set.at(b), 2, y));
        }
        std::printf("%s  %d|%d  across %.0f  within %.0f\n", qPrintable(set.folder), a, b, across, within);
    }
    // In vertical pairs a sits above b, and its bottom row is compared with the top row of b.
    const std::array<std::pair<int, int>, 4> vertical{{{Top, MiddleV}, {MiddleV, MiddleV}, {MiddleV, Bottom}, {Top, Bottom}}};
    for (const auto& [a, b] : vertical) {
        double across = 0, within = 0;
        for (int x = 0; x < Cell; ++x) {
            across += distance(set.at(a).pixel(x, Cell - 1), set.at(b).pixel(x, 0));
            within += distance(set.at(b).pixel(x, 1), set.at(b).pixel(x, 2));
        }
        // The figures are only printed; nothing fails on a bad seam.
        std::printf("%s  %d/%d  across %.0f  within %.0f\n", qPrintable(set.folder), a, b, across, within);
    }
}

bool writePreview(const QString& path)
{
    const std::array<PictureSet, 3> sets{klasik(), stara(), starsia()};
    // Each board is doubled to Side = 800 px. The sheet is 3 * 800 + 4 * 24 = 2496 px wide and 800
    // + 48 = 848 px high, with board i at x = 24 + i * 824.
    constexpr int Scale = 2, Gap = 24, Side = 10 * Cell * Scale;
    QImage sheet(3 * Side + 4 * Gap, Side + 2 * Gap, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 64));
    QPainter p(&sheet);
    for (size_t i = 0; i < sets.size(); ++i) {
        reportSeams(sets[i]);
        // FastTransformation copies pixels without smoothing, so the 2 x 2 blocks and text glyphs
        // stay sharp when doubled.
        const QImage b = board(sets[i]).scaled(Side, Side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        p.drawImage(Gap + int(i) * (Side + Gap), Gap, b);
    }
    return sheet.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // Only images are painted; no window system is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after qputenv, because the platform plugin is chosen when QGuiApplication is
    // constructed.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With --preview and a path, exactly two arguments after the program name, a preview is
    // written. A single argument not starting with -- is taken as the output directory, and
    // anything else prints the usage and exits with 2. A failure in either mode exits with 1.
    if (args.size() == 3 && args[1] == "--preview")
        return writePreview(args[2]) ? 0 : 1;
    if (args.size() == 2 && !args[1].startsWith("--"))
        return writeAll(args[1]) ? 0 : 1;
    std::fprintf(stderr, "usage: drawpictures OUTDIR | drawpictures --preview OUT.png\n");
    return 2;
}
