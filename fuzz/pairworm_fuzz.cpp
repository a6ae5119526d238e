// pairworm_fuzz.cpp -- libFuzzer target: any bytes as a run of 16-byte records from the other
// cabinets of a doubles party applied to the hidden-panel quiz (a route byte, then a quiz message
// of 12 bytes, or an answer-order keeper record), each followed by a frame; panel indices never
// reach the board outside its slots, the queue, decisions and positions stay in range
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "party4p_scene.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/doubles/pairwormeaten.h"

namespace {
bool Bad(const CQuizPairWormEaten* m)
{
    for (int32_t i = 0; i < WORMBOARD_PANELS; i++) {
        if (m->m_Board.m_aOpened[i] != 0 && m->m_Board.m_aOpened[i] != 1) {
            return true;
        }
    }
    for (int32_t d : m->m_aiDecision) {
        if (d < PAIRWORM_UNDECIDED || d > PAIRWORM_DO_PASS) {
            return true;
        }
    }
    const int32_t closed = m->m_Board.CountClosed();
    return m->Pending() < 0 || m->Pending() >= PAIRWORM_QUEUE || m->m_iAnswerer < -1 || m->m_iAnswerer > 3 ||
           m->m_iTurnPos < -1 || m->m_iTurnPos > 3 || closed < 0 || closed > m->m_Board.m_iCount ||
           m->m_Board.m_iCount > WORMBOARD_PANELS;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    {
        WzFuzzParty4P scene;
        auto* mode = new CQuizPairWormEaten(scene.Top(), 1000000, int32_t(size), 0, int32_t(size & 1));
        scene.Run(
            data, size, [&](const QuizComm& m) { mode->ApplyMessage(m); }, [&] { return Bad(mode); });
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    auto message = [&](int32_t code, int32_t sender, int32_t a, int32_t b) {
        WzFuzzParty4P::AddQuiz(&seed, code, sender, a, b);
    };
    message(0, 2, 5, 0);      // a panel of the first turn
    message(1, 1, 7, 0);      // the partner's arrow
    message(0, 3, 24, 1);     // a panel past the board
    message(1, 1, -1, 1);     // an arrow before it
    message(3, 2, 120, 1);    // answer
    message(2, 3, 400, 1);    // pass
    message(4, 2, 0x1234, 1); // typing
    message(5, 2, 9, 1);      // final answer
    message(6, 3, 0, 1);      // time up
    message(2, 1, 0, -7);     // a turn already left
    message(9, 1, 0, 0);      // no such code
    message(0, 9, 0, 0);      // no such seat
    WzFuzzSeed("party.bin", seed);
}
