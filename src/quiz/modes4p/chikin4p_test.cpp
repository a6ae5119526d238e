// chikin4p_test.cpp -- the four-player closest-number race frame by frame: the answer's place on
// the counter, the number texts, the counts, the own stop and its style, the other cabinets'
// stops, the placing and its points, the CPU's stop plan, the roulette's end and the lesson
#include "quiz/modes4p/chikin4p.h"

#include <gtest/gtest.h>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/submgr/internal/submgr_testing.h"
#include "resource/databank.h"

namespace {

using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;
using modes4ptest::Sjis;

// The record must yield a start and a number of steps with start + steps * step equal to the
// answer whenever a stop can reach it: 1204 + 3 * 10 = 1234, or 986 + 2 * 7 = 1000. Zero steps
// mean that the start already is the answer.
TEST(Chikin4PPlacement, TheAnswersCountFromTheRecord)
{
    struct Case {
        const char* record;
        int32_t start, steps;
    } cases[] = {
        {"0,1234,10,-1,-1,-1,0", 1204, 3},  // the tens digit 3: the counter shows 1214, 1224, 1234
        {"0,1200,10,-1,-1,-1,0", 1100, 10}, // digit 0: the answer at the top
        {"0,5,10,-1,-1,-1,0", 5, 0},        // raised ten times from -95: no stop can reach it
        {"0,8,1,-1,-1,-1,0", 0, 8},
        {"0,1000,7,1040,980,-1,0", 986, 2},             // the range (1040 < 980 + 63) gives the candidate 980
        {"0,1000,7,1100,980,500,0", 1000 - 71 * 7, 71}, // a range too wide: field 5
        {"0,50,3,-1,-1,80,0", 47, 1},                   // a candidate above the answer is lowered
        {"0,1,3,-1,-1,14,0", 1, 0},                     // lowered while a step down stays above 0
        {"0,2000000,0,x,,,9", 999990, 9},               // clamped: 999999, step 1, the units digit 9
    };
    for (const Case& c : cases) {
        Chikin4PPlacement p;
        CQuiz4PChikin::PlaceAnswer(c.record, &p);
        EXPECT_EQ(p.start, c.start) << c.record;
        EXPECT_EQ(p.steps, c.steps) << c.record;
    }
}

// The marked digit is the one the step changes: step 10 marks the 4 of 12345 and step 1 marks the
// 2 of 42. Colour 1 wraps it in the white code and colour 2 in the yellow one, each followed by
// the reset. The full flag asks for full-width digits, which Sjis supplies in the encoding of the
// output.
TEST(Chikin4PFormat, NumbersWithPointsStepDigitAndUnits)
{
    // The literals are split after the control byte because a hex escape takes in every hex digit
    // that follows: unsplit, the a or the 0 would become part of the escape.
    const std::string white = "\x1A"
                              "a[ffffffff]",
                      reset = "\x1E"
                              "0",
                      yellow = "\x1A"
                               "a[ffff58ff]";
    struct Case {
        int32_t value, decimals, step, colour;
        const char* prefix;
        const char* suffix;
        int32_t full;
        std::string want;
    } cases[] = {
        {12345, 0, 3, 0, nullptr, nullptr, 0, "12345"},
        {105, 2, 3, 0, nullptr, nullptr, 0, "1.05"},
        {5, 1, 3, 0, nullptr, nullptr, 0, Sjis(u8"０") + ".5"},
        {5, 2, 3, 0, nullptr, nullptr, 0, Sjis(u8"０") + ".05"},
        {12345, 0, 10, 1, nullptr, nullptr, 1, Sjis(u8"１２３") + white + Sjis(u8"４") + reset + Sjis(u8"５")},
        {42, 0, 1, 2, "$", "pt", 0, "$4" + yellow + "2" + reset + "pt"},
        {42, 0, 7, 2, nullptr, nullptr, 0, "42"}, // no power-of-ten step: nothing marked
        {999999, 0, 1000, 3, nullptr, nullptr, 0, "999999"},
    };
    for (const Case& c : cases) {
        char out[128];
        CQuiz4PChikin::FormatNumber(out, sizeof out, c.value, c.decimals, c.step, c.colour, c.prefix, c.suffix, c.full);
        EXPECT_EQ(std::string(out), c.want) << c.value << "/" << c.decimals << " step " << c.step;
    }
    // Four bytes hold three digits and the terminator.
    char small[4];
    CQuiz4PChikin::FormatNumber(small, sizeof small, 123456, 0, 1, 0, nullptr, nullptr, 0);
    EXPECT_STREQ(small, "123") << "cut at the buffer";
}

// Runs the mode in a four-seat environment. In the type lists 1 is the own seat, 2 a human on
// another cabinet and 3 a CPU. The default record puts the answer 1234 at count 3, and tests that
// need another answer or other seats build the environment anew before they start the mode.
class Chikin4P : public testing::Test {
protected:
    void SetUp() override { Build("0,1234,10,-1,-1,-1,0"); }
    void Build(const std::string& record)
    {
        QuizPack::Question q;
        q.texts[0] = "QUESTION";
        q.texts[2] = "$";
        q.texts[3] = "yen";
        q.choices = {{0x0, -1, 0, record}};
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 18;
    }
    // The old environment is destroyed before the new one is constructed, so the two never exist
    // side by side. m_mode still points at the previous mode afterwards and must be set again
    // before use.
    void Rebuild(std::array<int32_t, 4> types, const std::string& record)
    {
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, types, 1);
        Build(record);
    }
    // Returns with the race just begun, so step counts in the tests are measured from there. The
    // seed feeds the CPU plans and the roulette, and the last constructor argument marks the
    // lesson, which is off here.
    CQuiz4PChikin* Start(int32_t seed = 1000)
    {
        m_mode = new CQuiz4PChikin(m_env->Mode(), 1000000, seed, 0);
        m_env->Panels().Mgr()->m_iQuizEnded = 0; // a quiz task runs
        StepTo(CHIKIN4P_RACE);
        return m_mode;
    }
    // The limit turns a mode that never reaches the state into a failure instead of an endless
    // loop. The assertion leaves only this helper, so the calling test carries on after a failure.
    void StepTo(int32_t state, int limit = 3000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    CQuiz4PChikinMember* M(int32_t seat) { return m_mode->CMember(seat); }
    // Needed by tests that press switches. It has to run on the current environment, so after any
    // rebuild, and before the mode starts.
    void Devices()
    {
        TouchPanel_Destroy();
        m_env->Panels().Screen().UseDevices();
    }
    // Every seat stopped at once (the own stop settled), as if the race had run so.
    void Stops(std::array<int32_t, 4> stops)
    {
        // Writing the fields directly skips the delay, the marker and the announcement of a real
        // stop. The counts are given from 1 and stored from 0.
        for (int32_t s = 0; s < 4; s++) {
            M(s)->m_bStopped = 1;
            M(s)->m_iStopIndex = stops[size_t(s)] - 1;
            M(s)->SetPhase(CHIKIN4P_PHASE_STOPPED);
        }
        m_mode->m_bOwnStopped = m_mode->m_bHoldDecided = m_mode->m_iSubStepDone = 1;
    }
    // Flattened to plain arrays so that one comparison checks the seats, points, effects and the
    // order of the calls.
    std::vector<std::array<int32_t, 3>> ScoreCalls()
    {
        std::vector<std::array<int32_t, 3>> out;
        for (const auto& c : m_env->Scores()) {
            out.push_back({c.seat, c.points, c.effect});
        }
        return out;
    }

    std::unique_ptr<FourEnv> m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 1);
    CQuiz4PChikin* m_mode = nullptr;
};

