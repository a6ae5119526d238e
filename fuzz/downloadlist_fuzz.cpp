// downloadlist_fuzz.cpp -- libFuzzer target: any download list ("size path" lines) as the LIVE
// fetches it from the centre or a DAREDAZUV copies it from the LIVE
//
// Input: the list's bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "system/downloadsub.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<DownloadEntry> list = DownloadList_Parse(text);
    for (const DownloadEntry& e : list) {
        // What a pass writes stays inside the share folder.
        if (e.path.empty() || e.path[0] == '/' || e.path.size() > size_t(DOWNLOAD_PATH_MAX) ||
            e.size > DOWNLOAD_SIZE_MAX) {
            abort();
        }
        size_t at = 0;
        while (at <= e.path.size()) {
            const size_t slash = e.path.find('/', at);
            const std::string part = e.path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
            if (part.empty() || part == "." || part == "..") {
                abort();
            }
            at = slash == std::string::npos ? e.path.size() + 1 : slash + 1;
        }
    }
    // A list formatted again reads back the same.
    if (DownloadList_Parse(DownloadList_Format(list)) != list) {
        abort();
    }
    DownloadList_Differs(list, DownloadList_Parse(text.substr(0, text.size() / 2)));
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("good.lst", std::string("5 quiz/a.dat\n7 quiz/sub/b.dat\r\n3 item/c.dat\n"));
    WzFuzzSeed("hostile.lst", std::string("1 ../x\n2 /etc/passwd\n3 a\x01"
                                          "b\n99999999999 big\n4 ok\n"));
    WzFuzzSeed("empty_lines.lst", std::string("\n\n5 a\n\n"));
}
