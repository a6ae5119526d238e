// matchcomprunner.cpp -- the match composition runner: creates the composition screen, waits for
// its final state, deletes it and reports itself finished
#include "screens/gameover/matchcomprunner.h"

#include "displays/ingame/guide.h"
#include "displays/widgets/generalbar.h"
#include "render/layers/drawlayer.h"
#include "screens/flow/matchcomp.h"

// Each phase: the phase after, and its step, which goes on (in its first frame; once the composition
// has reached its final state).
const ScreenPhase<CMatchCompRunner> CMatchCompRunner::kPhases[] = {
    {MATCHCOMPRUNNER_CREATED, "created", 0.0f, MATCHCOMPRUNNER_RUNNING, &CMatchCompRunner::Start},
    {MATCHCOMPRUNNER_RUNNING, "running", 0.0f, MATCHCOMPRUNNER_FINISHED, &CMatchCompRunner::Run},
    {MATCHCOMPRUNNER_FINISHED, "finished", 0.0f, MATCHCOMPRUNNER_FINISHED, nullptr},
};

CMatchCompRunner* MatchCompRunner_Get() { return CMatchCompRunner::Get(); }

CMatchCompRunner::CMatchCompRunner(PnTask* parent) : CScreenTask(parent) {}

CMatchCompRunner::~CMatchCompRunner()
{
    delete m_pComp;
    m_pComp = nullptr;
}

void CMatchCompRunner::Update() { RunRows(kPhases); }

void CMatchCompRunner::Start()
{
    m_iSubStep = 0;
    GoOn();
}

void CMatchCompRunner::Run()
{
    if (m_iSubStep == 0) {
        m_pComp = new CMatchComp(this);
        m_iSubStep = 1;
    } else if (m_pComp == nullptr || m_pComp->m_Phase.Phase() >= CMatchComp::kFinalState) {
        delete m_pComp;
        m_pComp = nullptr;
        m_iSubStep = 0;
        GoOn();
    }
}

void MatchCompRunner_Create(PnTask* parent)
{
    if (CMatchCompRunner::Create(parent) == nullptr) {
        return;
    }
    GuideMgr_FadeOut();
    DrawLayer_ClearFlag();
    if (GeneralBar_GetPartState(0) == 0) {
        const GeneralBarParam open(3);
        GeneralBar_SendCommand(0, GENERALBAR_OPEN, &open);
    }
}

int32_t MatchCompRunner_IsFinished()
{
    const CMatchCompRunner* runner = CMatchCompRunner::Get();
    return runner == nullptr || runner->m_Phase.Phase() >= MATCHCOMPRUNNER_FINISHED ? 1 : 0;
}

// At once, through its destructor (which forgets it), not through a kill.
void MatchCompRunner_Delete() { delete CMatchCompRunner::Get(); }
