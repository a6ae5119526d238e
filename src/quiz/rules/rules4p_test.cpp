// rules4p_test.cpp -- the four-player rule systems' least forms: seeded boards alike on every
// cabinet, the tutorials' samples, judging tables, the CPUs' choices at their rate limits, the
// bluffing pair codes and answer order, and member numbers out of range
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/amanojaku.h"
#include "quiz/rules/dividealike.h"
#include "quiz/rules/internal/rules_testing.h"
#include "quiz/rules/tatoudoubt.h"
#include "quiz/rules/tatouturn.h"
#include "quiz/rules/tsumikasane.h"
#include "quizdata/question.h"

namespace {

using modes4ptest::CpuParams;
using modes4ptest::FourEnv;

using rulestest::MakeQuestion;

// Gives every test a fresh global GameParam and a four-player environment. Tests set selections or
// fields on a rule system directly, call its judging, and read the result codes back.
class Rules4P : public testing::Test {
protected:
    void SetUp() override { g_pGameParam = new GameParam(); }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
        // The sub-query hook is global, so a test that installs DivideQuery would otherwise leave
        // it in place for the next one.
        QuizMgr_SetSubQuery(nullptr);
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, when g_pGameParam is
    // already null again.
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
};

// Two systems given the same question and seed must agree place by place, since cabinets that
// share a seed have to show the same board.
TEST_F(Rules4P, SeededBoardsAreAlikeAndHoldNoMoreCorrectPlacesThanTheQuestion)
{
    CQuizQuestion q;
    MakeQuestion(&q, 12, {1, 7});
    // The level has to be set before SetQuestion, which sizes the board from it.
    QuizMgr_SetQuizLevel(0);
    auto* a = new CAmanojakuSystem(m_env.Mode());
    auto* b = new CAmanojakuSystem(m_env.Mode());
    a->SetQuestion(&q, 4242, 0);
    b->SetQuestion(&q, 4242, 0);
    ASSERT_EQ(a->m_iSlotNum, 6) << "quiz level 0: six places";
    int32_t correct = 0;
    std::set<std::string> texts;
    for (int32_t s = 0; s < a->m_iSlotNum; s++) {
        EXPECT_STREQ(a->m_Slot[s].m_szText, b->m_Slot[s].m_szText) << s;
        EXPECT_EQ(a->m_Slot[s].m_bCorrect, b->m_Slot[s].m_bCorrect) << s;
        correct += a->m_Slot[s].m_bCorrect;
        // Collecting the texts in a set drops repeats, so six entries for six places prove that no
        // choice was placed twice.
        texts.insert(a->m_Slot[s].m_szText);
        // The question marks choices 1 and 7 as correct, and their texts are C1 and C7. Comparing
        // text with flag catches a board that draws the right number of correct places but labels
        // them wrongly.
        const bool isCorrectChoice =
            std::string(a->m_Slot[s].m_szText) == "C1" || std::string(a->m_Slot[s].m_szText) == "C7";
        EXPECT_EQ(a->m_Slot[s].m_bCorrect != 0, isCorrectChoice) << "a place shows a choice of its kind";
    }
    EXPECT_EQ(correct, 2) << "two correct choices: two correct places whatever the table drew";
    EXPECT_EQ(texts.size(), 6u) << "no choice twice";

    // Level 3 goes back to the six places of level 0 here, while the stacking board has 10 places
    // at levels 1 and 2 and 8 at level 3.
    const struct {
        int32_t level, places;
    } sizes[] = {{1, 8}, {2, 10}, {3, 6}};
    for (const auto& c : sizes) {
        QuizMgr_SetQuizLevel(c.level);
        auto* d = new CTatouDoubtSystem(m_env.Mode());
        auto* t = new CTsumikasaneSystem(m_env.Mode());
        a->SetQuestion(&q, 7, 0);
        d->SetQuestion(&q, 7, 0);
        t->SetQuestion(&q, 7, 0);
        EXPECT_EQ(a->m_iSlotNum, c.places) << "level " << c.level;
        EXPECT_EQ(t->m_iChoiceNum, c.level == 1 || c.level == 2 ? 10 : 8) << "level " << c.level;
        // An upper bound, not an equality: the question has just two correct choices, so a board
        // cannot hold more, whatever number was drawn for it.
        EXPECT_LE(d->m_iCorrectNum, 2);
        EXPECT_LE(t->m_iCorrectNum, 2);
    }
}

// A null question with a last argument of 1 loads the fixed sample. The seeds passed differ from
// system to system, yet the boards are compared with constant texts. Later tests rely on these
// samples for their known correct places.
TEST_F(Rules4P, TutorialSamplesAreTheFixedBoards)
{
    auto* a = new CAmanojakuSystem(m_env.Mode());
    a->SetQuestion(nullptr, 1, 1);
    auto* t = new CTatouTurnSystem(m_env.Mode());
    t->SetQuestion(nullptr, 99, 1);
    auto* s = new CTsumikasaneSystem(m_env.Mode());
    s->SetQuestion(nullptr, 5, 1);
    auto* d = new CDivideAlikeSystem(m_env.Mode());
    d->SetQuestion(nullptr, 0, 5, 1);
    auto* b = new CTatouDoubtSystem(m_env.Mode());
    b->SetQuestion(nullptr, 5, 1);
    // The texts are copied into std::string so that the comparison below is by content; two char
    // pointers would be compared by address.
    const struct {
        const char* name;
        std::string text;
        int32_t correct;
    } rows[] = {
        {"avoid 0", a->m_Slot[0].m_szText, a->m_Slot[0].m_bCorrect},
        {"avoid 5", a->m_Slot[5].m_szText, a->m_Slot[5].m_bCorrect},
        {"turn 6", t->m_Choice[6].m_szText, t->m_Choice[6].m_iCorrect},
        {"turn 7", t->m_Choice[7].m_szText, t->m_Choice[7].m_iCorrect},
        {"count 9", s->m_Choice[9].m_szText, s->m_Choice[9].m_iCorrect},
        {"count 8", s->m_Choice[8].m_szText, s->m_Choice[8].m_iCorrect},
        {"divide 2", d->m_Choice[2].m_szText, d->m_Choice[2].m_bCorrect},
        {"bluff 4", b->m_Choice[4].m_szText, b->m_Choice[4].m_iCorrect},
    };
    // Matched to rows by index, so a row added or moved there needs the same change here.
    const struct {
        const char* text;
        int32_t correct;
    } want[] = {{"栃木", 1}, {"宮城", 0}, {"奈良", 1}, {"広島", 0},
                {"長野", 1}, {"宮城", 0}, {"ウニ", 1}, {"かしら肉", 1}};
    for (size_t i = 0; i < std::size(rows); i++) {
        EXPECT_EQ(rows[i].text, want[i].text) << rows[i].name;
        EXPECT_EQ(rows[i].correct, want[i].correct) << rows[i].name;
    }
    EXPECT_EQ(s->m_iCorrectNum, 6);
    EXPECT_EQ(d->m_iChoiceNum, 4);
    // The stored number and the counted one differ on purpose in this sample: m_iCorrectNum is
    // what the board claims, GetCorrectNum counts the places that really are correct (0, 1, 2 and
    // 4).
    EXPECT_EQ(b->m_iCorrectNum, 6) << "the bluffing sample says six";
    EXPECT_EQ(b->GetCorrectNum(), 4) << "of which four are";
}

// A correct pick scores less the more members share it: alone 6, by two 5, by three 4, by all four
// 3. A wrong pick gives 1 whether shared or not, and 10, which is no place on this board, gives 2.
TEST_F(Rules4P, AvoidJudgingByHowManySharedACorrectPick)
{
    auto* a = new CAmanojakuSystem(m_env.Mode());
    // The board is filled in by hand, without SetQuestion, so that places 2 and 5 are known to be
    // the correct ones.
    a->m_iSlotNum = 6;
    a->m_Slot[2].m_bCorrect = 1;
    a->m_Slot[5].m_bCorrect = 1;
    // The colour is the lowest position with the same pick: in {3, 1, 3, 10} position 2 takes
    // colour 0 from position 0. A pick of 10 shows colour 4. The unique flag is 1 just when a
    // correct pick stands alone, as 5 does in the first row.
    const struct {
        std::array<int32_t, 4> picks, results, colours;
        int32_t unique;
    } cases[] = {
        {{2, 2, 5, 10}, {5, 5, 6, 2}, {0, 0, 2, 4}, 1},
        {{2, 2, 2, 2}, {3, 3, 3, 3}, {0, 0, 0, 0}, 0},
        {{0, 2, 2, 2}, {1, 4, 4, 4}, {0, 1, 1, 1}, 0},
        {{3, 1, 3, 10}, {1, 1, 1, 2}, {0, 1, 0, 4}, 0},
    };
    for (const auto& c : cases) {
        for (int32_t m = 0; m < 4; m++) {
            a->m_iSelectID[m] = c.picks[size_t(m)];
        }
        a->Judge();
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(a->m_iResult[m], c.results[size_t(m)]) << "member " << m;
            EXPECT_EQ(a->GetDispColorType(m), c.colours[size_t(m)]) << "position " << m;
        }
        EXPECT_EQ(a->HasUniqueCorrect(), c.unique);
    }
    EXPECT_EQ(a->GetSelectID(4), -1) << "a member outside 0-3";
    // Nothing is read back for member 7; the call must simply leave the four real entries alone.
    a->SetSelectID(7, 1);
    EXPECT_EQ(a->GetSameAnswerNum(-1), 0);
}

