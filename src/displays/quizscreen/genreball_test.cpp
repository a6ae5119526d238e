// genreball_test.cpp -- the genre balls frame by frame: the round frame each record and match
// selects, the area digits, advancing and consuming along the row with the quarter-sine ease and
// their sounds, the balls from 5 on held back while they land, and display type 78's part
#include "displays/quizscreen/genreball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "game/game.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "testing/quizscreenkit.h"

namespace {

class GenreBalls : public ::testing::Test {
protected:
    gametest::ScopedGameMgr2 m_match; // first: a new match clears the quiz screen
    // Display type 78 started with the record; the first update builds the sprites.
    CGenreBallDsp* Start(int32_t kind, int32_t round, int32_t balls)
    {
        m_data = GenreBallData{};
        m_data.kind = kind;
        m_data.round = round;
        m_data.quizType = 16;
        m_data.ballCount = balls;
        for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
            m_data.genre[b] = b % 9;
            m_data.colour[b] = 1;
        }
        return Restart();
    }
    CGenreBallDsp* Restart()
    {
        EXPECT_EQ(ScrDspMgr_RequestP(DSP_GENRE_BALLS, SCRDSP_START, &m_data), 1);
        CGenreBallDsp* d = ScrDspMgr_GetGenreBallDsp();
        d->SetPriority(5006);
        env.Step();
        return d;
    }
    // Commands a ready display and steps until it has settled; the frames stepped.
    int Settle(CGenreBallDsp* d, uint32_t command)
    {
        d->Request(command);
        int n = 0;
        while (d->m_iState != GENREBALL_SETTLED && n < 200) {
            env.Step();
            n++;
        }
        return n;
    }
    float SlotX(CGenreBallDsp* d, int32_t k)
    {
        float p[4] = {};
        d->GetSlotPosition(k, p);
        return p[0];
    }
    GenreBallData m_data = {};
    wztest::ScreenEnv env;
    wztest::QuizGame4P game;
    wztest::QuizScreen quiz{env};
};

TEST_F(GenreBalls, TheRoundFrameOfEachKindAndMatch)
{
    const struct {
        int32_t kind, round, gameType, battleType, lastRound, frame; // -1: no round sprite
    } cases[] = {
        {0, 2, GAMETYPE_FOUR, 0, 0, 1},  {0, 2, GAMETYPE_LEAGUE, 0, 0, 8},   {0, 2, GAMETYPE_FOUR, 1, 0, 18},
        {0, 2, GAMETYPE_FOUR, 1, 1, 26}, {0, 3, GAMETYPE_DOUBLES, 0, 1, 27}, {0, 3, GAMETYPE_DOUBLES, 0, 0, 2},
        {0, 7, GAMETYPE_FOUR, 0, 0, -1}, {1, 4, GAMETYPE_FOUR, 0, 0, 3},     {2, 1, GAMETYPE_FOUR, 0, 0, 4},
        {2, 2, GAMETYPE_FOUR, 0, 0, 5},  {2, 5, GAMETYPE_FOUR, 0, 0, 6},     {2, 0, GAMETYPE_FOUR, 0, 0, -1},
        {3, 1, GAMETYPE_FOUR, 0, 0, -1},
    };
    for (const auto& c : cases) {
        game.SetType(c.gameType);
        game.SetBattleType(c.battleType);
        m_match->m_Round = c.lastRound != 0 ? m_match->m_RoundNum - 1 : 0;
        CGenreBallDsp* d = Start(c.kind, c.round, 3);
        ASSERT_EQ(d->m_iState, GENREBALL_READY);
        const CSprite* round = d->m_apSprite[GENREBALL_ROUND];
        if (c.frame < 0) {
            EXPECT_EQ(round, nullptr) << c.kind << " " << c.round;
        } else {
            ASSERT_NE(round, nullptr) << c.kind << " " << c.round;
            EXPECT_EQ(wztest::CellOf(round, 1), c.frame % 16) << c.kind << " " << c.round << " " << c.gameType;
        }
        EXPECT_EQ(d->m_apSprite[GENREBALL_QUIZ_TITLE] == nullptr, c.kind == 3) << "the area layout has no title";
        EXPECT_EQ(d->m_apSprite[GENREBALL_AREA] == nullptr, c.kind != 3);
    }
}

