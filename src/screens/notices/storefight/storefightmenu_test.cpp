// storefightmenu_test.cpp -- the store-fight menu frame by frame on the screen kit: the page
// protocol (requests, done flags, the idle page, nothing before the banks), the pairing built from
// both cards, the round results and the write-back into the own card, the handicap queries and
// the negotiation of page 4 against a rival cabinet played by the test
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "anim/scene/layerinstance.h"
#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/dialog/sysdialog.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume_testing.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/matchtitle.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/cgame.h"
#include "game/gamemgr.h"
#include "game/gamemgr_testing.h"
#include "game/partysession_testing.h"
#include "player/playerdata.h"
#include "screens/notices/storefight/storefightmenu.h"
#include "testing/paths_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/storefightdata.h"

namespace {

void SetName(CPlayerData* p, const char* name)
{
    memset(p->m_ICCardData.m_PlayerStatus.Name, 0, sizeof p->m_ICCardData.m_PlayerStatus.Name);
    memcpy(p->m_ICCardData.m_PlayerStatus.Name, name, std::min<size_t>(strlen(name), 16));
}

StoreFightEntry Slot(const char* name, uint32_t id, uint16_t w, uint16_t l, uint16_t d, uint16_t h)
{
    StoreFightEntry e = StoreFight_FreshEntry(name, id);
    e.Win = w;
    e.Lose = l;
    e.Draw = d;
    e.History = h;
    return e;
}

class StoreFightMenuTest : public ::testing::Test {
protected:
    explicit StoreFightMenuTest(bool banks = true)
    {
        wztest::SetFrameDelta(1.0f);
        if (banks) {
            wzbank::Drive drive;
            wzdev::AddStoreFightBanks(&drive);
            wzdev::AddDoublesBanks(&drive); // the match stage "storefight12ab"
            wzdev::AddCharaTrunkScenes(&drive);
            env.UseBanks(drive);
        }
        env.UseDevices();
        env.UseTouchAreas(wzdev::StoreFightTouchGroups());
        own.m_iPlayerType = PLAYERTYPE_HUMAN;
        rival.m_iPlayerType = PLAYERTYPE_HUMAN;
        SetName(&own, "OWNPLAYER");
        SetName(&rival, "RIVALPLAYER");
        own.m_iUserId = 100;
        rival.m_iUserId = 200;
    }
    ~StoreFightMenuTest() override
    {
        StoreFightMenu_Delete();
        ChrTrunkMgr_Delete();
        env.Step();
    }
    CStoreFightMenu* Menu() { return StoreFightMenu_Get(); }
    // The menu, beside the character trunk's display 0 as in a game (trunk false: alone).
    void Create(bool trunk = true)
    {
        if (trunk) {
            ChrTrunkMgr_Create(env.Controller(), 0);
        }
        StoreFightMenu_Create(env.Controller());
        for (int i = 0; i < 300 && StoreFightMenu_IsReady() == 0; ++i) {
            env.Step();
        }
        ASSERT_EQ(StoreFightMenu_IsReady(), 1);
    }
    // Page 2 until the title's data is in (it finishes then).
    bool LoadTitleData()
    {
        StoreFightMenu_SetPage(2);
        for (int i = 0; i < 300 && StoreFightMenu_IsPageDone(2) == 0; ++i) {
            env.Step();
        }
        return StoreFightMenu_IsPageDone(2) == 1;
    }
    int Sounds(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path;
        }
        return n;
    }
    wztest::ScreenEnv env;
    CPlayerData own, rival;
};

TEST_F(StoreFightMenuTest, PagesAreRequestedSwitchedOnceAndFinishIntoTheIdlePage)
{
    Create();
    CStoreFightMenu* m = Menu();
    // Page 12 (total result) runs to 540 frames; asked again it is not entered again.
    StoreFightMenu_SetPage(12);
    EXPECT_EQ(StoreFightMenu_IsPageDone(12), 0);
    env.Step(100);
    EXPECT_EQ(m->m_iPage, 12);
    const float t = m->m_fPageTime;
    StoreFightMenu_SetPage(12);
    env.Step();
    EXPECT_GT(m->m_fPageTime, t) << "the same page asked again is ignored";
    env.Step(440);
    EXPECT_EQ(StoreFightMenu_IsPageDone(12), 1);
    env.Step();
    EXPECT_EQ(m->m_iPage, 0) << "a finished page idles at page 0";
    EXPECT_EQ(StoreFightMenu_IsPageDone(0), 0);
    StoreFightMenu_SetPage(0);
    env.Step();
    EXPECT_EQ(StoreFightMenu_IsPageDone(12), 1);

    // Two requests before an update switch once, to the last: page 5's entry voice never plays.
    env.Sounds().Clear();
    StoreFightMenu_SetPage(5);
    StoreFightMenu_SetPage(13);
    env.Step();
    EXPECT_EQ(Sounds("system_mirk/200000088.adx"), 0);
    // An unchanged class finishes page 13 in its first update.
    EXPECT_EQ(StoreFightMenu_IsPageDone(13), 1);
    env.Step();
    EXPECT_EQ(m->m_iPage, 0);

    // Outside 0-16 only the request is dropped.
    StoreFightMenu_SetPage(12);
    StoreFightMenu_SetPage(17);
    env.Step();
    EXPECT_EQ(m->m_iPage, 0);
    EXPECT_EQ(StoreFightMenu_IsPageDone(17), 1);
    // Creating again keeps the one menu.
    StoreFightMenu_Create(env.Controller());
    EXPECT_EQ(Menu(), m);
}

// The round window before the first VS: at page time 420 the round title of display slot 76 comes
// with a store-fight title record (given by address), the page done at 600 and still current.
TEST_F(StoreFightMenuTest, TheFirstRoundWindowShowsTheStoreFightsRoundTitle)
{
    ScrDspMgr_Create(env.Controller());
    Create();
    StoreFightMenu_SetPage(5);
    env.Step(421);
    const ScrDspMgr* dsp = ScrDspMgr_Get();
    ASSERT_NE(dsp, nullptr);
    ASSERT_NE(dsp->m_pMatchTitle, nullptr);
    EXPECT_EQ(dsp->m_pMatchTitle->m_iKind, MATCHTITLE_STOREFIGHT);
    EXPECT_EQ(dsp->m_pMatchTitle->m_iRound, 1);
    EXPECT_EQ(StoreFightMenu_IsPageDone(5), 0);
    env.Step(180);
    EXPECT_EQ(StoreFightMenu_IsPageDone(5), 1);
    EXPECT_EQ(Menu()->m_iPage, 5) << "the round window waits for the match";
    StoreFightMenu_SetPage(0);
    env.Step();
    EXPECT_EQ(dsp->m_pMatchTitle, nullptr) << "its exit takes the title down";
    ScrDspMgr_Delete();
}

TEST(StoreFightMenuAbsent, EveryFunctionToleratesAMissingMenu)
{
    EXPECT_EQ(StoreFightMenu_IsPageDone(3), 1);
    EXPECT_EQ(StoreFightMenu_GetCpuLevel(), -1);
    EXPECT_EQ(StoreFightMenu_GetPose(), 35);
    EXPECT_EQ(StoreFightMenu_IsReady(), 0);
    EXPECT_EQ(StoreFightMenu_GetHandicap(1, 0), 0);
    EXPECT_EQ(StoreFightMenu_GetRoundStat(7), 0);
    StoreFightMenu_SetPage(3);
    StoreFightMenu_ApplyResult();
    StoreFightMenu_SetRoundResults(1, 1, 3);
}

TEST_F(StoreFightMenuTest, NothingMovesBeforeTheBanksAreLoaded)
{
    StoreFightMenu_Create(env.Controller());
    StoreFightMenu_SetPage(12);
    int waited = 0;
    while (StoreFightMenu_IsReady() == 0 && waited < 300) {
        EXPECT_EQ(Menu()->m_iPage, -1);
        EXPECT_EQ(Menu()->m_fPageTime, 0.0f);
        env.Step();
        ++waited;
    }
    ASSERT_GT(waited, 0) << "the banks take their frames";
    EXPECT_EQ(Menu()->m_iPage, 12) << "the request waited";
    EXPECT_EQ(Menu()->m_fPageTime, 1.0f);
}

