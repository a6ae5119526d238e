// tsumikasane4p.cpp -- the four-player multiple-answer count quiz: the marks of the four seats
// (own, received, the party master's CPUs), the stacking reveal, places, scores and survival
// losses, records and the two-pass tutorial
//
// [mode] [select] [judge] [result] [tutorial]
#include "quiz/modes4p/tsumikasane4p.h"

#include <iterator>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/simul4p.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/tsumikasane.h"
#include "quizdata/quizmgr.h"

using namespace simul4p;
using steps4p::NEXT;
using steps4p::ScriptStep;
using steps4p::STAY;

namespace {

constexpr const char* kCls = "[CQuiz4PTsumikasane]";
constexpr int32_t kKind = 19;
constexpr int32_t kStatEvent = 13;
// Frames between two looks at the CPU seats in CpuPass.
constexpr float kCpuPassFrames = 60.0f;
// Thinking time a CPU is given for each mark in its answer.
constexpr float kCpuMarkFrames = 30.0f;
// Selection time left, in frames, at which undecided seats start to show their hurry reaction.
constexpr float kHurryFrames = 180.0f;
// LoopStack adds the gauge's level to the second code; the first empties the gauge before the
// reveal.
constexpr int32_t kGaugeReset = 6296356, kGaugeLevel = 6296357;
constexpr int32_t kSurvivalPointSlot = 114;
// Larger than any survivor count, so a seat without a place fails both place tests in
// RecordResult.
constexpr int32_t kNoPlace = 999;

// The tutorial's marks (steps 2, 4, 6, 8) and balloons (steps 1, 3, 5, 7, 9).
const int32_t kTutorialMarks[4] = {0, 2, 5, 6};
// TutorialBalloon turns the step number into the row, so these rows and the script's odd steps
// must change together.
const float kTutorialBalloons[5][2] = {
    {380.0f, 375.0f}, {380.0f, 440.0f}, {650.0f, 505.0f}, {380.0f, 570.0f}, {880.0f, 650.0f}};
// The other positions' masks of both tutorial passes (position 0 takes the own marks).
const int32_t kTutorialMasks[4] = {-1, 17, 37, 32};

} // namespace

// ---- [mode]

CQuiz4PTsumikasane::CQuiz4PTsumikasane(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    // The seats come first, then the panel that holds the question and the rule system that will
    // read it. The first state is only requested here; InitState loads the question.
    CreateMembers();
    m_pPanel = new CAnswerPanelQuestion(this);
    m_pSystem = new CTsumikasaneSystem(this);
    QuizMgr_GetModeParams(kKind, m_aiModeParams);
    RequestState(TSUMIKASANE_QUESTION, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("正解数を競う多答クイズです。");
        QuizFx_PlayVoice("system_mirk/400000076.adx", 404);
    }
}

CQuiz4PTsumikasane::~CQuiz4PTsumikasane() { ReleaseSeats(true); }

// The panel and the rule system go with the mode (killed here, while both still stand).
void CQuiz4PTsumikasane::Kill() { KillWith(this, m_pPanel, m_pSystem); }

void CQuiz4PTsumikasane::Draw() { DrawWithQuestion(m_pSystem); }

float CQuiz4PTsumikasane::AnswerFrames() { return simul4p::AnswerFrames(this); }
bool CQuiz4PTsumikasane::Survival() const { return Game_IsBattleSurvival() != 0; }

// A missing member counts as not playing, so callers may use Member(member) without a null check
// once this has returned true.
bool CQuiz4PTsumikasane::Playing(int32_t member) const
{
    const CQuiz4PMember* c = Member(member);
    return c != nullptr && !c->m_iAbsent && !c->m_iEliminated;
}

