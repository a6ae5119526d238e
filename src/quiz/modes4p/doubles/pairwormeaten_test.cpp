// pairwormeaten_test.cpp -- the doubles hidden-panel quiz frame by frame: the turn order, the
// waiting limits of the three phases, the own time-up's random panel, both partners answering,
// the second chance after a wrong answer, the draw after six turns, the seat controller's CPU
// simulation against std::mt19937 and its booked points, the message queue's faults and the
// refused panel indices
#include "quiz/modes4p/doubles/pairwormeaten.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/game.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/answerpanel.h"
#include "render/text/texttexture.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/ruleboardsdata.h"

namespace {

using modes4ptest::FourEnv;

// Member 2's simulation is checked against a generator seeded with this value plus 2 plus the
// turn, so at turn 4 the expected seed is 77 + 2 + 4 = 83.
constexpr int32_t kSeed = 77;

// Builds a complete four-seat match around one mode object. A test can call Make several times to
// start afresh; Make must come first, because m_env and m_mode are null until then.
class PairWormMode : public testing::Test {
protected:
    // Own member 0; types by member (1 own, 2 remote human, 3 CPU); the quiz number sets the pair
    // that opens first.
    void Make(std::array<int32_t, 4> types = {1, 2, 2, 2}, int32_t quizNo = 0, int32_t visual = 0,
              std::vector<std::pair<int32_t, double>> cpu = {}, std::string answer = "ねこ")
    {
        m_mode = nullptr;
        // The old environment is destroyed here, before the next one is constructed. Assigning the
        // make_unique result alone would build the new one first and tear the old one down
        // afterwards, so the two would overlap.
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, types, 1);
        m_env->Game().m_MyMemberNo = 0;
        Game_SetGameType(7);
        wzbank::Drive banks;
        wzdev::AddRuleBoardBanks(&banks);
        wzdev::AddQuizScreenBanks(&banks);
        m_env->Panels().UseBanks(banks);
        // Pairs of CPU parameter index and value. An empty list leaves the environment's own
        // parameters in place.
        if (!cpu.empty()) {
            m_env->CpuParams(cpu);
        }
        QuizPack::Question q;
        // Thirty kana of two columns each measure 60 columns, which gives the 30 characters and 2
        // rows that the turn order test expects.
        q.texts[0] = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ";
        QuizPack::Choice c;
        c.flags = 0x10001;
        c.text = answer;
        q.choices = {c};
        m_env->Questions({q}, {3});
        // The same kind goes to the quiz manager, the match and the sub-object below; a non-zero
        // visual selects the picture variant in the mode's constructor too, so the two must agree.
        const int32_t kind = visual ? 37 : 36;
        m_env->Panels().Mgr()->m_iQuizKind = kind;
        m_env->Panels().Mgr()->m_iQuizLevel = 0; // 16 text panels, 7 s to open one
        m_env->Match().SetQuiz(0, quizNo, kind);
        // Sets the same base time throughout the table, so the limit does not depend on which
        // entry is read. The final answer test counts the resulting limit as 10 seconds.
        for (int32_t& t : g_pGameParam->W_AnswerBaseTime_Tbl) {
            t = 1000;
        }
        QuizMgr_CreateSubObject(kind);
        // The fourth argument is the tutorial switch, 0 here; the tutorial test replaces this
        // object with one built with 1.
        m_mode = new CQuizPairWormEaten(m_env->Mode(), 1000000, kSeed, 0, visual);
    }
    // Steps at most limit frames. A fatal assertion in a helper leaves only the helper, so the
    // calling test carries on after a failure here.
    void StepTo(int32_t state, int limit = 3000)
    {
        // The state is compared before stepping, so a mode already in the wanted state gets no
        // frame at all.
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        ASSERT_EQ(m_mode->GetState(), state);
    }
    // Members 2 and 3 (the first pair at quiz number 1) open panels 0 and 1 by message.
    void RivalPairOpens()
    {
        StepTo(PAIRWORM_OPEN, 400);
        m_env->Party().Quiz(2, PAIRWORM_MSG_PANEL, 0, 0);
        // If the state has not left PAIRWORM_OPEN yet, this returns without a frame. The next
        // message carries turn 1, so it can wait in the queue until the mode reaches that turn.
        StepTo(PAIRWORM_OPEN, 300);
        m_env->Party().Quiz(3, PAIRWORM_MSG_PANEL, 1, 1);
        StepTo(PAIRWORM_DECIDE, 300);
    }
    // Frames until the state changes (at most limit).
    int StepWhile(int32_t state, int limit = 5000)
    {
        int n = 0;
        // The frame in which the state changes is counted as well. A result equal to limit can
        // mean that the state never changed.
        while (n < limit && m_mode->GetState() == state) {
            m_env->Step();
            n++;
        }
        return n;
    }
    // Keeps this cabinet's sent messages of one code in the order they were sent, so that other
    // traffic does not disturb the counts.
    std::vector<QuizComm> SentCode(int32_t code)
    {
        std::vector<QuizComm> out;
        for (const QuizComm& m : m_env->Party().SentQuiz()) {
            if (m.m_Code == code) {
                out.push_back(m);
            }
        }
        return out;
    }

