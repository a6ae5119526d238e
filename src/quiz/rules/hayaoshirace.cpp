// hayaoshirace.cpp -- the press race of the two-player buzzer quizzes: presses timed and classed,
// the CPU's press, the verdict (by time against a CPU, by the quiz-finish synchronisation against
// another cabinet), the times on the point panel and the press-time line
#include "quiz/rules/hayaoshirace.h"

#include "app/config/configmgr.h"
#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/hayaoshidsp.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/rules/fastget.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"

namespace {

// Runs one buzzer race as a state machine stepped by Update: HRACE_RUNNING waits for a press,
// HRACE_REVEAL rolls random times until Decide has a verdict, then HRACE_REACTION, HRACE_SHOW and
// HRACE_DONE play it out; without a press HRACE_TIMEOUT takes over. OwnPress and RivalPress are
// asked each frame before the state is looked at and record a time and a class for each side.
// Against a local rival the two times decide; otherwise presses and verdict travel through
// QuizFinishSync. m_iResult ends as 1 for an own win, 2 for the rival's, 3 for a timeout.
constexpr int32_t kRowRace = 20;
constexpr float kRevealFrames = 30.0f; // random times before the verdict
constexpr float kVerdictWait = 600.0f; // a networked verdict later than this: network down
constexpr float kReactionDelay = 5.0f;
constexpr float kShowFrames = 75.0f; // the times and their difference on view
constexpr float kShowFramesNoDiff = 15.0f;
constexpr float kHoldWindow = 10.0f; // frames in which a held switch makes a switch press
constexpr float kMinElapsed = 0.6f;
constexpr int32_t kLateOwnPress = 150; // 1/100 s: a later own press lets the CPU answer it
constexpr int32_t kTimeoutValue = 0xFFFFFF;
constexpr int32_t kReasonQuizSeqTimeout = 16;
constexpr int32_t kRevealNumbers = 9999; // the panels roll 1-9999 until the verdict

// Sync commands and queries.
constexpr int32_t kSyncSendPress = 1;
constexpr int32_t kSyncSendTimeout = 3;
constexpr int32_t kSyncOwnPress = 0;
constexpr int32_t kSyncRivalPress = 1;
constexpr int32_t kSyncVerdict = 6;

// Reactions of the quiz manager.
constexpr int32_t kReactPress = 16;
constexpr int32_t kReactOwnWon = 17;
constexpr int32_t kReactRivalWon = 18;

// The fast-press limit (1/100 s) by quiz kind.
struct PressLimit {
    int32_t kind, limit;
};
const PressLimit kPressLimits[] = {{0, 750}, {3, 1500}, {7, 1500}, {4, 200}};
constexpr int32_t kPressLimitOther = 600;

int32_t PressLimitOf(int32_t kind)
{
    for (const PressLimit& p : kPressLimits) {
        if (p.kind == kind) {
            return p.limit;
        }
    }
    return kPressLimitOther;
}

// Hundredths of a second since the race start: whole frames (at least 0.6), at least 1.
int32_t PressTime(float elapsed)
{
    // The cast cuts to whole frames before the scaling: 90.7 frames become 90 and then 150. A
    // press in the first frame gives 0 and is raised to 1, since the log line takes a time below 1
    // as no press.
    const int32_t t = int32_t(elapsed < kMinElapsed ? kMinElapsed : elapsed) * 100 / 60;
    return t < 1 ? 1 : t;
}

int32_t LocalRival() { return QuizMgr_CheckGameKind(); }

} // namespace

CHayaoshiRace::CHayaoshiRace()
{
    Init();
    Clear();
    SetActiveA(0);
    SetActiveB(0);
    m_bCpuAfterSelf = (QuizMgr_IsRivalSpecialCpu() && WzMisc::RandomPercent(CpuParam_GetCurRowValue(7))) ? 1 : 0;
    const float x = CpuParam_GetCurRowValueF(8);
    // With m_bCpuAfterSelf set, the CPU answers a late own press after this many frames: x to 2x
    // seconds, so 1.5 gives 90 to 180. ClearRace leaves both values as they are.
    m_iCpuCountdown = int32_t((x + jbRandomFloat(x)) * 60.0f);
    m_Group.Create(kRowRace);
}

