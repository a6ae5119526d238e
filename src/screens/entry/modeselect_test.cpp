// modeselect_test.cpp -- the mode select frame by frame: the modes each network state, local
// event and auto play allows and the time-out's choice, the touches and the questions after a
// national choice, the start of each mode, a continue's forced mode and the count-down's sounds
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/modecontrol.h"
#include "app/playlog/booklog.h"
#include "displays/ingame/standins.h"
#include "displays/plates/nameplate.h"
#include "game/cgame.h"
#include "game/events/events_testing.h"
#include "game/game.h"
#include "host/sysroot.h"
#include "hostsim/sim_player.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "screens/card/cardmode.h"
#include "screens/entry/entryservices.h"
#include "screens/entry/modeselect.h"
#include "screens/gameover/gameover.h"
#include "screens/notices/challengeevent_testing.h"
#include "screens/notices/limitedspmatch.h"
#include "screens/notices/localevent.h"
#include "system/netmgr.h"
#include "testing/paths_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// The special-genre question's buttons (the touch group's "no" and "yes").
constexpr wzdev::EntryBox kGenreNo = {400, 500, 0, 0}, kGenreYes = {624, 500, 0, 0};

int Played(wztest::ScreenEnv& env, const char* path)
{
    const auto& calls = env.Sounds().Calls();
    return int(std::count_if(calls.begin(), calls.end(), [&](const SoundPlayCall& c) { return c.path == path; }));
}

