// matchtitle_test.cpp -- the match title frame by frame: the title and round files each quiz type
// and kind reads, the timeline of the two-player and the doubles types (voice, close, finish),
// the skip's window, the store-fight number's digits and the event floor's area, the stage
// pictures' names, and display type 76's one title at a time and its kind in doubles games
#include "displays/quizscreen/matchtitle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "displays/quizscreen/scrdspmgr.h"
#include "framework/file/vqfileserver.h"
#include "game/game.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

// Runs display type 76 against temporary title files and checks the match title one frame at a
// time. A test requests a title through Start, which returns it once it has left its loading
// state, and then steps the environment while it watches the title's clock, sprites and recorded
// sounds. The record, game and screen belong to the fixture, so a test sets the game type before
// Start and frees the slot with Stop and a step before it asks for another title. Frame counts
// begin where playing begins, and they rely on the clock moving by 1 a frame.
class MatchTitle : public ::testing::Test {
protected:
    MatchTitle()
    {
        // The title's files are read through fsys+, so they must be on disk and the device
        // assigned before a test calls Start.
        for (const auto& f : wzdev::MatchTitleFiles(wzdev::MatchTitleNames())) {
            std::filesystem::create_directories(m_dir / "quizname");
            wztest::WriteFile(m_dir / f.first, std::string(f.second.begin(), f.second.end()));
        }
        VqFileServerAssign("fsys+", VQFS_DEVICE_HOST, (m_dir.Path() + "/").c_str(), VQFS_MODE_STD);
        wztest::QuizScreen::LoadBank("v2_matchtitle");
    }
    // This body runs before the members are destroyed, so the device lets go of the directory
    // while m_dir still exists.
    ~MatchTitle() override { VqFileServerUnassign("fsys+"); }
    // Display type 76 started with a record; stepped until the title plays.
    CMatchTitle* Start(int32_t type, int32_t round, int32_t quizType, int32_t stage = 0, int32_t number = 0,
                       int32_t floor = 0)
    {
        m_record[0] = type;
        m_record[1] = round;
        m_record[2] = quizType;
        m_record[3] = stage;
        m_record[4] = number;
        m_record[6] = floor;
        // The request answers 1 even when a running title is kept, so the pointer read next may be
        // an older title.
        EXPECT_EQ(ScrDspMgr_RequestP(DSP_MATCH_TITLE, SCRDSP_START, m_record), 1);
        CMatchTitle* t = quiz.Mgr()->m_pMatchTitle;
        // Loading takes a number of frames; the limit of 30 ends the wait, and a title still
        // loading is returned as it is.
        for (int i = 0; i < 30 && t != nullptr && t->m_iState == MATCHTITLE_LOADING; i++) {
            env.Step();
        }
        return t;
    }
    // The frame count (from playing) at which the path first played, -1 none, stepping to the end.
    int FrameOf(const char* path, int limit = 400)
    {
        for (int n = 1; n <= limit && quiz.State(DSP_MATCH_TITLE) != 0; n++) {
            // Clearing before the step limits the match to this frame's sounds. After a hit, the
            // log holds just the calls of the frame returned.
            env.Sounds().Clear();
            env.Step();
            if (quiz.Plays(path) != 0) {
                return n;
            }
        }
        return -1;
    }
    int FramesToIdle() { return quiz.StepUntilIdle(DSP_MATCH_TITLE, 600); }
    // Start fills six entries and leaves index 5 at zero. The members below are built in this
    // order, and quiz takes env by reference, so env has to stay above it.
    int32_t m_record[7] = {};
    wztest::TempDir m_dir;
    wztest::ScreenEnv env;
    wztest::QuizGame4P game{GAMETYPE_FOUR};
    wztest::QuizScreen quiz{env};
};

// The two name functions are free functions, so no fixture is needed. Round 3 gives r03 for the
// round kind but r04 for the four-player shop kind, which shows that the kind picks the list
// before the round picks the name.
TEST(MatchTitleNames, TitlesAndRoundNamesOfTheTypesAndKinds)
{
    EXPECT_STREQ(MatchTitle_TitleName(12), "QuizName_q33_2vs2Tumikasane") << "a type without a title";
    EXPECT_STREQ(MatchTitle_TitleName(26), "QuizName_q26_4pBomb_Pressing");
    const struct {
        int32_t kind, round;
        const char* name;
    } rounds[] = {
        {MATCHTITLE_ROUND, 3, "QuizName_r03_GyakutenRound"},
        {MATCHTITLE_SHOP4P, 3, "QuizName_r04_KessyouRound"},
        {MATCHTITLE_SHOP4P, 4, "QuizName_r10_Kessyou"},
        {MATCHTITLE_DOUBLES, 1, "QuizName_r01_Round1"},
        {MATCHTITLE_FINAL, 2, "QuizName_r10_Kessyou"},
        {MATCHTITLE_ROUND, 6, nullptr},
        {MATCHTITLE_SHOP4P, 0, nullptr},
        {MATCHTITLE_PLAIN, 1, nullptr},
    };
    for (const auto& r : rounds) {
        // A null row means that the kind has no name for that round, as with round 6 of the round
        // kind or round 0 of the shop kind.
        if (r.name == nullptr) {
            EXPECT_EQ(MatchTitle_RoundName(r.kind, r.round), nullptr) << r.kind << " " << r.round;
        } else {
            EXPECT_STREQ(MatchTitle_RoundName(r.kind, r.round), r.name) << r.kind << " " << r.round;
        }
    }
}

