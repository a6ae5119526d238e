// hayaoshi4p_test.cpp -- the four-player buzzer quiz frame by frame: presses and their styles,
// time up against a touch, the own answer time, rights used up, the answer-order rule, judging and
// bonuses, the final round's stars, the records, the CPU plans, messages of other cabinets and the
// tutorial script
#include "quiz/modes4p/hayaoshi4p.h"

#include <gtest/gtest.h>

#include "quiz/rules/fasttech.h"

#include <map>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes4p/modes4p_testing.h"

namespace {

using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;

// The sub-manager of the buzzer kinds as the mode meets it: commands recorded, queries by table.
class RecordingSub : public CQuizSubMgr {
public:
    using CQuizSubMgr::CQuizSubMgr;
    // Each call is kept in arrival order with both arguments and answered with 0, so the mode runs
    // on while the test counts later what it was told.
    int32_t Command(int32_t code, int32_t a, int32_t b) override
    {
        commands.push_back({code, a, b});
        return 0;
    }
    // The third argument plays no part in the lookup, and a pair with no entry in the table
    // answers 0, so a test fills in just the queries it cares about.
    int32_t Query(int32_t code, int32_t a, int32_t) override
    {
        auto it = answers.find({code, a});
        return it != answers.end() ? it->second : 0;
    }
    std::vector<std::array<int32_t, 3>> commands;
    std::map<std::pair<int32_t, int32_t>, int32_t> answers;
    // Matches the code and the first argument only; the second argument is recorded but not
    // compared.
    int32_t Count(int32_t code, int32_t a) const
    {
        int32_t n = 0;
        for (const auto& c : commands) {
            n += c[0] == code && c[1] == a ? 1 : 0;
        }
        return n;
    }
};

class Hayaoshi4P : public testing::Test {
protected:
    // Runs on an m_env that already exists. A test that needs other seats therefore calls
    // TearDown, builds a new FourEnv and calls SetUp again, in that order. Anything the test
    // changes in g_pGameParam or m_sub must come after this call, since both are created anew
    // here.
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        QuizPack::Question q;
        // The text is taken from m_text here, so a test that wants another length must change
        // m_text before SetUp.
        q.texts[0] = m_text;
        q.choices = {{0x1, -1, 0, "A"}, {0x0, -1, 0, "B"}, {0x0, -1, 0, "C"}, {0x0, -1, 0, "D"}};
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 16;
        m_env->Panels().Mgr()->m_aCurIndex[8] = 1;
        m_sub = new RecordingSub(m_env->Panels().Mgr());
        m_env->Panels().Mgr()->m_pSubMgr = m_sub;
        m_env->Match()->m_QuizPoint = 10;
    }
    void TearDown() override
    {
        // The recording sub-manager is detached first, so tearing down the environment no longer
        // meets it through the manager; the parameters go last, so they still exist while the
        // environment is destroyed.
        m_env->Panels().Mgr()->m_pSubMgr = nullptr;
        m_env.reset();
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // Brings a fresh mode to the start of the reading. Parameters and bonus kinds that must count
    // from the beginning are set before this call, while the time left and other running values
    // are changed after it.
    CQuiz4PHayaoshi* Start(int32_t seed = 1000)
    {
        m_mode = new CQuiz4PHayaoshi(m_env->Mode(), 1000000, seed, 0);
        StepTo(HAYA4P_READING);
        return m_mode;
    }
    void StepTo(int32_t state, int limit = 2000)
    {
        // The state is looked at before each step, so a state already reached costs no frame, and
        // one that is entered and left within a single step is not noticed.
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        // A fatal assertion in a helper returns from the helper only; the calling test goes on
        // with its next line.
        ASSERT_EQ(m_mode->GetState(), state);
    }
    CQuiz4PHayaoshiMember* M(int32_t seat) { return m_mode->HMember(seat); }
    // The buzzer through the simulated panel and the real driver.
    void Devices()
    {
        TouchPanel_Destroy(); // the panels' kit made one before the platform was up
        m_env->Panels().Screen().UseDevices();
    }
    // Works through the simulated switches, so Devices must have been called before. A held touch
    // differs from a short one by a second switch, pressed along with the first and with a larger
    // count.
    void Touch(bool hold = false)
    {
        m_env->Panels().Screen().Press(wztest::SWITCH_A, 1);
        if (hold) {
            m_env->Panels().Screen().Press(wztest::SWITCH_B, 20);
        }
    }
    void Release() {}
    // In these messages value 0 is the seat, value 1 the press time and value 2 the press style.
    std::vector<wztest::PartySent> Presses() { return m_env->Party().SentOf(REFLECT_PLAYER_HTIME); }

    std::string m_text = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN"; // 40 bytes
    // The arguments are the own seat, the kind of each seat (1 the own player, 2 another human, 3
    // a CPU) and whether this cabinet is the master (1) or not (0).
    std::unique_ptr<FourEnv> m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 1);
    RecordingSub* m_sub = nullptr;
    CQuiz4PHayaoshi* m_mode = nullptr;
};

