// matchjoin.cpp -- the join's parser, its conditions and the matching rule
#include "network/server/matchd/matchjoin.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "network/system/net_pack.h"

namespace {

// Turns the body of a forwarded join into a MatchJoin and decides whether two joins may share a
// party. MatchJoin_Parse unpacks the fields, hands the word blocks to MatchJoin_TakeWords and the
// text to MatchConditions_Parse, and MatchJoin_Clamp must follow before sessionSec holds a value.
// MatchJoin_Stage then gives the index with which MatchJoin_Needed and MatchJoin_Accepts read the
// per-stage arrays. The functions keep no state between calls.
struct ConditionKey {
    const char* name;
    int32_t MatchConditions::*field;
};
const ConditionKey kKeys[] = {
    {"sameplace", &MatchConditions::sameplace},
    {"crossleague", &MatchConditions::crossleague},
    {"sameteam", &MatchConditions::sameteam},
    {"pollint", &MatchConditions::pollint},
    {"exclude1", &MatchConditions::exclude1},
    {"exclude2", &MatchConditions::exclude2},
    {"bit", &MatchConditions::bit},
    {"bitnum", &MatchConditions::bitnum},
    {"bindid", &MatchConditions::bindid},
    {"bindnum", &MatchConditions::bindnum},
};

// Widened before subtracting: INT32_MAX against INT32_MIN is 4294967295, which 32 bits cannot
// hold.
int64_t Distance(int32_t a, int32_t b) { return a > b ? int64_t(a) - b : int64_t(b) - a; }

// The event quizzes' bits: members share one, and a player without an event quiz (bit 0, the
// cabinet's join of an event without a quiz chosen) meets the others without one.
bool BitsFit(const MatchConditions& a, const MatchConditions& b)
{
    // Reads a's bitnum alone; MatchJoin_Compatible asks both ways, so either side's bitnum brings
    // the test in. Bits 6 and 3 fit, sharing bit 2; 0 against 3 does not.
    return a.bitnum <= 0 || (a.bit & b.bit) != 0 || (a.bit == 0 && b.bit == 0);
}

} // namespace

bool MatchJoin_TakeWords(const uint8_t* block, int32_t length, int32_t* out, int words)
{
    if (length != words * 4) {
        return false;
    }
    for (int i = 0; i < words; ++i) {
        const uint8_t* b = block + 4 * i;
        // The bytes are made unsigned first, as shifting a set high bit by 24 would overflow an
        // int. Bytes 10 27 00 00 (hex) give 10000.
        out[i] = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }
    return true;
}

bool MatchConditions_Parse(const char* text, MatchConditions* out)
{
    *out = MatchConditions();
    // On false, out may already hold the pairs read before the bad one. Empty text is valid and
    // leaves the defaults.
    if (text == nullptr || strlen(text) > size_t(MATCH_CONDITION_MAX)) {
        return false;
    }
    const char* p = text;
    while (*p != '\0') {
        const char* end = strchr(p, ',');
        const size_t n = end != nullptr ? size_t(end - p) : strlen(p);
        const char* eq = static_cast<const char*>(memchr(p, '=', n));
        if (eq == nullptr || eq == p) {
            return false;
        }
        char value[24];
        // For "pollint=10", n is 10 and the key 7 long, which leaves 2 for the value.
        const size_t valueLength = n - size_t(eq - p) - 1;
        if (valueLength == 0 || valueLength >= sizeof(value)) {
            return false;
        }
        // The terminated copy lets the check of *stop below demand that the whole value is a
        // number; in the text itself strtol would stop at the comma.
        memcpy(value, eq + 1, valueLength);
        value[valueLength] = '\0';
        char* stop = nullptr;
        errno = 0;
        const long v = strtol(value, &stop, 10);
        if (*stop != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
            return false;
        }
        // An unlisted key gets here too, so its value must still be a number. Of a repeated key
        // the last value stands.
        for (const ConditionKey& k : kKeys) {
            if (strlen(k.name) == size_t(eq - p) && memcmp(k.name, p, size_t(eq - p)) == 0) {
                out->*k.field = int32_t(v);
            }
        }
        p = end != nullptr ? end + 1 : p + n;
    }
    return true;
}

