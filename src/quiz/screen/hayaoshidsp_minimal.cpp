// hayaoshidsp_minimal.cpp -- the least common display of the buzzer quizzes and the least quiz
// display manager: the miss counts, penalty clocks and parts on view, without their sprites
#include "quiz/screen/hayaoshidsp.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/param/gameparam.h"
#include "quiz/modes/quizfx.h"
#include "screens/flow/guide.h"
#include "screens/flow/tutorial.h"

namespace {

constexpr int32_t kVisualKind = 3;
constexpr int32_t kGuideAfterPenalty = 3;

class CHayaoshiCommonDsp : public PnTask {
public:
    explicit CHayaoshiCommonDsp(PnTask* parent);
    ~CHayaoshiCommonDsp() override;
    void Update() override;

    int32_t m_iPenaltyFrames = 0;
    int32_t m_iPenaltyShown = 0;
    int32_t m_iRivalPenaltyShown = 0;
    float m_fPenaltyTime = 0.0f;
    float m_fRivalPenaltyTime = 0.0f;
    int32_t m_iMissCount = 0;
    int32_t m_iRivalMissCount = 0;
    int32_t m_iTimerRunning = 0;
    int32_t m_iSkipGuide = 0;
};

CHayaoshiCommonDsp* g_pDsp;

CHayaoshiCommonDsp::CHayaoshiCommonDsp(PnTask* parent) : PnTask(parent)
{
    g_pDsp = this;
    const int32_t row = GameMgr_GetQuizKind() == kVisualKind ? 0 : 1;
    // The getter logs a league outside 0-5 and reads column 0.
    m_iPenaltyFrames = int32_t(float(GameParam_GetQuizPenaltySec(row, Game_GetGameLeague())) * 60.0f);
}

CHayaoshiCommonDsp::~CHayaoshiCommonDsp()
{
    if (g_pDsp == this) {
        g_pDsp = nullptr;
    }
}

void CHayaoshiCommonDsp::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    if (m_fPenaltyTime > 0.0f) {
        if (m_iTimerRunning) {
            m_fPenaltyTime = m_fPenaltyTime - dt > 0.0f ? m_fPenaltyTime - dt : 0.0f;
        }
    } else {
        if (m_iPenaltyShown) {
            if (!Tutorial_IsRunning() && m_iRivalMissCount < 2) {
                QuizFx_PlayVoice("system_mirk/mirk_000000131.adx", 1365);
            }
            m_iPenaltyShown = 0;
            if (!Tutorial_IsRunning() && m_iSkipGuide == 0) {
                GuideMgr_FadeIn(kGuideAfterPenalty);
            }
        }
        m_iSkipGuide = 0;
    }
    if (m_fRivalPenaltyTime > 0.0f) {
        if (m_iTimerRunning) {
            m_fRivalPenaltyTime = m_fRivalPenaltyTime - dt > 0.0f ? m_fRivalPenaltyTime - dt : 0.0f;
        }
    } else {
        m_iRivalPenaltyShown = 0;
    }
}

} // namespace

