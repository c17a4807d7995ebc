#pragma once

#include "Dialogs.h"

#include <QString>

// How names appear on screen. The name itself is never changed: it stays whole in the
// game and in its saves.

// The longest name shown whole, the most a name box takes; a longer one (only a hand-made
// saved game holds one) is cut to this length with "…" as its last character, so that a
// box stays on screen.
inline constexpr int LongestShownName = LongestInput;
QString ShownName(const QString& name);

// `title` as the window's caption shows it: Qt would otherwise take "[*]" for the mark
// of unsaved changes and drop it.
QString LiteralWindowTitle(const QString& title);
