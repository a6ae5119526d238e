// gameseq2p_test.cpp -- the in-store two-player handshake (records 60606 and 750907 between the
// two cabinets), the store fight decided 2-0, and the event floor's ranking request asked once
// and merged
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "displays/ingame/standins_testing.h"
#include "game/cgame.h"
#include "game/game_testing.h"
#include "game/gamemgr_testing.h"
#include "game/party_testing.h"
#include "game/partysession_testing.h"
#include "screens/notices/storefight.h"
#include "screens/notices/storefight/storefightmenu.h"
#include "screens/notices/storefight/storefightscene.h"
#include "screens/notices/storefight/storefightvsresult.h"
#include "screens/results/vsresult_internal.h"
#include "testing/screenkit.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/storefightdata.h"

namespace {

// The own cabinet member 0, the rival member 1 in seat 1. The party has one human while the own
// records go out (they come back), two while the rival's are relayed.
class StoreFight : public ::testing::Test {
protected:
    StoreFight()
    {
        m_game.SetMyMemberNo(0);
        m_game.SetRival(1);
        G().m_RivalSeat = 1;
        G().m_GameType = GAMETYPE_SHOP2P;
        // The waiting scene, its layout set up, 100 s of matching time left; the player's answer
        // is the test's.
        StoreFightScene_Create(m_root);
        gametest::StepTree(m_system.get(), 1);
    }
    ~StoreFight() override { StoreFightScene_Delete(); }
    CGame& G() { return m_game.G(); }
    // A frame of the sequence and of the session.
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            gametest::StepTree(m_system.get(), 1); // the scene (set up again after a restart)
            if (CStoreFightScene* scene = StoreFightScene_Get()) {
                scene->m_iAnswer = g_answer;
                scene->m_fCountDown = 100.0f * 60.0f + 30.0f;
            }
            G().FrameStoreFight();
            m_party.Frame();
        }
    }
    void Rival(int32_t code, int32_t word2)
    {
        const int32_t v[5] = {code, 1, word2, 0, 0};
        m_party.SetHumans(0x3);
        m_party.Relay(1, REFLECT_TM_SEQUENCE, v, 5);
        m_party.Dispatch();
        m_party.SetHumans(0x1);
    }
    // The handshake from the answer to the step after both records of the rival.
    void Handshake(int32_t answer, int32_t rivalRefusal, int32_t rivalTime)
    {
        g_answer = answer;
        G().m_SubStep = 2;
        Frame();
        ASSERT_EQ(G().m_SubStep, 15);
        Frame();
        ASSERT_EQ(G().m_SubStep, 16) << "record 60606 sent";
        Rival(60606, rivalRefusal);
        Frame();
        ASSERT_EQ(G().m_SubStep, 30);
        Frame();
        ASSERT_EQ(G().m_SubStep, 31) << "record 750907 sent";
        Rival(750907, rivalTime + 65536);
        Frame();
        ASSERT_EQ(G().m_SubStep, 90);
        Frame(2);
        ASSERT_EQ(G().m_SubStep, 92);
        Frame();
    }
    static int32_t g_answer;
    std::unique_ptr<PnTaskSystem> m_system = std::make_unique<PnTaskSystem>();
    PnTask* m_root = new PnTask(m_system.get());
    standintest::Script m_script;
    partytest::GameContext m_game;
    ptssntest::ScopedSession m_party{0x99, 0, 0x1, 2};
};
int32_t StoreFight::g_answer = 0;

TEST_F(StoreFight, BothAcceptAndStartSixtyFramesLater)
{
    Handshake(1, 0, 90);
    EXPECT_EQ(G().m_SubStep, 100);
    Frame(60);
    EXPECT_EQ(G().m_SeqRequest, 0);
    Frame();
    EXPECT_EQ(G().m_SeqRequest, 1);
    EXPECT_EQ(G().m_NextSequence, GAMESEQ_STOREFIGHTSTART);
}

