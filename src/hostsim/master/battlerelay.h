// battlerelay.h -- a stand-in battle server behind the stand-in store master: forms one party of
// the cabinets that join (121 -> 120), relays their reflect records (114, 118) to the members of
// each record's mask as pushes (115, 119), pushes party-session reports (110) on command and
// answers the round trip (89), the bind id (46), the leave (111) and the period (109)
//
// The test decides the session id, the seeds and ranks, which member each joining cabinet
// becomes and how many humans make the party; it can hold relayed records back and release them
// (in order or reversed), drop records of a kind, and forge records a cabinet never sent.
//
// Cabinets in lock-step (framebarrier.h): the joins and records are kept as they come and taken
// between two frames (Flush), the joins by connection, the records by sender, each sender's in
// its order; so what every cabinet receives, and in which order, is the same in every run.
//
//   CFakeStoreMaster master;
//   CBattleRelay relay(master, config);   // installs itself as the master's handler
//   relay.WaitJoined();                   // every human has its 120
//   relay.PushReport(...);                // ALL END
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/master/fakemaster.h"

class CBattleRelay {
public:
    struct Config {
        int32_t sessionId = 0x321;
        int32_t partySize = 4;                  // members of the answer
        int32_t humans = 2;                     // the party is answered once this many have joined
        int32_t memberOfJoin[4] = {0, 1, 2, 3}; // the n-th cabinet to join becomes this member
        int32_t ranks[4] = {1, 2, 3, 4};        // master ranks
        uint64_t seeds[4] = {};
        int32_t arcadeId = 0x1234;
        int32_t firstCabinet = 1;  // member n of a human: cabinet firstCabinet + n
        int32_t status = 1;        // the answer's status byte (0 refuses)
        int32_t phantomHumans = 0; // bit n: member n is answered as a human without a cabinet
    };
    // A record as it was relayed (or dropped).
    struct Record {
        int32_t sender; // member
        int32_t mask;
        int32_t kind;
        bool zipped;
        bool dropped;
        std::string body;
        // Value k (0-5) of the payload after the 12-byte header (little-endian); 0 past its end.
        int32_t Value(int32_t k) const;
    };

    CBattleRelay(CFakeStoreMaster& master, const Config& config);
    ~CBattleRelay();
    CBattleRelay(const CBattleRelay&) = delete;
    CBattleRelay& operator=(const CBattleRelay&) = delete;

    // The relay as part of a handler of several (storeroad.h): true when it answered.
    bool Serve(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies)
    {
        return Handle(request, replies);
    }
    // A member of a party formed elsewhere (by a match daemon): the cabinet's connection becomes
    // member n (its cabinet number as the party's answer gave it) of the session, whose id the
    // relayed records then carry; it replaces what the connection was before. The party counts
    // as answered.
    void Seat(int peer, int32_t member, int32_t cabinet, int32_t sessionId);

    // Joins and records wait for Flush (false: taken as they come, the default).
    void LockStep(bool on);
    void Flush();
    // Held records (of the kinds given; none given: of every kind) wait until Release: in their
    // order, or the last first.
    void Hold(bool on, std::vector<int32_t> kinds = {});
    void Release(bool reversed = false);
    // The next count records of a kind (-1: any) are not relayed.
    void DropNext(int32_t kind, int32_t count);
    // A record pushed to member `to` as if `sender` had sent it.
    void Forge(int32_t to, int32_t sessionId, int32_t sender, const std::string& body, bool zipped = false);
    // A party-session report to every joined cabinet.
    void PushReport(int32_t value, int32_t flags, int32_t member, int32_t count, const int32_t ranks[4],
                    const std::string& league);
    // The round trip answered to member n's GET_RTT (89).
    void SetRtt(int32_t member, int32_t sec, int32_t usec);
    void SetBindAnswer(int32_t result, int32_t bindId);

    // Waits until every human has its answer, however long the machine takes (a wait nothing ends
    // is the stall net's, src/testing/stallnet.h).
    void WaitJoined();
    std::vector<Record> Records();
    std::vector<std::string> Periods(); // the data of each period request
    int32_t Leaves();
    int32_t JoinCount();
    // The member that joined over a connection, -1 none.
    int32_t MemberOfPeer(int peer);

    // The body a reflect record carries: session id, sequence, 0, kind, payload (little-endian).
    static std::string Body(int32_t sessionId, uint32_t sequence, int32_t kind, const std::string& payload);
    // The session a reflect record (114, 118) is sent in; 0 when the request is none.
    static int32_t SessionOf(const CFakeStoreMaster::Request& request);

private:
    struct Join {
        int peer;
        int sendId;
        int32_t member;
    };
    bool Handle(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies);
    bool HandleLocked(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies);
    void AnswerJoins(std::vector<CFakeStoreMaster::Reply>& replies);
    void Relay(int peer, const CFakeStoreMaster::Request& request, bool zipped,
               std::vector<CFakeStoreMaster::Reply>& replies);
    std::vector<CFakeStoreMaster::Reply> Fan(const Record& r);
    int PeerOfMember(int32_t member);
    int32_t MemberOfPeerLocked(int peer) const;
    int32_t CabinetOf(int32_t member) const;

    CFakeStoreMaster& m_master;
    Config m_config;
    std::mutex m_lock;
    std::vector<Join> m_joins;
    bool m_answered = false;
    std::condition_variable m_answeredChanged;
    bool m_lockStep = false;
    std::vector<CFakeStoreMaster::Request> m_waiting; // for Flush
    bool m_hold = false;
    std::vector<int32_t> m_holdKinds;
    std::vector<Record> m_held;
    std::vector<Record> m_records;
    int32_t m_dropKind = -1;
    int32_t m_dropCount = 0;
    int32_t m_rtt[4][2] = {};
    int32_t m_bindResult = 1;
    int32_t m_bindId = 0x77;
    std::vector<std::string> m_periods;
    int32_t m_leaves = 0;
    int32_t m_seatCabinet[4] = {-1, -1, -1, -1}; // of seated members
};
