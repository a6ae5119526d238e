// unibutton_test.cpp -- the cancel button: its area's strict border, one press per touch with one
// sound, a wrong type and a group still loading leaving it as it was
#include "displays/widgets/unibutton.h"

#include <gtest/gtest.h>

#include "resource/databank.h"
#include "testing/screenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class UniButton : public ::testing::Test {
protected:
    UniButton()
    {
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
    }
    void Load()
    {
        DataBankMgr_ReqLoad("unibutton", 0, 0);
        for (int n = 0; n < 60 && DataBankMgr_IsLoaded("unibutton") == 0; ++n) {
            env.Step();
        }
        ASSERT_EQ(DataBankMgr_IsLoaded("unibutton"), 1);
    }
    int Presses()
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == "se/Cancel.adx" ? 1 : 0;
        }
        return n;
    }
    // A touch at (x, y) tested for a few frames, then released.
    int32_t TouchAt(CUniButton* b, float x, float y)
    {
        env.Touch(x, y);
        int32_t pressed = 0;
        for (int i = 0; i < 3; ++i) {
            env.Step();
            pressed = b->CheckTouch();
            b->Update();
        }
        env.Release();
        env.Step();
        return pressed;
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_F(UniButton, OnlyATouchStrictlyInsideTheSquarePressesItOnce)
{
    Load();
    CUniButton b;
    b.Setup(1, 3000);
    // At (60, 60) the square's left and top borders lie on the panel's first row and column, which
    // a touch reaches exactly.
    b.SetPosition(60.0f, 60.0f);
    b.Open();
    EXPECT_EQ(b.m_Sprite.IsVisible(), 1);
    EXPECT_FLOAT_EQ(b.m_fArea[0], 0.0f);
    EXPECT_FLOAT_EQ(b.m_fArea[3], 120.0f);
    EXPECT_EQ(TouchAt(&b, 0.0f, 60.0f), 0) << "on the left border";
    EXPECT_EQ(TouchAt(&b, 60.0f, 0.0f), 0) << "on the top border";
    EXPECT_EQ(TouchAt(&b, 2.0f, 118.0f), 1);
    EXPECT_EQ(b.m_Sprite.GetClip(), 3);
    EXPECT_EQ(TouchAt(&b, 60.0f, 60.0f), 1);
    EXPECT_EQ(Presses(), 1) << "one sound for the one press";
}

TEST_F(UniButton, AWrongTypeOrAGroupStillLoadingLeavesTheButtonAsItWas)
{
    CUniButton early;
    early.Setup(1, 3000); // the group is not loaded yet
    EXPECT_EQ(early.m_iType, 0);
    early.SetPosition(200.0f, 300.0f);
    EXPECT_EQ(TouchAt(&early, 200.0f, 300.0f), 0) << "type 0 does nothing";
    // Pressed without a touch, a button of no look plays neither its press clip nor its sound.
    early.Press();
    EXPECT_EQ(early.CheckTouch(), 1);
    EXPECT_EQ(Presses(), 0);
    Load();
    CUniButton b;
    b.Setup(2, 3000);
    b.SetPosition(500.0f, 500.0f);
    b.Setup(3, 1000);
    EXPECT_EQ(b.m_iType, 2);
    EXPECT_EQ(b.m_Sprite.GetPriority(), 3000);
    EXPECT_FLOAT_EQ(b.m_fArea[0], 440.0f);
    b.Press();
    EXPECT_EQ(b.CheckTouch(), 1);
    EXPECT_EQ(Presses(), 1);
}

} // namespace
