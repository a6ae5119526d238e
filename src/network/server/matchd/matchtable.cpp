// matchtable.cpp -- joins, matching passes, sessions and their reports
#include "network/server/matchd/matchtable.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "network/system/net_logging.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"

namespace {

constexpr uint16_t kDaemonArcade = 0xFFFF;
constexpr uint8_t kDaemonCabinet = 255;
constexpr int64_t kSec = 1000000;
constexpr int64_t kSessionMinimum = 60 * kSec; // a session without a play time still ends
constexpr uint16_t kLocalBit = 0x4000;
constexpr uint16_t kIdMask = 0x3FFF;

void PutLe32(uint8_t* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = uint8_t(v >> (8 * i));
    }
}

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

const CMatchTable::Handler CMatchTable::kHandlers[] = {
    {128, &CMatchTable::Join},   {116, &CMatchTable::Cancel}, {111, &CMatchTable::Leave},
    {109, &CMatchTable::Period}, {46, &CMatchTable::BindId},  {3, &CMatchTable::Down},
};

CMatchTable::CMatchTable(uint64_t seed) : m_random(seed) {}

bool CMatchTable::Take(int32_t conn, const uint8_t* message, int length, int64_t now)
{
    if (length < NET_MSG_MIN || length > NET_MSG_MAX) {
        return false;
    }
    const int code = message[NET_MSG_CODE_OFFSET];
    for (const Handler& h : kHandlers) {
        if (h.code == code) {
            (this->*h.take)(conn, message, length, now);
        }
    }
    return true;
}

void CMatchTable::Send(int32_t conn, int sendId, int32_t arcade, int32_t cabinet, int code, const char* layout, ...)
{
    const std::string full = std::string(NET_LAYOUT_HEADER) + std::to_string(code) + "E" + layout;
    uint8_t buf[NET_MSG_MAX];
    va_list ap;
    va_start(ap, layout);
    const int n = PackVap(buf, sizeof(buf), full.c_str(), ap);
    va_end(ap);
    if (n < NET_MSG_MIN) {
        NetLogPrint("MATCHD: message %d does not pack", code);
        return;
    }
    NetMsgHeaderOf(buf)->Set(uint16_t(sendId), kDaemonArcade, kDaemonCabinet, uint16_t(arcade), uint8_t(cabinet));
    m_outbox.push_back({conn, std::string(reinterpret_cast<const char*>(buf), size_t(n))});
}

bool CMatchTable::AddJoin(const MatchJoin& join)
{
    if (int(m_joins.size()) >= MAX_JOINS) {
        return false;
    }
    m_joins.push_back(join);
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
    if (!whole) {
        NetLogPrint("MATCHD: malformed join from %d/%d", src.arcade, src.cabinet);
        RefuseJoin(j);
        return;
    }
    // A cabinet waits with one join at a time: a new one replaces its last.
    for (size_t i = 0; i < m_joins.size(); ++i) {
        if (m_joins[i].conn == conn && m_joins[i].arcade == j.arcade && m_joins[i].cabinet == j.cabinet) {
            RefuseJoin(m_joins[i]);
            m_joins.erase(m_joins.begin() + long(i));
            break;
        }
    }
    if (j.cond.exclude1 != 0) {
        for (const std::vector<MatchSession>* list : {&m_sessions, &m_history}) {
            for (const MatchSession& s : *list) {
                if (s.id != j.cond.exclude1) {
                    continue;
                }
                for (int m = 0; m < s.count && j.excludedCount < MATCH_EXCLUDED_MAX; ++m) {
                    if (s.members[m].userId != 0 && s.members[m].userId != j.userId) {
                        j.excluded[j.excludedCount++] = s.members[m].userId;
                    }
                }
            }
        }
    }
    if (!AddJoin(j)) {
        NetLogPrint("MATCHD: join table full");
        RefuseJoin(j);
    }
}

void CMatchTable::Cancel(int32_t conn, const uint8_t* message, int length, int64_t)
{
    const Source src = SourceOf(message);
    int32_t domain = 0;
    int32_t done = 0;
    if (Body(message, length, "C", &domain) == 1) {
        for (size_t i = 0; i < m_joins.size(); ++i) {
            const MatchJoin& j = m_joins[i];
            if (j.conn == conn && j.arcade == src.arcade && j.cabinet == src.cabinet) {
                m_joins.erase(m_joins.begin() + long(i));
                done = 1;
                break;
            }
        }
    }
    Send(conn, src.sendId, src.arcade, src.cabinet, 116, "C", done);
}

