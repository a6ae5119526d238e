// matchtable.cpp -- joins, matching passes, sessions and their reports
#include "network/server/matchd/matchtable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "network/system/net_logging.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"

namespace {

// Holds the waiting joins, the connections they came over and the running party sessions, and
// answers requests by appending messages to m_outbox. Take notes the sender through Named and
// hands the message to its handler; a join passes Admit into m_joins. A matching pass is Snapshot,
// Match, then Apply, which refuses joins, forms sessions and ends those whose time is up. Match
// reads just its snapshot, so the table may change meanwhile: DropJoin keeps removed joins alive
// until Apply. The counts in m_peers and m_held must change together with the joins and sessions
// they count.
constexpr uint16_t kDaemonArcade = 0xFFFF;
constexpr uint8_t kDaemonCabinet = 255;
constexpr int64_t kSec = 1000000;
constexpr int64_t kSessionMinimum = 60 * kSec; // a session without a play time still ends
constexpr int64_t kBoundKept = 60 * kSec;      // a bound pair's id for its partner's later request
// Session ids of domain 1 carry this bit above the 14 bits of kIdMask, so the two id ranges cannot
// meet.
constexpr uint16_t kLocalBit = 0x4000;
constexpr uint16_t kIdMask = 0x3FFF;
// The share of a connection whose host was not said: one of its own, after every IPv4 address.
constexpr int64_t kOwnHost = int64_t(1) << 32;

// A cabinet's key: its arcade id (16 bits in the headers) and cabinet number (8 bits).
uint32_t CabinetKey(int32_t arcade, int32_t cabinet) { return uint32_t(arcade) << 8 | (uint32_t(cabinet) & 0xFF); }

// Byte by byte, whatever the host's byte order, in the order MatchJoin_TakeWords reads: 0x0102
// becomes 02 01 00 00.
void PutLe32(uint8_t* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = uint8_t(v >> (8 * i));
    }
}

// A message's layout: the header, the code and the body's.
#define MATCH_LAYOUT(code, body) NET_LAYOUT_HEADER #code "E" body

// The sender as the message's header names it, which is also where the answer is addressed.
struct Source {
    int sendId, arcade, cabinet;
};
Source SourceOf(const uint8_t* message)
{
    const NetMsgHeader* h = NetMsgHeaderOf(message);
    return {h->GetSendId(), h->GetSrcArcadeId(), h->srcCabinet};
}

// The body after the command byte, unpacked with layout; 1 when whole.
int Body(const uint8_t* message, int length, const char* layout, ...)
{
    va_list ap;
    va_start(ap, layout);
    const int r = UnPackVap(message + NET_MSG_MIN, length - NET_MSG_MIN, layout, ap);
    va_end(ap);
    return r;
}

} // namespace

// A code missing here is still taken, with no answer. Take does not stop at a match, so a code
// listed twice would run both handlers.
const CMatchTable::Handler CMatchTable::kHandlers[] = {
    {128, &CMatchTable::Join},   {116, &CMatchTable::Cancel}, {111, &CMatchTable::Leave},
    {109, &CMatchTable::Period}, {46, &CMatchTable::BindId},  {3, &CMatchTable::Down},
};

// ---- the log's limit ----

void CMatchLogLimit::Note(int64_t now, const char* last)
{
    ++m_count;
    m_lastText.assign(last);
    // Tried at once, so the first event after a quiet second is written without delay and later
    // ones gather in m_count.
    Flush(now);
}

void CMatchLogLimit::Note(int64_t now, const std::string& last) { Note(now, last.c_str()); }

void CMatchLogLimit::Flush(int64_t now)
{
    // m_written lets the first line out whatever now is. Events at 0, 0.2 and 0.5 s give one line
    // at 0 and, at the first flush from 1.0 s on, a second that counts 2.
    if (m_count > 0 && (!m_written || now - m_last >= kSec)) {
        NetLogPrint("MATCHD: %d %s, the last: %s", m_count, m_what, m_lastText.c_str());
        m_written = true;
        m_last = now;
        m_count = 0;
    }
}

// Events still counted after Note's flush mean a line was written before, so m_last is set.
// INT64_MAX asks for no wake-up.
int64_t CMatchLogLimit::Due() const { return m_count > 0 ? m_last + kSec : INT64_MAX; }

// ---- the table ----

CMatchTable::CMatchTable(uint64_t seed) : CMatchTable(seed, Limits()) {}

CMatchTable::CMatchTable(uint64_t seed, const Limits& limits) : m_limits(limits), m_random(seed)
{
    // A negative limit is raised to 0 first, since as a size_t it would ask for an enormous
    // reserve.
    m_sessions.reserve(size_t(std::max(0, limits.sessions)));
}

bool CMatchTable::Take(int32_t conn, const uint8_t* message, int length, int64_t now)
{
    // The handlers subtract NET_MSG_MIN from the length, so a shorter message must stop here.
    // False leaves the table untouched.
    if (length < NET_MSG_MIN || length > NET_MSG_MAX) {
        return false;
    }
    // Before the handler: Admit asks OwnerOf, which must already reflect this message.
    Named(conn, SourceOf(message).arcade, now);
    const int code = message[NET_MSG_CODE_OFFSET];
    for (const Handler& h : kHandlers) {
        if (h.code == code) {
            (this->*h.take)(conn, message, length, now);
        }
    }
    return true;
}

int CMatchTable::PackMessageV(uint8_t* buf, const char* layout, va_list ap)
{
    const int n = PackVap(buf, NET_MSG_MAX, layout, ap);
    // Zero is what Post takes for nothing to send, so a message that does not pack is logged and
    // dropped.
    if (n < NET_MSG_MIN) {
        // Skips the header's part of the layout, so the log shows the code and the body's layout.
        NetLogPrint("MATCHD: message %s does not pack", layout + strlen(NET_LAYOUT_HEADER));
        return 0;
    }
    return n;
}

int CMatchTable::PackMessage(uint8_t* buf, const char* layout, ...)
{
    va_list ap;
    va_start(ap, layout);
    const int n = PackMessageV(buf, layout, ap);
    va_end(ap);
    return n;
}

void CMatchTable::Reply(int32_t conn, int sendId, int32_t arcade, int32_t cabinet, const char* layout, ...)
{
    uint8_t buf[NET_MSG_MAX];
    va_list ap;
    va_start(ap, layout);
    const int n = PackMessageV(buf, layout, ap);
    va_end(ap);
    Post(conn, sendId, arcade, cabinet, buf, n);
}

void CMatchTable::Post(int32_t conn, int sendId, int32_t arcade, int32_t cabinet, const uint8_t* packed, int length)
{
    if (length < NET_MSG_MIN) {
        return;
    }
    // The bytes are copied and the header is set on the copy, so Form and Report can pack a
    // message once and post it to several members.
    m_outbox.push_back({conn, std::string(reinterpret_cast<const char*>(packed), size_t(length))});
    NetMsgHeaderOf(m_outbox.back().message.data())
        ->Set(uint16_t(sendId), kDaemonArcade, kDaemonCabinet, uint16_t(arcade), uint8_t(cabinet));
}

// ---- the waiting joins ----

