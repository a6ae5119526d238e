// costumeselect_test.cpp -- the costume select's pages on a small catalogue: the list rows and the
// thumbnail window (none before item 0 at the first row), the thumb with nothing to scroll, the
// lists filled from possession and sex, a chosen costume or colour written into seat 0's record and
// the own card image with its colour rules, the colour tabs' enable flags, the screen's pages
#include "displays/chara/costumeselect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "anim/core/track.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/costumeselectdata.h"

namespace {

using costumetest::Part;

// Twelve male costumes 1000-1011 (1003 and 1004 fixed in colour, default colour 7 and 9), one
// female costume 1020; heads 5000 (free colour) and 5001 (fixed); hands 6000, 6001 (fixed).
std::string Catalogue()
{
    std::string text = costumetest::Const(1);
    for (int32_t i = 0; i < 12; ++i) {
        const std::string colour = i == 3   ? "fix_color=1\ndefault_color=7\n"
                                   : i == 4 ? "fix_color=1\ndefault_color=9\n"
                                            : "default_color=2\n";
        char section[16];
        snprintf(section, sizeof(section), "Costume-%04d", i);
        text += Part(section, 1000 + i, 0, 1 + i % 8, i, 0, colour + "newflag_id=" + std::to_string(i) + "\n");
    }
    text += Part("Costume-0012", 1020, 1, 1, 0, 0);
    text += Part("Head-0000", 5000, -1, 0, 0, 0);
    text += Part("Head-0001", 5001, -1, 1, 0, 0, "fix_color=1\ndefault_color=3\n");
    text += Part("Hand-0000", 6000, -1, 0, 0, 0);
    text += Part("Hand-0001", 6001, -1, 1, 0, 0, "fix_color=1\ndefault_color=4\n");
    text += Part("Glass-0000", 7000, -1, 0, 0, 0);
    // Accessories: none (2000) and the development data's star (2005) with its training scene.
    text +=
        costumetest::Section("AccessoryOutput-0000", "id=1\n") + costumetest::Section("AccessoryOutput-0001", "id=2\n");
    text += costumetest::Section("Accessory-0000", "id=2000\nsex=-1\nabefilename=acc_none\nm0_id=1\n");
    text += costumetest::Section("Accessory-0001", std::string("id=2005\nsex=-1\nabefilename=") +
                                                       wzdev::kCharaPreviewAccessory + "\nm0_id=2\n");
    return text + costumetest::Guard();
}

class CostumeSelectPages : public testing::Test {
protected:
    void SetUp() override
    {
        files.Delivered(Catalogue());
        files.Create();
        env.UseGame();
        ChrMgr_Create(env.Controller());
    }
    void TearDown() override
    {
        CostumeSelect_Delete();
        env.Step();
        ChrMgr_ClearAll();
    }
    // Seat 0 wears costume id (male), head 5000, hand 6000, colours as given.
    void Wear(int32_t costume, uint8_t costumeColour = 2, uint8_t headColour = 2)
    {
        CICCardChrData r = {};
        ChrCosMgr_GetDefaultChrData(0, &r);
        r.Sex = 0;
        ChrCosMgr_SetChrDataCostume(ChrCosMgr_GetCostumeIndex(costume), &r);
        ChrCosMgr_SetChrDataHead(ChrCosMgr_GetHeadIndex(5000), &r);
        ChrCosMgr_SetChrDataHand(ChrCosMgr_GetHandIndex(6000), &r);
        r.CostumeColor = costumeColour;
        r.HeadColor = headColour;
        ChrMgr_SetCustomData(0, &r);
    }
    static CICCardChrData Card()
    {
        CICCardChrData r = {};
        EXPECT_EQ(ICCardChrData_Get(0, &r), 1);
        return r;
    }
    static void Own(int32_t kind, int32_t first, int32_t n)
    {
        for (int32_t id = first; id < first + n; ++id) {
            ChrCosMgr_SetItemPossess(kind, id);
        }
    }
    CCostumeSelect& Make()
    {
        CostumeSelect_Create(env.Controller());
        EXPECT_NE(CostumeSelect_Get(), nullptr);
        return *CostumeSelect_Get();
    }
    static CCostumeSelectListPage& List(CCostumeSelect& s, int32_t tab)
    {
        return *static_cast<CCostumeSelectListPage*>(s.m_apPages[tab]);
    }

