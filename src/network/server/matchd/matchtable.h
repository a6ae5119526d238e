// matchtable.h -- the match daemon's joins and sessions, and every message they cause
//
// No sockets here: each operation takes the message it answers and leaves what is to be sent in
// the outbox (connection, bytes), which the daemon hands to the connections' writers.
//   take        answer (send id of the request, to its source)
//   128 join    120 "CHCBBBBB" once a party forms (result 1, session id, members, then per
//               member: human flag, order, arcade id, cabinet, 64-bit seed); result 0 for a
//               malformed join, a full table, a join over its share, one a join of another
//               arcade took the place of in a full table, a join whose stages ran out, one its
//               cabinet's next join replaced, one of a cabinet that waits over another
//               connection, or one its arcade's own connection took over
//   116 cancel  116 "C": 1 when the cabinet's waiting join was withdrawn
//   111 leave   111 "C": 1 when the cabinet was a member; the others get MEMBER QUIT
//   109 period  109 "C": 1 when the entry fits the session's table; every human gets NEXT PERIOD
//   46 bind id  46 "CH": 1 and a new bind id
//   3 down      no answer; the cabinet's joins go, its sessions report MEMBER DROP
// Refused joins, cut ones and the sessions formed are logged at most once a second, with their
// count.
// Pushes: 110 "LHCCCZZZ" (value, session id, flags, member, member count, an empty field, the
// four order words, the period table: the bytes periods wrote) with send id 0 to each human member.
// Sessions: id 1-0x3FFF, with bit 0x4000 for domain 1 (in-store), never 0 or 0xFFFF; a session
// ends (ALL END to the humans left) after vs num x vs seconds (at most MATCH_SESSION_SECONDS_MAX),
// or when its last human has gone.
// Who may act: a cabinet (arcade and cabinet id) waits with one join at a time, a new one over the
// same connection replacing its old; cancel, leave, period and down act only on a join or member
// that came over the connection they come over.
// An arcade's own connection: the headers name the arcade a message comes from, and a store
// master's connection names its own arcade alone (its keep-alives too), from its first message on.
// The first connection that names an arcade alone owns it, and its host (the peer's address) is
// the arcade's host from then on. When the owner goes (it closes, or names another arcade too),
// the arcade passes only to a connection of the arcade's host that names it alone and first spoke
// after the owner's link went, or after the owner had been silent longer than its keep-alive
// (KEEPALIVE_MICRO: a master back over a new connection while its old link, silent, was still
// open), the oldest first; until one comes, nobody owns it. So a connection that named the
// arcade while its owner's link stood never inherits it, and one of another host never does (a
// squatter reconnecting every moment cannot win the race to the master's return). Nothing a
// master sends proves its store: a squatter that came first and names the arcade alone cannot be
// told from the store, nor one on the store's own host from its return.
// A join of a cabinet that waits over another connection takes the cabinet over when it comes over
// the arcade's owner; otherwise it is refused.
// Shares: each peer host (the address its connections come from) holds at most SHARE_JOINS
// waiting joins and HOST_SESSIONS sessions, whatever number of connections or arcades it uses; a
// join or a session counts in the host of the connection it came over. A join over its host's
// share is refused. When the join table is full, a join takes the place of the newest join of the
// host holding the most, if that holds at least two more than the newcomer's host (that join is
// refused). So a host that holds no joins yet always finds room, and beside any number of others
// each host keeps its fair share of the table. Sessions are not ended to make room: a party is
// formed only while each host it counts in holds fewer sessions than are free (and fewer than its
// share); one that cannot be is refused. Connections the daemon did not say the host of (tests)
// are each a host of their own. A pass takes the joins in
// arrival order; each forms its party with the first later or earlier joins that accept it and one another
// (MatchJoin_Compatible). It looks only among the joins that can match at all: the same domain, party size, heartbeat,
// restriction and bind id, the same league unless both cross leagues, and params within the lead's ranges, so its cost
// grows with the joins, not with their square. A daemon holds its lock only to take a snapshot of the waiting joins and
// to apply what the pass found (Snapshot, Match, Apply); the matching itself needs no lock.
#pragma once

