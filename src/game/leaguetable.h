// leaguetable.h -- CLeagueTable: a league's round robin of four entrants over three rounds (six
// VS), kept on every cabinet of the party and embedded in the game object
//
// League VS record (CLeagueVs), the wire form of one VS, little-endian 32-bit words:
//   off size field
//     0    4 VsId    the VS number 0-5 (set when the table is built, never changed)
//     4    4 Status  0 NULL (not started), 1 BATTLE (being played), 2 DONE (finished)
//     8    4 Score0  final score of the side-0 entrant (0 until DONE)
//    12    4 Score1  final score of the side-1 entrant
//    16    4 Time0   accumulated answer time of the side-0 entrant, 1/100 s
//    20    4 Time1   accumulated answer time of the side-1 entrant
// The league block is the six records in VS order (144 bytes); record i sits at i x 24.
//
// VS pairs (side 0, side 1, round): 0 (0,1,0)  1 (2,3,0)  2 (0,2,1)  3 (1,3,1)  4 (0,3,2)  5 (1,2,2).
// Round r is VS 2r and 2r+1; the other VS of a round is the VS number with its lowest bit flipped.
#pragma once

#include <cstddef>
#include <cstdint>

enum LeagueVsStatus : int32_t { LEAGUEVS_NULL = 0, LEAGUEVS_BATTLE = 1, LEAGUEVS_DONE = 2 };
// A VS result seen from one entrant.
enum LeagueVsResult : int32_t { LEAGUEVS_LOST = 0, LEAGUEVS_WON = 1, LEAGUEVS_DRAWN = 2, LEAGUEVS_UNDECIDED = 3 };

constexpr int32_t LEAGUE_ENTRANTS = 4;
constexpr int32_t LEAGUE_ROUNDS = 3;
constexpr int32_t LEAGUE_VS_NUM = 6;
constexpr int32_t LEAGUE_VS_SIZE = 24;
constexpr int32_t LEAGUE_BLOCK_SIZE = LEAGUE_VS_NUM * LEAGUE_VS_SIZE;
// What a received record may carry: a score as the score-add record clamps it, a VS's answer time
// as a league's answers can sum it (1000 answers of 999.99 s).
constexpr int32_t LEAGUE_SCORE_MAX = 999;
constexpr int32_t LEAGUE_TIME_MAX = 99999 * 1000;

class CLeagueVs {
public:
    CLeagueVs() { Clear(); }
    void Clear();
    void Init(int32_t vsId);
    void Start() { Status = LEAGUEVS_BATTLE; }
    // DONE; the scores are taken only from a VS being played.
    void Finish(int32_t score0, int32_t score1);
    int32_t IsBattle() const { return Status == LEAGUEVS_BATTLE ? 1 : 0; }
    int32_t IsDone() const { return Status == LEAGUEVS_DONE ? 1 : 0; }
    // The entrant's LeagueVsResult; an entrant of neither side reads a draw.
    int32_t GetResult(int32_t entrant) const;
    int32_t GetScore(int32_t entrant) const;
    int32_t GetScoreDiff(int32_t entrant) const;
    int32_t GetTime(int32_t entrant) const;
    void AddTime(int32_t entrant, int32_t t);
    // Status, scores and times of other when its status is later than this one's (VsId stays).
    void CopyIfNewer(const CLeagueVs& other);
    void Dump() const;
    // The side (0, 1) the entrant plays in this VS, -1 for neither.
    int32_t SideOf(int32_t entrant) const;

    int32_t VsId;
    int32_t Status;
    int32_t Score0;
    int32_t Score1;
    int32_t Time0;
    int32_t Time1;
};
static_assert(sizeof(CLeagueVs) == LEAGUE_VS_SIZE, "the league VS record is 24 bytes on the wire");
static_assert(offsetof(CLeagueVs, VsId) == 0 && offsetof(CLeagueVs, Status) == 4 && offsetof(CLeagueVs, Score0) == 8 &&
                  offsetof(CLeagueVs, Score1) == 12 && offsetof(CLeagueVs, Time0) == 16 &&
                  offsetof(CLeagueVs, Time1) == 20,
              "the league VS record's offsets");

class CLeagueTable {
public:
    CLeagueTable();
    // A league's start: own entrant (0-3, checked) and the party's shared seed; every record
    // again NULL (VsId kept); the current round stays.
    void Init(int32_t ownEntrant, uint64_t seed);

    // The constant pairings (indexes checked: out of range logs and reads 0).
    static int32_t GetVsEntrant(int32_t vs, int32_t side);
    static int32_t GetEntrantVs(int32_t entrant, int32_t round);

    CLeagueVs& GetVs(int32_t vs) { return m_Vs[vs]; }
    const CLeagueVs& GetVs(int32_t vs) const { return m_Vs[vs]; }
    const CLeagueVs& FindVs(int32_t a, int32_t b) const;
    int32_t GetOwnEntrant() const { return m_iOwnEntrant; }
    int32_t GetRound() const { return m_iRound; }
    uint64_t GetSeed() const { return m_uSeed; }
    int32_t GetOwnVsNo() const { return GetEntrantVs(m_iOwnEntrant, m_iRound); }
    CLeagueVs& GetOwnVs() { return m_Vs[GetOwnVsNo()]; }
    const CLeagueVs& GetOwnVs() const { return m_Vs[GetOwnVsNo()]; }
    int32_t GetOwnVsFirstEntrant() const { return GetVsEntrant(GetOwnVsNo(), 0); }
    int32_t IsOwnVs(int32_t vs) const;
    int32_t GetRivalEntrant() const;
    // 0 for the own entrant, round + 1 of the meeting, -1 when none.
    int32_t GetMeetRound(int32_t entrant) const;
    int32_t GetMeetVsNo(int32_t entrant) const;

    void StartRound(int32_t round);
    // The own VS ends (own score, rival score); then the round's CPU VS.
    void SetOwnResult(int32_t ownScore, int32_t rivalScore);
    // Decides the round's other VS when both its entrants are CPU, on the league's own stream.
    int32_t SimulateCpuVs();
    // The entrant's answer time into the own VS: the new time, or 0 when refused (an entrant of
    // neither side, a time outside 0-99999 or one that takes the sum past LEAGUE_TIME_MAX; logged).
    int32_t AddAnswerTime(int32_t entrant, int32_t time);
    int32_t GetAnswerTime(int32_t entrant) const;
    int32_t IsRoundComplete() const;
    int32_t IsFinished() const;
    void GetWinLoss(int32_t entrant, int32_t* wins, int32_t* losses, int32_t* draws, int32_t* scoreDiff) const;
    // Points (3 win, 1 draw), score difference and answer-time sum; returns the time sum.
    int32_t GetStanding(int32_t entrant, int32_t* points, int32_t* scoreDiff, int32_t* timeSum) const;

    // The own VS record to the party through the period request (defined with the party session,
    // src/match).
    int32_t SendOwnVs() const;
    // The league block of a NEXT PERIOD report: the other entrants' VS move forwards. A block of
    // another length is refused whole, a record with a status above DONE or a score or time out
    // of range is refused alone (each logged). Returns 1 when the block was taken.
    int32_t MergeVsBlock(const void* block, int32_t length);

private:
    int32_t m_iOwnEntrant;
    int32_t m_iRound;
    uint64_t m_uSeed;
    CLeagueVs m_Vs[LEAGUE_VS_NUM];
};
