// quizwormeaten.cpp -- the hidden-panel turn quiz: who starts, the panel turns, the choice to
// answer or pass, the answers and the second chance, scoring, the end and the tutorial
//
// [start] [panel turns] [choices] [answers] [judging] [end] [tutorial] [states]
#include "quiz/modes/quizwormeaten.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "app/playlog/booklog.h"
#include "devices/cabinet.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizdspmgr.h"
#include "displays/quizscreen/quizwindow.h"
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
#include "quiz/panels/typingd.h"
#include "quiz/rules/wormeaten.h"
#include "quizdata/quizmgr.h"

namespace {

// Message codes between the two sides. Panel and choice codes go out through Send, while the
// answer states send with QuizComm_SendAnswer or QuizComm_SendReady and then wait for code 1 or 2.
// The state changes follow from the received code, not from the sending.
enum WormCode : int32_t {
    WCODE_ANSWER = 1,
    WCODE_NO_ANSWER = 2,
    WCODE_PANEL = 3,
    WCODE_PANEL_DONE = 4,
    WCODE_CHOOSE_ANSWER = 5,
    WCODE_PASS = 6,
};
// The phase is told to the panel system separately from the quiz state, so a transition that
// changes whose turn it is has to set both. IDLE covers the ready waits and the end.
enum WormPhase : int32_t {
    WPHASE_IDLE = 0,
    WPHASE_OWN_PANEL,
    WPHASE_RIVAL_PANEL,
    WPHASE_OWN_CHOICE,
    WPHASE_RIVAL_CHOICE,
    WPHASE_OWN_ANSWER,
    WPHASE_RIVAL_ANSWER,
};

constexpr float kStartFrames = 10.0f;
constexpr float kReadyFrames = 45.0f;
constexpr float kChoiceFrames = 180.0f;
constexpr float kAnswerLampFrames = 420.0f;
constexpr float kJudgeFrames = 30.0f;
constexpr float kJudgedFrames = 90.0f;
constexpr float kOpenAllFrames = 30.0f;
constexpr float kSecondChanceFrames = 100.0f;
constexpr float kEndFrames = 20.0f;
constexpr float kNoWinnerEndFrames = 120.0f;
// Added to the rival's answer time for the message timeout, so the wait for the message outlasts
// the visible limit: an answer time of 600 frames gives a timeout of 1200.
constexpr float kRivalAnswerExtra = 600.0f;
constexpr float kCpuStepFrames = 45.0f;
constexpr int32_t kClosedForLongTurn = 7;
// A pass with 2 or fewer panels closed ends the quiz without a winner, and with 3 or more the turn
// goes to the other side.
constexpr int32_t kPassEndsBelow = 3;
// Takes the place of the match seed in the tutorial, so the board gets the same seed in every run
// and the scripted panel numbers can rely on it.
constexpr int32_t kSeqTutorial = 100;
constexpr int32_t kWindowPriority = 7000;
constexpr int32_t kQuizKind = 5;
constexpr int32_t kStatRecord = 8;
// Reaction codes of the panels opened (display slot 18).
constexpr int32_t kOwnPanelReaction = 4601;
constexpr int32_t kRivalPanelReaction = 4602;

// The typing panel opened for the own answer (input on, cover off) and for the rival's (cover on).
const int32_t kOwnAnswerCommands[] = {ANSCMD_OPEN, ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, TYPCMD_COVER_OFF};
const int32_t kRivalAnswerCommands[] = {ANSCMD_OPEN, ANSCMD_CHOICES_ON, TYPCMD_COVER_ON};

// Versus-detail events, the debug line's name after "[CQuizWormEaten]".
struct VsEvent {
    int32_t code;
    const char* name;
};
const VsEvent kOwnAnswer = {141, "VSACT_MUSHIKUI_SELF_KAITOU"};
// The pairs are indexed by m_bSecondChance: entry 0 for the first answer, entry 1 for the one
// given after all panels were opened.
const VsEvent kOwnCorrect[2] = {{142, "VSACT_MUSHIKUI_SELF_SEIKAI"}, {144, "VSACT_MUSHIKUI_SELF_SEIKAI_OPENALL"}};
const VsEvent kOwnWrong[2] = {{143, "VSACT_MUSHIKUI_SELF_FUSEIKAI"}, {145, "VSACT_MUSHIKUI_SELF_FUSEIKAI_OPENALL"}};
const VsEvent kRivalAnswer = {146, "VSACT_MUSHIKUI_PEER_KAITOU"};
const VsEvent kRivalCorrect[2] = {{147, "VSACT_MUSHIKUI_PEER_SEIKAI"}, {149, "VSACT_MUSHIKUI_PEER_SEIKAI_OPENALL"}};
const VsEvent kRivalWrong[2] = {{148, "VSACT_MUSHIKUI_PEER_FUSEIKAI"}, {150, "VSACT_MUSHIKUI_PEER_FUSEIKAI_OPENALL"}};
const VsEvent kOver = {151, "VSACT_MUSHIKUI_OVER"};

// The value reaches the detail log in either case, and withValue decides only whether the debug
// line prints it.
void Report(const VsEvent& e, int32_t value, int32_t withValue)
{
    VsDetailLog_AddEvent(e.code, value);
    if (withValue) {
        DebugLog("[CQuizWormEaten]%s:%d", e.name, value);
    } else {
        DebugLog("[CQuizWormEaten]%s", e.name);
    }
}

// Nothing is sent while the tutorial runs, since its chapters drive the turns themselves.
// Otherwise the turn handlers act when Receive delivers a message, so a Send alone does not move
// the quiz on.
void Send(int32_t code, int32_t value)
{
    QuizComm m;
    m.m_Code = uint8_t(code);
    m.m_ValueA = value;
    if (!Tutorial_IsRunning()) {
        m.Send();
    }
}

void ShowReaction(int32_t code)
{
    const int32_t data[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(18, 3, data);
}

void TimerSlots(int32_t first, int32_t second)
{
    const int32_t zero[5] = {};
    ScrDspMgr_Request(67, first, zero);
    ScrDspMgr_Request(68, first, zero);
    ScrDspMgr_Request(67, second, zero);
    ScrDspMgr_Request(68, second, zero);
}

// Converts frames at 60 per second to hundredths of a second, cutting off the fraction: 180 frames
// give 300, and 100 frames give 166.
int32_t Centi(float frames) { return int32_t(frames * 100.0f / 60.0f); }

// With 100, a seed of 130 gives 30 and -130 gives -30, so callers must expect results from -(m -
// 1) to m - 1.
int32_t SeedMod(int32_t seed, int32_t m) { return seed % m; } // the sign of the seed

} // namespace

// ---- [start]

CQuizWormEaten::CQuizWormEaten(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
    const int32_t rate = GetKindParam();
    // The first flag compares the seed's remainder with the rate: at a rate of 30, seed 1220
    // leaves 20 and sets it, while 1250 leaves 50 and does not. The second flag is set for any
    // rate above zero.
    m_pPanel = new CAnswerPanelTypingD(this, SeedMod(seed, 100) < rate ? 1 : 0, rate > 0 ? 1 : 0, 0);
    RequestState(WORM_START, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("隠れた問題文から答えを推理する、\nターン制のクイズです。");
        QuizFx_PlayVoice("system_mirk/mirk_100000208.adx", 1424);
    }
}

CQuizWormEaten::~CQuizWormEaten()
{
    // Puts the timer back to the slots and position used outside the turns. EndOfQuiz has already
    // deleted the display manager when the quiz ran to its end, so that delete must bear being
    // called again.
    TimerSlots(3, 2);
    SetTimerPos(248.0f, 100.0f);
    Delete_WormEatenSystem();
    // A quiz ended before its end state leaves no pointer to its display manager behind.
    QuizDspMgr_Delete();
}

// With 7 or more panels closed a turn gets 300 frames, 5 seconds, and with 6 or fewer 180, 3
// seconds. The count is read at each call, so the result can change once panels open within a
// turn.
float CQuizWormEaten::PanelFrames() { return WormEatenSystem_GetClosedCount() >= kClosedForLongTurn ? 300.0f : 180.0f; }

void CQuizWormEaten::PrepareQuestion()
{
    CQuizQuestion& q = m_pPanel->m_Question;
    if (m_iTutorial) {
        q.SetChoiceCount(1);
        q.SetText("「ペルシャ」「シャム」「メインクーン」といえば、何の動物の種類？");
        q.GetChoice(0)->SetText("ねこ");
        q.GetChoice(0)->m_uFlags = 0x10001;
        m_pPanel->LoadSampleQuestion();
    } else {
        m_pPanel->LoadQuestion(GetQuestionId(), uint64_t(int64_t(m_iSeed)));
    }
    // The text is converted before the panel system receives the question, so the board is built
    // from the full-width form. The converted text has to fit this buffer, whose size is passed
    // along.
    char full[1024];
    WzMisc::ToFullWidth(q.GetText(), full, int32_t(sizeof full), 0);
    q.SetText(full);
    // The panel keeps its question and choices hidden during the panel turns, because the board
    // shows the text and the answer states open the panel later.
    m_pPanel->m_fReveal = 0.0f;
    m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
    m_pPanel->Command(ANSCMD_CHOICES_OFF, 0, 0);
    New_WormEatenSystem(this);
    WormEatenSystem_SetQuestion(&q, m_iTutorial ? kSeqTutorial : m_iSeed);
    WormEatenSystem_ShowBoard();
    QuizDspMgr_Create(this);
    m_iOwnPanelTurns = m_iRivalPanelTurns = 0;
    // The same parameter picks the first ready state when WORM_START ends, so the turn shown here
    // and the turn that follows agree as long as both tests stay alike.
    if (!m_iTutorial && QuizMgr_GetParam(0, kQuizKind) != 0) {
        WormEatenSystem_ShowRivalTurn();
    }
}

void CQuizWormEaten::TouchVoice()
{
    if (TouchPanel_IsTrigger() && !m_iTutorial) {
        QuizFx_PlayVoice("system_mirk/mirk_000000064.adx", 1325);
    }
}

// ---- [panel turns]

void CQuizWormEaten::OwnPanelTurn()
{
    // The turn runs as a small handshake: a choice is sent and opened, the received panel message
    // frees the next choice, and the received done message leads to the answer-or-pass state.
    TouchVoice();
    // Done is told once, when the panel system reports a decision or no panel is left to open.
    // m_bDecisionSent then blocks further choices while the done message is on its way.
    if ((WormEatenSystem_IsDecided() || WormEatenSystem_IsAllOpen()) && !m_bDecisionSent) {
        Send(WCODE_PANEL_DONE, 0);
        StopTimeLimit();
        m_bDecisionSent = 1;
        SendAnswerTime(1, Centi(m_fTimeUsed), 200, 500);
    } else if (!IsTimeUp() || WormEatenSystem_HasSelect() || m_bMessagePending || m_bDecisionSent) {
        // One message at a time and at most two in a turn, matching the two panels the guide text
        // asks for. The counter starts again at zero when the state is entered.
        if (WormEatenSystem_HasSelect() && !m_bMessagePending && !m_bDecisionSent && m_iPanelMessages < 2) {
            m_bMessagePending = 1;
            m_iPanelMessages++;
            const int32_t n = WormEatenSystem_GetSelect();
            if (n < WORM_PANELS) {
                Send(WCODE_PANEL, n);
                WormEatenSystem_OpenPanel(n);
            }
        }
    } else {
        // The time ran out with nothing chosen: a closed panel is drawn for the player. The draw
        // is this cabinet's alone, so it leaves the synchronised generator alone, and the answer
        // time is told once, not at every redraw.
        const int32_t n = WzMisc::MtRandom(WORM_PANELS);
        // The draw may hit a panel that is already open. Then nothing is selected and the next
        // frame draws again, until a closed one comes up and the branch above sends it.
        if (WormEatenSystem_IsClosed(n)) {
            WormEatenSystem_SetSelect(n);
        }
        if (!m_bTimeUpTold) {
            m_bTimeUpTold = 1;
            const float panel = PanelFrames();
            // The two bounds are 80 and 100 percent of the turn in hundredths of a second: a turn
            // of 180 frames gives 240 and 300.
            SendAnswerTime(1, Centi(m_fTimeUsed), Centi(panel * 0.8f), Centi(panel));
        }
    }
    QuizComm msg;
    if (!msg.Receive()) {
        return;
    }
    if (msg.m_Code == WCODE_PANEL && msg.m_ValueA >= 0 && msg.m_ValueA < WORM_PANELS) {
        QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        // The own panel was already opened when its message was sent, so it is opened here only if
        // it is still closed.
        if (WormEatenSystem_IsClosed(msg.m_ValueA)) {
            WormEatenSystem_OpenPanel(msg.m_ValueA);
        }
        // Releasing the pending mark and the selection together allows the next choice. With one
        // of them left set, the branch that sends a panel would stay blocked or send the old
        // number again.
        m_bMessagePending = 0;
        WormEatenSystem_ClearSelect();
        ShowReaction(kOwnPanelReaction);
    } else if (msg.m_Code == WCODE_PANEL_DONE) {
        WormEatenSystem_SetPhase(WPHASE_OWN_CHOICE);
        RequestState(WORM_MYCHOICE, 0);
    }
}

void CQuizWormEaten::RivalPanelTurn()
{
    // With a computer rival this cabinet makes the rival's moves itself, and they still go through
    // Send and Receive, so the code below is shared with a human rival.
    if (QuizMgr_CheckGameKind()) {
        // Counts calls down to zero, not frame time, unlike the waits that use the state clock.
        m_iCpuPanelWait = m_iCpuPanelWait > 0 ? m_iCpuPanelWait - 1 : 0;
        const int32_t open = WormEatenSystem_IsDecided() || WormEatenSystem_IsAllOpen();
        if ((!open || m_bDecisionSent) && !WormEatenSystem_HasSelect() && m_iCpuPanelWait == 0) {
            const int32_t n = int32_t(jbRandomInt(WORM_PANELS));
            // A draw that hits an open panel leaves the wait at zero, so the next frame draws
            // again at once. A hit sets 60 calls until the following pick.
            if (WormEatenSystem_IsClosed(n)) {
                WormEatenSystem_SetSelect(n);
                m_iCpuPanelWait = 60;
            }
        }
        if (open && !m_bDecisionSent) {
            Send(WCODE_PANEL_DONE, 0);
            StopTimeLimit();
            m_bDecisionSent = 1;
            const float panel = PanelFrames();
            // For the rival the time is given as -1 with bounds at 50 and 90 percent of the turn,
            // so a turn of 180 frames gives 150 and 270.
            SendAnswerTime(0, -1, Centi(panel * 0.5f), Centi(panel * 0.9f));
        }
        // The selected panel is only announced here. It opens when the message is received, and
        // the pending mark keeps the same selection from being sent again in the frames between.
        if (WormEatenSystem_HasSelect() && !m_bMessagePending && WormEatenSystem_GetSelect() < WORM_PANELS) {
            m_bMessagePending = 1;
            Send(WCODE_PANEL, WormEatenSystem_GetSelect());
        }
    }
    QuizComm msg;
    if (!msg.Receive()) {
        return;
    }
    if (msg.m_Code == WCODE_PANEL && msg.m_ValueA >= 0 && msg.m_ValueA < WORM_PANELS) {
        QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        WormEatenSystem_OpenPanel(msg.m_ValueA);
        WormEatenSystem_ClearSelect();
        m_bMessagePending = 0;
        ShowReaction(kRivalPanelReaction);
    } else if (msg.m_Code == WCODE_PANEL_DONE) {
        WormEatenSystem_SetPhase(WPHASE_RIVAL_CHOICE);
        RequestState(WORM_YOURCHOICE, 0);
    }
}

// ---- [choices]

void CQuizWormEaten::OwnChoice()
{
    TouchVoice();
    if (WormEatenSystem_IsDecided() && !m_bDecisionSent) {
        // A choice of nonzero means answer and zero means pass, the same numbers the tutorial uses
        // with WormEatenSystem_PressButton.
        Send(WormEatenSystem_GetChoice() ? WCODE_CHOOSE_ANSWER : WCODE_PASS, 0);
        StopTimeLimit();
        SendAnswerTime(1, Centi(m_fTimeUsed), 200, 500);
        m_bDecisionSent = 1;
    }
    // Running out of time counts as a pass. The 300 reported is the full limit of 180 frames in
    // hundredths, and m_bDecisionSent keeps a decision made in this same frame from being followed
    // by a second message.
    if (IsTimeUp() && !m_bDecisionSent) {
        Send(WCODE_PASS, 0);
        StopTimeLimit();
        SendAnswerTime(1, 300, 200, 500);
        m_bDecisionSent = 1;
    }
    QuizComm msg;
    if (msg.Receive()) {
        OnChoice(1, msg.m_Code);
    }
}

void CQuizWormEaten::RivalChoice()
{
    // The computer rival waits for m_fCpuWait, which was set on entering the state. A human
    // rival's decision arrives by message alone.
    if (QuizMgr_CheckGameKind() && GetStateTime() > m_fCpuWait && !m_bDecisionSent) {
        Send(WormEatenSystem_IsCpuAnswer() ? WCODE_CHOOSE_ANSWER : WCODE_PASS, 0);
        SendAnswerTime(0, Centi(m_fTimeUsed), 240, 300);
        m_bDecisionSent = 1;
    }
    QuizComm msg;
    if (msg.Receive()) {
        OnChoice(0, msg.m_Code);
    }
}

// Handles the received choice of either side. Answering leads to that side's answer state, and
// passing gives the turn to the other side or ends the quiz when few panels are closed.
void CQuizWormEaten::OnChoice(int32_t own, int32_t code)
{
    const int32_t closed = WormEatenSystem_GetClosedCount();
    if (code == WCODE_CHOOSE_ANSWER) {
        QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        if (own) {
            // Kept for the statistics at the end, where it tells that the player chose to answer
            // in this quiz.
            m_bAnswered = 1;
            Report(kOwnAnswer, WORM_PANELS - closed, 1);
            WormEatenSystem_SetPhase(WPHASE_OWN_ANSWER);
            RequestState(WORM_MYANSWER, 0);
        } else {
            Report(kRivalAnswer, WORM_PANELS - closed, 1);
            WormEatenSystem_SetPhase(WPHASE_RIVAL_ANSWER);
            RequestState(WORM_YOURANSWER, 0);
            // The own side stopped its limit when it sent the choice, so stopping it here is
            // needed for the rival's turn alone.
            StopTimeLimit();
        }
    } else if (code == WCODE_PASS) {
        QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        QuizMgr_ReqCharaReaction(26, own ? 0 : 1, 0, 0);
        // With 2 panels closed a pass ends in a draw with result 4 and outcome 8. With 3 closed
        // the next ready state follows and panels are turned again.
        if (closed < kPassEndsBelow) {
            m_bNoWinner = 1;
            PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
            Report(kOver, 0, 0);
            SetQuizResult(4);
            GameMgr_SetQuizOutcome(8);
            RequestState(WORM_FINISH, 0);
        } else {
            WormEatenSystem_SetPhase(WPHASE_IDLE);
            RequestState(own ? WORM_YOURREADY : WORM_MYREADY, 0);
        }
        if (!own) {
            StopTimeLimit();
        }
    }
}

// ---- [answers]

void CQuizWormEaten::OwnAnswer()
{
    TouchVoice();
    // Once the answer or the ready message is out, this block is skipped and the state just waits
    // for the message that names the next one.
    if (!m_bAnswerSent) {
        SendAnswer();
        // A decision is tested before the time-up, so an answer decided in the last frame still
        // counts here, the reverse of the training quiz.
        if (m_pPanel->m_bDecided && !m_bDecisionSent) {
            QuizComm_SendAnswer(m_pPanel);
            m_bAnswerSent = m_bDecisionSent = 1;
        } else if (IsTimeUp() && !m_bDecisionSent) {
            // Input is closed before the ready message goes out, so the player can't change an
            // answer that has already been given up.
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            QuizComm_SendReady();
            m_bAnswerSent = m_bDecisionSent = 1;
        } else if (GetStateTime() > kAnswerLampFrames) {
            Lamp_SetPattern(17);
        }
    }
    QuizComm msg;
    if (msg.Receive()) {
        if (msg.m_Code == WCODE_ANSWER) {
            RequestState(WORM_ANSWER, 0);
        } else if (msg.m_Code == WCODE_NO_ANSWER) {
            RequestState(WORM_TIMEOVER, 0);
        }
    }
}

void CQuizWormEaten::RivalAnswer()
{
    ReceiveAnswer();
    const int32_t cpu = QuizMgr_CheckGameKind();
    const int32_t fake = QuizMgr_IsRivalFakeHuman();
    // A plain computer rival answers in one go after 90 frames, while a rival posing as human
    // takes the typing steps below.
    if (cpu && !fake && GetStateTime() > 90.0f && !m_bDecisionSent) {
        m_pPanel->CpuSelect();
        QuizComm_SendAnswer(m_pPanel);
        m_bDecisionSent = 1;
    }
    if (fake) {
        // For this kind of rival the local limit ends the answer, without waiting for a message.
        if (IsTimeUp()) {
            RequestState(WORM_TIMEOVER, 0);
        }
        m_fCpuTypingClock += FrameTimer_GetFrameDelta();
        if (!m_bCpuTyping) {
            // The clock first measures the wait before typing and then restarts to measure the
            // steps. Returning here also leaves the message read at the end for a later frame.
            if (m_fCpuTypingClock < m_fCpuWait) {
                return;
            }
            m_bCpuTyping = 1;
            m_fCpuTypingClock = 0.0f;
        }
        if (m_fCpuTypingClock > kCpuStepFrames) {
            m_fCpuTypingClock = 0.0f;
            // A step types nothing when the draw gives 0 of the three values, so the rhythm is
            // uneven. When it does type, a second draw adds 2 characters for a 0 and 1 otherwise.
            if (jbRandomInt(3) != 0) {
                m_pPanel->AddCount(jbRandomInt(3) == 0 ? 2 : 1);
                m_pPanel->CpuSelect();
                // The answer goes out once the count is nonzero. m_bDecisionSent keeps it to a
                // single message, even if further steps run before the state changes.
                if (m_pPanel->GetCount() != 0 && !m_bDecisionSent) {
                    QuizComm_SendAnswer(m_pPanel);
                    m_bDecisionSent = 1;
                }
            }
        }
    }
    QuizComm msg;
    if (msg.Receive()) {
        if (msg.m_Code == WCODE_ANSWER) {
            RequestState(WORM_ANSWER, 0);
            // The rival's answer must be on the panel before WORM_ANSWER judges it, which happens
            // after that state's wait of 30 frames.
            msg.ApplySelect(m_pPanel);
        } else if (msg.m_Code == WCODE_NO_ANSWER) {
            RequestState(WORM_TIMEOVER, 0);
        }
    }
}

// ---- [judging]

void CQuizWormEaten::ScoreCorrect(int32_t own)
{
    const int32_t opened = WORM_PANELS - WormEatenSystem_GetClosedCount();
    const int32_t second = m_bSecondChance;
    if (own) {
        QuizMgr_Event(2, 10, 0, 3);
        Lamp_SetPattern(14);
        RecordAnswerStat(0, 10, 0);
        m_bWon = 1;
        Game_AddMyMushikuiAnswer(1, opened);
        Report(kOwnCorrect[second], 0, 0);
        GameMgr_SetQuizOutcome(second ? 6 : 1);
        SetQuizResult(1);
    } else {
        QuizMgr_Event(3, 10, 0, 3);
        Game_AddRivalMushikuiAnswer(1, opened);
        Report(kRivalCorrect[second], 0, 0);
        GameMgr_SetQuizOutcome(second ? 5 : 2);
        SetQuizResult(2);
    }
}

void CQuizWormEaten::ScoreWrong(int32_t own)
{
    const int32_t opened = WORM_PANELS - WormEatenSystem_GetClosedCount();
    // A miss in the second chance costs no points. It sets the outcome and returns before the
    // deductions, whereas a first miss takes 10 points and leaves the outcome open, because the
    // other side still gets its turn.
    if (m_bSecondChance) {
        if (own) {
            Lamp_SetPattern(15);
        }
        Report(own ? kOwnWrong[1] : kRivalWrong[1], 0, 0);
        GameMgr_SetQuizOutcome(own ? 4 : 3);
        return;
    }
    if (own) {
        QuizMgr_Event(2, -10, 0, 1);
        RecordAnswerStat(1, -10, 0);
        Lamp_SetPattern(15);
        Game_AddMyMushikuiAnswer(0, opened);
    } else {
        QuizMgr_Event(3, -10, 0, 1);
        Game_AddRivalMushikuiAnswer(0, opened);
    }
    Report(own ? kOwnWrong[0] : kRivalWrong[0], 0, 0);
}

void CQuizWormEaten::OpenAllAndSecondChance()
{
    // After a first miss the whole question is opened once the state is past 30 frames, and the
    // flag keeps that from repeating in the following frames. In the second chance everything is
    // open already.
    if (!m_bSecondChance && !m_bOpenAllShown && GetStateTime() > kOpenAllFrames) {
        WormEatenSystem_ShowAllOpen(1);
        WormEatenSystem_PlayOpenAll(Side());
        m_bOpenAllShown = 1;
    }
    // The first miss hands the question to the other side. A second miss ends the quiz with result
    // 3, so at most two answers are judged.
    if (GetStateTime() > kSecondChanceFrames) {
        if (!m_bSecondChance) {
            RequestState(WORM_SECONDCHANCE, 0);
        } else {
            SetQuizResult(3);
            RequestState(WORM_FINISH, 0);
        }
    }
}

// ---- [end]

void CQuizWormEaten::EndOfQuiz()
{
    // Called on entering WORM_FINISH by all endings of a match: a right answer, two misses and a
    // pass with few panels left.
    m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    WormEatenSystem_ShowMyTurn();
    WormEatenSystem_HideBoard();
    WormEatenSystem_SetPanelsShown(0);
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(kWindowPriority);
        // The window is requested and the timer moved back just once, however often this runs.
        if (!m_bWindowOpened) {
            m_bWindowOpened = 1;
            w->Request(1);
            ResetTimerPos();
        }
    }
    TimerSlots(3, 2);
    QuizDspMgr_Delete();
    CPlayerData* own = Game_GetMyPlayerData();
    if (own != nullptr && !m_iTutorial) {
        own->RecordQuizResult(kQuizKind, 0, m_bWon, 0, -1, -1);
        // The value is 1 for a win, 0 for an end without a winner and 2 for the rest, which covers
        // the rival's win as well as two misses. The turn count includes the panel turns of both
        // sides.
        own->RecordQuizResult(kQuizKind, kStatRecord, m_bWon ? 1 : m_bNoWinner ? 0 : 2, m_bAnswered, m_iPanelTurns, -1);
    }
    if (m_bNoWinner) {
        BookLog_Printf("%s", "-D");
    }
}

