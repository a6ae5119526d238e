// markboard.h -- the state the rule boards with places (turn, bluffing, count) keep alike: the
// question and its places, the own touch and each member's decision; for the multiple-answer ones
// also each decided mask's per-place bits and the timing of the columns' collapse
#pragma once

#include <cstdint>

#include "quiz/rules/internal/pickweight.h"
#include "render/sprites/toucharea.h"

class CQuizQuestion;

namespace rulepick {

// Every rule board with places: the question, its places and their weights, the own touch and
// each member's decision.
template <class Slot, int32_t N>
struct RuleBoardState {
    static constexpr int32_t SLOTS = N;

    int32_t m_iLoaded = 0;
    CQuizQuestion* m_pQuestion = nullptr;
    char m_szQuestion[1024] = {};
    Slot m_Choice[N] = {};
    int32_t m_iUseWeight[LONG_WEIGHTS] = {};
    int32_t m_iChoiceNum = 0;
    int32_t m_iTutorial = 0;
    int32_t m_iTouchMode = 0;
    int32_t m_iSelectID[4] = {-1, -1, -1, -1}; // -1: not decided
    float m_fBlinkFrame = 0.0f;
    CTouchArea m_TouchArea;
};

// The multiple-answer boards add the count of correct places, each member's mask spread over the
// places and the timing of the columns' collapse.
template <class Slot, int32_t N>
struct MarkBoardState : RuleBoardState<Slot, N> {
    int32_t m_iCorrectNum = 0;
    int32_t m_iSelectBit[4][N] = {};
    int32_t m_iCollapseSe[4] = {};
    float m_fCollapseTime[4] = {};
};

} // namespace rulepick
