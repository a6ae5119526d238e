// fasttech_minimal.cpp -- the least technical reveal: the pattern from the quiz sub-manager, the
// reveal's run and stop, the CPU member's buzz time and the spotlight sound, without drawing
#include "quiz/rules/fasttech.h"

#include "framework/task/pntask.h"
#include "game/param/cpuparam.h"
#include "quiz/data/quizmgr.h"
#include "quiz/modes/quizfx.h"
#include "screens/flow/tutorial.h"

namespace {

constexpr int32_t kPatternSpot = 2;
constexpr int32_t kPatternFly = 5;
constexpr int32_t kSubQueryPattern = 13;

class CFastTechSystem : public PnTask {
public:
    explicit CFastTechSystem(PnTask* parent) : PnTask(parent) { s_pThis = this; }
    ~CFastTechSystem() override
    {
        if (s_pThis == this) {
            s_pThis = nullptr;
        }
    }
    static CFastTechSystem* s_pThis;
    int32_t m_iPattern = 0;
    int32_t m_iRunning = 0;
    int32_t m_iStopped = 0;
    float m_fCpuDelay = 0.0f;
    float m_fRate = 0.0f;
};
CFastTechSystem* CFastTechSystem::s_pThis;

CFastTechSystem* Sys() { return CFastTechSystem::s_pThis; }

} // namespace

// Minimal: the CPU member of every pattern buzzes by the spotlight patterns' rule (its time from
// CPU parameter 69, 73 in pattern 5); the six reveals are not drawn until the technical reveal's
// issue.
void FastTechSystem_Create(PnTask* parent)
{
    if (Sys() == nullptr) {
        new CFastTechSystem(parent);
    }
}
// Minimal: see FastTechSystem_Create.
void FastTechSystem_Delete()
{
    if (CFastTechSystem* s = Sys()) {
        s->Kill();
        CFastTechSystem::s_pThis = nullptr;
    }
}
// Minimal: see FastTechSystem_Create.
int32_t FastTechSystem_QueryPattern() { return QuizMgr_SubQuery(kSubQueryPattern, 0, 0); }
// Minimal: see FastTechSystem_Create.
void FastTechSystem_SetQuestion(CQuizQuestion*, int32_t, int32_t pattern)
{
    CFastTechSystem* s = Sys();
    if (s == nullptr) {
        return;
    }
    const int32_t p = pattern < 0 ? FastTechSystem_QueryPattern() : pattern;
    s->m_iPattern = p < 0 ? 0 : p;
    s->m_iRunning = s->m_iStopped = 0;
    s->m_fCpuDelay = CpuParam_GetFloat(s->m_iPattern == kPatternFly ? 73 : 69) * 60.0f;
}
// Minimal: see FastTechSystem_Create.
void FastTechSystem_Start()
{
    if (Sys() != nullptr) {
        Sys()->m_iRunning = 1;
    }
}
// Minimal: see FastTechSystem_Create.
void FastTechSystem_SetProgress(float, float rate)
{
    if (Sys() != nullptr) {
        Sys()->m_fRate = rate;
    }
}
// Minimal: see FastTechSystem_Create.
void FastTechSystem_Stop()
{
    if (Sys() != nullptr) {
        Sys()->m_iStopped = 1;
    }
}
// Minimal: see FastTechSystem_Create.
void FastTechSystem_RestoreFrameTimer() {}
// Minimal: see FastTechSystem_Create.
int32_t FastTechSystem_IsCpuBuzzTime(float elapsed)
{
    const CFastTechSystem* s = Sys();
    if (s == nullptr || Tutorial_IsRunning() || s->m_iPattern > kPatternFly) {
        return 0;
    }
    return elapsed > s->m_fCpuDelay ? 1 : 0;
}
// Minimal: see FastTechSystem_Create.
int32_t FastTechSystem_PlaySpotSound()
{
    return Sys() != nullptr && Sys()->m_iPattern == kPatternSpot ? QuizFx_PlaySe("se/spot_ido.adx", 507) : -1;
}
// Minimal: see FastTechSystem_Create.
void FastTechSystem_ShowCover() {}
// Minimal: see FastTechSystem_Create.
void FastTechSystem_HideCover() {}
// Minimal: the hidden panels are not built yet.
void Delete_FastWormEatenSystem() {}
// Minimal: see FastTechSystem_Create.
int32_t FastTechSystem_GetPattern() { return Sys() != nullptr ? Sys()->m_iPattern : 0; }
// Minimal: see FastTechSystem_Create.
int32_t FastTechSystem_IsRunning() { return Sys() != nullptr ? Sys()->m_iRunning : 0; }
// Minimal: see FastTechSystem_Create.
int32_t FastTechSystem_IsStopped() { return Sys() != nullptr ? Sys()->m_iStopped : 0; }
