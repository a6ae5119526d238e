// quizfastget.cpp -- the card-grab quiz: the cards turned up one by one, the race for each, the
// CPU's grab, the dash and its detail-log line, the judge of the grabbed card and its points, the
// time over after the last card, and the tutorial run
//
// [construction] [cards and race] [dash] [judge] [end] [states] [tutorial]
#include "quiz/modes/quizfastget.h"

#include "app/debuglog.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizdspmgr.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "game/vsstats.h"
#include "graphicscore/jbrandom.h"
#include "host/log/vqlog.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/panels/tatou.h"
#include "quiz/rules/fastget.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"

namespace {

// Runs the card-grab quiz as a state machine: InitState does the work of entering a state,
// UpdateState waits and chooses the next one, ExitState cleans up. After INIT and READY, each card
// goes through PREWAIT and WAIT, where the race object decides who grabbed it; if nobody did, the
// next card follows, or TIMEOVER after the last. A grab goes through a dash to CORRECT or
// INCORRECT, and both end in FINISH, so one grabbed card decides the quiz. UpdateWait stores the
// grabbing side in m_iGrabSide, on which the dash, judge and scoring steps rely. The tutorial
// leaves INIT for CHAPTER1 and runs a timed script there instead.
constexpr int32_t kRematch = 2; // game type of the match-point rules
constexpr int32_t kQuizKind = 4;
constexpr float kInitFrames = 120.0f;
constexpr float kPreWaitFrames = 45.0f;
constexpr float kDashFrames = 60.0f;
constexpr float kResultFrames = 90.0f;
constexpr float kTimeOverFrames = 90.0f;
constexpr float kFinishFrames = 20.0f;
constexpr float kCpuLatest = 144.0f, kCpuLatestSet = 144.6f;
constexpr float kCpuEarliest = 30.0f, kCpuEarliestSet = 29.4f;
constexpr int32_t kPoints = 10;
constexpr int32_t kConfident = 2; // press kind of a confident press

// Race results.
enum : int32_t { RACE_OWN = 1, RACE_RIVAL = 2, RACE_NOBODY = 3 };

// Character reactions.
enum : int32_t {
    REACT_READY = 3,
    REACT_CORRECT = 5,
    REACT_WRONG = 6,
    REACT_PRESS = 16,
    REACT_MATCH_POINT = 24,
};

// The dash's detail-log line: {code, debug text} of a plain and a confident press.
struct DashEvent {
    // Index 0 is the plain press and index 1 the confident one, in both arrays, so EnterDash can
    // pick code and text with the same index.
    int32_t code[2];
    const char* text[2];
};
// By the grabbing side (own, rival) and whether the other side pressed no earlier.
const DashEvent kDashEvents[2][2] = {
    {{{81, 241}, {"[CQuizFastGet]VSACT_DASSHU_SELF_DASSHU:%d", "[CQuizFastGet]VSACT_DASSHU_SELF_DASSHU_JISHIN:%d"}},
     {{82, 242}, {"[CQuizFastGet]VSACT_DASSHU_SELF_DASSHU2:%d", "[CQuizFastGet]VSACT_DASSHU_SELF_DASSHU2_JISHIN:%d"}}},
    {{{85, 243}, {"[CQuizFastGet]VSACT_DASSHU_PEER_DASSHU:%d", "[CQuizFastGet]VSACT_DASSHU_PEER_DASSHU_JISHIN:%d"}},
     {{86, 244}, {"[CQuizFastGet]VSACT_DASSHU_PEER_DASSHU2:%d", "[CQuizFastGet]VSACT_DASSHU_PEER_DASSHU2_JISHIN:%d"}}},
};

// The judged card's detail-log line, by the grabbing side (own, rival).
struct JudgeEvent {
    int32_t code;
    const char* text;
};
// Entry 0 is the own side, the reverse of m_iGrabSide, where 1 means own. Index it with
// GrabberSide(), not with the member.
const JudgeEvent kCorrectEvents[2] = {{83, "[CQuizFastGet]VSACT_DASSHU_SELF_SEIKAI:%d"},
                                      {87, "[CQuizFastGet]VSACT_DASSHU_PEER_SEIKAI:%d"}};
const JudgeEvent kWrongEvents[2] = {{84, "[CQuizFastGet]VSACT_DASSHU_SELF_FUSEIKAI:%d"},
                                    {88, "[CQuizFastGet]VSACT_DASSHU_PEER_FUSEIKAI:%d"}};

// Indexed by state minus FASTGET_INIT, so the entries must keep the order of the state values. A
// null entry marks a state that is entered without a debug line.
const char* const kStateNames[] = {"INIT",    "READY",     "PREWAIT", "WAIT",     nullptr,  nullptr,
                                   "CORRECT", "INCORRECT", nullptr,   "TIMEOVER", "FINISH", "CHAPTER1"};

// The tutorial's question: mammals among other animals.
const char kTutorialText[] = "次のうち、哺乳類を選びなさい。";
struct TutorialChoice {
    const char* text;
    bool correct;
};
const TutorialChoice kTutorialChoices[] = {{"ネコ", true}, {"カメ", false}, {"カニ", false},
                                           {"イヌ", true}, {"ヤマ", false}, {"ウニ", false}};
// Replaces the quiz's own seed, so each tutorial run hands the card system the same one. The
// script depends on this: it presents the second card as a correct grab without asking whether it
// is.
constexpr int32_t kTutorialSeed = 2;

// The tutorial script: the frames each step waits before its work.
const float kTutorialWaits[] = {60.0f, 150.0f, 60.0f, 72.0f, 39.6f, 30.0f, 60.0f, 60.0f, 150.0f};
// The own time is the smaller one, so the own side wins the race shown, by 66.
constexpr int32_t kTutorialOwnShown = 122, kTutorialRivalShown = 188;

int32_t Rematch() { return Game_GetGameType() == kRematch; }

// Can be null, so callers test the result before they record anything.
CPlayerData* OwnData() { return Game_GetMyPlayerData(); }

} // namespace