void CQuiz4PTsumikasane::InitState()
{
    // Kept in the order of the state enumeration, starting at TSUMIKASANE_QUESTION, because the
    // log looks names up relative to that state.
    static const char* const kNames[] = {
        "TSUMIKASANE_QUESTION", "TSUMIKASANE_READY",  "TSUMIKASANE_SELECT",           "TSUMIKASANE_JUDGE",
        "TSUMIKASANE_RESULT",   "TSUMIKASANE_FINISH", "TSUMIKASANE_TUTORIAL_CHAPTER1"};
    const int32_t s = GetState();
    LogEntry(kCls, kNames, TSUMIKASANE_QUESTION, int32_t(std::size(kNames)), s);
    switch (s) {
    case TSUMIKASANE_QUESTION:
        // The panel must hold the question before the next lines, since the rule system is given
        // the address of the panel's copy.
        LoadPanelQuestion(this);
        if (m_pSystem != nullptr) {
            m_pSystem->SetQuestion(&m_pPanel->m_Question, m_iSeed, m_iTutorial);
            m_pSystem->m_iQuestionSet = 1;
        }
        break;
    case TSUMIKASANE_SELECT: {
        // One length feeds the sequence time-out, the visible limit and m_fSelectTimer. The last
        // is counted down by UpdateSelect itself and drives the hurry reactions and the CPUs.
        const float t = AnswerFrames();
        StartSeqTimeout(t);
        StartTimeLimit(t, 0, 1, -1);
        Request(SLOT_COMMON, 3, 3000);
        for (int32_t m = 0; m < 4; m++) {
            if (Playing(m)) {
                RequestReaction(SLOT_CHARA + Member(m)->m_iPos, 3, 3400);
            }
        }
        m_fCpuPassTimer = 0.0f;
        m_fSelectTimer = t;
        if (m_pSystem != nullptr) {
            m_pSystem->ShowButtons();
        }
        GuideMgr_FadeIn(4);
        // Two rectangles of four numbers where characters must not take touches meant for the
        // answers. In picture mode a single larger one is used and the second stays zero.
        const float board[8] = {225.0f, 328.0f, 796.0f, 720.0f, 797.0f, 562.0f, 966.0f, 720.0f};
        const float pictures[8] = {220.0f, 300.0f, 941.0f, 714.0f};
        ChrMgr_SetTouchExclusion(m_pSystem != nullptr && m_pSystem->m_iPictureMode ? pictures : board);
        CharaTouch_SetMode(1, 0);
        break;
    }
    case TSUMIKASANE_JUDGE:
        StartSeqTimeout(900.0f);
        m_iRevealCount = 0;
        // Steps of kJudge: LoopNext goes back to 4 and LoopTest leaves for 10. The zero wait makes
        // LoopPause choose its own lengths.
        m_iLoopFirst = 4;
        m_iLoopExit = 10;
        m_fLoopWait = 0.0f;
        Request(SLOT_COMMON, 3, 0);
        OpenJudgeDisplays();
        SetWindowZoom(1);
        break;
    case TSUMIKASANE_RESULT: RecordResult(); break;
    case TSUMIKASANE_FINISH:
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        ShowMark(QJUDGE_BONUS_CELL, 0);
        break;
    case TSUMIKASANE_TUTORIAL_CHAPTER1:
        Tutorial_SetMessage("正解と思うものを全て選択します。");
        QuizFx_PlayVoice("system_mirk/400000077.adx", 405);
        Tutorial_ResetSlide();
        break;
    default: break;
    }
}

// Used by the judge state and by the tutorial. The tutorial runs in its own state, so touches on
// the seats stay disabled there.
void CQuiz4PTsumikasane::OpenJudgeDisplays()
{
    for (int32_t p = 0; p < 4; p++) {
        Request(SLOT_CHARA + p, 4);
        Request(SLOT_SEAT + p, 1);
        Request(SLOT_SEAT + p, 3, kGaugeReset);
        if (m_pSystem != nullptr) {
            m_pSystem->SetDivider(1);
        }
        if (GetState() == TSUMIKASANE_JUDGE) {
            SetTouchEnable(p, 1);
        }
    }
}

