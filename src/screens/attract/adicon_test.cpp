// adicon_test.cpp -- the advert icon slideshow frame by frame: a picture faded in, shown for its
// advert seconds, faded out; a missing file passed over; the end's wait; the entry points
#include "screens/attract/attractpages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/objects/hytexture.h"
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
    wztest::ScopedManualClock clock{wztest::JapanMicro(2026, 12, 18, 12, 0, 0)};
    wztest::ScreenEnv env;
};

TEST_F(AdIconShow, EachReadablePictureFadesInShowsItsSecondsAndFadesOutThenTheShowFinishes)
{
    // File 1 is missing: passed over at once; file 2 shows for 2 seconds.
    Pictures({5, 2}, {2});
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
    EXPECT_NE(show->m_pTexture, nullptr);
    env.Fades().Clear();
    // Fade 1 once past 40 frames, fade 2 once past 120 (two seconds), 64 frames later the next.
    const int in = StepTo(ADICON_SHOWN);
    EXPECT_NEAR(in, 41, 2);
    ASSERT_EQ(env.Fades().Calls().size(), 1u);
    EXPECT_EQ(env.Fades().Calls()[0].mode, 1);
    const int shown = StepTo(ADICON_FADE_OUT);
    EXPECT_NEAR(shown, 121, 2);
    ASSERT_EQ(env.Fades().Calls().size(), 2u);
    EXPECT_EQ(env.Fades().Calls()[1].mode, 2);
    const int out = StepTo(ADICON_END_WAIT);
    EXPECT_NEAR(out, 66, 3);
    EXPECT_EQ(AdIcon_IsFinished(), 0);
    StepTo(ADICON_FINISHED);
    EXPECT_EQ(AdIcon_IsFinished(), 1);
    EXPECT_EQ(AdIcon_IsDone(), 1);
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
    const int n = StepTo(ADICON_FINISHED);
    EXPECT_LT(n, 60);
    EXPECT_GT(n, 40);
    EXPECT_EQ(show->m_pTexture, nullptr);
    EXPECT_TRUE(env.Fades().Calls().empty());
    EXPECT_EQ(AdIcon_IsFinished(), 1);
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
