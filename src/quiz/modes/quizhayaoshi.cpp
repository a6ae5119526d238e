// quizhayaoshi.cpp -- the two-player buzzer quiz: the answer panel from the question's format and
// the league's weights, the race, both answer turns, the judge, the points, penalties and turn
// move, the time-up and the end
//
// [construction] [race] [answer turns] [judge] [miss] [turn move, time up, end] [states]
// The variants' reveals and the CPU's press plan are in quizhayaoshi_variant.cpp, the tutorial run
// in quizhayaoshi_tutorial.cpp.
#include "quiz/modes/quizhayaoshi.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/hayaoshidsp.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "game/vsstats.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/typingdict.h"
#include "quiz/panels/yontaku.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/fasttech.h"
#include "quizdata/quizmgr.h"
#include "render/effects/postfilter.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"

namespace {

// Runs one buzzer question as a state machine: the race reveals the question until someone
// presses, the winner answers on the shared panel, the answer is judged, and the result either
// ends the quiz or gives another chance. InitState, UpdateState and ExitState dispatch on the
// state, and the handlers move on by requesting the next one. In the plain and technical variants
// a first miss hands the turn to the other side; in the association and visual ones it reopens the
// race until a side is disqualified. m_iOwnTurn says whose answer is being handled, and
// m_fSavedTime carries the remaining question time from one race to the next.
constexpr int32_t kRowButton = 27;
constexpr int32_t kRowTurn = 19;
constexpr int32_t kTechnicalKind = 10;
constexpr int32_t kRematch = 2;
constexpr int32_t kWeightAll = 33; // leagues 6 and above
constexpr int32_t kLeagues = 6;
constexpr float kPlainTime = 600.0f;
constexpr float kOtherTime = 900.0f;

// Frames of the states.
constexpr float kJudgeFrames = 30.0f;
constexpr float kResultFrames = 90.0f;
constexpr float kTurnMoveFrames = 100.0f;
constexpr float kTimeUpFrames = 120.0f;
constexpr float kEndVisualFrames = 40.0f;
constexpr float kEndLastFrames = 10.0f;
constexpr float kCpuAnswerAfter = 90.0f;
constexpr float kCpuKeyEvery = 45.0f;
// 9999 frames are about 167 seconds at 60 frames a second; an answer time shorter than that runs
// out first, so the CPU gives no answer.
constexpr float kNoThinkTime = 9999.0f;

// Mixed-format question tests.
constexpr int32_t kGroupA = 0;
constexpr int32_t kGroupB = 0x10000;
constexpr int32_t kFlagBuzzerRead = 0x80;
constexpr int32_t kTechRetypeLimit = 200;
constexpr int32_t kRetypeLeast = 50;

const char kAssocText[] = "次のことばから\n連想されるものを答えなさい。";

// Answer-panel formats of the index record.
enum : int32_t { FORMAT_TYPING = 3, FORMAT_MIXED = 4, FORMAT_VISUAL_A = 5, FORMAT_VISUAL_B = 6, FORMAT_ASSOC = 9 };

// Base codes of the VS detail events by variant (plain, association, technical, visual).
const int32_t kVsBase[4] = {21, 121, 221, 101};
// Offsets added to the variant's base code. They run up to 16 and the bases lie at least 20 apart,
// so the codes of two variants can't collide: visual uses 101 to 117, association 121 to 137.
enum : int32_t {
    VS_OWN_PRESS = 0,
    VS_OWN_PRESS_DIFF = 1,
    VS_OWN_CORRECT = 2,
    VS_OWN_MISS = 3,
    VS_OWN_CORRECT_LATER = 4,
    VS_OWN_MISS_LATER = 5,
    VS_RIVAL_PRESS = 6,
    VS_RIVAL_PRESS_DIFF = 7,
    VS_RIVAL_CORRECT = 8,
    VS_RIVAL_MISS = 9,
    VS_RIVAL_CORRECT_LATER = 10,
    VS_RIVAL_MISS_LATER = 11,
    VS_NOBODY = 12,
    VS_CONFIDENT = 13, // the confident press's columns start here: 13, 14 own, 15, 16 rival
};

// The statistics recorder of each variant, own and rival.
using StatFn = void (*)(int32_t ok, int32_t time);
struct VariantStats {
    StatFn own, rival;
};
// Indexed by m_iVariant, like kVsBase, so the rows of both tables must stay in the order of the
// variant constants.
const VariantStats kStats[4] = {
    {Game_AddMyHayaoshiAnswer, Game_AddRivalHayaoshiAnswer},
    {Game_AddMyRensouAnswer, Game_AddRivalRensouAnswer},
    {Game_AddMyTechnicalAnswer, Game_AddRivalTechnicalAnswer},
    {Game_AddMyVisualAnswer, Game_AddRivalVisualAnswer},
};

// Quiz outcomes of a miss (wrong, no answer) in the penalty variants, by side and state.
struct MissOutcome {
    // The Out fields apply when this very miss disqualifies the side, the other two when the side
    // stays in the race.
    int32_t ownOut, own, rivalOut, rival;
};
const MissOutcome kPenaltyWrong = {5, 3, 6, 4};

// Switches on the match-point treatment: the separate judging state for a complete answer and the
// changes of the match music.
int32_t Rematch() { return Game_GetGameType() == kRematch; }

CAnswerPanel* NewTyping(PnTask* parent, int32_t kana, int32_t autoKana)
{
    return new CAnswerPanelTypingD(parent, kana ? 1 : 0, autoKana ? 1 : 0, 0);
}

} // namespace

// ---- [construction]

