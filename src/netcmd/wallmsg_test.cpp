// wallmsg_test.cpp -- the in-store messages: the senders of each role and their pool, what a
// received message does by type, role and mode, and two cabinets on one store master
#include "netcmd/wallmsg.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/sysinfo.h"
#include "hostsim/master/framebarrier.h"
#include "netcmd/netcmd_testing.h"
#include "netcmd/netport.h"

namespace {

constexpr int32_t kLive = 1, kDaredazuv = 2;
constexpr int32_t kAttract = 2, kGame = 3;

int32_t Word(const uint8_t* body, int n)
{
    int32_t v;
    memcpy(&v, body + 4 * n, sizeof(v));
    return v;
}
void PutWord(uint8_t* body, int n, int32_t v) { memcpy(body + 4 * n, &v, sizeof(v)); }

// What the attract mode, the local events and today's quiz were told.
struct Screens {
    int32_t canFollow = 1, modeLive = 1, modeDaredazuv = kAttract;
    int32_t startType = 0, follow = 0, rankingPage = 0, demo = -1, line = -1, quizId = -1;
    int32_t eventNo = -1, storeEventNo = -1, dateKey = 0;
};
Screens g_screens;

const WallMsgServices kScreens = {
    [] { return g_screens.canFollow; },
    [](int32_t t) { g_screens.startType = t; },
    [](int32_t c) { g_screens.follow = c; },
    [](int32_t p) { g_screens.rankingPage = p; },
    [](int32_t i) { g_screens.demo = i; },
    [](int32_t l, int32_t id) {
        g_screens.line = l;
        g_screens.quizId = id;
    },
    [](int32_t n) { g_screens.eventNo = n; },
    [](int32_t n) { g_screens.storeEventNo = n; },
    [](int32_t key, int32_t* line, int32_t* id) {
        g_screens.dateKey = key;
        *line = 6;
        *id = 4321;
    },
    [] { return SysInfo_GetMachineRole() == kLive ? g_screens.modeLive : g_screens.modeDaredazuv; },
};

// The LIVE cabinet's operator settings.
void Settings(uint8_t handicap, uint8_t event4, uint8_t event2, uint8_t doubles, uint8_t local4, uint8_t closeCode)
{
    ConfigData* c = CConfigMgr::GetConfigData();
    c->closeMode = 1;
    c->closeEveryDay = closeCode;
    for (int d = 0; d < 7; ++d) {
        c->closeWeekday[d] = uint8_t(closeCode + d);
    }
    c->storeMatchHandicap = handicap;
    c->localEvent4P = event4;
    c->localEvent2P = event2;
    c->doublesContinueBonus = doubles;
    c->fourPLocalContinueBonus = local4;
}

class InStore : public testing::Test {
protected:
    void SetUp() override
    {
        g_screens = Screens();
        SysInfo_Create();
        SysInfo_Get()->machineRole = kLive;
        CConfigMgr::Create(1024, 768);
        CConfigMgr::Reload(); // no backup memory here: the defaults
        WallMsg_SetServices(&kScreens);
        m_mgr.SetQueue(
            [](void* owner, void* entry) {
                InStore& t = *static_cast<InStore*>(owner);
                if (!t.m_accept) {
                    return 0;
                }
                t.m_sent.push_back(static_cast<CWallMsgMgr::SendEntry*>(entry));
                return 1;
            },
            this);
    }
    void TearDown() override
    {
        WallMsg_SetServices(nullptr);
        CConfigMgr::Destroy();
        SysInfo_Destroy();
    }
    // The bodies sent so far (their entries marked sent and released).
    std::vector<std::vector<uint8_t>> Sent()
    {
        std::vector<std::vector<uint8_t>> out;
        for (CWallMsgMgr::SendEntry* e : m_sent) {
            out.emplace_back(e->Body, e->Body + WALLMSG_BODY_SIZE);
            e->Status = 1;
        }
        m_sent.clear();
        m_mgr.Update();
        return out;
    }
    void Receive(const uint8_t* body)
    {
        ASSERT_EQ(m_mgr.Receive(body), 1);
        m_mgr.Update();
    }
    int Used() const
    {
        int n = 0;
        for (int32_t u : m_mgr.m_aSendUsed) {
            n += u;
        }
        return n;
    }

