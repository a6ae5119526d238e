// roundresult_test.cpp -- the round results frame by frame over the real four-player match manager's
// round record: the ranking with ties, the round points by game type, the state paths of the
// four-player screen (own first alone or tied, second behind a sole winner, third, survival,
// SHOP4P), the skip, the one-time explanation, one screen at a time and what the screen restores;
// the doubles screen's win, loss and draw paths, its reactions, the winning pair's class plate and
// its explanation
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable_testing.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/itemmgr.h"
#include "game/cgame.h"
#include "game/gamemgr2_testing.h"
#include "game/titles/titles_testing.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/results/roundresult.h"
#include "screens/results/roundresult_internal.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/roundresultdata.h"
#include "tools/devdata/tabledata.h"
#include "tools/devdata/titleplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

std::vector<ScrDspRequestCall> g_requests;

class RoundResultScreen : public ::testing::Test {
protected:
    RoundResultScreen() : env(MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddQuizScreenBanks(&drive);
        wzdev::AddWidgetBanks(&drive);
        wzdev::AddNamePlateBanks(&drive);
        wzdev::AddTitlePlateBanks(&drive);
        wzdev::AddRoundResultBanks(&drive);
        wzdev::AddDoublesBanks(&drive);
        wzdev::AddAnswerTableBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        SkipBar_Create(env.Controller());
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        for (int32_t league = 0; league < 6; ++league) {
            const int32_t points[4] = {8, 5, 3, 1};
            for (int32_t k = 0; k < 4; ++k) {
                m_params->RoundPoint_Tbl[league][k] = points[k] + league * 10;
            }
        }
        const int32_t local[4] = {6, 4, 2, 0};
        for (int32_t k = 0; k < 4; ++k) {
            m_params->Local4_RoundPoint_Tbl[k] = local[k];
        }
        for (int32_t r = 0; r < 6; ++r) {
            for (int32_t k = 0; k < 6; ++k) {
                m_params->Start_Bonus_PtSV_Tbl[r][k] = 100 + r * 10 + k;
            }
        }
        m_params->W_RoundPointYosen_Tbl[0] = 3; // a win
        m_params->W_RoundPointYosen_Tbl[1] = 1; // a draw
        g_pGameParam = m_params.get();
        g_requests.clear();
        ScrDspMgr_SetRequestHook([](const ScrDspRequestCall& c) { g_requests.push_back(c); });
    }
    ~RoundResultScreen() override
    {
        ScrDspMgr_SetRequestHook(nullptr);
        RoundResult_Kill();
        env.Step();
        mgr.reset();
        g_pGameParam = m_saved;
    }
    // Four seats, the own player the given member; the round's scores by member.
    CGame& Play(int32_t type, int32_t own, const int32_t (&scores)[4], int32_t round = 1, int32_t battle = 0)
    {
        wztest::GameState s;
        s.gameType = type;
        s.myMemberNo = own;
        s.ownName = "OWN";
        const char* names[4] = {"P0", "P1", "P2", "P3"};
        for (int32_t m = 0; m < 4; ++m) {
            s.seats[m] = {m == own ? PLAYERTYPE_MINE : PLAYERTYPE_CPU, names[m], 0};
        }
        CGame& g = env.UseGame(s);
        g.m_BattleType = battle;
        g.m_GameLeague = 2;
        for (int32_t m = 0; m < 4; ++m) {
            if (CPlayerData* p = Game_GetSeatPlayerData(m)) {
                p->m_iActive = 1;
            }
        }
        mgr.reset();
        mgr = std::make_unique<gametest::ScopedGameMgr2>();
        DataBankMgr_ReqLoad("round_result", 0, 0); // the match manager's requests
        if (battle == 1) {
            DataBankMgr_ReqLoad("survival_battle", 0, 0);
        }
        (*mgr)->m_Round = round;
        mgr->SetScores(scores);
        (*mgr)->Score().UpdatePlacing();
        if (CPlayerData* p = Game_GetMyPlayerData()) {
            p->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(8); // the explanation seen
            p->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(14);
        }
        return g;
    }
    template <typename Screen>
    Screen* Get()
    {
        return static_cast<Screen*>(roundresult::Current());
    }
    // The states passed until the screen has gone.
    template <typename Screen>
    std::vector<int32_t> States(int limit = 4000)
    {
        std::vector<int32_t> seen;
        for (int i = 0; i < limit && RoundResult_IsFinished() == 0; ++i) {
            const int32_t s = wztest::StateOf(*Get<Screen>());
            if (seen.empty() || seen.back() != s) {
                seen.push_back(s);
            }
            env.Step();
        }
        return seen;
    }
    template <typename Screen>
    void StepToState(int32_t state)
    {
        for (int i = 0; i < 3000 && RoundResult_IsFinished() == 0 && wztest::StateOf(*Get<Screen>()) != state; ++i) {
            env.Step();
        }
    }
    int Requests(int32_t slot, int32_t action, int32_t word)
    {
        int n = 0;
        for (const ScrDspRequestCall& c : g_requests) {
            n += c.slot == slot && c.action == action && c.words[0] == word;
        }
        return n;
    }

