// itemget.h -- the item get screen: the items a player has just obtained, presented one after
// another; building the list grants them (costume parts possessed, table items owned, pending
// grant operations marked done or failed)
//
//   ItemGet_Create(parent, scene, 0, 0);
//   if (ItemGet_HasItem()) ItemGet_RequestEnd();      // start the presentation
//   ... each frame: if (ItemGet_IsEnd()) ItemGet_Delete();
#pragma once

#include <cstdint>

#include "displays/widgets/itemmgr.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

class CPlayerData;
struct HyTexture;

// The get scenes: which sources fill the list.
enum ItemGetScene : int32_t {
    V2ITEMGET_GETSCENE_DEFAULT = 0, // the item manager's list and the pending grant operations
    V2ITEMGET_GETSCENE_RESULT = 1,
    V2ITEMGET_GETSCENE_FLOW = 2,
    V2ITEMGET_GETSCENE_SPMATCH = 3,
    V2ITEMGET_GETSCENE_EVENTRESULTT = 4,
    V2ITEMGET_GETSCENE_INFO_EVENT = 5,
    V2ITEMGET_GETSCENE_SPCHALLENGE = 6,
    V2ITEMGET_GETSCENE_DONE = 8, // the scene sources are used up
};

// Grant operations of the player data the list reads (state 1 pending, 2 failed, 3 done).
constexpr int32_t OPACT_COSTUME = 12;
constexpr int32_t OPACT_TABLE = 13;
constexpr int32_t ITEMGET_ENTRIES = 32;

struct ItemGetEntry {
    int32_t mode = 0; // 0 table item, 1 costume part
    int32_t kind = 0;
    int32_t id = -1; // -1 empty
    char name[64] = {};
    char comment[256] = {};
    int32_t priority = 0;
    char image[64] = {};
    int32_t deadline = 0;
    HyTexture* picture = nullptr;
    int32_t custom = 1;
};

// Frames of the presentation.
constexpr float ITEMGET_OPEN_FRAMES = 10.0f;
constexpr float ITEMGET_SHOW_FRAMES = 420.0f;
constexpr float ITEMGET_COUNTDOWN_FRAMES = 3600.0f; // kind 1: 60 s
constexpr int32_t ITEMGET_COUNTDOWN_TICKS = 60;

// The screen's phases, and the presentation's steps in its presenting phase.
enum ItemGetPhase : int32_t {
    ITEMGET_FIRST = 0,
    ITEMGET_NEXT = 1,
    ITEMGET_PRESENT = 2,
    ITEMGET_ENDING = 3,
    ITEMGET_ENDED = 4,
};
enum ItemGetStep : int32_t {
    ITEMGET_OPEN = 0,
    ITEMGET_SHOW = 1,
    ITEMGET_SHOWN = 2,
    ITEMGET_AFTER_SHOW = 3,
    ITEMGET_COUNT_DOWN = 4,
    ITEMGET_COUNTED = 5,
    ITEMGET_COUNT_CLOSE = 6,
};

class CV2ItemGet : public CScreenTask<CV2ItemGet> {
public:
    CV2ItemGet(PnTask* parent, int32_t scene, int32_t value1, int32_t value2);
    ~CV2ItemGet() override;
    void Update() override;
    void Draw() override;

    // The grant of one prize into entry i; 1 success.
    int32_t AddItem(int32_t i, int32_t kind, int32_t id, const char* name, const char* comment);
    int32_t ChoosePresentation(const ItemGetEntry& e);

    int32_t m_iScene;
    int32_t m_iKind = 0;
    int32_t m_bFinished = 0;
    int32_t m_iIndex = 0;
    CItemData m_Equipped[5];
    // The count-down panel's seconds: its own, as it runs only while the panel plays its count clip.
    float m_fCountDown = 0.0f;
    int32_t m_iTicks = 0;
    CPlayerData* m_pPlayer = nullptr;
    int32_t m_bLayout = 0;
    CTouchArea m_Touch;
    ItemGetEntry m_Entries[ITEMGET_ENTRIES];
    CPrizeItem m_Prizes[2];
    int32_t m_bStart = 0;
    int32_t m_iValue1, m_iValue2;
    CSprite m_Plate, m_Panel, m_CountPanel;

private:
    void BuildList();
    void AddSpecialItems();
    void FillFromRecord(ItemGetEntry& e, const CItemData& d);
    void StartItem(int32_t i);
    void Present();
    void CheckSkip();
    void ItemGetShow();
    void WindowShow();
    void ClosePanels();
    void StampCountDown();
    void Enter(int32_t state);
    void FirstItem();
    void NextItem();
    float AfterItemFrames() const;
    float AfterShowFrames() const;
    void Finish();
    void OpenItem();
    void ItemShown();
    void AfterShow();
    void CountDown();
    void CountedDown();
    void CloseCount();

    static const ScreenPhase<CV2ItemGet> kPhases[4];
    static const ScreenPhase<CV2ItemGet> kPresentSteps[7];
};

void ItemGet_Create(PnTask* parent, int32_t scene, int32_t value1, int32_t value2);
int32_t ItemGet_HasItem();
void ItemGet_RequestEnd();
int32_t ItemGet_IsEnd();
void ItemGet_Delete();
CV2ItemGet* ItemGet_Get();
