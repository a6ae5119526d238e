// staging_bench.cpp -- a four-player quiz start staged through the screen-display request queue
// (the time bar, the genre balls' consume, the turn change, the question number and its wait),
// from the first request to the end of the last, headless, beside frames of the idle manager:
// seconds per frame of each (the counter), the ratio is what the staging adds
#include <benchmark/benchmark.h>

#include "flow/scrdispqueue.h"
#include "quizscreen_bench.h"

namespace {

struct Screen : QuizScreenBench {
    Screen()
    {
        queue.Init();
        queue.m_genreBalls.ballCount = 8;
        queue.Push(DSPREQ_GENRE_BALLS, 0, SCRDISP_CHG_NOW, 0, 0, 0, 0, 0);
        queue.Push(DSPREQ_GENRE_BALLS_RESET, 0, SCRDISP_CHG_NOW, 0, 0, 0, 0, 0);
        RunQueue();
        for (int i = 0; i < 40; i++) {
            Frame(); // the balls open and settle
        }
    }
    // Frames until the queue has run every request (at most 1000).
    int RunQueue()
    {
        int n = 0;
        do {
            queue.Update();
            Frame();
            n++;
        } while (!(queue.m_iState == 0 && queue.m_iWrite == queue.m_iRead) && n < 1000);
        return n;
    }
    ScrDispQueue queue;
};

void BM_IdleManagerFrame(benchmark::State& state)
{
    Screen s;
    int64_t frames = 0;
    for (auto _ : state) {
        s.Frame();
        frames++;
    }
    state.counters["s_per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FourPlayerQuizStartStaging(benchmark::State& state)
{
    Screen s;
    int32_t question = 1;
    int64_t frames = 0;
    for (auto _ : state) {
        s.queue.Push(DSPREQ_TIME_BAR_ON, 0, SCRDISP_CHG_TIME, 0, 0, 0, 0, 0);
        s.queue.Push(DSPREQ_GENRE_BALLS_CMD4, 0, SCRDISP_CHG_TIME, 0, 0, 0, 0, 0);
        s.queue.Push(DSPREQ_TURN_CHANGE, 0, SCRDISP_CHG_SLOT, 0, 0, 0, 0, 0);
        s.queue.Push(DSPREQ_QUIZ_START_4P, 60, SCRDISP_CHG_TIME, question, 0, 0, 0, 0);
        frames += s.RunQueue();
        question = question % 7 + 1;
    }
    state.counters["s_per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_IdleManagerFrame);
BENCHMARK(BM_FourPlayerQuizStartStaging);

} // namespace

BENCHMARK_MAIN();
