// tatoudoubt4p.cpp -- the four-player bluffing multiple-answer quiz: selections, doubts (own,
// received, the party master's CPUs), judging seat by seat with the doubts revealed, the awards and
// the records; the lesson is tatoudoubt4p_tutorial.cpp
//
// [mode] [messages] [select] [doubt] [judge] [result]
#include "quiz/modes4p/tatoudoubt4p.h"

#include <iterator>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/simul4p.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/tatoudoubt.h"
#include "quizdata/quizmgr.h"

using namespace simul4p;
using steps4p::NEXT;
using steps4p::ScriptStep;
using steps4p::STAY;

namespace {

// Runs one bluffing question: the members pick choices, then name whom they doubt, then the seats
// are judged in turn, scored and recorded. InitState, UpdateState and ExitState dispatch on the
// state; selection and doubt advance by substeps, judging and the lesson by step tables.
// CTatouDoubtSystem holds the selections, doubts and results, with -1 for a value not decided yet.
// Own values are sent as messages, those of other cabinets arrive through CheckMessage, and both
// phases wait until no member is undecided. Selections and results go by member, seat displays by
// position, so At and Pos convert between the two.
constexpr const char* kCls = "[CQuiz4PTatouDoubt]";
constexpr int32_t kKind = 25;
constexpr float kHurryFrames = 180.0f;
// Outside the game mode: the selection and doubt times.
constexpr float kLocalAnswerFrames = 660.0f, kLocalDoubtFrames = 420.0f;

// The reactions of CharaAction 2-14 on the seat's second display (0: none).
const int32_t kSeatReactions[15] = {0,       0, 6296266, 6296267, 0,       6296856, 6297956, 6296856,
                                    6298056, 0, 4199105, 4199106, 6296956, 6297056, 0};

// One row of kAwards, indexed by the doubt result that GetDoubtResult gives; row 0 is a filler
// because Award ignores 0.
struct AwardRow {
    int32_t reaction; // CharaAction type, 0 none
    int32_t lamp;     // for the own member, 0 none
    int32_t param;    // mode parameter word of the points (0: the choices' points, -1 none)
    int32_t effect;
};
// Awards 1-7 (1 and 2 score the choices: n x word 10).
const AwardRow kAwards[8] = {{0, 0, -1, 0},   {0, 0, 0, 0},   {5, 14, 0, 0},  {12, 14, 11, 13},
                             {13, 14, -1, 0}, {6, 15, -1, 0}, {7, 14, 13, 0}, {8, 15, 14, 5}};

float Frames(int32_t centis) { return float(centis) * 60.0f / 100.0f; }

} // namespace

// ---- [mode]

CQuiz4PTatouDoubt::CQuiz4PTatouDoubt(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    m_pPanel = new CAnswerPanelQuestion(this);
    m_pDoubtSystem = new CTatouDoubtSystem(this);
    QuizMgr_GetModeParams(kKind, m_aiModeParams);
    RequestState(TATOU_DOUBT_QUESTION, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("上手にウソをつくと\n高得点が狙える多答クイズです。");
        QuizFx_PlayVoice("system_mirk/500000164.adx", 711);
    }
    // Both times are fixed here for the mode's life, so the game mode must already be entered when
    // it is constructed. The game's settings are in hundredths of a second: 1000 becomes 600
    // frames.
    m_fAnswerFrames = InGame() ? Frames(GetAnswerTime()) : kLocalAnswerFrames;
    m_fDoubtFrames = InGame() ? Frames(GameParam_GetDoubt_Time(Game_GetGameLeague())) : kLocalDoubtFrames;
}

CQuiz4PTatouDoubt::~CQuiz4PTatouDoubt()
{
    // Needed here as well, because JudgeCloseAll leaves the plate effects on in the final round.
    StopPlates();
    ReleaseSeats(true);
}

// The panel and the rule system go with the mode (killed here, while both still stand).
void CQuiz4PTatouDoubt::Kill() { KillWith(this, m_pPanel, m_pDoubtSystem); }

void CQuiz4PTatouDoubt::Draw() { DrawWithQuestion(m_pDoubtSystem); }

int32_t CQuiz4PTatouDoubt::At(int32_t position) const { return MemberAt(position); }
int32_t CQuiz4PTatouDoubt::Pos(int32_t member) const { return InGame() ? Game_MemberNoToPos3(member) : member; }

void CQuiz4PTatouDoubt::RestorePlates()
{
    if (!m_bPlateEffectsOn) {
        GameMgr2_ResetPlateEffects(0);
        m_bPlateEffectsOn = 1;
    }
}

void CQuiz4PTatouDoubt::StopPlates()
{
    if (m_bPlateEffectsOn) {
        GameMgr2_StopPlateEffects(0);
        m_bPlateEffectsOn = 0;
    }
}

void CQuiz4PTatouDoubt::LoadQuestion()
{
    // The panel loads first, since the rule system is then handed the address of the panel's
    // question.
    LoadPanelQuestion(this);
    if (m_pDoubtSystem != nullptr) {
        m_pDoubtSystem->SetQuestion(&m_pPanel->m_Question, m_iSeed, m_iTutorial);
        m_pDoubtSystem->m_iQuestionSet = 1;
    }
}

