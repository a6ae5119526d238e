// leaguetable.cpp -- the league's pairings, its VS records, the standings, the CPU VS decided
// alike on every cabinet and the exchange of the records with the party
#include "game/leaguetable.h"

#include <cstring>

#include "app/debuglog.h"
#include "game/game.h"
#include "game/gamerange.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"

namespace {

// Side 0, side 1 and round of each VS.
constexpr int32_t s_LeagueVsPair[LEAGUE_VS_NUM][3] = {{0, 1, 0}, {2, 3, 0}, {0, 2, 1}, {1, 3, 1}, {0, 3, 2}, {1, 2, 2}};
// The VS of each entrant by round (the inverse of the pairs).
constexpr int32_t s_LeagueEntrantVs[LEAGUE_ENTRANTS][LEAGUE_ROUNDS] = {{0, 2, 4}, {0, 3, 5}, {1, 2, 5}, {1, 3, 4}};

// Indexed by Status, so the order must follow LeagueVsStatus; Dump checks the range before it
// looks a name up.
constexpr const char* kStatusNames[] = {"NULL", "BATTLE", "DONE"};

// A CPU VS: each side's time is 15.00-34.99 s, each score -10, 0 or 10.
constexpr uint32_t kCpuTimeSpread = 2000;
constexpr int32_t kCpuTimeBase = 1500;
constexpr uint32_t kCpuScoreSteps = 3;

// LEAGUE_TIME_MAX is 1000 times this, 99999000, so even the three VS summed by GetStanding fit in
// 32 bits.
constexpr int32_t kAnswerTimeMax = 99999; // one answer, 1/100 s

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// A received record a league can hold: status NULL-DONE, scores as clamped, times not negative.
bool RecordFits(int32_t vs, const CLeagueVs& r)
{
    // VsId is not compared here: a record counts by its place in the block, and CopyIfNewer leaves
    // the table's own VsId alone.
    if (InRange(r.Status, LEAGUEVS_NULL, LEAGUEVS_DONE) && InRange(r.Score0, -LEAGUE_SCORE_MAX, LEAGUE_SCORE_MAX) &&
        InRange(r.Score1, -LEAGUE_SCORE_MAX, LEAGUE_SCORE_MAX) && InRange(r.Time0, 0, LEAGUE_TIME_MAX) &&
        InRange(r.Time1, 0, LEAGUE_TIME_MAX)) {
        return true;
    }
    DebugLog("League VS %d refused: status %d, scores %d %d, times %d %d", vs, r.Status, r.Score0, r.Score1, r.Time0,
             r.Time1);
    return false;
}

} // namespace

// ---- CLeagueVs

void CLeagueVs::Clear() { VsId = Status = Score0 = Score1 = Time0 = Time1 = 0; }

void CLeagueVs::Init(int32_t vsId)
{
    Clear();
    // Must follow Clear, which zeroes VsId as well.
    VsId = vsId;
}

void CLeagueVs::Finish(int32_t score0, int32_t score1)
{
    // A VS finished straight from NULL keeps 0:0 and so reads as a draw; a second Finish leaves
    // the first scores in place.
    if (Status == LEAGUEVS_BATTLE) {
        Score0 = score0;
        Score1 = score1;
    }
    Status = LEAGUEVS_DONE;
}

int32_t CLeagueVs::SideOf(int32_t entrant) const
{
    // VsId is a public field, so it is checked before it indexes the pairs. With VsId 3, entrant 1
    // gives side 0, entrant 3 side 1 and entrant 0 gives -1.
    if (!InRange(VsId, 0, LEAGUE_VS_NUM - 1)) {
        return -1;
    }
    return s_LeagueVsPair[VsId][0] == entrant ? 0 : s_LeagueVsPair[VsId][1] == entrant ? 1 : -1;
}

int32_t CLeagueVs::GetResult(int32_t entrant) const
{
    // Checked before the side, so a VS still open is undecided for any entrant.
    if (Status != LEAGUEVS_DONE) {
        return LEAGUEVS_UNDECIDED;
    }
    const int32_t side = SideOf(entrant);
    if (side < 0) {
        return LEAGUEVS_DRAWN;
    }
    // VS 3 ended 20:30: entrant 3 is side 1, so own is 30, other is 20, and the result is a win.
    const int32_t own = side == 0 ? Score0 : Score1, other = side == 0 ? Score1 : Score0;
    return other < own ? LEAGUEVS_WON : own < other ? LEAGUEVS_LOST : LEAGUEVS_DRAWN;
}

