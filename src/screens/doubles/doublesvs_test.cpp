// doublesvs_test.cpp -- the doubles versus intro frame by frame on the development banks: the state
// timeline to the finished flag, the win rates and levels with the better pair's marks, the
// special-player marks' sounds, and the round menu's cues, skip and close
#include "screens/doubles/doublesvs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/card/cardmode.h"
#include "screens/doubles/internal/doubles_testing.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/fourstartorder.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/titleplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class DoublesVsTest : public ::testing::Test {
protected:
    DoublesVsTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        doublestest::UseDoublesScreens(env, [](wzbank::Drive* d) {
            wzdev::AddTitlePlateBanks(d);
            wzdev::AddResultsBanks(d);
        });
        doublestest::DoublesGame(env, 4);
    }
    ~DoublesVsTest() override
    {
        DoublesVs_Delete();
        env.Step();
        SkipBar_Delete();
    }
    ServDoublesData& Pair(int32_t pos)
    {
        CPlayerData* p = pos == 0 ? Game_GetMyPlayerData() : Game_GetPlayerDataByPos2(pos);
        return p->m_ServData.m_DoublesData;
    }
    CDoublesVs* Make()
    {
        DoublesVs_Create(env.Controller());
        return DoublesVs_Get();
    }
    int Until(const CDoublesVs* s, int32_t state, int limit = 3000)
    {
        for (int n = 1; n <= limit; ++n) {
            env.Step();
            if (wztest::StateOf(*s) == state) {
                return n;
            }
        }
        return -1;
    }
    std::vector<int> SoundFrames(const char* path, int frames)
    {
        std::vector<int> at;
        for (int n = 1; n <= frames; ++n) {
            env.Sounds().Clear();
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                if (c.path == path) {
                    at.push_back(n);
                }
            }
        }
        return at;
    }

    wztest::ScreenEnv env;
};

TEST_F(DoublesVsTest, TheTimelineRunsToTheFinishedFlag)
{
    EXPECT_EQ(DoublesVs_IsFinished(), 1) << "no screen";
    wztest::PhaseRecorder phases;
    const CDoublesVs* s = Make();
    EXPECT_EQ(DoublesVs_IsDone(), 0);
    ASSERT_GT(Until(s, 1), 0);
    std::vector<int> frames;
    for (int32_t state : {2, 3, 4, 5, 6, 7, 8, 15, 16}) {
        frames.push_back(Until(s, state));
    }
    EXPECT_EQ(frames, (std::vector<int>{21, 101, 21, 11, 101, 31, 81, 121, 6}));
    ASSERT_GT(Until(s, 17, 500), 0); // the round menu closed (its own test times it)
    EXPECT_EQ(SoundFrames("se/410_vs_efx.adx", 21), std::vector<int>{21}) << "the final effect after 20 frames";
    EXPECT_EQ(Until(s, 19), 76) << "the fade-out after 75 more";
    EXPECT_EQ(DoublesVs_IsFinished(), 0);
    env.Step(20);
    EXPECT_EQ(DoublesVs_IsFinished(), 0) << "20 frames of the fade-out";
    env.Step();
    EXPECT_EQ(DoublesVs_IsFinished(), 1);
    // The states by name, each "after n" held n + 1 frames (the round menu as long as it runs).
    const auto after = [](int32_t n) { return n + 1; };
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesVs", "start");
    ASSERT_EQ(course.size(), 13u);
    const wztest::PhaseCourse want = {
        {"start", after(2) + 1}, // entered with the build, before the timeline's first frame
        {"pair A's scene", after(20)},
        {"pair A", after(100)},
        {"pair B's scene", after(20)},
        {"pair B", after(10)},
        {"the pairs", after(100)},
        {"before the statistics", after(30)},
        {"win rates and levels", after(80)},
        {"special-player marks", after(120)},
        {"before the round menu", after(5)},
        {"round menu", course[10].second},
        {"round menu closed", after(20)},
        {"final effect", after(75)},
    };
    EXPECT_EQ(course, want);
}

