// chikin4p.cpp -- the four-player closest-number race: the question and the answer's place on the
// counter, states 136-143 (intro, countdown, race, run-up, roulette, placing, points, report) and
// the stops of the other cabinets
//
// [placement] [set-up] [states] [race] [roulette] [placing] [points] [report] [messages]
#include "quiz/modes4p/chikin4p.h"

#include <cstdlib>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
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
#include "quiz/modes/quizchikin.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/panels/questionpanel.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "render/text/texttexture.h"
#include "resource/soundmgr.h"

using namespace Modes4P;

namespace {

// The sprite row that SetupQuestion creates; the item numbers below index into it.
constexpr int32_t kRow = 54;
// Items of row 54.
constexpr int32_t kFrame = 0, kFrame2 = 1, kBar = 2, kStart = 3, kLine = 4, kText1 = 5, kText2 = 6, kNumBar = 7;
constexpr int32_t kArrow = 8, kArrow2 = 9, kPos = 10, kMarks = 23;

// The first and last of these are the bases of four slots, one per seat position: characters use
// 70 to 73, ending just before the common slot 74, and cut-ins use 93 to 96.
constexpr int32_t kSlotChara = 70, kSlotCommon = 74, kSlotCutIn = 93;
// Message codes between cabinets: StartRace and UpdateRace send them, ApplyReceived reads them.
constexpr int32_t kCodeStart = 0, kCodeStop = 1;

// One count per 45 frames (0.8888889 x 45 reaches 40); the run-up one per 3.
constexpr float kRaceRate = 0.8888889f;
constexpr float kRunUpRate = 13.333333f;
// What m_fCountAcc must gather for one count of the rising bar.
constexpr float kCountUnits = 40.0f;
constexpr float kHoldWindow = 8.0f;
// Frames per roulette tick by stage; stages 0-4 last 8 frames each.
constexpr float kTick[7] = {1.2f, 1.6f, 2.0f, 2.5f, 3.0f, 6.0f, 28.0f};
constexpr float kStageFrames = 8.0f;
// Stages below 5 advance by time. Stage 5 gives way to stage 6 only when the roulette reaches
// m_iSlowStart, and stage 6 ends on the answer.
constexpr int32_t kSlowStage = 5, kLastStage = 6;

constexpr int32_t kRecordPrefix = 601; // 601 exact, 602 over, 603 first, 604 second; 605 distance

// Indexed by state minus CHIKIN4P_INTRO, so the names must keep the order of the states.
const char* const kStateNames[] = {"CHIKIN_INTRO", "CHIKIN_COUNTDOWN", "CHIKIN_RACE",
                                   "CHIKIN_RUNUP", "CHIKIN_ROULETTE",  "CHIKIN_REVEAL",
                                   "CHIKIN_SCORE", "CHIKIN_END",       "CHIKIN_TUTORIAL"};

// True for steps that are one decimal place, where the answer's own digit can serve as its number
// of counts.
bool IsPowerStep(int32_t step) { return step == 1 || step == 10 || step == 100 || step == 1000 || step == 10000; }

} // namespace

// ---- [placement]

void CQuiz4PChikin::PlaceAnswer(const char* record, Chikin4PPlacement* out)
{
    // The fields and their clamps are the two-player race's record.
    ChikinPlacement r;
    Chikin_ReadRecord(record, &r);
    *out = Chikin4PPlacement();
    out->answer = r.answer;
    out->step = r.step;
    out->range[0] = r.top;
    out->range[1] = r.lowest;
    out->range[2] = r.fixedStart;
    out->decimals = r.decimals;
    const int32_t answer = r.answer, step = r.step;
    int32_t candidate = out->range[2];
    // The lowest value replaces the fixed start only when both bounds are set and the top lies
    // less than nine steps above it.
    if (out->range[0] > 0 && out->range[1] > 0 && out->range[0] < out->range[1] + 9 * step) {
        candidate = out->range[1];
    }
    if (IsPowerStep(step)) {
        // The counter reaches the answer at its digit of the step's place, or at the top for 0.
        const int32_t d = (answer / step) % 10;
        candidate = d > 0 ? answer - d * step : answer - 10 * step;
    }
    // The division drops any remainder, and start is then taken back from the answer, so it may
    // differ from the candidate. Answer 23, candidate 30 and step 5 give i = -1 and start 28.
    int32_t i = (answer - candidate) / step;
    int32_t start = answer - i * step;
    // Lower the start while the answer lies at or below it and a step down stays above 0 (the
    // count of such steps at once: the record's range may lie far from the answer).
    if (i <= 0 && start - step > 0) {
        // 1 - i is the number of steps that brings the count to 1; the second bound keeps the
        // start at 1 or more. Continuing with start 28, i = -1 and step 5: k = min(2, 5) = 2, so
        // start is 18 and one count reaches 23.
        const int32_t k = std::min(1 - i, (start - 1) / step);
        start -= k * step;
        i += k;
    }
    int32_t steps = i;
    // Raise a negative start, count by count.
    if (start < 0 && steps > 0) {
        // Rounds up to the steps needed to reach 0 or more, but takes no more than there are. A
        // start of -70 with step 20 and 6 counts moves up 4 steps, to 10 with 2 counts left. The
        // count can end at 0, as with answer 5 and step 10.
        const int32_t k = std::min(steps, (-start + step - 1) / step);
        start += k * step;
        steps -= k;
    }
    out->start = start;
    out->steps = steps;
}

