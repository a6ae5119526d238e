// quizstage_bench.cpp -- one frame (update, draw and second draw) of the one-against-one quiz
// stage: the stage background, the quiz camera and the buzzer cameras with both avatars' halves
// cut, and the buzzer quiz's common display counting a penalty down; one frame of the four-player
// screen: the quiz set with its five displays, the eight seat cameras with their boards and effect
// scenes, the four seat plates, the screen's survival effect (the damage ratio looping) and the
// per-player effects (a life count at each position), and one such frame while the cut-in camera
// shoots (restarted before its sixteen shots end); beside a frame of the idle manager, so the
// ratios are what each costs over the manager's fixed scans. These frames drop what they queued;
// the four-player frame is also run whole as the program runs it, its picture drawn by Mesa's
// llvmpipe through the program's layer cameras and swapped ("Time" is the wall time to the end
// of the swap, "CPU" the whole process's time, llvmpipe drawing on threads of its own, and
// "MainCPU_ms" the main thread's), so the draw's share of the frame is the difference (needs an X
// display with GLX, e.g. Xvfb; the screen's banks are the test banks' stand-in pictures). The
// game's own pictures, as the program draws them with the development data, are gamepicture_bench.cpp's.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "displays/chara/chrscene.h"
#include "displays/chara/chrseats_testing.h"
#include "displays/quizscreen/hayaoshidsp.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/quizstagebg.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "framework/file/vqfileserver.h"
#include "framework/task/pntask.h"
#include "gameparam/gameparam.h"
#include "graphics/hyapplication.h"
#include "graphics/hyframe.h"
#include "graphics/hytexture.h"
#include "graphics/testkit/objects_testing.h"
#include "program/myapp.h"
#include "program/registry.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layerfigures.h"
#include "render/render.h"
#include "resource/databank.h"
#include "testing/paths_testing.h"
#include "testing/quizscreenkit.h"

#include "benchgl.h" // after our headers: X defines None

