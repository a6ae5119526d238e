// titleselect.cpp -- the title select panel's task: making, loading and layout, open and close,
// the per-frame update with its input, the tables and tabs, the cursor and the set button, the
// scrolling list of tab 4 with its slider, the draw; the detail panel and its texts are in
// titleselect_detail.cpp
//
// [SECTION] helpers   [SECTION] task   [SECTION] tables and cursor   [SECTION] list and slider
// [SECTION] free functions
#include "screens/flow/titleselect.h"

#include <algorithm>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/internal/titleselect_parts.h"
#include "screens/items/nicknamemgr.h"

using namespace titleselect;

// ---- [SECTION] helpers

namespace {

// All three banks must be in before Update builds the layout, and the destructor returns each of
// them with one DataBankMgr_ReqFree.
constexpr const char* kBanks[3] = {"v2_titleselect", "titleplate_a", "titleplate_b"};
constexpr char kTouchGroup[] = "training/v2_titleselect";
constexpr int32_t kLayer = 61;
constexpr int32_t kEndUpdates = 8; // IsEnd once more updates than these ran since the close
// Counted in frame deltas, not updates: a held scroll button waits 40 before its second step and 8
// before each later one.
constexpr float kRepeatFirst = 40.0f, kRepeatNext = 8.0f;
constexpr char kTouchSe[] = "se/19_Sentaku_Touch.adx", kSetSe[] = "se/20_Kettei.adx", kNewSe[] = "se/431_new.adx";

void Advance(CSprite* s)
{
    s->UpdateScaled(1.0f);
    s->Evaluate(0);
}

// Returns the port it played on, so the caller can keep it in a member such as m_iTouchPort or
// m_iNewPort.
int32_t PlaySe(const char* path, int32_t column)
{
    const int32_t port = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(port, path, 2, column, 512.0f, 0);
    return port;
}

} // namespace

// Turns a position into its slot and is the one range check for it: the cursor markers -2 and 255
// and tab -1 all end in null. Tabs 0-3 go through kTabSeries because m_Levels is ordered by
// series, not by tab. Tab 4 takes a list row, so callers add the scroll first. The pointer goes
// into the panel's own tables.
TitleSelectSlot* CV2TitleSelect::SlotAt(int32_t tab, int32_t row, int32_t column)
{
    if (column < 0 || column > 2) {
        return nullptr;
    }
    if (tab >= 0 && tab < 4) {
        return row >= 0 && row < TITLESELECT_ROWS ? &m_Levels[kTabSeries[tab]][row * 3 + column] : nullptr;
    }
    return tab == 4 && row >= 0 && row < TITLESELECT_LIST_ROWS ? &m_List[row][column] : nullptr;
}

// Tabs 1-3 can always be chosen. Tab 0 needs an owned title in series 0 and tab 4 an owned title
// in the list; GatherTitles sets both flags, so the answer means nothing before it ran.
int32_t CV2TitleSelect::IsTabEnabled(int32_t tab) const
{
    return tab == 0 ? m_iTab0Present : tab == 4 ? m_iOtherPresent : 1;
}

// The cursor keeps a list row, and this gives its row in the 8-row window: list row 20 with scroll
// 13 gives 7. Negative markers pass through unchanged. Once the list is scrolled away from the
// cursor the result falls outside 0-7, so check it before using it as a cell index.
int32_t CV2TitleSelect::CursorVisibleRow() const
{
    return m_iShownTab == 4 && m_Cursor.row >= 0 ? m_Cursor.row - m_iScroll : m_Cursor.row;
}

void CV2TitleSelect::TouchSound() { m_iTouchPort = PlaySe(kTouchSe, 21); }

// ---- [SECTION] task

CV2TitleSelect::CV2TitleSelect(PnTask* parent, int32_t basePriority) : CScreenTask(parent)
{
    for (const char* bank : kBanks) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    TouchArea_Init(&m_TouchArea);
    TouchArea_SetGroup(&m_TouchArea, kTouchGroup);
    // Left, top, right and bottom of the grid. HandleInput splits it into 3 columns of 193 and 8
    // rows of 43.125.
    const float grid[4] = {236.0f, 300.0f, 815.0f, 645.0f};
    memcpy(m_fGrid, grid, sizeof grid);
    m_iBasePriority = basePriority;
    for (const char*& name : m_pLevelNames) {
        name = "---";
    }
    // The cleared tables: every level slot's next id the first level of its line.
    TitleAwardArea area;
    NickNameMgr_InitAwardArea(&area);
    for (int32_t s = 0; s < 4; ++s) {
        for (int32_t i = 0; i < TITLESELECT_SLOTS; ++i) {
            m_Levels[s][i] = {0, area.cells[s * 24 + i].next, 0, 0, 0};
        }
    }
    // m_List has no initialiser of its own; zeroed, every position has id 0 and counts as empty.
    memset(m_List, 0, sizeof m_List);
}

CV2TitleSelect::~CV2TitleSelect()
{
    // The marks of new titles are cleared only for the tabs that ShowTab put on screen during this
    // panel's life; a tab never looked at keeps its marks for the next time. Without player data
    // there is nothing to clear.
    if (CPlayerData* p = Game_GetMyPlayerData()) {
        // Tabs 0, 1, 3, 2 show the series 0, 1, 2, 3 (boards 1-4).
        for (int32_t tab : {0, 1, 3, 2}) {
            if (m_iTabViewed[tab]) {
                NickNameMgr_ClearBoardMarks(p, kTabSeries[tab] + 1);
            }
        }
        if (m_iTabViewed[4]) {
            NickNameMgr_ClearRecentTitles(p);
        }
    }
    m_PreviewA.Release();
    m_PreviewB.Release();
    TouchArea_Destroy(&m_TouchArea);
    for (const char* bank : kBanks) {
        DataBankMgr_ReqFree(bank, 0);
    }
}

