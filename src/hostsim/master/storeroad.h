// storeroad.h -- the stand-in store master's whole road for a store of cabinet processes on one
// machine: the party joins go to wzmatchd (fakerelay.h), each party it forms has its battle
// records relayed among its members (battlerelay.h), and the player data stays with the store
// (fakeplayerstore.h)
//
// The daemon's join answer (120) names each member's arcade and cabinet; the relay numbers a
// cabinet connection's source cabinet peer + 1, so the answer going down to a connection seats it
// as the member whose cabinet is its own. Reflect records (114, 118) and the round trip (89) go to
// the battle relay, the party's messages (121, 116, 111, 109, 46, 3) up to the daemon, the rest to
// the player-data store. Parties play side by side (two doubles pairs, each in its own session,
// say): each session has a relay of its own, taken when the daemon's first answer of the session
// comes down, one that no cabinet is seated in first. A seated cabinet whose connection closes is reported down (3) to
// the daemon, which then tells the party's other members of the drop.
//
// Faults of the relay (scripts/store.sh --relay-faults): a draw from a seed for each battle
// record the road takes drops it (the relay's DropNext: no member gets it) or delays it (the
// relay's Hold: it and every record after it wait until the delay has run out on the clock,
// host/clock.h, then go on in their order, as over a stalled connection).
//
//   CFakeStoreMaster master;
//   CStoreRoad road(master, matchdPort); // installs itself as the master's handler
//   road.SetFaults({seed, 10, 50, 250});  // of a thousand records about 10 dropped, 50 delayed
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "hostsim/master/battlerelay.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakeplayerstore.h"
#include "hostsim/master/fakerelay.h"

// The draws of the relay's faults: per record, from the seed alone.
class CRelayFaults {
public:
    struct Rates {
        uint64_t seed = 0;
        int32_t dropPerMille = 0;  // records dropped
        int32_t delayPerMille = 0; // records that hold the relay back
        int32_t delayMs = 0;       // for this long
    };
    enum Draw { PASS, DROP, DELAY };
    explicit CRelayFaults(const Rates& rates) : m_rates(rates), m_draws(rates.seed) {}
    const Rates& Of() const { return m_rates; }
    bool On() const { return m_rates.dropPerMille > 0 || m_rates.delayPerMille > 0; }
    Draw Next();
    // "SEED,DROP,DELAY,MS" (per mille, per mille, milliseconds: each 0 to 1000, delay 1 to 60000
    // when delays are drawn); false, and *rates as it was, on anything else.
    static bool Parse(const std::string& text, Rates* rates);

private:
    Rates m_rates;
    std::mt19937_64 m_draws;
};

class CStoreRoad {
public:
    CStoreRoad(CFakeStoreMaster& master, int matchdPort);
    ~CStoreRoad();
    CStoreRoad(const CStoreRoad&) = delete;
    CStoreRoad& operator=(const CStoreRoad&) = delete;

    bool IsConnected() const { return m_match.IsConnected(); }
    CFakePlayerStore& Store() { return m_store; }
    // The relays of the parties, at most PARTIES at once (a store of four cabinets plays two).
    static constexpr int PARTIES = 4;
    CBattleRelay& Battle(int party = 0) { return *m_battles[size_t(party)]; }
    // Members the daemon's answers seated, and records the battle relays took (all relays').
    int32_t Seats() const { return m_seats.load(); }
    size_t RecordCount() { return Records().size(); }
    std::vector<CBattleRelay::Record> Records();
    // The faults from now on (rates of 0: none; a delay under way runs out as it was drawn).
    void SetFaults(const CRelayFaults::Rates& rates);
    // Records the faults dropped and delays they began.
    int32_t Dropped() const { return m_dropped.load(); }
    int32_t Delays() const { return m_delays.load(); }
    // The master's turns this road has seen (a delay's end is looked at on each).
    int64_t Turns() const { return m_turns.load(); }

private:
    bool Handle(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies);
    void Down(int peer, const CFakeStoreMaster::Reply& reply);
    // A record's draw, before the relay takes it; then, at every turn of the master, the end of
    // a delay (both on the master's thread); when the next turn is wanted (INT64_MAX: no delay).
    void Fault(CBattleRelay& relay);
    int64_t Turn();
    // The relay the cabinet connection is seated in (the first when none).
    CBattleRelay& RelayOf(int peer);
    // The relay of the session a battle record is sent in (a doubles cabinet is in its pair's
    // session and its match's at once), else the connection's.
    CBattleRelay& RelayOfRecord(const CFakeStoreMaster::Request& request);
    // The relay of a session the daemon formed: its own, else one no connection is seated in,
    // else the next in turn.
    CBattleRelay& RelayForSession(int32_t session, int peer);

    CFakeStoreMaster& m_master;
    CFakePlayerStore m_store;
    std::vector<std::unique_ptr<CBattleRelay>> m_battles;
    std::mutex m_partyLock;
    std::map<int, size_t> m_relayOfPeer; // under m_partyLock
    int32_t m_session[PARTIES] = {};     // each relay's session, 0 none; under m_partyLock
    size_t m_nextRelay = 0;              // under m_partyLock
    CBattleRelay* m_held = nullptr;      // the relay a delay holds; under m_faultLock
    CFakeMatchRelay m_match;
    std::atomic<int32_t> m_seats{0};
    std::mutex m_faultLock;
    CRelayFaults m_faults{{}}; // under m_faultLock
    int64_t m_holdUntil = -1;  // on the clock, while a delay holds the relay; under m_faultLock
    std::atomic<int32_t> m_dropped{0};
    std::atomic<int32_t> m_delays{0};
    std::atomic<int64_t> m_turns{0};
};
