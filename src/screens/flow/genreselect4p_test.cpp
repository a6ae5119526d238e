// genreselect4p_test.cpp -- the four-player genre select frame by frame on the development banks,
// its genre records going through the real party session (wztest::PartyKit): the count-down and
// the time-out pick, the resend every 60 frames, the first value and the bad records, the party
// master's picks for CPU members, the safety exit, the explanation once per card, the pair check
#include "screens/flow/genreselect4p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "displays/widgets/charatouch.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr2_task.h"
#include "game/partysession.h"
#include "game/titles/titles_testing.h"
#include "player/playerservices.h"
#include "quiz/game/charatouchtask.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "resource/databank.h"
#include "screens/card/cardmode.h"
#include "screens/flow/flowscreens_testing.h"
#include "screens/notices/challengeevent_testing.h"
#include "testing/partykit.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class GenreSelect4PTest : public ::testing::Test {
protected:
    GenreSelect4PTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        flowtest::UseFlowScreenBanks(env);
    }
    ~GenreSelect4PTest() override { GenreSelect4P_Delete(); }
    // Seat types by member (the own member's seat is this cabinet), the party master or not; the
    // own card has seen the explanation unless asked.
    void Up(std::array<int32_t, 4> types, int32_t master = 1, int32_t gameType = GAMETYPE_FOUR, bool seen = true)
    {
        party.reset();
        CGame& g = env.UseGame();
        if (CardMode_Get() != nullptr) {
            CardMode_Get()->Kill(); // the start sequence's card mode has nothing to do here
        }
        party = std::make_unique<wztest::PartyKit>(g, env.Controller(), 0, types, master, gameType);
        if (seen) {
            g.m_MyPlayerData.m_ICCardData.m_PlayerStatus.SetEtcDispFlag(0);
        }
        GenreSelect4P_Create(env.Controller());
        s = GenreSelect4P_Get();
    }
    int Until(int32_t state, int limit = 20000) { return flowtest::UntilState(env, s, state, limit); }
    int Plays(const char* path) { return flowtest::Plays(env, path); }
    std::vector<std::pair<int32_t, int32_t>> Sent() { return flowtest::SentGenreRecords(*party); }

    wztest::ScreenEnv env;
    std::unique_ptr<wztest::PartyKit> party;
    CV2GenreSelect* s = nullptr;
};

TEST_F(GenreSelect4PTest, TheCountDownTicksAndTheTimeOutPicksARegularGenre)
{
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    EXPECT_EQ(s->m_fRemaining, 600.0f);
    env.Sounds().Clear();
    int at = -1;
    for (int n = 1; n <= 620 && at < 0; ++n) {
        env.Step();
        at = s->m_iDecided != 0 ? n : -1;
    }
    EXPECT_EQ(at, 600) << "10 seconds";
    EXPECT_EQ(Plays("se/count_down1.adx"), 6) << "at 10, 9, 8, 7, 6 and 5 seconds left";
    EXPECT_EQ(Plays("se/count_down2.adx"), 4) << "at 4, 3, 2 and 1";
    const int32_t own = s->m_Chosen[0];
    EXPECT_GE(own, 0);
    EXPECT_LT(own, 8) << "never the special genre";
    EXPECT_EQ(s->m_iSelection, own) << "highlighted, then decided";
}

// The count-down's seconds on both sides of 10: "10" with its tens, then "9" with the tens clear (not
// the 1 it showed before).
TEST_F(GenreSelect4PTest, TheCountDownShowsItsTensOnlyFromTenSecondsUp)
{
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    const struct {
        int frames; // in the choice
        int32_t ones, tens;
    } steps[] = {{0, 0, 1}, {30, 9, wzdev::kQuizCellBlank}};
    int at = 0;
    for (const auto& c : steps) {
        env.Step(c.frames - at);
        at = c.frames;
        ASSERT_TRUE(s->m_Timer.IsVisible()) << c.frames;
        EXPECT_EQ(wztest::CellOf(&s->m_Timer, 1), c.ones) << c.frames << " frames: the ones";
        EXPECT_EQ(wztest::CellOf(&s->m_Timer, 2), c.tens) << c.frames << " frames: the tens";
    }
}