TEST_F(MatchTitle, ATypeWithoutATitleShowsTheFallbackSilently)
{
    CMatchTitle* t = Start(4, 1, 12);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_iState, MATCHTITLE_PLAYING);
    EXPECT_NE(t->m_pModel[0], nullptr) << "the fallback's files were read";
    EXPECT_EQ(FrameOf("se/466_wipe_short.adx"), 1);
    for (const SoundPlayCall& c : env.Sounds().Calls()) {
        EXPECT_EQ(c.path.rfind("system_mirk/", 0), std::string::npos) << c.path;
    }
    // Past 180 in frame 181, and the slot's next update stops it.
    EXPECT_EQ(FramesToIdle(), 181);
    EXPECT_EQ(quiz.Mgr()->m_pMatchTitle, nullptr);
}

TEST_F(MatchTitle, TheDoublesTypesSpeakAtThirtyCloseAtOneSeventyAndEndAfterTwoTen)
{
    CMatchTitle* t = Start(4, 1, 36);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(FrameOf("system_mirk/800000009.adx"), 31) << "in the frame the time passes 30";
    // Counting goes on from the 31 frames FrameOf stepped, so n stays the number of frames since
    // playing began.
    int n = 31;
    while (t->m_fTime <= 170.0f) {
        env.Step();
        n++;
    }
    EXPECT_EQ(n, 171);
    // Forty frames take the clock from 171 to 211, past the end at 210, and one more lets the slot
    // stop: 41.
    EXPECT_EQ(FramesToIdle(), 211 - 171 + 1);
}

TEST_F(MatchTitle, TheSkipActsBetweenFortyAndTheClose)
{
    CMatchTitle* t = Start(4, 1, 16);
    env.Step(20);
    t->m_iSkip = 1;
    int n = 20;
    // The skip moves the clock forward to the close, so the loop ends 21 frames after the request.
    // Without the skip it would run on to frame 140.
    while (t->m_fTime < 140.0f) {
        env.Step();
        n++;
    }
    EXPECT_EQ(n, 41) << "asked at 20, acting on the frame the time passes 40";
    // A running title blocks a new one, so the slot is stopped and stepped once before the next
    // Start.
    quiz.Stop(DSP_MATCH_TITLE);
    env.Step();

    t = Start(4, 1, 16);
    env.Step(150);
    t->m_iSkip = 1;
    const float before = t->m_fTime;
    env.Step();
    // Past the close the request changes nothing: the clock gains its usual 1.0 for the frame and
    // does not jump.
    EXPECT_FLOAT_EQ(t->m_fTime, before + 1.0f) << "too late at 150";
}

TEST_F(MatchTitle, TheStoreFightsNumberAndTheEventsFloor)
{
    game.SetType(GAMETYPE_SHOP2P);
    const struct {
        int32_t number;
        int32_t ones, tens, hundreds; // -1: not set (cell 0)
    } numbers[] = {{100, 0, 0, 1}, {10, 0, 1, -1}, {7, 7, -1, -1}};
    // Digits go in from the ones upward, and leading zeros are left unset: 10 sets ones 0 and tens
    // 1 and leaves the hundreds alone. An unset element reads as cell 0, hence the mapping of -1
    // to 0 below.
    for (const auto& c : numbers) {
        CMatchTitle* t = Start(2, 1, 0, 3, c.number);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_iKind, MATCHTITLE_STOREFIGHT);
        ASSERT_NE(t->m_pNumberSprite, nullptr) << c.number;
        EXPECT_NE(t->m_pRoundSprite, nullptr);
        EXPECT_NE(t->m_pBgSprite, nullptr);
        // Digits are evaluated into elements 1-3 of clips 3-5 (the area layout of the data).
        EXPECT_EQ(wztest::CellOf(t->m_pNumberSprite, 1), c.ones) << c.number;
        EXPECT_EQ(wztest::CellOf(t->m_pNumberSprite, 2), c.tens < 0 ? 0 : c.tens) << c.number;
        EXPECT_EQ(wztest::CellOf(t->m_pNumberSprite, 3), c.hundreds < 0 ? 0 : c.hundreds) << c.number;
        quiz.Stop(DSP_MATCH_TITLE);
        env.Step();
    }
    game.SetType(GAMETYPE_EVENT);
    CMatchTitle* t = Start(3, 0, 0, 5, 0, 150);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_iKind, MATCHTITLE_EVENT);
    ASSERT_NE(t->m_pFloorSprite, nullptr);
    // Floor 150 splits the same way: ones 0, tens 5, hundreds 1 in elements 1 to 3, with the area
    // in element 4.
    EXPECT_EQ(wztest::CellOf(t->m_pFloorSprite, 1), 0);
    EXPECT_EQ(wztest::CellOf(t->m_pFloorSprite, 2), 5);
    EXPECT_EQ(wztest::CellOf(t->m_pFloorSprite, 3), 1);
    EXPECT_EQ(wztest::CellOf(t->m_pFloorSprite, 4), 3) << "floor 150: area 3";
}

