// netrequest_test.cpp -- request kinds, the dispatcher, both slots and pushed messages, through the
// real store-master link and a stand-in store master
#include "netcmd/netrequest.h"

#include <gtest/gtest.h>
#include <vector>

#include "app/sysinfo.h"
#include "netcmd/netcmd_testing.h"
#include "netcmd/netport.h"
#include "netcmd/netrecords.h"
#include "netcmd/wallmsg.h"

namespace {

using namespace netcmdtest;

// The rows sit where the numbering is irregular: the genre names go from 3 to 5 between kinds 14
// and 15, and the quiz codes jump from 179 to 188 between kinds 37 and 38. Code -1 marks a kind
// without a code, and 158, one past the last kind, must still get an answer.
TEST(RequestKinds, NamesAndCodesAsTabled)
{
    struct Row {
        int kind;
        const char* name;
        int code;
    } rows[] = {
        {0, "GET_USER_INFO", -1},
        {2, "UPDATE_CARDUSERDATA", 32},
        {12, "COMMIT_USERGENREDATA1", 136},
        {14, "COMMIT_USERGENREDATA3", 138},
        {15, "COMMIT_USERGENREDATA5", 139},
        {19, "COMMIT_USERGENREDATA9", 143},
        {20, "COMMIT_USERGENREDATASP", 154},
        {24, "UPDATE_USERGENREDATA5", 147},
        {29, "UPDATE_USERGENREDATASP", 161},
        {37, "COMMIT_USERQUIZDATA8", 179},
        {38, "COMMIT_USERQUIZDATA9", 188},
        {41, "COMMIT_USERQUIZDATA12", 195},
        {49, "UPDATE_USERQUIZDATA8", 187},
        {50, "UPDATE_USERQUIZDATA9", 190},
        {53, "UPDATE_USERQUIZDATA12", 197},
        {60, "PARTY_JOIN", 100},
        {69, "REFLECT_PROFILE", -1},
        {83, "DEBUG_EXPIRE_CARD", 7},
        {84, "DAREDAZUV_DOWN", 3},
        {89, "PARTYSESSION_JOIN", 121},
        {101, "UPDATE_GENRE_DATA_CROSS", -1},
        {111, "GET_USERID_AC", 14},
        {140, "GAIN_PLAY_BONUS0", 57},
        {145, "UPDATE_WEEKLY_DATA_FIRST_NEW", 63},
        {157, "UPDATE_PAIR_RANKING_RESULT", 59},
        {158, "UNKNOWN", -1},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(NetCmd_GetKindName(r.kind), r.name) << r.kind;
        EXPECT_EQ(NetCmd_GetKindCode(r.kind), r.code) << r.kind;
    }
    // The border between the protocols. Dispatch chooses the slot array by this test, so a shift
    // by one would send a kind to the wrong slots and give it the wrong time limit.
    EXPECT_FALSE(NetCmd_IsProtocol2(83));
    EXPECT_TRUE(NetCmd_IsProtocol2(84));
}

class Dispatcher : public LinkFixture {};

TEST_F(Dispatcher, KindPicksItsProtocolsSlot)
{
    int32_t p1[3] = {};
    int32_t p2[3] = {};
    ASSERT_EQ(NetMgr_Request(NETREQ_DEBUG_EXPIRE_CARD, p1), 1);
    ASSERT_EQ(NetMgr_Request(NETREQ_DAREDAZUV_DOWN, p2), 1);
    // Counted before the first frame: a request only enters the ring, and no slot is taken until
    // the queue's Update runs.
    const int busy1 = [&] {
        int n = 0;
        for (int i = 0; i < CNetRequestQueue::SLOTS; ++i) {
            n += Queue().GetSlot(i).IsFree() ? 0 : 1;
        }
        return n;
    }();
    EXPECT_EQ(busy1, 0);
    Frame();
    EXPECT_FALSE(Queue().GetSlot(0).IsFree()) << "kind 83 went to a protocol-1 slot";
    // This kind passes through mode 2 and End within the one update, so its slot is already free
    // again; the status word is the evidence instead.
    EXPECT_EQ(p2[0], 1) << "kind 84 went to a protocol-2 slot and is done once sent";
    ASSERT_TRUE(WaitRequestOf(7));
    ASSERT_TRUE(WaitRequestOf(3));
}

TEST_F(Dispatcher, RingHoldsNinetyNineAndRefusesTheHundredth)
{
    // The log line expected below names the indexes 99 and 0, which holds only when the ring
    // starts from 0.
    Queue().Reset(); // the ring's indexes from 0
    wztest::StderrCapture err;
    int32_t records[100][2] = {};
    for (int i = 0; i < 99; ++i) {
        // A leftover value, so the 0 checked next must have been written by the push.
        records[i][0] = 7;
        ASSERT_EQ(NetMgr_Request(NETREQ_SERVER_STAT, records[i]), 1) << i;
        EXPECT_EQ(records[i][0], 0);
    }
    EXPECT_EQ(NetMgr_Request(NETREQ_SERVER_STAT, records[99]), 0);
    EXPECT_EQ(records[99][0], -1) << "a refused request has failed, not stayed pending";
    EXPECT_TRUE(err.Contains("WriteCheckError  99,0,100,0"));
    Frame();
    EXPECT_EQ(Queue().GetQueuedCount(), 0) << "all dispatched in one update";
    int refusedForSlots = 0;
    for (int i = 0; i < 99; ++i) {
        refusedForSlots += records[i][0] == -1 ? 1 : 0;
    }
    // The ring takes 99 requests but only 80 find a slot, which leaves 99 - 80 = 19 to fail.
    EXPECT_EQ(refusedForSlots, 19) << "80 protocol-2 slots, the rest failed in the same update";
    EXPECT_TRUE(WaitRequestOf(16, 80));
}

// 81 requests fit into the ring, which holds 99, but not into the 80 slots of their protocol. The
// last one has to fail although all protocol-2 slots are free.
TEST_F(Dispatcher, EightyFirstProtocolOneRequestFailsInTheSameUpdate)
{
    wztest::StderrCapture err;
    int32_t records[81][3] = {};
    for (auto& r : records) {
        ASSERT_EQ(NetMgr_Request(NETREQ_DEBUG_EXPIRE_CARD, r), 1);
    }
    int32_t cardUser[4] = {};
    Frame();
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(records[i][0], 0) << i;
    }
    EXPECT_EQ(records[80][0], -1) << "protocol-2 slots are never borrowed";
    // Frees the 80 waiting slots, so the request of kind 2 that follows finds one and is really
    // sent.
    Queue().Reset();
    NetMgr_Request(NETREQ_UPDATE_CARDUSERDATA, cardUser);
    Frame();
    const std::string text = err.Take();
    size_t lines = 0;
    for (size_t at = text.find("*** Ver.1.0 PROTOCOL was Requested!! [ DEBUG_EXPIRE_CARD ] ***");
         at != std::string::npos; at = text.find("*** Ver.1.0 PROTOCOL", at + 1)) {
        ++lines;
    }
    // Dispatch logs before it looks for a free slot, so the request that found none is counted
    // too.
    EXPECT_EQ(lines, 81u) << "once per dispatch";
    EXPECT_EQ(text.find("UPDATE_CARDUSERDATA"), std::string::npos) << "kind 2 is not logged";
}

