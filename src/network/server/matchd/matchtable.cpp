// matchtable.cpp -- joins, matching passes, sessions and their reports
#include "network/server/matchd/matchtable.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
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

// ---- the log's limit ----

void CMatchLogLimit::Note(int64_t now, const std::string& last)
{
    ++m_count;
    m_lastText = last;
    Flush(now);
}

void CMatchLogLimit::Flush(int64_t now)
{
    if (m_count > 0 && (!m_written || now - m_last >= kSec)) {
        NetLogPrint("MATCHD: %d %s, the last: %s", m_count, m_what, m_lastText.c_str());
        m_written = true;
        m_last = now;
        m_count = 0;
    }
}

// ---- the table ----

CMatchTable::CMatchTable(uint64_t seed, int maxJoins) : m_iMaxJoins(maxJoins), m_random(seed) {}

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

CMatchTable::JoinMap::iterator CMatchTable::FindJoin(int32_t conn, int32_t arcade, int32_t cabinet)
{
    const auto at = m_byCabinet.find({arcade, cabinet});
    if (at == m_byCabinet.end()) {
        return m_joins.end();
    }
    const auto it = m_joins.find(at->second);
    return it != m_joins.end() && it->second->conn == conn ? it : m_joins.end();
}

void CMatchTable::DropJoin(JoinMap::iterator it)
{
    m_byCabinet.erase({it->second->arcade, it->second->cabinet});
    if (m_bSnapshotOut) {
        m_retired.push_back(std::move(it->second));
    }
    m_joins.erase(it);
}

bool CMatchTable::AddJoin(const MatchJoin& join, int64_t now) { return Admit(join, now); }

