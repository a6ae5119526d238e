// grade_test.cpp -- the grade panel: its statistics by table (fixed fallbacks, a file without the
// check table), the digit writers, and frame by frame on the development banks its states, sounds,
// close and bank time-out, the thumb geometry and the list buttons with their repeat
#include "screens/flow/grade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/touchareadata.h"

namespace {

// ---- statistics without a parameter object: the fixed thresholds

TEST(GradeStats, FourPlayerRecordsByTable)
{
    GameParam_Finalize(); // the fixed values
    struct Case {
        int32_t now[4], before[4];
        int32_t gradeNow, gradeBefore, trend, changed;
        float averageNow;
    } cases[] = {
        // points = first places (weights 1, 0, 0, 0): 30 -> S; average (30 + 20 + 15 + 20) / 50
        {{30, 10, 5, 5}, {30, 10, 5, 5}, 4, 4, 0, 0, 1.70f},
        {{40, 0, 0, 0}, {39, 0, 0, 1}, 5, 4, 2, 1, 1.0f},   // 40 reaches SS: better
        {{10, 10, 10, 10}, {9, 0, 0, 0}, 3, 2, 2, 1, 2.5f}, // B -> A though the rank fell: the grade decides
        {{2, 5, 0, 0}, {3, 5, 0, 0}, 1, 2, 1, 1, 1.714286f},
        {{20, 10, 10, 10}, {10, 10, 10, 10}, 3, 3, 2, 0, 2.2f}, // same grade: the average's trend
        {{0, 0, 0, 0}, {1, 0, 0, 0}, 0, 1, 2, 0, 0.0f},         // no placements now: no grade now
        {{1, 0, 0, 0}, {0, 0, 0, 0}, 1, 0, 0, 0, 1.0f},         // nothing before: no trend, no change
    };
    for (const Case& c : cases) {
        CGradeStat4P r;
        memcpy(r.m_iPlacesNow, c.now, sizeof c.now);
        memcpy(r.m_iPlacesBefore, c.before, sizeof c.before);
        r.Compute();
        EXPECT_EQ(r.m_iGradeNow, c.gradeNow) << c.now[0];
        EXPECT_EQ(r.m_iGradeBefore, c.gradeBefore) << c.now[0];
        EXPECT_EQ(r.m_iTrend, c.trend) << c.now[0];
        EXPECT_EQ(r.m_iGradeChanged, c.changed) << c.now[0];
        EXPECT_NEAR(r.m_fAverageNow, c.averageNow, 1e-5f) << c.now[0];
    }
}

TEST(GradeStats, TwoPlayerRecordsByTable)
{
    struct Case {
        int32_t winsNow, lossesNow, winsBefore, lossesBefore;
        int32_t gradeNow, gradeBefore, trend, changed;
        float rateNow;
    } cases[] = {
        {60, 40, 60, 40, 5, 5, 0, 0, 60.0f},  // wins - losses 20 -> SS
        {57, 43, 55, 45, 3, 3, 2, 0, 57.0f},  // 14 -> A, rate up
        {2, 1, 4, 2, 2, 2, 1, 0, 66.666664f}, // equal rates 66.66: the difference fell from 2 to 1
        {10, 10, 5, 5, 2, 2, 0, 0, 50.0f},    // equal rates and differences: unchanged
        {0, 0, 3, 1, 0, 0, 0, 0, 0.0f},       // nothing now: no grade at all
        {3, 1, 0, 0, 2, 0, 0, 0, 75.0f},      // nothing before: no trend
        {0, 20, 0, 14, 1, 1, 1, 0, 0.0f},     // -20 -> C; rate 0 both, difference fell
    };
    for (const Case& c : cases) {
        CGradeStat2P r;
        r.m_iWinsNow = c.winsNow, r.m_iLossesNow = c.lossesNow;
        r.m_iWinsBefore = c.winsBefore, r.m_iLossesBefore = c.lossesBefore;
        r.Compute();
        EXPECT_EQ(r.m_iGradeNow, c.gradeNow) << c.winsNow << "/" << c.lossesNow;
        EXPECT_EQ(r.m_iGradeBefore, c.gradeBefore) << c.winsNow << "/" << c.lossesNow;
        EXPECT_EQ(r.m_iTrend, c.trend) << c.winsNow << "/" << c.lossesNow;
        EXPECT_EQ(r.m_iGradeChanged, c.changed) << c.winsNow << "/" << c.lossesNow;
        EXPECT_NEAR(r.m_fRateNow, c.rateNow, 1e-4f) << c.winsNow << "/" << c.lossesNow;
    }
}

TEST(GradeStats, ClassesAndAverages)
{
    struct Case {
        int32_t points, pointClass;
    } points[] = {{40, 4}, {39, 3}, {25, 3}, {10, 2}, {3, 1}, {2, 0}, {0, 0}};
    for (const Case& c : points) {
        EXPECT_EQ(Grade_CalcPointClass(c.points), c.pointClass) << c.points;
    }
    struct Final {
        int32_t others, finals, finalClass;
    } finals[] = {{0, 0, 0}, {5, 25, 4}, {0, 15, 3}, {10, 15, 2}, {10, 5, 1}, {11, 5, 0}};
    for (const Final& c : finals) {
        EXPECT_EQ(Grade_CalcFinalClass(c.others, c.finals), c.finalClass) << c.others << " " << c.finals;
    }
    const int32_t none[4] = {0, 0, 0, 0}, mixed[4] = {1, 1, 1, 1};
    EXPECT_EQ(Grade_CalcAverageRank(none), 0.0f);
    EXPECT_FLOAT_EQ(Grade_CalcAverageRank(mixed), 2.5f);
}

// In a survival battle the kinds of this game show no trend and no changed grade: the window
// before is the one now, and a record computed with another before keeps its grades but no change.
TEST(GradeStats, ASurvivalBattleShowsNoTrendOrChange)
{
    GameParam_Finalize(); // the fixed thresholds
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    CGame& game = env.UseGame(wztest::GameState{});
    game.m_BattleType = 1; // survival
    CQuizPlayData& k18 = Game_GetMyPlayerData()->m_ServData.m_Quiz[18];
    k18.Kind = 18, k18.Class = 1;
    for (int32_t place : {3, 3, 0}) { // oldest first: this game's first place last
        k18.HumanRankHistory.Push(place);
        k18.RankNum[place].Add(1);
    }
    CGradeStat4P r;
    r.Set(18, 2, 0);
    EXPECT_EQ(r.m_iEntryKind, 1);
    EXPECT_EQ(r.m_iPlacesBefore[0], 1) << "no window before this game: the counts now";
    EXPECT_EQ(r.m_iPlacesBefore[3], 2);
    EXPECT_EQ(r.m_iTrend, 0);
    const int32_t now[4] = {40, 0, 0, 0}, before[4] = {0, 0, 0, 40};
    memcpy(r.m_iPlacesNow, now, sizeof now);
    memcpy(r.m_iPlacesBefore, before, sizeof before);
    r.Compute();
    EXPECT_EQ(r.m_iGradeNow, 5);
    EXPECT_EQ(r.m_iGradeBefore, 1);
    EXPECT_EQ(r.m_iTrend, 0);
    EXPECT_EQ(r.m_iGradeChanged, 0);
    game.m_BattleType = 0;
    r.Compute();
    EXPECT_EQ(r.m_iTrend, GRADE_TREND_BETTER) << "outside survival the same record rises";
    EXPECT_EQ(r.m_iGradeChanged, 1);
}

// A parameter object whose file had no GradeCheckParam_Tbl reads zeros everywhere: without the
// check every kind would be SS. The screen shows no grade instead; with the table (here: present,
// all zeros) the zeros hold as the file says.
TEST(GradeStats, AFileWithoutTheCheckTableShowsNoGrade)
{
    GameParam_Finalize();
    g_pGameParamFileInfo = new GameParamFileInfo();
    g_pGameParam = new GameParam;
    GameParam_SetDefaults(g_pGameParam);
    EXPECT_EQ(Grade_HasCheckTable(), 0);
    CGradeStat4P r4;
    r4.m_iPlacesNow[3] = 10;
    r4.m_iPlacesBefore[3] = 9;
    r4.Compute();
    CGradeStat2P r2;
    r2.m_iWinsNow = 1, r2.m_iLossesNow = 30;
    r2.m_iWinsBefore = 1, r2.m_iLossesBefore = 29;
    r2.Compute();
    EXPECT_EQ(r4.m_iGradeNow, 0);
    EXPECT_EQ(r2.m_iGradeNow, 0);
    EXPECT_EQ(r2.m_iTrend, GRADE_TREND_WORSE) << "trends do not need the table";

    for (int32_t i = 0; i < GAMEPARAM_SECTION_COUNT; ++i) {
        if (std::string(GameParam_GetSection(i).name) == "GradeCheckParam_Tbl") {
            g_pGameParamFileInfo->status[i][0] = 1;
        }
    }
    EXPECT_EQ(Grade_HasCheckTable(), 1);
    r4.Compute();
    EXPECT_EQ(r4.m_iGradeNow, 5);
    GameParam_Finalize();
}

// ---- digit writers

std::vector<std::pair<int32_t, int32_t>> Pairs(const GradeClipFrame* c, int32_t n)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < n; ++i) {
        out.emplace_back(c[i].clip, c[i].frame);
    }
    return out;
}

