// gameplay_test.cpp -- a play opened, continued and ended: the quiz log files, the counts, the play
// log's start and the end-of-play summary
#include <dirent.h>
#include <gtest/gtest.h>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/playlog/booklog.h"
#include "game/cgame.h"
#include "game/playlog.h"
#include "game/vsdetaillog.h"
#include "host/sysroot.h"
#include "testing/screenkit.h"

namespace {

class GamePlay : public testing::Test {
protected:
    GamePlay()
    {
        SysRoot_MakeDirs("/home/disk1/share/book");
        BookLog_Create();
    }
    ~GamePlay() override
    {
        m_env.EndGame();
        BookLog_Close();
        BookLog_Delete();
    }
    // The quiz log files of the book folder: compressed and open ones.
    std::vector<std::string> Books(const char* suffix)
    {
        std::vector<std::string> out;
        DIR* d = opendir(SysRoot_Path("/home/disk1/share/book").c_str());
        while (dirent* e = d != nullptr ? readdir(d) : nullptr) {
            const std::string n = e->d_name;
            if (n.rfind("qlog_", 0) == 0 && n.size() > strlen(suffix) &&
                n.compare(n.size() - strlen(suffix), strlen(suffix), suffix) == 0) {
                out.push_back(n);
            }
        }
        if (d != nullptr) {
            closedir(d);
        }
        return out;
    }
    wztest::ScreenEnv m_env;
    CGame& m_game = m_env.UseGame(); // held still: the test calls the play's functions itself
    CGame& G() { return m_game; }
};

TEST_F(GamePlay, TheSecondGameStartClosesAndCompressesTheFirstQuizLog)
{
    G().m_MyPlayerData.m_iUserId = 1001;
    Game_GameStart();
    EXPECT_EQ(G().m_PlayState, 1);
    EXPECT_EQ(PlayLog().IsEnabled(), 1);
    EXPECT_EQ(Books(".txt").size(), 1u);
    m_env.Step(60); // a second later: another file name
    Game_GameStart();
    EXPECT_EQ(G().m_PlayKind, 0);
    EXPECT_EQ(Books(".gz").size(), 1u);
    EXPECT_EQ(Books(".txt").size(), 1u);
    EXPECT_EQ(G().m_MyPlayerData.m_iPlayContinue, 0);
    EXPECT_EQ(G().m_MyPlayerData.m_iPlayStart, G().m_TimeBase.m_iSec);
}

// The own record starts each play from its card: the league group (the bonus tables' row) and the
// rank at the start, at the game's start and again at a continue's.
TEST_F(GamePlay, TheOwnRecordTakesItsStartValuesAtTheGameAndTheContinueStart)
{
    PlayerStatus& s = G().m_MyPlayerData.m_ICCardData.m_PlayerStatus;
    s.League = 4;
    s.RankV3 = 40;
    Game_GameStart();
    EXPECT_EQ(G().m_MyPlayerData.m_iLeagueGroup, 2);
    EXPECT_EQ(G().m_MyPlayerData.m_iBonusRow, 2);
    EXPECT_EQ(G().m_MyPlayerData.m_iRankAtStart, 40);
    EXPECT_EQ(G().m_MyPlayerData.m_iLeagueAtStart, 4);
    s.League = 7;
    s.RankV3 = 41;
    m_env.Step(60);
    Game_ContinueEnd();
    Game_ContinueStart(0);
    EXPECT_EQ(G().m_MyPlayerData.m_iLeagueGroup, 3);
    EXPECT_EQ(G().m_MyPlayerData.m_iRankAtStart, 41);
}

// The operator's book: a play and a continue of a record with its book flag, by the hour and in the
// continue counter (none without the flag); each end of a play by its credit's special quiz.
TEST_F(GamePlay, TheBookCountsThePlaysOfAFlaggedRecordAndEachEndsSpecialQuizCredit)
{
    m_env.UseDevices(); // the operator's book
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    const BookkeepingExtData& ext = *CConfigMgr::GetBookkeepingExt();
    const auto plays = [book] {
        return std::accumulate(std::begin(book->gameStartByHour), std::end(book->gameStartByHour), 0);
    };
    for (const int32_t flag : {1, 0}) {
        SCOPED_TRACE(flag);
        G().m_MyPlayerData.m_iServUpdate = flag;
        const int32_t played = plays(), continued = book->modeScreen[5];
        const int32_t with = ext.specialQuizCredit[1], without = ext.specialQuizCredit[0];
        Game_GameStart();
        EXPECT_EQ(plays(), played + flag);
        G().m_SpecialQuizUsed = 1;
        Game_ContinueEnd();
        EXPECT_EQ(ext.specialQuizCredit[1], with + 1);
        Game_ContinueStart(0);
        EXPECT_EQ(book->modeScreen[5], continued + flag);
        EXPECT_EQ(plays(), played + flag) << "a continue is no new play";
        G().m_SpecialQuizUsed = 0;
        Game_GameEnd();
        EXPECT_EQ(ext.specialQuizCredit[0], without + 1);
        EXPECT_EQ(ext.specialQuizCredit[1], with + 1);
    }
}

TEST_F(GamePlay, AContinueInDoublesCountsItsGroupAndRollsTheLog)
{
    G().m_GameType = GAMETYPE_DOUBLES;
    G().m_MyPlayerData.m_iUserId = 1001;
    G().m_MyPlayerData.m_ICCardData.m_PlayerStatus.ContinueNum = 65535;
    Game_GameStart();
    m_env.Step(60);
    Game_ContinueEnd();
    EXPECT_EQ(G().m_PlayState, 2);
    EXPECT_EQ(PlayLog().IsEnabled(), 0) << "sent (not rated: dropped) at the continue's end";
    Game_ContinueStart(1);
    EXPECT_EQ(G().m_PlayState, 1);
    EXPECT_EQ(G().m_ContinueCount[3], 1);
    EXPECT_EQ(G().m_ContinueCount[0], 0);
    EXPECT_EQ(G().m_PlayKind, 2);
    EXPECT_EQ(G().m_MyPlayerData.m_ICCardData.m_PlayerStatus.ContinueNum, 0) << "16 bits, wrapping";
    EXPECT_EQ(G().m_MyPlayerData.m_iPlayContinue, 1);
    EXPECT_EQ(PlayLog_GetStartTime(), uint32_t(G().m_TimeBase.m_iSec));
    EXPECT_EQ(Books(".gz").size(), 1u);
    BookLog_Close();
    ASSERT_EQ(Books(".gz").size(), 2u);
}

TEST_F(GamePlay, TheSummaryIsWrittenOncePerRaiseAndTheStoreFightFillsItsTwoSlots)
{
    G().m_MyPlayerData.m_iUserId = 1001;
    VsDetailLog().Begin(1001, 2, 3, 1);
    VsDetailVsArgs vs{};
    VsDetailLog().BeginVs(vs);
    const int32_t d[4] = {};
    VsDetailLog().EndVs(0, 1, 2, d, d);
    G().m_GameType = GAMETYPE_SHOP2P;
    G().m_PlayLogPending = 0;
    Game_GameEnd();
    EXPECT_EQ(VsDetailLog().IsEnabled(), 1) << "no summary without the raise";
    G().m_PlayLogPending = 1;
    wztest::StderrCapture err;
    Game_GameEnd();
    EXPECT_EQ(VsDetailLog().IsEnabled(), 0);
    EXPECT_EQ(G().m_PlayLogPending, 0);
    const std::string t = err.Take();
    EXPECT_NE(t.find(" WINNER ID = 1"), std::string::npos) << "store-fight result 0: the opponent";
    EXPECT_NE(t.find(" 2ND    ID = 1"), std::string::npos);
    EXPECT_EQ(int(VsDetailLog().GetSlot(0).result.Outcome), 0);
}

} // namespace
