// quizevents_test.cpp -- quiz events, parameter queries and the character reactions
#include <gtest/gtest.h>

#include <vector>

#include "game/param/gameparam.h"
#include "quiz/data/question.h"
#include "quiz/data/quiz_testing.h"
#include "quiz/data/quizmgr.h"

namespace {

using quiztest::QuizEnv;

// One recorded screen request. Only the first word of the request's argument array is kept, as
// value.
struct Req {
    int32_t slot, action, value;
    bool operator==(const Req& o) const { return slot == o.slot && action == o.action && value == o.value; }
};
std::vector<Req> g_reqs;
// Values served by the link lambdas, which reach them as globals without a capture. SetUp sets
// them to 0, so each test starts from equal scores.
int32_t g_my, g_rival, g_kind, g_slot18;
std::vector<int32_t> g_effects;

class QuizEvents : public ::testing::Test {
protected:
    // Replaces the manager's links to the rest of the game with recorders and fixed answers. Tests
    // then change the globals to set up a situation and read g_reqs and g_effects for the outcome.
    void SetUp() override
    {
        g_reqs.clear();
        g_effects.clear();
        g_my = g_rival = g_kind = g_slot18 = 0;
        QuizMgrLinks& l = QuizMgr_Links();
        l.screenRequest = [](int32_t s, int32_t a, const int32_t* r) { g_reqs.push_back({s, a, r[0]}); };
        // Only slot 18 has a state that tests can change; other slots report 0.
        l.screenSlotState = [](int32_t s) { return s == 18 ? g_slot18 : 0; };
        l.myScore = [] { return g_my; };
        l.rivalScore = [] { return g_rival; };
        l.matchQuizKind = [] { return g_kind; };
        l.addMyScore = [](int32_t v, int32_t, int32_t, int32_t) { g_my += v; };
        // Packs seat and effect into one number, so seat 2 with effect 69 is recorded as 269.
        l.playSeatEffect = [](int32_t seat, int32_t e) { g_effects.push_back(seat * 100 + e); };
    }
    QuizEnv m_env;
};

TEST_F(QuizEvents, ScoreEventsAndQueries)
{
    QuizMgr_SetScoreScale(1.5f);
    // With a fourth argument of 3 the scaled value is only kept for query 6; the score stays as it
    // was.
    QuizMgr_Event(2, 1, 0, 3);
    EXPECT_EQ(QuizMgr_GetParam(6, 0), 1) << "1 x 1.5 truncated";
    EXPECT_EQ(g_my, 0) << "no score changed";
    // 3 * 1.5 = 4.5 is truncated to 4 and added to the own score.
    QuizMgr_Event(2, 3, 0, 0);
    EXPECT_EQ(g_my, 4) << "no task: own score + scaled";
    // The scale of 1.5 is still set, but a fourth argument of 4 bypasses it: 4 + 3 = 7.
    QuizMgr_Event(2, 3, 0, 4);
    EXPECT_EQ(g_my, 7) << "fourth 4: unscaled";
    QuizMgr_Event(7, 0, 0, 0);
    // Reading this value resets it, so a caller gets the event once and has to keep the answer if
    // it needs it again.
    EXPECT_EQ(QuizMgr_GetParam(11, 0), 1);
    EXPECT_EQ(QuizMgr_GetParam(11, 0), 0) << "cleared by the query";
    QuizMgr_Event(11, 2, 0, 0);
    EXPECT_EQ(QuizMgr_GetParam(10, 0), 2);
    EXPECT_EQ(QuizMgr_GetParam(1, 2), 5);
    EXPECT_EQ(QuizMgr_GetParam(2, 4), -10);
    EXPECT_EQ(QuizMgr_GetParam(3, 43), 0);
    EXPECT_EQ(QuizMgr_GetParam(3, 41), 1);
    QuizMgr_Event(0, 0, 0, 0);
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 1);
}