std::vector<CMatchTable::JoinList::Entry>::const_iterator CMatchTable::JoinList::At(uint64_t serial) const
{
    // Serials grow by at least one an entry: the entry lies at or before serial - the first's, and
    // there exactly until gaps are closed.
    if (m_entries.empty() || serial < m_entries.front().serial) {
        return m_entries.end();
    }
    // While serials run without gaps this offset is the entry's index. It can only be too high, as
    // closed gaps move entries forward.
    const uint64_t guess = serial - m_entries.front().serial;
    const auto last = guess < m_entries.size() ? m_entries.begin() + std::ptrdiff_t(guess) : m_entries.end() - 1;
    if (last->serial == serial) {
        // An entry whose join is empty was removed and just keeps its place.
        return last->join ? last : m_entries.end();
    }
    // With serials 5, 6, 9, 12 a search for 9 guesses index 4, is held to the last entry, 12, and
    // finds 9 by halving at index 2.
    const auto it =
        std::lower_bound(m_entries.begin(), last + 1, serial, [](const Entry& e, uint64_t s) { return e.serial < s; });
    return it != m_entries.end() && it->serial == serial && it->join ? it : m_entries.end();
}

// The pointer survives growth and compaction of the list, as the entries own their joins by
// pointer; it ends with the join's removal.
MatchJoin* CMatchTable::JoinList::Find(uint64_t serial) const
{
    const auto it = At(serial);
    return it != m_entries.end() ? it->join.get() : nullptr;
}

// Serials must be added in rising order, which both the guess and the halving in At rely on.
void CMatchTable::JoinList::Add(uint64_t serial, std::unique_ptr<MatchJoin> join)
{
    m_entries.push_back({serial, std::move(join)});
    ++m_iLive;
}

std::unique_ptr<MatchJoin> CMatchTable::JoinList::Remove(uint64_t serial)
{
    const auto at = At(serial);
    if (at == m_entries.end()) {
        return nullptr;
    }
    // Only the join is taken out; the emptied entry stays, so the indexes of the others still
    // follow from their serials.
    std::unique_ptr<MatchJoin> join = std::move(m_entries[size_t(at - m_entries.begin())].join);
    --m_iLive;
    // Compacting waits until emptied entries outnumber the live by more than 64, which spreads its
    // cost over many removals: with 100 live joins it runs once there are 265 entries.
    if (m_entries.size() > 2 * m_iLive + 64) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.join; }),
                        m_entries.end());
    }
    return join;
}

// Searched from the end, where the highest serials are. 0 stands for no join of that share.
uint64_t CMatchTable::JoinList::Newest(int64_t share) const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->join && it->join->share == share) {
            return it->serial;
        }
    }
    return 0;
}

MatchJoin* CMatchTable::FindJoin(int32_t conn, int32_t arcade, int32_t cabinet, uint64_t* serial)
{
    const auto at = m_byCabinet.find(CabinetKey(arcade, cabinet));
    MatchJoin* j = at != m_byCabinet.end() ? m_joins.Find(at->second) : nullptr;
    // The connection must match too, so a request cannot reach the join of a cabinet of the same
    // number that waits over another connection. *serial is set only on success.
    if (j == nullptr || j->conn != conn) {
        return nullptr;
    }
    *serial = at->second;
    return j;
}

void CMatchTable::DropJoin(uint64_t serial)
{
    // Undoes what Admit counted: the peer's joins, the share's joins and the cabinet's entry. A
    // serial already gone changes nothing.
    std::unique_ptr<MatchJoin> j = m_joins.Remove(serial);
    if (!j) {
        return;
    }
    const auto peer = m_peers.find(j->conn);
    if (peer != m_peers.end()) {
        --peer->second.joins;
    }
    Unhold(j->share, -1, 0);
    m_byCabinet.erase(CabinetKey(j->arcade, j->cabinet));
    // A snapshot holds plain pointers to the joins, so while one is out the removed join is kept
    // in m_retired, which Apply clears.
    if (m_iSnapshots > 0) {
        m_retired.push_back(std::move(j));
    }
}

bool CMatchTable::AddJoin(const MatchJoin& join, int64_t now)
{
    // As in Take, the arcade's ownership is settled before Admit asks for it.
    Named(join.conn, join.arcade, now);
    return Admit(join, now);
}

// ---- the connections ----

CMatchTable::Peer& CMatchTable::PeerOf(int32_t conn) { return m_peers[conn]; }

// Kept in 64 bits so that -1 can mean a host not told, and each IPv4 address stays non-negative.
void CMatchTable::Opened(int32_t conn, uint32_t address) { PeerOf(conn).host = int64_t(address); }

int64_t CMatchTable::HostOf(int32_t conn) const
{
    const auto p = m_peers.find(conn);
    // Connection 7 without a known host becomes 2^32 + 7, above any address, so it shares its
    // limits with no other connection.
    return p != m_peers.end() && p->second.host >= 0 ? p->second.host : kOwnHost + int64_t(uint32_t(conn));
}

// Whether a connection may take an arcade that has no owner. Naming a second arcade rules it out
// for good.
bool CMatchTable::MayOwn(const Peer& p, const Arcade& a)
{
    if (p.many) {
        return false;
    }
    if (a.host < 0) {
        return true; // never owned: the first that names it alone
    }
    // An arcade passes on within its last owner's host only, to a connection that first named it
    // after the release or after the old owner had been silent for KEEPALIVE_MICRO. One that named
    // it while the owner was still talking does not qualify.
    return p.host == a.host && (p.since > a.gone || p.sinceAt > a.quietFrom);
}

void CMatchTable::Named(int32_t conn, int32_t arcade, int64_t now)
{
    Peer& p = PeerOf(conn);
    // Numbers the messages, so two that come in the same microsecond still have an order.
    const uint64_t order = ++m_heard;
    if (p.arcade < 0) {
        p.arcade = arcade;
        p.since = order;
        p.sinceAt = now;
        if (p.host < 0) {
            // The peer's host is unset here, so HostOf gives it one of its own.
            p.host = HostOf(conn);
        }
    } else if (p.arcade != arcade && !p.many) {
        p.many = true;
        // p.lastAt is renewed only further down, so Release counts the silence from the message
        // before this one.
        if (OwnerOf(p.arcade) == conn) {
            Release(p.arcade, conn, p);
        }
    }
    p.last = order;
    p.lastAt = now;
    if (!p.many) {
        Arcade& a = m_arcades[arcade];
        // Tried at each message of a connection with a single arcade, so a vacant arcade can be
        // claimed later than at the first message.
        if (a.owner < 0 && MayOwn(p, a)) {
            a.owner = conn;
            a.host = p.host;
        }
    }
}

void CMatchTable::Release(int32_t arcade, int32_t owner, const Peer& last)
{
    // The arcade's record stays (16-bit ids bound them): its host is the one it may pass to.
    Arcade& a = m_arcades[arcade];
    a.owner = -1;
    a.gone = m_heard;
    // Held at INT64_MAX where the sum would overflow.
    a.quietFrom = last.lastAt > INT64_MAX - KEEPALIVE_MICRO ? INT64_MAX : last.lastAt + KEEPALIVE_MICRO;
    uint64_t first = UINT64_MAX;
    for (const auto& [conn, p] : m_peers) {
        // Peers known by now have a since no higher than a.gone, so in this loop they qualify
        // through quietFrom. Among those that do, the one that named the arcade first takes over.
        if (conn != owner && p.arcade == arcade && MayOwn(p, a) && p.since < first) {
            a.owner = conn;
            first = p.since;
        }
    }
}

int32_t CMatchTable::OwnerOf(int32_t arcade) const
{
    const auto a = m_arcades.find(arcade);
    return a != m_arcades.end() ? a->second.owner : -1;
}

CMatchTable::Holding CMatchTable::Held(int64_t share) const
{
    const auto h = m_held.find(share);
    return h != m_held.end() ? h->second : Holding();
}

