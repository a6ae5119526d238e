// netwatch.h -- the network-down manager and the watch timer the game flow arms around its network
// steps; the match managers' and quiz-finish tasks' hooks the game flow calls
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

// Minimal: until the match managers exist, no manager: scores 0, hooks that do nothing.
int32_t GameMgr_GetMyScore();
int32_t GameMgr_GetRivalScore();
void GameMgr_Pause();
void GameMgr_Resume();
void GameMgr_CountNewsQuiz();
void GameMgr_RecordAnswer(int32_t a);
void GameMgr_RecordNoAnswer();
void GameMgr2_CountSpecialQuiz();
void GameMgr2_BeginQuizRecord(int32_t a);
void GameMgr2_EndQuizRecord();
