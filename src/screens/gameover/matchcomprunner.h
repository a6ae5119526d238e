// matchcomprunner.h -- the runner of the match composition screen at the start of a four-player or
// league match
//
//   MatchCompRunner_Create(game);                  // "Init FOURSTART", "Init LEAGUESTARTINTRO"
//   each frame: if (MatchCompRunner_IsFinished()) { MatchCompRunner_Delete(); next sequence; }
#pragma once

#include <cstdint>

#include "screens/screentask.h"

class CMatchComp;

enum MatchCompRunnerPhase : int32_t {
    MATCHCOMPRUNNER_CREATED = 0,  // made: it runs from the next step
    MATCHCOMPRUNNER_RUNNING = 1,  // the composition screen created, then waited for to its end
    MATCHCOMPRUNNER_FINISHED = 2, // the screen deleted: the flow moves on
};

// Its phase (m_Phase) is one of MATCHCOMPRUNNER_*, a row of kPhases.
class CMatchCompRunner : public CScreenTask<CMatchCompRunner> {
public:
    explicit CMatchCompRunner(PnTask* parent);
    ~CMatchCompRunner() override;
    void Update() override;
    void Draw() override {}

    int32_t m_iSubStep = 0; // running: 0 before the composition screen is created, then 1
    CMatchComp* m_pComp = nullptr;

private:
    void Start();
    void Run();
    static const ScreenPhase<CMatchCompRunner> kPhases[];
};

// Nothing while a runner exists.
void MatchCompRunner_Create(PnTask* parent);
// 1 without a runner or once it has finished.
int32_t MatchCompRunner_IsFinished();
// Deletes the runner (and a composition screen still running) at once.
void MatchCompRunner_Delete();
CMatchCompRunner* MatchCompRunner_Get();
