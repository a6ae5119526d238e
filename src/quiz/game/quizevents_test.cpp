// quizevents_test.cpp -- quiz events and scores, parameter queries and the character reactions
#include <gtest/gtest.h>
#include <memory>

#include <vector>

#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chreffect.h"
#include "displays/chara/chrmgr.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "game/gamemgr_testing.h"
#include "game/partysession_testing.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizbase.h"
#include "quizdata/quiz_testing.h"
#include "render/effects/effects_testing.h"
#include "render/effects/postfilter.h"
#include "testing/quizscreenkit.h"

namespace {

using quiztest::QuizEnv;

// One recorded screen request. value keeps just the first parameter word, so comparing two records
// says nothing about the other words.
struct Req {
    int32_t slot, action, value;
    bool operator==(const Req& o) const { return slot == o.slot && action == o.action && value == o.value; }
};
// Lives at namespace scope because the hook lambda captures nothing: the hook appends here and the
// tests read and empty it.
std::vector<Req> g_reqs;
// The hook that was installed before the test; TearDown puts it back so that recording ends with
// the test.
ScrDspRequestHook g_oldHook;

// A quiz mode that records the manager's events and answers them with its own value.
class RecordingMode : public CQuizBase {
public:
    // State 5 differs from the 0 reported without a task, so QuizTaskServices can tell that the
    // state was read from this mode.
    RecordingMode(PnTask* parent, int32_t answer) : CQuizBase(parent, 0, 0, 0), m_answer(answer) { m_iState = 5; }
    int32_t OnEvent(int32_t type, int32_t a, int32_t b) override
    {
        // Stored flat, three numbers per event, so a single event compares as {type, a, b} and a
        // second one would show up as extra length.
        events.insert(events.end(), {type, a, b});
        // The answer decides what the manager does next: after -1 a score event still changes the
        // score, after 0 it counts as taken and the score stays.
        return m_answer;
    }
    std::vector<int32_t> events;

private:
    int32_t m_answer;
};

// The game half over the stand-ins of the game, the match managers and the screens: a
// one-against-one match exists; the quiz screen's requests and the seats' effects are recorded.
class QuizEvents : public ::testing::Test {
protected:
    // Runs after the members are built, so the quiz manager made by m_env already exists here,
    // while the game and the match manager are still to be made.
    void SetUp() override
    {
        g_reqs.clear();
        m_game = std::make_unique<gametest::ScopedGame>();
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        // From here on a request lands in g_reqs whether or not a quiz screen manager exists,
        // which is what lets most tests run without one.
        g_oldHook = ScrDspMgr_SetRequestHook([](const ScrDspRequestCall& c) {
            g_reqs.push_back({c.slot, c.action, c.words[0]});
        });
        ChrMgr_Create(new PnTask(&m_chara));
        ChrEffect_Create(new PnTask(&m_chara));
    }
    // The effects asked for since the last call, as seat * 100 + id.
    static std::vector<int32_t> Effects()
    {
        std::vector<int32_t> out;
        for (int32_t s = 0; s < 4; s++) {
            // A reference, so that the reset below clears the seat's request in place and a second
            // call returns nothing new. Seat 2 asking for effect 69 reads as 2 * 100 + 69 = 269.
            int32_t& id = ChrEffect_Get()->m_aiRequested[s];
            if (id != CHR_EFFECT_NONE) {
                out.push_back(s * 100 + id);
            }
            id = CHR_EFFECT_NONE;
        }
        return out;
    }
    PnTaskSystem m_chara; // the game root's character manager and effects
    void TearDown() override
    {
        ScrDspMgr_SetRequestHook(g_oldHook);
        ScrDspMgr_Delete();
        ChrEffect_Delete();
        ChrMgr_ClearAll();
        *CharaTouch_State() = CharaTouchState{};
        // Ends the tutorial that ParameterQueriesByRound starts; left running it would suppress
        // the format override in later tests.
        tuttest::Run(0, -1);
        m_mgr2.reset();
        m_mgr.reset();
        m_game.reset();
    }
    CGame& G() { return **m_game; }
    // The rival of the VS: a copy of the record in seat 1, or none.
    void SetRival(const CPlayerData* rival)
    {
        // Set in both cases, so a call with null also removes the rival of an earlier call. Seat
        // 1's record is then left as it was and just the seat number says that nobody is there.
        G().m_RivalSeat = rival != nullptr ? 1 : -1;
        if (rival != nullptr) {
            G().m_Seat[1] = *rival;
        }
    }
    std::unique_ptr<gametest::ScopedGame> m_game;
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr; // a one-against-one match exists
    CQuizPlayMgr* Mgr() { return static_cast<CQuizPlayMgr*>(m_env.Mgr()); }
    // Replaces the sub object (tests of the rules that ask it).
    void SetSub(CQuizSubMgr* sub)
    {
        // The present sub object has to go through the manager's own delete first; overwriting the
        // pointer alone would lose track of it.
        QuizMgr_DeleteSubObject();
        Mgr()->m_pSubMgr = sub;
    }
    // The four-player match manager (made when first asked for, of the game's type then).
    gametest::ScopedGameMgr2& Match()
    {
        // Set m_GameType before the first call: later calls return the same object, so a type
        // changed afterwards does not remake it.
        if (m_mgr2 == nullptr) {
            m_mgr2 = std::make_unique<gametest::ScopedGameMgr2>();
        }
        return *m_mgr2;
    }
    std::unique_ptr<gametest::ScopedGameMgr2> m_mgr2;
    // The quiz screen with its camera slot 18 running (state 1) or paused (2), or without a
    // manager (0); its requests stay out of the record.
    void Slot18(int32_t state)
    {
        // Starts from no manager each time, so a pause left by an earlier call cannot carry over
        // into the state asked for.
        ScrDspMgr_Delete();
        if (state != 0) {
            ScrDspMgr_Create(Mgr());
            const int32_t words[5] = {};
            // The start has to come before the pause, as state 2 means a slot that is running and
            // then held.
            ScrDspMgr_Request(DSP_CAMERA_QZ, SCRDSP_START, words);
            if (state == 2) {
                ScrDspMgr_Request(DSP_CAMERA_QZ, SCRDSP_PAUSE, words);
            }
        }
        // The hook saw the setup requests too. This empties the whole record, so call Slot18
        // before the action under test, not after it.
        g_reqs.clear();
    }
    // Declared before m_env, so the banks are built before the quiz manager and destroyed after
    // it.
    wztest::QuizScreenBanks m_banks;
    // Makes the quiz manager through QuizMgr_Create. As a member it outlives TearDown, which can
    // therefore still use the manager.
    QuizEnv m_env{QuizMgr_Create};
};

TEST_F(QuizEvents, ScoreEventsAndQueries)
{
    // Scaled points are cut down to whole numbers: 1 becomes 1, 2 becomes 3 and 3 becomes 4 (from
    // 4.5). The expected totals below build on each other, so the order of the events matters.
    QuizMgr_SetScoreScale(1.5f);
    QuizMgr_Event(2, 1, 0, 3);
    EXPECT_EQ(QuizMgr_GetParam(6, 0), 1) << "1 x 1.5 truncated";
    EXPECT_EQ(GameMgr_GetMyScore(), 0) << "no score changed";
    QuizMgr_Event(2, 3, 0, 0);
    EXPECT_EQ(GameMgr_GetMyScore(), 4) << "no task: own score + scaled";
    // With 4 as the last argument the 3 points are added as they are: 4 + 3 = 7, where scaling
    // would have given 8.
    QuizMgr_Event(2, 3, 0, 4);
    EXPECT_EQ(GameMgr_GetMyScore(), 7) << "fourth 4: unscaled";
    QuizMgr_Event(3, 2, 0, 1);
    EXPECT_EQ(GameMgr_GetRivalScore(), 3) << "the rival's, scaled";
    // Answers -1, so the event is offered to the mode first and then still scored: 7 + 3 = 10. The
    // mode sees the raw 2 points, not the scaled 3.
    auto* mode = new RecordingMode(Mgr(), -1);
    Mgr()->m_pQuizTask = mode;
    QuizMgr_Event(2, 2, 0, 1);
    EXPECT_EQ(mode->events, std::vector<int32_t>({7, 2, 1}));
    EXPECT_EQ(GameMgr_GetMyScore(), 10) << "the mode did not take it: the score";
    // Answers 0, which claims the event. The rival's score stays at 3 instead of rising to 6.
    auto* taking = new RecordingMode(Mgr(), 0);
    Mgr()->m_pQuizTask = taking;
    QuizMgr_Event(3, 2, 0, 1);
    EXPECT_EQ(taking->events, std::vector<int32_t>({8, 2, 1}));
    EXPECT_EQ(GameMgr_GetRivalScore(), 3) << "the mode took it";
    Mgr()->m_pQuizTask = nullptr;
    // Event 7 raises a flag that reading parameter 11 takes down again, so a caller gets the 1
    // once.
    QuizMgr_Event(7, 0, 0, 0);
    EXPECT_EQ(QuizMgr_GetParam(11, 0), 1);
    EXPECT_EQ(QuizMgr_GetParam(11, 0), 0) << "cleared by the query";
    QuizMgr_Event(11, 2, 0, 0);
    EXPECT_EQ(QuizMgr_GetParam(10, 0), 2);
    EXPECT_EQ(QuizMgr_GetParam(1, 2), 5);
    EXPECT_EQ(QuizMgr_GetParam(2, 4), -10);
    EXPECT_EQ(QuizMgr_GetParam(3, 43), 0);
    EXPECT_EQ(QuizMgr_GetParam(3, 41), 1);
    // Today's quiz has to be attached before the end event, or the null check afterwards would
    // prove nothing.
    int32_t record = 1;
    QuizMgr_SetTodaysQuizData(&record);
    QuizMgr_Event(0, 0, 0, 0);
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 1);
    EXPECT_EQ(QuizMgr_GetTodaysQuizData(), nullptr) << "the quiz end detaches today's quiz";
}

