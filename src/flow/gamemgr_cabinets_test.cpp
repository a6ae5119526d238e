// gamemgr_cabinets_test.cpp -- one LEAGUE VS between two cabinet processes on the stand-in battle
// relay: both draw the same schedule and answer types and play the master's questions, run each
// command only after their own wait, reach the same scores and put the result into both players'
// records; the master's reports of the drawn questions (command 169) reach the store master. The
// relay holds records back and lets them go reversed.
//
// The test program runs itself as each cabinet (VsCabinetProcess.Run, skipped unless the parent
// hands it WZ_VS_CABINET="<port> <index> <result file>"). The cabinets' frames go in lock-step
// (cabinets_testing.h); through the VS their clocks move a frame's time a frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <time.h>

#include "flow/vsmatch_testing.h"
#include "game/cabinets_testing.h"
#include "game/netcheckmgr_task.h"
#include "gameparam/cpuparam.h"
#include "hostsim/master/battlerelay.h"
#include "netcmd/netrecords.h"
#include "testing/testing.h"

namespace {

using cabinettest::LinesOf;
using cabinettest::Starting;

constexpr int32_t kSession = 0x5A5A;
constexpr int32_t kReadyMark = 996, kStartedMark = 997, kDoneMark = 998;
constexpr uint64_t kSeeds[4] = {0x0123456789ABCDEFull, 0x1111222233334444ull, 0x5555666677778888ull, 9};
constexpr int32_t kGenreOf[4] = {2, 5, 1, 7}; // each member's pick
// Six bomb quizzes (kind 2) of VS table entry 1 (member 2's seed), one pick a side.
const vstest::VsRig::Setup kSetup = {/*kind*/ 2, /*quizzes*/ 6, /*picks*/ 1, /*vs*/ 1};
constexpr int64_t kVsFrames = 9000;    // a VS takes about 1400 frames
constexpr int64_t kReleaseFrames = 15; // held records go every 250 ms

// --- one cabinet

class VsCabinet {
public:
    explicit VsCabinet(const cabinettest::CabinetArgs& args) : m_rig(kSetup), m_out(args.out), m_link(args) {}
    int Run()
    {
        std::ofstream out(m_out);
        if (!m_link.JoinParty(m_clock, out)) {
            return 1;
        }
        PartyMemberTable t;
        PartySession_GetMembers(&t);
        const int32_t own = t.OwnMember;
        const int32_t rival = cabinettest::OtherHuman(t);
        if (rival < 0) {
            out << "no rival\n";
            return 1;
        }
        // The lower member number is the VS master. Both managers exist before either announces
        // a mode's end: the game flows start the VS in step.
        m_rig.Seat({own, rival, false, own < rival, kGenreOf[own], kGenreOf[rival]});
        if (!Handshake(kReadyMark, own, rival)) {
            out << "no ready\n";
            return 1;
        }
        m_rig.Start();
        if (!Handshake(kStartedMark, own, rival)) {
            out << "no start\n";
            return 1;
        }
        out << "member " << own << "\nvs rival " << rival << "\nseed " << m_rig.StartSeed() << "\n";
        const bool ended = Play();
        Report(out, own, rival);
        if (NetCheckMgr_IsDown() != 0) {
            out << "reason " << g_pNetCheckMgr->m_Reason << "\n"; // the parent judges it
            return 0;
        }
        if (!ended) {
            out << "stuck " << GameMgr::ModeName(m_rig.M().m_Mode) << " " << m_rig.M().m_Step << "\n";
            return 1;
        }
        PartySession_SendReflectData(REFLECT_TM_SEQUENCE, kDoneMark, own, 0, 0, 0, 0);
        if (!m_link.Until([] { return PartySession_GetState() == PTSSN_IDLE && !PartySession_IsSessionOpen(); },
                          3600)) {
            out << "no end\n";
            return 1;
        }
        out << "done\n";
        return 0;
    }

private:
    // Sends the mark and waits for the rival's (the condition is asked again after it held).
    bool Handshake(int32_t mark, int32_t own, int32_t rival)
    {
        PartySession_SendReflectData(REFLECT_TM_SEQUENCE, mark, own, 0, 0, 0, 0);
        bool seen = false;
        return m_link.Until([&] {
            int32_t w[3];
            while (!seen && PartySession_GetTMSequence(w) != 0) {
                seen = w[0] == mark && w[1] == rival;
            }
            return seen;
        });
    }
    // Frames until the VS handed back: the clock moves a frame's time, the link's frame, the quiz
    // manager's and the match's. Each command run is checked against its wait.
    bool Play()
    {
        for (int64_t frame = 0; !m_rig.Ended() && NetCheckMgr_IsDown() == 0 && !m_link.Lost() && frame < kVsFrames;
             ++frame) {
            m_clock.Advance(cabinettest::kFrameUs);
            m_link.Frame();
            m_rig.Frame();
            for (const vstest::VsRig::Ran& r : m_rig.TakeRan()) {
                m_early += r.after > r.wait ? 0 : 1;
                m_waits.insert(int32_t(r.wait));
                ++m_commands;
            }
        }
        return m_rig.Ended();
    }
    void Report(std::ofstream& out, int32_t own, int32_t rival)
    {
        GameMgr& m = m_rig.M();
        out << "down " << NetCheckMgr_IsDown() << "\n";
        const RoundSchedule& s = m.m_Schedule[kSetup.vs];
        out << "schedule";
        for (int32_t i = 0; i < s.count; ++i) {
            out << " " << s.genre[i] << ":" << s.owner[i];
        }
        out << "\nmodes";
        for (int32_t mode : m_rig.Modes()) {
            out << " " << GameMgr::ModeName(mode);
        }
        out << "\n";
        for (const vstest::VsRig::Quiz& q : m_rig.Quizzes()) {
            out << "quiz " << q.no << " " << q.type << " " << q.genre << " " << q.level << " " << q.setting << " "
                << q.id << " " << q.seed << " " << q.bonus << " " << q.last << " " << q.answerType << "\n";
        }
        out << "score " << GameMgr_GetMyScore() << " " << GameMgr_GetRivalScore() << "\noutcome "
            << m.m_ScoreAdd.m_VsOutcome << "\n";
        // The VS result in the own record and in the rival's seat record; both players'
        // two-player statistics of the kind.
        const CPlayerData* records[2] = {&m_rig.Context().Me(), &m_rig.Context().Seat(rival)};
        const char* names[2] = {"record own", "record rival"};
        for (int32_t r = 0; r < 2; ++r) {
            const CQuizPlayData& d = records[r]->m_ServData.m_Quiz[kSetup.kind];
            const VSKindPlayData& v = records[r]->m_aTwoPlayerStats.Rec[kSetup.kind];
            out << names[r] << " " << d.HumanPlayNum.Value << " " << d.HumanWinNum.Value << " " << d.HumanLoseNum.Value
                << " " << d.CpuPlayNum.Value << " " << v.Answer.Number << " " << v.Answer.Right << "\n";
        }
        out << "commands " << m_commands << "\nearly " << m_early << "\nwaits ";
        for (int32_t w : m_waits) {
            out << (w == *m_waits.begin() ? "" : " ") << w;
        }
        out << "\n";
        (void)own;
    }