// There is no status word to look at here, so the test checks what reached the store master: send
// id 0, and a message that is the code byte 17 with no body.
TEST_F(Dispatcher, NullRecordIsSentAndNothingWritten)
{
    EXPECT_EQ(NetCmd_RequestCleanup(), 1);
    Frame();
    ASSERT_TRUE(WaitRequestOf(17));
    const auto r = RequestsOf(17)[0];
    EXPECT_EQ(r.sendId, 0) << "no reply expected";
    EXPECT_EQ(CodeAndBody(r), std::string(1, char(17)));
}

TEST_F(Dispatcher, CancelDropsQueuedAndWaitingAndKeepsTheStatus)
{
    m_master.OnCode(14, {}); // answered by hand below
    int32_t record[5] = {};
    record[1] = 0x55;
    ASSERT_EQ(NetMgr_Request(NETREQ_GET_USERID_AC, record), 1);
    Frame();
    ASSERT_TRUE(WaitRequestOf(14));
    // The same record is now in a slot and in the ring, so the one cancel below has to reach both
    // places.
    ASSERT_EQ(NetMgr_Request(NETREQ_GET_USERID_AC, record), 1); // a second one still in the ring
    record[0] = 0;
    NetMgr_CancelRequest(NETREQ_GET_USERID_AC, record);
    Frame();
    const int sid = RequestsOf(14)[0].sendId;
    // Answers the first request under its own send id after the cancel, as a slow store master
    // would. A slot that still held the record would change the words checked below.
    m_master.SendTo(sid, {14, CFakeStoreMaster::Pack("CLC", 1, 42, 0)});
    Sync();
    Frame();
    SyncUp();
    EXPECT_EQ(record[0], 0) << "the status keeps its value";
    EXPECT_EQ(record[3], 0) << "the late reply was discarded";
    EXPECT_EQ(RequestsOf(14).size(), 1u) << "the queued item was skipped";
    EXPECT_EQ(Link().HasReply(sid), 0);
}

