// spchallengeannounce_test.cpp -- the special challenge's announcement: its name and description at
// their places fading in and out over 16 frames, the skip bar's touch or 600 frames, the end with its
// exit clip
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sysroot.h"
#include "render/text/fontprint.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/spchallengescreens.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/noticesdata.h"

namespace {

class SpChallengeAnnounce : public ::testing::Test {
protected:
    SpChallengeAnnounce()
    {
        wzbank::Drive drive;
        wzdev::AddNoticeBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        SkipBar_Create(env.Controller());
        SysRoot_MakeDirs("/home/disk1/share/event/");
        Write(SpChallenge_BaseListPath(),
              "[ChallengeEventEntries]\nFormatVersion=100\nChEventCount=1\nChEvent1=20261201 20261231 7 0 0\n");
        Write("/home/disk1//share/event/chevent30_0007.ini",
              "[ChallengeEvent]\nFormatVersion=100\nStartDate=20261201\nEndDate=20261231\nStartTime=10\n"
              "EndTime=22\nName=WINTER CUP\nDescription=ONE\\nTWO\n");
        SpChallenge_Create(env.Controller());
    }
    ~SpChallengeAnnounce() override
    {
        SpChallengeAnnounce_Kill();
        SpChallenge_Kill();
        SkipBar_Delete();
        env.Step(2);
    }
    void Write(const std::string& path, const std::string& text)
    {
        wztest::WriteFile(env.Root().Host(path.c_str()), text);
    }
    int StepWhile(int32_t state, int limit)
    {
        int n = 0;
        while (SpChallengeAnnounce_GetState() == state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    // The prints of the next frame.
    std::vector<FontPrintCall> Prints()
    {
        env.Texts().Clear();
        env.Step();
        std::vector<FontPrintCall> v;
        for (const FontPrintCall& p : env.Texts().Prints()) {
            v.push_back(p);
        }
        return v;
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_F(SpChallengeAnnounce, TheNameAndDescriptionFadeInAtTheirPlacesAndOutAtTheEnd)
{
    SpChallengeAnnounce_Create(env.Controller());
    SpChallengeAnnounce_Create(env.Controller()); // one at a time
    EXPECT_EQ(SpChallengeAnnounce_IsEnd(), 0);
    StepWhile(1, 60);
    ASSERT_EQ(SpChallengeAnnounce_GetState(), 2);
    const std::vector<FontPrintCall> first = Prints();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, "WINTER CUP");
    // At the sprite's elements 87 and 88: centred across the panel (800 x 400 in the middle), the
    // name above the description.
    EXPECT_EQ(first[0].x, int(wzdev::kAnnounceNameX));
    EXPECT_EQ(first[0].priority, 5000 - 2);
    EXPECT_EQ(first[1].text, "ONE\nTWO") << "escapes decoded";
    EXPECT_EQ(first[1].x, int(wzdev::kAnnounceTextX));
    EXPECT_GT(first[0].y, 184);
    EXPECT_LT(first[0].y, first[1].y);
    EXPECT_LT(first[1].y, 584);
    EXPECT_EQ(first[1].font, 1);
    EXPECT_EQ(first[1].maxColumns, 60);
    // 1/16 a frame: 16 frames after the show began the texts stand whole.
    EXPECT_NEAR(SpChallengeAnnounce_GetTextAlpha(), 1.0f / 16.0f, 1e-5f);
    env.Step(14);
    EXPECT_LT(SpChallengeAnnounce_GetTextAlpha(), 1.0f);
    env.Step(1);
    EXPECT_FLOAT_EQ(SpChallengeAnnounce_GetTextAlpha(), 1.0f);
    StepWhile(2, 60);
    ASSERT_EQ(SpChallengeAnnounce_GetState(), 3);
    env.Press(wztest::SWITCH_A);
    StepWhile(3, 5);
    ASSERT_EQ(SpChallengeAnnounce_GetState(), 4);
    env.Step(8);
    EXPECT_NEAR(SpChallengeAnnounce_GetTextAlpha(), 0.5f, 1.0f / 16.0f);
    const int left = StepWhile(4, 200);
    EXPECT_LT(left, 200);
    EXPECT_EQ(SpChallengeAnnounce_IsEnd(), 1) << "ended with its exit clip";
}

// The show holds its state more than 30 frames; the wait more than 600, or the frame of a touch.
TEST_F(SpChallengeAnnounce, TheWaitEndsWithTheSkipBarOrAfter600Frames)
{
    const struct {
        bool touch;
        int frames; // in state 3
    } cases[] = {{true, 1}, {false, 600 + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touch);
        wztest::PhaseRecorder phases;
        SpChallengeAnnounce_Create(env.Controller());
        StepWhile(1, 60);
        StepWhile(2, 60);
        ASSERT_EQ(SpChallengeAnnounce_GetState(), 3);
        if (c.touch) {
            env.Press(wztest::SWITCH_A);
        }
        EXPECT_EQ(StepWhile(3, 700), c.frames);
        EXPECT_EQ(SkipBar_Get()->m_iShown, 0) << "the skip bar closed";
        const wztest::PhaseCourse course = {{"show", 30 + 1}, {"wait", c.frames}};
        EXPECT_EQ(wztest::PhaseTrace(phases, "CSpChallengeAnnounce", "show"), course);
        StepWhile(4, 200);
        EXPECT_EQ(SpChallengeAnnounce_IsEnd(), 1);
        env.Step(1);
    }
}

} // namespace