// Nobody presses, so the own seat is stopped by the counter reaching its top. The count is 0 after
// 43 steps, 1 after 45 and 2 after 89, which puts the changes about 45 frames apart, each with its
// sound.
TEST_F(Chikin4P, TheCounterRisesOnceIn45FramesAndTheOwnSeatStopsAtTheTop)
{
    Start();
    EXPECT_EQ(m_mode->m_Place.start, 1204);
    EXPECT_EQ(m_mode->m_Place.steps, 3);
    EXPECT_EQ(m_env->Party().SentQuiz().size(), 1u) << "the start message";
    m_env->Step(43);
    EXPECT_EQ(m_mode->m_iCount, 0);
    m_env->Step(2);
    EXPECT_EQ(m_mode->m_iCount, 1);
    m_env->Step(44);
    EXPECT_EQ(m_mode->m_iCount, 2);
    EXPECT_EQ(m_env->Played("se/Idou.adx"), 2u);
    // Ten counts of 45 frames need about 450 steps, so 600 leaves room.
    for (int i = 0; i < 600 && !m_mode->m_bOwnStopped; i++) {
        m_env->Step();
    }
    EXPECT_EQ(m_mode->m_iCount, 10);
    EXPECT_EQ(m_mode->m_iOwnStopCount, 10);
    m_env->Step();
    EXPECT_EQ(M(0)->StopCount(), 10);
    EXPECT_EQ(M(0)->m_iReaction, CHIKIN4P_STYLE_TOP);
    const std::vector<QuizComm> sent = m_env->Party().SentQuiz();
    // The start and the own stop, nothing else: the stops of other seats are not sent from here.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].m_Code, 1);
    EXPECT_EQ(sent[1].m_ValueA, 10) << "count 10, style 0 in byte 5";
}

