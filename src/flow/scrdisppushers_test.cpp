// scrdisppushers_test.cpp -- the match managers' display requests against the staging table: each
// owner's pushes in each of its modes (type, time, change type and the values the table fixes),
// taken from the real request queue in their order; and what the survival pushes do there: a
// drop-out of several seats, a round result the next round waits for, the touch a fall blocks and
// the next quiz gives back
#include <gtest/gtest.h>

#include "screens/flow/genreselect4p.h"

#include <climits>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "displays/ingame/standins_testing.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/answertable_testing.h"
#include "displays/widgets/charatouch.h"
#include "flow/gamemgr2_flow.h"
#include "flow/scrdispqueue.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/gamemgr_testing.h"
#include "game/party_testing.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "match/gamemgr2_scores.h"
#include "quizdata/quiz_testing.h"
#include "screens/notices/storefight/storefightmenu.h"
#include "screens/results/gamescreens.h"
#include "screens/results/roundresult_internal.h"

namespace {

using namespace partytest;

constexpr int32_t kSession = 0x3104;
constexpr int32_t X = INT32_MIN; // a value the table leaves to the manager

// The pattern quizzes' sub-manager: the pattern changes on question 2, to pattern 3.
int32_t PatternChangeOn2(int32_t command, int32_t, int32_t) { return command == 12 ? 2 : command == 13 ? 3 : -1; }

constexpr int32_t kPlain = 1000004; // a question of pack slot 1, not a flash report

// One expected request: type (time, change type; the leading values the table gives).
struct Req {
    // These three are compared exactly in each row; the values below are looser, since a row may
    // list fewer than five.
    int32_t type, time, chg;
    std::vector<int32_t> values;
};

// Prints each request with its five values, also those a row does not check, so that a failed row
// shows what its owner really pushed.
std::string Show(const std::vector<ScrDispRequest>& got)
{
    std::ostringstream s;
    for (const ScrDispRequest& r : got) {
        s << r.type << " (" << r.time << ", " << r.chgType << "; " << r.value[0] << ", " << r.value[1] << ", "
          << r.value[2] << ", " << r.value[3] << ", " << r.value[4] << ")  ";
    }
    return s.str();
}

// Compares a pushed request with a row's. Values left off the end are not checked and X skips one
// in the middle: {45, 60, 1, {X, 5}} accepts any first value, wants 5 as the second and ignores
// the other three.
bool Same(const ScrDispRequest& got, const Req& want)
{
    if (got.type != want.type || got.time != want.time || got.chgType != want.chg) {
        return false;
    }
    for (size_t i = 0; i < want.values.size() && i < 5; ++i) {
        if (want.values[i] != X && got.value[i] != want.values[i]) {
            return false;
        }
    }
    return true;
}

// Holds the game, task tree and quiz manager that the match managers need, and makes one match at
// a time, of four players or one against one. A test calls a manager's mode function directly and
// then reads its queue, so no frames of the match itself run unless the test steps them.
class Pushers : public testing::Test {
public: // the rows below set the fixture up through it
    void SetUp() override
    {
        // The global parameters are swapped for a fresh set, so a test can write table entries
        // without touching those that other tests see.
        m_savedParams = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        g_pGameParam = m_params.get();
        PartySession_Create(m_tree.Root());
    }
    void TearDown() override
    {
        // The managers go first, while the party session and the test's parameters still exist.
        // The frame after the kill lets the task tree finish with the session, and the saved
        // parameters come back last.
        delete g_pGameMgr2;
        m_two.reset();
        PartySession_Kill();
        m_tree.Frame();
        g_pGameParam = m_savedParams;
    }
    GameParam& P() { return *m_params; }
    // Pack slot 1 holds ten questions.
    void ValidQuestions()
    {
        // Index 0 is pack slot 1, the slot kPlain belongs to. Rows that give a match kPlain as its
        // question call this first.
        QuizSlotInfo& slot = m_quiz.Mgr()->m_PackList.slots[0];
        slot.defined = slot.active = 1;
        slot.count = 10;
    }
    // A four-player match of the battle type: members 0-3 humans in play, the own member given.
    GameMgr2& Four(int32_t battle, int32_t own = 0)
    {
        // The old match is deleted before the party is formed anew. Game type, battle type and
        // active seats are all set before GameMgr2_Create, because the battle type decides which
        // manager class is made.
        delete g_pGameMgr2;
        FormParty(kSession, own, 0x0F);
        m_game.SetMyMemberNo(own);
        m_game.G().m_GameType = GAMETYPE_FOUR;
        m_game.G().m_BattleType = battle;
        m_game.Me().m_iActive = 1;
        for (int32_t s = 0; s < 4; ++s) {
            m_game.Seat(s).m_iActive = 1;
        }
        GameMgr2_Create(m_tree.Root());
        return *g_pGameMgr2;
    }
    // The cast is unchecked and holds because battle type 1 makes the survival manager; with
    // another battle type the reference would be to the wrong class.
    GameMgr2SV& Sv() { return static_cast<GameMgr2SV&>(Four(1)); }
    // A one-against-one match of the game type and quiz kind.
    GameMgr& Two(int32_t gameType, int32_t kind)
    {
        // The old match is released first on purpose: a plain assignment would build the new
        // manager before destroying the old one, and the two would exist together.
        m_two.reset();
        m_game.G().m_GameType = gameType;
        m_two = std::make_unique<gametest::ScopedGameMgr>(kind, m_tree.Root());
        return **m_two;
    }
    // Every request pushed and not yet dispatched, in order (the queue is emptied).
    static std::vector<ScrDispRequest> Taken(void* queue)
    {
        std::vector<ScrDispRequest> out;
        ScrDispRequest r = {};
        // A null queue gives an empty list, so a manager without a queue fails its row on the
        // number of requests instead of crashing the test.
        while (queue != nullptr && static_cast<ScrDispQueue*>(queue)->Pop(&r)) {
            out.push_back(r);
        }
        return out;
    }

