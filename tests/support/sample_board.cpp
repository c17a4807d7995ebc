// Opens the main window with a sample fleet drawn in the open view, for looking at a
// picture set: sample_board [obr|obr2|obr3] [hidden], run in a folder holding the sets.

#include "GameFixture.h"
#include "flow/GameState.h"
#include "platform/QtDialogs.h"
#include "rules/THrac.h"
#include "ui/PictureSet.h"
#include "ui/TForm1.h"
#include "ui/TImage.h"
#include "flow/Tplocha.h"

#include <QApplication>
#include <QFrame>
#include <QToolButton>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // With no arguments, the set in "obr" is drawn in the open view. Only an exact "hidden" as the
    // second argument picks the hidden view.
    const QByteArray set = argc > 1 ? argv[1] : "obr";
    const bool hidden = argc > 2 && QByteArray(argv[2]) == "hidden";
    QtDialogs dialogs;
    TForm1 form(dialogs);
    GameState& game = form.Game().State();
    // The picture set is loaded before any board is drawn.
    LoadPictureSet(game, PictureFolder(set.constData()));

    // The players are made directly rather than through a new game, and only player 1 gets a grid.
    // Its 'X' and '*' cells give both views hits and misses to draw.
    game.Players[1] = std::make_unique<THrac>("Anna");
    game.Players[2] = std::make_unique<THrac>("Boris");
    FillGrid(*game.Players[1], {
                              "<==>.<=>.^",
                              ".........|",
                              "<>.<>.^..v",
                              "......|...",
                              "oX.*..v..*",
                              "..........",
                              "^.*...<XX>",
                              "X.........",
                              "v...o.*..o",
                              "..*.....<>",
                          });
    game.BoardImage = form.Image1;
    game.BoardView = std::make_unique<Tplocha>(form, game);
    form.Image1->show();
    // The hidden view also shows SpeedButton1. The open view instead shows Panel1 and widens the
    // window to 500.
    if (hidden) {
        form.SpeedButton1->show();
        game.BoardView->ShowHidden(1);
    } else {
        form.Panel1->show();
        form.SetWidth(500);
        game.BoardView->ShowOpen(1);
    }
    form.show();
    return application.exec();
}