// ---- [tutorial]

bool CQuizWormEaten::Balloon(float after, float x, float y)
{
    // Shows the balloon once the given frames have passed and then returns true when it is done.
    // It relies on m_iSubStepDone being clear when a step begins, or the balloon would not be
    // shown.
    if (!m_iSubStepDone && GetStateTime() > after) {
        Tutorial_ShowBalloon(0, 2, x, y);
        m_iSubStepDone = 1;
    }
    return m_iSubStepDone && Tutorial_IsBalloonDone(0);
}

// Plays the player's first panel turn from a script, one step per case, with no messages and no
// real input. It leads to WORM_CHAPTER2 both at its end and on a skip.
void CQuizWormEaten::Chapter1()
{
    if (Tutorial_GetSkipRequest()) {
        // A skip still opens panels, because the second chapter starts at the choice between
        // answering and passing, which comes after a panel turn.
        WormEatenSystem_OpenPanel(3);
        WormEatenSystem_OpenPanel(6);
        Tutorial_HideAll();
        // The request has to be cleared here. The second chapter tests it first, so one skip would
        // otherwise end the whole tutorial.
        Tutorial_ClearSkipRequest();
        RequestState(WORM_CHAPTER2, 0);
        return;
    }
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        if (t > 60.0f) {
            Tutorial_SetFrameRect(249, 108, 772, 296);
            QuizDspMgr_Close(4);
            NextStep();
        }
        break;
    case 1:
        if (Balloon(18.0f, 557, 196)) {
            QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
            ShowReaction(kOwnPanelReaction);
            WormEatenSystem_OpenPanel(6);
            StopTimeLimit();
            WormEatenSystem_HideArrow();
            NextStep();
        }
        break;
    case 2:
        if (t > 60.0f) {
            Tutorial_HideAll();
            Tutorial_ClearSkipRequest();
            RequestState(WORM_CHAPTER2, 0);
        }
        break;
    default: break;
    }
}

