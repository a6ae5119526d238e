// dividealike4p.cpp -- the four-player divide-the-points quiz: the pot and chance opening, choices
// and double-ups (own, received, the party master's CPUs), the sit-out punches, the shared pot and
// the records; its two-question tutorial is dividealike4p_tutorial.cpp
//
// [mode] [messages] [ready] [select] [judge] [result]
#include "quiz/modes4p/dividealike4p.h"

#include <iterator>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/simul4p.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/dividealike.h"
#include "quizdata/quizmgr.h"
#include "resource/soundmgr.h"

using namespace simul4p;
using steps4p::NEXT;
using steps4p::ScriptStep;
using steps4p::STAY;

namespace {

constexpr const char* kCls = "[CQuiz4PDivideAlike]";
// Passed as the first argument of both RecordQuizResult calls.
constexpr int32_t kKind = 27;
// Points shared by those who are right. The division drops the remainder: one gets 20, two get 10,
// three get 6 and four get 5.
constexpr int32_t kPot = 20;
constexpr int32_t kIdle = 1100;
// Remaining answer time at which undecided members start their hurry reaction.
constexpr float kHurryFrames = 180.0f;
// Added to the answer time for the sequence timeout, so that the double-up choice, at most 330
// frames, still fits after a late answer.
constexpr float kSelectExtraFrames = 830.0f;
constexpr float kFirstDoubleUpFrames = 330.0f, kDoubleUpFrames = 210.0f;
// Lower bound for a CPU's delay, so that it does not decide in the first moments of the selection.
constexpr int32_t kCpuMinDelay = 20;
constexpr int32_t PASS = CDivideAlikeSystem::PASS, REST = CDivideAlikeSystem::REST;

} // namespace

// ---- [mode]

CQuiz4PDivideAlike::CQuiz4PDivideAlike(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    // Both objects are created here and handed to KillWith in Kill, so they share the life of the
    // mode.
    m_pPanel = new CAnswerPanelQuestion(this);
    m_pDivideSystem = new CDivideAlikeSystem(this);
    RequestState(DIVIDE_ALIKE_QUESTION, 0);
    m_pDivideSystem->m_iPoint = kPot;
    if (m_iTutorial) {
        Tutorial_SetMessage("正解したプレイヤーで得点を山分けするクイズです。");
        QuizFx_PlayVoice("system_mirk/600000078.adx", 814);
    }
}

CQuiz4PDivideAlike::~CQuiz4PDivideAlike()
{
    // Outside the tutorial the plates are put back by UpdateResult instead, and just when the quiz
    // option is set.
    if (m_iTutorial) {
        ResetPlates();
    }
}

// The panel and the rule system go with the mode (killed here, while both still stand).
void CQuiz4PDivideAlike::Kill() { KillWith(this, m_pPanel, m_pDivideSystem); }

// The seat displays back to idle, and each member's plate of group 1 back to the plain kind.
void CQuiz4PDivideAlike::ResetPlates()
{
    for (int32_t i = 0; i < 4; i++) {
        Request(SLOT_CHARA + i, 3, kIdle);
    }
    for (int32_t i = 0; i < 4; i++) {
        // A seat without a plate in group 1 is passed over.
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(i, 1)) {
            GameMgr2_StopPlateEffects(0);
            plate->ChangeKind(3);
        }
    }
}

void CQuiz4PDivideAlike::Draw() { DrawWithQuestion(m_pDivideSystem, m_bDrawQuestion != 0); }

float CQuiz4PDivideAlike::AnswerFrames() { return simul4p::AnswerFrames(this); }
int32_t CQuiz4PDivideAlike::Count(int32_t result) const
{
    // Result codes as the judge steps use them: 1 is wrong, 3 is right, 4 sat out and 2 is none of
    // these. Without a rule system the count is 0, which sends JudgePunch and JudgeShare along
    // their skipping branches.
    return m_pDivideSystem != nullptr ? m_pDivideSystem->CountResult(result) : 0;
}

// True means the rule system is missing; the calling step then skips its work or jumps ahead, so
// the script still reaches its end.
bool CQuiz4PDivideAlike::NoSystem(const char* step)
{
    if (m_pDivideSystem != nullptr) {
        return false;
    }
    // Without its rule system the quiz goes on rather than waiting for ever.
    DebugLog("%s%s: no rule system", kCls, step);
    return true;
}

