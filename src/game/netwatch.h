// netwatch.h -- the network-down manager and the watch timer the game flow arms around its network
// steps (netcheckmgr.h); the quiz-finish task the game flow ends
#pragma once

#include <cstdint>

#include "game/netcheckmgr.h"

// Minimal: until the quiz-finish synchronisation exists, nothing to kill.
void QuizFinishTask_Kill();