    wztest::ScopedManualClock m_clock{int64_t(1236182523) * netcmdtest::kSec};
    vstest::VsRig m_rig;
    std::string m_out;
    cabinettest::CabinetLink m_link;
    int32_t m_commands = 0;
    int32_t m_early = 0; // commands run before their wait had passed
    std::set<int32_t> m_waits;
};

TEST(VsCabinetProcess, Run)
{
    cabinettest::RunCabinetProcess<VsCabinet>("WZ_VS_CABINET", "a cabinet of VsCabinets runs here, started by it");
}

// --- the parent

std::vector<int32_t> Ints(const std::string& line)
{
    std::istringstream in(line);
    std::vector<int32_t> v;
    for (int64_t x; in >> x;) {
        v.push_back(int32_t(x));
    }
    return v;
}

// The 24 bytes of a drawn question's report, inflated: league, level, question id.
std::vector<int64_t> Report169(const std::string& message)
{
    const std::string body = netcmdtest::CodeAndBody({0, 0, message});
    if (body.size() < 8) {
        return {};
    }
    const size_t packed = size_t(uint8_t(body[6])) << 8 | uint8_t(body[7]);
    uint8_t plain[64];
    uLongf n = sizeof(plain);
    if (body.size() != 8 + packed ||
        uncompress(plain, &n, reinterpret_cast<const Bytef*>(body.data() + 8), uLong(packed)) != Z_OK || n != 24) {
        return {};
    }
    std::vector<int64_t> v;
    for (int32_t k = 0; k < 3; ++k) {
        uint64_t x = 0;
        for (int32_t b = 0; b < 8; ++b) {
            x = x << 8 | plain[k * 8 + b];
        }
        v.push_back(int64_t(x));
    }
    return v;
}

// The store master and its relay (session, seeds, round trips of 30 and 50 ms), two cabinet
// processes; their lines by member number once both have ended.
class VsCabinets : public testing::Test {
protected:
    VsCabinets() : m_relay(m_master, Config()) {}
    static CBattleRelay::Config Config()
    {
        CBattleRelay::Config c;
        c.sessionId = kSession;
        c.humans = 2;
        for (int32_t m = 0; m < 4; ++m) {
            c.seeds[m] = kSeeds[m];
        }
        c.memberOfJoin[0] = 1; // the first to join becomes member 1
        c.memberOfJoin[1] = 0;
        return c;
    }
    void SetUp() override
    {
        m_master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}}); // the link's status probe
        m_relay.SetRtt(0, 0, 30000);
        m_relay.SetRtt(1, 0, 50000);
        m_relay.Hold(true, {REFLECT_PROFILE});
        for (int32_t k = 0; k < 2; ++k) {
            ASSERT_TRUE(m_procs.Spawn());
        }
        // The profiles wait until both cabinets have sent theirs.
        EXPECT_TRUE(StepUntil([&] { return Count(REFLECT_PROFILE) == 2; }, cabinettest::kJoinFrames));
        m_relay.Release();
    }
    int32_t Count(int32_t kind)
    {
        int32_t n = 0;
        for (const auto& r : m_relay.Records()) {
            n += r.kind == kind ? 1 : 0;
        }
        return n;
    }
    // The cabinets' handshake and end marks sent (the genre select's records share their kind).
    int32_t Marks()
    {
        int32_t n = 0;
        for (const auto& r : m_relay.Records()) {
            const int32_t mark = r.Value(0);
            const bool isMark = mark == kReadyMark || mark == kStartedMark || mark == kDoneMark;
            n += r.kind == REFLECT_TM_SEQUENCE && isMark ? 1 : 0;
        }
        return n;
    }
    bool StepUntil(const std::function<bool()>& cond, int64_t frames)
    {
        return m_procs.StepUntil([&](int64_t) { return cond(); }, frames);
    }
    // Both cabinets ended well; their lines by member number.
    std::map<int32_t, std::vector<std::string>> Ended()
    {
        auto lines = m_procs.Ended();
        EXPECT_EQ(lines.size(), 2u) << "a member line from each";
        return lines;
    }

    wztest::TempDir m_dir;
    CFakeStoreMaster m_master;
    CBattleRelay m_relay;
    cabinettest::CabinetProcs m_procs{"WZ_VS_CABINET", "VsCabinetProcess.Run", m_dir.Path(), m_master, &m_relay};
};

