// storefightscene_test.cpp -- the store fight's waiting scene frame by frame: the waiting time from
// the six matching times, the count-down beeps, the "com" stop, the confirmation's YES by itself
// after 420 frames, SetMatchResult only from states 5 and 6, the docking and closing fade, and the
// restart a second shorter
#include "screens/notices/storefight/storefightscene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameparam/gameparam.h"
#include "screens/notices/storefight.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/storefightdata.h"

namespace {

class StoreFightSceneTest : public ::testing::Test {
protected:
    StoreFightSceneTest() : m_saved(g_pGameParam), m_params(std::make_unique<GameParam>())
    {
        wztest::SetFrameDelta(1.0f);
        GameParam_SetDefaults(m_params.get());
        for (int32_t i = 0; i < 6; ++i) {
            m_params->PartyJoinTimeOutShop_Tbl[0][i] = 10;
        }
        g_pGameParam = m_params.get();
        wzbank::Drive drive;
        wzdev::AddFlowBanks(&drive);
        wzdev::AddStoreFightBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        env.UseTouchAreas(wzdev::StoreFightTouchGroups());
    }
    ~StoreFightSceneTest() override
    {
        StoreFightScene_Delete();
        env.Step();
        g_pGameParam = m_saved;
    }
    CStoreFightScene* Scene()
    {
        StoreFightScene_Create(env.Controller());
        for (int i = 0; i < 300 && StoreFightScene_IsReady() == 0; ++i) {
            env.Step();
        }
        return StoreFightScene_Get();
    }
    int Until(int32_t state, int n = 5000)
    {
        int i = 0;
        while (StoreFightScene_Get()->m_Phase.Phase() != state && i < n) {
            env.Step();
            ++i;
        }
        return i;
    }
    std::vector<std::string> Beeps()
    {
        std::vector<std::string> v;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            if (c.path == "se/count_down1.adx" || c.path == "se/count_down2.adx") {
                v.push_back(c.path);
            }
        }
        return v;
    }
    int Sounds(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path;
        }
        return n;
    }
    wztest::ScreenEnv env;
    GameParam* m_saved;
    std::unique_ptr<GameParam> m_params;
};

TEST_F(StoreFightSceneTest, SixMatchingTimesOfTenSecondsCountDownWithTheBeeps)
{
    StoreFightScene_Create(env.Controller());
    EXPECT_FLOAT_EQ(StoreFightScene_GetCountDown(), (60.0f - 6.3f) * 60.0f); // 3222 frames
    CStoreFightScene* s = Scene();
    ASSERT_NE(s, nullptr);
    Until(2);
    const float start = StoreFightScene_GetCountDown();
    int frames = 0, counted = 0;
    while (StoreFightScene_IsWaiting() != 0 && frames < 4000) {
        const float before = StoreFightScene_GetCountDown();
        env.Step();
        ++frames;
        counted += StoreFightScene_GetCountDown() < before;
    }
    // It runs once the time display's entrance has ended, a frame each; the frame after it reached
    // 0 the button is pressed (touches are handled before the count), and that frame counts too.
    EXPECT_EQ(counted, int(std::ceil(start)) + 1);
    EXPECT_LE(StoreFightScene_GetCountDown(), 0.0f);
    // Whole seconds 10 ... 0 fell below the next-beep values 11 ... 1: 11 beeps, 4 and below the second sound.
    const std::vector<std::string> beeps = Beeps();
    ASSERT_EQ(beeps.size(), 11u);
    for (size_t i = 0; i < beeps.size(); ++i) {
        EXPECT_EQ(beeps[i], i < 7 ? "se/count_down1.adx" : "se/count_down2.adx") << i;
    }
    EXPECT_EQ(Sounds("se/20_Kettei.adx"), 1);
    env.Step(120);
    EXPECT_EQ(Sounds("se/20_Kettei.adx"), 1) << "pressed once";
    EXPECT_EQ(Beeps().size(), 11u) << "no beeps once waiting is over";
}

TEST_F(StoreFightSceneTest, TheComButtonStopsTheWaiting)
{
    Scene();
    Until(2);
    env.Touch(700, 620);
    env.Step();
    env.Release();
    EXPECT_EQ(StoreFightScene_IsWaiting(), 0);
    EXPECT_GT(StoreFightScene_GetCountDown(), 3000.0f);
}

