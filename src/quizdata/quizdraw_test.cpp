// quizdraw_test.cpp -- quiz kinds and the mode factory, preparation and the question draws over
// quiz files made by the writers
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "app/misc/mtrandom.h"
#include "app/misc/random.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/question.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"
#include "resource/databank.h"
#include "tools/databank/banktestkit.h"

namespace {

using quiztest::QuizEnv;

// Checks fixed tables by kind number: 36 and 37 share a mode class and differ in the kanji flag,
// and kinds such as 11 or 44, as well as -1, give class 0 instead of failing.
TEST(QuizKinds, ModeClassesTitlesAndParams)
{
    struct Case {
        int32_t kind, mode, kanji;
    } cases[] = {{0, QUIZMODE_HAYAOSHI, 0},
                 {3, QUIZMODE_HAYAOSHI, 0},
                 {7, QUIZMODE_HAYAOSHI, 0},
                 {10, QUIZMODE_HAYAOSHI, 0},
                 {8, QUIZMODE_INFLATION2, 0},
                 {16, QUIZMODE_4P_HAYAOSHI, 0},
                 {20, QUIZMODE_4P_HAYAOSHI, 0},
                 {21, QUIZMODE_4P_HAYAOSHI, 0},
                 {22, QUIZMODE_4P_HAYAOSHI, 0},
                 {29, QUIZMODE_4P_KANJI, 0},
                 {36, QUIZMODE_PAIR_WORMEATEN, 0},
                 {37, QUIZMODE_PAIR_WORMEATEN, 1},
                 {38, QUIZMODE_PAIR_HAYAOSHI, 0},
                 {40, QUIZMODE_PAIR_HAYAOSHI, 0},
                 {41, QUIZMODE_TRAINING, 0},
                 {43, QUIZMODE_PAIR_CARDDASH, 0},
                 {11, 0, 0},
                 {12, 0, 0},
                 {15, 0, 0},
                 {30, 0, 0},
                 {31, 0, 0},
                 {44, 0, 0},
                 {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(QuizMgr_GetModeClass(c.kind), c.mode) << c.kind;
        EXPECT_EQ(QuizMgr_GetModeKanjiFlag(c.kind), c.kanji) << c.kind;
    }
    EXPECT_STREQ(QuizMgr_GetQuizTitleKey(37), "QuizName_q37_2vs2Mushikui_kanzi");
    EXPECT_STREQ(QuizMgr_GetQuizTitleKey(41), "");

    // Filling the record with 100 + i gives each word a recognisable value, so a word that the
    // call leaves alone can be told from one that it writes.
    int32_t rec[16];
    for (int32_t i = 0; i < 16; i++) {
        rec[i] = 100 + i;
    }
    QuizMgr_GetModeParams(25, rec);
    EXPECT_EQ(rec[0], 100) << "nothing without a manager";

    // Constructing the environment supplies the manager that the call above lacked; from here on
    // the same record is filled for real.
    QuizEnv env;
    QuizMgr_GetModeParams(18, rec);
    for (int32_t i = 0; i < 16; i++) {
        EXPECT_EQ(rec[i], 100 + i) << "kind 18 leaves word " << i;
    }
    // Kind 25 writes words 4 to 14, zeros and negatives included, while words 0 to 3 and word 15
    // keep their fill values 100 to 103 and 115.
    QuizMgr_GetModeParams(25, rec);
    const int32_t want25[16] = {100, 101, 102, 103, 5, 0, 0, 5, 0, 5, 3, 10, -10, 5, -5, 115};
    for (int32_t i = 0; i < 16; i++) {
        EXPECT_EQ(rec[i], want25[i]) << "kind 25 word " << i;
    }
    // The record is deliberately not refilled before this call. Word 12 goes from -10 to 20, while
    // word 8 keeps the 0 left by kind 25, so the result depends on what the caller's record held
    // before.
    QuizMgr_GetModeParams(16, rec);
    EXPECT_EQ(rec[8], 0) << "blank cells of kind 16 keep kind 25's values";
    EXPECT_EQ(rec[12], 20);
}

// Several kinds may share a sub class: 22 and 40 both give QUIZSUB_KACHIKOSHI, and kinds without
// special handling, such as 0 and 41, give QUIZSUB_PLAIN.
TEST(QuizKinds, SubObjectClassesFollowTheKind)
{
    const int32_t kClasses[][2] = {{2, QUIZSUB_BAKUHA},          {8, QUIZSUB_INFLATION},
                                   {10, QUIZSUB_TECHNICAL},      {22, QUIZSUB_KACHIKOSHI},
                                   {40, QUIZSUB_KACHIKOSHI},     {24, QUIZSUB_PRESSURE},
                                   {26, QUIZSUB_BOMBROULETTE},   {27, QUIZSUB_YAMAWAKE},
                                   {32, QUIZSUB_PAIR_AMANOJAKU}, {33, QUIZSUB_PAIR_TSUMIKASANE},
                                   {34, QUIZSUB_PAIR_BAKUHA},    {0, QUIZSUB_PLAIN},
                                   {41, QUIZSUB_PLAIN}};
    for (const auto& c : kClasses) {
        EXPECT_EQ(QuizMgr_GetSubClass(c[0]), c[1]) << c[0];
    }
}

// Replaces the link that copies today's quiz with a stub, then checks how the copied fields land
// in a CQuizQuestion. The two refused loads come first, so they run on a question that is still
// unfilled.
TEST(QuizToday, TodaysQuizFillsAQuestion)
{
    QuizEnv env;
    // Static storage lets the lambda below write this without a capture; it records the argument
    // that LoadTodaysQuiz passes on.
    static int32_t rebuilt;
    QuizMgr_Links().copyTodaysQuiz = [](void* record, int32_t n, QuizTodaysCopy* out) {
        rebuilt = n;
        // The record is just an int32_t here, and its value becomes the valid flag, so the test
        // can switch the record between invalid and valid.
        out->valid = *static_cast<int32_t*>(record);
        out->question = "Q";
        // With this at 0 the question ends up with two choices, as GetChoiceCount shows further
        // down.
        out->threeChoices = 0;
        out->flags = 0x40;
        out->subTextKind = 3;
        out->subText = "SUB";
        out->choiceText[0] = "A";
        out->choiceText[1] = "B";
        out->imageNo[1] = 4;
        out->value[1] = 8;
        // The number of the correct choice counts from 1: the value 2 sets kCorrect on
        // GetChoice(1) and leaves the flags of GetChoice(0) at 0.
        out->correct = 2;
        return int32_t(1);
    };
    CQuizQuestion q;
    EXPECT_EQ(q.LoadTodaysQuiz(0), 0) << "no record";
    int32_t valid = 0;
    QuizMgr_SetTodaysQuizData(&valid);
    EXPECT_EQ(q.LoadTodaysQuiz(0), 0) << "an invalid record";
    // The record is changed in place and not set again. The next load succeeds, so the manager
    // reads through the pointer it was given, and the variable must outlive the loads.
    valid = 1;
    ASSERT_EQ(q.LoadTodaysQuiz(3), 1);
    EXPECT_EQ(rebuilt, 3);
    EXPECT_STREQ(q.GetText(), "Q");
    EXPECT_EQ(q.GetChoiceCount(), 2);
    EXPECT_EQ(q.m_iAttr3, 7);
    EXPECT_EQ(q.m_iFlags, 0x40);
    EXPECT_STREQ(q.GetSubText(), "SUB");
    EXPECT_EQ(q.m_iSubValue, 1);
    EXPECT_STREQ(q.GetChoice(1)->GetText(), "B");
    EXPECT_EQ(q.GetChoice(1)->m_iImageNo, 4);
    EXPECT_EQ(q.GetChoice(1)->m_iValue, 8);
    EXPECT_EQ(q.GetChoice(1)->m_uFlags, CQuizChoice::kCorrect);
    EXPECT_EQ(q.GetChoice(0)->m_uFlags, 0u);
}

// A manager whose shipped slots 1 and 2 hold the given questions, indexed by the given records.
class QuizDraw : public ::testing::Test {
protected:
    // The list has to be written before LoadPackList reads it. Both random generators are then
    // seeded, so the draws of a test repeat from run to run.
    void SetUp() override
    {
        m_env.WriteShippedList(QuizEnv::PackList(""));
        ASSERT_EQ(m_env.Mgr()->LoadPackList(1), 1);
        jbSetRandomSeed(0x1234567);
        WzMisc::MtSeed(99);
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so tests that never call Params() can end here
        // too. Clearing the pointer afterwards keeps one test's parameters from reaching the next.
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // Slot 1 (file 1) gets the records; slot 2 is defined but empty unless given.
    void Fill(const std::vector<std::array<uint8_t, 16>>& one, const std::vector<std::array<uint8_t, 16>>& two = {})
    {
        int32_t file = 1;
        for (const auto* recs : {&one, &two}) {
            // The sample set supplies as many questions as there are records, then its index is
            // replaced by the given one. A question's id is file * 1000000 + its position in the
            // records, so the sixth record of file 1 is 1000005.
            QuizPack::QuizSet set = QuizPack::SampleSet(file, 3500, int32_t(recs->size()));
            set.index = *recs;
            ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Shipped(), set));
            // Slots count from 0 and files from 1. The flag and the count are set by hand to agree
            // with the file just written; an empty list leaves the slot inactive with count 0.
            QuizSlotInfo& s = m_env.Mgr()->m_PackList.slots[file - 1];
            s.active = recs->empty() ? 0 : 1;
            s.count = int32_t(recs->size());
            file++;
        }
    }
    static std::array<uint8_t, 16> Rec(uint32_t serial, int format, int genre, int level)
    {
        return QuizPack::IndexRecord(serial, uint8_t(format), uint8_t(genre), uint8_t(level));
    }
    // Reads the serial from bytes 4 to 7 of the index record; memcpy avoids an unaligned read from
    // the byte array. A failed lookup is reported with the id, but does not stop the test.
    uint32_t SerialOf(int32_t id)
    {
        uint8_t r[16];
        EXPECT_EQ(QuizMgr_GetIndexRecord(r, id), 1) << id;
        uint32_t s;
        memcpy(&s, r + 4, 4);
        return s;
    }
    // Called only by tests that need game parameters; the others draw with the pointer null.
    // TearDown() frees the object.
    void Params() { g_pGameParam = new GameParam(); }

    QuizEnv m_env;
};

TEST_F(QuizDraw, KindMinusOneDrawsAsKind41)
{
    // Without parameters kind 41 rolls format 7; kind 1 keeps its default 2.
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 40; i++) {
        // Positions 0 to 19 have format 7 and 20 to 39 have format 2, so id % 1000000 alone tells
        // which format was drawn.
        recs.push_back(Rec(1000 + 100 * i, i < 20 ? 7 : 2, 0, 1));
    }
    Fill(recs);
    for (int n = 0; n < 5; n++) {
        const int32_t id = QuizMgr_LotQuiz(-1, -1, 9, -1, 0);
        EXPECT_LT(id % 1000000, 20) << "a format-7 question";
        // Byte 8 of the current index record is the format; the check also shows that the draw
        // leaves the record of the question it took as the current one.
        EXPECT_EQ(QuizMgr_GetCurIndexRecord()[8], 7);
        const int32_t id1 = QuizMgr_LotQuiz(1, -1, 9, -1, 0);
        EXPECT_GE(id1 % 1000000, 20) << "a format-2 question";
    }
}