TEST(GradeDigits, WritersSetTheirClipsUpToTheHighestDigit)
{
    using P = std::vector<std::pair<int32_t, int32_t>>;
    GradeClipFrame c[6];
    EXPECT_EQ(Pairs(c, Grade_RateDigitClips(200.0f / 3.0f, c)), (P{{10, 6}, {11, 6}, {12, 6}, {13, 6}}));
    EXPECT_EQ(Pairs(c, Grade_RateDigitClips(100.0f, c)), (P{{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 1}}));
    EXPECT_EQ(Pairs(c, Grade_RateDigitClips(5.25f, c)), (P{{10, 5}, {11, 2}, {12, 5}}));
    EXPECT_EQ(Pairs(c, Grade_WinDigitClips(7, 15, c)), (P{{15, 7}}));
    EXPECT_EQ(Pairs(c, Grade_WinDigitClips(0, 18, c)), (P{{18, 0}}));
    EXPECT_EQ(Pairs(c, Grade_WinDigitClips(123, 18, c)), (P{{18, 3}, {19, 2}, {20, 1}}));
    EXPECT_EQ(Pairs(c, Grade_CountDigitClips(0, c)), (P{{4, 0}}));
    EXPECT_EQ(Pairs(c, Grade_CountDigitClips(12034, c)), (P{{4, 4}, {5, 3}, {6, 0}, {7, 2}, {8, 1}}));
    EXPECT_EQ(Pairs(c, Grade_PercentDigitClips(345, c)), (P{{8, 5}, {7, 4}, {6, 3}}));
    EXPECT_EQ(Pairs(c, Grade_PercentDigitClips(5000, c)), (P{{8, 0}, {7, 0}, {6, 0}, {5, 5}}));
    EXPECT_EQ(Pairs(c, Grade_PercentDigitClips(10000, c)), (P{{8, 0}, {7, 0}, {6, 0}, {5, 0}, {4, 1}}));
    EXPECT_EQ(Pairs(c, Grade_RankDigitClips(1.7f, c)), (P{{12, 1}, {11, 7}, {10, 0}}));
}