    wztest::ScreenEnv env;
    costumetest::Files files;
};

TEST(CostumeSelectRows, RowsAndThumbnailWindow)
{
    const struct {
        int32_t count, selected, last, row;
    } rows[] = {
        {9, 8, 0, 0},   // exactly nine: one page, nothing to scroll
        {10, 9, 1, 1},  // ten: four rows
        {30, 13, 7, 3}, // row 13 / 3 - 1
        {14, 13, 2, 2}, // clamped to the last scroll row
        {30, 0, 7, 0},  // the first row never goes below 0
        {0, 0, 0, 0},   // an empty list
        {4, 3, 0, 0},   // two rows
    };
    for (const auto& c : rows) {
        int32_t last = -5, row = -5;
        CostumeSelect_ListRows(c.count, c.selected, &last, &row);
        EXPECT_EQ(last, c.last) << c.count << " items";
        EXPECT_EQ(row, c.row) << c.count << " items, selected " << c.selected;
    }
    const struct {
        int32_t row, count, first, last;
    } windows[] = {
        {0, 30, 0, 14},                                  // no row above the first: never item -3
        {1, 30, 0, 17}, {3, 30, 6, 23}, {7, 30, 18, 29}, // the end of the list
        {0, 5, 0, 4},   {0, 0, 0, -1},                   // empty
    };
    for (const auto& w : windows) {
        int32_t first = -9, last = -9;
        CostumeSelect_ThumbWindow(w.row, w.count, &first, &last);
        EXPECT_EQ(first, w.first) << "row " << w.row;
        EXPECT_EQ(last, w.last) << "row " << w.row;
    }
}

TEST_F(CostumeSelectPages, ListFilledFromPossessionAndSex)
{
    Own(0, 1000, 12);
    Own(0, 1020, 1); // the female costume stays out of a male list
    Wear(1009);
    CCostumeSelect& s = Make();
    CCostumeSelectListPage& list = List(s, 0);
    ASSERT_EQ(list.m_iCount, 12);
    EXPECT_EQ(list.m_aEntries[9].id, 1009);
    EXPECT_EQ(list.m_iSelected, 9);
    EXPECT_EQ(list.m_iLastScrollRow, 1);
    EXPECT_EQ(list.m_iScrollRow, 1) << "row 9 / 3 - 1 = 2, clamped to 1";
    EXPECT_EQ(list.m_aEntries[2].badge, 3) << "type 3";
    EXPECT_EQ(list.m_aEntries[0].newMark, 1);
    // Not owned: left out.
    EXPECT_EQ(List(s, 3).m_iCount, 0);
    EXPECT_EQ(std::string(list.m_aEntries[0].name), "P1000");
}

TEST_F(CostumeSelectPages, ThumbnailsOfTheFirstRowStartAtItemZero)
{
    Own(0, 1000, 12);
    Wear(1000);
    CCostumeSelect& s = Make();
    CCostumeSelectListPage& list = List(s, 0);
    ASSERT_EQ(list.m_iScrollRow, 0);
    list.ServiceLoads();
    // Window 0-11 (all twelve, fifteen would be the window's end): each asked once, none before 0.
    for (int32_t i = 0; i < list.m_iCount; ++i) {
        EXPECT_EQ(list.m_aEntries[i].requested, 1) << "item " << i;
    }
    // Scrolled to the last row (1): the window 0-11 still; no release, nothing below 0.
    list.m_iScrollRow = 1;
    list.ServiceLoads();
    EXPECT_EQ(list.m_aEntries[0].requested, 1);
}

TEST_F(CostumeSelectPages, ThumbWithNothingToScrollStaysAtTheTop)
{
    Own(0, 1000, 9);
    Wear(1000);
    CCostumeSelect& s = Make();
    CCostumeSelectListPage& list = List(s, 0);
    ASSERT_EQ(list.m_iLastScrollRow, 0);
    const float at = list.ThumbPosition(100.0f, 300.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(at));
    EXPECT_FLOAT_EQ(at, 100.0f);
    list.m_iLastScrollRow = 4;
    list.m_iScrollRow = 2;
    EXPECT_FLOAT_EQ(list.ThumbPosition(100.0f, 300.0f, 20.0f), 100.0f + 180.0f * 2.0f / 4.0f);
}

TEST_F(CostumeSelectPages, CostumeChoiceAndItsColourRules)
{
    Own(0, 1000, 12);
    Wear(1000, 5);
    CCostumeSelect& s = Make();
    CCostumeSelectListPage& list = List(s, 0);
    EXPECT_EQ(s.IsColourTabEnabled(5), 1);
    const struct {
        int32_t to; // list index = costume id - 1000
        uint8_t colour;
        int32_t tab5;
        const char* why;
    } steps[] = {
        {1, 5, 1, "free to free: the player's colour kept"},
        {3, 7, 0, "fixed: its default colour, tab 5 off"},
        {4, 9, 0, "fixed to fixed: the new default"},
        {6, 2, 1, "fixed to free: the new costume's default"},
        {7, 2, 1, "free to free again"},
    };
    for (const auto& st : steps) {
        const int32_t previous = list.m_iSelected;
        list.m_iSelected = st.to;
        list.Apply(st.to, previous);
        const CICCardChrData card = Card();
        EXPECT_EQ(ChrCosMgr_GetCostumeIndexOfChrData(&card), ChrCosMgr_GetCostumeIndex(1000 + st.to)) << st.why;
        EXPECT_EQ(card.CostumeColor, st.colour) << st.why;
        EXPECT_EQ(s.IsColourTabEnabled(5), st.tab5) << st.why;
        EXPECT_EQ(ChrCosMgr_IsNewFlag(0, 1000 + st.to), 0) << "the possession's new mark cleared";
        EXPECT_EQ(list.m_aEntries[st.to].newMark, 1) << "the list keeps showing it";
    }
}

TEST_F(CostumeSelectPages, ColourPagesPickOwnedColours)
{
    Own(0, 1000, 2);
    Own(2, 4005, 1);
    Wear(1000, 2, 2);
    CCostumeSelect& s = Make();
    auto& costumeColour = *static_cast<CCostumeSelectColorPage*>(s.m_apPages[5]);
    EXPECT_EQ(costumeColour.m_iCurrent, 1) << "byte 2 - 1";
    costumeColour.Apply(4, 1);
    CICCardChrData card = Card();
    EXPECT_EQ(card.CostumeColor, 5);
    EXPECT_EQ(card.HeadColor, 5) << "no mobile mode and a free-colour head: the head follows";
    auto& colourB = *static_cast<CCostumeSelectColorPage*>(s.m_apPages[8]);
    colourB.Apply(9, -1);
    card = Card();
    EXPECT_EQ(card.ColorB, 10);
    EXPECT_EQ(card.CostumeColor, 5);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 4005), 1);
    EXPECT_EQ(ChrCosMgr_IsPartPossessed(0, 4006), 0);
}

