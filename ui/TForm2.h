#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The Info dialog: the program's card on "Info" and the rules on "Nápoveda". Made once,
// hidden, and shown modally again and again; it keeps the page it was left on and
// whatever the player typed into the help text, until the program ends.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    // Only the frame: the pages, with their fonts, are built when the dialog is first
    // shown, so that the game's window comes up without waiting for them.
    explicit TForm2(QWidget* parent = nullptr);

    // Builds the pages now if they are not built yet; showing the dialog does it anyway.
    void BuildPages();

    void setVisible(bool visible) override;

    // Components, named as the game knows them.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* button1 = nullptr;

private:
    void BuildInfoPage();
    void BuildHelpPage();
    void BuildBottomPanel();
};