void CQuiz4PTsumikasane::UpdateState()
{
    using M = CQuiz4PTsumikasane;
    // The first number of a row is the step's identity as well as a jump target: m_iLoopFirst,
    // m_iLoopExit, BonusTest and StopPlates name steps directly. Renumbering a row means changing
    // those values too. Steps 4 to 9 form the reveal loop, one round per pass.
    static const ScriptStep<M> kJudge[] = {
        {0, 0.0f, nullptr},
        {1, 0.0f, &M::ShowStacks},
        {2, 90.0f, nullptr},
        {3, 0.0f, nullptr},
        {4, 0.0f, &M::LoopTest},
        {5, 0.0f, &M::LoopStack},
        {6, 6.0f, nullptr},
        {7, 0.0f, &M::LoopReveal},
        {8, 0.0f, nullptr, &M::LoopPause},
        {9, 0.0f, &M::LoopNext},
        {10, 60.0f, &M::PopNumbers},
        {11, 0.0f, &M::WaitNumbers},
        {12, 0.0f, &M::ShowResults},
        {13, 60.0f, nullptr},
        {14, 0.0f, &M::CloseStacks},
        {15, 0.0f, &M::CloseDisplays},
        {16, 30.0f, nullptr},
        {17, 0.0f, &M::Score},
        {18, 90.0f, nullptr},
        {19, 0.0f, &M::ClosePerfect},
        {20, 12.0f, &M::BonusTest},
        {21, 0.0f, &M::Bonus},
        {22, 120.0f, nullptr},
        {23, 0.0f, &M::BonusClose},
        {24, 0.0f, &M::StopPlates},
        {26, 0.0f, &M::JudgeEnd},
    };
    // Shows the reveal twice with the same loop methods: steps 13 to 18 for a correct answer, 25
    // to 30 for one spoiled by a wrong mark. TutorialStacks and TutorialAgain set the loop's
    // bounds for their pass, and balloons and marks take their table rows from the step number.
    static const ScriptStep<M> kTutorial[] = {
        {0, 0.0f, &M::TutorialOpen},
        {1, 30.0f, &M::TutorialBalloon},
        {2, 18.0f, &M::TutorialMark},
        {3, 18.0f, &M::TutorialBalloon},
        {4, 18.0f, &M::TutorialMark},
        {5, 18.0f, &M::TutorialBalloon},
        {6, 18.0f, &M::TutorialMark},
        {7, 18.0f, &M::TutorialBalloon},
        {8, 18.0f, &M::TutorialMark},
        {9, 18.0f, &M::TutorialBalloon},
        {10, 18.0f, &M::TutorialDecide},
        {11, 18.0f, &M::TutorialStacks},
        {12, 18.0f, nullptr},
        {13, 0.0f, &M::LoopTest},
        {14, 0.0f, &M::LoopStack},
        {15, 0.0f, nullptr, &M::LoopShort},
        {16, 0.0f, &M::LoopReveal},
        {17, 0.0f, nullptr, &M::LoopShort},
        {18, 0.0f, &M::LoopNext},
        {19, 90.0f, &M::PopNumbers},
        {20, 0.0f, &M::TutorialRank},
        {21, 0.0f, &M::TutorialRankMarks},
        {22, 90.0f, nullptr},
        {23, 0.0f, &M::TutorialClose},
        {24, 120.0f, &M::TutorialAgain},
        {25, 0.0f, &M::LoopTest},
        {26, 0.0f, &M::LoopStack},
        {27, 0.0f, nullptr, &M::LoopShort},
        {28, 0.0f, &M::LoopReveal},
        {29, 0.0f, nullptr, &M::LoopShort},
        {30, 0.0f, &M::LoopNext},
        {34, 90.0f, &M::TutorialEnd},
    };
    const float t = GetStateTime();
    switch (GetState()) {
    case TSUMIKASANE_QUESTION:
        if (t > 30.0f) {
            RequestState(m_iTutorial ? TSUMIKASANE_TUTORIAL_CHAPTER1 : TSUMIKASANE_READY, 0);
        }
        break;
    case TSUMIKASANE_READY: UpdateReady(this, TSUMIKASANE_SELECT); break;
    case TSUMIKASANE_SELECT: UpdateSelect(); break;
    case TSUMIKASANE_JUDGE:
        // The loop steps use the rule system without checking it, so without one the script jumps
        // over them to step 10, from where the steps test for null.
        if (m_pSystem == nullptr && m_iSubStep >= 4 && m_iSubStep <= 9) {
            steps4p::GoStep(this, 10);
        }
        steps4p::RunScript(this, kJudge);
        break;
    case TSUMIKASANE_RESULT: UpdateResult(this, TSUMIKASANE_FINISH); break;
    case TSUMIKASANE_FINISH: UpdateFinish(this); break;
    case TSUMIKASANE_TUTORIAL_CHAPTER1:
        // Most tutorial steps use the rule system unchecked; this test stands in for theirs.
        if (m_pSystem != nullptr) {
            steps4p::RunScript(this, kTutorial);
        }
        break;
    default: break;
    }
}

void CQuiz4PTsumikasane::ExitState()
{
    switch (GetState()) {
    case TSUMIKASANE_QUESTION:
        if (Survival()) {
            // In survival the cell shows the number of seats that will survive, offset by ten: two
            // survivors give 12. The quiz's point value goes to a display of its own.
            PlayJudgeEffect(QJUDGE_BONUS_CELL, QuizMgr_GetParam(5, 0) + 10, 0, 0);
            const int32_t words[5] = {GameMgr2_GetQuizPoint(), 0, 0, 0, 0};
            ScrDspMgr_Request(kSurvivalPointSlot, 1, words);
        } else {
            PlayJudgeEffect(QJUDGE_BONUS_CELL, 3, 0, 0);
        }
        break;
    case TSUMIKASANE_SELECT: {
        StopSeqTimeout();
        // An all-zero list lifts the exclusion set on entry, so characters react to touches again
        // after the selection.
        const float none[8] = {};
        ChrMgr_SetTouchExclusion(none);
        CharaTouch_SetMode(0, 0);
        break;
    }
    case TSUMIKASANE_JUDGE:
        SetWindowZoom(0);
        StopSeqTimeout();
        break;
    default: break;
    }
}