// Whose choice it is and how the round's genres come of it: the base's heading over the buttons
// while the player chooses, the info bar's note while the others still do.
TEST_F(GenreSelect4PTest, TheBoardSaysTheChoiceIsThePlayersAndTheInfoBarThatTheGenresAreDrawn)
{
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    env.Step();
    EXPECT_TRUE(s->m_Base.IsVisible());
    EXPECT_EQ(wztest::WordsOf(&s->m_Base, "v2_genreselect", "Wzv2_GenreSelect"), "出題ジャンルを選んでください");
    EXPECT_FALSE(s->m_Info.IsVisible()) << "not before the own decision";
    s->Decide(2);
    ASSERT_GT(Until(11, 200), 0);
    env.Step();
    EXPECT_TRUE(s->m_Info.IsVisible());
    EXPECT_EQ(wztest::WordsOf(&s->m_Info, "v2_genreselect", "Wzv2_GenreSelect"),
              "４人のジャンルから抽選で出題されます");
}

// The development data's touch group stands over the buttons where they are drawn: a touch where
// button g shows highlights it, one where the decide button shows decides it.
TEST_F(GenreSelect4PTest, ATouchWhereAButtonIsDrawnChoosesItsGenreAndTheDecideTakesIt)
{
    env.UseDevices();
    env.UseTouchAreas(wzdev::GenreSelectTouchGroups());
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    env.Sprites().Clear();
    env.Step();
    for (int32_t g : {1, 6}) {
        const std::pair<int32_t, int32_t> at = wztest::DrawnAt(env.Sprites(), s->m_Buttons[g]);
        EXPECT_EQ(at, std::make_pair(int32_t(wzdev::GenreButtonX(g)), int32_t(wzdev::GenreButtonY(g))));
        env.Touch(float(at.first), float(at.second));
        env.Step(2);
        env.Release();
        env.Step(2);
        EXPECT_EQ(s->m_iSelection, g);
        EXPECT_EQ(s->m_iDecided, 0);
        // The touched genre lights up before the decide; the one touched before goes back.
        for (int32_t other = 0; other < 8; ++other) {
            EXPECT_EQ(wztest::CellOf(&s->m_Buttons[other], 0) == wzdev::kGenre4PSelectedCell, other == g)
                << "touched " << g << ", button " << other;
        }
    }
    const std::pair<int32_t, int32_t> decide = wztest::DrawnAt(env.Sprites(), s->m_DecideButton);
    env.Touch(float(decide.first), float(decide.second));
    env.Step(2);
    env.Release();
    env.Step();
    EXPECT_NE(s->m_iDecided, 0);
    EXPECT_EQ(s->m_Chosen[0], 6);
}

TEST_F(GenreSelect4PTest, AHighlightedGenreIsTheOneDecidedAtTheTimeOut)
{
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    s->m_iSelection = 5;
    s->Highlight(5);
    env.Step(601);
    EXPECT_EQ(s->m_Chosen[0], 5);
}

TEST_F(GenreSelect4PTest, TheOwnPickIsResentEvery60FramesAndTheFirstValueWins)
{
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    s->m_iSelection = 3;
    s->Decide(3);
    party->ClearSent();
    env.Step(180);
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    ASSERT_LE(sent.size(), 3u);
    for (const auto& r : sent) {
        EXPECT_EQ(r, std::make_pair(0, 3));
    }
    // The members' records are told apart by member number.
    EXPECT_EQ(s->Store(2, 6), 1);
    EXPECT_EQ(s->Store(2, 1), 0);
    EXPECT_EQ(s->Store(3, 7), 1);
    EXPECT_EQ(GenreSelect4P_GetPick(2), 6);
    EXPECT_EQ(GenreSelect4P_GetPick(3), 7);
    EXPECT_EQ(GenreSelect4P_GetPick(1), -1);
}