void CQuiz4PTatouDoubt::InitState()
{
    // The order must match the state numbers from TATOU_DOUBT_QUESTION on without a gap, because
    // LogEntry uses the state minus the first one as index.
    static const char* const kNames[] = {
        "TATOU_DOUBT_QUESTION", "TATOU_DOUBT_READY",  "TATOU_DOUBT_SELECT", "TATOU_DOUBT_DOUBTSELECT",
        "TATOU_DOUBT_JUDGE",    "TATOU_DOUBT_RESULT", "TATOU_DOUBT_FINISH", "TATOU_DOUBT_TUTORIAL_CHAPTER1"};
    const int32_t s = GetState();
    LogEntry(kCls, kNames, TATOU_DOUBT_QUESTION, int32_t(std::size(kNames)), s);
    switch (s) {
    case TATOU_DOUBT_QUESTION:
        LoadQuestion();
        for (int32_t m = 0; m < 4; m++) {
            CharaAction(0, m);
            CNamePlateV2* plate = ScrDspMgr_FindNamePlate(m, 1);
            if (plate != nullptr && plate->GetKind() != 3) {
                plate->ChangeKind(3);
            }
        }
        break;
    case TATOU_DOUBT_SELECT: EnterSelect(); break;
    case TATOU_DOUBT_DOUBTSELECT: EnterDoubt(); break;
    case TATOU_DOUBT_JUDGE: EnterJudge(); break;
    case TATOU_DOUBT_RESULT: RecordResult(); break;
    case TATOU_DOUBT_FINISH:
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        ShowMark(QJUDGE_BONUS_CELL, 0);
        break;
    case TATOU_DOUBT_TUTORIAL_CHAPTER1:
        Tutorial_SetMessage("なるべく多く選択します。\n多く選ぶほど高得点のチャンスです。");
        QuizFx_PlayVoice("system_mirk/500000165.adx", 712);
        Tutorial_ResetSlide();
        LoadQuestion();
        Request(SLOT_COMMON, 3, 3000);
        for (int32_t p = 0; p < 4; p++) {
            RequestReaction(SLOT_CHARA + p, 3, 3400);
        }
        // The lesson sets up its selection here instead of through EnterSelect: it starts no time
        // limit and no sequence time-out and clears the CPU times, leaving the pace to the script.
        m_fTimer = m_fAnswerFrames;
        for (float& c : m_afCpuTime) {
            c = 0.0f;
        }
        if (m_pDoubtSystem != nullptr) {
            m_pDoubtSystem->StartSelect();
            m_pDoubtSystem->m_iPhase = 1;
        }
        RestorePlates();
        break;
    default: break;
    }
}

void CQuiz4PTatouDoubt::UpdateState()
{
    using M = CQuiz4PTatouDoubt;
    // A row holds a step number, the frames to wait and the handler; a number returned by a
    // handler names the step to go on with. Steps 4 to 13 repeat for each seat: 4, 6, 5, 7, then 8
    // if the seat was doubted, 9 to 11, 12 if award 1 was given, 13 and back to 4. A seat without
    // choices goes 4, 5, 7, 12, 13.
    static const ScriptStep<M> kJudge[] = {
        {0, 0.0f, &M::JudgeRestore},  {1, 0.0f, nullptr},
        {2, 30.0f, nullptr},          {3, 0.0f, nullptr},
        {4, 0.0f, &M::JudgeSeat},     {5, 35.0f, &M::JudgeOpen},
        {6, 0.0f, &M::JudgeDoubters}, {7, 0.0f, &M::JudgeShowResult, &M::JudgeResultWait},
        {8, 50.0f, &M::JudgeOutcome}, {9, 20.0f, nullptr},
        {10, 50.0f, &M::JudgeAwards}, {11, 70.0f, &M::JudgeOwnAward},
        {12, 60.0f, nullptr},         {13, 20.0f, &M::JudgeCloseSeat},
        {14, 60.0f, nullptr},         {19, 0.0f, &M::JudgeCloseAll},
        {21, 0.0f, &M::JudgeEnd},
    };
    static const ScriptStep<M> kTutorial[] = {
        {0, 60.0f, &M::TutorialBalloon},         {1, 20.0f, &M::TutorialToggle},
        {2, 40.0f, &M::TutorialBalloon},         {3, 20.0f, &M::TutorialToggle},
        {4, 40.0f, &M::TutorialBalloon},         {5, 20.0f, &M::TutorialToggle},
        {6, 40.0f, &M::TutorialBalloon},         {7, 20.0f, &M::TutorialToggle},
        {8, 120.0f, &M::TutorialBluff},          {9, 90.0f, &M::TutorialBalloon},
        {10, 20.0f, &M::TutorialDecide},         {100, 90.0f, &M::TutorialDoubtOpen},
        {101, 80.0f, &M::TutorialSameMessage},   {102, 150.0f, &M::TutorialSame},
        {103, 150.0f, &M::TutorialHideMessage},  {104, 70.0f, &M::TutorialDoubtMessage},
        {105, 160.0f, &M::TutorialBalloon},      {106, 20.0f, &M::TutorialPress},
        {107, 50.0f, &M::TutorialDoubtClose},    {200, 20.0f, &M::TutorialJudgeCards},
        {201, 70.0f, &M::TutorialCaughtMessage}, {202, 50.0f, &M::TutorialDoubters},
        {203, 50.0f, &M::TutorialOpenOwn},       {204, 100.0f, &M::TutorialOutcome},
        {205, 60.0f, &M::TutorialAwards},        {206, 120.0f, &M::TutorialCloseOwn},
        {300, 120.0f, &M::TutorialSecond},       {301, 50.0f, &M::TutorialDoubters},
        {302, 50.0f, &M::TutorialOpenOwn},       {303, 100.0f, &M::TutorialOutcome},
        {304, 70.0f, &M::TutorialDoubtAwards},   {400, 50.0f, &M::TutorialBonusMessage},
        {401, 180.0f, &M::TutorialOwnAward},     {402, 70.0f, &M::TutorialEndClose},
        {403, 30.0f, &M::TutorialEnd},
    };
    const float t = GetStateTime();
    switch (GetState()) {
    case TATOU_DOUBT_QUESTION:
        if (t > 30.0f) {
            RequestState(m_iTutorial ? TATOU_DOUBT_TUTORIAL_CHAPTER1 : TATOU_DOUBT_READY, 0);
        }
        break;
    case TATOU_DOUBT_READY: UpdateReady(this, TATOU_DOUBT_SELECT); break;
    case TATOU_DOUBT_SELECT: UpdateSelect(); break;
    case TATOU_DOUBT_DOUBTSELECT: UpdateDoubt(); break;
    case TATOU_DOUBT_JUDGE: steps4p::RunScript(this, kJudge); break;
    case TATOU_DOUBT_RESULT: UpdateResult(this, TATOU_DOUBT_FINISH); break;
    case TATOU_DOUBT_FINISH: UpdateFinish(this); break;
    case TATOU_DOUBT_TUTORIAL_CHAPTER1:
        if (m_pDoubtSystem != nullptr) {
            steps4p::RunScript(this, kTutorial);
        }
        break;
    default: break;
    }
}