CHayaoshiRace::~CHayaoshiRace() = default;

// Wipes the outcome of a race but leaves m_iState, m_fElapsed and the CPU's limit to the caller.
// The winning time starts at -1 because 0 is what an unpressed side holds.
void CHayaoshiRace::ClearRace()
{
    Clear();
    SetActiveA(0);
    SetActiveB(0);
    m_iSelfTime = m_iSelfResult = m_bSelfDone = 0;
    m_iRivalTime = m_iRivalResult = m_bRivalDone = 0;
    m_iWinTime = -1;
    m_bPressed = m_bEnd = m_bTimeout = m_bShowDiff = 0;
    m_bCpuPress = 0;
    m_iResult = 0;
    m_fStateTime = 0.0f;
    m_bTouched = 0;
    m_fHoldWindow = 0.0f;
    m_bCpuCountdown = 0;
    m_bWin = m_bLogged = 0;
}

void CHayaoshiRace::Start(float elapsed)
{
    ClearRace();
    m_iState = HRACE_RUNNING;
    m_fElapsed = elapsed;
    m_fCpuLimit = (3.5f + jbRandomFloat(2.5f)) * 60.0f;
    if (!HayaoshiCommonDsp_IsPenalty() && GameMgr_GetQuizKind() != 4) {
        QuizMgr_SetAnswerType(1);
    }
}

void CHayaoshiRace::StartPlanned()
{
    m_iState = HRACE_RUNNING;
    const int32_t kind = QuizMgr_GetQuizKind();
    if (kind == 0) {
        const CpuBuzzerPlan* plan = CpuParam_GetBuzzerPlan();
        // With m_bCpuAfterSelf the CPU presses after 8.9 to 9.9 seconds, 534 to 594 frames;
        // otherwise the plan's time counts, and without a plan the 0 is lifted to 60 below.
        m_fCpuLimit = m_bCpuAfterSelf ? (9.9f - jbRandomFloat(1.0f)) * 60.0f : plan != nullptr ? plan->pressTime : 0.0f;
    } else if (kind == 3 || kind == 7) {
        m_fCpuLimit = (4.0f + jbRandomFloat(12.0f)) * 60.0f;
    } else {
        // About 28 minutes at 60 frames a second: for these kinds the time alone makes no press in
        // practice.
        m_fCpuLimit = 99999.0f;
    }
    if (m_fCpuLimit < 60.0f) {
        m_fCpuLimit = 60.0f;
    }
    // While set, RivalPress returns for a local rival before any of the CPU's triggers is looked
    // at.
    m_bCpuHold = (QuizMgr_IsRivalSpecialCpu() && QuizMgr_GetScoreScale() > 1.0f) ? 1 : 0;
    if (!HayaoshiCommonDsp_IsPenalty() && GameMgr_GetQuizKind() != 4) {
        QuizMgr_SetAnswerType(1);
    }
}

void CHayaoshiRace::Timeout()
{
    // A touch still waiting for its class counts as a press here, so no timeout is sent over it.
    // The flag makes the command go out once and from then on closes OwnPress.
    if (!m_bPressed && !m_bTouched && !m_bTimeout) {
        QuizFinishSync_Command(kSyncSendTimeout, kTimeoutValue, 0, 0);
        m_bTimeout = 1;
    }
    QuizMgr_SetAnswerType(0);
}

void CHayaoshiRace::EndInput() { QuizMgr_SetAnswerType(0); }

int32_t CHayaoshiRace::Shown(int32_t value) const
{
    return QuizMgr_GetQuizKind() == 4 ? FastGetSystem_FilterValue(value) : value;
}

void CHayaoshiRace::PressEffect(int32_t side, int32_t kind)
{
    if (kind == HPRESS_SWITCH) {
        ScreenFade_Shake(20);
        QuizFx_PlaySe("se/49_Switch.adx", 145);
        QuizFx_Show(m_Group.GetSprite(side), -1);
    } else if (kind == HPRESS_FAST) {
        ScreenFade_Shake(12);
        QuizFx_PlaySe("se/Don.adx", 233);
    }
}

void CHayaoshiRace::ShowPressEffect(int32_t side)
{
    int32_t kind = side == 0 ? m_iSelfResult : m_iRivalResult;
    if (Tutorial_IsRunning()) {
        // The tutorial fixes its outcome, own side switch and rival fast, and stores it so that
        // the later reaction uses the same class.
        kind = side == 0 ? HPRESS_SWITCH : HPRESS_FAST;
        (side == 0 ? m_iSelfResult : m_iRivalResult) = kind;
    }
    PressEffect(side, kind);
}

void CHayaoshiRace::DecideOwn(int32_t kind)
{
    m_bSelfDone = 1;
    m_bTouched = 0;
    QuizMgr_ReqCharaReaction(kReactPress, 0, kind, 0);
    if (Tutorial_IsRunning()) {
        kind = HPRESS_SWITCH;
    }
    m_iSelfResult = kind;
    PressEffect(0, kind);
    // Class in the upper half, time in the lower: class 1 and 250 give 65786, which RivalPress
    // takes apart with & 0xFFFF and >> 16. The time has to stay below 65536 or it would spill into
    // the class.
    QuizFinishSync_Command(kSyncSendPress, kind * 65536 + m_iSelfTime, 0, 0);
    SetNumberA(Shown(m_iSelfTime));
    SetActiveA(1);
    // An own press up to 1.50 seconds gets no such answer; a later one, 151 and up, starts the
    // countdown, and clearing the flag keeps it to once.
    if (m_bCpuAfterSelf && m_iSelfTime > kLateOwnPress) {
        m_bCpuCountdown = 1;
        m_bCpuAfterSelf = 0;
    }
    QuizMgr_SetAnswerType(0);
}

// Takes a press in two phases. The first touch fixes the time; the class follows within the hold
// window, as a switch press once TouchPanel_IsHold reports, else as fast or slow by the stored
// time. With one frame a call the window of 10 runs out on the tenth call, the touch's own
// included. In a penalty a touch just makes a sound.
void CHayaoshiRace::OwnPress(float dt)
{
    if (m_bSelfDone || m_iState < HRACE_RUNNING || m_iState > HRACE_SHOW || m_bTimeout ||
        !FastGetSystem_IsCardActive()) {
        return;
    }
    if (HayaoshiCommonDsp_IsPenalty() || HayaoshiCommonDsp_IsDisqualified()) {
        if (TouchPanel_IsTrigger()) {
            QuizFx_PlaySe("se/Untouch.adx", 358);
        }
        return;
    }
    if (!m_bTouched) {
        if (!TouchPanel_IsTrigger()) {
            return;
        }
        m_bTouched = 1;
        m_fHoldWindow = kHoldWindow;
        m_iSelfTime = PressTime(m_fElapsed);
        QuizSe_PlayVs(QUIZSE_BUTTON, 1);
        CConfigMgr::IncQuizCounter(0);
    }
    m_fHoldWindow -= dt;
    if (TouchPanel_IsHold()) {
        Lamp_SetPattern(13);
        CConfigMgr::IncQuizCounter(1);
        DecideOwn(HPRESS_SWITCH);
    } else if (m_fHoldWindow <= 0.0f) {
        Lamp_SetPattern(12);
        // For kind 0 a time of 749 is still fast and 750 is slow.
        DecideOwn(m_iSelfTime < PressLimitOf(QuizMgr_GetQuizKind()) ? HPRESS_FAST : HPRESS_SLOW);
    }
}

