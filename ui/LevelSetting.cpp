#include "LevelSetting.h"

#include <QSettings>
#include <QString>

#include <iterator>

namespace {

// The words stored for Easy, Medium and Hard, in the enum's order: a word rather than the
// enum's number, so that the file reads plainly and a reordered enum keeps old choices.
const char* const LevelWords[] = {"easy", "medium", "hard"};
const char* const LevelKey = "computer/level";

QSettings PlayerSettings()
{
    return QSettings(QStringLiteral("morenky"), QStringLiteral("morenky"));
}

} // namespace

ComputerLevel LevelSetting::Load()
{
    const QString word = PlayerSettings().value(QLatin1String(LevelKey)).toString();
    for (std::size_t level = 0; level < std::size(LevelWords); ++level)
        if (word == QLatin1String(LevelWords[level]))
            return ComputerLevel(level);
    return ComputerLevel::Medium;
}

void LevelSetting::Save(ComputerLevel level)
{
    PlayerSettings().setValue(QLatin1String(LevelKey), QLatin1String(LevelWords[int(level)]));
}