class ModeSelect : public testing::Test {
protected:
    ModeSelect()
    {
        wzbank::Drive d;
        wzdev::AddWidgetBanks(&d);
        wzdev::AddEntryBanks(&d);
        env.UseBanks(d);
        env.UseDevices();
        env.UseTouchAreas(wzdev::EntryTouchGroups());
        ModeSelect_SetForcedMode(-1);
    }
    ~ModeSelect() override
    {
        LocalEventCtrl_SetActive(0);
        LocalEventCtrl_Destroy();
        Continue_ClearContinued();
    }
    // The network state: 0 without the store master; 1 or 2 with it, logged in or not.
    void Network(int32_t status)
    {
        if (status == 0) {
            return;
        }
        env.UseOnlineStore();
        if (status == 1) {
            NetMgr_SetServerStatus(0); // not logged in
            env.Step();
        }
        ASSERT_EQ(NetMgr_GetNetStatus(), status);
    }
    // The game at the mode select, its own player a card player (card 1) or a guest, its record
    // as the card gave it (ready: what more the card holds).
    void Start(int32_t rank = 0, int32_t card = 0, const std::function<void(CPlayerData&)>& ready = {})
    {
        wztest::GameState state;
        state.sequence = GAMESEQ_SELECT;
        state.ownName = "ENTRY";
        env.UseGame(state);
        if (CardMode_Get() != nullptr) { // the game's start made it; this game is past it
            CardMode_Get()->Kill();
        }
        g_pGame->m_ICCardUser = card;
        g_pGame->m_MyPlayerData.m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(rank);
        if (ready) {
            ready(g_pGame->m_MyPlayerData);
        }
        ModeSelect_Create(g_pGame);
        ASSERT_NE(ModeSelect_Get(), nullptr);
    }
    CV2ModeSelect& S() { return *ModeSelect_Get(); }
    void StepTo(int32_t state, int n = 3000)
    {
        for (int i = 0; i < n && S().m_Phase.Phase() != state; ++i) {
            env.Step();
        }
        ASSERT_EQ(S().m_Phase.Phase(), state);
    }
    // The mouse's click, as a player at the window touches: a tap held a frame (ScreenEnv::Click).
    void ClickAt(const wzdev::EntryBox& b)
    {
        env.Click(b.x, b.y);
        env.Step(3);
    }
    void ClickMode(int32_t m) { ClickAt(wzdev::ModeSelectButtonBox(m)); }
    void ClickDecide() { ClickAt(wzdev::ModeSelectDecideBox()); }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

// ---- availability and the time-out's choice

struct AvailCase {
    const char* name;
    int32_t net;
    int32_t national, eventOk; // the game's entry rights
    int32_t localEvent, storeEventNo, eventNo;
    int32_t autoPlay;
    int32_t avail[MODESEL_MODES];
    int32_t timeOutChoice;
};
const AvailCase kAvail[] = {
    {"Offline", 0, 1, 1, 0, 0, 0, 0, {0, 0, 0, 1, 0, 0, 0, 0}, MODESEL_SHOP2P},
    {"StoreOnly", 1, 1, 1, 0, 0, 0, 0, {0, 0, 0, 1, 0, 0, 0, 0}, MODESEL_SHOP2P},
    {"Online", 2, 1, 1, 0, 0, 0, 0, {1, 1, 1, 1, 1, 0, 0, 0}, MODESEL_NATIONAL},
    {"OnlineWithoutEntryRights", 2, 0, 0, 0, 0, 0, 0, {0, 0, 0, 1, 0, 0, 0, 0}, MODESEL_SHOP2P},
    {"OnlineAutoPlay", 2, 1, 0, 0, 0, 0, 1, {1, 1, 0, 0, 0, 0, 0, 0}, MODESEL_NATIONAL},
    {"AutoPlayWithoutNational", 2, 0, 1, 0, 0, 0, 1, {0, 0, 1, 1, 0, 0, 0, 0}, MODESEL_SHOP2P},
    {"LocalEventInStoreList", 2, 1, 1, 1, 3, 0, 0, {0, 0, 0, 0, 0, 0, 1, 0}, MODESEL_STOREEVENT2P},
    {"LocalEventFirstList", 0, 1, 1, 1, 0, 2, 0, {0, 0, 0, 0, 0, 0, 0, 1}, MODESEL_STOREEVENT4P},
};

class ModeSelectAvail : public ModeSelect, public testing::WithParamInterface<AvailCase> {};

TEST_P(ModeSelectAvail, TheButtonsTheStateAllowsAndTheTimeOutsChoice)
{
    const AvailCase& c = GetParam();
    Network(c.net);
    LocalEventCtrl_SetActive(c.localEvent);
    LocalEventCtrl_Create(); // no settings file: the numbers as the LIVE's messages set them
    LocalEventCtrl_SetStoreEventNo(c.storeEventNo);
    LocalEventCtrl_SetEventNo(c.eventNo);
    Start(20); // the rank flag: no trial question after a national time-out
    g_pGame->m_ZenkokuEntry = c.national;
    g_pGame->m_EventEntryOk = c.eventOk;
    // Auto play touches by itself: it is on while the screen counts, not while it is stepped.
    CConfigMgr::GetConfigData()->autoPlay = uint8_t(c.autoPlay);
    S().ComputeAvailability();
    CConfigMgr::GetConfigData()->autoPlay = 0;
    EXPECT_EQ(std::vector<int32_t>(S().m_Avail, S().m_Avail + MODESEL_MODES),
              std::vector<int32_t>(c.avail, c.avail + MODESEL_MODES));
    StepTo(MODESEL_SELECT);
    // The buttons of the shown set come in enabled (clip 0, then 4) or disabled (2, then 5).
    const bool local = c.localEvent != 0;
    for (int32_t m = 0; m < MODESEL_MODES; ++m) {
        SCOPED_TRACE(m);
        const bool shown = local ? m >= MODESEL_STOREEVENT2P : m < MODESEL_STOREEVENT2P && m != MODESEL_COM;
        const CSprite& b = S().m_Sprites[MSS_BUTTON0 + m];
        EXPECT_EQ(b.IsVisible() != 0, shown);
        if (shown) {
            EXPECT_EQ(b.GetClip(), c.avail[m] ? 0 : 2);
            EXPECT_EQ(b.GetNextClip(), c.avail[m] ? 4 : 5);
        }
    }
    EXPECT_EQ(S().m_iChosen, -1);
    env.Step(1799);
    EXPECT_EQ(S().m_Phase.Phase(), MODESEL_SELECT) << "30 seconds";
    StepTo(MODESEL_DECIDED, 10);
    EXPECT_EQ(S().m_iChosen, c.timeOutChoice);
}

INSTANTIATE_TEST_SUITE_P(States, ModeSelectAvail, testing::ValuesIn(kAvail),
                         [](const testing::TestParamInfo<AvailCase>& i) { return std::string(i.param.name); });

// ---- touches

TEST_F(ModeSelect, AnUnavailableButtonOrDecideWithoutAChoiceDoNothingAChosenOneStartsTheStoreFight)
{
    Start();
    StepTo(MODESEL_SELECT);
    EXPECT_EQ(ModeSelect_IsButtonsUp(), 1);
    EXPECT_EQ(NamePlate_IsModeMonitorOpen(), 1) << "the plates are told";
    // Offline the national mode is not offered: its button says why, and a touch on it takes nothing.
    env.Step(30);
    EXPECT_EQ(wztest::WordsOf(&S().m_Sprites[MSS_BUTTON0 + int32_t(MODESEL_NATIONAL)], "v2_select", "Wzv2_Select_All"),
              "全国対戦（条件未達）");
    ClickMode(MODESEL_NATIONAL);
    ClickDecide();
    EXPECT_EQ(S().m_iChosen, -1);
    EXPECT_EQ(S().m_Phase.Phase(), MODESEL_SELECT);
    env.Sounds().Clear();
    ClickMode(MODESEL_SHOP2P);
    EXPECT_EQ(S().m_iChosen, MODESEL_SHOP2P);
    EXPECT_EQ(S().m_Sprites[MSS_BUTTON0 + int32_t(MODESEL_SHOP2P)].GetClip(), 8);
    EXPECT_EQ(Played(env, "se/414_modebg_local.adx"), 1) << "the mode's background";
    ClickMode(MODESEL_SHOP2P);
    EXPECT_EQ(Played(env, "se/414_modebg_local.adx"), 1) << "the chosen button again: nothing";
    ClickDecide();
    EXPECT_EQ(S().m_Phase.Phase(), MODESEL_DECIDED);
    EXPECT_EQ(Played(env, "se/20_Kettei.adx"), 1);
    StepTo(MODESEL_FADE, 40);
    EXPECT_EQ(ModeSelect_IsButtonsUp(), 0) << "taken out";
    EXPECT_EQ(NamePlate_IsModeMonitorOpen(), 0);
    StepTo(MODESEL_START, 70);
    EXPECT_EQ(g_pGame->m_NextSequence, 0) << "not before 60 frames more";
    env.Step(62);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_STOREFIGHT);
    EXPECT_EQ(Game_GetGameType(), GAMETYPE_SHOP2P);
    delete ModeSelect_Get(); // as the flow's kill and sweep
    EXPECT_EQ(ModeSelect_Get(), nullptr);
    EXPECT_EQ(ModeSelect_IsButtonsUp(), 0);
}

// The quads of the TV's screen (448 x 278, at the TV's element 1) one draw of the screen queues:
// the black ground, and the movie's picture (textured).
struct ScreenQuads {
    int black = 0, movie = 0;
};
ScreenQuads TvScreenQuads(CV2ModeSelect& s)
{
    ScreenQuads q;
    for (const HyPrimTrace& p : wztest::TracedDraw(61, [&s] { s.Draw(); })) {
        for (const HyPrimBatch& b : p.batches) {
            if (b.vertices.size() != 4) {
                continue;
            }
            const auto& v = b.vertices;
            const float w = std::fabs(v[3].x - v[0].x), h = std::fabs(v[3].y - v[0].y);
            const float x = (v[0].x + v[3].x) / 2.0f, y = (v[0].y + v[3].y) / 2.0f;
            if (std::lround(w) != 448 || std::lround(h) != 278 || std::lround(x) != std::lround(wzdev::kModeTvX) ||
                std::lround(y) != std::lround(wzdev::kModeTvY)) {
                continue;
            }
            if (b.textured != 0) {
                q.movie++;
            } else if ((v[0].colour & 0xFFFFFFu) == 0) {
                q.black++;
            }
        }
    }
    return q;
}