// A ball's frame is its genre (0-8; with no genre 9 for colour kinds 4-6, else 0) plus its colour
// kind's: 0 18, 1 0, 2 59, 3 9, 4 27, 5 49, 6 37, 7 47.
TEST_F(GenreBalls, EachBallShowsItsGenrePlusItsColourKindsFrame)
{
    const struct {
        int32_t genre, colour, frame;
    } balls[] = {{0, 0, 18}, {1, 1, 1},  {2, 2, 61}, {3, 3, 12}, {4, 4, 31}, {5, 5, 54}, {6, 6, 43}, {7, 7, 54},
                 {8, 2, 67}, {9, 4, 36}, {9, 5, 58}, {9, 6, 46}, {9, 0, 18}, {9, 3, 9},  {9, 7, 47}};
    CGenreBallDsp* d = Start(0, 1, 0);
    m_data.ballCount = int32_t(std::size(balls));
    for (size_t b = 0; b < std::size(balls); b++) {
        m_data.genre[b] = balls[b].genre;
        m_data.colour[b] = balls[b].colour;
    }
    d = Restart();
    ASSERT_EQ(d->m_iState, GENREBALL_READY);
    for (size_t b = 0; b < std::size(balls); b++) {
        const CSprite* ball = d->m_apSprite[GENREBALL_FIRST_BALL + b];
        ASSERT_NE(ball, nullptr) << b;
        EXPECT_EQ(wztest::CellOf(ball, 1), balls[b].frame % 16)
            << "genre " << balls[b].genre << " colour " << balls[b].colour << ": frame " << balls[b].frame;
    }
}

TEST_F(GenreBalls, TheAreaNumberShowsItsDigitsAndTheAreaKind)
{
    const struct {
        int32_t number, kind;
        int32_t ones, tens, hundreds, kindCell; // -1: the clip is not set (the cell stays 0)
    } cases[] = {{7, 3, 7, -1, -1, 3}, {100, 1, 0, 0, 1, 1}, {1000, 9, 0, 0, 0, 0}, {250, 4, 0, 5, 2, 4}};
    for (const auto& c : cases) {
        m_data = GenreBallData{};
        m_data.kind = 3;
        m_data.areaNumber = c.number;
        m_data.areaKind = c.kind;
        CGenreBallDsp* d = Restart();
        const CSprite* area = d->m_apSprite[GENREBALL_AREA];
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(wztest::CellOf(area, 1), c.ones) << c.number;
        EXPECT_EQ(wztest::CellOf(area, 2), c.tens < 0 ? 0 : c.tens) << c.number;
        EXPECT_EQ(wztest::CellOf(area, 3), c.hundreds < 0 ? 0 : c.hundreds) << c.number;
        EXPECT_EQ(wztest::CellOf(area, 4), c.kindCell) << c.number;
        EXPECT_EQ(d->m_apSprite[GENREBALL_ROUND], nullptr);
    }
}