void CMatchTable::Unhold(int64_t share, int joins, int sessions)
{
    // The numbers are added, so Admit passes 1 and DropJoin -1. A share that holds nothing is
    // erased, which keeps Displaced's walk to shares in use.
    Holding& h = m_held[share];
    h.joins += joins;
    h.sessions += sessions;
    if (h.joins <= 0 && h.sessions <= 0) {
        m_held.erase(share);
    }
}

uint64_t CMatchTable::Displaced(int64_t share) const
{
    int64_t from = -1;
    // A share must hold at least two more than the newcomer's: from 3 against 1 the move leaves 2
    // and 2, while from 2 against 1 it would just swap the imbalance.
    int32_t most = Held(share).joins + 1; // at least two more than the newcomer's
    for (const auto& [other, h] : m_held) {
        // Between equals the lower share is taken, so the choice does not depend on the map's
        // order.
        if (h.joins > most || (h.joins == most && from >= 0 && other < from)) {
            most = h.joins;
            from = other;
        }
    }
    return from >= 0 ? m_joins.Newest(from) : 0;
}

CMatchTable::Standing CMatchTable::StandingOf(int32_t conn) const
{
    const auto p = m_peers.find(conn);
    if (p == m_peers.end()) {
        return STANDING_NONE;
    }
    const bool owner = !p->second.many && p->second.arcade >= 0 && OwnerOf(p->second.arcade) == conn;
    const bool holds = p->second.joins > 0 || p->second.sessions > 0;
    return holds ? (owner ? STANDING_MASTER : STANDING_HOLDS) : (owner ? STANDING_OWNER : STANDING_NONE);
}

// Counts a session once for each connection and each share with a present member, however many
// seats they have in it. It reads present, so a session must be taken off the counts before that
// flag changes.
void CMatchTable::CountSessions(const MatchSession& s, int delta)
{
    int32_t conns[MATCH_MEMBERS_MAX];
    int64_t shares[MATCH_MEMBERS_MAX];
    int nc = 0, ns = 0;
    for (int m = 0; m < s.count; ++m) {
        const MatchMember& mm = s.members[m];
        if (mm.present == 0) {
            continue;
        }
        if (std::find(conns, conns + nc, mm.conn) == conns + nc) {
            conns[nc++] = mm.conn;
            const auto peer = m_peers.find(mm.conn);
            if (peer != m_peers.end()) {
                peer->second.sessions += delta;
            }
        }
        if (std::find(shares, shares + ns, mm.share) == shares + ns) {
            shares[ns++] = mm.share;
            Unhold(mm.share, 0, delta);
        }
    }
}

// By value, because the share, the session's length and the excluded users are written into the
// copy that is stored. Each join turned away here has been answered by RefuseJoin.
bool CMatchTable::Admit(MatchJoin j, int64_t now)
{
    char who[64];
    snprintf(who, sizeof(who), "%d/%d", j.arcade, j.cabinet);
    // Sets sessionSec too, which Form reads later, so it runs for joins that need no cutting as
    // well.
    if (MatchJoin_Clamp(&j)) {
        m_clampedLog.Note(now, std::string("from ") + who);
    }
    // A cabinet has at most one waiting join. Over the same connection the newer one wins; over
    // different ones the older gives way only if the newcomer's connection owns the arcade.
    const auto waiting = m_byCabinet.find(CabinetKey(j.arcade, j.cabinet));
    if (waiting != m_byCabinet.end()) {
        const uint64_t serial = waiting->second;
        const MatchJoin& old = *m_joins.Find(serial);
        if (old.conn == j.conn) {
            RefuseJoin(old, "replaced by the cabinet's next join", now);
        } else if (OwnerOf(j.arcade) == j.conn) {
            RefuseJoin(old, "taken over by its arcade's own connection", now);
        } else {
            RefuseJoin(j, "the cabinet waits over another connection", now);
            return false;
        }
        // After the refusal, since old refers to the join this removes. It also frees the old
        // place before the limits below are checked, so a cabinet that joins again is not counted
        // twice.
        DropJoin(serial);
    }
    j.share = HostOf(j.conn);
    if (Held(j.share).joins >= m_limits.shareJoins) {
        RefuseJoin(j, "its host holds its share of the join table", now);
        return false;
    }
    // In a full table a newcomer gets in only at the cost of a share that holds clearly more,
    // whose newest join is refused.
    if (int(m_joins.Size()) >= m_limits.joins) {
        const uint64_t displaced = Displaced(j.share);
        if (displaced == 0) {
            RefuseJoin(j, "the join table is full", now);
            return false;
        }
        RefuseJoin(*m_joins.Find(displaced), "its place in the full table went to another host's join", now);
        DropJoin(displaced);
    }
    if (j.cond.exclude1 != 0) {
        // The player's last session may still run or have ended, so both lists are searched. Ids
        // are used again, so more than one session may match; the users of all of them are
        // gathered up to MATCH_EXCLUDED_MAX.
        for (const std::vector<MatchSession>* list : {&m_sessions, &m_history}) {
            for (const MatchSession& s : *list) {
                if (s.id != j.cond.exclude1) {
                    continue;
                }
                for (int m = 0; m < s.count && j.excludedCount < MATCH_EXCLUDED_MAX; ++m) {
                    // Id 0 is left out, or MatchJoin_Accepts would shut out every player without
                    // an id.
                    if (s.members[m].userId != 0 && s.members[m].userId != j.userId) {
                        j.excluded[j.excludedCount++] = s.members[m].userId;
                    }
                }
            }
        }
    }
    // The four records from here on are the ones DropJoin takes back; a return between them would
    // leave the counts wrong.
    const uint64_t serial = m_nextSerial++;
    m_byCabinet[CabinetKey(j.arcade, j.cabinet)] = serial;
    ++PeerOf(j.conn).joins;
    Unhold(j.share, 1, 0);
    m_joins.Add(serial, std::make_unique<MatchJoin>(j));
    return true;
}

// ---- requests ----

void CMatchTable::Join(int32_t conn, const uint8_t* message, int length, int64_t now)
{
    const Source src = SourceOf(message);
    MatchJoin j;
    const bool whole = MatchJoin_Parse(message + NET_MSG_MIN, length - NET_MSG_MIN, &j);
    j.conn = conn;
    j.sendId = src.sendId;
    j.arcade = src.arcade;
    j.cabinet = src.cabinet;
    j.arrived = now;
    // The sender's fields are filled in before this check, so even a join that did not parse can
    // be answered.
    if (!whole) {
        RefuseJoin(j, "malformed", now);
        return;
    }
    Admit(j, now);
}

void CMatchTable::Cancel(int32_t conn, const uint8_t* message, int length, int64_t)
{
    const Source src = SourceOf(message);
    int32_t domain = 0;
    int32_t done = 0;
    // The domain is unpacked just to see that the body is whole; the join is found by its cabinet
    // and connection.
    if (Body(message, length, "C", &domain) == 1) {
        uint64_t serial = 0;
        if (FindJoin(conn, src.arcade, src.cabinet, &serial) != nullptr) {
            DropJoin(serial);
            done = 1;
        }
    }
    Reply(conn, src.sendId, src.arcade, src.cabinet, MATCH_LAYOUT(116, "C"), done);
}

void CMatchTable::Leave(int32_t conn, const uint8_t* message, int length, int64_t)
{
    const Source src = SourceOf(message);
    int32_t id = 0;
    int32_t done = 0;
    if (Body(message, length, "H", &id) == 1) {
        // Stops at the first session left, as RemoveMember may erase it and shift those behind it.
        for (size_t i = 0; i < m_sessions.size() && done == 0; ++i) {
            const int m = m_sessions[i].id == id ? FindMember(m_sessions[i], src.arcade, src.cabinet, conn) : -1;
            if (m >= 0) {
                done = 1;
                RemoveMember(i, m, MovesOn(i, m) ? MATCH_NEXT_MEMBER_LEAVE : MATCH_MEMBER_QUIT);
            }
        }
    }
    Reply(conn, src.sendId, src.arcade, src.cabinet, MATCH_LAYOUT(111, "C"), done);
}