// Covers the refusal at count zero, which plays a sound and leaves the seat running, and then the
// two press styles. Switch A alone counts as a tap; A together with a longer press of B counts as
// a hold.
TEST_F(Chikin4P, APressAtCountZeroIsRefusedAndALaterOneStopsWithItsStyle)
{
    struct Case {
        bool hold;
        int32_t style;
    } cases[] = {{false, CHIKIN4P_STYLE_TAP}, {true, CHIKIN4P_STYLE_HOLD}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold ? "held" : "tapped");
        // Remote humans only: no CPU stops before the own one.
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 2, 2}, 1);
        SetUp();
        Devices();
        Start();
        // The counter held at a count until the device reports the press.
        auto pressAt = [&](int32_t count, auto done) {
            for (int i = 0; i < 60 && !done(); i++) {
                m_mode->m_iCount = count;
                m_mode->m_fCountAcc = 0.0f;
                m_env->Step();
            }
        };
        m_env->Panels().Screen().Press(wztest::SWITCH_A, 1);
        pressAt(0, [&] { return m_env->Played("se/Untouch.adx") > 0; });
        EXPECT_EQ(m_env->Played("se/Untouch.adx"), 1u);
        EXPECT_EQ(m_mode->m_bOwnStopped, 0);
        pressAt(0, [&] { return TouchPanel_IsHeldA() == 0; }); // released
        m_env->Panels().Screen().Press(wztest::SWITCH_A, 1);
        if (c.hold) {
            m_env->Panels().Screen().Press(wztest::SWITCH_B, 20);
        }
        pressAt(2, [&] { return m_mode->m_bOwnStopped != 0; });
        m_env->Step(10);
        EXPECT_EQ(M(0)->StopCount(), 2);
        EXPECT_EQ(M(0)->m_iReaction, c.style);
        const std::vector<QuizComm> sent = m_env->Party().SentQuiz();
        ASSERT_EQ(sent.size(), 2u);
        // The count sits in the low byte and the style in the next one, so a hold at count 2 is
        // sent as 2 + 512 = 514.
        EXPECT_EQ(sent[1].m_ValueA, 2 | c.style << 8);
        // The first stop of the race pauses the common slot; its cut-in names order 0 and the own one.
        EXPECT_FALSE(m_env->Requests(74).empty());
        ASSERT_FALSE(m_env->Codes(93).empty());
        EXPECT_EQ(m_env->Codes(93).back(), 0x600000 + 0x10000 + 0x100000 + (c.hold ? 2400 : 2500));
        const int32_t frozen = m_mode->m_iCount;
        // Longer than the 45 frames of one count, so a running counter must have moved on.
        m_env->Step(50);
        EXPECT_GT(m_mode->m_iCount, frozen) << "the counter goes on after the own stop";
        EXPECT_EQ(M(0)->StopCount(), 2) << "a shown stop stays";
    }
}