// Continues the script: the player passes, the rival opens a panel and passes, the player opens
// another, chooses to answer, the answer types itself and is shown as correct. A skip ends the
// quiz at once.
void CQuizWormEaten::Chapter2()
{
    if (Tutorial_GetSkipRequest()) {
        Tutorial_HideAll();
        HideEffects();
        Tutorial_ClearSkipRequest();
        Finish();
        return;
    }
    const float t = GetStateTime();
    // The answer time is in hundredths of a second and the limit in frames, so 1000 becomes 600.
    const float answer = float(GetAnswerTime()) * 60.0f / 100.0f;
    switch (m_iSubStep) {
    case 0:
        if (Balloon(120.0f, 610, 453)) {
            WormEatenSystem_PressButton(0);
            QuizMgr_ReqCharaReaction(26, 0, 0, 0);
            StopTimeLimit();
            NextStep();
        }
        break;
    case 1:
        if (t > 18.0f) {
            WormEatenSystem_HideButtons();
            WormEatenSystem_ShowRivalTurn();
            WormEatenSystem_SetPhase(WPHASE_RIVAL_PANEL);
            Tutorial_HideAll();
            QuizDspMgr_Open(5, 0);
            StartTimeLimit(PanelFrames(), 1, 1, -1);
            QuizMgr_ReqCharaReaction(19, 1, 0, 0);
            NextStep();
        }
        break;
    case 2:
        if (t > 60.0f) {
            QuizDspMgr_Close(5);
            NextStep();
        }
        break;
    case 3:
        if (Balloon(30.0f, 557, 196)) {
            QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
            ShowReaction(kRivalPanelReaction);
            WormEatenSystem_OpenPanel(7);
            StopTimeLimit();
            NextStep();
        }
        break;
    case 4:
        if (Balloon(78.0f, 610, 453)) {
            WormEatenSystem_PressButton(0);
            StopTimeLimit();
            WormEatenSystem_SetPhase(WPHASE_OWN_PANEL);
            WormEatenSystem_ShowMyTurn();
            QuizMgr_ReqCharaReaction(26, 1, 0, 0);
            Tutorial_SetMessage("正解するとポイント獲得、\n間違えると減点です。");
            QuizFx_PlayVoice("system_mirk/mirk_100000210.adx", 1426);
            QuizDspMgr_Open(4, 1);
            WormEatenSystem_ShowArrow();
            StartTimeLimit(PanelFrames(), 1, 1, -1);
            QuizMgr_ReqCharaReaction(19, 0, 0, 0);
            NextStep();
        }
        break;
    case 5:
        if (t > 60.0f) {
            QuizDspMgr_Close(4);
            NextStep();
        }
        break;
    case 6:
        if (Balloon(18.0f, 557, 120)) {
            QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
            ShowReaction(kOwnPanelReaction);
            WormEatenSystem_OpenPanel(2);
            StopTimeLimit();
            WormEatenSystem_HideArrow();
            WormEatenSystem_ShowButtons();
            StartTimeLimit(kChoiceFrames, 1, 1, -1);
            Tutorial_SetFrameRect(260, 374, 760, 594);
            NextStep();
        }
        break;
    case 7:
        if (Balloon(45.0f, 360, 453)) {
            WormEatenSystem_PressButton(1);
            // The limit of the choice is replaced by the longer-lived one of the answer, as
            // happens between two states in a real match.
            StopTimeLimit();
            StartTimeLimit(answer, 1, 1, -1);
            NextStep();
        }
        break;
    case 8:
        // No balloon is shown in this step, so m_iSubStepDone serves here to hide the buttons once
        // and to let the part below begin.
        if (!m_iSubStepDone && t > 6.0f) {
            WormEatenSystem_HideButtons();
            Tutorial_HideAll();
            m_iSubStepDone = 1;
        }
        if (m_iSubStepDone && Tutorial_IsBalloonDone(0)) {
            for (int32_t c : kOwnAnswerCommands) {
                m_pPanel->Command(c, 0, 0);
            }
            m_pPanel->StartAutoInput(1, 0, 0, 0);
            NextStep();
        }
        break;
    case 9:
        if (m_pPanel->IsAutoInputDone()) {
            QuizMgr_ReqCharaReaction(4, 0, 0, 0);
            StopTimeLimit();
            NextStep();
        }
        break;
    case 10:
        if (t > 30.0f) {
            Tutorial_HideBalloon(0);
            // The right answer is shown directly instead of through WORM_CORRECT, so ScoreCorrect
            // does not run and the tutorial leaves no points, statistics or play-log mark.
            m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
            QuizMgr_ReqCharaReaction(5, 0, 0, 0);
            PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
            NextStep();
        }
        break;
    case 11:
        if (t > 90.0f) {
            ResetTimerPos();
            Finish();
            // Moves past the last case, so that Finish is not called again if further frames
            // follow.
            NextStep();
        }
        break;
    default: break;
    }
}

