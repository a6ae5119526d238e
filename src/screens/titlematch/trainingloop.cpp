// trainingloop.cpp -- the training quiz loop: states, question phases, course rules, effects; its
// HUD (layout row 121: level, needed, clear-target lamps, best and current run) is in
// trainingloop_hud.cpp
//
//   [states]   start dialog -> intro (120) -> playing -> time up (15) -> end dialog (150 fade, 180)
//   [phases]   0 draw or take the question, 1 wait until it is ready and start it, 2 judged
//   [course]   sets of 20, needed correct, sets to clear, the last level's run of 100
//   [effects]  answer pause, level-up, set cleared, set failed, remaining misses, today's quiz result
#include "screens/titlematch/trainingloop.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/todayquizdata.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "game/quizfinish.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/todaysquiz.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/titleselect.h"
#include "screens/items/nicknamemgr.h"
#include "screens/titlematch/internal/trainingloop_parts.h"
#include "screens/titlematch/training.h"
#include "screens/titlematch/trainingsub.h"

using namespace trainingloop;

namespace {

constexpr int32_t kHudLayout = 121;
constexpr int32_t kDialogValue = 3000;
constexpr int32_t kSingleType = 41, kPairType = 42, kGenre = 9;
constexpr uint32_t kIdMask = 0x0FFFFFFFu;
constexpr float kIntroFrames = 120.0f, kReturnFrames = 5.0f, kFadeFrames = 150.0f, kEndedFrames = 180.0f;
constexpr float kEndDelayFrames = 15.0f;
constexpr int32_t kFrameX = 240, kFrameY = 330;
constexpr int32_t kSlotFrameA = 67, kSlotFrameB = 68, kSlotBanner = 11;
constexpr int32_t kCorrectCap = 9999;
constexpr int32_t kCourseRun = 100;
constexpr int32_t kReactionZero = 0, kReactionCleared = 900, kReactionEnd = 700;
// The frames today's quiz and the day question wait before they start.
constexpr float kTodayWait = 84.0f, kDayWait = 42.0f;
// With a today's quiz owed the intro starts at 90 (30 frames to the question); its result runs
// from 180 down, the HUD back at 120; the markers' out clip.
constexpr float kTodayIntroStart = 90.0f, kTodayResultFrames = 180.0f, kTodayHudBack = 120.0f;
constexpr int32_t kMarkerOutClip = 2;

// How long each effect runs (the level-up then runs its second timer of 240).
constexpr float kEffectFrames[TRFX_COUNT] = {60.0f, 240.0f, 180.0f, 360.0f, 150.0f};

void PlaySe(const char* path, int32_t column) { FlowSound_PlaySe(path, column); }

bool Passed(float before, float now, float mark) { return now >= mark && before < mark; }

void RequestDisplay(int32_t slot, int32_t action, int32_t value, float x, float y, float scale)
{
    int32_t words[5] = {value, 0, 0, 0, 0};
    memcpy(&words[1], &x, sizeof x);
    memcpy(&words[2], &y, sizeof y);
    memcpy(&words[4], &scale, sizeof scale);
    ScrDspMgr_Request(slot, action, words);
}

void GeneralBarChange(int32_t part, int32_t value)
{
    const GeneralBarParam p(value);
    GeneralBar_SendCommand(part, GENERALBAR_CHANGE, &p);
}

int32_t FormatChance(int32_t column)
{
    return g_pGameParam != nullptr
               ? GameParam_GetTraining(std::min(Training_Module().level, TRAINING_LAST_LEVEL), column)
               : 50;
}

// A new single-training question: the level's spread and format chances.
void DrawNewQuestion(uint32_t* id, uint32_t* seed)
{
    TrainingModule& m = Training_Module();
    int32_t format = -1, levelArg = 0;
    if (Training_IsPair()) {
        levelArg = int32_t(jbRandomInt(3));
    } else {
        const int32_t row = std::min(m.level, TRAINING_LAST_LEVEL);
        const int32_t spread = m.course[row].spread;
        levelArg = m.level < TRAINING_LAST_LEVEL && spread > 0 ? int32_t(jbRandomInt(uint32_t(spread) + 1)) : 0;
        const int32_t r = int32_t(jbRandomInt(100));
        const int32_t four = FormatChance(4), seven = FormatChance(5);
        format = r < four ? 4 : r < four + seven ? 7 : 1;
    }
    const int32_t lot = QuizMgr_LotQuiz(Training_IsPair() ? kPairType : kSingleType, format, kGenre, levelArg, -1, -1);
    DebugLog("SET QUIZ SUB DONE [%x]", lot);
    *id = uint32_t(lot) & kIdMask;
    *seed = uint32_t(QuizMgr_GetRandomSeed());
    m.pendingId = *id;
    m.pendingSeed = *seed;
}

// True once the dialog open has reported done, or none is open; an open one is closed then.
bool ClosedWhenDone(CSysDialog* dialog, int32_t* open)
{
    if (*open && SysDialog_Update(dialog) == 0) {
        return false;
    }
    if (*open) {
        SysDialog_Close(dialog);
        *open = 0;
    }
    return true;
}

bool UsableQuestion(uint32_t id)
{
    uint8_t rec[16] = {};
    if (QuizMgr_GetIndexRecord(rec, int32_t(id)) == 0) {
        return false;
    }
    const int32_t format = rec[8];
    return (format == 7 || format == 1 || format == 4) && QuizMgr_IsValidQuizId(int32_t(id), 0) != 0;
}

} // namespace

