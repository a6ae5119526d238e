// chreffect_display_test.cpp -- the character effects on GL with the development data: the player
// icon (effect 70 on seat 0) draws its quad, in the name tag's proportions above seat 0's avatar,
// with draw layer 24's render target, where the own player's name is printed
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "anim/core/dataset.h"
#include "anim/core/module.h"
#include "anim/core/registry.h"
#include "anim/core/track.h"
#include "anim/draw/animdraw.h"
#include "anim/objects/animruntime.h"
#include "anim/objects/animruntime_testing.h"
#include "anim/objects/animtexture.h"
#include "displays/chara/chara.h"
#include "displays/chara/chreffect.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrseats_testing.h"
#include "framework/file/vqfileserver.h"
#include "framework/task/pntask.h"
#include "framework/task/pntask_testing.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/modules/modelobj.h"
#include "render/render.h"
#include "resource/databank.h"
#include "testing/paths_testing.h"
#include "testing/quizscreenkit.h"
#include "tools/databank/banktestkit.h"
#include "tools/devdata/charadata.h"

namespace {

constexpr int kSize = jbtest::kSurface;

class ChrEffectPicture : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<kSize>>();
        m_frame.resize(256u << 10);
        HyFrameSetup(m_frame.data(), uint32_t(m_frame.size()));
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddCharaBanks(&drive);
        m_banks = std::make_unique<wzbank::TestBanks>(drive);
        m_runtime = std::make_unique<animtest::RuntimeTypes>();
        m_modules = new CAnimModuleRegistry(); // the places and colours of the scenes' motions
        AnimSystem_RegisterModules(m_modules);
        Anim_SetModuleRegistry(m_modules);
        m_tasks = std::make_unique<PnTaskSystem>();
        auto* root = new PnTask(m_tasks.get());
        m_seats = std::make_unique<chratest::ReadySeats>(root);
        m_seats->Ready(1);
        ASSERT_EQ(ChrEffect_Create(root), 1);
        for (int i = 0; i < 30 && ChrEffect_Get()->m_iModelsBuilt == 0; i++) {
            Frame();
        }
    }
    void TearDown() override
    {
        ChrEffect_Delete();
        if (m_tasks) {
            m_tasks->SweepKilled();
        }
        m_seats.reset();
        m_tasks.reset();
        Anim_ClearModuleRegistry();
        delete m_modules;
        m_runtime.reset();
        m_banks.reset();
        m_layers.reset();
        HyFrameSetup(nullptr, 0);
    }
    void Frame()
    {
        pntasktest::Frame(*m_tasks);
        DataBankMgr_Flush();
    }
    // A frame with layer 49, the effects' layer, rendered. As the program's frame does before the
    // draws, the layers' cameras are given to their animation roots first: a model draws through its
    // root's camera (without this, through the root's own default camera, whose view puts the
    // square layers' models beyond the far plane).
    void Picture()
    {
        Frame();
        DrawLayer_Process(-1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLayer_RenderAll(49);
        HyEnvEndFrame();
        DrawLayer_BeginFrame();
    }

    std::vector<uint8_t> m_frame;
    std::unique_ptr<rendertest::SquareLayers<kSize>> m_layers;
    std::unique_ptr<wzbank::TestBanks> m_banks;
    std::unique_ptr<PnTaskSystem> m_tasks;
    std::unique_ptr<chratest::ReadySeats> m_seats;
    std::unique_ptr<animtest::RuntimeTypes> m_runtime;
    CAnimModuleRegistry* m_modules = nullptr;
};

// What the effects drew: each strip with the texture it was drawn with (null: none), its first
// two corners and its node's place.
struct DrawnStrip {
    const CAnimTextureSet* texture;
    int32_t count;
    float corner[2][2];
    float at[3];
};
struct DrawLog {
    const void* texture = nullptr;
    std::vector<DrawnStrip> strips;
};
void Observe(const AnimDrawCall& c, void* user)
{
    auto* log = static_cast<DrawLog*>(user);
    if (c.op == AnimDrawCall::SetTexture) {
        log->texture = c.pointer;
    } else if (c.op == AnimDrawCall::Strip && c.pointer != nullptr && c.value >= 2) {
        const auto* v = static_cast<const AnimDrawVertex*>(c.pointer);
        DrawnStrip s{static_cast<const CAnimTextureSet*>(log->texture),
                     c.value,
                     {{v[0].x, v[0].y}, {v[3 % c.value].x, v[3 % c.value].y}},
                     {}};
        if (c.matrix != nullptr) {
            s.at[0] = c.matrix->m[12];
            s.at[1] = c.matrix->m[13];
            s.at[2] = c.matrix->m[14];
        }
        log->strips.push_back(s);
    }
}