TEST_F(StoreFightMenuTest, ThePairingComesFromBothCardsWithTheIdUpgrade)
{
    Create();
    // The own card kept the rival by his second id word; he has a user id now.
    rival.m_iProfWord0 = 0x55;
    own.m_ICCardData.m_StoreFight.Entries[3] = Slot("RIVALPLAYER", 0x55 | 0x40000000u, 2, 4, 0, 0xFFF0 | (1 << 2) | 0);
    StoreFightMenu_SetPlayers(&own, &rival);
    CStoreFightMenu* m = Menu();
    EXPECT_EQ(own.m_ICCardData.m_StoreFight.Entries[3].Id, 200u);
    EXPECT_EQ(m->m_iEntryIndex, 3);
    EXPECT_EQ(m->m_iClass, STOREFIGHT_CLASS_ABOVE); // 2-4-0
    EXPECT_EQ(m->m_iGapFlag, 0);
    EXPECT_EQ(m->m_iMeetingKind, 1) << "the newest result was a loss";
    EXPECT_EQ(StoreFightMenu_GetCpuLevel(), -1);

    // The rival's card knows more matches of this pair: his record, from our side.
    rival.m_ICCardData.m_StoreFight.Entries[6] = Slot("OWNPLAYER", 100, 1, 6, 0, 0xFFF0 | (0 << 2) | 1);
    StoreFightMenu_SetPlayers(&own, &rival);
    EXPECT_EQ(m->m_Pairing.Win, 6);
    EXPECT_EQ(m->m_Pairing.Lose, 1);
    EXPECT_EQ(m->m_iClass, STOREFIGHT_CLASS_EASY);
    EXPECT_EQ(m->m_aHistory[0], 3) << "his win is our loss";

    // A bad slot of the other cabinet is refused: the own record stands.
    rival.m_ICCardData.m_StoreFight.Entries[6] = Slot("OWNPLAYER", 100, 0, 9, 0, 0xFFFD);
    StoreFightMenu_SetPlayers(&own, &rival);
    EXPECT_EQ(m->m_Pairing.Win, 2);
    EXPECT_EQ(m->m_Pairing.Lose, 4);
}

TEST_F(StoreFightMenuTest, ACpuRivalUsesTheComRecordAndTheMappedLevel)
{
    Create();
    rival.m_iPlayerType = PLAYERTYPE_CPU;
    const int32_t levels[][2] = {{23, 13}, {30, 0}, {5, 5}};
    for (const auto& l : levels) {
        own.m_ICCardData.m_StoreFight.CpuLevel = uint8_t(l[0]);
        own.m_ICCardData.m_StoreFight.VsCpuWin = 3;
        own.m_ICCardData.m_StoreFight.VsCpuLose = 1;
        own.m_ICCardData.m_StoreFight.VsCpuHistory = 0xFFFD;
        StoreFightMenu_SetPlayers(&own, &rival);
        EXPECT_EQ(StoreFightMenu_GetCpuLevel(), l[1]) << l[0];
        EXPECT_EQ(Menu()->m_Pairing.Win, 3);
        EXPECT_EQ(Menu()->m_Pairing.Lose, 1);
    }
}

TEST_F(StoreFightMenuTest, RoundResultsGiveTheMatchResultAndTheWriteBackCountsIt)
{
    Create();
    own.m_ICCardData.m_StoreFight.Entries[1] = Slot("RIVALPLAYER", 200, 2, 2, 0, 0xFFF0 | (1 << 2) | 0);
    StoreFightMenu_SetPlayers(&own, &rival);
    struct Case {
        int32_t r[3];
        int32_t callerResult; // kind 0: 1 own win, 0 own loss, 2 draw
        int32_t won, lost, drawn;
    };
    const Case cases[] = {{{1, 0, 1}, 1, 2, 1, 0}, {{1, 0, 2}, 2, 1, 1, 1}, {{0, 0, 3}, 0, 0, 2, 0}};
    for (const Case& c : cases) {
        StoreFightMenu_SetRoundResults(c.r[0], c.r[1], c.r[2]);
        EXPECT_EQ(StoreFightMenu_GetRoundStat(0), c.callerResult);
        EXPECT_EQ(StoreFightMenu_GetRoundStat(1), c.won);
        EXPECT_EQ(StoreFightMenu_GetRoundStat(4), c.lost) << "the rival's wins";
        EXPECT_EQ(StoreFightMenu_GetRoundStat(5), c.won) << "the rival's losses";
        EXPECT_EQ(StoreFightMenu_GetRoundStat(2), c.lost);
        EXPECT_EQ(StoreFightMenu_GetRoundStat(6), c.drawn);
    }
    // Won 2-1: page 12 pushes the result; the write-back counts it once into the slot.
    StoreFightMenu_SetRoundResults(1, 0, 1);
    StoreFightMenu_SetPage(12);
    env.Step();
    EXPECT_EQ(Menu()->m_Pairing.Win, 3);
    EXPECT_EQ(Menu()->m_Pairing.History, uint16_t(((0xFFF0 | (1 << 2) | 0) << 2 | 1) & 0xFFFF));
    StoreFightMenu_ApplyResult();
    const StoreFight& r = own.m_ICCardData.m_StoreFight;
    EXPECT_EQ(r.AllWinNum, 1);
    EXPECT_EQ(r.WinNum, 1);
    EXPECT_EQ(r.Entries[1].Win, 3);
    EXPECT_EQ(r.Entries[1].Lose, 2);
    EXPECT_EQ(r.Entries[1].History, Menu()->m_Pairing.History);
}

// The total result's record window against the CPU: the figures of the record as it stood at the
// page's entry, then, from page time 120, with the match counted; each count's places ones first
// (a place the count has not, clear), under its label; the draws' figure only with draws.
TEST_F(StoreFightMenuTest, TheTotalResultsRecordShowsItsFiguresBeforeAndAfterTheMatch)
{
    Create();
    rival.m_iPlayerType = PLAYERTYPE_CPU;
    own.m_ICCardData.m_StoreFight.VsCpuWin = 9;
    own.m_ICCardData.m_StoreFight.VsCpuLose = 12;
    own.m_ICCardData.m_StoreFight.VsCpuDraw = 0;
    StoreFightMenu_SetPlayers(&own, &rival);
    StoreFightMenu_SetRoundResults(1, 1, 3); // both VSes won
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::memset(book->storeFightMenu, 0, sizeof book->storeFightMenu);
    std::memset(book->storeFightOpponent, 0, sizeof book->storeFightOpponent);
    std::memset(book->storeFightRecord, 0, sizeof book->storeFightRecord);
    StoreFightMenu_SetPage(12);
    env.Step(2);
    // The book: the match won, the quiz kind of each VS played, the result against the CPU by its level.
    EXPECT_EQ(book->storeFightMenu[0], 1);
    EXPECT_EQ(book->storeFightMenu[1] + book->storeFightMenu[2], 0);
    std::vector<int32_t> kinds(32, 0);
    ++kinds[Game_GetVsQuizKind(0)];
    ++kinds[Game_GetVsQuizKind(1)];
    EXPECT_EQ(std::vector<int32_t>(std::begin(book->storeFightOpponent), std::end(book->storeFightOpponent)), kinds);
    EXPECT_EQ(std::accumulate(std::begin(book->storeFightRecord[0]), std::end(book->storeFightRecord[0]), 0), 1);
    // The digits (ones, tens, hundreds) a figure shows, -1 a clear place.
    const auto places = [&](int32_t item) {
        std::vector<int32_t> v;
        for (int32_t e = 1; e <= 3; ++e) {
            const int32_t cell = wztest::CellOf(Menu()->Main(item), e);
            v.push_back(cell == wzdev::kQuizCellBlank ? -1 : cell);
        }
        return v;
    };
    const auto label = [&](int32_t item) {
        return wztest::WordsOf(Menu()->Main(item), "storefight12", "Wzv2_Store_TennaiVs");
    };
    EXPECT_EQ(Menu()->Main(SFI_WIN)->IsVisible(), 1);
    EXPECT_EQ(Menu()->Main(SFI_LOSE)->IsVisible(), 1);
    EXPECT_EQ(places(SFI_WIN), (std::vector<int32_t>{9, -1, -1}));
    EXPECT_EQ(places(SFI_LOSE), (std::vector<int32_t>{2, 1, -1}));
    EXPECT_EQ(Menu()->Main(SFI_DRAW)->IsVisible(), 0) << "no draws";
    EXPECT_EQ(label(SFI_WIN), std::string("　　") + wzdev::kStoreFightWinWords);
    EXPECT_EQ(label(SFI_LOSE), std::string("　　") + wzdev::kStoreFightLoseWords);
    env.Step(120);
    EXPECT_EQ(Menu()->Main(SFI_WIN)->IsVisible(), 1);
    EXPECT_EQ(places(SFI_WIN), (std::vector<int32_t>{0, 1, -1})) << "the win counted: 10";
    EXPECT_EQ(places(SFI_LOSE), (std::vector<int32_t>{2, 1, -1}));
    // The three round marks stand at the sums of the result's elements 0, b, b + 1, b + 6 (b = 1, 8, 15).
    CSprite* result = Menu()->Item(SF_GROUP_TOTAL, 0);
    for (const int32_t b : {1, 8, 15}) {
        SCOPED_TRACE(testing::Message() << "b " << b);
        float x = 0.0f, y = 0.0f;
        for (const int32_t e : {0, b, b + 1, b + 6}) {
            const SpriteElementValues* v = result->GetElementValues(e);
            ASSERT_NE(v, nullptr);
            x += v->x;
            y += v->y;
        }
        jbMatrix at;
        Menu()->Item(SF_GROUP_TOTAL, 1 + (b - 1) / 7)->GetMatrix(&at);
        EXPECT_FLOAT_EQ(at.m[12], x);
        EXPECT_FLOAT_EQ(at.m[13], y);
    }
}