    CWallMsgMgr m_mgr;
    std::vector<CWallMsgMgr::SendEntry*> m_sent;
    bool m_accept = true;
};

TEST_F(InStore, TheLiveCabinetsMessagesWordByWord)
{
    Settings(0, 5, 3, 1, 0, 12);
    m_mgr.SyncSettings();
    m_mgr.SendAttractStart(-2, 20091231);
    m_mgr.SendDemoQuiz(300);
    m_mgr.SendRankingPage(2);
    m_mgr.SendRankingPage(4); // no such page
    m_mgr.SendAttractStep(6); // understood, but no cabinet sends it
    m_mgr.SendAttractStep(17);
    const auto b = Sent();
    ASSERT_EQ(b.size(), 5u);

    const uint8_t close[9] = {1, 12, 12, 13, 14, 15, 16, 17, 18};
    EXPECT_EQ(Word(b[0].data(), 0), 0);
    EXPECT_EQ(memcmp(b[0].data() + 4, close, 9), 0) << "the closing-time block at bytes 4-12";
    EXPECT_EQ(b[0][13], 0);
    const int32_t settings[5] = {0, 5, 3, 1, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Word(b[0].data(), 4 + i), settings[i]) << "type 0 word " << 4 + i;
        EXPECT_EQ(Word(b[1].data(), 7 + i), settings[i]) << "type 2 word " << 7 + i;
    }
    EXPECT_EQ(Word(b[0].data(), 9), 0) << "nothing after the settings";

    EXPECT_EQ(Word(b[1].data(), 0), 2);
    EXPECT_EQ(b[1][4] | b[1][5] << 8, 0xFFFE) << "the demo index as 16 bits";
    EXPECT_EQ(b[1][6], 0);
    EXPECT_EQ(g_screens.dateKey, 20091231);
    EXPECT_EQ(Word(b[1].data(), 2), 6);
    EXPECT_EQ(Word(b[1].data(), 3), 4321);
    EXPECT_EQ(memcmp(b[1].data() + 16, close, 9), 0) << "the closing-time block at bytes 16-24";

    EXPECT_EQ(Word(b[2].data(), 0), 16);
    EXPECT_EQ(b[2][4] | b[2][5] << 8, 300);
    EXPECT_EQ(Word(b[3].data(), 0), 11) << "ranking page 2";
    EXPECT_EQ(Word(b[4].data(), 0), 17);
    for (int n = 1; n < 128; ++n) {
        EXPECT_EQ(Word(b[4].data(), n), 0) << "a step message carries only its type";
    }

    // The same calls on a DAREDAZUV send nothing but the settings request.
    SysInfo_Get()->machineRole = kDaredazuv;
    m_mgr.SendAttractStart(1, 1);
    m_mgr.SendDemoQuiz(1);
    m_mgr.SendAttractStep(4);
    m_mgr.SendRankingPage(1);
    m_mgr.SyncSettings();
    const auto d = Sent();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Word(d[0].data(), 0), 1);
    for (int n = 1; n < 128; ++n) {
        EXPECT_EQ(Word(d[0].data(), n), 0);
    }
}

TEST_F(InStore, TenEntriesAFrameAndARefusalFreesAtOnce)
{
    for (int i = 0; i < 11; ++i) {
        m_mgr.SendAttractStep(4);
    }
    EXPECT_EQ(m_sent.size(), 10u) << "the eleventh is not sent";
    EXPECT_EQ(Used(), 10);
    m_sent[3]->Status = -1; // a failed send is released too, and not repeated
    m_sent[4]->Status = 1;
    m_mgr.Update();
    EXPECT_EQ(Used(), 8);
    m_sent.clear();
    m_mgr.SendDemoQuiz(2);
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0], &m_mgr.m_Send[3]) << "the first free entry";

    m_accept = false;
    m_mgr.SendDemoQuiz(3);
    EXPECT_EQ(Used(), 9) << "the refused entry is free at once";

    // The receive pool: ten bodies, the eleventh lost.
    uint8_t body[WALLMSG_BODY_SIZE] = {};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m_mgr.Receive(body), 1);
    }
    EXPECT_EQ(m_mgr.Receive(body), 0);
    m_mgr.Update();
    EXPECT_EQ(m_mgr.Receive(body), 1) << "the pool empties each update";
}

