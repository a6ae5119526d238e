// chrselect_test.cpp -- the character select frame by frame on the screen kit with the development
// data's "v2_select" and touch groups: the guest's boy or girl (touched, or the time-up's boy), the
// count-down's sounds, the guest record and the next sequence; the card modes' input delays, the
// decide, yes and no buttons and the record stored on the card image
#include "displays/chara/chrselect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "displays/chara/chara_testing.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume.h"
#include "game/cgame.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/chrselectdata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class ChrSelectScreen : public testing::Test {
protected:
    ChrSelectScreen()
    {
        wzbank::Drive d;
        wzdev::AddWidgetBanks(&d);
        wzdev::AddChrSelectBanks(&d);
        wzdev::AddCharaTrunkScenes(&d);
        env.UseBanks(d);
        env.UseDevices();
        env.UseTouchAreas(wzdev::ChrSelectTouchGroups());
        env.UseAnimation();
    }
    void Start(int32_t mode, bool cardUser = false)
    {
        wztest::GameState state;
        state.sequence = GAMESEQ_CHRSELECT;
        state.ownName = "GUEST";
        env.UseGame(state);
        g_pGame->m_ICCardUser = cardUser ? 1 : 0;
        // The game's start made its card mode; this game is past it.
        for (PnTask* t = g_pGame->GetFirstChild(); t != nullptr; t = t->GetNext()) {
            t->Kill();
        }
        env.Step();
        ChrTrunkMgr_Create(g_pGame, 0);
        ChrSelect_Create(g_pGame, mode);
        ASSERT_NE(ChrSelect_Get(), nullptr);
    }
    CChrSelect& S() { return *ChrSelect_Get(); }
    // Frames until the state is reached (at most n); false when it is not.
    // The own player's card record is the default record i.
    bool OwnIs(int32_t i) const
    {
        const CICCardChrData d = chratest::Default(i);
        return std::memcmp(&OwnRecord(), &d, sizeof d) == 0;
    }
    bool StepTo(int32_t state, int n = 2400)
    {
        for (int i = 0; i < n && ChrSelect_Get() != nullptr && S().m_iState != state; ++i) {
            env.Step();
        }
        return ChrSelect_Get() != nullptr && S().m_iState == state;
    }
    void TouchAt(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step();
    }
    // The mouse's click, as a player at the window touches: a tap held a frame (ScreenEnv::Click).
    void ClickAt(float x, float y)
    {
        env.Click(x, y);
        env.Step(3);
    }
    void ClickButton(int32_t i) { ClickAt(wzdev::ChrSelectButtonX(i), wzdev::ChrSelectButtonY(i)); }
    void ClickDecide() { ClickAt(wzdev::kChrSelectDecideX, wzdev::kChrSelectDecideY); }
    int Played(const char* path)
    {
        const auto& calls = env.Sounds().Calls();
        return int(std::count_if(calls.begin(), calls.end(), [&](const SoundPlayCall& c) { return c.path == path; }));
    }
    int32_t Next() const { return g_pGame->m_NextSequence; }
    // The caption plate sprite i of the screen's group shows (tools/devdata/chrselectdata.h).
    const wzdev::Caption* Plate(int32_t i)
    {
        return wztest::CaptionOf(S().m_Sprites.GetSprite(i), "v2_select", "Wzv2_Select_All");
    }
    // Its words, and whether it is on the chosen or the off ground.
    std::string Words(int32_t i)
    {
        const wzdev::Caption* c = Plate(i);
        return c != nullptr ? c->text : "(no plate)";
    }
    uint32_t Ground(int32_t i)
    {
        const wzdev::Caption* c = Plate(i);
        return c != nullptr ? c->ground : 0u;
    }
    const CICCardChrData& OwnRecord() const { return g_pGame->m_MyPlayerData.m_ICCardData.m_ICChrData; }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

// ---- the guest (mode 0): a touch held two frames, and a click