TEST_F(QuizEvents, OneReactionPerFrameAndAFullQueueReplacesTheLast)
{
    // The queue has 32 entries and i runs from 0 to 32, one request too many. The last request
    // overwrites entry 31 rather than being dropped, so that entry's first argument is 32 and not
    // 31.
    for (int32_t i = 0; i < 33; i++) {
        QuizMgr_ReqCharaReaction(1, i, 0, 0);
    }
    EXPECT_EQ(Mgr()->m_aReactions[31][2], 32) << "the 33rd replaced the 32nd";
    // An update performs one waiting entry, in order, and zeroes its first word. The entries are
    // not moved up: after two updates entries 0 and 1 are empty and the third request still sits
    // at index 2.
    Mgr()->Update();
    EXPECT_EQ(g_reqs.size(), 1u);
    Mgr()->Update();
    EXPECT_EQ(g_reqs.size(), 2u);
    EXPECT_EQ(Mgr()->m_aReactions[0][0], 0);
    EXPECT_EQ(Mgr()->m_aReactions[1][0], 0);
    EXPECT_EQ(Mgr()->m_aReactions[2][0], 1);
}

TEST_F(QuizEvents, ReactionCodes)
{
    // Type 0 compares the scores: 0 against 20 is far enough behind for 1310, while 0 against 19
    // stays at 1100. Types 16 and 17 show a value packed from two halves, the upper one times
    // 65536. Type 40 sends its two requests when slot 18 is paused and none when there is no
    // screen.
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
    for (const Case& c : cases) {
        g_reqs.clear();
        GameMgr_SetMyScore(c.my);
        GameMgr_SetRivalScore(c.rival);
        (*m_mgr)->m_QuizType = c.kind;
        // Has to come before the reaction because it empties the record. With state 0 there is no
        // screen manager, yet the requests are still recorded by the hook.
        Slot18(c.slot18);
        // Called directly, past the queue, so all requests of the reaction are there at once
        // without an update.
        Mgr()->PerformReaction(c.type, c.a, c.b, c.c);
        EXPECT_EQ(g_reqs.size(), c.want.size()) << "type " << c.type;
        // Bounded by both sizes, so a wrong count is reported by the check above without reading
        // past the end of either list.
        for (size_t i = 0; i < c.want.size() && i < g_reqs.size(); i++) {
            EXPECT_TRUE(g_reqs[i] == c.want[i])
                << "type " << c.type << ": " << g_reqs[i].slot << " " << g_reqs[i].action << " " << g_reqs[i].value;
        }
    }
}

