// quiztask_test.cpp -- the quiz tasks: the mode factory by kind, the preparation that holds the
// task until the start, and the answer guides
#include <gtest/gtest.h>

#include <vector>

#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "gameparam/cpuparam.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizbakuha.h"
#include "quiz/modes/quizchikin.h"
#include "quiz/modes/quizfastget.h"
#include "quiz/modes/quizfinish.h"
#include "quiz/modes/quizhayaoshi.h"
#include "quiz/modes/quizinflation2.h"
#include "quiz/modes/quiztatoumatch.h"
#include "quiz/modes/quiztraining.h"
#include "quiz/modes/quizwormeaten.h"
#include "quiz/modes4p/amanojaku4p.h"
#include "quiz/modes4p/bombpressing4p.h"
#include "quiz/modes4p/carddash4p.h"
#include "quiz/modes4p/chikin4p.h"
#include "quiz/modes4p/dividealike4p.h"
#include "quiz/modes4p/doubles/pairamanojaku.h"
#include "quiz/modes4p/doubles/pairbakuha.h"
#include "quiz/modes4p/doubles/paircarddash.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"
#include "quiz/modes4p/doubles/pairtraining.h"
#include "quiz/modes4p/doubles/pairtsumikasane.h"
#include "quiz/modes4p/doubles/pairvisual.h"
#include "quiz/modes4p/doubles/pairwormeaten.h"
#include "quiz/modes4p/kanji4p.h"
#include "quiz/modes4p/tatoudoubt4p.h"
#include "quiz/modes4p/tatouturn4p.h"
#include "quiz/modes4p/tsumikasane4p.h"
#include "quizdata/quiz_testing.h"

