// carddash4p_test.cpp -- the four-player card dash frame by frame: the card set from the quiz seed
// and its weights, local places, the own take against another cabinet's, points of a correct card
// by place, a wrong card's points and rests, a card passed over, the CPU's take plans, the
// cabinets' ready and judged messages, a take order that never comes, and the lesson
#include "quiz/modes4p/carddash4p.h"

#include <gtest/gtest.h>

#include <set>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "host/sysroot.h"
#include "quiz/modes4p/carddash4p_testing.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/submgr/technical.h"
#include "testing/testing.h"

namespace {

using modes4ptest::FourEnv;

using dashtest::Tables;

// Seat types as the tests use them: 1 is the own seat, 2 a member on another cabinet, 3 a CPU.
// Messages and takes of a type 2 seat have to be fed in by the test, while a CPU seat plays by
// itself.
class CardDash4P : public dashtest::Fixture<CQuiz4PCardDash> {
protected:
    void SetUp() override { Build({1, 2, 3, 3}, 0, Tables()); }
    void TearDown() override { Clear(); }
    void Clear()
    {
        if (m_env) {
            m_env->Panels().Mgr()->m_pSubMgr = nullptr;
        }
        m_env.reset();
        GameParam_Finalize();
    }
    // Clears first, so a test can build again with other seats or tables after SetUp. The quiz
    // point of 10 is the unit behind the scores expected below: 10 for a place, 5 for the bonus,
    // -5 for a wrong card.
    void Build(std::array<int32_t, 4> types, int32_t own, const Tables& t, int32_t master = 1) override
    {
        Clear();
        m_env = std::make_unique<FourEnv>(own, types, master);
        dashtest::WriteTables(t);
        m_env->Questions({dashtest::Question()}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 28;
        m_sub = new CKachikoshiSubMgr(m_env->Panels().Mgr(), 28);
        m_env->Panels().Mgr()->m_pSubMgr = m_sub;
        m_env->Match()->m_QuizPoint = 10;
    }
    CQuiz4PCardDashMember* M(int32_t seat) { return m_mode->DMember(seat); }

    CKachikoshiSubMgr* m_sub = nullptr;
};

TEST_F(CardDash4P, TheCardSetFollowsItsWeightsWithZeroTotalsCountedAsOne)
{
    // A row holds the weights of two to eight cards, the weights of one to three correct cards,
    // the seed, and the two counts expected. The seed modulo the total is matched against the
    // running sum. With all weights 0 there is no entry to land on, and four cards with one
    // correct are expected.
    ExpectCountCases({
        {"every weight 0", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 1000, 4, 1},
        {"five cards, two correct", {0, 0, 0, 5, 0, 0, 0}, {0, 3, 0}, 1000, 5, 2},
        // seed 7 of total 10: past the 4 of two cards and the 3 of three cards
        {"the running sum", {4, 3, 3, 0, 0, 0, 0}, {0, 0, 1}, 7, 4, 3},
        // unsigned: 4294967289 mod 10 is 9, never a count of 0 (signed: -7 gives 0 cards)
        {"negative seed", {4, 3, 3, 0, 0, 0, 0}, {1, 0, 0}, -7, 4, 1},
    });
}

TEST_F(CardDash4P, TheFirstCardRuleTriesTwoHundredFiftySixLoadsAndTheLastStands)
{
    Tables t;
    // At 100 the rule applies to every set. As no choice below meets the condition, no load can
    // satisfy it and the search runs to its end.
    t.appear = 100;        // the first card must meet the condition
    t.correct = {0, 0, 0}; // ... but no set has a correct card (target 1, none taken? 1 asked)
    Build({1, 2, 3, 3}, 0, t);
    // No card meets the condition at all.
    QuizPack::Question q;
    q.texts[0] = "Q";
    for (int32_t i = 0; i < 6; i++) {
        q.choices.push_back({0x0, -1, 0, "W" + std::to_string(i)});
    }
    m_env->Questions({q}, {1});
    Make(2000);
    m_env->Step();
    CAnswerPanelQuestion probe(m_env->Mode());
    // Loads the same question directly with the seed of the last try: 2000 + 255 = 2255, for four
    // cards and one correct. The mode must show these cards in this order.
    probe.LoadQuestionSubset(1000000, uint64_t(2000 + 255), 4, 1, 1, 0);
    std::vector<std::string> want;
    for (int32_t i = 0; i < probe.m_Question.GetChoiceCount(); i++) {
        want.push_back(probe.m_Question.GetChoice(i)->GetText());
    }
    EXPECT_EQ(Cards(), want) << "the load of seed + 255";
}

TEST_F(CardDash4P, EveryCabinetDrawsTheSameSetAndLeavesTheStreamsAsFound)
{
    Tables t;
    // Equal weights leave both counts to the seed, so a cabinet that picked differently would show
    // another number of cards.
    t.count = {1, 1, 1, 1, 1, 1, 1};
    t.correct = {1, 1, 1};
    std::vector<std::string> first;
    std::vector<int32_t> randoms;
    for (int32_t own = 0; own < 4; own++) {
        SCOPED_TRACE(own);
        // The same four members seen from each cabinet in turn: only the own seat's type changes,
        // the seed does not.
        std::array<int32_t, 4> types = {2, 2, 2, 2};
        types[size_t(own)] = 1;
        Build(types, own, t);
        Make(31337);
        // Setting a seed returns the one before it. The known values planted here must therefore
        // come back from the calls after DrawCardSet, which also restore the real streams.
        const uint64_t before = jbSetRandomSeed(0xABCDEF);
        jbSetRandomSeed(0xABCDEF);
        const uint64_t beforeF = jbSetRandomFloatSeed(0x77);
        jbSetRandomFloatSeed(0x77);
        m_mode->DrawCardSet();
        EXPECT_EQ(jbSetRandomSeed(before), 0xABCDEFu) << "the integer stream left as found";
        EXPECT_EQ(jbSetRandomFloatSeed(beforeF), 0x77u) << "the float stream left as found";
        const std::vector<int32_t> r(m_mode->m_aiCardRandom, m_mode->m_aiCardRandom + DASH4P_CARDS);
        // Cabinet 0 gives the reference that the other three are compared with.
        if (own == 0) {
            first = Cards();
            randoms = r;
        }
        EXPECT_EQ(Cards(), first);
        EXPECT_EQ(r, randoms);
    }
}

TEST_F(CardDash4P, LocalPlacesByTimeSeatAndCpu)
{
    Make();
    // Columns: take times, CPU flags, places already held, places wanted. In the second row seat 1
    // leads with 90; seats 0 and 3 tie at 100, and seat 0 as the only CPU of the two falls behind,
    // giving 2, 0, -1, 1.
    const dashtest::PlaceCase cases[] = {
        // equal times: the lower seat, unless exactly one is a CPU, which comes second
        {{100, 100, 100, 100}, {0, 0, 1, 1}, {-1, -1, -1, -1}, {0, 1, 2, 3}},
        {{100, 90, -1, 100}, {1, 0, 0, 0}, {-1, -1, -1, -1}, {2, 0, -1, 1}},
        // seat 1 already holds place 0 (placed earlier): seat 0 moves down past it
        {{50, 80, -1, -1}, {0, 0, 0, 0}, {-1, 0, -1, -1}, {1, 1, -1, -1}},
    };
    for (const dashtest::PlaceCase& c : cases) {
        SetPlaceCase(c);
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_EQ(m_mode->ComputePlace(s), c.want[size_t(s)]) << "seat " << s;
        }
        EXPECT_EQ(m_mode->ComputePlace(-1), m_mode->ComputePlace(0)) << "-1 is the own seat";
        // Moving down changes the place alone: in the third row seat 0 gets place 1 but still
        // shows its 50, ahead of seat 1's 80.
        EXPECT_EQ(M(0)->m_iTakeTime, c.time[0]) << "a seat moved down keeps its measured time";
    }
}

TEST_F(CardDash4P, WithOneRightAnEarlierRemoteTakeLeavesTheOwnTouchTooLate)
{
    Tables t;
    t.rights = 1;
    t.correct = {1, 0, 0};
    Build({1, 2, 3, 3}, 0, t);
    Devices();
    Make();
    StepTo(DASH4P_CARD_OPEN);
    CardIs(1);
    m_env->Step(40);
    // Seat 1 took at 0.30 s; the own touch comes before that take is placed.
    Touch();
    // Reported after the own touch but with an earlier time, 30 hundredths against a touch made 40
    // frames into the card. The order goes by time, so seat 1 gets place 0 and uses up the single
    // right.
    m_env->Party().Press(1, 30, 1);
    StepTo(DASH4P_OWN_TOUCH, 5);
    StepTo(DASH4P_NO_PLACE, 200);
    EXPECT_EQ(M(1)->m_iPlace, 0);
    EXPECT_EQ(M(0)->m_iPlace, 1);
    const std::vector<int32_t> codes = SentCodes();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[codes.size() - 2], 3) << "too late";
    EXPECT_EQ(codes.back(), 2) << "no place";
    StepTo(DASH4P_JUDGE, 200);
    // Seat 1 sits on another cabinet, so its judged message has to be supplied before the quiz can
    // go on.
    Indexed(1, 11);
    StepTo(DASH4P_CORRECT, 200);
    StepTo(DASH4P_END);
    // Each entry is seat, points and score kind: 10 for the place, then 5 of kind 14 for the first
    // taker. The late own seat gets no entry.
    const std::vector<std::array<int32_t, 3>> want = {{1, 10, 0}, {1, 5, 14}};
    EXPECT_EQ(ScoreCalls(), want);
    EXPECT_EQ(M(2)->m_iParam, DASH4P_PARAM_NO_RIGHT) << "the CPU found no right left";
}

