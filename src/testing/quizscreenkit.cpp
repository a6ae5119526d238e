// quizscreenkit.cpp -- the quiz screen's banks and manager for tests
#include "testing/quizscreenkit.h"

#include <cstring>

#include "resource/databank.h"

namespace wztest {

namespace {

wzbank::Drive QuizDrive(const wzdev::QuizBankOptions& options)
{
    wzbank::Drive drive;
    wzdev::AddQuizScreenBanks(&drive, options);
    return drive;
}

int32_t FloatWord(float f)
{
    int32_t w;
    memcpy(&w, &f, sizeof w);
    return w;
}

// Every bank of the drive, loaded now.
void LoadAll()
{
    for (const char* bank : {"quiz_common", "quiz_commonV2", "quiz_explosion", "quiz_fasttech", "common"}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    DataBankMgr_Flush();
}

} // namespace

QuizScreenBanks::QuizScreenBanks(const wzdev::QuizBankOptions& options, bool load)
    : m_banks(std::make_unique<wzbank::TestBanks>(QuizDrive(options)))
{
    if (load) {
        LoadAll();
    }
}

QuizScreenBanks::~QuizScreenBanks() = default;

QuizScreen::QuizScreen(ScreenEnv& env, const wzdev::QuizBankOptions& options, bool load) : m_env(env)
{
    env.UseBanks(QuizDrive(options));
    if (load) {
        LoadAll();
    }
    ScrDspMgr_Create(env.Controller());
    if (load) {
        env.Step(2); // the manager sees the banks and makes its groups
    }
}

QuizScreen::~QuizScreen() { ScrDspMgr_Delete(); }

int32_t QuizScreen::Start(int32_t slot, int32_t word0, float x, float y, float z)
{
    const int32_t words[5] = {word0, FloatWord(x), FloatWord(y), FloatWord(z), 0};
    return ScrDspMgr_Request(slot, SCRDSP_START, words);
}

int32_t QuizScreen::Change(int32_t slot, int32_t word0)
{
    const int32_t words[5] = {word0, 0, 0, 0, 0};
    return ScrDspMgr_Request(slot, SCRDSP_CHANGE, words);
}

int32_t QuizScreen::Stop(int32_t slot)
{
    const int32_t words[5] = {};
    return ScrDspMgr_Request(slot, SCRDSP_STOP, words);
}

int QuizScreen::StepUntilIdle(int32_t slot, int limit)
{
    int n = 0;
    while (State(slot) != 0 && n < limit) {
        m_env.Step();
        ++n;
    }
    return n;
}

int QuizScreen::Plays(const char* path) const
{
    int n = 0;
    for (const SoundPlayCall& c : m_env.Sounds().Calls()) {
        n += c.path == path;
    }
    return n;
}

} // namespace wztest