CQuizHayaoshi::CQuizHayaoshi(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
    // Between 60 and 179 frames, fixed by the seed: seed 250 leaves 10 after the division by 120,
    // giving 70 frames. The random draw below can replace it.
    m_fCpuThinkTime = float(seed % 120 + 60);
    if (jbRandomInt(25) == 0) {
        m_fCpuThinkTime = kNoThinkTime;
    }
    m_ButtonGroup.Create(kRowButton);
    m_TurnGroup.Create(kRowTurn);
    // The weights must be read before ChoosePanel, which draws the panel of a mixed question from
    // them; MaybeRetype reads them again after the race.
    ReadWeights(m_aiWeight);
    if (m_iTutorial) {
        LoadTutorialSample();
    } else {
        ChoosePanel();
    }
    // Overrides whatever variant ChoosePanel set. It has to stand before QuestionTime is read,
    // because a technical question gets 900 frames and a plain one 600.
    if (QuizMgr_GetQuizKind() == kTechnicalKind) {
        m_iVariant = HVAR_TECH;
    }
    m_fSavedTime = QuestionTime();
    RequestState(BUZZ_INTRO, 0);
    if (m_iTutorial) {
        TutorialIntro();
    }
    if (m_iVariant == HVAR_TECH) {
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&m, &m, 0.0f, 50.0f, 0.0f);
        if (CSprite* s = m_ButtonGroup.GetSprite(0)) {
            s->SetMatrix(&m);
        }
        QuizFx_PlaySe("se/Joho_Open.adx", 285);
    }
}

CQuizHayaoshi::~CQuizHayaoshi()
{
    // The variant's systems go first; after that the destructor puts back what a quiz ended midway
    // can leave changed: music, screen fade, filter, question window, reveal sound and timer
    // position.
    DeleteVariantSystems();
    if (ScreenFade_IsSwitching() || m_iFadeHandled) {
        m_iFadeHandled = 0;
        if (Rematch()) {
            const int32_t ownFirstPlain =
                m_iOwnTurn && FirstTurn() && (m_iVariant == HVAR_PLAIN || m_iVariant == HVAR_TECH);
            GameMgr_PlayMatchBgm(1, ownFirstPlain ? 0 : GameMgr_IsMyReach(10));
        }
        ScreenFade_ClearSwitch();
        EndAnswer(1);
        PostFilter_Off();
    }
    if (m_iVariant != HVAR_PLAIN) {
        ReopenWindow();
    }
    if (m_iRevealSoundPort >= 0) {
        // Leaving the race pauses this port, so it may still be paused here and is resumed before
        // it is stopped.
        SoundMgr_ResumePort(m_iRevealSoundPort);
        SoundMgr_StopPort(m_iRevealSoundPort);
    }
    ResetTimerPos();
    ScreenFade_ClearSwitch();
}

float CQuizHayaoshi::QuestionTime() const { return m_iVariant == HVAR_PLAIN ? kPlainTime : kOtherTime; }

// Fills the panel weights in a fixed order: 0 the four-choice panel, 1 typing, 2 typing with the
// kana flag. Leagues from 6 up skip the tables and get three equal weights, a negative league is
// logged and read as row 0, and technical quizzes have a table of their own.
void CQuizHayaoshi::ReadWeights(int32_t out[3]) const
{
    const int32_t league = Game_GetGameLeague();
    if (league >= kLeagues) {
        out[0] = out[1] = out[2] = kWeightAll;
        return;
    }
    int32_t row = league;
    if (league < 0) {
        DebugLog("This value is out of range!! %d, %d, %d", league, 0, kLeagues - 1);
        row = 0;
    }
    const bool tech = QuizMgr_GetQuizKind() == kTechnicalKind;
    for (int32_t i = 0; i < 3; i++) {
        out[i] = tech ? GameParam_GetHayaoshiTechAnsRatio(row, i) : GameParam_GetHayaoshiAnsRatio(row, i);
    }
}

// Creates the panel for the record's format, sets the variant that format implies and loads the
// question into the panel. A missing index record reads as format 0 and so ends in the four-choice
// panel.
void CQuizHayaoshi::ChoosePanel()
{
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    const int32_t format = rec != nullptr ? rec[8] : 0;
    const int32_t rate = GetKindParam();
    // The rate works as a percentage against the seed's last two digits: rate 30 with seed 1217
    // compares 30 with 17 and sets the flag, seed 1245 doesn't. Rate 0 never sets it for a seed of
    // 0 or more.
    const int32_t kana = rate > m_iSeed % 100;
    switch (format) {
    case FORMAT_TYPING: m_pPanel = NewTyping(this, 0, 0); break;
    case FORMAT_MIXED: ChooseMixedPanel(m_aiWeight[0], m_aiWeight[1], m_aiWeight[2]); break;
    case FORMAT_VISUAL_A:
    case FORMAT_VISUAL_B:
        m_iVariant = HVAR_VISUAL;
        m_pPanel = NewTyping(this, kana, rate > 0);
        // The second flag depends on the rate alone, so it can be set on a panel whose kana draw
        // failed.
        break;
    case FORMAT_ASSOC:
        m_iVariant = HVAR_ASSOC;
        m_pPanel = NewTyping(this, kana, rate > 0);
        break;
    default: m_pPanel = new CAnswerPanelYontaku(this); break;
    }
    m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
    const char* text = m_pPanel->m_Question.GetText();
    // Association questions may come without a text of their own; they get the fixed prompt so
    // that the panel isn't blank.
    if (m_iVariant == HVAR_ASSOC && (text == nullptr || text[0] == 0)) {
        m_pPanel->m_Question.SetText(kAssocText);
    }
}