void CHayaoshiRace::RivalPress()
{
    if (m_bRivalDone || m_iState < HRACE_RUNNING || m_iState > HRACE_TIMEOUT) {
        return;
    }
    int32_t time = 0, kind = 0;
    if (LocalRival()) {
        if (Tutorial_IsRunning() || m_bCpuHold) {
            return;
        }
        // Three ways to a CPU press: its time limit is reached, the mode asked for it through
        // m_bCpuPress, or the countdown after a late own press has run out. m_bCpuByMode switches
        // off the first, not the last.
        const bool moment = (!m_bCpuByMode && (m_fElapsed < kMinElapsed ? kMinElapsed : m_fElapsed) >= m_fCpuLimit) ||
                            (m_bCpuByMode && m_bCpuPress) || (m_bCpuCountdown && m_iCpuCountdown <= 0);
        if (!moment || m_bTimeout || HayaoshiCommonDsp_IsRivalPenalty() || HayaoshiCommonDsp_IsDisqualified() ||
            !FastGetSystem_IsCardActive()) {
            return;
        }
        time = PressTime(m_fElapsed);
        kind = WzMisc::RandomPercent(75) ? HPRESS_FAST : HPRESS_SWITCH;
    } else {
        int32_t v = 0;
        if (!QuizFinishSync_Query(kSyncRivalPress, &v)) {
            return;
        }
        time = v & 0xFFFF;
        kind = int32_t(uint32_t(v) >> 16);
    }
    m_bRivalDone = 1;
    m_iRivalTime = time <= 0 ? 1 : time;
    QuizMgr_ReqCharaReaction(kReactPress, 1, kind, 0);
    if (Tutorial_IsRunning()) {
        kind = HPRESS_FAST;
    }
    m_iRivalResult = kind;
    PressEffect(1, kind);
    SetNumberB(Shown(m_iRivalTime));
    SetActiveB(1);
    HayaoshiCommonDsp_CancelRivalPenalty();
    QuizSe_PlayVs(QUIZSE_BUTTON2, 0);
    m_bCpuCountdown = 0;
}

void CHayaoshiRace::SetState(int32_t state)
{
    m_iState = state;
    m_fStateTime = 0.0f;
}

void CHayaoshiRace::Decide()
{
    int32_t ownWins = 0;
    if (LocalRival()) {
        if (!m_bRivalDone) {
            ownWins = 1;
            SetActiveB(0);
        } else if (!m_bSelfDone) {
            SetActiveA(0);
        } else {
            ownWins = m_iSelfTime <= m_iRivalTime ? 1 : 0;
            // A tie goes to the own side, and the rival's time is raised by one so that the
            // numbers agree with the verdict: 250 and 250 become 250 and 251, difference -1.
            if (m_iSelfTime == m_iRivalTime) {
                m_iRivalTime++;
            }
        }
    } else {
        int32_t dummy = 0;
        const int32_t verdict = QuizFinishSync_Query(kSyncVerdict, &dummy);
        // Without a verdict of 1 or 2 the state stays as it is, so Update asks again in the next
        // frame.
        if (verdict != 1 && verdict != 2) {
            return;
        }
        int32_t v = 0;
        if (QuizFinishSync_Query(kSyncOwnPress, &v)) {
            m_iSelfTime = v & 0xFFFF;
        } else {
            SetActiveA(0);
        }
        if (QuizFinishSync_Query(kSyncRivalPress, &v)) {
            m_iRivalTime = v & 0xFFFF;
        } else {
            SetActiveB(0);
        }
        ownWins = verdict == 1 ? 1 : 0;
    }
    if (m_bSelfDone) {
        SetNumberA(Shown(m_iSelfTime));
    }
    if (m_bRivalDone) {
        SetNumberB(Shown(m_iRivalTime));
    }
    if (CQuizNumberPanel* winner = GetPanel(ownWins ? 0 : 1)) {
        winner->StartBlink();
    }
    if (CQuizNumberPanel* loser = GetPanel(ownWins ? 1 : 0)) {
        loser->Dim();
    }
    // The difference needs both presses; it is own minus rival, so 250 against 310 gives -60 for a
    // win.
    if (ownWins ? m_bRivalDone : m_bSelfDone) {
        Command(ownWins ? CMD_FAST : CMD_SLOW);
        SetNumberC(m_iSelfTime - m_iRivalTime);
        m_bShowDiff = 1;
    }
    m_bWin = ownWins;
    m_iWinTime = ownWins ? m_iSelfTime : m_iRivalTime;
    SetState(HRACE_REACTION);
}