void CMatchTable::Leave(int32_t conn, const uint8_t* message, int length, int64_t)
{
    const Source src = SourceOf(message);
    int32_t id = 0;
    int32_t done = 0;
    if (Body(message, length, "H", &id) == 1) {
        for (size_t i = 0; i < m_sessions.size() && done == 0; ++i) {
            const int m = m_sessions[i].id == id ? FindMember(m_sessions[i], src.arcade, src.cabinet) : -1;
            if (m >= 0) {
                done = 1;
                RemoveMember(i, m, MATCH_MEMBER_QUIT);
            }
        }
    }
    Send(conn, src.sendId, src.arcade, src.cabinet, 111, "C", done);
}

void CMatchTable::Period(int32_t conn, const uint8_t* message, int length, int64_t)
{
    const Source src = SourceOf(message);
    int32_t id = 0, pos = 0, size = 0;
    uint8_t data[NET_PACK_BLOCK_MAX];
    int32_t done = 0;
    if (Body(message, length, "HHZ", &id, &pos, &size, data) == 1) {
        for (MatchSession& s : m_sessions) {
            const int m = s.id == id ? FindMember(s, src.arcade, src.cabinet) : -1;
            if (m < 0 || pos < 0 || size < 0 || pos + size > TABLE_SIZE) {
                continue;
            }
            memcpy(s.table + pos, data, size_t(size));
            s.tableSize = std::max(s.tableSize, pos + size);
            done = 1;
            Report(s, MATCH_NEXT_PERIOD, m);
            break;
        }
    }
    Send(conn, src.sendId, src.arcade, src.cabinet, 109, "C", done);
}

void CMatchTable::BindId(int32_t conn, const uint8_t* message, int, int64_t)
{
    const Source src = SourceOf(message);
    const int32_t id = m_nextBind;
    m_nextBind = uint16_t(m_nextBind >= 0xFFFE ? 1 : m_nextBind + 1);
    Send(conn, src.sendId, src.arcade, src.cabinet, 46, "CH", 1, id);
}

void CMatchTable::Down(int32_t conn, const uint8_t* message, int length, int64_t)
{
    const Source src = SourceOf(message);
    int32_t arcade = 0, cabinet = 0;
    if (Body(message, length, "HC", &arcade, &cabinet) != 1) {
        return;
    }
    for (size_t i = m_joins.size(); i-- > 0;) {
        if (m_joins[i].conn == conn && m_joins[i].arcade == src.arcade && m_joins[i].cabinet == cabinet) {
            m_joins.erase(m_joins.begin() + long(i));
        }
    }
    for (size_t i = m_sessions.size(); i-- > 0;) {
        const int m = FindMember(m_sessions[i], src.arcade, cabinet);
        if (m >= 0) {
            RemoveMember(i, m, MATCH_MEMBER_DROP);
        }
    }
}

void CMatchTable::Closed(int32_t conn, int64_t)
{
    m_joins.erase(std::remove_if(m_joins.begin(), m_joins.end(), [&](const MatchJoin& j) { return j.conn == conn; }),
                  m_joins.end());
    for (size_t i = m_sessions.size(); i-- > 0;) {
        for (int m = 0; i < m_sessions.size() && m < m_sessions[i].count; ++m) {
            if (m_sessions[i].members[m].present != 0 && m_sessions[i].members[m].conn == conn) {
                RemoveMember(i, m, MATCH_MEMBER_DROP);
            }
        }
    }
}

// ---- parties ----

void CMatchTable::RefuseJoin(const MatchJoin& j)
{
    Send(j.conn, j.sendId, j.arcade, j.cabinet, 120, "CHCBBBBB", 0, 0, 0, 0u, "", 0u, "", 0u, "", 0u, "", 0u, "");
}

void CMatchTable::Pass(int64_t now)
{
    const size_t n = m_joins.size();
    std::vector<int> stage(n);
    std::vector<char> expired(n), taken(n);
    for (size_t i = 0; i < n; ++i) {
        bool e = false;
        stage[i] = MatchJoin_Stage(m_joins[i], now, &e);
        expired[i] = e ? 1 : 0;
    }
    std::vector<std::vector<MatchJoin>> parties;
    std::vector<size_t> group;
    for (size_t i = 0; i < n; ++i) {
        if (taken[i]) {
            continue;
        }
        const MatchJoin& a = m_joins[i];
        group.assign(1, i);
        for (size_t k = 0; k < n && int(group.size()) < a.memberNum; ++k) {
            if (k == i || taken[k]) {
                continue;
            }
            bool fits = true;
            for (size_t g : group) {
                fits = fits && MatchJoin_Compatible(m_joins[g], stage[g], m_joins[k], stage[k]);
            }
            if (fits) {
                group.push_back(k);
            }
        }
        if (int(group.size()) >= MatchJoin_Needed(a, stage[i])) {
            std::vector<MatchJoin> party;
            for (size_t g : group) {
                taken[g] = 1;
                party.push_back(m_joins[g]);
            }
            parties.push_back(std::move(party));
        } else if (expired[i]) {
            taken[i] = 1;
            RefuseJoin(a);
        }
    }
    std::vector<MatchJoin> waiting;
    for (size_t i = 0; i < n; ++i) {
        if (!taken[i]) {
            waiting.push_back(m_joins[i]);
        }
    }
    m_joins.swap(waiting);
    for (const std::vector<MatchJoin>& party : parties) {
        Form(party, now);
    }
    for (size_t i = m_sessions.size(); i-- > 0;) {
        if (now >= m_sessions[i].ends) {
            EndSession(i, true);
        }
    }
}

