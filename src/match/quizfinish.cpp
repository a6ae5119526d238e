// quizfinish.cpp -- the two-player quiz-finish synchronisation: who pressed first, and when both
// cabinets are done with a question
//
// Every record goes to both cabinets of the pair, the sender included, so each cabinet acts on
// its own records when they come back. Only the game master decides; the slave applies.
#include "game/quizfinish.h"

#include <cstring>

#include "app/debuglog.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/partysession.h"
#include "game/quizfinish_task.h"
#include "game/quizparam.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "system/netmgr.h"

// Settles between two cabinets who answered first and when a question is over. Commands send a
// press, a time-over or a finish declaration, QuizFinishSync_RecvReflect stores the records as
// they come back, and the Update methods let the master announce results that both cabinets then
// take over. The task declares its own quiz once it has ended, waits for the announced finish and
// records the outcome. CTimeKeeper::Reset and BeginFinish must run before a question's records
// arrive, because they clear what those records set. While the global pointers are null, the entry
// points return defaults.
CQuizFinishSync* g_pQuizFinishSync = nullptr;
CQuizFinishTask* g_pQuizFinishTask = nullptr;

namespace {

bool IsMaster() { return Game_IsGameMaster() != 0; }

int32_t Send(int32_t kind, int32_t w0 = 0, int32_t w1 = 0, int32_t w2 = 0)
{
    return PartySession_SendReflectData(kind, w0, w1, w2, 0, 0, 0);
}

// now - at, in microseconds.
int64_t Since(const CNetTimeValue& at)
{
    CNetTimeValue now;
    now.SetTimerNow();
    // Subtract leaves the size of the difference in now and returns its sign, so the sign is put
    // back here; a stamp still ahead of the clock gives a negative age.
    const int sign = now.Subtract(at);
    const int64_t us = int64_t(now.m_iSec) * 1000000 + now.m_iUsec;
    return sign < 0 ? -us : us;
}

int64_t MemberWait(int32_t member)
{
    CNetTimeValue t;
    PartySession_GetMemberTime(&t, member);
    return int64_t(t.m_iSec) * 1000000 + t.m_iUsec;
}

// The low 32 bits of the card's experience, compared as signed values.
int32_t ExpLow(const CPlayerData* p)
{
    // A missing player counts as 0. The cut to 32 bits can turn a large value negative: 0x80000000
    // compares as less than 0.
    return p != nullptr ? int32_t(uint32_t(p->m_ICCardData.m_PlayerStatus.Exp)) : 0;
}

// Keeps both copies of the time in step while the high half of packed stays. Packed 0x00020100
// with time 255 becomes 0x000200FF.
void SetTime(CTimeKeeper::Side& s, int32_t time)
{
    s.time = time;
    s.packed = int32_t((uint32_t(s.packed) & 0xFFFF0000u) | (uint32_t(time) & 0xFFFFu));
}

// The quiz display of the finished question, closed when it still runs.
void CloseQuizDisplay()
{
    if (ScrDspMgr_GetSlotState(13) != 0) {
        const int32_t record[5] = {-1, 0, 0, 0, 0};
        ScrDspMgr_Request(13, 3, record);
    }
}

} // namespace

// ---- the answer-right arbiter

void CTimeKeeper::Reset()
{
    m_Master = Side{};
    m_Slave = Side{};
    m_Right = RIGHT_NONE;
    // Opens the latches of commands 1 and 3 again; without this, the next question's press and
    // time-over would not be sent.
    m_PressSent = 0;
    m_TimeOverSent = 0;
    m_State.Request(1);
}

void CTimeKeeper::Update()
{
    m_State.Apply();
    // Only state 1 leaves the decision open. Decide requests state 2 as it sends, so the result
    // goes out once.
    if (m_State.m_State == 1 && IsMaster()) {
        Decide();
    }
}

