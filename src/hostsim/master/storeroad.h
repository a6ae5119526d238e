// storeroad.h -- the stand-in store master's whole road for a store of cabinet processes on one
// machine: the party joins go to wzmatchd (fakerelay.h), each party it forms has its battle
// records relayed among its members (battlerelay.h), and the player data stays with the store
// (fakeplayerstore.h)
//
// The daemon's join answer (120) names each member's arcade and cabinet; the relay numbers a
// cabinet connection's source cabinet peer + 1, so the answer going down to a connection seats it
// as the member whose cabinet is its own. Reflect records (114, 118) and the round trip (89) go to
// the battle relay, the party's messages (121, 116, 111, 109, 46, 3) up to the daemon, the rest to
// the player-data store. One party plays at a time: a new answer seats its members over the old.
// A seated cabinet whose connection closes is reported down (3) to the daemon, which then tells
// the party's other members of the drop.
//
//   CFakeStoreMaster master;
//   CStoreRoad road(master, matchdPort); // installs itself as the master's handler
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "hostsim/master/battlerelay.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakeplayerstore.h"
#include "hostsim/master/fakerelay.h"

class CStoreRoad {
public:
    CStoreRoad(CFakeStoreMaster& master, int matchdPort);
    ~CStoreRoad();
    CStoreRoad(const CStoreRoad&) = delete;
    CStoreRoad& operator=(const CStoreRoad&) = delete;

    bool IsConnected() const { return m_match.IsConnected(); }
    CFakePlayerStore& Store() { return m_store; }
    CBattleRelay& Battle() { return m_battle; }
    // Members the daemon's answers seated, and records the battle relay took.
    int32_t Seats() const { return m_seats.load(); }
    size_t RecordCount() { return m_battle.Records().size(); }

private:
    bool Handle(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies);
    void Down(int peer, const CFakeStoreMaster::Reply& reply);

    CFakeStoreMaster& m_master;
    CFakePlayerStore m_store;
    CBattleRelay m_battle;
    CFakeMatchRelay m_match;
    std::atomic<int32_t> m_seats{0};
};