TEST_F(StoreFightMenuTest, HandicapQueriesByStateAndVsNumber)
{
    Create();
    CStoreFightMenu* m = Menu();
    struct Case {
        int32_t state, kind, vs, value;
    };
    const Case cases[] = {
        {3, 1, -1, 10}, {3, 1, 0, 10}, {3, 1, 1, 0}, {4, 1, 0, 20}, {4, 1, 2, 0}, {5, 1, 2, 10}, {6, 1, 1, 20},
        {1, 0, -1, 1},  {1, 0, 1, 0},  {2, 0, 2, 1}, {2, 1, 0, 0},  {5, 0, 0, 0}, {0, 1, 0, 0},  {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        m->m_iOwnHandicap = c.state;
        m->m_iRivalHandicap = 0;
        EXPECT_EQ(StoreFightMenu_GetHandicap(c.kind, c.vs), c.value) << c.state << " " << c.kind << " " << c.vs;
        EXPECT_EQ(StoreFightMenu_GetRivalHandicap(c.kind, c.vs), 0);
        EXPECT_EQ(StoreFightMenu_IsHandicapActive(c.kind, c.vs), c.value != 0 ? 1 : 0);
        std::swap(m->m_iOwnHandicap, m->m_iRivalHandicap);
        EXPECT_EQ(StoreFightMenu_GetRivalHandicap(c.kind, c.vs), c.value);
    }
}

TEST_F(StoreFightMenuTest, AnEvenRecordOrACpuRivalFinishesTheHandicapPageAtOnce)
{
    Create();
    for (const int32_t type : {PLAYERTYPE_HUMAN, PLAYERTYPE_CPU}) {
        rival.m_iPlayerType = type;
        StoreFightMenu_SetPlayers(&own, &rival); // no matches: class 2
        StoreFightMenu_SetPage(4);
        env.Step();
        EXPECT_EQ(StoreFightMenu_IsPageDone(4), 1) << type;
        EXPECT_EQ(Menu()->m_iOwnHandicap, 0);
        EXPECT_EQ(Menu()->m_iRivalHandicap, 0);
    }
}

// Page 4 of this cabinet against a rival cabinet that mirrors it: a session of one human, so every
// record this cabinet sends comes back to it as the rival's (the rival's member is the own one);
// what the rival decides the test relays.
class StoreFightHandicap : public StoreFightMenuTest {
protected:
    explicit StoreFightHandicap(int32_t humans = 0x1) : session(7, 0, humans)
    {
        wztest::GameState s;
        s.gameType = GAMETYPE_SHOP2P;
        CGame& g = env.UseGame(s);
        g.m_VsTableIndex = 0;
        g.m_VsTable[0].w[3] = 0;
    }
    void Rival(int32_t code, int32_t value)
    {
        const int32_t v[5] = {value, 0, code, 0, 0};
        session.Relay(0, REFLECT_TM_SEQUENCE, v, 5);
        session.Dispatch();
    }
    // Frames until the step is reached (at most n, or the page done); the frames taken.
    int Until(int32_t step, int n = 2000)
    {
        int i = 0;
        while (Menu()->m_Phase.Phase() != step && i < n && StoreFightMenu_IsPageDone(4) == 0) {
            session.Dispatch();
            env.Step();
            ++i;
        }
        return i;
    }
    int UntilDone(int n = 2000)
    {
        int i = 0;
        while (StoreFightMenu_IsPageDone(4) == 0 && i < n) {
            session.Dispatch();
            env.Step();
            ++i;
        }
        return i;
    }
    // Page 4 with a record of 1-3 (class 1: this cabinet asks).
    void StartRequester()
    {
        Create();
        own.m_ICCardData.m_StoreFight.Entries[0] = Slot("RIVALPLAYER", 200, 1, 3, 0, 0xFF00 | 1);
        StoreFightMenu_SetPlayers(&own, &rival);
        ASSERT_EQ(Menu()->m_iClass, STOREFIGHT_CLASS_ABOVE);
        StoreFightMenu_SetPage(4);
        env.Step();
        EXPECT_FALSE(Menu()->Asked());
        Until(15);
        ASSERT_EQ(Menu()->m_Phase.Phase(), 15);
    }
    void Press(float x, float y)
    {
        env.Touch(x, y);
        env.Step();
        env.Release();
    }
    ptssntest::ScopedSession session;
};

TEST_F(StoreFightHandicap, TheRequesterAsksTheRivalAcceptsAndTheHandicapHolds)
{
    StartRequester();
    EXPECT_EQ(StoreFightMenu_GetHandicapTurn(), STOREFIGHT_TURN_CHOICE);
    Press(532 + 90, 560 + 32); // button "2": 10 points in the first VS (gap flag 0)
    EXPECT_EQ(Menu()->m_iOwnHandicap, 3);
    EXPECT_EQ(StoreFightMenu_GetHandicapTurn(), STOREFIGHT_TURN_WAIT) << "chosen: the requester waits";
    Until(115);
    ASSERT_EQ(Menu()->m_Phase.Phase(), 115);
    EXPECT_EQ(StoreFightMenu_GetHandicapTurn(), STOREFIGHT_TURN_WAIT) << "the answer is the rival's";
    Rival(0x1870401, 0); // accepted
    EXPECT_GT(UntilDone(), 0);
    EXPECT_EQ(StoreFightMenu_IsPageDone(4), 1);
    EXPECT_EQ(StoreFightMenu_GetHandicapTurn(), STOREFIGHT_TURN_NONE);
    EXPECT_EQ(StoreFightMenu_GetHandicap(1, -1), 10);
    EXPECT_EQ(StoreFightMenu_GetHandicap(1, 1), 0);
    EXPECT_EQ(StoreFightMenu_GetRivalHandicap(1, 0), 0);
}

TEST_F(StoreFightHandicap, ADeclineCostsThreeSecondsAndTheWordingMovesOn)
{
    StartRequester();
    const float before = Menu()->m_fCountdown;
    Press(332 + 90, 560 + 32); // button "1"
    Until(115);
    Rival(0x1870401, 1); // declined
    Until(440);
    Until(15);
    EXPECT_EQ(Menu()->m_iRequestAttempt, 1);
    EXPECT_LT(Menu()->m_fCountdown, before - 3.0f);
    EXPECT_EQ(Menu()->m_iOwnHandicap, -1);
}

// The requester's steps by name with their frames, through a declined request and an accepted one:
// each step that does its work goes on in the next frame, each delay holds the frames between its
// numbers (32-38: 6, 41-62: 21, 211-330: 119, 331-355: 24, 511-630: 119, 631-655: 24); how long the
// player and the rival take (the waits) is the test's own.
TEST_F(StoreFightHandicap, TheStepsHoldTheFramesBetweenTheirNumbers)
{
    wztest::PhaseRecorder phases;
    StartRequester();
    Press(332 + 90, 560 + 32); // button "1"
    Until(SF_HANDI_ANSWER);
    Rival(0x1870401, 1); // declined
    Until(SF_HANDI_RETRY);
    Until(SF_HANDI_CHOICE);
    Press(532 + 90, 560 + 32); // button "2"
    Until(SF_HANDI_ANSWER);
    Rival(0x1870401, 0); // accepted
    UntilDone();
    ASSERT_EQ(StoreFightMenu_IsPageDone(4), 1);
    const std::set<std::string> waits = {"choice", "choice acknowledgement", "answer", "answer acknowledgement",
                                         "retry acknowledgement"};
    wztest::PhaseCourse course;
    for (const auto& [name, frames] : wztest::PhaseTrace(phases, "CStoreFightMenu", "choice")) {
        course.emplace_back(name, waits.count(name) != 0 ? 0 : frames);
    }
    const wztest::PhaseCourse asking = {{"choice", 0},
                                        {"choice send", 1},
                                        {"choice sent", 6},
                                        {"choice acknowledged", 1},
                                        {"choice acknowledgement", 0},
                                        {"choice close", 1},
                                        {"choice closed", 21},
                                        {"choice branch", 1},
                                        {"answer open", 1},
                                        {"answer", 0},
                                        {"answer acknowledged", 1},
                                        {"answer acknowledgement", 0},
                                        {"answer close", 1},
                                        {"answer closed", 21},
                                        {"answer branch", 1}};
    wztest::PhaseCourse want = asking;
    for (const wztest::PhaseCourse::value_type& row : wztest::PhaseCourse{{"declined", 1},
                                                                          {"declined shown", 119},
                                                                          {"declined close", 1},
                                                                          {"declined closed", 24},
                                                                          {"declined end", 1},
                                                                          {"retry acknowledged", 1},
                                                                          {"retry acknowledgement", 0},
                                                                          {"retry", 1},
                                                                          {"choice open", 1}}) {
        want.push_back(row);
    }
    want.insert(want.end(), asking.begin(), asking.end());
    for (const wztest::PhaseCourse::value_type& row : wztest::PhaseCourse{{"accepted", 1},
                                                                          {"accepted shown", 119},
                                                                          {"accepted close", 1},
                                                                          {"accepted closed", 24},
                                                                          {"accepted end", 1},
                                                                          {"agreed", 1},
                                                                          {"finish", 1}}) {
        want.push_back(row);
    }
    EXPECT_EQ(course, want);
}

TEST_F(StoreFightHandicap, TheRequestersSilenceAsksForNoHandicapAfterTwentySeconds)
{
    StartRequester();
    const int frames = Until(31, 1400);
    EXPECT_NEAR(frames, 1200, 2) << "the 20 s countdown";
    EXPECT_EQ(Menu()->m_iOwnHandicap, 0);
    UntilDone();
    EXPECT_EQ(StoreFightMenu_IsPageDone(4), 1);
    EXPECT_EQ(StoreFightMenu_IsHandicapActive(0, 0), 0);
}

TEST_F(StoreFightHandicap, AnAcknowledgementThatNeverComesEndsThePageWithoutHandicap)
{
    StartRequester();
    Menu()->m_iOwnHandicap = 5;
    Menu()->m_Phase.Go(SF_HANDI_ANSWER_ACK_WAIT); // waits for the rival's acknowledgement of the answer
    const int frames = UntilDone(700);
    EXPECT_GE(frames, 600);
    EXPECT_LE(frames, 602);
    EXPECT_EQ(StoreFightMenu_GetHandicap(1, 0), 0);
}

class StoreFightHandicapOffline : public StoreFightHandicap {
protected:
    StoreFightHandicapOffline() : StoreFightHandicap(0x3) {}
};

TEST_F(StoreFightHandicapOffline, MoreThanTwentyFailedFirstSendsCancel)
{
    Create();
    own.m_ICCardData.m_StoreFight.Entries[0] = Slot("RIVALPLAYER", 200, 4, 1, 0, 0xFF00 | 1);
    StoreFightMenu_SetPlayers(&own, &rival);
    StoreFightMenu_SetPage(4);
    const int frames = UntilDone(1000);
    EXPECT_TRUE(Menu()->Asked());
    // The first send at once, each retry once the 30-frame timer is below 0 (31 frames), the
    // cancel after the 21st failure, the finish at the next update.
    EXPECT_EQ(frames, 1 + 20 * 31 + 1);
    EXPECT_EQ(StoreFightMenu_IsPageDone(4), 1);
    EXPECT_EQ(Menu()->m_iOwnHandicap, 0);
    EXPECT_EQ(Menu()->m_iRivalHandicap, 0);
}

} // namespace

