// resultwidgets_test.cpp -- the digit counters, the page buttons' idle clips and paging, the league
// plates' value clips, the gold unlock list over a costume catalogue, the match composition runner
#include "screens/gameover/resultwidgets.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "game/game.h"
#include "screens/flow/matchcomp.h"
#include "screens/gameover/matchcomprunner.h"
#include "screens/results/internal/results_testing.h"
#include "testing/screenkit.h"

namespace {

// Drives the result widgets through their public functions and reads back what the sprites were
// given: the clip and frame pairs a recording sprite collected, or the current and queued clips of
// real sprites. The counter, pager and plate tests build their sprites in place and need no game.
// The unlock tests share a fixture that delivers a small costume catalogue and selects its game
// first. The runner test steps a whole screen environment frame by frame, once to the natural end
// of the composition and once with a deletion halfway.
TEST(SpriteDigits, OnlyTheNumbersOwnDigitsAreShownAndTheSignAfterThem)
{
    RecordingSprite s;
    SpriteDigits_Set(&s, 3, 6, 0);
    EXPECT_EQ(s.seen, (Cells{{3, 0}})) << "0 shows on the first clip alone";
    s.seen.clear();
    // The lowest digit goes to the first clip: 305 puts 5 on clip 3, 0 on clip 4 and 3 on clip 5.
    // The unused places 6 to 8 get no call.
    SpriteDigits_Set(&s, 3, 6, 305);
    EXPECT_EQ(s.seen, (Cells{{3, 5}, {4, 0}, {5, 3}}));
    s.seen.clear();
    SpriteDigits_Set(&s, 3, 2, 305); // two places: the hundreds stay untouched
    EXPECT_EQ(s.seen, (Cells{{3, 5}, {4, 0}}));
    s.seen.clear();
    // The sign sits right after the places, not after the digits: 10 + 4 = clip 14, frame 1 for a
    // negative value. Clips 12 and 13 stay untouched.
    SpriteDigits_SetSigned(&s, 10, 4, -42);
    EXPECT_EQ(s.seen, (Cells{{10, 2}, {11, 4}, {14, 1}}));
    s.seen.clear();
    SpriteDigits_SetSigned(&s, 10, 4, 7);
    EXPECT_EQ(s.seen, (Cells{{10, 7}, {14, 0}}));
    s.seen.clear();
    // The reverse form counts its clips downwards from the first: 12 puts 2 on clip 8 and 1 on
    // clip 7.
    SpriteDigits_SetReverse(&s, 8, 3, 12);
    EXPECT_EQ(s.seen, (Cells{{8, 2}, {7, 1}}));
    s.seen.clear();
    // Ten to the tenth has eleven digits and does not fit in 32 bits: ten zeros on clips 0 to 9,
    // then the 1 on clip 10.
    SpriteDigits_Set64(&s, 0, 12, 10000000000ull);
    ASSERT_EQ(s.seen.size(), 11u);
    EXPECT_EQ(s.seen.back(), (std::pair<int32_t, int32_t>{10, 1}));
    s.seen.clear();
    // Frames are passed on as they stand, so the 0 in the middle is written too.
    const int32_t frames[3] = {4, 0, 9};
    SpriteDigits_SetFrames(&s, 2, 3, frames);
    EXPECT_EQ(s.seen, (Cells{{2, 4}, {3, 0}, {4, 9}}));
}

TEST(ScrollButtons, NoPageOrOnePageLeavesBothButtonsDisabledAndATouchlessPagerStill)
{
    for (int32_t pages : {0, 1, 3}) {
        CScrollButtonPair pager;
        ScrollButton_Init(&pager);
        ScrollButton_SetDefaultClips(&pager);
        ScrollButton_Setup(&pager, nullptr, "none/PXC/none", "none/TEX/none", "none/PXA/up", "none/PXA/down", 1, 2,
                           nullptr, pages);
        ScrollButton_Show(&pager);
        // Queued after the show clip: up disabled (3) on page 0; down enabled (2) while a page follows.
        EXPECT_EQ(pager.m_Up.GetNextClip(), 3) << pages;
        EXPECT_EQ(pager.m_Down.GetNextClip(), pages > 1 ? 2 : 3) << pages;
        EXPECT_EQ(pager.m_Up.GetClip(), 0);
        ScrollButton_SetActive(&pager, 1);
        ScrollButton_UpdateTouch(&pager); // no touch group: nothing is hit
        EXPECT_EQ(pager.m_iPage, 0);
        ScrollButton_Hide(&pager);
        // Hiding switches the current clip at once, where showing queued its clip behind clip 0.
        EXPECT_EQ(pager.m_Down.GetClip(), 1);
        EXPECT_EQ(pager.m_Down.GetAutoHide(), 1);
        ScrollButton_Release(&pager);
    }
}

TEST(LeaguePlates, ThePlateShowsTheLeaguesGroupAndTheTextTheLeague)
{
    struct Case {
        int32_t league, group, text;
    };
    // League 17 lies above the last league: its text stops at 15 while its group falls back to 0,
    // so the two bounds are handled differently.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {6, 2, 6}, {15, 5, 15}, {17, 0, 15}};
    for (const Case& c : cases) {
        CLeaguePlate plate;
        LeaguePlate_Init(&plate);
        EXPECT_STREQ(plate.m_szPlate, "v2_event_totalresult/PXA/Event_TotalResult_LeaguePlate_Base");
        LeaguePlate_Show(&plate, c.league);
        // The value clip was set at the group and evaluated before the appear clip took over.
        EXPECT_EQ(plate.m_Plate.GetClip(), 0);
        EXPECT_EQ(plate.m_Plate.GetNextClip(), 2);
        EXPECT_EQ(int32_t(plate.m_Text.GetFrame()), c.text) << c.league;
        EXPECT_EQ(LeaguePlate_IsVisible(&plate), 1);
        LeaguePlate_Hide(&plate);
        EXPECT_EQ(plate.m_Text.IsVisible(), 0);
        EXPECT_EQ(plate.m_Plate.GetClip(), 1);
        LeaguePlate_Release(&plate);
    }
    // Here the plate is a bare pair of sprites: the first carries the appear clip, the second the
    // league's text frame.
    CSprite pair[2];
    ResultLeaguePlate_Show(pair, 9);
    EXPECT_EQ(pair[0].GetNextClip(), 2);
    EXPECT_EQ(int32_t(pair[1].GetFrame()), 9);
    EXPECT_EQ(ResultLeaguePlate_IsVisible(pair), 1);
}

// A catalogue of three accessories that differ in sex and new flag. The files must be delivered
// before Create reads them, and m_env is declared first so that it outlives m_files.
class GoldUnlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_files.Delivered(costumetest::Const(1) +
                          costumetest::Section("Accessory-0000", "id=2000\nsex=-1\nnewflag_id=0\nname=Hat\n") +
                          costumetest::Section("Accessory-0001", "id=2001\nsex=1\nnewflag_id=1\n") +
                          costumetest::Section("Accessory-0002", "id=2002\nsex=0\n") + costumetest::Guard());
        m_files.Create();
        m_env.UseGame();
    }
    wztest::ScreenEnv m_env;
    costumetest::Files m_files;
};