// ---- [construction]

CQuizFastGet::CQuizFastGet(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
    // The panel must exist before INIT is entered, because the question is loaded into it there
    // and the card system receives a pointer to that same question.
    m_pPanel = new CAnswerPanelTatou(this);
    // The panel holds the question; the card system draws it.
    m_pPanel->Command(ANSCMD_HIDE, 0, 0);
    RequestState(FASTGET_INIT, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("条件に当てはまるカードを\n早押しボタンで取り合うクイズです。");
        QuizFx_PlayVoice("system_mirk/mirk_100000219.adx", 1435);
    }
}

CQuizFastGet::~CQuizFastGet() { ScreenFade_ClearSwitch(); }

void CQuizFastGet::Update()
{
    CQuizBase::Update();
    m_Hayaoshi.Update();
}

void CQuizFastGet::Draw()
{
    CQuizBase::Draw();
    m_Hayaoshi.Draw();
}

float CQuizFastGet::CpuPressFrames(float seconds)
{
    const float frames = seconds * 60.0f;
    if (frames > kCpuLatest) {
        DebugLog("TimeLimit %f", double(frames));
        return kCpuLatestSet;
    }
    if (frames < kCpuEarliest) {
        DebugLog("TimeLimit %f", double(frames));
        return kCpuEarliestSet;
    }
    return frames;
}

// Answers 0 in game types other than the match-point one. It reads m_iGrabSide, so it means
// something only once UpdateWait has decided the race.
int32_t CQuizFastGet::GrabberAtMatchPoint() const
{
    return Rematch() && (m_iGrabSide ? GameMgr_GetMyReach() : GameMgr_GetRivalReach());
}