// The TV asks for a mode while none is touched; once one is, its screen shows the mode's movie on
// its black ground.
TEST_F(ModeSelect, TheTvAsksForAModeAndShowsTheTouchedModesMovieOnItsScreen)
{
    Start();
    StepTo(MODESEL_SELECT);
    env.Step(30);
    const CSprite& tv = S().m_Sprites[MSS_TV];
    EXPECT_EQ(wztest::WordsOf(&tv, "v2_select", "Wzv2_Select_All"), wzdev::kModeTvWords);
    EXPECT_EQ(TvScreenQuads(S()).black, 0) << "no screen while it asks";
    ClickMode(MODESEL_SHOP2P);
    env.Step(30);
    ASSERT_EQ(tv.GetClip(), 2);
    ASSERT_EQ(S().m_bMovieOn, 1);
    const ScreenQuads q = TvScreenQuads(S());
    EXPECT_EQ(q.black, 1);
    EXPECT_EQ(q.movie, DrawLayer_GetTexture(41) != nullptr ? 1 : 0);
}

// A national choice: the trial question without the rank flag (its trial button makes it COM),
// none with it.
TEST_F(ModeSelect, ANationalChoiceAsksTheTrialQuestionOnlyWithoutTheRankFlag)
{
    Network(2);
    Start(0);
    StepTo(MODESEL_SELECT);
    ClickMode(MODESEL_NATIONAL);
    ClickDecide();
    StepTo(MODESEL_TRIAL_WAIT, 40);
    EXPECT_TRUE(S().m_Sprites[MSS_TRIAL_BUTTON].IsVisible());
    ClickAt({624, 500, 0, 0}); // "LOCAL": the trial
    StepTo(MODESEL_START, 200);
    env.Step(62);
    EXPECT_EQ(S().m_iChosen, MODESEL_COM);
    EXPECT_EQ(Game_GetCpuBattle(), 1);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_TRAINING);
    EXPECT_EQ(g_pGame->m_TakeFlag, 1) << "marked for the national game's end count";
    delete ModeSelect_Get();

    Start(10);
    StepTo(MODESEL_SELECT);
    ClickMode(MODESEL_NATIONAL);
    ClickDecide();
    StepTo(MODESEL_FADE, 40);
    EXPECT_EQ(S().m_iChosen, MODESEL_NATIONAL) << "no question with the rank flag";
}

// An open special challenge (the development data's): a national choice asks the special-genre
// question instead, with the rank flag too; its "no" leaves the challenge, its "yes" or the time-out
// enters it. Another mode asks nothing.
TEST_F(ModeSelect, AnOpenChallengeAsksTheSpecialGenreQuestionAfterANationalChoiceOnly)
{
    ASSERT_TRUE(SpChallengeTesting_Open(env.Controller()));
    Network(2);
    const struct {
        int32_t rank;
        const wzdev::EntryBox* touch; // null: the time-out
        int32_t entry;
    } kCases[] = {{0, &kGenreNo, 0}, {10, &kGenreNo, 0}, {10, &kGenreYes, 1}, {0, nullptr, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rank);
        Start(c.rank, 1);
        Game_SetSpChallengeEntry(-1);
        StepTo(MODESEL_SELECT);
        ClickMode(MODESEL_NATIONAL);
        ClickDecide();
        StepTo(MODESEL_SPGENRE_WAIT, 40);
        if (c.touch != nullptr) {
            ClickAt(*c.touch);
        }
        StepTo(MODESEL_SPGENRE_CLOSE, 1810);
        EXPECT_EQ(Game_GetSpChallengeEntry(), c.entry);
        EXPECT_EQ(S().m_iChosen, MODESEL_NATIONAL);
        delete ModeSelect_Get();
    }
    Start(0, 1);
    StepTo(MODESEL_SELECT);
    ClickMode(MODESEL_DOUBLES);
    ClickDecide();
    StepTo(MODESEL_FADE, 40);
    delete ModeSelect_Get();
    Start(0, 0);
    StepTo(MODESEL_SELECT);
    ClickMode(MODESEL_NATIONAL);
    ClickDecide();
    StepTo(MODESEL_TRIAL_WAIT, 40); // a guest: no challenge
    SpChallenge_Kill();
}

// The cells a panel's sprite was given (clip: frame), the last of each clip.
std::map<int32_t, int32_t> CellsOf(wztest::ScreenEnv& env, const CSprite& s)
{
    std::map<int32_t, int32_t> cells;
    for (const WzMisc::SpriteCellCall& c : env.Cells().Calls()) {
        if (c.sprite == &s) {
            cells[c.clip] = int32_t(c.frame);
        }
    }
    return cells;
}

