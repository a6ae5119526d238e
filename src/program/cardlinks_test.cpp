// cardlinks_test.cpp -- the card manager as the program wires it: the save writes the game's card
// image and keeps the game's save step; the reissue runs the protocol client's transactions
#include "program/cardlinks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "devices/iccardmgr.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "netcmd/cardreissue.h"
#include "netcmd/cardtrans.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "netcmd/playermsgs.h"
#include "player/playerdata.h"
#include "system/netmgr.h"
#include "testing/cabinetkit.h"

namespace {

using wztest::IcCardRig;

using wztest::CardBlock;
using wztest::CardImage;

// The network manager's door as a recorder: every request is kept with its record.
struct Sent {
    int32_t kind;
    void* record;
};
std::vector<Sent> g_sent;
int32_t g_online = 1;
const NetCmdManagerPort kPort = {
    [](int32_t kind, void* record, int32_t) {
        g_sent.push_back({kind, record});
        return int32_t(1);
    },
    [] { return g_online; },
    [](int32_t) {},
};

class CardLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sent.clear();
        g_online = 1;
        NetCmd_SetManagerPort(&kPort);
        NetMgr_SetServerStatus(1);
        Program_WireCardLinks();
        // No JVS board here: the reader's slot is the card switch.
        IcCardMgrLinks l = IcCardMgr_Links();
        l.CardSwitch = [] { return int32_t(!SimIcCard_Inserted().empty()); };
        IcCardMgr_SetLinks(l);
        IcCardMgr_Create(nullptr);
        s_answered = IcCardSerial_GetFramesSent();
        ASSERT_NE(IcCardMgr_GetTask(), nullptr);
        for (int i = 0; i < 400 && IcCardMgr_GetInitState() == ICCARD_INIT_BUSY; ++i) {
            Frame();
        }
        ASSERT_EQ(IcCardMgr_GetInitState(), ICCARD_INIT_READY);
    }
    void TearDown() override
    {
        IcCardMgr_ReleaseReissue();
        CardReissue_Release();
        delete IcCardMgr_GetTask();
        NetCmd_SetManagerPort(nullptr);
        NetMgr_SetServerStatus(0);
    }
    // Also answers what a call between frames sent (the unlock's stop command).
    static void Frame()
    {
        IcCardMgr_GetTask()->Phase1Pre();
        IcCardRig::Answer(s_answered);
        s_answered = IcCardSerial_GetFramesSent();
    }
    static inline uint32_t s_answered = 0;
    // The lock asked for (by the test, or already by the game's card mode) and its result.
    static int32_t Lock(bool requested = false)
    {
        if (!requested) {
            EXPECT_EQ(IcCardMgr_RequestLock(), 1);
        }
        Frame();
        for (int i = 0; i < 5000 && IcCardMgr_GetModuleState() == 2; ++i) {
            Frame();
        }
        return IcCardMgr_GetModuleState();
    }
    // The last request of a kind, or null.
    static void* Request(int32_t kind)
    {
        for (auto it = g_sent.rbegin(); it != g_sent.rend(); ++it) {
            if (it->kind == kind) {
                return it->record;
            }
        }
        return nullptr;
    }
    IcCardRig rig;
};

TEST_F(CardLinks, SaveWritesTheGamesCardImageAndKeepsTheGamesStep)
{
    gametest::ScopedGame game;
    const std::vector<uint8_t> image = CardImage("MINE", 0, 3);
    memcpy(&game->m_MyPlayerData.m_ICCardData, image.data(), 980);
    IcCardRig::MakeCard("s", 0x300, 0x36, CardBlock(CardImage("OLD", 0, 1), 0, 7));
    ASSERT_TRUE(SimIcCard_Insert("s"));
    // The game's card mode asks for the lock at its set-up, in its first frame: here the test asks.
    ASSERT_EQ(IcCardMgr_RequestLock(), 1);
    ASSERT_EQ(Lock(true), 6);

    IcCardMgr_ResetSave();
    int32_t r = 2;
    bool sawStep0 = false;
    for (int i = 0; i < 5000 && r == 2; ++i) {
        r = IcCardMgr_ProcessSave();
        sawStep0 = sawStep0 || Game_GetCardSaveMode() == 0;
        Frame();
    }
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(sawStep0);                // the game saw the step the save took
    EXPECT_EQ(Game_GetCardSaveMode(), 4); // and idle again afterwards
    EXPECT_EQ(IcCardMgr_GetSaveStep(), 4);
    EXPECT_EQ(SimIcCard_Data("s"), CardBlock(image, 1, 7)); // step 0: status byte 1
}

