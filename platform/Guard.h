#pragma once

#include <functional>

class Dialogs;

// Runs one event handler. Whatever it throws stops it there and is shown in the standard
// error box; what it did before stays done, and nothing crosses into Qt's own frames.
void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler) noexcept;

// Shows `message` in the standard error box, with its full stop; a box that fails itself
// is swallowed, as there is nobody left to tell.
void ShowErrorBox(Dialogs& dialogs, const char* message) noexcept;
