// gamepicture_bench.cpp -- the game's own pictures as a player's window costs them, beside the
// four-player screen of the test banks (quizstage_bench.cpp): the built program, started as the run
// command starts it (wztest::ProgramRun: scripts/cabinet.sh with its system root and store master,
// on an X server of the run's own), held at the run's frame barrier three game frames a picture;
// its frames run undrawn (one picture in kChunkPictures drawn) up to the span measured, then one
// picture is drawn an iteration:
//   BM_GameFourPlayerRound     the scripted national credit (WZ_SCRIPTED_PLAYER=1, as the figures of
//                              docs/testing.md): the four-player qualifying's first round from its
//                              start ("[GameMgr2] Mode ROUNDINIT"): the booths and the four avatars,
//                              the round's title, the tutorial and the title match's cut-ins
//   BM_GameFourPlayerQuestion  the same credit's first question ("[GameMgr2] Mode VSQUIZ2"): the
//                              question, the answer panels, the seats answering
//   BM_GameAttractDemo         the attract with no player: its first demo play, from its stage's
//                              load on (the four avatars' buzzer quiz)
// "Time" is the program's CPU a picture, all its threads (ProgramCPU_ms the same): the rasteriser's
// work on its main thread with LP_NUM_THREADS=0, as the environment gives it (unset: the program
// run's two threads, each counted). MainCPU_ms is the main thread's, Wall_ms the wall time to the
// picture's end at the barrier, XCPU_ms the X server's (it copies the swapped picture). The program
// takes WZ_FRAME_PHASES and WZ_LAYER_PHASES from the environment as ever: its figures then go to
// its log, which WZ_BENCH_LOG=<file> keeps. WZ_BENCH_SHOTS=<folder>: every kShotEvery-th measured
// picture saved as a PPM (<benchmark>-<picture>.ppm), to compare two builds' pictures.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "program/programrun_testing.h"

namespace {

constexpr int kChunkPictures = 50;       // undrawn pictures a go on the way to the span
constexpr int64_t kBudgetFrames = 60000; // the span's start must come within
constexpr int kShotEvery = 30;

struct Span {
    const char* name;
    bool scripted; // the scripted player's national credit, else the attract alone
    const char* marker;
};

const Span kRound = {"BM_GameFourPlayerRound", true, "[GameMgr2] Mode ROUNDINIT"};
const Span kQuestion = {"BM_GameFourPlayerQuestion", true, "[GameMgr2] Mode VSQUIZ2"};
// The demo's bank of the one-player stage parts comes once its stage has loaded.
const Span kDemo = {"BM_GameAttractDemo", false, "entry : quiz_common_singles"};

double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A thread's seconds on a processor (its scheduler's count, in nanoseconds).
double ThreadSeconds(pid_t pid)
{
    const std::string p = std::to_string(pid);
    unsigned long long ns = 0;
    std::sscanf(wztest::ReadWholeFile("/proc/" + p + "/task/" + p + "/schedstat").c_str(), "%llu", &ns);
    return double(ns) * 1e-9;
}

void SaveShot(const wztest::Frame& f, const std::string& path)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", wztest::kWindowWidth, wztest::kWindowHeight);
    std::vector<unsigned char> rgb;
    rgb.reserve(f.px.size() * 3);
    for (uint32_t p : f.px) {
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                               static_cast<unsigned char>(p)});
    }
    std::fwrite(rgb.data(), 1, rgb.size(), out);
    std::fclose(out);
}

void RunSpan(benchmark::State& state, const Span& span)
{
    const std::string missing = wztest::ProgramRun::MissingData();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    wztest::ProgramRun run;
    const std::string why = run.Prepare();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<std::pair<std::string, std::string>> env;
    if (span.scripted) {
        env.emplace_back("WZ_SCRIPTED_PLAYER", "1");
    }
    if (const char* threads = std::getenv("LP_NUM_THREADS")) {
        env.emplace_back("LP_NUM_THREADS", threads);
    }
    run.Start({}, env);
    while (run.Log().find(span.marker) == std::string::npos) {
        if (run.Frames() > kBudgetFrames || !run.RunFrames(kChunkPictures * wztest::ProgramRun::kFrameStep, true)) {
            state.SkipWithError("the span's start did not come");
            return;
        }
    }
    pid_t pid = 0;
    std::sscanf(wztest::ReadWholeFile(run.Root() + "/sysroot/tmp/wzsatl_corv.pid").c_str(), "%d", &pid);
    clockid_t program{};
    if (pid <= 0 || clock_getcpuclockid(pid, &program) != 0) {
        state.SkipWithError("no program process");
        return;
    }
    const char* shots = std::getenv("WZ_BENCH_SHOTS");
    if (shots != nullptr) {
        mkdir(shots, 0755);
    }
    const double serverBefore = run.CpuSeconds().server;
    double programSeconds = 0.0, mainSeconds = 0.0, wallSeconds = 0.0;
    int64_t pictures = 0;
    wztest::Frame frame;
    for (auto _ : state) {
        const double cpu0 = Seconds(program), main0 = ThreadSeconds(pid), wall0 = Seconds(CLOCK_MONOTONIC);
        if (!run.RunFrames(wztest::ProgramRun::kFrameStep)) {
            state.SkipWithError("the program ended");
            break;
        }
        const double cpu = Seconds(program) - cpu0;
        wallSeconds += Seconds(CLOCK_MONOTONIC) - wall0;
        mainSeconds += ThreadSeconds(pid) - main0;
        programSeconds += cpu;
        state.SetIterationTime(cpu);
        if (shots != nullptr && pictures % kShotEvery == 0 && run.Read(&frame)) {
            SaveShot(frame, std::string(shots) + "/" + span.name + "-" + std::to_string(pictures) + ".ppm");
        }
        ++pictures;
    }
    if (pictures > 0) {
        const double n = double(pictures);
        state.counters["ProgramCPU_ms"] = programSeconds * 1e3 / n;
        state.counters["MainCPU_ms"] = mainSeconds * 1e3 / n;
        state.counters["Wall_ms"] = wallSeconds * 1e3 / n;
        state.counters["XCPU_ms"] = (run.CpuSeconds().server - serverBefore) * 1e3 / n;
    }
    if (const char* keep = std::getenv("WZ_BENCH_LOG")) {
        if (FILE* out = std::fopen(keep, "w")) {
            const std::string log = run.Log();
            std::fwrite(log.data(), 1, log.size(), out);
            std::fclose(out);
        }
    }
    run.Stop();
}

void BM_GameFourPlayerRound(benchmark::State& state) { RunSpan(state, kRound); }
void BM_GameFourPlayerQuestion(benchmark::State& state) { RunSpan(state, kQuestion); }
void BM_GameAttractDemo(benchmark::State& state) { RunSpan(state, kDemo); }

// One program run a benchmark, as many pictures as its span holds that picture: no repetitions to
// estimate a count.
BENCHMARK(BM_GameFourPlayerRound)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFourPlayerQuestion)->Iterations(150)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameAttractDemo)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