// ---- [set-up]

CQuiz4PChikin::CQuiz4PChikin(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    SetupQuestion();
}

// Hands the screen slots back by stopping the cut-ins and resuming the common and character slots,
// then frees what the race holds. The effect port is stopped here too, since the task can be
// destroyed while a looped sound is still held.
CQuiz4PChikin::~CQuiz4PChikin()
{
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotCutIn + p, kActStop);
    }
    Request(kSlotCommon, kActResume);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotChara + p, kActResume);
    }
    // The mode owns this texture: its contents are released before the object is deleted.
    if (m_pAnswerTex != nullptr) {
        TextTexture_Release(m_pAnswerTex);
        delete m_pAnswerTex;
        m_pAnswerTex = nullptr;
    }
    StopEffectPort();
    // These texts are cleared, not freed; TakeSample points m_Question at a literal.
    m_Question = nullptr;
    m_Prefix = nullptr;
    m_Suffix = nullptr;
    m_Sprites.Release();
}

void CQuiz4PChikin::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuiz4PChikinMember>(seat, position, isCpu, isSelf, seed);
}

// Fills in the placement by hand without reading a record: the answer 8 is reached after 8 counts.
void CQuiz4PChikin::TakeSample()
{
    m_Question = "日本には、海に面していない\n都道府県がいくつある？";
    m_Place = Chikin4PPlacement();
    m_Place.answer = 8;
    m_Place.steps = 8;
    m_Prefix = nullptr;
    m_Suffix = nullptr;
}

// Prepares members, question, sprites and the answer's texture before the first state runs.
// m_iTutorial replaces loading with the sample, while a running lesson overrides even a loaded
// question and ends by requesting the lesson state in place of the intro.
void CQuiz4PChikin::SetupQuestion()
{
    CreateMembers();
    RequestState(CHIKIN4P_INTRO, 0);
    m_Sprites.Create(kRow);
    m_pPanel = new CAnswerPanelQuestion(this);
    if (m_iTutorial) {
        TakeSample();
    } else {
        m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        CQuizQuestion& q = m_pPanel->m_Question;
        m_Question = q.GetText();
        // The first choice's text is not shown as an answer: it is the record that PlaceAnswer
        // reads. With no choices, nullptr is passed on.
        PlaceAnswer(q.GetChoiceCount() > 0 ? q.GetChoice(0)->GetText() : nullptr, &m_Place);
        m_Prefix = q.GetText2();
        m_Suffix = q.GetText3();
    }
    if (Tutorial_IsRunning()) {
        TakeSample();
    }
    m_bQuestionShown = 1;
    ShowClip(m_Sprites.GetSprite(kFrame), 0, 2);
    ShowClip(m_Sprites.GetSprite(kFrame2), 0, 2);
    if (CSprite* s = m_Sprites.GetSprite(kBar)) {
        s->SetVisible(1);
        s->SetClip(0);
        s->SetLoop(0);
    }
    if (CSprite* s = m_Sprites.GetSprite(kNumBar)) {
        s->SetVisible(1);
        s->Evaluate(0);
        s->SetClip(0);
        s->SetLoop(0);
    }
    if (CSprite* s = m_Sprites.GetSprite(kArrow)) {
        s->SetVisible(1);
        s->Evaluate(0);
        // Starts of six digits or more first put the arrow into a pose of clip 3, which has to be
        // evaluated before ShowClip turns the sprite to clip 0.
        if (m_Place.start >= 100000) {
            s->SetClip(3);
            s->SetFrame(1.0f);
            s->Evaluate(0);
        }
        ShowClip(s, 0, 2);
        s->SetLoop(0);
    }
    ShowClip(m_Sprites.GetSprite(kText2), 0, 2);
    if (CSprite* s = m_Sprites.GetSprite(kPos)) {
        s->SetVisible(1);
        s->Evaluate(0);
    }
    UpdateCounter(1);
    char text[256];
    // The answer does not change during the question, so its text is formatted and drawn into a
    // texture once.
    FormatNumber(text, sizeof text, m_Place.answer, m_Place.decimals, m_Place.step, 0, nullptr, nullptr, 0);
    m_pAnswerTex = new CTextTexture;
    TextTexture_Init(m_pAnswerTex, 1024, 64);
    TextTexture_SetText(m_pAnswerTex, 1, text, 64.0f);
    m_pAnswerTex->mode = 2;
    if (Tutorial_IsRunning()) {
        Tutorial_SetMessage("正解までの近さを競う、近似値クイズです。");
        QuizFx_PlayVoice("system_mirk/400000085.adx", 413);
        RequestState(CHIKIN4P_TUTORIAL, 0);
    }
}

