// pairwormeaten_member.cpp -- the doubles hidden-panel quiz's seat controller: the CPU simulation
// of a turn from the shared generator, the tutorial's fixed values, the reactions and the points
// booked 60 frames after a judgement
#include "app/frametimer.h"
#include "devices/lamp.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/gamemgr2.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/doubles/pairwormeaten.h"

namespace {

// React adds the position to this, so position 0 requests slot 70 and position 3 slot 73.
constexpr int32_t kCharaSlot = 70;
constexpr float kPointsDelay = 60.0f;
constexpr float kLongThinking = 300.0f;
// CPU parameters: correctness step, lap offset, accuracy, second-chance accuracy.
const int32_t kTextParams[4] = {133, 134, 135, 136};
const int32_t kVisualParams[4] = {137, 138, 139, 140};

// The points of a pending kind: points, effect, wall type.
struct PendingRow {
    int32_t points, effect, wall;
};
// Indexed by m_iPendingKind. Row 0 only fills the place of "nothing pending", since ApplyPending
// returns before reading it.
const PendingRow kPending[4] = {{0, 0, 0}, {10, 0, 1}, {5, 17, 1}, {-15, 0, 2}};

} // namespace

const int32_t* CQuizPairWormEatenMember::CpuParamIndices(int32_t visual)
{
    return visual ? kVisualParams : kTextParams;
}

CQuizPairWormEatenMember::~CQuizPairWormEatenMember() { ApplyPending(); }

void CQuizPairWormEatenMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                     int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    m_iPendingSeat = seat;
    // The reads below name no seat, so the seat has to be set before them.
    CpuParam_SetSeat(seat);
    const int32_t* n = CpuParamIndices(m_iVisual);
    m_iStep = CpuParam_GetInt(n[0]);
    m_iLapOffset = CpuParam_GetInt(n[1]);
    m_iAccuracy = CpuParam_GetInt(n[2]);
    m_iSecondAccuracy = CpuParam_GetInt(n[3]);
}

// Every use seeds the shared generator first, so every cabinet draws the same values for the same
// seat and turn whatever was drawn from it before.
void CQuizPairWormEatenMember::Simulate(int32_t turn, int32_t partnerCpu, int32_t secondChance)
{
    m_pRng->Seed(uint32_t(turn + m_iSeed));
    // 60 to 179 frames.
    m_iOpenDelay = int32_t(m_pRng->Next() % 120u) + 60;
    m_iPick = int32_t(m_pRng->Next() % 10000u);
    // Turns 0-3 are lap 1 and turns 4-7 lap 2; a second chance counts as lap 3 whatever the turn.
    const int32_t lap = secondChance ? 3 : turn / 4 + 1;
    const int32_t p = (lap - m_iLapOffset) * m_iStep;
    m_iWillAnswer = 0;
    // The roll is drawn only when p is positive, so p also decides which draws feed the two values
    // below. Changing the order or number of draws changes the simulated result for the same seed
    // and turn.
    if (p > 0) {
        const uint32_t r = m_pRng->Next() % 100u;
        // With step 20 and offset 0, lap 2 gives p = 40, and rolls 0-40 answer: 41 in 100. Beside
        // a human partner the result is always 0, though the roll is still drawn.
        m_iWillAnswer = uint32_t(p) >= r && partnerCpu ? 1 : 0;
    }
    m_iDecisionDelay = int32_t(m_pRng->Next() % 100u) + 100;
    const int32_t threshold = secondChance ? m_iSecondAccuracy : m_iAccuracy;
    // Unsigned, as the other cabinets compare: a negative threshold is always met.
    m_iTypedCorrect = uint32_t(threshold) >= m_pRng->Next() % 100u ? 1 : 0;
}

// Nothing is drawn here. In step 0 no seat wants to answer; in later steps only position 0 does,
// and typing always counts as correct.
void CQuizPairWormEatenMember::TutorialValues(int32_t step)
{
    m_iPick = 10;
    m_iTypedCorrect = 1;
    if (step != 0) {
        m_iOpenDelay = 40;
        m_iWillAnswer = m_iPos == 0 ? 1 : 0;
        m_iDecisionDelay = 402;
        return;
    }
    m_iWillAnswer = 0;
    m_iOpenDelay = m_iPos == 0 ? 60 : 40;
    m_iDecisionDelay = m_iPos == 0 ? 400 : 200;
}

