// pairhayaoshi_test.cpp -- the doubles buzzer quiz frame by frame: the own press and its resends,
// ranks from the answer-order keeper and locally, two cabinets granting the first place, the CPU
// plans of the doubles rows, the flow of a question nobody presses, a second press, a challenging
// pair's correct answer, the early press's change to typing, the received messages checked, the
// win-through target's pair index on members 2 and 3, and the tutorial script
#include "displays/widgets/charatouch.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"

#include <gtest/gtest.h>

#include <map>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/game.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/yontaku.h"
#include "quiz/submgr/technical.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/quizscreendata.h"

namespace {

using modes4ptest::FourEnv;

// The penalty sub-manager's queries as a test sets them: (query, a) -> answer.
std::map<std::pair<int32_t, int32_t>, int32_t> g_sub;
// An exact match on the first two arguments is looked up and the third is ignored. A pair that no
// test has set answers 0, so a test fills in just the queries it cares about.
int32_t SubQuery(int32_t code, int32_t a, int32_t)
{
    auto it = g_sub.find({code, a});
    return it != g_sub.end() ? it->second : 0;
}

// In this file's questions bit 0 marks the right entry, and the wrong choices carry 0. The typed
// answer adds 0x10000 to that mark, which sorts it into the typing group instead of the four
// choices.
constexpr int32_t kChoiceAnswer = 0x1;
constexpr int32_t kTypedAnswer = 0x10001;

// The question, format, ratios, pair flags, round and banks are members with defaults. A test
// changes them first and calls Make afterwards, since Make copies them into the environment; a
// change after Make has no effect until the next Make. googletest builds a fresh fixture for each
// test, so changes don't carry over.
class PairHayaoshi : public testing::Test {
protected:
    // The raw mode pointer is cleared before the environment goes, so it is not left dangling. The
    // query hook and its answers are globals that would otherwise leak into the next test.
    void TearDown() override
    {
        m_mode = nullptr;
        m_env.reset();
        QuizMgr_SetSubQuery(nullptr);
        g_sub.clear();
    }
    // A match of the given seat types (1 own, 2 remote human, 3 CPU) and one question.
    void Make(int32_t kind = 38, std::array<int32_t, 4> types = {1, 2, 2, 2}, int32_t master = 1, int32_t own = 0,
              int32_t seed = 1000)
    {
        // Make may be called many times in one test. The old environment is reset on its own line
        // because assigning a new one directly would construct it while the old one was still
        // alive. g_sub is not cleared here, so its answers last from one Make to the next.
        m_mode = nullptr;
        m_env.reset();
        m_env = std::make_unique<FourEnv>(own, types, master);
        Game_SetGameType(7);
        m_env->Game().m_MyMemberNo = own;
        m_env->Questions({m_question}, {m_format});
        m_env->Panels().Mgr()->m_iQuizKind = kind;
        m_env->SetQuizKind(kind);
        // The attribute is copied byte for byte over the array from element 4 on, so its bits
        // arrive unconverted.
        std::memcpy(&m_env->Panels().Mgr()->m_aCurIndex[4], &m_attr, sizeof m_attr);
        // Every row gets the same time, so the result does not depend on which row the mode reads.
        for (int32_t& t : g_pGameParam->W_AnswerBaseTime_Tbl) {
            t = 1000;
        }
        // Both tables get the same weights in row 0, so a test sets m_ratio once for the plain and
        // the technical kinds alike.
        for (int32_t i = 0; i < 3; i++) {
            g_pGameParam->HayaoshiAnsRatio_Tbl[0][i] = m_ratio[size_t(i)];
            g_pGameParam->HayaoshiTechAnsRatio_Tbl[0][i] = m_ratio[size_t(i)];
        }
        g_pGameParam->DiveCheckCharSize_Tbl[0] = 0;
        // These two entries are the figures the judging test expects: 3 stars for a correct answer
        // and -2 for the challenging pair's miss.
        g_pGameParam->W_KessyoStar_Tbl[0] = 3;
        g_pGameParam->W_KessyoStar_Tbl[2] = -2;
        // The flags, the query hook, the round and the banks are all in place before the mode is
        // constructed below, so its constructor already finds them.
        m_env->Match().SetPairFlags(m_pairFlags);
        QuizMgr_SetSubQuery(SubQuery);
        if (m_final) {
            // Rounds count from 0, so the last one is the number of rounds less one.
            m_env->Match()->m_Round = m_env->Match()->m_RoundNum - 1;
        }
        if (m_banks != nullptr) {
            m_env->Panels().UseBanks(*m_banks);
        }
        // The last argument is 0 for a real question; the tutorial tests build the mode themselves
        // and pass 1. The fixture never deletes the object, it just drops its pointer before
        // resetting the environment.
        m_mode = new CQuizPairHayaoshi(m_env->Mode(), 1000000, seed, 0);
    }
    void StepTo(int32_t state, int limit = 3000)
    {
        // The state is tested before each step, so a mode already in the wanted state is not
        // advanced at all.
        for (int i = 0; i < limit && m_mode->GetState() != state; i++) {
            m_env->Step();
        }
        // A failed ASSERT returns from this helper and not from the test that called it, so the
        // lines after a missed StepTo still run and may report failures that follow from this one.
        ASSERT_EQ(m_mode->GetState(), state);
    }
    // Frames until the state is reached (limit + 1 when it is not).
    int FramesTo(int32_t state, int limit)
    {
        int n = 0;
        // Unlike StepTo this fails nothing itself. The caller's range check catches a miss: with a
        // limit of 1000 a miss returns 1001, well outside the 898 to 902 allowed for 900 frames.
        for (; n <= limit && m_mode->GetState() != state; n++) {
            m_env->Step();
        }
        return n;
    }
    CQuizPairHayaoshiMember* M(int32_t member) { return m_mode->PMember(member); }
    // Needed before Touch in a test that presses the own button, and after Make, because the
    // devices belong to the screen of the current environment.
    void Devices()
    {
        TouchPanel_Destroy();
        m_env->Panels().Screen().UseDevices();
    }
    void Touch() { m_env->Panels().Screen().Press(wztest::SWITCH_A, 1); }
    // The own seat presses first and decides a right or a wrong choice of the four: the answer sent.
    void AnswerOwn(bool right)
    {
        Devices();
        StepTo(PAIRHAYA_QUESTION);
        Touch();
        StepTo(PAIRHAYA_ANSWER, 300);
        CAnswerPanel* panel = m_mode->m_pPanel;
        ASSERT_NE(panel, nullptr);
        panel->m_bInputActive = 0; // as the panel's own decision leaves it
        // Each choice is selected in turn and judged until the verdict fits. For a wrong answer
        // that is the first place, or the second when the shuffle has put "A" first.
        for (int32_t i = 0; i < 4; i++) {
            panel->Select(i);
            if ((panel->Judge() == JUDGE_CORRECT) == right) {
                break; // the shuffled place of "A", or another
            }
        }
        // The decision is set by hand in place of a touch on the panel, and the mode has to notice
        // it within five frames.
        panel->m_bDecided = 1;
        StepTo(PAIRHAYA_SENT, 5);
    }
    std::vector<wztest::PartySent> Presses() { return m_env->Party().SentOf(REFLECT_PLAYER_HTIME); }
    std::vector<int32_t> SentCodes()
    {
        std::vector<int32_t> codes;
        for (const QuizComm& q : m_env->Party().SentQuiz()) {
            codes.push_back(q.m_Code);
        }
        return codes;
    }
    bool Sent(int32_t code)
    {
        const std::vector<int32_t> c = SentCodes();
        return std::find(c.begin(), c.end(), code) != c.end();
    }

