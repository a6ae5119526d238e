// touchareas_test.cpp -- the touch hit testers as the program wires them: the touch-panel manager
// loads the area archive through the reader, and the testers read its positions and groups
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "devices/touchpanel.h"
#include "quizdata/touch_testing.h"
#include "render/sprites/toucharea.h"
#include "testing/screenkit.h"
#include "testing/testing.h"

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
    ASSERT_EQ(TouchArea_HitTestBegin(&area), 1);
    EXPECT_EQ(TouchArea_IsHit(&area, "start"), 1);
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 0);
    ASSERT_EQ(TouchArea_HitTest(&area), 1);
    EXPECT_EQ(TouchArea_IsHit(&area, "held"), 1);
    EXPECT_EQ(TouchPanel_IsWaveSuppressed(), 1); // a hit locks the wave
    TouchArea_Destroy(&area);

    TouchPanel_Destroy();
    env.Step();
}

} // namespace
