// tatouturn4p.cpp -- the four-player turn-based survival quiz: the board, the turn start with its
// point chance and ready handshake, the turn seat's selection (own, received, the party master's
// CPU), judging and scores, records, and the lesson
//
// [mode] [messages] [turn] [judge] [result] [tutorial]
#include "quiz/modes4p/tatouturn4p.h"

#include <iterator>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/simul4p.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/tatouturn.h"
#include "quizdata/quizmgr.h"

using namespace simul4p;

namespace {

// Runs a quiz in which one seat at a time picks a choice or drops out, until the board, the seats
// or a point chance ends it. The states go from the question to ready, select and judge; judge
// leads back to ready for the next seat or on to result and finish. Cabinets stay in step through
// two messages, a selection and a turn number that must agree before selecting starts. The rule
// system holds selections, points and results, while this class times the steps, pays scores and
// writes records. The lesson replaces the turns with one scripted run.
constexpr const char* kCls = "[CQuiz4PTatouTurn]";
constexpr int32_t kKind = 23;
constexpr int32_t kTurnSlot = 90;
constexpr int32_t kTurnReaction = 6295066, kTurnEndReaction = 6295067, kBoardReaction = 6295056;
constexpr int32_t kDropReaction = 6296256;
constexpr int32_t kPlusPoints = 10;

} // namespace

// ---- [mode]

CQuiz4PTatouTurn::CQuiz4PTatouTurn(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    // The first turn moves on by one seat with each question: question 0 starts with seat 0,
    // question 5 with seat 1.
    m_iTurnSeat = GameMgr2_GetQuizNo() % 4;
    m_pPanel = new CAnswerPanelQuestion(this);
    m_pSystem = new CTatouTurnSystem(this);
    RequestState(TATOU_TURN_QUESTION, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("判断力、決断力が試される\nターン制のクイズです。");
        QuizFx_PlayVoice("system_mirk/400000109.adx", 437);
    }
}

CQuiz4PTatouTurn::~CQuiz4PTatouTurn()
{
    // The plates are looked up, not owned, and outlive the mode, so marks set during play have to
    // be taken back here. The lesson's intro changes their kind to 4, which is why the lesson is
    // among the cases that change it to 3.
    const bool back = GameMgr2_GetQuizOption() != 0 || m_iTutorial != 0;
    for (int32_t seat = 0; seat < 4; seat++) {
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(seat, 1)) {
            plate->SetDropMark(2);
            plate->SetOutMark(1);
            if (back) {
                plate->ChangeKind(3);
            }
        }
    }
    ReleaseSeats(false);
    Request(kTurnSlot, 2, 0);
}

// The panel and the rule system go with the mode (killed here, while both still stand).
void CQuiz4PTatouTurn::Kill() { KillWith(this, m_pPanel, m_pSystem); }

// Messages are polled in every state, one a frame, so a ready notice from a faster cabinet is
// stored even if this one has not reached the ready state yet.
void CQuiz4PTatouTurn::Update()
{
    CheckMessage();
    CQuiz4PBase::Update();
}

void CQuiz4PTatouTurn::Draw() { DrawWithQuestion(m_pSystem); }

float CQuiz4PTatouTurn::AnswerFrames() { return simul4p::AnswerFrames(this); }

