// pairboards_fuzz.cpp -- libFuzzer target: both doubles answer boards set up from any two choice
// texts (the halves' "|" lists), any flags and seed, then picks, judging and the answer texts
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "quiz/rules/pairboards.h"
#include "quizdata/question.h"
#include "quizpackwriter.h"

// Cuts the input into a seed, a flags byte, an own-side bit, four zero-ended texts and then the
// picks, and sets both boards from the same question. The boards are static and outlive a run, so
// each input has to set them up again before picking. No result is compared here; a run fails by
// crashing or by a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    static CPairAnswerBoard* training = new CPairAnswerBoard;
    static CPairWordBoard* words = new CPairWordBoard;
    WzFuzzInput in(data, size);
    const int32_t seed = int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16);
    const int32_t flags = in.Byte();
    const int32_t own = in.Byte() & 1;
    CQuizQuestion q;
    q.m_iFlags = flags;
    q.SetText(in.TakeUntilZero().c_str());
    q.SetText1(in.TakeUntilZero().c_str());
    q.SetChoiceCount(2);
    q.GetChoice(0)->SetText(in.TakeUntilZero().c_str());
    q.GetChoice(1)->SetText(in.TakeUntilZero().c_str());
    training->SetQuestion(&q, seed, own);
    words->SetQuestion(&q, seed, own);
    words->ResetPicks();
    for (int32_t i = 0; i < 4; i++) {
        // The range asked for reaches past items 0-5 at both ends, so picks of no item are tried
        // too.
        training->SelectItem(in.Pick(-1, 6));
        words->SelectItem(in.Pick(-1, 6), in.Byte() & 1);
    }
    training->Judge();
    words->Judge();
    static char text[PAIRBOARD_TEXT_MAX];
    // Each board also formats the other's mask, and the raw byte can set bits above the six items.
    for (int32_t mask : {training->GetSelectMask(), words->GetSelectMask(), words->GetCpuMask(0), int32_t(in.Byte())}) {
        training->GetAnswerText(mask, text);
        words->GetAnswerText(mask, text);
    }
    training->ClearPicks();
    return 0;
}

namespace {
std::string Input(int32_t seed, uint8_t flags, const std::string& a, const std::string& b)
{
    std::string s;
    // Low byte first: -3 is stored as FD FF FF FF.
    for (int32_t i = 0; i < 4; i++) {
        s += char((uint32_t(seed) >> (8 * i)) & 0xFF);
    }
    // The zeros are added as chars, because a "\0" string literal would append nothing and the
    // texts would run together.
    return s + char(flags) + '\1' + "Q" + '\0' + "A: __ B: __" + '\0' + a + '\0' + b + '\0' + "\x01\x04\x02\x05";
}
} // namespace

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("plain.bin", Input(7, 0, QuizPack::BlankList(1, 4, "RA", {"WA1", "WA2", "WA3"}),
                                  QuizPack::BlankList(1, 9, "RB", {"WB1", "WB2", "WB3"})));
    WzFuzzSeed("shared.bin", Input(-3, 0x80, QuizPack::BlankList(0, 2, "RA", {"WA1", "WA2"}),
                                   QuizPack::BlankList(2, 1, "RB", {"WB1", "WB2", "WB3", "WB4"})));
    WzFuzzSeed("unusable.bin", Input(42, 0x80, "1|2|3", QuizPack::BlankList(1, 1, "正解", {"誤り", "ちがう"})));
}
