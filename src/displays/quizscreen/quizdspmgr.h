// quizdspmgr.h -- CQuizDspMgr: five ready-made sprites of the two-player modes: the buzzer
// answering banner, the two second-chance arrows and the hidden-panel quiz's turn marks
//
//   QuizDspMgr_Create(mode);          // the bank "quiz_disp" loaded at once
//   QuizDspMgr_Open(4, 1);            // my turn: clip 1 once, then clip 4 looping
//   QuizDspMgr_Close(4);  QuizDspMgr_Delete();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

// The parts as the free functions take them; part 1 has no sprite.
enum QuizDspPart : int32_t {
    QUIZDSP_KAITOU = 0,
    QUIZDSP_2NDCHANCE_LTOR = 2,
    QUIZDSP_2NDCHANCE_RTOL = 3,
    QUIZDSP_MY_TURN = 4,
    QUIZDSP_RIVAL_TURN = 5,
    QUIZDSP_PARTS = 6,
};

class CQuizDspMgr : public PnTask {
public:
    explicit CQuizDspMgr(PnTask* parent);
    ~CQuizDspMgr() override;
    void Update() override;
    void Draw() override;
    void Draw2() override {}

    void Open(int32_t part, int32_t clip);
    void Close(int32_t part);
    // The sprite of a part, null for part 1 and parts outside 0-5.
    CSprite* Part(int32_t part);

    int32_t m_iSetUp = 0;
    CSprite m_aSprite[5]; // parts 0, 2, 3, 4, 5

private:
    void SetUp();
};

extern CQuizDspMgr* g_pQuizDspMgr;

// 1 when made, 0 when one exists.
int32_t QuizDspMgr_Create(PnTask* parent);
// 1 when one was killed, 0 without.
int32_t QuizDspMgr_Delete();
// Without a manager these log "g_pQuizDspMgr == NULL".
void QuizDspMgr_Open(int32_t part, int32_t clip);
void QuizDspMgr_Close(int32_t part);
// The part's sprite is on view (tests); 0 without a manager or a sprite.
int32_t QuizDspMgr_IsOpen(int32_t part);