TEST_F(VsCabinets, TwoCabinetsPlayOneLeagueVsInStep)
{
    // Through the VS the relay holds the mode ends, presses and declarations back and lets them
    // go every 15 frames (250 ms), the last first: late, and reordered between the cabinets and
    // against the records it lets through (commands, verdicts).
    const std::vector<int32_t> held = {REFLECT_GMMGR_MODEEND, REFLECT_MASTER_HTIME, REFLECT_SLAVE_HTIME,
                                       REFLECT_MASTER_QFINISH, REFLECT_SLAVE_QFINISH};
    m_relay.Hold(true, held);
    // Two handshakes and the end: three marks a cabinet.
    EXPECT_TRUE(m_procs.StepUntil(
        [&](int64_t frame) {
            if (frame % kReleaseFrames == 0) {
                m_relay.Release(true);
                m_relay.Hold(true, held);
            }
            return Marks() == 6;
        },
        kVsFrames + 3600));
    m_relay.Hold(false);
    m_relay.Release();
    const int32_t ranks[4] = {1, 2, 3, 4};
    m_relay.PushReport(0, 0x10, 0, 4, ranks, "");
    auto lines = Ended();
    ASSERT_EQ(lines.size(), 2u);
    const auto& a = lines[0]; // the master
    const auto& b = lines[1];
    for (const auto* l : {&a, &b}) {
        EXPECT_EQ(Starting(*l, "down "), std::vector<std::string>{"0"});
        EXPECT_EQ(Starting(*l, "done").size(), 1u);
        EXPECT_EQ(Starting(*l, "early "), std::vector<std::string>{"0"}) << "a command ran before its wait";
        ASSERT_EQ(Starting(*l, "commands ").size(), 1u);
        EXPECT_GT(std::stoi(Starting(*l, "commands ")[0]), 0);
        ASSERT_EQ(Starting(*l, "seed ").size(), 1u);
        EXPECT_EQ(Starting(*l, "seed ")[0], std::to_string(kSeeds[2])) << "LEAGUE entry 1: member 2's seed";
    }
    // 16 ms before any measurement and the least wait after one, never less (the others follow
    // the round trips the members measure on their clocks; the tutorial's banks take their frames,
    // so the first command may already follow a measurement).
    for (const auto* l : {&a, &b}) {
        ASSERT_EQ(Starting(*l, "waits ").size(), 1u);
        const std::string waits = Starting(*l, "waits ")[0];
        EXPECT_GE(std::stoi(waits.substr(0, waits.find(' '))), 16000) << waits;
    }
    // The same schedule (owners by member number), modes and questions on both.
    EXPECT_EQ(Starting(a, "schedule"), Starting(b, "schedule"));
    EXPECT_EQ(Starting(a, "modes"), Starting(b, "modes"));
    const std::vector<std::string> quizzes = Starting(a, "quiz ");
    EXPECT_EQ(Starting(b, "quiz "), quizzes);
    ASSERT_EQ(quizzes.size(), 6u);
    const std::vector<int32_t> schedule = [&] {
        std::vector<int32_t> out;
        std::istringstream in(Starting(a, "schedule")[0]);
        for (std::string cell; in >> cell;) {
            out.push_back(std::stoi(cell.substr(0, cell.find(':'))));
            out.push_back(std::stoi(cell.substr(cell.find(':') + 1)));
        }
        return out;
    }();
    ASSERT_EQ(schedule.size(), 12u);
    // The picks first, the master's (member 0, side A on a full tie) before the slave's.
    EXPECT_EQ(std::vector<int32_t>(schedule.begin(), schedule.begin() + 4),
              (std::vector<int32_t>{kGenreOf[0], 0, kGenreOf[1], 1}));

    // Answer types: kind 2's drawn at quiz 1 (never the plain one) and kept; a drawn one asks
    // for format 15, the plain one for 1 or 7. Scores by the script.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 6; ++i) {
        const std::vector<int32_t> q =
            Ints(quizzes[size_t(i)]); // no type genre level setting id seed bonus last answer
        ASSERT_EQ(q.size(), 10u);
        SCOPED_TRACE("quiz " + std::to_string(i));
        EXPECT_EQ(q[0], i);
        EXPECT_EQ(q[1], 2);
        EXPECT_EQ(q[2], schedule[size_t(2 * i)]);
        EXPECT_EQ(q[7], 0) << "no bonus in kind 2";
        EXPECT_EQ(q[8], i == 5 ? 1 : 0);
        EXPECT_EQ(q[9] != 0, i >= 1);
        if (i >= 2) {
            EXPECT_EQ(q[9], std::stoi(Starting(a, "quiz ")[1].substr(Starting(a, "quiz ")[1].rfind(' ') + 1)));
        }
        const int32_t id = q[5];
        ASSERT_EQ(id / 1000000, 1);
        const int32_t format = vstest::FormatOf(id % 1000000);
        if (q[9] != 0) {
            EXPECT_EQ(format, 15);
        } else {
            EXPECT_TRUE(format == 1 || format == 7) << format;
        }
        ids.push_back(id);
    }
    const vstest::ScriptResult expected = vstest::Expected(ids, 2);
    const int32_t* score = expected.score;
    const int32_t* right = expected.right;
    EXPECT_EQ(Starting(a, "score "),
              std::vector<std::string>{std::to_string(score[0]) + " " + std::to_string(score[1])});
    EXPECT_EQ(Starting(b, "score "),
              std::vector<std::string>{std::to_string(score[1]) + " " + std::to_string(score[0])});
    const int32_t o = score[0] > score[1] ? 1 : score[0] < score[1] ? 0 : 2; // the master's outcome
    const int32_t mirrored = o == 2 ? 2 : 1 - o;
    EXPECT_EQ(Starting(a, "outcome "), std::vector<std::string>{std::to_string(o)});
    EXPECT_EQ(Starting(b, "outcome "), std::vector<std::string>{std::to_string(mirrored)});
    // Both records on both cabinets: one human VS (won, lost), six quizzes and the right answers.
    auto record = [&](int32_t outcome, int32_t rights) {
        return "1 " + std::to_string(outcome == 1 ? 1 : 0) + " " + std::to_string(outcome == 0 ? 1 : 0) + " 0 6 " +
               std::to_string(rights);
    };
    EXPECT_EQ(Starting(a, "record own "), std::vector<std::string>{record(o, right[0])});
    EXPECT_EQ(Starting(a, "record rival "), std::vector<std::string>{record(mirrored, right[1])});
    EXPECT_EQ(Starting(b, "record own "), std::vector<std::string>{record(mirrored, right[1])});
    EXPECT_EQ(Starting(b, "record rival "), std::vector<std::string>{record(o, right[0])});

    // The master alone reported each drawn question: league 0, its index level, its id.
    const auto reports = m_master.RequestsOf(169);
    ASSERT_EQ(reports.size(), 6u);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(m_relay.MemberOfPeer(reports[i].peer), 0) << i;
        EXPECT_EQ(Report169(reports[i].message), (std::vector<int64_t>{0, vstest::IndexLevelOf(ids[i]), ids[i]})) << i;
    }
}

