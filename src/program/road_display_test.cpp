// road_display_test.cpp -- the player's road through the running program, end to end: the built
// program started as the run command starts it (store master beside it) on an X server of the
// test's own, driven only through the X test extension (keys for the switches, coin and card, the
// mouse for the touch panel) and read off its window's pixels, screen by screen, in order.
//
// The road is a table of steps: what the step does to the cabinet, then what the window shows
// once it is done, within the step's budget of the program's frames (60 a second). A screen that
// joins the road adds its step where it comes. With WZ_ROAD_SHOTS=<folder> every step's picture
// is saved there (step number and name).
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "program/programrun_testing.h"

namespace {

using wztest::FindText;
using wztest::Frame;
using wztest::kCreditOverlay;
using wztest::kTopLeftOverlays;
using wztest::ProgramRun;

bool Text(const Frame& f, const char* text) { return FindText(f, text); }

class Road;

struct RoadStep {
    const char* name;
    int64_t budget;                                 // frames of the program
    void (*act)(ProgramRun& run);                   // before the wait; null: nothing
    bool (*seen)(const Road& road, const Frame& f); // the step is done
};

class Road : public ::testing::Test {
public:
    // What the program and its store master logged since the step began (the master's lines are
    // what a peer of the cabinet saw).
    std::string LogOfStep() const { return m_run.Log().substr(m_stepLog); }

protected:
    void SetUp() override
    {
        const std::string missing = ProgramRun::MissingData();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        ASSERT_EQ(m_run.Prepare(), "");
    }

    // Walks the steps in order; false at the first one not done within its budget.
    template <size_t N>
    bool Walk(const RoadStep (&steps)[N])
    {
        const char* shots = std::getenv("WZ_ROAD_SHOTS");
        for (size_t n = 1; n <= N; ++n) {
            const RoadStep& step = steps[n - 1];
            m_stepLog = m_run.Log().size();
            if (step.act != nullptr) {
                step.act(m_run);
            }
            Frame f;
            const int64_t before = m_run.Frames();
            if (!m_run.WaitFor(
                    step.budget, [&](const Frame& frame) { return step.seen(*this, frame); }, &f)) {
                ADD_FAILURE() << "step " << n << ", " << step.name << ": not seen within " << step.budget << " frames ("
                              << m_run.Frames() - before << " ran)\n"
                              << m_run.Log();
                return false;
            }
            // The frames each step took, in the test's XML report (to set the budgets by).
            RecordProperty(std::string("frames of step ") + std::to_string(n), std::to_string(m_run.Frames() - before));
            if (shots != nullptr) {
                wztest::SavePng(f, std::string(shots) + "/" + std::to_string(n) + " " + step.name + ".png");
            }
        }
        return true;
    }

    ProgramRun m_run;
    size_t m_stepLog = 0;
};

// The game mode (3) has taken over: its game root asked the store master to clean up, and its first
// screen, the card mode, has nothing of its own to draw yet: only the overlays are lit, the credits
// among them.
bool GameMode(const Road& road, const Frame& f)
{
    const int credits = f.LitIn(kCreditOverlay);
    return credits > 0 && f.LitIn(wztest::kWholeWindow) == f.LitIn(kTopLeftOverlays) + credits &&
           road.LogOfStep().find("wzfakemaster: request 17 ") != std::string::npos;
}

// The budgets hold many times what the steps took on this machine (frames the program put out): the
// boot screen 22-26 frames after the start (the loads block, few frames are drawn), the login and
// the attract mode's fade-in 150-180, a coin 11-16 (a key is held 3 frames), a touch and the start's
// fade-out to white and the mode switch 33-40, the card's reading some more.
const RoadStep kBootScreen = {"the boot screen", 3600, nullptr,
                              [](const Road&, const Frame& f) { return wztest::BootScreenOutline(f); }};
// The attract mode draws no general bar (no warning file): its credits' corner stays dark.
const RoadStep kAttract = {"the attract mode", 3600, nullptr, [](const Road&, const Frame& f) {
                               return Text(f, "ATTRACT") && Text(f, "CREDIT 0") &&
                                      Text(f, "TOUCH THE SCREEN TO START") && f.LitIn(kCreditOverlay) == 0;
                           }};

const RoadStep kCoinAndTouch[] = {
    kBootScreen,
    kAttract,
    {"a coin", 120, [](ProgramRun& run) { run.Tap(XK_c); },
     [](const Road&, const Frame& f) { return Text(f, "CREDIT 1") && f.LitIn(kCreditOverlay) == 0; }},
    {"a touch starts the game", 300, [](ProgramRun& run) { run.Touch(512, 600); }, GameMode},
};

const RoadStep kCard[] = {
    kBootScreen,
    kAttract,
    {"the IC card starts the game", 600, [](ProgramRun& run) { run.Tap(XK_i); }, GameMode},
};

TEST_F(Road, FromTheBootScreenThroughTheAttractModeAndACoinToTheGameThenEndsInOrder)
{
    m_run.Start();
    ASSERT_TRUE(Walk(kCoinAndTouch));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    struct stat st;
    EXPECT_EQ(stat((m_run.Root() + "/sysroot/tmp/toviboot/test").c_str(), &st), 0) << "no boot marker";
    EXPECT_NE(m_run.Log().find("wzfakemaster: request 16"), std::string::npos)
        << "the cabinet's store-master link never reached the store master\n"
        << m_run.Log();
}

// The card key inserts the run command's card: the attract mode takes it as a player.
TEST_F(Road, TheCardKeyInsertsTheCardThatStartsTheGame)
{
    m_run.Start();
    ASSERT_TRUE(Walk(kCard));
    EXPECT_NE(m_run.Log().find("hostsim: card dev inserted"), std::string::npos) << m_run.Log();
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace
