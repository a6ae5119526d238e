// matchjoin_fuzz.cpp -- libFuzzer target: any party join as a store master forwards it to the match
// daemon (command 128: round-trip time, the join's fields, its condition string), through the
// daemon's table: parsed, answered, matched in a pass
//
// Input: the whole message (header, code, body).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "network/server/matchd/matchd_testing.h"
#include "network/server/matchd/matchtable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy: a read past the message is a sanitizer report.
    uint8_t* copy = static_cast<uint8_t*>(malloc(size > 0 ? size : 1));
    memcpy(copy, data, size);
    CMatchTable table(1);
    const std::string other = matchdtest::Join128(matchdtest::Record(1, 2), 1, 0x1234, 1);
    table.Take(0, reinterpret_cast<const uint8_t*>(other.data()), int(other.size()), 0);
    if (table.Take(1, copy, int(size), 0)) {
        table.Pass(1000000);
        table.Pass(int64_t(3600) * 1000000);
    }
    for (const MatchOut& out : table.Outbox()) {
        if (out.message.size() > size_t(NET_MSG_MAX)) {
            abort(); // an answer longer than a game message
        }
    }
    MatchJoin join;
    if (size > size_t(NET_MSG_MIN) && MatchJoin_Parse(copy + NET_MSG_MIN, int(size) - NET_MSG_MIN, &join) &&
        strlen(join.text) > size_t(MATCH_CONDITION_MAX)) {
        abort(); // the condition string is bounded
    }
    free(copy);
    return 0;
}

WZ_FUZZ_SEEDS
{
    PartyJoinRecord r = matchdtest::Record(2, 2);
    WzFuzzSeed("two.bin", matchdtest::Join128(r, 5, 0x1234, 2));
    r = matchdtest::Record(3, 4);
    snprintf(r.String, sizeof(r.String),
             "sameplace=1,crossleague=0,sameteam=0,pollint=5,exclude1=3,exclude2=1,bit=6,"
             "bitnum=2,bindid=9,bindnum=1");
    WzFuzzSeed("four_bound.bin", matchdtest::Join128(r, 6, 0x1234, 3));
    snprintf(r.String, sizeof(r.String), "pollint=x,=,,");
    WzFuzzSeed("bad_conditions.bin", matchdtest::Join128(r, 7, 0x1234, 4));
    WzFuzzSeed("leave.bin", matchdtest::Request(111, 8, 0x1234, 2, matchdtest::Packed("H", 1)));
}