    // The length of the text matters: the plain CPU plan below counts 3 frames for each of its 40
    // bytes.
    QuizPack::Question m_question = [] {
        QuizPack::Question q;
        q.texts[0] = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN"; // 40 characters
        q.choices = {{kChoiceAnswer, -1, 0, "A"}, {0, -1, 0, "B"}, {0, -1, 0, "C"}, {0, -1, 0, "D"}};
        return q;
    }();
    uint8_t m_format = 1;
    int32_t m_attr = 0;
    // All the weight lies on the first entry, the four choices, so the seed does not affect which
    // panel a default question gets.
    std::array<int32_t, 3> m_ratio = {100, 0, 0};
    // The value 1 makes the own pair the challenging one as the own cabinet sees it. It does so
    // for member 2 as well, as the win-through test shows.
    int32_t m_pairFlags = 0;
    bool m_final = false;                   // the match's final round
    const wzbank::Drive* m_banks = nullptr; // the banks the mode's sprites load (none: blank ones)
    modes4ptest::AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    // Not owned by the fixture; valid as long as m_env is, which is why both are dropped together.
    CQuizPairHayaoshi* m_mode = nullptr;
};

// ---- ordering

TEST_F(PairHayaoshi, TheOwnPressGoesOnceAndAgainEvery240FramesAtMostTwice)
{
    Make(38, {1, 2, 2, 2}, 0); // another cabinet is the master and never answers
    Devices();
    StepTo(PAIRHAYA_QUESTION);
    m_env->Step(30);
    Touch();
    m_env->Step(20);
    ASSERT_EQ(m_mode->GetState(), PAIRHAYA_PRESSED);
    ASSERT_EQ(Presses().size(), 1u) << "the press effects report it once";
    EXPECT_EQ(Presses()[0].values[0], 0) << "the own member";
    // Some 235 frames have gone by since the touch, just short of the first resend.
    m_env->Step(215);
    EXPECT_EQ(m_mode->m_iPressResend, 0) << "before 240 frames";
    // This brings the count to about 245, past the first mark at 240; the next step of 240 brings
    // it to about 485, past the second at 480.
    m_env->Step(10);
    EXPECT_EQ(m_mode->m_iPressResend, 1);
    m_env->Step(240);
    EXPECT_EQ(m_mode->m_iPressResend, 2);
    // A third and a fourth resend would fall due at 720 and 960 frames, both inside this stretch,
    // so an unlimited counter would show here.
    m_env->Step(600);
    EXPECT_EQ(m_mode->m_iPressResend, 2) << "two resends at the most";
    EXPECT_EQ(Presses().size(), 1u) << "the keeper puts one press on the wire";
    EXPECT_EQ(m_env->Played("se/Don.adx"), 2u) << "the press effects once (and the entry's sound)";
}

TEST_F(PairHayaoshi, RanksComeFromTheKeeperAndASecondPressGetsNoRight)
{
    Make(38, {1, 2, 2, 2}, 1);
    Devices();
    StepTo(PAIRHAYA_QUESTION);
    m_env->Party().Press(2, 200, 1); // a rival presses first
    m_env->Step(5);
    // The clock counts frames: 180 / 60 is 3.00 s, or 300 in hundredths. That is later than the
    // rival's 200, so the own press must come second.
    m_mode->m_fQuestionClock = 180.0f; // the own press at 3.00 s
    Touch();
    StepTo(PAIRHAYA_RIVAL_FIRST, 200);
    EXPECT_EQ(M(2)->m_iAnswerOrder, 0) << "query 3 for the remote seat";
    EXPECT_EQ(M(0)->m_iAnswerOrder, 1) << "query 2 for the own press";
    EXPECT_EQ(M(0)->m_iParam, HAYA4P_RESULT_BEYOND) << "judgement 6";
    EXPECT_EQ(M(0)->m_iPhase, HAYA4P_PHASE_DONE);
    EXPECT_TRUE(Sent(2)) << "own press ranked out";
    // There was one right to answer, and the rival's press has used it up.
    EXPECT_EQ(m_mode->m_iRightsShown, 0) << "the rights counter drops to 0";
    EXPECT_EQ(m_env->Played("se/Osoi.adx"), 1u);
}

TEST_F(PairHayaoshi, WithEveryOtherMemberDroppedTheOrderIsLocalAndNothingIsAsked)
{
    // The other seats are CPUs, and the all-off flag is set by hand once the question runs. From
    // then on the rank has to be worked out on this cabinet.
    Make(38, {1, 3, 3, 3}, 1);
    Devices();
    StepTo(PAIRHAYA_QUESTION);
    m_mode->m_iAllOff = 1;
    // With their press times out of reach, none of the three CPUs can get in before the own press.
    for (int32_t m = 1; m < 4; m++) {
        M(m)->m_iCpuPressTime = HAYA4P_NO_TIME;
    }
    Touch();
    StepTo(PAIRHAYA_OWN_FIRST, 120);
    EXPECT_EQ(M(0)->m_iAnswerOrder, 0);
    EXPECT_TRUE(Presses().empty()) << "no keeper command";
    // A CPU pressing at the same time as a human ranks after it.
    M(3)->m_iPressTime = M(0)->m_iPressTime;
    // -1 means not ranked yet. The seat now holds the own press's time but no rank, so the call
    // below has to break the tie: the human keeps 0 and the CPU gets 1.
    M(3)->m_iAnswerOrder = -1;
    EXPECT_EQ(m_mode->CalcAnswerOrder(3), 1);
}

TEST_F(PairHayaoshi, TwoFirstsRaiseNetworkDownAndTheFirstByPositionKeepsTheRight)
{
    // A position is the member number counted on from the own seat, modulo 4: for own member 2,
    // member 0 is at (0 - 2) & 3 = 2 and member 1 at (1 - 2) & 3 = 3.
    Make(38, {1, 2, 2, 2}, 1, 2); // the cabinet of member 2: positions 2, 3 are members 0, 1
    StepTo(PAIRHAYA_QUESTION);
    // Both ranks are written before the next step, so the mode meets two firsts in the same frame.
    M(1)->m_iAnswerOrder = 0; // position 3
    M(0)->m_iAnswerOrder = 0; // position 2
    m_env->Step();
    EXPECT_EQ(m_env->Party().DownReason(), 16);
    EXPECT_EQ(M(0)->m_iAnswerOrder, 0) << "position 2 keeps it";
    // The loser is put back to unranked and without a press time, and its seat is closed, so it
    // can't claim the right again in this question.
    EXPECT_EQ(M(1)->m_iAnswerOrder, -1);
    EXPECT_EQ(M(1)->m_iPressTime, -1);
    EXPECT_EQ(M(1)->m_iPhase, HAYA4P_PHASE_CLOSED);
    EXPECT_EQ(M(1)->m_iParam, HAYA4P_RESULT_BEYOND);
}

// ---- CPU plans

struct PlanCase {
    const char* name;
    int32_t kind;
    int32_t pairFlags;
    // Pairs of a CPU parameter row and the value it returns; a time such as 3.0 is in seconds,
    // while the expected press times are in hundredths.
    std::vector<std::pair<int32_t, double>> params;
    int32_t misses, lockout; // the CPU seat's sub-manager answers
    int32_t lo, hi;          // the press time's range (lo = hi = 9999: never)
};

TEST_F(PairHayaoshi, CpuPlansByKindAndRoundWithTheirClamps)
{
    // The lock-out rows show the rule. A plan of 3.0 s is 300, inside a lock-out of 500, so it
    // moves to between 510 and 709. A plan of 6.0 s is 600, already past it, and stays exactly
    // 600. A plan of 20 s lies beyond the time limit and becomes 9999, no press. Rows 96 and 158
    // at 100 make the CPU never press.
    const PlanCase cases[] = {
        {"technical below 1.50 s", 39, 0, {{97, 1.0}, {98, 0.0}, {96, 0}}, 0, 0, 140, 179},
        {"technical beyond the limit", 39, 0, {{97, 20.0}, {98, 0.0}, {96, 0}}, 0, 0, 9999, 9999},
        {"technical pushed past its lock-out", 39, 0, {{97, 3.0}, {98, 0.0}, {96, 0}}, 1, 500, 510, 709},
        {"a lock-out before the plan stays", 39, 0, {{97, 6.0}, {98, 0.0}, {96, 0}}, 1, 500, 600, 600},
        {"technical never-press row", 39, 0, {{97, 3.0}, {98, 0.0}, {96, 100}}, 0, 0, 9999, 9999},
        {"challenge: never-press from 158", 39, 1, {{97, 3.0}, {98, 0.0}, {96, 0}, {158, 100}}, 0, 0, 9999, 9999},
        {"plain outside a challenge", 38, 0, {{2, 0}, {3, 0}, {4, 20}, {74, 0}}, 0, 0, 0, 0},
        {"association outside a challenge", 40, 0, {{32, 100}, {44, 1.0}, {84, 0}}, 0, 0, 200, 300},
        {"association in a challenge", 40, 1, {{85, 2}, {86, 0}, {158, 0}}, 0, 0, 100, 300},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_pairFlags = c.pairFlags;
        Make(c.kind, {1, 2, 2, 3}, 1);
        m_env->CpuParams(c.params);
        g_sub[{13, 0}] = 4;        // a technical pattern of group 0: rows 96-99
        g_sub[{15, 3}] = c.misses; // member 3 sits at position 3 on member 0's cabinet
        // Query 14 is keyed by the miss count that query 15 returned. The entry for one miss stays
        // in the map for later cases, but those report no misses and so read the entry for 0.
        g_sub[{14, c.misses}] = c.lockout;
        // Setting a seed returns the one that was in force. That gives the test the old state to
        // put back, and lets the check after the plan read what DecideCpuPress left behind.
        const uint64_t before = jbSetRandomSeed(0xABCD);
        jbSetRandomSeed(0xABCD);
        M(3)->DecideCpuPress();
        EXPECT_EQ(jbSetRandomSeed(before), 0xABCDu) << "the shared stream left as found";
        const int32_t t = M(3)->m_iCpuPressTime;
        // A lower bound of 0 is a marker for the plain plan, whose range is worked out here
        // instead of in the table.
        if (c.lo == 0) {
            // base 20 x 6 frames + 40 bytes x 3 + under 9 frames: 240-248 frames.
            EXPECT_GE(t, 400);
            // 240 frames x 100 / 60 is 400 hundredths, and 248 frames give 413.3, hence the upper
            // bound of 414.
            EXPECT_LE(t, 414);
        } else {
            EXPECT_GE(t, c.lo);
            EXPECT_LE(t, c.hi);
        }
    }
}

TEST_F(PairHayaoshi, ACpuPlanIsTheSameOnEveryCabinetAndOnlyTheMasterReportsItsPress)
{
    std::vector<int32_t> plans;
    // Member 3 is the CPU each time while the own seat moves from 0 to 2. The seed is the same in
    // all three, so the plan must depend on what the cabinets share and not on who is looking.
    for (int32_t own = 0; own < 3; own++) {
        std::array<int32_t, 4> types = {2, 2, 2, 3};
        types[size_t(own)] = 1;
        Make(39, types, own == 0 ? 1 : 0, own);
        g_sub[{13, 0}] = 4;
        m_env->CpuParams({{97, 3.0}, {98, 1.0}, {96, 0}});
        M(3)->DecideCpuPress();
        plans.push_back(M(3)->m_iCpuPressTime);
    }
    EXPECT_EQ(plans[0], plans[1]);
    EXPECT_EQ(plans[0], plans[2]);
    // The base of 3.0 s with a spread of up to 1.0 s from row 98 gives 300 to 400.
    EXPECT_GE(plans[0], 300);
    EXPECT_LE(plans[0], 400);
    for (int32_t master : {1, 0}) {
        Make(39, {1, 2, 2, 3}, master);
        g_sub[{13, 0}] = 4;
        m_env->CpuParams({{97, 2.0}, {98, 0.0}, {96, 0}});
        StepTo(PAIRHAYA_QUESTION);
        // With no spread the plan is 2.0 s, which is 120 frames, so 140 frames are enough for the
        // press to happen.
        m_env->Step(140);
        ASSERT_EQ(M(3)->m_iPhase, HAYA4P_PHASE_PRESSED) << "master " << master;
        const std::vector<wztest::PartySent> sent = m_env->Party().SentOf(REFLECT_PLAYER_HTIME);
        int32_t cpuReports = 0;
        for (const wztest::PartySent& s : sent) {
            cpuReports += s.values[0] == 3 ? 1 : 0;
        }
        // The loop variable is also the expected count: one report from the master's cabinet, none
        // from the other, though the CPU seat has pressed on both.
        EXPECT_EQ(cpuReports, master) << "master " << master;
    }
}

// ---- the flow of a question

TEST_F(PairHayaoshi, NobodyPressesTheQuestionEndsAt600Or900FramesWithoutStars)
{
    struct Case {
        int32_t kind;
        int frames;
    } const cases[] = {{38, 600}, {39, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Make(c.kind, {1, 2, 3, 3}, 1);
        g_sub[{13, 0}] = 4;
        // Row 74 silences the CPUs in the plain kind and row 96 in the technical one, so a single
        // list serves both cases.
        m_env->CpuParams({{74, 100}, {96, 100}});
        StepTo(PAIRHAYA_QUESTION);
        const int n = FramesTo(PAIRHAYA_CLOSE, 1000);
        EXPECT_GE(n, c.frames - 2);
        EXPECT_LE(n, c.frames + 2);
        EXPECT_EQ(M(0)->m_iParam, HAYA4P_RESULT_NO_PRESS) << "judgement 1";
        EXPECT_TRUE(Sent(4));
        m_env->ClearScores();
        // Member 1 is the other human seat, so its messages are fed in by hand: code 4, which the
        // own seat has just sent for its own missing press, and then code 10.
        m_env->Party().Quiz(1, 4);
        m_env->Step(5);
        m_env->Party().Quiz(1, 10);
        StepTo(PAIRHAYA_END, 600);
        EXPECT_TRUE(m_env->Scores().empty()) << "no stars";
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(M(m)->m_iParam, HAYA4P_RESULT_NO_PRESS) << "member " << m;
        }
    }
}

TEST_F(PairHayaoshi, AChallengingPairsCorrectAnswerWinsAtOnce)
{
    m_pairFlags = 1; // the own pair challenges
    Make(38, {1, 2, 2, 2}, 1);
    AnswerOwn(true);
    // Two frames are enough because the win does not wait for the other seats to report.
    m_env->Step(2);
    EXPECT_EQ(m_mode->GetState(), PAIRHAYA_CHALLENGE_WIN);
    EXPECT_TRUE(Sent(5));
    EXPECT_TRUE(Sent(10));
}

TEST_F(PairHayaoshi, TheOwnAnswerJudgedShowsTheRightOrTheWrongMarkOverTheMiddle)
{
    wzbank::Drive banks;
    wzdev::AddQuizScreenBanks(&banks);
    m_banks = &banks;
    struct Case {
        bool right;
        int32_t state, shown, hidden;
        const char* words;
    } const cases[] = {{true, PAIRHAYA_CORRECT, 0, 1, wzdev::kQuizJudgeRightWords},
                       {false, PAIRHAYA_WRONG, 1, 0, wzdev::kQuizJudgeWrongWords}};
    // The right mark is sprite 0 of the group and the wrong one sprite 1. Each case checks that
    // the other one stays hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        Make(38, {1, 2, 2, 2}, 1);
        AnswerOwn(c.right);
        CSprite* mark = m_mode->m_JudgeGroup.GetSprite(c.shown);
        EXPECT_EQ(mark->IsVisible(), 0) << "not before the judgement";
        StepTo(c.state, 60);
        m_env->Step(10);
        ASSERT_EQ(mark->IsVisible(), 1);
        EXPECT_EQ(m_mode->m_JudgeGroup.GetSprite(c.hidden)->IsVisible(), 0);
        // The middle of a 1024 x 768 screen.
        EXPECT_EQ(wztest::DrawnAt(m_env->Panels().Screen().Sprites(), *mark), std::make_pair(512, 384));
        EXPECT_EQ(wztest::WordsOf(mark, "quiz_common", "Wz_Quiz_Result"), c.words);
    }
}

TEST_F(PairHayaoshi, AChallengingPartnersAnswerWinsWhenRightAndIsJudgedWhenWrong)
{
    // Code 5 reports a correct answer and code 7 a wrong one.
    for (int32_t code : {5, 7}) {
        SCOPED_TRACE(code);
        m_pairFlags = 1;
        Make(38, {1, 2, 2, 2}, 1);
        StepTo(PAIRHAYA_QUESTION);
        m_env->Party().Press(1, 100, 1); // the partner presses first
        // This state is reached though the partner pressed and not the own player, so it stands
        // for the own pair being first.
        StepTo(PAIRHAYA_OWN_FIRST, 200);
        StepTo(PAIRHAYA_WATCH, 200);
        // Code 6 carries the answer's value, here 2, and code 5 or 7 carries the verdict. The
        // value must reach the seat in both cases, as the last check shows.
        m_env->Party().Quiz(1, 6, 2, 0x100); // its final answer
        m_env->Party().Quiz(1, code);
        m_env->Step(40);
        if (code == 5) {
            EXPECT_EQ(m_mode->GetState(), PAIRHAYA_CHALLENGE_WIN);
        } else {
            EXPECT_EQ(m_mode->GetState(), PAIRHAYA_WATCH) << "judged as any wrong answer";
            EXPECT_EQ(M(1)->m_iParam, HAYA4P_RESULT_WRONG);
        }
        EXPECT_EQ(M(1)->m_iAnswerValue, 2);
    }
}

TEST_F(PairHayaoshi, AnEarlyPressTurnsFourChoicesIntoTyping)
{
    // Both groups: four choices and a typed answer; the weights draw the four choices.
    m_question.choices = {
        {kChoiceAnswer, -1, 0, "A"}, {0, -1, 0, "B"}, {0, -1, 0, "C"}, {0, -1, 0, "D"}, {kTypedAnswer, -1, 0, "A"}};
    // The long text makes the reading time 24.00 s, so the plain kind's press at 10.00 s counts as
    // early.
    m_question.texts[0] = std::string(240, 'Q');
    m_ratio = {1000, 0, 1};
    struct Case {
        int32_t kind;
        int32_t pressAt; // 1/100 s
        bool typing;
    } const cases[] = {
        {38, 1000, true}, // 240 characters: 24.00 s of reading
        {39, 390, true},  // technical: a fixed 4.00 s
        {39, 450, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.pressAt);
        Make(c.kind, {1, 2, 2, 2}, 1, 0, 1000);
        Devices();
        StepTo(PAIRHAYA_QUESTION);
        ASSERT_EQ(m_mode->m_bFourChoice, 1);
        // Hundredths of a second become frames: 390 x 60 / 100 is 234. The press is just under the
        // technical 4.00 s, while 450 is past it and keeps the four choices.
        m_mode->m_fQuestionClock = float(c.pressAt) * 60.0f / 100.0f;
        Touch();
        StepTo(PAIRHAYA_ANSWER, 300);
        // The panel object itself has been replaced by the time the answer opens, so a pointer to
        // it taken before the press must not be used afterwards.
        EXPECT_EQ(dynamic_cast<CAnswerPanelTypingD*>(m_mode->m_pPanel) != nullptr, c.typing);
        EXPECT_EQ(m_mode->m_bFourChoice, c.typing ? 0 : 1);
    }
}

