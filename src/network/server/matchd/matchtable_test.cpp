// matchtable_test.cpp -- parties by a table of joins, the answers' arrays, the session reports and
// ends, malformed joins and the table's bounds
#include "network/server/matchd/matchtable.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "network/server/matchd/matchd_testing.h"
#include "testing/testing.h"

namespace {

using matchdtest::Join128;
using matchdtest::JoinAnswer;
using matchdtest::Packed;
using matchdtest::Record;
using matchdtest::Request;

constexpr int64_t kSec = 1000000;
constexpr int kArcade = 0x1234;

// Join n's cabinet: 250 cabinets to an arcade, the first ones in kArcade.
int ArcadeOf(int n) { return kArcade + n / 250; }
int CabinetOf(int n) { return n % 250 + 1; }

struct Arrival {
    int32_t members;
    std::function<void(PartyJoinRecord&)> edit;
    int64_t at = 0;
};

struct PartyRow {
    const char* name;
    std::vector<Arrival> joins;
    int64_t passAt;
    std::vector<std::set<int>> parties; // join indexes
    std::set<int> refused;
};

void Nothing(PartyJoinRecord&) {}
std::function<void(PartyJoinRecord&)> Cond(const char* text)
{
    return [text](PartyJoinRecord& r) { snprintf(r.String, sizeof(r.String), "%s", text); };
}
std::function<void(PartyJoinRecord&)> Stages(std::vector<int32_t> timeout, std::vector<int32_t> humans)
{
    return [timeout, humans](PartyJoinRecord& r) {
        for (int s = 0; s < 6; ++s) {
            r.Timeout[s] = timeout[size_t(s)];
            r.HumanNum[s] = humans[size_t(s)];
        }
    };
}

const char kPlace[] = "sameplace=1,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=0";
const char kLeague[] = "sameplace=0,crossleague=0,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=0";
const char kTeam[] = "sameplace=0,crossleague=1,sameteam=0,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=0";
const char kConditionsCross[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=0";
const char kPoll5[] = "sameplace=0,crossleague=1,sameteam=1,pollint=5,exclude1=0,exclude2=0,bit=0,bitnum=0";
const char kRestricted[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=1,bit=0,bitnum=0";
const char kBit1[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=1,bitnum=1";
const char kBit2[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=2,bitnum=1";
const char kBit3[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=3,bitnum=1";
// An event player without an event quiz: bit 0.
const char kBit0[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=1";
const char kBind7[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=0,"
                      "bindid=7,bindnum=1";
const char kBind8[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=0,"
                      "bindid=8,bindnum=1";

auto Place(int32_t p)
{
    return [p](PartyJoinRecord& r) { r.PlaceId = p; };
}
auto League(int32_t league, bool cross)
{
    return [league, cross](PartyJoinRecord& r) {
        r.League = league;
        snprintf(r.String, sizeof(r.String), "%s", cross ? kConditionsCross : kLeague);
    };
}
auto Param(int32_t p0, int32_t range)
{
    return [p0, range](PartyJoinRecord& r) {
        r.Param[0] = p0;
        for (int s = 0; s < 6; ++s) {
            r.Range1[s] = range;
        }
    };
}
auto Humans(int32_t n)
{
    return [n](PartyJoinRecord& r) {
        for (int s = 0; s < 6; ++s) {
            r.HumanNum[s] = n;
        }
    };
}
// n joins that meet nobody (each its own league), then the rows' own.
std::vector<Arrival> Apart(int n, std::vector<Arrival> then)
{
    std::vector<Arrival> out;
    for (int i = 0; i < n; ++i) {
        out.push_back({2, League(1000 + i, false)});
    }
    out.insert(out.end(), then.begin(), then.end());
    return out;
}
// A range of 10 at stage 0 (1 s long), then 60.
auto Widening(int32_t p0)
{
    return [p0](PartyJoinRecord& r) {
        Param(p0, 60)(r);
        r.Range1[0] = 10;
        r.Timeout[0] = 1;
    };
}
// n joins of two whose params lie 100 apart (range 10, or 10 and then 60), then the rows' own.
std::vector<Arrival> Spread(int n, std::vector<Arrival> then, bool widening = false, int32_t members = 2)
{
    std::vector<Arrival> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(
            {members, widening ? std::function<void(PartyJoinRecord&)>(Widening(i * 100)) : Param(i * 100, 10)});
    }
    out.insert(out.end(), then.begin(), then.end());
    return out;
}
std::vector<std::set<int>> Pairs(int n)
{
    std::vector<std::set<int>> out;
    for (int i = 0; i + 1 < n; i += 2) {
        out.push_back({i, i + 1});
    }
    return out;
}
auto Then(std::function<void(PartyJoinRecord&)> a, std::function<void(PartyJoinRecord&)> b)
{
    return [a, b](PartyJoinRecord& r) {
        a(r);
        b(r);
    };
}

const std::vector<PartyRow>& Rows()
{
    static const std::vector<PartyRow> rows = {
        {"two of two", {{2, Nothing}, {2, Nothing}}, kSec, {{0, 1}}, {}},
        {"four of four", {{4, Nothing}, {4, Nothing}, {4, Nothing}, {4, Nothing}}, kSec, {{0, 1, 2, 3}}, {}},
        {"three wait for a fourth", {{4, Nothing}, {4, Nothing}, {4, Nothing}}, kSec, {}, {}},
        {"in arrival order", {{2, Nothing}, {2, Nothing}, {2, Nothing}}, kSec, {{0, 1}}, {}},
        {"other party sizes never meet", {{2, Nothing}, {4, Nothing}}, kSec, {}, {}},
        {"stage 4 takes three",
         {{4, Stages({1, 1, 1, 1, 1, 1}, {4, 4, 4, 4, 3, 2})},
          {4, Stages({1, 1, 1, 1, 1, 1}, {4, 4, 4, 4, 3, 2})},
          {4, Stages({1, 1, 1, 1, 1, 1}, {4, 4, 4, 4, 3, 2})}},
         4 * kSec + kSec / 2,
         {{0, 1, 2}},
         {}},
        {"stage 3 still waits", {{4, Stages({1, 1, 1, 1, 1, 1}, {4, 4, 4, 4, 3, 2})}, {4, Nothing}}, 3 * kSec + kSec / 2,
         {}, {}},
        {"last stage with one human", {{2, Stages({1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 1})}}, 5 * kSec + kSec / 2, {{0}},
         {}},
        {"stages run out", {{2, Stages({1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2})}}, 6 * kSec + kSec / 2, {}, {0}},
        {"sameplace apart", {{2, Then(Cond(kPlace), Place(1))}, {2, Then(Cond(kPlace), Place(2))}}, kSec, {}, {}},
        {"sameplace together", {{2, Then(Cond(kPlace), Place(3))}, {2, Then(Cond(kPlace), Place(3))}}, kSec, {{0, 1}},
         {}},
        {"sameplace on one side is enough", {{2, Then(Cond(kPlace), Place(1))}, {2, Place(2)}}, kSec, {}, {}},
        {"crossleague 0 keeps leagues apart",
         {{2, Cond(kLeague)}, {2, Then(Cond(kLeague), [](PartyJoinRecord& r) { r.League = 2; })}},
         kSec,
         {},
         {}},
        {"sameteam 0 keeps a team apart",
         {{2, Then(Cond(kTeam), [](PartyJoinRecord& r) { r.TeamId = 5; })},
          {2, Then(Cond(kTeam), [](PartyJoinRecord& r) { r.TeamId = 5; })}},
         kSec,
         {},
         {}},
        {"sameteam 1 lets a team meet",
         {{2, [](PartyJoinRecord& r) { r.TeamId = 5; }}, {2, [](PartyJoinRecord& r) { r.TeamId = 5; }}},
         kSec,
         {{0, 1}},
         {}},
        {"pollint differs", {{2, Nothing}, {2, Cond(kPoll5)}}, kSec, {}, {}},
        {"restricted meets restricted", {{2, Cond(kRestricted)}, {2, Nothing}, {2, Cond(kRestricted)}}, kSec, {{0, 2}},
         {}},
        {"no bit shared", {{2, Cond(kBit1)}, {2, Cond(kBit2)}}, kSec, {}, {}},
        {"a bit shared", {{2, Cond(kBit1)}, {2, Cond(kBit3)}}, kSec, {{0, 1}}, {}},
        {"two without an event quiz meet", {{2, Cond(kBit0)}, {2, Cond(kBit0)}}, kSec, {{0, 1}}, {}},
        {"one without an event quiz meets none with one",
         {{2, Cond(kBit0)}, {2, Cond(kBit1)}, {2, Cond(kBit3)}},
         kSec,
         {{1, 2}},
         {}},
        {"bind ids differ", {{2, Cond(kBind7)}, {2, Cond(kBind8)}, {2, Nothing}}, kSec, {}, {}},
        {"one bind id", {{2, Cond(kBind7)}, {2, Nothing}, {2, Cond(kBind7)}}, kSec, {{0, 2}}, {}},
        {"params too far at stage 0",
         {{2, [](PartyJoinRecord& r) { r.Range1[0] = 10; }}, {2, [](PartyJoinRecord& r) { r.Param[0] = 50; }}},
         kSec,
         {},
         {}},
        {"params near enough at stage 1",
         {{2,
           [](PartyJoinRecord& r) {
               r.Range1[0] = 10;
               r.Timeout[0] = 1;
           }},
          {2, [](PartyJoinRecord& r) { r.Param[0] = 50; }}},
         kSec + kSec / 2,
         {{0, 1}},
         {}},
        {"params at the range's edge meet",
         {{2, Param(0, 10)}, {2, Param(10, 10)}, {2, Param(100, 10)}, {2, Param(111, 10)}},
         kSec,
         {{0, 1}},
         {}},
        {"the second param at its range's edge",
         {{2, [](PartyJoinRecord& r) { r.Range2[0] = 3; }},
          {2, [](PartyJoinRecord& r) { r.Param[1] = 3; }},
          {2, [](PartyJoinRecord& r) { r.Param[1] = -4; }}},
         kSec,
         {{0, 1}},
         {}},
        {"kinds that arrive in turn meet their own",
         {{2, Nothing}, {2, Cond(kPoll5)}, {2, Nothing}, {2, Cond(kPoll5)}, {4, Nothing}, {2, Cond(kRestricted)},
          {2, Cond(kRestricted)}, {2, [](PartyJoinRecord& r) { r.Domain = 1; }},
          {2, [](PartyJoinRecord& r) { r.Domain = 1; }}},
         kSec,
         {{0, 2}, {1, 3}, {5, 6}, {7, 8}},
         {}},
        {"a later lead takes earlier joins that could not lead",
         {{4, Nothing}, {4, Nothing}, {4, Humans(3)}},
         kSec,
         {{0, 1, 2}},
         {}},
        {"two that cross leagues meet", {{2, League(1, true)}, {2, League(2, true)}}, kSec, {{0, 1}}, {}},
        {"one that keeps to its league does not", {{2, League(1, true)}, {2, League(2, false)}}, kSec, {}, {}},
        {"a crossing lead takes its own league or other crossers, in order of arrival",
         {{3, League(1, true)}, {3, League(2, true)}, {3, League(1, false)}, {3, League(2, true)}, {3, League(1, false)}},
         kSec,
         {{0, 1, 3}},
         {}},
        {"a keeper of its league takes crossers of its league", {{2, League(3, false)}, {2, League(3, true)}}, kSec,
         {{0, 1}}, {}},
        {"among many apart, the one near",
         Spread(20, {{2, Param(1010, 10)}}),
         kSec,
         {{10, 20}},
         {}},
        {"among many apart, the first of two near",
         Spread(20, {{2, Param(505, 10)}, {2, Param(495, 10)}}),
         kSec,
         {{5, 20}},
         {}},
        {"among many apart, one near enough at their stage",
         Spread(20, {{2, Widening(1050)}}, true),
         kSec + kSec / 2,
         {{10, 20}},
         {}},
        {"among many apart, not yet at the first stage", Spread(20, {{2, Widening(1050)}}, true), kSec / 2, {}, {}},
        {"players not known (user id 0) take one seat each",
         Spread(30, {{3, Then(Param(1005, 10), [](PartyJoinRecord& r) { r.UserId = 0; })},
                     {3, Then(Param(1003, 10), [](PartyJoinRecord& r) { r.UserId = 0; })}},
                false, 3),
         kSec,
         {{10, 30, 31}},
         {}},
        {"a wide range meets only those whose own range holds it",
         Spread(20, {{2, Param(1000, 100000)}}),
         kSec,
         {{10, 20}},
         {}},
        {"many leagues, two of one", Apart(30, {{2, League(1007, false)}}), kSec, {{7, 30}}, {}},
        {"1,024 joins pair off into 512 sessions", std::vector<Arrival>(1024, {2, Nothing}), kSec, Pairs(1024), {}},
        {"the 1,025th join finds the table full", std::vector<Arrival>(1025, {2, Nothing}), kSec, Pairs(1024), {1024}},
    };
    return rows;
}

// Every 120 in the outbox, by connection.
std::map<int, JoinAnswer> Answers(CMatchTable& t)
{
    std::map<int, JoinAnswer> out;
    for (const MatchOut& o : t.Outbox()) {
        JoinAnswer a;
        if (matchdtest::ReadJoinAnswer(o.message, &a)) {
            out[o.conn] = a;
        }
    }
    t.Outbox().clear();
    return out;
}

TEST(MatchParties, FormByTheTable)
{
    // Each join comes over a connection of its own, 250 to an arcade: the shares are lifted, the
    // table's bounds stay.
    CMatchTable::Limits lifted;
    lifted.shareJoins = CMatchTable::MAX_JOINS;
    lifted.hostSessions = CMatchTable::MAX_SESSIONS;
    for (const PartyRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        CMatchTable table(7, lifted);
        for (size_t i = 0; i < row.joins.size(); ++i) {
            PartyJoinRecord r = Record(int32_t(100 + i), row.joins[i].members);
            row.joins[i].edit(r);
            const std::string m = Join128(r, 1, ArcadeOf(int(i)), CabinetOf(int(i)));
            ASSERT_TRUE(
                table.Take(int32_t(i), reinterpret_cast<const uint8_t*>(m.data()), int(m.size()), row.joins[i].at));
        }
        table.Pass(row.passAt);
        std::map<int, std::set<int>> bySession;
        std::set<int> refused;
        for (const auto& [conn, a] : Answers(table)) {
            if (a.result == 1) {
                bySession[a.session].insert(conn);
            } else {
                refused.insert(conn);
            }
        }
        std::vector<std::set<int>> parties;
        for (const auto& [id, members] : bySession) {
            parties.push_back(members);
        }
        EXPECT_EQ(parties, row.parties);
        EXPECT_EQ(refused, row.refused);
    }
}

class MatchTableTest : public testing::Test {
protected:
    void Take(int conn, const std::string& m, int64_t at = 0)
    {
        ASSERT_TRUE(m_table.Take(conn, reinterpret_cast<const uint8_t*>(m.data()), int(m.size()), at));
    }
    void Join(int conn, PartyJoinRecord r, int64_t at = 0)
    {
        Take(conn, Join128(r, 10 + conn, ArcadeOf(conn), CabinetOf(conn)), at);
    }
    // Reports in the outbox for a connection.
    std::vector<matchdtest::Report> Reports(int conn)
    {
        std::vector<matchdtest::Report> out;
        for (const MatchOut& o : m_table.Outbox()) {
            matchdtest::Report r;
            if (o.conn == conn && matchdtest::ReadReport(o.message, &r)) {
                out.push_back(r);
            }
        }
        return out;
    }
    // The one-byte answer of code to conn.
    int32_t Answer(int conn, int code)
    {
        for (const MatchOut& o : m_table.Outbox()) {
            if (o.conn == conn && uint8_t(o.message[NET_MSG_CODE_OFFSET]) == code) {
                int32_t v = -1;
                UnPack(o.message.data() + NET_MSG_MIN, int(o.message.size()) - NET_MSG_MIN, "C", &v);
                return v;
            }
        }
        return -1;
    }
    CMatchTable m_table{11};
};

TEST_F(MatchTableTest, TheAnswerGivesEveryMemberItsArraysAndOneSession)
{
    PartyJoinRecord r = Record(200, 4);
    r.Domain = 1;
    for (int s = 0; s < 6; ++s) {
        r.HumanNum[s] = 2;
    }
    Join(0, r);
    r.UserId = 201;
    Join(1, r);
    m_table.Pass(kSec);
    std::map<int, JoinAnswer> a = Answers(m_table);
    ASSERT_EQ(a.size(), 2u);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const JoinAnswer& x = a[c];
        EXPECT_EQ(x.result, 1);
        EXPECT_EQ(x.sendId, 10 + c);
        EXPECT_EQ(x.dstArcade, kArcade);
        EXPECT_EQ(x.dstCabinet, c + 1);
        EXPECT_EQ(x.session, a[0].session);
        EXPECT_EQ(x.session & 0x4000, 0x4000) << "an in-store session";
        EXPECT_NE(x.session, 0);
        EXPECT_NE(x.session, 0xFFFF);
        EXPECT_EQ(x.members, 4);
        const int32_t human[4] = {1, 1, 0, 0}, order[4] = {1, 2, 0, 0}, arcade[4] = {kArcade, kArcade, 0xFFFF, 0xFFFF},
                      cabinet[4] = {1, 2, 255, 255};
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(x.human[m], human[m]);
            EXPECT_EQ(x.order[m], order[m]);
            EXPECT_EQ(x.arcade[m], arcade[m]);
            EXPECT_EQ(x.cabinet[m], cabinet[m]);
            EXPECT_NE(x.seed[m], 0u);
            EXPECT_EQ(x.seed[m], a[0].seed[m]) << "every member draws from the same seeds";
        }
    }
    EXPECT_EQ(std::set<uint64_t>(a[0].seed, a[0].seed + 4).size(), 4u);
    ASSERT_EQ(m_table.Sessions().size(), 1u);
    EXPECT_TRUE(m_table.JoinCount() == 0);
}

TEST_F(MatchTableTest, QuitDropAndPeriodReportsThenTheLastHumanEndsTheSession)
{
    for (int c = 0; c < 3; ++c) {
        PartyJoinRecord r = Record(300 + c, 4);
        for (int s = 0; s < 6; ++s) {
            r.HumanNum[s] = 3;
        }
        Join(c, r);
    }
    m_table.Pass(kSec);
    const int32_t id = Answers(m_table)[0].session;

    Take(1, Request(111, 21, kArcade, 2, Packed("H", id)));
    EXPECT_EQ(Answer(1, 111), 1);
    for (int c : {0, 2}) {
        ASSERT_EQ(Reports(c).size(), 1u);
        EXPECT_EQ(Reports(c)[0].flags, MATCH_MEMBER_QUIT);
        EXPECT_EQ(Reports(c)[0].member, 1);
        EXPECT_EQ(Reports(c)[0].session, id);
        EXPECT_EQ(Reports(c)[0].count, 4);
        EXPECT_EQ(Reports(c)[0].order[1], 0) << "the member left the order";
        EXPECT_EQ(Reports(c)[0].order[0], 1);
    }
    EXPECT_TRUE(Reports(1).empty());
    m_table.Outbox().clear();
    Take(1, Request(111, 22, kArcade, 2, Packed("H", id)));
    EXPECT_EQ(Answer(1, 111), 0) << "not a member any more";
    m_table.Outbox().clear();

    Take(2, Request(3, 0, kArcade, 2, Packed("HC", kArcade, 3)));
    ASSERT_EQ(Reports(0).size(), 1u);
    EXPECT_EQ(Reports(0)[0].flags, MATCH_MEMBER_DROP);
    EXPECT_EQ(Reports(0)[0].member, 2);
    m_table.Outbox().clear();

    const uint8_t entry[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    Take(0, Request(109, 23, kArcade, 1, Packed("HHZ", id, 24, 24u, entry)));
    EXPECT_EQ(Answer(0, 109), 1);
    ASSERT_EQ(Reports(0).size(), 1u);
    EXPECT_EQ(Reports(0)[0].flags, MATCH_NEXT_PERIOD);
    EXPECT_EQ(Reports(0)[0].table, std::string(24, '\0') + std::string(reinterpret_cast<const char*>(entry), 24));
    m_table.Outbox().clear();
    Take(0, Request(109, 24, kArcade, 1, Packed("HHZ", id, 1010, 24u, entry)));
    EXPECT_EQ(Answer(0, 109), 0) << "past the table's end";
    m_table.Outbox().clear();

    Take(0, Request(111, 25, kArcade, 1, Packed("H", id)));
    EXPECT_TRUE(m_table.Sessions().empty());
}

TEST_F(MatchTableTest, ASessionEndsAfterItsPlayTimeWithAllEnd)
{
    for (int c = 0; c < 2; ++c) {
        PartyJoinRecord r = Record(400 + c, 2);
        r.VsNum = 2;
        r.VsSec = 60;
        Join(c, r);
    }
    m_table.Pass(kSec);
    m_table.Outbox().clear();
    m_table.Pass(kSec + 119 * kSec);
    EXPECT_EQ(m_table.Sessions().size(), 1u);
    m_table.Pass(kSec + 120 * kSec);
    EXPECT_TRUE(m_table.Sessions().empty());
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(Reports(c).size(), 1u);
        EXPECT_EQ(Reports(c)[0].flags, MATCH_ALL_END);
    }
}

TEST_F(MatchTableTest, Exclude1KeepsTheLastSessionsMembersApart)
{
    Join(0, Record(500, 2));
    Join(1, Record(501, 2));
    m_table.Pass(kSec);
    const int32_t id = Answers(m_table)[0].session;
    Take(0, Request(111, 30, kArcade, 1, Packed("H", id)));
    Take(1, Request(111, 31, kArcade, 2, Packed("H", id)));
    ASSERT_TRUE(m_table.Sessions().empty());
    char cond[128];
    snprintf(cond, sizeof(cond),
             "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=%d,exclude2=0,bit=0,bitnum=0", id);
    Join(0, Record(500, 2, cond), 2 * kSec);
    Join(1, Record(501, 2), 2 * kSec);
    m_table.Pass(3 * kSec);
    EXPECT_TRUE(Answers(m_table).empty()) << "they just played together";
    Join(2, Record(502, 2), 3 * kSec);
    m_table.Pass(4 * kSec);
    EXPECT_EQ(Answers(m_table).size(), 2u);
}

TEST_F(MatchTableTest, CancelWithdrawsTheWaitingJoin)
{
    Join(0, Record(600, 2));
    Take(0, Request(116, 40, kArcade, 1, Packed("C", 0)));
    EXPECT_EQ(Answer(0, 116), 1);
    EXPECT_TRUE(m_table.JoinCount() == 0);
    m_table.Outbox().clear();
    Take(0, Request(116, 41, kArcade, 1, Packed("C", 0)));
    EXPECT_EQ(Answer(0, 116), 0);
}

// A pair's bind request (46) as its cabinet sends it: the pair's session (0: a pair with a CPU
// partner), its store's place, its text's sameplace and six stages of stageSec seconds.
std::string BindRequest(int conn, int32_t session, int32_t place, int samePlace, int32_t stageSec = 5)
{
    uint8_t zero[24] = {}, timeout[24] = {}, version[16] = {};
    for (int s = 0; s < 6; ++s) {
        timeout[4 * s] = uint8_t(stageSec);
    }
    char text[128] = {};
    snprintf(text, sizeof(text), "sameplace=%d,findteam=0,median1=0", samePlace);
    return Request(46, 10 + conn, kArcade, CabinetOf(conn),
                   Packed("HLLLHHBBBB16M128S", session, 0u, 0u, 0u, place, 0, 8u, zero, 24u, zero, 24u, zero, 24u,
                          timeout, version, text));
}

// A pair asks for its rivals' pair: both partners' requests (one session) wait until another
// pair's request comes, then every request of both pairs gets one bind id (never 0), and a partner
// asking later gets it at once. Pairs with a CPU partner (no session) bind with another pair;
// sameplace keeps a pair to its store; a request whose stages run out, or a malformed one, is
// answered "not found".
TEST_F(MatchTableTest, APairsBindWaitsForAnotherPairAndBothPairsShareItsId)
{
    // The bind answers to conn, in order: result, bind id.
    auto binds = [&](int conn) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const MatchOut& o : m_table.Outbox()) {
            int32_t result = -1, id = -1;
            if (o.conn == conn && uint8_t(o.message[NET_MSG_CODE_OFFSET]) == 46 &&
                UnPack(o.message.data() + NET_MSG_MIN, int(o.message.size()) - NET_MSG_MIN, "CH", &result, &id) == 1) {
                out.push_back({result, id});
            }
        }
        return out;
    };
    using Answers = std::vector<std::pair<int32_t, int32_t>>;
    Take(0, BindRequest(0, 100, 7, 1));
    Take(1, BindRequest(1, 100, 7, 1));
    EXPECT_TRUE(m_table.Outbox().empty()) << "the partners of one pair do not bind each other";
    Take(2, BindRequest(2, 200, 7, 1), kSec);
    const Answers first = binds(0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, 1);
    EXPECT_NE(first[0].second, 0);
    EXPECT_EQ(binds(1), first);
    EXPECT_EQ(binds(2), first);
    Take(3, BindRequest(3, 200, 7, 1), 2 * kSec);
    EXPECT_EQ(binds(3), first) << "the second pair's partner, later";

    Take(4, BindRequest(4, 0, 2, 1), 3 * kSec); // its own store only
    Take(5, BindRequest(5, 0, 3, 0), 3 * kSec);
    EXPECT_TRUE(binds(4).empty() && binds(5).empty()) << "another store's pair";
    Take(6, BindRequest(6, 0, 2, 0), 4 * kSec);
    ASSERT_EQ(binds(4).size(), 1u);
    EXPECT_EQ(binds(6), binds(4));
    EXPECT_NE(binds(4)[0].second, first[0].second) << "a bind of their own";
    EXPECT_TRUE(binds(5).empty());
    m_table.Pass(3 * kSec + 30 * kSec - 1);
    EXPECT_TRUE(binds(5).empty());
    m_table.Pass(3 * kSec + 30 * kSec);
    EXPECT_EQ(binds(5), (Answers{{0, 0}})) << "six stages of 5 s, no rivals' pair";

    Take(7, Request(46, 50, kArcade, 8, ""), 40 * kSec);
    EXPECT_EQ(binds(7), (Answers{{0, 0}})) << "malformed";
}

// When a pass next has something to do that no message asks for, on the table's own clock: the
// end of each waiting join's stage, a session's end, a pair's bind wait and its bound id, a
// counted log line; nothing in an empty table.
TEST_F(MatchTableTest, APassIsDueAtTheNextStageEndSessionEndBindWaitOrLogLine)
{
    EXPECT_EQ(m_table.Due(0), INT64_MAX);
    // Stages of 2, 0 and 3 s, in a league of its own: it waits for another human until 15 s.
    PartyJoinRecord lone = Record(500, 2);
    League(9, false)(lone);
    Stages({2, 0, 3, 0, 0, 0}, {2, 2, 2, 2, 2, 2})(lone);
    Join(0, lone, 10 * kSec);
    const struct {
        int64_t now, due;
    } kStageEnds[] = {
        {10 * kSec, 12 * kSec},     {12 * kSec - 1, 12 * kSec}, {12 * kSec, 15 * kSec},
        {15 * kSec - 1, 15 * kSec}, {15 * kSec, 15 * kSec},     {40 * kSec, 15 * kSec},
    };
    for (const auto& c : kStageEnds) {
        EXPECT_EQ(m_table.Due(c.now), c.due) << "at " << c.now;
    }
    // A pair of two rounds of 60 s forms at 11 s: its session ends at 131 s.
    for (int c = 1; c <= 2; ++c) {
        PartyJoinRecord r = Record(500 + c, 2);
        r.VsNum = 2;
        r.VsSec = 60;
        Join(c, r, 11 * kSec);
    }
    m_table.Pass(11 * kSec);
    ASSERT_EQ(m_table.Sessions().size(), 1u);
    EXPECT_EQ(m_table.Due(11 * kSec), 12 * kSec) << "the lone join's stage first";
    m_table.Pass(15 * kSec); // the lone join's stages ran out: refused, its line written at once
    EXPECT_EQ(m_table.JoinCount(), 0u);
    EXPECT_EQ(m_table.Due(15 * kSec), 131 * kSec);
    // A second refusal within the second: its line is due a second after the first.
    Take(3, Join128(Record(503, 7), 13, kArcade, CabinetOf(3)), 15 * kSec + 500000);
    EXPECT_EQ(m_table.Due(15 * kSec + 500000), 16 * kSec);
    m_table.Pass(16 * kSec);
    EXPECT_EQ(m_table.Due(16 * kSec), 131 * kSec);
    // A pair's bind wait of six stages of 5 s from 20 s; once another pair binds it (at 25 s), the
    // bound id is kept 60 s for the partners.
    Take(4, BindRequest(4, 100, 7, 0), 20 * kSec);
    EXPECT_EQ(m_table.Due(20 * kSec), 50 * kSec);
    Take(5, BindRequest(5, 200, 7, 0), 25 * kSec);
    EXPECT_EQ(m_table.Due(25 * kSec), 85 * kSec);
}

// The doubles road through the daemon: four cabinets of a store look for partners (pair joins
// of two), two pairs form; both cabinets of each pair ask for their rivals' pair with their pair's
// session and all four get one bind id; their bound joins (four members, the bind in the
// condition) meet in one party of the four, each pair's partners together in it.
TEST_F(MatchTableTest, TwoPairsOfAStoreBindAndMeetInOnePartyOfFour)
{
    auto answers = [&](int conn) {
        std::vector<JoinAnswer> out;
        for (const MatchOut& o : m_table.Outbox()) {
            JoinAnswer a;
            if (o.conn == conn && matchdtest::ReadJoinAnswer(o.message, &a)) {
                out.push_back(a);
            }
        }
        return out;
    };
    const char kPair[] = "sameplace=1,crossleague=1,sameteam=1,pollint=3,exclude1=0,exclude2=0,bit=0,bitnum=0";
    for (int c = 0; c < 4; ++c) {
        PartyJoinRecord r = Record(100 + c, 2, kPair);
        for (int st = 0; st < 6; ++st) {
            r.Timeout[st] = st < 4 ? 1 : 0; // the pair join's stages
        }
        Join(c, r, c * kSec / 4);
    }
    m_table.Pass(kSec);
    int32_t pairOf[4] = {};
    for (int c = 0; c < 4; ++c) {
        const std::vector<JoinAnswer> a = answers(c);
        ASSERT_EQ(a.size(), 1u) << c;
        ASSERT_EQ(a[0].result, 1);
        ASSERT_EQ(a[0].members, 2);
        pairOf[c] = a[0].session;
    }
    EXPECT_EQ(std::set<int32_t>(std::begin(pairOf), std::end(pairOf)).size(), 2u) << "two pairs";
    m_table.Outbox().clear();
    for (int c = 0; c < 4; ++c) {
        Take(c, BindRequest(c, pairOf[c], 0x10, 1), 2 * kSec);
    }
    int32_t bind = 0;
    for (const MatchOut& o : m_table.Outbox()) {
        int32_t result = 0, id = 0;
        ASSERT_EQ(UnPack(o.message.data() + NET_MSG_MIN, int(o.message.size()) - NET_MSG_MIN, "CH", &result, &id), 1);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(bind == 0 || id == bind) << "one bind id for both pairs";
        bind = id;
    }
    EXPECT_EQ(m_table.Outbox().size(), 4u);
    m_table.Outbox().clear();
    char bound[128] = {};
    snprintf(bound, sizeof(bound), "%s,bindid=%d,bindnum=1",
             "sameplace=6,crossleague=1,sameteam=1,pollint=3,exclude1=0,exclude2=0,bit=0,bitnum=0", bind);
    for (int c = 0; c < 4; ++c) {
        Join(c, Record(100 + c, 4, bound), 3 * kSec);
    }
    m_table.Pass(3 * kSec + kSec / 2);
    std::set<int32_t> parties;
    for (int c = 0; c < 4; ++c) {
        const std::vector<JoinAnswer> a = answers(c);
        ASSERT_EQ(a.size(), 1u) << c;
        EXPECT_EQ(a[0].result, 1);
        EXPECT_EQ(a[0].members, 4);
        EXPECT_EQ(std::count(std::begin(a[0].human), std::end(a[0].human), 1), 4) << "four humans";
        parties.insert(a[0].session);
    }
    EXPECT_EQ(parties.size(), 1u) << "one party of both pairs";

    // One partner leaves its pair's session before the other: it moved on with its partner into
    // the match, so the partner hears it leave, not quit (a quit would take the pair down).
    m_table.Outbox().clear();
    Take(0, Request(111, 21, ArcadeOf(0), CabinetOf(0), Packed("H", pairOf[0])));
    EXPECT_EQ(Answer(0, 111), 1);
    int partner = -1;
    for (int c = 1; c < 4; ++c) {
        partner = pairOf[c] == pairOf[0] ? c : partner;
    }
    ASSERT_GE(partner, 1);
    ASSERT_EQ(Reports(partner).size(), 1u);
    EXPECT_EQ(Reports(partner)[0].flags, MATCH_NEXT_MEMBER_LEAVE);
    EXPECT_EQ(Reports(partner)[0].session, pairOf[0]);
}

// Two pairs of a store whose bound joins come crossed (a cabinet of each pair, then the other
// cabinets) still sit pair by pair: each cabinet's partner at member own ^ 1, each pair in its own
// order. The cabinets tell their partner by the member number, so a pair split across the halves
// would play the match beside a rival.
TEST_F(MatchTableTest, ABoundPartySeatsEachPairsPartnersSideBySide)
{
    auto answer = [&](int conn, JoinAnswer* out) {
        for (const MatchOut& o : m_table.Outbox()) {
            if (o.conn == conn && matchdtest::ReadJoinAnswer(o.message, out)) {
                return true;
            }
        }
        return false;
    };
    const char kPair[] = "sameplace=1,crossleague=1,sameteam=1,pollint=3,exclude1=0,exclude2=0,bit=0,bitnum=0";
    for (int c = 0; c < 4; ++c) {
        PartyJoinRecord r = Record(100 + c, 2, kPair);
        for (int st = 0; st < 6; ++st) {
            r.Timeout[st] = st < 4 ? 1 : 0;
        }
        Join(c, r, c * kSec / 4);
    }
    m_table.Pass(kSec);
    int32_t pairOf[4] = {}, memberInPair[4] = {};
    for (int c = 0; c < 4; ++c) {
        JoinAnswer a;
        ASSERT_TRUE(answer(c, &a)) << c;
        ASSERT_EQ(a.result, 1);
        pairOf[c] = a.session;
        for (int m = 0; m < 2; ++m) {
            memberInPair[c] = a.cabinet[m] == CabinetOf(c) ? m : memberInPair[c];
        }
    }
    ASSERT_EQ(pairOf[0], pairOf[1]) << "the first two pair up";
    ASSERT_EQ(pairOf[2], pairOf[3]);
    m_table.Outbox().clear();
    for (int c = 0; c < 4; ++c) {
        Take(c, BindRequest(c, pairOf[c], 0x10, 1), 2 * kSec);
    }
    int32_t bind = 0;
    for (const MatchOut& o : m_table.Outbox()) {
        int32_t result = 0;
        ASSERT_EQ(UnPack(o.message.data() + NET_MSG_MIN, int(o.message.size()) - NET_MSG_MIN, "CH", &result, &bind), 1);
    }
    m_table.Outbox().clear();
    char bound[128] = {};
    snprintf(bound, sizeof(bound), "%s,bindid=%d,bindnum=1",
             "sameplace=6,crossleague=1,sameteam=1,pollint=3,exclude1=0,exclude2=0,bit=0,bitnum=0", bind);
    const int crossed[4] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        Join(crossed[i], Record(100 + crossed[i], 4, bound), 3 * kSec + i);
    }
    m_table.Pass(3 * kSec + kSec / 2);
    JoinAnswer a;
    ASSERT_TRUE(answer(0, &a));
    ASSERT_EQ(a.members, 4);
    int memberOf[4] = {-1, -1, -1, -1};
    for (int m = 0; m < 4; ++m) {
        for (int c = 0; c < 4; ++c) {
            memberOf[c] = a.cabinet[m] == CabinetOf(c) ? m : memberOf[c];
        }
    }
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const int partner = c ^ 1; // cabinets 0 and 1 are a pair, 2 and 3 the other
        EXPECT_EQ(memberOf[partner], memberOf[c] ^ 1) << "partners side by side";
        EXPECT_EQ(memberOf[c] & 1, memberInPair[c]) << "in the pair's own order";
    }
}

struct MalformedRow {
    const char* name;
    std::function<std::string(const PartyJoinRecord&)> make;
};

TEST_F(MatchTableTest, AMalformedJoinIsAnsweredWithStatusZero)
{
    const MalformedRow rows[] = {
        {"cut short", [](const PartyJoinRecord& r) { return Join128(r, 60, kArcade, 1).substr(0, 60); }},
        {"five members",
         [](PartyJoinRecord r) {
             r.MemberNum = 5;
             return Join128(r, 60, kArcade, 1);
         }},
        {"a pair without '='",
         [](PartyJoinRecord r) {
             snprintf(r.String, sizeof(r.String), "sameplace,pollint=10");
             return Join128(r, 60, kArcade, 1);
         }},
        {"a value that is not a number",
         [](PartyJoinRecord r) {
             snprintf(r.String, sizeof(r.String), "pollint=ten");
             return Join128(r, 60, kArcade, 1);
         }},
        {"a negative stage time",
         [](PartyJoinRecord r) {
             r.Timeout[2] = -1;
             return Join128(r, 60, kArcade, 1);
         }},
        {"a short block",
         [](const PartyJoinRecord& r) {
             uint8_t buf[NET_MSG_MAX];
             const int n = Pack(buf, sizeof(buf), NET_LAYOUT_HEADER "128ELLCLLLHHCCCHBBBBB32M128S", 0, 0, 0, 1, 0, 0, 0,
                                0, 2, 0, 4, 1200, 4u, r.Param, 24u, r.Range1, 24u, r.Range2, 24u, r.Timeout, 24u,
                                r.HumanNum, r.Version, r.String);
             NetMsgHeaderOf(buf)->Set(60, kArcade, 1, 0xFFFF, 255);
             return std::string(reinterpret_cast<const char*>(buf), size_t(n));
         }},
    };
    for (const MalformedRow& row : rows) {
        SCOPED_TRACE(row.name);
        Take(0, row.make(Record(700, 2)));
        std::map<int, JoinAnswer> a = Answers(m_table);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].result, 0);
        EXPECT_EQ(a[0].sendId, 60);
        EXPECT_TRUE(m_table.JoinCount() == 0);
    }
    const uint8_t shortest[5] = {0, 1, 0, 0, 0};
    EXPECT_FALSE(m_table.Take(0, shortest, 5, 0)) << "the framing ends the connection";
}