void CMatchTable::Period(int32_t conn, const uint8_t* message, int length, int64_t)
{
    const Source src = SourceOf(message);
    int32_t id = 0, pos = 0, size = 0;
    uint8_t data[NET_PACK_BLOCK_MAX];
    int32_t done = 0;
    if (Body(message, length, "HHZ", &id, &pos, &size, data) == 1) {
        for (MatchSession& s : m_sessions) {
            const int m = s.id == id ? FindMember(s, src.arcade, src.cabinet, conn) : -1;
            // The written stretch must end within TABLE_SIZE, which bounds what a session stores
            // and what Report packs.
            if (m < 0 || pos < 0 || size < 0 || pos + size > TABLE_SIZE) {
                continue;
            }
            // A write past the end fills the gap with zeros: 4 bytes at 8 in an empty table make
            // it 12 long, the first 8 of them 0.
            if (s.table.size() < size_t(pos + size)) {
                s.table.resize(size_t(pos + size), '\0');
            }
            memcpy(&s.table[size_t(pos)], data, size_t(size));
            done = 1;
            // Sends the whole table to the present members, the writer included.
            Report(s, MATCH_NEXT_PERIOD, m);
            break;
        }
    }
    Reply(conn, src.sendId, src.arcade, src.cabinet, MATCH_LAYOUT(109, "C"), done);
}

void CMatchTable::BindId(int32_t conn, const uint8_t* message, int length, int64_t now)
{
    const Source src = SourceOf(message);
    int32_t session = 0, user = 0, mobile = 0, team = 0, place = 0, league = 0;
    int32_t lengths[4] = {};
    uint8_t blocks[4][NET_PACK_BLOCK_MAX];
    uint8_t version[16] = {};
    char text[MATCH_CONDITION_MAX + 2] = {};
    int32_t timeout[MATCH_STAGES] = {};
    if (Body(message, length, "HLLLHHBBBB16M128S", &session, &user, &mobile, &team, &place, &league, &lengths[0],
             blocks[0], &lengths[1], blocks[1], &lengths[2], blocks[2], &lengths[3], blocks[3], version, text) != 1 ||
        !MatchJoin_TakeWords(blocks[3], lengths[3], timeout, MATCH_STAGES)) {
        Reply(conn, src.sendId, src.arcade, src.cabinet, MATCH_LAYOUT(46, "CH"), 0, 0); // not found
        return;
    }
    text[MATCH_CONDITION_MAX + 1] = '\0';
    // First, so that a wait or a bound pair whose time is up cannot be matched below.
    ExpireBinds(now);
    for (const MatchSession& s : m_sessions) {
        const int m = session != 0 && s.id == session ? FindMember(s, src.arcade, src.cabinet, conn) : -1;
        if (m >= 0) {
            // Remembers the cabinet's seat in its pair's session; SeatPairs reads it when the
            // bound party forms, perhaps after that session has ended.
            m_pairSeats[{src.arcade, src.cabinet}] = {session, m};
        }
    }
    // The partner of a pair already bound: the same bind id.
    const auto bound = session != 0 ? m_bound.find(session) : m_bound.end();
    if (bound != m_bound.end()) {
        Reply(conn, src.sendId, src.arcade, src.cabinet, MATCH_LAYOUT(46, "CH"), 1, bound->second.first);
        return;
    }
    int64_t wait = 0;
    for (int32_t t : timeout) {
        // Each stage counts for 0 to 1200 s, so a request waits at most 7200 s.
        wait += int64_t(std::max(0, std::min(t, MATCH_STAGE_SECONDS_MAX))) * kSec;
    }
    // "sameplace=%d,..." first: the rivals' pair from the own store only.
    int samePlace = 0;
    // Text that does not begin with this key leaves samePlace at 0.
    sscanf(text, "sameplace=%d", &samePlace);
    BindWait w{conn, src.sendId, src.arcade, src.cabinet, session, place, samePlace, now + wait};
    for (size_t i = 0; i < m_bindWaits.size(); ++i) {
        const BindWait o = m_bindWaits[i]; // a copy: the push below may move the waits
        // Partners of one pair share a session and must not be bound to each other as rivals.
        // Session 0 is no pair.
        const bool samePair = session != 0 && o.session == session;
        // If either side asks for the same place, the two places must be equal.
        const bool placeFits = (samePlace == 0 && o.samePlace == 0) || place == o.placeId;
        if (!samePair && placeFits) {
            // Pushed before the indexes are gathered, so the newcomer is the last wait and is
            // answered by Bind like the others.
            m_bindWaits.push_back(w);
            std::vector<size_t> both;
            for (size_t k = 0; k < m_bindWaits.size(); ++k) {
                const BindWait& b = m_bindWaits[k];
                // Takes in both waits and any waiting partner of either, so whole pairs get the
                // one id. The indexes come out rising, as Bind needs.
                const bool ofA = k == i || (o.session != 0 && b.session == o.session);
                const bool ofB = k + 1 == m_bindWaits.size() || (session != 0 && b.session == session);
                if (ofA || ofB) {
                    both.push_back(k);
                }
            }
            Bind(both, now);
            return;
        }
    }
    // No rival yet: the answer comes from a later request's Bind or, once the time is up, from
    // ExpireBinds.
    m_bindWaits.push_back(w);
}

void CMatchTable::Bind(const std::vector<size_t>& waits, int64_t now)
{
    const int32_t id = m_nextBind;
    // After 0xFFFE comes 1, so 0 is skipped; a join with bindid 0 is not bound.
    m_nextBind = uint16_t(m_nextBind >= 0xFFFE ? 1 : m_nextBind + 1);
    for (size_t k : waits) {
        const BindWait& b = m_bindWaits[k];
        Reply(b.conn, b.sendId, b.arcade, b.cabinet, MATCH_LAYOUT(46, "CH"), 1, id);
        if (b.session != 0) {
            // A partner that asks later gets the same id from m_bound in BindId, without waiting.
            m_bound[b.session] = {id, now + kBoundKept};
        }
    }
    // From the highest index down, so the erased entries do not shift those still to go.
    for (size_t n = waits.size(); n-- > 0;) {
        m_bindWaits.erase(m_bindWaits.begin() + std::ptrdiff_t(waits[n]));
    }
}

void CMatchTable::ExpireBinds(int64_t now)
{
    for (size_t k = m_bindWaits.size(); k-- > 0;) {
        const BindWait& b = m_bindWaits[k];
        if (now >= b.until) {
            Reply(b.conn, b.sendId, b.arcade, b.cabinet, MATCH_LAYOUT(46, "CH"), 0, 0); // no rivals' pair came
            m_bindWaits.erase(m_bindWaits.begin() + std::ptrdiff_t(k));
        }
    }
    for (auto it = m_bound.begin(); it != m_bound.end();) {
        // erase gives the next element, so the walk goes on past a removed one.
        it = now >= it->second.second ? m_bound.erase(it) : std::next(it);
    }
}

