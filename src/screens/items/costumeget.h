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

constexpr int32_t COSTUMEGET_ENTRIES = 16;

class CV2CostumeGet : public PnTask {
public:
    explicit CV2CostumeGet(PnTask* parent);
    ~CV2CostumeGet() override;
    void Update() override;
    void Draw() override;

    int32_t m_iState = 0;
    float m_fTime = 0.0f;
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
    void RunState();
    void ShowWindow(int32_t baseClip, int32_t noItem);
    void CloseWindow();
    void DrawPrize(int32_t prize, int32_t pictureElement, int32_t nameElement, float size);
};

CV2CostumeGet* CostumeGet_Get();
void CostumeGet_Create(PnTask* parent);
int32_t CostumeGet_HasCostume();
int32_t CostumeGet_IsEnd();
void CostumeGet_Delete();