// Each join over a connection that owns its arcade of its own: the join table holds MAX_JOINS
// (the next arcade's first join finds no arcade holding two more than it), the session table
// MAX_SESSIONS.
TEST_F(MatchTableTest, JoinsAndSessionsAreBounded)
{
    for (int i = 0; i < CMatchTable::MAX_JOINS; ++i) {
        PartyJoinRecord r = Record(1000 + i, 2);
        r.League = i; // nobody meets
        snprintf(r.String, sizeof(r.String), "%s", kLeague);
        Take(i, Join128(r, 10 + i, kArcade + i, 1));
    }
    EXPECT_EQ(m_table.JoinCount(), size_t(CMatchTable::MAX_JOINS));
    EXPECT_TRUE(Answers(m_table).empty());
    Take(CMatchTable::MAX_JOINS, Join128(Record(5000, 2), 1, kArcade + CMatchTable::MAX_JOINS, 1));
    std::map<int, JoinAnswer> a = Answers(m_table);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[CMatchTable::MAX_JOINS].result, 0);

    wztest::StderrCapture err;
    CMatchTable sessions(3);
    std::set<int32_t> ids;
    for (int i = 0; i <= CMatchTable::MAX_SESSIONS; ++i) {
        PartyJoinRecord r = Record(9000 + i, 2);
        for (int s = 0; s < 6; ++s) {
            r.HumanNum[s] = 1;
        }
        const std::string m = Join128(r, 1, 0x100 + i, 1);
        sessions.Take(i, reinterpret_cast<const uint8_t*>(m.data()), int(m.size()), 0);
        sessions.Pass(kSec);
        for (const auto& [conn, x] : Answers(sessions)) {
            if (x.result == 1) {
                ids.insert(x.session);
            } else {
                EXPECT_EQ(conn, CMatchTable::MAX_SESSIONS) << "only the one past the bound is refused";
            }
        }
    }
    EXPECT_EQ(ids.size(), size_t(CMatchTable::MAX_SESSIONS));
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(sessions.Sessions().size(), size_t(CMatchTable::MAX_SESSIONS));
    // The sessions formed: one line at once, the rest counted into one a second later.
    sessions.Pass(2 * kSec + 1);
    const std::string log = err.Take();
    EXPECT_NE(log.find("MATCHD: 1 sessions formed, the last: session 1 of 1 humans in 2 seats\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("MATCHD: 2047 sessions formed, the last: session 2048 of 1 humans in 2 seats\n"),
              std::string::npos)
        << log;
}

