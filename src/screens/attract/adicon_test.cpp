// adicon_test.cpp -- the advert icon slideshow frame by frame: a picture faded in, shown for its
// advert seconds, faded out; a missing file passed over; the end's wait; the entry points
#include "screens/attract/attractpages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/hyprim.h"
#include "graphics/hytexture.h"
#include "resource/databank.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/attractdata.h"

namespace {

class AdIconShow : public ::testing::Test {
protected:
    AdIconShow()
    {
        wzbank::Drive drive;
        wzdev::AddAttractBanks(&drive);
        env.UseBanks(drive);
    }
    ~AdIconShow() override
    {
        AdIcon_Kill();
        env.Step();
    }
    // Advert pictures of files 1..n for today (seconds each), only the files listed written.
    void Pictures(const std::vector<int32_t>& seconds, const std::vector<int32_t>& written)
    {
        std::string t = "[General]\nFormatVersion=100\nPictureCount=" + std::to_string(seconds.size()) + "\n";
        for (size_t i = 0; i < seconds.size(); ++i) {
            char s[32];
            snprintf(s, sizeof s, "[Picture%03d]\n", int(i + 1));
            t += std::string(s) + "Date=20261201 20261231\nPack=" + std::to_string(i + 1) +
                 " 0\nTime=" + std::to_string(seconds[i]) + " 0 0\nMask=1 1 1\n";
        }
        wztest::WriteFile(env.Root().Host("/home/disk1//share/picture//picture35.ini"), t);
        const std::vector<uint8_t> b = wzdev::AttractPictureFile();
        for (int32_t f : written) {
            char name[64];
            snprintf(name, sizeof name, "/home/disk1//share/picture/picture_%04d.dat", f);
            wztest::WriteFile(env.Root().Host(name), std::string(b.begin(), b.end()));
        }
    }
    // Frames stepped until the state is reached (at most limit).
    int StepTo(int32_t state, int limit = 2000)
    {
        int n = 0;
        while (AdIcon_Get() != nullptr && AdIcon_Get()->GetState() != state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    // Whether a draw of the show queues its picture: the full-screen quad of its texture on layer 61.
    static bool PictureDrawn(CAdIcon* show)
    {
        bool drawn = false;
        for (const HyPrimTrace& p : wztest::TracedDraw(61, [show] { show->Draw(); })) {
            if (show->m_pTexture != nullptr && p.textureSet == show->m_pTexture && !p.batches.empty() &&
                p.batches[0].vertices.size() == 4) {
                const auto& v = p.batches[0].vertices;
                drawn = drawn || (std::fabs(v[3].x - v[0].x) == 1024.0f && std::fabs(v[3].y - v[0].y) == 768.0f);
            }
        }
        return drawn;
    }
    wztest::ScopedManualClock clock{wztest::JapanMicro(2026, 12, 18, 12, 0, 0)};
    wztest::ScreenEnv env;
};

// Frame by frame from the picture read (its fade-in wait begun, the timer counted once): the steps
// read the timer of the frames before, so a wait of "above n frames" ends in frame n + 1 of its
// state. Fade 1 in frame 41; the picture drawn from then on; fade 2 after 121 frames of it (above
// two seconds); 65 frames later the next picture, which is none: the picture goes, the end's wait
// (41 frames) and the finish.
TEST_F(AdIconShow, EachReadablePictureFadesInShowsItsSecondsAndFadesOutThenTheShowFinishes)
{
    // File 1 is missing: passed over at once; file 2 shows for 2 seconds.
    Pictures({5, 2}, {2});
    wztest::PhaseRecorder phases;
    EXPECT_EQ(AdIcon_IsFinished(), 0);
    EXPECT_EQ(AdIcon_IsDone(), 1);
    AdIcon_Create(env.Controller());
    CAdIcon* show = AdIcon_Get();
    ASSERT_NE(show, nullptr);
    AdIcon_Create(env.Controller());
    EXPECT_EQ(AdIcon_Get(), show) << "a second create makes nothing";
    EXPECT_EQ(show->m_Pictures[1].advertSeconds, 2);
    EXPECT_EQ(AdIcon_IsDone(), 0);
    StepTo(ADICON_FADE_IN);
    ASSERT_EQ(show->GetState(), ADICON_FADE_IN);
    EXPECT_EQ(show->m_iIndex, 1);
    ASSERT_NE(show->m_pTexture, nullptr);
    env.Fades().Clear();
    // After each frame: the fades started so far, whether a draw shows the picture, finished.
    struct Frame {
        size_t fades;
        bool picture;
        int32_t finished;
    };
    std::vector<Frame> frames(1, Frame{0, PictureDrawn(show), 0});
    for (int i = 0; i < 300; ++i) {
        env.Step();
        frames.push_back({env.Fades().Calls().size(), PictureDrawn(show), AdIcon_IsFinished()});
    }
    const auto expect = [&](int frame, size_t fades, bool picture, int32_t finished) {
        EXPECT_EQ(frames[frame].fades, fades) << "frame " << frame;
        EXPECT_EQ(frames[frame].picture, picture) << "frame " << frame;
        EXPECT_EQ(frames[frame].finished, finished) << "frame " << frame;
    };
    expect(0, 0, false, 0);
    expect(40, 0, false, 0);
    expect(41, 1, true, 0); // fade 1
    expect(161, 1, true, 0);
    expect(162, 2, true, 0); // fade 2, 121 frames on
    expect(226, 2, true, 0);
    expect(227, 2, false, 0); // 65 frames on: the next picture
    expect(268, 2, false, 0);
    expect(269, 2, false, 1); // the end's wait: a frame to find no picture, 41 more
    ASSERT_EQ(env.Fades().Calls().size(), 2u);
    EXPECT_EQ(env.Fades().Calls()[0].mode, 1);
    EXPECT_EQ(env.Fades().Calls()[1].mode, 2);
    for (const ScreenFadeCall& f : env.Fades().Calls()) {
        EXPECT_EQ(f.speed, 8.0f);
    }
    EXPECT_EQ(AdIcon_IsDone(), 1);
    // State by state: 0, 5 and 10 a frame each (the missing file back to 5), the waits above 40,
    // 2 x 60 and 64 frames, then 5 finding no picture and the end's wait above 40.
    const wztest::PhaseCourse course = {
        {"start", 1},        {"next picture", 1}, {"read", 1},          {"next picture", 1}, {"read", 1},
        {"fade in", 40 + 1}, {"shown", 120 + 1},  {"fade out", 64 + 1}, {"next picture", 1}, {"end wait", 40 + 1},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CAdIcon"), course);
    AdIcon_Kill();
    EXPECT_EQ(AdIcon_Get(), nullptr);
    EXPECT_EQ(AdIcon_IsFinished(), 0);
}

TEST_F(AdIconShow, WithoutPicturesTheShowFinishesAfterItsWaitShowingNothing)
{
    AdIcon_Create(env.Controller());
    CAdIcon* show = AdIcon_Get();
    ASSERT_NE(show, nullptr);
    env.Fades().Clear();
    StepTo(ADICON_END_WAIT);
    ASSERT_EQ(show->GetState(), ADICON_END_WAIT);
    env.Step(40);
    EXPECT_EQ(AdIcon_IsFinished(), 0);
    env.Step();
    EXPECT_EQ(AdIcon_IsFinished(), 1) << "the wait ends in its 41st frame";
    EXPECT_EQ(show->m_pTexture, nullptr);
    EXPECT_TRUE(env.Fades().Calls().empty());
}

// The development store's delivered picture is one of today's advert pictures, and its image
// loads as a texture of one image.
TEST_F(AdIconShow, TheDevelopmentPictureIsListedAndLoads)
{
    wztest::WriteFile(env.Root().Host("/home/disk1//share/picture//picture35.ini"), wzdev::AttractPictureListText());
    PictureEntry table[PICTURE_MAX] = {};
    Picture_GetList(table, 20261218, 1);
    EXPECT_EQ(table[0].fileNo, 1);
    EXPECT_EQ(table[0].advertSeconds, wzdev::kAttractAdvertSeconds);
    const std::vector<uint8_t> b = wzdev::AttractPictureFile();
    wztest::WriteFile(env.Root().Host("/home/disk1//share/picture/picture_0001.dat"), std::string(b.begin(), b.end()));
    HyTexture* t = Picture_LoadImage(1, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetCount(), 1);
    t->Release();
}

} // namespace
