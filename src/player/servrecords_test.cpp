// servrecords_test.cpp -- the server-side records and their container
#include "player/servdata.h"

#include <gtest/gtest.h>
#include <memory>

#include "gameparam/gameparam.h"
#include "testing/testing.h"

namespace {

TEST(ServRecords, NewsQuizAndStamps)
{
    AppData a;
    a.Clear();
    a.SetNewsQuiz(5, 10);
    a.NewsQuizFlag[3] = 1;
    a.SetNewsQuiz(5, 12);
    EXPECT_EQ(a.NewsQuizFlag[3], 1) << "an equal version keeps the answered flags";
    EXPECT_EQ(a.NewsQuizNum, 12u);
    a.SetNewsQuiz(0xFFFFFFFF, 1);
    EXPECT_EQ(a.NewsQuizNum, 12u);
    a.SetNewsQuiz(6, 3);
    EXPECT_EQ(a.NewsQuizFlag[3], 0);
    EXPECT_EQ(a.NewsQuizVer, 6u);

    for (int i = 0; i < 16; ++i) {
        a.PressStamp(i % 4);
    }
    const uint8_t full[4] = {0xE4, 0xE4, 0xE4, 0xE4}; // 0, 1, 2, 3 in each byte, low bits first
    EXPECT_EQ(memcmp(a.StampStat, full, 4), 0);
    a.PressStamp(3);
    EXPECT_EQ(a.StampNum, 17u);
    EXPECT_EQ(a.StampStat[0], 0xE7) << "the seventeenth replaces slot 0";
    a.MapStat[5] = 9;
    a.MapRound = 4;
    uint8_t status[24];
    a.MakeStampMapStatus(status);
    EXPECT_EQ(status[0], 0xE7);
    EXPECT_EQ(status[9], 9);
    EXPECT_EQ(status[12], 17);
    EXPECT_EQ(status[16], 4);
    EXPECT_EQ(status[20], 0);
}

TEST(ServRecords, DoublesStreaksPlacesAndCaps)
{
    ServDoublesData d;
    d.Clear();
    EXPECT_EQ(d.Relation, 5u);
    d.AddResult(1, 0);
    d.AddResult(1, 1);
    d.AddResult(2, 0);
    EXPECT_EQ(d.WinContiNow, 2u) << "a draw keeps the streak";
    EXPECT_EQ(d.WinHum, 1u);
    EXPECT_EQ(d.DrawHum, 1u);
    d.AddResult(0, 0);
    EXPECT_EQ(d.WinContiNow, 0u);
    EXPECT_EQ(d.WinContiMax, 2u);
    d.Win = 1999999998;
    d.AddResult(1, 1);
    d.AddResult(1, 1);
    EXPECT_EQ(d.Win, 1999999999u);

    ServDoublesPlData p;
    p.Clear();
    p.AddResult(1, 3, 0);
    p.AddResult(1, 3, 0);
    p.AddResult(0, 2, 1);
    EXPECT_EQ(p.First, 2u);
    EXPECT_EQ(p.FirstContiMax, 2u);
    EXPECT_EQ(p.FirstContiNow, 0u);
    EXPECT_EQ(p.PairWinHum, 2u);
    EXPECT_EQ(p.PairLoseHum, 0u);
    p.AddResult(7, 9, 0);
    EXPECT_EQ(p.First + p.Second + p.Third + p.Fourth, 3u) << "place 9 counts nowhere";
    const uint32_t history[5] = {9, 2, 3, 3, 0};
    EXPECT_EQ(memcmp(p.History, history, sizeof(history)), 0) << "but enters the history";
}

TEST(ServRecords, GenreAnswersAndPoints)
{
    GenreQuizPlayData g;
    g.Clear();
    g.AddAnswer(1);
    g.AddAnswer(1);
    g.AddAnswer(0);
    g.AddAnswer(2);
    EXPECT_EQ(g.Number, 4u);
    EXPECT_EQ(g.NumMonth, 4u);
    EXPECT_EQ(g.Correct, 2u);
    EXPECT_EQ(g.Miss, 1u);
    EXPECT_EQ(g.CorrectContiMax, 2u);
    EXPECT_EQ(g.CorrectConti, 0u);
    EXPECT_EQ(g.CorrectRate(), 5000);
    g.GPBase = 1099990;
    g.GPGame = 500;
    EXPECT_EQ(g.FoldGamePoints(), 500u);
    EXPECT_EQ(g.GPTotal, 1099998u);
    EXPECT_EQ(g.GPMax, 500u);
    g.Number = 0xFFFFFFFF;
    g.Correct = 0xFFFFFFFF;
    g.AddAnswer(1);
    EXPECT_EQ(g.Number, 0xFFFFFFFFu) << "saturates";
    EXPECT_EQ(g.CorrectRate(), 10000) << "no overflow";
}

TEST(ServRecords, ChallengeKeepsTheBestTwentyFive)
{
    SpChallengeQuizPlayData s;
    s.Clear();
    s.AddScore(999);
    s.AddScore(1);
    s.AddScore(500);
    EXPECT_EQ(s.SumBest(10), 1500);
    EXPECT_EQ(s.TotalPoint, 1500u);
    for (int i = 0; i < 26; ++i) {
        s.AddScore(100 + i);
    }
    EXPECT_EQ(s.ScoreNum, 25u);
    EXPECT_EQ(s.GetScore(0), 999);
    EXPECT_EQ(s.GetScore(1), 500);
    EXPECT_EQ(s.GetScore(2), 125);
    EXPECT_EQ(s.GetScore(24), 103) << "the lowest ones fell out";
    EXPECT_EQ(s.GetScore(25), -1);
    s.AddScore(5000);
    EXPECT_EQ(s.GetScore(0), 999) << "clamped to 999";
    EXPECT_EQ(s.GetScore(1), 999);
    EXPECT_EQ(s.SumBest(0), 0);
    s.ScoreNum = 300; // as a hostile reply may carry it
    EXPECT_EQ(s.SumBestRaw(1000), s.SumBestRaw(25));
}

TEST(ServRecords, ProRankingPointsClassAndRates)
{
    GameParam params;
    g_pGameParam = &params;
    ProRankingData p;
    p.Clear();
    EXPECT_EQ(p.RankingId, -1);
    p.Point = 300;
    p.AddPoint(-500);
    EXPECT_EQ(p.Point, 0u);
    p.AddPoint(200000);
    EXPECT_EQ(p.Point, 99999u);
    EXPECT_EQ(p.PointMax, 99999u);
    p.PlayNum = 99999999;
    p.AddGame(1);
    EXPECT_EQ(p.PlayNum, 99999999u);
    EXPECT_EQ(p.WinNum, 1u);

    p.RankingId = 1203;
    EXPECT_EQ(p.GetRankingNo(), 3);
    p.RankingId = -1;
    EXPECT_EQ(p.GetRankingNo(), 99) << "not entered";

    params.SProBonusKeisu_Tbl[0][9] = 0;   // S pros: column 9 unused
    params.SProBonusKeisu_Tbl[0][8] = 100; // below 100 standing: 15
    params.SProBonusKeisu_Tbl[1][8] = 15;
    p.EntryRankingId = 12303;
    p.Place = 0;
    EXPECT_EQ(p.GetBonusRate(), 10) << "no place: 10 whatever the tables hold";
    p.Place = 4;
    p.Standing = 50;
    EXPECT_EQ(p.GetBonusRate(), 15);
    p.Standing = 100;
    EXPECT_EQ(p.GetBonusRate(), 10);
    EXPECT_EQ(p.GetClass(), 3);
    p.EntryRankingId = 12399;
    EXPECT_EQ(p.GetClass(), 99);
    EXPECT_EQ(p.GetBonusRate(), 10);

    uint8_t image[56] = {};
    p.CopyOut(image);
    p.Point = 7;
    ProRankingData q;
    q.Clear();
    memset(image + 36, 0xAB, 20);
    q.CopyIn(image);
    EXPECT_EQ(q.Point, 99999u);
    EXPECT_EQ(q.PointAtLoad, 99999u);
    EXPECT_EQ(q.RankingId, -1) << "only 36 bytes travel";
    g_pGameParam = nullptr;
}

TEST(ServContainer, ClearGenresAndBridges)
{
    auto s = std::make_unique<CPlayerServData>();
    s->m_State[SERV_QUIZ0 + 3] = SERVSTATE_CHANGED;
    s->m_DoublesData.Relation = 0;
    s->Clear();
    EXPECT_EQ(s->m_State[SERV_QUIZ0 + 3], 0);
    EXPECT_EQ(s->m_DoublesData.Relation, 5u);
    EXPECT_EQ(s->m_ProRanking.RankingId, -1);

    wztest::StderrCapture err;
    EXPECT_EQ(s->GenreAddSelect(9), 1u);
    EXPECT_TRUE(err.Contains("This value is out of range!! 9, 0, 7"));
    EXPECT_EQ(s->m_Genre[0].SelectNum, 1u) << "genre 9 is taken as 0";

    s->m_Genre[2].CorrectMonth = 1;
    s->m_Genre[2].NumMonth = 4;
    s->m_Genre[2].GPMaxMonth = 77;
    uint8_t out[56];
    const CPlayerServData::GenreOut g = s->GenreCopyOut(2, out);
    EXPECT_EQ(g.Length, 56);
    EXPECT_EQ(g.Genre, 2);
    EXPECT_EQ(g.GPMaxMonth, 77u);
    EXPECT_EQ(g.MonthCorrectRate, 2500);

    s->SpChAddScore(10);
    EXPECT_EQ(s->m_SpChallenge.ScoreNum, 0u) << "only while the record is held";
    EXPECT_EQ(s->SpChSumBest(3), 0) << "the state value";
    SpChallengeQuizPlayData reply;
    reply.Clear();
    reply.Id = 104;
    reply.Number = 8;
    s->SpChCopyIn(&reply, 105);
    EXPECT_EQ(s->m_SpChallenge.Number, 0u) << "a reply for another challenge clears";
    s->SpChCopyIn(&reply, 104);
    EXPECT_EQ(s->m_SpChallenge.Number, 8u);

    s->m_ProRanking.Point = 149;
    s->m_ProRanking.PlayNum = 3;
    s->m_ProRanking.WinNum = 1;
    uint8_t pro[36];
    const CPlayerServData::ProRankingOut p = s->ProRankingCopyOut(pro);
    EXPECT_EQ(p.Length, 36);
    EXPECT_EQ(p.PointStep, 2u);
    EXPECT_EQ(p.WinRate, 3333);
}

} // namespace