int32_t CLeagueVs::GetScore(int32_t entrant) const
{
    const int32_t side = SideOf(entrant);
    return side == 0 ? Score0 : side == 1 ? Score1 : 0;
}

int32_t CLeagueVs::GetScoreDiff(int32_t entrant) const
{
    const int32_t side = SideOf(entrant);
    return side == 0 ? Score0 - Score1 : side == 1 ? Score1 - Score0 : 0;
}

int32_t CLeagueVs::GetTime(int32_t entrant) const
{
    const int32_t side = SideOf(entrant);
    return side == 0 ? Time0 : side == 1 ? Time1 : 0;
}

// Adds without a limit; AddAnswerTime checks the amount and the sum before it calls this.
void CLeagueVs::AddTime(int32_t entrant, int32_t t)
{
    const int32_t side = SideOf(entrant);
    if (side >= 0) {
        (side == 0 ? Time0 : Time1) += t;
    }
}

void CLeagueVs::CopyIfNewer(const CLeagueVs& other)
{
    // Strictly later only: a repeated block changes nothing, and a second BATTLE record brings no
    // new times. Those arrive with DONE.
    if (Status < other.Status) {
        Status = other.Status;
        Score0 = other.Score0;
        Score1 = other.Score1;
        Time0 = other.Time0;
        Time1 = other.Time1;
    }
}

void CLeagueVs::Dump() const
{
    DebugLog("VsId : %d", VsId);
    DebugLog("Status: %s", InRange(Status, 0, 2) ? kStatusNames[Status] : "?");
    DebugLog("Score0 : %d", Score0);
    DebugLog("Score1 : %d", Score1);
}

// ---- CLeagueTable

CLeagueTable::CLeagueTable() : m_iOwnEntrant(0), m_iRound(0), m_uSeed(0)
{
    // The default constructor leaves VsId 0 in each record, and SideOf would then take them all
    // for VS 0.
    for (int32_t i = 0; i < LEAGUE_VS_NUM; ++i) {
        m_Vs[i].Init(i);
    }
}

void CLeagueTable::Init(int32_t ownEntrant, uint64_t seed)
{
    // IsOwnVs, GetRivalEntrant and the GetMeet methods use the stored entrant without a further
    // check, so it has to be in range from here on.
    m_iOwnEntrant = Game_CheckRange(ownEntrant, 0, LEAGUE_ENTRANTS - 1);
    m_uSeed = seed;
    for (int32_t i = 0; i < LEAGUE_VS_NUM; ++i) {
        m_Vs[i].Init(i);
    }
}

int32_t CLeagueTable::GetVsEntrant(int32_t vs, int32_t side)
{
    return s_LeagueVsPair[Game_CheckRange(vs, 0, LEAGUE_VS_NUM - 1)][Game_CheckRange(side, 0, 1)];
}

int32_t CLeagueTable::GetEntrantVs(int32_t entrant, int32_t round)
{
    return s_LeagueEntrantVs[Game_CheckRange(entrant, 0, LEAGUE_ENTRANTS - 1)]
                            [Game_CheckRange(round, 0, LEAGUE_ROUNDS - 1)];
}

// Two entrants who meet hold the same VS number in the same round. For 3 and 1, round 0 gives 1
// and 0, round 1 gives 3 and 3, so VS 3 is returned. An entrant paired with itself matches at once
// in round 0.
const CLeagueVs& CLeagueTable::FindVs(int32_t a, int32_t b) const
{
    for (int32_t r = 0; r < LEAGUE_ROUNDS; ++r) {
        const int32_t vs = GetEntrantVs(a, r);
        if (vs == GetEntrantVs(b, r)) {
            return m_Vs[vs];
        }
    }
    return m_Vs[0];
}

// Looks at all three rounds, not just the current one, so MergeVsBlock also leaves past and coming
// own VS alone.
int32_t CLeagueTable::IsOwnVs(int32_t vs) const
{
    for (int32_t r = 0; r < LEAGUE_ROUNDS; ++r) {
        if (s_LeagueEntrantVs[m_iOwnEntrant][r] == vs) {
            return 1;
        }
    }
    return 0;
}

