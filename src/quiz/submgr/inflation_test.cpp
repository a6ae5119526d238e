// inflation_test.cpp -- kind 8's point counter shown times 5 at a growing scale
#include <gtest/gtest.h>

#include "quiz/submgr/inflation.h"
#include "quiz/submgr/internal/submgr_testing.h"

namespace {

using subtest::SubEnv;

TEST(Inflation, TheCounterShownTimesFiveAtItsScale)
{
    SubEnv env;
    wzbank::Drive d;
    // The group must have the name that Phase1Pre asks the data bank for, or the number would not
    // be advanced. Its animation is a probe, so each digit can be read back as the frame its clip
    // was posed at.
    subtest::AddGroup(&d, "quiz_inflation2", "quiz_inflation2/PXC/Wz_Quiz_JunbanInfla_Point",
                      {"quiz_inflation2/PXA/Quiz_JunbanInfla_PointNumber"});
    env.UseBanks(d);
    // Traced for 25 counts: 25 x 5 = 125 gives units 5, tens 2 and hundreds 1, and the scale 1 +
    // 2.5 is cut to 2.
    const struct {
        int32_t count;
        float units, tens, hundreds; // -1: not posed
        float nonZero, scale;
    } cases[] = {
        {0, 0, -1, -1, 0, 1.0f},
        {3, 5, 1, -1, 1, 1.3f},
        {25, 5, 2, 1, 1, 2.0f},
        {250, 9, 9, 9, 1, 2.0f}, // 1250 shows 999
    };
    for (const auto& c : cases) {
        // A new sub-manager per case starts with the counter at 0 and the number hidden, so no
        // digit posed in the case before can pass for one of this case.
        auto* s = env.Create<CInflationSubMgr>(8);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->m_Number.IsVisible());
        for (int32_t i = 0; i < c.count; i++) {
            EXPECT_EQ(QuizMgr_SubCommand(29, 0, 0), 0);
        }
        EXPECT_EQ(QuizMgr_SubQuery(11, 0, 0), c.count);
        env.Env().Sounds().Clear();
        EXPECT_EQ(QuizMgr_SubCommand(30, 0, 0), 0);
        EXPECT_EQ(subtest::Played(env.Env()),
                  (std::vector<std::string>{"se/keikoku_Stop.adx", "system_mirk/300000185.adx"}));
        const CSprite& n = s->m_Number;
        EXPECT_TRUE(n.IsVisible());
        EXPECT_EQ(n.GetClip(), 0);
        EXPECT_EQ(n.GetNextClip(), 2);
        EXPECT_FLOAT_EQ(subtest::PosedFrame(&n, 3), c.units) << c.count;
        // Index k picks clip 4 + k: 0 is the tens, 1 the hundreds. An element that was never posed
        // does not hold its clip number as y, which is how a left-out digit is told from a digit
        // 0.
        const float posed[2] = {c.tens, c.hundreds};
        for (int32_t k = 0; k < 2; k++) {
            if (posed[k] < 0) {
                EXPECT_FALSE(subtest::Posed(&n, 4 + k)) << c.count;
            } else {
                EXPECT_FLOAT_EQ(subtest::PosedFrame(&n, 4 + k), posed[k]) << c.count;
            }
        }
        EXPECT_FLOAT_EQ(subtest::PosedFrame(&n, 6), c.nonZero);
        // Drawn scaled about (512, 532): the translation of the matrix moves by (1 - s) times it.
        env.Env().Sprites().Clear();
        // One frame after the clear gives exactly one draw call. At scale 2 it lies at (-512,
        // -532), at scale 1 at (0, 0).
        env.Step();
        ASSERT_EQ(env.Env().Sprites().Calls().size(), 1u) << c.count;
        const SpriteDrawCall& draw = env.Env().Sprites().Calls()[0];
        EXPECT_NEAR(draw.x, 512.0f * (1.0f - c.scale), 0.01f) << c.count;
        EXPECT_NEAR(draw.y, 532.0f * (1.0f - c.scale), 0.01f) << c.count;
        EXPECT_EQ(draw.layer, 61);
        EXPECT_EQ(QuizMgr_SubCommand(31, 0, 0), 0);
        // Hiding plays clip 1 and lets the sprite hide itself at the end, so it is not gone at
        // once.
        EXPECT_EQ(n.GetClip(), 1);
        EXPECT_EQ(n.GetAutoHide(), 1);
    }
    // Codes right beside the known ones, 29 to 31 and 11, to check the edges.
    EXPECT_EQ(QuizMgr_SubCommand(28, 0, 0), -1);
    EXPECT_EQ(QuizMgr_SubQuery(12, 0, 0), -1);
}

} // namespace