void CTimeKeeper::Decide()
{
    // Without a press, both sides must have run out of time. A single time-over keeps the question
    // open, since the other side may still press.
    if (!m_Master.pressed && !m_Slave.pressed) {
        if (m_Master.timeOver && m_Slave.timeOver) {
            m_State.Request(2);
            Send(REFLECT_ANSWERRIGHT, RIGHT_NOBODY);
        }
        return;
    }
    const int32_t rivalSeat = Game_GetRivalSeat();
    // A press is ripe once its age exceeds the member's wait time plus WINDOW_USEC, which leaves
    // room for an earlier press still on its way. One ripe side is enough to decide: with master
    // 300 and slave 280 and only the master's window over, the slave still gets the right.
    const bool masterOver =
        m_Master.pressed && Since(m_Master.received) > MemberWait(Game_GetMyMemberNo()) + WINDOW_USEC;
    const bool slaveOver =
        m_Slave.pressed && Since(m_Slave.received) > MemberWait(rivalSeat < 0 ? 0 : rivalSeat) + WINDOW_USEC;
    if (!masterOver && !slaveOver) {
        return;
    }
    int32_t right;
    // The times carried in the presses decide, not the order of arrival. A side that has not
    // pressed takes part with the time it holds since Reset.
    if (m_Master.time != m_Slave.time) {
        right = m_Master.time < m_Slave.time ? RIGHT_MASTER : RIGHT_SLAVE;
    } else {
        // The master's view: its own score and record are the master's.
        const int32_t mine = GameMgr_GetMyScore(), rival = GameMgr_GetRivalScore();
        // On equal times the lower score gets the right, then the lower experience. If that is
        // equal too, the comparison is false and the slave gets it.
        if (mine != rival) {
            right = mine < rival ? RIGHT_MASTER : RIGHT_SLAVE;
        } else {
            right = ExpLow(Game_GetMyPlayerData()) < ExpLow(Game_GetRivalPlayerData()) ? RIGHT_MASTER : RIGHT_SLAVE;
        }
        // The record carries only the right, not the changed time. A slave cabinet holding the
        // same tie makes the same correction in RecvRight.
        BreakTie(right == RIGHT_MASTER);
    }
    m_State.Request(2);
    Send(REFLECT_ANSWERRIGHT, right);
}

// Puts the winner one unit ahead so that the times agree with the decision. From 200 up the winner
// is lowered, 250/250 becoming 249/250; below that the loser is raised, 150/150 becoming 150/151.
void CTimeKeeper::BreakTie(bool masterWins)
{
    Side& winner = masterWins ? m_Master : m_Slave;
    Side& loser = masterWins ? m_Slave : m_Master;
    if (winner.time >= 200) {
        SetTime(winner, winner.time - 1);
    } else {
        SetTime(loser, loser.time + 1);
    }
}

void CTimeKeeper::RecvPress(bool master, int32_t packed)
{
    // Once the right is known the times must not move, because Turn compares them with it. Before
    // that, a repeated press replaces the earlier one and restarts its window.
    if (m_Right != RIGHT_NONE) {
        DebugLog("already correct decision %d %d %d", m_Right, m_Master.time, m_Slave.time);
        return;
    }
    Side& s = master ? m_Master : m_Slave;
    s.pressed = 1;
    s.packed = packed;
    // The low 16 bits are the time: 0x0003012C gives 300.
    s.time = packed & 0xFFFF;
    s.received.SetTimerNow();
}

void CTimeKeeper::RecvTimeOver(bool master)
{
    Side& s = master ? m_Master : m_Slave;
    s.timeOver = 1;
    s.timeOverAt.SetTimerNow();
}

