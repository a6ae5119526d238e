// eventrankingdsp_test.cpp -- the event ranking display frame by frame: the pages from ranks
// 41-50 up to 1-10 with the update date's, their hold and their leaving frames, the result period's rank-1 presentation
// and hidden arrows, the texts of rank 1, and the entry points (none: finished at once; forgotten at the kill)
#include "screens/ranking/eventrankingdsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include "graphics/hyprim.h"
#include "graphics/hytexture.h"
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
    // A span of frames in one phase: the phase, the first row's position then, and the frames after
    // which the display stood in it (the one that entered it among them).
    struct Span {
        int32_t phase, first, frames;
        bool operator==(const Span&) const = default;
        friend void PrintTo(const Span& s, std::ostream* os)
        {
            *os << "{" << s.phase << ", " << s.first << ", " << s.frames << "}";
        }
    };
    // Each phase shown from the update date on; whether the rank-1 presentation came.
    std::vector<Span> RunSpans(CEventRankingDsp* s, bool* master)
    {
        std::vector<Span> spans;
        *master = false;
        for (int n = 0; n < 10000 && !isend_v2_rankeventdsp(); ++n) {
            env.Step();
            const int32_t phase = s->m_Phase.Phase();
            if (phase == EVENTRANKING_STAMP || !spans.empty()) {
                if (spans.empty() || spans.back().phase != phase) {
                    spans.push_back({phase, s->m_Rows[0].m_pEntry->m_iPos, 0});
                }
                ++spans.back().frames;
            }
            *master = *master || phase == EVENTRANKING_MASTER;
            for (const CRankingRow& r : s->m_Rows) {
                EXPECT_EQ(r.m_iHideArrow, g_iRankEventResult);
            }
            if (phase == EVENTRANKING_TURN && spans.back().frames == 2) {
                EXPECT_EQ(s->m_Rows[0].m_Plate.GetClip(), 1) << "the rows leave in the frame after the page";
            }
        }
        return spans;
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
    // The update date 75 frames, ranks 41-50 up to 11-20 250 each, ranks 1-10 400, 20 to leave:
    // each with the frame that entered it.
    bool master = false;
    const std::vector<Span> spans = RunSpans(s, &master);
    const std::vector<Span> expected = {
        {EVENTRANKING_STAMP, 40, 76}, {EVENTRANKING_PAGE, 40, 251}, {EVENTRANKING_TURN, 40, 21},
        {EVENTRANKING_PAGE, 30, 251}, {EVENTRANKING_TURN, 30, 21},  {EVENTRANKING_PAGE, 20, 251},
        {EVENTRANKING_TURN, 20, 21},  {EVENTRANKING_PAGE, 10, 251}, {EVENTRANKING_TURN, 10, 21},
        {EVENTRANKING_PAGE, 0, 401},  {EVENTRANKING_TURN, 0, 21},   {EVENTRANKING_END, 0, 1},
    };
    EXPECT_EQ(spans, expected);
    EXPECT_FALSE(master);
    EXPECT_LE(s->m_fFade, 0.0f) << "rank 1's texts never show outside the result period";
    EXPECT_EQ(s->m_Phase.Phase(), EVENTRANKING_END);
    delete_v2_rankeventdsp();
    EXPECT_EQ(v2_rankeventdsp_Get(), nullptr) << "forgotten at the kill";
    EXPECT_EQ(isend_v2_rankeventdsp(), 1);
    env.Step();
    EXPECT_EQ(v2_rankeventdsp_Get(), nullptr);
}

TEST_F(EventRanking, ThePicturesStandInTheirDrawOrders)
{
    new_v2_rankeventdsp(env.Controller());
    CEventRankingDsp* s = v2_rankeventdsp_Get();
    ASSERT_NE(s, nullptr);
    HyTexture pictures[3];
    for (int32_t i = 0; i < 3; ++i) {
        s->m_pPicture[i] = &pictures[i];
    }
    // Orders 2930 (the header's and the list's pictures) and 5070 (the full screen): the depth
    // -1.01 - order / 10000.
    const auto depth = [](const std::vector<HyPrimTrace>& prims, const HyTexture* picture) {
        for (const HyPrimTrace& p : prims) {
            if (p.textureSet == picture && !p.batches.empty() && !p.batches[0].vertices.empty()) {
                return p.batches[0].vertices[0].z;
            }
        }
        return std::nanf("");
    };
    std::vector<HyPrimTrace> prims = wztest::TracedDraw(61, [s] { s->Draw(); });
    EXPECT_NEAR(depth(prims, &pictures[0]), -1.01f - 0.293f, 1e-5f);
    EXPECT_NEAR(depth(prims, &pictures[2]), -1.01f - 0.507f, 1e-5f);
    for (int n = 0; s->m_Phase.Phase() != EVENTRANKING_PAGE && n < 1000; ++n) {
        env.Step();
    }
    prims = wztest::TracedDraw(61, [s] { s->Draw(); });
    EXPECT_NEAR(depth(prims, &pictures[1]), -1.01f - 0.293f, 1e-5f);
    EXPECT_NEAR(depth(prims, &pictures[2]), -1.01f - 0.507f, 1e-5f);
    for (HyTexture*& p : s->m_pPicture) {
        p = nullptr;
    }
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
