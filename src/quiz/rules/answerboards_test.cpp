// answerboards_test.cpp -- the turn survival, multiple-answer count and bluffing boards: the bluff's
// correct count by its draw, long questions filled past the 64th choice, and selections from other
// cabinets refused or cut
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "game/gamemgr.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "panelwriter.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/rules/internal/boards_testing.h"
#include "quiz/rules/tatoudoubt.h"
#include "quiz/rules/tatouturn.h"
#include "quiz/rules/tsumikasane.h"
#include "quizdata/question.h"
#include "resource/databank.h"

namespace {

using modes4ptest::FourEnv;

using rulestest::MakeQuestion;

// Supplies the global game parameters the boards use. The boards are made with new, get the mode
// as their parent task and are never deleted by the tests.
class AnswerBoards : public testing::Test {
protected:
    void SetUp() override { g_pGameParam = new GameParam(); }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
};

// Checks both sides of each limit: a draw of 45 gives 3 correct places, 46 to 80 gives 4, 81 to 96
// gives 5 and 97 gives 6.
TEST_F(AnswerBoards, BluffCorrectCountFollowsItsDrawAndTheQuestionsCorrectChoices)
{
    // The first draw of the seeded stream, taken here from the generator itself.
    const std::map<int32_t, int32_t> want = {{45, 3}, {46, 4}, {80, 4}, {81, 5}, {96, 5}, {97, 6}};
    std::map<int32_t, int32_t> seedOf;
    // Tries seeds until each wanted value has turned up as a first draw. This relies on the board
    // seeding the same way and using its first draw for the count. The upper bound ends the search
    // if a value never appears.
    for (int32_t seed = 1; seedOf.size() < want.size() && seed < 100000; seed++) {
        jbSetRandomSeed(uint64_t(int64_t(seed)));
        const int32_t r = int32_t(jbRandomInt(100));
        if (want.count(r) != 0 && seedOf.count(r) == 0) {
            seedOf[r] = seed;
        }
    }
    ASSERT_EQ(seedOf.size(), want.size());
    CQuizQuestion many, two;
    // Six correct choices are enough for the largest count, so the draw alone decides. The second
    // question has two, fewer than any draw asks for, so the cap decides.
    MakeQuestion(&many, 12, {0, 1, 2, 3, 4, 5});
    MakeQuestion(&two, 12, {3, 9});
    for (const auto& [r, count] : want) {
        auto* d = new CTatouDoubtSystem(m_env.Mode());
        d->SetQuestion(&many, seedOf[r], 0);
        EXPECT_EQ(d->m_iCorrectNum, count) << "draw " << r;
        EXPECT_EQ(d->GetCorrectNum(), count) << "draw " << r;
        auto* t = new CTatouDoubtSystem(m_env.Mode());
        t->SetQuestion(&two, seedOf[r], 0);
        EXPECT_EQ(t->m_iCorrectNum, 2) << "two correct choices: two correct places, draw " << r;
        EXPECT_EQ(t->GetCorrectNum(), 2);
    }
}

TEST_F(AnswerBoards, LongQuestionsOfferChoicesBeyondTheSixtyFourth)
{
    // Every correct choice sits at 70 or later.
    std::set<int32_t> late;
    // Choices 0 to 69 are all wrong, so a fill that reached only the first 64 would find no text
    // for its correct places.
    for (int32_t c = 70; c < 100; c++) {
        late.insert(c);
    }
    CQuizQuestion q;
    MakeQuestion(&q, 100, late);
    // Drops the first character of a choice text and reads the rest as the choice's index; 70 and
    // above are the correct ones.
    auto correctText = [](const char* text) { return std::stoi(std::string(text).substr(1)) >= 70; };
    auto* t = new CTatouTurnSystem(m_env.Mode());
    t->SetQuestion(&q, 17, 0);
    for (int32_t s = 0; s < t->m_iChoiceNum; s++) {
        EXPECT_EQ(correctText(t->m_Choice[s].m_szText), t->m_Choice[s].m_iCorrect != 0) << "turn " << s;
        // The stored index must agree with the flag as well as the text does, so an index cut to a
        // smaller range would show here.
        EXPECT_EQ(t->m_Choice[s].m_iChoiceIndex >= 70, t->m_Choice[s].m_iCorrect != 0) << "turn " << s;
    }
    auto* k = new CTsumikasaneSystem(m_env.Mode());
    k->SetQuestion(&q, 17, 0);
    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(&q, 17, 0);
    // Three is the smallest count a draw gives, and thirty correct choices never cap it.
    EXPECT_GE(d->m_iCorrectNum, 3);
    for (int32_t s = 0; s < k->m_iChoiceNum; s++) {
        EXPECT_EQ(correctText(k->m_Choice[s].m_szText), k->m_Choice[s].m_iCorrect != 0) << "count " << s;
    }
    for (int32_t s = 0; s < d->m_iChoiceNum; s++) {
        EXPECT_EQ(correctText(d->m_Choice[s].m_szText), d->m_Choice[s].m_iCorrect != 0) << "bluff " << s;
    }
}

TEST_F(AnswerBoards, SelectionsFromOtherCabinetsAreRefusedOrCut)
{
    auto* t = new CTatouTurnSystem(m_env.Mode());
    t->SetQuestion(nullptr, 1, 1);
    // Makes member 2 the turn member, whose missing pick Judge has to cope with below.
    t->SetTurn(2);
    for (int32_t bad : {-1, 9, 100, -8}) {
        t->SetSelectID(2, bad);
        // A refused value must leave the member undecided, not store a substitute.
        EXPECT_EQ(t->GetSelectID(2), -1) << bad;
    }
    EXPECT_EQ(t->CountRemaining(-1), 8) << "no slot opened by a refused value";
    t->Judge();
    EXPECT_EQ(t->m_iResult[2], 3) << "an undecided turn member reads no slot";
    t->SetSelectID(2, 7);
    EXPECT_EQ(t->GetSelectID(2), 7);
    // Every slot opened: no drop rate to divide out, so no drop, and slot 0.
    for (auto& c : t->m_Choice) {
        c.m_iOpened = 1;
    }
    // Repeated, because a pick that depends on a draw could be 0 once by chance.
    for (int32_t k = 0; k < 5; k++) {
        EXPECT_EQ(t->GetCPUSelectID(3), 0);
    }

    auto* k = new CTsumikasaneSystem(m_env.Mode());
    k->SetQuestion(nullptr, 1, 1); // ten places
    const struct {
        int32_t sent, kept;
    } masks[] = {{0x7FFF, 0x3FF}, {0x401, 0x1}, {0x400, 0}, {-1, -1}, {0x15, 0x15}};
    for (const auto& m : masks) {
        // Back to undecided before each row, so the value read can't be left over from the row
        // before.
        k->m_iSelectID[1] = -1;
        k->SetSelectID(1, m.sent);
        EXPECT_EQ(k->GetSelectID(1), m.kept) << m.sent;
    }
    // The last mask kept is 0x15, places 0, 2 and 4, and all three are correct in the tutorial.
    EXPECT_EQ(k->GetCorrectCount(1, 0), 3);

    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(nullptr, 1, 1); // six places
    // 0x1C1 has bits 0, 6, 7 and 8. Six places keep bits 0 to 5, so only bit 0 remains.
    d->SetSelectID(1, 0x1C1);
    EXPECT_EQ(d->GetSelectID(1), 0x1);
    // A doubt names one of four members, so 4 is the first value too high.
    for (int32_t bad : {-1, 4, 99}) {
        d->SetDoubtSelectID(1, bad);
        EXPECT_EQ(d->GetDoubtSelectID(1), -1) << bad;
    }
    d->SetDoubtSelectID(1, 3);
    EXPECT_EQ(d->GetDoubtSelectID(1), 3);
}

} // namespace

