// battlerelay.cpp -- the stand-in battle server: party forming, reflect relay, reports and answers
#include "hostsim/master/battlerelay.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"

namespace {

using Reply = CFakeStoreMaster::Reply;

// Appends the low byte first: 0x321 in 2 bytes becomes 21 03.
void PutLe(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += char(uint8_t(v >> (8 * i)));
    }
}

// Reads the kind from bytes 10 and 11, where Body puts it. A body too short for the 12-byte header
// gives -1. The uint8_t casts keep a byte of 0x80 or more from being sign-extended into the
// result.
int32_t KindOf(const std::string& body)
{
    return body.size() >= 12 ? int32_t(uint8_t(body[10]) | uint8_t(body[11]) << 8) : -1;
}

// The fields after the header of a request message.
bool Fields(const std::string& message, const char* layout, ...)
{
    va_list ap;
    va_start(ap, layout);
    const int ok = UnPackVap(message.data(), int(message.size()), layout, ap);
    va_end(ap);
    return ok == 1;
}

} // namespace

// The handler captures this and the master is held by reference, so the master must outlive the
// relay. The destructor takes the handler out again before the object is gone.
CBattleRelay::CBattleRelay(CFakeStoreMaster& master, const Config& config) : m_master(master), m_config(config)
{
    m_master.SetHandler(
        [this](const CFakeStoreMaster::Request& r, std::vector<Reply>& replies) { return Handle(r, replies); });
}

CBattleRelay::~CBattleRelay() { m_master.SetHandler(nullptr); }

// The header is 4 + 4 + 2 + 2 = 12 bytes. KindOf and Value rely on these offsets, so a change of
// layout has to be made in all three.
std::string CBattleRelay::Body(int32_t sessionId, uint32_t sequence, int32_t kind, const std::string& payload)
{
    std::string b;
    PutLe(b, uint32_t(sessionId), 4);
    PutLe(b, sequence, 4);
    PutLe(b, 0, 2);
    PutLe(b, uint32_t(kind), 2);
    return b + payload;
}

int32_t CBattleRelay::Record::Value(int32_t k) const
{
    // For k = 1 this is offset 16, and bytes 16 to 19 must all be present. A negative k wraps the
    // unsigned offset, but is turned away before the offset is used.
    const size_t at = 12 + 4 * size_t(k);
    if (k < 0 || body.size() < at + 4) {
        return 0;
    }
    uint32_t v = 0;
    for (int b = 3; b >= 0; --b) {
        v = v << 8 | uint8_t(body[at + size_t(b)]);
    }
    return int32_t(v);
}

// A cabinet number given through Seat wins over the computed one. Without it, member 2 with
// firstCabinet 1 is cabinet 3.
int32_t CBattleRelay::CabinetOf(int32_t member) const
{
    return member >= 0 && member < 4 && m_seatCabinet[member] >= 0 ? m_seatCabinet[member]
                                                                   : m_config.firstCabinet + member;
}

// Reads m_joins without locking, so the caller must hold m_lock.
int CBattleRelay::PeerOfMember(int32_t member)
{
    for (const Join& j : m_joins) {
        if (j.member == member) {
            return j.peer;
        }
    }
    return -1;
}

// Takes the lock for outside callers. Code that already holds m_lock, such as Flush, must use
// MemberOfPeerLocked, since std::mutex can't be locked twice by one thread.
int32_t CBattleRelay::MemberOfPeer(int peer)
{
    std::lock_guard<std::mutex> g(m_lock);
    return MemberOfPeerLocked(peer);
}

int32_t CBattleRelay::MemberOfPeerLocked(int peer) const
{
    for (const Join& j : m_joins) {
        if (j.peer == peer) {
            return j.member;
        }
    }
    return -1;
}

