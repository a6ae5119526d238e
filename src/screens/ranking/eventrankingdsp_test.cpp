// eventrankingdsp_test.cpp -- the event ranking display frame by frame: the pages from ranks
// 41-50 up to 1-10 with their hold times, the result period's rank-1 presentation and hidden
// arrows, the texts of rank 1, and the entry points (none: finished at once; forgotten at the kill)
#include "screens/ranking/eventrankingdsp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "resource/databank.h"
#include "screens/ranking/rankevent.h"
#include "testing/screenkit.h"
#include "tools/devdata/rankingdata.h"

namespace {

class EventRanking : public ::testing::Test {
protected:
    EventRanking()
    {
        wzbank::Drive drive;
        wzdev::AddRankingBanks(&drive);
        env.UseBanks(drive);
        DataBankMgr_ReqLoad(RANKING_BANK, 0, 0);
        for (int n = 0; n < 20 && !DataBankMgr_IsLoaded(RANKING_BANK); ++n) {
            env.Step();
        }
        for (int32_t i = 0; i < RANKEVENT_RECORDS; ++i) {
            g_RankEventTable[i].Reset(i);
        }
        snprintf(g_RankEventTable[0].m_szName, sizeof(g_RankEventTable[0].m_szName), "%s", "TOP%d");
        g_RankEventTable[0].m_iMaxPt = 37;
    }
    ~EventRanking() override
    {
        delete_v2_rankeventdsp();
        env.Step();
        g_iRankEventResult = 0;
    }
    struct Page {
        int32_t first;
        int frames;
    };
    // Each page shown (its first row's position and the frames it stayed in state 2).
    std::vector<Page> RunPages(CEventRankingDsp* s, bool* master)
    {
        std::vector<Page> pages;
        *master = false;
        for (int n = 0; n < 10000 && !isend_v2_rankeventdsp(); ++n) {
            const int32_t before = s->m_Phase.Phase();
            env.Step();
            if (s->m_Phase.Phase() == EVENTRANKING_PAGE && before != EVENTRANKING_PAGE) {
                pages.push_back({s->m_Rows[0].m_pEntry->m_iPos, 0});
            }
            if (s->m_Phase.Phase() == EVENTRANKING_PAGE && !pages.empty()) {
                ++pages.back().frames;
            }
            *master = *master || s->m_Phase.Phase() == EVENTRANKING_MASTER;
            for (const CRankingRow& r : s->m_Rows) {
                EXPECT_EQ(r.m_iHideArrow, g_iRankEventResult);
            }
        }
        return pages;
    }
    wztest::ScreenEnv env;
};

TEST_F(EventRanking, FivePagesUpToRankOne)
{
    EXPECT_EQ(isend_v2_rankeventdsp(), 1); // no display: finished at once
    new_v2_rankeventdsp(env.Controller());
    CEventRankingDsp* s = v2_rankeventdsp_Get();
    ASSERT_NE(s, nullptr);
    new_v2_rankeventdsp(env.Controller());
    EXPECT_EQ(v2_rankeventdsp_Get(), s);
    EXPECT_EQ(s->m_Rows[0].m_pEntry, &g_RankEventTable[40]);
    EXPECT_STREQ(s->m_szTopName, "TOP%d");
    EXPECT_STREQ(s->m_szTopPoints, " 37F");
    bool master = false;
    const std::vector<Page> pages = RunPages(s, &master);
    ASSERT_EQ(pages.size(), 5u);
    const int32_t firsts[] = {40, 30, 20, 10, 0};
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].first, firsts[i]);
        EXPECT_NEAR(pages[i].frames, i < 4 ? 251 : 401, 2) << i;
    }
    EXPECT_FALSE(master);
    EXPECT_LE(s->m_fFade, 0.0f) << "rank 1's texts never show outside the result period";
    EXPECT_EQ(s->m_Phase.Phase(), EVENTRANKING_END);
    delete_v2_rankeventdsp();
    EXPECT_EQ(v2_rankeventdsp_Get(), nullptr) << "forgotten at the kill";
    EXPECT_EQ(isend_v2_rankeventdsp(), 1);
    env.Step();
    EXPECT_EQ(v2_rankeventdsp_Get(), nullptr);
}

TEST_F(EventRanking, TheResultPeriodPresentsRankOne)
{
    g_iRankEventResult = 1;
    new_v2_rankeventdsp(env.Controller());
    CEventRankingDsp* s = v2_rankeventdsp_Get();
    EXPECT_EQ(s->m_Header.GetClip(), 0);
    bool master = false;
    float fade = 0.0f;
    int presented = 0;
    for (int n = 0; n < 10000 && !isend_v2_rankeventdsp(); ++n) {
        env.Step();
        if (s->m_Phase.Phase() == EVENTRANKING_MASTER) {
            master = true;
            fade = s->m_fFade;
            // The first frame enters the state; the fade rises 0.07 a frame from then on.
            if (++presented == 16) {
                EXPECT_NEAR(fade, 1.05f, 0.01f) << "opaque 15 frames into the presentation";
            }
        }
    }
    EXPECT_TRUE(master);
    EXPECT_GT(fade, 1.0f);
    EXPECT_EQ(s->m_Phase.Phase(), EVENTRANKING_END);
}

} // namespace
