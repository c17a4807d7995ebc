#pragma once

#include <functional>

class Dialogs;

// Runs one event handler. Whatever it throws stops it there and is shown in the standard
// error box; what it did before stays done, and nothing crosses into Qt's own frames.
void RunGuarded(Dialogs& dialogs, const std::function<void()>& handler) noexcept;