// ---- [states]

// The plates from the players' data as it is now: the own (seat 0) and, in pair training, the
// partner's (the rival's seat 1), both of the training's kind.
void CTrainingQuizLoop::SetupNamePlates()
{
    m_OwnPlate.Release();
    m_OwnPlate.Init(kNamePlateKind);
    m_OwnPlate.SetPlayer(0, 0, 0);
    m_OwnPlate.SetPriority(kOwnPlatePriority);
    m_PartnerPlate.Release();
    if (Training_IsPair()) {
        m_PartnerPlate.Init(kNamePlateKind);
        m_PartnerPlate.SetPlayer(1, 1, 0);
        m_PartnerPlate.SetPriority(kPartnerPlatePriority);
    }
}

void CTrainingQuizLoop::Init(CV2Training* scene)
{
    m_pScene = scene;
    m_iMember = Training_IsPair() ? Game_GetMyMemberNo() : 0;
    SetupNamePlates();
    m_iRewardLock = Training_IsLockedOrOffline() ? 1 : 0;
    const int32_t mode = Training_Module().mode;
    const int32_t definition = Training_IsPair() ? 81 : mode == TRAINING_PAIR_FIXED ? 88 : 18;
    m_iStartOpen = SysDialog_Open(&m_StartDialog, 1, definition, kDialogValue, nullptr, 0) != 0 ? 1 : 0;
    m_pInfobar = std::make_unique<CInfobar>();
    m_Hud.Create(kHudLayout);
    if (CSprite* frame = m_Hud.GetSprite(TRHUD_FRAME)) {
        FlowSprite_PlayOnce(frame, Training_IsPair() ? 2 : 0);
    }
    for (int32_t i = 1; i < TRHUD_SPRITES; ++i) {
        if (CSprite* s = m_Hud.GetSprite(i)) {
            s->SetVisible(0);
        }
    }
    if (Training_IsPair()) {
        InitPair();
    } else if (CPlayerData* p = Training_Module().player) {
        // The day's first training asks today's question first; the day is stored at once.
        PlayerStatus& status = p->m_ICCardData.m_PlayerStatus;
        m_iDayDue = status.IsNewQuizDay();
        status.SetTodaysQuizTime();
        ReadTodaysQuiz(*p);
    }
}

void CTrainingQuizLoop::ReadTodaysQuiz(const CPlayerData& player)
{
    const TeamQuestionData& q = player.m_TeamQuestion;
    if (player.m_iMobileUser == 0 || q.TeamQueNum == 0) {
        return;
    }
    m_iTodayOwed = 1;
    m_iTodayCount = q.TeamQueNum;
    // The team's text as the answer brought it: its size kept within the block, never past it.
    const size_t size = size_t(std::clamp(q.TeamQueSize, 0, int32_t(sizeof(q.TeamQuestion))));
    const std::string text(q.TeamQuestion, strnlen(q.TeamQuestion, size));
    m_pTodayRecord = std::make_unique<CTodayQuizData>(text.c_str());
}

void CTrainingQuizLoop::DetachTodayRecord()
{
    if (m_pTodayRecord != nullptr && QuizMgr_GetTodaysQuizData() == m_pTodayRecord.get()) {
        QuizMgr_SetTodaysQuizData(nullptr);
    }
}

