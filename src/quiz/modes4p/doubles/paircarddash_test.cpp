// paircarddash_test.cpp -- the doubles card dash frame by frame: the card set from its weights,
// the cards' motion by the pair side, the take limit with a late third presser, the first taker's
// 15 and the untouched statistics, a wrong card's 5 off both takers, a card nobody takes, the CPU's
// press times, the play records, the same outcome on every cabinet, the lesson, the bounds of the
// card pictures and the development banks
#include "quiz/modes4p/doubles/paircarddash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes4p/carddash4p_testing.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/questionpanel.h"
#include "resource/databank.h"
#include "testing/testing.h"
#include "tools/devdata/quiz4pdata.h"
#include "tools/devdata/quizscreendata.h"

namespace {

using dashtest::Tables;
using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;

// A press of a member on the open card, `frame` frames after it opened on the member's own
// cabinet; the other cabinets hear it `late` frames later.
struct Press {
    int32_t member, frame, late = 0;
};

class PairCardDash : public dashtest::Fixture<CQuizPairCardDash> {
protected:
    void TearDown() override { Clear(); }
    void Clear()
    {
        m_mode = nullptr;
        m_env.reset();
        GameParam_Finalize();
    }
    // The sample question's cards (dashtest::Question) on kind 43.
    void Build(std::array<int32_t, 4> types, int32_t own, const Tables& t = Tables(), int32_t master = 1) override
    {
        Clear();
        m_env = std::make_unique<FourEnv>(own, types, master, GAMETYPE_DOUBLES);
        dashtest::WriteTables(t);
        m_env->Questions({dashtest::Question()}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 43;
        m_env->SetQuizKind(43);
        QuizMgr_CreateSubObject(43); // the base sub-manager: every query -1
        m_env->Match()->m_QuizPoint = 10;
        // CPUs press the correct cards only, 1.00-1.50 s after they open.
        m_env->CpuParams({{122, 100}, {123, 0}, {124, 1.0}, {125, 0.5}});
        Devices();
    }
    // The time a cabinet measures for its own touch `frame` frames after the card opened (as
    // measured by Measure), which the other cabinets then hear.
    int32_t TimeOf(int32_t frame)
    {
        const auto it = m_measured.find(frame);
        return it != m_measured.end() ? it->second : frame * 100 / 60;
    }
    void Measure(const std::vector<Press>& presses)
    {
        for (const Press& p : presses) {
            Build({1, 2, 2, 2}, 0);
            Make();
            Play({{0, p.frame}}, {1, 2, 2, 2}, 0, true);
            m_measured[p.frame] = M(0)->m_iTakeTime;
        }
    }
    // The card open: presses as scheduled (the own by touch, the others' cabinets by their
    // press record), then every other human's ready, time-up and judged messages as they fall due,
    // until the question ends.
    void Play(const std::vector<Press>& presses, const std::array<int32_t, 4>& types, int32_t own,
              bool untilOwnPress = false)
    {
        int32_t frame = -1, sentFor = -1, judgedFor = -1, readyFor = -1;
        for (int i = 0; i < 4000 && m_mode->GetState() != CARDDASH_FINISH; i++) {
            if (untilOwnPress && M(own)->m_iTakeTime >= 0) {
                return;
            }
            const int32_t state = m_mode->GetState();
            // Frames since the card opened, on until it is judged or passed.
            frame = state >= CARDDASH_OPEN && state <= CARDDASH_CLOSED ? frame + 1 : -1;
            for (const Press& p : presses) {
                if (m_mode->m_iCardIndex != 0) {
                    continue;
                }
                if (p.member == own && p.frame == frame) {
                    Touch();
                } else if (p.member != own && p.frame + p.late == frame) {
                    m_env->Party().Press(p.member, TimeOf(p.frame), 0);
                }
            }
            const int32_t card = m_mode->m_iCardIndex;
            auto others = [&](auto send) {
                for (int32_t m = 0; m < 4; m++) {
                    if (m != own && types[size_t(m)] == 2) {
                        send(m);
                    }
                }
            };
            if (state == CARDDASH_OPEN && m_mode->IsTimeUp() && sentFor != card) {
                sentFor = card;
                others([&](int32_t m) { m_env->Party().Quiz(m, 5); });
            }
            if (state == CARDDASH_NEXT && readyFor != card) {
                readyFor = card;
                others([&](int32_t m) { Indexed(m, 10); });
            }
            if (state == CARDDASH_JUDGE && judgedFor != card) {
                judgedFor = card;
                others([&](int32_t m) { Indexed(m, 11); });
            }
            // Another cabinet is the party master: it reports the CPU's press as it happens.
            for (int32_t m = 0; m < 4; m++) {
                CQuizPairCardDashMember* c = M(m);
                if (!Game_IsPartyMaster() && c->m_iCpu && c->m_bTaken && !m_cpuHeard[size_t(m)]) {
                    m_cpuHeard[size_t(m)] = 1;
                    m_env->Party().Press(m, c->m_iPlannedTime, 0);
                }
            }
            m_env->Step();
        }
    }
    CQuizPairCardDashMember* M(int32_t member) { return m_mode->PMember(member); }

    std::array<int32_t, 4> m_cpuHeard = {};
    std::map<int32_t, int32_t> m_measured;
};

TEST_F(PairCardDash, CardAndCorrectCountsFollowTheWeightsWithZeroSumsCountedAsOne)
{
    ExpectCountCases({
        {"every weight 0", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 1000, 4, 1},
        {"six cards, two correct", {0, 0, 0, 0, 6, 0, 0}, {0, 3, 0}, 1000, 6, 2},
        // 1001 mod 10 = 1: past the 1 of two cards, inside the 2 of three
        {"the running sum", {1, 2, 7, 0, 0, 0, 0}, {1, 0, 9}, 1001, 3, 3},
        {"eight cards", {0, 0, 0, 0, 0, 0, 5}, {0, 5, 0}, 4, 8, 2},
    });
}

TEST_F(PairCardDash, TheCardsMoveByTheOwnSideOfThePair)
{
    // The two cabinets of a pair: one member is the pair's first, the other its second.
    std::set<int32_t> codes;
    for (int32_t own : {0, 1}) {
        std::array<int32_t, 4> types = {2, 2, 3, 3};
        types[size_t(own)] = 1;
        Build(types, own);
        Make();
        m_env->Step();
        const std::set<int32_t> one(m_mode->m_aiCardRandom, m_mode->m_aiCardRandom + DASH4P_CARDS);
        ASSERT_EQ(one.size(), 1u) << "one code for every card";
        codes.insert(*one.begin());
    }
    EXPECT_EQ(codes, (std::set<int32_t>{10, 11}));
}

TEST_F(PairCardDash, WithATakeLimitOfTwoTheThirdPresserIsLateAndScoresNothing)
{
    const std::array<int32_t, 4> types = {1, 2, 2, 3};
    Tables t;
    t.appear = 100; // the first card meets the condition
    Build(types, 0, t);
    Make();
    // Member 2 first, member 1 second, the own player third: the other two presses reach this
    // cabinet just after the own touch, before the own order is known.
    Play({{2, 20, 26}, {1, 30, 16}, {0, 45}}, types, 0);
    EXPECT_EQ(M(2)->m_iPlace, 0);
    EXPECT_EQ(M(1)->m_iPlace, 1);
    EXPECT_EQ(M(0)->m_iPlace, 2);
    EXPECT_EQ(M(0)->m_iParam, DASH4P_PARAM_NO_RIGHT) << "closed for the own player after the late press";
    ASSERT_NE(M(0)->m_SeatGroup.GetSprite(9), nullptr);
    EXPECT_EQ(M(0)->m_SeatGroup.GetSprite(9)->IsVisible(), 1) << "mark 3: no answer right";
    EXPECT_EQ(M(3)->m_iPlace, -1);
    EXPECT_EQ(M(3)->m_iParam, DASH4P_PARAM_NO_RIGHT) << "the places were full before the CPU's time";
    const std::vector<int32_t> codes = SentCodes();
    const auto late = std::find(codes.begin(), codes.end(), 3);
    ASSERT_NE(late, codes.end()) << "kind 3: too late";
    EXPECT_EQ(late + 1 != codes.end() ? *(late + 1) : -1, 2) << "then kind 2: closed";
    EXPECT_EQ(std::find(codes.begin(), codes.end(), 1), codes.end()) << "never taken";
    EXPECT_EQ(m_env->Played("se/Hayai.adx"), 0u);
    // The first correct taker 10 + 5, the second 10, the late ones nothing.
    const std::vector<std::array<int32_t, 3>> want = {{1, 10, 0}, {2, 10, 0}, {2, 5, 14}};
    EXPECT_EQ(ScoreCalls(), want);
    // The records of the card, seat by seat (display position = member for own member 0).
    const int64_t r = GameMgr2_GetRound() + 1, q = GameMgr2_GetQuizNo() + 1;
    const int32_t t0 = TimeOf(20), t1 = TimeOf(30), own = M(0)->m_iTakeTime;
    const std::vector<PlayRecord> records = {
        {1408, r, q, 1, own - t0},                                         // pressed too late
        {1404, r, q, 2, t1},       {1401, r, q, 2, 0}, {1407, r, q, 2, 1}, // second, correct, card 1
        {1403, r, q, 3, t0},       {1401, r, q, 3, 0}, {1407, r, q, 3, 1}, // first
        {1408, r, q, 4, 0},                                                // the CPU did not press
    };
    EXPECT_EQ(m_env->PlayRecords(), records);
}

TEST_F(PairCardDash, TheFirstCorrectTakerGetsFifteenAndTheOwnStatisticsStayAsTheyWere)
{
    const std::array<int32_t, 4> types = {1, 2, 2, 2};
    Tables t;
    t.appear = 100;
    Build(types, 0, t);
    CPlayerData* me = Game_GetMyPlayerData();
    ASSERT_NE(me, nullptr);
    const CPlayerServData before = me->m_ServData;
    Make();
    Play({{0, 10}, {3, 30}}, types, 0);
    EXPECT_EQ(m_mode->m_bOwnTookCorrect, 1);
    const std::vector<std::array<int32_t, 3>> want = {{0, 10, 0}, {3, 10, 0}, {0, 5, 14}};
    EXPECT_EQ(ScoreCalls(), want);
    EXPECT_EQ(std::memcmp(&before.m_Quiz, &me->m_ServData.m_Quiz, sizeof before.m_Quiz), 0)
        << "kind 43 has no per-kind statistics";
    EXPECT_EQ(std::memcmp(&before.m_Doubles, &me->m_ServData.m_Doubles, sizeof before.m_Doubles), 0);
}

TEST_F(PairCardDash, AWrongCardCostsBothTakersFiveAndALaterCorrectCardStillScores)
{
    Tables t;
    t.count = {0, 0, 0, 0, 1, 0, 0}; // 6 cards
    Build({1, 2, 2, 3}, 0, t);
    Make();
    auto judged = [&]() {
        StepTo(CARDDASH_JUDGE, 600);
        Indexed(1, 11);
        Indexed(2, 11);
    };
    StepTo(CARDDASH_CARD_IN);
    CardIs(0); // the CPU leaves it
    StepTo(CARDDASH_OPEN);
    m_env->Step(10);
    m_env->Party().Press(1, 20, 0);
    m_env->Party().Press(2, 25, 0);
    judged();
    EXPECT_EQ(m_mode->m_iRightsShown, 0) << "no taker left";
    EXPECT_EQ(m_env->Played("se/Osoi.adx"), 1u) << "the own player too late to touch";
    StepTo(CARDDASH_WRONG, 100);
    StepTo(CARDDASH_NEXT, 300);
    const std::vector<std::array<int32_t, 3>> wrong = {{1, -5, 0}, {2, -5, 0}};
    EXPECT_EQ(ScoreCalls(), wrong) << "both takers, no penalty effect at a penalty value of 0";
    EXPECT_EQ(M(0)->m_iParam, DASH4P_PARAM_NO_RIGHT) << "the places were full for the own player";
    Indexed(1, 10);
    Indexed(2, 10);
    StepTo(CARDDASH_CARD_IN, 10);
    EXPECT_EQ(m_mode->m_iCardIndex, 1);
    CardIs(1); // the CPU presses it, after member 1
    StepTo(CARDDASH_OPEN);
    m_env->Step(10);
    m_env->Party().Press(1, 30, 0);
    judged();
    StepTo(CARDDASH_FINISH, 600);
    const std::vector<std::array<int32_t, 3>> all = {{1, -5, 0}, {2, -5, 0}, {1, 10, 0}, {3, 10, 0}, {1, 5, 14}};
    EXPECT_EQ(ScoreCalls(), all);
}

TEST_F(PairCardDash, LocalRanksByTimeThenHumanBeforeCpuThenLowerMember)
{
    Build({1, 2, 3, 3}, 0);
    Make();
    const dashtest::PlaceCase cases[] = {
        {{100, 100, 100, 100}, {0, 0, 1, 1}, {-1, -1, -1, -1}, {0, 1, 2, 3}},
        {{100, 100, 100, 100}, {1, 0, 1, 0}, {-1, -1, -1, -1}, {2, 0, 3, 1}},
        {{100, 90, -1, 100}, {1, 0, 0, 0}, {-1, -1, -1, -1}, {2, 0, -1, 1}},
        // a rank another seat already holds does not move this one (no such shift here)
        {{50, 80, -1, -1}, {0, 0, 0, 0}, {-1, 0, -1, -1}, {0, 1, -1, -1}},
    };
    for (const dashtest::PlaceCase& c : cases) {
        SetPlaceCase(c);
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(m_mode->ComputeTakeRank(m), c.want[size_t(m)]) << "member " << m;
            EXPECT_EQ(m_mode->ComputePlace(m), c.want[size_t(m)]) << "member " << m;
        }
        EXPECT_EQ(m_mode->ComputeTakeRank(-1), c.want[0]) << "-1 is the own seat";
    }
}

TEST_F(PairCardDash, ACardNobodyTakesFliesOutUnjudged)
{
    Build({1, 2, 2, 3}, 0);
    Make();
    StepTo(CARDDASH_CARD_IN);
    CardIs(0); // the CPU leaves a wrong card
    StepTo(CARDDASH_OPEN);
    m_env->Step(242);
    ASSERT_FALSE(SentCodes().empty());
    EXPECT_EQ(SentCodes().back(), 5) << "the own time-up";
    m_env->Step(20);
    EXPECT_EQ(m_mode->GetState(), CARDDASH_OPEN) << "waits for the other cabinets' time-up";
    m_env->Party().Quiz(1, 5);
    m_env->Party().Quiz(2, 5);
    m_env->Step(5); // one message a frame, then the state
    EXPECT_EQ(m_mode->GetState(), CARDDASH_NEXT) << "straight to the next card, no judgement";
    EXPECT_EQ(m_mode->m_Card.m_iMove, DASHCARD_FLY);
    Indexed(1, 10);
    Indexed(2, 10);
    StepTo(CARDDASH_CARD_IN, 10);
    EXPECT_EQ(m_mode->m_iCardIndex, 1);
    EXPECT_TRUE(m_env->Scores().empty());
    EXPECT_TRUE(m_env->PlayRecords().empty()) << "no card result";
}

TEST_F(PairCardDash, CpuPressTimesOutsideHalfASecondToThreeEightyAreDrawnAgain)
{
    Build({1, 2, 3, 3}, 0);
    Make();
    m_env->Step();
    struct Case {
        double base, spread;
        int32_t lo, hi;
    } cases[] = {
        {3.9, 0.1, 371, 380}, // above 3.80 s: 3.71-3.80
        {0.1, 0.2, 40, 60},   // below 0.50 s: 0.40-0.60
        {1.0, 0.5, 100, 150}, // inside: as drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        m_env->CpuParams({{122, 100}, {123, 0}, {124, c.base}, {125, c.spread}});
        CardIs(1);
        std::set<int32_t> seen;
        for (int32_t seed = 0; seed < 40; seed++) {
            M(2)->m_iSeed = seed * 977;
            const uint64_t before = jbSetRandomSeed(0x55);
            jbSetRandomSeed(0x55);
            const uint64_t beforeF = jbSetRandomFloatSeed(0x66);
            jbSetRandomFloatSeed(0x66);
            M(2)->DecideCpu();
            EXPECT_EQ(jbSetRandomSeed(before), 0x55u) << "the shared generator as found";
            EXPECT_EQ(jbSetRandomFloatSeed(beforeF), 0x66u);
            seen.insert(M(2)->m_iPlannedTime);
            EXPECT_GE(M(2)->m_iPlannedTime, c.lo);
            EXPECT_LE(M(2)->m_iPlannedTime, c.hi);
        }
        EXPECT_GT(seen.size(), 3u) << "drawn, not fixed";
    }
}

TEST_F(PairCardDash, EveryCabinetEndsWithTheSameScoresCpuPressesAndCards)
{
    struct Config {
        const char* name;
        std::array<int32_t, 4> humans; // 1: a cabinet of its own; 0: the CPU
        std::vector<Press> presses;
    } configs[] = {
        // Every press before the places run out, heard by the others 5 frames on.
        {"four cabinets", {1, 1, 1, 1}, {{2, 15, 5}, {0, 45, 5}, {1, 75, 5}, {3, 105, 5}}},
        {"three cabinets and a CPU", {1, 1, 1, 0}, {{1, 15, 5}, {2, 130, 5}}},
    };
    for (const Config& cfg : configs) {
        SCOPED_TRACE(cfg.name);
        Measure(cfg.presses);
        struct Outcome {
            std::vector<std::string> cards;
            std::array<int32_t, 4> places, times, planned;
            std::vector<std::array<int32_t, 3>> scores;
        };
        std::vector<Outcome> outcomes;
        for (int32_t own = 0; own < 4; own++) {
            if (!cfg.humans[size_t(own)]) {
                continue;
            }
            SCOPED_TRACE(own);
            std::array<int32_t, 4> types;
            for (int32_t m = 0; m < 4; m++) {
                types[size_t(m)] = m == own ? 1 : cfg.humans[size_t(m)] ? 2 : 3;
            }
            Tables t;
            t.appear = 100;
            t.rights = 4;
            Build(types, own, t, own == 0 ? 1 : 0); // the cabinet of member 0 is the party master
            m_env->Party().RemoteMaster(own != 0);
            m_cpuHeard = {};
            Make(4242);
            Play(cfg.presses, types, own);
            ASSERT_EQ(m_mode->GetState(), CARDDASH_FINISH);
            Outcome o;
            o.cards = Cards();
            for (int32_t m = 0; m < 4; m++) {
                o.places[size_t(m)] = M(m)->m_iPlace;
                o.times[size_t(m)] = M(m)->m_iTakeTime;
                o.planned[size_t(m)] = M(m)->m_iPlannedTime;
            }
            o.scores = ScoreCalls();
            outcomes.push_back(o);
        }
        for (const Outcome& o : outcomes) {
            EXPECT_EQ(o.cards, outcomes[0].cards);
            EXPECT_EQ(o.places, outcomes[0].places);
            EXPECT_EQ(o.times, outcomes[0].times);
            EXPECT_EQ(o.planned, outcomes[0].planned);
            EXPECT_EQ(o.scores, outcomes[0].scores);
        }
        EXPECT_EQ(outcomes[0].places[size_t(cfg.presses[0].member)], 0) << "the earliest press first";
        EXPECT_FALSE(outcomes[0].scores.empty());
    }
}

TEST_F(PairCardDash, TheLessonTakesThreeSeatsAndSendsNothing)
{
    Build({1, 2, 3, 3}, 0);
    tuttest::Run(1, 43);
    const size_t sent = m_env->Party().Sent().size();
    Make(1000, 1);
    for (int i = 0; i < 1600 && m_env->Panels().Mgr()->m_iQuizEnded == 0; i++) {
        if (i % 50 == 10) {
            Touch();
        }
        m_env->Step();
    }
    EXPECT_EQ(m_env->Panels().Mgr()->m_iQuizEnded, 1);
    EXPECT_EQ(m_mode->m_iRights, 2);
    EXPECT_EQ(m_mode->m_iCardIndex, 2) << "the third card, the fruit";
    EXPECT_EQ(M(2)->m_iPlace, 0);
    EXPECT_EQ(M(0)->m_iPlace, 1);
    EXPECT_EQ(M(1)->m_iPlace, 2);
    EXPECT_EQ(m_mode->m_aiCardRandom[0], 0);
    EXPECT_EQ(m_mode->m_aiCardRandom[2], 2);
    EXPECT_EQ(m_env->Party().Sent().size(), sent) << "nothing sent in a lesson";
    EXPECT_TRUE(m_env->Scores().empty());
    tuttest::Run(0, -1);
}

TEST_F(PairCardDash, PicturesAreTakenForTheFirstSixteenCardsOnly)
{
    Build({1, 2, 3, 3}, 0);
    Make();
    // A question kept as it stands (flag 0x40) with more cards than the mode holds pictures for.
    CQuizQuestion& q = m_mode->m_pPanel->m_Question;
    q.SetChoiceCount(20);
    q.m_iFlags |= 0x40;
    for (int32_t i = 0; i < 20; i++) {
        q.GetChoice(i)->SetText("X");
        q.GetChoice(i)->m_iImageNo = i;
    }
    m_mode->DrawCardSet();
    EXPECT_EQ(m_mode->m_pPanel->m_Question.GetChoiceCount(), 20);
    m_env->Step(); // the mode goes on
    EXPECT_EQ(m_mode->m_Overlay.GetSprite(10) != nullptr, true) << "the fields behind the pictures untouched";
}

TEST_F(PairCardDash, TheDevelopmentBanksHoldEveryAnimationTheModeShows)
{
    Build({1, 2, 3, 3}, 0);
    wzbank::Drive drive;
    wzdev::AddQuizScreenBanks(&drive);
    wzdev::AddQuiz4PBanks(&drive);
    m_env->Panels().Screen().UseBanks(drive);
    for (const char* bank : {"quiz_commonV2", "quiz_v2_carddash", "quiz_carddash_card"}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    DataBankMgr_Flush();
    Make();
    m_env->Step();
    auto all = [](CSpriteGroup& g, int32_t n, const char* what) {
        for (int32_t i = 0; i < n; i++) {
            ASSERT_NE(g.GetSprite(i), nullptr) << what << " " << i;
            EXPECT_NE(g.GetSprite(i)->GetAnimation(), nullptr) << what << " " << i;
        }
    };
    for (int32_t m = 0; m < 4; m++) {
        all(M(m)->m_SeatGroup, 14, "seat marks");
        all(M(m)->m_PenaltyGroup, 3, "penalty marks");
    }
    all(m_mode->m_Overlay, 14, "takers left");
    all(m_mode->m_Confident, 5, "confident marks");
    all(m_mode->m_Card.m_Group, 8, "card");
}

} // namespace