// A weighted draw needs a total above zero. When the question rules out the groups that the row
// gives weight to, one weight has to be raised, or there would be no panel to draw.
TEST_F(PairHayaoshi, ARatioRowEmptiedByTheQuestionStillGivesOnePanel)
{
    m_question.choices = {{kChoiceAnswer, -1, 0, "A"}, {0, -1, 0, "B"}, {kTypedAnswer, -1, 0, "A"}};
    m_attr = 7;            // not a multiple of 100 and no choice flag 2: neither four choices nor kana
    m_ratio = {10, 20, 0}; // w2 is 0 in the row
    Make(38);
    ASSERT_NE(m_mode->m_pPanel, nullptr);
    EXPECT_NE(dynamic_cast<CAnswerPanelTypingD*>(m_mode->m_pPanel), nullptr) << "w1 forced to 1";
    EXPECT_EQ(m_mode->m_bFourChoice, 0);
}

TEST_F(PairHayaoshi, TheOwnPlayerSittingOutTheFinalTurnsThePairReactionOnUntilTheSeatsGo)
{
    m_final = true;
    // The reference is to global state that outlives the environment. It is set up afresh for each
    // seat and cleared at the end for the sake of later tests.
    CharaTouchState& touch = *CharaTouch_State(); // as a running character touch keeps it
    for (int32_t own : {0, 1}) {
        touch = CharaTouchState{};
        touch.exists = 1;
        std::array<int32_t, 4> types = {2, 2, 2, 2};
        types[size_t(own)] = 1;
        Make(38, types, 1, own);
        const bool watching = own != GameMgr2_GetOwnPairAnswerer();
        EXPECT_EQ(M(own)->m_iSitsOut, watching ? 1 : 0) << own;
        // On, when the own player watches; off once the seats' controllers go.
        EXPECT_EQ(touch.pairMode, watching ? 1 : 0) << own;
        // Dropping the environment here, rather than in the next Make, lets the check below see
        // what the seats' removal leaves behind.
        m_mode = nullptr;
        m_env.reset();
        EXPECT_EQ(touch.pairMode, 0) << own;
    }
    touch = CharaTouchState{};
}

