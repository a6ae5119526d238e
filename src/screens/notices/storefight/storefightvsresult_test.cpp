// storefightvsresult_test.cpp -- the store fight's VS result frame by frame: the round-1 comment
// codes and clips, the totals' comment codes by the 80-point threshold, the 40-frame count-ups
// and their sounds, the outcome's voice, music and marks, and the one scene at a time
#include "screens/notices/storefight/storefightvsresult.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/cgame.h"
#include "game/gamemgr_testing.h"
#include "screens/notices/storefight.h"
#include "testing/screenkit.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/storefightdata.h"

namespace {

using ScrDspRecorder = wztest::HookRecorder<ScrDspRequestCall, ScrDspRequestHook, ScrDspMgr_SetRequestHook>;

std::vector<int32_t>& Bgm()
{
    static std::vector<int32_t> ids;
    return ids;
}
void RecordBgm(int32_t id) { Bgm().push_back(id); }

class StoreFightVsResultTest : public ::testing::Test {
protected:
    StoreFightVsResultTest()
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddStoreFightBanks(&drive);
        wzdev::AddQuizScreenBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        m_oldBgm = SoundMgr_SetBgmHook(RecordBgm);
        Bgm().clear();
    }
    ~StoreFightVsResultTest() override
    {
        SoundMgr_SetBgmHook(m_oldBgm);
        env.Controller()->KillChildren();
        env.Step();
    }
    // A scene after VS vs (0 the first) with these scores.
    CStoreFightVsResult* Start(int32_t vs, int32_t own, int32_t rival)
    {
        mgr->m_VsIndex = vs;
        mgr.SetScores(own, rival);
        StoreFightVsResult_Create(env.Controller());
        env.Step();
        return StoreFightVsResult_Get();
    }
    std::vector<int32_t> Comments()
    {
        std::vector<int32_t> codes;
        for (const ScrDspRequestCall& c : dsp.Calls()) {
            if (c.slot == 19 && c.action == SCRDSP_CHANGE) {
                codes.push_back(c.words[0]);
            }
        }
        return codes;
    }
    int Sounds(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path;
        }
        return n;
    }
    // Frames until the scene is gone (at most n).
    int UntilGone(int n = 2000)
    {
        int i = 0;
        while (StoreFightVsResult_IsAbsent() == 0 && i < n) {
            env.Step();
            ++i;
        }
        return i;
    }
    wztest::ScreenEnv env;
    gametest::ScopedGameMgr mgr;
    ScrDspRecorder dsp;
    SoundBgmHook m_oldBgm = nullptr;
};

TEST_F(StoreFightVsResultTest, RoundOneCommentsAndClipsByTheScores)
{
    struct Case {
        int32_t own, rival, code, clip;
    };
    // Clip -1: Round1End keeps its clip (2, queued after its entrance).
    const Case cases[] = {
        {30, 45, 3011, 4}, {50, 10, 2001, 3}, {20, 20, 4000, -1}, {45, 30, 2011, 3}, {0, 20, 3001, 4}};
    for (const Case& c : cases) {
        dsp.Clear();
        CStoreFightVsResult* s = Start(0, c.own, c.rival);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_iMode, 0);
        env.Step(39); // the scene's 40th frame
        EXPECT_TRUE(Comments().empty()) << "the comment waits for more than 40 frames";
        env.Step();
        EXPECT_EQ(Comments(), std::vector<int32_t>{c.code}) << c.own << "-" << c.rival;
        env.Step(61);
        const CSprite* r1 = s->m_Result.GetSprite(1);
        if (c.clip >= 0) {
            EXPECT_EQ(r1->GetClip(), c.clip);
        } else {
            EXPECT_NE(r1->GetClip(), 3);
            EXPECT_NE(r1->GetClip(), 4);
        }
        int32_t own = 0, rival = 0;
        StoreFightVsResult_GetRound1(&own, &rival);
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(rival, c.rival);
        EXPECT_GT(UntilGone(), 200);
        EXPECT_EQ(StoreFightVsResult_IsAbsent(), 1);
    }
    EXPECT_EQ(Bgm().front(), 97);
}

