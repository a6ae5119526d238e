// netwatch.h -- the network-down manager and the watch timer the game flow arms around its network
// steps; the quiz-finish task the game flow ends
#pragma once

#include <cstdint>

#include "app/misc/stopwatch.h"

class PnTask;

// A CTimer that also remembers the network status it was armed with.
class CNetWatchTimer : public CTimer {
public:
    int32_t m_StartNetStatus = 0;
};

// Minimal: until the network-down manager exists, a task under the parent that does nothing; Kill
// kills it and forgets it.
void NetCheckMgr_Create(PnTask* parent); // NetCheckMgr(parent)
void NetCheckMgr_Kill();
PnTask* NetCheckMgr_Get();

// Minimal: until the quiz-finish synchronisation exists, nothing to kill.
void QuizFinishTask_Kill();