bool MatchJoin_Parse(const uint8_t* message, int length, MatchJoin* out)
{
    int32_t lengths[5] = {};
    uint8_t blocks[5][NET_PACK_BLOCK_MAX];
    const int r =
        UnPack(message, length, "LLCLLLHHCCCHBBBBB32M128S", &out->rtt[0], &out->rtt[1], &out->domain, &out->userId,
               &out->mobileId, &out->teamId, &out->placeId, &out->league, &out->memberNum, &out->cpuNum, &out->vsNum,
               &out->vsSec, &lengths[0], blocks[0], &lengths[1], blocks[1], &lengths[2], blocks[2], &lengths[3],
               blocks[3], &lengths[4], blocks[4], out->version, out->text);
    if (r != 1 || !MatchJoin_TakeWords(blocks[0], lengths[0], out->param, 2) ||
        !MatchJoin_TakeWords(blocks[1], lengths[1], out->range1, MATCH_STAGES) ||
        !MatchJoin_TakeWords(blocks[2], lengths[2], out->range2, MATCH_STAGES) ||
        !MatchJoin_TakeWords(blocks[3], lengths[3], out->timeout, MATCH_STAGES) ||
        !MatchJoin_TakeWords(blocks[4], lengths[4], out->humannum, MATCH_STAGES)) {
        return false;
    }
    // The upper bound keeps later loops over memberNum within the MATCH_MEMBERS_MAX seats of a
    // session.
    if (out->memberNum < 2 || out->memberNum > MATCH_MEMBERS_MAX) {
        return false;
    }
    for (int s = 0; s < MATCH_STAGES; ++s) {
        if (out->timeout[s] < 0 || out->humannum[s] < 0 || out->range1[s] < 0 || out->range2[s] < 0) {
            return false;
        }
    }
    // Ends the text within its array whatever was sent; 128 characters are then refused as too
    // long by MatchConditions_Parse.
    out->text[MATCH_CONDITION_MAX + 1] = '\0';
    return MatchConditions_Parse(out->text, &out->cond);
}

bool MatchJoin_Clamp(MatchJoin* join)
{
    bool cut = false;
    for (int32_t& t : join->timeout) {
        if (t > MATCH_STAGE_SECONDS_MAX) {
            t = MATCH_STAGE_SECONDS_MAX;
            cut = true;
        }
    }
    // 4 rounds of 1200 s make 4800 and pass uncut; 5 make 6000, become 4800 and count as cut.
    const int64_t session = int64_t(join->vsNum) * join->vsSec;
    cut = cut || session > MATCH_SESSION_SECONDS_MAX;
    join->sessionSec = int32_t(session > MATCH_SESSION_SECONDS_MAX ? MATCH_SESSION_SECONDS_MAX : session);
    return cut;
}

int MatchJoin_Stage(const MatchJoin& join, int64_t now, bool* expired)
{
    const int64_t waited = now - join.arrived;
    int64_t end = 0;
    for (int s = 0; s < MATCH_STAGES; ++s) {
        // The ends add up: with 10 s a stage, a join that waited 25 s passes 10 and 20 and is at
        // stage 2. A stage of 0 s is skipped.
        end += int64_t(join.timeout[s]) * 1000000;
        if (waited < end) {
            *expired = false;
            return s;
        }
    }
    *expired = true;
    return MATCH_STAGES - 1;
}

int64_t MatchJoin_StageEnds(const MatchJoin& join, int64_t now)
{
    int64_t end = join.arrived;
    for (int s = 0; s < MATCH_STAGES; ++s) {
        // The same sums as in MatchJoin_Stage, from the arrival on; the two must agree, or
        // CMatchTable::Due would name a moment at which no stage changes.
        end += int64_t(join.timeout[s]) * 1000000;
        if (now < end) {
            return end;
        }
    }
    return end;
}

int MatchJoin_Needed(const MatchJoin& join, int stage)
{
    const int n = join.humannum[stage];
    // A humannum of 0 counts as 1, so the join may start alone with CPUs in the other seats.
    return n < 1 ? 1 : n > join.memberNum ? join.memberNum : n;
}

bool MatchJoin_Accepts(const MatchJoin& a, int sa, const MatchJoin& b)
{
    const MatchConditions& c = a.cond;
    // User id 0 is exempt, so two joins without an id can still meet.
    if (a.memberNum != b.memberNum || a.domain != b.domain || (a.userId != 0 && a.userId == b.userId)) {
        return false;
    }
    if ((c.sameplace != 0 && a.placeId != b.placeId) || (c.crossleague == 0 && a.league != b.league) ||
        (c.sameteam == 0 && a.teamId != 0 && a.teamId == b.teamId) || c.pollint != b.cond.pollint ||
        c.exclude2 != b.cond.exclude2 || c.bindid != b.cond.bindid || !BitsFit(c, b.cond)) {
        return false;
    }
    for (int i = 0; i < a.excludedCount; ++i) {
        if (a.excluded[i] == b.userId) {
            return false;
        }
    }
    // Only a's ranges count here. With params 0 and 70, a range of 100 accepts the other and one
    // of 50 does not, so MatchJoin_Compatible refuses the pair.
    return Distance(a.param[0], b.param[0]) <= a.range1[sa] && Distance(a.param[1], b.param[1]) <= a.range2[sa];
}

bool MatchJoin_Compatible(const MatchJoin& a, int sa, const MatchJoin& b, int sb)
{
    return MatchJoin_Accepts(a, sa, b) && MatchJoin_Accepts(b, sb, a);
}
