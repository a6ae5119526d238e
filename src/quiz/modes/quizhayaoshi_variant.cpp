// quizhayaoshi_variant.cpp -- what the buzzer quiz's variants do differently: the intro with the
// reveal systems, the reveal while the race runs, the penalty cover and the CPU's planned presses
#include "app/frametimer.h"
#include "displays/quizscreen/hayaoshidsp.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizhayaoshi.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/fastrensou.h"
#include "quiz/rules/fasttech.h"

namespace {

constexpr float kAssocIntro = 120.0f;
constexpr float kTechIntro = 60.0f;
constexpr float kVisualIntro = 120.0f;
constexpr float kWholeText = 999999.0f;
constexpr float kRevealTime = 900.0f;
constexpr float kVisualRandomDelay = 30.0f;

// Display slots of the reveal systems' start and end, the timer's gauge and digits and the
// question number.
constexpr int32_t kSlotReveal = 81;
constexpr int32_t kSlotGauge = 67;
constexpr int32_t kSlotDigits = 68;
constexpr int32_t kSlotNumber = 13;

void Request(int32_t slot, int32_t action, int32_t value)
{
    const int32_t data[5] = {value, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, data);
}

// Frames between association hints by the board's type.
float HintStep(int32_t type)
{
    switch (type) {
    case 0: return 90.0f;
    case 1: return 60.0f;
    default: {
        const int32_t n = FastRensouSystem_GetPanelNum();
        return n > 0 ? 15.0f / float(n) * 60.0f : 90.0f;
    }
    }
}

} // namespace

// ---- the intro

void CQuizHayaoshi::EnterIntro()
{
    m_pPanel->m_fReveal = 0.0f;
    const int32_t visualTutorial = m_iTutorial && m_iVariant == HVAR_VISUAL;
    m_pPanel->Command(visualTutorial ? ANSCMD_QUESTION_OFF : ANSCMD_QUESTION_ON, 0, 0);
    if (!m_iTutorial || m_iVariant == HVAR_PLAIN) {
        QuizFx_ShowHold(m_ButtonGroup.GetSprite(0), 0);
    }
    switch (m_iVariant) {
    case HVAR_ASSOC:
        m_pPanel->m_fReveal = kWholeText;
        FastRensouSystem_Create(this);
        HayaoshiCommonDsp_Create(this);
        FastRensouSystem_SetQuestion(&m_pPanel->m_Question, m_iSeed, m_iTutorial);
        HayaoshiCommonDsp_Reset();
        break;
    case HVAR_VISUAL:
        m_pPanel->m_fReveal = kWholeText;
        FastPanelSystem_Create(this);
        HayaoshiCommonDsp_Create(this);
        Request(kSlotReveal, 3, -3);
        HayaoshiCommonDsp_Reset();
        break;
    case HVAR_TECH:
        FastTechSystem_Create(this);
        FastTechSystem_SetQuestion(&m_pPanel->m_Question, m_iSeed, -1);
        Request(kSlotReveal, 3, -3);
        break;
    default: break;
    }
}

void CQuizHayaoshi::UpdateIntro()
{
    if (m_iTutorial) {
        RequestState(m_iVariant == HVAR_PLAIN ? BUZZ_TUTORIAL_PRESS : BUZZ_TUTORIAL_VARIANT, 0);
        return;
    }
    const float t = GetStateTime();
    switch (m_iVariant) {
    case HVAR_ASSOC:
        if (t > kAssocIntro) {
            QuizFx_Close(m_ButtonGroup.GetSprite(0));
            RequestState(BUZZ_RACE, 0);
        }
        break;
    case HVAR_TECH:
        if (t > kTechIntro) {
            FastTechSystem_Start();
            RequestState(BUZZ_RACE, 0);
        }
        break;
    case HVAR_VISUAL:
        if (t > kVisualIntro) {
            m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
            QuizFx_Close(m_ButtonGroup.GetSprite(0));
            FastPanelSystem_SetQuestion(m_iQuestionId, &m_pPanel->m_Question, m_iSeed);
            FastPanelSystem_ShowRate();
            CpuParam_SetupQuiz(FastPanelSystem_GetPattern());
            RequestState(BUZZ_RACE, 0);
        }
        break;
    default: RequestState(BUZZ_RACE, 0); break;
    }
}

void CQuizHayaoshi::ExitIntro()
{
    if (m_iVariant == HVAR_TECH || m_iVariant == HVAR_VISUAL) {
        if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
            w->SetPriority(7000);
            w->Request(4);
            m_iWindowOpen = 0;
        }
        SetTimerPos(248.0f, m_iVariant == HVAR_VISUAL ? 86.0f : 100.0f);
        Request(kSlotNumber, 3, -1);
    }
    if (PenaltyVariant()) {
        HayaoshiCommonDsp_Show(0);
    }
}

// ---- the race