// A DAREDAZUV in the attract mode follows the LIVE cabinet's steps; elsewhere, or on the LIVE
// cabinet itself, the step messages change nothing.
TEST_F(InStore, FollowTableByRoleAndMode)
{
    struct Row {
        int32_t type, startType, follow;
    } rows[] = {{3, 7, -2},   {4, 8, -2},   {5, 9, -3},   {6, 10, -3}, {7, 11, -4}, {8, 12, -10},
                {9, 13, -11}, {13, 15, -5}, {14, 16, -5}, {15, 1, -6}, {16, 6, -7}, {17, 14, -9}};
    uint8_t body[WALLMSG_BODY_SIZE] = {};
    struct Case {
        int32_t role, mode, canFollow;
        bool follows;
    } cases[] = {{kDaredazuv, kAttract, 1, true},
                 {kDaredazuv, kAttract, 0, false},
                 {kDaredazuv, kGame, 1, false},
                 {kLive, kAttract, 1, false}};
    for (const Case& c : cases) {
        SysInfo_Get()->machineRole = c.role;
        g_screens.modeLive = g_screens.modeDaredazuv = c.mode;
        g_screens.canFollow = c.canFollow;
        for (const Row& r : rows) {
            g_screens.startType = g_screens.follow = 99;
            PutWord(body, 0, r.type);
            Receive(body);
            EXPECT_EQ(g_screens.startType, c.follows ? r.startType : 99) << "type " << r.type << " role " << c.role;
            EXPECT_EQ(g_screens.follow, c.follows ? r.follow : 99) << "type " << r.type << " mode " << c.mode;
        }
        for (int32_t page = 1; page <= 3; ++page) {
            g_screens.rankingPage = 0;
            PutWord(body, 0, 9 + page);
            Receive(body);
            EXPECT_EQ(g_screens.rankingPage, c.follows ? page : 0);
        }
    }
    // A demo quiz message outside the attract mode changes the demo index and nothing else.
    SysInfo_Get()->machineRole = kDaredazuv;
    g_screens = Screens();
    g_screens.modeDaredazuv = kGame;
    PutWord(body, 0, 16);
    body[4] = 0xFD;
    body[5] = 0xFF;
    Receive(body);
    EXPECT_EQ(g_screens.demo, -3) << "a signed 16-bit index";
    body[4] = 7;
    body[5] = 0;
    Receive(body);
    EXPECT_EQ(g_screens.demo, 7);
    EXPECT_EQ(g_screens.startType, 0);
    EXPECT_EQ(g_screens.follow, 0);
}

TEST_F(InStore, ReceivedSettingsByModeAndTheirRanges)
{
    SysInfo_Get()->machineRole = kDaredazuv;
    Settings(1, 0, 0, 0, 1, 20);
    uint8_t body[WALLMSG_BODY_SIZE] = {};
    const uint8_t close[9] = {0, 30, 1, 2, 3, 4, 5, 6, 7};
    memcpy(body + 4, close, sizeof(close));
    const int32_t words[5] = {0, 9, 4, 1, 0};
    for (int i = 0; i < 5; ++i) {
        PutWord(body, 4 + i, words[i]);
    }

    g_screens.modeDaredazuv = 0; // before any mode: nothing
    Receive(body);
    EXPECT_EQ(CConfigMgr::GetStoreMatchHandicap(), 1u);
    EXPECT_EQ(m_mgr.m_iSettingsReceived, 0);

    g_screens.modeDaredazuv = kGame; // the game mode: everything but the local events
    Receive(body);
    const ConfigData* c = CConfigMgr::GetConfigData();
    EXPECT_EQ(memcmp(&c->closeMode, close, sizeof(close)), 0);
    EXPECT_EQ(CConfigMgr::GetStoreMatchHandicap(), 0u);
    EXPECT_EQ(CConfigMgr::GetDoublesContinueBonus(), 1u);
    EXPECT_EQ(CConfigMgr::Get4PLocalContinueBonus(), 0u);
    EXPECT_EQ(g_screens.eventNo, -1);
    EXPECT_EQ(g_screens.storeEventNo, -1);
    EXPECT_EQ(m_mgr.m_iSettingsReceived, 1);
    m_mgr.SyncSettings();
    EXPECT_TRUE(Sent().empty()) << "no second settings request";

    g_screens.modeDaredazuv = kAttract; // the attract mode: the local events too
    Receive(body);
    EXPECT_EQ(g_screens.eventNo, 9);
    EXPECT_EQ(g_screens.storeEventNo, 4);
    CConfigMgr::GetConfigData()->localEvent4P = 2; // a local event set here keeps its own
    g_screens.eventNo = -1;
    Receive(body);
    EXPECT_EQ(g_screens.eventNo, -1);
    CConfigMgr::GetConfigData()->localEvent4P = 0;

    // Values outside their ranges are not taken.
    PutWord(body, 4, 7);
    PutWord(body, 5, -3);
    PutWord(body, 6, INT32_MIN);
    PutWord(body, 7, 256);
    PutWord(body, 8, -1);
    Receive(body);
    EXPECT_EQ(CConfigMgr::GetStoreMatchHandicap(), 0u);
    EXPECT_EQ(CConfigMgr::GetDoublesContinueBonus(), 1u);
    EXPECT_EQ(CConfigMgr::Get4PLocalContinueBonus(), 0u);
    EXPECT_EQ(g_screens.eventNo, 0);
    EXPECT_EQ(g_screens.storeEventNo, 0);

    // Type 2: the follow, today's quiz and the settings at their own places; the flag stays.
    m_mgr.m_iSettingsReceived = 0;
    uint8_t start[WALLMSG_BODY_SIZE] = {};
    PutWord(start, 0, 2);
    start[4] = 0xFE;
    start[5] = 0xFF;
    PutWord(start, 2, 3);
    PutWord(start, 3, 77);
    memcpy(start + 16, close, sizeof(close));
    PutWord(start, 7, 1);
    PutWord(start, 8, 2);
    PutWord(start, 9, 6);
    PutWord(start, 10, 0);
    PutWord(start, 11, 1);
    Receive(start);
    EXPECT_EQ(g_screens.startType, 0);
    EXPECT_EQ(g_screens.follow, -1);
    EXPECT_EQ(g_screens.demo, -2);
    EXPECT_EQ(g_screens.line, 3);
    EXPECT_EQ(g_screens.quizId, 77);
    EXPECT_EQ(CConfigMgr::GetStoreMatchHandicap(), 1u);
    EXPECT_EQ(g_screens.eventNo, 2);
    EXPECT_EQ(g_screens.storeEventNo, 6);
    EXPECT_EQ(CConfigMgr::GetDoublesContinueBonus(), 0u);
    EXPECT_EQ(CConfigMgr::Get4PLocalContinueBonus(), 1u);
    EXPECT_EQ(m_mgr.m_iSettingsReceived, 0);

    // A LIVE cabinet takes no settings, and answers a request with its own.
    SysInfo_Get()->machineRole = kLive;
    Settings(1, 0, 0, 1, 1, 8);
    Receive(body);
    EXPECT_EQ(CConfigMgr::GetStoreMatchHandicap(), 1u);
    const auto none = Sent();
    EXPECT_TRUE(none.empty());
    uint8_t ask[WALLMSG_BODY_SIZE] = {1};
    Receive(ask);
    const auto answer = Sent();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(Word(answer[0].data(), 0), 0);
    EXPECT_EQ(answer[0][5], 8) << "its current closing time";
    EXPECT_EQ(Word(answer[0].data(), 7), 1);
}