TEST_F(ChrSelectScreen, TheGuestWhoTouchesNothingGetsTheBoyAfterThirtySecondsWithTheCountDown)
{
    Start(0);
    ASSERT_TRUE(StepTo(3, 200)) << "the boy and the girl shown, waiting for a touch";
    ASSERT_NE(ChrTrunkMgr_Get(0), nullptr);
    EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iMomentum, 11) << "the trunk greets the two avatars";
    EXPECT_EQ(Played("system_mirk/400000001.adx"), 1);
    EXPECT_EQ(Played("se/390_modetv_in.adx"), 1);
    ASSERT_TRUE(StepTo(11, 1900)) << "time up";
    EXPECT_NEAR(S().m_fTimeLeft, 0.0f, 0.001f);
    EXPECT_EQ(Played("se/count_down1.adx"), 7) << "9 ... 3";
    EXPECT_EQ(Played("se/count_down2.adx"), 4) << "2, 1, 0 and the end";
    EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iMomentum, 12) << "the boy taken";
    ASSERT_TRUE(StepTo(13, 100)) << "no card: the end's wait";
    EXPECT_EQ(OwnIs(0), true) << "the boy's record";
    EXPECT_EQ(S().m_iPlayerWritten, 1);
    EXPECT_EQ(Next(), 0);
    env.Step(61);
    EXPECT_EQ(Next(), GAMESEQ_INFORMATION);
}

TEST_F(ChrSelectScreen, TheGuestWhoTouchesTheGirlIsWelcomedAndPlaysHer)
{
    Start(0);
    ASSERT_TRUE(StepTo(3, 200));
    // Before the touch both plates say what they are, on their own grounds, and the TV asks for one.
    EXPECT_EQ(Words(CHRSELECT_BOY), wzdev::kChrSelectBoyWords);
    EXPECT_EQ(Ground(CHRSELECT_BOY), wzdev::kChrSelectMaleGround);
    EXPECT_EQ(Words(CHRSELECT_GIRL), wzdev::kChrSelectGirlWords);
    EXPECT_EQ(Ground(CHRSELECT_GIRL), wzdev::kChrSelectFemaleGround);
    EXPECT_EQ(Words(CHRSELECT_NOIC_TV), wzdev::kChrSelectGuestTvWords);
    ClickAt(wzdev::kChrSelectGirlX, wzdev::kChrSelectChoiceY);
    EXPECT_EQ(S().m_iState, 4);
    // The chosen plate on the chosen ground, the other on the off ground, both still saying what they are.
    env.Step(10);
    EXPECT_EQ(Words(CHRSELECT_GIRL), wzdev::kChrSelectGirlWords);
    EXPECT_EQ(Ground(CHRSELECT_GIRL), wzdev::kCaptionChosen);
    EXPECT_EQ(Words(CHRSELECT_BOY), wzdev::kChrSelectBoyWords);
    EXPECT_EQ(Ground(CHRSELECT_BOY), wzdev::kCaptionOff);
    EXPECT_EQ(S().m_iTouched, 1);
    EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iMomentum, 14) << "the girl's side";
    EXPECT_EQ(Played("se/20_Kettei.adx"), 1);
    ASSERT_TRUE(StepTo(6, 100)) << "the welcome box";
    EXPECT_EQ(OwnIs(1), true) << "the girl's record, written";
    const auto& boxes = env.Dialogs().Calls();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, 1);
    EXPECT_EQ(boxes.back().number, 11);
    EXPECT_EQ(boxes.back().text, "GUEST");
    // A touch on the boy now changes nothing.
    TouchAt(wzdev::kChrSelectBoyX, wzdev::kChrSelectChoiceY);
    ASSERT_TRUE(StepTo(13, 400)) << "the box's time, then the end's wait";
    EXPECT_EQ(OwnRecord().Sex, 1);
    env.Step(61);
    EXPECT_EQ(Next(), GAMESEQ_INFORMATION);
}

// ---- the card modes