void CHayaoshiRace::Update()
{
    CQuizPointPanel::Update();
    const float dt = FrameTimer_GetFrameDelta();
    // Presses come before the clock moves on, so a press is timed by the frames elapsed up to the
    // previous update.
    OwnPress(dt);
    RivalPress();
    if (m_iState > HRACE_IDLE) {
        m_fElapsed += dt;
    }
    if (m_bCpuCountdown) {
        m_iCpuCountdown = int32_t(float(m_iCpuCountdown) - dt);
    }
    m_fStateTime += dt;
    switch (m_iState) {
    case HRACE_RUNNING:
        if (TouchPanel_IsTouching() && !Tutorial_IsRunning() && !HayaoshiCommonDsp_IsPenalty()) {
            // One copy at a time, however long the touch lasts.
            SoundMgr_PlaySeMax("system_mirk/mirk_000000065.adx", QUIZ_ROW_VOICE, 1326, 1);
        }
        if (m_bSelfDone || m_bRivalDone) {
            m_bPressed = 1;
            SetState(HRACE_REVEAL);
        } else if (m_bTimeout) {
            SetState(HRACE_TIMEOUT);
        }
        break;
    case HRACE_REVEAL:
        if (m_fStateTime > kVerdictWait && !LocalRival()) {
            NetCheckMgr_NetworkDownRequest(kReasonQuizSeqTimeout, 0);
        }
        if (m_fStateTime > kRevealFrames) {
            Decide();
        }
        // Looked at again because Decide may just have set the final times, which random numbers
        // would overwrite.
        if (m_iState == HRACE_REVEAL) {
            // Looks only: the game's generators are left alone.
            SetNumberA(1 + WzMisc::MtRandom(kRevealNumbers));
            SetNumberB(1 + WzMisc::MtRandom(kRevealNumbers));
        }
        break;
    case HRACE_REACTION:
        if (m_fStateTime > kReactionDelay) {
            const int32_t both = m_bSelfDone && m_bRivalDone;
            if (m_bWin) {
                QuizMgr_ReqCharaReaction(kReactOwnWon, both ? 3 : 1, m_iSelfResult, 0);
            } else {
                QuizMgr_ReqCharaReaction(kReactRivalWon, both ? 3 : 2, m_iRivalResult, 0);
            }
            SetState(HRACE_SHOW);
        }
        break;
    case HRACE_SHOW:
        if (m_fStateTime > (m_bShowDiff ? kShowFrames : kShowFramesNoDiff)) {
            Command(CMD_SLIDE_IN); // the marks and the difference go, the times close later
            m_iResult = m_bWin ? 1 : 2;
            m_bEnd = 1;
            QuizMgr_SetAnswerType(0);
            SetState(HRACE_DONE);
        }
        break;
    case HRACE_TIMEOUT: {
        int32_t dummy = 0;
        if (LocalRival() || QuizFinishSync_Query(kSyncVerdict, &dummy) == 3) {
            m_iResult = 3;
            m_bEnd = 1;
            QuizMgr_SetAnswerType(0);
            SetState(HRACE_DONE);
        } else if (m_bRivalDone) {
            // The rival's press can arrive after the own timeout; the race then goes on to a
            // verdict instead of ending as 3.
            m_bPressed = 1;
            SetState(HRACE_REVEAL);
        }
        break;
    }
    case HRACE_DONE:
        // Written once a race, and left out when neither side pressed: 250 and 310 with an own win
        // give -HT 2.50-3.10 M.
        if (!m_bLogged && (m_iSelfTime >= 1 || m_iRivalTime >= 1)) {
            m_bLogged = 1;
            BookLog_Printf("-HT %.2f-%.2f %c", double(m_iSelfTime) / 100.0, double(m_iRivalTime) / 100.0,
                           m_bWin ? 'M' : 'R');
        }
        break;
    default: break;
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

void CHayaoshiRace::Draw()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    CQuizPointPanel::Draw();
    m_Group.Draw();
}
