// quizfinish2.cpp -- the four-player quiz-finish synchronisation: the answer-order keeper (who may
// answer first), the finish declarations of the party's humans that the party master collects,
// and the task that readies, starts and ends one question after another on every cabinet
//
// Records travel as reflect records and reach every member, the sender included; the party
// session drops the own member's PLAYER_HTIME, PLAYER_TIMEOVER and PLAYER_QFINISH (the own
// cabinet registers those when it sends them).
#include <cstring>

#include "app/debuglog.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_task.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "game/quizfinish2_task.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "system/netmgr.h"

// Keeps the answer order and the end of each question in step for four members. Presses,
// time-overs and declarations are registered per member; the party master's Update turns them into
// an order of up to four slots and into one finish record, and each cabinet takes both over
// through Receive. The task declares the own quiz when it ends and records the result once the
// finish is known. The keeper's Reset and BeginFinish must precede a question's records. m_Fixed
// is the order being built, m_Result the order as announced, and queries read the latter.
CQuizFinishSync2* g_pQuizFinishSync2 = nullptr;
CQuizFinishTask2* g_pQuizFinishTask2 = nullptr;

namespace {

constexpr int32_t kWindowUs = 450000; // a press waits this long beyond its member's wait time
// Sent for a slot nobody holds. Both halves are 0xFFFF, so it cannot be taken for a member from 0
// to 3.
constexpr uint32_t kEmptyWord = 0xFFFFFFFFu;

bool IsMember(int32_t n) { return n >= 0 && n <= 3; }

// A reflect record naming a member outside the party: logged and dropped before any array is read.
bool MemberOk(const char* what, int32_t n)
{
    if (IsMember(n)) {
        return true;
    }
    DebugLog("[CQuizFinishSync2] %s of member %d dropped", what, n);
    return false;
}

int32_t Own() { return Game_GetMyMemberNo(); }
bool IsPartyMaster() { return Game_IsPartyMaster() == 1; }

// The earliest press time below TIMEKEEPER_NONE among the candidates, the lower member on equal
// times: the member, or -1.
int32_t Earliest(const bool candidate[4], const int32_t time[4])
{
    int32_t best = -1;
    for (int32_t n = 0; n < 4; ++n) {
        // The strict comparison keeps the lower member on a tie: with four candidates at 300, 250,
        // 250 and 260, member 1 is chosen.
        if (candidate[n] && time[n] < TIMEKEEPER_NONE && (best < 0 || time[n] < time[best])) {
            best = n;
        }
    }
    return best;
}

// Order times strictly increase: a press not later than the previous slot's takes that time + 1.
int32_t OrderTime(int32_t previous, int32_t pressTime, int32_t member)
{
    // Previous 250 and press 250 give 251; previous 251 and press 250 give 252. The first slot is
    // called with previous 0, so a press time of 0 becomes 1.
    if (previous >= pressTime) {
        DebugLog("[CTimeKeeper2::CheckOrderSpecificId] fastest=%d >= fasttime=%d", member, pressTime);
        return previous + 1;
    }
    return pressTime;
}

// Watchdog seconds of quiz kinds 16-26; 35 has 180, every other kind 420.
constexpr int32_t kWatchFour[11] = {70, 48, 55, 55, 75, 75, 75, 128, 70, 70, 70};

} // namespace

// ---- the answer-order keeper

void CTimeKeeper2::Reset()
{
    for (Member& m : m_Member) {
        m.orderState = WAITING;
        m.pressed = 0;
        m.pressTime = TIMEKEEPER_NONE;
        m.packed = 0;
        m.extra = 0;
        m.timeOver = 0;
    }
    for (int32_t k = 0; k < 4; ++k) {
        // Empty is marked by the member being TIMEKEEPER_NONE, not 0, because 0 is a valid member.
        m_Result[k] = Slot{0, TIMEKEEPER_NONE, 0, TIMEKEEPER_NONE};
        m_Fixed[k] = Slot{0, TIMEKEEPER_NONE, 0, TIMEKEEPER_NONE};
        m_PressSent[k] = 0;
        m_TimeOverSent[k] = 0;
    }
    // Lets CheckOrderSpecificId work again; it does nothing outside state 1.
    m_Sync.Request(1);
}

