// wordpanel_fuzz.cpp -- libFuzzer target: the word-select panel's layout over any sentence pieces
// and blank lists ("right|wrong|wrong"), any seed and correct count; then its word looks
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "quiz/rules/wordselectpanel.h"
#include "quizdata/question.h"

// Decodes the input bytes into a seed, a correct count, a question text and up to 60 flagged
// choices, then lays them out with SetQuestion. It aborts when the piece or word count leaves the
// panel's limits, or when a word's correct mark is neither 0 nor 1. The bytes left over drive
// eight word selections before the opening and touch calls, whose results are not checked. Input
// packs the seeds in the same order, so a change to the reads here has to be made there too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    const int32_t seed = int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16);
    const int32_t correct = in.Pick(-2, 10);
    const int32_t n = in.Pick(0, 60);
    CQuizQuestion q;
    q.SetText(in.TakeUntilZero().c_str());
    q.SetChoiceCount(n);
    for (int32_t i = 0; i < n; i++) {
        q.GetChoice(i)->m_uFlags = (in.Byte() & 1) != 0 ? 0x30000u : 0u;
        q.GetChoice(i)->SetText(in.TakeUntilZero().c_str());
    }
    CWordSelectPanel panel;
    panel.SetQuestion(&q, seed, correct);
    // The counts are checked before the loop below uses m_iWordNum as its bound for indexing
    // m_iWordCorrect.
    if (panel.m_iPieceNum < 0 || panel.m_iPieceNum > CWordSelectPanel::PIECES || panel.m_iWordNum < 0 ||
        panel.m_iWordNum > CWordSelectPanel::WORDS) {
        abort();
    }
    for (int32_t w = 0; w < panel.m_iWordNum; w++) {
        if (panel.m_iWordCorrect[w] != 0 && panel.m_iWordCorrect[w] != 1) {
            abort();
        }
    }
    for (int32_t i = 0; i < 8; i++) {
        panel.SetWordSelected(in.Pick(-1, 9), in.Byte() & 1);
    }
    panel.OpenSelectedWords();
    panel.GetTouchedWord();
    return 0;
}

namespace {
std::string Input(int32_t seed, int32_t correct, const std::string& question,
                  const std::vector<std::pair<bool, std::string>>& choices)
{
    std::string s;
    for (int32_t i = 0; i < 4; i++) {
        s += char((uint32_t(seed) >> (8 * i)) & 0xFF);
    }
    // Shifted by 2 to match the lower bound of Pick(-2, 10): a correct count of 4 is stored as 6.
    s += char(correct + 2);
    s += char(choices.size());
    s += question + '\0';
    for (const auto& c : choices) {
        s += char(c.first ? 1 : 0);
        s += c.second + '\0';
    }
    // The tail lies behind the last choice, so it feeds the selection loop.
    return s + "\x02\x01\x05\x01\x03\x00";
}
} // namespace

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("sentence.bin", Input(7, 4, "SENTENCE",
                                     {{true, "AB"},
                                      {false, "R0|W0a|W0b"},
                                      {true, "|"},
                                      {true, "CDE"},
                                      {false, "R1|W1a|W1b"},
                                      {false, "R2|X"},
                                      {false, "R3|W3a|W3b|W3c"}}));
    WzFuzzSeed("breaks.bin", Input(-3, 8, "", {{true, "|"}, {true, "|"}, {false, "||"}, {false, "a|b|c"}}));
    WzFuzzSeed("sjis.bin", Input(123456, 0, "問題",
                                 {{true, "日本の"}, {false, "首都|京都|大阪"}, {true, "は"}, {false, "東|西|南|北"}}));
}
