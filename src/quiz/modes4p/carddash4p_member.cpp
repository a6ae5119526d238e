// carddash4p_member.cpp -- the card dash's seat controller: the CPU's (and a dropped member's)
// take of each card from the seat's seed, the take reports the party master sends, the confirmed
// time and place of other seats, and the seat's displays (the rolling take time that settles, the
// place, the no-right mark, the rest marks and the penalty overlay)
#include <cstdlib>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/carddash4p.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"

using namespace Modes4P;

namespace {

constexpr int32_t kRowSeat = 62, kRowPenalty = 64;
// Items of the seat's row 62 and row 64 groups.
constexpr int32_t kItemTime = 1, kItemPlace = 3, kItemPlace2 = 4, kItemRights = 8, kItemNoRight = 9, kItemAnchor = 13;
constexpr int32_t kPenaltySmall = 1, kPenaltyAnchor = 2;
// One column for each screen position, 256 apart. Setup falls back to x 0 for a position outside
// 0-3.
constexpr float kSeatX[4] = {128.0f, 384.0f, 640.0f, 896.0f};
constexpr int32_t kUpperItems[] = {0, 1, 2, 5, 9, 10};
constexpr float kUpperY = 670.0f, kRightsY = 579.0f;
// These items hang on the anchor item, so Setup attaches them instead of placing them by column.
constexpr int32_t kAttachedToAnchor[] = {3, 4, 11, 12};

// Parameter numbers of the seat's CPU table: the first two are read as percentages, the last two
// as seconds, which DecideCpu turns into hundredths.
constexpr int32_t kCpuTakeIf = 122, kCpuTakeWrong = 123, kCpuTime = 124, kCpuTimeSpread = 125;
// Added to the seed at each new card, so a seat plans the next card from fresh draws while
// cabinets that hold the same seed stay in step.
constexpr int32_t kSeedStep = 123;
// These are frames, while take times are hundredths of a second. At 60 frames a second
// kGiveUpFrames is 400 hundredths, past the 380 that caps a planned take.
constexpr float kGiveUpFrames = 240.0f, kQueryFrames = 60.0f, kRepeatFrames = 240.0f, kDownFrames = 600.0f;
constexpr float kRollFrames = 30.0f, kRollFramesTutorial = 60.0f, kLastRollFrames = 90.0f;
constexpr float kPlaceFrames = 75.0f;

int32_t Whole(float f) { return int32_t(f); }

// The generic show and hide of a seat item.
void GenericShow(CSprite* s)
{
    if (s == nullptr) {
        return;
    }
    // A sprite already visible in clip 0 or 2 is left alone, so showing it again does not restart
    // its entrance. Otherwise clip 0 plays and hands over to clip 2.
    if ((s->GetClip() != 0 && s->GetClip() != 2) || !s->IsVisible()) {
        s->SetFrame(0.0f);
        s->SetVisible(1);
        s->SetAutoHide(0);
        s->SetLoop(1);
        s->SetClip(0);
        s->SetNextClip(2);
    }
}

void GenericHide(CSprite* s)
{
    // A second hide while clip 1 runs must not rewind it. The clip 2 queued by GenericShow is
    // dropped, or it would follow clip 1 and keep the item on screen.
    if (s != nullptr && s->GetClip() != 1) {
        s->SetFrame(0.0f);
        s->SetClip(1);
        s->ClearNextClip();
        s->SetAutoHide(1);
    }
}

} // namespace

CQuiz4PCardDashMember::CQuiz4PCardDashMember() = default;

CQuiz4PCardDashMember::~CQuiz4PCardDashMember()
{
    // Takes back the priority 3998 given in Setup. The plate is looked up again because no pointer
    // to it is kept.
    if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(m_iSeat, 1)) {
        plate->SetPriority(5000);
    }
    if (QuizMgr_SubQuery(16, m_iPos, 0) < 0 || GameMgr2_GetQuizOption()) {
        ChrEffect_Play(m_iPos, -2);
    }
    m_SeatGroup.Release();
    m_PenaltyGroup.Release();
}

CQuiz4PCardDash* CQuiz4PCardDashMember::Mode() const { return static_cast<CQuiz4PCardDash*>(m_pMode); }

