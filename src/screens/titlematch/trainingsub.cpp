// trainingsub.cpp -- the training tabs: a touch on a tab leaves the questions for a side screen,
// which closes before the next one opens or the questions come back
#include "screens/titlematch/trainingsub.h"

#include "devices/touchpanel.h"
#include "displays/chara/costumetab.h"
#include "render/layers/drawlayer.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/trainingtabs.h"
#include "screens/titlematch/training.h"

namespace {

constexpr int32_t kLayout = 120;
constexpr int32_t kWindow = 0, kFirstTab = 1, kPairFrame = 5;
constexpr int32_t kActiveClip = 2, kSelectedClip = 3, kOutClip = 1;
const char* const kGroups[3] = {"training/training", "matching/matching", "matching/matching2"};

CV2TrainingSub* g_sub = nullptr;

// The costume tab's reaction: the avatars' value, bypassing Training_SetCount's avatar choice.
void CostumeReaction(int32_t value)
{
    if (CV2Training* s = Training_Get()) {
        s->SetReaction(value, -1);
    }
}

void Select(int32_t tab)
{
    TrainingSub_SelectTab(tab == TRTAB_TRAINING, tab == TRTAB_GRADE, tab == TRTAB_COSTUME, tab == TRTAB_TITLE);
}

// What a hit in each state does: the screen to close (or leave the questions), then the next state.
struct TabMove {
    int32_t state, hit, next, select;
};
// 0 training, 1 grade, 2 costume, 3 title; -1 close the open one (with its own close operation).
constexpr TabMove kMoves[] = {
    {0, TRTAB_GRADE, 1, TRTAB_GRADE},         {0, TRTAB_TITLE, 2, TRTAB_TITLE},   {0, TRTAB_COSTUME, 3, TRTAB_COSTUME},
    {4, TRTAB_TRAINING, 5, TRTAB_TRAINING},   {4, TRTAB_TITLE, 6, TRTAB_TITLE},   {4, TRTAB_COSTUME, 7, TRTAB_COSTUME},
    {8, TRTAB_TRAINING, 9, TRTAB_TRAINING},   {8, TRTAB_GRADE, 10, TRTAB_GRADE},  {8, TRTAB_COSTUME, 11, TRTAB_COSTUME},
    {12, TRTAB_TRAINING, 13, TRTAB_TRAINING}, {12, TRTAB_GRADE, 14, TRTAB_GRADE}, {12, TRTAB_TITLE, 15, TRTAB_TITLE},
};

void OpenScreen(int32_t tab)
{
    switch (tab) {
    case TRTAB_GRADE: GradeTab_Open(); break;
    case TRTAB_TITLE: TitleSelectTab_Open(); break;
    case TRTAB_COSTUME:
        CostumeTab_Open();
        CostumeReaction(1);
        break;
    default: Training_ReturnFromTab(); break;
    }
}

// The state that shows the tab's screen.
int32_t OpenState(int32_t tab)
{
    return tab == TRTAB_GRADE ? 4 : tab == TRTAB_TITLE ? 8 : tab == TRTAB_COSTUME ? 12 : 0;
}

} // namespace

