// victorycamera_test.cpp -- the victory staging on its development banks, frame by frame: the
// league's values by sex, the music by variant, the steps' frames, the skip and the free functions
// without a staging
#include "displays/widgets/victorycamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "anim/core/track.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "resource/soundmgr.h"
#include "testing/screenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// RecordBgm is a free function with no fixture to write to, so the ids go into this static list,
// which outlives a single test. The fixture's constructor and each row of the first test clear it
// before use.
std::vector<int32_t>& BgmCalls()
{
    static std::vector<int32_t> calls;
    return calls;
}
void RecordBgm(int32_t id) { BgmCalls().push_back(id); }

constexpr char kCheer[] = "se/Kansei_Long.adx";
constexpr char kVoice[] = "system_mirk/mirk_000000018.adx";

class VictoryCamera : public ::testing::Test {
protected:
    // With a frame delta of 1 the tests can count one env.Step as one frame of the waits in the
    // header. The banks have to be in place before a test creates a staging, because the set-up
    // runs only once they are loaded.
    VictoryCamera()
    {
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive);
        env.UseBanks(drive);
        BgmCalls().clear();
        m_oldBgm = SoundMgr_SetBgmHook(RecordBgm);
    }
    ~VictoryCamera() override
    {
        // A test may already have deleted its staging, and then this does nothing. The step gives
        // a deleted task its frame to go while the recording hook is still in place.
        VictoryCamera_Delete();
        env.Step();
        SoundMgr_SetBgmHook(m_oldBgm);
    }
    // Makes a game only when there is no player data yet; a later call just rewrites the league
    // and sex. Nothing here takes the player away again, so a case without a player has to run
    // before the first call.
    void UseOwnPlayer(int32_t league, int32_t female)
    {
        if (Game_GetMyPlayerData() == nullptr) {
            wztest::GameState state;
            state.ownName = "OWN";
            env.UseGame(state);
        }
        CPlayerData* own = Game_GetMyPlayerData();
        own->m_ICCardData.m_PlayerStatus.League = uint8_t(league);
        own->m_ICCardData.m_ICChrData.Sex = uint8_t(female);
    }
    // Frames until the sound plays (within the limit); -1 when it does not.
    int FramesUntil(const char* path, int limit)
    {
        for (int n = 1; n <= limit; ++n) {
            env.Step();
            // Played looks at the whole sound log, so a path that was already in it gives 1 after
            // the first step. Clear the log, or ask for a sound that has not played yet.
            if (Played(path) > 0) {
                return n;
            }
        }
        return -1;
    }
    int Played(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path ? 1 : 0;
        }
        return n;
    }
    // The element values the track was given, by layer, in order.
    std::vector<std::pair<int32_t, int32_t>> Elements(const CAnimTrack* track)
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            // Only element calls whose a is 1 count as values; other element calls on the track
            // are passed over.
            if (c.track == track && c.kind == ANIMTRACK_CALL_ELEMENT && c.a == 1) {
                out.push_back({c.layer, c.b});
            }
        }
        return out;
    }
    std::vector<int32_t> Layers(const CAnimTrack* track, int32_t kind)
    {
        // One entry per call, repeats included, so comparing the list checks the order and the
        // number of calls as well as the layers.
        std::vector<int32_t> out;
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            if (c.track == track && c.kind == kind) {
                out.push_back(c.layer);
            }
        }
        return out;
    }

    // A member, so it exists before the constructor's body uses it and is still there for the
    // deletion and step in the destructor.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    SoundBgmHook m_oldBgm = nullptr;
};

