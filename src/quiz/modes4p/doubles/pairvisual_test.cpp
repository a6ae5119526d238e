// pairvisual_test.cpp -- the doubles hidden-word visual quiz frame by frame: the pair's points and
// lock-outs, the next round's clock, nobody pressing, the press order (keeper, resends, local order,
// two first presses), confident presses, the CPU plans, the result line, received messages checked
// and the tutorial script
#include "quiz/modes4p/doubles/pairvisual.h"

#include <gtest/gtest.h>

#include <random>

#include "app/misc/mtrandom.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/game.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "panelwriter.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/typingd.h"
#include "quiz/submgr/technical.h"
#include "tools/devdata/ruleboardsdata.h"

namespace {

using modes4ptest::FourEnv;

// Indexed from the first miss. Members count a lock-out in frames, so the tests compare against
// these values times 60: the first miss gives 3 * 60 = 180 frames.
constexpr int32_t kPenalty[5] = {3, 5, 8, 12, 20}; // lock-out seconds by miss count
// Both the mode and the typed answers in OwnTypes use this one seed. The CPU plan test builds the
// mode twice and compares the results, which needs the seed to be equal.
constexpr int32_t kSeed = 1000;

// Each test calls Make to build a fresh match, then drives it frame by frame with StepTo and the
// helpers that play the own seat and the remote cabinets. The own pair is members 0 and 1; members
// 2 and 3 are the rivals.
class PairVisual : public testing::Test {
protected:
    // The game parameters are a global, so they are cleared after each test and the next one
    // starts without them.
    void TearDown() override { Reset(); }
    void Reset()
    {
        // Clear the pointer first: the mode was built on the environment's parent and must not be
        // used once the environment is gone. The parameters are deleted last, so they still exist
        // while the environment is torn down.
        m_mode = nullptr;
        m_env.reset();
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // Own member 0; seat types 1 own, 2 remote human, 3 CPU; master 1: this cabinet orders presses.
    void Make(std::array<int32_t, 4> types = {1, 2, 2, 2}, int32_t master = 1, int32_t tutorial = 0, int32_t own = 0,
              std::vector<std::pair<int32_t, double>> cpu = {{145, 100}},
              std::array<const char*, 2> halves = {"前半の二文字|焼肉|やきにく", "後半の二文字|定食|ていしょく"})
    {
        // Makes Make repeatable: tests call it once per case in a loop, and each call starts from
        // nothing.
        Reset();
        m_env = std::make_unique<FourEnv>(own, types, master);
        wzbank::Drive banks; // the development data's boards and buzzer displays
        wzdev::AddRuleBoardBanks(&banks);
        m_env->Panels().UseBanks(banks);
        m_env->Game().m_MyMemberNo = own;
        Game_SetGameType(7);
        g_pGameParam = new GameParam();
        // In 1/100 s, so 1000 is the 10 s answer clock, or 600 frames.
        for (int32_t& t : g_pGameParam->W_AnswerBaseTime_Tbl) {
            t = 1000;
        }
        // Only row 0 is filled; it is the row the expected lock-outs are taken from.
        for (int32_t c = 0; c < 5; c++) {
            g_pGameParam->W_PenaltyTime_Tbl[0][c] = kPenalty[c];
        }
        g_pGameParam->HayaoshiBonus_Tbl[0][0] = 7;
        g_pGameParam->W_HrmkWordEfct_Tbl[0][0] = 1; // the panel effect
        m_env->Panels().TypingDict(QuizPack::DevTypingDict());
        QuizPack::Question q;
        q.texts[0] = "四字熟語です。";
        // The second and fourth lines of this table aside, the two halves sit in the first and
        // third entries. A half is up to three fields split by '|'; tests pass shorter or empty
        // strings to get a half with missing fields.
        q.choices = {{0x60001, -1, 0, halves[0]},
                     {0x60000, -1, 0, ""},
                     {0x70001, -1, 0, halves[1]},
                     {0x70000, -1, 0, ""},
                     {0x30000, -1, 0, ""}};
        m_env->Questions({q}, {9});
        m_env->Panels().Mgr()->m_iQuizKind = 35;
        m_env->SetQuizKind(35);
        m_env->CpuParams(cpu);
        // Needs the quiz kind set above. It makes the sub manager that the tests later read from
        // the panel manager.
        QuizMgr_CreateSubObject(35);
        // Built last, when the parameters, the question and the CPU items it works from are in
        // place.
        m_mode = new CQuizPairVisual(m_env->Mode(), 1000000, kSeed, tutorial);
    }
    // The limit is also a deadline: a test passes a small one to check that a state comes in time.
    // If the state is already reached, no frame runs. A failed ASSERT here leaves only this
    // helper, so the calling test carries on and may report follow-up failures.
    void StepTo(int32_t state, int limit = 3000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    CQuizPairVisualMember* M(int32_t member) { return m_mode->VMember(member); }
    // The own press: the touch as the buzzer phase reads it.
    void OwnPress(int32_t frames = 60)
    {
        // The press bypasses the touch panel by requesting the pressed state directly, then runs
        // one frame for it. The frames argument sets how late in the buzzer phase the press comes;
        // 60 frames are about one second, or about 100 in press time units.
        StepTo(VISUAL_BUZZ);
        m_env->Step(frames);
        m_mode->RequestState(VISUAL_PRESSED, 0);
        m_env->Step();
    }
    // The own half typed right or wrong.
    void OwnTypes(bool correct)
    {
        // CpuPick builds an input that is right for 1 and wrong for 0, and Select enters it as the
        // own answer. The mode must already be in its input state.
        CAnswerPanelTypingD* p = m_mode->OwnPanel();
        p->Select(p->CpuPick(kSeed, correct ? 1 : 0));
        m_env->Step();
    }
    // A remote member's cabinet: its message.
    void From(int32_t member, int32_t code, int32_t a = 0, int32_t b = 0)
    {
        // One frame runs after the message so that the mode reads it before the test goes on.
        // Tests that need several messages in the same frame call Party().Quiz themselves.
        m_env->Party().Quiz(member, code, a, b);
        m_env->Step();
    }
    // Presses travel apart from the quiz messages. In each entry values[0] is the member and the
    // low 16 bits of values[1] the press time.
    std::vector<wztest::PartySent> Presses() { return m_env->Party().SentOf(REFLECT_PLAYER_HTIME); }
    // The own pair's round: own press, the partner's half right or wrong, then the scores.
    void PairRound(bool own, bool partner)
    {
        // The order matters: the partner's messages are sent only once this cabinet has reached
        // the matching state, as a real partner would follow the round.
        OwnPress();
        StepTo(VISUAL_INPUT, 400);
        From(1, 1);
        OwnTypes(own);
        // Code 5 reports the partner's half right, code 7 wrong.
        From(1, partner ? 5 : 7);
        From(1, 9);
        StepTo(VISUAL_ROUND_END, 400);
        From(1, 11);
        StepTo(VISUAL_SCORE, 200);
    }

    // Owns the simulated match; replaced by every Make.
    std::unique_ptr<FourEnv> m_env;
    // Valid only between a Make and the next Reset, so a test must not keep a copy across cases.
    CQuizPairVisual* m_mode = nullptr;
};

// Plays one round per case and checks the score calls, the miss mark, the record lines and the
// lock-outs. Where the pair missed, it goes on into round two to check that the clock and the
// press times continue.
TEST_F(PairVisual, ThePairsPointsLockOutsAndTheNextRoundsClock)
{
    struct Case {
        const char* name;
        bool own, partner;
        std::vector<std::array<int32_t, 3>> scores; // member, points, effect
        bool nextRound;
        bool rest = false; // the league's rest rule
    };
    // Scores are compared in call order. Both halves right give each member 10 and the presser a
    // further 5. A wrong half costs only the member who typed it: 10 for the presser, 5 for the
    // partner. The rest rule leaves the points alone but turns the effect from 0 to 11.
    const Case cases[] = {
        {"both halves right", true, true, {{0, 10, 0}, {1, 10, 0}, {0, 5, 5}}, false},
        {"presser right, partner wrong", true, false, {{1, -5, 0}}, true},
        {"presser wrong, partner right", false, true, {{0, -10, 0}}, true},
        {"a miss under the rest rule", false, true, {{0, -10, 11}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        // Must follow Make, which replaces the parameter object; set earlier, the flag would be
        // lost.
        g_pGameParam->HayaoshiRest_Tbl[0] = c.rest ? 1 : 0;
        PairRound(c.own, c.partner);
        EXPECT_EQ(M(0)->m_iBuzzOrder, 0);
        // Leaves time for the score calls, which are spread over the score state's frames.
        m_env->Step(130);
        std::vector<std::array<int32_t, 3>> got;
        for (const modes4ptest::ScoreCall& s : m_env->Scores()) {
            got.push_back({s.seat, s.points, s.effect});
        }
        EXPECT_EQ(got, c.scores);
        auto* sub = dynamic_cast<CKachikoshiSubMgr*>(m_env->Panels().Mgr()->m_pSubMgr);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->m_aMissFlag[0], c.rest ? 1 : 0) << "a miss mark only under the rest rule";
        const int32_t t = M(0)->m_iPressTime;
        const std::vector<std::string> lines = m_env->BookLines();
        int rows = 0;
        for (const std::string& l : lines) {
            rows += l.rfind("-R ", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(rows, 4) << "a line a seat";
        // The own result as the pair's: a wrong half makes both missed.
        const std::string own = (c.own && c.partner ? "-O " : "-X ") + std::to_string(t) + ",0";
        // With a press time of 100 and one wrong half, the line looked for is "-X 100,0", and it
        // must appear exactly once.
        EXPECT_EQ(m_env->Count(lines, own), 1) << own;
        // A right pair ends the question, so there is no lock-out and no second round to check.
        if (!c.nextRound) {
            EXPECT_EQ(M(0)->m_fLockout, 0.0f);
            EXPECT_EQ(m_env->Played("se/349_bonus.adx"), 1u);
            EXPECT_EQ(m_mode->m_Board.m_fRate, 1.0f) << "both words uncovered";
            StepTo(VISUAL_FINISH, 200);
            continue;
        }
        // The lock-out is shared even though only one of the two typed a wrong half.
        for (int32_t m : {0, 1}) {
            EXPECT_EQ(M(m)->m_iParam, PVIS_RESULT_WRONG) << "both count as missed";
            EXPECT_EQ(M(m)->m_fLockout, kPenalty[0] * 60.0f) << "member " << m;
        }
        StepTo(VISUAL_SYNC, 10);
        // The new round waits for the other three seats to report with code 10. They are sent
        // without a frame between them, so all arrive together.
        for (int32_t m = 1; m < 4; m++) {
            m_env->Party().Quiz(m, 10, 1 | 0 << 16);
        }
        StepTo(VISUAL_BUZZ, 30);
        m_env->Step();
        EXPECT_EQ(m_mode->GetAnswerRound(), 2);
        // The first press time becomes the starting offset of round two, which keeps its presses
        // later than those of round one.
        EXPECT_EQ(m_mode->m_fBuzzOffset, float(t));
        // Press times are in 1/100 s and the clock in frames at 60 a second, so t * 0.6 is the
        // time used up. A press at 100 leaves 1800 - 60 = 1740 frames.
        EXPECT_NEAR(m_mode->m_fTimeLeft, 1800.0f - t * 0.6f, 2.0f) << "the clock continues from the first press";
        EXPECT_EQ(M(0)->m_iPressTime, -1);
        m_env->Step(1);
        m_mode->RequestState(VISUAL_PRESSED, 0);
        m_env->Step();
        EXPECT_GT(m_mode->m_iBuzzTime, t) << "press times keep growing across rounds";
    }
}

// The own input runs out of time: the cabinet tells the others "time over" (code 8), and they
// count the presser's half missed. Its own verdict must be theirs, also when its panel would judge
// the half right untouched (a half with nothing to type, as a question without the half's reading
// gives): the presser -10, the partner's right half 0, both missed, the next round opens.
TEST_F(PairVisual, AnOwnHalfCutByTheClockIsMissedAsTheOtherCabinetsCountIt)
{
    Make({1, 2, 2, 2}, 1, 0, 0, {{145, 100}}, {"", ""});
    OwnPress();
    StepTo(VISUAL_INPUT, 400);
    From(1, 1);
    // The partner's verdict arrives before the own one, so only the own time-out can turn this
    // round into a miss.
    From(1, 5); // the partner's half right
    From(1, 9);
    // 10 s are 600 frames, so 700 leaves a margin without hiding a clock that runs too long.
    StepTo(VISUAL_JUDGE, 700); // the answer clock (10 s) runs out
    EXPECT_EQ(m_mode->m_bTimeUp, 1);
    // A precondition of the test: if the panel judged the half wrong, the miss would prove nothing
    // about the time-out.
    ASSERT_EQ(m_mode->OwnJudge(), 1) << "the panel judges the untouched half right";
    bool told = false;
    for (const QuizComm& q : m_env->Party().SentQuiz()) {
        told = told || q.m_Code == 8;
    }
    EXPECT_TRUE(told) << "time over, to the other cabinets";
    StepTo(VISUAL_WRONG, 200);
    // The time-out is still visible at this point; by the score state both members' results have
    // become the pair's common miss, checked further down.
    EXPECT_EQ(M(0)->m_iParam, PVIS_RESULT_TIMEOVER);
    StepTo(VISUAL_ROUND_END, 200);
    From(1, 11);
    StepTo(VISUAL_SCORE, 200);
    m_env->Step(130);
    std::vector<std::array<int32_t, 3>> got;
    for (const modes4ptest::ScoreCall& s : m_env->Scores()) {
        got.push_back({s.seat, s.points, s.effect});
    }
    EXPECT_EQ(got, (std::vector<std::array<int32_t, 3>>{{0, -10, 0}})) << "no bonus, no points for the pair";
    for (int32_t m : {0, 1}) {
        EXPECT_EQ(M(m)->m_iParam, PVIS_RESULT_WRONG) << "member " << m;
    }
    const std::string own = "-X " + std::to_string(M(0)->m_iPressTime) + ",0";
    EXPECT_EQ(m_env->Count(m_env->BookLines(), own), 1) << own;
    StepTo(VISUAL_SYNC, 10);
}

TEST_F(PairVisual, OnlyTheOwnHalfUncoversAsTheClockRuns)
{
    Make();
    StepTo(VISUAL_BUZZ);
    // Half of the 1800-frame question clock.
    m_env->Step(900);
    // Side 0 answers the second half (the right grid), side 1 the first (the left grid).
    const int32_t own = M(0)->m_iSide == 0 ? 1 : 0;
    int32_t turned[2] = {};
    for (int32_t g = 0; g < 2; g++) {
        for (CSprite& p : m_mode->m_Board.m_Panel[g]) {
            // Clip 3 is the one counted as a panel turned over.
            turned[g] += p.GetClip() == 3 ? 1 : 0;
        }
    }
    EXPECT_NEAR(turned[own], 50, 1) << "half the clock, half the panels";
    EXPECT_EQ(turned[1 - own], 0) << "the partner's half stays covered";
}

TEST_F(PairVisual, AFifthMissLocksOutForTheLastColumn)
{
    Make();
    CQuizPairVisualMember* own = M(0);
    // Each StartLockout counts one more miss. The sixth call goes beyond the five columns and must
    // stay at 20 s, or 1200 frames, instead of reading past the table.
    const float expected[] = {3, 5, 8, 12, 20, 20};
    for (float e : expected) {
        own->StartLockout();
        EXPECT_EQ(own->m_fLockout, e * 60.0f);
    }
}

TEST_F(PairVisual, ALockedOutSeatCannotPressAndHearsTheSecondsRunOut)
{
    Make();
    M(0)->StartLockout(); // a miss in an earlier round: 3 s
    M(1)->StartLockout();
    // The simulated switches take the place of the touch panel, so this test goes through the real
    // press handling, unlike OwnPress.
    TouchPanel_Destroy();
    m_env->Panels().Screen().UseDevices();
    StepTo(VISUAL_BUZZ);
    // The lock-out is 3 * 60 = 180 frames, so it is still running when the switch is pressed.
    m_env->Step(30);
    m_env->Panels().Screen().Press(wztest::SWITCH_A, 1);
    m_env->Step(3);
    EXPECT_EQ(m_mode->GetState(), VISUAL_BUZZ) << "no press while locked";
    EXPECT_EQ(m_env->Played("se/Untouch.adx"), 1u);
    // 30 + 3 + 200 = 233 frames of the buzzer phase in all, more than the 180 of the lock-out.
    m_env->Step(200);
    EXPECT_EQ(M(0)->m_fLockout, 0.0f);
    // Member 1 is locked for the same time; if its seconds sounded too, the count would be 8.
    EXPECT_EQ(m_env->Played("se/Keikoku.adx"), 4u) << "seconds 3, 2, 1 and 0, the own seat's only";
    EXPECT_EQ(m_env->Played("se/keikoku_Stop.adx"), 1u);
}

TEST_F(PairVisual, ACpuTooLateForTheRightStillRegistersItsPressOnTheMaster)
{
    // Member 2 is the CPU, planned to press at 1.5 s, which is press time 150 or 90 frames.
    Make({1, 2, 3, 2}, 1, 0, 0, {{145, 0}, {146, 1.5}, {151, 0.0}});
    StepTo(VISUAL_BUZZ);
    m_env->Step(40);
    m_env->Party().Press(1, 60, 1); // the partner first
    for (int i = 0; i < 60 && M(1)->m_iBuzzOrder != 0; i++) {
        m_env->Step(); // the master's keeper settles the order
    }
    ASSERT_EQ(M(1)->m_iBuzzOrder, 0);
    // The late result comes as soon as another member is first, before the CPU's own press time is
    // reached. Its press must still be reported afterwards.
    EXPECT_EQ(M(2)->m_iParam, PVIS_RESULT_LATE);
    EXPECT_EQ(M(2)->m_iPhase, PVIS_PHASE_ROUND_OVER);
    // Takes the buzzer clock past the CPU's 90 frames.
    m_env->Step(50);
    size_t cpu = 0;
    for (const wztest::PartySent& s : m_env->Party().Sent()) {
        cpu += s.kind == REFLECT_PLAYER_HTIME && s.values[0] == 2 ? 1 : 0;
    }
    EXPECT_EQ(cpu, 1u) << "the press it would have made, at 1.5 s";
    EXPECT_EQ(M(2)->m_iPressTime, 150);
}

TEST_F(PairVisual, NobodyPressingUncoversBothWordsAndScoresNothing)
{
    Make({1, 3, 3, 3}, 1, 0, 0, {{145, 100}}); // CPUs that never press
    StepTo(VISUAL_BUZZ);
    // The full question clock is 1800 frames; the limit leaves 100 more.
    StepTo(VISUAL_ROUND_END, 1900);
    StepTo(VISUAL_SCORE, 200);
    for (int32_t m = 0; m < 4; m++) {
        EXPECT_EQ(M(m)->m_iParam, PVIS_RESULT_NO_PRESS) << m;
    }
    EXPECT_EQ(m_mode->m_Board.m_fRate, 1.0f);
    // With no press the question ends here, instead of opening another round as a miss does.
    StepTo(VISUAL_FINISH, 300);
    EXPECT_TRUE(m_env->Scores().empty());
    EXPECT_TRUE(Presses().empty());
}

TEST_F(PairVisual, TheOwnPressIsSentOnceAndAgainAtMostTwiceWhileItsOrderIsUnknown)
{
    Make({1, 2, 2, 2}, 0); // another cabinet orders the presses and stays silent
    OwnPress();
    const int32_t t = m_mode->m_iBuzzTime;
    // The waits add up to 100, 250, 495 and 1295 frames after the press. Resends fall due at 240
    // and 480, so the counter must read 0, 1, 2 and then stay at 2.
    m_env->Step(100);
    ASSERT_EQ(Presses().size(), 1u);
    EXPECT_EQ(Presses()[0].values[0], 0) << "the own member";
    EXPECT_EQ(Presses()[0].values[1] & 0xFFFF, t);
    EXPECT_EQ(m_mode->m_iPressResend, 0);
    m_env->Step(150);
    EXPECT_EQ(m_mode->m_iPressResend, 1) << "again after 240 frames";
    m_env->Step(245);
    EXPECT_EQ(m_mode->m_iPressResend, 2);
    m_env->Step(800);
    EXPECT_EQ(m_mode->m_iPressResend, 2) << "twice at most";
    EXPECT_EQ(Presses().size(), 1u) << "the keeper sends a member's press once";
    EXPECT_EQ(m_mode->GetState(), VISUAL_PRESSED);
    // The keeper's answer: the own member second, behind member 2.
    m_env->Party().Order({2, 0, -1, -1}, {150, 320, 0, 0});
    m_env->Step(3);
    EXPECT_EQ(M(0)->m_iBuzzOrder, 1);
    // The keeper's time replaces the one measured here, so that all cabinets show the same.
    EXPECT_EQ(M(0)->m_iPressTime, 320);
}

TEST_F(PairVisual, RemotePressesTakeTheirRankFromTheKeeper)
{
    Make({1, 2, 2, 2}, 0);
    StepTo(VISUAL_BUZZ);
    m_env->Step(30);
    m_env->Party().Press(2, 210, 2);
    // The first list holds members by rank, with -1 for an empty place, and the second their times
    // in the same places: member 2 is first, at 210.
    m_env->Party().Order({2, -1, -1, -1}, {210, 0, 0, 0});
    m_env->Step(5);
    EXPECT_EQ(M(2)->m_iPhase, PVIS_PHASE_PRESSED);
    EXPECT_EQ(M(2)->m_iReaction, 2) << "the keeper's variant";
    StepTo(VISUAL_ORDER, 30);
    EXPECT_EQ(M(2)->m_iBuzzOrder, 0);
    EXPECT_EQ(M(2)->m_iPressTime, 210);
    // The own seat never pressed, yet it is late as soon as a rival holds the right to answer.
    EXPECT_EQ(M(0)->m_iParam, PVIS_RESULT_LATE);
    StepTo(VISUAL_RIVAL_RIGHT, 100);
}

TEST_F(PairVisual, WithEveryOtherCabinetGoneTheCabinetOrdersLocally)
{
    struct Case {
        const char* name;
        int32_t own, cpu; // press times
        int32_t ownOrder, cpuOrder;
    };
    // A press time of -1 means no press and gives order -1. On a tie at 300 the human seat takes
    // rank 0 and the CPU rank 1.
    const Case cases[] = {
        {"earlier first", 300, 200, 1, 0},
        {"a human before a CPU on equal times", 300, 300, 0, 1},
        {"no press", -1, 300, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make({1, 3, 3, 3});
        // Switches the mode to ordering by itself. The times are then written straight into the
        // members, so ComputeOrder is tested without running the states.
        m_mode->m_iAllOff = 1;
        M(0)->m_iPressTime = c.own;
        M(2)->m_iPressTime = c.cpu;
        EXPECT_EQ(m_mode->ComputeOrder(0), c.ownOrder);
        EXPECT_EQ(m_mode->ComputeOrder(2), c.cpuOrder);
    }
    // Through the states: the own press ordered at 60 frames, no keeper asked.
    Make({1, 3, 3, 3});
    m_mode->m_iAllOff = 1;
    OwnPress();
    StepTo(VISUAL_ORDER, 80);
    EXPECT_EQ(M(0)->m_iBuzzOrder, 0);
    EXPECT_TRUE(Presses().empty());
    // Playing on alone is not network trouble, so no down reason may be set.
    EXPECT_EQ(m_env->Party().DownReason(), -1);
}

TEST_F(PairVisual, TwoFirstPressesAreNetworkTroubleAndTheFirstByPositionKeepsTheRight)
{
    Make();
    StepTo(VISUAL_BUZZ);
    // Member 3 is marked before member 1 on purpose: the winner must follow from the display
    // position and not from which mark was set first.
    M(3)->m_iBuzzOrder = 0;
    M(1)->m_iBuzzOrder = 0;
    m_env->Step();
    EXPECT_EQ(m_env->Party().DownReason(), 16);
    EXPECT_EQ(M(1)->m_iBuzzOrder, 0) << "display position 1 comes before 3";
    EXPECT_EQ(M(3)->m_iBuzzOrder, -1);
    EXPECT_EQ(M(3)->m_iPhase, PVIS_PHASE_BUZZ) << "back in the buzzer phase";
}

TEST_F(PairVisual, AHeldTouchIsAConfidentPressWithAMarkForTwoSeconds)
{
    struct Case {
        const char* name;
        bool hold;
        float left; // question clock frames left at the press (0: as it runs)
        int32_t variant;
        int32_t cutIn;
    };
    // The variant chooses the cut-in: 1 goes with 2200, 2 with 2100 and 0 with 2300. The late case
    // overwrites the question clock with 170 frames just before the press.
    const Case cases[] = {
        {"plain", false, 0, 1, 0x600000 + 2200 + 0x10000},
        {"confident", true, 0, 2, 0x600000 + 2100 + 0x10000},
        {"late", false, 170, 0, 0x600000 + 2300 + 0x10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        TouchPanel_Destroy();
        m_env->Panels().Screen().UseDevices();
        StepTo(VISUAL_BUZZ);
        m_env->Step(30);
        if (c.left > 0) {
            m_mode->m_fTimeLeft = c.left;
        }
        m_env->Panels().Screen().Press(wztest::SWITCH_A, 1);
        // The confident case adds a second switch to the first press, and only then may the extra
        // switch sound and the mark appear.
        if (c.hold) {
            m_env->Panels().Screen().Press(wztest::SWITCH_B, 20);
        }
        m_env->Step(12);
        EXPECT_EQ(M(0)->m_iReaction, c.variant);
        EXPECT_EQ(m_env->Played("se/49_Switch.adx"), c.hold ? 1u : 0u);
        std::vector<int32_t> cut = m_env->Codes(93);
        ASSERT_FALSE(cut.empty());
        EXPECT_EQ(cut[0], c.cutIn);
        CSprite* mark = m_mode->m_MarkLayout.GetSprite(0);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->IsVisible() != 0, c.hold);
        if (c.hold) {
            // 12 + 100 = 112 frames after the press, still inside the 120 the mark stays; 30 more
            // bring it to 142, past the end.
            m_env->Step(100);
            EXPECT_NE(mark->GetClip(), 1);
            m_env->Step(30);
            EXPECT_EQ(mark->GetClip(), 1) << "closing after 120 frames";
        }
    }
}

TEST_F(PairVisual, CpuPlansAreTheSameOnEveryCabinetClampedAndLeaveTheGenerators)
{
    struct Case {
        const char* name;
        double time;    // item 146 (the panel effect), seconds
        int32_t misses; // lock-out running
        int32_t lo, hi; // press time, 1/100 s
    };
    // 5.0 s is press time 500 unchanged. 0.5 s is lifted into 140 to 180. 29.6 s is too near the
    // end of the 30 s clock and becomes 9999, which the clock never reaches. A first miss adds its
    // 300 and a further 110 to 300, so 5.0 s ends between 910 and 1100.
    const Case cases[] = {
        {"plain", 5.0, 0, 500, 500},
        {"too early", 0.5, 0, 140, 180},
        {"too late", 29.6, 0, 9999, 9999},
        {"locked out", 5.0, 1, 500 + 300 + 110, 500 + 300 + 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> plans;
        // The same plan is drawn once as member 0 on the master and once as member 1 on another
        // cabinet; member 2 is a CPU in both.
        for (int32_t own = 0; own < 2; own++) {
            std::array<int32_t, 4> types = {3, 3, 3, 3};
            types[size_t(own)] = 1;
            Make(types, own == 0 ? 1 : 0, 0, own, {{145, 0}, {146, c.time}, {151, 0.0}, {152, 100}, {154, 0}});
            m_env->Step(2); // the board's question and effect
            ASSERT_EQ(m_mode->m_Board.m_iEffect, CPairVisualBoard::EFFECT_PANELS);
            CQuizPairVisualMember* m = M(2);
            if (c.misses > 0) {
                m->StartLockout();
            }
            // jbSetRandomSeed returns the seed it replaces, so setting one and putting the old one
            // back is how the current seed is read.
            const uint64_t before = jbSetRandomSeed(12345);
            jbSetRandomSeed(before);
            g_MtRandom.Seed(7);
            m->DrawCpuPlan();
            EXPECT_EQ(jbSetRandomSeed(before), before) << "the shared generator as it was";
            // The generator was seeded with 7, so its next number must be the first of a fresh
            // mt19937(7). A single draw inside DrawCpuPlan would shift it.
            EXPECT_EQ(g_MtRandom.Next(), std::mt19937(7)()) << "the local generator untouched";
            EXPECT_GE(m->m_iCpuPressTime, c.lo);
            EXPECT_LE(m->m_iCpuPressTime, c.hi);
            EXPECT_EQ(m->m_bCpuCorrect, 1);
            EXPECT_EQ(m->m_bCpuPartnerCorrect, 0);
            plans.push_back(m->m_iCpuPressTime);
        }
        // The early and locked-out cases draw from a range, so equal plans there show that the
        // draw depends on shared values and not on the cabinet.
        EXPECT_EQ(plans[0], plans[1]) << "member 2's plan seen from members 0 and 1";
    }
}

TEST_F(PairVisual, OnlyThePartyMasterReportsACpuPress)
{
    for (int32_t master : {1, 0}) {
        SCOPED_TRACE(master);
        // The three time items are all 2.0, so the press falls at 120 frames whichever the
        // question's effect selects, and the 140 frames below cover it.
        Make({1, 2, 3, 2}, master, 0, 0, {{145, 0}, {146, 2.0}, {147, 2.0}, {148, 2.0}, {151, 0.0}});
        StepTo(VISUAL_BUZZ);
        m_env->Step(140);
        EXPECT_EQ(M(2)->m_iPhase, PVIS_PHASE_PRESSED);
        size_t cpu = 0;
        for (const wztest::PartySent& s : m_env->Party().Sent()) {
            cpu += s.kind == REFLECT_PLAYER_HTIME && s.values[0] == 2 ? 1 : 0;
        }
        // Every cabinet works out the same CPU press, so if each one reported it the keeper would
        // get it several times.
        EXPECT_EQ(cpu, master ? 1u : 0u);
    }
}

TEST_F(PairVisual, TheResultLineCarriesItsColourEscapes)
{
    // Two-byte colour escapes: A and B for the two members' words, T for a time-out and N for the
    // surrounding texts.
    const std::string A = "\x1e\x3e", B = "\x1e\x3d", T = "\x1e\x32", N = "\x1e\x37";
    struct Case {
        const char* name;
        int32_t firstResult, secondResult;
        const char *text2, *note, *text3;
        std::string line;
    };
    // Result 4 puts "(TIME OVER)" in place of the word, while 2 and 3 both show it. A note of a
    // single space counts as no note and adds neither text nor escape.
    const Case cases[] = {
        {"plain", 2, 3, "", "", "", A + "FA " + B + "SB"},
        {"first half timed out", 4, 2, "", "", "", T + "(TIME OVER) " + B + "SB"},
        {"second half timed out", 2, 4, "", "", "", A + "FA " + T + "(TIME OVER)"},
        {"texts and note", 2, 2, "X", "NOTE", "Y", "X " + A + "FA " + N + "NOTE " + B + "SB" + N + " Y"},
        {"a blank note", 2, 2, "", " ", "", A + "FA " + B + "SB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        CQuizPairVisualMember* first = M(0);
        CQuizPairVisualMember* second = M(1);
        // Side 1 holds the first half of the word and side 0 the second.
        first->m_iSide = 1;
        second->m_iSide = 0;
        first->m_Answer = "FA";
        second->m_Answer = "SB";
        first->SetParam(c.firstResult);
        second->SetParam(c.secondResult);
        m_mode->m_Text2 = c.text2;
        m_mode->m_NoteText = c.note;
        m_mode->m_Text3 = c.text3;
        m_mode->ComposeResultLine(1, 1);
        EXPECT_EQ(std::string(m_mode->m_ResultLine.GetText()), c.line);
        EXPECT_EQ(m_mode->m_bResultLineShown, 1);
    }
    // Side 0 at the pair's first place: the colours change places.
    Make();
    M(0)->m_iSide = 0;
    M(1)->m_iSide = 1;
    M(0)->m_Answer = "SB";
    M(1)->m_Answer = "FA";
    m_mode->ComposeResultLine(1, 1);
    // The words keep their reading order by side, but the colour follows the member's place: "FA"
    // now belongs to member 1 and takes B.
    EXPECT_EQ(std::string(m_mode->m_ResultLine.GetText()), B + "FA " + A + "SB");
}

TEST_F(PairVisual, ReceivedMessagesAreCheckedBeforeUse)
{
    Make();
    StepTo(VISUAL_BUZZ);
    From(9, 5);                          // no such member
    From(2, 12);                         // no such code
    m_env->Party().Quiz(2, 5, 0, 0, 77); // another quiz
    m_env->Step();
    From(2, 2); // a code this mode does not use
    // Member 2's result must be untouched by the four messages so far.
    EXPECT_EQ(M(2)->m_iParam, 0);
    From(2, 10, 7 | 0 << 16); // another round
    EXPECT_EQ(M(2)->m_bSynced, 0);
    From(2, 10, 1 | 0 << 16);
    EXPECT_EQ(M(2)->m_bSynced, 1);
    From(3, 6, int32_t(0x7FFFFFFF), 0); // any input value decodes safely
    EXPECT_EQ(M(3)->m_bHasAnswer, 1);
    // Messages that do not fit are dropped quietly; they are not treated as network trouble.
    EXPECT_EQ(m_env->Party().DownReason(), -1);
    // Unlike those, a final input whose check byte disagrees means that the cabinets hold
    // different answers, and that is reported as reason 16.
    From(3, 6, 0, 0x101); // a final input with another check byte
    EXPECT_EQ(m_env->Party().DownReason(), 16);
}

TEST_F(PairVisual, AHalfWithoutItsFieldsGivesNoNegativeChoiceCount)
{
    struct Case {
        int32_t half, extra, count;
    };
    // Fields beyond the second count, plus the extras, plus one for the note: 5 fields and 2
    // extras give 3 + 2 + 1 = 6. Below two fields the first part stays at 0, so 0 fields give 1
    // and not -1.
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 2}, {5, 2, 6}, {1, 3, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(PairVisual_ChoiceCount(c.half, c.extra), c.count) << c.half << "," << c.extra;
    }
    // Through the mode: halves of one field and none still make a question of the note alone.
    Make({1, 2, 2, 2}, 1, 0, 0, {{145, 100}}, {"LABEL", ""});
    StepTo(VISUAL_BUZZ);
    EXPECT_EQ(m_mode->OwnPanel()->m_Question.GetChoiceCount(), 1);
    EXPECT_EQ(m_mode->m_pOtherPanel->m_Question.GetChoiceCount(), 1);
}

TEST_F(PairVisual, TheSubManagerOfTheKindAnswersNoQueries)
{
    Make();
    ASSERT_NE(dynamic_cast<CKachikoshiSubMgr*>(m_env->Panels().Mgr()->m_pSubMgr), nullptr);
    // Zero is the neutral answer, so code that asks any sub manager gets no special rule from this
    // one.
    for (int32_t code : {14, 15, 16, 13, 1}) {
        for (int32_t a : {0, 1, 3}) {
            EXPECT_EQ(QuizMgr_SubQuery(code, a, 0), 0) << code << "," << a;
        }
    }
}

TEST_F(PairVisual, TheTutorialRunsItsScriptWithoutMessagesOrTheKeeper)
{
    Make({1, 2, 2, 2}, 1, 1);
    tuttest::Run(1, 35); // the lesson the mode's script writes to (the match's set-up ends any earlier one)
    StepTo(VISUAL_TUTORIAL, 20);
    // The script relies on fixed sides: the own seat always has side 0 here and the partner side
    // 1.
    EXPECT_EQ(M(0)->m_iSide, 0);
    EXPECT_EQ(M(1)->m_iSide, 1);
    struct Step {
        float after;
        const char8_t* message; // shown after the step (null: not checked)
    };
    // Each wait counts from the step before it, in frames.
    const Step steps[] = {
        {260, nullptr},
        {30, nullptr},
        {60, nullptr},
        {90, u8"最も早くボタンを押したプレイヤーのペアが解答権を得ます。"},
        {130, nullptr},
        {150, u8"解答権を得たペアは、２人とも解答しなくてはいけません。"},
        {120, nullptr},
        {60, nullptr},
        {80, u8"パートナー側と自分側は、\n必ず関係があるワードになっています。"},
        {45, nullptr},
        {60, nullptr},
        {160, u8"正解するとポイント獲得、間違えると減点です。"},
    };
    for (size_t k = 0; k < std::size(steps); k++) {
        SCOPED_TRACE(k);
        int frames = 0;
        // The cap of 400 is above the longest wait of 260, so a script that hangs fails the test
        // instead of looping forever.
        while (m_mode->m_iSubStep == int32_t(k) && frames < 400) {
            m_env->Step();
            frames++;
        }
        ASSERT_EQ(m_mode->m_iSubStep, int32_t(k + 1)) << "acted";
        EXPECT_GE(frames, int(steps[k].after));
        // Together with the check above, a step may act up to two frames late but never early.
        EXPECT_LE(frames, int(steps[k].after) + 2);
        if (steps[k].message != nullptr) {
            EXPECT_EQ(std::string(tuttest::Message()), modes4ptest::Sjis(steps[k].message));
        }
        if (k == 1) {
            // The press times are fixed by the script: the partner comes before the rival, so the
            // own pair gets the right to answer.
            EXPECT_EQ(M(1)->m_iPressTime, 425);
            EXPECT_EQ(M(3)->m_iPressTime, 463);
        }
        if (k == 10) {
            EXPECT_EQ(m_mode->m_Board.m_fRate, 1.0f) << "both words uncovered";
        }
    }
    // All presses and answers in the lesson are made up locally, so nothing may reach the other
    // cabinets or the scores.
    EXPECT_TRUE(m_env->Party().SentQuiz().empty());
    EXPECT_TRUE(Presses().empty());
    EXPECT_TRUE(m_env->Scores().empty());
    // Ends the lesson, which is held outside the fixture and is not cleared by Reset.
    tuttest::Run(0, 0);
}

} // namespace
