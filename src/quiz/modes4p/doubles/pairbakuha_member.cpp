// pairbakuha_member.cpp -- the explosion race's seat controller: the CPU answer of the question,
// the seat's reactions and its points added after their effects
#include "app/frametimer.h"
#include "app/misc/mtrandom.h"
#include "app/misc/random.h"
#include "devices/lamp.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes4p/doubles/pairbakuha.h"
#include "quizdata/quizmgr.h"

namespace {
// Base of the slots React requests: the display position is added, so position 2 uses slot 72.
constexpr int32_t kSlotChara = 70;
// CPU answer times in a tutorial by display position (1/100 s).
const int32_t kTutorialTimes[4] = {100, 200, 600, 850};
} // namespace

// Entries still waiting are paid here as one sum, so four entries of 5 give 20 and a +5 with a -5
// gives no call. In a tutorial they are dropped.
CQuizPairBakuhaMember::~CQuizPairBakuhaMember()
{
    int32_t sum = 0;
    for (int32_t v : m_aiQueued) {
        sum += v;
    }
    if (sum != 0 && !Tutorial_IsRunning() && m_iScoring >= 0 && m_iScoring < 4) {
        GameMgr2_AddScore(m_iScoring, sum, 0, 1);
    }
}

void CQuizPairBakuhaMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                  int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    m_iDispPos = position;
    // Until this is set the index is -1 and Queue drops its points, so Setup has to come before
    // any scoring event.
    m_iScoring = Tutorial_IsRunning() ? position : seat;
}