    // Declared before m_env, so it is constructed first and destroyed last, and outlives the
    // environment.
    modes4ptest::AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    // The fixture does not delete this object. Tests that need it gone early call Kill and step
    // the environment.
    CQuizPairWormEaten* m_mode = nullptr;
};

TEST(PairWormRows, MeasuredWidthToRows)
{
    struct Case {
        int32_t columns, rows;
    };
    // A row takes 30 columns, rounded up and held to 1 to 6 rows: 32 columns need 2 rows, 62 need
    // 3, and 400 would need 14 but give 6.
    const Case cases[] = {{0, 1},  {-1, 1}, {2, 1},   {29, 1},  {30, 1}, {32, 2},
                          {60, 2}, {62, 3}, {180, 6}, {182, 6}, {400, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(CQuizPairWormEaten::TextRows(c.columns), c.rows) << c.columns;
    }
    // The time to open a panel falls with the quiz level: 7 seconds at level 0, 6 at level 1 and 5
    // at level 2.
    EXPECT_EQ(CQuizPairWormEaten::PanelSeconds(1), 6);
    EXPECT_EQ(CQuizPairWormEaten::PanelSeconds(2), 5);
    EXPECT_EQ(CQuizPairWormEaten::PanelSeconds(0), 7);
}

TEST_F(PairWormMode, TheQuizNumberPicksThePairThatOpensFirst)
{
    struct Case {
        int32_t quizNo;
        std::array<int32_t, 4> slots; // by position
        int32_t firstPos;
    };
    // Even quiz numbers let positions 0 and 1 open first, odd ones positions 2 and 3. The slot is
    // a position's place in the order: in the second case position 2 has slot 0 and so takes turn
    // 0.
    const Case cases[] = {{0, {0, 1, 2, 3}, 0}, {1, {2, 3, 0, 1}, 2}, {2, {0, 1, 2, 3}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quizNo);
        Make({1, 2, 2, 2}, c.quizNo);
        StepTo(PAIRWORM_OPEN, 400);
        for (int32_t p = 0; p < 4; p++) {
            EXPECT_EQ(m_mode->m_aiSlot[p], c.slots[size_t(p)]);
        }
        EXPECT_EQ(m_mode->m_iTurn, 0);
        EXPECT_EQ(m_mode->m_iTurnPos, c.firstPos);
        EXPECT_EQ(m_mode->m_iTextChars, 30) << "60 columns measured";
        EXPECT_EQ(m_mode->m_iTextRows, 2);
        // The sound and the code 74 value must both name the same opening pair as the turn order.
        EXPECT_EQ(m_env->Played(c.firstPos == 0 ? "system_mirk/mirk_000000056.adx" : "system_mirk/mirk_000000057.adx"),
                  1u);
        EXPECT_EQ(m_env->Codes(74).front(), c.firstPos == 0 ? 8000 : 8001);
    }
}

// A remote partner whose panel never comes: 2 x 7 s, then its simulated panel; an undecided
// pair passes after 3 x 4 s; the rival's missing final answer is simulated after 3 x L + 600.
TEST_F(PairWormMode, WaitingLimitsOfThePhases)
{
    Make({1, 2, 2, 2}, 1); // members 2 and 3 open first
    StepTo(PAIRWORM_OPEN, 400);
    ASSERT_EQ(m_mode->m_iTurnPos, 2);
    const int waited = StepWhile(PAIRWORM_OPEN);
    // Twice the 7 seconds of level 0 is 840 frames; with the two extra frames the wait is 842.
    EXPECT_EQ(waited, 2 * 7 * 60 + 2) << "the first frame past the limit, then the request";
    // The missing panel is reported as a network fault, yet the quiz goes on: the simulated panel
    // has opened and the partner gets the next turn.
    EXPECT_EQ(m_env->Party().DownReason(), 16);
    EXPECT_EQ(m_mode->m_Board.CountClosed(), 16 - 1);
    StepTo(PAIRWORM_OPEN, 200);
    ASSERT_EQ(m_mode->m_iTurnPos, 3);
    // The message carries the current turn. A later turn would make it wait in the queue, and an
    // earlier one would count as a fault.
    m_env->Party().Quiz(3, PAIRWORM_MSG_PANEL, 5, m_mode->m_iTurn);
    m_env->Step(2);
    EXPECT_EQ(m_mode->GetState(), PAIRWORM_OPENED);
    EXPECT_TRUE(m_mode->m_Board.IsOpened(5));
    StepTo(PAIRWORM_DECIDE, 200);
    // Three times 4 seconds is 720 frames, and the change of state comes at 722.
    EXPECT_EQ(StepWhile(PAIRWORM_DECIDE), 3 * 4 * 60 + 2);
    EXPECT_EQ(m_mode->GetState(), PAIRWORM_BOTHPASS);

    // The rival answers at once next time, and its final answer never comes.
    Make({1, 2, 2, 2}, 1);
    // Both decisions below carry turn 1, the turn in which the second partner opened its panel.
    // Their value is the decision time.
    RivalPairOpens();
    m_env->Party().Quiz(2, PAIRWORM_MSG_ANSWER, 50, 1);
    m_env->Party().Quiz(3, PAIRWORM_MSG_PASS, 60, 1);
    StepTo(PAIRWORM_ANSWER, 200);
    EXPECT_EQ(m_mode->m_iAnswerer, 2);
    // With the limit of 10 seconds this is 1800 + 600 + 3 = 2403 frames.
    EXPECT_EQ(StepWhile(PAIRWORM_ANSWER), 10 * 60 * 3 + 600 + 3) << "the simulated answer, then the judgement";
    EXPECT_EQ(m_mode->GetState(), PAIRWORM_JUDGE);
}

TEST_F(PairWormMode, TheOwnTimeUpOpensARandomPanelAndSendsIt)
{
    Make({1, 2, 2, 2}, 0);
    StepTo(PAIRWORM_OPEN, 400);
    ASSERT_EQ(m_mode->m_iTurnPos, 0);
    // Dropping what was sent so far leaves only the messages of this opening phase to be counted.
    m_env->Party().ClearSent();
    const int waited = StepWhile(PAIRWORM_OPEN);
    // The own seat gets the plain 7 seconds, 420 frames, while a remote seat is waited for twice
    // as long.
    EXPECT_EQ(waited, 7 * 60);
    const std::vector<QuizComm> sent = SentCode(PAIRWORM_MSG_PANEL);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_ValueB, 0) << "the turn counter";
    // Fatal checks, because the value is used as a panel index right below.
    ASSERT_GE(sent[0].m_ValueA, 0);
    ASSERT_LT(sent[0].m_ValueA, 16);
    EXPECT_TRUE(m_mode->m_Board.IsOpened(sent[0].m_ValueA));
    EXPECT_EQ(m_mode->m_Board.CountClosed(), 15);
    // The own time-up is a normal end of the turn and must not be reported as a network fault.
    EXPECT_EQ(m_env->Party().DownReason(), -1);
}

