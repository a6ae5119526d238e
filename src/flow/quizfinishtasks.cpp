// quizfinishtasks.cpp -- the quiz-finish tasks of both match managers: their life and frame (the
// start wait before a quiz, the quiz itself)
#include "app/debuglog.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "game/quizfinish2_task.h"
#include "game/quizfinish_task.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "system/netmgr.h"
#include <cstring>

// Construction leaves the task with an empty ring and a reset sync, and only requests the first
// state; the first Update applies it. The global pointer is set here, so the create function need
// not keep the new object.
CQuizFinishTask::CQuizFinishTask(PnTask* parent) : PnTask(parent)
{
    memset(m_Ring.m_Item, 0, sizeof(m_Ring.m_Item));
    m_Sync.m_Keeper.Reset();
    m_Sync.ResetFinish();
    m_State.Request(QFTASK_INIT);
    g_pQuizFinishTask = this;
}

CQuizFinishTask::~CQuizFinishTask()
{
    // The pointer is cleared only if it still names this task, so destroying an older one cannot
    // wipe out a newer one.
    if (g_pQuizFinishTask == this) {
        g_pQuizFinishTask = nullptr;
    }
}

void CQuizFinishTask::Update()
{
    // A requested state takes effect at the start of an update. A request made by a step below
    // therefore waits for the next call: INIT asks for WAIT in one update and enters it in the
    // next.
    m_Sync.Update();
    if (m_State.Apply()) {
        if (m_State.m_Prev == QFTASK_VSQUIZ) {
            QuizMgr_QuizEnd();
        }
        Enter(m_State.m_State);
    }
    switch (m_State.m_State) {
    case QFTASK_INIT: m_State.Request(QFTASK_WAIT); break;
    case QFTASK_STARTWAIT: StepStartWait(); break;
    case QFTASK_VSQUIZ: StepVsQuiz(); break;
    default: break;
    }
}

// Starts the next queued quiz in a single call. It needs phase 0 and an entry in the ring, and
// phase 100 at the end keeps it from taking a second one.
void CQuizFinishTask::StepStartWait()
{
    if (m_Phase != 0 || m_Ring.IsEmpty()) {
        return;
    }
    m_Cur = m_Ring.Front();
    // The entry is already copied to m_Cur, so the slot can be blanked before Pop moves past it.
    m_Ring.Front() = QuizFinishEntry{};
    m_Ring.Pop();
    QuizMgr_QuizEnd();
    m_QuizNo = m_Cur.quizNo;
    QuizMgr_QuizGetReady(m_Cur.quizId, m_Cur.seed, m_Cur.kind, -1, 0);
    QuizMgr_SetScoreScale(GameMgr_GetScoreRate());
    m_Sync.m_Keeper.Reset();
    m_Sync.BeginFinish(m_Cur.quizNo, m_Cur.quizId);
    QuizMgr_QuizStart();
    m_State.Request(QFTASK_VSQUIZ);
    m_Phase = 100;
}

void QuizFinishTask_Create(PnTask* parent)
{
    if (g_pQuizFinishTask == nullptr) {
        new CQuizFinishTask(parent);
    }
}

CQuizFinishTask2::CQuizFinishTask2(PnTask* parent) : PnTask(parent)
{
    m_Core.m_Keeper.Reset();
    m_Core.ResetFinish();
    m_Sync.Request(QFTASK_INIT);
    g_pQuizFinishTask2 = this;
}

CQuizFinishTask2::~CQuizFinishTask2()
{
    if (g_pQuizFinishTask2 == this) {
        g_pQuizFinishTask2 = nullptr;
    }
}

// Spreads the start over several updates, one phase per call: 0 takes an entry, 1 waits for the
// question, 4 waits out the limit, 7 starts the quiz, and 8 has no case, so nothing repeats.
void CQuizFinishTask2::StartWait()
{
    switch (m_Phase) {
    case 0:
        if (m_Ring.IsEmpty()) {
            return;
        }
        m_Current = m_Ring.Front();
        m_Ring.Front() = QuizFinishEntry{};
        m_Ring.Pop();
        QuizMgr_QuizEnd();
        m_QuizNo = m_Current.quizNo;
        QuizMgr_QuizGetReady(m_Current.quizId, m_Current.seed, m_Current.kind, -1, 0);
        m_Core.m_Keeper.Reset();
        m_Phase = 1;
        break;
    case 1:
        if (QuizMgr_IsQuestionReady() == 0) {
            return;
        }
        m_QuestionReady = 1;
        m_ReadyAt.SetTimerNow();
        m_Limit.Set(0, 1000);
        m_Phase = 4;
        break;
    case 4: {
        CNetTimeValue since;
        since.SetTimerNow();
        since.Subtract(m_ReadyAt);
        // The wait must exceed the limit; a time exactly equal to it still returns.
        if (CNetTimeValue::Compare(since, m_Limit) <= 0) {
            return;
        }
        m_Core.m_Keeper.Reset();
        m_Core.BeginFinish(m_Current.quizNo, m_Current.quizId);
        m_ReadyAt.SetTimerNow();
        m_Phase = 7;
        break;
    }
    case 7:
        QuizMgr_QuizStart();
        m_Sync.Request(QFTASK_VSQUIZ);
        m_Phase = 8;
        break;
    default: break;
    }
}

void CQuizFinishTask2::Update()
{
    m_Core.Update();
    if (m_Sync.m_Request != 0) {
        // The state being left is read before Apply replaces it, so a running quiz is ended before
        // Enter sets up the next state.
        if (m_Sync.m_State == QFTASK_VSQUIZ) {
            QuizMgr_QuizEnd();
        }
        m_Sync.Apply();
        Enter();
    }
    switch (m_Sync.m_State) {
    case QFTASK_INIT: m_Sync.Request(QFTASK_WAIT); break;
    case QFTASK_STARTWAIT: StartWait(); break;
    case QFTASK_VSQUIZ: VsQuiz(); break;
    default: break;
    }
}

void QuizFinishTask2_Create(PnTask* parent)
{
    if (g_pQuizFinishTask2 == nullptr) {
        new CQuizFinishTask2(parent);
    }
}
