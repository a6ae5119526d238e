// quizfastget.h -- CQuizFastGet, the two-player card-grab quiz (quiz kind 4): the question states a
// condition, its choices are turned up one card at a time, and the first press grabs the card up;
// a card that meets the condition gives the grabber 10 points, one that does not gives them to the
// other player. One grab ends the quiz; when every card passed ungrabbed nobody scores.
//
// The cards, their CPU grabs and times are the card-grab system's (quiz/rules/fastget.h), the race
// and who pressed first the press race's (quiz/rules/hayaoshirace.h); the mode sequences them.
#pragma once

#include <cstdint>

#include "quiz/modes/quizbase.h"
#include "quiz/rules/hayaoshirace.h"

enum FastGetState : int32_t {
    FASTGET_INIT = QUIZSTATE_FASTGET, // 46
    FASTGET_READY,                    // 47
    FASTGET_PREWAIT,                  // 48
    FASTGET_WAIT,                     // 49
    FASTGET_DASH_SELF,                // 50
    FASTGET_DASH_PEER,                // 51
    FASTGET_CORRECT,                  // 52
    FASTGET_INCORRECT,                // 53
    FASTGET_DASH_FINAL,               // 54
    FASTGET_TIMEOVER,                 // 55
    FASTGET_FINISH,                   // 56
    FASTGET_CHAPTER1,                 // 57
};

// Frames a card stays up.
constexpr float QUIZ_FASTGET_FLIPTIME = 240.0f;

class CQuizFastGet : public CQuizBase {
public:
    CQuizFastGet(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizFastGet() override;

    void Update() override;
    void Draw() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    // The CPU's press moment in frames after the card turned up, from its time in seconds: above
    // 144 frames it is 144.6, below 30 it is 29.4.
    static float CpuPressFrames(float seconds);

    int32_t m_iGrabSide = 0; // 1 the own player grabbed the card, 0 the rival
    float m_fCpuTime = 0.0f;
    int32_t m_bCpuPressed = 0;
    int32_t m_bCpuWillPress = 0;
    CHayaoshiRace m_Hayaoshi;
    int32_t m_bOwnWon = 0;

private:
    // Reaction sides: 0 own, 1 rival.
    int32_t GrabberSide() const { return m_iGrabSide ? 0 : 1; }
    int32_t GrabberAtMatchPoint() const;
    void LoadTutorialQuestion();
    void FlipCard();
    void EnterWait();
    void UpdateWait();
    void EnterDash();
    void JudgeCard();
    void EnterCorrect();
    void EnterIncorrect();
    void EnterFinish();
    void UpdateTutorial();
};