TEST_F(Dispatcher, KindsWithoutAMessageFail)
{
    // SendRequest has two ways to fail such a kind: no entry in the message table, or an entry
    // flagged as having no message. Both must end in -1. The 7 shows that the word was really
    // written.
    for (int kind : {101, 104, 108}) {
        int32_t record[2] = {7, 0};
        NetMgr_Request(kind, record);
        Frame();
        EXPECT_EQ(record[0], -1) << kind;
    }
    int32_t quiet[2] = {};
    NetMgr_Request(NETREQ_OPEN_SESSION, quiet);
    Frame();
    // The 0 is the one Push wrote: the slot ends without touching the status word, so this request
    // never reports an outcome to its caller.
    EXPECT_EQ(quiet[0], 0) << "a protocol-1 kind without a message ends quietly";
}

TEST_F(Dispatcher, RefusedRequestWithoutNetworkFails)
{
    int32_t record[2] = {5, 0};
    NetMgr_SetMode(0);
    // The manager refuses before the ring is reached and answers -1, where a full ring answers 0.
    // The record fails in both cases.
    EXPECT_EQ(NetMgr_Request(NETREQ_SERVER_STAT, record), -1);
    EXPECT_EQ(record[0], -1);
    NetMgr_SetMode(1);
}

// --- slots ------------------------------------------------------------------------------

class Slots : public LinkFixture {};