namespace {

struct Stage {
    Stage() : params(std::make_unique<GameParam>())
    {
        wztest::SetFrameDelta(1.0f);
        params->QuizPenaltySec_Tbl[1][0] = 3;
        g_pGameParam = params.get();
        AnimSystem_Init();
        DrawLayer_Create();
        banks = std::make_unique<wztest::QuizScreenBanks>(wzdev::QuizStageOptions{});
        // The programs' sources on the program's own shader drive (the toon outlines read theirs there).
        for (const AppDrive& d : g_aAppDrives) {
            if (strcmp(d.letter, "shader+") == 0) {
                VqFileServerAssign(d.letter, VQFS_DEVICE_HOST, d.directory, VQFS_MODE_STD);
            }
        }
        for (const char* bank : {"common", "quiz_hayaoshi"}) {
            wztest::QuizScreen::LoadBank(bank);
        }
        tasks = std::make_unique<PnTaskSystem>();
        root = new PnTask(tasks.get());
        ScrDspMgr_Create(root);
        Frame();
        Frame(); // the groups are made
    }
    ~Stage()
    {
        HayaoshiCommonDsp_Delete();
        ScrDspMgr_Delete();
        tasks.reset();
        banks.reset();
        DrawLayer_Destroy();
        AnimSystem_Final();
        g_pGameParam = nullptr;
    }
    void Request(int32_t slot, int32_t action, int32_t word0)
    {
        const int32_t words[5] = {word0, 0, 0, 0, 0};
        ScrDspMgr_Request(slot, action, words);
    }
    void Frame()
    {
        hytest::StartFrame(); // as the program's frame start
        tasks->ExecPhase2();
        tasks->ExecPhase3();
        tasks->ExecPhase4();
        tasks->SweepKilled();
        DataBankMgr_Flush();
        DrawLayer_BeginFrame(); // what was queued goes
    }
    hytest::FrameAreasScope areas; // the queued cells, records and vertices (the program's sizes)
    std::unique_ptr<GameParam> params;
    std::unique_ptr<wztest::QuizScreenBanks> banks;
    std::unique_ptr<PnTaskSystem> tasks;
    PnTask* root = nullptr;
};

void BM_IdleManager(benchmark::State& state)
{
    Stage s;
    for (auto _ : state) {
        s.Frame();
    }
}

void BM_OneAgainstOneStage(benchmark::State& state)
{
    Stage s;
    s.Request(DSP_CAMERA_QZ, SCRDSP_START, 0);
    s.Request(DSP_STAGE00, SCRDSP_START, 0);
    s.Request(DSP_CAMERA_HAYAOSHI, SCRDSP_START, 0);
    s.Request(DSP_CAMERA_HAYAOSHI, SCRDSP_CHANGE, (1101 << 16) | 1001); // both halves: all three tracks
    HayaoshiCommonDsp_Create(s.root);
    HayaoshiCommonDsp_StartTimer();
    for (int i = 0; i < 30 && ScrDspMgr_Get()->m_pStageBg->m_pTrack == nullptr; i++) {
        s.Frame();
    }
    int n = 0;
    for (auto _ : state) {
        if (n++ % 150 == 0) {
            HayaoshiCommonDsp_SelfMiss(); // a countdown runs
            s.Request(DSP_CAMERA_QZ, SCRDSP_CHANGE, 2101);
        }
        s.Frame();
    }
}

// The four-player match's displays, as the four-player manager and its quiz start them.
struct Screen4P : Stage {
    Screen4P()
    {
        wztest::QuizScreen::LoadBank("survival_battle");
        seats.Ready(4);
        for (int32_t slot = DSP_SEAT_MOTION_0; slot <= DSP_QUIZ_SET; slot++) {
            Request(slot, SCRDSP_START, 0);
        }
        for (int32_t seat = 0; seat < 4; seat++) {
            Request(DSP_NAMEPLATE_SEAT_0 + seat, SCRDSP_START, 0);
            Request(DSP_CAMERA_QZ_4P_0 + seat, SCRDSP_START, 0x400000 | 2100);
            Request(DSP_CAMERA_QZ_4P_REACT_0 + seat, SCRDSP_START, 0x400000 | 3100);
        }
        QuizEffectMgr_Create(root);
        Frame();
        for (int32_t pos = 0; pos < 4; pos++) {
            QuizEffectMgr_Start(pos, QUIZEFFECT_LIFE_COUNT, 0);
        }
        Request(DSP_SB_DAMAGE_RATIO, SCRDSP_START, 3);
        for (int i = 0; i < 30 && !ScrDspMgr_Get()->m_pSetModel->m_iLoaded; i++) {
            Frame();
        }
    }
    ~Screen4P() { QuizEffectMgr_Delete(); }
    wztest::QuizGame4P game;
    chratest::ReadySeats seats{root};
};

// The four-player frames as the match runs them, one step a frame.
template <class Step>
void RunFourPlayer(benchmark::State& state, Screen4P& s, Step step)
{
    int n = 0;
    for (auto _ : state) {
        if (n++ % 120 == 0) {
            s.Request(DSP_SEAT_MOTION_1, SCRDSP_CHANGE, 10012); // a motion with its reaction
            s.Request(DSP_QUIZ_SET, SCRDSP_CHANGE, 1102);       // a cue to the stage and the set
        }
        step();
    }
}

void BM_FourPlayerFrame(benchmark::State& state)
{
    Screen4P s;
    RunFourPlayer(state, s, [&] { s.Frame(); });
}

void BM_CutInShooting(benchmark::State& state)
{
    Screen4P s;
    int n = 0;
    for (auto _ : state) {
        if (n++ % 15 == 0) {
            s.Request(DSP_CUTIN_CAMERA_4P, SCRDSP_START, 0); // shoots from its first shot again
        }
        s.Frame();
    }
}

// The graphics objects' systems on the run's GL context, and the program's cameras on the layers,
// for a screen made after them (its textures then go to GL); released after the screen.
struct Drawn {
    Drawn()
    {
        hytest::StartObjects();
        CameraMgr_Create();
    }
    ~Drawn()
    {
        CameraMgr_Destroy();
        hytest::StopObjects();
    }
};

struct DrawnScreen4P : Drawn, Screen4P {
    DrawnScreen4P()
    {
        ModeControl_InitLayerCameras(ModeControl_LayerCamera); // after the layers, as the mode controller
    }
    // Frame's steps in the program's order: the clear and the layers' cameras first, every layer
    // rendered between phase 3 and phase 4, the swap last.
    void DrawnFrame()
    {
        LayerFigures_Frame(LAYERFRAME_CLEAR);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        LayerFigures_Frame(LAYERFRAME_UPDATE);
        DrawLayer_Process(-1);
        tasks->ExecPhase2();
        tasks->ExecPhase3();
        DrawLayer_RenderAll(-1);
        tasks->ExecPhase4();
        tasks->SweepKilled();
        DrawLayer_BeginFrame();
        DataBankMgr_Flush();
        HyFrameStart();
        if (shot != nullptr) {
            Shot();
        }
        LayerFigures_Frame(LAYERFRAME_SWAP);
        glXSwapBuffers(display, window);
        glFinish();
        LayerFigures_EndFrame("BM_FourPlayerFrameDrawn");
    }
    void Shot()
    {
        std::vector<uint8_t> rgb(1024 * 768 * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        if (FILE* f = fopen(shot, "wb")) {
            fprintf(f, "P6\n1024 768\n255\n");
            for (int y = 767; y >= 0; y--) {
                fwrite(&rgb[size_t(y) * 1024 * 3], 1, 1024 * 3, f);
            }
            fclose(f);
        }
        // and the layers' colour targets, whole (RGBA), after it
        if (FILE* f = fopen((std::string(shot) + ".targets").c_str(), "wb")) {
            for (int32_t layer = 0; layer < DRAWLAYER_COUNT; layer++) {
                HyTexSetFile* t = DrawLayer_GetTexture(layer);
                if (t == nullptr || t->GetGLName() == 0) {
                    continue;
                }
                GLint w = 0, h = 0;
                glBindTexture(GL_TEXTURE_2D, t->GetGLName());
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
                std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
                fprintf(f, "layer %d %dx%d\n", int(layer), int(w), int(h));
                fwrite(rgba.data(), 1, rgba.size(), f);
            }
            fclose(f);
        }
    }
    Display* display = glXGetCurrentDisplay();
    GLXDrawable window = glXGetCurrentDrawable();
    const char* shot = nullptr;
};

void BM_FourPlayerFrameDrawn(benchmark::State& state)
{
    if (!benchgl::NeedContext(state, 1024, 768, true)) {
        return;
    }
    // The effects' shader sources where the program finds them: ../../data of a folder two below
    // the build's (the program runs in game/bin of its system root).
    if (chdir(wztest::BuildPath("src/program").c_str()) != 0) {
        state.SkipWithError("no build folder");
        return;
    }
    DrawnScreen4P s;
    for (int i = 0; i < 30; i++) {
        s.DrawnFrame(); // llvmpipe compiles its shaders on their first draws
    }
    // WZ_BENCH_SHOT=<file>: the picture of one more frame as a PPM, to compare a change's pictures.
    if (const char* shot = getenv("WZ_BENCH_SHOT")) {
        s.shot = shot;
        s.DrawnFrame();
        s.shot = nullptr;
    }
    // WZ_LAYER_PHASES=N: where the frames' drawing goes (render/layers/layerfigures.h), every N
    // frames; its finishes slow the frames down, so its figures and the timings do not mix.
    if (const char* every = getenv("WZ_LAYER_PHASES")) {
        LayerFigures_Start(int32_t(strtol(every, nullptr, 10)));
    }
    struct timespec cpu0, cpu1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    RunFourPlayer(state, s, [&] { s.DrawnFrame(); });
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    const double mainMs = (double(cpu1.tv_sec - cpu0.tv_sec) * 1e3 + double(cpu1.tv_nsec - cpu0.tv_nsec) / 1e6);
    state.counters["MainCPU_ms"] = benchmark::Counter(mainMs, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_IdleManager);
BENCHMARK(BM_OneAgainstOneStage);
BENCHMARK(BM_FourPlayerFrame);
BENCHMARK(BM_FourPlayerFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CutInShooting);

} // namespace

int main(int argc, char** argv) { return benchgl::RunAndLeave(argc, argv); }