struct PressCase {
    const char* name;
    bool hold;
    float leftAtPress; // reading frames left when the touch begins (0: as it runs)
    int32_t style;
    const char* sound;
    int32_t cutIn;
};

TEST_F(Hayaoshi4P, APressIsConfidentWhenHeldLateNearTheEndAndWinsTheRightInOrder)
{
    const PressCase cases[] = {
        {"normal", false, 0.0f, HAYA4P_STYLE_NORMAL, "se/Don.adx", 0x600000 + 2200 + 0x10000},
        {"confident", true, 0.0f, HAYA4P_STYLE_CONFIDENT, "se/49_Switch.adx", 0x600000 + 2100 + 0x10000},
        {"late", false, 170.0f, HAYA4P_STYLE_LATE, "se/Don.adx", 0x600000 + 2300 + 0x10000},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first takes that world down; the
        // framework's own TearDown then clears up after the last case.
        TearDown();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 1);
        SetUp();
        Devices();
        Start();
        m_env->Step(30);
        if (c.leftAtPress > 0.0f) {
            // Must come after Start and the 30 frames, when the reading is already running, so
            // that the touch begins with 170 frames left.
            m_mode->m_fTimeLeft = c.leftAtPress;
        }
        // The count is taken just before the touch and subtracted afterwards, so a sound played
        // earlier cannot be mistaken for the one of this press.
        const size_t switches = m_env->Played("se/49_Switch.adx");
        Touch(c.hold);
        m_env->Step();
        m_env->Step(10);
        EXPECT_EQ(m_mode->GetState(), HAYA4P_PRESSED);
        EXPECT_EQ(M(0)->m_iReaction, c.style);
        EXPECT_EQ(m_env->Played("se/49_Switch.adx") - switches, c.hold ? 1u : 0u);
        ASSERT_EQ(Presses().size(), 1u);
        EXPECT_EQ(Presses()[0].values[0], 0) << "the own member";
        EXPECT_EQ(Presses()[0].values[2], c.style);
        // The 30 frames stepped before the touch are half a second at 60 a second, which is 50 in
        // hundredths, so no press here can carry less.
        EXPECT_GE(Presses()[0].values[1], 50) << "the press time from the reading's start";
        std::vector<int32_t> cut = m_env->Codes(93);
        ASSERT_FALSE(cut.empty());
        EXPECT_EQ(cut[0], c.cutIn);
        Release();
        StepTo(HAYA4P_RIGHT_WON, 120);
        EXPECT_EQ(M(0)->m_iAnswerOrder, 0) << "the master placed the only press first";
        EXPECT_EQ(m_env->Played("se/Hayai.adx"), 1u);
    }
}