TEST_F(StoreFight, ADeclineWaits240OnTheShorterMatchingTimeElse3)
{
    struct Case {
        int32_t answer, rivalRefusal, rivalTime;
        int32_t step, wait, frames;
    };
    const Case cases[] = {
        {2, 0, 90, 110, 240, 30},  // the own player declined; the rival matched sooner
        {2, 0, 130, 110, 3, 30},   // the rival matched later
        {1, 1, 90, 111, 240, 210}, // the rival declined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer * 1000 + c.rivalTime);
        G().m_SeqFrames = 0;
        Handshake(c.answer, c.rivalRefusal, c.rivalTime);
        EXPECT_EQ(G().m_SubStep, c.step);
        EXPECT_EQ(G().m_SeqFrames, float(c.wait));
        Frame(c.frames);
        EXPECT_EQ(G().m_SubStep, c.step) << "the message stays";
        Frame();
        EXPECT_EQ(G().m_SubStep, 112);
        Frame();
        EXPECT_EQ(G().m_SubStep, 0) << "back to waiting, the countdown running";
        EXPECT_EQ(G().m_SeqRequest, 0);
    }
}

TEST_F(StoreFight, ACpuRivalNeverGoesThroughTheHandshake)
{
    m_game.SetSeatType(1, PLAYERTYPE_CPU);
    g_answer = 1;
    G().m_SubStep = 2;
    Frame();
    EXPECT_EQ(G().m_SubStep, 100);
    Frame(61);
    EXPECT_EQ(G().m_NextSequence, GAMESEQ_STOREFIGHTSTART);
}

// A declined CPU rival: after the restart the countdown of 3 frames runs out and the in-store join
// goes out again (its request clears the match found), the same game time whatever the frame step.
TEST_F(StoreFight, ADeclinedCpuJoinsAgainThreeFramesAfterTheRestartWhateverTheStep)
{
    m_game.SetSeatType(1, PLAYERTYPE_CPU);
    struct Case {
        float delta;
        int32_t frames; // from the restart's own frame to the join's, both counted
    };
    for (const Case& c : {Case{1.0f, 3}, Case{3.0f, 1}}) {
        SCOPED_TRACE(c.delta);
        wztest::SetFrameDelta(c.delta);
        g_answer = 2;
        G().m_SubStep = 2;
        Frame();
        ASSERT_EQ(G().m_SubStep, 110);
        g_answer = 0;
        Frame(31);
        ASSERT_EQ(G().m_SubStep, 112);
        G().m_MatchState = 2; // the declined rival's match, still held
        for (int32_t i = 1; i < c.frames; ++i) {
            Frame();
            ASSERT_EQ(G().m_MatchState, 2) << "joined again too soon, frame " << i;
        }
        Frame();
        EXPECT_EQ(G().m_SubStep, 0);
        EXPECT_EQ(G().m_MatchState, 0) << "the join request went out again";
    }
    wztest::SetFrameDelta(1.0f);
}

// A declined match takes the rival's side of the stage down (pose 4) and the restart resets it
// (poses 3, then 0), whoever declined; the menu's pose says so (35 is its "no pose yet").
TEST_F(StoreFight, ADeclineLowersTheRivalsStageSideAndTheRestartResetsIt)
{
    G().m_SubStep = -2; // the menu is made next
    Frame();
    ASSERT_NE(StoreFightMenu_Get(), nullptr);
    struct Case {
        int32_t answer, rivalRefusal, frames;
    };
    for (const Case& c : {Case{2, 0, 30}, Case{1, 1, 210}}) {
        SCOPED_TRACE(c.answer);
        G().m_SeqFrames = 0;
        StoreFightMenu_SetPose(SF_NO_POSE);
        Handshake(c.answer, c.rivalRefusal, 90);
        EXPECT_EQ(StoreFightMenu_GetPose(), 4);
        Frame(c.frames + 1);
        ASSERT_EQ(G().m_SubStep, 112);
        Frame();
        EXPECT_EQ(StoreFightMenu_GetPose(), 0);
    }
    StoreFightMenu_Delete();
    G().GetSystem()->SweepKilled();
}

// The menu the store fight creates lives through the sequence changes that follow (each one kills
// the game's children): STOREFIGHTSTART, STOREFIGHTINFO and the match still find it and its pages.
TEST_F(StoreFight, TheMenuOutlivesTheSequenceChanges)
{
    G().m_SubStep = -2; // the menu is made next
    Frame();
    ASSERT_NE(StoreFightMenu_Get(), nullptr);
    CStoreFightMenu* menu = StoreFightMenu_Get();
    G().Request(GAMESEQ_STOREFIGHTSTART);
    G().Update(); // the store fight is left, the game's children killed
    EXPECT_EQ(StoreFightMenu_Get(), menu);
    EXPECT_FALSE(menu->IsKilled());
    G().GetSystem()->SweepKilled();
    EXPECT_EQ(StoreFightMenu_Get(), menu);
    StoreFightMenu_Delete();
    G().GetSystem()->SweepKilled();
}