// Stops of seat 1 arrive as messages. Count 4 waits out the delay, while 10 shows at once because
// the counter has nowhere further to go. 12 is treated as the top and 0 is shown as count 1.
TEST_F(Chikin4P, AnotherSeatsStopShowsFortyFiveFramesLaterAndTenAtOnce)
{
    Start();
    struct Case {
        int32_t count, shown;
        bool atOnce;
    } cases[] = {{4, 4, false}, {10, 10, true}, {12, 10, true}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A stopped or pending member would not take the next case as a fresh stop, so its state
        // is put back to racing by hand.
        M(1)->m_bStopped = M(1)->m_bPending = 0;
        M(1)->m_fPendingTimer = 0.0f;
        M(1)->SetPhase(CHIKIN4P_PHASE_RACING);
        m_env->Party().Quiz(1, 1, c.count | 2 << 8);
        for (int i = 0; i < 5 && !M(1)->m_bPending && !M(1)->m_bStopped; i++) {
            m_env->Step(); // until the message is read
        }
        EXPECT_EQ(M(1)->m_bStopped, c.atOnce ? 1 : 0);
        if (!c.atOnce) {
            // The timer starts at 45 and loses one per step: after 44 steps the stop is still
            // hidden, and the next one shows it.
            m_env->Step(44);
            EXPECT_EQ(M(1)->m_bStopped, 0);
            m_env->Step();
        }
        EXPECT_EQ(M(1)->m_bStopped, 1);
        EXPECT_EQ(M(1)->StopCount(), c.shown);
        EXPECT_EQ(M(1)->m_iReaction, CHIKIN4P_STYLE_HOLD);
    }
    // A start heard after the stop leaves the seat stopped; the own seat and others are not senders.
    m_env->Party().Quiz(1, 0);
    m_env->Step();
    EXPECT_EQ(M(1)->m_iPhase, CHIKIN4P_PHASE_STOPPED);
    QuizComm own, stranger;
    own.m_Code = stranger.m_Code = 1;
    own.m_ValueA = stranger.m_ValueA = 5;
    own.m_Sender = 0;
    stranger.m_Sender = 7;
    // Zero means the message was not applied: one carries the own seat as its sender, the other a
    // number beyond the four seats.
    EXPECT_EQ(m_mode->ApplyReceived(own), 0);
    EXPECT_EQ(m_mode->ApplyReceived(stranger), 0);
}

// One race given by its final stops. The results are the members' m_iParam values: 0 unplaced, 1
// exact, 2 first, 3 second, 4 over. A null sound is not checked.
struct PlacingCase {
    const char* name;
    std::array<int32_t, 4> stops;
    int32_t final, survival, selector;
    std::vector<std::array<int32_t, 3>> scores; // seat, points, effect in order
    std::array<int32_t, 4> results;
    const char* sound;
};

