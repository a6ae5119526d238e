// prequizturn.h -- CPreQuizTurnChange: before each question of the turn quizzes (types 23, 26
// and 33) the announcement of whose turn it is, the name plates' turn marks and, for type 26,
// the bomb roulette's introduction
//
//   PreQuizTurnChange_Create(game);  while (!PreQuizTurnChange_IsDone()) ...;  PreQuizTurnChange_Delete();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

class CPreQuizTurnChange : public PnTask {
public:
    CPreQuizTurnChange(PnTask* parent, int32_t quizKind, int32_t quizNo);
    ~CPreQuizTurnChange() override;
    void Update() override;
    void Draw() override;

    int32_t m_iQuizKind;
    int32_t m_iQuizNo;
    int32_t m_iState = 0;
    float m_fTime = 0.0f;
    int32_t m_iDone = 0;
    int32_t m_iStarted = 0;
    int32_t m_iSide = 0;
    int32_t m_iTurnIndex = 0;
    CSprite m_aSprite[3];

private:
    void Setup();
    void StepSurvival();
    void StepBomb();
    void StepPair();
    void StepShared();
    void SetState(int32_t state);
};

// The current quiz from the match manager: a screen for types 23, 26 and 33 (one at a time); any
// other type kills and forgets one.
void PreQuizTurnChange_Create(PnTask* parent);
// 1 when none exists.
int32_t PreQuizTurnChange_IsDone();
void PreQuizTurnChange_Delete();
CPreQuizTurnChange* PreQuizTurnChange_Get();