void CTrainingQuizLoop::Release()
{
    StopGaugeSound();
    DetachTodayRecord();
    m_pTodayRecord.reset();
    m_OwnPlate.Release();
    m_PartnerPlate.Release();
    m_GoalPlate.Release();
    m_LastPlate.Release();
    m_iGoalShown = m_iLastShown = 0;
    GeneralBarChange(1, -1);
    const GeneralBarParam closed(-1);
    GeneralBar_SendCommand(1, GENERALBAR_CLOSE, &closed);
    GeneralBar_SendCommand(2, GENERALBAR_CLOSE, &closed);
    if (m_iStartOpen) {
        SysDialog_Close(&m_StartDialog);
        m_iStartOpen = 0;
    }
    if (m_iEndOpen) {
        SysDialog_Close(&m_EndDialog);
        m_iEndOpen = 0;
    }
    m_Hud.Release();
    m_pInfobar.reset();
}

void CTrainingQuizLoop::InfobarCommand(int32_t command)
{
    if (m_pInfobar != nullptr) {
        m_pInfobar->SetCommand(command);
    }
}

void CTrainingQuizLoop::PreStep()
{
    if (m_iTabCooldown > 0) {
        --m_iTabCooldown;
    }
    if (!m_iTimeUp || m_iAnswerPending) {
        return;
    }
    m_iTimeUp = 0;
    m_iEnded = 1;
    m_iWasAway = State() == TRLOOP_AWAY ? 1 : 0;
    EnterCounted(kStates, TRLOOP_TIMEUP);
    m_pScene->SetReaction(kReactionEnd, -1);
    m_pScene->SetReaction(-1, -1);
    GuideMgr_FadeOut();
}

void CTrainingQuizLoop::OpenQuizFrame()
{
    RequestDisplay(kSlotFrameA, 1, 0, float(kFrameX), float(kFrameY), 1.0f);
    RequestDisplay(kSlotFrameB, 1, 0, float(kFrameX), float(kFrameY), 1.0f);
    m_iQuestionsOn = 1;
    if (!Training_IsPair()) {
        m_pScene->SetReaction(kReactionZero, 0);
    }
}

void CTrainingQuizLoop::Step()
{
    RunRows(kStates);
    if (m_iQuestionsOn) {
        RunPhase();
    }
    m_Hud.UpdateScaled(1.0f);
    m_Hud.Evaluate();
    StepPlates();
    StepEffects();
    if (Training_IsPair()) {
        StepPair();
    }
    m_fStartWait = std::max(0.0f, m_fStartWait - FrameTimer_GetFrameDelta());
    if (m_pInfobar != nullptr) {
        m_pInfobar->Update();
    }
}

// The intro and the ending are entered by a step, their N frames AtFrames(N); the return and the
// time-up from outside the runner, their first frame counted (EnterCounted). The start and the
// ended wait for their dialogs, the playing and the away for a tab or the time-up, the leaving goes
// on at its first step.
const ScreenPhase<CTrainingQuizLoop> CTrainingQuizLoop::kStates[10] = {
    {TRLOOP_START, "start", 0.0f, TRLOOP_START, &CTrainingQuizLoop::WaitStartDialog},
    {TRLOOP_INTRO, "intro", AtFrames(kIntroFrames), TRLOOP_PLAYING, nullptr, nullptr, &CTrainingQuizLoop::EndIntro,
     &CTrainingQuizLoop::WholeFrames},
    {TRLOOP_PLAYING, "playing", 0.0f, TRLOOP_PLAYING, nullptr, &CTrainingQuizLoop::OpenQuestions},
    {TRLOOP_LEAVING, "leaving", 0.0f, TRLOOP_AWAY, &CTrainingQuizLoop::Left},
    {TRLOOP_AWAY, "away", 0.0f, TRLOOP_AWAY, nullptr},
    {TRLOOP_RETURNING, "returning", AtFrames(kReturnFrames), TRLOOP_PLAYING, nullptr},
    {TRLOOP_TIMEUP, "time up", AtFrames(kEndDelayFrames), TRLOOP_TIMEUP, &CTrainingQuizLoop::TimeUp},
    {TRLOOP_ENDING, "ending", AtFrames(kEndedFrames), TRLOOP_ENDED, &CTrainingQuizLoop::Ending},
    {TRLOOP_ENDED, "ended", 0.0f, TRLOOP_ENDED, &CTrainingQuizLoop::WaitEndDialog},
    {TRLOOP_CLOSED, "closed", 0.0f, TRLOOP_CLOSED, nullptr},
};
// The ending's fade out starts once its frames reach 150.
const ScreenPhase<CTrainingQuizLoop> CTrainingQuizLoop::kEndingSteps[2] = {
    {0, "shown", AtFrames(kFadeFrames), 1, nullptr, nullptr, &CTrainingQuizLoop::StartFadeOut},
    {1, "fading", 0.0f, 1, nullptr},
};

