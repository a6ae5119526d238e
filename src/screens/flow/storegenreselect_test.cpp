// storegenreselect_test.cpp -- the one-against-one genre select frame by frame on the development
// banks, its records going through the real party session (wztest::PartyKit): the slots by member
// number, the genres the series leaves, the reveal, the auto choice with its count-down, the
// exchange (resend, first value wins, bad records dropped), the VS master's choice for a CPU
// rival, the give-up exits, and the no-screen answers
#include "screens/flow/storegenreselect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <utility>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr_testing.h"
#include "game/partysession.h"
#include "resource/soundmgr.h"
#include "screens/card/cardmode.h"
#include "screens/flow/flowscreens_testing.h"
#include "screens/flow/genrerecord.h"
#include "testing/partykit.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class GenreSelectTest : public ::testing::Test {
protected:
    GenreSelectTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        flowtest::UseFlowScreenBanks(env);
    }
    ~GenreSelectTest() override { StoreGenreSelect_Delete(); }
    // Own member and the rival's (its seat type), this cabinet the VS master or not.
    void Up(int32_t own, int32_t rival, int32_t rivalType, int32_t master = 1, int32_t gameType = GAMETYPE_LEAGUE)
    {
        CGame& g = env.UseGame();
        // The game's start sequence made the card mode, whose count-down has nothing to do here.
        if (CardMode_Get() != nullptr) {
            CardMode_Get()->Kill();
        }
        std::array<int32_t, 4> types = {0, 0, 0, 0};
        types[size_t(rival)] = rivalType;
        party = std::make_unique<wztest::PartyKit>(g, env.Controller(), own, types, master, gameType);
        g.m_RivalSeat = rival;
        g.m_GameMaster = master;
        g.m_Seat[rival].m_iMemberNo = rival;
        g.m_MyPlayerData.m_iMemberNo = own;
    }
    CV2StoreGenreSelect* Make()
    {
        StoreGenreSelect_Create(env.Controller());
        return StoreGenreSelect_Get();
    }
    // Frames until the state is reached (at most limit).
    int Until(int32_t state, int limit = 20000)
    {
        const CV2StoreGenreSelect* s = StoreGenreSelect_Get();
        return flowtest::UntilState(env, s, state, limit);
    }
    int Plays(const char* path) { return flowtest::Plays(env, path); }
    // The genre records this cabinet sent (slot, genre).
    std::vector<std::pair<int32_t, int32_t>> Sent() { return flowtest::SentGenreRecords(*party); }

    wztest::ScreenEnv env;
    std::unique_ptr<wztest::PartyKit> party;
};

struct SlotCase {
    int32_t own, rival, ownSlot;
};
class GenreSelectSlots : public GenreSelectTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(GenreSelectSlots, TheSmallerMemberNumberIsSlot0OnBothCabinets)
{
    const SlotCase& c = GetParam();
    Up(c.own, c.rival, PLAYERTYPE_HUMAN);
    CV2StoreGenreSelect* s = Make();
    EXPECT_EQ(s->m_iOwnSlot, c.ownSlot);
    EXPECT_EQ(s->m_iRivalSlot, 1 - c.ownSlot);
}
INSTANTIATE_TEST_SUITE_P(Members, GenreSelectSlots,
                         ::testing::Values(SlotCase{0, 1, 0}, SlotCase{1, 0, 1}, SlotCase{2, 3, 0}, SlotCase{3, 1, 1}));

struct HistoryCase {
    int32_t vsNo;
    std::set<int32_t> unavailable;
};
class GenreSelectHistory : public GenreSelectTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(GenreSelectHistory, GenresOfEarlierVsesAreNotAvailable)
{
    const HistoryCase& c = GetParam();
    Up(0, 1, PLAYERTYPE_HUMAN);
    CGame& g = *g_pGame;
    const int32_t first[4] = {3, 5, 6, 2};
    for (int32_t i = 0; i < 4; ++i) {
        g.m_VsRivalInfo[i][0] = first[i];
        g.m_VsRivalInfo[i][1] = 7;
    }
    g.m_VsNo = c.vsNo;
    CV2StoreGenreSelect* s = Make();
    for (int32_t genre = 0; genre < GENRESEL_GENRES; ++genre) {
        EXPECT_EQ(s->m_Available[genre], c.unavailable.count(genre) != 0 ? 0 : 1)
            << "VS " << c.vsNo << " genre " << genre;
    }
}
// VS 1 and 2 read their earlier VSes, VS 3 none, VS 4 and up only the fourth entry.
INSTANTIATE_TEST_SUITE_P(Vses, GenreSelectHistory,
                         ::testing::Values(HistoryCase{0, {}}, HistoryCase{1, {3}}, HistoryCase{2, {3, 5}},
                                           HistoryCase{3, {}}, HistoryCase{4, {2}}, HistoryCase{5, {2}}));

