// tsumikasane4p_test.cpp -- the four-player multiple-answer count quiz: places by strictly more
// correct marks, 10/5 and the perfect bonus, the records, the empty mask at the time-out, the
// survival battle's losses with their strikes, and the CPUs' timing by their marks
#include "quiz/modes4p/tsumikasane4p.h"

#include <gtest/gtest.h>

#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/tsumikasane.h"

namespace {

using modes4ptest::AnswerTime;
using modes4ptest::CpuParams;
using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;

// Fixture for the tests below: it runs the real mode inside a four-seat environment one frame at a
// time. Tests describe an answer as a number of correct and wrong marks, and Mask turns that into
// bits for wherever the choices landed.
class Tsumikasane4P : public testing::Test {
protected:
    // Builds one quiz round and leaves it in the select state, ready for Answer. The tests set
    // seat flags, points and timers after it returns, before stepping further.
    void Make(std::array<int32_t, 4> types, int32_t battleType = 0)
    {
        // The CPU parameters are made from the environment's panels, so they go before the
        // environment does.
        m_cpu.reset();
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, types, 1);
        m_env->Game().m_BattleType = battleType;
        QuizPack::Question q;
        q.texts[0] = "Q";
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back({i < 5 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
        }
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 19;
        GameMgr_StandIn().quizKind2 = 19;
        QuizMgr_SetQuizLevel(0);
        m_mode = new CQuiz4PTsumikasane(m_env->Mode(), 1000000, 31, 0);
        // m_pSystem is null until the mode has created it, so the places can only be read after
        // stepping this far.
        StepTo(TSUMIKASANE_SELECT);
        for (int32_t s = 0; s < Sys()->m_iChoiceNum; s++) {
            (Sys()->m_Choice[s].m_iCorrect ? m_right : m_wrong).push_back(s);
        }
        // The survival test marks four correct places and the first scoring case marks a wrong
        // one. A failed assert leaves only Make, not the calling test.
        ASSERT_GE(m_right.size(), 4u);
        ASSERT_GE(m_wrong.size(), 1u);
    }
    // Steps until the state is reached, or fails after limit frames. It takes no step if the mode
    // is already there, and a state entered and left within one step goes unseen.
    void StepTo(int32_t state, int limit = 5000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    CTsumikasaneSystem* Sys() { return m_mode->m_pSystem; }
    // n correct places and w wrong ones as a mask.
    int32_t Mask(size_t n, size_t w = 0)
    {
        // Bit s stands for place s: with correct places 0, 2 and 5, two correct marks give 1 + 4 =
        // 5. n and w must not exceed the two lists, as nothing checks them.
        int32_t mask = 0;
        for (size_t i = 0; i < n; i++) {
            mask |= 1 << m_right[i];
        }
        for (size_t i = 0; i < w; i++) {
            mask |= 1 << m_wrong[i];
        }
        return mask;
    }
    void Answer(std::array<int32_t, 4> masks)
    {
        // Member 0's mask is set directly in the system; the other three arrive as party messages,
        // with a frame after each.
        Sys()->SetSelectID(0, masks[0]);
        for (int32_t m = 1; m < 4; m++) {
            m_env->Party().Quiz(m, 3, m, masks[size_t(m)]);
            m_env->Step();
        }
    }

    AnswerTime m_time{1000};
    // Declared before m_cpu so that it is destroyed after it, the same order Make uses.
    std::unique_ptr<FourEnv> m_env;
    std::unique_ptr<CpuParams> m_cpu;
    CQuiz4PTsumikasane* m_mode = nullptr;
    std::vector<int32_t> m_right, m_wrong;
};

// A place depends on how many members have strictly more correct marks. Counts 3, 3, 2, 0 give two
// firsts with 10 points each, and member 2, with two above, gets nothing: the tie uses up second
// place.
TEST_F(Tsumikasane4P, TheFirstPlacesScoreTenAndFiveAndEveryCorrectPlaceFiveMore)
{
    struct Case {
        const char* name;
        std::array<int32_t, 2> own; // correct and wrong marks of each member, in turn
        std::array<int32_t, 2> m1, m2, m3;
        std::array<int32_t, 4> results, scores;
        std::vector<PlayRecord> records; // values b-d after the round and quiz numbers
    };
    Make({1, 2, 2, 2});
    // The perfect case needs the real number of correct places, known only once a round has been
    // set up.
    const int32_t all = int32_t(m_right.size());
    const Case cases[] = {
        {"two first",
         {3, 0},
         {3, 0},
         {2, 0},
         {1, 1},
         {3, 3, 5, 1},
         {10, 10, 0, 0},
         {{501, 1, 1, 1, 3},
          {502, 1, 1, 1, 3},
          {501, 1, 1, 2, 3},
          {502, 1, 1, 2, 3},
          {501, 1, 1, 3, 2},
          {508, 1, 1, 3, 2},
          {501, 1, 1, 4, 2},
          {504, 1, 1, 4, 0},
          {506, 1, 1, 4, 0}}},
        {"perfect",
         {all, 0},
         {2, 0},
         {0, 0},
         {1, 0},
         {3, 4, 2, 5},
         {15, 5, 0, 0},
         {{501, 1, 1, 1, all},
          {502, 1, 1, 1, all},
          {505, 1, 1, 1, 0},
          {501, 1, 1, 2, 2},
          {503, 1, 1, 2, 2},
          {501, 1, 1, 3, 0},
          {504, 1, 1, 3, 0},
          {507, 1, 1, 3, 0},
          {501, 1, 1, 4, 1},
          {508, 1, 1, 4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make({1, 2, 2, 2});
        Answer({Mask(size_t(c.own[0]), size_t(c.own[1])), Mask(size_t(c.m1[0]), size_t(c.m1[1])),
                Mask(size_t(c.m2[0]), size_t(c.m2[1])), Mask(size_t(c.m3[0]), size_t(c.m3[1]))});
        StepTo(TSUMIKASANE_FINISH);
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(Sys()->m_iResult[m], c.results[size_t(m)]) << "member " << m;
            EXPECT_EQ(GameMgr_StandIn().scores[m], c.scores[size_t(m)]) << "member " << m;
        }
        // Compares the whole list in order, so an extra, missing or moved record fails too.
        EXPECT_EQ(m_env->PlayRecords(), c.records);
    }
}

TEST_F(Tsumikasane4P, NothingMarkedAtTheTimeOutIsTheEmptyMaskAndNoAnswer)
{
    Make({1, 2, 2, 2});
    m_mode->m_fTimeLeft = 0.0f;
    m_env->Step(2);
    // 0 is an answer with no marks, unlike the -1 that the CPU test reads as not answered yet.
    EXPECT_EQ(Sys()->GetSelectID(0), 0);
    EXPECT_EQ(m_env->Played("se/timeout.adx"), 1u);
    EXPECT_EQ(m_env->Played("se/11_Zannen.adx"), 1u);
    for (int32_t m = 1; m < 4; m++) {
        m_env->Party().Quiz(m, 3, m, Mask(1));
        m_env->Step();
    }
    StepTo(TSUMIKASANE_RESULT);
    EXPECT_EQ(Sys()->m_iResult[0], 2);
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-O0/0/" + std::to_string(m_right.size())), 1);
}

TEST_F(Tsumikasane4P, SurvivalLosersLoseThePointsWithTheirStrikesAndNobodyGains)
{
    Make({1, 2, 2, 2}, 1);
    GameMgr_StandIn().quizPoint = 3;
    QuizMgr_SetSurvivalCount(0); // nobody out yet: three survivors
    // Survivors 3: the member with three higher counts is out, as are a miss and no answer.
    Answer({Mask(4), Mask(3), Mask(2), Mask(1)});
    StepTo(TSUMIKASANE_RESULT);
    // Counts are 4, 3, 2, 1: member 3 has three above and is out, member 2 has only two and stays.
    EXPECT_EQ(Sys()->IsLoser(3), 1);
    EXPECT_EQ(Sys()->IsLoser(2), 0);
    int32_t gains = 0, losses = 0;
    for (const auto& s : m_env->Scores()) {
        gains += s.points > 0 ? 1 : 0;
        if (s.points < 0) {
            losses++;
            EXPECT_EQ(s.seat, 3);
            EXPECT_EQ(s.points, -3);
            EXPECT_EQ(s.effect, 18);
        }
    }
    EXPECT_EQ(gains, 0) << "no points and no bonus in a survival quiz";
    EXPECT_EQ(losses, 1);
    // The strikes play over later frames, so the mode runs on before they are counted.
    m_env->Step(200);
    EXPECT_EQ(m_env->Played("se/514_thunder.adx"), 3u) << "one strike a point";
}

TEST_F(Tsumikasane4P, CpusAnswerAtThirtyFramesAMarkFakeHumansAfterSixTenthsOfTheTime)
{
    Make({1, 2, 3, 3});
    m_cpu = std::make_unique<CpuParams>(m_env->Panels().Top(), std::map<int32_t, int32_t>{{83, 4}});
    m_env->Game().m_Seat[3].m_iFakeCpu = 1;
    // -1 means no answer seen; a seat that never answers keeps it and fails the lower bounds
    // below.
    std::array<float, 4> at = {-1.0f, -1.0f, -1.0f, -1.0f};
    for (int32_t f = 0; f < 600 && (at[2] < 0.0f || at[3] < 0.0f); f++) {
        m_env->Step();
        for (int32_t m = 2; m < 4; m++) {
            if (at[size_t(m)] < 0.0f && Sys()->GetSelectID(m) != -1) {
                // The select timer counts down from 600, so 480 left means frame 120.
                at[size_t(m)] = 600.0f - m_mode->m_fSelectTimer;
            }
        }
    }
    // Four marks: 120 frames; the passes run every 61 frames, the value comes back a frame later.
    EXPECT_GE(at[2], 120.0f);
    // Passes at 61 and 122: the second is the first past 120, and its value shows at about 123.
    EXPECT_LT(at[2], 130.0f);
    EXPECT_GE(at[3], 480.0f) << "120 + 600 x 0.6";
    // The eighth pass, at 488, is the first past 480.
    EXPECT_LT(at[3], 495.0f);
    for (const auto& t : GameMgr_StandIn().answerTimes) {
        if (t.seat == 2 || t.seat == 3) {
            // 600 x 100 / 60 = 1000, and 600 x 100 / 77 = 779.2, cut to 779.
            EXPECT_EQ(t.centiseconds, t.seat == 2 ? 1000 : 779) << "the whole limit: x 100 / 60, shown as human / 77";
        }
    }
}

} // namespace
