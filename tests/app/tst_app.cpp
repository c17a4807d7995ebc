/*
 * Checks how the fallback-folder option is read from the command line and how it is reported.
 * FromArguments takes the argument that follows the option, and Tell shows one message naming
 * where the saves go and the folder that could not be made.
 */
#include "app/FallbackFolder.h"
#include "platform/ScriptedDialogs.h"

#include <QTest>

#include <optional>

class FallbackFolders : public QObject {
    Q_OBJECT
private slots:
    void launchersOptionNamesTheFolderThatCouldNotBeMade_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<QString>>("wanted");
        QTest::newRow("no option") << QStringList{"morenky"} << std::optional<QString>();
        QTest::newRow("folder after the option")
            << QStringList{"morenky", "--fallback-folder", "/dev/null/.local/share/morenky"}
            << std::optional<QString>("/dev/null/.local/share/morenky");
        QTest::newRow("folder with spaces and diacritics, among other arguments")
            << QStringList{"morenky", "-x", "--fallback-folder", "/home/ján/moje hry/morenky", "-y"}
            << std::optional<QString>("/home/ján/moje hry/morenky");
        QTest::newRow("option without a folder") << QStringList{"morenky", "--fallback-folder"}
                                                 << std::optional<QString>();
        // The first argument is the program itself, so the option written there does not count.
        QTest::newRow("program named like the option")
            << QStringList{"--fallback-folder", "morenky"} << std::optional<QString>();
    }
    void launchersOptionNamesTheFolderThatCouldNotBeMade()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<QString>, wanted);
        const auto fallback = FallbackFolder::FromArguments(arguments);
        // The folder is compared only when both sides have one.
        QCOMPARE(fallback.has_value(), wanted.has_value());
        if (fallback)
            QCOMPARE(fallback->Wanted(), *wanted);
    }

    void oneBoxNamesWhereTheSavesGoAndTheFolderThatCouldNotBeMade()
    {
        const auto fallback = FallbackFolder::FromArguments(
            {"morenky", "--fallback-folder", "/dev/null/.local/share/morenky"});
        QVERIFY(fallback);
        ScriptedDialogs dialogs;
        // The second argument is the folder the saves go to instead. It and the wanted folder must
        // both appear in the single message, and no error may be shown.
        fallback->Tell(dialogs, "/tmp/morenky.Xy12");
        QCOMPARE(dialogs.messages,
                 QStringList{"Uložené hry budú v priečinku /tmp/morenky.Xy12, lebo priečinok "
                             "/dev/null/.local/share/morenky sa nedá vytvoriť."});
        QVERIFY(dialogs.errors.isEmpty());
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(FallbackFolders)
#include "tst_app.moc"