void CQuiz4PTatouDoubt::ExitState()
{
    const float none[8] = {};
    switch (GetState()) {
    case TATOU_DOUBT_SELECT:
        // The time-out belongs to the state that started it and must not run on into the next one;
        // the touch settings undo those made by EnterSelect.
        StopSeqTimeout();
        ChrMgr_SetTouchExclusion(none);
        CharaTouch_SetMode(0, 0);
        break;
    case TATOU_DOUBT_DOUBTSELECT: StopSeqTimeout(); break;
    // The zoom is switched on by EnterDoubt and held through the judging, which is why leaving the
    // doubt state does not undo it.
    case TATOU_DOUBT_JUDGE: SetWindowZoom(0); break;
    default: break;
    }
}

// ---- [messages]

void CQuiz4PTatouDoubt::SendMessage(int32_t member, int32_t value)
{
    Send(kCls, "SendMessage", CODE_VALUE, member, value);
}

// Doubts need a code of their own: a 2 could be a target member or a selection mask, and the
// number alone does not tell which.
void CQuiz4PTatouDoubt::SendMessage2(int32_t member, int32_t value)
{
    Send(kCls, "SendMessage2", CODE_VALUE2, member, value);
}

void CQuiz4PTatouDoubt::CheckMessage()
{
    QuizComm m;
    if (m.Receive()) {
        ApplyReceived(m);
    }
}

// Handles both codes whichever state is running, so a doubt from a cabinet that is ahead is stored
// even while this one is still finishing its selection.
void CQuiz4PTatouDoubt::ApplyReceived(const QuizComm& m)
{
    int32_t code = 0, member = 0, value = 0;
    if (!Decode(m, &code, &member, &value) || m_pDoubtSystem == nullptr) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    if (code == CODE_VALUE) {
        DebugLog("%sCheckMessage %d,%d", kCls, member, value);
        // Three conditions guard the stored selection: the own member's value comes from local
        // input, the first value stands against repeats, and IsMask drops values that do not fit
        // the board.
        if (member != own && m_pDoubtSystem->GetSelectID(member) == -1 && m_pDoubtSystem->IsMask(value)) {
            CharaAction(1, member);
            m_pDoubtSystem->SetSelectID(member, value);
        }
    } else if (code == CODE_VALUE2) {
        DebugLog("[CQuiz4PV2Doubt]CheckMessage2 %d,%d", member, value);
        // A member may name itself; that is what a player's cabinet sends when the doubt time runs
        // out.
        if (member != own && m_pDoubtSystem->GetDoubtSelectID(member) == -1 && value >= 0 && value <= 3) {
            m_pDoubtSystem->SetDoubtSelectID(member, value);
        }
    }
}