// Sends a press and registers it here at once, because the own member's record does not come back
// to do it. m_PressSent allows one press per member until Reset.
void CTimeKeeper2::Press(int32_t n, int32_t packed, int32_t extra)
{
    if (!IsMember(n) || m_PressSent[n] != 0) {
        return;
    }
    Member& m = m_Member[n];
    m.sent.SetTimerNow();
    PartySession_SendReflectData(REFLECT_PLAYER_HTIME, n, packed, extra, 0, 0, 0);
    // A press already registered for this member is kept, so its time and order cannot change
    // afterwards.
    if (m.pressed == 0) {
        m.pressed = 1;
        m.packed = packed;
        m.pressTime = packed & 0xFFFF;
        m.extra = extra;
        m.receipt.SetTimerNow();
    }
    // A press of this cabinet counts as received one way-delay later, as everybody else sees it.
    CNetTimeValue way;
    // Moves the receipt into the future, so the window of this press closes correspondingly later.
    // WindowPassed has to cope with a receipt that lies ahead of the clock.
    if (PartySession_GetMemberTimeB(&way, n) != 0) {
        m.receipt.AddMicroseconds(way.m_iUsec);
    }
    m_PressSent[n] = 1;
}

void CTimeKeeper2::RecvPress(int32_t n, int32_t packed, int32_t extra)
{
    if (!MemberOk("PLAYER_HTIME", n)) {
        return;
    }
    Member& m = m_Member[n];
    // The first press counts and repeats are ignored. This also covers a record coming back for a
    // member that Press has already registered.
    if (m.pressed == 0) {
        m.pressed = 1;
        m.pressTime = packed & 0xFFFF;
        m.packed = packed;
        m.extra = extra;
        m.receipt.SetTimerNow();
    }
}

void CTimeKeeper2::TimeOver(int32_t n)
{
    if (!IsMember(n) || m_TimeOverSent[n] != 0) {
        return;
    }
    PartySession_SendReflectData(REFLECT_PLAYER_TIMEOVER, n, 0, 0, 0, 0, 0);
    // Registered directly, since the own record is dropped on its way back.
    RecvTimeOver(n);
    m_TimeOverSent[n] = 1;
}

void CTimeKeeper2::RecvTimeOver(int32_t n)
{
    if (!MemberOk("PLAYER_TIMEOVER", n)) {
        return;
    }
    Member& m = m_Member[n];
    if (m.timeOver == 0) {
        m.timeOver = 1;
        m.timeOverAt.SetTimerNow();
    }
}

void CTimeKeeper2::RecvAnswerOrder(const int32_t words[4])
{
    // The whole record is checked before anything is stored, so a bad member in slot 3 cannot
    // leave slots 0 to 2 half updated.
    for (int32_t k = 0; k < 4; ++k) {
        const uint32_t member = uint32_t(words[k]) >> 16;
        if (member != TIMEKEEPER_NONE && member > 3) {
            DebugLog("[CTimeKeeper2] ANSWERORDER slot %d names member %d: dropped", k, int32_t(member));
            return;
        }
    }
    for (int32_t k = 0; k < 4; ++k) {
        Slot& r = m_Result[k];
        // The high half is the member and the low half the time: 0x000200FA means member 2 at 250.
        r.time = uint16_t(uint32_t(words[k]) & 0xFFFF);
        r.member = uint16_t(uint32_t(words[k]) >> 16);
        if (r.member == TIMEKEEPER_NONE) {
            continue;
        }
        r.present = 1;
        // The word has no room for this value, so it comes from the press registered on this
        // cabinet; without such a press it is the 0 from Reset.
        r.extra = uint16_t(m_Member[r.member].extra & 0xFFFF);
        // Slots this cabinet has fixed itself are kept. Elsewhere the announced slot is copied,
        // and FixSlotsFor then skips it as present.
        if (m_Fixed[k].member == TIMEKEEPER_NONE) {
            m_Fixed[k] = r;
        }
        m_Member[r.member].orderState = PLACED;
    }
}