// At rates of 100 and 0 the outcome no longer depends on the random draw, so twenty picks in a row
// must all agree. Rates in between could not be checked this way without fixing the random
// numbers.
TEST_F(Rules4P, CpuPicksFollowTheirRatesAtTheLimits)
{
    CQuizQuestion q;
    MakeQuestion(&q, 10, {0, 2, 4, 6});
    struct Case {
        const char* name;
        std::map<int32_t, int32_t> params;
        bool wantCorrect;
    };
    const Case cases[] = {{"rate 100", {{78, 100}, {109, 100}, {118, 100}}, true},
                          {"rate 0", {{78, 0}, {109, 0}, {118, 0}}, false}};
    for (const Case& c : cases) {
        // Declared inside the loop so that each case has its own parameter table, alive for as
        // long as the picks are drawn.
        CpuParams cpu(m_env.Panels().Top(), c.params);
        auto* a = new CAmanojakuSystem(m_env.Mode());
        a->SetQuestion(&q, 11, 0);
        auto* t = new CTatouTurnSystem(m_env.Mode());
        t->SetQuestion(&q, 11, 0);
        auto* d = new CDivideAlikeSystem(m_env.Mode());
        d->SetQuestion(&q, 0, 11, 0);
        for (int32_t k = 0; k < 20; k++) {
            EXPECT_EQ(a->m_Slot[a->GetCPUSelectID(2)].m_bCorrect != 0, c.wantCorrect) << c.name;
            const int32_t sel = t->GetCPUSelectID(2); // drop rate 0: parameter 108 is 0
            // DROP is not a place on the board. The ASSERT ends the test before such a value could
            // be used as an index on the next line; the one for the pass below does the same.
            ASSERT_LT(sel, 8) << c.name;
            EXPECT_EQ(t->m_Choice[sel].m_iCorrect != 0, c.wantCorrect) << c.name;
            const int32_t choice = d->GetCPUSelectID(2); // pass rate 0
            ASSERT_LT(choice, d->m_iChoiceNum) << c.name;
            EXPECT_EQ(d->m_Choice[choice].m_bCorrect != 0, c.wantCorrect) << c.name;
        }
    }
}

