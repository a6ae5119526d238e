// hayaoshi4p_member.cpp -- the four-player buzzer quiz's seat controller: press time and answer
// order, the seat's displays, the miss-penalty lock-out, and the CPU or dropped seat's play
//
// [set-up] [per frame] [CPU] [displays] [events]
#include "quiz/modes4p/hayaoshi4p.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/quizscreen/quizeffect.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/pressorder.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/rules/fastpanel.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kRowSeat = 55;
constexpr int32_t kRowPenalty = 57;
// Indexed by the seat's screen position 0-3, not by the seat number. Neighbouring seats are 254
// apart, and Draw centres the answer text on the same x values.
const float kSeatX[4] = {128.0f, 382.0f, 636.0f, 890.0f};
// y of items 0-13 of row 55.
const float kItemY[14] = {682, 682, 682, 474, 474, 682, 682, 682, 579, 682, 682, 474, 474, 682};
constexpr int32_t kItemTime = 1, kItemTimeCarrier = 2, kItemBadge = 3, kItemSmallBadge = 4;
constexpr int32_t kItemTextFrame = 8, kItemNoRight = 9, kItemFlash = 11, kItemFlashWide = 12;
// Items whose alpha follows m_fAlpha. The time carrier (2) and the text frame (8) are not among
// them.
const int32_t kFadeItems[] = {1, 3, 4, 11, 12, 9};
constexpr int32_t kPenaltyLarge = 0;

constexpr int32_t kEffectPenalty = 69;
// The durations from here to kLocalOrderFrames are in frames, with 60 counted as one second, while
// press times and penalties from the quiz manager are in hundredths of a second.
constexpr float kOrderFrames = PRESSORDER_QUERY_FRAMES;
constexpr float kOrderLimit = PRESSORDER_LIMIT_FRAMES;
constexpr float kRightFrames = 30.0f;
constexpr float kAnswerFrames = 180.0f;
constexpr float kTypeFrames = 60.0f;
constexpr float kRollFrames = 30.0f, kRollFramesTutorial = 60.0f, kRollLimit = 90.0f;
constexpr float kBadgeFrames = 75.0f;
constexpr float kLocalOrderFrames = 60.0f;
constexpr int32_t kRevealBuffer = 256;

// Converts frames to hundredths of a second, cutting off the fraction: 90 frames give 150, 100
// frames give 166.
int32_t Centi(float frames) { return int32_t(frames * 100.0f / 60.0f); }

// Starts clip 0 from its first frame with clip 2 queued behind it. A null sprite is accepted, so
// callers can pass the result of Item() unchecked.
void ShowItem(CSprite* s)
{
    if (s != nullptr) {
        s->SetFrame(0.0f);
        s->SetVisible(1);
        s->SetAutoHide(0);
        s->SetLoop(1);
        s->SetClip(0);
        s->SetNextClip(2);
    }
}
// Does not clear visibility itself: it starts clip 1 with auto-hide on and drops the queued clip,
// so that an earlier ShowItem cannot bring clip 2 back.
void HideItem(CSprite* s)
{
    if (s != nullptr) {
        s->SetFrame(0.0f);
        s->SetClip(1);
        s->ClearNextClip();
        s->SetLoop(0);
        s->SetAutoHide(1);
    }
}
bool Visible(CSprite* s) { return s != nullptr && s->IsVisible(); }

int32_t Pi(int32_t n) { return CpuParam_GetInt(n); }
// Turns a parameter given in seconds into hundredths, so 1.25 becomes 125.
int32_t PfCenti(int32_t n) { return int32_t(CpuParam_GetFloat(n) * 100.0f); }

} // namespace

// Makes a raw plan whose press time is in hundredths of a second from the start of reading. It
// draws from the shared generators and reads the CPU parameters of the current seat, so
// DecideCpuPress seeds the first and selects the second beforehand. The result still has to go
// through Hayaoshi_SettlePlan.
HayaoshiCpuPlan Hayaoshi_CpuPlan(int32_t kind, const CQuizQuestion& q)
{
    switch (kind) {
    // The draw counts in steps of 1.5 seconds: a 3 gives 450 hundredths, from which a random part
    // of up to two seconds is taken off.
    case 20: return {WzMisc::RandomRange(Pi(85), Pi(85) + Pi(86)) * 150 - int32_t(jbRandomInt(200)), Pi(84), Pi(87)};
    case 22: {
        const int32_t pattern = QuizMgr_SubQuery(13, 0, 0);
        // Patterns 0-2 use level 1, patterns 3 and 5 level 2, and anything else, 4 and negative
        // values included, level 0. A level is a block of four parameters: level 2 reads 104 to
        // 107.
        const int32_t l = pattern >= 0 && pattern <= 2 ? 1 : (pattern == 3 || pattern == 5) ? 2 : 0;
        const int32_t lo = PfCenti(97 + 4 * l);
        // Base and spread are added as floats before the conversion, so the fraction is cut once
        // and not twice.
        const int32_t hi = int32_t((CpuParam_GetFloat(97 + 4 * l) + CpuParam_GetFloat(98 + 4 * l)) * 100.0f);
        return {WzMisc::RandomRange(lo, hi), Pi(96 + 4 * l), Pi(99 + 4 * l)};
    }
    case 21: {
        const int32_t pattern = FastPanelSystem_GetPattern();
        const bool hard = pattern == 5 || pattern == 6 || pattern == 8 || pattern == 9 || pattern == 10;
        // Two blocks of four parameters: 92-95 for the patterns listed as hard, 88-91 for the
        // rest.
        const int32_t b = hard ? 92 : 88;
        const int32_t hi = int32_t((CpuParam_GetFloat(b + 1) + CpuParam_GetFloat(b + 2)) * 100.0f);
        return {WzMisc::RandomRange(PfCenti(b + 1), hi), Pi(b), Pi(b + 3)};
    }
    default: {
        int32_t t = WzMisc::RandomRange(Pi(75), Pi(75) + Pi(76)); // tenths of a second
        // Adds reading time in tenths, either the question's own value or a quarter of its text
        // length in bytes. With a draw of 20, no own value and 80 bytes of text, t is 20 + 20 =
        // 40, which becomes 400 hundredths plus a small random rest.
        t += q.m_iAttr2 > 0 ? q.m_iAttr2 : int32_t(strlen(q.GetText())) / 4;
        return {t * 10 + int32_t(jbRandomInt(10)), Pi(74), Pi(77)};
    }
    }
}

