// costumeget_test.cpp -- the ranking costume get screen: the band costume shown for each pair of
// previous and current positions, the window's 480 frames and the skip, the grant 60 frames after
#include "screens/items/costumeget.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class CostumeGet : public testing::Test {
protected:
    CostumeGet()
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive d;
        wzdev::AddEntryBanks(&d);
        wzdev::AddWidgetBanks(&d); // the skip bar
        env.UseBanks(d);
        env.UseDevices();
        env.UseGame(wztest::GameState{});
        wztest::QuizScreen::LoadBank("common");
        SkipBar_Create(env.Controller());
        me = Game_GetMyPlayerData();
    }
    ~CostumeGet() override
    {
        CostumeGet_Delete();
        env.Step();
        SkipBar_Delete();
    }
    void Positions(int32_t previous, int32_t current)
    {
        me->m_ICCardData.m_PlayData.LastRanking = uint32_t(previous);
        me->m_iNationalRank = current;
    }
    // Frames until the state is reached (at most limit); -1 when it is not.
    int FramesTo(int32_t state, int limit)
    {
        for (int n = 0; n <= limit; ++n) {
            if (CostumeGet_Get()->m_Phase.Phase() == state) {
                return n;
            }
            env.Step();
        }
        return -1;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CPlayerData* me = nullptr;
};

// Sex 0 throughout (the game's own record).
TEST_F(CostumeGet, TheBandsDecideWhatIsShown)
{
    const struct {
        int32_t previous, current, shown, replaced;
    } kCases[] = {
        {3, 0, 1111, 1112},   // first place, the top-10 costume replaced
        {7, 9, 1112, -1},     // the same band: a plain get
        {30, 60, 1000, 1113}, // out of the bands: the plain costume, the top-50 one lost
        {-1, 0, 1111, -1},    // new in first place
        {5, -1, -1, -1},      // no current position
        {20, 20, -1, -1},     // unchanged
        {70, 80, -1, -1},     // in no band either time
    };
    for (const auto& c : kCases) {
        Positions(c.previous, c.current);
        CostumeGet_Create(env.Controller());
        ASSERT_NE(CostumeGet_Get(), nullptr);
        EXPECT_EQ(CostumeGet_Get()->m_aNew[0], c.shown) << c.previous << " -> " << c.current;
        EXPECT_EQ(CostumeGet_Get()->m_aPrevious[0], c.replaced) << c.previous << " -> " << c.current;
        EXPECT_EQ(CostumeGet_HasCostume(), c.shown != -1 ? 1 : 0);
        EXPECT_EQ(CostumeGet_IsEnd(), c.shown == -1 ? 1 : 0) << "nothing to show: finished at once";
        CostumeGet_Delete();
        env.Step();
    }
    EXPECT_EQ(CostumeGet_IsEnd(), 1) << "no screen";
}

