// quizbase.cpp -- the quiz-mode base: construction and clean-up, the per-frame driver and its
// state machine, the answer time limit and its display, the sequence time-out, the answer time
// and typing rate of the quiz kind, the answering mode, the answer exchange, events and results
//
// [state machine] [time limit] [answer time] [answers] [answering mode] [window] [events]
// The judge effects and character reactions are in quizjudge.cpp.
#include "quiz/modes/quizbase.h"

#include <cstdint>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/traininghud.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/panels/answerpanel.h"
#include "quizdata/quizmgr.h"
#include "render/effects/postfilter.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Layout rows of the three groups.
constexpr int32_t kRowJudge = 15;
constexpr int32_t kRowMove = 21;
constexpr int32_t kRowThird = 22;
// Judge sprites placed at the screen centre.
const int32_t kCentredJudgeSprites[] = {5, 6, 3, 4, 0, 1};

// Display slots of the timer.
constexpr int32_t kSlotGauge = 67;
constexpr int32_t kSlotDigits = 68;
constexpr int32_t kActionUpdate = 3;

constexpr int32_t kSeqTraining = 20;
constexpr int32_t kSeqDoublesTraining = 37;

// Warnings start below 3 s; 60 frames apart down to 1 s, then 15.
constexpr float kLastCountStart = 180.0f;
constexpr float kLastCountCoarse = 60.0f;
constexpr float kLastCountFine = 15.0f;

// Answer-timing steps (frames); a negative entry ends the sequence.
const float kAnswerTiming[] = {54, 54, 54, 72, -1};

// Network-down reason of a stalled quiz.
constexpr int32_t kReasonQuizSeqTimeout = 16;

// Reaction request kinds of the quiz manager.
constexpr int32_t kReactionAnswerTurn = 27;
constexpr int32_t kReactionScreenSwitch = 25;
constexpr int32_t kVoiceAnswerTurn = 600;

// Answer format extras: a column of AnswerBaseTimeNewAnsType_Tbl by quiz kind and format; with
// two columns the first holds when the per-quiz parameter 10 is 1.
struct TimeExtra {
    int32_t kind, format, column, columnOther;
};
const TimeExtra kTimeExtras[] = {
    {2, 15, 8, 9},  {17, 8, 11, 11}, {19, 8, 10, 10}, {19, 14, 0, 0},
    {23, 14, 1, 1}, {24, 15, 2, 3},  {26, 15, 4, 5},  {27, 15, 6, 7},
};
// Hundredths of a second, so the answer time stays between 1 s and 50 s.
constexpr int32_t kAnswerTimeMin = 100;
constexpr int32_t kAnswerTimeMax = 5000;

// Quiz kinds whose typing rate is read from another kind's row.
struct KindAlias {
    int32_t kind, row;
};
const KindAlias kTypingRows[] = {{20, 7}, {21, 3}, {40, 7}};

int32_t Training() { return Game_GetSequence() == kSeqTraining || Game_GetSequence() == kSeqDoublesTraining; }

// The display record is an array of int32_t, so coordinates travel as raw float bits. The memcpy
// keeps the bit pattern without breaking the aliasing rules; a cast would round the value instead.
int32_t FloatBits(float f)
{
    int32_t i;
    memcpy(&i, &f, sizeof i);
    return i;
}

const char* SeatLetter(int32_t seat)
{
    switch (Game_GetSeatPlayerType(seat)) {
    case 1: return "M";
    case 2: return "R";
    case 3: return "C";
    default: return "-";
    }
}

} // namespace

// ---- construction and clean-up