TEST_F(QuizEvents, ReactionsReachTheCharactersAndTheFilter)
{
    // The 1 is a marker: a seat that the reaction resets turns to 0. Seat 2 is set up the same way
    // as a control and has to keep its 1.
    for (int32_t s = 0; s < 3; s++) {
        ChrMgr_SetCharacter(s, nullptr);
        ChrMgr_GetAvatar(s)->m_iLastExpression = 1;
    }
    Mgr()->PerformReaction(13, 0, 0, 0);
    EXPECT_EQ(ChrMgr_GetAvatar(0)->m_iLastExpression, 0) << "seats 0 and 1 back to the neutral set";
    EXPECT_EQ(ChrMgr_GetAvatar(1)->m_iLastExpression, 0);
    EXPECT_EQ(ChrMgr_GetAvatar(2)->m_iLastExpression, 1);
    EXPECT_TRUE(g_reqs.back() == (Req{18, 3, 1600}));

    // The sex byte of the own player's or the rival's character record picks the motion.
    CPlayerData me, rival;
    // Argument 0 asks for the own player, 1 for the rival. Sex 1 leads to the 42xx motions; a
    // missing rival, or one with a record as constructed, leads to 44xx. The last digit is the
    // argument plus one, so the rival with a copy of this record gives 4202.
    me.m_ICCardData.m_ICChrData.Sex = 1;
    G().m_MyPlayerData = me;
    struct Case {
        int32_t a;
        CPlayerData* rival;
        int32_t want;
    } cases[] = {{0, nullptr, 4201}, {1, nullptr, 4402}, {1, &rival, 4402}, {1, &me, 4202}};
    for (const Case& c : cases) {
        SetRival(c.rival);
        g_reqs.clear();
        Mgr()->PerformReaction(24, c.a, 0, 0);
        ASSERT_EQ(g_reqs.size(), 1u);
        EXPECT_TRUE(g_reqs[0] == (Req{18, 3, c.want})) << c.a << ": " << g_reqs[0].value;
    }

    // Reaction 15 switches the post filter off.
    rendertest::EffectsRig rig{true, false};
    PostFilter_SetMode(2);
    PostFilter_Start();
    // Confirms that the filter is really on first; otherwise the -1 after the reaction could be
    // there from the start.
    ASSERT_EQ(PostFilter_GetMode(), 2);
    Mgr()->PerformReaction(15, 0, 0, 0);
    EXPECT_EQ(PostFilter_GetMode(), -1);
}

