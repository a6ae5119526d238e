// hayaoshidsp_test.cpp -- the buzzer quiz's common display frame by frame: the penalty countdown's
// warnings, digits and end (stop sound, voice, guide), a held timer, each side's miss cutting the
// other's penalty, the penalty length by quiz kind and league, the banners and the queries
#include "displays/quizscreen/hayaoshidsp.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/gamemgr_testing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/gamemgr.h"
#include "gameparam/gameparam.h"
#include "render/layers/drawlayer.h"
#include "testing/quizscreenkit.h"

namespace {

using H = CHayaoshiCommonDsp;

// Runs the display one stepped frame at a time and checks what comes out: sounds, guide requests,
// sprite clips and cells, and the query results. The fixture swaps in its own game parameters,
// creates a match and hooks the guide, so penalty lengths are known and guide requests land in
// this list. Make creates the display, and Frames steps it while noting each sound with its frame.
// The display is a single global one, so the teardown and the tests that loop over cases delete it
// and step once before going on.
std::vector<int32_t> g_guides;
int32_t RecordGuide(int32_t guide)
{
    g_guides.push_back(guide);
    return 1;
}

// The members are built before the constructor body runs, so env and quiz exist before the
// parameters are swapped; the match is made in the body, after the swap.
class HayaoshiDsp : public ::testing::Test {
protected:
    HayaoshiDsp() : m_params(std::make_unique<GameParam>())
    {
        // Penalty seconds by row (0 the visual buzzer quiz) and league.
        for (int32_t league = 0; league < 6; league++) {
            // Row 0 varies by league and row 1 is 3 seconds throughout, so a length tells where it
            // came from: 360 frames can only be row 0, league 4, (2 + 4) * 60.
            m_params->QuizPenaltySec_Tbl[0][league] = 2 + league;
            m_params->QuizPenaltySec_Tbl[1][league] = 3;
        }
        m_old = g_pGameParam;
        g_pGameParam = m_params.get();
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        tuttest::Run(0, -1);
        g_guides.clear();
        GuideMgr_SetTestHook(RecordGuide);
    }
    // The order matters: the display goes first, with one step for the task sweep, while its match
    // and parameters still exist. The match is then reset by hand, because left to the member
    // destructors it would outlive the swapped parameters.
    ~HayaoshiDsp() override
    {
        HayaoshiCommonDsp_Delete();
        env.Step();
        GuideMgr_SetTestHook(nullptr);
        tuttest::Run(0, -1);
        m_mgr.reset();
        g_pGameParam = m_old;
    }
    H* Make()
    {
        HayaoshiCommonDsp_Create(env.Controller());
        return HayaoshiCommonDsp_Get();
    }
    // The sounds of these frames, each as "frame:path".
    std::vector<std::string> Frames(int frames)
    {
        std::vector<std::string> out;
        for (int f = 1; f <= frames; f++) {
            env.Sounds().Clear();
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                out.push_back(std::to_string(f) + ":" + c.path);
            }
        }
        return out;
    }
    std::unique_ptr<GameParam> m_params;
    GameParam* m_old = nullptr;
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr; // a one-against-one match exists
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz{env};
};

// Frame f leaves 180 - f frames, so the whole seconds left change to 2, 1 and 0 on frames 1, 61
// and 121, each with a warning. Frame 180 leaves exactly 0, and the end comes on frame 181.
TEST_F(HayaoshiDsp, APenaltyWarnsEverySecondAndEndsOnTheTickAfterItsTimeIsOut)
{
    H* d = Make();
    ASSERT_EQ(d->m_iPenaltyFrames, 180);
    HayaoshiCommonDsp_StartTimer();
    HayaoshiCommonDsp_SelfMiss();
    EXPECT_EQ(HayaoshiCommonDsp_IsPenalty(), 1);
    std::vector<int32_t> seconds;
    const std::vector<std::string> sounds = Frames(181);
    // The comparison covers order as well: on the last frame the voice is played before the stop
    // sound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"1:se/Keikoku.adx", "61:se/Keikoku.adx", "121:se/Keikoku.adx",
                                                "181:system_mirk/mirk_000000131.adx", "181:se/keikoku_Stop.adx"}));
    EXPECT_EQ(d->m_iPenaltySec, 0);
    EXPECT_EQ(HayaoshiCommonDsp_IsPenalty(), 0);
    EXPECT_EQ(d->m_iPenaltyShown, 0);
    EXPECT_EQ(g_guides, (std::vector<int32_t>{3}));
    EXPECT_EQ(d->m_aSprite[H::SPR_PENALTY].GetClip(), 1) << "the countdown leaves";
}

