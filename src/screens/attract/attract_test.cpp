// attract_test.cpp -- the attract mode's least form frame by frame on the screen kit's cabinet:
// its name and state, the credit it shows, and the start of a game by a touch or an IC card once
// the card lock has been asked for, with the start's sounds and the switch to the game mode
#include "screens/attract/attract.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "app/config/bookkeeping.h"
#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "system/netmgr.h"
#include "testing/screenkit.h"

namespace {

class AttractScreen : public ::testing::Test {
protected:
    AttractScreen()
    {
        env.UseDevices();
        Attract_Create();
    }
    bool Printed(const std::string& text)
    {
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.text == text) {
                return true;
            }
        }
        return false;
    }
    // The next frame's texts.
    void Frame()
    {
        env.Texts().Clear();
        env.Step();
    }
    int Played(const char* path, int32_t row, int32_t column)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path && c.row == row && c.column == column ? 1 : 0;
        }
        return n;
    }
    static int32_t Requested()
    {
        int32_t mode = -1;
        return wztest::PendingRequest(&mode, nullptr) == 1 ? mode : -1;
    }
    wztest::ScreenEnv env;
};

TEST_F(AttractScreen, ShowsItsNameTheCreditAndWaitsForAPlayer)
{
    Frame();
    EXPECT_TRUE(Printed("ATTRACT"));
    EXPECT_TRUE(Printed("CREDIT 0"));
    EXPECT_TRUE(Printed("TOUCH THE SCREEN TO START"));
    env.Coin();
    env.Step(2);
    Frame();
    EXPECT_TRUE(Printed("CREDIT 1"));
    env.Step(600);
    EXPECT_EQ(Requested(), -1) << "nobody came";
}

// The attract mode runs the bookkeeping's daily check every frame: a fresh cabinet's first day
// starts there, so the first coin counts in it, and the game over's check keeps it.
TEST_F(AttractScreen, StartsTheBookkeepingDayBeforeTheFirstCoinCounts)
{
    NetMgr_SetServerStatus(1); // the store master's link is up
    const BookkeepingData& book = *CConfigMgr::Get()->m_pBook;
    ASSERT_LT(book.start[2], 0) << "a fresh cabinet has no day yet";
    Frame();
    EXPECT_EQ(book.start[2], 18); // the kit's clock: 18 December, noon
    env.Coin();
    env.Step(2);
    Bookkeeping_CheckWrite(); // the game over's
    EXPECT_EQ(std::accumulate(std::begin(book.creditByHour), std::end(book.creditByHour), 0), 1);
    NetMgr_SetServerStatus(0);
}

TEST_F(AttractScreen, ATouchBeforeTheCardLockStartsNothing)
{
    env.Step(2);
    env.Touch(512, 384);
    env.Step(3);
    env.Release();
    env.Step(60);
    EXPECT_EQ(Requested(), -1);
    EXPECT_EQ(Played("se/01_Start.adx", 2, 0), 0);
}

struct StartCase {
    const char* name;
    bool touch, card;
    const char* state;
    int cardSounds;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class AttractStart : public AttractScreen, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AttractStart, StartsTheGameModeWithItsSounds)
{
    const StartCase& c = GetParam();
    env.Step(40); // past the card lock
    if (c.card) {
        env.InsertCard({});
    }
    if (c.touch) {
        env.Touch(512, 384);
    }
    int frames = 0;
    while (Requested() == -1 && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Requested(), MODE_GAME);
    EXPECT_EQ(wztest::RequestCount(), 1);
    EXPECT_TRUE(Printed(c.state));
    EXPECT_EQ(Played("se/01_Start.adx", 2, 0), 1);
    EXPECT_EQ(Played("se/IC_Card.adx", 2, 277), c.cardSounds);
    env.Release();
    env.Step(5);
    EXPECT_EQ(wztest::RequestCount(), 1) << "one request";
}

const StartCase kStarts[] = {
    {"Touch", true, false, "GAME START: TOUCH", 0},
    {"Card", false, true, "GAME START: IC CARD", 1},
};
INSTANTIATE_TEST_SUITE_P(Kinds, AttractStart, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

} // namespace