struct BadRecord {
    int32_t member, genre;
};
class GenreSelect4PBadRecords : public GenreSelect4PTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(GenreSelect4PBadRecords, AreDroppedAndIndexNothing)
{
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    EXPECT_EQ(s->Store(GetParam().member, GetParam().genre), 0);
    for (int32_t m = 0; m < 4; ++m) {
        EXPECT_EQ(s->m_Chosen[m], -1) << m;
    }
}
INSTANTIATE_TEST_SUITE_P(Records, GenreSelect4PBadRecords,
                         ::testing::Values(BadRecord{4, 1}, BadRecord{-1, 1}, BadRecord{0x7FFFFFFF, 1},
                                           BadRecord{1, 10}, BadRecord{2, -5}));

TEST_F(GenreSelect4PTest, OnlyThePartyMasterPicksForTheCpuMembers)
{
    Up({1, 3, 3, 2}, 1);
    ASSERT_GT(Until(6), 0);
    env.Step(121);
    for (int32_t m : {1, 2}) {
        EXPECT_GE(s->m_Chosen[m], 0) << "CPU member " << m;
        EXPECT_LT(s->m_Chosen[m], 8) << "no special genre offered";
    }
    EXPECT_EQ(s->m_Chosen[3], -1) << "a human picks for itself";
    GenreSelect4P_Delete();
    env.Step();

    Up({1, 3, 3, 2}, 0);
    ASSERT_GT(Until(6), 0);
    env.Step(300);
    EXPECT_EQ(s->m_Chosen[1], -1) << "not the party master: waits for the record";
    EXPECT_EQ(s->m_Chosen[2], -1);
}

TEST_F(GenreSelect4PTest, APickThatNeverComesEndsTheWaitAfter7200Frames)
{
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    s->Decide(2);
    ASSERT_GT(Until(11), 0);
    const int waited = Until(12, 8000);
    EXPECT_GE(waited, 7200);
    EXPECT_LE(waited, 7202);
    ASSERT_GT(Until(27, 1000), 0);
    env.Step(2);
    EXPECT_EQ(GenreSelect4P_IsDone(), 1);
    EXPECT_EQ(GenreSelect4P_GetPick(1), -1) << "the manager replaces it";
}

TEST_F(GenreSelect4PTest, AllFourPicksEndTheScreenAndTheExplanationShowsOncePerCard)
{
    Up({1, 2, 2, 2}, 0, GAMETYPE_FOUR, false);
    ASSERT_GT(Until(28), 0) << "a first visit: the explanation";
    EXPECT_EQ(g_pGame->m_MyPlayerData.m_ICCardData.m_PlayerStatus.IsEtcDispFlag(0), 1) << "noted on the card";
    ASSERT_GT(Until(6, 600), 0);
    s->Decide(1);
    for (int32_t m = 1; m < 4; ++m) {
        s->Store(m, m + 2);
    }
    const int frames = Until(27, 2000);
    EXPECT_GT(frames, 0);
    env.Step(2);
    EXPECT_EQ(GenreSelect4P_IsDone(), 1);
    for (int32_t m = 0; m < 4; ++m) {
        EXPECT_EQ(s->m_Panels[m].IsVisible(), 1) << "the chosen-genre panel of position " << m;
    }
}

// Each display position's chosen-genre panel shows its member's genre by name, drawn whole on the
// screen below that position's member mark, the four side by side without overlapping.
TEST_F(GenreSelect4PTest, EachChosenGenrePanelIsDrawnBelowItsPositionsMark)
{
    Up({1, 2, 2, 2}, 0);
    ASSERT_GT(Until(6), 0);
    env.Sprites().Clear();
    env.Step(); // the member marks, drawn while the choice is open
    std::pair<int32_t, int32_t> marks[4];
    for (int32_t p = 0; p < 4; ++p) {
        marks[p] = wztest::DrawnAt(env.Sprites(), s->m_Marks[p]);
    }
    s->Decide(1);
    for (int32_t m = 1; m < 4; ++m) {
        s->Store(m, m + 2);
    }
    ASSERT_GT(Until(27, 2000), 0);
    env.Sprites().Clear();
    env.Step();
    constexpr float panelW = 200.0f, panelH = 60.0f;
    int32_t left = -1000;
    for (int32_t p = 0; p < 4; ++p) {
        const std::pair<int32_t, int32_t> mark = marks[p];
        const int32_t member = Game_PosToMemberNo2(p) & 3, genre = member == 0 ? 1 : member + 2;
        EXPECT_EQ(wztest::WordsOf(&s->m_Panels[p], "v2_genreselect", "Wzv2_GenreSelect", 1),
                  wzdev::kDevGenreNames[genre])
            << "position " << p;
        const std::pair<int32_t, int32_t> at = wztest::DrawnAt(env.Sprites(), s->m_Panels[p]);
        EXPECT_EQ(at.first, mark.first) << "position " << p << " below its mark";
        EXPECT_GT(at.second, mark.second) << "position " << p;
        EXPECT_GE(float(at.first), panelW / 2.0f) << "position " << p;
        EXPECT_LE(float(at.first), 1024.0f - panelW / 2.0f) << "position " << p;
        EXPECT_LE(float(at.second), 768.0f - panelH / 2.0f) << "position " << p;
        EXPECT_GE(float(at.first - left), panelW) << "position " << p << " clear of the one on its left";
        left = at.first;
    }
}

