// storeroad.cpp -- the store's road: wzmatchd forms the parties, the battle relay carries them
#include "hostsim/master/storeroad.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/clock.h"
#include "network/system/net_pack.h"

namespace {

// Sorts the master's requests by code among the parties' battle relays, the matchmaking link and
// the player-data store. Seating comes the other way: a join answer going down to a connection
// picks the relay for its session, and later records find that relay by session or by connection.
// Each reflect record draws a fault before its relay takes it, and a delay begun there ends in a
// later turn of the master. The seating maps and the fault state have a lock each, and no method
// here holds both at once.
constexpr int kJoinAnswer = 120;

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

// One draw in 0 to 999 decides both faults, in adjoining ranges: with rates of 10 and 50, 0 to 9
// drops, 10 to 59 delays and 60 to 999 passes. With both rates 0 the generator is not advanced.
CRelayFaults::Draw CRelayFaults::Next()
{
    if (!On()) {
        return PASS;
    }
    const int32_t draw = int32_t(m_draws() % 1000u);
    if (draw < m_rates.dropPerMille) {
        return DROP;
    }
    return draw < m_rates.dropPerMille + m_rates.delayPerMille ? DELAY : PASS;
}

// The order of the tests matters: a text with fewer than four numbers stops at the count, so
// text[0] is looked at only when there is one. %n is not counted by sscanf; it gives the length
// read, so "7,10,50,250" ends at 11, its whole size, and anything trailing fails. The digit test
// refuses a sign or a leading blank, which %llu would take.
bool CRelayFaults::Parse(const std::string& text, Rates* rates)
{
    unsigned long long seed = 0;
    int drop = 0, delay = 0, ms = 0, end = 0;
    if (sscanf(text.c_str(), "%llu,%d,%d,%d%n", &seed, &drop, &delay, &ms, &end) != 4 || size_t(end) != text.size() ||
        !isdigit(static_cast<unsigned char>(text[0])) || drop < 0 || delay < 0 || drop + delay > 1000 || ms < 0 ||
        ms > 60000 || (delay > 0 && ms == 0)) {
        return false;
    }
    *rates = {uint64_t(seed), drop, delay, ms};
    return true;
}

namespace {

std::vector<std::unique_ptr<CBattleRelay>> Relays(CFakeStoreMaster& master)
{
    std::vector<std::unique_ptr<CBattleRelay>> relays;
    for (int i = 0; i < CStoreRoad::PARTIES; ++i) {
        relays.push_back(std::make_unique<CBattleRelay>(master, CBattleRelay::Config{}));
    }
    return relays;
}

} // namespace

// The relays install themselves as the master's handler; the road takes their place after them.
CStoreRoad::CStoreRoad(CFakeStoreMaster& master, int matchdPort)
    : m_master(master), m_store(master), m_battles(Relays(master)), m_match(master, matchdPort)
{
    m_match.SetDownTap([this](int peer, const CFakeStoreMaster::Reply& reply) { Down(peer, reply); });
    m_master.SetHandler([this](const CFakeStoreMaster::Request& r, std::vector<CFakeStoreMaster::Reply>& replies) {
        return Handle(r, replies);
    });
    // A cabinet that goes away in a party (a crash, a pulled cable) leaves its members to the
    // daemon's drop report.
    m_master.SetLostTap([this](int peer) {
        // RelayOf gives the first relay for a connection that was never seated, so the member test
        // is what keeps such a connection from being reported.
        if (RelayOf(peer).MemberOfPeer(peer) >= 0) {
            m_match.Lost(peer);
        }
    });
    m_master.SetTurnTap([this] { return Turn(); });
}

CStoreRoad::~CStoreRoad()
{
    // The taps and the handler capture this road, so they are taken out while its members still
    // exist.
    m_master.SetTurnTap(nullptr);
    m_master.SetLostTap(nullptr);
    m_master.SetHandler(nullptr);
    m_match.SetDownTap(nullptr);
}

bool CStoreRoad::Handle(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies)
{
    switch (request.code) {
    case 114:
    case 118: {
        CBattleRelay& relay = RelayOfRecord(request);
        // The fault is set before Serve, since a drop or a hold has to be in place when the relay
        // takes this very record.
        Fault(relay);
        return relay.Serve(request, replies);
    }
    case 89: return RelayOf(request.peer).Serve(request, replies);
    // The store sees only what the matchmaking link did not take.
    default: return m_match.Serve(request) || m_store.Serve(request, replies);
    }
}

// Seats a connection from a join answer that unpacks whole and has result 1. Blocks 2 and 3 hold
// the members' arcades and cabinets, four little-endian bytes each, so 16 bytes cover the four
// members looked at. Both numbers must match the answer's destination: member 2 is read at bytes 8
// to 11 of each block.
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
            RelayForSession(session, peer).Seat(peer, m, reply.dstCabinet, session);
            ++m_seats;
            return;
        }
    }
}