TEST_F(CardLinks, ReissueRunsTheServerTransactions)
{
    struct Case {
        const char* what;
        const char* card;
        int32_t commitStatus, commitReply;
        int32_t answer;
    } cases[] = {
        {"committed", "n1", 1, 1, 0},
        {"commit refused", "n2", 1, 0, 5},
        {"commit lost", "n3", -1, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_sent.clear();
        IcCardRig::MakeCard(c.card, 0x900);
        ASSERT_TRUE(SimIcCard_Insert(c.card));
        ASSERT_EQ(Lock(), 6);
        ASSERT_EQ(IcCardMgr_IsNewCard(), 1);
        IcCardMgr_SetReissueCode(4242);
        IcCardMgr_BeginReissue();

        int32_t r = IcCardMgr_CommitCardData();
        auto* begin = static_cast<CCardReissue*>(Request(NETREQ_BEGIN_CARD_REISSUE));
        ASSERT_NE(begin, nullptr);
        EXPECT_EQ(r, 4);
        EXPECT_EQ(begin->m_aRequest[0], 2);
        EXPECT_EQ(begin->m_aRequest[1], 4242);
        EXPECT_EQ(uint32_t(begin->m_aRequest[2]), 0x01020304u + 0x900); // the card's access code
        const std::vector<uint8_t> server = CardImage("SERVER", 0, 14);
        begin->m_iStatus = 1;
        begin->m_iReplyCode = 1;
        begin->m_iBlockLength = 980;
        memcpy(begin->m_Block, server.data(), 980);

        BasicDataRecord* commit = nullptr;
        for (int i = 0; i < 20000 && (r == 4 || r == 6); ++i) {
            r = IcCardMgr_CommitCardData();
            Frame();
            if (commit == nullptr && (commit = static_cast<BasicDataRecord*>(Request(NETREQ_COMMIT_BASIC_DATA)))) {
                EXPECT_STREQ(commit->Name, "SERVER");
                EXPECT_EQ(commit->CharaNo, 6);
                EXPECT_EQ(commit->ImageLength, 980);
                EXPECT_EQ(commit->Image[88], 15); // the update number counted on
                commit->ReplyCode = c.commitReply;
                commit->Status = c.commitStatus;
            }
            if (auto* end = static_cast<CCardReissue*>(Request(NETREQ_END_CARD_REISSUE)); end && end->m_iStatus == 0) {
                EXPECT_EQ(end->m_aRequest[1], 4242);
                end->m_iReplyCode = 1;
                end->m_iStatus = 1;
            }
        }
        EXPECT_EQ(r, c.answer);
        ASSERT_NE(commit, nullptr);
        EXPECT_NE(Request(NETREQ_END_CARD_REISSUE), nullptr); // sent whatever the commit said
        std::vector<uint8_t> written = server;
        written[88] = 15;
        EXPECT_EQ(SimIcCard_Data(c.card), CardBlock(written, 0, 38));
        IcCardMgr_ReleaseReissue();
        IcCardMgr_RequestUnlock();
        Frame();
        SimIcCard_PullAll();
        for (int i = 0; i < 5; ++i) {
            Frame();
        }
    }
}

TEST_F(CardLinks, ReissueOfflineFailsAtTheFirstStep)
{
    g_online = 0;
    IcCardRig::MakeCard("o", 0x901);
    ASSERT_TRUE(SimIcCard_Insert("o"));
    ASSERT_EQ(Lock(), 6);
    IcCardMgr_SetReissueCode(1);
    IcCardMgr_BeginReissue();
    EXPECT_EQ(IcCardMgr_CommitCardData(), 2); // the network is not up
    g_online = 1;
    EXPECT_EQ(IcCardMgr_CommitCardData(), 3); // the begin transaction was refused at its start
    EXPECT_TRUE(g_sent.empty());
    NetMgr_SetServerStatus(0);
    EXPECT_EQ(IcCardMgr_CommitCardData(), 2);
}

} // namespace