    wztest::ScreenEnv env;
    std::unique_ptr<gametest::ScopedGameMgr2> mgr;
    std::unique_ptr<GameParam> m_params;
    GameParam* m_saved = nullptr;
};

TEST_F(RoundResultScreen, TheRankingSharesTiedRanksAndFindsTheOwnEntryAndTheWinner)
{
    struct Case {
        int32_t scores[4];
        int32_t own;
        int32_t ranks[4];
        int32_t firsts, winnerPos, bonus;
    };
    const Case cases[] = {
        {{30, 30, 20, 10}, 0, {0, 0, 2, 3}, 2, 0, 0},  // tied first: no bonus
        {{30, 30, 20, 10}, 2, {0, 0, 2, 3}, 2, -1, 0}, // third behind a tie: no winner shown
        {{40, 30, 20, 10}, 1, {0, 1, 2, 3}, 1, -2, 0}, // second behind a sole winner (member 0)
        {{40, 30, 20, 10}, 0, {0, 1, 2, 3}, 1, 0, 1},  // own sole first with points
        {{0, 0, 0, 0}, 0, {0, 0, 0, 0}, 4, 0, 0},
    };
    for (const Case& c : cases) {
        Play(GAMETYPE_FOUR, c.own, c.scores);
        const roundresult::Ranking r = roundresult::Ranking::Read();
        for (int32_t p = 0; p < 4; ++p) {
            EXPECT_EQ(r.rank[p], c.ranks[p]) << p;
        }
        EXPECT_EQ(r.member[r.own], c.own);
        EXPECT_EQ(r.firsts, c.firsts);
        EXPECT_EQ(r.winnerPos, c.winnerPos == -2 ? Game_MemberNoToPos(0) : c.winnerPos);
        EXPECT_EQ(RoundResult_IsFirstBonus(), c.bonus);
    }
    Play(GAMETYPE_SHOP4P, 0, {40, 30, 20, 10});
    EXPECT_EQ(RoundResult_IsFirstBonus(), 0) << "never in the store game";
}

TEST_F(RoundResultScreen, RoundPointsComeFromTheGameTypesTable)
{
    Play(GAMETYPE_FOUR, 0, {40, 30, 30, 10});
    const int32_t pos2 = Game_MemberNoToPos(2);
    EXPECT_EQ(RoundResult_GetRoundPoint(Game_MemberNoToPos(0)), 28) << "league 2's first place";
    EXPECT_EQ(RoundResult_GetRoundPoint(pos2), 25) << "tied second";
    EXPECT_EQ(RoundResult_GetRoundPoint(Game_MemberNoToPos(3)), 21);
    Play(GAMETYPE_SHOP4P, 0, {40, 30, 20, 10});
    EXPECT_EQ(RoundResult_GetRoundPoint(Game_MemberNoToPos(1)), 4);
    Play(GAMETYPE_FOUR, 0, {4, 3, 2, 1}, 1, 1);
    EXPECT_EQ(RoundResult_GetRoundPoint(Game_MemberNoToPos(0)), 100 + 10 + 2) << "survival: round 1, rank 0 + 2";
    EXPECT_EQ(roundresult::ShownOfRow(15, "test"), 12);
    EXPECT_EQ(roundresult::ShownOfRow(-3, "test"), 0);
}

