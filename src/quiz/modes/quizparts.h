// quizparts.h -- parts several quiz screens share: the member id of quiz messages, the number
// panel and the point panel of press times, the press-here hint, the alpha group and the
// four-digit counter
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"

// The member id a quiz screen puts into its messages: the party member number in four-player
// play (mod 2 in doubles training), else 0 on the game master and 1 on the other cabinet.
int32_t Quiz_GetMyMemberId();

// A display of one four-digit signed number that slides, blinks, dims and closes.
class CQuizNumberPanel {
public:
    static constexpr int32_t kSprites = 9;
    static constexpr float kSlideStep = 0.1f; // a slide takes 10 frames

    // Layout row 24 (framed: with an open/close frame, drawn at values <= 0 too) or 23.
    void Create(int32_t framed);
    // |value|'s four low digits, the sign drawn for non-zero values.
    void SetNumber(int32_t value);
    void SetPos(float x, float y);
    // From the current position (the end of a running slide) to (x, y).
    void MoveTo(float x, float y);
    void StartBlink();
    void Dim();
    // Closes the panel (sprites 1-8) after that many frames; 0: no timer.
    void SetCloseTimer(float frames) { m_fCloseTimer = frames; }
    void Update();
    void Draw();
    CSprite* GetSprite(int32_t i) { return m_Group.GetSprite(i); }

    int32_t m_iValue = 0;
    CSpriteGroup m_Group;
    float m_vPos[4] = {};
    float m_vFrom[4] = {};
    float m_vTo[4] = {};
    float m_fSlide = 1.0f;
    float m_fCloseTimer = 0.0f;
    int32_t m_iActive = 1;
    int32_t m_iShownActive = 0;
    int32_t m_iBlink = 0;
    float m_fBlinkTime = 0.0f;
    int32_t m_iFramed = 0;
};

// Three number panels (left, right, and the framed middle one for the difference) and the pair
// of fast and slow signs: the press times of the buzzer races.
class CQuizPointPanel {
public:
    enum : int32_t { CMD_SLIDE_IN = 0, CMD_FAST = 1, CMD_SLOW = 2 };

    void Init();
    void Command(int32_t type);
    // The three panels inactive; the values kept for the left and right panel go to 0.
    void Clear();
    void Update();
    void Draw();
    void SetNumberA(int32_t v);
    void SetNumberB(int32_t v);
    // Also makes the middle panel active.
    void SetNumberC(int32_t v);
    void SetActiveA(int32_t on);
    void SetActiveB(int32_t on);
    void SetActiveC(int32_t on);
    CQuizNumberPanel* GetPanel(int32_t i) { return i >= 0 && i < 3 ? &m_Panels[i] : nullptr; }

    CQuizNumberPanel m_Panels[3]; // left, right, middle
    CSpriteGroup m_Signs;         // 0 and 1 the two signs, 2 their anchor
    int32_t m_aiWord[5] = {};     // 0-2: the values last given to the set-active operations
};

// The press-here pointer over a choice.
class CPressHint : public CSprite {
public:
    CPressHint();
    explicit CPressHint(int32_t priority);
    void ShowAt(float x, float y);
    void Hide();
    void Update();
    void Draw();
    void SetScale(float s) { m_fScale = s; }

    float m_fScale = 1.0f;
    int32_t m_iEnabled = 1;
};

// A sprite group whose sprites 0-3 take one alpha.
class CQuizAlphaGroup {
public:
    void Init();
    void Update();
    void Draw();

    CSpriteGroup m_Group;
    int32_t m_iEnabled = 1;
    float m_fAlpha = 0.0f;
};

// A four-digit counter on a group of layout row 31 (units in sprite 0).
void Counter_Create(CSpriteGroup* group);
void Counter_SetValue(CSpriteGroup* group, int32_t value);
void Counter_Place(CSpriteGroup* group, float x, float y);