// ---- the turn survival board, frame by frame
namespace {

// Adds the board's sprite group to the panels. It must be loaded before a board is created, or
// there is nothing to build the sprites from.
class TurnBoard : public testing::Test {
protected:
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        rulestest::LoadGroup(m_env.Panels().Screen(), "quiz_v2_tatou_turn", "quiz_v2_tatou_turn/PXC/Wzv2_Quiz_Survival",
                             "quiz_v2_tatou_turn/PXA/Wzv2_Quiz_Survival_",
                             {"Base", "Pos", "Button", "OriruButton", "Wait", "AnswerNum", "Arrow", "YouTurn",
                              "TextWindow", "End", "BounsChance", "Black"});
    }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    // One frame with the finger down and one with it up, so the next tap starts as a new touch.
    void Tap(float x, float y)
    {
        m_env.Panels().Touch(x, y);
        m_env.Step();
        m_env.Panels().Untouch();
        m_env.Step();
    }
    // Places run in two columns, left to right and then down: place 5 is column 1, row 2. The 10
    // moves the point inside the place's corner.
    static float PlaceX(int32_t i) { return float(QuizPack::FOURP_PLACE_X + QuizPack::FOURP_PLACE_DX * (i % 2) + 10); }
    static float PlaceY(int32_t i) { return float(QuizPack::FOURP_PLACE_Y + QuizPack::FOURP_PLACE_DY * (i / 2) + 10); }
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
};

