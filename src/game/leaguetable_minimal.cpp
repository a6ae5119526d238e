// leaguetable_minimal.cpp -- the least of the league record the game flow reads
#include <cstring>

#include "app/debuglog.h"
#include "game/internal/gamerange.h"
#include "game/leaguetable.h"

namespace {
int32_t Checked(int32_t m) { return Game_CheckRange(m, 0, 3); }

// What a league of three bouts can give an entrant: 3 points a win.
constexpr int32_t kWinsMax = 3;
constexpr int32_t kPointsMax = 3 * kWinsMax;
} // namespace

// Minimal: see the header.
void LeagueTable::Reset(int32_t ownMember)
{
    *this = LeagueTable{};
    m_iOwn = ownMember & 3;
}

// Minimal: bout n meets member own + n.
int32_t LeagueTable::GetBoutNo(int32_t member) const { return (Checked(member) - m_iOwn + 4) % 4; }

// Minimal: see the header.
void LeagueTable::GetMemberFigures(int32_t member, int32_t out[3]) const
{
    memcpy(out, m_aFigures[Checked(member)], sizeof m_aFigures[0]);
}

// Minimal: see the header.
void LeagueTable::GetMemberValues(int32_t member, int32_t* points, int32_t* wins, int32_t* time) const
{
    const int32_t* v = m_aValues[Checked(member)];
    *points = v[0];
    *wins = v[1];
    *time = v[2];
}

// Minimal: see the header.
void LeagueTable::Merge(const void* entries, int32_t length)
{
    const uint8_t* p = static_cast<const uint8_t*>(entries);
    for (int32_t at = 0; p != nullptr && at + 24 <= length; at += 24) {
        int32_t w[6];
        memcpy(w, p + at, sizeof w);
        if (w[0] < 0 || w[0] > 3) {
            continue;
        }
        // The entries come from the match server: one with values no league reaches is dropped.
        if (w[4] < 0 || w[4] > kPointsMax || w[5] < 0 || w[5] > kWinsMax) {
            DebugLog("League entry of member %d out of range (%d points, %d wins), dropped", w[0], w[4], w[5]);
            continue;
        }
        memcpy(m_aFigures[w[0]], w + 1, sizeof m_aFigures[0]);
        m_aValues[w[0]][0] = w[4];
        m_aValues[w[0]][1] = w[5];
    }
}

// Minimal: see the header.
int32_t LeagueTable::AddAnswerTime(int32_t entrant, int32_t value)
{
    if (entrant < 0 || entrant > 3) {
        return 0;
    }
    // A time from the rival's cabinet: the sum of a league's answers stays within its limit.
    int32_t& time = m_aValues[entrant][2];
    if (value < 0 || value > GAME_ANSWER_TIME_MAX || int64_t(time) + value > GAME_ANSWER_TOTAL_MAX) {
        DebugLog("League answer time %d of entrant %d out of range, dropped", value, entrant);
        return 0;
    }
    return time += value;
}

// Minimal: the scores are kept as the last bout's until the league screens exist.
void LeagueTable::ReportScores(int32_t mine, int32_t rival)
{
    m_aLastScores[0] = mine;
    m_aLastScores[1] = rival;
}
// Minimal: see ReportScores.
int32_t LeagueTable::GetLastScores(int32_t* mine, int32_t* rival) const
{
    *mine = m_aLastScores[0];
    *rival = m_aLastScores[1];
    return 1;
}

// Minimal: the pairings stay the fixed round robin of GetBoutNo; the seed is not used yet.
void LeagueTable::Init(int32_t ownMember, int32_t, uint64_t) { Reset(ownMember); }

// Minimal: see the header.
void LeagueTable::SetRound(int32_t round) { m_iRound = round < 0 ? 0 : round > 2 ? 2 : round; }

// Minimal: round r meets member own + r + 1.
int32_t LeagueTable::GetOpponent() const { return (m_iOwn + m_iRound + 1) % 4; }

// Minimal: the index is the member number.
int32_t LeagueTable::GetIndexOf(int32_t member) const { return Checked(member); }

// Minimal: see the header.
void LeagueTable::EndRound() { m_iEnded = m_iRound; }

// Minimal: the own bout's end completes the round.
int32_t LeagueTable::IsComplete() const { return m_iEnded >= m_iRound ? 1 : 0; }