// Smaller distances below the answer rank first, and overshoots are not placed. In the first case
// seats 0 and 1 are both 1 short and share first place, which leaves seat 2 without the second. In
// the second case seat 0 hits exactly and gets 10 for the place, seat 1 gets 5, and the bonus of 5
// for seat 0 follows as a separate call.
TEST_F(Chikin4P, PlacesAndPointsByDistanceBelowTheAnswer)
{
    // The answer lies at count 3.
    const PlacingCase cases[] = {
        {"two equal best", {2, 2, 1, 5}, 0, 0, -1, {{0, 10, 0}, {1, 10, 0}}, {2, 2, 0, 4}, "se/Win.adx"},
        {"exact and second", {3, 2, 1, 4}, 0, 0, -1, {{0, 10, 0}, {1, 5, 0}, {0, 5, 0}}, {1, 3, 0, 4}, nullptr},
        {"all over", {4, 5, 6, 10}, 0, 0, -1, {}, {4, 4, 4, 4}, "se/Draw.adx"},
        {"final round", {2, 1, 3, 9}, 1, 0, 0, {{0, 1, 18}, {2, 0, 18}, {2, 1, 0}}, {3, 0, 1, 4}, "se/Win.adx"},
        {"survival", {1, 3, 2, 9}, 0, 1, -1, {{1, 1, 19}, {2, 1, 19}, {1, 1, 19}}, {0, 1, 3, 4}, "se/Lose.adx"},
    };
    for (const PlacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 1);
        SetUp();
        Start();
        // The round, the chooser and the battle type are set after the start but before the stops
        // are judged, in time for the points that depend on them.
        m_env->Match().SetFinal(c.final != 0);
        m_env->Match()->Sched().chooser[m_env->Match()->m_QuizNo] = c.selector; // whose quiz it is
        m_env->Game().m_BattleType = c.survival;                                // 1: survival
        Stops(c.stops);
        StepTo(CHIKIN4P_END);
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_EQ(M(s)->m_iParam, c.results[size_t(s)]) << "seat " << s;
        }
        EXPECT_EQ(ScoreCalls(), c.scores);
        if (c.sound != nullptr) {
            EXPECT_EQ(m_env->Played(c.sound), 1u) << c.sound;
        }
        // With nobody placed the race is a draw, so the own seat must not hear the losing sound as
        // well.
        if (std::string(c.name) == "all over") {
            EXPECT_EQ(m_env->Played("se/Lose.adx"), 0u);
        }
        m_env->Step(40);
        EXPECT_EQ(m_env->Panels().Mgr()->m_iQuizEnded, 1);
    }
}

// Each seat logs its signed distance from the answer at 3 under 605: 0, 1, -2 and 2 for stops at
// 3, 2, 5 and 1. Unlike GetDistance, this keeps how far a seat overshot. A seat with a result has
// another record before it, so seat 3, below the answer but unplaced, logs just the distance.
// Seats are numbered from 1 in the records.
TEST_F(Chikin4P, TheReportLogsEverySeatsResultAndDistance)
{
    Start();
    Stops({3, 2, 5, 1});
    StepTo(CHIKIN4P_END);
    m_env->Step();
    const std::vector<PlayRecord> want = {
        {601, 1, 1, 1, 0}, {605, 1, 1, 1, 0},  {604, 1, 1, 2, 0}, {605, 1, 1, 2, 1},
        {602, 1, 1, 3, 0}, {605, 1, 1, 3, -2}, {605, 1, 1, 4, 2},
    };
    EXPECT_EQ(m_env->PlayRecords(), want);
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-B"), 1);
}

// Extreme percentages force one branch of the plan at a time, with the answer at count 8.
TEST_F(Chikin4P, CpuStopsFollowTheirParametersAndLeaveTheStreamsAsFound)
{
    Rebuild({1, 2, 3, 3}, "0,8,1,-1,-1,-1,0");
    m_env->CpuParams({{80, 0}, {79, 100}});
    // Built without Start, so that DecideCpu can be called before the race makes its own plan.
    m_mode = new CQuiz4PChikin(m_env->Mode(), 1000000, 500, 0);
    // Setting a seed returns the one before it, which is the way to read the stream here. A known
    // seed goes in, the plan runs, and the next set must return that seed while it puts the
    // original back.
    const uint64_t before = jbSetRandomSeed(0x1234);
    jbSetRandomSeed(0x1234);
    M(2)->DecideCpu();
    EXPECT_EQ(jbSetRandomSeed(before), 0x1234u) << "the integer stream left as found";
    EXPECT_EQ(M(2)->m_iTarget, 8) << "exact 100: the answer's count";

    m_env->CpuParams({{80, 100}, {79, 0}});
    M(3)->DecideCpu();
    // Replays the draws of DecideCpu in their order: the branch draw is thrown away, the next
    // picks 9 or 10 and the last the reaction. A change in that order fails here.
    jbSetRandomSeed(uint64_t(int64_t(M(3)->m_iSeed)));
    jbRandomInt(100);
    const int32_t over = 8 + int32_t(jbRandomInt(2)) + 1;
    const int32_t style = int32_t(jbRandomInt(3));
    EXPECT_EQ(M(3)->m_iTarget, over) << "over 100 below 10: above the answer";
    EXPECT_EQ(M(3)->m_iReaction, style);

    // The whole race: both CPUs hit the answer and share the first place; the own seat stops at the
    // top (over), the remote one at 5 (not placed beside two firsts).
    m_env->CpuParams({{80, 0}, {79, 100}});
    StepTo(CHIKIN4P_RACE);
    m_env->Party().Quiz(1, 1, 5 | 1 << 8);
    StepTo(CHIKIN4P_END);
    EXPECT_EQ(M(2)->StopCount(), 8);
    EXPECT_EQ(M(3)->StopCount(), 8);
    // The two placing calls come first, then the two bonuses for the exact hits.
    const std::vector<std::array<int32_t, 3>> want = {{2, 10, 0}, {3, 10, 0}, {2, 5, 0}, {3, 5, 0}};
    EXPECT_EQ(ScoreCalls(), want);
}

// Plays one race twice, once from the view of each human, and compares the outcomes. No CPU stop
// is sent: the shared seed 4242 must lead both runs to the same plans for seats 2 and 3.
TEST_F(Chikin4P, TwoCabinetsOfOneRaceShowTheSameStopsPlacesAndPoints)
{
    // Members 0 and 1 are humans on their own cabinets, 2 and 3 CPUs; member 0 presses at count 4,
    // member 1 at 6; each cabinet hears the other's stop as its message.
    struct Outcome {
        std::array<int32_t, 4> stops, results;
        std::vector<std::array<int32_t, 3>> scores;
    };
    const int32_t pressAt[2] = {4, 6};
    std::vector<Outcome> seen;
    for (int32_t own = 0; own < 2; own++) {
        SCOPED_TRACE(own);
        std::array<int32_t, 4> types = {2, 2, 3, 3};
        // The seat that plays in this run becomes the own one; the other human stays remote.
        types[size_t(own)] = 1;
        m_env.reset();
        m_env = std::make_unique<FourEnv>(own, types, own == 0 ? 1 : 0);
        Build("0,8,1,-1,-1,-1,0");
        m_env->CpuParams({{80, 0}, {79, 0}}); // the CPUs stop short of the answer, by their seeds
        Devices();
        Start(4242);
        for (int i = 0; i < 600 && !m_mode->m_bOwnStopped; i++) {
            if (m_mode->m_iCount >= pressAt[own] && !TouchPanel_IsHeldA()) {
                m_env->Panels().Screen().Press(wztest::SWITCH_A, 1);
            }
            if (m_mode->m_iCount >= pressAt[own]) {
                m_mode->m_iCount = pressAt[own]; // held there until the press is read
                m_mode->m_fCountAcc = 0.0f;
            }
            m_env->Step();
        }
        const int32_t other = 1 - own;
        // Sent after the own stop, whatever the counter shows by then: the place must come from
        // the count in the message, not from when it arrives.
        m_env->Party().Quiz(other, 1, pressAt[other]);
        StepTo(CHIKIN4P_END, 2000);
        Outcome o;
        for (int32_t s = 0; s < 4; s++) {
            o.stops[size_t(s)] = M(s)->StopCount();
            o.results[size_t(s)] = M(s)->m_iParam;
        }
        o.scores = ScoreCalls();
        EXPECT_EQ(o.stops[0], 4);
        EXPECT_EQ(o.stops[1], 6);
        // With no chance to overshoot or hit, the draw gives 0 to 7 and the clamp raises 0 to 1.
        for (int32_t s = 2; s < 4; s++) {
            EXPECT_GE(o.stops[size_t(s)], 1) << "CPU " << s << " stopped below the answer";
            EXPECT_LT(o.stops[size_t(s)], 8) << "CPU " << s;
        }
        seen.push_back(o);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].stops, seen[1].stops);
    EXPECT_EQ(seen[0].results, seen[1].results);
    EXPECT_EQ(seen[0].scores, seen[1].scores);
    // Without this, two runs that both award nothing would pass as equal.
    EXPECT_FALSE(seen[0].scores.empty()) << "somebody is placed below the answer";
}