TEST_F(PairWormMode, BothPartnersAnswerTheEarlierOrTheSmallerMemberTypes)
{
    struct Case {
        int32_t t2, t3, answerer;
    };
    // The value sent is the decision time: 100 against 150 lets member 2 type, 150 against 100
    // member 3. On the tie at 120 the smaller member number wins.
    const Case cases[] = {{100, 150, 2}, {150, 100, 3}, {120, 120, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t2 << " against " << c.t3);
        Make({1, 2, 2, 2}, 1);
        RivalPairOpens();
        // Member 3's message goes in first in all three cases, so a rule based on arrival order
        // would fail the first and the third.
        m_env->Party().Quiz(3, PAIRWORM_MSG_ANSWER, c.t3, 1);
        m_env->Party().Quiz(2, PAIRWORM_MSG_ANSWER, c.t2, 1);
        // Ten frames are enough because the phase ends once both partners have decided, long
        // before its 720 frame limit.
        StepTo(PAIRWORM_CHOSEN, 10);
        EXPECT_EQ(m_mode->m_iAnswerer, c.answerer);
    }
}

// The rival answers wrongly: the board opens, 15 points off 60 frames after the judgement, and
// the own pair decides with the second chance; its wrong answer then costs nothing.
TEST_F(PairWormMode, AWrongFirstAnswerOpensTheBoardAndHandsOver)
{
    Make({1, 2, 2, 2}, 1);
    RivalPairOpens();
    m_env->Party().Quiz(2, PAIRWORM_MSG_ANSWER, 80, 1);
    m_env->Party().Quiz(3, PAIRWORM_MSG_PASS, 90, 1);
    StepTo(PAIRWORM_ANSWER, 200);
    m_env->Party().Quiz(2, PAIRWORM_MSG_FINAL, 0, 1); // nothing typed: wrong
    StepTo(PAIRWORM_JUDGE, 5);
    // Scores booked up to here are dropped, so the list below holds nothing but the effect of this
    // judgement.
    m_env->ClearScores();
    StepTo(PAIRWORM_WRONG, 100);
    EXPECT_TRUE(m_env->Scores().empty());
    // Sixty frames of delay and one for the booking itself.
    m_env->Step(61);
    ASSERT_EQ(m_env->Scores().size(), 1u);
    EXPECT_EQ(m_env->Scores()[0].seat, 2);
    EXPECT_EQ(m_env->Scores()[0].points, -15);
    StepTo(PAIRWORM_HANDOVER, 100);
    EXPECT_EQ(m_mode->m_Board.CountClosed(), 0);
    StepTo(PAIRWORM_DECIDE, 300);
    EXPECT_EQ(m_mode->m_iSecondChance, 1);
    // The rivals used turns 0 and 1. The own pair opens nothing, as the board is already bare, so
    // the counter jumps past turn 2 to 3, the deciding turn of that pair.
    EXPECT_EQ(m_mode->m_iTurn, 3);
    // Bit 1 of the position tells the pairs apart: it is clear for 0 and 1 and set for 2 and 3.
    EXPECT_EQ(m_mode->m_iTurnPos & 2, 0) << "the own pair decides";
    // The book line names the seat and marks the answer with X; the right answer test below looks
    // for O in the same place.
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-R 2,X,14,-"), 1);
}