// The position picks the column and the anchor elements, the seat finds the name plate. The two
// are separate numbers and must not be swapped.
void CQuiz4PCardDashMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                  int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    m_SeatGroup.Create(kRowSeat);
    m_PenaltyGroup.Create(kRowPenalty);
    const float x = position >= 0 && position < 4 ? kSeatX[position] : 0.0f;
    for (int32_t i : kUpperItems) {
        QuizFx_Place(m_SeatGroup.GetSprite(i), x, kUpperY);
    }
    QuizFx_Place(m_SeatGroup.GetSprite(kItemRights), x, kRightsY);
    CSprite* penaltyAnchor = m_PenaltyGroup.GetSprite(kPenaltyAnchor);
    if (penaltyAnchor != nullptr) {
        penaltyAnchor->SetVisible(1);
        // Evaluated by hand because the name plate's coordinates are read from this anchor at the
        // end of Setup, before the first Update evaluates the group.
        penaltyAnchor->Evaluate(0);
    }
    if (CSprite* s = m_PenaltyGroup.GetSprite(kPenaltySmall)) {
        s->AttachTo(penaltyAnchor, position);
    }
    CSprite* anchor = m_SeatGroup.GetSprite(kItemAnchor);
    if (anchor != nullptr) {
        anchor->SetVisible(1);
        anchor->Evaluate(0);
    }
    for (int32_t i : kAttachedToAnchor) {
        if (CSprite* s = m_SeatGroup.GetSprite(i)) {
            // Positions 0-3 use the anchor's elements 4-7: position 2 hangs on element 6.
            s->AttachTo(anchor, position + 4);
        }
    }
    if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(seat, 1)) {
        const float xy[2] = {ElementX(penaltyAnchor, position), ElementY(penaltyAnchor, position)};
        plate->SetPos(xy);
        plate->SetPriority(3998);
    }
}

void CQuiz4PCardDashMember::Draw()
{
    CQuiz4PMember::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_SeatGroup.Draw();
    m_PenaltyGroup.Draw();
}

int32_t CQuiz4PCardDashMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    CQuiz4PMember::OnEvent(type, a, b, c);
    // An absent member has nobody to touch a card, so its three flags go up at once and its phase
    // is done. Events 3 and 9 both apply this, which keeps the seat finished through every new
    // card and reset.
    auto finished = [this] {
        m_bTimeUp = m_bReady = m_bJudged = 1;
        SetParam(DASH4P_PARAM_TIMEUP);
        SetPhase(DASH4P_PHASE_DONE);
    };
    switch (type) {
    case 3:
        // The seed moves on before DecideCpu reads it: a seat at 1000 plans the next two cards
        // from 1123 and 1246. The clock restarts because planned times count from this event.
        m_iSeed += kSeedStep;
        DecideCpu();
        m_fCpuClock = 0.0f;
        if (m_iAbsent) {
            finished();
        } else {
            m_bTimeUp = m_bReady = m_bJudged = 0;
            SetParam(DASH4P_PARAM_NONE);
            SetPhase(DASH4P_PHASE_OPEN);
        }
        break;
    case 4:
        // The take starts the roll: step 1 hands the display to UpdateTakeDisplay. m_bTaken also
        // keeps UpdateCpu from taking the same card twice.
        SetPart(0, 0, int32_t(jbRandomInt(10000)));
        m_fStepTimer = 0.0f;
        m_bTaken = 1;
        m_iDisplayStep = 1;
        if (Tutorial_IsRunning()) {
            m_fTutorialPlaceDelay = 60.0f;
        }
        break;
    // From here Update asks the take order in each frame until it knows this seat's time and
    // place.
    case 5: m_bWaitResult = 1; break;
    case 6: m_bFadeIn = a != 0 ? 1 : 0; break;
    case 9:
        m_fStepTimer = 0.0f;
        m_bTaken = 0;
        // -1 means not known yet to UpdateTakeDisplay. An old time and place left here would let
        // the next roll settle on the last card's result.
        m_iTakeTime = -1;
        m_iPlace = -1;
        m_iDisplayStep = 0;
        for (int32_t part = 0; part <= 3; part++) {
            SetPart(part, 1, 0);
        }
        if (m_iAbsent) {
            finished();
        }
        break;
    case 10: m_bReady = 0; break;
    case 11: m_bJudged = 0; break;
    case 15:
        SetPart(0, 1, 0);
        SetPart(3, 1, 0);
        break;
    case 18:
        SetPart(1, 1, 0);
        SetPart(2, 1, 0);
        break;
    default: break;
    }
    return 0;
}

