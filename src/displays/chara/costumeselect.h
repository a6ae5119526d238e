// costumeselect.h -- CCostumeSelect: the training menu's costume panel; ten tabs (five part lists,
// five colour palettes) that dress seat 0's avatar with the parts and colours the player owns.
// Every choice is written at once into seat 0's record and the own card image, and only the
// changed part of the avatar is reloaded.
//
//   CostumeSelect_Create(menu);    // the menu's scene; the bank "costumeselect" loads meanwhile
//   CostumeSelect_Open();          // the costume item chosen
//   CostumeSelect_Close();  ... CostumeSelect_IsClosed() ...  CostumeSelect_Delete();
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/toucharea.h"
#include "resource/rescache.h"

class CAnimTrack;
class CModelObj;
class CSprite;
class HyTexture;
class CCostumeSelect;

constexpr int32_t COSTUMESELECT_TABS = 10;
constexpr int32_t COSTUMESELECT_NO_TAB = 10;
constexpr int32_t COSTUMESELECT_ENTRIES = 512; // the largest part table (accessories)
constexpr int32_t COSTUMESELECT_COLOURS = 30;

// The frame sprites, in order.
enum CostumeSelectFrame : int32_t {
    CSF_BASE,
    CSF_SCROLL_BAR,
    CSF_SCROLL_UP,
    CSF_SCROLL_DOWN,
    CSF_SCROLL_THUMB,
    CSF_COLOUR_WINDOW,
    CSF_COLOUR_POS,
    CSF_COLOUR_SELECTED,
    CSF_COLOUR_NAME,
    CSF_FRAMES,
};

// A page of one tab.
class CCostumeSelectPage {
public:
    explicit CCostumeSelectPage(CCostumeSelect* screen) : m_pScreen(screen) {}
    virtual ~CCostumeSelectPage() = default;
    virtual void Update() {}
    virtual void Draw() {}
    virtual void Draw2() {}
    virtual void Fill() {}
    virtual void Enter() {}
    // Thumbnail loads in flight.
    virtual int32_t ServiceLoads() { return 0; }
    virtual void Leave() {}
    virtual void Apply(int32_t /*index*/, int32_t /*previous*/) {}

    CCostumeSelect* m_pScreen;
};

// A tab whose content is not offered.
class CCostumeSelectEmptyPage : public CCostumeSelectPage {
public:
    using CCostumeSelectPage::CCostumeSelectPage;
    void Enter() override;
    void Leave() override;
};

// The part lists: kind 0 costumes, 1 accessories, 3 heads, 4 hands, 5 face parts.
class CCostumeSelectListPage : public CCostumeSelectPage {
public:
    struct Entry {
        const char* name;
        int32_t id;
        int32_t badge; // 0-11
        int32_t newMark;
        int32_t request; // cache slot, -1 none
        int32_t requested;
        HyTexture* texture;
        int32_t source; // 0 not known, 1 delivered root, 2 shipped root, 3 no thumbnail
    };
    CCostumeSelectListPage(CCostumeSelect* screen, int32_t kind);
    ~CCostumeSelectListPage() override;
    void Update() override;
    void Draw() override;
    void Fill() override;
    void Enter() override;
    int32_t ServiceLoads() override;
    void Leave() override;
    void Apply(int32_t index, int32_t previous) override;
    // The thumbnail's file name of a part; its length (ChrMgr_GetPartTextureName).
    int32_t GetThumbName(char* buffer, int32_t partId) const;

    // The rows' arithmetic from the count and the selected index.
    void ComputeRows();
    void RefreshGrid();
    // The thumb's vertical position between the scroll bar's top and bottom (length taken off).
    float ThumbPosition(float top, float bottom, float length) const;

    int32_t m_iKind;
    Entry m_aEntries[COSTUMESELECT_ENTRIES];
    int32_t m_iCount = 0;
    int32_t m_iScrollRow = 0;
    int32_t m_iLastScrollRow = -1;
    float m_fThumbLength = -1.0f;
    int32_t m_iSelected = 0;
    int32_t m_iRefresh = 1;
    CTouchArea m_ItemTouch = {};
    int32_t m_iScrollState = 3; // 0 up held, 1 thumb dragged, 2 down held, 3 idle
    float m_fHoldTime = 0.0f;
    float m_afDrag[4] = {}; // the touch at the drag's start, [1] the grab offset
    CResCacheTexture m_Cache{21, 3};

private:
    void Touch();
    void Scroll();
    void ScrollBy(int32_t rows, int32_t sound);
};