TEST_F(QuizDraw, LevelsAreRemappedForVisualKinds)
{
    // Format 5 at every level; kind 3 asks level 0 -> 1 and level 5 -> 3.
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 60; i++) {
        // The level is the position % 6, which is why the checks below take the id % 1000000 % 6.
        // Position 13, for example, has genre 5 and level 1.
        recs.push_back(Rec(5000 + 100 * i, 5, i % 8, i % 6));
    }
    Fill(recs);
    CQuizQuestion q;
    ASSERT_EQ(QuizMgr_LoadQuestion(1000004, &q, 0), 1);
    EXPECT_STREQ(q.GetText1(), "");
    for (int n = 0; n < 5; n++) {
        // Genre 2 needs an even position (i % 8 == 2) and level 1 an odd one (i % 6 == 1), so no
        // record has both. The draw can succeed only by letting the genre go and keeping the
        // remapped level.
        EXPECT_EQ(QuizMgr_LotQuiz(3, -1, 2, 0, 0) % 1000000 % 6, 1) << "level 0 draws level 1, any genre";
        EXPECT_EQ(QuizMgr_LotQuiz(3, -1, 2, 5, 0) % 1000000 % 6, 3) << "level 5 draws level 3";
        // Here kind 1 is used, so the shift from level 0 to level 1 comes with the requested
        // format 5 and not with the kind.
        EXPECT_EQ(QuizMgr_LotQuiz(1, 5, 9, 0, 0) % 1000000 % 6, 1) << "format 5 takes level 0 as 1";
    }
}

