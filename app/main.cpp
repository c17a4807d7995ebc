#include "Application.h"
#include "QtDialogs.h"
#include "TForm1.h"
#include "TForm2.h"

int main(int argc, char** argv)
{
    QtDialogs dialogs;
    Application application(argc, argv, dialogs);
    TForm1 form1(dialogs);
    TForm2 form2(&form1);
    form1.SetInfoDialog(&form2);
    form1.show();
    return application.exec();
}
