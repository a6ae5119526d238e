// quizscreen_bench.h -- the common quiz screen as the benchmarks run it: its banks, the manager in
// a task tree of its own with its groups made, and one frame (update, draw, second draw)
#pragma once

#include <memory>

#include "displays/quizscreen/scrdspmgr.h"
#include "framework/task/pntask.h"
#include "graphics/testkit/objects_testing.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "testing/quizscreenkit.h"

struct QuizScreenBench {
    hytest::FrameAreasScope areas; // first: what the screen queues lives there
    QuizScreenBench()
    {
        wztest::SetFrameDelta(1.0f);
        DrawLayer_Create();
        banks = std::make_unique<wztest::QuizScreenBanks>();
        tasks = std::make_unique<PnTaskSystem>();
        ScrDspMgr_Create(new PnTask(tasks.get()));
        Frame();
        Frame(); // the groups are made
    }
    ~QuizScreenBench()
    {
        ScrDspMgr_Delete();
        tasks.reset();
        banks.reset();
        DrawLayer_Destroy();
    }
    QuizScreenBench(const QuizScreenBench&) = delete;
    QuizScreenBench& operator=(const QuizScreenBench&) = delete;
    void Frame()
    {
        hytest::StartFrame(); // as the program's frame start
        tasks->ExecPhase2();
        tasks->ExecPhase3();
        tasks->ExecPhase4();
        DrawLayer_BeginFrame(); // what was queued goes
    }
    std::unique_ptr<wztest::QuizScreenBanks> banks;
    std::unique_ptr<PnTaskSystem> tasks;
};
