// titleselect_test.cpp -- the title select panel frame by frame on the development banks with the
// title manager on test files: the tabs of the series, the equipped position and its marks, the
// enabled tabs, the grid's cells under a touch, the set button's states and what it equips, the
// end after the close, the mission title, the scrolling list (bounds, the equipped row far down,
// only the row coming into view rebound), texts printed as they stand, the progress digits
#include "screens/flow/titleselect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cgame.h"
#include "game/game.h"
#include "game/titles/titlecatalogue.h"
#include "game/titles/titles_testing.h"
#include "player/playerdata.h"
#include "screens/flow/flowscreens_testing.h"
#include "testing/screenkit.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/titleplatedata.h"

namespace {

// Every cell of the four boards holds a line of three levels: board b (1-4), cell k (0-23), level
// l has the id (b - 1) x 240 + 10 k + l. The other titles are one per family from 2000 (the
// families 208 and 209 are no titles), the first with a '%' in its comment.
int32_t LevelId(int32_t board, int32_t cell, int32_t level) { return (board - 1) * 240 + cell * 10 + level; }
int32_t OtherId(int32_t n)
{
    const int32_t id = 2000 + 10 * (n - 1);
    return id >= 2080 ? id + 20 : id;
}

std::string MainFile()
{
    std::string s = titletest::Const(1);
    for (int32_t b = 1; b <= 4; ++b) {
        for (int32_t k = 0; k < 24; ++k) {
            for (int32_t l = 1; l <= 3; ++l) {
                const std::string id = std::to_string(LevelId(b, k, l));
                s += titletest::Title(LevelId(b, k, l), "boardno=" + std::to_string(b) + " " + std::to_string(k + 1) +
                                                            "\nname=T" + id + "\nexname=LV" + id + "\nselprecom=EARN " +
                                                            id + "\n");
            }
        }
    }
    s += titletest::Title(649, "name=MISSION\n");
    return s;
}

std::string OtherFile(int32_t count, const std::string& firstComment = "100% SURE")
{
    std::string s = titletest::Const(1);
    for (int32_t n = 1; n <= count; ++n) {
        s += titletest::Title(OtherId(n),
                              "name=E" + std::to_string(n) + (n == 1 ? "\ncomment=" + firstComment : "") + "\n");
    }
    return s;
}

class TitleSelectTest : public ::testing::Test {
protected:
    TitleSelectTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddGradeBanks(&drive);
        wzdev::AddTitlePlateBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        env.UseTouchAreas(wzdev::GradeTouchGroups());
    }
    ~TitleSelectTest() override
    {
        TitleSelect_Delete();
        env.Step();
    }
    // The title manager on the files, a game whose own player owns the titles given and the first
    // others of the other titles, equipped with the title given.
    void Up(std::vector<int32_t> owned, int32_t others, int32_t equipped)
    {
        files.Write(titletest::kMain, MainFile());
        files.Write(titletest::kEtc2Shipped, OtherFile(others > 0 ? others : 1, firstComment));
        files.Create();
        env.UseGame(wztest::GameState{});
        player = Game_GetMyPlayerData();
        ASSERT_NE(player, nullptr);
        for (int32_t n = 1; n <= others; ++n) {
            owned.push_back(OtherId(n));
        }
        for (int32_t id : owned) {
            player->m_TitleLists.PutOwnedTitle(uint16_t(id));
        }
        player->SetNowTitle(equipped);
        TitleSelect_Create(env.Controller(), 3000);
        s = TitleSelect_Get();
        for (int n = 0; n < 60 && s->m_iSetUp == 0; ++n) {
            env.Step();
        }
        ASSERT_EQ(s->m_iSetUp, 1);
    }
    void Open()
    {
        TitleSelect_Open();
        env.Step();
    }
    // A touch at the middle of grid cell (visible row, column), held for a frame and released.
    void TouchCell(int32_t row, int32_t column)
    {
        env.Touch(236.0f + 193.0f * (float(column) + 0.5f), 300.0f + 43.125f * (float(row) + 0.5f));
        Tap();
    }
    void Tap()
    {
        for (int n = 0; n < 3; ++n) {
            env.Step();
        }
        env.Release();
        env.Step(2);
    }
    int Plays(const char* path) { return flowtest::Plays(env, path); }

    wztest::ScreenEnv env;
    titletest::Files files;
    CPlayerData* player = nullptr;
    CV2TitleSelect* s = nullptr;
    std::string firstComment = "100% SURE"; // the first other title's
};