// A right answer of the rival: 10 points for it and 5 for its partner, 60 frames after the
// judgement; every panel opens.
TEST_F(PairWormMode, ARightAnswerBooksTenAndFive)
{
    Make({1, 2, 2, 2}, 1);
    RivalPairOpens();
    m_env->Party().Quiz(3, PAIRWORM_MSG_ANSWER, 70, 1);
    m_env->Party().Quiz(2, PAIRWORM_MSG_PASS, 90, 1);
    StepTo(PAIRWORM_ANSWER, 200);
    EXPECT_EQ(m_mode->m_iAnswerer, 3);
    // Asks the answer panel itself for a value that it judges as right, so the test does not
    // depend on how the choices are arranged.
    const int32_t right = m_mode->m_pPanel->CpuPick(0, 1);
    m_env->Party().Quiz(3, PAIRWORM_MSG_FINAL, right, 1);
    StepTo(PAIRWORM_JUDGE, 5);
    m_env->ClearScores();
    StepTo(PAIRWORM_CORRECT, 100);
    EXPECT_EQ(m_mode->m_Board.CountClosed(), 0);
    m_env->Step(62);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const modes4ptest::ScoreCall& c : m_env->Scores()) {
        got.push_back({c.seat, c.points});
    }
    const std::vector<std::pair<int32_t, int32_t>> want = {{2, 5}, {3, 10}}; // in seat order
    // Comparing the complete list also proves that the own pair was booked nothing and that no
    // score was booked twice.
    EXPECT_EQ(got, want);
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-R 3,O,14,-"), 1);
    StepTo(PAIRWORM_END, 200);
    EXPECT_EQ(m_mode->m_iMyResult, 0) << "the own pair did not answer";
}

// A seat whose cabinet dropped out opens its simulated panel at its own delay.
TEST_F(PairWormMode, ADroppedSeatIsPlayedFromItsSimulation)
{
    Make({1, 2, 2, 2}, 1);
    StepTo(PAIRWORM_OPEN, 400);
    CQuizPairWormEatenMember* q = m_mode->At(2);
    q->OnEvent(QUIZ4P_EVENT_DROPPED, 0, 0, 0);
    // The expected range of this delay is 60 to 179 frames, far below the 842 a silent remote seat
    // would take.
    const int32_t delay = q->OnEvent(PAIRWORM_EV_OPEN_DELAY, 0, 0, 0);
    // PickRandom reseeds the generator and opens nothing. Since no panel opens in between, the
    // same seed must lead the mode to the same panel later.
    const int32_t want = m_mode->m_Board.PickRandom(q->m_iPick);
    const int waited = StepWhile(PAIRWORM_OPEN);
    // An upper bound rather than an exact count, because the delay may have started before the
    // counting did.
    EXPECT_LE(waited, delay + 2);
    EXPECT_TRUE(m_mode->m_Board.IsOpened(want));
    EXPECT_EQ(m_env->Party().DownReason(), -1) << "no waiting for its message";
}

// Every sprite the mode, its board, frame and buttons set up finds its animation in the development
// banks (the two open-all banners and the draw banner once they show).
TEST_F(PairWormMode, EveryAnimationIsInTheDevelopmentBanks)
{
    // The two variants take different panel animations, so both are set up and searched.
    for (int32_t visual : {0, 1}) {
        SCOPED_TRACE(visual);
        Make({1, 3, 3, 3}, 0, visual);
        StepTo(PAIRWORM_OPEN, 400);
        CQuizPairWormEaten& m = *m_mode;
        std::vector<const CSprite*> sprites = {&m.m_TurnText,
                                               &m.m_FirstPairText,
                                               &m.m_BothPassBanner,
                                               &m.m_Frame.m_Base,
                                               &m.m_Frame.m_Cover,
                                               &m.m_Frame.m_Change.m_Base,
                                               &m.m_Buttons.m_ButtonBase,
                                               &m.m_Buttons.m_AnswerButton,
                                               &m.m_Buttons.m_PassButton,
                                               &m.m_Buttons.m_PassInfo,
                                               &m.m_Board.m_Arrow[0].m_Sprite,
                                               &m.m_Board.m_Arrow[1].m_Sprite};
        for (int32_t i = 0; i < 2; i++) {
            sprites.push_back(&m.m_Frame.m_Change.m_Person[i]);
            sprites.push_back(&m.m_Frame.m_Change.m_Flame[i]);
        }
        // The number of panels depends on the layout, 16 for the text and 18 for the picture grid
        // at this level, so the loop follows the board's count.
        for (int32_t i = 0; i < m.m_Board.m_iCount; i++) {
            sprites.push_back(&m.m_Board.Panel(i)->m_Sprite);
        }
        for (size_t i = 0; i < sprites.size(); i++) {
            EXPECT_NE(sprites[i]->GetAnimation(), nullptr) << i;
        }
        // Nobody has answered in this run, so the answerer is set by hand before the handover is
        // forced.
        m.m_iAnswerer = 0;
        m.RequestState(PAIRWORM_HANDOVER, 0);
        m_env->Step(2);
        EXPECT_NE(m.m_OpenAllBanner.GetAnimation(), nullptr);
        m.RequestState(PAIRWORM_DRAW, 0);
        m_env->Step(2);
        EXPECT_NE(m.m_DrawBanner.GetAnimation(), nullptr);
    }
}