TEST_F(GenreSelectTest, WithoutATouchTheOwnGenreIsChosenAfter660FramesWithTheCountDown)
{
    Up(0, 1, PLAYERTYPE_HUMAN, 0);
    CV2StoreGenreSelect* s = Make();
    ASSERT_GT(Until(5), 0);
    EXPECT_EQ(s->m_iRevealed, 8) << "all eight comparisons revealed";
    env.Sounds().Clear();
    int chosenAt = -1;
    for (int n = 1; n <= 700 && chosenAt < 0; ++n) {
        env.Step();
        if (s->m_Chosen[s->m_iOwnSlot] >= 0) {
            chosenAt = n;
        }
    }
    EXPECT_GE(chosenAt, 660);
    EXPECT_LE(chosenAt, 662) << "an unavailable draw waits a frame";
    const int32_t g = s->m_Chosen[s->m_iOwnSlot];
    EXPECT_GE(g, 0);
    EXPECT_LT(g, 8) << "a regular genre";
    EXPECT_EQ(Plays("se/20_Kettei.adx"), 1);
    EXPECT_EQ(Plays("se/count_down1.adx"), 7) << "ticks 0-6";
    EXPECT_EQ(Plays("se/count_down2.adx"), 3) << "ticks 7-9";
    EXPECT_EQ(s->m_Phase.Phase(), 6) << "the own window";
}

// The development data's touch group stands over the buttons where they are drawn: a touch where
// a genre's button shows chooses that genre, before the count-down would.
TEST_F(GenreSelectTest, ATouchWhereAGenresButtonIsDrawnChoosesIt)
{
    env.UseDevices();
    env.UseTouchAreas(wzdev::GenreSelectTouchGroups());
    Up(0, 1, PLAYERTYPE_HUMAN, 0);
    CV2StoreGenreSelect* s = Make();
    ASSERT_GT(Until(5), 0);
    env.Sprites().Clear();
    env.Step();
    constexpr int32_t g = 6;
    const std::pair<int32_t, int32_t> at = wztest::DrawnAt(env.Sprites(), s->m_Buttons[g]);
    EXPECT_EQ(at, std::make_pair(int32_t(wzdev::GenreButtonX(g)), int32_t(wzdev::GenreButtonY(g))));
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::fill(std::begin(book->genre), std::end(book->genre), 0);
    env.Touch(float(at.first), float(at.second));
    env.Step(2);
    env.Release();
    env.Step();
    EXPECT_EQ(s->m_Chosen[s->m_iOwnSlot], g);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(book->genre[i], i == g ? 1 : 0) << "the book counts the chosen genre " << i << " once";
    }
}

