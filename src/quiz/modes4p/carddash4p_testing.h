// carddash4p_testing.h -- what the tests of the card dashes (four-player and doubles) share: the
// card tables written for the real loader, the sample question, and readers of the card set, the
// messages sent and the score changes
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "devices/touchpanel.h"
#include "gameparam/gameparam_testing.h"
#include "gameparamwriter.h"
#include "host/sysroot.h"
#include "quiz/modes4p/carddash4p.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/answerpanel.h"
#include "testing/testing.h"

namespace dashtest {

struct Tables {
    std::array<int32_t, 7> count = {0, 0, 1, 0, 0, 0, 0}; // 4 cards
    std::array<int32_t, 3> correct = {1, 0, 0};           // one meets the condition
    int32_t appear = -1;                                  // no first-card rule
    int32_t penalty = 0;
    int32_t rights = 2; // in every column: each kind reads its own
};

// The card tables of every league, read by the real loader from a written parameter file.
inline void WriteTables(const Tables& t)
{
    using Rows = std::vector<std::vector<int32_t>>;
    const std::vector<int32_t> count(t.count.begin(), t.count.end());
    Rows correct, penalty(6, std::vector<int32_t>(6, t.penalty)), rights(6, std::vector<int32_t>(5, t.rights));
    for (int32_t i = 0; i < 3; i++) {
        correct.push_back(std::vector<int32_t>(7, t.correct[size_t(i)]));
    }
    QuizPack::GameParamIni ini;
    ini.bodies = {
        {"CardDashTotalNumRate_Tbl", QuizPack::GameParamRows(Rows(6, count))},
        {"CardDashCorrectNumRate_Tbl", QuizPack::GameParamRows(correct)},
        {"CardDashCAAppearRate_Tbl", QuizPack::GameParamRows({std::vector<int32_t>(6, t.appear)})},
        {"CardDashPenalty_Tbl", QuizPack::GameParamRows(penalty)},
        {"HayaoshiAnsNum_Tbl", QuizPack::GameParamRows(rights)},
    };
    wztest::WriteFile(SysRoot_Path("/shipped.ini"), ini.Build());
    ASSERT_EQ(paramtest::ReadShipped("/shipped.ini"), 1);
}

// Cards "W0".."W5" that miss the condition "果物" and "C0", "C1" that meet it.
inline QuizPack::Question Question()
{
    QuizPack::Question q;
    q.texts[0] = "次のうち、\n果物を選びなさい。";
    for (int32_t i = 0; i < 6; i++) {
        q.choices.push_back({0x0, -1, 0, "W" + std::to_string(i)});
    }
    q.choices.push_back({0x1, -1, 0, "C0"});
    q.choices.push_back({0x1, -1, 0, "C1"});
    return q;
}

inline void StepTo(modes4ptest::FourEnv& env, CQuiz4PCardDash* mode, int32_t state, int limit = 3000)
{
    for (int i = 0; i < limit && mode->GetState() != state; i++) {
        env.Step();
    }
    ASSERT_EQ(mode->GetState(), state);
}

inline std::vector<std::string> Cards(CQuiz4PCardDash* mode)
{
    std::vector<std::string> out;
    CQuizQuestion& q = mode->m_pPanel->m_Question;
    for (int32_t i = 0; i < q.GetChoiceCount(); i++) {
        out.push_back(q.GetChoice(i)->GetText());
    }
    return out;
}

// A card-count case of the weight tables: counts, seed, and the cards and correct ones drawn.
struct CountCase {
    const char* name;
    std::array<int32_t, 7> count;
    std::array<int32_t, 3> correct;
    int32_t seed;
    int32_t cards, target;
};

// The drawn set against a case: N and M, as many correct cards as asked (two exist), the condition.
inline void ExpectCounts(CQuiz4PCardDash* mode, const CountCase& c)
{
    EXPECT_EQ(mode->m_iCardCount, c.cards);
    EXPECT_EQ(mode->m_iCorrectTarget, c.target);
    const std::vector<std::string> cards = Cards(mode);
    ASSERT_EQ(int32_t(cards.size()), c.cards);
    int32_t correct = 0;
    for (const std::string& s : cards) {
        correct += s[0] == 'C' ? 1 : 0;
    }
    EXPECT_EQ(correct, std::min(c.target, 2));
    EXPECT_STREQ(mode->m_Condition.GetText(), "果物");
}

// The current card made one that meets the condition (1) or not (0), every other one not.
inline void CardIs(CQuiz4PCardDash* mode, int32_t correct)
{
    CQuizQuestion& q = mode->m_pPanel->m_Question;
    for (int32_t i = 0; i < q.GetChoiceCount(); i++) {
        q.GetChoice(i)->m_uFlags = i == mode->m_iCardIndex && correct != 0 ? CQuizChoice::kCorrect : 0;
    }
}

// A seat's cabinet reports message code 10 or 11 for the current card.
inline void Indexed(modes4ptest::FourEnv& env, CQuiz4PCardDash* mode, int32_t seat, int32_t code)
{
    env.Party().Quiz(seat, code, mode->m_iCardIndex | GameMgr2_GetQuizNo() << 16);
}

inline std::vector<int32_t> SentCodes(modes4ptest::FourEnv& env)
{
    std::vector<int32_t> out;
    for (const QuizComm& m : env.Party().SentQuiz()) {
        out.push_back(m.m_Code);
    }
    return out;
}

// The score changes as (seat, points, effect).
inline std::vector<std::array<int32_t, 3>> ScoreCalls(const modes4ptest::FourEnv& env)
{
    std::vector<std::array<int32_t, 3>> out;
    for (const auto& c : env.Scores()) {
        out.push_back({c.seat, c.points, c.effect});
    }
    return out;
}

// A case of the local places: each seat's take time (negative: none), CPU flag and place already
// held, and the places wanted.
struct PlaceCase {
    std::array<int32_t, 4> time, cpu, held;
    std::array<int32_t, 4> want;
};

// The fixture both card dashes' tests build on: the environment, the mode and the readers.
template <class Mode>
class Fixture : public testing::Test {
protected:
    // The party of the given seats around own member `own`, the tables written, the question loaded.
    virtual void Build(std::array<int32_t, 4> types, int32_t own, const Tables& t, int32_t master) = 0;
    // Each case's tables drawn from its seed in the load state (one cabinet, one remote, two CPUs).
    void ExpectCountCases(const std::vector<CountCase>& cases)
    {
        for (const CountCase& c : cases) {
            SCOPED_TRACE(c.name);
            Tables t;
            t.count = c.count;
            t.correct = c.correct;
            Build({1, 2, 3, 3}, 0, t, 1);
            Make(c.seed);
            m_env->Step();
            EXPECT_EQ(m_mode->GetState(), m_mode->StateOf(DASH4P_LOAD));
            ExpectCounts(m_mode, c);
        }
    }
    Mode* Make(int32_t seed = 1000, int32_t tutorial = 0)
    {
        m_mode = new Mode(m_env->Mode(), 1000000, seed, tutorial);
        m_env->Panels().Mgr()->m_iQuizEnded = 0; // a quiz task runs
        return m_mode;
    }
    // The case's times, CPU flags and held places set on the four members.
    void SetPlaceCase(const PlaceCase& c)
    {
        for (int32_t s = 0; s < 4; s++) {
            CQuiz4PCardDashMember* m = m_mode->DMember(s);
            m->m_iTakeTime = c.time[size_t(s)];
            m->m_iCpu = c.cpu[size_t(s)];
            m->m_iPlace = c.held[size_t(s)];
        }
    }
    void StepTo(int32_t state, int limit = 3000) { dashtest::StepTo(*m_env, m_mode, state, limit); }
    std::vector<std::string> Cards() { return dashtest::Cards(m_mode); }
    void CardIs(int32_t correct) { dashtest::CardIs(m_mode, correct); }
    void Indexed(int32_t seat, int32_t code) { dashtest::Indexed(*m_env, m_mode, seat, code); }
    void Devices()
    {
        TouchPanel_Destroy();
        m_env->Panels().Screen().UseDevices();
    }
    void Touch() { m_env->Panels().Screen().Press(wztest::SWITCH_A, 1); }
    std::vector<int32_t> SentCodes() { return dashtest::SentCodes(*m_env); }
    std::vector<std::array<int32_t, 3>> ScoreCalls() { return dashtest::ScoreCalls(*m_env); }

    std::unique_ptr<modes4ptest::FourEnv> m_env;
    Mode* m_mode = nullptr;
};

} // namespace dashtest
