// storefight4p_test.cpp -- the in-store four-player wait frame by frame on the development banks, as
// the game flow drives it: the state table from the intro to the done flag, the time limit and its
// ten ticks, the plates of joined players kept by identity, the start button of the in-store game
// type with its message boxes, the confirmation window, and the answers without a screen
#include "screens/flow/storefight4p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog/sysdialog.h"
#include "displays/plates/nameplate.h"
#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "render/layers/drawlayer.h"
#include "screens/card/cardmode.h"
#include "screens/flow/flowscreens_testing.h"
#include "screens/notices/localevent.h"
#include "screens/notices/storefight.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/touchareadata.h"

namespace {

constexpr float kButtonX = 820.0f, kButtonY = 640.0f; // the start button's rectangle

class StoreFight4PTest : public ::testing::Test {
protected:
    StoreFight4PTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        flowtest::UseFlowScreenBanks(env);
        env.UseTouchAreas({wzdev::StoreFight4PTouchGroup()});
        wztest::WriteFile(env.Root().Host(SYSDIALOG_DELIVERED_INI),
                          "[Const]\nversion = 9\ntouchskipmin = 20\n[1_013]\nselect = 0\nmessage = decided\n"
                          "[1_082]\nselect = 0\nmessage = starting\n[1_084]\nselect = 1\nmessage = start now?\n");
        SysDiaMgr_Create();
    }
    ~StoreFight4PTest() override
    {
        StoreFight4P_Delete();
        env.Step();
        SysDiaMgr_Delete();
        LocalEventCtrl_Destroy();
    }
    // The own member 0 and the seat types of the others (0 empty, 2 human, 3 CPU), human i with the
    // user id 100 + i; the screen created and stepped to its waiting state.
    void Up(int32_t gameType, std::array<int32_t, 3> others = {0, 0, 0})
    {
        LocalEventCtrl_Create(); // as the boot load makes it: no settings file, the defaults
        wztest::GameState st;
        st.gameType = gameType;
        st.myMemberNo = 0;
        st.rivalSeat = 1;
        st.seats[0].type = PLAYERTYPE_MINE;
        const char* const names[3] = {"ＲＩＶＡＬ", "ＴＷＯ", "ＴＨＲＥＥ"};
        for (int32_t i = 0; i < 3; ++i) {
            st.seats[i + 1] = {others[i], names[i]};
        }
        CGame& g = env.UseGame(st);
        if (CardMode_Get() != nullptr) {
            CardMode_Get()->Kill(); // the start sequence's card mode has nothing to do here
        }
        for (int32_t i = 0; i < 3; ++i) {
            Seat(i + 1, others[i], 100 + i + 1);
        }
        game = &g;
        StoreFight4P_Create(env.Controller());
        s = StoreFight4P_Get();
    }
    void Seat(int32_t seat, int32_t type, int32_t user)
    {
        CPlayerData& p = Game_GetSeatPlayerData(seat)[0];
        p.m_iPlayerType = type;
        p.m_iUserId = user;
        p.m_iAccessCode = uint32_t(user * 7);
    }
    // Frames until the state is reached (-1 not within the limit).
    int Until(int32_t state, int limit = 600) { return flowtest::UntilState(env, s, state, limit); }
    int Plays(const char* path) { return flowtest::Plays(env, path); }
    std::vector<int32_t> Boxes()
    {
        std::vector<int32_t> out;
        for (const SysDialogCall& c : env.Dialogs().Calls()) {
            out.push_back(c.number);
        }
        return out;
    }
    // The slot's seat and plate (its member id is the slot it was filled for), -1 without a plate.
    std::pair<int32_t, int32_t> Slot(int32_t i) const
    {
        return {s->m_Slots[i].seat, s->m_Plates[i] != nullptr ? s->m_Plates[i]->m_iMemberId : -1};
    }

    wztest::ScreenEnv env;
    CGame* game = nullptr;
    CStoreFight4P* s = nullptr;
};

