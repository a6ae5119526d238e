// yamawake_test.cpp -- kind 27's next question level, member flags and chances, and seat marks
#include <gtest/gtest.h>

#include "displays/plates/nameplate.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "quiz/submgr/yamawake.h"

namespace {

using subtest::SubEnv;

// Drives the sub-manager through QuizMgr_SubCommand and QuizMgr_SubQuery, with small made-up level
// tables and a bank built from these animation names. The level, flag and status tests need only
// the object, while the mark tests first run env.Step() so that Update can set up the sprites.
// Most tests then inspect answers, and the mark tests also look at clips, visibility and recorded
// requests. The order of calls inside a test matters, because levels, flags and reports carry over
// from one line to the next.
const char* const kAnims[] = {"Quiz_Yamawake_PunchingGlove_Null", "Quiz_Yamawake_PunchingGlove",
                              "Quiz_Yamawake__Pos_Yamawake", "Quiz_Yamawake_Yamawake_Penalty", "Wzv2_Yamawake_used"};

// Level tables: row 0 has levels 2-4, row 1 none; the matrix adds (result - column) and the last
// question's level is 5 - league.
std::map<std::string, std::string> LevelTables()
{
    // The column is the level, so the nonzero entries at 2, 3 and 4 give the bounds 2 and 4; row 2
    // below has level 1 as both bounds.
    std::vector<std::vector<int32_t>> ratios(6, std::vector<int32_t>{0, 0, 30, 40, 30, 0});
    ratios[1] = {0, 0, 0, 0, 0, 0};
    ratios[2] = {0, 5, 0, 0, 0, 0};
    std::vector<std::vector<int32_t>> matrix(5);
    for (int32_t r = 0; r < 5; r++) {
        for (int32_t c = 0; c < 4; c++) {
            // Entries can be negative: result 4 in column 3 gives +1, result 0 in column 1 gives
            // -1.
            matrix[size_t(r)].push_back(r - c);
        }
    }
    // League 5's last level is 0, below the allowed range, to exercise the final clamp to 1.
    return {{"QueLvRatio4PNo11_Tbl", subtest::Table(ratios)},
            {"YamawakeQueLvMat_Tbl", subtest::Table(matrix)},
            {"YamawakeLastQueLv_Tbl", subtest::Table({{5, 4, 3, 2, 1, 0}})}};
}

class Yamawake : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        std::vector<std::string> anims;
        for (const char* a : kAnims) {
            anims.push_back(std::string("quiz_divide/PXA/") + a);
        }
        subtest::AddGroup(&d, "quiz_divide", "quiz_divide/PXC/Wzv2_Quiz_Yamawake", anims);
        // The bank is in place before an object is made, so a single step is enough for the
        // sprites to be set up.
        env.UseBanks(d);
        env.UseParams(LevelTables());
        env.SetGame(6);
    }
    CYamawakeSubMgr* Make() { return env.Create<CYamawakeSubMgr>(27); }
    SubEnv env;
};