// Turns a raw plan into the final press time, or HAYA4P_NO_TIME when the seat will not press. The
// order of the random draws is part of the result: moving or skipping one changes what the same
// seed produces.
int32_t Hayaoshi_SettlePlan(HayaoshiCpuPlan p, int32_t misses, int32_t lockout, int32_t cannotPlay, int32_t latest,
                            int32_t* correct)
{
    // A press planned inside the lock-out moves to shortly after its end: plan 300 with lock-out
    // 500 becomes 500 plus a draw from 10 to 200. This comes before the check against latest, so a
    // long lock-out can cost the seat its press.
    if (misses > 0 && lockout > p.plan) {
        p.plan = lockout + WzMisc::RandomRange(10, 200);
    }
    const int32_t never = WzMisc::RandomPercent(p.never);
    if (never || cannotPlay || p.plan > latest) {
        p.plan = HAYA4P_NO_TIME;
    }
    // Drawn even when the caller passes no place for the answer, so that the draw below finds the
    // generator in the same state either way.
    const int32_t right = WzMisc::RandomPercent(p.correct);
    if (correct != nullptr) {
        *correct = right;
    }
    // Keeps a CPU from buzzing in at once. Plans under 1.5 seconds are drawn again from 140 to 180
    // and not set to one fixed value, so several fast seats do not all land on the same time.
    if (p.plan < 150) {
        p.plan = WzMisc::RandomRange(140, 180);
    }
    return p.plan;
}

// ---- [set-up]

CQuiz4PHayaoshiMember::CQuiz4PHayaoshiMember() { SetPhase(HAYA4P_PHASE_IDLE); }

// The penalty effect is ended only when the seat has no misses. With misses it is left running,
// and Setup starts it again for a seat that still has some.
CQuiz4PHayaoshiMember::~CQuiz4PHayaoshiMember()
{
    if (QuizMgr_SubQuery(15, m_iPos, 0) <= 0) {
        ChrEffect_Play(m_iPos, -2);
    }
}

// The cast is unchecked, so this member may only be set up with a CQuiz4PHayaoshi as its mode.
// Before that the result can be null, which is why most callers test it.
CQuiz4PHayaoshi* CQuiz4PHayaoshiMember::Mode() const { return static_cast<CQuiz4PHayaoshi*>(m_pMode); }

void CQuiz4PHayaoshiMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                  int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    m_SeatGroup.Create(kRowSeat);
    m_PenaltyGroup.Create(kRowPenalty);
    // The mask keeps the index inside the table for any position value.
    const float x = kSeatX[position & 3];
    for (int32_t i = 0; i < 14; i++) {
        QuizFx_Place(Item(i), x, kItemY[i]);
    }
    // The carrier is started first because the press time sprite is attached to it, at the point
    // chosen by the seat's position.
    ShowItem(Item(kItemTimeCarrier));
    if (CSprite* t = Item(kItemTime)) {
        t->AttachTo(Item(kItemTimeCarrier), position);
    }
    if (QuizMgr_SubQuery(15, position, 0) > 0) {
        ChrEffect_Play(position, kEffectPenalty);
    }
}

// ---- [per frame]

