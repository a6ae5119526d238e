// yosenresult_test.cpp -- the four-player and the doubles qualifying results frame by frame over
// the real four-player match manager's ranking: the state paths of the league, the four-player,
// the store and the sole drop-out, the judgement banners, the tie reveal keys, the map-stamp
// marks, the "!RANK" lines; the doubles' ties and time digits
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/core/track.h"
#include "app/playlog/booklog.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrseats_testing.h"
#include "displays/ingame/qualifystate.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/cgame.h"
#include "game/gamemgr2_testing.h"
#include "game/placing.h"
#include "host/sysroot.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/mapstamp.h"
#include "screens/items/resulttitles.h"
#include "screens/results/internal/results_testing.h"
#include "screens/results/internal/yosenneeds.h"
#include "screens/results/vsresult.h"
#include "screens/results/yosenresult_internal.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

constexpr int32_t kTokyo = 13, kOsaka = 27;

class YosenResultScreen : public ::testing::Test {
protected:
    YosenResultScreen() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME) { results::UseResultScreen(env); }
    ~YosenResultScreen() override { mgr.reset(); }
    // Four seats, the own player member 0; the game type and battle (1 survival).
    CGame& Play(int32_t type, int32_t battle = 0, const int32_t areas[4] = nullptr)
    {
        wztest::GameState s;
        s.gameType = type;
        s.myMemberNo = 0;
        s.ownName = "OWN";
        s.seats[0] = {PLAYERTYPE_MINE, "OWN", 0};
        s.seats[1] = {PLAYERTYPE_CPU, "CPU1", 0};
        s.seats[2] = {PLAYERTYPE_CPU, "CPU2", 0};
        s.seats[3] = {PLAYERTYPE_CPU, "CPU3", 0};
        CGame& g = env.UseGame(s);
        g.m_BattleType = battle;
        for (int32_t m = 0; m < 4; ++m) {
            g.m_Seat[m].m_ICCardData.m_PlayerStatus.AreaId = uint16_t(areas != nullptr ? areas[m] : 0);
        }
        mgr.reset();
        mgr = std::make_unique<gametest::ScopedGameMgr2>();
        return g;
    }
    // The match manager's ranking from each member's score, round sum (rounds 0 and 1) and time.
    void Rank(const int32_t (&score)[4], const int32_t (&roundSum)[4] = {}, const int32_t (&time)[4] = {})
    {
        GameMgr2& m = **mgr;
        for (int32_t i = 0; i < 4; ++i) {
            m.ScoreRef(0, i) = roundSum[i];
            m.ScoreRef(1, i) = 0;
        }
        CalcPlacing(&m.m_Placing, score[0], roundSum[0], time[0], score[1], roundSum[1], time[1], score[2], roundSum[2],
                    time[2], score[3], roundSum[3], time[3]);
        m.m_Round = 3;
    }
    // The survival ranking: the standing code (1000 still in) and the points (the life before the
    // fatal quiz less 20 of one out).
    void RankSurvival(const int32_t (&points)[4], const int32_t (&code)[4], const int32_t (&time)[4] = {})
    {
        GameMgr2& m = **mgr;
        CalcPlacing(&m.m_Placing, code[0], points[0], time[0], code[1], points[1], time[1], code[2], points[2], time[2],
                    code[3], points[3], time[3]);
        m.m_Round = 3;
    }
    // The states the screen passes through until it is gone.
    std::vector<int32_t> States()
    {
        std::vector<int32_t> seen;
        for (int i = 0; i < 4000 && Vs4PYosenResult_IsEnd() == 0; ++i) {
            const int32_t s = Vs4PYosenResult_Get()->m_Phase.Phase();
            if (seen.empty() || seen.back() != s || (s == 10 && Vs4PYosenResult_Get()->m_Phase.Frames() == 1.0f)) {
                seen.push_back(s);
            }
            env.Step();
        }
        return seen;
    }
    void StepToState(int32_t state)
    {
        for (int i = 0; i < 2000 && Vs4PYosenResult_Get() != nullptr && Vs4PYosenResult_Get()->m_Phase.Phase() != state;
             ++i) {
            env.Step();
        }
    }

    wztest::ScreenEnv env;
    std::unique_ptr<gametest::ScopedGameMgr2> mgr;
};