// ---- [states]

void CQuizWormEaten::InitState()
{
    const int32_t fake = QuizMgr_IsRivalFakeHuman();
    switch (GetState()) {
    case WORM_START: PrepareQuestion(); break;
    case WORM_MYREADY:
        VqLogDebug("MYREADY");
        WormEatenSystem_ShowMyTurn();
        QuizDspMgr_Open(4, m_iOwnPanelTurns);
        QuizMgr_ReqCharaReaction(19, 0, 0, 0);
        Lamp_SetSelectColor(3);
        break;
    case WORM_YOURREADY:
        VqLogDebug("YOURREADY");
        WormEatenSystem_ShowRivalTurn();
        QuizDspMgr_Open(5, m_iRivalPanelTurns);
        QuizMgr_ReqCharaReaction(19, 1, 0, 0);
        Lamp_SetSelectColor(7);
        break;
    case WORM_MYOPENPANEL:
        VqLogDebug("MYOPENPANEL");
        // These marks belong to a single turn. A decision mark left over from the turn before
        // would block every choice in this one.
        m_bMessagePending = m_bDecisionSent = m_bTimeUpTold = 0;
        WormEatenSystem_ShowArrow();
        StartTimeLimit(PanelFrames(), 0, 1, -1);
        StartSeqTimeout(PanelFrames());
        QuizMgr_SetText("パネルを２枚選択してください");
        GuideMgr_FadeIn(5);
        Lamp_SetSelectColor(3);
        m_iPanelMessages = 0;
        break;
    case WORM_YOUROPENPANEL:
        VqLogDebug("YOUROPENPANEL");
        m_bMessagePending = m_bDecisionSent = 0;
        StartTimeLimit(PanelFrames(), 0, 1, -1);
        StartSeqTimeout(PanelFrames());
        WormEatenSystem_ShowRivalChoice();
        QuizMgr_SetText("相手がパネルを選択しています");
        Lamp_SetSelectColor(7);
        // A rival posing as human makes the first pick after 30 to 89 calls, a plain computer
        // rival after 60.
        m_iCpuPanelWait = fake ? 30 + int32_t(jbRandomInt(60)) : 60;
        break;
    case WORM_MYCHOICE:
        VqLogDebug("MYCHOICE");
        m_bDecisionSent = 0;
        WormEatenSystem_ShowButtons();
        WormEatenSystem_ShowRivalTurn();
        StartTimeLimit(kChoiceFrames, 0, 1, -1);
        QuizMgr_SetText("解答するかパスするかを選択してください");
        StartSeqTimeout(kChoiceFrames);
        break;
    case WORM_YOURCHOICE:
        VqLogDebug("YOURCHOICE");
        WormEatenSystem_ShowRivalTurn();
        StartTimeLimit(kChoiceFrames, 0, 1, -1);
        QuizMgr_SetText("相手が解答・パスを選択中です");
        StartSeqTimeout(kChoiceFrames);
        m_bDecisionSent = 0;
        // A seed of 200 leaves 20 and gives a wait of 80 frames, and -200 gives 40. Tying the wait
        // to the seed makes it the same for the same question and seed.
        m_fCpuWait = fake ? float(SeedMod(m_iSeed, 90) + 60) : 90.0f;
        break;
    case WORM_MYANSWER: OpenOwnAnswer(); break;
    case WORM_YOURANSWER: OpenRivalAnswer(); break;
    case WORM_ANSWER:
        VqLogDebug("ANSWER");
        QuizMgr_ReqCharaReaction(4, Side(), 0, 0);
        break;
    case WORM_CORRECT:
        VqLogDebug("CORRECT");
        WormEatenSystem_ShowAllOpen(0);
        m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
        QuizMgr_ReqCharaReaction(5, Side(), 0, 0);
        PlayJudgeEffect(QJUDGE_CORRECT, Side(), 0, 0);
        ScoreCorrect(m_bOwnAnswering);
        BookLog_Printf("-O%s%d", BookLog_SideMark(m_bOwnAnswering), WormEatenSystem_GetClosedCount());
        break;
    case WORM_INCORRECT:
        VqLogDebug("INCORRECT");
        m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
        QuizMgr_ReqCharaReaction(6, Side(), 0, 0);
        PlayJudgeEffect(QJUDGE_WRONG, Side(), 0, 0);
        ScoreWrong(m_bOwnAnswering);
        BookLog_Printf("-X%s", BookLog_SideMark(m_bOwnAnswering));
        break;
    case WORM_SECONDCHANCE: OpenSecondChance(); break;
    case WORM_TIMEOVER: JudgeTimeOver(); break;
    case WORM_FINISH:
        VqLogDebug("FINISH");
        EndOfQuiz();
        break;
    case WORM_CHAPTER1:
        VqLogDebug("CHAPTER1");
        QuizMgr_ReqCharaReaction(3, 0, 0, 0);
        QuizDspMgr_Open(4, 0);
        WormEatenSystem_ShowArrow();
        WormEatenSystem_ShowMyTurn();
        StartTimeLimit(PanelFrames(), 1, 1, -1);
        Tutorial_ResetSlide();
        break;
    case WORM_CHAPTER2:
        VqLogDebug("CHAPTER2");
        WormEatenSystem_ShowButtons();
        WormEatenSystem_ShowRivalTurn();
        StartTimeLimit(kChoiceFrames, 1, 1, -1);
        Tutorial_SetFrameRect(260, 374, 760, 594);
        Tutorial_SetMessage("パネルをめくり、\nその後「答える」か「パスする」を選択します。");
        QuizFx_PlayVoice("system_mirk/mirk_100000209.adx", 1425);
        break;
    default: break;
    }
}

