// mapstampdisplay_test.cpp -- the map display and the bonus card display frame by frame: the flying
// icons' flight and landings, the card's second row and its full effect, the whole country's bonus
#include "screens/flow/mapstampdisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "game/cgame.h"
#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "screens/notices/limitedspmatch.h"
#include "screens/notices/localevent.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/gameoverdata.h"

namespace {

// Tests of the map with its flying icons and of the bonus card, advanced frame by frame on
// development banks. The fixture sets a frame delta of 1, loads the map's bank and clears the own
// player's record; a test writes stamps into that record, calls Open to take the snapshot and set
// up both displays, and moves them with Frames. Results are read from the displays' members, the
// recorded sprite draws and the recorded sounds. Stamps have to be in the record before Open,
// because the snapshot is taken there.
class MapStampDisplay : public ::testing::Test {
protected:
    MapStampDisplay()
    {
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddGameOverBanks(&drive);
        // A sprite whose clips 3-15 each show their frame's digit (the panel values a screen sets).
        wzdev::AddQuizSheet(&drive, "mapstamp", "Values");
        const wzdev::QuizSpriteAnim values{"mapstamp", "Values", "Values", 16,     wzdev::kQuizSpriteClipDigits,
                                           11,         512.0f,   384.0f,   320.0f, 240.0f};
        wzdev::QuizBankOptions longer;
        longer.length = 40; // hours to 23
        wzdev::AddQuizSprites(&drive, &values, 1, longer);
        env.UseBanks(drive);
        env.UseGame();
        LocalEventCtrl_SetActive(0);
        DataBankMgr_ReqLoad("mapstamp", 0, 0);
        // The load is a request answered over later steps, so the loop allows up to 60 of them and
        // stops once the bank is in. The check after it reports a bank that did not arrive here,
        // not as wrong positions in a test.
        for (int n = 0; n < 60 && DataBankMgr_IsLoaded("mapstamp") == 0; ++n) {
            env.Step();
        }
        EXPECT_EQ(DataBankMgr_IsLoaded("mapstamp"), 1);
        App().Clear();
    }
    AppData& App() { return Game_GetMyPlayerData()->m_ServData.m_AppData; }
    // The map and the card as the continue map sets them up, from the own player's record now.
    void Open(int32_t cardCount)
    {
        // The stamp number has to be in the record before the snapshot, and the gauge is loaded
        // and open before the map gets it, since bonus icons are aimed at the gauge's slots.
        App().StampNum = uint32_t(cardCount);
        MapStamp_TakeSnapshot();
        gauge.Load();
        gauge.Open();
        map.LoadLayout();
        map.SetMode(1);
        map.InitFromPlayer(1);
        map.SetGauge(&gauge);
    }
    void Frames(int n)
    {
        // The map goes first, so a stamp landed by an icon is on the card when the card updates in
        // the same frame; the landing frame counts as the first of the card's own delays.
        for (int i = 0; i < n; ++i) {
            map.Update();
            gauge.Update();
            env.Step();
        }
    }
    int Sounds(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path ? 1 : 0;
        }
        return n;
    }

    // Declared first, so it is constructed before the gauge and the map and destroyed after them.
    // Its clock, 18 December 2026 at 12:00, lies within the dates (4 December to 6 January) and
    // hours (9 to 21) of the limited match that one test writes.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CMapStampGauge gauge;
    CMapStamp map;
};

