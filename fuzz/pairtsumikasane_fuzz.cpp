// pairtsumikasane_fuzz.cpp -- libFuzzer target: any bytes as a run of 16-byte records from the
// other cabinets of a doubles party (a route byte, then a quiz message or an answer-order keeper
// record) applied to the doubles stacking quiz, each followed by a frame; the marks stay on the
// board's ten choices and in range, the partner's pointer on a choice, the phases 0-3
#include <cstdint>

#include "fuzz_support.h"
#include "party4p_scene.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/doubles/pairtsumikasane.h"

namespace {
bool Bad(const CQuizPairTsumikasane* q)
{
    if (q->m_iChoiceCount < 0 || q->m_iChoiceCount > PAIRTSUMI_CHOICES || q->m_iPartnerHint < -1 ||
        q->m_iPartnerHint >= PAIRTSUMI_CHOICES) {
        return true;
    }
    for (int32_t pair = 0; pair < 2; pair++) {
        for (int32_t i = 0; i < PAIRTSUMI_CHOICES; i++) {
            const int32_t k = q->m_aPick[pair][i];
            if (k < -2 || k > 2 || (i >= q->m_iChoiceCount && k != 0)) {
                return true;
            }
        }
    }
    for (int32_t s = 0; s < 4; s++) {
        const CQuiz4PMember* m = q->Member(s);
        if (m != nullptr && (m->m_iPhase < 0 || m->m_iPhase > 3)) {
            return true;
        }
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    {
        WzFuzzParty4P scene;
        auto* quiz = new CQuizPairTsumikasane(scene.Top(), 1000000, int32_t(size), 0);
        scene.Run(
            data, size, [&](const QuizComm& m) { quiz->ApplyMessage(m); }, [&] { return Bad(quiz); });
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    auto message = [&](int32_t code, int32_t sender, int32_t a, int32_t b) {
        WzFuzzParty4P::AddQuiz(&seed, code, sender, a, b);
    };
    message(0, 1, 0x5, 400);          // the partner's decision with its time
    message(0, 2, -1, 1500);          // every bit set, a timed-out opponent
    message(1, 2, 0x30, 3);           // member 3 simulated by its partner's cabinet
    message(1, 2, 0x30, 0xFF);        // a member byte outside the party
    message(1, 3, 0x1, 0);            // an answer for this cabinet's own seat
    message(2, 1, 0x3FF, 0);          // the partner's running selection
    message(3, 1, 4, 0);              // the partner points at a choice
    message(3, 1, 0x7F, 0);           // ... and beyond the board
    message(3, 1, int32_t(0xFFu), 0); // ... and below it
    message(0, 9, 0x1, 0);            // no such seat
    WzFuzzSeed("party.bin", seed);
}
