// information_fuzz.cpp -- libFuzzer target: any text as the day's notice file (information35.txt);
// at most ten pages, each text terminated within its page
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "screens/notices/information.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    constexpr char kPath[] = "/home/disk1//share/info//information35.txt";
    WzFuzzWriteFile(kPath, data, size);
    static InformationNotice notice;
    for (uint32_t today : {20261218u, 0u, 0xFFFFFFFFu}) {
        if (Information_ReadNotice(kPath, today, &notice) != notice.found || notice.lastPage >= INFORMATION_PAGES) {
            __builtin_trap();
        }
        for (const char* page : notice.pages) {
            if (memchr(page, 0, INFORMATION_PAGE_BYTES) == nullptr) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
