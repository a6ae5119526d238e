// amanojaku4p.cpp -- the four-player avoid-the-same-answer quiz: question, ready, the picks of the
// four seats (own, received, the party master's CPUs), the staged judgement, scores, records and
// the one-chapter tutorial
//
// [mode] [select] [judge] [result] [tutorial]
#include "quiz/modes4p/amanojaku4p.h"

#include <iterator>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/playlog/booklog.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/simul4p.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/amanojaku.h"
#include "quizdata/quizmgr.h"

using namespace simul4p;
using steps4p::NEXT;
using steps4p::ScriptStep;

namespace {

// Runs one round of a quiz in which four seats pick at the same time and a correct answer nobody
// else chose earns a bonus. InitState, UpdateState and ExitState drive the states from question
// through ready, select, judge and result to finish. Picks come from this cabinet, from received
// messages and from CpuPass, and m_pSystem holds them together with the results. The rule system
// judges as selection closes; the judge script then shows m_iResult and scores from it, and
// RecordResult logs it. The tutorial runs a script of its own that reuses many of the judge steps.
constexpr const char* kCls = "[CQuiz4PAmanojaku]";
constexpr int32_t kKind = 17;
constexpr int32_t kStatEvent = 12;
constexpr float kCpuPassFrames = 24.0f;
constexpr float kHurryFrames = 180.0f;

// Play-log records of a result: 1 wrong, 2 none, 3-5 correct and shared, 6 correct alone.
int32_t RecordCode(int32_t result, int32_t same)
{
    if (result == 2) {
        return 705;
    }
    // A wrong answer gets 703 when its same-answer count is exactly 1 and 704 otherwise.
    if (result == 1) {
        return same == 1 ? 703 : 704;
    }
    return result == 6 ? 701 : 702;
}

} // namespace

// ---- [mode]

CQuiz4PAmanojaku::CQuiz4PAmanojaku(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    m_pPanel = new CAnswerPanelQuestion(this);
    m_pSystem = new CAmanojakuSystem(this);
    // Filled before any scoring: ScoreCorrect takes its points from entry 10 and ScoreBonus from
    // entry 11.
    QuizMgr_GetModeParams(kKind, m_aiModeParams);
    RequestState(AMANOJAKU_QUESTION, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("他のプレイヤーとかぶらないように\n知識と読みで勝負する一問多答クイズです。");
        QuizFx_PlayVoice("system_mirk/400000073.adx", 401);
    }
}

CQuiz4PAmanojaku::~CQuiz4PAmanojaku()
{
    // In the final round the plate effects are left alone, here as in the settle steps.
    if (!GameMgr2_IsFinalRound()) {
        GameMgr2_StopPlateEffects(0);
    }
}

// The panel and the rule system go with the mode (killed here, while both still stand).
void CQuiz4PAmanojaku::Kill() { KillWith(this, m_pPanel, m_pSystem); }

void CQuiz4PAmanojaku::Draw() { DrawWithQuestion(m_pSystem); }

// The namespace has to be spelled out: inside the class the plain name finds this member, which
// hides the function brought in by the using directive.
float CQuiz4PAmanojaku::AnswerFrames() { return simul4p::AnswerFrames(this); }

