// infobreak_test.cpp -- the picture break: a picture of the day found in a random order past
// missing files, its end 22 frames after the request, and the waiting screen standing in after 10
// frames when there is no picture
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/sysroot.h"
#include "screens/flow/tutorial.h"
#include "screens/notices/notices.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/noticesdata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {

class PictureBreak : public ::testing::Test {
protected:
    PictureBreak()
    {
        wzbank::Drive drive;
        wzdev::AddNoticeBanks(&drive);
        env.UseBanks(drive);
        SysRoot_MakeDirs("/home/disk1/share/picture/");
    }
    ~PictureBreak() override
    {
        InformationBreak_Kill();
        Tutorial_Kill();
        env.Step(2);
    }
    // Break pictures (Time's third value) of today in files 1..n; only the files listed are written.
    void Pictures(int32_t n, const std::vector<int32_t>& written)
    {
        std::string t = "[General]\nFormatVersion=100\nPictureCount=" + std::to_string(n) + "\n";
        for (int32_t i = 1; i <= n; ++i) {
            char s[32];
            snprintf(s, sizeof s, "[Picture%03d]\n", i);
            t += std::string(s) + "Date=20261201 20261231\nPack=" + std::to_string(i) + " 0\nTime=0 0 5\n";
        }
        wztest::WriteFile(env.Root().Host("/home/disk1//share/picture//picture35.ini"), t);
        for (int32_t f : written) {
            QuizPack::PackWriter w;
            w.AddStored(QuizPack::ImageFile(8, 8, 0x3060C0FFu));
            const std::vector<uint8_t> b = w.Build();
            char name[64];
            snprintf(name, sizeof name, "/home/disk1//share/picture/picture_%04d.dat", f);
            wztest::WriteFile(env.Root().Host(name), std::string(b.begin(), b.end()));
        }
    }

    wztest::ScopedManualClock clock{wztest::JapanMicro(2026, 12, 18, 12, 0, 0)};
    wztest::ScreenEnv env;
};

TEST_F(PictureBreak, APictureIsFoundPastMissingFilesAndEnds22FramesAfterTheRequest)
{
    Pictures(3, {3});
    for (int run = 0; run < 4; ++run) { // whatever the random order, the one readable file is shown
        InformationBreak_Create(env.Controller(), 1);
        ASSERT_EQ(InformationBreak_Exists(), 1);
        env.Step(12);
        EXPECT_EQ(Waiting_Get(), nullptr) << "a picture: no waiting screen";
        EXPECT_EQ(InformationBreak_IsEnd(), 0);
        InformationBreak_RequestEnd();
        env.Step(22);
        EXPECT_EQ(InformationBreak_IsEnd(), 0) << "22 frames";
        env.Step(1);
        EXPECT_EQ(InformationBreak_IsEnd(), 1);
        InformationBreak_Kill();
        env.Step(1);
        EXPECT_EQ(InformationBreak_Exists(), 0);
    }
}

// With a picture the break draws its layout row's two sprites on layer 61 (the frame, whose element
// 73 holds the picture's place, and the caption) until 16 frames after the end request.
TEST_F(PictureBreak, TheFrameAndCaptionAreDrawnUntil16FramesAfterTheRequest)
{
    Pictures(1, {1});
    InformationBreak_Create(env.Controller(), 1);
    env.Step(3);
    env.Sprites().Clear();
    env.Step();
    std::vector<std::string> drawn;
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        EXPECT_EQ(c.layer, 61);
        drawn.push_back(c.sprite->GetPriority() == 5000 ? "frame" : "caption");
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"frame", "caption"}));
    InformationBreak_RequestEnd();
    env.Step(14);
    env.Sprites().Clear();
    env.Step();
    EXPECT_EQ(env.Sprites().Calls().size(), 2u) << "the 15th frame after the request";
    env.Sprites().Clear();
    env.Step();
    EXPECT_EQ(env.Sprites().Calls().size(), 0u) << "the 16th";
}

// After the end request the frame is drawn while its end timer is below 16: the closing runs the 16
// frames after it, the 16th hiding it; the end is reported once the timer exceeds 22, in the 23rd.
TEST_F(PictureBreak, TheCloseHoldsItsFramesFromTheRequest)
{
    Pictures(1, {1});
    InformationBreak_Create(env.Controller(), 1);
    env.Step(5);
    wztest::PhaseRecorder phases;
    InformationBreak_RequestEnd();
    env.Step(30);
    const wztest::PhaseCourse want = {{"closing", 16}, {"hidden", 7}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CInformationBreak", "closing"), want);
}

TEST_F(PictureBreak, WithoutAPictureTheWaitingScreenStandsInAfterTenFrames)
{
    Pictures(2, {}); // listed, but no file can be read
    InformationBreak_Create(env.Controller(), 1);
    InformationBreak_Create(env.Controller(), 1); // the existing one stays the only one
    env.Step(9);
    EXPECT_EQ(Waiting_Get(), nullptr);
    EXPECT_EQ(InformationBreak_IsEnd(), 0) << "the countdown runs";
    env.Step(2);
    ASSERT_NE(Waiting_Get(), nullptr);
    InformationBreak_RequestEnd();
    EXPECT_EQ(InformationBreak_IsEnd(), Tutorial_IsFinished());
    for (int i = 0; i < 200 && InformationBreak_IsEnd() == 0; ++i) {
        env.Step(1);
    }
    EXPECT_EQ(InformationBreak_IsEnd(), 1) << "the waiting screen finished";
}

TEST_F(PictureBreak, AnEndWithinTheCountdownOrModeZeroRemovesTheBreakAtOnce)
{
    Pictures(0, {});
    InformationBreak_Create(env.Controller(), 1);
    env.Step(5);
    InformationBreak_RequestEnd();
    EXPECT_EQ(InformationBreak_Exists(), 0);
    env.Step(10);
    EXPECT_EQ(Waiting_Get(), nullptr) << "no waiting screen after the end";
    InformationBreak_Create(env.Controller(), 0);
    EXPECT_EQ(InformationBreak_Exists(), 0) << "mode 0 without a picture";
    EXPECT_EQ(InformationBreak_IsEnd(), 1);
}

} // namespace