// Takes over the decision and bends the local times to it, so that the holder of the right is
// strictly the earlier side. With the right at the master and times 310/300, the master gets 300
// and the slave 301. Times that already fit stay as they are.
void CTimeKeeper::RecvRight(int32_t right)
{
    m_Right = right;
    if (right == RIGHT_MASTER || right == RIGHT_SLAVE) {
        const bool master = right == RIGHT_MASTER;
        Side& holder = master ? m_Master : m_Slave;
        Side& other = master ? m_Slave : m_Master;
        const char* who = master ? "Master" : "Slave";
        if (holder.time > other.time) {
            DebugLog("%s Hayaoshi Time Over Write!!  %d, %d", who, m_Master.time, m_Slave.time);
            const int32_t t = other.time;
            SetTime(holder, t);
            SetTime(other, t + 1);
        } else if (holder.time == other.time) {
            DebugLog("%s Hayaoshi Time Equal!!  %d, %d", who, m_Master.time, m_Slave.time);
            BreakTie(master);
        }
    }
    m_State.Request(3);
}

// Gives 0 while undecided, 1 when this cabinet holds the right, 2 when the rival does and 3 when
// neither does.
int32_t CTimeKeeper::Turn() const
{
    if (m_State.m_State != 3) {
        return 0;
    }
    if ((m_Right == RIGHT_MASTER && m_Master.time > m_Slave.time) ||
        (m_Right == RIGHT_SLAVE && m_Slave.time > m_Master.time)) {
        DebugLog("Hayaoshi Error : %d %d %d", m_Right, m_Master.time, m_Slave.time);
    }
    if (m_Right == RIGHT_MASTER || m_Right == RIGHT_SLAVE) {
        // On the slave's cabinet RIGHT_SLAVE makes both sides of the comparison false, hence
        // equal, and the result is 1.
        return (m_Right == RIGHT_MASTER) == IsMaster() ? 1 : 2;
    }
    return 3;
}

// ---- the core

CQuizFinishSync::CQuizFinishSync() { g_pQuizFinishSync = this; }

CQuizFinishSync::~CQuizFinishSync()
{
    // A newer instance may have taken the pointer in its constructor, so it is cleared only when
    // it still names this one.
    if (g_pQuizFinishSync == this) {
        g_pQuizFinishSync = nullptr;
    }
}

void CQuizFinishSync::Update()
{
    m_Keeper.Update();
    m_Finish.Apply();
    if (m_Finish.m_State == 1 && IsMaster() && m_Master && m_Slave) {
        m_Finish.Request(2);
        // Score << 16 | the quiz's points: the master's own side first.
        auto word = [](int32_t score, int32_t points) {
            // The mask keeps negative points from filling the score's half with ones. Score 5 and
            // points 20 give 5 * 65536 + 20 = 327700.
            return int32_t(uint32_t(score) << 16 | (uint32_t(points) & 0xFFFFu));
        };
        const int32_t kind = GameMgr_GetQuizKind();
        Send(REFLECT_QUIZ_FINISH, word(GameMgr_GetMyScore(), QuizMgr_GetParam(6, kind)),
             word(GameMgr_GetRivalScore(), QuizMgr_GetParam(7, kind)));
    }
}

// Opens the collection for one question. A declaration that arrived before this call no longer
// counts, since both flags are cleared here.
void CQuizFinishSync::BeginFinish(int32_t quizNo, int32_t quizId)
{
    m_ExpectQuizNo = quizNo;
    m_ExpectQuizId = quizId;
    m_Master = m_Slave = 0;
    m_MasterQuizNo = m_MasterQuizId = m_SlaveQuizNo = m_SlaveQuizId = 0;
    m_QuizFinish = 0;
    m_MyFinish = 0;
    m_Finish.Request(1);
}

int32_t CQuizFinishSync::DeclareOwn(int32_t quizNo, int32_t quizId)
{
    // Allows one declaration per BeginFinish. The own flag is not set here but in RecvDeclaration,
    // when the record comes back.
    if (m_MyFinish != 0) {
        return 0;
    }
    m_MyFinish = 1;
    return Send(IsMaster() ? REFLECT_MASTER_QFINISH : REFLECT_SLAVE_QFINISH, quizNo, quizId, m_MyTime);
}