void CQuiz4PAmanojaku::InitState()
{
    // The names stand in state order starting at AMANOJAKU_QUESTION, which is passed along as the
    // first state; a new state needs its name at the same place.
    static const char* const kNames[] = {
        "AMANOJAKU_QUESTION", "AMANOJAKU_READY",  "AMANOJAKU_SELECT",           "AMANOJAKU_JUDGE",
        "AMANOJAKU_RESULT",   "AMANOJAKU_FINISH", "AMANOJAKU_TUTORIAL_CHAPTER1"};
    const int32_t s = GetState();
    LogEntry(kCls, kNames, AMANOJAKU_QUESTION, int32_t(std::size(kNames)), s);
    switch (s) {
    case AMANOJAKU_QUESTION:
        // The panel's question is loaded first because the rule system is handed a pointer to that
        // same m_Question.
        LoadPanelQuestion(this);
        if (m_pSystem != nullptr) {
            m_pSystem->SetQuestion(&m_pPanel->m_Question, m_iSeed, m_iTutorial);
            m_pSystem->m_bQuestionSet = 1;
        }
        break;
    case AMANOJAKU_SELECT: {
        // One value feeds the sequence time-out, the time limit and m_fSelectTimer, so all three
        // start from the same length.
        const float t = AnswerFrames();
        StartSeqTimeout(t);
        StartTimeLimit(t, 0, 1, -1);
        Request(SLOT_COMMON, 3, 3000);
        for (int32_t p = 0; p < 4; p++) {
            RequestReaction(SLOT_CHARA + p, 3, 3400);
        }
        m_fCpuPassTimer = 0.0f;
        m_fSelectTimer = t;
        if (m_pSystem != nullptr) {
            m_pSystem->ShowButtons();
        }
        GuideMgr_FadeIn(4);
        // A picture question uses the larger exclusion area. Only four of the eight floats are
        // given; the rest are zero.
        const bool picture = m_pSystem != nullptr && m_pSystem->m_bPicture;
        const float board[8] = {225.0f, 328.0f, 796.0f, 637.0f};
        const float pictures[8] = {186.0f, 300.0f, 837.0f, 721.0f};
        ChrMgr_SetTouchExclusion(picture ? pictures : board);
        CharaTouch_SetMode(1, 0);
        break;
    }
    case AMANOJAKU_JUDGE:
        // The waits in the judge table add up to 390 frames, so the script fits within these 900;
        // longer waits must keep within them too.
        StartSeqTimeout(900.0f);
        Request(SLOT_COMMON, 3, 4000);
        break;
    // Recording happens on entry to the state, not in its update, so the result is not booked
    // again each frame.
    case AMANOJAKU_RESULT: RecordResult(); break;
    case AMANOJAKU_FINISH: m_pPanel->Command(ANSCMD_CLOSE, 0, 0); break;
    case AMANOJAKU_TUTORIAL_CHAPTER1:
        Tutorial_SetMessage("４人同時に答えを１つ選択します。");
        QuizFx_PlayVoice("system_mirk/400000075.adx", 403);
        Tutorial_ResetSlide();
        break;
    default: break;
    }
}

void CQuiz4PAmanojaku::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case AMANOJAKU_QUESTION:
        // In play the question state moves on at its first update. The tutorial stays for more
        // than 90 frames, which gives the constructor's message and voice time before the chapter
        // sets its own.
        if (!m_iTutorial) {
            RequestState(AMANOJAKU_READY, 0);
        } else if (t > 90.0f) {
            RequestState(AMANOJAKU_TUTORIAL_CHAPTER1, 0);
        }
        break;
    case AMANOJAKU_READY: UpdateReady(this, AMANOJAKU_SELECT); break;
    case AMANOJAKU_SELECT: UpdateSelect(); break;
    case AMANOJAKU_JUDGE: UpdateJudge(); break;
    case AMANOJAKU_RESULT: UpdateResult(this, AMANOJAKU_FINISH); break;
    case AMANOJAKU_FINISH: UpdateFinish(this); break;
    case AMANOJAKU_TUTORIAL_CHAPTER1: UpdateTutorial(); break;
    default: break;
    }
}

// Undoes what entering select or judge switched on, whichever way the state is left. The all-zero
// array replaces the touch exclusion set for the buttons.
void CQuiz4PAmanojaku::ExitState()
{
    if (GetState() == AMANOJAKU_SELECT) {
        StopSeqTimeout();
        const float none[8] = {};
        ChrMgr_SetTouchExclusion(none);
        CharaTouch_SetMode(0, 0);
    } else if (GetState() == AMANOJAKU_JUDGE) {
        StopSeqTimeout();
    }
}

