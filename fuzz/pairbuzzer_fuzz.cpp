// pairbuzzer_fuzz.cpp -- libFuzzer target: any bytes as a run of 16-byte records from the other
// cabinets of a doubles party: a route byte, then a quiz message (12 bytes) handed to the doubles
// buzzer quiz's receive step, or a press or order of the answer-order keeper, each followed by a
// frame; ranks, judgements, phases, press times and answer values stay in range
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "party4p_scene.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"

namespace {
bool Bad(const CQuizPairHayaoshi* quiz)
{
    for (int32_t s = 0; s < 4; s++) {
        const CQuizPairHayaoshiMember* m = quiz->PMember(s);
        if (m == nullptr) {
            continue;
        }
        if (m->m_iAnswerOrder < -1 || m->m_iAnswerOrder > 3 || m->m_iParam < 0 || m->m_iParam > 6 || m->m_iPhase < 0 ||
            m->m_iPhase > 7 || m->m_iPressTime < -1 || m->m_iPressTime > HAYA4P_NO_TIME || m->m_iReaction < 0 ||
            m->m_iReaction > 2 || (m->m_iAnswerValue != 0 && !quiz->ValidAnswerValue(m->m_iAnswerValue))) {
            return true;
        }
    }
    return quiz->m_iBuzzShown < 0 || quiz->m_iBuzzShown > 4;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    {
        WzFuzzParty4P scene;
        auto* quiz = new CQuizPairHayaoshi(scene.Top(), 1000000, int32_t(size), 0);
        scene.Run(
            data, size, [&](const QuizComm& m) { quiz->ApplyReceived(m); }, [&] { return Bad(quiz); });
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    auto message = [&](int32_t code, int32_t sender, int32_t a, int32_t b) {
        WzFuzzParty4P::AddQuiz(&seed, code, sender, a, b);
    };
    for (int32_t i = 0; i < 16; i++) {
        message(9, 1, 0, 0); // ignored: frames until the question runs
    }
    const int32_t press[3] = {1, 250, 2}; // member 1 pressed at 2.50 s with a switch
    WzFuzzParty4P::AddRecord(&seed, 1, press);
    const int32_t order[3] = {1, 250, -1}; // the keeper's order: member 1 first
    WzFuzzParty4P::AddRecord(&seed, 2, order);
    message(1, 1, 0, 0);          // member 1 has the right
    message(6, 1, 3, 0);          // its live answer
    message(6, 1, 0x7FFFFFFF, 1); // a final answer past every key
    message(6, 2, -5, 0x101);     // another check byte on a final answer
    message(5, 1, 0, 0);          // correct
    message(2, 3, 0, 0);          // ranked out
    message(4, 2, 0, 0);          // time up before pressing
    message(10, 3, 0, 0);         // closed
    message(9, 9, 0, 0);          // no such member
    message(200, 2, 0, 0);        // no such code
    WzFuzzSeed("party.bin", seed);
}