TEST_F(DoublesVsTest, WinRatesAndLevelsMarkTheBetterPair)
{
    Pair(0).Win = 3;
    Pair(0).Lose = 1;
    Game_GetMyPlayerData()->m_iPairRank = 4;
    Pair(2).Win = 1;
    Pair(2).Lose = 1;
    Pair(2).Draw = 2;
    Game_GetPlayerDataByPos2(2)->m_iPairRank = 4;
    CDoublesVs* s = Make();
    ASSERT_GT(Until(s, 7), 0);
    EXPECT_EQ(s->m_iRate[0], 7500);
    EXPECT_EQ(s->m_iRate[1], 5000);
    EXPECT_EQ(s->m_iLevel[0], 5);
    EXPECT_TRUE(s->m_Sprites[VS_EXCELLENT].IsVisible()) << "pair A's rate is the better";
    EXPECT_EQ(s->m_Sprites[VS_EXCELLENT].GetClip(), 0);
    EXPECT_FALSE(s->m_Sprites[VS_EXCELLENT + 1].IsVisible()) << "equal levels";
    EXPECT_EQ(s->m_Sprites[VS_RATE].GetSpeed(), 0.0f);

    const CPlayerData noGames;
    EXPECT_EQ(CDoublesVs::RateOf(&noGames), -1);
    EXPECT_EQ(CDoublesVs::RateOf(nullptr), -1);
    EXPECT_EQ(CDoublesVs::LevelOf(nullptr), 1);
    CPlayerData drawsOnly;
    drawsOnly.m_ServData.m_DoublesData.Draw = 3;
    drawsOnly.m_iPairRank = 0x7FFFFFFF;
    EXPECT_EQ(CDoublesVs::RateOf(&drawsOnly), 0);
    EXPECT_EQ(CDoublesVs::LevelOf(&drawsOnly), 1);
}

TEST_F(DoublesVsTest, WithoutGamesNoPairIsMarkedBetter)
{
    Pair(0).Win = 2;
    CDoublesVs* s = Make();
    ASSERT_GT(Until(s, 7), 0);
    EXPECT_EQ(s->m_iRate[1], -1);
    EXPECT_FALSE(s->m_Sprites[VS_EXCELLENT].IsVisible());
    EXPECT_FALSE(s->m_Sprites[VS_EXCELLENT + 1].IsVisible());
}

TEST_F(DoublesVsTest, TheSpecialMarksSoundTwelveFramesAfterTheirDelays)
{
    // New pairs of look-alike members: the counter's mark and the same-look mark on each side.
    CDoublesVs* s = Make();
    ASSERT_GT(Until(s, 8), 0);
    EXPECT_EQ(s->m_Marks[0], 1);
    EXPECT_EQ(s->m_Marks[1], 5);
    EXPECT_EQ(s->m_Marks[3], 1);
    EXPECT_EQ(s->m_Marks[4], 5);
    EXPECT_EQ(SoundFrames("se/379_special_player.adx", 60), (std::vector<int>{12, 12, 27, 27}));
}

// The rank-gap notice of four players of one store: when one pair's rank stands above the
// other's, the voice and the notice. The own pair's gap (the rival pair ranked higher) shows clip
// 1 then 3 and is counted in the bookkeeping; the rival pair's gap (the own pair higher) shows
// clip 0 then 2 and is not counted.
TEST_F(DoublesVsTest, ARankGapIsAnnouncedAndTheOwnPairsGapIsCounted)
{
    doublestest::ScopedParams params;
    for (int32_t r = 0; r < 16; ++r) {
        g_pGameParam->W_SamePairRank_Tbl[r] = 10 * r; // a level of 25 is rank 3, 0 rank 0
    }
    struct Case {
        const char* name;
        uint32_t ownRank, rivalRank; // the pairs' ranks (level = rank x 10)
        int32_t announced, counted, clip, next;
    } cases[] = {{"no gap", 2, 2, 0, 0, -1, -1},
                 {"the rival pair higher", 0, 3, 1, 1, 1, 3},
                 {"the own pair higher", 3, 0, 1, 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoublesVs_Delete();
        env.Step();
        for (int32_t pos = 0; pos < 4; ++pos) {
            // The seat's record, and the own player's own record beside its seat's.
            CPlayerData* seat = Game_GetSeatPlayerData(Game_PosToMemberNo(pos));
            ASSERT_NE(seat, nullptr);
            for (CPlayerData* p : {seat, pos == 0 ? Game_GetMyPlayerData() : seat}) {
                p->m_iUserId = 100 + pos;
                p->m_iPlaceId = 5;
                p->m_bPairByte = 0;
                p->m_ServData.m_DoublesData.PairRank = pos < 2 ? c.ownRank : c.rivalRank;
                p->m_ServData.m_DoublesData.PairRankLv = 0;
            }
        }
        BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
        e.pairRankGap = 0;
        CDoublesVs* s = Make();
        ASSERT_GT(Until(s, 8), 0);
        env.Sounds().Clear();
        int frames = 0;
        while (wztest::StateOf(*s) == 8 && frames < 200) {
            env.Step();
            ++frames;
        }
        int voices = 0;
        for (const SoundPlayCall& call : env.Sounds().Calls()) {
            voices += call.path == "system_mirk/200000027.adx" ? 1 : 0;
        }
        EXPECT_EQ(voices, c.announced);
        EXPECT_EQ(e.pairRankGap, c.counted);
        const CSprite& notice = s->m_Sprites[VS_HIGHER_RANK];
        EXPECT_EQ(notice.IsVisible(), c.announced);
        if (c.announced != 0) {
            EXPECT_EQ(wztest::StateOf(*s), 9);
            EXPECT_EQ(notice.GetClip(), c.clip);
            EXPECT_EQ(notice.GetNextClip(), c.next);
            EXPECT_EQ(Until(s, 15), 80 + 1) << "the notice after 80 frames, on to the round menu";
        }
    }
}

TEST_F(DoublesVsTest, TheRoundMenuCuesItsRoundsAndClosesAfter300OrASkip)
{
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        DoublesVs_Delete();
        env.Step();
        CDoublesVs* s = Make();
        ASSERT_GT(Until(s, 16), 0);
        EXPECT_EQ(s->m_Menu.state, 2);
        std::vector<int> cues;
        int closed = -1;
        for (int n = 1; n <= 400 && closed < 0; ++n) {
            env.Sounds().Clear();
            if (skip && n == 121) {
                env.Press(wztest::SWITCH_A, 2);
            }
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                if (c.path.rfind("se/Ochehit_", 0) == 0) {
                    cues.push_back(n);
                }
            }
            if (s->m_Menu.state == 3) {
                closed = n;
            }
        }
        EXPECT_EQ(cues, (std::vector<int>{20, 40, 60}));
        // n counts from the frame after the menu opened (its frame 1).
        EXPECT_EQ(closed, skip ? 121 : 300) << "a skip once the bar is open closes at once, else its frame 301";
        EXPECT_EQ(Until(s, 17, 100), 62) << "the menu's close takes 60 frames, the screen sees it on the next";
    }
}