TEST_F(GoldUnlocks, TenMillionUnlocksEveryPartNotYetHeldAndOneLessNothing)
{
    int32_t n = 0;
    ASSERT_NE(ChrCosMgr_GetAccessoryTable(&n), nullptr);
    ASSERT_EQ(n, 3);
    static GoldUnlockList list;
    // One gold below the price lists nothing, yet the entries are filled: they describe the
    // catalogue, while count and index tell which of them are unlocked.
    V2GameResultCom_BuildUnlockList(&list, 9999999);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.entries[1].partId, 2001);
    EXPECT_EQ(list.entries[1].price, 10000000);
    ChrCosMgr_SetItemPossess(1, 2001);
    V2GameResultCom_BuildUnlockList(&list, 10000000);
    ASSERT_EQ(list.count, 2) << "the part held already stays out";
    // With 2001 held, the unlocked parts are no longer neighbours in entries, so they have to be
    // reached through index.
    EXPECT_EQ(list.entries[list.index[0]].partId, 2000);
    EXPECT_EQ(list.entries[list.index[1]].partId, 2002);
    V2GameResultCom_GrantUnlocks(&list);
    EXPECT_NE(ChrCosMgr_IsPartPossessed(1, 2000), 0);
    EXPECT_NE(ChrCosMgr_IsPartPossessed(1, 2002), 0);
    // The same gold after the grant gives an empty list, which also shows that a build resets the
    // count of 2 left by the one before.
    V2GameResultCom_BuildUnlockList(&list, 10000000);
    EXPECT_EQ(list.count, 0);
}