void CMatchTable::Down(int32_t conn, const uint8_t* message, int length, int64_t)
{
    const Source src = SourceOf(message);
    int32_t arcade = 0, cabinet = 0;
    if (Body(message, length, "HC", &arcade, &cabinet) != 1) {
        return;
    }
    uint64_t serial = 0;
    // The cabinet is the one in the body, while the arcade is the sender's from the header. The
    // request gets no answer.
    if (FindJoin(conn, src.arcade, cabinet, &serial) != nullptr) {
        DropJoin(serial);
    }
    // From the end, because RemoveMember may erase session i: what moves into its place has been
    // handled already.
    for (size_t i = m_sessions.size(); i-- > 0;) {
        const int m = FindMember(m_sessions[i], src.arcade, cabinet, conn);
        if (m >= 0) {
            RemoveMember(i, m, MATCH_MEMBER_DROP);
        }
    }
}

void CMatchTable::Closed(int32_t conn, int64_t)
{
    // Gathered first, since DropJoin may compact the list that Each is walking.
    std::vector<uint64_t> gone;
    m_joins.Each([&](uint64_t serial, const MatchJoin& j) {
        if (j.conn == conn) {
            gone.push_back(serial);
        }
    });
    for (uint64_t serial : gone) {
        DropJoin(serial);
    }
    m_bindWaits.erase(
        std::remove_if(m_bindWaits.begin(), m_bindWaits.end(), [conn](const BindWait& b) { return b.conn == conn; }),
        m_bindWaits.end());
    for (size_t i = m_sessions.size(); i-- > 0;) {
        // The size is checked again at each step, as removing the last member erases the session;
        // the one that moves into its place no longer holds this connection.
        for (int m = 0; i < m_sessions.size() && m < m_sessions[i].count; ++m) {
            if (m_sessions[i].members[m].present != 0 && m_sessions[i].members[m].conn == conn) {
                RemoveMember(i, m, MATCH_MEMBER_DROP);
            }
        }
    }
    const auto self = m_peers.find(conn);
    if (self == m_peers.end()) {
        return;
    }
    // Copied before the erase, because Release needs its last message's time and must no longer
    // find the connection among the peers.
    const Peer p = self->second;
    m_peers.erase(self);
    if (p.arcade >= 0 && !p.many && OwnerOf(p.arcade) == conn) {
        Release(p.arcade, conn, p);
    }
}

// ---- parties ----

void CMatchTable::RefuseJoin(const MatchJoin& j, const char* why, int64_t now)
{
    char text[160];
    snprintf(text, sizeof(text), "%d/%d, %s", j.arcade, j.cabinet, why);
    m_refusedLog.Note(now, text);
    // Answers with result 0 and five empty blocks. The join itself stays in the table, so callers
    // drop it afterwards, while j is still readable here.
    Reply(j.conn, j.sendId, j.arcade, j.cabinet, MATCH_LAYOUT(120, "CHCBBBBB"), 0, 0, 0, 0u, "", 0u, "", 0u, "", 0u, "",
          0u, "");
}

// The whole pass in one go. The three steps can also be taken apart, with requests handled between
// Snapshot and Apply.
void CMatchTable::Pass(int64_t now) { Apply(Match(Snapshot(now)), now); }

MatchSnapshot CMatchTable::Snapshot(int64_t now)
{
    MatchSnapshot s;
    s.now = now;
    s.serials.reserve(m_joins.Size());
    s.joins.reserve(m_joins.Size());
    m_joins.Each([&](uint64_t serial, const MatchJoin& j) {
        s.serials.push_back(serial);
        s.joins.push_back(&j);
    });
    // Each snapshot must be followed by one Apply, or the joins removed since would gather in
    // m_retired.
    ++m_iSnapshots;
    return s;
}

void CMatchTable::Apply(const MatchPlan& plan, int64_t now)
{
    // The plan names joins by serial, not by pointer, so the retired ones can go before it is
    // carried out.
    if (m_iSnapshots > 0 && --m_iSnapshots == 0) {
        m_retired.clear();
    }
    for (uint64_t serial : plan.refused) {
        // Looked up again, since the join may have been cancelled or replaced after the snapshot.
        if (const MatchJoin* j = m_joins.Find(serial)) {
            RefuseJoin(*j, "its stages ran out", now);
            DropJoin(serial);
        }
    }
    std::vector<const MatchJoin*> humans;
    std::vector<int64_t> full;
    for (const std::vector<uint64_t>& party : plan.parties) {
        humans.clear();
        for (uint64_t serial : party) {
            if (const MatchJoin* j = m_joins.Find(serial)) {
                humans.push_back(j);
            }
        }
        if (humans.size() != party.size()) {
            continue; // one went while the pass ran: the others wait for the next
        }
        // A share takes another session while it holds fewer than its share and than are free.
        const int free = m_limits.sessions - int(m_sessions.size());
        full.clear();
        for (const MatchJoin* j : humans) {
            const int held = Held(j->share).sessions;
            // With 3 sessions free, a share that holds 2 may take another and one that holds 3 may
            // not. With none free, every member's share is full.
            if (held >= m_limits.hostSessions || held >= free) {
                full.push_back(j->share);
            }
        }
        if (!full.empty()) {
            // Only the joins of full shares are refused; the rest of the party stays for the next
            // pass. humans[k] and party[k] are the same join, as the sizes were found equal above.
            for (size_t k = 0; k < party.size(); ++k) {
                if (std::find(full.begin(), full.end(), humans[k]->share) != full.end()) {
                    RefuseJoin(*humans[k],
                               free <= 0 ? "the session table is full"
                               : Held(humans[k]->share).sessions >= m_limits.hostSessions
                                   ? "its host's share of the sessions is taken"
                                   : "the sessions left are kept for those that hold fewer",
                               now);
                    DropJoin(party[k]);
                }
            }
            continue;
        }
        Form(humans, party, now);
    }
    // From the end, as EndSession erases the entry.
    for (size_t i = m_sessions.size(); i-- > 0;) {
        if (now >= m_sessions[i].ends) {
            EndSession(i, true);
        }
    }
    ExpireBinds(now);
    m_refusedLog.Flush(now);
    m_clampedLog.Flush(now);
    m_formedLog.Flush(now);
}

// The earliest moment at which a pass has something to do. It may lie before now, for a join whose
// stages have run out, and is INT64_MAX when nothing waits.
int64_t CMatchTable::Due(int64_t now) const
{
    int64_t due = std::min({m_refusedLog.Due(), m_clampedLog.Due(), m_formedLog.Due()});
    m_joins.Each([&](uint64_t, const MatchJoin& j) { due = std::min(due, MatchJoin_StageEnds(j, now)); });
    for (const MatchSession& s : m_sessions) {
        due = std::min(due, s.ends);
    }
    for (const BindWait& b : m_bindWaits) {
        due = std::min(due, b.until);
    }
    for (const auto& [session, bound] : m_bound) {
        due = std::min(due, bound.second);
    }
    return due;
}

// ---- the matching ----

namespace {

// The joins in lanes: those of one kind and league, and those of one kind that cross leagues. A
// lane is a stretch of the places, in order of arrival; a join has a place in its league's lane
// and, when it crosses leagues, one in its kind's crossing lane. Lanes are told apart by a hash
// of what they share: two kinds that met in one would only make the lane longer, never a party
// of joins that do not accept one another (every candidate is tried against the whole rule).
constexpr int32_t kCrossing = INT32_MIN; // no league (a league is 16 bits)

struct Lanes {
    std::vector<int> places;  // snapshot indexes
    std::vector<int> laneEnd; // per place: the end of its lane
    std::vector<int> next;    // the first place at or after p not taken (path-halved)
    std::vector<int> byParam; // per lane, its places by param[0] once sorted, else in order
    // The param[0] values in byParam's order, filled when the lane is sorted; Window searches
    // them.
    std::vector<int32_t> param;
    // Per lane (at its first place): its lowest and highest param[0], and whether byParam is sorted.
    std::vector<int32_t> low, high;
    std::vector<char> sorted;

