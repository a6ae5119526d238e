// anaume_fuzz.cpp -- libFuzzer target: the fill-in-the-blank display's question set-up over any two
// choice texts (the "|" lists of blanks A and B), then its choices, judging, answer text and CPU pick
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "quiz/submgr/anaume.h"
#include "quizdata/question.h"
#include "quizpackwriter.h"

// Each input is cut into a seed and four zero-terminated texts, which become a two-choice question
// for one display object. The bytes left over drive six selections, and judging and the answer
// text then run on the result. The display outlives the call, so SetQuestion has to come before
// anything else uses it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    static CAnaumeQuestion* display = new CAnaumeQuestion;
    WzFuzzInput in(data, size);
    const int32_t seed = int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16);
    const std::string a = in.TakeUntilZero();
    const std::string b = in.TakeUntilZero();
    CQuizQuestion q;
    q.SetText(in.TakeUntilZero().c_str());
    q.SetText1(in.TakeUntilZero().c_str());
    q.SetChoiceCount(2);
    q.GetChoice(0)->SetText(a.c_str());
    q.GetChoice(1)->SetText(b.c_str());
    display->SetQuestion(&q, seed);
    for (int32_t i = 0; i < 6; i++) {
        display->Select(in.Pick(-1, 6), in.Byte() & 1);
    }
    display->Judge();
    // GetAnswerText receives no size, so every answer it builds must fit in these 1024 bytes.
    static char text[1024];
    // The list is complete before the first pass, so both CPU picks precede any check. The raw
    // byte adds masks from 0 to 255 that need not match a selection.
    for (int32_t mask : {display->GetSelectionMask(), display->CpuPick(1), display->CpuPick(0), int32_t(in.Byte())}) {
        display->IsCorrectMask(mask);
        display->GetAnswerText(mask, text);
    }
    return 0;
}

namespace {
std::string Input(int32_t seed, const std::string& a, const std::string& b, const std::string& heading,
                  const std::string& sentence)
{
    std::string s;
    for (int32_t i = 0; i < 4; i++) {
        // Low byte first: 123456 (0x1E240) becomes 40 E2 01 00.
        s += char((uint32_t(seed) >> (8 * i)) & 0xFF);
    }
    // Each terminator is added as a char, because a "\0" literal would append nothing.
    return s + a + '\0' + b + '\0' + heading + '\0' + sentence + '\0' + "\x02\x01\x05\x01\x03\x00";
}
} // namespace

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("plain.bin", Input(7, QuizPack::BlankList(1, 4, "RIGHT", {"w0", "w1", "w2"}),
                                  QuizPack::BlankList(0, 9, "TRUE", {"v0", "v1"}), "HEADING", "THE SENTENCE"));
    WzFuzzSeed("short.bin", Input(-3, QuizPack::BlankList(0, 0, "C", {"only"}), "|||||", "", ""));
    WzFuzzSeed("sjis.bin", Input(123456, QuizPack::BlankList(2, 3, "正解", {"誤り", "ちがう", "別"}),
                                 QuizPack::BlankList(1, 1, "答え", {"ほか", "べつ"}), "問題", "文章"));
}
