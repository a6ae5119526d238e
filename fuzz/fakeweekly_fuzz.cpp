// fakeweekly_fuzz.cpp -- libFuzzer target: any text as the stand-in store's closed weeks
// (wzfakemaster --weekly), read and checked for what the store relies on
//
// Input: the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "hostsim/master/fakeweekly.h"

// Only the parsed weeks and results are judged; the error text is ignored, since refusing a line
// is a valid outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string errors;
    const FakeWeeklyData d = FakeWeekly_Parse(std::string(reinterpret_cast<const char*>(data), size), &errors);
    // Sectors are all or nothing: a week has either none or the full FAKE_WEEKLY_SECTORS, so a
    // partial table aborts. Borders may be any number up to their limit.
    for (const auto& [id, week] : d.weeks) {
        if (id < 1 || (!week.sectors.empty() && week.sectors.size() != size_t(FAKE_WEEKLY_SECTORS)) ||
            week.borders.size() > size_t(FAKE_WEEKLY_BORDERS)) {
            abort();
        }
    }
    for (const FakeWeeklyResult& r : d.results) {
        if (r.power < 0 || r.power > 99999 || r.wins > r.plays || r.participants < 1) {
            abort();
        }
        // Run for its own sake on dates taken from the text; the returned values are not used. The
        // bad seed offers 20261321, whose month would be 13.
        FakeWeekly_Seconds(r.startDate);
        FakeWeekly_Seconds(r.endDate);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string week = "result 0x01020309 2603 7 1234 4 1000 20261221 20261227 40 31 # fifth\n"
                       "border 2603 1 1 9000\nborder 2603 1 10 4100\nsectors 2603";
    for (int i = 0; i < 400; ++i) {
        // Writes 400 values: 1 to 50 repeated six times for i below 300, then a hundred zeros. So
        // i = 49 gives 50, i = 50 gives 1 again and i = 300 gives 0.
        week += " " + std::to_string(i < 300 ? 1 + i % 50 : 0);
    }
    WzFuzzSeed("week.txt", week + "\n");
    WzFuzzSeed("bad.txt", std::string("result 0x1 2603 7 100000 4 0 20261321 1 40 41\nsectors 5 -1 2\nborder x\n"));
}
