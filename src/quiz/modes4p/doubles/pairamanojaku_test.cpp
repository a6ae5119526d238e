// pairamanojaku_test.cpp -- the doubles avoid-the-same-answer quiz frame by frame: the points of
// shared, overlapped, lone and timed-out picks, the states in order, a dropped seat answering for
// itself, received messages checked, and a tutorial that sends and scores nothing
#include "quiz/modes4p/doubles/pairamanojaku.h"

#include <gtest/gtest.h>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/tatou.h"

namespace {

using modes4ptest::FourEnv;

class PairAmanojakuMode : public testing::Test {
protected:
    // Own member 0 with three remote humans; side 0 (the own pair avoids) or 1.
    void Make(int32_t side = 0, int32_t tutorial = 0, int32_t own = 0, std::array<int32_t, 4> types = {1, 2, 2, 2})
    {
        m_mode = nullptr;
        m_cpu.reset();
        m_env.reset();
        m_env = std::make_unique<FourEnv>(own, types, own == 0 ? 1 : 0);
        m_env->Game().m_MyMemberNo = own; // the doubles positions from the own member
        m_cpu = std::make_unique<modes4ptest::CpuParams>(m_env->Panels().Top(),
                                                         std::map<int32_t, int32_t>{{155, 50}, {156, 3}});
        Game_SetGameType(7);
        QuizPack::Question q;
        q.texts[0] = "Q";
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back({i < 5 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
        }
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 32;
        m_env->SetQuizKind(32);
        for (int32_t& t : g_pGameParam->W_AnswerBaseTime_Tbl) {
            t = 1000; // every doubles kind: 600 frames
        }
        QuizMgr_CreateSubObject(32);
        for (int32_t i = 0; i <= side; i++) {
            QuizMgr_SubCommand(1, 0, 0); // question starts: the first gives member 0's pair the avoiding side
        }
        m_mode = new CQuizPairAmanojaku(m_env->Mode(), 1000000, 77, tutorial);
    }
    void StepTo(int32_t state, int limit = 3000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    // The n-th correct (or wrong) choice of the loaded question.
    int32_t Choice(bool correct, int32_t n = 0)
    {
        for (int32_t i = 0; i < m_mode->ChoiceCount(); i++) {
            if (m_mode->ChoiceCorrect(i) == correct && n-- == 0) {
                return i;
            }
        }
        return -1;
    }
    // A remote member's pick as its cabinet sends it (code 0 correct, 1 wrong, 2 time out).
    void Remote(int32_t member, int32_t choice)
    {
        if (choice < 0) {
            m_env->Party().Quiz(member, 2);
        } else {
            m_env->Party().Quiz(member, m_mode->ChoiceCorrect(choice) ? 0 : 1, choice | 1 << 8 | 300 << 16);
        }
        m_env->Step();
    }
    void Own(int32_t choice)
    {
        if (choice < 0) {
            m_mode->m_fTimeLeft = 0.0f;
        } else {
            m_mode->Panel()->Select(choice);
        }
        m_env->Step();
    }
    int32_t ScoreOf(int32_t seat) { return GameMgr2_GetScore(seat); }

    modes4ptest::AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    std::unique_ptr<modes4ptest::CpuParams> m_cpu;
    CQuizPairAmanojaku* m_mode = nullptr;
};

constexpr int32_t T = -1; // a time-out

TEST_F(PairAmanojakuMode, PointsOfSharedOverlappedLoneAndTimedOutPicks)
{
    struct Case {
        const char* name;
        int32_t side;
        // picks by member: 'a'/'b' correct choices, 'w'/'x'/'y' wrong ones, 'T' a time-out
        std::array<char, 4> picks;
        std::array<int32_t, 4> scores;
    };
    const Case cases[] = {
        {"shared and unblocked", 0, {'a', 'a', 'w', 'x'}, {15, 15, -5, -5}},
        {"shared and overlapped", 0, {'a', 'a', 'a', 'w'}, {5, 5, 5, -5}},
        {"second blocker overlaps", 0, {'a', 'a', 'w', 'a'}, {5, 5, -5, 5}},
        {"lone correct, partner wrong", 0, {'a', 'w', 'x', 'y'}, {10, -5, -5, -5}},
        {"two correct apart", 0, {'a', 'b', 'x', 'y'}, {10, 10, -5, -5}},
        {"one of two overlapped", 0, {'a', 'b', 'b', 'y'}, {10, 5, 5, -5}},
        {"both time out", 0, {'T', 'T', 'w', 'x'}, {-5, -5, -5, -5}},
        {"the other pair avoids", 1, {'w', 'x', 'a', 'a'}, {-5, -5, 15, 15}},
        {"the other pair blocked", 1, {'a', 'w', 'a', 'a'}, {5, -5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.side);
        StepTo(PAIRAMA_ANSWER);
        auto pick = [&](char p) {
            switch (p) {
            case 'a': return Choice(true, 0);
            case 'b': return Choice(true, 1);
            case 'w': return Choice(false, 0);
            case 'x': return Choice(false, 1);
            case 'y': return Choice(false, 2);
            default: return T;
            }
        };
        ASSERT_GE(Choice(true, 1), 0);
        ASSERT_GE(Choice(false, 2), 0);
        for (int32_t m = 1; m < 4; m++) {
            Remote(m, pick(c.picks[size_t(m)]));
        }
        Own(pick(c.picks[0]));
        StepTo(PAIRAMA_SCORE);
        for (int i = 0; i < 800; i++) {
            m_env->Step();
        }
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(ScoreOf(m), c.scores[size_t(m)]) << "member " << m;
        }
        for (const auto& s : m_env->Scores()) {
            EXPECT_EQ(s.effect, -1);
        }
    }
}

TEST_F(PairAmanojakuMode, BothAvoidersTimedOutLeaveTheBlockersWithoutAFailureMark)
{
    Make(0);
    StepTo(PAIRAMA_ANSWER);
    Remote(1, T);
    Remote(2, Choice(false, 0));
    Remote(3, Choice(false, 1));
    Own(T);
    StepTo(PAIRAMA_SCORE);
    // Reaction 15 (code 8120) is the blockers' failure: none on positions 2 and 3.
    for (int32_t slot : {72, 73}) {
        for (int32_t code : m_env->Codes(slot)) {
            EXPECT_NE(code, 8120) << "slot " << slot;
        }
    }
}

TEST_F(PairAmanojakuMode, StatesRunInOrderWithTheirFramesAndTheLogLines)
{
    Make(0);
    std::vector<std::pair<int32_t, int>> entered; // state, frame
    int frame = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; i++, frame++) {
            if (entered.empty() || entered.back().first != m_mode->GetState()) {
                entered.push_back({m_mode->GetState(), frame});
            }
            if (m_mode->GetState() == PAIRAMA_ANSWER && m_mode->GetStateTime() > 10.0f &&
                !m_mode->Panel()->m_bDecided) {
                Remote(1, Choice(true, 0));
                Remote(2, Choice(false, 0));
                Remote(3, Choice(false, 1));
                m_mode->Panel()->Select(Choice(true, 0));
            }
            m_env->Step();
        }
    };
    run(1500);
    std::vector<int32_t> states;
    for (const auto& e : entered) {
        states.push_back(e.first);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{0, 222, 223, 224, 225, 226, 227}));
    // The banner opens on its first frame, the sound 10 later, the request 150 after it; the pause 20.
    ASSERT_GE(entered.size(), 4u);
    EXPECT_EQ(entered[2].second - entered[1].second, 161);
    EXPECT_EQ(entered[3].second - entered[2].second, 22); // after 20, requested for the next frame
    const std::vector<std::string> lines = m_env->BookLines();
    const std::string c0 = std::to_string(Choice(true, 0));
    EXPECT_EQ(m_env->Count(lines, "-R 0," + c0 + ",O,N,P"), 1);
    EXPECT_EQ(m_env->Count(lines, "-R 1," + c0 + ",O,N,P"), 1);
    EXPECT_EQ(m_env->Count(lines, "-R 2," + std::to_string(Choice(false, 0)) + ",X,-,-") +
                  m_env->Count(lines, "-R 2," + std::to_string(Choice(false, 0)) + ",X,F,-"),
              1);
    // The own decision went out as code 0 with the choice in the low byte.
    bool sent = false;
    for (const QuizComm& q : m_env->Party().SentQuiz()) {
        sent = sent || (q.m_Code == 0 && (q.m_ValueA & 0xFF) == Choice(true, 0));
    }
    EXPECT_TRUE(sent);
}