void CQuiz4PTatouTurn::InitState()
{
    // The names are looked up by distance from TATOU_TURN_QUESTION, so they must keep the order of
    // the enum.
    static const char* const kNames[] = {
        "TATOU_TURN_QUESTION", "TATOU_TURN_READY",  "TATOU_TURN_SELECT",           "TATOU_TURN_JUDGE",
        "TATOU_TURN_RESULT",   "TATOU_TURN_FINISH", "TATOU_TURN_TUTORIAL_CHAPTER1"};
    const int32_t s = GetState();
    LogEntry(kCls, kNames, TATOU_TURN_QUESTION, int32_t(std::size(kNames)), s);
    const int32_t own = Game_GetMyMemberNo();
    switch (s) {
    case TATOU_TURN_QUESTION:
        // The panel has to hold the question first, since the system is given the address of the
        // panel's copy.
        LoadPanelQuestion(this);
        if (m_pSystem != nullptr) {
            m_pSystem->SetQuestion(&m_pPanel->m_Question, m_iSeed, m_iTutorial);
        }
        for (int32_t seat = 0; seat < 4; seat++) {
            CharaAction(0, seat);
        }
        break;
    case TATOU_TURN_READY:
        // Each cabinet counts its own entries into this state. SendReady sends the count and
        // CheckReady compares it, so a late notice from an earlier turn does not pass for this
        // one.
        m_iMyTurn++;
        RequestReaction(SLOT_SEAT + PosOf(m_iTurnSeat), 3, kTurnReaction);
        if (m_iTurnSeat == own) {
            SetWindowZoom(0);
            m_iModeWork[TATOU_STAT_TURNS]++;
        } else {
            SetWindowZoom(1);
        }
        break;
    case TATOU_TURN_SELECT: {
        const float t = AnswerFrames();
        StartSeqTimeout(t);
        StartTimeLimit(t, 0, 1, -1);
        m_fCpuDelay = 0.0f;
        // Touch is opened just for the cabinet whose turn it is; the others show the waiting
        // display and get the selection by message.
        if (m_pSystem != nullptr && m_iTurnSeat == own) {
            m_pSystem->StartTouch();
            m_pSystem->HideWait();
            GuideMgr_FadeIn(4);
        } else if (m_pSystem != nullptr) {
            m_pSystem->ShowWait();
        }
        // One rectangle over the board is kept free of character touches; the remaining four
        // values are zero. ExitState passes all zeros to lift it.
        const float board[8] = {225.0f, 328.0f, 796.0f, 637.0f};
        ChrMgr_SetTouchExclusion(board);
        CharaTouch_SetMode(1, 0);
        const CPlayerData* p = Game_GetSeatPlayerData(m_iTurnSeat);
        const bool fake = p != nullptr && p->GetPlayerType() == PLAYERTYPE_CPU && p->m_iFakeCpu == 1;
        // A CPU seat flagged as fake waits a random 72 to 150 frames, 1.2 to 2.5 seconds at 60
        // frames a second; any other CPU waits 60 frames. CpuStep counts this down.
        m_fCpuDelay = fake ? WzMisc::RandomRangeF(72.0f, 150.0f) : 60.0f;
        break;
    }
    case TATOU_TURN_JUDGE:
        StartSeqTimeout(900.0f);
        if (m_pSystem != nullptr) {
            // The verdict is worked out on entry, but points and effects wait for the timed steps
            // of UpdateJudge.
            m_pSystem->Judge();
        }
        break;
    case TATOU_TURN_RESULT:
        if (CPlayerData* me = Game_GetMyPlayerData()) {
            const int32_t* w = m_iModeWork;
            me->RecordQuizResult(kKind, 14, w[0], w[1], w[2], w[3]);
            // The four counters go out as they are; this second record reduces them to whether the
            // player had at least one correct answer.
            me->RecordQuizResult(kKind, 0, w[TATOU_STAT_CORRECT] > 0 ? 1 : 0, -1, -1, -1);
            DebugLog("%sSetQuizRecordResult,%d,%d,%d,%d", kCls, w[0], w[1], w[2], w[3]);
        }
        break;
    case TATOU_TURN_FINISH:
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        SetWindowZoom(0);
        break;
    case TATOU_TURN_TUTORIAL_CHAPTER1:
        Tutorial_SetMessage("選択肢を一つ選ぶか、「降りる」を選択します。");
        QuizFx_PlayVoice("system_mirk/400000115.adx", 443);
        if (m_pSystem != nullptr) {
            m_pSystem->ShowBoard();
        }
        Tutorial_ResetSlide();
        break;
    default: break;
    }
}