TEST_F(TurnBoard, OpenedSlotsAndTheTutorialIgnoreTouches)
{
    CQuizQuestion q;
    MakeQuestion(&q, 8, {0, 1, 2, 3});
    auto* t = new CTatouTurnSystem(m_env.Mode());
    // Without loaded sprites the clip checks below would mean nothing, so the test stops here.
    ASSERT_EQ(t->m_iLoaded, 1);
    t->SetQuestion(&q, 9, 0);
    t->ShowBoard();
    t->m_Choice[3].m_iOpened = 1;
    t->StartTouch();
    Tap(PlaceX(3), PlaceY(3));
    EXPECT_EQ(t->GetSelectID(0), -1) << "an opened slot";
    // A refused touch must not use up the turn; the next tap still has to select.
    EXPECT_EQ(t->m_iTouchMode, 1) << "touch stays on";
    Tap(PlaceX(5), PlaceY(5));
    EXPECT_EQ(t->GetSelectID(0), 5);
    EXPECT_EQ(t->m_iTouchMode, 0);
    EXPECT_EQ(t->m_sprButton[5].GetClip(), 3) << "pressed, then selected";
    EXPECT_EQ(t->m_sprButton[5].GetNextClip(), 4);
    EXPECT_EQ(t->m_sprDropButton.GetClip(), 4) << "the drop button refused";
    // Gives the pressed clip time to end, so that the queued clip 4 takes over.
    m_env.Step(60);
    EXPECT_EQ(t->m_sprButton[5].GetClip(), 4);
    t->SetTurn(1);
    EXPECT_EQ(t->m_sprButton[5].GetClip(), 5) << "the next turn shows it used up";
    EXPECT_EQ(t->m_sprDropButton.GetClip(), 2);

    auto* tut = new CTatouTurnSystem(m_env.Mode());
    tut->SetQuestion(nullptr, 1, 1);
    tut->StartTouch();
    Tap(PlaceX(0), PlaceY(0));
    EXPECT_EQ(tut->GetSelectID(0), -1) << "tutorial";
}

TEST_F(TurnBoard, EndBannerFrameAndBlinkingButtons)
{
    auto* t = new CTatouTurnSystem(m_env.Mode());
    t->SetQuestion(nullptr, 1, 1); // 0, 2, 4, 6 correct
    t->ShowBoard();
    // Opens every correct slot, so the first banner is decided with none left.
    for (int32_t s : {0, 2, 4, 6}) {
        t->m_Choice[s].m_iOpened = 1;
    }
    t->SetSelectID(1, CTatouTurnSystem::DROP);
    t->SetSelectID(2, CTatouTurnSystem::DROP);
    t->ShowEnd();
    // A probe clip c moves only element c, to x = frame.
    EXPECT_FLOAT_EQ(t->m_sprEnd.GetElementValues(3)->x, 0.0f) << "two out, no correct slot left";
    // Closes one correct slot again; the two drops stay, so the banner changes for this reason
    // alone.
    t->m_Choice[6].m_iOpened = 0;
    t->ShowEnd();
    EXPECT_FLOAT_EQ(t->m_sprEnd.GetElementValues(3)->x, 2.0f) << "a correct slot left";
    t->SetSelectID(0, CTatouTurnSystem::DROP);
    t->SetSelectID(3, CTatouTurnSystem::DROP);
    t->ShowEnd();
    EXPECT_FLOAT_EQ(t->m_sprEnd.GetElementValues(3)->x, 1.0f) << "all four out";
    // One hit sound for each of the three ShowEnd calls.
    EXPECT_EQ(m_env.Panels().Played("se/Hitting.adx").size(), 3u);
    EXPECT_TRUE(t->m_sprBlack[1].IsVisible()) << "a dropped seat blacked out";

    t->m_fBlinkFrame = 0.0f;
    // Button 1 is put into the selected clip by hand, while button 0 stays idle; both must follow
    // the shared blink counter.
    t->m_sprButton[1].SetClip(4);
    m_env.Step(30);
    EXPECT_FLOAT_EQ(t->m_fBlinkFrame, 30.0f);
    EXPECT_FLOAT_EQ(t->m_sprButton[0].GetFrame(), t->m_sprButton[1].GetFrame()) << "idle and selected in step";
    // 30 + 71 = 101 frames, the first count past 100.
    m_env.Step(71);
    EXPECT_FLOAT_EQ(t->m_fBlinkFrame, 0.0f) << "past 100 it starts again";
}

} // namespace

// ---- the bluffing board, frame by frame
namespace {

// Loads the bluffing board's own sprite group, again before any board is made.
class BluffBoard : public testing::Test {
protected:
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        rulestest::LoadGroup(m_env.Panels().Screen(), "quiz_tatou_doubt", "quiz_tatou_doubt/PXC/Wzv2_Quiz_Doubt4P",
                             "quiz_tatou_doubt/PXA/Wzv2_Quiz_Doubt4P_",
                             {"Base",      "text",       "Scoreboard", "Pos_Button",  "Button",      "ButtonEnd",
                              "Wait",      "WaitButton", "Pos_Answer", "Base_01",     "CountNumber", "AnswerWaku",
                              "maru",      "batu",       "NoButton",   "DoubtButton", "Answer4P",    "DoubtMark",
                              "TextTouch", "PointsUp",   "Judg",       "1st"});
    }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
};

TEST_F(BluffBoard, PointsDisplayShowsThreeASelectedButton)
{
    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(nullptr, 1, 1);
    d->StartSelect();
    // A probe clip c moves only element c, to x = frame: clip 3 the ones, clip 4 the tens.
    const struct {
        int32_t selected, ones, tens;
    } rows[] = {{3, 9, 0}, {4, 2, 1}};
    // Kept across the rows, so the second row adds just the fourth button to the three already
    // selected.
    int32_t on = 0;
    for (const auto& r : rows) {
        for (; on < r.selected; on++) {
            d->SetSelect(on);
        }
        d->UpdatePointsDisplay();
        EXPECT_FLOAT_EQ(d->m_sprPointsUp.GetElementValues(3)->x, float(r.ones)) << r.selected;
        EXPECT_FLOAT_EQ(d->m_sprPointsUp.GetElementValues(4)->x, float(r.tens)) << r.selected;
    }
    EXPECT_EQ(d->m_sprButton[0].GetClip(), 3) << "selected: pressed, then clip 4";
    EXPECT_EQ(d->m_sprDecide.GetClip(), 2) << "the decide button enabled";
}

TEST_F(BluffBoard, SeatBaseOpensOnceAndTheFocusStandsOnce)
{
    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(nullptr, 1, 1);
    d->ShowMemberAnswers(1);
    d->MoveFocus(0);
    // Long enough for the opening clips to finish, so any clip queued after them would show.
    m_env.Step(200);
    EXPECT_TRUE(d->m_sprSeatBase[1].IsVisible());
    EXPECT_EQ(d->m_sprSeatBase[1].GetClip(), 0) << "no standing loop queued after the opening";
    EXPECT_EQ(d->m_sprCountNumber[1].GetClip(), 2) << "the count opens into its loop";
    EXPECT_EQ(d->m_sprJudg.GetClip(), 2);
    EXPECT_EQ(d->m_sprJudg.GetLoop(), 0) << "the focus's standing clip plays once";
    d->MoveFocus(2);
    m_env.Step(200);
    EXPECT_EQ(d->m_sprJudg.GetClip(), 2);
    EXPECT_EQ(d->m_sprJudg.GetLoop(), 0);
}

