// quizdraw_test.cpp -- quiz kinds and the mode factory, preparation and the question draws over
// quiz files made by the writers
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "app/misc/mtrandom.h"
#include "game/param/gameparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/data/quiz_testing.h"
#include "quiz/data/quizmgr.h"
#include "resource/databank.h"
#include "tools/databank/banktestkit.h"

namespace {

using quiztest::QuizEnv;

// Holds the arguments of the latest createMode call. The -1 in mode and kanji cannot be mistaken
// for a recorded call, so a test that resets this record can tell "not called" from "called with
// 0".
struct Made {
    int32_t mode = -1, id = 0, a = 0, b = 0, kanji = -1;
    PnTask* parent = nullptr;
};
Made g_made;

// Stands in for the createMode link. It returns a real task under the given parent, so the manager
// has something to hold, flag and kill as it would a quiz mode.
PnTask* RecordMode(int32_t mode, PnTask* parent, int32_t id, int32_t a, int32_t b, int32_t kanji)
{
    // The braces follow the field order of Made, where parent comes last, not the parameter order,
    // where it comes second.
    g_made = {mode, id, a, b, kanji, parent};
    return new PnTask(parent);
}

// Several kinds share one mode, and 36 and 37 differ only in the kanji flag, so the flag is
// checked next to the mode.
TEST(QuizKinds, FactoryMapsEveryKindToItsMode)
{
    QuizEnv env;
    QuizMgr_Links().createMode = RecordMode;
    struct Case {
        int32_t kind, mode, kanji;
    } cases[] = {{0, QUIZMODE_HAYAOSHI, 0},       {3, QUIZMODE_HAYAOSHI, 0},        {7, QUIZMODE_HAYAOSHI, 0},
                 {10, QUIZMODE_HAYAOSHI, 0},      {8, QUIZMODE_INFLATION2, 0},      {16, QUIZMODE_4P_HAYAOSHI, 0},
                 {20, QUIZMODE_4P_HAYAOSHI, 0},   {21, QUIZMODE_4P_HAYAOSHI, 0},    {22, QUIZMODE_4P_HAYAOSHI, 0},
                 {29, QUIZMODE_4P_KANJI, 0},      {36, QUIZMODE_PAIR_WORMEATEN, 0}, {37, QUIZMODE_PAIR_WORMEATEN, 1},
                 {38, QUIZMODE_PAIR_HAYAOSHI, 0}, {40, QUIZMODE_PAIR_HAYAOSHI, 0},  {41, QUIZMODE_TRAINING, 0},
                 {43, QUIZMODE_PAIR_CARDDASH, 0}};
    for (const Case& c : cases) {
        // Reset before each kind; otherwise a factory that made no call would still pass on the
        // previous kind's record.
        g_made = Made();
        PnTask* t = env.Mgr()->CreateQuizTask(c.kind, 2000005, 11, 22);
        ASSERT_NE(t, nullptr) << c.kind;
        EXPECT_EQ(g_made.mode, c.mode) << c.kind;
        EXPECT_EQ(g_made.kanji, c.kanji) << c.kind;
        EXPECT_EQ(g_made.parent, env.Mgr()) << "a child of the manager";
        EXPECT_EQ(g_made.id, 2000005) << "the question id reaches the mode";
        EXPECT_EQ(g_made.a, 11);
        EXPECT_EQ(g_made.b, 22);
        EXPECT_EQ(QuizMgr_GetModeValue(), 2000005);
        t->Kill();
    }
    // For these kinds the factory returns null without calling the link, which is why mode stays
    // -1. The kind and the question id are stored all the same.
    for (int32_t kind : {11, 12, 15, 30, 31, 44}) {
        g_made = Made();
        EXPECT_EQ(env.Mgr()->CreateQuizTask(kind, 1000001, 0, 0), nullptr) << kind;
        EXPECT_EQ(g_made.mode, -1) << kind;
        EXPECT_EQ(QuizMgr_GetQuizKind(), kind) << "kept without a mode";
        EXPECT_EQ(QuizMgr_GetModeValue(), 1000001);
    }
    EXPECT_STREQ(QuizMgr_GetQuizTitleKey(37), "QuizName_q37_2vs2Mushikui_kanzi");
    EXPECT_STREQ(QuizMgr_GetQuizTitleKey(41), "");
}

TEST(QuizKinds, ModeParamsAndAnswerGuides)
{
    // Word i is preset to 100 + i, so a word that the call leaves alone can be told from one it
    // sets to 0.
    int32_t rec[16];
    for (int32_t i = 0; i < 16; i++) {
        rec[i] = 100 + i;
    }
    QuizMgr_GetModeParams(25, rec);
    EXPECT_EQ(rec[0], 100) << "nothing without a manager";

    // Declared only here because the call above has to run while no manager exists.
    QuizEnv env;
    QuizMgr_GetModeParams(18, rec);
    for (int32_t i = 0; i < 16; i++) {
        EXPECT_EQ(rec[i], 100 + i) << "kind 18 leaves word " << i;
    }
    QuizMgr_GetModeParams(25, rec);
    // Words 0 to 3 and word 15 still show their presets 100 to 103 and 115; words 4 to 14 are the
    // ones kind 25 writes.
    const int32_t want25[16] = {100, 101, 102, 103, 5, 0, 0, 5, 0, 5, 3, 10, -10, 5, -5, 115};
    for (int32_t i = 0; i < 16; i++) {
        EXPECT_EQ(rec[i], want25[i]) << "kind 25 word " << i;
    }
    // rec is deliberately not preset again: word 8 keeps the 0 that kind 25 wrote, while word 12
    // goes from -10 to 20.
    QuizMgr_GetModeParams(16, rec);
    EXPECT_EQ(rec[8], 0) << "blank cells of kind 16 keep kind 25's values";
    EXPECT_EQ(rec[12], 20);

    // Static locals can be used in the link lambdas without a capture. They outlive the test, so
    // they are emptied before use.
    static std::vector<int32_t> shown;
    static int32_t fadedOut;
    shown.clear();
    fadedOut = 0;
    QuizMgr_Links().guideFadeOut = [] { return ++fadedOut; };
    QuizMgr_Links().guideFadeIn = [](int32_t g) {
        shown.push_back(g);
        return g * 10;
    };
    // The 40 is the fade-in link's own result: type 6 shows guide 4, and the link returns 4 * 10.
    EXPECT_EQ(QuizMgr_SetAnswerType(6), 40);
    EXPECT_EQ(QuizMgr_SetAnswerType(7), 6);
    EXPECT_EQ(env.Mgr()->m_iAnswerType, 7);
    EXPECT_EQ(fadedOut, 2);
    EXPECT_EQ(shown, std::vector<int32_t>({4})) << "type 7 shows no guide";
    // With a tutorial running the call changes no state, so the stored type is still the 7 set
    // before.
    QuizMgr_Links().tutorialRunning = [] { return int32_t(1); };
    EXPECT_EQ(QuizMgr_SetAnswerType(1), 1);
    EXPECT_EQ(env.Mgr()->m_iAnswerType, 7) << "nothing during a tutorial";
}

// Follows one task through ready, start and end. Getting ready creates it with all its skip flags
// set, starting clears them, and ending kills it and puts kind and mode value back to -1.
TEST(QuizKinds, PreparationHoldsTheTaskUntilStart)
{
    QuizEnv env;
    QuizMgr_Links().createMode = RecordMode;
    static const float kCpuRow[1][96] = {};
    CpuParam_SetRows(kCpuRow, 1);
    // A nonzero rate set beforehand makes the later 0 meaningful: it can only come from the start
    // having drawn a plan from the all-zero row.
    CpuParam_SetAnswerRate(50);
    EXPECT_EQ(QuizMgr_QuizStart(), 0) << "no task yet";
    ASSERT_EQ(QuizMgr_QuizGetReady(1000002, 77, 0, 0, 5), 1);
    PnTask* t = env.Mgr()->m_pQuizTask;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetTaskFlags() & PNTASK_SKIP_ALL, PNTASK_SKIP_ALL);
    // The second and the last argument of the ready call arrive at the mode as a and b.
    EXPECT_EQ(g_made.a, 77);
    EXPECT_EQ(g_made.b, 5);
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 0);
    EXPECT_EQ(QuizMgr_QuizStart(), 1);
    EXPECT_EQ(t->GetTaskFlags() & PNTASK_SKIP_ALL, 0u);
    EXPECT_EQ(CpuParam_GetAnswerRate(), 0) << "the CPU's buzzer plan was drawn: a row without strength";
    // Detaches the test's row so that later tests do not draw from it.
    CpuParam_SetRows(nullptr, 0);
    EXPECT_EQ(QuizMgr_QuizEnd(), 1);
    // t is still read after the end, so the test relies on the kill marking the task and not
    // freeing it at once.
    EXPECT_TRUE(t->IsKilled());
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 1);
    EXPECT_EQ(QuizMgr_GetQuizKind(), -1);
    EXPECT_EQ(QuizMgr_GetModeValue(), -1);
}