// The order of the draws is part of the result: first the time, then the two percentages, then any
// redraw of the time. Adding, dropping or moving a draw changes the plan for a given seed, and
// cabinets agree on a plan only while they draw alike.
void CQuiz4PCardDashMember::DecideCpu()
{
    const uint64_t savedInt = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    const uint64_t savedFloat = jbSetRandomFloatSeed(uint64_t(int64_t(m_iSeed + 1)));
    CpuParam_SetSeat(m_iSeat);
    const CQuiz4PCardDash* mode = Mode();
    if (Tutorial_IsRunning() || (mode != nullptr && mode->RestOf(m_iSeat) > 0)) {
        m_iPlannedTime = DASH4P_NO_TIME;
    } else {
        const float base = CpuParam_GetFloat(kCpuTime);
        // In hundredths: base 2.0 and spread 0.5 draw 200 to 249, the upper bound being left out.
        // The time is drawn even when the seat then declines the card.
        int32_t t =
            WzMisc::RandomRange(Whole(base * 100.0f), Whole((base + CpuParam_GetFloat(kCpuTimeSpread)) * 100.0f));
        const int32_t correct = mode != nullptr ? mode->CurrentCardCorrect() : 0;
        int32_t take = 0;
        // When this percentage hits, the seat follows the card: it takes one that meets the
        // condition and leaves one that does not.
        if (WzMisc::RandomPercent(CpuParam_GetInt(kCpuTakeIf))) {
            take = correct;
        }
        // The percentage is drawn before the card is looked at, so right and wrong cards use up
        // the same draws. A hit turns the refusal of a wrong card into a take.
        if (WzMisc::RandomPercent(CpuParam_GetInt(kCpuTakeWrong)) && !correct) {
            take = 1;
        }
        // Keeps a late plan ahead of the 240-frame give-up: a draw of 500 becomes 371 to 380, and
        // 380 is reached at frame 228.
        if (t > 380) {
            t = 380 - int32_t(jbRandomInt(10));
        }
        // A draw below 50 is replaced by 40 to 59, so a very short time such as 10 does not give a
        // take after 6 frames.
        m_iPlannedTime = take == 0 || m_iAbsent ? DASH4P_NO_TIME : t < 50 ? WzMisc::RandomRange(40, 60) : t;
    }
    jbSetRandomSeed(savedInt);
    jbSetRandomFloatSeed(savedFloat);
}

// The planned time goes out, not the clock, so the reported time does not depend on the frame in
// which this cabinet noticed the take.
void CQuiz4PCardDashMember::Report()
{
    m_bReported = 1;
    QuizFinishSync2_Command(2, m_iSeat, m_iPlannedTime, m_iReaction);
}

