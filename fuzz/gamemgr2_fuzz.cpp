// gamemgr2_fuzz.cpp -- GAMEMGR2CTRL records as the party could relay them, through the four-player
// manager's command ring, its wait and the quiz packet's unpacking, with the manager's frames
//
// Input: byte 0 the own member (bits 0-1) and the battle type (bits 2-3); then operations, each a
// byte: 0 a control record (five words), 1 a mode end (member, mode), 2 an answer time (member,
// time), 3 a frame and a clock step (one byte of milliseconds). Whatever arrives, no table of the
// manager is read or written outside itself.
#include <cstdint>

#include "flow/gamemgr2_flow.h"
#include "flow/prequizturn.h"
#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "game/game_testing.h"
#include "game/gamemgr2.h"
#include "game/partysession.h"
#include "host/clock.h"
#include "party_world.h"
#include "player/playerdata.h"

namespace {

struct World : WzFuzzPartyWorld {
    World() { PartySession_StartLocal(4); }
};

int32_t Long(WzFuzzInput& in) { return int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World* world = new World;
    WzFuzzInput in(data, size);
    const uint8_t head = in.Byte();
    CGame& g = **world->game;
    g.m_MyMemberNo = head & 3;
    g.m_BattleType = head >> 2 & 3;
    g.m_MyPlayerData.m_iActive = 1;
    for (CPlayerData& s : g.m_Seat) {
        s.m_iActive = 1;
        s.m_iPlayerType = PLAYERTYPE_HUMAN;
    }
    GameMgr2_ClearModeEnd();
    GameMgr2_Create(world->root);
    while (in.RestSize() > 0) {
        switch (in.Byte() % 4) {
        case 0: {
            const int32_t w0 = Long(in), w1 = Long(in), w2 = Long(in), w3 = Long(in), w4 = Long(in);
            GameMgr2_RecvCtrl(w0, w1, w2, w3, w4);
            break;
        }
        case 1: {
            const int32_t member = int8_t(in.Byte());
            GameMgr2_SetModeEnd(member, int8_t(in.Byte()));
            break;
        }
        case 2: {
            const int32_t member = int8_t(in.Byte());
            GameMgr2_RecvAnswerTime(member, Long(in));
            break;
        }
        default:
            world->Frame();
            Clock_Advance(int64_t(in.Byte()) * 1000);
            break;
        }
    }
    world->Frame();
    delete g_pGameMgr2;
    // The turn change the manager staged stands under the game, whose tree no frame sweeps here.
    PreQuizTurnChange_Delete();
    world->game->System()->SweepKilled();
    return 0;
}

namespace {

void Le(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out += char(uint8_t(v >> (8 * i)));
    }
}

std::string Ctrl(uint32_t w0, uint32_t w1 = 0, uint32_t w2 = 0, uint32_t w3 = 0, uint32_t w4 = 0)
{
    std::string op(1, '\0');
    for (uint32_t w : {w0, w1, w2, w3, w4}) {
        Le(op, w);
    }
    return op;
}

} // namespace

WZ_FUZZ_SEEDS
{
    const std::string frame("\x03\x10", 2);
    // A quiz packet (code 1): mark 2, last quiz, quiz 19 of kind 20, genre 5, difficulty and level.
    WzFuzzSeed("quiz.bin", std::string(1, '\0') + Ctrl(0x01210000u, 19u << 16 | 20u << 8 | 5u, 0x0302u, 1000005u, 77u) +
                               frame + frame);
    // Mode commands in a row, one of them off the table, and code 13.
    WzFuzzSeed("modes.bin", std::string(1, '\x01') + Ctrl(0x00000002u) + Ctrl(0x00000015u) + Ctrl(0x0D000011u) + frame +
                                frame + frame);
    std::string ring(1, '\x04');
    for (int i = 0; i < 22; ++i) {
        ring += Ctrl(0x05000000u | uint32_t(i));
    }
    WzFuzzSeed("ring.bin", ring + frame);
    WzFuzzSeed("members.bin",
               std::string(1, '\0') + std::string("\x01\x07\x10\x01\xFF\x02\x02\x05\x10\x00\x00", 11) + frame);
}