// ---- the match composition runner

TEST(MatchCompRunner, RunsTheCompositionToItsEndOnceAndASecondCreateChangesNothing)
{
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    // One step is one frame of time, which makes the frame counts below exact.
    wztest::SetFrameDelta(1.0f);
    wztest::PhaseRecorder phases;
    EXPECT_EQ(MatchCompRunner_IsFinished(), 1) << "without a runner the flow moves on";
    MatchCompRunner_Create(env.Controller());
    CMatchCompRunner* runner = MatchCompRunner_Get();
    ASSERT_NE(runner, nullptr);
    MatchCompRunner_Create(env.Controller());
    EXPECT_EQ(MatchCompRunner_Get(), runner);
    EXPECT_EQ(runner->GetFirstChild(), nullptr) << "the second create made nothing";
    EXPECT_EQ(MatchCompRunner_IsFinished(), 0);
    env.Step(2); // state 1, then the composition screen
    ASSERT_NE(runner->m_pComp, nullptr);
    int frames = 0;
    bool atEnd = false; // the composition was at its final state as the last frame began
    while (MatchCompRunner_IsFinished() == 0 && frames < 5000) { // the whole composition, its bank wait included
        // Sampled before the step, because the runner may delete the composition and clear m_pComp
        // within it.
        atEnd = runner->m_pComp != nullptr && runner->m_pComp->m_Phase.Phase() >= 14;
        env.Step();
        ++frames;
    }
    EXPECT_EQ(runner->m_Phase.Phase(), 2);
    EXPECT_EQ(runner->m_pComp, nullptr) << "the composition deleted at its end";
    EXPECT_TRUE(atEnd) << "finished in the frame after the composition reached its state 14";
    // Created, it runs from its first frame; running from then until the frame it finishes in.
    const wztest::PhaseCourse course = {{"created", 1}, {"running", 1 + frames}};
    // The two steps before the loop are the one created frame and the first running frame, hence 1
    // + frames.
    EXPECT_EQ(wztest::PhaseTrace(phases, "CMatchCompRunner"), course);
    MatchCompRunner_Delete();
    EXPECT_EQ(MatchCompRunner_Get(), nullptr);

    // Deleted while the composition runs: both go at once.
    MatchCompRunner_Create(env.Controller());
    env.Step(3);
    ASSERT_NE(MatchCompRunner_Get()->m_pComp, nullptr);
    MatchCompRunner_Delete();
    EXPECT_EQ(MatchCompRunner_Get(), nullptr);
    // The controller may have no child left or a child of another type; both count as the runner
    // being gone.
    EXPECT_EQ(env.Controller()->GetFirstChild() == nullptr ||
                  dynamic_cast<CMatchCompRunner*>(env.Controller()->GetFirstChild()) == nullptr,
              true);
    // One more frame runs the task tree after the deletion, so a reference left to either task
    // would be used here.
    env.Step();
}

} // namespace
