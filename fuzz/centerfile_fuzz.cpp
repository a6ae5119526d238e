// centerfile_fuzz.cpp -- libFuzzer target: any setinfo answer the LIVE cabinet's login takes as the
// store master's centre file
//
// Input: the file's bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "system/centerfile.h"

// Feeds raw bytes to CenterFile_Parse and, when they are accepted, checks that the parsed table
// keeps its limits. A rejected input needs no check, and a broken limit ends in abort(), which the
// fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size heap copy lets the address sanitizer see a read past the end. Empty input
    // still gets one byte, since malloc(0) may return null.
    char* copy = static_cast<char*>(malloc(size > 0 ? size : 1));
    memcpy(copy, data, size);
    CenterFile f;
    if (CenterFile_Parse(copy, size, &f)) {
        // The count is tested first because it bounds the loop over the keys and values below.
        if (f.count > CENTER_FILE_LINES || size > CENTER_FILE_MAX) {
            abort();
        }
        for (int i = 0; i < f.count; ++i) {
            if (strlen(f.keys[i]) == 0 || strlen(f.keys[i]) > size_t(CENTER_KEY_MAX) ||
                strlen(f.values[i]) > size_t(CENTER_VALUE_MAX) || f.Find(f.keys[i]) == nullptr) {
                abort();
            }
        }
    }
    free(copy);
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("good.txt", std::string("center=10.9.8.7\ndeliver=deli.example\nmatch=10.9.8.1:30052\n"));
    WzFuzzSeed("crlf.txt", std::string("center=10.9.8.7\r\nbattle=10.9.8.2:30053\r\n"));
    WzFuzzSeed("control.txt", std::string("center=1.2.3.4\x01\n"));
    WzFuzzSeed("no_equals.txt", std::string("center\n"));
}