// The board has four correct and four wrong places. With the correct ones taken, four wrong
// remain: 100 x 4 / 4 = 100, a sure drop, while base 0 stays 0. With the wrong ones taken instead,
// 100 x 0 / 4 = 0, so even the full base never drops.
TEST_F(Rules4P, TurnDropRateScalesWithTheUntakenWrongPlaces)
{
    CQuizQuestion q;
    MakeQuestion(&q, 8, {0, 1, 2, 3});
    const struct {
        int32_t base;
        bool openWrong; // every wrong place taken
        bool drops;
    } cases[] = {{100, false, true}, {0, false, false}, {100, true, false}};
    for (const auto& c : cases) {
        CpuParams cpu(m_env.Panels().Top(), {{108, c.base}, {109, 100}});
        auto* t = new CTatouTurnSystem(m_env.Mode());
        t->SetQuestion(&q, 3, 0);
        for (int32_t s = 0; s < 8; s++) {
            // all correct places taken: drop rate = base x 4 / 4
            t->m_Choice[s].m_iOpened = c.openWrong ? !t->m_Choice[s].m_iCorrect : t->m_Choice[s].m_iCorrect;
        }
        // In the base 0 case no correct place is left, and the CPU must still pick something other
        // than DROP.
        for (int32_t k = 0; k < 10; k++) {
            EXPECT_EQ(t->GetCPUSelectID(1) == CTatouTurnSystem::DROP, c.drops) << c.base << " " << c.openWrong;
        }
    }
}