// Type 1 is the reaction to a pick, type 2 the reaction to the judged result. The member check
// protects the per-member arrays indexed below.
void CQuiz4PAmanojaku::CharaAction(int32_t type, int32_t member)
{
    DebugLog("[CQuiz4PAmanojaku] CharaAction:eType %d,iMemberID %d", type, member);
    if (member < 0 || member > 3) {
        return;
    }
    // Character slots go by position while results and speed classes go by member number, so the
    // member is converted for the slot only.
    const int32_t slot = SLOT_CHARA + PosOf(member);
    if (type == 1) {
        // The class is kept because the type 2 reaction to a right or wrong answer uses it again.
        // A seat without an answer (result 2) has a fixed reaction that does not need it.
        m_aiSpeedClass[member] = SpeedClass(m_fTimeLeft);
        RequestReaction(slot, 3, ByClass(4400, m_aiSpeedClass[member]));
        return;
    }
    if (type != 2 || m_pSystem == nullptr) {
        return;
    }
    const int32_t r = m_pSystem->m_iResult[member];
    const int32_t cls = m_aiSpeedClass[member];
    if (r == 1) {
        RequestReaction(slot, 3, m_pSystem->GetSameAnswerNum(member) == 1 ? 8200 : ByClass(6400, cls));
    } else if (r == 2) {
        RequestReaction(slot, 3, 6700);
        TableDspMgr_SetWallEffect(member, 2, 1);
    } else if (r >= 3 && r <= 5) {
        RequestReaction(slot, 3, ByClass(5400, cls));
    } else if (r == 6) {
        RequestReaction(slot, 3, 7200);
        TableDspMgr_SetWallEffect(member, 1, 1);
    }
}

void CQuiz4PAmanojaku::SendMessage(int32_t member, int32_t selection)
{
    Send(kCls, "SendMessage", CODE_VALUE, member, selection);
}

// Takes at most one message per call, so several picks arriving together are applied over
// successive updates.
void CQuiz4PAmanojaku::CheckMessage()
{
    QuizComm m;
    if (m.Receive()) {
        ApplyReceived(m);
    }
}

void CQuiz4PAmanojaku::ApplyReceived(const QuizComm& m)
{
    int32_t member = 0, value = 0;
    // Only a seat's first valid pick counts: a second message finds the selection no longer -1 and
    // is dropped, as is a value the rule system does not accept as a pick.
    if (!DecodeOther(kCls, m, CODE_VALUE, &member, &value) || m_pSystem == nullptr ||
        m_pSystem->GetSelectID(member) != -1 || !m_pSystem->IsPick(value)) {
        return;
    }
    // The speed class comes from the time left when the message is applied here, not from when the
    // sender picked.
    CharaAction(1, member);
    m_pSystem->SetSelectID(member, value);
}

// ---- [select]

void CQuiz4PAmanojaku::UpdateSelect()
{
    m_fSelectTimer -= FrameTimer_GetFrameDelta();
    if (m_fSelectTimer <= kHurryFrames && m_pSystem != nullptr) {
        // A selection of -1 means the seat has not picked yet; only those seats are hurried.
        Hurry(this, m_abHurryShown, MemberAt, [this](int32_t m) { return m_pSystem->GetSelectID(m) == -1; });
    }
    CAmanojakuSystem* s = m_pSystem;
    // The second callback judges after closing the wait display and the buttons, so the results
    // are there before the judge state presents them.
    SelectSteps(
        this, s, Game_GetMyMemberNo(), AnswerFrames(), m_fSelectTimer, [s] { s->ShowWait(); },
        [s] {
            s->CloseWait();
            s->HideButtons();
            s->Judge();
        },
        [s] { s->UpdateWaitCount(); }, AMANOJAKU_JUDGE, 0.0f);
    CpuPass();
    CheckMessage();
}

// Makes the picks for the CPU seats, looking at them once per 24-frame pass instead of every
// frame. Each pick goes out as a message.
void CQuiz4PAmanojaku::CpuPass()
{
    if (m_pSystem == nullptr) {
        return;
    }
    if (!PassDue(m_fCpuPassTimer, kCpuPassFrames)) {
        return;
    }
    const float T = AnswerFrames();
    const float left = m_fSelectTimer;
    if (InGame()) {
        DebugLog("%sGetPartyMaster %d", kCls, Game_IsPartyMaster());
        DebugLog("%sGetMyMemberId %d", kCls, Game_GetMyMemberNo());
    }
    CpuSeat seats[4];
    const int32_t n = CpuSeats(kCls, seats);
    for (int32_t i = 0; i < n; i++) {
        const int32_t m = seats[i].member;
        // The sent flag is needed besides the selection: sending does not set the selection here,
        // so a seat still at -1 would otherwise send again on the next pass.
        if (m_pSystem->GetSelectID(m) != -1 || m_abCpuSent[m]) {
            continue;
        }
        int32_t centis = 0;
        if (InGame()) {
            // Earliest elapsed time for a pick. With T = 600 a fakeHuman seat waits for 420 frames
            // and another for 240. The cap at T - 30 matters only for short times: with T = 90, 63
            // becomes 60.
            float limit = T * (seats[i].fakeHuman ? 0.7f : 0.4f);
            limit = limit > T - 30.0f ? T - 30.0f : limit;
            const float elapsed = T - left;
            // Once the limit is reached, each pass picks only when the random draw is 0, which
            // spreads the picks out. When no time is left the seat picks regardless of limit and
            // draw.
            if (left > 0.0f && (limit > elapsed || jbRandomInt(3) != 0)) {
                continue;
            }
            centis = CpuCentis(elapsed, seats[i].fakeHuman ? 60 : 77);
        } else {
            // Outside a game, the first half of the time leaves the pick to the draw, and from the
            // halfway point every remaining seat picks at its next pass. With T = 600 that is at
            // 300 frames left.
            if (left > T * 0.5f && jbRandomInt(3) != 0) {
                continue;
            }
            centis = CpuCentis(T, 60);
        }
        GameMgr2_SendAnswerTime(m, centis);
        m_abCpuSent[m] = 1;
        SendMessage(m, m_pSystem->GetCPUSelectID(m));
    }
}

