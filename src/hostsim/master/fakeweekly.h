// fakeweekly.h -- the closed weeks of the weekly pro ranking the stand-in store keeps: which card
// brings in which week's result, and each week's distribution (the sector counts and borders the
// distribution notice asks for)
//
// A development store reads them from a text file (wzfakemaster --weekly FILE), one item a line,
// numbers separated by blanks, "#" starting a comment:
//   result <access code> <ranking id> <award> <power> <rank, 0 first> <participants> <start YYYYMMDD>
//          <end YYYYMMDD> <plays> <wins>
//   border <ranking id> <kind> <id> <power>        (at most 32 a week)
//   sectors <ranking id> <count of sector 0> ... <count of sector 399>
//   current <ranking id> <previous ranking id> <start YYYYMMDD> <end YYYYMMDD>
//                                              (the week that runs: the term a card plays in)
//   challenge <vol> <upper kind> <upper number> <upper score> <lower kind> <lower number> <lower score>
//             <count of sector 0> ... <count of sector 199>
//                                              (a special challenge's distribution, 25 points a sector)
//   challengeresult <access code> <challenge number 1-127> <score> <rank, 0 first> <participants>
//             <answers> <correct answers>      (a special challenge's final result a card brings in)
//   eventfloors <event id> <players on each floor>
//                                              (an event tower's floor population: the count of
//                                              every floor the floor status asks for)
//   eventresult <access code> <event list id 64-65535> <floor 0-998> <highest floor> <rank, 0 first>
//             <participants> <human wins> <human losses>
//                                              (an event's final result a card brings in)
// The access code is the card's, as the cabinet asks for its user id.
// A line that does not read whole is passed over and named in the error text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FakeWeeklyResult {
    uint32_t accessCode = 0;
    int32_t rankingId = 0; // term x 100 + class
    int32_t award = 0;     // the figure the top-ten message shows
    int32_t power = 0;     // final weekly power (units of 10,000)
    int32_t rank = 0;      // 0-based final position
    int32_t participants = 0;
    int32_t startDate = 0, endDate = 0; // YYYYMMDD, Japan time
    int32_t plays = 0, wins = 0;
};

struct FakeWeeklyBorder {
    int32_t kind = 0, id = 0, power = 0;
};

struct FakeWeeklyWeek {
    std::vector<int32_t> sectors; // 400 counts, or none: the week has no distribution
    std::vector<FakeWeeklyBorder> borders;
};

// A special challenge's distribution as the store answers its sector status.
struct FakeChallengeDist {
    int32_t upper[3] = {}, lower[3] = {}; // kind, number, score
    std::vector<int32_t> sectors;         // 200 counts
};

// A card's final result of a special challenge, as the store answers the challenge list.
struct FakeChallengeResult {
    uint32_t accessCode = 0;
    int32_t number = 0; // the challenge's file number (its list id is number + 100)
    int32_t score = 0, rank = 0, participants = 0;
    int32_t answers = 0, correct = 0;
};

// A card's final result of a delivered event (a tower), as the store answers the event list.
struct FakeEventResult {
    uint32_t accessCode = 0;
    int32_t listId = 0; // the event's id in the delivered list
    int32_t floor = 0, floorMax = 0;
    int32_t rank = 0, participants = 0;
    int32_t humanWins = 0, humanLosses = 0;
};

// The week that runs, as the store answers the card's first weekly request (ranking id 0: none).
struct FakeWeeklyCurrent {
    int32_t rankingId = 0, previousId = 0;
    int32_t startDate = 0, endDate = 0; // YYYYMMDD, Japan time
};

struct FakeWeeklyData {
    FakeWeeklyCurrent current;
    std::vector<FakeWeeklyResult> results;
    std::map<int32_t, FakeWeeklyWeek> weeks;         // by ranking id
    std::map<int32_t, FakeChallengeDist> challenges; // by the challenge's Vol
    std::vector<FakeChallengeResult> challengeResults;
    std::map<int32_t, int32_t> eventFloorPeople; // players on each floor, by event id
    std::vector<FakeEventResult> eventResults;

    // The results a card brings in, in the file's order.
    std::vector<const FakeWeeklyResult*> ResultsOf(uint32_t accessCode) const;
    const FakeWeeklyResult* Result(uint32_t accessCode, int32_t rankingId) const;
    std::vector<const FakeChallengeResult*> ChallengeResultsOf(uint32_t accessCode) const;
    const FakeChallengeResult* ChallengeResult(uint32_t accessCode, int32_t number) const;
    std::vector<const FakeEventResult*> EventResultsOf(uint32_t accessCode) const;
    const FakeEventResult* EventResult(uint32_t accessCode, int32_t listId) const;
};

constexpr int32_t FAKE_WEEKLY_SECTORS = 400;
constexpr int32_t FAKE_WEEKLY_BORDERS = 32;
constexpr int32_t FAKE_CHALLENGE_SECTORS = 200;

// Reads the text; the lines it passed over are described in *errors (one a line) when given.
FakeWeeklyData FakeWeekly_Parse(const std::string& text, std::string* errors = nullptr);
// The seconds since 1970 of noon, Japan time, of a YYYYMMDD date (as the server sends a date).
int32_t FakeWeekly_Seconds(int32_t yyyymmdd);