// Runs the seat by phase: open waits for the planned time or the loss of the last right, touched
// waits for a place, done may still owe a report. Update checks that the mode exists before
// calling.
void CQuiz4PCardDashMember::UpdateCpu()
{
    CQuiz4PCardDash* mode = Mode();
    const float d = FrameTimer_GetFrameDelta();
    const int32_t master = Game_IsPartyMaster();
    const int32_t allOff = mode->m_iAllOff;
    const int32_t rights = mode->m_iRights;
    switch (m_iPhase) {
    case DASH4P_PHASE_OPEN:
        m_fCpuClock += d;
        // A seat without a plan gives up after 240 frames, a dropped member at once. Both also
        // count as judged.
        if ((Whole(m_fPhaseTime) >= Whole(kGiveUpFrames) && m_iPlannedTime == DASH4P_NO_TIME) || m_iDropped) {
            m_bTimeUp = m_bJudged = 1;
            SetParam(DASH4P_PARAM_TIMEUP);
            SetPhase(DASH4P_PHASE_DONE);
        } else if (mode->GetLastPlace() < rights - 1 || mode->CountFreePlaces() > 0) {
            // The clock holds frames and is turned into hundredths here, so a plan of 200 fires at
            // frame 120.
            if (m_iPlannedTime <= Whole(m_fCpuClock * 100.0f / 60.0f) && !m_bTaken) {
                m_iTakeTime = m_iPlannedTime;
                // The seed's two low bits pick reaction 2 and its sound for one seed in four. No
                // random number is drawn, so cabinets with the same seed pick alike.
                if ((m_iSeed & 3) == 0) {
                    m_iReaction = 2;
                    QuizFx_PlaySe("se/49_Switch.adx", 145);
                } else {
                    QuizFx_PlaySe("se/Don.adx", 233);
                    if (m_iTakeTime > 500) {
                        m_iReaction = 0;
                    }
                }
                OnEvent(4, 0, 0, 0);
                QuizSe_PlayFor(1, m_iPos, 0, 1);
                mode->ShowTake(m_iSeat);
                SetPhase(DASH4P_PHASE_TOUCHED);
                // Other cabinets show the take but leave the report to the party master. With
                // m_iAllOff set nothing is reported, and the place is ranked locally below.
                if (master && !allOff) {
                    Report();
                }
            }
        } else {
            // The rights ran out before the planned time, so the seat is finished without a take.
            SetPart(3, 0, 1);
            mode->RequestReaction(m_iSeat, 4);
            m_bJudged = 1;
            SetParam(DASH4P_PARAM_NO_RIGHT);
            SetPhase(DASH4P_PHASE_DONE);
        }
        break;
    case DASH4P_PHASE_TOUCHED:
        if (!allOff) {
            int32_t time = 0, place = -1;
            // The order is not asked during the first 60 frames. Places count from 0, so with two
            // rights place 1 is in and place 2 is late.
            if (Whole(m_fPhaseTime) >= Whole(kQueryFrames) && QuizFinishSync2_Query(3, m_iSeat, &time, &place)) {
                m_bJudged = 1;
                m_iTakeTime = time;
                m_iPlace = place;
                if (place >= rights) {
                    mode->RequestReaction(m_iSeat, 5);
                    SetParam(DASH4P_PARAM_LATE);
                }
                SetPhase(DASH4P_PHASE_DONE);
            }
            // Covers a cabinet that was not party master at the touch but is now: the take still
            // has to go out once.
            if (master && !m_bReported) {
                Report();
            }
            if (Whole(m_fPhaseTime) >= Whole(kRepeatFrames)) {
                // Clearing the phase time starts a new 240-frame wait, and m_iReportRepeats ends
                // this after two repeats.
                if (master && m_iReportRepeats < 2) {
                    m_iReportRepeats++;
                    m_fPhaseTime = 0.0f;
                    Report();
                } else if (!mode->m_pRules->cpuWaitDown) {
                    m_fPhaseTime = 1.0f; // waits on; the mode's judge wait cuts it off
                }
            }
            // The phase time restarts with each repeat, so the party master gets here about 1080
            // frames after the touch (240 + 240 + 600), another cabinet after 600.
            if (mode->m_pRules->cpuWaitDown && Whole(m_fPhaseTime) >= Whole(kDownFrames)) {
                NetCheckMgr_NetworkDownRequest(16, 0);
            }
        } else if (Whole(m_fPhaseTime) >= Whole(kQueryFrames)) {
            // With m_iAllOff set the local ranking gives the place, which needs a take time; a
            // dropped member counts with its planned one.
            if (m_iDropped) {
                m_iTakeTime = m_iPlannedTime;
            }
            m_iPlace = mode->ComputePlace(m_iSeat);
            m_bJudged = 1;
            if (m_iPlace >= rights) {
                mode->RequestReaction(m_iSeat, 5);
                SetParam(DASH4P_PARAM_LATE);
            }
            SetPhase(DASH4P_PHASE_DONE);
        }
        break;
    case DASH4P_PHASE_DONE:
        if (!m_bReported) {
            // A seat shut out early still has its take reported when the planned time comes: a
            // plan of 350 goes out at frame 210. The phase stays done.
            m_fCpuClock += d;
            if (m_iPlannedTime <= Whole(m_fCpuClock * 100.0f / 60.0f) && !m_iDropped && master && !allOff) {
                m_iTakeTime = m_iPlannedTime;
                if ((m_iSeed & 3) == 0) {
                    m_iReaction = 2;
                } else if (m_iPlannedTime > 500) {
                    m_iReaction = 0;
                }
                Report();
            }
        }
        break;
    default: break;
    }
}