void CTrainingQuizLoop::WaitStartDialog()
{
    if (!ClosedWhenDone(&m_StartDialog, &m_iStartOpen)) {
        return;
    }
    if (Training_IsPair()) {
        TrainingSub_EnableTabs();
        ChangePhase(kStates, TRLOOP_PLAYING);
        DrawPairGauge(true);
    } else if (m_iTodayOwed) {
        // The today's quiz comes first: the HUD waits for its result.
        ChangePhase(kStates, TRLOOP_INTRO);
        m_Phase.Add(kTodayIntroStart);
    } else {
        ChangePhase(kStates, TRLOOP_INTRO);
        m_iHudShown = 1;
        RedrawHud(-1);
        MissionIn();
    }
    PlaySe("se/Kikon.adx", 294);
    InfobarCommand(INFOBAR_START);
}

void CTrainingQuizLoop::EndIntro()
{
    if (m_iHudShown) {
        MissionOut();
    }
    TrainingSub_EnableTabs();
}

// The intro counts each frame's whole frames only (a slow frame of 1.5 counts 1).
void CTrainingQuizLoop::WholeFrames()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_Phase.Add(float(int32_t(dt)) - dt);
}

void CTrainingQuizLoop::OpenQuestions()
{
    GuideMgr_FadeIn(4);
    OpenQuizFrame();
}

void CTrainingQuizLoop::Left()
{
    m_iHudShown = 0;
    GoOn();
}

void CTrainingQuizLoop::TimeUp()
{
    if (!RowOver()) {
        return;
    }
    if (!m_iTabsHidden) {
        m_iTabsHidden = 1;
        TrainingSub_HideTabs();
    }
    if (m_iQuestionsOn) {
        return;
    }
    if (m_iEndOpen) {
        SysDialog_Close(&m_EndDialog);
    }
    const bool pairDialogs = Training_IsPair() || Training_Module().mode == TRAINING_PAIR_FIXED;
    m_iEndOpen = SysDialog_Open(&m_EndDialog, 1, pairDialogs ? 89 : 13, kDialogValue, nullptr, 0) != 0;
    if (!m_iEndVoice) {
        m_iEndVoice = 1;
        if (pairDialogs) {
            PlayVoice("system_mirk/800000158.adx", 1279);
        } else {
            PlayVoice("system_mirk/400000014.adx", 342);
        }
    }
    if (m_iHudShown) {
        MissionOut();
    }
    for (int32_t i = 0; i <= 32; ++i) {
        if (i >= 1 && i <= 3) {
            continue;
        }
        if (CSprite* s = m_Hud.GetSprite(i)) {
            s->SetVisible(0);
        }
    }
    InfobarCommand(INFOBAR_STOP);
    ChangePhase(kStates, TRLOOP_ENDING);
}

void CTrainingQuizLoop::Ending()
{
    WaitEndDialog();
    if (State() == TRLOOP_ENDING) {
        RunSteps(kEndingSteps);
    }
}

void CTrainingQuizLoop::WaitEndDialog()
{
    if (!ClosedWhenDone(&m_EndDialog, &m_iEndOpen)) {
        return;
    }
    ChangePhase(kStates, TRLOOP_CLOSED);
    GeneralBarChange(1, -1);
    GeneralBarChange(2, -1);
}

void CTrainingQuizLoop::StartFadeOut() { ScreenFade_Start(2, 0, 8.0f); }

void CTrainingQuizLoop::LeaveForTab()
{
    m_iAnswerPending = 0;
    ChangePhase(kStates, TRLOOP_LEAVING);
    TouchPanel_Lock();
    for (int32_t i = 0; i < TRHUD_SPRITES; ++i) {
        if (i == 2 || i == 3) {
            continue;
        }
        if (CSprite* s = m_Hud.GetSprite(i)) {
            s->SetVisible(0);
        }
    }
    GuideMgr_FadeOut();
    InfobarCommand(INFOBAR_STOP);
    if (m_iHudShown) {
        MissionOut();
    }
    // The question goes unanswered and uncounted; its id and seed stay to be asked again.
    if (m_iPhase != TRQUESTION_ASK) {
        QuizMgr_QuizEnd();
        m_iPhase = TRQUESTION_ASK;
    }
    m_iQuestionsOn = 0;
    RequestDisplay(kSlotFrameA, 3, 0, 0.0f, 0.0f, 1.0f);
    RequestDisplay(kSlotFrameB, 3, 0, 0.0f, 0.0f, 1.0f);
    RequestDisplay(kSlotBanner, 3, 0, 0.0f, 0.0f, 1.0f);
    m_pScene->SetReaction(kReactionZero, 0);
}

