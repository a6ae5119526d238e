// rankingrow_test.cpp -- the ranking rows on the development bank, frame by frame: the digit
// places (rate always three, power only from grade 40, the others without leading zeros), the
// grade written back, the arrow frames, the start delays, enter-hold-leave, and the texts
#include "screens/ranking/rankingrow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "player/eventdata.h"
#include "render/sprites/spritegroup.h"
#include "resource/databank.h"
#include "screens/ranking/ranking_testing.h"
#include "screens/ranking/rankingsprites.h"
#include "testing/screenkit.h"
#include "tools/devdata/rankingdata.h"

namespace {

using ranking::RankingEntry;
using Places = std::map<int32_t, int32_t>;

// A screen that owns one list: the base sprite and ten rows, updated and drawn each frame.
class ListHost : public PnTask {
public:
    explicit ListHost(PnTask* parent) : PnTask(parent)
    {
        Ranking_SetupSprite(&m_Base, "Genre_Base", 3040);
        SetSpriteClipFrame(&m_Base, 0, 0);
        for (int32_t i = 0; i < 10; ++i) {
            m_Entries[i].Reset(i);
        }
    }
    void Update() override
    {
        for (CRankingRow& r : m_Rows) {
            r.Update();
        }
    }
    void Draw() override
    {
        for (CRankingRow& r : m_Rows) {
            r.Draw();
        }
    }
    CSprite m_Base;
    RankingEntry m_Entries[10];
    CRankingRow m_Rows[10];
};

class RankingRows : public ::testing::Test {
protected:
    RankingRows()
    {
        wzbank::Drive drive;
        wzdev::AddRankingBanks(&drive);
        env.UseBanks(drive);
        DataBankMgr_ReqLoad(RANKING_BANK, 0, 0);
        for (int n = 0; n < 20 && !DataBankMgr_IsLoaded(RANKING_BANK); ++n) {
            env.Step();
        }
        host = new ListHost(env.Controller());
    }
    RankingEntry& Entry(int32_t i) { return host->m_Entries[i]; }
    wztest::ScreenEnv env;
    ranktest::DigitRecorder digits;
    ListHost* host = nullptr;
};

TEST_F(RankingRows, DigitPlacesGradeAndArrow)
{
    ASSERT_EQ(DataBankMgr_IsLoaded(RANKING_BANK), 1);
    const struct {
        int32_t rate, grade, power, points, last;
        Places ratePlaces, pointPlaces, powerPlaces;
        int32_t storedGrade, powerShown, arrow;
    } cases[] = {
        // position 4 (rank 5) throughout
        {0,
         39,
         123456,
         7,
         7,
         {{0, 0}, {1, 0}, {2, 0}},
         {{0, 7}},
         {{0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}},
         39,
         0,
         1},
        {10000, 40, 0, 10, 3, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}, {{0, 0}, {1, 1}}, {{0, 0}}, 40, 1, 2},
        {12345,
         55,
         5,
         99999,
         5,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}},
         {{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}},
         {{0, 5}},
         50,
         1,
         3},
        {5, -3, 10, 0, 0, {{0, 5}, {1, 0}, {2, 0}}, {{0, 0}}, {{0, 0}, {1, 1}}, 0, 0, 0},
        {1000, 0, 0, 0, 11, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}, {{0, 0}}, {{0, 0}}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        RankingEntry& e = Entry(4);
        e.m_iGetPtRate = c.rate;
        e.m_iRank = c.grade;
        e.m_iPower = c.power;
        e.m_iMaxPt = c.points;
        e.m_iLastPos = c.last;
        CRankingRow& row = host->m_Rows[4];
        digits.Clear();
        row.Init(&e, &host->m_Base, 0, RANKINGROW_GENRE);
        EXPECT_EQ(digits.Of(&row.m_Rate), c.ratePlaces) << c.rate;
        EXPECT_EQ(digits.Of(&row.m_Points), c.pointPlaces) << c.points;
        EXPECT_EQ(digits.Of(&row.m_Power), c.powerPlaces) << c.power;
        EXPECT_EQ(e.m_iRank, c.storedGrade);
        EXPECT_EQ(digits.Of(&row.m_Grade), (Places{{0, c.storedGrade}}));
        EXPECT_EQ(row.m_Power.IsVisible(), c.powerShown);
        EXPECT_EQ(digits.Of(&row.m_Arrow), (Places{{0, c.arrow}})) << c.last;
    }
}

