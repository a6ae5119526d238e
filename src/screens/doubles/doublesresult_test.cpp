// doublesresult_test.cpp -- the doubles result frame by frame on the development banks: the state
// orders of a plain game, of a new pair with its first-information pages and of a pending mission;
// the bonus lines rescaled and cut; the pair points poured one tone a point through a grade-up; the
// mission panel's marks; the end test
#include "screens/doubles/doublesresult.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "displays/chara/chrtrunk.h"
#include "displays/plates/nameplate.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/sprites/sprite.h"
#include "screens/card/cardmode.h"
#include "screens/doubles/doublespages.h"
#include "screens/doubles/internal/doubles_testing.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/bonuschance_testing.h"
#include "screens/items/bonuschancescreen.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

class DoublesResultTest : public ::testing::Test {
protected:
    DoublesResultTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        doublestest::UseDoublesScreens(env, wzdev::AddCharaTrunkScenes);
        for (int32_t n = 0; n < 70; ++n) {
            m_params->W_PairRankUpNeed_Tbl[n] = 100 * (n + 1); // a level every 100 points
            m_params->W_PairRankUpMission_Tbl[n] = 0;
        }
        m_params->W_PairRankStar_Tbl[0] = 100;
        m_params->W_AisyoUpNeed_Tbl[0] = 100;
        doublestest::DoublesGame(env, 2); // the partner of another look: no pair-look bonus
        Own().m_iResult2 = 1;             // won
    }
    ~DoublesResultTest() override
    {
        DoublesResult_Kill();
        ChrTrunkMgr_Delete();
        env.Step();
        SkipBar_Delete();
    }
    // Both avatar displays of the result page, built (the page starts them).
    void Avatars()
    {
        ChrTrunkMgr_Create(env.Controller(), 1);
        env.Step();
        ASSERT_EQ(ChrTrunkMgr_IsReady(2), 1);
    }
    CPlayerData& Own() { return *Game_GetMyPlayerData(); }
    CDoublesResult* Make(DoublesPairSnapshot before, DoublesPairSnapshot after)
    {
        DoublesResult_Create(env.Controller(), &before.pairPoints, &after.pairPoints);
        return DoublesResult_Get();
    }
    // The states the page shows at the end of its frames, each once, until it ends.
    std::vector<int32_t> States(const CDoublesResult* r, int limit = 6000)
    {
        std::vector<int32_t> seen = {r->m_Phase.Phase()};
        for (int i = 0; i < limit && DoublesResult_IsEnd() == 0; ++i) {
            env.Step();
            if (r->m_Phase.Phase() != seen.back()) {
                seen.push_back(r->m_Phase.Phase());
            }
        }
        return seen;
    }
    // The frames (from now) at which the sound played, within the limit or until the state.
    std::vector<int> SoundFrames(const CDoublesResult* r, const std::string& prefix, int32_t untilState, int limit)
    {
        std::vector<int> at;
        for (int n = 1; n <= limit && r->m_Phase.Phase() != untilState; ++n) {
            env.Sounds().Clear();
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                if (c.path.rfind(prefix, 0) == 0) {
                    at.push_back(n);
                }
            }
        }
        return at;
    }
    int UntilState(const CDoublesResult* r, int32_t state, int limit = 6000)
    {
        for (int n = 1; n <= limit; ++n) {
            env.Step();
            if (r->m_Phase.Phase() == state) {
                return n;
            }
        }
        return -1;
    }

    wztest::ScreenEnv env;
    doublestest::ScopedParams m_params;
    int32_t m_partnerGradeUp = -1;
};