// The presentation's record window against the CPU: its title over the window, where the window's
// root element stands (the development layout puts the element at the window's top edge).
TEST_F(StoreFightMenuTest, TheRecordTitleStandsAtTheRecordWindowsRootElement)
{
    Create();
    rival.m_iPlayerType = PLAYERTYPE_CPU;
    own.m_ICCardData.m_StoreFight.CpuLevel = 5;
    StoreFightMenu_SetPlayers(&own, &rival);
    StoreFightMenu_SetPage(3);
    bool printed = false;
    for (int i = 0; i < 600 && !printed; ++i) {
        env.Texts().Clear();
        env.Step();
        for (const FontPrintCall& p : env.Texts().Prints()) {
            if (p.text != "ＣＯＭとの対戦成績") {
                continue;
            }
            printed = true;
            EXPECT_EQ(p.x, int32_t(wzdev::kStoreFightRecordTitleX));
            EXPECT_EQ(p.y, int32_t(wzdev::kStoreFightRecordTitleY) - 48);
            EXPECT_EQ(p.hAlign, 1);
            EXPECT_EQ(p.vAlign, 1);
        }
    }
    EXPECT_TRUE(printed) << "the record title is printed while the window stands";
}

// The continue prompt answered: its parts close, the record window with them, and the name plates
// are rebuilt once; they then come up and stay (rebuilt every frame they never stood).
TEST_F(StoreFightMenuTest, TheAnsweredContinuePromptRebuildsTheNamePlatesOnce)
{
    Create();
    rival.m_iPlayerType = PLAYERTYPE_CPU;
    StoreFightMenu_SetPlayers(&own, &rival);
    StoreFightMenu_SetRoundResults(1, 0, 1);
    StoreFightMenu_SetPage(16);
    env.Step(120);
    ASSERT_NE(Menu()->m_pPlates[1], nullptr) << "won against the CPU: the next CPU's plate";
    StoreFightMenu_CloseContinue();
    env.Step(2);
    const CNamePlateV2* plates[2] = {Menu()->m_pPlates[0], Menu()->m_pPlates[1]};
    env.Step(30);
    for (int32_t side : {0, 1}) {
        EXPECT_EQ(Menu()->m_pPlates[side], plates[side]) << side;
        if (plates[side] != nullptr) {
            EXPECT_EQ(Menu()->m_pPlates[side]->m_iState, NAMEPLATE_READY) << side;
        }
    }
    EXPECT_FALSE(Menu()->Visible(Menu()->Main(SFI_CONT_CPU)) &&
                 Menu()->State(Menu()->Main(SFI_CONT_CPU)) != SFS_CLOSING);
}

// The name plates' boards and plates in each plate mode: the board moved from the anchor's own place
// ((0, -8) beside the record window, (+-8, 80) at the VS intro, (0, 496) on the stage), the plate drawn
// at the anchor's place moved by its mode ((0, -8), (+-7, 68), (0, 496)); each of them on the window.
TEST_F(StoreFightMenuTest, TheNamePlatesStandOnTheWindowInEveryPlateMode)
{
    Create();
    StoreFightMenu_SetPlayers(&own, &rival);
    const float x[2] = {wzdev::kStoreFightOwnPlateX, wzdev::kStoreFightRivalPlateX};
    const float y = wzdev::kStoreFightPlateAnchorY;
    const struct {
        const char* mode;
        std::function<void(CStoreFightMenu*)> show;
        float boardDx, boardDy, plateDx, plateDy; // the own side's; the rival's x mirrored
    } modes[] = {
        {"0: the record window", [](CStoreFightMenu* m) { m->ShowRecordWindow(false); }, 0.0f, -8.0f, 0.0f, -8.0f},
        {"1: the VS intro", [](CStoreFightMenu* m) { m->ShowNamePlates(1, 3); }, 8.0f, 80.0f, 7.0f, 68.0f},
        {"2: the stage",
         [&](CStoreFightMenu*) {
             StoreFightMenu_ShowNamePlate(0, 0, &own);
             StoreFightMenu_ShowNamePlate(1, 0, &rival);
         },
         0.0f, 496.0f, 0.0f, 496.0f},
    };
    for (const auto& m : modes) {
        m.show(Menu());
        env.Step(30);
        env.Sprites().Clear();
        env.Step();
        for (int32_t side : {0, 1}) {
            const float mirror = side == 0 ? 1.0f : -1.0f;
            const auto board = wztest::DrawnAt(env.Sprites(), *Menu()->Main(SFI_PLATE_L + side));
            EXPECT_EQ(board, std::make_pair(int32_t(x[side] + mirror * m.boardDx), int32_t(y + m.boardDy)))
                << m.mode << ", side " << side;
            ASSERT_NE(Menu()->m_pPlates[side], nullptr) << m.mode;
            const jbVector at = Menu()->m_pPlates[side]->m_lastPosition;
            EXPECT_EQ(at.x, x[side] + mirror * m.plateDx) << m.mode << ", side " << side;
            EXPECT_EQ(at.y, y + m.plateDy) << m.mode << ", side " << side;
            for (const float top : {float(board.second), at.y}) {
                EXPECT_GE(top - wzdev::kStoreFightPlateH / 2.0f, 0.0f) << m.mode << ", side " << side;
                EXPECT_LE(top + wzdev::kStoreFightPlateH / 2.0f, 768.0f) << m.mode << ", side " << side;
            }
        }
    }
}

namespace {

// ---- the 3D parts

constexpr int32_t kAll = -1, kNone = wztest::kNoValue;
struct PoseCase {
    int32_t pose, ownSex, rivalSex;
    int32_t side;              // 0 the own stage track, 1 the rival's
    int32_t layer, value;      // element 1 of the layer (kAll: the call for every layer)
    int32_t extra, extraValue; // a second layer's value, or layer 0
    bool startsExtra;          // the second layer is started too
    int32_t storedPose;
};
// By the pose table: the own character layer is 1 (first character byte 0) or 2, the rival's 3 or 4.
const PoseCase kPoseCases[] = {
    {0, 0, 1, 0, kAll, 1, 0, 0, false, 0},    {0, 0, 1, 1, kAll, 1, 0, 0, false, 0},
    {1, 0, 1, 1, kAll, 2, 0, 0, false, 1},    {4, 0, 1, 1, 4, 3, 0, 0, false, 4},
    {4, 0, 0, 1, 3, 3, 0, 0, false, 4},       {5, 0, 1, 0, 1, 4, 0, 0, false, 5},
    {5, 1, 1, 0, 2, 4, 0, 0, false, 5},       {6, 0, 1, 1, 4, 4, 0, 0, false, 6},
    {8, 0, 1, 0, 1, 201, 11, 10, true, 8},    {8, 1, 1, 0, 2, 201, 21, 10, true, 8},
    {10, 0, 1, 0, 1, 203, 13, 10, true, 10},  {14, 0, 1, 0, 1, 221, 0, 0, false, 14},
    {19, 0, 1, 0, 1, 233, 13, 20, false, 19}, {19, 1, 1, 0, 2, 233, 23, 20, false, 19},
    {20, 0, 0, 1, 3, 201, 31, 10, true, 20},  {21, 0, 1, 1, 4, 202, 42, 10, true, 21},
    {31, 0, 0, 1, 3, 233, 33, 20, false, 31}, {31, 0, 1, 1, 4, 233, 43, 20, false, 31},
    {32, 1, 1, 0, 2, 241, 0, 0, false, 32},   {33, 0, 1, 1, 4, 221, 0, 0, false, 33},
    {35, 0, 1, 0, kAll, 0, 0, 0, false, 35},  {35, 0, 1, 1, kAll, 0, 0, 0, false, 35},
    {36, 0, 1, 0, kAll, 1, 0, 0, false, 0},   {99, 0, 1, 1, kAll, 1, 0, 0, false, 0},
};

} // namespace