void CQuiz4PTatouTurn::UpdateState()
{
    switch (GetState()) {
    case TATOU_TURN_QUESTION:
        if (m_iTutorial) {
            UpdateTutorialIntro();
        } else {
            UpdateQuestion();
        }
        break;
    case TATOU_TURN_READY: UpdateReady(); break;
    case TATOU_TURN_SELECT:
        // CpuStep runs second, so a selection it sends is acted on in a later frame at the
        // earliest.
        UpdateSelect();
        CpuStep();
        break;
    case TATOU_TURN_JUDGE: UpdateJudge(); break;
    case TATOU_TURN_RESULT:
        // Step 2 alone waits, holding the end display for 90 frames between ShowEnd in step 1 and
        // HideEnd in step 3.
        if (!(GetStateTime() > (m_iSubStep == 2 ? 90.0f : 0.0f))) {
            break;
        }
        if (m_iSubStep == 1 && m_pSystem != nullptr) {
            m_pSystem->ShowEnd();
        } else if (m_iSubStep == 3 && m_pSystem != nullptr) {
            m_pSystem->HideEnd();
        } else if (m_iSubStep == 4) {
            RequestState(TATOU_TURN_FINISH, 0);
        }
        NextStep();
        break;
    case TATOU_TURN_FINISH:
        // Finish must run once, though this state may be updated for several more frames.
        if (GetStateTime() > 0.0f && m_iSubStepDone == 0) {
            m_iSubStepDone = 1;
            Finish();
        }
        break;
    case TATOU_TURN_TUTORIAL_CHAPTER1: UpdateTutorial(); break;
    default: break;
    }
}

void CQuiz4PTatouTurn::ExitState()
{
    switch (GetState()) {
    case TATOU_TURN_QUESTION:
        for (int32_t p = 0; p < 4; p++) {
            Request(SLOT_CHARA + p, 4);
            Request(SLOT_SEAT + p, 1);
            Request(SLOT_SEAT + p, 3, kBoardReaction);
            SetTouchEnable(p, 1);
        }
        break;
    case TATOU_TURN_READY: StopSeqTimeout(); break;
    case TATOU_TURN_SELECT: {
        StopSeqTimeout();
        if (m_pSystem != nullptr) {
            m_pSystem->StopTouch();
        }
        const float none[8] = {};
        ChrMgr_SetTouchExclusion(none);
        CharaTouch_SetMode(0, 0);
        break;
    }
    case TATOU_TURN_JUDGE: StopSeqTimeout(); break;
    case TATOU_TURN_RESULT:
        // The time is the sum of the player's own turns in frames and goes out in hundredths of a
        // second: 90 frames become 150.
        GameMgr2_SendAnswerTime(Game_GetMyMemberNo(), int32_t(m_fOwnAnswerTime * 100.0f / 60.0f));
        m_aiMarkerLeave[0] = ScrDspMgr_GetTurnValue();
        m_aiMarkerLeave[1] = -1;
        ScrDspMgr_RequestP(kTurnSlot, 1, m_aiMarkerLeave);
        break;
    default: break;
    }
}

void CQuiz4PTatouTurn::UpdateQuestion()
{
    const float t = GetStateTime();
    if (m_pSystem == nullptr) {
        RequestState(TATOU_TURN_READY, 0);
        return;
    }
    switch (m_iSubStep) {
    case 0:
        if (t > 0.0f) {
            // The text window appears for the first question alone, for 180 frames; later
            // questions go straight to showing the board in step 3.
            if (GameMgr2_GetQuizNo() == 0) {
                m_pSystem->ShowTextWindow();
                NextStep();
            } else {
                // NextStep moves the step number on by one, so a jump target has to be assigned
                // after it, not before.
                NextStep();
                m_iSubStep = 3;
            }
        }
        break;
    case 1:
        if (t > 180.0f) {
            NextStep();
        }
        break;
    case 2:
        if (t > 0.0f) {
            m_pSystem->HideTextWindow();
            NextStep();
        }
        break;
    case 3:
        if (t > 0.0f) {
            m_pSystem->ShowBoard();
            RequestState(TATOU_TURN_READY, 0);
            NextStep();
        }
        break;
    default: break;
    }
}

// ---- [messages]

void CQuiz4PTatouTurn::SendMessage(int32_t seat, int32_t selection)
{
    Send(kCls, "SendMessage", CODE_VALUE, seat, selection);
}

