// storeroad.cpp -- the store's road: wzmatchd forms the parties, the battle relay carries them
#include "hostsim/master/storeroad.h"

#include <cstring>

#include "network/system/net_pack.h"

namespace {

constexpr int kJoinAnswer = 120;

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

CStoreRoad::CStoreRoad(CFakeStoreMaster& master, int matchdPort)
    : m_master(master), m_store(master), m_battle(master, CBattleRelay::Config{}), m_match(master, matchdPort)
{
    m_match.SetDownTap([this](int peer, const CFakeStoreMaster::Reply& reply) { Down(peer, reply); });
    m_master.SetHandler([this](const CFakeStoreMaster::Request& r, std::vector<CFakeStoreMaster::Reply>& replies) {
        return Handle(r, replies);
    });
    // A cabinet that goes away in a party (a crash, a pulled cable) leaves its members to the
    // daemon's drop report.
    m_master.SetLostTap([this](int peer) {
        if (m_battle.MemberOfPeer(peer) >= 0) {
            m_match.Lost(peer);
        }
    });
}

CStoreRoad::~CStoreRoad()
{
    m_master.SetLostTap(nullptr);
    m_master.SetHandler(nullptr);
    m_match.SetDownTap(nullptr);
}

bool CStoreRoad::Handle(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies)
{
    switch (request.code) {
    case 114:
    case 118:
    case 89: return m_battle.Serve(request, replies);
    default: return m_match.Serve(request) || m_store.Serve(request, replies);
    }
}

void CStoreRoad::Down(int peer, const CFakeStoreMaster::Reply& reply)
{
    if (reply.code != kJoinAnswer) {
        return;
    }
    int32_t result = 0, session = 0, members = 0;
    int32_t lengths[5] = {};
    uint8_t blocks[5][NET_PACK_BLOCK_MAX];
    const int ok = UnPack(reply.body.data(), int(reply.body.size()), "CHCBBBBB", &result, &session, &members,
                          &lengths[0], blocks[0], &lengths[1], blocks[1], &lengths[2], blocks[2], &lengths[3],
                          blocks[3], &lengths[4], blocks[4]);
    if (ok != 1 || result != 1 || lengths[2] < 16 || lengths[3] < 16) {
        return;
    }
    for (int32_t m = 0; m < members && m < 4; ++m) {
        if (int32_t(Le32(blocks[2] + 4 * m)) == reply.dstArcade &&
            int32_t(Le32(blocks[3] + 4 * m)) == reply.dstCabinet) {
            m_battle.Seat(peer, m, reply.dstCabinet, session);
            ++m_seats;
            return;
        }
    }
}