TEST_F(MapStampDisplay, IconsLeaveOneAfterAnotherAndLandWhereTheirKindSends)
{
    Open(0);
    const int32_t prefs[3] = {5, 6, 8};
    const int32_t kinds[3] = {0, 1, 2};
    map.SetupFlyingIcons(3, prefs, kinds);
    // The launch spaces the icons a quarter of a flight apart: t starts at 0, -0.25 and -0.5, and
    // an icon waits at its start while t is below 0. After ten frames of 0.015 the third is at
    // -0.35.
    map.LaunchFlyingIcons();
    EXPECT_FLOAT_EQ(map.m_Icons[1].t, -0.25f);
    EXPECT_FLOAT_EQ(map.m_Icons[2].t, -0.5f);
    EXPECT_FLOAT_EQ(map.m_Icons[0].start.x, 512.0f - 92.0f);
    Frames(10);
    EXPECT_NEAR(map.m_Icons[0].t, 0.15f, 1e-4);
    EXPECT_FLOAT_EQ(map.m_Icons[2].current.x, map.m_Icons[2].start.x) << "still waiting";
    EXPECT_GT(map.Update(), 0) << "the count while flying";
    // 1 / 0.015 frames for the first, 17 more for each next one.
    Frames(67 + 2 * 17);
    // Ten frames, the single update and these 101 make 112. The third icon needs 1.5 / 0.015 =
    // 100, so the three are down, but the hold after the last landing still keeps IsFlyingDone at
    // 0.
    EXPECT_EQ(map.IsFlyingIdle(), 1);
    EXPECT_EQ(map.m_Card.IsStamped(5), 1) << "the prefecture icon stamps its prefecture";
    EXPECT_EQ(map.m_Card.IsStamped(6), 0) << "a bonus icon does not";
    EXPECT_EQ(gauge.GetCount(), 2);
    EXPECT_EQ(map.GetRemaining(), 9);
    EXPECT_EQ(map.IsFlyingDone(), 0) << "the hold";
    Frames(60);
    EXPECT_EQ(map.IsFlyingDone(), 1);
}

TEST_F(MapStampDisplay, PastTheFifteenthSlotIconsTakeTheSecondRowAndAddNothing)
{
    Open(15);
    ASSERT_EQ(gauge.GetCount(), 15);
    const int32_t prefs[3] = {5, 6, 8};
    // With 15 stamps one slot is free. The first icon takes it; the other two find the card full
    // and go to the second row, where the next one aims at slot 0 moved by 40 and -160. Their
    // landings sound but leave the count at 16.
    const int32_t kinds[3] = {1, 2, 1};
    map.SetupFlyingIcons(3, prefs, kinds);
    EXPECT_EQ(map.m_Icons[0].secondRow, 0);
    EXPECT_EQ(map.m_Icons[1].secondRow, 1);
    EXPECT_EQ(map.m_Icons[2].secondRow, 1);
    const jbVector slot0 = gauge.GetSlotPosition(0);
    EXPECT_FLOAT_EQ(map.m_Icons[1].end.x, slot0.x + 40.0f);
    EXPECT_FLOAT_EQ(map.m_Icons[1].end.y, slot0.y - 160.0f);
    map.LaunchFlyingIcons();
    map.FinishFlyingIcons();
    Frames(1);
    EXPECT_EQ(map.IsFlyingIdle(), 1) << "every icon lands on the next update";
    EXPECT_EQ(gauge.GetCount(), 16);
    EXPECT_EQ(Sounds("se/550_bonus_in.adx"), 3 + 1) << "each landing, and the stamp's own";
    gauge.AddStamp(0);
    EXPECT_EQ(gauge.GetCount(), 16) << "a seventeenth stamp is ignored";
    // The landing's own frame was the first of the eight: 1 + 6 = 7 frames pass without the full
    // sound, and the next one plays it.
    Frames(6);
    EXPECT_EQ(Sounds("se/551_bonus_full.adx"), 0);
    Frames(1);
    EXPECT_EQ(Sounds("se/551_bonus_full.adx"), 1) << "8 frames from the sixteenth's landing";
}

TEST_F(MapStampDisplay, WithTheFullEffectOffTheSixteenthStampOnlyLands)
{
    Open(15);
    gauge.SetFullEnable(0);
    gauge.AddStamp(2);
    Frames(20);
    EXPECT_EQ(Sounds("se/551_bonus_full.adx"), 0);
    EXPECT_EQ(Sounds("se/conti_aori.adx"), 1) << "the landing cue 6 frames on";
}