void CQuiz4PTatouTurn::SendReady()
{
    const int32_t own = Game_GetMyMemberNo();
    DebugLog("%sSendReady %d,%d", kCls, own, m_iMyTurn);
    DebugLog("%sGetPartyMaster %d", kCls, Game_IsPartyMaster());
    DebugLog("%sGetMyMemberId %d", kCls, own);
    QuizComm m;
    m.m_Code = uint8_t(CODE_VALUE2);
    m.m_ValueA = own;
    m.m_ValueB = m_iMyTurn;
    m.Send();
    // The own slot is filled at once, so CheckReady does not depend on this cabinet's notice
    // coming back.
    if (own >= 0 && own < 4) {
        m_iTurn[own] = m_iMyTurn;
    }
}

// Returns 1 when every human seat has reported the present turn. With m_iMyTurn at 3 and seat 2
// last heard at 2, it stays 0 until seat 2 sends 3. CPU seats and seats without player data are
// passed over, and outside the game there is nobody to wait for.
int32_t CQuiz4PTatouTurn::CheckReady()
{
    if (InGame()) {
        for (int32_t seat = 0; seat < 4; seat++) {
            const CPlayerData* p = Game_GetSeatPlayerData(seat);
            if (p != nullptr && p->GetPlayerType() != PLAYERTYPE_CPU && m_iTurn[seat] != m_iMyTurn) {
                DebugLog("%sCheckReady m_iTurn[%d] = %d,m_iMyTurn = %d", kCls, seat, m_iTurn[seat], m_iMyTurn);
                return 0;
            }
        }
    }
    DebugLog("%sCheckReady VQ_TRUE", kCls);
    return 1;
}

void CQuiz4PTatouTurn::CheckMessage()
{
    QuizComm m;
    if (m.Receive()) {
        ApplyReceived(m);
    }
}

void CQuiz4PTatouTurn::ApplyReceived(const QuizComm& m)
{
    int32_t code = 0, seat = 0, value = 0;
    if (!Decode(m, &code, &seat, &value)) {
        return;
    }
    if (code == CODE_VALUE) {
        DebugLog("%sCheckMessage %d,%d", kCls, seat, value);
        // A selection counts once, from the seat whose turn it is, and only if the system accepts
        // the value; a message for seat 3 during seat 2's turn is dropped. The own member is
        // refused because UpdateSelect has already handled its selection. CPU seats do pass, and
        // must, as CpuStep stores no selection itself.
        if (m_pSystem != nullptr && m_pSystem->GetSelectID(seat) == -1 && seat != Game_GetMyMemberNo() &&
            seat == m_iTurnSeat && m_pSystem->IsSelection(value)) {
            // Stored before CharaAction, which reads it back to tell a drop from an answer.
            m_pSystem->SetSelectID(seat, value);
            CharaAction(1, seat);
        }
    } else if (code == CODE_VALUE2) {
        DebugLog("%sCheckReady %d,%d", kCls, seat, value);
        m_iTurn[seat] = value;
    }
}

void CQuiz4PTatouTurn::CharaAction(int32_t type, int32_t seat)
{
    DebugLog("[CQuiz4PTatouTurn] CharaAction:eType %d,iMemberID %d", type, seat);
    if (seat < 0 || seat > 3 || m_pSystem == nullptr) {
        return;
    }
    const int32_t p = PosOf(seat);
    // Type 1 reacts to a selection, type 2 to a verdict. Type 0, used when the question loads,
    // does nothing beyond the log line.
    if (type == 1) {
        // The speed class is fixed now, from the time left, and kept for the verdict's reaction,
        // which comes after the clock has stopped.
        m_aiSpeedClass[seat] = SpeedClass(m_fTimeLeft);
        const bool drop = m_pSystem->GetSelectID(seat) == CTatouTurnSystem::DROP;
        RequestReaction(SLOT_SEAT + p, 3, drop ? kDropReaction : SEAT_CODE + ByClass(4400, m_aiSpeedClass[seat]));
    } else if (type == 2) {
        // A seat with 0 points has nothing to react to and gets no effect.
        const int32_t points = m_pSystem->m_iPoint[seat];
        if (points > 0) {
            PlayJudgeEffect(QJUDGE_CORRECT, p, 0, 0);
            RequestReaction(SLOT_SEAT + p, 3, SEAT_CODE + ByClass(5400, m_aiSpeedClass[seat]));
        } else if (points < 0) {
            PlayJudgeEffect(QJUDGE_WRONG, p, 0, 0);
            RequestReaction(SLOT_SEAT + p, 3, SEAT_CODE + ByClass(6400, m_aiSpeedClass[seat]));
            CharaTouch_SetSeatTimer(p, 1, 300.0f);
        }
    }
}

