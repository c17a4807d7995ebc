/*
 * Checks which language the game picks from the locale variables and what a started game then
 * shows. The first test calls GameLanguage on hand-built environments. The second starts the probe
 * program with such an environment and compares the three lines it prints and its exit code.
 */
#include "platform/GameLanguage.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// A null QString leaves that variable unset; an empty one sets it to the empty string, as the
// "empty values" row does.
struct Locale {
    QString language, lcAll, lcMessages, lang;
};

QProcessEnvironment EnvironmentOf(const Locale& locale)
{
    // Starts empty rather than from the system environment, so nothing from the machine running
    // the tests leaks into a case.
    QProcessEnvironment environment;
    const std::pair<const char*, QString> variables[] = {
        {"LANGUAGE", locale.language}, {"LC_ALL", locale.lcAll}, {"LC_MESSAGES", locale.lcMessages}, {"LANG", locale.lang}};
    for (const auto& [name, value] : variables)
        if (!value.isNull())
            environment.insert(QString::fromLatin1(name), value);
    return environment;
}

} // namespace

// Lets Locale serve as a QTest data column.
Q_DECLARE_METATYPE(Locale)

class GameLanguages : public QObject {
    Q_OBJECT
private slots:
    // The rows pin the order: LANGUAGE with its colon-separated entries, then LC_ALL, LC_MESSAGES
    // and LANG. A language the game does not speak falls through to the next variable, and Slovak
    // is the answer when none is spoken.
    void theFirstUiLanguageTheGameSpeaksDecidesElseSlovak_data()
    {
        QTest::addColumn<Locale>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("nothing set") << Locale{} << "sk";
        QTest::newRow("LANG=C") << Locale{{}, {}, {}, "C"} << "sk";
        QTest::newRow("LANG=POSIX") << Locale{{}, {}, {}, "POSIX"} << "sk";
        QTest::newRow("German") << Locale{{}, {}, {}, "de_DE.UTF-8"} << "sk";
        QTest::newRow("empty values") << Locale{"", "", "", ""} << "sk";
        QTest::newRow("Slovak") << Locale{{}, {}, {}, "sk_SK.UTF-8"} << "sk";
        QTest::newRow("Czech with country and code set") << Locale{{}, {}, {}, "cs_CZ.UTF-8"} << "cs";
        QTest::newRow("Czech with a modifier") << Locale{{}, {}, {}, "cs_CZ@euro"} << "cs";
        QTest::newRow("English alone") << Locale{{}, {}, {}, "en"} << "en";
        QTest::newRow("British English") << Locale{{}, {}, {}, "en_GB.UTF-8"} << "en";
        QTest::newRow("LANGUAGE list skips German") << Locale{"de:en", {}, {}, "C"} << "en";
        // The empty entry between the colons is skipped, and cs_CZ yields cs.
        QTest::newRow("LANGUAGE list with an empty entry") << Locale{"de::cs_CZ", {}, {}, {}} << "cs";
        QTest::newRow("LANGUAGE before LC_ALL") << Locale{"cs", "en_US.UTF-8", {}, {}} << "cs";
        QTest::newRow("LC_ALL before LC_MESSAGES") << Locale{{}, "en_US.UTF-8", "cs_CZ.UTF-8", "sk_SK.UTF-8"} << "en";
        QTest::newRow("LC_MESSAGES before LANG") << Locale{{}, {}, "cs_CZ.UTF-8", "en_US.UTF-8"} << "cs";
        QTest::newRow("German LC_ALL falls through to LANG") << Locale{{}, "de_DE.UTF-8", {}, "cs_CZ.UTF-8"} << "cs";
        QTest::newRow("Slovak first beats English later") << Locale{"sk:en", {}, {}, "en_US.UTF-8"} << "sk";
        // csb only begins with cs, so it matches no language the game speaks and Slovak wins.
        QTest::newRow("a language that only starts like one") << Locale{{}, {}, {}, "csb_PL.UTF-8"} << "sk";
        QTest::newRow("upper case") << Locale{{}, {}, {}, "EN_US"} << "en";
    }
    void theFirstUiLanguageTheGameSpeaksDecidesElseSlovak()
    {
        QFETCH(Locale, locale);
        QFETCH(QString, language);
        QCOMPARE(GameLanguage(EnvironmentOf(locale)), language);
    }

    // The whole start as the game makes it: the environment read, the translations found
    // inside the program and, for Czech, Qt's own among the system's.
    void aGameStartedInADesktopsLocaleSpeaksItsLanguage_data()
    {
        QTest::addColumn<Locale>("locale");
        QTest::addColumn<QStringList>("output");
        QTest::newRow("C") << Locale{{}, {}, {}, "C"} << QStringList{"sk", "Koniec Ťahu", "Cancel"};
        QTest::newRow("German") << Locale{{}, "de_DE.UTF-8", {}, "de_DE.UTF-8"} << QStringList{"sk", "Koniec Ťahu", "Cancel"};
        QTest::newRow("Czech") << Locale{{}, {}, {}, "cs_CZ.UTF-8"} << QStringList{"cs", "Konec tahu", "Zrušit"};
        QTest::newRow("German, then English") << Locale{"de:en", {}, {}, "de_DE.UTF-8"} << QStringList{"en", "End turn", "Cancel"};
    }
    void aGameStartedInADesktopsLocaleSpeaksItsLanguage()
    {
        QFETCH(Locale, locale);
        QFETCH(QStringList, output);
        QProcessEnvironment environment = EnvironmentOf(locale);
        // Qt's offscreen platform lets the probe run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        // The probe's path comes from the LANGUAGE_PROBE macro.
        probe.start(QStringLiteral(LANGUAGE_PROBE), QStringList());
        QVERIFY(probe.waitForFinished(30000));
        // Exit code 0 means InstallGameTranslation returned true for the chosen language.
        QCOMPARE(probe.exitCode(), 0);
        // SkipEmptyParts drops the empty piece after the last newline.
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), output);
    }
};

QTEST_GUILESS_MAIN(GameLanguages)
#include "tst_language.moc"
