// quiztatoumatch.cpp -- the multiple-answer count match: the selection under the time limit, the
// CPU rival, the reveal, the deciding variant of a side at match point, the result with its
// statistics and points, and the two tutorial pages
#include "quiz/modes/quiztatoumatch.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "game/vsstats.h"
#include "graphicscore/jbrandom.h"
#include "host/log/vqlog.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/tatoumatch.h"
#include "quizdata/quizmgr.h"
#include "render/effects/postfilter.h"
#include "render/sprites/screenfade.h"

namespace {

// Runs one question of the count match as a state machine: InitState() does the work of entering a
// state, UpdateState() waits and requests the next, ExitState() undoes what the state left
// running. The selections and the result live in the TatouMatchSystem functions, which must be
// created before a question is set and are deleted when the match or a tutorial page closes. A
// normal match goes from INIT through READY, WAIT, JUDGE and RESULT to FINISH. At match point
// JUDGE hands over to JUDGE_DECIDING, which ends through DECIDED or falls back to RESULT. The
// tutorial leaves INIT for its two chapter states.
constexpr int32_t kCodeSelection = 3;
constexpr int32_t kSlotCamera = 23;
constexpr int32_t kGameRematch = 2;
constexpr int32_t kWinPoints = 10;
constexpr float kRevealStep = 36.0f;
// Extra wait before the last level, which replaces its normal step; see Reveal().
constexpr float kLastReveal = 108.0f;
constexpr float kLastRevealDeciding = 150.0f;
constexpr int32_t kTutorialRival = 5; // choices 0 and 2

// Indexed by state minus TATOU_INIT, so the order must follow the enum. The null entries are the
// judge, deciding and decided states, which log no name.
const char* const kNames[] = {"INIT",  "READY",  "WAIT",   nullptr,    nullptr,
                              nullptr, "RESULT", "FINISH", "CHAPTER1", "CHAPTER1"};

void Reaction(int32_t kind, int32_t x, int32_t y) { QuizMgr_ReqCharaReaction(kind, x, y, 0); }

void Camera(int32_t action)
{
    const int32_t data[5] = {};
    ScrDspMgr_Request(kSlotCamera, action, data);
}

// Sends one event to the detail log and the debug log. The format may hold at most one %d; the
// PERFECT texts hold none, and the value is then ignored.
void Report(int32_t code, int32_t value, const char* format)
{
    VsDetailLog_AddEvent(code, value);
    DebugLog(format, value);
}

// The winner's row: the event, the reaction, who takes 10 (-1 nobody), the lamp, result, outcome.
struct WinRow {
    int32_t winner, code;
    const char* name;
    // points is the event number given to QuizMgr_Event(), not an amount; the amount is kWinPoints
    // for both winners. 0 means that nobody scores and no lamp is set.
    int32_t reaction, points, lamp, result, outcome;
};
const WinRow kWinRows[] = {
    {1, 163, "[CQuizTatouMatch]VSACT_TSUMIKASANE_SELF_WIN", 5, 2, 14, 1, 1},
    {2, 164, "[CQuizTatouMatch]VSACT_TSUMIKASANE_PEER_WIN", 6, 3, 15, 2, 2},
    {0, 165, "[CQuizTatouMatch]VSACT_TSUMIKASANE_DRAW", 1, 0, 0, 3, 8},
};

} // namespace

CQuizTatouMatch::CQuizTatouMatch(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
    m_pPanel = new CAnswerPanelQuestion(this);
    const float a = AnswerFrames();
    // For a rival that poses as a human, the delay is 75 to 100 % of the answer time: with 600
    // frames, 450 plus a random part of up to 150. Any other rival gets 0 and answers as soon as
    // the own player has decided.
    m_fCpuDelay = QuizMgr_IsRivalFakeHuman() ? jbRandomFloat(a * 0.25f) + a * 0.75f : 0.0f;
    RequestState(TATOU_INIT, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("正解数を競う多答クイズです。");
        QuizFx_PlayVoice("system_mirk/mirk_100000223.adx", 1438);
    }
}