// ---- the screen, frame by frame

class GradeScreenTest : public ::testing::Test {
protected:
    GradeScreenTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddGradeBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        env.UseTouchAreas(wzdev::GradeTouchGroups());
    }
    ~GradeScreenTest() override
    {
        Grade_Delete();
        env.Step();
    }
    // Frames until the state is reached (-1 not within the limit).
    int Until(int32_t state, int limit = 400) { return flowtest::UntilState(env, Grade_Get(), state, limit); }
    int Plays(const char* path) { return flowtest::Plays(env, path); }
    // A browse panel made and started, stepped to its first display.
    CV2Grade* Started()
    {
        Grade_Create(env.Controller(), 0, 5000);
        CV2Grade* g = Grade_Get();
        for (int n = 0; n < 60 && !g->m_iLayoutBuilt; ++n) {
            env.Step();
        }
        Grade_Start();
        env.Step();
        EXPECT_EQ(g->m_iInitialised, 1);
        return g;
    }

    wztest::ScreenEnv env;
};

TEST_F(GradeScreenTest, BrowseWaitsForItsStartThenRunsItsStates)
{
    Grade_Create(env.Controller(), 0x100, 5000); // only the low byte is the mode
    CV2Grade* g = Grade_Get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_iMode, 0);
    // Demonstration contents without a game: 11 four-player and 7 two-player kinds.
    EXPECT_EQ(g->m_iCount4P, 11);
    EXPECT_EQ(g->m_iCount2P, 7);
    EXPECT_EQ(g->m_iPlaceCounts[3], 99999) << "919997 fourth places are shown as 99999";
    EXPECT_EQ(g->m_iGraphFirst, 1);
    for (int n = 0; n < 60 && !g->m_iLayoutBuilt; ++n) {
        env.Step();
    }
    env.Step(3);
    EXPECT_EQ(g->m_iLayoutBuilt, 1);
    EXPECT_EQ(g->m_iInitialised, 0) << "nothing shows before Grade_Start";
    EXPECT_FALSE(g->m_Background.IsVisible());
    wztest::PhaseRecorder phases;
    Grade_Start();
    env.Step();
    EXPECT_EQ(g->m_iInitialised, 1);
    EXPECT_TRUE(g->m_Background.IsVisible());
    EXPECT_EQ(wztest::WordsOf(&g->m_Background, "v2_grade", "Wzv2_PlayerData"), wzdev::kGradeHeadingWords)
        << "the panel says what it shows";
    EXPECT_EQ(Until(1), 41) << "the intro lasts 40 frames";
    EXPECT_EQ(Until(2), 121) << "the count-up 120";
    EXPECT_EQ(Until(3), 56) << "the grade change 55";
    EXPECT_EQ(Until(4, 300), -1) << "the idle state lasts until the close";
    // The intro's 40 after the first display's frame; each state after it from the frame that takes
    // it up, its frames more.
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2Grade"),
              (wztest::PhaseCourse{{"intro", 40}, {"count", 1 + 120}, {"change", 1 + 55}}));
    EXPECT_EQ(Plays("se/Timer_Count.adx"), 0) << "browse plays no count";

    // A restart goes back to the first display with the lists at their tops.
    g->m_iTop4P = 3;
    Grade_Start();
    env.Step();
    EXPECT_EQ(g->m_Phase.Phase(), 0);
    EXPECT_EQ(g->m_iTop4P, 0);
    EXPECT_EQ(g->m_iCount4P, 11) << "the data are kept";

    Grade_RequestClose(2.0f);
    env.Step();
    EXPECT_EQ(g->m_Phase.Phase(), 0) << "the delay of two frames runs first";
    env.Step();
    EXPECT_EQ(g->m_Phase.Phase(), 4);
    int n = 0;
    while (!Grade_IsClosed() && n < 100) {
        env.Step();
        ++n;
    }
    EXPECT_EQ(n, 20);
}