TEST_F(GenreSelect4PTest, InDoublesAPairThatPickedAlikeGetsItsBonusMark)
{
    Up({1, 2, 2, 2}, 0, GAMETYPE_DOUBLES);
    ASSERT_GT(Until(6), 0);
    s->Decide(4);
    s->Store(1, 4); // the partner
    s->Store(2, 0);
    s->Store(3, 6);
    ASSERT_GT(Until(19, 2000), 0) << "the pair check found the own pair alike";
    EXPECT_EQ(s->m_PairMarks[0].IsVisible(), 1);
    EXPECT_EQ(s->m_PairMarks[1].IsVisible(), 0);
    EXPECT_EQ(Plays("se/349_bonus.adx"), 1);
}

// Doubles on a first visit, the own pair alike: each state holds its frames by the state table
// ("> n": n + 1; "> 0": 1; the first state's first frame counts none), the explanation untouched,
// the selection as long as the decision takes, the others' picks already in.
TEST_F(GenreSelect4PTest, ADoublesFirstVisitWithAPairAlikeHoldsEachStatesFrames)
{
    const auto over = [](int32_t n) { return n + 1; };
    wztest::PhaseRecorder phases;
    Up({1, 2, 2, 2}, 0, GAMETYPE_DOUBLES, false);
    ASSERT_GT(Until(6, 2000), 0);
    env.Step(3);
    s->Decide(4);
    s->Store(1, 4); // the partner
    s->Store(2, 0);
    s->Store(3, 6);
    ASSERT_GT(Until(27, 2000), 0);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2GenreSelect");
    ASSERT_EQ(course.size(), 28u);
    const wztest::PhaseCourse want = {
        {"start", 2},
        {"open", over(0)},
        {"panels", over(0)},
        {"panels shown", over(150)},
        {"explain open", over(0)},
        {"explain", over(420)},
        {"explain close", over(0)},
        {"explain closed", over(30)},
        {"timer", over(0)},
        {"buttons", over(10)},
        {"select", course[10].second},
        {"decided", over(40)},
        {"closed", over(0)},
        {"wait", over(0)},
        {"info", over(0)},
        {"others", 1},
        {"info close", over(0)},
        {"chosen", over(0)},
        {"chosen wait", over(0)},
        {"chosen wait2", over(0)},
        {"chosen shown", over(60)},
        {"pair check", 1},
        {"pair marks", over(84)},
        {"pair marks shown", over(50)},
        {"panels close", over(0)},
        {"panels out", over(0)},
        {"panels gone", over(30)},
        {"end", over(0)},
    };
    EXPECT_EQ(course, want);
    EXPECT_GE(course[10].second, 4);
}