// Joins from one connection: how many of its answers refused one.
int RefusalsIn(CMatchTable& t)
{
    int n = 0;
    for (const auto& o : t.Outbox()) {
        JoinAnswer a;
        n += matchdtest::ReadJoinAnswer(o.message, &a) && a.result == 0 ? 1 : 0;
    }
    t.Outbox().clear();
    return n;
}

TEST_F(MatchTableTest, OneCabinetWaitsWithOneJoinSoAnothersFindsRoom)
{
    wztest::StderrCapture err;
    constexpr int kJoins = 100000;
    int refused = 0;
    PartyJoinRecord r = Record(800, 2);
    for (int i = 0; i < kJoins; ++i) {
        Take(0, Join128(r, 1 + i % 60000, kArcade, 1));
        refused += RefusalsIn(m_table);
    }
    EXPECT_EQ(refused, kJoins - 1) << "each join replaced the one before, which was answered";
    EXPECT_EQ(m_table.JoinCount(), 1u);
    Take(1, Join128(Record(801, 2), 7, kArcade, 2));
    EXPECT_EQ(m_table.JoinCount(), 2u);
    m_table.Pass(kSec);
    std::map<int, JoinAnswer> a = Answers(m_table);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].result, 1);
    EXPECT_EQ(a[0].sendId, 1 + (kJoins - 1) % 60000) << "the last join of the cabinet";
    EXPECT_EQ(a[1].result, 1);
    // One line at once, then the rest counted into one line a second later.
    const std::string log = err.Take();
    EXPECT_NE(log.find("MATCHD: 1 joins refused, the last: 4660/1, replaced by the cabinet's next join"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("MATCHD: 99998 joins refused"), std::string::npos) << log;
}