TEST_F(TitleSelectTest, TheEquippedTitlesSeriesGivesTheTabAndItsPosition)
{
    struct Case {
        int32_t equipped;
        TitleSelectPos at;
    } cases[] = {
        {LevelId(4, 6, 1), {2, 0, 2}}, // series 3 -> tab 2, cell 6 = row 2, column 0
        {LevelId(2, 0, 2), {1, 0, 0}}, // series 1 -> tab 1
        {LevelId(1, 4, 2), {0, 0, 0}}, // series 0 is packed: its only owned line comes first
        {LevelId(3, 5, 1), {3, 2, 1}}, // series 2 -> tab 3
        {OtherId(3), {4, 2, 0}},       // the other titles, three to a row
        {0, {1, TITLESELECT_NONE, TITLESELECT_NONE}},
        {9999, {0, 0, 0}}, // found nowhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipped);
        TitleSelect_Delete();
        env.Step();
        Up({LevelId(4, 6, 1), LevelId(2, 0, 1), LevelId(2, 0, 2), LevelId(1, 4, 2), LevelId(3, 5, 1)}, 3, c.equipped);
        EXPECT_EQ(s->m_Equipped, c.at);
        EXPECT_EQ(s->m_iNothingEquipped, c.equipped == 0 ? 1 : 0);
        Open();
        EXPECT_EQ(s->m_iShownTab, c.at.tab);
        EXPECT_EQ(s->m_Cursor.tab, c.at.tab);
    }
}

TEST_F(TitleSelectTest, TabsWithoutOwnedTitlesCannotBeChosen)
{
    Up({LevelId(2, 0, 1)}, 0, LevelId(2, 0, 1));
    EXPECT_EQ(s->IsTabEnabled(0), 0) << "no level title of series 0";
    EXPECT_EQ(s->IsTabEnabled(4), 0) << "no other title";
    EXPECT_EQ(s->IsTabEnabled(2), 1);
    Open();
    s->SelectTab(4);
    EXPECT_EQ(s->m_iShownTab, 1);
    s->SelectTab(2);
    EXPECT_EQ(s->m_iShownTab, 2);
    EXPECT_EQ(s->m_iHint, 1) << "tab 2 holds no owned line: the hint";
    EXPECT_EQ(s->m_Cursor.column, TITLESELECT_NO_TITLE);
    EXPECT_EQ(s->m_iSetButtonState, 3);
}

TEST_F(TitleSelectTest, ATouchInTheGridMovesTheCursorAndTheSetButtonEquips)
{
    Up({LevelId(2, 0, 1), LevelId(2, 0, 2), LevelId(2, 1, 1), LevelId(4, 6, 1)}, 0, LevelId(4, 6, 1));
    Open();
    ASSERT_EQ(s->m_iShownTab, 2);
    EXPECT_EQ(s->m_iSetButtonState, 6) << "the cursor on the equipped title";
    s->SelectTab(1);
    ASSERT_EQ(s->m_iShownTab, 1);
    EXPECT_EQ(s->m_Cursor, (TitleSelectPos{1, 0, 0})) << "the first owned line";
    EXPECT_EQ(s->m_iSetButtonState, 2);
    env.Sounds().Clear();
    TouchCell(0, 1); // owned
    EXPECT_EQ(s->m_Cursor, (TitleSelectPos{1, 1, 0}));
    EXPECT_EQ(Plays("se/19_Sentaku_Touch.adx"), 1);
    TouchCell(5, 2); // a line not yet earned: the cursor rests on it, the set button disabled
    EXPECT_EQ(s->m_Cursor, (TitleSelectPos{1, 2, 5}));
    EXPECT_EQ(s->m_iSetButtonState, 3);
    EXPECT_STREQ(s->m_szCondition, ("EARN " + std::to_string(LevelId(2, 17, 1))).c_str()) << "its first level's";
    TouchCell(0, 1);
    env.Sounds().Clear();
    env.Touch(900, 690); // the set button
    Tap();
    EXPECT_EQ(s->m_iSetButtonState, 6);
    EXPECT_EQ(player->GetNowTitle(), LevelId(2, 1, 1));
    EXPECT_EQ(s->m_Equipped, (TitleSelectPos{1, 1, 0}));
    EXPECT_EQ(Plays("se/20_Kettei.adx"), 1);
    env.Touch(900, 690);
    Tap();
    EXPECT_EQ(Plays("se/20_Kettei.adx"), 1) << "state 6 ignores the button";
    // Reopened, the panel starts from the title just equipped.
    TitleSelect_Close();
    env.Step(3);
    Open();
    EXPECT_EQ(s->m_iShownTab, 1);
    EXPECT_EQ(s->m_Cursor, (TitleSelectPos{1, 1, 0}));
}

