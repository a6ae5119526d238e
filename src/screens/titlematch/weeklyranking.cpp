// weeklyranking.cpp -- the weekly result screen: its parts, states, skip, notices, sounds and exit
//
// [parts] [life] [states] [exit] [free functions]
#include "screens/titlematch/weeklyranking.h"

#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/screenhelpers.h"
#include "graphicscore/jbmatrix.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/titlematch/weeklyranking_local.h"

using namespace weekly;

namespace {

// Runs the weekly result as a chain of timed states, from the wait for the distribution to the
// exit, and owns its sprites and notices. Main takes the skip, runs the current state's row of
// kPhases, then advances the notices and the active parts; Draw puts out parts, texts and graph. A
// state ends by its row's frames, which brings in the row's leave method, or by Enter. m_bEntered
// ties this together: it stays set until StartClock ends the entry work, and an Enter made before
// that passes over the leave. Some bonuses are added in leave methods, so the way out decides what
// is counted.
constexpr char kBank[] = "proranking_result";
constexpr char kChart[] = "proranking_result/PXC/Wzv3_Weekly_ProRanking";
constexpr char kTexture[] = "proranking_result/TEX/Wzv3_Weekly_ProRanking";
// One name for each part index: the constructor pairs entry i with m_aPart[i], so the order here
// must follow the WPART_ values.
const char* const kPartAnims[WEEKLY_PARTS] = {
    "Wzv3_Weekly_ProRanking",
    "Wzv3_Total_Counter",
    "Wzv3_Balloon_Player",
    "Wzv3_Balloon_top20",
    "Wzv3_Balloon_top60",
    "Wzv3_Balloon_SP01",
    "Wzv3_Balloon_SP01",
    "Wzv3_Ranking_Gauge_Computing",
    "Wzv3_Ranking_Gauge_NW",
    "Wzv3_Ranking_Score_Plate",
    "Wzv3_Ranking_Bonus_Baloon",
    "Wzv3_Ranking_Gauge_NWGauge_Flash_Flex",
    "Wzv3_Ranking_Gauge_NWGauge_Flash",
    "Wzv3_Ranking_Gauge_Top_Low",
    "Wzv3_Doubles_Bonus_01",
};
constexpr int32_t kPartPriority = 4600;
constexpr int32_t kLayer = 61;

// Frames of the states' steps.
constexpr float kFetchLimit = 3600.0f;
constexpr float kIntroNotices = 45.0f, kIntroEnd = 60.0f;
constexpr float kCounterIn = 75.0f, kDoublesBonus = 60.0f, kLineFrames = 15.0f, kPageHold = 45.0f;
constexpr float kCounterFade = 20.0f, kCounterFadeEnd = 90.0f, kRateBalloon = 80.0f;
constexpr float kRateBonusAdd = 14.0f, kRateBonusEnd = 150.0f, kNoticeFrames = 360.0f;
constexpr float kBalloonFade = 15.0f, kBalloonsEnd = 90.0f, kBordersEnd = 240.0f;
constexpr float kChanceIn = 30.0f, kChanceHold = 180.0f, kHold = 240.0f;
constexpr float kLeaving = 100.0f, kEnd = 120.0f;
// Must stay above the length of the states that a skip may end this way. The longest are the hold
// and the borders with 240 frames; the fetch's 3600 do not matter, as a skip is ignored there.
constexpr float kSkipped = 1000.0f;

constexpr Cue kIntroCue = {"se/Window_Hanyou.adx", 2, 368};
constexpr Cue kSlideInCue = {"se/slide_in.adx", 2, 498};
constexpr Cue kNoticeCue = {"se/Kikon.adx", 2, 294};
constexpr Cue kDoublesCue = {"se/yoro_window.adx", 2, 516};
constexpr Cue kTypingCue = {"se/typing.adx", 2, 514};
constexpr Cue kRateBonusCue = {"se/412_results.adx", 2, 70};
constexpr Cue kChanceCue = {"se/window_hyouji.adx", 2, 515};
constexpr Cue kExitCue = {"se/389_bankbook_prizemove.adx", 2, 55};

void Play(const Cue& cue) { PlayCue(cue); }

// What a skip does in a state: ends its wait and stays for the next state, ends it and is used up
// (the bar opened again), or nothing; the rest handle it themselves.
enum SkipRule : int32_t { SKIP_IGNORED, SKIP_PENDING, SKIP_CONSUMED, SKIP_OWN };

// Pending and consumed differ in what happens to m_bSkip. One skip in the counter fade also ends
// the rate balloon, because both are pending, and is used up in the rate bonus, where the bar
// opens again. The fetch and notices 85 and 93 fall to the default and run their course.
SkipRule SkipRuleOf(int32_t state)
{
    switch (state) {
    case WRANK_COUNTER_IN:
    case WRANK_DOUBLES_FIRST:
    case WRANK_DOUBLES_SECOND:
    case WRANK_RATE_BALLOON:
    case WRANK_COUNTER_FADE:
    case WRANK_BORDERS:
    case WRANK_WAIT: return SKIP_PENDING;
    case WRANK_INTRO:
    case WRANK_RATE_BONUS:
    case WRANK_BALLOONS:
    case WRANK_CHANCE:
    case WRANK_NEXT_CHANCE:
    case WRANK_HOLD: return SKIP_CONSUMED;
    case WRANK_PAGE:
    case WRANK_NOTICE_92:
    case WRANK_EXIT: return SKIP_OWN;
    default: return SKIP_IGNORED;
    }
}

} // namespace