void CQuizTatouMatch::Update()
{
    CQuizBase::Update();
    m_Hayaoshi.Update();
}

void CQuizTatouMatch::Draw()
{
    CQuizBase::Draw();
    m_Hayaoshi.Draw();
}

void CQuizTatouMatch::InitState()
{
    const int32_t s = GetState();
    // The range check keeps a state outside this mode's ten from indexing past the table.
    if (s >= TATOU_INIT && s <= TATOU_CHAPTER1B && kNames[s - TATOU_INIT] != nullptr) {
        VqLogDebug("%s", kNames[s - TATOU_INIT]);
    }
    const float a = AnswerFrames();
    switch (s) {
    case TATOU_INIT:
        Camera(2);
        // The question must be loaded before SetQuestion() below, which reads it from the panel.
        // The cast through int64_t sign-extends the seed, so -1 becomes 64 one bits.
        m_pPanel->LoadQuestion(GetQuestionId(), uint64_t(int64_t(m_iSeed)));
        m_pPanel->m_fReveal = 0.0f;
        TatouMatchSystem_Create(this);
        TatouMatchSystem_SetQuestion(&m_pPanel->m_Question, m_iSeed, m_iTutorial);
        if (!m_iTutorial) {
            m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
            m_pPanel->Command(ANSCMD_CHOICES_OFF, 0, 0);
            m_pPanel->m_fReveal = 999999.0f;
        }
        break;
    // Input opens here, one state before the answer wait; UpdateState() then starts the time limit
    // and moves on.
    case TATOU_READY: TatouMatchSystem_OpenInput(); break;
    case TATOU_WAIT:
        m_bCpuDecided = 0;
        StartSeqTimeout(a);
        if (!m_iTutorial) {
            GuideMgr_FadeIn(4);
        }
        Reaction(19, 0, 0);
        break;
    case TATOU_JUDGE: Judge(0); break;
    case TATOU_JUDGE_DECIDING: StartSeqTimeout(1200.0f); break;
    case TATOU_DECIDED: StartSeqTimeout(600.0f); break;
    case TATOU_RESULT: Result(); break;
    case TATOU_FINISH:
        // DECIDED comes here without passing RESULT, whose exit also closes the panel, so the
        // close is needed here for that path.
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        TatouMatchSystem_CloseInput();
        TatouMatchSystem_Delete();
        break;
    case TATOU_CHAPTER1:
        Reaction(3, 0, 0);
        StartTimeLimit(a, 1, 1, -1);
        TatouMatchSystem_OpenInput();
        // No rival sends a message in the tutorial, so its selection is set up front.
        TatouMatchSystem_SetRivalSelectBits(kTutorialRival);
        Tutorial_ResetSlide();
        Tutorial_SetMessage("正解と思うものを全て選択します。");
        QuizFx_PlayVoice("system_mirk/mirk_100000224.adx", 1439);
        break;
    case TATOU_CHAPTER1B:
        Tutorial_SetPointer(1);
        Reaction(3, 0, 0);
        // Page 1 deletes the system on both of its ways out, so page 2 builds a new one.
        TatouMatchSystem_Create(this);
        TatouMatchSystem_SetQuestion(nullptr, m_iSeed, 1);
        // Page 1's three touches 0, 4 and 5 plus slot 7, to show what one wrong choice does to the
        // count. The presets must precede Decide().
        for (int32_t slot : {0, 4, 5, 7}) {
            TatouMatchSystem_PresetSelect(slot);
        }
        TatouMatchSystem_Decide();
        TatouMatchSystem_SetRivalSelectBits(kTutorialRival);
        Tutorial_ResetSlide();
        Tutorial_SetMessage("ただし間違いが１つでもあると\n正解数は０になります。");
        QuizFx_PlayVoice("system_mirk/mirk_100000226.adx", 1441);
        break;
    default: break;
    }
}

