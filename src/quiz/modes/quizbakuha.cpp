// quizbakuha.cpp -- the explosion race: the answer records and the race clock, the fire's pending
// move, the messages of the other cabinet, the CPU rival, explosions and flags, the answer states,
// the final move of each question, the explosion's points and the tutorial
//
// [records] [construction] [race step] [messages] [cpu] [answers] [explosion] [end] [states]
// [tutorial]
#include "quiz/modes/quizbakuha.h"

#include <cmath>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "game/vsstats.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/panels/santaku.h"
#include "quiz/panels/yontaku.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"

namespace {

constexpr int32_t kRowMarks = 32;
constexpr int32_t kRowTimeUp = 34;
constexpr int32_t kFormatThreeChoices = 15;
// Both cabinets queue an answer at the answering side's floored race clock plus this delay, so a
// message has half a second to arrive. An answer at frame 90 counts at frame 120 on both sides.
// One that arrives later is still measured from 120, because the scheduled time is kept as
// eventTime.
constexpr float kEventDelay = 30.0f;  // an answer counts this many frames after it on both cabinets
// Frames, not 1/100 s: Centi(120) gives the 200 that the field receives. The same constant is
// added to m_fWrongFrames in EnterWrong.
constexpr float kWrongShift = 120.0f; // a wrong answer: two units toward the one who erred
constexpr float kCpuPause = 120.0f;
constexpr float kGuideEvery = 120.0f;
constexpr float kVoiceDelay = 36.0f;
constexpr int32_t kPoints = 5;
// Must stay equal to Centi(kWrongShift), 120 * 100 / 60 = 200, or the number on screen no longer
// matches the shift of the fire.
constexpr int32_t kPenaltyShown = 200; // the two seconds of a wrong answer, in 1/100 s

// Frames of the states.
constexpr float kLoadFrames = 20.0f;
constexpr float kDecideFrames = 30.0f;
constexpr float kResultFrames = 90.0f;
constexpr float kExplodeFrames = 120.0f;
constexpr float kWinLoseFrames = 20.0f;

// Sprites of the mark group.
enum : int32_t {
    MARK_FLASH = 0,
    MARK_PENALTY = 1,
    MARK_OWN_OK = 2,
    MARK_OWN_NG = 3,
    MARK_RIVAL_OK = 4,
    MARK_RIVAL_NG = 5
};

// Messages on channel 0.
enum : int32_t {
    // TIMEUP, CORRECT, WRONG and EXPLODED carry Clocks() in the first value. TakeMessage drops the
    // whole range from MSG_TIMEUP to MSG_EXPLODED after an explosion, so the numeric order
    // matters: a message that must still get through then needs a code above MSG_EXPLODED.
    MSG_TIMEUP = 2,
    MSG_CORRECT = 3,
    MSG_WRONG = 5,
    MSG_FLAG = 6,
    MSG_EXPLODED = 7,
    MSG_DONE = 8,
    MSG_END = 9,
    MSG_POINTS = 10,
};

// The explosion field's commands and queries.
enum : int32_t {
    FIELD_CENTRE = 3,
    FIELD_FLAGS = 4,
    // Takes the wrong-answer offset and the running move, both in 1/100 s and both positive
    // towards the rival. It may be sent each frame; FIELD_COMMIT follows once the question's move
    // is final.
    FIELD_PENDING = 5,
    FIELD_COMMIT = 6,
    FIELD_EXPLODE = 9,
    FIELD_CLEAR = 10,
    FIELD_FADE_OUT = 11,
    FIELD_FADE_IN = 12,
    FIELD_TAKE_FLAG = 13,
    QUERY_AT_END = 2,
    QUERY_SIDE = 3,
    QUERY_NEAR = 4,
    QUERY_FLAG = 5,
};
// Answers of QUERY_SIDE. The bomb index for FIELD_EXPLODE is derived as 2 - side, so these two
// values cannot be changed alone.
constexpr int32_t kTowardRival = 1, kTowardOwn = 2;

// Character reactions.
enum : int32_t {
    REACT_READY = 3,
    REACT_DECIDED = 4,
    REACT_CORRECT = 5,
    REACT_WRONG = 6,
    REACT_TIMEUP = 7,
    REACT_WAITING = 19,
    REACT_ANSWERING = 20,
    REACT_EXPLOSION = 28,
};

// Detail-log events.
enum : int32_t {
    EV_OWN_CORRECT = 61,
    EV_OWN_WRONG = 63,
    EV_WIN = 64,
    EV_RIVAL_CORRECT = 65,
    EV_RIVAL_WRONG = 67,
    EV_LOSE = 68,
    EV_OWN_TIMEUP = 69,
    EV_RIVAL_TIMEUP = 70,
};

// Quiz outcomes by the own (rows) and the rival's outcome (correct, wrong, none).
const int32_t kOutcomes[3][3] = {{9, 6, 1}, {5, 10, 3}, {2, 4, 8}};

const char* const kGuides[2] = {"自分の爆弾が爆発しないよう、先に正解してください", "お手つきはペナルティとなります"};

// The tutorial's pages: message, voice and its column.
struct Page {
    const char* text;
    const char* voice;
    int32_t column;
};
const Page kIntro = {"解答する早さを競うクイズです。", "system_mirk/mirk_100000204.adx", 1420};
const Page kPages[3] = {
    {"対戦者より先に正解すると、\n炎が対戦者に向かって移動します。", "system_mirk/mirk_100000205.adx", 1421},
    {"対戦者が正解すると、炎が止まります。", "system_mirk/mirk_100000206.adx", 1422},
    {"端の爆弾を爆破させると、\n対戦者のポイントが半減します。", "system_mirk/mirk_100000207.adx", 1423},
};
const float kPageFrame[4] = {187.0f, 560.0f, 838.0f, 732.0f};

// Frames to 1/100 s, rounded down.
int32_t Centi(float frames) { return int32_t(std::floor(frames * 100.0f / 60.0f)); }

void PlayMiss() { SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_22.adx", 1, 21, 512.0f, 0); }

void Say(const Page& p)
{
    Tutorial_SetMessage(p.text);
    QuizFx_PlayVoice(p.voice, p.column);
}

void ShowPageFrame() { Tutorial_SetFrameRect(kPageFrame[0], kPageFrame[1], kPageFrame[2], kPageFrame[3]); }

} // namespace

// ---- [records]

int32_t BakuhaRecord::Queue(int32_t kind, float time)
{
    // BEVENT_NONE marks a free slot and the first free one is taken, so slot order says nothing
    // about time order. ApplyDue therefore checks every slot. With all slots taken the event is
    // logged and lost, and 0 is returned.
    for (int32_t i = 0; i < kSlots; i++) {
        if (queueKind[i] == BEVENT_NONE) {
            queueKind[i] = kind;
            queueTime[i] = time;
            return 1;
        }
    }
    DebugLog("[CQuizBakuha]%s answer event %d at %.0f dropped: all %d slots taken", isRival ? "rival" : "own", kind,
             double(time), kSlots);
    return 0;
}

// ---- [construction]

CQuizBakuha::CQuizBakuha(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
    // Without a question record the four-choice panel is used, the same as for any format other
    // than kFormatThreeChoices.
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    if (rec != nullptr && rec[8] == kFormatThreeChoices) {
        m_pPanel = new CAnswerPanelSantaku(this);
    } else {
        m_pPanel = new CAnswerPanelYontaku(this);
    }
    m_Rival.isRival = 1;
    m_PointPanel.Init();
    m_Penalty.Create(0);
    m_Penalty.m_iActive = 0;
    m_MarkGroup.Create(kRowMarks);
    m_TimeUpGroup.Create(kRowTimeUp);
    RequestState(BAKUHA_LOAD, 0);
    QuizFx_Place(m_MarkGroup.GetSprite(MARK_OWN_OK), 112.0f, 576.0f);
    QuizFx_Place(m_MarkGroup.GetSprite(MARK_OWN_NG), 112.0f, 576.0f);
    QuizFx_Place(m_MarkGroup.GetSprite(MARK_RIVAL_OK), 912.0f, 576.0f);
    QuizFx_Place(m_MarkGroup.GetSprite(MARK_RIVAL_NG), 912.0f, 576.0f);
    QuizFx_Place(m_TimeUpGroup.GetSprite(0), 632.0f, 404.0f, 0.5f);
    if (m_iTutorial) {
        Say(kIntro);
        ShowTutorialPoints(SCRDSP_START);
    }
}

// After a normal end FinalMove or the master's message has set m_bMoveCommitted, so only
// FIELD_CLEAR is sent and the committed place of the fire is left alone. The recentring below must
// not run then, or the progress of the question would be lost.
CQuizBakuha::~CQuizBakuha()
{
    StopTimerSound(1);
    QuizMgr_SubCommand(FIELD_CLEAR, 0, 0);
    // A quiz that exploded, or one ended before its final move, leaves the fuse as a new match
    // finds it.
    if (m_bExploded || (!m_bMoveCommitted && !m_iTutorial)) {
        QuizMgr_SubCommand(FIELD_COMMIT, 0, 0);
        QuizMgr_SubCommand(FIELD_CENTRE, 0, 0);
        QuizMgr_SubCommand(FIELD_FLAGS, 0, 0);
    }
}

// Returns 1 for a match against another cabinet and 0 when this cabinet runs the rival itself
// through RunCpu. Scoring, flags, explosion detection and the end sequence all branch on it.
int32_t CQuizBakuha::Network() const { return QuizMgr_CheckGameKind() ? 0 : 1; }

// Packs both clocks, in whole frames, into one message value: race 90.7 and answer 75.2 give 90 <<
// 16 | 75 = 5898315. Each half holds 16 bits, so the race clock must stay below 65536 frames.
// TakeMessage reads back only the upper half, as unsigned, so a set top bit does no harm.
int32_t CQuizBakuha::Clocks() const
{
    const uint32_t race = uint32_t(int32_t(std::floor(m_fRaceClock)));
    const uint32_t answer = uint32_t(int32_t(std::floor(m_fAnswerClock)));
    return int32_t(race << 16 | (answer & 0xFFFFu));
}

// Own correct and rival wrong, (0, 1), gives 6. An index outside 0 to 2 gives 0 instead of reading
// past the table.
int32_t CQuizBakuha::Outcome(int32_t own, int32_t rival)
{
    return own >= 0 && own <= 2 && rival >= 0 && rival <= 2 ? kOutcomes[own][rival] : 0;
}

void CQuizBakuha::Send(int32_t code, int32_t a, int32_t b)
{
    QuizComm c(0, 0);
    c.m_Code = uint8_t(code);
    c.m_ValueA = a;
    c.m_ValueB = b;
    c.Send();
}

void CQuizBakuha::Update()
{
    CQuizBase::Update();
    const float dt = FrameTimer_GetFrameDelta();
    m_PointPanel.Update();
    m_Penalty.Update();
    for (CSpriteGroup* g : {&m_MarkGroup, &m_TimeUpGroup}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
    if (m_fVoiceDelay > 0.0f) {
        m_fVoiceDelay -= dt;
        // The delay is above zero only while a voice is pending, so crossing zero plays it exactly
        // once. EnterCorrect sets both the delay and the kind that selects the voice here.
        if (m_fVoiceDelay <= 0.0f) {
            // The draw of one value always gives 0 and keeps the shared stream in step.
            ChrVoice_PlaySeat(0, (m_fVoiceKind != 0.0f ? 3300 : 3500) + int32_t(jbRandomInt(1)));
        }
    }
}

void CQuizBakuha::Draw()
{
    CQuizBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Penalty.Draw();
    m_MarkGroup.Draw();
    m_TimeUpGroup.Draw();
}

// Restarts the sprite from the first frame of clip 0 and lets clip next follow it; a negative next
// leaves the following clip as it is. A missing sprite is skipped.
void CQuizBakuha::Mark(CSpriteGroup& group, int32_t sprite, int32_t next, int32_t autoHide)
{
    CSprite* s = group.GetSprite(sprite);
    if (s == nullptr) {
        return;
    }
    s->SetClip(0);
    if (next >= 0) {
        s->SetNextClip(next);
    }
    s->SetVisible(1);
    s->SetFrame(0.0f);
    if (autoHide) {
        s->SetAutoHide(1);
    }
}

// Books points on this cabinet: type 7 for the own side, type 8 for the rival. Own points are also
// sent as MSG_POINTS, which the other cabinet books as rival points with the same reading of b: 1
// and 4 hide the gain, 2 sets the last flag. Returns 1 when the event was handled, otherwise -1.
int32_t CQuizBakuha::OnEvent(int32_t type, int32_t a, int32_t b)
{
    CQuizBase::OnEvent(type, a, b);
    const int32_t showGain = b != 1 && b != 4 ? 1 : 0;
    if (type == 7) {
        m_bOwnScored = 1;
        GameMgr_AddMyScore(a, 0, showGain, b == 2 ? 1 : 0);
        if (Network()) {
            Send(MSG_POINTS, a, b);
        }
        // Deductions and zero stay out of the answer statistics.
        if (a > 0) {
            RecordAnswerStat(0, a, 0);
        }
        return 1;
    }
    if (type == 8) {
        // In a network match the rival's own cabinet reports its points.
        if (!Network()) {
            GameMgr_AddRivalScore(a, 0, showGain, b == 2 ? 1 : 0);
        }
        return 1;
    }
    return -1;
}

// ---- [race step]

void CQuizBakuha::RaceStep()
{
    // The order matters. Clocks advance first, then due events are applied, so SendMove passes on
    // this frame's state. A message taken afterwards is only queued and applies from the next
    // frame. The field is asked about explosions only after it has the new move, and flags come
    // last because an explosion ends their collection.
    const float dt = FrameTimer_GetFrameDelta();
    if (m_bRaceClockOn) {
        m_fRaceClock += dt;
        m_fAnswerClock += dt;
    }
    // After an explosion neither record changes any more, so elapsed stands still and SendMove
    // repeats the same position.
    if (!m_bExplosionFound) {
        ApplyDue(m_Own);
        ApplyDue(m_Rival);
    }
    SendMove();
    TakeMessage();
    if (!Network()) {
        RunCpu();
    }
    DetectExplosion();
    CollectFlags();
    UpdateGuide();
}

// Applies one event that has fallen due. Effects are shown here only for the rival; the own side
// shows its effects in EnterCorrect, EnterWrong and EnterTimeUp. Only a correct answer sets
// r.correct, which is what lets the fire run, while a wrong answer shifts the offset and a time-up
// just counts as that side's answer.
void CQuizBakuha::ApplyEvent(BakuhaRecord& r, int32_t kind, float time)
{
    const int32_t tc = int32_t(std::floor(m_fRaceClock) / 60.0f * 100.0f);
    const bool ownAnswered = m_Own.arrived || m_Own.changed;
    switch (kind) {
    case BEVENT_CORRECT:
        if (r.isRival) {
            Mark(m_MarkGroup, MARK_RIVAL_OK, 2, 0);
            QuizMgr_ReqCharaReaction(REACT_CORRECT, 1, ownAnswered ? (m_Own.correct ? 2 : 0) : 1, 0);
            QuizMgr_Event(3, kPoints, 0, 1);
            VsDetailLog_AddEvent(EV_RIVAL_CORRECT, 0);
            // m_bOwnAnswered is set in the frame of the decision, so a player who has decided but
            // is not yet judged does not get this voice.
            if (!m_bOwnAnswered) {
                ChrVoice_PlaySeat(0, 3400 + int32_t(jbRandomInt(1)));
                if (GetState() == BAKUHA_ANSWER) {
                    QuizMgr_ReqCharaReaction(REACT_WAITING, 0, 1, 0);
                }
            }
        }
        r.correct = 1;
        break;
    case BEVENT_WRONG:
        if (r.isRival) {
            Mark(m_MarkGroup, MARK_RIVAL_NG, 2, 0);
            // A rival's wrong answer is booked here, when it falls due. A correct one was already
            // booked when it was queued, in TakeMessage or RunCpu, so booking it in the branch
            // above would count it twice.
            Game_AddRivalBakuhaAnswer(0, tc);
            PlayMiss();
            QuizMgr_ReqCharaReaction(REACT_WRONG, 1, 1, 0);
            VsDetailLog_AddEvent(EV_RIVAL_WRONG, 0);
        }
        // Positive is towards the rival: a rival's mistake adds 120 frames (+200 in the field) and
        // an own mistake takes 120 away. If both err the offsets cancel.
        m_fOffset += r.isRival ? kWrongShift : -kWrongShift;
        break;
    case BEVENT_TIMEUP:
        if (r.isRival) {
            if (CSprite* s = m_TimeUpGroup.GetSprite(0)) {
                s->SetVisible(1);
                s->SetAutoHide(1);
                s->SetFrame(0.0f);
            }
            QuizMgr_ReqCharaReaction(REACT_WRONG, 1, 2, 0);
            VsDetailLog_AddEvent(EV_RIVAL_TIMEUP, 0);
        }
        break;
    default: return;
    }
    // The scheduled time is stored, not the current clock, so a late event still starts the fire
    // from the same instant on both cabinets.
    r.eventTime = time;
    r.arrived = 1;
}

// An event passes through two stages: ApplyEvent sets arrived, and the next call turns that into
// changed. SendMove looks only at changed, so the fire reacts one frame after the event. Code that
// asks whether a side has answered must test both flags.
void CQuizBakuha::ApplyDue(BakuhaRecord& r)
{
    // Must come before the queue scan. If a second answer became changed in its own frame,
    // SendMove would return at once and the shift of a second wrong answer would not be passed on
    // in the race.
    if (r.arrived) {
        r.arrived = 0;
        r.changed = 1;
    }
    for (int32_t i = 0; i < BakuhaRecord::kSlots; i++) {
        // An event scheduled for 120 is applied in the first frame whose clock is at least 120.
        if (r.queueKind[i] == BEVENT_NONE || r.queueTime[i] > m_fRaceClock) {
            continue;
        }
        ApplyEvent(r, r.queueKind[i], r.queueTime[i]);
        r.queueKind[i] = BEVENT_NONE;
        r.queueTime[i] = 0.0f;
    }
    // Recomputed from the clock instead of summed, so the frame lost between arrived and changed
    // is made up. With eventTime 120 and the clock at 180, elapsed is 60 frames and the move is
    // 100.
    if (r.changed && !m_bRaceFrozen) {
        r.elapsed = m_fRaceClock - r.eventTime;
    }
}

// Turns the two records into the fire's pending position. The side whose correct answer came first
// pushes the fire away from itself, own positive and rival negative. After a wrong answer or a
// time-up alone only the offset is sent. The return on two answers leaves the last pending value
// standing, whatever the second answer was.
void CQuizBakuha::SendMove()
{
    const int32_t offset = Centi(m_fOffset);
    if (m_Own.changed && m_Rival.changed) {
        return; // the second answer counted: the fire stays
    }
    int32_t move = 0;
    bool moving = true;
    if (m_Own.changed && m_Own.correct) {
        move = Centi(m_Own.elapsed);
    } else if (m_Rival.changed && m_Rival.correct) {
        move = -Centi(m_Rival.elapsed);
    } else {
        moving = false;
    }
    QuizMgr_SubCommand(FIELD_PENDING, offset, move);
    // The sound starts with the first frame of movement and is not restarted in later frames.
    if (moving && !m_bTimerSound) {
        m_bTimerSound = 1;
        PlayTimerSound(1);
    }
}

// Against the CPU this cabinet finds explosions on both sides. In a network match a fire at the
// rival's end does nothing here: this side waits for MSG_EXPLODED, so the cabinets cannot each
// declare a different result.
void CQuizBakuha::DetectExplosion()
{
    if (m_bExplosionFound) {
        return;
    }
    const int32_t atEnd = QuizMgr_SubQuery(QUERY_AT_END, 0, 0) == 1;
    const int32_t side = QuizMgr_SubQuery(QUERY_SIDE, 0, 0);
    if (!Network() && atEnd && side == kTowardRival) {
        RequestState(BAKUHA_EXPLODE, 1);
        m_bExplosionFound = 1;
    }
    // Only the cabinet whose own bomb is hit finds it; the other learns it by message.
    if (atEnd && side == kTowardOwn) {
        Send(MSG_EXPLODED, Clocks(), 0);
        RequestState(BAKUHA_EXPLODE, 1);
        m_bExplosionFound = 1;
    }
}

void CQuizBakuha::CollectFlags()
{
    if (m_bExplosionFound) {
        return;
    }
    // In a network match each cabinet takes the flags of its own half; the other mirrors them.
    const int32_t flags = Network() ? 2 : 4;
    // The own half is indices 0 and 1. The other cabinet turns them into 3 and 2 when MSG_FLAG
    // arrives.
    for (int32_t i = 0; i < flags; i++) {
        if (QuizMgr_SubQuery(QUERY_FLAG, i, 0) == 1) {
            QuizMgr_SubCommand(FIELD_TAKE_FLAG, i, 0);
            if (Network()) {
                Send(MSG_FLAG, i, 0);
            }
        }
    }
}

void CQuizBakuha::UpdateGuide()
{
    m_fGuideTimer += FrameTimer_GetFrameDelta();
    // Index -1 means no guide was shown yet, so the first text appears at once; after that the two
    // texts alternate every 120 frames.
    if (m_iGuideIndex == -1 || m_fGuideTimer > kGuideEvery) {
        m_fGuideTimer = 0.0f;
        m_iGuideIndex = m_iGuideIndex == 0 ? 1 : 0;
        QuizMgr_SetText(kGuides[m_iGuideIndex]);
    }
}

// ---- [messages]

void CQuizBakuha::TakeMessage()
{
    // Takes at most one message per frame; others wait for the following frames.
    QuizComm c(0, 0);
    if (!c.Receive()) {
        return;
    }
    // This cabinet's own messages come back here too. DONE and END are noted from that echo, and
    // BAKUHA_WAIT and the end states wait for those flags. The others are ignored because their
    // effect was already applied when they were sent.
    if (c.m_Sender == uint8_t(Quiz_GetMyMemberId())) {
        if (c.m_Code == MSG_DONE) {
            m_bOwnDone = 1;
        } else if (c.m_Code == MSG_END) {
            m_bOwnEndSeen = 1;
        }
        return;
    }
    // A late answer never moves the fire after an explosion.
    if (m_bExplosionFound && c.m_Code >= MSG_TIMEUP && c.m_Code <= MSG_EXPLODED) {
        return;
    }
    // The sender's race clock, taken as equal to the local one without correction. Each cabinet
    // starts its clock on leaving BAKUHA_LOAD.
    const float raceClock = float(uint32_t(c.m_ValueA) >> 16);
    switch (c.m_Code) {
    case MSG_TIMEUP: m_Rival.Queue(BEVENT_TIMEUP, raceClock + kEventDelay); break;
    case MSG_CORRECT:
        m_Rival.Queue(BEVENT_CORRECT, raceClock + kEventDelay);
        Game_AddRivalBakuhaAnswer(1, int32_t(raceClock / 60.0f * 100.0f));
        // Only a correct (0) or wrong (1) answer sets the outcome. A time-up leaves the starting
        // value.
        m_iRivalOutcome = 0;
        break;
    case MSG_WRONG:
        m_Rival.Queue(BEVENT_WRONG, raceClock + kEventDelay);
        m_iRivalOutcome = 1;
        break;
    case MSG_FLAG:
        // The rival's flag i is this side's 3 - i; another index is ignored.
        if (c.m_ValueA >= 0 && c.m_ValueA <= 3) {
            QuizMgr_SubCommand(FIELD_TAKE_FLAG, 3 - c.m_ValueA, 0);
        }
        break;
    case MSG_EXPLODED: RequestState(BAKUHA_EXPLODE, 1); break;
    case MSG_DONE: m_bRivalDone = 1; break;
    case MSG_END:
        m_bRivalEndSeen = 1;
        // Only the master's END after a normal finish carries 0 here; the guest and both cabinets
        // after an explosion send 1. The offset comes from this side's own record, which already
        // has the right sign, so only the move is negated.
        if (c.m_ValueB == 0 && !m_bMoveCommitted && !m_iTutorial) {
            // The master's move, seen from this side.
            QuizMgr_SubCommand(FIELD_PENDING, Centi(m_fOffset), -c.m_ValueA);
            QuizMgr_SubCommand(FIELD_COMMIT, 0, 0);
            m_bMoveCommitted = 1;
        }
        break;
    case MSG_POINTS: GameMgr_AddRivalScore(c.m_ValueA, 0, c.m_ValueB != 1 && c.m_ValueB != 4, c.m_ValueB == 2); break;
    default: break;
    }
}

// ---- [cpu]

void CQuizBakuha::RunCpu()
{
    // The CPU plays in three stages: it counts down to its answer, queues the answer like a
    // network message with the same delay, then pauses for kCpuPause before it reports done.
    // m_fCpuDecide serves as the timer for both the countdown and the pause.
    if (m_bExplosionFound) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    if (m_bCpuWaiting) {
        m_fCpuDecide -= dt;
        if (m_fCpuDecide <= 0.0f) {
            m_fCpuDecide = 0.0f;
            m_bCpuWaiting = 0;
            m_bRivalDone = 1;
        }
        return;
    }
    // After a correct answer m_iCpuTries is still 1, so it is m_bRivalDone that keeps the CPU from
    // answering again.
    if (m_iCpuTries <= 0 || m_bRivalDone) {
        return;
    }
    m_fCpuDecide -= dt;
    m_fCpuTimeLimit -= dt;
    m_fCpuClock += dt;
    const float t = std::floor(m_fRaceClock);
    // Checked before the decision, so when both run out in one frame the CPU times out.
    if (m_fCpuTimeLimit <= 0.0f) {
        SendAnswerTime(0, GetAnswerTime(), -1, -1);
        m_bCpuWaiting = 1;
        m_fCpuDecide = kCpuPause;
        m_Rival.Queue(BEVENT_TIMEUP, t + kEventDelay);
        return;
    }
    if (m_fCpuDecide > 0.0f) {
        return;
    }
    SendAnswerTime(0, int32_t(m_fCpuClock * 100.0f / 60.0f), -1, -1);
    m_fCpuClock = 0.0f;
    m_bCpuWaiting = 1;
    m_fCpuDecide = kCpuPause;
    if (WzMisc::RandomPercent(CpuParam_GetAnswerRate())) {
        Game_AddRivalBakuhaAnswer(1, int32_t(t / 60.0f * 100.0f));
        m_Rival.Queue(BEVENT_CORRECT, t + kEventDelay);
        m_iRivalOutcome = 0;
    } else {
        m_iCpuTries = 0;
        m_Rival.Queue(BEVENT_WRONG, t + kEventDelay);
        m_iRivalOutcome = 1;
    }
}

// ---- [answers]

void CQuizBakuha::EnterDecide()
{
    // The reaction is fixed at the moment of deciding and reused by EnterCorrect and EnterWrong: 1
    // when the rival has not answered, 2 when it was correct, 0 when it was wrong or timed out. An
    // answer that falls due during the 30 frames of BAKUHA_DECIDE does not change it.
    const bool rivalAnswered = m_Rival.arrived || m_Rival.changed;
    m_iOwnReaction = !rivalAnswered ? 1 : m_Rival.correct ? 2 : 0;
    QuizMgr_ReqCharaReaction(REACT_DECIDED, 0, m_iOwnReaction, 0);
    m_fAnswerClock = std::floor(m_fAnswerClock);
    // Frames to 1/100 s: 150 frames become 250. RecordResults stores this value.
    m_iOwnAnswerTime = int32_t(m_fAnswerClock * 100.0f / 60.0f);
    SendAnswerTime(1, int32_t(m_fTimeUsed * 100.0f / 60.0f), 200, 500);
    const float t = std::floor(m_fRaceClock);
    const int32_t tc = int32_t(t / 60.0f * 100.0f);
    const int32_t correct = m_pPanel->Judge() == JUDGE_CORRECT;
    // Sent at the decision, before the result is shown. The message and the local queue use the
    // same floored clock, and the 30 frames until the event match the length of BAKUHA_DECIDE, so
    // the fire reacts about when the judgement appears.
    Send(correct ? MSG_CORRECT : MSG_WRONG, Clocks(), 0);
    Game_AddMyBakuhaAnswer(correct, tc);
    VsDetailLog_AddEvent(correct ? EV_OWN_CORRECT : EV_OWN_WRONG, 0);
    m_Own.Queue(correct ? BEVENT_CORRECT : BEVENT_WRONG, t + kEventDelay);
}

// Shows the own correct answer. The fire itself is moved by the event queued in EnterDecide, not
// here. The voice depends on the race: one kind when this side is first, another when the rival
// was first and QUERY_NEAR reports 1, otherwise none.
void CQuizBakuha::EnterCorrect()
{
    m_pPanel->m_bRevealRun = 1;
    m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
    QuizMgr_ReqCharaReaction(REACT_CORRECT, 0, m_iOwnReaction, 0);
    PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
    Mark(m_MarkGroup, MARK_OWN_OK, 2, 0);
    m_iOwnOutcome = 0;
    if (!(m_Rival.arrived || m_Rival.changed)) {
        m_fVoiceKind = 1.0f;
        m_fVoiceDelay = kVoiceDelay;
        QuizMgr_ReqCharaReaction(REACT_WAITING, 1, 1, 0);
    } else if (QuizMgr_SubQuery(QUERY_NEAR, 0, 0) == 1) {
        m_fVoiceKind = 0.0f;
        m_fVoiceDelay = kVoiceDelay;
    }
    QuizMgr_Event(2, kPoints, 0, 1);
    Lamp_SetPattern(14);
    BookLog_Printf("%s", "-O");
}

void CQuizBakuha::EnterWrong()
{
    m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    QuizMgr_ReqCharaReaction(REACT_WRONG, 0, m_iOwnReaction, 0);
    PlayJudgeEffect(QJUDGE_WRONG, 0, 0, 0);
    Mark(m_MarkGroup, MARK_OWN_NG, 2, 0);
    m_iOwnOutcome = 1;
    QuizFx_Show(m_MarkGroup.GetSprite(MARK_PENALTY), 1);
    m_Penalty.SetPos(500.0f, 664.0f);
    m_Penalty.SetNumber(kPenaltyShown);
    // Shown for the length of BAKUHA_WRONG; ExitState switches it off.
    m_Penalty.m_iActive = 1;
    m_fWrongFrames += kWrongShift;
    PlayMiss();
    m_pPanel->m_bRevealRun = 1;
    RecordAnswerStat(1, kPoints, 0);
    NextAnswerSerial();
    BookLog_Printf("%s", "-X");
}

// A time-up is queued and sent like an answer, because it has to stop a fire the rival has
// started: SendMove and FinalMove only look for a second event, not for a correct one.
void CQuizBakuha::EnterTimeUp()
{
    m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    QuizMgr_ReqCharaReaction(REACT_TIMEUP, 0, 2, 0);
    PlayJudgeEffect(QJUDGE_TIMEUP, 0, 0, 0);
    Send(MSG_TIMEUP, Clocks(), 0);
    m_Own.Queue(BEVENT_TIMEUP, std::floor(m_fRaceClock) + kEventDelay);
    SendAnswerTime(1, GetAnswerTime(), 200, 500);
    VsDetailLog_AddEvent(EV_OWN_TIMEUP, 0);
    // GetAnswerTime is in 1/100 s, so 1000 becomes 600 frames, plus the frames of earlier
    // penalties. This comes after Send, so the message carries the clock as it ran.
    m_fAnswerClock = float(GetAnswerTime()) * 60.0f / 100.0f + m_fWrongFrames;
    BookLog_Printf("%s", "-T");
}

// ---- [explosion]

void CQuizBakuha::EnterExplode()
{
    QuizMgr_ClearText();
    m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
    m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    m_pPanel->m_bRevealRun = 1;
    m_bRaceFrozen = 1;
    QuizFx_Show(m_MarkGroup.GetSprite(MARK_FLASH), -1);
    StopTimerSound(1);
    // Side 1 gives bomb 1 and side 2 gives bomb 0. Any other answer falls outside 0 and 1 and
    // explodes nothing.
    const int32_t side = QuizMgr_SubQuery(QUERY_SIDE, 0, 0);
    const int32_t bomb = 2 - side; // 1 the rival's, 0 the own
    if (bomb == 0 || bomb == 1) {
        QuizMgr_SubCommand(FIELD_EXPLODE, bomb, 0);
    }
    ScreenFade_Shake(30);
    if (side == kTowardRival) {
        QuizMgr_ReqCharaReaction(REACT_EXPLOSION, 1, 0, 0);
    } else {
        Lamp_SetPattern(15);
        QuizMgr_ReqCharaReaction(REACT_EXPLOSION, 0, 0, 0);
    }
    // On the cabinet that learned of the explosion by message this is where the flag is first set;
    // from here on it stops events, flags and the CPU. m_bExploded makes the destructor recentre
    // the fire.
    m_bExplosionFound = 1;
    m_bExploded = 1;
}

// Runs on both cabinets with opposite values of win, and each updates the tallies of both sides. A
// score of zero or less is not halved.
void CQuizBakuha::EnterWinLose(int32_t win)
{
    Game_CountMyBakuhaD(win);
    Game_CountRivalBakuhaD(!win);
    VsDetailLog_AddEvent(win ? EV_WIN : EV_LOSE, 0);
    const int32_t used = int32_t(m_fTimeUsed * 100.0f / 60.0f);
    // The CPU's answer time goes out once: not again when it has answered.
    if (win && !Network() && !m_bCpuWaiting && !m_bRivalDone) {
        SendAnswerTime(0, used, -1, -1);
    } else if (!win && !m_bOwnAnswered) {
        SendAnswerTime(1, used, -1, -1);
    }
    // The exploded side loses half of a positive score (5 -> 3, 7 -> 4), booked by both cabinets.
    const int32_t score = win ? GameMgr_GetRivalScore() : GameMgr_GetMyScore();
    if (score > 0) {
        QuizMgr_Event(win ? 3 : 2, -(score / 2), 0, 3);
    }
    QuizMgr_SubCommand(FIELD_FADE_OUT, 0, 0);
    SetQuizResult(win ? 1 : 2);
    m_iExplosionResult = win ? 1 : -1;
    BookLog_Printf(win ? "-W %.2f" : "-L %.2f", double(m_fRaceClock / 60.0f));
}

// ---- [end]

int32_t CQuizBakuha::FinalMove()
{
    // Commits the fire's move once per question and returns it for MSG_END. A second call, or one
    // in the tutorial, changes nothing and returns 0.
    if (m_bMoveCommitted || m_iTutorial) {
        return 0;
    }
    m_bMoveCommitted = 1;
    // Against the CPU the field already holds the last pending move from SendMove, so it is
    // committed as it stands.
    if (!Network()) {
        QuizMgr_SubCommand(FIELD_COMMIT, 0, 0);
        return 0;
    }
    // The fire ran from the first correct answer to the second answer; none when the first
    // answer was not correct.
    const float to = m_Own.eventTime, tr = m_Rival.eventTime;
    const bool none = (tr > to && !m_Own.correct) || (to > tr && !m_Rival.correct);
    const int32_t move = none ? 0 : Centi(tr - to);
    QuizMgr_SubCommand(FIELD_PENDING, Centi(m_fOffset), move);
    QuizMgr_SubCommand(FIELD_COMMIT, 0, 0);
    return move;
}

// Stores the own player's result. The internal codes are shifted so that 0 means none: outcome 0
// (correct) becomes 1 and 1 (wrong) becomes 2; an explosion won is 1 and one lost is 2.
void CQuizBakuha::RecordResults()
{
    CPlayerData* own = Game_GetMyPlayerData();
    if (own == nullptr || m_iTutorial) {
        return;
    }
    const int32_t kind = QuizMgr_GetQuizKind();
    const int32_t o = m_iOwnOutcome == 0 ? 1 : m_iOwnOutcome == 1 ? 2 : 0;
    const int32_t e = m_iExplosionResult == 1 ? 1 : m_iExplosionResult == -1 ? 2 : 0;
    own->RecordQuizResult(kind, 0, m_bOwnScored, -1, -1, -1);
    own->RecordQuizResult(kind, 6, o, e, m_iOwnAnswerTime, -1);
}

// Ends the question. Only the master computes the move; the guest takes its negated value in
// TakeMessage. Computing it on both sides could differ by one, since Centi rounds down: 91 frames
// give 151, but -91 give -152. A match against the CPU finishes at once, while a network match
// waits in UpdateState for both END messages.
void CQuizBakuha::EnterEnd(int32_t exploded)
{
    const int32_t network = Network();
    if (!exploded) {
        // The game master's move holds; the other cabinet commits it when its message comes.
        if (network && !Game_IsGameMaster()) {
            Send(MSG_END, 0, 1);
        } else {
            const int32_t move = FinalMove();
            if (network) {
                Send(MSG_END, move, 0);
            }
        }
        if (network) {
            StartSeqTimeout(0.0f);
        }
        GameMgr_SetQuizOutcome(Outcome(m_iOwnOutcome, m_iRivalOutcome));
        if (!network) {
            Finish();
        }
        RecordResults();
        return;
    }
    // Sets m_bMoveCommitted as well. The returned move is not needed, since both cabinets send END
    // with 1 and the destructor recentres the fire.
    FinalMove();
    GameMgr_SetQuizOutcome(Outcome(m_iOwnOutcome, m_iRivalOutcome));
    RecordResults();
    if (network) {
        Send(MSG_END, 0, 1);
        StartSeqTimeout(0.0f);
    } else {
        Finish();
    }
}

// ---- [states]

void CQuizBakuha::InitState()
{
    switch (GetState()) {
    case BAKUHA_LOAD:
        m_pPanel->Command(ANSCMD_THREE_CHOICES, 0, 0);
        if (m_iTutorial) {
            m_pPanel->LoadSampleQuestion();
        } else {
            m_pPanel->LoadQuestion(GetQuestionId(), uint64_t(int64_t(m_iSeed)));
        }
        m_pPanel->m_fReveal = 0.0f;
        for (int32_t code : {ANSCMD_OPEN, ANSCMD_QUESTION_ON, ANSCMD_CHOICES_ON}) {
            m_pPanel->Command(code, 0, 0);
        }
        break;
    case BAKUHA_ANSWER:
    case BAKUHA_TUTORIAL:
        for (int32_t code : {ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, ANSCMD_HIDE_ANSWER}) {
            m_pPanel->Command(code, 0, 0);
        }
        StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, -1);
        QuizMgr_ReqCharaReaction(REACT_ANSWERING, 0, 0, 0);
        QuizMgr_ReqCharaReaction(REACT_READY, 0, 0, 0);
        if (GetState() == BAKUHA_ANSWER) {
            m_iCpuTries = 1;
            // Seventy percent of the item bonus is added to the CPU's planned time. A bonus of 100
            // (one second) delays it by 60 * 0.7 = 42 frames.
            m_fCpuDecide = float(GetItemTimeBonus()) * 60.0f / 100.0f * 0.7f + CpuParam_GetRacePlan()->answerTime;
            m_fCpuTimeLimit = float(GetAnswerTime()) * 60.0f / 100.0f;
            QuizMgr_SetAnswerType(4);
        }
        break;
    case BAKUHA_DECIDE: EnterDecide(); break;
    case BAKUHA_CORRECT: EnterCorrect(); break;
    case BAKUHA_WRONG: EnterWrong(); break;
    case BAKUHA_TIMEUP: EnterTimeUp(); break;
    case BAKUHA_WAIT:
        Send(MSG_DONE, 0, 0);
        // The rival may still be using its own answer time, so the wait allows twice that time:
        // 1200 frames for an answer time of 1000.
        StartSeqTimeout(2.0f * float(GetAnswerTime()) * 60.0f / 100.0f);
        break;
    case BAKUHA_EXPLODE: EnterExplode(); break;
    case BAKUHA_WIN: EnterWinLose(1); break;
    case BAKUHA_LOSE: EnterWinLose(0); break;
    case BAKUHA_END: EnterEnd(0); break;
    case BAKUHA_END_EXPLODED: EnterEnd(1); break;
    case BAKUHA_CHAPTER1:
        Say(kPages[0]);
        ShowPageFrame();
        break;
    case BAKUHA_CHAPTER2: {
        Say(kPages[1]);
        // 220 is Centi(132), the place the fire reaches at the end of chapter 1. Setting it
        // outright gives the same position when that chapter was skipped. Once committed, chapter
        // 3 counts its own move from 0 again.
        QuizMgr_SubCommand(FIELD_PENDING, 0, 220);
        QuizMgr_SubCommand(FIELD_COMMIT, 0, 0);
        QuizMgr_SubCommand(FIELD_CLEAR, 0, 0);
        Mark(m_MarkGroup, MARK_RIVAL_OK, 1, 1);
        m_aTutorialPoints[1] += kPoints;
        ShowTutorialPoints(SCRDSP_CHANGE);
        QuizMgr_ReqCharaReaction(REACT_CORRECT, 1, 0, 0);
        break;
    }
    case BAKUHA_CHAPTER3:
        Say(kPages[2]);
        ShowPageFrame();
        break;
    default: break;
    }
}

// The state is read before RaceStep, which may itself request BAKUHA_EXPLODE; the switch then
// still handles the state the frame began with. The range test depends on the order of the enum: a
// new state that needs the race must lie between BAKUHA_ANSWER and BAKUHA_END_EXPLODED. The end
// states need it too, because RaceStep receives the END messages.
void CQuizBakuha::UpdateState()
{
    const int32_t s = GetState();
    if (s >= BAKUHA_ANSWER && s <= BAKUHA_END_EXPLODED) {
        RaceStep();
    }
    const float t = GetStateTime();
    switch (s) {
    case BAKUHA_LOAD:
        if (t > kLoadFrames) {
            RequestState(m_iTutorial ? BAKUHA_TUTORIAL : BAKUHA_ANSWER, 0);
        }
        break;
    case BAKUHA_ANSWER:
        if (TouchPanel_IsTrigger() && !m_iTutorial) {
            QuizFx_PlayVoice("system_mirk/mirk_000000064.adx", 1325);
        }
        m_fQuestionClock += FrameTimer_GetFrameDelta();
        m_pPanel->m_fReveal = m_fQuestionClock / 3.0f;
        // Tested before the time limit, so a decision made in the very frame the time runs out
        // still counts.
        if (m_pPanel->m_bDecided) {
            m_bOwnAnswered = 1;
            RequestState(BAKUHA_DECIDE, 0);
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        } else if (IsTimeUp()) {
            m_bOwnAnswered = 1;
            RequestState(BAKUHA_TIMEUP, 0);
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        }
        break;
    case BAKUHA_DECIDE:
        if (t >= kDecideFrames) {
            RequestState(m_pPanel->Judge() == JUDGE_CORRECT ? BAKUHA_CORRECT : BAKUHA_WRONG, 0);
        }
        break;
    case BAKUHA_CORRECT:
    case BAKUHA_WRONG:
    case BAKUHA_TIMEUP:
        if (t > kResultFrames) {
            m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
            RequestState(BAKUHA_WAIT, 0);
        }
        break;
    case BAKUHA_WAIT:
        if (m_bOwnDone && m_bRivalDone) {
            RequestState(BAKUHA_END, 0);
        }
        break;
    case BAKUHA_EXPLODE:
        if (t > kExplodeFrames) {
            RequestState(QuizMgr_SubQuery(QUERY_SIDE, 0, 0) == kTowardRival ? BAKUHA_WIN : BAKUHA_LOSE, 0);
        }
        break;
    case BAKUHA_WIN:
    case BAKUHA_LOSE:
        if (t > kWinLoseFrames) {
            RequestState(BAKUHA_END_EXPLODED, 0);
        }
        break;
    case BAKUHA_END:
    case BAKUHA_END_EXPLODED:
        // Both END messages are required, the own echo and the rival's, so neither cabinet leaves
        // before the master's move has arrived. m_iSubStepDone makes sure Finish is called only
        // once.
        if (m_bOwnEndSeen && m_bRivalEndSeen && !m_iSubStepDone) {
            m_iSubStepDone = 1;
            StopSeqTimeout();
            Finish();
        }
        break;
    case BAKUHA_TUTORIAL:
        Tutorial_ClearSkipRequest();
        RequestState(BAKUHA_CHAPTER1, 0);
        break;
    case BAKUHA_CHAPTER1: UpdateChapter1(); break;
    case BAKUHA_CHAPTER2:
        if (t > 180.0f || Tutorial_GetSkipRequest()) {
            Tutorial_ClearSkipRequest();
            RequestState(BAKUHA_CHAPTER3, 0);
        }
        break;
    case BAKUHA_CHAPTER3: UpdateChapter3(); break;
    default: break;
    }
}

// Cleans up whatever the state started, whichever way it is left. An explosion can interrupt the
// answer or the wait, so the time limit, timeout and sound are stopped here and not at the normal
// transitions.
void CQuizBakuha::ExitState()
{
    switch (GetState()) {
    case BAKUHA_LOAD:
        QuizMgr_SubCommand(FIELD_FADE_IN, 0, 0);
        // The race clock starts here, when the question opens, and not at construction, so loading
        // does not count.
        m_bRaceClockOn = 1;
        break;
    case BAKUHA_ANSWER:
        StopTimeLimit();
        QuizMgr_SetAnswerType(0);
        break;
    case BAKUHA_WRONG: m_Penalty.m_iActive = 0; break;
    case BAKUHA_WAIT:
        StopSeqTimeout();
        StopTimerSound(1);
        m_bRaceFrozen = 1;
        break;
    case BAKUHA_TUTORIAL:
        m_pPanel->m_fReveal = 999999.0f;
        Tutorial_HideAll();
        break;
    case BAKUHA_CHAPTER1:
        Tutorial_HideAll();
        StopTimeLimit();
        break;
    default: break;
    }
}

// ---- [tutorial]

void CQuizBakuha::ShowTutorialPoints(int32_t action)
{
    const int32_t slots[2] = {DSP_LAGEPOINT_L, DSP_LAGEPOINT_R};
    for (int32_t side = 0; side < 2; side++) {
        if (action == SCRDSP_START) {
            const int32_t zero[5] = {};
            ScrDspMgr_Request(slots[side], SCRDSP_START, zero);
        }
        const int32_t w[5] = {m_aTutorialPoints[side], 0, 0, 0, 0};
        ScrDspMgr_Request(slots[side], SCRDSP_CHANGE, w);
    }
}

// Plays a scripted correct answer in three steps: a balloon, the judgement, then the fire running
// towards the rival and collecting flags. The move is driven directly from the state time, without
// the answer records.
void CQuizBakuha::UpdateChapter1()
{
    const float t = GetStateTime();
    if (Tutorial_GetSkipRequest()) {
        // Before step 2 the sample answer may not be selected yet, so a skip selects it and the
        // panel looks the same in the next chapter.
        if (m_iSubStep <= 1) {
            m_pPanel->Select(1);
        }
        Tutorial_ClearSkipRequest();
        RequestState(BAKUHA_CHAPTER2, 0);
        return;
    }
    switch (m_iSubStep) {
    case 0:
        if (t > 120.0f && !m_iSubStepDone) {
            m_iSubStepDone = 1;
            Tutorial_ShowBalloon(0, 2, 515.0f, 440.0f);
        }
        if (m_iSubStepDone && Tutorial_IsBalloonDone(0)) {
            StopTimeLimit();
            m_pPanel->Select(1);
            QuizMgr_ReqCharaReaction(REACT_DECIDED, 0, 0, 0);
            NextStep();
        }
        break;
    case 1:
        if (t > 30.0f) {
            Tutorial_HideBalloon(0);
            m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
            QuizMgr_ReqCharaReaction(REACT_CORRECT, 0, 0, 0);
            PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
            m_aTutorialPoints[0] += kPoints;
            ShowTutorialPoints(SCRDSP_CHANGE);
            NextStep();
        }
        break;
    case 2:
        QuizMgr_SubCommand(FIELD_PENDING, 0, Centi(t));
        for (int32_t i = 0; i < 4; i++) {
            if (QuizMgr_SubQuery(QUERY_FLAG, i, 0) == 1) {
                m_aTutorialPoints[0] += kPoints;
                ShowTutorialPoints(SCRDSP_CHANGE);
                QuizMgr_SubCommand(FIELD_TAKE_FLAG, i, 0);
            }
        }
        if (t > 132.0f) {
            RequestState(BAKUHA_CHAPTER2, 0);
        }
        break;
    default: break;
    }
}

// The fire goes on from the place committed in chapter 2, by up to Centi(48) = 80 more, and then
// the bomb is set off by the script without asking QUERY_AT_END. A skip ends the tutorial at once.
void CQuizBakuha::UpdateChapter3()
{
    const float t = GetStateTime();
    if (Tutorial_GetSkipRequest()) {
        Tutorial_HideAll();
        Tutorial_ClearSkipRequest();
        Finish();
        return;
    }
    if (m_iSubStep == 0) {
        QuizMgr_SubCommand(FIELD_PENDING, 0, Centi(t));
        if (t > 48.0f) {
            Tutorial_HideMessage();
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
            QuizFx_Show(m_MarkGroup.GetSprite(MARK_FLASH), -1);
            const int32_t bomb = 2 - QuizMgr_SubQuery(QUERY_SIDE, 0, 0);
            if (bomb == 0 || bomb == 1) {
                QuizMgr_SubCommand(FIELD_EXPLODE, bomb, 0);
            }
            QuizMgr_ReqCharaReaction(REACT_EXPLOSION, 1, 0, 0);
            // Halved, keeping the larger half.
            m_aTutorialPoints[1] -= m_aTutorialPoints[1] / 2;
            ShowTutorialPoints(SCRDSP_CHANGE);
            StopTimerSound(1);
            NextStep();
        }
    } else if (m_iSubStep == 1 && t > 180.0f && !m_iSubStepDone) {
        m_iSubStepDone = 1;
        Finish();
    }
}