TEST_F(MapStampDisplay, ReTargetingWithoutACardLeavesTheIconsFlying)
{
    Open(0);
    map.SetGauge(nullptr);
    const int32_t prefs[2] = {5, 6};
    const int32_t kinds[2] = {1, 1};
    map.SetupFlyingIcons(2, prefs, kinds);
    EXPECT_FLOAT_EQ(map.m_Icons[0].end.x, 0.0f) << "no card: the zero position";
    map.LaunchFlyingIcons();
    Frames(20);
    const float t = map.m_Icons[0].t;
    // A second set-up must not restart a flight under way: after 20 frames the first icon is at
    // 0.3 and keeps that. The second needs 1.25 / 0.015, about 84 frames from the launch, so the
    // 120 that follow bring both down.
    map.SetupFlyingIcons(2, prefs, kinds);
    EXPECT_FLOAT_EQ(map.m_Icons[0].t, t);
    Frames(120);
    EXPECT_EQ(map.IsFlyingIdle(), 1);
}

TEST_F(MapStampDisplay, TheLastPrefectureCompletesItsAreaAndTheWholeCountry)
{
    for (int32_t p = 1; p <= kMapPrefs; ++p) {
        if (p != 27) {
            // Prefecture p is bit p % 8 of byte p / 8, with codes from 1: 27 is bit 3 of byte 3,
            // and 1 is the 0x02 in byte 0 that other tests write directly. The OR is done in int,
            // hence the cast back.
            App().MapStat[p / 8] = uint8_t(App().MapStat[p / 8] | (1 << (p % 8)));
        }
    }
    App().MapRound = 4;
    Open(0);
    EXPECT_EQ(map.GetRemaining(), 1);
    EXPECT_EQ(map.m_iReachCount, 1) << "area 7 lacks one";
    // One stamp completes area 7, whose bonus is at index 6, and the country, at index 8. The
    // level-up sound comes twice, while of the two bonuses just the country's is left visible.
    map.StampPrefecture(27);
    EXPECT_EQ(map.IsLevelUp(), 1);
    EXPECT_EQ(map.GetRemaining(), 0);
    EXPECT_EQ(map.m_AreaBonus[6].IsVisible(), 0) << "the area's bonus gives way to the country's";
    EXPECT_EQ(map.m_AreaBonus[8].IsVisible(), 1);
    EXPECT_EQ(Sounds("se/GP_Levelup.adx"), 2);
    map.StampPrefecture(48); // ignored
    map.StampPrefecture(0);
}

// The card's stamps are drawn on its slots and a bonus icon flies to the next free one; an area's
// reach icon stands beside the count (tools/devdata/gameoverdata.h).
TEST_F(MapStampDisplay, TheStampsStandOnTheCardsSlotsAndTheReachIconBesideTheCount)
{
    for (int32_t p = 1; p <= kMapPrefs; ++p) {
        if (p != 27) {
            App().MapStat[p / 8] = uint8_t(App().MapStat[p / 8] | (1 << (p % 8)));
        }
    }
    Open(3);
    ASSERT_EQ(map.m_iReachCount, 1);
    Frames(30);
    env.Sprites().Clear();
    gauge.Draw();
    map.Draw();
    const auto slot = [](int32_t s) {
        return std::make_pair(int32_t(wzdev::ContinueMapSlotScreenX(s)), int32_t(wzdev::ContinueMapSlotScreenY(s)));
    };
    for (int32_t s = 0; s < 3; ++s) {
        EXPECT_EQ(wztest::DrawnAt(env.Sprites(), gauge.m_Items[CMapStampGauge::STAMP0 + s]), slot(s)) << s;
    }
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), map.m_Reach[0]),
              std::make_pair(int32_t(wzdev::ContinueMapReachX(0)), int32_t(wzdev::kContinueMapReachY)));
    const int32_t prefs[1] = {5};
    const int32_t kinds[1] = {1};
    map.SetupFlyingIcons(1, prefs, kinds);
    EXPECT_EQ(std::make_pair(int32_t(map.m_Icons[0].end.x), int32_t(map.m_Icons[0].end.y)), slot(3));
}

