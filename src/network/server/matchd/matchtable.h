// matchtable.h -- the match daemon's joins and sessions, and every message they cause
//
// No sockets here: each operation takes the message it answers and leaves what is to be sent in
// the outbox (connection, bytes), which the daemon hands to the connections' writers.
//   take        answer (send id of the request, to its source)
//   128 join    120 "CHCBBBBB" once a party forms (result 1, session id, members, then per
//               member: human flag, order, arcade id, cabinet, 64-bit seed); result 0 for a
//               malformed join, a full table, or a join whose stages ran out
//   116 cancel  116 "C": 1 when the cabinet's waiting join was withdrawn
//   111 leave   111 "C": 1 when the cabinet was a member; the others get MEMBER QUIT
//   109 period  109 "C": 1 when the entry fits the session's table; every human gets NEXT PERIOD
//   46 bind id  46 "CH": 1 and a new bind id
//   3 down      no answer; the cabinet's joins go, its sessions report MEMBER DROP
// Pushes: 110 "LHCCCZZZ" (value, session id, flags, member, member count, an empty field, the
// four order words, the period table) with send id 0 to each human member.
// Sessions: id 1-0x3FFF, with bit 0x4000 for domain 1 (in-store), never 0 or 0xFFFF; a session
// ends (ALL END to the humans left) after vs num x vs seconds, or when its last human has gone.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "network/server/matchd/matchjoin.h"

enum MatchReportFlag : int32_t {
    MATCH_NEXT_PERIOD = 0x01,
    MATCH_NEXT_MEMBER_LEAVE = 0x02,
    MATCH_MEMBER_QUIT = 0x04,
    MATCH_MEMBER_DROP = 0x08,
    MATCH_ALL_END = 0x10,
    MATCH_MEMBER_END = 0x20,
};

struct MatchOut {
    int32_t conn;
    std::string message; // header, code and body
};

struct MatchMember {
    int32_t human = 0;
    int32_t order = 0;
    int32_t arcade = 0xFFFF;
    int32_t cabinet = 255;
    uint64_t seed = 0;
    int32_t conn = -1;
    int32_t userId = 0;
    int32_t present = 0; // a human still in the session
};

struct MatchSession {
    uint16_t id = 0;
    int32_t domain = 0;
    int32_t count = 0;
    MatchMember members[MATCH_MEMBERS_MAX];
    int64_t ends = 0; // microseconds
    uint8_t table[1024] = {};
    int32_t tableSize = 0;
};

class CMatchTable {
public:
    static constexpr int MAX_JOINS = 1024;
    static constexpr int MAX_SESSIONS = 512;
    static constexpr int HISTORY = 64; // ended sessions remembered for exclude1
    static constexpr int TABLE_SIZE = 1024;

    explicit CMatchTable(uint64_t seed);

    // One message from a connection (header, code, body), at now; false when its framing is
    // broken (shorter than a header and code), so the connection ends.
    bool Take(int32_t conn, const uint8_t* message, int length, int64_t now);
    // One matching pass over the waiting joins, then the sessions' time limits.
    void Pass(int64_t now);
    // The connection is gone: its joins go, its members drop.
    void Closed(int32_t conn, int64_t now);

    std::vector<MatchOut>& Outbox() { return m_outbox; }
    const std::vector<MatchJoin>& Joins() const { return m_joins; }
    const std::vector<MatchSession>& Sessions() const { return m_sessions; }
    // For the benchmark and tests: a join as if it had come.
    bool AddJoin(const MatchJoin& join);

private:
    struct Handler {
        int code;
        void (CMatchTable::*take)(int32_t conn, const uint8_t* message, int length, int64_t now);
    };
    static const Handler kHandlers[];

    void Join(int32_t conn, const uint8_t* message, int length, int64_t now);
    void Cancel(int32_t conn, const uint8_t* message, int length, int64_t now);
    void Leave(int32_t conn, const uint8_t* message, int length, int64_t now);
    void Period(int32_t conn, const uint8_t* message, int length, int64_t now);
    void BindId(int32_t conn, const uint8_t* message, int length, int64_t now);
    void Down(int32_t conn, const uint8_t* message, int length, int64_t now);

    // A message to conn: send id, destination, code and the body's layout.
    void Send(int32_t conn, int sendId, int32_t arcade, int32_t cabinet, int code, const char* layout, ...);
    void RefuseJoin(const MatchJoin& join);
    void Form(const std::vector<MatchJoin>& humans, int64_t now);
    uint16_t NewSessionId(int32_t domain);
    void Report(MatchSession& s, int32_t flags, int32_t member);
    // Member m of s leaves (quit or drop); the session ends when no human is left.
    void RemoveMember(size_t session, int member, int32_t flag);
    void EndSession(size_t session, bool tell);
    int FindMember(const MatchSession& s, int32_t arcade, int32_t cabinet) const;

    std::vector<MatchJoin> m_joins;
    std::vector<MatchSession> m_sessions;
    std::vector<MatchSession> m_history;
    std::vector<MatchOut> m_outbox;
    std::mt19937_64 m_random;
    uint16_t m_nextId[2] = {1, 1};
    uint16_t m_nextBind = 1;
};
