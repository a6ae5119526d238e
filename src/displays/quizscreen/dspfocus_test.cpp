// dspfocus_test.cpp -- the four-player plates, the answer-right marker and the buzzer emblem frame
// by frame: plates built anew by a restart and found by member, the marker's moves, spins, stay
// and leave with their sounds and its refusals, and the emblem's texts in the seat's colour
#include <gtest/gtest.h>

#include <vector>

#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "testing/quizscreenkit.h"

namespace {

// The marker's code keeps these two paths in its own unnamed namespace, so they are repeated here;
// a changed path there has to be changed here too, or the counts of plays no longer match.
constexpr char kMove[] = "se/417_focus_move.adx";
constexpr char kStop[] = "se/418_focus_stop.adx";

// Each test starts in quiz kind 23, for which FocusStart picks the turn style. Both banks are
// loaded because a marker whose bank is missing is refused, and one test switches to kind 25.
class Marks4P : public ::testing::Test {
protected:
    Marks4P()
    {
        m_match.SetQuiz(0, 0, 23);
        for (const char* bank : {"quiz_v2_tatou_turn", "quiz_v2_doubt"}) {
            wztest::QuizScreen::LoadBank(bank);
        }
    }
    ScrDspMgr* M() { return quiz.Mgr(); }
    CSprite* Focus() { return M()->m_pFocusSprite; }
    // Word 0 carries the address of the seat pair, which FocusStart reads back as from and to. The
    // pair is a member, so it lives as long as the fixture; each call overwrites it.
    int32_t StartFocus(int32_t from, int32_t to)
    {
        m_seats[0] = from;
        m_seats[1] = to;
        const int32_t words[5] = {dsp_word(m_seats), 0, 0, 0, 0};
        return ScrDspMgr_Request(DSP_KAITOUKEN_FOCUS, SCRDSP_START, words);
    }
    static int32_t dsp_word(const void* p) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(p)); }
    int32_t m_seats[2] = {};
    wztest::ScreenEnv env;
    gametest::ScopedGameMgr2 m_match; // the four-player match the plates ask
    wztest::QuizGame4P game;
    // Members are built in the order of declaration, so env has to stay above quiz, which takes it
    // here.
    wztest::QuizScreen quiz{env};
};

TEST_F(Marks4P, APlateIsBuiltAnewByARestartAndFoundByItsMember)
{
    quiz.Start(DSP_NAMEPLATE_SEAT_1);
    CNamePlateV2* first = ScrDspMgr_FindNamePlate(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), 3);
    env.Step();
    EXPECT_EQ(first->m_iUpdates, 1);
    EXPECT_EQ(first->m_iDraws, 1);
    quiz.Start(DSP_NAMEPLATE_SEAT_1);
    CNamePlateV2* second = ScrDspMgr_FindNamePlate(1, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(M()->m_pNamePlate[1][1], second);
    // The first plate had one update by now, so a count of 0 tells the two apart. Comparing
    // addresses would not, as a new object may get the address of a deleted one.
    EXPECT_EQ(second->m_iUpdates, 0) << "a new plate";
    quiz.Start(DSP_NAMEPLATE_MEMBER_0);
    ASSERT_NE(ScrDspMgr_FindNamePlate(0, 0), nullptr);
    EXPECT_EQ(ScrDspMgr_FindNamePlate(0, 0)->GetKind(), 8);
    const int32_t none[5] = {};
    ScrDspMgr_Request(DSP_NAMEPLATE_SEAT_1, SCRDSP_PAUSE, none);
    env.Step(2);
    EXPECT_EQ(second->m_iUpdates, 0) << "paused: neither updated";
    EXPECT_EQ(second->m_iDraws, 0) << "nor drawn";
    quiz.Stop(DSP_NAMEPLATE_MEMBER_0);
    EXPECT_EQ(ScrDspMgr_FindNamePlate(0, 0), nullptr);
    EXPECT_EQ(M()->m_pNamePlate[0][0], nullptr);
}

