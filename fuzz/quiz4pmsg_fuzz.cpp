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
            int32_t w[3];
            memcpy(w, data + at + 4, sizeof w);
            switch (data[at] % 3) {
            case 0: {
                QuizComm m;
                m.Unpack(w);
                buzzer->ApplyReceived(m);
                speed->ApplyReceived(m);
                break;
            }
            case 1: {
                const int32_t v[6] = {w[0], w[1], w[2], 0, 0, 0};
                QuizFinishSync2_RecvReflect(REFLECT_PLAYER_HTIME, v);
                break;
            }
            default: {
                int32_t v[6] = {w[0], w[1], w[2], 0, 0, 0};
                memcpy(&v[3], data + at, 1);
                QuizFinishSync2_RecvReflect(REFLECT_ANSWERORDER, v);
                break;
            }
            }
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
    auto add = [&](uint8_t route, const int32_t w[3]) {
        char record[16] = {};
        record[0] = char(route);
        memcpy(record + 4, w, 12);
        seed.append(record, sizeof record);
    };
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
