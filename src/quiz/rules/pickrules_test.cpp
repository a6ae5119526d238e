// pickrules_test.cpp -- the pick boards' rules against what other cabinets and questions can send:
// picks, selections, double-ups and masks outside the board refused, questions of up to 100
// choices, the divide CPU's rates by the resting count, the card grab's board and CPU, and the
// multiple-answer match's tutorial reveal, CPU modes and slots from a question short of choices
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/racemodes_testing.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/amanojaku.h"
#include "quiz/rules/dividealike.h"
#include "quiz/rules/fastget.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/rules/internal/rules_testing.h"
#include "quiz/rules/tatoumatch.h"
#include "quizdata/question.h"
#include "testing/testing.h"

namespace {

using modes4ptest::CpuParams;
using modes4ptest::FourEnv;
using racetest::C;

using rulestest::MakeQuestion;

// Read through DivideQuery as the number of resting members. A test sets it before building a
// board, and SetUp puts it back to 0 so that no test inherits the count of the one before.
int32_t g_resting = 0;
int32_t g_chances = 1;
// Stands in for the quiz manager's sub query: query 40 gives g_chances, query 39 gives g_resting
// and every other query 0. The last two arguments are ignored, so all members get the same answer.
int32_t DivideQuery(int32_t q, int32_t, int32_t) { return q == 40 ? g_chances : (q == 39 ? g_resting : 0); }

// Fixture for the four-player boards. gtest builds m_env with the fixture object, so it exists
// before SetUp runs and is destroyed only after TearDown has cleared g_pGameParam and the query
// hook.
class PickRules : public testing::Test {
protected:
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        QuizMgr_SetSubQuery(DivideQuery);
        g_resting = 0;
        g_chances = 1;
    }
    void TearDown() override
    {
        // The pointer is cleared after the delete because it is a global that outlives this test.
        // The query hook goes back to null for the same reason.
        delete g_pGameParam;
        g_pGameParam = nullptr;
        QuizMgr_SetSubQuery(nullptr);
    }
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
};

TEST_F(PickRules, ValuesOutsideTheBoardFromOtherCabinetsAreRefusedWithALogLine)
{
    QuizMgr_SetQuizLevel(0);
    CQuizQuestion q;
    // Twelve choices with 1, 4 and 7 correct. At level 0 this gives six places on the avoid board
    // and three on the divide board, so the places 3 to 5 exist on only one of them.
    MakeQuestion(&q, 12, {1, 4, 7});
    auto* a = new CAmanojakuSystem(m_env.Mode());
    a->SetQuestion(&q, 5, 0);
    ASSERT_EQ(a->m_iSlotNum, 6);
    auto* d = new CDivideAlikeSystem(m_env.Mode());
    d->SetQuestion(&q, 0, 5, 0);
    ASSERT_EQ(d->m_iChoiceNum, 3);
    // The same value goes to both boards, and each row says which of them keeps it. The avoid
    // board takes 0 to 5 and its own 10. The divide board takes 0 to 2 and its own 254 and 255, so
    // one board's special codes are refused by the other.
    const struct {
        const char* what;
        int32_t value;
        bool avoidKeeps, divideKeeps;
    } cases[] = {
        {"a place of both", 2, true, true},
        {"the avoid board's last place", 5, true, false},
        {"past the avoid board", 6, false, false},
        {"no answer in time", 10, true, false},
        {"pass", 254, false, true},
        {"resting", 255, false, true},
        {"undecided", -1, false, false},
        {"negative", -7, false, false},
        {"huge", 1 << 30, false, false},
    };
    for (const auto& c : cases) {
        // Writing -1 straight into the members makes a refusal visible, since a refused value must
        // leave the -1 standing. In the "undecided" row the value sent is itself -1, so there only
        // the log line tells a refusal from a kept value.
        a->m_iSelectID[2] = -1;
        d->m_iSelectID[2] = -1;
        // A new capture for each row holds just the lines of the two calls below. Both boards log
        // into it, and the class name in brackets tells their lines apart.
        wztest::StderrCapture log;
        a->SetSelectID(2, c.value);
        d->SetSelectID(2, c.value);
        const std::string text = log.Take();
        EXPECT_EQ(a->GetSelectID(2), c.avoidKeeps ? c.value : -1) << c.what;
        EXPECT_EQ(d->GetSelectID(2), c.divideKeeps ? c.value : -1) << c.what;
        EXPECT_EQ(text.find("[CAmanojakuSystem]SetSelectID:iSelectID is out of range.") != std::string::npos,
                  !c.avoidKeeps)
            << c.what;
        EXPECT_EQ(text.find("[CDivideAlikeSystem]SetSelectID:iSelectID is out of range.") != std::string::npos,
                  !c.divideKeeps)
            << c.what;
    }
    // The -1 refused here is also the value the member starts with, so a refusal reads back as -1
    // for all three values.
    for (int32_t v : {2, -1, 7}) {
        d->SetSelectDoubleUp(1, v);
        EXPECT_EQ(d->GetSelectDoubleUp(1), -1) << "double-up " << v << " refused";
    }
    d->SetSelectDoubleUp(1, 1);
    EXPECT_EQ(d->GetSelectDoubleUp(1), 1);
    // Judging and the colours never look outside the board, whatever the table holds.
    for (int32_t m = 0; m < 4; m++) {
        // Written past SetSelectID on purpose, as that would refuse both values. Member 0 lies
        // beyond the end of either board and the others below its start, so Judge has to cope with
        // both sides.
        a->m_iSelectID[m] = m == 0 ? 99 : -3;
        d->m_iSelectID[m] = m == 0 ? 99 : -3;
    }
    a->Judge();
    d->Judge();
    // The result codes belong to their own board: the same pick of 99 gives 2 on the avoid board
    // and 1 on the divide board.
    EXPECT_EQ(a->m_iResult[0], 2);
    EXPECT_EQ(d->m_iResult[0], 1);
    EXPECT_EQ(a->GetDispColorType(0), 0);
}

