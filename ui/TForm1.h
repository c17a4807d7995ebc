#pragma once

#include "OpenDialog.h"
#include "rules/BoardWindow.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>

class Dialogs;
class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QTimer;
class QToolButton;
class TForm2;
class TImage;
class TLabel;

// The main window: menu, placement palette, board and the bottom bar. Its game handlers
// live with the game flow, its picture-set handlers with the board view; this class ties
// them to the controls. Every handler runs through the guard, so an error shows in the
// standard error box and the window goes on.
class TForm1 : public QMainWindow, public BoardWindow {
    Q_OBJECT
public:
    // Builds every component in its start state, then runs FormCreate (the picture set
    // "Klasik"); an error there is shown and the window is completed all the same.
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The Info dialog, created hidden right after this window.
    void SetInfoDialog(TForm2* form2) { form2_ = form2; }

    // BoardWindow: what the rules ask of the window.
    void AnnounceWinner(const std::string& text) override;
    void HideBoard() override;
    void GiveBack(std::uint8_t size) override;

    // The palette's count of ships of `size` cells (1 ... 4) still to lay: the counts live
    // only in the captions of Label10 ... Label13, as decimal text.
    int Count(int size) const;
    void SetCount(int size, int count);
    // The "Zvislo" box of ships of `size` cells; null for a one-cell ship, which has no
    // direction.
    QCheckBox* VerticalBox(int size) const;

    // Window width including its frame, as the game sets it ("Nová hra": 500).
    void SetWidth(int width);
    int Width() const;

    Dialogs& dialogs() { return dialogs_; }

    // Handlers, one per event of the window's wiring table, grouped by the file that
    // defines them.
    // ui/PictureSet.cpp: the picture sets.
    void FormCreate();
    void Klasik1Click();
    void GrafikaalaDOS1Click();
    void GrafikaalaDOS21Click();
    // flow/GameFlow.cpp: a game from its start to its end.
    void Novhra1Click();
    void Hraspoitaom1Click();
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void KoniecProgramu1Click();
    void UkoniHru1Click();
    // One shot of the computer, on its turn; the timer runs only while the computer fires.
    void Timer1Timer();
    // flow/SaveLoad.cpp: the battle to and from a file.
    void Uloihru1Click();
    void Natahru1Click();
    // ui/TForm1.cpp: the palette's tools and the Info dialog.
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label9Click();
    void Info1Click();

    // Components, named as the game knows them.
    QMenu* Program1 = nullptr;
    QFrame* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* Label11 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* Label13 = nullptr;
    QFrame* Panel2 = nullptr;
    TImage* Image1 = nullptr;
    QMenu* Hra1 = nullptr;
    QAction* Novhra2 = nullptr;
    QAction* Hraspoitaom1 = nullptr;
    QAction* UkoniHru1 = nullptr;
    QAction* Info1 = nullptr;
    QAction* N2 = nullptr;
    QAction* KoniecProgramu1 = nullptr;
    QFrame* Panel3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Natahru1 = nullptr;
    QAction* Uloihru1 = nullptr;
    QMenu* Monosti1 = nullptr;
    QAction* Klasik1 = nullptr;
    QAction* GrafikaalaDOS1 = nullptr;
    QAction* GrafikaalaDOS21 = nullptr;
    OpenDialog OpenDialog1;
    QTimer* Timer1 = nullptr;

private:
    void BuildComponents();
    void WireEvents();
    // "Nová hra" and "Hra s počítačom" are offered together, whenever no game runs.
    void SetNewGameEnabled(bool enabled);
    // Player 1's name and layout, for a game against player 2 or against the computer.
    void BeginNewGame(bool againstComputer);
    // Selects a palette label: yellow for it, aqua for the other four, then the tool.
    void SelectTool(TLabel* label, std::uint8_t tool);
    // Label10 ... Label13 for sizes 1 ... 4.
    TLabel* CountLabel(int size) const;
    // Ties `signal` of `sender` to `handler`, through the guard.
    template <typename Sender, typename Signal>
    void Wire(const Sender* sender, Signal signal, void (TForm1::*handler)());

    Dialogs& dialogs_;
    TForm2* form2_ = nullptr;
};

// The one main window, while it exists.
extern TForm1* Form1;
