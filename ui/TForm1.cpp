#include "TForm1.h"

#include "BoardKeyboard.h"
#include "GameLook.h"
#include "LevelSetting.h"
#include "PictureSets.h"
#include "TForm2.h"
#include "TImage.h"
#include "TLabel.h"
#include "flow/GameState.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/ShownText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <iterator>

namespace {

// The window's frame adds this much to the inside's width; Width() counts it, as the game
// sets the width of the whole window.
constexpr int FrameWidth = 8;
constexpr int ClientWidth = 476;
constexpr int ClientHeight = 425;
constexpr int MinWidth = 400;
constexpr int MaxWidth = 500;
// The title bar and frame take 46 - menu bar pixels of the 479 the window may grow to.
constexpr int MaxClientHeight = 479 - 46;
// The computer's pace: slow enough for a player to follow each shot as it falls.
constexpr int ComputerShotMilliseconds = 500;

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QFrame* NavyPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Navy);
    palette.setColor(QPalette::Light, QColor(96, 96, 208));
    palette.setColor(QPalette::Dark, QColor(0, 0, 64));
    panel->setPalette(palette);
    return panel;
}

TLabel* PaletteLabel(QWidget* parent, const QString& caption, int x, int y, bool clickable)
{
    auto* label = new TLabel(caption, parent);
    label->setFont(GameFont(11, clickable, clickable, clickable));
    SetTextColour(label, Aqua);
    label->move(x, y);
    label->adjustSize();
    if (clickable)
        label->setCursor(Qt::PointingHandCursor);
    return label;
}

QCheckBox* OrientationBox(QWidget* parent, int y)
{
    auto* box = new QCheckBox(TForm1::tr("Zvislo"), parent);
    box->setFont(GameFont(11));
    SetTextColour(box, Aqua);
    box->setGeometry(12, y, 56, 17);
    return box;
}