// Half a frame of reading time is left when the touch comes, so the time runs out in the very
// frame that sees the touch. Time up has to win: the own seat gets the no-press result, no press
// message goes out, and the first quiz message sent has code 4.
TEST_F(Hayaoshi4P, TimeUpInTheFrameOfATouchIsNoPress)
{
    Devices();
    Start();
    m_mode->m_fTimeLeft = 0.5f; // runs out in the next frame
    Touch();
    m_env->Step();
    m_env->Step();
    EXPECT_EQ(m_mode->GetState(), HAYA4P_DONE);
    EXPECT_EQ(M(0)->m_iParam, HAYA4P_RESULT_NO_PRESS);
    EXPECT_TRUE(Presses().empty());
    EXPECT_EQ(m_env->Played("se/timeout.adx"), 1u);
    const std::vector<QuizComm> sent = m_env->Party().SentQuiz();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].m_Code, 4);
}

// The own answer time: the quiz's answer time in frames (60 a second), its number on the timer's
// digits in hundredths of a second, run out into the miss as time over.
TEST_F(Hayaoshi4P, TheOwnAnswerTimeFalls100HundredthsIn60FramesAndRunsOutAsTimeOver)
{
    const int32_t hundredths = 850; // the four-player buzzer quiz's answer time at every league
    // Each league gets the same value, so the result does not depend on the league the environment
    // plays in.
    for (auto& league : g_pGameParam->AnswerBaseTime4P_Tbl) {
        league[0] = hundredths;
    }
    Devices();
    Start();
    m_env->Step(30);
    Touch();
    StepTo(HAYA4P_ANSWERING, 400); // its entering frame counted
    // Multiplying before dividing keeps the integer result exact: 850 * 60 / 100 = 510 frames, or
    // 8.5 seconds.
    const int32_t frames = hundredths * 60 / 100;
    // The number after each frame of the state, the entering one first.
    std::vector<int32_t> shown = {m_env->Codes(68).empty() ? -1 : m_env->Codes(68).back()};
    while (int32_t(shown.size()) < frames) {
        // Emptied before each step so that Codes(68) holds this frame's requests only; a frame
        // that sets no number shows up as -1 instead of repeating the last one.
        paneltest::PanelEnv::Requests().clear();
        m_env->Step();
        ASSERT_EQ(m_mode->GetState(), HAYA4P_ANSWERING) << "after " << shown.size() << " frames";
        shown.push_back(m_env->Codes(68).empty() ? -1 : m_env->Codes(68).back());
    }
    // Entry i holds the number after i + 1 frames, hence the - 1. After second 1 that is entry 59
    // with 750, and after second 8 entry 479 with 50.
    for (int32_t second = 1; second * 60 <= frames; second++) {
        EXPECT_EQ(shown[size_t(second * 60 - 1)], hundredths - 100 * second) << "after " << second << " s";
    }
    // Entry 508 must still be above zero and entry 509, the 510th frame, exactly zero. The mode is
    // still answering in that frame and moves to the miss one step later.
    EXPECT_GT(shown[size_t(frames - 2)], 0);
    EXPECT_EQ(shown[size_t(frames - 1)], 0) << "out after the answer time's frames";
    m_env->Step();
    EXPECT_EQ(m_mode->GetState(), HAYA4P_MISS);
    EXPECT_EQ(M(0)->m_iParam, HAYA4P_RESULT_TIMEOVER);
}

// With a single CPU among the seats there are two rights. The presses of seats 1 and 2 at 300 and
// 320 take both, so the own seat ends as too late without having touched anything.
TEST_F(Hayaoshi4P, RightsUsedUpBeforeThePressAreTooLate)
{
    TearDown();
    m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 2, 3}, 1);
    SetUp();
    Start();
    ASSERT_EQ(m_mode->m_iRightCount, 2);
    m_env->Party().Press(1, 300, 1);
    m_env->Party().Press(2, 320, 1);
    StepTo(HAYA4P_NO_RIGHT, 60); // the master places a press once its window (wait + 450 ms) has passed
    EXPECT_EQ(M(1)->m_iAnswerOrder, 0);
    EXPECT_EQ(M(2)->m_iAnswerOrder, 1);
    EXPECT_EQ(m_mode->GetState(), HAYA4P_NO_RIGHT);
    EXPECT_EQ(M(0)->m_iParam, HAYA4P_RESULT_LATE);
    EXPECT_EQ(m_env->Played("se/Osoi.adx"), 1u);
    EXPECT_EQ(m_mode->m_iRightsShown, 0);
    EXPECT_TRUE(Presses().empty()) << "the own player never pressed";
}