// CPU partner and CPU rivals that always pass: after six turns the question is a draw.
TEST_F(PairWormMode, SixTurnsOfPassesEndInADraw)
{
    // The first two values are 0. A step of 0 keeps the chance p in ExpectedSimulation at 0 on
    // each lap, so the CPU seats do not answer; the own seat is left to run out of time.
    Make({1, 3, 3, 3}, 0, 0, {{133, 0}, {134, 0}, {135, 50}, {136, 50}});
    int turns = 0;
    for (int i = 0; i < 20000 && m_mode->GetState() != PAIRWORM_DRAW; i++) {
        const int32_t before = m_mode->GetState();
        m_env->Step();
        // Counts entries into PAIRWORM_TURN, not the frames spent there.
        turns += before != PAIRWORM_TURN && m_mode->GetState() == PAIRWORM_TURN ? 1 : 0;
    }
    ASSERT_EQ(m_mode->GetState(), PAIRWORM_DRAW);
    EXPECT_EQ(turns, 6);
    // A pair's turn covers both partners, so six of them use the counter values 0 to 11.
    EXPECT_EQ(m_mode->m_iTurn, 11);
    StepTo(PAIRWORM_END, 200);
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-T"), 1);
    EXPECT_EQ(m_mode->m_iMyResult, 0);
}

// The simulation's values, written out from the rules with std::mt19937.
struct Simulated {
    // The fields stand in the order in which their random numbers are drawn.
    int32_t openDelay, pick, willAnswer, decisionDelay, typedCorrect;
};
// Works out the expected values without calling the mode's code. The number of draws and their
// order are part of the result: one draw more or less shifts the values behind it.
Simulated ExpectedSimulation(uint32_t seed, int32_t turn, int32_t partnerCpu, int32_t second, int32_t step,
                             int32_t offset, int32_t accuracy, int32_t secondAccuracy)
{
    // A fresh generator for the turn, so the result does not depend on earlier turns or on other
    // seats.
    std::mt19937 mt(seed + uint32_t(turn));
    Simulated s{};
    // The opening delay is 60 to 179 frames.
    s.openDelay = int32_t(mt() % 120) + 60;
    s.pick = int32_t(mt() % 10000);
    // Turns 0 to 3 are lap 1, 4 to 7 lap 2 and 8 to 11 lap 3; the second chance counts as lap 3
    // whatever the turn.
    const int32_t lap = second ? 3 : turn / 4 + 1;
    // The chance in percent grows with the lap: step 50 and offset 0 at turn 9 give (3 - 0) * 50 =
    // 150, which beats any draw.
    const int32_t p = (lap - offset) * step;
    // At 0 or below nothing is drawn, so the decision delay takes the number that this test would
    // have used. Step 30, offset 2 at turn 4 gives (2 - 2) * 30 = 0.
    if (p > 0) {
        // The comparison stands before the partner test, so the number is drawn even when the
        // partner is not a CPU and the answer is 0 anyway.
        s.willAnswer = uint32_t(p) >= mt() % 100 && partnerCpu ? 1 : 0;
    }
    s.decisionDelay = int32_t(mt() % 100) + 100;
    // Draws run from 0 to 99 and equality counts as right: an accuracy of 100 is right for
    // certain, while 0 is still right on a draw of 0.
    s.typedCorrect = uint32_t(second ? secondAccuracy : accuracy) >= mt() % 100 ? 1 : 0;
    return s;
}

TEST_F(PairWormMode, TheCpuSimulationIsTheSameOnEveryCabinet)
{
    struct Case {
        int32_t step, offset, accuracy, second, turn, partnerCpu, secondChance;
    };
    // Besides the skipped draws, the table has a partner that is no CPU and two second chances.
    // With step 20 and offset 1 at turn 7, the second chance gives (3 - 1) * 20 = 40, where the
    // plain lap 2 would give 20.
    const Case cases[] = {
        {30, 0, 60, 90, 0, 1, 0}, {30, 1, 60, 90, 3, 1, 0},  {30, 2, 60, 90, 4, 1, 0}, // lap 2 - 2: no draw
        {0, 0, 60, 90, 9, 1, 0},  {50, 0, 60, 90, 9, 0, 0},  {20, 1, 0, 90, 5, 1, 0},
        {20, 1, 60, 10, 7, 1, 1}, {100, 0, 100, 0, 6, 1, 1},
    };
    for (int32_t visual : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "visual " << visual << " step " << c.step << " turn " << c.turn);
            // The parameter indices depend on the variant, so they are looked up before the values
            // are written.
            const int32_t* n = CQuizPairWormEatenMember::CpuParamIndices(visual);
            Make({1, 3, 3, 3}, 0, visual, {{n[0], c.step}, {n[1], c.offset}, {n[2], c.accuracy}, {n[3], c.second}});
            CQuizPairWormEatenMember* m = m_mode->At(2);
            ASSERT_NE(m, nullptr);
            // Moves the mode's shared generator 37 draws ahead. The expected values stay the same,
            // which holds only if the seat controller draws from its own generator.
            for (int32_t i = 0; i < 37; i++) {
                m_mode->m_Rng.Next(); // the board drew before on this cabinet
            }
            // One event draws the whole turn; the events below read the stored values one by one.
            m->OnEvent(PAIRWORM_EV_SIMULATE, c.turn, c.partnerCpu, c.secondChance);
            const Simulated want = ExpectedSimulation(uint32_t(kSeed + 2), c.turn, c.partnerCpu, c.secondChance, c.step,
                                                      c.offset, c.accuracy, c.second);
            EXPECT_EQ(m->OnEvent(PAIRWORM_EV_OPEN_DELAY, 0, 0, 0), want.openDelay);
            EXPECT_EQ(m->OnEvent(PAIRWORM_EV_PICK, 0, 0, 0), want.pick);
            EXPECT_EQ(m->OnEvent(PAIRWORM_EV_WILL_ANSWER, 0, 0, 0), want.willAnswer);
            EXPECT_EQ(m->OnEvent(PAIRWORM_EV_DECISION_DELAY, 0, 0, 0), want.decisionDelay);
            EXPECT_EQ(m->OnEvent(PAIRWORM_EV_TYPED_CORRECT, 0, 0, 0), want.typedCorrect);
            EXPECT_EQ(m->m_iStep, c.step) << "read from the CPU file";
        }
    }
}

TEST_F(PairWormMode, PointsAreBookedEvenWhenTheModeEndsFirst)
{
    struct Case {
        int32_t event, a, kills;                         // kills: frames before the mode is killed
        std::vector<std::pair<int32_t, int32_t>> booked; // seat, points
    };
    // The first row kills the mode after the 60 frame delay, when the points must not come twice.
    // The rows killed after 10 or 5 frames end inside the delay, when they must not be lost.
    const Case cases[] = {
        {PAIRWORM_EV_CORRECT, 0, 61, {{2, 10}}},
        {PAIRWORM_EV_CORRECT, 0, 10, {{2, 10}}},
        {PAIRWORM_EV_PARTNER_CORRECT, 1, 10, {{2, 5}}},
        {PAIRWORM_EV_WRONG, 0, 5, {{2, -15}}},
        {PAIRWORM_EV_WRONG, 1, 70, {}}, // the second chance costs nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << " after " << c.kills);
        Make({1, 3, 3, 3});
        m_env->Step();
        m_env->ClearScores();
        m_mode->At(2)->OnEvent(c.event, c.a, 0, 0);
        m_env->Step(c.kills);
        m_mode->Kill();
        // The frames after Kill let the mode end, and points still waiting must be booked by then.
        m_env->Step(2);
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const modes4ptest::ScoreCall& s : m_env->Scores()) {
            got.push_back({s.seat, s.points});
        }
        EXPECT_EQ(got, c.booked);
        // The killed mode is gone, so its pointer is cleared before the next case.
        m_mode = nullptr;
    }
}

TEST_F(PairWormMode, AFullQueueOrAStaleTurnIsANetworkFault)
{
    Make({1, 2, 2, 2}, 0);
    m_env->Step();
    // Seven waiting messages still fit. The eighth, sent below, raises the fault and empties the
    // queue.
    for (int32_t i = 0; i < 7; i++) {
        m_env->Party().Quiz(1, PAIRWORM_MSG_PASS, i, 5); // a later turn: they wait
    }
    m_env->Step(9);
    EXPECT_EQ(m_mode->Pending(), 7);
    EXPECT_EQ(m_env->Party().DownReason(), -1);
    m_env->Party().Quiz(1, PAIRWORM_MSG_PASS, 7, 5);
    m_env->Step(2);
    EXPECT_EQ(m_env->Party().DownReason(), 16);
    EXPECT_EQ(m_mode->Pending(), 0);
    EXPECT_EQ(m_mode->m_aiQueueA[1], 0) << "emptied";

    Make({1, 2, 2, 2}, 0);
    // Turn 0 has begun here, so a message for turn -1 lies behind it. It cannot wait like one for
    // a later turn and raises the fault at once.
    StepTo(PAIRWORM_TURN, 400);
    m_env->Step();
    m_env->Party().Quiz(1, PAIRWORM_MSG_PASS, 0, -1); // a turn this cabinet has left
    m_env->Step(2);
    EXPECT_EQ(m_env->Party().DownReason(), 16);
    EXPECT_EQ(m_mode->Pending(), 0);
}