// Type 1 is a selection just made: it stores the speed class that type 2, the judged result, uses
// later. Type 2 must therefore follow both type 1 and the rule system's Judge().
void CQuiz4PTsumikasane::CharaAction(int32_t type, int32_t member)
{
    DebugLog("[CQuiz4PTsumikasane] CharaAction:eType %d,iMemberID %d", type, member);
    if (member < 0 || member > 3 || m_pSystem == nullptr) {
        return;
    }
    const int32_t p = PosOf(member);
    const CQuiz4PMember* c = Member(member);
    // Values 3 to 6 stand for first to fourth place throughout this code.
    const int32_t r = m_pSystem->m_iResult[member];
    const int32_t cls = m_aiSpeedClass[member];
    if (type == 1) {
        m_aiSpeedClass[member] = SpeedClass(m_fTimeLeft);
        // The speed class above is stored even when the reaction is held back for an eliminated
        // seat.
        if (r != 2 && (c == nullptr || !c->m_iEliminated)) {
            RequestReaction(SLOT_CHARA + p, 3, ByClass(4400, m_aiSpeedClass[member]));
        }
        return;
    }
    if (type != 2) {
        return;
    }
    if (!Survival()) {
        if (r == 1) {
            RequestReaction(SLOT_SEAT + p, 3, SEAT_CODE + ByClass(6400, cls));
        } else if (r == 2) {
            RequestReaction(SLOT_CHARA + p, 3, 6700);
        } else if (r >= 3 && r <= 6) {
            // A complete set of correct marks has its own reaction; otherwise the reaction depends
            // on how fast the answer came.
            const bool all = m_pSystem->CountSelected(member, 1) == m_pSystem->m_iCorrectNum;
            RequestReaction(SLOT_SEAT + p, 3, SEAT_CODE + (all ? 5700 : ByClass(5400, cls)));
        }
        return;
    }
    // Losers get no reaction here, as ShowResults has already given them their mark.
    if (m_pSystem->IsLoser(member) || r < 3 || r > 6) {
        return;
    }
    if (c != nullptr && c->m_iEliminated) {
        RequestReaction(SLOT_CHARA + p, 3, WzMisc::RandomPercent(50) ? 3740 : 3750);
    } else {
        // First and second place have their own reactions; third and fourth share one.
        RequestReaction(SLOT_CHARA + p, 3, r == 3 ? 7100 : (r == 4 ? 7110 : 7120));
    }
}

void CQuiz4PTsumikasane::SendMessage(int32_t member, int32_t mask)
{
    Send(kCls, "SendMessage", CODE_VALUE, member, mask);
}

void CQuiz4PTsumikasane::CheckMessage()
{
    // Takes at most one message per call, so with one call per frame simultaneous answers are
    // applied over successive frames.
    QuizComm m;
    if (m.Receive()) {
        ApplyReceived(m);
    }
}

void CQuiz4PTsumikasane::ApplyReceived(const QuizComm& m)
{
    int32_t member = 0, value = 0;
    // The order matters: member and value are meaningful only after decoding succeeds, and member
    // then indexes the rule system. A seat's first selection stands; later ones, and values that
    // are not valid masks, are dropped.
    if (!DecodeOther(kCls, m, CODE_VALUE, &member, &value) || m_pSystem == nullptr ||
        m_pSystem->GetSelectID(member) != -1 || !m_pSystem->IsMask(value)) {
        return;
    }
    // Runs before the selection is stored and takes the speed class from the time left at this
    // moment.
    CharaAction(1, member);
    m_pSystem->SetSelectID(member, value);
}

// ---- [select]

void CQuiz4PTsumikasane::UpdateSelect()
{
    m_fSelectTimer -= FrameTimer_GetFrameDelta();
    if (m_fSelectTimer <= kHurryFrames && m_pSystem != nullptr) {
        for (int32_t m = 0; m < 4; m++) {
            // The flag limits the reaction to one per seat, although the condition holds on each
            // remaining frame.
            if (m_pSystem->GetSelectID(m) == -1 && !m_abHurryShown[m] && Playing(m)) {
                RequestReaction(SLOT_CHARA + Member(m)->m_iPos, 3, 3500);
                m_abHurryShown[m] = 1;
            }
        }
    }
    // Copied to a local so that the callbacks capture the rule system itself and not the mode.
    CTsumikasaneSystem* s = m_pSystem;
    SelectSteps(
        this, s, Game_GetMyMemberNo(), AnswerFrames(), m_fSelectTimer,
        [s] {
            s->HideButtons();
            s->ShowWait();
            s->ShowOwnStack();
        },
        [s] {
            // Judging happens while still in the selection state; the judge state's steps only
            // read the results and never compute them.
            s->HideWait();
            s->Judge();
        },
        [s] { s->UpdateWait(); }, TSUMIKASANE_JUDGE, 60.0f);
    CpuPass();
    CheckMessage();
}