    // Follows the links over taken places and shortens them on the way: with 3 and 4 taken,
    // Free(3) is 5. The result may lie past the lane, so callers compare it with laneEnd.
    int Free(int p)
    {
        while (next[size_t(p)] != p) {
            next[size_t(p)] = next[size_t(next[size_t(p)])];
            p = next[size_t(p)];
        }
        return p;
    }
    // The stretch of byParam of the lane beginning at lane whose params lie in [low, high].
    std::pair<int, int> Window(int lane, int64_t low, int64_t high) const
    {
        const auto first = param.begin() + lane, last = param.begin() + laneEnd[size_t(lane)];
        // Compared in 64 bits, as a lead's param less its range can fall below INT32_MIN. The lane
        // must be sorted by now.
        const auto from = std::lower_bound(first, last, low, [](int32_t v, int64_t x) { return int64_t(v) < x; });
        const auto to = std::upper_bound(from, last, high, [](int64_t x, int32_t v) { return x < int64_t(v); });
        return {int(from - param.begin()), int(to - param.begin())};
    }
};

// What two joins must share to match at all (MatchJoin_Accepts asks it both ways), and the
// league (or kCrossing), hashed.
uint32_t LaneOf(const MatchJoin& j, int32_t league)
{
    uint32_t h = 0x811C9DC5u;
    // Just the fields that MatchJoin_Accepts wants equal whatever the conditions say. If it
    // stopped asking for one, the field must go from here too, or joins that fit would sit in
    // different lanes and not meet.
    for (int32_t v : {j.domain, j.memberNum, j.cond.pollint, j.cond.exclude2, j.cond.bindid, league}) {
        uint32_t k = uint32_t(v) * 0xCC9E2D51u;
        k = (k << 15 | k >> 17) * 0x1B873593u;
        h ^= k;
        h = (h << 13 | h >> 19) * 5u + 0xE6546B64u;
    }
    // Mixes the high bits into the low ones, which pick the slot in Match's table.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    return h ^ (h >> 13);
}

} // namespace

MatchPlan CMatchTable::Match(const MatchSnapshot& snapshot)
{
    const std::vector<const MatchJoin*>& joins = snapshot.joins;
    const size_t count = joins.size();
    const int n = int(count);
    std::vector<int> stage(count);
    std::vector<char> expired(count), taken(count);
    for (size_t i = 0; i < count; ++i) {
        bool e = false;
        // Worked out once for the snapshot's time, so the comparisons of a pass agree on each
        // join's stage.
        stage[i] = MatchJoin_Stage(*joins[i], snapshot.now, &e);
        expired[i] = e ? 1 : 0;
    }
    // Each join's lanes, numbered as they first appear (an open-addressed table of their hashes);
    // then the places, lane by lane, each lane in order of arrival (a counting sort).
    std::vector<int> ownLane(count), crossLane(count, -1), sizes;
    size_t slots = 16;
    // A join has at most two lanes, so at least half the slots stay empty and the probing below
    // ends. The power of two lets a mask pick the slot: 5 joins get 32.
    while (slots < 4 * count) {
        slots *= 2;
    }
    std::vector<uint32_t> slotHash(slots);
    std::vector<int> slotLane(slots, -1);
    auto laneNumber = [&](uint32_t h) {
        size_t at = size_t(h) & (slots - 1);
        // A slot taken by another hash sends the search on to the next, round the end of the
        // table.
        while (slotLane[at] >= 0 && slotHash[at] != h) {
            at = (at + 1) & (slots - 1);
        }
        if (slotLane[at] < 0) {
            slotHash[at] = h;
            slotLane[at] = int(sizes.size());
            sizes.push_back(0);
        }
        ++sizes[size_t(slotLane[at])];
        return slotLane[at];
    };
    for (size_t i = 0; i < count; ++i) {
        ownLane[i] = laneNumber(LaneOf(*joins[i], joins[i]->league));
        if (joins[i]->cond.crossleague != 0) {
            crossLane[i] = laneNumber(LaneOf(*joins[i], kCrossing));
        }
    }
    std::vector<int> laneStart(sizes.size()), filled(sizes.size());
    size_t places = 0;
    for (size_t l = 0; l < sizes.size(); ++l) {
        // Lanes of 3, 1 and 2 places start at 0, 3 and 4. From here on a lane is known by its
        // first place.
        laneStart[l] = int(places);
        places += size_t(sizes[l]);
    }
    Lanes lanes;
    lanes.places.resize(places);
    lanes.laneEnd.resize(places);
    // One more than the places, so the link after the last place leads to an entry of its own.
    lanes.next.resize(places + 1);
    lanes.byParam.resize(places);
    lanes.param.resize(places);
    const int total = int(places);
    std::vector<int> laneOf(places), ownPlace(count), crossPlace(count, -1);
    auto place = [&](int i, int lane) {
        const int at = laneStart[size_t(lane)] + filled[size_t(lane)]++;
        lanes.places[size_t(at)] = i;
        laneOf[size_t(at)] = laneStart[size_t(lane)];
        lanes.laneEnd[size_t(at)] = laneStart[size_t(lane)] + sizes[size_t(lane)];
        // In place order until sorted, which is enough for a window that covers the whole lane.
        lanes.byParam[size_t(at)] = at;
        return at;
    };
    // Taken by rising index, which puts each lane in the snapshot's order.
    for (int i = 0; i < n; ++i) {
        ownPlace[size_t(i)] = place(i, ownLane[size_t(i)]);
        if (crossLane[size_t(i)] >= 0) {
            crossPlace[size_t(i)] = place(i, crossLane[size_t(i)]);
        }
    }
    lanes.low.assign(places, INT32_MAX);
    lanes.high.assign(places, INT32_MIN);
    lanes.sorted.assign(places, 0);
    for (int p = 0; p < total; ++p) {
        const int32_t v = joins[size_t(lanes.places[size_t(p)])]->param[0];
        const size_t lane = size_t(laneOf[size_t(p)]);
        lanes.low[lane] = std::min(lanes.low[lane], v);
        lanes.high[lane] = std::max(lanes.high[lane], v);
    }
    for (int p = 0; p <= total; ++p) {
        lanes.next[size_t(p)] = p;
    }
    // A lane's places by param, sorted when a lead's range first leaves some of them out.
    auto sortLane = [&](int lane) {
        if (lanes.sorted[size_t(lane)]) {
            return;
        }
        // Set before the sort, which is done at most once for a lane in a pass; joins taken later
        // stay in it and are passed over by consider.
        lanes.sorted[size_t(lane)] = 1;
        const int end = lanes.laneEnd[size_t(lane)];
        std::sort(lanes.byParam.begin() + lane, lanes.byParam.begin() + end, [&](int x, int y) {
            const int32_t px = joins[size_t(lanes.places[size_t(x)])]->param[0];
            const int32_t py = joins[size_t(lanes.places[size_t(y)])]->param[0];
            // Equal params fall back to the place, so the result is the same on each run.
            return px != py ? px < py : x < y;
        });
        for (int p = lane; p < end; ++p) {
            lanes.param[size_t(p)] = joins[size_t(lanes.places[size_t(lanes.byParam[size_t(p)])])]->param[0];
        }
    };
    // The stretch of byParam of a lane (-1: none) whose params lie in [low, high]: the whole lane
    // when they all do.
    auto window = [&](int lane, int64_t low, int64_t high) -> std::pair<int, int> {
        if (lane < 0) {
            return {0, 0};
        }
        // A range that covers the lane needs no sort.
        if (low <= lanes.low[size_t(lane)] && high >= lanes.high[size_t(lane)]) {
            return {lane, lanes.laneEnd[size_t(lane)]};
        }
        sortLane(lane);
        return lanes.Window(lane, low, high);
    };
    auto take = [&](int i) {
        taken[size_t(i)] = 1;
        for (int p : {ownPlace[size_t(i)], crossPlace[size_t(i)]}) {
            if (p >= 0) {
                // Links the place to the next one. Both places must go, or a join that crosses
                // leagues would still turn up in its other lane.
                lanes.next[size_t(p)] = p + 1;
            }
        }
    };

    MatchPlan plan;
    std::vector<int> group, candidates;
    // The joins lead in the snapshot's order, and each builds its party greedily: a candidate once
    // taken in is not given up for a better one.
    for (int i = 0; i < n; ++i) {
        if (taken[size_t(i)]) {
            continue;
        }
        const MatchJoin& a = *joins[size_t(i)];
        group.assign(1, i);
        auto consider = [&](int k) {
            // The lead lies in its own lanes, and a join may come up in both, so those already in
            // the group are passed over.
            if (taken[size_t(k)] || std::find(group.begin(), group.end(), k) != group.end()) {
                return;
            }
            bool fits = true;
            // The newcomer must suit each member, not just the lead, with either side at its own
            // stage.
            for (int g : group) {
                fits = fits &&
                       MatchJoin_Compatible(*joins[size_t(g)], stage[size_t(g)], *joins[size_t(k)], stage[size_t(k)]);
            }
            if (fits) {
                group.push_back(k);
            }
        };
        // Where the lead's partners can be: its league's lane, and the crossing lane when it
        // crosses leagues itself (the crossers of its own league are in both).
        const int own = laneOf[size_t(ownPlace[size_t(i)])];
        const int cross = crossPlace[size_t(i)] >= 0 ? laneOf[size_t(crossPlace[size_t(i)])] : -1;
        // A first sieve by the lead's range1 alone; consider still applies the whole rule.
        const int64_t low = int64_t(a.param[0]) - a.range1[stage[size_t(i)]];
        const int64_t high = int64_t(a.param[0]) + a.range1[stage[size_t(i)]];
        const std::pair<int, int> windows[2] = {window(own, low, high), window(cross, low, high)};
        const int windowed = (windows[0].second - windows[0].first) + (windows[1].second - windows[1].first);
        const int laned = (lanes.laneEnd[size_t(own)] - own) + (cross >= 0 ? lanes.laneEnd[size_t(cross)] - cross : 0);
        // With 100 places in the lanes, 12 in the windows take the narrow way (96 < 100) and 13
        // the wide one (104).
        if (windowed * 8 < laned) {
            // A narrow range: the joins in the windows, in order of arrival.
            candidates.clear();
            for (const std::pair<int, int>& w : windows) {
                for (int b = w.first; b < w.second; ++b) {
                    candidates.push_back(lanes.places[size_t(lanes.byParam[size_t(b)])]);
                }
            }
            std::sort(candidates.begin(), candidates.end());
            // A join that crosses leagues can come from both windows; sorting has put its two
            // entries side by side.
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            for (size_t c = 0; c < candidates.size() && int(group.size()) < a.memberNum; ++c) {
                consider(candidates[c]);
            }
        } else {
            // A wide one: both lanes in order of arrival, merged, until the party is whole.
            const int ownEnd = lanes.laneEnd[size_t(own)];
            const int crossEnd = cross >= 0 ? lanes.laneEnd[size_t(cross)] : 0;
            // From the lane's start, not the lead's place: an earlier join that found too few for
            // its own stage may still complete the party of a later lead that needs fewer.
            int p = lanes.Free(own);
            int q = cross >= 0 ? lanes.Free(cross) : 0;
            while (int(group.size()) < a.memberNum && (p < ownEnd || q < crossEnd)) {
                // n stands for a lane at its end and is above any index, so the other lane's join
                // is the smaller.
                const int x = p < ownEnd ? lanes.places[size_t(p)] : n;
                const int y = q < crossEnd ? lanes.places[size_t(q)] : n;
                consider(std::min(x, y));
                // When both lanes show the same join, x equals y and both move on.
                if (x <= y) {
                    p = lanes.Free(p + 1);
                }
                if (y <= x) {
                    q = lanes.Free(q + 1);
                }
            }
        }
        // The lead's need alone decides, even where another member's stage asks for more humans. A
        // need of 1 lets the lead start by itself.
        if (int(group.size()) >= MatchJoin_Needed(a, stage[size_t(i)])) {
            std::vector<uint64_t> party;
            for (int g : group) {
                take(g);
                party.push_back(snapshot.serials[size_t(g)]);
            }
            plan.parties.push_back(std::move(party));
        } else if (expired[size_t(i)]) {
            take(i);
            plan.refused.push_back(snapshot.serials[size_t(i)]);
        }
    }
    return plan;
}