// Entry work of TATOU_JUDGE: reports the answer times, then either starts the plain reveal or
// hands over to the deciding variant.
void CQuizTatouMatch::Judge(int32_t)
{
    const float a = AnswerFrames();
    const int32_t rematch = Game_GetGameType() == kGameRematch;
    if (rematch) {
        // Must run before the reach flags are read below, so they reflect the current standing.
        GameMgr_UpdateReach();
    }
    m_iRevealIndex = 0;
    // Frames are turned into hundredths of a second: 300 frames give 500. The second call sends 75
    // % and 100 % of the answer time, 750 and 1000 for 600 frames.
    SendAnswerTime(1, int32_t(m_fTimeUsed * 100.0f / 60.0f), -1, -1);
    SendAnswerTime(0, -1, int32_t(a * 0.75f * 100.0f / 60.0f), int32_t(a * 100.0f / 60.0f));
    StartSeqTimeout(900.0f);
    // A side at match point that wins the question ends the match at once.
    const int32_t myReach = rematch && GameMgr_GetMyReach();
    // The own side goes first: with both sides at match point, the own one counts as the deciding
    // side.
    const int32_t rivalReach = rematch && !myReach && GameMgr_GetRivalReach();
    if (myReach || rivalReach) {
        ScreenFade_StartSwitch(0, 1);
        Reaction(24, myReach ? 0 : 1, 1);
        // 1 is the own side, 0 the rival. 0 is also the initial value, so the field has a meaning
        // only in the deciding state.
        m_iDecidingSide = myReach ? 1 : 0;
        RequestState(TATOU_JUDGE_DECIDING, 0);
        return;
    }
    m_pPanel->Command(32, 0, 0);
    Camera(1);
}

// Shows at most one level per call, so it has to be called on each update until it returns true.
// With no levels at all it is true at once.
bool CQuizTatouMatch::Reveal(float lastExtra)
{
    const int32_t n = TatouMatchSystem_GetRevealSteps();
    if (m_iRevealIndex >= n) {
        return true;
    }
    const int32_t k = m_iRevealIndex;
    // With four levels and an extra of 108, they come after 0, 36, 72 and 2 * 36 + 108 = 180
    // frames. The extra needs at least three levels; with two, the last comes at 36.
    const float at = k == n - 1 && k >= 2 ? float(k - 1) * kRevealStep + lastExtra : float(k) * kRevealStep;
    if (GetStateTime() > at) {
        TatouMatchSystem_RevealStep(k);
        m_iRevealIndex++;
    }
    return m_iRevealIndex >= TatouMatchSystem_GetRevealSteps();
}

// Called once, when the deciding reveal is complete. If the side at match point won, it books the
// points and requests TATOU_DECIDED; since Result() is then bypassed, result and outcome are set
// here.
void CQuizTatouMatch::Decide()
{
    const int32_t w = TatouMatchSystem_GetResultCode();
    if (m_iDecidingSide == 1 && w == 1) {
        QuizMgr_Event(2, kWinPoints, 0, 1);
        Lamp_SetPattern(14);
        SetQuizResult(1);
        GameMgr_SetQuizOutcome(1);
        RequestState(TATOU_DECIDED, 0);
        return;
    }
    if (m_iDecidingSide == 0 && w == 2) {
        QuizMgr_Event(3, kWinPoints, 0, 1);
        Lamp_SetPattern(15);
        SetQuizResult(2);
        GameMgr_SetQuizOutcome(2);
        RequestState(TATOU_DECIDED, 0);
        return;
    }
    // The quiz goes on as a plain one.
    PostFilter_Off();
    ScreenFade_ClearSwitch();
    GameMgr_PlayMatchBgm(1, GameMgr_IsMyReach(10));
}