// Picks the panel of a question that may be answered by choice or by typing. The weights are for
// four-choice, typing and kana typing; they are first cut down by what the question permits, then
// one is drawn with the seed, so the same seed and weights give the same panel.
void CQuizHayaoshi::ChooseMixedPanel(int32_t w4, int32_t wt, int32_t wk)
{
    CQuizQuestion q;
    QuizMgr_LoadQuestion(m_iQuestionId, &q, 1);
    if (q.HasGroup(kGroupA) && q.HasGroup(kGroupB)) {
        // Allows MaybeRetype to replace the panel after an early press; a question with choices
        // alone never gets this flag.
        m_iMayRetype = 1;
        const bool basic = Quiz_IsBasicKanaAnswer(&q, 1);
        if (q.m_iFlags & kFlagBuzzerRead) {
            w4 = 0;
        }
        if (basic) {
            wt = 0;
        }
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        int32_t word = 0;
        if (rec != nullptr) {
            // Copied byte by byte because the field at offset 4 of the record need not be aligned
            // for a 32-bit read.
            memcpy(&word, rec + 4, sizeof word);
        }
        bool preferred = false;
        for (int32_t i = 0; i < q.GetChoiceCount(); i++) {
            preferred = preferred || (q.GetChoice(i)->m_uFlags & CQuizChoice::kFirst) != 0;
        }
        // When the last two decimal digits of the record's word aren't both zero and no choice
        // carries kFirst, only kana typing stays in the draw: 1205 leaves 5 and cuts the other
        // two, 1200 leaves them in.
        if (word % 100 != 0 && !preferred) {
            w4 = wt = 0;
        }
        if (w4 == 0 && wt == 0 && wk == 0) {
            // One panel stays possible: the first the league allows in the answer's order.
            const int32_t* row = m_aiWeight;
            // Falls back on the league's untouched row, which can bring back a panel ruled out
            // above. With a basic answer, the row 50, 50, 0 and the 0x80 flag, all three weights
            // are zero here; row[0] is 50, so w4 becomes 1 and the four-choice panel is certain.
            // An answer that isn't basic searches the row from the other end.
            int32_t* pick = basic ? (row[0] != 0   ? &w4
                                     : row[1] != 0 ? &wt
                                                   : &wk)
                                  : (row[2] != 0   ? &wk
                                     : row[1] != 0 ? &wt
                                                   : &w4);
            *pick = 1;
        }
        const int32_t sum = w4 + wt + wk;
        // The range is split as kana typing, typing, four-choice. With w4 40, wt 35, wk 25 and
        // seed 130, r is 30: below 60, so a typing panel, but not below 25, so without the kana
        // flag. An r of 60 or more gives the choices.
        const int32_t r = sum > 0 ? m_iSeed % sum : 0;
        if (r < wt + wk) {
            m_pPanel = NewTyping(this, r<wk, wk> 0);
        } else {
            m_pPanel = new CAnswerPanelYontaku(this);
            // Read by UpdateRivalAnswer: a CPU posing as a human then picks its choice in one go
            // instead of typing.
            m_iChoicePanelByDraw = 1;
        }
    } else if (q.HasGroup(kGroupA)) {
        m_pPanel = new CAnswerPanelYontaku(this);
        m_iChoicePanelByDraw = 1;
    } else {
        m_iMayRetype = 1;
        const int32_t sum = wt + wk;
        // The four-choice weight has no say here. With both typing weights zero r is 0, and 0 < 0
        // fails, so the panel is typing without the kana flag.
        const int32_t r = sum > 0 ? m_iSeed % sum : 0;
        m_pPanel = NewTyping(this, r<wk, wk> 0);
    }
    // This copy served only to choose the panel; ChoosePanel loads the question again into the
    // panel itself.
    q.Clear();
}

// ---- task slots

void CQuizHayaoshi::Update()
{
    CQuizBase::Update();
    m_ButtonGroup.Evaluate();
    m_ButtonGroup.UpdateScaled(1.0f);
    m_TurnGroup.Evaluate();
    m_TurnGroup.UpdateScaled(1.0f);
    m_Race.Update();
}

void CQuizHayaoshi::Draw()
{
    CQuizBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_ButtonGroup.Draw();
    m_TurnGroup.Draw();
    m_Race.Draw();
}

// ---- [race]

int32_t CQuizHayaoshi::AtMatchPoint() const { return m_iOwnTurn ? GameMgr_GetMyReach() : GameMgr_GetRivalReach(); }

// Adds the offset to the variant's base code: an own miss is 21 + 3 = 24 in a plain question and
// 121 + 3 = 124 in an association one.
void CQuizHayaoshi::VsEvent(int32_t offset, int32_t value)
{
    VsDetailLog_AddEvent(kVsBase[m_iVariant] + offset, value);
}

// Logs the press that won the race. If the loser had pressed too, the value is the lead and not
// the press time: own 120 against rival 135 logs offset 1 with 15, while own 120 with no rival
// press logs offset 0 with 120. A tie counts as a lead of 0, and HPRESS_SWITCH presses use the
// offsets from 13 on.
void CQuizHayaoshi::PressEvents()
{
    const CHayaoshiRace& r = m_Race;
    if (r.m_iResult == 1) {
        const bool diff = r.m_bRivalDone && r.m_iSelfTime <= r.m_iRivalTime;
        const int32_t offset =
            r.m_iSelfResult == HPRESS_SWITCH ? (diff ? 14 : VS_CONFIDENT) : (diff ? VS_OWN_PRESS_DIFF : VS_OWN_PRESS);
        VsEvent(offset, diff ? r.m_iRivalTime - r.m_iSelfTime : r.m_iSelfTime);
    } else {
        const bool diff = r.m_bSelfDone && r.m_iRivalTime <= r.m_iSelfTime;
        const int32_t offset =
            r.m_iRivalResult == HPRESS_SWITCH ? (diff ? 16 : 15) : (diff ? VS_RIVAL_PRESS_DIFF : VS_RIVAL_PRESS);
        VsEvent(offset, diff ? r.m_iSelfTime - r.m_iRivalTime : r.m_iRivalTime);
    }
}

// Entered once in the plain and technical variants, and again after each miss that disqualifies
// nobody in the penalty variants, so whatever it starts must be able to carry on from where the
// last race stopped.
void CQuizHayaoshi::EnterRace()
{
    const int32_t first = FirstTurn();
    if (!m_iTutorial) {
        StartTimeLimit(QuestionTime(), 0, 1, -1);
        // Has to follow StartTimeLimit: the limit keeps its full length while the time left goes
        // on from the last race. A visual question stopped with 500 frames left restarts at 500 of
        // 900.
        m_fTimeLeft = m_fSavedTime;
        QuizMgr_SetText("答えが分かったら早押しボタンを押してください");
        Lamp_SetPattern(23);
    }
    if (m_iVariant == HVAR_TECH) {
        m_Race.m_bCpuByMode = 1;
    }
    if (first) {
        m_Race.StartPlanned();
        m_iCpuTimerFired = 0;
    } else {
        if (m_iRevealSoundPort >= 0) {
            SoundMgr_ResumePort(m_iRevealSoundPort);
        }
        ChrMgr_SetExpression(0, 0);
        ChrMgr_SetExpression(1, 0);
        // The race gets the question time already spent, for example 900 - 500 = 400 frames, so a
        // later race doesn't begin counting at zero.
        m_Race.Start(QuestionTime() - m_fSavedTime);
        m_iCpuTimerFired = 0;
        QuizMgr_ReqCharaReaction(1, 0, 0, 0);
    }
    if (PenaltyVariant()) {
        HayaoshiCommonDsp_StartTimer();
        m_Race.m_bCpuByMode = 1;
    }
    RaceEntryVariant(first);
}