uint16_t CMatchTable::NewSessionId(int32_t domain)
{
    const int space = domain == 1 ? 1 : 0;
    // As many tries as there are numbers, so each is looked at once before 0 reports that none is
    // free.
    for (int tries = 0; tries < kIdMask; ++tries) {
        const uint16_t n = m_nextId[space];
        // Moves on even when the id is used, so a freed id comes round again late. After 0x3FFF
        // comes 1, which leaves out 0.
        m_nextId[space] = uint16_t(n >= kIdMask ? 1 : n + 1);
        // For domain 1 the number 5 becomes 0x4005.
        const uint16_t id = uint16_t(n | (space != 0 ? kLocalBit : 0));
        if (!m_idUsed[id]) {
            return id;
        }
    }
    return 0;
}

// Gives, for each seat, the index of the join that sits there, with partners of a bound pair next
// to each other.
CMatchTable::Seating CMatchTable::SeatPairs(const std::vector<const MatchJoin*>& humans) const
{
    Seating order = {0, 1, 2, 3};
    std::pair<int32_t, int32_t> seats[MATCH_MEMBERS_MAX]; // (the pair's rank by arrival, its member)
    int32_t pairs[MATCH_MEMBERS_MAX];
    size_t known = 0;
    for (size_t i = 0; i < humans.size() && i < size_t(MATCH_MEMBERS_MAX); ++i) {
        const MatchJoin& j = *humans[i];
        const auto it = j.cond.bindid != 0 ? m_pairSeats.find({j.arcade, j.cabinet}) : m_pairSeats.end();
        if (it == m_pairSeats.end()) {
            return order; // not a bound party of human pairs: the order of arrival
        }
        // A pair's rank is the position at which its session first turns up among the arrivals; a
        // new one gets the next rank.
        const size_t rank = size_t(std::find(pairs, pairs + known, it->second.first) - pairs);
        if (rank == known) {
            pairs[known++] = it->second.first;
        }
        seats[i] = {int32_t(rank), it->second.second};
    }
    // Arrivals A2, B1, A1, B2 have the keys (0,1), (1,0), (0,0), (1,1) and sit as A1, A2, B1, B2,
    // the indexes 2, 0, 1, 3.
    std::stable_sort(order.begin(), order.begin() + std::ptrdiff_t(std::min(humans.size(), order.size())),
                     [&](size_t a, size_t b) { return seats[a] < seats[b]; });
    return order;
}

