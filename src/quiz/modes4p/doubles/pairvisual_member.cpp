// pairvisual_member.cpp -- the hidden-word quiz's seat controller: press time and order, the
// lock-out after a miss, the seat's displays, and the CPU or dropped seat's play from its seed
//
// [set-up] [per frame] [CPU plan] [simulation] [displays] [events]
#include "quiz/modes4p/doubles/pairvisual.h"
#include "quiz/modes4p/pressorder.h"

#include <cstring>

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
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/doubles/internal/pairvisual_local.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/panels/typingd.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"

namespace {

constexpr int32_t kRowSeat = 55;
constexpr int32_t kRowPenalty = 129;
// Indexed by screen position, not by seat number; the columns are 254 apart.
const float kSeatX[4] = {128.0f, 382.0f, 636.0f, 890.0f};
// y of items 0-13 of row 55.
const float kItemY[14] = {682, 682, 682, 474, 474, 682, 682, 682, 579, 682, 682, 474, 474, 682};
constexpr int32_t kItemTime = 1, kItemRank = 3, kItemSmallRank = 4, kItemNoRight = 9;
constexpr int32_t kItemRankEffect = 11, kItemRankEffectWide = 12;
// The items ApplyAlpha fades with the seat; the other items of the row keep their own alpha.
const int32_t kFadeItems[] = {1, 3, 4, 9, 11, 12};
constexpr int32_t kPenaltyLarge = 0, kPenaltySmall = 1, kPenaltyPos = 2;

constexpr float kRightFrames = 30.0f;
constexpr float kAnswerFrames = 180.0f;
constexpr float kTypeFrames = 60.0f;
constexpr float kRankFlashFrames = 75.0f;
constexpr float kTutorialOrderFrames = 60.0f;
constexpr int32_t kShownChars = 10;
constexpr int32_t kEffectPenalty = 69;

// CPU parameter items: never press, press times by effect kind (first round), later rounds, the
// spread, correct as presser (first round, later), correct as the presser's partner.
constexpr int32_t kCpuNever = 145, kCpuTimeFirst = 146, kCpuTimeLater = 150, kCpuSpread = 151;
constexpr int32_t kCpuCorrectFirst = 152, kCpuCorrectLater = 153, kCpuPartnerCorrect = 154;
// In hundredths of a second, like all press times: 150 is 1.50 s, and 2950 is 29.50 s, half a
// second inside the 1800 frames of the question.
constexpr int32_t kEarliest = 150, kEarlyLow = 140, kEarlyHigh = 180, kLatest = 2950;

using namespace pairvisual;

// Turns a miss count into an index from 0 to 4 in the penalty table: one miss gives 0, three give
// 2, and from the fifth on it stays at 4. A count of zero also gives 0.
int32_t Misses(float misses) { return WzMisc::Clamp(int32_t(misses) - 1, 0, 4); }

// The seat's items open looping.
void OpenItem(CSprite* s)
{
    OpenClip(s);
    if (s != nullptr) {
        s->SetLoop(1);
    }
}

} // namespace

// ---- [set-up]

CQuizPairVisualMember::CQuizPairVisualMember() { SetPhase(PVIS_PHASE_IDLE); }

CQuizPairVisualMember::~CQuizPairVisualMember()
{
    ChrEffect_Play(m_iPos, -2);
    m_ShownAnswer.Release();
    m_Answer.Release();
    m_SeatLayout.Release();
    m_PenaltyLayout.Release();
}

CQuizPairVisual* CQuizPairVisualMember::Mode() const { return static_cast<CQuizPairVisual*>(m_pMode); }

void CQuizPairVisualMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                  int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    m_SeatLayout.Create(kRowSeat);
    m_PenaltyLayout.Create(kRowPenalty);
    // The mask keeps the index inside the four columns.
    const float x = kSeatX[position & 3];
    // The bound must match the length of kItemY.
    for (int32_t i = 0; i < 14; i++) {
        QuizFx_Place(Item(i), x, kItemY[i]);
    }
    if (CSprite* pos = m_PenaltyLayout.GetSprite(kPenaltyPos)) {
        pos->SetVisible(1);
        // The small countdown hangs on the anchor's part for this position, so it needs no
        // coordinates of its own.
        if (CSprite* small = m_PenaltyLayout.GetSprite(kPenaltySmall)) {
            small->AttachTo(pos, position);
        }
    }
}