TEST_F(QuizEvents, OneReactionPerFrameAndAFullQueueReplacesTheLast)
{
    // The queue has 32 rows. Requests 0 to 31 fill them, and request 32 overwrites row 31 instead
    // of being dropped or written past the end.
    for (int32_t i = 0; i < 33; i++) {
        QuizMgr_ReqCharaReaction(1, i, 0, 0);
    }
    EXPECT_EQ(m_env.Mgr()->m_aReactions[31][2], 32) << "the 33rd replaced the 32nd";
    m_env.Mgr()->Update();
    EXPECT_EQ(g_reqs.size(), 1u);
    m_env.Mgr()->Update();
    EXPECT_EQ(g_reqs.size(), 2u);
    // Column 0 marks a waiting row. Performed rows are cleared in place and the rest do not move
    // up, so after two updates row 2 is the first one waiting.
    EXPECT_EQ(m_env.Mgr()->m_aReactions[0][0], 0);
    EXPECT_EQ(m_env.Mgr()->m_aReactions[1][0], 0);
    EXPECT_EQ(m_env.Mgr()->m_aReactions[2][0], 1);
}

// Calls PerformReaction directly, so each case is checked without the queue and its limit of one
// reaction per frame.
TEST_F(QuizEvents, ReactionCodes)
{
    struct Case {
        int32_t my, rival, kind, slot18, type, a, b, c;
        std::vector<Req> want;
    } cases[] = {
        {70, 10, 0, 0, 0, 0, 0, 0, {{18, 3, 1230}}},
        {0, 20, 0, 0, 0, 0, 0, 0, {{18, 3, 1310}}},
        {0, 19, 0, 0, 0, 0, 0, 0, {{18, 3, 1100}}},
        {0, 0, 5, 0, 17, 3, 1, 0, {{21, 3, 3101 * 65536 + 3101}}},
        {0, 0, 0, 0, 10, 0, 1, 4, {{18, 4, 0}, {75, 1, 1100}}},
        {0, 0, 0, 0, 10, 0, 1, 12, {{18, 4, 0}, {75, 1, 1109}}},
        {0, 0, 0, 2, 40, 0, 0, 0, {{18, 5, 0}, {21, 2, 0}}},
        {0, 0, 0, 0, 40, 0, 0, 0, {}},
        {0, 0, 0, 2, 16, 1, 2, 0, {{21, 3, 1000 * 65536}}},
        {0, 0, 3, 0, 2, 5, -1, 0, {{18, 3, 1202}}},
    };
    // Each case sets the scores, the kind and the state of slot 18 before the call. Trailing by 20
    // gives 1310, by 19 still 1100. Some values pack two codes, the first times 65536 plus the
    // second. Type 40 sends its requests with slot 18 in state 2 and nothing with state 0.
    for (const Case& c : cases) {
        g_reqs.clear();
        g_my = c.my;
        g_rival = c.rival;
        g_kind = c.kind;
        g_slot18 = c.slot18;
        m_env.Mgr()->PerformReaction(c.type, c.a, c.b, c.c);
        EXPECT_EQ(g_reqs.size(), c.want.size()) << "type " << c.type;
        // Bounded by both sizes, so a wrong number of requests is reported above without reading
        // past either list.
        for (size_t i = 0; i < c.want.size() && i < g_reqs.size(); i++) {
            EXPECT_TRUE(g_reqs[i] == c.want[i])
                << "type " << c.type << ": " << g_reqs[i].slot << " " << g_reqs[i].action << " " << g_reqs[i].value;
        }
    }
}

TEST_F(QuizEvents, SeatEffectTimer)
{
    // Answers 1 to query 15 for seat 2 alone, so exactly one seat gets an effect.
    QuizMgr_SetSubQuery([](int32_t cmd, int32_t seat, int32_t) { return cmd == 15 && seat == 2 ? 1 : 0; });
    m_env.Mgr()->m_iSeatEffectTimer = 0;
    m_env.Mgr()->Phase1Pre();
    EXPECT_TRUE(g_effects.empty()) << "0 never fires";
    // A timer of 1 runs out in the next Phase1Pre and fires once. The call after that adds
    // nothing, as 0 means idle.
    m_env.Mgr()->m_iSeatEffectTimer = 1;
    m_env.Mgr()->Phase1Pre();
    EXPECT_EQ(g_effects, std::vector<int32_t>({269}));
    m_env.Mgr()->Phase1Pre();
    EXPECT_EQ(g_effects.size(), 1u);
    // Removes the query function again so that later tests do not run with it.
    QuizMgr_SetSubQuery(nullptr);
}

