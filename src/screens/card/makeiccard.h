// makeiccard.h -- the make-IC-card offer after a play without a card: the offer (20 s), then the
// card window (200 s) that waits for a freshly initialised card and gives it this play's data
//
//   MakeICCard_Create(game);          // the game flow's MAKECARD sequence
//   ... the screen asks for MCNAMEENTRY (a new card taken) or GAMEOVER by itself
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/task/pntask.h"
#include "player/playerdata.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

constexpr float MAKEICCARD_OFFER_FRAMES = 1200.0f; // 20 s
constexpr float MAKEICCARD_CARD_FRAMES = 12000.0f; // 200 s

// The sprites: offer window, yes, no, offer timer, card window, three digits, cancel.
enum MakeICCardSprite : int32_t {
    MIC_OFFER,
    MIC_YES,
    MIC_NO,
    MIC_TIMER,
    MIC_CARD,
    MIC_DIGIT0,
    MIC_DIGIT1,
    MIC_DIGIT2,
    MIC_CANCEL,
    MIC_SPRITES
};

// What the card in the reader is for the offer: 0 none, 1 a fresh card to take, 2 being read,
// 3 a card that holds data or cannot be used (2_035), 4 unreadable or in error (2_036).
int32_t MakeICCard_ClassifyCard();

class CMakeICCard : public PnTask {
public:
    explicit CMakeICCard(PnTask* parent);
    ~CMakeICCard() override;
    void Update() override;
    void Draw() override;

    int32_t m_iStep = 0;
    float m_fTimer = 0.0f;
    float m_fCount = 0.0f;
    int32_t m_iCountSe = 10;
    int32_t m_bSetup = 0;
    CSysDialog* m_pDialog = nullptr;
    CTouchArea m_Touch;
    CPlayerData m_PlayerData;
    CSprite m_Sprites[MIC_SPRITES];

private:
    void Open(const int32_t* sprites, int32_t count);
    void Refuse(int32_t number);
    void TakeCard();
    void Touch();
    void CountDown();
};

// Creates the offer under the parent.
void MakeICCard_Create(PnTask* parent);
// The screen last made (tests), or null.
CMakeICCard* MakeICCard_Get();
