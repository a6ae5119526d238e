// titleselect.h -- the title select panel (CV2TitleSelect) of the training scene: five tabs of
// titles (four level-title tables of 8 genre rows x 3 lines, and the other titles in a scrolling
// list of up to 200 rows of three), the cursor with the detail panel, and the set button that
// equips the title under the cursor
//
//   TitleSelect_Create(scene, 3000);  TitleSelect_Open();  ...  TitleSelect_Close();
//   while (!TitleSelect_IsEnd()) ...;  TitleSelect_Open() again later, or TitleSelect_Delete();
//
// Drawn from the banks "v2_titleselect", "titleplate_a" and "titleplate_b" on layer 61. The tables
// come from the title manager (screens/items/nicknamemgr.h) once, when the layout is built.
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

// One title position, as the title manager fills it (16 bytes).
struct TitleSelectSlot {
    uint16_t id;   // 0 an empty position
    uint16_t next; // the next level of the line, 0 none
    int32_t owned; // 0: the line's first level, not yet earned
    int32_t isNew;
    int32_t reach; // at most one step short of the next level
};
static_assert(sizeof(TitleSelectSlot) == 16);

constexpr int32_t TITLESELECT_TABS = 5, TITLESELECT_ROWS = 8, TITLESELECT_COLUMNS = 3;
constexpr int32_t TITLESELECT_SLOTS = TITLESELECT_ROWS * TITLESELECT_COLUMNS; // 24
constexpr int32_t TITLESELECT_LIST_ROWS = 200;
constexpr int32_t TITLESELECT_LEVELS = 9;
// The equipped position's marker of "nothing", the cursor's marker of "no title".
constexpr int32_t TITLESELECT_NONE = 255, TITLESELECT_NO_TITLE = -2;
constexpr int32_t TITLESELECT_MISSION_TITLE = 649;

// Tab, column and row of a title: the row a list row 0-199 in tab 4. Column and row -2 mean no
// title under the cursor, 255 nothing equipped; the cursor's tab is -1 before a grid fill. Wider
// than bytes, so every list row and both markers fit.
struct TitleSelectPos {
    int32_t tab, column, row;
    bool operator==(const TitleSelectPos& o) const { return tab == o.tab && column == o.column && row == o.row; }
};

// One cell of the 8 x 3 grid: a title plate on a button with its glow and two icons.
class CTitleSelectCell {
public:
    CTitleSelectCell();
    ~CTitleSelectCell();
    CTitleSelectCell(const CTitleSelectCell&) = delete;
    CTitleSelectCell& operator=(const CTitleSelectCell&) = delete;

    void Setup(int32_t row, int32_t column, CSprite* parent, int32_t basePriority);
    void Place(int32_t row, int32_t column);
    void Bind(const TitleSelectSlot* slot, int32_t focused, int32_t tabChanged);
    void ShowTitle(int32_t focused, int32_t tabChanged);
    void ShowIcons(int32_t animate);
    void Focus();
    void Unfocus();
    void Update();
    void Hide();
    void Draw();
    int32_t TakeNewSound();
    // The plate colour index of the bound slot (0 for an unearned one).
    int32_t Colour() const;

    const TitleSelectSlot* m_pSlot = nullptr;
    CTitlePlate m_Plate;
    CSprite m_Button, m_Overlay, m_NewIcon, m_ReachIcon;
    CSprite* m_pParent = nullptr;
    int32_t m_iColumn = 0, m_iRow = 0;
    jbMatrix m_Matrix;
    int32_t m_iBasePriority = 0;
    int32_t m_iNewSound = 0;

private:
    void Placement();
};

// Its banks go in its destructor, after the previews it releases there.
class CV2TitleSelect : public CScreenTask<CV2TitleSelect> {
public:
    CV2TitleSelect(PnTask* parent, int32_t basePriority);
    ~CV2TitleSelect() override;
    void Update() override;
    void Draw() override;

    void GatherTitles();
    void LoadLayout();
    void Open();
    void Close();
    void HandleInput();
    void SelectTab(int32_t tab);
    void ShowTab(int32_t tab);
    void MoveCursor(int32_t visibleRow, int32_t column);
    void SetTitle();
    void PlaceSetMarker();
    void PlaceSlider();
    void PlaceKnob(int32_t scroll);
    void ScrollButton(int32_t id);
    void DragSlider();
    void RefreshDetail();
    void RefreshDetailIcons();
    void RefreshLevelList(int32_t id, int32_t owned);
    void RefreshProgress(int32_t value, int32_t grade);
    void DrawTexts();
    void SetMissionTitle();

    // The slot of tab t at (row, column): tabs 0-3 row 0-7, tab 4 a list row 0-199; null outside.
    TitleSelectSlot* SlotAt(int32_t tab, int32_t row, int32_t column);
    int32_t IsTabEnabled(int32_t tab) const;

