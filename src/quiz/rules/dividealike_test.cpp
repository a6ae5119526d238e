// dividealike_test.cpp -- the divide-the-points screen frame by frame: the choice buttons' places,
// the share on the balls (doubled for a double-up) and their flight to the correct members' cards
#include "quiz/rules/dividealike.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <string>

#include "quiz/submgr/internal/submgr_testing.h"

namespace {

using subtest::SubEnv;

constexpr float kButtonsX = 300, kButtonsY = 250;
const subtest::Places kNull = {{0, 0}, {kButtonsX, kButtonsY}, {700, 600}};
const subtest::Places kCards = {{128, 520}, {384, 520}, {640, 520}, {896, 520}};
const subtest::Places kBallStarts = {{500, 150}, {512, 150}, {524, 150}, {536, 150}};

int32_t g_chances = 1;
int32_t Query(int32_t q, int32_t, int32_t) { return q == 40 ? g_chances : 0; }

class DivideScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        std::vector<std::string> anims;
        for (const char* n : {"Quiz_Yamawake_Base",
                              "Quiz_Yamawake_Null",
                              "Quiz_Yamawake_Button_Pass",
                              "Quiz_Yamawake_Button",
                              "Quiz_Yamawake_Wait",
                              "Quiz_Yamawake_Pos",
                              "Quiz_Yamawake_AnswerCard",
                              "Quiz_Yamawake_Maru",
                              "Quiz_Yamawake_Batu",
                              "Quiz_Yamawake_Scoreboard",
                              "Quiz_Yamawake_YamawakePoint_Null_new",
                              "Quiz_Yamawake_YamawakePoint_new",
                              "Quiz_Yamawake_YamawakePoint_Ball_new",
                              "Quiz_Yamawake_Yamawake_Mistake",
                              "Quiz_Yamawake_Button_Keep",
                              "Quiz_Yamawake_Button_Double",
                              "Quiz_Yamawake__Pos_Yamawake",
                              "Quiz_Yamawake_1st",
                              "Wzv2_Yamawake_chance",
                              "Wzv2_Yamawake_success",
                              "Wzv2_Yamawake_failure",
                              "Quiz_Yamawake_NanidoUp",
                              "Wzv2_Yamawake_Rule",
                              "Wzv2_Yamawake_Text_Begin",
                              "Wzv2_Yamawake_Text_Tokuten"}) {
            anims.push_back(std::string("quiz_divide/PXA/") + n);
        }
        subtest::AddGroup(&d, "quiz_divide", "quiz_divide/PXC/Wzv2_Quiz_Yamawake", anims,
                          {{"quiz_divide/PXA/Quiz_Yamawake_Null", kNull},
                           {"quiz_divide/PXA/Quiz_Yamawake_Pos", kCards},
                           {"quiz_divide/PXA/Quiz_Yamawake_YamawakePoint_Null_new", kBallStarts}});
        env.UseBanks(d);
        env.SetGame(6, 0, 0);
        QuizMgr_SetSubQuery(Query);
        g_chances = 1;
        m_board = new CDivideAlikeSystem(env.Env().Controller());
        m_board->m_iPoint = 20;
        m_board->SetQuestion(nullptr, 0, 1, 1); // "ウニ" (2) is right
    }
    void TearDown() override
    {
        m_board->Kill();
        QuizMgr_SetSubQuery(nullptr);
    }
    static void Translation(CSprite& s, float* x, float* y)
    {
        jbMatrix m;
        s.GetMatrix(&m);
        *x = m.m[12];
        *y = m.m[13];
    }
    SubEnv env;
    CDivideAlikeSystem* m_board = nullptr;
};

TEST_F(DivideScreen, TheChoiceButtonsTakeThePlacesOfTheirCount)
{
    const struct {
        int32_t choices;
        std::vector<std::pair<float, float>> offsets;
    } cases[] = {
        {3, {{0, 0}, {0, 79}, {0, 158}}},
        {4, {{0, 0}, {0, 64}, {0, 128}, {0, 192}}},
        {5, {{0, 0}, {290, 0}, {0, 79}, {290, 79}, {145, 158}}},
    };
    for (const auto& c : cases) {
        m_board->m_iChoiceNum = c.choices;
        m_board->ShowBase();
        m_board->LayoutButtons();
        for (int32_t i = 0; i < c.choices; i++) {
            float x = 0, y = 0;
            Translation(m_board->m_sprButton[i], &x, &y);
            EXPECT_FLOAT_EQ(x, kButtonsX + c.offsets[size_t(i)].first) << c.choices << " " << i;
            EXPECT_FLOAT_EQ(y, kButtonsY + c.offsets[size_t(i)].second) << c.choices << " " << i;
            EXPECT_EQ(m_board->m_sprButton[i].IsVisible(), 1);
        }
    }
}

