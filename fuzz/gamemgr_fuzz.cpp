// gamemgr_fuzz.cpp -- control records and mode ends as a rival cabinet could send them, through the
// one-against-one manager's command holder, its quiz unpacking and the modes they lead to
//
// Input: byte 0 the game type, byte 1 the master flag; then operations, each a byte: 0 a command
// (word 0 and four words), 1 a mode end (member, mode), 2 a frame, 3 a score record (SLAVESCORE
// or MASTERSCORE: score, points, flags). Whatever arrives, no table is read or written outside
// itself.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/game_testing.h"
#include "game/gamemgr.h"
#include "game/gamemgr_testing.h"

namespace {

int32_t Int(WzFuzzInput& in) { return int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16); }

struct World {
    gametest::ScopedGame* game;
    World()
    {
        WzFuzzSetup();
        game = new gametest::ScopedGame;
        (*game)->m_RivalSeat = 1;
        (*game)->m_VsTable[0].w[3] = 1;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World* world = new World;
    WzFuzzInput in(data, size);
    (*world->game)->m_GameType = in.Byte() % 8;
    (*world->game)->m_GameMaster = in.Byte() & 1;
    gametest::ScopedGameMgr mgr(in.Byte() % 13);
    while (in.RestSize() > 0) {
        switch (in.Byte() % 4) {
        case 0: {
            const int32_t w0 = Int(in), w1 = Int(in), w2 = Int(in), w3 = Int(in), w4 = Int(in);
            GameMgr_PushCommand(w0, w1, w2, w3, w4);
            break;
        }
        case 1: {
            const int32_t member = int8_t(in.Byte());
            GameMgr_RecvModeEnd(member, int8_t(in.Byte()));
            break;
        }
        case 2: mgr.Step(); break;
        default: {
            const int32_t score = Int(in), points = Int(in), flags = Int(in);
            const int32_t bonus = flags & 0xFFFF, show = (flags >> 16 & 1) == 0 ? 1 : 0, big = flags >> 17 & 1;
            if ((flags >> 18 & 1) != 0) {
                GameMgr_AddScore(score, points, bonus, show, big);
            } else {
                GameMgr_AddMasterScore(score, points, bonus, show, big);
            }
            break;
        }
        }
    }
    mgr.Step(3);
    return 0;
}

namespace {

void Le(std::string& out, uint32_t v) { out += std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

std::string Command(uint32_t w0, uint32_t w1 = 0, uint32_t w2 = 0, uint32_t w3 = 0, uint32_t w4 = 0)
{
    std::string op(1, '\0');
    for (uint32_t w : {w0, w1, w2, w3, w4}) {
        Le(op, w);
    }
    return op + "\x02\x02";
}

} // namespace

WZ_FUZZ_SEEDS
{
    const std::string head("\x02\x01\x00", 3); // REMATCH, the master, quiz kind 0
    // A quiz record (kind 1): bonus 2, the last quiz; quiz 3 of kind 0, genre 4; level 2; id, seed.
    WzFuzzSeed("quiz.bin", head + Command(0x01210000, 0x00030004, 0x0205, 99000001, 1234));
    WzFuzzSeed("modes.bin", head + Command(0x00000004) + Command(0x0A000005, 120, 15) + Command(0x09000009) +
                                std::string("\x01\x01\x04\x02", 4) + Command(0x00000014));
    std::string score("\x03", 1);
    Le(score, 998);
    Le(score, 5);
    Le(score, 0x40002);
    WzFuzzSeed("scores.bin", head + score + "\x02");
}
