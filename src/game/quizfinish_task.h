// quizfinish_task.h -- the two-player quiz-finish synchronisation: the answer-right arbiter, the
// core that agrees on the end of a question (src/match), and the task that runs one question after
// another (its update the game flow's); the rest of the program uses quizfinish.h
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "game/netcheckmgr.h"
#include "game/partysession_task.h"
#include "game/pendingstate.h"
#include "network/system/net_time.h"

// Who holds the right to answer.
enum : int32_t { RIGHT_NONE = 0, RIGHT_MASTER = 1, RIGHT_SLAVE = 2, RIGHT_NOBODY = 3 };

// The answer-right arbiter: the master collects both presses and decides; every cabinet applies
// the announced right. States 0 idle, 1 collecting, 2 decided (master), 3 right known.
class CTimeKeeper {
public:
    static constexpr int32_t NO_PRESS = 0x0FFFFFFF;
    // How long after a press's receipt the master still waits for the other side's (on top of
    // the side's wait time).
    static constexpr int32_t WINDOW_USEC = 450000;

    struct Side {
        int32_t pressed = 0;
        int32_t time = NO_PRESS; // hundredths, the low 16 bits of the packed value
        int32_t packed = 0;
        CNetTimeValue received;
        CNetTimeValue sent;
        int32_t timeOver = 0;
        CNetTimeValue timeOverAt;
    };

    PendingState m_State;
    int32_t m_Right = RIGHT_NONE;
    int32_t m_PressSent = 0;
    int32_t m_TimeOverSent = 0;
    Side m_Master, m_Slave;

    void Reset();
    void Update();
    void RecvPress(bool master, int32_t packed);
    void RecvTimeOver(bool master);
    void RecvRight(int32_t right);
    // 0 undecided, 1 the own cabinet holds the right, 2 the rival, 3 nobody.
    int32_t Turn() const;

private:
    void Decide();
    // The holder of the right becomes strictly earlier: its time - 1 from 200 on, else the
    // other's + 1; the packed values follow in their low 16 bits.
    void BreakTie(bool masterWins);
};

// The core: the keeper, and the finish declarations of both sides. Finish states 0 idle, 1
// waiting for the declarations, 2 both declared (master sent QUIZ_FINISH), 3 finished.
class CQuizFinishSync {
public:
    CQuizFinishSync();
    ~CQuizFinishSync();
    CQuizFinishSync(const CQuizFinishSync&) = delete;
    CQuizFinishSync& operator=(const CQuizFinishSync&) = delete;

    CTimeKeeper m_Keeper;
    PendingState m_Finish;
    int32_t m_Master = 0, m_Slave = 0, m_QuizFinish = 0, m_MyFinish = 0;
    int32_t m_ExpectQuizNo = 0, m_ExpectQuizId = 0;
    int32_t m_MasterQuizNo = 0, m_MasterQuizId = 0;
    int32_t m_SlaveQuizNo = 0, m_SlaveQuizId = 0;
    int32_t m_MyWord = 0, m_RivalWord = 0;
    int32_t m_MyTime = 0, m_RivalTime = 0;

    void Update();
    void BeginFinish(int32_t quizNo, int32_t quizId);
    int32_t DeclareOwn(int32_t quizNo, int32_t quizId);
    void RecvDeclaration(bool master, int32_t quizNo, int32_t quizId, int32_t time);
    void RecvFinish(int32_t masterWord, int32_t slaveWord);
    void ResetFinish();
};

// One queued question: number, id, seed, kind and the two draw parameters.
struct QuizFinishEntry {
    int32_t quizNo, quizId, seed, kind, param1, param2;
};

enum QuizFinishTaskState : int32_t { QFTASK_INIT = 0, QFTASK_WAIT = 1, QFTASK_STARTWAIT = 2, QFTASK_VSQUIZ = 3 };

class CQuizFinishTask : public PnTask {
public:
    explicit CQuizFinishTask(PnTask* parent);
    ~CQuizFinishTask() override;
    void Update() override;
    // Killed, the task is no longer the instance (the sweep deletes it later).
    void Kill() override;

    static const char* StateName(int32_t state);

    PendingState m_State;
    int32_t m_Phase = 0;
    int32_t m_QuizNo = 0;
    QuizFinishEntry m_Cur = {};
    PartyRing<QuizFinishEntry, 20> m_Ring;
    int32_t m_Finished = 1;
    int32_t m_FrameCount = 0;
    CQuizFinishSync m_Sync;
    CNetWatchTimer m_Watch;

private:
    void Enter(int32_t state);
    void StepStartWait();
    void StepVsQuiz();
};

extern CQuizFinishSync* g_pQuizFinishSync;
extern CQuizFinishTask* g_pQuizFinishTask;