// The stage's two tracks (own, rival) take each pose's layer values; a pose above 35 is pose 0.
// The stage is built at once, the bank queue flushed when its bank is not in yet.
TEST_F(StoreFightMenuTest, TheStagePosesSetTheirLayersOnTheSidesTracks)
{
    env.UseAnimation();
    StoreFightMenu_Create(env.Controller());
    StoreFightMenu_SetPose(0);
    CStoreFightMenu* m = Menu();
    ASSERT_NE(m->m_pStageTracks[0], nullptr) << "the stage is built in the frame it is first posed";
    ASSERT_NE(m->m_pStageTracks[1], nullptr);
    EXPECT_EQ(m->m_iMatchDataHeld, 0) << "the bank is given back once the stage holds its copy";
    Create();
    for (const PoseCase& c : kPoseCases) {
        SCOPED_TRACE(testing::Message() << "pose " << c.pose << " sexes " << c.ownSex << c.rivalSex);
        own.m_ICCardData.m_ICChrData.Sex = uint8_t(c.ownSex);
        rival.m_ICCardData.m_ICChrData.Sex = uint8_t(c.rivalSex);
        StoreFightMenu_SetPlayers(&own, &rival);
        wztest::TrackRecorder tracks;
        StoreFightMenu_SetPose(c.pose);
        const CAnimTrack* t = m->m_pStageTracks[c.side];
        const CAnimTrack* other = m->m_pStageTracks[1 - c.side];
        EXPECT_EQ(StoreFightMenu_GetPose(), c.storedPose);
        EXPECT_EQ(wztest::ElementValue(tracks, t, c.layer), c.value);
        if (c.layer != kAll) {
            const std::vector<int32_t> started = wztest::StartedLayers(tracks, t);
            // Result poses start the character layer; pose 33 resets it (starts it afresh, as it
            // runs) before it starts it.
            const int starts = c.pose >= 8 && c.pose <= 31 ? 1 : c.pose == 33 ? 2 : 0;
            EXPECT_EQ(std::count(started.begin(), started.end(), c.layer), starts);
            EXPECT_EQ(wztest::TrackCalls(tracks, other, ANIMTRACK_CALL_ELEMENT), 0) << "the other side is left";
        }
        if (c.extra != 0) {
            EXPECT_EQ(wztest::ElementValue(tracks, t, c.extra), c.extraValue);
            const std::vector<int32_t> started = wztest::StartedLayers(tracks, t);
            EXPECT_EQ(std::count(started.begin(), started.end(), c.extra), c.startsExtra ? 1 : 0);
        }
    }
    // Pose 35 keeps the stage out of the model hooks; another pose brings it back.
    CStoreFightMenu::PlacedTrack placed[SF_MODEL_TRACKS];
    const auto hasStage = [&] {
        const int32_t n = m->ModelTracks(placed);
        return std::count_if(placed, placed + n, [&](const CStoreFightMenu::PlacedTrack& p) {
                   return p.track == m->m_pStageTracks[0] || p.track == m->m_pStageTracks[1];
               }) == 2;
    };
    StoreFightMenu_SetPose(35);
    EXPECT_FALSE(hasStage());
    StoreFightMenu_SetPose(3);
    EXPECT_TRUE(hasStage());
    // Poses 2 and 3 start the rival's running character layers (3 and 4) afresh; pose 2 starts
    // the one of the rival's character number, with value 1.
    wztest::TrackRecorder tracks;
    StoreFightMenu_SetPose(2);
    EXPECT_EQ(wztest::TrackCalls(tracks, m->m_pStageTracks[1], ANIMTRACK_CALL_START, 3),
              1 + (Game_GetRivalCharaNo() < 5));
    EXPECT_EQ(wztest::TrackCalls(tracks, m->m_pStageTracks[1], ANIMTRACK_CALL_START, 4),
              1 + (Game_GetRivalCharaNo() >= 5));
}

// A declined proposal lowers the rival's side (pose 4: value 3 on its character layer); the restart's
// pose 3 starts that layer afresh, so the lowered motion is gone before pose 0's value 1 (which the
// development stage plays with no motion of its own: the layer would keep its lowered place).
TEST_F(StoreFightMenuTest, TheRestartStartsTheLoweredRivalsLayerAfresh)
{
    env.UseAnimation();
    Create();
    CStoreFightMenu* m = Menu();
    {
        // The rival's character (pose 2 starts the layer of the game's rival character, pose 4
        // values the one of the menu's rival: the same player here).
        const int32_t layer = Game_GetRivalCharaNo() < 5 ? 3 : 4;
        rival.m_ICCardData.m_ICChrData.Sex = uint8_t(layer - 3);
        StoreFightMenu_SetPlayers(&own, &rival);
        const auto motion = [&] {
            CAnimLayerInstance* l = m->m_pStageTracks[1]->GetLayer(layer);
            const CAnimNodeInstance* n = l != nullptr ? l->FirstInstance(0) : nullptr;
            return n != nullptr ? int32_t(n->m_motionId) : -2;
        };
        StoreFightMenu_SetPose(2);
        env.Step(2);
        StoreFightMenu_SetPose(4);
        env.Step(2);
        ASSERT_EQ(motion(), 3) << "the lowered rival";
        StoreFightMenu_SetPose(3);
        StoreFightMenu_SetPose(0);
        env.Step(2);
        EXPECT_NE(motion(), 3);
        EXPECT_NE(motion(), -2) << "the layer runs";
        EXPECT_EQ(StoreFightMenu_GetPose(), 0);
    }
}

// The menu's 3D parts move in the character trunk's beat: not without a trunk display nor while
// the trunk is paused, again once it resumes, and once for each display.
TEST_F(StoreFightMenuTest, ThePartsMoveOnlyWhileATrunkDisplayRuns)
{
    env.UseAnimation();
    Create(false);
    StoreFightMenu_SetPlayers(&own, &rival);
    StoreFightMenu_SetPose(2);
    env.Step(2);
    const CAnimTrack* stage = Menu()->m_pStageTracks[0];
    ASSERT_NE(stage, nullptr);
    const auto moved = [&](int frames) {
        const float before = stage->m_clock;
        env.Step(frames);
        return stage->m_clock - before;
    };
    EXPECT_EQ(moved(10), 0.0f) << "no trunk display";
    ChrTrunkMgr_Create(env.Controller(), 0);
    for (int i = 0; i < 60 && ChrTrunkMgr_Get(0)->m_iReady == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(ChrTrunkMgr_Get(0)->m_iReady, 1);
    EXPECT_FLOAT_EQ(moved(10), 10.0f) << "once a frame";
    ChrTrunkMgr_Pause();
    EXPECT_EQ(moved(10), 0.0f) << "paused";
    ChrTrunkMgr_Resume();
    EXPECT_FLOAT_EQ(moved(10), 10.0f) << "resumed";
    ChrTrunkMgr_Create(env.Controller(), 1);
    EXPECT_FLOAT_EQ(moved(10), 20.0f) << "each of two displays steps them";
}

// The match title's camera scene (built once the title data is in) starts layer 9 and, against
// the CPU, the level's design layer and layers 100, 1000 and 1010 (the ones and tens of 18 - level)
// at the title's 90th frame, valued 10 (+ digits), and 20 (+ digits) at 390; against a human its
// meeting kind's layer 10 + kind. The fire's tracks start layers 6 and 5; the camera draws in 61.
TEST_F(StoreFightMenuTest, TheMatchTitlesCameraLayersFollowTheRivalAndItsLevel)
{
    struct Case {
        int32_t level, meeting;
        std::vector<std::pair<int32_t, int32_t>> at90, at390; // layer, value
    };
    const Case cases[] = {
        {0, 0, {{9, 10}, {20, 10}, {100, 10}, {1000, 18}, {1010, 11}}, {{20, 20}, {100, 20}, {1000, 28}, {1010, 21}}},
        {5, 0, {{9, 10}, {27, 10}, {100, 10}, {1000, 13}, {1010, 11}}, {{27, 20}, {1000, 23}, {1010, 21}}},
        {18, 0, {{9, 10}, {60, 10}, {100, 10}, {1000, 10}, {1010, 10}}, {{60, 20}, {1000, 20}, {1010, 20}}},
        {-1, 2, {{9, 10}, {12, 10}}, {}},
    };
    env.UseAnimation();
    Create();
    CStoreFightMenu* m = Menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        rival.m_iPlayerType = c.level < 0 ? PLAYERTYPE_HUMAN : PLAYERTYPE_CPU;
        StoreFightMenu_SetPlayers(&own, &rival);
        m->m_iCpuLevel = c.level;
        m->m_iMeetingKind = c.meeting;
        ASSERT_TRUE(LoadTitleData());
        wztest::TrackRecorder tracks;
        StoreFightMenu_SetPage(3);
        env.Step(89);
        ASSERT_NE(m->m_pTitleTrack, nullptr) << "the camera is built before the title's 90th frame";
        ASSERT_NE(m->m_pFireTracks[1], nullptr);
        EXPECT_EQ(wztest::TrackCalls(tracks, m->m_pTitleTrack, ANIMTRACK_CALL_ELEMENT), 0);
        EXPECT_EQ(wztest::StartedLayers(tracks, m->m_pFireTracks[0]), (std::vector<int32_t>{6, 6}));
        EXPECT_EQ(wztest::StartedLayers(tracks, m->m_pFireTracks[1]), (std::vector<int32_t>{5, 5}));
        CStoreFightMenu::PlacedTrack placed[SF_MODEL_TRACKS];
        m->ModelTracks(placed);
        EXPECT_EQ(placed[0].track, m->m_pTitleTrack);
        EXPECT_EQ(placed[0].layer, 61);
        env.Step(2);
        const std::vector<int32_t> started = wztest::StartedLayers(tracks, m->m_pTitleTrack);
        EXPECT_EQ(started.size(), c.at90.size());
        for (const auto& [layer, value] : c.at90) {
            EXPECT_EQ(std::count(started.begin(), started.end(), layer), 1) << "layer " << layer;
            EXPECT_EQ(wztest::ElementValue(tracks, m->m_pTitleTrack, layer), value) << "layer " << layer;
        }
        env.Step(300);
        for (const auto& [layer, value] : c.at390) {
            EXPECT_EQ(wztest::ElementValue(tracks, m->m_pTitleTrack, layer), value) << "layer " << layer;
        }
        for (int i = 0; i < 60 && StoreFightMenu_IsPageDone(3) == 0; ++i) {
            env.Step();
        }
        // The round window before the first VS takes the title's objects away.
        StoreFightMenu_SetPage(5);
        env.Step();
        EXPECT_EQ(m->m_pTitleTrack, nullptr);
        EXPECT_EQ(m->m_pFireTracks[0], nullptr);
        StoreFightMenu_SetPage(0);
        env.Step();
    }
}