TEST_F(PickRules, QuestionsOfUpTo100ChoicesOfferOnlyTheirFirst64)
{
    // The only correct choices past the weights: the board treats the question as having one.
    CQuizQuestion q;
    // Of the four correct choices only 3 has an index below 64. With 70, 80 and 99 out of reach,
    // both boards have to work as if the question had one correct choice.
    MakeQuestion(&q, 100, {3, 70, 80, 99});
    QuizMgr_SetQuizLevel(2);
    for (int32_t seed : {1, 2, 3, 4, 5, 6}) {
        auto* a = new CAmanojakuSystem(m_env.Mode()); // one board a system
        auto* d = new CDivideAlikeSystem(m_env.Mode());
        a->SetQuestion(&q, seed, 0);
        d->SetQuestion(&q, 0, seed, 0);
        int32_t correct = 0;
        for (int32_t s = 0; s < a->m_iSlotNum; s++) {
            // MakeQuestion's texts are one letter followed by the choice's index, as in "C7", so
            // the number after the letter tells which choice the place holds.
            const int32_t c = std::stoi(a->m_Slot[s].m_szText + 1);
            EXPECT_LT(c, 64) << seed;
            // Checks both directions: choice 3 must be flagged correct wherever it lands, and no
            // other choice may be.
            EXPECT_EQ(a->m_Slot[s].m_bCorrect != 0, c == 3) << "a correct place holds a correct choice";
            correct += a->m_Slot[s].m_bCorrect;
        }
        // One correct place for each seed, although the question itself has four correct choices.
        EXPECT_EQ(correct, 1) << seed;
        for (int32_t s = 0; s < d->m_iChoiceNum; s++) {
            EXPECT_LT(std::stoi(d->m_Choice[s].m_szText + 1), 64) << seed;
        }
    }
}

