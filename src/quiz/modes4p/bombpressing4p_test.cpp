// bombpressing4p_test.cpp -- the four-player bomb-passing quiz: where the bomb stops and the half
// it takes, passes that keep it still, the own time-out's plate and cost, the answer-speed
// reactions, the records, the other cabinets' words, the seeded CPU decisions, the lesson, and the
// waits without a bomb object
#include "quiz/modes4p/bombpressing4p.h"

#include <gtest/gtest.h>

#include <string>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/yontakub.h"

namespace {

using modes4ptest::AnswerTime;
using modes4ptest::CpuParams;
using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;

// The bomb as the mode meets it: a holder that moves at once, a blast at once, the plates' texts.
class BombSub : public CQuizSubMgr {
public:
    // The starting holder is given by the test, so each case fixes the seat from which the bomb
    // moves.
    BombSub(PnTask* parent, int32_t holder) : CQuizSubMgr(parent), holder(holder) {}
    int32_t Command(int32_t code, int32_t a, int32_t b) override
    {
        commands.push_back({code, a, b});
        // A move of b seats wraps over the four: holder 2 and three right answers give (2 + 3) % 4
        // = 1. In a lesson the holder stays put until the a == 1 command lands it on the target;
        // otherwise it jumps at once, so the quiz has no motion to wait for.
        if (code == 54 && a == 0) {
            target = (holder + b) % 4;
            held = 1;
            if (!Tutorial_IsRunning()) {
                holder = target;
            }
        } else if (code == 54 && a == 1) {
            held = 3;
            holder = target;
        } else if (code == 55 && a == 2) {
            holder = b;
        } else if (code == 56) {
            // The blast counts as finished as soon as it is asked for, and the flag stays set for
            // the life of the object.
            blast = 1;
        } else if (code == 58 && b >= 0 && b < 4) {
            const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(a));
            texts[b] = text != nullptr ? text : "";
        }
        return -1;
    }
    int32_t Query(int32_t code, int32_t, int32_t) override
    {
        // Query 23 reports the raw motion step in a lesson (0, 1 or 3), while the quiz sees -1
        // before the first move and 1 after it. Codes not listed answer -1.
        switch (code) {
        case 22: return holder;
        case 23: return Tutorial_IsRunning() ? held : (held ? 1 : -1);
        case 24:
        case 26: return blast ? 1 : -1;
        default: return -1;
        }
    }
    int32_t Count(int32_t code) const
    {
        int32_t n = 0;
        for (const auto& c : commands) {
            n += c[0] == code ? 1 : 0;
        }
        return n;
    }
    int32_t holder, target = 0, held = 0, blast = 0;
    std::string texts[4];
    std::vector<std::array<int32_t, 3>> commands;
};

class BombPressing4P : public testing::Test {
protected:
    // Each call builds a fresh table, so one test can run several cases. The only correct choice
    // is number 0, "RIGHT", and the numbers the seats send later index this same list. In the
    // types 1 is the own seat, 2 another human and 3 a CPU.
    void Make(int32_t holder, std::array<int32_t, 4> types = {1, 2, 2, 2}, int32_t tutorial = 0, bool bomb = true)
    {
        // Dropped before the next one is built; plain assignment would construct the new
        // environment while the old one still existed.
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, types, 1);
        QuizPack::Question q;
        q.texts[0] = "Q";
        q.choices = {{0x1, -1, 0, "RIGHT"}, {0x0, -1, 0, "B"}, {0x0, -1, 0, "C"}, {0x0, -1, 0, "D"}};
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 26;
        m_env->SetQuizKind(26);
        m_sub = bomb ? new BombSub(m_env->Panels().Mgr(), holder) : nullptr;
        // Without a bomb the manager still gets a plain sub-manager, but m_sub stays null, so such
        // a test must not look at the holder, the texts or the commands.
        m_env->Panels().Mgr()->m_pSubMgr = m_sub != nullptr ? m_sub : new CQuizSubMgr(m_env->Panels().Mgr());
        if (tutorial) {
            tuttest::Run(1, 26);
        }
        m_mode = new CQuiz4PBombPressing(m_env->Mode(), 1000000, 12, tutorial);
    }
    void TearDown() override
    {
        // Deletes the sub-manager and clears the manager's pointer while the environment is still
        // alive; the fixture's own members go down after TearDown.
        if (m_env != nullptr) {
            delete m_env->Panels().Mgr()->m_pSubMgr;
            m_env->Panels().Mgr()->m_pSubMgr = nullptr;
        }
    }
    void StepTo(int32_t state, int limit = 3000)
    {
        // The limit turns a state that is never reached into a failed assertion instead of an
        // endless loop. A fatal assertion leaves this helper only, so the calling test runs on.
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    // The own answer: 'r' right, 'w' wrong, 'p' pass; the others' results and choices as words.
    void Play(char own, std::array<int32_t, 4> results)
    {
        StepTo(BOMB_ANSWER);
        // Choice 0 is the right one, 1 a wrong one, and deciding with nothing selected (-1) is the
        // pass.
        m_mode->m_pPanel->Select(own == 'r' ? 0 : own == 'w' ? 1 : -1);
        m_mode->m_pPanel->Decide();
        for (int32_t m = 1; m < 4; m++) {
            // Translates a result into its message code, which is numbered differently: right is
            // 2, wrong 3, time over 1 and passed 4. Code 5 then carries the choice, and it is sent
            // for passes and time-outs too, because the mode waits for both words of a seat.
            static const int32_t kCode[5] = {0, 2, 3, 1, 4};
            m_env->Party().Quiz(m, kCode[results[size_t(m)]]);
            m_env->Party().Quiz(m, 5, results[size_t(m)] == BOMB_RIGHT ? 0 : 2);
        }
        StepTo(BOMB_RESULT);
        m_env->Step(30);
    }
    int32_t Score(int32_t seat) { return m_env->Score(seat); }

    AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    BombSub* m_sub = nullptr;
    CQuiz4PBombPressing* m_mode = nullptr;
};