// Runs in three phases: waiting for the banks, one update that gathers the titles and builds the
// layout, then fade, input and sounds in each later update. Input comes before the sprites
// advance, so a change made by a touch already moves in the same update.
void CV2TitleSelect::Update()
{
    bool loaded = true;
    for (const char* bank : kBanks) {
        loaded = loaded && DataBankMgr_IsLoaded(bank) != 0;
    }
    if (!loaded) {
        // Banks that never come are given up after the limit: the panel reports its end at once.
        m_fBankWait += FrameTimer_GetFrameDelta();
        // m_iGaveUp also keeps the message from being logged again in each further update of the
        // wait.
        if (m_fBankWait > TITLESELECT_BANK_LIMIT_FRAMES && !m_iGaveUp) {
            DebugLog("[CV2TitleSelect] banks not loaded after %d frames: closing",
                     int32_t(TITLESELECT_BANK_LIMIT_FRAMES));
            m_iGaveUp = 1;
        }
        return;
    }
    if (m_iSetUp == 0) {
        // The titles must be gathered first: LoadLayout reads the equipped tab, the list's row
        // count, the scroll and the tab flags that GatherTitles sets.
        GatherTitles();
        LoadLayout();
        // From here on Open and Close have an effect; before this update both return at once.
        m_iVisible = 1;
        m_iSetUp = 1;
    } else {
        // The step drops to 0 when the fade reaches either end. With the 0.4 that Open sets, the
        // fade runs 0.4, 0.8, 1.0, so it is done in three updates; Close runs it back the same
        // way.
        const float v = m_fFade + m_fFadeStep;
        if (v >= 1.0f) {
            m_fFade = 1.0f, m_fFadeStep = 0.0f;
        } else if (v <= 0.0f) {
            m_fFade = 0.0f, m_fFadeStep = 0.0f;
        } else {
            m_fFade = v;
        }
        HandleInput();
        int32_t any = 0;
        for (CTitleSelectCell& cell : m_Cells) {
            // Every cell is asked, with no early stop, and all requests of one update together
            // play a single sound.
            any |= cell.TakeNewSound();
        }
        if (any || m_iNewSoundRequest) {
            m_iNewPort = PlaySe(kNewSe, 86);
            m_iNewSoundRequest = 0;
        }
    }
    if (m_iVisible) {
        for (CSprite* s : {&m_Base, &m_SetButton, &m_LevelList, &m_LevelListUpper, &m_DetailNew, &m_DetailReach,
                           &m_SetMarker, &m_EquippedMark}) {
            Advance(s);
        }
        for (int32_t t = 0; t < TITLESELECT_TABS; ++t) {
            Advance(&m_TabButtons[t]);
            Advance(&m_TabNew[t]);
        }
        for (int32_t c = 0; c < 3; ++c) {
            for (int32_t r = 0; r < TITLESELECT_ROWS; ++r) {
                m_Cells[r * 3 + c].Update();
            }
        }
        if (m_iShownTab == 4) {
            Advance(&m_SliderDown);
            Advance(&m_SliderUp);
            Advance(&m_SliderIndicator);
        }
        Advance(&m_Progress);
        // m_Base was advanced above, so the previews follow the place its elements 89 and 90 have
        // in this frame. When an element gives no values, its preview is not updated.
        if (const SpriteElementValues* e = m_Base.GetElementValues(89)) {
            m_PreviewA.SetPos(e->x, e->y, e->scaleX, e->scaleY);
            m_PreviewA.Update();
        }
        if (const SpriteElementValues* e = m_Base.GetElementValues(90)) {
            // The top byte of the element's colour is its alpha, so preview B fades with the base
            // animation: 128 gives about 0.5.
            m_PreviewB.m_fAlpha = float(e->colour >> 24) / 255.0f;
            m_PreviewB.SetPos(e->x, e->y, e->scaleX, e->scaleY);
            m_PreviewB.Update();
        }
    }
    // Counts updates since the close and goes back to 0 as soon as Open clears m_iClosing, so a
    // reopened panel starts its next close from nothing.
    m_iCloseFrames = m_iClosing ? m_iCloseFrames + 1 : 0;
}

// Handles one touch in a fixed order: tab, set button or scroll button first, then the end of a
// held scroll, then the grid, then the slider knob. Input is off until Open and again from Close
// on.
void CV2TitleSelect::HandleInput()
{
    if (!m_iInputEnabled) {
        return;
    }
    int32_t acted = 0, id = 0;
    // The tester's began-point test finds a touch in its first frame, its held-point test while the
    // finger stays down.
    if (TouchArea_HitTest(&m_TouchArea)) {
        TouchPanel_Lock();
        if (TouchArea_GetHitId(&m_TouchArea, "TabButton", &id)) {
            SelectTab(id);
        } else if (TouchArea_IsHit(&m_TouchArea, "SetButton")) {
            SetTitle();
        } else if (!m_iDragging && TouchArea_GetHitId(&m_TouchArea, "SliderButton", &id)) {
            ScrollButton(id);
            // Set because the finger is on a scroll button, whether or not the list moved.
            // Otherwise the frames that only wait for the repeat timer would look like a release
            // below and start the hold over.
            acted = 1;
        }
    } else if (!m_iDragging && m_iScrollHeld && TouchArea_HitTestBegin(&m_TouchArea) &&
               TouchArea_GetHitId(&m_TouchArea, "SliderButton", &id)) {
        ScrollButton(id);
        acted = 1;
    }
    if (m_iScrollHeld && !acted) {
        m_iScrollHeld = 0;
        for (CSprite* b : {&m_SliderUp, &m_SliderDown}) {
            // Clips 3 and 5 are the ones ScrollButton starts for a pressed button, so only a
            // button that was really pressed plays its way back.
            if (b->GetClip() == 3 || b->GetClip() == 5) {
                FlowSprite_Open(b, 4, 2);
            }
        }
    }
    if (TouchPanel_IsInRectXY(m_fGrid[0], m_fGrid[1], m_fGrid[2], m_fGrid[3])) {
        float at[4] = {};
        TouchPanel_GetPos(at);
        int32_t column = 0, row = 0;
        // Takes the first column whose right edge lies beyond the touch: the edges are 429, 622
        // and 815, so x = 500 gives column 1. The rows work the same way downwards: y = 400 passes
        // the edges 343.125 and 386.25 and stops at 429.375, row 2.
        for (int32_t i = 1; i <= 3; ++i) {
            if (m_fGrid[0] + (m_fGrid[2] - m_fGrid[0]) / 3.0f * float(i) > at[0]) {
                column = i - 1;
                break;
            }
        }
        for (int32_t i = 1; i <= TITLESELECT_ROWS; ++i) {
            if (m_fGrid[1] + (m_fGrid[3] - m_fGrid[1]) * 0.125f * float(i) > at[1]) {
                row = i - 1;
                break;
            }
        }
        // The row passed is the row on screen, not the list row; MoveCursor adds the scroll
        // itself.
        MoveCursor(row, column);
    }
    // With 8 rows or fewer everything is in view, and PlaceKnob has set no area in which the knob
    // could be grabbed.
    if (m_iShownTab == 4 && m_iListRows > 8) {
        DragSlider();
    }
}