// The own answer: the panel opened for input and its time limit started.
void CQuizWormEaten::OpenOwnAnswer()
{
    const float answer = float(GetAnswerTime()) * 60.0f / 100.0f;
    VqLogDebug("MYANSWER");
    for (int32_t c : kOwnAnswerCommands) {
        m_pPanel->Command(c, 0, 0);
    }
    QuizMgr_ReqCharaReaction(3, 0, 0, 0);
    StartTimeLimit(answer, 1, 1, 0);
    ClearAnswer();
    // Names the side being judged. Scoring, effects, log marks and the second chance all read it,
    // so it must be set before the answer is judged.
    m_bOwnAnswering = 1;
    m_bAnswerSent = m_bDecisionSent = 0;
    QuizMgr_SetText("解答を入力してください");
    GuideMgr_FadeIn(4);
    Lamp_SetSelectColor(3);
}

// The rival's answer: its panel commands, its time limit and the wait for its message.
void CQuizWormEaten::OpenRivalAnswer()
{
    const float answer = float(GetAnswerTime()) * 60.0f / 100.0f;
    const int32_t fake = QuizMgr_IsRivalFakeHuman();
    VqLogDebug("YOURANSWER");
    for (int32_t c : kRivalAnswerCommands) {
        m_pPanel->Command(c, 0, 0);
    }
    QuizMgr_ReqCharaReaction(3, 1, 0, 0);
    StartTimeLimit(answer, 1, 1, 1);
    // The timeout runs beyond the rival's own limit, leaving time for a late message. ExitState
    // stops it when the answer state is left.
    StartSeqTimeout(answer + kRivalAnswerExtra);
    m_bAnswerSent = 0;
    m_bOwnAnswering = 0;
    m_bDecisionSent = 0;
    QuizMgr_SetText("相手が解答中です");
    Lamp_SetSelectColor(7);
    if (fake) {
        m_fCpuWait = float(SeedMod(m_iSeed, 90) + 60);
    }
}

