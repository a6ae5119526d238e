// pairresult.h -- CDoublesResultDisplay, the doubles explosion field's result board: the four
// players' scores, one running total per pair, the rival pair's answer marks and the short
// sequence that shows which pair gains
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

class CDoublesResultDisplay {
public:
    enum Show : int32_t { OPEN = 0, CLOSE = 1, RIVAL_GAINS = 2, OWN_GAINS = 3 };
    enum Answer : int32_t { CORRECT = 0, WRONG = 1, TIMEOVER = 2 };

    CDoublesResultDisplay();
    // The sprites from the resident quiz_common group (the field calls it once its bank is in).
    void Setup();
    void ShowKind(int32_t kind);
    // The answer sound of a display position, and for the rival pair (2, 3) its mark.
    void ShowAnswer(int32_t position, int32_t kind);
    void AddTutorialScore(int32_t position, int32_t points);
    void Update();
    void Draw();

    struct PairTotal {
        int32_t left;
        int32_t shown;
        int32_t target;
        CSprite sprite;
    };
    struct Mark {
        CSprite sprite;
        float pos[4];
    };

    CSprite m_Plate;
    CSprite m_Numbers[4];
    int32_t m_aiScore[4] = {};
    PairTotal m_Totals[2];
    Mark m_Marks[4];
    int32_t m_iState = 0;
    float m_fTime = 0.0f;
    float m_fPrevTime = 0.0f;
    int32_t m_aiTutorialScore[4] = {};
    int32_t m_bSetUp = 0;

private:
    void OpenPlate();
    void StepTotal(PairTotal& t);
};
