// quizfinish2_task.h -- the four-player quiz-finish synchronisation: the answer-order keeper
// CTimeKeeper2, the core CQuizFinishSync2 (src/match) and the task CQuizFinishTask2 (its update the
// game flow's)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "game/netcheckmgr.h"
#include "game/partysession_task.h"
#include "game/pendingstate.h"
#include "game/quizfinish_task.h"
#include "network/system/net_time.h"

constexpr int32_t TIMEKEEPER_NONE = 0xFFFF;

// The order in which up to four members may answer, fixed by the party master and announced.
class CTimeKeeper2 {
public:
    // Member order states.
    enum : int32_t { WAITING = 0, PRESSED = 1, WINDOW_PASSED = 2, PLACED = 3, TIMED_OUT = 4 };

    struct Member {
        int32_t orderState;
        int32_t pressed;
        int32_t pressTime; // TIMEKEEPER_NONE: none
        int32_t packed;
        int32_t extra;
        CNetTimeValue receipt;
        CNetTimeValue sent;
        int32_t timeOver;
        CNetTimeValue timeOverAt;
    };
    struct Slot {
        int32_t present; // the fixed flag in the fixed slots
        uint16_t time;
        uint16_t extra;
        uint16_t member;
    };

    CTimeKeeper2() { Reset(); }
    void Reset();
    // The own cabinet registers member n's press (once per member and question) and sends it.
    void Press(int32_t n, int32_t packed, int32_t extra);
    void TimeOver(int32_t n);
    void RecvPress(int32_t n, int32_t packed, int32_t extra);
    void RecvTimeOver(int32_t n);
    // The four order words of ANSWERORDER; a word naming a member outside 0-3 drops the record.
    void RecvAnswerOrder(const int32_t words[4]);
    // Once a frame (the party master fixes the order).
    void CheckOrderSpecificId();
    // Member n's result slot: 1 with its order time and index, else TIMEKEEPER_NONE and -1.
    int32_t FindResult(int32_t n, int32_t* time, int32_t* slot) const;

    PendingState m_Sync; // 0 idle, 1 collecting, 2 complete (party master only)
    int32_t m_PressSent[4];
    int32_t m_TimeOverSent[4];
    Member m_Member[4];
    Slot m_Result[4];
    Slot m_Fixed[4];

private:
    bool WindowPassed(int32_t i, const CNetTimeValue& now) const;
    // Fills the free fixed slots for member i's window; 1 when i itself was placed.
    int32_t FixSlotsFor(int32_t i);
};

// The core: the keeper and the finish declarations of the party's humans.
class CQuizFinishSync2 {
public:
    // Finish states.
    enum : int32_t { IDLE = 0, DECLARING = 1, ALL_DECLARED = 2, FINISHED = 3 };

    CQuizFinishSync2();
    ~CQuizFinishSync2();
    CQuizFinishSync2(const CQuizFinishSync2&) = delete;
    CQuizFinishSync2& operator=(const CQuizFinishSync2&) = delete;

    void ResetFinish();
    void BeginFinish(int32_t quizNo, int32_t questionId);
    void DeclareOwn(int32_t quizNo, int32_t questionId);
    void RecvDeclaration(int32_t n, int32_t quizNo, int32_t questionId, int32_t time);
    void RecvQuizFinish(const int32_t values[4]);
    void Update();
    // v: the command's values (up to six; command 7 sends all six).
    int32_t Command(int32_t command, const int32_t v[6]);
    int32_t Query(int32_t query, int32_t arg, int32_t* a, int32_t* b);
    void Receive(int32_t kind, const int32_t values[6]);

    CTimeKeeper2 m_Keeper;
    PendingState m_Finish; // FinishStatus with its request
    int32_t m_Declared[4];
    int32_t m_DeclaredQuiz[4];
    int32_t m_DeclaredId[4];
    int32_t m_FinishValue[4];
    int32_t m_QuizFinish;
    int32_t m_MyFinish; // MyFinish
    int32_t m_ExpectedQuiz;
    int32_t m_ExpectedId;
    int32_t m_AnswerTime[4]; // 1/100 s
};
extern CQuizFinishSync2* g_pQuizFinishSync2;

// One question after another on every cabinet of the party.
// The states are the two-player task's (QFTASK_INIT ... QFTASK_VSQUIZ).
class CQuizFinishTask2 : public PnTask {
public:
    explicit CQuizFinishTask2(PnTask* parent);
    ~CQuizFinishTask2() override;
    void Update() override;
    // Killed, the task is no longer the instance (the sweep deletes it later).
    void Kill() override;
    void Push(const QuizFinishEntry& e);

    PendingState m_Sync;
    int32_t m_Phase = 0;
    int32_t m_QuizNo = 0;
    QuizFinishEntry m_Current = {};
    PartyRing<QuizFinishEntry, 20> m_Ring;
    int32_t m_QuestionReady = 0;
    int32_t m_Finished = 0;
    int32_t m_Frames = 0;
    CNetTimeValue m_Limit;
    CNetTimeValue m_ReadyAt;
    CQuizFinishSync2 m_Core;
    CNetWatchTimer m_Watch;

private:
    void Enter();
    void StartWait();
    void VsQuiz();
};
extern CQuizFinishTask2* g_pQuizFinishTask2;

// The question watchdog of a quiz kind in seconds.
int32_t QuizFinishTask2_WatchSeconds(int32_t kind);
