// tatoudoubt4p_test.cpp -- the four-player bluffing multiple-answer quiz: the awards of honest,
// bluffing and caught answers and of the doubters, the answer time in hundredths, the times
// outside the game mode, and the records
#include "quiz/modes4p/tatoudoubt4p.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/modecontrol.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/tatoudoubt.h"

namespace {

using modes4ptest::AnswerTime;
using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;

// Plays whole rounds of the quiz against a simulated party and checks what comes out: scores, play
// records, book lines, sent answer times and the phase lengths. Make builds a new environment and
// mode, StepTo runs frames until a state is reached, and Play drives one round from the selection
// to the finish. Member 0 is this cabinet and acts directly on the rule system; members 1 to 3 act
// through party messages. The party state lives partly in the global GameMgr_StandIn, so
// expectations hold for one environment at a time and Make must come before any other helper.
class TatouDoubt4P : public testing::Test {
protected:
    void Make(int32_t gameMode = MODE_GAME)
    {
        // The old environment is destroyed before the new one is built; the assignment below alone
        // would construct the second while the first still stood.
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 2, 2}, 1);
        // The controller must be in its mode before the quiz is created, because the time limits
        // are read right after construction, with no frame stepped in between.
        if (gameMode != MODE_GAME) {
            m_env->Panels().Screen().Controller()->Enter(gameMode, 0);
        }
        QuizPack::Question q;
        q.texts[0] = "Q";
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back({i < 5 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
        }
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 25;
        GameMgr_StandIn().quizKind2 = 25;
        // With 500 in the whole table the doubt phase lasts the 300 frames the last test expects
        // in game mode, whichever entry is picked.
        for (int32_t& t : g_pGameParam->Doubt_Time_Tbl) {
            t = 500;
        }
        m_mode = new CQuiz4PTatouDoubt(m_env->Mode(), 1000000, 55, 0);
    }
    void StepTo(int32_t state, int limit = 5000)
    {
        // The limit turns a state that is not reached into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    CTatouDoubtSystem* Sys() { return m_mode->m_pDoubtSystem; }
    // Places 0-3 right, 4 and 5 wrong; selections (masks) and doubts (members) of the four.
    void Play(std::array<int32_t, 4> masks, std::array<int32_t, 4> doubts)
    {
        StepTo(TATOU_DOUBT_SELECT);
        // The masks count places, not choices of the question, so the places are given fixed
        // answers here: 0xF is then four right ones and 0x1F adds the wrong place 4.
        for (int32_t s = 0; s < 6; s++) {
            Sys()->m_Choice[s].m_iCorrect = s < 4 ? 1 : 0;
        }
        m_env->Step(60);
        Sys()->SetSelectID(0, masks[0]);
        // The other three selections arrive as messages of code 3, with one frame stepped after
        // each; the doubts below do the same with code 4.
        for (int32_t m = 1; m < 4; m++) {
            m_env->Party().Quiz(m, 3, m, masks[size_t(m)]);
            m_env->Step();
        }
        StepTo(TATOU_DOUBT_DOUBTSELECT);
        Sys()->SetDoubtSelectID(0, doubts[0]);
        for (int32_t m = 1; m < 4; m++) {
            m_env->Party().Quiz(m, 4, m, doubts[size_t(m)]);
            m_env->Step();
        }
        StepTo(TATOU_DOUBT_FINISH);
    }
    int32_t Score(int32_t seat) { return GameMgr_StandIn().scores[seat]; }

    AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    CQuiz4PTatouDoubt* m_mode = nullptr;
};

TEST_F(TatouDoubt4P, HonestBluffingAndCaughtAnswersAndTheirDoubters)
{
    struct Case {
        const char* name;
        std::array<int32_t, 4> masks, doubts, scores;
    };
    const Case cases[] = {
        // Four right choices, doubted by 1 and 2: still 12; each doubter loses 5 (and has its 3).
        {"honest doubted", {0xF, 0x1, 0x1, 0x1}, {0, 0, 0, 3}, {12, -2, -2, 3}},
        // Five choices, one of them wrong, nobody doubting: 10 + 5 x 3.
        {"bluff passed", {0x1F, 0x1, 0x1, 0x1}, {0, 1, 2, 3}, {25, 3, 3, 3}},
        // The same bluff doubted by 1: nothing for it, 5 for the doubter.
        {"bluff caught", {0x1F, 0x1, 0x1, 0x1}, {0, 0, 2, 3}, {0, 8, 3, 3}},
        // Nothing selected: nothing, and the doubt against it counts neither way.
        {"nothing", {0, 0x1, 0x1, 0x1}, {0, 0, 2, 3}, {0, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected scores are totals from zero, so a case cannot share its environment with
        // the one before.
        Make();
        Play(c.masks, c.doubts);
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(Score(m), c.scores[size_t(m)]) << "member " << m;
        }
    }
}

TEST_F(TatouDoubt4P, DoubtingOneselfIsNoDoubtAndTheRecordsNameEveryPair)
{
    Make();
    // Member 0 bluffs with five choices and doubts 1, 1 is honest with two and doubts 0, 2 is
    // honest and names itself, and 3 selects nothing and doubts 0.
    Play({0x1F, 0x3, 0x1, 0x0}, {1, 0, 2, 0});
    EXPECT_EQ(Sys()->GetJudgeDoubtSelectID(2), -1);
    const std::vector<PlayRecord> records = m_env->PlayRecords();
    // Exactly one match is asked for, so a record written twice fails as well as a missing one.
    auto has = [&](const PlayRecord& r) { return std::count(records.begin(), records.end(), r) == 1; };
    // Positions are members + 1 here (the own member is 0).
    EXPECT_TRUE(has({1001, 1, 1, 1, 5}));
    // The last field of a 1001 record is the number of choices selected; in the pair records
    // below, the last two fields are the judged position and the doubter's.
    EXPECT_TRUE(has({1001, 1, 1, 4, 0}));
    EXPECT_TRUE(has({1005, 1, 1, 1, 1})) << "0 bluffed and was doubted";
    EXPECT_TRUE(has({1002, 1, 1, 1, 2}));
    EXPECT_TRUE(has({1006, 1, 1, 1, 2})) << "1's doubt of 0 hit";
    EXPECT_TRUE(has({1007, 1, 1, 2, 1})) << "0's doubt of honest 1 missed";
    EXPECT_TRUE(has({1004, 1, 1, 3, 3})) << "2 honest, its own doubt no doubt";
    EXPECT_TRUE(has({1003, 1, 1, 3, 4})) << "3 did not doubt 2";
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-Q6/4"), 1);
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-M5/4"), 1);
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-D1/1/0"), 1);
}

TEST_F(TatouDoubt4P, TheOwnAnswerTimeGoesOutInHundredths)
{
    Make();
    StepTo(TATOU_DOUBT_SELECT);
    m_env->Step(60);
    Sys()->SetSelectID(0, 0x1);
    m_env->Step(2);
    // Without this flag the test would pass when no time was sent for seat 0 at all.
    bool found = false;
    for (const auto& t : GameMgr_StandIn().answerTimes) {
        if (t.seat == 0) {
            found = true;
            EXPECT_GE(t.centiseconds, 100) << "60 frames or more: 100 hundredths or more, not 60";
            EXPECT_LE(t.centiseconds, 105);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(TatouDoubt4P, SelectionAndDoubtTimesByTheModeController)
{
    struct Case {
        int32_t mode;
        float answer, doubt;
    };
    const Case cases[] = {{MODE_GAME, 600.0f, 300.0f}, {MODE_ATTRACT, 660.0f, 420.0f}};
    for (const Case& c : cases) {
        Make(c.mode);
        EXPECT_EQ(ModeControl_GetMode(), c.mode);
        EXPECT_FLOAT_EQ(m_mode->m_fAnswerFrames, c.answer);
        EXPECT_FLOAT_EQ(m_mode->m_fDoubtFrames, c.doubt);
    }
}

} // namespace
