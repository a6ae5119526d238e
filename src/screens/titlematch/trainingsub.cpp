// trainingsub.cpp -- the training tabs: a touch on a tab leaves the questions for a side screen,
// which closes before the next one opens or the questions come back
#include "screens/titlematch/trainingsub.h"

#include <initializer_list>

#include "devices/touchpanel.h"
#include "displays/chara/costumetab.h"
#include "displays/ingame/traininghud.h"
#include "displays/plates/nameplate.h"
#include "render/layers/drawlayer.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/trainingtabs.h"
#include "screens/titlematch/training.h"

namespace {

// Runs the training tabs as a table-driven phase machine. While enabled, Phase1Pre reads which tab
// is touched and then runs the current phase's step from kPhases. A shown phase looks the touch up
// in kMoves, starts closing or leaving what is on screen, selects the tab and changes phase. The
// phase entered then polls until the old screen is gone before it opens the next one, so two side
// screens do not overlap. The free functions at the end reach the one task through Get() and do
// nothing, or answer -1, when there is none.
constexpr int32_t kLayout = 120;
// Sprite indices in the layout: the window, then four tabs, then the pair frame. Tab t is sprite
// kFirstTab + t, so the order of TrainingTab must match the layout; TRTAB_TITLE (3) is sprite 4.
constexpr int32_t kWindow = 0, kFirstTab = 1, kPairFrame = 5;
constexpr int32_t kActiveClip = 2, kSelectedClip = 3, kOutClip = 1;
// Index for index the groups of m_Touch: the first carries the tab switch's "select" item, the
// second "button", "tab" and "rank", the third "page".
const char* const kGroups[3] = {"training/training", "matching/matching", "matching/matching2"};

// The costume tab's reaction: the avatars' value, bypassing Training_SetCount's avatar choice.
void CostumeReaction(int32_t value)
{
    if (CV2Training* s = Training_Get()) {
        s->SetReaction(value, -1);
    }
}

// Null while there is no training scene, so each caller checks before use.
CTrainingQuizLoop* Loop()
{
    CV2Training* scene = Training_Get();
    return scene != nullptr ? &scene->m_Loop : nullptr;
}

// The quiz loop's name plates' details, closed for the costume screen and opened again after it.
void PlateDetails(bool open)
{
    if (CTrainingQuizLoop* loop = Loop()) {
        for (CNamePlateV2* plate : {&loop->m_OwnPlate, &loop->m_PartnerPlate}) {
            if (open) {
                plate->OpenDetail();
            } else {
                plate->CloseDetail();
            }
        }
    }
}

void Select(int32_t tab)
{
    TrainingSub_SelectTab(tab == TRTAB_TRAINING, tab == TRTAB_GRADE, tab == TRTAB_COSTUME, tab == TRTAB_TITLE);
}

void OpenScreen(int32_t tab)
{
    switch (tab) {
    case TRTAB_GRADE: GradeTab_Open(); break;
    case TRTAB_TITLE: TitleSelectTab_Open(); break;
    case TRTAB_COSTUME:
        CostumeTab_Open();
        CostumeReaction(1);
        break;
    // The training tab has no side screen of its own; opening it means handing control back to the
    // scene.
    default: Training_ReturnFromTab(); break;
    }
}

// The tab whose screen a shown phase shows (the questions, the grade, the title, the costume: the
// shown phases are four apart, each followed by its closings).
int32_t TabShownIn(int32_t phase)
{
    // Listed in phase order, which differs from the tab enum: there the costume is 2 and the title
    // 3.
    static const int32_t kShown[4] = {TRTAB_TRAINING, TRTAB_GRADE, TRTAB_TITLE, TRTAB_COSTUME};
    // Integer division drops the step within a group of four: TRSUB_TITLE_TO_GRADE is 10, 10 / 4
    // is 2, so the title is shown. Valid for phases 0-15 only; TRTAB_LOCKED (16) would index past
    // the array.
    return kShown[phase / TRSUB_GRADE];
}

// What a tab touched in a shown phase does: the phase it goes on to (its screen's closing, or the
// questions left).
struct TabMove {
    int32_t phase, hit, next;
};
// Touching the tab already shown has no row, nor has any leaving or closing phase, so such touches
// find no move and are ignored.
constexpr TabMove kMoves[] = {
    {TRSUB_QUESTIONS, TRTAB_GRADE, TRSUB_LEAVING_FOR_GRADE},
    {TRSUB_QUESTIONS, TRTAB_TITLE, TRSUB_LEAVING_FOR_TITLE},
    {TRSUB_QUESTIONS, TRTAB_COSTUME, TRSUB_LEAVING_FOR_COSTUME},
    {TRSUB_GRADE, TRTAB_TRAINING, TRSUB_GRADE_TO_QUESTIONS},
    {TRSUB_GRADE, TRTAB_TITLE, TRSUB_GRADE_TO_TITLE},
    {TRSUB_GRADE, TRTAB_COSTUME, TRSUB_GRADE_TO_COSTUME},
    {TRSUB_TITLE, TRTAB_TRAINING, TRSUB_TITLE_TO_QUESTIONS},
    {TRSUB_TITLE, TRTAB_GRADE, TRSUB_TITLE_TO_GRADE},
    {TRSUB_TITLE, TRTAB_COSTUME, TRSUB_TITLE_TO_COSTUME},
    {TRSUB_COSTUME, TRTAB_TRAINING, TRSUB_COSTUME_TO_QUESTIONS},
    {TRSUB_COSTUME, TRTAB_GRADE, TRSUB_COSTUME_TO_GRADE},
    {TRSUB_COSTUME, TRTAB_TITLE, TRSUB_COSTUME_TO_TITLE},
};
} // namespace

