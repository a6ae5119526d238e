// pairhayaoshi_member.cpp -- the doubles buzzer quiz's seat controller: who sits out the final's
// question, the CPU press plans of the doubles rows, a CPU or dropped seat's play, the dimming of
// a seat that sits out; the seat displays, the lock-out and the press-time readout are the
// four-player controller's
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "displays/chara/chara.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"
#include "quiz/panels/answerpanel.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"

namespace {

// The time a simulated seat spends in HAYA4P_PHASE_RIGHT before PlayCpu moves it on to answering.
constexpr float kRightFrames = 30.0f;
constexpr int32_t kDimLayer = 59;
// The dimming gains this much per frame of delta, so it takes 20 frames to go from clear to full.
constexpr float kDimStep = 0.05f;

int32_t Pi(int32_t n) { return CpuParam_GetInt(n); }

// The reading time of a question in frames: its character count by 6, or its bytes by 3.
float ReadingFrames(const CQuizQuestion& q)
{
    // An m_iAttr2 of zero or less means no character count is at hand, and the byte length stands
    // in. 60 characters give 360 frames, and so do 120 bytes without a count.
    return q.m_iAttr2 > 0 ? float(q.m_iAttr2) * 6.0f : float(strlen(q.GetText())) * 3.0f;
}

// Kind 38 outside a challenge.
int32_t PlainPlan(const CQuizQuestion& q)
{
    int32_t base = Pi(4);
    const int32_t r = int32_t(jbRandomInt(100));
    // One draw picks among three bands: the first Pi(2) slow the press by 10 or more, the next
    // Pi(3) quicken it, and the rest keep the base. With rows of 20 and 30, a draw of 35 lies in
    // the second band, since 35 - 20 < 30.
    if (r < Pi(2)) {
        base += 10 + int32_t(jbRandomInt(20));
    } else if (r - Pi(2) < Pi(3)) {
        base -= int32_t(jbRandomInt(10));
    }
    if (Game_GetGameType() == GAMETYPE_REMATCH) {
        base -= 5;
    }
    // Only a positive base is scaled by the difficulty value. A zero or negative one is left alone
    // and simply shortens the time below.
    if (base > 0) {
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        base = int32_t(float(base) * CpuParam_GetValue(rec != nullptr ? rec[9] : 0));
    }
    float t = float(base) * 6.0f + ReadingFrames(q) + jbRandomFloat(9.0f);
    // A negative base can pull the sum under a second or even below zero. Such a time is replaced
    // by a random one around 60 frames, between about 54 and 66.
    if (t < 60.0f) {
        t = (jbRandomFloat(0.2f) + 0.9f) * 60.0f;
    }
    // Plans are in hundredths of a second, the unit PlayCpu compares against: 300 frames become
    // 500.
    return int32_t(t * 100.0f / 60.0f);
}

// Kind 40 outside a challenge: the hint the CPU waits for, by the rows P 32, P 33, ...
int32_t AssociationPlan()
{
    int32_t r = int32_t(jbRandomInt(100));
    int32_t i = 0;
    // Takes each row's weight off the draw until the remainder fits in a row. With weights 10 and
    // 20 first, a draw of 25 leaves 15 after the first row and stops at i = 1.
    while (i < 9 && r >= Pi(32 + i)) {
        r -= Pi(32 + i);
        i++;
    }
    // The nine weights may add up to less than the draw; the walk then runs off the end and index
    // 3 is used.
    if (i >= 9) {
        i = 3;
    }
    const float f = CpuParam_GetFloat(44);
    const float x = WzMisc::RandomRangeF(f - 0.5f, f + 0.5f);
    // Each hint counts for two seconds. With i = 2 and x = 1.5 this is 330 frames, which returns
    // as 550.
    const float e = (2.0f * float(i) + x) * 60.0f;
    const float d = (jbRandomFloat(1.0f) + 2.0f) * 60.0f;
    // The later of the two times wins, so d acts as a floor of two to three seconds when an early
    // hint was drawn.
    return int32_t((d > e ? d : e) * 100.0f / 60.0f);
}

} // namespace