TEST_F(CostumeSelectPages, ScreenPagesAndLifeCycle)
{
    Own(0, 1003, 1); // a fixed-colour costume worn: tab 5 off from the start
    Wear(1003);
    EXPECT_EQ(CostumeSelect_IsClosed(), 1) << "no screen";
    CCostumeSelect& s = Make();
    EXPECT_EQ(s.IsColourTabEnabled(5), 0);
    EXPECT_NE(dynamic_cast<CCostumeSelectEmptyPage*>(s.m_apPages[1]), nullptr) << "no mobile mode: no heads";
    EXPECT_NE(dynamic_cast<CCostumeSelectEmptyPage*>(s.m_apPages[6]), nullptr);
    EXPECT_NE(dynamic_cast<CCostumeSelectColorPage*>(s.m_apPages[9]), nullptr);
    const CICCardChrData card = Card();
    EXPECT_EQ(ChrCosMgr_GetCostumeIndexOfChrData(&card), ChrCosMgr_GetCostumeIndex(1003))
        << "seat 0's record copied into the card image at creation";
    EXPECT_EQ(CostumeSelect_Open(), 1);
    EXPECT_EQ(CostumeSelect_IsClosed(), 0);
    env.Step(3); // the bank is not there: nothing built, nothing breaks
    CostumeSelect_Close();
    EXPECT_EQ(CostumeSelect_IsClosed(), 1);
    EXPECT_EQ(CostumeSelect_CanClose(), 1);
    CostumeSelect_Delete();
    env.Step();
    EXPECT_EQ(CostumeSelect_Get(), nullptr);
    EXPECT_EQ(CostumeSelect_IsClosed(), 1);
}