TEST_F(GradeScreenTest, AfterAGameTheValuesCountUpWithTheirSounds)
{
    Grade_Create(env.Controller(), 1, 5000);
    CV2Grade* g = Grade_Get();
    // The demonstration's four-player kinds of this game went from 2.00 to 4.00: 120 frames.
    ASSERT_EQ(g->m_Stat4P[0].m_iEntryKind, 1);
    EXPECT_EQ(g->m_Stat4P[0].m_iTrend, GRADE_TREND_WORSE);
    EXPECT_EQ(g->m_iChangeSound, 1);
    for (int n = 0; n < 10 && !g->m_iInitialised; ++n) {
        env.Step(); // the first display
    }
    ASSERT_EQ(g->m_iInitialised, 1);
    EXPECT_EQ(g->m_fCountUpLength, 120.0f);
    EXPECT_EQ(Until(1), 41);
    EXPECT_EQ(Plays("se/Timer_Count.adx"), 1);
    EXPECT_EQ(Plays("se/Timer_Count_End.adx"), 0);
    env.Step(119);
    EXPECT_EQ(Plays("se/Timer_Count_End.adx"), 0);
    env.Step();
    EXPECT_EQ(Plays("se/Timer_Count_End.adx"), 1) << "at the end of the count-up";
    EXPECT_EQ(g->m_Phase.Phase(), 1);
    env.Step(60);
    EXPECT_EQ(Plays("se/Timer_Count_End.adx"), 1) << "once";
}