TEST_F(GenreBalls, AdvanceAndConsumeMoveAlongTheRowOverThirtyFramesWithTheirSounds)
{
    CGenreBallDsp* d = Start(0, 1, 5);
    for (int32_t b = 5; b < GENREBALL_BALLS; b++) {
        EXPECT_EQ(d->m_apSprite[GENREBALL_FIRST_BALL + b], nullptr) << "only the record's five balls";
    }
    Settle(d, GENREBALL_OPEN);
    ASSERT_EQ(d->m_iState, GENREBALL_SETTLED);
    d->ResetBallPositions(); // the slots of the opened sub-window
    // In place already: no move sound, the landing sound all the same.
    EXPECT_EQ(Settle(d, GENREBALL_ADVANCE), 31);
    EXPECT_EQ(quiz.Plays("se/Ball_Move.adx"), 0);
    EXPECT_EQ(quiz.Plays("se/BallSet.adx"), 1);

    // The first consume: ball 0 to slot 0 playing its clip 5, balls 1-4 one slot on.
    d->Request(GENREBALL_CONSUME);
    env.Step(16); // 15 frames counted after the first
    ASSERT_EQ(d->m_iState, GENREBALL_CONSUMING);
    EXPECT_EQ(d->m_apSprite[GENREBALL_FIRST_BALL]->GetClip(), 5);
    EXPECT_EQ(d->m_apSprite[GENREBALL_FIRST_BALL + 1]->GetClip(), 4);
    const float eased = float(std::sin(M_PI / 4)); // a quarter turn over 30 frames, at 15
    for (int32_t b = 1; b < 5; b++) {
        EXPECT_NEAR(d->m_aBall[b].current[0], SlotX(d, b) - 54.0f * eased, 0.05f) << b;
    }
    EXPECT_NEAR(d->m_aBall[0].current[0], SlotX(d, 0), 0.05f) << "the ball in play stays at slot 0";
    env.Step(20);
    EXPECT_EQ(d->m_iState, GENREBALL_SETTLED);
    EXPECT_EQ(quiz.Plays("se/PointPlus.adx"), 1);
    EXPECT_EQ(quiz.Plays("se/GenreBall.adx"), 1);
    EXPECT_NE(d->m_apSprite[GENREBALL_FIRST_BALL], nullptr) << "the ball in play stays until the next consume";
    Settle(d, GENREBALL_CONSUME);
    EXPECT_EQ(d->m_apSprite[GENREBALL_FIRST_BALL], nullptr) << "used up at the end of the second consume";
    EXPECT_EQ(d->m_iCurrent, 1);

    // Balls moved out of the row: the advance brings them back with the move sound.
    const float away[4] = {SlotX(d, 0) + 300.0f, 0.0f, 0.0f, 0.0f};
    d->SetBallPosition(3, away);
    Settle(d, GENREBALL_ADVANCE);
    EXPECT_EQ(quiz.Plays("se/Ball_Move.adx"), 1);
    EXPECT_NEAR(d->m_aBall[3].current[0], SlotX(d, 1), 0.01f) << "ball 3 one slot after the ball in play";
}

TEST_F(GenreBalls, BallsFromFiveOnAreHeldBackWhileTheyLand)
{
    CGenreBallDsp* d = Start(0, 1, 7);
    d->ResetBallPositions();
    Settle(d, GENREBALL_OPEN);
    Settle(d, GENREBALL_ADVANCE);
    env.Step();
    for (int32_t b = 0; b < 7; b++) {
        const CSprite* ball = d->m_apSprite[GENREBALL_FIRST_BALL + b];
        EXPECT_EQ(ball->GetClip(), 3);
        EXPECT_EQ(ball->GetDrawEnable(), b < 5 ? 1 : 0) << b;
    }
    EXPECT_EQ(d->m_apSprite[GENREBALL_COVER]->GetDrawEnable(), 0) << "the cover waits with them";
    env.Step(25); // clip 3 has ended
    for (int32_t b = 0; b < 7; b++) {
        EXPECT_EQ(d->m_apSprite[GENREBALL_FIRST_BALL + b]->GetDrawEnable(), 1) << b;
    }
    EXPECT_EQ(d->m_apSprite[GENREBALL_COVER]->GetDrawEnable(), 1);
}

TEST_F(GenreBalls, DisplayTypeSeventyEightHoldsOneDisplayAndAClosedOneStaysClosed)
{
    CGenreBallDsp* first = Start(0, 1, 3);
    CGenreBallDsp* second = Restart();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(ScrDspMgr_GetGenreBallDsp(), second) << "a start replaces the display";
    (void)first;
    Settle(second, GENREBALL_OPEN);
    second->Request(GENREBALL_CLOSE);
    int n = 0;
    while (second->m_iState != GENREBALL_CLOSED && n++ < 100) {
        env.Step();
    }
    EXPECT_EQ(second->m_iState, GENREBALL_CLOSED);
    EXPECT_FALSE(second->IsReady());
    quiz.Stop(DSP_GENRE_BALLS);
    EXPECT_EQ(ScrDspMgr_GetGenreBallDsp(), nullptr);
    // Without a record the display gives up at once and commands change nothing visible.
    ScrDspMgr_RequestP(DSP_GENRE_BALLS, SCRDSP_START, nullptr);
    env.Step();
    EXPECT_EQ(ScrDspMgr_GetGenreBallDsp()->m_iState, GENREBALL_CLOSED);
    EXPECT_EQ(ScrDspMgr_GetGenreBallDsp()->m_apSprite[0], nullptr);
}

} // namespace