TEST_F(QuizEvents, SeatEffectTimer)
{
    // Stands in for a sub object and answers 1 for seat 2 alone, so exactly one seat should get an
    // effect.
    QuizMgr_SetSubQuery([](int32_t cmd, int32_t seat, int32_t) { return cmd == 15 && seat == 2 ? 1 : 0; });
    Mgr()->m_iSeatEffectTimer = 0;
    Mgr()->Phase1Pre();
    EXPECT_TRUE(Effects().empty()) << "0 never fires";
    // A timer of 1 runs out in the next Phase1Pre and fires once. It then rests at 0, which means
    // idle, so the call after that asks for nothing.
    Mgr()->m_iSeatEffectTimer = 1;
    Mgr()->Phase1Pre();
    EXPECT_EQ(Effects(), std::vector<int32_t>({269}));
    Mgr()->Phase1Pre();
    EXPECT_TRUE(Effects().empty());
    // Takes the substitute query out again, so that it does not answer for later tests.
    QuizMgr_SetSubQuery(nullptr);
}

TEST_F(QuizEvents, QuizTaskServices)
{
    EXPECT_EQ(QuizMgr_HasQuizTask(), 0);
    EXPECT_EQ(QuizMgr_GetQuizState(), 0);
    EXPECT_EQ(QuizMgr_CallTask(1, 2, 3), -1) << "no task";
    EXPECT_EQ(QuizMgr_PromotePendingTask(), 0) << "nothing waiting";
    // A plain task on purpose: it can occupy the current slot but has no OnEvent, so CallTask has
    // to answer -1 just as with no task at all.
    PnTask* old = new PnTask(Mgr());
    auto* next = new RecordingMode(Mgr(), 9);
    Mgr()->m_pQuizTask = old;
    Mgr()->m_pPendingTask = next;
    EXPECT_EQ(QuizMgr_CallTask(1, 2, 3), -1) << "a task that is no quiz mode takes nothing";
    // The waiting mode gets the event as type 0 with the value 6, although it is not the current
    // task yet.
    QuizMgr_Event(5, 6, 0, 0);
    EXPECT_EQ(next->events, std::vector<int32_t>({0, 6, 0})) << "event 5 goes to the waiting task";
    next->events.clear();
    QuizMgr_Event(1, 44, 0, 0);
    // Event 0 marks the quiz as ended, so the 0 read from QuizMgr_IsQuizEnd after the promotion
    // shows that the promotion clears the mark for the new task.
    QuizMgr_Event(0, 0, 0, 0);
    EXPECT_EQ(QuizMgr_PromotePendingTask(), 1);
    EXPECT_EQ(Mgr()->m_pQuizTask, next);
    EXPECT_EQ(Mgr()->m_pPendingTask, nullptr);
    EXPECT_FALSE(old->IsKilled()) << "the previous task stays in the tree";
    EXPECT_EQ(QuizMgr_GetEventValue(), 0);
    EXPECT_EQ(QuizMgr_IsQuizEnd(), 0);
    EXPECT_EQ(QuizMgr_HasQuizTask(), 1);
    EXPECT_EQ(QuizMgr_GetQuizState(), 5);
    // The 9 is the mode's own answer handed back, and the three arguments reach it unchanged.
    EXPECT_EQ(QuizMgr_CallTask(1, 2, 3), 9);
    EXPECT_EQ(next->events, std::vector<int32_t>({1, 2, 3}));
}