CQuizBase::CQuizBase(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizTask(parent), m_iTutorial(tutorial), m_iQuestionId(questionId), m_iSeed(seed)
{
    m_iMemberId = Quiz_GetMyMemberId();
    // Hands the gauge display the address of this quiz's own m_Gauge at once, so it stops reading
    // the copy that an earlier quiz left behind.
    SendTimerDisplay();
    m_JudgeGroup.Create(kRowJudge);
    m_MoveGroup.Create(kRowMove);
    m_ThirdGroup.Create(kRowThird);
    for (int32_t i : kCentredJudgeSprites) {
        QuizFx_Place(JudgeSprite(i), 512.0f, 384.0f);
    }
    if (!Tutorial_IsRunning()) {
        ClearAnswer();
    }
    PostFilter_Off();
    ScreenFade_ClearSwitch();
    m_BlackBoard.Setup(DataBankMgr_GetPxc("quiz_common/PXC/Wz_Quiz_BlackBoard"),
                       DataBankMgr_GetPxa("quiz_common/PXA/Quiz_BlackBoard_Board"),
                       DataBankMgr_GetTex("quiz_common/TEX/Wz_Quiz_BlackBoard"), 1, 1.0f, 5000);
    m_BlackBoard.SetClip(0);
    m_BlackBoard.SetNextClip(2);
    m_BlackBoard.SetPriority(8200);
    if (!Tutorial_IsRunning()) {
        WriteQuizHeader();
    }
}

CQuizBase::~CQuizBase()
{
    // The time gauge reads its fill through the address the timer display sent, frame by frame,
    // until the next quiz sends its own or the gauge stops: it goes on from a copy that outlives us.
    if (int32_t* gauge = ScrDspMgr_GetSlot(kSlotGauge)) {
        // Redirected only while the slot still points at this quiz. If a newer quiz has already
        // sent its own gauge, that address must stay.
        if (gauge[0] == int32_t(reinterpret_cast<intptr_t>(&m_Gauge))) {
            static QuizTimerGauge s_lastGauge;
            s_lastGauge = m_Gauge;
            gauge[0] = int32_t(reinterpret_cast<intptr_t>(&s_lastGauge));
        }
    }
    QuizMgr_ClearText();
    if (m_iAnswerTypeSet) {
        QuizMgr_SetAnswerType(0);
    }
    // Frames to hundredths of a second at 60 frames a second: 90 frames left become 150.
    QuizFinishSync_SetMyAnswerTime(int32_t(m_fPlayerTime[0] * 100.0f / 60.0f));
    QuizFinishSync_SetRivalAnswerTime(int32_t(m_fPlayerTime[1] * 100.0f / 60.0f));
    StopTimerSound(0);
    QuizMgr_SubCommand(8, 0, 0);
}

void CQuizBase::WriteQuizHeader()
{
    // Stays zeroed when there is no index record, so the header line is still written, with 0 in
    // the four fields taken from it.
    uint8_t r[16] = {};
    if (const uint8_t* rec = QuizMgr_GetCurIndexRecord()) {
        memcpy(r, rec, sizeof r);
    }
    int32_t w;
    // Copied byte by byte because the offset in the byte record promises no alignment for a 32-bit
    // read.
    memcpy(&w, r + 4, sizeof w);
    const int32_t f = r[8], g = r[9], h = r[10];
    // This branch logs the question with kind 0 and the TR tag, and leaves before any score or
    // player line.
    if (Training_IsEnd() == 0) {
        BookLog_Printf("!Q 0,%d,%d,%d,%d,%d,%d,TR", w, m_iQuestionId, m_iSeed, f, g, h);
        return;
    }
    if (QuizFx_IsFourPlayerPlay()) {
        // The start marker is written once per round, at its first quiz; the seat list only in
        // round 0.
        if (GameMgr2_GetQuizNo() == 0) {
            BookLog_Printf("%s", "");
            BookLog_Printf("%s", "!4PSTART");
            if (GameMgr2_GetRound() == 0) {
                for (int32_t seat = 0; seat < 4; seat++) {
                    const CPlayerData* p = Game_GetSeatPlayerData(seat);
                    if (p != nullptr) {
                        // One byte longer than the 16 copied and zero-filled, so a name that uses
                        // all 16 bytes still ends in a terminator.
                        char name[17] = {};
                        memcpy(name, p->m_ICCardData.m_PlayerStatus.Name, 16);
                        BookLog_Printf("!PL %d,%d,%s,%s", seat, Game_MemberNoToPos(seat), name, SeatLetter(seat));
                    }
                }
            }
        }
        BookLog_Printf("!Q %d,%d,%d,%d,%d,%d,%d,4P,%s", GameMgr2_GetQuizKind(), w, m_iQuestionId, m_iSeed, f, g, h,
                       Game_IsPartyMaster() ? "M" : "S");
        char letters[5] = {};
        for (int32_t seat = 0; seat < 4; seat++) {
            letters[seat] = SeatLetter(seat)[0];
        }
        BookLog_Printf("!SC4 %s,%d,%d,%d,%d", letters, GameMgr2_GetScore(0), GameMgr2_GetScore(1), GameMgr2_GetScore(2),
                       GameMgr2_GetScore(3));
        BookLog_Printf("!FL %d", GameMgr2_GetLevel());
        return;
    }
    BookLog_Printf("!Q %d,%d,%d,%d,%d,%d,%d,%s,%s", GameMgr_GetQuizKind(), w, m_iQuestionId, m_iSeed, f, g, h,
                   QuizMgr_CheckGameKind() ? "CP" : "HU", Game_IsGameMaster() ? "M" : "S");
    BookLog_Printf("!SC %d,%d", GameMgr_GetMyScore(), GameMgr_GetRivalScore());
}

// ---- [state machine] and the per-frame driver

void CQuizBase::RequestState(int32_t id, int32_t lock)
{
    if (m_iStateLock != 0) {
        return;
    }
    m_iNextState = id;
    m_iStateLock = lock;
}

// Restarts the state clock, so times compared with m_fStateTime count from the start of the
// sub-step and not of the state.
void CQuizBase::NextStep()
{
    m_iSubStep++;
    m_iSubStepDone = 0;
    m_fStateTime = 0.0f;
}

// Walks kAnswerTiming with m_iSubStep as the index and returns 1 once the negative entry is
// reached. Each entry is measured from its own sub-step, so from sub-step 0 the sequence takes 54
// + 54 + 54 + 72 = 234 frames. A sub-step beyond the table is treated as the last entry, which
// means finished.
int32_t CQuizBase::UpdateAnswerTiming()
{
    constexpr int32_t kSteps = int32_t(sizeof(kAnswerTiming) / sizeof(kAnswerTiming[0]));
    const int32_t step = m_iSubStep < kSteps ? m_iSubStep : kSteps - 1;
    if (kAnswerTiming[step] >= 0.0f && m_fStateTime >= kAnswerTiming[step]) {
        NextStep();
    }
    // Read again after the possible step, so the call that completes the last timed entry already
    // reports the end.
    const int32_t now = m_iSubStep < kSteps ? m_iSubStep : kSteps - 1;
    return kAnswerTiming[now] < 0.0f ? 1 : 0;
}

// The order matters: requests are taken first, so one made during UpdateState takes effect in the
// next frame, and the time limit is reduced before UpdateState, so the state judges the time left
// of this frame.
void CQuizBase::Update()
{
    const float d = FrameTimer_GetFrameDelta();
    // 1. A pending request becomes the state.
    if (m_iNextState != 0) {
        // Runs while m_iState and m_fStateTime still belong to the state being left, so its
        // clean-up can tell which one that is.
        ExitState();
        m_fStateTime = 0.0f;
        m_iState = m_iNextState;
        m_iNextState = 0;
        // Released before InitState, so the new state may already request its successor; that
        // request waits for the next Update.
        m_iStateLock = 0;
        m_iSubStep = 0;
        m_iSubStepDone = 0;
        InitState();
    } else {
        m_iStateLock = 0;
    }
    // 2. The answer time limit.
    if (m_iTimeRunning) {
        m_fTimeLeft = m_fTimeLeft - d > 0.0f ? m_fTimeLeft - d : 0.0f;
        if (m_iTimePlayer == 0 || m_iTimePlayer == 1) {
            float& t = m_fPlayerTime[m_iTimePlayer];
            // A player's reserve is used only after the question's own frames. With 300 frames
            // plus a reserve of 600 the limit starts at 900; the reserve stays 600 until 600 are
            // left, then falls along with the limit.
            t = m_fTimeLeft < t ? m_fTimeLeft : t;
        }
        m_fTimeUsed = m_fTimeTotal - m_fTimeLeft;
        SendTimerDisplay();
        // The mark is the next threshold and drops each time the sound plays: 180, 120, 60, then
        // 45, 30, 15, 0. At 0 it can no longer exceed the time left, so the warnings end by
        // themselves.
        if (m_fLastCountMark > m_fTimeLeft && m_iLastCountWarn) {
            QuizFx_PlaySe("se/LastCount.adx", 295);
            m_fLastCountMark -= m_fLastCountMark > kLastCountCoarse ? kLastCountCoarse : kLastCountFine;
        }
    }
    // 3. The sequence time-out.
    if (m_iSeqTimeoutRunning) {
        m_fSeqTimeoutElapsed += d;
        CheckSeqTimeout();
    }
    // 4. A signal sound of the four-player and doubles modes.
    if (m_iSignalPending) {
        // Cleared first so that a signal sounds once; a kind other than 0 or 1 is used up
        // silently.
        m_iSignalPending = 0;
        if (m_iSignalKind == 0) {
            QuizFx_PlaySe("se/514_thunder.adx", 161);
        } else if (m_iSignalKind == 1) {
            QuizFx_PlaySe("se/515_safe.adx", 162);
        }
    }
    // 5-6. The state's work, then its clock.
    UpdateState();
    // Advanced after UpdateState, so the first pass of a state works with the 0 set on entry and
    // not with one frame already elapsed.
    m_fStateTime += d;
    // 7. Sprites.
    m_JudgeGroup.Evaluate();
    m_JudgeGroup.UpdateScaled(1.0f);
    m_MoveGroup.Evaluate();
    m_MoveGroup.Update(1.0f);
    m_ThirdGroup.Evaluate();
    m_ThirdGroup.Update(1.0f);
    m_BlackBoard.Evaluate(0);
    m_BlackBoard.UpdateScaled(1.0f);
}

void CQuizBase::Draw()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_JudgeGroup.Draw();
    m_MoveGroup.Draw();
    m_ThirdGroup.Draw();
}