TEST_F(QuizDraw, DivergenceRuleOfKindZero)
{
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 80; i++) {
        // Every fourth serial is a plain multiple of 100 and the others end in 07: position 0
        // gives 100, position 1 gives 207. SerialOf() % 100 then tells the two groups apart.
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
    // The set can hold at most true and false, so size 2 means that both groups turned up within
    // the 40 draws.
    std::set<bool> seen;
    for (int n = 0; n < 40; n++) {
        seen.insert(SerialOf(QuizMgr_LotQuiz(0, -1, 9, -1, 0)) % 100 == 0);
    }
    EXPECT_EQ(seen.size(), 2u) << "no rule: both kinds of serial";
}

TEST_F(QuizDraw, BombKindWithoutRatesDrawsFormat16)
{
    std::vector<std::array<uint8_t, 16>> recs;
    for (int i = 0; i < 20; i++) {
        // Positions 0 to 9 have format 15 and 10 to 19 have format 16, so the checks compare the
        // position with 10.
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
        // The first record has level 255 and the other 29 have level 2; all are format 4 and genre
        // 1. The calls below ask for something else each time, to see which conditions the draw
        // gives up.
        recs.push_back(Rec(100 * (i + 1), 4, 1, i == 0 ? 255 : 2));
    }
    Fill(recs);
    EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 3, 4, 0, 2), 2000000) << "format 2 exists nowhere";
    const int32_t relaxed = QuizMgr_LotQuiz(0, 4, 1, 3, 0);
    EXPECT_GT(relaxed, 1000000) << "level 3 is dropped, level 2 found";
    // The upper bound matters as much as the lower one: the fallback id 2000000 would pass the
    // first check but not this one. The lower bound excludes 1000000, the record with level 255.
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
        // Serials run 103, 203 and so on up to 4003, one in each hundred, so marking one hundred
        // as recent rules out exactly one question.
        recs.push_back(Rec(uint32_t(100 * (i + 1) + 3), 2, 0, 1));
    }
    Fill(recs);
    for (int i = 0; i < 40; i++) {
        if (i != 7 && i != 8) {
            // Recent questions are compared by hundred, not by exact serial: adding 150 rules out
            // 103. Positions 7 and 8, serials 803 and 903, stay free for the checks below.
            QuizMgr_AddRecentQuestion(uint32_t(100 * (i + 1) + 50)); // the same hundred
        }
    }
    CQuizPackList& l = m_env.Mgr()->m_PackList;
    // Serial 903 is position 8. With it deleted, position 7 is the one question left, so every
    // draw must return 1000007.
    l.deleted[0] = 903;
    l.deletedCount = 1;
    for (int n = 0; n < 5; n++) {
        EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 9, -1, 0), 1000007);
    }
    // Nothing left but recent or deleted questions: the draw still ends.
    QuizMgr_AddRecentQuestion(803);
    EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 9, -1, 0), 2000000);
    // Being recent blocks a draw but does not make an id invalid: 1000007 was just added to the
    // recent questions and still passes. A second argument of 1 accepts deleted questions as well,
    // but not ids past the count or in an inactive slot.
    EXPECT_EQ(QuizMgr_IsValidQuizId(1000007, 0), 1);
    EXPECT_EQ(QuizMgr_IsValidQuizId(1000008, 1), 1);
    EXPECT_EQ(QuizMgr_IsValidQuizId(1000008, 0), 0) << "deleted";
    EXPECT_EQ(QuizMgr_IsValidQuizId(1000040, 1), 0) << "past the count";
    // Fill() writes no file 99, yet this id is accepted, so ids in that range are not judged by
    // the slots set up here.
    EXPECT_EQ(QuizMgr_IsValidQuizId(99000005, 0), 1);
    EXPECT_EQ(QuizMgr_IsValidQuizId(2000000, 1), 0) << "defined, not active";
    // Serial 1203 is 100 * 12 + 3, hence position 11. A serial that no record has gives 0, which
    // is never the id of a question in file 1 or 2.
    EXPECT_EQ(QuizMgr_GetQuestionIdBySerial(1203), 1000011);
    EXPECT_EQ(QuizMgr_GetQuestionIdBySerial(55), 0);
}