// Counts from -1 to 10 map to elements 2 to 13 of the position sprite; the clamp keeps any other
// count within them.
int32_t CQuiz4PChikin::CountY(int32_t k)
{
    return int32_t(ElementY(m_Sprites.GetSprite(kPos), 3 + WzMisc::Clamp(k, -1, 10)));
}

// Positions 0 to 3 read elements 13 to 16. Element 13 also serves CountY for count 10, so moving
// it shifts both.
int32_t CQuiz4PChikin::PositionX(int32_t position)
{
    return int32_t(ElementX(m_Sprites.GetSprite(kPos), 13 + position));
}

void CQuiz4PChikin::Update()
{
    // Messages are read after the base update and sprites are evaluated last, so the frame's
    // sprite changes are included. A lesson ignores the other cabinets.
    CQuiz4PBase::Update();
    if (!Tutorial_IsRunning()) {
        ReceiveMessage();
    }
    m_Sprites.Evaluate();
    m_Sprites.UpdateScaled(1.0f);
}

// -1 means no sound is held. Resetting the port makes repeated calls harmless, which matters
// because leaving the race, both ends of the roulette and the destructor all call this.
void CQuiz4PChikin::StopEffectPort()
{
    if (m_iEffectPort != -1) {
        SoundMgr_StopPort(m_iEffectPort);
        m_iEffectPort = -1;
    }
}

// ---- [states]

void CQuiz4PChikin::InitState()
{
    const int32_t state = GetState();
    if (state >= CHIKIN4P_INTRO && state <= CHIKIN4P_TUTORIAL) {
        DebugLog("[CQuiz4PChikin]%s_Init", kStateNames[state - CHIKIN4P_INTRO]);
    }
    switch (state) {
    case CHIKIN4P_INTRO: PlayJudgeEffect(QJUDGE_BONUS_CELL, 2, 0, 0); break;
    case CHIKIN4P_COUNTDOWN:
        if (CSprite* s = m_Sprites.GetSprite(kStart)) {
            s->SetVisible(1);
            s->SetLoop(0);
            s->SetSpeed(1.5f);
        }
        UpdateCounter(1);
        QuizFx_PlaySe("se/341_race_count.adx", 28);
        break;
    case CHIKIN4P_RACE: StartRace(); break;
    case CHIKIN4P_ROULETTE: StartRoulette(); break;
    case CHIKIN4P_REVEAL: RevealAnswer(); break;
    case CHIKIN4P_SCORE: StartScore(); break;
    case CHIKIN4P_END: ReportResult(); break;
    case CHIKIN4P_TUTORIAL: StartTutorial(); break;
    default: break;
    }
}

// Advances the current state by its time. Sub-steps restart that time, so the limits inside them
// are lengths and not moments since the state began.
void CQuiz4PChikin::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case CHIKIN4P_INTRO:
        if (t > 120.0f) {
            RequestState(CHIKIN4P_COUNTDOWN, 0);
        }
        break;
    case CHIKIN4P_COUNTDOWN:
        // Three counts 40 frames apart, the race at 120.
        if (t >= 40.0f) {
            // InitState sounds the first count and sub-steps 0 and 1 sound the next two, at 40 and
            // 80 frames; sub-step 2 then waits out the last 40.
            if (m_iSubStep >= 2) {
                RequestState(CHIKIN4P_RACE, 0);
            } else {
                NextStep();
                QuizFx_PlaySe("se/341_race_count.adx", 28);
            }
        }
        break;
    case CHIKIN4P_RACE: UpdateRace(); break;
    case CHIKIN4P_RUNUP: UpdateRunUp(); break;
    case CHIKIN4P_ROULETTE: UpdateRoulette(); break;
    case CHIKIN4P_REVEAL: UpdateReveal(); break;
    case CHIKIN4P_SCORE: UpdateScore(); break;
    case CHIKIN4P_END:
        if (t > 30.0f) {
            Finish();
        }
        break;
    case CHIKIN4P_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