// The national button with an open limited match: its panel shows the period cell by cell (the
// start's month, day and hour, 0, the end's, 0) and the least league at cell 11; the event button
// the current event's first and last day and the hours its entries open and close.
TEST_F(ModeSelect, TheInfoPanelsShowTheLimitedMatchsAndTheEventsPeriodsCellByCell)
{
    SysRoot_MakeDirs("/home/disk1/share/event/");
    wztest::WriteFile(env.Root().Host(LimitedSpMatch_FilePath()),
                      "[LimitedSpecialMatch]\nFormatVersion=100\nVol=3\nStartDate=20261204\nEndDate=20270106\n"
                      "StartTime=9\nEndTime=21\nMinLeague=2\nItem1=1,1,1,1,1,1,6,7,6,7\n");
    LimitedSpMatch_Create(env.Controller());
    Network(2);
    Start(0, 1);
    g_pGame->m_MyPlayerData.m_ICCardData.m_PlayerStatus.League = 7; // league group 3
    ASSERT_NE(LimitedSpMatch_IsOpen(), 0);
    CEventParam* event = eventtest::MakeList(1);
    event->m_Conf.start = 20261203;
    event->m_Conf.end = 20270115;
    event->m_Conf.entryFrom = 1005;
    event->m_Conf.entryTo = 2230;
    g_pGame->m_EventData.m_pEvent = event;
    g_pGame->m_EventEntryOk = 1;
    S().ComputeAvailability();
    StepTo(MODESEL_SELECT);
    env.Cells().Clear();
    env.Sounds().Clear();
    ClickMode(MODESEL_NATIONAL);
    EXPECT_EQ(CellsOf(env, S().m_Sprites[MSS_GENTEI_INFO]),
              (std::map<int32_t, int32_t>{{3, 12}, {4, 4}, {5, 9}, {6, 0}, {7, 1}, {8, 6}, {9, 21}, {10, 0}, {11, 2}}));
    EXPECT_EQ(Played(env, "se/447_limited_item.adx"), 1);
    ClickMode(MODESEL_EVENT);
    EXPECT_EQ(CellsOf(env, S().m_Sprites[MSS_EVENT_INFO]),
              (std::map<int32_t, int32_t>{{3, 12}, {4, 3}, {5, 1}, {6, 15}, {7, 10}, {8, 5}, {9, 22}, {10, 30}}));
    g_pGame->m_EventData.m_pEvent = nullptr;
    eventtest::DropList();
    LimitedSpMatch_Delete();
}

// The challenge's info panel after the national button: its description (white, font 1, at most 40
// columns, at the panel's element 62 one lower) and its first banner at element 92 (256 x 80); the
// question's base shows the same banner at 411 x 130.
TEST_F(ModeSelect, TheChallengesInfoPanelShowsItsDescriptionAndBanner)
{
    ASSERT_TRUE(SpChallengeTesting_Open(env.Controller()));
    Network(2);
    Start(0, 1);
    StepTo(MODESEL_SELECT);
    ClickMode(MODESEL_NATIONAL);
    env.Step(40); // the panel's delay
    env.Texts().Clear();
    env.Step();
    const std::vector<FontPrintCall> prints = env.Texts().Prints();
    const FontPrintCall* text = nullptr;
    for (const FontPrintCall& p : prints) {
        text = p.text == wzdev::kChallengeDescription ? &p : text;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x, int(wzdev::kChallengeTextX));
    EXPECT_GT(text->y, int(wzdev::kModeSelectInfo.y));
    EXPECT_LT(text->y, int(wzdev::kModeSelectInfo.y + wzdev::kModeSelectInfo.h / 2)) << "on the panel's lower half";
    EXPECT_EQ(text->maxColumns, 40);
    EXPECT_EQ(text->r + text->g + text->b, 3.0f) << "white";
    EXPECT_EQ(text->priority, 2000);
    const HyTexture* banner = SpChallenge_GetCurrentBanner(0);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(S().m_pChallengePicture, banner);
    SpChallenge_Kill();
}

// The challenge's panel after the national button shows its period cell by cell as its event file
// gives it: the start's month, day and hour, 0, then the end's month, day and hour, 0.
TEST_F(ModeSelect, TheChallengesPanelShowsItsPeriodCellByCell)
{
    ASSERT_TRUE(SpChallengeTesting_Open(env.Controller()));
    const std::string ini = wztest::ReadFile(wztest::BuildPath("share/event/chevent30_0001.ini"));
    const auto value = [&ini](const std::string& key) {
        const size_t at = ini.find("\n" + key + " = ");
        return at == std::string::npos ? -1 : std::atoi(ini.c_str() + at + key.size() + 4);
    };
    const int32_t start = value("StartDate"), end = value("EndDate");
    ASSERT_GT(start, 0);
    ASSERT_GT(end, 0);
    ASSERT_NE(value("StartTime"), value("EndTime")) << "the two hours tell apart";
    Network(2);
    Start(0, 1);
    StepTo(MODESEL_SELECT);
    env.Cells().Clear();
    ClickMode(MODESEL_NATIONAL);
    std::map<int32_t, int32_t> cells = CellsOf(env, S().m_Sprites[MSS_CHALLENGE_INFO]);
    cells.erase(11); // the limited match's mark
    cells.erase(12); // the end's weekday
    EXPECT_EQ(cells, (std::map<int32_t, int32_t>{{3, start / 100 % 100},
                                                 {4, start % 100},
                                                 {5, value("StartTime")},
                                                 {6, 0},
                                                 {7, end / 100 % 100},
                                                 {8, end % 100},
                                                 {9, value("EndTime")},
                                                 {10, 0}}));
    SpChallenge_Kill();
}

