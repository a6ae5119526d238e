// matchmember_test.cpp -- the matched-members screen frame by frame: the default path to its done
// flag, the plates and their sound cues, the exam window and its target, the league clamp, the count-up's two
// paces and the digits with the minus sign's place
#include "screens/flow/matchmember.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "displays/plates/oldnameplate.h"
#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowscreens_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/matchmemberdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// Runs the real screen in a simulated game, one frame per step, and reads its public fields,
// sprites, sounds and drawn positions. The fixture puts default game parameters, animation banks
// and a skip bar in place before a test creates the screen, and takes them down in its destructor.
// Most tests set the player's status first, since the screen takes its values from it when made or
// built, then step until a given state is reached. The count-up and digit tests call the methods
// directly. The music hook writes to this global, which the fixture clears for each test.
std::vector<int32_t> g_music;

// Texture coordinates are floats, so two cells count as the same when each edge agrees within
// 0.0001.
bool SameCell(const SpriteRect& a, const SpriteRect& b)
{
    return std::abs(a.ua - b.ua) < 1e-4f && std::abs(a.va - b.va) < 1e-4f && std::abs(a.ub - b.ub) < 1e-4f &&
           std::abs(a.vb - b.vb) < 1e-4f;
}

// Owns the environment and the parameters for one test. GameParam is reached through a global
// pointer, so the old pointer is saved here and put back in the destructor.
class MatchMember : public ::testing::Test {
protected:
    MatchMember()
    {
        // One step then advances one frame, so the frame counts in the tests can be compared with
        // the state table directly.
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive);
        wzdev::AddNamePlateBanks(&drive);
        wzdev::AddMatchMemberBanks(&drive);
        env.UseBanks(drive);
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        GameParam_SetDefaults(m_params.get());
        // High enough that the leagues 1 and 2 used by the tests are not clamped; the clamp test
        // lowers it itself.
        m_params->leagueHigh = 5;
        g_pGameParam = m_params.get();
        env.UseGame();
        SkipBar_Create(env.Controller());
        g_music.clear();
        // The lambda captures nothing, which is why the music numbers go to a global and not to a
        // member.
        m_oldBgm = SoundMgr_SetBgmHook([](int32_t id) { g_music.push_back(id); });
    }
    ~MatchMember() override
    {
        // The step after the delete lets the killed screen leave the task system while the skip
        // bar, hook and parameters still exist. The global pointer is restored last, before
        // m_params is destroyed with the other members; otherwise it would point at freed memory.
        MatchMember_Delete();
        env.Step();
        SkipBar_Delete();
        SoundMgr_SetBgmHook(m_oldBgm);
        g_pGameParam = m_saved;
    }
    PlayerStatus& Status() { return Game_GetLocalPlayerData()->m_ICCardData.m_PlayerStatus; }
    // Steps until the parts are built; the frames it took.
    int Built(CMatchMember* s)
    {
        int n = 0;
        // The limit of 120 frames turns a screen that never gets its parts into a failed check
        // below, not an endless loop.
        while (s->m_bBuilt == 0 && n < 120) {
            env.Step();
            ++n;
        }
        EXPECT_EQ(s->m_bBuilt, 1);
        return n;
    }
    // Counts the recorded plays of exactly this path, so a sound that plays twice is noticed as
    // well as one that is missing.
    long Sounds(const char* path)
    {
        const std::vector<SoundPlayCall>& calls = env.Sounds().Calls();
        return std::count_if(calls.begin(), calls.end(), [&](const SoundPlayCall& c) { return c.path == path; });
    }

    // The fixed date and time keep the run independent of the machine's clock.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::unique_ptr<GameParam> m_params;
    GameParam* m_saved = nullptr;
    SoundBgmHook m_oldBgm = nullptr;
};