int32_t CLeagueTable::GetRivalEntrant() const
{
    const int32_t vs = GetOwnVsNo();
    return s_LeagueVsPair[vs][0] == m_iOwnEntrant ? s_LeagueVsPair[vs][1] : s_LeagueVsPair[vs][0];
}

int32_t CLeagueTable::GetMeetVsNo(int32_t entrant) const
{
    const int32_t e = Game_CheckRange(entrant, 0, LEAGUE_ENTRANTS - 1);
    if (e == m_iOwnEntrant) {
        return -1;
    }
    for (int32_t r = 0; r < LEAGUE_ROUNDS; ++r) {
        if (s_LeagueEntrantVs[e][r] == s_LeagueEntrantVs[m_iOwnEntrant][r]) {
            return s_LeagueEntrantVs[e][r];
        }
    }
    return -1;
}

int32_t CLeagueTable::GetMeetRound(int32_t entrant) const
{
    const int32_t e = Game_CheckRange(entrant, 0, LEAGUE_ENTRANTS - 1);
    // Has to come before GetMeetVsNo, whose -1 for the own entrant would otherwise read as no
    // meeting.
    if (e == m_iOwnEntrant) {
        return 0;
    }
    const int32_t vs = GetMeetVsNo(e);
    return vs < 0 ? -1 : s_LeagueVsPair[vs][2] + 1;
}

void CLeagueTable::StartRound(int32_t round)
{
    m_iRound = Game_CheckRange(round, 0, LEAGUE_ROUNDS - 1);
    // GetOwnVs picks the record by m_iRound, so the round is set first. Scores and times already
    // in the record stay.
    GetOwnVs().Start();
}

void CLeagueTable::SetOwnResult(int32_t ownScore, int32_t rivalScore)
{
    CLeagueVs& own = GetOwnVs();
    // The record is kept by side, not by owner, so both cabinets of a VS store the same one.
    // Entrant 1 reporting 20:30 in VS 0 stores Score0 30 and Score1 20.
    if (own.SideOf(m_iOwnEntrant) == 0) {
        own.Finish(ownScore, rivalScore);
    } else {
        own.Finish(rivalScore, ownScore);
    }
    SimulateCpuVs();
}

int32_t CLeagueTable::SimulateCpuVs()
{
    // The round's two VS differ in the lowest bit: own VS 2 gives 3, own VS 5 gives 4.
    CLeagueVs& vs = m_Vs[GetOwnVsNo() ^ 1];
    // Drawing again would move m_uSeed on and put this cabinet's later CPU VS out of step with the
    // party's.
    if (vs.IsDone()) {
        return 0;
    }
    // A VS with any other player type stays as it is; its record comes in through MergeVsBlock.
    if (Game_GetSeatPlayerType(s_LeagueVsPair[vs.VsId][0]) != PLAYERTYPE_CPU ||
        Game_GetSeatPlayerType(s_LeagueVsPair[vs.VsId][1]) != PLAYERTYPE_CPU) {
        return 0;
    }
    // The league's stream is swapped in, so the game-wide stream goes on as if nothing was drawn.
    const uint64_t game = jbSetRandomSeed(m_uSeed);
    // Without BATTLE, Finish would drop the drawn scores.
    vs.Start();
    vs.Time0 += int32_t(jbRandomInt(kCpuTimeSpread)) + kCpuTimeBase;
    vs.Time1 += int32_t(jbRandomInt(kCpuTimeSpread)) + kCpuTimeBase;
    // Every cabinet must draw in the same order: time 0, time 1, score 0, score 1. The scores get
    // statements of their own because C++ leaves the evaluation order of call arguments open.
    const int32_t a = int32_t(jbRandomInt(kCpuScoreSteps));
    const int32_t b = int32_t(jbRandomInt(kCpuScoreSteps));
    // Draws of 0, 1 and 2 become -10, 0 and 10.
    vs.Finish(a * 10 - 10, b * 10 - 10);
    // Puts the game's stream back and keeps the advanced league state, from which the next round's
    // CPU VS is drawn.
    m_uSeed = jbSetRandomSeed(game);
    return 1;
}