// An event whose invitation the card has not seen: the invitation opens before the buttons, its
// yes stands where it is touched (tools/devdata/entrydata.h), the name and the text printed on it.
TEST_F(ModeSelect, TheEventsInvitationShowsItsYesWhereItIsTouched)
{
    Start(0, 1);
    CEventParam& event = eventtest::MakeList(1)[0];
    event.m_Conf.mailflg = 1;
    std::snprintf(event.m_Conf.mailmes, sizeof event.m_Conf.mailmes, "%s", "%sさん、ようこそ");
    g_pGame->m_EventData.Setup(&Game_GetMyPlayerData()->m_ServData.m_Event[1]);
    StepTo(MODESEL_INVITE_WAIT, 200);
    env.Step(20); // the invitation's entry
    env.Sprites().Clear();
    env.Texts().Clear();
    env.Step();
    const wzdev::EntryBox& yes = wzdev::kModeSelectInvitationYes;
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), S().m_Sprites[MSS_INVITATION_YES]),
              std::make_pair(int32_t(yes.x), int32_t(yes.y)));
    EXPECT_TRUE(wztest::PrintedAt(env.Texts().Prints(), "ENTRYさん、ようこそ", 516, 398));
    wztest::PhaseRecorder phases;
    ClickAt(yes);
    EXPECT_EQ(S().m_iInviteAnswer, 1);
    EXPECT_EQ(S().m_Sprites[MSS_INVITATION_YES].GetClip(), 4) << "pressed";
    StepTo(MODESEL_OPEN, 200);
    env.Step(2);
    // Answered, the invitation closes over more than 10 frames, then the buttons open.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2ModeSelect", "invite close");
    ASSERT_GE(course.size(), 2u);
    EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"invite close", 10 + 1}));
    EXPECT_EQ(course[1].first, "open");
    eventtest::DropList();
}

// An open event the player may not enter (its least rank above the player's) says so below its
// button, where the screen moves the note (98 pixels below its place).
TEST_F(ModeSelect, AnOpenEventThePlayerMayNotEnterSaysSoBelowItsButton)
{
    Start(0, 1);
    CEventParam& event = eventtest::MakeList(1)[0];
    event.m_Conf.lowrank = 99;
    g_pGame->m_EventData.Setup(&Game_GetMyPlayerData()->m_ServData.m_Event[1]);
    StepTo(MODESEL_SELECT);
    env.Sprites().Clear();
    env.Step(30);
    const CSprite& note = S().m_Sprites[MSS_EVENT_BUTTON_INFO];
    ASSERT_EQ(note.IsVisible(), 1);
    const wzdev::EntryBox& at = wzdev::kModeSelectEventNote;
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), note), std::make_pair(int32_t(at.x), int32_t(at.y) + 98));
    eventtest::DropList();
}

// A national choice without the rank flag, the trial taken: each state holds its frames ("> n":
// n + 1; a window opens in the frame after its state was entered; the first check waits for a
// frame counted, the decision, entered by the touch after the frame's count, starts a frame late),
// the choice and the answer as long as the player takes, and the chosen mode starts more than 60
// frames into the start.
TEST_F(ModeSelect, TheTrialsRoadHoldsEachStatesFramesUpToTheStart)
{
    Network(2);
    wztest::PhaseRecorder phases;
    Start(0);
    StepTo(MODESEL_SELECT);
    ClickMode(MODESEL_NATIONAL);
    ClickDecide();
    StepTo(MODESEL_TRIAL_WAIT, 40);
    ClickAt({624, 500, 0, 0}); // "LOCAL": the trial
    StepTo(MODESEL_START, 200);
    env.Step(60);
    EXPECT_EQ(S().m_bStarted, 0);
    env.Step();
    EXPECT_EQ(S().m_bStarted, 1);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_TRAINING);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2ModeSelect");
    ASSERT_EQ(course.size(), 8u);
    const wztest::PhaseCourse want = {
        {"invite check", 2},     {"open", 1},       {"select", course[2].second},
        {"decided", 1 + 30 + 1}, {"trial open", 1}, {"trial wait", course[5].second},
        {"trial close", 30 + 1}, {"fade", 60 + 1},
    };
    EXPECT_EQ(course, want);
    EXPECT_GE(course[2].second, 1);
    EXPECT_GE(course[5].second, 1);
}

