// chikin4p_member.cpp -- the closest-number race's seat controller: the stop as a column of bar
// segments with its marker and value, the delay of other seats' stops, the CPU's and a dropped
// member's count, exact hits and overshoots, the placing points
#include <cstdio>

#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "devices/lamp.h"
#include "displays/ingame/tutorial.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/chikin4p.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

using namespace Modes4P;

namespace {

// Sprites of the mode's row 54 driven per display position.
constexpr int32_t kMarker = 11, kFlash = 19, kExact = 23, kOver = 27;
// One slot per display position: Request receives 70 plus m_iPos, so position 2 uses slot 72.
constexpr int32_t kSlotChara = 70;
// As long as one count of a CPU seat, so a stop held back this long appears one count after it was
// made.
constexpr float kStopDelay = 45.0f;
constexpr float kCountFrames = 45.0f;
// Indices for CpuParam_GetInt. Both values are percentages, compared with one draw from 0 to 99 in
// DecideCpu.
constexpr int32_t kCpuOverParam = 80, kCpuExactParam = 79;
constexpr float kExactMarkY = 325.0f, kOverMarkY = 420.0f;
// Positive y points down the screen, since higher counts have smaller y values. Adding this to the
// vertical velocity therefore makes the marker drop.
constexpr float kFallAcceleration = 2.0f;
constexpr int32_t kPointsFirst = 10, kPointsSecond = 5, kBonusExact = 5;

void PlaceAt(CSprite* s, float x, float y) { QuizFx_Place(s, x, y); }

} // namespace

CQuiz4PChikinMember::CQuiz4PChikinMember() = default;

CQuiz4PChikinMember::~CQuiz4PChikinMember() = default;

// The cast is unchecked: the mode handed to Setup must be a CQuiz4PChikin. Callers here test the
// result for null before using it.
CQuiz4PChikin* CQuiz4PChikinMember::Mode() const { return static_cast<CQuiz4PChikin*>(m_pMode); }

// The mode keeps a run of sprites per kind, one for each display position, so the marker of
// position 2 is sprite 11 + 2 = 13. The result is null without a mode or with a position outside
// the seats, and callers that touch the sprite directly must check it.
CSprite* CQuiz4PChikinMember::ModeSprite(int32_t base) const
{
    return Mode() != nullptr && m_iPos >= 0 && m_iPos < QUIZ4P_SEATS ? Mode()->m_Sprites.GetSprite(base + m_iPos)
                                                                     : nullptr;
}

void CQuiz4PChikinMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    CpuParam_SetSeat(seat);
    for (CSprite& s : m_aSegment) {
        s.Setup(DataBankMgr_GetPxc("quiz_v2_chickenrace/PXC/Wzv2_Quiz_Chikin4P"),
                DataBankMgr_GetPxa("quiz_v2_chickenrace/PXA/Wzv2_Quiz_Chikin4P_AnswerBar2"),
                DataBankMgr_GetTex("quiz_v2_chickenrace/TEX/Wzv2_Quiz_Chikin4P"), 0, 1.0f, 4002);
        // Hidden until Show reveals as many segments as the stop has counts.
        s.SetVisible(0);
    }
}

// How many counts the stop lies below the answer. With steps 3, a stop at count 2 has index 1 and
// gives 3 - 1 - 1 = 1, and an exact stop gives 0. A seat that has not stopped and one that
// overshot both give -1, so the two cannot be told apart here.
int32_t CQuiz4PChikinMember::GetDistance() const
{
    const int32_t steps = Mode() != nullptr ? Mode()->m_Place.steps : 0;
    return m_bStopped && m_iStopIndex < steps ? steps - m_iStopIndex - 1 : -1;
}

// For another seat outside the lesson this runs twice. The first call stores the count and starts
// the timer; Update makes the second when the timer runs out, and because m_bPending is still set
// that call goes on to Show. The own seat, the lesson and a stop at the top count are shown on the
// first call.
void CQuiz4PChikinMember::Stop(int32_t count)
{
    const int32_t tutorial = Tutorial_IsRunning();
    if (!tutorial && !m_iSelf && !m_bPending) {
        m_bPending = 1;
        // Stays zero for a stop at the top count, which is shown below at once; Update acts only
        // on a timer above zero and so does not stop the seat again.
        m_fPendingTimer = 0.0f;
        if (count != CHIKIN4P_COUNTS) {
            // Shown when the timer runs out: the counter is one count further by then.
            m_iPendingCount = count;
            m_fPendingTimer = kStopDelay;
            // Leaving the racing phase ends the counting in Update. Otherwise it would reach the
            // target again and call Stop while m_bPending is set, which cuts the delay short.
            if (m_iCpu || m_iDropped) {
                SetPhase(CHIKIN4P_PHASE_SCHEDULED);
            }
            return;
        }
    }
    // A shown stop is final in a real race. The lesson may replace it, because its script stops
    // the same seat more than once.
    if (m_bStopped && !tutorial) {
        return;
    }
    Show(count);
}