TEST_F(MapStampDisplay, AnOpenLimitedMatchsVolumeAndDatesGoOnTheClipsFromTheFirstGiven)
{
    CSprite panel;
    panel.Setup(DataBankMgr_GetPxc("mapstamp/PXC/Values"), DataBankMgr_GetPxa("mapstamp/PXA/Values"),
                DataBankMgr_GetTex("mapstamp/TEX/Values"), 0, 1.0f, 100);
    const int32_t before = wztest::CellOf(&panel, 1);
    MapStamp_ShowLimitedMatchDates(&panel, 3, 4);
    EXPECT_EQ(wztest::CellOf(&panel, 1), before) << "no settings: nothing shown";
    SysRoot_MakeDirs("/home/disk1/share/event/");
    wztest::WriteFile(env.Root().Host(LimitedSpMatch_FilePath()),
                      "[LimitedSpecialMatch]\nFormatVersion=100\nVol=3\nStartDate=20261204\nEndDate=20270106\n"
                      "StartTime=9\nEndTime=21\nItem1=1,1,1,1,1,1,6,7,6,7\n");
    LimitedSpMatch_Create(env.Controller());
    env.Step();
    ASSERT_NE(LimitedSpMatch_GetSetting(), nullptr);
    // The continue map's bonus panel: the value on clip 11, the dates from clip 3 (element = clip - 2).
    MapStamp_ShowLimitedMatchDates(&panel, 11, 3);
    // A value goes onto its clip whole and the cell shows its last digit, so month 12 reads 2 and
    // hour 21 reads 1.
    const int32_t kDates[8] = {2 /* 12 */, 4, 9, 0, 1, 6, 1 /* 21 */, 0};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(wztest::CellOf(&panel, 1 + i), kDates[i]) << "clip " << 3 + i;
    }
    EXPECT_EQ(wztest::CellOf(&panel, 9), 3) << "the volume on clip 11";
    LimitedSpMatch_Delete();
    env.Step();
}

// The development map: each prefecture's block in a box of its own, labelled with its number, and
// the prefecture's icon lands on it.
TEST_F(MapStampDisplay, EachBlockStandsInItsPrefecturesLabelledBoxWhereItsIconLands)
{
    Open(0);
    Frames(30);
    std::set<std::pair<int, int>> places;
    for (int32_t p = 1; p <= kMapPrefs; ++p) {
        const CSprite& b = map.m_Blocks[p - 1];
        float x = 0.0f, y = 0.0f;
        ASSERT_TRUE(b.GetElementPlace(0, &x, &y));
        EXPECT_NEAR(x, wzdev::ContinueMapBoxX(p), 0.5f) << p;
        EXPECT_NEAR(y, wzdev::ContinueMapBoxY(p), 0.5f) << p;
        // The label takes two cells, ones first: prefecture 26 shows 6 and 2, prefecture 7 shows 7
        // and 0.
        EXPECT_EQ(wztest::CellOf(&b, 1), p % 10) << p;
        EXPECT_EQ(wztest::CellOf(&b, 2), p / 10) << p;
        places.insert({int(x), int(y)});
        const wzdev::ContinueMapPart& japan = wzdev::kContinueMapJapan;
        // The distance from the picture's centre plus half the block must not pass half the
        // picture, so the whole block lies on the map and not merely its centre.
        EXPECT_LE(std::abs(x - japan.x) + wzdev::kContinueMapBlock.w / 2.0f, japan.w / 2.0f) << p;
        EXPECT_LE(std::abs(y - japan.y) + wzdev::kContinueMapBlock.h / 2.0f, japan.h / 2.0f) << p;
    }
    EXPECT_EQ(places.size(), size_t(kMapPrefs)) << "no two boxes share a place";

    const int32_t prefs[1] = {26};
    const int32_t kinds[1] = {0};
    map.SetupFlyingIcons(1, prefs, kinds);
    EXPECT_FLOAT_EQ(map.m_Icons[0].end.x, wzdev::ContinueMapBoxX(26));
    EXPECT_FLOAT_EQ(map.m_Icons[0].end.y, wzdev::ContinueMapBoxY(26));
    map.LaunchFlyingIcons();
    // Finishing cuts the flight short: the icon lands on the next update, and the other frames let
    // the stamped block play on before its place is read again.
    map.FinishFlyingIcons();
    Frames(30);
    const CSprite& tokyo = map.m_Blocks[25];
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(tokyo.GetElementPlace(0, &x, &y));
    EXPECT_EQ(tokyo.IsVisible(), 1);
    EXPECT_NEAR(x, wzdev::ContinueMapBoxX(26), 0.5f) << "stamped, it stays in its box";
    EXPECT_EQ(wztest::CellOf(&tokyo, 1), 6);
    EXPECT_EQ(wztest::CellOf(&tokyo, 2), 2);
}

