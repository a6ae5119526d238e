// chreffect_test.cpp -- the character effects frame by frame on the development data's effect
// models: which track each id starts on which model, the stops, the mask's seat layer, the fire
// sound 30 frames after the fire, unknown ids and hidden seats
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "anim/core/track.h"
#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "displays/chara/chreffect.h"
#include "render/modules/modelobj.h"

namespace {

// Runs the effects task frame by frame in a test environment and reads its track slots to see what
// each request started or stopped. The constructor creates the task and steps until its models
// exist, so every test begins with the models built or fails on its own checks. Requests go
// through the free function ChrEffect_Play; results are read from the task's public arrays, where
// a null slot means no track is running. Time moves only through env.Step, which lets the tests
// count exact frames for scene ends and for the fire sound.
class ChrEffects : public ::testing::Test {
protected:
    ChrEffects() : avatars(env)
    {
        env.UseAnimation();
        avatars.Manager();
        EXPECT_EQ(ChrEffect_Create(env.Controller()), 1);
        EXPECT_EQ(ChrEffect_Create(env.Controller()), 0) << "one task";
        // The cap of 60 frames keeps a model build that never finishes from hanging the run;
        // m_iModelsBuilt then stays 0.
        for (int32_t f = 0; f < 60 && ChrEffect_Get()->m_iModelsBuilt == 0; f++) {
            env.Step(); // the banks come in, then the models are built
        }
    }
    ~ChrEffects() override
    {
        // The task is deleted while the environment and avatars still exist, and one more frame
        // runs after it. A test that already deleted the task is fine: the second delete just
        // returns 0.
        ChrEffect_Delete();
        env.Step();
    }
    static CChrEffect* E() { return ChrEffect_Get(); }
    // The model a track plays (-1 none).
    static int32_t ModelOf(const CAnimTrack* t)
    {
        // A track carries no model number, so it is found by comparing data set pointers. A null
        // track skips the loop and gives -1.
        for (int32_t m = 0; t != nullptr && m < CHR_EFFECT_MODELS; m++) {
            if (E()->m_apModel[m] != nullptr && t->m_env.dataSet == E()->m_apModel[m]->m_pDataSet) {
                return m;
            }
        }
        return -1;
    }
    int FirePlays()
    {
        // Counts over the whole call log, so the result is cumulative until the log is cleared.
        const auto& calls = env.Sounds().Calls();
        return int(std::count_if(calls.begin(), calls.end(), [](const SoundPlayCall& c) {
            return c.path == "se/Fire.adx" && c.row == 2 && c.column == 249 && c.pan == 512.0f && c.force == 0;
        }));
    }
    // Declared before avatars, which is built from it and must be destroyed first.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    chratest::Avatars avatars;
};

TEST_F(ChrEffects, EachIdStartsItsTrackOnItsModel)
{
    ASSERT_EQ(E()->m_iModelsBuilt, 1);
    for (int32_t m = 0; m < CHR_EFFECT_MODELS; m++) {
        ASSERT_NE(E()->m_apModel[m], nullptr) << "model " << m;
    }
    // The rows run in order on one task and their tracks pile up: id 35 on seat 0 comes after id
    // 14 there, which the check on the stopped main track relies on. A cover's model is id - 23,
    // so 35 gives 12.
    const struct {
        int32_t seat, id;
        CAnimTrack* const* group;
        int32_t model;
    } cases[] = {
        {0, 14, E()->m_apMain, 0},   {1, 52, E()->m_apMain, 1},  {2, 30, E()->m_apMain, 7},
        {0, 35, E()->m_apExtra, 12}, {3, 48, E()->m_apExtra, 4}, {1, 66, E()->m_apExtra, 5},
        {2, 69, E()->m_apMask, 2},   {0, 70, E()->m_apIcon, 3},  {3, 72, E()->m_apReaction, 6},
        {1, 5, E()->m_apFire, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChrEffect_Play(c.seat, c.id), 1);
        // The icon array has a single slot, so it is not indexed by seat.
        const CAnimTrack* t = c.group == E()->m_apIcon ? c.group[0] : c.group[c.seat];
        ASSERT_NE(t, nullptr) << "id " << c.id;
        EXPECT_EQ(ModelOf(t), c.model) << "id " << c.id;
    }
    EXPECT_NE(E()->m_apMask[2]->GetLayer(3), nullptr) << "the mask shown over seat 2: layer 3";
    EXPECT_EQ(E()->m_apMask[2]->GetLayer(2), nullptr) << "and over no other seat";
    EXPECT_EQ(E()->m_apExtra[0]->m_scene, 0) << "the covers play scene 0";
    EXPECT_EQ(E()->m_apMain[0], nullptr) << "the cover of seat 0 stopped its main track";
    env.Step(3);
    EXPECT_NE(E()->m_apMain[2], nullptr) << "the tracks run on";
    env.Step(int(wzdev::kCharaEffectLength));
    EXPECT_EQ(E()->m_apMain[2], nullptr) << "and go at their scene's end";
}

TEST_F(ChrEffects, TheStops)
{
    // Fills every slot of a seat. The cover 35 has to come before 30, since a cover stops the
    // seat's main track.
    const auto playAll = [](int32_t seat) {
        // The cover first: every other main effect but 30 stops it again.
        for (int32_t id : {35, 30, 5, 69, 72}) {
            ChrEffect_Play(seat, id);
        }
        if (seat == 0) {
            ChrEffect_Play(0, 70);
        }
    };
    struct Left {
        bool main, fire, mask, reaction, extra, icon;
        bool operator==(const Left& o) const
        {
            return main == o.main && fire == o.fire && mask == o.mask && reaction == o.reaction && extra == o.extra &&
                   icon == o.icon;
        }
    };
    const auto left = [](int32_t s) {
        return Left{E()->m_apMain[s] != nullptr,     E()->m_apFire[s] != nullptr,  E()->m_apMask[s] != nullptr,
                    E()->m_apReaction[s] != nullptr, E()->m_apExtra[s] != nullptr, E()->m_apIcon[0] != nullptr};
    };
    // Flags in the order main, fire, mask, reaction, extra, icon; true means still running. Id 0,
    // for example, clears main and extra and leaves fire, mask and reaction.
    const struct {
        int32_t seat, id;
        Left left;
    } cases[] = {
        {1, 0, {false, true, true, true, false, false}},  {1, -1, {false, false, true, true, false, false}},
        {1, -2, {true, true, false, true, true, false}},  {1, -3, {true, true, true, false, true, false}},
        {0, -3, {true, true, true, false, true, false}},  // seat 0 also its player icon
        {1, 70, {false, true, true, true, false, false}}, // not seat 0: only the stops of the default
        {0, 70, {true, true, true, true, true, true}},    // seat 0: the icon again
    };
    for (const auto& c : cases) {
        playAll(c.seat);
        // With every slot known to be full, a false flag afterwards can only come from the id
        // under test.
        ASSERT_TRUE(left(c.seat) == (Left{true, true, true, true, true, c.seat == 0}));
        ChrEffect_Play(c.seat, c.id);
        EXPECT_TRUE(left(c.seat) == c.left) << "seat " << c.seat << " id " << c.id;
        // Together the three stops empty the seat for the next row: -1 takes main, fire and extra,
        // -2 the mask, -3 the reaction.
        for (int32_t id : {-1, -2, -3}) {
            ChrEffect_Play(c.seat, id);
        }
        ChrEffect_Play(0, -3);
    }
}

TEST_F(ChrEffects, TheFireSoundOnce30FramesAfterTheFire)
{
    // Drops sounds logged during set-up so the count starts at 0.
    env.Sounds().Clear();
    ChrEffect_Play(2, 5);
    env.Step(29);
    EXPECT_EQ(FirePlays(), 0);
    env.Step();
    EXPECT_EQ(FirePlays(), 1) << "30 frames after";
    // The second fire starts 50 frames after the first, once its sound has played, so the next is
    // due at frame 80.
    env.Step(20);
    ChrEffect_Play(2, 5); // a new fire counts again
    env.Step(29);
    EXPECT_EQ(FirePlays(), 1);
    env.Step(1);
    EXPECT_EQ(FirePlays(), 2);
    env.Step(40);
    EXPECT_EQ(FirePlays(), 2) << "once";
}

TEST_F(ChrEffects, UnknownIdsHiddenSeatsAndNoTask)
{
    // 74 and -4 lie just outside the accepted range of -3 to 73.
    EXPECT_EQ(ChrEffect_Play(0, 74), 0);
    EXPECT_EQ(ChrEffect_Play(0, -4), 0);
    EXPECT_EQ(ChrEffect_Play(4, 14), 0) << "no seat 4";
    EXPECT_EQ(E()->m_aiRequested[0], CHR_EFFECT_NONE);
    ChrMgr_SetSeatVisible(1, 0);
    EXPECT_EQ(ChrEffect_Play(1, 14), 0) << "a hidden seat plays nothing";
    EXPECT_EQ(E()->m_apMain[1], nullptr);
    ChrEffect_ShowPlayerName();
    EXPECT_EQ(E()->m_iShowName, 1);
    env.Step();
    EXPECT_EQ(E()->m_iShowName, 0) << "printed on the next draw";
    EXPECT_EQ(ChrEffect_Delete(), 1);
    EXPECT_EQ(ChrEffect_Delete(), 0);
    EXPECT_EQ(ChrEffect_Play(0, 14), 0) << "no task";
}

} // namespace