void CQuiz4PTatouDoubt::CharaAction(int32_t type, int32_t member)
{
    DebugLog("[CQuiz4PTatouDoubt] CharaAction:eType %d,iMemberID %d", type, member);
    if (m_pDoubtSystem == nullptr || member < 0 || member > 3) {
        return;
    }
    const int32_t p = Pos(member);
    if (type == 1) {
        // The class is kept for the member and picks the variant of reaction 4400. With 301 frames
        // left it is 1, with 240 it is 0 and with 120 it is 2.
        m_aiSpeedClass[member] = SpeedClass(m_fTimeLeft);
        RequestReaction(SLOT_CHARA + p, 3, ByClass(4400, m_aiSpeedClass[member]));
    } else if (type >= 2 && type <= 14 && kSeatReactions[type] != 0) {
        RequestReaction(SLOT_SEAT + p, 3, kSeatReactions[type]);
    }
}

// t is a doubt result from 1 to 7 and k a position, which is turned into a member before anything
// is scored. Reaction and score go to whichever member that is, the lamp and the answer record
// only to the own one.
void CQuiz4PTatouDoubt::Award(int32_t t, int32_t k)
{
    if (m_pDoubtSystem == nullptr || t < 1 || t > 7) {
        return;
    }
    const int32_t m = At(k);
    const AwardRow& a = kAwards[t];
    const bool own = m == Game_GetMyMemberNo();
    if (a.reaction != 0) {
        CharaAction(a.reaction, m);
    }
    if (t == 3) {
        QuizFx_PlaySe("se/349_bonus.adx", 34);
    }
    if (t == 5 && m_iJudgePos >= 0 && m_iJudgePos < 4) {
        m_pDoubtSystem->m_iCollapse[m_iJudgePos] = 1; // caught: the choices count 0 from now on
    }
    if (own && a.lamp != 0) {
        Lamp_SetPattern(a.lamp);
    }
    int32_t points = 0;
    if (a.param == 0) {
        // Choice points scale with the count: with a word 10 of 20, three counting choices would
        // give 60.
        points = m_pDoubtSystem->GetPointAnswerNum(m) * m_aiModeParams[10];
    } else if (a.param > 0) {
        points = m_aiModeParams[a.param];
    }
    if (points != 0) {
        GameMgr2_AddScore(m, points, a.effect, 1);
    }
    if (points > 0 && own) {
        RecordAnswerStat(0, points, 0);
    }
}

// ---- [select]

void CQuiz4PTatouDoubt::EnterSelect()
{
    StartTimeLimit(m_fAnswerFrames, 0, 1, -1);
    // The wait for the other cabinets' selections is bounded like every other wait.
    StartSeqTimeout(m_fAnswerFrames);
    Request(SLOT_COMMON, 3, 3000);
    for (int32_t p = 0; p < 4; p++) {
        RequestReaction(SLOT_CHARA + p, 3, 3400);
    }
    // A countdown kept beside the time limit: the hurry calls, the CPU moments and the measured
    // answer time are taken from it.
    m_fTimer = m_fAnswerFrames;
    for (int32_t i = 0; i < 4; i++) {
        m_afCpuTime[i] = 0.0f;
        m_abCpuSent[i] = 0;
    }
    if (m_pDoubtSystem != nullptr) {
        m_pDoubtSystem->StartSelect();
    }
    GuideMgr_FadeIn(4);
    const float rects[8] = {225.0f, 328.0f, 965.0f, 600.0f};
    ChrMgr_SetTouchExclusion(rects);
    CharaTouch_SetMode(1, 0);
    if (m_pDoubtSystem != nullptr) {
        m_pDoubtSystem->m_iPhase = 1;
        RestorePlates();
        m_pDoubtSystem->UpdateFirstMarks();
    }
    const float limit = m_fAnswerFrames;
    for (int32_t i = 0; i < 4; i++) {
        const CPlayerData* p = Game_GetSeatPlayerData(i);
        m_afCpuTime[i] = CpuDelay(limit, p != nullptr && p->GetShownPlayerType() == PLAYERTYPE_CPU);
    }
    for (int32_t i = 0; i < 4 && Game_IsPartyMaster(); i++) {
        const CPlayerData* p = Game_GetSeatPlayerData(i);
        if (p != nullptr && p->GetPlayerType() == PLAYERTYPE_CPU) {
            // The master reports the CPU answer times in advance, at the start of the selection,
            // while the selections themselves follow when due. With a limit of 600 and a drawn
            // value of 240, 360 frames will have passed, sent as 600 hundredths.
            GameMgr2_SendAnswerTime(i, CpuCentis(float(int32_t(limit - m_afCpuTime[i])), 60));
        }
    }
}