uint16_t CMatchTable::NewSessionId(int32_t domain)
{
    const int space = domain == 1 ? 1 : 0;
    for (int tries = 0; tries < kIdMask; ++tries) {
        const uint16_t n = m_nextId[space];
        m_nextId[space] = uint16_t(n >= kIdMask ? 1 : n + 1);
        const uint16_t id = uint16_t(n | (space != 0 ? kLocalBit : 0));
        bool used = false;
        for (const MatchSession& s : m_sessions) {
            used = used || s.id == id;
        }
        if (!used) {
            return id;
        }
    }
    return 0;
}

void CMatchTable::Form(const std::vector<MatchJoin>& humans, int64_t now)
{
    const MatchJoin& lead = humans[0];
    const uint16_t id = int(m_sessions.size()) < MAX_SESSIONS ? NewSessionId(lead.domain) : 0;
    if (id == 0) {
        NetLogPrint("MATCHD: session table full");
        for (const MatchJoin& j : humans) {
            RefuseJoin(j);
        }
        return;
    }
    MatchSession s;
    s.id = id;
    s.domain = lead.domain;
    s.count = lead.memberNum;
    const int64_t play = int64_t(lead.vsNum) * lead.vsSec * kSec;
    s.ends = now + std::max(play, kSessionMinimum);
    uint8_t human[16] = {}, order[16] = {}, arcade[16] = {}, cabinet[16] = {}, seed[32] = {};
    for (int m = 0; m < s.count; ++m) {
        MatchMember& mm = s.members[m];
        if (m < int(humans.size())) {
            mm.human = 1;
            mm.order = m + 1;
            mm.arcade = humans[size_t(m)].arcade;
            mm.cabinet = humans[size_t(m)].cabinet;
            mm.conn = humans[size_t(m)].conn;
            mm.userId = humans[size_t(m)].userId;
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
    NetLogPrint("MATCHD: session %d of %d humans in %d seats", s.id, int(humans.size()), s.count);
    for (const MatchJoin& j : humans) {
        Send(j.conn, j.sendId, j.arcade, j.cabinet, 120, "CHCBBBBB", 1, s.id, s.count, 16u, human, 16u, order, 16u,
             arcade, 16u, cabinet, 32u, seed);
    }
    m_sessions.push_back(s);
}

int CMatchTable::FindMember(const MatchSession& s, int32_t arcade, int32_t cabinet) const
{
    for (int m = 0; m < s.count; ++m) {
        const MatchMember& mm = s.members[m];
        if (mm.present != 0 && mm.arcade == arcade && mm.cabinet == cabinet) {
            return m;
        }
    }
    return -1;
}

void CMatchTable::Report(MatchSession& s, int32_t flags, int32_t member)
{
    uint8_t order[16] = {};
    for (int m = 0; m < MATCH_MEMBERS_MAX; ++m) {
        PutLe32(order + 4 * m, uint32_t(s.members[m].order));
    }
    static const uint8_t kNone[1] = {};
    for (int m = 0; m < s.count; ++m) {
        const MatchMember& mm = s.members[m];
        if (mm.present == 0) {
            continue;
        }
        Send(mm.conn, 0, mm.arcade, mm.cabinet, 110, "LHCCCZZZ", 0, s.id, flags, member, s.count, 0u, kNone, 16u, order,
             unsigned(s.tableSize), s.table);
    }
}

void CMatchTable::RemoveMember(size_t session, int member, int32_t flag)
{
    MatchSession& s = m_sessions[session];
    s.members[member].present = 0;
    s.members[member].order = 0;
    bool anyone = false;
    for (int m = 0; m < s.count; ++m) {
        anyone = anyone || s.members[m].present != 0;
    }
    if (!anyone) {
        EndSession(session, false);
        return;
    }
    Report(s, flag, member);
}

void CMatchTable::EndSession(size_t session, bool tell)
{
    if (tell) {
        Report(m_sessions[session], MATCH_ALL_END, 0);
    }
    if (int(m_history.size()) >= HISTORY) {
        m_history.erase(m_history.begin());
    }
    m_history.push_back(m_sessions[session]);
    m_sessions.erase(m_sessions.begin() + long(session));
}
