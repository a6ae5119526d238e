// quiz4prace_fuzz.cpp -- libFuzzer target: any bytes as a run of 16-byte records from the other
// cabinets of a four-player party: a route byte, then a quiz message (12 bytes) applied to the
// closest-number race, the card dash and the kanji quiz, or a take-order keeper record (a press or
// an order), each followed by a frame of the three quizzes; stops, places and answers stay in range
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "party4p_scene.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/carddash4p.h"
#include "quiz/modes4p/chikin4p.h"
#include "quiz/modes4p/kanji4p.h"

namespace {
bool Bad(const CQuiz4PChikin* race, const CQuiz4PCardDash* dash, const CQuiz4PKanji* kanji)
{
    for (int32_t s = 0; s < 4; s++) {
        const CQuiz4PChikinMember* c = race->CMember(s);
        if (c != nullptr && c->m_bStopped && (c->StopCount() < 1 || c->StopCount() > CHIKIN4P_COUNTS)) {
            return true;
        }
        const CQuiz4PCardDashMember* d = dash->DMember(s);
        if (d != nullptr && (d->m_iPlace < -1 || d->m_iPlace > 3)) {
            return true;
        }
        const CQuiz4PKanjiMember* k = kanji->KMember(s);
        for (int32_t q = 0; k != nullptr && q < KANJI4P_QUESTIONS; q++) {
            if (k->m_aiAnswerKind[q] < -1 || k->m_aiAnswerKind[q] > KANJI4P_PASSED ||
                k->m_aAnswerText[q].GetLength() >= 256) {
                return true;
            }
        }
    }
    return dash->m_iCardIndex < 0 || dash->m_iCardIndex > DASH4P_CARDS;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    {
        WzFuzzParty4P scene;
        auto* race = new CQuiz4PChikin(scene.Top(), 1000000, int32_t(size), 0);
        auto* dash = new CQuiz4PCardDash(scene.Top(), 1000000, int32_t(size) + 1, 0);
        auto* kanji = new CQuiz4PKanji(scene.Top(), 1000000, int32_t(size) + 2, 0);
        for (size_t at = 0; at + 16 <= size; at += 16) {
            WzFuzzParty4P::Feed(data + at, [&](const QuizComm& m) {
                race->ApplyReceived(m);
                dash->ApplyReceived(m);
                kanji->ApplyReceived(m);
            });
            scene.Frame();
            if (Bad(race, dash, kanji)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    auto add = [&](uint8_t route, const int32_t w[3]) { WzFuzzParty4P::AddRecord(&seed, route, w); };
    auto message = [&](int32_t code, int32_t sender, int32_t a, int32_t b) {
        WzFuzzParty4P::AddQuiz(&seed, code, sender, a, b);
    };
    message(0, 1, 0, 0);
    message(1, 1, 4 | 2 << 8, 0);    // a stop at 4, held; a place; an answer to question 4
    message(1, 1, 12 | 1 << 8, 0);   // a stop above the ten counts
    message(1, 1, 200 | 1 << 8, -1); // an answer to a question beyond the eight
    message(10, 1, 0, 0);            // ready for card 0 of quiz 0
    message(11, 2, 7 | 3 << 16, 0);  // judged, another card of another quiz
    message(2, 1, 3, 0);
    message(5, 1, 0, 0);
    const int32_t press[3] = {1, 120, 2};
    add(1, press);
    const int32_t order[3] = {int32_t(1u << 16 | 120u), int32_t(0xFFFFFFFFu), int32_t(9u << 16 | 5u)};
    add(2, order);
    WzFuzzSeed("party.bin", seed);
}