TEST_F(Hayaoshi4P, EqualPressTimesPutAHumanBeforeACpuThenTheLowerSeat)
{
    TearDown();
    m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 1);
    SetUp();
    Start();
    // Without this the orders would not be worked out by this cabinet in the way the cases below
    // expect.
    m_mode->m_iAllOff = 1; // orders computed here
    struct Case {
        std::array<int32_t, 4> times;
        std::array<int32_t, 4> orders;
    };
    const Case cases[] = {
        {{-1, 300, 300, -1}, {-1, 0, 1, -1}}, // human seat 1 before CPU seat 2
        {{-1, -1, 300, 300}, {-1, -1, 0, 1}}, // two CPUs: the lower seat
        {{300, 300, -1, -1}, {0, 1, -1, -1}}, // two humans: the lower seat
        {{300, 200, 250, 100}, {3, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        for (int32_t s = 0; s < 4; s++) {
            // The times of all four seats are set before the first order is asked for, because a
            // seat's order depends on the others' times. A time of -1 is no press and gives order
            // -1.
            M(s)->m_iPressTime = c.times[size_t(s)];
            M(s)->m_iAnswerOrder = -1;
        }
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_EQ(m_mode->CalcAnswerOrder(s), c.orders[size_t(s)]) << "seat " << s;
        }
    }
    // A taken order moves a seat on.
    M(1)->m_iPressTime = 100;
    M(2)->m_iPressTime = 200;
    M(1)->m_iAnswerOrder = 1;
    EXPECT_EQ(m_mode->CalcAnswerOrder(2), 2);
}

// Results of a question given seat by seat, then the judging from state 114 on.
void Finish(CQuiz4PHayaoshi* m, const std::array<int32_t, 4>& results, const std::array<int32_t, 4>& orders)
{
    for (int32_t s = 0; s < 4; s++) {
        m->HMember(s)->SetParam(results[size_t(s)]);
        m->HMember(s)->m_iAnswerOrder = orders[size_t(s)];
        // Gives times that agree with the orders: order 0 is 200, order 1 is 250 and order 2 is
        // 300, while a seat without an order has -1, no press.
        m->HMember(s)->m_iPressTime = orders[size_t(s)] >= 0 ? 200 + 50 * orders[size_t(s)] : -1;
        m->HMember(s)->SetPhase(HAYA4P_PHASE_DONE);
    }
}