TEST_F(StoreFightVsResultTest, TotalCommentsUseTheEightyPointThreshold)
{
    struct Case {
        int32_t own, rival, code;
    };
    const Case cases[] = {{180, 100, 5011}, {179, 100, 5001}, {100, 180, 6011}, {100, 179, 6001}, {90, 90, 7000}};
    for (const Case& c : cases) {
        EXPECT_EQ(CStoreFightVsResult::TotalComment(c.own, c.rival), c.code) << c.own << "-" << c.rival;
    }
}

TEST_F(StoreFightVsResultTest, TheSecondRoundCountsTheTotalsUpAndAnnouncesTheWinner)
{
    // Round 1: 30 - 45, kept in the round-1 memory.
    Start(0, 30, 45);
    UntilGone();
    env.Sounds().Clear();
    Bgm().clear();
    dsp.Clear();
    CStoreFightVsResult* s = Start(1, 130, 35); // totals 160 - 80: a win by 80
    ASSERT_EQ(s->m_iMode, 1);
    int frames = 0;
    while (s->m_Phase.Phase() < 2 && frames < 300) {
        env.Step();
        ++frames;
    }
    ASSERT_EQ(s->m_Phase.Phase(), 2);
    EXPECT_EQ(Sounds("se/Graph.adx"), 1);
    int counting = 0;
    while (s->m_Phase.Phase() == 2 && counting < 100) {
        env.Step();
        ++counting;
    }
    EXPECT_EQ(counting, 40) << "a count-up lasts 40 frames";
    EXPECT_EQ(s->m_aShown[0], 30);
    EXPECT_EQ(s->m_aShown[1], 45);
    while (s->m_Phase.Phase() < 6 && frames < 1000) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(s->m_aShown[0], 160);
    EXPECT_EQ(s->m_aShown[1], 80);
    while (s->m_Phase.Phase() < 7 && frames < 2000) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(s->m_iOutcome, SFVS_WIN);
    EXPECT_EQ(Comments().back(), 5011);
    EXPECT_EQ(Sounds("system_mirk/mirk_000000041.adx"), 1);
    EXPECT_EQ(Bgm().back(), 43);
    EXPECT_EQ(s->m_Panels[4].highlight, 1);
    EXPECT_EQ(s->m_Panels[5].highlight, 2);
    EXPECT_TRUE(s->m_Marks.GetSprite(7)->IsVisible());
}

