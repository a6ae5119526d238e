// quizfinish_fuzz.cpp -- the two-player quiz-finish receivers (presses, time-overs, the answer
// right, the declarations, the end of a question) as the rival cabinet could send them, with the
// core's commands, queries and frames in between
//
// Input: byte 0 the master flag; then operations, each a byte: 0 a record (kind, three words), 1 a
// command (command, three words), 2 a query, 3 a frame. Whatever arrives, no table is read or
// written outside itself.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/game_testing.h"
#include "game/gamemgr_testing.h"
#include "game/partysession.h"
#include "game/quizfinish.h"

namespace {

int32_t Int(WzFuzzInput& in) { return int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16); }

struct World {
    gametest::ScopedGame* game;
    World()
    {
        WzFuzzSetup();
        game = new gametest::ScopedGame;
        (*game)->m_RivalSeat = 1;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World* world = new World;
    WzFuzzInput in(data, size);
    (*world->game)->m_GameMaster = in.Byte() & 1;
    gametest::ScopedQuizFinish finish;
    while (in.RestSize() > 0) {
        switch (in.Byte() % 4) {
        case 0: {
            const int32_t kind = REFLECT_QUIZID + in.Byte() % (REFLECT_QUIZ_FINISH - REFLECT_QUIZID + 1);
            const int32_t v[6] = {Int(in), Int(in), Int(in), 0, 0, 0};
            QuizFinishSync_RecvReflect(kind, v);
            break;
        }
        case 1: {
            const int32_t command = in.Byte() % 9;
            const int32_t a = Int(in), b = Int(in), c = Int(in);
            QuizFinishSync_Command(command, a, b, c);
            break;
        }
        case 2: {
            int32_t out[3] = {};
            QuizFinishSync_Query(in.Byte() % 11, out);
            break;
        }
        default: finish.Step(); break;
        }
    }
    finish.Step(3);
    return 0;
}

namespace {

std::string Record(int32_t kind, uint32_t a, uint32_t b = 0, uint32_t c = 0)
{
    std::string op{char(0), char(kind - REFLECT_QUIZID)};
    for (uint32_t w : {a, b, c}) {
        op += std::string{char(w), char(w >> 8), char(w >> 16), char(w >> 24)};
    }
    return op;
}

} // namespace

WZ_FUZZ_SEEDS
{
    const std::string master("\x01", 1);
    const std::string reset = std::string("\x01\x00", 2) + std::string(12, '\0');
    WzFuzzSeed("presses.bin", master + reset + "\x03" + Record(REFLECT_MASTER_HTIME, 0x70096) +
                                  Record(REFLECT_SLAVE_HTIME, 0x90096) + Record(REFLECT_ANSWERRIGHT, 2) +
                                  "\x03\x02\x06");
    WzFuzzSeed("finish.bin", master + Record(REFLECT_MASTER_QFINISH, 0, 5, 300) +
                                 Record(REFLECT_SLAVE_QFINISH, 1, 5, 200) +
                                 Record(REFLECT_QUIZ_FINISH, 0x10005, 0x20003) + "\x03\x02\x08");
}