// Two cabinets on one store master that relays their in-store messages: the network manager's
// link is the LIVE cabinet, a second link the DAREDAZUV. Once both are up their frames go in
// lock-step on the master's frame barrier.
class TwoCabinets : public netcmdtest::LinkFixture {
protected:
    void SetUp() override
    {
        g_screens = Screens();
        SysInfo_Create();
        SysInfo_Get()->machineRole = kLive;
        CConfigMgr::Create(1024, 768);
        CConfigMgr::Reload();
        WallMsg_SetServices(&kScreens);
        m_master.SetWallRelay(true);
        LinkFixture::SetUp();
        m_other.SetMaster("127.0.0.1", m_master.Port(), 1);
        m_other.SetPushAccepted(1);
        // The DAREDAZUV's messages go through its own link's queue.
        m_other.GetQueue()->GetWallMsg().SetQueue(
            [](void* owner, void* entry) {
                CNetRequestQueue* q = static_cast<CNetRequestQueue*>(owner);
                return q->Push(NETITEM_OBJ, NETREQ_SEND_WALL2, entry);
            },
            m_other.GetQueue());
        // The network manager's link is up: the DAREDAZUV's comes up beside it.
        ASSERT_TRUE(netcmdtest::LinkUp(m_other, m_clock, [&] { Frames(); })) << "the second cabinet comes up";
        netcmdtest::WaitFor([&] { return m_master.PeerCount() == 2; }); // and the master has taken it
    }
    void TearDown() override
    {
        LinkFixture::TearDown();
        WallMsg_SetServices(nullptr);
        CConfigMgr::Destroy();
        SysInfo_Destroy();
    }
    // One frame of each cabinet, each in its own role, then a step of both at the barrier: the
    // next frame begins with everything they sent, and the master relayed, delivered.
    void Both()
    {
        Frames();
        Step();
    }
    void Frames()
    {
        LiveFrame();
        Other();
    }
    void LiveFrame()
    {
        SysInfo_Get()->machineRole = kLive;
        Frame();
    }
    // One frame of the DAREDAZUV alone.
    void Other()
    {
        SysInfo_Get()->machineRole = kDaredazuv;
        m_other.Update();
        SysInfo_Get()->machineRole = kLive;
    }
    void Step()
    {
        CNetMasterLink* links[2] = {&Link(), &m_other};
        int ids[2] = {};
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(links[k]->Send(&ids[k], CFrameBarrier::STEP_LAYOUT, k, int32_t(m_frames)), 1);
        }
        ASSERT_EQ(m_barrier.Await(2, nullptr, INT_MAX), CFrameBarrier::STEPPED); // both steps come
        m_barrier.Go();
        for (int k = 0; k < 2; ++k) {
            netcmdtest::WaitFor([&] { return links[k]->HasReply(ids[k]) == 1; });
            int32_t frame = 0;
            links[k]->Recv(ids[k], CFrameBarrier::ANSWER_LAYOUT, &frame);
        }
        ++m_frames;
    }
    // Frames (of both, or of one cabinet alone) each followed by a step, until cond holds, at
    // most `frames`.
    bool StepUntil(const std::function<void()>& frame, const std::function<bool()>& cond, int frames = 300)
    {
        for (int i = 0; i < frames && !HasFatalFailure(); ++i) {
            frame();
            Step();
            if (cond()) {
                return true;
            }
        }
        return false;
    }
    bool BothUntil(const std::function<bool()>& cond)
    {
        return StepUntil([&] { Frames(); }, cond);
    }
    size_t WallsFrom(int peer)
    {
        size_t n = 0;
        for (const auto& r : RequestsOf(19)) {
            n += r.peer == peer ? 1 : 0;
        }
        return n;
    }
    CWallMsgMgr& Daredazuv() { return m_other.GetQueue()->GetWallMsg(); }
    CWallMsgMgr& Live() { return Queue().GetWallMsg(); }

    CNetMasterLink m_other;
    CFrameBarrier m_barrier{m_master};
    int64_t m_frames = 0;
};