// A manager whose shipped slots 1 and 2 hold the given questions, indexed by the given records.
class QuizDraw : public ::testing::Test {
protected:
    // The list has to be written before LoadPackList reads it. Both random generators get fixed
    // seeds, so the draws of a test repeat from run to run.
    void SetUp() override
    {
        m_env.WriteShippedList(QuizEnv::PackList(""));
        ASSERT_EQ(m_env.Mgr()->LoadPackList(1), 1);
        jbSetRandomSeed(0x1234567);
        WzMisc::MtSeed(99);
    }
    // Deleting null does nothing, so tests that never called Params() pass through here too. The
    // pointer is cleared because some tests depend on having no parameters.
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // Slot 1 (file 1) gets the records; slot 2 is defined but empty unless given.
    void Fill(const std::vector<std::array<uint8_t, 16>>& one, const std::vector<std::array<uint8_t, 16>>& two = {})
    {
        int32_t file = 1;
        for (const auto* recs : {&one, &two}) {
            // The sample set is made with as many questions as there are records, and its index is
            // then replaced, so questions and index records keep the same count.
            QuizPack::QuizSet set = QuizPack::SampleSet(file, 3500, int32_t(recs->size()));
            set.index = *recs;
            ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Shipped(), set));
            // Slots count from 0 and files from 1. Active flag and count are set by hand to match
            // the file just written; an empty vector gives an inactive slot with count 0.
            QuizSlotInfo& s = m_env.Mgr()->m_PackList.slots[file - 1];
            s.active = recs->empty() ? 0 : 1;
            s.count = int32_t(recs->size());
            file++;
        }
    }
    // Takes plain ints so that callers can pass loop expressions, and narrows them to the record's
    // byte fields. The values must fit 0 to 255.
    static std::array<uint8_t, 16> Rec(uint32_t serial, int format, int genre, int level)
    {
        return QuizPack::IndexRecord(serial, uint8_t(format), uint8_t(genre), uint8_t(level));
    }
    // Looks up the index record of a drawn id and takes the serial from bytes 4 to 7. memcpy
    // avoids an unaligned read. EXPECT is used because gtest's ASSERT macros need a function
    // returning void.
    uint32_t SerialOf(int32_t id)
    {
        uint8_t r[16];
        EXPECT_EQ(QuizMgr_GetIndexRecord(r, id), 1) << id;
        uint32_t s;
        memcpy(&s, r + 4, 4);
        return s;
    }
    // Called by the tests that need parameter tables; TearDown frees the object.
    void Params() { g_pGameParam = new GameParam(); }

    QuizEnv m_env;
};