// The first press stops the clock and the reveal at once, but the state changes only when the race
// reports its end, since the winner may not be settled before that.
void CQuizHayaoshi::UpdateRace()
{
    ScheduleCpuPress();
    if (m_iSubStep == 0) {
        if (!m_Race.IsPressed()) {
            if (m_iVariant == HVAR_PLAIN) {
                // Grows by 1 every 6 frames: 90 frames into the race it is 15. State time is
                // enough here because a plain question never returns to the race.
                m_pPanel->m_fReveal = GetStateTime() / 6.0f;
            } else {
                // Driven by the question time spent, not by state time, so a reopened race
                // continues the reveal instead of starting it over.
                RevealDuringRace(QuestionTime() - m_fTimeLeft);
            }
        } else {
            StopTimeLimit();
            // Kept for the next race; the answer turn runs its own time limit in between and
            // overwrites m_fTimeLeft.
            m_fSavedTime = m_fTimeLeft;
            QuizFx_Close(m_ButtonGroup.GetSprite(0));
            StopReveal();
            if (PenaltyVariant()) {
                HayaoshiCommonDsp_StopTimer();
            }
            if (m_iRevealSoundPort >= 0) {
                SoundMgr_PausePort(m_iRevealSoundPort);
            }
            NextStep();
        }
    }
    // The cover stays for as long as a penalty is reported; the flag keeps HideCover from being
    // called again on the frames after.
    if (!m_iSubStepDone && !HayaoshiCommonDsp_IsPenalty()) {
        HideCover();
        m_iSubStepDone = 1;
    }
    // Running out of time is only reported to the race. The state is left through the race's own
    // end below, where result 3 means that nobody won.
    if (IsTimeUp() && !m_Race.m_bTimeout) {
        QuizFx_Close(m_ButtonGroup.GetSprite(0));
        if (PenaltyVariant()) {
            HayaoshiCommonDsp_StopTimer();
        }
        m_Race.Timeout();
    }
    if (!m_Race.IsEnd()) {
        return;
    }
    // Must come before the open command, because it may put a new panel in m_pPanel and the
    // command has to reach that one.
    MaybeRetype();
    switch (m_Race.m_iResult) {
    case 3: RequestState(BUZZ_TIME_UP, 0); break;
    case 2:
        m_pPanel->Command(ANSCMD_OPEN, 0, 0);
        PressEvents();
        RequestState(BUZZ_RIVAL_ANSWER, 0);
        break;
    default:
        m_pPanel->Command(ANSCMD_OPEN, 0, 0);
        PressEvents();
        RequestState(BUZZ_OWN_ANSWER, 0);
        break;
    }
}

// Replaces the drawn panel with a typing one when the winner pressed before a limit that grows
// with the question's length, so a very early press has to be backed by a typed answer. Nothing
// happens when nobody pressed or when the league gives typing no weight.
void CQuizHayaoshi::MaybeRetype()
{
    if (!m_iMayRetype || m_Race.m_iResult == 3) {
        return;
    }
    int32_t limit = kTechRetypeLimit;
    if (m_iVariant != HVAR_TECH) {
        const CQuizQuestion& q = m_pPanel->m_Question;
        const int32_t league = Game_GetGameLeague();
        const int32_t dive = g_pGameParam != nullptr && league >= 0 && league < kLeagues
                                 ? g_pGameParam->DiveCheckCharSize_Tbl[league]
                             : g_pGameParam != nullptr ? g_pGameParam->DiveCheckCharSize_Tbl[0]
                                                       : 0;
        // Counts bytes, not characters, so text in a multi-byte encoding raises the limit faster
        // than its visible length suggests.
        const int32_t bytes = q.GetText() != nullptr ? int32_t(strlen(q.GetText())) : 0;
        // With no m_iAttr2, 40 bytes of text and a league value of 10 the limit is 200 - 50 = 150:
        // a win at 120 changes the panel, one at 150 doesn't. An m_iAttr2 of 30 would give 300 -
        // 50 = 250. The limit never falls below 50, even when the subtraction goes negative.
        limit = (q.m_iAttr2 != 0 ? q.m_iAttr2 * 10 : 5 * bytes) - int32_t(float(dive) * 5.0f);
        if (limit < kRetypeLeast) {
            limit = kRetypeLeast;
        }
    }
    const int32_t wk = m_aiWeight[2];
    if (m_Race.m_iWinTime >= limit || m_aiWeight[1] + wk <= 0) {
        return;
    }
    // Saved before the old panel is killed and given to the new one, so the question text stays as
    // far revealed as it was at the press.
    const float reveal = m_pPanel->m_fReveal;
    m_pPanel->Kill();
    m_pPanel = NewTyping(this, wk > 0, wk > 0);
    // The panel is a typing one now, so the rival's turn must not treat it as a single choice.
    m_iChoicePanelByDraw = 0;
    m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
    m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
    m_pPanel->m_fReveal = reveal;
}

// ---- [answer turns]

void CQuizHayaoshi::Reactions()
{
    if (ScreenFade_IsSwitching()) {
        return;
    }
    const int32_t s = Side();
    switch (m_iReactionStep) {
    case 0:
        if (m_fTimeUsed < 30.0f) {
            if (FirstTurn() && m_iOwnTurn) {
                QuizMgr_ReqCharaReaction(17, 1, m_iPressReaction, 0);
            }
            m_iReactionStep = 1;
        }
        break;
    case 1:
        if (m_fTimeUsed < 90.0f) {
            if (FirstTurn()) {
                QuizMgr_ReqCharaReaction(19, s, 0, 0);
            }
            m_iReactionStep = 2;
        }
        break;
    case 2:
        if (m_fTimeLeft < 120.0f) {
            QuizMgr_ReqCharaReaction(19, s, 1, 0);
            m_iReactionStep = 3;
        }
        break;
    default: break;
    }
}