// The screen on the kit with the development data's sprites and touch groups.
class CostumeSelectScreen : public CostumeSelectPages {
protected:
    CostumeSelectScreen()
    {
        wzbank::Drive d;
        wzdev::AddCostumeSelectBanks(&d);
        env.UseBanks(d);
        env.UseDevices();
        env.UseTouchAreas(wzdev::CostumeSelectTouchGroups());
        env.UseAnimation();
    }
    int Touches()
    {
        const auto& calls = env.Sounds().Calls();
        return int(std::count_if(calls.begin(), calls.end(),
                                 [](const SoundPlayCall& c) { return c.path == "se/19_Sentaku_Touch.adx"; }));
    }
    void TouchAt(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step();
    }
    void TouchTab(int32_t t) { TouchAt(wzdev::CostumeSelectTabX(t), wzdev::kCostumeSelectTabY); }
};

TEST_F(CostumeSelectScreen, TabsItemsAndColoursByTouch)
{
    Own(0, 1000, 4); // 1003 fixed in colour
    Own(2, 4003, 1);
    Wear(1003);
    CCostumeSelect& s = Make();
    ASSERT_EQ(CostumeSelect_Open(), 1);
    for (int i = 0; i < 30 && s.m_iBuilt == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(s.m_iBuilt, 1) << "the bank loaded, the sprites made";
    EXPECT_EQ(s.m_iTab, 0);
    EXPECT_EQ(Touches(), 0) << "the first tab is chosen without the touch sound";
    EXPECT_EQ(s.IsColourTabEnabled(5), 0);

    TouchTab(5);
    EXPECT_EQ(s.m_iTab, 0) << "a disabled colour tab keeps the tab";
    EXPECT_EQ(Touches(), 0);
    auto& costumes = *static_cast<CCostumeSelectListPage*>(s.m_apPages[0]);
    EXPECT_EQ(costumes.m_Cache.GetActiveLanes(), 3) << "the current page loads three thumbnails at a time";
    TouchTab(1);
    EXPECT_EQ(s.m_iTab, 1) << "the empty head page is still a tab";
    EXPECT_EQ(Touches(), 1);
    EXPECT_EQ(costumes.m_Cache.GetActiveLanes(), 1) << "a page left loads one at a time";
    TouchTab(0);
    EXPECT_EQ(Touches(), 2);
    EXPECT_EQ(costumes.m_Cache.GetActiveLanes(), 3);

    // Item 1 (costume 1001, free colour): the card image takes it and tab 5 opens.
    TouchAt(wzdev::CostumeSelectItemX(1), wzdev::CostumeSelectItemY(1));
    CICCardChrData card = Card();
    EXPECT_EQ(ChrCosMgr_GetCostumeIndexOfChrData(&card), ChrCosMgr_GetCostumeIndex(1001));
    EXPECT_EQ(card.CostumeColor, 2) << "from a fixed-colour costume: the new default";
    EXPECT_EQ(s.IsColourTabEnabled(5), 1);
    EXPECT_EQ(Touches(), 3);
    // Cell 6 is beyond the four owned: nothing.
    TouchAt(wzdev::CostumeSelectItemX(6), wzdev::CostumeSelectItemY(6));
    EXPECT_EQ(Touches(), 3);

    // Colour A's page: colour 3 (cell 2) is owned, colour 4 (cell 3) is not.
    TouchTab(7);
    ASSERT_EQ(s.m_iTab, 7);
    const int before = Touches();
    TouchAt(wzdev::CostumeSelectColourX(3), wzdev::CostumeSelectColourY(3));
    EXPECT_EQ(Touches(), before) << "a colour not owned";
    EXPECT_NE(Card().ColorA, 4);
    TouchAt(wzdev::CostumeSelectColourX(2), wzdev::CostumeSelectColourY(2));
    EXPECT_EQ(Card().ColorA, 3);
    EXPECT_EQ(Touches(), before + 1);

    // Closing and opening again keeps the tab.
    CostumeSelect_Close();
    env.Step();
    EXPECT_EQ(CostumeSelect_IsClosed(), 1);
    CostumeSelect_Open();
    env.Step();
    EXPECT_EQ(s.m_iTab, 7);
}

// Dragging the list's thumb: twelve costumes (rows 0-1; the bar runs from 260 to 520, the thumb is
// 180 / 12 x 196 / 20 = 147 long). A touch begun on the thumb at row 0 (260) 40 below its top and
// held down to 470 aims at 430: more than 0.7 x 147 below 260 scrolls to row 1 (520), where it is
// no more than 0.7 x 147 above; the list stays there while the finger rests.
TEST_F(CostumeSelectScreen, AHeldDragOnTheThumbScrollsTheList)
{
    std::vector<QuizPack::TouchGroup> groups = wzdev::CostumeSelectTouchGroups();
    groups[1].rects.push_back({"scroll", 1, 0, 855, 280, 905, 320});
    env.UseTouchAreas(groups);
    Own(0, 1000, 12);
    Wear(1000);
    CCostumeSelect& s = Make();
    ASSERT_EQ(CostumeSelect_Open(), 1);
    for (int i = 0; i < 30 && s.m_iBuilt == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(s.m_iBuilt, 1);
    CCostumeSelectListPage& list = List(s, 0);
    ASSERT_EQ(list.m_iLastScrollRow, 1);
    ASSERT_EQ(list.m_iScrollRow, 0);
    env.Touch(880.0f, 300.0f);
    env.Step(2);
    EXPECT_EQ(list.m_iScrollState, 1) << "the thumb is grabbed";
    EXPECT_EQ(list.m_iScrollRow, 0) << "held where it began";
    env.MoveTouch(880.0f, 470.0f);
    env.Step(3);
    EXPECT_EQ(list.m_iScrollRow, 1);
    env.Release();
    env.Step(2);
    EXPECT_EQ(list.m_iScrollState, 3);
    EXPECT_EQ(list.m_iScrollRow, 1);
}

// ---- the accessory list's preview

// The training's room as the preview leaves it: shown or hidden, the reactions it was given.
struct Room {
    int32_t shown = 1;
    std::vector<int32_t> reactions;
    // What the training reads each frame.
    void Read()
    {
        shown = CostumeSelect_HidesRoom() != 0 ? 0 : 1;
        for (int32_t r = CostumeSelect_TakeRoomReaction(); r != -1; r = CostumeSelect_TakeRoomReaction()) {
            reactions.push_back(r);
        }
    }
};
Room g_room;

class CostumeSelectPreview : public CostumeSelectScreen {
protected:
    CostumeSelectPreview()
    {
        for (const auto& [name, bytes] : wzdev::CharaAccessoryPreviewFiles()) {
            costumetest::ShippedFolder::Write(name, std::string(bytes.begin(), bytes.end()));
        }
        g_room = {};
    }
    // Seat 0 (a boy in costume 1000) wearing the accessory.
    void WearAccessory(int32_t id)
    {
        Wear(1000);
        CICCardChrData r = {};
        ChrMgr_GetCustomData(0, reinterpret_cast<uint8_t*>(&r));
        reinterpret_cast<uint8_t*>(&r)[26] = uint8_t(id & 0xff);
        reinterpret_cast<uint8_t*>(&r)[27] = uint8_t(id >> 8);
        ChrMgr_SetCustomData(0, &r);
    }
    static int32_t CardAccessory()
    {
        const CICCardChrData r = Card();
        return reinterpret_cast<const uint8_t*>(&r)[26] | reinterpret_cast<const uint8_t*>(&r)[27] << 8;
    }
    CCostumeSelectAccessoryPage& Page(CCostumeSelect& s)
    {
        return *static_cast<CCostumeSelectAccessoryPage*>(s.m_apPages[4]);
    }
    // Steps until the page has its preview (or the frames are spent).
    void StepUntilPreview(CCostumeSelect& s)
    {
        for (int i = 0; i < 60 && Page(s).m_pPreviewTrack == nullptr; ++i) {
            env.Step();
        }
    }
    costumetest::ShippedFolder folder; // after the file server of the kit
};

TEST_F(CostumeSelectPreview, TheSelectedAccessoryPlaysItsTrainingSceneInsteadOfTheRoomsAvatar)
{
    ChrCosMgr_SetItemPossess(1, 2000);
    ChrCosMgr_SetItemPossess(1, 2005);
    Own(0, 1000, 1);
    WearAccessory(2005);
    CCostumeSelect& s = Make();
    ASSERT_EQ(CostumeSelect_Open(), 1);
    for (int i = 0; i < 30 && s.m_iBuilt == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(s.m_iBuilt, 1);
    EXPECT_EQ(Page(s).m_pPreviewTrack, nullptr) << "no preview before its page is current";
    g_room.Read();
    EXPECT_EQ(g_room.shown, 1);
    EXPECT_EQ(g_room.reactions, std::vector<int32_t>{8000}) << "the first open greets the room, once";
    g_room.reactions.clear();
    CostumeSelect_Close();
    env.Step();
    CostumeSelect_Open();
    env.Step();
    g_room.Read();
    EXPECT_TRUE(g_room.reactions.empty()) << "no greeting on a later open";

    TouchTab(4);
    ASSERT_EQ(s.m_iTab, 4);
    ASSERT_EQ(Page(s).m_iCount, 2);
    EXPECT_EQ(Page(s).m_iSelected, 1) << "the star, worn";
    StepUntilPreview(s);
    CAnimTrack* track = Page(s).m_pPreviewTrack;
    ASSERT_NE(track, nullptr) << "the star's training scene from the shipped folder";
    g_room.Read();
    EXPECT_EQ(g_room.shown, 0) << "the preview stands in for the room's avatar";
    EXPECT_TRUE(track->IsLayerRunning(1) && track->IsLayerRunning(11)) << "a boy's layers";
    EXPECT_FALSE(track->IsLayerRunning(2) || track->IsLayerRunning(12));

    // The first accessory (none) has no preview: the room's avatar comes back.
    TouchAt(wzdev::CostumeSelectItemX(0), wzdev::CostumeSelectItemY(0));
    EXPECT_EQ(CardAccessory(), 2000);
    env.Step(3);
    EXPECT_EQ(Page(s).m_pPreviewTrack, nullptr);
    g_room.Read();
    EXPECT_EQ(g_room.shown, 1);

    // The star again: its scene is loaded anew.
    TouchAt(wzdev::CostumeSelectItemX(1), wzdev::CostumeSelectItemY(1));
    EXPECT_EQ(CardAccessory(), 2005);
    StepUntilPreview(s);
    EXPECT_NE(Page(s).m_pPreviewTrack, nullptr);
    g_room.Read();
    EXPECT_EQ(g_room.shown, 0);
    EXPECT_TRUE(g_room.reactions.empty()) << "no reaction while the page stays";

    // Leaving the page gives the room its avatar back with the reaction 1000 on both tracks.
    TouchTab(0);
    EXPECT_EQ(s.m_iTab, 0);
    g_room.Read();
    EXPECT_EQ(g_room.shown, 1);
    EXPECT_EQ(g_room.reactions, std::vector<int32_t>{1000}) << "one reaction, taken once";
}

} // namespace
