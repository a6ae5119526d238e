// titlematch_test.cpp -- the round title-match screen frame by frame under a four-player match
// manager: the challenger marks and grades read from the players' summaries, the titles held,
// the run without a title at stake, the title at stake with its cues and a skip over them, and
// the doubles game that only reports its end
#include "screens/titlematch/titlematch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/gamemgr2_testing.h"
#include "player/playerdata.h"
#include "player/profile.h"
#include "screens/notices/notices.h"
#include "screens/titlematch/titlematch_testing.h"
#include "testing/screenkit.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/titleplatedata.h"

namespace {

constexpr int32_t kQuizType = 21; // titles 20-29

struct Seat {
    int32_t average; // x 100, 0 none
    int32_t grade;   // -1 none
    int32_t type = PLAYERTYPE_HUMAN;
    int32_t fakeCpu = 0;
};

class TitleMatchTest : public ::testing::Test {
protected:
    TitleMatchTest()
    {
        wzbank::Drive drive;
        wzdev::AddTitlePlateBanks(&drive);
        wzdev::AddTitleMatchBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        env.UseAnimation();
    }
    ~TitleMatchTest() override
    {
        TitleMatch_Delete();
        InformationBreak_Kill();
        env.Step();
        mgr.reset();
    }
    // The own player at display position 0, the rivals at 1-3, in the game type.
    void Play(const Seat (&seats)[4], int32_t gameType = GAMETYPE_FOUR)
    {
        wztest::GameState s;
        s.gameType = gameType;
        s.myMemberNo = 0;
        s.ownName = "OWN";
        for (int32_t m = 0; m < 4; ++m) {
            s.seats[m] = {m == 0 ? PLAYERTYPE_MINE : seats[m].type, "P", 0};
        }
        env.UseGame(s);
        mgr = std::make_unique<gametest::ScopedGameMgr2>();
        (*mgr)->m_QuizKind = kQuizType;
        for (int32_t p = 0; p < 4; ++p) {
            CPlayerData* d = p == 0 ? Game_GetMyPlayerData() : Game_GetPlayerDataByPos2(p);
            ASSERT_NE(d, nullptr);
            PlayerSummary sum;
            memcpy(&sum, d->m_Summary, sizeof sum);
            sum.KindAverage[kQuizType - 16] = int16_t(seats[p].average);
            sum.KindGrade[kQuizType - 16] = uint8_t(seats[p].grade < 0 ? 0xFF : seats[p].grade);
            memcpy(d->m_Summary, &sum, sizeof sum);
            if (p != 0) {
                d->m_iPlayerType = seats[p].type;
                d->m_iFakeCpu = seats[p].fakeCpu;
            }
        }
    }
    CV2TitleMatch* S() { return TitleMatch_Get(); }
    int StepUntil(bool (*done)(), int limit)
    {
        int n = 0;
        while (!done() && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    int Played(const std::string& path) { return titlematchtest::Played(env, path); }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::unique_ptr<gametest::ScopedGameMgr2> mgr;
};

struct MarkCase {
    const char* name;
    Seat seats[4];
    int32_t grades[4]; // expected, the mark included
};

class TitleMatchMarks : public TitleMatchTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(TitleMatchMarks, TheRivalsOfTheBestAverageBetterThanTheOwnAreChallengers)
{
    const MarkCase& c = GetParam();
    Play(c.seats);
    ASSERT_EQ(TitleMatch_Create(env.Controller()), 1);
    for (int32_t p = 0; p < 4; ++p) {
        EXPECT_EQ(S()->m_iGrade[p], c.grades[p]) << "position " << p;
        EXPECT_EQ(S()->m_iAverage[p], c.seats[p].average) << "position " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleMatchMarks,
                         ::testing::Values(
                             // Two rivals tie at the best average, both better than the own: both marked.
                             MarkCase{"tieBothMarked", {{250, 1}, {200, 2}, {200, 3}, {300, 0}}, {1, 18, 19, 0}},
                             // The best rival equals the own average: nobody.
                             MarkCase{"equalNotMarked", {{250, 1}, {250, 2}, {300, 3}, {0, -1}}, {1, 2, 3, -1}},
                             // The own player has no record: nobody, however good the rivals.
                             MarkCase{"ownNoRecord", {{0, -1}, {100, 2}, {150, 3}, {200, 4}}, {-1, 2, 3, 4}},
                             // The best rival has no grade: not marked, and the mark does not pass to the next best.
                             MarkCase{"noGradeNotMarked", {{300, 1}, {150, -1}, {200, 2}, {250, 3}}, {1, -1, 2, 3}},
                             // A CPU shown as a human gets grade 2 whatever its record; a plain CPU keeps its own.
                             MarkCase{"cpuShownHuman",
                                      {{300, 1}, {400, 4, PLAYERTYPE_CPU, 1}, {400, 4, PLAYERTYPE_CPU, 0}, {350, 0}},
                                      {1, 2, 4, 0}}),
                         [](const ::testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.name); });

TEST_F(TitleMatchTest, TitlesHeldAreTheHighestOfTheQuizTypesBlock)
{
    EXPECT_EQ(TitleMatch_QuizTypeOfTitle(20), 21);
    EXPECT_EQ(TitleMatch_QuizTypeOfTitle(29), 21);
    EXPECT_EQ(TitleMatch_QuizTypeOfTitle(45), 0);
    EXPECT_EQ(TitleMatch_QuizTypeOfTitle(149), 29);
    EXPECT_EQ(TitleMatch_QuizTypeOfTitle(150), 0);
    const Seat seats[4] = {{200, 1}, {200, 1}, {200, 1}, {200, 1}};
    Play(seats);
    Game_GetPlayerDataByPos2(2)->AddTitle(23, 0);
    Game_GetPlayerDataByPos2(2)->AddTitle(27, 0);
    Game_GetPlayerDataByPos2(3)->AddTitle(63, 0); // another quiz type's block
    ASSERT_EQ(TitleMatch_Create(env.Controller()), 1);
    EXPECT_EQ(S()->m_uTitle[0], 0);
    EXPECT_EQ(S()->m_uTitle[2], 27);
    EXPECT_EQ(S()->m_uTitle[3], 0);
}

// Without a title at stake: the delivered pictures come at set-up, the titles show at 60, the
// screen finishes 150 frames later; an end asked for early waits for that, then 60 frames out.
TEST_F(TitleMatchTest, WithoutATitleAtStakeItFinishesAfterTheTitlesAndSlidesOutOnRequest)
{
    const Seat seats[4] = {{250, 1}, {200, 2}, {300, 3}, {0, -1}};
    Play(seats);
    EXPECT_EQ(TitleMatch_IsFinished(), 0) << "no screen";
    EXPECT_EQ(TitleMatch_Delete(), 0);
    ASSERT_EQ(TitleMatch_Create(env.Controller()), 1);
    EXPECT_EQ(TitleMatch_Create(env.Controller()), 0);
    EXPECT_EQ(InformationBreak_Exists(), 1);
    StepUntil([] { return TitleMatch_Get()->m_Phase.Phase() == TITLEMATCH_PANELS; }, 30);
    ASSERT_EQ(S()->m_Phase.Phase(), TITLEMATCH_PANELS);
    EXPECT_EQ(Played("se/slide_in.adx"), 1);
    TitleMatch_RequestEnd();
    const int panels = StepUntil([] { return TitleMatch_Get()->m_Phase.Phase() != TITLEMATCH_PANELS; }, 200);
    EXPECT_EQ(panels, 59) << "the first frame of the state counts";
    EXPECT_EQ(S()->m_Phase.Phase(), TITLEMATCH_TITLES);
    EXPECT_EQ(Played("se/411_warning_icon.adx"), 1) << "position 1 is the challenger";
    const int titles = StepUntil([] { return TitleMatch_IsFinished() != 0; }, 400);
    EXPECT_EQ(titles, 150);
    EXPECT_EQ(S()->m_Phase.Phase(), TITLEMATCH_OUT) << "the early end request slides it out at once";
    EXPECT_EQ(Played("se/slide_out.adx"), 1);
    EXPECT_EQ(TitleMatch_IsEnd(), 0);
    const int out = StepUntil([] { return TitleMatch_IsEnd() != 0; }, 200);
    EXPECT_EQ(out, 60);
    EXPECT_EQ(TitleMatch_Delete(), 1);
    EXPECT_EQ(TitleMatch_IsEnd(), 0);
}

// A title at stake (the title manager's answer written in): at 15 the voice and the caption's
// 1100; a skip at 100 jumps to 240, and the 210 cue (2100) still fires in that frame, which is
// also the one that finishes the screen.
TEST_F(TitleMatchTest, ASkipOverTheTitleMatchStillFiresThe210CueAndFinishes)
{
    const Seat seats[4] = {{250, 1}, {200, 2}, {300, 3}, {0, -1}};
    Play(seats);
    ASSERT_EQ(TitleMatch_Create(env.Controller()), 1);
    S()->m_uStake = 25;
    StepUntil([] { return TitleMatch_Get()->m_Phase.Phase() == TITLEMATCH_STAKE; }, 400);
    ASSERT_EQ(S()->m_Phase.Phase(), TITLEMATCH_STAKE);
    ASSERT_NE(S()->m_pTrack, nullptr) << "the caption's scene from the development bank";
    // (Between frames the time is what the next frame's step sees: the cue's frame saw 15.)
    StepUntil([] { return TitleMatch_Get()->Time() > 15.0f; }, 30);
    EXPECT_EQ(S()->m_iCaptionValue, 1100);
    EXPECT_EQ(Played("system_mirk/mirk_100000028.adx"), 1);
    EXPECT_EQ(Played("se/396_title_match.adx"), 1);
    StepUntil([] { return TitleMatch_Get()->Time() >= 100.0f; }, 200);
    EXPECT_EQ(S()->m_iCaptionValue, 1100);
    EXPECT_EQ(TitleMatch_IsFinished(), 0);
    env.Press(wztest::SWITCH_A); // the board's touch switch, read as its edge
    for (int i = 0; i < 3 && Played("se/Skip.adx") == 0; ++i) {
        env.Step();
    }
    EXPECT_EQ(Played("se/Skip.adx"), 1);
    EXPECT_EQ(S()->m_iCaptionValue, 2100);
    EXPECT_EQ(TitleMatch_IsFinished(), 1);
    EXPECT_GE(S()->Time(), 240.0f);
    EXPECT_LT(S()->Time(), 242.0f) << "finished in the skip's frame";
    TitleMatch_RequestEnd();
    env.Step();
    EXPECT_EQ(S()->m_Phase.Phase(), TITLEMATCH_OUT_STAKE);
}

// State by state with an end asked for at once: the panels 60 frames with the one that starts them,
// the titles 150, the title match (with one at stake) 240, the slide out 60; in doubles the panels'
// 60 end the screen.
TEST_F(TitleMatchTest, EachStateHoldsItsTimeThenTheNextFollows)
{
    const struct {
        int32_t gameType;
        uint16_t stake;
        wztest::PhaseCourse course;
    } cases[] = {
        {GAMETYPE_FOUR, 0, {{"panels", 60}, {"titles", 150}, {"out", 60}}},
        {GAMETYPE_FOUR,
         25,
         {{"panels", 60}, {"titles", 150}, {"title at stake", 240}, {"out with the title at stake", 60}}},
        {GAMETYPE_DOUBLES, 0, {{"panels", 60}}},
    };
    const Seat seats[4] = {{250, 1}, {200, 2}, {300, 3}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stake);
        Play(seats, c.gameType);
        wztest::PhaseRecorder phases;
        ASSERT_EQ(TitleMatch_Create(env.Controller()), 1);
        S()->m_uStake = c.stake;
        TitleMatch_RequestEnd();
        StepUntil([] { return TitleMatch_IsEnd() != 0; }, 1000);
        EXPECT_EQ(wztest::PhaseTrace(phases, "CV2TitleMatch", "panels"), c.course);
        TitleMatch_Delete();
        InformationBreak_Kill();
        env.Step();
        mgr.reset();
    }
}

// In doubles nothing is shown: the pictures at set-up, finished and ended 60 frames after start.
TEST_F(TitleMatchTest, InDoublesThePictureBreakShowsAndTheScreenEndsAfter60Frames)
{
    const Seat seats[4] = {{250, 1}, {200, 2}, {300, 3}, {0, -1}};
    Play(seats, GAMETYPE_DOUBLES);
    ASSERT_EQ(TitleMatch_Create(env.Controller()), 1);
    EXPECT_EQ(InformationBreak_Exists(), 1);
    StepUntil([] { return TitleMatch_Get()->m_Phase.Phase() == TITLEMATCH_PANELS; }, 30);
    ASSERT_EQ(S()->m_Phase.Phase(), TITLEMATCH_PANELS);
    const int n = StepUntil([] { return TitleMatch_IsFinished() != 0; }, 300);
    EXPECT_EQ(n, 59) << "60 frames with the one that started it";
    EXPECT_EQ(TitleMatch_IsEnd(), 1);
    EXPECT_EQ(S()->m_Sprites.m_iCreated, 0) << "nothing built";
    EXPECT_EQ(Played("se/slide_in.adx"), 0);
}

} // namespace