// After the total result only a human rival goes on to the class change and then the rival list,
// and the result is written once the list is done; against a CPU (also one the menu took for a
// human) the result is written at once and neither page comes. The own lost match counts once.
TEST_F(StoreFight, OnlyAHumanRivalGetsTheClassChangeAndTheRivalListBeforeTheResultIsWritten)
{
    G().m_SubStep = -2; // the menu is made next
    Frame();
    CStoreFightMenu* menu = StoreFightMenu_Get();
    ASSERT_NE(menu, nullptr);
    struct Case {
        int32_t seatType, cpuLevel;
        bool pages; // class change and rival list
    };
    for (const Case& c :
         {Case{PLAYERTYPE_HUMAN, -1, true}, Case{PLAYERTYPE_CPU, -1, false}, Case{PLAYERTYPE_CPU, 4, false}}) {
        SCOPED_TRACE(c.seatType * 100 + c.cpuLevel);
        m_game.SetSeatType(1, c.seatType);
        G().m_ICCardUser = 0;
        ::StoreFight& card = m_game.Me().m_ICCardData.m_StoreFight;
        card = ::StoreFight{};
        menu->m_pOwn = &m_game.Me();
        menu->m_pRival = nullptr;
        menu->m_iCpuLevel = c.cpuLevel;
        menu->m_iMatchResult = 1;
        menu->m_iRequestedPage = 12;
        menu->m_aPageDone[12] = 1;
        G().m_SubStep = 0;
        G().FrameStoreFightResult();
        if (c.pages) {
            EXPECT_EQ(menu->m_iRequestedPage, 13);
            EXPECT_EQ(card.AllLoseNum, 0) << "not written before the list";
            menu->m_aPageDone[13] = 1;
            G().FrameStoreFightResult();
            EXPECT_EQ(menu->m_iRequestedPage, 14);
            EXPECT_EQ(card.AllLoseNum, 0);
            menu->m_aPageDone[14] = 1;
            G().FrameStoreFightResult();
        } else {
            EXPECT_EQ(menu->m_iRequestedPage, 12) << "no class change, no rival list";
        }
        EXPECT_EQ(G().m_SubStep, 4);
        EXPECT_EQ(card.AllLoseNum, 1) << "the lost match written once";
    }
    StoreFightMenu_Delete();
    G().GetSystem()->SweepKilled();
}

// The third VS is skipped when the first two were both won or both lost.
TEST(StoreFightVs, DecidedAfterTwoWinsShowsTheFinalResult)
{
    standintest::Script script;
    partytest::GameContext game;
    game.SetGameType(GAMETYPE_SHOP2P);
    struct Case {
        int32_t first, second, step;
    };
    const Case cases[] = {{1, 1, 1}, {0, 0, 1}, {1, 0, GMSTEP_DONE}, {2, 2, GMSTEP_DONE}};
    for (const Case& c : cases) {
        gametest::ScopedGameMgr mgr;
        script.Clear();
        // The store-fight menu takes the round results of a decided match (undecided before).
        StoreFightMenu_Create(&*mgr);
        PartySession_Create(&*mgr);
        PartySession_SetMatchEnd(0);
        mgr->m_VsIndex = 1;
        mgr->m_StoreFightDone[0] = 1;
        mgr->m_StoreFight[0][4] = c.first;
        mgr.SetScores(c.second == 1 ? 30 : c.second == 0 ? 10 : 20, 20);
        mgr->m_Mode = GMMODE_STILLINPROG;
        mgr->EnterStillInProg();
        // Decided: the party's match is over from the VS result on (the rival may leave it first).
        EXPECT_EQ(PartySession_IsMatchEnd(), c.step == 1 ? 1 : 0) << c.first << " " << c.second;
        PartySession_Kill();
        // The store fight's own VS result between the VSes has had its time.
        ASSERT_NE(StoreFightVsResult_Get(), nullptr);
        delete StoreFightVsResult_Get();
        mgr->FrameStillInProg();
        EXPECT_EQ(mgr->m_StoreFight[1][4], c.second);
        EXPECT_EQ(mgr->m_Step, c.step) << c.first << " " << c.second;
        EXPECT_EQ(StoreFightMenu_GetRoundStat(0) != 3, c.step == 1) << "the final result shown";
        StoreFightMenu_Delete();
        EXPECT_EQ(mgr->m_NextMode, c.step == 1 ? mgr->m_NextMode : GMMODE_PLURALMATCHINFO);
    }
}