#include <array>
#include <bitset>
#include <cstdarg>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network/client/net_master_client.h"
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
    int64_t share = -1; // the share its join counted in
    int32_t userId = 0;
    int32_t present = 0; // a human still in the session
};

struct MatchSession {
    uint16_t id = 0;
    int32_t domain = 0;
    int32_t count = 0;
    MatchMember members[MATCH_MEMBERS_MAX];
    int64_t ends = 0;  // microseconds
    std::string table; // the period table as written so far (at most CMatchTable::TABLE_SIZE)
};

// The waiting joins as a pass found them (their order of arrival), and what it made of them: the
// parties (each lead first) and the joins whose stages ran out, by serial, in the leads' order.
struct MatchSnapshot {
    int64_t now = 0;
    std::vector<uint64_t> serials;
    std::vector<const MatchJoin*> joins; // kept alive until Apply
};
struct MatchPlan {
    std::vector<std::vector<uint64_t>> parties;
    std::vector<uint64_t> refused;
};

// At most one line a second: the first of each second is written, later ones are counted into it.
class CMatchLogLimit {
public:
    explicit CMatchLogLimit(const char* what) : m_what(what) {}
    void Note(int64_t now, const char* last);
    void Note(int64_t now, const std::string& last);
    // Writes what was counted once a second has passed since the last line.
    void Flush(int64_t now);
    // When Flush writes what is counted now; INT64_MAX when nothing is.
    int64_t Due() const;

private:
    void Write(int64_t now);
    const char* m_what;
    int64_t m_last = 0;
    bool m_written = false;
    int m_count = 0;
    std::string m_lastText;
};

class CMatchTable {
public:
    static constexpr int MAX_JOINS = 1024;
    static constexpr int MAX_SESSIONS = 2048;
    static constexpr int HISTORY = 64; // ended sessions remembered for exclude1
    static constexpr int TABLE_SIZE = 1024;
    static constexpr int SHARE_JOINS = MAX_JOINS / 4;
    static constexpr int HOST_SESSIONS = MAX_SESSIONS / 4;
    // The store master's links send a keep-alive after this long without sending.
    static constexpr int64_t KEEPALIVE_MICRO = int64_t(CNetMasterClient::KEEPALIVE_SECONDS) * 1000000;

    // The bounds (benchmarks lift them): waiting joins and sessions, and a host's shares of them.
    struct Limits {
        int joins = MAX_JOINS;
        int shareJoins = SHARE_JOINS;
        int sessions = MAX_SESSIONS;
        int hostSessions = HOST_SESSIONS;
    };

    explicit CMatchTable(uint64_t seed);
    CMatchTable(uint64_t seed, const Limits& limits);

    // One message from a connection (header, code, body), at now; false when its framing is
    // broken (shorter than a header and code), so the connection ends.
    bool Take(int32_t conn, const uint8_t* message, int length, int64_t now);
    // One matching pass over the waiting joins, then the sessions' time limits.
    void Pass(int64_t now);
    // The same pass in its three steps. Between Snapshot and Apply the table may take messages
    // (and run passes); a party one of whose joins has gone meanwhile is not formed (its others
    // wait on). Every snapshot is applied once.
    MatchSnapshot Snapshot(int64_t now);
    static MatchPlan Match(const MatchSnapshot& snapshot);
    void Apply(const MatchPlan& plan, int64_t now);
    // The earliest time from which a pass has something to do that no message asked for: a
    // waiting join's stage ends (MatchJoin_StageEnds), a session's time runs out, a pair's bind
    // wait or its bound id runs out, a counted log line is due; INT64_MAX when nothing waits. A
    // daemon need not pass before then unless a message came.
    int64_t Due(int64_t now) const;
    // The connection came from this IPv4 address (host order), before its first message.
    void Opened(int32_t conn, uint32_t address);
    // The connection is gone: its joins go, its members drop, an arcade it owned passes on.
    void Closed(int32_t conn, int64_t now);

    // What a connection has shown, for who goes first when descriptors run out (lowest first):
    // nothing and no arcade it owns, an arcade it owns and nothing held, joins or sessions held
    // but no arcade owned, both.
    enum Standing { STANDING_NONE, STANDING_OWNER, STANDING_HOLDS, STANDING_MASTER };
    Standing StandingOf(int32_t conn) const;
    // The connection that owns the arcade, -1 none.
    int32_t OwnerOf(int32_t arcade) const;