// Each side's window shows its chosen genre: the title with the genre's name and the genre's balls
// as spheres stand on that side's window as it is drawn (the own on the left, the rival's on the
// right).
TEST_F(GenreSelectTest, EachSidesGenreTitleAndSpheresAreDrawnOnItsOwnWindow)
{
    Up(0, 1, PLAYERTYPE_HUMAN, 0);
    CV2StoreGenreSelect* s = Make();
    ASSERT_GT(Until(5), 0);
    constexpr int32_t own = 0, rival = 5;
    s->m_BallCounts[own][0] = 2; // each side's balls in its genre (the cards here give none)
    s->m_BallCounts[rival][1] = 3;
    s->Choose(own);
    ASSERT_GT(Until(9), 0);
    EXPECT_EQ(s->Store(1, rival), 1);
    ASSERT_GT(Until(13), 0);
    env.Step(10); // both windows opened and resting
    env.Sprites().Clear();
    env.Step();
    constexpr char bank[] = "v2_store_genreselect", sheet[] = "Wzv2_Quiz_GenreSelect";
    const struct {
        const CSprite* window;
        int32_t side, genre;
        float x;
    } sides[2] = {{&s->m_OwnWindow, 0, own, wzdev::kGenreOwnWindowX},
                  {&s->m_RivalWindow, 1, rival, wzdev::kGenreRivalWindowX}};
    constexpr float titleW = 240.0f, titleH = 48.0f, sphere = 32.0f;
    // Whether a part of w x h drawn at `at` lies whole on the window drawn at `window`.
    const auto on = [](std::pair<int32_t, int32_t> at, std::pair<int32_t, int32_t> window, float w, float h) {
        return std::abs(float(at.first - window.first)) <= (wzdev::kGenreWindowW - w) / 2.0f &&
               std::abs(float(at.second - window.second)) <= (wzdev::kGenreWindowH - h) / 2.0f;
    };
    for (const auto& side : sides) {
        const std::pair<int32_t, int32_t> window = wztest::DrawnAt(env.Sprites(), *side.window);
        EXPECT_EQ(window, std::make_pair(int32_t(side.x), int32_t(wzdev::kGenreWindowY))) << "side " << side.side;
        const CSprite& title = s->m_WindowTitles[side.side];
        EXPECT_EQ(wztest::WordsOf(&title, bank, sheet), wzdev::kDevGenreNames[side.genre]) << "side " << side.side;
        const std::pair<int32_t, int32_t> at = wztest::DrawnAt(env.Sprites(), title);
        EXPECT_TRUE(on(at, window, titleW, titleH))
            << "side " << side.side << ": title at " << at.first << "," << at.second;
        const int32_t k = s->m_BallCounts[side.genre][side.side];
        EXPECT_GT(k, 0) << "side " << side.side << " shows balls";
        for (int32_t j = 0; j < 5; ++j) {
            const std::pair<int32_t, int32_t> ball = wztest::DrawnAt(env.Sprites(), s->m_WindowSpheres[side.side][j]);
            if (j < k) {
                EXPECT_TRUE(on(ball, window, sphere, sphere))
                    << "side " << side.side << " sphere " << j << " at " << ball.first << "," << ball.second;
            } else {
                EXPECT_EQ(ball, std::make_pair(-1, -1)) << "side " << side.side << ": only its " << k << " balls";
            }
        }
    }
}

// The board's two bars say which VS of the series this is and its quiz: the game number in clip
// 3 + the credit's VS (a store fight: 6 + the manager's VS), the quiz type in clip 3 + the VS's quiz
// kind, kinds past 10 shown as 10; the development data's words of those clips.
struct BarCase {
    int32_t gameType, vsNo, kind;
    const char *number, *quizType;
};
class GenreSelectBars : public GenreSelectTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(GenreSelectBars, TheGameNumberAndQuizTypeBarsSayTheVsAndItsQuiz)
{
    const BarCase& c = GetParam();
    Up(0, 1, PLAYERTYPE_HUMAN, 0, c.gameType);
    gametest::ScopedGameMgr mgr;
    CGame& g = *g_pGame;
    if (c.gameType == GAMETYPE_SHOP2P) {
        mgr->m_VsIndex = c.vsNo;
        g.m_VsNo = 0;
    } else {
        g.m_VsNo = c.vsNo;
        mgr->m_VsIndex = 0;
    }
    g.m_VsQuizKind[c.vsNo] = c.kind;
    CV2StoreGenreSelect* s = Make();
    ASSERT_GT(Until(3), 0);
    env.Step(30); // opened and resting
    constexpr char bank[] = "v2_store_genreselect", sheet[] = "Wzv2_Quiz_GenreSelect";
    for (const CSprite* bar : {&s->m_GameNumber, &s->m_QuizType}) {
        EXPECT_TRUE(bar->IsVisible());
        EXPECT_EQ(bar->GetClip(), 2) << "resting";
    }
    EXPECT_EQ(wztest::WordsOf(&s->m_GameNumber, bank, sheet, 1), c.number);
    EXPECT_EQ(wztest::WordsOf(&s->m_QuizType, bank, sheet, 1), c.quizType);
}
INSTANTIATE_TEST_SUITE_P(Vses, GenreSelectBars,
                         ::testing::Values(BarCase{GAMETYPE_LEAGUE, 0, 0, "第1戦", "早押しクイズ"},
                                           BarCase{GAMETYPE_LEAGUE, 2, 7, "第3戦", "早押し連想クイズ"},
                                           BarCase{GAMETYPE_LEAGUE, 1, 12, "第2戦", "早押しテクニカルクイズ"},
                                           BarCase{GAMETYPE_SHOP2P, 0, 10, "店内第1戦", "早押しテクニカルクイズ"},
                                           BarCase{GAMETYPE_SHOP2P, 1, 2, "店内第2戦", "押し合い爆破クイズ"}));

