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
#include "screens/screentask.h"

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

// The offer's steps (its tests follow these numbers).
enum : int32_t {
    MIC_STEP_OPEN = 0,      // the layout up: the offer opens
    MIC_STEP_OFFER = 1,     // YES or NO, counted down
    MIC_STEP_YES = 2,       // YES: the offer closes
    MIC_STEP_CARD_OPEN = 3, // the card's prompt opens, the reader locked
    MIC_STEP_CARD = 4,      // a card is waited for, counted down
    MIC_STEP_TAKEN = 6,     // a fresh card took this play's data: the name entry follows
    MIC_STEP_REFUSED = 7,   // the card cannot be used: its message shows
    MIC_STEP_CLOSE = 8,     // NO, a cancel or the time out: the screen closes
    MIC_STEP_LEAVE = 9,     // closed: the game over follows
    MIC_STEP_DONE = 10,
};

class CMakeICCard : public CScreenTask<CMakeICCard> {
public:
    explicit CMakeICCard(PnTask* parent);
    ~CMakeICCard() override;
    void Update() override;
    void Draw() override;

    // The card window's count-down: its own clock, still while a card is read, across a refusal.
    float m_fCount = 0.0f;
    int32_t m_iCountSe = 10;
    int32_t m_bSetup = 0;
    bool m_bReading = false; // this frame: a card being read
    CSysDialog* m_pDialog = nullptr;
    CTouchArea m_Touch;
    CPlayerData m_PlayerData;
    CSprite m_Sprites[MIC_SPRITES];

private:
    static const ScreenPhase<CMakeICCard> kSteps[10];
    void OpenOffer();
    void CloseOffer();
    void OpenCard();
    void WaitCard();
    void Close();
    void Leave();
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