TEST_F(ChrSelectScreen, TheCardModesTakeTouchesOnlyAfterTheirDelaysAndStoreTheConfirmedCharacter)
{
    Start(1);
    ASSERT_TRUE(StepTo(3, 200)) << "the buttons, the preselected one highlighted";
    EXPECT_EQ(S().m_iHighlighted, 0) << "no card record: the first male type";
    // Each button says which character it is; the TV asks for a choice.
    const char* const types[5] = {"１", "２", "３", "４", "５"};
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Words(i), std::string(i < 5 ? "男性" : "女性") + types[i % 5]) << i;
    }
    EXPECT_EQ(Words(10), wzdev::kChrSelectTouchDecideWords) << "a character preselected: the decide may be touched";
    // Within the 60 frames after the preselection nothing is taken.
    ClickButton(7);
    EXPECT_EQ(S().m_iHighlighted, 0);
    env.Step(60);
    ClickButton(7);
    EXPECT_EQ(S().m_iHighlighted, 7) << "female type 3";
    EXPECT_EQ(S().m_ChrData.Sex, 1);
    EXPECT_EQ(S().m_ChrData.CharaType, 3);
    EXPECT_EQ(S().m_ChrData.HeadType, 3);
    EXPECT_GE(Played("se/19_Sentaku_Touch.adx"), 1);
    env.Step(25); // past the let-go button's clip from its selected look
    EXPECT_EQ(Ground(7), wzdev::kCaptionChosen) << "the selected character";
    EXPECT_EQ(Ground(0), wzdev::kChrSelectMaleGround) << "the preselection let go";
    EXPECT_EQ(Words(10), wzdev::kChrSelectTouchDecideWords);
    ClickDecide();
    ASSERT_EQ(S().m_iPhase, 2) << "confirming";
    // The confirmation: the chosen character's button and the decide on the chosen ground, the
    // others dimmed, the TV's question, the answers with their words.
    env.Step(10);
    EXPECT_EQ(Ground(7), wzdev::kCaptionChosen);
    EXPECT_EQ(Ground(2), wzdev::kCaptionOff);
    EXPECT_EQ(Words(11), wzdev::kChrSelectDecideWords);
    EXPECT_EQ(Ground(11), wzdev::kCaptionChosen);
    EXPECT_EQ(Words(10), wzdev::kChrSelectConfirmWords);
    EXPECT_EQ(Words(13), wzdev::kChrSelectYesWords);
    EXPECT_EQ(Ground(13), wzdev::kChrSelectYesGround);
    EXPECT_EQ(Words(12), wzdev::kChrSelectNoWords);
    EXPECT_EQ(Ground(12), wzdev::kChrSelectNoGround);
    EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iMomentum, 2);
    // No: back to the choice; then decide and yes.
    ClickAt(wzdev::kChrSelectNoX, wzdev::kChrSelectYesNoY);
    EXPECT_EQ(S().m_iPhase, 1);
    EXPECT_EQ(Played("se/Cancel.adx"), 1);
    ClickDecide();
    ASSERT_EQ(S().m_iPhase, 2);
    ClickAt(wzdev::kChrSelectYesX, wzdev::kChrSelectYesNoY);
    EXPECT_EQ(S().m_iPhase, 3);
    EXPECT_EQ(S().m_iState, 11);
    EXPECT_EQ(Ground(13), wzdev::kCaptionChosen) << "yes taken";
    EXPECT_EQ(Ground(12), wzdev::kCaptionOff) << "no let go";
    EXPECT_EQ(Words(10), wzdev::kChrSelectDecidedWords);
    ASSERT_TRUE(StepTo(13, 100));
    EXPECT_EQ(OwnRecord().Sex, 1) << "the card image's record";
    EXPECT_EQ(OwnRecord().CharaType, 3);
    env.Step(61);
    EXPECT_EQ(Next(), GAMESEQ_INFORMATION);
}

// The decide takes no touch for the 60 frames after the preselection: until then it does not look
// touchable (its entrance on the off ground, or not yet shown), then it stands on its own ground and
// a click takes it.
TEST_F(ChrSelectScreen, TheCardDecideLooksOffWhileItsTouchIsDropped)
{
    Start(1);
    ASSERT_TRUE(StepTo(3, 200));
    for (int k = 1; k < 60; ++k) {
        env.Step();
        EXPECT_NE(Ground(11), wzdev::kChrSelectDecideGround) << "frame " << k << " after the preselection";
    }
    env.Step(2);
    EXPECT_EQ(Ground(11), wzdev::kChrSelectDecideGround) << "61 frames after the preselection";
    ClickDecide();
    EXPECT_EQ(S().m_iPhase, 2) << "the decide taken";
}

TEST_F(ChrSelectScreen, ACardTimeUpWhileChoosingTakesTheHighlightedCharacter)
{
    Start(3);
    ASSERT_TRUE(StepTo(3, 200));
    env.Step(60);
    ClickButton(4);
    ASSERT_EQ(S().m_iHighlighted, 4);
    ASSERT_TRUE(StepTo(11, 1900));
    EXPECT_EQ(S().m_iPhase, 3);
    ASSERT_TRUE(StepTo(14, 100));
    EXPECT_EQ(OwnRecord().CharaType, 5) << "male type 5";
    EXPECT_EQ(Next(), GAMESEQ_COMMITSERV);
    EXPECT_EQ(g_pGame->m_AfterSaveSequence, GAMESEQ_PASSEND);
}

} // namespace