// The map's parts stack by the base the owner gives: the blocks by their draw order, the reach
// icons one above another, the area bonuses and the flying icons at fixed priorities.
TEST_F(MapStampDisplay, ThePartsTakeTheirPrioritiesFromTheBase)
{
    Open(0);
    map.SetPriorities(4000);
    // With the base at 4000 a block stands at 3900 + 2 x order (order 10 gives 3920, order 48
    // gives 3996) and reach icon k at 3908 - 2k, so index 7 has 3894. The flying icons' 2996 and
    // 3000 come back unchanged in the depth test.
    struct Case {
        const CSprite* part;
        int32_t priority;
    } cases[] = {
        {&map.m_Map, 4000},
        {&map.m_Zoom, 3900},
        {&map.m_Cloud, 3796},
        {&map.m_Plane, 3794},
        {&map.m_ClearInfo, 3900},
        {&map.m_AreaBonus[0], 3986},
        {&map.m_AreaBonus[8], 3986},
        {&map.m_Reach[0], 3908},
        {&map.m_Reach[7], 3894},
        {&map.m_Blocks[0], 3920},  // prefecture 1: order 10
        {&map.m_Blocks[13], 3904}, // prefecture 14: order 2
        {&map.m_Blocks[39], 3996}, // prefecture 40: order 48
        {&map.m_Blocks[46], 3928}, // prefecture 47: order 14
        {&map.m_Icons[0].sprite, 2996},
        {&map.m_Icons[2].sprite, 3000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.part->GetPriority(), c.priority) << &c - cases;
    }
}

// At a frame delta of 2 (30 pictures a second) every part moves on 2 frames a picture: the map's
// own parts, a block coming in, a reach icon, a flying icon and the bonus card.
TEST_F(MapStampDisplay, AtAFrameDeltaOfTwoEveryPartMovesOnTwoFramesAPicture)
{
    App().MapStat[0] = 0x02; // prefecture 1
    Open(0);
    map.ShowBlock(13, 0);
    map.ShowReachIcon(3);
    const int32_t prefs[1] = {5};
    const int32_t kinds[1] = {1};
    map.SetupFlyingIcons(1, prefs, kinds);
    map.LaunchFlyingIcons();
    // The delta changes after the set-up, which ran at 1. Over three pictures a part reaches
    // frames 2, 4 and 6; one that applied the delta twice would already show 4 at the first.
    wztest::SetFrameDelta(2.0f);
    const CSprite* parts[] = {&map.m_Map,
                              &map.m_Cloud,
                              &map.m_ClearInfo,
                              &map.m_Blocks[12],
                              &map.m_Reach[0],
                              &map.m_Icons[0].sprite,
                              &gauge.m_Items[CMapStampGauge::CARD]};
    for (int picture = 1; picture <= 3; ++picture) {
        map.Update();
        gauge.Update();
        for (const CSprite* s : parts) {
            EXPECT_FLOAT_EQ(s->GetFrame(), 2.0f * float(picture)) << (s - parts[0]) << " picture " << picture;
        }
    }
    EXPECT_NEAR(map.m_Icons[0].t, 3 * 0.015f * 2.0f, 1e-5) << "the flight by the delta once";
    wztest::SetFrameDelta(1.0f);
}