// A plain get runs states 1-5, waits 480 frames in state 3, grants in state 16 after 60 frames.
// Each state holds its frames and one more (the state's clock counts after its action), the
// first one counted from the screen's first frame.
TEST_F(CostumeGet, AWindowWaits480FramesAndTheGrantFollows60FramesLater)
{
    wztest::PhaseRecorder phases;
    costumetest::Files costumes;
    costumes.Shipped(costumetest::Const(1) + costumetest::Part("Costume-0000", 1111, 0, 5, 0, 0) +
                     costumetest::Guard());
    costumes.Create();
    ASSERT_GE(ChrCosMgr_GetCostumeIndex(1111), 0);
    Positions(-1, 0);
    CostumeGet_Create(env.Controller());
    ASSERT_GE(FramesTo(3, 200), 0);
    const int wait = FramesTo(4, 600);
    EXPECT_GE(wait, 480);
    EXPECT_LE(wait, 482);
    ASSERT_GE(FramesTo(16, 20), 0);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1111), 0) << "not yet";
    const int grant = FramesTo(0, 100);
    EXPECT_GE(grant, 60);
    EXPECT_LE(grant, 62);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1111), 1) << "granted";
    ASSERT_GE(FramesTo(17, 5), 0);
    env.Step(2);
    EXPECT_EQ(CostumeGet_IsEnd(), 1);
    const wztest::PhaseCourse want = {{"choose", 2},    {"new load", 1},   {"new open", 1}, {"new show", 481},
                                      {"new close", 1}, {"new closed", 1}, {"grant", 61},   {"choose", 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2CostumeGet"), want);
}

// Out of the bands (last 30th, now 60th): states 11-15 only, the top-50 costume shown alone as the
// one lost with the no-item mark beside it; a touch of the skip bar ends the wait at once; the
// plain costume is granted 60 frames after the window, the lost one is not granted again.
TEST_F(CostumeGet, LeavingTheBandsShowsTheLostCostumeAloneAndGrantsThePlainOne)
{
    costumetest::Files costumes;
    costumes.Shipped(costumetest::Const(1) + costumetest::Part("Costume-0000", 1000, 0, 1, 0, 0) +
                     costumetest::Part("Costume-0001", 1113, 0, 5, 0, 0) + costumetest::Guard());
    costumes.Create();
    ASSERT_GE(ChrCosMgr_GetCostumeIndex(1113), 0);
    Positions(30, 60);
    CostumeGet_Create(env.Controller());
    std::set<int32_t> states;
    for (int n = 0; n < 200 && CostumeGet_Get()->m_Phase.Phase() != 13; ++n) {
        states.insert(CostumeGet_Get()->m_Phase.Phase());
        env.Step();
    }
    ASSERT_EQ(CostumeGet_Get()->m_Phase.Phase(), 13);
    EXPECT_EQ(states, (std::set<int32_t>{0, 11, 12})) << "neither a get (1-5) nor a replacement (6-10)";

    env.Step(60);
    const CV2CostumeGet* s = CostumeGet_Get();
    EXPECT_TRUE(s->m_Base.IsVisible());
    EXPECT_TRUE(s->m_NoItem.IsVisible()) << "the mark where a new costume would stand";
    env.Texts().Clear();
    env.Step();
    std::vector<std::string> names;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        if (c.priority == s->m_Base.GetPriority() - 2) { // the window's texts
            names.push_back(c.text);
        }
    }
    EXPECT_EQ(names, std::vector<std::string>{"【P1113】"}) << "the lost costume's name only";

    // Well inside the 480 frames: the touch moves on within the skip bar's latch.
    env.Press(wztest::SWITCH_A, 2);
    EXPECT_GE(FramesTo(14, 4), 0);
    ASSERT_GE(FramesTo(16, 20), 0);
    EXPECT_FALSE(CostumeGet_Get()->m_NoItem.IsVisible() && CostumeGet_Get()->m_NoItem.GetClip() != 1)
        << "the mark closes with the window";
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1000), 0) << "not yet";
    const int grant = FramesTo(0, 100);
    EXPECT_GE(grant, 60);
    EXPECT_LE(grant, 62);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1000), 1) << "the plain costume granted";
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1113), 0) << "the lost costume not granted";
}

// A band changed (last 4th, now first): states 6-10 only, the window names the old costume and the
// new one; the new one is granted 60 frames after the window closes, the old one is not.
TEST_F(CostumeGet, AReplacementShowsTheOldAndTheNewAndGrantsTheNewOne)
{
    costumetest::Files costumes;
    costumes.Shipped(costumetest::Const(1) + costumetest::Part("Costume-0000", 1111, 0, 5, 0, 0) +
                     costumetest::Part("Costume-0001", 1112, 0, 5, 0, 0) + costumetest::Guard());
    costumes.Create();
    ASSERT_GE(ChrCosMgr_GetCostumeIndex(1112), 0);
    Positions(3, 0);
    CostumeGet_Create(env.Controller());
    std::set<int32_t> states;
    for (int n = 0; n < 200 && CostumeGet_Get()->m_Phase.Phase() != 8; ++n) {
        states.insert(CostumeGet_Get()->m_Phase.Phase());
        env.Step();
    }
    ASSERT_EQ(CostumeGet_Get()->m_Phase.Phase(), 8);
    EXPECT_EQ(states, (std::set<int32_t>{0, 6, 7})) << "neither a get (1-5) nor a loss (11-15)";
    env.Step(60);
    const CV2CostumeGet* s = CostumeGet_Get();
    env.Texts().Clear();
    env.Step();
    std::set<std::string> names;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        if (c.priority == s->m_Base.GetPriority() - 2) { // the window's texts
            names.insert(c.text);
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"【P1111】", "【P1112】"}));

    ASSERT_GE(FramesTo(16, 600), 0);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1111), 0) << "not yet";
    const int grant = FramesTo(0, 100);
    EXPECT_GE(grant, 60);
    EXPECT_LE(grant, 62);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1111), 1) << "the new costume granted";
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 1112), 0) << "the old one not granted";
}

} // namespace