TEST_F(PairHayaoshi, AFifthAnnouncementDoesNothing)
{
    Make(38);
    StepTo(PAIRHAYA_QUESTION);
    for (int32_t i = 0; i < 4; i++) {
        m_mode->ShowBuzzIn(i);
    }
    EXPECT_EQ(m_mode->m_iBuzzShown, 4);
    // Requests on both channels are summed, so a fifth announcement would be noticed on either of
    // them.
    const size_t buzz = m_env->Requests(93).size() + m_env->Requests(70).size();
    m_mode->ShowBuzzIn(0);
    EXPECT_EQ(m_mode->m_iBuzzShown, 4);
    EXPECT_EQ(m_env->Requests(93).size() + m_env->Requests(70).size(), buzz);
}

TEST_F(PairHayaoshi, JudgingGivesStarsPenaltiesAndMissesByTheChallenge)
{
    const int32_t C = HAYA4P_RESULT_CORRECT, W = HAYA4P_RESULT_WRONG, N = HAYA4P_RESULT_NO_PRESS;
    struct Case {
        const char* name;
        int32_t pairFlags;
        std::array<int32_t, 4> results;
        // The scores are compared as a whole list, so an extra award, a missing one or a different
        // order of seats fails the case.
        std::vector<std::pair<int32_t, int32_t>> scores; // member, stars
        int32_t missAt;                                  // display position given a miss (-1 none)
        std::array<int32_t, 4> sitsOut = {};
    } const cases[] = {
        {"a correct answer: its stars", 0, {C, N, N, N}, {{0, 3}}, -1},
        {"a wrong answer: the stars to every other seat", 0, {N, N, W, N}, {{0, 3}, {1, 3}, {3, 3}}, -1},
        {"a wrong answer: none to the seats that sit out", 0, {N, N, W, N}, {{0, 3}}, -1, {0, 1, 0, 1}},
        {"the challenging pair's miss costs it", 1, {W, N, N, N}, {{0, -2}}, -1},
        {"the other pair's miss is a lock-out", 1, {N, N, N, W}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pairFlags = c.pairFlags;
        Make(38, {1, 2, 2, 2}, 1);
        // Misses are recorded in this sub-manager, so it has to exist before the judging runs.
        QuizMgr_CreateSubObject(38);
        StepTo(PAIRHAYA_QUESTION);
        // Results are written straight into the seats and all of them are marked done, so that the
        // judging can be tested without playing the question.
        for (int32_t m = 0; m < 4; m++) {
            M(m)->SetParam(c.results[size_t(m)]);
            M(m)->SetPhase(HAYA4P_PHASE_DONE);
            M(m)->m_iSitsOut = c.sitsOut[size_t(m)];
        }
        // Cleared so that the list holds just what the judging itself awards.
        m_env->ClearScores();
        m_mode->RequestState(PAIRHAYA_JUDGE, 0);
        m_env->Step(45);
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const modes4ptest::ScoreCall& sc : m_env->Scores()) {
            EXPECT_EQ(sc.effect, 18);
            got.push_back({sc.seat, sc.points});
        }
        EXPECT_EQ(got, c.scores);
        auto* sub = dynamic_cast<CKachikoshiSubMgr*>(m_env->Panels().Mgr()->m_pSubMgr);
        ASSERT_NE(sub, nullptr);
        // The own member is 0, so display positions and member numbers are the same here.
        for (int32_t p = 0; p < 4; p++) {
            EXPECT_EQ(sub->m_aMissFlag[p] != 0, p == c.missAt) << "position " << p;
        }
    }
}