TEST_F(RoundResultScreen, EachRankingTakesItsPathOfStates)
{
    struct Case {
        const char* name;
        int32_t type, own, battle;
        int32_t scores[4];
        std::vector<int32_t> states;
    };
    const std::vector<Case> cases = {
        {"own first alone", GAMETYPE_FOUR, 0, 0, {40, 30, 20, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"own first tied", GAMETYPE_FOUR, 0, 0, {30, 30, 20, 10}, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}},
        // Ahead of opponents who lost points while scoring none itself: first, but no bonus panel.
        {"own first alone with no points", GAMETYPE_FOUR, 0, 0, {0, -10, -20, -10}, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}},
        {"second behind a sole winner", GAMETYPE_FOUR, 1, 0, {40, 30, 20, 10}, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}},
        {"third behind a tie", GAMETYPE_FOUR, 2, 0, {30, 30, 20, 10}, {0, 1, 2, 6, 7, 8, 9, 10}},
        {"store", GAMETYPE_SHOP4P, 0, 0, {40, 30, 20, 10}, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}},
        {"survival", GAMETYPE_FOUR, 0, 1, {4, 3, 2, 1}, {0, 1, 2, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        Play(c.type, c.own, c.scores, 1, c.battle);
        RoundResult_Create(env.Controller(), 0);
        env.Step(3);
        ASSERT_NE(Get<CRoundResultSub>(), nullptr) << c.name;
        EXPECT_EQ(States<CRoundResultSub>(), c.states) << c.name;
        EXPECT_EQ(RoundResult_IsFinished(), 1) << c.name;
    }
}

// Without skips each state holds more than its frames (N + 1; the title, entered at the set-up before
// the frame's step, a frame more): the title 120; the title out 80 to the winner, else 60 to the
// ranks; the first place 180, the bonus 180, its out 30; the ranks 120 (the survival battle's 10),
// the points 90 and the pause 10 before the flight.
TEST_F(RoundResultScreen, EachStateHoldsItsFramesWithoutSkips)
{
    struct Case {
        const char* name;
        int32_t own, battle;
        int32_t scores[4];
        wztest::PhaseCourse course;
    };
    const std::vector<Case> cases = {
        {"own first alone",
         0,
         0,
         {40, 30, 20, 10},
         {{"title", 122},
          {"title out", 81},
          {"winner", 181},
          {"bonus", 181},
          {"winner out", 31},
          {"ranks", 121},
          {"points", 91},
          {"points wait", 11}}},
        {"third behind a tie",
         2,
         0,
         {30, 30, 20, 10},
         {{"title", 122}, {"title out", 61}, {"ranks", 121}, {"points", 91}, {"points wait", 11}}},
        {"survival",
         0,
         1,
         {4, 3, 2, 1},
         {{"title", 122}, {"title out", 61}, {"ranks", 11}, {"points", 91}, {"points wait", 11}}},
    };
    for (const Case& c : cases) {
        Play(GAMETYPE_FOUR, c.own, c.scores, 1, c.battle);
        wztest::PhaseRecorder phases;
        RoundResult_Create(env.Controller(), 0);
        States<CRoundResultSub>();
        wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CRoundResultSub", "title");
        ASSERT_EQ(course.size(), c.course.size() + 1) << c.name; // and the flight
        course.pop_back();
        EXPECT_EQ(course, c.course) << c.name;
    }
}