TEST_F(StoreFight4PTest, TheWaitRunsItsStateTableFromTheIntroToTheDoneFlag)
{
    Up(GAMETYPE_FOUR);
    EXPECT_EQ(s->m_fRemain, 40.0f * 60.0f) << "the local-event settings' 40 seconds";
    EXPECT_EQ(StoreFight4P_IsReady(), 0);
    const int built = Until(1, 60);
    ASSERT_GT(built, 0);
    EXPECT_EQ(s->m_iBuilt, 1);
    EXPECT_TRUE(s->m_Base.IsVisible() && s->m_Support.IsVisible() && s->m_Matching.IsVisible());
    EXPECT_FALSE(s->m_Start.IsVisible()) << "no start button outside the in-store four-player type";
    ASSERT_NE(s->m_Plates[0], nullptr) << "the own plate";
    EXPECT_EQ(s->m_Plates[0]->m_iPriority, 4970);
    env.Sounds().Clear();
    EXPECT_EQ(Until(2), 11) << "the board rises after 10 frames";
    EXPECT_EQ(Plays("se/Dodai_Up.adx"), 1);
    EXPECT_EQ(StoreFight4P_IsReady(), 1);
    // The time counts in state 2 only (once the time display reached its clip 1).
    for (int n = 0; n < 100 && s->m_Time.GetClip() != 1; ++n) {
        env.Step();
    }
    const float before = s->m_fRemain;
    env.Step(30);
    EXPECT_EQ(s->m_fRemain, before - 30.0f);
    EXPECT_EQ(StoreFight4P_GetRemainTime(), s->m_fRemain);
    EXPECT_EQ(s->m_Time.GetFrame(), float(int32_t(s->m_fRemain / 60.0f))) << "whole seconds";

    env.Sounds().Clear();
    env.StandIns().Clear();
    StoreFight4P_Close();
    const float held = s->m_fRemain;
    EXPECT_EQ(Until(6), 22) << "the departure once more than 20 frames have passed since the call";
    EXPECT_EQ(s->m_fRemain, held) << "no count outside state 2";
    EXPECT_EQ(Boxes(), std::vector<int32_t>{13});
    EXPECT_EQ(Plays("se/Docking.adx"), 1);
    EXPECT_EQ(StoreFightMenu_GetPose(), 1) << "the battle menu's stage pose 1";
    EXPECT_EQ(Until(7), 31);
    int done = 0;
    for (int n = 1; n <= 100 && done == 0; ++n) {
        env.Step();
        done = StoreFight4P_IsEnd() != 0 ? n : 0;
    }
    EXPECT_EQ(done, 61);
    EXPECT_EQ(s->m_iCountDown, 0);
}