// ---- [time limit]

void CQuizBase::StartCountdownSound()
{
    // The old port is stopped first, because its number is about to be overwritten and the sound
    // could then no longer be stopped from here.
    StopTimerSound(0);
    m_iSoundPort[0] = QuizFx_PlaySe("se/12_Countdown_Long.adx", 13);
}

void CQuizBase::StartTimeLimit(float frames, int32_t countdownSound, int32_t lastCountWarn, int32_t player)
{
    m_iTimeRunning = 1;
    m_fTimeLeft = m_fTimeStart = m_fTimeTotal = frames;
    m_fTimeUsed = 0.0f;
    m_fLastCountMark = kLastCountStart;
    m_iCountdownSound = countdownSound;
    m_iLastCountWarn = lastCountWarn;
    // Forced into -1 to 1. With -1 the limit belongs to no player and neither reserve is added or
    // used up.
    m_iTimePlayer = player < -1 ? -1 : player > 1 ? 1 : player;
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_TIME, int32_t(frames), 0);
    }
    if (countdownSound) {
        StartCountdownSound();
    }
    if (m_iTimePlayer == 0 || m_iTimePlayer == 1) {
        // Left and total both grow by the reserve, so the gauge starts full.
        m_fTimeLeft += m_fPlayerTime[m_iTimePlayer];
        m_fTimeTotal += m_fPlayerTime[m_iTimePlayer];
    }
}

