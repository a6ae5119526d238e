// pressure4p_test.cpp -- the four-player answer-speed quiz: the three 16-bit message values both
// ways, the speed order and its ties, points and the challenge card, the time-out, the option
// flag that keeps the card, and messages of other cabinets
#include "quiz/modes4p/pressure4p.h"

#include <gtest/gtest.h>

#include <map>

#include "gameparam/gameparam.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/modes4p_testing.h"

namespace {

using modes4ptest::FourEnv;

// Replaces the quiz sub-manager so that a test can set the card holder and N by hand and see which
// commands the mode sends. Every command is kept in order of arrival with its two arguments, and
// no command changes the cards.
class CardSub : public CQuizSubMgr {
public:
    using CQuizSubMgr::CQuizSubMgr;
    int32_t Command(int32_t code, int32_t a, int32_t b) override
    {
        commands.push_back({code, a, b});
        return 0;
    }
    int32_t Query(int32_t code, int32_t a, int32_t) override
    {
        // Query 19 reads the card value of the display position in a, and a position outside 0-3
        // holds none. Query 21 gives N, the number of first correct answerers among whom the card
        // holder must be.
        if (code == 19) {
            return a >= 0 && a < 4 ? cards[a] : 0;
        }
        return code == 21 ? n : 0;
    }
    int32_t Count(int32_t code) const
    {
        int32_t k = 0;
        for (const auto& c : commands) {
            k += c[0] == code ? 1 : 0;
        }
        return k;
    }
    std::vector<std::array<int32_t, 3>> commands;
    int32_t cards[4] = {};
    int32_t n = 2;
};

TEST(Pressure4PMessage, ThreeSignedHalvesTravelInTheTwelveBytes)
{
    QuizComm m;
    m.m_Code = 3;
    // The low byte of each half goes first: 4321 is 0x10E1, so byte 4 is 0xE1 and byte 5 is 0x10.
    // The -1 checks the sign both ways, as it travels as 0xFFFF and has to come back as -1.
    m.PackHalves(4321, 2, -1);
    int32_t w[3];
    m.Pack(w);
    uint8_t bytes[12];
    memcpy(bytes, w, sizeof bytes);
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 4321) << "byte 4: the answer time";
    EXPECT_EQ(bytes[6] | bytes[7] << 8, 2) << "byte 6: the reaction index";
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 0xFFFF) << "byte 8: the choice";
    QuizComm back;
    back.Unpack(w);
    EXPECT_EQ(back.Half(0), 4321);
    EXPECT_EQ(back.Half(1), 2);
    EXPECT_EQ(back.Half(2), -1);
    // The fourth half was not packed and must read 0, so the sign of the -1 beside it has not
    // spread.
    EXPECT_EQ(back.Half(3), 0);
}

class Pressure4P : public testing::Test {
protected:
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        QuizPack::Question q;
        q.texts[0] = "Q";
        // Choice 0, "A", is the only correct one, which the answers sent in by other cabinets
        // below rely on.
        q.choices = {{0x1, -1, 0, "A"}, {0x0, -1, 0, "B"}, {0x0, -1, 0, "C"}, {0x0, -1, 0, "D"}};
        m_env.Questions({q}, {1});
        m_env.Panels().Mgr()->m_iQuizKind = 24;
        m_sub = new CardSub(m_env.Panels().Mgr());
        // The sub-manager is in place before the mode is built, so that whatever the mode asks
        // already reaches it.
        m_env.Panels().Mgr()->m_pSubMgr = m_sub;
        m_mode = new CQuiz4PPressure(m_env.Mode(), 1000000, 99, 0);
    }
    void TearDown() override
    {
        // m_env is a member of the fixture and is destroyed only after TearDown, so the pointer is
        // taken out of the manager while that still exists.
        m_env.Panels().Mgr()->m_pSubMgr = nullptr;
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // Puts a seat straight into the answered state without running timers or messages. SetPhase
    // also sets the phase time back to 0.
    void Answer(int32_t seat, int32_t result, int32_t time, int32_t choice)
    {
        CQuiz4PPressureMember* m = m_mode->PMember(seat);
        m->SetParam(result);
        m->m_iAnswerTime = time;
        m->m_iChoice = choice;
        m->SetPhase(4);
    }
    // The own member is 0, and the types by seat are own, remote, remote and CPU. With own member
    // 0, display position and seat are the same number.
    FourEnv m_env{0, {1, 2, 2, 3}, 1};
    CardSub* m_sub = nullptr;
    CQuiz4PPressure* m_mode = nullptr;
};