QToolButton* SpeedButton(QWidget* parent, const QString& caption, const QFont& font)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setFont(font);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Aqua);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0, 120, 140));
    palette.setColor(QPalette::Button, Navy);
    palette.setColor(QPalette::Window, Navy);
    button->setPalette(palette);
    return button;
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs)
{
    BuildComponents();
    // The commands start as the game offers them before any game; "Koniec Ťahu" is built
    // hidden and stays as built until the first battle shows and sets it.
    for (std::size_t command = 0; command < CommandCount; ++command)
        if (Command(command) != Command::EndTurn)
            ApplyPhase(*this, Phase::NoGame, Command(command));
    WireEvents();
    WireKeyboard();
    const ComputerLevel level = LevelSetting::Load();
    game_.State().Level = level;
    LevelItem(level)->setChecked(true);
    // The creation handler's error box comes before the window is shown; the window is
    // completed and used all the same.
    RunGuarded(dialogs_, [this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // The keyboard reads the game and this window: it goes before either, so that the focus
    // and paint events of the window's own end never reach it half taken apart.
    Image1->SetKeyboard(nullptr);
    delete keyboard_;
    keyboard_ = nullptr;
    // The game's objects go before the widgets they point at.
    game_.State().Reset();
}

void TForm1::BuildComponents()
{
    setWindowTitle(QStringLiteral("Morenky"));
    setFont(GameFont(11));

    // Navy inside; the menu bar keeps the desktop's own colours.
    auto* client = new QWidget(this);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Navy);
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    Panel1 = NavyPanel(client);
    Panel1->setFixedSize(76, 400);
    Label1 = PaletteLabel(Panel1, tr("1-políčkové"), 1, 16, true);
    Label5 = PaletteLabel(Panel1, tr("Zostáva:"), 12, 32, false);
    Label10 = PaletteLabel(Panel1, QStringLiteral("0"), 60, 32, false);
    Label2 = PaletteLabel(Panel1, tr("2-políčkové"), 1, 64, true);
    Label6 = PaletteLabel(Panel1, tr("Zostáva:"), 12, 80, false);
    Label11 = PaletteLabel(Panel1, QStringLiteral("0"), 60, 80, false);
    CheckBox1 = OrientationBox(Panel1, 96);
    Label3 = PaletteLabel(Panel1, tr("3-políčkové"), 1, 128, true);
    Label7 = PaletteLabel(Panel1, tr("Zostáva:"), 12, 144, false);
    Label12 = PaletteLabel(Panel1, QStringLiteral("0"), 58, 144, false);
    CheckBox2 = OrientationBox(Panel1, 160);
    Label4 = PaletteLabel(Panel1, tr("4-políčkové"), 1, 192, true);
    Label8 = PaletteLabel(Panel1, tr("Zostáva:"), 12, 208, false);
    Label13 = PaletteLabel(Panel1, QStringLiteral("0"), 58, 208, false);
    CheckBox3 = OrientationBox(Panel1, 224);
    Label9 = PaletteLabel(Panel1, tr("Voda"), 18, 264, true);
    SpeedButton2 = SpeedButton(Panel1, tr("Hotovo"), GameFont(11, true));
    SpeedButton2->setGeometry(8, 376, 65, 22);
    Panel1->hide();

    Panel2 = NavyPanel(client);
    Panel2->setFixedSize(400, 400);
    Image1 = new TImage(Panel2);
    Image1->setGeometry(1, 1, BoardPixels, BoardPixels);
    Image1->hide();

    Panel3 = NavyPanel(client);
    Panel3->setFixedHeight(25);
    SpeedButton1 = SpeedButton(Panel3, tr("Koniec Ťahu"), GameFont(16, true, true));
    SpeedButton1->setGeometry(0, 0, 409, 25);
    SpeedButton1->hide();

    // A hidden palette takes no space: the board then stands at the left edge.
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(Panel1);
    top->addWidget(Panel2);
    top->addStretch(1);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(top);
    column->addStretch(1);
    column->addWidget(Panel3);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);

    QMenuBar* bar = menuBar();
    bar->setFont(GameFont(11));
    // "&" marks each menu's and item's Alt letter; Qt shows it underlined and leaves it out
    // of the caption a screen reader reads. A shortcut acts only while its item is enabled.
    Program1 = bar->addMenu(tr("&Program"));
    Info1 = Program1->addAction(tr("&Info"));
    Info1->setShortcut(QKeySequence(Qt::Key_F1));
    N2 = Program1->addSeparator();
    KoniecProgramu1 = Program1->addAction(tr("&Zavrieť program"));
    KoniecProgramu1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Hra1 = bar->addMenu(tr("&Hra"));
    Novhra2 = Hra1->addAction(tr("&Nová hra"));
    Novhra2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Hraspoitaom1 = Hra1->addAction(tr("Hra s &počítačom"));
    ZaloitHruVSieti1 = Hra1->addAction(tr("&Založiť hru v sieti"));
    PripojitSa1 = Hra1->addAction(tr("Pripo&jiť sa k hre v sieti"));
    // Not a command of the phase table: a level may be chosen in every phase, even while
    // the computer fires.
    Urovenpocitaca1 = Hra1->addMenu(tr("Úro&veň počítača"));
    auto* levels = new QActionGroup(Urovenpocitaca1);
    Lahky1 = levels->addAction(tr("Ľ&ahký"));
    Stredny1 = levels->addAction(tr("&Stredný"));
    Tazky1 = levels->addAction(tr("Ťaž&ký"));
    for (QAction* level : levels->actions()) {
        level->setCheckable(true);
        Urovenpocitaca1->addAction(level);
    }
    UkoniHru1 = Hra1->addAction(tr("&Ukončiť Hru"));
    N1 = Hra1->addSeparator();
    Natahru1 = Hra1->addAction(tr("N&ačítať hru"));
    Natahru1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Uloihru1 = Hra1->addAction(tr("U&ložiť hru"));
    Uloihru1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Monosti1 = bar->addMenu(tr("&Grafika"));
    QAction** const setItems[] = {&Klasik1, &GrafikaalaDOS1, &GrafikaalaDOS21};
    static_assert(std::size(setItems) == PictureSetCount);
    for (int set = 0; set < PictureSetCount; ++set)
        *setItems[set] = Monosti1->addAction(QCoreApplication::translate("PictureSets", PictureSets[set].Caption));

    OpenDialog1.DefaultExt = QStringLiteral("txt");
    OpenDialog1.Filter = tr("save(*.txt)|*.txt");
    Timer1 = new QTimer(this);
    Timer1->setInterval(ComputerShotMilliseconds);

    const int bars = bar->sizeHint().height();
    setMinimumSize(MinWidth - FrameWidth, bars + 4);
    setMaximumSize(MaxWidth - FrameWidth, bars + MaxClientHeight);
    resize(ClientWidth, bars + ClientHeight);
    move(214, 110);
}

