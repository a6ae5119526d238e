// wzdevcards_main.cpp -- wzdevcards: the development cards of a store's scripted cabinets
// (storecarddata.h), for scripts/store.sh --scripted-cards
//
//   wzdevcards card K N FILE [W-L-D] [--league L]
//                              cabinet K's (of N) card data area into FILE; prints its card id and
//                              access code ("0x57A10101 0x5C0A0001") for wziccard make; W-L-D: the
//                              pairs' record from the lower-numbered cabinet's side (default 2-2-0);
//                              L (0-15): the card's league byte (default 0)
//   wzdevcards accounts N [FLOOR]
//                              the store master's cards-file lines of the N cards' accounts; FLOOR
//                              (0-998): each card stands on that floor of the development tower
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/devdata/storecarddata.h"

namespace {

int Usage()
{
    fprintf(stderr, "usage: wzdevcards card K N FILE [W-L-D] [--league L] | accounts N [FLOOR]   (1 <= K <= N <= %d)\n",
            int(wzdev::kScriptedCards));
    return 2;
}

bool Count(const char* text, int32_t* out)
{
    char* end = nullptr;
    const long v = strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 1 || v > wzdev::kScriptedCards) {
        return false;
    }
    *out = int32_t(v);
    return true;
}

// The card's optional arguments after FILE: a record W-L-D, then --league L, each at most once.
bool CardOptions(int argc, char** argv, wzdev::ScriptedRecord* record, uint8_t* league)
{
    int at = 5;
    if (at < argc && strcmp(argv[at], "--league") != 0) {
        if (!wzdev::ParseScriptedRecord(argv[at], record)) {
            return false;
        }
        ++at;
    }
    if (at < argc) {
        if (strcmp(argv[at], "--league") != 0 || at + 2 != argc) {
            return false;
        }
        char* end = nullptr;
        const long v = strtol(argv[at + 1], &end, 10);
        if (end == argv[at + 1] || *end != '\0' || v < 0 || v > 15) {
            return false;
        }
        *league = uint8_t(v);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int32_t k = 0, n = 0;
    wzdev::ScriptedRecord record;
    uint8_t league = 0;
    if (argc >= 5 && strcmp(argv[1], "card") == 0 && CardOptions(argc, argv, &record, &league) && Count(argv[2], &k) &&
        Count(argv[3], &n) && k <= n) {
        const std::vector<uint8_t> block = wzdev::ScriptedCardBlock(k, n, record, league);
        FILE* f = fopen(argv[4], "wb");
        if (f == nullptr || fwrite(block.data(), 1, block.size(), f) != block.size()) {
            fprintf(stderr, "wzdevcards: cannot write %s\n", argv[4]);
            if (f != nullptr) {
                fclose(f);
            }
            return 1;
        }
        fclose(f);
        printf("0x%08X 0x%08X\n", unsigned(wzdev::ScriptedCardId(k)), unsigned(wzdev::ScriptedCardAccessCode(k)));
        return 0;
    }
    if ((argc == 3 || argc == 4) && strcmp(argv[1], "accounts") == 0 && Count(argv[2], &n)) {
        int32_t floor = -1;
        if (argc == 4) {
            char* end = nullptr;
            const long v = strtol(argv[3], &end, 10);
            if (end == argv[3] || *end != '\0' || v < 0 || v > 998) {
                return Usage();
            }
            floor = int32_t(v);
        }
        fputs(wzdev::ScriptedCardAccounts(n, floor).c_str(), stdout);
        return 0;
    }
    return Usage();
}