bool CTimeKeeper2::WindowPassed(int32_t i, const CNetTimeValue& now) const
{
    // An own press may carry a receipt ahead of now; its window cannot have passed, and the
    // subtraction below is left to positive differences.
    if (CNetTimeValue::Compare(now, m_Member[i].receipt) <= 0) {
        return false;
    }
    CNetTimeValue since = now;
    since.Subtract(m_Member[i].receipt);
    CNetTimeValue limit;
    // Starts from zero so that the limit is at least the bare window. A wait of 50 ms gives 500
    // ms, and the age must be greater than that.
    limit.Set(0, 0);
    PartySession_GetMemberTime(&limit, i);
    limit.AddMicroseconds(kWindowUs);
    return CNetTimeValue::Compare(since, limit) > 0;
}

// Fills free slots in order of press time until member i has one, so members who pressed earlier
// are placed first. If member 2's window is over at 300 while member 0 waits at 280, member 0 gets
// slot 0, member 2 gets slot 1 and the result is 1. Later presses stay open for another call.
int32_t CTimeKeeper2::FixSlotsFor(int32_t i)
{
    DebugLog("[CTimeKeeper2::CheckOrderSpecificId] CheckOrder Specific Id %d", i);
    for (int32_t k = 0; k < 4; ++k) {
        if (m_Fixed[k].present != 0) {
            continue;
        }
        bool waiting[4];
        int32_t times[4];
        for (int32_t n = 0; n < 4; ++n) {
            // Members whose window is still running are candidates too; otherwise the member whose
            // window ended first would overtake an earlier press.
            waiting[n] = m_Member[n].orderState == PRESSED || m_Member[n].orderState == WINDOW_PASSED;
            times[n] = m_Member[n].pressTime;
        }
        const int32_t best = Earliest(waiting, times);
        if (best < 0) {
            continue;
        }
        const int32_t t = m_Member[best].pressTime;
        DebugLog("[CTimeKeeper2::CheckOrderSpecificId] No.%d -- %d %d ", k, best, t);
        m_Member[best].orderState = PLACED;
        Slot& s = m_Fixed[k];
        s.present = 1;
        s.member = uint16_t(best);
        s.extra = uint16_t(m_Member[best].extra & 0xFFFF);
        // A slot already fixed is not reopened. If slot 0 stands at 300 and a press of 290 turns
        // up afterwards, it gets slot 1 with time 301.
        s.time = uint16_t(OrderTime(k == 0 ? 0 : m_Fixed[k - 1].time, t, best));
        if (best == i) {
            DebugLog("[CTimeKeeper2::CheckOrderSpecificId] CheckOrder Fix Finish %d", i);
            return 1;
        }
    }
    return 0;
}

void CTimeKeeper2::CheckOrderSpecificId()
{
    m_Sync.Apply();
    // Only the party master builds the order; the other cabinets take it from the announced
    // record.
    if (m_Sync.m_State != 1 || !IsPartyMaster()) {
        return;
    }
    CNetTimeValue now;
    now.SetTimerNow();
    int32_t placements = 0, placed = 0, timedOut = 0;
    for (int32_t i = 0; i < 4; ++i) {
        Member& m = m_Member[i];
        switch (m.orderState) {
        case WAITING:
            // The press is tested first, so a time-over counts only for a member who has not
            // pressed. After TIMED_OUT a late press is no longer a candidate.
            if (m.pressed == 0) {
                if (m.timeOver != 0) {
                    m.orderState = TIMED_OUT;
                }
                break;
            }
            m.orderState = PRESSED;
            // Falling through lets a member go from waiting to placed in a single pass if the
            // window is already over.
            [[fallthrough]];
        case PRESSED:
            if (!WindowPassed(i, now)) {
                break;
            }
            m.orderState = WINDOW_PASSED;
            [[fallthrough]];
        case WINDOW_PASSED: placements += FixSlotsFor(i); break;
        case PLACED: placed++; break;
        case TIMED_OUT: timedOut++; break;
        default: break;
        }
    }
    // Each new placement sends the complete order again, with the slots fixed earlier, so a
    // receiver need not combine several records.
    if (placements > 0) {
        int32_t w[4];
        for (int32_t k = 0; k < 4; ++k) {
            const Slot& s = m_Fixed[k];
            w[k] = s.present != 0 ? int32_t(uint32_t(s.member) << 16 | s.time) : int32_t(kEmptyWord);
        }
        PartySession_SendReflectData(REFLECT_ANSWERORDER, w[0], w[1], w[2], w[3], 0, 0);
    }
    // The counts come from states met in the loop, so a member who gets a slot on its own turn is
    // counted on the next pass. All four members must be placed or timed out, and a member with
    // neither keeps the keeper in state 1.
    if (placed + timedOut == 4) {
        m_Sync.Request(2);
    }
}