// What the waiting scene says (tools/devdata/flowdata.h, storefightdata.h): the seeking text, the
// label of the time left with the whole seconds left in words right of it as they run, the COM
// button on its own ground, then on the chosen one once pressed; the confirmation's YES and NO.
TEST_F(StoreFightSceneTest, TheWaitingSceneSaysWhatItSeeksTheSecondsLeftAndWhatItsButtonsDo)
{
    CStoreFightScene* s = Scene();
    Until(2);
    env.Step(30); // the parts' entrances over
    const auto plate = [&](int32_t sprite, int32_t element = 0) {
        return wztest::CaptionOf(&s->m_Sprites[sprite], "storefight", "Wzv2_StoreFighting", element);
    };
    const auto words = [&](int32_t sprite, int32_t element = 0) {
        const wzdev::Caption* c = plate(sprite, element);
        return c != nullptr ? c->text : std::string("(no plate)");
    };
    EXPECT_EQ(words(SFSC_TEXT0), wzdev::kStoreFightSeekWords);
    EXPECT_EQ(words(SFSC_QUESTION), wzdev::kStoreFightTimeWords);
    for (int i = 0; i < 3; ++i, env.Step(60)) {
        const int seconds = int(StoreFightScene_GetCountDown() / 60.0f);
        EXPECT_EQ(words(SFSC_TIME, 1), std::to_string(seconds) + "秒") << "the time display's seconds";
    }
    EXPECT_EQ(words(SFSC_BUTTON), wzdev::kStoreFightComWords);
    ASSERT_NE(plate(SFSC_BUTTON), nullptr);
    EXPECT_EQ(plate(SFSC_BUTTON)->ground, wzdev::kStoreFightComGround);
    env.Click(820, 640);
    env.Step(5);
    EXPECT_EQ(StoreFightScene_IsWaiting(), 0);
    ASSERT_NE(plate(SFSC_BUTTON), nullptr);
    EXPECT_EQ(plate(SFSC_BUTTON)->ground, wzdev::kCaptionChosen) << "pressed";
    StoreFightScene_OpenConfirm();
    env.Step(30);
    EXPECT_EQ(words(SFSC_YES), wzdev::kStoreFightYesWords);
    EXPECT_EQ(words(SFSC_NO), wzdev::kStoreFightNoWords);
    // The confirmation's question on its window, black and seen: the rival's name (none here:
    // "対戦者") above "との対戦でよろしいですか？", about the window's text place.
    env.Texts().Clear();
    env.Step();
    const std::vector<FontPrintCall> prints = env.Texts().Prints();
    const auto printed = [&](const std::string& text, float dy) {
        for (const FontPrintCall& p : prints) {
            if (p.text == text && p.x == int32_t(wzdev::kStoreFightQuestionX) &&
                p.y == int32_t(wzdev::kStoreFightQuestionY + dy)) {
                return p.a > 0.5f && p.r == 0.0f && p.g == 0.0f && p.b == 0.0f;
            }
        }
        return false;
    };
    EXPECT_TRUE(printed("対戦者", -24.0f));
    EXPECT_TRUE(printed("との対戦でよろしいですか？", 20.0f));
}

TEST_F(StoreFightSceneTest, TheConfirmationAnswersYesByItselfAndOnlyAnswersMoveOn)
{
    CStoreFightScene* s = Scene();
    Until(2);
    StoreFightScene_SetMatchResult(1);
    EXPECT_EQ(s->m_Phase.Phase(), 2) << "no answer yet: nothing changes";
    StoreFightScene_OpenConfirm();
    EXPECT_EQ(StoreFightScene_IsWaiting(), 0);
    env.Step();
    ASSERT_EQ(s->m_Phase.Phase(), 4);
    EXPECT_EQ(Until(5), 421) << "YES after more than 420 frames";
    EXPECT_EQ(StoreFightScene_GetAnswer(), 1);
    StoreFightScene_SetMatchResult(1);
    EXPECT_EQ(s->m_Phase.Phase(), 7);
    EXPECT_EQ(Until(11), 22 + 31) << "the docking after more than 20 frames, the fade after more than 30";
    EXPECT_EQ(Sounds("se/Docking.adx"), 1);
    EXPECT_EQ(StoreFightMenu_GetPose(), 35) << "no menu: the pose is asked of none";
    int n = 0;
    while (StoreFightScene_IsFinished() == 0 && n < 200) {
        env.Step();
        ++n;
    }
    EXPECT_EQ(n, 61);
}