TEST_F(PickRules, DivideCpuAnswersByTheRateOfTheRestingCount)
{
    CQuizQuestion q;
    MakeQuestion(&q, 8, {2});
    QuizMgr_SetQuizLevel(2);
    // Rates of 0 and 100 leave nothing to luck. The first four rows give 100 only to the rate that
    // counts: 118 for none or one resting, 119 for two, 120 for three. The last three rows turn
    // this round, with 0 for the rate that counts and 100 for one or both of the others, so a
    // board reading the wrong rate would answer correctly and fail.
    const struct {
        int32_t resting;
        int32_t rate118, rate119, rate120;
        bool correct;
    } cases[] = {
        {0, 100, 0, 0, true},  {1, 100, 0, 0, true},    {2, 0, 100, 0, true},    {3, 0, 0, 100, true},
        {2, 100, 0, 0, false}, {3, 100, 100, 0, false}, {0, 0, 100, 100, false},
    };
    for (const auto& c : cases) {
        CpuParams cpu(m_env.Panels().Top(), {{118, c.rate118}, {119, c.rate119}, {120, c.rate120}, {121, 0}});
        // Set before the board is built, so that the count already holds whenever the board asks
        // for it.
        g_resting = c.resting;
        auto* d = new CDivideAlikeSystem(m_env.Mode());
        d->SetQuestion(&q, 0, 31, 0);
        for (int32_t k = 0; k < 12; k++) {
            const int32_t sel = d->GetCPUSelectID(1);
            // This has to stop the test and not just report: a pass is 254, and the next line
            // would use it as an index into m_Choice.
            ASSERT_LT(sel, d->m_iChoiceNum) << "pass rate 0";
            // Twelve draws for each row. With a rate of 0 or 100 every one of them has to come out
            // the same way.
            EXPECT_EQ(d->m_Choice[sel].m_bCorrect != 0, c.correct) << "resting " << c.resting;
        }
        d->Kill();
    }
}

TEST_F(PickRules, DivideTimeUpIsAPassAndADoubleUpWithoutChancesDrawsNothing)
{
    auto* d = new CDivideAlikeSystem(m_env.Mode());
    // No question is given, and the last argument is 1 where the other divide tests pass 0. The
    // board still has places, as the picks 2 and 0 further down are taken and judged.
    d->SetQuestion(nullptr, 0, 1, 1);
    // Set by hand in place of opening the input, so that the check for 0 after TimeUp shows that
    // TimeUp closed it.
    d->m_iInputState = 1;
    d->TimeUp(); // the own member is 0
    EXPECT_EQ(d->GetSelectID(0), CDivideAlikeSystem::PASS);
    EXPECT_EQ(d->GetSelectDoubleUp(0), 0);
    EXPECT_EQ(d->m_iInputState, 0);
    // With member 0 already on a pass from TimeUp, the four members now cover four ways through
    // one Judge: pass gives 2, resting 4, pick 2 gives 3 and pick 0 gives 1.
    d->SetSelectID(1, CDivideAlikeSystem::REST);
    d->SetSelectID(2, 2);
    d->SetSelectID(3, 0);
    d->Judge();
    EXPECT_EQ(d->m_iResult[0], 2);
    EXPECT_EQ(d->m_iResult[1], 4);
    EXPECT_EQ(d->m_iResult[2], 3);
    EXPECT_EQ(d->m_iResult[3], 1);
    EXPECT_EQ(d->GetDispColorType(1), 4) << "resting";

    // The shared generator moves on only when a double-up is really drawn.
    const struct {
        int32_t chances, quizNo;
        bool draws;
    } cases[] = {{0, 0, false}, {1, 4, false}, {1, 5, false}, {1, 0, true}};
    for (const auto& c : cases) {
        g_chances = c.chances;
        m_env.Match()->m_QuizNo = c.quizNo;
        jbSetRandomSeed(77);
        // The first number after seed 77 is noted, the seed is set again and the call is made. If
        // the next number is still the noted one, the call took nothing from the generator; if it
        // differs, the call drew. A stray draw matters because later draws from the shared
        // generator would shift.
        const uint32_t before = jbRandomInt(1000000);
        jbSetRandomSeed(77);
        d->GetCPUSelectDoubleUp(2);
        EXPECT_EQ(jbRandomInt(1000000) != before, c.draws) << c.chances << " " << c.quizNo;
    }
    // The last row already leaves 0 here, but the reset keeps the match's quiz number right even
    // if rows are added or reordered.
    m_env.Match()->m_QuizNo = 0;
}

TEST_F(PickRules, DivideChoicesAreAlikeOnEveryCabinetWithOneRight)
{
    CQuizQuestion q;
    MakeQuestion(&q, 12, {7});
    QuizMgr_SetQuizLevel(2); // five choices
    // Two boards stand for two cabinets. They share only the question and the seed 321, so
    // whatever agrees between them must come from those two.
    auto* a = new CDivideAlikeSystem(m_env.Mode());
    auto* b = new CDivideAlikeSystem(m_env.Mode());
    a->SetQuestion(&q, 0, 321, 0);
    b->SetQuestion(&q, 0, 321, 0);
    ASSERT_EQ(a->m_iChoiceNum, 5);
    int32_t right = 0;
    for (int32_t c = 0; c < a->m_iChoiceNum; c++) {
        // Compared place by place, so the order of the choices has to agree as well as the set of
        // them.
        EXPECT_STREQ(a->m_Choice[c].m_szText, b->m_Choice[c].m_szText) << c;
        EXPECT_EQ(a->m_Choice[c].m_bCorrect, b->m_Choice[c].m_bCorrect) << c;
        // The std::string makes this a comparison of contents; comparing the char array with the
        // literal directly would compare addresses.
        EXPECT_EQ(a->m_Choice[c].m_bCorrect != 0, std::string(a->m_Choice[c].m_szText) == "C7") << c;
        right += a->m_Choice[c].m_bCorrect;
    }
    EXPECT_EQ(right, 1);
}

TEST_F(PickRules, DivideCandidatesCountAtTheLowestLevelAndAreTakenByRisingLevel)
{
    CQuizQuestion q;
    // No correct choice at all, so every candidate is of kind 0 and kind 1 stays empty for the
    // last two checks.
    MakeQuestion(&q, 14, {});
    auto* d = new CDivideAlikeSystem(m_env.Mode());
    // Set directly and not through SetQuestion, which would pick choices and raise weights itself.
    // The test needs the weights untouched before its own single raise.
    d->m_pQuestion = &q;
    // Choice 3 taken: 3 at 255, 2 and 4 at 5, 1 and 5 at 4, 6 at 3, 7 at 2, 8 at 1; choice 0
    // takes the raises of 3 - 3, 3 - 4 and 3 - 5 (the indexes held within the candidates): 6.
    rulepick::RaiseWeights(d->m_iPickWeight, 14, 3);
    const int32_t raised[] = {6, 4, 5, 255, 5, 4, 3, 2, 1, 0};
    for (int32_t c = 0; c < 10; c++) {
        ASSERT_EQ(d->m_iPickWeight[c], raised[c]) << c;
    }
    // Only the lowest level in use is counted, so the choices with weights 1 to 6 are left out
    // although they are candidates too.
    EXPECT_EQ(d->CountLeastUsedCandidates(0), 5) << "choices 9-13 untouched";
    EXPECT_EQ(d->GetLeastUsedCandidate(0, 0), 9);
    EXPECT_EQ(d->GetLeastUsedCandidate(0, 4), 13);
    // An index past the lowest level runs on into the next ones. Index 0 to 4 are the choices 9 to
    // 13, then come 8, 7 and 6 with the weights 1, 2 and 3, and index 8 is the first of the two
    // choices at weight 4.
    EXPECT_EQ(d->GetLeastUsedCandidate(0, 5), 8) << "then level 1";
    EXPECT_EQ(d->GetLeastUsedCandidate(0, 6), 7) << "then level 2";
    EXPECT_EQ(d->GetLeastUsedCandidate(0, 7), 6) << "then level 3";
    EXPECT_EQ(d->GetLeastUsedCandidate(0, 8), 1) << "level 4: choice 1 before 5";
    // 0 is also the index of a real choice, so a caller can tell "none" from "choice 0" only by
    // the count, which the next line checks.
    EXPECT_EQ(d->GetLeastUsedCandidate(1, 0), 0) << "no right candidate";
    EXPECT_EQ(d->CountLeastUsedCandidates(1), 0);
}

