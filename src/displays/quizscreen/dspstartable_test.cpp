// dspstartable_test.cpp -- the reversal round's stars and text window frame by frame: the points
// digits, the intro skipped in the store's four-player game, the table's positions in the
// holders' colours (and once more with bit 3), the unknown order, hiding and showing without a
// pause, an order with repeats, and the text window's slide in, stay and slide out
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "displays/quizscreen/scrdspmgr.h"
#include "game/game.h"
#include "testing/quizscreenkit.h"

namespace {

constexpr int32_t kGroup = 11;

class Stars : public ::testing::Test {
protected:
    // Runs after the members are made, so env and quiz already exist when the bank is loaded.
    Stars() { wztest::QuizScreen::LoadBank("v2_tablestar"); }
    ScrDspMgr* M() { return quiz.Mgr(); }
    // The request carries the record's address, so the record is a member that outlives the call;
    // its third word stays 0.
    int32_t Start(int32_t points, int32_t flags)
    {
        m_record[0] = points;
        m_record[1] = flags;
        return ScrDspMgr_RequestP(DSP_GYAKUTEN_STAR_TABLE, SCRDSP_START, m_record);
    }
    // Stops at the limit without failing; a caller that must be sure of the state checks it
    // afterwards.
    void StepUntilState(int32_t state, int limit = 300)
    {
        for (int i = 0; i < limit && M()->m_iStarState != state; i++) {
            env.Step();
        }
    }
    // The clips each table sprite was drawn with, one entry per change, until the slot stops.
    std::map<const CSprite*, std::vector<int32_t>> DrawnClipsUntilIdle()
    {
        std::map<const CSprite*, std::vector<int32_t>> clips;
        for (int i = 0; i < 600 && quiz.State(DSP_GYAKUTEN_STAR_TABLE) != 0; i++) {
            env.Sprites().Clear();
            env.Step();
            for (const SpriteDrawCall& d : env.Sprites().Calls()) {
                std::vector<int32_t>& seq = clips[d.sprite];
                // Equal clips in a row count once: frames drawn with 1, 1, 9, 9, 3 give 1, 9, 3.
                if (seq.empty() || seq.back() != d.clip) {
                    seq.push_back(d.clip);
                }
            }
        }
        return clips;
    }
    int32_t m_record[3] = {};
    wztest::ScreenEnv env;
    wztest::QuizGame4P game;
    wztest::QuizScreen quiz{env};
};

TEST_F(Stars, ThePointsShowTheirDigitsAndAOneDigitValueLeavesTheTens)
{
    // The order of the cases matters: 7 follows 42 and still finds its 4 in the tens, then 90
    // bakes a new 9.
    const struct {
        int32_t points, ones, tens;
    } cases[] = {{42, 2, 4}, {7, 7, 4}, {90, 0, 9}};
    for (const auto& c : cases) {
        ASSERT_EQ(Start(c.points, 1), 1);
        // By state 3 the digits are baked and the opening has just started.
        StepUntilState(3);
        CSprite* points = quiz.Item(kGroup, 0);
        EXPECT_EQ(points->IsVisible(), 1);
        EXPECT_EQ(wztest::CellOf(points, 1), c.ones) << c.points;
        EXPECT_EQ(wztest::CellOf(points, 2), c.tens) << c.points << ": one digit leaves the tens as they were";
    }
    StepUntilState(5);
    quiz.Change(DSP_GYAKUTEN_STAR_TABLE, -2);
    // A count below the limit means that the slot stopped itself and the loop did not run out.
    EXPECT_LT(quiz.StepUntilIdle(DSP_GYAKUTEN_STAR_TABLE, 100), 100) << "closed on -2";
    EXPECT_EQ(quiz.Item(kGroup, 0)->IsVisible(), 0);
}

TEST_F(Stars, ThePointUpIntroRunsOutsideTheStoresFourPlayerGame)
{
    for (const int32_t type : {GAMETYPE_FOUR, GAMETYPE_SHOP4P}) {
        game.SetType(type);
        Start(3, 1 | 8);
        env.Step();
        // One step runs ST_INTRO alone: flags 9 lead to state 1, the point-up, or past it to state
        // 2 in the store game.
        EXPECT_EQ(M()->m_iStarState, type == GAMETYPE_SHOP4P ? 2 : 1) << type;
        EXPECT_EQ(quiz.Item(kGroup, 3)->IsVisible(), type == GAMETYPE_SHOP4P ? 0 : 1);
        quiz.Stop(DSP_GYAKUTEN_STAR_TABLE);
    }
}

TEST_F(Stars, ThePositionsPlayTheirHoldersColoursAfterTheClose)
{
    const struct {
        int32_t flags;
        std::vector<int32_t> order;
        std::vector<std::vector<int32_t>> stars; // the position stars' clips after the opening
    } cases[] = {
        {0, {2, 0, -1, 3}, {{1, 9, 3}, {1, 7, 3}, {1, 3}, {1, 10, 3}}},
        {8, {3, 1, 3, 7}, {{1, 10, 3, 1, 10, 3}, {1, 8, 3, 1, 8, 3}, {1, 3, 1, 3}, {1, 3, 1, 3}}},
        {0, {-1, -1, -1, -1}, {{1, 4}, {1, 4}, {1, 4}, {1, 4}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Start(0, c.flags), 1);
        for (int32_t k = 0; k < 4; k++) {
            // The order comes after the start, which sets all four positions to -1.
            ScrDspMgr_SetStarMemberOrder(k, c.order[k]); // a repeat or a member past 3 holds nothing
        }
        StepUntilState(15);
        ASSERT_EQ(M()->m_iStarState, 15) << "open and idle";
        // The pointers are taken before the close, because the stop clears the array; afterwards
        // they serve as map keys and are not followed.
        const CSprite* large = M()->m_pStarSprite[0];
        std::vector<const CSprite*> pos(M()->m_pStarSprite + 1, M()->m_pStarSprite + 5);
        quiz.Change(DSP_GYAKUTEN_STAR_TABLE, -2);
        auto clips = DrawnClipsUntilIdle();
        EXPECT_EQ(quiz.State(DSP_GYAKUTEN_STAR_TABLE), 0) << "it stops itself";
        // The close is taken and its clip started before that frame is drawn, so the idle clip 2
        // does not appear.
        EXPECT_EQ(clips[large].front(), 1);
        for (int32_t k = 0; k < 4; k++) {
            EXPECT_EQ(clips[pos[k]], c.stars[k]) << "position " << k + 1;
        }
    }
}

TEST_F(Stars, HiddenTheTableGoesOnAndShownItIsWhereItGot)
{
    Start(0, 0);
    // State 10 is the first wait after the stars are built, so the hide finds all five.
    StepUntilState(10);
    quiz.Change(DSP_GYAKUTEN_STAR_TABLE, -3);
    env.Sprites().Clear();
    StepUntilState(15);
    EXPECT_EQ(M()->m_iStarState, 15) << "opened unseen";
    EXPECT_TRUE(env.Sprites().Calls().empty());
    EXPECT_EQ(M()->m_aGroup[kGroup].m_iVisible, 0);
    quiz.Change(DSP_GYAKUTEN_STAR_TABLE, -4);
    env.Sprites().Clear();
    env.Step();
    EXPECT_EQ(env.Sprites().Calls().size(), 5u) << "all five in their idle clips";
    EXPECT_EQ(M()->m_aGroup[kGroup].m_iVisible, 1);
    EXPECT_EQ(M()->m_iStarState, 15);
}

TEST(StarsWindow, TheTextWindowSlidesInStaysAndSlidesOut)
{
    wzdev::QuizStageOptions o;
    o.sprites.lengths["Wzv2_GyakutenRound_TextWindow"][2] = 1; // stays 1 / 0.017 frames
    wztest::ScreenEnv e;
    wztest::QuizScreen q(e, o);
    wztest::QuizScreen::LoadBank("v2_tablestar");
    ASSERT_EQ(q.Start(DSP_GYAKUTEN_TEXT_WINDOW), 1);
    EXPECT_EQ(q.Plays("se/slide_in.adx"), 1);
    const int frames = q.StepUntilIdle(DSP_GYAKUTEN_TEXT_WINDOW, 300);
    // The bounds are 78 and 104 frames: about 59 go to the stay, and the rest leaves room for the
    // slides.
    EXPECT_GT(frames, 20 + 58) << "in, then about 59 frames at its pace";
    EXPECT_LT(frames, 20 + 62 + 22);
    EXPECT_EQ(q.Plays("se/slide_out.adx"), 1);
    EXPECT_EQ(q.Mgr()->m_pStarWindow, nullptr);
}

TEST(StarsWindow, WithoutTheirBankTheTableAndTheWindowStopAtOnce)
{
    // No bank is loaded here, which is why this test does not use the Stars fixture.
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz(env);
    quiz.Start(DSP_GYAKUTEN_TEXT_WINDOW);
    // The window tests the bank in its start, so it is idle before a single step.
    EXPECT_EQ(quiz.State(DSP_GYAKUTEN_TEXT_WINDOW), 0);
    const int32_t record[3] = {};
    ScrDspMgr_RequestP(DSP_GYAKUTEN_STAR_TABLE, SCRDSP_START, record);
    // The capture begins before the steps, since the table finds its bank missing in ST_BUILD, on
    // the second update, and logs it there.
    wztest::StderrCapture log;
    EXPECT_LT(quiz.StepUntilIdle(DSP_GYAKUTEN_STAR_TABLE, 10), 10);
    EXPECT_TRUE(log.Contains("star table off"));
}

} // namespace
