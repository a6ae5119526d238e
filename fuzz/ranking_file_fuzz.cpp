// ranking_file_fuzz.cpp -- libFuzzer target: any text as a ranking file of each of the five kinds,
// as the event ranking's file and as the display manager's pro and pair files; every text field
// stays terminated and every number the load clamps lies in its range
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "screens/ranking/rankevent.h"
#include "screens/ranking/rankingfile.h"
#include "tools/devdata/rankingdata.h"

namespace {

void CheckTexts(const ranking::RankingRecord& r)
{
    // Each search stops after 128 bytes, so the check itself does not run on through a field that
    // lost its terminator.
    if (memchr(r.m_szName, 0, 128) == nullptr || memchr(r.m_szPlace, 0, 128) == nullptr ||
        memchr(r.m_szShop, 0, 128) == nullptr) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    // The parsers take a plain C string, so a zero byte inside the input ends the text there: the
    // bytes "ab", 0, "cd" are parsed as "ab".
    const std::string text(reinterpret_cast<const char*>(data), size); // NUL-terminated copy
    static ranking::RankingTable table;
    for (int32_t kind = 0; kind < ranking::RANKING_KINDS; ++kind) {
        // One static table serves every kind and every input, so it is reset first; the kind is
        // set after the reset and before the parse.
        table.ResetData();
        table.kind = kind;
        // The number limits hold only after Clamp, which runs when the parse returns 1. The text
        // check below runs for a refused file as well, since a parse may stop with records partly
        // filled.
        if (table.SetRanking_Data(text.c_str()) == 1) {
            table.Clamp();
            for (const ranking::RankingRecord& r : table.records) {
                // The limits themselves are allowed: a rate of 10000 passes and 10001 traps.
                if (r.m_iGetPtRate > 10000 || r.m_iPower > 9999999999LL || r.m_iLastPos > 10000) {
                    __builtin_trap();
                }
            }
        }
        for (const ranking::RankingRecord& r : table.records) {
            CheckTexts(r);
        }
    }
    // 70 is the id that the event.txt seed carries, so that seed matches the id asked for here.
    RankEvent_Parse(text.c_str(), 70);
    for (const ranking::RankingRecord& r : g_RankEventTable) {
        CheckTexts(r);
    }
    static auto mgr = std::make_unique<ranking::RankingDspMgr>();
    for (int32_t k = 0; k < 2; ++k) {
        // The manager also outlives the input, so its tables are cleared before the same text is
        // loaded as each file kind.
        mgr->ClearTables();
        mgr->m_iFileKind = k;
        mgr->SetRanking_Data(text.c_str());
        for (const auto& t : mgr->m_Pro) {
            for (const auto& e : t) {
                if (memchr(e.name, 0, 128) == nullptr || memchr(e.shop2, 0, 128) == nullptr) {
                    __builtin_trap();
                }
            }
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    using namespace wzdev;
    RankingSection shop{"RANKDATA", {}};
    RankingSection event{"RANKDATA_EVENT", {}};
    for (int32_t i = 0; i < 3; ++i) {
        // Every value starts as the entry's number, then places 0 and 4 become texts: entry 2 is
        // "name", 2, 2, 2, "87.5", 2 and so on, 21 values in all.
        std::vector<RankingValue> v(21, RankNum(i));
        v[0] = RankText("name");
        v[4] = RankText("87.5");
        shop.entries.push_back({"PLDATA", "twrank", v});
        event.entries.push_back(
            {"PLDATA",
             "evrank",
             {RankText("n"), RankText("p"), RankNum(2), RankNum(100), RankNum(40), RankNum(9), RankText("50.25")}});
    }
    WzFuzzSeed("shop.txt", RankingFileText({RankingDates({{2026, 12, 1}}), shop}));
    WzFuzzSeed("event.txt", RankingFileText({RankingDates({{2026, 12, 1}}), RankingId(70), event}));
    WzFuzzSeed("broken.txt", std::string("RANKING { DATEDATA { DATE(KIND = \"date\") { 1, 2 } }, ID { } }"));
}
