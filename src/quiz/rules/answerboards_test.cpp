// answerboards_test.cpp -- the turn survival, multiple-answer count and bluffing boards: the bluff's
// correct count by its draw, long questions filled past the 64th choice, and selections from other
// cabinets refused or cut
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/param/gameparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/tatoudoubt.h"
#include "quiz/rules/tatouturn.h"
#include "quiz/rules/tsumikasane.h"

namespace {

using modes4ptest::FourEnv;

void MakeQuestion(CQuizQuestion* q, int32_t n, const std::set<int32_t>& correct)
{
    q->Clear();
    q->SetText("QUESTION");
    q->SetChoiceCount(n);
    for (int32_t i = 0; i < n; i++) {
        q->GetChoice(i)->SetText(("C" + std::to_string(i)).c_str());
        q->GetChoice(i)->m_uFlags = correct.count(i) != 0 ? CQuizChoice::kCorrect : 0;
    }
}

class AnswerBoards : public testing::Test {
protected:
    void SetUp() override { g_pGameParam = new GameParam(); }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
};

TEST_F(AnswerBoards, BluffCorrectCountFollowsItsDrawAndTheQuestionsCorrectChoices)
{
    // The first draw of the seeded stream, taken here from the generator itself.
    const std::map<int32_t, int32_t> want = {{45, 3}, {46, 4}, {80, 4}, {81, 5}, {96, 5}, {97, 6}};
    std::map<int32_t, int32_t> seedOf;
    for (int32_t seed = 1; seedOf.size() < want.size() && seed < 100000; seed++) {
        jbSetRandomSeed(uint64_t(int64_t(seed)));
        const int32_t r = int32_t(jbRandomInt(100));
        if (want.count(r) != 0 && seedOf.count(r) == 0) {
            seedOf[r] = seed;
        }
    }
    ASSERT_EQ(seedOf.size(), want.size());
    CQuizQuestion many, two;
    MakeQuestion(&many, 12, {0, 1, 2, 3, 4, 5});
    MakeQuestion(&two, 12, {3, 9});
    for (const auto& [r, count] : want) {
        auto* d = new CTatouDoubtSystem(m_env.Mode());
        d->SetQuestion(&many, seedOf[r], 0);
        EXPECT_EQ(d->m_iCorrectNum, count) << "draw " << r;
        EXPECT_EQ(d->GetCorrectNum(), count) << "draw " << r;
        auto* t = new CTatouDoubtSystem(m_env.Mode());
        t->SetQuestion(&two, seedOf[r], 0);
        EXPECT_EQ(t->m_iCorrectNum, 2) << "two correct choices: two correct places, draw " << r;
        EXPECT_EQ(t->GetCorrectNum(), 2);
    }
}

TEST_F(AnswerBoards, LongQuestionsOfferChoicesBeyondTheSixtyFourth)
{
    // Every correct choice sits at 70 or later.
    std::set<int32_t> late;
    for (int32_t c = 70; c < 100; c++) {
        late.insert(c);
    }
    CQuizQuestion q;
    MakeQuestion(&q, 100, late);
    auto correctText = [](const char* text) { return std::stoi(std::string(text).substr(1)) >= 70; };
    auto* t = new CTatouTurnSystem(m_env.Mode());
    t->SetQuestion(&q, 17, 0);
    for (int32_t s = 0; s < t->m_iChoiceNum; s++) {
        EXPECT_EQ(correctText(t->m_Choice[s].m_szText), t->m_Choice[s].m_iCorrect != 0) << "turn " << s;
        EXPECT_EQ(t->m_Choice[s].m_iChoiceIndex >= 70, t->m_Choice[s].m_iCorrect != 0) << "turn " << s;
    }
    auto* k = new CTsumikasaneSystem(m_env.Mode());
    k->SetQuestion(&q, 17, 0);
    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(&q, 17, 0);
    EXPECT_GE(d->m_iCorrectNum, 3);
    for (int32_t s = 0; s < k->m_iChoiceNum; s++) {
        EXPECT_EQ(correctText(k->m_Choice[s].m_szText), k->m_Choice[s].m_iCorrect != 0) << "count " << s;
    }
    for (int32_t s = 0; s < d->m_iChoiceNum; s++) {
        EXPECT_EQ(correctText(d->m_Choice[s].m_szText), d->m_Choice[s].m_iCorrect != 0) << "bluff " << s;
    }
}

TEST_F(AnswerBoards, SelectionsFromOtherCabinetsAreRefusedOrCut)
{
    auto* t = new CTatouTurnSystem(m_env.Mode());
    t->SetQuestion(nullptr, 1, 1);
    t->SetTurn(2);
    for (int32_t bad : {-1, 9, 100, -8}) {
        t->SetSelectID(2, bad);
        EXPECT_EQ(t->GetSelectID(2), -1) << bad;
    }
    EXPECT_EQ(t->CountRemaining(-1), 8) << "no slot opened by a refused value";
    t->Judge();
    EXPECT_EQ(t->m_iResult[2], 3) << "an undecided turn member reads no slot";
    t->SetSelectID(2, 7);
    EXPECT_EQ(t->GetSelectID(2), 7);

    auto* k = new CTsumikasaneSystem(m_env.Mode());
    k->SetQuestion(nullptr, 1, 1); // ten places
    const struct {
        int32_t sent, kept;
    } masks[] = {{0x7FFF, 0x3FF}, {0x401, 0x1}, {0x400, 0}, {-1, -1}, {0x15, 0x15}};
    for (const auto& m : masks) {
        k->m_iSelectID[1] = -1;
        k->SetSelectID(1, m.sent);
        EXPECT_EQ(k->GetSelectID(1), m.kept) << m.sent;
    }
    EXPECT_EQ(k->GetCorrectCount(1, 0), 3);

    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(nullptr, 1, 1); // six places
    d->SetSelectID(1, 0x1C1);
    EXPECT_EQ(d->GetSelectID(1), 0x1);
    for (int32_t bad : {-1, 4, 99}) {
        d->SetDoubtSelectID(1, bad);
        EXPECT_EQ(d->GetDoubtSelectID(1), -1) << bad;
    }
    d->SetDoubtSelectID(1, 3);
    EXPECT_EQ(d->GetDoubtSelectID(1), 3);
}

} // namespace