// After a game: its four-player kinds first (a repeat counted as a play, the before window then
// starting two back), then the played ones in the fixed order 16 ... 23, 26, 24, ...; the two-player
// kinds of its rounds, then 0 ... 10; the graph from the history ring with its league marks.
TEST_F(GradeScreenTest, AfterAGameItsKindsComeFirstAndTheGraphFollowsTheHistory)
{
    GameParam_Finalize(); // the fixed thresholds
    CGame& game = env.UseGame(wztest::GameState{});
    game.m_BattleType = 0; // normal: two four-player rounds
    const int32_t kinds[3] = {18, 18, 3}, states[3] = {2, 2, 3};
    for (int32_t n = 0; n < 3; ++n) {
        game.m_VsQuizKind[n] = kinds[n];
        game.m_VsOpponentKind[n] = states[n];
    }
    CPlayerData* p = Game_GetMyPlayerData();
    ASSERT_NE(p, nullptr);
    CQuizPlayData& k18 = p->m_ServData.m_Quiz[18];
    k18.Kind = 18, k18.Class = 1;
    for (int32_t place : {3, 3, 3, 3, 3, 0, 0}) { // oldest first: five fourths, then this game's two firsts
        k18.HumanRankHistory.Push(place);
        k18.RankNum[place].Add(1);
    }
    for (int32_t kind : {24, 26, 20}) {
        p->m_ServData.m_Quiz[kind].Kind = kind, p->m_ServData.m_Quiz[kind].Class = 1;
        p->m_ServData.m_Quiz[kind].RankNum[1].Add(1);
    }
    for (int32_t kind : {5, 1}) {
        p->m_ServData.m_Quiz[kind].Kind = kind, p->m_ServData.m_Quiz[kind].Class = 0;
        p->m_ServData.m_Quiz[kind].HumanPlayNum.Add(3);
    }
    PlayData& d = p->m_ICCardData.m_PlayData;
    d.Reset();
    d.AddResult(1, 0); // third place, the league went down
    d.SetAttribute(2);
    d.AddResult(3, 0); // won the final, the league went up
    d.SetAttribute(1);
    PlayerStatus& status = p->m_ICCardData.m_PlayerStatus;
    status.League = 5;

    Grade_Create(env.Controller(), 1, 5000);
    CV2Grade* g = Grade_Get();
    std::vector<int32_t> list4, list2;
    for (int32_t i = 0; i < g->m_iCount4P; ++i) {
        list4.push_back(g->m_Stat4P[i].m_iKind);
    }
    for (int32_t i = 0; i < g->m_iCount2P; ++i) {
        list2.push_back(g->m_Stat2P[i].m_iKind);
    }
    EXPECT_EQ(list4, (std::vector<int32_t>{18, 20, 26, 24}));
    EXPECT_EQ(list2, (std::vector<int32_t>{3, 1, 5}));
    const CGradeStat4P& r = g->m_Stat4P[0];
    EXPECT_EQ(r.m_iEntryKind, 1);
    EXPECT_EQ(r.m_iPlays, 1) << "the repeat";
    EXPECT_EQ(r.m_iPlacesNow[0], 2);
    EXPECT_EQ(r.m_iPlacesNow[3], 5);
    EXPECT_EQ(r.m_iPlacesBefore[0], 0) << "the window before starts two results back";
    EXPECT_EQ(r.m_iPlacesBefore[3], 5);
    EXPECT_EQ(r.m_iTrend, GRADE_TREND_BETTER);
    EXPECT_EQ(g->m_Stat4P[1].m_iEntryKind, 0);
    EXPECT_EQ(g->m_Stat2P[0].m_iEntryKind, 3) << "a round against CPUs only";
    EXPECT_EQ(g->m_iChangeSound, 1);

    EXPECT_EQ(g->m_iGraphFirst, 0);
    EXPECT_EQ(g->m_iGraphEnd, 2) << "columns end at the first unplayed entry of the ring";
    EXPECT_EQ(g->m_iGraphRank[0], 0);
    EXPECT_EQ(g->m_iGraphRank[1], 2);
    EXPECT_EQ(g->m_iGraphMark[0], 1);
    EXPECT_EQ(g->m_iGraphMark[1], 0);
    EXPECT_EQ(g->m_iGraphLeague[0], 5);
    EXPECT_EQ(g->m_iGraphLeague[1], status.LowerLeagueOf(5)) << "one league lower before the rise";
    EXPECT_EQ(g->m_iPlaceCounts[0], 1);
    EXPECT_EQ(g->m_iPlaceCounts[2], 1);
    EXPECT_EQ(g->m_iFinalRate, 5000);
    EXPECT_EQ(g->m_iAverageRank, 200);
    EXPECT_EQ(g->m_iPointClass, 0) << "one point";
    EXPECT_EQ(g->m_iFinalClass, 1) << "finals - others = 0";
}

