#pragma once

#include "PhaseCommands.h"

class BoardCanvas;
class Dialogs;
class OpenDialog;
class QString;

// What the game's steps need of the main window. The game knows the window only through
// this; ui/TForm1 implements it with its widgets.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    // The modal boxes: names, the save name, the winner, errors.
    virtual Dialogs& dialogs() = 0;
    // The file-open dialog, which keeps the file chosen last.
    virtual OpenDialog& FileOpenDialog() = 0;
    // Image1, where the grids are drawn.
    virtual BoardCanvas& Board() = 0;
    // The window's caption, shown literally.
    virtual void SetCaption(const QString& caption) = 0;
    // The window's width including its frame.
    virtual void SetWidth(int width) = 0;
    // Closes the window, and with it the program.
    virtual void Close() = 0;

    // A command's menu item or button enabled or disabled ("Nová hra" ... "Koniec Ťahu").
    virtual void Offer(Command command, bool offered) = 0;
    virtual bool Offered(Command command) const = 0;
    // Shows "Koniec Ťahu"; once shown, it stays on screen.
    virtual void ShowEndTurn() = 0;

    // The placement palette: shown during the layouts only.
    virtual void ShowPalette(bool shown) = 0;
    // The count of ships of `size` cells (1 ... 4) still to lay, as the palette shows it.
    virtual int Count(int size) const = 0;
    virtual void SetCount(int size, int count) = 0;
    // Whether ships of `size` cells go along y ("Zvislo" ticked); a one-cell ship has no
    // direction, so size 1 is always false and setting it does nothing.
    virtual bool Vertical(int size) const = 0;
    virtual void SetVertical(int size, bool vertical) = 0;
    // "1-políčkové" selected, as a click on it selects it: tool 1.
    virtual void SelectFirstTool() = 0;

    // Timer1, which fires the computer's shots one tick at a time.
    virtual void StartComputerTimer() = 0;
    virtual void StopComputerTimer() = 0;
    // Whether a modal box (Info, a file dialog, an error or message box) is open over the
    // window.
    virtual bool BoxOpen() const = 0;

    // A layout or the battle has begun, or the turn has changed: the board is where the
    // next move at this screen is made, if any is (GameFlow::BoardTakesMoves). A window
    // without a keyboard cursor has nothing to do.
    virtual void MovesBegin() {}
    // A shot has fallen on (x, y) of the grid it was fired at, the player's own or the
    // opponent's, and been drawn; `hit` is its result.
    virtual void ShotFell([[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] bool hit) {}
};