TEST_F(QuizEvents, QuizTaskServices)
{
    static std::vector<int32_t> calls;
    calls.clear();
    QuizMgrLinks& l = QuizMgr_Links();
    l.taskState = [](PnTask*) { return int32_t(5); };
    l.taskEvent = [](PnTask*, int32_t t, int32_t a, int32_t b) {
        calls.insert(calls.end(), {t, a, b});
        return int32_t(9);
    };
    EXPECT_EQ(QuizMgr_HasQuizTask(), 0);
    EXPECT_EQ(QuizMgr_GetQuizState(), 0);
    // Without a task the call returns -1 and does not reach the link, whose answer would be 9.
    EXPECT_EQ(QuizMgr_CallTask(1, 2, 3), -1) << "no task";
    EXPECT_EQ(QuizMgr_PromotePendingTask(), 0) << "nothing waiting";
    PnTask* old = new PnTask(m_env.Mgr());
    PnTask* next = new PnTask(m_env.Mgr());
    // Both pointers are set by hand to stage a running task with a successor waiting.
    m_env.Mgr()->m_pQuizTask = old;
    m_env.Mgr()->m_pPendingTask = next;
    // Leaves an event value of 44 and an ended quiz behind. Promotion has to clear both, or the
    // new task would start with the old one's result.
    QuizMgr_Event(1, 44, 0, 0);
    QuizMgr_Event(0, 0, 0, 0);
    EXPECT_EQ(QuizMgr_PromotePendingTask(), 1);
    EXPECT_EQ(m_env.Mgr()->m_pQuizTask, next);
    EXPECT_EQ(m_env.Mgr()->m_pPendingTask, nullptr);
    // Promotion only moves the pointers; the old task remains a child of the manager.
    EXPECT_FALSE(old->IsKilled()) << "the previous task stays in the tree";
    EXPECT_EQ(QuizMgr_GetEventValue(), 0);
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 0);
    EXPECT_EQ(QuizMgr_HasQuizTask(), 1);
    EXPECT_EQ(QuizMgr_GetQuizState(), 5);
    EXPECT_EQ(QuizMgr_CallTask(1, 2, 3), 9);
    EXPECT_EQ(calls, std::vector<int32_t>({1, 2, 3}));
}

int32_t g_survival, g_final, g_memberNo, g_rivalNo, g_quizNo, g_gameType;