TEST_F(PairAmanojakuMode, ARemoteSeatThatDropsIsAnsweredForAndTheWaitEnds)
{
    Make(0);
    StepTo(PAIRAMA_ANSWER);
    Remote(1, Choice(true, 0));
    Remote(2, Choice(false, 0));
    Own(Choice(true, 0));
    StepTo(PAIRAMA_WAIT);
    m_env->Step(1200);
    EXPECT_EQ(m_mode->GetState(), PAIRAMA_WAIT) << "no time limit of its own";
    m_env->Game().m_Seat[3].m_iPlayerType = 3; // the member left: a CPU from now on
    StepTo(PAIRAMA_CHECK, 1500);
    auto* m3 = static_cast<CQuizPairAmanojakuMember*>(m_mode->Member(3));
    EXPECT_EQ(m3->m_iDropped, 1);
    EXPECT_EQ(m3->m_iPhase, 2);
    EXPECT_GE(m3->m_iChoice, 0);
    EXPECT_EQ(m_mode->ChoiceCorrect(m3->m_iChoice), m3->m_bCpuCorrect != 0);
}

TEST_F(PairAmanojakuMode, ReceivedMessagesFromTheOwnSeatOrOutsideTheSeatsAreIgnored)
{
    Make(0);
    StepTo(PAIRAMA_ANSWER);
    QuizComm m;
    m.m_Code = 0;
    m.m_ValueA = 3 | 1 << 8;
    for (int32_t sender : {0, 4, 255}) {
        m.m_Sender = uint8_t(sender);
        m_mode->ApplyMessage(m);
    }
    for (int32_t s = 0; s < 4; s++) {
        EXPECT_EQ(m_mode->Member(s)->m_iPhase, 1) << s;
    }
    // A choice beyond the question is clamped where it indexes it.
    m.m_Sender = 2;
    m.m_ValueA = 250 | 1 << 8;
    m_mode->ApplyMessage(m);
    auto* m2 = static_cast<CQuizPairAmanojakuMember*>(m_mode->Member(2));
    EXPECT_EQ(m2->m_iPhase, 2);
    EXPECT_EQ(m2->ChoiceIndex(), m_mode->ChoiceCount() - 1);
}

