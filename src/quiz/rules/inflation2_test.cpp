// inflation2_test.cpp -- the ordering system's screen frame by frame: the gap buttons of a stage
// and the own touch, the CPU's three bands, the reveal rows (one shared row, two rows, both timed
// out) and the 20-frame move, judging a time-out silently, and the perfect bonus paid only when
// shown
#include "quiz/rules/inflation2.h"

#include <gtest/gtest.h>

#include <string>

#include "game/gamemgr.h"
#include "game/gamemgr_testing.h"
#include "graphicscore/jbrandom.h"
#include "quiz/panels/panels_testing.h"
#include "quizdata/question.h"
#include "render/sprites/sprite.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/ruleboardsdata.h"

namespace {

// Runs the ordering system through its free functions inside a panel environment. The question's
// twelve choices are named after their numbers, and each test goes to a stage with ToStage, then
// acts by tap or call and reads the outcome from sprites, sounds, scores or View.
class Inflation2ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive banks;
        wzdev::AddRuleBoardBanks(&banks);
        wzdev::AddQuizScreenBanks(&banks);
        m_env.UseBanks(banks);
        m_q.SetChoiceCount(12);
        for (int32_t i = 0; i < 12; i++) {
            m_q.GetChoice(i)->SetText(("c" + std::to_string(i)).c_str());
        }
        Inflation2System_Create(m_env.Mode());
    }
    void TearDown() override
    {
        Inflation2System_Delete();
        m_env.Step();
    }
    // The stage's column set up (stages from 0 up to stage).
    void ToStage(int32_t stage, int32_t sample = 0)
    {
        Inflation2System_SetQuestion(sample ? nullptr : &m_q, 77, sample);
        for (int32_t s = 0; s <= stage; s++) {
            Inflation2System_NextStage();
        }
    }
    // Counts over all calls recorded so far, so a test that checks for silence compares with an
    // earlier count.
    int32_t Played(const std::string& path)
    {
        int32_t n = 0;
        for (const SoundPlayCall& c : m_env.Screen().Sounds().Calls()) {
            n += c.path == path ? 1 : 0;
        }
        return n;
    }
    Inflation2View View()
    {
        // Zeroed first, because Inflation2System_View may return without filling it.
        Inflation2View v{};
        Inflation2System_View(&v);
        return v;
    }
    paneltest::PanelEnv m_env;
    gametest::ScopedGameMgr m_game;
    CQuizQuestion m_q;
};

TEST_F(Inflation2ScreenTest, AStageShowsOneGapButtonFewerThanItsCardsAndTheOwnTouchPicksOnce)
{
    // The loop ends on stage 3, and the rectangle and touch checks after it use that stage's six
    // cards.
    for (int32_t stage : {0, 3}) {
        ToStage(stage);
        EXPECT_EQ(Inflation2System_GetCardNum(), stage + 3);
        Inflation2System_ShowButtons();
        for (int32_t g = 0; g < 6; g++) {
            EXPECT_EQ(Inflation2System_Sprite(INF2_SPR_BUTTON, g)->IsVisible(), g < stage + 2 ? 1 : 0)
                << stage << " gap " << g;
        }
    }
    // Gap 1 of stage 3: its rectangle stands 64 pixels below gap 0's, left of the column.
    float r0[4], r1[4];
    Inflation2System_GapRect(0, r0);
    Inflation2System_GapRect(1, r1);
    EXPECT_FLOAT_EQ(r0[0], wzdev::kInflationAnchorX - 370.0f);
    // Six cards give five gaps, so gap 0 stands 32 * 4 above the anchor and its rectangle starts
    // 25 higher still.
    EXPECT_FLOAT_EQ(r0[1], wzdev::kInflationAnchorY - 32.0f * 4 - 25.0f);
    EXPECT_FLOAT_EQ(r1[1] - r0[1], 64.0f);
    m_env.Tap((r1[0] + r1[2]) / 2, (r1[1] + r1[3]) / 2);
    EXPECT_EQ(Inflation2System_GetSelect(0), 1);
    EXPECT_EQ(Inflation2System_Sprite(INF2_SPR_BUTTON, 1)->GetClip(), 4) << "the decided look";
    EXPECT_EQ(Inflation2System_Sprite(INF2_SPR_WAIT)->IsVisible(), 1);
    EXPECT_EQ(View().inputEnable, 0);
    // The first pick closed the input, so a tap on another gap must leave the selection at 1.
    m_env.Tap((r0[0] + r0[2]) / 2, (r0[1] + r0[3]) / 2);
    EXPECT_EQ(Inflation2System_GetSelect(0), 1) << "no second pick";
    // The sample takes no touch.
    ToStage(0, 1);
    Inflation2System_ShowButtons();
    Inflation2System_GapRect(0, r0);
    m_env.Tap((r0[0] + r0[2]) / 2, (r0[1] + r0[3]) / 2);
    // Still the -1 that NextStage wrote, although ShowButtons had opened the input.
    EXPECT_EQ(Inflation2System_GetSelect(0), -1);
    EXPECT_EQ(View().answer, 0) << "宮城 between 北海道 and 東京";
}