// Runs after the normal load in INIT and overwrites that question, and must finish before the card
// system is given the question.
void CQuizFastGet::LoadTutorialQuestion()
{
    // The panel's own sample first (its loaded state and counts), then this quiz's question.
    auto* panel = static_cast<CAnswerPanelTatou*>(m_pPanel);
    panel->LoadSampleQuestion();
    CQuizQuestion& q = panel->m_Question;
    q.SetText(kTutorialText);
    constexpr int32_t n = int32_t(sizeof(kTutorialChoices) / sizeof(kTutorialChoices[0]));
    q.SetChoiceCount(n);
    int32_t correct = 0;
    for (int32_t i = 0; i < n; i++) {
        CQuizChoice* c = q.GetChoice(i);
        c->SetText(kTutorialChoices[i].text);
        // Assigned, not combined, so a correct mark left by the sample question cannot survive on
        // a choice that is wrong here.
        c->m_uFlags = kTutorialChoices[i].correct ? CQuizChoice::kCorrect : 0u;
        c->m_iIndex = i;
        correct += kTutorialChoices[i].correct ? 1 : 0;
    }
    // Both counts come from the table, 2 with the present choices, so changing the table needs no
    // change here.
    panel->m_iCorrectOpen = panel->m_iCorrectNum = correct;
}

// ---- [cards and race]

void CQuizFastGet::FlipCard()
{
    m_Hayaoshi.Start(0.0f);
    FastGetSystem_NextCard();
    FastGetSystem_SetCardActive(1);
    StartTimeLimit(QUIZ_FASTGET_FLIPTIME, 0, 1, -1);
    RequestState(FASTGET_WAIT, 0);
}

void CQuizFastGet::EnterWait()
{
    // The CPU's decision and its time are fetched once per card, on entry, and then stay fixed
    // while the card is open.
    m_bCpuWillPress = FastGetSystem_CpuWillGrab();
    m_bCpuPressed = 0;
    m_fCpuTime = CpuPressFrames(FastGetSystem_GetCpuTime());
    Lamp_SetPattern(23);
    StartSeqTimeout(QUIZ_FASTGET_FLIPTIME);
    GuideMgr_FadeIn(2);
}

// Sub-step 0 accepts a press or the timeout; after either, the later sub-step only waits for the
// race to end. The end test below also runs in sub-step 0, since a rival's grab can finish the
// race without a press here.
void CQuizFastGet::UpdateWait()
{
    if (m_iSubStep == 0) {
        if (m_Hayaoshi.IsPressed()) {
            DebugLog("[CQuizFastGet]m_Hayaoshi.IsPressed()");
            StopTimeLimit();
            NextStep();
            return;
        }
        // The CPU's press goes before the timeout: if both fall due in one update, the timeout has
        // to wait for the next. The m_bCpuPressed flag hands the press over only once per card.
        if (m_bCpuWillPress && GetStateTime() > m_fCpuTime && !m_bCpuPressed) {
            DebugLog("[CQuizFastGet]%f>cpu %f", double(GetStateTime()), double(m_fCpuTime));
            m_bCpuPressed = 1;
            // Only reports the press. Who gets the card is still read from the race's result
            // below.
            m_Hayaoshi.m_bCpuPress = 1;
        } else if (GetStateTime() >= QUIZ_FASTGET_FLIPTIME) {
            DebugLog("[CQuizFastGet]GetStateCounter() >= QUIZ_FASTGET_FLIPTIME");
            FastGetSystem_SetCardActive(0);
            // Tells the other cabinet that nobody pressed here.
            m_Hayaoshi.Timeout();
            NextStep();
        }
    }
    if (!m_Hayaoshi.IsEnd()) {
        return;
    }
    const int32_t result = m_Hayaoshi.m_iResult;
    DebugLog("[CQuizFastGet]m_Hayaoshi.IsEnd()::%d", result);
    StopTimeLimit();
    // The side is stored before the dash is requested, because EnterDash reads it. Results other
    // than rival and nobody fall to the last branch and count as an own grab.
    if (result == RACE_RIVAL) {
        m_iGrabSide = 0;
        RequestState(FASTGET_DASH_PEER, 0);
    } else if (result == RACE_NOBODY) {
        // The card is passed before the question whether all are done, so the answer takes this
        // card into account. With cards left, the quiz returns to PREWAIT and not to READY, so the
        // card timer is not reset.
        FastGetSystem_PassCard();
        if (FastGetSystem_IsAllCardsDone()) {
            RequestState(FASTGET_TIMEOVER, 0);
        } else {
            QuizFinishSync_Command(0, 0, 0, 0);
            RequestState(FASTGET_PREWAIT, 0);
        }
    } else {
        m_iGrabSide = 1;
        RequestState(FASTGET_DASH_SELF, 0);
    }
}