// The second chance: the panel rearmed and the turn moved to the other side.
void CQuizWormEaten::OpenSecondChance()
{
    m_pPanel->Command(ANSCMD_REARM, 0, 0);
    QuizFx_PlayVoice("system_mirk/mirk_000000043.adx", 1315);
    // m_bOwnAnswering still names the side that has just missed, as it changes when the next
    // answer opens. Zero therefore means the turn comes to the player.
    if (!m_bOwnAnswering) {
        QuizDspMgr_Open(3, 0);
        QuizFx_PlaySe("se/14_TurnIdou_M.adx", 15);
    } else {
        QuizDspMgr_Open(2, 0);
        QuizFx_PlaySe("se/15_TurnIdou_Y.adx", 16);
    }
    // Set here and not at the miss itself, so that the first ScoreWrong still sees zero and takes
    // the points, and the next judgement sees one.
    m_bSecondChance = 1;
    VqLogDebug("m_bSecondChance = VQ_TRUE");
}

// The time ran out in an answer: judged wrong, the panel closed.
void CQuizWormEaten::JudgeTimeOver()
{
    VqLogDebug("TIMEOVER");
    // The reveal counts characters, and this is far beyond any text the 1024-byte buffer can hold,
    // so the question is revealed in full.
    m_pPanel->m_fReveal = 999999.0f;
    m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
    QuizMgr_ReqCharaReaction(6, Side(), 0, 0);
    PlayJudgeEffect(QJUDGE_TIMEUP, Side(), 0, 0);
    ScoreWrong(m_bOwnAnswering);
    m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
    m_pPanel->Command(ANSCMD_CHOICES_OFF, 0, 0);
    // Comes after ScoreWrong, which sets pattern 15 for the player's miss, so that the time-up
    // pattern is the one that stays.
    Lamp_SetPattern(18);
    BookLog_Printf("-T%s", BookLog_SideMark(m_bOwnAnswering));
}