// ---- bad input

TEST_F(PairHayaoshi, ReceivedMessagesAreCheckedBeforeTheyReachTheSeats)
{
    Make(38);
    StepTo(PAIRHAYA_QUESTION);
    struct Case {
        const char* name;
        int32_t sender, code, a, b;
        int32_t applied;
    } const cases[] = {
        {"the own member", 0, 5, 0, 0, 0},
        {"no such member", 7, 5, 0, 0, 0},
        {"code 0", 2, 0, 0, 0, 0},
        {"code 9", 2, 9, 0, 0, 0},
        {"code 11", 2, 11, 0, 0, 0},
        {"a choice past four", 2, 6, 4, 0, 1},
        {"a negative value", 2, 6, -1, 0, 1},
        {"a good choice", 2, 6, 3, 0, 1},
    };
    for (const Case& c : cases) {
        QuizComm q;
        q.m_Sender = uint8_t(c.sender);
        q.m_Code = uint8_t(c.code);
        q.m_ValueA = c.a;
        q.m_ValueB = c.b;
        EXPECT_EQ(m_mode->ApplyReceived(q), c.applied) << c.name;
    }
    EXPECT_EQ(M(2)->m_iAnswerValue, 3) << "only the good value reached the seat";
    // The first case would have judged the own member correct if a message bearing its own number
    // had been let through.
    EXPECT_EQ(M(0)->m_iParam, 0);
    EXPECT_FALSE(m_mode->ValidAnswerValue(4));
    EXPECT_TRUE(m_mode->ValidAnswerValue(0));
}

// ---- the pair index of event type 2

TEST_F(PairHayaoshi, TheWinThroughPairIndexIsTurnedIntoTheOwnView)
{
    const struct {
        // Index 0 means members 0 and 1, and index 1 means members 2 and 3. Members 0 and 1 read
        // it as it is, while members 2 and 3 swap it, so that 0 is the own pair for everybody:
        // index 1 on member 2 becomes 0.
        int32_t a, own, view;
    } table[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {0, 2, 1}, {1, 2, 0}, {1, 3, 0}};
    for (const auto& r : table) {
        EXPECT_EQ(PairHayaoshi_OwnViewPair(r.a, r.own), r.view) << r.a << " on member " << r.own;
    }
    // Member 2's pair (index 1 from member 0) challenges: reaching the target is no close for it.
    m_pairFlags = 1;
    Make(38, {2, 2, 1, 2}, 1, 2);
    StepTo(PAIRHAYA_QUESTION);
    ASSERT_EQ(m_mode->m_bOwnChallenging, 1);
    // Clip 2 is set as a mark. The close sets clip 1, so an unchanged 2 proves that the event was
    // ignored.
    m_mode->m_CoverSprite.SetClip(2);
    m_mode->OnEvent(2, 1, 0);
    EXPECT_EQ(m_mode->m_CoverSprite.GetClip(), 2) << "the own challenging pair";
    m_mode->OnEvent(2, 0, 0);
    EXPECT_EQ(m_mode->m_CoverSprite.GetClip(), 1) << "the rival pair, not challenging: the close";
}