// ---- [dash]

void CQuizFastGet::EnterDash()
{
    // The match-point flags are refreshed first because GrabberAtMatchPoint below reads them.
    if (Rematch()) {
        GameMgr_UpdateReach();
    }
    const int32_t own = m_iGrabSide;
    if (own) {
        FastGetSystem_DashSelf();
    } else {
        FastGetSystem_DashRival();
    }
    // At match point the card is judged through DASH_FINAL and not by JudgeCard. The request does
    // not leave this method, so the detail-log line below is added in this case too.
    if (GrabberAtMatchPoint()) {
        QuizMgr_ReqCharaReaction(REACT_MATCH_POINT, GrabberSide(), 1, 0);
        RequestState(FASTGET_DASH_FINAL, 0);
    }
    const CHayaoshiRace& r = m_Hayaoshi;
    const int32_t mine = own ? r.m_iSelfTime : r.m_iRivalTime;
    const int32_t other = own ? r.m_iRivalTime : r.m_iSelfTime;
    const int32_t otherPressed = own ? r.m_bRivalDone : r.m_bSelfDone;
    // True only if the other side pressed as well, and at the same time or later. With own 122 and
    // rival 188 on an own grab, the value logged is the lead of 66 under code 82, or 242 for a
    // confident press. If the rival did not press, it is the own time 122 under code 81 or 241.
    // Equal times count as later, with a lead of 0.
    const int32_t later = otherPressed && other >= mine ? 1 : 0;
    const int32_t confident = (own ? r.m_iSelfResult : r.m_iRivalResult) == kConfident ? 1 : 0;
    const DashEvent& e = kDashEvents[own ? 0 : 1][later];
    const int32_t value = later ? other - mine : mine;
    VsDetailLog_AddEvent(e.code[confident], value);
    DebugLog(e.text[confident], value);
}

// ---- [judge]

void CQuizFastGet::JudgeCard()
{
    RequestState(FastGetSystem_IsCurrentCorrect() ? FASTGET_CORRECT : FASTGET_INCORRECT, 0);
}

// Gives the points to the grabbing side. QuizMgr_Event 2 credits the own side and 3 the rival, a
// pairing that EnterIncorrect uses the other way round.
void CQuizFastGet::EnterCorrect()
{
    const int32_t own = m_iGrabSide;
    const int32_t side = GrabberSide();
    m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
    BookLog_Printf("-O%s", own ? "M" : "R");
    FastGetSystem_SetResult(1);
    const int32_t matchPoint = GrabberAtMatchPoint();
    // At match point EnterDash has already requested the grabber's reaction, so no second one is
    // asked for here.
    if (!matchPoint) {
        QuizMgr_ReqCharaReaction(REACT_CORRECT, side, 0, 0);
    }
    PlayJudgeEffect(QJUDGE_CORRECT, side, 0, 0);
    const JudgeEvent& e = kCorrectEvents[side];
    VsDetailLog_AddEvent(e.code, FastGetSystem_GetCardNo());
    DebugLog(e.text, FastGetSystem_GetCardNo());
    const int32_t kind = matchPoint ? 1 : 3;
    if (own) {
        Game_AddMyDashAnswer(1, m_Hayaoshi.m_iSelfTime);
        QuizMgr_Event(2, kPoints, 0, kind);
        Lamp_SetPattern(14);
        SetQuizResult(1);
        GameMgr_SetQuizOutcome(1);
        if (CPlayerData* p = OwnData()) {
            p->RecordQuizResult(kQuizKind, 5, 1, m_Hayaoshi.m_iSelfTime, -1, -1);
        }
        // Kept until EnterFinish, which writes it into the record of the whole quiz.
        m_bOwnWon = 1;
        RecordAnswerStat(0, kPoints, 0);
    } else {
        Game_AddRivalDashAnswer(1, m_Hayaoshi.m_iRivalTime);
        QuizMgr_Event(3, kPoints, 0, kind);
        SetQuizResult(2);
        GameMgr_SetQuizOutcome(2);
    }
}

