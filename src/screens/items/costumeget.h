// costumeget.h -- CV2CostumeGet: the ranking costume get screen after a play: the costume of the
// national-ranking band the card holder entered (first place, top 10, top 50), the one it
// replaces, or the plain costume for a player who left the bands; granted as its window closes
//
//   CostumeGet_Create(parent);
//   if (CostumeGet_HasCostume()) ... prepare the avatar display
//   each frame: if (CostumeGet_IsEnd()) { one frame more; CostumeGet_Delete(); }
#pragma once

#include <cstdint>

#include "displays/widgets/itemmgr.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

constexpr int32_t COSTUMEGET_ENTRIES = 16;

// The screen's phases: the choice, each of the three windows' load, open, show, close and closed,
// the grant and the end.
enum CostumeGetPhase : int32_t {
    COSTUME_CHOOSE = 0,
    COSTUME_NEW_LOAD = 1,
    COSTUME_NEW_OPEN = 2,
    COSTUME_NEW_SHOW = 3,
    COSTUME_NEW_CLOSE = 4,
    COSTUME_NEW_CLOSED = 5,
    COSTUME_SWAP_LOAD = 6,
    COSTUME_SWAP_OPEN = 7,
    COSTUME_SWAP_SHOW = 8,
    COSTUME_SWAP_CLOSE = 9,
    COSTUME_SWAP_CLOSED = 10,
    COSTUME_PLAIN_LOAD = 11,
    COSTUME_PLAIN_OPEN = 12,
    COSTUME_PLAIN_SHOW = 13,
    COSTUME_PLAIN_CLOSE = 14,
    COSTUME_PLAIN_CLOSED = 15,
    COSTUME_GRANT = 16,
    COSTUME_END = 17,
};

class CV2CostumeGet : public CScreenTask<CV2CostumeGet> {
public:
    explicit CV2CostumeGet(PnTask* parent);
    ~CV2CostumeGet() override;
    void Update() override;
    void Draw() override;

    int32_t m_iSpritesReady = 0;
    int32_t m_iFinished = 0;
    int32_t m_iIndex = 0;
    int32_t m_aNew[COSTUMEGET_ENTRIES];
    int32_t m_aPrevious[COSTUMEGET_ENTRIES];
    char m_szText[1024] = {};
    CPrizeItem m_Items[2];
    CSprite m_Plate;
    CSprite m_Base;
    CSprite m_NoItem;

private:
    void Enter(int32_t state);
    void Choose();
    void LoadNew();
    void OpenNew();
    void LoadSwap();
    void LoadPlain();
    void OpenReplacement();
    void Grant();
    void End();
    void ShowWindow(int32_t baseClip, int32_t noItem);
    void CloseWindow();
    void DrawPrize(int32_t prize, int32_t pictureElement, int32_t nameElement, float size);

    static const ScreenPhase<CV2CostumeGet> kPhases[18];
};

CV2CostumeGet* CostumeGet_Get();
void CostumeGet_Create(PnTask* parent);
int32_t CostumeGet_HasCostume();
int32_t CostumeGet_IsEnd();
void CostumeGet_Delete();