// The slave's first declaration lost at the relay: no cabinet moves past the first question; the
// master's 10 s watchdog takes it down, the slave goes down on its unanswered record or its own
// watchdog.
TEST_F(VsCabinets, ALostDeclarationTakesBothCabinetsDown)
{
    m_relay.DropNext(REFLECT_SLAVE_QFINISH, 1);
    // The two handshakes, then the cabinets end by themselves.
    EXPECT_TRUE(StepUntil([&] { return Marks() == 4; }, 3600));
    auto lines = Ended();
    ASSERT_EQ(lines.size(), 2u);
    for (int32_t m = 0; m < 2; ++m) {
        SCOPED_TRACE("member " + std::to_string(m));
        const auto& l = lines[m];
        EXPECT_EQ(Starting(l, "down "), std::vector<std::string>{"1"});
        EXPECT_EQ(Starting(l, "quiz ").size(), 1u) << "the first question only";
        EXPECT_TRUE(Starting(l, "done").empty());
    }
    EXPECT_EQ(Starting(lines[0], "reason "), std::vector<std::string>{std::to_string(NETDOWN_QUIZ)});
    EXPECT_THAT(Starting(lines[1], "reason "),
                testing::ElementsAre(testing::AnyOf(std::to_string(NETDOWN_QUIZ), std::to_string(NETDOWN_PTSSNREF))));
    const auto drops = m_relay.Records();
    EXPECT_EQ(std::count_if(drops.begin(), drops.end(), [](const CBattleRelay::Record& r) { return r.dropped; }), 1);
}

} // namespace