void CQuizWormEaten::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case WORM_START:
        if (t > kStartFrames) {
            if (m_iTutorial) {
                RequestState(WORM_CHAPTER1, 0);
            } else {
                WormEatenSystem_SetPhase(WPHASE_IDLE);
                // A nonzero parameter gives the rival the first turn, as in PrepareQuestion.
                RequestState(QuizMgr_GetParam(0, kQuizKind) != 0 ? WORM_YOURREADY : WORM_MYREADY, 0);
            }
        }
        break;
    case WORM_MYREADY:
        if (t > kReadyFrames) {
            WormEatenSystem_SetPhase(WPHASE_OWN_PANEL);
            RequestState(WORM_MYOPENPANEL, 0);
        }
        break;
    case WORM_YOURREADY:
        if (t > kReadyFrames) {
            WormEatenSystem_SetPhase(WPHASE_RIVAL_PANEL);
            RequestState(WORM_YOUROPENPANEL, 0);
        }
        break;
    case WORM_MYOPENPANEL: OwnPanelTurn(); break;
    case WORM_YOUROPENPANEL: RivalPanelTurn(); break;
    case WORM_MYCHOICE: OwnChoice(); break;
    case WORM_YOURCHOICE: RivalChoice(); break;
    case WORM_MYANSWER: OwnAnswer(); break;
    case WORM_YOURANSWER: RivalAnswer(); break;
    case WORM_ANSWER:
        if (t > kJudgeFrames) {
            RequestState(m_pPanel->Judge() == JUDGE_CORRECT ? WORM_CORRECT : WORM_INCORRECT, 0);
        }
        break;
    case WORM_CORRECT:
        if (t > kJudgedFrames) {
            RequestState(WORM_FINISH, 0);
        }
        break;
    case WORM_INCORRECT:
    case WORM_TIMEOVER: OpenAllAndSecondChance(); break;
    case WORM_SECONDCHANCE:
        if (t > kSecondChanceFrames) {
            // The side that missed is followed by the other one, and phase and state are switched
            // with the same test so that they name the same side.
            WormEatenSystem_SetPhase(m_bOwnAnswering ? WPHASE_RIVAL_ANSWER : WPHASE_OWN_ANSWER);
            RequestState(m_bOwnAnswering ? WORM_YOURANSWER : WORM_MYANSWER, 0);
        }
        break;
    case WORM_FINISH:
        // The end without a winner comes straight from a pass, with no judged state before it, so
        // it waits 120 frames for the draw effect. Other endings have had their judged wait and
        // take 20.
        if (t > (m_bNoWinner ? kNoWinnerEndFrames : kEndFrames)) {
            WormEatenSystem_SetPhase(WPHASE_IDLE);
            Finish();
        }
        break;
    case WORM_CHAPTER1: Chapter1(); break;
    case WORM_CHAPTER2: Chapter2(); break;
    default: break;
    }
}