TEST_F(Marks4P, TheMarkerMovesStaysAndLeavesByItsClips)
{
    // A move's clip is 2 + 3 x from + steps, with the steps counted round four seats: 1 to 3 gives
    // 2 + 3 + 2 = 7, and 3 to 0 gives 2 + 9 + 1 = 12. The order of the rows matters: a leave
    // doesn't write the turn value, so the last row still finds the 2 of the stay before it.
    const struct {
        int32_t from, to;
        int32_t clip;     // the clip it plays first
        int moves, stops; // the sounds of the start
        int32_t turn;
    } cases[] = {
        {1, 3, 7, 1, 0, 3}, {3, 0, 12, 1, 0, 0}, {0, 1, 3, 1, 0, 1}, {2, 2, 2, 0, 0, 2}, {0, -1, 1, 0, 0, 2},
    };
    for (const auto& c : cases) {
        env.Sounds().Clear();
        ASSERT_EQ(StartFocus(c.from, c.to), 1);
        ASSERT_NE(Focus(), nullptr);
        EXPECT_EQ(Focus()->GetClip(), c.clip) << c.from << " to " << c.to;
        EXPECT_EQ(quiz.Plays(kMove), c.moves) << c.from << " to " << c.to;
        EXPECT_EQ(quiz.Plays(kStop), c.stops);
        EXPECT_EQ(ScrDspMgr_GetTurnValue(), c.turn) << "a leave keeps the seat before";
    }
    // The leave hides the marker at the end of clip 1 and ends the display.
    EXPECT_LT(quiz.StepUntilIdle(DSP_KAITOUKEN_FOCUS, 100), 100);
    // FocusUpdate requests the stop once the leave clip has ended, and FocusStop deletes the
    // sprite and clears the pointer.
    EXPECT_EQ(Focus(), nullptr);
    // A move stops on the seat with the stop sound.
    StartFocus(0, 2);
    // Cleared after the start, so that only sounds played on the way and on arrival are counted.
    env.Sounds().Clear();
    // Clip 2 is the stay clip, which FocusUpdate starts when the move clip has ended. The bound of
    // 40 steps ends the loop if that never happens.
    for (int i = 0; i < 40 && Focus()->GetClip() != 2; i++) {
        env.Step();
    }
    EXPECT_EQ(Focus()->GetClip(), 2);
    EXPECT_EQ(quiz.Plays(kStop), 1);
    EXPECT_EQ(quiz.State(DSP_KAITOUKEN_FOCUS), 1) << "it stays until the next start";
}

TEST_F(Marks4P, AnEntranceSpinsTwiceAndStopsOnItsSeatInTheThirdRound)
{
    ASSERT_EQ(StartFocus(-1, 2), 1);
    EXPECT_EQ(Focus()->GetClip(), 16);
    EXPECT_EQ(quiz.Plays(kMove), 1);
    int rounds = 1;
    float lastSpinFrame = 0.0f;
    for (int i = 0; i < 200 && Focus()->GetClip() == 16; i++) {
        // Read before the step, so after the loop it holds the frame at which the marker was found
        // to have arrived. A fall in the frame while clip 16 still plays counts as a new round.
        lastSpinFrame = Focus()->GetFrame();
        env.Step();
        rounds += Focus()->GetClip() == 16 && Focus()->GetFrame() < lastSpinFrame;
    }
    EXPECT_EQ(rounds, 3);
    EXPECT_GE(lastSpinFrame, 29.0f) << "seat 2 is passed at frame 29";
    // The spin advances 1.5 frames a step and the last check before arrival saw less than 29, so
    // the overshoot stays below 1.5.
    EXPECT_LT(lastSpinFrame, 29.0f + 1.5f) << "and the marker stops there";
    EXPECT_EQ(Focus()->GetClip(), 2);
    // One sound comes from the start and one from each of the two restarts. The second restart
    // brings the spin count to 0 and is heard only because the target seat is above 0.
    EXPECT_EQ(quiz.Plays(kMove), 3) << "each round";
    EXPECT_EQ(quiz.Plays(kStop), 1);
    EXPECT_EQ(M()->m_iFocusSpins, 0);
}