// A play start or continue resets what the game's reload does: the question history (the recent
// questions and the kanji keys) and the pass flag; the characters' reactions still queued and their
// timers go; the value comes back.
TEST_F(QuizDraw, APlayStartForgetsTheQuestionHistoryAndTheQueuedReactions)
{
    CQuizMgr* m = m_env.Mgr();
    QuizMgr_AddRecentQuestion(1203);
    m->AddKanjiKey("漢");
    m->m_iPassFlag = 1;
    m->m_aReactions[0][0] = 1;
    m->m_aReactions[0][1] = 8;
    m->m_iSeatEffectTimer = m->m_iScoreReactionTimer = 5;
    // Confirms that the history really holds the serial before the reset; otherwise the zero
    // checks afterwards would prove nothing.
    ASSERT_EQ(m->IsRecent(1203), 1);
    EXPECT_EQ(QuizMgr_ResetForPlay(7), 7);
    EXPECT_EQ(m->IsRecent(1203), 0);
    EXPECT_EQ(m->IsKanjiKeyUsed("漢"), 0);
    EXPECT_EQ(m->m_iPassFlag, 0);
    EXPECT_EQ(m->m_aReactions[0][0], 0);
    EXPECT_EQ(m->m_iSeatEffectTimer, 0);
    EXPECT_EQ(m->m_iScoreReactionTimer, 0);
}