// The answer side the score-add shows is the running mode's result: its own side (1) or the
// rival's (2); nobody (3), time up (4) and no result show none. A question started clears it, and
// without the manager there is none.
TEST_F(QuizEvents, TheAnswerSideIsTheModesResultForTheOwnOrTheRivalSide)
{
    auto* mode = new RecordingMode(Mgr(), 0);
    Mgr()->m_pQuizTask = mode;
    // Pairs of the mode's result and the side expected for it.
    const int32_t sides[][2] = {{1, 1}, {2, 2}, {3, 0}, {4, 0}, {0, 0}};
    for (const auto& c : sides) {
        mode->SetQuizResult(c[0]);
        EXPECT_EQ(QuizMgr_GetAnswerSide(), c[1]) << "result " << c[0];
    }
    // Sets a result that would show side 2, so the 0 after the start can come just from the start
    // having cleared it.
    mode->SetQuizResult(2);
    ASSERT_EQ(QuizMgr_QuizStart(), 1);
    EXPECT_EQ(QuizMgr_GetAnswerSide(), 0) << "the next question";
    // A result that would show side 1, so the 0 below is due to the missing manager. The pointer
    // is put back afterwards because the fixture still needs its manager for the teardown.
    mode->SetQuizResult(1);
    CQuizMgr* const kept = g_pQuizMgr;
    g_pQuizMgr = nullptr;
    EXPECT_EQ(QuizMgr_GetAnswerSide(), 0) << "no manager";
    g_pQuizMgr = kept;
}