    std::vector<MatchOut>& Outbox() { return m_outbox; }
    size_t JoinCount() const { return m_joins.Size(); }
    const std::vector<MatchSession>& Sessions() const { return m_sessions; }
    // A parsed join as if it had come (tests and benchmarks); false when it was refused.
    bool AddJoin(const MatchJoin& join, int64_t now = 0);

private:
    struct Handler {
        int code;
        void (CMatchTable::*take)(int32_t conn, const uint8_t* message, int length, int64_t now);
    };
    static const Handler kHandlers[];

    // The waiting joins by serial, in order of arrival: gaps where joins went are closed once
    // they outnumber the joins, so a pass reads the list front to back.
    class JoinList {
    public:
        MatchJoin* Find(uint64_t serial) const;
        void Add(uint64_t serial, std::unique_ptr<MatchJoin> join);
        std::unique_ptr<MatchJoin> Remove(uint64_t serial);
        // The serial of the newest join counting in share, 0 none.
        uint64_t Newest(int64_t share) const;
        size_t Size() const { return m_iLive; }
        template <class F>
        void Each(F f) const
        {
            for (const Entry& e : m_entries) {
                if (e.join) {
                    f(e.serial, *e.join);
                }
            }
        }

    private:
        struct Entry {
            uint64_t serial;
            std::unique_ptr<MatchJoin> join;
        };
        std::vector<Entry>::const_iterator At(uint64_t serial) const;
        std::vector<Entry> m_entries;
        size_t m_iLive = 0;
    };

    void Join(int32_t conn, const uint8_t* message, int length, int64_t now);
    void Cancel(int32_t conn, const uint8_t* message, int length, int64_t now);
    void Leave(int32_t conn, const uint8_t* message, int length, int64_t now);
    void Period(int32_t conn, const uint8_t* message, int length, int64_t now);
    void BindId(int32_t conn, const uint8_t* message, int length, int64_t now);
    void Down(int32_t conn, const uint8_t* message, int length, int64_t now);

    // A message (its layout: header, code and body) packed into buf (NET_MSG_MAX bytes), its header
    // left to Post; its length, 0 when it does not pack.
    static int PackMessage(uint8_t* buf, const char* layout, ...);
    static int PackMessageV(uint8_t* buf, const char* layout, va_list ap);
    // A packed message to conn, with its header: send id and destination.
    void Post(int32_t conn, int sendId, int32_t arcade, int32_t cabinet, const uint8_t* packed, int length);
    // Both: a message to conn.
    void Reply(int32_t conn, int sendId, int32_t arcade, int32_t cabinet, const char* layout, ...);
    // A whole join: replaces the cabinet's waiting one, or is refused; true when it waits now.
    bool Admit(MatchJoin join, int64_t now);
    void RefuseJoin(const MatchJoin& join, const char* why, int64_t now);
    // The waiting join of the cabinet that came over conn (its serial in *serial), or null.
    MatchJoin* FindJoin(int32_t conn, int32_t arcade, int32_t cabinet, uint64_t* serial);
    void DropJoin(uint64_t serial);
    // A session of the party's joins (the lead first; their serials, dropped as it forms).
    void Form(const std::vector<const MatchJoin*>& humans, const std::vector<uint64_t>& serials, int64_t now);