TEST_F(QuizEvents, ParameterQueriesByRound)
{
    QuizMgrLinks& l = QuizMgr_Links();
    l.battleSurvival = [] { return g_survival; };
    l.finalRound = [] { return g_final; };
    l.myMemberNo = [] { return g_memberNo; };
    l.vsRivalNo = [] { return g_rivalNo; };
    l.quizNo = [] { return g_quizNo; };
    l.gameType = [] { return g_gameType; };
    // A local object, so g_pGameParam has to be cleared before the function returns.
    GameParam params;
    params.HayaoshiAnsNum_Tbl[0][1] = 3;
    params.HayaoshiAnsNum_Tbl[0][4] = 7;
    params.HayaoshiAnsNumUpset_Tbl[0][1] = 4;
    g_pGameParam = &params;
    // Type 4 reads the answer count from the tables. In survival the count is subtracted: 3 - 0 =
    // 3, while 3 - 3 = 0 is out of range and becomes 2. Outside survival it is ignored. The final
    // takes the upset table's 4, and kinds 28 and 5 get 2.
    struct Case {
        int32_t survival, final, count, type, kind, want;
    } cases[] = {
        {1, 0, 0, 4, 20, 3}, {1, 0, 3, 4, 20, 2}, // 3 - 3 = 0 lies outside 1-4
        {0, 0, 1, 4, 20, 3}, {0, 1, 1, 4, 20, 4}, {0, 0, 1, 4, 28, 2}, {0, 0, 1, 4, 5, 2},
        {1, 0, 1, 5, 0, 2},  {1, 0, 0, 5, 0, 3},  {0, 0, 0, 5, 0, 2},
    };
    for (const Case& c : cases) {
        g_survival = c.survival;
        g_final = c.final;
        QuizMgr_SetSurvivalCount(c.count);
        EXPECT_EQ(QuizMgr_GetParam(c.type, c.kind), c.want)
            << "type " << c.type << " kind " << c.kind << " survival " << c.survival << " count " << c.count;
    }
    g_pGameParam = nullptr;
    g_survival = 0;
    // Quiz 3 is odd and member 0 is below rival 1, which gives 1. Raising the member number to 2
    // turns the answer to 0.
    g_quizNo = 3;
    g_memberNo = 0;
    g_rivalNo = 1;
    EXPECT_EQ(QuizMgr_GetParam(0, 1), 1) << "odd quiz and the lower member number";
    g_memberNo = 2;
    EXPECT_EQ(QuizMgr_GetParam(0, 5), 0);
    EXPECT_EQ(QuizMgr_GetParam(0, 2), -1);
    g_gameType = 0;
    EXPECT_EQ(QuizMgr_GetParam(12, 0), 2);
    g_gameType = 6;
    EXPECT_EQ(QuizMgr_GetParam(12, 0), 0);
    // Survival is checked with game type 6 still set, so it takes precedence over the 0 that this
    // type gave before.
    g_survival = 1;
    EXPECT_EQ(QuizMgr_GetParam(12, 0), 1);
    EXPECT_EQ(QuizMgr_GetParam(13, 0), -1);
}

// A sub object that allows score reactions (query 15 answers 0) and counts its commands.
class AllowingSub : public CQuizSubMgr {
public:
    using CQuizSubMgr::CQuizSubMgr;
    // Returns the sum of its arguments, so 6 for (1, 2, 3) shows that all three were passed on.
    int32_t Command(int32_t cmd, int32_t a, int32_t b) override { return cmd + a + b; }
    int32_t Query(int32_t cmd, int32_t, int32_t) override { return cmd == 15 || cmd == 38 ? 0 : 7; }
};
int32_t g_subClass = -1, g_subKind = -1;
int32_t g_scores[4];

// Each kind is mapped to a subclass, and several kinds can share one. Commands and queries go to
// the current sub object and give -1 when there is none.
TEST_F(QuizEvents, SubObjectsFollowTheKind)
{
    QuizMgr_Links().createSubObject = [](int32_t subClass, int32_t kind, PnTask* parent) -> CQuizSubMgr* {
        g_subClass = subClass;
        g_subKind = kind;
        return new AllowingSub(parent);
    };
    EXPECT_EQ(QuizMgr_SubQuery(15, 0, 0), -1) << "no sub object";
    EXPECT_EQ(QuizMgr_SubCommand(1, 2, 3), -1);
    const int32_t kClasses[][2] = {{2, QUIZSUB_BAKUHA},      {10, QUIZSUB_TECHNICAL}, {22, QUIZSUB_KACHIKOSHI},
                                   {40, QUIZSUB_KACHIKOSHI}, {27, QUIZSUB_YAMAWAKE},  {34, QUIZSUB_PAIR_BAKUHA},
                                   {0, QUIZSUB_PLAIN},       {41, QUIZSUB_PLAIN}};
    for (const auto& c : kClasses) {
        EXPECT_EQ(QuizMgr_CreateSubObject(c[0]), 1);
        EXPECT_EQ(g_subClass, c[1]) << c[0];
        EXPECT_EQ(g_subKind, c[0]);
    }
    // This is the object made for kind 41, the last of the loop. It is kept to see that creating
    // the next one kills it.
    CQuizSubMgr* first = m_env.Mgr()->m_pSubMgr;
    QuizMgr_CreateSubObject(16);
    EXPECT_TRUE(first->IsKilled()) << "one sub object at a time";
    EXPECT_EQ(QuizMgr_SubCommand(1, 2, 3), 6);
    EXPECT_EQ(QuizMgr_SubQuery(13, 0, 0), 7);
    EXPECT_EQ(QuizMgr_DeleteSubObject(), 1);
    EXPECT_EQ(QuizMgr_SubQuery(13, 0, 0), -1);
}