TEST_F(Inflation2ScreenTest, TheCpuIsRightNinetyFivePercentAtFirstThenByItsThreeBands)
{
    ToStage(0);
    EXPECT_EQ(View().correctRate, 95) << "whatever its parameters";
    ToStage(2); // five cards: gaps 0-3
    // Has to follow ToStage, since setting up a stage computes the rates anew. The draws 0-59 are
    // now right, 60-89 wrong and 90-99 any gap.
    Inflation2System_SetCpuRates(60, 30);
    const int32_t answer = View().answer;
    int32_t bands[3] = {};
    for (int32_t seed = 0; seed < 300; seed++) {
        // The draws replayed: r, then the band's pick.
        jbSetRandomSeed(uint64_t(seed));
        const int32_t r = int32_t(jbRandomInt(100));
        // The second draw's bound depends on the band: one right gap, three wrong ones, or all
        // four. Seeding again before DecideCpu makes it see the same two numbers, so a changed
        // order or bound of its draws fails here.
        const int32_t second = int32_t(jbRandomInt(r < 60 ? 1 : r < 90 ? 3 : 4));
        jbSetRandomSeed(uint64_t(seed));
        Inflation2System_DecideCpu();
        const int32_t got = Inflation2System_GetSelect(1);
        if (r < 60) {
            EXPECT_EQ(got, answer) << r;
        } else if (r < 90) {
            // Turns the draw into a gap by skipping the answer: with answer 1 and second = 1, gap
            // 0 is counted, gap 1 skipped and gap 2 expected.
            int32_t k = second, expect = -1;
            for (int32_t g = 0; g < 4 && expect < 0; g++) {
                if (g != answer && k-- == 0) {
                    expect = g;
                }
            }
            EXPECT_EQ(got, expect) << r;
        } else {
            EXPECT_EQ(got, second) << r << ": any gap";
        }
        bands[r < 60 ? 0 : r < 90 ? 1 : 2]++;
    }
    // Each band must have come up at least once, otherwise its checks above would have proved
    // nothing.
    EXPECT_GT(bands[0], 0);
    EXPECT_GT(bands[1], 0);
    EXPECT_GT(bands[2], 0);
}

TEST_F(Inflation2ScreenTest, RevealRowsShareOneRowForOneGapAndSendBothTimeOutsOffScreen)
{
    const float y0 = wzdev::kInflationAnchorY;
    // Three cards and one shared marker row make four rows, centred by 25 * 3; two different gaps
    // make five rows, centred by 25 * 4. In the two-gap case the own marker takes row 1 and the
    // card after it row 2, so the rival's lands on row 3. A side that timed out alone shares the
    // other's row.
    const struct {
        const char* what;
        int32_t own, rival;
        float ownY, rivalY;
    } cases[] = {
        // Stage 0 (three cards): the row before sorted position g + 1, rows 50 apart.
        {"both on gap 1", 1, 1, y0 + 50 * 2 - 25 * 3, y0 + 50 * 2 - 25 * 3},
        {"only the own side", 0, INFLATION2_TIMEOUT, y0 + 50 * 1 - 25 * 3, y0 + 50 * 1 - 25 * 3},
        {"two gaps", 0, 1, y0 + 50 * 1 - 25 * 4, y0 + 50 * 3 - 25 * 4},
        {"both timed out", INFLATION2_TIMEOUT, INFLATION2_TIMEOUT, -512.0f, -512.0f},
    };
    for (const auto& c : cases) {
        ToStage(0);
        Inflation2System_SetSelect(0, c.own);
        Inflation2System_SetSelect(1, c.rival);
        Inflation2System_RevealAnswers();
        Inflation2View v = View();
        EXPECT_FLOAT_EQ(v.markerY[0], c.ownY) << c.what;
        EXPECT_FLOAT_EQ(v.markerY[1], c.rivalY) << c.what;
        EXPECT_EQ(Inflation2System_Sprite(INF2_SPR_TAG, 0)->IsVisible(), c.own != INFLATION2_TIMEOUT) << c.what;
        EXPECT_EQ(Inflation2System_Sprite(INF2_SPR_COPY, 1)->IsVisible(), c.rival != INFLATION2_TIMEOUT) << c.what;
        // After 19 frames the move must still run; two more take it past its 20th.
        m_env.Step(19);
        EXPECT_EQ(View().moving, 1) << c.what;
        m_env.Step(2);
        EXPECT_EQ(View().moving, 0) << c.what << ": 20 frames";
    }
}