// ---- [judge]

int32_t CQuiz4PAmanojaku::JudgeShowCards()
{
    m_pSystem->ShowCards();
    return NEXT;
}

int32_t CQuiz4PAmanojaku::JudgeAnnounce()
{
    m_pSystem->OpenAnnounce();
    return NEXT;
}

int32_t CQuiz4PAmanojaku::JudgeTurn()
{
    m_pSystem->TurnCards();
    return NEXT;
}

int32_t CQuiz4PAmanojaku::JudgeNoDup()
{
    m_pSystem->ShowNoDup();
    return NEXT;
}

int32_t CQuiz4PAmanojaku::JudgeSettle()
{
    m_pSystem->CloseAnnounce();
    m_pSystem->SettleNoDup();
    if (!GameMgr2_IsFinalRound()) {
        GameMgr2_ResetPlateEffects(0);
    }
    return NEXT;
}

// Scores before the reactions are requested. The tutorial runs this step too, so its lesson adds
// score through the same calls.
int32_t CQuiz4PAmanojaku::JudgeResults()
{
    m_pSystem->ShowResultMarks();
    ScoreCorrect();
    for (int32_t m = 0; m < 4; m++) {
        CharaAction(2, m);
    }
    return NEXT;
}

// Returns step numbers of the table in UpdateJudge: 15 starts the bonus, 18 the closing. Without a
// unique correct answer the bonus steps 15 to 17 and their 90-frame wait are skipped. Renumbering
// that table means changing these values as well.
int32_t CQuiz4PAmanojaku::JudgeBranch() { return m_pSystem->HasUniqueCorrect() ? 15 : 18; }

int32_t CQuiz4PAmanojaku::JudgeBonus()
{
    PlayJudgeEffect(QJUDGE_BONUS, 1, 0, 0);
    ScoreBonus();
    return NEXT;
}

int32_t CQuiz4PAmanojaku::JudgeBonusClose()
{
    ShowMark(QJUDGE_BONUS, 0);
    return NEXT;
}

// Both branches meet here, with or without the bonus shown.
int32_t CQuiz4PAmanojaku::JudgeClose()
{
    m_pSystem->CloseNoDup();
    m_pSystem->CloseCards();
    TableDspMgr_SetWallEffect(-1, 4, 2);
    return NEXT;
}

int32_t CQuiz4PAmanojaku::JudgeEnd()
{
    RequestState(AMANOJAKU_RESULT, 0);
    return NEXT;
}