// The title's seat scenes come from the costume folder (the development pairs): once the title
// builds its objects each seat has its track, and pose 7 starts the own seat's character layer
// (1 for a boy, 2 for a girl) and the rival's (3, 4), each valued 1, and nothing else on them.
TEST_F(StoreFightMenuTest, TheTitlesSeatScenesStartEachSidesCharacterLayer)
{
    struct Case {
        int32_t ownSex, rivalSex, ownLayer, rivalLayer;
    };
    const Case cases[] = {{0, 0, 1, 3}, {1, 0, 2, 3}, {0, 1, 1, 4}, {1, 1, 2, 4}};
    env.UseAnimation();
    costumetest::ShippedFolder costumes;
    for (const auto& [name, bytes] : wzdev::StoreFightSeatSceneFiles()) {
        costumetest::ShippedFolder::Write(name, std::string(bytes.begin(), bytes.end()));
    }
    ChrMgr_Create(env.Controller());
    Create();
    CStoreFightMenu* m = Menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sexes " << c.ownSex << c.rivalSex);
        own.m_ICCardData.m_ICChrData.Sex = uint8_t(c.ownSex);
        rival.m_ICCardData.m_ICChrData.Sex = uint8_t(c.rivalSex);
        StoreFightMenu_SetPlayers(&own, &rival);
        ASSERT_TRUE(LoadTitleData());
        wztest::TrackRecorder tracks;
        StoreFightMenu_SetPage(3);
        for (int i = 0; i < 89 && m->m_pTitleTrack == nullptr; ++i) {
            env.Step();
        }
        ASSERT_NE(m->m_pTitleTrack, nullptr);
        const CAnimTrack* seats[2] = {m->m_pSeatTracks[0], m->m_pSeatTracks[1]};
        ASSERT_NE(seats[0], nullptr);
        ASSERT_NE(seats[1], nullptr);
        EXPECT_EQ(wztest::StartedLayers(tracks, seats[0]), std::vector<int32_t>{c.ownLayer});
        EXPECT_EQ(wztest::StartedLayers(tracks, seats[1]), std::vector<int32_t>{c.rivalLayer});
        EXPECT_EQ(wztest::ElementValue(tracks, seats[0], c.ownLayer), 1);
        EXPECT_EQ(wztest::ElementValue(tracks, seats[1], c.rivalLayer), 1);
        // The round window before the first VS lets the seats go.
        StoreFightMenu_SetPage(5);
        env.Step();
        EXPECT_EQ(m->m_pSeatTracks[0], nullptr);
        EXPECT_EQ(m->m_pSeatTracks[1], nullptr);
        StoreFightMenu_SetPage(0);
        env.Step();
    }
    StoreFightMenu_Delete();
    env.Step();
    ChrMgr_ClearAll();
}

// The continue prompt by rival and outcome: the items it opens (a human: continue with smash,
// revenge or decision; the CPU: its continue item, with the next CPU's after a win), the result
// voice, and the pose the characters take at its 90th frame.
TEST_F(StoreFightMenuTest, TheContinuePromptsItemsVoiceAndPoseFollowTheOutcome)
{
    struct Case {
        bool cpu;
        int32_t result;
        std::vector<int32_t> items;
        const char* voice;
        int32_t pose;
    };
    const Case cases[] = {
        {false, SF_WON, {32, 34}, "system_mirk/200000065.adx", 30},
        {false, SF_LOST, {32, 33}, "system_mirk/200000063.adx", 29},
        {false, SF_DRAW, {32, 35}, "system_mirk/200000064.adx", 31},
        {true, SF_WON, {30, 31}, "system_mirk/400000015.adx", 32},
        {true, SF_LOST, {31}, "system_mirk/400000015.adx", 29},
        {true, SF_DRAW, {31}, "system_mirk/400000015.adx", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.cpu ? "CPU" : "human") << " outcome " << c.result);
        Create();
        CStoreFightMenu* m = Menu();
        rival.m_iPlayerType = c.cpu ? PLAYERTYPE_CPU : PLAYERTYPE_HUMAN;
        StoreFightMenu_SetPlayers(&own, &rival);
        m->m_iMatchResult = c.result;
        env.Sounds().Clear();
        StoreFightMenu_SetPage(16);
        env.Step(91);
        for (int32_t i = SFI_CONT_NEXTCPU; i <= SFI_CONT_DECISION; ++i) {
            const bool shown = std::find(c.items.begin(), c.items.end(), i) != c.items.end();
            EXPECT_EQ(m->Visible(m->Main(i)), shown) << "item " << i;
        }
        EXPECT_EQ(Sounds(c.voice), 1);
        EXPECT_EQ(StoreFightMenu_GetPose(), c.pose);
        StoreFightMenu_Delete();
        env.Step();
    }
}

// A match that moves the pair into another class announces it: the class-get items open (lifted
// by 88 for the two rival classes), the new class's voice and the class-change sound come at 150,
// the items close at 330 and the page finishes at 360.
TEST_F(StoreFightMenuTest, AChangedClassIsAnnouncedWithItsVoiceAndFinishesAt360)
{
    struct Case {
        uint16_t win, lose, draw; // the pairing with this match
        int32_t before, after;
        float y;
        const char* voice;
    };
    const Case cases[] = {
        {2, 2, 0, 3, 2, 0.0f, "system_mirk/200000028.adx"},    // 2-1-0 lost once more
        {2, 4, 0, 0, 1, 0.0f, "system_mirk/200000027.adx"},    // 1-4-0 won once
        {5, 5, 0, 3, 5, 88.0f, "system_mirk/200000031.adx"},   // 5-4-0 lost once
        {10, 10, 0, 3, 6, 88.0f, "system_mirk/200000032.adx"}, // 10-9-0 lost once
        {5, 2, 1, 3, 4, 0.0f, "system_mirk/200000030.adx"},    // 4-2-1 won once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.win << "-" << c.lose << "-" << c.draw);
        Create();
        CStoreFightMenu* m = Menu();
        StoreFightMenu_SetPlayers(&own, &rival);
        m->m_Pairing.Win = c.win;
        m->m_Pairing.Lose = c.lose;
        m->m_Pairing.Draw = c.draw;
        m->m_iClass = c.before;
        env.Sounds().Clear();
        StoreFightMenu_SetPage(13);
        env.Step();
        EXPECT_EQ(m->m_iClass, c.after);
        for (int32_t i : {SFI_CLASSGET_BG, SFI_CLASSGET}) {
            ASSERT_TRUE(m->Visible(m->Main(i))) << "item " << i;
            jbMatrix at;
            m->Main(i)->GetMatrix(&at);
            EXPECT_FLOAT_EQ(at.m[12], 0.0f);
            EXPECT_FLOAT_EQ(at.m[13], c.y) << "item " << i;
        }
        env.Step(148);
        EXPECT_EQ(Sounds(c.voice), 0) << "not before 150";
        EXPECT_EQ(m->Main(SFI_CLASSGET)->GetClip(), 3) << "the class title glints once it stands";
        env.Step(2);
        EXPECT_EQ(Sounds(c.voice), 1);
        EXPECT_EQ(Sounds("se/kaku_hendo.adx"), 1);
        env.Step(200);
        EXPECT_EQ(StoreFightMenu_IsPageDone(13), 0);
        env.Step(20);
        EXPECT_EQ(StoreFightMenu_IsPageDone(13), 1);
        StoreFightMenu_Delete();
        env.Step();
    }
}