namespace {

int32_t DoublesGame() { return 7; }
int32_t Nothing() { return 0; }
int32_t NoSeat(int32_t) { return 0; }

TEST(ServContainer, KindsAfterClearAndTheDoublesBridge)
{
    auto s = std::make_unique<CPlayerServData>();
    s->m_Quiz[5].QuizNum.Value = 9;
    s->m_State[SERV_DOUBLES0 + 2] = SERVSTATE_HELD;
    s->Clear();
    for (int k = 0; k < SERV_QUIZ_KINDS; ++k) {
        ASSERT_EQ(s->m_Quiz[k].Kind, k);
    }
    EXPECT_EQ(s->m_Quiz[5].QuizNum.Value, 0);
    EXPECT_EQ(s->m_Quiz[20].Class, 1);
    for (int e = 0; e < 10; ++e) {
        EXPECT_EQ(s->m_Doubles[e].Kind, 32 + e);
    }
    EXPECT_EQ(s->m_State[SERV_DOUBLES0 + 2], 0);

    const QuizStatGameServices doubles = {DoublesGame, Nothing, Nothing, NoSeat, Nothing};
    QuizStat_SetGameServices(&doubles);
    DoublesQuizPlayData& d = s->m_Doubles[1]; // kind 33
    d.Record(0, 0, 0, 0, 0);
    d.Record(3, 1, 0, 0, 0);
    d.Record(3, 0, 0, 0, 0);
    d.Record(24, 1, 2, 3, 4);
    EXPECT_EQ(d.GetStat(0), 1);
    EXPECT_EQ(d.GetStat(41), 2);
    EXPECT_EQ(d.GetStat(45), 20000);
    EXPECT_EQ(d.KindNum[0].Value, 4);
    EXPECT_EQ(d.KindNum[1].Value, 6);
    QuizStat_SetGameServices(nullptr);
    d.Record(0, 0, 0, 0, 0);
    EXPECT_EQ(d.GetStat(0), 1) << "outside a doubles game";
    s->m_Doubles[0].Answer1Num.Value = 0;
    EXPECT_EQ(s->m_Doubles[0].GetStat(45), 0);

    uint8_t image[36] = {};
    EXPECT_EQ(s->DoublesCopyOut(33, image), 36);
    const uint8_t expect[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(memcmp(image, expect, 12), 0) << "QuizNum, Answer1Num, Answer0Num";
    EXPECT_EQ(image[16], 4) << "KindNum0";
    EXPECT_EQ(s->DoublesCopyOut(41, image), 0) << "the record of kind 41 stays on the cabinet";
    s->DoublesCopyIn(34, image);
    EXPECT_EQ(s->m_Doubles[2].KindNum[1].Value, 6);
    EXPECT_EQ(s->GetDoublesState(41), 0);

    s->m_DoublesData.Relation = 2;
    s->ClearDoubles();
    EXPECT_EQ(s->m_Doubles[1].QuizNum.Value, 0);
    EXPECT_EQ(s->m_DoublesData.Relation, 5u);
}

} // namespace