// Mirrors EnterCorrect with the gain reversed: an own mistake raises event 3 and a rival's mistake
// event 2. The quiz still ends after this card, as INCORRECT leads to FINISH.
void CQuizFastGet::EnterIncorrect()
{
    const int32_t own = m_iGrabSide;
    const int32_t side = GrabberSide();
    m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    BookLog_Printf("-X%s", own ? "M" : "R");
    FastGetSystem_SetResult(2);
    QuizMgr_ReqCharaReaction(REACT_WRONG, side, 0, 0);
    PlayJudgeEffect(QJUDGE_WRONG, side, 0, 0);
    const JudgeEvent& e = kWrongEvents[side];
    VsDetailLog_AddEvent(e.code, FastGetSystem_GetCardNo());
    DebugLog(e.text, FastGetSystem_GetCardNo());
    // A wrong card gives the points to the other side.
    if (own) {
        Game_AddMyDashAnswer(0, m_Hayaoshi.m_iSelfTime);
        QuizMgr_Event(3, kPoints, 0, 3);
        GameMgr_SetMissFlag();
        Lamp_SetPattern(15);
        if (CPlayerData* p = OwnData()) {
            p->RecordQuizResult(kQuizKind, 5, 2, m_Hayaoshi.m_iSelfTime, -1, -1);
        }
        RecordAnswerStat(1, kPoints, 0);
    } else {
        Game_AddRivalDashAnswer(0, m_Hayaoshi.m_iRivalTime);
        QuizMgr_Event(2, kPoints, 0, 3);
        GameMgr_SetMissFlag();
        // The rival's wrong card counts as an own win in the final record, although nothing was
        // grabbed here.
        m_bOwnWon = 1;
        RecordAnswerStat(0, kPoints, 0);
    }
    QuizFinishSync_Command(0, 0, 0, 0);
}

// ---- [end]

void CQuizFastGet::EnterFinish()
{
    // After a correct card the panel receives this command for the second time, since ExitState
    // sends it when CORRECT is left. After a wrong card or a time over this is the first.
    m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    if (CPlayerData* p = OwnData()) {
        p->RecordQuizResult(kQuizKind, 0, m_bOwnWon, -1, -1, -1);
    }
    // The card system and the quiz display go away here, before the last 20 frames of FINISH, so
    // nothing in that wait may use them.
    FastGetSystem_SetCardActive(0);
    FastGetSystem_Delete();
    QuizDspMgr_Delete();
}

// ---- [states]