TEST_F(QuizDraw, KindMinusOneDrawsAsKind41)
{
    // Without parameters kind 41 rolls format 7; kind 1 keeps its default 2.
    std::vector<std::array<uint8_t, 16>> recs;
    // Indexes 0 to 19 have format 7 and 20 to 39 format 2. An id is file * 1000000 + index, so
    // 1000019 % 1000000 = 19 reveals a format 7 question.
    for (int i = 0; i < 40; i++) {
        recs.push_back(Rec(1000 + 100 * i, i < 20 ? 7 : 2, 0, 1));
    }
    Fill(recs);
    for (int n = 0; n < 5; n++) {
        const int32_t id = QuizMgr_LotQuiz(-1, -1, 9, -1, 0);
        EXPECT_LT(id % 1000000, 20) << "a format-7 question";
        // Byte 8 of the index record holds the format.
        EXPECT_EQ(QuizMgr_GetCurIndexRecord()[8], 7);
        const int32_t id1 = QuizMgr_LotQuiz(1, -1, 9, -1, 0);
        EXPECT_GE(id1 % 1000000, 20) << "a format-2 question";
    }
}

TEST_F(QuizDraw, LevelsAreRemappedForVisualKinds)
{
    // Format 5 at every level; kind 3 asks level 0 -> 1 and level 5 -> 3.
    std::vector<std::array<uint8_t, 16>> recs;
    // The level is i % 6, so it can be read back from the id: 1000013 gives 13 % 6 = 1. Genre 2
    // needs an even i but levels 1 and 3 an odd one, so no record has both, and the kind 3 draws
    // below succeed only if the genre gives way.
    for (int i = 0; i < 60; i++) {
        recs.push_back(Rec(5000 + 100 * i, 5, i % 8, i % 6));
    }
    Fill(recs);
    CQuizQuestion q;
    ASSERT_EQ(QuizMgr_LoadQuestion(1000004, &q, 0), 1);
    EXPECT_STREQ(q.GetText1(), "");
    for (int n = 0; n < 5; n++) {
        EXPECT_EQ(QuizMgr_LotQuiz(3, -1, 2, 0, 0) % 1000000 % 6, 1) << "level 0 draws level 1, any genre";
        EXPECT_EQ(QuizMgr_LotQuiz(3, -1, 2, 5, 0) % 1000000 % 6, 3) << "level 5 draws level 3";
        EXPECT_EQ(QuizMgr_LotQuiz(1, 5, 9, 0, 0) % 1000000 % 6, 1) << "format 5 takes level 0 as 1";
    }
}