// Undoes what InitState started for the state being left, so the limits, lamps and guides end
// however the state was ended.
void CQuizWormEaten::ExitState()
{
    switch (GetState()) {
    case WORM_START:
        TimerSlots(2, 1);
        SetTimerPos(248.0f, 100.0f);
        break;
    case WORM_MYREADY: QuizDspMgr_Close(4); break;
    case WORM_YOURREADY: QuizDspMgr_Close(5); break;
    case WORM_MYOPENPANEL:
        // Counts the turns of both sides together for the statistics, while m_iOwnPanelTurns and
        // m_iRivalPanelTurns count one side each and go to the turn display.
        m_iPanelTurns++;
        Lamp_Stop();
        NextAnswerSerial();
        m_iOwnPanelTurns++;
        WormEatenSystem_HideArrow();
        StopSeqTimeout();
        break;
    case WORM_YOUROPENPANEL:
        m_iPanelTurns++;
        Lamp_Stop();
        NextAnswerSerial();
        m_iRivalPanelTurns++;
        StopSeqTimeout();
        break;
    case WORM_MYCHOICE:
        Lamp_Stop();
        WormEatenSystem_HideButtons();
        GuideMgr_FadeOut();
        StopSeqTimeout();
        break;
    case WORM_YOURCHOICE:
        Lamp_Stop();
        WormEatenSystem_HideRivalChoice();
        StopSeqTimeout();
        break;
    case WORM_MYANSWER:
        StopTimeLimit();
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        QuizMgr_ClearText();
        Lamp_Stop();
        GuideMgr_FadeOut();
        break;
    case WORM_YOURANSWER:
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        StopTimeLimit();
        StopSeqTimeout();
        QuizMgr_ClearText();
        Lamp_Stop();
        break;
    case WORM_CORRECT: m_pPanel->Command(ANSCMD_CLOSE, 0, 0); break;
    case WORM_INCORRECT:
        // The missed answer is cleared before the panel closes, so the other side does not start
        // its second chance with it.
        m_pPanel->ResetSelect();
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        break;
    case WORM_TIMEOVER:
        Lamp_Stop();
        m_pPanel->ResetSelect();
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        break;
    case WORM_FINISH: Delete_WormEatenSystem(); break;
    default: break;
    }
}