TEST_F(PairWormMode, PanelIndicesOutsideTheBoardAreDropped)
{
    Make({1, 2, 2, 2}, 1); // member 2 opens first; member 1 is the partner
    StepTo(PAIRWORM_OPEN, 400);
    // EnableArrow(0) switches on m_Arrow[1], the partner's. While it was off, Show would ignore
    // the good index as well, and the missing target below would prove nothing.
    m_mode->m_Board.EnableArrow(0);
    // The largest picture grid is 4 rows of 6, so index 24 lies behind the last panel of any
    // layout.
    for (int32_t a : {-1, 24, 1000, -0x7FFFFFFF}) {
        // Sender and turn are the right ones for an opening, so the index alone is the reason for
        // dropping it.
        m_env->Party().Quiz(2, PAIRWORM_MSG_PANEL, a, 0);
        m_env->Party().Quiz(1, PAIRWORM_MSG_ARROW, a, 0);
    }
    m_env->Step(10);
    EXPECT_EQ(m_mode->Pending(), 0);
    // A dropped index neither ends the turn nor raises a fault; the seat can still send a good
    // one.
    EXPECT_EQ(m_mode->GetState(), PAIRWORM_OPEN);
    EXPECT_EQ(m_mode->m_Board.CountClosed(), 16);
    EXPECT_EQ(m_mode->m_Board.m_Arrow[1].m_iTarget, -1);
    // The counterpart with index 3: the same two senders and the same turn, and now the panel
    // opens.
    m_env->Party().Quiz(1, PAIRWORM_MSG_ARROW, 3, 0);
    m_env->Party().Quiz(2, PAIRWORM_MSG_PANEL, 3, 0);
    m_env->Step(3);
    EXPECT_EQ(m_mode->GetState(), PAIRWORM_OPENED);
    EXPECT_TRUE(m_mode->m_Board.IsOpened(3));
}

} // namespace

namespace {

// A kind-37 question without a picture shows its word as a texture shaped by its length.
TEST_F(PairWormMode, TheKanjiWordsTextureFollowsItsLength)
{
    struct Case {
        const char* word;
        int32_t w, h;
    };
    // One character gives a square, two give half the height, and three double the width at that
    // height.
    const Case cases[] = {{"犬", 520, 520}, {"漢字", 520, 260}, {"三文字", 1040, 260}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w * 1000 + c.h);
        Make({1, 2, 2, 2}, 0, 1, {}, c.word);
        StepTo(PAIRWORM_OPEN, 400);
        ASSERT_NE(m_mode->m_pKanjiTexture, nullptr);
        EXPECT_EQ(m_mode->m_pKanjiTexture->width, c.w);
        EXPECT_EQ(m_mode->m_pKanjiTexture->height, c.h);
        EXPECT_STREQ(m_mode->m_szHidden, c.word);
        // The outer rows hold 3 double panels and the two inner rows 6 single ones: 3 + 6 + 6 + 3
        // = 18.
        EXPECT_EQ(m_mode->m_Board.m_iCount, 18) << "the picture grid at level 0";
    }
}

TEST_F(PairWormMode, TheTutorialPassesOnceThenAnswersRightAndSendsNothing)
{
    Make({1, 3, 3, 3});
    tuttest::Run(1, 36);
    // Make has built an ordinary mode. It is killed and given a frame to go before the tutorial
    // mode takes its place.
    m_mode->Kill();
    m_env->Step();
    m_mode = new CQuizPairWormEaten(m_env->Mode(), 1000000, kSeed, 1, 0);
    // Messages of the first mode must not count against the tutorial, which has to stay silent.
    m_env->Party().ClearSent();
    std::vector<int32_t> states;
    for (int i = 0; i < 6000 && m_mode->GetState() != PAIRWORM_END; i++) {
        m_env->Step();
        // Notes a state only when it differs from the last one, so a phase of many frames gives
        // one entry.
        if (states.empty() || states.back() != m_mode->GetState()) {
            states.push_back(m_mode->GetState());
        }
    }
    // Both partners open a panel, and after the pass the same pair decides again at once, without
    // a turn of the rivals in between.
    const std::vector<int32_t> want = {PAIRWORM_FIRSTPAIR, PAIRWORM_TURN,   PAIRWORM_OPEN,   PAIRWORM_OPENED,
                                       PAIRWORM_OPEN,      PAIRWORM_OPENED, PAIRWORM_DECIDE, PAIRWORM_BOTHPASS,
                                       PAIRWORM_DECIDE,    PAIRWORM_CHOSEN, PAIRWORM_ANSWER, PAIRWORM_JUDGE,
                                       PAIRWORM_CORRECT,   PAIRWORM_END};
    EXPECT_EQ(states, want);
    EXPECT_EQ(m_mode->m_iAnswerer, 0);
    EXPECT_TRUE(m_env->Party().SentQuiz().empty());
    EXPECT_EQ(m_env->Played("system_mirk/800000140.adx"), 1u);
    // The tutorial setting is shared between tests, so it is put back for the ones that follow.
    tuttest::Run(0, 0);
}