TEST_F(BombPressing4P, TheBombStopsByTheRightAnswersAndTakesHalfOfAPositiveScore)
{
    // results[0] is a filler, since the own seat answers through the panel. In the first case 2 +
    // 3 wraps to seat 1, whose 30 + 10 = 40 is halved to 20. In the second the bomb stays at seat
    // 1 and 15 - 5 = 10 becomes 5. In the third it stays at seat 0, whose -4 is not positive and
    // is left alone.
    struct Case {
        const char* name;
        int32_t holder;
        char own;
        std::array<int32_t, 4> results, before, after;
        int32_t stop;
    };
    const Case cases[] = {
        {"three right from 2", 2, 'r', {0, BOMB_RIGHT, BOMB_RIGHT, BOMB_WRONG}, {0, 30, 0, 0}, {10, 20, 10, -5}, 1},
        {"nobody right", 1, 'w', {0, BOMB_WRONG, BOMB_TIMEOVER, BOMB_PASSED}, {0, 15, 0, 0}, {-5, 5, -5, 0}, 1},
        {"a score of 0 or less", 0, 'p', {0, BOMB_PASSED, BOMB_WRONG, BOMB_PASSED}, {-4, 0, 0, 0}, {-4, 0, -5, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.holder);
        for (int32_t s = 0; s < 4; s++) {
            m_env->SetScore(s, c.before[size_t(s)]);
        }
        Play(c.own, c.results);
        EXPECT_EQ(m_sub->holder, c.stop);
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_EQ(Score(s), c.after[size_t(s)]) << "seat " << s;
        }
    }
}

TEST_F(BombPressing4P, AllPassingMovesNothingAndSoundsNoJudgement)
{
    Make(3);
    Play('p', {0, BOMB_PASSED, BOMB_PASSED, BOMB_PASSED});
    EXPECT_EQ(m_sub->holder, 3);
    // The move is still commanded when it covers zero seats.
    ASSERT_GE(m_sub->Count(54), 1);
    EXPECT_TRUE(m_env->Scores().empty());
    EXPECT_EQ(m_env->Played("se/09_Yorokobi.adx"), 0u);
    EXPECT_EQ(m_env->Played("se/11_Zannen.adx"), 0u);
    // A plate text starts with a digit for its kind, followed by the words: 0 right, 1 time over,
    // 2 pass and 3 a wrong choice, as the other tests show.
    EXPECT_EQ(m_sub->texts[0], "2PASS");
}