void CQuiz4PTsumikasane::CpuPass()
{
    if (m_pSystem == nullptr) {
        return;
    }
    if (!PassDue(m_fCpuPassTimer, kCpuPassFrames)) {
        return;
    }
    const float T = AnswerFrames();
    // Time used so far, taken from the mode's own countdown.
    const float elapsed = T - m_fSelectTimer;
    CpuSeat seats[4];
    const int32_t n = CpuSeats(kCls, seats);
    for (int32_t i = 0; i < n; i++) {
        const int32_t m = seats[i].member;
        // A seat that has decided is skipped. This method only sends the answer and does not store
        // it, so a seat may be served again until its selection arrives; ApplyReceived then keeps
        // the first.
        if (m_pSystem->GetSelectID(m) != -1) {
            continue;
        }
        int32_t marks = 0;
        const int32_t mask = m_pSystem->GetCPUSelectID(m, &marks);
        // More marks mean a later answer, and a CPU posing as a human waits another three fifths
        // of the limit. With T = 900 and three marks that is 90 frames, or 90 + 540 = 630 when
        // posing. The cap on the next line keeps the answer at least 30 frames before the end: 870
        // here.
        float limit = float(marks) * kCpuMarkFrames + (InGame() && seats[i].fakeHuman ? T / 5.0f * 3.0f : 0.0f);
        limit = limit > T - 30.0f ? T - 30.0f : limit;
        if (limit > elapsed) {
            continue;
        }
        GameMgr2_SendAnswerTime(m, CpuCentis(T, InGame() && seats[i].fakeHuman ? 77 : 60));
        SendMessage(m, mask);
    }
}

// ---- [judge]

int32_t CQuiz4PTsumikasane::ShowStacks()
{
    if (m_pSystem != nullptr) {
        m_pSystem->ShowStacks();
    }
    return NEXT;
}

// Another round runs while some seat's count has not been reached and at least one seat is
// unfinished. Otherwise the loop leaves for the step the current script set.
int32_t CQuiz4PTsumikasane::LoopTest()
{
    m_pSystem->ShowResultNumbers();
    return m_iRevealCount < m_pSystem->GetMaxCount(0) && m_pSystem->CountFinished() < 4 ? NEXT : m_iLoopExit;
}

int32_t CQuiz4PTsumikasane::LoopStack()
{
    const int32_t max = m_pSystem->GetMaxCount(0);
    m_pSystem->StackStep(m_iRevealCount);
    for (int32_t p = 0; p < 4; p++) {
        // Displays are addressed by position and results by member number, so the two must be
        // converted here; finished seats keep their last gauge level.
        const int32_t m = MemberAt(p);
        if (m >= 0 && m < 4 && !m_pSystem->m_iFinished[m]) {
            // Scales the round to tenths of the highest count: with a maximum of 4, rounds 0 to 3
            // give levels 0, 2, 5 and 7. The clamp also rules out a division by zero.
            Request(SLOT_SEAT + p, 3, kGaugeLevel + m_iRevealCount * 10 / WzMisc::Clamp(max, 1, 10));
        }
    }
    return NEXT;
}

int32_t CQuiz4PTsumikasane::LoopReveal()
{
    m_pSystem->RevealStep(m_iRevealCount);
    return NEXT;
}

// Holds longer before the last round. With a maximum of 5 the rounds are 0 to 4, and the 60 frames
// follow round 3. A wait set by the script takes precedence.
float CQuiz4PTsumikasane::LoopPause()
{
    if (m_fLoopWait > 0.0f) {
        return m_fLoopWait;
    }
    return m_iRevealCount == m_pSystem->GetMaxCount(0) - 2 ? 60.0f : 6.0f;
}

float CQuiz4PTsumikasane::LoopShort() { return m_fLoopWait; }

// The only place where the round advances; LoopTest then decides whether the new one is played.
int32_t CQuiz4PTsumikasane::LoopNext()
{
    m_iRevealCount++;
    return m_iLoopFirst;
}

int32_t CQuiz4PTsumikasane::PopNumbers()
{
    if (m_pSystem != nullptr) {
        m_pSystem->PopResultNumbers();
    }
    return NEXT;
}

// Keeps the script on this step until the numbers have finished moving, so the results cannot
// appear over numbers still in motion.
int32_t CQuiz4PTsumikasane::WaitNumbers()
{
    return m_pSystem == nullptr || m_pSystem->MoveResultNumbers() ? NEXT : STAY;
}

