/*
 * Picks the window's language from the environment and installs what it needs: the game's own
 * translation from resources and, for Czech, Qt's from its installed translations. GameLanguage
 * chooses the code that InstallGameTranslation takes, and Slovak is both the fallback and the one
 * language that installs nothing.
 */
#include "GameLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTranslator>

namespace {

const QString Slovak = QStringLiteral("sk");

// "cs_CZ.UTF-8", "cs.UTF-8", "cs_CZ@euro" and "cs" all mean "cs".
QString LanguagePart(const QString& locale)
{
    qsizetype end = 0;
    // Stops at the first territory, encoding or modifier separator: "cs_CZ.UTF-8" stops at index 2
    // and gives "cs", while "C" gives "c", which is not spoken.
    while (end < locale.size() && locale[end] != u'_' && locale[end] != u'.' && locale[end] != u'@')
        ++end;
    return locale.left(end).toLower();
}

bool Spoken(const QString& language)
{
    return language == Slovak || language == u"cs" || language == u"en";
}

bool LoadInto(QCoreApplication& application, const QString& fileName, const QString& folder)
{
    // Parented to the application, so an installed translator lives as long as it; one that fails
    // to load is deleted at once.
    auto* translator = new QTranslator(&application);
    if (!translator->load(fileName, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

QString GameLanguage(const QProcessEnvironment& environment)
{
    // The LANGUAGE entries are checked first, in their order; an unset variable adds an empty
    // string, which never matches.
    QStringList wanted = environment.value(QStringLiteral("LANGUAGE")).split(u':', Qt::SkipEmptyParts);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        wanted << environment.value(QString::fromLatin1(name));
    for (const QString& locale : wanted) {
        const QString language = LanguagePart(locale);
        if (Spoken(language))
            return language;
    }
    return Slovak;
}

bool InstallGameTranslation(const QString& language)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application || language == Slovak)
        return true;
    bool complete = LoadInto(*application, QStringLiteral("morenky_") + language, QStringLiteral(":/i18n"));
    // English needs nothing of Qt's: its buttons already speak it.
    if (language == u"cs")
        complete = LoadInto(*application, QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) && complete;
    return complete;
}