TEST_F(BombPressing4P, TheOwnTimeOutCostsFiveTellsTheOthersAndIsLoggedWithoutATime)
{
    Make(2);
    StepTo(BOMB_ANSWER);
    m_mode->m_fTimeLeft = 0.0f;
    m_env->Step(2);
    EXPECT_EQ(m_mode->GetState(), BOMB_MISS);
    // Counts the own time-over word (code 1), which must go out exactly once even though the mode
    // is stepped on past the end of the time.
    int32_t timeOvers = 0;
    for (const QuizComm& m : m_env->Party().SentQuiz()) {
        timeOvers += m.m_Code == 1 ? 1 : 0;
    }
    EXPECT_EQ(timeOvers, 1);
    for (int32_t m = 1; m < 4; m++) {
        m_env->Party().Quiz(m, 4);
        m_env->Party().Quiz(m, 5, 0);
    }
    StepTo(BOMB_RESULT);
    EXPECT_EQ(m_mode->Own()->m_iParam, BOMB_TIMEOVER);
    EXPECT_EQ(m_sub->texts[0], "1TIMEOVER");
    EXPECT_EQ(Score(0), -5);
    // The log line carries -1 in the place where an answered question has its elapsed time.
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-X -1"), 1);
}

TEST_F(BombPressing4P, AChoiceThatNeverComesEndsInTheSequenceTimeOut)
{
    Make(2);
    StepTo(BOMB_ANSWER);
    m_mode->m_pPanel->Select(-1);
    m_mode->m_pPanel->Decide();
    m_env->Party().Quiz(1, 4);
    m_env->Party().Quiz(1, 5, 0);
    m_env->Party().Quiz(2, 4);
    m_env->Party().Quiz(2, 5, 0); // seat 3's choice never comes
    StepTo(BOMB_WAIT);
    // A down reason of -1 means that no network-down request was made yet. The mode must ask for
    // reason 16 and stay in its waiting state instead of judging an incomplete table.
    for (int i = 0; i < 4000 && m_env->Party().DownReason() == -1; i++) {
        m_env->Step();
    }
    EXPECT_EQ(m_env->Party().DownReason(), 16);
    EXPECT_EQ(m_mode->GetState(), BOMB_WAIT);
}

TEST_F(BombPressing4P, TheOwnAnswerSpeedPicksTheReaction)
{
    // The cases sit on both sides of the two bounds: below 90 frames, from 90 up to but not
    // including 150, and from 150 on.
    const struct {
        float frames;
        int32_t reaction;
    } cases[] = {{89.0f, 4500}, {90.0f, 4400}, {149.0f, 4400}, {150.0f, 4600}};
    for (const auto& c : cases) {
        Make(2);
        StepTo(BOMB_ANSWER);
        // Set one frame short, because the step that handles the decision first adds its own frame
        // to the phase time.
        m_mode->Own()->m_fPhaseTime = c.frames - 1.0f;
        m_mode->m_pPanel->Select(0);
        m_mode->m_pPanel->Decide();
        m_env->Step(2);
        ASSERT_EQ(m_mode->GetState(), BOMB_DECIDED);
        const std::vector<int32_t> codes = m_env->Codes(70);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), c.reaction) << c.frames << " frames";
    }
}

TEST_F(BombPressing4P, RecordsOfEachSeatTheStopAndTheStart)
{
    Make(2);
    Play('r', {0, BOMB_RIGHT, BOMB_PASSED, BOMB_WRONG});
    // Two right from 2: the bomb stops at 0, the own seat.
    const std::vector<PlayRecord> want = {{1201, 1, 1, 1, 0}, {1205, 1, 1, 1, 0}, {1201, 1, 1, 2, 0},
                                          {1203, 1, 1, 3, 0}, {1206, 1, 1, 3, 0}, {1202, 1, 1, 4, 0}};
    EXPECT_EQ(m_env->PlayRecords(), want);
    EXPECT_EQ(m_sub->texts[1], "0RIGHT");
    EXPECT_EQ(m_sub->texts[3], "3C");
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-O " + std::to_string(m_mode->Own()->m_iElapsed)), 1);
}

TEST_F(BombPressing4P, WordsFromTheOwnIdStrangersAndForCpuSeatsAreDropped)
{
    Make(2, {1, 2, 3, 3});
    StepTo(BOMB_ANSWER);
    m_env->Party().Quiz(0, 2);     // the own id
    m_env->Party().Quiz(2, 2);     // a CPU seat
    m_env->Party().Quiz(1, 9);     // a code outside 1-5
    // The choice word is accepted although no choice has this number: the seat becomes known with
    // an empty text.
    m_env->Party().Quiz(1, 5, 77); // a choice off the panel: an empty text
    m_env->Step(5);
    EXPECT_EQ(m_mode->Own()->m_iParam, BOMB_NONE);
    EXPECT_EQ(m_mode->BMember(2)->m_iParam, BOMB_NONE);
    EXPECT_EQ(m_mode->BMember(1)->m_iPhase, BOMB_PHASE_KNOWN);
    EXPECT_STREQ(m_mode->BMember(1)->m_ChoiceText.GetText(), "");
}