// The states one after another with the frames each holds: 0 more than 0, 1 more than 10, the wait
// until the game flow's close, 5 more than 20 from the call (its first step counted), 6 more than
// 30, 7 more than 60 until the done flag.
TEST_F(StoreFight4PTest, EachStateHoldsItsFramesFromTheIntroToTheDoneFlag)
{
    wztest::PhaseRecorder phases;
    Up(GAMETYPE_FOUR);
    Until(SF4P_STATE_WAIT);
    env.Step(5);
    StoreFight4P_Close();
    int fade = 0;
    for (int n = 0; StoreFight4P_IsEnd() == 0 && n < 500; ++n) {
        fade += s->m_Phase.Phase() == SF4P_STATE_FADE;
        env.Step();
    }
    const wztest::PhaseCourse want = {
        {"open", 1 + 1}, {"rise", 10 + 1}, {"wait", 5}, {"close", 20 + 2}, {"depart", 30 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CStoreFight4P"), want);
    EXPECT_EQ(fade, 60 + 1);
}

TEST_F(StoreFight4PTest, TenTicksSoundBelowTenSecondsAndTheTimeStopsAtZero)
{
    Up(GAMETYPE_FOUR);
    ASSERT_GT(Until(2), 0);
    while (s->m_Time.GetClip() != 1) {
        env.Step();
    }
    s->m_fRemain = 660.0f; // 11 seconds
    env.Sounds().Clear();
    std::vector<int> at;
    for (int n = 1; n <= 700; ++n) {
        const size_t had = env.Sounds().Calls().size();
        env.Step();
        if (env.Sounds().Calls().size() > had) {
            at.push_back(n);
        }
    }
    EXPECT_EQ(Plays("se/count_down1.adx"), 7) << "at 10 down to 4 seconds";
    EXPECT_EQ(Plays("se/count_down2.adx"), 3) << "at 3, 2 and 1";
    ASSERT_EQ(at.size(), 10u);
    EXPECT_EQ(at[1] - at[0], 60);
    EXPECT_EQ(s->m_fRemain, 0.0f) << "never below 0";
}

TEST_F(StoreFight4PTest, AWaitThatStartsShortSoundsTheTicksAlreadyDueOnConsecutiveFrames)
{
    Up(GAMETYPE_FOUR);
    s->m_fRemain = 130.0f; // ticks 10 down to 3 are due at once
    env.Sounds().Clear();
    std::vector<int> at;
    for (int n = 1; n <= 20; ++n) {
        const size_t had = env.Sounds().Calls().size();
        env.Step();
        for (size_t i = had; i < env.Sounds().Calls().size(); ++i) {
            if (env.Sounds().Calls()[i].path.find("count_down") != std::string::npos) {
                at.push_back(n);
            }
        }
    }
    ASSERT_EQ(at.size(), 8u);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_EQ(at[i], at[i - 1] + 1) << i;
    }
    EXPECT_EQ(s->m_iTick, 2);
}

TEST_F(StoreFight4PTest, JoinedPlayersKeepTheirSlotsByIdentityAndTheLowestFreeSlotIsTaken)
{
    Up(GAMETYPE_FOUR, {PLAYERTYPE_HUMAN, PLAYERTYPE_CPU, 0});
    ASSERT_GT(Until(2), 0);
    StoreFight4P_SetMatchedNum(1);
    EXPECT_EQ(s->m_iMatched, 1);
    EXPECT_EQ(Slot(0).first, 0) << "the own member";
    EXPECT_EQ(Slot(1), std::make_pair(1, 1));
    EXPECT_EQ(s->m_Slots[1].id[0], 101);
    EXPECT_EQ(Slot(2), std::make_pair(-1, -1)) << "a CPU gets no plate";
    EXPECT_EQ(s->m_Matching.GetClip(), 2);
    EXPECT_TRUE(s->m_PlatePos[0].IsVisible());
    EXPECT_EQ(s->m_PlatePos[0].GetClip(), 0) << "the entrance on the slot's own position";
    EXPECT_FALSE(s->m_PlatePos[1].IsVisible());
    const CNamePlateV2* first = s->m_Plates[1];

    // The same player again keeps slot and plate; two joining in one refresh take slots in seat order.
    Seat(2, PLAYERTYPE_HUMAN, 202);
    Seat(3, PLAYERTYPE_HUMAN, 303);
    StoreFight4P_SetMatchedNum(3);
    EXPECT_EQ(s->m_Plates[1], first);
    EXPECT_EQ(Slot(2), std::make_pair(2, 2));
    EXPECT_EQ(Slot(3), std::make_pair(3, 3));
    EXPECT_TRUE(s->m_PlatePos[1].IsVisible() && s->m_PlatePos[2].IsVisible());

    // Seat 1's player leaves: the slot is emptied; a later joiner takes it as the lowest free one.
    Seat(1, 0, 0);
    StoreFight4P_SetMatchedNum(2);
    EXPECT_EQ(Slot(1), std::make_pair(-1, -1));
    EXPECT_EQ(s->m_Slots[1].id[0], 0);
    EXPECT_EQ(Slot(3), std::make_pair(3, 3)) << "the others stay where they are";
    Seat(1, PLAYERTYPE_HUMAN, 111);
    StoreFight4P_SetMatchedNum(3);
    EXPECT_EQ(Slot(1), std::make_pair(1, 1));
    EXPECT_EQ(s->m_Slots[1].id[0], 111);

    // Each plate is drawn at element 1 of its own position part once that part shows it.
    env.Step(40);
    for (int32_t i = 1; i <= 3; ++i) {
        const SpriteElementValues* v = s->m_PlatePos[i - 1].GetElementValues(1);
        ASSERT_NE(v, nullptr);
        EXPECT_GT(s->m_Plates[i]->m_iDraws, 0) << i;
        EXPECT_EQ(s->m_Plates[i]->m_lastPosition.x, v->x) << i;
        EXPECT_EQ(s->m_Plates[i]->m_lastPosition.y, v->y) << i;
    }
    const SpriteElementValues* own = s->m_Base.GetElementValues(39);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(s->m_Plates[0]->m_lastPosition.x, own->x) << "the own plate on the board";

    // The departure takes the others' plates away.
    StoreFight4P_Close();
    ASSERT_GT(Until(6), 0);
    EXPECT_EQ(s->m_Plates[1], nullptr);
    EXPECT_EQ(s->m_Plates[3], nullptr);
    EXPECT_NE(s->m_Plates[0], nullptr);
}

// The in-store four-player match waits as long as its table in the game parameters says.
TEST_F(StoreFight4PTest, TheInStoreWaitIsTheParametersTime)
{
    auto params = std::make_unique<GameParam>();
    params->Local4_PartyJoinTimeOut_Tbl[0] = 55;
    GameParam* saved = g_pGameParam;
    g_pGameParam = params.get();
    Up(GAMETYPE_SHOP4P, {PLAYERTYPE_HUMAN, 0, 0});
    EXPECT_EQ(s->m_fRemain, 55.0f * 60.0f);
    StoreFight4P_Delete();
    env.Step();
    g_pGameParam = saved;
}

// The in-store four-player type's start button: live once its entrance ended; a touch asks box 84;
// the first button ends the wait (box 82 follows), the second gives the button back.
TEST_F(StoreFight4PTest, TheStartButtonAsksBox84AndItsAnswerEndsTheWaitOrGivesTheButtonBack)
{
    struct Case {
        int32_t button;
        int32_t state, countDown;
        std::vector<int32_t> boxes;
        int32_t live;
    } cases[] = {{0, 3, 0, {84, 82}, 0}, {1, 2, 1, {84}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Up(GAMETYPE_SHOP4P, {PLAYERTYPE_HUMAN, 0, 0});
        ASSERT_GT(Until(2), 0);
        EXPECT_FALSE(s->m_Support.IsVisible());
        EXPECT_TRUE(s->m_Start.IsVisible());
        s->m_fRemain = 1800.0f;
        for (int n = 0; n < 100 && s->m_iButtonLive == 0; ++n) {
            env.Step();
        }
        ASSERT_EQ(s->m_iButtonLive, 1);
        EXPECT_EQ(s->m_Start.GetClip(), 2);
        env.Dialogs().Clear();
        env.Sounds().Clear();
        env.AnswerDialog(1, 84, c.button, 5);
        env.Touch(kButtonX, kButtonY);
        env.Step();
        env.Release();
        EXPECT_EQ(s->m_Phase.Phase(), 3);
        EXPECT_EQ(s->m_Start.GetClip(), 3);
        EXPECT_EQ(Plays("se/20_Kettei.adx"), 1);
        EXPECT_EQ(s->m_iButtonLive, 0);
        const float asked = s->m_fRemain;
        env.Step(3);
        EXPECT_EQ(s->m_fRemain, asked) << "the time stands still while the box asks";
        env.Step(40);
        EXPECT_EQ(s->m_Phase.Phase(), c.state);
        EXPECT_EQ(s->m_iCountDown, c.countDown);
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(s->m_iButtonLive, c.live);
        if (c.button == 0) {
            EXPECT_EQ(s->m_fRemain, 0.0f) << "the wait ends";
        } else {
            EXPECT_LT(s->m_fRemain, asked) << "back to counting";
            EXPECT_EQ(s->m_Start.GetClip(), 2) << "clip 5, then its idle loop again";
        }
        if (c.button == 0) {
            // The game flow's full close lets box 82 close; the departure follows.
            StoreFight4P_CloseWithDialog();
            env.Step(30);
            EXPECT_EQ(Boxes(), (std::vector<int32_t>{84, 82, 13}));
        }
        StoreFight4P_Delete();
        env.Step();
        env.EndGame();
    }
}

TEST_F(StoreFight4PTest, ThreeMatchedEndTheStartButtonAndTheTimeOutPressesItOnce)
{
    Up(GAMETYPE_SHOP4P, {PLAYERTYPE_HUMAN, PLAYERTYPE_HUMAN, PLAYERTYPE_HUMAN});
    ASSERT_GT(Until(2), 0);
    s->m_fRemain = 1800.0f;
    for (int n = 0; n < 100 && s->m_iButtonLive == 0; ++n) {
        env.Step();
    }
    ASSERT_EQ(s->m_iButtonLive, 1);
    StoreFight4P_SetMatchedNum(3);
    EXPECT_EQ(s->m_Start.GetClip(), 4) << "its final clip";
    EXPECT_EQ(s->m_iButtonLive, 0);
    env.Dialogs().Clear();
    env.Touch(kButtonX, kButtonY);
    env.Step();
    env.Release();
    EXPECT_TRUE(env.Dialogs().Calls().empty()) << "no longer takes a touch";
    EXPECT_EQ(s->m_Phase.Phase(), 2);

    // A fresh wait whose time runs out with the button live.
    StoreFight4P_Delete();
    env.Step();
    StoreFight4P_Create(env.Controller());
    s = StoreFight4P_Get();
    s->m_fRemain = 120.0f;
    env.Sounds().Clear();
    ASSERT_GT(Until(2), 0);
    env.Step(200);
    EXPECT_EQ(Plays("se/20_Kettei.adx"), 1) << "once";
    EXPECT_EQ(s->m_Start.GetClip(), 3);
    EXPECT_EQ(s->m_iCountDown, 0);
    EXPECT_EQ(s->m_Phase.Phase(), 2) << "the game flow ends the wait";
}

TEST_F(StoreFight4PTest, TheConfirmationWindowNamesTheRivalAndCloses)
{
    Up(GAMETYPE_FOUR, {PLAYERTYPE_HUMAN, 0, 0});
    ASSERT_GT(Until(2), 0);
    StoreFight4P_OpenConfirm();
    EXPECT_TRUE(s->m_Confirm.IsVisible() && s->m_Yes.IsVisible() && s->m_No.IsVisible());
    env.Texts().Clear();
    env.Step(30);
    std::vector<std::string> texts;
    for (const FontPrintCall& p : env.Texts().Prints()) {
        texts.push_back(p.text);
    }
    const auto at = std::find(texts.begin(), texts.end(), std::string("ＲＩＶＡＬ"));
    ASSERT_NE(at, texts.end()) << "the rival's name, as text";
    ASSERT_NE(at + 1, texts.end());
    EXPECT_EQ(at[1], "との対戦でよろしいですか？");
    StoreFight4P_CloseConfirm();
    EXPECT_EQ(s->m_Confirm.GetClip(), 1);
    env.Step(60);
    EXPECT_FALSE(s->m_Confirm.IsVisible() || s->m_Yes.IsVisible() || s->m_No.IsVisible());
}

TEST(StoreFight4PNoScreen, EveryFunctionAnswersItsNoScreenValue)
{
    EXPECT_EQ(StoreFight4P_Get(), nullptr);
    EXPECT_EQ(StoreFight4P_GetRemainTime(), 0.0f);
    EXPECT_EQ(StoreFight4P_IsReady(), 0);
    EXPECT_EQ(StoreFight4P_IsEnd(), 0);
    StoreFight4P_SetMatchedNum(2);
    StoreFight4P_Close();
    StoreFight4P_CloseWithDialog();
    StoreFight4P_OpenConfirm();
    StoreFight4P_CloseConfirm();
    StoreFight4P_Delete();
    EXPECT_EQ(StoreFight4P_Get(), nullptr);
}

} // namespace
// The time limit's label and seconds stand on the board's element 40 but behind the board (its
// lower priority draws in front): at every size the board takes as it opens and breathes, neither
// the label's plate nor the seconds' overlaps the board, and they say "のこり時間" and the seconds left.
struct Box {
    int x0, y0, x1, y1;
};
Box DrawnBox(CSprite* sprite)
{
    Box box = {1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const HyPrimTrace& t : wztest::TracedDraw(61, [&] {
             DrawLayer_Select(61);
             sprite->Draw(nullptr);
         })) {
        for (const HyPrimBatch& b : t.batches) {
            for (const HyPrimVertex& v : b.vertices) {
                box = {std::min(box.x0, int(v.x)), std::min(box.y0, int(v.y)), std::max(box.x1, int(v.x)),
                       std::max(box.y1, int(v.y))};
            }
        }
    }
    return box;
}
bool Apart(const Box& a, const Box& b) { return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0; }

TEST_F(StoreFight4PTest, TheTimeLimitsLabelAndSecondsShowWholeBesideTheBoard)
{
    Up(GAMETYPE_FOUR);
    const auto words = [](CSprite* sprite, int32_t element) {
        return wztest::WordsOf(sprite, "storefight", "Wzv2_StoreFighting", element);
    };
    int drawn = 0;
    for (int f = 0; f < 120; ++f) {
        env.Step();
        if (!s->m_Question.IsVisible() || !s->m_Time.IsVisible()) {
            continue;
        }
        ++drawn;
        const Box board = DrawnBox(&s->m_Base), label = DrawnBox(&s->m_Question);
        const Box seconds = DrawnBox(&s->m_Time);
        ASSERT_TRUE(Apart(label, board)) << "frame " << f << ": the label " << label.x0 << "," << label.y0 << "-"
                                         << label.x1 << "," << label.y1 << " under the board " << board.x0 << ","
                                         << board.y0 << "-" << board.x1 << "," << board.y1;
        ASSERT_TRUE(Apart(seconds, board)) << "frame " << f << ": the seconds under the board";
        ASSERT_TRUE(label.x0 >= 0 && label.y0 >= 0 && label.x1 < 1024 && label.y1 < 768) << "on the window";
    }
    EXPECT_GT(drawn, 60);
    EXPECT_EQ(words(&s->m_Question, 0), wzdev::kStoreFightTimeWords);
    // 40 s less the frames counted in the wait.
    EXPECT_EQ(words(&s->m_Time, 1), std::to_string(int(s->m_fRemain / 60.0f)) + "秒");
    EXPECT_LT(s->m_fRemain, 40.0f * 60.0f);
}