TEST(PickWeights, ATakenChoiceAndItsFiveNeighboursEachSideAreRaisedWithinTheCandidates)
{
    struct Case {
        int32_t candidates, chosen;
        std::vector<int32_t> weights; // of choices 0 .. candidates - 1
    };
    const Case cases[] = {
        {14, 5, {1, 2, 3, 4, 5, 255, 5, 4, 3, 2, 1, 0, 0, 0}},
        {14, 1, {15, 255, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0}},  // c-5 .. c-1 all held at 0
        {14, 12, {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 255, 15}}, // c+1 .. c+5 all held at 13
        {1, 0, {285}},
    };
    for (const Case& c : cases) {
        // The full table starts at 0 even when there are few candidates, so that a raise landing
        // past them would show up below.
        int32_t w[rulepick::WEIGHTS] = {};
        rulepick::RaiseWeights(w, c.candidates, c.chosen);
        for (int32_t i = 0; i < rulepick::WEIGHTS; i++) {
            // c.weights has one entry for each candidate and is indexed only below that count.
            // Every weight after it has to be 0 still.
            EXPECT_EQ(w[i], i < c.candidates ? c.weights[size_t(i)] : 0)
                << c.candidates << " candidates, " << c.chosen << " taken: choice " << i;
        }
    }
}

// ---- the two-player boards

class CardRules : public testing::Test {
protected:
    void TearDown() override
    {
        // Both boards are deleted whichever one the test used, and also when the test has deleted
        // its own already. This cleans up after a failed ASSERT, which leaves the test body early.
        FastGetSystem_Delete();
        TatouMatchSystem_Delete();
        m_env.Step();
    }
    // A question of `right` correct and `wrong` wrong choices.
    static QuizPack::Question Mixed(int32_t right, int32_t wrong)
    {
        // The correct choices come first and the numbering runs on through both kinds: Mixed(1, 3)
        // gives R0, W1, W2 and W3. The first wrong text is therefore "W" followed by the count of
        // correct ones.
        QuizPack::Question q;
        q.texts[0] = "CONDITION";
        for (int32_t i = 0; i < right + wrong; i++) {
            q.choices.push_back(C(i < right ? 1 : 0, (i < right ? "R" : "W") + std::to_string(i)));
        }
        return q;
    }
    // The current question as the mode loads it.
    CQuizQuestion* Current()
    {
        // Every call loads into the same member, so an earlier returned pointer sees the new
        // question. Being a fixture member, it outlives the test body and is still there when
        // TearDown deletes the boards.
        QuizMgr_LoadQuestion(1000000, &m_question, 0);
        return &m_question;
    }
    CQuizQuestion m_question;
    racetest::RaceEnv m_env;
};

TEST_F(CardRules, CardBoardsAreAlikeOnBothCabinetsAndThreeWrongChoicesAllowFourCards)
{
    // Every weight on eight cards: the question limits them.
    for (int32_t i = 0; i < 7; i++) {
        // Entry i of the row is the weight of i + 2 cards: index 6 is eight cards, and the index 2
        // used in the next test is four.
        g_pGameParam->CardDashTotalNumRate_Tbl[0][i] = i == 6 ? 10 : 0;
    }
    m_env.Questions({Mixed(3, 3)});
    m_env.Kind(4);
    std::vector<std::string> first;
    // The board is reached through free functions and not through an object, so the two cabinets
    // are played one after the other and the first one's cards are kept for comparison.
    for (int32_t cabinet = 0; cabinet < 2; cabinet++) {
        FastGetSystem_Create(m_env.Mode());
        FastGetSystem_SetQuestionId(1000000);
        FastGetSystem_SetQuestion(Current(), 4711);
        // Eight cards are asked for, but the board here holds one correct card and the question
        // has only three wrong choices to go with it, which makes 3 + 1 = 4.
        EXPECT_EQ(FastGetSystem_GetCardNum(), 4) << "three wrong choices and one right";
        std::vector<std::string> cards;
        for (int32_t i = 0; i < FastGetSystem_GetCardNum(); i++) {
            // The correct flag is added to the text as '0' or '1', so the comparison between the
            // cabinets covers texts, flags and order in one go.
            cards.push_back(std::string(FastGetSystem_GetCardText(i)) + char('0' + FastGetSystem_IsCardCorrect(i)));
            EXPECT_EQ(FastGetSystem_GetCardText(i)[0] == 'R', FastGetSystem_IsCardCorrect(i) != 0) << i;
        }
        // The texts of Mixed are all different, so a choice dealt twice would make the set smaller
        // than the list.
        std::set<std::string> distinct(cards.begin(), cards.end());
        EXPECT_EQ(distinct.size(), cards.size()) << "no choice on two cards";
        if (cabinet == 0) {
            first = cards;
        } else {
            EXPECT_EQ(cards, first);
        }
        FastGetSystem_Delete();
        m_env.Step();
    }
}