void CQuizHayaoshi::EnterOwnAnswer()
{
    // Set first, because the AtMatchPoint test further down depends on it.
    m_iOwnTurn = 1;
    m_iAnswerSent = 0;
    if (PenaltyVariant() || FirstTurn()) {
        SendAnswerTime(1, m_Race.m_iSelfTime, -1, -1);
    }
    m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
    m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
    m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
    m_pPanel->Command(Rematch() && AtMatchPoint() ? 31 : 32, 0, 0);
    // GetAnswerTime is in hundredths of a second: 1000 becomes 600 frames at 60 a second.
    StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, 0);
    ClearAnswer();
    if (!FirstTurn()) {
        QuizMgr_ReqCharaReaction(19, 0, 0, 0);
    }
    ChrMgr_SetExpression(0, 1);
    ChrMgr_SetExpression(1, 0);
    QuizMgr_SetText("制限時間内に答えを入力してください");
    m_iReactionStep = 0;
    QuizMgr_SetAnswerType(4);
}

// Deciding or running out of time only sends a message; the state moves on when a message comes
// in, code 1 to the judgement and code 2 to the no-answer state. m_iAnswerSent makes sure that one
// of the two is sent, and only once.
void CQuizHayaoshi::UpdateOwnAnswer()
{
    Reactions();
    if (!m_iAnswerSent) {
        SendAnswer();
        if (m_pPanel->m_bDecided) {
            QuizComm_SendAnswer(m_pPanel);
            m_iAnswerSent = 1;
            StopTimeLimit();
            StartSeqTimeout(0.0f);
        } else if (IsTimeUp()) {
            QuizComm_SendReady();
            m_iAnswerSent = 1;
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            StopTimeLimit();
            StartSeqTimeout(0.0f);
        }
    }
    QuizComm msg(0, 0);
    if (!msg.Receive()) {
        // While no message is there, the sequence timeout started after sending is watched
        // instead.
        CheckSeqTimeout();
    } else if (msg.m_Code == 1) {
        RequestState(BUZZ_JUDGE, 0);
    } else if (msg.m_Code == 2) {
        RequestState(BUZZ_NO_ANSWER, 0);
    }
}

// Counterpart of EnterOwnAnswer without input: the panel shows the rival's answer, and the
// sequence timeout runs as long as the answer time so that a silent rival can't hold the quiz up.
void CQuizHayaoshi::EnterRivalAnswer()
{
    m_iOwnTurn = 0;
    if (PenaltyVariant() || FirstTurn()) {
        SendAnswerTime(0, m_Race.m_iRivalTime, -1, -1);
    }
    m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
    m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
    m_pPanel->Command(Rematch() && AtMatchPoint() ? 31 : 32, 0, 0);
    const float frames = float(GetAnswerTime()) * 60.0f / 100.0f;
    StartTimeLimit(frames, 1, 1, 1);
    StartSeqTimeout(frames);
    if (!FirstTurn()) {
        QuizMgr_ReqCharaReaction(19, 1, 0, 0);
    }
    ChrMgr_SetExpression(0, 0);
    ChrMgr_SetExpression(1, 1);
    QuizMgr_SetText("相手が解答中です");
    m_iReactionStep = 0;
    m_fCpuThinkElapsed = 0.0f;
}

// With QuizMgr_CheckGameKind at 0 the turn is settled by received messages; otherwise the rival is
// a CPU and the answer is made up here, at a pace that depends on whether it is shown as a human.
void CQuizHayaoshi::UpdateRivalAnswer()
{
    Reactions();
    ReceiveAnswer();
    if (!QuizMgr_CheckGameKind()) {
        QuizComm msg(0, 0);
        const int32_t got = msg.Receive();
        if (got && msg.m_Code == 1) {
            msg.ApplySelect(m_pPanel);
            RequestState(BUZZ_JUDGE, 0);
        } else if (got && msg.m_Code == 2) {
            RequestState(BUZZ_NO_ANSWER, 0);
        } else if (CheckSeqTimeout() ||
                   (!m_iSeqTimeoutRunning && m_fSeqTimeoutLimit > 0.0f && m_fSeqTimeoutElapsed >= m_fSeqTimeoutLimit)) {
            // The rival's message didn't come in time, so an answer is chosen for it and judged as
            // usual. The second test also catches a timeout that has stopped running but had
            // already reached its limit.
            m_pPanel->CpuSelect();
            RequestState(BUZZ_JUDGE, 0);
        }
        return;
    }
    // Comes before the CPU's own pacing, so a think time longer than the answer time ends as no
    // answer.
    if (IsTimeUp()) {
        RequestState(BUZZ_NO_ANSWER, 0);
        return;
    }
    if (!QuizMgr_IsRivalFakeHuman()) {
        if (m_fTimeUsed >= kCpuAnswerAfter) {
            m_pPanel->CpuSelect();
            RequestState(BUZZ_JUDGE, 0);
        }
        return;
    }
    // A CPU shown as a human thinks first and then types key by key.
    m_fCpuThinkElapsed += FrameTimer_GetFrameDelta();
    if (m_iChoicePanelByDraw) {
        if (m_fCpuThinkElapsed >= m_fCpuThinkTime) {
            m_pPanel->CpuSelect();
            RequestState(BUZZ_JUDGE, 0);
        }
        return;
    }
    if (m_iReactionStep == 0) {
        if (m_fCpuThinkElapsed >= m_fCpuThinkTime) {
            m_iReactionStep = 1;
            m_fCpuThinkElapsed = 0.0f;
        }
        return;
    }
    if (m_fCpuThinkElapsed > kCpuKeyEvery) {
        m_fCpuThinkElapsed = 0.0f;
        // A zero draw lets this beat pass with nothing typed, and the next draw chooses between a
        // step of 2 and one of 1, so the typing advances unevenly, as a person's would.
        if (jbRandomInt(3) != 0) {
            m_pPanel->AddCount(jbRandomInt(3) == 0 ? 2 : 1);
            m_pPanel->CpuSelect();
            if (m_pPanel->GetCount() != 0) {
                RequestState(BUZZ_JUDGE, 0);
            }
        }
    }
}

// ---- [judge]

