// family_test.cpp -- the quiz sub-manager family: the class of each kind, replacement and deletion
#include <gtest/gtest.h>

#include <functional>

#include "quiz/submgr/bakuha.h"
#include "quiz/submgr/bombroulette.h"
#include "quiz/submgr/inflation.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "quiz/submgr/pairsubmgr.h"
#include "quiz/submgr/pressure.h"
#include "quiz/submgr/technical.h"
#include "quiz/submgr/yamawake.h"

namespace {

using subtest::SubEnv;

// The cast also accepts classes derived from T and gives false for null. A penalty display would
// therefore pass as CTechnicalSubMgr, which is why kind 10 is checked against the derived class as
// well.
template <class T>
bool Is(const CQuizSubMgr* s)
{
    return dynamic_cast<const T*>(s) != nullptr;
}

TEST(SubMgrFamily, EachKindGetsItsClass)
{
    SubEnv env;
    const struct {
        std::vector<int32_t> kinds;
        std::function<bool(const CQuizSubMgr*)> is;
        const char* name;
    } cases[] = {
        {{2}, Is<CBakuhaSubMgr>, "explosion field"},
        {{8}, Is<CInflationSubMgr>, "point counter"},
        {{16, 20, 21, 22, 28, 35, 38, 39, 40}, Is<CKachikoshiSubMgr>, "penalty displays"},
        {{24}, Is<CPressureSubMgr>, "prize cards"},
        {{26}, Is<CBombRouletteSubMgr>, "bomb roulette"},
        {{27}, Is<CYamawakeSubMgr>, "divide"},
        {{32}, Is<CPairAmanojakuSubMgr>, "avoiding side"},
        {{33}, Is<CPairTsumikasaneSubMgr>, "stacking"},
        {{34}, Is<CPairBakuhaSubMgr>, "doubles explosion"},
    };
    for (const auto& c : cases) {
        for (int32_t kind : c.kinds) {
            // Creation answers 1 and replaces the sub-manager of the kind before, so the whole
            // table runs in one environment with no deletion in between.
            ASSERT_EQ(QuizMgr_CreateSubObject(kind), 1);
            EXPECT_TRUE(c.is(env.Mgr()->m_pSubMgr)) << kind << " " << c.name;
            EXPECT_EQ(env.Mgr()->m_pSubMgr->GetParent(), env.Mgr()) << "a child of the quiz manager";
        }
    }
    // Kind 10 is the technical class itself, not the penalty displays built on it.
    QuizMgr_CreateSubObject(10);
    EXPECT_TRUE(Is<CTechnicalSubMgr>(env.Mgr()->m_pSubMgr));
    EXPECT_FALSE(Is<CKachikoshiSubMgr>(env.Mgr()->m_pSubMgr));
}

TEST(SubMgrFamily, KindsWithoutAClassAnswerMinusOneToEveryCode)
{
    SubEnv env;
    for (int32_t kind : {0, 17, 43}) {
        QuizMgr_CreateSubObject(kind);
        // A kind without a class still gets an object, so the -1 answers below come from a
        // sub-manager and not from an empty link.
        ASSERT_NE(env.Mgr()->m_pSubMgr, nullptr);
        for (int32_t code = 0; code <= 90; code++) {
            ASSERT_EQ(QuizMgr_SubCommand(code, 1, 1), -1) << kind << " command " << code;
            ASSERT_EQ(QuizMgr_SubQuery(code, 1, 1), -1) << kind << " query " << code;
        }
    }
}

TEST(SubMgrFamily, TheLeastDoublesKindsKeepTheirConventions)
{
    // The two kinds differ in opposite ways: 34 answers 0 to an unknown command and -1 to query 0,
    // 33 the reverse. A caller cannot take one value as the mark of an unknown code for every
    // kind.
    SubEnv env;
    QuizMgr_CreateSubObject(34);
    EXPECT_EQ(QuizMgr_SubCommand(70, 0, 0), 0) << "an unknown command answers 0";
    EXPECT_EQ(QuizMgr_SubQuery(0, 0, 0), -1);
    QuizMgr_CreateSubObject(33);
    EXPECT_EQ(QuizMgr_SubQuery(0, 0, 0), 0) << "the screen's query 0 gets 0";
    EXPECT_EQ(QuizMgr_SubCommand(70, 0, 0), -1);
}

TEST(SubMgrFamily, ASecondCreationStartsFreshAndTheOldOneGoesInTheSweep)
{
    SubEnv env;
    env.SetGame(7);
    auto* first = env.Create<CPairAmanojakuSubMgr>(32);
    ASSERT_NE(first, nullptr);
    // Moves the first object away from its starting state: query 42 now answers 0, so the -1 after
    // the second creation proves that nothing was carried over.
    QuizMgr_SubCommand(1, 0, 0);
    ASSERT_EQ(QuizMgr_SubQuery(42, 0, 0), 0);
    bool deleted = false;
    // A child task that reports its own destruction. Hung under the first sub-manager, it is
    // deleted along with it, which shows when the old object really goes.
    struct Watch : PnTask {
        bool* flag;
        Watch(PnTask* parent, bool* f) : PnTask(parent), flag(f) {}
        ~Watch() override { *flag = true; }
    };
    new Watch(first, &deleted);
    auto* second = env.Create<CPairAmanojakuSubMgr>(32);
    ASSERT_NE(second, nullptr);
    // The old object is still allocated at this point, so the new one cannot have been given its
    // address.
    EXPECT_NE(second, first);
    EXPECT_EQ(QuizMgr_SubQuery(42, 0, 0), -1) << "fresh state, not the old side";
    EXPECT_FALSE(deleted) << "killed, deleted by the sweep";
    env.Step();
    EXPECT_TRUE(deleted) << "swept at the end of the frame";
}

TEST(SubMgrFamily, AfterDeletionTheModesCommandEightAnswersMinusOne)
{
    SubEnv env;
    QuizMgr_CreateSubObject(34);
    // The 0 before deletion shows that the class knows the code; the -1 afterwards therefore comes
    // from the missing sub-manager.
    EXPECT_EQ(QuizMgr_SubCommand(8, 0, 0), 0);
    EXPECT_EQ(QuizMgr_DeleteSubObject(), 1);
    // The link is cleared at once, although the object itself lives until a sweep. The last Step
    // runs that sweep with no sub-manager linked.
    EXPECT_EQ(env.Mgr()->m_pSubMgr, nullptr);
    EXPECT_EQ(QuizMgr_SubCommand(8, 0, 0), -1);
    EXPECT_EQ(QuizMgr_SubQuery(0, 0, 0), -1);
    env.Step();
}

TEST(SubMgrFamily, WithoutAManagerNothingIsCreated)
{
    SubEnv env;
    // The environment keeps a plain pointer and does not delete the manager itself, so the test
    // may. Mgr() must not be used after this.
    delete env.Mgr();
    EXPECT_EQ(QuizMgr_CreateSubObject(32), 0);
    EXPECT_EQ(QuizMgr_DeleteSubObject(), 0);
    EXPECT_EQ(QuizMgr_SubCommand(1, 0, 0), -1);
}

} // namespace