// ---- [parts] -----------------------------------------------------------------------------------

void CWeeklyRanking::SetupParts()
{
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    for (int32_t i = 0; i < WEEKLY_PARTS; ++i) {
        CSprite& p = m_aPart[i];
        p.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(m_aPartName[i].GetText()), DataBankMgr_GetTex(kTexture),
                1, 1.0f, kPartPriority);
        p.SetVisible(1);
        p.SetClip(0);
        p.SetFrame(0.0f);
        p.SetMatrix(&identity);
        p.Evaluate(0);
        p.SetLoop(0);
        m_aPartActive[i] = 0;
    }
    // Comes before the line for the upper balloon, which this loop would otherwise overwrite.
    for (int32_t i = 1; i < WEEKLY_PARTS; ++i) {
        m_aPart[i].SetPriority(m_aPart[WPART_BASE].GetPriority() - 2);
    }
    m_aPart[WPART_UPPER].SetPriority(m_aPart[WPART_LOWER].GetPriority() - 10);
    m_aPart[WPART_PLAYER].SetAlpha(1.0f);
    m_aPart[WPART_LOWER].SetAlpha(1.0f);
    m_aPart[WPART_PLATE].SetAlpha(0.0f);
}

// Sets a part to a clip and frame and marks it active, so that Main advances it. Several calls in
// a row on one part pose it by different clips, and the clip of the last call is the one left
// running.
void CWeeklyRanking::Show(int32_t part, int32_t clip, float frame)
{
    CSprite& p = m_aPart[part];
    p.SetVisible(1);
    m_aPartActive[part] = 1;
    p.SetClip(clip);
    // The clip is set first because the length read here is that of the current clip.
    p.SetFrame(frame < 0.0f ? float(p.GetClipLength()) : frame); // a place before the start: the clip's end
    p.Evaluate(0);
    p.SetSpeed(1.0f);
}

void CWeeklyRanking::ShowAtEnd(int32_t part, int32_t clip) { Show(part, clip, -1.0f); }

void CWeeklyRanking::HidePart(int32_t part)
{
    // Clears the active mark too; otherwise Main would go on advancing a part that is not seen.
    m_aPart[part].SetVisible(0);
    m_aPartActive[part] = 0;
}

void CWeeklyRanking::ReopenSkipBar() { SkipBar_Open(2000, 932.0f, 688.0f); }

// The caller owns the box and has to release it through CloseNotice. A number without a message
// gives null, which the states accept: they wait out their time or go on without a box.
CSysDialog* CWeeklyRanking::OpenNotice(int32_t number)
{
    Play(kNoticeCue);
    CSysDialog* d = new CSysDialog{};
    if (SysDialog_Open(d, 1, number, 3000, nullptr, 0) == 0) {
        DebugLog("WeeklyRanking: message 1_%03d is not defined\n", number);
        delete d;
        return nullptr;
    }
    return d;
}

// Starts the closing animation and leaves the box allocated, so Main and Draw can still show it
// going away. CloseNotice is the one that frees it.
void CWeeklyRanking::DismissNotice(CSysDialog* dialog)
{
    if (dialog != nullptr) {
        SysDialog_StartClose(dialog);
    }
}

// Resets the owner's pointer, so Kill and the destructor can both call this for the same box.
void CWeeklyRanking::CloseNotice(CSysDialog** dialog)
{
    if (*dialog != nullptr) {
        SysDialog_Close(*dialog);
        delete *dialog;
        *dialog = nullptr;
    }
}

// ---- [life] ------------------------------------------------------------------------------------

CWeeklyRanking::CWeeklyRanking(PnTask* parent, int32_t doubles) : CScreenTask(parent), m_bDoubles(doubles)
{
    WeeklySectorStatus_Reset(&m_SectorReq);
    for (int32_t i = 0; i < WEEKLY_PARTS; ++i) {
        // The names have to be ready before Setup, whose SetupParts looks the animations up by
        // them. The bank is requested and flushed before Setup for the same reason.
        m_aPartName[i] = (std::string(kBank) + "/PXA/" + kPartAnims[i]).c_str();
    }
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_Flush();
    SkipBar_Reset();
    Setup();
}

CWeeklyRanking::~CWeeklyRanking()
{
    CloseNotice(&m_pDialog85);
    CloseNotice(&m_pDialog93);
    CloseNotice(&m_pDialog92);
    DataBankMgr_ReqFree(kBank, 0);
}

void CWeeklyRanking::Setup()
{
    SetupParts();
    // The order matters: CalcWeeklyPower works on the award, rate and notice flags that
    // LoadPlayerFigures stores.
    LoadPlayerFigures();
    CalcWeeklyPower();
    m_iPrevState = WRANK_FETCH;
    ChangePhase(kPhases, WRANK_FETCH);
    // Makes the first Main treat the fetch as just entered, so the request goes out then and not
    // in the constructor.
    m_bEntered = true;
}

void CWeeklyRanking::Kill()
{
    CScreenTask::Kill();
    // Only the boxes this screen opened are closed; the banks go with the destructor.
    CloseNotice(&m_pDialog85);
    CloseNotice(&m_pDialog93);
    CloseNotice(&m_pDialog92);
}