void CQuiz4PTatouDoubt::UpdateSelect()
{
    const float t = GetStateTime();
    m_fTimer -= FrameTimer_GetFrameDelta();
    CTatouDoubtSystem* s = m_pDoubtSystem;
    if (m_fTimer <= kHurryFrames && s != nullptr) {
        Hurry(this, m_abHurryShown, MemberAt, [s](int32_t m) { return s->GetSelectID(m) == -1; });
    }
    const int32_t own = Game_GetMyMemberNo();
    switch (m_iSubStep) {
    case 0:
        if (!(t > 0.0f)) {
            break;
        }
        if (s == nullptr) {
            NextStep();
        } else if (s->GetSelectID(own) == -1) {
            // Nothing is sent here. The branch below sends the own value once the rule system
            // holds one, so a pressed and a timed-out answer take the same path.
            if (IsTimeUp()) {
                s->TimeUp();
            }
        } else {
            // The reaction comes before OwnAnswered, because its speed class is read from the time
            // left, and OwnAnswered stops the time limit.
            CharaAction(1, own);
            SendMessage(own, s->GetSelectID(own));
            s->EndSelect();
            s->ShowWait();
            s->ShowOwnAnswers();
            // In hundredths, like every mode's answer time.
            OwnAnswered(this, CpuCentis(float(int32_t(m_fAnswerFrames - m_fTimer)), 60));
            NextStep();
        }
        break;
    case 1:
        if (!(t > 15.0f)) {
            break;
        }
        if (s == nullptr) {
            NextStep();
        } else if (s->CountUndecided() > 0) {
            s->UpdateWait();
        } else {
            s->HideWait();
            // The order covers the whole party, so it is built only once nobody is undecided.
            s->BuildAnswerOrder();
            NextStep();
        }
        break;
    case 2:
        if (t > 60.0f) {
            RequestState(TATOU_DOUBT_DOUBTSELECT, 0);
            StopPlates();
            if (s != nullptr) {
                s->HideFirstMarks();
            }
            // Moves past the last substep, so the state change is requested once even if this
            // state is updated again.
            NextStep();
        }
        break;
    default: break;
    }
    // Both run in every substep, since CPU and remote selections may still be due after the own
    // answer. The CPU values sent here are stored through CheckMessage.
    CpuSelections();
    CheckMessage();
}

void CQuiz4PTatouDoubt::CpuSelections()
{
    if (m_pDoubtSystem == nullptr) {
        return;
    }
    ForDueCpus(kCls, m_fTimer, m_afCpuTime, [this](int32_t m, float) {
        // GetSelectID still reads -1 between sending and the return of the message, so the flag is
        // what stops a second send in that gap.
        if (m_pDoubtSystem->GetSelectID(m) == -1 && !m_abCpuSent[m]) {
            // Stored when it comes back; sent once.
            m_abCpuSent[m] = 1;
            SendMessage(m, m_pDoubtSystem->GetCPUSelectID(m));
        }
    });
}

// ---- [doubt]

// A seat's displays for the doubts: its character's and seat's, the gauge reset, its touch on.
void CQuiz4PTatouDoubt::OpenDoubtSeat(int32_t p)
{
    Request(SLOT_CHARA + p, 4);
    Request(SLOT_SEAT + p, 1);
    Request(SLOT_SEAT + p, 3, kGaugeReset);
    SetTouchEnable(p, 1);
}

void CQuiz4PTatouDoubt::EnterDoubt()
{
    Request(SLOT_COMMON, 3, 0);
    for (int32_t p = 0; p < 4; p++) {
        OpenDoubtSeat(p);
    }
    for (int32_t m = 0; m < 4; m++) {
        CharaAction(2, m);
    }
    const float rects[8] = {0.0f, 560.0f, 1024.0f, 768.0f};
    ChrMgr_SetTouchExclusion(rects);
    CharaTouch_SetMode(1, 0);
    GuideMgr_FadeIn(4);
    SetWindowZoom(1);
    if (m_pDoubtSystem != nullptr) {
        m_pDoubtSystem->m_iPhase = 2;
        m_pDoubtSystem->ShuffleOtherOrders();
        m_pDoubtSystem->SetSeparator(1);
    }
    // Set here but counted down only from substep 2 on, so the opening displays cost no doubt
    // time.
    m_fTimer = m_fDoubtFrames;
    const float d = m_fDoubtFrames;
    // Draw ranges in whole frames; the checks below keep a range of 0 from reaching jbRandomInt.
    // For 420 frames they are 140, 210 and 105.
    const int32_t third = int32_t(d / 3.0f), half = int32_t(d / 2.0f), quarter = int32_t(d / 4.0f);
    for (int32_t j = 0; j < 4; j++) {
        const CPlayerData* p = Game_GetSeatPlayerData(j);
        const bool shownCpu = p != nullptr && p->GetShownPlayerType() == PLAYERTYPE_CPU;
        if (shownCpu) {
            // As in the selection these are times left, so a shown CPU doubts early. For 420
            // frames it gets 280 plus a draw over 140, a player not shown as CPU 105 plus a draw
            // over 210, and a seat without data 140 plus a draw over 140.
            m_afCpuTime[j] = d * 2.0f / 3.0f + float(third >= 1 ? jbRandomInt(uint32_t(third)) : 0);
        } else if (p != nullptr) {
            m_afCpuTime[j] = d / 4.0f + float(quarter != 0 && half >= 1 ? jbRandomInt(uint32_t(half)) : 0);
        } else {
            m_afCpuTime[j] = d / 3.0f + float(quarter != 0 && third >= 1 ? jbRandomInt(uint32_t(third)) : 0);
        }
    }
    // Bounded: the doubt time with the two opening steps, and the game parameter's seconds.
    StartSeqTimeout(m_fDoubtFrames + 90.0f);
}

void CQuiz4PTatouDoubt::UpdateDoubt()
{
    const float t = GetStateTime();
    CTatouDoubtSystem* s = m_pDoubtSystem;
    const int32_t own = Game_GetMyMemberNo();
    if (m_iSubStep >= 2) {
        m_fTimer -= FrameTimer_GetFrameDelta();
    }
    switch (m_iSubStep) {
    case 0:
        if (t > 0.0f) {
            for (int32_t m = 0; s != nullptr && m < 4; m++) {
                s->ShowMemberAnswers(Pos(m));
            }
            if (s != nullptr) {
                s->ShowDoubtButtons();
            }
            NextStep();
        }
        break;
    case 1:
        if (t > 60.0f) {
            if (s != nullptr) {
                s->ShowSameAnswers();
            }
            StartTimeLimit(m_fDoubtFrames, 0, 1, -1);
            NextStep();
        }
        break;
    case 2:
        if (!(t > 30.0f) || s == nullptr) {
            if (s == nullptr && t > 30.0f) {
                NextStep();
            }
            break;
        }
        if (s->GetDoubtSelectID(own) != -1) {
            s->ShowWait();
            SendMessage2(own, s->GetDoubtSelectID(own));
            NextStep();
        } else if (IsTimeUp()) {
            // Nobody was named in time: the own number is stored and sent as the target, so the
            // other cabinets receive a value within 0 to 3 and are not left waiting for this
            // member.
            s->PressDoubtButton(0);
            s->SetTouchMode(0);
            s->SetDoubtSelectID(own, own);
            SendMessage2(own, own);
            NextStep();
        }
        break;
    case 3:
        if (t > 0.0f) {
            if (s != nullptr) {
                s->SetTouchMode(0);
            }
            GuideMgr_FadeOut();
            NextStep();
        }
        break;
    case 4:
        if (s != nullptr) {
            s->UpdateWait();
        }
        if (t > 20.0f) {
            NextStep();
        }
        break;
    case 5:
        if (!(t > 0.0f)) {
            break;
        }
        if (s == nullptr) {
            RequestState(TATOU_DOUBT_JUDGE, 0);
            StopTimeLimit();
            NextStep();
        } else if (s->CountUndecided() > 0) {
            s->UpdateWait();
        } else {
            s->HideWait();
            StopTimeLimit();
            s->HideDoubtButtons();
            for (int32_t m = 0; m < 4; m++) {
                s->HideMemberAnswers(Pos(m));
            }
            RequestState(TATOU_DOUBT_JUDGE, 0);
            NextStep();
        }
        break;
    default: break;
    }
    CpuDoubts();
    CheckMessage();
}

void CQuiz4PTatouDoubt::CpuDoubts()
{
    if (m_pDoubtSystem == nullptr) {
        return;
    }
    ForDueCpus(kCls, m_fTimer, m_afCpuTime, [this](int32_t m, float) {
        if (m_pDoubtSystem->GetDoubtSelectID(m) != -1) {
            return;
        }
        const int32_t v = m_pDoubtSystem->DecideCpuDoubt(m);
        // A result outside 0 to 3 is neither sent nor stored and leaves the member undecided.
        if (v >= 0 && v <= 3) {
            SendMessage2(m, v);
            // Unlike a CPU selection the doubt is stored at once, which also stops repeats; when
            // the message comes back, ApplyReceived finds a value in place and drops it.
            m_pDoubtSystem->SetDoubtSelectID(m, v);
        }
    });
}

// ---- [judge]

void CQuiz4PTatouDoubt::EnterJudge()
{
    CTatouDoubtSystem* s = m_pDoubtSystem;
    if (s != nullptr) {
        DebugLog("%sDoubtCharaNo %i,%i,%i,%i", kCls, At(0), At(1), At(2), At(3));
        // Two values per member are logged: first the one the judging works with, then the one
        // stored by input or message. JudgeDoubters and RecordResult go by the first.
        DebugLog("%sDoubtSelectLog 0は%i,1は%i,2は%i,3は%iをダウト(偽装)", kCls, s->GetJudgeDoubtSelectID(0),
                 s->GetJudgeDoubtSelectID(1), s->GetJudgeDoubtSelectID(2), s->GetJudgeDoubtSelectID(3));
        DebugLog("%sDoubtSelectLog 0は%i,1は%i,2は%i,3は%iをダウト(実際の値)", kCls, s->GetDoubtSelectID(0),
                 s->GetDoubtSelectID(1), s->GetDoubtSelectID(2), s->GetDoubtSelectID(3));
        for (int32_t i = 0; i < 4; i++) {
            DebugLog("%sDoubtPointType %i,%i,%i,%i     :%i", kCls, s->GetDoubtResult(i, 0), s->GetDoubtResult(i, 1),
                     s->GetDoubtResult(i, 2), s->GetDoubtResult(i, 3), i);
        }
    }
    m_iJudgePos = 0;
    const float none[8] = {};
    ChrMgr_SetTouchExclusion(none);
    CharaTouch_SetMode(0, 0);
    if (s != nullptr) {
        s->m_iPhase = 0;
    }
    for (int32_t m = 0; m < 4; m++) {
        if (s != nullptr) {
            s->OpenMemberAnswers(Pos(m));
        }
        CharaAction(3, m);
    }
}