// Undoes what a state set up, while GetState still names the state being left. The window zoom set
// by StartRace is kept through the race and removed only after the run-up.
void CQuiz4PChikin::ExitState()
{
    switch (GetState()) {
    case CHIKIN4P_COUNTDOWN:
        QuizFx_PlaySe("se/342_race_start.adx", 29);
        CloseOnce(m_Sprites.GetSprite(kArrow));
        CloseOnce(m_Sprites.GetSprite(kArrow2));
        break;
    case CHIKIN4P_RACE:
        Lamp_Reset();
        if (Own() != nullptr) {
            Own()->SetPhase(CHIKIN4P_PHASE_STOPPED);
        }
        StopEffectPort();
        break;
    case CHIKIN4P_RUNUP: SetWindowZoom(0); break;
    case CHIKIN4P_ROULETTE: EndRoulette(); break;
    case CHIKIN4P_REVEAL: m_bAnswerRevealed = 0; break;
    case CHIKIN4P_SCORE:
        CloseMark(20, 0);
        CloseMark(21, 0);
        GameMgr2_StopPlateEffects(1);
        break;
    default: break;
    }
}

// ---- [race]

void CQuiz4PChikin::StartRace()
{
    m_iOwnStopCount = -1;
    m_iCount = 0;
    m_fCountAcc = 0.0f;
    if (Own() != nullptr) {
        Own()->SetPhase(CHIKIN4P_PHASE_RACING);
    }
    QuizComm_SendCode(kCodeStart);
    SendMemberEvent(3, -1, -1, -1);
    if (CSprite* s = m_Sprites.GetSprite(kBar)) {
        s->SetClip(2);
        s->SetSpeed(0.0f);
    }
    ShowClip(m_Sprites.GetSprite(kText2), 3, 2);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotChara + p, kActData,
                Quiz_PickReaction(int32_t(jbRandomInt(3)), 3100, 3110, 3120, 3100, 3110, 3120));
    }
    SetWindowZoom(1);
    m_iEffectPort = QuizFx_PlaySe("se/343_race_bar_up.adx", 30);
    Lamp_SetPattern(23);
    CharaTouch_SetMode(1, 0);
}

// Adds one frame's progress and raises the count by at most one per call. The remainder is carried
// over, so uneven frame times do not change the average: at the race rate 45 frames gather 40
// units, and ten counts take about 450 frames.
void CQuiz4PChikin::Rise(float rate, const char* sound, int32_t column)
{
    m_fCountAcc += rate * FrameTimer_GetFrameDelta();
    if (m_fCountAcc >= kCountUnits) {
        m_iCount++;
        m_fCountAcc -= kCountUnits;
        if (sound != nullptr) {
            QuizFx_PlaySe(sound, column);
        }
    }
}

// Empty seats do not hold up the race; every member present must be in the stopped phase.
bool CQuiz4PChikin::AllStopped() const
{
    for (CQuiz4PMember* m : m_apMember) {
        if (m != nullptr && m->m_iPhase != CHIKIN4P_PHASE_STOPPED) {
            return false;
        }
    }
    return true;
}

void CQuiz4PChikin::CloseCounter()
{
    // Both the own stop and StartRoulette call this, and the flag keeps the closing clip from
    // starting twice.
    if (m_bCounterClosed) {
        return;
    }
    m_bCounterClosed = 1;
    if (CSprite* s = m_Sprites.GetSprite(kNumBar)) {
        ShowClip(s, 3, 1);
        Once(s);
    }
    CloseOnce(m_Sprites.GetSprite(kText2));
}