TEST(RankingRowRules, ArrowFramesAndStartDelays)
{
    // (previous rank, position) -> frame
    const int32_t arrows[][3] = {{0, 4, 0}, {11, 4, 0}, {7, 4, 1}, {3, 4, 2}, {5, 4, 3}, {-1, 0, 0}, {10, 9, 3}};
    for (const auto& a : arrows) {
        EXPECT_EQ(RankingRow_ArrowFrame(a[0], a[1]), a[2]) << a[0] << " at " << a[1];
    }
    EXPECT_FLOAT_EQ(RankingRow_StartDelay(0), 140.4f);
    EXPECT_FLOAT_EQ(RankingRow_StartDelay(1), 48.0f);
    EXPECT_FLOAT_EQ(RankingRow_StartDelay(9), 0.0f);
    EXPECT_FLOAT_EQ(RankingRow_StartDelay(10), 54.0f);
    EXPECT_FLOAT_EQ(RankingRow_StartDelay(13), 36.0f);
}

TEST_F(RankingRows, TheEventStyleShowsFloorsAndTheirArea)
{
    for (int32_t floor : {0, 7, 150}) {
        RankingEntry& e = Entry(2);
        e.m_iMaxPt = floor;
        digits.Clear();
        host->m_Rows[2].Init(&e, &host->m_Base, 1, RANKINGROW_EVENT);
        Places expected = {{0, floor % 10}};
        if (floor >= 10) {
            expected[1] = floor / 10 % 10;
        }
        if (floor >= 100) {
            expected[2] = floor / 100;
        }
        EXPECT_EQ(digits.Of(&host->m_Rows[2].m_Floor), expected) << floor;
        EXPECT_EQ(digits.Of(&host->m_Rows[2].m_Area), (Places{{0, EventFloor_GetArea(floor - 1)}})) << floor;
    }
    // Its plate carries the rank on clip 5; the genre style's on clip 3.
    digits.Clear();
    host->m_Rows[2].Init(&Entry(2), &host->m_Base, 0, RANKINGROW_EVENT);
    EXPECT_EQ(digits.Of(&host->m_Rows[2].m_Plate).count(5), 1u);
    EXPECT_EQ(digits.Of(&host->m_Rows[2].m_Plate).at(5), 3);
}

// What element k + 1 of a development digit sprite shows (tools/devdata/quizscreendata.h): the
// digit d in cell d of the sheet's 4 x 4 grid, on its texture; -1 for a place never evaluated.
int32_t ShownDigit(const CSprite& s, int32_t place)
{
    const SpriteElementState* e = s.GetElementState(place + 1);
    if (e == nullptr || e->texture != 0) {
        return -1;
    }
    return int32_t(e->cell.ua * 4.0f + 0.5f) + 4 * int32_t(e->cell.va * 4.0f + 0.5f);
}

// A row pointed at the next page's entry after an empty one (floors 0, power 0: their units place
// written last at clip 0, frame 0) shows every place of the new figures, units included.
TEST_F(RankingRows, ARowPointedAtAnotherEntryShowsItsUnitsPlaces)
{
    RankingEntry& empty = Entry(2);
    host->m_Rows[2].Init(&empty, &host->m_Base, 1, RANKINGROW_EVENT);
    env.Step();
    struct Case {
        int32_t floor, power;
    };
    for (const Case c : {Case{200, 700}, Case{7, 30}}) {
        RankingEntry& e = Entry(3);
        e.m_iMaxPt = c.floor;
        e.m_iPower = c.power;
        e.m_iRank = 45;
        host->m_Rows[2].SetEntry(&e);
        env.Step();
        const CRankingRow& row = host->m_Rows[2];
        for (int32_t k = 0, v = c.floor; k == 0 || v > 0; ++k, v /= 10) {
            EXPECT_EQ(ShownDigit(row.m_Floor, k), v % 10) << c.floor << " place " << k;
        }
        for (int32_t k = 0, v = c.power; k == 0 || v > 0; ++k, v /= 10) {
            EXPECT_EQ(ShownDigit(row.m_Power, k), v % 10) << c.power << " place " << k;
        }
        host->m_Rows[2].SetEntry(&empty);
        env.Step();
    }
}