// Starts the panel again from the equipped title, the first time and after each close. The layout
// must be built already, or the call is lost. The resets have to come before ShowTab, which
// decides from them how much of the grid to fill.
void CV2TitleSelect::Open()
{
    if (!m_iVisible) {
        return;
    }
    // Tab -1 equals no shown tab, so the MoveCursor inside ShowTab can't take the position for the
    // one it already has, and it leaves the glow to the cells' binding.
    m_Cursor = {-1, m_Equipped.column, m_Equipped.row};
    m_iClosing = 0;
    m_iShownTab = m_Equipped.tab;
    // No tab has this number, so ShowTab takes its full path: it picks scroll and cursor anew and
    // reports a tab change to the cells.
    m_iRefreshedTab = -1;
    m_iInputEnabled = 1;
    m_Base.SetVisible(1);
    m_Base.SetLoop(0);
    FlowSprite_Open(&m_EquippedMark, 0, 2);
    for (int32_t t = 0; t < TITLESELECT_TABS; ++t) {
        // The shown tab's button is left closed, as SelectTab does with the button of the tab it
        // goes to.
        if (t != m_iShownTab) {
            if (IsTabEnabled(t)) {
                FlowSprite_Open(&m_TabButtons[t], 0, 3);
            } else {
                FlowSprite_EvaluateAt(&m_TabButtons[t], 2, 0.0f);
                FlowSprite_Open(&m_TabButtons[t], 0, 2);
            }
        }
        if (m_iTabNew[t]) {
            FlowSprite_Open(&m_TabNew[t], 0, 2);
            // Only a request: however many tabs have new titles, the next Update plays the sound
            // once.
            m_iNewSoundRequest = 1;
        }
    }
    FlowSprite_Open(&m_Progress, 0, 2);
    m_fFadeStep = 0.4f;
    // Makes ShowTab bind every list cell even if the title ids match, since LoadLayout set the
    // cells' slots directly, without Bind.
    m_iLastScroll = -1;
    ShowTab(m_iShownTab);
    // The knob goes where the grid's scroll is: the fill sets the scroll from the equipped title
    // (placed before it, the knob would show the scroll the tables were gathered with).
    if (m_iShownTab == 4) {
        PlaceSlider();
    }
    m_SetButton.SetVisible(1);
    m_SetButton.SetLoop(0);
    FlowSprite_EvaluateAt(&m_SetButton, 0, 0.0f);
    // The cursor's tab is still -1 if MoveCursor refused the position, as it does for a list
    // without titles; then there is no clip to evaluate.
    if (m_Cursor.tab >= 0 && m_Cursor.tab <= 4) {
        FlowSprite_EvaluateAt(&m_Base, 3 + m_Cursor.tab, 10.0f);
    }
    FlowSprite_EvaluateAt(&m_Base, 0, 0.0f);
}

// Starts the closing animations and the fade out and turns input off. m_iVisible stays 1, so
// Update and Draw go on showing the panel while it leaves; callers wait for TitleSelect_IsEnd
// before they delete it.
void CV2TitleSelect::Close()
{
    if (!m_iVisible) {
        return;
    }
    m_iClosing = 1;
    m_iInputEnabled = 0;
    for (CSprite* s : {&m_Base, &m_SetButton, &m_LevelList, &m_LevelListUpper, &m_SliderUp, &m_SliderDown,
                       &m_SliderIndicator, &m_SetMarker, &m_EquippedMark, &m_DetailNew, &m_DetailReach, &m_Progress}) {
        FlowSprite_Close(s, 1);
    }
    for (int32_t t = 0; t < TITLESELECT_TABS; ++t) {
        FlowSprite_Close(&m_TabButtons[t], 1);
        FlowSprite_Close(&m_TabNew[t], 1);
    }
    m_PreviewA.FadeOut(0);
    m_PreviewB.FadeOut(0);
    for (CTitleSelectCell& cell : m_Cells) {
        cell.Hide();
    }
    m_fFadeStep = -0.4f;
}

void CV2TitleSelect::Draw()
{
    if (!m_iVisible) {
        return;
    }
    // The layer in use is put back at the end, so whoever draws next is not left on this panel's
    // layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t r = 0; r < TITLESELECT_ROWS; ++r) {
            m_Cells[r * 3 + c].Draw();
        }
    }
    m_Base.Draw(nullptr);
    m_SetButton.Draw(nullptr);
    m_PreviewA.Draw();
    m_PreviewB.Draw();
    m_DetailNew.Draw(nullptr);
    m_DetailReach.Draw(nullptr);
    if (!m_iNothingEquipped) {
        m_SetMarker.Draw(nullptr);
        m_EquippedMark.Draw(nullptr);
    }
    for (int32_t t = 0; t < TITLESELECT_TABS; ++t) {
        m_TabButtons[t].Draw(nullptr);
        m_TabNew[t].Draw(nullptr);
    }
    if (m_iShownTab == 4) {
        m_SliderDown.Draw(nullptr);
        m_SliderUp.Draw(nullptr);
        m_SliderIndicator.Draw(nullptr);
    }
    // The level lists and the progress number belong to the four level tabs; progress is also left
    // out while the hint is up, when no title is under the cursor.
    if (m_Cursor.tab != 4) {
        m_LevelList.Draw(nullptr);
        m_LevelListUpper.Draw(nullptr);
        if (!m_iHint) {
            m_Progress.Draw(nullptr);
        }
    }
    DrawTexts();
    DrawLayer_Select(old);
}

// Builds all sprites once, in the state for the equipped title's tab, and leaves them invisible
// for Open to start. It only places and binds; which title is selected is settled by the first
// ShowTab.
void CV2TitleSelect::LoadLayout()
{
    const int32_t base = m_iBasePriority;
    const bool levelTab = m_Equipped.tab >= 0 && m_Equipped.tab <= 3;
    SetUp(&m_Base, "v2_titleselect/PXA/TitleSelect_Base");
    // Clips 3-7 of the base stand for the tabs 0-4, the same numbers SelectTab and Open use.
    FlowSprite_EvaluateAt(&m_Base, levelTab ? 3 + m_Equipped.tab : 7, 10.0f);
    FlowSprite_EvaluateAt(&m_Base, 8, levelTab ? 0.0f : 1.0f);
    FlowSprite_EvaluateAt(&m_Base, 2, 0.0f);
    m_Base.SetPriority(base + 2);
    SetUp(&m_SetButton, "v2_titleselect/PXA/TitleSelect_SetButton");
    m_SetButton.SetPriority(base);
    FlowSprite_EvaluateAt(&m_Base, 0, 0.0f);
    struct Part {
        CSprite* s;
        const char* anim;
        std::initializer_list<int32_t> clips;
        int32_t priority;
        int32_t element;
    };
    // One row for each sprite: the clips are evaluated in the order given. An element of 0 or more
    // hangs the sprite on that element of m_Base, so it moves with the base; -1 leaves it free.
    const Part parts[] = {
        {&m_SliderDown, "v2_titleselect/PXA/TitleSelect_SliderButton_Down", {0}, base - 2, -1},
        {&m_SliderUp, "v2_titleselect/PXA/TitleSelect_SliderButton_Up", {0}, base - 2, -1},
        {&m_DetailNew, "v2_titleselect/PXA/TitleSelect_NewIcon", {5}, base - 22, 89},
        {&m_DetailReach, "v2_titleselect/PXA/TitleSelect_LizhiIcon", {5}, base - 20, 89},
        {&m_EquippedMark, "v2_titleselect/PXA/TitleSelect_Emark", {4, 0}, base - 24, 89},
        {&m_SetMarker, "v2_titleselect/PXA/TitleSelect_Emark", {3, 0}, base - 26, -1},
        {&m_LevelList, "v2_titleselect/PXA/TitleSelect_TitleLevel", {3, 2}, base - 4, -1},
        {&m_LevelListUpper, "v2_titleselect/PXA/TitleSelect_TitleLevel_Upper", {3, 2}, base - 8, -1},
        {&m_Progress, "v2_titleselect/PXA/TitleSelect_Number_pt", {3, 2}, base - 8, -1},
    };
    for (const Part& p : parts) {
        SetUp(p.s, p.anim);
        for (int32_t c : p.clips) {
            FlowSprite_EvaluateAt(p.s, c, 0.0f);
        }
        p.s->SetPriority(p.priority);
        if (p.element >= 0) {
            p.s->AttachTo(&m_Base, p.element);
        }
    }
    SetUp(&m_SliderIndicator, "v2_titleselect/PXA/TitleSelect_Bar_All_Slider_Indicator");
    FlowSprite_EvaluateAt(&m_SliderIndicator, 0, 0.0f);
    // The frame sets the knob's size by the share of the list in view: 25 rows give frame 6.4, 200
    // rows 0.8. The test for 0 rows avoids a division by zero.
    FlowSprite_EvaluateAt(&m_SliderIndicator, 5, m_iListRows > 0 ? 8.0f / float(m_iListRows) * 20.0f : 0.0f);
    FlowSprite_EvaluateAt(&m_SliderIndicator, 2, 0.0f);
    m_SliderIndicator.SetPriority(base - 16);
    for (int32_t t = 0; t < TITLESELECT_TABS; ++t) {
        SetUp(&m_TabButtons[t], "v2_titleselect/PXA/TitleSelect_TabButton");
        // The frame of clip 4 is the tab's number, so one animation serves all five buttons; clip
        // 3 or 2 then sets it enabled or disabled.
        FlowSprite_EvaluateAt(&m_TabButtons[t], 4, float(t));
        FlowSprite_EvaluateAt(&m_TabButtons[t], IsTabEnabled(t) ? 3 : 2, 0.0f);
        FlowSprite_EvaluateAt(&m_TabButtons[t], 0, 0.0f);
        m_TabButtons[t].SetPriority(base - 6);
        m_TabButtons[t].AttachTo(&m_Base, 60 + t);
        SetUp(&m_TabNew[t], "v2_titleselect/PXA/TitleSelect_NewIcon");
        FlowSprite_EvaluateAt(&m_TabNew[t], 4, 0.0f);
        m_TabNew[t].SetPriority(base - 8);
        m_TabNew[t].AttachTo(&m_Base, 60 + t);
    }
    for (CSprite* s : {&m_Base, &m_SetButton, &m_SliderDown, &m_SliderUp, &m_SliderIndicator, &m_DetailNew,
                       &m_DetailReach, &m_EquippedMark, &m_SetMarker, &m_LevelList, &m_LevelListUpper, &m_Progress}) {
        s->SetVisible(0);
    }
    for (int32_t t = 0; t < TITLESELECT_TABS; ++t) {
        m_TabButtons[t].SetVisible(0);
        m_TabNew[t].SetVisible(0);
    }
    // Elements 11 and 12 of the up button mark the two ends of the slider's track. They must be
    // read before PlaceKnob, which works out the knob's place and its grab area from them.
    if (const SpriteElementValues* top = m_SliderUp.GetElementValues(11)) {
        m_fTrackTop[0] = top->x, m_fTrackTop[1] = top->y;
    }
    if (const SpriteElementValues* bottom = m_SliderUp.GetElementValues(12)) {
        m_fTrackBottom[0] = bottom->x, m_fTrackBottom[1] = bottom->y;
    }
    PlaceKnob(0);
    for (int32_t r = 0; r < TITLESELECT_ROWS; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            CTitleSelectCell& cell = m_Cells[r * 3 + c];
            cell.Setup(r, c, &m_Base, base);
            // In tab 4 the window starts at the scroll; a row past the table gives a null slot.
            cell.m_pSlot = SlotAt(m_iShownTab, m_iShownTab == 4 ? m_iScroll + r : r, c);
        }
    }
    m_PreviewA.Set(0, 1, base - 8, 1, 0);
    m_PreviewB.Set(0, 1, base - 10, 1, 0);
    m_PreviewB.SetBlendOverride(1);
}

