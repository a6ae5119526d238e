// simul4p_test.cpp -- the value exchange of the four-player quizzes whose seats answer at once (avoid,
// count, bluffing, divide), one table: the own value sent once, the first value per member kept,
// the own echo and members out of range ignored, values off the board dropped, the party master
// alone answering for the CPU seats, and the sequence time-out when a member never answers
#include <gtest/gtest.h>

#include "game/netcheckmgr.h"
#include "quiz/modes4p/amanojaku4p.h"
#include "quiz/modes4p/dividealike4p.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/modes4p/tatoudoubt4p.h"
#include "quiz/modes4p/tsumikasane4p.h"
#include "quiz/rules/amanojaku.h"
#include "quiz/rules/dividealike.h"
#include "quiz/rules/tatoudoubt.h"
#include "quiz/rules/tsumikasane.h"

namespace {

using modes4ptest::AnswerTime;
using modes4ptest::CpuParams;
using modes4ptest::FourEnv;

// Runs the same four checks on four modes, with what differs between them held in one table row:
// how to build the mode, read a member's value, set the own one, and two valid values plus an
// invalid one. Make brings a fresh environment and the mode up to the selection state; the tests
// then feed party messages, step frames and look at what was stored and sent. A stored value reads
// as -1 while the member is undecided. The mode is created under the environment's task, so its
// pointer must be renewed whenever the environment is rebuilt.
struct SimulCase {
    const char* name;
    int32_t kind, select;
    CQuiz4PBase* (*make)(PnTask* parent);
    int32_t (*get)(CQuiz4PBase* mode, int32_t member);
    void (*own)(CQuiz4PBase* mode, int32_t value);
    int32_t first, second, offBoard;
};

// The cast is unchecked: a row's get and own must name the class that its make creates.
template <class M>
M* As(CQuiz4PBase* m)
{
    return static_cast<M*>(m);
}

// The values follow the encoding of the mode: plain numbers for avoid and divide, bit masks for
// count and bluffing. In the count row 0x11 picks choices 0 and 4, and 1 << 10 is one bit past the
// ten choices Make provides.
const SimulCase kCases[] = {
    {"avoid", 17, AMANOJAKU_SELECT, [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PAmanojaku(p, 1000000, 5, 0); },
     [](CQuiz4PBase* m, int32_t i) { return As<CQuiz4PAmanojaku>(m)->m_pSystem->GetSelectID(i); },
     [](CQuiz4PBase* m, int32_t v) { As<CQuiz4PAmanojaku>(m)->m_pSystem->SetSelectID(0, v); }, 1, 2, 7},
    {"count", 19, TSUMIKASANE_SELECT,
     [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PTsumikasane(p, 1000000, 5, 0); },
     [](CQuiz4PBase* m, int32_t i) { return As<CQuiz4PTsumikasane>(m)->m_pSystem->GetSelectID(i); },
     [](CQuiz4PBase* m, int32_t v) { As<CQuiz4PTsumikasane>(m)->m_pSystem->SetSelectID(0, v); }, 0x11, 0x3, 1 << 10},
    {"bluffing", 25, TATOU_DOUBT_SELECT,
     [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PTatouDoubt(p, 1000000, 5, 0); },
     [](CQuiz4PBase* m, int32_t i) { return As<CQuiz4PTatouDoubt>(m)->m_pDoubtSystem->GetSelectID(i); },
     [](CQuiz4PBase* m, int32_t v) { As<CQuiz4PTatouDoubt>(m)->m_pDoubtSystem->SetSelectID(0, v); }, 0x5, 0x6, 1 << 6},
    {"divide", 27, DIVIDE_ALIKE_SELECT,
     [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PDivideAlike(p, 1000000, 5, 0); },
     [](CQuiz4PBase* m, int32_t i) { return As<CQuiz4PDivideAlike>(m)->m_pDivideSystem->GetSelectID(i); },
     [](CQuiz4PBase* m, int32_t v) { As<CQuiz4PDivideAlike>(m)->m_pDivideSystem->SetSelectID(0, v); }, 1,
     CDivideAlikeSystem::PASS, 9},
};

class Simul4P : public testing::TestWithParam<SimulCase> {
protected:
    void Make(int32_t master)
    {
        // The parameters were built on the environment's panels, so they go first. Both are gone
        // before a new environment is built, which lets one test call Make twice.
        m_cpu.reset();
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, master);
        QuizPack::Question q;
        q.texts[0] = "Q";
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back({i < 5 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
        }
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = GetParam().kind;
        GameMgr_StandIn().quizKind2 = GetParam().kind;
        QuizMgr_SetQuizLevel(0);
        m_cpu = std::make_unique<CpuParams>(m_env->Panels().Top(), std::map<int32_t, int32_t>{{78, 100}, {83, 2}});
        m_mode = GetParam().make(m_env->Mode());
        // The mode reaches its selection state by itself; the bound turns one that does not get
        // there into a failure instead of an endless loop.
        for (int i = 0; i < 3000 && m_mode->GetState() != GetParam().select; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), GetParam().select);
    }
    void TearDown() override
    {
        m_cpu.reset();
        m_env.reset();
    }
    int32_t Get(int32_t member) { return GetParam().get(m_mode, member); }
    // Counts the sent messages with value code 3 that name the member, so a repeated send shows up
    // as 2.
    int32_t SentFor(int32_t member)
    {
        int32_t n = 0;
        for (const QuizComm& m : m_env->Party().SentQuiz()) {
            n += m.m_Code == 3 && m.m_ValueA == member ? 1 : 0;
        }
        return n;
    }

    AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    std::unique_ptr<CpuParams> m_cpu;
    CQuiz4PBase* m_mode = nullptr;
};

TEST_P(Simul4P, TheFirstValuePerMemberStandsAndTheOwnEchoAndStrangersAreIgnored)
{
    const SimulCase& c = GetParam();
    Make(1);
    m_env->Party().Quiz(1, 3, 1, c.first);
    m_env->Step();
    EXPECT_EQ(Get(1), c.first) << "a member's first value";
    m_env->Party().Quiz(1, 3, 1, c.second);
    m_env->Step();
    EXPECT_EQ(Get(1), c.first) << "a later one changes nothing";
    m_env->Party().Quiz(1, 3, 0, c.first);
    m_env->Step();
    EXPECT_EQ(Get(0), -1) << "the own member comes from this cabinet only";
    // These numbers lie outside 0 to 3, where Decode refuses them before they can reach the rule
    // system; the checks that follow show that the run goes on undisturbed.
    for (int32_t member : {4, -1, 100000}) {
        m_env->Party().Quiz(1, 3, member, c.first);
        m_env->Step();
    }
    m_env->Party().Quiz(1, 3, 2, c.offBoard);
    m_env->Step();
    EXPECT_EQ(Get(2), -1) << "a value off the board is dropped";
    m_env->Party().Quiz(1, 3, 3, c.first, 77);
    m_env->Step();
    EXPECT_EQ(Get(3), -1) << "a message of another quiz is dropped";

    c.own(m_mode, c.second);
    // Forty frames leave room for a repeated send to show up in the count.
    m_env->Step(40);
    EXPECT_EQ(SentFor(0), 1) << "the own value goes out once";
    EXPECT_EQ(SentFor(1), 0) << "a remote human's value is its cabinet's";
}

TEST_P(Simul4P, OnlyThePartyMasterAnswersForTheCpuSeats)
{
    // The flag doubles as the expected count: one send per CPU seat as master, none otherwise.
    for (int32_t master : {1, 0}) {
        SCOPED_TRACE(master ? "this cabinet the master" : "another cabinet the master");
        Make(master);
        GetParam().own(m_mode, GetParam().first);
        // Member 1 is a remote human, so its value is fed in by hand; members 2 and 3 are the CPU
        // seats.
        m_env->Party().Quiz(1, 3, 1, GetParam().first);
        m_env->Step(700);
        EXPECT_EQ(SentFor(2), master);
        EXPECT_EQ(SentFor(3), master);
        if (master) {
            EXPECT_NE(Get(2), -1) << "stored when it came back";
            EXPECT_NE(Get(3), -1);
        }
    }
}

TEST_P(Simul4P, AMemberThatNeverAnswersEndsInTheSequenceTimeOut)
{
    Make(1);
    GetParam().own(m_mode, GetParam().first);
    // Member 1 gets no value, so the wait can end only through the time-out. The loop stops once a
    // down reason is set, or after 3000 frames.
    for (int i = 0; i < 3000 && m_env->Party().DownReason() == -1; i++) {
        m_env->Step();
    }
    EXPECT_EQ(m_env->Party().DownReason(), NETDOWN_QUIZ_SEQTIMEOUT);
    EXPECT_EQ(m_mode->GetState(), GetParam().select) << "still waiting for member 1";
}

TEST_P(Simul4P, OutsideTheGameModeMembersOneToThreeAreThisCabinetsCpus)
{
    m_cpu.reset();
    m_env.reset();
    m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 1);
    // Entered before the mode is constructed, because a constructor may already ask for the game
    // mode, as the bluffing one does for its times.
    m_env->Panels().Screen().Controller()->Enter(MODE_ATTRACT, 0);
    QuizPack::Question q;
    q.texts[0] = "Q";
    for (int32_t i = 0; i < 10; i++) {
        q.choices.push_back({i < 5 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
    }
    m_env->Questions({q}, {1});
    m_env->Panels().Mgr()->m_iQuizKind = GetParam().kind;
    GameMgr_StandIn().quizKind2 = GetParam().kind;
    m_mode = GetParam().make(m_env->Mode());
    m_env->Step(1500);
    for (int32_t m = 1; m < 4; m++) {
        EXPECT_NE(Get(m), -1) << "member " << m << ", a remote human in the seat table";
    }
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, Simul4P, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SimulCase>& i) { return std::string(i.param.name); });

} // namespace