TEST_F(VictoryCamera, TheLeaguesValueGoesIntoTheLayersOfTheOwnSexWithTheVariantsMusic)
{
    struct Case {
        int32_t player; // 0: no local player data
        int32_t league, female, variant;
        int32_t sexLayer, value, bgm;
    };
    // The row without a player must stay first, since UseOwnPlayer lasts for the rest of the loop.
    // The last row uses variant 2 to show that a non-zero value other than 1 also picks the other
    // music.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 4001, 37}, // league 1 without a player
        {1, 3, 0, 0, 1, 4003, 37},
        {1, 12, 1, 2, 2, 4012, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "league " << c.league << " female " << c.female);
        if (c.player) {
            UseOwnPlayer(c.league, c.female);
        }
        // The environment lives across all rows. An old cheer left in the log would end
        // FramesUntil after one step, before this row's set-up is done.
        env.Sounds().Clear();
        env.Tracks().Clear();
        env.Fades().Clear();
        BgmCalls().clear();
        VictoryCamera_Create(env.Controller(), c.variant);
        CVictoryCamera* cam = VictoryCamera_Get();
        ASSERT_NE(cam, nullptr);
        ASSERT_GT(FramesUntil(kCheer, 60), 0);
        ASSERT_EQ(cam->m_iSetUp, 1);
        ASSERT_NE(cam->m_pCameraTrack, nullptr);
        ASSERT_NE(cam->m_pOverlayTrack, nullptr);
        ASSERT_NE(cam->m_pStageTrack, nullptr);
        ASSERT_NE(cam->m_pLightTrack, nullptr);
        // For league 12 and female 1 this is {2, 4012}, {100, 4}, {6, 4}: the full value on the
        // sex layer, then 4012 / 1000 = 4 on layer 100 and on the sex layer plus 4.
        const std::vector<std::pair<int32_t, int32_t>> camera = {
            {c.sexLayer, c.value}, {100, c.value / 1000}, {c.sexLayer + 4, c.value / 1000}};
        EXPECT_EQ(Elements(cam->m_pCameraTrack), camera);
        EXPECT_EQ(Layers(cam->m_pCameraTrack, ANIMTRACK_CALL_START),
                  (std::vector<int32_t>{c.sexLayer, 100, c.sexLayer + 4}));
        const std::vector<std::pair<int32_t, int32_t>> overlay = {{10, c.value}, {11, c.value}};
        EXPECT_EQ(Elements(cam->m_pOverlayTrack), overlay);
        EXPECT_EQ(Layers(cam->m_pStageTrack, ANIMTRACK_CALL_SUSPEND), std::vector<int32_t>{7});
        EXPECT_EQ(BgmCalls(), std::vector<int32_t>{c.bgm});
        for (const SoundPlayCall& s : env.Sounds().Calls()) {
            if (s.path == kCheer) {
                EXPECT_EQ(s.row, 2);
                EXPECT_EQ(s.column, 288);
                EXPECT_EQ(s.port, cam->m_iEffectPort);
            }
        }
        ASSERT_FALSE(env.Fades().Calls().empty());
        EXPECT_EQ(env.Fades().Calls().back().mode, 1);
        // The next row's create does nothing while a staging exists, so this one must be gone
        // first, which takes a step after the deletion.
        VictoryCamera_Delete();
        env.Step();
        EXPECT_EQ(VictoryCamera_Get(), nullptr);
    }
}

TEST_F(VictoryCamera, TheStepsWaitTheirFramesThenFadeToTheEnd)
{
    VictoryCamera_Create(env.Controller(), 0);
    ASSERT_GT(FramesUntil(kCheer, 60), 0);
    // The set-up's frame acts step 0; each later step waits strictly more than its frames.
    EXPECT_EQ(FramesUntil(kVoice, 200), 61);
    for (const SoundPlayCall& s : env.Sounds().Calls()) {
        if (s.path == kVoice) {
            EXPECT_EQ(s.row, 3);
            EXPECT_EQ(s.column, 1301);
        }
    }
    // The set-up has already logged a fade. Left in the log, it would make the loop below stop at
    // n = 1.
    env.Fades().Clear();
    int fadeAt = -1;
    for (int n = 1; n <= 700 && fadeAt < 0; ++n) {
        env.Step();
        fadeAt = env.Fades().Calls().empty() ? -1 : n;
    }
    EXPECT_EQ(fadeAt, 655);
    ASSERT_FALSE(env.Fades().Calls().empty());
    EXPECT_EQ(env.Fades().Calls().back().mode, 2);
    EXPECT_FLOAT_EQ(env.Fades().Calls().back().speed, 8.0f);
    // The last wait is 30 frames and must be exceeded, so the staging is still running after 30
    // steps and has ended after the 31st.
    env.Step(30);
    EXPECT_EQ(VictoryCamera_IsEnd(), 0);
    env.Step();
    EXPECT_EQ(VictoryCamera_IsEnd(), 1);
    EXPECT_EQ(VictoryCamera_Get()->m_iStep, VICTORYCAMERA_END_STEP);
}

TEST_F(VictoryCamera, ASkipBeforeTheSetUpOnlyLogsAfterItTheOverlaysTitlesGo)
{
    EXPECT_EQ(VictoryCamera_IsEnd(), 0) << "no staging";
    VictoryCamera_Skip();
    VictoryCamera_Delete();

    VictoryCamera_Create(env.Controller(), 0);
    CVictoryCamera* cam = VictoryCamera_Get();
    // The different variant makes a wrongly replaced or altered staging visible, as m_iVariant
    // must stay 0.
    VictoryCamera_Create(env.Controller(), 1);
    EXPECT_EQ(VictoryCamera_Get(), cam) << "a second staging is not made";
    EXPECT_EQ(cam->m_iVariant, 0);
    VictoryCamera_Skip();
    EXPECT_EQ(cam->m_pOverlayTrack, nullptr);
    ASSERT_GT(FramesUntil(kCheer, 60), 0);
    env.Tracks().Clear();
    VictoryCamera_Skip();
    EXPECT_EQ(Layers(cam->m_pOverlayTrack, ANIMTRACK_CALL_END), (std::vector<int32_t>{11, 21}));
    // A skipped wait ends at the next update.
    env.Step();
    ASSERT_EQ(cam->m_iStep, 1);
    // The 10000 added frames exceed the fade's 654 as well as the announcer's 60, yet one update
    // may advance only one step, from 1 to 2.
    cam->SkipWait();
    env.Step();
    EXPECT_EQ(Played(kVoice), 1);
    EXPECT_EQ(cam->m_iStep, 2);
}

} // namespace