TEST_F(CardDash4P, TwoCabinetsTakingOneCardAgreeOnPlacesAndPoints)
{
    // Members 0 and 1 on their own cabinets take the first card (correct), member 0 after 40
    // frames, member 1 after 25; cabinet 0 is the party master, cabinet 1 hears the order from it.
    // Each cabinet is told the other's take time as its cabinet measured it.
    struct Outcome {
        std::array<int32_t, 4> places, times;
        std::vector<std::array<int32_t, 3>> scores;
    };
    const int32_t after[2] = {40, 25};
    // Plays the same card as seen from one cabinet. The other member's take arrives as a report
    // with the given time, in the frame where that member touches.
    auto run = [&](int32_t own, int32_t otherTime) {
        std::array<int32_t, 4> types = {2, 2, 3, 3};
        types[size_t(own)] = 1;
        Build(types, own, Tables(), own == 0 ? 1 : 0);
        m_env->Party().RemoteMaster(own != 0);
        Devices();
        Make();
        StepTo(DASH4P_CARD_OPEN);
        CardIs(1);
        // Each take reaches the other cabinet in the frame it happens.
        for (int32_t f = 1; f <= after[0]; f++) {
            if (f == after[own]) {
                Touch();
            }
            if (f == after[1 - own]) {
                m_env->Party().Press(1 - own, otherTime, 0);
            }
            m_env->Step();
        }
        StepTo(DASH4P_JUDGE, 400);
        Indexed(1 - own, 11);
        StepTo(DASH4P_END, 600);
        Outcome o;
        for (int32_t s = 0; s < 4; s++) {
            o.places[size_t(s)] = M(s)->m_iPlace;
            o.times[size_t(s)] = M(s)->m_iTakeTime;
        }
        o.scores = ScoreCalls();
        return o;
    };
    // Each run needs the time the other cabinet measured. The first run is there just to learn
    // member 0's time, with 1 as a filler for the other; the next two then use real times from
    // each other.
    const int32_t t0 = run(0, 1).times[0]; // the own time does not depend on the other's
    const Outcome b = run(1, t0);
    const Outcome a = run(0, b.times[1]);
    EXPECT_LT(b.times[1], t0);
    EXPECT_EQ(a.places, (std::array<int32_t, 4>{1, 0, -1, -1})) << "the earlier take first";
    EXPECT_EQ(b.places, a.places);
    EXPECT_EQ(b.times[0], a.times[0]);
    EXPECT_EQ(b.times[1], a.times[1]);
    EXPECT_EQ(b.scores, a.scores);
    const std::vector<std::array<int32_t, 3>> want = {{0, 10, 0}, {1, 10, 0}, {1, 5, 14}};
    EXPECT_EQ(a.scores, want) << "both placed, the first taker's bonus";
}