// Seat 0 is right and first, seat 1 wrong and second, seat 2 never pressed, and seat 3 pressed
// third with only two rights to give. The question is worth 10 points, so the expected calls are
// +10 for seat 0, -10 for seat 1 and then the bonus of 1 for seat 0, in that order.
TEST_F(Hayaoshi4P, JudgingScoresTheFastestBonusPenalisesAMissAndLogsEachSeat)
{
    Start();
    g_pGameParam->HayaoshiBonus_Tbl[0][0] = 1;
    g_pGameParam->HayaoshiRest_Tbl[0] = 1;
    Finish(m_mode, {HAYA4P_RESULT_CORRECT, HAYA4P_RESULT_WRONG, HAYA4P_RESULT_NONE, HAYA4P_RESULT_BEYOND},
           {0, 1, -1, 2});
    // Drops whatever was scored on the way to the reading, so the list compared below starts with
    // the judging.
    m_env->ClearScores();
    m_mode->RequestState(HAYA4P_JUDGE, 0);
    StepTo(HAYA4P_REPORT, 400);
    const std::vector<modes4ptest::ScoreCall> want = {{0, 10, 0, 1}, {1, -10, 11, 1}, {0, 1, 5, 1}};
    ASSERT_EQ(m_env->Scores().size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(m_env->Scores()[i].seat, want[i].seat) << i;
        EXPECT_EQ(m_env->Scores()[i].points, want[i].points) << i;
        EXPECT_EQ(m_env->Scores()[i].effect, want[i].effect) << i;
    }
    EXPECT_EQ(m_sub->Count(35, 1), 1) << "the missing seat sits the next question out";
    EXPECT_EQ(m_env->Played("se/349_bonus.adx"), 1u);
    m_env->Step(12);
    const std::vector<PlayRecord> records = m_env->PlayRecords();
    // The fourth number of a record is the seat counted from 1. The last is the press time Finish
    // gave, 200, 250 or 300, in the records that carry one, and 0 in the others.
    const std::vector<PlayRecord> expect = {
        {401, 1, 1, 1, 200}, {410, 1, 1, 1, 0}, {412, 1, 1, 1, 0},   {402, 1, 1, 2, 250},
        {411, 1, 1, 2, 0},   {409, 1, 1, 3, 0}, {407, 1, 1, 4, 300},
    };
    EXPECT_EQ(records, expect) << "order 2 with two rights is 407";
    const std::vector<std::string> lines = m_env->BookLines();
    EXPECT_EQ(m_env->Count(lines, "-R M,0,0,2,0,200,"), 1);
    EXPECT_EQ(m_env->Count(lines, "-R C,2,2,0,-1,-1,"), 1) << "a seat that typed nothing: an empty text";
    EXPECT_EQ(m_env->Count(lines, "-O 200,0"), 1);
}

// One final question: what each seat did, how many stars it must receive, and to whom each of the
// four flying stars goes in turn.
struct StarCase {
    std::array<int32_t, 4> results, orders;
    int32_t bonusKind;
    std::array<int32_t, 4> stars;
    std::array<int32_t, 4> targets; // the display position star j flies to (own seat 0: the seat)
};

// Four stars are dealt one at a time to the correct seats in answer order, starting over when the
// seats run out. In the third case the correct order is seat 1, 3, 0, so the fourth star returns
// to seat 1, which ends with two; seat 2 was wrong and is passed over. Bonus kind 2 doubles what
// each star is worth, giving 4 and 4 instead of 2 and 2, but leaves the flights unchanged.
TEST_F(Hayaoshi4P, FinalRoundStarsGoRoundRobinInAnswerOrder)
{
    const int32_t C = HAYA4P_RESULT_CORRECT, W = HAYA4P_RESULT_WRONG, N = HAYA4P_RESULT_NONE;
    const StarCase cases[] = {
        {{N, N, C, N}, {-1, -1, 0, -1}, 0, {0, 0, 4, 0}, {2, 2, 2, 2}},
        {{N, C, N, C}, {-1, 0, -1, 1}, 0, {0, 2, 0, 2}, {1, 3, 1, 3}},
        {{C, C, W, C}, {2, 0, 3, 1}, 0, {1, 2, 0, 1}, {1, 3, 0, 1}},
        {{C, C, C, C}, {3, 2, 1, 0}, 0, {1, 1, 1, 1}, {3, 2, 1, 0}},
        {{N, C, N, C}, {-1, 0, -1, 1}, 2, {0, 4, 0, 4}, {1, 3, 1, 3}},
    };
    for (const StarCase& c : cases) {
        TearDown();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 1);
        SetUp();
        m_env->Match().SetFinal(true);
        m_env->Match()->m_QuizMark = c.bonusKind;
        Start();
        Finish(m_mode, c.results, c.orders);
        m_env->ClearScores();
        ScrDspMgr& screen = m_env->QuizScreen();
        // Jumps straight to the star states, so the judging adds no score calls of its own.
        m_mode->RequestState(HAYA4P_STARS_OR_NOT, 0);
        StepTo(HAYA4P_REPORT, 600);
        std::array<int32_t, 4> stars = {};
        for (const modes4ptest::ScoreCall& s : m_env->Scores()) {
            // A star is scored as single points with effect 18, so counting these calls per seat
            // gives the stars; other score calls are passed over.
            if (s.points == 1 && s.effect == 18) {
                stars[size_t(s.seat)]++;
            }
        }
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(std::to_array(screen.m_aStarMemberOrder), c.targets);
    }
}