TEST_F(QuizDraw, TheRateTableChoosesTheSlot)
{
    std::vector<std::array<uint8_t, 16>> one, two;
    for (int i = 0; i < 20; i++) {
        one.push_back(Rec(uint32_t(100 * (i + 1)), 2, 0, 1));
        // Both slots get the same format, genre and level, so nothing but the choice of slot can
        // decide between them.
        two.push_back(Rec(uint32_t(10000 + 100 * (i + 1)), 2, 0, 1));
    }
    Fill(one, two);
    QuizRateTable& t = m_env.Mgr()->m_PackList.quizRate;
    t.rows[2][0] = 1; // row 2: slot index 1
    // The rate for a kind is in column 2 + kind, here kind 1. Slot 2 has weight 10 and slot 1
    // takes no part in the rate draw, so the id divided by 1000000 is 2 each time.
    t.rows[2][2 + 1] = 10;
    for (int n = 0; n < 5; n++) {
        EXPECT_EQ(QuizMgr_LotQuiz(1, -1, 9, -1, 0) / 1000000, 2);
    }
    // A rate of -1 and a rate of 0 differ: -1 takes the slot out of the rate draw and leaves it to
    // the choice by counts, while 0 keeps it in the rate draw with no chance. Slot 2 therefore
    // wins again, this time by its count.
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
    QuizEnv env;
    env.WriteShippedList(QuizEnv::PackList(""));
    // ASSERT_EQ needs a function returning void, so this helper, which returns the draws, uses
    // EXPECT checks.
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
    // Gives slot 1 a rate for kind 3, whose column is 2 + 3. Kind 1 gets none here, so the
    // alternating draws below differ in how they look up the slot.
    env.Mgr()->m_PackList.quizRate.rows[1][0] = 1;
    env.Mgr()->m_PackList.quizRate.rows[1][2 + 3] = 5;
    // Seeding comes after the setup, so nothing done before it can shift the sequence. The second
    // generator gets the same seed in each call, which leaves the shared seed as the one
    // difference between two runs.
    jbSetRandomSeed(shared);
    WzMisc::MtSeed(4321);
    std::vector<int64_t> out;
    for (int n = 0; n < 6; n++) {
        out.push_back(QuizMgr_LotQuiz(n % 2 == 0 ? 3 : 1, -1, 9, n % 4, 0));
        // Preparing between draws belongs to the check: numbers it takes from the shared generator
        // move the draws that follow, so two cabinets must match here too.
        env.Mgr()->PrepareQuestion(12, int32_t(out.back()));
    }
    // Setting a seed returns the state it replaces, which is appended as the seventh value. It
    // reveals a different use of the generator even where the six ids agree.
    out.push_back(int64_t(jbSetRandomSeed(0)));
    return out;
}