    GameContext m_game;
    TaskTree m_tree;
    quiztest::QuizEnv m_quiz;                   // a quiz manager: it takes the flash-report questions (set 99)
    std::unique_ptr<standintest::Script> m_row; // a row's answers of the screens' least forms
    GameParam* m_savedParams = nullptr;
    std::unique_ptr<GameParam> m_params;
    std::unique_ptr<gametest::ScopedGameMgr> m_two;
};

// Who pushes what, as the staging table lists it: one row per owner and mode (and the condition
// chosen), the requests in the order of pushing. Where a type's end rule needs its change type 2,
// the row keeps 2 and says so.
TEST_F(Pushers, EveryOwnersPushesFollowTheStagingTable)
{
    // A row is run in full before its queue is read. The function returns the queue as an untyped
    // pointer, so managers of both families fit the same table.
    struct Row {
        const char* owner;
        std::function<void*(Pushers&)> run; // sets the mode up, enters it; the queue
        std::vector<Req> want;
    };
    constexpr int32_t kFlash = 99000001; // a flash-report question
    const Row rows[] = {
        // ---- GameMgr2, the normal battle
        {"GameMgr2 ROUNDINIT",
         [](Pushers& t) {
             // Request 5 carries the round counted from 1 and that round's quiz kind. Round 0 with
             // kind 17 gives {1, 17}, and the next row's round 2 gives {3, 17}, read from index 2.
             t.m_game.G().m_VsQuizKind[0] = 17;
             GameMgr2& g = t.Four(0);
             g.RoundInit();
             return g.m_pQueue;
         },
         {{8, 0, 1, {}}, {5, 180, 1, {1, 17}}, {6, 0, 1, {}}, {4, 1, 1, {}}}},
        {"GameMgr2 ROUNDINIT, the final round at league level 0",
         [](Pushers& t) {
             t.m_game.G().m_VsQuizKind[2] = 17;
             GameMgr2& g = t.Four(0);
             // The round is moved after the manager is made and before RoundInit. Being the final
             // round puts request 9, 350 frames long, ahead of the usual four.
             g.m_Round = 2;
             g.RoundInit();
             return g.m_pQueue;
         },
         {{9, 350, 1, {}}, {8, 0, 1, {}}, {5, 180, 1, {3, 17}}, {6, 0, 1, {}}, {4, 1, 1, {}}}},
        {"GameMgr2 ROUNDSTART",
         [](Pushers& t) {
             GameMgr2& g = t.Four(0);
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             // The round's question count comes back as the value of request 29, here 5. Rows that
             // leave the count unset list no value for 29.
             g.m_Schedule[0].quizCount = 5;
             g.QuizInit();
             return g.m_pQueue;
         },
         // kind 17 announces its format (10)
         {{0, 2, 1, {}},
          {38, 0, 1, {}},
          {18, 0, 1, {}},
          {10, 30, 1, {}},
          {28, 2, 1, {}},
          {29, 30, 1, {5}},
          {32, 90, 1, {}}}},
        {"GameMgr2 ROUNDSTART, the final round not every player has seen",
         [](Pushers& t) {
             GameMgr2& g = t.Four(0);
             g.m_Round = 2;
             g.m_QuizKind = g.m_RoundQuizKind = 18;
             // With a genre select in this round the pushes stop at 38. Requests 28 and 32 are
             // left to the genre select, whose own row follows below, and so is the question
             // count.
             g.m_Schedule[2].genreSelect = 1;
             g.QuizInit();
             return g.m_pQueue;
         },
         {{0, 2, 1, {}}, {13, 0, 2, {}}, {0, 1, 1, {}}, {38, 0, 1, {}}}},
        {"GameMgr2 ROUNDSTART of a touch-prompt kind",
         [](Pushers& t) {
             GameMgr2& g = t.Four(0);
             // The same list as the first ROUNDSTART row, but without a question count, so the
             // value of 29 stays unchecked. Request 10 is the one that belongs to kind 17.
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             g.QuizInit();
             return g.m_pQueue;
         },
         {{0, 2, 1, {}},
          {38, 0, 1, {}},
          {18, 0, 1, {}},
          {10, 30, 1, {}},
          {28, 2, 1, {}},
          {29, 30, 1, {}},
          {32, 90, 1, {}}}},
        {"GameMgr2 ROUNDSTART of a turn kind",
         [](Pushers& t) {
             GameMgr2& g = t.Four(0);
             // Kind 20 has request 12 where kind 17 has 10; the time of 30 frames and the rest of
             // the order are the same.
             g.m_QuizKind = g.m_RoundQuizKind = 20;
             g.QuizInit();
             return g.m_pQueue;
         },
         {{0, 2, 1, {}},
          {38, 0, 1, {}},
          {18, 0, 1, {}},
          {12, 30, 1, {}},
          {28, 2, 1, {}},
          {29, 30, 1, {}},
          {32, 90, 1, {}}}},
        {"GameMgr2 GENRESELECT, the genres chosen",
         [](Pushers& t) {
             // This 6 is the question count that must come back in request 30. The table is
             // written before the match is made, so the manager finds it whenever it reads it.
             t.P().QuizNumFour_Tbl[0][1] = 6;
             GameMgr2& g = t.Four(0);
             // The genre select has ended (its genres as the manager reads them).
             GenreSelect4P_Create(&g);
             // The select is marked done and the manager put into its working sub-state, so a
             // single call of GenreSelectMain reaches the pushes.
             GenreSelect4P_Get()->m_iDone = 1;
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             g.m_SubState = SUB_WORKING;
             g.GenreSelectMain();
             return g.m_pQueue;
         },
         {{28, 2, 1, {}}, {30, 120, 1, {6}}, {32, 90, 1, {}}}},
        {"GameMgr2 QUIZSTART",
         [](Pushers& t) {
             GameMgr2& g = t.Four(0);
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             // Request 40 carries the question number as it is, counted from 0: question 3 gives
             // 3. The survival manager's request 69 counts from 1 instead.
             g.m_QuizNo = 3;
             g.QuizStart();
             return g.m_pQueue;
         },
         {{18, 0, 1, {}}, {34, 0, 1, {}}, {65, 0, 2, {}}, {40, 60, 1, {3}}}},
        {"GameMgr2 QUIZSTART, a flash report of the pattern kind on question 0",
         [](Pushers& t) {
             GameMgr2& g = t.Four(0);
             g.m_QuizKind = g.m_RoundQuizKind = 22;
             // A flash-report question adds 46 and 47 after the question number. Request 61 in
             // front comes from the pattern kind on question 0, not from the flash report.
             g.m_QuestionId = kFlash;
             g.QuizStart();
             return g.m_pQueue;
         },
         {{61, 120, 1, {}},
          {18, 0, 1, {}},
          {34, 0, 1, {}},
          {65, 0, 2, {}},
          {40, 60, 1, {0}},
          {46, 0, 2, {}},
          {47, 0, 1, {}}}},
        {"GameMgr2 QUIZSTART, the pattern-change question with a new answer format",
         [](Pushers& t) {
             // The sub-query answers 2 for the question of the change and 3 for the new pattern.
             // Question 2 therefore gets 62, then 61 with the value 3.
             QuizMgr_SetSubQuery(PatternChangeOn2);
             GameMgr2& g = t.Four(0);
             g.m_QuizKind = g.m_RoundQuizKind = 39;
             g.m_QuizNo = 2;
             // Differing answer types add request 63 between the pattern requests and 18. With
             // equal types, as in the Type3 pattern row, it is missing.
             g.m_PrevAnswerType = 0;
             g.m_AnswerType = 1;
             g.QuizStart();
             return g.m_pQueue;
         },
         {{62, 120, 1, {}},
          {61, 120, 1, {3}},
          {63, 0, 2, {}},
          {18, 0, 1, {}},
          {34, 0, 1, {}},
          {65, 0, 2, {}},
          {40, 60, 1, {2}}}},
        {"GameMgr2 leaving VSQUIZ2",
         [](Pushers& t) {
             GameMgr2& g = t.Four(0);
             // The mode is set by hand so that ExitMode acts as if the second quiz mode were being
             // left, without running that mode first.
             g.m_Mode = GM2_VSQUIZ2;
             g.ExitMode();
             return g.m_pQueue;
         },
         {{43, 0, 1, {}}}},
        {"GameMgr2 ROUNDEND",
         [](Pushers& t) {
             GameMgr2& g = t.Four(0);
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             // Closing a round pushes 35, 39 and 19 and no question requests. The Type3 manager's
             // row below expects the same list.
             g.RoundEnd();
             return g.m_pQueue;
         },
         {{35, 0, 1, {}}, {39, 0, 1, {}}, {19, 30, 1, {}}}},
        // ---- GameMgr2Type3
        {"GameMgr2Type3 ROUNDINIT",
         [](Pushers& t) {
             // Round 1 reads index 1 and shows as 2. Unlike the normal battle, request 5 has
             // change type 0 here, so the two rows cannot share one expected list.
             t.m_game.G().m_VsQuizKind[1] = 17;
             GameMgr2& g = t.Four(3);
             g.m_Round = 1;
             g.RoundInit();
             return g.m_pQueue;
         },
         {{8, 0, 1, {}}, {5, 180, 0, {2, 17}}, {6, 0, 1, {}}, {4, 1, 1, {}}}},
        // 65 keeps change type 2: with (0, 1) the queue moves on at once and the turn change's
        // end rule (its part deleted, the sub-command given) never runs.
        {"GameMgr2Type3 QUIZSTART, a flash report of the pattern kind",
         [](Pushers& t) {
             GameMgr2& g = t.Four(3);
             g.m_QuizKind = g.m_RoundQuizKind = 22;
             // Here 46 stands before the turn change 65 and 47 after the question number, while
             // the normal battle pushes both at the end. Request 45 closes the list; its first
             // value is left to the manager and its second must be 5.
             g.m_QuestionId = kFlash;
             g.QuizStart();
             return g.m_pQueue;
         },
         {{61, 120, 0, {}},
          {18, 0, 1, {}},
          {34, 0, 1, {}},
          {46, 0, 2, {}},
          {65, 0, 2, {}},
          {40, 60, 1, {0}},
          {47, 0, 1, {}},
          {45, 60, 1, {X, 5}}}},
        {"GameMgr2Type3 QUIZSTART, the pattern-change question",
         [](Pushers& t) {
             // Question 2 is the change question again. In this battle 61 carries pattern 3 with
             // change type 0, and 45 follows the question number.
             QuizMgr_SetSubQuery(PatternChangeOn2);
             GameMgr2& g = t.Four(3);
             g.m_QuizKind = g.m_RoundQuizKind = 22;
             g.m_QuizNo = 2;
             g.QuizStart();
             return g.m_pQueue;
         },
         {{62, 120, 1, {}},
          {61, 120, 0, {3}},
          {18, 0, 1, {}},
          {34, 0, 1, {}},
          {65, 0, 2, {}},
          {40, 60, 1, {2}},
          {45, 60, 1, {}}}},
        {"GameMgr2Type3 ROUNDEND",
         [](Pushers& t) {
             GameMgr2& g = t.Four(3);
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             g.RoundEnd();
             return g.m_pQueue;
         },
         {{35, 0, 1, {}}, {39, 0, 1, {}}, {19, 30, 1, {}}}},
        // ---- GameMgr2SV
        {"GameMgr2SV ROUNDINIT",
         [](Pushers& t) {
             // The survival battle adds request 66 between 8 and 5; the remaining four match the
             // normal battle's first round, with round 0 shown as 1.
             t.m_game.G().m_VsQuizKind[0] = 17;
             GameMgr2& g = t.Sv();
             g.RoundInit();
             return g.m_pQueue;
         },
         {{8, 0, 1, {}}, {66, 0, 0, {0}}, {5, 180, 1, {1, 17}}, {6, 0, 1, {}}, {4, 1, 1, {}}}},
        {"GameMgr2SV ROUNDSTART, round 0 of an answer-format kind",
         [](Pushers& t) {
             // The bonus of 5 lengthens the opening request: 90 frames plus 3 for each point gives
             // 90 + 3 * 5 = 105. That request and 67 appear in round 0 and not in the later-round
             // rows.
             t.P().Start_Bonus_PtSV_Tbl[0][1] = 5;
             GameMgr2SV& g = t.Sv();
             g.m_QuizKind = g.m_RoundQuizKind = 16;
             g.m_Schedule[0].quizCount = 4;
             // The 7 must return as the third value of request 68. The first value is 0 for this
             // kind and 1 for the hint kind in the next row; the second is left to the manager.
             g.m_PrevParam = 7;
             g.QuizInit();
             return g.m_pQueue;
         },
         {{0, 90 + 3 * 5, 1, {}},
          {67, 0, 2, {}},
          {38, 0, 1, {}},
          {68, 0, 2, {0, X, 7}},
          {18, 0, 1, {}},
          {28, 2, 1, {}},
          {29, 30, 1, {4}},
          {32, 90, 1, {}}}},
        {"GameMgr2SV ROUNDSTART, a later round of a hint kind",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             // Round 1 has no opening request and no 67, so the list starts at 38. Kind 19 still
             // gets 68, now with 1 as its first value.
             g.m_Round = 1;
             g.m_QuizKind = g.m_RoundQuizKind = 19;
             g.m_PrevParam = 7;
             g.QuizInit();
             return g.m_pQueue;
         },
         {{38, 0, 1, {}}, {68, 0, 2, {1, X, 7}}, {18, 0, 1, {}}, {28, 2, 1, {}}, {29, 30, 1, {}}, {32, 90, 1, {}}}},
        {"GameMgr2SV ROUNDSTART, a later round of kind 28 that asks for the touch prompt too",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             // Kind 28 gets request 12 in the place where the hint kind has 68, and here too the
             // later round starts at 38.
             g.m_Round = 1;
             g.m_QuizKind = g.m_RoundQuizKind = 28;
             g.QuizInit();
             return g.m_pQueue;
         },
         {{38, 0, 1, {}}, {12, 30, 1, {}}, {18, 0, 1, {}}, {28, 2, 1, {}}, {29, 30, 1, {}}, {32, 90, 1, {}}}},
        {"GameMgr2SV ROUNDSTART, a later round of a touch-prompt kind",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             // Kind 17 gets request 10 in that same place, before 18, just as it does in the
             // normal battle but without the opening request 0.
             g.m_Round = 1;
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             g.QuizInit();
             return g.m_pQueue;
         },
         {{38, 0, 1, {}}, {10, 30, 1, {}}, {18, 0, 1, {}}, {28, 2, 1, {}}, {29, 30, 1, {}}, {32, 90, 1, {}}}},
        {"GameMgr2SV QUIZSTART, the pattern-change question with a new answer format",
         [](Pushers& t) {
             // Both changes fall on one question: 62 and 61 announce pattern 3, then 63 the new
             // answer format. Request 69 shows question 2 as 3, and 75 follows it.
             QuizMgr_SetSubQuery(PatternChangeOn2);
             GameMgr2SV& g = t.Sv();
             g.m_QuizKind = g.m_RoundQuizKind = 22;
             g.m_QuizNo = 2;
             g.m_PrevAnswerType = 0;
             g.m_AnswerType = 1;
             g.QuizStart();
             return g.m_pQueue;
         },
         {{62, 120, 1, {}},
          {61, 120, 1, {3}},
          {63, 0, 2, {}},
          {18, 0, 1, {}},
          {34, 0, 1, {}},
          {65, 0, 2, {}},
          {69, 60, 1, {3, X, X}},
          {75, 60, 1, {}}}},
        {"GameMgr2SV QUIZSTART, a flash report",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             // The flash report's 46 and 47 come last here, after 69 and 75. Question 1 shows as 2
             // in request 69.
             g.m_QuestionId = kFlash;
             g.m_QuizNo = 1;
             g.QuizStart();
             return g.m_pQueue;
         },
         {{18, 0, 1, {}},
          {34, 0, 1, {}},
          {65, 0, 2, {}},
          {69, 60, 1, {2, X, X}},
          {75, 60, 1, {}},
          {46, 0, 2, {}},
          {47, 0, 1, {}}}},
        {"GameMgr2SV QUIZEND entry",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             // Entering the end of a question pushes 71 alone. The requests for eliminated players
             // come from QuizEndMain, which the next rows call separately.
             g.QuizEnd();
             return g.m_pQueue;
         },
         {{71, 0, 1, {}}}},
        {"GameMgr2SV QUIZEND, one player left",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             g.m_Schedule[0].quizCount = 3;
             // The survival manager keeps each member's lives as the score of the round, and 0
             // means out. With one player left a single 77 marks the three others, {0, 1, 1, 1},
             // instead of a group of requests per seat.
             const int32_t lives[4] = {4, 0, 0, 0};
             for (int32_t m = 0; m < 4; ++m) {
                 g.ScoreRef(0, m) = lives[m];
             }
             // QuizEndMain starts from its first step, so the lives written above are judged
             // within this one call.
             g.m_SubState = 0;
             g.QuizEndMain();
             return g.m_pQueue;
         },
         {{77, 30, 1, {0, 1, 1, 1}}, {80, 0, 2, {3}}, {83, 0, 0, {}}}},
        {"GameMgr2SV QUIZEND, two of four eliminated",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             g.m_Schedule[0].quizCount = 3;
             // Members 1 and 3 are out. Each gets its own group of 79, 78, 81 and 85 in seat
             // order, and 83 closes the list once for both. The second value of 81 is 1 for the
             // first seat and 0 for the second.
             const int32_t lives[4] = {4, 0, 4, 0};
             for (int32_t m = 0; m < 4; ++m) {
                 g.ScoreRef(0, m) = lives[m];
             }
             g.m_SubState = 0;
             g.QuizEndMain();
             return g.m_pQueue;
         },
         {{39, 0, 1, {}},
          {19, 0, 1, {}},
          {79, 180, 1, {1}},
          {78, 0, 1, {1}},
          {81, 0, 2, {1, 1}},
          {85, 0, 0, {1}},
          {79, 180, 1, {3}},
          {78, 0, 1, {3}},
          {81, 0, 2, {3, 0}},
          {85, 0, 0, {3}},
          {83, 0, 0, {}}}},
        {"GameMgr2SV QUIZEND, one of four eliminated and the round goes on",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             g.m_QuizKind = g.m_RoundQuizKind = 17;
             g.m_Schedule[0].quizCount = 3;
             // Three players remain, so after the one group for seat 2 and the closing 83 the
             // round carries on with 38 and 18. The row with two players left ends at 83.
             const int32_t lives[4] = {4, 4, 0, 4};
             for (int32_t m = 0; m < 4; ++m) {
                 g.ScoreRef(0, m) = lives[m];
             }
             g.m_SubState = 0;
             g.QuizEndMain();
             return g.m_pQueue;
         },
         {{39, 0, 1, {}},
          {19, 0, 1, {}},
          {79, 180, 1, {2}},
          {78, 0, 1, {2}},
          {81, 0, 2, {2, 1}},
          {85, 0, 0, {2}},
          {83, 0, 0, {}},
          {38, 0, 1, {}},
          {18, 0, 1, {}}}},
        {"GameMgr2SV ROUNDEND, the round goes on",
         [](Pushers& t) {
             GameMgr2SV& g = t.Sv();
             for (int32_t m = 0; m < 4; ++m) {
                 // Everyone still has lives, so the round result is followed by another round: 84
                 // waits with change type 2, and the closing requests 39 and 19 are not pushed.
                 g.ScoreRef(0, m) = 3;
             }
             g.RoundEnd();
             return g.m_pQueue;
         },
         {{35, 0, 1, {}}, {84, 0, 2, {}}}},
        {"GameMgr2SV ROUNDEND, the final round with slot 80 running",
         [](Pushers& t) {
             ScrDspMgr_Create(t.m_tree.Root()); // the quiz screen, its slot 80 running
             GameMgr2SV& g = t.Sv(); // (its making may clear the screen's slots)
             ScrDspMgr_Get()->m_aSlot[80].m_iActive = 1;
             // The round is moved first, so that ScoreRef writes the lives into the last round's
             // scores. The list then has 39, 19 and 72 in place of 84.
             g.m_Round = g.m_RoundNum - 1;
             for (int32_t m = 0; m < 4; ++m) {
                 g.ScoreRef(g.m_Round, m) = 3;
             }
             g.RoundEnd();
             return g.m_pQueue;
         },
         {{35, 0, 1, {}}, {39, 0, 1, {}}, {19, 30, 1, {}}, {72, 0, 2, {}}}},
        // ---- GameMgr, the one-against-one match
        {"GameMgr WIPE, the match title's bank loaded",
         [](Pushers& t) {
             t.m_game.G().m_VsNo = 2;
             GameMgr& g = t.Two(GAMETYPE_LEAGUE, 3);
             // Step 0 lets FrameWipe begin at its first step, so one call pushes the title. Its
             // change type is 2 here and 1 in the event intro below.
             g.m_Step = 0;
             g.FrameWipe();
             return g.m_ScrDispQueue;
         },
         {{5, 180, 2, {3}}}},
        // The event round number comes from the event data, which holds no event yet.
        {"GameMgr VSINTROEPOST, the match title's bank loaded",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_EVENT, 3);
             // No value is listed for the title, so this row checks its type, time and change type
             // alone.
             g.m_Step = 0;
             g.FrameVsIntroEpost();
             return g.m_ScrDispQueue;
         },
         {{5, 180, 1, {}}}},
        {"GameMgr VSINIT, the first VS of a store fight",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_SHOP2P, 3);
             // A store fight announces its first VS here, which is why its VSSTART row further
             // down has no 28, 29 or 32. The value of 36 equals the quiz kind given above.
             g.m_VsIndex = 0;
             g.EnterVsInit();
             return g.m_ScrDispQueue;
         },
         {{28, 0, 0, {}}, {29, 0, 0, {0, 0, X}}, {32, 90, 1, {}}, {36, 0, 0, {3}}}},
        {"GameMgr GENRESELECT, the choice settled",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_SHOP2P, 3);
             // Showing the genre board raises the request that the next call takes; the order of
             // the two lines matters.
             GameMgr_ShowGenreBoard();
             g.TakeGenreBoardRequest();
             return g.m_ScrDispQueue;
         },
         {{28, 0, 0, {}}, {31, 120, 1, {}}, {32, 90, 1, {}}}},
        {"GameMgr VSSTART of a play-off",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_REMATCH, 0);
             // Kind 0 uses 53 and 54 as its two captions. The kind 2 row below has 55 and 56 with
             // the same times, and 10 and 11 behind them.
             g.m_VsIndex = 0;
             g.QuizInit(false);
             return g.m_ScrDispQueue;
         },
         {{38, 0, 1, {}},
          {28, 2, 1, {}},
          {29, 30, 1, {}},
          {32, 30, 1, {}},
          {53, 150, 1, {}},
          {54, 60, 1, {}},
          {58, 60, 2, {}}}},
        {"GameMgr VSSTART of a play-off of the all-at-once kind",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_REMATCH, 2);
             // The change of kind from 0 to 2 is the one difference in the setup of these two
             // rows, so any difference in their lists comes from the kind.
             g.m_VsIndex = 0;
             g.QuizInit(false);
             return g.m_ScrDispQueue;
         },
         // the explosion quiz asks for the touch prompt (the parameter query's type 3)
         {{38, 0, 1, {}},
          {28, 2, 1, {}},
          {29, 30, 1, {}},
          {32, 30, 1, {}},
          {55, 150, 1, {}},
          {56, 60, 1, {}},
          {58, 60, 2, {}},
          {10, 120, 1, {}},
          {11, 0, 1, {}}}},
        // The table leaves the second caption's time at 60 or 0 frames: a store fight's is 0.
        {"GameMgr VSSTART of a store fight with a handicap, of a touch-prompt kind",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_SHOP2P, QUIZKIND_2P_FINISH);
             // The store-fight menu under the manager holds an agreed 10-point handicap of every VS.
             StoreFightMenu_Create(&g);
             // The menu has to exist before the handicap can be set, and the handicap has to be
             // set before QuizInit, which pushes 59 and 60 for it between the captions and 58.
             StoreFightMenu_Get()->m_iOwnHandicap = 5;
             g.m_VsIndex = 0;
             g.QuizInit(false);
             return g.m_ScrDispQueue;
         },
         {{38, 0, 1, {}},
          {53, 150, 1, {}},
          {54, 0, 1, {}},
          {59, 180, 1, {}},
          {60, 60, 1, {}},
          {58, 60, 2, {}},
          {10, 120, 1, {}},
          {11, 0, 1, {}}}},
        {"GameMgr QUIZSTART, a flash report of a genre kind",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_REMATCH, 0);
             g.m_QuizId = kFlash;
             // The genre comes back as the value of 64. The question number is left at 0, which is
             // what 49 must carry, and the flash report appends 46 and 47.
             g.m_Genre = 3;
             g.EnterQuizStart();
             return g.m_ScrDispQueue;
         },
         {{34, 0, 1, {}}, {64, 0, 0, {3}}, {49, 60, 1, {0}}, {46, 0, 2, {}}, {47, 0, 1, {}}}},
        {"GameMgr QUIZSTART, the pattern kind's pattern-change question with a new answer format",
         [](Pushers& t) {
             QuizMgr_SetSubQuery(PatternChangeOn2);
             GameMgr& g = t.Two(GAMETYPE_REMATCH, 10);
             // kPlain is an ordinary question and needs its pack slot filled, unlike the
             // flash-report rows. The one-against-one list leaves the values of 61 unchecked, so
             // the pattern number is not tested here.
             t.ValidQuestions();
             g.m_QuizId = kPlain;
             g.m_QuizNo = 2;
             g.m_PrevAnswerType = 0;
             g.m_AnswerType = 1;
             g.EnterQuizStart();
             return g.m_ScrDispQueue;
         },
         {{62, 120, 1, {}}, {61, 120, 1, {}}, {63, 0, 2, {}}, {34, 0, 1, {}}, {64, 0, 0, {}}, {49, 60, 1, {2}}}},
        {"GameMgr QUIZSTART, a turn kind with question points in a store fight of battle type 2",
         [](Pushers& t) {
             // The battle type is set before the match is made. Two does not set it itself, so the
             // loop below puts it back to 0 after each row.
             t.m_game.G().m_BattleType = 2;
             GameMgr& g = t.Two(GAMETYPE_SHOP2P, QUIZKIND_2P_FINISH);
             t.ValidQuestions();
             g.m_QuizId = kPlain;
             g.m_QuizNo = 1;
             g.EnterQuizStart();
             return g.m_ScrDispQueue;
         },
         // the finish quiz's genre, turn and reach distance of 10 points
         {{34, 0, 1, {}},
          {64, 0, 0, {}},
          {49, 60, 1, {1}},
          {50, 105, 1, {}},
          {51, 15, 1, {}},
          {52, 30, 1, {10}}}},
        {"GameMgr QUIZSTART of quiz kind 5",
         [](Pushers& t) {
             // Kind 5 has the turn requests 50 and 51 like the finish quiz, but ends with 39 where
             // that one has the reach distance in 52.
             GameMgr& g = t.Two(GAMETYPE_REMATCH, 5);
             t.ValidQuestions();
             g.m_QuizId = kPlain;
             g.EnterQuizStart();
             return g.m_ScrDispQueue;
         },
         // the worm-eaten quiz is a turn kind too
         {{34, 0, 1, {}}, {64, 0, 0, {}}, {49, 60, 1, {0}}, {50, 105, 1, {}}, {51, 15, 1, {}}, {39, 0, 1, {}}}},
        {"GameMgr answer-format change",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_REMATCH, 0);
             // Called on its own, the change of answer format pushes 63 alone, the same request
             // the QUIZSTART rows have when the format differs from the previous question's.
             g.m_AnswerType = 1;
             g.ChangeAnswerType();
             return g.m_ScrDispQueue;
         },
         {{63, 0, 2, {}}}},
        {"GameMgr VSRESULT",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_REMATCH, 0);
             // Request 19 is expected twice, at once before 37 and again with 30 frames after it.
             // The comparison goes by position, so neither can stand for the other.
             g.EnterVsResult();
             return g.m_ScrDispQueue;
         },
         {{19, 0, 1, {}}, {37, 0, 1, {}}, {19, 30, 1, {}}}},
        {"GameMgr STILLINPROG",
         [](Pushers& t) {
             GameMgr& g = t.Two(GAMETYPE_SHOP2P, 3);
             // The list is the one a four-player round ends with: 35, 39, then 19 with 30 frames.
             g.EnterStillInProg();
             return g.m_ScrDispQueue;
         },
         {{35, 0, 1, {}}, {39, 0, 1, {}}, {19, 30, 1, {}}}},
    };
    for (const Row& row : rows) {
        // Each row gets fresh scripted answers, which must be in place before its function runs
        // and are dropped once the queue has been read.
        m_row = std::make_unique<standintest::Script>();
        const std::vector<ScrDispRequest> got = Taken(row.run(*this));
        m_row.reset();
        // Undoes what a row may leave behind: the quiz screen with slot 80 running, the pattern
        // sub-query and the battle type. Parameter tables and m_VsQuizKind are not reset, so a new
        // row must set the entries it depends on.
        ScrDspMgr_Delete();
        QuizMgr_SetSubQuery(nullptr);
        m_game.G().m_BattleType = 0;
        bool same = got.size() == row.want.size();
        // The sizes are compared first, so the loop cannot read past the shorter list. A mismatch
        // is reported for its row and the remaining rows still run.
        for (size_t i = 0; same && i < got.size(); ++i) {
            same = Same(got[i], row.want[i]);
        }
        EXPECT_TRUE(same) << row.owner << " pushed: " << Show(got);
    }
}

