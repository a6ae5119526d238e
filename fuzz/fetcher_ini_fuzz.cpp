// fetcher_ini_fuzz.cpp -- libFuzzer target: any configuration file through the fetcher's INI reader
// and its [OPTIONS] (the file wzskiffd reads at start-up, given with -c)
#include <cstdint>
#include <cstdio>
#include <string>

#include "fetcher/fetcher_ini.h"
#include "fuzz/fuzz_support.h"

namespace {
// Shared by the write and the load, so the configuration read is the one just written.
const char kPath[] = "/etc/skiffd.conf";
}

// Each run rewrites the file and loads it into a fresh config, so no sections carry over from the
// previous input. A file that Load refuses ends the run quietly, as nothing is promised about its
// contents.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzWriteFile(kPath, data, size);
    CFetcherConfig config;
    if (config.Load(kPath) == 0) {
        // Dump is sent to /dev/null, so its formatting runs over every parsed value without
        // filling the fuzzer's output.
        FILE* sink = fopen("/dev/null", "w");
        config.Dump(sink);
        fclose(sink);
        // Indexes stay below SectionCount and Count, so the lookups of sections and entries are in
        // range. The item lookups are different: an entry may lack item 1 or hold no number, so
        // their results are ignored and item and number are not read afterwards.
        for (size_t s = 0; s < config.SectionCount(); ++s) {
            const CFetcherIniSection& section = config.SectionAt(s);
            for (size_t e = 0; e < section.Count(); ++e) {
                std::string item;
                uint32_t number;
                section.At(e).GetItemString(1, &item);
                section.At(e).GetItemNumber(0, &number);
            }
        }
    }
    return 0;
}

// The first seed mixes a URL, a negative number, a comment, a second section and a quoted value
// holding a space, followed by another item. The second has a key with no equals sign or value.
WZ_FUZZ_SEEDS
{
    WzFuzzSeed("options.ini", "[OPTIONS]\n"
                              "INSTRUCTION_URL=http://127.0.0.1:8080/request.txt\n"
                              "BOARD_SERIAL=AAVE01A0000\n"
                              "WORK_DIR=/var/skiff/work/\n"
                              "MESSAGE=SYSLOGINFO\n"
                              "VERBOSE=1\n"
                              "STATUS_PORT=40120\n"
                              "COMMAND_PORT=40121\n"
                              "DLID_THRESHOLD=1000\n"
                              "CLOCK_OFFSET=-30\n"
                              "# a comment\n"
                              "[OTHER]\n"
                              "KEY=\"quoted item\" second\n");
    WzFuzzSeed("bare.ini", "[OPTIONS]\nVERBOSE\n");
}
