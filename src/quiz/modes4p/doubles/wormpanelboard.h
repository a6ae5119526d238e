// wormpanelboard.h -- the doubles hidden-panel board: up to 24 numbered panels over the question
// text (kind 36) or picture (kind 37), the two open arrows (own player, partner) and the seeded
// draws that lay and open them alike on every cabinet
//
//   CWormPanelBoard board(&rng);             // the mode's generator: every draw reseeds it
//   board.LayoutText(chars, rows, frame);    // or LayoutVisual(frame), once per question
//   board.OpenPanel(i, 0); board.OpenRandom(seed, 1); board.ShowArrow(1, i);
//   each frame: board.Update(); draw: board.Draw();
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

class CMtRandom;
class CWormQuestionFrame;

constexpr int32_t WORMBOARD_PANELS = 24;
// Open kinds: opened on this cabinet, for another cabinet or a CPU seat, revealed at the end.
constexpr int32_t WORMOPEN_OWN = 0;
constexpr int32_t WORMOPEN_OTHER = 1;
constexpr int32_t WORMOPEN_REVEAL = 2;

// What the two panel kinds differ in (one row each).
struct WormPanelLook {
    const char* anim;
    float stepX, stepY, offsetY;   // pos = origin + (stepX c, offsetY + stepY r)
    int32_t numberClip, widthClip; // posed at index + 1 and at width - widthBase
    int32_t widthBase;
    float hitX, hitW, hitY0, hitY1; // open bounds: pos.x + hitX .. + hitW x width
    int32_t openClip[3];            // by open kind
    float arrowW, arrowX, arrowY;   // (pos.x + arrowW x width + arrowX, pos.y + arrowY)
};

class CWormPanel {
public:
    virtual ~CWormPanel() = default;
    virtual void Setup(int32_t index, const float origin[4], int32_t column, int32_t row, int32_t width) = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual int32_t HitTest(float x, float y) = 0;
    virtual void Open(int32_t kind) = 0;
    virtual void SetBlink(int32_t on) = 0;
    virtual const float* GetPos() = 0;
    virtual void GetArrowPos(float out[4]) = 0;

    int16_t m_iIndex = 0;
    float m_vPos[4] = {};
    int16_t m_iWidth = 0;
    CSprite m_Sprite;
};

// The panel of a look row: both kinds are this with their numbers.
class CWormLookPanel : public CWormPanel {
public:
    explicit CWormLookPanel(const WormPanelLook& look) : m_Look(look) {}
    void Setup(int32_t index, const float origin[4], int32_t column, int32_t row, int32_t width) override;
    void Update() override;
    void Draw() override;
    int32_t HitTest(float x, float y) override;
    void Open(int32_t kind) override;
    void SetBlink(int32_t on) override;
    const float* GetPos() override { return m_vPos; }
    void GetArrowPos(float out[4]) override;

    const WormPanelLook& m_Look;
};

class CWormTextPanel : public CWormLookPanel {
public:
    CWormTextPanel();
};

class CWormVisualPanel : public CWormLookPanel {
public:
    CWormVisualPanel();
};

class CWormOpenArrow {
public:
    // side 1 the own player's arrow, 0 the partner's.
    explicit CWormOpenArrow(int32_t side);
    // Nothing unless enabled; else it points at panel i from the point.
    void Show(int32_t i, const float point[4]);
    // Clip 1 once and hidden, when visible and not leaving already.
    void Withdraw();

    float m_vPos[4] = {};
    int32_t m_iTarget = -1;
    CSprite m_Sprite;
    int32_t m_iSide = 0;
    int32_t m_bEnabled = 0;
};

class CWormPanelBoard {
public:
    explicit CWormPanelBoard(CMtRandom* rng);
    ~CWormPanelBoard();
    CWormPanelBoard(const CWormPanelBoard&) = delete;
    CWormPanelBoard& operator=(const CWormPanelBoard&) = delete;

    void Update();
    void Draw();
    // Kind 36: charCount characters in rows lines of 15 from the frame's text point.
    void LayoutText(int32_t charCount, int32_t rows, const CWormQuestionFrame* frame);
    // Kind 37: the 4 x 6 grid from the frame's picture origin.
    void LayoutVisual(const CWormQuestionFrame* frame);
    // The same with the origin given (the frame's point).
    void LayoutTextAt(int32_t charCount, int32_t rows, const float origin[4]);
    void LayoutVisualAt(const float origin[4]);
    int32_t CountClosed() const;
    // Indices outside 0-23 change nothing.
    void OpenPanel(int32_t i, int32_t kind);
    int32_t PickRandom(int32_t seed);
    int32_t OpenRandom(int32_t seed, int32_t kind);
    // The closed panel under the touch, -1 while none (or not touched).
    int32_t HitTest();
    int32_t HitTestAt(float x, float y) const;
    void OpenAll();
    const float* GetPanelPos(int32_t i) const;
    void SetBlinkAll(int32_t on);
    void EnableArrow(int32_t own);
    void ShowArrow(int32_t own, int32_t i);
    void ResetArrows();
    int32_t IsOpened(int32_t i) const { return i >= 0 && i < WORMBOARD_PANELS ? m_aOpened[i] : 0; }
    CWormPanel* Panel(int32_t i) const { return i >= 0 && i < WORMBOARD_PANELS ? m_apPanel[i] : nullptr; }

    int32_t m_aOpened[WORMBOARD_PANELS] = {};
    CWormPanel* m_apPanel[WORMBOARD_PANELS] = {};
    CWormOpenArrow m_Arrow[2];
    int32_t m_iCount = 0;
    CMtRandom* m_pRng = nullptr;

private:
    int32_t RandomIndex(int32_t seed);
    void WithdrawArrows(int32_t i);
};
