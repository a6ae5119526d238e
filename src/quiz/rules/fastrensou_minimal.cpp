// fastrensou_minimal.cpp -- the least association hint board: nine whole panels opened in order,
// the cover, without drawing
#include "quiz/rules/fastrensou.h"

#include "framework/task/pntask.h"
#include "quiz/modes/quizfx.h"

namespace {

constexpr int32_t kPanels = 9;

class CFastRensouSystem : public PnTask {
public:
    explicit CFastRensouSystem(PnTask* parent) : PnTask(parent) { s_pThis = this; }
    ~CFastRensouSystem() override
    {
        if (s_pThis == this) {
            s_pThis = nullptr;
        }
    }
    static CFastRensouSystem* s_pThis;
    CQuizQuestion* m_pQuestion = nullptr;
    int32_t m_iSeed = 0;
    int32_t m_iType = 0;
    int32_t m_iOpened = 0;
    int32_t m_iCover = 0;
};
CFastRensouSystem* CFastRensouSystem::s_pThis;

CFastRensouSystem* Sys() { return CFastRensouSystem::s_pThis; }

} // namespace

// Minimal: every board is the whole-panel board (type 0, nine steps); the split board and the
// panels' drawing wait for the hint board's issue.
void FastRensouSystem_Create(PnTask* parent)
{
    if (Sys() == nullptr) {
        new CFastRensouSystem(parent);
    }
}
// Minimal: see FastRensouSystem_Create.
void FastRensouSystem_Delete()
{
    if (CFastRensouSystem* s = Sys()) {
        s->Kill();
        CFastRensouSystem::s_pThis = nullptr;
    }
}
// Minimal: see FastRensouSystem_Create.
void FastRensouSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t)
{
    if (CFastRensouSystem* s = Sys()) {
        s->m_pQuestion = question;
        s->m_iSeed = seed;
        s->m_iOpened = 0;
    }
}
// Minimal: see FastRensouSystem_Create.
int32_t FastRensouSystem_GetType() { return Sys() != nullptr ? Sys()->m_iType : 0; }
// Minimal: see FastRensouSystem_Create.
int32_t FastRensouSystem_GetPanelNum() { return Sys() != nullptr ? kPanels : 0; }
// Minimal: see FastRensouSystem_Create.
void FastRensouSystem_OpenNext()
{
    CFastRensouSystem* s = Sys();
    if (s == nullptr || s->m_iOpened >= kPanels) {
        return;
    }
    QuizFx_PlaySe("se/panel_open.adx", 456);
    s->m_iOpened++;
}
// Minimal: see FastRensouSystem_Create.
void FastRensouSystem_ShowCover()
{
    if (Sys() != nullptr) {
        Sys()->m_iCover = 1;
    }
}
// Minimal: see FastRensouSystem_Create.
void FastRensouSystem_HideCover()
{
    if (Sys() != nullptr) {
        Sys()->m_iCover = 0;
    }
}
// Minimal: see FastRensouSystem_Create.
int32_t FastRensouSystem_GetOpenedNum() { return Sys() != nullptr ? Sys()->m_iOpened : 0; }
// Minimal: see FastRensouSystem_Create.
int32_t FastRensouSystem_IsCoverShown() { return Sys() != nullptr ? Sys()->m_iCover : 0; }