void CQuizPairWormEatenMember::React(int32_t code)
{
    const int32_t words[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(kCharaSlot + m_iPos, 3, words);
}

void CQuizPairWormEatenMember::Pend(int32_t kind)
{
    // Only one change can wait per seat: a new kind replaces the old one and restarts the delay.
    m_iPendingKind = kind;
    m_fPendingDelay = kPointsDelay;
}

void CQuizPairWormEatenMember::ApplyPending()
{
    if (m_iPendingKind <= 0 || m_iPendingKind > 3) {
        return;
    }
    const PendingRow& r = kPending[m_iPendingKind];
    // Cleared before booking, so a later call, such as the one from the destructor, finds nothing
    // and the points count once.
    m_iPendingKind = 0;
    m_fPendingDelay = -1.0f;
    GameMgr2_AddScore(m_iPendingSeat, r.points, r.effect, 1);
    TableDspMgr_SetWallEffect(m_iPendingSeat, r.wall, 2);
}

int32_t CQuizPairWormEatenMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    // The base class sees every event first, queries included; its result is not used.
    CQuiz4PMember::OnEvent(type, a, b, c);
    switch (type) {
    // The queries return here and never reach the idle check at the end, so asking for a value
    // does not end a running turn.
    case PAIRWORM_EV_WILL_ANSWER: return m_iWillAnswer;
    case PAIRWORM_EV_DECISION_DELAY: return m_iDecisionDelay;
    case PAIRWORM_EV_TYPED_CORRECT: return m_iTypedCorrect;
    case PAIRWORM_EV_PICK: return m_iPick;
    case PAIRWORM_EV_OPEN_DELAY: return m_iOpenDelay;
    case PAIRWORM_EV_SIMULATE: Simulate(a, b, c); break;
    case PAIRWORM_EV_TUTORIAL: TutorialValues(a); break;
    case PAIRWORM_EV_ANSWER:
        m_iHurryShown = 0;
        // The motion 0-2 is kept so that the later hurry code matches: 3110 is followed by 3210.
        m_iMotion = int32_t(jbRandomInt(3));
        React(3100 + 10 * m_iMotion);
        break;
    case PAIRWORM_EV_HURRY:
        if (!m_iHurryShown) {
            React(3200 + 10 * m_iMotion);
        }
        m_iHurryShown = 1;
        break;
    case PAIRWORM_EV_PARTNER_ANSWERS: React(1900); break;
    case PAIRWORM_EV_WAITING:
        if (a >= 15) {
            React(jbRandomInt(100) < 50 ? 9921 : 9924);
        } else if (a <= -15) {
            React(jbRandomInt(100) < 50 ? 9922 : 9923);
        } else {
            React(9920);
        }
        break;
    // Three seconds or more gives 4600 whoever opens next; below that, a chooses the code.
    case PAIRWORM_EV_PANEL_OPENED: React(b >= 300 ? 4600 : a ? 4502 : 4503); break;
    case PAIRWORM_EV_CORRECT:
        React(a ? 10012 : 7100);
        TableDspMgr_SetWallEffect(m_iSeat, 1, 1);
        Pend(1);
        if (m_iPos == 0) {
            Lamp_SetPattern(14);
        }
        break;
    case PAIRWORM_EV_PARTNER_CORRECT:
        React(a ? 10013 : 5100);
        Pend(2);
        TableDspMgr_SetWallEffect(m_iSeat, 1, 1);
        break;
    case PAIRWORM_EV_WRONG:
        React(6410);
        if (a) {
            TableDspMgr_SetWallEffect(m_iSeat, 2, 0); // the second chance costs nothing
        } else {
            TableDspMgr_SetWallEffect(m_iSeat, 2, 1);
            Pend(3);
        }
        CharaTouch_SetSeatTimer(m_iPos, 1, 300.0f);
        QuizSe_PlayFor(5, m_iPos, 0, 1);
        if (m_iPos == 0) {
            Lamp_SetPattern(15);
        }
        break;
    case PAIRWORM_EV_PARTNER_WRONG:
        // No points are pended here: the loss falls on the answering seat alone.
        React(6400);
        CharaTouch_SetSeatTimer(m_iPos, 1, 300.0f);
        break;
    default: break;
    }
    // Event 15 starts the seat's turn, any other but the queries ends it.
    const int32_t idle = type != PAIRWORM_EV_YOUR_TURN ? 1 : 0;
    // Timers restart only on a change, so a repeated event 15 does not restart the turn. A
    // simulate event also ends it, so event 15 must come after.
    if (m_iIdle != idle) {
        m_iIdle = idle;
        m_fTurnTimer = 0.0f;
        m_fPrevTurnTimer = -1.0f;
    }
    return 0;
}

void CQuizPairWormEatenMember::Update()
{
    if (m_iIdle == 0) {
        // Both checks look for the timer crossing a mark between two updates, so each reaction is
        // shown once per turn.
        if (m_fPrevTurnTimer <= 0.0f && m_fTurnTimer > 0.0f) {
            m_iMotion = int32_t(jbRandomInt(3));
            React(3100 + 10 * m_iMotion);
        }
        if (m_fPrevTurnTimer <= kLongThinking && m_fTurnTimer > kLongThinking) {
            React(3200 + 10 * m_iMotion);
        }
    }
    const float d = FrameTimer_GetFrameDelta();
    m_fPrevTurnTimer = m_fTurnTimer;
    m_fTurnTimer += d;
    if (m_fPendingDelay >= 0.0f) {
        m_fPendingDelay -= d;
        // Zero still counts as waiting; a negative delay means no countdown is running. This runs
        // in idle seats too, as a judgement event itself makes the seat idle.
        if (m_fPendingDelay < 0.0f) {
            ApplyPending();
        }
    }
}
