#pragma once

#include "computer/ComputerGunner.h"
#include "flow/GameFlow.h"
#include "flow/GameWindow.h"
#include "net/NetworkGames.h"
#include "platform/OpenDialog.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>

class BoardKeyboard;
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

// The main window: menu, placement palette, board and the bottom bar. The game's handlers
// are GameFlow's (flow/GameFlow.h), which reaches the window back through GameWindow; the
// window's own handlers pick picture sets, palette tools and show Info. This class builds
// the controls and ties each to its handler. Every handler runs through the guard, so an
// error shows in the standard error box and the window goes on.
class TForm1 : public QMainWindow, public GameWindow {
    Q_OBJECT
public:
    // Builds every component in its start state, then runs FormCreate (the picture set
    // "Klasik"); an error there is shown and the window is completed all the same.
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The Info dialog, created hidden right after this window.
    void SetInfoDialog(TForm2* form2) { form2_ = form2; }

    // The game: its handlers, and what the rules report to.
    GameFlow& Game() { return game_; }
    const GameFlow& Game() const { return game_; }
    // The network game's boxes and the join under way.
    NetworkGames& Network() { return network_; }

    // GameWindow: what the game's steps ask of the window (ui/TForm1.cpp).
    Dialogs& dialogs() override { return dialogs_; }
    OpenDialog& FileOpenDialog() override { return OpenDialog1; }
    BoardCanvas& Board() override;
    void SetCaption(const QString& caption) override;
    // Window width including its frame, as the game sets it ("Nová hra": 500).
    void SetWidth(int width) override;
    void Close() override;
    void Offer(Command command, bool offered) override;
    bool Offered(Command command) const override;
    void ShowEndTurn() override;
    void ShowPalette(bool shown) override;
    // The counts live only in the captions of Label10 ... Label13, as decimal text.
    int Count(int size) const override;
    void SetCount(int size, int count) override;
    bool Vertical(int size) const override;
    void SetVertical(int size, bool vertical) override;
    void SelectFirstTool() override;
    void StartComputerTimer() override;
    void StopComputerTimer() override;
    bool BoxOpen() const override;
    void MovesBegin() override;
    void ShotFell(int x, int y, bool hit) override;

    int Width() const;

    // The window's own handlers, grouped by the file that defines them; the game's
    // handlers (Novhra1Click ... Natahru1Click, Timer1Timer) are GameFlow's.
    // ui/PictureSet.cpp: the picture sets.
    void FormCreate();
    void Klasik1Click();
    void GrafikaalaDOS1Click();
    void GrafikaalaDOS21Click();
    // ui/TForm1.cpp: the palette's tools and the Info dialog.
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label9Click();
    void Info1Click();
    // ui/TForm1.cpp: "Úroveň počítača": the computer fires at the chosen level from its next
    // shot on, and the next start begins at it.
    void Lahky1Click();
    void Stredny1Click();
    void Tazky1Click();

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
    QAction* ZaloitHruVSieti1 = nullptr;  // "Založiť hru v sieti"
    QAction* PripojitSa1 = nullptr;       // "Pripojiť sa k hre v sieti"
    QMenu* Urovenpocitaca1 = nullptr;     // "Úroveň počítača", the submenu of the three below
    QAction* Lahky1 = nullptr;            // "Ľahký"
    QAction* Stredny1 = nullptr;          // "Stredný"
    QAction* Tazky1 = nullptr;            // "Ťažký"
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

protected:
    // However the window closes, a network game's opponent is told first.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildComponents();
    void WireEvents();
    // Selects a palette label: yellow for it, aqua for the other four, then the tool.
    void SelectTool(TLabel* label, std::uint8_t tool);
    // Plays at `level` from the computer's next shot on, checks its item and keeps it for the
    // next start.
    void ChooseLevel(ComputerLevel level);
    // The item of `level` in "Úroveň počítača".
    QAction* LevelItem(ComputerLevel level) const;
    // Label10 ... Label13 for sizes 1 ... 4.
    TLabel* CountLabel(int size) const;
    // The "Zvislo" box of ships of `size` cells; null for a one-cell ship, which has no
    // direction.
    QCheckBox* VerticalBox(int size) const;
    template <typename Act>
    auto WithControl(Command command, Act act) const;
    // Ties `signal` of `sender` to `handler` of `owner`, through the guard.
    template <typename Sender, typename Signal, typename Owner>
    void Wire(const Sender* sender, Signal signal, Owner* owner, void (Owner::*handler)());

    // The board's keys, its cursor and what it tells a screen reader; "Hotovo" on Alt+O and
    // "Koniec Ťahu" on Alt+K.
    void WireKeyboard();

    Dialogs& dialogs_;
    GameFlow game_{*this};
    NetworkGames network_{game_};
    TForm2* form2_ = nullptr;
    BoardKeyboard* keyboard_ = nullptr;
};