// Each phase: its step, and the phase after it (the leaving and closing phases: the shown phase
// they open; the shown phases go on by their tab's move; the lock has no row).
const ScreenPhase<CV2TrainingSub> CV2TrainingSub::kPhases[16] = {
    {TRSUB_QUESTIONS, "questions", 0.0f, TRSUB_QUESTIONS, &CV2TrainingSub::AtQuestions},
    {TRSUB_LEAVING_FOR_GRADE, "leaving for the grade", 0.0f, TRSUB_GRADE, &CV2TrainingSub::Leaving},
    {TRSUB_LEAVING_FOR_TITLE, "leaving for the title", 0.0f, TRSUB_TITLE, &CV2TrainingSub::Leaving},
    {TRSUB_LEAVING_FOR_COSTUME, "leaving for the costume", 0.0f, TRSUB_COSTUME, &CV2TrainingSub::Leaving},
    {TRSUB_GRADE, "grade", 0.0f, TRSUB_GRADE, &CV2TrainingSub::AtGrade},
    {TRSUB_GRADE_TO_QUESTIONS, "grade to questions", 0.0f, TRSUB_QUESTIONS, &CV2TrainingSub::Closing},
    {TRSUB_GRADE_TO_TITLE, "grade to title", 0.0f, TRSUB_TITLE, &CV2TrainingSub::Closing},
    {TRSUB_GRADE_TO_COSTUME, "grade to costume", 0.0f, TRSUB_COSTUME, &CV2TrainingSub::Closing},
    {TRSUB_TITLE, "title", 0.0f, TRSUB_TITLE, &CV2TrainingSub::AtTitle},
    {TRSUB_TITLE_TO_QUESTIONS, "title to questions", 0.0f, TRSUB_QUESTIONS, &CV2TrainingSub::Closing},
    {TRSUB_TITLE_TO_GRADE, "title to grade", 0.0f, TRSUB_GRADE, &CV2TrainingSub::Closing},
    {TRSUB_TITLE_TO_COSTUME, "title to costume", 0.0f, TRSUB_COSTUME, &CV2TrainingSub::Closing},
    {TRSUB_COSTUME, "costume", 0.0f, TRSUB_COSTUME, &CV2TrainingSub::AtCostume},
    {TRSUB_COSTUME_TO_QUESTIONS, "costume to questions", 0.0f, TRSUB_QUESTIONS, &CV2TrainingSub::Closing},
    {TRSUB_COSTUME_TO_GRADE, "costume to grade", 0.0f, TRSUB_GRADE, &CV2TrainingSub::Closing},
    {TRSUB_COSTUME_TO_TITLE, "costume to title", 0.0f, TRSUB_TITLE, &CV2TrainingSub::Closing},
};