// The own decision is counted by the quiz kind of the round: while the special genre is offered
// its choice (genre 8) or a regular genre's, each beside the round's quiz kind; not offered,
// neither.
TEST_F(GenreSelect4PTest, TheOwnDecisionCountsTheOfferedSpecialGenreByTheRoundsQuizKind)
{
    ASSERT_TRUE(SpChallengeTesting_Open(env.Controller()));
    CQuizMgr* quiz = QuizMgr_Create(env.Controller());
    ASSERT_NE(quiz, nullptr);
    quiz->m_SpGenre.enabled = 1; // the special genre's pack (8001) in its slot, open all day
    quiz->m_SpGenre.packNumber = 8001;
    quiz->m_PackList.slots[63].active = 1;
    const BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
    struct Case {
        int32_t entry, genre;
        int32_t chosen, declined; // the counts after the decision
    } cases[] = {{1, 8, 1, 0}, {1, 3, 1, 1}, {0, 5, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.genre);
        Up({1, 2, 2, 2}, 0);
        g_pGame->m_ICCardUser = 1; // the challenge lets card players in
        ASSERT_NE(g_pGameMgr2, nullptr);
        g_pGameMgr2->m_QuizKind = 20; // the party's round
        Game_SetSpChallengeEntry(c.entry);
        ASSERT_GT(Until(6), 0);
        ASSERT_EQ(s->m_iSpecialOffered, c.entry);
        BookkeepingData* book = CConfigMgr::Get()->m_pBook;
        ASSERT_NE(book, nullptr);
        std::fill(std::begin(book->genre), std::end(book->genre), 0);
        s->Decide(c.genre);
        for (int32_t g = 0; g < 10; ++g) {
            EXPECT_EQ(book->genre[g], g == c.genre ? 1 : 0) << "the book's count of genre " << g;
        }
        EXPECT_EQ(e.spGenre[0], c.chosen);
        EXPECT_EQ(e.spGenre[1], c.declined);
        EXPECT_EQ(e.spGenreByKind[0][20 - 16], c.chosen) << "the round's quiz kind 20";
        EXPECT_EQ(e.spGenreByKind[1][20 - 16], c.declined);
        GenreSelect4P_Delete();
        env.Step();
    }
    quiz->Kill();
    SpChallenge_Kill();
    env.Step();
}

// The member marks of a highlighted genre carry each member's title of that genre on a plate; a
// new highlight fades the plates out.
TEST_F(GenreSelect4PTest, TheMemberMarksShowEachMembersTitleOfTheHighlightedGenre)
{
    titletest::Files files;
    const int32_t genre = 3, title = 661 + 10 * genre + 2; // genre 3, level 2
    files.Write(titletest::kMain, titletest::Const(1) + titletest::Title(title, "name=GENRE3LV2\n"));
    files.Create();
    Up({1, 2, 2, 2}, 0);
    Game_GetSeatPlayerData(Game_PosToMemberNo2(0))->AddOwnedTitleNoCheck(uint16_t(title));
    ASSERT_GT(Until(6), 0);
    s->m_iSelection = genre;
    s->Highlight(genre);
    for (int n = 0; n < 200 && s->m_TitlePlates[0].m_iActive == 0; ++n) {
        env.Step();
    }
    EXPECT_EQ(s->m_TitlePlates[0].m_iActive, 1);
    EXPECT_EQ(s->m_TitlePlates[0].m_iTitle, title);
    EXPECT_EQ(s->m_TitlePlates[1].m_iActive, 0) << "a member without a title of the genre";
    s->m_iSelection = 8;
    s->Highlight(8);
    EXPECT_EQ(s->m_TitlePlates[0].m_iHiding, 1);
}

// The genre levels of the members by seat, for the strongest-genre cases.
int32_t g_levels[4][8] = {};
int32_t SeatLevel(const CPlayerData* player, int32_t genre)
{
    for (int32_t m = 0; m < 4; ++m) {
        if (Game_GetSeatPlayerData(m) == player) {
            return g_levels[m][genre];
        }
    }
    return 0;
}

