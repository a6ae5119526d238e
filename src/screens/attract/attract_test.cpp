// attract_test.cpp -- the attract mode's least form frame by frame on the screen kit's cabinet:
// its name and state, the credit it shows, and the start of a game by a touch or an IC card once
// the card lock has been asked for, with the start's sounds and the switch to the game mode
#include "screens/attract/attract.h"

#include <gtest/gtest.h>

#include <string>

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