template <typename Sender, typename Signal, typename Owner>
void TForm1::Wire(const Sender* sender, Signal signal, Owner* owner, void (Owner::*handler)())
{
    connect(sender, signal, this,
            [this, owner, handler] { RunGuarded(dialogs_, [owner, handler] { (owner->*handler)(); }); });
}

void TForm1::WireEvents()
{
    GameFlow* const game = &game_;
    Wire(Novhra2, &QAction::triggered, game, &GameFlow::Novhra1Click);
    Wire(Hraspoitaom1, &QAction::triggered, game, &GameFlow::Hraspoitaom1Click);
    Wire(ZaloitHruVSieti1, &QAction::triggered, &network_, &NetworkGames::ZaloitHruVSieti1Click);
    Wire(PripojitSa1, &QAction::triggered, &network_, &NetworkGames::PripojitSa1Click);
    connect(Image1, &TImage::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                RunGuarded(dialogs_, [=, this] { game_.Image1MouseDown(button, shift, x, y); });
            });
    Wire(SpeedButton1, &QToolButton::clicked, game, &GameFlow::SpeedButton1Click);
    Wire(Label1, &TLabel::Click, this, &TForm1::Label1Click);
    Wire(Label2, &TLabel::Click, this, &TForm1::Label2Click);
    Wire(Label3, &TLabel::Click, this, &TForm1::Label3Click);
    Wire(Label4, &TLabel::Click, this, &TForm1::Label4Click);
    Wire(Label9, &TLabel::Click, this, &TForm1::Label9Click);
    Wire(SpeedButton2, &QToolButton::clicked, game, &GameFlow::SpeedButton2Click);
    Wire(KoniecProgramu1, &QAction::triggered, game, &GameFlow::KoniecProgramu1Click);
    Wire(UkoniHru1, &QAction::triggered, game, &GameFlow::UkoniHru1Click);
    Wire(Info1, &QAction::triggered, this, &TForm1::Info1Click);
    Wire(Uloihru1, &QAction::triggered, game, &GameFlow::Uloihru1Click);
    Wire(Natahru1, &QAction::triggered, game, &GameFlow::Natahru1Click);
    Wire(Klasik1, &QAction::triggered, this, &TForm1::Klasik1Click);
    Wire(GrafikaalaDOS1, &QAction::triggered, this, &TForm1::GrafikaalaDOS1Click);
    Wire(GrafikaalaDOS21, &QAction::triggered, this, &TForm1::GrafikaalaDOS21Click);
    Wire(Timer1, &QTimer::timeout, game, &GameFlow::Timer1Timer);
    Wire(Lahky1, &QAction::triggered, this, &TForm1::Lahky1Click);
    Wire(Stredny1, &QAction::triggered, this, &TForm1::Stredny1Click);
    Wire(Tazky1, &QAction::triggered, this, &TForm1::Tazky1Click);
}

void TForm1::SetWidth(int width)
{
    resize(width - FrameWidth, height());
}

int TForm1::Width() const
{
    return width() + FrameWidth;
}

BoardCanvas& TForm1::Board()
{
    return *Image1;
}

void TForm1::SetCaption(const QString& caption)
{
    setWindowTitle(LiteralWindowTitle(caption));
}

void TForm1::Close()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    RunGuarded(dialogs_, [this] { game_.WindowClosing(); });
    QMainWindow::closeEvent(event);
}

// Calls `act` with the control of `command`: a menu item ("Nová hra" ... "Načítať hru") or
// a button ("Hotovo", "Koniec Ťahu"); both enable alike.
template <typename Act>
auto TForm1::WithControl(Command command, Act act) const
{
    switch (command) {
    case Command::NewGame: return act(Novhra2);
    case Command::NewComputerGame: return act(Hraspoitaom1);
    case Command::HostGame: return act(ZaloitHruVSieti1);
    case Command::JoinGame: return act(PripojitSa1);
    case Command::EndGame: return act(UkoniHru1);
    case Command::Save: return act(Uloihru1);
    case Command::Load: return act(Natahru1);
    case Command::Done: return act(SpeedButton2);
    case Command::EndTurn: break;
    }
    // "Koniec Ťahu", the one command left.
    return act(SpeedButton1);
}