TEST_F(QuizEvents, ParameterQueriesByRound)
{
    CGame& game = G();
    Match();
    GameParam params;
    params.HayaoshiAnsNum_Tbl[0][1] = 3;
    params.HayaoshiAnsNum_Tbl[0][4] = 7;
    params.HayaoshiAnsNumUpset_Tbl[0][1] = 4;
    // Points the global at a local object, so it has to be set back to null before the test ends.
    g_pGameParam = &params;
    // The count is subtracted in survival but ignored outside it: with count 1 and survival 0 the
    // table's 3 stays 3. The final reads the upset table and gives 4. In the type 5 rows, 3 comes
    // from survival with count 0, and the others give 2.
    struct Case {
        int32_t survival, final, count, type, kind, want;
    } cases[] = {
        {1, 0, 0, 4, 20, 3}, {1, 0, 3, 4, 20, 2}, // 3 - 3 = 0 lies outside 1-4
        {0, 0, 1, 4, 20, 3}, {0, 1, 1, 4, 20, 4}, {0, 0, 1, 4, 28, 2}, {0, 0, 1, 4, 5, 2},
        {1, 0, 1, 5, 0, 2},  {1, 0, 0, 5, 0, 3},  {0, 0, 0, 5, 0, 2},
    };
    for (const Case& c : cases) {
        game.m_BattleType = c.survival;
        Match().SetFinal(c.final != 0);
        QuizMgr_SetSurvivalCount(c.count);
        EXPECT_EQ(QuizMgr_GetParam(c.type, c.kind), c.want)
            << "type " << c.type << " kind " << c.kind << " survival " << c.survival << " count " << c.count;
    }
    g_pGameParam = nullptr;
    game.m_BattleType = 0;
    (*m_mgr)->m_QuizNo = 3;
    ptssntest::NoPartySession noParty; // so the game's own member stands
    game.m_MyMemberNo = 0;
    game.m_VsTable[0].w[3] = 1;
    EXPECT_EQ(QuizMgr_GetParam(0, 1), 1) << "odd quiz and the lower member number";
    game.m_MyMemberNo = 2;
    EXPECT_EQ(QuizMgr_GetParam(0, 5), 0);
    EXPECT_EQ(QuizMgr_GetParam(0, 2), -1);
    // Parameter 12 depends on two fields: game type 0 gives 2, while type 6 gives 0 with battle
    // type 0 and 1 with battle type 1.
    game.m_GameType = 0;
    EXPECT_EQ(QuizMgr_GetParam(12, 0), 2);
    game.m_GameType = 6;
    EXPECT_EQ(QuizMgr_GetParam(12, 0), 0);
    game.m_BattleType = 1;
    EXPECT_EQ(QuizMgr_GetParam(12, 0), 1);
    EXPECT_EQ(QuizMgr_GetParam(13, 0), -1);
    // The override is set and read back before the tutorial starts, so the 0 that follows is the
    // tutorial hiding it and not an override that was never there.
    QuizMgr_Event(11, 3, 0, 0);
    EXPECT_EQ(QuizMgr_GetParam(10, 0), 3);
    tuttest::Run(1, 20);
    EXPECT_EQ(QuizMgr_GetParam(10, 0), 0) << "no format override during a tutorial";
}

