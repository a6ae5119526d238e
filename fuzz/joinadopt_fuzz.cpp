// joinadopt_fuzz.cpp -- libFuzzer target: the match server's join answer as the store master hands
// it over, through the join reply's parser into the party session's own join record (of a first
// join or a rejoin), the adoption of its members, their hand-over to the game's seats and the
// profile exchange up to the match's start: whatever the answer says, the member table, the
// game's seats and the session's state stay within their tables
//
// Input: byte 0: bit 0 the rejoin path, bits 1-3 the game type; bytes 1-2 the answer's length
// (little-endian), then the answer (header, command byte, body); then operations of two bytes, a
// profile relayed from member byte 0 % 8 naming member byte 1, each followed by a frame. Frames
// follow up to 40 in all.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/memory_link.h"
#include "game/cgame.h"
#include "netcmd/netkinds.h"
#include "netcmd/netrecords.h"
#include "netcmd/netrequest.h"
#include "party_world.h"
#include "player/profile.h"

namespace {

struct World : WzFuzzPartyWorld {
    World() { (*game)->m_MyPlayerData.m_iActive = 1; }
};

bool Bad(const CPartySession& s, const CGame& g)
{
    const PartyMemberTable& t = s.m_Members;
    if (t.OwnMember < -1 || t.OwnMember > 3 || t.MemberCount < 0 || t.MemberCount > 4 || s.m_State < PTSSN_IDLE ||
        s.m_State > PTSSN_REJOINED) {
        return true;
    }
    for (int32_t n = 0; n < 4; ++n) {
        if (t.MemberState[n] < PTMEMBER_NONE || t.MemberState[n] > PTMEMBER_DROP || s.m_ProfileRecv[n] < 0 ||
            s.m_ProfileRecv[n] > 1 || g.m_Seat[n].m_iPlayerType < PLAYERTYPE_NONE ||
            g.m_Seat[n].m_iPlayerType > PLAYERTYPE_CPU) {
            return true;
        }
    }
    return g.m_HumanNum < 0 || g.m_HumanNum > 4 || g.m_MyMemberNo < -1 || g.m_MyMemberNo > 3;
}

// A profile record of member n, relayed from a sender of the session.
void RelayProfile(const CPartySession& s, int32_t sender, uint8_t member)
{
    CPlayerProfile profile;
    profile.MemberNo = member;
    uint8_t body[REFLECT_HEADER + REFLECT_PROFILE_SIZE] = {};
    const uint32_t id = uint32_t(s.m_Gate.m_SessionId);
    memcpy(body, &id, 4);
    body[10] = uint8_t(REFLECT_PROFILE);
    memcpy(body + REFLECT_HEADER, &profile, sizeof(profile));
    PartySession_PushReceived(s.m_Gate.m_SessionId, sender, int32_t(sizeof(body)), body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World* world = new World;
    CPartySession& s = *g_pPartySession;
    CGame& g = **world->game;
    WzFuzzInput in(data, size);
    const uint8_t head = in.Byte();
    const bool rejoin = (head & 1) != 0;
    g.m_GameType = head >> 1 & 7;
    for (CPlayerData& seat : g.m_Seat) {
        seat.Clear();
    }
    s.ResetAll();
    if (rejoin) {
        s.m_State = PTSSN_BOUND;
    }
    PartyJoinRecord block;
    memset(&block, 0, sizeof(block));
    if (PartySession_RequestJoin(&block) != 1) {
        __builtin_trap();
    }
    world->Frame();
    const size_t length = in.Word();
    const std::string answer = in.Take(length);
    MemoryLink link(reinterpret_cast<const uint8_t*>(answer.data()), answer.size(), 1);
    CNetRequestSlot2 slot;
    slot.SetLink(&link);
    slot.Send(NETREQ_PARTYSESSION_JOIN, rejoin ? &s.m_Join2 : &s.m_Join);
    for (int i = 0; i < 3; ++i) {
        slot.Update(); // to waiting, the answer, the end
    }
    PartySession_SetRejoinPermit();
    for (int32_t frame = 0; frame < 40; ++frame) {
        if (in.RestSize() >= 2) {
            const int32_t sender = in.Byte() % 8;
            RelayProfile(s, sender, in.Byte());
        }
        world->Frame();
        if (Bad(s, g)) {
            __builtin_trap();
        }
    }
    return 0;
}

namespace {

// The answer as the store master sends it to the cabinet (arcade 0x1234, cabinet 2): reply code,
// session id, member count, then human flags, master ranks, arcade ids, cabinets (four 32-bit
// words each) and the four 64-bit seeds.
std::string Answer(int32_t code, int32_t session, int32_t members, const int32_t human[4], const int32_t cabinet[4])
{
    const int32_t order[4] = {1, 2, 3, 4};
    const int32_t arcade[4] = {0x1234, 0x1234, 0x0777, 0xFFFF};
    const int32_t seed[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t body[NET_MSG_MAX];
    const int n = Pack(body, int(sizeof(body)), "CHCBBBBB", code, session, members, 16u, human, 16u, order, 16u, arcade,
                       16u, cabinet, 32u, seed);
    std::string m(size_t(NET_MSG_MIN), '\0');
    NetMsgHeaderOf(reinterpret_cast<uint8_t*>(&m[0]))->Set(1, 0x0102, 200, 0x1234, 2);
    m[NET_MSG_CODE_OFFSET] = char(120); // the join's answer
    return m + std::string(reinterpret_cast<const char*>(body), size_t(n > 0 ? n : 0));
}

std::string Input(uint8_t head, const std::string& answer, const std::string& ops)
{
    std::string in(1, char(head));
    in += char(answer.size() & 0xFF);
    in += char(answer.size() >> 8);
    return in + answer + ops;
}

} // namespace

WZ_FUZZ_SEEDS
{
    const int32_t twoHumans[4] = {1, 1, 0, 0};
    const int32_t cabinets[4] = {1, 2, 3, 255};
    // FOUR (game type 6): this cabinet member 1; member 0's profile arrives, then its own.
    const std::string four = Answer(1, 0x321, 4, twoHumans, cabinets);
    WzFuzzSeed("four.bin", Input(6 << 1, four, std::string("\x00\x00\x01\x01", 4)));
    WzFuzzSeed("rejoin.bin", Input(6 << 1 | 1, four, std::string("\x01\x01\x00\x00", 4)));
    const int32_t alone[4] = {1, 0, 0, 0};
    WzFuzzSeed("alone.bin", Input(0, Answer(1, 0x322, 2, alone, cabinets), ""));
    WzFuzzSeed("refused.bin", Input(0, Answer(0, 0, 0, alone, cabinets), ""));
    const int32_t odd[4] = {7, -1, 1, 1};
    WzFuzzSeed("five_members.bin", Input(6 << 1, Answer(1, 0x323, 5, odd, cabinets), std::string("\x02\x09", 2)));
}