// ---- [turn]

void CQuiz4PTatouTurn::UpdateReady()
{
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        if (t > 0.0f) {
            if (m_pSystem != nullptr) {
                m_pSystem->SetTurn(m_iTurnSeat);
                m_pSystem->UpdateAnswerNum();
            }
            NextStep();
        }
        break;
    case 1:
        if (t > 60.0f) {
            NextStep();
        }
        break;
    case 2:
        if (t > 0.0f) {
            // One survivor or none makes this turn a point chance. Without a rule system the
            // chance is false, so steps 3 to 5 can use the pointer unchecked.
            const bool chance = m_pSystem != nullptr && m_pSystem->CountSurvivors() <= 1;
            if (m_pSystem != nullptr) {
                m_pSystem->HideYourTurn();
            }
            NextStep();
            m_iSubStep = chance ? 3 : 6;
        }
        break;
    case 3:
        if (t > 0.0f) {
            // Read later by the judge for the bonus and by NextTurnOrEnd, which lets no turn
            // follow a point chance.
            m_bPointChance = 1;
            m_pSystem->ShowPointChance();
            NextStep();
        }
        break;
    case 4:
        if (t > 120.0f) {
            NextStep();
        }
        break;
    case 5:
        if (t > 0.0f) {
            m_pSystem->HidePointChance();
            NextStep();
        }
        break;
    case 6:
        if (t > 0.0f) {
            SendReady();
            // The wait for the other cabinets' notices is bounded like every other wait.
            StartSeqTimeout(0.0f);
            NextStep();
        }
        break;
    case 7:
        // Selecting starts when all human seats have reported this same turn, so that no cabinet
        // sends a selection while another still shows the turn display.
        if (t > 0.0f && CheckReady()) {
            RequestState(TATOU_TURN_SELECT, 0);
            NextStep();
        }
        break;
    default: break;
    }
}

void CQuiz4PTatouTurn::UpdateSelect()
{
    const float t = GetStateTime();
    const int32_t own = Game_GetMyMemberNo();
    switch (m_iSubStep) {
    case 0:
        if (!(t > 0.0f)) {
            break;
        }
        // Cabinets whose turn it is not have nothing to send and go on to waiting for the
        // selection.
        if (m_pSystem == nullptr || m_iTurnSeat != own) {
            NextStep();
        } else if (m_pSystem->GetSelectID(own) != -1) {
            CharaAction(1, own);
            SendMessage(own, m_pSystem->GetSelectID(own));
            // Added up over all the player's turns of the question. The clock is still running
            // here; step 1 stops it.
            m_fOwnAnswerTime += m_fTimeTotal - m_fTimeLeft;
            GuideMgr_FadeOut();
            NextStep();
        } else if (IsTimeUp()) {
            m_pSystem->TimeUp(); // sent on the next frame
        }
        break;
    case 1:
        if (!(t > 0.0f)) {
            break;
        }
        if (m_pSystem == nullptr) {
            // From here the source makes no difference: a touch, the time running out, another
            // cabinet or a CPU all end up in GetSelectID.
            NextStep();
        } else if (m_pSystem->GetSelectID(m_iTurnSeat) != -1) {
            StopTimeLimit();
            NextStep();
        }
        break;
    case 2:
        if (t > 15.0f) {
            RequestState(TATOU_TURN_JUDGE, 0);
            NextStep();
        }
        break;
    default: break;
    }
}

