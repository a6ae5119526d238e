// pairtraining_test.cpp -- the doubles training quiz frame by frame: the waits and counter values
// of a judged answer, the hurry value, a decision after either partner's time-out taken as a
// time over, the seat's own sounds
#include "quiz/modes4p/doubles/pairtraining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "displays/ingame/traininghud.h"
#include "quiz/modes/turnmodes_testing.h"
#include "quiz/panels/pairpanels.h"

namespace {

using turntest::Counts;

// The fixture drives the quiz frame by frame through m_env, touching the panel for the seat and
// queueing messages for the partner, then compares states, counters, lamps, log lines and sounds.
// A test gets its quiz from Start, acts with PickOwn and the partner helpers, and closes the quiz
// with m_env.End before the next case begins.
class PairTrainingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        paneltest::UsePairQuestion(m_env);
        m_env.Kind(42);
        TrainingHud_SetScene(nullptr);
    }
    CQuizPairTraining* Start()
    {
        auto* m = m_env.Start<CQuizPairTraining>(1000000, 21);
        // Sounds from the construction are dropped, so Played reports what the quiz plays from
        // here on.
        m_env.Screen().Sounds().Clear();
        return m;
    }
    // A candidate of the own (items 0-2, own member 0) or the partner's half, right or wrong.
    static int32_t Item(CQuizPairTraining* m, bool own, bool right)
    {
        // Looks for the first present candidate that matches both wishes and gives -1 if there is
        // none; the tests pass the result on unchecked, so the question must offer a right and a
        // wrong item in the own half and a right one in the partner's.
        const CPairWordBoard& b = m->Panel()->m_Roulette;
        for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
            if (b.IsPresent(i) && (b.IsOwn(i) != 0) == own && (b.m_aCorrect[i] != 0) == right) {
                return i;
            }
        }
        return -1;
    }
    void PickOwn(CQuizPairTraining* m, int32_t item)
    {
        float x, y;
        m->Panel()->m_Roulette.GetItemCursorPos(item, &x, &y);
        // The touch lands 12 below the item's cursor position, is held for two frames and then
        // released for one, so a pick costs three frames of the answer time.
        m_env.Touch(x, y + 12.0f);
        m_env.Step(2);
        m_env.Untouch();
        m_env.Step();
    }
    // The partner's messages of the pair panel (no quiz sequence).
    void PartnerPicks(int32_t item) { m_env.PushRivalMessage(PAIRMSG_PICK, item, 0, true); }
    void PartnerTimesOut() { m_env.PushRivalMessage(PAIRMSG_GETOFF, 0, 0, true); }
    // The sounds played since the last call.
    std::vector<std::string> Played()
    {
        std::vector<std::string> out;
        for (const SoundPlayCall& s : m_env.Screen().Sounds().Calls()) {
            out.push_back(s.path);
        }
        // Reading empties the record, so a call whose result is ignored throws away the earlier
        // sounds.
        m_env.Screen().Sounds().Clear();
        return out;
    }
    turntest::ModeEnv m_env;
};

TEST_F(PairTrainingTest, BothBlanksFilledAreJudgedWithTheSeatsSoundAndWaitNinetyAndThirtyFrames)
{
    const struct {
        bool right;
        int32_t judged, count, lamp;
        const char* log;
        const char* sound;
    } cases[] = {
        {true, PAIRTRAINING_CORRECT, 400, 14, "-O", "se/08_Seikai.adx"},
        {false, PAIRTRAINING_WRONG, 500, 15, "-X", "se/10_Fuseikai.adx"},
    };
    for (const auto& c : cases) {
        // The HUD scene is set through a free function, not through m_env, so it is reset for each
        // case as SetUp does for the first.
        TrainingHud_SetScene(nullptr);
        auto* m = Start();
        m_env.Step();
        ASSERT_EQ(m->GetState(), PAIRTRAINING_START);
        EXPECT_EQ(m_env.StepUntilLeaves(m, PAIRTRAINING_START), 22) << "the clock passes 20";
        ASSERT_EQ(m->GetState(), PAIRTRAINING_ANSWER);
        EXPECT_EQ(m->m_pPanel->m_bInputActive, 1);
        m_env.Step(12);
        EXPECT_FLOAT_EQ(m->m_pPanel->m_fReveal, 12.0f / 6.0f) << "a unit every 6 frames of the state";
        PickOwn(m, Item(m, true, c.right));
        EXPECT_EQ(m->GetState(), PAIRTRAINING_ANSWER) << "the partner's blank is open";
        // The partner is right in both cases, so the own pick alone decides between counter 400
        // and counter 500.
        PartnerPicks(Item(m, false, true));
        ASSERT_TRUE(m_env.StepUntilIn(m, PAIRTRAINING_JUDGE, 5));
        // Drops the sounds of the two picks; the list compared below then holds just what the
        // judge state played.
        Played();
        EXPECT_EQ(m_env.StepUntilLeaves(m, PAIRTRAINING_JUDGE), 32);
        EXPECT_EQ(m->GetState(), c.judged);
        EXPECT_EQ(m_env.Result(), c.right ? 1 : 2);
        EXPECT_EQ(m_env.LampPattern(), c.lamp);
        EXPECT_TRUE(m_env.Logged(c.log)) << c.log;
        EXPECT_EQ(Played(), std::vector<std::string>{c.sound}) << "the seat's sound alone, no judge effect";
        EXPECT_EQ(m->m_pPanel->m_bRevealRun, 1);
        EXPECT_EQ(m_env.StepUntilLeaves(m, c.judged), 92);
        EXPECT_EQ(m->GetState(), PAIRTRAINING_END);
        // The wait must be passed, not reached: 30 frames are not enough, the 31st ends the quiz.
        m_env.Step(30);
        EXPECT_EQ(m_env.Ended(), 0);
        m_env.Step();
        EXPECT_EQ(m_env.Ended(), 1) << "the end once the end state's clock passes 30";
        EXPECT_EQ(Counts(), (std::vector<int32_t>{200, 300, c.count}));
        m_env.End(m);
    }
}