// Works out both sides' numbers, index 0 own and 1 rival, then feeds logs, statistics, player data
// and the winner's row.
void CQuizTatouMatch::Result()
{
    int32_t correct[2], wrong[2], count[2], perfect[2];
    const int32_t answers = TatouMatchSystem_GetCorrectAnswerNum();
    for (int32_t p = 0; p < 2; p++) {
        wrong[p] = TatouMatchSystem_GetWrongNum(p);
        // correct keeps the right choices even beside a wrong one, while count drops to 0. Two
        // right and one wrong give correct 2, wrong 1, count 0.
        correct[p] = TatouMatchSystem_GetSelectNum(p) - wrong[p];
        count[p] = wrong[p] ? 0 : correct[p];
        perfect[p] = wrong[p] == 0 && correct[p] == answers ? 1 : 0;
    }
    Game_AddMyTumikasaneAnswer(correct[0], wrong[0]);
    Game_AddRivalTumikasaneAnswer(correct[1], wrong[1]);
    Report(161, count[0], "[CQuizTatouMatch]VSACT_TSUMIKASANE_SELF_SEIKAI:%d");
    if (perfect[0]) {
        Report(166, 0, "[CQuizTatouMatch]VSACT_TSUMIKASANE_SELF_PERFECT");
    }
    Report(162, count[1], "[CQuizTatouMatch]VSACT_TSUMIKASANE_PEER_SEIKAI:%d");
    if (perfect[1]) {
        Report(167, 0, "[CQuizTatouMatch]VSACT_TSUMIKASANE_PEER_PERFECT");
    }
    const int32_t w = TatouMatchSystem_GetResultCode();
    // Any wrong choice is recorded as a miss. An empty selection records nothing, and a perfect
    // win makes two entries, one for the win and one for the bonus.
    if (wrong[0]) {
        RecordAnswerStat(1, 10, 0);
    } else if (count[0] > 0) {
        if (w == 1) {
            RecordAnswerStat(0, 10, 0);
        }
        if (perfect[0]) {
            RecordAnswerStat(0, 5, 1);
        }
    }
    CPlayerData* own = Game_GetMyPlayerData();
    if (own != nullptr && !m_iTutorial) {
        const int32_t kind = QuizMgr_GetQuizKind();
        own->RecordQuizResult(kind, 0, perfect[0] || w == 1 ? 1 : 0, 0, -1, -1);
        // The grade is 1 for perfect, 2 for any wrong choice, and 0 for an incomplete or empty
        // selection without a wrong one.
        own->RecordQuizResult(kind, 9, perfect[0] ? 1 : wrong[0] ? 2 : 0, correct[0] + wrong[0], correct[0], -1);
    }
    // Selected and correct for the own side, the same for the rival, then the number of choices
    // and of correct answers.
    BookLog_Printf("-R%d,%d,%d,%d,%d,%d", correct[0] + wrong[0], correct[0], correct[1] + wrong[1], correct[1],
                   TatouMatchSystem_GetChoiceNum(), answers);
    for (const WinRow& r : kWinRows) {
        if (r.winner != w) {
            continue;
        }
        VsDetailLog_AddEvent(r.code, 0);
        DebugLog("%s", r.name);
        Reaction(r.reaction, 0, 0);
        if (r.points != 0) {
            QuizMgr_Event(r.points, kWinPoints, 0, 3);
            Lamp_SetPattern(int16_t(r.lamp));
        }
        SetQuizResult(r.result);
        GameMgr_SetQuizOutcome(r.outcome);
    }
}