void CTrainingQuizLoop::ReturnFromTab()
{
    if (State() != TRLOOP_AWAY || m_iEnded) {
        return;
    }
    m_iHudShown = 1;
    EnterCounted(kStates, TRLOOP_RETURNING);
    if (CSprite* frame = m_Hud.GetSprite(TRHUD_FRAME)) {
        frame->SetVisible(1);
    }
    InfobarCommand(INFOBAR_START);
    // Leaving hid the level with the rest of the HUD: shown again although it has not changed.
    m_iShownLevel = -1;
    if (!m_iTodayOwed && !m_iTodayMarked) {
        RedrawHud(-1);
    }
}

// ---- [phases]

void CTrainingQuizLoop::RunPhase()
{
    // After the time-up a question not yet asked is not asked.
    if (m_iEnded && m_iPhase < TRQUESTION_ASKED) {
        EndQuestion();
        return;
    }
    const bool pair = Training_IsPair();
    if (pair && PairWithHuman()) {
        // While the questions are on the pair's records are taken every step: a resend of the
        // question asked now is acknowledged at once, the rest kept for the phase that wants it.
        TakePairRecords();
    }
    switch (m_iPhase) {
    case TRQUESTION_ASK: pair ? PairAsk() : PhaseAsk(); break;
    case TRQUESTION_READY: pair ? PairReady() : PhaseReady(); break;
    default: PhaseJudge(); break;
    }
}

void CTrainingQuizLoop::PhaseAsk()
{
    TrainingModule& m = Training_Module();
    if (State() != TRLOOP_PLAYING) {
        return;
    }
    if (m_uQuestionId == 0xFFFFFFFFu && (m_iTodayOwed || m_iDayDue)) {
        // Today's question as the attract mode chose it (its "line" the id, its "quiz id" the seed).
        m_uQuestionId = uint32_t(TodaysQuiz_GetLine());
        m_uQuestionSeed = uint32_t(TodaysQuiz_GetQuizId());
        m_iTodayMarked = m_iTodayOwed;
        m_iDayMarked = m_iTodayOwed ? 0 : 1;
        m_iTodayOwed = m_iDayDue = 0;
    } else if (m_uQuestionId == 0xFFFFFFFFu) {
        const uint32_t stored = m.pendingId & kIdMask;
        if (!m.storedUsed && stored != 0 && stored != kIdMask) {
            m_uQuestionId = stored;
            m_uQuestionSeed = m.pendingSeed;
        } else {
            DrawNewQuestion(&m_uQuestionId, &m_uQuestionSeed);
        }
        m.storedUsed = 1;
    }
    if (m_iTodayMarked || m_iDayMarked) {
        // The quiz mode asks today's question: a today's quiz with the team's record, the day
        // question without one.
        QuizMgr_SetTodaysQuizData(m_iTodayMarked ? m_pTodayRecord.get() : nullptr);
        QuizMgr_Event(7, 0, 0, 0);
        m_fStartWait = m_iTodayMarked ? kTodayWait : kDayWait;
        ShowMarkers();
    }
    m_uQuestionId &= kIdMask;
    const int32_t type = Training_IsPair() ? kPairType : kSingleType;
    if (!UsableQuestion(m_uQuestionId)) {
        m_uQuestionId = uint32_t(QuizMgr_LotQuiz(type, -1, kGenre, 1, -1, -1)) & kIdMask;
    }
    DataBankMgr_Flush();
    if (QuizMgr_QuizGetReady(int32_t(m_uQuestionId), int32_t(m_uQuestionSeed), type, -1, 0) == 0) {
        DebugLog("TRAINING QUIZ FAILED 1");
    }
    m_iPhase = TRQUESTION_READY;
}