// ---- the tutorial

TEST_F(PairHayaoshi, TheTutorialScriptFrameByFrameSendsAndAsksNothing)
{
    m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 3, 3, 3}, 1);
    // The tutorial has to be running before the mode is constructed, because the sample question
    // follows its quiz type.
    tuttest::Run(1, 38);
    m_env->Panels().Mgr()->m_iQuizKind = 38;
    m_mode = new CQuizPairHayaoshi(m_env->Mode(), 1000000, 1000, 1);
    m_env->Party().Quiz(1, 7); // would make member 1 wrong outside the tutorial
    StepTo(PAIRHAYA_TUTORIAL, 5);
    EXPECT_STREQ(tuttest::Message(), "選ばれた代表者同士の、１対１の対決となります。");
    EXPECT_EQ(M(1)->m_iSitsOut, 1);
    EXPECT_EQ(M(3)->m_iSitsOut, 1);
    EXPECT_EQ(M(0)->m_iSitsOut, 0);
    int frames = 0;
    for (; frames < 400 && M(0)->m_iPressTime != 460; frames++) {
        m_env->Step();
    }
    EXPECT_GE(frames, 260) << "the first press after 260 frames of the question";
    // The script waits 260 frames; the extra three leave room for the step that performs the
    // press.
    EXPECT_LE(frames, 263);
    EXPECT_STREQ(tuttest::Message(), "答えが分かったら早押しボタンを押します。");
    EXPECT_EQ(M(0)->m_iPressTime, 460);
    EXPECT_EQ(M(0)->m_iAnswerOrder, 0);
    EXPECT_EQ(M(2)->m_iPressTime, -1) << "member 2 presses 30 frames later";
    // One frame more than the script's wait of 30, and likewise 61 for the wait of 60 below.
    m_env->Step(31);
    EXPECT_EQ(M(2)->m_iPressTime, 482);
    EXPECT_EQ(M(2)->m_iAnswerOrder, 1);
    m_env->Step(61);
    EXPECT_EQ(M(2)->m_iParam, HAYA4P_RESULT_LATE) << "out, judgement 5";
    // Through the challenge's three presses to the end.
    frames = 0;
    // The two times together identify the challenge: member 2 had 482 in the duel, and the restart
    // sets it to -1 before it gets 450.
    for (; frames < 3000 && !(M(3)->m_iPressTime == 433 && M(2)->m_iPressTime == 450); frames++) {
        m_env->Step();
    }
    EXPECT_EQ(M(0)->m_iPressTime, 402);
    EXPECT_EQ(M(3)->m_iAnswerOrder, 1);
    EXPECT_EQ(M(2)->m_iAnswerOrder, 2);
    EXPECT_EQ(M(1)->m_iSitsOut, 0) << "everyone plays the challenge";
    EXPECT_LT(frames, 3000);
    bool finished = false;
    for (int i = 0; i < 3000 && !finished; i++) {
        m_env->Step();
        // 99 is not a step of the script; its last action sets it to show that the end has been
        // reached.
        finished = m_mode->m_iSubStep == 99;
    }
    EXPECT_TRUE(finished) << "the script reaches its end";
    EXPECT_EQ(M(1)->m_iParam, 0) << "no message was read";
    EXPECT_TRUE(m_env->Party().Sent().empty()) << "nothing sent, no keeper command";
    // The tutorial's state lies outside the environment, so it is switched off by hand.
    tuttest::Run(0, -1);
}

TEST_F(PairHayaoshi, TheTutorialSampleFollowsTheTutorialsQuizType)
{
    struct Case {
        int32_t type, variant, choices;
        const char* message;
    } const cases[] = {
        {40, HAYA4P_RENSOU, 11, "９つのヒントから答えを連想する\n早押しクイズです。"},
        {39, HAYA4P_TECHNICAL, 4, "直感、推理、想像など、\n色々な力が試される早押しクイズです。"},
        {38, HAYA4P_PLAIN, 4, "ペア対抗でおこなう、早押し形式のクイズです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_mode = nullptr;
        m_env.reset(); // one kit at a time: its singletons go with it
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 3, 3, 3}, 1);
        tuttest::Run(1, c.type);
        m_env->Panels().Mgr()->m_iQuizKind = c.type;
        m_mode = new CQuizPairHayaoshi(m_env->Mode(), 1000000, 1000, 1);
        EXPECT_EQ(m_mode->m_iVariant, c.variant);
        ASSERT_NE(m_mode->m_pPanel, nullptr);
        EXPECT_EQ(m_mode->m_pPanel->m_Question.GetChoiceCount(), c.choices);
        EXPECT_STREQ(tuttest::Message(), c.message);
        tuttest::Run(0, -1);
    }
}

} // namespace