// ---- what the survival battle's pushes do in the queue

TEST_F(Pushers, TheDropOutOfSeveralSeatsDropsEachOfThem)
{
    // The answer tables must exist before the queue dispatches, since the drop-out is read from
    // them afterwards.
    new_TableDspMgr(m_tree.Root());
    TableDspMgr_NewTables(2, 4);
    GameMgr2SV& g = Sv();
    g.m_Schedule[0].quizCount = 3;
    // The same lives as in the table's row with one player left, where no seat has its own group
    // of requests. The three seats must therefore be dropped through the shared ones.
    const int32_t lives[4] = {4, 0, 0, 0}; // seats 1 and 2 and 3 out at once: one player left
    for (int32_t m = 0; m < 4; ++m) {
        g.ScoreRef(0, m) = lives[m];
    }
    g.m_SubState = 0;
    g.QuizEndMain();
    auto* queue = static_cast<ScrDispQueue*>(g.m_pQueue);
    // Only the queue is stepped, not the manager. The limit of 200 keeps a request that never ends
    // from hanging the test; the seats missing from the list then show the failure.
    for (int32_t f = 0; f < 200 && !ScrDispQueue_IsIdle(queue); ++f) {
        queue->Update();
    }
    std::vector<int32_t> dropped;
    for (int32_t seat = 0; seat < 4; ++seat) {
        ASSERT_NE(AnswerTable_Of(seat), nullptr);
        if (AnswerTable_Of(seat)->m_iDroppedOut) {
            dropped.push_back(seat);
        }
    }
    EXPECT_EQ(dropped, (std::vector<int32_t>{1, 2, 3}));
    delete_TableDspMgr();
    m_tree.Frame();
}