TEST_F(TitleSelectTest, ItEndsOnTheNinthUpdateAfterTheClose)
{
    Up({LevelId(2, 0, 1)}, 0, LevelId(2, 0, 1));
    EXPECT_EQ(TitleSelect_IsEnd(), 0);
    Open();
    TitleSelect_Close();
    for (int n = 1; n <= 8; ++n) {
        env.Step();
        EXPECT_EQ(TitleSelect_IsEnd(), 0) << n;
    }
    env.Step();
    EXPECT_EQ(TitleSelect_IsEnd(), 1);
    env.Step(5);
    EXPECT_EQ(TitleSelect_IsEnd(), 1);
    Open();
    EXPECT_EQ(TitleSelect_IsEnd(), 0);
}

// A bank that never comes (here: released before it was read) is given up after the limit with a
// log line: the panel reports its end without having shown, so its owner can delete it.
TEST_F(TitleSelectTest, ABankThatNeverComesIsGivenUpAfterTheLimit)
{
    TitleSelect_Create(env.Controller(), 3000);
    const flowtest::BankGivenUp up = flowtest::UntilBankGivenUp(
        env, "v2_titleselect", [] { return TitleSelect_IsEnd() != 0; }, 2000);
    EXPECT_EQ(up.frames, int(TITLESELECT_BANK_LIMIT_FRAMES) + 1);
    EXPECT_EQ(TitleSelect_Get()->m_iSetUp, 0);
    EXPECT_NE(up.log.find("[CV2TitleSelect] banks not loaded after 600 frames: closing"), std::string::npos) << up.log;
}

TEST_F(TitleSelectTest, TheMissionTitleIsListedAsNewInTab3)
{
    Up({LevelId(2, 0, 1)}, 0, LevelId(2, 0, 1));
    TitleSelect_SetMissionTitle();
    const TitleSelectSlot* slot = s->SlotAt(3, 3, 2);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->id, TITLESELECT_MISSION_TITLE);
    EXPECT_EQ(slot->owned, 1);
    EXPECT_EQ(slot->isNew, 1);
    EXPECT_EQ(s->m_iTabNew[3], 1);
    EXPECT_EQ(&s->m_Levels[2][11], slot) << "tab 3 shows series 2, slot 11";
}

TEST_F(TitleSelectTest, TheListScrollsWithinItsRowsAndRebindsOnlyTheRowComingIntoView)
{
    // 90 titles: the title manager counts 90 / 3 + 1 = 31 rows. The equipped title in list row 20.
    Up({}, 90, OtherId(3 * 20 + 1));
    EXPECT_EQ(s->m_iListRows, 31);
    EXPECT_EQ(s->m_Equipped, (TitleSelectPos{4, 0, 20}));
    Open();
    EXPECT_EQ(s->m_iScroll, 13) << "the equipped row shows as visible row 7";
    EXPECT_EQ(s->m_Cursor.row - s->m_iScroll, 7);
    // The cells of the list rows 13 ... 20: physical row = list row mod 8.
    for (int32_t listRow = 13; listRow <= 20; ++listRow) {
        EXPECT_EQ(s->m_Cells[(listRow % 8) * 3].m_pSlot, &s->m_List[listRow][0]) << listRow;
    }
    const TitleSelectSlot* keep = s->m_Cells[(14 % 8) * 3 + 1].m_pSlot;
    s->ScrollButton(1);
    EXPECT_EQ(s->m_iScroll, 14);
    EXPECT_EQ(s->m_Cells[(21 % 8) * 3].m_pSlot, &s->m_List[21][0]) << "the row that came into view";
    EXPECT_EQ(s->m_Cells[(14 % 8) * 3 + 1].m_pSlot, keep) << "a row still in view keeps its cell";
    // Held down to the end: the scroll stops at R - 8.
    for (int n = 0; n < 200; ++n) {
        s->ScrollButton(1);
    }
    EXPECT_EQ(s->m_iScroll, 23);
    env.Sounds().Clear();
    s->m_iScrollHeld = 0;
    s->ScrollButton(1);
    EXPECT_EQ(s->m_iScroll, 23);
    EXPECT_EQ(Plays("se/19_Sentaku_Touch.adx"), 0) << "a step beyond the bound is refused silently";
}