// Runs with m_lock held, once the last human needed has joined. Every cabinet gets the same body;
// only the cabinet number, connection and send id around it differ.
void CBattleRelay::AnswerJoins(std::vector<Reply>& replies)
{
    const Config& c = m_config;
    int32_t human[4] = {}, ranks[4] = {}, arcade[4], cabinet[4];
    for (int32_t n = 0; n < 4; ++n) {
        arcade[n] = 0xFFFF;
        cabinet[n] = 255;
        ranks[n] = c.ranks[n];
        // The shift binds tighter than the &, so phantomHumans = 4 marks member 2. A phantom
        // appears in the body but gets no reply, as replies are made from m_joins alone.
        if (c.phantomHumans >> n & 1) {
            human[n] = 1;
            arcade[n] = c.arcadeId;
            cabinet[n] = CabinetOf(n);
        }
    }
    for (const Join& j : m_joins) {
        human[j.member] = 1;
        arcade[j.member] = c.arcadeId;
        cabinet[j.member] = CabinetOf(j.member);
    }
    uint64_t seeds[4];
    memcpy(seeds, c.seeds, sizeof(seeds));
    // The numbers before the arrays are their sizes in bytes: four int32_t are 16, four uint64_t
    // are 32.
    const std::string body = CFakeStoreMaster::Pack("CHCBBBBB", c.status, c.sessionId, c.partySize, 16u, human, 16u,
                                                    ranks, 16u, arcade, 16u, cabinet, 32u, seeds);
    for (const Join& j : m_joins) {
        Reply r{120, body, c.arcadeId, CabinetOf(j.member)};
        r.peer = j.peer;
        // The earlier joins got no reply when they came, so each answer must carry the send id
        // stored with its own join, not that of the request being handled.
        r.sendId = j.sendId;
        replies.push_back(r);
    }
    m_answered = true;
    m_answeredChanged.notify_all();
}

// Makes one push for each mask bit from 0 to 3 whose member has a connection: mask 5 reaches
// members 0 and 2. The sender gets its own record back when its bit is set. Needs m_lock held, for
// PeerOfMember.
std::vector<Reply> CBattleRelay::Fan(const Record& r)
{
    std::vector<Reply> out;
    const std::string body =
        r.zipped ? CFakeStoreMaster::Pack("HHZ", m_config.sessionId, r.sender, unsigned(r.body.size()), r.body.data())
                 : CFakeStoreMaster::Pack("HHB", m_config.sessionId, r.sender, unsigned(r.body.size()), r.body.data());
    for (int32_t k = 0; k < 4; ++k) {
        const int peer = (r.mask >> k & 1) ? PeerOfMember(k) : -1;
        if (peer >= 0) {
            Reply push{r.zipped ? 119 : 115, body, m_config.arcadeId, CabinetOf(k)};
            push.peer = peer;
            // Flush fills in only negative send ids, so this 0 stays and the push isn't tied to
            // the request that caused it.
            push.sendId = 0;
            out.push_back(push);
        }
    }
    return out;
}

void CBattleRelay::Relay(int peer, const CFakeStoreMaster::Request& request, bool zipped, std::vector<Reply>& replies)
{
    int32_t sessionId = 0, mask = 0, length = 0;
    uint8_t data[NET_PACK_BLOCK_MAX];
    const bool ok = zipped ? Fields(request.message, NET_LAYOUT_HEADER "118EHLZ", &sessionId, &mask, &length, data)
                           : Fields(request.message, NET_LAYOUT_HEADER "114EHLB", &sessionId, &mask, &length, data);
    // The sender's acknowledgement goes first, ahead of any push. It depends only on whether the
    // fields could be read, so a dropped or held record is still acknowledged with 1.
    replies.push_back(Reply{request.code, CFakeStoreMaster::Pack("C", ok ? 1 : 0)});
    if (!ok) {
        return;
    }
    // The sender stays -1 when the connection belongs to no member.
    Record r{-1, mask, 0, zipped, false, std::string(reinterpret_cast<char*>(data), size_t(length))};
    for (const Join& j : m_joins) {
        if (j.peer == peer) {
            r.sender = j.member;
        }
    }
    r.kind = KindOf(r.body);
    // Dropping is tested before holding, and only a matching record uses up the count. The dropped
    // record is still listed in m_records, with its flag set.
    if (m_dropCount > 0 && (m_dropKind < 0 || m_dropKind == r.kind)) {
        --m_dropCount;
        r.dropped = true;
        m_records.push_back(r);
        return;
    }
    m_records.push_back(r);
    // A held record is already in m_records, so Records shows it before Release has pushed it.
    if (m_hold &&
        (m_holdKinds.empty() || std::find(m_holdKinds.begin(), m_holdKinds.end(), r.kind) != m_holdKinds.end())) {
        m_held.push_back(r);
        return;
    }
    for (const Reply& push : Fan(r)) {
        replies.push_back(push);
    }
}

// Also gives 0 when the fields can't be read. It touches no member state, so it needs no lock.
int32_t CBattleRelay::SessionOf(const CFakeStoreMaster::Request& request)
{
    int32_t sessionId = 0, mask = 0, length = 0;
    uint8_t data[NET_PACK_BLOCK_MAX];
    const bool ok = request.code == 118
                        ? Fields(request.message, NET_LAYOUT_HEADER "118EHLZ", &sessionId, &mask, &length, data)
                        : request.code == 114 &&
                              Fields(request.message, NET_LAYOUT_HEADER "114EHLB", &sessionId, &mask, &length, data);
    return ok ? sessionId : 0;
}

