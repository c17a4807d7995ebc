#pragma once

#include "computer/ComputerGunner.h"

// The computer's level as the player last chose it in "Úroveň počítača", kept in the
// player's settings (QSettings, organisation and application "morenky": on Linux
// $XDG_CONFIG_HOME/morenky/morenky.conf) so that the next start plays at it. Only the
// choice is kept there: a saved game never records a level.
class LevelSetting {
public:
    // The level last saved; "Stredný" when none was, or when the stored word is not one
    // this game writes (a hand-edited file).
    static ComputerLevel Load();
    // Keeps `level` for the next start. A settings file that cannot be written loses only
    // the memory of the choice: this run plays at it all the same.
    static void Save(ComputerLevel level);
};