// There are two ways out. DROP counts from SetSelectID on and costs no points; a wrong pick gives
// result 3 and takes effect in ApplyResult, with -10 points. The wait keeps the member in play
// while the result is being shown.
TEST_F(Rules4P, TurnJudgingDropsAtOnceAndPutsAWrongPickOutAfterApplying)
{
    auto* t = new CTatouTurnSystem(m_env.Mode());
    t->SetQuestion(nullptr, 1, 1); // places 0, 2, 4, 6 correct
    t->SetTurn(1);
    t->SetSelectID(1, CTatouTurnSystem::DROP);
    EXPECT_EQ(t->IsDropped(1), 1) << "a drop is out at once";
    t->Judge();
    EXPECT_EQ(t->m_iResult[1], 1);
    t->ApplyResult();
    EXPECT_EQ(t->m_iPoint[1], 0);
    t->ResetTurn();
    t->SetTurn(2);
    t->SetSelectID(2, 3);
    t->Judge();
    EXPECT_EQ(t->m_iResult[2], 3);
    EXPECT_EQ(t->IsDropped(2), 0) << "out only after applying";
    t->ApplyResult();
    EXPECT_EQ(t->m_iPoint[2], -10);
    EXPECT_EQ(t->IsDropped(2), 1);
    // Argument 0 counts untaken wrong places, 1 untaken correct ones. Place 3 has gone from 1, 3,
    // 5, 7, leaving three; the earlier drop took no place, so all four correct ones remain.
    EXPECT_EQ(t->CountRemaining(0), 3);
    EXPECT_EQ(t->CountRemaining(1), 4);
    // -1 asks about the whole table: 0 here, as members 0 and 3 are still in.
    EXPECT_EQ(t->IsDropped(-1), 0);
    // The turn is still member 2's, so a drop is accepted from members who are not on turn.
    t->SetSelectID(0, CTatouTurnSystem::DROP);
    t->SetSelectID(3, CTatouTurnSystem::DROP);
    EXPECT_EQ(t->IsDropped(-1), 1) << "all four out";
    // A member number past the end reads as out, and its selection as -1.
    EXPECT_EQ(t->IsDropped(4), 1);
    EXPECT_EQ(t->GetSelectID(5), -1);
}