CQuizPairHayaoshiMember::~CQuizPairHayaoshiMember()
{
    // The character touch settings are not held per seat, so each controller puts them back when
    // it goes, whichever seat had changed them.
    CharaTouch_SetReactionMode(0);
    CharaTouch_ClearSeats();
    CharaTouch_SetEnable(1);
}

CQuizPairHayaoshi* CQuizPairHayaoshiMember::Pair() const { return static_cast<CQuizPairHayaoshi*>(m_pMode); }

void CQuizPairHayaoshiMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                    int32_t seed)
{
    // The base set-up comes first because Pair() reads m_pMode. The mode's m_bChallenge and
    // m_iTutorial must already hold their values, as sitting out is decided from them here.
    CQuiz4PHayaoshiMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    const CQuizPairHayaoshi* pair = Pair();
    // The final without a challenge: one representative per pair plays.
    if (pair != nullptr && !pair->m_iTutorial && GameMgr2_IsFinalRound() && !pair->m_bChallenge &&
        seat != GameMgr2_GetOwnPairAnswerer() && seat != GameMgr2_GetOtherPairAnswerer()) {
        m_iSitsOut = 1;
        // The own player watching: a touch on the character starts the pair reaction.
        if (position == 0) {
            CharaTouch_SetReactionMode(1);
        }
    }
}

void CQuizPairHayaoshiMember::Update()
{
    // Done ahead of the base update, so that it finds an absent or sitting-out seat in DONE or
    // CLOSED. The phase test keeps SetPhase from being repeated every frame and from reopening a
    // closed seat.
    if ((m_iAbsent || m_iSitsOut) && m_iPhase != HAYA4P_PHASE_DONE && m_iPhase != HAYA4P_PHASE_CLOSED) {
        m_bPressSent = 1;
        SetPhase(HAYA4P_PHASE_DONE);
    }
    CQuiz4PHayaoshiMember::Update();
}

void CQuizPairHayaoshiMember::Draw()
{
    CQuiz4PHayaoshiMember::Draw();
    const CQuizPairHayaoshi* pair = Pair();
    // Dropping the alpha to zero here makes the next dimming fade in from the start.
    if (!m_bDimOn || pair == nullptr || pair->m_bChallenge) {
        m_fDimAlpha = 0.0f;
        return;
    }
    m_fDimAlpha = WzMisc::ClampF(m_fDimAlpha + FrameTimer_GetFrameDelta() * kDimStep, 0.0f, 1.0f);
    if (m_iSitsOut && m_iPos >= 0 && m_iPos < QUIZ4P_SEATS) {
        DrawLayer_Select(kDimLayer);
        // Full dimming is alpha 128 of 255, about half-dark black. Position 2 gives an x of 640,
        // the middle of its 256-wide column.
        const uint32_t alpha = uint32_t(m_fDimAlpha * 128.0f) & 0xFF;
        WzMisc::DrawRect(m_iPos * 256 + 128, 384, 256, 768, alpha << 24, 8000);
    }
}

int32_t CQuizPairHayaoshiMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    // The cases that return here keep the event from the four-player handler; those that break
    // pass it on below.
    switch (type) {
    case PAIRHAYA_EV_CLEAR:
        ShowSeatPart(0, 1);
        ShowSeatPart(1, 1);
        ShowSeatPart(2, 1);
        ShowSeatPart(3, 1);
        return 0;
    case PAIRHAYA_EV_CLOSED: SetPhase(HAYA4P_PHASE_CLOSED); return 0;
    case PAIRHAYA_EV_DIM:
        m_bDimOn = a > 0 ? 1 : 0;
        // Ends the touch mode that Setup may have started for the watching own player.
        if (m_iPos == 0 && a < 1) {
            CharaTouch_SetReactionMode(0);
        }
        return 0;
    // The one event used as a query: 1 while the lock-out time still runs.
    case PAIRHAYA_EV_LOCKED: return m_fPenaltyLeft > 0.0f ? 1 : 0;
    case PAIRHAYA_EV_ANSWER: m_iAnswerValue = a; break;
    case PAIRHAYA_EV_JUDGED: {
        // The base handler may change m_bJudged, so the earlier value is kept and put back unless
        // a is negative.
        const int32_t judged = m_bJudged;
        CQuiz4PHayaoshiMember::OnEvent(type, a, b, c);
        m_bJudged = a < 0 ? 1 : judged; // the result colour only when asked for
        return 0;
    }
    default: break;
    }
    CQuiz4PHayaoshiMember::OnEvent(type, a, b, c);
    if (type == PAIRHAYA_EV_START) {
        // Follows the base handler so that hiding part 4 for a sitting-out seat has the last word.
        ShowSeatPart(4, m_iSitsOut ? 0 : 1);
    }
    return 0;
}

HayaoshiCpuPlan CQuizPairHayaoshiMember::PlanCpuPress()
{
    CQuizPairHayaoshi* mode = Pair();
    const int32_t kind = QuizMgr_GetQuizKind();
    const bool challenge = mode->m_bChallenge != 0;
    // The four-player rows where the kinds share them: 16 plain, 20 association, 22 technical.
    HayaoshiCpuPlan p{};
    // Tested before the challenge, so the technical kind takes row 22 both in and out of one.
    if (kind == 39) {
        p = Hayaoshi_CpuPlan(22, mode->m_Question);
    } else if (challenge) {
        p = Hayaoshi_CpuPlan(kind == 40 ? 20 : 16, mode->m_Question);
    } else if (kind == 40) {
        p = {AssociationPlan(), Pi(84), 0};
    } else {
        p = {PlainPlan(mode->m_Question), Pi(74), 0};
    }
    // Applies to all kinds, on top of whichever plan was chosen: a challenge replaces never, any
    // other question replaces correct.
    if (challenge) {
        p.never = Pi(158);
    } else {
        p.correct = Pi(157);
    }
    return p;
}

int32_t PairHayaoshi_CpuStyle(int32_t seed, int32_t style)
{
    // The order of the tests matters: seed 20 divides by both 4 and 5 and is confident, 15 is
    // late, and 7 keeps the style given.
    if ((seed & 3) == 0) {
        return HAYA4P_STYLE_CONFIDENT;
    }
    return seed % 5 == 0 ? HAYA4P_STYLE_LATE : style;
}

void CQuizPairHayaoshiMember::CpuPress()
{
    // The planned time is reported, not the timer's value in the frame where the press happens to
    // fall.
    m_iPressTime = m_iCpuPressTime;
    m_iReaction = PairHayaoshi_CpuStyle(m_iSeed, m_iReaction);
}

void CQuizPairHayaoshiMember::PenaltyOverReaction()
{
    const CQuizPairHayaoshi* mode = Pair();
    if (mode == nullptr) {
        return;
    }
    // The own side cheers the rival pair's lock-out ending less: 1400/1410 against 1200/1210.
    const int32_t flags = mode->m_iPairFlags;
    int32_t code = 0;
    const bool coin = jbRandomInt(2) != 0;
    // With flags 1, positions 2 and 3 get 1400 or 1410; with flags 2, positions 0 and 1 do. Flags
    // 3 treats all four alike, and any other value requests nothing.
    if (flags == 1) {
        code = m_iPos > 1 ? (coin ? 1400 : 1410) : (coin ? 1200 : 1210);
    } else if (flags == 2) {
        code = m_iPos < 2 ? (coin ? 1400 : 1410) : (coin ? 1200 : 1210);
    } else if (flags == 3) {
        code = coin ? 1400 : 1300;
    }
    if (code != 0) {
        const int32_t record[5] = {code, 0, 0, 0, 0};
        ScrDspMgr_Request(70 + m_iPos, 3, record);
    }
}