void CQuiz4PHayaoshiMember::Update()
{
    CQuiz4PMember::Update();
    CQuiz4PHayaoshi* mode = Mode();
    const float d = FrameTimer_GetFrameDelta();
    // Runs before the displays below, so a penalty that ends in this frame is taken off in the
    // same frame.
    UpdatePenalty(d);
    // The no-right mark has played its first clip: go on to clip 2, then 4. Clearing the flag
    // makes this happen once per mark. Survival battles do not set the flag, as they queue their
    // own following clip.
    if (m_bNoRightMark && Item(kItemNoRight) != nullptr && Item(kItemNoRight)->IsEnd()) {
        CSprite* s = Item(kItemNoRight);
        s->SetFrame(0.0f);
        s->SetAutoHide(0);
        s->SetClip(2);
        s->SetNextClip(4);
        m_bNoRightMark = 0;
    }
    if (m_iAbsent) {
        SetPhase(HAYA4P_PHASE_DONE);
    }
    // Counts reading time for comparison with the planned press. PlayCpu goes on adding to it in
    // the done phase, so a plan stays measured from the start of reading.
    if (m_iPhase == HAYA4P_PHASE_READING) {
        m_fCpuTimer += d;
    }
    const int32_t tutorial = mode != nullptr ? mode->m_iTutorial : 0;
    if ((m_iCpu || m_iDropped) && !tutorial && !m_iAbsent) {
        PlayCpu(d);
    }
    // In the tutorial the order is worked out by the mode after a short local wait, started by
    // event 4, instead of coming from the press order exchange.
    if (tutorial && m_fLocalOrderTimer > 0.0f) {
        m_fLocalOrderTimer -= d;
        if (m_fLocalOrderTimer <= 0.0f && mode != nullptr) {
            m_iAnswerOrder = mode->CalcAnswerOrder(m_iSeat);
        }
    }
    // Asks once a frame until the exchange gives a valid order. Until then the time display keeps
    // rolling, since the reveal needs both the time and the order.
    if (m_bWaitOrder) {
        int32_t time = 0, order = -1;
        if (QuizFinishSync2_Query(3, m_iSeat, &time, &order) && order >= 0 && order < QUIZ4P_SEATS) {
            m_bWaitOrder = 0;
            m_iPressTime = WzMisc::Clamp(time, 0, HAYA4P_NO_TIME);
            m_iAnswerOrder = order;
        }
    }
    // Placed after the order has been fetched, so an order that arrives in this frame can be
    // revealed without waiting for the next.
    UpdatePressTime(d);
    // A full fade takes ten frames at a delta of 1. The clamp also keeps the alpha passed on as
    // 0-255 within range.
    m_fAlpha = WzMisc::ClampF(m_fAlpha + (m_bFadeIn ? 0.1f : -0.1f) * d, 0.0f, 1.0f);
    if (m_fBadgeTimer > 0.0f) {
        m_fBadgeTimer -= d;
        if (m_fBadgeTimer <= 0.0f && Item(kItemBadge) != nullptr) {
            m_fBadgeTimer = 0.0f;
            Item(kItemBadge)->SetFrame(0.0f);
            Item(kItemBadge)->SetClip(3);
            Item(kItemBadge)->SetNextClip(2);
        }
    }
    ApplyAlpha();
    for (CSpriteGroup* g : {&m_SeatGroup, &m_PenaltyGroup}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
}

// Hands pointers to the member's own counters to the shared penalty step, which changes them in
// place. The last callback uses the mode without a test, so it may be called only when hasMode is
// set.
void CQuiz4PHayaoshiMember::UpdatePenalty(float d)
{
    if (m_fPenaltyLeft <= 0.0f) {
        return;
    }
    CQuiz4PHayaoshi* mode = Mode();
    Hayaoshi_PenaltyFrame({&m_fPenaltyLeft, &m_iBeepSecond, m_iSelf, m_iPos, m_fAlpha, Visible(Item(kItemNoRight)),
                           mode != nullptr, mode != nullptr && mode->IsReadingState(),
                           [this](int32_t part, int32_t action) { ShowSeatPart(part, action); },
                           [this] { PenaltyOverReaction(); }, [mode](int32_t on) { mode->ShowQuestionCover(on); }},
                          d);
}

// Advances a lock-out by one step. The counter is in frames, and the no-right mark ends the
// lock-out at once, as the seat has nothing left to press for.
void Hayaoshi_PenaltyFrame(const HayaoshiPenalty& p, float step)
{
    // Taken before the step, so the beep belongs to the second being entered: with 300 frames left
    // it is 5, one frame later 4. A beep sounds when this value differs from the last one that
    // beeped.
    const int32_t second = int32_t(*p.left / 60.0f);
    *p.left -= step;
    if (p.noRight) {
        *p.left = 0.0f;
    }
    if (p.self && second != *p.beepSecond && p.alpha > 0.0f && !p.noRight) {
        *p.beepSecond = second;
        QuizFx_PlaySe("se/Keikoku.adx", 290);
    }
    if (*p.left > 0.0f) {
        p.show(6, 2);
        if (p.self) {
            p.show(7, 2);
        }
        return;
    }
    *p.left = 0.0f;
    // The number is refreshed with zero frames left, which gives 0 + 1 = 1, and then sent off. The
    // countdown therefore closes on 1 and does not show 0.
    p.show(6, 2);
    p.show(6, 1);
    if (p.self) {
        p.show(7, 2);
        p.show(7, 1);
    }
    ChrEffect_Play(p.position, -2);
    // The reaction belongs to a lock-out that ran out. One cut short by the no-right mark ends
    // without it.
    if (!p.noRight && p.hasMode) {
        p.overReaction();
    }
    // The cover has to come off in both cases, or the player could not see the question. The
    // sound, the voice and the lamp are left out when the seat can no longer press.
    if (p.self && p.hasMode) {
        p.questionCover(0);
        if (!p.noRight) {
            QuizFx_PlaySe("se/keikoku_Stop.adx", 439);
            QuizFx_PlayVoice("system_mirk/mirk_000000131.adx", 1365);
            if (p.reading) {
                Lamp_SetPattern(23);
            }
        }
    }
}

void CQuiz4PHayaoshiMember::UpdatePressTime(float d)
{
    CQuiz4PHayaoshi* mode = Mode();
    if (mode == nullptr) {
        return;
    }
    Hayaoshi_RevealPressTime({&m_iTimeStep, &m_fTimeStepTimer, m_iPressTime, m_iAnswerOrder, mode->m_iRightCount,
                              mode->m_iTutorial, false, true, [mode] { return mode->GetLastRightPressTime(); },
                              [this](int32_t part, int32_t action, int32_t value, int32_t style) {
                                  ShowSeatPart(part, action, value, style);
                              }},
                             d);
}

// Works in three steps: 1 rolls random digits, 2 settles on the figure to show, and 3 does nothing
// more. Event 4 starts it at step 1. The time and the order may arrive late, as step 1 goes on
// rolling until neither is negative.
void Hayaoshi_RevealPressTime(const HayaoshiTimeReveal& r, float d)
{
    if (*r.step == 1) {
        *r.clock += d;
        // The rolling digits are local: the shared generator must stay in step across cabinets.
        r.show(0, 2, WzMisc::MtRandom(10000), -1);
        const float roll = r.tutorial ? kRollFramesTutorial : kRollFrames;
        const bool rolled = r.rollPastEnd ? *r.clock > roll : *r.clock >= roll;
        if (rolled && r.pressTime >= 0 && r.order >= 0) {
            *r.step = 2;
            *r.clock = 0.0f;
        }
    } else if (*r.step == 2) {
        *r.clock += d;
        // Seats that won the right to answer show their own time. The others show how far they
        // were behind the last seat that did: 372 against 350 gives 22, drawn in style 0.
        if (r.order < r.rights) {
            r.show(0, 2, r.pressTime, -1);
        } else {
            const int32_t last = r.lastRightTime();
            // The time to compare with is not known yet. Returning here keeps step 2 and its
            // clock, so the digits roll for up to 90 frames before the seat's own time is shown
            // instead.
            if (last == HAYA4P_NO_TIME && *r.clock < kRollLimit) {
                r.show(0, 2, WzMisc::MtRandom(10000), -1);
                return;
            }
            if (last == HAYA4P_NO_TIME) {
                r.show(0, 2, r.pressTime, -1);
            } else {
                r.show(0, 2, r.pressTime - last, 0);
            }
        }
        // Style 1 changes only the clip of the time display, so the digits drawn just above stay
        // in place for the first seat.
        if (r.order == 0) {
            r.show(0, 2, r.pressTime, 1);
        }
        if (r.order >= r.rights) {
            if (r.markBeyond) {
                r.show(3, 0, -1, -1);
            }
        } else {
            r.show(1, 0, r.order, -1);
        }
        *r.step = 3;
    }
}

void CQuiz4PHayaoshiMember::ApplyAlpha()
{
    for (int32_t i : kFadeItems) {
        if (CSprite* s = Item(i)) {
            s->SetAlpha(m_fAlpha);
        }
    }
    for (int32_t i = 0; i < 2; i++) {
        if (CSprite* s = m_PenaltyGroup.GetSprite(i)) {
            s->SetAlpha(m_fAlpha);
        }
    }
    // The alpha is passed on as a whole number from 0 to 255; half faded gives 127.
    QuizMgr_SubCommand(32, int32_t(m_fAlpha * 255.0f), 0);
    // This sprite belongs to the mode, one for each screen position, so the seat fades its own
    // along with its other items.
    if (Mode() != nullptr) {
        if (CSprite* s = Mode()->m_ConfidentGroup.GetSprite(m_iPos)) {
            s->SetAlpha(m_fAlpha);
        }
    }
}

// ---- [CPU]

void CQuiz4PHayaoshiMember::DecideCpuPress()
{
    // Both generators are seeded from the seat's seed and put back at the end, so the plan follows
    // from the seed and the parameters, and the draws made here do not shift anyone else's
    // sequence. An early return in between would leave the seat's seed in place.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    const uint64_t savedF = jbSetRandomFloatSeed(uint64_t(int64_t(m_iSeed) + 1));
    CpuParam_SetSeat(m_iSeat);
    CQuiz4PHayaoshi* mode = Mode();
    if (mode == nullptr || mode->m_iTutorial) {
        m_iCpuPressTime = HAYA4P_NO_TIME;
        m_bCpuCorrect = 0;
    } else {
        // A spread taken from the seed without using a draw: seed 1234 gives 34 + 100 = 134
        // frames.
        m_fCpuAnswerWait = float(m_iSeed % 50 + 100);
        const HayaoshiCpuPlan p = PlanCpuPress();
        const int32_t misses = QuizMgr_SubQuery(15, m_iPos, 0);
        const int32_t lockout = misses > 0 ? QuizMgr_SubQuery(14, misses, 0) : 0;
        // The limit is cut to whole seconds and moved half a second earlier: 1230 frames are 20.5
        // seconds, so the latest press is 20 * 100 - 50 = 1950.
        const int32_t latest = int32_t(mode->ReadingLimit() / 60.0f) * 100 - 50;
        m_iCpuPressTime = Hayaoshi_SettlePlan(p, misses, lockout, OutOfPlay(), latest, &m_bCpuCorrect);
    }
    jbSetRandomSeed(saved);
    jbSetRandomFloatSeed(savedF);
}

void CQuiz4PHayaoshiMember::PenaltyOverReaction()
{
    if (Mode() != nullptr) {
        Mode()->RequestSeatReaction(m_iSeat, 0);
    }
}

// Uses the mode without a null test; DecideCpuPress calls it only after checking.
HayaoshiCpuPlan CQuiz4PHayaoshiMember::PlanCpuPress()
{
    return Hayaoshi_CpuPlan(QuizMgr_GetQuizKind(), Mode()->m_Question);
}

// One seed in four presses confidently, and that wins over the late style. Otherwise a press after
// more than five seconds is late, and an earlier one leaves the style as it was.
void CQuiz4PHayaoshiMember::CpuPress()
{
    m_iPressTime = m_iCpuPressTime;
    if ((m_iSeed & 3) == 0) {
        m_iReaction = HAYA4P_STYLE_CONFIDENT;
    } else if (m_iPressTime > 500) {
        m_iReaction = HAYA4P_STYLE_LATE;
    }
}

// Only the party master sends a press for a CPU or dropped seat, so the cabinets do not send it
// several times. When nothing is sent, m_bPressSent stays clear, and WaitCpuOrder tries again on
// its next call.
void CQuiz4PHayaoshiMember::HandOverPress()
{
    CQuiz4PHayaoshi* mode = Mode();
    if (mode == nullptr || !Game_IsPartyMaster() || mode->m_iAllOff) {
        return;
    }
    m_bPressSent = 1;
    QuizFinishSync2_Command(2, m_iSeat, m_iPressTime, m_iReaction);
}

// Returns the seat's answer order, or -1 while it is unknown, so PlayCpu simply calls it again in
// the next frame. With m_iAllOff set nothing is exchanged: the order is worked out locally after
// the same minimum wait, and a dropped seat takes its planned time first because that calculation
// needs one.
int32_t CQuiz4PHayaoshiMember::WaitCpuOrder()
{
    CQuiz4PHayaoshi* mode = Mode();
    if (mode->m_iAllOff) {
        if (m_fPhaseTime < kOrderFrames) {
            return -1;
        }
        if (m_iDropped) {
            m_iPressTime = m_iCpuPressTime;
        }
        m_iAnswerOrder = mode->CalcAnswerOrder(m_iSeat);
        return m_iAnswerOrder;
    }
    if (m_fPhaseTime >= kOrderFrames) {
        int32_t time = 0, order = -1;
        if (QuizFinishSync2_Query(3, m_iSeat, &time, &order) && order >= 0 && order < QUIZ4P_SEATS) {
            m_iPressTime = WzMisc::Clamp(time, 0, HAYA4P_NO_TIME);
            m_iAnswerOrder = order;
            return order;
        }
    }
    // Covers a seat that reached the pressed phase without a successful hand-over.
    if (!m_bPressSent) {
        HandOverPress();
    }
    if (Game_IsPartyMaster() && PressOrder_ResendDue(m_fPhaseTime, &m_iPressResend)) {
        // The clock starts again with the resend, so both the minimum wait and the time limit
        // below count from the latest sending.
        m_fPhaseTime = 0.0f;
        HandOverPress();
    }
    // No order came in time. The call still returns -1, so the seat stays in its phase while the
    // network failure is dealt with.
    if (m_fPhaseTime >= kOrderLimit) {
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
    }
    return -1;
}

void CQuiz4PHayaoshiMember::CpuShownReaction()
{
    if (Mode() != nullptr) {
        Mode()->RequestSeatReaction(m_iSeat, 8);
    }
}

void CQuiz4PHayaoshiMember::PlayCpu(float d)
{
    CQuiz4PHayaoshi* mode = Mode();
    if (mode == nullptr) {
        return;
    }
    const int32_t n = mode->m_iRightCount;
    switch (m_iPhase) {
    case HAYA4P_PHASE_READING:
        // Reading time is over. A CPU that still has a planned press falls through to the branches
        // below and is not closed here.
        if (m_fPhaseTime >= mode->ReadingLimit() && (m_iCpuPressTime == HAYA4P_NO_TIME || m_iDropped)) {
            SetParam(HAYA4P_RESULT_NO_PRESS);
            SetPhase(HAYA4P_PHASE_DONE);
            if (Game_IsBattleSurvival()) {
                ShowSeatPart(3, 0);
                QuizEffectMgr_Start(m_iPos, 5, GameMgr2_GetQuizPoint());
            }
        } else if (mode->GetMaxAnswerOrder() >= n - 1 && mode->GetRightsLeft() <= 0) {
            ShowSeatPart(3, 0, 1);
            mode->RequestSeatReaction(m_iSeat, 4);
            SetParam(HAYA4P_RESULT_LATE);
            SetPhase(HAYA4P_PHASE_DONE);
        } else if (Centi(m_fCpuTimer) >= m_iCpuPressTime && !m_iDropped) {
            CpuPress();
            QuizFx_PlaySe(m_iReaction == HAYA4P_STYLE_CONFIDENT ? "se/49_Switch.adx" : "se/Don.adx",
                          m_iReaction == HAYA4P_STYLE_CONFIDENT ? 145 : 233);
            // Starts the rolling digits at once, though the order is not known yet; the reveal
            // waits for it.
            OnEvent(4, 0, 0, 0);
            QuizSe_PlayFor(QUIZSE_BUTTON2, m_iPos, QUIZSE_PLAIN, 1);
            mode->ShowBuzzIn(m_iSeat);
            SetPhase(HAYA4P_PHASE_PRESSED);
            HandOverPress();
        }
        break;
    case HAYA4P_PHASE_PRESSED: {
        const int32_t order = WaitCpuOrder();
        if (order < 0) {
            break;
        }
        if (mode->m_iAllOff) {
            // Orders count from 0: with two rights, orders 0 and 1 answer, while 2 and 3 are
            // beyond.
            if (order <= n - 1) {
                ChrMgr_SetExpression(m_iPos, 1);
                mode->RequestSeatReaction(m_iSeat, 6);
                SetPhase(HAYA4P_PHASE_ANSWERING);
            } else {
                mode->RequestSeatReaction(m_iSeat, 5);
                SetParam(HAYA4P_RESULT_BEYOND);
                SetPhase(HAYA4P_PHASE_DONE);
            }
            break;
        }
        if (order <= n - 1) {
            SetPhase(HAYA4P_PHASE_RIGHT);
        } else {
            mode->RequestSeatReaction(m_iSeat, 5);
            SetParam(HAYA4P_RESULT_BEYOND);
            SetPhase(HAYA4P_PHASE_DONE);
        }
        break;
    }
    case HAYA4P_PHASE_RIGHT:
        if (m_fPhaseTime >= kRightFrames) {
            ChrMgr_SetExpression(m_iPos, 1);
            mode->RequestSeatReaction(m_iSeat, 6);
            SetPhase(HAYA4P_PHASE_ANSWERING);
        }
        break;
    case HAYA4P_PHASE_ANSWERING:
        if (m_fPhaseTime >= kAnswerFrames) {
            // A CPU posing as a human goes through the reveal phase, others finish directly. Right
            // or wrong was settled by DecideCpuPress; the panel only picks a choice to match, and
            // event 7 turns that choice into the text to show.
            SetPhase(IsFakeHumanCpu() ? HAYA4P_PHASE_CPU_REVEAL : HAYA4P_PHASE_DONE);
            const int32_t choice = mode->m_pPanel != nullptr ? mode->m_pPanel->CpuPick(m_iSeed, m_bCpuCorrect) : 0;
            SetParam(m_bCpuCorrect ? HAYA4P_RESULT_CORRECT : HAYA4P_RESULT_WRONG);
            OnEvent(7, choice, 0, 0);
        }
        break;
    case HAYA4P_PHASE_CPU_REVEAL:
        if (mode->m_bFourChoice) {
            if (m_fPhaseTime >= m_fCpuAnswerWait) {
                CpuShownReaction();
                SetPhase(HAYA4P_PHASE_DONE);
            }
        } else if (m_fPhaseTime >= kTypeFrames) {
            const int32_t k = m_iRevealChars;
            // Reveals one or two more characters, decided by the seed. Seed 7 gives 2, then 3,
            // then 5. The divisor is at least 1, as the count starts from 0. Characters are two
            // bytes, hence half the text length as the end.
            m_iRevealChars = k + 1 + (m_iSeed / (k + 1)) % 2;
            if (m_iRevealChars > m_AnswerText.GetLength() / 2) {
                CpuShownReaction();
                SetPhase(HAYA4P_PHASE_DONE);
            } else {
                SetPhase(HAYA4P_PHASE_CPU_REVEAL);
            }
        }
        break;
    case HAYA4P_PHASE_DONE:
        // A seat that finished before pressing, such as one that was too late, still sends its
        // planned press when the time comes, without sound or display. m_bPressSent keeps it to a
        // single sending.
        if (m_bPressSent) {
            break;
        }
        m_fCpuTimer += d;
        if (Centi(m_fCpuTimer) >= m_iCpuPressTime && !m_iDropped && Game_IsPartyMaster() && !mode->m_iAllOff) {
            CpuPress();
            HandOverPress();
        }
        break;
    default: break;
    }
}

// ---- [displays]

void CQuiz4PHayaoshiMember::ShowSeatPart(int32_t part, int32_t action, int32_t value, int32_t style)
{
    CQuiz4PHayaoshi* mode = Mode();
    const bool survival = Game_IsBattleSurvival() != 0;
    // Action 0 brings a part in, 1 takes it out, and 2 redraws its value where the part has one.
    // Update and the event handler change the seat's items through here so that clips and flags
    // stay in step.
    switch (part) {
    case 0: {
        CSprite* s = Item(kItemTime);
        if (s == nullptr) {
            return;
        }
        if (action == 1) {
            HideItem(s);
            return;
        }
        // Saved so that a refresh can put them back after the digits are drawn. Without this the
        // rolling digits would restart the clip in each frame and bring a hidden display into
        // view.
        const int32_t clip = s->GetClip();
        const float frame = s->GetFrame();
        const int32_t visible = s->IsVisible();
        s->SetVisible(1);
        if (style == 1) {
            s->SetClip(3);
            s->SetFrame(0.0f);
            s->SetLoop(0);
            s->SetSpeed(1.0f);
            return;
        }
        Modes4P::PressTimeCells(s, style, value < 0 ? 0 : value);
        if (action == 2) {
            s->SetClip(clip);
            s->SetFrame(frame);
            s->SetVisible(visible);
        } else {
            s->SetFrame(0.0f);
            s->SetAutoHide(0);
            s->SetLoop(0);
            s->SetClip(0);
            s->ClearNextClip();
        }
        return;
    }
    case 1:
    case 2: {
        CSprite* s = Item(part == 1 ? kItemBadge : kItemSmallBadge);
        if (action == 1) {
            HideItem(s);
            return;
        }
        if (action == 0) {
            const int32_t kind = QuizMgr_GetQuizKind();
            // The association and visual kinds (doubles association 40 too) have the wide frame.
            if (CSprite* flash = Item(kind == 20 || kind == 21 || kind == 40 ? kItemFlashWide : kItemFlash)) {
                flash->SetVisible(1);
                flash->SetAutoHide(1);
            }
        }
        if (s != nullptr) {
            s->SetVisible(1);
            WzMisc::DrawSpriteCell(s, 4, value);
        }
        if (action == 0) {
            m_fBadgeTimer = kBadgeFrames;
            ShowItem(s);
        }
        return;
    }
    case 3:
    case 4: {
        CSprite* s = Item(kItemNoRight);
        if (action == 1) {
            if (s != nullptr) {
                s->SetFrame(0.0f);
                s->SetClip(survival ? 9 : 3);
                s->ClearNextClip();
                s->SetAutoHide(1);
            }
            return;
        }
        // The no-right mark replaces the lock-out countdown, so that goes first. Its large version
        // exists on the player's own seat only.
        if (part == 3) {
            ShowSeatPart(6, 1);
            if (m_iSelf) {
                ShowSeatPart(7, 1);
            }
        }
        if (action != 0 || s == nullptr) {
            return;
        }
        s->SetVisible(1);
        s->SetAutoHide(0);
        s->SetLoop(0);
        if (part == 4) {
            if (survival) {
                WzMisc::DrawSpriteCell(s, 5, s->GetClipLength());
                s->SetClip(7);
                s->SetFrame(0.0f);
                s->ClearNextClip();
            }
            return;
        }
        s->SetFrame(0.0f);
        if (survival) {
            s->SetClip(8);
            s->SetNextClip(10);
        } else {
            // Value 1 marks a seat that was too late to press, other values one that has no right
            // for another reason. The flag lets Update continue with the following clips.
            s->SetClip(value == 1 ? 0 : 1);
            m_bNoRightMark = 1;
        }
        return;
    }
    case 5:
        if (action == 0) {
            ShowItem(Item(kItemTextFrame));
        } else if (action == 1) {
            HideItem(Item(kItemTextFrame));
        }
        return;
    case 6:
        if (action == 0) {
            QuizMgr_SubCommand(37, m_iPos, -1);
        } else if (action == 2) {
            // Seconds are shown rounded up by adding one: 150 frames give 3. The result is at
            // least 1, so it cannot be mistaken for the -1 and -2 that the other actions send.
            QuizMgr_SubCommand(37, m_iPos, int32_t(m_fPenaltyLeft / 60.0f) + 1);
        } else {
            QuizMgr_SubCommand(37, m_iPos, -2);
        }
        return;
    case 7: {
        CSprite* s = m_PenaltyGroup.GetSprite(kPenaltyLarge);
        if (action == 0) {
            ShowItem(s);
        } else if (action == 1) {
            HideItem(s);
        } else if (s != nullptr) {
            const int32_t clip = s->GetClip();
            const float frame = s->GetFrame();
            const int32_t seconds = int32_t(m_fPenaltyLeft / 60.0f) + 1;
            const int32_t misses = QuizMgr_SubQuery(15, m_iPos, 0) > 0 ? QuizMgr_SubQuery(15, m_iPos, 0) : 0;
            // Units and tens are separate cells, and the tens cell is written from 10 upward: 12
            // puts 2 in cell 5 and 1 in cell 6. Clip and frame are restored afterwards so the
            // animation runs on.
            WzMisc::DrawSpriteCell(s, 5, seconds % 10);
            if (seconds >= 10) {
                WzMisc::DrawSpriteCell(s, 6, seconds / 10);
            }
            WzMisc::DrawSpriteCell(s, 3, misses % 10);
            if (misses >= 10) {
                WzMisc::DrawSpriteCell(s, 4, misses / 10);
            }
            s->SetClip(clip);
            s->SetFrame(frame);
        }
        return;
    }
    default: (void)mode; return;
    }
}

void CQuiz4PHayaoshiMember::Draw()
{
    CQuiz4PMember::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_SeatGroup.Draw();
    m_PenaltyGroup.Draw();
    // Besides the flag set by event 9, the position is checked because it indexes kSeatX below.
    if (!m_bShowText || m_iPos < 0 || m_iPos > 3) {
        return;
    }
    const bool timeOver = m_iParam == HAYA4P_RESULT_TIMEOVER;
    if (!timeOver && m_AnswerText.IsEmpty()) {
        return;
    }
    // A CPU that has not revealed its first character yet shows neither text nor frame.
    if (m_iCpu && m_iPhase == HAYA4P_PHASE_CPU_REVEAL && m_iRevealChars == 0) {
        return;
    }
    CSprite* frame = Item(kItemTextFrame);
    // Started only when it is not visible yet; doing so in each draw would hold the frame at its
    // first picture.
    if (!Visible(frame)) {
        ShowSeatPart(5, 0);
    }
    FontPrint_Reset();
    FontPrint_SetLayer(QUIZ_DRAW_LAYER);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority((frame != nullptr ? frame->GetPriority() : 4000) - 2);
    FontPrint_SetMaxColumns(16);
    const int32_t x = int32_t(kSeatX[m_iPos]);
    if (timeOver) {
        FontPrint_SetColor(255, 80, 80, 255);
        FontPrint_Printf(x, 579, "%s", "TIME OVER");
        return;
    }
    if (m_bJudged) {
        if (m_iParam == HAYA4P_RESULT_CORRECT) {
            FontPrint_SetColor(255, 255, 0, 255);
        } else {
            FontPrint_SetColor(255, 255, 255, 100);
        }
    }
    if (m_iCpu && m_iPhase == HAYA4P_PHASE_CPU_REVEAL && m_AnswerText.GetLength() > 1) {
        // A CPU types its answer two bytes a character; the cut stays inside the buffer.
        char shown[kRevealBuffer] = {};
        // The buffer starts zeroed and one byte is left free, so a longer answer is cut but still
        // terminated. With 3 characters revealed the text ends after 6 bytes.
        strncpy(shown, m_AnswerText.GetText(), sizeof shown - 1);
        const int32_t cut = m_iRevealChars * 2;
        if (cut >= 0 && cut < kRevealBuffer) {
            shown[cut] = 0;
        }
        FontPrint_Printf(x, 579, "%s", shown);
        return;
    }
    FontPrint_Printf(x, 579, "%s", m_AnswerText.GetText());
}

// ---- [events]

int32_t CQuiz4PHayaoshiMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    CQuiz4PMember::OnEvent(type, a, b, c);
    CQuiz4PHayaoshi* mode = Mode();
    switch (type) {
    case 3: {
        const int32_t misses = QuizMgr_SubQuery(15, m_iPos, 0);
        if (misses > 0) {
            // The lock-out length comes in hundredths of a second and is kept in frames: 500
            // becomes 300.
            m_fPenaltyLeft = float(QuizMgr_SubQuery(14, misses, 0)) / 100.0f * 60.0f;
            if (m_iSelf && mode != nullptr) {
                mode->ShowQuestionCover(1);
                ShowSeatPart(7, 0);
            }
        }
        // Done for human seats too, so that a plan is ready if the player drops out during the
        // question.
        DecideCpuPress();
        // Only an idle seat starts reading, so a seat that is already done, such as an absent one,
        // is not brought back.
        if (m_iPhase == HAYA4P_PHASE_IDLE) {
            SetPhase(HAYA4P_PHASE_READING);
        }
        break;
    }
    case 4:
        ShowSeatPart(0, 0, WzMisc::MtRandom(10000), -1);
        m_iTimeStep = 1;
        m_fTimeStepTimer = 0.0f;
        if ((!m_iCpu && !m_iSelf) || (mode != nullptr && mode->m_iTutorial)) {
            m_fLocalOrderTimer = kLocalOrderFrames;
        }
        break;
    case 5: m_bWaitOrder = 1; break;
    case 6: m_bFadeIn = a != 0 ? 1 : 0; break;
    case 7: {
        char text[ANSWERPANEL_TEXT_MAX] = {};
        if (mode != nullptr && mode->m_pPanel != nullptr) {
            mode->m_pPanel->GetChoiceText(a, text);
        }
        // The text is terminated by force before it is copied. Without a panel it stays empty, and
        // Draw then shows no answer.
        text[ANSWERPANEL_TEXT_MAX - 1] = 0;
        m_AnswerText = text;
        m_bTextSet = 1;
        break;
    }
    case 8:
        ShowSeatPart(0, 1);
        if (Item(kItemBadge) != nullptr) {
            Item(kItemBadge)->SetPriority(6000);
        }
        // The no-right mark is taken off only on a zero argument; otherwise it outlasts the press
        // time.
        if (a == 0) {
            ShowSeatPart(3, 1);
        }
        break;
    case 9: m_bShowText = 1; break;
    case 10:
        // In a survival battle, seats that reached no answer result get their own mark at judging
        // time. Absent seats are left out.
        if (Game_IsBattleSurvival() && !m_iAbsent && m_iParam != HAYA4P_RESULT_CORRECT &&
            m_iParam != HAYA4P_RESULT_WRONG && m_iParam != HAYA4P_RESULT_TIMEOVER) {
            ShowSeatPart(4, 0);
        }
        m_bJudged = 1;
        break;
    case 12:
        ShowSeatPart(5, 1);
        m_bShowText = 0;
        break;
    case 13:
        ShowSeatPart(1, 1);
        ShowSeatPart(2, 1);
        break;
    case 14: SetPhase(HAYA4P_PHASE_CLOSED); break;
    // This event is a question, not a notice: it returns 1 while the lock-out is running. The
    // other events return 0.
    case 15: return m_fPenaltyLeft > 0.0f ? 1 : 0;
    default: break;
    }
    return 0;
}
