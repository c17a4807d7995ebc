#pragma once

#include <QString>

class QProcessEnvironment;

// The language the window speaks: "sk", "cs" or "en". The desktop's UI languages are every
// entry of the colon-separated LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, each taken by its
// language part ("cs_CZ.UTF-8" is "cs"); the first of them the game speaks decides, and none
// of them (C, POSIX, German, nothing set) means Slovak, the game's own.
QString GameLanguage(const QProcessEnvironment& environment);

// Installs into the running application what `language` needs beyond the Slovak the texts
// are written in: the game's own translation and, for Czech, Qt's Czech for its buttons and
// file dialog. Slovak installs nothing. False when a translation the language needs is
// missing; the window then shows the texts it has.
bool InstallGameTranslation(const QString& language);