void CMatchTable::Form(const std::vector<const MatchJoin*>& arrived, const std::vector<uint64_t>& serials, int64_t now)
{
    const Seating seated = SeatPairs(arrived);
    const size_t humans = std::min(arrived.size(), seated.size());
    // Gives the session its domain, seat count and length. The first two are the same for the
    // whole party, as MatchJoin_Accepts demands; the length may differ, and the first seat's is
    // used.
    const MatchJoin& lead = *arrived[seated[0]];
    const uint16_t id = NewSessionId(lead.domain);
    if (id == 0) {
        for (size_t k = 0; k < arrived.size(); ++k) {
            RefuseJoin(*arrived[k], "no session id is free", now);
            DropJoin(serials[k]);
        }
        return;
    }
    m_sessions.emplace_back();
    MatchSession& s = m_sessions.back();
    s.id = id;
    s.domain = lead.domain;
    s.count = lead.memberNum;
    const int64_t play = int64_t(lead.sessionSec) * kSec;
    // A session without play time ends after 60 s, one of 4 rounds of 1200 s after 4800 s.
    s.ends = now + std::max(play, kSessionMinimum);
    uint8_t human[16] = {}, order[16] = {}, arcade[16] = {}, cabinet[16] = {}, seed[32] = {};
    for (int m = 0; m < s.count; ++m) {
        MatchMember& mm = s.members[m];
        // Seats beyond the humans keep MatchMember's defaults but still get a seed below.
        if (m < int(humans)) {
            const MatchJoin& j = *arrived[seated[size_t(m)]];
            mm.human = 1;
            // Counted from 1, since RemoveMember sets 0 for a member who left.
            mm.order = m + 1;
            mm.arcade = j.arcade;
            mm.cabinet = j.cabinet;
            mm.conn = j.conn;
            mm.share = j.share;
            mm.userId = j.userId;
            mm.present = 1;
        }
        do {
            mm.seed = m_random();
        } while (mm.seed == 0);
        PutLe32(human + 4 * m, uint32_t(mm.human));
        PutLe32(order + 4 * m, uint32_t(mm.order));
        PutLe32(arcade + 4 * m, uint32_t(mm.arcade));
        PutLe32(cabinet + 4 * m, uint32_t(mm.cabinet));
        PutLe32(seed + 8 * m, uint32_t(mm.seed));
        PutLe32(seed + 8 * m + 4, uint32_t(mm.seed >> 32));
    }
    // Written as the log line's text without the C library's formatter: a pass may form hundreds.
    char text[64];
    char* at = text;
    for (const auto& [word, value] :
         {std::pair{"session ", int(s.id)}, {" of ", int(humans)}, {" humans in ", s.count}}) {
        at = std::copy(word, word + strlen(word), at);
        // The 8 bytes kept back hold " seats" and its ending zero, which need 7.
        at = std::to_chars(at, text + sizeof(text) - 8, value).ptr;
    }
    *std::copy(" seats", " seats" + 6, at) = '\0';
    m_formedLog.Note(now, text);
    // One answer for every member, but for its header.
    uint8_t answer[NET_MSG_MAX];
    const int n = PackMessage(answer, MATCH_LAYOUT(120, "CHCBBBBB"), 1, s.id, s.count, 16u, human, 16u, order, 16u,
                              arcade, 16u, cabinet, 32u, seed);
    // The joins are still read here, so they are dropped at the very end. SeatPairs' order applies
    // here as well, so each answer goes to the cabinet listed in its seat.
    for (size_t m = 0; m < humans; ++m) {
        const MatchJoin& j = *arrived[seated[m]];
        Post(j.conn, j.sendId, j.arcade, j.cabinet, answer, n);
    }
    m_idUsed[s.id] = true;
    // After the members are filled in, as it counts those marked present.
    CountSessions(s, 1);
    for (uint64_t serial : serials) {
        DropJoin(serial);
    }
}

int CMatchTable::FindMember(const MatchSession& s, int32_t arcade, int32_t cabinet, int32_t conn) const
{
    for (int m = 0; m < s.count; ++m) {
        const MatchMember& mm = s.members[m];
        // A member who has left is not found, nor one reached over another connection, so a second
        // request to leave changes nothing.
        if (mm.present != 0 && mm.arcade == arcade && mm.cabinet == cabinet && mm.conn == conn) {
            return m;
        }
    }
    return -1;
}

void CMatchTable::Report(MatchSession& s, int32_t flags, int32_t member)
{
    uint8_t order[16] = {};
    // The order words cover all four seats, whatever the session's count; a 0 shows a member who
    // left.
    for (int m = 0; m < MATCH_MEMBERS_MAX; ++m) {
        PutLe32(order + 4 * m, uint32_t(s.members[m].order));
    }
    static const uint8_t kNone[1] = {};
    uint8_t report[NET_MSG_MAX];
    const int n = PackMessage(report, MATCH_LAYOUT(110, "LHCCCZZZ"), 0, s.id, flags, member, s.count, 0u, kNone, 16u,
                              order, unsigned(s.table.size()), s.table.data());
    for (int m = 0; m < s.count; ++m) {
        const MatchMember& mm = s.members[m];
        if (mm.present != 0) {
            // The send id is 0, as this answers no request. A member already marked as gone is not
            // told.
            Post(mm.conn, 0, mm.arcade, mm.cabinet, report, n);
        }
    }
}

// A member leaving a session for another that holds it and every other member still there (a
// pair of doubles leaving its pair's session for the match of both pairs, one partner before the
// other) moves on with them: its partner hears it leave, not quit.
bool CMatchTable::MovesOn(size_t session, int member) const
{
    const MatchSession& from = m_sessions[session];
    const MatchMember& who = from.members[member];
    for (size_t j = 0; j < m_sessions.size(); ++j) {
        const MatchSession& to = m_sessions[j];
        if (j == session || FindMember(to, who.arcade, who.cabinet, who.conn) < 0) {
            continue;
        }
        bool all = true;
        for (int m = 0; m < from.count && all; ++m) {
            const MatchMember& o = from.members[m];
            // A pair in session 5 that is also seated in session 9 passes: whoever leaves 5 first
            // finds the partner in 9. Members already gone are not asked for.
            all = m == member || o.present == 0 || FindMember(to, o.arcade, o.cabinet, o.conn) >= 0;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

void CMatchTable::RemoveMember(size_t session, int member, int32_t flag)
{
    MatchSession& s = m_sessions[session];
    // Taken off with the old presence and put back with the new: a connection with another seat
    // here keeps its count, one without loses it.
    CountSessions(s, -1);
    s.members[member].present = 0;
    CountSessions(s, 1);
    s.members[member].order = 0;
    bool anyone = false;
    for (int m = 0; m < s.count; ++m) {
        anyone = anyone || s.members[m].present != 0;
    }
    if (!anyone) {
        // Nobody is left to hear a report. The session is erased, so neither s nor its index may
        // be used by the caller afterwards.
        EndSession(session, false);
        return;
    }
    Report(s, flag, member);
}

void CMatchTable::EndSession(size_t session, bool tell)
{
    // Reported while the members are still marked present, or nobody would be told.
    if (tell) {
        Report(m_sessions[session], MATCH_ALL_END, 0);
    }
    CountSessions(m_sessions[session], -1);
    // The oldest entry goes, so exclude1 reaches back over at most HISTORY ended sessions.
    if (int(m_history.size()) >= HISTORY) {
        m_history.erase(m_history.begin());
    }
    // Copied before the erase below. Members who left early keep their user ids in it, so exclude1
    // keeps them apart as well.
    m_history.push_back(m_sessions[session]);
    // From here the id may be given to a new session while the history still holds the old one.
    m_idUsed[m_sessions[session].id] = false;
    m_sessions.erase(m_sessions.begin() + long(session));
}
