// placing.cpp -- the four-pass selection behind every placing of a match, and the round score
// record of the four-player match manager
#include "game/placing.h"

#include <cstring>

#include "game/game.h"
#include "game/gamerange.h"

namespace {

// Ranks four members by two values, higher first, and a time, lower first. CalcPlacing ranks keys
// handed in by the caller, while CRoundScore collects scores and answer times and ranks them in
// UpdatePlacing; both go through SelectFour. AddAnswerTime and AddPlacePoints change only the
// member records, so the placing rows and m_Place keep their old order until UpdatePlacing runs
// again. The row getters read that last result without looking at m_PlacingValid.
constexpr int32_t kSentinelValue = -10000;
constexpr int32_t kSentinelTime = 10000000;
constexpr int32_t kPlacePoints[4] = {20, 15, 10, 5};

// Rows outside the table are answered from row 0.
int32_t RowIndex(int32_t k) { return k >= 0 && k < 4 ? k : 0; }

struct Keys {
    int32_t primary;
    int32_t secondary;
    int32_t time;
};

// Strictly better: higher primary, then higher secondary, then lower time. A full tie is not
// better, so of equals the lower member number (visited first) stays.
bool Better(const Keys& a, const Keys& b)
{
    if (a.primary != b.primary) {
        return a.primary > b.primary;
    }
    if (a.secondary != b.secondary) {
        return a.secondary > b.secondary;
    }
    return a.time < b.time;
}

// Four passes; each picks the best member not yet placed, or member 0 with zero keys when none
// beats the sentinel. order[pass] gets the member, or -1 for such a fallback row.
void SelectFour(const Keys keys[4], const Keys& sentinel, int32_t order[4])
{
    bool placed[4] = {};
    for (int32_t pass = 0; pass < 4; ++pass) {
        // Each pass starts from the sentinel, and the comparison is strict, so a member whose keys
        // equal it is not picked. Keys of -10000, -10000 and 9999999 still win by the shorter
        // time; a primary of -20000 loses whatever the other keys are.
        Keys best = sentinel;
        int32_t chosen = -1;
        for (int32_t m = 0; m < 4; ++m) {
            if (!placed[m] && Better(keys[m], best)) {
                best = keys[m];
                chosen = m;
            }
        }
        // Marking member 0 for a pass without a pick keeps the index valid and changes no later
        // pass: the members left did not beat the sentinel now and cannot do so later, so the
        // remaining rows fall back too.
        placed[chosen < 0 ? 0 : chosen] = true;
        order[pass] = chosen;
    }
}

} // namespace

void CPlacing::Clear() { memset(this, 0, sizeof(*this)); }

void CPlacing::GetRow(int32_t k, int32_t* member, int32_t* primary, int32_t* secondary, int32_t* time) const
{
    const int32_t* row = m_Row[RowIndex(k)];
    *member = row[0];
    *primary = row[1];
    *secondary = row[2];
    *time = row[3];
}

void CPlacing::GetRow(int32_t k, int32_t* member, int32_t* primary, int32_t* time) const
{
    const int32_t* row = m_Row[RowIndex(k)];
    *member = row[0];
    *primary = row[1];
    *time = row[3];
}

void CalcPlacing(CPlacing* placing, int32_t primary0, int32_t secondary0, int32_t time0, int32_t primary1,
                 int32_t secondary1, int32_t time1, int32_t primary2, int32_t secondary2, int32_t time2,
                 int32_t primary3, int32_t secondary3, int32_t time3)
{
    const Keys keys[4] = {{primary0, secondary0, time0},
                          {primary1, secondary1, time1},
                          {primary2, secondary2, time2},
                          {primary3, secondary3, time3}};
    int32_t order[4];
    SelectFour(keys, {kSentinelValue, kSentinelValue, kSentinelTime}, order);
    for (int32_t k = 0; k < 4; ++k) {
        int32_t* row = placing->m_Row[k];
        const int32_t m = order[k];
        // A fallback row is stored as member 0 with zeros, so member 0 can stand in several rows,
        // and such a row looks the same as a real one with zero keys.
        const Keys v = m < 0 ? Keys{0, 0, 0} : keys[m];
        row[0] = m < 0 ? 0 : m;
        row[1] = v.primary;
        row[2] = v.secondary;
        row[3] = v.time;
        row[4] = v.time;
    }
    placing->m_Valid = 1;
}

void CRoundScore::Reset()
{
    m_Lead = 0;
    memset(m_Member, 0, sizeof(m_Member));
    memset(m_Placing, 0, sizeof(m_Placing));
    m_PlacingValid = 0;
    memset(m_Place, 0, sizeof(m_Place));
}

void CRoundScore::SnapshotScores()
{
    for (Member& m : m_Member) {
        m.startScore = m.score;
    }
}

int32_t CRoundScore::AddAnswerTime(int32_t member, int32_t time)
{
    Member& m = m_Member[RowIndex(member)];
    // The times come from other cabinets: within both limits the total stays far below the word's
    // end, also summed over every round.
    if (time < 0 || time > GAME_ANSWER_TIME_MAX || m.answers < 0 || m.answers >= GAME_ANSWERS_MAX) {
        return 0;
    }
    m.totalTime += time;
    m.answers += 1;
    return 1;
}

int32_t CRoundScore::GetAverageTime(int32_t member) const
{
    const Member& m = m_Member[RowIndex(member)];
    // Integer division drops the fraction: times 10 and 15 average to 12. Without the test a
    // member with no answers would divide by zero.
    return m.answers == 0 ? 0 : m.totalTime / m.answers;
}

void CRoundScore::UpdatePlacing()
{
    // The score takes both value keys, so only score and time decide.
    Keys keys[4];
    for (int32_t m = 0; m < 4; ++m) {
        keys[m] = {m_Member[m].score, m_Member[m].score, m_Member[m].totalTime};
    }
    int32_t order[4];
    // A score above -10000 beats the sentinel on the first key, so a total time over 10000000 does
    // not cost a member its row.
    SelectFour(keys, {kSentinelValue, kSentinelValue, kSentinelTime}, order);
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t m = order[k];
        PlacingRow& row = m_Placing[k];
        row.member = m < 0 ? 0 : m;
        row.score = m < 0 ? 0 : m_Member[m].score;
        row.time = m < 0 ? 0 : m_Member[m].totalTime;
        row.zero = 0;
        row.time2 = row.time;
    }
    m_PlacingValid = 1;
    // A second loop, because the places need the finished rows. Rows are by rank and m_Place is by
    // member: scores 30, 30, 10, 30 with times 50, 40, 10, 60 give the rows 1, 0, 3, 2 and the
    // places 0, 0, 3, 0.
    for (int32_t k = 0; k < 4; ++k) {
        m_Place[m_Placing[k].member] = PlaceWithTies(k);
    }
}

int32_t CRoundScore::PlaceWithTies(int32_t k) const
{
    int32_t place = k;
    // Relies on the rows being sorted, so that equal scores are neighbours; time is not compared.
    // With row scores 30, 30, 30, 10, row 2 walks up to place 0 and row 3 stays at 3. k is used as
    // an index unchecked, so callers pass 0-3.
    for (int32_t j = k - 1; j >= 0 && m_Placing[j].score == m_Placing[k].score; --j) {
        --place;
    }
    return place;
}

void CRoundScore::AddPlacePoints(int32_t member, int32_t place)
{
    int32_t& score = m_Member[RowIndex(member)].score;
    const int32_t points = place >= 0 && place < 4 ? kPlacePoints[place] : 0;
    // Compares the points with the room left, so the sum is formed only when it stays below the
    // limit: 979 + 20 is set to 999, 978 + 20 is added to 998. The first test also brings a score
    // already above 999 back down.
    if (score >= SCORE_MAX || points >= SCORE_MAX - score) {
        score = SCORE_MAX;
    } else {
        score += points;
    }
}

int32_t CRoundScore::IsScoreReached(int32_t target) const
{
    for (const Member& m : m_Member) {
        if (m.score >= target) {
            return 1;
        }
    }
    return 0;
}

int32_t CRoundScore::IsTeamScoreReached(int32_t target) const
{
    // Widened before the addition, so two large scores cannot overflow.
    const int64_t pair0 = int64_t(m_Member[0].score) + m_Member[1].score;
    const int64_t pair1 = int64_t(m_Member[2].score) + m_Member[3].score;
    return pair0 >= target || pair1 >= target ? 1 : 0;
}

void CRoundScore::GetPlacingRow(int32_t k, int32_t* member, int32_t* score, int32_t* place) const
{
    // Brought into range once for all three reads, since PlaceWithTies does not check its row.
    k = RowIndex(k);
    *member = m_Placing[k].member;
    *score = m_Placing[k].score;
    *place = PlaceWithTies(k);
}

void CRoundScore::GetOwnPlace(int32_t* score, int32_t* place) const
{
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t k = 0; k < 4; ++k) {
        *score = m_Placing[k].score;
        *place = PlaceWithTies(k);
        if (m_Placing[k].member == own) {
            return;
        }
    }
}

void CRoundScore::FindOwnRow(int32_t* score, int32_t* time, int32_t* index) const
{
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t k = 0; k < 4; ++k) {
        *score = m_Placing[k].score;
        *time = m_Placing[k].time2;
        // The index is written only on a match, so a caller that must notice a miss presets it;
        // score and time then hold the values of row 3.
        if (m_Placing[k].member == own) {
            *index = k;
            return;
        }
    }
}

void CRoundScore::GetPlacingRowTime(int32_t k, int32_t* member, int32_t* score, int32_t* time) const
{
    k = RowIndex(k);
    *member = m_Placing[k].member;
    *score = m_Placing[k].score;
    *time = m_Placing[k].time2;
}
