#include "QtDialogs.h"

#include "CodePageValidator.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The boxes are titled with the program file's name, as the player started it.
QString ProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, ProgramName(), text, QMessageBox::Ok);
    // A name is shown as typed: text that looks like markup must not be laid out (an
    // image tag would load whatever file it names).
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}

std::optional<QString> QtDialogs::InputQuery(const QString& title, const QString& prompt, const QString& defaultText,
                                             InputChars allowed)
{
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto* label = new QLabel(prompt, &dialog);
    auto* edit = new QLineEdit(defaultText, &dialog);
    edit->setMaxLength(LongestInput);
    if (allowed == InputChars::CodePage)
        edit->setValidator(new CodePageValidator(edit));
    edit->selectAll();
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}

void QtDialogs::MessageBox(const QString& text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void QtDialogs::ErrorBox(const QString& text)
{
    ShowBox(QMessageBox::Critical, text);
}

std::optional<QString> QtDialogs::OpenFileName(const QString& filter, const QString& fileName)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The game also opens the box to name a file it is about to create.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return QFileInfo(chosen.constFirst()).absoluteFilePath();
}

void QtDialogs::ShowModal(QDialog& dialog)
{
    dialog.exec();
}