// Every VS of a store fight ends on the store fight's own VS result, in place of the versus
// result: after the first VS its round scores, after the second both rounds' and the totals (the
// first round's kept from the first scene). The match manager waits for it, frame by frame, and
// only then goes on to the next VS's match information. Outside a store fight the same mode
// shows the versus result.
TEST(StoreFightVs, EveryVsEndsOnTheStoreFightsOwnResultInsteadOfTheVersusResult)
{
    wztest::SetFrameDelta(1.0f);
    wztest::ScreenEnv env;
    wzbank::Drive drive;
    wzdev::AddStoreFightBanks(&drive);
    wzdev::AddQuizScreenBanks(&drive);
    env.UseBanks(drive);
    env.UseDevices();
    partytest::GameContext game;
    game.SetGameType(GAMETYPE_SHOP2P);
    struct Case {
        int32_t vs, own, rival;
        int32_t mode;
        int32_t round[4]; // own 1, own 2, rival 1, rival 2 as the scene holds them
        int least;        // frames the scene stands at least
    };
    // The first VS 10 - 40, the second 50 - 5 (totals 60 - 45).
    const Case cases[] = {{0, 10, 40, 0, {10, 0, 40, 0}, 360}, {1, 50, 5, 1, {10, 50, 40, 5}, 840}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vs);
        gametest::ScopedGameMgr mgr(0, env.Controller());
        mgr->m_VsIndex = c.vs;
        mgr->m_StoreFightDone[0] = c.vs > 0 ? 1 : 0;
        mgr->m_StoreFight[0][4] = 0; // the first VS lost: with the second won nothing is decided
        mgr.SetScores(c.own, c.rival);
        mgr->m_Mode = GMMODE_STILLINPROG;
        mgr->EnterStillInProg();
        ASSERT_NE(StoreFightVsResult_Get(), nullptr);
        EXPECT_EQ(VsResult_Get(), nullptr) << "no versus result beside it";
        env.Step();
        CStoreFightVsResult* scene = StoreFightVsResult_Get();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->m_iMode, c.mode);
        EXPECT_EQ(std::vector<int32_t>(scene->m_aRound, scene->m_aRound + 4),
                  std::vector<int32_t>(c.round, c.round + 4));
        int frames = 1;
        while (StoreFightVsResult_Get() != nullptr && frames < 4000) {
            EXPECT_EQ(mgr->m_Step, 0) << "the match waits for the scene (frame " << frames << ")";
            EXPECT_EQ(VsResult_Get(), nullptr);
            env.Step();
            ++frames;
        }
        EXPECT_GE(frames, c.least);
        ASSERT_EQ(StoreFightVsResult_Get(), nullptr) << "the scene ends by itself";
        env.Step();
        EXPECT_EQ(mgr->m_Step, GMSTEP_DONE);
        EXPECT_EQ(mgr->m_NextMode, GMMODE_PLURALMATCHINFO);
    }
    // Another game type in the same mode: the versus result, the store fight's stays away.
    game.SetGameType(GAMETYPE_LEAGUE);
    gametest::ScopedGameMgr mgr(0, env.Controller());
    mgr->m_Mode = GMMODE_STILLINPROG;
    mgr->EnterStillInProg();
    EXPECT_NE(VsResult_Get(), nullptr);
    EXPECT_EQ(StoreFightVsResult_Get(), nullptr);
    delete VsResult_Get();
}

// A game whose player stands on floor 18 of the event (his best).
class EventFloors : public ::testing::Test {
protected:
    void SetUp() override { me.Floor = me.FloorMax = 18; }
    partytest::GameContext game;
    CGame& g = game.G();
    CEventData& e = g.m_EventData;
    EventPlayerData& me = g.m_MyPlayerData.m_ServData.m_Event[1];
};