TEST_F(CardRules, ASpecialCpuFarAheadNeverGrabsACorrectCard)
{
    m_env.Questions({Mixed(4, 4)});
    m_env.Kind(4);
    m_env.CpuRival();
    g_pGameParam->CardDashTotalNumRate_Tbl[0][2] = 1; // four cards, one of them right
    // The limit is a lead of 20 for the CPU. At 20 to 0 the special CPU lets the correct card
    // pass, and at 19 to 0 it still grabs. With 5 in place of 999 even a lead of 40 changes
    // nothing.
    const struct {
        int32_t param6, mine, rival;
        bool grabs;
    } cases[] = {{999, 0, 20, false}, {999, 0, 19, true}, {5, 0, 40, true}};
    for (const auto& c : cases) {
        m_env.CpuParams({{50, 100}, {49, 0}}, c.param6); // 999 in the row: the special CPU
        g_pGameMgr->m_ScoreAdd.m_MyScore = c.mine;
        g_pGameMgr->m_ScoreAdd.m_RivalScore = c.rival;
        FastGetSystem_Create(m_env.Mode());
        FastGetSystem_SetQuestionId(1000000);
        FastGetSystem_SetQuestion(Current(), 8);
        int32_t right = -1;
        // Stops at the first correct card. If there is none, right stays -1 and the ASSERT below
        // ends the test.
        for (int32_t i = 0; i < FastGetSystem_GetCardNum() && right < 0; i++) {
            right = FastGetSystem_IsCardCorrect(i) ? i : -1;
        }
        ASSERT_GE(right, 0);
        // No card is up before the first NextCard, so reaching card i takes i + 1 calls. For a
        // correct card at index 0 this is one call.
        for (int32_t i = 0; i <= right; i++) {
            FastGetSystem_NextCard();
        }
        ASSERT_EQ(FastGetSystem_IsCurrentCorrect(), 1);
        EXPECT_EQ(FastGetSystem_CpuWillGrab() != 0, c.grabs) << c.param6 << " " << c.rival;
        FastGetSystem_Delete();
        m_env.Step();
    }
}

TEST_F(CardRules, TheMatchTutorialRevealsLevelByLevelAndTheOwnStackCollapsesAtTheFourth)
{
    TatouMatchSystem_Create(m_env.Mode());
    TatouMatchSystem_SetQuestion(nullptr, 3, 1);
    for (int32_t s : {0, 4, 5, 7}) {
        TatouMatchSystem_PresetSelect(s);
    }
    TatouMatchSystem_Decide();
    // Bits 0 and 2, so the rival has two picks against the own four. The number of reveal steps
    // follows the longer side.
    TatouMatchSystem_SetRivalSelectBits(5);
    TatouMatchSystem_StartReveal();
    ASSERT_EQ(TatouMatchSystem_GetRevealSteps(), 4);
    // Drops the requests sent up to here, so that the last one seen in the loop comes from a
    // reveal step.
    paneltest::PanelEnv::Requests().clear();
    // Per level: both counts, the right-answer sounds so far, and the cue record sent to slot 23
    // (levels 0-3 of four steps are cued 1, 3, 6, 9).
    const struct {
        int32_t own, rival;
        size_t rightSounds;
        // Two records packed into one number, the first in the low 16 bits and the second above
        // them. On the third level only the own side has a pick left and just the low half is
        // filled; on the fourth, where the own pick is wrong, nothing is cued.
        int32_t cue;
    } levels[] = {
        {1, 1, 1, 1101 + 65536 * 1102},
        {2, 2, 2, 1301 + 65536 * 1302},
        {3, 2, 3, 1601},
        {0, 2, 3, 0},
    };
    for (int32_t n = 0; n < 4; n++) {
        // Asked again on each pass because the number of steps can shrink: it is 4 until the last
        // level and 2 once the own stack has fallen, when only the rival's two remain.
        ASSERT_LT(n, TatouMatchSystem_GetRevealSteps());
        TatouMatchSystem_RevealStep(n);
        EXPECT_EQ(TatouMatchSystem_GetCount(0), levels[n].own) << n;
        EXPECT_EQ(TatouMatchSystem_GetCount(1), levels[n].rival) << n;
        EXPECT_EQ(m_env.Played("se/08_Seikai.adx").size(), levels[n].rightSounds) << n;
        ASSERT_FALSE(paneltest::PanelEnv::Requests().empty());
        EXPECT_EQ(paneltest::PanelEnv::Requests().back().slot, 23);
        EXPECT_EQ(paneltest::PanelEnv::Requests().back().data[0], levels[n].cue) << n;
    }
    EXPECT_EQ(TatouMatchSystem_GetRevealSteps(), 2) << "the own stack fell";
    // Called before the result code is read, after the last level has left 0 against 2.
    TatouMatchSystem_GetResult();
    EXPECT_EQ(TatouMatchSystem_GetResultCode(), 2);
    EXPECT_EQ(TatouMatchSystem_GetWrongNum(0), 1);
    EXPECT_EQ(TatouMatchSystem_GetCorrectAnswerNum(), 5) << "so neither side's two or three is a bonus";
}