CAnswerPanelTypingD* CQuizPairVisualMember::GetSidePanel() const
{
    const CQuizPairVisual* mode = Mode();
    if (mode == nullptr) {
        return nullptr;
    }
    // Chosen by side, not by pair: a rival who answers the same half as the own player also uses
    // the own panel. Null while there is no mode.
    return m_iSide == mode->OwnSide() ? mode->OwnPanel() : mode->m_pOtherPanel;
}

const char* CQuizPairVisualMember::GetShownAnswer()
{
    if (!(m_iCpu || m_iDropped)) {
        return m_Answer.GetText();
    }
    const char* text = m_Answer.GetText();
    if (text == nullptr) {
        return nullptr;
    }
    // One character more than the typed count, two bytes each. With m_iCpuTyped at 2 that is 3
    // characters or 6 bytes, cut to the answer's length if it is shorter, so a two-byte character
    // is not split.
    const int32_t chars = WzMisc::Clamp(m_iCpuTyped + 1, 0, kShownChars);
    const size_t bytes = strlen(text);
    const size_t n = size_t(chars) * 2 < bytes ? size_t(chars) * 2 : bytes;
    // The prefix is kept in a member so that the returned pointer outlives the call; the next call
    // replaces it.
    m_ShownAnswer = std::string(text, n).c_str();
    return m_ShownAnswer.GetText();
}

float CQuizPairVisualMember::LockoutFrames() const
{
    // The table holds seconds, so an entry of 3 gives 180 frames.
    return float(GameParam_GetW_PenaltyTime(0, Misses(m_fMisses))) * 60.0f;
}

void CQuizPairVisualMember::StartLockout()
{
    // The miss has to be counted before LockoutFrames, which picks the length by the count: the
    // first miss then uses table entry 0.
    m_fMisses += 1.0f;
    m_fLockout = LockoutFrames();
    if (m_iSelf && Mode() != nullptr) {
        Mode()->ShowPenaltyCover(1);
        ShowDisplay(7, 0);
    }
    ShowDisplay(6, 0);
}

void CQuizPairVisualMember::ClearLockout()
{
    // The displays are closed only if a lock-out was running. The miss count is kept, so the next
    // miss still uses the next table entry.
    if (m_fLockout > 0.0f) {
        m_fLockout = 0.0f;
        ShowDisplay(6, 1);
        if (m_iSelf) {
            ShowDisplay(7, 1);
            if (Mode() != nullptr) {
                Mode()->ShowPenaltyCover(0);
            }
        }
    }
    m_fLockout = 0.0f;
}

bool CQuizPairVisualMember::NoRightShown() { return Item(kItemNoRight) != nullptr && Item(kItemNoRight)->IsVisible(); }

void CQuizPairVisualMember::Draw()
{
    CQuiz4PMember::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_SeatLayout.Draw();
    m_PenaltyLayout.Draw();
}

// ---- [per frame]