// Changes the state from inside a step. A state that has started its clock is left through
// ChangePhase, which brings in its leave; one that is still on its entry is passed over by a plain
// Go. Skipped doubles bonuses depend on this, since AddPairBonus is a leave method.
void CWeeklyRanking::Enter(int32_t state)
{
    // Taken before the change, because StateWait picks its next state by where it came from.
    m_iPrevState = m_Phase.Phase();
    if (m_bEntered) {
        // Left on its entry, before the entry's work: the state never ran, so nothing of what it does
        // as its frames end (the trace sees the change at the runner's end of the frame).
        m_Phase.Go(state);
    } else {
        ChangePhase(kPhases, state);
    }
    m_bEntered = true;
}

// The entry's work done: the state's frames count from the next frame on (the entry's own frame, the
// frame after the change, does not count in them).
void CWeeklyRanking::StartClock()
{
    // Cleared after the entry's work is done. Until then Enter takes the state as one that has not
    // run.
    m_bEntered = false;
    m_Phase.Go(m_Phase.Phase()); // the clock restarts in the state: no change, so neither its leave nor its enter
}

// A state's frames moved on to the given count (a skip, the exit's end).
void CWeeklyRanking::SetFrames(float frames) { m_Phase.Add(frames - m_Phase.Frames()); }

void CWeeklyRanking::Main()
{
    if (SkipBar_CheckSkip()) {
        m_bSkip = 1;
        SkipBar_Close(1);
    }
    // On the entry frame a skip is kept in m_bSkip but not acted on, so the entry's work is not
    // cut off. The next frame applies it.
    const bool entry = m_bEntered;
    if (!entry && m_bSkip) {
        const SkipRule rule = SkipRuleOf(m_Phase.Phase());
        if (rule == SKIP_PENDING || rule == SKIP_CONSUMED) {
            // Done before RunRows, so the state can end in the same frame.
            SetFrames(kSkipped);
        }
        if (rule == SKIP_CONSUMED) {
            m_bSkip = 0;
            ReopenSkipBar();
        }
    }
    // A copy for the steps: StartClock and Enter change m_bEntered while a step is still running.
    m_bPhaseEntry = entry;
    if (Row(kPhases, m_Phase.Phase()) == nullptr) {
        DebugLog("WeeklyRanking: no state %d\n", m_Phase.Phase());
    }
    const int32_t before = m_Phase.Phase();
    RunRows(kPhases);
    // Catches a change made by the row's own frames. After an Enter m_bEntered is already set, so
    // the state before, which Enter stored, is not overwritten here.
    if (m_Phase.Phase() != before && !m_bEntered) { // on by its row's frames
        m_iPrevState = before;
        m_bEntered = true;
    }
    for (CSysDialog* d : {m_pDialog92, m_pDialog85, m_pDialog93}) {
        if (d != nullptr) {
            SysDialog_Update(d);
        }
    }
    for (int32_t i = 0; i < WEEKLY_PARTS; ++i) {
        if (m_aPartActive[i]) {
            m_aPart[i].UpdateScaled(1.0f);
            m_aPart[i].Evaluate(0);
        }
    }
}

void CWeeklyRanking::Draw()
{
    // On the game result's layer (the distribution notice's too): the texts and the graph drawn on
    // the layer the result's own draw left current stood behind the base.
    QuizDrawScope layer(kLayer);
    for (CSprite& p : m_aPart) {
        p.Draw(nullptr);
    }
    if (m_Phase.Phase() != WRANK_EXIT) {
        DrawTexts();
        // A valid flag alone is not enough: the graph needs counts and borders, which are there
        // once the reply has been read. The intro is left out because its leave method works out
        // the figures first.
        if (m_Phase.Phase() != WRANK_INTRO && m_bValid && m_bReplyRead) {
            DrawGraph();
        }
    }
    for (CSysDialog* d : {m_pDialog85, m_pDialog93, m_pDialog92}) {
        if (d != nullptr) {
            SysDialog_Draw(d);
        }
    }
}

// ---- [states] ----------------------------------------------------------------------------------
//
// Each state with its frames and the state after. A state does its entry work in the frame after
// the change (StartClock) and its frames count from the frame after that; what it does as they end
// is its row's leave. The notice 92, the page and the wait (its length set by the state before it)
// wait or branch in their steps, as do the fetch (for the answer, at most its row's frames) and the
// exit (its end once its row's frames have passed); a state left at once on its entry goes on by
// Enter.