void CStoreRoad::SetFaults(const CRelayFaults::Rates& rates)
{
    std::lock_guard<std::mutex> g(m_faultLock);
    m_faults = CRelayFaults(rates);
}

CBattleRelay& CStoreRoad::RelayOf(int peer)
{
    std::lock_guard<std::mutex> g(m_partyLock);
    const auto it = m_relayOfPeer.find(peer);
    return *m_battles[it != m_relayOfPeer.end() ? it->second : 0];
}

// A connection maps to one relay, the one it was seated in last, so a cabinet in two sessions
// needs the record's own session to reach the earlier one. Session 0 skips the search, as it would
// match a relay that has no session yet.
CBattleRelay& CStoreRoad::RelayOfRecord(const CFakeStoreMaster::Request& request)
{
    const int32_t session = CBattleRelay::SessionOf(request);
    {
        std::lock_guard<std::mutex> g(m_partyLock);
        for (size_t i = 0; session != 0 && i < size_t(PARTIES); ++i) {
            if (m_session[i] == session) {
                return *m_battles[i];
            }
        }
    }
    return RelayOf(request.peer);
}

// PARTIES stands for "not found yet", and each loop stops once a relay is chosen. A cabinet still
// mapped to relay 0 that joins a new session finds relay 0 occupied, by itself if by no other, and
// gets the next empty one; its entry then moves there. With no relay empty, the one next in turn
// is given the new session in place of its old one.
CBattleRelay& CStoreRoad::RelayForSession(int32_t session, int peer)
{
    std::lock_guard<std::mutex> g(m_partyLock);
    size_t relay = PARTIES;
    for (size_t i = 0; i < size_t(PARTIES) && relay == PARTIES; ++i) {
        relay = m_session[i] == session ? i : relay;
    }
    for (size_t i = 0; i < size_t(PARTIES) && relay == PARTIES; ++i) {
        const bool empty = std::none_of(m_relayOfPeer.begin(), m_relayOfPeer.end(),
                                        [i](const std::pair<const int, size_t>& e) { return e.second == i; });
        relay = empty ? i : relay;
    }
    if (relay == PARTIES) {
        relay = m_nextRelay;
        m_nextRelay = (m_nextRelay + 1) % size_t(PARTIES);
    }
    m_session[relay] = session;
    m_relayOfPeer[peer] = relay;
    return *m_battles[relay];
}

// The records come grouped by relay, not in the order in which the road took them across parties.
std::vector<CBattleRelay::Record> CStoreRoad::Records()
{
    std::vector<CBattleRelay::Record> all;
    for (const std::unique_ptr<CBattleRelay>& relay : m_battles) {
        const std::vector<CBattleRelay::Record> records = relay->Records();
        all.insert(all.end(), records.begin(), records.end());
    }
    return all;
}

void CStoreRoad::Fault(CBattleRelay& relay)
{
    std::lock_guard<std::mutex> g(m_faultLock);
    switch (m_faults.Next()) {
    case CRelayFaults::PASS: break;
    case CRelayFaults::DROP:
        relay.DropNext(-1, 1); // this record: the relay takes it next, on this thread
        ++m_dropped;
        break;
    case CRelayFaults::DELAY:
        // One delay runs at a time, over all relays: a delay drawn meanwhile neither lengthens it
        // nor counts, and its record is not held on that account.
        if (m_holdUntil < 0) {
            relay.Hold(true);
            m_held = &relay;
            m_holdUntil = Clock_MonotonicMicro() + int64_t(m_faults.Of().delayMs) * 1000;
            ++m_delays;
        }
        break;
    }
}

// m_held is set whenever m_holdUntil is not negative, as both change together under the lock. The
// hold ends at the first turn at or after its time, so the returned time tells the master when to
// come back.
int64_t CStoreRoad::Turn()
{
    ++m_turns;
    std::lock_guard<std::mutex> g(m_faultLock);
    if (m_holdUntil >= 0 && Clock_MonotonicMicro() >= m_holdUntil) {
        // On the master's thread, between two requests: nothing comes in meanwhile.
        m_holdUntil = -1;
        m_held->Hold(false);
        m_held->Release();
        m_held = nullptr;
    }
    return m_holdUntil >= 0 ? m_holdUntil : INT64_MAX;
}