// The store master stays silent for each kind, so only the clock can end the request. Stage times
// add to 20 seconds: 5 + 5 + 10 + 10 + 20 + 20 = 70 gives 90. Kinds without stage times keep the
// base of their protocol, 20 or 30.
TEST_F(Slots, TimeLimitsOfTheKinds)
{
    struct Case {
        int kind;
        int words[7]; // first per-stage word, then the values
        int seconds;
    } cases[] = {
        {NETREQ_PARTY_JOIN, {21, 10, 10, 10, 10, 0, 0}, 60},
        {NETREQ_PARTYSESSION_JOIN, {25, 10, 10, 10, 10, 10, 10}, 80},
        {NETREQ_PARTYSESSION_JOIN, {25, 5, 5, 10, 10, 20, 20}, 90},
        {NETREQ_GET_BINDID_FROM_LOCAL_SESSION, {21, 1, 2, 3, 4, 5, 6}, 41},
        {NETREQ_GET_USERID_AC, {0}, 30},
        {NETREQ_DEBUG_EXPIRE_CARD, {0}, 20},
    };
    for (const Case& c : cases) {
        m_master.OnCode(NetCmd_GetKindCode(c.kind), {});
        // One record serves all cases in turn. That works because each case runs until the status
        // is -1, after which the slot writes nothing more to it.
        static int32_t record[600];
        memset(record, 0, sizeof(record));
        if (c.words[0] != 0) {
            for (int i = 0; i < 6; ++i) {
                record[c.words[0] + i] = c.words[1 + i];
            }
        }
        record[77] = 2;
        ASSERT_EQ(NetMgr_Request(c.kind, record), 1);
        Frame();
        // Stops one second short of the limit and then adds that second, so a limit that is off by
        // one in either direction is caught.
        Seconds(c.seconds - 1);
        EXPECT_EQ(record[0], 0) << NetCmd_GetKindName(c.kind) << " still waits after " << c.seconds - 1 << " s";
        Seconds(1);
        EXPECT_EQ(record[0], -1) << NetCmd_GetKindName(c.kind) << " gives up after " << c.seconds << " s";
        if (c.kind == NETREQ_PARTYSESSION_JOIN) {
            EXPECT_EQ(record[77], 2) << "the preset reply word keeps its preset";
        }
    }
}

TEST_F(Slots, NoReplyKindsEndAtDispatch)
{
    int32_t wall[130] = {};
    wall[1] = 3;
    NetCmd_RequestSendWall(wall);
    Frame();
    EXPECT_EQ(wall[0], 1) << "done in the frame of dispatch";
    ASSERT_TRUE(WaitRequestOf(19));
    EXPECT_EQ(RequestsOf(19)[0].sendId, 0);
    EXPECT_EQ(RequestsOf(19)[0].message.size(), size_t(9 + 1 + 512));

    m_master.Drop();
    ASSERT_TRUE(FrameUntil([&] { return NetMgr_IsOnline() == 0; }));
    int32_t down[3] = {};
    int32_t wall2[130] = {};
    // The manager refuses requests while the link is down; straight into the ring, they reach
    // the slots, which meet the link's refusal.
    Queue().PushType2(NETREQ_DAREDAZUV_DOWN, down);
    Queue().PushType2(NETREQ_SEND_WALL2, wall2);
    Frame();
    // The two kinds treat the same refusal differently: the first is flagged as always done and
    // ends at 1, while the second has no such flag and passes the refusal on as -1.
    EXPECT_EQ(down[0], 1) << "reported done even when the link refused it";
    EXPECT_EQ(wall2[0], -1);
}

TEST_F(Slots, MultiPartReplyStaysAtTwoUntilTheLast)
{
    std::vector<CFakeStoreMaster::Reply> parts;
    for (int i = 1; i <= 5; ++i) {
        const uint16_t ids[2] = {uint16_t(100 * i), uint16_t(100 * i + 1)};
        // Each part carries its own number, the total of 5 and 4 bytes of data, which are two
        // 16-bit values. Part 5 holds 500 and 501.
        parts.push_back({165, CFakeStoreMaster::Pack("CCCZ", 1, i, 5, 4u, ids)});
    }
    // No automatic answer: the parts are sent by hand below, one per round, so the status can be
    // read after each of them.
    m_master.OnCode(165, {});
    NetListRecord list = {};
    // A preset the reply has to replace; the 1 expected at the end can then only come from the
    // parts.
    list.Present = 2;
    ASSERT_EQ(NetMgr_Request(NETREQ_UPDATE_ITEM_DATA, &list), 1);
    Frame();
    ASSERT_TRUE(WaitRequestOf(165));
    const int sid = RequestsOf(165)[0].sendId;
    for (int i = 0; i < 5; ++i) {
        // Five rounds of 5 seconds make 25, which stays below the limit of 30 seconds.
        Seconds(5);
        m_master.SendTo(sid, parts[size_t(i)]);
        Sync();
        Frame();
        EXPECT_EQ(list.Status, i < 4 ? 2 : 1) << "after part " << i + 1;
    }
    EXPECT_EQ(list.Present, 1);
    EXPECT_EQ(list.PartCount, 5);
    ASSERT_NE(list.Parts[4], nullptr);
    EXPECT_EQ(list.Parts[4]->Count, 2);
    EXPECT_EQ(list.Parts[4]->Values[1], 501);
    // The buffers belong to the caller once they are in the record, so the test has to release
    // them.
    list.FreeParts();

    // The limit runs from the send: parts that keep coming do not extend it.
    NetListRecord slow = {};
    NetMgr_Request(NETREQ_UPDATE_TITLE_DATA, &slow);
    m_master.OnCode(163, {});
    Frame();
    ASSERT_TRUE(WaitRequestOf(163));
    const int sid2 = RequestsOf(163)[0].sendId;
    const uint16_t one = 7;
    // Three parts 9 seconds apart use up 27 of the 30 seconds, and the total of 10 keeps the list
    // incomplete. If a part restarted the clock, the 3 seconds added afterwards would leave the
    // status at 2.
    for (int s = 0; s < 3; ++s) {
        Seconds(9);
        m_master.SendTo(sid2, {163, CFakeStoreMaster::Pack("CCCZ", 1, s + 1, 10, 2u, &one)});
        Sync();
        Frame();
        EXPECT_EQ(slow.Status, 2);
    }
    Seconds(3);
    EXPECT_EQ(slow.Status, -1) << "30 s after the send";
    // Parts that arrived before the failure stay in the record and are still the caller's to
    // release.
    slow.FreeParts();
}

