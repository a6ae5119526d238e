// pairvisual_fuzz.cpp -- libFuzzer target: any bytes as a run of 16-byte records from the other
// cabinets of a doubles party fed to the hidden-word visual quiz: a route byte, then a quiz message
// (12 bytes) for its receive step, a press or an answer order for the answer-order keeper, each
// followed by a frame; the seats' phases, results, orders and press times stay in range
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "party4p_scene.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/doubles/pairvisual.h"

namespace {
bool Bad(const CQuizPairVisual* mode)
{
    for (int32_t s = 0; s < 4; s++) {
        const CQuizPairVisualMember* m = mode->VMember(s);
        if (m == nullptr) {
            continue;
        }
        const bool time = m->m_iPressTime == -1 || m->m_iPressTime == 65535 ||
                          (m->m_iPressTime >= 1 && m->m_iPressTime <= PVIS_NO_TIME);
        if (m->m_iPhase < PVIS_PHASE_IDLE || m->m_iPhase > PVIS_PHASE_OUT || m->m_iParam < PVIS_RESULT_NONE ||
            m->m_iParam > PVIS_RESULT_NO_RIGHT || m->m_iBuzzOrder < -1 || m->m_iBuzzOrder > 3 || !time ||
            m->m_iReaction < 0 || m->m_iReaction > 2) {
            return true;
        }
    }
    return mode->GetState() < VISUAL_SETUP || mode->GetState() > VISUAL_TUTORIAL;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    {
        WzFuzzParty4P scene;
        auto* mode = new CQuizPairVisual(scene.Top(), 1000000, int32_t(size), 0);
        for (size_t at = 0; at + 16 <= size; at += 16) {
            WzFuzzParty4P::Feed(data + at, [&](const QuizComm& m) { mode->ApplyMessage(m); });
            scene.Frame();
            if (Bad(mode)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    auto message = [&](int32_t code, int32_t sender, int32_t a, int32_t b) {
        WzFuzzParty4P::AddQuiz(&seed, code, sender, a, b);
    };
    auto keeper = [&](uint8_t route, int32_t a, int32_t b, int32_t c) {
        const int32_t w[3] = {a, b, c};
        WzFuzzParty4P::AddRecord(&seed, route, w);
    };
    message(1, 1, 0, 0);                   // the partner's pair has the right
    message(6, 1, int32_t(0x7FFFFFFF), 0); // an input beyond the panel's positions
    message(6, 2, 011, 0x101);             // a final input with another check byte
    message(10, 3, 1 | 0 << 16, 0);        // the answer round reached
    message(10, 0, -1, 0);                 // the own member, another round
    message(5, 9, 0, 0);                   // no such seat
    message(4, 2, 0, 0);                   // no press in time
    keeper(1, 2, 250, 7);                  // a press with a variant out of range
    keeper(2, 2, 250, 0);                  // its order
    keeper(2, -5, 99999, 0);               // an order of no member
    message(11, 3, 0, 0);                  // round over
    WzFuzzSeed("party.bin", seed);
}
