// quiz4pmsg_fuzz.cpp -- libFuzzer target: any bytes as a run of 16-byte records from the other
// cabinets of a four-player party: a route byte, then a quiz message (12 bytes) applied to the
// buzzer and the answer-speed quiz, or an answer-order keeper record (a press or an order), each
// followed by a frame of both quizzes; orders, results and shown texts stay in their ranges
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "game/quizfinish.h"
#include "party4p_scene.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/hayaoshi4p.h"
#include "quiz/modes4p/pressure4p.h"
#include "quiz/panels/answerpanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    {
        WzFuzzParty4P scene;
        auto* buzzer = new CQuiz4PHayaoshi(scene.Top(), 1000000, int32_t(size), 0);
        auto* speed = new CQuiz4PPressure(scene.Top(), 1000000, int32_t(size) + 1, 0);
        for (size_t at = 0; at + 16 <= size; at += 16) {
            WzFuzzParty4P::Feed(data + at, [&](const QuizComm& m) {
                buzzer->ApplyReceived(m);
                speed->ApplyReceived(m);
            });
            scene.Frame();
            for (int32_t s = 0; s < 4; s++) {
                const CQuiz4PHayaoshiMember* m = buzzer->HMember(s);
                if (m != nullptr && (m->m_iAnswerOrder < -1 || m->m_iAnswerOrder > 3 || m->m_iParam < 0 ||
                                     m->m_iParam > 6 || m->m_AnswerText.GetLength() >= ANSWERPANEL_TEXT_MAX)) {
                    __builtin_trap();
                }
            }
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string seed;
    auto add = [&](uint8_t route, const int32_t w[3]) { WzFuzzParty4P::AddRecord(&seed, route, w); };
    for (int32_t code = 1; code <= 9; code++) {
        QuizComm m;
        m.m_Code = uint8_t(code);
        m.m_Sender = uint8_t(code % 4);
        m.m_Sequence = QuizComm_GetSequenceByte();
        m.PackHalves(250, 1, code - 2);
        int32_t w[3];
        m.Pack(w);
        add(0, w);
    }
    const int32_t press[3] = {1, 300, 2};
    add(1, press);
    const int32_t order[3] = {int32_t(1u << 16 | 300u), int32_t(0xFFFFFFFFu), int32_t(9u << 16 | 5u)};
    add(2, order);
    WzFuzzSeed("party.bin", seed);
}