void CQuiz4PCardDashMember::Update()
{
    CQuiz4PMember::Update();
    const float d = FrameTimer_GetFrameDelta();
    CSprite* mark = m_SeatGroup.GetSprite(kItemNoRight);
    // The no-right mark's entrance has ended, so it goes over to clip 4. Clearing the flag keeps
    // this from restarting clip 4 in every frame.
    if (m_bMarkRunning && mark != nullptr && mark->IsEnd()) {
        mark->SetFrame(0.0f);
        mark->SetAutoHide(0);
        mark->SetClip(4);
        m_bMarkRunning = 0;
    }
    // A dropped member's seat is played on by the same code as a CPU's. In a tutorial neither
    // runs.
    if ((m_iCpu || m_iDropped) && !Tutorial_IsRunning() && Mode() != nullptr) {
        UpdateCpu();
    }
    // In a tutorial the place comes from the local ranking, 60 frames after the take. Until then
    // m_iPlace stays -1 and the time keeps rolling.
    if (Tutorial_IsRunning() && m_fTutorialPlaceDelay > 0.0f) {
        m_fTutorialPlaceDelay -= d;
        if (m_fTutorialPlaceDelay <= 0.0f) {
            m_fTutorialPlaceDelay = 0.0f;
            m_iPlace = Mode() != nullptr ? Mode()->ComputePlace(m_iSeat) : -1;
        }
    }
    int32_t time = 0, place = -1;
    if (m_bWaitResult && QuizFinishSync2_Query(3, m_iSeat, &time, &place)) {
        m_bWaitResult = 0;
        m_iTakeTime = time;
        m_iPlace = place;
    }
    UpdateTakeDisplay();
    // A full fade takes ten frames. The sum may leave 0 to 1 here; it is clamped before the
    // sprites read it.
    m_fAlpha += (m_bFadeIn ? 0.1f : -0.1f) * d;
    if (m_fPlaceTimer > 0.0f) {
        m_fPlaceTimer -= d;
        if (m_fPlaceTimer <= 0.0f) {
            m_fPlaceTimer = 0.0f;
            ShowClip(m_SeatGroup.GetSprite(kItemPlace), 3, 2);
        }
    }
    m_fAlpha = WzMisc::ClampF(m_fAlpha, 0.0f, 1.0f);
    if (mark != nullptr) {
        mark->SetAlpha(m_fAlpha);
    }
    if (CSprite* s = m_PenaltyGroup.GetSprite(kPenaltySmall)) {
        s->SetAlpha(m_fAlpha);
    }
    QuizMgr_SubCommand(32, Whole(m_fAlpha * 255.0f), 0);
    for (CSpriteGroup* g : {&m_SeatGroup, &m_PenaltyGroup}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
}

// Steps of the display: 0 idle, 1 rolling, 2 settling, 3 settled. Event 4 starts it and event 9
// sets it back to 0.
void CQuiz4PCardDashMember::UpdateTakeDisplay()
{
    const CQuiz4PCardDash* mode = Mode();
    if (mode == nullptr) {
        return;
    }
    const float d = FrameTimer_GetFrameDelta();
    const int32_t rights = mode->m_iRights;
    if (m_iDisplayStep == 1) {
        m_fStepTimer += d;
        SetPart(0, 2, int32_t(jbRandomInt(10000)));
        const float roll = Tutorial_IsRunning() ? kRollFramesTutorial : kRollFrames;
        // The roll has a shortest length but no longest: it goes on until both time and place are
        // known, which hides a slow take order.
        if (m_fStepTimer >= roll && m_iTakeTime >= 0 && m_iPlace >= 0) {
            m_iDisplayStep = 2;
            m_fStepTimer = 0.0f;
        }
        return;
    }
    if (m_iDisplayStep != 2) {
        return;
    }
    m_fStepTimer += d;
    if (m_iPlace < rights) {
        SetPart(0, 2, m_iTakeTime);
    } else {
        // A late seat shows by how much it missed the last taker: 150 against 120 reads 30. While
        // no taker's time is known it rolls up to 90 frames, then settles on its own time.
        const int32_t last = mode->GetLastTakerTime();
        if (last == DASH4P_NO_TIME && m_fStepTimer < kLastRollFrames) {
            SetPart(0, 2, int32_t(jbRandomInt(10000)));
            return;
        }
        if (last == DASH4P_NO_TIME) {
            SetPart(0, 2, m_iTakeTime);
        } else {
            SetPart(0, 2, m_iTakeTime - last, 0);
        }
    }
    // With extra 1 SetPart starts clip 3 and returns before it writes digits, so the first taker
    // keeps the time set above.
    if (m_iPlace == 0) {
        int32_t t0 = DASH4P_NO_TIME;
        for (int32_t s = QUIZ4P_SEATS - 1; s >= 0; s--) {
            const CQuiz4PCardDashMember* o = mode->DMember(s);
            t0 = o != nullptr && o->m_iPlace == 0 ? o->m_iTakeTime : t0;
        }
        SetPart(0, 2, m_iTakeTime - t0, 1);
    }
    if (m_iPlace >= rights) {
        SetPart(3, 0, 1);
    } else {
        SetPart(1, 0, m_iPlace);
    }
    m_iDisplayStep = 3;
    m_fStepTimer = 0.0f;
}

void CQuiz4PCardDashMember::SetPart(int32_t part, int32_t action, int32_t value, int32_t extra)
{
    const bool show = action == 0, hide = action == 1;
    switch (part) {
    case 0: {
        CSprite* s = m_SeatGroup.GetSprite(kItemTime);
        if (s == nullptr) {
            return;
        }
        if (hide) {
            GenericHide(s);
            return;
        }
        if (extra == 1) {
            s->SetVisible(1);
            s->SetClip(3);
            s->SetFrame(0.0f);
            s->SetLoop(0);
            s->SetSpeed(1.0f);
            return;
        }
        // Clip, frame and visibility are kept and put back, so a new value in each rolling frame
        // does not disturb the running animation.
        const int32_t clip = s->GetClip(), visible = s->IsVisible();
        const float frame = s->GetFrame();
        Modes4P::PressTimeCells(s, extra, value < 0 ? -value : value); // a negative time reads as its size
        if (show) {
            s->SetFrame(0.0f);
            s->SetVisible(1);
            s->SetAutoHide(0);
            s->SetLoop(0);
            s->SetClip(0);
        } else {
            s->SetClip(clip);
            s->SetFrame(frame);
            s->SetVisible(visible);
        }
        return;
    }
    case 1:
    case 2: {
        CSprite* s = m_SeatGroup.GetSprite(part == 1 ? kItemPlace : kItemPlace2);
        if (hide) {
            GenericHide(s);
            return;
        }
        if (s != nullptr) {
            const int32_t visible = s->IsVisible();
            WzMisc::DrawSpriteCell(s, 4, value);
            s->SetVisible(visible);
        }
        if (show) {
            // Started by a show, not by a value update; when it runs out, Update moves the place
            // item on.
            m_fPlaceTimer = kPlaceFrames;
            GenericShow(s);
        }
        return;
    }
    case 3: {
        CSprite* s = m_SeatGroup.GetSprite(kItemNoRight);
        if (s == nullptr) {
            return;
        }
        if (hide) {
            s->SetClip(3);
            s->SetFrame(0.0f);
            s->ClearNextClip();
            s->SetAutoHide(1);
            return;
        }
        // A resting seat gets no such mark. A mark already up is not restarted unless it is
        // leaving in clip 3.
        if (!show || (Mode() != nullptr && Mode()->RestOf(m_iSeat) > 0) || (s->IsVisible() && s->GetClip() != 3)) {
            return;
        }
        s->SetVisible(1);
        s->SetClip(0);
        s->SetFrame(float(s->GetClipLength()));
        s->Evaluate(0);
        s->SetFrame(0.0f);
        s->SetAutoHide(0);
        s->SetLoop(0);
        s->SetClip(0);
        m_bMarkRunning = 1;
        return;
    }
    case 4:
        if (hide) {
            GenericHide(m_SeatGroup.GetSprite(kItemRights));
        } else if (show) {
            GenericShow(m_SeatGroup.GetSprite(kItemRights));
        }
        return;
    case 5:
    // Hide and show travel as -2 and -1 in the value's own slot, so an update must not pass those
    // two numbers.
    case 6: QuizMgr_SubCommand(part == 5 ? 37 : 38, m_iPos, hide ? -2 : show ? -1 : value); return;
    default: return;
    }
}