void CQuizHayaoshi::EnterJudge()
{
    ScreenFade_StopHeartbeat();
    // A complete answer that could decide the match isn't judged here but goes through
    // BUZZ_MATCH_POINT, which holds the verdict back until its own timing is over.
    if (Rematch() && AtMatchPoint() && m_pPanel->Command(ANSCMD_INPUT_COMPLETE, 0, 0) != 0) {
        m_iTimeClass = 1;
        RequestState(BUZZ_MATCH_POINT, 0);
        return;
    }
    // Grades the answer by the time left: 300 frames give 1 (quick), 150 give 0 (middling), 60
    // give 2 (late). The result reactions use the same grade.
    m_iTimeClass = m_fTimeLeft > 210.0f ? 1 : m_fTimeLeft > 90.0f ? 0 : 2;
    if (!ScreenFade_IsSwitching()) {
        QuizMgr_ReqCharaReaction(4, Side(), m_iTimeClass, 0);
    } else {
        // The fade is cut short here, so IsSwitching no longer tells that there was one; this flag
        // lets UndoFade and the destructor still restore the music.
        m_iFadeHandled = 1;
        PostFilter_Off();
        ScreenFade_ClearSwitch();
    }
}

void CQuizHayaoshi::RecordStat(int32_t own, int32_t correct, int32_t time)
{
    // Plain and technical count the first turn only.
    if ((m_iVariant == HVAR_PLAIN || m_iVariant == HVAR_TECH) && !FirstTurn()) {
        return;
    }
    const VariantStats& s = kStats[m_iVariant];
    (own ? s.own : s.rival)(correct, time);
}

void CQuizHayaoshi::OnCorrect()
{
    const int32_t own = m_iOwnTurn;
    const int32_t s = Side();
    // The same test that sent EnterJudge to BUZZ_MATCH_POINT. The usual reaction is left out in
    // that case, and the points event gets 1 instead of 3 as its last argument.
    const int32_t matchPoint = Rematch() && AtMatchPoint() && m_pPanel->Command(ANSCMD_INPUT_COMPLETE, 0, 0) != 0;
    const int32_t plainLike = m_iVariant == HVAR_PLAIN || m_iVariant == HVAR_TECH;
    if (m_iVariant == HVAR_VISUAL) {
        FastPanelSystem_SetOpenRate(1.0f);
    }
    m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
    m_pPanel->Command(ANSCMD_CAPTIONS_ON, 0, 0);
    if (!matchPoint) {
        QuizMgr_ReqCharaReaction(5, s, m_iTimeClass, 0);
    }
    QuizMgr_Event(own ? 2 : 3, 10, 0, matchPoint ? 1 : 3);
    SetQuizWin(own);
    const int32_t pressTime = own ? m_Race.m_iSelfTime : m_Race.m_iRivalTime;
    // In the penalty variants a side is early as long as it hasn't missed yet, even if the other
    // side has; otherwise only the question's first turn counts.
    const int32_t early = PenaltyVariant()
                              ? (own ? HayaoshiCommonDsp_GetMissCount() : HayaoshiCommonDsp_GetRivalMissCount()) == 0
                              : FirstTurn();
    if (own) {
        m_iOwnResult = 1;
        Lamp_SetPattern(14);
        VsEvent(early ? VS_OWN_CORRECT : VS_OWN_CORRECT_LATER, 0);
        CPlayerData* me = Game_GetMyPlayerData();
        if (!m_iTutorial && me != nullptr) {
            if (PenaltyVariant() || FirstTurn()) {
                me->RecordQuizResult(QuizMgr_GetQuizKind(), 4, 1, pressTime, 1, -1);
            } else {
                // The turn was handed over by the other side's miss and not won by a press, so
                // there is no press time to record.
                me->RecordQuizResult(QuizMgr_GetQuizKind(), 4, 1, 0, 0, -1);
            }
        }
    } else {
        VsEvent(early ? VS_RIVAL_CORRECT : VS_RIVAL_CORRECT_LATER, 0);
    }
    RecordStat(own, 1, pressTime);
    // A plain or technical question won on the second chance has outcomes of its own, 6 for the
    // own side and 5 for the rival, instead of 1 and 2.
    GameMgr_SetQuizOutcome(own ? (plainLike && !FirstTurn() ? 6 : 1) : (plainLike && !FirstTurn() ? 5 : 2));
    if (own) {
        RecordAnswerStat(0, 10, 0);
    }
    // Frames become seconds: 90 frames left are logged as 1.50.
    BookLog_Printf("-O%s,%.2f", own ? "M" : "R", double(m_fTimeLeft) / 60.0);
    PlayJudgeEffect(QJUDGE_CORRECT, s, 0, 0);
}

// ---- [miss]

void CQuizHayaoshi::UndoFade(int32_t near)
{
    ScreenFade_StopHeartbeat();
    if (!ScreenFade_IsSwitching() && !m_iFadeHandled) {
        if (Rematch()) {
            GameMgr_PlayMatchBgm(0, near);
        }
        return;
    }
    m_iFadeHandled = 0;
    if (Rematch()) {
        GameMgr_PlayMatchBgm(1, near);
    }
    ScreenFade_ClearSwitch();
    EndAnswer(1);
    PostFilter_Off();
}