void CQuizTatouMatch::Page1()
{
    if (Tutorial_GetSkipRequest()) {
        Tutorial_HideAll();
        // Cleared before leaving, or page 2 would take the same request as its own and end at
        // once.
        Tutorial_ClearSkipRequest();
        TatouMatchSystem_CloseInput();
        TatouMatchSystem_Delete();
        RequestState(TATOU_CHAPTER1B, 0);
        return;
    }
    static const float kBalloon[4][2] = {{375, 374}, {375, 534}, {647, 534}, {875, 616}};
    static const int32_t kTouched[3] = {0, 4, 5};
    const float t = GetStateTime();
    // Steps 0 to 7 are four pairs of balloon and touch, 8 to 11 the reveal, 12 and 13 the closing
    // waits.
    const int32_t step = m_iSubStep;
    if (step < 8) {
        // Balloon i after 30 frames (the decide button's after 60), the touch 18 frames later.
        const int32_t i = step / 2;
        if (step % 2 == 0 && t > (i == 3 ? 60.0f : 30.0f)) {
            Tutorial_ShowBalloon(0, 2, kBalloon[i][0], kBalloon[i][1]);
            NextStep();
        } else if (step % 2 == 1 && t > 18.0f) {
            if (i < 3) {
                TatouMatchSystem_ToggleSelect(kTouched[i]);
            } else {
                TatouMatchSystem_Decide();
                StopTimeLimit();
            }
            NextStep();
        }
        return;
    }
    if (step <= 11) {
        // Uses the same 30-frame limit as step 0 of TutorialReveal(), which advances the sub-step
        // in the call below. That makes the message appear once, and it must stay ahead of that
        // call.
        if (step == 8 && t > 30.0f) {
            Tutorial_HideBalloon(0);
            Tutorial_SetMessage("正解数が多いプレイヤーがポイント獲得です。");
            QuizFx_PlayVoice("system_mirk/mirk_100000225.adx", 1440);
        }
        TutorialReveal(step - 8, 5);
        return;
    }
    switch (step) {
    case 12:
        if (t > 90.0f) {
            Tutorial_SetPointer(0);
            NextStep();
        }
        break;
    default:
        if (t > 120.0f) {
            TatouMatchSystem_CloseInput();
            TatouMatchSystem_Delete();
            RequestState(TATOU_CHAPTER1B, 0);
        }
        break;
    }
}

void CQuizTatouMatch::TutorialReveal(int32_t step, int32_t reaction)
{
    const float t = GetStateTime();
    switch (step) {
    case 0:
        if (t > 30.0f) {
            TatouMatchSystem_StartReveal();
            Camera(1);
            // Judge() does not run in the tutorial, and page 2 reuses the counter page 1 ran up,
            // so it is reset here.
            m_iRevealIndex = 0;
            NextStep();
        }
        break;
    case 1:
        if (t > 60.0f) {
            NextStep();
        }
        break;
    case 2:
        if (Reveal(kLastReveal)) {
            NextStep();
        }
        break;
    default:
        if (t > 60.0f) {
            Camera(2);
            // Page 1 passes 5 and page 2 passes 6, the reactions of an own and a rival win in
            // kWinRows.
            Reaction(reaction, 0, 0);
            TatouMatchSystem_GetResult();
            NextStep();
        }
        break;
    }
}

void CQuizTatouMatch::Page2()
{
    if (Tutorial_GetSkipRequest()) {
        Tutorial_HideAll();
        Tutorial_ClearSkipRequest();
        Finish();
        // Past every step handled below, so the page stays idle and Finish() is not called again.
        m_iSubStep = 99;
        return;
    }
    const float t = GetStateTime();
    if (m_iSubStep <= 3) {
        if (m_iSubStep == 0 && t > 30.0f) {
            Tutorial_HideBalloon(0);
            Tutorial_SetFrameRect(220, 308, 495, 762);
        }
        TutorialReveal(m_iSubStep, 6);
        return;
    }
    switch (m_iSubStep) {
    case 4:
        if (t > 120.0f) {
            Finish();
            NextStep();
        }
        break;
    default: break;
    }
}