TEST_F(CardRules, TheMatchCpuTakesOnlyCorrectSlotsOnAnAllCorrectBoardElseExactlyOneWrong)
{
    m_env.CpuRival();
    m_env.CpuParams({{53, 0}, {54, 25}, {55, 25}, {56, 25}});
    QuizMgr_SetQuizLevel(0);
    // On the all-correct board there is no wrong slot to take. With five right and five wrong
    // choices, at least five correct slots are wanted and only five can be had, so the board has
    // five correct and three wrong slots.
    const struct {
        int32_t right, wrong;
        int32_t wrongPicks;
    } cases[] = {{10, 0, 0}, {5, 5, 1}};
    for (const auto& c : cases) {
        m_env.Questions({Mixed(c.right, c.wrong)});
        m_env.Kind(6);
        for (int32_t seed = 1; seed <= 12; seed++) {
            TatouMatchSystem_Create(m_env.Mode());
            TatouMatchSystem_SetQuestion(Current(), seed, 0);
            // Seeds 1 to 12 put the own pick on slots 1 to 7, then 0, then 1 to 4, so each of the
            // eight slots is used at least once.
            TatouMatchSystem_PresetSelect(seed % 8);
            TatouMatchSystem_Decide();
            TatouMatchSystem_DecideCpu();
            EXPECT_EQ(TatouMatchSystem_GetWrongNum(1), c.wrongPicks) << c.right << " seed " << seed;
            // Without this, a CPU that picked nothing would also pass the check for no wrong picks
            // on the all-correct board.
            EXPECT_GE(TatouMatchSystem_GetSelectNum(1), 1);
            TatouMatchSystem_Delete();
            m_env.Step();
        }
    }
}

TEST_F(CardRules, RivalMaskBitsBeyondTheSlotsAreLoggedAndNotTaken)
{
    TatouMatchSystem_Create(m_env.Mode());
    TatouMatchSystem_SetQuestion(nullptr, 3, 1); // eight slots
    wztest::StderrCapture log;
    // 0x8301 has the bits 0, 8, 9 and 15 set. With eight slots only bit 0 names one, so the mask
    // is logged but its valid part still counts.
    TatouMatchSystem_SetRivalSelectBits(uint16_t(0x8301));
    EXPECT_NE(log.Take().find("[CTatouMatchSystem]SetRivalSelectBits:mask is out of range."), std::string::npos);
    EXPECT_EQ(TatouMatchSystem_GetSelectNum(1), 1) << "only slot 0 is on the board";
}

