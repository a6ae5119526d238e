// unibutton.h -- CUniButton, a cancel button a screen embeds: the "unibutton" sprite, a square
// touch area of 120 around its centre, its appear, idle, press and leave clips and the press sound.
// The owner loads and frees the "unibutton" group.
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"

class CUniButton {
public:
    CUniButton();
    CUniButton(const CUniButton&) = delete;
    CUniButton& operator=(const CUniButton&) = delete;

    // type 0 none, 1 and 2 the cancel button's two looks; nothing while the group is not loaded.
    void Setup(int32_t type, int32_t priority);
    void SetPosition(float x, float y);
    void UpdateArea();
    void Open();
    void Close();
    void Press();
    // The pressed flag once the touch was tested (a touch strictly inside presses it once).
    int32_t CheckTouch();
    int32_t CheckTouchAnyType();
    void Update();
    void UpdateAlways();
    void Draw();
    void DrawAlways();
    void SetPriority(int32_t priority) { m_Sprite.SetPriority(priority); }

    int32_t m_iType = 0;
    int32_t m_bPressed = 0;
    jbMatrix m_Matrix;
    float m_fArea[4] = {}; // left, top, right, bottom
    CSprite m_Sprite;

private:
    bool Shown() const { return m_iType == 1 || m_iType == 2; }
    void PressAnimation();
};