TEST_F(Slots, LinkLossEndsEveryWaitingSlot)
{
    m_master.OnCode(14, {});
    int32_t records[3][5] = {};
    for (auto& r : records) {
        NetMgr_Request(NETREQ_GET_USERID_AC, r);
    }
    Frame();
    ASSERT_TRUE(WaitRequestOf(14, 3));
    m_master.Drop();
    ASSERT_TRUE(FrameUntil([&] { return NetMgr_IsOnline() == 0; }));
    // Nobody tells the slots about the loss. Each finds out when it polls the link in its own
    // update, so the slots get one more frame.
    Frame();
    for (auto& r : records) {
        EXPECT_EQ(r[0], -1);
    }
}

TEST_F(Slots, ReplyIsPolledInTheFrameOfSendingAndTheSlotFreesAfter)
{
    m_master.OnCode(89, {{89, CFakeStoreMaster::Pack("LL", 0, 1500)}});
    int32_t rtt[4] = {0, 0x4001, 0, 0};
    NetMgr_Request(NETREQ_GET_RTT, rtt);
    {
        const auto hold = m_master.Hold(); // the answer comes after the frame that sent it
        Frame();
    }
    ASSERT_TRUE(WaitRequestOf(89));
    Sync();
    Frame();
    EXPECT_EQ(rtt[0], 1);
    EXPECT_EQ(rtt[3], 1500);
    // Recv has written the status but only asked for mode 2; End runs in the next update. The
    // caller therefore sees the result one frame before the slot can be used again.
    EXPECT_FALSE(Queue().GetSlot2(0).IsFree());
    Frame();
    EXPECT_TRUE(Queue().GetSlot2(0).IsFree()) << "free after the update that follows the reply";
}

// --- pushes -------------------------------------------------------------------------------

struct PushLog {
    std::vector<PartySessionReport> reports;
    std::vector<PartySessionReflect> reflects;
    // What both callbacks answer; 0 makes the queue log a refusal.
    int32_t accept = 1;
};
// The callbacks of the port capture nothing, so they reach the log of the running fixture through
// this pointer. It is valid only between SetUp and TearDown.
PushLog* g_push = nullptr;

