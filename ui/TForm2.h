#pragma once

#include <QDialog>

// The Info dialog: "Info" and "Nápoveda" pages.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};