TEST_F(QuizDraw, DivergenceRuleOfKindZero)
{
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 80; i++) {
        // Every fourth serial is a multiple of 100, the others end in 07: i = 0 gives 100, i = 1
        // gives 207, i = 4 gives 500. All else is equal, so only the divergence rule can separate
        // them.
        recs.push_back(Rec(uint32_t(100 * (i + 1) + (i % 4 == 0 ? 0 : 7)), 4, 0, 2));
    }
    Fill(recs);
    Params();
    g_pGameParam->QueDivergentRate_Tbl[0] = 0; // the roll fails: multiples of 100 only
    for (int n = 0; n < 8; n++) {
        EXPECT_EQ(SerialOf(QuizMgr_LotQuiz(0, -1, 9, -1, 0)) % 100, 0u);
    }
    g_pGameParam->QueDivergentRate_Tbl[0] = 100;
    for (int n = 0; n < 8; n++) {
        EXPECT_NE(SerialOf(QuizMgr_LotQuiz(0, -1, 9, -1, 0)) % 100, 0u);
    }
    g_pGameParam->QueDivergentRate_Tbl[0] = -1;
    // Collects whether each serial was a multiple of 100; two entries mean that both sorts came up
    // within the 40 draws.
    std::set<bool> seen;
    for (int n = 0; n < 40; n++) {
        seen.insert(SerialOf(QuizMgr_LotQuiz(0, -1, 9, -1, 0)) % 100 == 0);
    }
    EXPECT_EQ(seen.size(), 2u) << "no rule: both kinds of serial";
}

