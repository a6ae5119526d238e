// chrselect.h -- CChrSelect: the character select before a player's first match: boy or girl
// without a card (mode 0), one of ten characters with one (modes 1-5), 30 seconds on the general
// bar, the choice on the trunk display's avatars, the record written, the next sequence asked
//
//   ChrSelect_Create(game, 0);      // CHRSELECT: the guest's boy or girl
//   ChrSelect_Get()->m_iState;      // 10 once the choice is taken; the sequence change kills it
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/task/pntask.h"
#include "player/iccarddata.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"

constexpr int32_t CHRSELECT_MODES = 6;
constexpr float CHRSELECT_FRAMES = 1800.0f; // the 30 seconds
// The sprites of the card modes' layout (95): buttons 0-9 (0-4 male, 5-9 female types 1-5), then these.
constexpr int32_t CHRSELECT_TV = 10, CHRSELECT_DECIDE = 11, CHRSELECT_NO = 12, CHRSELECT_YES = 13,
                  CHRSELECT_NOTICE = 14, CHRSELECT_CARD_SPRITES = 15;
// The guest's layout (97).
constexpr int32_t CHRSELECT_BOY = 0, CHRSELECT_GIRL = 1, CHRSELECT_NOIC_TV = 2, CHRSELECT_GUEST_SPRITES = 3;

class CChrSelect : public PnTask {
public:
    CChrSelect(PnTask* parent, int32_t mode);
    ~CChrSelect() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // One sprite step (a row of the screen's lists).
    struct Step {
        int32_t sprite; // -1 ends a list
        int32_t clip, next;
        int32_t visible, nextLoop;
        float delay;
        int32_t state;
    };

    uint32_t m_uMode;
    int32_t m_iState = 0;
    float m_fStateTimer = 0.0f;
    float m_fWaitTimer = -1.0f;
    float m_fTimeLeft = CHRSELECT_FRAMES;
    CICCardChrData m_ChrData = {};
    CICCardChrData m_FemaleData = {};
    CSysDialog* m_apDialog[2] = {};
    CSpriteGroup m_Sprites;
    CTouchArea m_ButtonTouch = {};
    CTouchArea m_YesNoTouch = {};
    int32_t m_iPlayerWritten = 0;
    int32_t m_iTouched = 0;
    int32_t m_iInputDelay = 100;
    int32_t m_iPhase = 0; // 0 nothing touched, 1 choosing, 2 confirming, 3 decided
    int32_t m_iSelected = -1;
    int32_t m_iHighlighted = -1;
    float m_fPulse = -28.0f;
    int32_t m_iTimeUpPhase = 0;
    float m_fTimeUpClock = 0.0f;
    int32_t m_iBarUpdate = 1;
    uint8_t m_uStartSex = 0, m_uSex = 0;
    int32_t m_iSpritesReady = 0;
    // The sprites' animation stages (the state word of each).
    int32_t m_aiSpriteState[CHRSELECT_CARD_SPRITES] = {};

private:
    CSysDialog m_aDialog[2] = {};
    void SetState(int32_t state);
    void UpdateBar();
    void UpdateTime();
    void UpdateGuest();
    void UpdateCard();
    void UpdateGuestSprites();
    void TouchGuest();
    void TouchCard();
    void GuestTimeUp();
    void CardTimeUp();
    void GuestEnd();
    void CardEnd();
    void WriteGuestData();
    void CardUserEnd();
    void InformationAfterWait();
    void Apply(const Step* list, bool keepTvFrame = false);
    void ApplyOne(const Step& step);
    void ButtonRecord(int32_t button, int32_t which);
    void FirstSelection(int32_t button);
    void ChooseButton(int32_t button);
    void PutOnSeat(bool waitMotion);
    void ShowNotice(bool show);
    void Reselect();
    void OpenDialog(int32_t slot, int32_t kind, int32_t number, const char* text);
    void CloseDialogs();
    CSprite* Sprite(int32_t i) { return m_Sprites.GetSprite(i); }
};

// Creates the screen under the parent; the sex of its record at creation.
int32_t ChrSelect_Create(PnTask* parent, int32_t mode);
CChrSelect* ChrSelect_Get();