// The result is 3 plus the number of members with strictly more correct marks, so ties share a
// place. Any wrong mark gives 1 and an empty mask 2, whatever the others did.
TEST_F(Rules4P, CountPlacesByStrictlyMoreCorrectMarksAndStacksSharedMarksFirst)
{
    auto* s = new CTsumikasaneSystem(m_env.Mode());
    s->SetQuestion(nullptr, 1, 1); // 0, 2, 4, 5, 6, 9 correct
    // Bit i of a mask marks place i. 0x15 is places 0, 2, 4, three correct; 0x05 has two correct
    // and two members ahead of it, so 3 + 2 = 5; 0x03 includes wrong place 1. 0x275 is exactly 0,
    // 2, 4, 5, 6, 9.
    const struct {
        std::array<int32_t, 4> masks, results;
    } cases[] = {
        {{0x15, 0x15, 0x05, 0x03}, {3, 3, 5, 1}}, // counts 3, 3, 2 and a wrong mark
        {{0, 0x1, 0x5, 0x275}, {2, 5, 4, 3}},     // nothing, 1, 2, every correct place
    };
    for (const auto& c : cases) {
        for (int32_t m = 0; m < 4; m++) {
            s->SetSelectID(m, c.masks[size_t(m)]);
        }
        s->Judge();
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(s->m_iResult[m], c.results[size_t(m)]) << "member " << m;
        }
    }
    // X (place 0) marked by all four and correct, Z (place 1) by two and wrong, Y (place 2) only
    // by member 0 and correct: member 0 stacks X, Z, Y.
    const int32_t masks[4] = {0x7, 0x3, 0x1, 0x1};
    for (int32_t m = 0; m < 4; m++) {
        s->SetSelectID(m, masks[m]);
    }
    s->Judge();
    EXPECT_EQ(s->m_iStackOrder[0][0], 0);
    EXPECT_EQ(s->m_iStackOrder[0][1], 1);
    EXPECT_EQ(s->m_iStackOrder[0][2], 2);
    // -1 ends the list after the three marked places.
    EXPECT_EQ(s->m_iStackOrder[0][3], -1);
    // Takes effect in SetSelectID itself, with no further Judge.
    s->SetSelectID(2, 0);
    EXPECT_EQ(s->m_iFinished[2], 1) << "an empty decision has nothing to stack";
}

// The two cases force the CPU's two extremes: a mask with one wrong place mixed in, and a mask of
// precisely the correct places.
TEST_F(Rules4P, CountCpuMarksOneWrongPlaceOrEveryCorrectOne)
{
    CQuizQuestion q;
    MakeQuestion(&q, 10, {0, 1, 2, 3, 4, 5});
    const struct {
        int32_t wrongParam, perfect;
        bool allCorrect;
    } cases[] = {{100, 0, false}, {0, 100, true}};
    for (const auto& c : cases) {
        CpuParams cpu(m_env.Panels().Top(), {{81, c.wrongParam}, {82, c.perfect}, {83, 2}});
        auto* s = new CTsumikasaneSystem(m_env.Mode());
        s->SetQuestion(&q, 21, 0);
        for (int32_t k = 0; k < 10; k++) {
            // Starts at -1 so that the minimum check below fails if GetCPUSelectID does not fill
            // it in.
            int32_t n = -1;
            const int32_t mask = s->GetCPUSelectID(1, &n);
            int32_t wrong = 0, right = 0;
            for (int32_t i = 0; i < s->m_iChoiceNum; i++) {
                if (mask >> i & 1) {
                    (s->m_Choice[i].m_iCorrect ? right : wrong)++;
                }
            }
            if (c.allCorrect) {
                EXPECT_EQ(wrong, 0);
                // Compared with the board's own count and not with 6, since a board may hold fewer
                // correct places than the question has.
                EXPECT_EQ(right, s->m_iCorrectNum);
            } else {
                EXPECT_EQ(wrong, 1) << "exactly one wrong place";
                EXPECT_GE(n, 2) << "at least the minimum of marks";
            }
        }
    }
}