const ScreenPhase<CWeeklyRanking> CWeeklyRanking::kPhases[19] = {
    {WRANK_FETCH, "fetch", kFetchLimit, WRANK_FETCH, &CWeeklyRanking::StateFetch},
    {WRANK_INTRO, "intro", AtFrames(kIntroEnd), WRANK_COUNTER_IN, &CWeeklyRanking::StateIntro, nullptr,
     &CWeeklyRanking::IntroShown},
    {WRANK_COUNTER_IN, "counter in", AtFrames(kCounterIn), WRANK_NOTICE_92, &CWeeklyRanking::StateCounterIn, nullptr,
     &CWeeklyRanking::CounterShown},
    {WRANK_NOTICE_92, "notice 92", 0.0f, WRANK_NOTICE_92, &CWeeklyRanking::StateNotice92},
    {WRANK_DOUBLES_FIRST, "doubles first", AtFrames(kDoublesBonus), WRANK_DOUBLES_SECOND,
     &CWeeklyRanking::StateDoublesFirst, nullptr, &CWeeklyRanking::AddPairBonus1},
    {WRANK_DOUBLES_SECOND, "doubles second", AtFrames(kDoublesBonus), WRANK_PAGE, &CWeeklyRanking::StateDoublesSecond,
     nullptr, &CWeeklyRanking::AddPairBonus2},
    {WRANK_PAGE, "page", 0.0f, WRANK_PAGE, &CWeeklyRanking::StatePage},
    {WRANK_WAIT, "wait", 0.0f, WRANK_WAIT, &CWeeklyRanking::StateWait},
    {WRANK_COUNTER_FADE, "counter fade", kCounterFadeEnd, WRANK_RATE_BALLOON, &CWeeklyRanking::StateCounterFade,
     nullptr, &CWeeklyRanking::CounterFaded},
    {WRANK_RATE_BALLOON, "rate balloon", AtFrames(kRateBalloon), WRANK_RATE_BONUS, &CWeeklyRanking::StateRateBalloon,
     nullptr, &CWeeklyRanking::RateBalloonShown},
    {WRANK_RATE_BONUS, "rate bonus", AtFrames(kRateBonusEnd), WRANK_NOTICE_85, &CWeeklyRanking::StateRateBonus},
    {WRANK_NOTICE_85, "notice 85", AtFrames(kNoticeFrames), WRANK_NOTICE_93, &CWeeklyRanking::StateNotice85, nullptr,
     &CWeeklyRanking::EndNotice85},
    {WRANK_NOTICE_93, "notice 93", AtFrames(kNoticeFrames), WRANK_BALLOONS, &CWeeklyRanking::StateNotice93, nullptr,
     &CWeeklyRanking::EndNotice93},
    {WRANK_BALLOONS, "balloons", AtFrames(kBalloonsEnd), WRANK_BORDERS, &CWeeklyRanking::StateBalloons, nullptr,
     &CWeeklyRanking::BalloonShown},
    {WRANK_BORDERS, "borders", AtFrames(kBordersEnd), WRANK_CHANCE, &CWeeklyRanking::StateBorders},
    {WRANK_CHANCE, "chance", kChanceIn, WRANK_WAIT, &CWeeklyRanking::StateChance, nullptr,
     &CWeeklyRanking::ChanceShown},
    {WRANK_NEXT_CHANCE, "next chance", kChanceIn, WRANK_CHANCE, &CWeeklyRanking::StateNextChance, nullptr,
     &CWeeklyRanking::NextChanceShown},
    {WRANK_HOLD, "hold", kHold, WRANK_EXIT, &CWeeklyRanking::StateHold, nullptr, &CWeeklyRanking::HoldEnded},
    {WRANK_EXIT, "exit", kEnd, WRANK_EXIT, &CWeeklyRanking::StateExit},
};

// The rows take methods without arguments, so these four bind the values. The last argument is
// used when the state is passed over and has to name the same state as the row in kPhases.
void CWeeklyRanking::StateDoublesFirst() { StateDoubles(m_iPairBonus1, 1.0f, 9, WRANK_DOUBLES_SECOND); }
void CWeeklyRanking::StateDoublesSecond() { StateDoubles(m_iPairBonus2, 0.0f, 8, WRANK_PAGE); }
void CWeeklyRanking::StateNotice85() { StateNotice(&m_pDialog85, m_bDialog85, 85, WRANK_NOTICE_93); }
void CWeeklyRanking::StateNotice93() { StateNotice(&m_pDialog93, m_bDialog93, 93, WRANK_BALLOONS); }

void CWeeklyRanking::StateFetch()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        // On entry this sends the request. The call further down, after the poll, reads the
        // answer.
        RequestDistribution();
        StartClock();
        return;
    }
    if (!m_bValid) {
        Enter(WRANK_INTRO);
        return;
    }
    // Four ways lead out: the answer was read, the data turned out unusable, or the limit passed
    // with or without a finished poll. In each of them the intro follows; without usable data
    // m_bValid is 0 by then.
    if (!m_bReplyRead) {
        if (WeeklySectorStatus_Poll(&m_SectorReq) == 0) {
            // An answer that never comes does not hold the screen: the same limit as a failure.
            if (RowOver()) {
                DebugLog("WeeklyRanking: no distribution after %d frames\n", int32_t(kFetchLimit));
                m_bValid = 0;
                Enter(WRANK_INTRO);
            }
            return;
        }
        RequestDistribution();
        if (m_bReplyRead || !m_bValid) {
            Enter(WRANK_INTRO);
            return;
        }
    }
    if (RowOver()) {
        m_bValid = 0;
        Enter(WRANK_INTRO);
    }
}

void CWeeklyRanking::StateIntro()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        // The class picks the frame of clip 5, then clip 0 is started and left running.
        Show(WPART_BASE, 5, float(m_iClass));
        Show(WPART_BASE, 0, 0.0f);
        Show(WPART_FRAME, 0, 0.0f);
        Play(kIntroCue);
        // At or above the first place's power the target for the tenth place is passed over, so
        // the chance states start with the first place.
        if (m_iPowerAfter >= m_aTargetPower[2]) {
            m_iTarget = 2;
        }
        StartClock();
        return;
    }
    // From frame 45 on the rate digits are set up in each frame; at the row's end IntroShown takes
    // over.
    if (!RowOver() && m_Phase.Frames() >= kIntroNotices) {
        ShowRateDigits();
        m_bNoticesOn = 1;
    }
}