// Turns a count into the visible stop. Counts run from 1 and m_iStopIndex from 0, so count 4 is
// stored as 3 and lights segments 0 to 3. A count of 0 is raised to 1 and one beyond the top is
// lowered to it.
void CQuiz4PChikinMember::Show(int32_t count)
{
    CQuiz4PChikin* mode = Mode();
    const int32_t n = WzMisc::Clamp(count, 1, CHIKIN4P_COUNTS);
    m_iStopIndex = n - 1;
    m_bStopped = 1;
    const float x = mode != nullptr ? float(mode->PositionX(m_iPos)) : 0.0f;
    const float y = mode != nullptr ? float(mode->CountY(n - 1)) : 0.0f;
    if (CSprite* s = ModeSprite(kMarker)) {
        ShowClip(s, 0, 2);
        PlaceAt(s, x, y);
    }
    for (int32_t i = 0; i < CHIKIN4P_COUNTS; i++) {
        CSprite& s = m_aSegment[i];
        if (i >= n) {
            continue;
        }
        PlaceAt(&s, x, mode != nullptr ? float(mode->CountY(i)) : 0.0f);
        s.SetVisible(1);
        s.SetLoop(0);
        // The segments grow one after another, 2 frames apart.
        s.SetClip(0);
        // A negative start frame holds a segment back: segment 3 begins at -6, segment 0 at 0.
        s.SetFrame(-2.0f * float(i));
        s.SetNextClip(2);
    }
    if (CSprite* s = ModeSprite(kFlash)) {
        s->SetVisible(1);
        PlaceAt(s, x, y);
        Once(s);
    }
    QuizFx_PlaySe("se/reach.adx", 481);
    if (mode != nullptr) {
        // m_bStopped and m_iStopIndex are already set here, so the mode finds this member stopped,
        // with its final count.
        mode->AnnounceStop(this);
    }
    m_bValueShown = 1;
    // Kept apart from the sprite because Draw prints the value at this point and the fall after an
    // overshoot moves it.
    m_vMarker[0] = x;
    m_vMarker[1] = y;
    m_vMarker[2] = 0.0f;
    SetPhase(CHIKIN4P_PHASE_STOPPED);
}

void CQuiz4PChikinMember::Update()
{
    CQuiz4PMember::Update();
    const float d = FrameTimer_GetFrameDelta();
    // At a frame delta of 1 the stop appears 45 updates after the timer was set.
    if (m_bPending && m_fPendingTimer > 0.0f) {
        m_fPendingTimer -= d;
        if (m_fPendingTimer <= 0.0f) {
            Stop(m_iPendingCount);
            m_fPendingTimer = 0.0f;
        }
    }
    if (m_iPhase == CHIKIN4P_PHASE_RACING) {
        // The phase changes but m_bStopped stays clear, so an absent seat is skipped when event 5
        // judges the stops.
        if (m_iAbsent) {
            SetPhase(CHIKIN4P_PHASE_STOPPED);
        } else if ((m_iCpu || m_iDropped) && !Tutorial_IsRunning() && int32_t(m_fPhaseTime) > int32_t(kCountFrames)) {
            // Subtracting one count's length instead of clearing the time carries the remainder
            // over, so uneven frame times do not add up to drift. Until the stop, m_iStopIndex
            // serves as the running count: with target 4 it takes four rounds to reach Stop.
            m_fPhaseTime -= kCountFrames;
            m_iStopIndex++;
            if (m_iStopIndex >= m_iTarget) {
                SetPhase(CHIKIN4P_PHASE_RACING);
                Stop(m_iTarget);
            }
        }
    }
    // From rest and at a delta of 1, y grows by 2, then 4, then 6. The printed value falls with
    // the marker because Draw reads the same m_vMarker.
    if (m_bFalling) {
        m_vVelocity[1] += kFallAcceleration * d;
        for (int32_t i = 0; i < 3; i++) {
            m_vMarker[i] += m_vVelocity[i];
        }
        PlaceAt(ModeSprite(kMarker), m_vMarker[0], m_vMarker[1]);
    }
    for (CSprite& s : m_aSegment) {
        s.Evaluate(0);
        s.UpdateScaled(1.0f);
    }
}