// A round of kind 17 where the own player holds a first place in the kind and an opponent is a CPU
// shown as a player: the level-1 title 61 (no val0) is earned at the round's end whatever the own
// place; only an own first place (tied here) shows its plate, fading in 60 frames into the first
// place step, and takes it into the own titles.
TEST_F(RoundResultScreen, TheOwnFirstShowsTheRoundTitleItEarnedAndTakesIt)
{
    titletest::Files files;
    files.Write(titletest::kMain, titletest::Const(1) + titletest::Title(61, "name=FIRST\nboardno=4 1\n"));
    files.Write(titletest::Etc3Shipped(0), titletest::Const(1));
    files.Create();
    struct Case {
        const char* name;
        int32_t own;
        int32_t scores[4];
        int32_t shown;
    };
    const Case cases[] = {
        {"own first, all tied at 0", 0, {0, 0, 0, 0}, 61},
        {"own second behind a sole winner", 1, {10, 0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        Play(GAMETYPE_FOUR, c.own, c.scores);
        (*mgr)->m_QuizKind = 17;
        Game_GetSeatPlayerData(c.own == 0 ? 2 : 0)->m_iFakeCpu = 1;
        CPlayerData* own = Game_GetMyPlayerData();
        ASSERT_NE(own, nullptr);
        own->m_TitleLists.Clear();
        CQuizPlayData& q = own->m_ServData.m_Quiz[17];
        q.Init(17);
        q.RankNum[0].Value = 1;
        q.HumanRankHistory.Push(0);
        RoundResult_Create(env.Controller(), 0);
        CRoundResultSub* s = Get<CRoundResultSub>();
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_TRUE(s->m_bTitlesEarned) << c.name;
        EXPECT_EQ(s->m_Titles[0], 61) << c.name;
        StepToState<CRoundResultSub>(2);
        EXPECT_EQ(s->m_iTitle, c.shown) << c.name;
        EXPECT_EQ(own->HasTitle(61) != 0, c.shown > 0) << "taken at an own first place only: " << c.name;
        if (c.shown > 0) {
            StepToState<CRoundResultSub>(3);
            EXPECT_TRUE(s->m_bTitlePending);
            EXPECT_EQ(s->m_Title.m_iTitle, 61);
            env.Step(62);
            EXPECT_FALSE(s->m_bTitlePending) << "faded in after 60 frames";
            EXPECT_EQ(s->m_Title.m_iHiding, 0);
        }
        RoundResult_Kill();
        env.Step();
    }
}

// The round title says which round ended (the match manager's round 0 is the first).
TEST_F(RoundResultScreen, TheRoundTitleSaysWhichRoundEnded)
{
    const std::pair<int32_t, const char*> cases[] = {{0, "第1ラウンド結果"}, {2, "第3ラウンド結果"}};
    for (const auto& [round, words] : cases) {
        Play(GAMETYPE_FOUR, 0, {40, 30, 20, 10}, round);
        RoundResult_Create(env.Controller(), 0);
        CRoundResultSub* s = Get<CRoundResultSub>();
        ASSERT_NE(s, nullptr);
        StepToState<CRoundResultSub>(1);
        ASSERT_TRUE(s->m_Group.GetSprite(1)->IsVisible());
        EXPECT_EQ(wztest::WordsOf(s->m_Group.GetSprite(1), "round_result", "Wzv2_4P_RoundResult", 1), words) << round;
        RoundResult_Kill();
        env.Step();
    }
}

TEST_F(RoundResultScreen, OneScreenAtATimeAndTheDestructorRestoresTheDisplays)
{
    Play(GAMETYPE_FOUR, 0, {40, 30, 20, 10});
    RoundResult_Create(env.Controller(), 0);
    PnTask* first = roundresult::Current();
    RoundResult_Create(env.Controller(), 0);
    EXPECT_EQ(roundresult::Current(), first) << "a second create makes nothing";
    StepToState<CRoundResultSub>(1);
    CRoundResultSub* s = Get<CRoundResultSub>();
    ASSERT_TRUE(s->m_bSetUp);
    EXPECT_EQ(s->m_iPoints[0], 28);
    EXPECT_EQ(s->m_iIcons[0], 12) << "league 2's first place, 28 points, shows 12 icons at most";
    EXPECT_EQ(s->m_iIcons[3], 12);
    EXPECT_EQ(Requests(105, 1, 0), 1);
    g_requests.clear();
    RoundResult_Kill();
    env.Step();
    EXPECT_EQ(RoundResult_IsFinished(), 1);
    for (int32_t slot = 101; slot <= 104; ++slot) {
        EXPECT_EQ(Requests(slot, 3, 0), 1) << slot;
    }
    EXPECT_EQ(CharaTouch_State()->option, 0);
}

TEST_F(RoundResultScreen, ASkipBeforeTheRanksHidesTheResultAndJumpsToThem)
{
    Play(GAMETYPE_FOUR, 0, {40, 30, 20, 10});
    RoundResult_Create(env.Controller(), 0);
    StepToState<CRoundResultSub>(3);
    env.Step(60); // the skip bar open
    env.Press(wztest::SWITCH_A, 1);
    env.Step(2);
    CRoundResultSub* s = Get<CRoundResultSub>();
    EXPECT_GE(s->m_Phase.Phase(), 6);
    EXPECT_FALSE(s->m_bWinnerShown);
    EXPECT_EQ(s->m_Group.GetSprite(11)->IsVisible(), 0);
}

// The round result over the real answer tables, their development parts shipped where the program
// finds them from its working directory <root>/run/bin.
class RoundResultOverTables : public RoundResultScreen {
protected:
    RoundResultOverTables() : m_cwd(std::filesystem::current_path())
    {
        AnswerTable_WriteShippedParts(env.Root().Path());
        std::filesystem::create_directories(env.Root().Path() + "/run/bin");
        std::filesystem::current_path(env.Root().Path() + "/run/bin");
        new_ItemMgr(env.Controller());
        DataBankMgr_ReqLoad("v2_tablestar", 0, 0);
        DataBankMgr_ReqLoad("v2_tablescore", 0, 0);
        env.Step(3);
    }
    ~RoundResultOverTables() override
    {
        RoundResult_Kill();
        env.Step();
        delete_TableDspMgr();
        delete_ItemMgr();
        ChrMgr_ClearAll();
        env.Step();
        std::filesystem::current_path(m_cwd);
    }
    void Tables()
    {
        new_TableDspMgr(env.Controller());
        TableDspMgr_NewTables(1, 0);
        for (int i = 0; i < 60 && !TableDspMgr_IsReady(); i++) {
            env.Step();
        }
        ASSERT_EQ(TableDspMgr_IsReady(), 1);
    }
    std::filesystem::path m_cwd;
};

// Each landed icon counts its podium's round points up by one, icon j landing 12 j frames after the
// first, from the total before the round to the total after it. League 0's round points (8, 5, 3,
// 1), totals after the round 20, 15, 10 and 5: member 0 counts 13 ... 20.
TEST_F(RoundResultOverTables, EachLandedIconCountsItsPodiumUpToTheNewTotal)
{
    CGame& g = Play(GAMETYPE_FOUR, 0, {40, 30, 20, 10});
    g.m_GameLeague = 0;
    const int32_t totals[4] = {20, 15, 10, 5}, points[4] = {8, 5, 3, 1};
    for (int32_t m = 0; m < 4; ++m) {
        (*mgr)->ScoreRef(2, m) = totals[m]; // the carried totals (round 1 is played)
    }
    Tables();
    if (HasFatalFailure()) {
        return;
    }
    RoundResult_Create(env.Controller(), 0);
    env.Step(3);
    ASSERT_NE(Get<CRoundResultSub>(), nullptr);
    StepToState<CRoundResultSub>(9);
    ASSERT_EQ(Get<CRoundResultSub>()->m_Phase.Phase(), 9);
    std::vector<int32_t> shown[4];
    std::vector<int> at[4];
    for (int f = 0; f < 400 && RoundResult_IsFinished() == 0 && Get<CRoundResultSub>()->m_Phase.Phase() == 9; ++f) {
        env.Step();
        for (int32_t m = 0; m < 4; ++m) {
            const int32_t v = AnswerTable_Of(m)->m_iRoundPointShown;
            if (shown[m].empty() || shown[m].back() != v) {
                shown[m].push_back(v);
                at[m].push_back(f);
            }
        }
    }
    for (int32_t m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        std::vector<int32_t> counted;
        for (int32_t j = 0; j < points[m]; ++j) {
            counted.push_back(totals[m] - points[m] + j + 1);
        }
        // The first sample is what the table showed before the flight (nothing counted yet).
        ASSERT_EQ(shown[m].size(), counted.size() + 1);
        EXPECT_EQ(std::vector<int32_t>(shown[m].begin() + 1, shown[m].end()), counted);
        for (size_t k = 2; k < at[m].size(); ++k) {
            EXPECT_EQ(at[m][k] - at[m][k - 1], 12) << k;
        }
        EXPECT_EQ(at[m][1], at[0][1]) << "every row's first icon lands together";
    }
}

TEST_F(RoundResultScreen, TheExplanationShowsOnceInRoundZero)
{
    Play(GAMETYPE_FOUR, 0, {40, 30, 20, 10}, 0);
    CPlayerData* own = Game_GetMyPlayerData();
    own->m_ICCardData.m_PlayerStatus.ClearEtcDispFlag(8);
    RoundResult_Create(env.Controller(), 0);
    const std::vector<int32_t> states = States<CRoundResultSub>();
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 11, 13, 8, 9, 10})) << "no touch: out after 420";
    EXPECT_NE(own->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(8), 0);
    RoundResult_Create(env.Controller(), 0);
    EXPECT_EQ(States<CRoundResultSub>(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// ---- doubles

TEST_F(RoundResultScreen, TheDoublesResultTakesTheWinLossOrDrawPath)
{
    struct Case {
        const char* name;
        int32_t scores[4]; // members 0, 1 the own pair
        int32_t result;
        std::vector<int32_t> states;
    };
    // Each state until its frames pass the time it waits for (T + 1 frames): the title 192 (a draw
    // 240), the win 30 (the draw 156), the explanation's check 300, the flight 150, its end 90, the
    // ranks 282 and the close 60.
    const wztest::PhaseCourse kWon = {{"title", 193},      {"win", 31},     {"win explain check", 301},
                                      {"win flight", 151}, {"win end", 91}, {"ranks", 283},
                                      {"close", 61}};
    const wztest::PhaseCourse kDrawn = {{"title", 241},       {"draw", 157},    {"draw explain check", 301},
                                        {"draw flight", 151}, {"draw end", 91}, {"ranks", 283},
                                        {"close", 61}};
    const std::vector<Case> cases = {
        {"won", {30, 20, 10, 10}, 0, {0, 1, 2, 3, 5, 6, 12, 13, 14}},
        {"lost", {10, 0, 30, 10}, 1, {0, 1, 2, 3, 5, 6, 12, 13, 14}},
        {"drawn", {10, 10, 10, 10}, 2, {0, 1, 7, 8, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        Play(GAMETYPE_DOUBLES, 0, c.scores);
        g_requests.clear();
        wztest::PhaseRecorder phases;
        RoundResult_Create(env.Controller(), 0);
        ASSERT_NE(Get<CRoundResult>(), nullptr) << c.name;
        EXPECT_EQ(Get<CRoundResult>()->m_iResult, c.result) << c.name;
        EXPECT_EQ(States<CRoundResult>(), c.states) << c.name;
        EXPECT_EQ(wztest::PhaseTrace(phases, "CRoundResult", "title"), c.result == 2 ? kDrawn : kWon) << c.name;
        if (c.result != 2) {
            EXPECT_EQ(Requests(105, 3, c.result == 0 ? 105 : 106), 1) << c.name;
            // The winners (both of one sex here) react with 43 and 44 at their positions.
            const int32_t a = c.result == 0 ? 0 : 2;
            EXPECT_EQ(Requests(101 + a, 3, 43), 1) << c.name;
            EXPECT_EQ(Requests(102 + a, 3, 44), 1) << c.name;
            EXPECT_EQ(Requests(103 - a, 3, 43), 0) << c.name;
        }
    }
}

TEST_F(RoundResultScreen, DoublesStarsAreCutToTwelveAndTheDrawReactionsFollowOneDraw)
{
    m_params->W_RoundPointYosen_Tbl[0] = 15;
    Play(GAMETYPE_DOUBLES, 0, {10, 10, 10, 10});
    RoundResult_Create(env.Controller(), 0);
    CRoundResult* s = Get<CRoundResult>();
    EXPECT_EQ(s->m_iWin, 12);
    EXPECT_EQ(s->m_iDraw, 1);
    StepToState<CRoundResult>(7);
    // 37-40 in one of two orders.
    const bool first = Requests(101, 3, 37) == 1;
    const int32_t order[2][4] = {{37, 38, 39, 40}, {39, 40, 37, 38}};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(Requests(101 + k, 3, order[first ? 0 : 1][k]), 1) << k;
    }
    StepToState<CRoundResult>(10);
    EXPECT_EQ(s->m_Draw[0][0].state, CRoundResultStar::SHOWN);
    EXPECT_EQ(s->m_Draw[0][1].state, CRoundResultStar::HIDDEN) << "one draw star a row";
    StepToState<CRoundResult>(11);
    EXPECT_EQ(s->m_iCount[0], 1);
    EXPECT_EQ(s->m_iCount[1], 1);
}

// A skip moves the doubles states' frames on: the stars' flight ends at once (its 150 frames
// passed), the ranks' wait jumps to 240 and closes 42 frames later.
TEST_F(RoundResultScreen, ADoublesSkipEndsTheFlightAtOnceAndMovesTheRanksTo240)
{
    Play(GAMETYPE_DOUBLES, 0, {30, 20, 10, 10});
    RoundResult_Create(env.Controller(), 0);
    const auto skipped = [&](int32_t state) {
        env.Press(wztest::SWITCH_A, 1);
        int n = 0;
        for (; n < 300 && wztest::StateOf(*Get<CRoundResult>()) != state; ++n) {
            env.Step();
        }
        return n;
    };
    StepToState<CRoundResult>(DROUND_WIN_FLIGHT);
    env.Step(10);
    EXPECT_LE(skipped(DROUND_WIN_END), 2) << "instead of 140 frames more";
    StepToState<CRoundResult>(DROUND_RANKS);
    env.Step(100);
    const int n = skipped(DROUND_CLOSE);
    EXPECT_GE(n, 42);
    EXPECT_LE(n, 44) << "from 240 to past 282";
}

TEST_F(RoundResultScreen, TheDoublesExplanationShowsOnceAndSetsItsBit)
{
    Play(GAMETYPE_DOUBLES, 0, {30, 20, 10, 10}, 0);
    CPlayerData* own = Game_GetMyPlayerData();
    own->m_ICCardData.m_PlayerStatus.ClearEtcDispFlag(14);
    RoundResult_Create(env.Controller(), 0);
    EXPECT_EQ(States<CRoundResult>(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 12, 13, 14}));
    EXPECT_NE(own->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(14), 0);
}

TEST_F(RoundResultScreen, TheWinningPairShowsItsClassPlateUntilItsStarsHaveFlown)
{
    // The own pair is the card player and a CPU (from different shops: no relationship shown);
    // the other pair two CPUs (one shop: their class, level and relationship).
    struct Case {
        const char* name;
        int32_t scores[4];
        bool plate;
        int32_t cls, level, relationship; // the plate's values
    };
    const Case cases[] = {
        {"own pair won: no relationship", {30, 20, 10, 10}, true, 0, 0, -1},
        {"own pair lost: the winners' class", {10, 0, 30, 10}, true, 4, 6, 3},
        {"drawn: no plate", {10, 10, 10, 10}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Play(GAMETYPE_DOUBLES, 0, c.scores);
        DataBankMgr_ReqLoad("doubles_pair_class", 0, 0); // the doubles game's own request
        for (int32_t pos : {0, 2}) {
            ServDoublesData& d = Game_GetPosPlayerData(pos)->m_ServData.m_DoublesData;
            d.PairRank = 4;
            d.PairRankLv = 6;
            d.Relation = 3;
        }
        RoundResult_Create(env.Controller(), 0);
        StepToState<CRoundResult>(c.plate ? 5 : 12);
        const CPairClassDisp& plate = Get<CRoundResult>()->m_PairClass;
        EXPECT_EQ(plate.m_iSet, c.plate ? 1 : 0) << c.name;
        if (c.plate) {
            EXPECT_EQ(plate.m_iOpen, 1) << c.name;
            EXPECT_EQ(plate.m_iKind, PAIRCLASS_ROUND) << c.name;
            EXPECT_EQ(plate.m_iClass, c.cls) << c.name;
            EXPECT_EQ(plate.m_iLevel, c.level) << c.name;
            EXPECT_EQ(plate.m_iRelationship, c.relationship) << c.name;
            EXPECT_TRUE(plate.m_Parts[0].sprite.IsVisible() != 0) << c.name;
            StepToState<CRoundResult>(6);
            EXPECT_EQ(Get<CRoundResult>()->m_PairClass.m_iOpen, 2) << c.name << ": closed with the stars' flight";
        }
        RoundResult_Kill();
        env.Step();
    }
}

TEST_F(RoundResultScreen, AWinningPairOfBothSexesReactsWith41And42)
{
    Play(GAMETYPE_DOUBLES, 0, {30, 20, 10, 10});
    ChrMgr_Create(env.Controller()); // the game root's character manager holds the seats' records
    uint8_t* partner = ChrMgr_GetCustomDataPtr(1);
    if (partner == nullptr) {
        GTEST_SKIP() << "the environment has no character manager to hold the seats' records";
    }
    partner[0] = 1; // the partner's avatar is female
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetCharacter(seat, nullptr);
    }
    RoundResult_Create(env.Controller(), 0);
    StepToState<CRoundResult>(3);
    EXPECT_EQ(Requests(101, 3, 41), 1);
    EXPECT_EQ(Requests(102, 3, 42), 1);
    EXPECT_EQ(Requests(101, 3, 43), 0);
}

} // namespace