TEST_F(DoublesResultTest, APlainGameRunsTheNormalOrder)
{
    EXPECT_EQ(DoublesResult_IsEnd(), 1) << "no page";
    Own().m_DoublesEval.PairPoints = 3;
    Own().m_DoublesEval.PositionBonus = 2;
    Own().m_DoublesEval.LoveEvent[1] = 1;
    m_params->W_BonusAisyoPtOther_Tbl[3] = 7;
    const CDoublesResult* r = Make({50, 0, 10, 0, 0}, {55, 0, 20, 0, 0});
    EXPECT_EQ(DoublesResult_IsEnd(), 0);
    EXPECT_EQ(r->m_iLineCount, 1);
    EXPECT_EQ(r->m_Lines[0].amount, 10) << "rescaled to the affinity gained";
    EXPECT_EQ(r->m_iWithheld, 0);
    wztest::PhaseRecorder phases;
    // State 6 passes within its frame when no first-information page is due, 21 without a chance.
    EXPECT_EQ(States(r), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 8, 7, 9, 10, 11, 12, 13, 18, 20, 22, 26, 27, 28}));
    // Each state held T + 1 frames for its "at T"; the panel at its clip 0's length + 90; the load,
    // the bonus list and the gauges' pouring go by their data (-1 here); states 6 and 21 pass within
    // a frame.
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesResult");
    for (auto& [name, frames] : course) {
        for (const char* byData : {"load", "bonus list", "pair gauge", "affinity gauge"}) {
            frames = name == byData ? -1 : frames;
        }
    }
    CSprite* panel = const_cast<CDoublesResult*>(r)->m_Sprites.GetSprite(4);
    panel->SetClip(0);
    const int32_t panelClip = panel->GetClipLength();
    ASSERT_GT(panelClip, 0);
    const wztest::PhaseCourse want = {{"load", -1},           {"panel", panelClip + 90 + 1},
                                      {"typing", 21},         {"typing2", 21},
                                      {"outcome", 61},        {"points", 61},
                                      {"bonus", 61},          {"first info", 0},
                                      {"bonus list", -1},     {"bonus total", 121},
                                      {"first info", 0},      {"page", 241},
                                      {"gauge page", 61},     {"gauge open", 16},
                                      {"pair gauge", -1},     {"mission new", 1},
                                      {"affinity", 41},       {"chances", 0},
                                      {"affinity gauge", -1}, {"gauge stop", 151},
                                      {"closing", 151}};
    EXPECT_EQ(course, want);
    EXPECT_EQ(DoublesResult_IsEnd(), 1);
    EXPECT_EQ(r->m_Before.pairPoints, 55) << "the gauge poured to the stored points";
}

// The pair's plates are built early with their details closed (the detail parts hidden); when the
// doubles result shows them they replay their entry first (a frame to play it, one to settle) and
// open their details in the frame after; its closing plays the details' closing clip.
TEST_F(DoublesResultTest, ThePairsPlatesReplayTheirEntryBeforeTheirDetailsOpen)
{
    DoublesResultPlates_Create(env.Controller());
    CDoublesResultPlates* plates = CDoublesResultPlates::Get();
    ASSERT_NE(plates, nullptr);
    for (int n = 0; n < 300 && (plates->m_pPlates[1] == nullptr || plates->m_pPlates[1]->IsReady() == 0); ++n) {
        env.Step();
    }
    EXPECT_EQ(DoublesResultPlates_IsReady(), 1);
    env.Step(10);
    auto DetailShown = [plates](int32_t i) {
        const CSprite* part = plates->m_pPlates[i]->Part(44);
        return part != nullptr && part->IsVisible() != 0;
    };
    for (int32_t i = 0; i < 2; ++i) {
        ASSERT_NE(plates->m_pPlates[i], nullptr) << "both members have their records";
        ASSERT_NE(plates->m_pPlates[i]->Part(44), nullptr);
        EXPECT_FALSE(DetailShown(i)) << "built with the details closed";
    }
    DoublesResultPlates_Show();
    for (int frame = 1; frame <= 3; ++frame) {
        env.Step();
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(DetailShown(i), frame == 3) << "plate " << i << " frame " << frame;
        }
    }
    DoublesResultPlates_CloseDetail();
    for (CNamePlateV2* p : plates->m_pPlates) {
        EXPECT_EQ(p->Part(44)->GetClip(), 1) << "the details close";
    }
}

TEST_F(DoublesResultTest, ANewPairSeesBothFirstInformationPages)
{
    Own().m_DoublesEval.PairPoints = 2;
    const CDoublesResult* r = Make({0, 0, 0, 0, 0}, {2, 0, 0, 0, 0});
    ASSERT_GT(UntilState(r, 6), 0);
    EXPECT_EQ(r->m_iPrevState, 8) << "no bonus points: straight from state 8";
    ASSERT_NE(DoublesFirstInfo_IsEnd(), 1);
    ASSERT_GT(UntilState(r, 9), 0) << "no bonus lines: the list passes within its frame";
    ASSERT_GT(UntilState(r, 6), 0) << "the affinity page after the bonus total";
    EXPECT_EQ(r->m_iPrevState, 9);
    EXPECT_EQ(DoublesFirstInfo_IsEnd(), 0);
    ASSERT_GT(UntilState(r, 10), 0);
}

