// fakeweekly.cpp -- the stand-in store's closed weeks read from their text
#include "hostsim/master/fakeweekly.h"

#include <cstdint>
#include <ctime>
#include <sstream>

#include "hostsim/master/internal/textfields.h"

namespace {

using fakestore::Ends;
using fakestore::Int;
using fakestore::Number;

// Turns the text into FakeWeeklyData and answers lookups by card on it. FakeWeekly_Parse picks a
// branch by each line's first word, reads the numbers into a local record through the
// range-checking readers, and stores it only when the whole line holds. Lines with a card's result
// are appended to lists, which the lookups scan from the front; the other kinds are kept by id, or
// as the one current week. Dates stay YYYYMMDD numbers, taken apart by division (20240305 / 100 %
// 100 is month 3), until FakeWeekly_Seconds converts them.
bool Date(std::istringstream& in, int32_t* out)
{
    return Int(in, out, 19700101, 20371231) && *out / 100 % 100 >= 1 && *out / 100 % 100 <= 12 && *out % 100 >= 1 &&
           *out % 100 <= 31;
}

// The access code is read through a long long, as its full unsigned range does not fit an int32_t.
// The fields must be read in the line's order: wins is bounded by the plays just read, so 10 plays
// with 11 wins fails.
bool ReadResult(std::istringstream& in, FakeWeeklyResult* r)
{
    long long code = 0;
    if (!Number(in, 0, UINT32_MAX, &code)) {
        return false;
    }
    r->accessCode = uint32_t(code);
    return Int(in, &r->rankingId, 1) && Int(in, &r->award, 0, 999) && Int(in, &r->power, 0, 99999) &&
           Int(in, &r->rank, 0) && Int(in, &r->participants, 1) && Date(in, &r->startDate) && Date(in, &r->endDate) &&
           Int(in, &r->plays, 0) && Int(in, &r->wins, 0, r->plays) && Ends(in);
}

bool ReadChallengeResult(std::istringstream& in, FakeChallengeResult* r)
{
    long long code = 0;
    if (!Number(in, 0, UINT32_MAX, &code)) {
        return false;
    }
    r->accessCode = uint32_t(code);
    // Rank counts from 0, so rank 4 needs at least 5 participants; 1LL makes the sum 64-bit, which
    // keeps the largest rank from overflowing.
    return Int(in, &r->number, 1, 127) && Int(in, &r->score, 0, 99999) && Int(in, &r->rank, 0) &&
           Int(in, &r->participants, r->rank + 1LL) && Int(in, &r->answers, 0) && Int(in, &r->correct, 0, r->answers) &&
           Ends(in);
}

bool ReadEventResult(std::istringstream& in, FakeEventResult* r)
{
    long long code = 0;
    if (!Number(in, 0, UINT32_MAX, &code)) {
        return false;
    }
    r->accessCode = uint32_t(code);
    // The highest floor is bounded below by the floor just read: floor 12 allows 12 to 998.
    return Int(in, &r->listId, 64, 65535) && Int(in, &r->floor, 0, 998) && Int(in, &r->floorMax, r->floor, 998) &&
           Int(in, &r->rank, 0) && Int(in, &r->participants, r->rank + 1LL) && Int(in, &r->humanWins, 0, 65535) &&
           Int(in, &r->humanLosses, 0, 65535) && Ends(in);
}

} // namespace

namespace {

// A card's results in the file's order, and one of them by its key.
template <class Result>
std::vector<const Result*> ResultsOfCard(const std::vector<Result>& all, uint32_t accessCode)
{
    // The pointers lead into the caller's vector, so they hold only while that vector lives and is
    // not added to.
    std::vector<const Result*> out;
    for (const Result& r : all) {
        if (r.accessCode == accessCode) {
            out.push_back(&r);
        }
    }
    return out;
}

// The member pointer names the key field, so one search serves all three result types. The first
// match wins: a later line with the same card and key shows up only in ResultsOfCard. Null when
// there is none.
template <class Result>
const Result* ResultOfCard(const std::vector<Result>& all, uint32_t accessCode, int32_t key, int32_t Result::*field)
{
    for (const Result& r : all) {
        if (r.accessCode == accessCode && r.*field == key) {
            return &r;
        }
    }
    return nullptr;
}

} // namespace

std::vector<const FakeEventResult*> FakeWeeklyData::EventResultsOf(uint32_t accessCode) const
{
    return ResultsOfCard(eventResults, accessCode);
}

const FakeEventResult* FakeWeeklyData::EventResult(uint32_t accessCode, int32_t listId) const
{
    return ResultOfCard(eventResults, accessCode, listId, &FakeEventResult::listId);
}

std::vector<const FakeChallengeResult*> FakeWeeklyData::ChallengeResultsOf(uint32_t accessCode) const
{
    return ResultsOfCard(challengeResults, accessCode);
}

const FakeChallengeResult* FakeWeeklyData::ChallengeResult(uint32_t accessCode, int32_t number) const
{
    // The key is the file number, so a list id of 105 has to be brought down to 5 before asking.
    return ResultOfCard(challengeResults, accessCode, number, &FakeChallengeResult::number);
}

