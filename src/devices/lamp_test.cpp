// lamp_test.cpp -- blink patterns, colour events, the mode colours and the frame stepping
#include "devices/lamp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/cabinet.h"
#include "devices/jvsio.h"
#include "testing/screenkit.h"

namespace {

// Side 0's colour bits as written by the JVS table: red 0x08, green 0x10, blue 0x02.
constexpr uint8_t kR = 0x08, kG = 0x10, kB = 0x02, kRG = 0x18, kRB = 0x0A, kGB = 0x12, kRGB = 0x1A, kOff = 0;
constexpr uint8_t kLamp = JVSIO_OUT_LAMP;

class LampTest : public ::testing::Test {
protected:
    LampTest()
    {
        JvsIo_Create();
        env.SetMode(MODE_BOOT);
        Lamp_Create(env.Controller());
    }
    ~LampTest() override { JvsIo_Destroy(); }
    static uint8_t Byte() { return JvsIo_GetOutputByte(0) & (JVSIO_OUT_COLOURS | JVSIO_OUT_LAMP); }
    // The byte after each of n steps.
    static std::vector<uint8_t> Trace(int n)
    {
        std::vector<uint8_t> out;
        for (int i = 0; i < n; ++i) {
            Lamp_Get()->Step();
            out.push_back(Byte());
        }
        return out;
    }
    // A schedule (step, byte) held until the next entry, as n steps.
    static std::vector<uint8_t> Expand(const std::vector<std::pair<int, uint8_t>>& schedule, int n)
    {
        std::vector<uint8_t> out;
        size_t at = 0;
        uint8_t value = kOff;
        for (int step = 0; step < n; ++step) {
            while (at < schedule.size() && schedule[at].first == step) {
                value = schedule[at++].second;
            }
            out.push_back(value);
        }
        return out;
    }
    static constexpr int16_t MODE_BOOT = 0;
    wztest::ScreenEnv env;
};

TEST_F(LampTest, PatternsFollowTheirSchedules)
{
    const struct {
        int16_t pattern;
        int steps;
        std::vector<std::pair<int, uint8_t>> schedule;
    } cases[] = {
        {8, 40, {{0, kRG}, {10, kOff}, {20, kRG}, {30, kOff}}},
        {11,
         80,
         {{0, kR | kLamp},
          {10, kRG},
          {20, kG | kLamp},
          {30, kRB},
          {40, kB | kLamp},
          {50, kGB},
          {60, kRGB | kLamp},
          {70, kOff}}},
        {12, 60, {{0, kRG}, {10, kOff}, {20, kRG}, {30, kOff}, {40, kRG}, {50, kOff}}},
        {16, 70, {{0, kR}, {10, kRGB}, {20, kR}, {30, kRGB}, {40, kR}, {50, kRGB}, {60, kOff}}},
        // A looping pattern's restart step is a step of its own: 17 repeats every 21 steps.
        {17, 45, {{0, kRG}, {10, kOff}, {21, kRG}, {31, kOff}, {42, kRG}}},
        {23, 45, {{0, kGB | kLamp}, {10, kGB}, {21, kGB | kLamp}, {31, kGB}, {42, kGB | kLamp}}},
        {25, 60, {{0, kRB}, {10, kRGB}, {20, kRB}, {30, kRGB}, {40, kRB}, {50, kOff}}},
        {27, 250, {{0, kG}, {120, kRGB}, {241, kG}}},
    };
    for (const auto& c : cases) {
        Lamp_Reset();
        Lamp_SetPattern(c.pattern);
        EXPECT_EQ(Trace(c.steps), Expand(c.schedule, c.steps)) << "pattern " << c.pattern;
    }
    // Pattern 22 is 11 looping: after its step 70 it starts again with red and the lamp.
    Lamp_Reset();
    Lamp_SetPattern(22);
    const std::vector<uint8_t> t = Trace(72);
    EXPECT_EQ(t[70], kRGB | kLamp);
    EXPECT_EQ(t[71], kR | kLamp);
}

TEST_F(LampTest, EventsLightTheirColourForTheirDuration)
{
    Lamp_SetEvent(6, 0.2f);
    std::vector<uint8_t> t = Trace(13);
    EXPECT_EQ(t, Expand({{0, kRGB}, {12, kOff}}, 13));
    EXPECT_EQ(Lamp_Get()->m_sPattern, 0);
    // Type 0 for 0 s lights red and never ends by itself.
    Lamp_SetEvent(0, 0.0f);
    t = Trace(600);
    EXPECT_EQ(t.back(), kR);
    EXPECT_EQ(Lamp_Get()->m_sPattern, 1);
    // An event of another type changes only the stored duration, which the running one uses.
    Lamp_Reset();
    Lamp_SetEvent(2, 1.0f);
    Trace(5);
    Lamp_SetEvent(2, 0.5f);
    Lamp_SetEvent(9, 0.1f); // no such type: only the duration is stored
    EXPECT_EQ(Lamp_Get()->m_fEventSeconds, 0.1f);
    Lamp_SetEvent(2, 0.5f);
    t = Trace(30);
    EXPECT_EQ(t[24], kB);
    EXPECT_EQ(t[25], kOff); // step 30 of the running event
}

TEST_F(LampTest, ARunningNumberIsNotRestartedButAFinishedOneIs)
{
    Lamp_SetPattern(17);
    Trace(15); // in the dark half
    Lamp_SetPattern(17);
    EXPECT_EQ(Lamp_Get()->m_iStep, 15);
    EXPECT_EQ(Trace(1).back(), kOff);
    Lamp_Reset();
    Lamp_SetPattern(9);
    Trace(25); // ended
    Lamp_SetPattern(9);
    EXPECT_EQ(Trace(1).back(), kG);
}

TEST_F(LampTest, AFrameDeltaOfTwoAndAHalfStepsTwiceAndKeepsTheHalf)
{
    wztest::SetFrameDelta(2.5f);
    Lamp_SetPattern(8);
    env.Step();
    EXPECT_EQ(Lamp_Get()->m_iStep, 2);
    EXPECT_FLOAT_EQ(Lamp_Get()->m_fFraction, 0.5f);
    env.Step();
    EXPECT_EQ(Lamp_Get()->m_iStep, 5);
    wztest::SetFrameDelta(1.0f);
}

TEST_F(LampTest, SelectColourStopAndTheModeColours)
{
    JvsIo_SetLampColor(0, 7);
    Lamp_SetSelectColor(7);
    EXPECT_EQ(Lamp_Get()->m_sColour, 7);
    EXPECT_EQ(Byte(), kRGB); // index 7 leaves the bits
    // Stop during pattern 15 darkens it; the pattern lights blue at its next cue.
    Lamp_SetPattern(15);
    Trace(5);
    Lamp_Stop();
    EXPECT_EQ(Byte(), kOff);
    std::vector<uint8_t> t = Trace(16);
    EXPECT_EQ(t[14], kOff);
    EXPECT_EQ(t[15], kB); // step 20
    // Game mode between patterns: green+blue every step, over a selected colour.
    Lamp_Reset();
    env.SetMode(MODE_GAME);
    Lamp_SetSelectColor(0);
    EXPECT_EQ(Byte(), kR);
    EXPECT_EQ(Trace(1).back(), kGB);
}

TEST_F(LampTest, AttractCyclesAndResumesWithBlueAfterAPattern)
{
    env.SetMode(MODE_ATTRACT);
    EXPECT_EQ(Trace(961), Expand({{0, kB}, {160, kG}, {320, kR}, {480, kRG}, {640, kRB}, {800, kGB}}, 961));
    EXPECT_EQ(Trace(1).back(), kB); // the cycle is 961 steps
    Lamp_SetPattern(9);
    Trace(21);
    EXPECT_EQ(Byte(), kOff);
    EXPECT_EQ(Trace(1).back(), kB);
}

TEST_F(LampTest, TheControllerIsOneAndItsEndDarkensTheLamps)
{
    EXPECT_EQ(Lamp_CreateTask(env.Controller()), 0);
    Lamp_SetPattern(11);
    Trace(1);
    ASSERT_EQ(Byte(), kR | kLamp);
    Lamp_Get()->Kill();
    env.Step();
    EXPECT_EQ(Lamp_Get(), nullptr);
    EXPECT_EQ(Byte(), kOff);
    Lamp_SetPattern(11); // without a controller: nothing
    Lamp_SetEvent(6, 1.0f);
    EXPECT_EQ(Byte(), kOff);
}

TEST_F(LampTest, WithoutTheJvsObjectTheLampsWriteNothing)
{
    JvsIo_Destroy();
    Lamp_SetPattern(11);
    Lamp_SetEvent(6, 1.0f);
    EXPECT_EQ(Trace(3), (std::vector<uint8_t>{kOff, kOff, kOff}));
    env.Step(2);
    JvsIo_Create(); // the fixture's end destroys it again
    EXPECT_EQ(Byte(), kOff);
}

} // namespace
