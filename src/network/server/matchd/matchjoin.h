// matchjoin.h -- a party join as the match daemon takes it, its matching conditions and the rule
// by which two joins may share a party
//
// Command 128 (the store master forwards a cabinet's join, 121, with the round-trip time it
// measured to the domain's battle server in front; the join's fields in the protocol client's
// layout for 121):
//   NET_LAYOUT_HEADER "128E" "LL"  rtt seconds, microseconds
//   "CLLLHHCCCH"   domain, user id, mobile id, team id, place id, league, member num, cpu num,
//                  vs num, vs seconds
//   "BBBBB"        param (8 bytes), range1, range2, timeout, humannum (24 bytes each): little-endian
//                  32-bit words as the cabinet's record holds them
//   "32M"          version block
//   "128S"         the condition string, "key=value" pairs separated by commas:
//     sameplace=1    every member from the same place id
//     crossleague=0  every member of the same league
//     sameteam=0     no two members of one (non-zero) team
//     pollint=n      the party session's heartbeat interval: equal for every member
//     exclude1=id    nobody who was a member of session id (the player's last session)
//     exclude2=f     restricted players (1) meet restricted players only
//     bit=b,bitnum=n with n > 0: members share at least one bit of b (event quizzes); b = 0
//                    (no event quiz) meets the others with 0
//     bindid=id,bindnum=1  a bound party: only joins of the same bind id
//   Keys not listed are ignored; a pair without '=' or with a value that is not a number makes
//   the join malformed.
// Stages: stage s lasts timeout[s] seconds from the end of stage s - 1; at stage s a party forms
// once humannum[s] humans that accept one another wait (the other seats are CPUs). param and the
// ranges of the stage bound the difference of two joins' params: |p0 - p0'| <= range1[s] and
// |p1 - p1'| <= range2[s].
#pragma once

#include <cstdint>

constexpr int MATCH_STAGES = 6;
constexpr int MATCH_MEMBERS_MAX = 4;
constexpr int MATCH_CONDITION_MAX = 127;
constexpr int MATCH_EXCLUDED_MAX = MATCH_MEMBERS_MAX;
// The longest a real match asks for: every cabinet joins for VsNum 4 rounds of VsSec 1200 s, and
// no stage of the game parameters' party-join tables waits as long as one such round. Longer stage
// times and sessions are cut to these (a join is never kept waiting, nor a session open, for longer).
constexpr int32_t MATCH_STAGE_SECONDS_MAX = 1200;
constexpr int32_t MATCH_SESSION_SECONDS_MAX = 4 * 1200;

struct MatchConditions {
    int32_t sameplace = 0;
    int32_t crossleague = 0;
    int32_t sameteam = 1;
    int32_t pollint = 10;
    int32_t exclude1 = 0;
    int32_t exclude2 = 0;
    int32_t bit = 0;
    int32_t bitnum = 0;
    int32_t bindid = 0;
    int32_t bindnum = 0;
};

// false for malformed text (see above), more than MATCH_CONDITION_MAX characters or null.
bool MatchConditions_Parse(const char* text, MatchConditions* out);

struct MatchJoin {
    // Where it came from: the connection, the message's send id and source.
    int32_t conn = -1;
    int32_t sendId = 0;
    int32_t arcade = 0;
    int32_t cabinet = 0;
    int64_t arrived = 0; // microseconds
    int64_t share = -1;  // the share of the table it counts in: its connection's host (the daemon's)
    // What the matching reads, together.
    int32_t domain = 0, userId = 0, mobileId = 0, teamId = 0, placeId = 0, league = 0;
    int32_t memberNum = 0, cpuNum = 0, vsNum = 0, vsSec = 0;
    int32_t param[2] = {};
    MatchConditions cond;
    // The user ids exclude1 keeps out (filled by the daemon from its session history).
    int32_t excluded[MATCH_EXCLUDED_MAX] = {};
    int32_t excludedCount = 0;
    int32_t range1[MATCH_STAGES] = {};
    int32_t range2[MATCH_STAGES] = {};
    int32_t timeout[MATCH_STAGES] = {};
    int32_t humannum[MATCH_STAGES] = {};
    // Seconds the party's session lasts: vs num x vs seconds, at most MATCH_SESSION_SECONDS_MAX
    // (MatchJoin_Clamp).
    int32_t sessionSec = 0;
    int32_t rtt[2] = {};
    uint8_t version[32] = {};
    char text[MATCH_CONDITION_MAX + 2] = {};
};

// A block of exactly words little-endian 32-bit words into out; false for another length.
bool MatchJoin_TakeWords(const uint8_t* block, int32_t length, int32_t* out, int words);

// The body of a 128 message (from its command byte's end); false when it is malformed: shorter
// than the layout, a block of another length, a member count other than 2 to 4, a negative stage
// time or human count, or a bad condition string.
bool MatchJoin_Parse(const uint8_t* message, int length, MatchJoin* out);

// Cuts the stage times to MATCH_STAGE_SECONDS_MAX and sets sessionSec; true when something was cut.
bool MatchJoin_Clamp(MatchJoin* join);

// The join's stage at now (microseconds); *expired when every stage has run out (the last stage
// is then given).
int MatchJoin_Stage(const MatchJoin& join, int64_t now, bool* expired);
// When the join's stage at now ends (microseconds): the next time MatchJoin_Stage gives another
// stage, or, once every stage has run out, the end of the last.
int64_t MatchJoin_StageEnds(const MatchJoin& join, int64_t now);
// Humans the join waits for at its stage: humannum[stage] within 1 and the member count.
int MatchJoin_Needed(const MatchJoin& join, int stage);
// Whether a, at its stage sa, takes b into its party (one direction; a party needs both).
bool MatchJoin_Accepts(const MatchJoin& a, int sa, const MatchJoin& b);
bool MatchJoin_Compatible(const MatchJoin& a, int sa, const MatchJoin& b, int sb);