// m_fTimeLeft is kept, so RaiseTimeLimit can resume the limit from where it stopped.
void CQuizBase::StopTimeLimit()
{
    m_iTimeRunning = 0;
    StopTimerSound(0);
}

// Resumes the limit and can only lengthen it, never shorten it. The total stays as it was: with
// 120 of 600 frames left, raising to 300 shows a half-full gauge, and raising above 600 shows a
// full one.
void CQuizBase::RaiseTimeLimit(float frames)
{
    m_iTimeRunning = 1;
    if (m_iCountdownSound) {
        StartCountdownSound();
    }
    if (frames > m_fTimeLeft) {
        m_fTimeLeft = frames;
        // The warnings start over only when time was really gained; otherwise those already heard
        // would sound again.
        m_fLastCountMark = kLastCountStart;
    }
}

// Overwrites the limit's own values and not just the picture, so a running limit counts on from
// them in the next Update.
void CQuizBase::UpdateTimerDisplay(float left, float total)
{
    m_fTimeLeft = left;
    m_fTimeTotal = total;
    SendTimerDisplay();
}

void CQuizBase::SendTimerDisplay()
{
    // A total of 0 shows an empty gauge.
    m_Gauge.ratio =
        m_fTimeTotal > 0.0f ? (m_fTimeLeft / m_fTimeTotal < 1.0f ? m_fTimeLeft / m_fTimeTotal : 1.0f) : 0.0f;
    float pos[4] = {};
    // A position set by the mode goes before the training layout; with neither, zeros are sent.
    if (m_iTimerPosSet) {
        memcpy(pos, m_vTimerPos, sizeof pos);
    } else if (Training()) {
        Training_GetTimerPos(pos);
    }
    static_assert(sizeof(QuizTimerGauge*) == sizeof(int32_t), "the display record carries the gauge's address");
    const int32_t gauge[5] = {int32_t(reinterpret_cast<intptr_t>(&m_Gauge)), FloatBits(pos[0]), FloatBits(pos[1]),
                              FloatBits(pos[2]), FloatBits(pos[3])};
    ScrDspMgr_Request(kSlotGauge, kActionUpdate, gauge);
    // The digits are in hundredths of a second, cut to a whole number: 90 frames are sent as 150.
    const int32_t digits[5] = {int32_t(m_fTimeLeft / 60.0f * 100.0f), FloatBits(pos[0]), FloatBits(pos[1]),
                               FloatBits(pos[2]), FloatBits(pos[3])};
    ScrDspMgr_Request(kSlotDigits, kActionUpdate, digits);
}