    // What the table knows of each connection: its host (-1: not said), the arcade its messages
    // named first (and whether they named another too), the order and time of its first and its
    // latest message, and what it holds.
    struct Peer {
        int64_t host = -1;
        int32_t arcade = -1;
        bool many = false;
        uint64_t since = 0, last = 0;
        int64_t sinceAt = 0, lastAt = 0;
        int joins = 0;
        int sessions = 0;
    };
    // An arcade's owner (-1 none) and host (-1: never owned); once its owner went, the order of
    // messages at that moment and the time from which the owner's keep-alive was overdue.
    struct Arcade {
        int32_t owner = -1;
        int64_t host = -1;
        uint64_t gone = 0;
        int64_t quietFrom = INT64_MAX;
    };
    // What a host's share holds.
    struct Holding {
        int32_t joins = 0;
        int32_t sessions = 0;
    };
    Peer& PeerOf(int32_t conn);
    // The share of conn: its host, or one of its own when its host was not said.
    int64_t HostOf(int32_t conn) const;
    // A message of conn named arcade at now (see An arcade's own connection above).
    void Named(int32_t conn, int32_t arcade, int64_t now);
    // Whether the connection may own the arcade now that nobody does.
    static bool MayOwn(const Peer& p, const Arcade& a);
    // The owner of arcade is gone (its last message: p): the arcade passes to the oldest open
    // connection that may have it.
    void Release(int32_t arcade, int32_t owner, const Peer& p);
    Holding Held(int64_t share) const;
    // Adds to what share holds (the entry goes once it holds nothing).
    void Unhold(int64_t share, int joins, int sessions);
    // A full table: the join that makes room for one counting in share (its serial), 0 none.
    uint64_t Displaced(int64_t share) const;
    // Counts the session in (delta 1) or out (-1) of its present members' connections and shares,
    // each once.
    void CountSessions(const MatchSession& s, int delta);
    uint16_t NewSessionId(int32_t domain);
    void Report(MatchSession& s, int32_t flags, int32_t member);
    // Member m of s leaves (quit or drop); the session ends when no human is left.
    bool MovesOn(size_t session, int member) const;
    void RemoveMember(size_t session, int member, int32_t flag);
    void EndSession(size_t session, bool tell);
    // The present member of s with these ids that came over conn, or -1.
    int FindMember(const MatchSession& s, int32_t arcade, int32_t cabinet, int32_t conn) const;

    // A pair's question for its rivals' pair (46): it waits until a request of another pair's
    // session comes, then both pairs get one bind id (the partners of a pair ask alike: a human
    // pair's two cabinets name their session, a pair with a CPU partner none, 0).
    struct BindWait {
        int32_t conn, sendId, arcade, cabinet;
        int32_t session; // the pair's session id, 0 none
        int32_t placeId, samePlace;
        int64_t until;
    };
    // Both pairs' requests answered with a new bind id; the sessions keep it for a partner's
    // later request.
    void Bind(const std::vector<size_t>& waits, int64_t now);
    void ExpireBinds(int64_t now);

    const Limits m_limits;
    std::unordered_map<int32_t, Peer> m_peers;
    std::unordered_map<int32_t, Arcade> m_arcades;
    std::unordered_map<int64_t, Holding> m_held; // by share, those that hold something
    uint64_t m_heard = 0;                        // messages taken
    std::vector<BindWait> m_bindWaits;
    std::map<int32_t, std::pair<int32_t, int64_t>> m_bound; // session -> bind id, until
    // Where each cabinet that asked for a bind id sits in its pair's session: (arcade, cabinet) ->
    // (session id, member). A bound party seats each pair's partners side by side (members 0 and
    // 1, 2 and 3), in their pair's order: the cabinets tell partners by their member numbers.
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> m_pairSeats;
    // The party's seats: indexes of humans in seat order (its first humans.size()).
    using Seating = std::array<size_t, MATCH_MEMBERS_MAX>;
    Seating SeatPairs(const std::vector<const MatchJoin*>& humans) const;
    JoinList m_joins;
    std::unordered_map<uint32_t, uint64_t> m_byCabinet; // CabinetKey -> serial
    uint64_t m_nextSerial = 1;
    // Joins dropped while a snapshot holds them; freed once every snapshot is applied.
    int m_iSnapshots = 0;
    std::vector<std::unique_ptr<MatchJoin>> m_retired;
    std::vector<MatchSession> m_sessions;
    std::bitset<0x8000> m_idUsed; // the ids of m_sessions
    std::vector<MatchSession> m_history;
    std::vector<MatchOut> m_outbox;
    std::mt19937_64 m_random;
    uint16_t m_nextId[2] = {1, 1};
    uint16_t m_nextBind = 1;
    CMatchLogLimit m_refusedLog{"joins refused"};
    CMatchLogLimit m_clampedLog{"joins cut to the longest match"};
    CMatchLogLimit m_formedLog{"sessions formed"};
};