namespace {

using quiztest::QuizEnv;

// What the recording factory was last given. The -1 in mode and kanji means "not called", since 0
// is a real value of the kanji flag.
struct Made {
    int32_t mode = -1, id = 0, a = 0, b = 0, kanji = -1;
    PnTask* parent = nullptr;
};
// Global because QuizModeFactoryFn is a plain function pointer and cannot carry a fixture with it.
Made g_made;

PnTask* RecordMode(int32_t mode, PnTask* parent, int32_t id, int32_t a, int32_t b, int32_t kanji)
{
    // Filled in member order, which puts parent last although it is the second argument.
    g_made = {mode, id, a, b, kanji, parent};
    // A bare task is enough for the manager to hold, flag and kill, and no mode's own code runs.
    return new PnTask(parent);
}

// m_env creates the manager through QuizMgr_Create before SetUp runs and outlives TearDown, so the
// hooks are installed and removed while the manager exists.
class QuizTasks : public ::testing::Test {
protected:
    void SetUp() override { QuizMgr_SetModeFactory(RecordMode); }
    void TearDown() override
    {
        // The factory, the guide hook and the tutorial state are global; left set, they would leak
        // into the next test. TearDown also runs after a failed ASSERT, which a reset at the end
        // of the test body would not.
        QuizMgr_SetModeFactory(nullptr);
        GuideMgr_SetTestHook(nullptr);
        tuttest::Run(0, -1);
    }
    // The static cast holds because QuizMgr_Create builds a CQuizPlayMgr.
    CQuizPlayMgr* Mgr() { return static_cast<CQuizPlayMgr*>(m_env.Mgr()); }
    QuizEnv m_env{QuizMgr_Create};
};

// Three passes: kinds against mode classes through the recording factory, kinds without a mode,
// and then the real table, checked by the type of the task it builds.
TEST_F(QuizTasks, FactoryMapsEveryKindToItsMode)
{
    struct Case {
        int32_t kind, mode, kanji;
    } cases[] = {{0, QUIZMODE_HAYAOSHI, 0},       {3, QUIZMODE_HAYAOSHI, 0},        {7, QUIZMODE_HAYAOSHI, 0},
                 {10, QUIZMODE_HAYAOSHI, 0},      {8, QUIZMODE_INFLATION2, 0},      {16, QUIZMODE_4P_HAYAOSHI, 0},
                 {20, QUIZMODE_4P_HAYAOSHI, 0},   {21, QUIZMODE_4P_HAYAOSHI, 0},    {22, QUIZMODE_4P_HAYAOSHI, 0},
                 {29, QUIZMODE_4P_KANJI, 0},      {36, QUIZMODE_PAIR_WORMEATEN, 0}, {37, QUIZMODE_PAIR_WORMEATEN, 1},
                 {38, QUIZMODE_PAIR_HAYAOSHI, 0}, {40, QUIZMODE_PAIR_HAYAOSHI, 0},  {41, QUIZMODE_TRAINING, 0},
                 {43, QUIZMODE_PAIR_CARDDASH, 0}};
    for (const Case& c : cases) {
        // Cleared each time, so a record from the previous case cannot satisfy the checks.
        g_made = Made();
        PnTask* t = Mgr()->CreateQuizTask(c.kind, 2000005, 11, 22);
        ASSERT_NE(t, nullptr) << c.kind;
        EXPECT_EQ(g_made.mode, c.mode) << c.kind;
        EXPECT_EQ(g_made.kanji, c.kanji) << c.kind;
        EXPECT_EQ(g_made.parent, Mgr()) << "a child of the manager";
        EXPECT_EQ(g_made.id, 2000005);
        // Checks both values and their order at once: 11 * 100 + 22 is 1122, while swapped
        // arguments would give 2211.
        EXPECT_EQ(g_made.a * 100 + g_made.b, 1122);
        t->Kill();
    }
    // Kinds without a mode class: the factory must not be reached, hence mode still -1, yet kind
    // and question id are stored.
    for (int32_t kind : {11, 12, 15, 30, 31, 44}) {
        g_made = Made();
        EXPECT_EQ(Mgr()->CreateQuizTask(kind, 1000001, 0, 0), nullptr) << kind;
        EXPECT_EQ(g_made.mode, -1) << kind;
        EXPECT_EQ(QuizMgr_GetQuizKind(), kind) << "kept without a mode";
        EXPECT_EQ(QuizMgr_GetModeValue(), 1000001);
    }
    // From here on CreateQuizTask falls through to kModeRows and builds the real mode classes.
    QuizMgr_SetModeFactory(nullptr);
    // The table's rows of the built modes.
    struct Row {
        int32_t kind;
        bool (*is)(PnTask*);
    } rows[] = {
        {0, [](PnTask* t) { return dynamic_cast<CQuizHayaoshi*>(t) != nullptr; }},
        {1, [](PnTask* t) { return dynamic_cast<CQuizFinish*>(t) != nullptr; }},
        {2, [](PnTask* t) { return dynamic_cast<CQuizBakuha*>(t) != nullptr; }},
        {4, [](PnTask* t) { return dynamic_cast<CQuizFastGet*>(t) != nullptr; }},
        {5, [](PnTask* t) { return dynamic_cast<CQuizWormEaten*>(t) != nullptr; }},
        {6, [](PnTask* t) { return dynamic_cast<CQuizTatouMatch*>(t) != nullptr; }},
        {8, [](PnTask* t) { return dynamic_cast<CQuizInflation2*>(t) != nullptr; }},
        {9, [](PnTask* t) { return dynamic_cast<CQuizChikin*>(t) != nullptr; }},
        {41, [](PnTask* t) { return dynamic_cast<CQuizTraining*>(t) != nullptr; }},
        {17, [](PnTask* t) { return dynamic_cast<CQuiz4PAmanojaku*>(t) != nullptr; }},
        {19, [](PnTask* t) { return dynamic_cast<CQuiz4PTsumikasane*>(t) != nullptr; }},
        {23, [](PnTask* t) { return dynamic_cast<CQuiz4PTatouTurn*>(t) != nullptr; }},
        {25, [](PnTask* t) { return dynamic_cast<CQuiz4PTatouDoubt*>(t) != nullptr; }},
        {26, [](PnTask* t) { return dynamic_cast<CQuiz4PBombPressing*>(t) != nullptr; }},
        {27, [](PnTask* t) { return dynamic_cast<CQuiz4PDivideAlike*>(t) != nullptr; }},
        {18, [](PnTask* t) { return dynamic_cast<CQuiz4PChikin*>(t) != nullptr; }},
        {28, [](PnTask* t) { return dynamic_cast<CQuiz4PCardDash*>(t) != nullptr; }},
        {29, [](PnTask* t) { return dynamic_cast<CQuiz4PKanji*>(t) != nullptr; }},
        {32, [](PnTask* t) { return dynamic_cast<CQuizPairAmanojaku*>(t) != nullptr; }},
        {33, [](PnTask* t) { return dynamic_cast<CQuizPairTsumikasane*>(t) != nullptr; }},
        {34, [](PnTask* t) { return dynamic_cast<CQuizPairBakuha*>(t) != nullptr; }},
        {35, [](PnTask* t) { return dynamic_cast<CQuizPairVisual*>(t) != nullptr; }},
        {43, [](PnTask* t) { return dynamic_cast<CQuizPairCardDash*>(t) != nullptr; }},
        {36,
         [](PnTask* t) {
             // The type alone cannot tell kinds 36 and 37 apart, so m_iVisual shows that the kanji
             // flag reached the constructor.
             auto* m = dynamic_cast<CQuizPairWormEaten*>(t);
             return m != nullptr && m->m_iVisual == 0;
         }},
        {37,
         [](PnTask* t) {
             auto* m = dynamic_cast<CQuizPairWormEaten*>(t);
             return m != nullptr && m->m_iVisual == 1;
         }},
        {38, [](PnTask* t) { return dynamic_cast<CQuizPairHayaoshi*>(t) != nullptr; }},
        {39, [](PnTask* t) { return dynamic_cast<CQuizPairHayaoshi*>(t) != nullptr; }},
        {40, [](PnTask* t) { return dynamic_cast<CQuizPairHayaoshi*>(t) != nullptr; }},
        {42, [](PnTask* t) { return dynamic_cast<CQuizPairTraining*>(t) != nullptr; }},
    };
    for (const Row& r : rows) {
        PnTask* mode = Mgr()->CreateQuizTask(r.kind, 1000001, 0, 0);
        // EXPECT and not ASSERT, so a missing row is reported with its kind and the remaining
        // kinds are still checked; the kill below therefore needs its own null check.
        EXPECT_TRUE(mode != nullptr && r.is(mode)) << "kind " << r.kind;
        if (mode != nullptr) {
            mode->Kill();
        }
    }
}

// Follows one question from preparation through start to end, then a preparation that replaces a
// task never started. Killed tasks are still asked for IsKilled, so the test relies on Kill
// marking a task without freeing it at once.
TEST_F(QuizTasks, PreparationHoldsTheTaskUntilStart)
{
    static const float kCpuRow[1][96] = {};
    CpuParam_SetRows(kCpuRow, 1);
    // A start value other than 0, so that the 0 read after QuizMgr_QuizStart proves that the start
    // changed it.
    CpuParam_SetAnswerRate(50);
    EXPECT_EQ(QuizMgr_QuizStart(), 0) << "no task yet";
    ASSERT_EQ(QuizMgr_QuizGetReady(1000002, 77, 0, 0, 5), 1);
    PnTask* t = Mgr()->m_pQuizTask;
    ASSERT_NE(t, nullptr);
    // Compared with the whole mask, as a non-zero result would already pass with a single skip bit
    // set.
    EXPECT_EQ(t->GetTaskFlags() & PNTASK_SKIP_ALL, PNTASK_SKIP_ALL);
    // The seed arrives as a and the last-quiz value as b; the 0 between kind and last is the
    // unused parameter.
    EXPECT_EQ(g_made.a, 77);
    EXPECT_EQ(g_made.b, 5);
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 0);
    EXPECT_EQ(QuizMgr_QuizStart(), 1);
    EXPECT_EQ(t->GetTaskFlags() & PNTASK_SKIP_ALL, 0u);
    EXPECT_EQ(CpuParam_GetAnswerRate(), 0) << "the CPU's buzzer plan was drawn: a row without strength";
    CpuParam_SetRows(nullptr, 0);
    ASSERT_EQ(QuizMgr_CreateSubObject(32), 1);
    CQuizSubMgr* sub = Mgr()->m_pSubMgr;
    EXPECT_EQ(QuizMgr_QuizEnd(), 1);
    EXPECT_TRUE(t->IsKilled());
    EXPECT_EQ(Mgr()->m_pSubMgr, sub) << "the kind's sub object lives on through the round's questions";
    EXPECT_FALSE(sub->IsKilled());
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 1);
    EXPECT_EQ(QuizMgr_GetQuizKind(), -1);
    EXPECT_EQ(QuizMgr_GetModeValue(), -1);

    // Prepared but not ended, so its task is still in m_pQuizTask when the next preparation comes.
    ASSERT_EQ(QuizMgr_QuizGetReady(1000002, 0, 0, 0, 0), 1);
    PnTask* left = Mgr()->m_pQuizTask;
    ASSERT_EQ(QuizMgr_QuizGetReady(1000003, 0, 12, 0, 0), 1);
    EXPECT_TRUE(left->IsKilled()) << "a new preparation ends the task left over";
    EXPECT_EQ(Mgr()->m_pQuizTask, nullptr) << "kind 12 has no mode";
    EXPECT_EQ(QuizMgr_GetQuizKind(), 12);
}

