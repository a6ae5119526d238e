// storefight4p.h -- the in-store four-player wait (CStoreFight4P): while the party session collects
// the store's players it shows the store-fight board with the time limit counting down, the own
// name plate, the plates of up to three joined players, and in the in-store four-player game type
// a start button that ends the wait early; it also creates the in-store battle menu scene
//
//   StoreFight4P_Create(gameFlow);   ... StoreFight4P_IsReady() ...
//   StoreFight4P_SetMatchedNum(humans - 1);   StoreFight4P_GetRemainTime()
//   StoreFight4P_CloseWithDialog();  (four humans in)  or  StoreFight4P_Close();
//   ... StoreFight4P_IsEnd() ...     StoreFight4P_Delete();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

class CNamePlateV2;
struct CSysDialog;

constexpr int32_t STOREFIGHT4P_SLOTS = 4; // slot 0 the own player, 1-3 the others

// A plate slot: the member's two identity words and seat (-1 free this refresh).
struct StoreFight4PSlot {
    int32_t id[2];
    int32_t seat;
};

// The waiting screen's states (its tests follow these numbers).
enum : int32_t {
    SF4P_STATE_OPEN = 0,   // built: the intro
    SF4P_STATE_RISE = 1,   // the intro plays: then the stage rises
    SF4P_STATE_WAIT = 2,   // the count-down, the start button of a store's four-player fight
    SF4P_STATE_START = 3,  // the start button's box asks
    SF4P_STATE_CLOSE = 5,  // the wait ends: the departure follows
    SF4P_STATE_DEPART = 6, // the departure: then the fade out
    SF4P_STATE_FADE = 7,   // the fade out: then done
};

// Its bank goes in its destructor, with the plates and the dialog it shows.
class CStoreFight4P : public CScreenTask<CStoreFight4P> {
public:
    explicit CStoreFight4P(PnTask* parent);
    ~CStoreFight4P() override;
    void Update() override;
    void Draw() override;

    void SetMatchedNum(int32_t n);
    void Close();
    void CloseWithDialog();
    void OpenConfirm();
    void CloseConfirm();

    float m_fRemain = 0.0f; // frames
    int32_t m_iCountDown = 0;
    int32_t m_iMatched = 0;
    CSprite m_Base, m_Question, m_Text2, m_Text1, m_Time, m_Support, m_Matching;
    CSprite m_PlatePos[3];
    CSprite m_Confirm, m_Yes, m_No, m_Start;
    int32_t m_iButtonLive = 0;
    CNamePlateV2* m_Plates[STOREFIGHT4P_SLOTS] = {};
    StoreFight4PSlot m_Slots[STOREFIGHT4P_SLOTS] = {};
    CSysDialog* m_pDialog = nullptr;
    int32_t m_iDialogNumber = 0; // the box open (or ended last)
    int32_t m_iDialogResult = 0; // 0 open, 1 closed (first button, time-out), 2 second button
    int32_t m_iBuilt = 0;
    int32_t m_iTick = 10;
    CTouchArea m_Touch;

private:
    void Build();
    static const ScreenPhase<CStoreFight4P> kStates[7];
    void Open();
    void Rise();
    void StartAnswer();
    void CloseStep();
    void DepartStep();
    void Fade();
    void Intro();
    void Depart();
    void StepSprites();
    void StartButton();
    void CountDownTicks();
    void StepDialog();
    void OpenDialog(int32_t number);
    void CloseDialog();
    void RefreshPlates();
    void FreePlate(int32_t slot);
    void DrawConfirmText();
    template <typename F>
    void ForEachSprite(F f);
};

void StoreFight4P_Create(PnTask* parent);
// Stores and shows the number of joined players other than the own (0-3) and refreshes the plates.
void StoreFight4P_SetMatchedNum(int32_t n);
// The remaining time in frames; 0 without the screen.
float StoreFight4P_GetRemainTime();
// 1 once the intro has played (state 2 or later); 0 without the screen.
int32_t StoreFight4P_IsReady();
// The departure; with the dialog form, in the in-store four-player game type an open message box
// starts closing as well.
void StoreFight4P_Close();
void StoreFight4P_CloseWithDialog();
// The done flag; 0 without the screen.
int32_t StoreFight4P_IsEnd();
void StoreFight4P_Delete();
// The confirmation window (the rival's name and a question), shown and closed.
void StoreFight4P_OpenConfirm();
void StoreFight4P_CloseConfirm();
CStoreFight4P* StoreFight4P_Get();