// Shared by a wrong answer (wrong set) and by no answer (wrong 0). It books points, statistics,
// outcome and effects; where the quiz goes next is left to AfterMiss once the result has been
// shown.
void CQuizHayaoshi::OnMiss(int32_t wrong)
{
    const int32_t own = m_iOwnTurn;
    const int32_t s = Side();
    const int32_t first = FirstTurn();
    const int32_t plainLike = m_iVariant == HVAR_PLAIN || m_iVariant == HVAR_TECH;
    if (m_iVariant == HVAR_TECH) {
        FastTechSystem_Stop();
    } else {
        m_pPanel->m_bRevealRun = 1;
    }
    m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    // After a first plain or technical miss the other side still answers the same question, so the
    // captions stay off.
    m_pPanel->Command(first && plainLike ? ANSCMD_CAPTIONS_OFF : ANSCMD_CAPTIONS_ON, 0, 0);
    QuizMgr_ReqCharaReaction(wrong ? 6 : 7, s, m_iTimeClass, 0);
    const int32_t pressTime = own ? m_Race.m_iSelfTime : m_Race.m_iRivalTime;
    // Has to be worked out before SelfMiss or RivalMiss below raises the count, or a side's first
    // miss would be logged as a later one.
    const int32_t early = PenaltyVariant()
                              ? (own ? HayaoshiCommonDsp_GetMissCount() : HayaoshiCommonDsp_GetRivalMissCount()) == 0
                              : first;
    VsEvent(own ? (early ? VS_OWN_MISS : VS_OWN_MISS_LATER) : (early ? VS_RIVAL_MISS : VS_RIVAL_MISS_LATER), 0);
    CPlayerData* me = Game_GetMyPlayerData();
    if (own && !m_iTutorial && me != nullptr) {
        if (wrong && plainLike && !first) {
            me->RecordQuizResult(QuizMgr_GetQuizKind(), 4, 2, 0, 0, -1);
        } else {
            me->RecordQuizResult(QuizMgr_GetQuizKind(), 4, 2, pressTime, 1, -1);
        }
    }
    RecordStat(own, 0, pressTime);
    UndoFade(own && first && plainLike ? 0 : GameMgr_IsMyReach(10));
    int32_t ownOut = 0, rivalOut = 0;
    if (plainLike) {
        if (first) {
            // Only the side that won the race risks 10 points; missing the second chance costs
            // nothing.
            QuizMgr_Event(own ? 2 : 3, -10, 0, 0);
            if (own) {
                Lamp_SetPattern(15);
            }
        }
    } else {
        if (own) {
            Lamp_SetPattern(15);
            HayaoshiCommonDsp_SelfMiss();
        } else {
            HayaoshiCommonDsp_RivalMiss();
        }
        // Read after the miss has been counted, so it tells whether this very miss put the side
        // out.
        ownOut = HayaoshiCommonDsp_IsDisqualified();
        rivalOut = HayaoshiCommonDsp_IsRivalDisqualified();
        if (own ? ownOut : rivalOut) {
            // The 10 points go to the opponent of the disqualified side: event 3 for the rival
            // when the own side is out, 2 when the rival is.
            QuizMgr_Event(own ? 3 : 2, 10, 0, 3);
            GameMgr_SetMissFlag();
        }
    }
    if (wrong) {
        if (rivalOut) {
            m_iOwnResult = 1;
        } else if ((own && first && plainLike) || ownOut) {
            m_iOwnResult = 2;
        }
    }
    // Outcomes: plain and technical only after the second chance; the penalty variants always.
    if (plainLike) {
        if (!first) {
            GameMgr_SetQuizOutcome(own ? 4 : 3);
        }
    } else if (wrong) {
        GameMgr_SetQuizOutcome(own ? (ownOut ? kPenaltyWrong.ownOut : kPenaltyWrong.own)
                                   : (rivalOut ? kPenaltyWrong.rivalOut : kPenaltyWrong.rival));
    } else {
        GameMgr_SetQuizOutcome(own ? (first ? 3 : 5) : (first ? 4 : 6));
    }
    if (wrong) {
        if (own && (PenaltyVariant() || first)) {
            RecordAnswerStat(1, 10, 0);
        }
        if (rivalOut) {
            RecordAnswerStat(1, 10, 1);
        }
    }
    // Wrong answers log -X and missing ones -T, followed by the side: an own wrong answer gives
    // -XM, a rival's timeout -TR.
    BookLog_Printf(wrong ? "-X%s" : "-T%s", own ? "M" : "R");
    PlayJudgeEffect(wrong ? QJUDGE_WRONG : QJUDGE_TIMEUP, s, 0, 0);
    if (ownOut || rivalOut) {
        HayaoshiCommonDsp_Show(2);
    }
    QuizFinishSync_Command(0, 0, 0, 0);
    // The picture is opened fully only when the question is over; while both sides are still in,
    // it would give the answer away before the next race.
    if (m_iVariant == HVAR_VISUAL && (ownOut || rivalOut)) {
        FastPanelSystem_SetOpenRate(1.0f);
    }
}

// Decides between another chance and the end. Plain and technical questions allow one turn for
// each side and end with result 3 when both miss; the penalty variants race again until someone is
// disqualified, which gives result 2 if that is the own side and 1 if it is the rival.
void CQuizHayaoshi::AfterMiss()
{
    if (m_iVariant == HVAR_PLAIN || m_iVariant == HVAR_TECH) {
        if (FirstTurn()) {
            RequestState(BUZZ_TURN_MOVE, 0);
        } else {
            SetQuizResult(3);
            RequestState(BUZZ_END, 0);
        }
        return;
    }
    const int32_t ownOut = HayaoshiCommonDsp_IsDisqualified();
    if (!ownOut && !HayaoshiCommonDsp_IsRivalDisqualified()) {
        m_pPanel->Command(ANSCMD_REARM, 0, 0);
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        NextAnswerSerial();
        RequestState(BUZZ_RACE, 0);
        return;
    }
    SetQuizResult(ownOut ? 2 : 1);
    RequestState(BUZZ_END, 0);
}

// ---- [turn move, time up, end]

void CQuizHayaoshi::EnterTurnMove()
{
    m_pPanel->Command(ANSCMD_REARM, 0, 0);
    QuizFx_PlayVoice("system_mirk/mirk_000000043.adx", 1315);
    // m_iOwnTurn still names the side that missed, so 0 means that the turn comes to the own side.
    // UpdateState reads it the same way after 100 frames, and it changes only when the new answer
    // turn is entered.
    if (m_iOwnTurn == 0) {
        QuizFx_PlaySe("se/14_TurnIdou_M.adx", 15);
        QuizFx_Show(m_TurnGroup.GetSprite(1), 0);
    } else {
        QuizFx_PlaySe("se/15_TurnIdou_Y.adx", 16);
        QuizFx_Show(m_TurnGroup.GetSprite(0), 0);
    }
    NextAnswerSerial();
}

void CQuizHayaoshi::EnterTimeUp()
{
    if (m_iVariant == HVAR_TECH) {
        FastTechSystem_Stop();
    } else {
        m_pPanel->m_bRevealRun = 1;
    }
    PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
    // Nobody pressed: no points are moved here, and m_iOwnResult isn't touched, so EnterEnd won't
    // record a win for this question.
    SetQuizResult(4);
    VsEvent(VS_NOBODY, 0);
    GameMgr_SetQuizOutcome(8);
    BookLog_Printf("%s", "-T/O");
}

void CQuizHayaoshi::ReopenWindow()
{
    // Called at the regular end and again from the destructor; the flag makes the second call do
    // nothing.
    if (m_iWindowOpen) {
        return;
    }
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(7000);
        w->Request(1);
    }
    m_iWindowOpen = 1;
}