int32_t CQuiz4PTsumikasane::ShowResults()
{
    if (m_pSystem == nullptr) {
        return NEXT;
    }
    m_pSystem->ShowResultEffects();
    // A draw has no places, so the seats' marks are left out altogether.
    if (m_pSystem->IsDraw()) {
        m_pSystem->ShowDraw();
        return NEXT;
    }
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = MemberAt(p);
        if (m < 0 || m > 3) {
            continue;
        }
        const int32_t r = m_pSystem->m_iResult[m];
        if (m_pSystem->IsLoser(m)) {
            PlayJudgeEffect(QJUDGE_SEAT_MARK, p, 390, 0);
        } else if (r == 3) {
            // First place has a different mark when the seat found every correct choice.
            const bool all = m_pSystem->GetCorrectCount(m, 1) == m_pSystem->m_iCorrectNum;
            PlayJudgeEffect(QJUDGE_SEAT_NUMBER, p, all ? 2 : 0, 391);
        } else if (r == 4) {
            PlayJudgeEffect(QJUDGE_SEAT_NUMBER, p, 1, 391);
        } else if (r == 5 && Survival()) {
            // Third place is marked only in survival. In a normal match it falls through to the
            // last branch, with fourth place and seats without a place.
            PlayJudgeEffect(QJUDGE_SEAT_NUMBER, p, 4, 391);
        } else if (const CQuiz4PMember* c = Member(m)) {
            CharaTouch_SetSeatTimer(c->m_iPos, 1, 480.0f);
        }
    }
    return NEXT;
}

int32_t CQuiz4PTsumikasane::CloseStacks()
{
    if (m_pSystem != nullptr) {
        m_pSystem->HideStacks();
        m_pSystem->HideResultNumbers();
        m_pSystem->HideDraw();
    }
    return NEXT;
}

int32_t CQuiz4PTsumikasane::CloseDisplays()
{
    // Survival puts the seat displays away at this point, before Score() takes the losers' points.
    if (Survival()) {
        for (int32_t p = 0; p < 4; p++) {
            Request(SLOT_SEAT + p, 2);
            Request(SLOT_CHARA + p, 5);
        }
        if (m_pSystem != nullptr) {
            m_pSystem->SetDivider(0);
        }
        CharaTouch_ClearSeats();
    }
    for (int32_t p = 0; p < 4; p++) {
        ShowMark(QJUDGE_SEAT_MARK, p);
    }
    Request(SLOT_COMMON, 3, 0);
    // Prepares the name plates for the points about to be added. StopPlates tests the same
    // condition, so the two must stay in step.
    if (!GameMgr2_IsFinalRound() && !Survival()) {
        GameMgr2_ResetPlateEffects(0);
    }
    return NEXT;
}

int32_t CQuiz4PTsumikasane::Score()
{
    ScoreAll();
    return NEXT;
}

void CQuiz4PTsumikasane::ScoreAll()
{
    if (m_pSystem == nullptr) {
        return;
    }
    const int32_t fin = GameMgr2_IsFinalRound();
    for (int32_t m = 0; m < 4; m++) {
        if (Survival()) {
            // Survival awards nothing: losers pay the quiz's point value, and the reaction is
            // requested for all four seats.
            if (m_pSystem->IsLoser(m) && Member(m) != nullptr) {
                Member(m)->LosePoints(GameMgr2_GetQuizPoint(), 0.0f);
            }
            CharaAction(2, m);
            continue;
        }
        const int32_t r = m_pSystem->m_iResult[m];
        // A place alone earns nothing: a seat whose counted answers are zero is passed over even
        // if it ranks first or second.
        if (m_pSystem->GetCorrectCount(m, 1) > 0 && (r == 3 || r == 4)) {
            // First place earns 10 and second 5; in the final round both earn 1.
            GameMgr2_AddScore(m, fin ? 1 : (r == 3 ? 10 : 5), fin ? 18 : 0, 1);
            CharaAction(2, m);
        }
    }
}

int32_t CQuiz4PTsumikasane::ClosePerfect()
{
    if (m_pSystem != nullptr) {
        m_pSystem->HidePerfect();
    }
    return NEXT;
}

int32_t CQuiz4PTsumikasane::BonusTest()
{
    // The bonus needs the best count among the seats to equal the number of correct choices.
    // Survival skips it, having no scores to add to.
    const bool perfect = m_pSystem != nullptr && m_pSystem->m_iCorrectNum == m_pSystem->GetMaxCount(1);
    return !Survival() && perfect ? 21 : 24;
}

int32_t CQuiz4PTsumikasane::Bonus()
{
    // The place marks are cleared before the bonus display takes over.
    for (int32_t p = 0; p < 4; p++) {
        ShowMark(QJUDGE_SEAT_NUMBER, p);
    }
    PlayJudgeEffect(QJUDGE_BONUS, 3, 0, 0);
    ScoreBonus();
    return NEXT;
}

void CQuiz4PTsumikasane::ScoreBonus()
{
    const int32_t fin = GameMgr2_IsFinalRound();
    for (int32_t m = 0; m < 4 && m_pSystem != nullptr; m++) {
        // Tied first places each receive it. On top of ScoreAll, a perfect first place comes to 10
        // + 5 = 15, or 1 + 1 = 2 in the final round.
        if (m_pSystem->GetCorrectCount(m, 1) > 0 && m_pSystem->m_iResult[m] == 3) {
            GameMgr2_AddScore(m, fin ? 1 : 5, fin ? 18 : 0, 1);
        }
    }
}