// Step by step, each holds more than its frames on the clock (a count-up 40 frames): the round-1
// result 40, 60, 240 and then its leave, 20 once the fade is done; the round-2 result 90, 20, the count-up, 120 from
// the end of step 1 (the count-up's end leaves the clock running), 20, the count-up, 150, 400 and its fade.
TEST_F(StoreFightVsResultTest, EachStepHoldsItsFramesOnTheScenesClockInBothRounds)
{
    const struct {
        int32_t vs;
        wztest::PhaseCourse course;
    } cases[] = {
        {0, {{"open", 40 + 1}, {"panels", 60 + 1}, {"show", 240 + 1}}},
        {1,
         {{"open", 90 + 1},
          {"round 1 in", 20 + 1},
          {"round 1 count", 40},
          {"round 1 shown", 120 + 1 - 40},
          {"round 2 in", 20 + 1},
          {"round 2 count", 40},
          {"total shown", 150 + 1},
          {"outcome", 400 + 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vs);
        wztest::PhaseRecorder phases;
        CStoreFightVsResult* s = Start(c.vs, 130, 35);
        int left = 0; // the frames of the round-1 result's last step, the fade long done
        for (int n = 0; StoreFightVsResult_IsAbsent() == 0 && n < 2000; ++n) {
            left += c.vs == 0 && s->m_Phase.Phase() == SFVS_ROUND1_LEAVE;
            env.Step();
        }
        EXPECT_EQ(wztest::PhaseTrace(phases, "CStoreFightVsResult"), c.course);
        EXPECT_EQ(left, c.vs == 0 ? 20 + 1 : 0);
    }
}

TEST_F(StoreFightVsResultTest, ZeroScoresHitAtTheStartOfEachCountUpAndEqualTotalsDraw)
{
    Start(0, 0, 0);
    UntilGone();
    env.Sounds().Clear();
    Bgm().clear();
    CStoreFightVsResult* s = Start(1, 0, 0);
    int frames = 0;
    while (s->m_Phase.Phase() < 3 && frames < 400) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(Sounds("se/Ochehit_4th.adx"), 1);
    EXPECT_EQ(Sounds("se/Graph.adx"), 0);
    while (s->m_Phase.Phase() < 6 && frames < 1000) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(Sounds("se/Ochehit_1st.adx"), 1);
    while (s->m_Phase.Phase() < 7 && frames < 2000) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(s->m_iOutcome, SFVS_DRAW);
    EXPECT_EQ(Sounds("system_mirk/mirk_000000062.adx"), 1);
    EXPECT_EQ(Bgm().back(), 94);
    EXPECT_EQ(s->m_Panels[4].highlight, 0);
}

TEST_F(StoreFightVsResultTest, ASecondCreateKeepsTheFirstScene)
{
    CStoreFightVsResult* s = Start(0, 10, 20);
    StoreFightVsResult_Create(env.Controller());
    env.Step();
    EXPECT_EQ(StoreFightVsResult_Get(), s);
    int scenes = 0;
    for (PnTask* t = env.Controller()->GetFirstChild(); t != nullptr; t = t->GetNext()) {
        scenes += dynamic_cast<CStoreFightVsResult*>(t) != nullptr;
    }
    EXPECT_EQ(scenes, 1);
}

// The cell of a glyph (the development sheet's 4 x 4 cells), -1 when it has none.
int32_t GlyphCell(const CSprite* glyph)
{
    const SpriteElementState* st = glyph->GetElementState(1);
    if (st == nullptr) {
        return -1;
    }
    const int32_t col = int32_t((st->cell.ua + st->cell.ub) * 2.0f), row = int32_t((st->cell.va + st->cell.vb) * 2.0f);
    return row * 4 + col;
}

// The score glyphs as the panels lay them out, read from the frame's draws: minus sign, hundreds,
// tens, ones and unit mark where shown, 60 pixels apart (72 for the large totals) and centred on
// the anchor's place (the development boards' anchors), each glyph's cell its digit (the minus
// sign cell 10, the unit mark 11).
TEST_F(StoreFightVsResultTest, TheScoreGlyphsStandOnTheirAnchorsWithTheirCells)
{
    struct Expect {
        int32_t panel;
        float x0, y, pitch;
        std::vector<int32_t> cells;
    };
    auto check = [this](CStoreFightVsResult* s, const Expect& e) {
        SCOPED_TRACE(e.panel);
        env.Sprites().Clear();
        env.Step();
        std::vector<int32_t> cells;
        std::vector<float> xs;
        for (int32_t i = 0; i < 5; ++i) {
            const CSprite* g = s->m_Panels[e.panel].digits.GetSprite(i);
            ASSERT_NE(g, nullptr);
            for (const SpriteDrawCall& c : env.Sprites().Calls()) {
                if (c.sprite == g) {
                    jbMatrix m;
                    g->GetMatrix(&m);
                    cells.push_back(GlyphCell(g));
                    xs.push_back(m.m[12]);
                    EXPECT_FLOAT_EQ(m.m[13], e.y);
                }
            }
        }
        EXPECT_EQ(cells, e.cells);
        for (size_t k = 0; k < xs.size(); ++k) {
            EXPECT_FLOAT_EQ(xs[k], e.x0 + float(k) * e.pitch) << k;
        }
    };
    const float own = wzdev::kStoreFightOwnScoreX, rival = wzdev::kStoreFightRivalScoreX;
    // After the first VS, 45 - -5: 45 is W = -30 + 3 x 30 = 60 wide, its first glyph at 14 - 60 from
    // the anchor; -5 is W = 18 + 2 x 30 = 78.
    CStoreFightVsResult* s = Start(0, 45, -5);
    env.Step(120);
    check(s, {0, own + 14.0f - 60.0f, wzdev::kStoreFightScoreY, 60.0f, {4, 5, 11}});
    check(s, {1, rival + 14.0f - 78.0f, wzdev::kStoreFightScoreY, 60.0f, {10, 5, 11}});
    UntilGone();
    // After the second, 115 - 5: totals 160 - 0 in large glyphs (W = -30 + 4 x 36 = 114 and
    // -30 + 2 x 36 = 42), the first round's scores above the second's.
    s = Start(1, 115, 5);
    int frames = 0;
    while (s->m_Phase.Phase() < 6 && frames < 1000) {
        env.Step();
        ++frames;
    }
    check(s, {4, own + 14.0f - 114.0f, wzdev::kStoreFightTotalScoreY, 72.0f, {1, 6, 0, 11}});
    check(s, {5, rival + 14.0f - 42.0f, wzdev::kStoreFightTotalScoreY, 72.0f, {0, 11}});
    check(s, {0, own + 14.0f - 60.0f, wzdev::kStoreFightRound1ScoreY, 60.0f, {4, 5, 11}});
    check(s, {3, rival + 14.0f - 30.0f, wzdev::kStoreFightRound2ScoreY, 60.0f, {5, 11}});
}

TEST_F(StoreFightVsResultTest, ANegativeTotalShowsTheMinusGlyphAndWidens)
{
    CStoreFightVsResult* s = Start(0, -15, 5);
    env.Step(60);
    StoreFightScorePanel& p = s->m_Panels[0];
    ASSERT_EQ(p.value, -15);
    int shown = 0;
    for (int32_t i = 0; i < 5; ++i) {
        shown += p.digits.GetSprite(i)->IsVisible();
    }
    EXPECT_EQ(shown, p.shown != 0 ? 4 : 0) << "minus, tens, ones and the unit mark";
}

} // namespace

TEST_F(StoreFightVsResultTest, EveryVsEndIsBookedAndAWinOverTheCpuCountsItsQuizKind)
{
    struct Case {
        int32_t vs, rivalType, own, rival, won;
    };
    const Case cases[] = {{0, PLAYERTYPE_CPU, 40, 10, 1},
                          {1, PLAYERTYPE_CPU, 40, 10, 1},
                          {0, PLAYERTYPE_CPU, 10, 40, 0},
                          {0, PLAYERTYPE_CPU, 20, 20, 0},
                          {0, PLAYERTYPE_HUMAN, 40, 10, 0}};
    const int32_t kind = 3;
    for (const Case& c : cases) {
        wztest::GameState g;
        g.gameType = GAMETYPE_SHOP2P;
        g.rivalSeat = 1;
        g.seats[0] = {PLAYERTYPE_MINE, "OWN", 0};
        g.seats[1] = {c.rivalType, "RIVAL", 0};
        env.UseGame(g);
        mgr.SetQuiz(0, kind);
        BookkeepingData* book = CConfigMgr::Get() != nullptr ? CConfigMgr::Get()->m_pBook : nullptr;
        ASSERT_NE(book, nullptr);
        const uint32_t rounds = book->quizRounds;
        const int32_t kindRounds = book->quizKindRounds[kind], wins = book->vsResult[kind];
        CConfigMgr::StartQuizKindTimer(kind); // the VS start's mark
        Start(c.vs, c.own, c.rival);
        EXPECT_EQ(book->quizRounds, rounds + 1) << "the VS end is booked once";
        EXPECT_EQ(book->quizKindRounds[kind], kindRounds + 1);
        EXPECT_EQ(book->vsResult[kind] - wins, c.won) << c.vs << " " << c.rivalType << " " << c.own << "-" << c.rival;
        UntilGone();
        EXPECT_EQ(book->quizRounds, rounds + 1) << "nothing more is booked until the next VS";
    }
}