TEST_F(GradeScreenTest, TheCountUpLengthAndTheOverallGradeSoundFollowThisGamesChanges)
{
    struct Case {
        float before, now;
        int32_t newGrade;
        float length;
        const char* overall;
    } cases[] = {{2.0f, 2.3f, 5, 60.0f, "se/sogo_ss.adx"},
                 {1.0f, 3.0f, 2, 120.0f, "se/sogo_b.adx"},
                 {2.0f, 2.5f, 0, 100.0f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newGrade);
        Grade_Delete();
        env.Step();
        env.Sounds().Clear();
        Grade_Create(env.Controller(), 1, 5000);
        CV2Grade* g = Grade_Get();
        // Only the first kind changed in this game.
        for (CGradeStat4P& r : g->m_Stat4P) {
            r.m_iTrend = 0, r.m_iGradeChanged = 0;
        }
        for (CGradeStat2P& r : g->m_Stat2P) {
            r.m_iTrend = 0, r.m_iGradeChanged = 0;
        }
        CGradeStat4P& r = g->m_Stat4P[0];
        r.m_fAverageBefore = c.before, r.m_fAverageNow = c.now;
        r.m_iTrend = GRADE_TREND_WORSE;
        r.m_iGradeChanged = c.newGrade != 0 ? 1 : 0;
        r.m_iGradeNow = c.newGrade;
        for (int n = 0; n < 10 && !g->m_iInitialised; ++n) {
            env.Step();
        }
        EXPECT_NEAR(g->m_fCountUpLength, c.length, 1e-3f);
        ASSERT_EQ(Until(1), 41);
        const int end = int(c.length + 0.999f);
        env.Step(end - 1);
        EXPECT_EQ(Plays("se/Timer_Count_End.adx"), 0);
        env.Step();
        EXPECT_EQ(Plays("se/Timer_Count_End.adx"), 1);
        for (const char* path :
             {"se/sogo_c.adx", "se/sogo_b.adx", "se/sogo_a.adx", "se/sogo_s.adx", "se/sogo_ss.adx"}) {
            EXPECT_EQ(Plays(path), c.overall != nullptr && std::string(path) == c.overall ? 1 : 0) << path;
        }
    }
}

TEST_F(GradeScreenTest, TheThumbTakesTheVisibleShareOfTheList)
{
    CV2Grade* g = Started();
    // 11 kinds: h = 4 / 11; at position 1 the thumb has moved the track less its own share.
    const float h = 4.0f / 11.0f;
    const float top = g->m_TrackStart.m[13], length = g->m_TrackEnd.m[13] - g->m_TrackStart.m[13];
    EXPECT_FLOAT_EQ(g->m_fThumbRect[1], top - 13.0f);
    EXPECT_FLOAT_EQ(g->m_fThumbRect[3] - g->m_fThumbRect[1], 54.0f * h + 26.0f);
    g->SetSliderPos(1.0f);
    EXPECT_FLOAT_EQ(g->m_ThumbMatrix.m[13], top + (length - length * h));
    g->SetSliderPos(0.5f);
    EXPECT_FLOAT_EQ(g->m_ThumbMatrix.m[13], top + (length - length * h) * 0.5f);
}