TEST_F(DoublesResultTest, APendingMissionSkipsTheGainLines)
{
    const CDoublesResult* r = Make({300, 0, 0, 1, 1}, {300, 0, 0, 1, 2});
    const std::vector<int32_t> seen = States(r);
    ASSERT_GE(seen.size(), 7u);
    // The bonus list (7) and the first-information step (6) pass within their frames here.
    EXPECT_EQ(std::vector<int32_t>(seen.begin(), seen.begin() + 7), (std::vector<int32_t>{0, 1, 9, 10, 11, 12, 19}));
    EXPECT_EQ(r->m_Pos, (DoublesPairPos{0, 2})) << "the class of the points below the mission's threshold";
}

TEST_F(DoublesResultTest, BonusAmountsAreRescaledToTheAffinityGained)
{
    Own().m_DoublesEval.LoveEvent[0] = 1; // 3 points
    Own().m_DoublesEval.LoveEvent[2] = 1; // 1 point
    m_params->W_BonusAisyoPtOther_Tbl[1] = 3;
    m_params->W_BonusAisyoPtOther_Tbl[4] = 1;
    const CDoublesResult* r = Make({10, 1, 90, 0, 0}, {10, 2, 0, 0, 0});
    ASSERT_EQ(r->m_iLineCount, 2);
    EXPECT_EQ(r->m_Lines[0].amount, 8) << "3 x 10 / 4 = 7 and the remainder 1";
    EXPECT_EQ(r->m_Lines[1].amount, 2);
    EXPECT_EQ(std::string(r->m_Lines[0].text), std::string("同ジャンル選択"));
}

TEST_F(DoublesResultTest, ALongBonusTextIsCutOnACharacterBoundary)
{
    CDoublesResult* r = Make({10, 0, 0, 0, 0}, {10, 0, 0, 0, 0});
    std::string text = "x";
    for (int i = 0; i < 40; ++i) {
        text += "\x82\xA0"; // a two-byte character
    }
    r->SetLineText(3, text.c_str());
    EXPECT_EQ(std::strlen(r->m_Lines[3].text), 63u) << "1 + 31 characters of two bytes";
    EXPECT_EQ(uint8_t(r->m_Lines[3].text[61]), 0x82);
    r->SetLineText(4, ("x" + text).c_str());
    EXPECT_EQ(std::strlen(r->m_Lines[4].text), 62u) << "the lead byte that would not fit is left out";
}

TEST_F(DoublesResultTest, ThePairGaugePoursAToneAPointThroughAGradeUp)
{
    Avatars();
    Own().m_DoublesEval.PairPoints = 3;
    const CDoublesResult* r = Make({98, 0, 0, 0, 0}, {101, 0, 0, 0, 0});
    wztest::PhaseRecorder phases;
    ASSERT_GT(UntilState(r, 13), 0);
    std::vector<std::string> tones;
    std::vector<int32_t> states;
    for (int n = 0; n < 1500 && r->m_Phase.Phase() != 18; ++n) {
        env.Sounds().Clear();
        env.Step();
        if (r->m_Phase.Phase() == 15) {
            m_partnerGradeUp = ChrTrunkMgr_Get(1)->m_iMomentum;
        }
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            if (c.path.rfind("se/race", 0) == 0) {
                tones.push_back(c.path);
            }
        }
        if (states.empty() || states.back() != r->m_Phase.Phase()) {
            states.push_back(r->m_Phase.Phase());
        }
    }
    EXPECT_EQ(tones, (std::vector<std::string>{"se/race19.adx", "se/race20.adx", "se/race1.adx"}));
    EXPECT_EQ(states, (std::vector<int32_t>{13, 14, 15, 17, 13, 18}));
    // The boundary at 30, the grade up at 290 and the new class at 60: each T + 1 frames.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesResult", "class");
    ASSERT_GE(course.size(), 3u);
    EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"class", 31}));
    EXPECT_EQ(course[1], (std::pair<std::string, int32_t>{"grade up", 291}));
    EXPECT_EQ(course[2], (std::pair<std::string, int32_t>{"new class", 61}));
    EXPECT_EQ(m_partnerGradeUp, 8003) << "the partner's avatar reacts to the grade-up";
    EXPECT_EQ(r->m_Pos, (DoublesPairPos{0, 1})) << "graded up at 100 points";
    EXPECT_EQ(r->m_Before.pairPoints, 101);
}

TEST_F(DoublesResultTest, TheMissionPanelMarksItsTimeline)
{
    // A pending mission achieved: the panel of its end, its voice, its stamp and its sound.
    const CDoublesResult* r = Make({300, 0, 0, 1, 1}, {301, 0, 0, 0, 0});
    ASSERT_GT(UntilState(r, 19), 0);
    EXPECT_EQ(r->m_iOutcome, 1);
    EXPECT_EQ(r->m_iPanelState, 1);
    // The panel's timer crosses 20 and 145 on its 21st and 146th frame after the start.
    EXPECT_EQ(SoundFrames(r, "system_mirk/800000007", 13, 60), (std::vector<int>{21}));
    EXPECT_EQ(SoundFrames(r, "se/Extra_Shoukaku", 13, 200), (std::vector<int>{146 - 60}));
    ASSERT_GT(UntilState(r, 13, 400), 0);
    EXPECT_EQ(r->m_iPanelState, 2);
}

