// dspcaptions_test.cpp -- the captions, the question number, the time gauge and number, the name
// plates and markers frame by frame: what each shows, when it closes and stops, and its sounds
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "displays/plates/nameplate.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/gamemgr.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/quizscreendata.h"

namespace {

using wztest::QuizScreen;

// The clips' length in frames wherever a test sets no other. A clip started in an update is
// usually gone after kLength + 1 of them: 20 to run and one that sees the end.
constexpr int32_t kLength = 20;

// Turns an element's cell offsets into an index on a sheet four cells wide, counted row by row: ua
// 0.25 and va 0.25 give 1 + 4 * 1 = 5. Rounding keeps a slightly inexact offset from landing in
// the cell before.
int32_t CellOf(const CSprite* s, int32_t element)
{
    const SpriteElementValues* v = s->GetElementValues(element);
    return int32_t(std::lround(v->cell.ua * 4.0f)) + 4 * int32_t(std::lround(v->cell.va * 4.0f));
}
// The display words are integers, and the timer's carries a float's bits. memcpy keeps the pattern
// unchanged, where a cast would convert the value.
int32_t Bits(float f)
{
    int32_t w;
    memcpy(&w, &f, sizeof w);
    return w;
}

// Holds only the environment. Each test builds its own QuizScreen, because the options for clip
// lengths and clip counts have to be set before the screen is made.
class Captions : public ::testing::Test {
protected:
    wztest::ScreenEnv env;
};

// ---- the question number ----

TEST_F(Captions, QuestionCodesAreShownHeldOrClosedAtOnce)
{
    wzdev::QuizBankOptions o;
    o.lengths["Quiz_Common_QuizNumber"][0] = 60; // an entrance longer than the hold at 44
    QuizScreen quiz(env, o);
    CSprite* number = quiz.Item(0, 6);
    // The figure's cell is one above the number: code 4 gives cell 5 and code 206 gives cell 7. Of
    // the four codes, 206 and 300 are held and leave -3 in word 0; the others leave -2.
    const struct {
        int32_t code;
        int32_t clip, cell; // the figure it fixed
        int32_t word;       // word 0 after the start
        bool held;          // stays at frame 44 of its entrance
    } cases[] = {{4, 3, 5, -2, false}, {100, 4, -1, -2, false}, {300, 4, -1, -3, true}, {206, 3, 7, -3, true}};
    for (const auto& c : cases) {
        quiz.Stop(DSP_COMMON_QUIZNUMBER);
        ASSERT_EQ(quiz.Start(DSP_COMMON_QUIZNUMBER, c.code), 1);
        EXPECT_EQ(quiz.Word(DSP_COMMON_QUIZNUMBER), c.word) << c.code;
        if (c.cell >= 0) {
            EXPECT_EQ(CellOf(number, 1), c.cell) << c.code << ": frame " << c.cell << " of clip 3";
        }
        // More than the 60 frames of the entrance, so a code that isn't held has moved on to clip
        // 2, while a held one still stands in clip 0.
        env.Step(80);
        EXPECT_EQ(number->GetClip(), c.held ? 0 : 2) << c.code;
        if (c.held) {
            EXPECT_EQ(number->GetFrame(), 44.0f) << c.code;
        }
    }
    quiz.Stop(DSP_COMMON_QUIZNUMBER);
    wztest::StderrCapture log;
    quiz.Start(DSP_COMMON_QUIZNUMBER, 150);
    EXPECT_TRUE(log.Contains("question code 150 closes at once"));
    env.Step();
    EXPECT_EQ(number->GetClip(), 1) << "101-199 close on the first update";
    // A close command to a number that is already closing; the limit below shows that it does not
    // start the closing again.
    quiz.Change(DSP_COMMON_QUIZNUMBER, -1);
    EXPECT_LE(quiz.StepUntilIdle(DSP_COMMON_QUIZNUMBER), kLength + 1);
}

// ---- the N-point match and the deciding question ----

TEST_F(Captions, TheNPointCaptionShowsFortyForValuesOutsideTenToNinetyNine)
{
    QuizScreen quiz(env);
    CSprite* caption = quiz.Item(2, 14);
    // The variant is bit 8 of the value, so 0x100 + 30 is 30 points with variant 1. 15 is a valid
    // number without a voice of its own: it shows 15 and speaks the 40-point voice.
    const struct {
        int32_t value, points, variant;
        const char* voice;
    } cases[] = {
        {0, 40, 0, "system_mirk/mirk_000000088.adx"},   {5, 40, 0, "system_mirk/mirk_000000088.adx"},
        {150, 40, 0, "system_mirk/mirk_000000088.adx"}, {0x100 + 30, 30, 1, "system_mirk/mirk_000000089.adx"},
        {15, 15, 0, "system_mirk/mirk_000000088.adx"},  {90, 90, 0, "system_mirk/mirk_000000083.adx"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that one play means one play by this start.
        env.Sounds().Clear();
        quiz.Start(DSP_RESULT_PTSENSYU, c.value);
        EXPECT_EQ(CellOf(caption, 1), c.points % 10) << c.value;
        EXPECT_EQ(CellOf(caption, 2), c.points / 10) << c.value;
        EXPECT_EQ(CellOf(caption, 3), c.variant) << c.value;
        EXPECT_EQ(quiz.Plays(c.voice), 1) << c.value;
        EXPECT_EQ(quiz.Plays("se/Hitting.adx"), 1) << c.value;
        // Any value but 0 closes this caption, so the number must not stay in its word.
        EXPECT_EQ(quiz.Word(DSP_RESULT_PTSENSYU), 0) << "consumed";
    }
    // The deciding question's number: 10 for 0 and for 100.
    CSprite* deciding = quiz.Item(2, 13);
    for (int32_t value : {0, 100}) {
        quiz.Start(DSP_RESULT_IPPONSYOUBU, value);
        EXPECT_EQ(CellOf(deciding, 1), 0) << value;
        EXPECT_EQ(CellOf(deciding, 2), 1) << value;
    }
}

TEST_F(Captions, TheFightCallClosesTheNPointCaptionWhichIsNotStartedAgain)
{
    QuizScreen quiz(env);
    CSprite* caption = quiz.Item(2, 14);
    quiz.Start(DSP_RESULT_PTSENSYU, 30);
    // Takes the caption past its entrance, so the fight call meets it while it is shown.
    env.Step(kLength + 1);
    quiz.Start(DSP_QUIZ_FIGHT);
    env.Step();
    EXPECT_EQ(caption->GetClip(), 1) << "closing";
    env.Step(3);
    quiz.Change(DSP_RESULT_PTSENSYU, 1);
    env.Step();
    // The closing clip began in the first step after the fight call and stood at frame 1 after it.
    // Three more steps and this one make 5; a restart would have put it back to 1.
    EXPECT_EQ(caption->GetFrame(), 5.0f) << "a closing caption is not closed again";
    // From frame 5 it takes 15 updates to reach 20 and one more to see the end: 16.
    EXPECT_EQ(quiz.StepUntilIdle(DSP_RESULT_PTSENSYU), kLength - 4);
    // The fight call's clip has 20 frames and more than 20 updates have passed, so its slot is
    // already idle and no step is needed.
    EXPECT_EQ(quiz.StepUntilIdle(DSP_QUIZ_FIGHT), 0) << "and the fight call hid at its clip's end";
}

// ---- the winner decided and the reversal ----

TEST_F(Captions, TheWinnerHoldsItsLastFrameFor61UpdatesWithItsSounds)
{
    wzdev::QuizBankOptions o;
    // With the usual 20 frames the entrance would end before the marks at 22, 32 and 40.
    o.lengths["Quiz_Result_SyousyaKettei"][0] = 40; // its marks: 12, 17, 22, 32 and the flash at 40
    QuizScreen quiz(env, o);
    CSprite* caption = quiz.Item(2, 15);
    CSprite* effect = quiz.Item(2, 11);
    // Made visible by hand, because the caption closes only reach effects that are showing.
    effect->SetVisible(1);
    quiz.Start(DSP_RESULT_SYOUSYAKETTEI);
    EXPECT_EQ(quiz.Plays("system_mirk/mirk_000000092.adx"), 1);
    EXPECT_EQ(effect->m_iDspState, 6) << "the reach effect closes";
    EXPECT_EQ(quiz.Word(DSP_RESULT_SYOUSYAKETTEI), 60);
    // The first update sees frame 0, so the 41st is the first to see frame 40. It and the 59 after
    // it bring the count from 60 to 0, and the closing is left to update 101.
    env.Step(100); // 40 frames to its end, then 60 updates at it
    EXPECT_EQ(caption->GetClip(), 0);
    EXPECT_EQ(quiz.Plays("se/Hitting.adx"), 4);
    EXPECT_EQ(quiz.Plays("se/Shousha_Flash.adx"), 1);
    EXPECT_EQ(quiz.Plays("se/Shousha_Fade.adx"), 0);
    env.Step();
    EXPECT_EQ(caption->GetClip(), 1) << "the 61st";
    EXPECT_EQ(quiz.Plays("se/Shousha_Fade.adx"), 1);
    EXPECT_EQ(quiz.StepUntilIdle(DSP_RESULT_SYOUSYAKETTEI), kLength);

    // A frame that jumps over several marks plays one hit.
    env.Sounds().Clear();
    wztest::SetFrameDelta(25.0f);
    quiz.Start(DSP_RESULT_SYOUSYAKETTEI);
    // The second update crosses three marks at once and plays one hit; the third crosses 32 and
    // plays another. That makes two hits, against four at normal speed.
    env.Step(3); // frames 0, 25 (over 12, 17 and 22), 40 (over 32, and the flash)
    EXPECT_EQ(quiz.Plays("se/Hitting.adx"), 2);
    EXPECT_EQ(quiz.Plays("se/Shousha_Flash.adx"), 1);
}

TEST_F(Captions, TheReversalWaitsHiddenForThePointsToBeCounted)
{
    QuizScreen quiz(env);
    // The first two values match the points the two displays are started with.
    const ScoreChangeRecord r = {10, 12, 5, 0, 0, 0, 0, 1, 0};
    quiz.Start(DSP_LAGEPOINT_L, 10);
    quiz.Start(DSP_LAGEPOINT_R, 12);
    ScrDspMgr_RequestP(DSP_RESULT_GRAPH, SCRDSP_START, &r);
    // Leaves out the sounds of the displays started so far, so the counts below are the
    // reversal's.
    env.Sounds().Clear();
    quiz.Start(DSP_RESULT_GYAKUTEN);
    CSprite* reversal = quiz.Item(2, 0);
    EXPECT_EQ(reversal->IsVisible(), 0);
    EXPECT_EQ(quiz.Plays("se/Gyakuten.adx"), 0) << "silent over the points";
    env.Step(30);
    EXPECT_EQ(reversal->IsVisible(), 0) << "the points are still counting";
    // The count is still running after 30 frames and done by the 40th, when the caption appears
    // with both its sounds.
    env.Step(10);
    EXPECT_EQ(reversal->IsVisible(), 1);
    EXPECT_EQ(quiz.Plays("se/Gyakuten.adx"), 1);
    EXPECT_EQ(quiz.Plays("system_mirk/mirk_000000078.adx"), 1);
    quiz.StepUntilIdle(DSP_RESULT_GYAKUTEN);
    EXPECT_EQ(quiz.Plays("se/Gyakuten.adx"), 1) << "once";
    // The points display has to be gone, or the next start would wait for it again.
    quiz.StepUntilIdle(DSP_RESULT_GRAPH);

    quiz.Start(DSP_RESULT_GYAKUTEN); // alone: at once, and ends with its clip
    EXPECT_EQ(quiz.Plays("se/Gyakuten.adx"), 2);
    EXPECT_EQ(quiz.StepUntilIdle(DSP_RESULT_GYAKUTEN), kLength + 1);
}

// ---- the result plates ----

// The result screen's plates (types 62 and 63): the own result's plate (0 won, 1 lost, 2 a draw) and
// the opponent's (1 when the own side won, 0 when it lost), each with its words
// (tools/devdata/quizscreendata.h), the own one left of the middle, the opponent's 516 pixels right
// of it inside the window, both raised 16; a draw's plate 270 right of its place, in the middle.
TEST_F(Captions, TheResultPlatesSayWhoWonEachOnItsSide)
{
    QuizScreen quiz(env);
    // The height of a won or lost plate, which is raised by 16. The draw plate is compared with
    // the unraised height instead.
    const float left = wzdev::kQuizResultPlateX, y = wzdev::kQuizResultPlateY - 16.0f;
    const struct {
        int32_t own, rival; // the values started (-1: no opponent's plate)
        int32_t ownItem, rivalItem;
        const char *ownWords, *rivalWords;
        float ownX;
    } cases[] = {
        {0, 1, 18, 22, wzdev::kQuizResultWinnerWords, wzdev::kQuizResultLoserWords, left},
        {1, 0, 19, 21, wzdev::kQuizResultLoserWords, wzdev::kQuizResultWinnerWords, left},
        {2, -1, 20, -1, wzdev::kQuizResultDrawWords, nullptr, wzdev::kQuizResultDrawX + 270.0f},
    };
    // Where a plate stands: its root's place moved by the plate's matrix, while it is shown.
    const auto drawnAt = [&](const CSprite* plate, float* x, float* py) {
        const SpriteElementValues* root = plate->GetElementValues(0);
        if (root == nullptr || !plate->IsVisible()) {
            return false;
        }
        // Elements 12 and 13 of the matrix are its x and y translation; the root element's own
        // offset is added to them.
        jbMatrix m;
        plate->GetMatrix(&m);
        *x = m.m[12] + root->x, *py = m.m[13] + root->y;
        return true;
    };
    for (const auto& c : cases) {
        quiz.Start(DSP_RESULT_WINNER_L, c.own);
        if (c.rival >= 0) {
            quiz.Start(DSP_RESULT_WINNER_R, c.rival);
        }
        // Past the 20 frames of the entrance, so the plates are measured where they come to rest.
        env.Step(30);
        float x = 0.0f, py = 0.0f;
        CSprite* own = quiz.Item(2, c.ownItem);
        EXPECT_EQ(wztest::WordsOf(own, "quiz_common", "Wz_Quiz_Result"), c.ownWords) << c.own;
        ASSERT_TRUE(drawnAt(own, &x, &py)) << c.own;
        EXPECT_FLOAT_EQ(x, c.ownX) << c.own;
        EXPECT_FLOAT_EQ(py, c.rival >= 0 ? y : wzdev::kQuizResultPlateY) << c.own;
        if (c.rival >= 0) {
            CSprite* rival = quiz.Item(2, c.rivalItem);
            EXPECT_EQ(wztest::WordsOf(rival, "quiz_common", "Wz_Quiz_Result"), c.rivalWords) << c.own;
            ASSERT_TRUE(drawnAt(rival, &x, &py)) << c.own;
            EXPECT_FLOAT_EQ(x, left + 516.0f) << c.own;
            // x is the plate's middle, so half the width is added to get its right edge.
            EXPECT_LE(x + wzdev::kQuizResultPlateW / 2.0f, 1024.0f) << "inside the window";
            EXPECT_FLOAT_EQ(py, y) << c.own;
        }
        // The plates close on a negative value, since 0, 1 and 2 are the results they show.
        quiz.Change(DSP_RESULT_WINNER_L, -1);
        quiz.Change(DSP_RESULT_WINNER_R, -1);
        quiz.StepUntilIdle(DSP_RESULT_WINNER_L);
        quiz.StepUntilIdle(DSP_RESULT_WINNER_R);
    }
}

// ---- the countdown timer ----

TEST_F(Captions, TheTimerCountsDownWithItsSounds)
{
    QuizScreen quiz(env);
    CSprite* timer = quiz.Item(7, 0);
    // The digits are those of the whole seconds, cut off and not rounded: 9.98 shows 09. Only the
    // last two are shown, so 105 reads 05. 9.98 and 3.9 each sound a different tick; 109.5 reaches
    // a new second in silence, and 25.2 stays within the same one.
    const struct {
        float from, to;
        const char* sound; // null: none
        int32_t ones, tens;
    } cases[] = {
        {10.0f, 9.98f, "se/count_down1.adx", 9, 0},
        {4.0f, 3.9f, "se/count_down2.adx", 3, 0},
        {10.0f, 105.0f, nullptr, 5, 0},
        {110.0f, 109.5f, nullptr, 9, 0},
        {25.5f, 25.2f, nullptr, 5, 2},
    };
    for (const auto& c : cases) {
        quiz.Start(DSP_TIMER_99, Bits(c.from));
        env.Step(kLength + 1); // shown
        // The timer is shown by now, so only the sounds of the change are counted.
        env.Sounds().Clear();
        quiz.Change(DSP_TIMER_99, Bits(c.to));
        env.Step();
        for (const char* s : {"se/count_down1.adx", "se/count_down2.adx"}) {
            EXPECT_EQ(quiz.Plays(s), c.sound != nullptr && std::string(s) == c.sound ? 1 : 0) << c.to << " " << s;
        }
        EXPECT_EQ(CellOf(timer, 1), c.ones) << c.to;
        EXPECT_EQ(CellOf(timer, 2), c.tens) << c.to;
        env.Step();
        // Counts every logged sound, not just the two ticks: a second update with the same value
        // adds none.
        EXPECT_EQ(env.Sounds().Calls().size(), c.sound != nullptr ? 1u : 0u) << "once";
    }
    quiz.Change(DSP_TIMER_99, Bits(-1.0f));
    env.Step();
    // The close command is replaced by -2 once it has been taken.
    EXPECT_EQ(quiz.Word(DSP_TIMER_99), Bits(-2.0f));
    EXPECT_EQ(timer->GetClip(), 1);
    quiz.StepUntilIdle(DSP_TIMER_99);
    EXPECT_EQ(timer->IsVisible(), 0);
}

// ---- the explosion penalties ----

TEST_F(Captions, TheSharedExplosionGroupOutlivesOneSlotsStop)
{
    QuizScreen quiz(env);
    quiz.Start(DSP_MY_BAKUHA_PENALTY);
    quiz.Start(DSP_RIVAL_BAKUHA_PENALTY);
    CSpriteGroup* group = quiz.Mgr()->m_pExplosionGroup;
    ASSERT_NE(group, nullptr);
    // The own sprite, number 0, is hidden, but the group has to stay for the rival's sprite,
    // number 1.
    quiz.Stop(DSP_MY_BAKUHA_PENALTY);
    EXPECT_EQ(quiz.Mgr()->m_pExplosionGroup, group) << "the rival's runs on it";
    EXPECT_EQ(group->GetSprite(0)->IsVisible(), 0);
    EXPECT_EQ(group->GetSprite(1)->IsVisible(), 1);

    quiz.Start(DSP_MY_BAKUHA_PENALTY);
    const int32_t none[5] = {};
    // A paused slot does not keep the group alive. The own slot's stop frees it, and the rival's
    // slot finds no group when it is resumed.
    ScrDspMgr_Request(DSP_RIVAL_BAKUHA_PENALTY, SCRDSP_PAUSE, none);
    quiz.Stop(DSP_MY_BAKUHA_PENALTY);
    EXPECT_EQ(quiz.Mgr()->m_pExplosionGroup, nullptr) << "the rival's is paused";
    ScrDspMgr_Request(DSP_RIVAL_BAKUHA_PENALTY, SCRDSP_RESUME, none);
    env.Step();
    EXPECT_EQ(quiz.State(DSP_RIVAL_BAKUHA_PENALTY), 0) << "no group: it stops";
}

TEST_F(Captions, APenaltyWithoutItsBankStopsAtOnce)
{
    wzdev::QuizBankOptions o;
    // Gives the own penalty's movie only two clips, which is enough to make the display refuse to
    // run.
    o.clips["Wz_Quiz_Explosion_MyBakuhaPenalty"] = 2;
    QuizScreen quiz(env, o);
    wztest::StderrCapture log;
    // The start request itself is accepted and returns 1; the slot is idle again right after it.
    EXPECT_EQ(quiz.Start(DSP_MY_BAKUHA_PENALTY), 1);
    EXPECT_EQ(quiz.State(DSP_MY_BAKUHA_PENALTY), 0);
    EXPECT_TRUE(log.Contains("display 57 off"));
}

// ---- round end, genre captions ----

TEST_F(Captions, TheRoundEndChoosesItsTextByTheGoal)
{
    QuizScreen quiz(env);
    // Goal 45 picks item 0 with text cell 4, while 75 and 0 both pick item 1. Each item has its
    // own offset from the given height of 300: 151 up gives 149, 145 up gives 155.
    const struct {
        int32_t goal, item, text;
        float y;
    } cases[] = {{45, 0, 4, 300.0f - 151.0f}, {75, 1, -1, 300.0f - 145.0f}, {0, 1, -1, 300.0f - 145.0f}};
    for (const auto& c : cases) {
        // The slot still runs from the case before, so it is stopped before the next text is
        // chosen.
        quiz.Stop(DSP_STOREFIGHTING_ROUNDEND);
        quiz.Start(DSP_STOREFIGHTING_ROUNDEND, c.goal, 0.0f, 300.0f);
        CSprite* shown = quiz.Item(8, c.item);
        EXPECT_EQ(shown->IsVisible(), 1) << c.goal;
        EXPECT_EQ(quiz.Item(8, 1 - c.item)->IsVisible(), 0) << c.goal;
        if (c.text >= 0) {
            EXPECT_EQ(CellOf(shown, 1), c.text) << "clip 4 baked";
        }
        jbMatrix m;
        shown->GetMatrix(&m);
        EXPECT_EQ(m.m[13], c.y) << c.goal;
    }
    // One gong for each of the three starts.
    EXPECT_EQ(quiz.Plays("se/gong4.adx"), 3);
}

TEST_F(Captions, TheGoodGenreCaptionEmphasisesTheWeakOneCloses)
{
    QuizScreen quiz(env);
    for (int32_t kind : {0, 1}) {
        quiz.Start(DSP_MY_TOKUI_NIGATE, kind);
        CSprite* caption = quiz.Item(5, kind);
        // In the second turn the flag is still set from the first: the weak genre's start leaves
        // it alone, and no camera runs here to use it up.
        EXPECT_EQ(quiz.Mgr()->m_iMyTokuiShown, 1) << "set by the good genre's start";
        env.Step(kLength + 1);
        quiz.Change(DSP_MY_TOKUI_NIGATE, 1);
        env.Step();
        // The same change value does two things: the good genre's caption goes to clip 3, the weak
        // one's to its closing clip 1. Both are over and hidden after one clip length.
        EXPECT_EQ(caption->GetClip(), kind == 0 ? 3 : 1) << kind;
        EXPECT_EQ(quiz.StepUntilIdle(DSP_MY_TOKUI_NIGATE), kLength) << kind;
        EXPECT_EQ(caption->IsVisible(), 0);
    }
}

// ---- the gauge and the number ----

TEST_F(Captions, TheGaugeShowsItsFractionsAndColour)
{
    QuizScreen quiz(env);
    static const float kShort[3] = {0.2f, 0.0f, 1.0f}, kSecond[3] = {0.5f, 0.3f, 1.0f}, kPlenty[3] = {0.8f, 0.0f, 1.0f};
    // The colour follows the first fraction: 0.2 takes colour 1, 0.5 colour 2 and 0.8 colour 0. A
    // null pointer stands for a full gauge in colour 0.
    const struct {
        const float* fill;
        float main;
        int32_t colour;
    } cases[] = {{kShort, 0.2f, 1}, {kSecond, 0.5f, 2}, {kPlenty, 0.8f, 0}, {nullptr, 1.0f, 0}};
    CSprite* main = quiz.Item(10, 2);
    for (const auto& c : cases) {
        ScrDspMgr_RequestP(DSP_QUIZ_TIME_BAR, SCRDSP_START, c.fill);
        // Checked before any step: the colour is set by the start itself.
        EXPECT_EQ(main->GetElementValues(0)->colour, wzdev::kQuizVariantColours[c.colour]);
        env.Step(kLength + 1);
        EXPECT_EQ(main->m_iDspState, 7);
        EXPECT_EQ(main->GetClip(), 3);
        // Clip 3 is used as a scale, not played: its frame is a hundred times the fraction, so 0.2
        // stands at frame 20.
        EXPECT_FLOAT_EQ(main->GetFrame(), 100.0f * c.main);
        EXPECT_FLOAT_EQ(main->GetElementValues(0)->scaleX, c.main) << "the fill";
    }
    // A negative first value is the close command.
    const float closing[3] = {-1.0f, 0.0f, 1.0f};
    ScrDspMgr_RequestP(DSP_QUIZ_TIME_BAR, SCRDSP_CHANGE, closing);
    EXPECT_EQ(quiz.StepUntilIdle(DSP_QUIZ_TIME_BAR), kLength + 1);
    EXPECT_EQ(quiz.Word(DSP_QUIZ_TIME_BAR), 0) << "the caller's triple is not kept";
}

TEST_F(Captions, TheNumberShowsItsDigitsAndKeepsItsLoopOnAChange)
{
    QuizScreen quiz(env);
    CSprite* number = quiz.Item(10, 3);
    quiz.Start(DSP_QUIZ_TIME_NUM, 1234);
    for (int32_t e = 1; e <= 4; e++) {
        // Element 1 is the ones digit. For 1234, element 1 shows 5 - 1 = 4 and element 4 shows 1.
        EXPECT_EQ(CellOf(number, e), 5 - e) << "ones first: 4, 3, 2, 1";
    }
    env.Step();
    EXPECT_EQ(number->GetClip(), 3) << "a number other than 0 leaves its entrance at once";
    env.Step(5);
    // Taken in the middle of the loop, so that a restart by either change below would show as a
    // smaller frame.
    const float frame = number->GetFrame();
    quiz.Change(DSP_QUIZ_TIME_NUM, 1234);
    env.Step();
    EXPECT_EQ(number->GetFrame(), frame + 1.0f) << "the same number: nothing";
    quiz.Change(DSP_QUIZ_TIME_NUM, 1233);
    env.Step();
    EXPECT_EQ(CellOf(number, 1), 3);
    // Two steps since the frame was taken, one for each change: the digit is replaced without
    // touching the clip.
    EXPECT_EQ(number->GetFrame(), frame + 2.0f) << "the loop goes on";
    quiz.Change(DSP_QUIZ_TIME_NUM, -1);
    EXPECT_EQ(quiz.StepUntilIdle(DSP_QUIZ_TIME_NUM), kLength + 1);
}

TEST_F(Captions, TheGaugeStandsAtTheWindowsAnchorWhenItHasNoPlaceOfItsOwn)
{
    QuizScreen quiz(env);
    quiz.Mgr()->m_pQuizWindow = new CQuizWindow(16);
    // Updated once before its anchor is read and before the number is placed by it.
    quiz.Mgr()->m_pQuizWindow->Update();
    float anchor[4] = {};
    quiz.Mgr()->m_pQuizWindow->GetAnchor(anchor);
    // Not only 0, 0 counts as having no place: 0.5, 0.5 is sent to the anchor as well, whereas
    // 300, 40 is used as given.
    const struct {
        float x, y;
        float wantX, wantY;
    } cases[] = {
        {0.0f, 0.0f, anchor[0], anchor[1]}, {0.5f, 0.5f, anchor[0], anchor[1]}, {300.0f, 40.0f, 300.0f, 40.0f}};
    for (const auto& c : cases) {
        quiz.Start(DSP_QUIZ_TIME_NUM, 5, c.x, c.y);
        env.Step();
        jbMatrix m;
        quiz.Item(10, 3)->GetMatrix(&m);
        EXPECT_EQ(m.m[12], c.wantX) << c.x;
        EXPECT_EQ(m.m[13], c.wantY) << c.x;
    }
}

// ---- the name plates and the markers ----

TEST_F(Captions, TheDetailPlatesAreBuiltAgainOnEachStartAndCloseTheirDetails)
{
    QuizScreen quiz(env);
    QuizScreen::LoadBank("nameplateV2_e"); // the game root's name-plate overlay keeps it loaded
    quiz.Start(DSP_NAMEPLATE_DETAIL_MY);
    CNamePlateV2* first = quiz.Mgr()->m_pNamePlate[0][0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_iKind, 8);
    EXPECT_EQ(first->m_iPriority, 5000);
    quiz.Start(DSP_NAMEPLATE_DETAIL_MY); // the first one is freed (the sanitizer sees a leak)
    // Read again from the manager, because the second start has freed the plate that first points
    // to.
    CNamePlateV2* plate = quiz.Mgr()->m_pNamePlate[0][0];
    env.Step(2); // built in the first frame, ready in the next
    EXPECT_EQ(plate->m_iDetailOpen, 1) << "opened once built";
    EXPECT_EQ(plate->m_lastPosition.x, 116.0f);
    quiz.Change(DSP_NAMEPLATE_DETAIL_MY, -2);
    env.Step();
    EXPECT_EQ(plate->m_iDetailOpen, 1) << "-2 is no change";
    // -1 closes the details only; the slot keeps running with its plate.
    quiz.Change(DSP_NAMEPLATE_DETAIL_MY, -1);
    env.Step();
    EXPECT_EQ(plate->m_iDetailOpen, 0);
    EXPECT_EQ(quiz.State(DSP_NAMEPLATE_DETAIL_MY), 1) << "the plate stays";
    quiz.Start(DSP_NAMEPLATE_DETAIL_RIVAL);
    env.Step();
    // The mirror of the own plate's place in a window 1024 wide: 1024 - 116 = 908.
    EXPECT_EQ(quiz.Mgr()->m_pNamePlate[0][1]->m_lastPosition.x, 908.0f);
}

TEST_F(Captions, TheMarkersThatShowNothing)
{
    QuizScreen quiz(env);
    // The request is accepted and returns 1 although the slot has stopped itself by the time it
    // returns. A change to the idle slot then returns 0.
    EXPECT_EQ(quiz.Start(DSP_STOP_ON_START), 1);
    EXPECT_EQ(quiz.State(DSP_STOP_ON_START), 0) << "stopped while it started";
    EXPECT_EQ(quiz.Change(DSP_STOP_ON_START, 3), 0);
    quiz.Start(DSP_STOP_ON_UPDATE);
    env.Step();
    EXPECT_EQ(quiz.State(DSP_STOP_ON_UPDATE), 0);
    // -1 stops this slot only after an update has seen another value. Started with -1 and sent -1
    // again, it runs on; after a 2 or a 5 was seen, the -1 ends it.
    const struct {
        int32_t start;
        bool seenFirst; // an update sees a value other than -1 before the -1
        int32_t state;
    } cases[] = {{-1, false, 1}, {-1, true, 0}, {5, false, 0}};
    for (const auto& c : cases) {
        quiz.Start(DSP_HOLD_VALUE, c.start);
        if (c.seenFirst) {
            quiz.Change(DSP_HOLD_VALUE, 2);
            env.Step();
        } else if (c.start != -1) {
            // Lets one update see the starting value before the -1 replaces it.
            env.Step();
        }
        quiz.Change(DSP_HOLD_VALUE, -1);
        env.Step();
        EXPECT_EQ(quiz.State(DSP_HOLD_VALUE), c.state) << c.start << " " << c.seenFirst;
        // The first case leaves the slot running, so it is stopped before the next start.
        quiz.Stop(DSP_HOLD_VALUE);
    }
}

TEST_F(Captions, ThePressedButtonHoldsAndAPatternTextStopsTheChange)
{
    QuizScreen quiz(env);
    quiz.Start(DSP_BUTTON_NOSAVE, 0, 755.0f, 632.0f);
    CSprite* button = quiz.Item(9, 0);
    quiz.Change(DSP_BUTTON_NOSAVE, 1);
    // Five frames more than the pressed clip has, so a clip that looped or moved on would not
    // stand at frame 20.
    env.Step(kLength + 5);
    EXPECT_EQ(button->GetClip(), 3);
    EXPECT_EQ(button->GetFrame(), float(kLength)) << "held at its end";
    quiz.Change(DSP_BUTTON_NOSAVE, -1);
    EXPECT_EQ(quiz.StepUntilIdle(DSP_BUTTON_NOSAVE), kLength + 1);

    quiz.Start(DSP_FASTTECH_PATTERN_CHANGE);
    EXPECT_EQ(quiz.Plays("system_mirk/700000159.adx"), 1);
    quiz.Start(DSP_FASTTECH_PATTERN, 4);
    // The two texts share one group, and starting a pattern ends the change text.
    EXPECT_EQ(quiz.State(DSP_FASTTECH_PATTERN_CHANGE), 0) << "the change text gave way";
    CSprite* text = quiz.Mgr()->m_pFastTechGroup->GetSprite(3);
    EXPECT_EQ(CellOf(text, 1), 4) << "pattern 4";
    quiz.Start(DSP_FASTTECH_PATTERN_CHANGE);
    // The pattern's stop frees the group even though the change text was started after it. The
    // change text's next update finds no group and stops too.
    quiz.Stop(DSP_FASTTECH_PATTERN);
    EXPECT_EQ(quiz.Mgr()->m_pFastTechGroup, nullptr);
    env.Step();
    EXPECT_EQ(quiz.State(DSP_FASTTECH_PATTERN_CHANGE), 0) << "its group went: it stops";
    // The texts close by themselves after 120 frames.
    quiz.Start(DSP_FASTTECH_PATTERN, 1);
    // 120 frames shown, one update to begin the closing and 20 frames of it: 141.
    EXPECT_EQ(quiz.StepUntilIdle(DSP_FASTTECH_PATTERN), 121 + kLength);
}

} // namespace