// ---- [SECTION] tables and cursor

void CV2TitleSelect::GatherTitles()
{
    memset(m_iTabNew, 0, sizeof m_iTabNew);
    CPlayerData* p = Game_GetMyPlayerData();
    if (p != nullptr) {
        static TitleAwardArea area;
        NickNameMgr_InitAwardArea(&area);
        NickNameMgr_BuildAwardArea(p, area.cells, area.results, &area.rowCount);
        for (int32_t s = 0; s < 4; ++s) {
            for (int32_t i = 0; i < TITLESELECT_SLOTS; ++i) {
                // The area holds the four series one after another, 24 cells each: series 2, row
                // 1, column 2 is cell 2 * 24 + 5 = 53.
                const TitleBoardCell& c = area.cells[s * 24 + i];
                m_Levels[s][i] = {c.shown, c.next, c.owned, c.isNew, c.reach};
            }
        }
        for (int32_t r = 0; r < TITLESELECT_LIST_ROWS; ++r) {
            for (int32_t c = 0; c < 3; ++c) {
                const TitleResultRecord& t = area.results[r][c];
                // Titles of the list have no levels, so the next id and the reach mark are 0.
                m_List[r][c] = {t.id, 0, t.owned, t.isNew, 0};
            }
        }
        // Kept within the 200 rows of m_List, since the scroll limits and the knob are worked out
        // from this number.
        m_iListRows = std::clamp(area.rowCount, 0, TITLESELECT_LIST_ROWS);
    } else {
        // Sample titles without a game.
        auto R = [](uint32_t n) { return int32_t(jbRandomInt(n)); };
        for (int32_t tab : {0, 3}) {
            TitleSelectSlot* t = m_Levels[kTabSeries[tab]];
            for (int32_t row = 0; row < 3; ++row) {
                for (int32_t c = 0; c < 3; ++c) {
                    const uint16_t id = uint16_t(11 + 30 * row + 10 * c + R(9));
                    t[row * 3 + c] = {id, uint16_t(id + 2), 1, R(2), R(2)};
                }
            }
            // Overwrites row 2, column 1 with a title not owned, so the samples include an
            // unearned one.
            t[2 * 3 + 1] = {81, 81, 0, 0, 0};
        }
        TitleSelectSlot* t1 = m_Levels[kTabSeries[1]];
        for (int32_t row = 0; row < TITLESELECT_ROWS; ++row) {
            for (int32_t c = 0; c < 3; ++c) {
                const uint16_t id = uint16_t(501 + 30 * row + 10 * c + R(9));
                t1[row * 3 + c] = c == 2 && row >= 4 ? TitleSelectSlot{646, 646, 1, 1, 0}
                                                     : TitleSelectSlot{id, uint16_t(id + 1), 1, R(2), R(2)};
            }
        }
        for (int32_t row = 0; row < 25; ++row) {
            // The last row has one title only, which makes 24 * 3 + 1 = 73 in 25 rows and gives a
            // list whose last row is not full.
            for (int32_t c = 0; c < 3 && (row < 24 || c == 0); ++c) {
                m_List[row][c] = row == 4 && c == 2 ? TitleSelectSlot{35, 15, 1, R(2), 0}
                                                    : TitleSelectSlot{uint16_t(16 - R(6)), 16, 1, R(2), 0};
            }
        }
        m_iListRows = 25;
    }
    // Starts at the last 8 rows: 25 rows give scroll 17. Shorter lists give 0, never a negative
    // scroll.
    m_iScroll = std::max(m_iListRows - 8, 0);
    for (int32_t tab = 0; tab < 4; ++tab) {
        m_iTabCount[tab] = 0;
        for (const TitleSelectSlot& s : m_Levels[kTabSeries[tab]]) {
            // MoveCursor compares a position's index with this count, which relies on the titles
            // filling a table from its first position without gaps.
            m_iTabCount[tab] += s.id != 0 ? 1 : 0;
            m_iTabNew[tab] |= s.isNew == 1 ? 1 : 0;
        }
    }
    m_iTabCount[4] = 0;
    m_iOtherPresent = 0;
    for (const auto& row : m_List) {
        for (const TitleSelectSlot& s : row) {
            m_iTabCount[4] += s.id != 0 ? 1 : 0;
            m_iTabNew[4] |= s.isNew == 1 ? 1 : 0;
            m_iOtherPresent |= s.owned ? 1 : 0;
        }
    }
    m_iTab0Present = 0;
    for (const TitleSelectSlot& s : m_Levels[0]) {
        m_iTab0Present |= s.owned ? 1 : 0;
    }

    if (p == nullptr) {
        m_Equipped = {0, TITLESELECT_NONE, TITLESELECT_NONE};
        m_iNothingEquipped = m_iHint = 1;
    } else {
        m_iHint = m_iNothingEquipped = 0;
        m_Equipped = {0, 0, 0};
        const int32_t id = p->GetNowTitle();
        int32_t column = 0, row = 0, level = 0, series = 0;
        if (id == 0) {
            // Tab 1 is always enabled, so the panel can open on it with nothing equipped; 255 in
            // column and row names no cell.
            m_Equipped = {1, TITLESELECT_NONE, TITLESELECT_NONE};
            m_iNothingEquipped = m_iHint = 1;
        } else if (NickNameMgr_FindBoardCell(id, &column, &row, &level, &series)) {
            // From series to tab, the reverse of kTabSeries: series 2 is shown on tab 3 and series
            // 3 on tab 2.
            static const int32_t kSeriesTab[4] = {0, 1, 3, 2};
            m_Equipped = {kSeriesTab[series], column, row};
            // For series 0 the position is taken from the table itself when the title is found
            // there, in place of the board cell: index 13 becomes column 1, row 4.
            for (int32_t i = 0; series == 0 && i < TITLESELECT_SLOTS; ++i) {
                if (m_Levels[0][i].id == id) {
                    m_Equipped = {0, i % 3, i / 3};
                    break;
                }
            }
        } else {
            bool found = false;
            for (int32_t r = 0; r < TITLESELECT_LIST_ROWS && !found; ++r) {
                for (int32_t c = 0; c < 3 && !found; ++c) {
                    if (m_List[r][c].id == id) {
                        m_Equipped = {4, c, r};
                        found = true;
                    }
                }
            }
            if (!found) {
                DebugLog("[CV2TitleSelect] equipped title %d is in none of the tables", id);
            }
        }
    }
    m_iRefreshedTab = -1;
    m_Cursor = m_Equipped;
    m_iShownTab = m_Equipped.tab;
}