// The cabinets of members 0 and 1 against two CPU seats: the same CPU picks, times and scores on
// both, and the shared generator as it was around every CPU draw.
TEST_F(PairAmanojakuMode, TwoCabinetsAgreeOnTheCpuSeatsAndTheScores)
{
    struct Outcome {
        std::array<int32_t, 4> scores;
        std::array<int32_t, 2> choices, times;
    };
    std::vector<Outcome> outcomes;
    for (int32_t own : {0, 1}) {
        SCOPED_TRACE(own);
        std::array<int32_t, 4> types = {2, 2, 3, 3};
        types[size_t(own)] = 1;
        Make(0, 0, own, types);
        StepTo(PAIRAMA_ANSWER);
        const int32_t mine = Choice(true, own), partner = Choice(true, 1 - own);
        m_env->Party().Quiz(1 - own, m_mode->ChoiceCorrect(partner) ? 0 : 1, partner | 1 << 8 | 300 << 16);
        m_env->Step();
        Own(mine);
        StepTo(PAIRAMA_CHECK, 1500);
        Outcome o{};
        for (int32_t m = 2; m < 4; m++) {
            auto* c = static_cast<CQuizPairAmanojakuMember*>(m_mode->Member(m));
            o.choices[size_t(m - 2)] = c->m_iChoice;
            o.times[size_t(m - 2)] = c->m_iAnswerTime;
            EXPECT_EQ(m_mode->ChoiceCorrect(c->m_iChoice), c->m_bCpuCorrect != 0);
        }
        for (int i = 0; i < 1500; i++) {
            m_env->Step();
        }
        for (int32_t m = 0; m < 4; m++) {
            o.scores[size_t(m)] = ScoreOf(m);
        }
        outcomes.push_back(o);
    }
    EXPECT_EQ(outcomes[0].choices, outcomes[1].choices);
    EXPECT_EQ(outcomes[0].times, outcomes[1].times);
    EXPECT_EQ(outcomes[0].scores, outcomes[1].scores);
    EXPECT_NE(outcomes[0].scores, (std::array<int32_t, 4>{})) << "the question was scored";
}