void CTrainingQuizLoop::PhaseReady()
{
    if (QuizMgr_IsQuestionReady() == 0 || m_fStartWait > 0.0f || EffectBusy()) {
        return;
    }
    if (QuizMgr_QuizStart() == 0) {
        DebugLog("TRAINING QUIZ FAILED 2");
    }
    m_iPhase = TRQUESTION_ASKED;
    m_iJudged = 0;
    m_iAnswerPending = 0;
    const TrainingModule& m = Training_Module();
    if (m.questionCount == TRAINING_SET_QUESTIONS && m.level < TRAINING_LAST_LEVEL) {
        RequestDisplay(kSlotBanner, 1, 300, 0.0f, 0.0f, 64.0f);
        PlaySe("se/17_LastQuest.adx", 19);
    } else {
        RequestDisplay(kSlotBanner, 1, 200 + std::min(m.questionCount, 98), 0.0f, 0.0f, 60.0f);
        PlaySe("se/06_Mondai.adx", 5);
    }
}

void CTrainingQuizLoop::PhaseJudge()
{
    const bool pair = Training_IsPair();
    const bool finishTask = PairFinishTask();
    if (!m_iJudged && pair && !finishTask) {
        m_iJudged = 1; // nothing counted
    }
    if (!m_iJudged) {
        // The quiz manager's judgement is the quiz mode's result event; the pair's result is the
        // partner's once both have told theirs.
        const int32_t event = QuizMgr_GetEventValue();
        const int32_t own = event == TRJUDGE_CORRECT || event == TRJUDGE_WRONG ? event : TRJUDGE_NONE;
        const int32_t judgement = pair ? PairResult(own) : own;
        if (judgement != TRJUDGE_NONE) {
            if (pair) {
                if (judgement == TRJUDGE_CORRECT) {
                    PairGain();
                }
            } else {
                ApplyResult(judgement);
            }
            m_iJudged = 1;
            m_iAnswerPending = 1;
        } else if (QuizMgr_GetQuizState() == 322) {
            m_iAnswerPending = 1;
        }
    }
    if (EffectBusy()) {
        return;
    }
    // The pair's question ends on both cabinets together: the quiz-finish task is done too.
    const bool together = !pair || !finishTask || m_iEnded || QuizFinishTask_IsFinished() != 0;
    if ((QuizMgr_IsQuizEnd() != 0 && together) || (m_iEnded && !m_iJudged)) {
        EndQuestion();
    }
}

void CTrainingQuizLoop::ShowMarkers()
{
    if (m_iTodayMarked) {
        ShowDigits(m_Hud.GetSprite(TRHUD_TODAY_COUNT), 3, 2, m_iTodayCount);
        if (CSprite* today = m_Hud.GetSprite(TRHUD_TODAY)) {
            FlowSprite_PlayOnce(today, 0, 1, 1);
        }
        PlayVoice("system_mirk/400000180.adx", 508);
    } else if (CSprite* day = m_Hud.GetSprite(TRHUD_DAY)) {
        FlowSprite_PlayOnce(day, 0, 1, 1);
        PlayVoice("system_mirk/400000016.adx", 344);
    }
}

void CTrainingQuizLoop::HideMarkers()
{
    for (const int32_t i : {TRHUD_DAY, TRHUD_TODAY, TRHUD_TODAY_COUNT}) {
        if (CSprite* s = m_Hud.GetSprite(i)) {
            s->SetVisible(0);
        }
    }
    m_iDayMarked = m_iTodayMarked = 0;
}

void CTrainingQuizLoop::EndQuestion()
{
    DetachTodayRecord();
    HideMarkers();
    m_iAnswerPending = 0;
    m_iPhase = TRQUESTION_ASK;
    QuizMgr_QuizEnd();
    m_uQuestionId = m_uQuestionSeed = 0xFFFFFFFFu;
    if (m_iEnded) {
        m_iQuestionsOn = 0;
        RequestDisplay(kSlotFrameA, 3, 0, 0.0f, 0.0f, 1.0f);
        RequestDisplay(kSlotFrameB, 3, 0, 0.0f, 0.0f, 1.0f);
        RequestDisplay(kSlotBanner, 3, 0, 0.0f, 0.0f, 1.0f);
    }
    if (CSprite* run = m_Hud.GetSprite(TRHUD_RUN)) {
        run->SetVisible(0);
    }
}

// ---- [course]

int32_t CTrainingQuizLoop::MissesLeft()
{
    const TrainingModule& m = Training_Module();
    return (TRAINING_SET_QUESTIONS - m.questionCount) + (m.correct - m.needed) + 1;
}