bool CBattleRelay::Handle(const CFakeStoreMaster::Request& request, std::vector<Reply>& replies)
{
    std::lock_guard<std::mutex> g(m_lock);
    // Only joins and reflect records wait in lock-step; the other requests are answered at once.
    // Returning true with no replies marks the request as taken.
    if (m_lockStep && (request.code == 121 || request.code == 114 || request.code == 118)) {
        m_waiting.push_back(request);
        return true;
    }
    return HandleLocked(request, replies);
}

void CBattleRelay::Seat(int peer, int32_t member, int32_t cabinet, int32_t sessionId)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (member < 0 || member > 3) {
        return;
    }
    m_seatCabinet[member] = cabinet;
    // Both the connection's old entry and the member's old entry go, so that a connection maps to
    // one member and a member to one connection.
    m_joins.erase(std::remove_if(m_joins.begin(), m_joins.end(),
                                 [&](const Join& j) { return j.peer == peer || j.member == member; }),
                  m_joins.end());
    m_joins.push_back({peer, 0, member});
    m_config.sessionId = sessionId;
    // With the party counted as answered, WaitJoined returns and later 121 joins are left without
    // a reply.
    m_answered = true;
    m_answeredChanged.notify_all();
}

void CBattleRelay::LockStep(bool on)
{
    std::lock_guard<std::mutex> g(m_lock);
    // Turning this off doesn't empty m_waiting; what is queued there stays until Flush.
    m_lockStep = on;
}

// Replies are gathered under the lock and sent after it is released, so SendToPeer runs without
// m_lock held.
void CBattleRelay::Flush()
{
    std::vector<Reply> out;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // The joins first, by connection; then the records by sender. Each cabinet's messages
        // came on one connection, in its order, and keep it.
        auto key = [this](const CFakeStoreMaster::Request& r) {
            // Connection 3 joining has key 3, a record from member 2 has 1002, and one from a
            // connection without a member has 999. Joins come first as long as connection numbers
            // stay below that.
            return r.code == 121 ? r.peer : 1000 + MemberOfPeerLocked(r.peer);
        };
        std::stable_sort(
            m_waiting.begin(), m_waiting.end(),
            [&](const CFakeStoreMaster::Request& a, const CFakeStoreMaster::Request& b) { return key(a) < key(b); });
        for (const CFakeStoreMaster::Request& r : m_waiting) {
            std::vector<Reply> replies;
            HandleLocked(r, replies);
            for (Reply& p : replies) {
                // A reply that names no connection or send id goes back to the request it answers.
                // The party answers and pushes carry their own.
                p.peer = p.peer >= 0 ? p.peer : r.peer;
                p.sendId = p.sendId >= 0 ? p.sendId : r.sendId;
                out.push_back(p);
            }
        }
        m_waiting.clear();
    }
    for (const Reply& p : out) {
        m_master.SendToPeer(p.peer, p.sendId, p);
    }
}

// The caller must hold m_lock. False means the code isn't one of the relay's, so another handler
// may take the request.
bool CBattleRelay::HandleLocked(const CFakeStoreMaster::Request& request, std::vector<Reply>& replies)
{
    switch (request.code) {
    case 121: {
        if (m_answered || int32_t(m_joins.size()) >= m_config.humans) {
            return true; // the party is formed: later joins wait unanswered
        }
        // The size is read before the new entry is added: the second join sees 1 and takes
        // memberOfJoin[1]. The & 3 keeps the index inside the array.
        m_joins.push_back({request.peer, request.sendId, m_config.memberOfJoin[m_joins.size() & 3]});
        if (int32_t(m_joins.size()) == m_config.humans) {
            AnswerJoins(replies);
        }
        return true;
    }
    case 114:
    case 118: Relay(request.peer, request, request.code == 118, replies); return true;
    case 89: {
        int32_t member = -1;
        for (const Join& j : m_joins) {
            member = j.peer == request.peer ? j.member : member;
        }
        // A connection without a member is given member 0's round trip.
        const int32_t* t = member >= 0 ? m_rtt[member] : m_rtt[0];
        replies.push_back(Reply{89, CFakeStoreMaster::Pack("LL", t[0], t[1])});
        return true;
    }
    case 46: replies.push_back(Reply{46, CFakeStoreMaster::Pack("CH", m_bindResult, m_bindId)}); return true;
    case 111:
        ++m_leaves;
        replies.push_back(Reply{111, CFakeStoreMaster::Pack("C", 1)});
        return true;
    case 109: {
        int32_t sessionId = 0, pos = 0, length = 0;
        uint8_t data[NET_PACK_BLOCK_MAX];
        Fields(request.message, NET_LAYOUT_HEADER "109EHHZ", &sessionId, &pos, &length, data);
        m_periods.push_back(std::string(reinterpret_cast<char*>(data), size_t(length)));
        replies.push_back(Reply{109, CFakeStoreMaster::Pack("C", 1)});
        return true;
    }
    default: return false;
    }
}

void CBattleRelay::Hold(bool on, std::vector<int32_t> kinds)
{
    std::lock_guard<std::mutex> g(m_lock);
    // Turning holding off doesn't send what is already held; that takes Release.
    m_hold = on;
    m_holdKinds = std::move(kinds);
}

// Receivers are looked up now, so a member seated since the record came is reached too. Reversing
// changes the order of the records, not that of the members within one. Holding stays on for later
// records.
void CBattleRelay::Release(bool reversed)
{
    std::vector<Reply> pushes;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (reversed) {
            std::reverse(m_held.begin(), m_held.end());
        }
        for (const Record& r : m_held) {
            for (const Reply& p : Fan(r)) {
                pushes.push_back(p);
            }
        }
        m_held.clear();
    }
    for (const Reply& p : pushes) {
        m_master.SendToPeer(p.peer, 0, p);
    }
}

void CBattleRelay::DropNext(int32_t kind, int32_t count)
{
    std::lock_guard<std::mutex> g(m_lock);
    // Replaces an earlier order that hasn't run out; a count of 0 cancels it.
    m_dropKind = kind;
    m_dropCount = count;
}

// The session and sender are packed as given, and the push is not added to m_records. Nothing is
// sent when `to` has no connection.
void CBattleRelay::Forge(int32_t to, int32_t sessionId, int32_t sender, const std::string& body, bool zipped)
{
    int peer = -1;
    {
        std::lock_guard<std::mutex> g(m_lock);
        peer = PeerOfMember(to);
    }
    const std::string fields =
        zipped ? CFakeStoreMaster::Pack("HHZ", sessionId, sender, unsigned(body.size()), body.data())
               : CFakeStoreMaster::Pack("HHB", sessionId, sender, unsigned(body.size()), body.data());
    if (peer >= 0) {
        m_master.SendToPeer(peer, 0, Reply{zipped ? 119 : 115, fields, m_config.arcadeId, CabinetOf(to)});
    }
}

void CBattleRelay::PushReport(int32_t value, int32_t flags, int32_t member, int32_t count, const int32_t ranks[4],
                              const std::string& league)
{
    const std::string body = CFakeStoreMaster::Pack("LHCCCZZZ", value, m_config.sessionId, flags, member, count, 0u,
                                                    nullptr, 16u, ranks, unsigned(league.size()), league.data());
    // The connections are copied under the lock so that sending can happen without it.
    std::vector<int> peers;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (const Join& j : m_joins) {
            peers.push_back(j.peer);
        }
    }
    for (int p : peers) {
        m_master.SendToPeer(p, 0, Reply{110, body});
    }
}

void CBattleRelay::SetRtt(int32_t member, int32_t sec, int32_t usec)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (member >= 0 && member < 4) {
        m_rtt[member][0] = sec;
        m_rtt[member][1] = usec;
    }
}

void CBattleRelay::SetBindAnswer(int32_t result, int32_t bindId)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_bindResult = result;
    m_bindId = bindId;
}

void CBattleRelay::WaitJoined()
{
    std::unique_lock<std::mutex> g(m_lock);
    // The wait gives up m_lock while it sleeps, which lets Handle or Seat form the party. The
    // condition covers a party answered before the call, as well as spurious wakeups.
    m_answeredChanged.wait(g, [&] { return m_answered; });
}

std::vector<CBattleRelay::Record> CBattleRelay::Records()
{
    std::lock_guard<std::mutex> g(m_lock);
    // Returns a copy, so the caller can go through it while new records are being added.
    return m_records;
}

std::vector<std::string> CBattleRelay::Periods()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_periods;
}

int32_t CBattleRelay::Leaves()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_leaves;
}

int32_t CBattleRelay::JoinCount()
{
    std::lock_guard<std::mutex> g(m_lock);
    // Members placed through Seat count as well.
    return int32_t(m_joins.size());
}
