// gamefour_test.cpp -- the four-player and league sequences frame by frame: where FOUREXIT goes by
// game type and placing and whether the party is left, the league screen's forms after each
// round, a league complete on entry, and the league-then-final path that never leaves the VS table
#include <gtest/gtest.h>

#include "screens/results/league.h"

#include <string>
#include <vector>

#include "app/errors/errlog.h"

#include "displays/ingame/standins_testing.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/partysession_testing.h"
#include "game/playlog.h"
#include "game/titles/titles_testing.h"
#include "screens/gameover/gameresult.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/challengeevent_testing.h"
#include "screens/notices/localevent_testing.h"
#include "testing/screenkit.h"

namespace {

class FourSequences : public testing::Test {
protected:
    void SetUp() override
    {
        m_script = std::make_unique<standintest::Script>();
        m_game = &env.UseGame(wztest::RunningGame());
        // Own member 1 of four, two humans.
        m_party = std::make_unique<ptssntest::ScopedSession>(0x77, 1, 0x3, 4);
    }
    void TearDown() override
    {
        m_party.reset();
        env.EndGame();
        m_script.reset();
        LocalEventCtrl_Destroy();
    }
    CGame& G() { return *m_game; }
    // Into a sequence (its entry runs in the second update).
    void Enter(int32_t seq)
    {
        Game_SetNextSequence(seq);
        env.Step(2);
        ASSERT_EQ(G().m_Sequence, seq);
    }
    bool PartyLeft() const { return g_pPartySession->m_State != PTSSN_PLAYING; }

    // The game under the kit's tree, its sequences running with the frames.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::unique_ptr<standintest::Script> m_script;
    CGame* m_game = nullptr;
    std::unique_ptr<ptssntest::ScopedSession> m_party;
};

// The profile records of a four-player match name an entered special challenge in the error trace
// by its type and volume (the development data's: type 1, vol 101).
TEST_F(FourSequences, TheProfileTraceNamesTheEnteredChallenge)
{
    G().m_ICCardUser = 1;
    ASSERT_TRUE(SpChallengeTesting_Open(nullptr));
    G().m_SpChallengeEntry = 1;
    ErrLog_ResetForTest();
    SysRoot_MakeDirs("/home/disk1/share/book/");
    ErrLog_FileOpen();
    ASSERT_NE(ErrLog_Get(), nullptr);
    const std::string path = ErrLog_Get()->m_szPath;
    G().MLog4PProfile();
    const std::string trace = wztest::ReadFile(SysRoot_Path(path));
    ErrLog_RemoveOld();
    SpChallenge_Kill();
    EXPECT_NE(trace.find("[Game::MLOG_4PProfile] SpChEntry 1 1 101,"), std::string::npos) << trace;
}

TEST_F(FourSequences, FourExitActsOnItsFirstFrameByGameTypeAndPlacing)
{
    struct Case {
        int32_t gameType, placing;
        int32_t next;
        bool left;
        int32_t result; // stored in the own record (-1: nothing stored)
    };
    const Case cases[] = {
        {GAMETYPE_FOUR, 0, GAMESEQ_REMATCH, false, -1},        {GAMETYPE_FOUR, 1, GAMESEQ_REMATCH, false, -1},
        {GAMETYPE_FOUR, 2, GAMESEQ_RESULT, true, 1},           {GAMETYPE_FOUR, 3, GAMESEQ_RESULT, true, 0},
        {GAMETYPE_FOUR, 7, GAMESEQ_RESULT, true, 0},           {GAMETYPE_DOUBLES, 0, GAMESEQ_DOUBLESRESULT, true, 3},
        {GAMETYPE_DOUBLES, 1, GAMESEQ_DOUBLESRESULT, true, 2}, {GAMETYPE_SHOP4P, 0, GAMESEQ_SHOP4PRESULT, true, -1},
        {GAMETYPE_SHOP4P, 3, GAMESEQ_SHOP4PRESULT, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.gameType << " placing " << c.placing);
        TearDown();
        SetUp();
        G().m_GameType = c.gameType;
        G().m_MemberResult[1] = c.placing;
        G().m_MyPlayerData.m_iResult = -1;
        Enter(GAMESEQ_FOUREXIT);
        env.Step(); // the first frame: the timer was preset
        EXPECT_EQ(G().m_NextSequence, c.next);
        EXPECT_EQ(PartyLeft(), c.left);
        EXPECT_EQ(G().m_MyPlayerData.m_iResult, c.result);
    }
}

// The end of a national game: a COM battle (CPU-battle mode 2) settles the play at the entry and
// shows its own short result; every other game (the trial's CPU battle, mode 1, too) the result top.
TEST_F(FourSequences, TheResultOfAComBattleIsItsShortResultAndOfAnyOtherGameTheResultTop)
{
    for (int32_t battle : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "CPU battle " << battle);
        TearDown();
        SetUp();
        G().m_GameType = GAMETYPE_FOUR;
        G().m_CpuBattle = battle;
        G().m_MyPlayerData.m_ICCardData.m_PlayerStatus.Licence = 0;
        G().m_MyPlayerData.m_iNoLicenceFlag = 0;
        Enter(GAMESEQ_RESULT);
        EXPECT_EQ(V2GameResultCom_Get() != nullptr, battle == 2);
        EXPECT_EQ(CV2GameResult_Get() != nullptr, battle != 2);
        if (battle == 2) {
            EXPECT_EQ(G().m_MyPlayerData.m_iNoLicenceFlag, 1) << "the play settled before its short result";
        }
    }
}