// On the diagonal stands the judged member's own outcome: 2 honest and undoubted, 3 bluff and
// undoubted, 4 honest but doubted, 5 bluff caught. Off it stands the doubter's: 6 for a hit, 7 for
// a miss, 0 for no doubt. A selection is honest when all its places are right.
TEST_F(Rules4P, BluffPairCodesAfterJudgingAndSelfDoubtIsNone)
{
    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(nullptr, 1, 1); // places 0, 1, 2, 4 right; 3 and 5 wrong
    d->m_iPhase = 1;
    // 0: honest {0, 1}; 1: bluff {0, 3}; 2: honest {2}; 3: nothing.
    const int32_t masks[4] = {0x3, 0x9, 0x4, 0};
    // 0 doubts 1, 1 doubts 0, 2 doubts itself, 3 doubts 1.
    const int32_t doubts[4] = {1, 0, 2, 1};
    for (int32_t m = 0; m < 4; m++) {
        d->SetSelectID(m, masks[m]);
        d->SetDoubtSelectID(m, doubts[m]);
    }
    // Member 3's empty mask counts as a decision, so nobody is left undecided.
    EXPECT_EQ(d->CountUndecided(), 0);
    EXPECT_EQ(d->GetJudgeDoubtSelectID(2), -1) << "doubting oneself is no doubt";
    // All selections and doubts are in before the order is built and the seats are judged, because
    // each row depends on the other members' doubts.
    d->BuildAnswerOrder();
    for (int32_t seat = 0; seat < 4; seat++) {
        d->JudgeMember(seat);
    }
    const int32_t want[4][4] = {
        // GetDoubtResult(judged a, other b)
        {4, 7, 0, 0}, // 0 honest, doubted by 1: the doubt misses
        {6, 5, 0, 6}, // 1 caught: 0 and 3 hit
        {0, 0, 2, 0}, // 2 honest, undoubted
        {0, 0, 0, 0}, // 3 chose nothing: no codes
    };
    for (int32_t a = 0; a < 4; a++) {
        for (int32_t b = 0; b < 4; b++) {
            EXPECT_EQ(d->GetDoubtResult(a, b), want[a][b]) << a << " " << b;
        }
    }
    EXPECT_EQ(d->IsDoubted(1), 1);
    EXPECT_EQ(d->IsDoubted(2), 0) << "its own no-doubt entry does not count";
    // Members 0 and 3 now point at themselves, which withdraws both doubts against member 1.
    // Judging seat 1 again must replace its 5 by 3.
    d->SetDoubtSelectID(0, 0);
    d->SetDoubtSelectID(3, 3);
    d->JudgeMember(1);
    EXPECT_EQ(d->GetDoubtResult(1, 1), 3) << "a bluff nobody doubted";
    d->m_iCollapse[1] = 1;
    EXPECT_EQ(d->GetPointAnswerNum(1), 0) << "a caught seat's choices count 0";
    EXPECT_EQ(d->GetDoubtSelectID(9), -1);
}