// Indexes 0 to 9 have format 15 and 10 to 19 format 16, so comparing the index with 10 tells which
// format was drawn.
TEST_F(QuizDraw, BombKindWithoutRatesDrawsFormat16)
{
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 20; i++) {
        recs.push_back(Rec(100 * (i + 1), i < 10 ? 15 : 16, 0, 2));
    }
    Fill(recs);
    Params(); // both W_BombQuizRatio_Tbl rates 0
    for (int n = 0; n < 4; n++) {
        EXPECT_GE(QuizMgr_LotQuiz(34, -1, 9, -1, 0) % 1000000, 10);
    }
    g_pGameParam->W_BombQuizRatio_Tbl[0][1] = 1; // b alone: always 15
    for (int n = 0; n < 4; n++) {
        EXPECT_LT(QuizMgr_LotQuiz(34, -1, 9, -1, 0) % 1000000, 10);
    }
}

TEST_F(QuizDraw, NothingMatchingEndsWithTheFallbackId)
{
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 30; i++) {
        // All records share format 4 and genre 1. Index 0 alone has level 255, which is why the
        // checks below ask for ids above 1000000 and not from 1000000 on.
        recs.push_back(Rec(100 * (i + 1), 4, 1, i == 0 ? 255 : 2));
    }
    Fill(recs);
    // 2000000 is the id of index 0 in slot 2. That slot is empty here, so the fallback cannot be
    // confused with a drawn question.
    EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 3, 4, 0, 2), 2000000) << "format 2 exists nowhere";
    // Format 4 and genre 1 exist but level 3 does not, so the draw gives up the level and still
    // finds a question.
    const int32_t relaxed = QuizMgr_LotQuiz(0, 4, 1, 3, 0);
    EXPECT_GT(relaxed, 1000000) << "level 3 is dropped, level 2 found";
    EXPECT_LT(relaxed, 1000030);
    for (int n = 0; n < 5; n++) {
        const int32_t any = QuizMgr_LotQuiz(0, 4, 5, 3, 0);
        EXPECT_GT(any, 1000000) << "genre 5 dropped last; level 255 is never drawn";
        EXPECT_LT(any, 1000030);
    }
}

TEST_F(QuizDraw, RecentAndDeletedQuestionsAreNeverTaken)
{
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 40; i++) {
        recs.push_back(Rec(uint32_t(100 * (i + 1) + 3), 2, 0, 1));
    }
    Fill(recs);
    for (int i = 0; i < 40; i++) {
        if (i != 7 && i != 8) {
            // Recent questions are matched by hundreds: 150 blocks serial 103. Skipping i = 7 and
            // i = 8 leaves serials 803 and 903 free.
            QuizMgr_AddRecentQuestion(uint32_t(100 * (i + 1) + 50)); // the same hundred
        }
    }
    CQuizPackList& l = m_env.Mgr()->m_PackList;
    // Deletes serial 903, index 8, which leaves index 7 as the one question that can be drawn.
    l.deleted = new int32_t[1]{903};
    l.deletedCount = 1;
    for (int n = 0; n < 5; n++) {
        EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 9, -1, 0), 1000007);
    }
    // Nothing left but recent or deleted questions: the draw still ends.
    QuizMgr_AddRecentQuestion(803);
    EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 9, -1, 0), 2000000);
    // Being recent stops a question from being drawn but does not make its id invalid.
    EXPECT_EQ(QuizMgr_IsValidQuizId(1000007, 0), 1);
    // With second argument 1 a deleted question counts as valid, with 0 it does not.
    EXPECT_EQ(QuizMgr_IsValidQuizId(1000008, 1), 1);
    EXPECT_EQ(QuizMgr_IsValidQuizId(1000008, 0), 0) << "deleted";
    // With 40 questions the last index is 39, so this is the first id beyond the end.
    EXPECT_EQ(QuizMgr_IsValidQuizId(1000040, 1), 0) << "past the count";
    EXPECT_EQ(QuizMgr_IsValidQuizId(99000005, 0), 1);
    EXPECT_EQ(QuizMgr_IsValidQuizId(2000000, 1), 0) << "defined, not active";
    // Serial 1203 is 100 * (11 + 1) + 3, hence index 11. An unknown serial gives 0.
    EXPECT_EQ(QuizMgr_GetQuestionIdBySerial(1203), 1000011);
    EXPECT_EQ(QuizMgr_GetQuestionIdBySerial(55), 0);
}