// The states one after another with the frames each holds: 0 more than 0, 1 more than 10, the
// waiting until the opponent is found, 3 at once, 4 more than 420 (no touch: YES), the YES until
// the match's answer, 7 more than 20 and 10 more than 30 after it (a state entered from outside
// counts the frame of its first step too), 11 more than 60 until it is finished.
TEST_F(StoreFightSceneTest, EachStateHoldsItsFramesFromTheOpeningToTheFade)
{
    wztest::PhaseRecorder phases;
    Scene();
    Until(SFSC_PHASE_WAITING);
    env.Step(5);
    StoreFightScene_OpenConfirm();
    Until(SFSC_PHASE_YES);
    env.Step(3);
    StoreFightScene_SetMatchResult(1);
    for (int n = 0; StoreFightScene_IsFinished() == 0 && n < 1000; ++n) {
        env.Step();
    }
    StoreFightScene_Restart(); // out of the fade, to see its frames
    env.Step(2);
    const wztest::PhaseCourse want = {{"open", 1 + 1},     {"opening", 10 + 1}, {"waiting", 5},
                                      {"confirm", 1},      {"ask", 420 + 1},    {"yes", 3},
                                      {"matched", 20 + 2}, {"docking", 30 + 1}, {"fade", 60 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CStoreFightScene"), want);
    EXPECT_EQ(Sounds("se/20_Kettei.adx"), 1) << "the YES by itself";
}

TEST_F(StoreFightSceneTest, NoDeclinesAndAFailedMatchEndsInStateEight)
{
    CStoreFightScene* s = Scene();
    Until(2);
    StoreFightScene_OpenConfirm();
    env.Step(2);
    env.Touch(600, 460); // "no"
    env.Step();
    env.Release();
    EXPECT_EQ(StoreFightScene_GetAnswer(), 2);
    EXPECT_EQ(s->m_Phase.Phase(), 6);
    StoreFightScene_SetMatchResult(1);
    EXPECT_EQ(s->m_Phase.Phase(), 8);
}

// The dialog's buttons by touch: YES sounds and shows its press as the time-out's YES does; NO sounds
// its cancel alone, no YES with it.
TEST_F(StoreFightSceneTest, EachDialogButtonByTouchGivesItsAnswerAndItsOwnSound)
{
    struct Case {
        float x;
        int32_t answer, state, kettei, cancel;
        int32_t pressed; // the sprite that plays its press (clip 3)
    };
    const Case cases[] = {{412, 1, 5, 1, 0, SFSC_YES}, {612, 2, 6, 0, 1, SFSC_NO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CStoreFightScene* s = Scene();
        Until(2);
        StoreFightScene_OpenConfirm();
        env.Step(2);
        env.Sounds().Clear();
        env.Touch(c.x, 460);
        env.Step();
        env.Release();
        EXPECT_EQ(StoreFightScene_GetAnswer(), c.answer);
        EXPECT_EQ(s->m_Phase.Phase(), c.state);
        EXPECT_EQ(Sounds("se/20_Kettei.adx"), c.kettei);
        EXPECT_EQ(Sounds("se/Cancel.adx"), c.cancel);
        EXPECT_EQ(s->m_Sprites[c.pressed].GetClip(), 3);
        EXPECT_NE(s->m_Sprites[c.pressed == SFSC_YES ? SFSC_NO : SFSC_YES].GetClip(), 3);
        StoreFightScene_Delete();
        env.Step();
    }
}

// Against the store's CPU the game flow takes the YES, lets 60 frames pass and deletes the scene
// (no SetMatchResult, no docking): the dialog has closed by then, and once the scene is deleted
// none of its sprites is drawn any more, so nothing of it stays over the match that follows.
TEST_F(StoreFightSceneTest, DeletedAfterTheCpusYesNothingOfTheSceneStays)
{
    CStoreFightScene* s = Scene();
    Until(2);
    StoreFightScene_OpenConfirm();
    Until(5);
    ASSERT_EQ(StoreFightScene_GetAnswer(), 1);
    const auto drawn = [&](int32_t first, int32_t last) {
        int n = 0;
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            n += c.sprite >= &s->m_Sprites[first] && c.sprite <= &s->m_Sprites[last];
        }
        return n;
    };
    env.Step(60);
    env.Sprites().Clear();
    env.Step();
    EXPECT_GT(drawn(SFSC_BASE, SFSC_BASE), 0) << "the waiting screen stands until the scene goes";
    EXPECT_EQ(drawn(SFSC_DIALOG, SFSC_NO), 0) << "the dialog has closed";
    StoreFightScene_Delete();
    EXPECT_EQ(StoreFightScene_Get(), nullptr);
    env.Sprites().Clear();
    env.Step(10);
    EXPECT_EQ(drawn(0, SFSC_SPRITES - 1), 0);
    EXPECT_EQ(env.Sprites().Calls().size(), 0u) << "nothing else of the scene is drawn";
}

TEST_F(StoreFightSceneTest, EachRestartTakesASecond)
{
    CStoreFightScene* s = Scene();
    const float start = StoreFightScene_GetCountDown();
    for (int k = 1; k <= 3; ++k) {
        StoreFightScene_Restart();
        EXPECT_FLOAT_EQ(StoreFightScene_GetCountDown(), start - 60.0f * float(k));
        EXPECT_EQ(s->m_Phase.Phase(), 0);
        EXPECT_EQ(StoreFightScene_IsReady(), 0) << "the layout is set up again";
        EXPECT_EQ(StoreFightScene_IsWaiting(), 1);
    }
    env.Step();
    EXPECT_EQ(StoreFightScene_IsReady(), 1);
}

} // namespace