void CQuizPairVisualMember::Update()
{
    CQuiz4PMember::Update();
    CQuizPairVisual* mode = Mode();
    const float d = FrameTimer_GetFrameDelta();
    UpdateLockout(d);
    // Repeated each frame, so whatever phase an event set, an absent seat is out of the round. It
    // is not simulated below either, so it cannot press.
    if (m_iAbsent) {
        SetPhase(PVIS_PHASE_ROUND_OVER);
    }
    // Counts question time in the buzz phase alone; once the round is over for the seat, Simulate
    // keeps the clock going itself.
    if (m_iPhase == PVIS_PHASE_BUZZ) {
        m_fCpuClock += d;
    }
    const int32_t tutorial = mode != nullptr ? mode->m_iTutorial : 0;
    if ((m_iCpu || m_iDropped) && !tutorial && !m_iAbsent) {
        Simulate(d);
    }
    // In the tutorial nobody answers order queries, so the order is computed locally when the wait
    // ends. Outside it the wait may be set too, but is not counted down.
    if (tutorial && m_fTutorialOrderWait > 0.0f) {
        m_fTutorialOrderWait -= d;
        if (m_fTutorialOrderWait <= 0.0f && mode != nullptr) {
            m_iBuzzOrder = mode->ComputeOrder(m_iSeat);
        }
    }
    // Asks the order keeper each frame until it gives an order from 0 to 3. Its press time then
    // replaces the local one, held to 1-9999, so that the order and the time shown belong
    // together.
    if (m_bOrderWanted) {
        int32_t time = 0, order = -1;
        if (QuizFinishSync2_Query(3, m_iSeat, &time, &order) && order >= 0 && order < QUIZ4P_SEATS) {
            m_bOrderWanted = 0;
            m_iPressTime = WzMisc::Clamp(time, 1, PVIS_NO_TIME);
            m_iBuzzOrder = order;
        }
    }
    UpdatePressTime(d);
    // A tenth per frame, so a full fade takes ten frames and can be turned round halfway.
    m_fAlpha = WzMisc::ClampF(m_fAlpha + (m_bFadeIn ? 0.1f : -0.1f) * d, 0.0f, 1.0f);
    ApplyAlpha();
    if (m_fRankFlash > 0.0f) {
        // When the flash time is over the rank plays clip 3 once and goes on to clip 2.
        m_fRankFlash -= d;
        if (m_fRankFlash <= 0.0f && Item(kItemRank) != nullptr) {
            m_fRankFlash = 0.0f;
            Item(kItemRank)->SetFrame(0.0f);
            Item(kItemRank)->SetClip(3);
            Item(kItemRank)->SetNextClip(2);
        }
    }
    for (CSpriteGroup* g : {&m_SeatLayout, &m_PenaltyLayout}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
}

void CQuizPairVisualMember::UpdateLockout(float d)
{
    CQuizPairVisual* mode = Mode();
    const int32_t state = mode != nullptr ? mode->GetState() : 0;
    // The lock-out runs in states 256 to 258 and stands still in all others, so time spent while
    // someone answers does not shorten it.
    if (m_fLockout <= 0.0f || state < VISUAL_BUZZ || state > VISUAL_ORDER) {
        return;
    }
    // whole frames off the lock-out
    Hayaoshi_PenaltyFrame({&m_fLockout, &m_iLockoutSecond, m_iSelf, m_iPos, m_fAlpha, NoRightShown(), mode != nullptr,
                           state == VISUAL_BUZZ, [this](int32_t part, int32_t action) { ShowDisplay(part, action); },
                           [this, mode] { mode->SetSeatReaction(m_iSeat, 0); },
                           [mode](int32_t on) { mode->ShowPenaltyCover(on); }},
                          float(int32_t(d)));
}

void CQuizPairVisualMember::UpdatePressTime(float d)
{
    CQuizPairVisual* mode = Mode();
    if (mode == nullptr) {
        return;
    }
    // Orders count from 0, so rights - 1 is the last order that still gets a right: with one
    // right, the reveal is given the first presser's time.
    const int32_t rights = mode->m_iAnswerRights;
    Hayaoshi_RevealPressTime({&m_iTimeStep, &m_fTimeStepClock, m_iPressTime, m_iBuzzOrder, rights, mode->m_iTutorial,
                              true, false, [mode, rights] { return mode->PressTimeOfOrder(rights - 1); },
                              [this](int32_t part, int32_t action, int32_t value, int32_t style) {
                                  ShowDisplay(part, action, value, style);
                              }},
                             d);
}

void CQuizPairVisualMember::ApplyAlpha()
{
    for (int32_t i : kFadeItems) {
        if (CSprite* s = Item(i)) {
            s->SetAlpha(m_fAlpha);
        }
    }
    for (int32_t i : {kPenaltyLarge, kPenaltySmall}) {
        if (CSprite* s = m_PenaltyLayout.GetSprite(i)) {
            s->SetAlpha(m_fAlpha);
        }
    }
    // The confidence mark belongs to the mode's layout, but it fades with the seat at its
    // position.
    if (Mode() != nullptr) {
        if (CSprite* s = Mode()->m_MarkLayout.GetSprite(m_iPos)) {
            s->SetAlpha(m_fAlpha);
        }
    }
    // Sent as 0 to 255 without a seat number, so the seat that updates last in a frame decides the
    // value.
    QuizMgr_SubCommand(32, int32_t(m_fAlpha * 255.0f), 0);
}

// ---- [CPU plan]

void CQuizPairVisualMember::DrawCpuPlan() { DrawCpuPlanAfter(PVIS_NO_TIME); }

void CQuizPairVisualMember::DrawCpuPlanAfter(int32_t previousFirst)
{
    // The plan depends on seed and round, so each cabinet draws the same one without a message.
    // Seed 500 in round 2 gives 520 here and 521 for the float generator. Both old states are put
    // back at the end, so this function must not return early.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(m_iSeed) + 10 * int64_t(m_iRound)));
    const uint64_t savedF = jbSetRandomFloatSeed(uint64_t(int64_t(m_iSeed) + 1 + 10 * int64_t(m_iRound)));
    m_iCpuTyped = 0;
    CpuParam_SetSeat(m_iSeat);
    CQuizPairVisual* mode = Mode();
    if (mode == nullptr || mode->m_iTutorial) {
        m_iCpuPressTime = PVIS_NO_TIME;
        m_bCpuCorrect = m_bCpuPartnerCorrect = 0;
    } else {
        const bool first = m_iRound == 0;
        // The first round uses item 146, 147 or 148 by the board's effect; later rounds share item
        // 150.
        const int32_t k = first ? kCpuTimeFirst + WzMisc::Clamp(mode->m_Board.m_iEffect, 0, 2) : kCpuTimeLater;
        const int32_t c = first ? kCpuCorrectFirst : kCpuCorrectLater;
        const float base = CpuParam_GetFloat(k);
        // The parameters are in seconds, the plan in hundredths: a base of 5 and a spread of 3
        // give a press between 500 and 800.
        int32_t t =
            WzMisc::RandomRange(int32_t(base * 100.0f), int32_t((base + CpuParam_GetFloat(kCpuSpread)) * 100.0f));
        // A locked seat cannot press yet, so the penalty and a pause are added: a 3 s penalty adds
        // roughly 410 to 600. This takes one more number from the generator and shifts the draws
        // after it, so cabinets must agree on which seats are locked.
        if (m_fLockout > 0.0f) {
            t += GameParam_GetW_PenaltyTime(0, Misses(m_fMisses)) * 100 + WzMisc::RandomRange(10, 200) + 100;
        }
        // The percentage is drawn before the absence test, so an absent seat uses up the same
        // random numbers as a present one.
        if (WzMisc::RandomPercent(CpuParam_GetInt(kCpuNever)) || m_iAbsent) {
            t = PVIS_NO_TIME;
        }
        // Both chances are drawn now, before it is known whether the seat will be the presser or
        // the partner; Simulate picks between them when the seat answers.
        m_bCpuCorrect = WzMisc::RandomPercent(CpuParam_GetInt(c));
        m_bCpuPartnerCorrect = WzMisc::RandomPercent(CpuParam_GetInt(kCpuPartnerCorrect));
        // A plan under 1.50 s is drawn again from 1.40 to 1.80 s, so a press slightly below
        // kEarliest is still possible.
        if (t < kEarliest) {
            t = WzMisc::RandomRange(kEarlyLow, kEarlyHigh);
        }
        // Later rounds start from the previous first press: 600 after a press at 425 becomes 1025.
        if (!first && t != PVIS_NO_TIME) {
            t += previousFirst;
        }
        // A press later than 29.50 s, which long lock-outs and later rounds can produce, turns
        // into no press.
        m_iCpuPressTime = t > kLatest ? PVIS_NO_TIME : t;
    }
    jbSetRandomSeed(saved);
    jbSetRandomFloatSeed(savedF);
}

// ---- [simulation]

void CQuizPairVisualMember::SimulatePress(int32_t withSounds)
{
    // The planned time is stored, not the clock's, so frame timing does not make the cabinets
    // disagree.
    m_iPressTime = m_iCpuPressTime;
    m_iReaction = PairHayaoshi_CpuStyle(m_iSeed, m_iReaction);
    if (withSounds) {
        QuizFx_PlaySe(m_iReaction == 2 ? "se/49_Switch.adx" : "se/Don.adx", m_iReaction == 2 ? 145 : 233);
    }
}

void CQuizPairVisualMember::RegisterPress()
{
    CQuizPairVisual* mode = Mode();
    // A simulated press is reported by the party master alone, as each cabinet simulates the same
    // seat. With all others gone there is no report; the order comes from ComputeOrder.
    if (mode == nullptr || !Game_IsPartyMaster() || mode->m_iAllOff) {
        return;
    }
    m_bPressSent = 1;
    QuizFinishSync2_Command(2, m_iSeat, m_iPressTime, m_iReaction);
}

void CQuizPairVisualMember::Simulate(float d)
{
    CQuizPairVisual* mode = Mode();
    if (mode == nullptr) {
        return;
    }
    const int32_t rights = mode->m_iAnswerRights;
    // Read before any SetPhase or reset below, so the checks on c in this call still see the old
    // phase time.
    const float c = m_fPhaseTime;
    switch (m_iPhase) {
    case PVIS_PHASE_BUZZ:
        // A dropped seat waits out the whole clock whatever its plan says, and so does a CPU that
        // plans no press. A CPU with a planned press leaves this phase by one of the branches
        // below.
        if (m_fCpuClock >= PVIS_QUESTION_FRAMES && (m_iCpuPressTime == PVIS_NO_TIME || m_iDropped)) {
            SetParam(PVIS_RESULT_NO_PRESS);
            SetPhase(PVIS_PHASE_ROUND_OVER);
            if (Game_IsBattleSurvival()) {
                QuizEffectMgr_Start(m_iPos, 5, GameMgr2_GetQuizPoint());
            }
        } else if (mode->RightTaken()) {
            // Tested before the seat's own press, so a press due in the same frame counts as late.
            // The plan is kept, and the round-over phase can still report it.
            mode->SetSeatReaction(m_iSeat, 4);
            SetParam(PVIS_RESULT_LATE);
            SetPhase(PVIS_PHASE_ROUND_OVER);
        } else if (!m_iDropped && Centi(m_fCpuClock) >= m_iCpuPressTime) {
            SimulatePress(1);
            OnEvent(PVIS_EV_PRESS_SHOWN, 0, 0, 0);
            QuizSe_PlayFor(QUIZSE_BUTTON2, m_iPos, QUIZSE_PLAIN, 1);
            mode->ShowBuzzOrder(m_iSeat);
            SetPhase(PVIS_PHASE_PRESSED);
            RegisterPress();
        }
        break;
    case PVIS_PHASE_PRESSED:
        if (mode->m_iAllOff) {
            // Even the locally computed order waits this long, so that other presses can come in
            // before they are ranked.
            if (c < kOrderQueryFrames) {
                break;
            }
            if (m_iDropped) {
                m_iPressTime = m_iCpuPressTime;
            }
            m_iBuzzOrder = mode->ComputeOrder(m_iSeat);
            if (m_iBuzzOrder >= rights) {
                mode->SetSeatReaction(m_iSeat, 5);
                SetParam(PVIS_RESULT_NO_RIGHT);
                SetPhase(PVIS_PHASE_ROUND_OVER);
            } else {
                ChrMgr_SetExpression(m_iPos, 1);
                mode->SetSeatReaction(m_iSeat, 6);
                // The local path goes straight to answering, without the half second of
                // PVIS_PHASE_RIGHT that follows an order from the keeper.
                SetPhase(PVIS_PHASE_ANSWERING);
            }
            break;
        }
        if (c >= kOrderQueryFrames) {
            int32_t time = 0, order = -1;
            if (QuizFinishSync2_Query(3, m_iSeat, &time, &order) && order >= 0 && order < QUIZ4P_SEATS) {
                m_iPressTime = WzMisc::Clamp(time, 1, PVIS_NO_TIME);
                m_iBuzzOrder = order;
                // An order equal to the number of rights is already too late, as orders start at
                // 0.
                if (order >= rights) {
                    mode->SetSeatReaction(m_iSeat, 5);
                    SetParam(PVIS_RESULT_NO_RIGHT);
                    SetPhase(PVIS_PHASE_ROUND_OVER);
                } else {
                    SetPhase(PVIS_PHASE_RIGHT);
                }
                break;
            }
        }
        // On a cabinet that is not the master this does nothing and the flag stays clear, so a
        // cabinet that becomes master during the wait reports the press then.
        if (!m_bPressSent) {
            RegisterPress();
        }
        if (Game_IsPartyMaster() && PressOrder_ResendDue(c, &m_iPressResend)) {
            // Restarting the phase time also restarts the wait before the next order query.
            m_fPhaseTime = 0.0f;
            RegisterPress();
        }
        // True just in the frame that crosses the limit, so the network-down request is not
        // repeated each frame.
        if (c >= kOrderLimit && c - d < kOrderLimit) {
            NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
        }
        break;
    case PVIS_PHASE_RIGHT:
        if (c >= kRightFrames) {
            ChrMgr_SetExpression(m_iPos, 1);
            mode->SetSeatReaction(m_iSeat, 6);
            SetPhase(PVIS_PHASE_ANSWERING);
        }
        break;
    case PVIS_PHASE_ANSWERING:
        // Marks the press as dealt with, so the round-over phase does not report it again.
        m_bPressSent = 1;
        if (c >= kAnswerFrames) {
            SetPhase(PVIS_PHASE_TYPING);
            // The first presser keeps the presser's chance; a seat with another order, such as the
            // partner's -1, takes the partner's.
            if (m_iBuzzOrder != 0) {
                m_bCpuCorrect = m_bCpuPartnerCorrect;
            }
            CAnswerPanelTypingD* panel = GetSidePanel();
            // The panel picks a choice that fits the verdict, and the answer event turns its
            // number into text.
            const int32_t value = panel != nullptr ? panel->CpuPick(m_iSeed, m_bCpuCorrect) : 0;
            SetParam(m_bCpuCorrect ? PVIS_RESULT_CORRECT : PVIS_RESULT_WRONG);
            OnEvent(PVIS_EV_ANSWER, value, 0, 0);
        }
        break;
    case PVIS_PHASE_TYPING:
        if (c >= kTypeFrames) {
            // 0 or 1 from the seed, alike on every cabinet; adding 2 keeps it from going negative
            // for a negative seed. Seed 7 takes the count from 0 to 2 (7 / 1 is odd), then to 3 (7
            // / 3 = 2 is even).
            const int32_t step = ((m_iSeed / (m_iCpuTyped + 1)) % 2 + 2) % 2;
            m_iCpuTyped += 1 + step;
            // The length is in bytes, so half of it is the number of characters. An 8-byte answer
            // ends when the count reaches 5; until then the phase restarts for another 60 frames.
            if (m_iCpuTyped > m_Answer.GetLength() / 2) {
                mode->SetSeatReaction(m_iSeat, 8);
                SetPhase(PVIS_PHASE_ROUND_OVER);
            } else {
                SetPhase(PVIS_PHASE_TYPING);
            }
        }
        break;
    case PVIS_PHASE_FINISHED:
        SetPhase(PVIS_PHASE_ROUND_OVER);
        m_bPressSent = 1;
        break;
    case PVIS_PHASE_ROUND_OVER:
        // A CPU whose round ended before its planned press still has that press reported by the
        // master, without sound or display. The flag makes sure it happens once.
        if (m_bPressSent) {
            break;
        }
        m_fCpuClock += d;
        if (Centi(m_fCpuClock) >= m_iCpuPressTime && !m_iDropped && Game_IsPartyMaster() && !mode->m_iAllOff) {
            SimulatePress(0);
            RegisterPress();
        }
        break;
    default: break;
    }
}

// ---- [displays]

void CQuizPairVisualMember::ShowDisplay(int32_t type, int32_t kind, int32_t value, int32_t style)
{
    switch (type) {
    case 0: {
        CSprite* s = Item(kItemTime);
        if (s == nullptr) {
            return;
        }
        if (kind == 1) {
            CloseClip(s);
            return;
        }
        // Style 1 plays clip 3 over the digits already drawn; value is ignored.
        if (style == 1) {
            s->SetVisible(1);
            s->SetClip(3);
            s->SetFrame(0.0f);
            s->SetLoop(0);
            return;
        }
        // a lead (style 0) reads as its size; a negative time as none
        Modes4P::PressTimeCells(s, style, value >= 0 ? value : style == 0 ? -value : 0);
        // Opening resets the sprite as well; a redraw (kind 2) has changed the digits above and
        // leaves the running clip alone.
        if (kind == 0) {
            s->SetFrame(0.0f);
            s->SetAutoHide(0);
            s->SetLoop(0);
            s->SetClip(0);
            s->ClearNextClip();
            s->SetVisible(1);
        }
        return;
    }
    case 1:
    case 2: {
        CSprite* s = Item(type == 1 ? kItemRank : kItemSmallRank);
        if (kind == 1) {
            CloseClip(s);
            return;
        }
        if (kind == 0) {
            OpenItem(s);
            // Both rank displays open an effect and start the flash; quiz kinds 20 and 21 use the
            // wide effect.
            CSprite* effect = Item(QuizMgr_GetQuizKind() == 20 || QuizMgr_GetQuizKind() == 21 ? kItemRankEffectWide
                                                                                              : kItemRankEffect);
            OpenItem(effect);
            m_fRankFlash = kRankFlashFrames;
        }
        if (s != nullptr) {
            WzMisc::DrawSpriteCell(s, 4, value);
        }
        return;
    }
    case 4: {
        CSprite* s = Item(kItemNoRight);
        if (kind == 0 && s != nullptr) {
            s->SetVisible(1);
            s->SetFrame(0.0f);
            s->SetClip(0);
            s->SetLoop(0);
            s->SetAutoHide(0);
            if (Game_IsBattleSurvival()) {
                s->SetNextClip(5);
            }
        } else if (kind == 1) {
            CloseClip(s);
        }
        return;
    }
    case 6:
    case 7: {
        if (m_iPos == 3) {
            return; // the pair's one countdown is driven by position 2
        }
        // Rounded up for display: 179 frames read as 3 and the last 59 as 1, so a running
        // countdown does not show 0.
        const int32_t shown = int32_t(m_fLockout / 60.0f) + 1;
        if (type == 6) {
            // The sub-manager takes one number: -1 opens, -2 closes, anything else is the seconds
            // to show.
            QuizMgr_SubCommand(37, m_iPos, kind == 0 ? -1 : kind == 1 ? -2 : shown);
            return;
        }
        CSprite* s = m_PenaltyLayout.GetSprite(kPenaltyLarge);
        if (s == nullptr) {
            return;
        }
        if (kind == 0) {
            OpenItem(s);
        } else if (kind == 1) {
            CloseClip(s);
        } else {
            // Ones and tens go to separate cells: 12 seconds put 2 in cell 5 and 1 in cell 6.
            // Cells 3 and 4 show the miss count the same way.
            WzMisc::DrawSpriteCell(s, 5, shown % 10);
            WzMisc::DrawSpriteCell(s, 6, shown >= 10 ? shown / 10 % 10 : 0);
            const int32_t misses = int32_t(m_fMisses);
            WzMisc::DrawSpriteCell(s, 3, misses % 10);
            WzMisc::DrawSpriteCell(s, 4, misses >= 10 ? misses / 10 % 10 : 0);
        }
        return;
    }
    default: return;
    }
}

// ---- [events]

int32_t CQuizPairVisualMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    CQuiz4PMember::OnEvent(type, a, b, c);
    CQuizPairVisual* mode = Mode();
    switch (type) {
    case PVIS_EV_START:
        // A lock-out left over from the last question starts again at full length, without
        // counting another miss. This comes before DrawCpuPlan, which delays the press of a locked
        // seat.
        if (m_fLockout > 0.0f) {
            m_fLockout = LockoutFrames();
            if (m_iSelf && mode != nullptr) {
                mode->ShowPenaltyCover(1);
                ShowDisplay(7, 0);
            }
        }
        DrawCpuPlan();
        SetPhase(PVIS_PHASE_BUZZ);
        break;
    case PVIS_EV_PRESS_SHOWN:
        // Random digits stand in until the real time is revealed; step 1 starts the reveal that
        // UpdatePressTime carries on.
        ShowDisplay(0, 0, WzMisc::MtRandom(10000));
        m_iTimeStep = 1;
        m_fTimeStepClock = 0.0f;
        if ((!m_iSelf && !m_iCpu) || (mode != nullptr && mode->m_iTutorial)) {
            m_fTutorialOrderWait = kTutorialOrderFrames;
        }
        break;
    case PVIS_EV_ORDER_WANTED: m_bOrderWanted = 1; break;
    case PVIS_EV_FADE: m_bFadeIn = a != 0 ? 1 : 0; break;
    case PVIS_EV_ANSWER: {
        CAnswerPanelTypingD* panel = GetSidePanel();
        char text[ANSWERPANEL_TEXT_MAX] = {};
        // A missing or empty choice leaves the answer empty, but m_bHasAnswer is still set, so an
        // empty answer can be told from none at all.
        if (panel != nullptr && panel->GetChoiceText(a, text) && text[0] != 0) {
            m_Answer = text;
        } else {
            m_Answer.Release();
        }
        m_bHasAnswer = 1;
        break;
    }
    case PVIS_EV_CLOSE_TIME:
        ShowDisplay(0, 1);
        if (CSprite* s = Item(kItemRank)) {
            s->SetPriority(6000);
        }
        break;
    case PVIS_EV_NO_RIGHT_MARK:
        // Seats that gave or ran out of time on an answer did hold the right, so they get no mark.
        if (Game_IsBattleSurvival() && !m_iAbsent && m_iParam != PVIS_RESULT_CORRECT && m_iParam != PVIS_RESULT_WRONG &&
            m_iParam != PVIS_RESULT_TIMEOVER) {
            ShowDisplay(4, 0);
        }
        break;
    case PVIS_EV_OUT: SetPhase(PVIS_PHASE_OUT); break;
    case PVIS_EV_LOCKED: return m_fLockout > 0.0f ? 1 : 0;
    case PVIS_EV_NEXT_ROUND:
        m_fTimeStepClock = 0.0f;
        // Everything tied to the last press is cleared, but the lock-out and the miss count carry
        // over into the new round.
        m_iPressTime = m_iBuzzOrder = -1;
        m_iReaction = 1;
        m_iTimeStep = 0;
        m_iPoints = 0;
        m_bSynced = 0;
        m_bPressSent = 0;
        m_iPressResend = 0;
        SetPhase(PVIS_PHASE_BUZZ);
        SetParam(PVIS_RESULT_NONE);
        // The clock resumes at the previous first press, converted from hundredths to frames: 425
        // gives 255. The plan below is offset by the same press, so clock and plan stay
        // comparable.
        m_fCpuClock = a > 0 ? float(a) * 60.0f / 100.0f : 0.0f;
        // Raised before the plan is drawn, because the round selects both the seeds and the
        // parameter items.
        m_iRound++;
        DrawCpuPlanAfter(a > 0 ? a : 0);
        m_ShownAnswer.Release();
        m_Answer.Release();
        m_bHasAnswer = 0;
        ShowDisplay(0, 1);
        ShowDisplay(1, 1);
        if (m_iPos >= 0) {
            ChrMgr_SetExpression(m_iPos, 0);
        }
        break;
    default: break;
    }
    return 0;
}