TEST_F(GenreSelectTest, TheOwnChoiceIsResentEvery60FramesAndTheFirstRecordWins)
{
    Up(0, 1, PLAYERTYPE_HUMAN, 0);
    CV2StoreGenreSelect* s = Make();
    ASSERT_GT(Until(5), 0);
    s->Choose(4);
    party->ClearSent();
    env.Step(180);
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    ASSERT_LE(sent.size(), 3u) << "once every 60 frames";
    for (const auto& r : sent) {
        EXPECT_EQ(r, std::make_pair(0, 4));
    }
    // The rival's cabinet sends 6, then 2: only the first counts.
    EXPECT_EQ(s->Store(1, 6), 1);
    EXPECT_EQ(s->Store(1, 2), 0);
    EXPECT_EQ(StoreGenreSelect_GetGenre(1), 6);
}

struct BadRecord {
    int32_t slot, genre;
};
class GenreSelectBadRecords : public GenreSelectTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(GenreSelectBadRecords, AreDroppedAndChangeNothing)
{
    Up(0, 1, PLAYERTYPE_HUMAN, 0);
    CV2StoreGenreSelect* s = Make();
    EXPECT_EQ(s->Store(GetParam().slot, GetParam().genre), 0);
    EXPECT_EQ(s->m_Chosen[0], -1);
    EXPECT_EQ(s->m_Chosen[1], -1);
}
INSTANTIATE_TEST_SUITE_P(Records, GenreSelectBadRecords,
                         ::testing::Values(BadRecord{2, 3}, BadRecord{-1, 3}, BadRecord{1000000, 3}, BadRecord{0, 10},
                                           BadRecord{1, -2}, BadRecord{0, 0x7FFFFFFF}));

TEST_F(GenreSelectTest, TheVsMasterChoosesForACpuRivalOutsideItsHistoryGenres)
{
    Up(0, 1, PLAYERTYPE_CPU, 1);
    gametest::ScopedGameMgr mgr(0, env.Controller());
    mgr->OrTaskFlags(PNTASK_SKIP_ALL);
    mgr->m_VsIndex = 3;
    CGame& g = *g_pGame;
    const int32_t second[3] = {0, 1, 2};
    for (int32_t i = 0; i < 3; ++i) {
        g.m_VsRivalInfo[i][0] = 7;
        g.m_VsRivalInfo[i][1] = second[i];
    }
    std::set<int32_t> seen;
    for (int round = 0; round < 12; ++round) {
        StoreGenreSelect_Delete();
        env.Step();
        CV2StoreGenreSelect* s = Make();
        s->m_iSpecialOffered = 0;
        env.Step(140); // the layout, then the first pass after 120 frames
        const int32_t r = s->m_Chosen[s->m_iRivalSlot];
        EXPECT_GE(r, 3) << "genres 0-2 were the CPU's in earlier VSes";
        EXPECT_LE(r, 7) << "no special genre unless offered";
        seen.insert(r);
    }
    EXPECT_GT(seen.size(), 1u) << "a draw among the candidates";
}

TEST_F(GenreSelectTest, OnlyTheVsMasterChoosesAndAHumanRivalIsNeverChosenFor)
{
    Up(0, 1, PLAYERTYPE_CPU, 0);
    g_pGame->m_GameMaster = 0;
    CV2StoreGenreSelect* s = Make();
    env.Step(500);
    EXPECT_EQ(s->m_Chosen[s->m_iRivalSlot], -1) << "not the VS master";
    StoreGenreSelect_Delete();
    env.Step();
    g_pGame->m_GameMaster = 1;
    g_pGame->m_Seat[1].m_iPlayerType = PLAYERTYPE_HUMAN;
    s = Make();
    env.Step(500);
    EXPECT_EQ(s->m_Chosen[s->m_iRivalSlot], -1) << "a human chooses for itself";
}

TEST_F(GenreSelectTest, ARivalChoiceThatNeverComesEndsTheScreenAfter10800Frames)
{
    Up(0, 1, PLAYERTYPE_HUMAN, 0);
    CV2StoreGenreSelect* s = Make();
    ASSERT_GT(Until(5), 0);
    s->Choose(1);
    ASSERT_GT(Until(9), 0);
    const int waited = Until(10);
    EXPECT_GE(waited, 10800);
    EXPECT_LE(waited, 10802);
    EXPECT_EQ(s->m_Chosen[s->m_iRivalSlot], -1);
    ASSERT_GT(Until(15, 200), 0);
    env.Step();
    EXPECT_EQ(StoreGenreSelect_IsFinished(), 1);
}

