// gamemgr_bench.cpp -- a VS against a CPU without a screen: the frame of the match manager and the
// quiz-finish task while a question runs, beside the frames from a question's end to the next
// quiz's record (the count-up, the announcement, the master's draw and pack, the command's run),
// over a schedule of 20 quizzes; and whole 20-quiz VSes from START to VSEND over a written quiz
// file and a scripted mode: the CPU time of the match's frame beside the cabinet's whole frame
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include "app/frametimer.h"
#include "flow/vsmatch_testing.h"
#include "game/gamemgr_testing.h"
#include "game/party_testing.h"
#include "game/partysession_testing.h"
#include "host/frameclock.h"
#include "testing/testing.h"

namespace {

class Match {
public:
    Match()
    {
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
        FrameClock_SetDelta(1.0f, 1);
        m_game.SetMyMemberNo(0);
        m_game.SetRival(1);
        m_game.G().m_RivalSeat = 1;
        m_game.SetSeatType(1, PLAYERTYPE_CPU);
        m_game.SetGameType(GAMETYPE_TOURNAMENT);
        m_party.Session().m_NetDelay.m_Wait[0].Set(0, 0);
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        (*m_mgr)->m_Schedule[0].count = 20;
    }
    ~Match()
    {
        m_mgr.reset();
        FrameTimer_Destroy();
    }
    void Frame()
    {
        m_clock.Advance(16667);
        m_party.Frame();
        m_mgr->Step();
        m_finish.Step();
    }
    GameMgr& M() { return **m_mgr; }
    gametest::ScopedQuizFinish& Finish() { return m_finish; }

private:
    wztest::ScopedManualClock m_clock{int64_t(1236182523) * 1000000};
    partytest::GameContext m_game;
    ptssntest::ScopedSession m_party{0x55, 0, 0x1, 4};
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr;
    gametest::ScopedQuizFinish m_finish;
};

// A question running: the manager in VSQUIZ2, the task in VSQUIZ waiting for the declarations.
void BM_FrameDuringAQuestion(benchmark::State& state)
{
    Match m;
    m.M().m_Mode = GMMODE_VSQUIZ2;
    m.M().m_Step = 0;
    QuizFinishTask_Push(0, 0, 0, 0, 5, 7);
    for (auto _ : state) {
        m.Frame();
    }
    benchmark::DoNotOptimize(m.M().m_Step);
}
BENCHMARK(BM_FrameDuringAQuestion);

// From QUIZEND to the next quiz's record unpacked (QUIZSTART requested), quiz after quiz of the
// 20; the time per frame of that stretch.
void BM_FramesBetweenQuizzes(benchmark::State& state)
{
    Match m;
    int64_t frames = 0;
    int32_t quiz = 0;
    for (auto _ : state) {
        m.M().m_QuizNo = quiz;
        m.M().m_ModeChange = 1;
        m.M().m_NextMode = GMMODE_QUIZEND;
        do {
            m.Frame();
            ++frames;
        } while (m.M().m_NextMode != GMMODE_QUIZSTART && frames < 1000000);
        m.M().m_NextMode = GMMODE_STANDBY;
        quiz = (quiz + 1) % 19;
    }
    state.counters["frames_per_quiz"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FramesBetweenQuizzes);

// ---- whole VSes

double CpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The own member 0, the master, against a CPU in a LEAGUE VS of 20 buzzer quizzes (two picks a
// side); a new VS once one has handed back. The managers' log lines go to /dev/null.
class CpuVs {
public:
    CpuVs() : m_rig({0, 20, 2, 1})
    {
        m_stderr = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
        m_rig.Seat({0, 1, true, true, 3, 6});
        m_rig.Start();
    }
    ~CpuVs()
    {
        dup2(m_stderr, 2);
        close(m_stderr);
    }
    // Before a frame: a new VS when the last one ended, 1/60 s.
    void Next()
    {
        if (m_rig.Ended()) {
            m_rig.Start();
            ++m_vses;
        }
        m_clock.Advance(16667);
    }
    void PartyFrame() { m_party.Frame(); }
    vstest::VsRig& Rig() { return m_rig; }
    int64_t Vses() const { return m_vses; }

private:
    wztest::ScopedManualClock m_clock{int64_t(1236182523) * 1000000};
    vstest::VsRig m_rig;
    ptssntest::ScopedSession m_party{0x55, 0, 0x1, 4};
    int m_stderr = -1;
    int64_t m_vses = 0;
};

// The match's frame alone: the manager and the quiz-finish task.
void BM_CpuVsMatchFrame(benchmark::State& state)
{
    CpuVs v;
    for (auto _ : state) {
        v.Next();
        v.PartyFrame();
        v.Rig().QuizData().Step();
        const double t0 = CpuSeconds();
        v.Rig().FrameMatch();
        state.SetIterationTime(CpuSeconds() - t0);
    }
    state.counters["frames_per_vs"] =
        benchmark::Counter(double(state.iterations()) / double(v.Vses() > 0 ? v.Vses() : 1));
}
BENCHMARK(BM_CpuVsMatchFrame)->UseManualTime();

// The cabinet's whole frame of the same VSes: the party session, the quiz manager with the
// scripted mode, the match.
void BM_CpuVsWholeFrame(benchmark::State& state)
{
    CpuVs v;
    for (auto _ : state) {
        v.Next();
        const double t0 = CpuSeconds();
        v.PartyFrame();
        v.Rig().Frame();
        state.SetIterationTime(CpuSeconds() - t0);
    }
}
BENCHMARK(BM_CpuVsWholeFrame)->UseManualTime();

} // namespace