void CQuiz4PChikinMember::Draw()
{
    CQuiz4PMember::Draw();
    const CQuiz4PChikin* mode = Mode();
    const CSprite* marker = ModeSprite(kMarker);
    if (mode != nullptr && marker != nullptr && marker->IsVisible() && m_bValueShown) {
        FontPrint_Reset();
        int32_t digitColour = 2;
        // The marker's clip doubles as the verdict: OnEvent sets clip 3 for an exact hit and clip
        // 4 for an overshoot. Any other clip keeps the colours of a stop not judged so.
        switch (marker->GetClip()) {
        case 3:
            FontPrint_SetColorF(1.0f, 1.0f, 0.0f, 1.0f);
            digitColour = 0;
            break;
        case 4:
            FontPrint_SetColorF(0.0f, 0.7f, 0.0f, 1.0f);
            digitColour = 0;
            break;
        default: FontPrint_SetColorF(0.8f, 0.0f, 0.0f, 0.8f); break;
        }
        const Chikin4PPlacement& pl = mode->m_Place;
        char text[256];
        // The value comes from the placement, not from the stop message: with start 1204 and step
        // 10, index 1 prints 1204 + 10 * 2 = 1224.
        CQuiz4PChikin::FormatNumber(text, sizeof text, pl.start + pl.step * (m_iStopIndex + 1), pl.decimals, pl.step,
                                    digitColour, mode->m_Prefix.GetText(), mode->m_Suffix.GetText(), 1);
        FontPrint_SetSize(24, 24);
        FontPrint_SetPriority(3994);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetFont(0);
        FontPrint_Printf(int32_t(m_vMarker[0]), int32_t(m_vMarker[1]), "%s", text);
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    for (CSprite& s : m_aSegment) {
        s.Draw(nullptr);
    }
}

// The mode drives a seat through numbered events: 3 starts it, 5 judges its stop against the
// answer, 7 gives it a place, 8 and 9 clear the bar and the overshoot mark. Event 5 must come
// before 7, which reads the exact result left in m_iParam.
int32_t CQuiz4PChikinMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    CQuiz4PMember::OnEvent(type, a, b, c);
    CQuiz4PChikin* mode = Mode();
    const int32_t steps = mode != nullptr ? mode->m_Place.steps : 0;
    auto segments = [this](int32_t clip) {
        for (CSprite& s : m_aSegment) {
            s.SetClip(clip);
            s.SetLoop(0);
            s.SetFrame(0.0f);
        }
    };
    switch (type) {
    case 3:
        // A repeated start, or one that arrives after the stop, changes nothing.
        if (m_iPhase == CHIKIN4P_PHASE_IDLE) {
            // Runs for human seats too, so that one who drops out during the race already has a
            // target for Update to count towards.
            DecideCpu();
            SetPhase(CHIKIN4P_PHASE_RACING);
            m_bStopped = 0;
            m_iStopIndex = 0;
        }
        break;
    case 4: SetPhase(CHIKIN4P_PHASE_STOPPED); break;
    case 5: {
        if (!m_bStopped) {
            break;
        }
        const float x = mode != nullptr ? float(mode->PositionX(m_iPos)) : 0.0f;
        // With steps 3, index 2 is exact, index 1 is below and index 3 is over. A seat below gets
        // no result yet, since its place depends on the others and comes with event 7.
        if (m_iStopIndex + 1 == steps) {
            SetPhase(CHIKIN4P_PHASE_EXACT);
            m_iParam = CHIKIN4P_RESULT_EXACT;
            PlaceAt(ModeSprite(kExact), x, kExactMarkY);
            TableDspMgr_SetWallEffect(m_iSeat, 1, 1);
            Request(kSlotChara + m_iPos, kActData, 7300);
            segments(0);
            // Kept apart from the placing points, which event 7 adds: an exact first place earns
            // 10 + 5, or 1 + 1 in the final round.
            Bonus() = GameMgr2_IsFinalRound() ? 1 : kBonusExact;
            BonusEffect() = 0;
            if (CSprite* s = ModeSprite(kMarker)) {
                s->SetClip(3);
                s->ClearNextClip();
                s->SetFrame(0.0f);
                s->SetLoop(0);
            }
            ShowClip(ModeSprite(kExact), 0, 2);
        } else if (m_iStopIndex + 1 < steps) {
            SetPhase(CHIKIN4P_PHASE_BELOW);
        } else {
            SetPhase(CHIKIN4P_PHASE_OVER);
            m_iParam = CHIKIN4P_RESULT_OVER;
            PlaceAt(ModeSprite(kOver), x, kOverMarkY);
            TableDspMgr_SetWallEffect(m_iSeat, 2, 0);
            Request(kSlotChara + m_iPos, kActData, Quiz_PickReaction(m_iReaction, 6300, 6100, 6200, 6600, 6400, 6500));
            CharaTouch_SetSeatTimer(m_iPos, 1, 300.0f);
            segments(3);
            if (CSprite* s = ModeSprite(kMarker)) {
                s->SetClip(4);
                s->ClearNextClip();
                s->SetFrame(0.0f);
                s->SetLoop(0);
            }
            m_bFalling = 1;
            ShowClip(ModeSprite(kOver), 0, 2);
        }
        break;
    }
    case 7:
        // Here a is the place counted from 0.
        Points() += GameMgr2_IsFinalRound() ? 1 : a == 0 ? kPointsFirst : kPointsSecond;
        segments(0);
        // An exact seat still collects its placing points above, but keeps its own result, wall
        // effect and character reaction.
        if (m_iParam != CHIKIN4P_RESULT_EXACT) {
            m_iParam = a + CHIKIN4P_RESULT_FIRST;
            TableDspMgr_SetWallEffect(m_iSeat, 1, 1);
            Request(kSlotChara + m_iPos, kActData, Quiz_PickReaction(m_iReaction, 5300, 5100, 5200, 5600, 5400, 5500));
            if (m_iSelf) {
                Lamp_SetPattern(14);
            }
        }
        break;
    case 8:
        for (CSprite& s : m_aSegment) {
            CloseOnce(&s);
        }
        break;
    case 9:
        if (CSprite* s = ModeSprite(kOver)) {
            s->SetClip(1);
            s->SetFrame(0.0f);
            Once(s);
        }
        break;
    default: break;
    }
    return 0;
}

// Plans the stop from the member's seed alone, so cabinets with the same seed and parameters agree
// without a message. The order of the draws is part of that agreement: adding or moving one
// changes the target or the reaction. Both random streams get their former seeds back at the end.
void CQuiz4PChikinMember::DecideCpu()
{
    if (Tutorial_IsRunning()) {
        m_iTarget = CHIKIN4P_COUNTS;
        return;
    }
    const uint64_t savedInt = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    const uint64_t savedFloat = jbSetRandomFloatSeed(uint64_t(int64_t(m_iSeed + 1)));
    CpuParam_SetSeat(m_iSeat);
    const int32_t r = int32_t(jbRandomInt(100));
    const int32_t over = CpuParam_GetInt(kCpuOverParam);
    const int32_t exact = CpuParam_GetInt(kCpuExactParam);
    int32_t f = Mode() != nullptr ? Mode()->m_Place.steps : 0;
    // One draw is split into bands: with over 20 and exact 30, 0 to 19 overshoots, 20 to 49 hits
    // and 50 to 99 takes the last branch.
    if (r < over) {
        // With the answer at 8 this gives 8 + (0 or 1) + 1, so 9 or 10. An answer at the top
        // leaves no room above it, so the draw falls below instead.
        f = f >= CHIKIN4P_COUNTS ? int32_t(jbRandomInt(uint32_t(f))) : f + int32_t(jbRandomInt(uint32_t(10 - f))) + 1;
    } else if (r < over + exact) {
        // exact
    } else {
        // An answer at 1 or 2 leaves hardly any room below, so the draw starts at the answer and
        // goes up: 2 gives 2 to 9. From 3 on it stays below: 3 gives 0 to 2, and the clamp turns 0
        // into 1.
        f = f <= 2 ? f + int32_t(jbRandomInt(uint32_t(10 - f))) : int32_t(jbRandomInt(uint32_t(f)));
    }
    m_iTarget = WzMisc::Clamp(f, 1, CHIKIN4P_COUNTS);
    m_iReaction = int32_t(jbRandomInt(3));
    jbSetRandomSeed(savedInt);
    jbSetRandomFloatSeed(savedFloat);
}