// Looks in the announced order, so even the party master finds a member only after ANSWERORDER has
// been received. Both pointers are written in either case and must not be null.
int32_t CTimeKeeper2::FindResult(int32_t n, int32_t* time, int32_t* slot) const
{
    for (int32_t k = 0; k < 4; ++k) {
        // The range check keeps a number equal to TIMEKEEPER_NONE from matching an empty slot.
        if (IsMember(n) && m_Result[k].member == n) {
            *time = m_Result[k].time;
            *slot = k;
            return 1;
        }
    }
    *time = TIMEKEEPER_NONE;
    *slot = -1;
    return 0;
}

// ---- the core

CQuizFinishSync2::CQuizFinishSync2()
{
    ResetFinish();
    m_Finish.Reset();
    for (int32_t& t : m_AnswerTime) {
        // Stands until a declaration brings a time or the value is set from elsewhere; ResetFinish
        // leaves it alone.
        t = 500;
    }
    g_pQuizFinishSync2 = this;
}

CQuizFinishSync2::~CQuizFinishSync2()
{
    if (g_pQuizFinishSync2 == this) {
        g_pQuizFinishSync2 = nullptr;
    }
}

void CQuizFinishSync2::ResetFinish()
{
    for (int32_t n = 0; n < 4; ++n) {
        m_Declared[n] = m_DeclaredQuiz[n] = m_DeclaredId[n] = m_FinishValue[n] = 0;
    }
    // Clearing m_MyFinish permits the next declaration, so this belongs to the start of a
    // question.
    m_QuizFinish = m_MyFinish = 0;
}

void CQuizFinishSync2::BeginFinish(int32_t quizNo, int32_t questionId)
{
    ResetFinish();
    m_ExpectedQuiz = quizNo;
    m_ExpectedId = questionId;
    m_Finish.Request(DECLARING);
}

void CQuizFinishSync2::DeclareOwn(int32_t quizNo, int32_t questionId)
{
    const int32_t own = Own();
    if (m_MyFinish != 0 || !IsMember(own)) {
        return;
    }
    const int32_t time = m_AnswerTime[own];
    PartySession_SendReflectData(REFLECT_PLAYER_QFINISH, own, quizNo, questionId, time, 0, 0);
    // Sets the own flag directly; the party master would otherwise wait for its own declaration
    // without end.
    RecvDeclaration(own, quizNo, questionId, time);
    m_MyFinish = 1;
}

void CQuizFinishSync2::RecvDeclaration(int32_t n, int32_t quizNo, int32_t questionId, int32_t time)
{
    if (!MemberOk("PLAYER_QFINISH", n)) {
        return;
    }
    // Only a declaration for the expected question counts, so a straggler from the previous one
    // cannot finish this one. Its time is stored below all the same.
    if (quizNo == m_ExpectedQuiz && questionId == m_ExpectedId) {
        m_Declared[n] = 1;
        m_DeclaredQuiz[n] = quizNo;
        m_DeclaredId[n] = questionId;
    } else {
        DebugLog("Illegal declaration of QuizFinish, %d %d %d %d", m_ExpectedQuiz, quizNo, m_ExpectedId, questionId);
    }
    m_AnswerTime[n] = time;
}

void CQuizFinishSync2::RecvQuizFinish(const int32_t values[4])
{
    memcpy(m_FinishValue, values, sizeof(m_FinishValue));
    // The master is normally in ALL_DECLARED here and the others still in DECLARING. In other
    // states the values are stored but no finish is raised, so a repeated record does not end a
    // question twice.
    if (m_Finish.m_State == DECLARING || m_Finish.m_State == ALL_DECLARED) {
        m_Finish.Request(FINISHED);
        m_QuizFinish = 1;
    }
}