void CQuizPairHayaoshiMember::TakeRank(int32_t rank)
{
    CQuizPairHayaoshi* mode = Pair();
    // Ranks count from 0, so with one right only rank 0 goes on and rank 1 is already beyond.
    if (rank > mode->m_iRightCount - 1) {
        mode->RequestSeatReaction(m_iSeat, 6);
        SetParam(HAYA4P_RESULT_BEYOND);
        SetPhase(HAYA4P_PHASE_DONE);
        return;
    }
    if (mode->m_iAllOff) {
        ChrMgr_SetExpression(m_iPos, 1);
    }
    SetPhase(HAYA4P_PHASE_RIGHT);
}

void CQuizPairHayaoshiMember::PlayCpu(float d)
{
    CQuizPairHayaoshi* mode = Pair();
    if (mode == nullptr) {
        return;
    }
    const int32_t rights = mode->m_iRightCount;
    switch (m_iPhase) {
    case HAYA4P_PHASE_READING: {
        const bool cannot = m_iCpuPressTime == HAYA4P_NO_TIME || m_iDropped || m_iSitsOut;
        // A seat that cannot press still waits out the reading limit before it is marked as not
        // pressing.
        if (m_fPhaseTime >= mode->ReadingLimit() && cannot) {
            SetParam(HAYA4P_RESULT_NO_PRESS);
            SetPhase(HAYA4P_PHASE_DONE);
            if (Game_IsBattleSurvival()) {
                ShowSeatPart(3, 0);
                QuizEffectMgr_Start(m_iPos, 5, GameMgr2_GetQuizPoint());
            }
        } else if (mode->GetMaxAnswerOrder() >= rights - 1 && mode->GetRightsLeft() <= 0) {
            ShowSeatPart(3, 0, 1);
            mode->RequestSeatReaction(m_iSeat, 4);
            SetParam(HAYA4P_RESULT_LATE);
            // The timer runs in frames and the plan in hundredths: a plan of 550 is reached at 330
            // frames.
            SetPhase(HAYA4P_PHASE_DONE);
        } else if (m_fCpuTimer * 100.0f / 60.0f >= float(m_iCpuPressTime) && !m_iDropped && !m_iSitsOut) {
            // Must come first: it sets the style that picks the sound and ShowBuzzIn's
            // announcement, and the press time, before HandOverPress.
            CpuPress();
            const bool sw = m_iReaction == HAYA4P_STYLE_CONFIDENT;
            QuizFx_PlaySe(sw ? "se/49_Switch.adx" : "se/Don.adx", sw ? 145 : 233);
            OnEvent(PAIRHAYA_EV_BUZZ, 0, 0, 0);
            QuizSe_PlayFor(QUIZSE_BUTTON2, m_iPos, QUIZSE_PLAIN, 1);
            mode->ShowBuzzIn(m_iSeat);
            SetPhase(HAYA4P_PHASE_PRESSED);
            HandOverPress();
        }
        return;
    }
    case HAYA4P_PHASE_PRESSED: {
        // A negative rank means the order is not known yet, so the seat asks again on the next
        // update.
        const int32_t rank = WaitCpuOrder();
        if (rank >= 0) {
            TakeRank(rank);
        }
        return;
    }
    case HAYA4P_PHASE_RIGHT:
        if (m_fPhaseTime >= kRightFrames) {
            ChrMgr_SetExpression(m_iPos, 1);
            SetPhase(HAYA4P_PHASE_ANSWERING);
        }
        return;
    case HAYA4P_PHASE_ANSWERING:
        // The order can still turn out beyond the rights after answering began. TakeRank makes the
        // same comparison and then ends the seat's question.
        if (m_iAnswerOrder > rights - 1) {
            TakeRank(m_iAnswerOrder);
            return;
        }
        break;
    default: break;
    }
    // Answering, showing the answer and a late press's report are the four-player seat's.
    CQuiz4PHayaoshiMember::PlayCpu(d);
}
