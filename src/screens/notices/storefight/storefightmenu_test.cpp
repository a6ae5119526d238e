// storefightmenu_test.cpp -- the store-fight menu frame by frame on the screen kit: the page
// protocol (requests, done flags, the idle page, nothing before the banks), the pairing built from
// both cards, the round results and the write-back into the own card, the handicap queries and
// the negotiation of page 4 against a rival cabinet played by the test
#include <gtest/gtest.h>

#include <cstring>

#include "game/cgame.h"
#include "game/partysession_testing.h"
#include "game/player/playerdata.h"
#include "quiz/screen/matchtitle.h"
#include "quiz/screen/scrdspmgr.h"
#include "screens/notices/storefight/internal/storefightmenu.h"
#include "screens/plates/nameplate.h"
#include "testing/screenkit.h"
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
        env.Step();
    }
    CStoreFightMenu* Menu() { return StoreFightMenu_Get(); }
    void Create()
    {
        StoreFightMenu_Create(env.Controller());
        for (int i = 0; i < 300 && StoreFightMenu_IsReady() == 0; ++i) {
            env.Step();
        }
        ASSERT_EQ(StoreFightMenu_IsReady(), 1);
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
        while (Menu()->m_iHandicapStep != step && i < n && StoreFightMenu_IsPageDone(4) == 0) {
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
        ASSERT_EQ(Menu()->m_iHandicapStep, 15);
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
    Press(532 + 90, 560 + 32); // button "2": 10 points in the first VS (gap flag 0)
    EXPECT_EQ(Menu()->m_iOwnHandicap, 3);
    Until(115);
    ASSERT_EQ(Menu()->m_iHandicapStep, 115);
    Rival(0x1870401, 0); // accepted
    EXPECT_GT(UntilDone(), 0);
    EXPECT_EQ(StoreFightMenu_IsPageDone(4), 1);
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
    Menu()->m_iHandicapStep = 139; // waits for the rival's acknowledgement of the answer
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
