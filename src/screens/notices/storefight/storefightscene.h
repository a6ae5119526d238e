// storefightscene.h -- CStoreFightScene, the in-store fight's waiting and confirmation scene: the
// count-down of the waiting time with its beeps, the "com" button, the confirmation dialog with the
// opponent's name (YES by itself after 420 frames) and the docking presentation (only
// src/screens/notices/storefight and the tests include this: the game flow's tests answer through it)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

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

class CStoreFightScene : public PnTask {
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
    void SetState(int32_t state)
    {
        m_iState = state;
        m_fTimer = 0.0f;
    }

    float m_fTimer = 0.0f;
    int32_t m_iState = 0;
    float m_fCountDown = 0.0f;
    int32_t m_iWaiting = 1;
    int32_t m_iFinished = 0;
    CSprite m_Sprites[SFSC_SPRITES];
    int32_t m_iLayoutLoaded = 0;
    CTouchArea m_Touch = {};
    int32_t m_iNextBeep = 11;
    int32_t m_iAnswer = 0;
};

CStoreFightScene* StoreFightScene_Get();
