#include "app/FallbackFolder.h"
#include "platform/Application.h"
#include "platform/GameLanguage.h"
#include "platform/QtDialogs.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QDir>
#include <QIcon>
#include <QProcessEnvironment>

int main(int argc, char** argv)
{
    QtDialogs dialogs;
    Application application(argc, argv, dialogs);
    Application::setWindowIcon(QIcon(QStringLiteral(":/morenky.png")));
    // Before the first widget: every text is translated as it is made.
    InstallGameTranslation(GameLanguage(QProcessEnvironment::systemEnvironment()));
    TForm1 form1(dialogs);
    TForm2 form2(&form1);
    form1.SetInfoDialog(&form2);
    form1.show();
    // Over the shown window, before it takes input: the player learns where the saves go
    // before making one.
    if (const auto fallback = FallbackFolder::FromArguments(Application::arguments()))
        fallback->Tell(dialogs, QDir::currentPath());
    return application.exec();
}