class Pushes : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        g_push = &m_log;
        NetCmd_SetPushPort(&kPort);
    }
    void TearDown() override
    {
        // The port goes first, so no callback can run once g_push is null.
        NetCmd_SetPushPort(nullptr);
        g_push = nullptr;
        LinkFixture::TearDown();
    }
    static constexpr NetCmdPushPort kPort = {
        [](const PartySessionReport* r) {
            g_push->reports.push_back(*r);
            return g_push->accept;
        },
        [](const PartySessionReflect* r) {
            g_push->reflects.push_back(*r);
            return g_push->accept;
        },
    };
    PushLog m_log;
};

TEST_F(Pushes, OnePerFrameInOrder)
{
    // One byte more than the area of 16 bytes, while b fills its area exactly; the pair covers
    // both sides of the limit.
    const std::string a(17, 'A');
    const std::string b(16, 'B');
    m_master.Push(110,
                  CFakeStoreMaster::Pack("LHCCCZZZ", 5, 0x321, 8, 2, 9, 17u, a.data(), 16u, b.data(), 0u, nullptr));
    const uint8_t data[12] = {1, 2, 3};
    m_master.Push(119, CFakeStoreMaster::Pack("HHZ", 0x321, 3, 12u, data));
    // Both pushes have reached the link before the first frame, so only the rule of one push per
    // update holds the second back.
    Sync();
    Frame();
    ASSERT_EQ(m_log.reports.size(), 1u);
    EXPECT_TRUE(m_log.reflects.empty()) << "the second waits for the next frame";
    const PartySessionReport& r = m_log.reports[0];
    EXPECT_EQ(r.Value, 5);
    EXPECT_EQ(r.SessionId, 0x321);
    EXPECT_EQ(r.Flags, 8);
    EXPECT_EQ(r.Member, 2);
    EXPECT_EQ(r.Third, 9);
    EXPECT_EQ(r.Area0[0], 0) << "17 bytes do not fit: the area stays empty";
    EXPECT_EQ(memcmp(r.Area1, b.data(), 16), 0);
    Frame();
    ASSERT_EQ(m_log.reflects.size(), 1u);
    EXPECT_EQ(m_log.reflects[0].Member, 3);
    EXPECT_EQ(m_log.reflects[0].Length, 12);
    EXPECT_EQ(m_log.reflects[0].Data[2], 3);
}

TEST_F(Pushes, RefusalsAreLoggedAndOthersNeverBlock)
{
    wztest::StderrCapture err;
    m_log.accept = 0;
    // None of these codes has a taker. Each uses up one frame when it is discarded, and the two
    // real messages queued behind them show that nothing is blocked.
    for (int code : {84, 85, 87, 90, 97, 99, 101, 42}) {
        m_master.Push(code, "");
    }
    uint8_t wall[512] = {16, 0, 0, 0, 5, 0}; // type 16, demo quiz 5
    m_master.Push(19, CFakeStoreMaster::Pack("C512M", 1, wall));
    m_master.Push(115, CFakeStoreMaster::Pack("HHB", 0x77, 1, 3u, "abc"));
    Sync();
    SysInfo_Create();
    SysInfo_Get()->machineRole = 2;
    // Static, because a lambda without captures can write to it only then.
    static int32_t demo = -1;
    WallMsgServices services{};
    services.setDemoQuiz = [](int32_t index) { demo = index; };
    WallMsg_SetServices(&services);
    // Eight codes without a taker, one wall message and one reflect make ten pushes, and one is
    // taken per frame, so ten frames are just enough.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    // The services struct is local to this test, so the pointer to it is withdrawn before the
    // struct goes out of scope.
    WallMsg_SetServices(nullptr);
    SysInfo_Destroy();
    EXPECT_EQ(demo, 5) << "the in-store message reached its manager";
    // The callback records the message before it answers, so a refused reflect still shows up
    // here.
    ASSERT_EQ(m_log.reflects.size(), 1u);
    // The 119 is the session id 0x77 in decimal, not the command code 119; this reflect was pushed
    // under code 115.
    EXPECT_TRUE(err.Contains("Refuse to accept PartySessionReflectData 119"));
    EXPECT_EQ(Link().HasReply(0), 0) << "nothing left queued";
}

} // namespace
