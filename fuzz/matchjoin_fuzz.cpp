// matchjoin_fuzz.cpp -- libFuzzer target: the match daemon's table fed a sequence of messages from
// four connections (joins as a store master forwards them, cancels, leaves, periods, bind ids,
// downs), with passes, clock steps and connection ends between them, so that the requests on
// sessions meet sessions that exist
//
// Input: steps, each a kind byte and its data:
//   kind % 5 == 0  a message: connection byte (% 4), 2-byte length (little-endian), the message
//                  (header, code, body)
//            1     a pass after the clock moved by the next byte x 100 ms
//            2     the end of a connection (byte % 4)
//            3     a pass after the clock moved by the next 2-byte value in seconds
//            4     a pass whose matching runs while the next step is taken (a 4 there is a 0)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "network/server/matchd/matchd_testing.h"
#include "network/server/matchd/matchtable.h"

namespace {

constexpr int kConnections = 4;
constexpr int kMaxJoins = 8; // the full table and the shares are reached within a few joins
constexpr int kMaxSessions = 4;
constexpr int64_t kSec = 1000000;

void Check(CMatchTable& table)
{
    for (const MatchOut& out : table.Outbox()) {
        if (out.message.size() > size_t(NET_MSG_MAX) || out.message.size() < size_t(NET_MSG_MIN) || out.conn < 0 ||
            out.conn >= kConnections) {
            abort(); // no answer longer than a game message, none to a connection that never spoke
        }
    }
    table.Outbox().clear();
    if (table.JoinCount() > size_t(kMaxJoins) || table.Sessions().size() > size_t(kMaxSessions)) {
        abort();
    }
    for (const MatchSession& s : table.Sessions()) {
        for (int m = 0; m < s.count; ++m) {
            if (s.members[m].present != 0 && (s.members[m].conn < 0 || s.members[m].conn >= kConnections)) {
                abort();
            }
        }
    }
}

// One step; false when the input has ended. A pass runs alone (no second one inside it).
bool Step(WzFuzzInput& in, CMatchTable& table, int64_t* now, bool inPass = false)
{
    if (in.RestSize() == 0) {
        return false;
    }
    const int kind = in.Byte() % 5;
    switch (inPass && kind == 4 ? 0 : kind) {
    case 0: {
        const int conn = in.Byte() % kConnections;
        const std::string bytes = in.Take(in.Word());
        // An exact-size copy: a read past the message is a sanitizer report.
        uint8_t* copy = static_cast<uint8_t*>(malloc(bytes.size() + 1));
        memcpy(copy, bytes.data(), bytes.size());
        table.Take(conn, copy, int(bytes.size()), *now);
        MatchJoin join;
        if (bytes.size() > size_t(NET_MSG_MIN) &&
            MatchJoin_Parse(copy + NET_MSG_MIN, int(bytes.size()) - NET_MSG_MIN, &join) &&
            strlen(join.text) > size_t(MATCH_CONDITION_MAX)) {
            abort(); // the condition string is bounded
        }
        free(copy);
        break;
    }
    case 1:
        *now += in.Byte() * kSec / 10;
        table.Pass(*now);
        break;
    case 2: table.Closed(in.Byte() % kConnections, *now); break;
    case 3:
        *now += int64_t(in.Word()) * kSec;
        table.Pass(*now);
        break;
    default: {
        const MatchSnapshot snapshot = table.Snapshot(*now);
        Step(in, table, now, true);
        table.Apply(CMatchTable::Match(snapshot), *now);
        break;
    }
    }
    Check(table);
    return true;
}

// Seeds: steps written by the same writers the tests use.
std::string Message(int conn, const std::string& m)
{
    return std::string{char(0), char(conn), char(m.size() & 0xFF), char(m.size() >> 8)} + m;
}
std::string PassAfter(int tenths) { return std::string{char(1), char(tenths)}; }
std::string PassAfterSeconds(int seconds) { return std::string{char(3), char(seconds & 0xFF), char(seconds >> 8)}; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMatchTable::Limits limits;
    limits.joins = kMaxJoins;
    limits.shareJoins = kMaxJoins / 2;
    limits.sessions = kMaxSessions;
    limits.hostSessions = kMaxSessions / 2;
    CMatchTable table(1, limits);
    WzFuzzInput in(data, size);
    int64_t now = 0;
    while (Step(in, table, &now)) {
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    using matchdtest::Join128;
    using matchdtest::Packed;
    using matchdtest::Record;
    using matchdtest::Request;
    const int arcade = 0x1234;
    const std::string joins =
        Message(0, Join128(Record(2, 2), 5, arcade, 1)) + Message(1, Join128(Record(3, 2), 6, arcade, 2));
    // A session: both join, a pass forms it (session id 1), then its members act on it.
    const uint8_t entry[4] = {1, 2, 3, 4};
    WzFuzzSeed("session.bin", joins + PassAfter(10) +
                                  Message(0, Request(109, 7, arcade, 1, Packed("HHZ", 1, 0, 4u, entry))) +
                                  Message(2, Request(111, 8, arcade, 1, Packed("H", 1))) +
                                  Message(1, Request(111, 9, arcade, 2, Packed("H", 1))) + PassAfterSeconds(5000));
    WzFuzzSeed("down.bin", joins + PassAfter(10) + Message(1, Request(3, 0, arcade, 2, Packed("HC", arcade, 2))) +
                               std::string{char(2), char(0)});
    WzFuzzSeed("replace_cancel.bin",
               Message(0, Join128(Record(2, 4), 5, arcade, 1)) + Message(0, Join128(Record(2, 4), 6, arcade, 1)) +
                   Message(3, Join128(Record(4, 4), 7, arcade, 1)) +
                   Message(0, Request(116, 8, arcade, 1, Packed("C", 0))) + Message(0, Request(46, 9, arcade, 1, "")));
    WzFuzzSeed("cancel_during_pass.bin",
               joins + std::string{char(4)} + Message(1, Request(116, 7, arcade, 2, Packed("C", 0))) + PassAfter(10));
    PartyJoinRecord r = Record(3, 4);
    snprintf(r.String, sizeof(r.String),
             "sameplace=1,crossleague=0,sameteam=0,pollint=5,exclude1=1,exclude2=1,bit=6,"
             "bitnum=2,bindid=9,bindnum=1");
    for (int s = 0; s < 6; ++s) {
        r.Timeout[s] = 0x7FFFFFFF;
    }
    WzFuzzSeed("four_bound.bin", Message(2, Join128(r, 6, arcade, 3)) + PassAfterSeconds(60000));
    snprintf(r.String, sizeof(r.String), "pollint=x,=,,");
    WzFuzzSeed("bad_conditions.bin", Message(0, Join128(r, 7, arcade, 4)) + PassAfter(1));
}
