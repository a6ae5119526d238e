// nameplate_display_test.cpp -- a kind-0 name plate on GL: its colour button stands at the base
// position (explicit over passed over the seat's place) in layer 61, read back from the surface
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>

#include "displays/plates/nameplate.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/render.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

using jbtest::ColorDistance;
using jbtest::ReadPixel;
using jbtest::Rgba;

constexpr int kSize = jbtest::kSurface; // 32 x 32 pixels

// Takes 0xAARRGGBB and drops the alpha for a fixed 255, so 0x00102030 gives {16, 32, 48, 255},
// comparable with an opaque surface pixel.
Rgba Colour(uint32_t argb) { return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), 255}; }

class NamePlatePicture : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<kSize>>();
        wztest::SetFrameDelta(1.0f);
    }
    // Releases in reverse order of creation, so the plate goes while the banks and layers it was
    // built on still exist.
    void TearDown() override
    {
        m_plate.reset();
        m_banks.reset();
        m_layers.reset();
    }
    void Frame(const float* at)
    {
        m_plate->Update();
        // The plate's Draw can leave the text layer current, so the earlier index is kept and put
        // back.
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(61);
        m_plate->Draw(at);
        DrawLayer_Select(old);
        // Draw has only queued the plate in layer 61; its pixels appear in DrawLayer_RenderAll, so
        // clearing here does not wipe them.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLayer_RenderAll(-1);
        HyEnvEndFrame();
        DrawLayer_BeginFrame();
    }
    std::unique_ptr<rendertest::SquareLayers<kSize>> m_layers;
    std::unique_ptr<wztest::QuizScreenBanks> m_banks;
    std::unique_ptr<CNamePlateV2> m_plate;
};

TEST_F(NamePlatePicture, TheColourButtonStandsAtTheBasePosition)
{
    wzdev::QuizBankOptions o;
    o.elementPixels = 0;
    // At 8 x 8 the button cannot reach from one probe point to the other, 16 pixels away on each
    // axis.
    o.sizes["Wzv2_NamePlate_ButtonRed"] = {8.0f, 8.0f};
    o.sizes["Wzv2_NamePlate_Pt"] = o.sizes["Wzv2_NamePlate_Crown"] = {2.0f, 2.0f};
    m_banks = std::make_unique<wztest::QuizScreenBanks>(o);
    DataBankMgr_ReqLoad("nameplateV2_a", 0, 0);
    DataBankMgr_Flush();
    CPlayerData record;
    record.Clear();
    m_plate = std::make_unique<CNamePlateV2>();
    m_plate->Init(0);
    // Seat 0 is the red seat, hence the red button's size above.
    m_plate->SetData(0, &record);
    const Rgba kButton = Colour(wzdev::QuizCellColour(12));
    const float passed[2] = {8.0f, 8.0f};
    for (int i = 0; i < 30; ++i) {
        Frame(passed);
    }
    ASSERT_TRUE(m_plate->IsReady());
    // Rows count up from the bottom.
    EXPECT_LE(ColorDistance(ReadPixel(8, kSize - 8), kButton), 8) << "at the passed position";
    // Height 24 from the top is row 32 - 24 = 8; the untouched clear colour there shows the button
    // is not at both points.
    EXPECT_EQ(ColorDistance(ReadPixel(24, kSize - 24), Rgba{0, 0, 0, 255}), 0);
    const float pos[4] = {24.0f, 24.0f, 0.0f, 1.0f};
    m_plate->SetPos(pos);
    // The passed position is still given, so both sources compete in this frame.
    Frame(passed);
    EXPECT_LE(ColorDistance(ReadPixel(24, kSize - 24), kButton), 8) << "the explicit position wins";
    // Black at the old point shows the button moved and was not drawn twice.
    EXPECT_EQ(ColorDistance(ReadPixel(8, kSize - 8), Rgba{0, 0, 0, 255}), 0);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace
