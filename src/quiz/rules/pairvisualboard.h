// pairvisualboard.h -- CPairVisualBoard, the doubles hidden-word quiz's board: two texts side by
// side, one per member of a pair; each cabinet reveals its own member's half (under flipping
// panels, through a zoom or a mosaic, chosen from the league's weights and the seed) while the
// partner's half stays under a cover until the question ends; the question text typed out and
// two labels. A plain member of its quiz mode, driven from the mode's task slots.
//
//   m_Board.SetQuestion(seed, side, question, label0, label1, half0, half1);  m_Board.Show();
//   every frame: m_Board.SetRate(0, (1800 - left) / 1800.0f);  m_Board.Update();  m_Board.Draw();
//   at the end: m_Board.SetRate(0, 1.0f); m_Board.SetRate(1, 1.0f);
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "render/sprites/spritegroup.h"

class COffscreenTarget;
struct CTextTexture;

class CPairVisualBoard {
public:
    static constexpr int32_t PANELS = 100;
    enum Effect : int32_t { EFFECT_PANELS = 0, EFFECT_ZOOM = 1, EFFECT_MOSAIC = 2 };

    CPairVisualBoard();
    ~CPairVisualBoard();
    CPairVisualBoard(const CPairVisualBoard&) = delete;
    CPairVisualBoard& operator=(const CPairVisualBoard&) = delete;

    void SetQuestion(int32_t seed, int32_t side, const char* question, const char* label0, const char* label1,
                     const char* half0, const char* half1);
    void Show();
    // Index 0 the own half, 1 the partner's; the panels that should be open.
    int32_t SetRate(int32_t index, float rate);
    void Update();
    void Draw();

    float m_fRate = 0.0f;
    int32_t m_iEffect = EFFECT_MOSAIC;
    COffscreenTarget* m_pEffect[2] = {};
    PnString m_Question;
    PnString m_Label[2];
    PnString m_HalfText[2];
    int32_t m_bReady = 0;
    CSpriteGroup m_Group;
    CSprite m_Panel[2][PANELS];
    CTextTexture* m_pHalfTex[2] = {};
    int32_t m_iSide = 0;
    int32_t m_iOrder[2][PANELS] = {};
    float m_fTypeTime = 0.0f;

private:
    void ReleaseEffects();
    void DrawHalves();
};
