// digitcounter.h -- CQuizDigitCounter: a four-digit number of the explosion layouts (layout row 31)
//
//   counter.Init(); counter.Create(); counter.SetPos(268, 704);   // once the bank is loaded
//   each frame: counter.SetValue(n); counter.Update(); ... counter.Draw();
//   counter.Release();
#pragma once

#include <cstdint>

#include "render/sprites/spritegroup.h"

class CQuizDigitCounter {
public:
    // The group is empty, visible, alpha 0.
    void Init();
    // The four digit sprites, each showing 0, around the origin.
    void Create();
    // Digit sprites 0-3 (units first) at x + 28, x + 12, x - 12, x - 28.
    void SetPos(float x, float y);
    // A negative value shows 0.
    void SetValue(int32_t value);
    // Alpha on the digits, then evaluated and advanced.
    void Update();
    void Draw();
    void Release();
    void SetAlpha(float alpha) { m_fAlpha = alpha; }

    CSpriteGroup m_Group;
    int32_t m_iVisible = 1;
    float m_fAlpha = 0.0f;
};