void CQuizHayaoshi::RaceEntryVariant(int32_t firstTurn)
{
    if (firstTurn) {
        if (m_iVariant == HVAR_TECH) {
            m_iRevealSoundPort = FastTechSystem_PlaySpotSound();
        } else if (m_iVariant == HVAR_VISUAL) {
            m_iRevealSoundPort = FastPanelSystem_PlayRevealSound();
        }
    }
    if (HayaoshiCommonDsp_IsPenalty()) {
        ShowCover();
    }
}

void CQuizHayaoshi::RevealDuringRace(float elapsed)
{
    switch (m_iVariant) {
    case HVAR_ASSOC:
        // One hint a frame at most; the first at once.
        if (float(m_iRevealStep) * HintStep(FastRensouSystem_GetType()) < elapsed) {
            FastRensouSystem_OpenNext();
            m_iRevealStep++;
        }
        break;
    case HVAR_VISUAL: FastPanelSystem_SetOpenRate(elapsed / kRevealTime); break;
    case HVAR_TECH: FastTechSystem_SetProgress(elapsed, elapsed / kRevealTime); break;
    default: break;
    }
}

void CQuizHayaoshi::StopReveal()
{
    HideCover();
    if (m_iVariant == HVAR_TECH) {
        FastTechSystem_RestoreFrameTimer();
    }
}

void CQuizHayaoshi::HideCover()
{
    if (m_iVariant == HVAR_ASSOC) {
        FastRensouSystem_HideCover();
    } else if (m_iVariant == HVAR_VISUAL) {
        FastPanelSystem_HideCover();
    }
}

void CQuizHayaoshi::ShowCover()
{
    if (m_iVariant == HVAR_ASSOC) {
        FastRensouSystem_ShowCover();
    } else if (m_iVariant == HVAR_VISUAL) {
        FastPanelSystem_ShowCover();
    }
}

void CQuizHayaoshi::ScheduleCpuPress()
{
    if (m_iVariant == HVAR_PLAIN) {
        return; // the race presses for the CPU by itself
    }
    const int32_t k = m_iCpuPlanStep;
    if (m_iCpuTimerOn) {
        m_fCpuTimer -= FrameTimer_GetFrameDelta();
        if (m_fCpuTimer < 0.0f && (k == 0 || k == 1)) {
            m_iCpuTimerOn = 0;
            m_iCpuTimerFired = 1;
            m_iCpuPlanStep++;
            m_fCpuTimer = 0.0f;
            m_Race.m_bCpuPress = 1;
            return;
        }
    }
    const int32_t open = !m_iCpuTimerOn && (k == 0 || k == 1);
    switch (m_iVariant) {
    case HVAR_ASSOC:
        if (const CpuAssocPlan* p = CpuParam_GetAssocPlan(); p != nullptr && open && !m_iCpuTimerFired) {
            m_iCpuTimerOn = 1;
            m_fCpuTimer = float(p->time[k]);
            CpuParam_SetAnswerRate(p->rate[k]);
        }
        break;
    case HVAR_VISUAL: {
        const CpuVisualPlan* v = CpuParam_GetVisualPlan();
        const int32_t c = FastPanelSystem_GetOpenedCount();
        if (v == nullptr || !open) {
            break;
        }
        if (c < 0) {
            m_iCpuTimerOn = 1;
            m_fCpuTimer = float(v->time[k]);
            CpuParam_SetAnswerRate(v->rate[k]);
        } else if (!m_iCpuTimerFired && c > v->threshold[k]) {
            m_iCpuTimerOn = 1;
            m_fCpuTimer = jbRandomFloat(kVisualRandomDelay) + float(int32_t(v->delay[k])) * QuestionTime() / 100.0f;
            CpuParam_SetAnswerRate(v->rate[k]);
        }
        break;
    }
    case HVAR_TECH:
        if (FastTechSystem_IsCpuBuzzTime(QuestionTime() - m_fTimeLeft)) {
            m_Race.m_bCpuPress = 1;
        }
        break;
    default: break;
    }
}

// ---- the end

void CQuizHayaoshi::EndVariant()
{
    switch (m_iVariant) {
    case HVAR_VISUAL:
    case HVAR_TECH:
        Request(kSlotReveal, 3, -4);
        if (m_iVariant == HVAR_VISUAL) {
            FastPanelSystem_CloseFrame();
        } else {
            FastTechSystem_Delete();
        }
        Request(kSlotGauge, 2, 0);
        Request(kSlotDigits, 2, 0);
        ReopenWindow();
        break;
    case HVAR_ASSOC:
        FastRensouSystem_Delete();
        HayaoshiCommonDsp_Delete();
        break;
    default: break;
    }
}

void CQuizHayaoshi::DeleteVariantSystems()
{
    switch (m_iVariant) {
    case HVAR_VISUAL:
        FastPanelSystem_Delete();
        HayaoshiCommonDsp_Delete();
        break;
    case HVAR_TECH: FastTechSystem_Delete(); break;
    case HVAR_ASSOC:
        FastRensouSystem_Delete();
        HayaoshiCommonDsp_Delete();
        break;
    default: break;
    }
}