// The number of members sharing a place outranks its index: place 3, with three choosers, comes
// before place 0, with one.
TEST_F(Rules4P, BluffAnswerOrderPutsWidelySharedPlacesFirst)
{
    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(nullptr, 1, 1);
    // Member 0 {0, 3}: place 3 chosen by three members, place 0 by one.
    d->SetSelectID(0, 0x9);
    d->SetSelectID(1, 0x8);
    d->SetSelectID(2, 0x8);
    d->SetSelectID(3, 0x2);
    d->BuildAnswerOrder();
    EXPECT_EQ(d->m_iAnswerOrder[0][0], 3);
    EXPECT_EQ(d->m_iAnswerOrder[0][1], 0);
    EXPECT_EQ(d->m_iAnswerOrder[0][2], -1);
    // A CPU never doubts a member whose answer lies within its own: member 3's {1} is outside
    // member 1's {3}, members 0's and 2's are not all inside it either; with doubt rate 100 the
    // CPU doubts somebody, and member 2 ({3}) never.
    CpuParams cpu(m_env.Panels().Top(), {{115, 100}});
    // Member 2 is ruled out by its answer and member 1 is the CPU itself, which leaves 0 and 3 as
    // targets.
    for (int32_t k = 0; k < 10; k++) {
        const int32_t target = d->DecideCpuDoubt(1);
        EXPECT_NE(target, 2);
        EXPECT_NE(target, 1);
    }
    // Now everybody holds {3}, so every answer lies within the CPU's own. Returning its own number
    // is how no doubt is expressed, as GetJudgeDoubtSelectID turns a self-doubt into -1.
    d->SetSelectID(0, 0x8);
    d->SetSelectID(3, 0x8);
    d->BuildAnswerOrder();
    EXPECT_EQ(d->DecideCpuDoubt(1), 1) << "nobody left: its own number";
}

// Uses the sample board, where 0, 1, 2, 4 are right and 3 and 5 wrong, so the marks can be sorted
// into right and wrong without any seed.
TEST_F(Rules4P, BluffCpuAnswersHonestlyOrMixesInOneOrTwoWrong)
{
    const struct {
        int32_t param113;
        bool honest;
    } cases[] = {{0, true}, {100, false}};
    for (const auto& c : cases) {
        CpuParams cpu(m_env.Panels().Top(), {{113, c.param113}, {114, 3}});
        auto* d = new CTatouDoubtSystem(m_env.Mode());
        d->SetQuestion(nullptr, 1, 1);
        for (int32_t k = 0; k < 10; k++) {
            const int32_t mask = d->GetCPUSelectID(2);
            int32_t wrong = 0, right = 0;
            for (int32_t i = 0; i < 6; i++) {
                if (mask >> i & 1) {
                    (d->m_Choice[i].m_iCorrect ? right : wrong)++;
                }
            }
            if (c.honest) {
                EXPECT_EQ(wrong, 0);
                // An empty mask would also have no wrong marks, so the honest case must show at
                // least one right one.
                EXPECT_GE(right, 1);
            } else {
                EXPECT_GE(wrong, 1);
                EXPECT_LE(wrong, 2);
            }
        }
    }
}

// Knobs for DivideQuery: the hook is a plain function and cannot capture a test's locals. They
// keep their values between tests.
int32_t g_chances = 1;
int32_t g_resting = 0;
int32_t DivideQuery(int32_t q, int32_t, int32_t) { return q == 40 ? g_chances : (q == 39 ? g_resting : 0); }