void CQuiz4PDivideAlike::InitState()
{
    // LogEntry gets these names with the first state and their count, so their order has to follow
    // the state numbers.
    static const char* const kNames[] = {
        "DIVIDE_ALIKE_QUESTION", "DIVIDE_ALIKE_READY",  "DIVIDE_ALIKE_SELECT",           "DIVIDE_ALIKE_JUDGE",
        "DIVIDE_ALIKE_RESULT",   "DIVIDE_ALIKE_FINISH", "DIVIDE_ALIKE_TUTORIAL_CHAPTER1"};
    const int32_t s = GetState();
    LogEntry(kCls, kNames, DIVIDE_ALIKE_QUESTION, int32_t(std::size(kNames)), s);
    switch (s) {
    case DIVIDE_ALIKE_QUESTION:
        // The question has to be loaded first, because SetQuestion below reads it from the panel.
        LoadPanelQuestion(this);
        if (m_pDivideSystem != nullptr) {
            QuizMgr_SubCommand(kPunch, 0, 0);
            m_pDivideSystem->ShowScoreboard();
            m_pDivideSystem->SetQuestion(&m_pPanel->m_Question, m_iQuestionId, m_iSeed, m_iTutorial);
            m_pDivideSystem->m_bQuestionSet = 1;
        }
        break;
    case DIVIDE_ALIKE_SELECT: EnterSelect(); break;
    case DIVIDE_ALIKE_JUDGE:
        // Stopped again in ExitState, as is the timeout started by EnterSelect.
        StartSeqTimeout(900.0f);
        Request(SLOT_COMMON, 3, 4000);
        break;
    case DIVIDE_ALIKE_RESULT: RecordResult(); break;
    case DIVIDE_ALIKE_FINISH: m_pPanel->Command(ANSCMD_CLOSE, 0, 0); break;
    default: break;
    }
}

void CQuiz4PDivideAlike::UpdateState()
{
    using M = CQuiz4PDivideAlike;
    // Rows hold a step number, a frame count and an action. The actions answer NEXT, STAY or the
    // number of the row to go to, so renumbering a row means changing those return values as well.
    // The numbers need not be consecutive: ReadyButtons goes from 8 to 10.
    static const ScriptStep<M> kReady[] = {
        {0, 0.0f, nullptr},
        {1, 0.0f, &M::ReadyPoints},
        {2, 0.0f, &M::ReadyRule},
        {3, 120.0f, &M::ReadyHideRule},
        {4, 0.0f, &M::ReadyChance},
        {5, 84.0f, nullptr},
        {6, 36.0f, &M::ReadyHideChance},
        {7, 15.0f, nullptr},
        {8, 0.0f, &M::ReadyButtons},
        {10, 0.0f, &M::ReadyEnd},
    };
    // The path depends on the results. With nobody right or wrong, row 4 jumps to 18 or 20. With
    // all four wrong it runs 6, 9, back to 8, then 10 and 20. With some wrong it runs 6, 7, 8, 10,
    // and with none wrong 6 goes straight to 10. Row 10 goes on to the sharing if somebody is
    // right, otherwise to 20, where the paths meet again.
    static const ScriptStep<M> kJudge[] = {
        {0, 0.0f, nullptr},           {1, 0.0f, &M::JudgeCards},   {2, 0.0f, nullptr},
        {3, 90.0f, nullptr},          {4, 0.0f, &M::JudgeResults}, {5, 125.99999f, &M::JudgePenalties},
        {6, 20.0f, &M::JudgePunch},   {7, 13.0f, &M::JudgeHit},    {8, 84.0f, &M::JudgeMarks},
        {9, 18.0f, &M::JudgeMiss},    {10, 0.0f, &M::JudgeShare},  {11, 0.0f, nullptr},
        {12, 48.0f, &M::JudgeSplit},  {13, 42.0f, &M::JudgeBalls}, {14, 50.0f, nullptr, nullptr, &M::JudgeMoveBalls},
        {15, 0.0f, &M::JudgeDoubled}, {16, 90.0f, nullptr},        {17, 0.0f, &M::JudgePoints},
        {18, 0.0f, &M::JudgeMistake}, {19, 54.0f, nullptr},        {20, 78.0f, &M::JudgeClose},
        {21, 0.0f, nullptr},          {22, 0.0f, &M::JudgeEnd},
    };
    // The numbers are grouped in hundreds by part of the lesson. JudgeMoveBalls and JudgePoints
    // are shared with kJudge, so a change to either affects both the lesson and the real judging.
    static const ScriptStep<M> kTutorial[] = {
        {0, 50.0f, &M::TutorialOpen},
        {1, 40.0f, &M::TutorialOthers},
        {2, 80.0f, &M::TutorialBalloon},
        {3, 20.0f, &M::TutorialPick},
        {4, 40.0f, &M::TutorialHideBalloon},
        {5, 40.0f, &M::TutorialBalloon},
        {6, 20.0f, &M::TutorialKeep},
        {7, 78.0f, &M::TutorialJudge},
        {100, 12.0f, &M::TutorialCards},
        {101, 90.0f, &M::TutorialResults},
        {102, 130.0f, &M::TutorialPenalties},
        {103, 40.0f, &M::PunchWrong},
        {104, 13.0f, &M::HitWrong},
        {105, 42.0f, nullptr},
        {106, 70.0f, &M::TutorialMarks},
        {107, 0.0f, nullptr},
        {108, 0.0f, nullptr},
        {109, 20.0f, nullptr},
        {110, 90.0f, &M::TutorialReset},
        {200, 0.0f, &M::TutorialSecond},
        {201, 120.0f, &M::TutorialBalloon},
        {202, 20.0f, &M::TutorialPick2},
        {203, 60.0f, &M::TutorialHideBalloon},
        {204, 100.0f, &M::TutorialBalloon},
        {205, 20.0f, &M::TutorialDouble},
        {206, 80.0f, &M::TutorialJudge2},
        {300, 90.0f, &M::TutorialCards},
        {301, 80.0f, &M::TutorialResults},
        {302, 80.0f, &M::TutorialShare},
        {303, 72.0f, &M::TutorialSplit},
        {304, 36.0f, &M::TutorialBalls},
        {305, 50.0f, nullptr, nullptr, &M::JudgeMoveBalls},
        {306, 0.0f, &M::TutorialDoubled},
        {307, 78.0f, &M::JudgePoints},
        {308, 66.0f, &M::TutorialClose},
        {400, 90.0f, &M::TutorialEnd},
    };
    const float t = GetStateTime();
    switch (GetState()) {
    case DIVIDE_ALIKE_QUESTION:
        // The state is left once its time has moved past zero, not at the moment of entry.
        if (t > 0.0f) {
            RequestState(m_iTutorial ? DIVIDE_ALIKE_TUTORIAL_CHAPTER1 : DIVIDE_ALIKE_READY, 0);
        }
        break;
    case DIVIDE_ALIKE_READY: steps4p::RunScript(this, kReady); break;
    case DIVIDE_ALIKE_SELECT: UpdateSelect(); break;
    case DIVIDE_ALIKE_JUDGE: steps4p::RunScript(this, kJudge); break;
    case DIVIDE_ALIKE_RESULT: UpdateResult(); break;
    case DIVIDE_ALIKE_FINISH: UpdateFinish(this); break;
    case DIVIDE_ALIKE_TUTORIAL_CHAPTER1: steps4p::RunScript(this, kTutorial); break;
    default: break;
    }
}

