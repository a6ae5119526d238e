// screenkit_test.cpp -- the screen kit's input, recorders and banks through the real devices and
// hooks: the panel's driver and manager, the JVS board and the platform, the card reader and card
// manager, the configuration manager's backup records, the protocol client's door, the bank queue
#include "testing/screenkit.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/config/configmgr.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "netcmd/netkinds.h"
#include "netcmd/netrequest.h"
#include "resource/databank.h"
#include "tools/dds/ddswriter.h"

namespace {

class ScreenKitDevices : public ::testing::Test {
protected:
    ScreenKitDevices() { env.UseDevices(); }
    // Frames until the card manager leaves a state (or the limit).
    void StepWhile(int32_t (*state)(), int32_t value, int limit = 3000)
    {
        for (int i = 0; i < limit && state() == value; ++i) {
            env.Step();
        }
    }
    wztest::ScreenEnv env;
};

TEST_F(ScreenKitDevices, ATouchBeginsIsHeldAndReleasesWhereItWasMade)
{
    ASSERT_EQ(TouchPanel_GetMode(), TOUCH_MODE_PANEL);
    struct Point {
        float x, y;
    };
    for (const Point p : {Point{512, 600}, Point{0, 0}, Point{1023, 767}, Point{100.5f, 333.25f}}) {
        env.Touch(p.x, p.y);
        env.Step();
        float at[4];
        ASSERT_EQ(TouchPanel_IsTouching(), 1) << p.x << "," << p.y;
        ASSERT_EQ(TouchPanel_GetPos(at), 1);
        // The panel has 4096 steps over 1024 x 768 pixels.
        EXPECT_NEAR(at[0], p.x, 1024.0f / 4095.0f / 2.0f + 1e-3f);
        EXPECT_NEAR(at[1], p.y, 768.0f / 4095.0f / 2.0f + 1e-3f);
        env.Step(20); // longer than the driver's ten-pass release
        EXPECT_EQ(TouchPanel_IsTouching(), 0);
        EXPECT_EQ(TouchPanel_IsTouchHeld(), 1);
        env.Release();
        env.Step();
        EXPECT_EQ(TouchPanel_IsTouchHeld(), 0);
        EXPECT_EQ(TouchPanel_IsReleased(), 1);
        env.Step();
        EXPECT_EQ(TouchPanel_IsReleased(), 0);
    }
}

TEST_F(ScreenKitDevices, SwitchesArePressedForTheirFramesAndCoinsBecomeCredits)
{
    env.Press(wztest::SWITCH_A);
    env.Step();
    EXPECT_NE(TouchPanel_IsTrigger(), 0);
    env.Step();
    EXPECT_EQ(TouchPanel_IsHeldA(), 0);
    EXPECT_NE(TouchPanel_IsReleasedA(), 0);

    env.Press(wztest::SWITCH_B, 3);
    env.Step();
    EXPECT_NE(TouchPanel_IsTriggerB(), 0);
    env.Step(2);
    EXPECT_NE(TouchPanel_IsHold(), 0);
    env.Step();
    EXPECT_EQ(TouchPanel_IsHold(), 0);

    env.Press(wztest::SWITCH_TEST);
    env.Step();
    EXPECT_EQ(JvsIo_IsTestSwitch(), 1);
    env.Press(wztest::SWITCH_SERVICE);
    env.Step();
    EXPECT_EQ(JvsIo_IsTestSwitch(), 0);
    EXPECT_EQ(JvsIo_IsServiceSwitch(), 1);

    // The game's setting: one coin, one credit.
    const int32_t before = Credit_GetCredits(0);
    env.Coin();
    env.Step(3);
    EXPECT_EQ(Credit_GetCredits(0), before + 1);
    env.Coin();
    env.Coin(); // the board's counter moves on by two in one frame
    env.Step(3);
    EXPECT_EQ(Credit_GetCredits(0), before + 3);
}

TEST_F(ScreenKitDevices, ACardIsReadWrittenAndPulledAndTheWritesAreRecorded)
{
    StepWhile(IcCardMgr_GetModuleState, 0, 3);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 1); // no card
    const std::vector<uint8_t> image = wztest::CardImage("KIT", 7, 2);
    env.InsertCard(image);
    ASSERT_EQ(IcCardMgr_RequestLock(), 1);
    env.Step();
    StepWhile(IcCardMgr_GetModuleState, 2);
    ASSERT_EQ(IcCardMgr_GetModuleState(), 6); // a card read
    EXPECT_EQ(std::vector<uint8_t>(IcCardMgr_ReadData(0, 0), IcCardMgr_ReadData(0, 0) + 980), image);
    EXPECT_TRUE(env.CardWrites().empty());