// The badge goes to the genre of the most genre points among those where the own member stands
// alone at the top; a tie in points keeps the earlier genre, no points never win, and in doubles
// the partner's level does not count.
TEST_F(GenreSelect4PTest, TheStrongestGenreIsTheOwnTopGenreOfTheMostPoints)
{
    struct Case {
        const char* what;
        int32_t gameType;
        int32_t own2, own5, rival2, partner5; // levels: own and member 2 in genre 2, own and member 1 in 5
        uint32_t points2, points5;
        int32_t genre, badge;
    } cases[] = {
        {"more points in 5", GAMETYPE_FOUR, 3, 3, 1, 1, 10, 20, 5, 1},
        {"a tie keeps 2", GAMETYPE_FOUR, 3, 3, 1, 1, 20, 20, 2, 1},
        {"no points never win", GAMETYPE_FOUR, 3, 3, 1, 1, 0, 0, 0, 0},
        {"a rival as strong in 2", GAMETYPE_FOUR, 3, 3, 3, 1, 50, 20, 5, 1},
        {"member 1 as strong in 5", GAMETYPE_FOUR, 3, 3, 1, 3, 10, 20, 2, 1},
        {"the partner's level does not count", GAMETYPE_DOUBLES, 3, 3, 1, 3, 10, 20, 5, 1},
        {"nowhere alone", GAMETYPE_FOUR, 3, 3, 3, 3, 10, 20, 0, 0},
    };
    const PlayerServices kept = PlayerSvc();
    PlayerServices levels = kept;
    levels.getGenreLevel = SeatLevel;
    PlayerServices_Set(&levels);
    for (const Case& c : cases) {
        Up({1, 2, 2, 2}, 0, c.gameType);
        ASSERT_EQ(Game_GetMyMemberNo(), 0);
        std::memset(g_levels, 0, sizeof g_levels);
        g_levels[0][2] = c.own2;
        g_levels[0][5] = c.own5;
        g_levels[2][2] = c.rival2;
        g_levels[1][5] = c.partner5;
        g_levels[3][0] = 1; // genre 0: the own member is never alone there
        CPlayerData* own = Game_GetMyPlayerData();
        own->m_aGenrePoint[2] = c.points2;
        own->m_aGenrePoint[5] = c.points5;
        int32_t badge = -1;
        EXPECT_EQ(s->StrongestGenre(&badge), c.genre) << c.what;
        EXPECT_EQ(badge, c.badge) << c.what;
        GenreSelect4P_Delete();
        env.Step();
    }
    PlayerServices_Set(&kept);
}

TEST(GenreSelect4PNone, AnswersItsNoScreenValues)
{
    ASSERT_EQ(GenreSelect4P_Get(), nullptr);
    EXPECT_EQ(GenreSelect4P_Exists(), 0);
    EXPECT_EQ(GenreSelect4P_IsDone(), 1);
    EXPECT_EQ(GenreSelect4P_GetPick(0), -1);
    float x = 5, y = 5;
    GenreSelect4P_GetBallPos(0, &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    GenreSelect4P_Delete();
}

// While the screen lives no other seat's avatar takes a touch; the special genre's picture is the
// quiz data's special-genre banner, taken at the start (logged OK).
TEST_F(GenreSelect4PTest, TheOtherAvatarsTouchIsOffWhileItLivesAndTheSpecialGenresPictureIsTaken)
{
    CharaTouch_Create(env.Controller());
    CQuizMgr* quiz = QuizMgr_Create(env.Controller());
    ASSERT_NE(quiz, nullptr);
    quiz->m_SpGenre.enabled = 1;
    DataBankMgr_ReqLoad("v2_genreselect", 0, 0);
    DataBankMgr_Flush();
    HyTexture* picture = DataBankMgr_GetTex("v2_genreselect/TEX/Wzv2_GenreSelect");
    ASSERT_NE(picture, nullptr);
    quiz->m_pBanner[0] = picture; // the banner the quiz data would give (borrowed here)
    ASSERT_EQ(CharaTouch_State()->othersEnabled, 1);
    wztest::StderrCapture log;
    Up({1, 2, 2, 2}, 0);
    EXPECT_EQ(CharaTouch_State()->othersEnabled, 0) << "off from the construction";
    ASSERT_GT(Until(6), 0);
    EXPECT_EQ(s->m_pTexSpecial, picture);
    EXPECT_NE(log.Take().find("m_pTexSpecial[OK]"), std::string::npos);
    GenreSelect4P_Delete();
    env.Step();
    EXPECT_EQ(CharaTouch_State()->othersEnabled, 1) << "on again when it goes";
    quiz->m_pBanner[0] = nullptr;
    quiz->Kill();
    CharaTouch_Delete();
    DataBankMgr_ReqFree("v2_genreselect", 0);
    env.Step();
}

} // namespace
