// prorankingchallenge_test.cpp -- the pro-ranking challenge panel: an answered distribution gives
// the border and the provisional rank in its lines, a refused answer the power line alone, the
// bonus lines page by page, the commands before it is ready
#include "screens/events/prorankingchallenge.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "netcmd/weeklysector_testing.h"
#include "screens/gameover/gameover_testing.h"
#include "tools/devdata/totalresultdata.h"

namespace {

using gameovertest::Results;

class Challenge : public Results {
protected:
    Challenge() : Results(true, wzdev::AddTotalResultBanks)
    {
        ForTheGameOver();
        Status().RankV3 = 45;
        Pro().RankingId = 1202; // class 2
        m_params->AProBonusKeisu_Tbl[0][3] = 5;
        m_params->AProBonusKeisu_Tbl[0][2] = 10;
        m_params->AProBonusKeisu_Tbl[0][1] = 30;
        m_params->AProBonusKeisu_Tbl[0][0] = 50;
    }
    ProRankingData& Pro() { return Own().m_ServData.m_ProRanking; }
    CProRankingChallenge* Create()
    {
        CProRankingChallenge* c = ProRankingChallenge_Create(env.Controller(), 0);
        Until([&] { return c->m_iDraw != 0; }, 120);
        env.Step(); // the request goes to the queue
        return c;
    }
    // The answer as the link leaves it in the shared record.
    static void Answer(const std::vector<std::pair<int, int32_t>>& counts, const std::vector<WeeklySectorBorder>& b,
                       int32_t base, int32_t sectors = WEEKLY_SECTORS)
    {
        weeklysectortest::Answer a;
        a.sectors = sectors;
        for (const auto& [sector, n] : counts) {
            a.counts[sector] = n;
        }
        std::copy(b.begin(), b.end(), a.borders);
        a.rankBase = base;
        weeklysectortest::Give(a);
    }
    std::vector<std::string> Printed()
    {
        env.Texts().Clear();
        env.Step();
        std::vector<std::string> out;
        for (const FontPrintCall& p : env.Texts().Prints()) {
            out.push_back(p.text);
        }
        return out;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text)
    {
        for (const std::string& l : lines) {
            if (l == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(Challenge, AnAnsweredDistributionGivesTheBorderAndTheRank)
{
    Pro().Point = 1020;
    CProRankingChallenge* c = Create();
    EXPECT_EQ(c->m_iReady, 0);
    EXPECT_EQ(ProRankingChallenge_Open(), 0) << "not ready";
    ASSERT_NE(env.Requests().Last(147), nullptr) << "the request was queued";
    EXPECT_EQ(WeeklySectorReq::Shared().Word4, 20) << "the own sector 1020 / 50";
    EXPECT_EQ(WeeklySectorReq::Shared().Last, 399);
    // 101 - trunc(40 * 20 / 50) = 85; the 10 % border at 1500 is 480 away.
    Answer({{20, 40}, {3, 5}}, {{1, 1, 5000}, {1, 10, 3000}, {2, 50, 900}, {2, 10, 1500}, {2, 7, 1100}}, 100);
    ASSERT_GE(Until([&] { return c->m_iReady != 0; }, 5), 0);
    EXPECT_EQ(c->m_iValid, 1);
    EXPECT_EQ(c->m_iRank, 85);
    EXPECT_EQ(c->m_iBorderPower, 1500);
    EXPECT_EQ(c->m_iPowerToBorder, 480);
    EXPECT_EQ(c->m_iBorderPercent, 10);
    EXPECT_EQ(ProRankingChallenge_Open(), 1);
    const std::vector<std::string> lines = Printed();
    EXPECT_TRUE(Has(lines, "週間クイズ力　１０２０万パワー（暫定８５位）"));
    EXPECT_TRUE(Has(lines, "あと４８０万パワーで上位１０％ボーダー入り"));
    ProRankingChallenge_Close();
    ASSERT_GE(Until([&] { return ProRankingChallenge_IsEnd() != 0; }, 60), 0);
    ProRankingChallenge_Kill();
    env.Step();
    EXPECT_EQ(ProRankingChallenge_Get(), nullptr);
    EXPECT_EQ(ProRankingChallenge_IsEnd(), 1);
}

TEST_F(Challenge, AShortAnswerOrTenPlayersShowThePowerLineAlone)
{
    struct Case {
        const char* what;
        int32_t sectors, players;
    };
    for (const Case& k : {Case{"328 counts", 328, 40}, Case{"ten players", WEEKLY_SECTORS, 10}}) {
        SCOPED_TRACE(k.what);
        Pro().Point = 1020;
        CProRankingChallenge* c = Create();
        Answer({{20, k.players}}, {{2, 10, 1500}}, 100, k.sectors);
        ASSERT_GE(Until([&] { return c->m_iReady != 0; }, 5), 0);
        EXPECT_EQ(c->m_iValid, 0);
        ProRankingChallenge_Open();
        const std::vector<std::string> lines = Printed();
        EXPECT_TRUE(Has(lines, "週間クイズ力　１０２０万パワー"));
        for (const std::string& l : lines) {
            EXPECT_EQ(l.find("ボーダー"), std::string::npos);
        }
        ProRankingChallenge_Kill();
        env.Step(2);
    }
}

TEST_F(Challenge, BonusLinesComeTwoAPageAndSkipZeros)
{
    struct Case {
        int32_t amounts[4];
        std::vector<std::vector<int32_t>> pages; // the kinds in the two line slots, page by page
    };
    const Case cases[] = {
        {{5, 6, -7, 12}, {{0, 1}, {2, 3}}},
        {{5, 0, -7, 0}, {{0, 2}}},
        {{0, 0, 0, 9}, {{3, -1}}},
    };
    for (const Case& k : cases) {
        for (int32_t i = 0; i < 4; ++i) {
            Own().m_aEventPow[i] = k.amounts[i];
        }
        CProRankingChallenge* c = Create();
        Answer({{0, 20}}, {}, 0);
        ASSERT_GE(Until([&] { return c->m_iReady != 0; }, 5), 0);
        ASSERT_EQ(ProRankingChallenge_Open(), 1);
        env.Step();
        EXPECT_EQ(c->m_aSlot[0], k.pages[0][0]);
        EXPECT_EQ(c->m_aSlot[1], k.pages[0][1]);
        ASSERT_EQ(ProRankingChallenge_ShowBonuses(), 1);
        env.Step(59);
        EXPECT_EQ(c->m_aSlot[0], k.pages[0][0]) << "the next page 60 frames on";
        env.Step(2);
        const std::vector<int32_t>& last = k.pages.back();
        EXPECT_EQ(c->m_aSlot[0], last[0]);
        EXPECT_EQ(c->m_aSlot[1], last[1]);
        ProRankingChallenge_Kill();
        env.Step(2);
    }
}

// The panel's counts print in full-width digits: the first-to-points count of its bonus line and
// the answer chances.
TEST_F(Challenge, ItsCountsPrintInFullWidthDigits)
{
    for (int32_t i = 0; i < 4; ++i) {
        Own().m_aEventPow[i] = i == 3 ? 9 : 0;
    }
    Own().m_iEventBonusCount = 12;
    CProRankingChallenge* c = ProRankingChallenge_Create(env.Controller(), 3);
    Until([&] { return c->m_iDraw != 0; }, 120);
    env.Step();
    Answer({{0, 20}}, {}, 0);
    ASSERT_GE(Until([&] { return c->m_iReady != 0; }, 5), 0);
    ASSERT_EQ(ProRankingChallenge_Open(), 1);
    env.Step(2);
    const std::vector<std::string> lines = Printed();
    EXPECT_TRUE(Has(lines, "先取ポイント到達ボーナス×１２"));
    EXPECT_TRUE(Has(lines, "ジンガーチャンス×３回の権利を獲得！"));
    ProRankingChallenge_Kill();
    env.Step(2);
}

// The close plays the window's closing clip: its first frame starts it and counts 0, the 20th
// frame after counts 20 and ends the clip, the next frame starts the closed state, and the end flag
// stands from the frame after that.
TEST_F(Challenge, TheWindowClosesInTwentyFramesAndTheEndFollowsTwoFramesLater)
{
    CProRankingChallenge* c = Create();
    Answer({{0, 20}}, {}, 0);
    ASSERT_GE(Until([&] { return c->m_iReady != 0; }, 5), 0);
    ASSERT_EQ(ProRankingChallenge_Open(), 1);
    env.Step(70);
    ProRankingChallenge_Close();
    env.Step();
    CSprite* window = c->m_Sprites.GetSprite(0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetClip(), 1) << "the closing clip";
    env.Step(21);
    EXPECT_EQ(ProRankingChallenge_IsEnd(), 0) << "22 frames after the close";
    env.Step();
    EXPECT_EQ(ProRankingChallenge_IsEnd(), 1) << "23 frames after the close";
    ProRankingChallenge_Kill();
    env.Step(2);
}

// Unanswered, the distribution's wait ends 3600 frames after its request; then the result's
// commands move it on: the open and the bonus pages until the next command, the close 20 frames
// after its first.
TEST_F(Challenge, ItsPhasesFollowTheTimeLimitAndTheResultsCommands)
{
    wztest::PhaseRecorder phases;
    CProRankingChallenge* c = ProRankingChallenge_Create(env.Controller(), 0);
    const int requested = Until([&] { return c->m_iDraw != 0; }, 120); // the frame of the request
    ASSERT_GE(Until([&] { return c->m_iReady != 0; }, 4000), 0);
    EXPECT_EQ(c->m_iValid, 0);
    ASSERT_EQ(ProRankingChallenge_Open(), 1);
    env.Step(70);
    ASSERT_EQ(ProRankingChallenge_ShowBonuses(), 1);
    env.Step(130);
    ProRankingChallenge_Close();
    ASSERT_GE(Until([&] { return ProRankingChallenge_IsEnd() != 0; }, 60), 0);
    const wztest::PhaseCourse want = {
        {"prepare", requested + 3600}, {"ready", 0}, {"open", 70}, {"bonuses", 130}, {"close", 1 + 20}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CProRankingChallenge"), want);
    ProRankingChallenge_Kill();
    env.Step(2);
}

} // namespace