// The intro's end: the counter, the rate, the texts and the graph.
void CWeeklyRanking::IntroShown()
{
    if (!m_bValid) {
        m_fBalloonScale = 1.0f;
    }
    // The counter starts from the match award. The pair bonuses, the pages' lines and the rate
    // bonus are added to m_iTotal in later states.
    m_iTotal += m_iMatchAward;
    ShowCounter();
    ShowRateDigits();
    m_bTextsOn = 1;
    if (m_bValid) {
        // Called here for its results: it sets the rank and positions and may clear m_bValid,
        // which is why the flag is tested again below.
        DrawGraph();
    }
    if (!m_bValid) {
        if (!m_bEntry) {
            // Three outcomes without a graph: no entry shows its own part; a known reason (no
            // ranking id, few players, no graph possible) starts nothing; otherwise, as after a
            // timeout, the computing part is set going.
            Show(WPART_NO_ENTRY, 0, 0.0f);
        } else if (!m_bNoRankingId && !m_bFewData && !m_bGraphImpossible) {
            m_aPartActive[WPART_COMPUTING] = 1;
        }
    }
    m_bHeaderOn += 1;
    ShowAtEnd(WPART_BASE, 0);
    ShowAtEnd(WPART_FRAME, 0);
    ReopenSkipBar();
}

void CWeeklyRanking::StateCounterIn()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        Show(WPART_COUNTER, 0, 0.0f);
        Play(kSlideInCue);
        // Show does not touch the alpha, so it is set apart. StateCounterFade brings it up later.
        m_aPart[WPART_COUNTER].SetAlpha(0.0f);
        StartClock();
    }
}

void CWeeklyRanking::CounterShown() { ShowAtEnd(WPART_COUNTER, 0); }

// Has no frame limit of its own: the state lasts until the box no longer reports an answer other
// than 0. A box that could not be opened is null and lets the state go on at the next frame.
void CWeeklyRanking::StateNotice92()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        if (!m_bDialog92) {
            Enter(WRANK_DOUBLES_FIRST);
            return;
        }
        m_pDialog92 = OpenNotice(92);
        if (m_bSkip) {
            ReopenSkipBar();
        }
        m_bSkip = 0;
        StartClock();
        return;
    }
    if (m_pDialog92 != nullptr && SysDialog_GetAnswer(m_pDialog92) != 0) {
        // A skip starts the closing of the box and is used up here. The state itself is left in a
        // later frame, once the box is done.
        if (m_bSkip) {
            SysDialog_StartClose(m_pDialog92);
            m_bSkip = 0;
        }
        return;
    }
    ReopenSkipBar();
    m_bSkip = 0;
    Enter(WRANK_DOUBLES_FIRST);
}

void CWeeklyRanking::StateDoubles(int32_t bonus, float variant, int32_t clip, int32_t next)
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        // Leaving on the entry means that AddPairBonus does not run, so a singles game or a bonus
        // of 0 adds nothing to the total.
        if (bonus <= 0 || !m_bDoubles) {
            Enter(next);
            return;
        }
        Show(WPART_DOUBLES, 3, variant);
        Show(WPART_DOUBLES, clip, float(bonus));
        Show(WPART_DOUBLES, 0, 0.0f);
        Play(kDoublesCue);
        StartClock();
    }
}

void CWeeklyRanking::AddPairBonus(int32_t bonus)
{
    m_iTotal += bonus;
    ShowAtEnd(WPART_DOUBLES, 0);
}
void CWeeklyRanking::AddPairBonus1() { AddPairBonus(m_iPairBonus1); }
void CWeeklyRanking::AddPairBonus2() { AddPairBonus(m_iPairBonus2); }

// Shows one page of bonus lines and comes back to itself while FillBonusPage has more. Values
// gather in m_iPendingBonus over the pages and reach the total in one go after the last page.
void CWeeklyRanking::StatePage()
{
    const bool entry = m_bPhaseEntry;
    // Four lines take 15 * 4 + 45 = 105 frames; a page without lines still holds for 45.
    const float pageEnd = kLineFrames * float(m_iLineCount) + kPageHold;
    if (entry) {
        for (int32_t i = 0; i < m_iLineCount; ++i) {
            m_iPendingBonus += m_aLineValue[i];
        }
        m_iLinesTyped = 0;
        StartClock();
        return;
    }
    if (m_bSkip) {
        const float typed = kLineFrames * float(m_iLineCount);
        // The first skip jumps to the point where the lines are typed, the second past the end.
        // With four lines frame 20 goes to 60, and frame 70 goes to 106; the extra 1 is needed
        // because the end is tested with "greater than" 105.
        SetFrames(m_Phase.Frames() < typed ? typed : pageEnd + 1.0f);
        m_bSkip = 0;
        ReopenSkipBar();
    }
    // One sound at most in a frame. After a skip the remaining lines catch up over the next
    // frames.
    if (m_Phase.Frames() > kLineFrames * float(m_iLinesTyped) && m_iLinesTyped < m_iLineCount) {
        Play(kTypingCue);
        ++m_iLinesTyped;
    }
    if (m_Phase.Frames() > pageEnd) {
        if (FillBonusPage() > 0) {
            // Entering the same state again sets m_bEntered, so the new lines go through the
            // entry's work: they are added up and the typing count starts at 0.
            Enter(WRANK_PAGE);
            return;
        }
        if (m_iPendingBonus > 0) {
            m_iTotal += m_iPendingBonus;
            m_iPendingBonus = 0;
            ShowCounter();
        }
        m_fWaitLength = 30.0f;
        Enter(WRANK_WAIT);
    }
}

void CWeeklyRanking::StateWait()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        StartClock();
    } else if (m_Phase.Frames() > m_fWaitLength) {
        // The wait is shared by the bonus pages and the chance balloon, each of which sets
        // m_fWaitLength first. The state before tells which way to go on.
        Enter(m_iPrevState == WRANK_CHANCE ? WRANK_NEXT_CHANCE : WRANK_COUNTER_FADE);
    }
}

void CWeeklyRanking::StateCounterFade()
{
    const bool entry = m_bPhaseEntry;
    CSprite& counter = m_aPart[WPART_COUNTER];
    if (entry) {
        ShowAtEnd(WPART_COUNTER, 0);
        counter.SetAlpha(0.0f);
        StartClock();
        return;
    }
    // Rises to 1 over the first 20 frames; at frame 5 it is 0.25.
    counter.SetAlpha(m_Phase.Frames() / kCounterFade < 1.0f ? m_Phase.Frames() / kCounterFade : 1.0f);
}

// Sets the full alpha outright, so the counter does not depend on how far the fade had come when
// the state ended.
void CWeeklyRanking::CounterFaded() { m_aPart[WPART_COUNTER].SetAlpha(1.0f); }

void CWeeklyRanking::StateRateBalloon()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        // StateRateBonus makes the same test in other words, rate 10 or less or total 0 or less,
        // so the two states are passed over together.
        if (m_iRate < 11 || m_iTotal < 1) {
            HidePart(WPART_RATE);
            Enter(WRANK_RATE_BONUS);
            return;
        }
        Show(WPART_RATE, 0, 0.0f);
        StartClock();
    }
}

void CWeeklyRanking::RateBalloonShown()
{
    ShowAtEnd(WPART_RATE, 0);
    // What the rate adds on top of the total, leaving out the bonuses it does not apply to. A
    // total of 40 with 10 excluded and a rate of 15 gives 30 * 5 * 0.1 = 15. The cast keeps the
    // product in 64 bits.
    m_iPendingBonus = int32_t(float((int64_t(m_iTotal) - m_iExcludedBonus) * (m_iRate - 10)) * 0.1f);
}

void CWeeklyRanking::StateRateBonus()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        if (m_iRate <= 10 || m_iTotal <= 0) {
            Enter(WRANK_NOTICE_85);
            return;
        }
        Show(WPART_COUNTER, 16, 0.0f);
        StartClock();
        return;
    }
    // The flag is needed because the condition stays true for the rest of the state; without it
    // the sound would start again in each frame.
    if (m_Phase.Frames() >= kRateBonusAdd && !m_bRateBonusAdded) {
        m_bRateBonusAdded = 1;
        if (m_iPendingBonus > 0) {
            m_iTotal += m_iPendingBonus;
            m_iPendingBonus = 0;
            ShowCounter();
        }
        Play(kRateBonusCue);
    }
}

void CWeeklyRanking::StateNotice(CSysDialog** dialog, int32_t wanted, int32_t number, int32_t next)
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        if (!wanted) {
            Enter(next);
            return;
        }
        *dialog = OpenNotice(number);
        SkipBar_Close();
        // This does not cut the notice short, as SkipRuleOf ignores skips in both notice states.
        // The mark just waits for EndNotice.
        m_bSkip = 1; // the bar is to be opened again when the box goes
        StartClock();
    }
}

void CWeeklyRanking::EndNotice(CSysDialog* dialog)
{
    // The pointer stays set after this, so the box goes on being updated and drawn until Kill or
    // the destructor frees it.
    DismissNotice(dialog);
    if (m_bSkip) {
        ReopenSkipBar();
        m_bSkip = 0;
    }
}
void CWeeklyRanking::EndNotice85() { EndNotice(m_pDialog85); }
void CWeeklyRanking::EndNotice93() { EndNotice(m_pDialog93); }

void CWeeklyRanking::BalloonsAppear()
{
    m_fBalloonScale = 1.0f;
    // Here an end of the table counts for one side each: no upper balloon without a border above,
    // no lower one at the 100 label. DrawGraph sets both flags anew while it runs.
    m_bUpperBalloon = m_iUpperLabel != 0 ? 1 : 0;
    m_bLowerBalloon = m_iLowerLabel != 100 ? 1 : 0;
    m_bBalloonTextsOn = 1;
    ShowAtEnd(WPART_PLAYER, 0);
    if (m_bValid && m_iGraphMax != 0) {
        const float max = float(m_iGraphMax);
        // Clip 3 places a balloon by percent of the graph's width: a power of 450 with the right
        // end at 900 gives frame 50.
        Show(WPART_PLAYER, 3, float(int32_t(m_fPlayerPos * 100.0f)));
        Show(WPART_LOWER, 3, float(int32_t(float(m_iLowerPower) / max * 100.0f)));
        Show(WPART_UPPER, 3, float(int32_t(float(m_iUpperPower) / max * 100.0f)));
    } else {
        m_fPlayerPos = 0.0f;
    }
    Show(WPART_PLAYER, 4, 100.0f);
    Show(WPART_LOWER, 5, 100.0f);
    Show(WPART_UPPER, 5, 100.0f);
    for (int32_t part : {WPART_PLAYER, WPART_LOWER, WPART_UPPER}) {
        Show(part, 2, 0.0f);
    }
    // Placed but not yet seen: the player's balloon fades in during StateBalloons, the borders' in
    // StateBorders.
    for (int32_t part : {WPART_LOWER, WPART_UPPER, WPART_PLAYER}) {
        m_aPart[part].SetAlpha(0.0f);
    }
    m_bLowerText = m_bUpperText = 1;
}

void CWeeklyRanking::StateBalloons()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        // Without entry there are no borders or targets to show, so the borders and chance states
        // are passed over.
        if (!m_bEntry) {
            Enter(WRANK_HOLD);
            return;
        }
        BalloonsAppear();
        StartClock();
        return;
    }
    const float a = m_Phase.Frames() / kBalloonFade;
    m_aPart[WPART_PLAYER].SetAlpha(a < 1.0f ? a : 1.0f);
}

void CWeeklyRanking::BalloonShown() { m_aPart[WPART_PLAYER].SetAlpha(1.0f); }

void CWeeklyRanking::StateBorders()
{
    const bool entry = m_bPhaseEntry;
    // Built anew in each frame from the flags, with -1 for a balloon not in use, so the fade below
    // does not bring up one that DrawGraph has hidden.
    const int32_t used[2] = {m_bUpperBalloon ? WPART_UPPER : -1, m_bLowerBalloon ? WPART_LOWER : -1};
    if (entry) {
        // Set ahead of the check, so the message is switched on even if the state goes straight to
        // the hold.
        m_bBorderMsg = 1;
        if (!m_bValid) {
            Enter(WRANK_HOLD);
            return;
        }
        for (int32_t part : used) {
            if (part >= 0) {
                Show(part, 1, 0.0f);
                ShowAtEnd(part, 5);
                Show(part, 2, 0.0f);
            }
        }
        m_aPart[WPART_LOWER].SetAlpha(0.0f);
        m_aPart[WPART_UPPER].SetAlpha(0.0f);
        m_bLowerText = m_bUpperText = 1;
        StartClock();
        return;
    }
    const float a = m_Phase.Frames() / kBalloonFade;
    const bool end = m_Phase.Frames() >= kBordersEnd;
    for (int32_t part : used) {
        if (part >= 0) {
            m_aPart[part].SetAlpha(end || a >= 1.0f ? 1.0f : a);
        }
    }
}

// Moves m_iTarget on to the first target close enough and leaves it there; 3 means none. With the
// tenth place at 5000, a reach of 300 and a power of 4800 the gap of 200 fits. The index is tested
// first, so the arrays are not read at 3.
int32_t CWeeklyRanking::ChooseTarget()
{
    while (m_iTarget <= 2 && m_aTargetPower[m_iTarget] - m_iPowerAfter > m_aTargetReach[m_iTarget]) {
        ++m_iTarget;
    }
    return m_iTarget;
}

// Looks ahead like ChooseTarget but leaves m_iTarget alone, because StateNextChance still has to
// decide whether to move on.
int32_t CWeeklyRanking::NextTarget() const
{
    if (m_iTarget >= 2) {
        return 3;
    }
    for (int32_t j = m_iTarget + 1; j <= 2; ++j) {
        if (m_aTargetPower[j] - m_iPowerAfter <= m_aTargetReach[j]) {
            return j;
        }
    }
    return 3;
}

void CWeeklyRanking::StateChance()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        // ChooseTarget stands first, so m_iTarget is settled even when one of the other conditions
        // ends the state. Past this line the index is 1 or 2 and the division by m_iGraphMax has a
        // divisor other than 0.
        if (ChooseTarget() == 3 || !m_bValid || m_iGraphMax == 0) {
            Enter(WRANK_HOLD);
            return;
        }
        m_bChanceMsg = 1;
        // Tells ChanceShown that a balloon really came in.
        m_bChanceIn = 1;
        m_bBorderMsg = 0;
        if (!m_bTargetHidesBorders) {
            Show(WPART_UPPER, 1, 0.0f);
            Show(WPART_LOWER, 1, 0.0f);
        }
        const int32_t target = m_aTargetPower[m_iTarget];
        m_bTargetReached = m_iPowerAfter >= target ? 1 : 0;
        // A target already reached is marked at the player's own power, one still ahead at the
        // target's power.
        const int32_t at = m_bTargetReached ? m_iPowerAfter : target;
        Show(WPART_CHANCE, 3, float(int32_t(float(at) / float(m_iGraphMax) * 100.0f)));
        Show(WPART_CHANCE, 0, 0.0f);
        Play(kChanceCue);
        StartClock();
    }
}