// Raises the bar, takes the own player's stop, reports it once and leaves when every seat has
// stopped. The top is checked before the touch, so a press in the frame that reaches the top
// counts as a stop at the top.
void CQuiz4PChikin::UpdateRace()
{
    Rise(kRaceRate, "se/Idou.adx", 278);
    // Read before the own stop is handled below, so the run-up is requested at the earliest in the
    // frame after that stop has been applied and sent.
    const bool allStopped = AllStopped();
    CQuiz4PChikinMember* own = Own();
    if (m_iCount >= CHIKIN4P_COUNTS) {
        m_iCount = CHIKIN4P_COUNTS;
        m_fCountAcc = 0.0f;
        // A player who has not pressed is stopped at the top. The style is settled at once, so the
        // report below goes out in this same frame.
        if (!m_bOwnStopped) {
            if (own != nullptr) {
                own->m_iReaction = CHIKIN4P_STYLE_TOP;
            }
            m_bOwnStopped = 1;
            m_bHoldDecided = 1;
            m_fHoldWindow = 0.0f;
            m_iOwnStopCount = CHIKIN4P_COUNTS;
            ScreenFade_Shake(4);
        }
    }
    UpdateCounter(0);
    if (!m_bOwnStopped && TouchPanel_IsTrigger()) {
        // A press before the first count only makes a sound and the race goes on, so an own stop
        // lies at 1 or more.
        if (m_iCount > 0) {
            m_bOwnStopped = 1;
            m_bStoppedByPress = 1;
            m_iOwnStopCount = m_iCount;
            Lamp_Reset();
            Lamp_SetPattern(12);
        } else {
            QuizFx_PlaySe("se/Untouch.adx", 358);
        }
    }
    if (m_bOwnStopped && !m_bHoldDecided) {
        m_fHoldWindow -= FrameTimer_GetFrameDelta();
        if (TouchPanel_IsHold()) {
            if (own != nullptr) {
                own->m_iReaction = CHIKIN4P_STYLE_HOLD;
            }
            m_bHoldDecided = 1;
            m_fHoldWindow = 0.0f;
            ScreenFade_Shake(16);
        } else if (m_fHoldWindow <= 0.0f) {
            if (own != nullptr) {
                own->m_iReaction = CHIKIN4P_STYLE_TAP;
            }
            m_bHoldDecided = 1;
            m_fHoldWindow = 0.0f;
            ScreenFade_Shake(8);
        }
    }
    // Runs once, when both count and style are known. The count goes in the low byte and the style
    // in the next: count 7 with style 2 is sent as 0x0207, or 519. ApplyReceived unpacks it the
    // same way.
    if (m_bOwnStopped && m_bHoldDecided && !m_iSubStepDone) {
        m_iSubStepDone = 1;
        if (own != nullptr) {
            own->Stop(m_iOwnStopCount);
        }
        CloseCounter();
        QuizComm msg;
        msg.m_Code = kCodeStop;
        msg.m_ValueA = (m_iOwnStopCount & 0xFF) | ((own != nullptr ? own->m_iReaction : 0) & 0xFF) << 8;
        msg.Send();
    }
    if (allStopped) {
        RequestState(CHIKIN4P_RUNUP, 0);
    }
}

// Carries the bar from where the race ended to the top at three frames per count. From count 4
// that takes 18 frames, but the roulette still waits until more than 30 have passed; at the top
// the count is held by resetting it each frame.
void CQuiz4PChikin::UpdateRunUp()
{
    Rise(kRunUpRate, nullptr, 0);
    if (m_iCount >= CHIKIN4P_COUNTS) {
        m_iCount = CHIKIN4P_COUNTS;
        m_fCountAcc = 0.0f;
        if (GetStateTime() > 30.0f) {
            RequestState(CHIKIN4P_ROULETTE, 0);
        }
    }
    UpdateCounter(0);
}

// ---- [roulette]

void CQuiz4PChikin::StartRoulette()
{
    SendMemberEvent(4, -1, -1, -1);
    // The roulette counts segments from 0 to 9, so starting at 9 makes the first tick land on
    // segment 0.
    m_iCount = 9;
    m_fStageClock = 0.0f;
    m_bQuestionShown = 0;
    m_iStage = 0;
    m_fRouletteAcc = 0.0f;
    // The seed taken unsigned: a negative seed must not give a negative position.
    const int32_t turns = int32_t(uint32_t(m_iSeed) % 6u);
    // Picks the segment where the slowest stage begins, 0 to 5 ticks before the answer's segment,
    // steps - 1. With steps 3 and turns 5 it is (3 - 5 + 9) % 10 = 7, and five ticks lead through
    // 8, 9, 0 and 1 to 2. The second modulo keeps the result within 0 to 9 when the sum is
    // negative.
    m_iSlowStart = ((m_Place.steps - turns + 9) % 10 + 10) % 10;
    if (CSprite* s = m_Sprites.GetSprite(kBar)) {
        ShowClip(s, 1);
        s->SetSpeed(1.0f);
        Once(s);
    }
    CloseCounter();
    ShowClip(m_Sprites.GetSprite(kText1), 0, 2);
    QuizFx_PlaySe("se/k_tsumiage7.adx", 430);
    StopEffectPort();
    m_iEffectPort = QuizFx_PlaySe("se/Snare_Roll01_l.adx", 347);
    CharaTouch_SetMode(0, 0);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotChara + p, kActResume);
        // The cut-in's state is read before the slot is stopped below; afterwards it could no
        // longer tell which characters need the extra reaction.
        if (ScrDspMgr_GetSlotState(kSlotCutIn + p) == 1) {
            Request(kSlotChara + p, kActData, 1100);
        }
        Request(kSlotCutIn + p, kActStop);
    }
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        SetTouchEnable(p, 0);
    }
}

// Evaluates the last frame of clip 0 first, then holds clip 3 still on the frame whose number is
// the segment.
void CQuiz4PChikin::PoseLine(int32_t position)
{
    CSprite* s = m_Sprites.GetSprite(kLine);
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->SetClip(0);
    s->SetFrame(float(s->GetClipLength()));
    s->Evaluate(0);
    s->SetClip(3);
    s->SetFrame(float(position));
    s->SetSpeed(0.0f);
}