// A CPU counts to its target in step with the counter and then waits another 45 frames. A target
// of 4 is thus reached at count 4 and shown when the counter stands at 5.
TEST_F(Chikin4P, ACpuShowsItsStopOneCountAfterReachingIt)
{
    Rebuild({1, 2, 3, 3}, "0,8,1,-1,-1,-1,0");
    m_env->CpuParams({{80, 0}, {79, 0}}); // short of the answer: below 8
    Start();
    const int32_t target = M(2)->m_iTarget;
    ASSERT_GE(target, 1);
    ASSERT_LT(target, 8);
    for (int i = 0; i < 600 && !M(2)->m_bStopped; i++) {
        m_env->Step();
    }
    EXPECT_EQ(M(2)->StopCount(), target);
    EXPECT_EQ(m_mode->m_iCount, target + 1) << "the counter shows the next count by then";
}

TEST_F(Chikin4P, TheBarAndPlateClimbFromTheCountPositionsOfTheAsset)
{
    // The race's asset group from its layout row, the position sprite's elements 2-13 placing
    // counts 0-11 at y 700, 660, ... 260.
    subtest::Places places;
    // Element 2 lands at y 700 and element 13 at 700 - 40 * 11 = 260; the remaining elements lie
    // outside the counter's range.
    for (int32_t e = 0; e < 16; e++) {
        places.push_back({float(10 * e), 700.0f - 40.0f * float(e - 2)});
    }
    wzbank::Drive d;
    subtest::AddRowGroup(&d, 54, {{"quiz_v2_chickenrace/PXA/Wzv2_Quiz_Chikin4P_Pos", places}});
    m_env->Panels().Screen().UseBanks(d);
    // The banks are requested and flushed before the mode starts, so the positions are loaded when
    // it looks them up.
    for (const wzbank::Bank& b : d.banks) {
        DataBankMgr_ReqLoad(b.name.c_str(), 0, 0);
    }
    DataBankMgr_Flush();
    Start();
    struct Case {
        int32_t count;
        float acc, y, frame;
    } cases[] = {
        {0, 20.0f, 680.0f, 18.0f}, // 20 above count 0's place; (30 + 48) mod 60
        {3, 0.0f, 580.0f, 48.0f},
        {10, 39.0f, 261.0f, 46.0f}, // (58 + 48) mod 60
        {12, 0.0f, 260.0f, 48.0f},  // past the top the place of count 11 (element 13) holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Count and time are set by hand, so each case tests one exact position. Within a count
        // the bar climbs one unit per frame: count 10 lies at 300, and 39 frames later the bar is
        // at 261.
        m_mode->m_iCount = c.count;
        m_mode->m_fCountAcc = c.acc;
        m_mode->UpdateCounter(0);
        jbMatrix bar, plate;
        m_mode->m_Sprites.GetSprite(2)->GetMatrix(&bar);
        m_mode->m_Sprites.GetSprite(7)->GetMatrix(&plate);
        // Elements 12 and 13 of the matrix hold the x and y translation.
        EXPECT_FLOAT_EQ(bar.m[12], 512.0f);
        EXPECT_FLOAT_EQ(bar.m[13], c.y);
        EXPECT_FLOAT_EQ(m_mode->m_Sprites.GetSprite(2)->GetFrame(), c.frame);
        EXPECT_FLOAT_EQ(plate.m[13], c.y - 62.0f) << "the number plate 62 above the bar";
    }
    // A closed counter moves the bar only.
    m_mode->m_iCount = 1;
    m_mode->m_fCountAcc = 0.0f;
    m_mode->m_bCounterClosed = 1;
    m_mode->UpdateCounter(0);
    jbMatrix bar, plate;
    m_mode->m_Sprites.GetSprite(2)->GetMatrix(&bar);
    m_mode->m_Sprites.GetSprite(7)->GetMatrix(&plate);
    EXPECT_FLOAT_EQ(bar.m[13], 660.0f);
    // Depends on the loop's last case, which left the plate 62 above y 260; reordering the cases
    // changes this value.
    EXPECT_FLOAT_EQ(plate.m[13], 260.0f - 62.0f) << "the plate stays where it was";
}