TEST(QuizDrawShared, TwoManagersWithOneSeedDrawAlike)
{
    const std::vector<int64_t> a = DrawsOf(0xABCDEF12345ull);
    const std::vector<int64_t> b = DrawsOf(0xABCDEF12345ull);
    EXPECT_EQ(a, b);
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
    // This bank is on the drive as well, so finding it not loaded later means that nobody asked
    // for it, not that its file was absent.
    d.AddBank("quiz_tatou", 0).Add("quiz_tatou/XXX/a", "ZZZZ", std::vector<uint8_t>(8, 1));
    wzbank::TestBanks banks(d);
    QuizEnv env;
    QuizMgr_LoadQuizBanks(11); // no row: the default set
    QuizMgr_LoadQuizBanks(43);
    // Loads are queued, so the queue must be worked off before IsLoaded can be asked; the same
    // holds for the releases further down.
    DataBankMgr_Flush();
    for (const char* name : requested) {
        EXPECT_EQ(DataBankMgr_IsLoaded(name), 1) << name;
    }
    EXPECT_EQ(DataBankMgr_IsLoaded("quiz_tatou"), 0) << "never requested";
    // Sets up a quiz in progress, with a task, a kind and the ended flag at 0, to show that
    // freeing the banks also kills the task and leaves kind -1 and the ended flag at 1.
    PnTask* t = new PnTask(env.Mgr());
    env.Mgr()->m_pQuizTask = t;
    env.Mgr()->m_iQuizKind = 1;
    env.Mgr()->m_iQuizEnded = 0;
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

TEST(QuizBanks, KindNamesAreShiftJis)
{
    // The expected texts are written as byte escapes so that they do not depend on the encoding of
    // the source. Title 16 is title 0 with four bytes in front.
    EXPECT_EQ(std::string(QuizMgr_GetQuizKindName(0)), "\x91\x81\x89\x9f\x82\xb5");
    EXPECT_EQ(std::string(QuizMgr_GetQuizKindTitle(0)), "\x91\x81\x89\x9f\x82\xb5\x83\x4e\x83\x43\x83\x59");
    EXPECT_EQ(std::string(QuizMgr_GetQuizKindTitle(16)),
              "\x82\x53\x90\x6c\x91\x81\x89\x9f\x82\xb5\x83\x4e\x83\x43\x83\x59");
    // Kinds without a text give an empty string and not a null pointer, for numbers outside the
    // range as well as for 11, 31 and 43.
    for (int32_t k : {-1, 11, 31, 43, 44}) {
        EXPECT_STREQ(QuizMgr_GetQuizKindTitle(k), "") << k;
        EXPECT_STREQ(QuizMgr_GetQuizKindName(k), "") << k;
    }
}

} // namespace