void CQuiz4PTatouTurn::CpuStep()
{
    // One CPU selection is sent per turn; NextTurnOrEnd clears the flag.
    if (m_bCpuSent || m_pSystem == nullptr) {
        return;
    }
    m_fCpuDelay -= FrameTimer_GetFrameDelta();
    if (!(m_fCpuDelay < 0.0f)) {
        return;
    }
    // A short delay is set again so that a pass which sent nothing is repeated. At a delta of 1
    // the count goes from 1 to 0 and then -1, so the next try comes two frames later.
    m_fCpuDelay = 1.0f;
    if (InGame()) {
        DebugLog("%sGetPartyMaster %d", kCls, Game_IsPartyMaster());
        DebugLog("%sGetMyMemberId %d", kCls, Game_GetMyMemberNo());
    }
    CpuSeat seats[4];
    const int32_t n = CpuSeats(kCls, seats);
    for (int32_t i = 0; i < n; i++) {
        // Just the CPU whose turn it is may answer, and not once a selection for the turn is in.
        if (seats[i].member != m_iTurnSeat || m_pSystem->GetSelectID(m_iTurnSeat) != -1) {
            continue;
        }
        // With no choices on the board the system is not asked to pick, and 0 is sent.
        const int32_t sel = m_pSystem->m_iChoiceNum > 0 ? m_pSystem->GetCPUSelectID(m_iTurnSeat) : 0;
        SendMessage(seats[i].member, sel);
        GameMgr2_SendAnswerTime(seats[i].member, CpuCentis(AnswerFrames(), seats[i].fakeHuman ? 77 : 60));
        m_bCpuSent = 1;
    }
}

// ---- [judge]

void CQuiz4PTatouTurn::Scoring(int32_t bonus)
{
    if (m_pSystem == nullptr) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    int32_t* w = m_iModeWork;
    // The bonus goes to the seat on turn alone, on top of the points its answer has already earned
    // in the earlier call.
    if (bonus) {
        GameMgr2_AddScore(m_iTurnSeat, kPlusPoints, 0, 1);
        if (m_iTurnSeat == own) {
            RecordAnswerStat(0, 10, 0);
        }
        return;
    }
    // All four members are checked rather than the turn seat alone, since the system keeps points
    // per member; zero means nothing happened to that one.
    for (int32_t m = 0; m < 4; m++) {
        const int32_t points = m_pSystem->m_iPoint[m];
        if (points == 0) {
            continue;
        }
        // In the final round a tenth of the system's points is added, with its sign, so a wrong
        // answer costs that amount instead of half the score. The player's counters are left
        // alone.
        if (GameMgr2_IsFinalRound()) {
            GameMgr2_AddScore(m, points / 10, 18, 1);
        } else if (points > 0) {
            GameMgr2_AddScore(m, kPlusPoints, 0, 1);
            if (m == own) {
                w[TATOU_STAT_CORRECT]++;
                RecordAnswerStat(0, 10, 0);
            }
        } else {
            // Integer division leaves the odd point with the player: a score of 25 loses 12 and
            // keeps 13. A score of 0 or 1 gives a half of 0, and no score change is sent.
            const int32_t half = GameMgr2_GetScore(m) / 2;
            if (half > 0) {
                GameMgr2_AddScore(m, -half, 25, 1);
            }
            if (m == own) {
                w[TATOU_STAT_WRONG]++;
                w[TATOU_STAT_LOST] += half;
                RecordAnswerStat(1, 10, 0);
            }
        }
        // Comes after the payment, and in the final round as well.
        CharaAction(2, m);
    }
}

