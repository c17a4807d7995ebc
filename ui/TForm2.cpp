#include "TForm2.h"

#include "GameLook.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

// The rules as the player reads them on "Nápoveda": twelve lines, none wider than the page.
const char* const helpLines[] = {
    QT_TRANSLATE_NOOP("TForm2", "Toto je klasická hra na lode. Na začiatku si každý"),
    QT_TRANSLATE_NOOP("TForm2", "z dvoch hráčov rozmiestni svoje lode."),
    QT_TRANSLATE_NOOP("TForm2", "Lode možno ukladať vodorovne alebo zvislo."),
    QT_TRANSLATE_NOOP("TForm2", "Dve lode sa nesmú dotýkať stranami, rohmi áno."),
    QT_TRANSLATE_NOOP("TForm2", "Keď sú lode rozmiestnené, začína sa hra."),
    QT_TRANSLATE_NOOP("TForm2", "Hráči sa striedajú. Kto zasiahne loď súpera, strieľa"),
    QT_TRANSLATE_NOOP("TForm2", "ešte raz, po každom ďalšom zásahu znova a tak ďalej."),
    QT_TRANSLATE_NOOP("TForm2", "Vyhráva ten, kto prvý zničí všetky lode súpera."),
    QT_TRANSLATE_NOOP("TForm2", "Keď hráč označí políčko, kde môže byť loď súpera,"),
    QT_TRANSLATE_NOOP("TForm2", "ukáže sa v ňom voda, ak minul, a oheň, ak zasiahol."),
    QT_TRANSLATE_NOOP("TForm2", "Po kliknutí na plochu musí hráč ešte stlačiť tlačidlo"),
    QT_TRANSLATE_NOOP("TForm2", "„Koniec ťahu“ a až potom pustiť súpera k počítaču."),
};

// Tabs drawn as flat buttons: the open page's tab pressed in, the others raised only under
// the mouse.
const char* const flatTabs =
    "QTabBar::tab { background: #000080; color: #00ffff; border: 1px solid #000080;"
    " padding: 2px 8px; margin: 2px 1px; }"
    "QTabBar::tab:selected { border-color: #000040 #6060ff #6060ff #000040; }"
    "QTabBar::tab:hover:!selected { border-color: #6060ff #000040 #000040 #6060ff; }";

// A label that keeps the size of its text, like the game's labels.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(tr("Info"));
    setFixedSize(300, 294);
    // Its designed place, a little left of and above the main window's.
    move(192, 107);

    // Button faces stay the system's, so "Zavrieť" reads like every other button.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Navy);
    colours.setColor(QPalette::WindowText, Aqua);
    colours.setColor(QPalette::Base, Navy);
    colours.setColor(QPalette::Text, Aqua);
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(GameFont(11));

}

void TForm2::BuildPages()
{
    if (PageControl1)
        return;
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(0, 0, 300, 253);
    // No pane frame and a plain bar. The style sheet goes on the bar alone: on the whole
    // control it would cut the pages off from the dialog's font.
    PageControl1->setDocumentMode(true);
    PageControl1->tabBar()->setDrawBase(false);
    PageControl1->tabBar()->setStyleSheet(QString::fromLatin1(flatTabs));
    BuildInfoPage();
    BuildHelpPage();
    // The first showing opens on the rules; later ones on whatever page was left open.
    PageControl1->setCurrentWidget(TabSheet2);

    BuildBottomPanel();

    setTabOrder(PageControl1, Memo1);
    setTabOrder(Memo1, button1);
}

void TForm2::setVisible(bool visible)
{
    if (visible)
        BuildPages();
    QDialog::setVisible(visible);
}

void TForm2::BuildInfoPage()
{
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setAutoFillBackground(true);
    PageControl1->addTab(TabSheet1, tr("Info"));

    Image1 = new QLabel(TabSheet1);
    Image1->setGeometry(0, 8, 57, 57);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/info.bmp")));

    const QFont regular = GameFont(16);
    Label1 = MakeLabel(TabSheet1, tr("Program: Morenky"), 72, 16, GameFont(16, true, true));
    Label2 = MakeLabel(TabSheet1, tr("Verzia: 1.0"), 72, 32, regular);

    // Only the bottom edge of the 209 × 25 box at (72,32), as a lowered line.
    Bevel1 = new QFrame(TabSheet1);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setLineWidth(1);
    Bevel1->setGeometry(72, 32 + 25 - 2, 209, 2);

    Label3 = MakeLabel(TabSheet1, tr("Autor : tím Morenky"), 8, 88, regular);
    Label4 = MakeLabel(TabSheet1, tr("Skupina : Morenky"), 8, 120, regular);
    Label5 = MakeLabel(TabSheet1, tr("Dátum: 28.12.2002"), 8, 144, regular);
    Label6 = MakeLabel(TabSheet1, tr("e-mail: nie je uvedený"), 8, 168, regular);
    Label7 = MakeLabel(TabSheet1, tr("© 2002 Morenky"), 8, 200, GameFont(13, true));
}

void TForm2::BuildHelpPage()
{
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setAutoFillBackground(true);
    PageControl1->addTab(TabSheet2, tr("Nápoveda"));

    Memo1 = new QPlainTextEdit(TabSheet2);
    Memo1->setGeometry(0, 0, 289, 217);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in the game's other fields.
    Memo1->setTabChangesFocus(true);
    QStringList lines;
    for (const char* line : helpLines)
        lines << tr(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TForm2::BuildBottomPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 253, 300, 41);
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setAutoFillBackground(true);

    button1 = new QPushButton(tr("Zavrieť"), Panel1);
    button1->setGeometry(112, 8, 75, 25);
    connect(button1, &QPushButton::clicked, this, &QDialog::accept);
}