// The sum is tested in 64 bits before anything is stored, so a refused time leaves the record
// unchanged. An accepted 0 on an empty sum also returns 0.
int32_t CLeagueTable::AddAnswerTime(int32_t entrant, int32_t time)
{
    CLeagueVs& own = GetOwnVs();
    if (own.SideOf(entrant) < 0) {
        return 0;
    }
    // A time from the rival's cabinet: one answer's worth at most, the sum kept within its word.
    if (!InRange(time, 0, kAnswerTimeMax) || int64_t(own.GetTime(entrant)) + time > LEAGUE_TIME_MAX) {
        DebugLog("League answer time %d of entrant %d out of range, dropped", time, entrant);
        return 0;
    }
    own.AddTime(entrant, time);
    return own.GetTime(entrant);
}

int32_t CLeagueTable::GetAnswerTime(int32_t entrant) const { return GetOwnVs().GetTime(entrant); }

int32_t CLeagueTable::IsRoundComplete() const
{
    // Earlier rounds count too: round 0 needs VS 0-1, round 1 needs VS 0-3 and round 2 needs all
    // six.
    for (int32_t vs = 0; vs <= 2 * m_iRound + 1; ++vs) {
        if (!m_Vs[vs].IsDone()) {
            return 0;
        }
    }
    return 1;
}

int32_t CLeagueTable::IsFinished() const { return m_iRound == LEAGUE_ROUNDS - 1 && IsRoundComplete() ? 1 : 0; }

void CLeagueTable::GetWinLoss(int32_t entrant, int32_t* wins, int32_t* losses, int32_t* draws, int32_t* scoreDiff) const
{
    *wins = *losses = *draws = *scoreDiff = 0;
    const int32_t e = Game_CheckRange(entrant, 0, LEAGUE_ENTRANTS - 1);
    for (int32_t r = 0; r < LEAGUE_ROUNDS; ++r) {
        const CLeagueVs& vs = m_Vs[s_LeagueEntrantVs[e][r]];
        switch (vs.GetResult(e)) {
        case LEAGUEVS_WON: ++*wins; break;
        case LEAGUEVS_LOST: ++*losses; break;
        case LEAGUEVS_DRAWN: ++*draws; break;
        // An undecided VS goes into none of the three counts, so they add up to 3 only once all
        // the entrant's VS are done.
        default: break;
        }
        *scoreDiff += vs.GetScoreDiff(e);
    }
}

int32_t CLeagueTable::GetStanding(int32_t entrant, int32_t* points, int32_t* scoreDiff, int32_t* timeSum) const
{
    // Indexed by LeagueVsResult, so the order must match that enum. A 10:10 draw and a 20:0 win
    // give 1 + 3 = 4 points and a difference of 20.
    static constexpr int32_t kPoints[] = {0, 3, 1, 0}; // lost, won, drawn, undecided
    *points = *scoreDiff = *timeSum = 0;
    const int32_t e = Game_CheckRange(entrant, 0, LEAGUE_ENTRANTS - 1);
    for (int32_t r = 0; r < LEAGUE_ROUNDS; ++r) {
        const CLeagueVs& vs = m_Vs[s_LeagueEntrantVs[e][r]];
        *points += kPoints[vs.GetResult(e)];
        *scoreDiff += vs.GetScoreDiff(e);
        *timeSum += vs.GetTime(e);
    }
    return *timeSum;
}

int32_t CLeagueTable::MergeVsBlock(const void* block, int32_t length)
{
    if (block == nullptr || length != LEAGUE_BLOCK_SIZE) {
        DebugLog("League block of %d bytes refused", length);
        return 0;
    }
    const uint8_t* p = static_cast<const uint8_t*>(block);
    for (int32_t vs = 0; vs < LEAGUE_VS_NUM; ++vs) {
        // This cabinet's own VS are recorded here, and the party's copy never replaces them.
        if (IsOwnVs(vs)) {
            continue;
        }
        CLeagueVs r;
        // Copied out because the block may start at any address, while CLeagueVs needs alignment.
        memcpy(&r, p + vs * LEAGUE_VS_SIZE, LEAGUE_VS_SIZE);
        if (RecordFits(vs, r)) {
            m_Vs[vs].CopyIfNewer(r);
        }
    }
    // Also 1 when single records were refused; the others have still been merged.
    return 1;
}