TEST_F(MatchTitle, TheKindByTheGameTypeTheBattleTypeAndTheRecordsType)
{
    struct Case {
        int32_t gameType, battle, type, kind;
    };
    // SHOP4P 1 and DOUBLES 3 whatever the record says; type 0: 5 in the survival battle, 4 in
    // battle type 2, else 2; 1 -> 8, 2 -> 0, 3 -> 6, any other 7.
    const Case cases[] = {
        {GAMETYPE_SHOP4P, 0, 3, MATCHTITLE_SHOP4P},   {GAMETYPE_DOUBLES, 1, 0, MATCHTITLE_DOUBLES},
        {GAMETYPE_FOUR, 1, 0, MATCHTITLE_SURVIVAL},   {GAMETYPE_FOUR, 2, 0, MATCHTITLE_SPECIAL},
        {GAMETYPE_FOUR, 0, 0, MATCHTITLE_ROUND},      {GAMETYPE_FOUR, 0, 1, MATCHTITLE_FINAL},
        {GAMETYPE_FOUR, 0, 2, MATCHTITLE_STOREFIGHT}, {GAMETYPE_FOUR, 0, 3, MATCHTITLE_EVENT},
        {GAMETYPE_FOUR, 0, 9, MATCHTITLE_PLAIN},
    };
    for (const Case& c : cases) {
        game.SetType(c.gameType);
        game.SetBattleType(c.battle);
        CMatchTitle* t = Start(c.type, 1, 16);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_iKind, c.kind) << "game type " << c.gameType << " battle " << c.battle << " type " << c.type;
        quiz.Stop(DSP_MATCH_TITLE);
        env.Step();
    }
    game.SetBattleType(0);
}

TEST_F(MatchTitle, OneTitleAtATimeAndTheDoublesKind)
{
    game.SetType(GAMETYPE_DOUBLES);
    CMatchTitle* first = Start(0, 2, 33);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_iKind, MATCHTITLE_DOUBLES) << "whatever the record says";
    EXPECT_NE(first->m_pModel[1], nullptr) << "round 2's name";
    // A second request while the first title runs must leave both the object and its quiz type 33
    // untouched.
    Start(1, 3, 34);
    EXPECT_EQ(quiz.Mgr()->m_pMatchTitle, first) << "the running title stays";
    EXPECT_EQ(first->m_iQuizType, 33);
    // Once the first title has run out and its slot is idle, the same request does make a new
    // title, now with quiz type 34.
    FramesToIdle();
    CMatchTitle* next = Start(1, 3, 34);
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->m_iQuizType, 34);
}

TEST_F(MatchTitle, StagePicturesAreNamedByTheirGeneration)
{
    game.SetType(GAMETYPE_LEAGUE);
    // Stages 9 and 10 lie on either side of the change of prefix, from Wzv2 to Wzv3; stage 9 also
    // shows the two-digit padding.
    for (const int32_t stage : {9, 10}) {
        CMatchTitle* t = Start(4, 1, 0, stage);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->m_pBgSprite, nullptr);
        EXPECT_EQ(t->m_pBgSprite->GetAnimation(), DataBankMgr_GetPxa(stage == 9 ? "v2_matchtitle/PXA/Wzv2_BG_Stage09"
                                                                                : "v2_matchtitle/PXA/Wzv3_BG_Stage10"));
        // The comparison above would also hold if both pointers were null, so the picture has to
        // be shown to exist.
        EXPECT_NE(t->m_pBgSprite->GetAnimation(), nullptr);
        quiz.Stop(DSP_MATCH_TITLE);
        env.Step();
    }
}

} // namespace