void CQuizBase::SetTimerPos(float x, float y)
{
    m_vTimerPos[0] = x;
    m_vTimerPos[1] = y;
    m_vTimerPos[2] = 0.0f;
    m_iTimerPosSet = 1;
    SendTimerDisplay();
}

void CQuizBase::ResetTimerPos()
{
    m_vTimerPos[0] = m_vTimerPos[1] = m_vTimerPos[2] = 0.0f;
    m_iTimerPosSet = 1;
    SendTimerDisplay();
}

void CQuizBase::PlayTimerSound(int32_t slot)
{
    if (slot < 0 || slot > 2) {
        return;
    }
    StopTimerSound(slot);
    if (slot == 0) {
        m_iSoundPort[0] = QuizFx_PlaySe("se/12_Countdown_Long.adx", 13);
    } else if (slot == 2) {
        m_iSoundPort[2] = QuizFx_PlaySe("se/Time_Count.adx", 348);
    } else {
        // Nothing is started for slot 1. It takes over the port SoundMgr_GetPortSe reports, so
        // that StopTimerSound(1) can stop it later.
        m_iSoundPort[1] = SoundMgr_GetPortSe();
    }
}

void CQuizBase::StopTimerSound(int32_t slot)
{
    if (slot < 0 || slot > 2) {
        return;
    }
    if (m_iSoundPort[slot] >= 0) {
        SoundMgr_StopPort(m_iSoundPort[slot]);
    }
    // -1 means no port. Without this a second stop could cut off another sound that has since been
    // given the same port.
    m_iSoundPort[slot] = -1;
}

void CQuizBase::StartSeqTimeout(float extraFrames)
{
    // Against a CPU no other cabinet has to be waited for, so no time-out is started.
    if (QuizMgr_CheckGameKind()) {
        return;
    }
    const uint32_t seconds = g_pGameParam != nullptr ? uint32_t(g_pGameParam->quiztime) : 0u;
    m_iSeqTimeoutRunning = 1;
    // Seconds to frames plus the caller's margin: a quiztime of 30 with 120 extra frames gives
    // 1920. Without game parameters only the margin counts.
    m_fSeqTimeoutLimit = float(seconds) * 60.0f + extraFrames;
    m_fSeqTimeoutElapsed = 0.0f;
}

int32_t CQuizBase::CheckSeqTimeout()
{
    if (!m_iSeqTimeoutRunning || m_fSeqTimeoutElapsed < m_fSeqTimeoutLimit) {
        return 0;
    }
    NetCheckMgr_NetworkDownRequest(kReasonQuizSeqTimeout, 0);
    // Stops the watch after the first request; otherwise Update would ask for the disconnection
    // again in every frame.
    m_iSeqTimeoutRunning = 0;
    return 1;
}

// ---- [answer time] and the typing rate

int32_t CQuizBase::GetItemTimeBonus()
{
    const int32_t kind = QuizMgr_GetQuizKind();
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    // -1 matches no row of kTimeExtras, so a missing record simply gives no extra time.
    const int32_t format = rec != nullptr ? rec[8] : -1;
    for (const TimeExtra& e : kTimeExtras) {
        if (e.kind == kind && e.format == format) {
            const int32_t column = QuizMgr_GetParam(10, 0) == 1 ? e.column : e.columnOther;
            return GameParam_GetAnswerBaseTimeNewAnsType(Game_GetGameLeague(), column);
        }
    }
    return 0;
}

int32_t CQuizBase::GetAnswerTime()
{
    // The extra is added before the range is applied: a base of 4800 with an extra of 500 gives
    // 5000, not 5300.
    const int32_t t = GameParam_GetCurAnswerBaseTime() + GetItemTimeBonus();
    return t < kAnswerTimeMin ? kAnswerTimeMin : t > kAnswerTimeMax ? kAnswerTimeMax : t;
}