    TitleSelectSlot m_Levels[4][TITLESELECT_SLOTS]; // by series 0-3
    TitleSelectSlot m_List[TITLESELECT_LIST_ROWS][3];
    int32_t m_iListRows = 0;
    CTitleSelectCell m_Cells[TITLESELECT_SLOTS]; // physical row x 3 + column
    CTitlePlate m_PreviewA, m_PreviewB;
    CTouchArea m_TouchArea;
    float m_fGrid[4] = {};
    float m_fGrab[4] = {};
    int32_t m_iDragging = 0;
    float m_fTouchNow[4] = {};
    float m_fTouchRef[4] = {};
    int32_t m_iBasePriority = 0;
    int32_t m_iSetUp = 0;
    int32_t m_iShownTab = 0;
    int32_t m_iRefreshedTab = 0;
    int32_t m_iVisible = 0;
    int32_t m_iInputEnabled = 0;
    CSprite m_Base, m_SetButton, m_DetailNew, m_DetailReach, m_LevelList, m_LevelListUpper, m_SliderDown, m_SliderUp,
        m_SliderIndicator, m_Progress, m_SetMarker, m_EquippedMark;
    CSprite m_TabButtons[TITLESELECT_TABS], m_TabNew[TITLESELECT_TABS];
    int32_t m_iSetButtonState = 3;
    int32_t m_iTabNew[TITLESELECT_TABS] = {};
    int32_t m_iTabViewed[TITLESELECT_TABS] = {};
    int32_t m_iTabCount[TITLESELECT_TABS] = {};
    int32_t m_iOtherPresent = 0;
    int32_t m_iTab0Present = 0;
    const char* m_pLevelNames[TITLESELECT_LEVELS] = {};
    int32_t m_iLevelCount = 0;
    float m_fFade = 0.0f, m_fFadeStep = 0.0f;
    char m_szCondition[256] = {};
    const char* m_pNextStr1 = "";
    const char* m_pNextStr2 = "";
    int32_t m_iProgress = -1, m_iProgressKind = 0;
    int32_t m_iScroll = 0;
    int32_t m_iLastScroll = -1;
    TitleSelectPos m_Cursor = {};
    TitleSelectPos m_Equipped = {};
    float m_fTrackTop[2] = {}, m_fTrackBottom[2] = {};
    int32_t m_iClosing = 0;
    int32_t m_iCloseFrames = 0;
    int32_t m_iNothingEquipped = 0;
    int32_t m_iHint = 0;
    int32_t m_iTouchPort = -1, m_iNewPort = -1;
    int32_t m_iNewSoundRequest = 0;
    int32_t m_iScrollHeld = 0;
    float m_fRepeatTimer = 0.0f; // its own: the held scroll's repeat, in any phase while held
    // The bank wait (its own: before the phases run): frames waited, and 1 once the screen gave its
    // banks up (it reports its end).
    float m_fBankWait = 0.0f;
    int32_t m_iGaveUp = 0;

private:
    int32_t CursorVisibleRow() const;
    void TouchSound();
};

// Frames the screen waits for its banks before it gives up and reports its end (logged).
constexpr float TITLESELECT_BANK_LIMIT_FRAMES = 600.0f;

void TitleSelect_Create(PnTask* parent, int32_t basePriority);
void TitleSelect_Delete();
void TitleSelect_Open();
void TitleSelect_Close();
int32_t TitleSelect_IsEnd();
void TitleSelect_SetMissionTitle();
CV2TitleSelect* TitleSelect_Get();

// The training scene's names.
inline void TitleSelect_MarkTrainingTitle() { TitleSelect_SetMissionTitle(); }
void Training_TitleSelectCreate(PnTask* parent);
void Training_TitleSelectOpen();
void Training_TitleSelectClose();
int32_t Training_TitleSelectIsEnd();
void Training_TitleSelectDelete();
int32_t Training_TitleSelectIsReady();
// The training's title tab reaches the panel through its shortcuts (the tab's panel stands at the
// shortcuts' priority, 3000).
inline void TitleSelectTab_Create(PnTask* parent, int32_t) { Training_TitleSelectCreate(parent); }
inline void TitleSelectTab_Open() { Training_TitleSelectOpen(); }
inline void TitleSelectTab_Close() { Training_TitleSelectClose(); }
inline int32_t TitleSelectTab_IsClosed() { return Training_TitleSelectIsEnd(); }
inline void TitleSelectTab_Kill() { Training_TitleSelectDelete(); }

// The training scene's refresh of its name plate after a title was equipped (the scene's).
void TrainingScene_RefreshNamePlate();

// The progress kind (0-7) of a "nextstr2" text by the first byte of its unit.
int32_t TitleSelect_ProgressKind(const char* nextStr2);
// The (clip, frame) evaluations of the progress number of a kind and value; their count (at most 6).
struct TitleSelectDigit {
    int32_t clip, frame;
};
int32_t TitleSelect_ProgressDigits(int32_t kind, int32_t value, TitleSelectDigit out[6]);
