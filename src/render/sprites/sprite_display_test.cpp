// sprite_display_test.cpp -- sprites on a GL context: a window frame and two buttons over it, all of
// one priority and so of one depth on one layer (a system dialog), each show in the frame's picture
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/hyenv.h"
#include "graphics/hyprim.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/render.h"
#include "render/sprites/sprite.h"
#include "resource/bankobjects.h"
#include "tools/sprite/dblkwriter.h"

namespace {

using jbtest::ReadPixel;

constexpr int kSize = jbtest::kSurface;
constexpr int32_t kLayer = 64; // the system dialogs' layer

// A scene of one 8 x 8 quad at its origin (one clip of 60 frames) over a chart of one 2 x 2 texture.
struct QuadScene {
    QuadScene()
    {
        DblkLayout l;
        DblkNode n;
        n.flags = 0x1E;
        n.part = 100;
        l.nodes.push_back(n);
        DblkPart p;
        p.width = p.height = 8;
        p.id = n.part;
        l.parts.push_back(p);
        DblkScene s;
        s.layouts = {l};
        s.clips = {DblkClip{60, {DblkElementAnim{}}}};
        chartBytes = DblkChart({DblkGridTexture(1, "a", 2, 2)});
        sceneBytes = DblkSceneBlock(s);
        chart = std::make_unique<CBankCellChart>(chartBytes.data(), uint32_t(chartBytes.size()));
        scene = std::make_unique<CSpriteScene>(sceneBytes.data(), sceneBytes.size());
    }
    DblkBytes chartBytes, sceneBytes;
    std::unique_ptr<CBankCellChart> chart;
    std::unique_ptr<CSpriteScene> scene;
};

class SpriteDisplay : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<kSize>>();
        m_pictureBytes = rendertest::EffectPicture(false); // opaque everywhere
        m_texture = new HyTexture(m_pictureBytes.data(), uint32_t(m_pictureBytes.size()));
        HyTexSystemUploadAll();
    }
    void TearDown() override
    {
        m_texture->Release();
        m_layers.reset();
    }
    void SetUpSprite(CSprite* s, float x, float y)
    {
        s->Setup(m_scene.chart.get(), m_scene.scene.get(), m_texture, 1, 1.0f, 5000);
        s->Evaluate(0);
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        jbTranslateMatrixXYZ(&m_places.emplace_back(), &identity, x, y, 0.0f);
    }
    static void Frame()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLayer_RenderAll(-1);
        hytest::StartFrame();
    }

    std::unique_ptr<rendertest::SquareLayers<kSize>> m_layers;
    QuadScene m_scene;
    std::vector<uint8_t> m_pictureBytes;
    HyTexture* m_texture = nullptr;
    std::vector<jbMatrix> m_places;
};

} // namespace

// A dialog's window frame and its two buttons: sprites of one priority (so of one depth), the frame
// under both buttons, each followed by its text (here none: a record without vertices, as an empty
// label prints). Both buttons show over the frame, in every frame.
TEST_F(SpriteDisplay, TwoButtonsOverTheirWindowOfTheSamePriorityBothShow)
{
    CSprite frame, yes, no;
    m_places.reserve(3);
    SetUpSprite(&frame, 0.0f, 0.0f);
    m_places[0].m[0] = m_places[0].m[5] = 4.0f; // the 8 x 8 quad over the whole 32 x 32 screen
    SetUpSprite(&yes, 4.0f, 12.0f);
    SetUpSprite(&no, 20.0f, 12.0f);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f}, noBlue[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    frame.SetColor(blue);
    yes.SetColor(noBlue);
    no.SetColor(noBlue);
    const auto text = [] {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        HyGetCurrentEnv()->LoadMatrix(&identity);
        HyPrimBegin();
        HyPrimSetFormat(3, 1);
        HyPrimEnd();
    };
    for (int frameNo = 0; frameNo < 2; frameNo++) {
        DrawLayer_Select(kLayer);
        HyGetCurrentEnv()->UniqueAttr();
        HyGetCurrentEnv()->GetAttr()->m_priority = 5; // the window's raised priority
        frame.Draw(&m_places[0]);
        text();
        yes.Draw(&m_places[1]);
        text();
        no.Draw(&m_places[2]);
        text();
        Frame();
        // GL rows count up: the buttons' quads cover rows 12-19 of the 32.
        EXPECT_NE(ReadPixel(2, 2).b, 0) << "the frame, frame " << frameNo;
        EXPECT_EQ(ReadPixel(8, 16).b, 0) << "Yes over the frame, frame " << frameNo;
        EXPECT_EQ(ReadPixel(24, 16).b, 0) << "No over the frame, frame " << frameNo;
    }
}