// The negative seeds tell unsigned from signed division: -7 taken as unsigned leaves 3 modulo 6,
// where a signed remainder would be -1. The expected slow start is then (3 - 3 + 9) % 10 = 9; for
// seed 1000, with remainder 4, it is 8. The leading 3 is the answer's count.
TEST_F(Chikin4P, TheRouletteStartsFromAnUnsignedSeedAndEndsOnTheAnswer)
{
    for (int32_t seed : {1000, -7, -6, 6}) {
        SCOPED_TRACE(seed);
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 1);
        SetUp();
        Start(seed);
        // Stopping all seats at once skips the race and leads straight on to the roulette.
        Stops({1, 1, 1, 1});
        StepTo(CHIKIN4P_ROULETTE);
        const int32_t turns = int32_t(uint32_t(seed) % 6u);
        EXPECT_EQ(m_mode->m_iSlowStart, (3 - turns + 9) % 10);
        StepTo(CHIKIN4P_REVEAL, 400);
        EXPECT_EQ(m_mode->m_iCount, 2) << "the position of the answer's count";
    }
}

// The script plays two rounds with an answer at count 8. First the own seat stops at 6, closest of
// all, and wins; then it is stopped again at 10 and overshoots, which moves seats 2 and 3 up to
// first and second. The second stop works because a running lesson lets Stop replace a shown one.
TEST_F(Chikin4P, TheLessonStopsAtSixThenAtTenAndSendsNothing)
{
    tuttest::Run(1, 18);
    Devices();
    // Start is not used, since the last argument selects the lesson and the mode then never passes
    // through the race state that Start waits for.
    m_mode = new CQuiz4PChikin(m_env->Mode(), 1000000, 1000, 1);
    m_env->Panels().Mgr()->m_iQuizEnded = 0;
    m_env->Party().Quiz(1, 1, 2); // would stop seat 1 outside the lesson
    StepTo(CHIKIN4P_TUTORIAL, 5);
    // The lesson brings its own placement: the fixture's record would give 3.
    EXPECT_EQ(m_mode->m_Place.steps, 8);
    // The player presses all through the lesson: its stops stay the script's.
    for (int i = 0; i < 1000 && m_mode->m_iSubStep < 5; i++) {
        if (i % 37 == 5) {
            m_env->Panels().Screen().Press(wztest::SWITCH_A, 1);
        }
        m_env->Step();
    }
    // The distances from 8 are 2, 5, 3 and 4, so seat 0 is first and seat 2 second.
    EXPECT_EQ(M(0)->StopCount(), 6);
    EXPECT_EQ(M(1)->StopCount(), 3);
    EXPECT_EQ(M(2)->StopCount(), 5);
    EXPECT_EQ(M(3)->StopCount(), 4);
    EXPECT_EQ(M(0)->m_iParam, CHIKIN4P_RESULT_FIRST);
    EXPECT_EQ(M(2)->m_iParam, CHIKIN4P_RESULT_SECOND);
    EXPECT_EQ(m_env->Played("se/Hayai.adx"), 1u);
    for (int i = 0; i < 1000 && m_mode->m_iSubStep < 7; i++) {
        m_env->Step();
    }
    EXPECT_EQ(M(0)->StopCount(), 10);
    EXPECT_EQ(M(0)->m_iParam, CHIKIN4P_RESULT_OVER);
    EXPECT_EQ(M(2)->m_iParam, CHIKIN4P_RESULT_FIRST);
    EXPECT_EQ(M(3)->m_iParam, CHIKIN4P_RESULT_SECOND);
    EXPECT_EQ(m_env->Played("se/Osoi.adx"), 1u);
    EXPECT_EQ(m_env->Played("se/chikin_over.adx"), 1u);
    m_env->Step(200);
    EXPECT_EQ(m_env->Panels().Mgr()->m_iQuizEnded, 1);
    EXPECT_TRUE(m_env->Party().SentQuiz().empty()) << "nothing sent";
    EXPECT_TRUE(m_env->Scores().empty()) << "no points";
    EXPECT_EQ(m_env->Played("se/Untouch.adx"), 0u) << "touches do nothing";
    // The running lesson is shared state outside the fixture, so it is switched off for the tests
    // that follow.
    tuttest::Run(0, -1);
}

} // namespace