// Takes a player without licence, mission or count-up through the whole screen, then checks the
// lifetime rules of create, delete and the done flag.
TEST_F(MatchMember, TheDefaultPathRunsToItsDoneFlagInAbout740FramesWithTheClassShown)
{
    Status().Licence = 0;
    Status().League = 1;
    ASSERT_EQ(MatchMember_Create(env.Controller()), 1);
    EXPECT_EQ(MatchMember_Create(env.Controller()), 0) << "one at a time";
    CMatchMember* s = MatchMember_Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g_music, std::vector<int32_t>{59});
    Built(s);
    // Seeded with the state the screen is in when built; after that a state is added only when it
    // differs from the last, so the list holds the path and not the time spent.
    std::vector<int32_t> states{s->m_Phase.Phase()};
    int frames = 0;
    while (MatchMember_IsEnd() == 0 && frames < 2000) {
        env.Step();
        ++frames;
        if (s->m_Phase.Phase() != states.back()) {
            states.push_back(s->m_Phase.Phase());
        }
        if (s->m_Phase.Phase() == MATCHMEMBER_PLATES_SHOWN) {
            // The plates are started as the plates state ends, so the next state is the first in
            // which all four must exist.
            for (int32_t p = 0; p < 4; ++p) {
                EXPECT_NE(s->m_pPlates[p], nullptr) << p;
            }
        }
    }
    // Both windows are skipped (20 to 24 to 3), no member has a mark (28 to 5), and without
    // count-up and with kind 0 the count start goes straight to the slide-out (10 to 18).
    const std::vector<int32_t> want{0, 1, 2, 20, 24, 3, 4, 28, 5, 6, 7, 8, 9, 10, 18, 19};
    EXPECT_EQ(states, want);
    // The table's frames add up to about 737: the states before done take 676 and the done state
    // another 61. The range leaves a little room around that.
    EXPECT_GE(frames, 730);
    EXPECT_LE(frames, 750);
    // MarksCheck stores this text whenever all ranks are 0, even without a mission, so the text
    // alone does not show that the title is visible.
    EXPECT_STREQ(s->m_szTitle, "該当プレイヤー無し") << "stored";
    EXPECT_EQ(s->m_MissionTitle.IsVisible(), 0) << "but the mission title stays hidden";
    EXPECT_EQ(s->m_bClassShown, 1);
    EXPECT_EQ(s->m_ExamWindow.IsVisible(), 0);
    EXPECT_EQ(Sounds("se/np_hyouji.adx"), 4) << "a plate cue for each of the four entries";
    EXPECT_EQ(Sounds("se/Class.adx"), 1);
    EXPECT_EQ(Sounds("se/slide_out.adx"), 1);
    EXPECT_EQ(Sounds("se/Graph.adx"), 0) << "no count-up without its flag";
    // The done state leads back to itself, so further frames must not clear the flag.
    env.Step(5);
    EXPECT_EQ(MatchMember_IsEnd(), 1) << "stays done until deleted";
    EXPECT_EQ(MatchMember_Delete(), 1);
    EXPECT_EQ(MatchMember_Delete(), 0);
    EXPECT_EQ(MatchMember_IsEnd(), 0);
}

