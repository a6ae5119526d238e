// partysession_fuzz.cpp -- pushed party-session reports and relayed reflect records, as the
// battle server could send them, through the party session's receipt and dispatch
//
// Input: byte 0 the party (own member: bits 0-1, other humans: bits 2-5), byte 1 the game type;
// then operations, each a byte: 0 a report (value 4, flags 1, member 1, count 1, ranks 16, league
// length 2, league bytes), 1 a relayed record (session id 2, sender 1, length 2, body), 2 a frame.
// Three frames end every input. Whatever arrives, no table is read or written outside itself.
#include <cstdint>
#include <cstring>

#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "game/matchcalls_testing.h"
#include "game/netcheckmgr.h"
#include "game/partysession_task.h"
#include "netcmd/netport.h"
#include "party_world.h"
#include "player/playerdata.h"
#include "player/profile.h"

namespace {

constexpr int32_t kSession = 0x321;

struct World : WzFuzzPartyWorld {
    World() { (*game)->m_MyPlayerData.m_iActive = 1; }
    void SetSeats()
    {
        for (CPlayerData& s : (*game)->m_Seat) {
            s.m_iActive = 1;
            s.m_iPlayerType = PLAYERTYPE_HUMAN;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World* world = new World;
    // Each input meets a network check of its own: a down's box left up by the last one is gone.
    NetCheckMgr_Create(world->root);
    WzFuzzInput in(data, size);
    const uint8_t party = in.Byte();
    (*world->game)->m_GameType = in.Byte() % 8;
    world->SetSeats();
    Match_StandIn().calls.clear();
    WzFuzzPartyWorld::Form(kSession, party & 3, party >> 2 & 0xF);
    while (in.RestSize() > 0) {
        switch (in.Byte() % 3) {
        case 0: {
            PartySessionReport r;
            memset(&r, 0, sizeof(r));
            r.Value = int32_t(in.Word() | uint32_t(in.Word()) << 16);
            r.SessionId = uint16_t(kSession);
            r.Flags = in.Byte();
            r.Member = in.Byte();
            r.Third = in.Byte();
            const std::string ranks = in.Take(16);
            memcpy(r.Area1, ranks.data(), ranks.size());
            const std::string league = in.Take(in.Word() % (sizeof(r.Area2) + 1));
            memcpy(r.Area2, league.data(), league.size());
            r.Area2Length = int32_t(league.size());
            PartySession_OnReport(&r);
            break;
        }
        case 1: {
            const int32_t sessionId = in.Byte() < 8 ? in.Word() : kSession;
            const int32_t sender = in.Byte();
            const std::string body = in.Take(in.Word() % (PARTYSESSION_REFLECT_MAX + 1));
            PartySession_PushReceived(sessionId, sender, int32_t(body.size()),
                                      reinterpret_cast<const uint8_t*>(body.data()));
            break;
        }
        default: world->Frame(); break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        world->Frame();
    }
    NetCheckMgr_Kill();
    world->Frame();
    return 0;
}

namespace {

void Le(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += char(uint8_t(v >> (8 * i)));
    }
}

// A relayed record of a kind and payload from a sender.
std::string Record(int32_t sender, int32_t kind, const std::string& payload)
{
    std::string body;
    Le(body, kSession, 4);
    Le(body, 1, 4);
    Le(body, 0, 2);
    Le(body, uint32_t(kind), 2);
    body += payload;
    std::string op(1, '\x01');
    op += '\xFF'; // the own session
    op += char(sender);
    Le(op, uint32_t(body.size()), 2);
    return op + body;
}

std::string Values(int32_t w0, int32_t w1, int32_t w2)
{
    std::string v;
    Le(v, uint32_t(w0), 4);
    Le(v, uint32_t(w1), 4);
    Le(v, uint32_t(w2), 4);
    return v + std::string(12, '\0');
}

} // namespace

WZ_FUZZ_SEEDS
{
    const std::string head("\x05\x06", 2); // own member 1, member 0 another human; FOUR
    CPlayerProfile profile;
    profile.MemberNo = 0;
    const std::string p(reinterpret_cast<const char*>(&profile), sizeof(profile));
    WzFuzzSeed("profile_and_disp.bin",
               head + Record(0, REFLECT_PROFILE, p) +
                   Record(0, REFLECT_DISP, std::string("\x01\x00\x00\x00\x05\x00\x06\x00\x07\x00\x00\x00", 12)) +
                   "\x02");
    WzFuzzSeed("delay.bin", head + Record(1, REFLECT_TDMSTART, Values(0, 0, 0)) +
                                Record(0, REFLECT_SENDRTT, Values(0, 0, 50000)) + "\x02" +
                                Record(1, REFLECT_EXAMINE_RTT, Values(1, 0, 0)));
    WzFuzzSeed("managers.bin", head + Record(0, REFLECT_GAMEMGRCTRL, Values(0x05000001, 2, 3)) +
                                   Record(0, REFLECT_GMMGR2_MODEEND, Values(0, 4, 0)) +
                                   Record(0, REFLECT_TM_SEQUENCE, Values(1, 2, 3)) +
                                   Record(7, REFLECT_QUIZ_FINISH, Values(1, 1, 1)));
    WzFuzzSeed("short.bin", head + Record(0, REFLECT_PROFILE, std::string(100, '\x01')) +
                                Record(0, REFLECT_GAMEMGR2CTRL, std::string(3, '\x02')) +
                                Record(0, 200, Values(1, 2, 3)));
    std::string report("\x00", 1);
    Le(report, 7, 4);
    report += std::string("\x2D\x01\x02", 3); // NEXT PERIOD, MEMBER QUIT, MEMBER DROP, MEMBER END; member 1; 2 members
    Le(report, 1, 4);
    Le(report, 2, 4);
    Le(report, 0, 4);
    Le(report, 0, 4);
    Le(report, 50, 2);
    report += std::string(50, '\x03');
    WzFuzzSeed("report.bin", head + report + "\x02");
}