// Switches to another enabled tab; the shown one and numbers out of range are ignored. The button
// of the new tab closes and the one left behind opens again, enabled or disabled as IsTabEnabled
// says.
void CV2TitleSelect::SelectTab(int32_t tab)
{
    if (tab < 0 || tab >= TITLESELECT_TABS || !IsTabEnabled(tab) || tab == m_iShownTab) {
        return;
    }
    FlowSprite_Close(&m_TabButtons[tab], 1);
    const int32_t was = m_iShownTab;
    if (was >= 0 && was < TITLESELECT_TABS) {
        if (IsTabEnabled(was)) {
            FlowSprite_Open(&m_TabButtons[was], 0, 3);
        } else {
            FlowSprite_EvaluateAt(&m_TabButtons[was], 2, 0.0f);
            FlowSprite_Open(&m_TabButtons[was], 0, 2);
        }
    }
    // Must be set before ShowTab, because MoveCursor and CursorVisibleRow read m_iShownTab to know
    // which table they work on.
    m_iShownTab = tab;
    ShowTab(tab);
    if (tab < 4) {
        FlowSprite_Close(&m_SliderIndicator, 1);
        FlowSprite_Close(&m_SliderDown, 1);
        FlowSprite_Close(&m_SliderUp, 1);
        FlowSprite_Open(&m_Base, 3 + tab, 2);
    } else {
        // After ShowTab, which has just chosen the scroll the knob is to show.
        PlaceSlider();
        FlowSprite_Open(&m_Base, 7, 2);
    }
}

// Fills the grid for a tab. A new tab first gets its scroll and cursor; the same tab is only
// filled again, and the list not even that if its scroll is unchanged. Open, SelectTab,
// ScrollButton and DragSlider all come through here.
void CV2TitleSelect::ShowTab(int32_t t)
{
    // The destructor reads this to know which tabs' new marks may go.
    m_iTabViewed[t] = 1;
    int32_t tabChanged = 0;
    if (t == m_iRefreshedTab) {
        if (t == 4 && m_iScroll == m_iLastScroll) {
            return;
        }
    } else {
        m_iScroll = 0;
        int32_t v = TITLESELECT_NO_TITLE, c = TITLESELECT_NO_TITLE;
        if (t == m_Equipped.tab && !m_iNothingEquipped) {
            c = m_Equipped.column;
            // Puts the equipped title on the lowest visible row: list row 20 gives scroll 13 and
            // row 7 of the window. Rows 0-6 need no scroll.
            if (t == 4 && m_Equipped.row >= 7) {
                m_iScroll = m_Equipped.row - 7;
            }
            v = m_Equipped.row - (t == 4 ? m_iScroll : 0);
        } else if (t < 4) {
            m_iHint = 1;
            for (int32_t i = 0; i < TITLESELECT_SLOTS; ++i) {
                // The cursor goes to the first owned title of the table; if none is owned it keeps
                // the marker -2 and the hint stays on.
                if (SlotAt(t, i / 3, i % 3)->owned) {
                    v = i / 3, c = i % 3;
                    m_iHint = 0;
                    break;
                }
            }
        } else {
            m_iScroll = std::max(m_iListRows - 8, 0);
            v = 0, c = 0;
            m_iHint = 0;
        }
        // Before the cells are bound, because each cell's focus is decided by comparing it with
        // m_Cursor.
        MoveCursor(v, c);
        tabChanged = 1;
    }
    const int32_t vr = CursorVisibleRow();
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t r = 0; r < TITLESELECT_ROWS; ++r) {
            CTitleSelectCell& cell = m_Cells[r * 3 + c];
            if (t < 4) {
                cell.Place(r, c);
                cell.Bind(SlotAt(t, r, c), t == m_Cursor.tab && r == vr && c == m_Cursor.column, tabChanged);
                continue;
            }
            // The cells work as a ring: list row n always sits in physical row n % 8. With scroll
            // 13, physical row 0 is at window row 3 and shows list row 16. A scroll by one moves
            // the cells and hands just one physical row new titles. The second + 8 and % 8 keep
            // the result in 0-7, since r - m_iScroll is often negative.
            const int32_t d = ((r - m_iScroll) % 8 + 8) % 8;
            cell.Place(d, c);
            const TitleSelectSlot* slot = SlotAt(4, m_iScroll + d, c);
            const int32_t shown = cell.m_pSlot != nullptr ? cell.m_pSlot->id : 0;
            // A cell whose title id stays the same keeps its binding, so a scroll leaves the other
            // rows' plates alone.
            if (slot != nullptr && (slot->id != shown || m_iLastScroll == -1)) {
                cell.Bind(slot, t == m_Cursor.tab && d == vr && c == m_Cursor.column, tabChanged);
            }
        }
    }
    // Needs the cells already placed, as it copies a cell's matrix. It must also run before
    // m_iRefreshedTab is updated, which is how it tells a scroll from a change of tab.
    PlaceSetMarker();
    m_iRefreshedTab = t;
    m_iLastScroll = m_iScroll;
}