CV2TrainingSub::CV2TrainingSub(PnTask* parent) : PnTask(parent)
{
    g_sub = this;
    for (int32_t i = 0; i < 3; ++i) {
        TouchArea_Init(&m_Touch[i]);
        TouchArea_SetGroup(&m_Touch[i], kGroups[i]);
    }
    m_Sprites.Create(kLayout);
    m_iNoTabs = Training_IsRewardLocked() ? 1 : 0;
    const bool pair = Training_IsPair();
    for (int32_t i = 0; i <= kPairFrame; ++i) {
        if (CSprite* s = m_Sprites.GetSprite(i)) {
            s->SetVisible(pair ? (i == kPairFrame) : (i != kPairFrame));
        }
    }
    if (!pair) {
        if (CSprite* t = m_Sprites.GetSprite(kFirstTab)) {
            FlowSprite_EvaluateAt(t, kSelectedClip, 0.0f);
            t->JumpToEnd();
        }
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
    if (g_sub == this) {
        g_sub = nullptr;
    }
}

int32_t CV2TrainingSub::Hit()
{
    int32_t id = -1;
    if (m_iState == TRTAB_LOCKED || Training_IsPair()) {
        return -1;
    }
    if (TouchArea_HitTestBegin(&m_Touch[0]) && TouchArea_GetHitId(&m_Touch[0], "select", &id) && id >= 0 &&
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
    const int32_t hit = Hit();
    CV2Training* scene = Training_Get();
    CTrainingQuizLoop* loop = scene != nullptr ? &scene->m_Loop : nullptr;
    switch (m_iState) {
    case 1:
    case 2:
    case 3:
        if (loop != nullptr && loop->m_iState == TRLOOP_AWAY) {
            const int32_t tab = m_iState == 1 ? TRTAB_GRADE : m_iState == 2 ? TRTAB_TITLE : TRTAB_COSTUME;
            OpenScreen(tab);
            m_iState = OpenState(tab);
        }
        return;
    case 5:
    case 9:
    case 13:
    case 6:
    case 10:
    case 14:
    case 7:
    case 11:
    case 15: {
        // Closing: the open screen reports closed, then the next one opens.
        const int32_t from = m_iState < 8 ? TRTAB_GRADE : m_iState < 12 ? TRTAB_TITLE : TRTAB_COSTUME;
        const int32_t closed = from == TRTAB_GRADE   ? GradeTab_IsClosed()
                               : from == TRTAB_TITLE ? TitleSelectTab_IsClosed()
                                                     : CostumeTab_IsClosed();
        if (!closed) {
            return;
        }
        const int32_t step = (m_iState - OpenState(from)) - 1; // 0 training, 1 and 2 the others
        static const int32_t kAfter[3][3] = {
            {TRTAB_TRAINING, TRTAB_TITLE, TRTAB_COSTUME}, // from the grade screen
            {TRTAB_TRAINING, TRTAB_GRADE, TRTAB_COSTUME}, // from the title select
            {TRTAB_TRAINING, TRTAB_GRADE, TRTAB_TITLE},   // from the costume select
        };
        const int32_t to = kAfter[from == TRTAB_GRADE ? 0 : from == TRTAB_TITLE ? 1 : 2][step];
        OpenScreen(to);
        m_iState = OpenState(to);
        return;
    }
    case TRTAB_LOCKED: return;
    default: break;
    }
    if (hit < 0) {
        return;
    }
    for (const TabMove& m : kMoves) {
        if (m.state != m_iState || m.hit != hit) {
            continue;
        }
        if (m_iState == 0) {
            if (loop == nullptr || loop->m_iState != TRLOOP_PLAYING || loop->m_iJudged || loop->m_iTabCooldown > 0) {
                return;
            }
            Training_LeaveForTab();
        } else if (m_iState == 4) {
            GradeTab_Close();
        } else if (m_iState == 8) {
            TitleSelectTab_Close();
        } else {
            CostumeTab_Close();
            CostumeReaction(3);
        }
        Select(m.select);
        m_iState = m.next;
        return;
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
    if (g_sub == nullptr) {
        new CV2TrainingSub(parent);
    }
    return g_sub;
}

CV2TrainingSub* TrainingSub_Get() { return g_sub; }

void TrainingSub_EnableTabs()
{
    CV2TrainingSub* s = g_sub;
    if (s == nullptr || s->m_iNoTabs) {
        return;
    }
    if (!s->m_iEnabledOnce) {
        s->m_iEnabledOnce = 1;
        for (int32_t i = kFirstTab + 1; i <= kFirstTab + 3; ++i) {
            if (CSprite* t = s->m_Sprites.GetSprite(i)) {
                FlowSprite_Open(t, kActiveClip, kActiveClip);
            }
        }
    }
    s->m_iEnabled = 1;
}

void TrainingSub_HideTabs()
{
    CV2TrainingSub* s = g_sub;
    if (s == nullptr || Training_IsPair()) {
        return;
    }
    for (int32_t i = kFirstTab; i <= kFirstTab + 3; ++i) {
        FlowSprite_PlayOnce(s->m_Sprites.GetSprite(i), kOutClip, -1, 0);
    }
}

void TrainingSub_SelectTab(int32_t training, int32_t grade, int32_t costume, int32_t title)
{
    CV2TrainingSub* s = g_sub;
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
            FlowSprite_EvaluateAt(w, 0, float(selected));
            w->SetSpeed(0.0f);
        }
    }
}

void TrainingSub_Lock()
{
    if (g_sub != nullptr) {
        g_sub->m_iState = TRTAB_LOCKED;
    }
}

namespace {
int32_t HitOf(int32_t area, const char* item)
{
    CV2TrainingSub* s = g_sub;
    int32_t id = -1;
    if (s == nullptr || s->m_iState == TRTAB_LOCKED) {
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
int32_t TrainingSub_GetPageHit() { return HitOf(2, "page"); }
