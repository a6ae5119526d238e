// pairsubmgr.h -- the doubles kinds' sub-managers: the avoiding side of kind 32 with its
// scoreboard and side card, the turn-order sign of kind 33 (stacking); kind 34 in pairbakuha.h
#pragma once

#include <cstdint>

#include "quiz/submgr/pairbakuha.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"

// Kind 32: which pair avoids the same answer in the current question. Side 0: the own pair
// (display positions 0 and 1); 1: the other pair; -1 before the first question start.
class CPairAmanojakuSubMgr : public CQuizSubMgr {
public:
    explicit CPairAmanojakuSubMgr(PnTask* parent);
    ~CPairAmanojakuSubMgr() override;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void UpdatePost() override;
    void Draw() override;
    // 1 question start (-1), 77 side a, 78 toggle, 79/80/81/82 the card's clips (0); else -1.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // 42: the side; else -1.
    int32_t Query(int32_t code, int32_t a, int32_t b) override;

    CSprite* Scoreboard() { return m_SideBoard.GetSprite(0); }
    CSprite* Card() { return m_SideBoard.GetSprite(1); }

    CSpriteGroup m_SideBoard;
    int32_t m_iSide = -1;
};

// Kind 33 (stacking): the turn-order sign above the quiz screen, which member of each pair answers
// first in the current question. The order is read from the game at every question start.
class CPairTsumikasaneSubMgr : public CQuizSubMgr {
public:
    explicit CPairTsumikasaneSubMgr(PnTask* parent);
    ~CPairTsumikasaneSubMgr() override;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void UpdatePost() override;
    void Draw() override;
    // 1 question start (the sign shown), 83 reveal start (hidden): 0; else -1.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // 0 for every code (the screen's query 0 included).
    int32_t Query(int32_t code, int32_t a, int32_t b) override;

    CSprite m_TurnSprite;
    int32_t m_bShown = 0;
};