// The round menu's names: each round sprite shows its quiz kind (clip 1) and the round's second
// value (clip 2); a doubles kind (32-41) has its description printed, font 1 at 18 x 18, priority
// 3996, black, where its name's element 9 stands from the menu frame's anchor; the other kinds
// have none.
TEST_F(DoublesVsTest, TheRoundMenuNamesEachRoundsKindAndValueAndDescribesTheDoublesKinds)
{
    struct Case {
        int32_t kinds[3], params[3];
        bool described[3];
    } cases[] = {{{31, 32, 41}, {5, 6, 7}, {false, true, true}}, {{40, 42, 16}, {0, 1, 2}, {true, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds[0]);
        DoublesVs_Delete();
        env.Step();
        for (int32_t i = 0; i < 3; ++i) {
            g_pGame->m_VsQuizKind[i] = c.kinds[i];
            g_pGame->m_VsQuizParam[i] = c.params[i];
        }
        env.Cells().Clear();
        CDoublesVs* s = Make();
        ASSERT_GT(Until(s, 16), 0);
        for (int32_t i = 0; i < 3; ++i) {
            std::map<int32_t, int32_t> cells;
            for (const WzMisc::SpriteCellCall& call : env.Cells().Calls()) {
                if (call.sprite == &s->m_Menu.rounds[i]) {
                    cells[call.clip] = int32_t(call.frame);
                }
            }
            EXPECT_EQ(cells, (std::map<int32_t, int32_t>{{3, 0}, {1, c.kinds[i]}, {2, c.params[i]}})) << i;
        }
        env.Step(30); // the menu comes in
        env.Texts().Clear();
        env.Step();
        const std::vector<FontPrintCall> prints = env.Texts().Prints();
        const int32_t anchors[3] = {25, 29, 34};
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const SpriteElementValues* anchor = s->m_Menu.base.GetElementValues(anchors[i]);
            const SpriteElementValues* text = s->m_Menu.rounds[i].GetElementValues(9);
            ASSERT_NE(anchor, nullptr);
            ASSERT_NE(text, nullptr);
            const std::string description = QuizKind_GetDescription(c.kinds[i]);
            const FontPrintCall* at = nullptr;
            for (const FontPrintCall& p : prints) {
                if (p.priority == 3996 && std::abs(float(p.x) - (anchor->x + text->x)) <= 1.0f &&
                    std::abs(float(p.y) - (anchor->y + text->y)) <= 1.0f) {
                    at = &p;
                }
            }
            if (!c.described[i]) {
                EXPECT_EQ(at, nullptr) << "no description for kind " << c.kinds[i];
                continue;
            }
            ASSERT_NE(at, nullptr) << "kind " << c.kinds[i];
            EXPECT_EQ(at->text, description);
            EXPECT_EQ(at->font, 1);
            EXPECT_EQ(at->r + at->g + at->b, 0.0f) << "black";
        }
    }
}

} // namespace