// The accessory list (tab 4): the list, and a preview of the selected accessory's training scene
// while the page is current (its four item models and seat 0's scene pair, loaded over frames).
class CCostumeSelectAccessoryPage : public CCostumeSelectListPage {
public:
    explicit CCostumeSelectAccessoryPage(CCostumeSelect* screen);
    ~CCostumeSelectAccessoryPage() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;
    void Enter() override;
    void Leave() override;
    void Apply(int32_t index, int32_t previous) override;

    CModelObj* m_pPreviewScene = nullptr;
    CAnimTrack* m_pPreviewTrack = nullptr;
    int32_t m_iPreviewBuilt = 1;

private:
    void BuildPreview();
    // Seat 0's motion stopped, its scene and the preview gone.
    void ResetPreview();
    void DeletePreview();
};

// The colour palettes: tab 5 costume colour (byte 6), 6 head colour (13), 7 colour A (12),
// 8 colour B (17), 9 hand colour (21).
class CCostumeSelectColorPage : public CCostumeSelectPage {
public:
    CCostumeSelectColorPage(CCostumeSelect* screen, int32_t tab, int32_t* sharedNew);
    void Update() override;
    void Draw() override;
    void Fill() override;
    void Enter() override;
    void Apply(int32_t index, int32_t previous) override;

    int32_t m_iTab;
    int32_t m_iCurrent = -1; // colour number - 1; -1 when the record's byte is 0
    CTouchArea m_ColourTouch = {};
    int32_t m_iRefresh = 1;
    int32_t* m_piNew;

private:
    int32_t RecordByte() const;
};

class CCostumeSelect : public PnTask {
public:
    explicit CCostumeSelect(PnTask* parent);
    ~CCostumeSelect() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    void SwitchTab(int32_t tab);
    // A colour tab's (5-9) enable flag; the button shows it once the sprites exist.
    void SetColourTabEnabled(int32_t tab, int32_t enabled);
    int32_t IsColourTabEnabled(int32_t tab) const;
    CSprite* Frame(int32_t i) const { return m_apFrame[i]; }

    int32_t m_iTab = COSTUMESELECT_NO_TAB;
    int32_t m_iPrevTab = COSTUMESELECT_NO_TAB;
    CCostumeSelectPage* m_apPages[COSTUMESELECT_TABS] = {};
    CSprite* m_apFrame[CSF_FRAMES] = {};
    CSprite* m_apNewMark[COSTUMESELECT_COLOURS] = {};
    CSprite* m_apColourCell[COSTUMESELECT_COLOURS] = {};
    CSprite* m_apItemButton[9] = {};
    CSprite* m_apTabButton[5] = {};
    CSprite* m_apColourButton[5] = {};
    CSprite* m_apLoadingIcon[9] = {};
    int32_t m_iMobileMode = 0;
    int32_t m_iBuilt = 0;
    int32_t m_iActive = 0;
    int32_t m_iStarted = 0;
    int32_t m_iBaseState = 0;
    int32_t m_iColourWindowState = 0;
    CTouchArea m_TabTouch = {};
    int32_t m_aiColourNew[COSTUMESELECT_COLOURS] = {};
    int32_t m_aiColourTabEnabled[5] = {1, 1, 1, 1, 1};

private:
    int32_t Build();
    void ShowColourButton(int32_t t);
};

// The training room under the screen (its own avatar), as the accessory preview leaves it; the
// training asks each frame. 1 while the preview stands in for the room's avatar: the room is then
// neither stepped nor drawn.
int32_t CostumeSelect_HidesRoom();
// The reaction the room's tracks are to take (both tracks), -1 when none waits; taken once.
int32_t CostumeSelect_TakeRoomReaction();

void CostumeSelect_Create(PnTask* parent);
void CostumeSelect_Delete();
int32_t CostumeSelect_Open();
void CostumeSelect_Close();
// 1 when there is no screen or it is not open.
int32_t CostumeSelect_IsClosed();
int32_t CostumeSelect_CanClose();
CCostumeSelect* CostumeSelect_Get();

// The rows of a list of count items (three a row) with the selected index: the last scroll row
// and the first shown row.
void CostumeSelect_ListRows(int32_t count, int32_t selected, int32_t* lastScrollRow, int32_t* scrollRow);
// The thumbnail window of a scroll row: one row above to two below the three shown, never
// below item 0 (the first row has none above) nor past count - 1; first > last when empty.
void CostumeSelect_ThumbWindow(int32_t scrollRow, int32_t count, int32_t* first, int32_t* last);