// The class change after the total result, the record window still standing with its title printed
// over it ("...との対戦成績", in front of the menu's items): for each outcome from an even 2-2-0
// record the class's items stand clear of the title's rows, at their place (a win, a loss) and at
// the rivals' place 88 lower (a draw: 2-2-1 is a rival's class), so that the window shows them whole.
TEST_F(StoreFightMenuTest, TheClassChangeStandsClearOfTheRecordWindowsTitle)
{
    struct Case {
        int32_t r[3];
        float lift;
    };
    const Case cases[] = {{{1, 0, 1}, 0.0f}, {{0, 0, 3}, 0.0f}, {{1, 0, 2}, 88.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r[0] << c.r[1] << c.r[2]);
        own.m_ICCardData.m_StoreFight = {};
        own.m_ICCardData.m_StoreFight.Entries[0] = Slot("RIVALPLAYER", 200, 2, 2, 0, 0xFFF0);
        Create();
        CStoreFightMenu* m = Menu();
        StoreFightMenu_SetPlayers(&own, &rival);
        StoreFightMenu_SetRoundResults(c.r[0], c.r[1], c.r[2]);
        StoreFightMenu_SetPage(12);
        for (int i = 0; i < 600 && StoreFightMenu_IsPageDone(12) == 0; ++i) {
            env.Step();
        }
        ASSERT_EQ(StoreFightMenu_IsPageDone(12), 1);
        StoreFightMenu_SetPage(13);
        env.Step();
        ASSERT_TRUE(m->Visible(m->Main(SFI_CLASSGET_BG))) << "the class changed";
        jbMatrix at;
        m->Main(SFI_CLASSGET_BG)->GetMatrix(&at);
        EXPECT_FLOAT_EQ(at.m[13], c.lift);
        const float top = wzdev::kStoreFightClassGetY + at.m[13] - wzdev::kStoreFightClassGetH / 2.0f;
        const float bottom = top + wzdev::kStoreFightClassGetH;
        int titles = 0, over = 0;
        std::string rows;
        for (int i = 0; i < 300 && m->Visible(m->Main(SFI_CLASSGET_BG)); ++i) {
            env.Texts().Clear();
            env.Step();
            for (const FontPrintCall& p : env.Texts().Prints()) {
                if (p.text.find("との対戦成績") == std::string::npos) {
                    continue;
                }
                ++titles;
                // Centred on its place (the middle of the window, where both items stand).
                const float half = float(p.height) / 2.0f;
                if (float(p.y) + half > top && float(p.y) - half < bottom) {
                    ++over;
                    rows = std::to_string(p.y - int(half)) + "-" + std::to_string(p.y + int(half));
                }
            }
        }
        EXPECT_GT(titles, 0) << "the record title stands during the class change";
        EXPECT_EQ(over, 0) << "the title's rows " << rows << " over the class change's " << top << "-" << bottom;
        StoreFightMenu_Delete();
        env.Step();
    }
}

// A full rival list after a match against a new human rival: message 41 offers to overwrite a
// slot; after its yes the player has 15 seconds. A slot touched becomes the new rival's entry;
// no choice shows message 42 with the rival's name and leaves him unregistered. Either way the
// eight slots stand as they were until the write-back.
TEST_F(StoreFightMenuTest, AFullRivalListTakesTheTouchedSlotOrTimesOutWithMessage42)
{
    struct Case {
        int32_t touched; // slot 0-7, -1 none
        int32_t entry;
        int message42;
    };
    const Case cases[] = {{3, 3, 0}, {-1, -1, 1}};
    // The message boxes of the shipped definition file.
    const std::string shipped = wztest::BuildPath("data/conf/dialog35.ini");
    if (access(shipped.c_str(), R_OK) != 0) {
        GTEST_SKIP() << "the build's data folder is not written";
    }
    wztest::WriteFile(env.Root().Path() + "/data/conf/dialog35.ini", wztest::ReadFile(shipped));
    const wztest::ScopedCwd cwd(env.Root().Path() + "/run/bin"); // the shipped file under the root
    ASSERT_EQ(SysDiaMgr_Create(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touched " << c.touched);
        Create();
        for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
            const std::string name = "RIVAL" + std::to_string(i);
            own.m_ICCardData.m_StoreFight.Entries[i] = Slot(name.c_str(), 1000u + uint32_t(i), 1, 2, 0, 0xFFFF);
        }
        StoreFightMenu_SetPlayers(&own, &rival);
        CStoreFightMenu* m = Menu();
        ASSERT_EQ(m->m_iEntryIndex, -1);
        wztest::DialogRecorder dialogs;
        env.DialogAnswers().Answer(1, 41, 0);
        env.DialogAnswers().Answer(1, 42, 0);
        StoreFightMenu_SetPage(14);
        env.Step(60);
        if (c.touched >= 0) {
            env.Touch(float(112 + 200 * (c.touched % 4) + 90), float(200 + 160 * (c.touched / 4) + 60));
        }
        for (int i = 0; i < 1500 && StoreFightMenu_IsPageDone(14) == 0; ++i) {
            env.Step();
        }
        EXPECT_EQ(StoreFightMenu_IsPageDone(14), 1);
        EXPECT_EQ(m->m_iEntryIndex, c.entry);
        int opened41 = 0, opened42 = 0;
        for (const SysDialogCall& d : dialogs.Calls()) {
            opened41 += d.number == 41;
            opened42 += d.number == 42 && d.text.find("RIVALPLAYER") != std::string::npos;
        }
        EXPECT_EQ(opened41, 1);
        EXPECT_EQ(opened42, c.message42);
        for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
            EXPECT_EQ(own.m_ICCardData.m_StoreFight.Entries[i].Id, 1000u + uint32_t(i)) << "slot " << i;
        }
        StoreFightMenu_Delete();
        env.Step();
    }
    SysDiaMgr_Delete();
}

// The deletion from the normal list: "delete" (the new rival's slot takes the pairing entry), the
// marking after the intro, slot 1 marked, the end button, the confirmation's Yes: slot 1 is
// deleted and the list closes up with every entry in its order, the new rival's index with it.
// Its No goes back to the marking and deletes nothing.
TEST_F(StoreFightMenuTest, TheDeletionIsConfirmedByYesAndTheListClosesUpInOrder)
{
    struct Case {
        float buttonX; // the confirmation's Yes (422) or No (612)
        std::vector<uint32_t> ids;
        int32_t entry;
    };
    const Case cases[] = {{422.0f, {1000, 1002, 1003, 200, 0, 0, 0, 0}, 3},
                          {612.0f, {1000, 1001, 1002, 1003, 200, 0, 0, 0}, 4}};
    const auto tap = [&](float x, float y) {
        env.Touch(x, y);
        env.Step();
        env.Release();
        env.Step();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button at " << c.buttonX);
        Create();
        own.m_ICCardData.m_StoreFight = {};
        for (int32_t i = 0; i < 4; ++i) {
            const std::string name = "RIVAL" + std::to_string(i);
            own.m_ICCardData.m_StoreFight.Entries[i] = Slot(name.c_str(), 1000u + uint32_t(i), 1, 2, 0, 0xFFFF);
        }
        StoreFightMenu_SetPlayers(&own, &rival);
        CStoreFightMenu* m = Menu();
        StoreFightMenu_SetPage(14);
        env.Step(30);
        ASSERT_EQ(m->m_iEntryIndex, 4) << "the first free slot";
        tap(720, 624); // "delete"
        for (int i = 0; i < 300 && m->m_iHandicapStep != 201; ++i) {
            env.Step();
        }
        ASSERT_EQ(m->m_iHandicapStep, 201) << "the marking after the intro";
        tap(112 + 200 + 90, 200 + 60); // slot 1
        EXPECT_EQ(m->m_aDeleteMarks[1], 1);
        tap(720, 624); // the end button ("8")
        ASSERT_NE(m->m_pConfirm, nullptr) << "the confirmation window";
        env.Step(60);
        tap(c.buttonX, 512.0f);
        if (c.entry == 3) {
            // The marked button closes slowly (a fifth of a frame a frame).
            for (int i = 0; i < 300 && m->m_iHandicapStep < 421; ++i) {
                env.Step();
            }
            const float from = m->Item(SF_GROUPS + 1, 1)->GetFrame();
            env.Step(10);
            EXPECT_NEAR(m->Item(SF_GROUPS + 1, 1)->GetFrame() - from, 2.0f, 0.01f);
            // Closing up, the windows slide over frames 560-620 to their new places: slot 2 to the
            // second, the deleted slot 1 behind the four kept (the new rival's among them).
            for (int i = 0; i < 1500 && !(m->m_iListMode == 5 && m->m_fPageTime >= 625.0f); ++i) {
                env.Step();
            }
            ASSERT_EQ(m->m_iListMode, 5);
            for (const auto& moved : {std::pair<int32_t, int32_t>{2, 1}, {1, 4}, {0, 0}}) {
                float x = 0.0f, y = 0.0f;
                ASSERT_TRUE(m->ElementXY(m->Main(SFI_LIST_POS), moved.second, &x, &y));
                jbMatrix at;
                m->Item(SF_GROUPS + moved.first, 0)->GetMatrix(&at);
                EXPECT_FLOAT_EQ(at.m[12], x) << "window " << moved.first;
                EXPECT_FLOAT_EQ(at.m[13], y) << "window " << moved.first;
            }
        }
        for (int i = 0; i < 1500 && StoreFightMenu_IsPageDone(14) == 0 && m->m_iHandicapStep != 201; ++i) {
            env.Step();
        }
        for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
            EXPECT_EQ(own.m_ICCardData.m_StoreFight.Entries[i].Id, c.ids[size_t(i)]) << "slot " << i;
        }
        EXPECT_EQ(m->m_iEntryIndex, c.entry);
        StoreFightMenu_Delete();
        env.Step();
    }
}

