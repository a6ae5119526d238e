// vsresult_test.cpp -- the versus result and the event versus result frame by frame on the
// development banks: the outcome rule, the victory presentation's codes, the statistic rows, the
// score digits, the banners by game type and the won final's lines, the music, the presentation's
// frames and its skip, the wait for a presentation that never starts, the titles of a win, the
// book-log line and the bookkeeping; the event form's floor presentation
#include "game/titles/titles_testing.h"
#include "screens/results/vsresult.h"

#include <gtest/gtest.h>

#include "game/events/events_testing.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/playlog/booklog.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/cgame.h"
#include "game/gamemgr_testing.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "quiz/modes/quizsound.h"
#include "screens/events/eventopening.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/nicknamemgr.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/internal/results_testing.h"
#include "screens/results/vsresult_internal.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// ---- the outcome rule (no screen)

TEST(VsOutcome, ScoresDecideAndARematchTieGoesToTheBetterPlacing)
{
    struct Case {
        int32_t type, own, rival, ownPlacing, rivalPlacing, result;
    };
    const Case cases[] = {
        {GAMETYPE_TOURNAMENT, 30, 20, 3, 0, 1}, {GAMETYPE_TOURNAMENT, 20, 30, 0, 3, 0},
        {GAMETYPE_TOURNAMENT, 20, 20, 0, 3, 2}, {GAMETYPE_REMATCH, 20, 20, 0, 1, 1},
        {GAMETYPE_REMATCH, 20, 20, 2, 1, 0},    {GAMETYPE_REMATCH, 20, 20, 1, 1, 2},
        {GAMETYPE_REMATCH, -5, 10, 0, 1, 0},    {GAMETYPE_SHOP2P, 0, 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(results::OutcomeOf(c.type, c.own, c.rival, c.ownPlacing, c.rivalPlacing), c.result)
            << c.type << " " << c.own << "-" << c.rival;
    }
}

// ---- the statistic rows: one table over the quiz kinds, values from the records' fields

struct StatCase {
    int32_t kind;
    uint32_t own[5], rival[5]; // Tail[0..3], Number
    int32_t row;
    int64_t ownValue, rivalValue;
    int32_t wide, label, better; // better: 0 own, 1 rival, 2 even
};

TEST(VsStatRows, EveryKindsRowsReadTheirFieldsDivideSafelyAndNameTheBetterSide)
{
    // Right answers of the VS's kind (7) on the records: own 6, rival 9.
    const StatCase cases[] = {
        // buzzer kinds: right answers of the VS's kind; buzz-ins less correct; average buzz time
        {0, {10, 7, 350, 0, 0}, {8, 8, 200, 0, 0}, 0, 6, 9, 0, 1, 1},
        {0, {10, 7, 350, 0, 0}, {8, 8, 200, 0, 0}, 1, 3, 0, 0, 1, 1},
        {0, {10, 7, 350, 0, 0}, {8, 8, 200, 0, 0}, 2, 35, 25, 1, 0, 1},
        {0, {0, 0, 0, 0, 0}, {4, 4, 100, 0, 0}, 2, 0, 25, 1, 0, 2}, // no buzz-in: even
        {3, {10, 7, 350, 0, 0}, {8, 8, 200, 0, 0}, 0, 7, 8, 0, 1, 1},
        {4, {10, 7, 350, 0, 0}, {8, 8, 200, 0, 0}, 2, 35, 25, 1, 0, 1},
        {7, {10, 7, 350, 0, 0}, {8, 8, 200, 0, 0}, 0, 7, 8, 0, 1, 1},
        {10, {10, 7, 350, 0, 0}, {8, 8, 200, 0, 0}, 1, 3, 0, 0, 1, 1},
        // 1: finishes, right selections, losses by a wrong answer
        {1, {3, 1, 12, 5, 0}, {2, 0, 12, 1, 0}, 0, 3, 2, 0, 1, 0},
        {1, {3, 1, 12, 5, 0}, {2, 0, 12, 1, 0}, 1, 12, 12, 0, 0, 2},
        {1, {3, 1, 12, 5, 0}, {2, 0, 12, 1, 0}, 2, 1, 0, 0, 1, 1},
        // 2: correct, pushed out, average correct time
        {2, {9, 4, 1000, 2, 0}, {9, 0, 0, 3, 0}, 0, 4, 0, 0, 1, 0},
        {2, {9, 4, 1000, 2, 0}, {9, 0, 0, 3, 0}, 1, 2, 3, 0, 1, 1},
        {2, {9, 4, 1000, 2, 0}, {9, 0, 0, 3, 0}, 2, 250, 0, 1, 0, 2},
        // 5: answers less correct, 100 x panels per correct answer
        {5, {6, 4, 10, 0, 0}, {6, 2, 9, 0, 0}, 1, 2, 4, 0, 1, 0},
        {5, {6, 4, 10, 0, 0}, {6, 2, 9, 0, 0}, 2, 250, 450, 1, 2, 0},
        // 6: 100 x selections and correct per question, all correct
        {6, {30, 12, 2, 0, 10}, {20, 15, 1, 0, 0}, 0, 300, 0, 1, 1, 0},
        {6, {30, 12, 2, 0, 10}, {20, 15, 1, 0, 0}, 1, 120, 0, 1, 1, 0},
        {6, {30, 12, 2, 0, 10}, {20, 15, 1, 0, 0}, 2, 2, 1, 0, 0, 0},
        // 8: right, misses (lower is better), perfects
        {8, {5, 2, 1, 0, 0}, {4, 1, 1, 0, 0}, 1, 2, 1, 0, 1, 1},
        // 9: bingos, overs, 100 x the near-pin sum per question (lower is better)
        {9, {2, 3, 40, 0, 8}, {2, 1, 90, 0, 9}, 1, 3, 1, 0, 1, 1},
        {9, {2, 3, 40, 0, 8}, {2, 1, 90, 0, 9}, 2, 500, 1000, 1, 3, 0},
        // another kind: the VS kind's right answers in every row
        {11, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 2, 6, 9, 0, 1, 1},
    };
    for (const StatCase& c : cases) {
        CPlayerData own, rival;
        own.m_aTwoPlayerStats.Rec[7].Answer.Right = 6;
        rival.m_aTwoPlayerStats.Rec[7].Answer.Right = 9;
        if (c.kind <= 10) {
            for (int32_t i = 0; i < 4; ++i) {
                own.m_aTwoPlayerStats.Rec[c.kind].Tail[i] = c.own[i];
                rival.m_aTwoPlayerStats.Rec[c.kind].Tail[i] = c.rival[i];
            }
            own.m_aTwoPlayerStats.Rec[c.kind].Answer.Number = c.own[4];
            rival.m_aTwoPlayerStats.Rec[c.kind].Answer.Number = c.rival[4];
        }
        const results::StatRow r = results::StatRowOf(c.kind, c.row, &own, &rival, 7);
        EXPECT_EQ(r.own, c.ownValue) << "kind " << c.kind << " row " << c.row;
        EXPECT_EQ(r.rival, c.rivalValue) << "kind " << c.kind << " row " << c.row;
        EXPECT_EQ(r.wide, c.wide) << "kind " << c.kind << " row " << c.row;
        EXPECT_EQ(r.label, c.label) << "kind " << c.kind << " row " << c.row;
        EXPECT_EQ(results::CompareRow(r), c.better) << "kind " << c.kind << " row " << c.row;
    }
    EXPECT_STREQ(results::StatRowOf(9, 2, nullptr, nullptr, 0).caption, "平均ニアピン率");
    EXPECT_STREQ(results::StatRowOf(12, 0, nullptr, nullptr, 0).caption, "");
}

TEST(VsStatPlates, ValuesAreClampedToThePlatesAndWrittenDigitByDigit)
{
    struct Case {
        bool wide;
        int64_t value;
        int32_t label;
        bool clamp;
        Cells cells; // the clips evaluated at their frames, in order
    };
    const Case cases[] = {
        {false, 7, 1, true, {{3, 7}, {6, 0}}},
        {false, 42, 0, true, {{3, 2}, {4, 4}, {5, 0}}},
        {false, 123, 1, true, {{3, 9}, {4, 9}, {6, 0}}},  // 99 at most
        {false, -5, 1, true, {{3, 0}, {6, 0}}},           // 0 at least
        {false, 123, 1, false, {{3, 3}, {4, 2}, {6, 0}}}, // the event form: its last two digits
        {true, 1234, 0, true, {{3, 4}, {4, 3}, {5, 2}, {6, 1}, {7, 0}}},
        {true, 12345, 3, true, {{3, 9}, {4, 9}, {5, 9}, {6, 9}, {10, 0}}},
        {true, 5, 2, true, {{3, 5}, {4, 0}, {5, 0}, {9, 0}}},
        {true, 0, 1, true, {{11, 1}}}, // nothing to show: the label's empty form
        {true, 0, 3, true, {{3, 0}, {4, 0}, {5, 0}, {10, 0}}},
    };
    for (const Case& c : cases) {
        RecordingSprite plate;
        if (c.wide) {
            results::WriteWidePlate(&plate, c.value, c.label, c.clamp);
        } else {
            results::WriteNarrowPlate(&plate, c.value, c.label, c.clamp);
        }
        EXPECT_EQ(plate.seen, c.cells) << (c.wide ? "wide " : "narrow ") << c.value;
    }
}

TEST(VsResultNames, ControlBytesNeverReachTheCaption)
{
    char out[32];
    results::PlainText("\x1Au[ff0000ff]ＡＢ\x19x\ty", out, sizeof out);
    EXPECT_STREQ(out, "u[ff0000ff]ＡＢxy");
    results::PlainText("ABCDEFGHIJ", out, 5);
    EXPECT_STREQ(out, "ABCD");
}

// ---- the screen frame by frame

class VsResultScreen : public ::testing::Test {
protected:
    VsResultScreen() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        results::UseResultScreen(env);
        eventtest::DropList();
        g_bgm.clear();
        SoundMgr_SetBgmHook([](int32_t id) { g_bgm.push_back(id); });
    }
    ~VsResultScreen() override
    {
        SoundMgr_SetBgmHook(nullptr);
        eventtest::DropList();
    }
    // A one-against-one game of the type: the own player and a CPU rival in seat 1.
    CGame& Play(int32_t type, int32_t own, int32_t rival, int32_t rivalType = PLAYERTYPE_CPU)
    {
        wztest::GameState s;
        s.gameType = type;
        s.ownName = "OWN";
        s.rivalSeat = 1;
        s.seats[0] = {PLAYERTYPE_MINE, "OWN", 0};
        s.seats[1] = {rivalType, "RIVAL", 0};
        CGame& g = env.UseGame(s);
        mgr.SetScores(own, rival);
        return g;
    }
    int32_t FramesUntilEnd(int32_t limit = 2000)
    {
        int32_t n = 0;
        while (VsResult_IsEnd() == 0 && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    void StepToState(int32_t state)
    {
        for (int i = 0; i < 1000 && VsResult_Get() != nullptr && VsResult_Get()->m_Phase.Phase() < state; ++i) {
            env.Step();
        }
    }
    int32_t Slot75Starts()
    {
        for (const ScrDspRequestCall& c : dsp.Calls()) {
            if (c.slot == DSP_VS_RESULT && c.action == SCRDSP_START) {
                return c.words[0];
            }
        }
        return 0;
    }

    static std::vector<int32_t> g_bgm;
    wztest::ScreenEnv env;
    gametest::ScopedGameMgr mgr;
    wztest::ScrDspRecorder dsp;
};
std::vector<int32_t> VsResultScreen::g_bgm;

TEST_F(VsResultScreen, TheVictoryPresentationsCodeTellsTheSideAndAFiftyPointMargin)
{
    struct Case {
        int32_t own, rival, code, bgm;
    };
    const Case cases[] = {
        {60, 10, 1100, -1}, {59, 10, 1000, -1}, {10, 60, 2100, 24}, {10, 59, 2000, 24}, {20, 20, 0, 94}};
    for (const Case& c : cases) {
        Play(GAMETYPE_TOURNAMENT, c.own, c.rival);
        dsp.Clear();
        g_bgm.clear();
        VsResult_Create(env.Controller());
        env.Step(CVsResult::kSetupDelay - 1);
        EXPECT_EQ(Slot75Starts(), 0) << "not before the delay";
        env.Step(2);
        EXPECT_EQ(Slot75Starts(), c.code) << c.own << "-" << c.rival;
        ASSERT_EQ(VsResult_Get()->m_iSetUp, 1);
        if (c.bgm >= 0) {
            EXPECT_EQ(g_bgm, std::vector<int32_t>{c.bgm});
        } else {
            EXPECT_EQ(std::count(g_bgm.begin(), g_bgm.end(), 24) + std::count(g_bgm.begin(), g_bgm.end(), 94), 0);
        }
        FramesUntilEnd();
    }
}

TEST_F(VsResultScreen, ThePresentationRunsItsFramesAndEndsSixteenFramesLater)
{
    Play(GAMETYPE_TOURNAMENT, 30, 10);
    wztest::PhaseRecorder phases;
    VsResult_Create(env.Controller());
    EXPECT_EQ(VsResult_IsEnd(), 0);
    int32_t frames = 0;
    for (; VsResult_Get()->m_iSetUp == 0 && frames < 100; ++frames) {
        env.Step();
    }
    ASSERT_NE(VsResult_Get()->m_pBanner, nullptr);
    EXPECT_EQ(VsResult_Get()->m_pBanner->IsVisible(), 0) << "the banner comes as state 0 ends";
    // The delay, each state's wait passed once (one frame over it), the countdown passed once; the
    // last state's frame and the first of the countdown are one.
    const int32_t waits = (15 + 1) + (180 + 1) + (25 + 1) + (30 + 1) + (300 + 1) + (30 + 1);
    EXPECT_EQ(frames + FramesUntilEnd(), CVsResult::kSetupDelay + waits - 1 + (16 + 1));
    // Each state in turn, its timer (counted before its step, from the set-up frame on) over its frames.
    const wztest::PhaseCourse want = {{"open", 15 + 1}, {"titles", 180 + 1}, {"rows", 25 + 1},
                                      {"hold", 30 + 1}, {"show", 300 + 1},   {"close", 30 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CVsResult"), want);
}

TEST_F(VsResultScreen, ASkipInTheTitlesShowsThemAndEndsThatFrameAWinAloneHasTitles)
{
    const uint16_t titles[] = {101, 111, 121, 131, 141}; // five families: one level never replaces another
    // The plates show only titles the title manager knows.
    titletest::Files files;
    std::string known = titletest::Const(1);
    for (uint16_t id : titles) {
        known += titletest::Title(id, "name=T" + std::to_string(id) + "\n");
    }
    files.Write(titletest::kMain, known);
    files.Create();
    struct Case {
        int32_t type, own, rival;
        bool ownHolds; // the game flow granted the pending titles to the own player (else the rival's)
        bool marked, revealed;
    };
    const Case cases[] = {{GAMETYPE_TOURNAMENT, 30, 10, true, true, true},
                          {GAMETYPE_TOURNAMENT, 10, 30, true, true, false},
                          {GAMETYPE_TOURNAMENT, 10, 30, false, false, false},
                          {GAMETYPE_SHOP2P, 30, 10, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        Play(c.type, c.own, c.rival);
        // The end of the VS: its titles pending in the title manager, granted as the game flow does.
        uint16_t awarded[16] = {};
        for (uint16_t id : titles) {
            NickNameMgr_AddRoundTitle(id, awarded, 0);
            if (c.ownHolds) {
                Game_GetMyPlayerData()->AddTitle(id, 0);
            }
        }
        VsResult_Create(env.Controller());
        StepToState(1);
        env.Step(30);
        CVsResult* s = VsResult_Get();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->m_Phase.Phase(), 1);
        EXPECT_EQ(s->m_pTitles->m_iAny, c.marked ? 1 : 0);
        EXPECT_EQ(s->m_pTitles->m_iRevealed, 0);
        env.Press(wztest::SWITCH_A, 2);
        env.Step();
        EXPECT_EQ(s->m_Phase.Phase(), 2) << "the skip ends state 1 that frame";
        EXPECT_EQ(s->m_iKillPending, 1);
        EXPECT_EQ(s->m_pTitles->m_iRevealed, c.revealed ? 1 : 0);
        EXPECT_EQ(s->m_pTitles->m_Plates[4].m_iHiding, c.revealed ? 0 : 1);
        EXPECT_EQ(FramesUntilEnd(), 16 + 1) << "the countdown from the skip, passed once";
    }
}

TEST_F(VsResultScreen, ScoreDigitsTakeTheirClassSignAndWinnerColours)
{
    struct Case {
        int32_t score;
        int32_t sign, ones, tens, hundreds; // -1 hidden, else the frame (sign: 1 shown)
    };
    // The classes turn at 10 and 100: both sides of each.
    const Case cases[] = {{-5, 1, 5, -1, -1}, {42, -1, 2, 4, -1}, {-120, 1, 0, 2, 1}, {9, -1, 9, -1, -1},
                          {10, -1, 0, 1, -1}, {99, -1, 9, 9, -1}, {100, -1, 0, 0, 1}};
    for (const Case& c : cases) {
        Play(GAMETYPE_TOURNAMENT, c.score, -200); // the own side wins: winner colours
        VsResult_Create(env.Controller());
        env.Step(CVsResult::kSetupDelay);
        CVsResult* s = VsResult_Get();
        ASSERT_EQ(s->m_iSetUp, 1);
        const int32_t expected[4] = {c.sign, c.ones, c.tens, c.hundreds};
        for (int32_t role = 0; role < 4; ++role) {
            CSprite* d = s->m_Digits.GetSprite(role);
            EXPECT_EQ(d->IsVisible(), expected[role] >= 0 ? 1 : 0) << c.score << " role " << role;
            if (role > 0 && expected[role] >= 0) {
                EXPECT_EQ(int32_t(d->GetFrame()), expected[role]) << c.score << " role " << role;
                EXPECT_EQ(d->GetClip(), 1) << "winner colours";
            }
        }
        EXPECT_EQ(s->m_Digits.GetSprite(4)->GetClip(), 2);
        // The rival's unit in the losing colours.
        EXPECT_EQ(s->m_Digits.GetSprite(9)->GetClip(), 5);
        FramesUntilEnd();
    }
}

// The statistic rows of a buzzer VS (kind 0) on the development banks: each plate shows its value
// digit by digit (a digit's cell is the digit), the wide plate's 0 its label's empty form; each row's
// background and marker stand on the row's anchor, opaque, the marker's cell naming the better side.
TEST_F(VsResultScreen, TheStatisticRowsShowTheirValuesAndTheBetterSideOnTheirAnchors)
{
    Play(GAMETYPE_TOURNAMENT, 30, 10);
    mgr.SetQuiz(0, 0);
    CPlayerData* own = Game_GetMyPlayerData();
    CPlayerData* rival = Game_GetRivalPlayerData();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(rival, nullptr);
    // Own: 7 right, 9 buzz-ins of which 7 correct, 12.34 s of buzz time; rival: 4 right, 4 of 4, no time.
    own->m_aTwoPlayerStats.Rec[0].Answer.Right = 7;
    own->m_aTwoPlayerStats.Rec[0].Tail[0] = 9;
    own->m_aTwoPlayerStats.Rec[0].Tail[1] = 7;
    own->m_aTwoPlayerStats.Rec[0].Tail[2] = 1234;
    rival->m_aTwoPlayerStats.Rec[0].Answer.Right = 4;
    rival->m_aTwoPlayerStats.Rec[0].Tail[0] = 4;
    rival->m_aTwoPlayerStats.Rec[0].Tail[1] = 4;
    VsResult_Create(env.Controller());
    env.Step(CVsResult::kSetupDelay + 2);
    CVsResult* s = VsResult_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_iSetUp, 1);
    // Per plate (side x 3 + row): the cells of its digit elements, ones first (a digit not drawn
    // shows 0); the wide plates' fifth element is the empty form's mark (label l: cell l + 1, none 0).
    const std::vector<int32_t> cells[6] = {
        {7, 0},          // own right answers: 7
        {2, 0},          // own wrong buzz-ins: 9 - 7
        {7, 3, 1, 0, 0}, // own average buzz time: 1234 / 9 = 137 (1.37 s)
        {4, 0},          // rival right answers: 4
        {0, 0},          // rival wrong buzz-ins: 0
        {0, 0, 0, 0, 1}, // rival average: 0 / 4, the empty form of label 0
    };
    for (int32_t i = 0; i < 6; ++i) {
        for (size_t e = 0; e < cells[i].size(); ++e) {
            EXPECT_EQ(wztest::CellOf(&s->m_Plates[i], int32_t(e + 1)), cells[i][e]) << "plate " << i << " digit " << e;
        }
        // Each plate stands at its full size around its digits, the wide one too (the screen stops
        // it at its first frame).
        const SpriteElementValues* root = s->m_Plates[i].GetElementValues(0);
        ASSERT_NE(root, nullptr);
        EXPECT_FLOAT_EQ(root->scaleX, 1.0f) << "plate " << i;
    }
    // The better side: more right answers (own), fewer wrong buzz-ins (rival), an average against
    // none (even: no marker).
    const int32_t markers[3] = {wzdev::kResultOwnBetterCell, wzdev::kResultRivalBetterCell, -1};
    for (int32_t r = 0; r < 3; ++r) {
        CSprite* bg = s->m_Parts.GetSprite(6 + r);
        CSprite* marker = s->m_Parts.GetSprite(11 + r);
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(bg->IsVisible(), 1) << r;
        EXPECT_EQ(wztest::CellOf(bg, 0), wzdev::kResultRowCell) << r;
        EXPECT_FLOAT_EQ(bg->GetAlpha(), 1.0f) << "the row takes its anchor's colour: " << r;
        EXPECT_EQ(marker->IsVisible(), markers[r] >= 0 ? 1 : 0) << r;
        if (markers[r] >= 0) {
            EXPECT_EQ(wztest::CellOf(marker, 0), markers[r]) << r;
        }
        // Both stand at the sprite's own place, which the screen moves onto the row's anchor.
        for (CSprite* sprite : {bg, marker}) {
            const SpriteElementValues* v = sprite->GetElementValues(0);
            if (sprite->IsVisible() != 0 && v != nullptr) {
                EXPECT_FLOAT_EQ(v->x, 0.0f) << r;
                EXPECT_FLOAT_EQ(v->y, 0.0f) << r;
            }
        }
    }
    FramesUntilEnd();
}

TEST_F(VsResultScreen, TheBookLogGetsTheScoresAndAWinCountsOnlyWhenTheKindCounts)
{
    std::filesystem::create_directories(SysRoot_Path("/home/disk1/share/book"));
    BookLog_Create();
    BookLog_Open();
    struct Case {
        int32_t type, rivalType, own, rival, counted;
    };
    const Case cases[] = {{GAMETYPE_TOURNAMENT, PLAYERTYPE_CPU, 30, 10, 1},
                          {GAMETYPE_TOURNAMENT, PLAYERTYPE_HUMAN, 30, 10, 0},
                          {GAMETYPE_SHOP2P, PLAYERTYPE_CPU, 30, 10, 0},
                          {GAMETYPE_TOURNAMENT, PLAYERTYPE_CPU, 10, 30, 0}};
    for (const Case& c : cases) {
        Play(c.type, c.own, c.rival, c.rivalType);
        const int32_t kind = Game_GetVsQuizKind(Game_GetVsNo());
        BookkeepingData* book = CConfigMgr::Get() != nullptr ? CConfigMgr::Get()->m_pBook : nullptr;
        ASSERT_NE(book, nullptr);
        const int32_t before = book->vsResultKind[kind];
        VsResult_Create(env.Controller());
        env.Step(CVsResult::kSetupDelay);
        EXPECT_EQ(book->vsResultKind[kind] - before, c.counted) << c.type << " " << c.rivalType;
        FramesUntilEnd();
    }
    std::fflush(BookLog_Get()->m_pFile);
    std::string text;
    if (FILE* f = std::fopen(SysRoot_Path(BookLog_GetPath()).c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
            text.append(buf, n);
        }
        std::fclose(f);
    }
    EXPECT_NE(text.find("!RESULT 30,10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("!RESULT 10,30\n"), std::string::npos) << text;
    BookLog_Close();
    BookLog_Delete();
}

// A draw is counted outside the store fight; a store fight won against a CPU by its quiz kind as
// the screen goes; neither a lost one, nor a draw there.
TEST_F(VsResultScreen, TheBookCountsADrawOutsideTheStoreAndAStoreWinAgainstACpuByItsKind)
{
    struct Case {
        int32_t type, rivalType, own, rival;
        int32_t draws, storeWins;
    };
    const Case cases[] = {{GAMETYPE_TOURNAMENT, PLAYERTYPE_CPU, 20, 20, 1, 0},
                          {GAMETYPE_SHOP2P, PLAYERTYPE_CPU, 20, 20, 0, 0},
                          {GAMETYPE_SHOP2P, PLAYERTYPE_CPU, 30, 10, 0, 1},
                          {GAMETYPE_SHOP2P, PLAYERTYPE_HUMAN, 30, 10, 0, 0},
                          {GAMETYPE_SHOP2P, PLAYERTYPE_CPU, 10, 30, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.rivalType << " " << c.own << ":" << c.rival);
        Play(c.type, c.own, c.rival, c.rivalType);
        ASSERT_NE(CConfigMgr::Get(), nullptr);
        BookkeepingData* book = CConfigMgr::Get()->m_pBook;
        const BookkeepingExtData* ext = CConfigMgr::GetBookkeepingExt();
        ASSERT_NE(book, nullptr);
        ASSERT_NE(ext, nullptr);
        const int32_t kind = GameMgr_GetQuizKind();
        const int32_t draws = ext->vsDraw, wins = book->vsResult[kind];
        VsResult_Create(env.Controller());
        FramesUntilEnd();
        EXPECT_EQ(ext->vsDraw - draws, c.draws);
        EXPECT_EQ(book->vsResult[kind] - wins, c.storeWins) << "quiz kind " << kind;
    }
}

TEST_F(VsResultScreen, AnOldScreenDyingLeavesTheNewOnesInstance)
{
    Play(GAMETYPE_TOURNAMENT, 30, 10);
    VsResult_Create(env.Controller());
    CVsResult* first = VsResult_Get();
    VsResult_Create(env.Controller());
    CVsResult* second = VsResult_Get();
    EXPECT_NE(first, second);
    env.Step(); // the first one (killed) is swept
    EXPECT_EQ(VsResult_Get(), second);
    EXPECT_EQ(VsResult_IsEnd(), 0);
    FramesUntilEnd();
}

TEST_F(VsResultScreen, TheBannerFollowsTheGameTypeAndAWonFinalTakesItsLine)
{
    // group 0: the banners (layout row 16), 1: the result parts (row 2); music: the quiz music's
    // scene of a win, else the music id (negative).
    struct Case {
        int32_t type, own, rival, ownPlacing, rivalPlacing;
        int32_t group, sprite, special, music, tieCaption; // tieCaption: -1 none, else the part shown
        const char* words;                                 // the banner's
    };
    const Case cases[] = {
        {GAMETYPE_TOURNAMENT, 30, 10, 0, 1, 0, 2, 0, 1, -1, "勝ち"},
        {GAMETYPE_TOURNAMENT, 10, 30, 0, 1, 0, 3, 0, -24, -1, "負け"},
        {GAMETYPE_TOURNAMENT, 20, 20, 0, 1, 0, 4, 0, -94, -1, "引き分け"},
        {GAMETYPE_SHOP2P, 30, 10, 0, 1, 0, 0, 0, 1, -1, "勝ち"},
        {GAMETYPE_SHOP2P, 10, 30, 0, 1, 0, 1, 0, -24, -1, "負け"},
        {GAMETYPE_REMATCH, 30, 0, 0, 1, 1, 18, 1, 3, -1, "完封優勝"}, // the shutout: above 0 against at most 0
        {GAMETYPE_REMATCH, 30, 10, 0, 1, 1, 19, 0, 2, -1, "優勝"},    // won, the rival scored
        {GAMETYPE_REMATCH, 0, -10, 0, 1, 1, 19, 0, 2, -1, "優勝"},    // won without a point
        {GAMETYPE_REMATCH, 20, 20, 0, 1, 1, 19, 0, 2, 1, "優勝"},     // the tie goes to the better placing
        {GAMETYPE_REMATCH, 20, 20, 2, 1, 1, 20, 0, -24, 2, "準優勝"},
        {GAMETYPE_REMATCH, 10, 30, 0, 1, 1, 20, 0, -24, -1, "準優勝"},
    };
    // What the tie-break captions say: the equal scores were decided by the placings.
    const char* const tieWords[3] = {"", "同点・順位で勝ち", "同点・順位で負け"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.own) + "-" + std::to_string(c.rival));
        CGame& g = Play(c.type, c.own, c.rival);
        g.m_VsTable[g.m_VsTableIndex].w[3] = 1; // the VS against member 1
        ASSERT_EQ(Game_GetVsRivalNo(), 1);
        g.m_MemberResult[Game_GetMyMemberNo() & 3] = c.ownPlacing;
        g.m_MemberResult[1] = c.rivalPlacing;
        g_bgm.clear();
        VsResult_Create(env.Controller());
        StepToState(1);
        CVsResult* s = VsResult_Get();
        ASSERT_NE(s, nullptr);
        CSpriteGroup& group = c.group == 0 ? s->m_Banners : s->m_Parts;
        EXPECT_EQ(s->m_pBanner, group.GetSprite(c.sprite));
        EXPECT_EQ(s->m_iSpecialBanner, c.special);
        ASSERT_NE(s->m_pBanner, nullptr);
        EXPECT_EQ(wztest::WordsOf(s->m_pBanner, "vs_result", c.group == 0 ? "Wz_Quiz_Result2" : "Wzv2_Result"),
                  c.words);
        EXPECT_EQ(s->m_pBanner->GetPriority(), 7000);
        // The loss banner waits 240 frames; the others are shown as state 0 ends.
        EXPECT_EQ(s->m_pBanner->IsVisible(), 1);
        if (c.type == GAMETYPE_SHOP2P) {
            jbMatrix m;
            s->m_pBanner->GetMatrix(&m);
            EXPECT_EQ(m.m[12], 258.0f);
            EXPECT_EQ(m.m[13], 594.0f);
        }
        const int32_t music = c.music > 0 ? QuizBgm_Choose(c.music) : -c.music;
        EXPECT_EQ(g_bgm, std::vector<int32_t>{music});
        StepToState(3);
        for (int32_t part : {1, 2}) {
            EXPECT_EQ(s->m_Parts.GetSprite(part)->IsVisible(), part == c.tieCaption ? 1 : 0) << "caption " << part;
        }
        if (c.tieCaption > 0) {
            EXPECT_EQ(wztest::WordsOf(s->m_Parts.GetSprite(c.tieCaption), "vs_result", "Wzv2_Result"),
                      tieWords[c.tieCaption]);
        }
        FramesUntilEnd();
    }
}

TEST_F(VsResultScreen, AVictoryPresentationThatNeverStartsIsGivenUpAfterTheLimit)
{
    wztest::QuizScreen quiz(env); // the common quiz screen, whose slot the result waits on
    Play(GAMETYPE_TOURNAMENT, 30, 10);
    VsResult_Create(env.Controller());
    CVsResult* s = VsResult_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(ScrDspMgr_GetSlot(DSP_VS_RESULT), nullptr);
    testing::internal::CaptureStderr();
    int32_t frames = 0;
    for (; s->m_iSetUp == 0 && frames < 2000; ++frames) {
        ScrDspMgr_GetSlot(DSP_VS_RESULT)[0] = 0; // its state word: the presentation has not started
        env.Step();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // The wait counts from the delay's last frame and is passed once.
    EXPECT_EQ(frames, CVsResult::kSetupDelay - 1 + int32_t(CVsResult::kWaitLimit) + 1);
    EXPECT_NE(log.find("slot 75 not ready after"), std::string::npos) << log;
    EXPECT_LT(FramesUntilEnd(), 2000) << "the result goes on to its end";
}

// ---- the event form

TEST_F(VsResultScreen, TheEventResultTellsTheFloorsCameraTheResultAndNoDropOnADraw)
{
    struct Case {
        int32_t own, rival, result;
        int32_t rivalMarked;
    };
    const Case cases[] = {{30, 10, 1, 1}, {10, 30, 0, 0}, {20, 20, 2, 0}};
    for (const Case& c : cases) {
        Play(GAMETYPE_EVENT, c.own, c.rival);
        // The rival stands on floor 5, a checkpoint floor of the event when he is marked.
        CEventParam* event = eventtest::MakeList(1);
        Game_GetEventData()->m_pEvent = event;
        Game_GetRivalPlayerData()->m_ServData.m_Event[1].Floor = 5;
        event->m_Conf.floorEvent[5][0] = c.rivalMarked != 0 ? EVENTFLOOR_CHECKPOINT : EVENTFLOOR_PLAIN;
        wztest::SoundRecorder sounds;
        dsp.Clear();
        BookkeepingData* book = CConfigMgr::Get()->m_pBook;
        const BookkeepingExtData* ext = CConfigMgr::GetBookkeepingExt();
        ASSERT_NE(book, nullptr);
        ASSERT_NE(ext, nullptr);
        const int32_t kind = GameMgr_GetQuizKind();
        const auto floors = [ext](int32_t outcome) {
            return std::accumulate(std::begin(ext->eventVsFloor[0][outcome]), std::end(ext->eventVsFloor[0][outcome]),
                                   0);
        };
        const int32_t decided = book->eventVsResult[kind][0], drawn = book->eventVsResult[kind][1];
        const int32_t won = floors(0), lost = floors(1);
        wztest::PhaseRecorder phases;
        VsEventResult_Create(env.Controller());
        VsEventResult_Create(env.Controller()); // one at a time
        CVsEventResult* e = VsEventResult_Get();
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < 30 && e->m_iSetUp == 0; ++i) {
            env.Step(); // the bank comes in; the build's update
        }
        ASSERT_EQ(e->m_iSetUp, 1);
        EXPECT_EQ(e->m_iResult, c.result);
        // The book: the result by the quiz kind (a draw apart), a win or a loss also by the floor's band.
        EXPECT_EQ(book->eventVsResult[kind][0] - decided, c.result == 2 ? 0 : 1);
        EXPECT_EQ(book->eventVsResult[kind][1] - drawn, c.result == 2 ? 1 : 0);
        EXPECT_EQ(floors(0) - won, c.result == 1 ? 1 : 0);
        EXPECT_EQ(floors(1) - lost, c.result == 0 ? 1 : 0);
        const auto played = [&](const char* path) {
            return std::count_if(sounds.Calls().begin(), sounds.Calls().end(),
                                 [&](const SoundPlayCall& s) { return s.path == path; });
        };
        EXPECT_EQ(played("system_mirk/200000058.adx"), c.rivalMarked) << "the bonus voice in the build's update";
        int32_t start = -1, change = -1;
        for (const ScrDspRequestCall& r : dsp.Calls()) {
            if (r.slot == DSP_CAMERA_TAIKAI_VS_RST && r.action == SCRDSP_START) {
                start = r.words[0];
            }
        }
        EXPECT_EQ(start, c.result);
        env.Step(int(CVsEventResult::kResultFrames) + 1); // the result phase passed once
        for (const ScrDspRequestCall& r : dsp.Calls()) {
            if (r.slot == DSP_CAMERA_TAIKAI_VS_RST && r.action == SCRDSP_CHANGE) {
                change = r.words[0];
            }
        }
        EXPECT_EQ(change, 100 + c.result);
        EXPECT_EQ(played("se/yukaochi.adx"), c.result == 2 ? 0 : 1);
        int32_t n = 0;
        while (VsEventResult_IsEnd() == 0 && n < 1000) {
            env.Step();
            ++n;
        }
        // The fade 90 frames into the floor phase, the end 60 frames after it.
        EXPECT_EQ(n, int(CVsEventResult::kFloorFrames) + 1 + int(CVsEventResult::kFadeFrames) + 1);
        // The result from the build's frame (its timer 0) until it exceeds 360, the floor until its
        // timer exceeds 90, the fade until 60.
        const wztest::PhaseCourse want = {{"result", 360 + 2}, {"floor", 90 + 1}, {"fade", 60 + 1}};
        EXPECT_EQ(wztest::PhaseTrace(phases, "CVsEventResult"), want);
    }
}

// A win on a best-mark floor: the opening slides first, the floor goes on 216 frames later and
// the fade starts in the next frame once the opening's gain is done (the 90 frames have passed).
TEST_F(VsResultScreen, OnABestMarkFloorTheOpeningSlidesBeforeTheFloorAndTheFadeWaitsForItsGain)
{
    CGame& g = Play(GAMETYPE_EVENT, 30, 10);
    CEventParam* event = eventtest::MakeList(1);
    event->m_Conf.floorEvent[5][0] = EVENTFLOOR_BESTMARK;
    EventPlayerData& me = g.m_MyPlayerData.m_ServData.m_Event[1];
    me.Floor = me.FloorMax = 5;
    Game_GetEventData()->m_pEvent = event;
    Game_GetEventData()->m_pPlayer = &me;
    EventOpening_Create(env.Controller(), 0, 0, 1, 2, 5000.0f, 0);
    CEventOpening* opening = EventOpening_Get();
    ASSERT_NE(opening, nullptr);
    wztest::PhaseRecorder phases;
    VsEventResult_Create(env.Controller());
    CVsEventResult* e = VsEventResult_Get();
    for (int i = 0; i < 30 && e->m_iSetUp == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(e->m_iFloorKind3, 1);
    const auto floorChanged = [this] {
        return std::any_of(dsp.Calls().begin(), dsp.Calls().end(), [](const ScrDspRequestCall& r) {
            return r.slot == DSP_CAMERA_TAIKAI_VS_RST && r.action == SCRDSP_CHANGE && r.words[0] == 101;
        });
    };
    dsp.Clear();
    env.Step(int(CVsEventResult::kResultFrames) + 1 + int(CVsEventResult::kOpeningFrames));
    EXPECT_FALSE(floorChanged()) << "the floor waits for the opening's slide";
    env.Step();
    EXPECT_TRUE(floorChanged());
    constexpr int kGainAfter = 20;
    env.Step(kGainAfter);
    opening->m_Phase.Go(EVOPEN_GAIN_DONE);
    int32_t n = 0;
    while (VsEventResult_IsEnd() == 0 && n < 1000) {
        env.Step();
        ++n;
    }
    const wztest::PhaseCourse want = {
        {"result", 360 + 2}, {"opening", 216 + 1}, {"floor", kGainAfter + 1}, {"fade", 60 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CVsEventResult"), want);
}

} // namespace