// Moves the line round the ten segments with growing pauses until it rests on the answer's
// segment.
void CQuiz4PChikin::UpdateRoulette()
{
    const float d = FrameTimer_GetFrameDelta();
    m_fStageClock += d;
    m_fRouletteAcc += d;
    // One frame can hold several ticks. The stage and the goal are checked again after each tick,
    // so a segment reached in mid-frame is noticed and the new stage's tick length applies at
    // once.
    for (;;) {
        if (m_iStage == kSlowStage && m_iCount == m_iSlowStart) {
            m_iStage = kLastStage;
        }
        if (m_iStage == kLastStage && m_iCount == m_Place.steps - 1) {
            m_iSubStepDone = 1;
        }
        if (m_fRouletteAcc < kTick[m_iStage]) {
            break;
        }
        m_iCount = (m_iCount + 1) % 10;
        m_fRouletteAcc -= kTick[m_iStage];
    }
    // The first five stages move on by time, at most one per frame, with the surplus carried over.
    if (m_iStage < kSlowStage && m_fStageClock > kStageFrames) {
        m_fStageClock -= kStageFrames;
        m_iStage++;
    }
    PoseLine(m_iCount);
    // The limit of 300 frames ends the roulette when no segment equals steps - 1, as when steps is
    // 0.
    if (m_iSubStepDone || GetStateTime() > 300.0f) {
        RequestState(CHIKIN4P_REVEAL, 0);
    }
}

void CQuiz4PChikin::EndRoulette()
{
    if (CSprite* s = m_Sprites.GetSprite(kLine)) {
        s->SetVisible(1);
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetSpeed(1.0f);
        s->SetLoop(0);
    }
    StopEffectPort();
}

// ---- [placing]

bool CQuiz4PChikin::AnyPlaced() const
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PChikinMember* m = CMember(s);
        if (m != nullptr && m->m_iParam != CHIKIN4P_RESULT_OVER && m->GetDistance() >= 0) {
            return true;
        }
    }
    return false;
}

// Ranks the seats by distance, sends each placed seat its result and picks the own player's sound.
// Negative distances take no part, and 99 stands for no distance found, well above the ten counts
// of the race.
void CQuiz4PChikin::RevealAnswer()
{
    SendMemberEvent(5, -1, -1, -1);
    m_bAnswerRevealed = 1;
    int32_t best = 99, second = 99;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PChikinMember* m = CMember(s);
        const int32_t d = m != nullptr ? m->GetDistance() : -1;
        if (d < 0) {
            continue;
        }
        // An equal distance does not replace best but can become second, so 1, 1, 3 gives best 1
        // and second 1. That does no harm, since second places are given only when a single seat
        // is first.
        if (d < best) {
            second = best;
            best = d;
        } else if (d < second) {
            second = d;
        }
    }
    int32_t firsts = 0, placed = 0;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        CQuiz4PChikinMember* m = CMember(s);
        if (m != nullptr && m->GetDistance() >= 0 && m->GetDistance() == best) {
            // The event comes before the effect because m_iParam is read after it, here and for
            // the sounds below.
            m->OnEvent(7, 0, -1, -1);
            PlayJudgeEffect(QJUDGE_SEAT_NUMBER, m->m_iPos, m->m_iParam == CHIKIN4P_RESULT_EXACT ? 2 : 0, 0);
            firsts++;
        }
    }
    placed = firsts;
    // Tied firsts use up the second place: distances 1, 1, 3 give two firsts and nothing to the 3.
    // Distances 2, 4, 4 give one first and two seconds.
    if (firsts <= 1) {
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            CQuiz4PChikinMember* m = CMember(s);
            if (m != nullptr && m->GetDistance() >= 0 && m->GetDistance() == second) {
                m->OnEvent(7, 1, -1, -1);
                PlayJudgeEffect(QJUDGE_SEAT_NUMBER, m->m_iPos, 1, 0);
                placed++;
            }
        }
    }
    if (CSprite* s = m_Sprites.GetSprite(kLine)) {
        s->SetVisible(1);
        s->SetClip(2);
        s->SetSpeed(1.0f);
    }
    QuizFx_PlaySe("se/seikai_hapyo.adx", 484);
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PChikinMember* m = CMember(s);
        if (m != nullptr && m->m_iParam == CHIKIN4P_RESULT_NONE) {
            Request(kSlotChara + m->m_iPos, kActData, 8000);
        }
    }
    const int32_t own = Own() != nullptr ? Own()->m_iParam : CHIKIN4P_RESULT_NONE;
    // An exact stop has its own sound and skips the others. When nobody is placed there is no
    // sound here, not even for going over.
    if (own == CHIKIN4P_RESULT_EXACT) {
        QuizFx_PlaySe("se/chikin_bingo.adx", 379);
    } else if (placed > 0) {
        if (own == CHIKIN4P_RESULT_FIRST || own == CHIKIN4P_RESULT_SECOND) {
            QuizFx_PlaySe("se/Hayai.adx", 271);
        } else {
            QuizFx_PlaySe("se/Osoi.adx", 327);
        }
        if (own == CHIKIN4P_RESULT_OVER) {
            QuizFx_PlaySe("se/chikin_over.adx", 380);
        }
    }
}