// The first time in the league the explanation dialogue comes first: untouched it closes itself once
// its close timer is above 360 frames, in its 361st, with the decision sound.
TEST_F(GenreSelectTest, TheFirstTimesDialogueClosesItselfAfter360Frames)
{
    Up(0, 1, PLAYERTYPE_HUMAN, 0, GAMETYPE_LEAGUE);
    wztest::PhaseRecorder phases;
    Make();
    ASSERT_GT(Until(SGS_STATE_DIALOGUE), 0);
    env.Step(400);
    const wztest::PhaseCourse trace = wztest::PhaseTrace(phases, "CGenreDialogue");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), (std::pair<std::string, int32_t>{"shown", 361}));
    EXPECT_EQ(Plays("se/20_Kettei.adx"), 1);
}

// The states' course with the frames of the state table ("> n": n + 1, the step first sees more
// than n), the own choice made at once, the rival's given up after 10800 frames, to the end.
TEST_F(GenreSelectTest, FromTheOpeningToTheEndEachStateHoldsItsFrames)
{
    const auto over = [](int32_t n) { return n + 1; };
    Up(0, 1, PLAYERTYPE_HUMAN, 0, GAMETYPE_TOURNAMENT); // no first-time dialogue outside the league
    wztest::PhaseRecorder phases;
    CV2StoreGenreSelect* s = Make();
    ASSERT_GT(Until(5), 0);
    s->Choose(1);
    ASSERT_GT(Until(15, 12000), 0);
    const wztest::PhaseCourse want = {
        {"open", 1 + 1}, // entered before the first step, which the state timer counts
        {"compare", over(0)},      {"reveal", 7 * 10 + 1 + 1}, // the eighth genre after more than 70 frames, then on
        {"revealed", over(12)},    {"choose", 1},
        {"own window", over(0)},   {"close base", over(0)},
        {"base closed", over(0)},  {"rival", over(10800)},
        {"rival window", over(0)}, {"windows", over(12)},
        {"board", over(0)},        {"board shown", over(60)},
        {"close", over(0)},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2StoreGenreSelect"), want);
    EXPECT_EQ(s->m_iFinished, 0);
    env.Step();
    EXPECT_EQ(s->m_iFinished, 1) << "the end: > 0";
}

// Each genre's voice: its file on the voice port at volume row 3 and the genre's own column, pan
// centre, not forced; no voice outside genres 0-8.
TEST(GenreSelectVoice, EachGenreSaysItsOwnFileAtItsVolumeColumn)
{
    const std::pair<const char*, int32_t> voices[9] = {
        {"system_mirk/mirk_000000020.adx", 1302}, {"system_mirk/mirk_000000021.adx", 1303},
        {"system_mirk/mirk_000000063.adx", 1324}, {"system_mirk/mirk_000000024.adx", 1304},
        {"system_mirk/mirk_000000025.adx", 1305}, {"system_mirk/mirk_000000026.adx", 1306},
        {"system_mirk/mirk_000000111.adx", 1350}, {"system_mirk/mirk_000000028.adx", 1307},
        {"system_mirk/mirk_000000112.adx", 1351},
    };
    wztest::SoundRecorder sounds;
    for (int32_t genre = -1; genre <= 9; ++genre) {
        GenreSelect_PlayVoice(genre);
    }
    ASSERT_EQ(sounds.Calls().size(), 9u);
    for (int32_t genre = 0; genre < 9; ++genre) {
        const SoundPlayCall& c = sounds.Calls()[genre];
        EXPECT_EQ(c.port, SoundMgr_GetPortVoice()) << genre;
        EXPECT_EQ(c.path, voices[genre].first) << genre;
        EXPECT_EQ(c.row, 3) << genre;
        EXPECT_EQ(c.column, voices[genre].second) << genre;
        EXPECT_EQ(c.pan, 512.0f) << genre;
        EXPECT_EQ(c.force, 0) << genre;
    }
}

TEST(GenreSelectNone, AnswersItsNoScreenValues)
{
    ASSERT_EQ(StoreGenreSelect_Get(), nullptr);
    EXPECT_EQ(StoreGenreSelect_IsFinished(), 1);
    EXPECT_EQ(StoreGenreSelect_GetGenre(0), -1);
    float v[3] = {7, 7, 7};
    StoreGenreSelect_GetBallPos(v, 0, 0);
    EXPECT_EQ(v[0], 7.0f);
    StoreGenreSelect_HideWindows();
    StoreGenreSelect_Delete();
}

} // namespace