TEST_F(RankingRows, EnterHoldLeaveFrameByFrame)
{
    for (int32_t i = 0; i < 10; ++i) {
        host->m_Rows[i].Init(&Entry(i), &host->m_Base, 0, RANKINGROW_GENRE);
    }
    const int32_t enterFrames = host->m_Rows[9].m_Plate.GetClipLength();
    ASSERT_GT(enterFrames, 0);
    // Row 9 starts at once, row 1 after 48 frames, the top row after 140.4.
    int32_t held[10] = {};
    for (int32_t frame = 1; frame <= 200; ++frame) {
        env.Step();
        for (int32_t i = 0; i < 10; ++i) {
            if (held[i] == 0 && host->m_Rows[i].m_Phase.Phase() == RANKINGROW_HOLDING) {
                held[i] = frame;
            }
        }
    }
    EXPECT_EQ(held[9], enterFrames);
    EXPECT_EQ(held[1], 48 + enterFrames);
    EXPECT_EQ(held[0], 141 + enterFrames);
    // The leave: done once the leave clip has played; the done flag stays 0 before.
    host->m_Rows[0].Leave();
    env.Step();
    EXPECT_EQ(host->m_Rows[0].m_Phase.Phase(), RANKINGROW_LEAVING);
    int frames = 1;
    while (!host->m_Rows[0].m_iDone && frames < 100) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(host->m_Rows[0].m_iDone, 1);
    EXPECT_EQ(frames, host->m_Rows[0].m_Plate.GetClipLength() + 1);
}

// The course of one row's plate (each row of the list is a part of its own), by the rows' names.
wztest::PhaseCourse RowCourse(const wztest::PhaseRecorder& phases, const CRankingRow& row)
{
    wztest::PhaseCourse course;
    for (const PhaseTraceCall& call : phases.Calls()) {
        if (call.task == &row && call.within == nullptr && call.left != kNoPhase) {
            course.emplace_back(call.leftName, int32_t(call.leftFrames));
        }
    }
    return course;
}

// Each row enters after its start delay (the lowest row at once, the next above 6 frames later, the
// top entry after 140.4) and its enter clip, holds until it is asked to leave, then leaves.
TEST_F(RankingRows, EachRowEntersAfterItsDelayHoldsUntilAskedAndLeaves)
{
    wztest::PhaseRecorder phases;
    for (int32_t i = 0; i < 10; ++i) {
        host->m_Rows[i].Init(&Entry(i), &host->m_Base, 0, RANKINGROW_GENRE);
    }
    const int32_t enter = host->m_Rows[0].m_Plate.GetClipLength();
    env.Step(250);
    for (CRankingRow& row : host->m_Rows) {
        row.Leave();
    }
    env.Step(3);
    const struct {
        int32_t row;
        int32_t entering;
    } kCases[] = {{9, 0}, {8, 6}, {1, 48}, {0, 141}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.row);
        const wztest::PhaseCourse want = {{"entering", c.entering + enter}, {"holding", 251 - c.entering - enter}};
        EXPECT_EQ(RowCourse(phases, host->m_Rows[c.row]), want);
    }
}

TEST_F(RankingRows, TextsArePlainAndARowWithoutEntryDrawsNothing)
{
    strcpy(Entry(3).m_szName, "%s");
    strcpy(Entry(3).m_szPlace, "%d%n");
    Entry(3).m_iRank = 45;
    host->m_Rows[3].Init(&Entry(3), &host->m_Base, 1, RANKINGROW_SP_GENRE);
    env.Texts().Clear();
    env.Sprites().Clear();
    env.Step();
    std::vector<std::string> texts;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        texts.push_back(c.text);
        EXPECT_EQ(c.priority, 2988);
        EXPECT_EQ(c.font, 1);
        EXPECT_EQ(c.hAlign, 1);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"%s", "%d%n"}));
    EXPECT_EQ(env.Texts().Prints()[1].sx, 0.75f);
    // Plate, rate, grade, points, power (grade 45), no arrow (hidden).
    int32_t drawn = 0;
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        EXPECT_EQ(c.layer, 61);
        drawn += c.sprite == &host->m_Rows[3].m_Arrow ? 100 : 1;
    }
    EXPECT_EQ(drawn, 5);

    // A row never given an entry: nothing drawn, never done.
    CRankingRow empty;
    empty.Update();
    env.Sprites().Clear();
    empty.Draw();
    EXPECT_TRUE(env.Sprites().Calls().empty());
    EXPECT_EQ(empty.m_iDone, 0);
}

// The sprite layout table's ranking rows find every animation they name in the bank.
TEST_F(RankingRows, TheLayoutRowsFindTheirAnimations)
{
    for (int32_t layout : {141, 142, 143}) {
        CSpriteGroup group;
        group.Create(layout);
        for (int32_t i = 0; i < SpriteGroup_GetRow(layout)->count; ++i) {
            EXPECT_NE(group.GetSprite(i)->GetAnimation(), nullptr) << layout << " " << i;
            EXPECT_EQ(group.GetSprite(i)->IsVisible(), 0);
        }
        group.Release();
    }
}

} // namespace
