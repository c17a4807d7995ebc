/*
 * Checks the game window in English and Czech: each caption and menu title as the window starts,
 * that every menu and item has its own Alt letter within its group, the translated default player
 * name, the computer's name translated only on screen, translated load errors, and that saved
 * files do not depend on the language. WindowLanguage loads a translation and installs it until it
 * goes out of scope, so each test creates it before building its GameFixture. The last test builds
 * its second window with no translation installed. Caption values are functions, so one data
 * column can read an action's text, a widget's text, a menu's title or the window title.
 */
#include "flow/GameState.h"
#include "rules/THrac.h"
#include "tests/support/GameFixture.h"
#include "ui/TForm1.h"
#include "ui/TLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

using Caption = std::function<QString(const TForm1&)>;

template <typename Control>
Caption CaptionOf(Control* TForm1::*control)
{
    // Takes a pointer to a TForm1 member holding a Control pointer, so any control with text() can
    // be a caption row.
    return [control](const TForm1& form) { return (form.*control)->text(); };
}

Caption MenuCaptionOf(QMenu* TForm1::*menu)
{
    // Menus are read through title(), where a QMenu keeps its caption.
    return [menu](const TForm1& form) { return (form.*menu)->title(); };
}

// The game's translation into `language`, installed for as long as the object lives, as
// the game's start installs it.
class WindowLanguage {
public:
    explicit WindowLanguage(const QString& language)
    {
        // A missing translation throws, stopping the test at once.
        if (!translator_.load(QStringLiteral(":/i18n/morenky_") + language))
            throw std::runtime_error("no translation for " + language.toStdString());
        QCoreApplication::installTranslator(&translator_);
    }
    // Removed on destruction, so the next window is built untranslated.
    ~WindowLanguage() { QCoreApplication::removeTranslator(&translator_); }

private:
    // Kept as a member because an installed translator is used until it is removed.
    QTranslator translator_;
};

QByteArray Contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Registered so Caption can serve as a QTest column type.
Q_DECLARE_METATYPE(Caption)

