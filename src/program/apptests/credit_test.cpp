// credit_test.cpp -- coin sounds one per frame, credit text, credit during attract, hourly counters
#include "app/services/credit.h"

#include <gtest/gtest.h>

#include "app/config/configmgr.h"
#include "app/links.h"
#include "app/sysinfo.h"
#include "devices/jvsio.h"
#include "framework/platform/vqplatform.h"
#include "platform/am_credit.h"
#include "program/apptests/services_testing.h"
#include "screens/attract/advertise.h"

namespace {

// The plainest setup: one coin makes one credit and every kind of play costs one, so coins,
// credits and plays can be compared directly. Tests change single fields of the copy they get.
amCreditConfig BaseConfig()
{
    amCreditConfig c = {};
    c.maxCredit = 9;
    c.maxService = 9;
    c.players = 4;
    c.coinMultiplier[0] = c.coinMultiplier[1] = 1;
    c.coinsPerCredit = 1;
    for (uint8_t& cost : c.cost) {
        cost = 1;
    }
    return c;
}

// Brings up manager, configuration and credit task in that order. env is a member, so it exists
// before the constructor body and is destroyed after the destructor body, which lets both use it.
class CreditTest : public ::testing::Test {
protected:
    CreditTest()
    {
        CConfigMgr::Create(1024, 768);
        Configure(BaseConfig());
        // The hold is not part of this object, so it is cleared here in case earlier code left it
        // set.
        JvsIo_SetCreditHold(0);
        Credit_Create(env.Controller());
        env.Step(); // the platform is up: the task starts
    }
    ~CreditTest() override
    {
        CConfigMgr::Destroy();
        amCreditExit();
    }
    // Writes the configuration to the credit library and to the platform state, so the two agree.
    // It can also be called in the middle of a test to switch settings.
    void Configure(const amCreditConfig& c)
    {
        amCreditInit(&c, nullptr, nullptr);
        VqPlatformGetState()->creditConfig.config = c;
    }
    // One frame: a single credit update, then one step of the environment. Tests call it once for
    // each notice they want handled.
    void Frame()
    {
        Credit_Update();
        env.Step();
    }
    uint16_t CreditsAt(int hour) { return CConfigMgr::Get()->m_pBook->creditByHour[hour]; }
    // Service credits are counted in the array named coinByHour; ordinary credits are in
    // creditByHour.
    uint16_t ServiceAt(int hour) { return CConfigMgr::Get()->m_pBook->coinByHour[hour]; }
    const GeneralBarPart* LastPart(int32_t part) { return GeneralBar_GetPart(part); }
    svctest::ServiceEnv env;
};

TEST_F(CreditTest, QueuedNoticesSoundOnePerFrame)
{
    svctest::StderrCapture log;
    amCreditPutEvent(AM_CREDIT_NOTICE_NO_CREDIT);
    amCreditPutEvent(AM_CREDIT_NOTICE_CREDITS);
    Frame();
    Frame();
    Frame();
    // Three frames for two notices: the extra frame must add no sound. This is an ASSERT because
    // the lines below index both entries.
    ASSERT_EQ(env.Sounds().Calls().size(), 2u);
    EXPECT_EQ(env.Sounds().Calls()[0].path, "se/Credit_Count.adx");
    EXPECT_EQ(env.Sounds().Calls()[0].port, 14);
    EXPECT_EQ(env.Sounds().Calls()[0].column, 228);
    EXPECT_EQ(env.Sounds().Calls()[1].path, "se/Credit.adx");
    EXPECT_EQ(env.Sounds().Calls()[1].column, 227);
    EXPECT_TRUE(log.Contains("///////////////////////////////////coin sound req0"));
    EXPECT_TRUE(log.Contains("///////////////////////////////////coin sound req1"));
}

// Each row closes one gate and leaves the others open, so every condition is shown to silence the
// sound and stop the hourly count by itself.
TEST_F(CreditTest, SilentWhileHeldInTestModesAndOnTheLiveCabinet)
{
    const struct {
        int32_t hold, testWord, mode, role;
    } cases[] = {{1, 0, MODE_ATTRACT, MACHINE_ROLE_DAREDAZUV},
                 {0, 1, MODE_ATTRACT, MACHINE_ROLE_DAREDAZUV},
                 {0, 0, MODE_TEST_DAREDAZUV, MACHINE_ROLE_DAREDAZUV},
                 {0, 0, MODE_ATTRACT, MACHINE_ROLE_LIVE}};
    for (const auto& c : cases) {
        JvsIo_SetCreditHold(uint32_t(c.hold));
        VqPlatformGetState()->testMode = c.testWord;
        env.SetMode(c.mode);
        env.SetBoard("ABCD12345678901", c.role);
        amCreditPutEvent(AM_CREDIT_NOTICE_CREDITS);
        amCreditAddCoins(0, 1);
        Frame();
        EXPECT_TRUE(env.Sounds().Calls().empty());
        EXPECT_EQ(CreditsAt(12), 0);
        // Takes out the notice that was not sounded, so it does not wait in the queue for the next
        // row.
        amCreditGetEvent();
    }
    VqPlatformGetState()->testMode = 0;
}

TEST_F(CreditTest, CreditInAttractRestartsItAndIsCountedByTheHour)
{
    App_Links().Advertise_IsInterruptible = [] { return int32_t(1); }; // the attract may restart
    // Switched off first, so that the 1 checked later shows the credit turned the display back on.
    Credit_SetDisplay(0);
    // Two coins at one coin per credit give two credits, and the counter for hour 12 rises by 2,
    // not by 1 per frame.
    amCreditAddCoins(0, 2);
    Frame();
    EXPECT_EQ(Credit_IsTextChanged(), 1);
    int32_t mode = -1, sub = -1;
    EXPECT_EQ(wztest::PendingRequest(&mode, &sub), 1);
    EXPECT_EQ(mode, MODE_ATTRACT);
    EXPECT_EQ(Advertise_GetStartType(), 6);
    EXPECT_EQ(Credit_Get()->m_iDisplayEnabled, 1);
    EXPECT_EQ(CreditsAt(12), 2);

    // A service credit raises credits too, but counts only as a service credit.
    amCreditAddService(0, 1);
    Frame();
    EXPECT_EQ(ServiceAt(12), 1);
    EXPECT_EQ(CreditsAt(12), 2);
    EXPECT_EQ(Credit_GetCredits(0), 3);

    // The bar shows the credit text of seat 0 and its affordability.
    ASSERT_EQ(GeneralBar_GetPartState(10), 1);
    EXPECT_STREQ(GeneralBar_Get()->m_szCreditGiven, "3 ");
    EXPECT_EQ(LastPart(11)->param.value, 2);
    // Kind 0 costs 1, so the 3 credits drop to 2.
    EXPECT_EQ(Credit_Pay(0, 0), 1);
    EXPECT_EQ(Credit_GetCredits(0), 2);
}

TEST_F(CreditTest, SeparateCreditsWatchEverySeat)
{
    amCreditConfig c = BaseConfig();
    c.individualCredit = 1;
    Configure(c);
    // Without this frame the first sight of each seat's text could pass for a change and hide
    // which seat got the coin.
    Frame(); // every seat's text seen once
    amCreditAddCoins(2, 1);
    Frame();
    EXPECT_EQ(Credit_IsTextChanged(), 1);
    EXPECT_EQ(Credit_Get()->m_iChangedSeat, 2);

    // Back to shared credit, where the same coin at seat 2 must go unnoticed. The frame after it
    // again absorbs the text change caused by the new settings.
    Configure(BaseConfig());
    Frame();
    amCreditAddCoins(2, 1);
    Frame();
    EXPECT_EQ(Credit_IsTextChanged(), 0) << "only seat 0 is watched";
}

TEST_F(CreditTest, FreePlayAndTheFlags)
{
    amCreditConfig c = BaseConfig();
    c.freePlay = 1;
    Configure(c);
    Frame();
    EXPECT_EQ(Credit_IsFreePlay(), 1);
    EXPECT_EQ(Credit_GetCredits(0), 0);
    EXPECT_EQ(Credit_GetConfigByte(0), 0);
    EXPECT_EQ(Credit_IsEnough(0, 0), 2);
    EXPECT_EQ(LastPart(10)->param.value, 0) << "free play sends a null text";
    EXPECT_EQ(GeneralBar_Get()->m_iCreditGivenNone, 1);
    EXPECT_STREQ(Credit_GetBarText(), "FREE PLAY");

    Credit_SetPaidFlag(1);
    // Index 2 is not kept: it reads back 0 below, while index 1 reads back 1.
    Credit_SetPaidFlag(2);
    EXPECT_EQ(Credit_GetPaidFlag(1), 1);
    EXPECT_EQ(Credit_GetPaidFlag(2), 0);
    EXPECT_EQ(Credit_ClearPaidFlags(), 1);
    EXPECT_EQ(Credit_GetPaidFlag(1), 0);

    // Error mode must close both credit parts of the bar, even though free play had them showing.
    env.SetMode(MODE_ERROR);
    Frame();
    EXPECT_EQ(GeneralBar_GetPartState(10), 0);
    EXPECT_EQ(GeneralBar_GetPartState(11), 0);
    EXPECT_EQ(LastPart(10)->lastCommand, 3) << "closed";
    EXPECT_EQ(LastPart(11)->lastCommand, 3);
}

// A play's price is its kind's credits (configuration bytes 12-19 for kinds 0-7), not the caps of
// bytes 0 and 1; no price for a kind outside 0-7 or in free play.
TEST_F(CreditTest, APlaysPriceIsItsKindsCost)
{
    amCreditConfig c = BaseConfig();
    c.maxService = 5;
    for (int32_t kind = 0; kind < 8; ++kind) {
        // Each kind gets its own price, so reading a neighbouring byte would show: kind 2 is byte
        // 14 and must answer 3.
        c.cost[kind] = uint8_t(kind + 1);
    }
    // An unchecked kind 8 would read this byte and answer 9 instead of 0.
    c.reserved[0] = 9; // byte 20, not tested
    Configure(c);
    for (int32_t kind = 0; kind < 8; ++kind) {
        EXPECT_EQ(Credit_GetPlayCost(kind), kind + 1) << kind;
    }
    EXPECT_EQ(Credit_GetPlayCost(-1), 0);
    EXPECT_EQ(Credit_GetPlayCost(8), 0) << "byte 20 is reserved";
    c.freePlay = 1;
    Configure(c);
    EXPECT_EQ(Credit_GetPlayCost(1), 0);
}

// Uses TEST rather than the fixture, so no credit task is created and the functions meet a null
// one.
TEST(CreditNoTask, EveryFunctionAnswersZero)
{
    EXPECT_EQ(Credit_Get(), nullptr);
    EXPECT_EQ(Credit_IsFreePlay(), 0);
    EXPECT_EQ(Credit_GetCredits(0), 0);
    EXPECT_EQ(Credit_Pay(0, 0), 0);
    EXPECT_EQ(Credit_ClearPaidFlags(), 0);
    EXPECT_EQ(Credit_IsEnough(0, 0), 0);
    EXPECT_EQ(Credit_GetPlayCost(0), 0);
}

} // namespace