void CQuizFastGet::InitState()
{
    const int32_t s = GetState();
    // The range test keeps the table index valid and relies on FASTGET_INIT being the lowest state
    // and FASTGET_CHAPTER1 the highest.
    if (s >= FASTGET_INIT && s <= FASTGET_CHAPTER1 && kStateNames[s - FASTGET_INIT] != nullptr) {
        VqLogDebug("%s", kStateNames[s - FASTGET_INIT]);
    }
    switch (s) {
    case FASTGET_INIT: {
        UpdateTimerDisplay(QUIZ_FASTGET_FLIPTIME, QUIZ_FASTGET_FLIPTIME);
        // The order matters: load, replace by the tutorial question if needed, then hand the
        // result to the card system at the end of this case.
        QuizMgr_LoadQuestion(m_iQuestionId, &m_pPanel->m_Question, 1);
        if (m_iTutorial) {
            LoadTutorialQuestion();
        }
        m_pPanel->m_fReveal = 0.0f;
        QuizDspMgr_Create(this);
        QuizDspMgr_Open(0, 0);
        FastGetSystem_Create(this);
        FastGetSystem_SetQuestionId(m_iQuestionId);
        FastGetSystem_SetQuestion(&m_pPanel->m_Question, m_iTutorial ? kTutorialSeed : m_iSeed);
        // The CPU's press is timed by this mode: UpdateWait passes it to the race through
        // m_bCpuPress.
        m_Hayaoshi.m_bCpuByMode = 1;
        break;
    }
    case FASTGET_READY: FastGetSystem_ResetTimer(); break;
    case FASTGET_WAIT: EnterWait(); break;
    // One entry method serves both dashes, as the grabbing side is already in m_iGrabSide. The two
    // states differ in what ExitState sends.
    case FASTGET_DASH_SELF:
    case FASTGET_DASH_PEER: EnterDash(); break;
    case FASTGET_CORRECT: EnterCorrect(); break;
    case FASTGET_INCORRECT: EnterIncorrect(); break;
    case FASTGET_DASH_FINAL: StartAnswer(m_iGrabSide, 1); break;
    case FASTGET_TIMEOVER:
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        BookLog_Printf("%s", "-T/O");
        VsDetailLog_AddEvent(89, 0);
        DebugLog("[CQuizFastGet]VSACT_DASSHU_OVER");
        break;
    case FASTGET_FINISH: EnterFinish(); break;
    case FASTGET_CHAPTER1:
        QuizMgr_ReqCharaReaction(REACT_READY, 0, 0, 0);
        FastGetSystem_ResetTimer();
        Tutorial_SetMessage("カードは１枚ずつめくれていきます。");
        QuizFx_PlayVoice("system_mirk/mirk_100000220.adx", 1436);
        break;
    default: break;
    }
}

void CQuizFastGet::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case FASTGET_INIT:
        if (m_iTutorial) {
            RequestState(FASTGET_CHAPTER1, 0);
        } else if (t > kInitFrames) {
            RequestState(FASTGET_READY, 0);
        }
        break;
    // READY has no wait. The test for remaining cards means that a question without cards goes
    // straight to the time over and PREWAIT never turns a missing card.
    case FASTGET_READY: RequestState(FastGetSystem_IsAllCardsDone() ? FASTGET_TIMEOVER : FASTGET_PREWAIT, 0); break;
    case FASTGET_PREWAIT:
        if (t > kPreWaitFrames) {
            FlipCard();
        }
        break;
    case FASTGET_WAIT: UpdateWait(); break;
    case FASTGET_DASH_SELF:
    case FASTGET_DASH_PEER:
        if (t > kDashFrames) {
            JudgeCard();
        }
        break;
    case FASTGET_CORRECT:
    case FASTGET_INCORRECT:
        if (t > kResultFrames) {
            RequestState(FASTGET_FINISH, 0);
        }
        break;
    case FASTGET_DASH_FINAL:
        // The final dash is judged when the answer timing finishes, not after a fixed number of
        // frames. EndAnswer gets 0 for a right card and 1 for a wrong one.
        if (UpdateAnswerTiming()) {
            if (FastGetSystem_IsCurrentCorrect()) {
                RequestState(FASTGET_CORRECT, 0);
                EndAnswer(0);
            } else {
                RequestState(FASTGET_INCORRECT, 0);
                EndAnswer(1);
                GameMgr_PlayMatchBgm(1, GameMgr_IsMyReach(10));
            }
        }
        break;
    case FASTGET_TIMEOVER:
        // The flag lets the result be set only once, even if another update arrives before the
        // requested state takes over. FINISH guards its call to Finish in the same way.
        if (t > kTimeOverFrames && !m_iSubStepDone) {
            m_iSubStepDone = 1;
            SetQuizResult(4);
            GameMgr_SetQuizOutcome(8);
            RequestState(FASTGET_FINISH, 0);
        }
        break;
    case FASTGET_FINISH:
        if (t > kFinishFrames && !m_iSubStepDone) {
            m_iSubStepDone = 1;
            Finish();
        }
        break;
    case FASTGET_CHAPTER1: UpdateTutorial(); break;
    default: break;
    }
}

void CQuizFastGet::ExitState()
{
    switch (GetState()) {
    case FASTGET_INIT: QuizDspMgr_Close(0); break;
    // Undoes what EnterWait switched on. Placed here, it covers each way out of WAIT: a grab by
    // either side, a passed card and the time over.
    case FASTGET_WAIT:
        Lamp_Reset();
        StopSeqTimeout();
        GuideMgr_FadeOut();
        break;
    // The grabber's time is sent on leaving the dash, so it goes out both before a normal
    // judgement and before DASH_FINAL.
    case FASTGET_DASH_SELF: SendAnswerTime(1, m_Hayaoshi.m_iSelfTime, -1, -1); break;
    case FASTGET_DASH_PEER: SendAnswerTime(0, m_Hayaoshi.m_iRivalTime, -1, -1); break;
    case FASTGET_CORRECT: m_pPanel->Command(ANSCMD_CLOSE, 0, 0); break;
    default: break;
    }
}

// ---- [tutorial]

void CQuizFastGet::UpdateTutorial()
{
    const float t = GetStateTime();
    constexpr int32_t steps = int32_t(sizeof(kTutorialWaits) / sizeof(kTutorialWaits[0]));
    // The two times run at random while the presses are shown.
    if (m_iSubStep == 4 || m_iSubStep == 5) {
        m_Hayaoshi.SetNumberA(int32_t(jbRandomInt(10000)));
        m_Hayaoshi.SetNumberB(int32_t(jbRandomInt(10000)));
    }
    // The step count is tested first, because the sub-step is 9 after the last step and would
    // index past the table of waits.
    if (m_iSubStep < steps && t > kTutorialWaits[m_iSubStep]) {
        switch (m_iSubStep) {
        case 0:
        case 2:
            FastGetSystem_NextCard();
            StartTimeLimit(QUIZ_FASTGET_FLIPTIME, 0, 1, -1);
            break;
        case 1:
            FastGetSystem_PassCard();
            Tutorial_SetMessage("条件にあてはまると思うカードが現れたら、\n早押しボタンを押してください。");
            QuizFx_PlayVoice("system_mirk/mirk_100000221.adx", 1437);
            break;
        // Step 3 is the own press and step 4 the rival's, 39.6 frames later. Only the first stops
        // the clock and starts the two numbers.
        case 3:
        case 4: {
            const int32_t side = m_iSubStep == 3 ? 0 : 1;
            QuizMgr_ReqCharaReaction(REACT_PRESS, side, side == 0 ? 2 : 1, 0);
            m_Hayaoshi.ShowPressEffect(side);
            QuizSe_Play(side, 0, 1);
            if (side == 0) {
                StopTimeLimit();
                m_Hayaoshi.SetActiveA(1);
                m_Hayaoshi.SetActiveB(1);
            }
            break;
        }
        case 5:
            m_Hayaoshi.SetNumberA(kTutorialOwnShown);
            m_Hayaoshi.SetNumberB(kTutorialRivalShown);
            // The third number is own minus rival: 122 - 188 = -66, negative because the own side
            // was faster.
            m_Hayaoshi.SetNumberC(kTutorialOwnShown - kTutorialRivalShown);
            m_Hayaoshi.Command(CQuizPointPanel::CMD_FAST);
            break;
        case 6: FastGetSystem_DashSelf(); break;
        case 7:
            m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
            QuizMgr_ReqCharaReaction(REACT_CORRECT, 0, 0, 0);
            PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
            break;
        default:
            FastGetSystem_SetCardActive(0);
            FastGetSystem_Delete();
            QuizDspMgr_Delete();
            // Cleared before finishing so that a request made during this same update does not
            // call Finish again at the bottom.
            Tutorial_ClearSkipRequest();
            Finish();
            break;
        }
        NextStep();
    }
    // Checked on each update, also while a step is still waiting, so the player can leave at any
    // point of the script.
    if (Tutorial_GetSkipRequest()) {
        Tutorial_ClearSkipRequest();
        Finish();
    }
}
