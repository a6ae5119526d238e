// touchpages_test.cpp -- the touch panel's calibration, input test and reset on the simulated
// panel: one sample per touch, the stored calibration kept until a new set is complete, aborting,
// five touches taken as they come, the reset to none
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/config/configmgr.h"
#include "testmode/testmode_testing.h"

namespace {

using tmtest::Open;
using tmtest::TestModeEnv;
using tmtest::Trimmed;

// A calibration some earlier adjustment left: centre, top left, top right, bottom right, bottom left.
constexpr uint16_t kOld[10] = {510, 380, 130, 100, 890, 98, 893, 670, 126, 668};

// Drives the touch pages frame by frame: a known calibration is put in the settings record, pages
// are opened, and taps and switch presses are fed in. Results are read back from the page objects,
// the runner's top page, the drawn text and the ten stored words. Those words live in the settings
// record and not in the fixture, so SetUp writes them anew before each test.
struct TouchFixture : ::testing::Test {
    void SetUp() override
    {
        // The words go in after three frames have run, so nothing those frames do to the record
        // can replace them.
        t.Frames(3);
        memcpy(Stored(), kOld, sizeof(kOld));
    }
    static uint16_t* Stored() { return CConfigMgr::GetConfigData()->touchCalibration; }
    static std::vector<uint16_t> StoredWords() { return std::vector<uint16_t>(Stored(), Stored() + 10); }
    TCL_TOUCH_MENU& Menu() { return t.Task().m_pMenu->m_Touch; }
    // The touch lasts held + 1 frames: 2 by default, 31 for a held value of 30. The three frames
    // after the release show the page an untouched panel, so that the next tap counts as a new
    // touch.
    void Tap(float x, float y, int held = 1)
    {
        t.env.Touch(x, y);
        t.Frames(held + 1);
        t.env.Release();
        t.Frames(3);
    }
    TestModeEnv t{TESTMODE_DAREDAZUV};
};

TEST_F(TouchFixture, FiveTouchesAreStoredOnTestAndTheOldCalibrationStaysUntilThen)
{
    Open(t, Menu());
    EXPECT_EQ(Trimmed(t.RowText(1)), "TOUCH PANEL ADJUSTMENT");
    TCL_TOUCH_ADJUST_MENU& page = Menu().m_Adjust;
    Open(t, page);
    const std::vector<uint16_t> old(kOld, kOld + 10);
    // Raw points a little off the targets, with fractions (on the panel's steps of 1/4 and 3/16 px).
    const float points[5][2] = {
        {515.75f, 390.1875f}, {131.5f, 99.0f}, {893.25f, 101.625f}, {899.0f, 667.875f}, {125.0f, 675.75f}};
    Tap(points[0][0], points[0][1], 30); // held: one sample
    EXPECT_EQ(page.m_iCount, 1);
    EXPECT_NEAR(page.m_Samples[0][0], points[0][0], 0.5) << "the raw point, not through the old calibration";
    EXPECT_NEAR(page.m_Samples[0][1], points[0][1], 0.5);
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), &page) << "TEST does nothing while samples are missing";
    for (int k = 1; k < 5; ++k) {
        Tap(points[k][0], points[k][1]);
    }
    EXPECT_EQ(page.m_iCount, 5);
    EXPECT_EQ(Trimmed(t.RowText(9)), "COMPLETED");
    EXPECT_EQ(StoredWords(), old) << "kept until the new set is taken";
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), &Menu());
    // Words are stored in pairs, x at 2k and y at 2k + 1: a first sample of 515.75 across gives
    // word 0 the value 515.
    for (int k = 0; k < 5; ++k) {
        for (int c = 0; c < 2; ++c) {
            const float sample = page.m_Samples[k][c];
            EXPECT_NEAR(sample, points[k][c], 0.5);
            EXPECT_EQ(Stored()[2 * k + c], uint16_t(std::floor(sample))) << "truncated, point " << k;
        }
    }
    // Keeps the loop above meaningful: 515.75 is stored as 515 when truncated but would be 516
    // when rounded. With a fraction below one half the two would agree for this word.
    EXPECT_GT(page.m_Samples[0][0] - std::floor(page.m_Samples[0][0]), 0.5f) << "a fraction that rounding would lift";
}