// Seat 2 is correct with order 0 and seat 0 correct with order 1, so they receive the first and
// second upset bonus, 3 and 2 points. Their right answers score nothing by themselves; the only
// call made before the bonuses is the -2 for seat 1's wrong answer.
TEST_F(Hayaoshi4P, FinalRoundAnswersScoreNothingAndTheUpsetBonusComes84FramesLater)
{
    m_env->Match().SetFinal(true);
    g_pGameParam->HayaoshiBonusUpset_Tbl[0][0] = 3;
    g_pGameParam->HayaoshiBonusUpset_Tbl[0][1] = 2;
    Start();
    Finish(m_mode, {HAYA4P_RESULT_CORRECT, HAYA4P_RESULT_WRONG, HAYA4P_RESULT_CORRECT, HAYA4P_RESULT_NONE},
           {1, 2, 0, -1});
    m_env->ClearScores();
    m_mode->RequestState(HAYA4P_JUDGE, 0);
    int frame = 0;
    // Stops right after the frame that picks the bonus seats, which is the zero point for the
    // frame counts below; the limit keeps a mode that never picks one from looping for ever.
    for (; frame < 200 && m_mode->m_iBonusSeat1 < 0; frame++) {
        m_env->Step();
    }
    EXPECT_EQ(m_mode->m_iBonusSeat1, 2) << "the faster correct seat";
    EXPECT_EQ(m_mode->m_iBonusSeat2, 0);
    ASSERT_EQ(m_env->Scores().size(), 1u) << "only the wrong seat's -2";
    EXPECT_EQ(m_env->Scores()[0].points, -2);
    // After 82 frames the bonuses must still be outstanding, and two frames later both must be
    // there, which pins the delay to within a frame.
    m_env->Step(82);
    EXPECT_EQ(m_env->Scores().size(), 1u);
    m_env->Step(2);
    ASSERT_EQ(m_env->Scores().size(), 3u);
    EXPECT_EQ(m_env->Scores()[1].seat, 2);
    EXPECT_EQ(m_env->Scores()[1].points, 3);
    EXPECT_EQ(m_env->Scores()[2].seat, 0);
    EXPECT_EQ(m_env->Scores()[2].points, 2);
}

TEST_F(Hayaoshi4P, AMissLocksTheBuzzerWithABeepPerSecond)
{
    TearDown();
    m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 2, 2}, 1); // nobody else presses
    SetUp();
    m_sub->answers[{15, 0}] = 2;   // the own position has two misses
    m_sub->answers[{14, 2}] = 299; // 2.99 s
    Devices();
    Start();
    EXPECT_NEAR(M(0)->m_fPenaltyLeft, 299.0f / 100.0f * 60.0f, 2.0f);
    const size_t beeps = m_env->Played("se/Keikoku.adx");
    EXPECT_EQ(beeps, 1u) << "second 2 at once";
    // Longer than the 179.4 frames of the lock, so it has run out and the stop sound has played,
    // yet the reading is still going on.
    m_env->Step(200);
    EXPECT_EQ(m_mode->GetState(), HAYA4P_READING);
    EXPECT_EQ(M(0)->m_fPenaltyLeft, 0.0f);
    EXPECT_EQ(m_env->Played("se/Keikoku.adx"), 3u) << "seconds 2, 1 and 0";
    EXPECT_EQ(m_env->Played("se/keikoku_Stop.adx"), 1u);
}