TEST(WormFrame, TimerClipsByRowsClamped)
{
    // The row count is held to 0 to 7: counts 0 to 6 give the clip rows + 4, and 7 gives clip 0.
    // The index is rows + 1 because the loop starts at -1.
    const int32_t want[] = {4, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0};
    for (int32_t rows = -1; rows <= 9; rows++) {
        EXPECT_EQ(CWormQuestionFrame::TimerClip(rows), want[rows + 1]) << rows;
    }
}

// Tests the frame and its buttons alone, with the layout banks loaded but without a match or a
// mode.
class WormFrameBanks : public testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive banks;
        wzdev::AddRuleBoardBanks(&banks);
        m_env.UseBanks(banks);
    }
    paneltest::PanelEnv m_env;
};

TEST_F(WormFrameBanks, TheFrameTakesItsPointsFromTheLayout)
{
    CWormQuestionFrame frame;
    // Nine rows are more than the frame takes, so the count is held to 7.
    frame.SetupQuestion(9, 0);
    EXPECT_EQ(frame.m_iRows, 7);
    EXPECT_FLOAT_EQ(frame.m_vTextPos[0], wzdev::kWormTextX);
    EXPECT_FLOAT_EQ(frame.m_vTextPos[1], wzdev::kWormTextY);
    // The layout point is the middle of the picture and the origin its upper left corner: 6
    // columns of 87 make 522, half of it 261, and 4 rows of 65 make 260, half of it 130.
    EXPECT_FLOAT_EQ(frame.m_vPictureOrigin[0], wzdev::kWormPictureX - 261.0f);
    EXPECT_FLOAT_EQ(frame.m_vPictureOrigin[1], wzdev::kWormPictureY - 130.0f);
    EXPECT_FLOAT_EQ(frame.m_vPromptPos[0], wzdev::kWormPromptX);
    EXPECT_FLOAT_EQ(frame.m_vPromptPos[1], wzdev::kWormPromptY);
    frame.ShowCover(3);
    EXPECT_TRUE(frame.m_Cover.IsVisible()) << "shown without a label";
    frame.m_Change.ChangeOver();
    frame.m_Change.ChangeOver();
    EXPECT_EQ(frame.m_Change.m_iSwap, 0) << "the flag stays as set up";
}

TEST_F(WormFrameBanks, AButtonTouchChoosesOnceAndNotInTheTutorial)
{
    struct Case {
        float x, y;
        int32_t tutorial, choice;
    };
    const float y = wzdev::kWormButtonY;
    // Choice 1 is the answer button, 2 the pass button and 0 none. A touch 69 to the side still
    // hits and one at 70 misses; the last case hits the button, but the tutorial ignores it.
    const Case cases[] = {
        {wzdev::kWormAnswerX, y, 0, 1},         {wzdev::kWormPassX, y, 0, 2},
        {wzdev::kWormAnswerX + 69.0f, y, 0, 1}, {wzdev::kWormAnswerX + 70.0f, y, 0, 0},
        {wzdev::kWormPassX, y - 70.0f, 0, 0},   {wzdev::kWormAnswerX, y, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " tutorial " << c.tutorial);
        tuttest::Run(c.tutorial, 36);
        CWormAnswerButtons buttons;
        buttons.Show();
        buttons.Update();
        m_env.Touch(c.x, c.y);
        m_env.Step();
        buttons.Update();
        EXPECT_EQ(buttons.m_iChoice, c.choice);
        // Released for a frame, so that the next touch counts as a new one.
        m_env.Untouch();
        m_env.Step();
        m_env.Touch(wzdev::kWormPassX, y); // a second touch changes nothing once chosen
        m_env.Step();
        buttons.Update();
        // Where the first touch chose nothing, the second one may well choose, so only a choice
        // already made is checked again.
        if (c.choice != 0) {
            EXPECT_EQ(buttons.m_iChoice, c.choice);
        }
        m_env.Untouch();
        m_env.Step();
    }
    // The last case leaves the tutorial switched on, so it is switched off for later tests.
    tuttest::Run(0, 0);
}

} // namespace