TEST_F(PairAmanojakuMode, CpuDrawsLeaveTheSharedGeneratorAsFound)
{
    Make(0, 0, 0, {1, 2, 3, 3});
    StepTo(PAIRAMA_ANSWER);
    auto* c = static_cast<CQuizPairAmanojakuMember*>(m_mode->Member(2));
    ASSERT_EQ(c->m_iPhase, 1);
    jbSetRandomSeed(777);
    c->Setup(m_mode, 2, 2, 1, 0, c->m_iSeed); // the time and correctness draws
    EXPECT_EQ(jbSetRandomSeed(777), 777u);
    c->m_fPhaseTime = 60.0f * 60.0f; // well past its answer time
    c->Update();                     // the choice draws
    ASSERT_EQ(c->m_iPhase, 2);
    EXPECT_EQ(jbSetRandomSeed(0), 777u);
    // The pick is the seat's own seeded stream: the first choice of the drawn correctness.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(c->m_iSeed)));
    int32_t pick = -1;
    for (int32_t i = 0; i < 10000; i++) {
        pick = int32_t(jbRandomInt(uint32_t(m_mode->ChoiceCount())));
        if (m_mode->ChoiceCorrect(pick) == (c->m_bCpuCorrect != 0)) {
            break;
        }
    }
    jbSetRandomSeed(saved);
    EXPECT_EQ(c->m_iChoice, pick);
}

TEST_F(PairAmanojakuMode, TheOtherPairsPicksStayHiddenUntilRevealedAndTimeOutsSaySo)
{
    Make(1); // the other pair avoids
    StepTo(PAIRAMA_ANSWER);
    Remote(1, T);
    Remote(2, Choice(true, 0));
    Remote(3, Choice(false, 0));
    auto* partner = static_cast<CQuizPairAmanojakuMember*>(m_mode->Member(1));
    auto* rival = static_cast<CQuizPairAmanojakuMember*>(m_mode->Member(2));
    EXPECT_STREQ(partner->AnswerText(), "TIME OVER");
    EXPECT_EQ(std::string(rival->AnswerText()), modes4ptest::Sjis(u8"？？？"));
    Own(Choice(true, 1));
    StepTo(PAIRAMA_SCORE);
    EXPECT_STREQ(rival->AnswerText(), m_mode->ChoiceText(Choice(true, 0))) << "revealed for the scores";
}

TEST_F(PairAmanojakuMode, ATutorialSendsAndScoresNothing)
{
    tuttest::Run(1, 32);
    Make(0, 1);
    StepTo(PAIRAMA_TUTORIAL);
    for (int i = 0; i < 4000; i++) {
        m_env->Step();
    }
    EXPECT_GE(m_mode->m_iSubStep, 26) << "the script ran to its end";
    EXPECT_TRUE(m_env->Party().SentQuiz().empty());
    EXPECT_TRUE(m_env->Scores().empty());
    tuttest::Run(0, 0);
}

} // namespace
