// storefightscene.h -- CStoreFightScene, the in-store fight's waiting and confirmation scene: the
// count-down of the waiting time with its beeps, the "com" button, the confirmation dialog with the
// opponent's name (YES by itself after 420 frames) and the docking presentation (only
// src/screens/notices/storefight and the tests include this: the game flow's tests answer through it)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

enum StoreFightSceneSprite : int32_t {
    SFSC_BASE,
    SFSC_BUTTON,
    SFSC_QUESTION,
    SFSC_TEXT0,
    SFSC_TEXT1,
    SFSC_TIME,
    SFSC_SUPPORT,
    SFSC_DIALOG,
    SFSC_YES,
    SFSC_NO,
    SFSC_SPRITES
};

// The scene's phases (the game flow's tests answer by these numbers).
enum : int32_t {
    SFSC_PHASE_OPEN = 0,      // the layout up: the opening
    SFSC_PHASE_OPENING = 1,   // the opening plays: then the waiting's touches
    SFSC_PHASE_WAITING = 2,   // the count-down, the "com" button
    SFSC_PHASE_CONFIRM = 3,   // the confirmation opens
    SFSC_PHASE_ASK = 4,       // YES or NO (YES by itself in the end)
    SFSC_PHASE_YES = 5,       // answered YES: the match is waited for
    SFSC_PHASE_NO = 6,        // answered NO
    SFSC_PHASE_MATCHED = 7,   // matched: the docking follows
    SFSC_PHASE_UNMATCHED = 8, // no match, or NO answered
    SFSC_PHASE_DOCKING = 10,  // the docking presentation
    SFSC_PHASE_FADE = 11,     // the fade out: then finished
};

// Its banks go in its destructor, with the name plates and sprites it shows.
class CStoreFightScene : public CScreenTask<CStoreFightScene> {
public:
    explicit CStoreFightScene(PnTask* parent);
    ~CStoreFightScene() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    void LoadLayout();
    void ShowOpening();
    void ShowDocking();
    void HandleTouch();
    void CloseDialog();
    void SetState(int32_t state) { m_Phase.Go(state); } // the flow's: no work of the state left (its fade) runs

    float m_fCountDown = 0.0f;
    int32_t m_iWaiting = 1;
    int32_t m_iFinished = 0;
    CSprite m_Sprites[SFSC_SPRITES];
    int32_t m_iLayoutLoaded = 0;
    CTouchArea m_Touch = {};
    int32_t m_iNextBeep = 11;
    int32_t m_iAnswer = 0;

private:
    static const ScreenPhase<CStoreFightScene> kPhases[11];
    void Open();
    void WaitTouches();
    void Confirm();
    void AutoYes();
    void CloseAfterAnswer();
    void Matched();
    void FadeOut();
    void Fade();
};

CStoreFightScene* StoreFightScene_Get();
