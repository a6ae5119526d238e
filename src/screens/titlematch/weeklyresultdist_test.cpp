// weeklyresultdist_test.cpp -- the distribution notice of a closed week frame by frame: the top-ten
// bonus, rate and borders of the class, the request with its own sector, the graph and the
// borders around the power, failures and empty answers, the top-ten message with its voice and
// box, the texts, and the end
#include "screens/titlematch/weeklyresultdist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/misc/text.h"
#include "game/cgame.h"
#include "gameparam/gameparam.h"
#include "netcmd/weeklysector_testing.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "testing/screenkit.h"
#include "tools/devdata/prorankingdata.h"

namespace {

class WeeklyResultDistTest : public ::testing::Test {
protected:
    WeeklyResultDistTest()
    {
        wzbank::Drive drive;
        wzdev::AddProRankingBanks(&drive);
        env.UseBanks(drive);
        m_saved = g_pGameParam;
        g_pGameParam = &m_params;
        const int32_t percents[4] = {60, 40, 20, 5}, rates[4] = {11, 12, 13, 15};
        for (int32_t n = 0; n < 4; ++n) {
            m_params.CProBonusKeisu_Tbl[0][n] = percents[n];
            m_params.CProBonusKeisu_Tbl[1][n] = rates[n];
        }
        for (int32_t c = 0; c < 6; ++c) {
            m_params.ProRankBonusPow_Tbl[c][0] = 100 + c; // positions 2-10
            m_params.ProRankBonusPow_Tbl[c][1] = 200 + c; // position 1
        }
        wztest::WriteFile(env.Root().Host(SYSDIALOG_DELIVERED_INI),
                          "[Const]\nversion = 1\ntouchskipmin = 20\n"
                          "[1_090]\nselect = 2\ntime = 15\nmessage = mvp\n"
                          "[1_091]\nselect = 2\ntime = 15\nmessage = top ten\n"
                          "[1_093]\nselect = 2\ntime = 15\nmessage = bonus\n");
        SysDiaMgr_Create();
        env.UseGame();
        Me().m_ICCardData.m_PlayerStatus.RankV3 = 45;
    }
    ~WeeklyResultDistTest() override
    {
        WeeklyResultDist_Kill();
        env.Step();
        SysDiaMgr_Delete();
        g_pGameParam = m_saved;
    }
    static CPlayerData& Me() { return *Game_GetMyPlayerData(); }
    static CWeeklyResultDist& D() { return *WeeklyResultDist_Get(); }
    void Create(int32_t rankingId, int32_t power, int32_t position, int32_t percentile)
    {
        WeeklyResultDist_Create(env.Controller(), rankingId, 12, power, position, 500, 1234, percentile, 20260105,
                                20260111);
    }
    // Players in sectors 0-59, the borders of 5, 20, 40 and 60 percent at 2000, 1500, 900 and 800
    // and one of 33 percent (not the class's) at 1100.
    static weeklysectortest::Answer Answer()
    {
        weeklysectortest::Answer a;

        for (int32_t i = 0; i < 60; ++i) {
            a.counts[i] = 1 + i % 9;
        }
        const WeeklySectorBorder borders[] = {{1, 1, 3000}, {2, 5, 2000}, {2, 20, 1500},
                                              {2, 40, 900}, {2, 60, 800}, {2, 33, 1100}};
        for (size_t i = 0; i < std::size(borders); ++i) {
            a.borders[i] = borders[i];
        }
        return a;
    }
    int StepUntilState(int32_t state, int limit = 2000)
    {
        int n = 0;
        while (WeeklyResultDist_Get() != nullptr && D().m_Phase.Phase() != state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    GameParam m_params;
    GameParam* m_saved = nullptr;
};

TEST_F(WeeklyResultDistTest, TheTopTenBonusTheRateAndTheBordersOfTheClass)
{
    struct Case {
        int32_t rankingId, position, percentile, rank;
        int32_t bonus, rate, reached, missed;
    };
    const Case cases[] = {
        {1202, 1, 3, 45, 202, 15, 5, 0},   // the first place, inside the 5 percent (C table: class 2 reads it too)
        {1203, 7, 15, 45, 103, 13, 20, 5}, // the 5 percent missed, the 20 percent reached
        {1200, 11, 70, 45, 0, 10, 0, 60},  // no border reached: the largest looked at
        {1209, 3, 3, 45, 105, 15, 5, 0},   // a class above 5 takes row 5 for the bonus
        {1299, 2, 3, 45, 105, 10, 0, 0},   // no class: no table, no border
        {1200, 1, 3, 39, 0, 15, 5, 0},     // below the pro ranks: no bonus
    };
    m_params.BProBonusKeisu_Tbl[0][0] = 0; // the other classes' tables left empty
    for (const Case& c : cases) {
        Me().m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.rank);
        // Classes 1-5 have their own tables: give them the C table's rows.
        for (int32_t n = 0; n < 10; ++n) {
            for (int32_t row = 0; row < 2; ++row) {
                m_params.AProBonusKeisu_Tbl[row][n] = m_params.CProBonusKeisu_Tbl[row][n];
                m_params.SProBonusKeisu_Tbl[row][n] = m_params.CProBonusKeisu_Tbl[row][n];
            }
        }
        Create(c.rankingId, 1000, c.position, c.percentile);
        EXPECT_EQ(D().m_iTopTenBonus, c.bonus) << c.rankingId << " " << c.position;
        EXPECT_EQ(D().m_iRate, c.rate) << c.rankingId << " " << c.position;
        EXPECT_EQ(D().m_iReachedBorder, c.reached) << c.rankingId << " " << c.position;
        EXPECT_EQ(D().m_iMissedBorder, c.missed) << c.rankingId << " " << c.position;
        WeeklyResultDist_Kill();
        env.Step();
    }
}

TEST_F(WeeklyResultDistTest, TheRequestSendsItsOwnSectorAsThePowerGivesIt)
{
    for (const auto& [power, sector] : {std::pair{1000, 20}, std::pair{19999, 399}, std::pair{30000, 600}}) {
        Create(1200, power, 20, 30);
        const WeeklySectorRecord& r = WeeklySectorReq::Shared();
        EXPECT_EQ(r.Word1, 1200);
        EXPECT_EQ(r.First, 0);
        EXPECT_EQ(r.Last, 399);
        EXPECT_EQ(r.Word4, sector) << power;
        WeeklyResultDist_Kill();
        env.Step();
    }
}

TEST_F(WeeklyResultDistTest, TheGraphAndTheBordersAroundThePower)
{
    Create(1200, 1000, 20, 30);
    weeklysectortest::Give(Answer());
    StepUntilState(WDIST_SHOW);
    ASSERT_EQ(D().m_Phase.Phase(), WDIST_SHOW);
    EXPECT_EQ(D().m_iMessage, WDIST_MSG_GRAPH);
    EXPECT_EQ(D().m_iLastSector, 59);
    EXPECT_EQ(D().m_iMaxCount, 9);
    for (int32_t i : {0, 17, 59}) {
        EXPECT_EQ(D().m_aGraph[i][0], float(int32_t(float(i) / 59.0f * 484.0f) + 389)) << i;
        EXPECT_EQ(D().m_aGraph[i][1], float(445 - int32_t(float(1 + i % 9) / 9.0f * 89.0f))) << i;
    }
    // 900 (40%) is the nearest of the class's borders below 1000, 1500 (20%) the nearest above;
    // 33% is not a border of the class.
    EXPECT_EQ(D().m_Lower.percent, 40);
    EXPECT_EQ(D().m_Lower.power, 900);
    EXPECT_EQ(D().m_Upper.percent, 20);
    EXPECT_EQ(D().m_Upper.power, 1500);
}

TEST_F(WeeklyResultDistTest, FailuresAndEmptyAnswersShowTheirNotice)
{
    struct Case {
        const char* name;
        int32_t countCount;
        bool empty, fail, silent;
        int32_t message;
    };
    const Case cases[] = {
        {"failed", 400, false, true, false, WDIST_MSG_FAILED},
        {"399 counts: refused", 399, false, false, false, WDIST_MSG_FAILED},
        {"nobody above sector 0", 400, true, false, false, WDIST_MSG_EMPTY},
        {"no answer in 3600 frames", 400, false, false, true, WDIST_MSG_FAILED},
    };
    for (const Case& c : cases) {
        Create(1200, 1000, 20, 30);
        weeklysectortest::Answer a = Answer();
        a.sectors = c.countCount;
        if (c.empty) {
            for (int32_t& n : a.counts) {
                n = 0;
            }
            a.counts[0] = 4;
        }
        if (c.fail) {
            weeklysectortest::Fail();
        } else if (!c.silent) {
            weeklysectortest::Give(a);
        }
        const int frames = StepUntilState(WDIST_SHOW, 4000);
        EXPECT_EQ(D().m_iMessage, c.message) << c.name;
        if (c.silent) {
            EXPECT_GT(frames, 3600) << c.name;
        }
        env.Texts().Clear();
        env.Step(40); // the window is open
        bool notice = false;
        for (const FontPrintCall& p : env.Texts().Prints()) {
            notice = notice ||
                     p.text == (c.message == WDIST_MSG_EMPTY ? "現在表示できる\n成績分布はありません"
                                                             : "通信障害のため成績分布データを\n取得できませんでした");
        }
        EXPECT_TRUE(notice) << c.name;
        WeeklyResultDist_Kill();
        env.Step();
    }
}

TEST_F(WeeklyResultDistTest, TheTopTenMessageItsVoiceAndItsBox)
{
    struct Case {
        int32_t position, licence, box;
        const char* voice;
    };
    const Case cases[] = {
        {1, 0, 93, "system_mirk/800000068.adx"},
        {1, 2, 90, "system_mirk/800000068.adx"},
        {4, 2, 91, "system_mirk/800000070.adx"},
        {11, 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        Me().m_ICCardData.m_PlayerStatus.Licence = uint8_t(c.licence);
        Me().m_iLicenceAtStart = c.licence;
        env.Sounds().Clear();
        env.Dialogs().Clear();
        if (c.box != 0) {
            env.AnswerDialog(1, c.box, 0, 5);
        }
        Create(1200, 1000, c.position, 30);
        EXPECT_EQ(D().m_bLicence, c.licence > 1 ? 1 : 0);
        weeklysectortest::Give(Answer());
        StepUntilState(WDIST_BONUS);
        EXPECT_EQ(D().m_fTopTenCountdown, c.box != 0 ? 220.0f : 0.0f) << c.position;
        int frames = 0;
        while (WeeklyResultDist_Get() != nullptr && frames < 3000) {
            env.Step();
            ++frames;
        }
        EXPECT_TRUE(WeeklyResultDist_IsEnd()) << c.position << " ends by itself";
        std::vector<int32_t> boxes;
        for (const SysDialogCall& d : env.Dialogs().Calls()) {
            if (d.number >= 90 && d.number <= 93) {
                boxes.push_back(d.number);
            }
        }
        EXPECT_EQ(boxes, c.box != 0 ? std::vector<int32_t>{c.box} : std::vector<int32_t>{}) << c.position;
        int voices = 0, fanfares = 0;
        for (const SoundPlayCall& s : env.Sounds().Calls()) {
            voices += c.voice != nullptr && s.path == c.voice && s.row == 3;
            fanfares += s.path == "se/Extra_Shoukaku.adx" && s.column == 245;
        }
        EXPECT_EQ(voices, c.voice != nullptr ? 1 : 0) << c.position;
        EXPECT_EQ(fanfares, c.voice != nullptr ? 1 : 0) << c.position;
        EXPECT_EQ(DataBankMgr_IsLoaded("proranking_weeklyresult"), 0);
    }
}

// Outside the top ten, by the frames the player hears: the window opens, more than 90 frames later
// the bonus messages come (their border cue 16 frames after), more than 600 frames later the
// notice slides out and more than 30 frames after that it is gone.
TEST_F(WeeklyResultDistTest, TheWindowHoldsNinetyFramesTheBonusSixHundredAndTheCloseThirty)
{
    Create(1200, 1000, 11, 30);
    weeklysectortest::Give(Answer());
    env.Sounds().Clear();
    const char* const kCues[] = {"se/yoro_window.adx", "se/412_results.adx", "se/slide_out.adx"};
    int heard[3] = {-1, -1, -1}, gone = -1;
    for (int frame = 0; frame < 2000 && gone < 0; ++frame) {
        env.Step();
        for (int k = 0; k < 3; ++k) {
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                if (heard[k] < 0 && c.path == kCues[k]) {
                    heard[k] = frame;
                }
            }
        }
        if (WeeklyResultDist_Get() == nullptr) {
            gone = frame;
        }
    }
    ASSERT_GE(heard[0], 0);
    EXPECT_EQ(heard[1] - heard[0], 91 + 16) << "the reached border's cue";
    EXPECT_EQ(heard[2] - heard[0], 91 + 601) << "no top ten: no box, the slide-out at once";
    EXPECT_EQ(gone - heard[2], 31);
}

// The same notice's phases from the window: more than 90 frames shown, more than 600 for the bonus,
// no box outside the top ten (the close entered as the box's phase is), and the notice gone more
// than 30 frames into the close.
TEST_F(WeeklyResultDistTest, ThePhasesFromTheWindowHoldTheirFramesToTheEnd)
{
    wztest::PhaseRecorder phases;
    Create(1200, 1000, 11, 30);
    weeklysectortest::Give(Answer());
    ASSERT_LT(StepUntilState(WDIST_CLOSE, 3000), 3000);
    int close = 0;
    for (; WeeklyResultDist_Get() != nullptr && close < 100; ++close) {
        env.Step();
    }
    EXPECT_EQ(close, 30 + 1);
    const wztest::PhaseCourse want = {{"show", 90 + 1}, {"bonus", 600 + 1}, {"top ten", 0}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CWeeklyResultDist", "show"), want);
}

TEST_F(WeeklyResultDistTest, TheWeekAndTheRatioInFullWidth)
{
    Create(1200, 12345, 20, 30);
    weeklysectortest::Give(Answer());
    StepUntilState(WDIST_SHOW);
    env.Texts().Clear();
    env.Step(5);
    char date[128];
    WzMisc::ToFullWidth("2026/1/5 ～ 2026/1/11", date, sizeof date, 0);
    bool week = false, ratio = false;
    for (const FontPrintCall& p : env.Texts().Prints()) {
        week = week || p.text == date;
        ratio = ratio || p.text == " 12.34％";
    }
    EXPECT_TRUE(week);
    EXPECT_TRUE(ratio);
}

} // namespace
