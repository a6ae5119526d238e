// modetvtask.h -- the mode TV: a small television on the selection screens showing what the player
// chooses (the card or no-card character choice, the card mode, the mode, the character), with its
// switch-off animations; one task, reached through the ModeTV_* functions of modetv.h
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"

class CModeTV : public PnTask {
public:
    explicit CModeTV(PnTask* parent);
    ~CModeTV() override;
    void Update() override;
    void Draw() override;
    // The change is made by the next update.
    void Request(int32_t mode, float startFrame);
    int32_t ShownMode() const { return m_iShownMode; }
    int32_t RequestedMode() const { return m_iRequestedMode; }
    int32_t IsIdle();
    CSprite* Sprite(int32_t i) { return m_Sprites.GetSprite(i); }

private:
    void SetUp(int32_t mode);

    int32_t m_iShownMode = 0;
    int32_t m_iRequestedMode = 0;
    float m_fStartFrame = 0.0f;
    int32_t m_iFadeStarted = 0; // mode 10's closing fade, started once
    CSpriteGroup m_Sprites;
};

// The TV, null without one.
CModeTV* ModeTV_Get();
