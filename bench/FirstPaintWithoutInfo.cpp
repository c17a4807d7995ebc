// The game's start-up with the Info dialog left out: what start-up would cost if that
// dialog were built on its first opening instead of before the main window shows.
#include "platform/Application.h"
#include "platform/QtDialogs.h"
#include "ui/TForm1.h"

int main(int argc, char** argv)
{
    QtDialogs dialogs;
    Application application(argc, argv, dialogs);
    TForm1 form1(dialogs);
    form1.show();
    return application.exec();
}
