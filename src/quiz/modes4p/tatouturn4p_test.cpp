// tatouturn4p_test.cpp -- the four-player turn-based survival quiz turn by turn: the first turn
// seat, halving on a miss, the point chance and the other ends, the own time-out as a drop, the
// records and book lines, the ready handshake's time-out, and the lesson that scores nothing
#include "quiz/modes4p/tatouturn4p.h"

#include <gtest/gtest.h>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/netcheckmgr.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/tatouturn.h"

namespace {

using modes4ptest::AnswerTime;
using modes4ptest::FourEnv;
using modes4ptest::PlayRecord;

// Runs the mode inside a simulated four-seat match in which this cabinet holds seat 0 and the
// tests play the other three seats by posting messages in their names.
class TatouTurn4P : public testing::Test {
protected:
    void Make(int32_t quizNo, int32_t tutorial = 0)
    {
        // The old environment is torn down first; the assignment alone would build the new one
        // while the old still existed.
        m_env.reset();
        m_env = std::make_unique<FourEnv>(0, std::array<int32_t, 4>{1, 2, 2, 2}, 1);
        QuizPack::Question q;
        q.texts[0] = "Q";
        // Ten choices, the first five correct. The tests find places through Place(), so they do
        // not depend on the order in which the board deals them.
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back({i < 5 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
        }
        m_env->Questions({q}, {1});
        m_env->Panels().Mgr()->m_iQuizKind = 23;
        m_env->SetQuizKind(23);
        m_env->Match()->m_QuizNo = quizNo;
        if (tutorial) {
            tuttest::Run(1, 23);
        }
        m_mode = new CQuiz4PTatouTurn(m_env->Mode(), 1000000, 55, tutorial);
        m_env->Step();
    }
    CTatouTurnSystem* Sys() { return m_mode->m_pSystem; }
    // Returns the first place on the board that is still unopened and of the wanted correctness,
    // or -1 when none is left. It reads the live board, so it must be called afresh for each turn.
    int32_t Place(bool correct)
    {
        for (int32_t s = 0; s < Sys()->m_iChoiceNum; s++) {
            if ((Sys()->m_Choice[s].m_iCorrect != 0) == correct && !Sys()->m_Choice[s].m_iOpened) {
                return s;
            }
        }
        return -1;
    }
    // Until the turn's selection state, the other cabinets reporting ready as they come to it.
    void ToSelect(int limit = 2000)
    {
        for (int i = 0; i < limit && m_mode->GetState() != TATOU_TURN_SELECT; i++) {
            // Sub-step 7 is where the mode waits for the others. The notices carry this cabinet's
            // own turn counter, because CheckReady compares the reported turns with it; a fixed
            // number would stop matching after the first turn.
            if (m_mode->GetState() == TATOU_TURN_READY && m_mode->m_iSubStep == 7) {
                for (int32_t s = 1; s < 4; s++) {
                    m_env->Party().Quiz(s, 4, s, m_mode->m_iMyTurn);
                }
            }
            m_env->Step();
        }
        // A failed ASSERT leaves just this helper, not the calling test, so a Turn() that never
        // reached the selection state still runs on and fails later as well.
        ASSERT_EQ(m_mode->GetState(), TATOU_TURN_SELECT);
    }
    // One turn: the turn seat's selection (the own through the board, the others as messages),
    // then on to the next turn's start or the result.
    void Turn(int32_t selection)
    {
        ToSelect();
        const int32_t seat = m_mode->m_iTurnSeat;
        if (seat == 0) {
            Sys()->SetSelectID(0, selection);
        } else {
            // Code 3 carries a selection and code 4, above, a ready notice; the seat is given both
            // as the sender and as the message's first value.
            m_env->Party().Quiz(seat, 3, seat, selection);
        }
        // Starts in the selection state, so reaching READY means the following turn. Two thousand
        // frames bound the wait without an assertion; the caller's checks show whether the turn
        // ended.
        for (int i = 0; i < 2000 && m_mode->GetState() != TATOU_TURN_READY && m_mode->GetState() != TATOU_TURN_RESULT;
             i++) {
            m_env->Step();
        }
    }
    int32_t Score(int32_t seat) { return m_env->Score(seat); }

    // Declared ahead of the environment, so it is set up before it and outlives it on destruction.
    AnswerTime m_time{1000};
    std::unique_ptr<FourEnv> m_env;
    // Set by Make() with the environment's mode task as parent; the fixture itself never deletes
    // it.
    CQuiz4PTatouTurn* m_mode = nullptr;
};

TEST_F(TatouTurn4P, MissesHalveAndTheLastSeatInTakesThePointChance)
{
    Make(1);
    EXPECT_EQ(m_mode->m_iTurnSeat, 1) << "the quiz number mod 4";
    // An odd score shows the rounding: half of 15 is taken as 7, so 8 remain. The own seat's 1
    // proves that the point chance adds to a score already there.
    m_env->SetScore(1, 15);
    m_env->SetScore(0, 1);
    Turn(Place(false)); // seat 1: 15 -> 8
    Turn(Place(false)); // seat 2: 0, nothing to halve
    Turn(Place(false)); // seat 3: 0
    EXPECT_EQ(Score(1), 8);
    EXPECT_EQ(m_mode->m_iTurnSeat, 0);
    Turn(Place(true)); // the own seat alone in: the point chance, +10 + 10, the end
    EXPECT_EQ(m_mode->m_bPointChance, 1);
    EXPECT_EQ(m_mode->GetState(), TATOU_TURN_RESULT) << "over after the chance";
    EXPECT_EQ(Score(0), 21);
    EXPECT_EQ(m_env->Played("se/PointChanse.adx"), 1u);
    // Seats 2 and 3 miss at zero and leave no score call, so three calls remain: the loss of 7,
    // then the pick's 10 and the chance's 10 as separate entries.
    const std::vector<modes4ptest::ScoreCall> want = {{1, -7, 25, 1}, {0, 10, 0, 1}, {0, 10, 0, 1}};
    ASSERT_EQ(m_env->Scores().size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(m_env->Scores()[i].seat, want[i].seat);
        EXPECT_EQ(m_env->Scores()[i].points, want[i].points);
        EXPECT_EQ(m_env->Scores()[i].effect, want[i].effect);
    }
    // The four turns open with 801 to 804. A miss adds 806, the correct pick 805 and the chance
    // 808. The quiz number and the seat are written one higher than they are held, so quiz 1 and
    // seat 1 both appear as 2.
    const std::vector<PlayRecord> records = {{801, 1, 2, 2, 0}, {806, 1, 2, 2, 0}, {802, 1, 2, 3, 0},
                                             {806, 1, 2, 3, 0}, {803, 1, 2, 4, 0}, {806, 1, 2, 4, 0},
                                             {804, 1, 2, 1, 0}, {805, 1, 2, 1, 0}, {808, 1, 2, 1, 0}};
    EXPECT_EQ(m_env->PlayRecords(), records);
    const std::vector<std::string> lines = m_env->BookLines();
    EXPECT_EQ(m_env->Count(lines, "-XR"), 3);
    EXPECT_EQ(m_env->Count(lines, "-OM"), 1);
}

TEST_F(TatouTurn4P, ThePointChanceIsNotReachedWhileSeatsRemainAndAMissAtZeroCostsNothing)
{
    Make(0);
    m_env->SetScore(0, 0);
    // Three seats are still in after this miss, hence no point chance.
    Turn(Place(false)); // the own seat at 0: counted, nothing lost
    EXPECT_EQ(m_mode->m_iModeWork[TATOU_STAT_WRONG], 1);
    EXPECT_EQ(m_mode->m_iModeWork[TATOU_STAT_LOST], 0);
    EXPECT_TRUE(m_env->Scores().empty());
    EXPECT_EQ(m_mode->m_bPointChance, 0);
}

TEST_F(TatouTurn4P, TheLastCorrectChoiceEndsTheQuizWithSeatsStillIn)
{
    Make(0);
    // Counted from the board, not taken from the five correct choices of the question. The
    // expected 10 for each seat needs exactly four correct places: a fifth turn would come back to
    // seat 0 and raise it to 20.
    const int32_t correct = Sys()->CountRemaining(1);
    for (int32_t k = 0; k < correct; k++) {
        Turn(Place(true));
    }
    EXPECT_EQ(m_mode->GetState(), TATOU_TURN_RESULT);
    EXPECT_EQ(Sys()->CountSurvivors(), 4);
    for (int32_t s = 0; s < 4; s++) {
        EXPECT_EQ(Score(s), 10) << s;
    }
}

TEST_F(TatouTurn4P, FinalRoundPicksArePlusOrMinusOne)
{
    Make(0);
    m_env->Match().SetFinal(1 != 0);
    // With 6 the two rules give different results: the final round's minus one leaves 5, halving
    // would leave 3.
    m_env->SetScore(1, 6);
    Turn(Place(true));
    Turn(Place(false));
    EXPECT_EQ(Score(0), 1);
    EXPECT_EQ(Score(1), 5);
}

TEST_F(TatouTurn4P, TheOwnTimeOutIsADropSentAndOutWithoutPenalty)
{
    Make(0);
    m_env->SetScore(0, 20);
    ToSelect();
    // Emptying the remaining time stands in for waiting out the limit; a few frames then let the
    // mode notice it.
    m_mode->m_fTimeLeft = 0.0f;
    m_env->Step(3);
    EXPECT_EQ(Sys()->GetSelectID(0), CTatouTurnSystem::DROP);
    int32_t sent = 0;
    for (const QuizComm& m : m_env->Party().SentQuiz()) {
        // Exactly one drop must go out although several frames pass with the time at zero.
        sent += m.m_Code == 3 && m.m_ValueA == 0 && m.m_ValueB == CTatouTurnSystem::DROP ? 1 : 0;
    }
    EXPECT_EQ(sent, 1);
    for (int i = 0; i < 300 && m_mode->GetState() != TATOU_TURN_READY; i++) {
        m_env->Step();
    }
    EXPECT_EQ(Score(0), 20);
    EXPECT_EQ(Sys()->IsDropped(0), 1);
    EXPECT_EQ(m_env->Count(m_env->BookLines(), "-TM"), 1);
    const std::vector<PlayRecord> records = m_env->PlayRecords();
    // The size is asserted first because the next line indexes the second record: the turn's own
    // entry comes first, the drop's 807 after it.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].code, 807);
}

TEST_F(TatouTurn4P, AReadyNoticeThatNeverComesEndsInTheSequenceTimeOut)
{
    Make(0);
    // No notice is posted for the other seats here, unlike in ToSelect(), so the mode stays in the
    // ready state until the sequence time-out reports a reason other than -1.
    for (int i = 0; i < 4000 && m_env->Party().DownReason() == -1; i++) {
        m_env->Step();
    }
    EXPECT_EQ(m_env->Party().DownReason(), NETDOWN_QUIZ_SEQTIMEOUT);
    EXPECT_EQ(m_mode->GetState(), TATOU_TURN_READY);
}

TEST_F(TatouTurn4P, TheLessonPicksByScriptAndLeavesTheScoreAsItWas)
{
    Make(0, 1);
    m_env->SetScore(0, 7);
    // A touch on the board during the lesson must not replace the scripted selection.
    m_env->Panels().Touch(float(QuizPack::FOURP_PLACE_X + 20), float(QuizPack::FOURP_PLACE_Y + 20));
    // Taken before the lesson runs, so lines written during the set-up do not count against it.
    const size_t bookLines = m_env->BookLines().size();
    // Stops once the script is past sub-step 10, when the drop checked below has been selected.
    for (int i = 0; i < 3000 && (m_mode->GetState() != TATOU_TURN_TUTORIAL_CHAPTER1 || m_mode->m_iSubStep <= 10); i++) {
        m_env->Step();
    }
    EXPECT_EQ(m_mode->GetState(), TATOU_TURN_TUTORIAL_CHAPTER1);
    EXPECT_EQ(Sys()->GetSelectID(0), CTatouTurnSystem::DROP) << "the script's drop, whatever was touched";
    // The lesson's calls reach the manager, which scores nothing while a lesson runs.
    EXPECT_EQ(Score(0), 7) << "the lesson's +10 is shown, not scored";
    EXPECT_TRUE(m_env->PlayRecords().empty());
    EXPECT_EQ(m_env->BookLines().size(), bookLines) << "no book line of its own";
    EXPECT_TRUE(m_env->Party().SentQuiz().empty());
    int32_t correctReactions = 0;
    for (int32_t code : m_env->Codes(97)) {
        correctReactions += code == 6291456 + 5400 ? 1 : 0;
    }
    EXPECT_GE(correctReactions, 1);
}

} // namespace