// A sub object that allows score reactions (query 15 answers 0) and counts its commands.
class AllowingSub : public CQuizSubMgr {
public:
    using CQuizSubMgr::CQuizSubMgr;
    // The sum shows that all three arguments arrived: 1 + 2 + 3 = 6.
    int32_t Command(int32_t cmd, int32_t a, int32_t b) override { return cmd + a + b; }
    // 7 stands apart from both the permitting 0 and the -1 of a missing sub object.
    int32_t Query(int32_t cmd, int32_t, int32_t) override { return cmd == 15 || cmd == 38 ? 0 : 7; }
};
TEST_F(QuizEvents, SubObjectsOneAtATime)
{
    EXPECT_EQ(QuizMgr_SubQuery(15, 0, 0), -1) << "no sub object";
    EXPECT_EQ(QuizMgr_SubCommand(1, 2, 3), -1);
    EXPECT_EQ(QuizMgr_CreateSubObject(22), 1);
    CQuizSubMgr* first = Mgr()->m_pSubMgr;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QuizMgr_SubQuery(13, 0, 0), 0) << "kind 22's sub-manager: the first reveal pattern";
    EXPECT_EQ(QuizMgr_SubQuery(40, 0, 0), -1) << "a code it does not handle";
    QuizMgr_CreateSubObject(16);
    // Reads the old object after its replacement, so this relies on a kill marking the task
    // without freeing it at once.
    EXPECT_TRUE(first->IsKilled()) << "one sub object at a time";
    EXPECT_NE(Mgr()->m_pSubMgr, first);
    SetSub(new AllowingSub(Mgr()));
    EXPECT_EQ(QuizMgr_SubCommand(1, 2, 3), 6);
    EXPECT_EQ(QuizMgr_SubQuery(13, 0, 0), 7);
    EXPECT_EQ(QuizMgr_DeleteSubObject(), 1);
    EXPECT_EQ(QuizMgr_SubQuery(13, 0, 0), -1);
}

TEST_F(QuizEvents, FourPlayerReactionsAgainstTheAverage)
{
    // Has to precede Match(), which builds the manager for the game type it finds.
    G().m_GameType = 6;
    Match();
    Match().SetQuiz(0, 0, 16);
    // Packs slot and value into one number and empties the record for the next step. Seats 0 to 3
    // use slots 70 to 73, so value 1600 for seat 0 reads 70 * 10000 + 1600 = 701600.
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
    // Moment 0 also arms the timer that SeatEffectTimer tests, so the effects follow in the next
    // Phase1Pre.
    EXPECT_EQ(Mgr()->m_iSeatEffectTimer, 1);

    // Seat 0 leads the others' average of 20 by 20, which just reaches the limit. Seat 1 has 20
    // against (40 + 20 + 20) / 3, about 26.7, and so gets the middle reaction 1100.
    const int32_t kScores[4] = {40, 20, 20, 20};
    Match().SetScores(kScores);
    QuizMgr_SetCharaReactionByScore(1);
    EXPECT_EQ(codes(), std::vector<int32_t>({708000, 718000, 728000, 738000})) << "no sub object allowing them";

    SetSub(new AllowingSub(Mgr()));
    QuizMgr_SetCharaReactionByScore(1);
    std::vector<int32_t> got = codes();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(got[0] == 701200 || got[0] == 701210) << got[0] << ": leads the others' average by exactly 20";
    EXPECT_EQ(got[1], 711100);
    Match().SetScore(0, 39);
    QuizMgr_SetCharaReactionByScore(1);
    EXPECT_EQ(codes()[0], 701100) << "by 19";
    Match().SetFinal(true);
    // A lead of 2 counts as 2 * 10 = 20 in the final and reaches the same limit, while outside the
    // final even 19 was too little.
    const int32_t kFinal[4] = {22, 20, 20, 20};
    Match().SetScores(kFinal);
    QuizMgr_SetCharaReactionByScore(1);
    got = codes();
    EXPECT_TRUE(got[0] == 701200 || got[0] == 701210) << "the final round counts ten times";
}

