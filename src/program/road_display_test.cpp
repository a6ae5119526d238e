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

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "program/programrun_testing.h"
#include "program/roadquiz_testing.h"

namespace {

using wztest::FindText;
using wztest::Frame;
using wztest::ProgramRun;

bool Text(const Frame& f, const char* text) { return FindText(f, text); }

class Road;

struct RoadStep {
    const char* name;
    int64_t budget;                   // frames of the program
    void (*act)(Road& road);          // before the wait; null: nothing
    bool (*seen)(Road& road, const Frame& f); // the step is done
};

class Road : public ::testing::Test {
public:
    ProgramRun& Run() { return m_run; }
    // What the program and its store master logged since the step began (the master's lines are
    // what a peer of the cabinet saw).
    std::string LogOfStep() const { return m_run.Log().substr(m_stepLog); }

    // The development data's buzzer questions, and the one the road met (null before).
    const std::vector<wztest::RoadQuestion>& Questions() const { return m_questions; }
    const wztest::RoadQuestion* m_pQuestion = nullptr;
    wztest::TextSpot m_rightAnswer;

protected:
    void SetUp() override
    {
        const std::string missing = ProgramRun::MissingData();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        m_questions = wztest::RoadQuestions();
        ASSERT_FALSE(m_questions.empty()) << "no buzzer questions in the development quiz data";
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
                step.act(*this);
            }
            Frame f;
            const int64_t before = m_run.Frames();
            if (!m_run.WaitFor(
                    step.budget, [&](const Frame& frame) { return step.seen(*this, frame); }, &f)) {
                if (shots != nullptr && m_run.Read(&f)) {
                    wztest::SavePng(f, std::string(shots) + "/" + std::to_string(n) + " " + step.name + " (failed).png");
                }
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
    std::vector<wztest::RoadQuestion> m_questions;
};

void Touch(Road& road) { road.Run().Touch(512, 600); }
// A screen takes its player's decision once it has shown a while (half a second in the least forms).
constexpr int64_t kDecideDelay = 45;
void Decide(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    Touch(road);
}
void DecideA(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    road.Run().Tap(XK_Return);
}

// The game mode (3) has taken over: its game root asked the store master to clean up, and its first
// screen, the card mode, shows its start.
bool CardModeStart(Road& road, const Frame& f)
{
    return Text(f, "CARD MODE") && Text(f, "START") &&
           road.LogOfStep().find("wzfakemaster: request 17 ") != std::string::npos;
}

// The budgets hold many times what the steps took on this machine (frames the program put out): the
// boot screen 22-26 frames after the start (the loads block, few frames are drawn), the login and
// the attract mode's fade-in 150-180, a coin 11-16 (a key is held 3 frames), a touch and the start's
// fade-out to white and the mode switch 33-40, the card's reading some more.
const RoadStep kBootScreen = {"the boot screen", 3600, nullptr,
                              [](Road&, const Frame& f) { return wztest::BootScreenOutline(f); }};
const RoadStep kAttract = {"the attract mode", 3600, nullptr, [](Road&, const Frame& f) {
                               return Text(f, "ATTRACT") && Text(f, "CREDIT 0") && Text(f, "TOUCH THE SCREEN TO START");
                           }};
// A play costs two credits.
const RoadStep kCoins = {"two coins", 240,
                         [](Road& road) {
                             road.Run().Tap(XK_c);
                             road.Run().RunFrames(10);
                             road.Run().Tap(XK_c);
                         },
                         [](Road&, const Frame& f) { return Text(f, "CREDIT 2"); }};

// ---- the quiz: the first question, its answer panels and the right answer's touch

// The question's line stands between the two players' score boxes (235-770, 96-150) and comes in
// ten characters a second: lit pixels 110 pixels in (four characters or more), and none just below
// the line (a fade lights all), mean its first characters are there. Read cheaply, as the buzzer is
// due before the CPU's press (a second into the question).
bool QuestionComing(Road&, const Frame& f)
{
    return f.LitIn({345, 100, 380, 145}) > 20 && f.LitIn({300, 160, 740, 190}) == 0;
}

// The four choices' buttons (the touch rectangles of the panel).
constexpr wztest::Box kPanels = {200, 360, 824, 660};
// The question's text: the printer's size 36 (1.125 of its own), narrowed to 35 columns.
constexpr float kQuestionScale = 1.125f;
constexpr int kQuestionColumns = 35;

// The answer panels: one of the development data's buzzer questions, told by its choices, with
// its text as far as it was shown (from its second character: the first one touches the own score
// box) and its right answer where the panel draws it.
bool AnswerPanels(Road& road, const Frame& f)
{
    if (f.LitIn({300, 385, 724, 415}) < 30) {
        return false; // no text on the first choice's button yet
    }
    for (const wztest::RoadQuestion& q : road.Questions()) {
        wztest::TextSpot right;
        if (!FindText(f, q.right, &right, kPanels) || std::none_of(q.wrongs.begin(), q.wrongs.end(), [&](const std::string& w) {
                return FindText(f, w, nullptr, kPanels);
            })) {
            continue;
        }
        if (!FindText(f, wztest::SjisPart(q.text, 1, 3), nullptr, {240, 90, 790, 150}, kQuestionScale,
                      kQuestionScale * wztest::SjisNarrowing(q.text, kQuestionColumns))) {
            continue;
        }
        road.m_pQuestion = &q;
        road.m_rightAnswer = right;
        return true;
    }
    return false;
}

// The right answer's panel touched where its text stands: the own score is the buzzer quiz's 10.
void TouchRightAnswer(Road& road) { road.Run().Touch(road.m_rightAnswer.x + 16, road.m_rightAnswer.y + 16); }

const RoadStep kGuestRoad[] = {
    kBootScreen,
    kAttract,
    kCoins,
    {"a touch starts the game: the card mode", 600, Touch, CardModeStart},
    {"the guest touch: the character select", 600, Decide,
     [](Road&, const Frame& f) { return Text(f, "CHARACTER SELECT"); }},
    {"decided: the information", 600, Decide, [](Road&, const Frame& f) { return Text(f, "INFORMATION"); }},
    {"the mode select", 900, nullptr, [](Road&, const Frame& f) { return Text(f, "MODE SELECT"); }},
    {"the store fight: the wait for a rival", 900, DecideA,
     [](Road&, const Frame& f) { return Text(f, "STORE FIGHT") && Text(f, "WAITING FOR A RIVAL"); }},
    {"against the CPU: the genre select", 3600, Decide, [](Road&, const Frame& f) { return Text(f, "GENRE SELECT"); }},
    {"the first question comes", 3600, Decide, QuestionComing},
    {"the buzzer: the question and its answer panels", 600, [](Road& road) { road.Run().Tap(XK_Return); },
     AnswerPanels},
    {"the right answer: the score", 900, TouchRightAnswer,
     [](Road&, const Frame& f) { return Text(f, "STORE FIGHT: VS 10 - 0"); }},
    {"the CPU plays the rest: the result", 30000, nullptr,
     [](Road&, const Frame& f) { return Text(f, "STORE FIGHT: TOTAL RESULT"); }},
    {"the continue offer", 3600, nullptr,
     [](Road&, const Frame& f) { return Text(f, "GAME OVER") && Text(f, "CONTINUE?"); }},
    {"declined: the game over", 600, [](Road& road) { road.Run().Tap(XK_BackSpace); },
     [](Road&, const Frame& f) { return Text(f, "THANK YOU FOR PLAYING"); }},
    {"the attract mode again", 3600, nullptr,
     [](Road&, const Frame& f) { return Text(f, "ATTRACT") && Text(f, "CREDIT 0"); }},
};

TEST_F(Road, AGuestPlaysOneCreditAgainstTheCpuFromTheAttractModeBackToIt)
{
    m_run.Start();
    ASSERT_TRUE(Walk(kGuestRoad));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace
