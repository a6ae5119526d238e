// todays_quiz_fuzz.cpp -- libFuzzer target: any todays35.txt and todays3.ini (the input split in
// two at its first NUL), and the ini part as a team-quiz text
#include <cstdint>
#include <cstring>
#include <string>

#include "displays/ingame/todayquizdata.h"
#include "fuzz/fuzz_support.h"

// Cuts the input at its first NUL: "ab\0cd" gives list "ab" and ini "cd", while input without a
// NUL goes whole to the list and leaves the ini empty. Both files are written before the first
// quiz object is built.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    const char* text = reinterpret_cast<const char*>(data);
    const size_t cut = strnlen(text, size);
    WzFuzzWriteFile(TODAYQUIZ_LIST_PATH, data, cut);
    // The test keeps size - cut - 1 from wrapping when no NUL was found.
    const std::string ini = cut < size ? std::string(text + cut + 1, size - cut - 1) : std::string();
    WzFuzzWriteFile(TODAYQUIZ_INI_PATH, ini);
    for (const CTodayQuizData& d : {CTodayQuizData(nullptr), CTodayQuizData(ini.c_str()), CTodayQuizData(20261218)}) {
        // strnlen returns the full field size only when the field holds no terminator.
        if (strnlen(d.question, sizeof d.question) >= sizeof d.question ||
            strnlen(d.username, sizeof d.username) >= sizeof d.username) {
            __builtin_trap();
        }
    }
    return 0;
}

// The second seed has no NUL, so it runs with an empty ini.
WZ_FUZZ_SEEDS
{
    const std::string list = "20261218,1000003\n20261219,99000001\n";
    const std::string ini = "[20261218]\nspecial = 1\ntype = 1\nquestion = Q\\nQ\nanswer1 = A\ntexno1 = 3\n"
                            "[teamquiz]\nquestion = T\ncorrect = 2\nuser = 3\nusername = U\n";
    WzFuzzSeed("today.bin", list + std::string(1, '\0') + ini);
    WzFuzzSeed("listonly.bin", list);
}
