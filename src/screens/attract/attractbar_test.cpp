// attractbar_test.cpp -- the attract mode's warning rule on the general bar: its parts draw only
// while the warning file exists
#include "screens/attract/attract.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "displays/widgets/generalbar_testing.h"
#include "host/sysroot.h"

namespace {

using bartest::GeneralBarTest;

class GeneralBarAttract : public GeneralBarTest {
protected:
    GeneralBarAttract() : GeneralBarTest(MODE_ATTRACT) {}
};

TEST_F(GeneralBarAttract, DrawsOnlyWhileTheWarningFileExists)
{
    Send(10, GENERALBAR_OPEN, 0);
    const CSprite* label = Item(GENERALBAR_GROUP_CREDITS, 0);
    auto drawn = [&] {
        env.Sprites().Clear();
        env.Step();
        for (const SpriteDrawCall& d : env.Sprites().Calls()) {
            if (d.sprite == label) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(drawn());
    const std::string file = SysRoot_Path("/var/tmp/warning");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_FALSE(drawn()) << "no attract task";
    Attract_Create();
    env.Step(3); // on to its title: with the file there no warning, so the bar's parts are not paused
    EXPECT_TRUE(drawn());
    std::remove(file.c_str());
    EXPECT_FALSE(drawn());
    EXPECT_EQ(GeneralBar_GetPartState(10), 1) << "the part updates on";
}

} // namespace
