// pairmodes_fuzz.cpp -- libFuzzer target: any bytes as a run of 16-byte records from the other
// cabinets of a doubles party: a route byte, then a quiz message (12 bytes) applied to the avoid
// quiz, the explosion race and the card dash, or an answer-order keeper record, each followed by a
// frame of all three; choices index the question only clamped, seat results, phases, take ranks
// and the card index stay in range
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "party4p_scene.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/doubles/pairamanojaku.h"
#include "quiz/modes4p/doubles/pairbakuha.h"
#include "quiz/modes4p/doubles/paircarddash.h"

namespace {
bool Bad(const CQuizPairAmanojaku* avoid, const CQuizPairBakuha* race, const CQuizPairCardDash* dash)
{
    if (dash->m_iCardIndex < 0 || dash->m_iCardIndex > DASH4P_CARDS) {
        return true;
    }
    for (int32_t s = 0; s < 4; s++) {
        const CQuizPairCardDashMember* d = dash->PMember(s);
        if (d != nullptr && (d->m_iPlace < -1 || d->m_iPlace > 3 || d->m_iParam < 0 || d->m_iParam > 4 ||
                             d->m_iPhase < 0 || d->m_iPhase > 3)) {
            return true;
        }
        const auto* m = static_cast<const CQuizPairAmanojakuMember*>(avoid->Member(s));
        if (m != nullptr && (m->ChoiceIndex() < -1 || m->ChoiceIndex() >= 256 || m->m_iParam < 0 || m->m_iParam > 3 ||
                             m->m_iPhase < 0 || m->m_iPhase > 2)) {
            return true;
        }
        const CQuizPairBakuha::BakuhaSeat& seat = race->m_Seat[s];
        if (seat.m_iSeatResult < 0 || seat.m_iSeatResult > 3) {
            return true;
        }
    }
    return race->m_OwnPair.m_iPhase < 0 || race->m_OwnPair.m_iPhase > 6 || race->m_RivalPair.m_iPhase < 0 ||
           race->m_RivalPair.m_iPhase > 6;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    {
        WzFuzzParty4P scene;
        auto* avoid = new CQuizPairAmanojaku(scene.Top(), 1000000, int32_t(size), 0);
        auto* race = new CQuizPairBakuha(scene.Top(), 1000000, int32_t(size) + 1, 0);
        auto* dash = new CQuizPairCardDash(scene.Top(), 1000000, int32_t(size) + 2, 0);
        scene.Run(
            data, size,
            [&](const QuizComm& m) {
                avoid->ApplyMessage(m);
                race->ApplyMessage(m);
                dash->ApplyReceived(m);
            },
            [&] { return Bad(avoid, race, dash); });
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    auto message = [&](int32_t code, int32_t sender, int32_t a, int32_t b) {
        WzFuzzParty4P::AddQuiz(&seed, code, sender, a, b);
    };
    message(0, 1, 3 | 1 << 8 | 300 << 16, 0); // a correct pick with its variant and time
    message(1, 2, 250 | 2 << 8, 0);           // a pick beyond the choices
    message(2, 3, 0, 0);                      // a time-out
    message(3, 1, 0, 0);                      // a hurry
    message(0, 2, -1, 150);                   // a race answer outside the board
    message(5, 3, 0, 400);                    // a time stamp
    message(6, 2, 1, 0);                      // a blast seen
    message(7, 1, int32_t(0xFFF9000Cu), 3);   // final scores, negative halves
    message(0, 9, 0, 0);                      // no such seat
    message(10, 1, 0, 0);                     // card 0 ready, quiz 0
    message(11, 2, 0xFFFF, 0);                // a card index beyond the sequence
    message(1, 3, 0, 0);                      // a take accepted
    message(4, 1, 0, 0);                      // the places full
    WzFuzzSeed("party.bin", seed);
}