void CQuizFinishSync::RecvDeclaration(bool master, int32_t quizNo, int32_t quizId, int32_t time)
{
    if (quizNo == m_ExpectQuizNo && quizId == m_ExpectQuizId) {
        (master ? m_Master : m_Slave) = 1;
        (master ? m_MasterQuizNo : m_SlaveQuizNo) = quizNo;
        (master ? m_MasterQuizId : m_SlaveQuizId) = quizId;
    } else {
        DebugLog("Illegal declaration of QuizFinish");
    }
    // The rival's time is taken even when the declaration was rejected above; the own record
    // leaves m_RivalTime alone.
    if (master != IsMaster()) {
        m_RivalTime = time;
    }
}

void CQuizFinishSync::RecvFinish(int32_t masterWord, int32_t slaveWord)
{
    // The words arrive as master, then slave, so the slave's cabinet swaps them.
    m_MyWord = IsMaster() ? masterWord : slaveWord;
    m_RivalWord = IsMaster() ? slaveWord : masterWord;
    m_Finish.Request(3);
    m_QuizFinish = 1;
}

void CQuizFinishSync::ResetFinish()
{
    // m_MyFinish stays set, so a quiz that still reports its end is not declared twice;
    // BeginFinish clears it.
    m_Finish.Reset();
    m_QuizFinish = 0;
}

// ---- the entry points

int32_t QuizFinishSync_Command(int32_t command, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    CQuizFinishSync* s = g_pQuizFinishSync;
    if (s == nullptr) {
        return 0;
    }
    CTimeKeeper& k = s->m_Keeper;
    switch (command) {
    case 0: k.Reset(); return 0;
    case 1:
        // Holds until command 0. The side counts as pressed only when its record comes back, not
        // from here on.
        if (k.m_PressSent != 0) {
            return 0;
        }
        k.m_PressSent = 1;
        (IsMaster() ? k.m_Master : k.m_Slave).sent.SetTimerNow();
        return Send(IsMaster() ? REFLECT_MASTER_HTIME : REFLECT_SLAVE_HTIME, a);
    case 3:
        if (k.m_TimeOverSent != 0) {
            return 0;
        }
        k.m_TimeOverSent = 1;
        return Send(IsMaster() ? REFLECT_MASTER_TIMEOVER : REFLECT_SLAVE_TIMEOVER);
    case 5: s->BeginFinish(a, b); return 0;
    case 6: return s->DeclareOwn(a, b);
    case 7: {
        const int32_t values[6] = {a, b, c, d, e, f};
        return PartySession_SendReflectDataV(REFLECT_ETC_SEQUENCE, values);
    }
    default: return 0; // 2, 4 and the unknown ones do nothing
    }
}

int32_t QuizFinishSync_Query(int32_t query, int32_t* out)
{
    CQuizFinishSync* s = g_pQuizFinishSync;
    if (s == nullptr) {
        return 0;
    }
    const CTimeKeeper& k = s->m_Keeper;
    switch (query) {
    case 0:
    case 1: {
        const bool own = query == 0;
        // Works for either role: on the slave's cabinet query 0 compares true with false and picks
        // m_Slave, while query 1 compares false with false and picks m_Master.
        const CTimeKeeper::Side& side = own == IsMaster() ? k.m_Master : k.m_Slave;
        if (out != nullptr) {
            *out = side.packed;
        }
        return side.pressed;
    }
    case 6: return k.Turn();
    case 8: return s->m_Finish.m_State == 3 ? s->m_QuizFinish : 0;
    case 9: {
        // Three values are copied, so out needs room for three. It stays untouched when there is
        // no data.
        int32_t values[3];
        if (PartySession_GetDispData(values) == 0) {
            return 0;
        }
        if (out != nullptr) {
            memcpy(out, values, sizeof(values));
        }
        return 1;
    }
    default: return 0;
    }
}

void QuizFinishSync_SetAnswerTime(int32_t time)
{
    if (g_pQuizFinishSync != nullptr) {
        // The own time goes out with the own declaration. The rival's is sent only on behalf of a
        // CPU and is overwritten when the rival's declaration arrives.
        g_pQuizFinishSync->m_MyTime = g_pQuizFinishSync->m_RivalTime = time;
    }
}

void QuizFinishSync_SetMyAnswerTime(int32_t time)
{
    if (g_pQuizFinishSync != nullptr) {
        g_pQuizFinishSync->m_MyTime = time;
    }
}

void QuizFinishSync_SetRivalAnswerTime(int32_t time)
{
    if (g_pQuizFinishSync != nullptr) {
        g_pQuizFinishSync->m_RivalTime = time;
    }
}

void QuizFinishSync_RecvReflect(int32_t kind, const int32_t values[6])
{
    CQuizFinishSync* s = g_pQuizFinishSync;
    if (s == nullptr) {
        return;
    }
    switch (kind) {
    case REFLECT_MASTER_HTIME:
    case REFLECT_SLAVE_HTIME: s->m_Keeper.RecvPress(kind == REFLECT_MASTER_HTIME, values[0]); break;
    case REFLECT_MASTER_TIMEOVER:
    case REFLECT_SLAVE_TIMEOVER: s->m_Keeper.RecvTimeOver(kind == REFLECT_MASTER_TIMEOVER); break;
    case REFLECT_ANSWERRIGHT:
        if (values[0] < RIGHT_NONE || values[0] > RIGHT_NOBODY) {
            DebugLog("QuizFinishSync : bad answer right %d", values[0]);
            break;
        }
        s->m_Keeper.RecvRight(values[0]);
        break;
    case REFLECT_MASTER_QFINISH:
    case REFLECT_SLAVE_QFINISH:
        s->RecvDeclaration(kind == REFLECT_MASTER_QFINISH, values[0], values[1], values[2]);
        break;
    case REFLECT_QUIZ_FINISH: s->RecvFinish(values[0], values[1]); break;
    default: break; // QUIZID, NEXTQUIZREADY and QUIZSTART are sent by no cabinet
    }
}

// ---- the task

namespace {
// Indexed by state number, so the order must follow the QFTASK_ values up to QFTASK_VSQUIZ, the
// bound in StateName.
const char* const kTaskStates[] = {"INIT", "WAIT", "STARTWAIT", "VSQUIZ"};
} // namespace

const char* CQuizFinishTask::StateName(int32_t state)
{
    return state >= 0 && state <= QFTASK_VSQUIZ ? kTaskStates[state] : "?";
}

void CQuizFinishTask::Kill()
{
    // Both pointers go before the base class ends the task, so the entry points already fall back
    // to their defaults.
    if (g_pQuizFinishTask == this) {
        g_pQuizFinishTask = nullptr;
    }
    if (g_pQuizFinishSync == &m_Sync) {
        g_pQuizFinishSync = nullptr;
    }
    PnTask::Kill();
}

void CQuizFinishTask::Enter(int32_t state)
{
    switch (state) {
    case QFTASK_STARTWAIT: m_Phase = 0; break;
    case QFTASK_VSQUIZ:
        m_FrameCount = 0;
        // Kinds 0 and 2 get a limit of 90, the others 180. StepVsQuiz replaces it with 10 once the
        // own quiz has ended.
        m_Watch.Start(m_Cur.kind == 0 || m_Cur.kind == 2 ? 90 : 180, NetMgr_GetUseMode());
        m_Phase = 0;
        break;
    default: break;
    }
}