    const std::vector<uint8_t> saved = wztest::CardImage("SAVED", 6, 3);
    ASSERT_EQ(IcCardMgr_WriteData(saved.data(), 980, 0, 0), 1);
    env.Step();
    StepWhile(IcCardMgr_GetLockState, 2);
    ASSERT_EQ(env.CardWrites().size(), 1u);
    EXPECT_EQ(env.CardWrites()[0].image, saved);
    EXPECT_EQ(env.CardWrites()[0].status, 1); // status mode 0
    EXPECT_TRUE(env.CardWrites()[0].intact);

    IcCardMgr_RequestUnlock();
    env.RemoveCard();
    env.Step(3);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 1);
}

TEST_F(ScreenKitDevices, BookkeepingIsRecordedAsItReachesBackupMemory)
{
    const uint16_t before = CConfigMgr::Get()->m_pBook->touchEvent[1];
    const size_t writes = env.BookWrites().size();
    CConfigMgr::CountTouchEvent(1);
    env.Step();
    if (!env.BookWrites().empty()) {
        EXPECT_EQ(env.BookWrites().back().touchEvent[1], before); // counted in memory only
    }
    env.Step(125); // the records are written every two seconds
    ASSERT_GT(env.BookWrites().size(), writes);
    EXPECT_EQ(env.BookWrites().back().touchEvent[1], before + 1);
    EXPECT_EQ(env.BookWrites().back().touchEvent[0], CConfigMgr::Get()->m_pBook->touchEvent[0]);
}

TEST(ScreenKitRecorders, RequestsQueuedToTheServerAreRecordedUntilTheKitGoes)
{
    int32_t record[4] = {0, 11, 22, 33};
    {
        wztest::ScreenEnv env;
        EXPECT_EQ(NetCmd_IsOnline(), 1);
        EXPECT_EQ(NetCmd_RequestCommitCardData(record), 1);
        EXPECT_EQ(NetCmd_RequestCleanup(), 1);
        const std::vector<wztest::QueuedRequest>& q = env.Requests().Calls();
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].kind, NETREQ_COMMIT_CARDDATA);
        EXPECT_EQ(q[0].record, record);
        EXPECT_EQ(q[0].itemType, NETITEM_PLAIN);
        EXPECT_EQ(q[1].kind, NETREQ_CLEANUP);
        EXPECT_EQ(q[1].itemType, NETITEM_OBJ);
        EXPECT_EQ(env.Requests().Last(NETREQ_COMMIT_CARDDATA), record);
        EXPECT_EQ(env.Requests().Last(NETREQ_CLEANUP), nullptr);
        EXPECT_EQ(record[0], 0); // waiting for its answer
        env.Requests().SetOnline(0);
        EXPECT_EQ(NetCmd_IsOnline(), 0);
    }
    // Without a network manager a request fails at once.
    EXPECT_EQ(NetCmd_RequestCommitCardData(record), -1);
    EXPECT_EQ(record[0], -1);
}

TEST(ScreenKitBanks, ABankAskedForIsLoadedByTheFramesAndFreedWithTheKit)
{
    wztest::ScreenEnv env;
    wzbank::Drive drive;
    drive.AddBank("kit", 0).Add("kit/TEX/plate", "HTEX", DdsWriteSolid(4, 4, {0xFF336699u}));
    env.UseBanks(drive);
    DataBankMgr_ReqLoad("kit", 0, 0);
    EXPECT_EQ(DataBankMgr_IsLoaded("kit"), 0);
    for (int i = 0; i < 10 && !DataBankMgr_IsLoaded("kit"); ++i) {
        env.Step();
    }
    EXPECT_EQ(DataBankMgr_IsLoaded("kit"), 1);
    EXPECT_NE(DataBankMgr_GetTex("kit/TEX/plate"), nullptr);
    EXPECT_EQ(DataBankMgr_GetTex("kit/TEX/none"), nullptr);
}

} // namespace