void CQuiz4PDivideAlike::ExitState()
{
    if (GetState() == DIVIDE_ALIKE_SELECT) {
        StopSeqTimeout();
        // An all-zero rectangle array replaces the area set by EnterSelect, and the touch mode
        // goes back to 0.
        const float none[8] = {};
        ChrMgr_SetTouchExclusion(none);
        CharaTouch_SetMode(0, 0);
    } else if (GetState() == DIVIDE_ALIKE_JUDGE) {
        StopSeqTimeout();
    }
}

// ---- [messages]

void CQuiz4PDivideAlike::SendMessage(int32_t member, int32_t value)
{
    Send(kCls, "SendMessage", CODE_VALUE, member, value);
    // The own member's choice is already in the rule system when it is sent, so it is stored here
    // for other members alone, such as the CPUs decided in CpuDecisions.
    if (member != Game_GetMyMemberNo() && m_pDivideSystem != nullptr && member >= 0 && member < 4) {
        m_pDivideSystem->SetSelectID(member, value);
        // Marks the hurry reaction as done, so UpdateSelect does not play it after the answer.
        m_abHurryShown[member] = 1;
        CharaAction(4, member);
    }
}

void CQuiz4PDivideAlike::SendMessage_DoubleUp(int32_t member, int32_t value)
{
    Send(kCls, "SendMessage_DoubleUp", CODE_VALUE2, member, value);
    // As in SendMessage, the own value is already stored and is just sent.
    if (member != Game_GetMyMemberNo() && m_pDivideSystem != nullptr) {
        m_pDivideSystem->SetSelectDoubleUp(member, value);
    }
}

void CQuiz4PDivideAlike::CheckMessage()
{
    QuizComm m;
    // Handles at most one message per call; UpdateSelect calls this once per pass, so several
    // waiting messages are spread over several passes.
    if (m.Receive()) {
        ApplyReceived(m);
    }
}

void CQuiz4PDivideAlike::ApplyReceived(const QuizComm& m)
{
    int32_t code = 0, member = 0, value = 0;
    // Messages that do not decode are dropped, as is everything while there is no rule system.
    if (!Decode(m, &code, &member, &value) || m_pDivideSystem == nullptr) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    if (code == CODE_VALUE) {
        DebugLog("%sCheckMessage %d,%d", kCls, member, value);
        // The first valid choice counts. -1 means undecided, so a repeated message changes
        // nothing, and neither does a message about the own member or a value that is not a
        // selection.
        if (member != own && m_pDivideSystem->GetSelectID(member) == -1 && m_pDivideSystem->IsSelection(value)) {
            m_pDivideSystem->SetSelectID(member, value);
            CharaAction(4, member);
        }
    } else if (code == CODE_VALUE2) {
        DebugLog("%sCheckMessage_DoubleUp %d,%d", kCls, member, value);
        // Same rule for the double-up, where 0 is no and 1 is yes.
        if (member != own && m_pDivideSystem->GetSelectDoubleUp(member) == -1 && (value == 0 || value == 1)) {
            m_pDivideSystem->SetSelectDoubleUp(member, value);
        }
    }
}

void CQuiz4PDivideAlike::CharaAction(int32_t type, int32_t member)
{
    DebugLog("[CQuiz4PDivideAlike] CharaAction:eType %d,iMemberID %d", type, member);
    CDivideAlikeSystem* s = m_pDivideSystem;
    if (s == nullptr || member < 0 || member > 3) {
        return;
    }
    // The display slot goes by table position, while the results and the wall effects go by member
    // number.
    const int32_t slot = SLOT_CHARA + PosOf(member);
    const bool own = member == Game_GetMyMemberNo();
    // Has meaning for types 5 and 6, which are played after Judge has filled in the results.
    const int32_t r = s->m_iResult[member];
    switch (type) {
    case 1: RequestReaction(slot, 3, 3400); break;
    case 2:
        RequestReaction(slot, 3, 3500);
        m_abHurryShown[member] = 1;
        break;
    case 3: RequestReaction(slot, 3, jbRandomFloat(10.0f) > 5.0f ? 8600 : 8601); break;
    case 4:
        // A member who sits out made no choice and gets no answering reaction.
        if (s->GetSelectID(member) != REST) {
            // The speed class is kept, because the right and wrong reactions of type 5 pick their
            // variant from it later.
            m_aiSpeedClass[member] = SpeedClass(m_fTimeLeft);
            RequestReaction(slot, 3, ByClass(4400, m_aiSpeedClass[member]));
        }
        break;
    case 5:
        if (r == 3) {
            RequestReaction(slot, 3, ByClass(5400, m_aiSpeedClass[member]));
            if (own) {
                Lamp_SetPattern(14);
            }
            TableDspMgr_SetWallEffect(member, 1, 1);
        } else if (r == 1) {
            // A wrong answer for which GetSameAnswerNum gives 1 has its own reaction; other wrong
            // answers go by speed class.
            RequestReaction(slot, 3, s->GetSameAnswerNum(member) == 1 ? 8200 : ByClass(6400, m_aiSpeedClass[member]));
            if (own) {
                Lamp_SetPattern(15);
            }
            TableDspMgr_SetWallEffect(member, 2, 1);
        }
        break;
    case 6:
        if (r == 3) {
            RequestReaction(slot, 3, 7100);
        }
        break;
    default: break;
    }
}

// ---- [ready]

int32_t CQuiz4PDivideAlike::ReadyPoints()
{
    if (!NoSystem("READY")) {
        m_pDivideSystem->ShowPoints();
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::ReadyRule()
{
    // The rule is shown in the first quiz alone, where the number is 0. Later quizzes skip rows 2
    // and 3 of the display and go on with the chance at row 4.
    if (NoSystem("READY") || GameMgr2_GetQuizNo() != 0) {
        return 4;
    }
    m_pDivideSystem->ShowRule();
    return 3;
}

int32_t CQuiz4PDivideAlike::ReadyHideRule()
{
    if (!NoSystem("READY")) {
        m_pDivideSystem->HideRule();
    }
    return NEXT;
}

// Without an emblem the 84-frame row 5 is skipped. Both ways pass through row 6, which has to run
// because it also closes the points.
int32_t CQuiz4PDivideAlike::ReadyChance() { return !NoSystem("READY") && m_pDivideSystem->ShowChanceEmblem() ? 5 : 6; }

int32_t CQuiz4PDivideAlike::ReadyHideChance()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->HideChanceEmblem();
        m_pDivideSystem->ClosePoints();
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::ReadyButtons()
{
    if (!NoSystem("READY")) {
        m_pDivideSystem->ShowBase();
        m_pDivideSystem->LayoutButtons();
        // From here Draw includes the question, until JudgeShare switches it off for the sharing
        // display.
        m_bDrawQuestion = 1;
    }
    return 10;
}

int32_t CQuiz4PDivideAlike::ReadyEnd()
{
    RequestState(DIVIDE_ALIKE_SELECT, 0);
    return NEXT;
}

// ---- [select]

void CQuiz4PDivideAlike::EnterSelect()
{
    const float frames = AnswerFrames();
    // This timeout covers the whole state, while StartTimeLimit below covers the choice alone.
    StartSeqTimeout(frames + kSelectExtraFrames);
    StartTimeLimit(frames, 0, 1, -1);
    Request(SLOT_COMMON, 3, 3000);
    m_fAnswerTimer = frames;
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t p = 0; p < 4 && m_pDivideSystem != nullptr; p++) {
        const int32_t m = MemberAt(p);
        int32_t value = 1;
        if (QuizMgr_SubQuery(kSitOutQuery, m, 0) > 0) {
            // Choice and double-up are both filled in at once. SelectWait therefore does not wait
            // for this member, and CpuDecisions finds nothing left to decide.
            m_pDivideSystem->SetSelectID(m, REST);
            m_pDivideSystem->SetSelectDoubleUp(m, 0);
            value = 0;
        } else {
            CharaAction(1, m);
        }
        if (m == own) {
            // The own input state is 0 for no input and 1 for the choice; SelectSend sets 2 for
            // the double-up.
            m_pDivideSystem->m_iInputState = value;
        }
    }
    const int32_t limit = int32_t(frames);
    for (int32_t i = 0; i < 4; i++) {
        const CPlayerData* p = Game_GetSeatPlayerData(i);
        const int32_t delay =
            int32_t(CpuDelay(float(limit), p != nullptr && p->GetShownPlayerType() == PLAYERTYPE_CPU));
        // Stored as time remaining, to be compared with the falling m_fAnswerTimer. With a limit
        // of 1200, a delay of 300 gives 900, a delay of 5 is raised to 20 and gives 1180, and a
        // delay of 2000 is cut to the limit and gives 0.
        m_afCpuTime[i] = float(limit - WzMisc::Clamp(delay, kCpuMinDelay, limit));
    }
    GuideMgr_FadeIn(4);
    const float rects[8] = {230.0f, 320.0f, 960.0f, 635.0f};
    ChrMgr_SetTouchExclusion(rects);
    CharaTouch_SetMode(1, 0);
}

void CQuiz4PDivideAlike::UpdateSelect()
{
    using M = CQuiz4PDivideAlike;
    static const ScriptStep<M> kSteps[] = {
        {0, 0.0f, &M::SelectBranch},       {1, 0.0f, &M::SelectOwn},      {2, 0.0f, &M::SelectSend},
        {3, 0.0f, &M::SelectDoubleUpOpen}, {4, 0.0f, &M::SelectDoubleUp}, {5, 0.0f, &M::SelectSendDoubleUp},
        {6, 15.0f, &M::SelectWait},        {7, 0.0f, &M::SelectEnd},
    };
    // Keeps falling through the double-up and the wait, so it can go below zero.
    m_fAnswerTimer -= FrameTimer_GetFrameDelta();
    if (m_fAnswerTimer <= kHurryFrames && m_pDivideSystem != nullptr) {
        for (int32_t p = 0; p < 4; p++) {
            const int32_t m = MemberAt(p);
            // Shown once per member, since CharaAction type 2 sets the flag, and not to anyone who
            // has already chosen.
            if (m >= 0 && m < 4 && m_pDivideSystem->GetSelectID(m) == -1 && !m_abHurryShown[m]) {
                CharaAction(2, m);
            }
        }
    }
    // The own steps run before the CPUs and the received messages, so a decision made below is
    // seen by SelectWait in the next pass at the earliest.
    steps4p::RunScript(this, kSteps);
    CpuDecisions();
    CheckMessage();
}

int32_t CQuiz4PDivideAlike::SelectBranch()
{
    if (m_pDivideSystem == nullptr) {
        return NEXT;
    }
    // A member who sits out already has a double-up value from EnterSelect, so the waiting for a
    // choice is skipped and the filled-in value is sent.
    return m_pDivideSystem->GetSelectDoubleUp(Game_GetMyMemberNo()) == -1 ? 1 : 2;
}

int32_t CQuiz4PDivideAlike::SelectOwn()
{
    CDivideAlikeSystem* s = m_pDivideSystem;
    const int32_t own = Game_GetMyMemberNo();
    if (s == nullptr) {
        return NEXT;
    }
    if (s->GetSelectID(own) == -1) {
        if (IsTimeUp()) {
            // The step stays even after the time is up; the choice is read on a later pass, once
            // GetSelectID no longer gives -1.
            s->TimeUp();
        }
        return STAY;
    }
    StopTimeLimit();
    const float limit = AnswerFrames();
    // Converts frames used into hundredths of a second at 60 frames per second: with a limit of
    // 1200 and 900 left, 300 frames become 500. The clamp keeps the result between 0 and the full
    // limit, as the timer can be negative.
    GameMgr2_SendAnswerTime(own, int32_t((limit - WzMisc::ClampF(m_fAnswerTimer, 0.0f, limit)) * 100.0f / 60.0f));
    return NEXT;
}

int32_t CQuiz4PDivideAlike::SelectSend()
{
    CDivideAlikeSystem* s = m_pDivideSystem;
    const int32_t own = Game_GetMyMemberNo();
    if (s == nullptr) {
        return NEXT;
    }
    if (own >= 0 && own < 4) {
        m_abHurryShown[own] = 1;
    }
    // SendMessage does not play the reaction for the own member, so it is played here afterwards.
    SendMessage(own, s->GetSelectID(own));
    if (s->GetSelectID(own) != REST) {
        CharaAction(4, own);
    }
    // If the double-up is already settled, as for a member who sits out, its choice is skipped and
    // row 5 sends the value.
    if (s->GetSelectDoubleUp(own) == -1) {
        s->m_iInputState = 2;
        return 3;
    }
    s->m_iInputState = 0;
    return 5;
}

int32_t CQuiz4PDivideAlike::SelectDoubleUpOpen()
{
    if (m_pDivideSystem != nullptr) {
        // The time is longer when the guide has to be shown as well.
        StartTimeLimit(m_pDivideSystem->IsDoubleUpGuideNeeded() ? kFirstDoubleUpFrames : kDoubleUpFrames, 0, 1, -1);
        m_pDivideSystem->ShowDoubleUpChoice(0);
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::SelectDoubleUp()
{
    CDivideAlikeSystem* s = m_pDivideSystem;
    if (s == nullptr) {
        return NEXT;
    }
    // Works like SelectOwn: stays until a value is there, and lets the rule system act when the
    // time is up.
    if (s->GetSelectDoubleUp(Game_GetMyMemberNo()) == -1) {
        if (IsTimeUp()) {
            s->TimeUpDoubleUp();
        }
        return STAY;
    }
    StopTimeLimit();
    return NEXT;
}

int32_t CQuiz4PDivideAlike::SelectSendDoubleUp()
{
    if (m_pDivideSystem != nullptr) {
        const int32_t own = Game_GetMyMemberNo();
        // A 0 is sent too, because the double-up counts as undecided while it is -1.
        SendMessage_DoubleUp(own, m_pDivideSystem->GetSelectDoubleUp(own));
        m_pDivideSystem->ShowWait();
    }
    GuideMgr_FadeOut();
    return NEXT;
}

int32_t CQuiz4PDivideAlike::SelectWait()
{
    CDivideAlikeSystem* s = m_pDivideSystem;
    if (s == nullptr) {
        return NEXT;
    }
    s->ShowDoubleUpEmblems();
    // Both values of all members must be in before Judge runs, since the later steps rely on its
    // results.
    if (s->CountUndecidedSelections() > 0 || s->CountUndecidedDoubleUps() > 0) {
        s->UpdateWait();
        return STAY;
    }
    s->HideWait();
    s->CloseButtons();
    s->Judge();
    // A member who sits out never went through SelectOwn, so the limit started in EnterSelect may
    // still be running.
    StopTimeLimit();
    return NEXT;
}

int32_t CQuiz4PDivideAlike::SelectEnd()
{
    RequestState(DIVIDE_ALIKE_JUDGE, 0);
    return NEXT;
}

void CQuiz4PDivideAlike::CpuDecisions()
{
    CDivideAlikeSystem* s = m_pDivideSystem;
    if (s == nullptr) {
        return;
    }
    const float limit = AnswerFrames();
    ForDueCpus(kCls, m_fAnswerTimer, m_afCpuTime, [&](int32_t m, float at) {
        // SendMessage stores the choice at once, so the next time this CPU is due the second
        // branch settles its double-up. One call therefore makes one of the two decisions.
        if (s->GetSelectID(m) == -1) {
            const int32_t choice = s->GetCPUSelectID(m);
            // Uses the planned time rather than the current timer: with a limit of 1200 and 900
            // planned, 300 frames are sent as 500.
            GameMgr2_SendAnswerTime(m, int32_t((limit - at) / 60.0f * 100.0f));
            SendMessage(m, choice);
        } else if (s->GetSelectDoubleUp(m) == -1) {
            // A CPU that passed has nothing to double, so it sends 0 without being asked.
            SendMessage_DoubleUp(m, s->GetSelectID(m) == PASS ? 0 : s->GetCPUSelectDoubleUp(m));
        }
    });
}

// ---- [judge]

void CQuiz4PDivideAlike::Penalties()
{
    CDivideAlikeSystem* s = m_pDivideSystem;
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t m = 0; m < 4; m++) {
        // A wrong answer alone is punished: the member is marked to sit out, and with a double-up
        // also loses half the score.
        if (s->m_iResult[m] != 1) {
            continue;
        }
        QuizMgr_SubCommand(kSitOut, m, 1);
        if (s->GetSelectDoubleUp(m) == 1) {
            // Integer division rounds the loss down: 45 loses 22 and keeps 23. Scores of 1 or less
            // lose nothing.
            const int32_t half = GameMgr2_GetScore(m) / 2;
            if (half > 0) {
                GameMgr2_AddScore(m, -half, 0, 1);
            }
        }
        if (m == own) {
            RecordAnswerStat(1, 10, 0);
        }
    }
    // This comes after the loop because it takes back the marks just set. The halved scores stay
    // halved.
    if (Count(1) == 4) {
        for (int32_t m = 0; m < 4; m++) {
            QuizMgr_SubCommand(kSitOut, m, 0); // nobody sits out after a question all got wrong
        }
    }
}

void CQuiz4PDivideAlike::ClearSitOuts()
{
    for (int32_t m = 0; m < 4 && m_pDivideSystem != nullptr; m++) {
        const int32_t r = m_pDivideSystem->m_iResult[m];
        // Right, passed over or already sat out: the mark is lifted. Wrong answers keep theirs, so
        // those members sit out next.
        if (r == 2 || r == 3 || r == 4) {
            QuizMgr_SubCommand(kSitOut, m, 0);
        }
    }
}

void CQuiz4PDivideAlike::SharePoints()
{
    CDivideAlikeSystem* s = m_pDivideSystem;
    const int32_t n = Count(3);
    const int32_t own = Game_GetMyMemberNo();
    // The test for n > 0 also keeps the division below from running with nobody right.
    for (int32_t m = 0; m < 4 && s != nullptr && n > 0; m++) {
        if (s->m_iResult[m] != 3) {
            continue;
        }
        // The pot is divided before it is doubled: with three right, 20 / 3 is 6 and a double-up
        // makes 12, not 13. The doubled part comes on top of the pot and takes nothing from the
        // others.
        const int32_t share = s->m_iPoint / n * (s->GetSelectDoubleUp(m) == 1 ? 2 : 1);
        GameMgr2_AddScore(m, share, 0, 1);
        if (m == own) {
            RecordAnswerStat(0, share, 0);
        }
        CharaAction(6, m);
        if (m == own) {
            Lamp_SetPattern(14);
        }
    }
}

int32_t CQuiz4PDivideAlike::JudgeCards()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowAnswerCards();
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::JudgeResults()
{
    if (NoSystem("JUDGE")) {
        // Row 20 lies behind the steps that use the rule system without a check of their own, such
        // as JudgePenalties.
        return 20;
    }
    m_pDivideSystem->ShowResults();
    for (int32_t m = 0; m < 4; m++) {
        CharaAction(5, m);
    }
    if (Count(2) + Count(4) == 4) {
        // Nobody was right or wrong. The miss display at row 18 is left out when just one member
        // had a result of 2 and the other three sat out.
        return Count(2) == 1 ? 20 : 18;
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::JudgePenalties()
{
    // Runs before the punch, so the scores and sit-out marks are settled by the time the display
    // starts.
    Penalties();
    m_pDivideSystem->CloseMemberMarks(1);
    return NEXT;
}

int32_t CQuiz4PDivideAlike::JudgePunch()
{
    const int32_t wrong = Count(1);
    if (wrong == 4) {
        QuizMgr_SubCommand(kPunch, 3, 0);
        m_pDivideSystem->ShowMissSilent();
        QuizFx_PlaySe("se/486_launch_punch.adx", 133);
        // Goes to row 9 for the miss sound; JudgeMiss then returns to row 8, which leads on to 10.
        return 9;
    }
    // With the quiz option set the punch is left out, as UpdateResult lifts the sit-outs anyway.
    if (wrong == 0 || GameMgr2_GetQuizOption()) {
        return 10;
    }
    PunchWrong();
    return 7;
}

int32_t CQuiz4PDivideAlike::JudgeHit()
{
    HitWrong();
    return NEXT;
}

int32_t CQuiz4PDivideAlike::JudgeMarks()
{
    // With all four wrong Penalties has already cleared the marks, so there is nothing to update.
    if (Count(1) != 4) {
        ClearSitOuts();
        QuizMgr_SubCommand(kSitOutMarks, 0, 0);
        QuizMgr_SubCommand(kSitOutMarks, 1, 0);
    }
    return 10;
}

int32_t CQuiz4PDivideAlike::JudgeMiss()
{
    if (Count(1) == 4) {
        QuizFx_PlaySe("se/488_punch_miss.adx", 135);
    }
    // A step back on purpose: JudgeMarks at 8 then goes to 10, so the script does not come here
    // twice.
    return 8;
}

int32_t CQuiz4PDivideAlike::JudgeShare()
{
    if (Count(3) > 0 && m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowShare();
        // Takes the question out of Draw while the points are shared out.
        m_bDrawQuestion = 0;
        return NEXT;
    }
    return 20;
}

int32_t CQuiz4PDivideAlike::JudgeSplit()
{
    m_pDivideSystem->ShowSplit(0);
    m_pDivideSystem->ShowTokutenText();
    return NEXT;
}

int32_t CQuiz4PDivideAlike::JudgeBalls()
{
    m_pDivideSystem->SplitBalls();
    return NEXT;
}

void CQuiz4PDivideAlike::JudgeMoveBalls()
{
    if (m_pDivideSystem != nullptr) {
        // Called from the fifth field of its row, in kJudge and in kTutorial, with the state time
        // as the position in the movement.
        m_pDivideSystem->MoveBalls(GetStateTime());
    }
}

int32_t CQuiz4PDivideAlike::JudgeDoubled()
{
    if (m_pDivideSystem->UpdateDoubleUpEmblems()) {
        SoundMgr_PlaySeMax("se/349_bonus.adx", QUIZ_ROW_SE, 34, 1);
        // Row 16 holds the doubled emblems for 90 frames; without a double-up it is skipped.
        return 16;
    }
    return 17;
}

int32_t CQuiz4PDivideAlike::JudgePoints()
{
    ShowMark(QJUDGE_BONUS, 0);
    SharePoints();
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->HideBalls();
        m_pDivideSystem->CloseMemberMarks(2);
    }
    // The judging jumps over the miss rows 18 and 19. The tutorial has its own numbering and
    // simply goes on to its next row.
    return GetState() == DIVIDE_ALIKE_JUDGE ? 20 : NEXT;
}

int32_t CQuiz4PDivideAlike::JudgeMistake()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->CloseMemberMarks(1);
        m_pDivideSystem->ShowMiss();
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::JudgeClose()
{
    if (m_pDivideSystem != nullptr) {
        // All paths end here, so this also hides things that a given path never showed.
        m_pDivideSystem->HideAnswerCards();
        m_pDivideSystem->HideMiss();
        m_pDivideSystem->HidePoints();
        m_pDivideSystem->HideTokutenText();
    }
    // Needed again because the paths that jump to 10, 18 or 20 skip the clearing in JudgeMarks.
    ClearSitOuts();
    QuizMgr_SubCommand(kUsedMarks, 0, 0);
    TableDspMgr_SetWallEffect(-1, 4, 2);
    QuizMgr_SubCommand(kSitOutMarks, 1, 0);
    return NEXT;
}

int32_t CQuiz4PDivideAlike::JudgeEnd()
{
    RequestState(DIVIDE_ALIKE_RESULT, 0);
    return NEXT;
}

// ---- [result]

void CQuiz4PDivideAlike::RecordResult()
{
    CDivideAlikeSystem* s = m_pDivideSystem;
    if (s == nullptr) {
        return;
    }
    // Passes on how many members were right.
    QuizMgr_SubCommand(kNextQuiz, Count(3), 0);
    s->HideScoreboard();
    const int32_t own = Game_GetMyMemberNo();
    // The player record is kept for the own player alone; the play log further down covers all
    // four members.
    if (CPlayerData* me = Game_GetMyPlayerData(); me != nullptr && own >= 0 && own < 4) {
        const int32_t r = s->m_iResult[own];
        const int32_t doubled = s->GetSelectDoubleUp(own) == 1 ? 1 : 0;
        const int32_t bigChance = Count(4) == 3 ? 1 : 0;
        // Right is 1, wrong is 2 and result 2 is 0. Sitting out gives -1, which skips the detailed
        // record, though the log line is still written.
        const int32_t kind = r == 3 ? 1 : (r == 1 ? 2 : (r == 2 ? 0 : -1));
        const int32_t right = r == 3 ? 1 : 0;
        const int32_t satOut = r == 4 ? 1 : 0;
        const int32_t onlyRight = r == 3 && Count(3) == 1 ? 1 : 0;
        me->RecordQuizResult(kKind, 0, right, satOut, -1, -1);
        if (kind != -1) {
            me->RecordQuizResult(kKind, 21, kind, doubled, bigChance, onlyRight);
        }
        BookLog_Printf("-R %d,%d,%d,%d,%d,%d", kind, right, satOut, onlyRight, doubled, bigChance);
    }
    // Counted from 1 in the log, while the game counts from 0.
    const int64_t round = GameMgr2_GetRound() + 1, quiz = GameMgr2_GetQuizNo() + 1;
    struct ResultCode {
        int32_t result, code;
    };
    static const ResultCode kCodes[] = {{3, 1301}, {1, 1302}, {2, 1304}, {4, 1303}};
    for (int32_t m = 0; m < 4; m++) {
        const int64_t pos = Game_MemberNoToPos2(m) + 1;
        // One code per member for the result. A member who alone was right with a double-up gets
        // three entries: 1301, 1305 and 1306.
        for (const ResultCode& c : kCodes) {
            if (s->m_iResult[m] == c.result) {
                PlayLog().AddRecordLL(c.code, round, quiz, pos, 0);
            }
        }
        if (s->m_iResult[m] == 3 && Count(3) == 1) {
            PlayLog().AddRecordLL(1305, round, quiz, pos, 0);
        }
        if (s->GetSelectDoubleUp(m) == 1) {
            PlayLog().AddRecordLL(1306, round, quiz, pos, 0);
        }
    }
}

void CQuiz4PDivideAlike::UpdateResult()
{
    const float t = GetStateTime();
    if (m_iSubStep == 0 && t > 0.0f) {
        // Without the option the mode ends here and the sit-out marks stay for the next question.
        // With it, marks and plates are cleared first and the end follows after 60 frames.
        if (!GameMgr2_GetQuizOption()) {
            RequestState(DIVIDE_ALIKE_FINISH, 0);
            return;
        }
        for (int32_t m = 0; m < 4; m++) {
            QuizMgr_SubCommand(kSitOut, m, 0);
        }
        QuizMgr_SubCommand(kPunch, 1, 0);
        QuizMgr_SubCommand(kSitOutMarks, 1, 0);
        QuizMgr_SubCommand(kUsedMarks, 1, 0);
        ResetPlates();
        NextStep();
    } else if (m_iSubStep == 1 && t > 60.0f) {
        RequestState(DIVIDE_ALIKE_FINISH, 0);
        // Moves past step 1 so that the state is not requested again on the next pass.
        NextStep();
    }
}