// Minimal: the counts and clocks of the common display; its marks, banners and countdown sprites
// wait for the quiz screen parts' issue.
void HayaoshiCommonDsp_Create(PnTask* parent)
{
    if (g_pDsp == nullptr) {
        new CHayaoshiCommonDsp(parent);
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_Delete()
{
    if (g_pDsp != nullptr) {
        g_pDsp->Kill();
        g_pDsp = nullptr;
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_Reset()
{
    if (CHayaoshiCommonDsp* d = g_pDsp) {
        d->m_fPenaltyTime = d->m_fRivalPenaltyTime = 0.0f;
        d->m_iPenaltyShown = d->m_iRivalPenaltyShown = d->m_iTimerRunning = d->m_iSkipGuide = 0;
        d->m_iMissCount = d->m_iRivalMissCount = 0;
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_Show(int32_t kind)
{
    if (g_pDsp != nullptr && kind == 2) {
        QuizFx_PlayVoice("system_mirk/mirk_000000143.adx", 1370);
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_Hide(int32_t) {}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_SelfMiss()
{
    if (CHayaoshiCommonDsp* d = g_pDsp) {
        d->m_fPenaltyTime = float(d->m_iPenaltyFrames);
        d->m_iSkipGuide = 0;
        d->m_iMissCount++;
        d->m_fRivalPenaltyTime = d->m_fRivalPenaltyTime < 0.0f ? d->m_fRivalPenaltyTime : 0.0f;
        if (d->m_iMissCount < 2) {
            d->m_iPenaltyShown = 1;
        }
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_RivalMiss()
{
    if (CHayaoshiCommonDsp* d = g_pDsp) {
        d->m_fRivalPenaltyTime = float(d->m_iPenaltyFrames);
        d->m_iRivalMissCount++;
        if (d->m_fPenaltyTime > 0.0f) {
            d->m_iSkipGuide = 1;
            d->m_fPenaltyTime = 0.0f;
        }
        if (d->m_iRivalMissCount < 2) {
            d->m_iRivalPenaltyShown = 1;
        }
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_StartTimer()
{
    if (g_pDsp != nullptr) {
        g_pDsp->m_iTimerRunning = 1;
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_StopTimer()
{
    if (g_pDsp != nullptr) {
        g_pDsp->m_iTimerRunning = 0;
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_CancelPenalty()
{
    if (CHayaoshiCommonDsp* d = g_pDsp; d != nullptr && d->m_fPenaltyTime > 0.0f) {
        d->m_iSkipGuide = 1;
        d->m_fPenaltyTime = 0.0f;
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
void HayaoshiCommonDsp_CancelRivalPenalty()
{
    if (CHayaoshiCommonDsp* d = g_pDsp) {
        d->m_fRivalPenaltyTime = d->m_fRivalPenaltyTime < 0.0f ? d->m_fRivalPenaltyTime : 0.0f;
    }
}
// Minimal: see HayaoshiCommonDsp_Create.
int32_t HayaoshiCommonDsp_IsPenalty() { return g_pDsp != nullptr && g_pDsp->m_fPenaltyTime > 0.0f ? 1 : 0; }
// Minimal: see HayaoshiCommonDsp_Create.
int32_t HayaoshiCommonDsp_IsRivalPenalty() { return g_pDsp != nullptr && g_pDsp->m_fRivalPenaltyTime > 0.0f ? 1 : 0; }
// Minimal: see HayaoshiCommonDsp_Create.
int32_t HayaoshiCommonDsp_GetMissCount() { return g_pDsp != nullptr ? g_pDsp->m_iMissCount : 0; }
// Minimal: see HayaoshiCommonDsp_Create.
int32_t HayaoshiCommonDsp_GetRivalMissCount() { return g_pDsp != nullptr ? g_pDsp->m_iRivalMissCount : 0; }
// Minimal: see HayaoshiCommonDsp_Create.
int32_t HayaoshiCommonDsp_IsDisqualified() { return HayaoshiCommonDsp_GetMissCount() > 1 ? 1 : 0; }
// Minimal: see HayaoshiCommonDsp_Create.
int32_t HayaoshiCommonDsp_IsRivalDisqualified() { return HayaoshiCommonDsp_GetRivalMissCount() > 1 ? 1 : 0; }
// Minimal: see HayaoshiCommonDsp_Create.
int32_t HayaoshiCommonDsp_GetPenaltyFrames() { return g_pDsp != nullptr ? g_pDsp->m_iPenaltyFrames : 0; }

// ---- the quiz display manager

namespace {

constexpr int32_t kDspParts = 6;

class CQuizDspMgr : public PnTask {
public:
    explicit CQuizDspMgr(PnTask* parent) : PnTask(parent) {}
    int32_t m_aOpen[kDspParts] = {};
};

CQuizDspMgr* g_pQuizDspMgr;

// Sounds of the parts that have one when opened.
struct PartSound {
    int32_t part;
    const char* path;
    int32_t column;
};
const PartSound kPartSounds[] = {
    {0, "se/Joho_Open.adx", 285}, {4, "se/Move_To.adx", 314}, {5, "se/Move_From.adx", 313}};

} // namespace

// Minimal: the manager keeps which part is on view; its sprites wait for the quiz screen parts'
// issue.
int32_t QuizDspMgr_Create(PnTask* parent)
{
    if (g_pQuizDspMgr != nullptr) {
        return 0;
    }
    g_pQuizDspMgr = new CQuizDspMgr(parent);
    return 1;
}
// Minimal: see QuizDspMgr_Create.
int32_t QuizDspMgr_Delete()
{
    if (g_pQuizDspMgr == nullptr) {
        return 0;
    }
    g_pQuizDspMgr->Kill();
    g_pQuizDspMgr = nullptr;
    return 1;
}
// Minimal: see QuizDspMgr_Create.
void QuizDspMgr_Open(int32_t part, int32_t)
{
    if (g_pQuizDspMgr == nullptr) {
        DebugLog("g_pQuizDspMgr == NULL");
        return;
    }
    if (part < 0 || part >= kDspParts || part == 1) {
        return;
    }
    for (const PartSound& s : kPartSounds) {
        if (s.part == part) {
            QuizFx_PlaySe(s.path, s.column);
        }
    }
    // The arrows play once and hide by themselves.
    g_pQuizDspMgr->m_aOpen[part] = (part == 2 || part == 3) ? 0 : 1;
}
// Minimal: see QuizDspMgr_Create.
void QuizDspMgr_Close(int32_t part)
{
    if (g_pQuizDspMgr == nullptr) {
        DebugLog("g_pQuizDspMgr == NULL");
        return;
    }
    if (part == 0 || part == 4 || part == 5) {
        g_pQuizDspMgr->m_aOpen[part] = 0;
    }
}
// Minimal: see QuizDspMgr_Create.
int32_t QuizDspMgr_IsOpen(int32_t part)
{
    return g_pQuizDspMgr != nullptr && part >= 0 && part < kDspParts ? g_pQuizDspMgr->m_aOpen[part] : 0;
}
