#pragma once

// Set by a hit, read and cleared by the board click in the same event; false whenever no
// board click is being handled. Lives with the rest of the game state, but a shot sets it.
extern bool HitAgain;