// Works through ten timed steps, each with its wait in kWaits. A plain answer takes steps 0, 1, 2,
// 3, 7, 8 and 9; a right one in a point chance goes through all ten; a drop leaves step 1 for step
// 8.
void CQuiz4PTatouTurn::UpdateJudge()
{
    const float t = GetStateTime();
    static const float kWaits[10] = {0.0f, 15.0f, 15.0f, 60.0f, 60.0f, 90.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (m_iSubStep < 0 || m_iSubStep > 9 || !(t > kWaits[m_iSubStep])) {
        return;
    }
    const int32_t seat = m_iTurnSeat;
    int32_t next = m_iSubStep + 1;
    switch (m_iSubStep) {
    case 1:
        // A dropped seat has nothing to score. A missing system takes the same way out, which is
        // why steps 2 to 7 need no check of their own.
        if (m_pSystem == nullptr || m_pSystem->IsDropped(seat)) {
            next = 8;
        }
        break;
    case 2:
        // The result must be applied first, because Scoring pays from the points found in the
        // system.
        m_pSystem->ApplyResult();
        Scoring(0);
        break;
    case 3:
        // The bonus steps 4 to 6 need both a point chance and a right answer.
        if (!(m_bPointChance && m_pSystem->m_iPoint[seat] > 0)) {
            next = 7;
        }
        break;
    case 4:
        PlayJudgeEffect(QJUDGE_BONUS, 7, 0, 0);
        Scoring(1);
        break;
    case 6: ShowMark(QJUDGE_BONUS, 0); break;
    case 7:
        // Every result other than 2, the one recorded as correct, marks the seat's plate as out.
        if (m_pSystem->m_iResult[seat] != 2) {
            if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(seat, 1)) {
                plate->SetOutMark(0);
            }
        }
        break;
    case 8:
        if (m_pSystem != nullptr) {
            // Not earlier, since the bonus test in step 3 still reads these points.
            m_pSystem->ClearPoints();
        }
        RequestReaction(SLOT_SEAT + PosOf(seat), 3, kTurnEndReaction);
        break;
    case 9:
        if (m_pSystem == nullptr) {
            RequestState(TATOU_TURN_RESULT, 0);
        } else {
            // The record must be written before the turn moves on, because RecordTurn reads
            // m_iTurnSeat and the system's result for it.
            RecordTurn();
            NextTurnOrEnd();
        }
        break;
    default: break;
    }
    NextStep();
    // Set after NextStep so that the chosen step stands, jump or not.
    m_iSubStep = next;
}

void CQuiz4PTatouTurn::NextTurnOrEnd()
{
    CTatouTurnSystem* s = m_pSystem;
    // Play goes on while both counts of remaining choices are above zero, a seat is still in and
    // this was no point chance; otherwise the result follows.
    if (s->CountRemaining(0) > 0 && s->CountRemaining(1) > 0 && !s->IsDropped(-1) && !m_bPointChance) {
        m_iTurnSeat = (m_iTurnSeat + 1) % 4;
        m_bCpuSent = 0;
        s->ResetTurn();
        // Skips seats that are out: after seat 3 comes seat 0, and if that one has dropped, seat
        // 1. The second condition keeps the search from circling for ever when nobody is left.
        while (s->IsDropped(m_iTurnSeat) && !s->IsDropped(-1)) {
            m_iTurnSeat = (m_iTurnSeat + 1) % 4;
        }
        RequestState(TATOU_TURN_READY, 0);
    } else {
        RequestState(TATOU_TURN_RESULT, 0);
    }
}

// ---- [result]

void CQuiz4PTatouTurn::RecordTurn()
{
    const int32_t seat = m_iTurnSeat;
    const int32_t quiz = GameMgr2_GetQuizNo();
    // Round, question and position are stored counting from 1.
    const int64_t r = GameMgr2_GetRound() + 1, q = quiz + 1, p = PosOf(seat) + 1;
    const int32_t result = m_pSystem->m_iResult[seat];
    const char* who = seat == Game_GetMyMemberNo() ? "M" : "R";
    // The code gives the seat's place in this question's order, not its number. In question 5 seat
    // 1 begins and gets 801, while seat 0 is last: (0 - 1 + 4) % 4 = 3 gives 804.
    PlayLog().AddRecordLL(801 + (seat - quiz % 4 + 4) % 4, r, q, p, 0);
    if (result == 2) {
        PlayLog().AddRecordLL(805, r, q, p, 0);
        if (m_bPointChance) {
            PlayLog().AddRecordLL(808, r, q, p, 0);
        }
        BookLog_Printf("-O%s", who);
    } else if (result == 3) {
        PlayLog().AddRecordLL(806, r, q, p, 0);
        BookLog_Printf("-X%s", who);
    } else {
        PlayLog().AddRecordLL(807, r, q, p, 0);
        BookLog_Printf("-T%s", who);
    }
    CPlayerData* me = Game_GetMyPlayerData();
    // Recorded in the player data for the cabinet's own player alone, and just for a point chance
    // answered correctly.
    if (me != nullptr && seat == Game_GetMyMemberNo() && result == 2 && m_bPointChance) {
        me->RecordQuizResult(kKind, 15, -1, -1, -1, -1);
    }
}

// ---- [tutorial]

void CQuiz4PTatouTurn::ForPlates(void (*fn)(CNamePlateV2*, int32_t seat))
{
    for (int32_t seat = 0; seat < 4; seat++) {
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(seat, 1)) {
            fn(plate, seat);
        }
    }
}

void CQuiz4PTatouTurn::UpdateTutorialIntro()
{
    const float t = GetStateTime();
    if (m_iSubStep == 0 && t > 0.0f) {
        ForPlates([](CNamePlateV2* plate, int32_t) { plate->ChangeKind(4); });
        NextStep();
    } else if (m_iSubStep == 1) {
        bool ready = true;
        for (int32_t seat = 0; seat < 4; seat++) {
            const CNamePlateV2* plate = ScrDspMgr_FindNamePlate(seat, 1);
            // A plate that is not there counts as ready, so it cannot hold up the intro. All
            // plates open together once the slowest has finished changing.
            ready = ready && (plate == nullptr || plate->IsReady());
        }
        if (ready) {
            ForPlates([](CNamePlateV2* plate, int32_t) { plate->Open(); });
            NextStep();
        }
    } else if (m_iSubStep == 2 && t > 30.0f) {
        ForPlates([](CNamePlateV2* plate, int32_t seat) { plate->ShowPosMark(Game_MemberNoToPos(seat), 1); });
        RequestState(TATOU_TURN_TUTORIAL_CHAPTER1, 0);
        NextStep();
    }
}

// Runs two scripted turns of the own member: steps 0 to 5 choose an answer, steps 6 to 10 drop
// out. Selections go straight into the system, without SendMessage, so the party hears nothing of
// them. Step 5 has no action; its 300 frames leave time to read the scoring message.
void CQuiz4PTatouTurn::UpdateTutorial()
{
    static const float kWaits[11] = {60.0f, 60.0f, 60.0f, 18.0f, 60.0f, 300.0f, 0.0f, 60.0f, 60.0f, 18.0f, 180.0f};
    if (m_iSubStep < 0 || m_iSubStep > 10 || !(GetStateTime() > kWaits[m_iSubStep]) || m_pSystem == nullptr) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    switch (m_iSubStep) {
    case 0:
    // Both turns open alike; the second first explains dropping out.
    case 6:
        if (m_iSubStep == 6) {
            Tutorial_SetMessage("「降りる」を選択すると、解答権を失う代わりに、\nペナルティを回避できます。");
            QuizFx_PlayVoice("system_mirk/400000117.adx", 445);
        }
        RequestReaction(SLOT_SEAT, 3, kTurnReaction);
        m_pSystem->SetTurn(own);
        m_pSystem->UpdateAnswerNum();
        StartTimeLimit(AnswerFrames(), 1, 1, -1);
        break;
    case 1:
    case 7: m_pSystem->HideYourTurn(); break;
    case 2: Tutorial_ShowBalloon(0, 2, 375.0f, 335.0f); break;
    case 8: Tutorial_ShowBalloon(0, 2, 855.0f, 515.0f); break;
    case 3:
        RequestReaction(SLOT_SEAT, 3, SEAT_CODE + 4400);
        // The choice at index 0 is taken, as if touched, 18 frames after the balloon pointed at
        // it.
        m_pSystem->SetSelectID(own, 0);
        StopTimeLimit();
        break;
    case 4:
        Tutorial_HideBalloon(0);
        RequestReaction(SLOT_SEAT, 3, SEAT_CODE + 5400);
        // Does in one frame what the game spreads over the judge state, in the same order:
        // verdict, result, payment.
        m_pSystem->Judge();
        m_pSystem->ApplyResult();
        Scoring(0);
        Tutorial_SetMessage("正解するとポイント獲得、\n間違えると得点が半分になります。");
        QuizFx_PlayVoice("system_mirk/400000113.adx", 441);
        break;
    case 9:
        RequestReaction(SLOT_SEAT, 3, kDropReaction);
        m_pSystem->SetSelectID(own, CTatouTurnSystem::DROP);
        StopTimeLimit();
        break;
    case 10:
        // The balloon of step 8 is still up, so everything is hidden together before the mode
        // ends.
        Tutorial_HideAll();
        Finish();
        break;
    default: break;
    }
    NextStep();
}
