// The least a Qt window can do: one line of text in a label. The game's start-up is
// measured against this, so it does only what any real window must (fonts, style, one paint).
#include <QApplication>
#include <QLabel>
#include <QString>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Morenky"));
    label.show();
    return application.exec();
}