// Global, as the hook is a lambda without captures. It collects the guide numbers in call order,
// with 0 for a fade-out.
std::vector<int32_t> g_guides;

TEST_F(QuizTasks, AnswerTypesShowTheirGuides)
{
    g_guides.clear();
    GuideMgr_SetTestHook([](int32_t g) {
        g_guides.push_back(g);
        // The returned number becomes the answer of QuizMgr_SetAnswerType, which is why type 6
        // yields 4 below.
        return g;
    });
    GuideMgr_Create(Mgr()); // as the game root makes it
    EXPECT_EQ(QuizMgr_SetAnswerType(6), 4) << "the guide's answer";
    EXPECT_EQ(QuizMgr_SetAnswerType(7), 6);
    EXPECT_EQ(Mgr()->m_iAnswerType, 7);
    EXPECT_EQ(g_guides, std::vector<int32_t>({0, 4, 0})) << "out, in guide 4, out; type 7 shows none";
    tuttest::Run(1, 3);
    // The 1 can only be the tutorial's value: type 1 would otherwise answer its guide, 3.
    EXPECT_EQ(QuizMgr_SetAnswerType(1), 1);
    EXPECT_EQ(Mgr()->m_iAnswerType, 7) << "nothing during a tutorial";
    // A copy of kGuides in quiztask.cpp; a change there must be repeated here.
    const int32_t kGuideOf[7] = {0, 3, 2, 7, 4, 5, 4};
    tuttest::Run(0, -1);
    for (int32_t type = 1; type <= 6; type++) {
        g_guides.clear();
        QuizMgr_SetAnswerType(type);
        EXPECT_EQ(g_guides, std::vector<int32_t>({0, kGuideOf[type]})) << type;
    }
    // Deleted while its parent, the quiz manager, still exists.
    GuideMgr_Delete();
}

} // namespace
