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
    const QByteArray set = argc > 1 ? argv[1] : "obr";
    const bool hidden = argc > 2 && QByteArray(argv[2]) == "hidden";
    QtDialogs dialogs;
    TForm1 form(dialogs);
    LoadPictureSet(PictureFolder(set.constData()));

    Players[1] = std::make_unique<THrac>("Anna");
    Players[2] = std::make_unique<THrac>("Boris");
    FillGrid(*Players[1], {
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
    BoardImage = form.Image1;
    BoardView = std::make_unique<Tplocha>(form);
    form.Image1->show();
    if (hidden) {
        form.SpeedButton1->show();
        BoardView->ShowHidden(1);
    } else {
        form.Panel1->show();
        form.SetWidth(500);
        BoardView->ShowOpen(1);
    }
    form.show();
    return application.exec();
}