// The knob of the other titles' list stands on its track at the scroll's share of it, and a drag
// moves the list one row when the finger has gone more than 160 / R pixels from where the last
// row was taken, however far it went.
TEST_F(TitleSelectTest, TheKnobFollowsTheScrollAndADragTakesARowPast160OverR)
{
    Up({}, 90, OtherId(1)); // 31 rows (R); the equipped title in list row 0
    Open();
    ASSERT_EQ(s->m_iShownTab, 4);
    ASSERT_EQ(s->m_iScroll, 0);
    const float R = 31.0f, top = wzdev::kTitleSelectTrackTopY, x = wzdev::kTitleSelectTrackX;
    const float L = wzdev::kTitleSelectTrackEndY - top;
    const auto knobAt = [&](int32_t scroll) {
        SCOPED_TRACE(scroll);
        const float d = (L - L * 8.0f / R) * float(scroll) / (R - 8.0f);
        EXPECT_EQ(s->m_iScroll, scroll);
        EXPECT_NEAR(s->m_fGrab[0], x - 23.0f, 1e-3f);
        EXPECT_NEAR(s->m_fGrab[2], x + 23.0f, 1e-3f);
        EXPECT_NEAR(s->m_fGrab[1], top - 13.0f + d, 1e-3f);
        EXPECT_NEAR(s->m_fGrab[3], top + d + 8.0f / R * 189.0f + 13.0f, 1e-3f);
    };
    knobAt(0);
    for (int32_t n = 0; n < 23; ++n) {
        s->m_iScrollHeld = 0; // a fresh press each time
        s->ScrollButton(1);
    }
    knobAt(23); // R - 8, the knob at the track's end less its share
    s->m_iScrollHeld = 0;
    s->ScrollButton(0);
    knobAt(22);

    env.Sounds().Clear();
    const float y = (s->m_fGrab[1] + s->m_fGrab[3]) / 2.0f;
    env.Touch(x, y);
    for (int n = 0; n < 5 && !s->m_iDragging; ++n) {
        env.Step();
    }
    ASSERT_EQ(s->m_iDragging, 1);
    // Each move from the point before; 160 / R = 5.16 (a touch reads within a fifth of a pixel).
    struct Move {
        float dy;
        int32_t scroll;
    } moves[] = {{-4.5f, 22}, {-6.0f, 21}, {-10.5f, 21}, {-12.0f, 20}, {-100.0f, 19}, {-94.0f, 20}, {0.0f, 21}};
    for (const Move& m : moves) {
        env.MoveTouch(x, y + m.dy);
        env.Step(3);
        knobAt(m.scroll);
    }
    EXPECT_EQ(Plays("se/19_Sentaku_Touch.adx"), 0) << "a drag scrolls silently";
    env.Release();
    env.Step(2);
    EXPECT_EQ(s->m_iDragging, 0);
    knobAt(21);
}

TEST_F(TitleSelectTest, ListRowsAbove127SelectTheirOwnTitle)
{
    Up({}, 600, OtherId(3 * 150 + 3)); // 200 rows; the equipped title in list row 150, column 2
    EXPECT_EQ(s->m_iListRows, 200);
    EXPECT_EQ(s->m_Equipped, (TitleSelectPos{4, 2, 150}));
    Open();
    EXPECT_EQ(s->m_iScroll, 143);
    EXPECT_EQ(s->m_Cursor, (TitleSelectPos{4, 2, 150}));
    EXPECT_EQ(s->m_iSetButtonState, 6) << "the cursor lies on the equipped title";
    const TitleSelectSlot* slot = s->SlotAt(4, s->m_Cursor.row, s->m_Cursor.column);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->id, OtherId(3 * 150 + 3));
}