std::vector<const FakeWeeklyResult*> FakeWeeklyData::ResultsOf(uint32_t accessCode) const
{
    return ResultsOfCard(results, accessCode);
}

const FakeWeeklyResult* FakeWeeklyData::Result(uint32_t accessCode, int32_t rankingId) const
{
    return ResultOfCard(results, accessCode, rankingId, &FakeWeeklyResult::rankingId);
}

FakeWeeklyData FakeWeekly_Parse(const std::string& text, std::string* errors)
{
    FakeWeeklyData data;
    // What the lambda returns tells whether the line was taken; an unknown first word leaves ok
    // false, like a bad number.
    fakestore::ForEachLine(text, errors, [&data](const std::string& what, std::istringstream& in) {
        bool ok = false;
        if (what == "result") {
            FakeWeeklyResult r;
            ok = ReadResult(in, &r);
            if (ok) {
                data.results.push_back(r);
            }
        } else if (what == "border") {
            int32_t id = 0;
            FakeWeeklyBorder b;
            // The size check comes last because weeks[id] creates the week: a line with a bad
            // number must not leave an empty one behind. A 33rd border for a week is refused.
            ok = Int(in, &id, 1) && Int(in, &b.kind) && Int(in, &b.id) && Int(in, &b.power) && Ends(in) &&
                 data.weeks[id].borders.size() < size_t(FAKE_WEEKLY_BORDERS);
            if (ok) {
                data.weeks[id].borders.push_back(b);
            }
        } else if (what == "sectors") {
            int32_t id = 0;
            std::vector<int32_t> counts(static_cast<size_t>(FAKE_WEEKLY_SECTORS), 0);
            ok = Int(in, &id, 1);
            // Stops at the first count that does not read, so a line with 399 counts fails at i =
            // 399 and the week keeps what it had.
            for (int32_t i = 0; ok && i < FAKE_WEEKLY_SECTORS; ++i) {
                ok = Int(in, &counts[size_t(i)], 0);
            }
            ok = ok && Ends(in);
            if (ok) {
                // Replaces the counts of an earlier line for this week, whereas borders add up;
                // the two kinds of line can come in either order.
                data.weeks[id].sectors = counts;
            }
        } else if (what == "challengeresult") {
            FakeChallengeResult r;
            ok = ReadChallengeResult(in, &r);
            if (ok) {
                data.challengeResults.push_back(r);
            }
        } else if (what == "eventfloors") {
            int32_t id = 0, people = 0;
            ok = Int(in, &id, 1, 65535) && Int(in, &people, 0, 99999) && Ends(in);
            if (ok) {
                data.eventFloorPeople[id] = people;
            }
        } else if (what == "eventresult") {
            FakeEventResult r;
            ok = ReadEventResult(in, &r);
            if (ok) {
                data.eventResults.push_back(r);
            }
        } else if (what == "current") {
            FakeWeeklyCurrent c;
            // Dates compare as plain numbers because the year stands in front, then month, then
            // day. A later current line replaces an earlier one.
            ok = Int(in, &c.rankingId, 1) && Int(in, &c.previousId, 0) && Date(in, &c.startDate) &&
                 Date(in, &c.endDate) && c.startDate <= c.endDate && Ends(in);
            if (ok) {
                data.current = c;
            }
        } else if (what == "challenge") {
            int32_t vol = 0;
            FakeChallengeDist c;
            c.sectors.assign(size_t(FAKE_CHALLENGE_SECTORS), 0);
            ok = Int(in, &vol, 1);
            // The order of the pointers is the order on the line: the upper three, then the lower
            // three.
            for (int32_t* v : {&c.upper[0], &c.upper[1], &c.upper[2], &c.lower[0], &c.lower[1], &c.lower[2]}) {
                ok = ok && Int(in, v);
            }
            for (int32_t i = 0; ok && i < FAKE_CHALLENGE_SECTORS; ++i) {
                ok = Int(in, &c.sectors[size_t(i)], 0);
            }
            ok = ok && Ends(in);
            if (ok) {
                data.challenges[vol] = c;
            }
        }
        return ok;
    });
    return data;
}

int32_t FakeWeekly_Seconds(int32_t yyyymmdd)
{
    std::tm tm{};
    // struct tm counts years from 1900 and months from 0, so 20240305 becomes 124, 2 and 5.
    tm.tm_year = yyyymmdd / 10000 - 1900;
    tm.tm_mon = yyyymmdd / 100 % 100 - 1;
    tm.tm_mday = yyyymmdd % 100;
    tm.tm_hour = 12 - 9; // noon in Japan (UTC + 9)
    // timegm reads the fields as UTC whatever the machine's time zone: 19700101 gives 3 hours,
    // 10800. Date's limit of 20371231 keeps parsed dates inside 32 bits, which run out in January
    // 2038.
    return int32_t(timegm(&tm));
}