// Nothing touched: the invitation, the choice and the trial question each end by themselves once
// their 30 seconds have run out (time left 1800 frames, below 0 in the 1801st frame of the wait),
// the choice taking the national mode and the question the versus button. The choice's time-out
// decides after the frame's count, as the decide touch does: the trace sees its 1800 frames before.
TEST_F(ModeSelect, EachWaitEndsByItselfAfterItsThirtySeconds)
{
    Network(2);
    Start(0, 1);
    g_pGame->m_ZenkokuEntry = 1;
    S().ComputeAvailability();
    CEventParam& event = eventtest::MakeList(1)[0];
    event.m_Conf.mailflg = 1;
    g_pGame->m_EventData.Setup(&Game_GetMyPlayerData()->m_ServData.m_Event[1]);
    wztest::PhaseRecorder phases;
    StepTo(MODESEL_START, 6000);
    EXPECT_EQ(S().m_iInviteAnswer, 1);
    EXPECT_EQ(S().m_iChosen, MODESEL_NATIONAL);
    EXPECT_EQ(S().m_iAnswer, 1) << "the versus button";
    const wztest::PhaseCourse want = {
        {"invite check", 2},      {"invite open", 1}, {"invite wait", 1800 + 1},
        {"invite close", 10 + 1}, {"open", 1},        {"select", 1800},
        {"decided", 1 + 30 + 1},  {"trial open", 1},  {"trial wait", 1800 + 1},
        {"trial close", 30 + 1},  {"fade", 60 + 1},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2ModeSelect"), want);
    eventtest::DropList();
    delete ModeSelect_Get();
    // An open special challenge asks its question instead; unanswered, it enters the challenge.
    ASSERT_TRUE(SpChallengeTesting_Open(env.Controller()));
    Start(0, 1);
    Game_SetSpChallengeEntry(-1);
    wztest::PhaseRecorder genre;
    StepTo(MODESEL_START, 4000);
    EXPECT_EQ(Game_GetSpChallengeEntry(), 1);
    const wztest::PhaseCourse asked = {
        {"invite check", 2},       {"open", 1},         {"select", 1800},
        {"decided", 1 + 30 + 1},   {"spgenre open", 1}, {"spgenre wait", 1800 + 1},
        {"spgenre close", 30 + 1}, {"fade", 60 + 1},
    };
    EXPECT_EQ(wztest::PhaseTrace(genre, "CV2ModeSelect"), asked);
    SpChallenge_Kill();
}

TEST_F(ModeSelect, TheTrialQuestionsTimeOutTakesTheVersusButton)
{
    Network(2);
    Start(0);
    StepTo(MODESEL_SELECT);
    ClickMode(MODESEL_NATIONAL);
    ClickDecide();
    StepTo(MODESEL_TRIAL_WAIT, 40);
    env.Sounds().Clear();
    StepTo(MODESEL_TRIAL_CLOSE, 1810);
    EXPECT_EQ(S().m_iAnswer, 1);
    EXPECT_EQ(S().m_iChosen, MODESEL_NATIONAL);
    // The question counts down from 15 seconds: 15 to 4 the first sound, 3 to 0 the second.
    EXPECT_EQ(Played(env, "se/count_down1.adx"), 12);
    EXPECT_EQ(Played(env, "se/count_down2.adx"), 4);
}

TEST_F(ModeSelect, TheChoiceCountsDownFromTenSeconds)
{
    Start();
    StepTo(MODESEL_SELECT);
    env.Sounds().Clear();
    StepTo(MODESEL_DECIDED, 1810);
    EXPECT_EQ(Played(env, "se/count_down1.adx"), 7);
    EXPECT_EQ(Played(env, "se/count_down2.adx"), 4);
}

// ---- the start of each mode

// The INCOME REPORT's pages whose NUMBER OF GAMES a play of the mode adds to: the places of
// their game counts in the play-time summary.
enum IncomePage { NET_SINGLE = 14, LOCAL_2P = 16, COMPETITION = 18, NET_DOUBLES = 20, LOCAL_4P = 23 };

struct StartCase {
    int32_t mode;
    int32_t gameType, sequence, entryKind;
    const char* modeLine;
    IncomePage page;
};
const StartCase kStarts[] = {
    {MODESEL_NATIONAL, GAMETYPE_FOUR, GAMESEQ_TRAINING, 0, "MODE:KESTREL", NET_SINGLE},
    {MODESEL_DOUBLES, GAMETYPE_DOUBLES, GAMESEQ_DOUBLESSTART, 1, "MODE:DOUBLES", NET_DOUBLES},
    {MODESEL_EVENT, GAMETYPE_EVENT, GAMESEQ_EVENT, -1, "MODE:EVENT", COMPETITION},
    {MODESEL_SHOP2P, GAMETYPE_SHOP2P, GAMESEQ_STOREFIGHT, 2, "MODE:STORE", LOCAL_2P},
    {MODESEL_SHOP4P, GAMETYPE_SHOP4P, GAMESEQ_TRAINING, 2, "MODE:STORE4P", LOCAL_4P},
    {MODESEL_COM, GAMETYPE_FOUR, GAMESEQ_TRAINING, 0, "MODE:CPU", NET_SINGLE},
    {MODESEL_STOREEVENT2P, GAMETYPE_SHOP2P, GAMESEQ_STOREFIGHT, 2, "MODE:LOCAL2P", LOCAL_2P},
    {MODESEL_STOREEVENT4P, GAMETYPE_FOUR, GAMESEQ_TRAINING, 0, "MODE:LOCAL4P", NET_SINGLE},
};

class ModeSelectStart : public ModeSelect, public testing::WithParamInterface<StartCase> {};

TEST_P(ModeSelectStart, SetsTheGameTypeTheNextSequenceTheEntryKindTheModeLineAndTheIncomePage)
{
    const StartCase& c = GetParam();
    Start();
    // A guest's play, as the card mode starts it (a card's play starts as a local two-player one).
    CConfigMgr::StartPlay(0);
    CConfigMgr::SetModeKind(0);
    int32_t before[26] = {};
    CConfigMgr::GetPlayTimeSummary(before);
    std::filesystem::create_directories(env.Root().Host("/home/disk1/share/book"));
    if (BookLog_Get() == nullptr) {
        BookLog_Create();
    }
    BookLog_Open();
    EXPECT_EQ(Game_AddRefAssetGroup(0) > 0, true);
    Game_ReleaseAssetGroup(0);
    S().m_iChosen = c.mode;
    Continue_SetEntryKind(-1); // none written yet
    S().StartChosenMode();
    EXPECT_EQ(Game_GetGameType(), c.gameType);
    EXPECT_EQ(g_pGame->m_NextSequence, c.sequence);
    EXPECT_EQ(Continue_GetEntryKind(), c.entryKind);
    std::fflush(BookLog_Get()->m_pFile);
    const std::string log = wztest::ReadFile(env.Root().Host(BookLog_GetPath()));
    EXPECT_NE(log.find(std::string("\nNAME:ENTRY\n")), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("\n") + c.modeLine + "\n"), std::string::npos) << log;
    EXPECT_EQ(Game_GetCpuBattle(), c.mode == MODESEL_COM ? 1 : 0);
    BookLog_Close();
    CConfigMgr::EndPlay(0);
    int32_t after[26] = {};
    CConfigMgr::GetPlayTimeSummary(after);
    for (const int32_t page : {NET_SINGLE, LOCAL_2P, COMPETITION, NET_DOUBLES, LOCAL_4P}) {
        EXPECT_EQ(after[page] - before[page], page == c.page ? 1 : 0) << "the INCOME REPORT's games at " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSelectStart, testing::ValuesIn(kStarts));

// What the card gives the screen when it is made: the stamp special from 16 stamps on (not while
// a local event is active), the event stamp bonus from 10 event stamps on, the rank flag from
// RankV3 10 on.
TEST_F(ModeSelect, TheStampSpecialTheEventBonusAndTheRankFlagFromTheirThresholds)
{
    struct Case {
        const char* name;
        uint32_t stamps;
        uint8_t eventStamps;
        int32_t rank, localEvent;
        int32_t special, bonus, rankFlag;
    } cases[] = {{"one short of each", 15, 9, 9, 0, 0, 0, 0},
                 {"each reached", 16, 10, 10, 0, 1, 1, 1},
                 {"a local event", 16, 10, 10, 1, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalEventCtrl_SetActive(c.localEvent);
        Start(c.rank, 1, [&](CPlayerData& me) {
            me.m_ServData.m_AppData.StampNum = c.stamps;
            me.m_ServData.m_Event[1].Stamp = c.eventStamps;
        });
        EXPECT_EQ(S().m_bStampSpecial, c.special);
        EXPECT_EQ(S().m_bEventStampBonus, c.bonus);
        EXPECT_EQ(S().m_bRankFlag, c.rankFlag);
        delete ModeSelect_Get();
        LocalEventCtrl_SetActive(0);
    }
}

TEST_F(ModeSelect, TheStampSpecialTakesSixteenStampsAndTheEventBonusFourStageLevels)
{
    Start();
    CPlayerData* me = Game_GetMyPlayerData();
    ASSERT_NE(me, nullptr);
    me->m_ServData.m_AppData.StampNum = 20;
    me->m_ServData.m_State[SERV_APPDATA] = SERVSTATE_HELD;
    CV2ModeSelect& s = S();
    s.m_bStampSpecial = 1;
    s.m_iChosen = MODESEL_NATIONAL;
    s.StartChosenMode();
    EXPECT_EQ(me->m_ServData.m_AppData.StampNum, 4u);
    EXPECT_EQ(me->m_ServData.m_State[SERV_APPDATA], SERVSTATE_CHANGED) << "the card's record is written back";
    s.m_bStampSpecial = 0;
    s.StartChosenMode();
    EXPECT_EQ(me->m_ServData.m_AppData.StampNum, 4u) << "without the stamp special none are taken";

    // The stage levels are the player's event tickets, at most 4.
    int32_t& tickets = g_pGame->m_MyPlayerData.m_iEventContinue;
    tickets = 0;
    me->m_ServData.m_Event[1].EventId = 7; // an event already joined keeps its record
    me->m_ServData.m_Event[1].Stamp = 12;
    me->m_ServData.m_State[SERV_EVENT] = SERVSTATE_HELD;
    s.m_iChosen = MODESEL_EVENT;
    s.m_bEventStampBonus = 1;
    s.StartChosenMode();
    EXPECT_EQ(tickets, 4);
    EXPECT_EQ(me->m_ServData.m_Event[1].Stamp, 2) << "ten stamps spent";
    EXPECT_EQ(me->m_ServData.m_State[SERV_EVENT], SERVSTATE_CHANGED);
    EXPECT_EQ(EventBonus_IsSet(), 1);
    s.m_bEventStampBonus = 0;
    tickets = 0;
    s.StartChosenMode();
    EXPECT_EQ(tickets, 3);
    s.StartChosenMode();
    EXPECT_EQ(tickets, 4) << "never above four";
    EXPECT_EQ(EventBonus_IsSet(), 0) << "cleared for a play without the bonus";
    EXPECT_EQ(me->m_iEventFirstFlag, 1) << "the own record's event entry";
    EXPECT_EQ(g_pGame->m_EventEntry, 1) << "the game's event mode";
}

// The bookkeeping of a start: the mode select's row of the mode, its special and a continue
// (national 0-3, the store's two-player match 4-5, the event 6-9), the COM plays and the plays
// of a team member.
TEST_F(ModeSelect, EachStartCountsItsRowAndTheComAndTeamPlays)
{
    struct Case {
        int32_t mode;
        bool continued, special, team;
        int32_t row;
        uint16_t comFirst, comContinued, team2, teamEvent;
    };
    const Case cases[] = {
        {MODESEL_NATIONAL, false, false, false, 0, 0, 0, 0, 0},
        {MODESEL_NATIONAL, false, true, false, 1, 0, 0, 0, 0},
        {MODESEL_NATIONAL, true, false, true, 2, 0, 0, 1, 0},
        {MODESEL_NATIONAL, true, true, false, 3, 0, 0, 0, 0},
        {MODESEL_SHOP2P, false, false, true, 4, 0, 0, 0, 0},
        {MODESEL_SHOP2P, true, false, false, 5, 0, 0, 0, 0},
        {MODESEL_EVENT, true, false, true, 6, 0, 0, 0, 1},
        {MODESEL_EVENT, false, true, false, 7, 0, 0, 0, 0},
        {MODESEL_EVENT, false, false, false, 8, 0, 0, 0, 0},
        {MODESEL_EVENT, true, true, false, 9, 0, 0, 0, 0},
        {MODESEL_COM, false, false, true, 0, 1, 0, 1, 0},
        {MODESEL_COM, true, false, false, 2, 0, 1, 0, 0},
        {MODESEL_STOREEVENT4P, false, false, true, -1, 0, 0, 1, 0},
        {MODESEL_DOUBLES, false, false, true, -1, 0, 0, 0, 0},
    };
    Start(); // no rank flag: a COM play is a CPU battle of mode 1
    CPlayerData* me = Game_GetMyPlayerData();
    ASSERT_NE(me, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kStarts[c.mode].modeLine) + (c.continued ? " continued" : " first") +
                     (c.special ? " special" : "") + (c.team ? " team" : ""));
        memset(CConfigMgr::Get()->m_pBook->modeSelect, 0, sizeof(BookkeepingData::modeSelect));
        memset(CConfigMgr::GetBookkeepingExt(), 0, sizeof(BookkeepingExtData));
        if (c.continued) {
            Continue_SetContinued();
        } else {
            Continue_ClearContinued();
        }
        g_pGame->m_PlayKind = c.continued ? 1 : 0;
        g_pGame->m_CpuBattle = 0;
        me->m_ICCardData.m_PlayerStatus.Customize.TeamId = c.team ? 77 : 0;
        me->m_ServData.m_AppData.StampNum = 20;
        me->m_ServData.m_Event[1].Stamp = 20;
        CV2ModeSelect& s = S();
        s.m_bStampSpecial = c.special && c.mode != MODESEL_EVENT ? 1 : 0;
        s.m_bEventStampBonus = c.special && c.mode == MODESEL_EVENT ? 1 : 0;
        s.m_iChosen = c.mode;
        s.StartChosenMode();
        for (int32_t row = 0; row < 10; ++row) {
            int32_t sum = 0;
            for (uint16_t v : CConfigMgr::Get()->m_pBook->modeSelect[row]) {
                sum += v;
            }
            EXPECT_EQ(sum, row == c.row ? 1 : 0) << "row " << row;
        }
        const BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
        int32_t com[2] = {};
        for (int32_t k = 0; k < 2; ++k) {
            for (uint16_t v : e.comPlay[k]) {
                com[k] += v;
            }
        }
        EXPECT_EQ(com[0], c.comFirst);
        EXPECT_EQ(com[1], c.comContinued);
        EXPECT_EQ(e.teamPlay[0], c.team2);
        EXPECT_EQ(e.teamPlay[1], c.mode == MODESEL_COM ? c.team2 : 0) << "a team member's COM play";
        EXPECT_EQ(e.teamEventPlay, c.teamEvent);
    }
}