TEST_F(MatchTableTest, AnotherConnectionCannotActForACabinet)
{
    Join(0, Record(810, 2));
    Join(1, Record(811, 2));
    m_table.Pass(kSec);
    const int32_t id = Answers(m_table)[0].session;
    ASSERT_NE(id, 0);
    Join(5, Record(815, 4)); // waits: nobody else wants four
    const uint8_t entry[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Row {
        const char* name;
        int code; // 0: no answer
        std::string message;
    } rows[] = {
        {"leave", 111, Request(111, 90, kArcade, 1, Packed("H", id))},
        {"period", 109, Request(109, 91, kArcade, 1, Packed("HHZ", id, 0, 8u, entry))},
        {"down", 0, Request(3, 0, kArcade, 1, Packed("HC", kArcade, 1))},
        {"cancel of a waiting join", 116, Request(116, 92, kArcade, CabinetOf(5), Packed("C", 0))},
        {"down of a waiting join", 0, Request(3, 0, kArcade, 1, Packed("HC", kArcade, CabinetOf(5)))},
        {"a join naming a waiting cabinet", 120, Join128(Record(899, 4), 93, kArcade, CabinetOf(5))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Take(2, row.message);
        if (row.code != 0) {
            EXPECT_EQ(Answer(2, row.code), 0) << "refused";
        }
        EXPECT_TRUE(Reports(0).empty());
        EXPECT_TRUE(Reports(1).empty());
        m_table.Outbox().clear();
        ASSERT_EQ(m_table.Sessions().size(), 1u);
        EXPECT_EQ(m_table.Sessions()[0].members[0].present, 1);
        EXPECT_EQ(m_table.JoinCount(), 1u);
    }
    // Over their own connections they can.
    Take(5, Request(116, 94, kArcade, CabinetOf(5), Packed("C", 0)));
    EXPECT_EQ(Answer(5, 116), 1);
    Take(0, Request(111, 95, kArcade, 1, Packed("H", id)));
    EXPECT_EQ(Answer(0, 111), 1);
    ASSERT_EQ(Reports(1).size(), 1u);
    EXPECT_EQ(Reports(1)[0].flags, MATCH_MEMBER_QUIT);
}

TEST_F(MatchTableTest, StageTimesAndSessionsAreCutToTheLongestMatch)
{
    wztest::StderrCapture err;
    PartyJoinRecord waits = Record(820, 4);
    for (int s = 0; s < 6; ++s) {
        waits.Timeout[s] = INT32_MAX;
    }
    Join(0, waits);
    // Six stages of at most 1,200 s.
    m_table.Pass(6 * 1200 * kSec - 1);
    EXPECT_EQ(RefusalsIn(m_table), 0);
    m_table.Pass(6 * 1200 * kSec);
    EXPECT_EQ(RefusalsIn(m_table), 1) << "its stages ran out";

    PartyJoinRecord longest = Record(821, 2);
    longest.VsNum = 255;
    longest.VsSec = 65535;
    Join(1, longest, 0);
    longest.UserId = 822;
    Join(2, longest, 0);
    m_table.Pass(0);
    ASSERT_EQ(m_table.Sessions().size(), 1u);
    m_table.Outbox().clear();
    // Four rounds of 1,200 s.
    m_table.Pass(4 * 1200 * kSec - 1);
    EXPECT_EQ(m_table.Sessions().size(), 1u);
    m_table.Pass(4 * 1200 * kSec);
    EXPECT_TRUE(m_table.Sessions().empty());
    ASSERT_EQ(Reports(1).size(), 1u);
    EXPECT_EQ(Reports(1)[0].flags, MATCH_ALL_END);
    EXPECT_TRUE(err.Contains("MATCHD: 1 joins cut to the longest match, the last: from 4660/1")) << err.Text();
}

TEST_F(MatchTableTest, APartyOneOfWhoseJoinsWentDuringThePassWaitsOn)
{
    Join(0, Record(830, 2));
    Join(1, Record(831, 2));
    const MatchSnapshot snapshot = m_table.Snapshot(kSec);
    Take(1, Request(116, 40, kArcade, CabinetOf(1), Packed("C", 0)));
    EXPECT_EQ(Answer(1, 116), 1) << "answered at once, while the pass runs";
    m_table.Outbox().clear();
    m_table.Apply(CMatchTable::Match(snapshot), kSec); // the cancelled join is still readable
    EXPECT_TRUE(Answers(m_table).empty());
    EXPECT_EQ(m_table.JoinCount(), 1u);
    Join(2, Record(832, 2), kSec);
    m_table.Pass(2 * kSec);
    std::map<int, JoinAnswer> a = Answers(m_table);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].session, a[2].session);
}

