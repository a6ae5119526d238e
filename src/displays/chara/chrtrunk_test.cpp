// chrtrunk_test.cpp -- the character trunk displays frame by frame on the development data's
// "camera_select" scenes: the build, start and end, the momenta's layers and cool-down, the pending
// costume, the touch reactions by sequence and mode, pause and resume
#include "displays/chara/chrtrunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim/core/track.h"
#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "game/cgame.h"
#include "graphicscore/jbrandom.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/quizstagedata.h"

namespace {

QuizPack::TouchGroup TrunkTouchGroup()
{
    // Four areas side by side in the middle of the window.
    QuizPack::TouchGroup g{"modeselect/chrtrunk", {}};
    for (uint32_t i = 0; i < 4; i++) {
        g.rects.push_back({"touch", i, 0, int32_t(200 + 150 * i), 300, int32_t(339 + 150 * i), 499});
    }
    return g;
}

class ChrTrunk : public testing::Test {
protected:
    // Without its own scene display 0 finds the bank but builds no track.
    explicit ChrTrunk(bool display0Scene = true)
    {
        wzbank::Drive d;
        if (display0Scene) {
            wzdev::AddCharaTrunkScenes(&d);
        } else {
            wzdev::AddQuizSceneRows(&d,
                                    {{CHRTRUNK_BANK, CHRTRUNK_SCENES[1], {CHRTRUNK_SCENES[1]}, {CHRTRUNK_LAYER_MALE}}},
                                    wzdev::QuizStageOptions{});
        }
        env.UseBanks(d);
        env.UseDevices();
        env.UseTouchAreas({TrunkTouchGroup()});
        env.UseAnimation();
        wztest::GameState state;
        state.sequence = GAMESEQ_INFORMATION;
        env.UseGame(state);
        // The game's start made its card mode; this game is past it.
        for (PnTask* t = g_pGame->GetFirstChild(); t != nullptr; t = t->GetNext()) {
            t->Kill();
        }
        env.Step();
    }
    // A stream whose next n draws below 100 are all 5 or more (none of the rare reaction).
    static void PlainTouchesAhead(int n)
    {
        for (uint64_t seed = 1;; ++seed) {
            jbSetRandomSeed(seed);
            bool plain = true;
            for (int i = 0; i < n; ++i) {
                plain = plain && jbRandomInt(100) >= 5;
            }
            if (plain) {
                jbSetRandomSeed(seed);
                return;
            }
        }
    }
    ~ChrTrunk() override
    {
        ChrTrunkMgr_Delete();
        env.Step();
    }
    CChrTrunkMgr& T() { return *ChrTrunkMgr_Get(0); }
    // The layers started and the element values set since the last clear: (layer, value) pairs.
    std::vector<std::pair<int32_t, int32_t>> Momenta()
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            if (c.kind == ANIMTRACK_CALL_ELEMENT && c.a == 1 && c.track == T().m_pTrack) {
                out.emplace_back(c.layer, c.b);
            }
        }
        env.Tracks().Clear();
        return out;
    }
    void TouchArea(int32_t area)
    {
        env.Touch(float(270 + 150 * area), 400.0f);
        env.Step(2);
        env.Release();
        env.Step();
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_F(ChrTrunk, BuildsStartsPlaysMomentaWithTheCoolDownAndEnds)
{
    EXPECT_EQ(ChrTrunkMgr_IsReady(0), 1) << "nothing asked: ready without a display";
    ChrTrunkMgr_Create(g_pGame, 0);
    EXPECT_EQ(ChrTrunkMgr_IsReady(1), 0) << "not built before its first update";
    CChrTrunkMgr_SetMomentumID(20, -1, 1);
    env.Step();
    ASSERT_EQ(ChrTrunkMgr_IsReady(1), 1);
    EXPECT_EQ(ChrTrunkMgr_IsReady(2), 0) << "no display 1";
    EXPECT_EQ(T().m_iMomentum, 0) << "before the start a momentum is dropped";
    Momenta();

    ChrTrunkMgr_Start(1); // not display 0: nothing
    EXPECT_EQ(T().m_iStarted, 0);
    ChrTrunkMgr_Start(0);
    EXPECT_EQ(T().m_iStarted, 1);
    EXPECT_EQ(T().m_fCoolDown, 60.0f);
    EXPECT_EQ(T().m_iPartsCountdown, 3);
    EXPECT_EQ(Momenta(), (std::vector<std::pair<int32_t, int32_t>>{{CHRTRUNK_LAYER_MALE, 100}}));

    // Two plain momenta in a row both play; 13 resets the cool-down: the next ones wait 30 frames.
    CChrTrunkMgr_SetMomentumID(102, -1, 0);
    CChrTrunkMgr_SetMomentumID(13, -1, 0);
    EXPECT_EQ(Momenta(), (std::vector<std::pair<int32_t, int32_t>>{
                             {CHRTRUNK_LAYER_MALE, 102}, {CHRTRUNK_LAYER_MALE, 13}, {CHRTRUNK_LAYER_ALT, 13}}));
    env.Step(30);
    CChrTrunkMgr_SetMomentumID(20, -1, 0);
    EXPECT_TRUE(Momenta().empty()) << "30 frames are not more than 30";
    EXPECT_EQ(T().m_iMomentum, 13);
    CChrTrunkMgr_SetMomentumID(20, -1, 1);
    EXPECT_EQ(T().m_iMomentum, 20) << "forced";
    env.Step();
    // 15 moves the reactions to layer 4 until the end.
    CChrTrunkMgr_SetMomentumID(15, -1, 0);
    env.Step(31);
    Momenta();
    CChrTrunkMgr_SetMomentumID(20, -1, 0);
    EXPECT_EQ(Momenta(), (std::vector<std::pair<int32_t, int32_t>>{{CHRTRUNK_LAYER_ALT, 20}}));
    ChrTrunkMgr_End();
    EXPECT_EQ(T().m_iStarted, 0);
    EXPECT_EQ(T().m_iAltLayer, 0);
    ChrTrunkMgr_Start(0);
    Momenta();
    CChrTrunkMgr_SetMomentumID(20, -1, 0);
    EXPECT_EQ(Momenta(), (std::vector<std::pair<int32_t, int32_t>>{{CHRTRUNK_LAYER_MALE, 20}}));
}

TEST_F(ChrTrunk, TheCostumeOfMomentum101GoesOnSeat0TwentyThreeFramesLater)
{
    chratest::Avatars avatars(env);
    avatars.Manager();
    ChrTrunkMgr_Create(g_pGame, 0);
    env.Step();
    ChrTrunkMgr_Start(0);
    CChrTrunkMgr_SetMomentumID(101, 1001, 0);
    CChrTrunkMgr_SetMomentumID(20, -1, 0); // another momentum does not cancel it
    EXPECT_EQ(T().m_iPendingCostume, 1001);
    env.Step(23);
    EXPECT_EQ(T().m_iPendingCostume, 1001) << "23 frames are not more than 23";
    env.Step();
    EXPECT_EQ(T().m_iPendingCostume, -1);
    CICCardChrData expected = chratest::Default(0);
    ChrCosMgr_ApplyCostume(&expected, 1001, 1);
    uint8_t seat0[28];
    ASSERT_EQ(ChrMgr_GetCustomData(0, seat0), 1);
    EXPECT_EQ(std::memcmp(seat0, &expected, sizeof seat0), 0);
}

// The development "camera_select" stands seat 0's and seat 1's avatars at their places while the character select's
// choice is open, and out of sight once it is decided and for the momenta of the screens after it, whichever reaction
// layer plays them.
TEST_F(ChrTrunk, TheDevelopmentSceneShowsBothAvatarsOnlyWhileTheChoiceIsOpen)
{
    chratest::Avatars avatars(env);
    for (int32_t i = 0; i < 2; i++) {
        chratest::Avatars::WriteAll(chratest::Default(i));
    }
    avatars.Manager();
    ChrTrunkMgr_Create(g_pGame, 0);
    env.Step();
    ChrTrunkMgr_Start(0); // builds both seats again
    for (int32_t seat = 0; seat < 2; seat++) {
        ASSERT_GE(avatars.StepUntilReady(seat), 0);
    }
    const struct {
        int32_t momentum;
        bool shown;
    } kCases[] = {
        {11, true}, {12, true}, {14, true}, {15, false}, // the girl decided: reactions on layer 4
        {11, true}, {6, false}, {12, true}, {13, false}, {100, false}, {7000, false}, {8010, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.momentum);
        CChrTrunkMgr_SetMomentumID(c.momentum, -1, 1);
        env.Step(2);
        for (int32_t seat = 0; seat < 2; seat++) {
            const jbMatrix* at = ChrMgr_GetSeatMatrix(seat);
            ASSERT_NE(at, nullptr);
            if (c.shown) {
                EXPECT_FLOAT_EQ(at->m[12], wzdev::kCharaTrunkAt[seat][0]) << "seat " << seat;
                EXPECT_FLOAT_EQ(at->m[14], wzdev::kCharaTrunkAt[seat][2]) << "seat " << seat;
            } else {
                EXPECT_GT(at->m[12], 100000.0f) << "seat " << seat << " out of sight";
            }
        }
    }
}

TEST_F(ChrTrunk, TouchesReactOnlyInTheirSequencesAndModes)
{
    ChrTrunkMgr_Create(g_pGame, 0);
    env.Step();
    ChrTrunkMgr_Start(0);
    env.Step(31);
    PlainTouchesAhead(3);
    // Touch enable comes with a played momentum (the start's).
    TouchArea(2);
    EXPECT_EQ(T().m_iMomentum, 7002);
    const size_t sounds = env.Sounds().Calls().size();
    ASSERT_GT(sounds, 0u);
    EXPECT_EQ(env.Sounds().Calls().back().path, "motion/Motion_08.adx");

    env.Step(31);
    ChrTrunkMgr_SetTouchMode(1);
    TouchArea(2);
    EXPECT_EQ(T().m_iMomentum, 7002) << "mode 1: areas 0 and 1 only";
    EXPECT_EQ(env.Sounds().Calls().size(), sounds) << "no sound either";
    TouchArea(1);
    EXPECT_EQ(T().m_iMomentum, 7001);

    env.Step(31);
    ChrTrunkMgr_SetTouchMode(0);
    g_pGame->m_Sequence = GAMESEQ_CHRSELECT;
    TouchArea(0);
    EXPECT_EQ(T().m_iMomentum, 7001) << "the character select's sequence takes no touches";

    g_pGame->m_Sequence = GAMESEQ_INFORMATION;
    ChrTrunkMgr_SetBusy(1);
    TouchArea(0);
    EXPECT_EQ(T().m_iMomentum, 7001) << "busy";
}

class ChrTrunkWithoutItsScene : public ChrTrunk {
protected:
    ChrTrunkWithoutItsScene() : ChrTrunk(false) {}
};

// A display whose scene could not be made is built all the same: it reports ready, and its start
// and momenta do nothing.
TEST_F(ChrTrunkWithoutItsScene, IsReadyOnceBuiltAndStartsNothing)
{
    ChrTrunkMgr_Create(g_pGame, 0);
    EXPECT_EQ(ChrTrunkMgr_IsReady(1), 0);
    env.Step();
    ASSERT_EQ(T().m_pTrack, nullptr);
    EXPECT_EQ(ChrTrunkMgr_IsReady(1), 1);
    ChrTrunkMgr_Start(0);
    EXPECT_EQ(T().m_iStarted, 0);
    CChrTrunkMgr_SetMomentumID(20, -1, 1);
    EXPECT_EQ(T().m_iMomentum, 0);
}

TEST_F(ChrTrunk, PauseFreezesTheUpdateAndResumeReleasesIt)
{
    ChrTrunkMgr_Create(g_pGame, 1);
    env.Step();
    ASSERT_EQ(ChrTrunkMgr_IsReady(2), 1);
    ChrTrunkMgr_Start(-1);
    ChrTrunkMgr_Pause();
    const float cool = T().m_fCoolDown;
    env.Step(5);
    EXPECT_EQ(T().m_fCoolDown, cool);
    EXPECT_EQ(ChrTrunkMgr_Get(1)->m_iPartsCountdown, 3);
    ChrTrunkMgr_Resume();
    env.Step(5);
    EXPECT_EQ(T().m_fCoolDown, cool + 5.0f);
    EXPECT_EQ(ChrTrunkMgr_Get(1)->m_iPartsCountdown, 0);
    ChrTrunkMgr_KillSub();
    EXPECT_EQ(ChrTrunkMgr_Get(1), nullptr);
    EXPECT_EQ(ChrTrunkMgr_IsReady(2), 0);
}

} // namespace