namespace {

// Today's draws of every kind from one seed, over a varied question set, with and without the
// special genre and the format override; each row ends with one number of each generator, so a
// draw that used them differently shows too.
class QuizDrawEveryKind : public ::testing::Test {
protected:
    // Builds two files of 160 questions by formula. The recorded draws depend on the formulas,
    // rates and seeds used here, so changing one of them can call for a new recording.
    void SetUp() override
    {
        m_env.WriteShippedList(QuizEnv::PackList(""));
        ASSERT_EQ(m_env.Mgr()->LoadPackList(1), 1);
        static const uint8_t kFormats[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        for (int32_t file = 1; file <= 2; file++) {
            QuizPack::QuizSet set;
            set.fileNumber = file;
            set.version = 3500;
            for (int32_t i = 0; i < kQuestions; i++) {
                // The number runs on through both files, 0 to 159 and 160 to 319, so file 2 is not
                // a copy of file 1. Since 160 is a multiple of 16, equal positions in the two
                // files still have the same format.
                const int32_t n = (file - 1) * kQuestions + i;
                QuizPack::Question q;
                // Text lengths range from 10 to 65. For n = 20 the sum is 260 + 5 = 265, 265 % 56
                // is 41, and the text is 51 times the letter u.
                q.texts[0] = std::string(size_t(10 + (n * 13 + n / 16 * 5) % 56), char('a' + n % 26));
                // The genre is n % 9 too, so the questions with a second text are exactly those of
                // genre 4.
                if (n % 9 == 4) {
                    q.texts[1] = "second";
                }
                q.flags = uint8_t(n % 4);
                // Gives two to five choices, the first with the lowest flag bit set. In every
                // third question they also carry 0x10000.
                for (int32_t c = 0; c < 2 + n % 4; c++) {
                    const uint32_t group = n % 3 == 0 ? 0x10000u : 0u;
                    q.choices.push_back({(c == 0 ? 1u : 0u) | group, -1, c, std::string(size_t(1 + (n + c) % 6), 'x')});
                }
                if (n % 5 == 0) {
                    for (int32_t c = 0; c < 2; c++) {
                        // Every fifth question gets two further entries after its choices. Their
                        // keys run from key0 to key6, so different questions share keys; n = 5
                        // gets key5 and key6.
                        q.choices.push_back({0x30000u, -1, 0, "k|key" + std::to_string((n + c) % 7) + "|z"});
                    }
                }
                set.questions.push_back(q);
                // Levels run from 0 to 6, except for every 47th question (n = 46, 93 and so on),
                // which gets 255, the level that is never drawn.
                const uint8_t level = n % 47 == 46 ? 255 : uint8_t(n % 7);
                // The addend is at most 96, so each serial stays in its own hundred and is unique:
                // n = 5 gives 605. Every third serial is a multiple of 100, which gives the
                // divergence rule both groups to choose from.
                set.index.push_back(QuizPack::IndexRecord(uint32_t(100 * (n + 1) + (n % 3 == 0 ? 0 : n % 97)),
                                                          kFormats[n % 16], uint8_t(n % 9), level));
            }
            ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Shipped(), set));
            QuizSlotInfo& s = m_env.Mgr()->m_PackList.slots[file - 1];
            s.active = 1;
            s.count = kQuestions;
        }
        QuizRateTable& t = m_env.Mgr()->m_PackList.quizRate;
        t.rows[2][0] = 1;
        // Slot 2 gets a rate for kinds 0, 3, 6 and so on up to 39. The other kinds keep what the
        // loaded list gave them, so the recording covers both situations.
        for (int32_t k = 0; k < 40; k += 3) {
            t.rows[2][2 + k] = 5;
        }
        g_pGameParam = new GameParam();
        // Taking the table by reference keeps its array type, so sizeof covers the whole table. It
        // is then filled as one flat run of int32_t, which works only for tables made of nothing
        // else.
        auto fill = [](auto& table, int32_t v) {
            int32_t* p = reinterpret_cast<int32_t*>(&table);
            std::fill(p, p + sizeof(table) / sizeof(int32_t), v);
        };
        fill(g_pGameParam->QueDivergentRate_Tbl, 50);
        fill(g_pGameParam->VisualAnsRatio_Tbl, 40);
        // Has to follow the fill of the same table, which would overwrite it.
        g_pGameParam->VisualAnsRatio_Tbl[0][1] = 60;
        fill(g_pGameParam->QuizChoicesRate2_Tbl, 50);
        fill(g_pGameParam->QuizSoejiEnable_Tbl, 1);
        fill(g_pGameParam->CardDashGazouRate_Tbl, 50);
        fill(g_pGameParam->TsumikasaneGazouRate_Tbl, 50);
        fill(g_pGameParam->AmanojakuGazouRate_Tbl, 50);
        fill(g_pGameParam->Hayaoshi_AnsTypeLot_Tbl, 30);
        fill(g_pGameParam->W_BombQuizRatio_Tbl, 1);
    }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // The draws of one kind: {format, genre, level, special genre, format override} per call.
    std::vector<int32_t> Row(int32_t kind)
    {
        static const int32_t kCalls[][5] = {
            {-1, 9, -1, -1, 0}, {-1, 3, 2, -1, 0}, {-1, 8, 1, -1, 0}, {-1, 8, 4, 5, 0},
            {2, 0, 0, -1, 0},   {-1, 1, 5, -1, 1}, {-1, 9, 3, -1, 2}, {-1, 0, -1, -1, 3},
        };
        // For kind -1 the cast wraps around, and the sum is the base seed less one, which is well
        // defined for unsigned numbers.
        jbSetRandomSeed(0x2468ACE0ull + uint64_t(kind));
        WzMisc::MtSeed(uint32_t(1357 + kind));
        std::vector<int32_t> row;
        for (const auto& c : kCalls) {
            // The override is a field of the manager and would last into later draws, so it is set
            // before each call, 0 included. The special genre, by contrast, goes in as the last
            // argument.
            m_env.Mgr()->m_iFormatOverride = c[4];
            row.push_back(QuizMgr_LotQuiz(kind, c[0], c[1], c[2], 0, c[3]));
        }
        row.push_back(int32_t(jbRandomInt(1000000)));
        row.push_back(WzMisc::MtRandom(1000000));
        return row;
    }
    static constexpr int32_t kQuestions = 160;
    QuizEnv m_env;
};