TEST_F(YosenResultScreen, EachContestTakesItsPathOfStates)
{
    struct Case {
        int32_t type, battle;
        int32_t score[4];
        std::vector<int32_t> states;
    };
    const std::vector<Case> cases = {
        {GAMETYPE_FOUR, 0, {40, 30, 20, 10}, {0, 1, 2, 3, 4, 5}},
        {GAMETYPE_SHOP4P, 0, {40, 30, 20, 10}, {0, 1, 2, 6, 7, 8, 3, 4, 5}},
        // the own player alone dropped out, 4th with no points
        {GAMETYPE_FOUR, 1, {0, 3, 2, 1}, {2, 3, 4, 5}},
        {GAMETYPE_LEAGUE, 0, {0, 0, 0, 0}, {9, 10, 10, 10, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        CGame& g = Play(c.type, c.battle);
        if (c.battle == 1) {
            RankSurvival(c.score, {101, 1000, 1000, 1000}); // the own player out first
        } else {
            Rank(c.score);
        }
        for (int32_t m = 0; m < 4; ++m) {
            g.m_MemberResult[m] = m; // the league's placings
        }
        Vs4PYosenResult_Create(env.Controller());
        ASSERT_EQ(Vs4PYosenResult_IsEnd(), 0);
        EXPECT_EQ(QualifyResult_AllowsTouch(), 0);
        EXPECT_EQ(States(), c.states) << "type " << c.type << " battle " << c.battle;
        EXPECT_EQ(Vs4PYosenResult_IsEnd(), 1);
        EXPECT_EQ(QualifyResult_AllowsTouch(), 1);
    }
}

// Without skips each state holds more than its frames (N + 1; the first, entered as the screen is
// made, a frame more, its clock counting from its first frame): the four-player match 120, 60, 50,
// 320, 240 and then its fade; the store game's board 120 and 360 before it closes; the league 160,
// the roll-up 60 for each of three places and 120 after the last (one state entered again), 300.
TEST_F(YosenResultScreen, EachStateHoldsItsFramesWithoutSkips)
{
    const struct {
        int32_t type;
        wztest::PhaseCourse course; // up to the state the screen ends in, or a wait of its own
    } cases[] = {
        {GAMETYPE_FOUR, {{"match title", 122}, {"title close", 61}, {"result", 51}, {"stamps", 321}, {"close", 241}}},
        {GAMETYPE_SHOP4P,
         {{"match title", 122}, {"title close", 61}, {"result", 51}, {"store", 121}, {"store shown", 361}}},
        {GAMETYPE_LEAGUE, {{"league", 162}, {"roll up", 3 * 61 + 121}, {"league result", 301}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CGame& g = Play(c.type, 0);
        Rank({40, 30, 20, 10});
        for (int32_t m = 0; m < 4; ++m) {
            g.m_MemberResult[m] = m;
        }
        wztest::PhaseRecorder phases;
        Vs4PYosenResult_Create(env.Controller());
        States();
        wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CVs4PYosenResult");
        if (course.size() > c.course.size()) {
            course.resize(c.course.size()); // the board's close and what follows it
        }
        EXPECT_EQ(course, c.course);
    }
}

// A league's placings show each member's record from the league table: one VS won 10 to 5, the
// other five drawn.
TEST_F(YosenResultScreen, TheLeagueRowsReadEachMembersRecordFromTheLeagueTable)
{
    CGame& g = Play(GAMETYPE_LEAGUE);
    Rank({0, 0, 0, 0});
    g.m_League.Init(0, 0);
    for (int32_t vs = 0; vs < 6; ++vs) {
        g.m_League.GetVs(vs).Start();
        g.m_League.GetVs(vs).Finish(vs == 0 ? 10 : 3, vs == 0 ? 5 : 3);
    }
    const int32_t winner = CLeagueTable::GetVsEntrant(0, 0), loser = CLeagueTable::GetVsEntrant(0, 1);
    for (int32_t m = 0; m < 4; ++m) {
        g.m_MemberResult[m] = m;
    }
    Vs4PYosenResult_Create(env.Controller());
    CVs4PYosenResult* s = Vs4PYosenResult_Get();
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 400 && s->m_Rank.member[0] == s->m_Rank.member[1]; ++i) {
        env.Step();
    }
    for (int32_t p = 0; p < 4; ++p) {
        const int32_t m = s->m_Rank.member[p];
        SCOPED_TRACE(m);
        EXPECT_EQ(s->m_aWins[p], m == winner ? 1 : 0);
        EXPECT_EQ(s->m_aLosses[p], m == loser ? 1 : 0);
        EXPECT_EQ(s->m_aDraws[p], m == winner || m == loser ? 2 : 3);
        EXPECT_EQ(s->m_aDiff[p], m == winner ? 5 : m == loser ? -5 : 0);
    }
}

TEST_F(YosenResultScreen, TheJudgementBannerIsTheFirstRuleThatHolds)
{
    struct Case {
        int32_t type, battle, round;
        int32_t score[4]; // by member: the own player is member 0
        int32_t item;     // -1: the placing label instead
        int32_t sums[4] = {};
    };
    const Case cases[] = {
        {GAMETYPE_FOUR, 0, 3, {44, 40, 10, 5}, 29},            // 1st by four: runaway
        {GAMETYPE_FOUR, 0, 3, {43, 40, 10, 5}, -1},            // by three: nothing
        {GAMETYPE_FOUR, 0, 3, {39, 40, 45, 5}, 30},            // 3rd one below 2nd: narrow defeat
        {GAMETYPE_FOUR, 0, 3, {38, 40, 45, 5}, -1},            // two below
        {GAMETYPE_SHOP4P, 0, 3, {44, 40, 10, 5}, -1},          // the store game: no banner
        {GAMETYPE_FOUR, 1, 3, {5, 6, 7, 1}, -1},               // survival 3rd: only the same points
        {GAMETYPE_FOUR, 1, 3, {6, 6, 7, 1}, 30, {9, 0, 0, 0}}, // 3rd on 2nd's points, slower
        {GAMETYPE_FOUR, 1, 3, {5, 4, 3, 1}, 33},               // survival 1st with five points: comfortable
        {GAMETYPE_FOUR, 1, 2, {5, 4, 3, 1}, 34},               // ... but within two rounds: speed first
        {GAMETYPE_FOUR, 1, 3, {4, 3, 2, 1}, -1},
    };
    for (const Case& c : cases) {
        Play(c.type, c.battle);
        if (c.battle == 1) {
            RankSurvival(c.score, {1000, 1000, 1000, 1000}, c.sums);
        } else {
            Rank(c.score, c.sums);
        }
        (*mgr)->m_Round = c.round;
        Vs4PYosenResult_Create(env.Controller());
        StepToState(2);
        env.Step();
        CVs4PYosenResult* s = Vs4PYosenResult_Get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_iBannerItem, c.item) << c.type << " " << c.battle << " " << c.score[0];
        EXPECT_EQ(s->m_iBannerShown, c.item >= 0 ? 1 : 0);
        Vs4PYosenResult_Kill();
        env.Step();
    }
}

TEST_F(YosenResultScreen, TheOwnPlacingsLabelSaysThePlacingInWords)
{
    struct Case {
        int32_t type;
        int32_t score[4]; // by member: the own player is member 0, no banner judged
        const char* words;
    };
    const Case cases[] = {
        {GAMETYPE_FOUR, {43, 40, 10, 5}, "1位"},   {GAMETYPE_FOUR, {40, 43, 10, 5}, "2位"},
        {GAMETYPE_FOUR, {10, 43, 40, 5}, "3位"},   {GAMETYPE_FOUR, {5, 43, 40, 10}, "4位"},
        {GAMETYPE_SHOP4P, {10, 43, 40, 5}, "3位"}, {GAMETYPE_SHOP4P, {5, 43, 40, 10}, "4位"},
    };
    for (const Case& c : cases) {
        Play(c.type);
        Rank(c.score);
        Vs4PYosenResult_Create(env.Controller());
        StepToState(2);
        for (int i = 0; i < 30; ++i) { // the label comes in and stays
            env.Step();
        }
        CVs4PYosenResult* s = Vs4PYosenResult_Get();
        ASSERT_NE(s, nullptr);
        const CSprite* label = s->m_Main.GetSprite(15);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsVisible()) << c.words;
        EXPECT_EQ(wztest::WordsOf(label, "vs_4pyosen_result", "Wzv2_4P_TotalResult"), c.words) << c.type;
        Vs4PYosenResult_Kill();
        env.Step();
    }
}

TEST_F(YosenResultScreen, TiesAreRevealedByTheSecondKeyThenTheThirdForThoseStillTied)
{
    Play(GAMETYPE_FOUR);
    // Three members on 50: member 0 and 1 also on the same round sum, member 2 lower.
    Rank({50, 50, 50, 10}, {30, 30, 20, 5}, {100, 200, 300, 400});
    Vs4PYosenResult_Create(env.Controller());
    StepToState(2);
    CVs4PYosenResult* s = Vs4PYosenResult_Get();
    ASSERT_NE(s, nullptr); // entered this frame: a frame of the reveal's 90 counted
    EXPECT_EQ(std::vector<int32_t>(s->m_aTied, s->m_aTied + 4), (std::vector<int32_t>{1, 1, 1, 0}));
    env.Step(88);
    EXPECT_EQ(s->m_iReveal, 0) << "not before 90 frames";
    env.Step();
    EXPECT_EQ(s->m_iReveal, 1);
    EXPECT_EQ(std::vector<int32_t>(s->m_aAnimating, s->m_aAnimating + 4), (std::vector<int32_t>{1, 1, 1, 0}));
    EXPECT_EQ(s->m_aRevealClip[0], 13);
    EXPECT_EQ(s->m_aRevealClip[1], 14);
    EXPECT_EQ(std::vector<int32_t>(s->m_aTied, s->m_aTied + 4), (std::vector<int32_t>{1, 1, 0, 0}));
    env.Step(90);
    EXPECT_EQ(std::vector<int32_t>(s->m_aAnimating, s->m_aAnimating + 4), (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_EQ(s->m_aRevealClip[0], 21);
    EXPECT_EQ(s->m_aRevealClip[1], 22);
}

TEST_F(YosenResultScreen, ADefeatedPrefectureIsStampedOnceSixtyFramesIntoTheStamps)
{
    // The own player first; 3rd and 4th from Tokyo, 2nd from Osaka but not beaten.
    const int32_t areas[4] = {kOsaka, kOsaka, kTokyo, kTokyo};
    Play(GAMETYPE_FOUR, 0, areas);
    Rank({40, 30, 20, 10});
    Vs4PYosenResult_Create(env.Controller());
    StepToState(3);
    CVs4PYosenResult* s = Vs4PYosenResult_Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_aStamped[kTokyo], 1);
    EXPECT_EQ(s->m_aStamped[kOsaka], 0);
    CSprite* third = s->m_Main.GetSprite(11 + 2);
    CSprite* fourth = s->m_Main.GetSprite(11 + 3);
    EXPECT_EQ(third->IsVisible(), 1);
    EXPECT_EQ(third->GetDelay(), 60.0f - 1.0f) << "its delay of 60 frames, one of them gone";
    EXPECT_EQ(fourth->IsVisible(), 0) << "one stamp an area";

    // Tokyo already on the own player's map: nothing; a 2nd from Osaka the game counted as beaten
    // (a member's defeat of this match): its stamp.
    Vs4PYosenResult_Kill();
    env.Step();
    CGame& g = Play(GAMETYPE_FOUR, 0, areas);
    MapStampCard own;
    own.Reset();
    own.LoadLive(&g.m_MyPlayerData);
    own.SetPrefecture(kTokyo, 1);
    own.Save(0);
    g.m_SeatCounted[1] = 1;
    Rank({40, 30, 20, 10});
    Vs4PYosenResult_Create(env.Controller());
    StepToState(3);
    s = Vs4PYosenResult_Get();
    EXPECT_EQ(s->m_aStamped[kTokyo], 0);
    EXPECT_EQ(s->m_aStamped[kOsaka], 1);
    EXPECT_EQ(s->m_Main.GetSprite(11 + 1)->IsVisible(), 1);
}

// A member the game counted as defeated in this match is beaten wherever he was placed: each of
// the other three members, second behind the own player, has his prefecture stamped when counted
// and not otherwise.
TEST_F(YosenResultScreen, AMemberCountedAsDefeatedIsBeatenInSecondPlaceWhicheverMemberHeIs)
{
    for (int32_t m = 1; m <= 3; ++m) {
        for (const int32_t counted : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "member " << m << (counted != 0 ? " counted" : ""));
            int32_t areas[4] = {kTokyo, kTokyo, kTokyo, kTokyo};
            areas[m] = kOsaka;
            CGame& g = Play(GAMETYPE_FOUR, 0, areas);
            g.m_SeatCounted[m] = counted;
            int32_t score[4] = {40, 10, 10, 10};
            score[m] = 30;
            Rank(score);
            Vs4PYosenResult_Create(env.Controller());
            StepToState(3);
            ASSERT_NE(Vs4PYosenResult_Get(), nullptr);
            EXPECT_EQ(Vs4PYosenResult_Get()->m_aStamped[kOsaka], counted);
            Vs4PYosenResult_Kill();
            env.Step();
        }
    }
}

TEST_F(YosenResultScreen, EveryPlacingGetsItsRankLine)
{
    std::filesystem::create_directories(SysRoot_Path("/home/disk1/share/book"));
    BookLog_Create();
    BookLog_Open();
    Play(GAMETYPE_FOUR);
    Rank({10, 40, 30, 20}, {}, {7, 8, 9, 6});
    Vs4PYosenResult_Create(env.Controller());
    StepToState(3);
    std::string text;
    if (FILE* f = std::fopen(SysRoot_Path(BookLog_GetPath()).c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
            text.append(buf, n);
        }
        std::fclose(f);
    }
    // Display position, name, score, time, from 1st to 4th.
    EXPECT_NE(text.find("!RANK 1,CPU1,40,8\n!RANK 2,CPU2,30,9\n!RANK 3,CPU3,20,6\n!RANK 0,OWN,10,7\n"),
              std::string::npos)
        << text;
    BookLog_Close();
    BookLog_Delete();
}

// Each placing's panel draws its score in the development data's digits (sign, tens, ones: the
// digit's cell, blank where the score has no such digit), so a window shows the board's scores.
TEST_F(YosenResultScreen, EachPlacingsPanelDrawsItsScoreInDigits)
{
    Play(GAMETYPE_FOUR);
    Rank({7, 40, -3, 0});
    Vs4PYosenResult_Create(env.Controller());
    StepToState(4);
    for (int i = 0; i < 60; ++i) {
        env.Step(); // the panels' own frames go on over the digits drawn at the entry
    }
    ASSERT_NE(Vs4PYosenResult_Get(), nullptr);
    constexpr int32_t kBlank = wzdev::kYosenDigitBlankCell, kSign = wzdev::kResultSignCell;
    // By placing: 40, 7, 0, -3 (sign, tens, ones).
    const int32_t expected[4][3] = {{kBlank, 4, 0}, {kBlank, kBlank, 7}, {kBlank, kBlank, 0}, {kSign, kBlank, 3}};
    for (int32_t p = 0; p < 4; ++p) {
        const CSprite* panel = Vs4PYosenResult_Get()->m_Main.GetSprite(7 + p); // the placings' panels
        ASSERT_NE(panel, nullptr);
        ASSERT_GE(panel->GetElementCount(), 4) << "the panel's root and its three digits";
        for (int32_t d = 0; d < 3; ++d) {
            EXPECT_EQ(wztest::CellOf(panel, 1 + d), expected[p][d]) << "placing " << p << " digit " << d;
        }
    }
}

// ---- doubles

TEST_F(YosenResultScreen, DoublesTiesNeedTheRoundSumTooAndTheBoardComesAfterTheAnnouncement)
{
    Play(GAMETYPE_DOUBLES);
    // The seats' avatars: the board switches the character manager to a layer a seat.
    chratest::ReadySeats seats(env.Controller());
    seats.Ready(4);
    ChrMgr_SetPerSeatLayer(0);
    ASSERT_EQ(DrawLayer_GetTexture(7), nullptr);
    // Members 0 and 2 on the same score and round sum; 1 and 3 on one score, different sums.
    Rank({30, 20, 30, 20}, {12, 8, 12, 9});
    wztest::PhaseRecorder phases;
    Vs4PYosenResult_Create(env.Controller()); // forwards to the doubles result
    Vs4PYosenResult_Create(env.Controller()); // one at a time
    CVsPairYosenResult* s = VsPairYosenResult_Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Vs4PYosenResult_IsEnd(), 0);
    for (int i = 0; i < 400 && s->m_Phase.Phase() < 3; ++i) {
        env.Step();
    }
    ASSERT_GE(s->m_Phase.Phase(), 3);
    int32_t tied = 0, untied = 0;
    for (const CVsPairYosenResult::Position& p : s->m_Pos) {
        tied += p.tied && p.score == 30 ? 1 : 0;
        untied += !p.tied && p.score == 20 ? 1 : 0;
    }
    EXPECT_EQ(tied, 2);
    EXPECT_EQ(untied, 2);
    int n = 0;
    bool pairViews = false;
    while (VsPairYosenResult_IsEnd() == 0 && n < 3000) {
        if (s->m_Phase.Phase() >= 6 && s->m_Phase.Phase() <= 7) {
            pairViews = pairViews || (DrawLayer_GetTexture(7) != nullptr && DrawLayer_GetTexture(8) != nullptr &&
                                      ChrMgr_GetPerSeatLayer() == 1);
        }
        env.Step();
        ++n;
    }
    EXPECT_EQ(Vs4PYosenResult_IsEnd(), 1);
    EXPECT_TRUE(pairViews) << "the board's pair views in layers 7 and 8, a layer a seat";
    // Each state more than its frames (the first, entered as the screen is made, a frame more): 100,
    // 50, the set-up while the banks come, the announcement (a win's or a draw's 240, a loss's 420),
    // 300, 330; then the fade out ends the screen.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CVsPairYosenResult");
    ASSERT_EQ(course.size(), 6u);
    const int announcement = course[3].first == "lose" ? 421 : 241;
    EXPECT_TRUE(course[3].first == "win" || course[3].first == "lose" || course[3].first == "draw");
    const wztest::PhaseCourse want = {
        {"wait", 102},   {"fade", 51},   {"load", course[2].second}, {course[3].first, announcement},
        {"scores", 301}, {"titles", 331}};
    EXPECT_EQ(course, want);
    // What the board changed for the pair views is back.
    EXPECT_EQ(DrawLayer_GetTexture(7), nullptr);
    EXPECT_EQ(DrawLayer_GetTexture(8), nullptr);
    EXPECT_EQ(ChrMgr_GetPerSeatLayer(), 0);
}

