// Started by tst_language with a desktop's locale variables: sets up the game's language as
// the game does at start and prints, one a line, the language chosen, the game's "Koniec Ťahu"
// and Qt's own "Cancel" as the window would show them.

#include "platform/GameLanguage.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString language = GameLanguage(QProcessEnvironment::systemEnvironment());
    const bool complete = InstallGameTranslation(language);
    QTextStream out(stdout);
    out << language << '\n'
        << QCoreApplication::translate("TForm1", "Koniec Ťahu") << '\n'
        << QCoreApplication::translate("QPlatformTheme", "Cancel") << '\n';
    return complete ? 0 : 1;
}