// One member for each kind of selection: right gives 3, wrong 1, pass 2, rest 4. Pass and rest
// share colour 4, as neither stands on a choice.
TEST_F(Rules4P, DivideJudgingPassesRestsAndTheOwnDoubleUp)
{
    QuizMgr_SetSubQuery(DivideQuery);
    auto* d = new CDivideAlikeSystem(m_env.Mode());
    d->SetQuestion(nullptr, 0, 1, 1); // "ウニ" (2) right
    const int32_t sel[4] = {2, 1, CDivideAlikeSystem::PASS, CDivideAlikeSystem::REST};
    for (int32_t m = 0; m < 4; m++) {
        d->SetSelectID(m, sel[m]);
    }
    d->Judge();
    const int32_t want[4] = {3, 1, 2, 4};
    for (int32_t m = 0; m < 4; m++) {
        EXPECT_EQ(d->m_iResult[m], want[m]) << m;
    }
    EXPECT_EQ(d->GetDispColorType(2), 4);
    EXPECT_EQ(d->GetDispColorType(3), 4);
    EXPECT_EQ(d->CountResult(3), 1);
    EXPECT_EQ(d->GetSelectDoubleUp(0), -1) << "the own member with a chance left decides later";

    // The own member's double-up stays open at -1 while a chance is left and a choice is selected.
    // A pass settles it at 0 even with a chance in hand, and so does having no chance.
    const struct {
        int32_t chances, selection;
        int32_t doubleUp;
    } own[] = {{1, 2, -1}, {1, CDivideAlikeSystem::PASS, 0}, {0, 1, 0}};
    for (const auto& c : own) {
        g_chances = c.chances;
        // Clears the previous case, so that a double-up already settled cannot carry over.
        d->Reset();
        d->SetSelectID(0, c.selection);
        EXPECT_EQ(d->GetSelectDoubleUp(0), c.doubleUp) << c.chances << " " << c.selection;
    }
    g_chances = 0;
    EXPECT_EQ(d->GetCPUSelectDoubleUp(2), 0) << "no chance left";
    g_chances = 1;
    // Question numbers count from 0, so 4 is the fifth. The chance is given back first, since
    // without one the answer would be 0 on any question.
    m_env.Match()->m_QuizNo = 4;
    EXPECT_EQ(d->GetCPUSelectDoubleUp(2), 1) << "the fifth question doubles";
    d->SetSelectID(6, 1);
    EXPECT_EQ(d->GetSelectID(6), -1);
}

// Another cabinet's selection may come before this one's question: checked against four choices
// then, it must still be on the board of the question's three.
TEST_F(Rules4P, DivideSelectionsFromBeforeTheQuestionStayOnItsBoard)
{
    auto* d = new CDivideAlikeSystem(m_env.Mode());
    // Member 0 is left out of the loop and never selects, so its -1 must survive SetQuestion.
    const int32_t early[4] = {-1, 3, CDivideAlikeSystem::PASS, 2};
    for (int32_t m = 1; m < 4; m++) {
        ASSERT_TRUE(d->IsSelection(early[m]));
        d->SetSelectID(m, early[m]);
    }
    // The quiz level is global and TearDown does not touch it, so the test puts it back itself.
    const int32_t level = QuizMgr_GetQuizLevel();
    QuizMgr_SetQuizLevel(0); // three choices
    d->SetQuestion(nullptr, 0, 1, 0);
    QuizMgr_SetQuizLevel(level);
    ASSERT_EQ(d->m_iChoiceNum, 3);
    // Three choices leave 0 to 2 on the board: member 1's 3 falls back to -1, undecided, while the
    // pass and member 3's choice 2 are kept.
    const int32_t want[4] = {-1, -1, CDivideAlikeSystem::PASS, 2};
    for (int32_t m = 0; m < 4; m++) {
        EXPECT_EQ(d->GetSelectID(m), want[m]) << m;
    }
}

// The pass rate is 100 throughout, so the first pick must be PASS. With m_LastQuiz set the same
// rate must have no effect, and the CPU falls through to an ordinary choice, here a wrong one
// because parameter 118 is 0.
TEST_F(Rules4P, DivideCpuNeverPassesWithTheQuizOption)
{
    QuizMgr_SetSubQuery(DivideQuery);
    CpuParams cpu(m_env.Panels().Top(), {{118, 0}, {121, 100}});
    auto* d = new CDivideAlikeSystem(m_env.Mode());
    CQuizQuestion q;
    MakeQuestion(&q, 5, {3});
    d->SetQuestion(&q, 0, 9, 0);
    EXPECT_EQ(d->GetCPUSelectID(1), CDivideAlikeSystem::PASS) << "pass rate 100";
    m_env.Match()->m_LastQuiz = 1;
    for (int32_t k = 0; k < 10; k++) {
        const int32_t c = d->GetCPUSelectID(1);
        ASSERT_LT(c, d->m_iChoiceNum);
        EXPECT_EQ(d->m_Choice[c].m_bCorrect, 0);
    }
}

} // namespace