// The pairs' scene: each result's cues on the pair tracks by the seats' sexes, the draw's member
// motions by sex and side, the board's cues with the stage and the pair views in layers 7 and 8.
TEST_F(YosenResultScreen, DoublesSceneCuesThePairsBySexAndResult)
{
    struct Cue {
        int32_t pair, layer, value, restart;
        bool operator==(const Cue& o) const
        {
            return pair == o.pair && layer == o.layer && value == o.value && restart == o.restart;
        }
    };
    using Cues = std::vector<Cue>;
    struct Case {
        const char* what;
        int32_t ownTally, otherTally; // the pairs' tallies: the own pair's result
        int32_t female[4];
        Cues entry;             // the announcement's cues
        Cues board;             // the board's (without the stage's)
        const char* members[4]; // the draw's member motions (null: none)
    };
    const Case cases[] = {
        {"win, two girls first",
         40,
         20,
         {1, 1, 0, 1},
         {{0, 2, 1, 0}, {0, 22, 1, 0}, {1, 7, 2, 0}, {0, 10, 101, 0}, {0, 12, 1, 1}},
         {{0, 10, 11, 0}, {0, 12, 11, 1}, {1, 11, 12, 0}, {1, 12, 12, 1}, {0, 13, 1, 0}, {1, 14, 1, 0}},
         {}},
        {"loss, four boys",
         10,
         20,
         {0, 0, 0, 0},
         {{0, 1, 2, 0}, {1, 5, 1, 0}, {1, 21, 1, 0}, {0, 10, 10, 0}, {0, 12, 10, 1}},
         {{0, 10, 12, 0}, {0, 12, 12, 1}, {1, 11, 11, 0}, {1, 12, 11, 1}, {0, 13, 1, 0}, {1, 14, 1, 0}},
         {}},
        {"draw, the own pair first",
         20,
         20,
         {0, 1, 1, 0},
         {{0, 3, 4, 0}, {1, 8, 3, 0}, {0, 10, 4, 0}},
         {{0, 10, 13, 0}, {1, 11, 13, 0}, {0, 13, 1, 0}, {1, 14, 1, 0}},
         {"pm_2vs2_rst_draw_04_l", nullptr, "pw_2vs2_rst_draw_03_l", "pm_2vs2_rst_draw_03_r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(GAMETYPE_DOUBLES);
        chratest::ReadySeats seats(env.Controller());
        seats.Ready(4);
        for (int32_t seat = 0; seat < 4; ++seat) {
            ChrMgr_GetCustomDataPtr(seat)[0] = uint8_t(c.female[seat]);
            // A motion node of the seat's avatar (the kit's avatars have no body to make one).
            CChrAvatar* avatar = ChrMgr_GetAvatar(seat);
            ASSERT_NE(avatar, nullptr);
            delete avatar->m_pMotionNode;
            avatar->m_pMotionNode = new CChrMotionNode;
        }
        Rank({30, 20, 30, 20}, {12, 8, 12, 9});
        (*mgr)->ScoreRef(3, 0) = c.ownTally;
        (*mgr)->ScoreRef(3, 2) = c.otherTally;
        VsPairYosenResult_Create(env.Controller());
        CVsPairYosenResult* s = VsPairYosenResult_Get();
        ASSERT_NE(s, nullptr);
        PairResultScene& scene = s->m_Scene;
        // The cues of the pair tracks (and the stage's) in the frames up to the state's end.
        const auto cuesUntil = [&](int32_t state, bool stage) {
            Cues seen;
            for (int i = 0; i < 1000 && s->m_Phase.Phase() < state; ++i) {
                env.Tracks().Clear();
                env.Step();
                const std::vector<AnimTrackCall> calls = env.Tracks().Calls();
                for (size_t k = 0; k < calls.size(); ++k) {
                    const AnimTrackCall& a = calls[k];
                    const int32_t pair = a.track == scene.m_pPair[0]->m_pTrack                              ? 0
                                         : a.track == scene.m_pPair[1]->m_pTrack                            ? 1
                                         : scene.m_pStage != nullptr && a.track == scene.m_pStage->m_pTrack ? 2
                                                                                                            : -1;
                    if (a.kind != ANIMTRACK_CALL_START || pair < 0 || (pair == 2) != stage) {
                        continue;
                    }
                    // A cue is the layer's start followed by its element 1's value.
                    const bool valued = k + 1 < calls.size() && calls[k + 1].kind == ANIMTRACK_CALL_ELEMENT &&
                                        calls[k + 1].layer == a.layer && calls[k + 1].a == 1;
                    EXPECT_TRUE(valued) << "layer " << a.layer;
                    seen.push_back({pair, a.layer, valued ? calls[k + 1].b : -1, a.a});
                }
            }
            return seen;
        };
        for (int i = 0; i < 400 && s->m_Phase.Phase() < 3; ++i) {
            env.Step();
        }
        ASSERT_EQ(scene.m_iBuilt, 1);
        ASSERT_NE(scene.m_pCamera, nullptr) << "the camera from the development data";
        ASSERT_NE(scene.m_pPair[0]->m_pTrack, nullptr);
        EXPECT_EQ(scene.m_pStage->m_iSuspended, 1) << "the stage waits for the board";
        Cues entry = cuesUntil(6, false);
        if (c.ownTally < c.otherTally) {
            // The loss cues again 180 frames in, its outro values 2.
            Cues late = c.entry;
            for (Cue& q : late) {
                q.value = q.layer == 10 || q.layer == 12 ? 2 : q.value;
            }
            Cues both = c.entry;
            both.insert(both.end(), late.begin(), late.end());
            EXPECT_EQ(entry, both);
        } else {
            EXPECT_EQ(entry, c.entry);
        }
        for (int32_t m = 0; m < 4; ++m) {
            EXPECT_EQ(scene.m_Member[m].track != nullptr, c.members[m] != nullptr) << "member " << m;
            if (scene.m_Member[m].track != nullptr && scene.m_Member[m].track->m_pTrack != nullptr) {
                // A member's motion plays on its seat's avatar.
                EXPECT_NE(ChrMgr_GetSeatAnimData(m), nullptr);
                EXPECT_EQ(scene.m_Member[m].track->m_pTrack->m_env.userData, ChrMgr_GetSeatAnimData(m)) << m;
            }
        }
        EXPECT_EQ(scene.PairLayer(0), 49);
        // The board: the pair tracks' cues, then the stage's layers.
        ASSERT_EQ(s->m_Phase.Phase(), 6);
        env.Tracks().Clear();
        env.Step();
        const std::vector<AnimTrackCall> board = env.Tracks().Calls();
        Cues pairs, stage;
        for (size_t k = 0; k + 1 < board.size(); ++k) {
            const AnimTrackCall& a = board[k];
            if (a.kind != ANIMTRACK_CALL_START) {
                continue;
            }
            const Cue q = {a.track == scene.m_pPair[1]->m_pTrack ? 1 : 0, a.layer, board[k + 1].b, a.a};
            (a.track == scene.m_pStage->m_pTrack ? stage : pairs).push_back(q);
        }
        EXPECT_EQ(pairs, c.board);
        EXPECT_EQ(stage, (Cues{{0, 51, 10, 0}, {0, 52, 10, 0}, {0, 100, 1, 0}}));
        EXPECT_EQ(scene.PairLayer(0), 7);
        EXPECT_EQ(scene.PairLayer(1), 8);
        VsPairYosenResult_Kill();
        env.Step(2);
        ASSERT_EQ(VsPairYosenResult_IsEnd(), 1);
    }
}

TEST_F(YosenResultScreen, DoublesTimeDigitsHideTheirHighPlacesBelowTenAndOneHundredSeconds)
{
    DataBankMgr_ReqLoad("vs_pair_yosen_result", 0, 0);
    DataBankMgr_Flush();
    struct Case {
        int32_t time;
        int32_t hide18, hide19;
    };
    const Case cases[] = {{999, 1, 1}, {1000, 0, 1}, {10000, 0, 0}};
    for (const Case& c : cases) {
        CSprite s;
        s.Setup(DataBankMgr_GetPxc("vs_pair_yosen_result/PXC/Wzv3_Doubles_TotalResult"),
                DataBankMgr_GetPxa("vs_pair_yosen_result/PXA/Wzv3_Doubles_TotalResult_Parameter2"),
                DataBankMgr_GetTex("vs_pair_yosen_result/TEX/Wzv3_Doubles_TotalResult"), 1, 1.0f, 4000);
        ASSERT_GE(s.GetElementCount(), 20);
        CVsPairYosenResult::WriteTimeDigits(&s, c.time);
        EXPECT_EQ(s.GetElementValues(18)->hide, c.hide18) << c.time;
        EXPECT_EQ(s.GetElementValues(19)->hide, c.hide19) << c.time;
    }
    DataBankMgr_ReqFree("vs_pair_yosen_result", 0);
}

} // namespace