TEST_F(ChrEffectPicture, ThePlayerIconDrawsWithTheNameTagsTexture)
{
    ASSERT_EQ(ChrEffect_Get()->m_iModelsBuilt, 1);
    HyTexSetFile* tag = DrawLayer_GetTexture(24);
    ASSERT_NE(tag, nullptr) << "the name tag's target";
    // Seat 0's avatar stands at (0, -17, -10).
    CChrAvatar* avatar = ChrMgr_GetAvatar(0);
    ASSERT_NE(avatar, nullptr);
    jbIdentityMatrix(&avatar->m_World);
    avatar->m_World.m[13] = -17.0f;
    avatar->m_World.m[14] = -10.0f;
    DrawLog log;
    AnimDraw_SetObserver(Observe, &log);
    Picture();
    EXPECT_TRUE(log.strips.empty()) << "no effect plays yet";
    ASSERT_EQ(ChrEffect_Play(0, 70), 1);
    ASSERT_NE(ChrEffect_Get()->m_apIcon[0], nullptr);
    log.strips.clear();
    Picture();
    AnimDraw_SetObserver(nullptr, nullptr);
    ASSERT_EQ(log.strips.size(), 1u) << "the icon's quad";
    const DrawnStrip& icon = log.strips[0];
    ASSERT_NE(icon.texture, nullptr) << "a quad without a texture draws nothing";
    ASSERT_NE(icon.texture->m_pList, nullptr);
    ASSERT_GE(icon.texture->m_pList->count, 1);
    EXPECT_EQ(icon.texture->m_pList->entries[0].name, tag->GetGLName()) << "layer 24's target, the name tag";
    EXPECT_EQ(icon.count, 4);
    // Upside down: its first corner (v 0) at the bottom, where a render target's picture begins.
    EXPECT_FLOAT_EQ(icon.corner[0][0], -9.0f) << "the name tag's proportions, 18 x 3";
    EXPECT_FLOAT_EQ(icon.corner[0][1], -1.5f);
    EXPECT_FLOAT_EQ(icon.corner[1][0], 9.0f);
    EXPECT_FLOAT_EQ(icon.corner[1][1], 1.5f);
    EXPECT_FLOAT_EQ(icon.at[0], 0.0f) << "18 above its track's place, the avatar's";
    EXPECT_FLOAT_EQ(icon.at[1], 1.0f);
    EXPECT_FLOAT_EQ(icon.at[2], -10.0f);
    const jbMatrix& place = ChrEffect_Get()->m_apIcon[0]->m_env.matrix;
    EXPECT_FLOAT_EQ(place.m[13], -17.0f) << "the track stands at seat 0's avatar";
    EXPECT_FLOAT_EQ(place.m[14], -10.0f);
    // A second start keeps the same texture (the slot holds it already).
    ASSERT_EQ(ChrEffect_Play(0, 70), 1);
    AnimDraw_SetObserver(Observe, &log);
    log.strips.clear();
    Picture();
    AnimDraw_SetObserver(nullptr, nullptr);
    ASSERT_EQ(log.strips.size(), 1u);
    EXPECT_EQ(log.strips[0].texture, icon.texture);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// The icon on the window: the name tag's picture, upright, above the avatar, for as long as the
// round lasts. Layer 49's screen shows 0.6 units a pixel, so the 18 x 3 quad 18 above the avatar
// at (0, -18, -10) covers pixels 1-30 of the middle five rows (13.5-18.5 from the bottom). The
// tag's picture is filled by quarters: its upper half (a render target's rows 32-63, a GL target
// starting at the picture's bottom) red, the lower blue, its right half with green added.
TEST_F(ChrEffectPicture, ThePlayerIconShowsTheNameTagUprightAboveTheAvatarUntilTheRoundsEnd)
{
    HyTexSetFile* tag = DrawLayer_GetTexture(24);
    ASSERT_NE(tag, nullptr);
    constexpr int kW = 384, kH = 64;
    std::vector<uint8_t> picture(size_t(kW) * kH * 4);
    for (int y = 0; y < kH; y++) {
        for (int x = 0; x < kW; x++) {
            uint8_t* p = &picture[(size_t(y) * kW + size_t(x)) * 4];
            p[0] = y >= kH / 2 ? 255 : 0;
            p[1] = x >= kW / 2 ? 255 : 0;
            p[2] = y < kH / 2 ? 255 : 0;
            p[3] = 255;
        }
    }
    glBindTexture(GL_TEXTURE_2D, tag->GetGLName());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    m_layers->m_screens[49].SetScale(0.6f, 0.6f);
    // The standard shader's variants, as the program builds them at start-up: the models' simple
    // textured draw samples through them (without, the fixed pipeline leaves textures off).
    VqFileServerAssign("shader+", VQFS_DEVICE_HOST, wztest::SourcePath("tools/devdata/shader/").c_str(), VQFS_MODE_STD);
    ShaderMgr_InitStdShader();
    struct Release {
        ~Release()
        {
            ShaderMgr_FreeStdShader();
            VqFileServerUnassign("shader+");
        }
    } release;
    CChrAvatar* avatar = ChrMgr_GetAvatar(0);
    ASSERT_NE(avatar, nullptr);
    jbIdentityMatrix(&avatar->m_World);
    avatar->m_World.m[13] = -18.0f;
    avatar->m_World.m[14] = -10.0f;
    const jbtest::Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, yellow{255, 255, 0, 255}, blue{0, 0, 255, 255},
        cyan{0, 255, 255, 255};
    Picture();
    EXPECT_EQ(jbtest::ReadPixel(8, 17), black) << "no icon before the effect";
    ASSERT_EQ(ChrEffect_Play(0, 70), 1);
    struct Probe {
        int x, y;
        jbtest::Rgba colour;
        const char* what;
    };
    const Probe probes[] = {
        {5, 17, red, "upper left: the picture's top left"}, {26, 17, yellow, "upper right"},
        {5, 16, red, "upper left, its lower row"},          {26, 14, cyan, "lower right"},
        {5, 14, blue, "lower left: the picture's bottom"},  {16, 24, black, "above the icon"},
        {16, 8, black, "below the icon, about the avatar"},
    };
    const auto check = [&](const char* when) {
        for (const Probe& p : probes) {
            EXPECT_LE(jbtest::ColorDistance(jbtest::ReadPixel(p.x, p.y), p.colour), 8)
                << when << ": " << p.what << " at " << p.x << "," << p.y << " " << jbtest::ReadPixel(p.x, p.y);
        }
    };
    Picture();
    check("the first frame");
    // The effects' scenes last wzdev::kCharaEffectLength frames; the icon's goes on.
    for (int i = 0; i < int(wzdev::kCharaEffectLength) + 10; i++) {
        Frame();
    }
    ASSERT_NE(ChrEffect_Get()->m_apIcon[0], nullptr) << "the icon's track ended with the effects' length";
    Picture();
    check("past the effects' length");
    // Where the tag is clear (around the name's letters) its plate shows through.
    std::fill(picture.begin(), picture.end(), uint8_t(0));
    glBindTexture(GL_TEXTURE_2D, tag->GetGLName());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    Picture();
    const uint32_t plate = wzdev::kCharaIconPlateColour;
    const jbtest::Rgba plateColour{int(plate & 0xFF), int(plate >> 8 & 0xFF), int(plate >> 16 & 0xFF), 255};
    for (const Probe& p : probes) {
        const jbtest::Rgba want = p.colour == black ? black : plateColour;
        EXPECT_LE(jbtest::ColorDistance(jbtest::ReadPixel(p.x, p.y), want), 8)
            << "a clear tag: " << p.what << " at " << p.x << "," << p.y << " " << jbtest::ReadPixel(p.x, p.y);
    }
    ASSERT_EQ(ChrEffect_Play(0, -3), 1) << "the round's end";
    EXPECT_EQ(ChrEffect_Get()->m_apIcon[0], nullptr);
    Picture();
    EXPECT_EQ(jbtest::ReadPixel(5, 17), black);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace
