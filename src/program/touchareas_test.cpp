// touchareas_test.cpp -- the touch hit testers as the program wires them: the touch-panel manager
// loads the area archive through the reader, and the testers read its positions and groups
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "devices/touchpanel.h"
#include "quizdata/touch_testing.h"
#include "render/sprites/toucharea.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/touchareadata.h"

namespace {

TEST(ProgramTouchAreas, TestersHitTheGroupsOfTheLoadedArchiveAtTheRightPoints)
{
    wztest::ScreenEnv env;
    wztest::TempDir dir;
    // The archive lies at "../../data/touchpanel/touchpanel.tpc" from the working directory.
    std::filesystem::create_directories(dir / "data/touchpanel");
    std::filesystem::create_directories(dir / "bin/run");
    const std::vector<uint8_t> archive = touchtest::Build({
        {"title", {{"start", 1, 0, 0, 0, 99, 99}, {"held", 2, 0, 200, 200, 399, 399}}},
        {"other", {{"x", 3, 0, 0, 0, 1023, 767}}},
    });
    std::ofstream(dir / "data/touchpanel/touchpanel.tpc", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir / "bin/run");
    const int32_t created = TouchPanel_CreateTask(env.Controller());
    std::filesystem::current_path(before);
    ASSERT_EQ(created, 1);
    ASSERT_EQ(TouchPanel_GetAreaGroupCount(), 2);

    // A touch that began at (50, 50) and is held at (300, 300).
    CTouchState* s = TouchPanel_Get()->m_pStates[0];
    s->began = s->held = 1;
    s->beganPos[0] = s->beganPos[1] = 50.0f;
    s->heldPos[0] = s->heldPos[1] = 300.0f;

    CTouchArea area;
    TouchArea_Init(&area);
    ASSERT_NE(TouchArea_SetGroup(&area, "title"), nullptr);
    // The hit test takes the touch that began, the begin test the held one.
    ASSERT_EQ(TouchArea_HitTestBegin(&area), 1);
    EXPECT_EQ(TouchArea_IsHit(&area, "held"), 1);
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 0);
    ASSERT_EQ(TouchArea_HitTest(&area), 1);
    EXPECT_EQ(TouchArea_IsHit(&area, "start"), 1);
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 1); // a hit locks the wave
    TouchArea_Destroy(&area);

    TouchPanel_Destroy();
    env.Step();
}

// A tap on the window through the simulated cabinet, frame by frame as a screen reads it: the
// panel reports it begun, held, released, one frame each, and the board's touch switch goes on
// with the begin. The hit test finds the tap in the frame the switch is newly pressed, so a screen
// that tests its areas before the switch (the closest-number race's OK, then its buzzer) takes the
// tap on an area and no press of the switch.
TEST(ProgramTouchAreas, TheHitTestFindsATapInTheFrameTheBoardsTouchSwitchIsPressed)
{
    wztest::ScreenEnv env;
    env.UseDevices();
    env.UseTouchAreas({{"race", {{"OK", 7, 0, 400, 600, 599, 699}}}});
    CTouchArea area;
    TouchArea_Init(&area);
    ASSERT_NE(TouchArea_SetGroup(&area, "race"), nullptr);
    env.Step();
    ASSERT_EQ(TouchPanel_IsTrigger(), 0);

    env.Click(500.0f, 650.0f);
    struct Frame {
        int32_t hit, held, switchPressed, switchOn;
    };
    const Frame kFrames[] = {
        {1, 0, 1, 1}, // began: the panel's point and the switch's press together
        {0, 1, 0, 1}, // held
        {0, 0, 0, 0}, // released: the switch off
        {0, 0, 0, 0},
    };
    int32_t frame = 0;
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(++frame);
        env.Step();
        EXPECT_EQ(TouchArea_HitTest(&area), f.hit);
        EXPECT_EQ(TouchArea_IsHit(&area, "OK"), f.hit);
        EXPECT_EQ(TouchArea_HitTestBegin(&area), f.held);
        EXPECT_EQ(TouchPanel_IsTrigger() != 0, f.switchPressed != 0);
        EXPECT_EQ(TouchPanel_IsHeldA() != 0, f.switchOn != 0);
    }
    TouchArea_Destroy(&area);
}