void CQuizFinishSync2::Update()
{
    // The answer order is advanced first and on every call, independent of the finish state tested
    // below.
    m_Keeper.CheckOrderSpecificId();
    m_Finish.Apply();
    if (m_Finish.m_State != DECLARING || !IsPartyMaster()) {
        return;
    }
    for (int32_t seat = 0; seat < 4; ++seat) {
        const CPlayerData* p = Game_GetSeatPlayerData(seat);
        const int32_t type = Game_GetSeatPlayerType(seat);
        // Empty and inactive seats and players of other types are not waited for. With two humans
        // and two CPU seats, two declarations are enough.
        const bool done = p == nullptr || p->m_iActive == 0 || (type != PLAYERTYPE_MINE && type != PLAYERTYPE_HUMAN) ||
                          m_Declared[seat] != 0;
        if (!done) {
            return;
        }
    }
    PartySession_SendReflectData(REFLECT_QUIZ_FINISH2, 0, 0, 0, 0, 0, 0);
    // Leaves DECLARING so that the record is not sent again on each update; QuizFinishTask2_Resume
    // can reopen it.
    m_Finish.Request(ALL_DECLARED);
}

int32_t CQuizFinishSync2::Command(int32_t command, const int32_t v[6])
{
    const int32_t a = v[0], b = v[1], c = v[2];
    switch (command) {
    case 0: m_Keeper.Reset(); return 1;
    // Commands 1 and 3 act for the own member, 2 and 4 for the member in the first value. They
    // return 1 even when the keeper ignores a repeat.
    case 1: m_Keeper.Press(Own(), a, b); return 1;
    case 2: m_Keeper.Press(a, b, c); return 1;
    case 3: m_Keeper.TimeOver(Own()); return 1;
    case 4: m_Keeper.TimeOver(a); return 1;
    case 5: BeginFinish(a, b); return 1;
    case 6: DeclareOwn(a, b); return 1;
    case 7: return PartySession_SendReflectDataV(REFLECT_ETC_SEQUENCE, v);
    default: return 0;
    }
}

int32_t CQuizFinishSync2::Query(int32_t query, int32_t arg, int32_t* a, int32_t* b)
{
    int32_t time = 0, slot = 0;
    switch (query) {
    case 2:
    case 3: {
        const int32_t r = m_Keeper.FindResult(query == 2 ? Own() : arg, &time, &slot);
        if (a != nullptr) {
            *a = time;
        }
        if (b != nullptr) {
            *b = slot;
        }
        return r;
    }
    case 4: {
        // Here arg is a slot, not a member. An empty or invalid slot gives member -1 and result 0.
        const bool ok = arg >= 0 && arg <= 3 && m_Keeper.m_Result[arg].member != TIMEKEEPER_NONE;
        if (a != nullptr) {
            *a = arg >= 0 && arg <= 3 ? m_Keeper.m_Result[arg].time : TIMEKEEPER_NONE;
        }
        if (b != nullptr) {
            *b = ok ? m_Keeper.m_Result[arg].member : -1;
        }
        return ok ? 1 : 0;
    }
    case 5:
        if (!IsMember(arg) || m_Keeper.m_Member[arg].pressed == 0) {
            return 0;
        }
        if (a != nullptr) {
            *a = m_Keeper.m_Member[arg].extra;
        }
        return 1;
    // Returns the slot itself, 0 being the first to answer, so -1 and not 0 means no place yet.
    case 7: return m_Keeper.FindResult(Own(), &time, &slot) != 0 ? slot : -1;
    case 8: return m_Finish.m_State == FINISHED ? m_QuizFinish : 0;
    case 9: return a != nullptr ? PartySession_GetDispData(a) : 0;
    default: return 0;
    }
}

void CQuizFinishSync2::Receive(int32_t kind, const int32_t v[6])
{
    switch (kind) {
    case REFLECT_PLAYER_HTIME: m_Keeper.RecvPress(v[0], v[1], v[2]); break;
    case REFLECT_PLAYER_TIMEOVER: m_Keeper.RecvTimeOver(v[0]); break;
    case REFLECT_ANSWERORDER: m_Keeper.RecvAnswerOrder(v); break;
    case REFLECT_PLAYER_QFINISH: RecvDeclaration(v[0], v[1], v[2], v[3]); break;
    case REFLECT_QUIZ_FINISH2: RecvQuizFinish(v); break;
    default: break;
    }
}

// ---- the task

int32_t QuizFinishTask2_WatchSeconds(int32_t kind)
{
    // Kind 16 reads index 0 and gives 70; kind 23 reads index 7 and gives 128.
    if (kind >= 16 && kind <= 26) {
        return kWatchFour[kind - 16];
    }
    return kind == 35 ? 180 : 420;
}

void CQuizFinishTask2::Kill()
{
    // Only the task's pointer is cleared here; the core's own is cleared in its destructor.
    if (g_pQuizFinishTask2 == this) {
        g_pQuizFinishTask2 = nullptr;
    }
    PnTask::Kill();
}

void CQuizFinishTask2::Push(const QuizFinishEntry& e)
{
    m_Finished = 0;
    m_QuizNo = e.quizNo;
    // When Reserve returns null the entry is not queued, while m_QuizNo and the requested state
    // change all the same.
    if (QuizFinishEntry* slot = m_Ring.Reserve()) {
        *slot = e;
        m_Ring.Commit();
    }
    m_Sync.Request(QFTASK_STARTWAIT);
}

void CQuizFinishTask2::Enter()
{
    switch (m_Sync.m_State) {
    case QFTASK_STARTWAIT:
        m_Phase = 0;
        m_QuestionReady = 0;
        break;
    case QFTASK_VSQUIZ:
        m_Frames = 0;
        m_Watch.Start(QuizFinishTask2_WatchSeconds(m_Current.kind), NetMgr_GetUseMode());
        m_Phase = 0;
        break;
    default: break;
    }
}

void CQuizFinishTask2::VsQuiz()
{
    m_Frames++;
    // m_MyFinish keeps this to one run per question, although the quiz may report its end on many
    // frames.
    if (QuizMgr_IsQuizEnd() != 0 && m_Core.m_MyFinish == 0) {
        m_Core.DeclareOwn(m_Current.quizNo, m_Current.quizId);
        if (ScrDspMgr_GetSlotState(13) != 0) {
            const int32_t words[5] = {-1, 0, 0, 0, 0};
            ScrDspMgr_Request(13, 3, words);
        }
        // Replaces the limit for the whole question with a short one, since only the other members
        // and the finish record are still awaited.
        m_Watch.Start(10, NetMgr_GetUseMode());
    }
    if (m_Core.Query(8, 0, nullptr, nullptr) != 0) {
        DebugLog("QuizFinished!!!    %d %d", m_Current.quizNo, m_Current.quizId);
        GameMgr2_RecordQuizResult();
        GameMgr2_LogQuizScore();
        // Takes the finish back so that it is not recorded again. m_MyFinish is left set until
        // BeginFinish, which prevents a second declaration.
        m_Core.m_Finish.Request(CQuizFinishSync2::IDLE);
        m_Core.m_QuizFinish = 0;
        m_Sync.Request(QFTASK_WAIT);
        m_Finished = 1;
    }
    m_Watch.CheckTimeOut(NETDOWN_QUIZ);
}

// ---- the free functions

int32_t QuizFinishSync2_Command(int32_t command, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    const int32_t values[6] = {a, b, c, d, e, f};
    return g_pQuizFinishSync2 != nullptr ? g_pQuizFinishSync2->Command(command, values) : 0;
}

int32_t QuizFinishSync2_Query(int32_t query, int32_t* out)
{
    if (g_pQuizFinishSync2 == nullptr) {
        return 0;
    }
    // Queries 2 and 4 with one pointer write only their first value.
    int32_t spare = 0;
    // The member argument is fixed at 0, so query 4 reports the time of the first slot. Query 9
    // fills several values through out, which must have the room.
    return g_pQuizFinishSync2->Query(query, 0, out, query == 9 ? nullptr : &spare);
}

int32_t QuizFinishSync2_Query(int32_t query, int32_t* time, int32_t* order)
{
    return g_pQuizFinishSync2 != nullptr ? g_pQuizFinishSync2->Query(query, 0, time, order) : 0;
}