// Each message gets a step of its own, so one that is ignored cannot hide behind another. The
// first shows that a good message takes effect; the next four each break one condition and must
// leave seats 0 and 2 without a result. The last one is not ignored but takes the party down with
// reason 16.
TEST_F(Hayaoshi4P, OthersMessagesAreAppliedOnlyFromValidSendersAndCodes)
{
    Start();
    m_env->Party().Quiz(1, 7); // seat 1 answered wrong
    m_env->Step();
    EXPECT_EQ(M(1)->m_iParam, HAYA4P_RESULT_WRONG);
    m_env->Party().Quiz(0, 5); // the own seat: ignored
    m_env->Step();
    m_env->Party().Quiz(9, 5); // no such seat
    m_env->Step();
    m_env->Party().Quiz(2, 12); // no such code
    m_env->Step();
    m_env->Party().Quiz(2, 5, 0, 0, 77); // another quiz
    m_env->Step();
    EXPECT_EQ(M(0)->m_iParam, 0);
    EXPECT_EQ(M(2)->m_iParam, 0);
    m_env->Party().Quiz(1, 6, 0, 0x101); // a final answer text with another flag byte
    m_env->Step();
    EXPECT_EQ(m_env->Party().DownReason(), 16);
}

// As this cabinet is not the master, it cannot place its own press and has to wait for an order
// that nobody sends. It repeats the report every 240 frames, so twice within 500 frames, and gives
// up at some point in the 110 frames after that.
TEST_F(Hayaoshi4P, AnOwnPressWhoseOrderNeverComesIsNetworkTrouble)
{
    TearDown();
    m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 3, 3}, 0); // another cabinet is master
    SetUp();
    Start();
    m_mode->RequestState(HAYA4P_PRESSED, 0); // the own press
    m_env->Step(500);
    EXPECT_EQ(m_mode->GetState(), HAYA4P_PRESSED);
    EXPECT_EQ(m_env->Party().DownReason(), -1) << "none yet";
    EXPECT_EQ(m_mode->m_iPressResend, 2) << "reported again at 240 and 480";
    m_env->Step(110);
    EXPECT_EQ(m_env->Party().DownReason(), 16);
}

// Each cabinet works out CPU presses for itself, so a seat's plan may depend on its seed alone and
// not on which seat is the own one. Planning must also leave the shared random streams as they
// were, or later draws would change.
TEST_F(Hayaoshi4P, CpuPlansAreTheSeatsOwnWhateverTheOwnMemberAndLeaveTheStreams)
{
    struct Case {
        std::string text;
        bool never;
    };
    const Case cases[] = {{std::string(40, 'A'), false}, {std::string(400, 'A'), true}};
    for (const Case& c : cases) {
        std::vector<int32_t> plans;
        for (int32_t own = 0; own < 4; own++) {
            std::array<int32_t, 4> types = {3, 3, 3, 3};
            types[size_t(own)] = 1;
            TearDown();
            m_text = c.text;
            m_env = std::make_unique<FourEnv>(own, types, 1);
            SetUp();
            m_mode = new CQuiz4PHayaoshi(m_env->Mode(), 1000000, 4242, 0);
            // The setter returns the seed it replaces. That saves the old stream here, and the
            // same call after the plan both restores it and shows whether 0x1234 was still in
            // place.
            const uint64_t before = jbSetRandomSeed(0x1234);
            jbSetRandomSeed(0x1234);
            const uint64_t beforeF = jbSetRandomFloatSeed(0x77);
            jbSetRandomFloatSeed(0x77);
            // Taking the seat after the own one covers each seat once: own members 0, 1, 2 and 3
            // plan seats 1, 2, 3 and 0, and that seat is always a CPU.
            CQuiz4PHayaoshiMember* cpu = M((own + 1) % 4);
            cpu->DecideCpuPress();
            EXPECT_EQ(jbSetRandomSeed(before), 0x1234u) << "the integer stream left as found";
            EXPECT_EQ(jbSetRandomFloatSeed(beforeF), 0x77u) << "the float stream left as found";
            // Seed and time are packed into one number, such as 4243 and 150 into 424300150, and
            // split again below by 100000; the time must stay under 100000 for that to work.
            plans.push_back(cpu->m_iSeed * 100000 + cpu->m_iCpuPressTime);
            if (c.never) {
                EXPECT_EQ(cpu->m_iCpuPressTime, HAYA4P_NO_TIME) << "a plan beyond 950";
            } else {
                EXPECT_GE(cpu->m_iCpuPressTime, 140) << "a plan below 150";
                EXPECT_LT(cpu->m_iCpuPressTime, 180);
            }
        }
        std::map<int32_t, int32_t> bySeed;
        for (int32_t p : plans) {
            bySeed[p / 100000] = p % 100000;
        }
        // Each seat's seed is the quiz seed + seat: recompute seat 1's plan from any own member.
        TearDown();
        m_text = c.text;
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 3, 3, 3}, 1);
        SetUp();
        m_mode = new CQuiz4PHayaoshi(m_env->Mode(), 1000000, 4242, 0);
        for (int32_t s = 1; s < 4; s++) {
            M(s)->DecideCpuPress();
            // Seats 1 to 3 were planned above under own members 0 to 2. Seat 1 is thus a repeat
            // under the same own member, while seats 2 and 3 are planned under a different one.
            if (bySeed.count(M(s)->m_iSeed) != 0) {
                EXPECT_EQ(M(s)->m_iCpuPressTime, bySeed[M(s)->m_iSeed]) << "seat " << s;
            }
        }
    }
}

