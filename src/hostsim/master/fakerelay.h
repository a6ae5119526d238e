// fakerelay.h -- the stand-in store master's road to a match daemon: the cabinets' party-session
// messages go to wzmatchd, its answers and reports come back to the cabinets
//
// Installed as the master's handler. Up (one TCP connection, payloads scrambled as a front
// server's): a join (121) becomes 128 with the round-trip time in front ("LL" + the join's body);
// 116, 111, 109, 46 and 3 go as they are. Each cabinet connection gets the source cabinet number
// peer + 1 and the master's arcade id; a request's send id is replaced by one of the relay's, so
// two cabinets' ids never meet. Down: an answer goes to the cabinet and send id it was asked
// with, a report (send id 0) to the cabinet its header names. Other codes stay with the scripts.
// After KEEPALIVE_SECONDS of its clock (host/clock.h) without sending, the relay sends a
// keep-alive (code 0, send id 0), as the game's links do: the daemon closes a connection that is
// silent for 40 s.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "hostsim/master/fakemaster.h"

class CFakeMatchRelay {
public:
    static constexpr int ARCADE = 0x1234;
    static constexpr int KEEPALIVE_SECONDS = 10;

    CFakeMatchRelay(CFakeStoreMaster& master, int matchdPort, int rttSeconds = 0, int rttMicro = 1500);
    ~CFakeMatchRelay();
    CFakeMatchRelay(const CFakeMatchRelay&) = delete;
    CFakeMatchRelay& operator=(const CFakeMatchRelay&) = delete;

    bool IsConnected() const { return m_iSocket >= 0; }
    // Messages the daemon sent down so far.
    int Received() const { return m_iReceived.load(); }
    int KeepAlives() const { return m_iKeepAlives.load(); }
    // The relay as part of a handler of several (storeroad.h): true when the request went up.
    bool Serve(const CFakeStoreMaster::Request& request) { return Relay(request); }
    // Sees each message coming down (peer: the cabinet's connection) before it goes to the
    // cabinet, on the relay's thread. Set before the cabinets come.
    using DownTap = std::function<void(int peer, const CFakeStoreMaster::Reply& reply)>;
    void SetDownTap(DownTap tap);
    // The cabinet's connection is gone: the daemon is told its cabinet is down (3), as the
    // cabinet's own down report tells it, so that its party's other members learn of the drop.
    void Lost(int peer);

private:
    bool Relay(const CFakeStoreMaster::Request& request);
    void Run();
    void Down(const std::string& message);
    // Frames, scrambles and sends one message up.
    void Up(const std::string& message);

    CFakeStoreMaster& m_master;
    int m_iSocket = -1;
    int m_rtt[2];
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_iReceived{0};
    std::atomic<int> m_iKeepAlives{0};
    std::mutex m_sendLock;  // the master's thread relays, the relay's own sends keep-alives
    int64_t m_lastSend = 0; // on the clock, under m_sendLock
    std::mutex m_lock;
    std::map<int, std::pair<int, int>> m_asked; // relay's send id -> peer, cabinet's send id
    int m_iNextId = 1;
    DownTap m_tap; // under m_lock
    std::thread m_thread;
};
