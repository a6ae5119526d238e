// scoreadd.h -- CScoreAdd: the one-against-one manager's record of a score change: one delta
// applied to one side, clamped, the running totals, the lead, the score-add displays and, 90 frames
// on, the reach marks
//
// The record's scores, totals, lead and reach are the manager's score words (GameMgrScoreState):
// own score m_MyScore, rival score m_RivalScore, totals m_MyGain / m_RivalGain, lead m_LeadFlag,
// reach m_MyReach / m_RivalReach, state m_ScoreAddState (0 idle, 1 start requested, 2 running,
// 3 ending).
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/gamemgr.h"

enum ScoreAddState : int32_t { SCOREADD_IDLE = 0, SCOREADD_START = 1, SCOREADD_RUN = 2, SCOREADD_END = 3 };

constexpr int32_t SCOREADD_LIMIT = 999;
constexpr int32_t SCOREADD_SLOT = 10;      // the score-add display
constexpr int32_t SCOREADD_SLOT_LEAD = 44; // a change of lead
constexpr int32_t SCOREADD_SLOT_TIE = 45;  // equal scores
constexpr int32_t SCOREADD_REACH_FRAMES = 90;

// The data of display slot 10 (20 bytes, little-endian): the scores before the addition and the
// delta, which the score graph counts up from them (it adds the delta itself).
#pragma pack(push, 1)
struct ScoreAddDisplayBlock {
    int16_t OwnScore, RivalScore; // before the addition
    int16_t Delta;
    uint8_t HalfStep; // 100 for quiz kind 2
    uint8_t Side;
    int16_t TargetScore; // REMATCH, EVENT, SHOP2P; else 0
    int16_t Step;        // points per question
    int32_t OwnLeadsFromTie, RivalLeadsFromTie;
};
#pragma pack(pop)
static_assert(sizeof(ScoreAddDisplayBlock) == 20, "the score-add display block is 20 bytes");
static_assert(offsetof(ScoreAddDisplayBlock, HalfStep) == 6 && offsetof(ScoreAddDisplayBlock, TargetScore) == 8 &&
                  offsetof(ScoreAddDisplayBlock, OwnLeadsFromTie) == 12,
              "the score-add display block's offsets");

struct CScoreAdd : GameMgrScoreState {
    int32_t m_iReachDone;
    int32_t m_iCount;
    int32_t m_iOwnDelta, m_iRivalDelta;
    int32_t m_iDelta;
    int32_t m_iSide; // 0 own, 1 rival
    int32_t m_iSlot; // the display whose end closes the sequence
    int32_t m_iFlag;
    int32_t m_iScoreAdded;        // a score was added in this VS (ties count from then on)
    ScoreAddDisplayBlock m_Block; // what the score-add display reads (by address) when it starts
};

// All words 0 but the slot (10) and the flag word (1); the scores, the outcome and the
// score-added flag stay.
void ScoreAdd_Init(CScoreAdd* r);
// One side per start: the own delta when nonzero, else the rival's; both 0: idle.
void ScoreAdd_Start(CScoreAdd* r, int32_t own, int32_t rival);
// 0 < target - score <= step for each side.
void ScoreAdd_UpdateReach(CScoreAdd* r, int32_t target, int32_t step);
int32_t ScoreAdd_IsOwnReach(const CScoreAdd* r, int32_t target, int32_t step);
int32_t ScoreAdd_IsRivalReach(const CScoreAdd* r, int32_t target, int32_t step);
// target - 2 step <= score < target - step.
int32_t ScoreAdd_IsOwnNearReach(const CScoreAdd* r, int32_t target, int32_t step);
int32_t ScoreAdd_IsRivalNearReach(const CScoreAdd* r, int32_t target, int32_t step);
// The lead as a new score would change it: 1 when the own side takes the lead.
int32_t ScoreAdd_CheckRivalScore(CScoreAdd* r, int32_t rivalScore);
int32_t ScoreAdd_CheckOwnScore(CScoreAdd* r, int32_t ownScore);
int32_t ScoreAdd_IsEqual(const CScoreAdd* r);
// clamp(v, -999, 999), taken in 64 bits.
int32_t ScoreAdd_Clamp(int64_t v);

// The running sequence (the match manager's, src/flow): apply, the displays, the reach update.
void ScoreAdd_Update(CScoreAdd* r);
void ScoreAdd_Apply(CScoreAdd* r);