TEST_F(Pressure4P, EqualTimesRankHumanFirstThenTheNonHolderThenTheLowerScoreThenTheSeat)
{
    struct Case {
        std::array<int32_t, 4> times, cards, scores, ranks;
    };
    // A rank is the number of seats placed before this one. In the first row seat 2 leads with
    // 200, and the three seats at 300 follow as human 0, human 1 and CPU 3. In the last two rows
    // the tie stays open, so two seats share rank 1 and rank 2 is not given.
    const Case cases[] = {
        {{300, 300, 200, 300}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 3}},   // CPU seat 3 after the humans
        {{300, 300, 100, 900}, {1, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 3}},   // the holder after the other
        {{300, 300, 100, 900}, {0, 0, 0, 0}, {50, 20, 0, 0}, {2, 1, 0, 3}}, // the lower score first
        // A card value that is no holding (below 1) on either side: neither ranks before the other.
        {{300, 300, 100, 900}, {-1, 0, 0, 0}, {50, 20, 0, 0}, {1, 1, 0, 3}},
        {{300, 300, 100, 900}, {0, -1, 0, 0}, {20, 50, 0, 0}, {1, 1, 0, 3}},
    };
    for (const Case& c : cases) {
        for (int32_t s = 0; s < 4; s++) {
            Answer(s, PRES4P_CORRECT, c.times[size_t(s)], 0);
            m_sub->cards[m_mode->PMember(s)->m_iPos] = c.cards[size_t(s)];
            m_env.Match().SetScore(s, c.scores[size_t(s)]);
        }
        // Ranks are read in a second loop because each one compares a seat with the other three,
        // whose values must all be set by then.
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_EQ(m_mode->CalcSpeedRank(s, 1), c.ranks[size_t(s)]) << "seat " << s;
        }
    }
}

TEST_F(Pressure4P, ResultsScoreFiveTheCardByTheConditionAndSeparateEqualTimes)
{
    m_sub->cards[0] = 1; // the own seat holds the card
    m_sub->n = 2;
    Answer(0, PRES4P_CORRECT, 300, 0); // third correct: beyond N = 2
    Answer(1, PRES4P_CORRECT, 200, 0);
    Answer(2, PRES4P_CORRECT, 200, 0);
    Answer(3, PRES4P_WRONG, 150, 2);
    m_env.ClearScores();
    m_mode->RequestState(PRES4P_RESULTS, 0);
    m_env.Step(140);
    std::map<int32_t, int32_t> total;
    // A seat can get more than one score entry, so they are summed: seat 0 gets 5 for the answer
    // and -10 for the card, -5 together.
    for (const auto& s : m_env.Scores()) {
        total[s.seat] += s.points;
    }
    EXPECT_EQ(total[0], 5 - 10) << "correct but not within the first two: the card costs 10";
    EXPECT_EQ(total[1], 5);
    EXPECT_EQ(total[2], 5);
    EXPECT_EQ(total[3], -5);
    EXPECT_EQ(m_mode->PMember(2)->m_iAnswerTime, 201) << "the later of two equal times 1/100 s later";
    EXPECT_EQ(m_mode->PMember(0)->m_iCardResult, 2);
    const std::vector<std::string> lines = m_env.BookLines();
    EXPECT_EQ(m_env.Count(lines, "-C X"), 1);
    m_env.Step(400);
    EXPECT_EQ(m_sub->Count(53), 1) << "the card handed over";
}

TEST_F(Pressure4P, ATimeOutIsAWrongAnswerWithTheWholeLimitAndTheOptionKeepsTheCard)
{
    // The results test leaves this flag alone and counts one command 53; with it set, the count at
    // the end must be 0.
    m_env.Match()->m_LastQuiz = 1;
    // The limit of 400 frames makes a state that is not reached fail at the assertion below
    // instead of looping forever.
    for (int i = 0; i < 400 && m_mode->GetState() != PRES4P_ANSWERING; i++) {
        m_env.Step();
    }
    ASSERT_EQ(m_mode->GetState(), PRES4P_ANSWERING);
    m_mode->m_fTimeLeft = 0.5f;
    m_env.Step(2);
    EXPECT_EQ(m_mode->GetState(), PRES4P_OWN_WRONG);
    EXPECT_EQ(m_mode->Own()->m_iAnswerTime, m_mode->GetAnswerTime());
    const std::vector<QuizComm> sent = m_env.Party().SentQuiz();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().m_Code, 3);
    EXPECT_EQ(sent.back().Half(0), m_mode->GetAnswerTime());
    EXPECT_EQ(sent.back().Half(2), -1);
    // The others answer through their cabinets; the CPU by its plan.
    m_env.Party().Quiz(1, 2);
    m_env.Step();
    QuizComm a;
    // Seat 1 answers after 2.50 s with choice 0, the correct one. Seat 2 follows with 4.00 s and
    // choice 3, a wrong one.
    a.PackHalves(250, 1, 0);
    m_env.Party().Quiz(1, 2, a.m_ValueA, a.m_ValueB);
    m_env.Step();
    a.PackHalves(400, 0, 3);
    m_env.Party().Quiz(2, 3, a.m_ValueA, a.m_ValueB);
    m_env.Party().Quiz(7, 2, a.m_ValueA, a.m_ValueB); // no such seat: dropped
    m_env.Step(2000);
    EXPECT_EQ(m_mode->PMember(1)->m_iParam, PRES4P_CORRECT);
    EXPECT_EQ(m_mode->PMember(2)->m_iAnswerTime, 400);
    EXPECT_EQ(m_env.Count(m_env.BookLines(), "-T/O"), 1);
    EXPECT_EQ(m_sub->Count(53), 0) << "the option flag keeps the card";
}

} // namespace