// The titles the doubles versus listed for the match (a title earned through a human opponent of
// special id 0) are the own player's at the match's end, won or lost, and so the result's title get
// lists them and logs them (record 60); a four-player game's end grants no pending title (its round
// result does).
TEST_F(FourSequences, ADoublesMatchGivesTheOwnPlayerItsPendingTitlesAtItsEnd)
{
    struct Case {
        int32_t gameType, placing;
        bool granted;
    };
    for (const Case& c :
         {Case{GAMETYPE_DOUBLES, 0, true}, Case{GAMETYPE_DOUBLES, 3, true}, Case{GAMETYPE_FOUR, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.gameType << " placing " << c.placing);
        TearDown();
        SetUp();
        titletest::Files files;
        files.Write(titletest::kMain, titletest::Const(1));
        files.Write(titletest::Etc3Shipped(0), titletest::Const(1) + titletest::Title(3101, "condr0=1 1 0 0\n"));
        files.Create();
        G().m_GameType = GAMETYPE_DOUBLES;
        CPlayerData& own = *Game_GetMyPlayerData();
        own.m_iPlayerType = PLAYERTYPE_MINE;
        for (int32_t pos = 1; pos < 4; ++pos) {
            CPlayerData& p = *Game_GetPlayerDataByPos2(pos);
            p.m_iPlayerType = PLAYERTYPE_HUMAN;
            p.m_iPairId = pos == 1 ? 0x2301 : 0x4502;
        }
        own.m_iPairId = 0x2301;
        uint16_t list[16];
        ASSERT_EQ(NickNameMgr_CheckDoublesGet(list), 1);
        ASSERT_EQ(list[0], 3101);
        ASSERT_FALSE(own.HasTitle(3101)) << "listed before the match, not yet granted";
        G().m_GameType = c.gameType;
        G().m_MemberResult[1] = c.placing;
        Enter(GAMESEQ_FOUREXIT);
        env.Step();
        EXPECT_EQ(own.HasTitle(3101) != 0, c.granted);
        PlayLog().Begin(1001, 2002, 3003);
        uint16_t result[64];
        EXPECT_EQ(NickNameMgr_GetResultTitlesDoubles(&own, result), c.granted ? 1 : 0);
        EXPECT_EQ(result[0], c.granted ? 3101 : 0);
        EXPECT_EQ(std::string(PlayLog().Text()).find("60\n3101\n0\n0\n0\n") != std::string::npos, c.granted)
            << PlayLog().Text();
        PlayLog().Begin(0, 0, 0);
    }
}

TEST_F(FourSequences, ANationalLocalEventEndsWithoutAContinue)
{
    LocalEventTest_Select(0, 1);
    G().m_GameType = GAMETYPE_DOUBLES;
    G().m_MemberResult[1] = 2;
    Enter(GAMESEQ_FOUREXIT);
    env.Step();
    EXPECT_EQ(G().m_NextSequence, GAMESEQ_NOCONTGAMEOVER);
}

TEST_F(FourSequences, TheLeagueScreenShowsFormsOneAndTwoAfterTheFirstRoundsAndNoneWhenTheThirdCompletes)
{
    G().m_League.Init(1, 0x77);
    std::vector<int32_t> modes;
    for (int32_t index = 0; index < 3; ++index) {
        G().m_League.StartRound(index);
        // Every VS of the round done, as the party's reports bring them.
        for (int32_t vs = 0; vs <= 2 * index + 1; ++vs) {
            G().m_League.GetVs(vs).Finish(0, 0);
        }
        G().m_VsTableIndex = index;
        G().m_VsNo = index;
        Enter(GAMESEQ_LEAGUEEXIT);
        modes.push_back(League_GetMode());
        League_Delete();
    }
    // The league screen's modes, in order: after round 1 and 2; the third round complete on entry:
    // no screen.
    EXPECT_EQ(modes, (std::vector<int32_t>{2, 3, -1}));
    EXPECT_EQ(G().m_VsTableIndex, 3);
    EXPECT_EQ(G().m_NextSequence, GAMESEQ_LEAGUERESULT) << "in the entry's first frame";
}

// Each league bout the own player wins marks its rival: the map stamp counts those among the
// beaten in battle type 2, wherever they were placed.
TEST_F(FourSequences, ALeagueBoutWonMarksItsRivalAndNoOtherBoutDoes)
{
    G().m_League.Init(1, 0x77);
    // Own entrant 1 meets 0 (VS 0), then 3 (VS 3), then 2 (VS 5): won, lost, drawn.
    const struct {
        int32_t vs, own, rival;
    } bouts[3] = {{0, 30, 10}, {3, 0, 20}, {5, 10, 10}};
    for (int32_t index = 0; index < 3; ++index) {
        G().m_League.StartRound(index);
        G().m_League.SetOwnResult(bouts[index].own, bouts[index].rival);
        G().m_League.GetVs(bouts[index].vs ^ 1).Finish(0, 0);
        G().m_VsTableIndex = index;
        G().m_VsNo = index;
        Enter(GAMESEQ_LEAGUEEXIT);
        League_Delete();
    }
    EXPECT_EQ(Game_GetMemberMark(0), 1) << "the first bout won";
    EXPECT_EQ(Game_GetMemberMark(3), 0) << "lost";
    EXPECT_EQ(Game_GetMemberMark(2), 0) << "drawn";
    EXPECT_EQ(Game_GetMemberMark(1), 0) << "the own member";
    EXPECT_EQ(Game_GetMemberMark(4), 0);
}

// Three league rounds, the final and its result: every VS record written lies in the table, and
// the entry after the final stays the final's (the table holds four).
TEST_F(FourSequences, TheLeagueThenTheFinalNeverReadsOrWritesPastTheVsTable)
{
    G().m_Seat[0].m_iPlayerType = PLAYERTYPE_HUMAN;
    G().m_Seat[2].m_iPlayerType = PLAYERTYPE_CPU;
    G().m_Seat[3].m_iPlayerType = PLAYERTYPE_CPU;
    CGame& g = G();
    g.m_VsTableIndex = 3; // after the third round's LEAGUEEXIT
    g.m_VsNo = 3;
    g.m_MemberResult[0] = 1;
    g.m_MemberResult[1] = 0;
    g.m_MemberResult[2] = 2;
    g.m_MemberResult[3] = 3;
    Enter(GAMESEQ_REMATCH);
    EXPECT_EQ(g.m_VsTable[3].w[3], 0) << "the final's rival: the other of the two best";
    EXPECT_EQ(g.m_RivalSeat, 0);
    Enter(GAMESEQ_REMATCHRESULT);
    EXPECT_EQ(g.m_VsTableIndex, 3) << "the index stays on the table";
    EXPECT_EQ(g.m_VsNo, 4);
    EXPECT_EQ(Game_GetVsRivalNo(), 0) << "read from the final's record";
    env.Step();
    EXPECT_EQ(g.m_NextSequence, GAMESEQ_RESULT);
    EXPECT_EQ(g.m_MyPlayerData.m_iResult, 3) << "the final won";
}

} // namespace
