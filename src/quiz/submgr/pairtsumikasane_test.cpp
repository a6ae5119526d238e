// pairtsumikasane_test.cpp -- kind 33's turn-order sign: shown from each question start to the
// reveal, and its conventions (every query 0, unknown commands -1)
#include <gtest/gtest.h>

#include "quiz/submgr/internal/submgr_testing.h"
#include "quiz/submgr/pairsubmgr.h"

namespace {

using subtest::SubEnv;

// Drives kind 33's sub-manager through the quiz manager's command and query calls, and reads the
// sign's clip and shown flag directly from the object that Make returns. The fixture supplies the
// sign's chart and animation in a bank first, since the constructor looks them up.
constexpr int32_t kDoubles = 7;

class PairTsumikasane : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        subtest::AddGroup(&d, "quiz_pair_tsumikasane", "quiz_pair_tsumikasane/PXC/Wzv3_Quiz_Doubles_Tumi",
                          {"quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_Turn"});
        env.UseBanks(d);
        env.SetGame(kDoubles, 0);
    }
    CPairTsumikasaneSubMgr* Make() { return env.Create<CPairTsumikasaneSubMgr>(33); }
    SubEnv env;
};

TEST_F(PairTsumikasane, TheSignShowsFromEachQuestionStartToTheReveal)
{
    CPairTsumikasaneSubMgr* s = Make();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_TurnSprite.GetPriority(), 7002);
    // The out clip is posed even though the sign was never shown.
    EXPECT_EQ(QuizMgr_SubCommand(83, 0, 0), 0) << "a reveal before any question";
    EXPECT_EQ(s->m_bShown, 0);
    EXPECT_EQ(s->m_TurnSprite.GetClip(), 1);
    // The second start comes without a reveal in between, so a start also has to work on a sign
    // already showing.
    for (int question = 0; question < 2; question++) {
        EXPECT_EQ(QuizMgr_SubCommand(1, 0, 0), 0);
        EXPECT_EQ(s->m_bShown, 1);
        EXPECT_EQ(s->m_TurnSprite.GetClip(), 2) << "the idle loop after the posed order";
        env.Step(3);
    }
    EXPECT_EQ(QuizMgr_SubCommand(83, 0, 0), 0);
    EXPECT_EQ(s->m_bShown, 0);
    EXPECT_EQ(s->m_TurnSprite.GetClip(), 1);
}

TEST_F(PairTsumikasane, EveryQueryAnswersZeroAndUnknownCommandsMinusOne)
{
    Make();
    for (int32_t code : {0, 1, 42, 83, -1, 1000}) {
        EXPECT_EQ(QuizMgr_SubQuery(code, 1, 1), 0) << code;
    }
    // Mostly neighbours of the two handled codes, 1 and 83.
    for (int32_t code : {0, 2, 8, 82, 84, -1}) {
        EXPECT_EQ(QuizMgr_SubCommand(code, 1, 1), -1) << code;
    }
}

} // namespace