// The default path state by state with the frames of the state table ("after n": n + 1; "> 0": 1,
// the first state's first frame counting none), the done flag more than 60 frames into its state.
TEST_F(MatchMember, TheDefaultPathHoldsEachStatesFramesByTheTable)
{
    // A row is left on the first frame whose count is greater than its length: 10 frames are left
    // on the 11th.
    const auto after = [](int32_t n) { return n + 1; };
    Status().Licence = 0;
    Status().League = 1;
    // Made before the screen so that the recording covers the first state too.
    wztest::PhaseRecorder phases;
    ASSERT_EQ(MatchMember_Create(env.Controller()), 1);
    CMatchMember* s = MatchMember_Get();
    Built(s);
    int frames = 0;
    for (; s->m_Phase.Phase() != MATCHMEMBER_DONE && frames < 2000; ++frames) {
        env.Step();
    }
    // Sixty frames in the done state are not yet enough; the sixty-first passes the limit and sets
    // the flag.
    env.Step(60);
    EXPECT_EQ(MatchMember_IsEnd(), 0);
    env.Step();
    EXPECT_EQ(MatchMember_IsEnd(), 1);
    const wztest::PhaseCourse want = {
        {"fade", 2},
        {"map", after(10)},
        {"map set", after(50)},
        {"explain check", 1},
        {"mission check", 1},
        {"plates", after(60)},
        {"plates shown", after(120)},
        {"marks check", after(60)},
        {"trophy", 1},
        {"class", after(120)},
        {"title", after(60)},
        {"league voice", after(30)},
        {"master voice", after(60)},
        {"count start", 1},
        {"slide out", after(90)},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CMatchMember"), want);
}

// At a frame delta of 2 (30 pictures a second) the sprites move on 2 frames a picture.
TEST_F(MatchMember, AtAFrameDeltaOfTwoTheSpritesMoveOnTwoFramesAPicture)
{
    Status().Licence = 0;
    Status().League = 1;
    ASSERT_EQ(MatchMember_Create(env.Controller()), 1);
    CMatchMember* s = MatchMember_Get();
    Built(s);
    // Reaches the class at one frame a step, so that only the measurement runs at the doubled
    // delta.
    for (int n = 0; n < 1000 && s->m_bClassShown == 0; ++n) {
        env.Step();
    }
    ASSERT_EQ(s->m_bClassShown, 1);
    wztest::SetFrameDelta(2.0f);
    for (const CSprite* sprite : {&s->m_Bg, &s->m_Class}) {
        const std::vector<float> moved = flowtest::FrameAdvances(env, *sprite, 8);
        // Without this an empty list of advances would pass the loop below without checking
        // anything.
        EXPECT_GE(moved.size(), 3u);
        for (const float f : moved) {
            EXPECT_FLOAT_EQ(f, 2.0f) << (sprite == &s->m_Bg ? "background" : "class");
        }
    }
    wztest::SetFrameDelta(1.0f);
}

// Runs one screen per licence. Licence 4 with contents 8 needs 8 mod 5 + 1 = 4 games and has three
// earlier rounds, so three got numbers must be visible.
TEST_F(MatchMember, AnExamPlayerGetsTheExamWindowWithItsTargetAndAGotNumberPerEarlierRound)
{
    // The target is the games the examination needs: its contents (the game parameters' row of
    // the licence) mod 5 plus 1.
    struct Case {
        int32_t licence, contents, target, got;
    } cases[] = {{1, 0, 1, 0}, {2, 6, 2, 1}, {3, 2, 3, 2}, {4, 8, 4, 3}, {5, 9, 5, 4}};
    for (const Case& c : cases) {
        Status().Licence = uint8_t(c.licence);
        // Licences count from 1 and the table from 0, so licence 1 reads row 0.
        m_params->LicenceTestContents_Tbl[c.licence - 1] = c.contents;
        MatchMember_Create(env.Controller());
        CMatchMember* s = MatchMember_Get();
        Built(s);
        int frames = 0;
        // The window is opened as the class state ends, so the title state is the first in which
        // it can be checked.
        while (s->m_Phase.Phase() != MATCHMEMBER_TITLE && frames < 1000) {
            env.Step();
            ++frames;
        }
        EXPECT_EQ(s->m_ExamWindow.IsVisible(), 1) << c.licence;
        EXPECT_EQ(s->m_bClassShown, 0) << c.licence;
        int shown = 0;
        for (const CSprite& g : s->m_ExamGot) {
            shown += g.IsVisible();
            // A got number shows its result, 0 for each earlier round (clip 7 picks element 2's cell).
            const SpriteElementValues* got = g.GetElementValues(2);
            // Hidden numbers pass as they are; only visible ones must have the element and show
            // the figure 0.
            EXPECT_TRUE(!g.IsVisible() || (got != nullptr && SameCell(got->cell, wztest::QuizSheetCell(0))));
        }
        EXPECT_EQ(shown, c.got) << c.licence;
        EXPECT_EQ(s->m_iWinHistorySum, 0);
        // Each target number shows its figure's glyph (clip 3's frame picks element 1's cell).
        const SpriteElementValues* target = s->m_ExamTarget[0].GetElementValues(1);
        // The second target number shows the sum of the win history, which is 0 for this player.
        const SpriteElementValues* sum = s->m_ExamTarget[1].GetElementValues(1);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(sum, nullptr);
        EXPECT_TRUE(SameCell(target->cell, wztest::QuizSheetCell(c.target))) << c.licence;
        EXPECT_TRUE(SameCell(sum->cell, wztest::QuizSheetCell(0))) << c.licence;
        // One screen can exist at a time, so each case deletes its own and steps once before the
        // next create.
        MatchMember_Delete();
        env.Step();
    }
}

// Where the parts are drawn (tools/devdata/matchmemberdata.h): the plates at the plate-position
// part's elements, the class digit and each place's ones on the points base; with a licence the got
// numbers and the marker on the exam window, the targets above them.
TEST_F(MatchMember, ThePlatesThePointsAndTheExamsNumbersStandOnTheirBases)
{
    using Place = std::pair<int32_t, int32_t>;
    // Positions are cut to whole pixels, so that small float remainders from the animation do not
    // matter.
    const auto place = [](float x, float y) { return Place{int32_t(x), int32_t(y)}; };
    for (const int32_t licence : {0, 3}) {
        SCOPED_TRACE(licence);
        Status().Licence = uint8_t(licence);
        MatchMember_Create(env.Controller());
        CMatchMember* s = MatchMember_Get();
        Built(s);
        for (int frames = 0; s->m_Phase.Phase() != MATCHMEMBER_TITLE && frames < 1000; ++frames) {
            env.Step();
        }
        // The parts move in when opened; measured earlier, they would still be on their way to
        // their places.
        env.Step(30); // the parts' entry
        // Cleared before a single step, so the recorder holds the draws of one frame and no older
        // positions.
        env.Sprites().Clear();
        env.Step();
        const wztest::SpriteRecorder& drawn = env.Sprites();
        for (int32_t p = 0; p < 4; ++p) {
            ASSERT_NE(s->m_pPlates[p], nullptr);
            const CSprite* main = s->m_pPlates[p]->Part(OLDPLATE_MAIN);
            const SpriteDrawCall* call = nullptr;
            for (const SpriteDrawCall& d : drawn.Calls()) {
                // Keeps the last draw of the plate's main part, or null if it was not drawn, which
                // the check below reports.
                call = d.sprite == main ? &d : call;
            }
            ASSERT_NE(call, nullptr) << p;
            EXPECT_EQ(place(call->x, call->y), place(wzdev::kMatchMemberPlateX, wzdev::MatchMemberPlateY(p))) << p;
        }
        if (licence == 0) {
            EXPECT_EQ(wztest::DrawnAt(drawn, s->m_ClassDigit),
                      place(wzdev::kMatchMemberClassDigitX, wzdev::kMatchMemberClassDigitY));
            for (int32_t i = 0; i < 4; ++i) {
                EXPECT_EQ(wztest::DrawnAt(drawn, s->m_ExpDigits[i][0]),
                          place(wzdev::kMatchMemberPointsX, wzdev::MatchMemberPointsY(i)))
                    << i;
            }
        } else {
            // Licence 3 has two earlier rounds, so got numbers 0 and 1 are drawn and the marker
            // for the current one stands at index 2.
            for (int32_t i = 0; i < 2; ++i) {
                EXPECT_EQ(wztest::DrawnAt(drawn, s->m_ExamGot[i]),
                          place(wzdev::MatchMemberGotX(i), wzdev::kMatchMemberGotY))
                    << i;
                EXPECT_EQ(wztest::DrawnAt(drawn, s->m_ExamTarget[i]),
                          place(wzdev::MatchMemberTargetX(i), wzdev::kMatchMemberTargetY))
                    << i;
            }
            EXPECT_EQ(wztest::DrawnAt(drawn, s->m_ExamNow), place(wzdev::MatchMemberGotX(2), wzdev::kMatchMemberGotY))
                << "the third exam's";
        }
        MatchMember_Delete();
        env.Step();
    }
}

// A league of 5 with a highest of 3 must come out as 3. No step is taken, so the clamp and its log
// line have to happen during MatchMember_Create.
TEST_F(MatchMember, ALeagueAboveTheHighestIsLoggedAndClamped)
{
    m_params->leagueHigh = 3; // the highest league
    Status().League = 5;
    ::testing::internal::CaptureStderr();
    MatchMember_Create(env.Controller());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(MatchMember_Get()->m_iMaxLeague, 3);
    EXPECT_EQ(MatchMember_Get()->m_league, 3);
    EXPECT_NE(log.find("| m_league > m_iMaxLeague                 |"), std::string::npos);
}

// League 2 must read row 2 of the points table, one entry per finishing place. The base value 5 is
// added to each place alike, so 120 is to count up to 125 and -90 to -85.
TEST_F(MatchMember, ThePlacesPointsStartAtTheLeagueRowAndAddUpToTheExpectedTotals)
{
    Status().League = 2;
    Status().RankV3 = 12;
    Status().LeagueMaster = 0;
    Game_GetLocalPlayerData()->m_iExpBase = 5;
    const int32_t row[4] = {120, 60, -30, -90};
    for (int32_t i = 0; i < 4; ++i) {
        m_params->PRExp_Tbl[2][i] = row[i];
    }
    MatchMember_Create(env.Controller());
    CMatchMember* s = MatchMember_Get();
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s->m_iExp[i], row[i]) << i;
        EXPECT_EQ(s->m_iExpAdd[i], 5) << "the base value is what the totals add";
    }
}