// Kinds -1 to 45, as today's draw gave them: eight draws, then the shared and the local generator.
const int32_t kRecordedDraws[47][10] = {
    {1000064, 2000032, 2000016, 1000032, 2000065, 1000064, 1000080, 2000128, 342672, 955224},
    {2000050, 2000059, 2000146, 2000082, 2000145, 2000098, 2000018, 2000146, 988680, 503633},
    {1000081, 1000081, 1000001, 1000065, 2000065, 1000017, 1000017, 1000081, 856162, 144485},
    {2000112, 1000048, 1000064, 1000032, 1000097, 1000109, 1000141, 1000141, 255599, 629200},
    {2000099, 2000100, 2000035, 2000067, 1000001, 2000004, 1000100, 2000067, 235254, 323344},
    {2000000, 1000102, 1000070, 2000000, 2000000, 1000118, 1000134, 2000000, 422476, 199161},
    {1000066, 1000018, 1000066, 1000018, 1000081, 1000018, 1000018, 1000066, 468951, 795788},
    {2000145, 2000145, 2000065, 2000017, 2000065, 2000129, 2000081, 1000113, 396231, 217867},
    {1000119, 1000039, 1000087, 1000039, 1000145, 1000039, 1000023, 1000135, 517170, 402342},
    {1000088, 1000120, 1000136, 1000120, 2000065, 1000072, 1000088, 1000072, 799455, 651989},
    {2000009, 2000041, 2000009, 2000089, 2000129, 2000025, 2000025, 2000153, 740381, 680165},
    {1000018, 1000066, 1000018, 1000066, 2000065, 2000002, 1000066, 1000066, 847674, 337598},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 129959, 844543},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 412245, 286471},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 178178, 185037},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 460463, 105537},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 742748, 435668},
    {1000066, 1000082, 1000050, 1000146, 1000081, 1000091, 1000002, 1000066, 37928, 29173},
    {1000033, 1000113, 1000001, 1000017, 2000065, 1000118, 1000017, 1000033, 199445, 25131},
    {2000089, 1000057, 2000041, 2000009, 2000065, 2000057, 1000073, 1000153, 444777, 804215},
    {1000129, 1000129, 1000129, 1000129, 1000081, 1000028, 1000108, 1000081, 118676, 878273},
    {1000023, 2000023, 1000087, 1000087, 1000113, 2000039, 2000039, 1000023, 121471, 870614},
    {2000067, 1000099, 2000147, 2000083, 1000097, 1000115, 2000084, 1000132, 81270, 583406},
    {2000002, 1000066, 1000066, 1000018, 1000129, 2000146, 1000018, 1000018, 169690, 85628},
    {1000113, 1000129, 1000001, 1000097, 2000097, 1000044, 1000108, 2000065, 451975, 915832},
    {2000021, 1000021, 2000128, 2000000, 2000065, 2000013, 1000109, 1000045, 536263, 794331},
    {1000113, 1000097, 1000001, 1000113, 1000017, 1000001, 1000017, 1000081, 16545, 126356},
    {1000000, 1000048, 1000128, 1000048, 1000081, 1000109, 1000077, 1000045, 782479, 1395},
    {2000064, 2000032, 2000080, 2000112, 1000081, 2000061, 1000045, 2000157, 739870, 409582},
    {2000000, 1000102, 2000000, 2000000, 2000000, 2000000, 1000086, 2000000, 558216, 553425},
    {1000106, 1000026, 1000106, 1000010, 2000065, 1000026, 1000122, 1000138, 112983, 482927},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 395268, 996447},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 677553, 323146},
    {1000081, 2000113, 1000129, 1000001, 2000065, 1000065, 1000017, 1000129, 443487, 290846},
    {2000001, 2000129, 2000017, 2000049, 2000113, 2000033, 1000017, 1000081, 117147, 206140},
    {2000142, 1000030, 1000078, 1000158, 1000001, 2000030, 1000030, 1000109, 134224, 130269},
    {1000127, 1000143, 1000143, 1000063, 1000081, 2000111, 2000095, 1000143, 773990, 435007},
    {2000146, 1000066, 2000146, 2000146, 2000113, 2000000, 2000000, 2000146, 856513, 622495},
    {1000068, 1000116, 1000036, 1000100, 1000113, 1000100, 1000100, 1000068, 2528, 669266},
    {1000050, 1000066, 1000050, 1000146, 2000065, 1000098, 1000066, 1000114, 620846, 812536},
    {2000002, 2000098, 2000002, 2000146, 1000081, 2000146, 2000146, 2000002, 567413, 877347},
    {2000023, 1000119, 2000039, 2000039, 1000145, 2000071, 2000071, 1000103, 669065, 623303},
    {1000149, 2000048, 2000144, 1000128, 1000017, 1000101, 1000053, 1000117, 3527, 413941},
    {1000014, 1000061, 1000141, 1000045, 2000065, 1000109, 2000126, 2000158, 484795, 598357},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 999569, 539080},
    {2000080, 1000048, 1000064, 2000016, 2000065, 2000048, 2000032, 1000000, 281854, 411712},
    {2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 2000000, 47787, 410297},
};

TEST_F(QuizDrawEveryKind, DrawsStayAsRecorded)
{
    for (int32_t kind = -1; kind <= 45; kind++) {
        // Row 0 belongs to kind -1, hence the + 1. In the first row, 2000065 answers the call for
        // format 2: position 65 % 16 is 1, and kFormats[1] is 2.
        const std::vector<int32_t> want(kRecordedDraws[kind + 1], kRecordedDraws[kind + 1] + 10);
        // Rows with eight times 2000000, such as kind 11, show the fallback id. Unlike in the
        // tests above, file 2 has questions here, so the same number is also the id of its first
        // question and does not by itself prove a failed draw.
        EXPECT_EQ(Row(kind), want) << "kind " << kind;
    }
}

} // namespace
