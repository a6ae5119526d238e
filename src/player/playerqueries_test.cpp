// playerqueries_test.cpp -- shown types, rankings, VIP, rates, names and texts; the game start
// set-up with its held records and the 05:00 day change
#include <cstring>

#include "app/misc/calendar.h"
#include "player/player_testing.h"
#include "quizdata/quizmgr.h"
#include "testing/testing.h"

namespace {

using playertest::PlayerTest;
constexpr int64_t kSec = 1000000;

class Queries : public PlayerTest {};

TEST_F(Queries, ShownTypesAndRankingPositions)
{
    auto p = Player();
    p->m_iPlayerType = PLAYERTYPE_CPU;
    EXPECT_EQ(p->GetShownPlayerType(), PLAYERTYPE_CPU);
    p->m_iNationalRank = 0;
    EXPECT_EQ(p->IsChampion(), 0) << "a plain CPU is never champion";
    p->m_iFakeCpu = 1;
    EXPECT_EQ(p->GetShownPlayerType(), PLAYERTYPE_HUMAN);
    EXPECT_EQ(p->IsChampion(), 1);

    struct Case {
        int32_t position, champion, ranker;
    };
    for (const Case c :
         {Case{-1, -1, -1}, Case{0, 1, 0}, Case{9, 0, 0}, Case{10, 0, 1}, Case{49, 0, 1}, Case{50, 0, 0}}) {
        p->m_iNationalRank = c.position;
        EXPECT_EQ(p->IsChampion(), c.champion) << c.position;
        EXPECT_EQ(p->IsRanker(), c.ranker) << c.position;
    }

    p->SetRankFromReply(16, 0, 0, 0, 0x7FFFFF);
    EXPECT_EQ(p->m_iNationalRank, -1);
    p->SetRankFromReply(16, 0, 1, 0, 4);
    p->SetRankFromReply(16, 0, 3, 0, 12);
    EXPECT_EQ(p->m_iSubRank, 4);
    EXPECT_EQ(p->m_iThirdRank, 12);
    EXPECT_EQ(p->IsSubRankTop10(), 1);
    p->SetRankFromReply(17, 9, 0, 0, 3); // genre 9 is logged and taken as 0
    p->SetRankFromReply(17, 5, 0, 1, 0);
    EXPECT_EQ(p->m_aGenreRank[0], 3);
    EXPECT_EQ(p->m_aGenreRank2[5], 0);
    EXPECT_EQ(p->IsGenreTop10(0), 1);
    EXPECT_EQ(p->IsGenreTop10(8), 1) << "any genre";
    EXPECT_EQ(p->IsGenreChampion(8), 0);
}

TEST_F(Queries, VipFromTomorrowAndRates)
{
    wztest::ScopedManualClock clock(wztest::JapanMicro(2009, 3, 5, 12, 0, 0));
    auto p = Player();
    p->AddVipDays(30, 0);
    const PlayData& play = p->m_ICCardData.m_PlayData;
    EXPECT_EQ(play.VipLimit - play.VipStart, 29);
    EXPECT_EQ(p->IsVip(), 0) << "the period starts tomorrow";
    EXPECT_EQ(play.VipGetHis, 0);
    {
        wztest::ScopedManualClock tomorrow(wztest::JapanMicro(2009, 3, 6, 12, 0, 0));
        EXPECT_EQ(p->IsVip(), 1);
        p->AddVipDays(10, 7);
        EXPECT_EQ(play.VipLimit - play.VipStart, 39) << "a running period is only extended";
        EXPECT_EQ(play.VipGetHis, 7);
        EXPECT_EQ(p->IsVipGetHisBelow(8), 1);
        EXPECT_EQ(p->IsVipGetHisBelow(7), 0);
    }

    CQuizPlayData& q = p->m_ServData.m_Quiz[3];
    q.HumanWinNum.Value = 3;
    q.HumanLoseNum.Value = 1;
    EXPECT_EQ(p->GetVsWinRate(), 7500);
    EXPECT_FLOAT_EQ(p->GetVsWinPercent(), 75.0f);
    p->m_ServData.m_Quiz[15].HumanWinNum.Value = 200000;
    EXPECT_EQ(p->SumHumanWins(), 99999) << "the sums stop at 99999";
    p->m_iPlayerType = PLAYERTYPE_CPU;
    EXPECT_EQ(p->GetVsWinRate(), 0);

    ServDoublesData& d = p->m_ServData.m_DoublesData;
    d.Draw = 5;
    EXPECT_EQ(p->GetPairWinRate(), 0) << "draws only";
    d.Win = 0xFFFFFFFFu;
    d.Lose = 0xFFFFFFFFu;
    EXPECT_EQ(p->GetPairWinRate(), 5000) << "worked in 64 bits";
}

TEST_F(Queries, NamesTextsTutorialsAndChecks)
{
    auto p = Player(12);
    EXPECT_STREQ(p->GetRankName(), "") << "no name beyond the ten amateur names";
    p->m_ICCardData.m_PlayerStatus.RankV3 = 6;
    EXPECT_STREQ(p->GetRankName(), "Ｂランク２級");
    EXPECT_EQ(p->GetRankClass(), 0);
    p->m_ICCardData.m_PlayerStatus.RankV3 = 41;
    EXPECT_EQ(p->GetRankClass(), 5);

    const int32_t tokyo = WzMisc::FindPref("東京都");
    p->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(tokyo);
    char text[12];
    memset(text, 'x', sizeof(text));
    p->GetRankingText(text, 8);
    EXPECT_EQ(strlen(text), 7u) << "bounded by the buffer";
    EXPECT_EQ(text[8], 'x');
    p->SetShopInfo(tokyo, 0x12, "SHOP");
    EXPECT_EQ(p->m_ICCardData.m_PlayerStatus.ShopId, 0x12);
    EXPECT_STREQ(p->GetAreaShortName(), "東京");
    EXPECT_STREQ(p->GetAreaName(), "東京都");

    for (int32_t kind : {0, 31, 33}) {
        EXPECT_EQ(p->IsTutorialShown(kind), 0);
        p->MarkTutorialShown(kind);
        EXPECT_EQ(p->IsTutorialShown(kind), 1) << kind;
    }
    EXPECT_EQ(p->m_ICCardData.m_PlayerStatus.TutorialDisp[3], 0x80);
    EXPECT_EQ(p->m_ICCardData.m_RestData.TutorialDisp[0], 0x02);
    p->MarkTutorialShown(39);
    EXPECT_EQ(p->IsTutorialShown(38) + p->IsTutorialShown(40), 2) << "38-40 share their marks";

    p->m_iMatchForm = 1;
    p->m_iRoundCount = 2;
    p->m_aRoundAnswer[0] = 1;
    p->m_aRoundAnswer[1] = 0;
    EXPECT_EQ(p->IsEveryRoundAnswered(), 0);
    p->m_iRoundCount = 0;
    EXPECT_EQ(p->IsEveryRoundAnswered(), 1) << "true with no round played";

    p->m_iPairPosition = 1;
    p->SetPairName("A", "B");
    EXPECT_STREQ(p->m_szPairName, "B ＆ A");
    p->m_ServData.m_DoublesData.NameChg = 1;
    p->SetPairName("A", "B");
    EXPECT_STREQ(p->m_szPairName, "A ＆ B");
    std::string longName(200, 'N');
    p->SetPairName(longName.c_str(), "B");
    EXPECT_EQ(strlen(p->m_szPairName), 63u);
}

TEST_F(Queries, StrongAndWeakGenreTies)
{
    auto p = Player();
    GenreQuizPlayData* g = p->m_ServData.m_Genre;
    PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    g[2].GPTotal = 500;
    g[5].GPTotal = 500;
    g[1].GPTotal = 10;
    s.StrongGenre = 9;
    bool seen[8] = {};
    for (uint64_t seed = 1; seed < 40; ++seed) {
        jbSetRandomSeed(seed);
        s.StrongGenre = 9;
        p->ReevaluateStrongGenre();
        ASSERT_TRUE(s.StrongGenre == 2 || s.StrongGenre == 5);
        seen[s.StrongGenre] = true;
    }
    EXPECT_TRUE(seen[2] && seen[5]) << "the tie is decided by a draw";
    s.StrongGenre = 2;
    p->ReevaluateStrongGenre();
    EXPECT_EQ(s.StrongGenre, 2) << "an equal genre does not displace the current one";

    // Without a current genre the tie test reads genre 0: a tie genre 0 is part of keeps genre 0
    // and takes no draw; a tie beyond genre 0's value is drawn.
    g[0].GPTotal = 500;
    for (uint64_t seed = 1; seed < 40; ++seed) {
        jbSetRandomSeed(seed);
        s.StrongGenre = 9;
        p->ReevaluateStrongGenre();
        ASSERT_EQ(s.StrongGenre, 0) << "seed " << seed;
        EXPECT_EQ(jbSetRandomSeed(seed), seed) << "no draw was taken";
    }
    g[0].GPTotal = 0;
    g[1].GPTotal = 0; // the weakest: genres 0, 1, 3, 4, 6 and 7 at 0, genre 0 among them
    p->m_ICCardData.m_PlayData.PlayNum = 5;
    for (uint64_t seed = 1; seed < 10; ++seed) {
        jbSetRandomSeed(seed);
        s.WeakGenre = 9;
        p->ReevaluateWeakGenre();
        ASSERT_EQ(s.WeakGenre, 0) << "seed " << seed;
    }

    s.WeakGenre = 9;
    p->m_ICCardData.m_PlayData.PlayNum = 4;
    p->MakeRandomPlayer(0, 0);
    EXPECT_EQ(s.WeakGenre, 9) << "no weak genre before game five";
}

class GameStart : public PlayerTest {};

TEST_F(GameStart, StoreSameHoldsOnlyWhatIsNotHeld)
{
    auto p = Player();
    int32_t* s = p->m_ServData.m_State;
    s[SERV_GENRE0 + 3] = SERVSTATE_LOAD;
    s[SERV_QUIZ0 + 4] = SERVSTATE_CHANGED;
    s[SERV_PLAYDATA] = SERVSTATE_LOADING;
    P().QuizTypeRatioFour1_Tbl[0][5] = 10; // four-player type 5 may appear in group 0
    p->SetStoreSame();
    EXPECT_EQ(s[SERV_GENRE0 + 3], SERVSTATE_LOAD);
    EXPECT_EQ(s[SERV_GENRE0 + 2], SERVSTATE_HELD);
    EXPECT_EQ(s[SERV_QUIZ0 + 4], SERVSTATE_CHANGED);
    EXPECT_EQ(s[SERV_QUIZ0 + 10], SERVSTATE_HELD);
    EXPECT_EQ(s[SERV_QUIZ0 + 9], SERVSTATE_NONE);
    EXPECT_EQ(s[SERV_QUIZ0 + 16 + 5], SERVSTATE_HELD);
    EXPECT_EQ(s[SERV_QUIZ0 + 16 + 6], SERVSTATE_NONE);
    EXPECT_EQ(s[SERV_PLAYDATA], SERVSTATE_LOADING);
    EXPECT_EQ(s[SERV_APPDATA], SERVSTATE_HELD);
    EXPECT_EQ(s[SERV_EVENT], SERVSTATE_HELD);
    EXPECT_EQ(s[SERV_WEEKLY], SERVSTATE_HELD);
    EXPECT_EQ(s[SERV_OPERATION], SERVSTATE_NONE);
    EXPECT_EQ(s[SERV_SPCHALLENGE], SERVSTATE_NONE) << "no special challenge open";
}

TEST_F(GameStart, InitForGameTakesTheStartValues)
{
    wztest::ScopedManualClock clock(wztest::JapanMicro(2009, 3, 5, 12, 0, 0));
    P().EntryFee_Tbl[12] = 40;
    PnTaskSystem tasks;
    PnTask root(&tasks);
    CQuizMgr* quiz = new CQuizMgr(&root);
    quiz->m_PackList.slots[0].active = 1;
    quiz->m_PackList.slots[63].active = 1;
    quiz->m_News.count = 3;
    quiz->m_News.version = 17;
    auto p = Player(12, 4);
    p->m_ServData.m_State[SERV_APPDATA] = SERVSTATE_HELD;
    p->m_ServData.m_State[SERV_GENRE0] = SERVSTATE_HELD;
    p->m_ServData.m_Genre[1].GPGame = 123;
    p->m_ServData.m_AppData.NewsQuizVer = 17;
    p->m_aBonusCount[7] = 5;
    p->InitForGame(0);
    EXPECT_EQ(p->m_iEntryFee, 40);
    EXPECT_EQ(p->m_iResult, -1);
    EXPECT_EQ(p->m_iResult2, -1);
    EXPECT_EQ(p->m_aBonusCount[7], 0);
    EXPECT_EQ(p->m_ServData.m_State[SERV_APPDATA], SERVSTATE_CHANGED);
    EXPECT_EQ(p->m_ServData.m_State[SERV_GENRE0], SERVSTATE_CHANGED);
    EXPECT_EQ(p->m_qwQuizSetMask, 0x8000000000000001ull);
    EXPECT_EQ(p->m_iNewsQuizNum, 3);
    EXPECT_EQ(p->m_iLeagueAtStart, 4);
    EXPECT_EQ(p->m_iLeagueGroup, 2);
    EXPECT_EQ(p->m_iBonusRow, 2) << "the bonus tables' row of the play is its league group";
    EXPECT_EQ(p->m_iRankAtStart, 12);
    EXPECT_EQ(p->m_aGenrePoint[1], 1230u);
    EXPECT_EQ(p->m_aGenreGame[1], 123);

    p->m_ICCardData.m_PlayerStatus.Licence = 1;
    p->InitForGame(0);
    EXPECT_EQ(p->m_iEntryFee, 0) << "no entry fee while an examination runs";

    // League 0 is the bonus tables' row 0 (no shortcut at the result); a row left from the last
    // game does not stay.
    p->m_ICCardData.m_PlayerStatus.League = 0;
    p->InitForGame(0);
    EXPECT_EQ(p->m_iBonusRow, 0);
}

TEST_F(GameStart, OneDayCountersChangeDayAtFive)
{
    struct Case {
        int hour, minute;
        uint32_t history;
    };
    // The last game was on 5 March at 12:00.
    for (const Case c : {Case{4, 30, 7}, Case{5, 0, 4}, Case{23, 0, 4}}) {
        auto p = Player();
        ServPlayData& play = p->m_ServData.m_PlayData;
        play.OneDayLastTime = uint32_t(wztest::JapanMicro(2009, 3, 5, 12, 0, 0) / kSec);
        play.OneDayHistory = 7;
        play.OneDayChamp = 2;
        play.OneDayCamBack = 9;
        const int day = 6;
        wztest::ScopedManualClock clock(wztest::JapanMicro(2009, 3, day, c.hour, c.minute, 0));
        p->InitForGame(0);
        EXPECT_EQ(play.OneDayHistory, c.history) << c.hour << ":" << c.minute;
        EXPECT_EQ(play.OneDayChamp, c.history == 4 ? 0u : 2u);
        EXPECT_EQ(play.OneDayCamBack, 9u);
        EXPECT_EQ(play.OneDayLastTime, uint32_t(wztest::JapanMicro(2009, 3, day, c.hour, c.minute, 0) / kSec));
    }
}

} // namespace