void CQuiz4PAmanojaku::UpdateJudge()
{
    using M = CQuiz4PAmanojaku;
    // The first number in each row is the step that JudgeBranch can name. Rows without a function
    // only wait or pass on.
    static const ScriptStep<M> kSteps[] = {
        {0, 0.0f, nullptr},           {1, 0.0f, &M::JudgeShowCards}, {2, 0.0f, nullptr},
        {3, 0.0f, nullptr},           {4, 0.0f, &M::JudgeAnnounce},  {5, 60.0f, nullptr},
        {6, 0.0f, &M::JudgeTurn},     {7, 30.0f, nullptr},           {8, 0.0f, &M::JudgeNoDup},
        {9, 30.0f, nullptr},          {10, 0.0f, &M::JudgeSettle},   {11, 90.0f, nullptr},
        {12, 0.0f, &M::JudgeResults}, {13, 90.0f, nullptr},          {14, 0.0f, &M::JudgeBranch},
        {15, 0.0f, &M::JudgeBonus},   {16, 90.0f, nullptr},          {17, 0.0f, &M::JudgeBonusClose},
        {18, 0.0f, &M::JudgeClose},   {19, 0.0f, nullptr},           {20, 0.0f, &M::JudgeEnd},
    };
    // Without a rule system there is nothing to show, so the mode goes to the result state once
    // some state time has passed.
    if (m_pSystem == nullptr) {
        if (GetStateTime() > 0.0f) {
            RequestState(AMANOJAKU_RESULT, 0);
        }
        return;
    }
    steps4p::RunScript(this, kSteps);
}

// Pays every correct seat, shared or alone. A seat with result 6 is paid here and again in
// ScoreBonus: with parameters of 10 and 5 it gets 15, while in the final round it gets 1 + 1 = 2.
void CQuiz4PAmanojaku::ScoreCorrect()
{
    const int32_t fin = GameMgr2_IsFinalRound();
    for (int32_t m = 0; m < 4; m++) {
        const int32_t r = m_pSystem->m_iResult[m];
        if (r >= 3 && r <= 6) {
            GameMgr2_AddScore(m, fin ? 1 : m_aiModeParams[10], fin ? 18 : 0, 1);
        }
    }
}

// Pays only result 6, so the call is harmless to the scores when nobody was correct alone.
void CQuiz4PAmanojaku::ScoreBonus()
{
    const int32_t fin = GameMgr2_IsFinalRound();
    for (int32_t m = 0; m < 4; m++) {
        if (m_pSystem->m_iResult[m] == 6) {
            GameMgr2_AddScore(m, fin ? 1 : m_aiModeParams[11], fin ? 19 : 0, 1);
        }
    }
}

// ---- [result]

void CQuiz4PAmanojaku::RecordResult()
{
    CPlayerData* me = Game_GetMyPlayerData();
    // Without own player data nothing is recorded, the play-log entries of the other seats
    // included.
    if (me == nullptr) {
        return;
    }
    int32_t result = 0, value = 0;
    if (m_pSystem != nullptr) {
        const int32_t own = Game_GetMyMemberNo();
        // An own member number outside 0 to 3 counts as result 0, which leaves both recorded
        // values at 0.
        const int32_t r = own >= 0 && own < 4 ? m_pSystem->m_iResult[own] : 0;
        const int32_t n = m_pSystem->GetSameAnswerNum(own);
        // Wrong and unanswered are both recorded as 2 and differ in the value: the same-answer
        // count for a wrong answer, 0 for none. Only a wrong answer reaches the answer statistics.
        if (r == 1 || r == 2) {
            result = 2;
            value = r == 1 ? n : 0;
            BookLog_Printf("-X%d", n);
            if (r == 1) {
                RecordAnswerStat(1, 10, 0);
            }
        } else if (r >= 3 && r <= 6) {
            // A unique correct answer is one correct answer.
            result = 1;
            value = n;
            BookLog_Printf("-O%d", n);
            RecordAnswerStat(0, 10, 0);
        }
    }
    me->RecordQuizResult(kKind, kStatEvent, result, value, -1, -1);
    me->RecordQuizResult(kKind, 0, result == 1 ? 1 : 0, -1, -1, -1);
    if (m_pSystem == nullptr) {
        return;
    }
    // Unlike the records above, this logs all four seats and skips those without a result. Round,
    // quiz number and position are raised by one, so round 0, quiz 2 is logged as 1 and 3.
    for (int32_t i = 0; i < 4; i++) {
        const int32_t r = m_pSystem->m_iResult[i];
        if (r >= 1 && r <= 6) {
            PlayLog().AddRecordLL(RecordCode(r, m_pSystem->GetSameAnswerNum(i)), GameMgr2_GetRound() + 1,
                                  GameMgr2_GetQuizNo() + 1, Game_MemberNoToPos2(i) + 1, 0);
        }
    }
}

// ---- [tutorial]