int32_t CQuiz4PTsumikasane::BonusClose()
{
    ShowMark(QJUDGE_BONUS, 0);
    return NEXT;
}

int32_t CQuiz4PTsumikasane::StopPlates()
{
    if (!GameMgr2_IsFinalRound() && !Survival()) {
        GameMgr2_StopPlateEffects(1);
    }
    // Names the closing step directly because the script has no step 25.
    return 26;
}

int32_t CQuiz4PTsumikasane::JudgeEnd()
{
    RequestState(TSUMIKASANE_RESULT, 0);
    return NEXT;
}

// ---- [result]

void CQuiz4PTsumikasane::RecordResult()
{
    // Without an own player nothing is recorded, and that includes the play log lines of the other
    // seats further down.
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr) {
        return;
    }
    const bool sv = Survival();
    // The number of places that count as a success: the survivors in survival, the first two
    // otherwise.
    const int32_t survivors = sv ? QuizMgr_GetParam(5, 0) : 2;
    const int32_t own = Game_GetMyMemberNo();
    int32_t result = 0, marked = 0, c = 0, fourth = -1;
    if (m_pSystem != nullptr) {
        marked = m_pSystem->CountSelected(own, -1);
        c = m_pSystem->CountSelected(own, 1);
        const int32_t w = m_pSystem->CountSelected(own, 0);
        const int32_t total = m_pSystem->m_iCorrectNum;
        // Three outcomes: 1 for a complete answer without a wrong mark, 0 for an incomplete one
        // without a wrong mark, 2 once there is any wrong mark. Three marks, all correct, out of
        // four choices give result 0 and the line "-O3/3/4".
        if (c == total && w == 0) {
            result = 1;
            BookLog_Printf("-P%d/%d/%d", c, marked, total);
            if (!sv) {
                RecordAnswerStat(0, 5, 0);
            }
        } else {
            result = w < 1 ? 0 : 2;
            BookLog_Printf(w < 1 ? "-O%d/%d/%d" : "-X%d/%d/%d", c, marked, total);
        }
        // The own number is checked before it is used as an index; 0 leads to no place.
        const int32_t r = own >= 0 && own < 4 ? m_pSystem->m_iResult[own] : 0;
        int32_t place = kNoPlace;
        if (r == 3) {
            RecordAnswerStat(0, 10, 0);
            place = 0;
        } else if (r == 4) {
            if (!(sv && survivors <= 1)) {
                RecordAnswerStat(0, 5, 0);
            }
            place = 1;
        } else if (r == 5 || r == 6) {
            // The same limit as place < survivors below: third place needs three survivors, fourth
            // place four.
            if (sv && survivors >= r - 2) {
                RecordAnswerStat(0, 0, 0);
            }
            place = r - 3;
        }
        // Stays -1 for an unsuccessful place, which the second record below turns into 0. With two
        // survivors, places 0 and 1 pass.
        if ((!sv && place <= 1) || (sv && place < survivors)) {
            fourth = place;
        }
        if (w > 0) {
            RecordAnswerStat(1, 10, 0);
        }
    }
    me->RecordQuizResult(kKind, kStatEvent, result, marked, c, fourth);
    me->RecordQuizResult(kKind, 0, fourth != -1 ? 1 : 0, -1, -1, -1);
    if (m_pSystem == nullptr) {
        return;
    }
    // Round, quiz and position are logged counting from one.
    const int64_t round = GameMgr2_GetRound() + 1, quiz = GameMgr2_GetQuizNo() + 1;
    static const int64_t kPlaceCodes[4] = {502, 503, 508, 509};
    for (int32_t i = 0; i < 4; i++) {
        const int64_t pos = Game_MemberNoToPos2(i) + 1;
        const int32_t count = m_pSystem->GetCorrectCount(i, 1);
        const int32_t r = m_pSystem->m_iResult[i];
        PlayLog().AddRecordLL(501, round, quiz, pos, m_pSystem->CountSelected(i, -1));
        // A seat with no counted answers gets 504 whatever its place; otherwise the code follows
        // the place.
        const int64_t code = count == 0 || r < 3 || r > 6 ? 504 : kPlaceCodes[r - 3];
        PlayLog().AddRecordLL(code, round, quiz, pos, count);
        const int32_t right = m_pSystem->CountSelected(i, 1), wrong = m_pSystem->CountSelected(i, 0);
        // At most one of these three entries is written, tested in this order. A partly correct
        // answer without a wrong mark gets none, nor does a complete one in survival.
        if (!sv && wrong == 0 && right == m_pSystem->m_iCorrectNum && right > 0) {
            PlayLog().AddRecordLL(505, round, quiz, pos, 0);
        } else if (wrong > 0) {
            PlayLog().AddRecordLL(506, round, quiz, pos, 0);
        } else if (right == 0) {
            PlayLog().AddRecordLL(507, round, quiz, pos, 0);
        }
    }
}