TEST_F(CardRules, TheMatchTakesTouchesOnItsPanelsAndTheEndButtonOnlyWithASelection)
{
    QuizMgr_SetQuizLevel(0); // eight panels: "quiz/tatou_match_8"
    m_env.Questions({Mixed(6, 6)});
    m_env.Kind(6);
    TatouMatchSystem_Create(m_env.Mode());
    TatouMatchSystem_SetQuestion(Current(), 5, 0);
    TatouMatchSystem_OpenInput();
    // Through the panel on its serial line (this environment runs the devices).
    auto touch = [&](float x, float y) {
        // Press and release each get three steps, so that the device's data can arrive and be
        // handled before the next check or touch.
        m_env.Screen().Touch(x, y);
        m_env.Step(3);
        m_env.Screen().Release();
        m_env.Step(3);
    };
    touch(875, 616); // the end button with nothing selected
    EXPECT_EQ(TatouMatchSystem_IsDecided(), 0);
    // The panels lie in two columns 272 apart and in rows 80 apart. Second column, second row is 1
    // * 2 + 1 = panel 3.
    touch(375 + 272, 374 + 80); // panel 3
    EXPECT_EQ(TatouMatchSystem_GetSelectBits(), 1u << 3);
    // Second column, fifth row would be 4 * 2 + 1 = 9, past the eight panels. The mask must stay
    // as it was, with no bit 9 set and panel 3 still selected.
    touch(375 + 272, 374 + 80 * 4); // where a tenth panel would be
    EXPECT_EQ(TatouMatchSystem_GetSelectBits(), 1u << 3);
    // The same point as the first touch. It is taken now only because panel 3 is selected.
    touch(875, 616);
    EXPECT_EQ(TatouMatchSystem_IsDecided(), 1);
}

// A question short of correct or of wrong choices (a four-choice one, say) still fills all eight
// slots: the correct count shrinks to what the question can give, and once a kind's choices are
// all placed its further slots repeat the question's first choice of that kind.
TEST_F(CardRules, TheMatchFillsEverySlotFromAQuestionShortOfChoices)
{
    QuizMgr_SetQuizLevel(0); // eight slots, 5 to 8 correct drawn
    const struct {
        int32_t right, wrong;
        int32_t minCorrect, maxCorrect;
        const char* repeated; // the text the slots past the kind's supply repeat
        int32_t shown;        // how many slots show it
    } cases[] = {
        {1, 3, 1, 1, "W1", 5},   // one correct slot; three wrong texts, then "W1" four times more
        {10, 1, 7, 8, "W10", 0}, // seven or eight correct slots: the one wrong text on the rest
    };
    for (const auto& c : cases) {
        m_env.Questions({Mixed(c.right, c.wrong)});
        m_env.Kind(6);
        TatouMatchSystem_Create(m_env.Mode());
        TatouMatchSystem_SetQuestion(Current(), 7, 0);
        TatouMatchSystem_OpenInput();
        // The steps let the board come in. Clearing the record and stepping once more then leaves
        // the prints of a single frame; without the clear each slot would be counted many times.
        m_env.Step(30);
        m_env.Screen().Texts().Clear();
        m_env.Step();
        std::vector<std::string> slots;
        for (const auto& print : m_env.Screen().Texts().Prints()) {
            // Slot texts start with R or W, while the question's own text is "CONDITION", so the
            // first letter sorts out the slots. They are taken in print order, which the loop
            // below uses as the slot number.
            if (print.text[0] == 'R' || print.text[0] == 'W') {
                slots.push_back(print.text);
            }
        }
        ASSERT_EQ(slots.size(), 8u) << c.right << " right: every slot shows a choice";
        const int32_t correct = TatouMatchSystem_GetCorrectAnswerNum();
        EXPECT_GE(correct, c.minCorrect) << c.right;
        EXPECT_LE(correct, c.maxCorrect) << c.right;
        std::set<std::string> rights, wrongs;
        int32_t repeated = 0, correctSlots = 0;
        for (int32_t i = 0; i < 8; i++) {
            const bool right = slots[size_t(i)][0] == 'R';
            EXPECT_EQ(TatouMatchSystem_IsCorrect(i), right ? 1 : 0) << c.right << " slot " << i;
            (right ? rights : wrongs).insert(slots[size_t(i)]);
            correctSlots += right ? 1 : 0;
            repeated += slots[size_t(i)] == c.repeated ? 1 : 0;
        }
        EXPECT_EQ(correctSlots, correct);
        EXPECT_EQ(int32_t(wrongs.size()), c.wrong) << c.right << ": every wrong choice placed";
        EXPECT_EQ(int32_t(rights.size()), correct) << c.right << ": no correct choice twice";
        // A 0 in the table means that the number depends on the draw. With ten right and one wrong
        // choice, "W10" fills whatever the correct slots leave: one slot if seven are correct,
        // none if all eight are.
        EXPECT_EQ(repeated, c.shown != 0 ? c.shown : 8 - correct) << c.right;
        TatouMatchSystem_Delete();
        m_env.Step();
    }
}

} // namespace