TEST_F(QuizEvents, DoublesFinalWithPairFlagsComesBackNextFrame)
{
    // The touch switches of a running character touch, every seat blocked.
    CharaTouchState& touch = *CharaTouch_State();
    touch = CharaTouchState{};
    touch.exists = 1;
    // Blocked beforehand, so the zeros at the end show that the delayed reaction lifted the block.
    std::fill(std::begin(touch.seatBlock), std::end(touch.seatBlock), 1);
    G().m_GameType = 7;
    Match();
    Match().SetFinal(true);
    Match().SetPairFlags(1);
    QuizMgr_SetCharaReactionByScore(1);
    // The first pass sends one request per seat and sets the timer to 1; the pair reaction itself
    // waits for the next Phase1Pre.
    ASSERT_EQ(g_reqs.size(), 4u);
    for (const Req& r : g_reqs) {
        EXPECT_EQ(r.value, 8000) << "no sub object";
    }
    EXPECT_EQ(Mgr()->m_iScoreReactionTimer, 1);
    g_reqs.clear();
    Mgr()->Phase1Pre();
    // Three requests for each of the four seats. Seat 0 uses slots 70 and 97, and the last
    // request, for seat 3, goes to slot 100.
    ASSERT_EQ(g_reqs.size(), 12u);
    EXPECT_TRUE(g_reqs[0] == (Req{70, 4, 0}));
    EXPECT_TRUE(g_reqs[1] == (Req{97, 1, 0}));
    EXPECT_TRUE(g_reqs[2] == (Req{97, 3, 96 * 65536 + 3800}));
    // The same packed value as for seat 0: 96 * 65536 + 3800 = 6295256.
    EXPECT_TRUE(g_reqs[11] == (Req{100, 3, 6295256}));
    EXPECT_EQ(std::vector<int32_t>(std::begin(touch.seatBlock), std::end(touch.seatBlock)),
              std::vector<int32_t>({0, 0, 0, 0}))
        << "every seat's touching allowed";
    EXPECT_EQ(Mgr()->m_iScoreReactionTimer, 0);
}

TEST_F(QuizEvents, RivalKinds)
{
    EXPECT_EQ(QuizMgr_IsRivalFakeHuman(), 0) << "no rival";
    CPlayerData& rival = G().m_Seat[1];
    G().m_RivalSeat = 1;
    // Static, so the rows outlive the calls that read them through CpuParam; they are unregistered
    // at the end of the test.
    static float rows[1][96] = {};
    rows[0][6] = 999;
    CpuParam_SetRows(rows, 1);
    // A fake human needs the flag as well as a fitting player type: 3 and 0 pass, 2 does not. The
    // special check ignores the flag but also turns type 2 down, although the row holds 999.
    struct Case {
        int32_t type, flag, fake, special;
    } cases[] = {{3, 1, 1, 1}, {0, 1, 1, 1}, {2, 1, 0, 0}, {3, 0, 0, 1}};
    for (const Case& c : cases) {
        rival.m_iPlayerType = c.type;
        rival.m_iFakeCpu = c.flag;
        EXPECT_EQ(QuizMgr_IsRivalFakeHuman(), c.fake) << c.type << " " << c.flag;
        EXPECT_EQ(QuizMgr_IsRivalSpecialCpu(), c.special) << c.type;
    }
    // The rival is still the last case, type 3, which was special a moment ago. Changing the row
    // from 999 to 5 is enough to turn that off.
    rows[0][6] = 5;
    EXPECT_EQ(QuizMgr_IsRivalSpecialCpu(), 0);
    CpuParam_SetRows(nullptr, 0);
}

} // namespace