TEST_F(TwoCabinets, TheDaredazuvAsksOnceAndTakesTheLiveSettings)
{
    Settings(0, 5, 3, 1, 1, 16);
    g_screens.modeLive = 2;
    g_screens.modeDaredazuv = kGame;
    SysInfo_Get()->machineRole = kDaredazuv;
    Daredazuv().SyncSettings();
    SysInfo_Get()->machineRole = kLive;
    // Each cabinet in turn: the answer can reach the DAREDAZUV within the frame the LIVE cabinet
    // sends it, and the DAREDAZUV must not take it before its own settings change below.
    ASSERT_TRUE(StepUntil([&] { Other(); }, [&] { return WallsFrom(1) == 1; }))
        << "the request reaches the store master";
    ASSERT_TRUE(StepUntil([&] { LiveFrame(); }, [&] { return WallsFrom(0) == 1; }))
        << "the LIVE cabinet answers the request";
    const std::string answer = netcmdtest::CodeAndBody(RequestsOf(19).back());
    ASSERT_EQ(answer.size(), 2u + WALLMSG_BODY_SIZE);
    EXPECT_EQ(answer[1], 0) << "type 0";
    EXPECT_EQ(answer[2 + 5], 16) << "its closing time";
    // The DAREDAZUV's own settings differ until the answer is taken.
    Settings(1, 0, 0, 0, 0, 30);
    ASSERT_TRUE(BothUntil([&] { return Daredazuv().m_iSettingsReceived == 1; }));
    EXPECT_EQ(CConfigMgr::GetConfigData()->closeEveryDay, 16);
    EXPECT_EQ(CConfigMgr::GetStoreMatchHandicap(), 0u);
    EXPECT_EQ(CConfigMgr::GetDoublesContinueBonus(), 1u);
    EXPECT_EQ(CConfigMgr::Get4PLocalContinueBonus(), 1u);
    EXPECT_EQ(g_screens.eventNo, -1) << "not the local events in the game mode";

    SysInfo_Get()->machineRole = kDaredazuv;
    Daredazuv().SyncSettings();
    SysInfo_Get()->machineRole = kLive;
    for (int i = 0; i < 5; ++i) {
        Both();
    }
    EXPECT_EQ(WallsFrom(1), 1u) << "asked once";

    // Attract steps travel the other way and are followed in the attract mode.
    g_screens.modeDaredazuv = kAttract;
    Live().SendAttractStep(13);
    ASSERT_TRUE(BothUntil([&] { return g_screens.follow == -5; }));
    EXPECT_EQ(g_screens.startType, 15);

    // Eleven in one frame: ten reach the store master.
    const size_t before = WallsFrom(0);
    for (int i = 0; i < 11; ++i) {
        Live().SendAttractStep(4);
    }
    for (int i = 0; i < 20; ++i) {
        Both();
    }
    EXPECT_EQ(WallsFrom(0) - before, 10u);
}

} // namespace
