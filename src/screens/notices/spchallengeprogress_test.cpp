// spchallengeprogress_test.cpp -- the special challenge's progress after a game frame by frame: the
// store's distribution read into the graph, the rank estimate, the goal of the next border with its
// prize, the best-score boxes and where the new score goes, the rule window once per card, the
// count-up and its touch, the skip bar, message 73 for a licence holder, a failed answer's text
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/touchpanel.h"
#include "render/text/fontprint.h"
#include "screens/notices/spchallengedist.h"
#include "screens/notices/spchallengeprogress_testing.h"
#include "testing/screenkit.h"
#include "testing/testing.h"

namespace {

class SpChallengeProgress : public ::testing::Test {
protected:
    const SpChallengeProgressFigures& F() const { return *SpChallengeDist_GetFigures(); }
    int32_t State() const { return SpChallengeDist_GetFigures() != nullptr ? F().state : 0; }
    // Frames stepped while the screen stays in the state (at most limit).
    int StepWhile(int32_t state, int limit)
    {
        int n = 0;
        while (State() == state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    void Start()
    {
        ASSERT_TRUE(stage.opened) << "the build wrote no development challenge";
        SpChallengeDist_Create(env.Controller());
        StepWhile(1, 600);
        ASSERT_EQ(State(), 2);
    }
    void MarkRuleSeen() { stage.Own().m_ICCardData.m_PlayerStatus.SetEtcDispFlag(10); }
    bool Printed(const std::string& text)
    {
        env.Texts().Clear();
        env.Step();
        for (const FontPrintCall& p : env.Texts().Prints()) {
            if (p.text == text) {
                return true;
            }
        }
        return false;
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    SpChallengeProgressStage stage{env};
};

// Sectors 0-40 of ten: width 2, the estimate before (300: sector 12) 1 + 28 x 10 above + 10 of its
// own = 291; the top-100 border at 900 with 370 after the game: 530 still needed, goal kind 2, the
// 1 % band's 3000 (above the top 100's 1000 by rank).
TEST_F(SpChallengeProgress, TheDistributionTheEstimateAndTheGoalOfTheTopHundred)
{
    stage.AnswerTheDistribution();
    MarkRuleSeen();
    Start();
    EXPECT_EQ(F().graphMode, SPDIST_SHOWN);
    EXPECT_EQ(F().totalBefore, 300);
    EXPECT_EQ(F().totalAfter, 370);
    EXPECT_EQ(F().estimatedRank, 291);
    EXPECT_EQ(F().goalKind, 2);
    EXPECT_EQ(F().neededPoints, 530);
    EXPECT_EQ(F().prizeMoney, 3000);
    EXPECT_STREQ(F().goalText, "最終順位で\x18"
                               "1\x19u[9999]\x19"
                               "d[9389]トップ100ボーダー\x18"
                               "2\x1e"
                               "8を超えると");
    // The count-up: 300 to 370 over 60 frames; at its end the estimate for 370 (sector 14: 26 x 10
    // above, a sixth of its own ten) = 262.
    StepWhile(2, 200);
    ASSERT_EQ(State(), 3);
    env.Step(30);
    EXPECT_GT(F().shownTotal, 300);
    EXPECT_LT(F().shownTotal, 370);
    StepWhile(3, 100);
    EXPECT_EQ(F().shownTotal, 370);
    EXPECT_EQ(F().estimatedRank, 262);
    // Hold, the goal panel, the skip bar's wait; no licence: no message, the leave, the end.
    EXPECT_EQ(State(), 4);
    StepWhile(4, 100);
    EXPECT_EQ(State(), 5);
    StepWhile(5, 100);
    ASSERT_EQ(State(), 9);
    env.Press(wztest::SWITCH_A);
    StepWhile(9, 5);
    EXPECT_EQ(State(), 11);
    StepWhile(11, 30);
    EXPECT_EQ(State(), 12);
    StepWhile(12, 100);
    EXPECT_EQ(SpChallengeDist_IsEnd(), 1);
}

// With the development touch data the tabs open their windows while a touch holds them: RULE;
// released, none; BONUS; elsewhere none.
TEST_F(SpChallengeProgress, TheTabsOfTheDevelopmentTouchDataOpenTheirWindows)
{
    stage.AnswerTheDistribution();
    MarkRuleSeen();
    Start();
    for (int32_t s : {2, 3, 4, 5}) {
        StepWhile(s, 200);
    }
    ASSERT_EQ(State(), 9);
    struct Case {
        float x, y;
        int32_t tab;
    } cases[] = {{wzdev::kProgressRuleTab.x, wzdev::kProgressRuleTab.y, 1},
                 {wzdev::kProgressBonusTab.x, wzdev::kProgressBonusTab.y, 2},
                 {512.0f, 400.0f, 0}};
    for (const Case& c : cases) {
        env.Touch(int(c.x), int(c.y));
        env.Step(10);
        EXPECT_EQ(F().openTab, c.tab) << c.x;
        env.Release();
        env.Step(10);
        EXPECT_EQ(F().openTab, 0) << c.x;
    }
    EXPECT_EQ(State(), 9) << "the tabs leave the wait alone";
}

// Where the new score goes among the best scores (insertion = PointCount: it does not enter).
TEST_F(SpChallengeProgress, TheNewScoreTakesItsPlaceAmongTheBestScores)
{
    const struct {
        std::vector<int32_t> best;
        int32_t points;
        int32_t insertion;
        int32_t next; // the state after the show
    } cases[] = {
        {{100, 80, 60, 40, 20}, 70, 2, 3},
        {{100, 80, 60, 40, 20}, 100, 0, 3}, // equal to the first: every box moves down
        {{50}, 30, 1, 3},                   // below the only one
        {{}, 10, 0, 3},                     // no scores yet
        {{90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90}, 10, 15, 4}, // all 15 better: out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        stage.Scores(c.best, c.points);
        stage.AnswerTheDistribution();
        MarkRuleSeen();
        Start();
        EXPECT_EQ(F().insertion, c.insertion);
        StepWhile(2, 200);
        EXPECT_EQ(State(), c.next);
        SpChallengeDist_Kill();
        env.Step(2);
    }
}

// The boxes hold 1-15 best scores: a challenge with any other count shows none (the new score
// takes no place among them, so no count-up follows the show) and the log says why.
TEST_F(SpChallengeProgress, ACountOfBestScoresOutsideOneToFifteenShowsNoBoxesAndIsLogged)
{
    for (const int32_t count : {16, 0, -5}) {
        SCOPED_TRACE(count);
        ASSERT_NE(SpChallenge_GetInfo(), nullptr);
        SpChallenge_GetInfo()->PointCount = count;
        stage.AnswerTheDistribution();
        MarkRuleSeen();
        wztest::LogCapture log;
        Start();
        EXPECT_TRUE(log.Contains("PointCount " + std::to_string(count))) << log.Text();
        EXPECT_EQ(F().insertion, -1);
        StepWhile(2, 200);
        EXPECT_EQ(State(), 4);
        SpChallengeDist_Kill();
        env.Step(2);
    }
}

// A touch during the show cuts its 150 frames; a touch during the count-up jumps to the end.
TEST_F(SpChallengeProgress, TouchesCutTheShowAndTheCountUp)
{
    stage.AnswerTheDistribution();
    MarkRuleSeen();
    Start();
    env.Step(5);
    env.Touch(512, 384);
    env.Step(2);
    env.Release();
    env.Step(2);
    EXPECT_EQ(State(), 3) << "the show's wait cut";
    env.Step(5);
    EXPECT_LT(F().shownTotal, 320) << "counting up";
    env.Touch(512, 384);
    env.Step(3);
    env.Release();
    env.Step();
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(F().shownTotal, 370);
}

// The rule window the first time a card sees the screen (bit 10 of its EtcDispFlag set then), never
// again.
TEST_F(SpChallengeProgress, TheRuleWindowOncePerCard)
{
    stage.AnswerTheDistribution();
    PlayerStatus& status = stage.Own().m_ICCardData.m_PlayerStatus;
    ASSERT_EQ(status.IsEtcDispFlag(10), 0);
    Start();
    EXPECT_NE(status.IsEtcDispFlag(10), 0);
    StepWhile(2, 200);
    ASSERT_EQ(State(), 6);
    env.Touch(512, 384);
    env.Step(2);
    env.Release();
    EXPECT_EQ(State(), 7);
    StepWhile(7, 60);
    EXPECT_EQ(State(), 8);
    StepWhile(8, 60);
    EXPECT_EQ(State(), 3) << "then the new score's count-up";
    SpChallengeDist_Kill();
    env.Step(2);
    Start();
    StepWhile(2, 200);
    EXPECT_EQ(State(), 3) << "no rule window the second time";
    EXPECT_EQ(F().ruleWindowShown, 0);
}

// A first-time card left untouched: each state its table's frames ("exceeds n": n + 1, the frame
// that changes into it counted), the rule window in full, then the count-up, the hold, the goal,
// the skip bar's wait, the close wait and the leave, after which the screen is gone.
TEST_F(SpChallengeProgress, UntouchedEachStateHoldsItsFramesOneAfterAnother)
{
    stage.AnswerTheDistribution();
    wztest::PhaseRecorder phases;
    Start();
    int frames = 0, out = 0; // out: the leave's frames after the one that entered it
    while (SpChallengeDist_IsEnd() == 0 && frames < 3000) {
        const bool leaving = State() == 12;
        env.Step();
        ++frames;
        out += leaving ? 1 : 0;
    }
    ASSERT_LT(frames, 3000);
    EXPECT_EQ(out, 60 + 1);
    const auto over = [](int32_t n) { return n + 1; };
    const wztest::PhaseCourse want = {
        {"slide in", over(150)}, {"rule", over(420)}, {"rule close", over(30)}, {"count up", over(60)},
        {"settle", over(60)},    {"goal", over(30)},  {"view", over(600)},      {"close", over(12)},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CSpChallengeDist", "slide in"), want);
}

// A licence holder gets message 73 before the leave.
TEST_F(SpChallengeProgress, ALicenceHolderGetsMessage73)
{
    stage.AnswerTheDistribution();
    MarkRuleSeen();
    stage.Own().m_ICCardData.m_PlayerStatus.Licence = 2;
    stage.Own().m_iLicenceAtStart = 2;
    if (stage.Own().HasLicence() == 0) {
        GTEST_SKIP() << "the kit's own player is a plain CPU: no licence";
    }
    Start();
    StepWhile(2, 200);
    StepWhile(3, 100);
    StepWhile(4, 100);
    StepWhile(5, 100);
    env.Press(wztest::SWITCH_A);
    StepWhile(9, 5);
    EXPECT_EQ(State(), 10);
    EXPECT_LT(StepWhile(10, 2000), 2000) << "the box ends";
    EXPECT_EQ(State(), 11);
}

// A failed answer: graph mode 1 and its text at the graph, no goal; an empty one: mode 2.
TEST_F(SpChallengeProgress, AFailedOrEmptyAnswerShowsItsTextAndNoGoal)
{
    stage.AnswerTheDistribution(1, 100, 900, 0);
    MarkRuleSeen();
    Start();
    EXPECT_EQ(F().graphMode, SPDIST_FAILED);
    EXPECT_EQ(F().goalKind, 0);
    EXPECT_EQ(F().prizeMoney, 0);
    EXPECT_EQ(F().estimatedRank, -1);
    StepWhile(2, 5);
    bool seen = false;
    for (int i = 0; i < 30 && !seen; ++i) {
        seen = Printed(kSpChallengeGraphFailed);
    }
    EXPECT_TRUE(seen);
}

TEST_F(SpChallengeProgress, WithoutAChallengeItEndsAtOnce)
{
    SpChallenge_Kill();
    env.Step(2);
    SpChallengeDist_Create(env.Controller());
    env.Step(2);
    EXPECT_EQ(SpChallengeDist_IsEnd(), 1);
}

} // namespace