int32_t CQuizBase::GetKindParam()
{
    // A kind without an alias reads its own row; kind 20, for example, reads row 7.
    int32_t row = QuizMgr_GetQuizKind();
    for (const KindAlias& a : kTypingRows) {
        if (a.kind == row) {
            row = a.row;
            break;
        }
    }
    return GameParam_GetTypingTypeRate(row, Game_GetGameLeague());
}

// ---- [answers]

void CQuizBase::RecordAnswerStat(int32_t kind, int32_t time, int32_t unscaled)
{
    if (Tutorial_IsRunning()) {
        return;
    }
    if (kind == 1) {
        Game_MgrRecordNoAnswer();
        return;
    }
    if (kind != 0) {
        return;
    }
    if (time != 0) {
        Game_MgrRecordAnswer(unscaled ? time : int32_t(float(time) * QuizMgr_GetScoreScale()));
    }
    // Counted once per quiz object, however many answers are recorded for it.
    if (!m_iQuestionCounted) {
        Game_MgrCountNewsQuiz();
        m_iQuestionCounted = 1;
    }
}

void CQuizBase::SendAnswer()
{
    if (Tutorial_IsRunning() || m_pPanel == nullptr || !m_pPanel->IsInputDone()) {
        return;
    }
    // The quiz number and answer serial label the selection, so that ReceiveAnswer on the other
    // side can tell it from one meant for an earlier question.
    const QuizDispValues v = {uint16_t(GameMgr_GetQuizNo()), uint16_t(m_iAnswerSerial), m_pPanel->GetSelect()};
    PartySession_SetQuizDisp(&v);
}

// Sends the decision, then ends the answering: the limit and its countdown sound stop, and the
// state moves to its next sub-step with a fresh clock.
void CQuizBase::SendOwnDecision(int32_t code, int32_t value)
{
    QuizComm m;
    m.m_Code = code;
    m.m_ValueA = value;
    m.Send();
    StopTimeLimit();
    NextStep();
    if (!m_iTutorial) {
        GuideMgr_FadeOut();
    }
}

// Replaces the shared record with selection 0 under the current quiz number and serial, so an
// older selection does not remain there.
void CQuizBase::ClearAnswer()
{
    if (Tutorial_IsRunning()) {
        return;
    }
    const QuizDispValues v = {uint16_t(GameMgr_GetQuizNo()), uint16_t(m_iAnswerSerial), 0};
    PartySession_SetQuizDisp(&v);
}

void CQuizBase::ReceiveAnswer()
{
    if (Tutorial_IsRunning() || QuizMgr_CheckGameKind()) {
        return;
    }
    const QuizDispValues* v = PartySession_GetRivalQuizDisp();
    if (v == nullptr) {
        return;
    }
    // Records of another quiz or answer are dropped.
    if (int16_t(v->a) != int16_t(GameMgr_GetQuizNo()) || int16_t(v->b) != int16_t(m_iAnswerSerial)) {
        // Both sides are cut to 16 bits because SendAnswer sends only 16. A counter above that
        // range wraps the same way on each side and still matches.
        return;
    }
    if (m_pPanel != nullptr) {
        m_pPanel->SetRemoteSelect(v->c);
    }
}

void CQuizBase::SendAnswerTime(int32_t own, int32_t centiseconds, int32_t low, int32_t high)
{
    if (own != 0) {
        Game_SendMemberReflect(Game_GetMyMemberNo(), centiseconds);
        return;
    }
    // The rival's time is told only for a CPU, whose cabinet is this one.
    if (!QuizMgr_CheckGameKind()) {
        return;
    }
    const int32_t rival = Game_GetVsRivalNo();
    // The given time is passed on for a CPU posing as a human, if not negative, or when low is not
    // positive. Otherwise a time is drawn from low and high: 150 and 300 give one in that range,
    // whatever centiseconds holds.
    if ((QuizMgr_IsRivalFakeHuman() && centiseconds >= 0) || low <= 0) {
        Game_SendMemberReflect(rival, centiseconds);
    } else {
        Game_SendMemberReflect(rival, WzMisc::RandomRange(low, high));
    }
}

// ---- [answering mode]

