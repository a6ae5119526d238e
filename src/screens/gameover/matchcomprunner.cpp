// matchcomprunner.cpp -- the match composition runner: creates the composition screen, waits for
// its final state, deletes it and reports itself finished
#include "screens/gameover/matchcomprunner.h"

#include "displays/ingame/guide.h"
#include "displays/widgets/generalbar.h"
#include "render/layers/drawlayer.h"
#include "screens/flow/matchcomp.h"

namespace {
CMatchCompRunner* g_pRunner = nullptr;
} // namespace

CMatchCompRunner* MatchCompRunner_Get() { return g_pRunner; }

CMatchCompRunner::CMatchCompRunner(PnTask* parent) : PnTask(parent) {}

CMatchCompRunner::~CMatchCompRunner()
{
    delete m_pComp;
    m_pComp = nullptr;
    if (g_pRunner == this) {
        g_pRunner = nullptr;
    }
}

void CMatchCompRunner::Update()
{
    switch (m_iState) {
    case 0:
        m_iState = 1;
        m_iSubStep = 0;
        break;
    case 1:
        if (m_iSubStep == 0) {
            m_pComp = new CMatchComp(this);
            m_iSubStep = 1;
        } else if (m_pComp == nullptr || m_pComp->m_iState >= CMatchComp::kFinalState) {
            delete m_pComp;
            m_pComp = nullptr;
            m_iState = 2;
            m_iSubStep = 0;
        }
        break;
    default: break;
    }
}

void MatchCompRunner_Create(PnTask* parent)
{
    if (g_pRunner != nullptr) {
        return;
    }
    g_pRunner = new CMatchCompRunner(parent);
    GuideMgr_FadeOut();
    DrawLayer_ClearFlag();
    if (GeneralBar_GetPartState(0) == 0) {
        const GeneralBarParam open(3);
        GeneralBar_SendCommand(0, GENERALBAR_OPEN, &open);
    }
}

int32_t MatchCompRunner_IsFinished() { return g_pRunner == nullptr || g_pRunner->m_iState >= 2 ? 1 : 0; }

void MatchCompRunner_Delete()
{
    if (g_pRunner != nullptr) {
        CMatchCompRunner* r = g_pRunner;
        g_pRunner = nullptr;
        delete r;
    }
}