// ---- [tutorial]

int32_t CQuiz4PTsumikasane::TutorialOpen()
{
    Request(SLOT_COMMON, 3, 3000);
    for (int32_t p = 0; p < 4; p++) {
        RequestReaction(SLOT_CHARA + p, 3, 3400);
    }
    m_pSystem->ShowButtons();
    Tutorial_SetFrameRect(225.0f, 305.0f, 980.0f, 710.0f);
    StartTimeLimit(AnswerFrames(), 1, 1, -1);
    return NEXT;
}

int32_t CQuiz4PTsumikasane::TutorialBalloon()
{
    // Steps 1, 3, 5, 7 and 9 give rows 0 to 4.
    const float* at = kTutorialBalloons[(m_iSubStep - 1) / 2];
    Tutorial_ShowBalloon(0, 2, at[0], at[1]);
    return NEXT;
}

int32_t CQuiz4PTsumikasane::TutorialMark()
{
    // Steps 2, 4, 6 and 8 give entries 0 to 3.
    m_pSystem->SetSelect(kTutorialMarks[m_iSubStep / 2 - 1]);
    return NEXT;
}

void CQuiz4PTsumikasane::SetTutorialSelections()
{
    // Read once before the loop, so the marks the script has set so far become the answer of
    // position 0.
    const int32_t own = m_pSystem->GetSelectMask();
    for (int32_t i = 0; i < 4; i++) {
        m_pSystem->SetSelectID(Game_MemberNoToPos(i), i == 0 ? own : kTutorialMasks[i]);
    }
    // Needs the four selections in place. No message is sent: the tutorial stores and judges the
    // answers directly.
    m_pSystem->Judge();
    StopTimeLimit();
}

int32_t CQuiz4PTsumikasane::TutorialDecide()
{
    SetTutorialSelections();
    return NEXT;
}

int32_t CQuiz4PTsumikasane::TutorialStacks()
{
    Tutorial_HideAll();
    OpenJudgeDisplays();
    m_pSystem->ShowWait();
    m_pSystem->HideButtons();
    m_pSystem->ShowStacks();
    m_iRevealCount = 0;
    // Bounds of the first pass in kTutorial. The fixed wait is read by LoopShort and still holds
    // in the second pass, which does not set it again.
    m_iLoopFirst = 13;
    m_iLoopExit = 19;
    m_fLoopWait = 12.0f;
    return NEXT;
}

int32_t CQuiz4PTsumikasane::TutorialRank()
{
    // Message and voice wait until the numbers have arrived, since this step is repeated until
    // then.
    if (!m_pSystem->MoveResultNumbers()) {
        return STAY;
    }
    Tutorial_SetMessage("正解数の順位によって、ポイントを獲得できます。");
    QuizFx_PlayVoice("system_mirk/400000082.adx", 410);
    Tutorial_SetFrameRect(15.0f, 320.0f, 1009.0f, 630.0f);
    return NEXT;
}

int32_t CQuiz4PTsumikasane::TutorialRankMarks()
{
    m_pSystem->ShowResultEffects();
    // Fixed places that follow from the script: the own seat marks four choices and position 2
    // three, against two and one for the others.
    PlayJudgeEffect(QJUDGE_SEAT_NUMBER, 0, 0, 391);
    PlayJudgeEffect(QJUDGE_SEAT_NUMBER, 2, 1, 391);
    return NEXT;
}

int32_t CQuiz4PTsumikasane::TutorialClose()
{
    m_pSystem->HideStacks();
    m_pSystem->HidePerfect();
    Tutorial_HideAll();
    for (int32_t p = 0; p < 4; p++) {
        // Removes the places of the first pass, which would otherwise stand beside the second
        // pass's result.
        ShowMark(QJUDGE_SEAT_NUMBER, p);
    }
    return NEXT;
}

int32_t CQuiz4PTsumikasane::TutorialAgain()
{
    Tutorial_SetMessage("ただし、間違いが１つでもあると\n正解数は０になります。");
    QuizFx_PlayVoice("system_mirk/400000079.adx", 407);
    Tutorial_SetFrameRect(15.0f, 370.0f, 256.0f, 760.0f);
    m_pSystem->ResetStacks();
    // Adds the mark that spoils the answer. It must come before the next call, which reads the own
    // mask and judges it.
    m_pSystem->SetSelect(8);
    SetTutorialSelections();
    m_pSystem->ShowStacks();
    m_iRevealCount = 0;
    // Bounds of the second pass. Its exit goes straight to the closing step 34, so the ranking
    // part is not repeated.
    m_iLoopFirst = 25;
    m_iLoopExit = 34;
    return NEXT;
}

int32_t CQuiz4PTsumikasane::TutorialEnd()
{
    Finish();
    return NEXT;
}