TEST_F(TouchFixture, TestAndServiceAbortOnlyAfterAReleaseAndKeepTheOldCalibration)
{
    Open(t, Menu());
    TCL_TOUCH_ADJUST_MENU& page = Menu().m_Adjust;
    // TEST opens the page and is still held when SERVICE comes.
    t.Runner().PushMenu(&page);
    // TEST goes down one frame ahead of SERVICE and is held longer, so the two overlap with no
    // release since the page came up.
    t.env.Press(wztest::SWITCH_TEST, 6);
    t.Frames(1);
    t.env.Press(wztest::SWITCH_SERVICE, 4);
    t.Frames(8);
    EXPECT_EQ(t.Runner().GetTop(), &page) << "not armed yet";
    // The sample shows that the refused press left the page working.
    Tap(512, 384);
    EXPECT_EQ(page.m_iCount, 1);
    // Both switches go down together this time. With one sample taken, TEST alone would not close
    // the page, so leaving it comes from the abort.
    t.env.Press(wztest::SWITCH_TEST, 4);
    t.env.Press(wztest::SWITCH_SERVICE, 4);
    t.Frames(6);
    EXPECT_EQ(t.Runner().GetTop(), &Menu()) << "aborted";
    EXPECT_EQ(StoredWords(), std::vector<uint16_t>(kOld, kOld + 10));
}

TEST_F(TouchFixture, TouchesAreTakenAsTheyComeWithoutATestOfTheirPlaces)
{
    Open(t, Menu());
    TCL_TOUCH_ADJUST_MENU& page = Menu().m_Adjust;
    Open(t, page);
    const uint16_t points[5][2] = {{512, 384}, {500, 380}, {520, 380}, {896, 672}, {128, 672}}; // corners off
    for (const auto& p : points) {
        Tap(p[0], p[1]);
    }
    EXPECT_EQ(page.m_iCount, 5);
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), &Menu());
    for (int k = 0; k < 10; ++k) {
        // A touch is first moved to the panel's grid and then truncated. 380 is no multiple of
        // 3/16; its neighbours 379.875 and 380.0625 are stored as 379 and 380, hence the tolerance
        // of 1.
        EXPECT_NEAR(Stored()[k], points[k / 2][k % 2], 1) << "word " << k << ", the panel's steps apart";
    }
}

TEST_F(TouchFixture, TheResetEmptiesTheCalibrationAndReturnsToTheRoot)
{
    Open(t, Menu());
    Menu().m_iCursor = 4; // DEFAULT SETTING
    t.Press(wztest::SWITCH_TEST);
    ASSERT_EQ(t.Runner().GetTop(), &Menu().m_Default);
    EXPECT_EQ(Trimmed(t.RowText(6)), "->NO (CANCEL)");
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), &Menu()) << "NO closes at once";
    EXPECT_EQ(StoredWords(), std::vector<uint16_t>(kOld, kOld + 10));

    // The menu's cursor still stands on 4, so the same switch opens the question again.
    t.Press(wztest::SWITCH_TEST);
    Menu().m_Default.m_iCursor = 3; // YES
    t.Press(wztest::SWITCH_TEST);
    ASSERT_EQ(t.Runner().GetTop(), &Menu().m_Default.m_Exec);
    EXPECT_NE(tmtest::FindText(t.Drawn(), "COMPLETED"), nullptr);
    EXPECT_EQ(StoredWords(), std::vector<uint16_t>(10, 0));
    t.Press(wztest::SWITCH_TEST);
    t.Frames(4);
    EXPECT_EQ(t.Runner().GetTop(), &Menu()) << "both pages closed";
}

TEST_F(TouchFixture, TheInputTestMarksTheTouchAndLeavesOnTest)
{
    Open(t, Menu());
    Open(t, Menu().m_InputTest);
    // Cleared before the touch, so a mark found below was printed by the frames that follow it.
    t.env.Texts().Clear();
    t.env.Touch(300, 200);
    t.Frames(2);
    bool marked = false;
    for (const FontPrintCall& p : t.env.Texts().Prints()) {
        marked = marked || p.text == "\x81\x7B";
    }
    EXPECT_TRUE(marked);
    t.env.Release();
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), &Menu());
}

} // namespace