CV2TrainingSub::CV2TrainingSub(PnTask* parent) : CScreenTask(parent)
{
    for (int32_t i = 0; i < 3; ++i) {
        TouchArea_Init(&m_Touch[i]);
        TouchArea_SetGroup(&m_Touch[i], kGroups[i]);
    }
    m_Sprites.Create(kLayout);
    // Read once here; when set, TrainingSub_EnableTabs returns early and m_iEnabled stays 0, so
    // the phases do not run.
    m_iNoTabs = Training_IsLockedOrOffline() ? 1 : 0;
    const bool pair = Training_IsPair();
    for (int32_t i = 0; i <= kPairFrame; ++i) {
        if (CSprite* s = m_Sprites.GetSprite(i)) {
            // A pair sees only sprite 5, the frame; otherwise sprites 0-4 show and the frame is
            // hidden.
            s->SetVisible(pair ? (i == kPairFrame) : (i != kPairFrame));
        }
    }
    if (!pair) {
        // The training tab starts at the end of its selected clip, so no selection animation
        // plays. This agrees with the initial m_aFlags of {1, 0, 0, 0}.
        if (CSprite* t = m_Sprites.GetSprite(kFirstTab)) {
            FlowSprite_EvaluateAt(t, kSelectedClip, 0.0f);
            t->JumpToEnd();
        }
        // The other three tabs rest on clip 0 until TrainingSub_EnableTabs opens them.
        for (int32_t i = kFirstTab + 1; i <= kFirstTab + 3; ++i) {
            FlowSprite_EvaluateAt(m_Sprites.GetSprite(i), 0, 0.0f);
        }
    }
}

CV2TrainingSub::~CV2TrainingSub()
{
    for (CTouchArea& t : m_Touch) {
        TouchArea_Destroy(&t);
    }
    m_Sprites.Release();
}

// Answers a tab from 0 to 3, or -1 for no touch, locked tabs, pair training or an id outside the
// tab range.
int32_t CV2TrainingSub::Hit()
{
    int32_t id = -1;
    if (m_Phase.Phase() == TRTAB_LOCKED || Training_IsPair()) {
        return -1;
    }
    if (TouchArea_HitTest(&m_Touch[0]) && TouchArea_GetHitId(&m_Touch[0], "select", &id) && id >= 0 &&
        id < TRTAB_COUNT) {
        return id;
    }
    return -1;
}

void CV2TrainingSub::Phase1Pre()
{
    if (!m_iEnabled) {
        return;
    }
    // Refreshed before the rows run, because Move and Take read m_iHit in the same frame; a touch
    // that is not taken is dropped, not queued.
    m_iHit = Hit();
    RunRows(kPhases);
}

// Polled each frame after Training_LeaveForTab; the side screen waits until the quiz loop reports
// that it is away. Without a loop the phase simply stays.
void CV2TrainingSub::Leaving()
{
    const CTrainingQuizLoop* loop = Loop();
    if (loop != nullptr && loop->State() == TRLOOP_AWAY) {
        OpenNext();
    }
}

