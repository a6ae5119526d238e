// netwatch.h -- the network-down manager and the watch timer the game flow arms around its network
// steps (netcheckmgr.h); the quiz-finish task the game flow ends (quizfinish.h)
#pragma once

#include <cstdint>

#include "game/netcheckmgr.h"
#include "game/quizfinish.h"