void CTrainingQuizLoop::LevelUp()
{
    PlayVoice("system_mirk/mirk_000000066.adx", 1327);
    PlaySe("se/mission_clear.adx", 443);
    Lamp_SetPattern(11);
    QuizMgr_QuizEnd();
    Training_LevelUp();
    m_pScene->SetReaction(kReactionCleared, -1);
    StartEffect(TRFX_LEVEL_UP);
    LevelUpPanelIn();
}

void CTrainingQuizLoop::TodaysQuizAnswered(int32_t judgement)
{
    if (CPlayerData* p = Training_Module().player) {
        // Answered (the commit reports it), and whether right.
        p->m_TeamQuestion.Status[0] = 1;
        p->m_TeamQuestion.Status[1] = judgement == TRJUDGE_CORRECT ? 1 : 0;
    }
    if (judgement == TRJUDGE_CORRECT) {
        Game_CountMyTrainingA();
    } else {
        Game_CountMyTrainingB();
    }
    m_fTodayResult = kTodayResultFrames;
}

void CTrainingQuizLoop::StepTodaysResult(float dt)
{
    if (m_fTodayResult < 0.0f) {
        return;
    }
    const float before = m_fTodayResult;
    m_fTodayResult = std::max(0.0f, m_fTodayResult - dt);
    if (before > kTodayHudBack && m_fTodayResult <= kTodayHudBack) {
        m_iHudShown = 1;
        RedrawHud(-1);
        MissionIn();
        PlaySe("se/Kikon.adx", 294);
        for (const int32_t i : {TRHUD_TODAY, TRHUD_TODAY_COUNT}) {
            if (CSprite* s = m_Hud.GetSprite(i); s != nullptr && s->IsVisible()) {
                FlowSprite_Close(s, kMarkerOutClip);
            }
        }
    }
    if (m_fTodayResult <= 0.0f) {
        MissionOut();
        m_fTodayResult = -1.0f;
    }
}

void CTrainingQuizLoop::ApplyResult(int32_t judgement)
{
    TrainingModule& m = Training_Module();
    if (m_iTodayMarked) {
        TodaysQuizAnswered(judgement); // counts nothing in the course
        return;
    }
    if (judgement == TRJUDGE_CORRECT) {
        Game_CountMyTrainingA();
        m.questionCount++;
        m.correct = std::min(m.correct + 1, kCorrectCap);
        if (m.needed < 0) {
            if (m.correct > m.bestRun || m.correct == kCorrectCap) {
                m.bestRun = m.correct;
            }
            if (m.bestRun > m.bestRunAnnounced) {
                m.bestRunAnnounced = m.bestRun;
                RedrawHud(2);
                PlaySe("se/437_traning_score.adx", 92);
            } else {
                RedrawHud(0);
            }
            if (m.level == TRAINING_LAST_LEVEL && m.correct >= kCourseRun) {
                NickNameMgr_GetTrainingTitle(0);
                TitleSelect_MarkTrainingTitle(); // the title select offers it as new
                LevelUp();
                return;
            }
        } else if (m.correct < m.needed) {
            PlaySe("se/437_traning_score.adx", 92);
        } else {
            RedrawHud(-1);
            m.clearTimes++;
            m.correct = 0;
            m.questionCount = 0;
            if (m.clearTimes >= m.clearTarget) {
                LevelUp();
                return;
            }
            PlaySe("se/Mission_Little.adx", 308);
            m_iHudShown = 0;
            QuizMgr_QuizEnd();
            m_pScene->SetReaction(kReactionCleared, -1);
            StartEffect(TRFX_SET_CLEARED);
            SetClearedPanelIn();
            return;
        }
        RedrawHud(1);
        m_iEffectKind = 1;
        StartEffect(TRFX_ANSWER_PAUSE);
        return;
    }
    Game_CountMyTrainingB();
    m.questionCount++;
    m_iEffectKind = 2;
    if (m.needed < 0) {
        m.correct = 0;
        m.questionCount = 0;
    } else if (TRAINING_SET_QUESTIONS - m.questionCount < m.needed - m.correct) {
        m.correct = 0;
        m.questionCount = 0;
        StartEffect(TRFX_SET_FAILED);
    } else if ((TRAINING_SET_QUESTIONS - m.questionCount) + (m.correct - m.needed) <= 2) {
        StartEffect(TRFX_MISSES);
    }
    RedrawHud(2);
    StartEffect(TRFX_ANSWER_PAUSE);
}

// ---- [effects]

