// scoreadd.cpp -- the score-add record's start, reach and lead rules (the sequence that applies a
// delta and asks the displays is the match manager's, src/flow/scoreadd_run.cpp)
#include "game/scoreadd.h"

#include <algorithm>

#include "app/errors/errlog.h"

namespace {
// Holds the rules that decide how a score change starts and what it means for reach and lead. A
// start request picks one delta and one side and raises the state for the sequence that applies
// it. The reach tests compare the stored scores with a target, and the lead checks compare a
// proposed score with the stored ones, so they must run before the new score is written.
bool Reach(int32_t score, int32_t target, int32_t step)
{
    // Taken in 64 bits so that the subtraction cannot overflow; a score at or past the target is
    // no reach.
    const int64_t gap = int64_t(target) - score;
    return gap > 0 && gap <= step;
}
bool NearReach(int32_t score, int32_t target, int32_t step)
{
    // The band just below reach: with target 100 and step 10 it covers 80-89, while reach covers
    // 90-99.
    return int64_t(target) - 2 * int64_t(step) <= score && score < int64_t(target) - step;
}
} // namespace

// The 64-bit argument lets a caller pass a sum that has not wrapped before it is limited.
int32_t ScoreAdd_Clamp(int64_t v) { return int32_t(std::clamp<int64_t>(v, -SCOREADD_LIMIT, SCOREADD_LIMIT)); }

void ScoreAdd_Init(CScoreAdd* r)
{
    r->m_ScoreAddState = SCOREADD_IDLE;
    r->m_iReachDone = r->m_iCount = 0;
    r->m_iOwnDelta = r->m_iRivalDelta = r->m_iDelta = r->m_iSide = 0;
    r->m_iSlot = SCOREADD_SLOT;
    r->m_iFlag = 1;
}

void ScoreAdd_Start(CScoreAdd* r, int32_t own, int32_t rival)
{
    ErrLog_Printf("\n\n----");
    ErrLog_Printf("ScoreAdd Start %d %d", own, rival);
    r->m_iOwnDelta = own;
    r->m_iRivalDelta = rival;
    // The own delta wins when both are nonzero; the rival's then stays in m_iRivalDelta and gets
    // no start of its own here.
    if (own != 0) {
        r->m_ScoreAddState = SCOREADD_START;
        r->m_iDelta = own;
        r->m_iSide = 0;
    } else if (rival != 0) {
        r->m_ScoreAddState = SCOREADD_START;
        r->m_iDelta = rival;
        r->m_iSide = 1;
    } else {
        r->m_ScoreAddState = SCOREADD_IDLE;
    }
}

void ScoreAdd_UpdateReach(CScoreAdd* r, int32_t target, int32_t step)
{
    r->m_MyReach = Reach(r->m_MyScore, target, step) ? 1 : 0;
    r->m_RivalReach = Reach(r->m_RivalScore, target, step) ? 1 : 0;
}

int32_t ScoreAdd_IsOwnReach(const CScoreAdd* r, int32_t target, int32_t step)
{
    return Reach(r->m_MyScore, target, step) ? 1 : 0;
}
int32_t ScoreAdd_IsRivalReach(const CScoreAdd* r, int32_t target, int32_t step)
{
    return Reach(r->m_RivalScore, target, step) ? 1 : 0;
}
int32_t ScoreAdd_IsOwnNearReach(const CScoreAdd* r, int32_t target, int32_t step)
{
    return NearReach(r->m_MyScore, target, step) ? 1 : 0;
}
int32_t ScoreAdd_IsRivalNearReach(const CScoreAdd* r, int32_t target, int32_t step)
{
    return NearReach(r->m_RivalScore, target, step) ? 1 : 0;
}

int32_t ScoreAdd_CheckRivalScore(CScoreAdd* r, int32_t rivalScore)
{
    // Own 50, rival 60 and a new rival score of 40 return 1. A new score that only draws level, or
    // a start from equal scores, leaves the flag alone.
    if (r->m_MyScore < r->m_RivalScore && rivalScore < r->m_MyScore) {
        r->m_LeadFlag = 1;
        return 1;
    }
    if (r->m_RivalScore < r->m_MyScore && rivalScore > r->m_MyScore) {
        r->m_LeadFlag = 0;
    }
    return 0;
}

int32_t ScoreAdd_CheckOwnScore(CScoreAdd* r, int32_t ownScore)
{
    if (r->m_MyScore < r->m_RivalScore && ownScore > r->m_RivalScore) {
        r->m_LeadFlag = 1;
        return 1;
    }
    // Losing the lead clears the flag but still returns 0; only taking it is reported.
    if (r->m_MyScore > r->m_RivalScore && ownScore < r->m_RivalScore) {
        r->m_LeadFlag = 0;
    }
    return 0;
}

int32_t ScoreAdd_IsEqual(const CScoreAdd* r) { return r->m_MyScore == r->m_RivalScore ? 1 : 0; }