TEST_F(PairTrainingTest, ADecisionAfterEitherTimeOutIsATimeOverWithTheHurryValueBelow180Frames)
{
    const struct {
        const char* what;
        bool ownPicks; // else the own time runs out with the own blank empty
    } cases[] = {
        {"the partner ran out of time", true},
        {"this cabinet ran out of time", false},
    };
    for (const auto& c : cases) {
        TrainingHud_SetScene(nullptr);
        auto* m = Start();
        ASSERT_TRUE(m_env.StepUntilIn(m, PAIRTRAINING_ANSWER));
        EXPECT_FLOAT_EQ(m->m_fTimeTotal, 600.0f) << "a limit of 600 frames";
        if (c.ownPicks) {
            PickOwn(m, Item(m, true, true));
        }
        // The loop stops at the first value below 181, which is 180 when a frame takes 1 off the
        // 600. The hurry value needs less than 180, so the counters still hold 200 alone, and two
        // more frames bring 210.
        while (m->m_fTimeLeft >= 181.0f) {
            m_env.Step();
        }
        EXPECT_EQ(Counts(), (std::vector<int32_t>{200})) << c.what;
        m_env.Step(2);
        EXPECT_EQ(Counts(), (std::vector<int32_t>{200, 210})) << c.what;
        EXPECT_EQ(m->m_iLowTimeShown, 1);
        m_env.StepUntil([&] { return m->IsTimeUp() != 0; });
        EXPECT_FLOAT_EQ(m->m_fTimeUsed, 600.0f) << c.what;
        // AnswerEnd gives -1 while the panel is undecided, so an expired clock alone does not
        // leave the answer state.
        m_env.Step(3);
        EXPECT_EQ(m->GetState(), PAIRTRAINING_ANSWER) << c.what << ": no decision without the partner";
        // The time-out marks this seat as out when its blank is empty; a blank filled earlier
        // keeps the mark off.
        EXPECT_EQ(m->Panel()->m_bGotOff, c.ownPicks ? 0 : 1) << c.what;
        if (c.ownPicks) {
            PartnerTimesOut();
        } else {
            // The partner's pick is a correct one, yet the result must still be a time over,
            // because the own time-out is already noted on the panel.
            PartnerPicks(Item(m, false, true));
        }
        Played();
        ASSERT_TRUE(m_env.StepUntilLeaves(m, PAIRTRAINING_ANSWER, 5) > 0) << c.what;
        EXPECT_EQ(m->GetState(), PAIRTRAINING_TIMEOVER) << c.what << ": never judged";
        EXPECT_EQ(Counts(), (std::vector<int32_t>{200, 210, 600})) << c.what;
        EXPECT_EQ(m_env.Result(), 2) << c.what;
        EXPECT_EQ(m_env.LampPattern(), 18);
        EXPECT_TRUE(m_env.Logged("-T/O"));
        const std::vector<std::string> played = Played();
        // The effect is searched for in the list, since this case allows other sounds beside it.
        EXPECT_NE(std::find(played.begin(), played.end(), "se/timeout.adx"), played.end()) << "the time-over effect";
        EXPECT_EQ(m->m_pPanel->m_bInputActive, 0);
        EXPECT_EQ(m_env.StepUntilLeaves(m, PAIRTRAINING_TIMEOVER), 92);
        EXPECT_EQ(m->GetState(), PAIRTRAINING_END);
        m_env.End(m);
    }
}

} // namespace
