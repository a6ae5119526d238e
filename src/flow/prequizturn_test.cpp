// prequizturn_test.cpp -- the turn-change screen frame by frame: the side and the game's turn
// flag of questions 1-4, the survival quiz's steps on the first and a later question (its
// announcement or turn change, the answer-right focus, the waits), the bomb quiz done at once on
// a later question, the doubles marker, and the creator's choice of quiz types
#include "flow/prequizturn.h"

#include <gtest/gtest.h>

#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

class TurnChange : public ::testing::Test {
protected:
    gametest::ScopedGameMgr2 m_match; // first: a new match clears the quiz screen
    CPreQuizTurnChange* Make(int32_t kind, int32_t no) { return new CPreQuizTurnChange(env.Controller(), kind, no); }
    // Steps until the screen reaches the state (or is done); the frames stepped.
    int StepTo(CPreQuizTurnChange* s, int32_t state, int limit = 600)
    {
        int n = 0;
        while (s->m_iState != state && !s->m_iDone && n < limit) {
            env.Step();
            n++;
        }
        return n;
    }
    int StepToDone(CPreQuizTurnChange* s, int limit = 600)
    {
        int n = 0;
        while (!s->m_iDone && n < limit) {
            env.Step();
            n++;
        }
        return n;
    }
    wztest::ScreenEnv env;
    wztest::QuizGame4P game{GAMETYPE_FOUR};
    wztest::QuizScreen quiz{env};
    wztest::ScrDspRecorder rec;
};

TEST_F(TurnChange, SidesAndTurnFlagsOfTheQuestions)
{
    const struct {
        int32_t no, turnIndex, side, flag;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 1, 1}, {3, 1, 0, 1}, {4, 1, 1, 0}};
    for (const auto& c : cases) {
        g_pGame->m_DoublesTurn = 7;
        CPreQuizTurnChange* s = Make(23, c.no);
        EXPECT_EQ(s->m_iTurnIndex, c.turnIndex) << c.no;
        EXPECT_EQ(s->m_iSide, c.side) << c.no;
        EXPECT_EQ(g_pGame->m_DoublesTurn, c.flag) << c.no;
        PreQuizTurnChange_Delete();
        env.Step();
    }
}

TEST_F(TurnChange, TheSurvivalQuizAnnouncesThenFocusesAndEnds)
{
    const struct {
        int32_t no;
        int32_t shown; // the sprite that opens
        int hold;      // frames of step 4
        const char* voice;
    } cases[] = {{0, 0, 150, "system_mirk/400000140.adx"}, {1, 1, 30, "system_mirk/400000141.adx"}};
    for (const auto& c : cases) {
        CPreQuizTurnChange* s = Make(23, c.no);
        StepTo(s, 2);
        EXPECT_EQ(quiz.Plays(c.voice), 1) << c.no;
        EXPECT_EQ(s->m_aSprite[c.shown].IsVisible(), 1) << c.no;
        EXPECT_EQ(s->m_aSprite[1 - c.shown].IsVisible(), 0) << c.no;
        rec.Clear();
        StepTo(s, 4);
        ASSERT_FALSE(rec.Calls().empty());
        EXPECT_EQ(rec.Calls().front().slot, DSP_KAITOUKEN_FOCUS) << "the answer right's focus";
        const int toClose = StepTo(s, 6);
        EXPECT_EQ(toClose, c.hold + 2) << c.no;
        EXPECT_EQ(StepToDone(s), 31) << c.no;
        EXPECT_EQ(PreQuizTurnChange_IsDone(), 1);
        PreQuizTurnChange_Delete();
        env.Step();
        env.Sounds().Clear();
    }
}

TEST_F(TurnChange, TheBombQuizIsDoneAtOnceOnALaterQuestionAndShowsNothing)
{
    CPreQuizTurnChange* s = Make(26, 3);
    env.Sprites().Clear();
    env.Step();
    EXPECT_EQ(s->m_iDone, 1);
    EXPECT_TRUE(env.Sprites().Calls().empty());
    EXPECT_EQ(DataBankMgr_IsLoaded("prequiz"), 0) << "the bomb quiz needs no bank";
}

TEST_F(TurnChange, TheDoublesMarkerPlaysOnTheSecondSide)
{
    game.SetType(GAMETYPE_DOUBLES);
    CPreQuizTurnChange* s = Make(33, 2); // side 1
    StepTo(s, 4);
    EXPECT_EQ(s->m_aSprite[2].GetClip(), 4) << "the marker moves";
    EXPECT_EQ(quiz.Plays("se/427_reply_move.adx"), 1);
    EXPECT_EQ(quiz.Plays("system_mirk/400000141.adx"), 1);
    EXPECT_EQ(StepTo(s, 6), 152);
    StepToDone(s);
}

TEST_F(TurnChange, OnlyTheTurnQuizzesGetAScreen)
{
    m_match.SetQuiz(0, 0, 23);
    PreQuizTurnChange_Create(env.Controller());
    CPreQuizTurnChange* s = PreQuizTurnChange_Get();
    ASSERT_NE(s, nullptr);
    PreQuizTurnChange_Create(env.Controller());
    EXPECT_EQ(PreQuizTurnChange_Get(), s) << "one at a time";
    m_match.SetQuiz(0, 0, 19);
    PreQuizTurnChange_Create(env.Controller());
    EXPECT_EQ(PreQuizTurnChange_Get(), nullptr) << "another type kills it";
    EXPECT_EQ(PreQuizTurnChange_IsDone(), 1);
    env.Step();
}

} // namespace
