// scrdsp_bench.cpp -- one frame (update and draw) of the common quiz screen's manager with the
// one-against-one displays running (both score figures, the point figure, the question number,
// the live time gauge and number, the touch prompt) beside a frame of the idle manager: the ratio
// is what the displays cost over the manager's fixed scans of its 128 slots
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/hybase.h"
#include "quizscreen_bench.h"

namespace {

struct Screen : QuizScreenBench {
    void Start(int32_t slot, int32_t word0)
    {
        const int32_t words[5] = {word0, 0, 0, 0, 0};
        ScrDspMgr_Request(slot, SCRDSP_START, words);
    }
};

void BM_IdleManager(benchmark::State& state)
{
    Screen s;
    for (auto _ : state) {
        s.Frame();
    }
}

void BM_OneAgainstOneDisplays(benchmark::State& state)
{
    Screen s;
    static const float kFill[3] = {0.6f, 0.0f, 1.0f};
    s.Start(DSP_LAGEPOINT_L, 25);
    s.Start(DSP_LAGEPOINT_R, 18);
    s.Start(DSP_QUESTIONPOINT_NUMBER, 10);
    s.Start(DSP_COMMON_QUIZNUMBER, 3);
    s.Start(DSP_QUIZ_TOUCH, 0);
    ScrDspMgr_RequestP(DSP_QUIZ_TIME_BAR, SCRDSP_START, kFill);
    s.Start(DSP_QUIZ_TIME_NUM, 1234);
    int32_t time = 1234;
    for (auto _ : state) {
        // The quiz base changes the number every frame.
        const int32_t words[5] = {time = time > 0 ? time - 1 : 1234, 0, 0, 0, 0};
        ScrDspMgr_Request(DSP_QUIZ_TIME_NUM, SCRDSP_CHANGE, words);
        s.Frame();
    }
}

BENCHMARK(BM_IdleManager);
BENCHMARK(BM_OneAgainstOneDisplays);

} // namespace

BENCHMARK_MAIN();