// ---- an arcade's own connection and the shares

constexpr int kA = 0x100, kB = 0x200, kC = 0x300;
// Peer hosts (IPv4 addresses, host order): 127.0.0.2 to 127.0.0.6.
constexpr uint32_t kH1 = 0x7F000002, kH2 = 0x7F000003, kH3 = 0x7F000004, kH4 = 0x7F000005, kH5 = 0x7F000006;

std::string KeepAlive(int arcade) { return Request(0, 0, arcade, 0, ""); }

// A join that meets nobody (its own league), or with humans 1 one that forms a session of its own
// at the next pass; its cabinet is its send id.
std::string Alone(int sendId, int arcade, int humans = 2)
{
    PartyJoinRecord r = Record(2000 + sendId, 2);
    r.League = 500 + sendId;
    snprintf(r.String, sizeof(r.String), "%s", kLeague);
    for (int s = 0; s < 6; ++s) {
        r.HumanNum[s] = humans;
    }
    return Join128(r, sendId, arcade, sendId);
}

// A table where connections 1 to 4 come from host 1 (1 and 2 own arcades A and B, 3 names many,
// 4 is a second voice of A), 5 from host 2 (owns C), and 6, 7 and 8 from hosts 3, 4 and 5 (each
// owns an arcade of its own).
struct HostsTable {
    explicit HostsTable(const CMatchTable::Limits& limits) : table(5, limits)
    {
        const struct {
            int conn;
            uint32_t host;
            std::vector<int> arcades;
        } peers[] = {
            {1, kH1, {kA}}, {2, kH1, {kB}},    {3, kH1, {0x900, 0x901}}, {4, kH1, {kA}},
            {5, kH2, {kC}}, {6, kH3, {0x600}}, {7, kH4, {0x700}},        {8, kH5, {0x800}},
        };
        for (const auto& p : peers) {
            table.Opened(p.conn, p.host);
            for (int arcade : p.arcades) {
                Take(p.conn, KeepAlive(arcade));
            }
        }
    }
    void Take(int conn, const std::string& m)
    {
        ASSERT_TRUE(table.Take(conn, reinterpret_cast<const uint8_t*>(m.data()), int(m.size()), 0));
    }
    // The send ids of the join answers since the last call, refused and formed.
    void Answered(std::vector<int>* refused, std::vector<int>* formed)
    {
        for (const MatchOut& o : table.Outbox()) {
            JoinAnswer a;
            if (matchdtest::ReadJoinAnswer(o.message, &a)) {
                (a.result == 1 ? formed : refused)->push_back(a.sendId);
            }
        }
        table.Outbox().clear();
    }
    CMatchTable table;
};

