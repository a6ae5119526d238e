// chratoon_bench.cpp -- one frame of outlined avatars with their shadows on GL (llvmpipe under
// Xvfb): the manager's update, draw and outline composites, and every layer rendered, beside the
// busy frame of render_bench.cpp. The argument is the number of seats built (0: the same frame with
// the avatars off); run with --benchmark_enable_random_interleaving=true and repetitions so that the
// rows alternate in one run.
#include <benchmark/benchmark.h>

#include <string>

#include "benchlayers.h"
#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "displays/chara/chrtoon.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "resource/databank.h"
#include "testing/paths_testing.h"

#include "benchgl.h" // after the project's headers: X defines None

namespace {

void BM_OutlinedAvatars(benchmark::State& state)
{
    if (!benchgl::MakeContext(1024, 768, true)) {
        state.SkipWithError("no GL context (an X display with GLX is needed)");
        return;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    HyScreen screens[DRAWLAYER_COUNT];
    HyCamera* camera = benchlayers::Aim(screens);
    {
        // The toon renderer is built with the context and the development shader sources: programs
        // and blocks. (Built before drive "shader+" pointed at them, it had no programs: every row
        // then drew plain avatars.)
        const std::string shaders = wztest::SourcePath("tools/devdata/shader/");
        chratest::Avatars avatars{env, true, shaders.c_str()}; // the file server comes with the banks
        const CChrToonRenderer* toon = ChrToon_Get();
        bool outlined = toon != nullptr && toon->m_Depth.program != 0;
        for (int32_t s = 0; outlined && s < 4; s++) {
            for (int32_t mode = 0; mode < CHR_TOON_FRAME_MODES; mode++) {
                outlined = outlined && toon->m_aProgram[s][mode].program != 0;
            }
        }
        if (!outlined) {
            state.SkipWithError("the toon programs were not built: the avatars would draw without outlines");
        }
        chratest::Avatars::WriteAll(chratest::Default(0));
        avatars.Manager();
        const int32_t seats = int32_t(state.range(0));
        for (int32_t s = 0; s < seats; s++) {
            ChrMgr_SetCharacter(s, nullptr);
            avatars.StepUntilReady(s);
            ChrMgr_SetMotion(s, DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m"), 0.0f, 0.0f);
        }
        CChrMgr* mgr = ChrMgr_Get();
        for (auto _ : state) { // none after an error
            mgr->Update();
            mgr->Draw();
            mgr->DrawPost();
            DrawLayer_RenderAll(-1);
            DrawLayer_BeginFrame();
        }
    }
    camera->Release();
}
BENCHMARK(BM_OutlinedAvatars)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
