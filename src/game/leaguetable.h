// leaguetable.h -- LeagueTable: the round-robin record of a league game's four members, embedded
// in the game object
#pragma once

#include <cstdint>

// The game flow's LeagueTable_Init, LeagueTable_SetRound, LeagueTable_GetOpponent,
// LeagueTable_EndRound, LeagueTable_IsComplete, LeagueTable_Update, LeagueTable_GetBoutNo and
// LeagueTable_GetMemberFigures are the members of the same names on the game's m_League.
// Minimal: until the league screens exist, the record keeps the four members' figures and values
// as merged or reported, and the bouts of the own member in a fixed round-robin order.
class LeagueTable {
public:
    void Reset(int32_t ownMember);
    // A league of the own member in a party session, its pairings drawn from seed.
    void Init(int32_t ownMember, int32_t sessionId, uint64_t seed);
    void SetRound(int32_t round);
    int32_t GetRound() const { return m_iRound; }
    // The own member's rival of the current round.
    int32_t GetOpponent() const;
    // The league index of the own member and of member m.
    int32_t GetOwnIndex() const { return m_iOwn; }
    int32_t GetIndexOf(int32_t member) const;
    void EndRound();
    // Every pairing of the rounds ended so far reported.
    int32_t IsComplete() const;
    void Update() {}
    // The bout (1-3) in which the own member meets member m; 0 for the own member (m checked).
    int32_t GetBoutNo(int32_t member) const;
    void GetMemberFigures(int32_t member, int32_t out[3]) const;
    // LeagueTable_GetMemberValues of the game flow.
    void GetMemberValues(int32_t member, int32_t* points, int32_t* wins, int32_t* time) const;
    // Whole 24-byte entries of member, three figures and two values (points 0-9, wins 0-3;
    // little-endian 32-bit words); an entry with values outside is dropped (logged).
    void Merge(const void* entries, int32_t length);
    // Adds an answer time to an entrant's time; the new time, or 0 for an entrant outside 0-3 or a
    // time outside 0-GAME_ANSWER_TIME_MAX, or one that would take the sum past
    // GAME_ANSWER_TOTAL_MAX (logged, the sum kept).
    int32_t AddAnswerTime(int32_t entrant, int32_t value);
    // The current bout's two scores (the own member's and the rival's).
    void ReportScores(int32_t mine, int32_t rival);
    int32_t GetLastScores(int32_t* mine, int32_t* rival) const;

private:
    int32_t m_iOwn = 0;
    int32_t m_iRound = 0;
    int32_t m_iEnded = -1; // the last round ended
    int32_t m_aFigures[4][3] = {};
    int32_t m_aValues[4][3] = {};
    int32_t m_aLastScores[2] = {};
};
