// render_bench.cpp -- CPU time of a busy frame: 300 sprites of 8 elements and 2,000 characters
// queued into their layers, then every layer rendered and the frame reset; beside it the two
// halves alone, so the ratios show what queueing and the layer walk cost (no GL context: the GL
// calls themselves are excluded)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/core/animobject.h"
#include "anim/core/registry.h"
#include "benchlayers.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/testkit/objects_testing.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "tools/sprite/dblkwriter.h"

namespace {

constexpr int kSprites = 300;
constexpr int kLines = 20; // of 100 characters

struct Frame {
    hytest::FrameAreasScope areas; // first: what the layers queue lives there
    Frame()
        : chartBytes(DblkChart(DblkSampleChart())), sceneBytes(DblkSceneBlock(DblkSampleTree(8, 0, 0))),
          chart(chartBytes.data(), chartBytes.size()), scene(sceneBytes.data(), sceneBytes.size())
    {
        block.resize(4u << 20);
        Anim_Init(block.data(), uint32_t(block.size()));
        AnimTex_CreateRegistry();
        DrawLayer_Create();
        camera = benchlayers::Aim(screens);
        sprites.reset(new CSprite[kSprites]);
        for (int i = 0; i < kSprites; i++) {
            sprites[i].Setup(&chart, &scene, &texture, 1, 1.0f, 5000);
            sprites[i].SetFrame(float(i % 60));
            sprites[i].Evaluate(0);
        }
        printer.m_iReady = 1;
        for (const HyTexture*& set : printer.m_pGlyphSets) {
            set = &texture;
        }
        for (int i = 0; i < kLines; i++) {
            lines.push_back(std::string(100, char('A' + i)));
        }
    }
    ~Frame()
    {
        DrawLayer_Destroy();
        camera->Release();
        AnimTex_DestroyRegistry();
        Anim_Final();
    }
    void QueueSprites()
    {
        DrawLayer_Select(49);
        for (int i = 0; i < kSprites; i++) {
            sprites[i].Draw(nullptr);
        }
    }
    void QueueText()
    {
        for (int i = 0; i < kLines; i++) {
            FontPrint_Draw(&printer, 0.0f, float(i * 34), 65536.0f, lines[size_t(i)].c_str());
        }
    }
    DblkBytes chartBytes, sceneBytes;
    CCellChart chart;
    CSpriteScene scene;
    HyTexture texture;
    std::vector<uint8_t> block;
    HyCamera* camera = nullptr;
    HyScreen screens[DRAWLAYER_COUNT];
    std::unique_ptr<CSprite[]> sprites;
    CFontPrint printer;
    std::vector<std::string> lines;
};

void BM_BusyFrame(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        f.QueueSprites();
        f.QueueText();
        DrawLayer_RenderAll(-1);
        DrawLayer_BeginFrame();
        hytest::StartFrame(); // as the frame start after the swap
    }
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

void BM_QueueSpritesOnly(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        f.QueueSprites();
        DrawLayer_BeginFrame();
        hytest::StartFrame(); // as the frame start after the swap
    }
}
BENCHMARK(BM_QueueSpritesOnly)->Unit(benchmark::kMillisecond);

void BM_QueueTextOnly(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        f.QueueText();
        DrawLayer_BeginFrame();
        hytest::StartFrame(); // as the frame start after the swap
    }
}
BENCHMARK(BM_QueueTextOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