void CQuizFinishTask::StepVsQuiz()
{
    ++m_FrameCount;
    if (QuizMgr_IsQuizEnd() != 0 && m_Sync.m_MyFinish == 0) {
        m_Sync.DeclareOwn(m_Cur.quizNo, m_Cur.quizId);
        // The master needs both flags before it announces the finish, so a CPU rival's flag has to
        // be sent from here.
        if (Game_GetRivalPlayerType() == PLAYERTYPE_CPU) {
            // The CPU's declaration, made by the cabinet that plays it.
            Send(IsMaster() ? REFLECT_SLAVE_QFINISH : REFLECT_MASTER_QFINISH, m_Cur.quizNo, m_Cur.quizId,
                 m_Sync.m_RivalTime);
        }
        CloseQuizDisplay();
        m_Watch.Start(10, NetMgr_GetUseMode());
    }
    if (QuizFinishSync_Query(8) != 0) {
        DebugLog("QuizFinished!!!    %d %d", m_Cur.quizNo, m_Cur.quizId);
        const int32_t type = Game_GetGameType();
        if (type == GAMETYPE_LEAGUE || type == GAMETYPE_REMATCH) {
            if (GameMgr_IsGenrelessQuiz() == 0) {
                GameMgr_AddQuizGain(QuizMgr_GetParam(6, m_Cur.kind));
            }
            GameMgr_RecordGenreResult();
        }
        GameMgr_RecordQuizOutcome();
        // Without this reset, query 8 would stay true and the result could be recorded again.
        m_Sync.ResetFinish();
        m_State.Request(QFTASK_WAIT);
        m_Finished = 1;
    }
    m_Watch.CheckTimeOut(NETDOWN_QUIZ);
}

void QuizFinishTask_Push(int32_t quizNo, int32_t kind, int32_t param1, int32_t param2, int32_t quizId, int32_t seed)
{
    CQuizFinishTask* t = g_pQuizFinishTask;
    if (t == nullptr) {
        return;
    }
    t->m_Finished = 0;
    t->m_QuizNo = quizNo;
    // Nothing is queued when Reserve returns null. In the entry, id and seed come before kind,
    // unlike in the parameter list.
    if (QuizFinishEntry* e = t->m_Ring.Reserve()) {
        *e = QuizFinishEntry{quizNo, quizId, seed, kind, param1, param2};
        t->m_Ring.Commit();
    }
    t->m_State.Request(QFTASK_STARTWAIT);
}

void QuizFinishTask_RequestWait()
{
    if (g_pQuizFinishTask != nullptr) {
        g_pQuizFinishTask->m_State.Request(QFTASK_WAIT);
    }
}

void QuizFinishTask_Reset()
{
    // Gives up the current question: it is marked finished, but no result is recorded.
    if (CQuizFinishTask* t = g_pQuizFinishTask) {
        t->m_Sync.ResetFinish();
        t->m_State.Request(QFTASK_WAIT);
        t->m_Finished = 1;
    }
}

int32_t QuizFinishTask_EndQuiz(int32_t flag)
{
    CQuizFinishTask* t = g_pQuizFinishTask;
    if (t == nullptr) {
        return 1;
    }
    if (flag == 0) {
        return 0;
    }
    // The quiz is ended only once the question is marked finished; until then the call returns 1
    // and leaves it running.
    if (t->m_Finished != 0) {
        QuizMgr_QuizEnd();
        CloseQuizDisplay();
    }
    return 1;
}

// Push sets this number itself but not m_Cur, from which kind and id are read.
int32_t QuizFinishTask_GetQuizNo() { return g_pQuizFinishTask != nullptr ? g_pQuizFinishTask->m_QuizNo : -1; }
int32_t QuizFinishTask_GetQuizKind() { return g_pQuizFinishTask != nullptr ? g_pQuizFinishTask->m_Cur.kind : -1; }
int32_t QuizFinishTask_GetQuizId() { return g_pQuizFinishTask != nullptr ? g_pQuizFinishTask->m_Cur.quizId : -1; }
int32_t QuizFinishTask_IsFinished() { return g_pQuizFinishTask != nullptr ? g_pQuizFinishTask->m_Finished : 0; }

void QuizFinishTask_Kill()
{
    if (g_pQuizFinishTask != nullptr) {
        g_pQuizFinishTask->Kill();
    }
}