struct ShareStep {
    int conn, arcade, sendId;
};

// Six joins, four a host: a host's share counts every connection and arcade of it (owners, one
// naming many, a second voice); in the full table a join takes the place of the newest of the
// host holding the most, when that holds two more than the newcomer's host (of hosts holding as
// many, the lowest address's), else it is refused.
TEST(MatchShares, AHostHoldsItsShareOfJoinsWhateverItsConnectionsAndAFullTableMakesRoomForAHostHoldingFewer)
{
    CMatchTable::Limits limits;
    limits.joins = 6;
    limits.shareJoins = 4;
    const struct {
        const char* name;
        std::vector<ShareStep> steps;
        std::vector<int> refused; // in the order refused
    } rows[] = {
        {"a host at its share over its four connections and four arcades",
         {{1, kA, 11}, {2, kB, 12}, {3, 0x902, 13}, {4, kA, 14}, {3, 0x903, 15}},
         {15}},
        {"the host holding two more gives its newest, one holding one more does not",
         {{1, kA, 11},
          {2, kB, 12},
          {3, 0x902, 13},
          {4, kA, 14},
          {5, kC, 21},
          {5, kC, 22},     // full: host 1 holds 4, host 2 2
          {6, 0x600, 31},  // host 1 4, host 3 0: host 1's newest goes
          {5, kC, 23},     // host 1 3, host 2 2: refused
          {6, 0x600, 32},  // host 1 3, host 3 1: host 1's newest goes
          {7, 0x700, 41},  // hosts 1, 2 and 3 hold 2 each, host 4 none: host 1's newest goes
          {6, 0x600, 33}}, // host 3 2, none holds 4: refused
         {14, 23, 13, 12, 33}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HostsTable t(limits);
        std::vector<int> refused, formed;
        for (const ShareStep& step : row.steps) {
            t.Take(step.conn, Alone(step.sendId, step.arcade));
        }
        t.Answered(&refused, &formed);
        EXPECT_EQ(refused, row.refused);
        EXPECT_EQ(t.table.JoinCount(), std::min<size_t>(6, row.steps.size() - row.refused.size()));
    }
}

// Eight sessions, a host's share four: a party is formed while its hosts hold fewer sessions
// than their share and than are free. Host 1 forms 4 of 8 free over its four connections, then
// holds its share; host 2 2 (holding 2 of 2 free), host 3 1 (1 of 1), host 4 the last; host 5
// finds the table full.
TEST(MatchShares, APartyIsFormedWhileItsHostsHoldFewerSessionsThanTheirShareAndThanAreFree)
{
    CMatchTable::Limits limits;
    limits.sessions = 8;
    limits.hostSessions = 4;
    HostsTable t(limits);
    const ShareStep steps[] = {{1, kA, 1},     {2, kB, 2},     {3, 0x902, 3},  {4, kA, 4},
                               {1, kA, 5},     {5, kC, 21},    {5, kC, 22},    {5, kC, 23},
                               {6, 0x600, 31}, {6, 0x600, 32}, {7, 0x700, 41}, {8, 0x800, 51}};
    for (const ShareStep& step : steps) {
        t.Take(step.conn, Alone(step.sendId, step.arcade, 1));
    }
    t.table.Pass(kSec);
    std::vector<int> refused, formed;
    t.Answered(&refused, &formed);
    EXPECT_EQ(formed, (std::vector<int>{1, 2, 3, 4, 21, 22, 31, 41}));
    EXPECT_EQ(refused, (std::vector<int>{5, 23, 32, 51}));
    EXPECT_EQ(t.table.Sessions().size(), 8u);
}

// What a connection did: it named an arcade at a time (in tenths of a second), or ended.
struct Event {
    int conn;
    uint32_t host;
    int arcade; // 0: the connection ends
    int tenths;
};

// A squatter on host 2 that connects anew every 0.25 s, from 0.25 s to 6 s, each connection
// naming A and the one before it ending; the owner (connection 1, host 1) names A at 0 s, its link
// drops at 1 s, and it comes back at 5 s over connection 100.
std::vector<Event> ReconnectingSquatter()
{
    std::vector<Event> events = {{1, kH1, kA, 0}};
    for (int k = 1; k <= 24; ++k) {
        const int tenths = (k * 25 + 5) / 10; // 0.25 s apart, on the test's tenths
        if (tenths == 10) {
            events.push_back({1, kH1, 0, 10});
        }
        if (tenths == 50) {
            events.push_back({100, kH1, kA, 50});
        }
        events.push_back({1000 + k, kH2, kA, tenths});
        if (k > 1) {
            events.push_back({1000 + k - 1, kH2, 0, tenths});
        }
    }
    return events;
}

// Who owns arcade A after messages (a keep-alive naming an arcade) and ends of connections. The
// owner's keep-alive is due 10 s after its last message.
TEST(MatchShares, AnArcadePassesOnlyToAConnectionOfItsHostThatFirstSpokeOnceItsOwnerHadGone)
{
    const struct {
        const char* name;
        std::vector<Event> events;
        int owner;
    } rows[] = {
        {"the first that names it alone", {{1, kH1, kA, 0}, {2, kH2, kA, 1}}, 1},
        {"not one of its host that named it while the owner's link stood, after the owner's last message",
         {{1, kH1, kA, 0}, {2, kH1, kA, 1}, {1, kH1, 0, 2}},
         -1},
        {"the owner's return after its close", {{1, kH1, kA, 0}, {2, kH2, kA, 1}, {1, kH1, 0, 2}, {3, kH1, kA, 3}}, 3},
        {"not another host's after the close", {{1, kH1, kA, 0}, {1, kH1, 0, 1}, {2, kH2, kA, 2}}, -1},
        {"the owner's return while its old link stood silent past its keep-alive",
         {{1, kH1, kA, 0}, {3, kH1, kA, 101}, {1, kH1, 0, 401}},
         3},
        {"not one of its host that came as the keep-alive fell due",
         {{1, kH1, kA, 0}, {3, kH1, kA, 100}, {1, kH1, 0, 401}},
         -1},
        {"an owner naming another arcade gives it up, not to one that named it before",
         {{1, kH1, kA, 0}, {2, kH1, kA, 1}, {1, kH1, kB, 2}},
         -1},
        {"then its host's next one gets it", {{1, kH1, kA, 0}, {2, kH1, kA, 1}, {1, kH1, kB, 2}, {3, kH1, kA, 3}}, 3},
        {"one that names many from the first owns none", {{1, kH1, kB, 0}, {1, kH1, kA, 0}}, -1},
        {"the second voice's own close: the owner keeps it", {{1, kH1, kA, 0}, {2, kH1, kA, 1}, {2, kH1, 0, 2}}, 1},
        {"nobody names it any more: another host's next one does not get it, its own host's does",
         {{1, kH1, kA, 0}, {1, kH1, 0, 1}, {2, kH2, kA, 2}, {2, kH2, 0, 3}, {3, kH2, kA, 4}, {4, kH1, kA, 5}},
         4},
        {"a squatter of another host reconnecting every 0.25 s loses to the owner's return", ReconnectingSquatter(),
         100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CMatchTable t(1);
        std::set<int> seen;
        for (const Event& e : row.events) {
            const int64_t at = int64_t(e.tenths) * kSec / 10;
            if (e.arcade == 0) {
                t.Closed(e.conn, at);
                continue;
            }
            if (seen.insert(e.conn).second) {
                t.Opened(e.conn, e.host);
            }
            const std::string m = KeepAlive(e.arcade);
            ASSERT_TRUE(t.Take(e.conn, reinterpret_cast<const uint8_t*>(m.data()), int(m.size()), at));
            if (row.events.size() > 20 && e.conn > 1000) {
                EXPECT_EQ(t.OwnerOf(kA), e.tenths < 10 ? 1 : e.tenths < 50 ? -1 : 100) << "at " << e.tenths;
            }
        }
        EXPECT_EQ(t.OwnerOf(kA), row.owner);
    }
}

// What a connection has shown, by the table's four standings.
TEST(MatchShares, AConnectionsStandingIsWhetherItOwnsAnArcadeAndHoldsJoinsOrSessions)
{
    CMatchTable t(1);
    const struct {
        int conn;
        std::vector<std::string> messages;
        CMatchTable::Standing standing;
    } rows[] = {
        {1, {KeepAlive(kA), Alone(1, kA)}, CMatchTable::STANDING_MASTER},
        {2, {KeepAlive(kB)}, CMatchTable::STANDING_OWNER},
        {3, {KeepAlive(kA), Alone(2, kA)}, CMatchTable::STANDING_HOLDS}, // a second voice of A
        {4, {KeepAlive(kA)}, CMatchTable::STANDING_NONE},
        {5, {}, CMatchTable::STANDING_NONE}, // never spoke
    };
    for (const auto& row : rows) {
        for (const std::string& m : row.messages) {
            ASSERT_TRUE(t.Take(row.conn, reinterpret_cast<const uint8_t*>(m.data()), int(m.size()), 0));
        }
    }
    for (const auto& row : rows) {
        EXPECT_EQ(t.StandingOf(row.conn), row.standing) << row.conn;
    }
    // A session held, no join waiting: still holds.
    const std::string formed = Alone(3, kB, 1);
    ASSERT_TRUE(t.Take(2, reinterpret_cast<const uint8_t*>(formed.data()), int(formed.size()), 0));
    t.Pass(kSec);
    ASSERT_EQ(t.Sessions().size(), 1u);
    EXPECT_EQ(t.StandingOf(2), CMatchTable::STANDING_MASTER);
}

TEST(MatchConditions, KeysAndTheirDefaults)
{
    MatchConditions c;
    ASSERT_TRUE(MatchConditions_Parse("sameplace=1,crossleague=1,sameteam=0,pollint=7,exclude1=99,exclude2=1,bit=12,"
                                      "bitnum=2,bindid=5,bindnum=1,future=3",
                                      &c));
    const int32_t got[] = {c.sameplace, c.crossleague, c.sameteam, c.pollint, c.exclude1,
                           c.exclude2,  c.bit,         c.bitnum,   c.bindid,  c.bindnum};
    const int32_t want[] = {1, 1, 0, 7, 99, 1, 12, 2, 5, 1};
    for (size_t i = 0; i < sizeof(want) / sizeof(want[0]); ++i) {
        EXPECT_EQ(got[i], want[i]) << i;
    }
    ASSERT_TRUE(MatchConditions_Parse("", &c));
    EXPECT_EQ(c.pollint, 10);
    EXPECT_EQ(c.sameteam, 1);
    for (const char* bad : {"pollint=", "=3", "pollint=3x", "pollint=99999999999", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(MatchConditions_Parse(bad, &c)) << (bad ? bad : "null");
    }
    EXPECT_FALSE(MatchConditions_Parse(std::string(128, 'a').c_str(), &c));
}

} // namespace