void CQuizPairBakuhaMember::React(int32_t code)
{
    const int32_t words[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(kSlotChara + m_iDispPos, 3, words);
}

void CQuizPairBakuhaMember::AddPoints(int32_t points)
{
    if (Tutorial_IsRunning()) {
        QuizMgr_SubCommand(23, m_iScoring, points);
    } else {
        GameMgr2_AddScore(m_iScoring, points, 0, 1);
    }
}

// Only the four seats score; a value with no free entry is added at once rather than lost.
void CQuizPairBakuhaMember::Queue(int32_t points, float delay)
{
    if (m_iScoring < 0 || m_iScoring > 3) {
        return;
    }
    for (int32_t i = 0; i < kQueue; i++) {
        // A value of 0 marks a free entry, so queueing 0 points takes up no room.
        if (m_aiQueued[i] == 0) {
            m_aiQueued[i] = points;
            m_afQueueDelay[i] = delay;
            return;
        }
    }
    AddPoints(points);
}

void CQuizPairBakuhaMember::Decide(int32_t passAllowed)
{
    if (Tutorial_IsRunning()) {
        m_bCpuCorrect = 1;
        m_iCpuTime = kTutorialTimes[m_iDispPos & 3];
        return;
    }
    // The seat is set before the four reads because they name no seat themselves.
    CpuParam_SetSeat(m_iSeat);
    const int32_t pass = CpuParam_GetInt(141);
    const float base = CpuParam_GetFloat(142);
    const float spread = CpuParam_GetFloat(143);
    const int32_t correct = CpuParam_GetInt(144);
    // The seat's draws from its seed; the shared generator is given back as it was.
    const CMtRandom saved = g_MtRandom;
    // The draws after seeding keep a fixed order: pass, correctness, time. The pass draw stands
    // left of the && because a false passAllowed there would skip it and shift the other two.
    WzMisc::MtSeed(uint32_t(m_iSeed));
    // The pass is drawn whether or not it is allowed, so the later draws agree on every cabinet.
    if (WzMisc::MtRandomPercent(pass) && passAllowed) {
        m_iCpuTime = kPass;
        m_bCpuCorrect = 0;
    } else {
        m_bCpuCorrect = WzMisc::MtRandomPercent(correct);
        const int32_t s = int32_t(spread * 100.0f);
        // Seconds become hundredths: base 2.5 and spread 1.5 give 250 plus a draw from 0 to 149.
        // With a spread of 0 nothing is drawn and the time is exactly the base.
        m_iCpuTime = int32_t(base * 100.0f) + (s != 0 ? WzMisc::MtRandom(s) : 0);
    }
    // Every path after the seeding must reach this line, or the shared generator would go on with
    // this seat's sequence.
    g_MtRandom = saved;
}

void CQuizPairBakuhaMember::Wrong() { React(Quiz_PickReaction(m_iReaction, 6300, 6100, 6200, 6600, 6400, 6500)); }

int32_t CQuizPairBakuhaMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    CQuiz4PMember::OnEvent(type, a, b, c);
    switch (type) {
    // Replaces a time decided earlier; a later event 3 would overwrite it again.
    case QUIZ4P_EVENT_DROPPED: m_iCpuTime = kNever; return 0;
    case 3: Decide(a); return 0;
    case 4: return m_iCpuTime;
    case 5: return m_bCpuCorrect;
    case 6:
        React(8300);
        CharaTouch_SetSeatTimer(m_iDispPos, 1, 300.0f);
        if (m_iDispPos == 0) {
            Lamp_SetPattern(19);
        }
        return 0;
    case 7:
        React(9920);
        // The second reaction waits 120 or 180 frames behind the first. There is one pending
        // place, so a repeated event replaces the waiting code and restarts its delay.
        m_iPendingReaction = a != 0 ? 7100 : 7110;
        m_fReactionDelay = b != 0 ? 180.0f : 120.0f;
        if (m_iDispPos == 0) {
            Lamp_SetPattern(19);
        }
        return 0;
    case 8:
        if (Tutorial_IsRunning()) {
            // The tutorial takes the quarter at once, without the queue. The division drops the
            // remainder: a total of 15 costs 3, a total of 3 costs nothing.
            QuizMgr_SubCommand(23, m_iDispPos, -(a / 4));
        } else {
            Queue(-(a / 4), 60.0f);
        }
        CharaTouch_SetSeatTimer(m_iDispPos, 1, 300.0f);
        return 0;
    case 9: Queue(5, 12.0f); return 0;
    case 10: React(a < 300 ? 4400 : 4600); return 0;
    case 11:
        // The draw is kept so that event 12 answers with the matching variant: a draw of 2 gives
        // 3120 here and 3220 there.
        m_iReactionDraw = int32_t(jbRandomInt(3));
        React(3100 + 10 * m_iReactionDraw);
        return 0;
    case 12: React(3200 + 10 * m_iReactionDraw); return 0;
    case 13:
    case 15:
        Wrong();
        // Even a delay of 0 is paid by Update, not inside the event.
        Queue(-5, 0.0f);
        if (type == 13) {
            TableDspMgr_SetWallEffect(m_iSeat, 2, 1);
            CharaTouch_SetSeatTimer(m_iDispPos, 1, 300.0f);
            if (m_iDispPos == 0) {
                Lamp_SetPattern(15);
            }
        }
        return 0;
    case 14:
        // The argument changes only the reaction; the 5 points and the wall effect follow either
        // way.
        if (a == 0) {
            Wrong();
        } else if (int32_t(jbRandomInt(100)) < 30) {
            React(5300);
        } else {
            // This second draw splits the remaining 70 percent, giving about 21 percent for 5200
            // and 49 for 5100.
            React(int32_t(jbRandomInt(100)) < 30 ? 5200 : 5100);
        }
        Queue(5, 0.0f);
        TableDspMgr_SetWallEffect(m_iSeat, 1, 1);
        if (m_iDispPos == 0) {
            Lamp_SetPattern(14);
        }
        return 0;
    default: return 0;
    }
}

void CQuizPairBakuhaMember::Update()
{
    const float d = FrameTimer_GetFrameDelta();
    bool added = false;
    for (int32_t i = 0; i < kQueue; i++) {
        if (m_aiQueued[i] == 0) {
            continue;
        }
        // Every waiting entry counts down, even in a frame that has already paid one. The test is
        // strictly below 0, so with a step of 1 a delay of 60 is paid on the 61st update.
        m_afQueueDelay[i] -= d;
        if (!added && m_afQueueDelay[i] < 0.0f) {
            AddPoints(m_aiQueued[i]);
            m_aiQueued[i] = 0;
            added = true; // one a frame: the others follow
        }
    }
    if (m_iPendingReaction != 0) {
        m_fReactionDelay -= d;
        if (m_fReactionDelay < 0.0f) {
            React(m_iPendingReaction);
            // Code 0 means nothing is pending, so clearing it makes the reaction play once.
            m_iPendingReaction = 0;
        }
    }
}