// The list's last row (199) touched and set: the cursor and the equipped position keep the row, so
// the player wears that row's title, and the reopened panel scrolls back to it.
TEST_F(TitleSelectTest, TheLastListRowTouchedAndSetEquipsItsOwnTitle)
{
    Up({LevelId(2, 0, 1)}, 600, LevelId(2, 0, 1));
    Open();
    s->SelectTab(4);
    ASSERT_EQ(s->m_iShownTab, 4);
    EXPECT_EQ(s->m_iScroll, 192) << "200 rows - 8";
    TouchCell(7, 2);
    EXPECT_EQ(s->m_Cursor, (TitleSelectPos{4, 2, 199}));
    EXPECT_EQ(s->m_iSetButtonState, 2);
    env.Touch(900, 690); // the set button
    Tap();
    EXPECT_EQ(player->GetNowTitle(), OtherId(600)) << "the list's 600th title: row 199, column 2";
    EXPECT_EQ(s->m_Equipped, (TitleSelectPos{4, 2, 199}));
    TitleSelect_Close();
    env.Step(10);
    Open();
    EXPECT_EQ(s->m_iShownTab, 4);
    EXPECT_EQ(s->m_iScroll, 192) << "the equipped row 199 in the last visible row";
    EXPECT_EQ(s->m_Cursor, (TitleSelectPos{4, 2, 199}));
    EXPECT_EQ(s->m_iSetButtonState, 6);
}

TEST_F(TitleSelectTest, ATitleTextIsPrintedAsItStands)
{
    Up({}, 3, OtherId(1));
    Open();
    env.Texts().Clear();
    env.Step();
    bool found = false;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        found = found || c.text == "100% SURE";
    }
    EXPECT_TRUE(found) << "the comment with its '%' as it stands";
    EXPECT_STREQ(s->m_szCondition, "100% SURE");
}

// The level list of the title at the cursor: an owned level-3 title names its line's three levels,
// the two below it darkened by 0.4 and smaller, the last in front (base - 10); a line not yet
// earned and the other titles' tab print no level name.
TEST_F(TitleSelectTest, TheLevelListNamesTheLinesLevelsUpToTheOneUnderTheCursor)
{
    Up({LevelId(2, 0, 1), LevelId(2, 0, 2), LevelId(2, 0, 3)}, 3, LevelId(2, 0, 3));
    Open();
    ASSERT_EQ(s->m_Cursor, (TitleSelectPos{1, 0, 0}));
    const auto levelPrints = [this] {
        env.Texts().Clear();
        env.Step();
        std::vector<FontPrintCall> out;
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.text.rfind("LV", 0) == 0 || c.text == " ") {
                out.push_back(c);
            }
        }
        return out;
    };
    struct Name {
        int32_t level;
        float r, g, b, scale;
        int32_t priority;
    } names[] = {
        {1, 0.5f, 0.6f, 0.5f, 16.0f / 28.0f * 0.5714f, 3000 - 6},
        {2, 0.5f, 0.5f, 0.6f, 16.0f / 28.0f * 0.5714f, 3000 - 6},
        {3, 1.0f, 0.9f, 0.9f, 18.0f / 28.0f * 0.6786f, 3000 - 10},
    };
    std::vector<FontPrintCall> prints = levelPrints();
    ASSERT_EQ(prints.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Name& n = names[i];
        EXPECT_EQ(prints[i].text, "LV" + std::to_string(LevelId(2, 0, n.level)));
        EXPECT_EQ(prints[i].font, 3);
        EXPECT_NEAR(prints[i].r, n.r, 1e-4f);
        EXPECT_NEAR(prints[i].g, n.g, 1e-4f);
        EXPECT_NEAR(prints[i].b, n.b, 1e-4f);
        EXPECT_NEAR(prints[i].sx, n.scale, 1e-4f);
        EXPECT_EQ(prints[i].priority, n.priority);
    }
    EXPECT_LT(prints[0].y, prints[2].y) << "from the first level down";
    TouchCell(5, 2); // a line not yet earned
    ASSERT_EQ(s->m_Cursor, (TitleSelectPos{1, 2, 5}));
    for (const FontPrintCall& c : levelPrints()) {
        EXPECT_EQ(c.text, " ") << "no names of a line not earned";
    }
    s->SelectTab(4);
    ASSERT_EQ(s->m_Cursor.tab, 4);
    EXPECT_TRUE(levelPrints().empty()) << "the other titles have no levels";
}

// A text longer than the condition's buffer is cut to its 255 bytes and still ends there.
TEST_F(TitleSelectTest, AConditionTextLongerThanItsBufferIsCut)
{
    firstComment = std::string(300, 'X');
    Up({}, 3, OtherId(1));
    Open();
    ASSERT_EQ(std::string(NickNameMgr_GetSelCom(OtherId(1))), firstComment) << "the file keeps the whole text";
    EXPECT_EQ(std::string(s->m_szCondition), std::string(255, 'X'));
}