bool CMatchTable::Admit(MatchJoin j, int64_t now)
{
    char who[64];
    snprintf(who, sizeof(who), "%d/%d", j.arcade, j.cabinet);
    if (MatchJoin_Clamp(&j)) {
        m_clampedLog.Note(now, std::string("from ") + who);
    }
    const auto waiting = m_byCabinet.find({j.arcade, j.cabinet});
    if (waiting != m_byCabinet.end()) {
        const auto old = m_joins.find(waiting->second);
        if (old->second->conn != j.conn) {
            RefuseJoin(j, "the cabinet waits over another connection", now);
            return false;
        }
        RefuseJoin(*old->second, "replaced by the cabinet's next join", now);
        DropJoin(old);
    }
    if (int(m_joins.size()) >= m_iMaxJoins) {
        RefuseJoin(j, "the join table is full", now);
        return false;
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
    const uint64_t serial = m_nextSerial++;
    m_byCabinet[{j.arcade, j.cabinet}] = serial;
    m_joins.emplace(serial, std::make_unique<MatchJoin>(j));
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
    if (Body(message, length, "C", &domain) == 1) {
        const auto it = FindJoin(conn, src.arcade, src.cabinet);
        if (it != m_joins.end()) {
            DropJoin(it);
            done = 1;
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
            const int m = m_sessions[i].id == id ? FindMember(m_sessions[i], src.arcade, src.cabinet, conn) : -1;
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
            const int m = s.id == id ? FindMember(s, src.arcade, src.cabinet, conn) : -1;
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
    const auto it = FindJoin(conn, src.arcade, cabinet);
    if (it != m_joins.end()) {
        DropJoin(it);
    }
    for (size_t i = m_sessions.size(); i-- > 0;) {
        const int m = FindMember(m_sessions[i], src.arcade, cabinet, conn);
        if (m >= 0) {
            RemoveMember(i, m, MATCH_MEMBER_DROP);
        }
    }
}

void CMatchTable::Closed(int32_t conn, int64_t)
{
    for (auto it = m_joins.begin(); it != m_joins.end();) {
        const auto next = std::next(it);
        if (it->second->conn == conn) {
            DropJoin(it);
        }
        it = next;
    }
    for (size_t i = m_sessions.size(); i-- > 0;) {
        for (int m = 0; i < m_sessions.size() && m < m_sessions[i].count; ++m) {
            if (m_sessions[i].members[m].present != 0 && m_sessions[i].members[m].conn == conn) {
                RemoveMember(i, m, MATCH_MEMBER_DROP);
            }
        }
    }
}

// ---- parties ----

void CMatchTable::RefuseJoin(const MatchJoin& j, const char* why, int64_t now)
{
    char text[160];
    snprintf(text, sizeof(text), "%d/%d, %s", j.arcade, j.cabinet, why);
    m_refusedLog.Note(now, text);
    Send(j.conn, j.sendId, j.arcade, j.cabinet, 120, "CHCBBBBB", 0, 0, 0, 0u, "", 0u, "", 0u, "", 0u, "", 0u, "");
}

void CMatchTable::Pass(int64_t now) { Apply(Match(Snapshot(now)), now); }

MatchSnapshot CMatchTable::Snapshot(int64_t now)
{
    MatchSnapshot s;
    s.now = now;
    s.serials.reserve(m_joins.size());
    s.joins.reserve(m_joins.size());
    for (const auto& [serial, join] : m_joins) {
        s.serials.push_back(serial);
        s.joins.push_back(join.get());
    }
    m_bSnapshotOut = true;
    return s;
}

void CMatchTable::Apply(const MatchPlan& plan, int64_t now)
{
    m_bSnapshotOut = false;
    m_retired.clear();
    for (uint64_t serial : plan.refused) {
        const auto it = m_joins.find(serial);
        if (it != m_joins.end()) {
            RefuseJoin(*it->second, "its stages ran out", now);
            DropJoin(it);
        }
    }
    std::vector<MatchJoin> humans;
    for (const std::vector<uint64_t>& party : plan.parties) {
        humans.clear();
        for (uint64_t serial : party) {
            const auto it = m_joins.find(serial);
            if (it != m_joins.end()) {
                humans.push_back(*it->second);
            }
        }
        if (humans.size() != party.size()) {
            continue; // one went while the pass ran: the others wait for the next
        }
        for (uint64_t serial : party) {
            DropJoin(m_joins.find(serial));
        }
        Form(humans, now);
    }
    for (size_t i = m_sessions.size(); i-- > 0;) {
        if (now >= m_sessions[i].ends) {
            EndSession(i, true);
        }
    }
    m_refusedLog.Flush(now);
    m_clampedLog.Flush(now);
}

// ---- the matching ----

namespace {

// Joins of one kind in order of arrival (positions), with the taken ones skipped in passing, and
// their positions by param[0] for a window on the lead's range.
struct Lane {
    std::vector<int> items;     // snapshot indexes
    std::vector<int> next;      // the first position at or after p not taken (path-halved)
    std::vector<int> byParam;   // positions, by param[0]
    std::vector<int32_t> param; // param[0] of byParam's positions, ascending

    int Free(int p)
    {
        while (next[size_t(p)] != p) {
            next[size_t(p)] = next[size_t(next[size_t(p)])];
            p = next[size_t(p)];
        }
        return p;
    }
    void Take(int p) { next[size_t(p)] = p + 1; }
    // Positions whose param[0] lies in [low, high].
    std::pair<size_t, size_t> Window(int64_t low, int64_t high) const
    {
        const auto from =
            std::lower_bound(param.begin(), param.end(), low, [](int32_t v, int64_t x) { return int64_t(v) < x; });
        const auto to =
            std::upper_bound(param.begin(), param.end(), high, [](int64_t x, int32_t v) { return x < int64_t(v); });
        return {size_t(from - param.begin()), size_t(to - param.begin())};
    }
};

// What two joins must share to match at all (MatchJoin_Accepts asks it both ways).
std::array<int32_t, 5> KindOf(const MatchJoin& j)
{
    return {j.domain, j.memberNum, j.cond.pollint, j.cond.exclude2, j.cond.bindid};
}

} // namespace

MatchPlan CMatchTable::Match(const MatchSnapshot& snapshot)
{
    const std::vector<const MatchJoin*>& joins = snapshot.joins;
    const size_t count = joins.size();
    const int n = int(count);
    std::vector<int> stage(count);
    std::vector<char> expired(count), taken(count);
    for (int i = 0; i < n; ++i) {
        bool e = false;
        stage[size_t(i)] = MatchJoin_Stage(*joins[size_t(i)], snapshot.now, &e);
        expired[size_t(i)] = e ? 1 : 0;
    }
    // A lane of each kind and league, and one of each kind for the joins that cross leagues.
    std::vector<Lane> lanes;
    std::map<std::pair<std::array<int32_t, 5>, int64_t>, int> laneOf;
    std::vector<int> leagueLane(count), crossLane(count, -1), leaguePos(count), crossPos(count, -1);
    auto place = [&](int i, int64_t league, std::vector<int>& laneIndex, std::vector<int>& pos) {
        const auto key = std::make_pair(KindOf(*joins[size_t(i)]), league);
        auto at = laneOf.find(key);
        if (at == laneOf.end()) {
            at = laneOf.emplace(key, int(lanes.size())).first;
            lanes.emplace_back();
        }
        Lane& lane = lanes[size_t(at->second)];
        laneIndex[size_t(i)] = at->second;
        pos[size_t(i)] = int(lane.items.size());
        lane.items.push_back(i);
    };
    constexpr int64_t kCrossing = int64_t(1) << 40; // no league
    for (int i = 0; i < n; ++i) {
        place(i, joins[size_t(i)]->league, leagueLane, leaguePos);
        if (joins[size_t(i)]->cond.crossleague != 0) {
            place(i, kCrossing, crossLane, crossPos);
        }
    }
    for (Lane& lane : lanes) {
        const size_t m = lane.items.size();
        lane.next.resize(m + 1);
        lane.byParam.resize(m);
        for (size_t p = 0; p <= m; ++p) {
            lane.next[p] = int(p);
        }
        for (size_t p = 0; p < m; ++p) {
            lane.byParam[p] = int(p);
        }
        std::stable_sort(lane.byParam.begin(), lane.byParam.end(), [&](int x, int y) {
            return joins[size_t(lane.items[size_t(x)])]->param[0] < joins[size_t(lane.items[size_t(y)])]->param[0];
        });
        lane.param.resize(m);
        for (size_t p = 0; p < m; ++p) {
            lane.param[p] = joins[size_t(lane.items[size_t(lane.byParam[p])])]->param[0];
        }
    }
    auto take = [&](int i) {
        taken[size_t(i)] = 1;
        lanes[size_t(leagueLane[size_t(i)])].Take(leaguePos[size_t(i)]);
        if (crossLane[size_t(i)] >= 0) {
            lanes[size_t(crossLane[size_t(i)])].Take(crossPos[size_t(i)]);
        }
    };

    MatchPlan plan;
    std::vector<int> group, candidates;
    for (int i = 0; i < n; ++i) {
        if (taken[size_t(i)]) {
            continue;
        }
        const MatchJoin& a = *joins[size_t(i)];
        // Where the lead's partners can be: its league's lane, and the crossing lane when it
        // crosses leagues itself (the ones of its own league there are in both).
        Lane* own = &lanes[size_t(leagueLane[size_t(i)])];
        Lane* cross = crossLane[size_t(i)] >= 0 ? &lanes[size_t(crossLane[size_t(i)])] : nullptr;
        const int64_t low = int64_t(a.param[0]) - a.range1[stage[size_t(i)]];
        const int64_t high = int64_t(a.param[0]) + a.range1[stage[size_t(i)]];
        const auto ownWindow = own->Window(low, high);
        const auto crossWindow = cross != nullptr ? cross->Window(low, high) : std::make_pair(size_t(0), size_t(0));
        const size_t windowed = (ownWindow.second - ownWindow.first) + (crossWindow.second - crossWindow.first);
        const size_t laned = own->items.size() + (cross != nullptr ? cross->items.size() : 0);
        group.assign(1, i);
        auto consider = [&](int k) {
            if (k == i || taken[size_t(k)]) {
                return;
            }
            bool fits = true;
            for (int g : group) {
                fits = fits &&
                       MatchJoin_Compatible(*joins[size_t(g)], stage[size_t(g)], *joins[size_t(k)], stage[size_t(k)]);
            }
            if (fits) {
                group.push_back(k);
            }
        };
        if (windowed * 8 < laned) {
            // A narrow range: the joins in the window, in order of arrival (the crossers of the
            // lead's league are in both lanes).
            candidates.clear();
            for (size_t w = ownWindow.first; w < ownWindow.second; ++w) {
                candidates.push_back(own->items[size_t(own->byParam[w])]);
            }
            for (size_t w = crossWindow.first; w < crossWindow.second; ++w) {
                candidates.push_back(cross->items[size_t(cross->byParam[w])]);
            }
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            for (size_t c = 0; c < candidates.size() && int(group.size()) < a.memberNum; ++c) {
                consider(candidates[c]);
            }
        } else {
            // A wide one: both lanes in order of arrival, merged, until the party is whole.
            int p = own->Free(0);
            int q = cross != nullptr ? cross->Free(0) : 0;
            const int ownEnd = int(own->items.size());
            const int crossEnd = cross != nullptr ? int(cross->items.size()) : 0;
            while (int(group.size()) < a.memberNum && (p < ownEnd || q < crossEnd)) {
                const int x = p < ownEnd ? own->items[size_t(p)] : n;
                const int y = q < crossEnd ? cross->items[size_t(q)] : n;
                consider(std::min(x, y));
                if (x <= y) {
                    p = own->Free(p + 1);
                }
                if (y <= x) {
                    q = cross->Free(q + 1);
                }
            }
        }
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
            RefuseJoin(j, "the session table is full", now);
        }
        return;
    }
    MatchSession s;
    s.id = id;
    s.domain = lead.domain;
    s.count = lead.memberNum;
    const int64_t play = int64_t(lead.sessionSec) * kSec;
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

int CMatchTable::FindMember(const MatchSession& s, int32_t arcade, int32_t cabinet, int32_t conn) const
{
    for (int m = 0; m < s.count; ++m) {
        const MatchMember& mm = s.members[m];
        if (mm.present != 0 && mm.arcade == arcade && mm.cabinet == cabinet && mm.conn == conn) {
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
