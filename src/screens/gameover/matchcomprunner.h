// matchcomprunner.h -- the runner of the match composition screen at the start of a four-player or
// league match
//
//   MatchCompRunner_Create(game);                  // "Init FOURSTART", "Init LEAGUESTARTINTRO"
//   each frame: if (MatchCompRunner_IsFinished()) { MatchCompRunner_Delete(); next sequence; }
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CMatchComp;

class CMatchCompRunner : public PnTask {
public:
    explicit CMatchCompRunner(PnTask* parent);
    ~CMatchCompRunner() override;
    void Update() override;
    void Draw() override {}

    int32_t m_iState = 0; // 0 created, 1 running, 2 finished
    int32_t m_iSubStep = 0;
    CMatchComp* m_pComp = nullptr;
};

// Nothing while a runner exists.
void MatchCompRunner_Create(PnTask* parent);
// 1 without a runner or once it has finished.
int32_t MatchCompRunner_IsFinished();
// Deletes the runner (and a composition screen still running) at once.
void MatchCompRunner_Delete();
CMatchCompRunner* MatchCompRunner_Get();
