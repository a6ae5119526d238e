// quiz4p_bench.cpp -- one frame (update, draw and second draw) of the four-player quiz screen:
// the quiz set with its five displays, the eight seat cameras with their boards and effect
// scenes, the four seat plates, the screen's survival effect (the damage ratio looping) and the
// per-player effects (a life count at each position); and one frame while the cut-in camera
// shoots (restarted before its sixteen shots end); beside a frame of the idle manager
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/task/pntask.h"
#include "graphics/objects/hyframe.h"
#include "quiz/screen/quizeffect.h"
#include "quiz/screen/quizsetmodel.h"
#include "quiz/screen/scrdspmgr.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "resource/databank.h"
#include "screens/chara/chrscene.h"
#include "testing/quizscreenkit.h"

namespace {

struct Screen4P {
    Screen4P() : frame(256u << 10)
    {
        wztest::SetFrameDelta(1.0f);
        AnimSystem_Init();
        DrawLayer_Create();
        HyFrameSetup(frame.data(), uint32_t(frame.size())); // the queued tracks' cells
        banks = std::make_unique<wztest::QuizScreenBanks>(wzdev::QuizStageOptions{});
        wztest::QuizScreen::LoadBank("survival_battle");
        game = std::make_unique<wztest::QuizGame4P>();
        for (int32_t seat = 0; seat < 4; seat++) {
            ChrMgr_SetReadyStandIn(seat, 1);
        }
        tasks = std::make_unique<PnTaskSystem>();
        root = new PnTask(tasks.get());
        ScrDspMgr_Create(root);
        Frame();
        Frame(); // the groups are made
    }
    ~Screen4P()
    {
        QuizEffectMgr_Delete();
        ScrDspMgr_Delete();
        tasks.reset();
        game.reset();
        banks.reset();
        ChrMgr_ResetStandIn();
        HyFrameSetup(nullptr, 0);
        DrawLayer_Destroy();
        AnimSystem_Final();
    }
    void Request(int32_t slot, int32_t action, int32_t word0)
    {
        const int32_t words[5] = {word0, 0, 0, 0, 0};
        ScrDspMgr_Request(slot, action, words);
    }
    void Frame()
    {
        tasks->ExecPhase2();
        tasks->ExecPhase3();
        tasks->ExecPhase4();
        tasks->SweepKilled();
        DataBankMgr_Flush();
        DrawLayer_BeginFrame(); // what was queued goes
    }
    // The match's displays, as the four-player manager and its quiz start them.
    void StartMatch()
    {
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
    std::vector<uint8_t> frame;
    std::unique_ptr<wztest::QuizScreenBanks> banks;
    std::unique_ptr<wztest::QuizGame4P> game;
    std::unique_ptr<PnTaskSystem> tasks;
    PnTask* root = nullptr;
};

void BM_IdleManager(benchmark::State& state)
{
    Screen4P s;
    for (auto _ : state) {
        s.Frame();
    }
}

void BM_FourPlayerFrame(benchmark::State& state)
{
    Screen4P s;
    s.StartMatch();
    int n = 0;
    for (auto _ : state) {
        if (n++ % 120 == 0) {
            s.Request(DSP_SEAT_MOTION_1, SCRDSP_CHANGE, 10012); // a motion with its reaction
            s.Request(DSP_QUIZ_SET, SCRDSP_CHANGE, 1102);     // a cue to the stage and the set
        }
        s.Frame();
    }
}

void BM_CutInShooting(benchmark::State& state)
{
    Screen4P s;
    s.StartMatch();
    int n = 0;
    for (auto _ : state) {
        if (n++ % 15 == 0) {
            s.Request(DSP_CUTIN_CAMERA_4P, SCRDSP_START, 0); // shoots from its first shot again
        }
        s.Frame();
    }
}

BENCHMARK(BM_IdleManager);
BENCHMARK(BM_FourPlayerFrame);
BENCHMARK(BM_CutInShooting);

} // namespace

BENCHMARK_MAIN();
