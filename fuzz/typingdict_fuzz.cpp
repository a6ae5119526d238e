// typingdict_fuzz.cpp -- libFuzzer target: any bytes as the typing dictionary and duplicate table
// (a 16-bit length of the dictionary's part first), then keys built for an answer of the input's
// tail; every typed position offers the answer's character on its correct key
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "host/sysroot.h"
#include "panelwriter.h"
#include "quiz/panels/typingdict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    if (size < 2) {
        return 0;
    }
    const size_t dictBytes = (size_t(data[0]) | size_t(data[1]) << 8) % (size - 1);
    const uint8_t* rest = data + 2;
    const size_t restBytes = size - 2;
    const size_t cut = dictBytes < restBytes ? dictBytes : restBytes;
    WzFuzzWriteFile("/fz/dict.txt", rest, cut);
    WzFuzzWriteFile("/fz/dup.txt", rest + cut, restBytes - cut);
    TypingDict_LoadFiles(SysRoot_Path("/fz/dict.txt").c_str(), SysRoot_Path("/fz/dup.txt").c_str());
    // The answer: the input's last up to 24 bytes, zero bytes dropped.
    std::string answer;
    for (size_t i = size > 24 ? size - 24 : 0; i < size; i++) {
        if (data[i] != 0) {
            answer += char(data[i]);
        }
    }
    const std::string wrong = answer.size() > 2 ? answer.substr(2) : "";
    const char* answers[2] = {answer.c_str(), wrong.c_str()};
    const char* wrongs[1] = {wrong.c_str()};
    TypingCandidateRecord record;
    TypingDict_BuildRecord(&record, uint64_t(size) * 2654435761u, 2, answers, 1, wrongs);
    if (record.count < 0 || record.count > TYPING_POSITIONS) {
        __builtin_trap();
    }
    for (int32_t p = 0; p < record.count; p++) {
        const TypingChar& c = record.candidates[p][record.correct[p]];
        const bool typed = record.candidates[p][0].c[0] != 0 || record.candidates[p][1].c[0] != 0;
        if (record.correct[p] < 0 || record.correct[p] > 3 ||
            (typed && (c.c[0] != answer[2 * size_t(p)] || c.c[1] != answer[2 * size_t(p) + 1]))) {
            __builtin_trap();
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    const QuizPack::TypingDictSource dev = QuizPack::DevTypingDict();
    const std::string dict = QuizPack::TypingDictText(dev.rows);
    const std::string dup = QuizPack::TypingDictText(dev.dupRows);
    std::string seed;
    seed += char(dict.size() & 0xFF);
    seed += char(dict.size() >> 8);
    seed += dict + dup + dev.rows[0].substr(0, 10);
    WzFuzzSeed("dev.bin", seed);
    std::string small;
    small += char(4);
    small += char(0);
    small += dev.rows[0].substr(0, 4) + dev.rows[0].substr(0, 4);
    WzFuzzSeed("small.bin", small);
}