void CQuizTatouMatch::UpdateState()
{
    const float t = GetStateTime();
    const int32_t s = GetState();
    switch (s) {
    case TATOU_INIT:
        if (m_iTutorial) {
            RequestState(TATOU_CHAPTER1, 0);
        } else if (t > 60.0f) {
            RequestState(TATOU_READY, 0);
        }
        break;
    case TATOU_READY:
        StartTimeLimit(AnswerFrames(), 0, 1, 0);
        RequestState(TATOU_WAIT, 0);
        break;
    case TATOU_WAIT: {
        // Sub-step 0 lasts until the own selection is sent. A time-up merely decides; the sending
        // follows on a later update through the first branch.
        if (m_iSubStep == 0) {
            if (TatouMatchSystem_IsDecided()) {
                SendOwnDecision(kCodeSelection, TatouMatchSystem_GetSelectBits());
            } else if (IsTimeUp()) {
                // Whatever is selected goes out, nothing at all too.
                TatouMatchSystem_Decide();
            }
        } else if (TatouMatchSystem_IsBothDecided()) {
            RequestState(TATOU_JUDGE, 0);
        }
        if (!QuizMgr_CheckGameKind()) {
            QuizComm m;
            // Receive() has to come first, as it fills the fields tested after it. The sender test
            // drops the own message, which carries the same code.
            if (m.Receive() && m.m_Code == kCodeSelection && m.m_Sender != uint8_t(Quiz_GetMyMemberId())) {
                TatouMatchSystem_SetRivalSelectBits(uint16_t(m.m_ValueA));
                DebugLog("Set!");
            }
        } else if (!m_bCpuDecided) {
            // Runs down from the start of the wait, whether or not the own player has decided.
            // With a delay of 500 frames, an own decision at 200 is answered at about 500, one at
            // 550 at once.
            m_fCpuDelay -= FrameTimer_GetFrameDelta();
            if (TatouMatchSystem_IsDecided() && m_fCpuDelay <= 0.0f) {
                TatouMatchSystem_DecideCpu();
                m_bCpuDecided = 1;
                DebugLog("CPU Set!");
            }
        }
        break;
    }
    // Both judge states share these sub-steps; the deciding one waits longer for the last level
    // and then calls Decide().
    case TATOU_JUDGE:
    case TATOU_JUDGE_DECIDING: {
        const bool deciding = s == TATOU_JUDGE_DECIDING;
        switch (m_iSubStep) {
        case 0:
            if (t > 30.0f) {
                TatouMatchSystem_StartReveal();
                NextStep();
            }
            break;
        case 1:
            if (t > 60.0f) {
                NextStep();
            }
            break;
        case 2:
            if (Reveal(deciding ? kLastRevealDeciding : kLastReveal)) {
                NextStep();
                if (deciding) {
                    Decide();
                }
            }
            break;
        case 3:
            if (t > 90.0f) {
                TatouMatchSystem_GetResult();
                NextStep();
            }
            break;
        default:
            if (t > 60.0f) {
                RequestState(TATOU_RESULT, 0);
            }
            break;
        }
        break;
    }
    case TATOU_DECIDED:
        if (m_iSubStep == 0 && t > 120.0f) {
            PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
            NextStep();
        } else if (m_iSubStep == 1 && t > 90.0f) {
            RequestState(TATOU_FINISH, 0);
        }
        break;
    case TATOU_RESULT:
        if (t > 90.0f) {
            RequestState(TATOU_FINISH, 0);
        }
        break;
    case TATOU_FINISH:
        // The sub-step test keeps Finish() to one call while the state goes on being updated.
        if (t > 20.0f && m_iSubStep == 0) {
            Finish();
            NextStep();
        }
        break;
    case TATOU_CHAPTER1: Page1(); break;
    case TATOU_CHAPTER1B: Page2(); break;
    default: break;
    }
}

void CQuizTatouMatch::ExitState()
{
    switch (GetState()) {
    case TATOU_WAIT:
        StopSeqTimeout();
        if (!m_iTutorial) {
            GuideMgr_FadeOut();
        }
        break;
    case TATOU_JUDGE:
        // Takes back the Camera(1) of Judge(). This also runs when Judge() hands over to the
        // deciding state, which starts its own timeout afterwards.
        Camera(2);
        StopSeqTimeout();
        break;
    case TATOU_JUDGE_DECIDING:
    case TATOU_DECIDED: StopSeqTimeout(); break;
    case TATOU_RESULT: m_pPanel->Command(ANSCMD_CLOSE, 0, 0); break;
    default: break;
    }
}