// Moves the cursor to a row of the window and updates the detail panel. The same cell again only
// locks the touch; a position past the last title changes nothing.
void CV2TitleSelect::MoveCursor(int32_t v, int32_t c)
{
    const bool list = m_iShownTab == 4;
    if (m_iShownTab == m_Cursor.tab && v == CursorVisibleRow() && c == m_Cursor.column) {
        TouchPanel_Lock();
        return;
    }
    // The index of the position in its table against the number of titles: with 73 titles and
    // scroll 17, window row 7 has index 72 in column 0 and is taken, while column 1 has 73 and is
    // refused. The marker -2 gives a negative index and passes.
    if ((list ? m_iScroll : 0) * 3 + v * 3 + c >= m_iTabCount[std::clamp(m_iShownTab, 0, 4)]) {
        return;
    }
    // Within a tab the glow moves from the old cell to the new one. On a change of tab this is
    // skipped, as ShowTab binds the cells afterwards with their focus.
    if (m_iShownTab == m_Cursor.tab) {
        // From window row to the ring's row: window row 7 with scroll 13 is list row 20, which
        // sits in physical row 4.
        auto physical = [&](int32_t row) { return list ? (row + m_iScroll) % 8 : row; };
        if (v >= 0 && v < 8 && c >= 0 && c < 3) {
            m_Cells[physical(v) * 3 + c].Focus();
        }
        const int32_t ov = CursorVisibleRow();
        // The old position may have been scrolled out of the window; its cell then shows another
        // title and must not be touched.
        if (ov >= 0 && ov < 8 && m_Cursor.column >= 0 && m_Cursor.column < 3) {
            m_Cells[physical(ov) * 3 + m_Cursor.column].Unfocus();
        }
    }
    // Stored as a list row, so the cursor stays on its title while the list scrolls under it. The
    // marker -2 is kept as it is.
    m_Cursor = {m_iShownTab, c, list && v >= 0 ? v + m_iScroll : v};
    m_iHint = m_Cursor.row == TITLESELECT_NO_TITLE ? 1 : 0;
    RefreshDetail();
    TouchSound();
    TouchPanel_Lock();
}

void CV2TitleSelect::SetTitle()
{
    // The button works in state 2 alone. The state becomes 6 below, so a second press is ignored
    // until the state is 2 again.
    if (m_iSetButtonState != 2) {
        return;
    }
    FlowSprite_Open(&m_SetButton, 5, 4);
    m_iSetButtonState = 6;
    FlowSprite_Open(&m_Base, 9, 2);
    m_Equipped = m_Cursor;
    const TitleSelectSlot* slot = SlotAt(m_Cursor.tab, m_Cursor.row, m_Cursor.column);
    const int32_t id = slot != nullptr ? slot->id : 0;
    if (CPlayerData* p = Game_GetMyPlayerData()) {
        NickNameMgr_SetNowTitle(p, id);
        TrainingScene_RefreshNamePlate();
    }
    // The list row is turned into its physical row, as the marker copies that cell's matrix: list
    // row 20 uses cell row 4.
    const int32_t row = m_Equipped.tab == 4 ? m_Equipped.row % 8 : m_Equipped.row;
    if (m_Equipped.tab == m_iShownTab && row >= 0 && row < 8 && m_Equipped.column >= 0 && m_Equipped.column < 3) {
        m_SetMarker.SetMatrix(&m_Cells[row * 3 + m_Equipped.column].m_Matrix);
        FlowSprite_Open(&m_SetMarker, 0, 2);
    } else {
        FlowSprite_Close(&m_SetMarker, 1);
    }
    if (m_Equipped == m_Cursor) {
        FlowSprite_Open(&m_EquippedMark, 0, 2);
    } else {
        FlowSprite_Close(&m_EquippedMark, 1);
    }
    // Draw leaves out both equipped marks while this is set, so it has to go once a first title is
    // equipped.
    m_iNothingEquipped = 0;
    m_iTouchPort = PlaySe(kSetSe, 22);
}

// Puts the marker on the cell of the equipped title, or closes it when that title is on another
// tab or scrolled out of the list's window.
void CV2TitleSelect::PlaceSetMarker()
{
    FlowSprite_EvaluateAt(&m_SetMarker, 2, 0.0f);
    // A position of nothing equipped names no cell: the marker, not drawn then, stays where it was.
    const bool cell = m_Equipped.column >= 0 && m_Equipped.column < 3 && m_Equipped.row >= 0 &&
                      m_Equipped.row < TITLESELECT_LIST_ROWS;
    if (m_iShownTab != m_Equipped.tab) {
        FlowSprite_Close(&m_SetMarker, 1);
    } else if (m_iShownTab < 4) {
        if (cell && m_Equipped.row < 8) {
            m_SetMarker.SetMatrix(&m_Cells[m_Equipped.row * 3 + m_Equipped.column].m_Matrix);
        }
        FlowSprite_Open(&m_SetMarker, 0, 2);
    } else if (cell && m_Equipped.row - m_iScroll >= 0 && m_Equipped.row - m_iScroll < 8) {
        m_SetMarker.SetMatrix(&m_Cells[(m_Equipped.row % 8) * 3 + m_Equipped.column].m_Matrix);
        // After a scroll the marker starts with clip 2; on a tab just shown it starts with clip 0.
        FlowSprite_Open(&m_SetMarker, m_iShownTab == m_iRefreshedTab ? 2 : 0, 2);
    } else {
        FlowSprite_Close(&m_SetMarker, 1);
    }
}

// ---- [SECTION] list and slider