// A continue's forced mode starts at once, the screen goes without drawing and takes no bank.
TEST_F(ModeSelect, AForcedModeStartsAtOnceAndIsCleared)
{
    wztest::GameState state;
    state.sequence = GAMESEQ_SELECT;
    env.UseGame(state);
    if (CardMode_Get() != nullptr) {
        CardMode_Get()->Kill();
    }
    env.Step(2);
    ModeSelect_SetForcedMode(MODESEL_SHOP4P);
    ModeSelect_Create(g_pGame);
    EXPECT_EQ(ModeSelect_GetForcedMode(), -1);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_TRAINING);
    EXPECT_EQ(Game_GetGameType(), GAMETYPE_SHOP4P);
    EXPECT_EQ(S().m_bTookAssets, 0);
    env.Step(2);
    EXPECT_EQ(ModeSelect_Get(), nullptr) << "killed and swept";
    EXPECT_EQ(DataBankMgr_IsLoaded("v2_select"), 0);
}

// ---- the store's scripted player (hostsim/sim_player.h) at the mode select

wztest::ScreenEnv* g_playerEnv = nullptr;
void PlayerTouch(int x, int y, bool down)
{
    if (down) {
        g_playerEnv->Touch(float(x), float(y));
    } else {
        g_playerEnv->Release();
    }
}