TEST_F(QuizDraw, TheRateTableChoosesTheSlot)
{
    std::vector<std::array<uint8_t, 16>> one, two;
    for (int i = 0; i < 20; i++) {
        // Both slots hold 20 questions that fit the draw equally well, so only the rate table can
        // explain a result that comes from one slot each time.
        one.push_back(Rec(uint32_t(100 * (i + 1)), 2, 0, 1));
        two.push_back(Rec(uint32_t(10000 + 100 * (i + 1)), 2, 0, 1));
    }
    Fill(one, two);
    QuizRateTable& t = m_env.Mgr()->m_PackList.quizRate;
    t.rows[2][0] = 1; // row 2: slot index 1
    // The weight for kind k sits in column 2 + k, here kind 1. With no other rated slot, each draw
    // goes to slot 2.
    t.rows[2][2 + 1] = 10;
    for (int n = 0; n < 5; n++) {
        EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 9, -1, 0) / 1000000, 2);
    }
    // Weights -1 and 0 differ: -1 takes a slot out of the rate draw and leaves it to the draw by
    // counts, while 0 keeps it in the rate draw, where it cannot win. Slot 1 thus drops out and
    // slot 2 remains.
    t.rows[2][2 + 1] = -1; // slot 2 by rate no more; counts choose among unrated slots
    t.rows[1][0] = 1;
    t.rows[1][2 + 1] = 0; // slot 1 belongs to the rate draw with weight 0
    for (int n = 0; n < 5; n++) {
        EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 9, -1, 0) / 1000000, 2);
    }
}

// The draws of one cabinet from a shared seed, and the shared generator's state after them.
std::vector<int64_t> DrawsOf(uint64_t shared)
{
    // Each call builds its own environment, so nothing from one cabinet's draws carries over to
    // the next.
    QuizEnv env;
    env.WriteShippedList(QuizEnv::PackList(""));
    EXPECT_EQ(env.Mgr()->LoadPackList(1), 1);
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 50; i++) {
        recs.push_back(QuizPack::IndexRecord(uint32_t(100 * (i + 1)), uint8_t(i % 3 == 0 ? 2 : 5), 0, uint8_t(i % 4)));
    }
    QuizPack::QuizSet set = QuizPack::SampleSet(1, 3500, 50);
    set.index = recs;
    EXPECT_TRUE(QuizPack::WriteQuizSet(env.Shipped(), set));
    env.Mgr()->m_PackList.slots[0].active = 1;
    env.Mgr()->m_PackList.slots[0].count = 50;
    // Slot 1 gets a weight for kind 3 but none for kind 1, and the loop alternates the two kinds,
    // so draws with and without a rate are both covered.
    env.Mgr()->m_PackList.quizRate.rows[1][0] = 1;
    env.Mgr()->m_PackList.quizRate.rows[1][2 + 3] = 5;
    // Seeding comes last, right before the draws, so random numbers used during the setup cannot
    // shift the sequence.
    jbSetRandomSeed(shared);
    WzMisc::MtSeed(4321);
    std::vector<int64_t> out;
    for (int n = 0; n < 6; n++) {
        out.push_back(QuizMgr_LotQuiz(n % 2 == 0 ? 3 : 1, -1, 9, n % 4, 0));
        QuizMgr_QuizGetReady(int32_t(out.back()), 0, 12, 0, 0);
    }
    // Seeding again hands back the generator's state. Comparing it also catches two runs that drew
    // the same ids but used a different number of random values.
    out.push_back(int64_t(jbSetRandomSeed(0)));
    return out;
}