namespace {

// The cells a record window shows in its elements 1-8 (clips 3-10); a place no clip set reads 0.
std::vector<int32_t> WindowCells(const CSprite* s)
{
    std::vector<int32_t> v;
    for (int32_t e = 1; e <= 8; ++e) {
        v.push_back(wztest::CellOf(s, e));
    }
    return v;
}

} // namespace

// The rival list shows each used slot's class title (frames 4 3 2 1 0 5 6 by class) and its wins
// and losses (ones, tens from 10, hundreds from 100, at most 999); a free slot its plate (clip 3 at
// frame 1). A full list's buttons carry the same class title and figures one clip lower.
TEST_F(StoreFightMenuTest, TheRivalListShowsEachSlotsClassAndRecord)
{
    struct Row {
        uint16_t w, l, d;
        std::vector<int32_t> window; // clips 3-10 of the plain list's window
        std::vector<int32_t> button; // clips 3-8 of the full list's button, then clips 9, 10
    };
    const Row rows[] = {
        // 5-12: losses lead by 7, class 0, title frame 4
        {5, 12, 0, {0, 4, 5, 0, 0, 2, 1, 0}, {5, 0, 0, 2, 1, 0, 0, 0}},
        // 1001-1000: wins lead by 1, class 3, frame 1; both capped at 999
        {1001, 1000, 0, {0, 1, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 0, 0}},
        // 3-3 of six: class 5, frame 5
        {3, 3, 0, {0, 5, 3, 0, 0, 3, 0, 0}, {3, 0, 0, 3, 0, 0, 0, 0}},
    };
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full list" : "plain list");
        Create();
        own.m_ICCardData.m_StoreFight = {};
        const int32_t used = full ? STOREFIGHT_SLOTS : 3;
        for (int32_t i = 0; i < used; ++i) {
            const Row& r = rows[i % 3];
            const std::string name = "RIVAL" + std::to_string(i);
            own.m_ICCardData.m_StoreFight.Entries[i] = Slot(name.c_str(), 1000u + uint32_t(i), r.w, r.l, r.d, 0xFFFF);
        }
        StoreFightMenu_SetPlayers(&own, &rival);
        CStoreFightMenu* m = Menu();
        StoreFightMenu_SetPage(14);
        env.Step(3);
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "slot " << i);
            if (full) {
                std::vector<int32_t> cells = WindowCells(m->Item(SF_GROUPS + i, 1));
                EXPECT_EQ(cells, rows[i].button);
                // The button's class title is clip 2: no cell of its own; the window stays shut.
                EXPECT_EQ(m->Item(SF_GROUPS + i, 0)->IsVisible(), 0);
            } else {
                EXPECT_EQ(WindowCells(m->Item(SF_GROUPS + i, 0)), rows[i].window);
            }
        }
        // Opened, a full list's buttons show themselves unselected (clip 12); in the plain list the
        // new rival's window loops clip 2, the others stand.
        env.Step(40);
        for (int32_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "window " << i);
            if (full) {
                EXPECT_EQ(m->Item(SF_GROUPS + i, 1)->GetClip(), 12);
            } else {
                EXPECT_EQ(m->Item(SF_GROUPS + i, 0)->GetClip(), i == 3 ? 2 : 0);
            }
        }
        EXPECT_EQ(m->Main(SFI_LIST_INFO)->GetClip(), 3) << "the info loops";
        if (!full) {
            ASSERT_EQ(m->m_iEntryIndex, 3);
            const std::vector<int32_t> plate = {1, 0, 0, 0, 0, 0, 0, 0};
            EXPECT_EQ(WindowCells(m->Item(SF_GROUPS + 4, 0)), plate) << "a free slot's plate";
        }
        StoreFightMenu_Delete();
        env.Step();
    }
}

// The round window before round 2 after round 1 was won on quiz kind 4: round 1's kind icon on the
// first row, round 2's (kind 11: its row's question mark) on the second, the question mark on the
// third, each where the round board's elements 1-3 put it; opened, a kind icon loops its clip 3, a
// question mark stands; round 1's result icon comes after 30 frames with the win's sound, once;
// the rounds not played have none. At 420 the rows slide: round 2's icon alone stays.
TEST_F(StoreFightMenuTest, TheRoundWindowShowsTheRoundsKindsAndTheResultSoFar)
{
    wztest::GameState s;
    s.gameType = GAMETYPE_SHOP2P;
    CGame& g = env.UseGame(s);
    g.m_VsQuizKind[0] = 4;
    g.m_VsQuizKind[1] = 11;
    g.m_VsQuizKind[2] = 1;
    gametest::ScopedGameMgr mgr;
    mgr->m_StoreFightDone[0] = 1;
    mgr->m_StoreFight[0][4] = 1; // won
    Create();
    StoreFightMenu_SetPlayers(&own, &rival);
    CStoreFightMenu* m = Menu();
    env.Sounds().Clear();
    StoreFightMenu_SetPage(6);
    env.Step(2);
    const int32_t shown[3] = {4, 12 + 11, 35};
    for (int32_t i = 0; i < SF_ROUND_ICONS; ++i) {
        const bool expected = i == shown[0] || i == shown[1] || i == shown[2];
        EXPECT_EQ(m->Visible(m->Item(SF_GROUP_ICONS, i)), expected) << "icon " << i;
    }
    for (int32_t row = 0; row < 3; ++row) {
        float x = 0.0f, y = 0.0f;
        ASSERT_TRUE(m->ElementXY(m->Main(SFI_ROUND_POS), row + 1, &x, &y));
        jbMatrix at;
        m->Item(SF_GROUP_ICONS, shown[row])->GetMatrix(&at);
        EXPECT_FLOAT_EQ(at.m[12], x) << "row " << row;
        EXPECT_FLOAT_EQ(at.m[13], y) << "row " << row;
    }
    EXPECT_TRUE(m->Visible(m->Main(SFI_RESULT_ICON)));
    EXPECT_FALSE(m->Visible(m->Main(SFI_RESULT_ICON + 1))) << "round 2 not played";
    env.Step(25);
    EXPECT_EQ(Sounds("se/shop_win.adx"), 0) << "not before its icon comes";
    env.Step(10);
    EXPECT_EQ(Sounds("se/shop_win.adx"), 1);
    env.Step(40);
    EXPECT_EQ(Sounds("se/shop_win.adx"), 1) << "once";
    EXPECT_EQ(m->Item(SF_GROUP_ICONS, shown[0])->GetClip(), 3) << "a kind icon loops";
    EXPECT_EQ(m->Item(SF_GROUP_ICONS, shown[1])->GetClip(), 0) << "a question mark stands";
    while (m->m_fPageTime < 425.0f) {
        env.Step();
    }
    EXPECT_EQ(m->Item(SF_GROUP_ICONS, shown[1])->GetClip(), 2) << "the current round's icon slides";
    EXPECT_EQ(m->State(m->Item(SF_GROUP_ICONS, shown[0])), SFS_CLOSING);
    EXPECT_TRUE(m->Visible(m->Item(SF_GROUP_ICONS, SF_ROUND_ANCHOR)));
}

// The round info calls the results so far after its opening: after round 1 a win (variant 8, the
// title jingle) or a loss (9, the motion sound), a draw nothing; after round 2 by both rounds.
TEST_F(StoreFightMenuTest, TheRoundInfoSoundsTheVariantOfTheResultsSoFar)
{
    struct Case {
        int32_t page;
        int32_t results[2]; // the records' words: 1 win, 0 loss, 2 draw; -1 not played
        int jingle, motion;
    };
    const Case cases[] = {
        {6, {1, -1}, 1, 0}, {6, {0, -1}, 0, 1}, {6, {2, -1}, 0, 0}, // after round 1
        {7, {0, 2}, 0, 1},  {7, {2, 1}, 1, 0},  {7, {0, 1}, 1, 0},  // after round 2
        {7, {2, 2}, 1, 0},                                          // otherwise 8
    };
    wztest::GameState s;
    s.gameType = GAMETYPE_SHOP2P;
    env.UseGame(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " " << c.results[0] << "," << c.results[1]);
        gametest::ScopedGameMgr mgr;
        for (int32_t i = 0; i < 2; ++i) {
            mgr->m_StoreFightDone[i] = c.results[i] >= 0 ? 1 : 0;
            mgr->m_StoreFight[i][4] = c.results[i];
        }
        Create();
        StoreFightMenu_SetPlayers(&own, &rival);
        env.Sounds().Clear();
        StoreFightMenu_SetPage(c.page);
        env.Step(400);
        EXPECT_EQ(Sounds("se/PX_Title.adx"), c.jingle);
        EXPECT_EQ(Sounds("motion/Motion_22.adx"), c.motion);
        StoreFightMenu_Delete();
        env.Step();
    }
}
