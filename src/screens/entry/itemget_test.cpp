// itemget_test.cpp -- the item get screen: the list its scene builds (the pending grant
// operations decoded, granted and marked, the owned bits of table items, holes in the gettable
// list) and the presentation's frames and sounds
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/links.h"
#include "app/modecontrol.h"
#include "displays/widgets/itemmgr_testing.h"
#include "game/cgame.h"
#include "game/events/events_testing.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "screens/card/cardmode.h"
#include "screens/entry/itemget.h"
#include "screens/flow/flowscreens.h"
#include "testing/screenkit.h"
#include "tools/devdata/entrydata.h"

namespace {

// A milestone entry (get_type 4) of a result screen (get 2).
std::string Milestone(int32_t type, int32_t index, int32_t custom, int32_t priority = 0)
{
    return itemtest::Item(type, index,
                          "get=2\nget_type=4\ncustom=" + std::to_string(custom) +
                              "\npriority=" + std::to_string(priority) + "\n");
}

class ItemGet : public testing::Test {
protected:
    ItemGet()
    {
        wzbank::Drive d;
        wzdev::AddEntryBanks(&d);
        env.UseBanks(d);
        wztest::GameState state;
        state.sequence = GAMESEQ_RESULT;
        env.UseGame(state);
        if (CardMode_Get() != nullptr) {
            CardMode_Get()->Kill();
        }
        me = Game_GetMyPlayerData();
        Game_SetICCardUser(1);
    }
    ~ItemGet() override { ItemGet_Delete(); }
    // The item manager of the game, on a shipped catalogue of these sections.
    // The manager's own bank request is served before the screen's timing is measured.
    void Catalogue(const std::string& sections)
    {
        files.Shipped(itemtest::Version(1) + sections);
        files.Create(g_pGame);
        env.Step(10);
    }
    void Operation(int32_t i, int32_t kind, int32_t code)
    {
        int32_t* e = me->m_OperationData.Entries[i];
        e[0] = 1;
        e[1] = 100 + i;
        e[2] = kind;
        e[3] = code;
        me->m_OperationData.Count = std::max(me->m_OperationData.Count, i + 1);
    }
    int32_t OpState(int32_t i) const { return me->m_OperationData.Entries[i][0]; }
    bool Owned(int32_t id) const { return (me->m_ICCardData.m_PlayerStatus.ItemStatus[id / 8] >> (id % 8) & 1) != 0; }
    int Played(const char* path)
    {
        const auto& calls = env.Sounds().Calls();
        return int(std::count_if(calls.begin(), calls.end(), [&](const SoundPlayCall& c) { return c.path == path; }));
    }
    // Frames from the start request until the screen reports its end.
    int FramesToEnd(int limit)
    {
        ItemGet_RequestEnd();
        int n = 0;
        for (; n < limit && ItemGet_IsEnd() == 0; ++n) {
            env.Step();
        }
        return n;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    itemtest::Files files;
    CPlayerData* me = nullptr;
};

// The pending operations in order: a costume part the player cannot be given (done, nothing
// shown), a costume code of no known kind (failed, and the table grants behind it still come), a
// table item of type 4 (granted, owned), a table code of an illegal kind (failed); then the
// scene's five attempts run dry.
TEST_F(ItemGet, TheDefaultSceneDecodesGrantsAndMarksThePendingOperations)
{
    Catalogue(itemtest::Item(4, 10));
    Operation(0, OPACT_COSTUME, 1500);
    Operation(1, OPACT_COSTUME, 4500);
    Operation(2, OPACT_TABLE, 4010);
    Operation(3, OPACT_TABLE, 10);
    Operation(4, OPACT_COSTUME, 999);
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_DEFAULT, 0, 0);
    CV2ItemGet& s = *ItemGet_Get();
    EXPECT_EQ(OpState(0), 3) << "a part not given counts as done";
    EXPECT_EQ(OpState(1), 2) << "4000-4999: no kind, failed";
    EXPECT_EQ(OpState(4), 2) << "below 1000: no kind, failed";
    EXPECT_EQ(OpState(2), 3);
    EXPECT_EQ(OpState(3), 2) << "kind 10 is illegal";
    EXPECT_EQ(s.m_Entries[0].id, 10);
    EXPECT_EQ(s.m_Entries[0].kind, 4);
    EXPECT_TRUE(Owned(10));
    EXPECT_EQ(s.m_Entries[1].id, -1);
    EXPECT_EQ(s.m_iScene, V2ITEMGET_GETSCENE_DONE);
    EXPECT_EQ(ItemGet_HasItem(), 1);
}

TEST_F(ItemGet, ATableItemIsGrantedOnceItsBitIsOwnedIdsFrom200HaveNoBit)
{
    Catalogue(itemtest::Item(4, 10) + itemtest::Item(4, 250));
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    CV2ItemGet& s = *ItemGet_Get();
    EXPECT_EQ(s.AddItem(0, 14, 10, nullptr, "GIVEN"), 1);
    EXPECT_STREQ(s.m_Entries[0].comment, "GIVEN");
    EXPECT_EQ(s.AddItem(1, 14, 10, nullptr, nullptr), 0) << "owned already";
    EXPECT_EQ(s.AddItem(1, 14, 250, nullptr, nullptr), 1);
    EXPECT_EQ(s.AddItem(2, 14, 250, nullptr, nullptr), 1) << "no bit: again";
    EXPECT_EQ(s.AddItem(3, 14, 11, nullptr, nullptr), 0) << "no such record";
    EXPECT_EQ(s.AddItem(3, 12, 1, nullptr, nullptr), 0);
    EXPECT_EQ(s.AddItem(3, 7, 1, nullptr, nullptr), 0);
    EXPECT_EQ(s.AddItem(3, 0, 1000, nullptr, nullptr), 0) << "a part not given, outside the default scene";
}

// A costume part's presentation notes the mobile site only where it serves costumes: a member of
// the mobile site (or the catalogue's release mode) sees presentation 0, any other player 1.
TEST_F(ItemGet, ACostumePartNotesTheMobileSiteInMobileModeOnly)
{
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    CV2ItemGet& s = *ItemGet_Get();
    ItemGetEntry e;
    e.mode = 1;
    e.kind = 3;
    e.id = 3000;
    me->m_iMobileUser = 0;
    EXPECT_EQ(s.ChoosePresentation(e), 1);
    me->m_iMobileUser = 1;
    EXPECT_EQ(s.ChoosePresentation(e), 0);
}

// The earned list: the first two rank milestones at RankV3 10, the third waits for 30.
TEST_F(ItemGet, TheEarnedListIsShownAndTheSpecialScenesReadNone)
{
    Catalogue(Milestone(1, 1, 1) + Milestone(2, 2, 1) + Milestone(3, 3, 1));
    me->m_ICCardData.m_PlayerStatus.RankV3 = 10;
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_RESULT, 0, 0);
    EXPECT_EQ(ItemGet_Get()->m_Entries[0].id, 1);
    EXPECT_EQ(ItemGet_Get()->m_Entries[1].id, 2);
    EXPECT_EQ(ItemGet_Get()->m_Entries[2].id, -1);
    ItemGet_Delete();
    env.Step();
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_SPMATCH, 0, 0);
    EXPECT_EQ(ItemGet_HasItem(), 0) << "the gettable list is not read";
    EXPECT_EQ(ItemGet_IsEnd(), 1) << "nothing to show: finished at once";
    ItemGet_Delete();
    EXPECT_EQ(ItemGet_IsEnd(), 1) << "no screen";
}

