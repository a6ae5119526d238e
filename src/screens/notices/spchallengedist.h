// spchallengedist.h -- a special challenge's score distribution as the progress and result screens show
// it: the sector request, the answer read into 25-point sectors and graph buckets, and the rank a total
// would have now
#pragma once

#include <cstdint>

struct TSPCHALLENGE_INFO;
class CUpdateSpecialSectorStatus;
class CSprite;

constexpr int32_t SPCHALLENGE_SECTORS = 200;
constexpr int32_t SPCHALLENGE_SECTOR_POINTS = 25;

// One border as the server reports it.
struct TSPCHALLENGE_BORDER {
    int32_t sector = 0;
    float position = 0.0f; // percent of the graph width
    int32_t number = 0;    // a rank (kind 1), a percentage (kind 2); 999 no such border
    int32_t kind = 0;
    int32_t score = 0;
};

// What the graph shows.
enum {
    SPDIST_FAILED = 1,   // the request failed
    SPDIST_NONE = 2,     // no distribution to show
    SPDIST_FIRSTDAY = 3, // the challenge's first day (progress screen)
    SPDIST_SHOWN = 4,
};

struct TSPCHALLENGE_DIST {
    struct Entry {
        int32_t sector = 0;
        float position = 50.0f;
        int32_t score = 0;
    };
    Entry player;
    TSPCHALLENGE_BORDER lower{0, 20.0f};
    TSPCHALLENGE_BORDER upper{0, 80.0f};
    int32_t lastSector = 0;
    int32_t lastBucket = 0;
    int32_t maxBucket = 0;
    int32_t mode = SPDIST_NONE;
    int32_t sectors[SPCHALLENGE_SECTORS] = {};
    int32_t buckets[SPCHALLENGE_SECTORS] = {};
    int32_t bucketWidth = 1;

    // The answer of a finished transaction (result 1; any other: the request failed); second: the
    // progress screen's entry of the total after the game, placed as the player's.
    void ReadAnswer(const CUpdateSpecialSectorStatus& t, Entry* second = nullptr);
    void MakeBuckets();
    // The estimated rank of a total now.
    int32_t EstimateRank(int32_t total) const;
    // The place of a score on the graph.
    void Place(int32_t score, int32_t* sector, float* position) const;
    // Shown distributions only: the panel's position clips 3 (player), 4 (upper) and 5 (lower) baked
    // at their positions; each border marker shown when its border is (number above 0, kind not 0)
    // with its labels, its number and score, playing its entry clip.
    void SetMarkers(CSprite* panel, CSprite* lowerMarker, CSprite* upperMarker) const;
    // The line of the buckets (498 x 100 about the panel's element 3), or the failure text there.
    void DrawGraph(const CSprite* panel) const;
};

// The graph's line and the texts of a graph without a distribution.
constexpr uint32_t SPCHALLENGE_GRAPH_COLOUR = 0xFF54FF00u;
constexpr float SPCHALLENGE_GRAPH_W = 498.0f, SPCHALLENGE_GRAPH_H = 100.0f;
extern const char* const kSpChallengeGraphFailed;
extern const char* const kSpChallengeGraphNone;

// The request's percentages: each Money band's percent above 0, in table order, one byte each (32 at
// most); their number.
int32_t SpChallengeDist_PercentList(const TSPCHALLENGE_INFO& info, uint8_t out[32]);
// Sets the request up for the challenge and the player's score (the own sector kept in 0-199).
void SpChallengeDist_Request(CUpdateSpecialSectorStatus* t, const TSPCHALLENGE_INFO& info, int32_t score);
// The same with the player's own sector as the screen works it out.
void SpChallengeDist_Request(CUpdateSpecialSectorStatus* t, const TSPCHALLENGE_INFO& info, int32_t ownSector,
                             int32_t score);