TEST_F(GradeScreenTest, AHeldListButtonRepeatsAfter40ThenEvery8Frames)
{
    CV2Grade* g = Started();
    ASSERT_EQ(g->m_iCount2P, 7); // rows 0 ... 4 on top
    env.Sounds().Clear();
    env.Touch(130, 690); // the list's down button
    for (int n = 0; n < 5 && g->m_iTop2P == 0; ++n) {
        env.Step();
    }
    EXPECT_EQ(g->m_iTop2P, 1) << "the press";
    EXPECT_EQ(Plays("se/19_Sentaku_Touch.adx"), 1);
    std::vector<int> moves;
    for (int f = 1; f <= 60; ++f) {
        const int32_t was = g->m_iTop2P;
        env.Step();
        if (g->m_iTop2P != was) {
            moves.push_back(f);
        }
    }
    EXPECT_EQ(moves, (std::vector<int>{41, 50, 59})) << "the timer of 40, then of 8, runs out below 0; up to row 4";
    EXPECT_EQ(g->m_iTop2P, 4);
    env.Release();
    env.Step();
    EXPECT_EQ(g->m_iListRepeat, 0);
    // The up button at the top does nothing; at row 4 it moves one row up with the sound.
    env.Sounds().Clear();
    env.Touch(130, 550);
    for (int n = 0; n < 5 && g->m_iTop2P == 4; ++n) {
        env.Step();
    }
    EXPECT_EQ(g->m_iTop2P, 3);
    EXPECT_EQ(Plays("se/19_Sentaku_Touch.adx"), 1);
}

// The thumb follows a held touch a row at a time: a move of more than 5 units from the reference
// moves the list one row and makes the point the new reference, however far it went.
TEST_F(GradeScreenTest, AThumbDragMovesTheListARowPastFiveUnits)
{
    CV2Grade* g = Started();
    ASSERT_EQ(g->m_iCount4P, 11); // top rows 0 ... 7
    const float x = (g->m_fThumbRect[0] + g->m_fThumbRect[2]) / 2.0f, y = g->m_fThumbRect[1] + 20.0f;
    ASSERT_GT(y, 0.0f);
    ASSERT_LT(g->m_fThumbRect[3], 768.0f);
    env.Touch(x, y);
    for (int n = 0; n < 5 && !g->m_iDragging; ++n) {
        env.Step();
    }
    ASSERT_EQ(g->m_iDragging, 1);
    const float top = g->m_TrackStart.m[13], length = g->m_TrackEnd.m[13] - g->m_TrackStart.m[13];
    const float h = 4.0f / 11.0f;
    // Each move from the point before (a touch reads within a fifth of a unit of where it was put).
    struct Move {
        float dy;
        int32_t row;
    } moves[] = {
        {4.5f, 0}, {6.0f, 1}, {10.5f, 1}, {12.0f, 2}, {112.0f, 3}, {106.0f, 2}, {0.0f, 1},
    };
    for (const Move& m : moves) {
        env.MoveTouch(x, y + m.dy);
        env.Step(3);
        EXPECT_EQ(g->m_iTop4P, m.row) << m.dy;
        EXPECT_FLOAT_EQ(g->m_fSliderPos, float(m.row) / 7.0f) << m.dy;
        EXPECT_NEAR(g->m_ThumbMatrix.m[13], top + (length - length * h) * float(m.row) / 7.0f, 1e-3f) << m.dy;
    }
    env.Release();
    env.Step(2);
    EXPECT_EQ(g->m_iDragging, 0);
    EXPECT_EQ(g->m_iTop4P, 1);
}

// A bank that never comes (here: released before it was read) is given up after the limit with a
// log line: the panel reports itself closed, never showing, so its owner can delete it.
TEST_F(GradeScreenTest, ABankThatNeverComesIsGivenUpAfterTheLimit)
{
    Grade_Create(env.Controller(), 0, 5000);
    Grade_Start();
    const flowtest::BankGivenUp up = flowtest::UntilBankGivenUp(
        env, "v2_grade", [] { return Grade_IsClosed() != 0; }, 2000);
    EXPECT_EQ(up.frames, int(GRADE_BANK_LIMIT_FRAMES) + 1);
    EXPECT_EQ(Grade_Get()->m_iLayoutBuilt, 0);
    EXPECT_EQ(Grade_Get()->m_iInitialised, 0);
    EXPECT_NE(up.log.find("[CV2Grade] bank v2_grade not loaded after 600 frames: closing"), std::string::npos)
        << up.log;
    Grade_Delete();
    env.Step();
    EXPECT_EQ(DataBankMgr_GetRefCount(DataBankMgr_FindBank("v2_grade")), 0);
}

} // namespace