void CQuizBase::StartAnswer(int32_t side, int32_t withSwitch)
{
    m_iAnswering = 1;
    const int32_t other = side == 0 ? 1 : 0;
    // Turns any side value into a valid seat: 0 stays 0, everything else becomes 1, and other is
    // the opposite seat.
    const int32_t answering = 1 - other;
    if (withSwitch) {
        ScreenFade_StartSwitch(other, 0);
        QuizMgr_ReqCharaReaction(kReactionAnswerTurn, other, 0, 0);
    } else {
        // The draw steps the synchronised generator once, whatever it gives.
        ChrVoice_PlaySeat(other, kVoiceAnswerTurn + int32_t(jbRandomInt(1)));
        QuizMgr_ReqCharaReaction(kReactionAnswerTurn, other, 1, 0);
    }
    ChrMgr_SetSeatMode2(answering, 1);
    ChrMgr_SetPerSeatLayer(0);
    DrawLayer_ClearFlag();
}

void CQuizBase::EndAnswer(int32_t restoreScreen)
{
    m_iAnswering = 0;
    if (restoreScreen) {
        PostFilter_Off();
        ScreenFade_ClearSwitch();
    }
    // Both seats are reset because the side given to StartAnswer is not stored.
    ChrMgr_SetSeatMode2(0, 0);
    ChrMgr_SetSeatMode2(1, 0);
    ChrMgr_SetPerSeatLayer(1);
    DrawLayer_ClearFlag();
}

// ---- [window]

void CQuizBase::SetWindowZoom(int32_t on)
{
    CQuizWindow* window = ScrDspMgr_GetQuizWindow();
    // The flag changes even without a window, and repeated calls send no second request. A value
    // other than 0 or 1 does nothing.
    if (on == 1 && !m_iWindowZoomed) {
        if (window != nullptr) {
            window->Request(3);
        }
        m_iWindowZoomed = 1;
    } else if (on == 0 && m_iWindowZoomed) {
        if (window != nullptr) {
            window->Request(2);
        }
        m_iWindowZoomed = 0;
    }
}

void CQuizBase::DrawWindowText(const char* text)
{
    FontPrint_Reset();
    FontPrint_SetPriority(4998);
    FontPrint_SetMaxColumns(35);
    FontPrint_SetSize(36, 36);
    if (const CQuizWindow* window = ScrDspMgr_GetQuizWindow()) {
        const float s = window->GetScale();
        FontPrint_SetScale(1.125f * s, 1.125f * s);
        // The text follows the window as it shrinks. At scale 1 it stands at 235, 96, the place
        // used without a window; at 0.5 it moves to 377, 86. Going through %s keeps percent signs
        // in the text from being read as formats.
        FontPrint_Printf(int32_t(235.0f + (1.0f - s) * 285.0f), int32_t(96.0f - (1.0f - s) * 20.0f), "%s", text);
        return;
    }
    FontPrint_Printf(235, 96, "%s", text);
}

// ---- [events] and results

int32_t CQuizBase::OnEvent(int32_t type, int32_t a, int32_t b)
{
    switch (type) {
    case 0:
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_MODE_EVENT, a, b);
        }
        break;
    case 1:
        // Extra time cannot revive a limit that is stopped or has already run out.
        if (!m_iTimeRunning || m_fTimeLeft <= 0.0f) {
            break;
        }
        if (a > 0) {
            // Hundredths of a second to frames: 500 adds 300 frames.
            const float frames = float(a) / 100.0f * 60.0f;
            m_fTimeLeft += frames;
            if (m_iSeqTimeoutRunning) {
                // The sequence time-out is put back by the same amount, so a granted extension
                // does not bring on a disconnection.
                m_fSeqTimeoutElapsed -= frames;
            }
        } else {
            // A value of 0 or less refills the limit to its full total.
            m_fTimeLeft = m_fTimeTotal;
        }
        break;
    case 6: QuizMgr_ReqCharaReaction(kReactionScreenSwitch, a != 0 ? 1 : 0, 0, 0); break;
    default: break;
    }
    return -1;
}

// Keeps the code for the mode itself and reports it to the quiz manager as event 1; the end of the
// quiz is reported separately by Finish, as event 0.
void CQuizBase::SetQuizResult(int32_t code)
{
    m_iResult = code;
    QuizMgr_Event(1, code, 0, 0);
}

void CQuizBase::Finish() { QuizMgr_Event(0, 0, 0, 0); }
