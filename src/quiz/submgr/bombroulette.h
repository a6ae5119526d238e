// bombroulette.h -- kind 26's sub-manager: the bomb that passes between the four display
// positions (the opening draw, moves by a number of steps, the blast) and the answer bases under
// the seats with their answer texts
#pragma once

#include <cstdint>
#include <string>

#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"

class CBombRouletteSubMgr : public CQuizSubMgr {
public:
    explicit CBombRouletteSubMgr(PnTask* parent);
    ~CBombRouletteSubMgr() override;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void Update() override;
    void Draw() override;
    // 54-59; every code answers -1.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // 22 holder, 23 arrived, 24 blast finished, 25/27 second flag, 26 bang; else -1.
    int32_t Query(int32_t code, int32_t a, int32_t b) override;

    int32_t m_iHolder = 0;
    int32_t m_iReady = 0;
    CSprite m_LotText, m_MoveText, m_Bomb, m_Spark, m_BombNull, m_BaseAdd, m_Warning;
    int32_t m_iBangPlayed = 0;
    CSprite m_aAnswerBases[4];
    int32_t m_iDrawState = 0; // 0 idle, 1-5 full draw, 1001-1002 quick draw, -1 finished
    int32_t m_iTarget = 0;
    int32_t m_iMoveState = 0; // 0, 1, 2, 3, 20
    int32_t m_iStepsLeft = 0;
    int32_t m_iSpeed = 0;
    int32_t m_iHighlight = 0;
    int32_t m_iBlastState = 0; // 0 none, 1-4 running, 999 finished
    int32_t m_iSecondFlag = 0;
    int32_t m_iStay = 0;
    int32_t m_iTutorialStep = 0;
    float m_fTimer = 0.0f;
    // The answer texts of the positions (empty: none). Copies: the callers' buffers do not live
    // as long as the prints.
    std::string m_aTexts[4];
    bool m_aHasText[4] = {};

private:
    void SetUp();
    void StartMove(int32_t steps);
    void ShowBomb();
    void ShowCarrier();
    void StepDraw(float dt);
    void StepMove(float dt);
    void StepBlast(float dt);
    void DrawTexts();
};

// The newest roulette's opening draw (quick: without the draw text); quick is answered. Nothing
// without a roulette.
int32_t BombRouletteSubMgr_StartDraw(int32_t quick);
// 1 when there is no roulette or its draw has finished.
int32_t BombRouletteSubMgr_IsDrawDone();