TEST_F(CardDash4P, ACorrectCardScoresByPlaceAndSurvivalCostsTheOthers)
{
    // The places are given by seat. With four rights the fourth place earns 5 instead of 10, and
    // with two rights place 2 earns nothing. In survival the seats without a place lose 10 each
    // and the first taker gains 1.
    struct Case {
        const char* name;
        int32_t survival, rights;
        std::array<int32_t, 4> places;
        std::vector<std::array<int32_t, 3>> scores;
    } cases[] = {
        {"four rights", 0, 4, {0, 1, 2, 3}, {{0, 10, 0}, {1, 10, 0}, {2, 10, 0}, {3, 5, 0}, {0, 5, 14}}},
        {"late seat", 0, 2, {1, 0, 2, -1}, {{0, 10, 0}, {1, 10, 0}, {1, 5, 14}}},
        {"survival", 1, 2, {1, -1, 0, -1}, {{1, -10, 18}, {3, -10, 18}, {2, 1, 19}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tables t;
        t.rights = c.rights;
        Build({1, 2, 3, 3}, 0, t);
        m_env->Game().m_BattleType = c.survival;
        Make();
        m_mode->m_iRights = c.rights;
        StepTo(DASH4P_CARD_OPEN);
        CardIs(1);
        for (int32_t s = 0; s < 4; s++) {
            // Takes are written straight into the seats and the judge state is requested, so no
            // touch or message is involved. A seat with place -1 gets the lowest time, 90, and
            // must still count as no taker.
            M(s)->m_iPlace = c.places[size_t(s)];
            M(s)->m_iTakeTime = 100 + 10 * c.places[size_t(s)];
            M(s)->m_bJudged = 1;
        }
        m_mode->RequestState(DASH4P_JUDGE, 1);
        StepTo(DASH4P_END, 600);
        EXPECT_EQ(ScoreCalls(), c.scores);
    }
}

TEST_F(CardDash4P, AWrongCardCostsFiveAndRestsUntilTheNextWrongCard)
{
    Tables t;
    // A penalty of 2 is stored as 3 and lowered once at the card change, hence the rest of 2
    // expected there. Eight cards leave enough of the set for the second wrong card.
    t.penalty = 2;
    t.count = {0, 0, 0, 0, 0, 0, 1}; // 8 cards
    Build({1, 2, 2, 2}, 0, t);
    Devices();
    Make();
    auto card = [&](int32_t correct) {
        StepTo(DASH4P_CARD_OPEN);
        CardIs(correct);
    };
    // The three other members are on their own cabinets, so the card change needs a ready message,
    // code 10, from each of them.
    auto change = [&]() {
        StepTo(DASH4P_CARD_CHANGE, 600);
        for (int32_t s = 1; s < 4; s++) {
            Indexed(s, 10);
        }
    };
    card(0);
    Touch();
    StepTo(DASH4P_JUDGE, 200);
    for (int32_t s = 1; s < 4; s++) {
        Indexed(s, 11);
    }
    StepTo(DASH4P_WRONG, 100);
    m_env->Step(25);
    const std::vector<std::array<int32_t, 3>> want = {{0, -5, 16}};
    EXPECT_EQ(ScoreCalls(), want);
    change();
    EXPECT_EQ(m_mode->RestOf(0), 2) << "penalty + 1, lowered at the card change";
    card(0);
    const size_t refused = m_env->Played("se/Untouch.adx");
    Touch();
    // The refused touch plays its sound but makes no take, so the card stays open for seat 1.
    m_env->Step(3);
    EXPECT_EQ(m_env->Played("se/Untouch.adx"), refused + 1) << "the own seat sits the card out";
    EXPECT_EQ(M(0)->m_bTaken, 0);
    // Seat 1 takes the card: its wrong judgement clears the own rest.
    m_env->Party().Press(1, 40, 1);
    StepTo(DASH4P_JUDGE, 600);
    for (int32_t s = 1; s < 4; s++) {
        Indexed(s, 11);
    }
    StepTo(DASH4P_WRONG, 100);
    // Checked on entering the wrong state: the old rest is already gone, while seat 1's new one is
    // not set yet and shows up after the change.
    EXPECT_EQ(m_mode->RestOf(0), 0) << "cleared by the next wrong card";
    EXPECT_EQ(m_mode->RestOf(1), 0);
    change();
    EXPECT_EQ(m_mode->RestOf(1), 2) << "the new taker's rest";
}

TEST_F(CardDash4P, ACardNobodyTakesIsPassedOverEvenWhenCorrect)
{
    Build({1, 2, 3, 3}, 0, Tables());
    Make();
    StepTo(DASH4P_CARD_OPEN);
    CardIs(1);
    // Goes past the 240 frames after which a seat without a take gives up.
    m_env->Step(245);
    EXPECT_EQ(SentCodes().back(), 5) << "the own time-up";
    // Seat 1's time-up has to come in as a message, code 5; the CPU seats reach theirs by
    // themselves.
    m_env->Party().Quiz(1, 5);
    StepTo(DASH4P_CARD_CHANGE, 400);
    Indexed(1, 10);
    StepTo(DASH4P_NEXT_CARD, 100);
    EXPECT_EQ(m_mode->m_iCardIndex, 1);
    // The card met the condition, yet without a taker it gives no points and does not end the
    // quiz.
    EXPECT_TRUE(m_env->Scores().empty());
    EXPECT_EQ(m_env->Panels().Mgr()->m_iQuizEnded, 0);
}

TEST_F(CardDash4P, CpuPlansTakeByTheirParametersWithinTheirTimes)
{
    // Times are in seconds here and hundredths in the plan: 5.0 with spread 1.0 draws from 500 up
    // and is pulled under the cap, 0.1 with 0.2 draws 10 to 29 and is drawn again.
    struct Case {
        double take, takeWrong, time, spread;
        int32_t correct;
        int32_t lo, hi; // the planned time in [lo, hi], or 9999 when lo is 9999
    } cases[] = {
        {100, 0, 5.0, 1.0, 1, 371, 380}, // above 380: 371-380
        {100, 0, 0.1, 0.2, 1, 40, 59},   // below 50: 40-59
        {100, 0, 2.0, 0.5, 0, 9999, 9999},
        {0, 100, 2.0, 0.5, 0, 200, 249}, // takes exactly the cards that do not meet the condition
        {0, 100, 2.0, 0.5, 1, 9999, 9999},
    };
    Make();
    m_env->Step(); // the card set
    for (const Case& c : cases) {
        m_env->CpuParams({{122, c.take}, {123, c.takeWrong}, {124, c.time}, {125, c.spread}});
        CardIs(c.correct);
        std::set<int32_t> seen;
        for (int32_t seed = 0; seed < 40; seed++) {
            // Forty seeds for each case, so the limits are tried against many draws. The integer
            // stream must come back as planted after each plan.
            M(2)->m_iSeed = seed * 977;
            const uint64_t before = jbSetRandomSeed(0x55);
            jbSetRandomSeed(0x55);
            M(2)->DecideCpu();
            EXPECT_EQ(jbSetRandomSeed(before), 0x55u);
            seen.insert(M(2)->m_iPlannedTime);
            EXPECT_GE(M(2)->m_iPlannedTime, c.lo) << c.time;
            EXPECT_LE(M(2)->m_iPlannedTime, c.hi) << c.time;
        }
    }
}

TEST_F(CardDash4P, ReadyAndJudgedMessagesCountOnlyForThisCardAndQuiz)
{
    Make();
    m_env->Match()->m_QuizNo = 3;
    m_mode->m_iCardIndex = 2;
    struct Case {
        int32_t sender, code, index, quiz;
        int32_t taken;
    } cases[] = {
        {1, 10, 2, 3, 1}, {0, 11, 2, 3, 1}, // the own message coming back counts too
        {1, 10, 3, 3, 0}, {1, 10, 2, 0, 0}, {2, 11, 99, 3, 0}, {9, 10, 2, 3, 0},
    };
    for (const Case& c : cases) {
        QuizComm m;
        m.m_Sender = uint8_t(c.sender);
        m.m_Code = uint8_t(c.code);
        // Card index in the low 16 bits, quiz number above them: card 2 of quiz 3 is 196610. The
        // refused rows have another card, another quiz, an index of 99, and a sender outside the
        // four seats.
        m.m_ValueA = c.index | c.quiz << 16;
        EXPECT_EQ(m_mode->ApplyReceived(m), c.taken) << c.sender << "/" << c.code << "/" << c.index;
    }
    EXPECT_EQ(M(1)->m_bReady, 1);
    EXPECT_EQ(M(0)->m_bJudged, 1);
    EXPECT_EQ(M(2)->m_bJudged, 0);
}

TEST_F(CardDash4P, AnOwnTakeTheOrderNeverNamesEndsInNetworkDown)
{
    Build({1, 2, 3, 3}, 0, Tables(), 0); // another cabinet is the party master and says nothing
    Devices();
    Make();
    StepTo(DASH4P_CARD_OPEN);
    m_env->Step(20);
    Touch();
    StepTo(DASH4P_OWN_TOUCH, 10);
    // Bounded at 1200 frames, so a take that stays unanswered fails the test instead of hanging
    // it.
    for (int i = 0; i < 1200 && m_mode->GetState() == DASH4P_OWN_TOUCH; i++) {
        m_env->Step();
    }
    EXPECT_NE(m_mode->GetState(), DASH4P_OWN_TOUCH);
    EXPECT_EQ(m_env->Party().DownReason(), 16);
    // The report is repeated twice before the network is given up; the seat then places itself by
    // the local order and moves on.
    EXPECT_EQ(m_mode->m_iResendCount, 2);
    EXPECT_EQ(M(0)->m_iPlace, 0) << "placed here";
}

TEST_F(CardDash4P, TheLessonTakesThreeSeatsOnTheThirdCardAndSendsNothing)
{
    tuttest::Run(1, 28);
    Devices();
    Make(1000, 1);
    std::vector<int32_t> rights;
    for (int i = 0; i < 1600 && m_env->Panels().Mgr()->m_iQuizEnded == 0; i++) {
        // Touches every 50 frames all through the lesson; the sound count at the end shows they
        // are not even refused.
        if (i % 50 == 10) {
            Touch();
        }
        m_env->Step();
        // Notes the shown rights just when they change, so the list reads as the sequence 2, 1, 0.
        if (rights.empty() || rights.back() != m_mode->m_iRightsShown) {
            rights.push_back(m_mode->m_iRightsShown);
        }
    }
    EXPECT_EQ(m_env->Panels().Mgr()->m_iQuizEnded, 1);
    EXPECT_EQ(rights, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(m_mode->m_iCardIndex, 2);
    EXPECT_EQ(M(2)->m_iPlace, 0);
    EXPECT_EQ(M(0)->m_iPlace, 1);
    // With two rights place 2 is one too many: the lesson also shows a seat that comes too late.
    EXPECT_EQ(M(1)->m_iPlace, 2);
    EXPECT_EQ(M(0)->m_iParam, DASH4P_PARAM_PLACED);
    EXPECT_STREQ(m_mode->m_Condition.GetText(), "果物");
    EXPECT_EQ(m_env->Played("se/347_acquisition_2nd.adx"), 1u);
    EXPECT_TRUE(m_env->Party().SentQuiz().empty()) << "no quiz message";
    EXPECT_TRUE(m_env->Party().SentOf(REFLECT_PLAYER_HTIME).empty()) << "no take report";
    EXPECT_TRUE(m_env->Party().SentOf(REFLECT_ANSWERTIME).empty()) << "no answer time of the scripted takes";
    EXPECT_TRUE(m_env->Scores().empty());
    EXPECT_EQ(m_env->Played("se/Untouch.adx"), 0u) << "touches do nothing";
    // Switches the tutorial off again, so the tests that follow do not run inside it.
    tuttest::Run(0, -1);
}

} // namespace