TEST_F(QuizEvents, FourPlayerReactionsAgainstTheAverage)
{
    QuizMgrLinks& l = QuizMgr_Links();
    l.gameType = [] { return int32_t(6); };
    l.roundQuizKind = [] { return int32_t(16); };
    l.finalRound = [] { return g_final; };
    l.memberScore = [](int32_t m) { return g_scores[m]; };
    g_final = 0;
    // Turns the recorded requests into slot * 10000 + value, so slot 70 with 1600 reads 701600. It
    // also empties the record, so each check sees the requests of its own call.
    auto codes = [&] {
        std::vector<int32_t> v;
        for (const Req& r : g_reqs) {
            EXPECT_EQ(r.action, 3);
            v.push_back(r.slot * 10000 + r.value);
        }
        g_reqs.clear();
        return v;
    };
    QuizMgr_SetCharaReactionByScore(0);
    EXPECT_EQ(codes(), std::vector<int32_t>({701600, 711600, 721600, 731600})) << "moment 0 outside the final";
    EXPECT_EQ(m_env.Mgr()->m_iSeatEffectTimer, 1);

    // Seat 0 leads the others' average by 40 - 20 = 20, the smallest lead that counts. Seat 1
    // faces (40 + 20 + 20) / 3, about 26.7, and gets the plain 1100.
    const int32_t kScores[4] = {40, 20, 20, 20};
    memcpy(g_scores, kScores, sizeof(g_scores));
    QuizMgr_SetCharaReactionByScore(1);
    EXPECT_EQ(codes(), std::vector<int32_t>({708000, 718000, 728000, 738000})) << "no sub object allowing them";

    QuizMgr_Links().createSubObject = [](int32_t, int32_t, PnTask* parent) -> CQuizSubMgr* {
        return new AllowingSub(parent);
    };
    QuizMgr_CreateSubObject(16);
    QuizMgr_SetCharaReactionByScore(1);
    std::vector<int32_t> got = codes();
    ASSERT_EQ(got.size(), 4u);
    // Two codes are accepted because either may be sent for a lead.
    EXPECT_TRUE(got[0] == 701200 || got[0] == 701210) << got[0] << ": leads the others' average by exactly 20";
    EXPECT_EQ(got[1], 711100);
    g_scores[0] = 39;
    QuizMgr_SetCharaReactionByScore(1);
    EXPECT_EQ(codes()[0], 701100) << "by 19";
    g_final = 1;
    // A lead of 2 counts as 2 * 10 = 20 in the final and so just reaches the limit.
    g_scores[0] = 22;
    QuizMgr_SetCharaReactionByScore(1);
    got = codes();
    EXPECT_TRUE(got[0] == 701200 || got[0] == 701210) << "the final round counts ten times";
}