// The partner's avatar (display 1) reacts as the own one: 6000 at a grade-down, 3000 when the
// pending mission failed.
TEST_F(DoublesResultTest, ThePartnersAvatarReactsToAGradeDownAndAFailedMission)
{
    Avatars();
    const struct {
        int32_t gain;
        DoublesPairSnapshot before, after;
        int32_t state, momentum;
    } cases[] = {{-3, {101, 0, 0, 0, 0}, {98, 0, 0, 0, 0}, 16, 6000},
                 {0, {300, 0, 0, 1, 1}, {290, 0, 0, 0, 0}, 19, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.momentum);
        Own().m_DoublesEval.PairPoints = c.gain;
        wztest::PhaseRecorder phases;
        const CDoublesResult* r = Make(c.before, c.after);
        ASSERT_GT(UntilState(r, c.state), 0);
        int32_t seen = -1;
        for (int n = 0; n < 400 && r->m_Phase.Phase() == c.state && seen != c.momentum; ++n) {
            env.Step();
            seen = ChrTrunkMgr_Get(1)->m_iMomentum;
        }
        EXPECT_EQ(seen, c.momentum);
        if (c.state == DRESULT_GRADE_DOWN) {
            // The grade down holds its 290 (291 frames) as the grade up does.
            ASSERT_GT(UntilState(r, DRESULT_NEW_CLASS), 0);
            const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesResult", "grade down");
            ASSERT_FALSE(course.empty());
            EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"grade down", 291}));
        }
        DoublesResult_Kill();
        env.Step();
    }
}

// Without a gain shown and without a chance the affinity start's 40 frames are over at once.
TEST_F(DoublesResultTest, WithoutAGainOrAChanceTheAffinityStartGoesOnInItsFirstFrame)
{
    wztest::PhaseRecorder phases;
    const CDoublesResult* r = Make({10, 0, 0, 0, 0}, {10, 0, 0, 0, 0});
    ASSERT_EQ(r->m_iChances, 0);
    ASSERT_GT(UntilState(r, DRESULT_CLOSING), 0);
    ASSERT_EQ(r->m_iShownGain, 0);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesResult", "affinity");
    ASSERT_FALSE(course.empty());
    EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"affinity", 1}));
}

// Each pending affinity chance reads the kind the result pages queued for it (a pair present
// here) and hands it to the bonus lottery, whose screen the page waits for; the chance then counts.
TEST_F(DoublesResultTest, AnAffinityChanceStartsTheQueuedPairChanceAndWaitsForItsLottery)
{
    bonuschancetest::Lottery lottery;
    lottery.DrawMoney(500);
    BonusChanceResult present{};
    present.entry.type = BONUSCHANCE_MONEY;
    present.entry.amount = 500;
    present.kind = 2;
    lottery.Ring().Add(&present, 0);
    Own().m_DoublesEval.LoveLevelUps = 1;
    wztest::PhaseRecorder phases;
    const CDoublesResult* r = Make({10, 0, 0, 0, 0}, {10, 0, 0, 0, 0});
    ASSERT_EQ(r->m_iChances, 1);
    ASSERT_GT(UntilState(r, 24), 0);
    EXPECT_EQ(r->m_iChanceKind, 2) << "the queued pair present's kind";
    ASSERT_GT(UntilState(r, 25, 400), 0);
    // The chance's notice at 300: 301 frames.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesResult", "affinity chance");
    ASSERT_FALSE(course.empty());
    EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"affinity chance", 301}));
    env.Step();
    ASSERT_EQ(BonusChance_IsNone(), 0) << "the lottery's screen runs";
    EXPECT_EQ(lottery.Ring().read, 1) << "the queued result taken";
    env.Step(30);
    EXPECT_EQ(r->m_Phase.Phase(), 25) << "the page waits for the lottery";
    EXPECT_EQ(r->m_iChances, 1);
    BonusChance_GetScreen()->Kill();
    env.Step(2);
    EXPECT_EQ(r->m_iChances, 0) << "the chance counted once its screen is gone";
    EXPECT_NE(r->m_Phase.Phase(), 25);
}

} // namespace