TEST_F(Yamawake, TheNextLevelFromTheReportsSoFar)
{
    Make();
    // Query 37 only reads the stored level, which still has its initial -1.
    EXPECT_EQ(QuizMgr_SubQuery(37, 0, 0), -1) << "before the first query 36";
    EXPECT_EQ(QuizMgr_SubQuery(36, 0, 0), 2) << "no report yet: the lowest level with a ratio";
    EXPECT_EQ(QuizMgr_SubQuery(36, 0, 1), 1) << "no ratio at all: 0, then at least 1";
    // The capture must exist before the next query, which logs the out-of-range league to stderr.
    wztest::StderrCapture err;
    EXPECT_EQ(QuizMgr_SubQuery(36, 0, 9), 2) << "a league outside 0-5 reads row 0";
    EXPECT_NE(err.Take().find("This value is out of range!! 9, 0, 5"), std::string::npos);
    // League 2's last level would be 3; the answer 1 shows that the missing report wins over the
    // last-question argument. This 1 is also where the next step starts.
    EXPECT_EQ(QuizMgr_SubQuery(36, 1, 2), 1) << "the last question before any report still takes the lowest";
    QuizMgr_SubCommand(72, 4, 0);
    QuizMgr_SubQuery(36, 0, 0); // from 1: + matrix[4][3 - 0 flags] = +1, clamped into 2-4
    EXPECT_EQ(QuizMgr_SubQuery(37, 0, 0), 2);
    QuizMgr_SubCommand(71, 0, 1);
    QuizMgr_SubCommand(71, 2, 1);
    QuizMgr_SubCommand(72, 2, 0);
    EXPECT_EQ(QuizMgr_SubQuery(36, 0, 0), 3) << "2 + matrix[2][3 - 2 flags]";
    // No new report came in between, yet the same +1 is applied again: 3 becomes 4, and the next
    // call's 5 is held at 4.
    EXPECT_EQ(QuizMgr_SubQuery(36, 0, 0), 4);
    EXPECT_EQ(QuizMgr_SubQuery(36, 0, 0), 4) << "at most the highest ratio's level";
    // League 1 has no ratios, but the last question's level is not clamped to the row, so 4 comes
    // through.
    EXPECT_EQ(QuizMgr_SubQuery(36, 1, 1), 4) << "the last question's level";
    EXPECT_EQ(QuizMgr_SubQuery(36, 1, 0), 5);
    EXPECT_EQ(QuizMgr_SubQuery(36, 1, 5), 1) << "0 is raised to 1";
    QuizMgr_SubCommand(72, 0, 0);
    // The two flags set earlier still stand, which selects column 1.
    EXPECT_EQ(QuizMgr_SubQuery(36, 0, 2), 1) << "1 + matrix[0][1] = 0, into the row's only level 1";
}

TEST_F(Yamawake, FlagsAndChancesOfTheMembers)
{
    Make();
    // Any nonzero value sets the flag, and it reads back as 1 below.
    QuizMgr_SubCommand(71, 1, 7);
    QuizMgr_SubCommand(71, 3, 1);
    QuizMgr_SubCommand(71, 3, 0);
    // Number 4 is no seat and is ignored, so the count of set flags below is 1, from member 1
    // alone.
    QuizMgr_SubCommand(71, 4, 1);
    EXPECT_EQ(QuizMgr_SubQuery(38, 1, 0), 1);
    EXPECT_EQ(QuizMgr_SubQuery(38, 3, 0), 0);
    EXPECT_EQ(QuizMgr_SubQuery(38, 4, 0), 0);
    EXPECT_EQ(QuizMgr_SubQuery(39, 0, 0), 1);
    EXPECT_EQ(QuizMgr_SubQuery(40, 2, 0), 1);
    QuizMgr_SubCommand(76, 2, 0);
    QuizMgr_SubCommand(76, 2, 0);
    QuizMgr_SubCommand(76, -1, 0);
    EXPECT_EQ(QuizMgr_SubQuery(40, 2, 0), 0) << "used once, never below 0";
    EXPECT_EQ(QuizMgr_SubQuery(40, 4, 0), -1);
    EXPECT_EQ(QuizMgr_SubQuery(40, -1, 0), -1);
    // Code 70 is not handled; it gets the same -1 that handled commands return.
    EXPECT_EQ(QuizMgr_SubCommand(70, 0, 0), -1);
}

TEST_F(Yamawake, TheStatusIsReadyAfterAReportThatFollowsTheFirstAsk)
{
    Make();
    // This report comes before anyone asked, so it must not make the status ready.
    QuizMgr_SubCommand(72, 0, 0);
    EXPECT_EQ(QuizMgr_SubQuery(41, 0, 0), 0);
    // Asking again does not help either; only a report after the first ask does.
    EXPECT_EQ(QuizMgr_SubQuery(41, 0, 0), 0);
    QuizMgr_SubCommand(72, 1, 0);
    EXPECT_EQ(QuizMgr_SubQuery(41, 0, 0), 1);
    QuizMgr_SubCommand(72, 1, 0);
    EXPECT_EQ(QuizMgr_SubQuery(41, 0, 0), 1);
}