// The chance balloon in: its texts, the borders it hides, the target's mark, then the wait.
void CWeeklyRanking::ChanceShown()
{
    // Left for the hold without a target (none to reach, no graph): no balloon came in.
    if (m_bChanceIn == 0) {
        return;
    }
    m_bChanceIn = 0;
    CSprite& chance = m_aPart[WPART_CHANCE];
    m_bChanceTexts = 1;
    if (!m_bTargetHidesBorders) {
        ShowAtEnd(WPART_UPPER, 1);
        ShowAtEnd(WPART_LOWER, 1);
        HidePart(WPART_UPPER);
        HidePart(WPART_LOWER);
    }
    // From here on the border balloons are gone, so a second pass through the chance states does
    // not play their closing clip again.
    m_bTargetHidesBorders = 1;
    ShowAtEnd(WPART_CHANCE, 0);
    Show(WPART_CHANCE, 2, 0.0f);
    // Clip 4 marks a reached target and loops through the wait. StateNextChance turns the loop off
    // again.
    if (m_iPowerAfter >= m_aTargetPower[m_iTarget]) {
        Show(WPART_CHANCE, 4, 0.0f);
        chance.SetLoop(1);
    }
    m_fWaitLength = kChanceHold;
}

void CWeeklyRanking::StateNextChance()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        // A second balloon follows if the current target was reached and a further one is near
        // enough, for example with the tenth place passed and the first within reach. The row then
        // leads back to StateChance.
        if (NextTarget() != 3 && m_bTargetReached) {
            Show(WPART_CHANCE, 1, 0.0f);
            m_aPart[WPART_CHANCE].SetLoop(0);
            m_iTarget += 1;
            m_bChanceTexts = 0;
            m_bChanceMsg = 0;
            StartClock();
        } else {
            m_iSavedTarget = m_iTarget;
            Enter(WRANK_HOLD);
        }
    }
}

void CWeeklyRanking::NextChanceShown() { ShowAtEnd(WPART_CHANCE, 1); }

void CWeeklyRanking::StateHold()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        StartClock();
    }
}

void CWeeklyRanking::HoldEnded() { m_bChanceTexts = 0; }

// ---- [exit] ------------------------------------------------------------------------------------

void CWeeklyRanking::StateExit()
{
    const bool entry = m_bPhaseEntry;
    if (entry) {
        // Clip 6 means that Leave was called from outside and has already started the base's
        // closing. On the normal way, from the hold, clip 1 does it.
        if (m_aPart[WPART_BASE].GetClip() != 6) {
            Show(WPART_BASE, 1, 0.0f);
        }
        // Must come before StartClock: Leave closes the parts while m_bEntered is set, and
        // StartClock clears it.
        Leave();
        StartClock();
        return;
    }
    // Jumps to frame 100, where the screen reports that it is leaving. The parts are put at a late
    // frame of their closing clips, and those other than the base are hidden.
    if (m_bSkip && m_Phase.Frames() < kLeaving) {
        SetFrames(kLeaving);
        for (int32_t i = 0; i < WEEKLY_PARTS; ++i) {
            m_aPart[i].SetFrame(100.0f);
            if (i >= 1) {
                HidePart(i);
            }
        }
    }
    if (m_Phase.Frames() >= kLeaving) {
        m_bLeaving = 1;
    }
    // The end is reported 20 frames after the leaving mark, at the row's 120. m_bEnd keeps this
    // from running twice.
    if (RowOver() && !m_bEnd) {
        SkipBar_Close();
        DismissNotice(m_pDialog93);
        m_bEnd = 1;
        SetFrames(2000.0f);
    }
}

// Works in two steps. Called in another state it changes to the exit, starts the base's closing
// and lets the notices go; StateExit then calls it again on the entry frame, and that second call
// closes the remaining parts. Further calls, once the exit's clock runs, do nothing.
void CWeeklyRanking::Leave()
{
    if (m_Phase.Phase() != WRANK_EXIT) {
        Enter(WRANK_EXIT);
        Show(WPART_BASE, 6, 0.0f);
        m_aPart[WPART_BASE].SetLoop(0);
        DismissNotice(m_pDialog93);
        DismissNotice(m_pDialog85);
        DismissNotice(m_pDialog92);
        return; // the parts close on the exit state's first frame
    }
    if (m_bEntered) {
        m_bNoticesOn = 0;
        Play(kExitCue);
        for (int32_t i = 1; i < WEEKLY_PARTS; ++i) {
            CSprite& p = m_aPart[i];
            // The flash has its current clip restarted instead of being switched to clip 1.
            if (i != WPART_FLASH) {
                p.SetClip(1);
            }
            p.SetFrame(0.0f);
            p.SetLoop(0);
        }
        m_aPart[WPART_PLATE].SetAlpha(0.0f);
    }
}

// ---- [free functions] --------------------------------------------------------------------------

CWeeklyRanking* WeeklyRanking_Create(PnTask* parent, int32_t doubles)
{
    // The one up is given again.
    CWeeklyRanking* up = CWeeklyRanking::Get();
    return up != nullptr ? up : CWeeklyRanking::Create(parent, doubles);
}

int32_t WeeklyRanking_IsLeaving() { return CWeeklyRanking::Get() != nullptr ? CWeeklyRanking::Get()->IsLeaving() : 0; }
// Without a screen the answer is 1, so a caller that waits for the end is not held up; IsLeaving
// gives 0 in the same case.
int32_t WeeklyRanking_IsEnd() { return CWeeklyRanking::Get() != nullptr ? CWeeklyRanking::Get()->IsEnd() : 1; }

void WeeklyRanking_Kill()
{
    if (CWeeklyRanking* w = CWeeklyRanking::Get()) {
        w->Kill();
    }
}

CWeeklyRanking* WeeklyRanking_Get() { return CWeeklyRanking::Get(); }