// A doubles, store-fight or event player's touches land on its mode's button, then on the decide, where
// the development data places them: that mode starts (the count-down would take the national match).
// So do a national card player's, whose event is open (its decide's place is the event button's).
struct ScriptedModeCase {
    const char* name;
    HostSimPlayerMode mode;
    bool card;
    int32_t chosen;
    int32_t sequence;
    int32_t gameType;
};
const ScriptedModeCase kScriptedModes[] = {
    {"Doubles", HOSTSIM_PLAYER_DOUBLES, false, MODESEL_DOUBLES, GAMESEQ_DOUBLESSTART, GAMETYPE_DOUBLES},
    {"StoreFight", HOSTSIM_PLAYER_STOREFIGHT, false, MODESEL_SHOP2P, GAMESEQ_STOREFIGHT, GAMETYPE_SHOP2P},
    {"Event", HOSTSIM_PLAYER_EVENT, false, MODESEL_EVENT, GAMESEQ_EVENT, GAMETYPE_EVENT},
    {"NationalWithACard", HOSTSIM_PLAYER_NATIONAL, true, MODESEL_NATIONAL, GAMESEQ_TRAINING, GAMETYPE_FOUR},
};

class ScriptedModeSelect : public ModeSelect, public testing::WithParamInterface<ScriptedModeCase> {};

TEST_P(ScriptedModeSelect, TheScriptedPlayerTouchesItsModesButtonThenTheDecide)
{
    const ScriptedModeCase& c = GetParam();
    Network(2);
    Start(10, c.card ? 1 : 0); // the rank flag: no question after a choice
    g_pGame->m_EventEntryOk = 1;
    S().ComputeAvailability();
    ASSERT_EQ(S().m_Avail[MODESEL_EVENT], 1);
    StepTo(MODESEL_SELECT);
    g_playerEnv = &env;
    HostSim_PlayerSetTouch(PlayerTouch);
    HostSim_PlayerStart(7, c.mode, c.card);
    std::vector<int32_t> chosen; // each choice the screen took, in order
    for (int i = 0; i < 3000 && S().m_Phase.Phase() == MODESEL_SELECT; ++i) {
        HostSim_PlayerFrame({false, false, true, false, ModeSelect_IsButtonsUp() != 0});
        env.Step();
        if (chosen.empty() ? S().m_iChosen != -1 : S().m_iChosen != chosen.back()) {
            chosen.push_back(S().m_iChosen);
        }
    }
    EXPECT_EQ(S().m_Phase.Phase(), MODESEL_DECIDED) << "decided by the touch, before the count-down's end";
    StepTo(MODESEL_START, 200);
    env.Step(62);
    HostSim_PlayerStop();
    HostSim_PlayerSetTouch(nullptr);
    EXPECT_EQ(chosen, std::vector<int32_t>{c.chosen});
    EXPECT_EQ(g_pGame->m_NextSequence, c.sequence);
    EXPECT_EQ(Game_GetGameType(), c.gameType);
}
INSTANTIATE_TEST_SUITE_P(Modes, ScriptedModeSelect, testing::ValuesIn(kScriptedModes),
                         [](const testing::TestParamInfo<ScriptedModeCase>& i) { return std::string(i.param.name); });

} // namespace