TEST_F(BluffBoard, CaughtColumnFallsAfterSixtyFramesWithOneSound)
{
    auto* d = new CTatouDoubtSystem(m_env.Mode());
    d->SetQuestion(nullptr, 1, 1);
    // Sets the starting speed by hand, which makes the path exact. Negative y is upward.
    d->m_vCollapseSpeed[2][0] = {0.0f, -10.0f, 0.0f};
    const float y0 = d->m_vAnswerPos[2][0].y;
    const float y1 = d->m_vAnswerPos[2][1].y;
    EXPECT_FLOAT_EQ(y0 - y1, 25.0f) << "places 25 apart";
    d->m_iCollapse[2] = 1;
    m_env.Step(60);
    EXPECT_FLOAT_EQ(d->m_vAnswerPos[2][0].y, y0) << "still standing at 60 frames";
    EXPECT_TRUE(m_env.Panels().Played("se/kaito_kuzure2.adx").empty());
    m_env.Step();
    // Gravity adds 1 a frame before the move: -10 + 1 = -9. At that rate the answer is back at its
    // start after 19 frames, so 40 more frames leave it well below.
    EXPECT_FLOAT_EQ(d->m_vAnswerPos[2][0].y, y0 - 9.0f) << "first up: -10 plus a frame of gravity";
    m_env.Step(40);
    EXPECT_GT(d->m_vAnswerPos[2][0].y, y0) << "then down";
    EXPECT_EQ(m_env.Panels().Played("se/kaito_kuzure2.adx").size(), 1u);
    EXPECT_FLOAT_EQ(d->m_vAnswerPos[1][0].y, d->m_vAnswerPos[1][1].y + 25.0f) << "other columns stand";
}

TEST_F(BluffBoard, OnlyASoleLeaderAboveZeroGetsTheFirstMark)
{
    auto* d = new CTatouDoubtSystem(m_env.Mode());
    const struct {
        std::array<int32_t, 4> scores;
        int32_t seat; // -1: no mark
    } rows[] = {{{10, 30, 30, 0}, -1},
                {{0, 0, 0, 0}, -1},
                {{10, 40, 30, 0}, 1},
                {{50, 40, 30, 0}, 0},
                {{0, -10, -20, -30}, -1}}; // a lone highest score of 0: no mark
    for (const auto& r : rows) {
        for (int32_t m = 0; m < 4; m++) {
            m_env.SetScore(m, r.scores[size_t(m)]);
        }
        d->UpdateFirstMarks();
        // All rows use one board, so a mark from the row before must finish closing before
        // visibility is read.
        m_env.Step(200); // closings play out
        for (int32_t p = 0; p < 4; p++) {
            EXPECT_EQ(d->m_sprFirst[p].IsVisible() != 0, p == r.seat) << r.scores[0] << " " << r.scores[1] << " " << p;
        }
    }
}

} // namespace

// ---- the count stacking screen, frame by frame
namespace {

// Loads the stacking screen with chosen locator positions, so the tests can compare coordinates
// exactly.
class StackBoard : public testing::Test {
protected:
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        subtest::Places answer(18, {0.0f, 0.0f}), result(16, {0.0f, 0.0f});
        for (int32_t p = 0; p < 4; p++) {
            // The four stacks stand on locators 2, 7, 12 and 17, which is why 18 entries are
            // needed. Their x values are 150, 400, 650 and 900.
            answer[size_t(2 + 5 * p)] = {150.0f + 250.0f * float(p), 500.0f};
            result[size_t(p)] = kResult[p];
        }
        rulestest::LoadStackGroup(m_env.Panels().Screen(), {{"_Pos_Answer", answer}, {"_Pos_Result", result}});
    }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    static constexpr std::pair<float, float> kResult[4] = {{100, 600}, {300, 600}, {500, 600}, {700, 600}};
    FourEnv m_env{0, {1, 2, 3, 3}, 1};
};

TEST_F(StackBoard, WrongSecondMarkStopsTheStackWhichFallsSixtyFramesLater)
{
    auto* s = new CTsumikasaneSystem(m_env.Mode());
    s->SetQuestion(nullptr, 1, 1); // 0, 2, 4, 5, 6, 9 correct
    // Member 1 stacks 0 (three members), 1 (two, wrong), 2 (alone): circle, cross, nothing.
    const int32_t masks[4] = {0x3, 0x7, 0x1, 0};
    for (int32_t m = 0; m < 4; m++) {
        s->SetSelectID(m, masks[m]);
    }
    s->Judge();
    // The rest of the test counts on the wrong place 1 being second in member 1's stack, so it
    // stops here if the order differs.
    ASSERT_EQ(s->m_iStackOrder[1][1], 1);
    const float y0 = s->m_vStackPos[1][0].y;
    EXPECT_FLOAT_EQ(y0, 500.0f);
    // Level 2 lies two steps above the base: 500 - 2 x 25 = 450.
    EXPECT_FLOAT_EQ(s->m_vStackPos[1][2].y, 450.0f) << "25 a level";
    s->ShowStacks();
    for (int32_t level = 0; level < 3; level++) {
        // Each level is stacked before it is revealed; the cross at level 1 is what keeps level 2
        // from being stacked.
        s->StackStep(level);
        s->RevealStep(level);
        const bool circle = s->m_sprMaru[1][level].IsVisible(), cross = s->m_sprBatu[1][level].IsVisible();
        EXPECT_EQ(circle, level == 0) << level;
        EXPECT_EQ(cross, level == 1) << level;
    }
    EXPECT_EQ(s->m_iStackShown[1][2], 0) << "a stopped stack stacks no more";
    EXPECT_EQ(s->m_iStopped[1], 1);
    m_env.Step(60);
    EXPECT_FLOAT_EQ(s->m_vStackPos[1][0].y, y0) << "standing at 60 frames";
    m_env.Step(40);
    EXPECT_NE(s->m_vStackPos[1][0].y, y0) << "falling after";
    // Member 2 has one correct answer and no cross, so the fall must stay within the stopped
    // stacks.
    EXPECT_FLOAT_EQ(s->m_vStackPos[2][0].y, y0) << "a stack without a cross stands";
    // Members 0 and 1 both stopped: one collapse sound each.
    EXPECT_EQ(m_env.Panels().Played("se/kaito_kuzure2.adx").size(), 2u);
    const auto levels = m_env.Panels().Played("se/k_tsumiage1.adx");
    // Several members stack in the same step, yet this sound is heard once.
    EXPECT_EQ(levels.size(), 1u) << "one stacking sound a level";
}

TEST_F(StackBoard, ResultNumbersLandInTwentyFramesOnTheirPlaces)
{
    auto* s = new CTsumikasaneSystem(m_env.Mode());
    s->SetQuestion(nullptr, 1, 1);
    for (int32_t m = 0; m < 4; m++) {
        // 0x5 is places 0 and 2, both correct, so all four stacks reach two levels without a
        // cross.
        s->SetSelectID(m, 0x5);
    }
    s->Judge();
    for (int32_t level = 0; level < 2; level++) {
        s->StackStep(level);
        s->RevealStep(level);
    }
    // The numbers come after the stacking, so each of the four members must be finished first.
    ASSERT_EQ(s->CountFinished(), 4);
    s->ShowResultNumbers();
    // The top of a two-level stack is one step above the base: 500 - 25 = 475.
    EXPECT_FLOAT_EQ(s->m_vResultPos[2].y, 475.0f) << "from the stack's top";
    s->PopResultNumbers();
    int frames = 0;
    // Asks before each step whether the numbers have landed, so frames counts the steps needed.
    // The limit of 100 ends the loop if they never land.
    while (!s->MoveResultNumbers() && frames < 100) {
        m_env.Step();
        frames++;
    }
    EXPECT_EQ(frames, 20);
    for (int32_t p = 0; p < 4; p++) {
        EXPECT_FLOAT_EQ(s->m_vResultPos[p].x, kResult[p].first) << p;
        EXPECT_FLOAT_EQ(s->m_vResultPos[p].y, kResult[p].second) << p;
    }
}

} // namespace
