// dspscores_test.cpp -- the score displays frame by frame: the large figures' digits, clamping,
// closing and reach music; the point gains' sound and hand-over, also over a jumping frame and
// two at once; the point figure's close clip; the score graph's short and long forms
#include <gtest/gtest.h>

#include <memory>

#include "game/game_testing.h"
#include "game/gamemgr_testing.h"

#include <cmath>
#include <string>
#include <vector>

#include "displays/quizscreen/scrdspmgr.h"
#include "game/gamemgr.h"
#include "testing/quizscreenkit.h"

namespace {

using wztest::QuizScreen;

constexpr int32_t kLength = 20; // every clip of the test banks
enum { kResults = 2, kOwnFigure = 3, kRivalFigure = 4, kOwnSmall = 7, kOwnReach = 9, kOwnEffect = 11 };

using wztest::CellOf;

class ScoreDisplays : public ::testing::Test {
protected:
    // A final (REMATCH) without a score limit: its music is 53, the reach's second tune 106.
    ScoreDisplays()
    {
        m_game->m_GameType = GAMETYPE_REMATCH;
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        (*m_mgr)->m_ScoreLimitOn = 0;
    }
    ~ScoreDisplays() override { m_mgr.reset(); }
    GameMgr& Match() { return **m_mgr; }
    // The VS music's starts since the last call, and the last tune's reach (-1 none started).
    int32_t MusicCalls() { return Match().m_BgmStarts; }
    int32_t MusicReach() { return Match().m_Bgm == 106 ? 1 : Match().m_Bgm == 53 ? 0 : -1; }
    gametest::ScopedGame m_game;
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr;
    CSprite* Own() { return quiz.Item(kResults, kOwnFigure); }
    int32_t Figure(int32_t side) { return quiz.Mgr()->m_aLargePoint[side] & 0xFFFF; }
    wztest::ScreenEnv env;
    QuizScreen quiz{env};
};

// Each case after the one before: a place the number has not shows no digit (the development
// figure's blank cell), also where the number before had one.
TEST_F(ScoreDisplays, TheLargeFigureShowsItsValueClampedToThreeDigits)
{
    constexpr int32_t B = wzdev::kQuizCellBlank;
    const struct {
        int32_t word;
        int32_t sign, ones, tens, hundreds;
        bool logged;
    } cases[] = {
        {25, 10, 5, 2, B, false},
        {1500, 10, 9, 9, 9, true},
        {-1200 & 0xFFFF, 11, 9, 9, 9, true},
        {32768, 10, 9, 9, 9, true},
        {-7 & 0xFFFF, 11, 7, B, B, false},
        {0x10000 | 305, 10, 5, 0, 3, false}, // the bits above the value are no part of it
        {0, 10, 0, B, B, false},
    };
    for (const auto& c : cases) {
        quiz.Stop(DSP_LAGEPOINT_L);
        wztest::StderrCapture log;
        ASSERT_EQ(quiz.Start(DSP_LAGEPOINT_L, c.word), 1);
        EXPECT_EQ(log.Contains("out of range"), c.logged) << c.word;
        EXPECT_EQ(CellOf(Own(), 1), c.sign) << c.word;
        EXPECT_EQ(CellOf(Own(), 2), c.ones) << c.word;
        EXPECT_EQ(CellOf(Own(), 3), c.tens) << c.word;
        EXPECT_EQ(CellOf(Own(), 4), c.hundreds) << c.word;
        EXPECT_EQ(Own()->GetClip(), 0) << "entering";
    }
}

// A change to a shorter number clears the places it lacks, and the idle loop keeps what it shows.
TEST_F(ScoreDisplays, AShorterScoreClearsTheLeadingPlacesThroughTheIdleLoop)
{
    quiz.Start(DSP_LAGEPOINT_L, 125);
    env.Step(kLength + 1);
    quiz.Change(DSP_LAGEPOINT_L, 7);
    for (int32_t frames : {1, 3 * kLength}) {
        env.Step(frames);
        EXPECT_EQ(Own()->GetClip(), 2) << frames;
        EXPECT_EQ(CellOf(Own(), 2), 7) << frames;
        EXPECT_EQ(CellOf(Own(), 3), wzdev::kQuizCellBlank) << frames;
        EXPECT_EQ(CellOf(Own(), 4), wzdev::kQuizCellBlank) << frames;
    }
    quiz.Change(DSP_LAGEPOINT_L, 40 | 0x10000); // a rise: tens again, the hundreds still clear
    env.Step(kLength + 2);
    EXPECT_EQ(CellOf(Own(), 3), 4);
    EXPECT_EQ(CellOf(Own(), 4), wzdev::kQuizCellBlank);
}

TEST_F(ScoreDisplays, FourThousandNinetySixClosesTheFigureAndStopsItsSlot)
{
    quiz.Start(DSP_LAGEPOINT_L, 12);
    env.Step(kLength + 1);
    EXPECT_EQ(Own()->m_iDspState, 7);
    EXPECT_EQ(Own()->GetClip(), 2);
    quiz.Change(DSP_LAGEPOINT_L, 4096);
    env.Step();
    EXPECT_EQ(Own()->GetClip(), 1);
    EXPECT_EQ(Own()->m_iDspState, 6);
    quiz.Change(DSP_LAGEPOINT_L, 4096); // the same word while closing: nothing new
    env.Step(3);
    EXPECT_EQ(Own()->GetFrame(), 4.0f);
    EXPECT_EQ(quiz.StepUntilIdle(DSP_LAGEPOINT_L), kLength - 3);
    EXPECT_EQ(Own()->IsVisible(), 0);
}

TEST_F(ScoreDisplays, APlainValueOutsideTheReachRangeEndsTheReach)
{
    quiz.Start(DSP_LAGEPOINT_L, 10);
    env.Step(kLength + 1);
    ScrDspMgr* m = quiz.Mgr();
    m->m_iReachTop = 30;
    m->m_iReachBottom = 20;
    CSprite* effect = quiz.Item(kResults, kOwnEffect);
    effect->SetVisible(1);
    effect->m_iDspState = 7;
    const struct {
        int32_t value, musicCalls;
        bool effectCloses;
    } cases[] = {{25, 0, false}, {20, 0, false}, {30, 1, true}, {12, 2, true}};
    for (const auto& c : cases) {
        quiz.Change(DSP_LAGEPOINT_L, c.value);
        env.Step();
        EXPECT_EQ(MusicCalls(), c.musicCalls) << c.value;
        EXPECT_EQ(effect->m_iDspState == 6, c.effectCloses) << c.value;
    }
    EXPECT_EQ(MusicReach(), 0) << "back to the match music";
}

// The gain's sound plays at 30 and the total reaches the large figure at 46, once each, also when
// one frame's delta jumps over the marks.
TEST_F(ScoreDisplays, APointGainPlaysAt30AndHandsOverAt46)
{
    for (float delta : {1.0f, 7.0f}) {
        wztest::SetFrameDelta(1.0f);
        quiz.Start(DSP_LAGEPOINT_L, 10);
        env.Step(kLength + 1);
        env.Sounds().Clear();
        wztest::SetFrameDelta(delta);
        quiz.Start(DSP_KAKUTOKU_MY, (15 << 16) | 5);
        EXPECT_EQ(quiz.Plays("se/p_kakutoku.adx"), 1);
        int frames = quiz.StepUntilIdle(DSP_KAKUTOKU_MY);
        EXPECT_EQ(frames, int(std::ceil(46.0f / delta))) << delta;
        EXPECT_EQ(quiz.Plays("se/slide_in.adx"), 1) << delta;
        EXPECT_EQ(quiz.Plays("se/Idou_Stop.adx"), 1) << delta;
        env.Step();
        EXPECT_EQ(quiz.Mgr()->m_aLargePoint[0], 15 | 0x10000) << "the new total, rising";
        EXPECT_EQ(quiz.Word(DSP_QUESTIONPOINT_NUMBER), 0) << "the point figure took its -2";
        quiz.Stop(DSP_LAGEPOINT_L);
        quiz.Stop(DSP_QUESTIONPOINT_NUMBER);
    }
}

// Each point gain counts its own frames: two gains 20 frames apart both hand over.
TEST_F(ScoreDisplays, TwoGainsTwentyFramesApartBothShowTheirNewScores)
{
    quiz.Start(DSP_LAGEPOINT_L, 10);
    quiz.Start(DSP_LAGEPOINT_R, 8);
    env.Step(kLength + 1);
    quiz.Start(DSP_KAKUTOKU_MY, (20 << 16) | 10);
    env.Step(20);
    quiz.Start(DSP_KAKUTOKU_RIVAL, (13 << 16) | 5);
    env.Step(26);
    EXPECT_EQ(quiz.State(DSP_KAKUTOKU_MY), 0);
    EXPECT_EQ(quiz.State(DSP_KAKUTOKU_RIVAL), 1);
    env.Step(20);
    EXPECT_EQ(quiz.State(DSP_KAKUTOKU_RIVAL), 0);
    env.Step();
    EXPECT_EQ(Figure(0), 20);
    EXPECT_EQ(Figure(1), 13);
    EXPECT_EQ(quiz.Plays("se/Idou_Stop.adx"), 2);
    EXPECT_EQ(quiz.Plays("se/p_aite_kakutoku.adx"), 1) << "the rival's gain";
}

TEST_F(ScoreDisplays, APointFigureRestsOnItsCloseClipUntilMinusOne)
{
    quiz.Start(DSP_QUESTIONPOINT_NUMBER, 30);
    env.Step(kLength + 1);
    quiz.Change(DSP_QUESTIONPOINT_NUMBER, 30 | 0x20000);
    env.Step();
    CSprite* p = quiz.Item(0, 8);
    EXPECT_EQ(p->GetClip(), 4) << "to the rival";
    quiz.Change(DSP_QUESTIONPOINT_NUMBER, -2);
    env.Step(kLength + 5);
    EXPECT_EQ(p->GetClip(), 1);
    EXPECT_EQ(p->GetFrame(), float(kLength)) << "rests on its last frame";
    EXPECT_EQ(quiz.State(DSP_QUESTIONPOINT_NUMBER), 1);
    quiz.Change(DSP_QUESTIONPOINT_NUMBER, -1);
    EXPECT_EQ(quiz.StepUntilIdle(DSP_QUESTIONPOINT_NUMBER), kLength + 1);
    EXPECT_EQ(p->IsVisible(), 0);
}

// The graph of one answer: (own, rival) before, the gain and its bonus, the side, the target and
// the width of one answer; the frames it runs, its voices and the match music it asks for.
struct GraphCase {
    const char* name;
    ScoreChangeRecord record;
    int32_t quizKind;
    int frames;
    const char* voice;
    int32_t musicCalls, musicReach;
    int32_t own, rival; // where the figures settle
};

TEST_F(ScoreDisplays, TheScoreGraphRunsItsShortOrItsLongForm)
{
    const GraphCase cases[] = {
        {"no target", {10, 10, 10, 0, 0, 0, 0, 0, 0}, 0, 87, nullptr, 0, -1, 20, 10},
        {"a bonus", {10, 10, 10, 5, 1, 0, 0, 0, 0}, 0, 87, nullptr, 0, -1, 10, 25},
        {"a decided duel", {10, 10, 10, 100, 1, 0, 0, 0, 0}, 0, 117, nullptr, 0, -1, 10, 20},
        {"the own reach", {15, 5, 10, 0, 0, 30, 10, 0, 0}, 0, 117, "system_mirk/mirk_000000074.adx", 1, 1, 25, 5},
        {"the rival's reach on an own answer", {0, 25, 10, 0, 0, 30, 10, 0, 0}, 0, 117, nullptr, 2, 0, 10, 25},
        {"both reach", {15, 22, 10, 0, 0, 30, 10, 0, 0}, 0, 117, "system_mirk/mirk_000000145.adx", 1, 1, 25, 22},
        {"quiz kind 2", {15, 5, 10, 0, 0, 30, 10, 0, 0}, 2, 87, nullptr, 1, 0, 25, 5},
        {"a lead", {10, 10, 10, 0, 0, 0, 0, 1, 0}, 0, 117, "system_mirk/mirk_000000080.adx", 0, -1, 20, 10},
        {"past 999", {995, 0, 10, 0, 0, 0, 0, 0, 0}, 0, 87, nullptr, 0, -1, 999, 0},
    };
    for (const GraphCase& c : cases) {
        Match().m_QuizType = c.quizKind;
        Match().m_BgmStarts = 0;
        Match().m_Bgm = -1;
        quiz.Start(DSP_LAGEPOINT_L, c.record.ownBefore);
        quiz.Start(DSP_LAGEPOINT_R, c.record.rivalBefore);
        env.Sounds().Clear();
        ASSERT_EQ(ScrDspMgr_RequestP(DSP_RESULT_GRAPH, SCRDSP_START, &c.record), 1) << c.name;
        EXPECT_EQ(quiz.StepUntilIdle(DSP_RESULT_GRAPH), c.frames) << c.name;
        for (const char* voice :
             {"system_mirk/mirk_000000074.adx", "system_mirk/mirk_000000145.adx", "system_mirk/mirk_000000080.adx"}) {
            EXPECT_EQ(quiz.Plays(voice), c.voice != nullptr && std::string(voice) == c.voice ? 1 : 0)
                << c.name << ": " << voice;
        }
        EXPECT_EQ(MusicCalls(), c.musicCalls) << c.name;
        EXPECT_EQ(MusicReach(), c.musicReach) << c.name;
        EXPECT_EQ(Figure(0), c.own) << c.name;
        EXPECT_EQ(Figure(1), c.rival) << c.name;
        EXPECT_EQ(quiz.Mgr()->m_aLargePoint[0] >> 16, 8) << c.name << ": settling";
        EXPECT_EQ(quiz.Mgr()->m_iScoreCountDone, 1) << c.name;
        EXPECT_EQ(quiz.Item(kResults, kOwnReach)->IsVisible(), 0) << c.name << ": the marks went with it";
        EXPECT_EQ(quiz.Item(kResults, kOwnSmall)->IsVisible(), 0) << c.name;
        quiz.Mgr()->Clear();
    }
}

TEST_F(ScoreDisplays, TheGraphCountsUpAndLeavesTheReachEffect)
{
    const ScoreChangeRecord r = {15, 5, 10, 0, 0, 30, 10, 0, 0};
    quiz.Start(DSP_LAGEPOINT_L, 15);
    ScrDspMgr_RequestP(DSP_RESULT_GRAPH, SCRDSP_START, &r);
    CSprite* small = quiz.Item(kResults, kOwnSmall);
    EXPECT_EQ(small->IsVisible(), 1) << "15 to go";
    EXPECT_EQ(CellOf(small, 1), 5);
    EXPECT_EQ(CellOf(small, 2), 1);
    std::vector<int32_t> counted;
    for (int i = 0; i < 40; i++) {
        env.Step();
        counted.push_back(Figure(0));
    }
    // 21 frames' wait, then one point a frame (10 / 15 + 1) until the total; the figure, a lower
    // slot, shows each count a frame later.
    EXPECT_EQ(counted[21], 15);
    EXPECT_EQ(counted[22], 16);
    EXPECT_EQ(counted[30], 24);
    EXPECT_EQ(counted[36], 25);
    EXPECT_EQ(quiz.Item(kResults, kOwnReach)->IsVisible(), 1) << "the reach mark";
    quiz.StepUntilIdle(DSP_RESULT_GRAPH);
    EXPECT_EQ(quiz.Item(kResults, kOwnEffect)->IsVisible(), 1) << "the reach effect outlives the graph";
    EXPECT_EQ(quiz.Mgr()->m_iReachTop, 30);
    EXPECT_EQ(quiz.Mgr()->m_iReachBottom, 20);
}

} // namespace