void TForm1::Offer(Command command, bool offered)
{
    WithControl(command, [offered](auto* control) { control->setEnabled(offered); });
}

bool TForm1::Offered(Command command) const
{
    return WithControl(command, [](const auto* control) { return control->isEnabled(); });
}

void TForm1::ShowEndTurn()
{
    SpeedButton1->show();
}

void TForm1::ShowPalette(bool shown)
{
    Panel1->setVisible(shown);
}

bool TForm1::Vertical(int size) const
{
    const QCheckBox* box = VerticalBox(size);
    return box && box->isChecked();
}

void TForm1::SetVertical(int size, bool vertical)
{
    if (QCheckBox* box = VerticalBox(size))
        box->setChecked(vertical);
}

void TForm1::SelectFirstTool()
{
    Label1Click();
}

void TForm1::StartComputerTimer()
{
    Timer1->start();
}

void TForm1::StopComputerTimer()
{
    Timer1->stop();
}

bool TForm1::BoxOpen() const
{
    return QApplication::activeModalWidget() != nullptr;
}

TLabel* TForm1::CountLabel(int size) const
{
    TLabel* const counts[] = {Label10, Label11, Label12, Label13};
    return counts[size - 1];
}

QCheckBox* TForm1::VerticalBox(int size) const
{
    QCheckBox* const boxes[] = {nullptr, CheckBox1, CheckBox2, CheckBox3};
    return boxes[size - 1];
}

int TForm1::Count(int size) const
{
    return CountLabel(size)->text().toInt();
}

void TForm1::SetCount(int size, int count)
{
    TLabel* label = CountLabel(size);
    label->setText(QString::number(count));
    label->adjustSize();
}

void TForm1::SelectTool(TLabel* label, std::uint8_t tool)
{
    for (TLabel* each : {Label1, Label2, Label3, Label4, Label9})
        SetTextColour(each, each == label ? Yellow : Aqua);
    game_.State().Tool = tool;
}

void TForm1::Label1Click() { SelectTool(Label1, 1); }
void TForm1::Label2Click() { SelectTool(Label2, 2); }
void TForm1::Label3Click() { SelectTool(Label3, 3); }
void TForm1::Label4Click() { SelectTool(Label4, 4); }
void TForm1::Label9Click() { SelectTool(Label9, ToolWater); }

void TForm1::Info1Click()
{
    if (form2_)
        dialogs_.ShowModal(*form2_);
}

void TForm1::WireKeyboard()
{
    keyboard_ = new BoardKeyboard(*this);
    Image1->SetKeyboard(keyboard_);
    // Shortcuts without an underlined letter: the captions stay as they are. Each acts as
    // a click does, and only while its button is on screen and enabled.
    const std::pair<QToolButton*, QKeySequence> buttons[] = {
        {SpeedButton2, QKeySequence(Qt::ALT | Qt::Key_O)},
        {SpeedButton1, QKeySequence(Qt::ALT | Qt::Key_K)},
    };
    for (const auto& [button, keys] : buttons) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    }
}

void TForm1::MovesBegin()
{
    if (keyboard_)
        keyboard_->MovesBegin();
}

void TForm1::ShotFell(int x, int y, bool hit)
{
    if (keyboard_)
        keyboard_->ShotFell(x, y, hit);
}

void TForm1::Lahky1Click() { ChooseLevel(ComputerLevel::Easy); }
void TForm1::Stredny1Click() { ChooseLevel(ComputerLevel::Medium); }
void TForm1::Tazky1Click() { ChooseLevel(ComputerLevel::Hard); }

QAction* TForm1::LevelItem(ComputerLevel level) const
{
    switch (level) {
    case ComputerLevel::Easy: return Lahky1;
    case ComputerLevel::Medium: return Stredny1;
    case ComputerLevel::Hard: break;
    }
    return Tazky1;
}

void TForm1::ChooseLevel(ComputerLevel level)
{
    // The computer's turn reads the level afresh at each tick, so the shot after this one
    // is already the new gunner's.
    game_.State().Level = level;
    LevelItem(level)->setChecked(true);
    LevelSetting::Save(level);
}
