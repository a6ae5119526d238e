// placing.h -- rankings of a match: the placing of four members by three keys (CalcPlacing) and
// the per-round score record of the four-player match (CRoundScore)
#pragma once

#include <cstdint>

// The four members best first, each row member number, primary value, secondary value, time and
// the time again.
struct CPlacing {
    int32_t m_Row[4][5];
    int32_t m_Valid;

    void Clear();
    void GetRow(int32_t k, int32_t* member, int32_t* primary, int32_t* secondary, int32_t* time) const;
    // The four-player ranking query: no secondary value.
    void GetRow(int32_t k, int32_t* member, int32_t* primary, int32_t* time) const;
};

// Per member: primary, secondary, time; higher primary, then higher secondary, then lower time,
// then the lower member number place first.
void CalcPlacing(CPlacing* placing, int32_t primary0, int32_t secondary0, int32_t time0, int32_t primary1,
                 int32_t secondary1, int32_t time1, int32_t primary2, int32_t secondary2, int32_t time2,
                 int32_t primary3, int32_t secondary3, int32_t time3);

class CRoundScore {
public:
    // Row n is member n's.
    struct Member {
        int32_t lead; // the game manager's word
        int32_t score;
        int32_t startScore; // at the start of the current quiz
        int32_t totalTime;
        int32_t answers;
    };
    // Best first: member, score, total answer time, 0, total answer time again.
    struct PlacingRow {
        int32_t member;
        int32_t score;
        int32_t time;
        int32_t zero;
        int32_t time2;
    };

    static constexpr int32_t SCORE_MAX = 999;

    CRoundScore() { Reset(); }
    void Reset();
    void SnapshotScores();
    // A received answer time: 1 when counted; 0 when the time lies outside 0-GAME_ANSWER_TIME_MAX
    // or the member already has GAME_ANSWERS_MAX answers (then nothing is counted).
    int32_t AddAnswerTime(int32_t member, int32_t time);
    int32_t GetAverageTime(int32_t member) const;
    void UpdatePlacing();
    // 20, 15, 10, 5 points for places 0-3, the score held at 999.
    void AddPlacePoints(int32_t member, int32_t place);
    int32_t IsScoreReached(int32_t target) const;
    // Either doubles pair {0, 1} or {2, 3} together.
    int32_t IsTeamScoreReached(int32_t target) const;
    // Member, score and the place with ties of placing row k.
    void GetPlacingRow(int32_t k, int32_t* member, int32_t* score, int32_t* place) const;
    // Score and place with ties of the own member's row (the last row's without one).
    void GetOwnPlace(int32_t* score, int32_t* place) const;
    // Score and second time of the own member's row and its index (left alone without one).
    void FindOwnRow(int32_t* score, int32_t* time, int32_t* index) const;
    void GetPlacingRowTime(int32_t k, int32_t* member, int32_t* score, int32_t* time) const;

    int32_t m_Lead;
    Member m_Member[4];
    PlacingRow m_Placing[4];
    int32_t m_PlacingValid;
    int32_t m_Place[4]; // by member: 0-3, ties share the better place

private:
    // k less the directly preceding rows of an equal score.
    int32_t PlaceWithTies(int32_t k) const;
};
