// "Uložiť hru" and "Načítať hru": the battle to and from a saved-game file.

#include "Dialogs.h"
#include "Errors.h"
#include "GameState.h"
#include "SavedGame.h"
#include "TForm1.h"
#include "TImage.h"
#include "TextFile.h"
#include "Tplocha.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QToolButton>


namespace {

std::string SystemName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A player made by a load where none is left to overwrite.
void EnsurePlayer(int k, const char* name)
{
    if (!Players[k] || GameEnded)
        Players[k] = std::make_unique<THrac>(name);
}

} // namespace

void TForm1::Uloihru1Click()
{
    // Cancel does not abort the save: it gives the default name.
    SavePath = dialogs_.InputBox(QStringLiteral("Uložiť hru"), QStringLiteral("Uložiť ako ..."),
                                 QStringLiteral("save1.txt"));
    // An emptied name is refused by the file layer ("Invalid filename") before anything
    // is written, and a failed write leaves any earlier file as it was.
    WriteWholeFile(SystemName(SavePath), WriteSavedGame(*Players[1], *Players[2]));
}

void TForm1::Natahru1Click()
{
    if (OpenDialog1.Execute(dialogs_))
        SavePath = OpenDialog1.FileName;
    else if (SavePath.isEmpty())
        return;  // nothing saved or loaded yet: nothing to reload

    // The whole file is read and checked before anything of the game changes, so a bad
    // file leaves the game exactly as it was.
    const std::string bytes = ReadWholeFile(SystemName(SavePath));
    SavedGame saved;
    try {
        saved = ReadSavedGame(bytes);
    } catch (const MalformedNumberError&) {
        throw InOutError(ErrorInvalidNumericInput);
    }

    EnsurePlayer(1, "nieco nenormalne");
    EnsurePlayer(2, "nieco normalne");
    CopyInto(saved.Players[0], *Players[1]);
    CopyInto(saved.Players[1], *Players[2]);
    GameEnded = false;
    BoardView = std::make_unique<Tplocha>();

    BoardImage = Image1;
    Panel1->hide();
    SpeedButton1->show();
    SpeedButton1->setEnabled(false);
    Turn = 0;
    BoardView->ShowHidden(1);
    UkoniHru1->setEnabled(true);
    Novhra2->setEnabled(false);
    Placing = false;
    BoardImage->show();
    Uloihru1->setEnabled(true);
}