TEST(QuizDrawShared, TwoManagersWithOneSeedDrawAlike)
{
    const std::vector<int64_t> a = DrawsOf(0xABCDEF12345ull);
    const std::vector<int64_t> b = DrawsOf(0xABCDEF12345ull);
    EXPECT_EQ(a, b);
    // The other generator has the same seed in every call, so this difference comes from the
    // shared seed alone.
    EXPECT_NE(a, DrawsOf(0x55ull)) << "another seed, other draws";
}

} // namespace

namespace {

TEST(QuizBanks, KindsQueueTheirBanksAndAllAreFreed)
{
    const char* const requested[] = {"quiz_hayaoshi", "quiz_wormeaten", "question_picselect", "quiz_doubles_shiwake",
                                     "quiz_v2_carddash"};
    wzbank::Drive d;
    for (const char* name : requested) {
        d.AddBank(name, 0).Add(std::string(name) + "/XXX/a", "ZZZZ", std::vector<uint8_t>(8, 1));
    }
    // On the drive but requested by neither kind, this bank shows that the manager loads its
    // chosen banks and not whatever is there.
    d.AddBank("quiz_tatou", 0).Add("quiz_tatou/XXX/a", "ZZZZ", std::vector<uint8_t>(8, 1));
    wzbank::TestBanks banks(d);
    // Declared after the banks, so it is destroyed before them.
    QuizEnv env;
    QuizMgr_LoadQuizBanks(11); // no row: the default set
    QuizMgr_LoadQuizBanks(43);
    // The load calls above only queue the banks; they are checked after the flush.
    DataBankMgr_Flush();
    for (const char* name : requested) {
        EXPECT_EQ(DataBankMgr_IsLoaded(name), 1) << name;
    }
    EXPECT_EQ(DataBankMgr_IsLoaded("quiz_tatou"), 0) << "never requested";
    QuizMgr_Links().createMode = RecordMode;
    ASSERT_EQ(QuizMgr_QuizGetReady(1000002, 0, 1, 0, 0), 1);
    PnTask* t = env.Mgr()->m_pQuizTask;
    // Freeing the banks also ends the running quiz: the task is killed and the kind goes back to
    // -1.
    QuizMgr_FreeQuizBanks();
    DataBankMgr_Flush();
    EXPECT_TRUE(t->IsKilled());
    EXPECT_EQ(QuizMgr_GetQuizKind(), -1);
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 1);
    // Each requested bank is released once, so none stays loaded.
    for (const char* name : requested) {
        EXPECT_EQ(DataBankMgr_IsLoaded(name), 0) << name;
    }
}

// The expected names are written as escaped bytes, so the test does not depend on the encoding of
// the source file. Kind 0's title begins with its name, and kind 16's title ends with kind 0's
// title.
TEST(QuizBanks, KindNamesAreShiftJis)
{
    EXPECT_EQ(std::string(QuizMgr_GetQuizKindName(0)), "\x91\x81\x89\x9f\x82\xb5");
    EXPECT_EQ(std::string(QuizMgr_GetQuizKindTitle(0)), "\x91\x81\x89\x9f\x82\xb5\x83\x4e\x83\x43\x83\x59");
    EXPECT_EQ(std::string(QuizMgr_GetQuizKindTitle(16)),
              "\x82\x53\x90\x6c\x91\x81\x89\x9f\x82\xb5\x83\x4e\x83\x43\x83\x59");
    // Kinds without a name give an empty string and not null, which EXPECT_STREQ would tell apart.
    // Kind 43 is among them although it has a mode.
    for (int32_t k : {-1, 11, 31, 43, 44}) {
        EXPECT_STREQ(QuizMgr_GetQuizKindTitle(k), "") << k;
        EXPECT_STREQ(QuizMgr_GetQuizKindName(k), "") << k;
    }
}

} // namespace
