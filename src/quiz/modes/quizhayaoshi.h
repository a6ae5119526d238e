// quizhayaoshi.h -- CQuizHayaoshi, the two-player buzzer quiz (quiz kinds 0, 3, 7 and 10): both
// players see the question build up, the first press wins the right to answer, a correct answer
// scores and a miss is punished and may hand the right to the rival
//
// Four variants share the race, answer and scoring rules: plain (the text runs), association
// (hints open one by one), technical (tricky reveal patterns) and visual (panels uncover a picture
// or a word). The tutorial flag plays a scripted demonstration instead (quizhayaoshi_tutorial.cpp).
#pragma once

#include <cstdint>

#include "quiz/modes/quizbase.h"
#include "quiz/rules/hayaoshirace.h"
#include "render/sprites/spritegroup.h"

// States of the buzzer quiz in the global numbering.
enum HayaoshiState : int32_t {
    BUZZ_INTRO = QUIZSTATE_HAYAOSHI, // 1
    BUZZ_RACE,
    BUZZ_OWN_ANSWER,
    BUZZ_RIVAL_ANSWER,
    BUZZ_JUDGE,
    BUZZ_MATCH_POINT,
    BUZZ_TIME_UP,
    BUZZ_CORRECT,
    BUZZ_WRONG,
    BUZZ_NO_ANSWER,
    BUZZ_TURN_MOVE,
    BUZZ_END,
    BUZZ_TUTORIAL_PRESS,
    BUZZ_TUTORIAL_MISS,
    BUZZ_TUTORIAL_VARIANT, // 15
};

enum HayaoshiVariant : int32_t { HVAR_PLAIN = 0, HVAR_ASSOC = 1, HVAR_TECH = 2, HVAR_VISUAL = 3 };

class CQuizHayaoshi : public CQuizBase {
public:
    CQuizHayaoshi(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizHayaoshi() override;

    void Update() override;
    void Draw() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    // The question time of the variant: 600 frames plain, 900 otherwise.
    float QuestionTime() const;

    CSpriteGroup m_ButtonGroup; // layout row 27: the buzzer panel
    CSpriteGroup m_TurnGroup;   // layout row 19: the right passes to the rival (0) or to the own player (1)
    CHayaoshiRace m_Race;
    int32_t m_iPressReaction = 0;
    int32_t m_iTimeClass = 0;
    float m_fSavedTime = 600.0f;
    int32_t m_iVariant = HVAR_PLAIN;
    int32_t m_iRevealStep = 0;
    int32_t m_iReactionStep = 0;
    int32_t m_iOwnTurn = 0;
    int32_t m_iAnswerSent = 0;
    int32_t m_iFadeHandled = 0;
    int32_t m_iMayRetype = 0;
    int32_t m_iChoicePanelByDraw = 0;
    int32_t m_iCpuPlanStep = 0;
    int32_t m_iCpuTimerOn = 0;
    int32_t m_iCpuTimerFired = 0;
    float m_fCpuTimer = 0.0f;
    float m_fCpuThinkTime = 0.0f;
    float m_fCpuThinkElapsed = 0.0f;
    int32_t m_iOwnResult = 0;
    int32_t m_iRevealSoundPort = -1;
    int32_t m_iWindowOpen = 1;

    // The league's answer-panel weights (four-choice, typing, kana typing) as construction read them.
    int32_t m_aiWeight[3] = {};

private:
    // ---- quizhayaoshi.cpp
    void ChoosePanel();
    void ChooseMixedPanel(int32_t w4, int32_t wt, int32_t wk);
    void ReadWeights(int32_t out[3]) const;
    int32_t Side() const { return m_iOwnTurn ? 0 : 1; }
    int32_t FirstTurn() const { return GetAnswerSerial() == 1; }
    int32_t PenaltyVariant() const { return m_iVariant == HVAR_ASSOC || m_iVariant == HVAR_VISUAL; }
    int32_t AtMatchPoint() const;
    void Reactions();
    void VsEvent(int32_t offset, int32_t value);
    void PressEvents();
    void RecordStat(int32_t own, int32_t correct, int32_t time);
    void EnterRace();
    void UpdateRace();
    void MaybeRetype();
    void EnterOwnAnswer();
    void UpdateOwnAnswer();
    void EnterRivalAnswer();
    void UpdateRivalAnswer();
    void EnterJudge();
    void OnCorrect();
    void OnMiss(int32_t wrong);
    void OnWrong() { OnMiss(1); }
    void OnNoAnswer() { OnMiss(0); }
    void AfterMiss();
    void EnterTurnMove();
    void EnterTimeUp();
    void EnterEnd();
    void UpdateEnd();
    void ReopenWindow();
    void UndoFade(int32_t near);

    // ---- quizhayaoshi_variant.cpp
    void EnterIntro();
    void UpdateIntro();
    void ExitIntro();
    void RaceEntryVariant(int32_t firstTurn);
    void RevealDuringRace(float elapsed);
    void StopReveal();
    void HideCover();
    void ShowCover();
    void ScheduleCpuPress();
    void EndVariant();
    void DeleteVariantSystems();

    // ---- quizhayaoshi_tutorial.cpp
    void LoadTutorialSample();
    void TutorialIntro();
    void EnterTutorialPress();
    void UpdateTutorialPress();
    void EnterTutorialMiss();
    void UpdateTutorialMiss();
    void EnterTutorialVariant();
    void UpdateTutorialVariant();
    void TutorialPress(int32_t side);
    void TutorialPressResult();
    void TutorialAfterOwnPress(float t);
    void TutorialRandomTimes();
    void TutorialMissShown();
    void TutorialTurnMove();
    void TutorialRivalTurn(float frames);
    void TutorialAfterMiss(int32_t first, float t, float rivalFrames);
    void TutorialEnd();
    int32_t TutorialSkipped(int32_t next);
    // Steps of the variants' tutorial script (UpdateTutorialVariant).
    void TutorialSecondPattern();
    void TutorialMoreLeagues();
};