TEST_F(Yamawake, MarksOfTheSeatsAndTheirReactions)
{
    // Without the game mode the positions would not be translated and member 2's mark would open
    // at position 2.
    env.Env().SetMode(MODE_GAME);
    env.SetGame(6, 1); // position p shows member p + 1
    CYamawakeSubMgr* s = Make();
    // One step runs Update and with it the sprite setup, which the commands below rely on.
    env.Step();
    ASSERT_EQ(s->m_iReady, 1);
    QuizMgr_SubCommand(71, 2, 1); // member 2 sits at position 1
    QuizMgr_SubCommand(74, 0, 0);
    for (int32_t p = 0; p < 4; p++) {
        EXPECT_EQ(s->m_aPenaltyMarks[p].IsVisible(), p == 1) << p;
    }
    // The flag has to be cleared first, since a mark whose flag is set stays open on command 74
    // with 1.
    QuizMgr_SubCommand(71, 2, 0);
    QuizMgr_SubCommand(74, 1, 0);
    ASSERT_EQ(subtest::Requests().size(), 1u) << "only the mark that closes";
    // Slot 70 plus position 1, although the flag belongs to member 2.
    EXPECT_EQ(subtest::Requests()[0].slot, 71);
    EXPECT_EQ(subtest::Requests()[0].action, 3);
    EXPECT_EQ(subtest::Requests()[0].code, 1100);
    // Member 0's chance falls to 0 while the others keep theirs, so a single used mark opens.
    QuizMgr_SubCommand(76, 0, 0); // member 0 sits at position 3
    QuizMgr_SubCommand(75, 0, 0);
    for (int32_t p = 0; p < 4; p++) {
        EXPECT_EQ(s->m_aUsedMarks[p].IsVisible(), p == 3) << p;
    }
    QuizMgr_SubCommand(75, 1, 0);
    // Clip 1 is the exit. It starts although member 0's chance is still 0, because closing ignores
    // the chance.
    EXPECT_EQ(s->m_aUsedMarks[3].GetClip(), 1);
    // Gloves: in, one punches, all out.
    QuizMgr_SubCommand(73, 0, 0);
    // One reset for all four gloves, triggered by glove 0 being hidden.
    EXPECT_EQ(env.CallCount("GameMgr2_ResetPlateEffects"), 1);
    for (CSprite& g : s->m_aGloves) {
        EXPECT_TRUE(g.IsVisible());
        EXPECT_EQ(g.GetNextClip(), 2);
    }
    QuizMgr_SubCommand(73, 2, 3);
    EXPECT_EQ(s->m_aGloves[3].GetClip(), 3);
    // Glove 2 is still in its entrance clip 0: the punch touches only the glove named.
    EXPECT_EQ(s->m_aGloves[2].GetClip(), 0);
    QuizMgr_SubCommand(73, 2, 4); // no glove 4
    QuizMgr_SubCommand(73, 0, 0);
    EXPECT_EQ(env.CallCount("GameMgr2_ResetPlateEffects"), 1) << "glove 0 is shown already";
    QuizMgr_SubCommand(73, 1, 0);
    EXPECT_EQ(s->m_aGloves[0].GetClip(), 1);
}

TEST_F(Yamawake, OutsideTheGameThePositionIsTheMember)
{
    // Same seating as in the test before but no game mode set, so member 2's mark opens at
    // position 2 instead of 1.
    env.SetGame(6, 1);
    CYamawakeSubMgr* s = Make();
    env.Step();
    QuizMgr_SubCommand(71, 2, 1);
    QuizMgr_SubCommand(74, 0, 0);
    EXPECT_TRUE(s->m_aPenaltyMarks[2].IsVisible());
    EXPECT_FALSE(s->m_aPenaltyMarks[1].IsVisible());
}

TEST_F(Yamawake, ThePlatesShowTheDivideMarks)
{
    CNamePlateV2 plates[2];
    // Plates must be registered before Make, as the constructor changes them. Ids 1 and 2 are
    // given none, so it also has to cope with gaps.
    env.SetNamePlate(0, 1, &plates[0]);
    env.SetNamePlate(3, 1, &plates[1]);
    Make();
    EXPECT_EQ(plates[0].m_iKind, 7);
    EXPECT_EQ(plates[1].m_iKind, 7);
}

} // namespace
