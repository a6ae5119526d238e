// reveal_bench.cpp -- one frame of the visual buzzer reveal under Mesa's llvmpipe (update, draw,
// every layer rendered, glFinish): the picture under 100 flipping panels, the mosaic (the picture
// through its 512 x 512 target) and the spotlights (the darkness with its holes through its
// 520 x 260 target); beside one textured quad of the picture area's size. "CPU" is the main
// thread's time, "Time" the wall time to the end of the GL work (llvmpipe draws on threads of its
// own). The panels have no cell data here (the test banks hold no visual quiz frame), so they cost
// their queueing only. Needs an X display with GLX (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "benchlayers.h"
#include "framework/task/pntask.h"
#include "gameparam/gameparam.h"
#include "graphics/hyapplication.h"
#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/testkit/objects_testing.h"
#include "quiz/rules/fastpanel.h"
#include "quizdata/question.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "render/sprites/draw2d.h"
#include "render/sprites/sprite.h"
#include "testing/screenkit.h"
#include "tools/dds/ddswriter.h"

#include "benchgl.h" // after our headers: X defines None

namespace {

// A picture of colour bands, and the spotlight (opaque inside its circle).
std::vector<uint8_t> Image(int side, bool spot)
{
    DdsSpec spec;
    spec.width = spec.height = uint32_t(side);
    DdsBytes pixels;
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            const int dx = 2 * x - side + 1, dy = 2 * y - side + 1;
            const uint32_t c = spot ? (dx * dx + dy * dy <= side * side ? 0xFFFFFFFFu : 0u)
                                    : 0xFF000000u | uint32_t(x * 255 / side) << 16 | uint32_t(y * 255 / side) << 8;
            for (int b = 0; b < 4; b++) {
                pixels.push_back(uint8_t(c >> (8 * b)));
            }
        }
    }
    return DdsWrite(spec, &pixels);
}

// What every benchmark of the run shares, made once: the object manager, the textures, the layers.
struct Screen {
    hytest::FrameAreasScope areas; // first: the frame's records and vertices live there
    Screen()
    {
        wztest::SetFrameDelta(1.0f);
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        pictureBytes = Image(256, false);
        spotBytes = Image(64, true);
        picture = new HyTexture(pictureBytes.data(), uint32_t(pictureBytes.size()));
        spot = new HyTexture(spotBytes.data(), uint32_t(spotBytes.size()));
        HyTexSystemUploadAll();
        DrawLayer_Create();
        camera = benchlayers::Aim(screens);
    }
    std::vector<uint8_t> pictureBytes, spotBytes;
    HyTexture* picture = nullptr;
    HyTexture* spot = nullptr;
    HyCamera* camera = nullptr;
    HyScreen screens[DRAWLAYER_COUNT];
};

Screen& TheScreen()
{
    static Screen* s = new Screen; // lives for the run
    return *s;
}

// pattern -1: no reveal, one quad of the picture area; -2: nothing at all.
struct Reveal {
    explicit Reveal(int32_t pattern) : params(std::make_unique<GameParam>()), pattern(pattern)
    {
        CSprite_SetStandInClipLength(1 << 20); // the panels' flips never end
        g_pGameParam = params.get();
        if (pattern >= 5) {
            params->GazouSpQueRate1_Tbl[0][pattern - 4] = 1; // columns 1 mosaic ... 3 spotlights
        }
        tasks = std::make_unique<PnTaskSystem>();
        root = new PnTask(tasks.get());
        if (pattern < 0) {
            return;
        }
        question.SetText("これは何？");
        question.m_iFlags = 0x0C; // mosaic and zoom allowed
        const std::vector<uint8_t>& bytes = TheScreen().pictureBytes;
        question.SetImage(new HyTexture(bytes.data(), uint32_t(bytes.size()))); // released with the question
        HyTexSystemUploadAll();
        FastPanelSystem_Create(root);
        FastPanelSystem_SetQuestion(1000000, &question, 0);
        FastPanelSystem_Get()->m_pSpotTex = TheScreen().spot;
        FastPanelSystem_ShowRate();
        for (int i = 0; i < 10; i++) {
            Frame(0.0f);
        }
        if (pattern == 4) {
            FastPanelSystem_SetOpenRate(1.0f); // every panel flipping
        }
    }
    ~Reveal()
    {
        FastPanelSystem_Delete();
        tasks.reset();
        question.Clear();
        for (int i = 0; i < 4; i++) {
            HyObjSweep();
        }
        CSprite_SetStandInClipLength(0);
        g_pGameParam = nullptr;
    }
    void Frame(float rate)
    {
        HyFrameStart(); // as the program's frame starts: last frame's records and released objects go
        if (pattern >= 5) {
            FastPanelSystem_SetOpenRate(rate);
        }
        tasks->ExecPhase2();
        tasks->ExecPhase3();
        tasks->ExecPhase4();
        tasks->SweepKilled();
        if (pattern == -1) {
            DrawLayer_Select(59);
            Draw2D_TexturedQuad(252.0f, 132.0f, 520.0f, 260.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu,
                                Draw2D_PriorityDepth(5072), 1, nullptr, TheScreen().picture);
        }
        DrawLayer_RenderAll(-1);
        glFinish();
        DrawLayer_BeginFrame();
    }
    std::unique_ptr<GameParam> params;
    int32_t pattern;
    std::unique_ptr<PnTaskSystem> tasks;
    PnTask* root = nullptr;
    CQuizQuestion question;
};

void Run(benchmark::State& state, int32_t pattern)
{
    if (!benchgl::NeedContext(state, 1024, 768, true)) {
        return;
    }
    Reveal r(pattern);
    int n = 0;
    for (auto _ : state) {
        r.Frame(float(n++ % 800) / 900.0f); // the rate runs and starts again, short of the end
    }
}

void BM_EmptyFrame(benchmark::State& state) { Run(state, -2); }
void BM_OneQuad(benchmark::State& state) { Run(state, -1); }
void BM_PanelsFlipping(benchmark::State& state) { Run(state, 4); }
void BM_Mosaic(benchmark::State& state) { Run(state, 5); }
void BM_Spotlights(benchmark::State& state) { Run(state, 7); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneQuad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelsFlipping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mosaic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Spotlights)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return benchgl::RunAndLeave(argc, argv); }