int32_t QuizFinishSync2_Query(int32_t query, int32_t member, int32_t* a, int32_t* b)
{
    return g_pQuizFinishSync2 != nullptr ? g_pQuizFinishSync2->Query(query, member, a, b) : 0;
}

void QuizFinishSync2_RecvReflect(int32_t kind, const int32_t values[6])
{
    if (values != nullptr) {
        // Runs before the check for a core, so records are observed even when there is none to
        // receive them.
        GameMgr2_Observe("QuizFinishSync2_RecvReflect", {kind, values[0], values[1], values[2], values[3], values[4]});
    }
    if (g_pQuizFinishSync2 != nullptr && values != nullptr) {
        g_pQuizFinishSync2->Receive(kind, values);
    }
}

void QuizFinishTask2_Kill()
{
    if (g_pQuizFinishTask2 != nullptr) {
        g_pQuizFinishTask2->Kill();
    }
}

void QuizFinishTask2_Push(int32_t quizNo, int32_t kind, int32_t param1, int32_t param2, int32_t questionId,
                          int32_t seed)
{
    if (g_pQuizFinishTask2 != nullptr) {
        // The entry takes id and seed ahead of kind, so the arguments are reordered here.
        g_pQuizFinishTask2->Push(QuizFinishEntry{quizNo, questionId, seed, kind, param1, param2});
    }
}

void QuizFinishTask2_SetFinished(int32_t value)
{
    if (g_pQuizFinishTask2 != nullptr) {
        g_pQuizFinishTask2->m_Finished = value;
    }
}

int32_t QuizFinishTask2_GetFinished() { return g_pQuizFinishTask2 != nullptr ? g_pQuizFinishTask2->m_Finished : 0; }

void QuizFinishTask2_RequestWait()
{
    if (g_pQuizFinishTask2 != nullptr) {
        g_pQuizFinishTask2->m_Sync.Request(QFTASK_WAIT);
    }
}

void QuizFinishTask2_Resume()
{
    GameMgr2_Observe("QuizFinishTask2_Resume", {});
    CQuizFinishTask2* t = g_pQuizFinishTask2;
    if (t == nullptr) {
        return;
    }
    // In ALL_DECLARED, Update would not send the finish record again. Going back to DECLARING
    // makes the party master check the seats once more and repeat it; the declarations received so
    // far are kept.
    if (t->m_Core.m_Finish.m_State == CQuizFinishSync2::ALL_DECLARED) {
        t->m_Core.m_Finish.Request(CQuizFinishSync2::DECLARING);
    }
    t->m_Watch.Stop();
    t->m_Watch.SetStartNetStatus(NetMgr_GetUseMode());
}

// The resume waits for nothing of the task.
int32_t QuizFinishTask2_IsReady() { return 1; }

int32_t QuizFinishTask2_GetQuizNo() { return g_pQuizFinishTask2 != nullptr ? g_pQuizFinishTask2->m_QuizNo : -1; }

// Places presses by the same rules as the keeper, but on the caller's arrays and without windows.
// With members 0, 1 and 3 pressed at 300, 250 and 250 and four empty slots, slot 0 gets member 1
// at 250, slot 1 member 3 at 251 and slot 2 member 0 at 300; the result is 3.
int32_t TimeKeeper2_Place(const int32_t pressed[4], const int32_t time[4], int32_t placed[4], int32_t slotMember[4],
                          int32_t slotTime[4])
{
    int32_t placements = 0;
    for (int32_t k = 0; k < 4; ++k) {
        // A filled slot stays, and its time is the lower bound for the next. Empty slots must hold
        // a negative member.
        if (slotMember[k] >= 0) {
            continue;
        }
        bool candidate[4];
        for (int32_t n = 0; n < 4; ++n) {
            candidate[n] = pressed[n] != 0 && placed[n] == 0;
        }
        const int32_t best = Earliest(candidate, time);
        if (best < 0) {
            // Stopping at the first slot that stays empty means that slotTime[k - 1] has been set
            // whenever it is read.
            break;
        }
        slotMember[k] = best;
        slotTime[k] = OrderTime(k == 0 ? 0 : slotTime[k - 1], time[best], best);
        placed[best] = 1;
        placements++;
    }
    return placements;
}