// The count-up: grand classes move a point every ten frames, the others |total| / 60 a frame
// (at least 1) until the remainder is smaller.
TEST_F(MatchMember, TheCountUpMovesEachPlaceAtItsClasssPace)
{
    MatchMember_Create(env.Controller());
    CMatchMember* s = MatchMember_Get();
    struct Case {
        int32_t cls;
        int32_t total;
        std::vector<int32_t> after; // m_iExp after each step (from 0)
    } cases[] = {
        {12, 130, {2, 4, 6}},                    // 130 / 60 = 2
        {12, -30, {-1, -2, -3}},                 // at least 1
        {12, 3, {1, 2, 3, 3}},                   // then the target itself
        {40, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, // the tenth frame's point
        {45, -1, {0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        // The fields are set directly and the screen is never stepped, so CountUpStep is the only
        // thing that moves the points.
        s->m_iClass = c.cls;
        s->m_iLimitFeverSkip = 0;
        for (int32_t i = 0; i < 4; ++i) {
            s->m_iExp[i] = s->m_iExpBase[i] = 0;
            s->m_iExpAdd[i] = s->m_iExpAddTotal[i] = c.total;
        }
        for (size_t n = 0; n < c.after.size(); ++n) {
            s->CountUpStep();
            EXPECT_EQ(s->m_iExp[0], c.after[n]) << c.cls << "/" << c.total << " step " << n;
            // The first and last place have the same total and must move in the same call, not one
            // after the other.
            EXPECT_EQ(s->m_iExp[3], c.after[n]);
        }
    }
    // Finished on the step where nothing was left.
    s->m_iClass = 12;
    // Only the first place has a point left, so the first call moves it from 10 to 11 and returns
    // false; the second finds nothing and returns true.
    for (int32_t i = 0; i < 4; ++i) {
        s->m_iExp[i] = s->m_iExpBase[i] = 10;
        s->m_iExpAdd[i] = s->m_iExpAddTotal[i] = i == 0 ? 1 : 0;
    }
    EXPECT_FALSE(s->CountUpStep());
    EXPECT_TRUE(s->CountUpStep());
    EXPECT_EQ(s->m_iExp[0], 11);
}

// Position 0 is the ones. Zero still draws one digit, and a zero inside a number is drawn, as in
// 305. With four positions the sign has room down to -999.
TEST(MatchMemberDigits, LeadingZerosAreNotDrawnAndTheMinusSignStandsLeftOfTheHighestDigit)
{
    struct Case {
        int32_t value;
        int32_t frames[4];
        bool drawn[4];
    } cases[] = {
        {0, {0, 0, 0, 0}, {true, false, false, false}},  {7, {7, 0, 0, 0}, {true, false, false, false}},
        {305, {5, 0, 3, 0}, {true, true, true, false}},  {1000, {0, 0, 0, 1}, {true, true, true, true}},
        {-5, {5, 11, 0, 0}, {true, true, false, false}}, {-42, {2, 4, 11, 0}, {true, true, true, false}},
        {-100, {0, 0, 1, 11}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        for (int32_t j = 0; j < 4; ++j) {
            EXPECT_EQ(CMatchMember::DigitFrame(c.value, j), c.frames[j]) << c.value << " digit " << j;
            EXPECT_EQ(CMatchMember::DigitDrawn(c.value, j), c.drawn[j]) << c.value << " digit " << j;
        }
    }
}

} // namespace
