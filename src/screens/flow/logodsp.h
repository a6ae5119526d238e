// logodsp.h -- the small advertisement logo: a corner overlay that shows itself on the attract
// screens 15 and 16 and in the card, entry, selection and result sequences of a game, deciding
// every frame from the mode, the attract screen and the game sequence
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"

class LogoDspMgr : public PnTask {
public:
    explicit LogoDspMgr(PnTask* parent);
    ~LogoDspMgr() override;
    void Update() override;
    void Draw() override;
    // Hidden, then for kind 1 (attract) or 2 (game) faded in and looping.
    void Show(int32_t kind);

    CSprite m_Sprite;
    int32_t m_iSetUp = 0;
    jbMatrix m_Matrix;
    int32_t m_iShownKind = 0; // 0 hidden, 1 for the attract mode, 2 for a game
};

// Creates the task once under the parent (the mode controller, among its service tasks).
void LogoDspMgr_Create(PnTask* parent);
void LogoDspMgr_Delete();
void LogoDspMgr_FadeIn(int32_t kind);
// Moves the logo by (x, y, z); calls add up.
void LogoDspMgr_SetTranslateXYZ(float x, float y, float z);
// The task, null without one.
LogoDspMgr* LogoDspMgr_Get();