TEST_F(TitleSelectTest, NewTitlesSoundOnceAnUpdateHoweverManyCellsAreNew)
{
    player = nullptr;
    files.Write(titletest::kMain, MainFile());
    files.Write(titletest::kEtc2Shipped, OtherFile(1));
    files.Create();
    env.UseGame(wztest::GameState{});
    CPlayerData* p = Game_GetMyPlayerData();
    for (int32_t cell : {0, 1, 2}) {
        p->m_TitleLists.PutOwnedTitle(uint16_t(LevelId(2, cell, 1)));
        p->SetTitleNewMark(1, cell / 3, cell % 3); // board 2 = series 1 = tab 1
    }
    p->SetNowTitle(LevelId(2, 0, 1));
    TitleSelect_Create(env.Controller(), 3000);
    s = TitleSelect_Get();
    for (int n = 0; n < 60 && s->m_iSetUp == 0; ++n) {
        env.Step();
    }
    EXPECT_EQ(s->m_iTabNew[1], 1);
    env.Sounds().Clear();
    Open();
    env.Step(3);
    EXPECT_EQ(Plays("se/431_new.adx"), 1) << "three new cells, the tab's new mark and the detail's icon: one sound";
    // The marks are cleared when the panel goes, for the tabs that were shown.
    TitleSelect_Delete();
    env.Step();
    EXPECT_EQ(p->IsTitleNewMark(1, 0, 0), 0);
}

// The training scene's shortcuts reach the panel: made with priority 3000, opened, closed, its end
// polled and deleted; without a game the panel shows sample titles with nothing equipped.
TEST_F(TitleSelectTest, TheTrainingShortcutsReachThePanel)
{
    EXPECT_EQ(Training_TitleSelectIsEnd(), 0) << "no panel";
    Training_TitleSelectCreate(env.Controller());
    s = TitleSelect_Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_iBasePriority, 3000);
    EXPECT_EQ(Training_TitleSelectIsReady(), 1);
    for (int n = 0; n < 60 && s->m_iSetUp == 0; ++n) {
        env.Step();
    }
    EXPECT_EQ(s->m_iListRows, 25) << "the sample list";
    EXPECT_EQ(s->m_iNothingEquipped, 1);
    EXPECT_EQ(s->m_iHint, 1);
    Training_TitleSelectOpen();
    EXPECT_EQ(s->m_iInputEnabled, 1);
    Training_TitleSelectClose();
    env.Step(9);
    EXPECT_EQ(Training_TitleSelectIsEnd(), 1);
    Training_TitleSelectDelete();
    EXPECT_EQ(TitleSelect_Get(), nullptr);
    env.Step();
}

TEST(TitleSelectProgress, DigitsByKindWithTheirCaps)
{
    struct Case {
        int32_t kind, value;
        std::vector<std::pair<int32_t, int32_t>> digits;
    } cases[] = {
        {3, 1234567, {{3, 9}, {4, 9}, {5, 9}}},   // capped at 999
        {5, 5, {{3, 5}, {4, 0}, {5, 0}, {6, 0}}}, // percent: at most two leading zeros dropped
        {0, 0, {{3, 0}}},                         // points
        {0, -1, {{3, 0}}},                        // no progress shows 0
        {4, 150, {{3, 9}, {4, 9}}},               // level capped at 99
        {6, 7, {{3, 7}, {4, 0}, {5, 0}}},         // rank: three digit clips
        {1, 12345, {{3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}}},
    };
    for (const Case& c : cases) {
        TitleSelectDigit d[6];
        const int32_t n = TitleSelect_ProgressDigits(c.kind, c.value, d);
        std::vector<std::pair<int32_t, int32_t>> got;
        for (int32_t i = 0; i < n; ++i) {
            got.emplace_back(d[i].clip, d[i].frame);
        }
        EXPECT_EQ(got, c.digits) << c.kind << " " << c.value;
    }
    EXPECT_EQ(TitleSelect_ProgressKind("連続正解"), 3);
    EXPECT_EQ(TitleSelect_ProgressKind("回"), 2);
    EXPECT_EQ(TitleSelect_ProgressKind("人"), 7);
    EXPECT_EQ(TitleSelect_ProgressKind(""), 0);
}

} // namespace