// The answer tables are a member's each (the table stands at the member's display position): on a
// cabinet whose own member is 2, member m's lives go to table m, not to the table of position m.
TEST_F(Pushers, EachMembersLivesGoToItsOwnTableWhereverItSits)
{
    new_TableDspMgr(m_tree.Root());
    TableDspMgr_NewTables(2, 8);
    // Battle type 1 makes the cast valid, as in Sv, but the own member is 2 here so that the seats
    // are turned.
    auto& g = static_cast<GameMgr2SV&>(Four(1, 2));
    ASSERT_EQ(Game_MemberNoToPos(0), 2) << "a seating where position and member differ";
    // Four different values, so lives written to the wrong table cannot pass by chance.
    const int32_t lives[4] = {5, 4, 3, 2};
    for (int32_t m = 0; m < 4; ++m) {
        g.ScoreRef(0, m) = lives[m];
    }
    g.QuizStart(); // each member in play shows its life
    for (int32_t m = 0; m < 4; ++m) {
        ASSERT_NE(AnswerTable_Of(m), nullptr);
        EXPECT_EQ(AnswerTable_Of(m)->m_iLives, lives[m]) << "member " << m;
    }
    // A life lost counts down on the member's table (the count-up of a score change, stepped
    // alone: the manager's own frames would start its match).
    auto* count = new CScoreCountUp(&g, 1, 4, 3, 0, 3);
    // Member 1 goes from 4 lives to 3, and five updates leave room for that single step. A count
    // sent by position would land on table 3 and turn its 2 into 3, which the last check would
    // catch.
    for (int32_t f = 0; f < 5; ++f) {
        count->Update();
    }
    EXPECT_EQ(AnswerTable_Of(1)->m_iLives, 3) << "member 1, at position 3";
    EXPECT_EQ(AnswerTable_Of(3)->m_iLives, 2) << "member 3, at position 1, untouched";
    delete_TableDspMgr();
    m_tree.Frame();
}