TEST_F(HayaoshiDsp, TheDigitsShowTheSecondsLeftTensAndUnits)
{
    H* d = Make();
    HayaoshiCommonDsp_StartTimer();
    HayaoshiCommonDsp_SelfMiss();
    env.Step(); // 179 frames left: 02
    // Whole seconds are rounded down: 179 / 60 gives 2, so the full 3 is not seen once the timer
    // runs.
    EXPECT_EQ(d->m_iPenaltySec, 2);
    EXPECT_EQ(wztest::CellOf(&d->m_aSprite[H::SPR_PENALTY], 1), 2) << "units";
    EXPECT_EQ(wztest::CellOf(&d->m_aSprite[H::SPR_PENALTY], 2), 0) << "tens";
    EXPECT_EQ(d->m_aSprite[H::SPR_PENALTY].GetClip(), 2) << "back to the held clip";
}

// With the time held at 180 the shown value stays at 180 / 60 = 3, so one warning sounds in 90
// frames instead of two.
TEST_F(HayaoshiDsp, AHeldTimerShowsTheWholePenaltyOnceAndHolds)
{
    H* d = Make();
    HayaoshiCommonDsp_SelfMiss(); // the timer is not running
    EXPECT_EQ(Frames(90), (std::vector<std::string>{"1:se/Keikoku.adx"}));
    EXPECT_EQ(d->m_iPenaltySec, 3);
    EXPECT_EQ(d->m_fPenaltyTime, 180.0f);
}

TEST_F(HayaoshiDsp, EachSidesMissEndsTheOthersPenaltyOnTheNextTick)
{
    // ownFirst tells whose penalty is running when the other side misses; the expected sounds and
    // guides are those of the single frame after that second miss.
    const struct {
        const char* name;
        bool ownFirst;
        int32_t rivalMissesBefore;
        std::vector<std::string> sounds;
        std::vector<int32_t> guides;
    } cases[] = {
        {"own miss ends the rival's", false, 0, {"1:se/keikoku_Stop.adx"}, {}},
        {"rival miss ends the own: voice, no guide",
         true,
         0,
         {"1:system_mirk/mirk_000000131.adx", "1:se/keikoku_Stop.adx"},
         {}},
        {"the rival out: no voice", true, 1, {"1:se/keikoku_Stop.adx"}, {}},
    };
    for (const auto& c : cases) {
        H* d = Make();
        HayaoshiCommonDsp_StartTimer();
        // An earlier rival miss makes the later one the rival's second, which is a
        // disqualification; the own penalty still ends with its stop sound, but without the voice.
        for (int i = 0; i < c.rivalMissesBefore; i++) {
            HayaoshiCommonDsp_RivalMiss();
        }
        env.Step(2);
        if (c.ownFirst) {
            HayaoshiCommonDsp_SelfMiss();
            env.Step(10);
            HayaoshiCommonDsp_RivalMiss();
        } else {
            HayaoshiCommonDsp_RivalMiss();
            env.Step(10);
            HayaoshiCommonDsp_SelfMiss();
        }
        // Guide requests from the lead-up are dropped, so that only those of the checked frame are
        // compared.
        g_guides.clear();
        std::vector<std::string> sounds;
        for (const std::string& s : Frames(1)) {
            // The search is case-sensitive: it removes se/Keikoku.adx and keeps
            // se/keikoku_Stop.adx, which is part of what the cases expect.
            if (s.find("Keikoku.adx") == std::string::npos) { // the new penalty's own warning
                sounds.push_back(s);
            }
        }
        EXPECT_EQ(sounds, c.sounds) << c.name;
        EXPECT_EQ(g_guides, c.guides) << c.name;
        EXPECT_EQ(c.ownFirst ? d->m_iPenaltyShown : d->m_iRivalPenaltyShown, 0) << c.name;
        HayaoshiCommonDsp_Delete();
        env.Step();
    }
}