// Plays the win or lose sound once, after 60 frames, and goes on to the points after 120. An exact
// stop gets neither because its sound came with the reveal.
void CQuiz4PChikin::UpdateReveal()
{
    if (GetStateTime() > 60.0f && !m_iSubStepDone) {
        m_iSubStepDone = 1;
        if (AnyPlaced()) {
            const int32_t own = Own() != nullptr ? Own()->m_iParam : CHIKIN4P_RESULT_NONE;
            if (own == CHIKIN4P_RESULT_FIRST || own == CHIKIN4P_RESULT_SECOND) {
                QuizFx_PlaySe("se/Win.adx", 366);
            } else if (own != CHIKIN4P_RESULT_EXACT) {
                QuizFx_PlaySe("se/Lose.adx", 306);
            }
        }
    }
    if (GetStateTime() > 120.0f) {
        RequestState(CHIKIN4P_SCORE, 0);
    }
}

// ---- [points]

void CQuiz4PChikin::StartScore()
{
    if (!GameMgr2_IsFinalRound()) {
        for (int32_t i = 0; i < QUIZ4P_SEATS; i++) {
            if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(i, 1)) {
                plate->Open();
            }
        }
    }
    // Clears the race display but leaves the items from 18 up, which are closed later, during the
    // points or on leaving them.
    for (int32_t i = 0; i <= 17; i++) {
        CSprite* s = m_Sprites.GetSprite(i);
        if (s == nullptr) {
            continue;
        }
        CloseOrHide(s);
    }
    SendMemberEvent(8, -1, -1, -1);
    if (!AnyPlaced()) {
        PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
        SendMemberEvent(9, -1, -1, -1);
    }
}

// Gives the points, then any bonus, in timed sub-steps. Each payment is followed or preceded by
// NextStep, so it is made only once.
void CQuiz4PChikin::UpdateScore()
{
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        if (t <= 30.0f) {
            return;
        }
        NextStep();
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            CQuiz4PChikinMember* m = CMember(s);
            if (m == nullptr || m->Points() == 0) {
                continue;
            }
            if (GameMgr2_IsFinalRound()) {
                // A placing scores only in the quiz that belongs to the seat.
                if (s == GameMgr2_GetQuizSelector()) {
                    // Points() returns a reference, so the added 10 stays with the member. The
                    // division drops remainders: 5 points give 0 in another seat's quiz, but (5 +
                    // 10) / 10 = 1 in the seat's own.
                    m->Points() += 10;
                }
                GameMgr2_AddScore(s, m->Points() / 10, 18, 1);
            } else if (Game_IsBattleSurvival()) {
                GameMgr2_AddScore(s, 1, 19, 1);
            } else {
                GameMgr2_AddScore(s, m->Points(), 0, 1);
            }
            TableDspMgr_SetWallEffect(s, 1, 0);
            Request(kSlotChara + m->m_iPos, kActData, m->m_iParam == CHIKIN4P_RESULT_SECOND ? 7110 : 7100);
        }
        break;
    case 1: {
        if (t <= 75.0f) {
            return;
        }
        NextStep();
        bool bonus = false;
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            bonus = bonus || (CMember(s) != nullptr && CMember(s)->Bonus() != 0);
        }
        if (bonus) {
            PlayJudgeEffect(QJUDGE_BONUS, 2, 0, 0);
            // The marks make room for the bonus display; without a bonus they stay up.
            for (int32_t i = kMarks; i <= kMarks + 7; i++) {
                CloseOrHide(m_Sprites.GetSprite(i));
            }
            for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
                CloseMark(22, p);
            }
        } else {
            NextStep(); // straight to sub-step 3: no bonus to add
        }
        break;
    }
    case 2:
        if (t <= 45.0f) {
            return;
        }
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            CQuiz4PChikinMember* m = CMember(s);
            if (m == nullptr || m->Bonus() == 0) {
                continue;
            }
            if (Game_IsBattleSurvival()) {
                GameMgr2_AddScore(s, 1, 19, 1);
            } else {
                GameMgr2_AddScore(s, m->Bonus(), m->BonusEffect(), 1);
            }
        }
        NextStep();
        break;
    case 3:
        if (t > 120.0f) {
            RequestState(CHIKIN4P_END, 0);
        }
        break;
    default: break;
    }
}

