// prohibit_fuzz.cpp -- libFuzzer target: any prohibited-word list (delivered to the cabinet) and
// any name checked against it
//
// Input: the name (up to the first zero byte), then the list.
#include <cstdint>
#include <string>

#include "app/misc/namecheck.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    std::string name = in.TakeUntilZero();
    WzFuzzWriteFile("/home/disk1/share/conf/prohibit21.txt", in.Rest(), in.RestSize());
    WzMisc::CheckProhibitedWord(name.c_str());
    WzMisc::CheckQuestionText(name.c_str());
    char middle[64];
    WzMisc::TrimSelectQuestion(name.c_str(), middle, int32_t(sizeof(middle)));
    WzMisc::IsSortQuestion(name.c_str());
    return 0;
}

WZ_FUZZ_SEEDS
{
    // Shift-JIS, as the cabinet keeps names and lists (the source's literals are compiled to it).
    WzFuzzSeed("katakana.txt", std::string("ゆうしゃ") + '\0' + "ユウシャ\r\nばか\r\nＡＢＣ\r\n");
    WzFuzzSeed("plain.txt", std::string("NAME") + '\0' + "name\n\n#x\n");
}
