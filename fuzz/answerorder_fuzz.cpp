// answerorder_fuzz.cpp -- the four-player answer-order keeper's and finish part's receipts
// (PLAYER_HTIME, PLAYER_TIMEOVER, ANSWERORDER, PLAYER_QFINISH, QUIZ_FINISH2) with the party
// master's order fixing and the queries of the quiz modes
//
// Input: byte 0 the own member (bits 0-1) and the humans (bits 2-5); then operations, each a
// byte: 0-4 a receipt of that kind with six words, 5 an own press or time-over, 6 a query
// (query byte, argument byte), 7 a frame and a clock step. No member, slot or order word outside
// its table is ever used as an index.
#include <cstdint>

#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "game/game_testing.h"
#include "game/gamemgr2.h"
#include "game/partysession.h"
#include "game/partysession_task.h"
#include "game/quizfinish.h"
#include "game/quizfinish2_task.h"
#include "host/clock.h"
#include "party_world.h"
#include "player/playerdata.h"

namespace {

constexpr int32_t kSession = 0x2A;
const int32_t kKinds[5] = {REFLECT_PLAYER_HTIME, REFLECT_PLAYER_TIMEOVER, REFLECT_ANSWERORDER, REFLECT_PLAYER_QFINISH,
                           REFLECT_QUIZ_FINISH2};

using World = WzFuzzPartyWorld;

int32_t Long(WzFuzzInput& in) { return int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World* world = new World;
    WzFuzzInput in(data, size);
    const uint8_t head = in.Byte();
    CGame& g = **world->game;
    g.m_MyMemberNo = head & 3;
    for (int32_t n = 0; n < 4; ++n) {
        g.m_Seat[n].m_iActive = 1;
        g.m_Seat[n].m_iPlayerType = n == (head & 3)         ? PLAYERTYPE_MINE
                                    : (head >> (2 + n) & 1) ? PLAYERTYPE_HUMAN
                                                            : PLAYERTYPE_CPU;
    }
    WzFuzzPartyWorld::Form(kSession, head & 3, head >> 2 & 0xF);
    QuizFinishTask2_Create(world->root);
    QuizFinishSync2_Command(0, 0, 0, 0);
    QuizFinishSync2_Command(5, 1, 1000001, 0);
    while (in.RestSize() > 0) {
        const uint8_t op = in.Byte() % 8;
        if (op < 5) {
            int32_t v[6];
            for (int32_t& w : v) {
                w = Long(in);
            }
            QuizFinishSync2_RecvReflect(kKinds[op], v);
        } else if (op == 5) {
            const int32_t packed = Long(in);
            QuizFinishSync2_Command(in.Byte() % 5, packed, int8_t(in.Byte()), Long(in));
        } else if (op == 6) {
            int32_t a = 0, b = 0, out[3] = {};
            const int32_t query = in.Byte() % 10;
            const int32_t arg = int8_t(in.Byte());
            QuizFinishSync2_Query(query, arg, &a, &b);
            QuizFinishSync2_Query(query, out);
        } else {
            world->Frame();
            Clock_Advance(int64_t(in.Word()) * 100);
        }
    }
    world->Frame();
    QuizFinishTask2_Kill();
    world->Frame();
    return 0;
}

namespace {

void Le(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out += char(uint8_t(v >> (8 * i)));
    }
}

std::string Recv(int op, std::initializer_list<uint32_t> words)
{
    std::string s(1, char(op));
    int n = 0;
    for (uint32_t w : words) {
        Le(s, w);
        ++n;
    }
    for (; n < 6; ++n) {
        Le(s, 0);
    }
    return s;
}

} // namespace

WZ_FUZZ_SEEDS
{
    const std::string wait = "\x07\xA0\x11"; // a frame and 0.45 s
    // The party master (member 0) of four humans: equal times, then the announced order comes back.
    WzFuzzSeed("order.bin", std::string("\x3C", 1) + Recv(0, {1, 0x70064, 3}) + Recv(0, {2, 0x70064, 4}) + wait + wait +
                                Recv(2, {0x10064, 0x20065, 0xFFFFFFFFu, 0xFFFFFFFFu}) + "\x06\x03\x02");
    // Another cabinet: declarations for the quiz and for another, a finish, and members off the table.
    WzFuzzSeed("finish.bin", std::string("\x3D", 1) + Recv(3, {2, 1, 1000001, 500}) + Recv(3, {3, 9, 1000001, 20}) +
                                 Recv(3, {9, 1, 1, 1}) + Recv(4, {0, 0, 0, 0}) + wait + "\x06\x08\x00");
    WzFuzzSeed("bad_order.bin", std::string("\x3C", 1) + Recv(2, {0x00070001u, 0x00040002u, 0xFFFF0000u, 0}) +
                                    Recv(1, {0xFFFFFFFFu}) + "\x06\x04\x07" + wait);
}