class LanguagesTest : public QObject {
    Q_OBJECT
private slots:
    void everyCaptionStartsInTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Caption>("caption");
        QTest::addColumn<QString>("text");
        struct Row {
            const char* name;
            Caption caption;
            const char* english;
            const char* czech;
        };
        // Each row has the caption reader and its expected English and Czech texts, with '&'
        // before the Alt letter.
        const Row rows[] = {
            {"menu Program", MenuCaptionOf(&TForm1::Program1), "&Program", "&Program"},
            {"Info", CaptionOf(&TForm1::Info1), "&Info", "&Info"},
            {"Zavrieť program", CaptionOf(&TForm1::KoniecProgramu1), "&Close program", "&Zavřít program"},
            {"menu Hra", MenuCaptionOf(&TForm1::Hra1), "&Game", "&Hra"},
            {"Nová hra", CaptionOf(&TForm1::Novhra2), "&New game", "&Nová hra"},
            {"Hra s počítačom", CaptionOf(&TForm1::Hraspoitaom1), "Game against the &computer", "Hra s &počítačem"},
            {"Založiť hru v sieti", CaptionOf(&TForm1::ZaloitHruVSieti1), "&Host a network game", "&Založit hru v síti"},
            {"Pripojiť sa k hre v sieti", CaptionOf(&TForm1::PripojitSa1), "&Join a network game", "Připo&jit se ke hře v síti"},
            {"Ukončiť Hru", CaptionOf(&TForm1::UkoniHru1), "&End game", "&Ukončit hru"},
            {"Načítať hru", CaptionOf(&TForm1::Natahru1), "&Load game", "N&ačíst hru"},
            {"Uložiť hru", CaptionOf(&TForm1::Uloihru1), "&Save game", "U&ložit hru"},
            {"menu Grafika", MenuCaptionOf(&TForm1::Monosti1), "G&raphics", "&Grafika"},
            {"Klasik", CaptionOf(&TForm1::Klasik1), "&Classic", "&Klasik"},
            {"Stará", CaptionOf(&TForm1::GrafikaalaDOS1), "&Old", "&Stará"},
            {"Staršia", CaptionOf(&TForm1::GrafikaalaDOS21), "Ol&der", "St&arší"},
            {"1-políčkové", CaptionOf(&TForm1::Label1), "1-cell", "1-políčková"},
            {"4-políčkové", CaptionOf(&TForm1::Label4), "4-cell", "4-políčková"},
            {"Zostáva:", CaptionOf(&TForm1::Label8), "Left:", "Zbývá:"},
            {"Voda", CaptionOf(&TForm1::Label9), "Water", "Voda"},
            {"count", CaptionOf(&TForm1::Label10), "0", "0"},
            {"Zvislo", CaptionOf(&TForm1::CheckBox3), "Vertical", "Svisle"},
            {"Hotovo", CaptionOf(&TForm1::SpeedButton2), "Done", "Hotovo"},
            {"Koniec Ťahu", CaptionOf(&TForm1::SpeedButton1), "End turn", "Konec tahu"},
            {"window", [](const TForm1& form) { return form.windowTitle(); }, "Morenky", "Morenky"},
        };
        for (const Row& row : rows) {
            // Every row yields two test rows, named by language and caption.
            QTest::addRow("en %s", row.name) << "en" << row.caption << QString::fromUtf8(row.english);
            QTest::addRow("cs %s", row.name) << "cs" << row.caption << QString::fromUtf8(row.czech);
        }
    }
    void everyCaptionStartsInTheWindowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(Caption, caption);
        QFETCH(QString, text);
        // The translator is installed before the fixture builds the window, so what is checked are
        // the captions the window starts with.
        WindowLanguage translated(language);
        GameFixture game;
        // No error may have been shown while the window started.
        QVERIFY(game.dialogs.errors.isEmpty());
        QCOMPARE(caption(*game.form), text);
    }

    void eachMenuAndItemHasItsOwnAltLetterInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("cs") << "cs";
    }
    void eachMenuAndItemHasItsOwnAltLetterInEveryLanguage()
    {
        QFETCH(QString, language);
        WindowLanguage translated(language);
        GameFixture game;
        // The first group holds the menu bar's own entries, and each menu's items form a group of
        // their own, so letters need only differ within a group.
        QList<QList<QAction*>> groups{game.form->menuBar()->actions()};
        for (QAction* menu : game.form->menuBar()->actions())
            groups << menu->menu()->actions();
        for (const QList<QAction*>& group : groups) {
            QString letters;
            for (const QAction* action : group) {
                if (action->isSeparator())
                    continue;
                const QString text = action->text();
                // Only the first '&' counts, and a trailing '&' with nothing after it fails like
                // having none.
                const qsizetype amp = text.indexOf(u'&');
                QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text + QStringLiteral(" has no Alt letter")));
                // Letters are compared lower-cased, so "O" and "o" count as the same letter.
                const QChar letter = text[amp + 1].toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(text + QStringLiteral(" shares its Alt letter")));
                letters += letter;
            }
        }
    }

    // The default name is the box's, in the window's language; accepted, it is the
    // player's name like any typed one.
    void theNameBoxOffersATranslatedDefaultThatStaysAsAccepted()
    {
        WindowLanguage translated(QStringLiteral("en"));
        GameFixture game;
        // The queued nullopt leaves the box's default in place, as the stored name checked below
        // shows.
        game.dialogs.inputAnswers.push_back(std::nullopt);
        game.form->Hraspoitaom1->trigger();
        // Only one name box opens, because the second player is the computer.
        QCOMPARE(game.dialogs.inputCalls.size(), 1u);
        const auto& box = game.dialogs.inputCalls.front();
        QCOMPARE(box.title, QStringLiteral("Player 1"));
        QCOMPARE(box.prompt, QStringLiteral("Name"));
        QCOMPARE(box.defaultText, QStringLiteral("Player 1"));
        QCOMPARE(game.state().Players[1]->Name, std::string("Player 1"));
        game.LayFleet(SampleFleet);
        QTest::mouseClick(game.form->SpeedButton2, Qt::LeftButton);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Turn: Player 1"));
    }

    // The computer's name in the files is "Počítač" whatever the window speaks; the window
    // names it in its own language.
    void theComputerIsNamedInTheWindowsLanguageOnlyOnScreen()
    {
        WindowLanguage translated(QStringLiteral("en"));
        GameFixture game;
        game.StartBattleAgainstComputer(QStringLiteral("Adam"), SampleFleet);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Turn: Adam"));
        game.MissTheComputer();
        QTest::mouseClick(game.form->SpeedButton1, Qt::LeftButton);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Turn: Computer"));
        // The stored name keeps the file layer's own bytes while the title shows "Computer".
        QCOMPARE(game.state().Players[2]->Name, std::string("Po\xe8\xedta\xe8"));

        // The computer fires until it has sunk Adam's whole fleet: its win names it too.
        for (int turn = 0; turn < 100 && game.dialogs.messages.isEmpty(); ++turn) {
            QVERIFY(game.FinishComputerTurn() >= 0);
            if (!game.dialogs.messages.isEmpty())
                break;
            // "Koniec Ťahu" hands the turn to Adam, his miss follows, and "Koniec Ťahu" again
            // gives the computer another turn.
            QTest::mouseClick(game.form->SpeedButton1, Qt::LeftButton);
            game.MissTheComputer();
            QTest::mouseClick(game.form->SpeedButton1, Qt::LeftButton);
        }
        QCOMPARE(game.dialogs.messages, QStringList{QStringLiteral("The winner is Computer")});
    }

    // The file layer's errors and the load's own speak the window's language.
    void aFailedLoadIsToldInTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error");
        QTest::newRow("en missing file") << "en" << QByteArray() << "File not found.";
        QTest::newRow("cs missing file") << "cs" << QByteArray() << "Soubor nenalezen.";
        // A single name line is too short to be a whole saved game.
        QTest::newRow("en not a saved game") << "en" << QByteArray("Adam\r\n") << "The file is not a whole saved game.";
        QTest::newRow("cs not a saved game") << "cs" << QByteArray("Adam\r\n") << "Soubor není celá uložená hra.";
    }
    void aFailedLoadIsToldInTheWindowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        WindowLanguage translated(language);
        GameFixture game;
        const QString path = game.folder.filePath(QStringLiteral("bitka.txt"));
        // Empty contents mean no file is written, which gives the missing-file case.
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        game.dialogs.openAnswers.push_back(path);
        game.form->Natahru1->trigger();
        // Exactly one error, in the window's language.
        QCOMPARE(game.dialogs.errors, QStringList{error});
    }

    // A file is the same whatever language wrote it: the Slovak window saves back, byte
    // for byte, what the English one wrote.
    void aSaveFromTheEnglishWindowLoadsInTheSlovakOneByteForByte()
    {
        // The English fixture and translator live in their own block, so both are gone before the
        // second window is built untranslated.
        QByteArray english;
        {
            WindowLanguage translated(QStringLiteral("en"));
            GameFixture game;
            game.StartBattleAgainstComputer(QStringLiteral("Adam"), SampleFleet);
            // A shot at (9, 9) puts a fired cell into the saved state.
            game.ClickCell(9, 9);
            // The save asks for its path through an input box, answered here.
            game.dialogs.inputAnswers.push_back(game.folder.filePath(QStringLiteral("english.txt")));
            game.form->Uloihru1->trigger();
            QVERIFY(game.dialogs.errors.isEmpty());
            english = Contents(game.folder.filePath(QStringLiteral("english.txt")));
        }
        // The computer's stored name must appear as a line of its own, and the file must end with
        // a lower-cased form of it, written in the file layer's bytes whatever the window's
        // language.
        QVERIFY(english.contains("\r\nPo\xe8\xedta\xe8\r\n"));
        QVERIFY(english.endsWith("\r\npo\xe8\xedta\xe8\r\n"));

        GameFixture game;
        const QString written = game.folder.filePath(QStringLiteral("english.txt"));
        QFile file(written);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(english);
        file.close();
        game.dialogs.openAnswers.push_back(written);
        game.form->Natahru1->trigger();
        // The untranslated title shows that the load took effect and that this window speaks its
        // own language.
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Morenky - Na tahu je Adam"));
        game.dialogs.inputAnswers.push_back(game.folder.filePath(QStringLiteral("slovak.txt")));
        game.form->Uloihru1->trigger();
        QVERIFY(game.dialogs.errors.isEmpty());
        // Saving again must reproduce the English window's file byte for byte.
        QCOMPARE(Contents(game.folder.filePath(QStringLiteral("slovak.txt"))), english);
    }
};

QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
