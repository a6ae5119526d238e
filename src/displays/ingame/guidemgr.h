// guidemgr.h -- the operation guide: one of nine guide graphics faded in and out on request,
// reacting to the player's touches and warning with a sound when the player has not touched for
// too long; one task, created by the game root and reached through the GuideMgr_* functions
// (fades and reactions in guide.h, the rest here)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

constexpr int32_t GUIDE_KINDS = 9;
// The clips of a guide sprite.
enum GuideClip : int32_t { GUIDE_CLIP_IN, GUIDE_CLIP_OUT, GUIDE_CLIP_IDLE, GUIDE_CLIP_REACT, GUIDE_CLIP_WARN };

class CGuideMgr : public PnTask {
public:
    explicit CGuideMgr(PnTask* parent);
    ~CGuideMgr() override;
    void Update() override;
    void Draw() override;

    void FadeOut();
    void SetWarnTimer(float seconds, int32_t repeat);
    // The sprite of kind 1-9; null outside.
    CSprite* Sprite(int32_t kind) { return kind >= 1 && kind <= GUIDE_KINDS ? &m_Sprites[kind - 1] : nullptr; }

    int32_t m_iCurrent = 0;
    int32_t m_iRequested = 0;
    int32_t m_iFadingOut = 0;
    CSprite m_Sprites[GUIDE_KINDS];
    int32_t m_iSetUp = 0;
    int32_t m_iWarnElapsed = 0; // frames
    int32_t m_iWarnTime = 5;    // seconds
    int32_t m_iWarnRepeat = 0;
    int32_t m_iWarnRunning = 0;
    int32_t m_iFixedLayer = 0;
    int32_t m_iReactions = 1;

private:
    void SetUp();
    void FadeIn(int32_t kind);
    void ResetWarning();
    void TouchCheck();
    // Clip 3 or 4 once over the idle clip of the current guide, with its sound.
    void Play(int32_t clip, const char* sound, int32_t column);
};

// The guide, null without one.
CGuideMgr* GuideMgr_Get();
// The no-touch warning after that many whole seconds, once or repeating; the clock starts at 0.
void GuideMgr_SetWarnTimer(float seconds, int32_t repeat);
// Nonzero: drawn on the normal layer even while a tutorial runs; answers on.
int32_t GuideMgr_SetFixedLayer(int32_t on);