void CV2TitleSelect::PlaceKnob(int32_t s)
{
    const int32_t rows = m_iListRows;
    if (rows <= 8) {
        return;
    }
    const float t = std::min(float(s) / float(rows - 8), 1.0f);
    const float length = m_fTrackBottom[1] - m_fTrackTop[1];
    // The knob covers 8 / rows of the track, so only the rest is left to travel: with 25 rows that
    // is 0.68 of the length, reached at scroll 17, where t is 1.
    const float d = (length - length * 8.0f / float(rows)) * t;
    m_fGrab[0] = m_fTrackBottom[0] - 23.0f;
    m_fGrab[2] = m_fTrackBottom[0] + 23.0f;
    m_fGrab[1] = m_fTrackTop[1] - 13.0f + d;
    // The grab area grows with the knob: for 25 rows it reaches 60.48 + 13 below the knob's
    // origin, and it starts 13 above it.
    m_fGrab[3] = m_fTrackTop[1] + d + (8.0f / float(rows) * 189.0f + 13.0f);
    jbMatrix m;
    jbIdentityMatrix(&m);
    m.m[12] = m_fTrackBottom[0];
    m.m[13] = m_fTrackTop[1] + d;
    FlowSprite_EvaluateAt(&m_SliderIndicator, 2, 0.0f);
    m_SliderIndicator.SetMatrix(&m);
    m_SliderIndicator.Evaluate(0);
}

void CV2TitleSelect::PlaceSlider()
{
    if (m_iListRows >= 9) {
        PlaceKnob(m_iScroll);
    }
    FlowSprite_Open(&m_SliderIndicator, 0, 2);
    FlowSprite_Open(&m_SliderDown, 0, 2);
    FlowSprite_Open(&m_SliderUp, 0, 2);
}

// One step up for id 0, one down for id 1, called in each frame while the finger is on the button.
// At either end of the list it returns without a sound or an animation.
void CV2TitleSelect::ScrollButton(int32_t id)
{
    if (m_iShownTab != 4 || m_iListRows < 7) {
        return;
    }
    if (!m_iScrollHeld) {
        // The first call of a hold goes on and scrolls at once; the calls after it count the timer
        // down and scroll only when it reaches 0.
        m_fRepeatTimer = kRepeatFirst;
        m_iScrollHeld = 1;
    } else {
        m_fRepeatTimer -= FrameTimer_GetFrameDelta();
        if (m_fRepeatTimer > 0.0f) {
            return;
        }
        m_fRepeatTimer = kRepeatNext;
    }
    CSprite* button = nullptr;
    if (id == 0 && m_iScroll - 1 >= 0) {
        --m_iScroll;
        button = &m_SliderUp;
    } else if (id == 1 && m_iScroll + 1 < m_iListRows - 7) {
        ++m_iScroll;
        button = &m_SliderDown;
    } else {
        return;
    }
    PlaceKnob(m_iScroll);
    // A button already in its pressed clips is left alone, so the repeats of a hold don't restart
    // its animation.
    if (button->GetClip() != 3 && button->GetClip() != 5) {
        FlowSprite_Open(button, 3, 5);
    }
    ShowTab(4);
    TouchSound();
}

// Grabs the knob, follows the finger and lets go. The list moves in whole rows, and the knob is
// placed from the scroll, not from the finger.
void CV2TitleSelect::DragSlider()
{
    if (!m_iDragging) {
        if (TouchPanel_IsInRectXY(m_fGrab[0], m_fGrab[1], m_fGrab[2], m_fGrab[3])) {
            TouchPanel_Lock();
            m_iDragging = 1;
            m_SliderIndicator.ClearNextClip();
            m_SliderIndicator.SetLoop(0);
            FlowSprite_EvaluateAt(&m_SliderIndicator, 3, 0.0f);
            TouchPanel_GetCurrentPos(m_fTouchRef);
        }
        if (!m_iDragging) {
            return;
        }
    }
    if (TouchPanel_IsReleased()) {
        m_iDragging = 0;
        FlowSprite_EvaluateAt(&m_SliderIndicator, 4, 0.0f);
        return;
    }
    TouchPanel_GetCurrentPos(m_fTouchNow);
    // The way the finger must go for one row, shorter for longer lists: 6.4 with 25 rows.
    const float step = 160.0f / float(m_iListRows);
    int32_t dir = 0;
    if (m_fTouchNow[1] < m_fTouchRef[1] - step) {
        dir = -1;
    } else if (m_fTouchNow[1] > m_fTouchRef[1] + step) {
        dir = 1;
    } else {
        return;
    }
    m_iScroll += dir;
    if (m_iScroll < 0) {
        m_iScroll = 0;
    } else if (m_iScroll >= m_iListRows - 7) {
        // The same upper limit as for the buttons, so the window never passes the last row.
        m_iScroll = m_iListRows - 8;
    }
    ShowTab(4);
    PlaceKnob(m_iScroll);
    // The next step is measured from here. One update scrolls one row at most, and the rest of a
    // fast movement is dropped, not caught up later.
    memcpy(m_fTouchRef, m_fTouchNow, sizeof m_fTouchRef);
}

// ---- [SECTION] free functions

void TitleSelect_Create(PnTask* parent, int32_t basePriority) { CV2TitleSelect::Create(parent, basePriority); }

void TitleSelect_Delete() { CV2TitleSelect::Delete(); }

void TitleSelect_Open()
{
    if (CV2TitleSelect* s = TitleSelect_Get()) {
        s->Open();
    }
}

void TitleSelect_Close()
{
    if (CV2TitleSelect* s = TitleSelect_Get()) {
        s->Close();
    }
}

int32_t TitleSelect_IsEnd()
{
    // Gives 0 when there is no panel, so wait for the end before deleting it. After a close the
    // answer turns 1 with the ninth update; a panel that gave up its banks reports its end without
    // a close.
    const CV2TitleSelect* s = TitleSelect_Get();
    return s != nullptr && (s->m_iGaveUp || (s->m_iClosing && s->m_iCloseFrames > kEndUpdates)) ? 1 : 0;
}

void TitleSelect_SetMissionTitle()
{
    if (CV2TitleSelect* s = TitleSelect_Get()) {
        s->SetMissionTitle();
    }
}

CV2TitleSelect* TitleSelect_Get() { return CV2TitleSelect::Get(); }
