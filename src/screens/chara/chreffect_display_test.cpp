// chreffect_display_test.cpp -- the character effects on GL with the development data: the player
// icon (effect 70 on seat 0) draws its quad, in the name tag's proportions above seat 0's avatar,
// with draw layer 24's render target, where the own player's name is printed
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "anim/core/dataset.h"
#include "anim/core/module.h"
#include "anim/core/registry.h"
#include "anim/core/track.h"
#include "anim/draw/animdraw.h"
#include "anim/objects/animruntime.h"
#include "anim/objects/animtexture.h"
#include "framework/task/pntask.h"
#include "graphics/core/jbmesh.h"
#include "graphics/core/testkit/glenv_testing.h"
#include "graphics/objects/hyenv.h"
#include "graphics/objects/hyframe.h"
#include "graphics/objects/hytexture.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/modules/modelobj.h"
#include "render/render.h"
#include "resource/databank.h"
#include "screens/chara/chara.h"
#include "screens/chara/chreffect.h"
#include "screens/chara/chrmgr.h"
#include "screens/chara/chrseats_testing.h"
#include "testing/quizscreenkit.h"
#include "tools/databank/banktestkit.h"
#include "tools/devdata/charadata.h"

namespace {

// The fixture builds the layers, frame memory, data banks, animation registries and a task tree
// with one seated avatar, then steps frames until the effect models exist. The test places that
// avatar, starts the effect and renders the effects' layer while an observer copies the strips
// drawn into a log, whose texture, corners and place it then checks. Tasks run only through
// Frame(), so nothing loads or moves between calls.
constexpr int kSize = jbtest::kSurface;

class ChrEffectPicture : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<kSize>>();
        // 256u << 10 is 262144 bytes. HyFrameSetup gets the vector's raw storage, so m_frame must
        // not be resized while the frame memory is in use.
        m_frame.resize(256u << 10);
        HyFrameSetup(m_frame.data(), uint32_t(m_frame.size()));
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddCharaBanks(&drive);
        m_banks = std::make_unique<wzbank::TestBanks>(drive);
        // The runtime's node types and the track draw, as the program's start-up has them.
        m_handlers = new CAnimHandlerRegistry();
        m_nodes = new CAnimNodeRegistry(4096);
        AnimRuntime_RegisterTypes(m_handlers, m_nodes);
        m_modules = new CAnimModuleRegistry(); // the places and colours of the scenes' motions
        AnimSystem_RegisterModules(m_modules);
        // The registry is reached through a global from here on, so TearDown clears that global
        // before deleting the object.
        Anim_SetModuleRegistry(m_modules);
        m_tasks = std::make_unique<PnTaskSystem>();
        auto* root = new PnTask(m_tasks.get());
        m_seats = std::make_unique<chratest::ReadySeats>(root);
        m_seats->Ready(1);
        ASSERT_EQ(ChrEffect_Create(root), 1);
        // The models are not there at once, so frames are stepped until they are, at most 30
        // times. Running out of tries does not fail here; the test's first assertion catches it.
        for (int i = 0; i < 30 && ChrEffect_Get()->m_iModelsBuilt == 0; i++) {
            Frame();
        }
    }
    void TearDown() override
    {
        ChrEffect_Delete();
        // TearDown also runs when SetUp stopped at a fatal failure, so the task system may not
        // exist yet. The sweep comes while the seats and registries are still alive.
        if (m_tasks) {
            m_tasks->SweepKilled();
        }
        m_seats.reset();
        m_tasks.reset();
        Anim_ClearModuleRegistry();
        delete m_modules;
        AnimRuntime_UnregisterTypes();
        delete m_nodes;
        delete m_handlers;
        m_banks.reset();
        m_layers.reset();
        // Takes the frame memory away from the library before m_frame, a member, is freed with the
        // fixture.
        HyFrameSetup(nullptr, 0);
    }
    void Frame()
    {
        m_tasks->ExecPhase1();
        m_tasks->ExecPhase2();
        m_tasks->ExecPhase3();
        m_tasks->ExecPhase4();
        m_tasks->SweepKilled();
        // The bank flush closes the frame, after the four phases have run in order and killed
        // tasks are swept.
        DataBankMgr_Flush();
    }
    // A frame with layer 49, the effects' layer, rendered.
    void Picture()
    {
        Frame();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLayer_RenderAll(49);
        HyEnvEndFrame();
        // The next layer frame begins right after rendering, so the tasks of the following Frame()
        // run with it already open.
        DrawLayer_BeginFrame();
    }

    std::vector<uint8_t> m_frame;
    std::unique_ptr<rendertest::SquareLayers<kSize>> m_layers;
    std::unique_ptr<wzbank::TestBanks> m_banks;
    std::unique_ptr<PnTaskSystem> m_tasks;
    std::unique_ptr<chratest::ReadySeats> m_seats;
    CAnimHandlerRegistry* m_handlers = nullptr;
    CAnimNodeRegistry* m_nodes = nullptr;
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
    // The texture set last. It carries over from strip to strip, and clearing the strips does not
    // reset it.
    const void* texture = nullptr;
    std::vector<DrawnStrip> strips;
};
// Texture and geometry arrive as separate calls, so each strip is paired with the latest
// SetTexture before it. Strips without vertices or with fewer than two are left out.
void Observe(const AnimDrawCall& c, void* user)
{
    auto* log = static_cast<DrawLog*>(user);
    if (c.op == AnimDrawCall::SetTexture) {
        log->texture = c.pointer;
    } else if (c.op == AnimDrawCall::Strip && c.pointer != nullptr && c.value >= 2) {
        const auto* v = static_cast<const AnimDrawVertex*>(c.pointer);
        // The index 3 % count stays inside short strips: four vertices give v[3], the corner
        // diagonally opposite v[0], while three give v[0] and two give v[1].
        DrawnStrip s{static_cast<const CAnimTextureSet*>(log->texture),
                     c.value,
                     {{v[0].x, v[0].y}, {v[3 % c.value].x, v[3 % c.value].y}},
                     {}};
        // Elements 12 to 14 are the matrix's translation. Without a matrix the place stays at
        // zero.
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
    // A known matrix replaces the placement the avatar was built with, so the track's place can be
    // checked against exact numbers.
    jbIdentityMatrix(&avatar->m_World);
    avatar->m_World.m[13] = -17.0f;
    avatar->m_World.m[14] = -10.0f;
    DrawLog log;
    AnimDraw_SetObserver(Observe, &log);
    Picture();
    EXPECT_TRUE(log.strips.empty()) << "no effect plays yet";
    ASSERT_EQ(ChrEffect_Play(0, 70), 1);
    ASSERT_NE(ChrEffect_Get()->m_apIcon[0], nullptr);
    // Only the picture drawn after the effect has started counts.
    log.strips.clear();
    Picture();
    AnimDraw_SetObserver(nullptr, nullptr);
    ASSERT_EQ(log.strips.size(), 1u) << "the icon's quad";
    const DrawnStrip& icon = log.strips[0];
    ASSERT_NE(icon.texture, nullptr) << "a quad without a texture draws nothing";
    ASSERT_NE(icon.texture->m_pList, nullptr);
    ASSERT_GE(icon.texture->m_pList->count, 1);
    // The icon has its own texture set around the target, so the GL names are compared, not the
    // objects.
    EXPECT_EQ(icon.texture->m_pList->entries[0].name, tag->GetGLName()) << "layer 24's target, the name tag";
    EXPECT_EQ(icon.count, 4);
    EXPECT_FLOAT_EQ(icon.corner[0][0], -9.0f) << "the name tag's proportions, 18 x 3";
    EXPECT_FLOAT_EQ(icon.corner[0][1], 1.5f);
    EXPECT_FLOAT_EQ(icon.corner[1][0], 9.0f);
    EXPECT_FLOAT_EQ(icon.corner[1][1], -1.5f);
    // This place is relative to the track and leaves out the avatar's -17 and -10, which are
    // checked on the icon's own matrix below. Together they put the quad at (0, 1, -10).
    EXPECT_FLOAT_EQ(icon.at[0], 0.0f) << "18 above its track's place";
    EXPECT_FLOAT_EQ(icon.at[1], 18.0f);
    EXPECT_FLOAT_EQ(icon.at[2], 0.0f);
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

} // namespace