TEST_F(Inflation2ScreenTest, ATimedOutSideIsJudgedWrongWithoutTheWrongSoundOrClip)
{
    ToStage(0);
    Inflation2System_ShowButtons();
    Inflation2System_SelfTimeUp();
    EXPECT_EQ(Inflation2System_Sprite(INF2_SPR_TIMEOVER, 0)->IsVisible(), 1);
    // Taken after the time-out and before judging, so the later comparison isolates what Judge
    // plays.
    const int32_t zannen = Played("se/11_Zannen.adx");
    EXPECT_EQ(zannen, 1) << "at the time-out";
    const int32_t answer = View().answer;
    // The rival gets the right gap, which shows that one side's time-out does not affect the
    // other's result.
    Inflation2System_SetSelect(1, answer);
    Inflation2System_RevealAnswers();
    Inflation2System_Judge();
    EXPECT_EQ(Inflation2System_GetResult(0), 2);
    EXPECT_EQ(Inflation2System_GetResult(1), 1);
    EXPECT_EQ(Played("se/11_Zannen.adx"), zannen) << "no wrong sound for a time-out";
    EXPECT_EQ(Inflation2System_Sprite(INF2_SPR_BATU, 0)->IsVisible(), 1);
    EXPECT_EQ(Inflation2System_Sprite(INF2_SPR_MARU, 1)->IsVisible(), 1);
    for (int32_t g = 0; g < 6; g++) {
        EXPECT_NE(Inflation2System_Sprite(INF2_SPR_BUTTON, g)->GetClip(), 6) << g;
    }
}

TEST_F(Inflation2ScreenTest, ThePerfectBonusIsPaidOnlyWhenShown)
{
    ToStage(3);
    // Scores are compared with their starting values, so the test does not depend on what they
    // are.
    const int32_t before = GameMgr_GetMyScore(), rivalBefore = GameMgr_GetRivalScore();
    // Nothing has been shown yet, so neither score may move.
    Inflation2System_FadeOutPerfectBonus();
    EXPECT_EQ(GameMgr_GetMyScore(), before);
    EXPECT_EQ(GameMgr_GetRivalScore(), rivalBefore);
    Inflation2System_ShowPerfectBonus(1);
    EXPECT_EQ(View().bonusShown[1], 1);
    const CSprite* bonus = Inflation2System_Sprite(INF2_SPR_BONUS, 1);
    EXPECT_EQ(bonus->GetElementValues(1)->user[0], 5) << "the ones digit (its clip 3 at frame 5)";
    Inflation2System_FadeOutPerfectBonus();
    EXPECT_EQ(GameMgr_GetMyScore(), before);
    EXPECT_EQ(GameMgr_GetRivalScore(), rivalBefore + 5);
    m_env.Step(40);
    // The payment cleared the shown flag, so fading out again must not add another 5.
    Inflation2System_FadeOutPerfectBonus();
    EXPECT_EQ(GameMgr_GetRivalScore(), rivalBefore + 5) << "once";
}

TEST_F(Inflation2ScreenTest, QuestionsOfAHundredChoicesDrawOnlyFromTheFirstSixtyFour)
{
    CQuizQuestion big;
    big.SetChoiceCount(100);
    for (int32_t i = 0; i < 100; i++) {
        big.GetChoice(i)->SetText(("c" + std::to_string(i)).c_str());
    }
    // Choices 1 to 99 exist, but the used flags cover 64. Over eight seeds with seven cards each,
    // an uncapped draw would almost surely go past 63 at least once; the lower bound checks that
    // choice 0 is never drawn.
    for (int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        Inflation2System_SetQuestion(&big, seed, 0);
        const Inflation2View v = View();
        for (int32_t t = 0; t < INFLATION2_CARDS; t++) {
            EXPECT_GE(v.cardIndex[t], 1);
            EXPECT_LT(v.cardIndex[t], 64) << seed;
        }
    }
}

} // namespace