void CQuizHayaoshi::EnterEnd()
{
    m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    // The race is no longer needed once the result has been shown; Draw and Update still run on it
    // during the closing frames.
    m_Race.Clear();
    if (m_iVariant == HVAR_VISUAL) {
        FastPanelSystem_SetOpenRate(1.0f);
    }
    CPlayerData* me = Game_GetMyPlayerData();
    if (!m_iTutorial && me != nullptr) {
        me->RecordQuizResult(QuizMgr_GetQuizKind(), 0, m_iOwnResult == 1 ? 1 : 0, -1, -1, -1);
    }
}

// Shuts down in two steps: the variant's systems first, for a visual question only after its
// picture has stood for 40 frames, then the window and Finish. The closing NextStep leaves step 1,
// so Finish isn't called twice.
void CQuizHayaoshi::UpdateEnd()
{
    if (m_iSubStep == 0) {
        if (m_iVariant == HVAR_VISUAL && GetStateTime() <= kEndVisualFrames) {
            return;
        }
        EndVariant();
        NextStep();
        return;
    }
    if (m_iSubStep == 1 && GetStateTime() > kEndLastFrames) {
        ReopenWindow();
        Finish();
        NextStep();
    }
}

// ---- [states]

void CQuizHayaoshi::InitState()
{
    switch (GetState()) {
    case BUZZ_INTRO: EnterIntro(); break;
    case BUZZ_RACE: EnterRace(); break;
    case BUZZ_OWN_ANSWER: EnterOwnAnswer(); break;
    case BUZZ_RIVAL_ANSWER: EnterRivalAnswer(); break;
    case BUZZ_JUDGE: EnterJudge(); break;
    // The second argument is 0 when a screen fade is already switching and 1 when it isn't.
    case BUZZ_MATCH_POINT: StartAnswer(m_iOwnTurn, ScreenFade_IsSwitching() ? 0 : 1); break;
    case BUZZ_TIME_UP: EnterTimeUp(); break;
    case BUZZ_CORRECT: OnCorrect(); break;
    case BUZZ_WRONG: OnWrong(); break;
    case BUZZ_NO_ANSWER: OnNoAnswer(); break;
    case BUZZ_TURN_MOVE: EnterTurnMove(); break;
    case BUZZ_END: EnterEnd(); break;
    case BUZZ_TUTORIAL_PRESS: EnterTutorialPress(); break;
    case BUZZ_TUTORIAL_MISS: EnterTutorialMiss(); break;
    case BUZZ_TUTORIAL_VARIANT: EnterTutorialVariant(); break;
    default: break;
    }
}

void CQuizHayaoshi::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case BUZZ_INTRO: UpdateIntro(); break;
    case BUZZ_RACE: UpdateRace(); break;
    case BUZZ_OWN_ANSWER: UpdateOwnAnswer(); break;
    case BUZZ_RIVAL_ANSWER: UpdateRivalAnswer(); break;
    case BUZZ_JUDGE:
        // The answer stands for 30 frames before the verdict, which gives the reaction requested
        // by EnterJudge time to show.
        if (t > kJudgeFrames) {
            RequestState(m_pPanel->Judge() == JUDGE_CORRECT ? BUZZ_CORRECT : BUZZ_WRONG, 0);
        }
        break;
    case BUZZ_MATCH_POINT:
        if (UpdateAnswerTiming()) {
            if (m_pPanel->Judge() == JUDGE_CORRECT) {
                RequestState(BUZZ_CORRECT, 0);
                EndAnswer(0);
            } else {
                RequestState(BUZZ_WRONG, 0);
                ScreenFade_ClearSwitch();
                EndAnswer(1);
                // The fade has just been cleared, so this flag is what tells UndoFade that the
                // music has to come back.
                m_iFadeHandled = 1;
            }
        }
        break;
    case BUZZ_TIME_UP:
        if (t > kTimeUpFrames) {
            RequestState(BUZZ_END, 0);
        }
        break;
    case BUZZ_CORRECT:
        if (t > kResultFrames) {
            RequestState(BUZZ_END, 0);
        }
        break;
    case BUZZ_WRONG:
    case BUZZ_NO_ANSWER:
        // Both kinds of miss stay on screen for 90 frames and then share the decision in
        // AfterMiss.
        if (t > kResultFrames) {
            AfterMiss();
        }
        break;
    case BUZZ_TURN_MOVE:
        if (t > kTurnMoveFrames) {
            RequestState(m_iOwnTurn == 0 ? BUZZ_OWN_ANSWER : BUZZ_RIVAL_ANSWER, 0);
        }
        break;
    case BUZZ_END: UpdateEnd(); break;
    case BUZZ_TUTORIAL_PRESS: UpdateTutorialPress(); break;
    case BUZZ_TUTORIAL_MISS: UpdateTutorialMiss(); break;
    case BUZZ_TUTORIAL_VARIANT: UpdateTutorialVariant(); break;
    default: break;
    }
}

void CQuizHayaoshi::ExitState()
{
    switch (GetState()) {
    case BUZZ_INTRO: ExitIntro(); break;
    case BUZZ_RACE:
        HideCover();
        if (m_iRevealSoundPort >= 0) {
            // Paused and not stopped, because a miss in a penalty variant can reopen the race, and
            // EnterRace then resumes the sound where it was.
            SoundMgr_PausePort(m_iRevealSoundPort);
        }
        // The tutorial's race starts no time limit, text or lamp pattern in EnterRace, so there is
        // nothing of these to take back.
        if (!m_iTutorial) {
            StopTimeLimit();
            QuizMgr_ClearText();
            Lamp_Reset();
        }
        break;
    case BUZZ_OWN_ANSWER:
        // Input is switched off on leaving by any route, so the panel takes no more entries while
        // the answer is judged.
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        StopTimeLimit();
        StopSeqTimeout();
        QuizMgr_ClearText();
        QuizMgr_SetAnswerType(0);
        break;
    case BUZZ_RIVAL_ANSWER:
        StopTimeLimit();
        StopSeqTimeout();
        QuizMgr_ClearText();
        break;
    case BUZZ_TURN_MOVE: CpuParam_SetupQuiz(0); break;
    default: break;
    }
}