// The remaining-misses notice comes in with its sound; a number above 3 is not worth a notice.
void CTrainingQuizLoop::ShowMissesNotice(int32_t number)
{
    if (CSprite* s = m_Hud.GetSprite(TRHUD_MISSES)) {
        s->SetVisible(number <= 3 ? 1 : 0);
    }
    PlaySe("se/slide_in.adx", 498);
}

bool CTrainingQuizLoop::EffectBusy() const
{
    for (int32_t fx = 0; fx < TRFX_COUNT; ++fx) {
        if (m_aEffect[fx]) {
            return true;
        }
    }
    return m_fLevelUpSecond >= 0.0f || m_fTodayResult >= 0.0f || m_PairLevelUp.m_Phase.Phase() != TRPAIRUP_NONE;
}

void CTrainingQuizLoop::StartEffect(int32_t fx)
{
    m_aEffect[fx] = 1;
    m_aEffectTime[fx] = 0.0f;
    if (fx == TRFX_SET_FAILED) {
        m_pScene->SetReaction(kReactionZero, -1);
    }
}

void CTrainingQuizLoop::StepEffects()
{
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t fx = 0; fx < TRFX_COUNT; ++fx) {
        if (!m_aEffect[fx]) {
            continue;
        }
        const float before = m_aEffectTime[fx];
        const float now = before + dt;
        m_aEffectTime[fx] = now;
        switch (fx) {
        case TRFX_LEVEL_UP:
            if (Passed(before, now, 60.0f)) {
                LampsPlay(kLampClearClip, false);
            }
            if (Passed(before, now, 210.0f)) {
                LampsPlay(kLampClearClip, true);
                if (CSprite* panel = m_Hud.GetSprite(TRHUD_LEVEL_UP); panel != nullptr && panel->IsVisible()) {
                    FlowSprite_Close(panel, kLevelUpOutClip);
                }
            }
            if (Passed(before, now, 120.0f) && !m_iRewardLock && Training_Module().level != TRAINING_LEVELS) {
                PlayVoice("system_mirk/mirk_000000071.adx", 1331);
            }
            if (Passed(before, now, 240.0f)) {
                MissionIn();
                RedrawHud(-1);
                PlaySe("se/Kikon.adx", 294);
                m_fLevelUpSecond = 0.0f;
            }
            break;
        case TRFX_SET_FAILED:
            if (Passed(before, now, 60.0f)) {
                ShowMissesNotice(0); // none left: the set is lost
                PlaySe("se/PointMinus.adx", 331);
            }
            if (Passed(before, now, 174.0f)) {
                if (CSprite* notice = m_Hud.GetSprite(TRHUD_MISSES)) {
                    FlowSprite_Close(notice, kNoticeOutClip);
                }
                MissionIn();
                PlaySe("se/Kikon.adx", 294);
                m_pScene->SetReaction(kReactionZero, -1);
            }
            break;
        case TRFX_MISSES:
            if (Passed(before, now, 60.0f)) {
                ShowMissesNotice(MissesLeft());
            }
            if (Passed(before, now, 150.0f)) {
                if (CSprite* s = m_Hud.GetSprite(TRHUD_MISSES); s != nullptr && s->IsVisible()) {
                    FlowSprite_Close(s, kNoticeOutClip);
                }
            }
            break;
        case TRFX_SET_CLEARED:
            // From 120 frames to the end the out clip starts again each frame: it plays through
            // (and hides the panel) only once the sequence has ended.
            if (now >= 120.0f && before <= 180.0f) {
                if (CSprite* panel = m_Hud.GetSprite(TRHUD_CLEARED); panel != nullptr && panel->IsVisible()) {
                    FlowSprite_Close(panel, kClearedOutClip);
                }
            }
            break;
        default: break;
        }
        if (now >= kEffectFrames[fx]) {
            m_aEffect[fx] = 0;
            if (fx == TRFX_ANSWER_PAUSE &&
                !(m_iEffectKind == 1 && (m_aEffect[TRFX_LEVEL_UP] || m_fLevelUpSecond >= 0.0f))) {
                RedrawHud(-1);
            }
            if (fx == TRFX_SET_FAILED) {
                MissionOut();
            }
        }
    }
    StepTodaysResult(dt);
    if (m_fLevelUpSecond >= 0.0f) {
        m_fLevelUpSecond += dt;
        if (m_fLevelUpSecond >= 240.0f) {
            m_fLevelUpSecond = -1.0f;
            MissionOut();
        }
    }
}