// The depths from d: map d, zoom d + 0.05, cloud d + 0.102, plane d + 0.103, area bonuses
// d + 0.101, block p d + (50 - O[p]) / 1000; the count at priority trunc(d + 0.05) and reach icon
// k at trunc((44 + k) / 1000 + d); the flying icons keep their priorities.
TEST_F(MapStampDisplay, SetDepthPutsEachPartAtItsOwnDepthFromTheOneGiven)
{
    Open(0);
    for (const float d : {-50.0f, 2.97f}) {
        SCOPED_TRACE(d);
        map.SetDepth(d);
        struct Case {
            const CSprite* part;
            float depth;
        } cases[] = {
            {&map.m_Map, d},
            {&map.m_Zoom, d + 0.05f},
            {&map.m_Cloud, d + 0.102f},
            {&map.m_Plane, d + 0.103f},
            {&map.m_AreaBonus[0], d + 0.101f},
            {&map.m_AreaBonus[8], d + 0.101f},
            {&map.m_Blocks[0], d + 0.040f},  // prefecture 1: order 10
            {&map.m_Blocks[13], d + 0.048f}, // prefecture 14: order 2
            {&map.m_Blocks[39], d + 0.002f}, // prefecture 40: order 48
            {&map.m_Blocks[46], d + 0.036f}, // prefecture 47: order 14
        };
        for (const Case& c : cases) {
            EXPECT_EQ(c.part->GetPriority(), 0) << &c - cases;
            EXPECT_NEAR(c.part->GetQuadDepth(), c.depth, 1e-5) << &c - cases;
        }
        // At -50 the sum -49.95 truncates toward zero to -49. At 2.97 the depth alone would give
        // 2, but the added 0.05, or 0.044 and more for a reach icon, carries it to 3.
        const int32_t whole = d < 0.0f ? -49 : 3;
        EXPECT_EQ(map.m_ClearInfo.GetPriority(), whole);
        EXPECT_EQ(map.m_Reach[0].GetPriority(), whole);
        EXPECT_EQ(map.m_Reach[7].GetPriority(), whole);
        EXPECT_EQ(map.m_Icons[0].sprite.GetPriority(), 2996);
        EXPECT_EQ(map.m_Icons[2].sprite.GetPriority(), 3000);
    }
    // As drawn: the map at its depth.
    env.Sprites().Clear();
    map.Draw();
    bool drawn = false;
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        if (c.sprite == &map.m_Map) {
            drawn = true;
            EXPECT_NEAR(c.depth, 2.97f, 1e-5);
        }
    }
    EXPECT_TRUE(drawn);
}

// Under a parent matrix the area bonuses and the flying icons stay out; without one they are drawn.
TEST_F(MapStampDisplay, UnderAParentMatrixTheAreaBonusesAndFlyingIconsAreLeftOut)
{
    App().MapStat[0] = 0x02;
    Open(0);
    map.ShowAreaBonus(2);
    const int32_t prefs[1] = {5};
    const int32_t kinds[1] = {0};
    map.SetupFlyingIcons(1, prefs, kinds);
    Frames(1);
    const auto drawn = [&](const CSprite& s) {
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            if (c.sprite == &s) {
                return true;
            }
        }
        return false;
    };
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbScaleMatrixRows(&m, 0.75f, 1.0f, 1.0f);
    for (const bool parent : {true, false}) {
        SCOPED_TRACE(parent);
        env.Sprites().Clear();
        if (parent) {
            map.DrawWithParent(&m);
        } else {
            map.Draw();
        }
        EXPECT_TRUE(drawn(map.m_Map));
        EXPECT_TRUE(drawn(map.m_Blocks[0])) << "prefecture 1 stamped";
        EXPECT_TRUE(drawn(map.m_ClearInfo));
        EXPECT_EQ(drawn(map.m_AreaBonus[1]), !parent);
        EXPECT_EQ(drawn(map.m_Icons[0].sprite), !parent);
    }
}

TEST_F(MapStampDisplay, WithoutFullOnlyTheMapShows)
{
    App().MapStat[0] = 0x02;
    MapStamp_TakeSnapshot();
    map.LoadLayout();
    // The 0, where Open passes 1, leaves out the map's other parts: prefecture 1's block stays
    // hidden although its stamp is in the record, while the remaining count is still worked out.
    map.InitFromPlayer(0);
    EXPECT_EQ(map.m_Map.IsVisible(), 1);
    EXPECT_EQ(map.m_Cloud.IsVisible(), 0);
    EXPECT_EQ(map.m_Blocks[0].IsVisible(), 0);
    EXPECT_EQ(map.GetRemaining(), 9);
}

} // namespace