// ---- [report]

void CQuiz4PChikin::ReportResult()
{
    CPlayerData* me = Game_GetMyPlayerData();
    const CQuiz4PChikinMember* own = Own();
    if (me == nullptr || own == nullptr || Tutorial_IsRunning() || m_iTutorial) {
        return;
    }
    const int32_t kind = QuizMgr_GetQuizKind();
    // The absolute distance, so the result code passed along is what tells a stop beyond the
    // answer from one short of it.
    const int32_t n = std::abs(m_Place.steps - own->StopCount());
    const int32_t result = own->m_iParam;
    const int32_t points = own->m_aiWork[0], bonus = own->m_aiWork[1];
    me->RecordQuizResult(kind, 0, points + bonus > 0 ? 1 : 0, -1, -1, -1);
    switch (result) {
    case CHIKIN4P_RESULT_EXACT: me->RecordQuizResult(kind, 11, 1, n, 0, -1); break;
    case CHIKIN4P_RESULT_FIRST:
    case CHIKIN4P_RESULT_SECOND: me->RecordQuizResult(kind, 11, 0, n, result - 2, -1); break;
    case CHIKIN4P_RESULT_OVER: me->RecordQuizResult(kind, 11, 2, n, -1, -1); break;
    default: me->RecordQuizResult(kind, 11, 0, n, -1, -1); break;
    }
    // Going over costs 10 and a scoring place counts as right with its bonus. A seat that stopped
    // short without points leaves no answer statistic.
    if (result == CHIKIN4P_RESULT_OVER) {
        RecordAnswerStat(1, -10, 0);
    } else if (points > 0) {
        RecordAnswerStat(0, points + bonus, 0);
    }
    if (result == CHIKIN4P_RESULT_EXACT) {
        BookLog_Printf("%s", "-B");
    } else {
        BookLog_Printf(result == CHIKIN4P_RESULT_OVER ? "-O %d" : "-N %d", own->GetDistance());
    }
    const int64_t r = GameMgr2_GetRound() + 1, q = GameMgr2_GetQuizNo() + 1;
    // Indexed by the result value, in the order none, exact, first, second, over, which differs
    // from the order of the record numbers. The range check below guards this table, so a new
    // result needs an entry here.
    static const int32_t kResultRecord[] = {0, kRecordPrefix, kRecordPrefix + 2, kRecordPrefix + 3, kRecordPrefix + 1};
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PChikinMember* m = CMember(s);
        if (m == nullptr) {
            continue;
        }
        const int64_t p = m->m_iPos + 1;
        if (m->m_iParam > CHIKIN4P_RESULT_NONE && m->m_iParam <= CHIKIN4P_RESULT_OVER) {
            PlayLog().AddRecordLL(kResultRecord[m->m_iParam], r, q, p, 0);
        }
        // Written for every seat, placed or not, and signed: an answer at 4 counts and a stop at 6
        // give -2.
        PlayLog().AddRecordLL(kRecordPrefix + 4, r, q, p, m_Place.steps - m->StopCount());
    }
}

// ---- [messages]

int32_t CQuiz4PChikin::ApplyReceived(const QuizComm& msg)
{
    if (msg.m_Sender > 3 || msg.m_Sender == Quiz_GetMyMemberId()) {
        return 0;
    }
    CQuiz4PChikinMember* m = CMember(msg.m_Sender);
    if (m == nullptr) {
        return 0;
    }
    DebugLog("[CQuiz4PChikin] recv %d from %d", msg.m_Code, msg.m_Sender);
    switch (msg.m_Code) {
    case kCodeStart:
        // A start heard again after the seat's stop leaves it stopped (the race waits for phase 3).
        if (m->m_iPhase <= CHIKIN4P_PHASE_RACING) {
            m->SetPhase(CHIKIN4P_PHASE_RACING);
        }
        return 1;
    case kCodeStop: {
        // Received values are clamped before use. The lower bound of 1 for the count matches the
        // local rule that a press at 0 does not stop the bar.
        m->m_iReaction = WzMisc::Clamp((msg.m_ValueA >> 8) & 0xFF, 0, 2);
        // A count above the ten segments is shown at the top.
        m->Stop(WzMisc::Clamp(msg.m_ValueA & 0xFF, 1, CHIKIN4P_COUNTS));
        return 1;
    }
    default: return 0;
    }
}

// Takes at most one message per call, so several waiting messages are spread over later frames.
void CQuiz4PChikin::ReceiveMessage()
{
    QuizComm m;
    if (m.Receive()) {
        ApplyReceived(m);
    }
}