int32_t CQuiz4PAmanojaku::TutorialOpen()
{
    StartTimeLimit(AnswerFrames(), 0, 1, 0);
    Request(SLOT_COMMON, 3, 3000);
    for (int32_t p = 0; p < 4; p++) {
        RequestReaction(SLOT_CHARA + p, 3, 3400);
    }
    m_pSystem->ShowButtons();
    Tutorial_SetFrameRect(225.0f, 305.0f, 795.0f, 675.0f);
    return NEXT;
}

int32_t CQuiz4PAmanojaku::TutorialBalloon()
{
    Tutorial_ShowBalloon(0, 2, 380.0f, 438.0f);
    return NEXT;
}

int32_t CQuiz4PAmanojaku::TutorialPicks()
{
    // The second and third entries share pick 2 while 0 and 3 stand alone, so the lesson has both
    // a shared pick and unique ones.
    static const int32_t kPicks[4] = {0, 2, 2, 3};
    for (int32_t i = 0; i < 4; i++) {
        m_pSystem->SetSelectID(Game_MemberNoToPos(i), kPicks[i]);
    }
    StopTimeLimit();
    return NEXT;
}

// Judging has to come before the card and result steps, which present what it worked out.
int32_t CQuiz4PAmanojaku::TutorialJudge()
{
    Tutorial_HideAll();
    m_pSystem->HideButtons();
    m_pSystem->Judge();
    return NEXT;
}

int32_t CQuiz4PAmanojaku::TutorialAnnounce()
{
    Request(SLOT_COMMON, 3, 1000);
    m_pSystem->OpenAnnounce();
    return NEXT;
}

// The tutorial's counterpart of JudgeSettle, without the SettleNoDup call.
int32_t CQuiz4PAmanojaku::TutorialSettle()
{
    m_pSystem->CloseAnnounce();
    if (!GameMgr2_IsFinalRound()) {
        GameMgr2_ResetPlateEffects(0);
    }
    return NEXT;
}

int32_t CQuiz4PAmanojaku::TutorialResults()
{
    Tutorial_SetMessage("正解するとポイント獲得です。");
    QuizFx_PlayVoice("system_mirk/400000071.adx", 399);
    return JudgeResults();
}

// The lesson has no branch before this step, so the bonus is always presented; ScoreBonus still
// pays only a seat with result 6.
int32_t CQuiz4PAmanojaku::TutorialBonus()
{
    Tutorial_SetMessage("他のプレイヤーとかぶらずに正解すると\nさらにボーナスポイントが与えられます。");
    QuizFx_PlayVoice("system_mirk/400000072.adx", 400);
    Tutorial_SetFrameRect(10.0f, 510.0f, 255.0f, 635.0f);
    return JudgeBonus();
}

int32_t CQuiz4PAmanojaku::TutorialEnd()
{
    Finish();
    return NEXT;
}

void CQuiz4PAmanojaku::UpdateTutorial()
{
    using M = CQuiz4PAmanojaku;
    // Has its own numbering, so the targets in JudgeBranch do not apply and that step is not used
    // here. Changing a shared Judge step changes both scripts. The waits add up to 678 frames.
    static const ScriptStep<M> kSteps[] = {
        {0, 0.0f, &M::TutorialOpen},
        {1, 30.0f, &M::TutorialBalloon},
        {2, 18.0f, &M::TutorialPicks},
        {3, 60.0f, &M::TutorialJudge},
        {4, 0.0f, &M::JudgeShowCards},
        {5, 0.0f, nullptr},
        {6, 0.0f, nullptr},
        {7, 0.0f, &M::TutorialAnnounce},
        {8, 30.0f, nullptr},
        {9, 0.0f, &M::JudgeTurn},
        {10, 30.0f, nullptr},
        {11, 0.0f, &M::JudgeNoDup},
        {12, 30.0f, nullptr},
        {13, 0.0f, &M::TutorialSettle},
        {14, 30.0f, nullptr},
        {15, 0.0f, &M::TutorialResults},
        {16, 180.0f, nullptr},
        {17, 0.0f, nullptr},
        {18, 0.0f, &M::TutorialBonus},
        {19, 180.0f, nullptr},
        {20, 0.0f, &M::JudgeBonusClose},
        {21, 90.0f, &M::TutorialEnd},
    };
    if (m_pSystem != nullptr) {
        steps4p::RunScript(this, kSteps);
    }
}