TEST_F(Pushers, TheNextSurvivalRoundWaitsForTheRoundResult)
{
    GameMgr2SV& g = Sv();
    // Nobody is out, so RoundEnd takes the branch that goes on to another round.
    for (int32_t m = 0; m < 4; ++m) {
        g.ScoreRef(0, m) = 3;
    }
    g.RoundEnd(); // the round result waits for its banks
    ASSERT_EQ(g.m_SubState, 1) << "the round goes on";
    auto* queue = static_cast<ScrDispQueue*>(g.m_pQueue);
    // The queue and the manager are stepped together, but the task tree is not, so the result
    // screen cannot finish by itself. However long this runs, the queue must stay at its wait.
    for (int32_t f = 0; f < 300; ++f) {
        queue->Update();
        g.RoundEndMain();
    }
    EXPECT_NE(g.m_NextMode, GM2_ROUNDINIT) << "the round result still shows";
    EXPECT_EQ(queue->m_cur.type, DSPREQ_WAIT_ROUND_RESULT);
    delete roundresult::Current(); // the screen has gone
    ASSERT_EQ(RoundResult_IsFinished(), 1);
    // With the screen gone the wait can end. A few frames are allowed for the queue to leave it
    // and for RoundEndMain to ask for the next round.
    for (int32_t f = 0; f < 3; ++f) {
        queue->Update();
        g.RoundEndMain();
    }
    EXPECT_EQ(g.m_NextMode, GM2_ROUNDINIT) << "closed: the next round";
}

TEST_F(Pushers, AFallSwitchesTouchingOffAndTheNextQuizBackOn)
{
    // A reference to the shared touch state, which is why it is reset both before the test fills
    // it in and again at the end; later tests would otherwise inherit it.
    CharaTouchState& touch = *CharaTouch_State(); // as a running character touch keeps it
    touch = CharaTouchState{};
    touch.exists = 1;
    touch.enabled = 1;
    GameMgr2SV& g = Sv();
    g.m_QuizKind = g.m_RoundQuizKind = 17;
    // The fall is pushed directly, without an elimination, and a single queue update is enough to
    // dispatch it and switch touching off.
    ScrDispQueue_Push(g.m_pQueue, DSPREQ_SB_FALL, 180, SCRDISP_CHG_TIME, 2, 0, 0, 0, 0);
    static_cast<ScrDispQueue*>(g.m_pQueue)->Update();
    EXPECT_EQ(touch.enabled, 0);
    // The queue is not updated after this call, so it is QuizStart itself, and not one of its
    // requests, that gives touching back.
    g.QuizStart();
    EXPECT_EQ(touch.enabled, 1);
    touch = CharaTouchState{};
}

} // namespace