TEST_F(QuizEvents, DoublesFinalWithPairFlagsComesBackNextFrame)
{
    static std::vector<int32_t> touched;
    touched.clear();
    QuizMgrLinks& l = QuizMgr_Links();
    l.gameType = [] { return int32_t(7); };
    l.finalRound = [] { return int32_t(1); };
    l.pairFlags = [] { return int32_t(1); };
    l.charaTouchEnable = [](int32_t seat, int32_t on) { touched.push_back(seat * 10 + on); };
    // The first call sends each seat a plain reaction and sets the timer to 1; the pair reactions
    // follow in the next Phase1Pre.
    QuizMgr_SetCharaReactionByScore(1);
    ASSERT_EQ(g_reqs.size(), 4u);
    for (const Req& r : g_reqs) {
        EXPECT_EQ(r.value, 8000) << "no sub object";
    }
    EXPECT_EQ(m_env.Mgr()->m_iScoreReactionTimer, 1);
    g_reqs.clear();
    m_env.Mgr()->Phase1Pre();
    // Twelve requests are three for each of four seats. The last value, 6295256, is 96 * 65536 +
    // 3800 written out, the same as for the first seat.
    ASSERT_EQ(g_reqs.size(), 12u);
    EXPECT_TRUE(g_reqs[0] == (Req{70, 4, 0}));
    EXPECT_TRUE(g_reqs[1] == (Req{97, 1, 0}));
    EXPECT_TRUE(g_reqs[2] == (Req{97, 3, 96 * 65536 + 3800}));
    EXPECT_TRUE(g_reqs[11] == (Req{100, 3, 6295256}));
    // Seat * 10 + on: touch is switched on for seats 0 to 3 in order.
    EXPECT_EQ(touched, std::vector<int32_t>({1, 11, 21, 31}));
    EXPECT_EQ(m_env.Mgr()->m_iScoreReactionTimer, 0);
}

TEST_F(QuizEvents, RivalKinds)
{
    static int32_t type, flag;
    QuizMgr_Links().rivalPlayerType = [] { return type; };
    QuizMgr_Links().rivalFakeHuman = [](int32_t* f) {
        *f = flag;
        return int32_t(1);
    };
    static float rows[1][96] = {};
    // Word 6 of the CPU row decides whether the rival is special: 999 makes it so for types 0 and
    // 3, but not for type 2.
    rows[0][6] = 999;
    CpuParam_SetRows(rows, 1);
    struct Case {
        int32_t type, flag, fake, special;
    } cases[] = {{3, 1, 1, 1}, {0, 1, 1, 1}, {2, 1, 0, 0}, {3, 0, 0, 1}};
    for (const Case& c : cases) {
        type = c.type;
        flag = c.flag;
        EXPECT_EQ(QuizMgr_IsRivalFakeHuman(), c.fake) << c.type << " " << c.flag;
        EXPECT_EQ(QuizMgr_IsRivalSpecialCpu(), c.special) << c.type;
    }
    // The row is changed after it was set and the answer follows, so the rows are read in place.
    // They must stay alive until they are detached below.
    rows[0][6] = 5;
    EXPECT_EQ(QuizMgr_IsRivalSpecialCpu(), 0);
    CpuParam_SetRows(nullptr, 0);
}

TEST_F(QuizEvents, TodaysQuizFillsAQuestion)
{
    static int32_t rebuilt;
    // Stands in for the rebuilding of the question. The record is just an int holding the valid
    // flag, so the test can switch it while it is attached.
    QuizMgr_Links().copyTodaysQuiz = [](void* record, int32_t n, QuizTodaysCopy* out) {
        rebuilt = n;
        out->valid = *static_cast<int32_t*>(record);
        out->question = "Q";
        out->threeChoices = 0;
        out->flags = 0x40;
        out->subTextKind = 3;
        out->subText = "SUB";
        out->choiceText[0] = "A";
        out->choiceText[1] = "B";
        out->imageNo[1] = 4;
        out->value[1] = 8;
        // Counts from 1, so 2 marks the choice at index 1 as correct.
        out->correct = 2;
        return int32_t(1);
    };
    CQuizQuestion q;
    EXPECT_EQ(q.LoadTodaysQuiz(0), 0) << "no record";
    int32_t valid = 0;
    // The manager keeps a pointer to this local, so setting valid to 1 later takes effect without
    // attaching it again.
    QuizMgr_SetTodaysQuizData(&valid);
    EXPECT_EQ(q.LoadTodaysQuiz(0), 0) << "an invalid record";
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
    // Ending the quiz drops the pointer before the local it points to goes out of scope.
    QuizMgr_Event(0, 0, 0, 0);
    EXPECT_EQ(QuizMgr_GetTodaysQuizData(), nullptr) << "the quiz end detaches it";
}

} // namespace
