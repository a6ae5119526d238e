// quizmodes_bench.cpp -- the quiz-mode framework's costs: the candidate keys of a ten-position typing
// answer beside those of a one-position answer, and one frame of a mode with its four-choice panel
// (time limit running, answers exchanged), one frame of the buzzer quiz's race and one of the hidden-panel
// quiz's own answer, each over its typing panel, beside one frame of an empty task
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "framework/task/pntask.h"
#include "host/sysroot.h"
#include "panelwriter.h"
#include "quiz/modes/quizbase.h"
#include "quiz/modes/quizhayaoshi.h"
#include "quiz/modes/quizwormeaten.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/typingdict.h"
#include "quiz/panels/yontaku.h"

namespace {

// The development dictionary, loaded once.
void LoadDictionary()
{
    static bool loaded = false;
    if (loaded) {
        return;
    }
    char tmpl[] = "/tmp/wz_quizmodes_bench.XXXXXX";
    const std::string dir = mkdtemp(tmpl) != nullptr ? std::string(tmpl) + "/" : "/tmp/";
    QuizPack::WriteTypingDict(dir, QuizPack::DevTypingDict());
    loaded = TypingDict_LoadFiles((dir + "easytyping_d_anslist.txt").c_str(),
                                  (dir + "easytyping_d_duplicatetbl.txt").c_str()) == 1;
}

void BuildRecord(benchmark::State& state, const std::string& answer)
{
    LoadDictionary();
    const std::string wrong = QuizPack::DevTypingDict().rows[0].substr(20, answer.size());
    const char* answers[1] = {answer.c_str()};
    const char* wrongs[1] = {wrong.c_str()};
    TypingCandidateRecord record;
    uint64_t seed = 1;
    for (auto _ : state) {
        TypingDict_BuildRecord(&record, seed++, 1, answers, 1, wrongs);
        benchmark::DoNotOptimize(record);
    }
}

void BM_TypingDict_BuildRecord_TenPositions(benchmark::State& state)
{
    BuildRecord(state, QuizPack::DevTypingDict().rows[0].substr(0, 20));
}
BENCHMARK(BM_TypingDict_BuildRecord_TenPositions);

void BM_TypingDict_BuildRecord_OnePosition(benchmark::State& state)
{
    BuildRecord(state, QuizPack::DevTypingDict().rows[0].substr(0, 2));
}
BENCHMARK(BM_TypingDict_BuildRecord_OnePosition);

class BenchMode : public CQuizBase {
public:
    using CQuizBase::CQuizBase;
    void UpdateState() override
    {
        SendAnswer();
        ReceiveAnswer();
        UpdateAnswerTiming();
    }
};

void Frame(PnTaskSystem& tasks)
{
    tasks.ExecPhase1();
    tasks.ExecPhase2();
    tasks.ExecPhase3();
    tasks.ExecPhase4();
    tasks.SweepKilled();
}

void BM_ModeFrameWithFourChoicePanel(benchmark::State& state)
{
    PnTaskSystem tasks;
    PnTask top(&tasks);
    auto* mode = new BenchMode(&top, 1000000, 5, 0);
    auto* panel = new CAnswerPanelYontaku(mode);
    mode->m_pPanel = panel;
    panel->LoadSampleQuestion();
    panel->Command(ANSCMD_CHOICES_ON, 0, 0);
    panel->Command(ANSCMD_INPUT_ON, 0, 0);
    mode->RequestState(1, 0);
    for (auto _ : state) {
        if (mode->IsTimeUp()) {
            mode->StartTimeLimit(600.0f, 0, 1, 0);
        }
        Frame(tasks);
    }
}
BENCHMARK(BM_ModeFrameWithFourChoicePanel);

// The race runs (question building up, the CPU's planned press time counted, the time limit with
// its display); a race that ends starts again.
void BM_BuzzerQuizFrameWithTypingPanelAndRace(benchmark::State& state)
{
    LoadDictionary();
    PnTaskSystem tasks;
    PnTask top(&tasks);
    auto* mode = new CQuizHayaoshi(&top, 1000000, 5, 0);
    mode->m_pPanel->Kill();
    auto* panel = new CAnswerPanelTypingD(mode, 0, 0, 0);
    panel->m_Question.SetText("日本一高い山は？");
    panel->m_Question.SetChoiceCount(1);
    panel->m_Question.GetChoice(0)->SetText("\x82\xD3\x82\xB6\x82\xB3\x82\xF1");
    panel->m_Question.GetChoice(0)->m_uFlags = 0x10001;
    panel->LoadSampleQuestion();
    mode->m_pPanel = panel;
    for (auto _ : state) {
        if (mode->GetState() > BUZZ_RACE) {
            mode->m_fSavedTime = mode->QuestionTime();
            mode->RequestState(BUZZ_RACE, 0);
        }
        Frame(tasks);
    }
}
BENCHMARK(BM_BuzzerQuizFrameWithTypingPanelAndRace);

// The own answer of the hidden-panel quiz: its rule system over the text, the typing panel taking
// keys, the answer exchange and the time limit; a limit that runs out starts again.
void BM_HiddenPanelQuizFrameWithTypingPanel(benchmark::State& state)
{
    LoadDictionary();
    PnTaskSystem tasks;
    PnTask top(&tasks);
    auto* mode = new CQuizWormEaten(&top, 1000000, 5, 0);
    CQuizQuestion& q = mode->m_pPanel->m_Question;
    q.SetText("ふじさんはにほんでいちばんたかいやまです。そのたかさはどれくらい？");
    q.SetChoiceCount(1);
    q.GetChoice(0)->SetText("\x82\xD3\x82\xB6\x82\xB3\x82\xF1");
    q.GetChoice(0)->m_uFlags = 0x10001;
    for (int32_t f = 0; f < 12; f++) {
        Frame(tasks);
    }
    mode->RequestState(WORM_MYANSWER, 0);
    Frame(tasks);
    for (auto _ : state) {
        if (mode->IsTimeUp()) {
            mode->StartTimeLimit(600.0f, 1, 1, 0);
            mode->m_bAnswerSent = mode->m_bDecisionSent = 0;
            mode->m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
        }
        Frame(tasks);
    }
}
BENCHMARK(BM_HiddenPanelQuizFrameWithTypingPanel);

void BM_EmptyTaskFrame(benchmark::State& state)
{
    PnTaskSystem tasks;
    PnTask top(&tasks);
    new PnTask(&top);
    for (auto _ : state) {
        Frame(tasks);
    }
}
BENCHMARK(BM_EmptyTaskFrame);

} // namespace

BENCHMARK_MAIN();