// A hole in the earned list: at the information an expired board frame falls back to its default
// entry, absent from this catalogue; the milestone after it is still shown first.
TEST_F(ItemGet, AHoleInTheEarnedListHidesNoneOfTheItemsAfterIt)
{
    Catalogue(itemtest::Item(2, 4, "deadline=20261201\n") + itemtest::Item(1, 1, "get=1\nget_type=4\ncustom=1\n"));
    g_pGame->m_Sequence = GAMESEQ_INFORMATION;
    me->m_ICCardData.m_PlayerStatus.Customize.BoardFrame = 4;
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_RESULT, 0, 0);
    EXPECT_EQ(ItemGet_Get()->m_Entries[0].id, 1);
    EXPECT_EQ(ItemGet_Get()->m_Entries[0].kind, 1);
    EXPECT_EQ(ItemGet_Get()->m_Entries[1].id, -1);
}

// A table item without the custom flag (kind 2): 10 frames in, 420 shown, 10 out, then the end's
// wait (each wait passes one frame after its count, and the layout and the start take two);
// equipped as its show begins. Two such items: the second 30 frames after the first closed.
TEST_F(ItemGet, ATableItemShowsFor420FramesAndIsEquippedAsItsShowBegins)
{
    Catalogue(Milestone(2, 1, 0) + Milestone(3, 2, 0));
    wztest::PhaseRecorder phases;
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    const int one = FramesToEnd(2000);
    // The first item's state from the screen's first frame (its timer above 0 in the second); the
    // show: 10 frames and one, 420 and one, the skip bar's close in the next, 10 and one; then the
    // next item and the ending, each above 0 frames for the first item.
    const wztest::PhaseCourse course = {
        {"first item", 2}, {"presenting", 11 + 421 + 1 + 11}, {"next item", 1}, {"ending", 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2ItemGet"), course);
    const wztest::PhaseCourse steps = {
        {"presenting: open", 11}, {"presenting: show", 421}, {"presenting: shown", 1}, {"presenting: after show", 11}};
    EXPECT_EQ(wztest::StepTrace(phases, "CV2ItemGet"), steps);
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.Customize.BoardFrame, 1) << "equipped";
    EXPECT_EQ(me->m_iAnswerBoxChanged, 1);
    EXPECT_GE(one, 10 + 420 + 10);
    EXPECT_LE(one, 10 + 420 + 10 + 16);
    ItemGet_Delete();
    env.Step();

    me->m_ICCardData.m_PlayerStatus.ItemStatus[0] = 0;
    me->m_ICCardData.m_PlayerStatus.RankV3 = 10;
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    const int two = FramesToEnd(4000);
    EXPECT_GE(two, 2 * one + 30 - 10) << one;
    EXPECT_EQ(Played("se/item_get.adx"), 3);
    // After the second item the next item's wait and the ending's are more than 30 frames each.
    const wztest::PhaseCourse all = wztest::PhaseTrace(phases, "CV2ItemGet");
    ASSERT_GE(all.size(), 2u) << testing::PrintToString(all);
    EXPECT_EQ(wztest::PhaseCourse(all.end() - 2, all.end()),
              (wztest::PhaseCourse{{"next item", 30 + 1}, {"ending", 30 + 1}}));
    EXPECT_EQ(ItemGet_Get()->m_Phase.Phase(), ITEMGET_ENDED);
}

// The skip bar's touch switch (the panel's touch, the board's A bit) during an item's show cuts it
// short: the panels close at once instead of after 420 frames.
TEST_F(ItemGet, TheSkipBarsTouchEndsAShowAtOnce)
{
    env.UseDevices();
    SkipBar_Create(env.Controller());
    Catalogue(Milestone(2, 1, 0));
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    ItemGet_RequestEnd();
    CV2ItemGet* s = ItemGet_Get();
    for (int n = 0; n < 200 && !(s->m_Phase.Phase() == ITEMGET_PRESENT && s->m_Step.Phase() == ITEMGET_SHOW); ++n) {
        env.Step();
    }
    ASSERT_EQ(s->m_Step.Phase(), ITEMGET_SHOW);
    env.Step(60);
    env.Press(wztest::SWITCH_A, 1);
    int n = 0;
    for (; n < 100 && ItemGet_IsEnd() == 0; ++n) {
        env.Step();
    }
    EXPECT_LT(n, 40) << "closed after the touch, not after the show's 420 frames";
    EXPECT_EQ(Played("se/Skip.adx"), 1);
    ItemGet_Delete();
    env.Step();
    SkipBar_Delete();
}

// A custom item for a player without the mobile flag (kind 1): its countdown panel runs 60
// seconds and ticks 60 times, the last four with the second sound.
TEST_F(ItemGet, TheCountdownPanelRunsSixtySecondsWithSixtyTicks)
{
    Catalogue(Milestone(1, 1, 1));
    me->m_iMobileUser = 0;
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    const int n = FramesToEnd(6000);
    EXPECT_EQ(ItemGet_Get()->m_iKind, 1);
    EXPECT_GE(n, 10 + 420 + 10 + 3600);
    EXPECT_LE(n, 10 + 420 + 10 + 3600 + 60);
    EXPECT_EQ(Played("se/count_down1.adx"), 56);
    EXPECT_EQ(Played("se/count_down2.adx"), 4);
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.Customize.TableMark, 0) << "a custom item is not equipped";
    EXPECT_EQ(me->m_iAnswerBoxChanged, 0);
}

// The countdown's end closes its panel first; ten frames later the plate and the item's panel close.
TEST_F(ItemGet, AfterTheCountdownItsPanelClosesThenTheItemsPanelsTenFramesLater)
{
    Catalogue(Milestone(1, 1, 1));
    me->m_iMobileUser = 0;
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    ItemGet_RequestEnd();
    CV2ItemGet* g = ItemGet_Get();
    for (int n = 0; n < 6000 && Played("se/count_down2.adx") < 4; ++n) {
        env.Step();
    }
    ASSERT_EQ(Played("se/count_down2.adx"), 4) << "the last second's tick";
    int counted = 0;
    for (; counted < 70 && g->m_CountPanel.GetClip() != 1; ++counted) {
        env.Step();
    }
    ASSERT_EQ(g->m_CountPanel.GetClip(), 1) << "the countdown panel's close";
    EXPECT_NE(g->m_Plate.GetClip(), 1) << "the item stays up";
    int closed = 0;
    for (; closed < 30 && g->m_Plate.GetClip() != 1; ++closed) {
        env.Step();
    }
    EXPECT_EQ(g->m_Panel.GetClip(), 1);
    EXPECT_GE(closed, 10);
    EXPECT_LE(closed, 12);
}

// The countdown's steps: the show, the countdown panel 10 frames after it, its 60 seconds (the
// panel's opening clip first), the skip bar's close in the next frame, then 10 frames and one.
TEST_F(ItemGet, TheCountdownsStepsHoldTheirFramesFromTheOpenToTheClose)
{
    Catalogue(Milestone(1, 1, 1));
    me->m_iMobileUser = 0;
    wztest::PhaseRecorder phases;
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    FramesToEnd(6000);
    wztest::PhaseCourse steps = wztest::StepTrace(phases, "CV2ItemGet");
    ASSERT_EQ(steps.size(), 7u);
    const wztest::PhaseCourse head = {
        {"presenting: open", 11}, {"presenting: show", 421}, {"presenting: shown", 1}, {"presenting: after show", 11}};
    EXPECT_EQ(wztest::PhaseCourse(steps.begin(), steps.begin() + 4), head);
    EXPECT_EQ(steps[4].first, "presenting: count down");
    EXPECT_GT(steps[4].second, 3600);
    EXPECT_LE(steps[4].second, 3600 + 60);
    const wztest::PhaseCourse tail = {{"presenting: counted", 1}, {"presenting: count close", 11}};
    EXPECT_EQ(wztest::PhaseCourse(steps.begin() + 5, steps.end()), tail);
}

// A custom item for a mobile member (kind 0, its note of the mobile site) closes in 20 frames, ten
// more than a table item's (kind 2); it is not equipped.
TEST_F(ItemGet, AMobileMembersCustomItemClosesInTwentyFrames)
{
    Catalogue(Milestone(2, 1, 0));
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    const int table = FramesToEnd(2000);
    ItemGet_Delete();
    env.Step();
    Catalogue(Milestone(1, 1, 1));
    me->m_ICCardData.m_PlayerStatus.ItemStatus[0] = 0;
    me->m_iAnswerBoxChanged = 0;
    me->m_iMobileUser = 1;
    wztest::PhaseRecorder phases;
    ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_FLOW, 0, 0);
    const int custom = FramesToEnd(2000);
    const wztest::PhaseCourse steps = {
        {"presenting: open", 11}, {"presenting: show", 421}, {"presenting: shown", 1}, {"presenting: after show", 21}};
    EXPECT_EQ(wztest::StepTrace(phases, "CV2ItemGet"), steps);
    EXPECT_EQ(ItemGet_Get()->m_iKind, 0);
    EXPECT_EQ(custom - table, 20 - 10);
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.Customize.TableMark, 0);
}

// The event information (after a past event's final result): the prize the final ranking of the
// player's last event result earns, from its event's result table (stored ranking 4 is rank 5: the
// second row's 5-10, not the first's 1-4), with the row's text; not a floor prize of this game's
// event data. A ranking no row holds, or an event the list does not hold, gives nothing.
TEST_F(ItemGet, TheEventInformationGivesThePrizeOfTheLastEventResultsRanking)
{
    Catalogue(itemtest::Item(4, 10) + itemtest::Item(4, 11) + itemtest::Item(4, 12));
    CEventParam* events = eventtest::MakeList(2); // ids 100 and 101
    const int32_t rows[2][8] = {{14, 11, 1, 4, 14, 11, 1, 4}, {14, 12, 5, 10, 14, 12, 5, 10}};
    for (int32_t r = 0; r < 2; ++r) {
        std::copy(std::begin(rows[r]), std::end(rows[r]), events[1].m_Conf.resultItemTbl[r]);
        for (int32_t sex = 0; sex < 2; ++sex) {
            snprintf(events[1].m_Conf.resultItemText[r][sex], 256, "ROW%d", r);
        }
    }
    CEventData* data = Game_GetEventData();
    ASSERT_NE(data, nullptr);
    data->m_aPrize[0] = {14, 10, "FLOOR"};
    const struct {
        int32_t eventId, storedRanking, id;
        const char* text;
    } cases[] = {{101, 4, 12, "ROW1"}, {101, 3, 11, "ROW0"}, {101, 10, -1, ""}, {100, 4, -1, ""}, {555, 4, -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.eventId << ", stored ranking " << c.storedRanking);
        me->m_ICCardData.m_PlayerStatus.ItemStatus[1] = 0;
        me->m_Notices.LastEventId = c.eventId;
        me->m_Notices.LastEventValues[1] = c.storedRanking;
        EventData_AcceptResult(data, c.eventId, c.storedRanking); // as the notice does on taking it
        ItemGet_Create(g_pGame, V2ITEMGET_GETSCENE_INFO_EVENT, 0, 0);
        const CV2ItemGet& s = *ItemGet_Get();
        EXPECT_EQ(s.m_Entries[0].id, c.id);
        if (c.id != -1) {
            EXPECT_EQ(s.m_Entries[0].kind, 4);
            EXPECT_STREQ(s.m_Entries[0].comment, c.text);
            EXPECT_TRUE(Owned(c.id));
        }
        EXPECT_EQ(s.m_Entries[1].id, -1);
        EXPECT_FALSE(Owned(10)) << "the game's floor prize is not this scene's";
        ItemGet_Delete();
        env.Step();
    }
    eventtest::DropList();
}

} // namespace