TEST_F(DivideScreen, TwentyPointsAmongThreeAreSixABallThatFliesThirtyFiveFramesAndADoubleUpShowsTwelve)
{
    // Members 0, 1 and 3 right, 2 wrong; member 1 doubles.
    const int32_t picks[4] = {2, 2, 0, 2};
    for (int32_t m = 0; m < 4; m++) {
        m_board->SetSelectID(m, picks[m]);
        m_board->SetSelectDoubleUp(m, m == 1 ? 1 : 0);
    }
    m_board->Judge();
    m_board->SplitBalls();
    // A ball's share: the ones digit posed in clip 5, no tens digit below 10.
    auto digit = [&](int32_t ball, int32_t clip) { return m_board->m_sprBall[ball].GetElementValues(clip)->x; };
    for (int32_t k = 0; k < 3; k++) {
        EXPECT_EQ(m_board->m_sprBall[k].IsVisible(), 1) << k;
        EXPECT_FLOAT_EQ(digit(k, 5), 6.0f) << "20 / 3";
    }
    EXPECT_EQ(m_board->m_sprBall[3].IsVisible(), 0);
    // Ball k flies from its start to the card of the k-th right member: positions 0, 1, 3.
    const int32_t target[3] = {0, 1, 3};
    const struct {
        float t, px, py;
    } steps[] = {{0, 0, 0}, {17.5f, 0.5f, 0.25f}, {35, 1, 1}, {50, 1, 1}};
    for (const auto& s : steps) {
        m_board->MoveBalls(s.t);
        for (int32_t k = 0; k < 3; k++) {
            float x = 0, y = 0;
            Translation(m_board->m_sprBall[k], &x, &y);
            const auto& from = kBallStarts[size_t(k)];
            const auto& to = kCards[size_t(target[k])];
            EXPECT_NEAR(x, to.first * s.px + from.first * (1 - s.px), 0.01f) << s.t << " ball " << k;
            EXPECT_NEAR(y, to.second * s.py + from.second * (1 - s.py), 0.01f) << s.t << " ball " << k;
        }
    }
    EXPECT_EQ(m_board->UpdateDoubleUpEmblems(), 1);
    EXPECT_FLOAT_EQ(digit(1, 5), 2.0f) << "12: ones";
    EXPECT_FLOAT_EQ(digit(1, 6), 1.0f) << "12: tens";
    EXPECT_FLOAT_EQ(digit(0, 5), 6.0f) << "a keeping member's ball stays";
    EXPECT_EQ(m_board->m_sprBall[1].GetClip(), 3);
}

TEST_F(DivideScreen, TheBallSoundPlaysOnceAfterFourFramesAndNobodyRightSplitsNothing)
{
    for (int32_t m = 0; m < 4; m++) {
        m_board->SetSelectID(m, m == 0 ? 2 : 1);
    }
    m_board->Judge();
    m_board->SplitBalls();
    auto moves = [&] { return subtest::Played(env.Env()).size(); };
    const size_t before = moves();
    m_board->MoveBalls(4.0f);
    EXPECT_EQ(moves(), before) << "not yet at 4 frames";
    m_board->MoveBalls(4.5f);
    m_board->MoveBalls(9.0f);
    EXPECT_EQ(moves(), before + 1) << "once";

    auto* none = new CDivideAlikeSystem(env.Env().Controller());
    none->m_iPoint = 20;
    none->SetQuestion(nullptr, 0, 1, 1);
    for (int32_t m = 0; m < 4; m++) {
        none->SetSelectID(m, 1);
    }
    none->Judge();
    none->ShowPoints();
    const int32_t clip = none->m_sprPoint.GetClip();
    none->ShowSplit(1);
    EXPECT_EQ(none->m_sprPoint.GetClip(), clip) << "no right member: the display's clip stays";
    none->SplitBalls();
    for (CSprite& b : none->m_sprBall) {
        EXPECT_EQ(b.IsVisible(), 0);
    }
    none->Kill();
}

TEST_F(DivideScreen, TheSplitAnnouncesTheNumberOfRightMembersWithItsSound)
{
    struct Case {
        int32_t right;
        const char* sound;
        const char* voice; // null: none
    };
    const Case cases[] = {{1, "se/492_ball_shine.adx", "system_mirk/600000109.adx"},
                          {2, "se/490_ball_split.adx", "system_mirk/600000108.adx"},
                          {3, "se/490_ball_split.adx", "system_mirk/600000107.adx"},
                          {4, "se/490_ball_split.adx", "system_mirk/600000106.adx"}};
    for (const Case& c : cases) {
        for (int32_t m = 0; m < 4; m++) {
            m_board->m_iResult[m] = m < c.right ? 3 : 1;
        }
        for (const int32_t quiet : {0, 1}) {
            env.Env().Sounds().Clear();
            m_board->ShowSplit(quiet);
            const std::vector<std::string> want =
                quiet ? std::vector<std::string>{c.sound} : std::vector<std::string>{c.sound, c.voice};
            EXPECT_EQ(subtest::Played(env.Env()), want) << c.right << " right, quiet " << quiet;
        }
    }
}

TEST_F(DivideScreen, WithoutDoubleUpsLeftOnlyTheDoubleButtonStandsInItsSpentLook)
{
    const struct {
        int32_t chances;
        int32_t keepShown;
    } cases[] = {{1, 1}, {0, 0}};
    for (const auto& c : cases) {
        g_chances = c.chances;
        m_board->ShowBase();
        EXPECT_EQ(m_board->m_sprDoubleUp[0].IsVisible(), c.keepShown) << c.chances;
        EXPECT_EQ(m_board->m_sprDoubleUp[1].IsVisible(), 1) << c.chances;
        EXPECT_EQ(m_board->m_sprDoubleUp[1].GetClip(), 0) << "standing";
    }
}

} // namespace