// The floor counts: asked on the first EVENT entry only, merged with the own entry taken out.
TEST_F(EventFloors, TheRankingIsAskedOnceAndMerged)
{
    // He was on floor 11 when the game's first VS began.
    g.EnterEvent();
    e.m_iFirstVsBestFloor = 11;
    EXPECT_EQ(g.m_EventDataReady, 0);
    TaikaiFloorRecord& r = g.m_EventRankRequest.m_Body;
    EXPECT_EQ(r.First, 11) << "asked for floors 10-26 (18 - 8 and 16 above)";
    EXPECT_EQ(r.Last, 27);
    // The answer as the server gives it: counts 5, 7 and 0 of floors 10-26, 40 above, 100 in all.
    g.m_EventRankRequest.m_iResult = 0;
    int32_t counts[17] = {5, 7};
    memcpy(r.Block, counts, sizeof(counts));
    r.Length = sizeof(counts);
    r.ValueA = 40;
    r.ValueB = 100;
    r.ReplyCode = 1;
    r.Status = 1;
    g.m_EventRankRequest.m_iStep = 1;
    g.FrameEvent();
    EXPECT_EQ(g.m_EventDataReady, 1);
    EXPECT_EQ(e.m_aFloorPeople[10], 5);
    EXPECT_EQ(e.m_aFloorPeople[11], 6) << "the own entry taken out";
    EXPECT_EQ(e.m_aFloorPeople[12], 0);
    EXPECT_EQ(e.m_aFloorPeople[999], 40) << "above the range";
    EXPECT_EQ(e.m_aFloorPeople[0], 100 - 40 - 11) << "below it: the rest";
    EXPECT_EQ(e.m_iEntrantTotal, 100);
    EXPECT_EQ(e.GetPlayerCount(), 1 + 49 + 11 + 40);
    // The next EVENT entry (back from EVENTEXIT) keeps the counts and asks nothing.
    r.First = 0;
    g.EnterEvent();
    EXPECT_EQ(g.m_EventDataReady, 1);
    EXPECT_EQ(r.First, 0);
    EXPECT_EQ(e.m_aFloorPeople[11], 6);
}

// Past the last VS entry (LEAGUEEXIT leaves the index on entry 3, REMATCHRESULT advances again):
// the index stays on the table's last entry and what reads it stays inside.
TEST(RematchResult, TheAdvancePastTheLastVsEntryStaysOnIt)
{
    partytest::GameContext game;
    CGame& g = game.G();
    g.m_VsTable[3].w[3] = 2;
    g.m_VsRivalInfo[3][0] = 5;
    g.m_VsTableIndex = 3;
    g.m_VsNo = 6;
    g.EnterRematchResult();
    EXPECT_EQ(g.m_VsTableIndex, 3);
    EXPECT_EQ(g.m_VsNo, 6);
    EXPECT_EQ(Game_GetVsRivalNo(), 2);
    int32_t a = 0, b = 0;
    Game_GetCurVsRivalInfo(&a, &b);
    EXPECT_EQ(a, 5);
    g.m_VsTableIndex = 2;
    g.EnterRematchResult();
    EXPECT_EQ(g.m_VsTableIndex, 3) << "an entry before the last one advances";
}

} // namespace

// Each EVENT entry (the first and every continue after a match) begins the coming match's record
// before the tower is staged, so the continue compares where the last match left the player with
// where it began; the match's own start (EVENTSTART) begins none.
TEST_F(EventFloors, EachEventEntryBeginsTheComingMatchsRecord)
{
    g.EnterEvent();
    ASSERT_NE(e.GetCurrentVs(), nullptr);
    EXPECT_EQ(e.GetCurrentVs()->startFloor, 18);
    EXPECT_EQ(e.GetPreviousVs(), nullptr) << "a first entry has no match behind it";
    g.EnterEventStart();
    EXPECT_EQ(e.m_iVsIndex, 0) << "the match plays on the record its entry began";
    // The match took the player two floors up, into the next area: the continue sees both floors.
    me.Floor = me.FloorMax = 20;
    g.EnterEvent();
    ASSERT_NE(e.GetPreviousVs(), nullptr);
    EXPECT_EQ(e.GetPreviousVs()->startFloor, 18);
    EXPECT_EQ(e.GetCurrentVs()->startFloor, 20);
    EXPECT_EQ(e.IsAreaChg(), 1);
}