TEST_F(HayaoshiDsp, ThePenaltyLengthComesFromTheKindsRowAndTheLeaguesColumn)
{
    wztest::QuizGame game;
    // Kind 3 reads row 0: league 0 gives 2 * 60 = 120 and league 4 gives 360. Kind 0 reads row 1,
    // 3 * 60 = 180, and sets the large flag. League 9 is logged as outside 0 to 5 and falls back
    // to league 0's 120.
    const struct {
        int32_t kind, league, frames, large;
        bool logged;
    } cases[] = {{3, 0, 120, 0, false}, {3, 4, 360, 0, false}, {0, 4, 180, 1, false}, {3, 9, 120, 0, true}};
    for (const auto& c : cases) {
        (*m_mgr)->m_QuizType = c.kind;
        game.SetLeague(c.league);
        wztest::StderrCapture log;
        // The kind and league are set before the display is created, since the length is already
        // fixed when Make returns.
        H* d = Make();
        EXPECT_EQ(d->m_iPenaltyFrames, c.frames) << c.kind << "/" << c.league;
        EXPECT_EQ(d->m_iLargePenalty, c.large);
        EXPECT_EQ(log.Contains("This value is out of range!! 9, 0, 5"), c.logged);
        HayaoshiCommonDsp_Delete();
        env.Step();
    }
}

TEST_F(HayaoshiDsp, ATutorialLowersTheBigMarksAndSkipsTheVoiceAndTheGuide)
{
    // The tutorial has to be running before the frames are stepped; the fixture's teardown
    // switches it off again for the next test.
    tuttest::Run(1, 0);
    H* d = Make();
    HayaoshiCommonDsp_StartTimer();
    HayaoshiCommonDsp_SelfMiss();
    // Only draws from the stepped frames are to be examined.
    env.Sprites().Clear();
    const std::vector<std::string> sounds = Frames(181);
    EXPECT_EQ(sounds.back(), "181:se/keikoku_Stop.adx");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "181:system_mirk/mirk_000000131.adx"), 0);
    EXPECT_TRUE(g_guides.empty());
    bool lowered = false;
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        if (c.sprite == &d->m_aSprite[H::SPR_BIG_X]) {
            // Each draw of the big X overwrites the result, so the last one decides, and the flag
            // stays false if the big X is not drawn at all.
            lowered = c.y == 100.0f;
        }
    }
    EXPECT_TRUE(lowered);
}

TEST_F(HayaoshiDsp, MissesCountOnTwoShowNoPenaltyAndEveryQueryIsZeroWithoutTheDisplay)
{
    EXPECT_EQ(HayaoshiCommonDsp_IsPenalty(), 0);
    EXPECT_EQ(HayaoshiCommonDsp_GetMissCount(), 0);
    HayaoshiCommonDsp_SelfMiss(); // nothing without the display
    H* d = Make();
    HayaoshiCommonDsp_SelfMiss();
    HayaoshiCommonDsp_SelfMiss();
    HayaoshiCommonDsp_SelfMiss();
    // Three and not four: the miss reported before the display existed was not counted.
    EXPECT_EQ(HayaoshiCommonDsp_GetMissCount(), 3);
    EXPECT_EQ(HayaoshiCommonDsp_IsDisqualified(), 1);
    EXPECT_EQ(HayaoshiCommonDsp_IsRivalDisqualified(), 0);
    // There are two marks per side, so the second miss shows OwnMark(1) and the third only raises
    // the count.
    EXPECT_EQ(d->m_aSprite[H::OwnMark(1)].IsVisible(), 1);
    HayaoshiCommonDsp_Reset();
    EXPECT_EQ(HayaoshiCommonDsp_GetMissCount(), 0);
    EXPECT_EQ(d->m_aSprite[H::OwnMark(0)].IsVisible(), 0);
    EXPECT_EQ(d->m_aSprite[H::SPR_MARK_POS].IsVisible(), 1) << "the position layouts stay";
    HayaoshiCommonDsp_Show(2);
    EXPECT_EQ(quiz.Plays("system_mirk/mirk_000000143.adx"), 1);
    EXPECT_EQ(d->m_aSprite[H::SPR_SIKKAKU].IsVisible(), 1);
    // Another layer is selected first, so finding 61 afterwards shows that the step changed it.
    DrawLayer_Select(30);
    env.Step();
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 61) << "its draw leaves layer 61 current";
}

} // namespace