// Names of a group's shape that are no touch group: the event stage's model ("stage/stage_event"
// .lno and .ddm on "fsys+", src/displays/quizscreen/quizstagebg.cpp).
const std::set<std::string> kNotTouchGroups = {"stage/stage_event"};

// The touch groups the program's sources name: every string of a group's shape ("area/name": one
// slash, no dot; a name a screen formats ends in "%d") in the sources under src/, the tests and
// the test kits and the names above left out.
std::set<std::string> GroupsTheScreensAskFor()
{
    const std::regex group("\"([a-z][a-z0-9_]*/[A-Za-z0-9_]+(%d)?)\"");
    std::set<std::string> groups;
    const std::filesystem::path src = std::filesystem::path(WZ_SOURCE_DIR) / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        const bool test = name.find("_test.") != std::string::npos || name.find("_testing.") != std::string::npos;
        const bool kit = entry.path().parent_path() == src / "testing";
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || test || kit) {
            continue;
        }
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), group), end; m != end; ++m) {
            if (kNotTouchGroups.count((*m)[1].str()) == 0) {
                groups.insert((*m)[1].str());
            }
        }
    }
    return groups;
}

// A name asked for matches a group written: the same, or with its "%d" any number.
bool Matches(const std::string& asked, const std::string& written)
{
    const size_t d = asked.find("%d");
    if (d == std::string::npos) {
        return asked == written;
    }
    return written.size() > d && written.compare(0, d, asked, 0, d) == 0 &&
           written.find_first_not_of("0123456789", d) == std::string::npos;
}

std::string Listed(const std::set<std::string>& names)
{
    std::string s;
    for (const std::string& n : names) {
        s += "  " + n + "\n";
    }
    return s;
}

// The groups whose screens the development data does not place touch rectangles for yet (their
// screens take no touch in the run command's cabinet); each one written leaves this list.
const std::set<std::string> kNotYetWritten = {};

// A screen whose group the development data does not write takes no touch at all (its tester
// finds no group); a group written that no screen asks for is a misspelt one.
TEST(ProgramTouchAreas, TheDevelopmentDataWritesEveryGroupTheScreensAskForAndNoOther)
{
    const std::set<std::string> asked = GroupsTheScreensAskFor();
    ASSERT_GT(asked.size(), 50u) << "the sources not found under " << WZ_SOURCE_DIR;
    std::set<std::string> written;
    for (const QuizPack::TouchGroup& g : wzdev::DevTouchGroups()) {
        EXPECT_TRUE(written.insert(g.name).second) << "written twice: " << g.name;
    }
    const auto any = [](const std::set<std::string>& names, const std::function<bool(const std::string&)>& fn) {
        return std::any_of(names.begin(), names.end(), fn);
    };
    std::set<std::string> notWritten, notAsked, nowWritten;
    for (const std::string& a : asked) {
        const bool found = any(written, [&](const std::string& w) { return Matches(a, w); });
        if (!found && kNotYetWritten.count(a) == 0) {
            notWritten.insert(a);
        }
        if (found && kNotYetWritten.count(a) != 0) {
            nowWritten.insert(a);
        }
    }
    for (const std::string& w : written) {
        if (!any(asked, [&](const std::string& a) { return Matches(a, w); })) {
            notAsked.insert(w);
        }
    }
    EXPECT_TRUE(notWritten.empty()) << "asked for, not written:\n" << Listed(notWritten);
    EXPECT_TRUE(notAsked.empty()) << "written, asked for by no screen:\n" << Listed(notAsked);
    EXPECT_TRUE(nowWritten.empty()) << "written now, still listed as not yet written:\n" << Listed(nowWritten);
}

} // namespace