void CV2TrainingSub::Closing()
{
    // The screen being closed follows from the phase itself: phase 6, grade to title, gives the
    // grade, so GradeTab_IsClosed decides.
    const int32_t from = TabShownIn(m_Phase.Phase());
    const int32_t closed = from == TRTAB_GRADE   ? GradeTab_IsClosed()
                           : from == TRTAB_TITLE ? TitleSelectTab_IsClosed()
                                                 : CostumeTab_IsClosed();
    if (closed) {
        OpenNext();
    }
}

void CV2TrainingSub::OpenNext()
{
    // The screen is looked up through the current row, so this must come before GoOn changes the
    // phase. In phase 6 the row's next is 8, 8 / 4 is 2, and the title screen opens.
    OpenScreen(TabShownIn(Row(kPhases, m_Phase.Phase())->next));
    GoOn();
}

int32_t CV2TrainingSub::Move() const
{
    for (const TabMove& m : kMoves) {
        if (m_iHit >= 0 && m.phase == m_Phase.Phase() && m.hit == m_iHit) {
            return m.next;
        }
    }
    return -1;
}

void CV2TrainingSub::Take(int32_t next)
{
    // Selecting uses m_iHit, the tab touched, while next is the intermediate phase; the tab
    // therefore lights up at once, before its screen has opened.
    Select(m_iHit);
    ChangePhase(kPhases, next);
}

void CV2TrainingSub::AtQuestions()
{
    const int32_t next = Move();
    const CTrainingQuizLoop* loop = Loop();
    // The questions can be left only while the loop is playing, with nothing judged and the tab
    // cooldown run out. A touch at any other moment has no effect and must be repeated.
    if (next < 0 || loop == nullptr || loop->State() != TRLOOP_PLAYING || loop->m_iJudged || loop->m_iTabCooldown > 0) {
        return;
    }
    Training_LeaveForTab();
    // Only the costume screen needs the plates' details closed; the grade and title screens leave
    // them open.
    if (next == TRSUB_LEAVING_FOR_COSTUME) {
        PlateDetails(false);
    }
    Take(next);
}

void CV2TrainingSub::AtGrade()
{
    if (const int32_t next = Move(); next >= 0) {
        // Only starts the closing; the phase taken below polls GradeTab_IsClosed before anything
        // new opens.
        GradeTab_Close();
        if (next == TRSUB_GRADE_TO_COSTUME) {
            PlateDetails(false);
        }
        Take(next);
    }
}

void CV2TrainingSub::AtTitle()
{
    if (const int32_t next = Move(); next >= 0) {
        TitleSelectTab_Close();
        if (next == TRSUB_TITLE_TO_COSTUME) {
            PlateDetails(false);
        }
        Take(next);
    }
}

void CV2TrainingSub::AtCostume()
{
    if (const int32_t next = Move(); next >= 0) {
        CostumeTab_Close();
        // Back to the questions the value goes through the scene's queue; to another side screen
        // straight to the avatars.
        if (next == TRSUB_COSTUME_TO_QUESTIONS) {
            Training_SetCount(3, -1);
        } else {
            CostumeReaction(3);
        }
        // Every way out of the costume reopens the details, balancing the PlateDetails(false) on
        // each of the three ways in.
        PlateDetails(true);
        Take(next);
    }
}

void CV2TrainingSub::Update()
{
    m_Sprites.UpdateScaled(1.0f);
    m_Sprites.Evaluate();
}

void CV2TrainingSub::Draw()
{
    DrawLayer_Select(61);
    m_Sprites.Draw();
}

CV2TrainingSub* TrainingSub_Create(PnTask* parent)
{
    CV2TrainingSub::Create(parent);
    return CV2TrainingSub::Get();
}

CV2TrainingSub* TrainingSub_Get() { return CV2TrainingSub::Get(); }

void TrainingSub_EnableTabs()
{
    CV2TrainingSub* s = CV2TrainingSub::Get();
    if (s == nullptr || s->m_iNoTabs) {
        return;
    }
    // The opening clips play on the first call only; a later call would otherwise restart them
    // over the tabs' current state.
    if (!s->m_iEnabledOnce) {
        s->m_iEnabledOnce = 1;
        // The clip starts where the tab stands: a pair's training keeps its tabs hidden behind
        // its frame.
        for (int32_t i = kFirstTab + 1; i <= kFirstTab + 3; ++i) {
            if (CSprite* t = s->m_Sprites.GetSprite(i)) {
                const int32_t shown = t->IsVisible();
                FlowSprite_Open(t, kActiveClip, kActiveClip);
                t->SetVisible(shown);
            }
        }
    }
    s->m_iEnabled = 1;
}

// Plays the out clip on all four tabs. Pair training is skipped, as its tabs were never shown.
// m_iEnabled is not touched here.
void TrainingSub_HideTabs()
{
    CV2TrainingSub* s = CV2TrainingSub::Get();
    if (s == nullptr || Training_IsPair()) {
        return;
    }
    for (int32_t i = kFirstTab; i <= kFirstTab + 3; ++i) {
        FlowSprite_PlayOnce(s->m_Sprites.GetSprite(i), kOutClip, -1, 0);
    }
}

// Takes one flag per tab in TrainingTab order and compares it with m_aFlags, the previous
// selection. Going from training to grade, tab 1 plays its selected clip, tab 0 returns to the
// active clip, and tabs 2 and 3 are left alone so that their animation does not restart.
void TrainingSub_SelectTab(int32_t training, int32_t grade, int32_t costume, int32_t title)
{
    CV2TrainingSub* s = CV2TrainingSub::Get();
    if (s == nullptr) {
        return;
    }
    FlowSound_PlaySe("se/20_Kettei.adx", 22);
    const int32_t flags[TRTAB_COUNT] = {training, grade, costume, title};
    int32_t selected = -1;
    for (int32_t i = 0; i < TRTAB_COUNT; ++i) {
        CSprite* t = s->m_Sprites.GetSprite(kFirstTab + i);
        if (flags[i]) {
            FlowSprite_PlayOnce(t, kSelectedClip, -1, 0);
            selected = i;
        } else if (s->m_aFlags[i]) {
            FlowSprite_Open(t, kActiveClip, kActiveClip);
        }
        s->m_aFlags[i] = flags[i];
    }
    if (selected >= 0) {
        if (CSprite* w = s->m_Sprites.GetSprite(kWindow)) {
            // The window's clip holds one frame per tab, so the tab index is the frame: costume
            // shows frame 2. Speed 0 keeps it from running on to the next tab's frame.
            FlowSprite_EvaluateAt(w, 0, float(selected));
            w->SetSpeed(0.0f);
        }
    }
}

void TrainingSub_Lock()
{
    if (CV2TrainingSub* s = CV2TrainingSub::Get()) {
        s->Lock();
    }
}

namespace {
// locked: whether the lock of the tabs silences the item too (the pages' item answers through it).
int32_t HitOf(int32_t area, const char* item, bool locked = true)
{
    CV2TrainingSub* s = CV2TrainingSub::Get();
    int32_t id = -1;
    // The lock is tested by phase, not by m_iEnabled, so these items can answer before the tabs
    // are enabled.
    if (s == nullptr || (locked && s->m_Phase.Phase() == TRTAB_LOCKED)) {
        return -1;
    }
    if (TouchArea_HitTest(&s->m_Touch[area]) && TouchArea_GetHitId(&s->m_Touch[area], item, &id)) {
        return id;
    }
    return -1;
}
} // namespace

int32_t TrainingSub_GetButtonHit() { return HitOf(1, "button"); }
int32_t TrainingSub_GetTabHit() { return HitOf(1, "tab"); }
int32_t TrainingSub_GetRankHit() { return HitOf(1, "rank"); }
int32_t TrainingSub_GetPageHit() { return HitOf(2, "page", false); }