// The tutorial plays a fixed scene: seat 2 presses first, the own seat second, seat 1 third, and
// seat 3 comes too late. It must run without the network, so the waiting message stays unread and
// nothing is sent.
TEST_F(Hayaoshi4P, TheTutorialScriptReadsAndSendsNothing)
{
    tuttest::Run(1, 16);
    // Built directly instead of through Start, because with the last argument 1 the mode goes to
    // the tutorial state and Start would wait for the reading.
    m_mode = new CQuiz4PHayaoshi(m_env->Mode(), 1000000, 1000, 1);
    m_env->Party().Quiz(1, 7); // would make seat 1 wrong outside the tutorial
    StepTo(HAYA4P_TUTORIAL, 5);
    for (int i = 0; i < 700 && M(3)->m_iParam != HAYA4P_RESULT_LATE; i++) {
        m_env->Step();
    }
    EXPECT_EQ(M(2)->m_iAnswerOrder, 0);
    EXPECT_EQ(M(0)->m_iAnswerOrder, 1);
    EXPECT_EQ(M(1)->m_iAnswerOrder, 2);
    EXPECT_EQ(M(3)->m_iParam, HAYA4P_RESULT_LATE);
    EXPECT_EQ(m_env->Played("se/347_acquisition_2nd.adx"), 1u);
    EXPECT_EQ(M(1)->m_iParam, 0) << "no message was read";
    EXPECT_TRUE(m_env->Party().Sent().empty()) << "nothing sent";
    // Undoes the Run at the top, so the tutorial setting does not carry over into the next test.
    tuttest::Run(0, -1);
}

TEST_F(Hayaoshi4P, TheTechnicalTutorialRevealsItsSampleAgainWithPatternTwoFor240Frames)
{
    tuttest::Run(1, 22);
    m_mode = new CQuiz4PHayaoshi(m_env->Mode(), 1000000, 1000, 1);
    StepTo(HAYA4P_TUTORIAL, 5);
    // Ends as soon as the sub-step becomes 11, so the count further down begins with the first
    // frame after it was entered.
    for (int i = 0; i < 3000 && m_mode->m_iSubStep != 11; i++) {
        m_env->Step();
    }
    ASSERT_EQ(m_mode->m_iSubStep, 11) << "the second reveal";
    ASSERT_NE(FastTechSystem_Get(), nullptr);
    EXPECT_EQ(FastTechSystem_Get()->m_iPattern, 2);
    // Its clock passes 240 in the 241st frame of the step: then the tutorial ends.
    int frames = 0;
    // The limit of 400 turns a step that never ends into a wrong count instead of an endless loop.
    while (frames < 400 && m_mode->m_iSubStep == 11) {
        m_env->Step();
        ++frames;
    }
    EXPECT_EQ(frames, 241);
    tuttest::Run(0, -1);
}

} // namespace