TEST_F(Marks4P, TheMarkerTakesThePlatesPriorityAndRefusesWhatItCannotShow)
{
    EXPECT_EQ(StartFocus(1, 2), 1);
    EXPECT_EQ(Focus()->GetPriority(), 3000) << "no plate";
    quiz.Start(DSP_NAMEPLATE_SEAT_0);
    quiz.Start(DSP_NAMEPLATE_SEAT_2);
    // Seat 0's plate gets another player type, so the search has to pass over it and take seat
    // 2's, the first with type 0.
    M()->m_pNamePlate[1][0]->m_iPlayerType = 1;
    M()->m_pNamePlate[1][2]->m_iPlayerType = 0;
    M()->m_pNamePlate[1][2]->SetPriority(4200);
    StartFocus(1, 2);
    EXPECT_EQ(Focus()->GetPriority(), 4186) << "over the first plate of a player, 14 before it";
    // The quiz kind is read only when the marker starts, so it is set before the restart.
    m_match.SetQuiz(0, 0, 25);
    StartFocus(1, 2);
    EXPECT_EQ(M()->m_iFocusStyle, 1) << "the doubt quiz's marker";
    const struct {
        // Kind 24 matches no style, and two words of -1 leave no seat to show; both are refused.
        // The words 9 and -5 are logged and taken as -1, so those rows still run, as an entrance
        // onto seat 2 and a leave from seat 1.
        int32_t kind, from, to;
        bool runs;
    } cases[] = {{24, 1, 2, false}, {23, -1, -1, false}, {23, 9, 2, true}, {23, 1, -5, true}};
    for (const auto& c : cases) {
        m_match.SetQuiz(0, 0, c.kind);
        wztest::StderrCapture log;
        StartFocus(c.from, c.to);
        EXPECT_EQ(quiz.State(DSP_KAITOUKEN_FOCUS) != 0, c.runs) << c.kind << " " << c.from << " " << c.to;
        EXPECT_TRUE(log.Contains("focus")) << "logged";
    }
    // This reads the mode of the last row, so a leave has to stay last in the table.
    EXPECT_EQ(M()->m_iFocusMode, 2) << "a seat word out of range is no seat: a leave";
    const int32_t null[5] = {};
    // The start request returns 1 even though FocusStart turns the display off again, so the
    // refusal shows only in the state.
    EXPECT_EQ(ScrDspMgr_Request(DSP_KAITOUKEN_FOCUS, SCRDSP_START, null), 1);
    EXPECT_EQ(quiz.State(DSP_KAITOUKEN_FOCUS), 0) << "no seats";
}

TEST_F(Marks4P, TheEmblemShowsItsTextInTheSeatsColourThenClosesByItself)
{
    // The tens of the word choose the text and the units the seat: 12 is text 1 in seat 2's
    // colour, and 3 is text 0 in seat 3's. In 7 the units are no seat, so text 0 runs its clips
    // hidden; in 25 the tens are neither 0 nor 1, so the emblem runs without a text.
    const struct {
        int32_t word;
        int32_t text;   // -1 none
        int32_t colour; // -1: the text stays hidden
    } cases[] = {{12, 1, 2}, {3, 0, 3}, {7, 0, -1}, {25, -1, -1}};
    for (const auto& c : cases) {
        env.Sounds().Clear();
        ASSERT_EQ(quiz.Start(DSP_BUZZER_EMBLEM, c.word), 1) << c.word;
        EXPECT_EQ(M()->m_iEmblemText, c.text);
        CSprite* emblem = quiz.Item(13, 2);
        EXPECT_EQ(emblem->IsVisible(), 1);
        if (c.text >= 0) {
            CSprite* text = quiz.Item(13, c.text);
            EXPECT_EQ(text->IsVisible(), c.colour >= 0 ? 1 : 0) << c.word;
            if (c.colour >= 0) {
                // EmblemStart bakes the colour clip at the frame equal to the seat, so the cell is
                // compared with the seat number itself.
                EXPECT_EQ(wztest::CellOf(text, 1), c.colour) << c.word;
            }
        }
        // No stop is requested here: EmblemUpdate goes from entering to shown to closing as the
        // emblem's clips end, then requests the stop itself.
        EXPECT_LT(quiz.StepUntilIdle(DSP_BUZZER_EMBLEM, 200), 200) << c.word << " ends by itself";
        // The sound belongs to the change from entering to shown, which happens once per start,
        // with or without a text.
        EXPECT_EQ(quiz.Plays("se/Emblem_In.adx"), 1) << c.word;
        EXPECT_EQ(emblem->IsVisible(), 0);
        EXPECT_EQ(quiz.Item(13, 1)->IsVisible(), 0);
    }
}

} // namespace