TEST_F(BombPressing4P, CpuDecisionsComeFromTheSeatsSeedAndLeaveTheStreams)
{
    Make(2, {1, 2, 3, 3});
    CpuParams cpu(m_env->Panels().Top(), {{116, 0}, {117, 100}});
    std::array<int32_t, 4> times = {};
    for (int32_t s = 2; s < 4; s++) {
        // Setting a seed hands back the previous one. The stream is put at 0x99, the CPU decides,
        // and restoring the old seed must return 0x99 again, which proves that the decision left
        // the stream where it was.
        const uint64_t before = jbSetRandomSeed(0x99);
        jbSetRandomSeed(0x99);
        m_mode->BMember(s)->DecideCpu();
        EXPECT_EQ(jbSetRandomSeed(before), 0x99u);
        EXPECT_EQ(m_mode->BMember(s)->m_bCpuCorrect, 1);
        EXPECT_EQ(m_mode->BMember(s)->m_bCpuPass, 0);
        times[size_t(s)] = m_mode->BMember(s)->m_iCpuDecideTime;
    }
    EXPECT_EQ(times[2], 200) << "a plain CPU at 2.00 s";
    m_env->Game().m_Seat[3].m_iFakeCpu = 1;
    m_mode->BMember(3)->DecideCpu();
    EXPECT_GE(m_mode->BMember(3)->m_iCpuDecideTime, 280);
    EXPECT_LT(m_mode->BMember(3)->m_iCpuDecideTime, 460);
    StepTo(BOMB_ANSWER);
    // 150 frames are 2.5 s at 60 frames a second, past the 2.00 s at which seat 2 decides.
    m_env->Step(150);
    EXPECT_EQ(m_mode->BMember(2)->m_iPhase, BOMB_PHASE_KNOWN) << "past its decide time";
    EXPECT_EQ(m_mode->BMember(2)->m_iParam, BOMB_RIGHT);
    EXPECT_STREQ(m_mode->BMember(2)->m_ChoiceText.GetText(), "RIGHT");
}

TEST_F(BombPressing4P, TheLessonForcesThePassAndScoresNothing)
{
    Make(3, {1, 2, 3, 3}, 1);
    // The lesson is over once its sub-step has passed 19; the step limit keeps a stuck lesson from
    // hanging the test.
    for (int i = 0; i < 5000 && (m_mode->GetState() != BOMB_TUTORIAL || m_mode->m_iSubStep <= 19); i++) {
        m_env->Step();
    }
    auto* panel = dynamic_cast<CAnswerPanelYontakuB*>(m_mode->m_pPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_bPassed, 1) << "the pass whatever was touched";
    // From 3 two seats on is 5 % 4 = 1, the holder is then put back to 0, and three more seats end
    // at 3.
    EXPECT_EQ(m_sub->holder, 3) << "two seats from 3, back to 0, then three seats";
    EXPECT_EQ(m_sub->Count(56), 2);
    EXPECT_TRUE(m_env->Scores().empty());
    EXPECT_TRUE(m_env->PlayRecords().empty());
    EXPECT_TRUE(m_env->Party().SentQuiz().empty());
}

TEST_F(BombPressing4P, WithoutABombObjectTheQuizAndTheLessonStillEnd)
{
    Make(0, {1, 2, 2, 2}, 0, false);
    // Play itself asserts that the result state is reached, so a wait that never ended would fail
    // here.
    Play('r', {0, BOMB_RIGHT, BOMB_RIGHT, BOMB_RIGHT});
    EXPECT_EQ(m_mode->GetState(), BOMB_RESULT);
    Make(0, {1, 2, 3, 3}, 1, false);
    for (int i = 0; i < 5000 && (m_mode->GetState() != BOMB_TUTORIAL || m_mode->m_iSubStep <= 19); i++) {
        m_env->Step();
    }
    EXPECT_GT(m_mode->m_iSubStep, 19);
}

} // namespace