int32_t CQuiz4PTatouDoubt::JudgeRestore()
{
    // StopPlates ran when the selection ended, so the effects are brought back for the judging.
    RestorePlates();
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::JudgeSeat()
{
    CTatouDoubtSystem* s = m_pDoubtSystem;
    if (s == nullptr) {
        return 14;
    }
    s->MoveFocus(m_iJudgePos);
    // Position 4 means the last seat has been closed; the focus is still moved there before the
    // script leaves the seat loop for step 14.
    if (m_iJudgePos > 3) {
        s->HideFirstMarks();
        return 14;
    }
    m_iDoubterPos = 0;
    s->UpdateFirstMarks();
    s->ShowMemberAnswers(m_iJudgePos);
    Request(SLOT_SEAT + m_iJudgePos, 3, kSeatFocus);
    // With at least one choice the doubters are shown first and the answer opens after them; with
    // none step 6 is left out and the answer opens directly.
    return s->GetAnswerNum(At(m_iJudgePos), 0) > 0 ? 6 : 5;
}

int32_t CQuiz4PTatouDoubt::JudgeOpen()
{
    if (m_pDoubtSystem != nullptr) {
        m_pDoubtSystem->JudgeMember(m_iJudgePos);
    }
    return 7;
}

int32_t CQuiz4PTatouDoubt::JudgeDoubters()
{
    CTatouDoubtSystem* s = m_pDoubtSystem;
    // The judged seat is no doubter of itself and is passed over, here for position 0 and after
    // the increment below for the others. Judging position 1 visits 0, 2 and 3; judging position 3
    // visits 0, 1 and 2.
    if (m_iDoubterPos == m_iJudgePos) {
        m_iDoubterPos++;
    }
    if (m_iDoubterPos > 3 || s == nullptr) {
        return 5;
    }
    // The table gives this step no wait, so that running out of doubters costs no time; the pause
    // per doubter is made here.
    if (!(GetStateTime() > 30.0f)) {
        return STAY;
    }
    const int32_t doubter = At(m_iDoubterPos);
    const bool doubted = s->GetJudgeDoubtSelectID(doubter) == At(m_iJudgePos);
    CharaAction(doubted ? 10 : 11, doubter);
    s->ShowDoubtMark(m_iDoubterPos, doubted ? 1 : 0);
    if (doubted) {
        QuizFx_PlaySe("se/Card_Dassyu.adx", 218);
    } else {
        QuizFx_PlaySe("se/Moji.adx", 309);
    }
    m_iDoubterPos++;
    if (m_iDoubterPos == m_iJudgePos) {
        m_iDoubterPos++;
    }
    return m_iDoubterPos > 3 ? 5 : 6; // 30 frames for each doubter
}

float CQuiz4PTatouDoubt::JudgeResultWait()
{
    // The wait grows with the number of choices shown: 4 choices take 65 frames, none 25.
    const int32_t n = m_pDoubtSystem != nullptr ? m_pDoubtSystem->GetAnswerNum(At(m_iJudgePos), 0) : 0;
    return float(n * 10 + 25);
}

int32_t CQuiz4PTatouDoubt::JudgeShowResult()
{
    CTatouDoubtSystem* s = m_pDoubtSystem;
    if (s == nullptr) {
        return 10;
    }
    s->ShowAnswerResult(m_iJudgePos);
    // A seat without choices skips outcome and awards altogether; one that nobody doubted skips
    // the outcome only.
    if (s->GetAnswerNum(At(m_iJudgePos), 0) == 0) {
        return 12;
    }
    return s->IsDoubted(m_iJudgePos) ? 8 : 9;
}

int32_t CQuiz4PTatouDoubt::JudgeOutcome()
{
    // JudgeShowResult leads here only for a doubted seat and goes to step 10 when there is no rule
    // system, which is why the pointer is used directly.
    const int32_t judged = At(m_iJudgePos);
    const int32_t own = Game_GetMyMemberNo();
    int32_t sound = 0;
    for (int32_t i = 0; i < 4; i++) {
        const int32_t r = m_pDoubtSystem->GetDoubtResult(judged, At(i));
        m_pDoubtSystem->ShowDoubtOutcome(i, r);
        // The sound is chosen over the four entries, a later match replacing an earlier one:
        // result 6 on another member's seat gives 1, result 7 for the own member gives 2.
        sound = r == 6 && judged != own ? 1 : (r == 7 && At(i) == own ? 2 : sound);
    }
    if (sound == 1) {
        QuizFx_PlaySe("se/Win.adx", 366);
    } else if (sound == 2) {
        QuizFx_PlaySe("se/Lose.adx", 306);
    }
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::JudgeAwards()
{
    const int32_t judged = At(m_iJudgePos);
    for (int32_t k = 0; k < 4 && m_pDoubtSystem != nullptr; k++) {
        // The judged member's entry against itself carries its own result, the other three those
        // of the doubters, so one pass rewards both sides.
        Award(m_pDoubtSystem->GetDoubtResult(judged, At(k)), k);
    }
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::JudgeOwnAward()
{
    const int32_t judged = At(m_iJudgePos);
    for (int32_t i = 0; i < 4 && m_pDoubtSystem != nullptr; i++) {
        m_pDoubtSystem->HideDoubtMark(i);
    }
    // Result 2 already paid the choices through its own row in JudgeAwards, so award 1 must not
    // pay them again. After result 5 the award still runs, but the choices then count 0.
    if (m_pDoubtSystem != nullptr && m_pDoubtSystem->GetDoubtResult(judged, judged) != 2) {
        Award(1, m_iJudgePos);
        return 12;
    }
    return 13;
}

int32_t CQuiz4PTatouDoubt::JudgeCloseSeat()
{
    Request(SLOT_SEAT + m_iJudgePos, 3, kSeatDone);
    if (m_pDoubtSystem != nullptr) {
        m_pDoubtSystem->HideAnswerResult(m_iJudgePos);
        m_pDoubtSystem->HideMemberAnswers(m_iJudgePos);
    }
    m_iJudgePos++;
    return 4;
}

int32_t CQuiz4PTatouDoubt::JudgeCloseAll()
{
    for (int32_t m = 0; m < 4 && m_pDoubtSystem != nullptr; m++) {
        m_pDoubtSystem->HideMemberAnswers(Pos(m));
    }
    if (!GameMgr2_IsFinalRound()) {
        StopPlates();
    }
    return 21;
}

int32_t CQuiz4PTatouDoubt::JudgeEnd()
{
    RequestState(TATOU_DOUBT_RESULT, 0);
    return NEXT;
}

// ---- [result]

void CQuiz4PTatouDoubt::RecordResult()
{
    CTatouDoubtSystem* s = m_pDoubtSystem;
    const int32_t own = Game_GetMyMemberNo();
    if (s == nullptr) {
        return;
    }
    const int32_t target = s->GetJudgeDoubtSelectID(own);
    // The first argument is the doubted member, the second the doubter, so this reads how the own
    // doubt ended: 6 for a hit, 7 for a miss. A target of -1 means no doubt and leaves 0.
    const int32_t pair = target != -1 ? s->GetDoubtResult(target, own) : 0;
    BookLog_Printf("-Q%d/%d", s->m_iChoiceNum, s->GetCorrectNum());
    BookLog_Printf("-M%d/%d", s->GetMemberAnswerNum(own, -1), s->GetMemberAnswerNum(own, 1));
    BookLog_Printf("-D%i/%i/%i", target != -1 ? 1 : 0, s->IsDoubted(Pos(own)), pair == 6 ? 1 : 0);
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        const int32_t c = s->GetDoubtResult(own, own);
        int32_t kind = 0, right = 0, doubt = 0;
        // The own answer counts as right for results 2, 3 and 4 but not for 5, the caught one;
        // kind is 1 for 3 and 2 for 5.
        if (c == 2 || c == 4) {
            right = 1;
        } else if (c == 3) {
            kind = 1;
            right = 1;
        } else if (c == 5) {
            kind = 2;
        }
        if (target != -1) {
            doubt = pair == 6 ? 1 : (pair == 7 ? 2 : 0);
            // A doubt that hit counts as right whatever became of the own answer: own result 5
            // with a pair of 6 records right 1, kind 2 and doubt 1.
            right = pair == 6 ? 1 : right;
        }
        me->RecordQuizResult(kKind, 0, right, -1, -1, -1);
        me->RecordQuizResult(kKind, 17, kind, doubt, -1, -1);
    }
    const int64_t round = GameMgr2_GetRound() + 1, quiz = GameMgr2_GetQuizNo() + 1;
    for (int32_t m = 0; m < 4; m++) {
        PlayLog().AddRecordLL(1001, round, quiz, Game_MemberNoToPos2(m) + 1, s->GetAnswerNum(m, 0));
    }
    // Visits all 16 pairs, with a as the judged member and b as the doubter; where both are equal
    // the entry is the member's own result. Positions are logged from 1.
    for (int32_t b = 0; b < 4; b++) {
        for (int32_t a = 0; a < 4; a++) {
            const int32_t r = s->GetDoubtResult(a, b);
            const int64_t pa = Game_MemberNoToPos2(a) + 1, pb = Game_MemberNoToPos2(b) + 1;
            if (r == 0 && a != b) {
                PlayLog().AddRecordLL(1003, round, quiz, pa, pb);
            } else if (r == 2 || r == 4) {
                PlayLog().AddRecordLL(1004, round, quiz, pa, pb);
            } else if (r == 3 || r == 5) {
                PlayLog().AddRecordLL(1005, round, quiz, pa, pb);
            } else if (r == 6 || r == 7) {
                PlayLog().AddRecordLL(1002, round, quiz, pa, pb);
                // A doubt writes two records, 1002 for having been made and another for how it
                // ended. Result 6 by position 2 against position 1 gives 1002 and 1006, both with
                // 1 and 2 as the pair.
                PlayLog().AddRecordLL(r == 6 ? 1006 : 1007, round, quiz, pa, pb);
            }
        }
    }
}
