// matchcomp_test.cpp -- the match composition frame by frame: its data (the prefecture voices, the
// top-rate flags with ties, the special-player record and the store game's kinds), the phase paths
// of a league, a four-player match, the store game and the survival battle, the darkening; the
// seats' render targets, scenes and plates and what the screen gives back when it ends; the
// special-player marks' pacing and modes; the special-match notice's prize and skip
#include "screens/flow/matchcomp.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "anim/core/track.h"
#include "app/display.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrtoon.h"
#include "game/cgame.h"
#include "gameparam/gameparam.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphics/hyprimnode.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowscreens_testing.h"
#include "screens/flow/fourstartmarks.h"
#include "screens/flow/v2smnotice.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// Codes 40 and 11 pin the two ends of the file range, 50 and 96, so the order of the files isn't
// the order of the codes. The loop then shows that the map from code to file is one to one,
// whatever its order.
TEST(MatchCompData, EveryPrefectureHasItsOwnVoice)
{
    char path[48];
    int32_t column = 0;
    ASSERT_TRUE(MatchComp_PrefVoice(40, path, sizeof path, &column));
    EXPECT_STREQ(path, "system_mirk/700000050.adx");
    EXPECT_EQ(column, 908);
    ASSERT_TRUE(MatchComp_PrefVoice(11, path, sizeof path, &column));
    EXPECT_STREQ(path, "system_mirk/700000096.adx");
    EXPECT_EQ(column, 954);
    std::set<std::string> files;
    // The set drops duplicates, so two codes sharing a file would leave fewer than 47 entries. The
    // names have one length and sort as their numbers do; with 50 first and 96 last there is room
    // for just 47 numbers, so a full set has no gap.
    for (int32_t c = 1; c <= 47; ++c) {
        ASSERT_TRUE(MatchComp_PrefVoice(c, path, sizeof path, &column)) << c;
        files.insert(path);
        // The folder and its slash take 12 characters, so characters 19 and 20 are the last two
        // digits of the file number. File 700000050 gives 858 + 50 = 908 and 700000096 gives 858 +
        // 96 = 954: the volume column moves in step with the file.
        EXPECT_EQ(column, 858 + std::stoi(std::string(path).substr(19, 2))) << c;
    }
    EXPECT_EQ(files.size(), 47u) << "the files 700000050 ... 700000096, one a code";
    EXPECT_EQ(*files.begin(), "system_mirk/700000050.adx");
    EXPECT_EQ(*files.rbegin(), "system_mirk/700000096.adx");
    // The codes just outside both ends of the range, and a negative one, must be refused rather
    // than used as a table index. Code 0 does occur: it stands for a position without a prefecture
    // in the voice test further down.
    for (int32_t c : {0, 48, -1}) {
        EXPECT_FALSE(MatchComp_PrefVoice(c, path, sizeof path, &column)) << c;
    }
}

// The rows hold both sides of the comparison. With 5000 against 6000, 6000 and 3000 both tied
// opponents are flagged, while an opponent level with the own 6000 gets nothing, since the rate
// must be strictly above the own. Position 0 is never expected to be flagged, not even with the
// highest rate.
TEST(MatchCompData, TopRateFlagsEveryTiedOpponentAboveTheOwnPlayer)
{
    struct Case {
        int32_t rates[4];
        bool flags[4];
    };
    const Case cases[] = {
        {{5000, 6000, 6000, 3000}, {false, true, true, false}},
        {{5000, 4000, 6000, 3000}, {false, false, true, false}},
        {{7000, 6000, 6000, 3000}, {false, false, false, false}}, // the own player on top
        {{6000, 6000, 0, 0}, {false, false, false, false}},       // level with the own player
        {{0, 0, 0, 0}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        MatchCompSeat seats[4];
        for (int32_t p = 0; p < 4; ++p) {
            seats[p].rate = c.rates[p];
        }
        // The array starts without values, so the function has to write all four entries, also the
        // false ones and position 0. An entry it left out would be compared as garbage.
        bool flags[4];
        MatchComp_TopRateFlags(seats, flags);
        for (int32_t p = 0; p < 4; ++p) {
            EXPECT_EQ(flags[p], c.flags[p]) << c.rates[1] << " " << p;
        }
    }
}

// One table row is put through three settings. Its second entry has kind 0 and must be skipped
// without leaving a hole in the record, so the counted marks move up: 5, 28 and 32 land in slots 1
// to 3 behind the badge.
TEST(MatchCompData, TheSpecialPlayerRecordCountsMarksAndTitles)
{
    MatchCompMarks m;
    m.proKind = 2;
    m.proTitle = 700;
    m.proPosition = 42;
    const uint16_t kinds[5] = {5, 0, 28, 32, 29}, titles[5] = {501, 0, 502, 503, 504};
    for (int32_t i = 0; i < 5; ++i) {
        m.kind[i] = kinds[i];
        m.title[i] = titles[i];
    }
    const SpecialPlayerInfo all = MatchComp_SpecialInfo(m, false, false);
    EXPECT_EQ(all.markCount, 4) << "the pro badge and three marks: the scan stops after four entries";
    EXPECT_EQ(all.titleCount, 4);
    EXPECT_EQ(all.proKind, 2);
    EXPECT_EQ(all.titleId[0], 700);
    // The badge takes slot 0 of the marks, but its kind travels in proKind and the slot's own
    // markKind stays 0. A reader of the record therefore has to look at proKind before it takes a
    // markKind of 0 for an empty entry. The badge's title has no such detour and stands in
    // titleId[0].
    EXPECT_EQ(all.markKind[0], 0);
    EXPECT_EQ(all.markKind[1], 5);
    EXPECT_EQ(all.markKind[3], 32);

    const SpecialPlayerInfo shop = MatchComp_SpecialInfo(m, false, true);
    EXPECT_EQ(shop.proKind, 0) << "no pro badge in the store game";
    EXPECT_EQ(shop.markCount, 2) << "kinds 28 and 32 only";
    EXPECT_EQ(shop.titleCount, 1) << "a title only with kind 28 (or 29)";
    // Without the badge no slot is kept free for it: the first counted mark moves to slot 0. Kind
    // 5 counts in the other games but not here, so 28 comes first and 32 second.
    EXPECT_EQ(shop.markKind[0], 28);
    EXPECT_EQ(shop.markKind[1], 32);

    const SpecialPlayerInfo local = MatchComp_SpecialInfo(m, true, false);
    EXPECT_EQ(local.proKind, 0) << "no pro badge during a local event";
    // The count is again 4, but made up differently. The limit is on filled slots, and with the
    // badge gone the fifth table entry gets in: 5, 28, 32 and 29. With the badge the four are the
    // badge, 5, 28 and 32.
    EXPECT_EQ(local.markCount, 4);
}

// The digits come by repeated division: 120 gives 0 with 12 left, then 2 with 1 left, then 1 with
// 0 left, and stops there. A zero inside a number is kept, as in 10000, and the value 0 still
// gives one digit, so a place value of 0 shows a figure and not a blank.
TEST(MatchCompData, PlaceDigitsStopAfterTheLastOneThatCounts)
{
    struct Case {
        int32_t value, count;
        std::vector<int32_t> digits; // units first
    };
    // When the value is longer than count, the high digits are lost and not the low ones: 123456
    // in five places reads 23456, and 1234 in three reads 234. No error is reported, so the caller
    // must provide enough clips for its largest value.
    const Case cases[] = {
        {10000, 5, {0, 0, 0, 0, 1}}, {999, 5, {9, 9, 9}},          {0, 5, {0}},
        {120, 5, {0, 2, 1}},         {123456, 5, {6, 5, 4, 3, 2}}, {1234, 3, {4, 3, 2}}, // at most the clips
    };
    for (const Case& c : cases) {
        int32_t out[10] = {};
        const int32_t n = MatchComp_Digits(c.value, c.count, out);
        // The returned number sets the length of the compared vector, so a digit too many or too
        // few fails here even if the digits written are right.
        EXPECT_EQ(std::vector<int32_t>(out, out + n), c.digits) << c.value;
    }
}

// Prefectures 7, 12, 19 and 27 make area 7; 2, 3, 6, 39, 40, 42 and 44 area 1; 8 is of area 8.
class MatchCompSheet : public ::testing::Test {
protected:
    // The stamp sheet's rules read the global parameters, so the fixture puts its own set in their
    // place. Entry 0 of the map stamp table is 0 here, which makes the rounds count modulo 5; a
    // test that needs the other rule sets the entry itself.
    MatchCompSheet()
    {
        m_saved = g_pGameParam;
        GameParam_SetDefaults(&m_params);
        m_params.MapStampParam_Tbl[0] = 0;
        g_pGameParam = &m_params;
    }
    // The parameters are a member of the fixture and vanish with it. Without this the global
    // pointer would be left pointing into a destroyed object for the next test.
    ~MatchCompSheet() override { g_pGameParam = m_saved; }
    // Builds a sheet from prefecture codes. The codes run from 1 and the array from 0, so
    // prefecture 7 is entry 6; code 0 would write in front of the array and must not be passed.
    static MapStampCard Sheet(int32_t round, std::initializer_list<int32_t> stamped)
    {
        MapStampCard c;
        c.round = round;
        for (int32_t p : stamped) {
            c.stamped[p - 1] = 1;
        }
        return c;
    }
    GameParam m_params{};
    GameParam* m_saved = nullptr;
};

// Shown and holds are two separate answers, and the rows prove it. The amateur past stage 4 gets
// no mark although the prefecture is the area's last, and an area with nothing stamped shows a
// mark that does not hold. Whoever uses holds has to ask for shown as well.
TEST_F(MatchCompSheet, TargetMarksComeForAStampTheSheetStillLacks)
{
    struct Case {
        const char* name;
        int32_t round, cycles; // cycles: the rounds are not taken modulo 5
        std::initializer_list<int32_t> stamped;
        int32_t pref, rank;
        bool shown, holds;
    };
    // Round 6 separates the two counting rules. Modulo 5 it is stage 1 and shows the mark whatever
    // the rank. With the cycles entry set to 1 it stays 6, which is past stage 4, and then rank
    // decides: 39 is refused and 40 accepted, so 40 is the first rank that counts as a pro.
    const Case cases[] = {
        {"the first stage shows none", 0, 0, {}, 7, 0, false, false},
        {"a later stage, the area far from done", 1, 0, {}, 7, 0, true, false},
        {"the area's last stamp", 1, 0, {12, 19, 27}, 7, 0, true, true},
        {"stamped already", 1, 0, {7}, 7, 0, false, false},
        {"stamped, the others of the area too", 1, 0, {7, 12, 19}, 27, 0, true, true},
        {"round 6 counts as stage 1", 6, 0, {12, 19, 27}, 7, 0, true, true},
        {"past stage 4 an amateur does not count", 6, 1, {12, 19, 27}, 7, 39, false, true},
        {"past stage 4 a pro does", 6, 1, {12, 19, 27}, 7, 40, true, true},
        {"stage 0 holds no mark", 0, 0, {12, 19, 27}, 7, 0, false, false},
    };
    for (const Case& c : cases) {
        // The global pointer leads to this very member, so the new value holds from the next call
        // on. It is set in each row, also to 0, so that no row inherits the rule of the one before
        // it.
        m_params.MapStampParam_Tbl[0] = c.cycles;
        const MapStampCard sheet = Sheet(c.round, c.stamped);
        EXPECT_EQ(MatchComp_TargetMarkShown(sheet, c.pref, c.rank), c.shown) << c.name;
        EXPECT_EQ(MatchComp_TargetMarkHolds(sheet, c.pref), c.holds) << c.name;
    }
}

// Two separate ways lead to reach: the sheet's total is one below the stage's goal, or an area
// lacks a single stamp. The rows take them apart. Nine stamps are reach against a goal of 10 but
// not against 20, and area 7 with three of its four is reach with only three stamps in all.
TEST_F(MatchCompSheet, TheSheetIsReachOneStampShortOfItsGoalOrOfAnArea)
{
    struct Case {
        const char* name;
        int32_t round;
        std::initializer_list<int32_t> stamped;
        bool reach;
    };
    const Case cases[] = {
        {"nothing stamped", 0, {}, false},
        {"nine of the first stage's ten, no area one short", 0, {2, 3, 6, 39, 40, 42, 44, 8, 11}, true},
        {"eight of ten", 0, {2, 3, 6, 39, 40, 42, 44, 8}, false},
        {"area 7 one short", 0, {7, 12, 19}, true},
        {"nine stamps of the second stage's twenty", 1, {2, 3, 6, 39, 40, 42, 44, 8, 11}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sheet(c.round, c.stamped).IsReach() != 0, c.reach) << c.name;
    }
    // The same stamps gave reach in the table above, by area 7, so the 0 expected here can come
    // from nothing but the disabled flag.
    MapStampCard off = Sheet(0, {7, 12, 19});
    off.disabled = 1;
    EXPECT_EQ(off.IsReach(), 0) << "a sheet of a local event is never reach";
}

// The base of the tests that run a whole screen. They drive it by stepping the environment and
// read its public phase, step and sprites in between, so what they see is the state after a full
// frame. The fixtures for the special marks and the special-match notice build on it too.
class MatchCompScreen : public ::testing::Test {
protected:
    MatchCompScreen() : env(MODE_GAME)
    {
        // One step is one unit on the clocks, which lets the tests give times in frames. It also
        // explains the odd numbers: a step that waits until its clock is above 30 takes 31 frames.
        // With another delta the exact counts below would no longer hold.
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddFlowBanks(&drive);
        wzdev::AddFourStartBanks(&drive);
        wzdev::AddNamePlateBanks(&drive);
        wzdev::AddWidgetBanks(&drive);
        wzdev::AddGameOverBanks(&drive); // the maps
        env.UseBanks(drive);
        env.UseDevices();
        SkipBar_Create(env.Controller());
    }
    // Starts a game with the own player at position 0 and three CPU opponents. The battle value 1
    // is the survival battle, as the phase paths below use it. Call it before making the screen,
    // and make changes to the card or the seats in between, since the screen reads some of them as
    // it is constructed.
    CGame& Play(int32_t type, int32_t battle = 0)
    {
        wztest::GameState s;
        s.gameType = type;
        s.myMemberNo = 0;
        s.ownName = "OWN";
        s.seats[0] = {PLAYERTYPE_MINE, "OWN", 0};
        s.seats[1] = {PLAYERTYPE_CPU, "CPU1", 0};
        s.seats[2] = {PLAYERTYPE_CPU, "CPU2", 0};
        s.seats[3] = {PLAYERTYPE_CPU, "CPU3", 0};
        CGame& g = env.UseGame(s);
        g.m_BattleType = battle;
        // Flags 11 and 12 say that this card has already seen the survival and the round robin
        // tutorial. With them set, the battle logo goes through without the long tutorial step. A
        // tutorial test clears its flag again after this call and before it makes the screen.
        if (CPlayerData* own = Game_GetMyPlayerData()) {
            own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(11);
            own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(12);
        }
        return g;
    }
    // Runs the screen to its end and lists the phases in the order they come. A phase is noted
    // when it differs from the last one noted, so a return to an earlier phase shows up again. It
    // is sampled once a frame: a phase entered and left within one step would not appear.
    std::vector<int32_t> Phases(CMatchComp* c, float* maxDark = nullptr)
    {
        std::vector<int32_t> seen;
        for (int i = 0; i < 6000 && !c->IsEnd(); ++i) {
            if (seen.empty() || seen.back() != c->m_Phase.Phase()) {
                seen.push_back(c->m_Phase.Phase());
            }
            if (maxDark != nullptr) {
                *maxDark = std::max(*maxDark, c->m_fDark);
            }
            env.Step();
        }
        // The loop stops before it can note the final phase, so that is added here. Should the
        // 6000 frames run out first, the list ends in some phase other than 14 and the comparison
        // in the test fails instead of the test hanging.
        seen.push_back(c->m_Phase.Phase());
        return seen;
    }
    wztest::ScreenEnv env;
};

TEST_F(MatchCompScreen, EachGameTakesItsPathOfPhases)
{
    struct Case {
        const char* name;
        int32_t type, battle;
        std::vector<int32_t> phases;
    };
    // The numbers name the phases but don't order them: 5 comes before 4. The pair 7, 8 runs once
    // for each of the four positions. The survival battle goes from the logo straight to the close
    // without the round menu, and only the league closes by 13 instead of 12.
    const std::vector<Case> cases = {
        {"four-player", GAMETYPE_FOUR, 0, {0, 1, 2, 3, 5, 4, 6, 7, 8, 7, 8, 7, 8, 7, 8, 9, 10, 11, 12, 14}},
        {"league", GAMETYPE_LEAGUE, 0, {0, 1, 2, 3, 5, 4, 6, 7, 8, 7, 8, 7, 8, 7, 8, 9, 10, 11, 13, 14}},
        {"store", GAMETYPE_SHOP4P, 0, {0, 1, 2, 3, 5, 4, 6, 7, 8, 7, 8, 7, 8, 7, 8, 9, 10, 11, 12, 14}},
        {"survival", GAMETYPE_FOUR, 1, {0, 1, 2, 3, 5, 4, 6, 7, 8, 7, 8, 7, 8, 7, 8, 9, 10, 12, 14}},
    };
    for (const Case& c : cases) {
        Play(c.type, c.battle);
        auto* comp = new CMatchComp(env.Controller());
        float dark = 0.0f;
        EXPECT_EQ(Phases(comp, &dark), c.phases) << c.name;
        // An exact comparison is meant here: the value has to be held at 255, so a rise that
        // overshoots by a fraction of its last step fails as much as one that stops short.
        EXPECT_EQ(dark, 255.0f) << c.name << ": the darkening rises to 255 and stops there";
        EXPECT_TRUE(comp->IsEnd());
        delete comp;
        env.Step();
    }
}

// From the league notice to the close each phase holds the frames of its steps, each step run from
// the frame after the one before: no notice to show (1); the pass-through's frame and its next (2);
// a seat's entry 1 + (more than 30) + (more than 50) + (more than 1) + (more than 10) = 96; an
// opponent without marks 1 + 1 + (more than 30) + 1 = 34, the last with its 30 more = 65; no special
// match (2); outside a league no battle logo (1); the close 1 + (30) + 1 + 90 = 123, the league's
// 1 + (more than 20) = 22. What the children decide (the licence exam, the own player's marks, the
// league's logo, the round menu) holds their time (-1 below).
TEST_F(MatchCompScreen, EachPhaseHoldsItsFramesFromTheLeagueNoticeToTheClose)
{
    const wztest::PhaseCourse seats = {{"licence exam", -1},       {"seat introduced", 96}, {"seat's marks", -1},
                                       {"seat introduced", 96},    {"seat's marks", 34},    {"seat introduced", 96},
                                       {"seat's marks", 34},       {"seat introduced", 96}, {"seat's marks", 65},
                                       {"special match notice", 2}};
    // The steps within: a seat's entry; a seat's marks, the own seat's child deciding its time, an
    // opponent without a child more than 30 frames; the battle logo's (a league's: its title, more
    // than 50 frames, the logo, the window's close after more than 10 frames without the tutorial
    // already seen, its clip); the round menu's rates at 50 and 120 frames of one timer and their
    // 180 frames; the close's 30 frames, the fade at 75 frames and the end at 90 of the same timer.
    const wztest::PhaseCourse seatSteps = {{"seat introduced: set up", 1},
                                           {"seat introduced: plate", 31},
                                           {"seat introduced: lit", 51},
                                           {"seat introduced: a frame", 2},
                                           {"seat introduced: seat shown", 11}};
    // Position 0 is the one whose marks run through a child in this game, so both times belong to
    // the child and are taken from the trace. Its phase is therefore left open in the course above
    // as well.
    const wztest::PhaseCourse ownChild = {{"seat's marks: child's turn", -1}, {"seat's marks: child done", -1}};
    // Without a child the turn is a plain wait. Together with the frame for the marks and the
    // frame for the titles that come before, it makes 1 + 1 + 31 + 1 = 34 frames for the phase.
    const wztest::PhaseCourse noChild = {{"seat's marks: child's turn", 31}, {"seat's marks: child done", 1}};
    // The first two marks lie on one clock that is not restarted between them: the step to the
    // final ends once 50 is passed, after 51 frames, and the attention step then needs only the 70
    // frames left to 120. The rates step starts from 0 again and waits for more than 180.
    const wztest::PhaseCourse menu = {{"round menu: menu", 1},
                                      {"round menu: menu's end", -1},
                                      {"round menu: to the final", 51},
                                      {"round menu: attention", 120 - 50},
                                      {"round menu: rates shown", 181}};
    // The inner steps have to add up to the phase they belong to. The close to the match is 1 + 31
    // + 1 + 75 + 15 = 123, where the last two share a clock and the 15 is what remains from 75 to
    // 90. A changed wait in one step therefore has to be changed in the phase's total too.
    const struct {
        int32_t type;
        wztest::PhaseCourse tail, logo, close;
    } cases[] = {
        {GAMETYPE_FOUR,
         {{"battle logo", 1}, {"round menu", -1}, {"close to the match", 123}},
         {},
         {{"close to the match: details closed", 1},
          {"close to the match: wait", 31},
          {"close to the match: effect", 1},
          {"close to the match: fade", 75},
          {"close to the match: faded", 90 - 75}}},
        {GAMETYPE_LEAGUE,
         {{"battle logo", -1}, {"round menu", -1}, {"close to the league", 22}},
         {{"battle logo: start", 1},
          {"battle logo: title", -1},
          {"battle logo: wait", 51},
          {"battle logo: logo", -1},
          {"battle logo: close", 11},
          {"battle logo: closing", -1},
          {"battle logo: done", 1}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Play(c.type);
        // The recorder is made before the screen so that it is already there when the first phases
        // run. It belongs to one pass of the loop, which keeps the courses of the two games apart.
        wztest::PhaseRecorder phases;
        auto* comp = new CMatchComp(env.Controller());
        Phases(comp);
        wztest::PhaseCourse want = {{"league notice", 1}, {"to the seats", 2}};
        want.insert(want.end(), seats.begin(), seats.end());
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CMatchComp", "league notice");
        ASSERT_EQ(course.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            // An open time is filled from the trace only if the name at that place fits. With a
            // wrong name the -1 stays, and the comparison below fails on both the name and the
            // time, so an open time never hides a phase out of order. The size was checked first,
            // so the index is within the course.
            if (want[i].second < 0 && course[i].first == want[i].first) {
                want[i].second = course[i].second;
            }
        }
        EXPECT_EQ(course, want);
        wztest::PhaseCourse steps = {
            {"league notice: notice", 1}, {"licence exam: exam", 1}, {"licence exam: exam's end", -1}};
        // The steps of the four positions follow one another in the trace, so the expected list is
        // built the same way: five steps of entry, two for marks and titles, then the turn with or
        // without a child.
        for (int32_t seat = 0; seat < 4; ++seat) {
            steps.insert(steps.end(), seatSteps.begin(), seatSteps.end());
            steps.insert(steps.end(), {{"seat's marks: marks", 1}, {"seat's marks: titles", 1}});
            steps.insert(steps.end(), seat == 0 ? ownChild.begin() : noChild.begin(),
                         seat == 0 ? ownChild.end() : noChild.end());
        }
        // This wait comes once, behind the fourth position. It is the 31 frames by which that
        // position's marks take 65 instead of 34.
        steps.insert(steps.end(), {{"seat's marks: last seat", 31},
                                   {"special match notice: notice", 1},
                                   {"special match notice: notice's end", 1}});
        steps.insert(steps.end(), c.logo.begin(), c.logo.end());
        steps.insert(steps.end(), menu.begin(), menu.end());
        steps.insert(steps.end(), c.close.begin(), c.close.end());
        const wztest::PhaseCourse traced = wztest::StepTrace(phases, "CMatchComp", "league notice");
        ASSERT_EQ(traced.size(), steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].second < 0 && traced[i].first == steps[i].first) {
                steps[i].second = traced[i].second;
            }
        }
        EXPECT_EQ(traced, steps);
        delete comp;
        env.Step();
    }
}

TEST_F(MatchCompScreen, TheOpponentsPrefecturesAreCalledOutButNotInTheStoreGame)
{
    for (int32_t type : {GAMETYPE_FOUR, GAMETYPE_SHOP4P}) {
        Play(type);
        // The own position has a prefecture here as well and counts among the voices: 13, 40 and
        // 11 give the three expected in the four-player game, while code 0 at position 3 stays
        // silent.
        const int32_t areas[4] = {13, 40, 11, 0}; // position 3 without a prefecture
        Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(areas[0]);
        for (int32_t p = 1; p < 4; ++p) {
            Game_GetPlayerDataByPos(p)->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(areas[p]);
        }
        // The sound log keeps growing over the passes of the loop, so it is emptied before each
        // screen; otherwise the store game would be charged with the voices of the game before it.
        env.Sounds().Clear();
        auto* comp = new CMatchComp(env.Controller());
        Phases(comp);
        int voices = 0;
        for (const SoundPlayCall& s : env.Sounds().Calls()) {
            voices +=
                s.path.rfind("system_mirk/7000000", 0) == 0 && s.row == 3 && s.path != "system_mirk/700000168.adx";
        }
        EXPECT_EQ(voices, type == GAMETYPE_FOUR ? 3 : 0) << type;
        // The plate's slide is heard once for each position in both games. The store game thus
        // still introduces all four; what it leaves out is the voice.
        EXPECT_EQ(flowtest::Plays(env, "se/VS_slide.adx"), 4);
        delete comp;
        env.Step();
    }
}

TEST_F(MatchCompScreen, TheSeatsDrawIntoTheirOwnTargetsUntilTheScreenEnds)
{
    Play(GAMETYPE_FOUR);
    // The layers' own screens are noted before the match screen exists, because it swaps in its
    // own targets. The same pointers have to be back at the end, not merely some valid ones.
    HyScreen* screens[4];
    for (int32_t i = 0; i < 4; ++i) {
        screens[i] = DrawLayer_Get(7 + i)->m_pScreen;
        ASSERT_EQ(DrawLayer_GetTexture(7 + i), nullptr) << "no target before the screen";
    }
    auto* comp = new CMatchComp(env.Controller());
    env.Step();
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NE(DrawLayer_GetTexture(7 + i), nullptr) << "layer " << 7 + i;
    }
    EXPECT_EQ(ChrMgr_GetPerSeatLayer(), 1);
    // The layout: the matching scene's 2D and board tracks and the map's; the map goes with the first
    // seat's entry, each seat brings its background and its plate.
    for (int i = 0; i < 3000 && comp->m_Phase.Phase() < 3; ++i) {
        env.Step();
    }
    ASSERT_EQ(comp->m_Phase.Phase(), 3);
    EXPECT_NE(comp->m_pTrack[0], nullptr);
    EXPECT_NE(comp->m_pTrack[1], nullptr);
    EXPECT_NE(comp->m_pMapTrack, nullptr);
    EXPECT_EQ(comp->m_pTrack[2], nullptr) << "the backgrounds come with the seats";
    for (int32_t seat = 0; seat < 4; ++seat) {
        // Waiting for phase 8 of a position means that its whole entry has run, so its background,
        // its plate and its board layer must exist by now.
        for (int i = 0; i < 3000 && !(comp->m_Phase.Phase() == 8 && comp->m_iSeat == seat); ++i) {
            env.Step();
        }
        EXPECT_EQ(comp->m_pMapTrack, nullptr) << seat;
        EXPECT_NE(comp->m_pTrack[2 + seat], nullptr) << seat;
        EXPECT_NE(comp->m_pPlate[seat], nullptr) << seat;
        EXPECT_NE(comp->m_pTrack[1]->IsLayerRunning(51 + seat), 0) << seat << ": the board's layer of the seat";
        // The plates are made one at a time as each position comes. Code that goes over all four
        // during the introductions has to expect null for those still to come.
        for (int32_t later = seat + 1; later < 4; ++later) {
            EXPECT_EQ(comp->m_pPlate[later], nullptr) << seat << " " << later;
        }
    }
    EXPECT_TRUE(comp->m_bBoard);
    Phases(comp);
    delete comp;
    env.Step();
    // The layers are looked at after the screen was deleted and one more frame was stepped.
    // Reaching the final phase alone releases nothing that this test relies on; the giving back is
    // tied to the deletion.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(DrawLayer_GetTexture(7 + i), nullptr) << "layer " << 7 + i << " released";
        EXPECT_EQ(DrawLayer_Get(7 + i)->m_pScreen, screens[i]) << "layer " << 7 + i << " restored";
    }
    EXPECT_EQ(ChrMgr_GetPerSeatLayer(), 0);
}

// From the first seat's entry the avatars stand in the view's middle strip (3/8 to 5/8 of the
// width) with their shadows fading (alpha 0.999), until the screen ends; the seats' backgrounds
// queue their scenes with a render state of their own that writes alpha, and leave the layer's
// state as it was; the other slots queue with their layer's state.
TEST_F(MatchCompScreen, TheAvatarsStandInTheMiddleStripAndTheBackgroundsDrawWithTheirOwnState)
{
    // The split view is read from this object, so it has to exist before the screen runs. The test
    // made it and takes it down again at its end.
    ChrToon_Create();
    Play(GAMETYPE_FOUR);
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    auto* comp = new CMatchComp(env.Controller());
    for (int i = 0; i < 3000 && comp->m_Phase.Phase() < 7; ++i) {
        env.Step();
    }
    ASSERT_EQ(comp->m_Phase.Phase(), 7);
    // The phase has just changed to 7 but its first step has not run yet, so this is the last
    // frame with the full view and full shadows. The loop below goes on to step 1, by which time
    // the set-up has switched the view.
    EXPECT_EQ(ChrToon_Get()->m_iSplitMode, 0) << "full view before the seats";
    ASSERT_NE(ChrMgr_GetAvatar(0), nullptr);
    EXPECT_EQ(ChrMgr_GetAvatar(0)->m_fShadowAlpha, 1.0f);
    for (int i = 0; i < 3000 && !(comp->m_Phase.Phase() == 7 && comp->m_Step.Phase() == 1); ++i) {
        env.Step();
    }
    ASSERT_EQ(comp->m_Step.Phase(), 1);
    EXPECT_EQ(ChrToon_Get()->m_iSplitMode, 1);
    for (int32_t seat = 0; seat < 4; ++seat) {
        const uint16_t* r = ChrToon_Get()->m_aRect[seat];
        // The rectangle is left, top, right, bottom. At a width of 1280 the strip runs from 480 to
        // 800 over the full height. The same strip applies to all four positions, because each
        // avatar is drawn into a target of its own and they don't stand side by side in one
        // picture.
        EXPECT_EQ(r[0], 3 * w / 8) << seat;
        EXPECT_EQ(r[2], 5 * w / 8) << seat;
        EXPECT_EQ(r[1], 0) << seat;
        EXPECT_EQ(r[3], h) << seat;
        ASSERT_NE(ChrMgr_GetAvatar(seat), nullptr) << seat;
        EXPECT_LE(ChrMgr_GetAvatar(seat)->m_fShadowAlpha, 0.999f) << seat << ": lowered, the shadow fading";
    }
    for (int i = 0; i < 3000 && !(comp->m_Phase.Phase() == 8 && comp->m_iSeat == 0); ++i) {
        env.Step();
    }
    // Seat 0's background (slot 2) draws in layer 1: its scene is queued with alpha written
    // although the layer's own state has it off, and the layer's state stays so.
    ASSERT_NE(comp->m_pTrack[2], nullptr);
    HyEnv* e = DrawLayer_Get(1);
    ASSERT_NE(e, nullptr);
    e->UniqueAttr();
    e->GetAttr()->m_alphaWriteOff = 1;
    // Draw is called here by hand, outside a step, and only the primitives queued after this count
    // are examined. What was in the layer before would otherwise be mixed into the result.
    const int32_t before = e->GetPrimitiveCount();
    comp->Draw();
    int32_t tracks = 0;
    for (int32_t i = before; i < e->GetPrimitiveCount(); ++i) {
        const HyPrimNode* n = e->GetPrimitive(i);
        if (n->m_kind == 5) {
            ++tracks;
            ASSERT_NE(n->m_pAttr, nullptr);
            EXPECT_EQ(n->m_pAttr->m_alphaWriteOff, 0);
        }
    }
    // Just one scene is queued in layer 1: the other positions' backgrounds don't exist yet. The
    // check also keeps the loop above from passing on an empty list.
    EXPECT_EQ(tracks, 1);
    EXPECT_EQ(e->GetAttr()->m_alphaWriteOff, 1) << "the layer's own state is left as it was";
    // The layer outlives the screen, so the state that the test forced on it is put back before
    // the screen runs on to its end.
    e->GetAttr()->m_alphaWriteOff = 0;
    Phases(comp);
    delete comp;
    env.Step();
    EXPECT_EQ(ChrToon_Get()->m_iSplitMode, 0) << "the full view again";
    ChrToon_Destroy();
}

// The own map (the opponents' prefectures stamped on it), each seat's map on its prefecture, and
// the opponents' target marks by the own stamp sheet (tools' prefecture areas: 7, 12, 19 and 27 make
// area 7, 40 is of area 1).
TEST_F(MatchCompScreen, TheMapsShowThePrefecturesAndTheTargetMarksFollowTheStampSheet)
{
    struct Case {
        const char* name;
        int32_t round;
        std::vector<int32_t> stamped;
        float reachWait;
        bool marks;
        // Each opponent's mark after its introduction: S stays, G goes, N none.
        const char* after;
    };
    // The opponents are from 7, 12 and 40. In the first row 7 is the area's last stamp and stays,
    // 12 is stamped already and shows none, and 40 belongs to an untouched area and goes. An area
    // one stamp short also lengthens the wait from 90 to 150 frames, in the first stage too, where
    // no mark is shown.
    const Case cases[] = {
        {"area 7 one short", 1, {12, 19, 27}, 150.0f, true, "SNG"},
        {"no reach", 1, {}, 90.0f, true, "GGG"},
        {"the first stage", 0, {12, 19, 27}, 150.0f, false, "NNN"},
    };
    const int32_t prefs[4] = {13, 7, 12, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(GAMETYPE_FOUR);
        AppData& app = Game_GetMyPlayerData()->m_ServData.m_AppData;
        app.MapRound = uint32_t(c.round);
        std::fill(std::begin(app.MapStat), std::end(app.MapStat), uint8_t(0));
        for (int32_t p : c.stamped) {
            // The card packs the stamps as bits numbered by the prefecture code itself: 12 is bit
            // 4 of byte 1 and 27 is bit 3 of byte 3. This differs from the unpacked sheet, which
            // counts from code - 1; mixing the two would move each stamp by one prefecture.
            app.MapStat[p / 8] = uint8_t(app.MapStat[p / 8] | (1u << (p % 8)));
        }
        Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(prefs[0]);
        for (int32_t p = 1; p < 4; ++p) {
            Game_GetPlayerDataByPos(p)->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(prefs[p]);
        }
        wztest::PhaseRecorder phases;
        auto* comp = new CMatchComp(env.Controller());
        // Also gives up at the screen's end or after 6000 frames. A state that never comes
        // therefore shows as a failed check after the call and not as an endless loop.
        const auto until = [&](auto done) {
            for (int i = 0; i < 6000 && !done() && !comp->IsEnd(); ++i) {
                env.Step();
            }
        };
        until([&] { return comp->m_Phase.Phase() == 3 && comp->m_Step.Phase() == 5; });
        ASSERT_TRUE(comp->m_bOwnMap);
        const CMapStamp& own = comp->m_OwnMap;
        for (int32_t p : {7, 12, 40}) {
            EXPECT_NE(own.m_Blocks[p - 1].IsVisible(), 0) << "an opponent's prefecture " << p;
        }
        EXPECT_EQ(own.m_Blocks[0].IsVisible(), 0) << "no one's prefecture";
        EXPECT_NE(own.m_ClearInfo.IsVisible(), 0) << "the stage's info";
        int frames = 0;
        for (; frames < 400 && comp->m_Phase.Phase() == 3; ++frames) {
            env.Step();
        }
        EXPECT_NEAR(frames, c.reachWait, 1.5f) << "the wait before the league notice";
        // The map's steps: the fade's end decides its time; the map in its frame, a frame, more than
        // 30 frames to the stamps, then more than the standing's wait.
        wztest::PhaseCourse steps = wztest::StepTrace(phases, "CMatchComp", "own map");
        ASSERT_GE(steps.size(), 6u);
        // The trace goes on with the later phases' steps, so it is cut to the six of the own map.
        // The fade's time is then taken from the trace itself; the other five are fixed. The last
        // one is the wait and one frame more, since the clock has to go above it.
        steps.resize(6);
        const wztest::PhaseCourse want = {{"own map: fade in", 1}, {"own map: faded", steps[1].second},
                                          {"own map: map in", 1},  {"own map: a frame", 1},
                                          {"own map: stamps", 31}, {"own map: own standing", int32_t(c.reachWait) + 1}};
        EXPECT_EQ(steps, want);

        bool marks = false;
        for (int32_t s = 0; s < 4; ++s) {
            until([&] { return comp->m_Phase.Phase() == 7 && comp->m_iSeat == s && comp->m_Step.Phase() == 2; });
            EXPECT_TRUE(comp->m_bSeatMap[s]) << s;
            EXPECT_EQ(comp->m_SeatMap[s].m_iCurrent, prefs[s]) << s << ": focused on the seat's prefecture";
            if (s >= 1) {
                // Sprites 23 to 25 are the target marks of opponents 1 to 3. The own position has
                // none, which is why the lookup starts at 1: sprite 22 is not a mark.
                marks = marks || comp->m_Sprite[22 + s].IsVisible() != 0;
            }
            until([&] { return comp->m_Phase.Phase() == 8 && comp->m_iSeat == s && comp->m_Step.Phase() == 1; });
            EXPECT_FALSE(comp->m_bSeatMap[s]) << s << ": the seat's map goes before its marks";
            if (s >= 1) {
                const CSprite& mark = comp->m_Sprite[22 + s];
                marks = marks || mark.IsVisible() != 0;
                const char after = c.after[s - 1];
                EXPECT_EQ(mark.IsVisible() != 0, after != 'N') << s;
                if (after == 'S') {
                    EXPECT_EQ(mark.GetClip(), 3) << s << ": the area's last stamp: the mark stays";
                    EXPECT_EQ(mark.GetAutoHide(), 0) << s;
                } else if (after == 'G') {
                    EXPECT_EQ(mark.GetClip(), 1) << s << ": far from its area's end: the mark goes";
                    EXPECT_EQ(mark.GetAutoHide(), 1) << s;
                }
                // All three are armed, also where no mark was shown. Armed alone therefore doesn't
                // mean that there is something on the screen; the sprite's visibility tells that.
                EXPECT_TRUE(comp->m_bArmed[s - 1]) << s;
            }
        }
        EXPECT_EQ(marks, c.marks);
        until([&] { return comp->m_Phase.Phase() == 9; });
        EXPECT_EQ(own.m_Map.GetClip(), 1) << "the own map closes after the last seat";
        delete comp;
        env.Step();
    }
}

// The own league standing: a promotion chance or a relegation danger from the card's league play
// (league 3 with four league games and no results yet: 5 x mark is what the next game must bring),
// the league it leads to, and the notice with its sounds.
TEST_F(MatchCompScreen, TheLeagueNoticeTellsThePromotionChanceOrTheRelegationDanger)
{
    GameParam* saved = g_pGameParam;
    GameParam params{};
    GameParam_SetDefaults(&params);
    for (auto& range : params.LeagueRange_Tbl) {
        range[0] = 0;
        range[1] = 15;
    }
    params.leagueLow = 0;
    params.leagueHigh = 15;
    params.EntryFee_Tbl[10] = 5;
    params.PRExp_Tbl[3][3] = 70;
    g_pGameParam = &params;
    struct Case {
        const char* name;
        int32_t up, down, licence;
        int32_t promotion, relegation, target;
        bool notice;
        int extra;
    };
    // The chance falls by one for each ten points: 10 leaves 4 - 1 = 3 and 20 leaves 4 - 2 = 2. At
    // 40 there is none, given as -1, as is the target league. The target is one league from the
    // own 3: 4 on a promotion, 2 on a relegation.
    const Case cases[] = {
        {"neither", 0, 0, 0, -1, -1, -1, false, 0},
        {"a promotion chance", 4, 0, 0, 2, -1, 4, true, 1},  // 5 x 4 = 20: chance 4 - 2
        {"a relegation danger", 0, 4, 2, -1, 2, 2, true, 0}, // 20: danger 4 - 2
        {"the least chance", 2, 0, 0, 3, -1, 4, true, 1},    // 10: chance 4 - 1
        {"out of reach", 8, 0, 0, -1, -1, -1, false, 0},     // 40: above 39
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(GAMETYPE_FOUR);
        PlayerStatus& st = Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus;
        st.League = 3;
        st.LeaguePlayNum = 4;
        st.RankV3 = 10;
        st.Licence = uint8_t(c.licence);
        Game_GetMyPlayerData()->m_ICCardData.m_PlayData.PlayNum = 0;
        // The two marks are set for league 3 only, the league on the card, and before the screen
        // is made, since it works out the standing on its way to phase 3.
        params.LeagueUpParam_Tbl[3] = c.up;
        params.LeagueDownParam_Tbl[3] = c.down;
        env.Sounds().Clear();
        wztest::PhaseRecorder phases;
        auto* comp = new CMatchComp(env.Controller());
        for (int i = 0; i < 6000 && comp->m_Phase.Phase() < 3; ++i) {
            env.Step();
        }
        EXPECT_EQ(comp->m_iPromotion, c.promotion);
        EXPECT_EQ(comp->m_iRelegation, c.relegation);
        EXPECT_EQ(comp->m_iTargetLeague, c.target);
        EXPECT_EQ(comp->m_bHas[6], c.notice) << "the notice's sprite only with something to tell";
        EXPECT_EQ(comp->m_bPlaces, c.licence < 2) << "no place values during an examination past the first";
        if (comp->m_bPlaces) {
            // The value is 70 from the league's row plus the entry fee of 5 set for entry 10. The
            // first place stands at index 3, so the places run from the last to the first.
            EXPECT_EQ(comp->m_aPlace[3], 75) << "the first place's value of the league's row, with the entry fee";
        }
        bool shown = false;
        for (int i = 0; i < 6000 && !comp->IsEnd(); ++i) {
            // Having the sprite is not enough: it must also be seen during phase 5. It is looked
            // at in each frame, because it is gone again by the time the screen ends.
            shown = shown || (comp->m_Phase.Phase() == 5 && comp->m_bHas[6] && comp->m_Sprite[6].IsVisible() != 0);
            env.Step();
        }
        EXPECT_EQ(shown, c.notice);
        EXPECT_EQ(flowtest::Plays(env, "se/Extra_Challenge.adx"), c.extra);
        // The notice's steps: its sounds at 10 and 40 frames and its close at 180 of one timer from
        // the frame after the phase's first, its clip's end, then more than 30 frames.
        wztest::PhaseCourse steps = wztest::StepTrace(phases, "CMatchComp", "league notice");
        wztest::PhaseCourse want = {{"league notice: notice", 1}};
        if (c.notice) {
            ASSERT_GE(steps.size(), 6u);
            // Three marks on one clock, at 10, 40 and 180 frames, so the steps hold the
            // differences 10, 30 and 140. The slide out lasts as long as its clip and is taken
            // from the trace. Without a notice the phase has just its first step, and the trace is
            // cut to that.
            want.insert(want.end(), {{"league notice: relegation", 10},
                                     {"league notice: slide in", 40 - 10},
                                     {"league notice: notice shown", 180 - 40},
                                     {"league notice: notice out", steps[4].second},
                                     {"league notice: after the notice", 31}});
        }
        steps.resize(want.size());
        EXPECT_EQ(steps, want);
        // The danger shares its sound with the round menu, which plays it in each of these games.
        // Subtracting the window's sound cancels that play, so 1 is left only when the notice
        // played it as well.
        EXPECT_EQ(flowtest::Plays(env, "se/395_2_to_final.adx") - flowtest::Plays(env, "se/Window_Hanyou.adx"),
                  c.relegation >= 0 ? 1 : 0)
            << "the danger's sound (the round menu's at 50 frames aside)";
        delete comp;
        env.Step();
    }
    g_pGameParam = saved;
}

// A VIP's title shows the VIP bonus after the entry, and the places take it in once.
TEST_F(MatchCompScreen, AVipsTitleTellsItsBonusAndThePlacesTakeItIn)
{
    // The card's VIP days count from day 1 of the player clock.
    const PlayerGameClockFn clock = PlayerClock_GetGameClock();
    // The clock is fixed at day 10, in seconds. With a start of 1 and the highest limit that day
    // lies within the VIP time, and with both at 0 there is none. The real clock would make the
    // result depend on the day the test runs.
    PlayerClock_SetGameClock([]() -> uint32_t { return 10u * 86400u; });
    for (const bool vip : {false, true}) {
        SCOPED_TRACE(vip ? "vip" : "no vip");
        Play(GAMETYPE_FOUR);
        PlayData& d = Game_GetMyPlayerData()->m_ICCardData.m_PlayData;
        d.VipStart = uint16_t(vip ? 1 : 0);
        d.VipLimit = uint16_t(vip ? 0xFFFF : 0);
        env.Sounds().Clear();
        auto* comp = new CMatchComp(env.Controller());
        bool bonusClip = false;
        for (int i = 0; i < 6000 && !comp->IsEnd(); ++i) {
            // Clip 9 is up for part of the run only, so it is looked for in each frame. Whether
            // the sprite exists is asked first, as its clip says nothing before that.
            bonusClip = bonusClip || (comp->m_bHas[0] && comp->m_Sprite[0].GetClip() == 9);
            env.Step();
        }
        EXPECT_EQ(comp->m_bVip, vip);
        EXPECT_EQ(bonusClip, vip) << "clip 9 only for a VIP";
        EXPECT_EQ(flowtest::Plays(env, "se/Genre_Up.adx"), vip ? 1 : 0);
        delete comp;
        env.Step();
    }
    PlayerClock_SetGameClock(clock);
}

TEST_F(MatchCompScreen, TheSurvivalTutorialRunsOncePerCardPageByPage)
{
    Play(GAMETYPE_FOUR, 1);
    PlayerStatus& st = Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus;
    // The flag has to go before the screen is made: the kind of tutorial is already settled right
    // after construction, as the next check shows.
    st.ClearEtcDispFlag(11);
    auto* comp = new CMatchComp(env.Controller());
    EXPECT_EQ(comp->m_iTutorialKind, 1);
    std::vector<float> turns; // the countdown as each page comes
    int32_t page = 0;
    int tutorialFrames = 0;
    for (int i = 0; i < 8000 && !comp->IsEnd(); ++i) {
        env.Step();
        if (comp->m_Phase.Phase() == 10 && comp->m_Step.Phase() == 4) {
            ++tutorialFrames;
        }
        if (comp->m_iPage != page) {
            page = comp->m_iPage;
            turns.push_back(comp->m_fTimer);
        }
    }
    // The countdown at each page's coming gives the pages' lengths: 420, 420, 485 and 690 frames,
    // together the 2015 of the whole tutorial. The values are exact because a frame takes off just
    // 1.
    EXPECT_EQ(turns, (std::vector<float>{2015.0f, 1595.0f, 1175.0f, 690.0f}));
    EXPECT_NEAR(tutorialFrames, 2015, 2);
    EXPECT_NE(st.IsEtcDispFlag(11), 0) << "shown once per card";
    delete comp;
    env.Step();

    env.Sounds().Clear();
    // The second screen uses the same card, on which the first has set the flag. It goes by step
    // 98, a short wait before the window closes, and must not enter step 4 at all. The wait ends
    // above 10, hence the 11 frames.
    comp = new CMatchComp(env.Controller());
    EXPECT_EQ(comp->m_iTutorialKind, 0);
    int frames98 = 0;
    bool through4 = false;
    for (int i = 0; i < 8000 && !comp->IsEnd(); ++i) {
        env.Step();
        frames98 += comp->m_Phase.Phase() == 10 && comp->m_Step.Phase() == 98 ? 1 : 0;
        through4 = through4 || (comp->m_Phase.Phase() == 10 && comp->m_Step.Phase() == 4);
    }
    EXPECT_EQ(frames98, 11) << "without the tutorial the window waits 10 frames, then closes";
    EXPECT_EQ(flowtest::Plays(env, "se/388_tv_frame_out.adx"), 1) << "the window's close is heard";
    EXPECT_FALSE(through4);
    delete comp;
}

TEST_F(MatchCompScreen, ASkipTurnsTheSurvivalTutorialsPage)
{
    Play(GAMETYPE_FOUR, 1);
    Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.ClearEtcDispFlag(11);
    auto* comp = new CMatchComp(env.Controller());
    for (int i = 0; i < 8000 && !(comp->m_Phase.Phase() == 10 && comp->m_Step.Phase() == 4); ++i) {
        env.Step();
    }
    ASSERT_EQ(comp->m_iPage, 1);
    // From 2015 the mark of 1955 is reached after about 60 frames, and 80 leave the bar time to
    // open. The countdown is then near 1935, far from page 2's 1595, so a page turned within the
    // next ten frames can only come from the press.
    env.Step(80); // the skip bar opens as the countdown passes 1955
    env.Press(wztest::SWITCH_A, 1);
    for (int i = 0; i < 10 && comp->m_iPage == 1; ++i) {
        env.Step();
    }
    EXPECT_EQ(comp->m_iPage, 2);
    EXPECT_LE(comp->m_fTimer, 1595.0f);
    EXPECT_GT(comp->m_fTimer, 1580.0f) << "the countdown jumps to page 2's mark";
    delete comp;
}

TEST_F(MatchCompScreen, TheRoundRobinTutorialRunsOnceInALeague)
{
    Play(GAMETYPE_LEAGUE);
    PlayerStatus& st = Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus;
    st.ClearEtcDispFlag(12);
    auto* comp = new CMatchComp(env.Controller());
    EXPECT_EQ(comp->m_iTutorialKind, 2);
    int tutorialFrames = 0;
    for (int i = 0; i < 8000 && !comp->IsEnd(); ++i) {
        env.Step();
        tutorialFrames += comp->m_Phase.Phase() == 10 && comp->m_Step.Phase() == 4 ? 1 : 0;
    }
    // One length without page marks, unlike the survival tutorial's four. The league also has to
    // reach its normal end afterwards, so the tutorial only delays the path.
    EXPECT_NEAR(tutorialFrames, 900, 2);
    EXPECT_NE(st.IsEtcDispFlag(12), 0);
    EXPECT_EQ(comp->m_Phase.Phase(), 14);
    delete comp;
}

class SpecialPlayerMarks : public MatchCompScreen {
protected:
    SpecialPlayerMarks()
    {
        // These tests run the marks without the match screen around them, so the fixture itself
        // asks for their bank and steps until it is there. The limit of 100 frames keeps a bank
        // that never loads from blocking the run.
        DataBankMgr_ReqLoad("fourstart_intro", 0, 0);
        for (int i = 0; i < 100 && DataBankMgr_IsLoaded("fourstart_intro") == 0; ++i) {
            env.Step();
        }
    }
};

TEST_F(SpecialPlayerMarks, MarksComeOneByOneAndModesAreTakenOnlyWhenIdle)
{
    SpecialPlayerInfo info;
    // The badge counts as one of the two marks and takes entry 0, which is why the other mark is
    // written to entry 1.
    info.markCount = 2;
    info.proKind = 1;
    info.proPosition = 7;
    info.markKind[1] = 29; // no picture, still a mark
    auto* p = new CFourStartSpecialPlayer(env.Controller());
    p->m_iSeat = 1;
    p->SetInfo(&info);
    env.Sounds().Clear();
    env.Step();
    ASSERT_EQ(p->m_Phase.Phase(), 1);
    EXPECT_FALSE(p->m_bHas[3]) << "kind 29 has no sprite";
    p->SetMode(1);
    EXPECT_EQ(p->m_Phase.Phase(), 1) << "no mode while the marks come";
    int frames = 0;
    while (p->m_Phase.Phase() == 1 && frames < 500) {
        env.Step();
        ++frames;
    }
    // That is 77 frames. The mark without a picture still takes its frame and its 15 frames of
    // waiting; only the sprite and the sound are left out, so the pacing follows the count and not
    // what is seen.
    EXPECT_EQ(frames, 1 + 60 + 1 + 15) << "each mark a frame, then 60 frames after the badge, 15 after the mark";
    EXPECT_EQ(flowtest::Plays(env, "se/379_special_player.adx"), 1) << "only the badge has a sprite";
    EXPECT_TRUE(p->IsIdle());
    // An unknown mode is dropped even while idle and leaves the phase at 2. Mode 2 then starts the
    // close, whose 16 frames fit into the 20 stepped. The finished phase 6 counts as idle too, so
    // a caller can wait for the marks, the titles and the close with the same question.
    p->SetMode(7);
    EXPECT_EQ(p->m_Phase.Phase(), 2);
    p->SetMode(2);
    EXPECT_EQ(p->m_Phase.Phase(), 4);
    env.Step(20);
    EXPECT_EQ(p->m_Phase.Phase(), 6);
    EXPECT_TRUE(p->IsIdle());
    delete p;
}

// The phases one after another with their frames: the bank's, the marks (a badge's 60 frames and a
// mark's 15, each after the frame it shows in), idle, the titles 15 after their frame, idle, the
// close 15 after its frame.
TEST_F(SpecialPlayerMarks, EachPhaseHoldsItsFramesFromTheMarksToTheClose)
{
    SpecialPlayerInfo info;
    info.markCount = 2;
    info.titleCount = 1;
    info.proKind = 1;
    info.proPosition = 7;
    info.markKind[1] = 3;
    info.titleId[1] = 1;
    wztest::PhaseRecorder phases;
    auto* p = new CFourStartSpecialPlayer(env.Controller());
    p->SetInfo(&info);
    // Steps for as long as the given phase lasts and stops on the first frame of the next. The
    // idle times in the expected course are then exactly the steps the test takes by hand, 3 and
    // 2.
    const auto through = [&](int32_t phase) {
        for (int n = 0; p->m_Phase.Phase() == phase && n < 500; ++n) {
            env.Step();
        }
    };
    through(SPMARKS_LOAD);
    through(SPMARKS_MARKS);
    env.Step(3);
    p->SetMode(1);
    through(SPMARKS_TITLES);
    env.Step(2);
    p->SetMode(2);
    through(SPMARKS_CLOSE);
    const wztest::PhaseCourse want = {{"load", 1}, {"marks", 1 + 60 + 1 + 15}, {"idle", 3}, {"titles", 1 + 15},
                                      {"idle", 2}, {"close", 1 + 15}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CFourStartSpecialPlayer"), want);
    EXPECT_EQ(p->m_Phase.Phase(), SPMARKS_DONE);
    delete p;
}

// One ranker mark (picture 1) that brings title 1.
SpecialPlayerInfo OneTitledMark()
{
    SpecialPlayerInfo info;
    info.markCount = 1;
    info.titleCount = 1;
    info.markKind[0] = 1;
    info.titleId[0] = 1;
    return info;
}

TEST_F(SpecialPlayerMarks, TheTitlesComeWithTheirSoundAndTheMarksWaitAgain15FramesLater)
{
    const SpecialPlayerInfo info = OneTitledMark();
    auto* p = new CFourStartSpecialPlayer(env.Controller());
    p->SetInfo(&info);
    for (int i = 0; i < 500 && !p->IsIdle(); ++i) {
        env.Step();
    }
    ASSERT_EQ(p->m_Phase.Phase(), 2);
    // Emptied after the marks have come, so that what is counted below was played by the titles.
    env.Sounds().Clear();
    p->SetMode(1);
    int frames = 0;
    while (p->m_Phase.Phase() == 3 && frames < 500) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(flowtest::Plays(env, "se/394_get_title.adx"), 1) << "the titles' sound as they come";
    EXPECT_EQ(frames, 1 + 15);
    EXPECT_EQ(p->m_Phase.Phase(), 2) << "waiting for the close";
    delete p;
}

// A title plate stands on its seat's element of the anchor with that element's alpha; a seat past
// the anchor's elements leaves it at the origin, unseen.
TEST_F(SpecialPlayerMarks, ATitlePlateTakesItsElementsAlpha)
{
    const SpecialPlayerInfo info = OneTitledMark();
    for (const int32_t seat : {1, 9}) {
        auto* p = new CFourStartSpecialPlayer(env.Controller());
        p->m_iSeat = seat;
        p->SetInfo(&info);
        for (int i = 0; i < 500 && !p->IsIdle(); ++i) {
            env.Step();
        }
        p->SetMode(1);
        env.Step(20);
        // The anchor keeps four elements a seat from 5 on: seat 1 reads element 9, which exists,
        // and seat 9 would read 41, which doesn't. The null has to be caught there rather than
        // read.
        const SpriteElementValues* v = p->m_Sprite[0].GetElementValues(4 * seat + 5);
        // The alpha is the top byte of the colour, brought to the range 0 to 1: 0x80 gives 128 /
        // 255, about 0.5. A seat without an element has to come out as 0, not as fully visible.
        const float want = v != nullptr ? float(v->colour >> 24 & 0xFFu) / 255.0f : 0.0f;
        EXPECT_EQ(v != nullptr, seat == 1) << seat;
        EXPECT_FLOAT_EQ(p->m_Title[0].m_fPlateAlpha, want) << seat;
        if (v == nullptr) {
            EXPECT_EQ(p->m_Title[0].m_fX, 0.0f);
            EXPECT_EQ(p->m_Title[0].m_fY, 0.0f);
        }
        delete p;
    }
}

// Runs the special-match notice on its own. A game is started first and the notice's bank is
// loaded up front.
class SmNotice : public MatchCompScreen {
protected:
    SmNotice()
    {
        Play(GAMETYPE_FOUR);
        DataBankMgr_ReqLoad("v2_sm_notice", 0, 0);
        for (int i = 0; i < 100 && DataBankMgr_IsLoaded("v2_sm_notice") == 0; ++i) {
            env.Step();
        }
    }
};

TEST_F(SmNotice, TheLimitedMatchShowsItsPrizeAndASkipCutsTheAnnouncer)
{
    // The first two entries are the notice's kind and its variant. The 12 in the fourth is the
    // prize kind that is out of range and becomes 6, and the sixth entry, 77, is the prize's id.
    const int32_t block[11] = {3, 2, 0, 12, 4, 77, 78, 0, 0, 0, 0};
    auto* n = new CV2SmNotice(env.Controller());
    n->SetBlock(block);
    env.Step(2);
    EXPECT_EQ(n->m_iPrizeKind, 6) << "a prize kind above 9 is kind 6";
    EXPECT_EQ(n->m_Prize.m_iId, 77);
    int frames = 0;
    while (n->m_Phase.Phase() < 3 && frames < 1000) {
        env.Step();
        ++frames;
    }
    ASSERT_EQ(n->m_Phase.Phase(), 3);
    env.Step(70); // the skip bar opened
    env.Press(wztest::SWITCH_A, 1);
    frames = 0;
    while (n->m_Phase.Phase() == 3 && frames < 1000) {
        env.Step();
        ++frames;
    }
    // The line would hold for 180 frames. With the 70 stepped before the press and fewer than 30
    // after it, the phase ends before 100, which only the skip can explain.
    EXPECT_LT(frames, 30) << "well before 180 frames";
    frames = 0;
    while (!n->IsEnd() && frames < 1000) {
        env.Step();
        ++frames;
    }
    EXPECT_TRUE(n->IsEnd());
    delete n;
}

TEST_F(SmNotice, APrizePictureThatNeverLoadsHoldsTheBannerBackSixtyOneFrames)
{
    // Kind 3 with a prize the catalogue has no picture of: the picture is tried on every frame.
    const int32_t block[11] = {3, 1, 0, 6, 6, 4321, 4321, 0, 0, 0, 0};
    auto* n = new CV2SmNotice(env.Controller());
    n->SetBlock(block);
    for (int i = 0; i < 100 && n->m_Phase.Phase() == 0; ++i) {
        env.Step();
    }
    ASSERT_EQ(n->m_Phase.Phase(), 1);
    env.Sounds().Clear();
    int frames = 0;
    while (n->m_Phase.Phase() == 1 && frames < 500) {
        env.Step();
        ++frames;
    }
    // The picture is waited for until the clock is above 60, then the notice goes on without it.
    // Without that limit a missing picture would hold up the whole match screen, which waits for
    // the notice to end.
    EXPECT_EQ(frames, 61);
    EXPECT_FALSE(n->m_bPicture);
    // The banner's sound belongs to the phase just entered, so one more frame has to run before it
    // can be heard.
    env.Step();
    EXPECT_EQ(flowtest::Plays(env, "se/423_special_match.adx"), 1) << "the banner comes without the picture";
    delete n;
}

// The phases one after another: the bank's, the prize's 61 frames (its picture never loads), the
// banner past its 60 frames' sound until its clip has ended, the line's 180 frames, the close.
TEST_F(SmNotice, EachPhaseHoldsItsFramesFromThePrizeToTheClose)
{
    const int32_t block[11] = {3, 1, 0, 6, 6, 4321, 4321, 0, 0, 0, 0};
    wztest::PhaseRecorder phases;
    auto* n = new CV2SmNotice(env.Controller());
    n->SetBlock(block);
    for (int i = 0; i < 2000 && !n->IsEnd(); ++i) {
        env.Step();
    }
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2SmNotice");
    ASSERT_EQ(course.size(), 5u);
    const char* names[5] = {"load", "prize", "banner", "line", "out"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(course[i].first, names[i]) << i;
    }
    EXPECT_EQ(course[1].second, 61);
    EXPECT_GT(course[2].second, 60) << "the challenge's sound at 60 frames, then the clip's end";
    EXPECT_EQ(course[3].second, 180);
    EXPECT_EQ(flowtest::Plays(env, "se/Extra_Challenge.adx"), 1);
    delete n;
}

TEST_F(SmNotice, ThePlainBannerKeepsItsKindStampThroughItsClips)
{
    // Kind 1 stamps clip 3 at frame 0, kind 2 at frame 1; the development banner's element 1 shows
    // that frame's cell (fourstartdata.h) while clips 0, 2 and 1 play over it.
    for (int32_t kind : {1, 2}) {
        const int32_t block[11] = {kind, 2};
        auto* n = new CV2SmNotice(env.Controller());
        n->SetBlock(block);
        std::set<int32_t> phases, cells;
        for (int i = 0; i < 2000 && !n->IsEnd(); ++i) {
            env.Step();
            // The cell is gathered from phase 2 on, when the banner is up. A set with a single
            // value at the end means that the stamp was the same in each sampled frame; one clip
            // resetting element 1 would add a second cell.
            if (n->m_Phase.Phase() >= 2) {
                phases.insert(n->m_Phase.Phase());
                cells.insert(wztest::CellOf(&n->m_Sprite, 1));
            }
        }
        EXPECT_EQ(phases, (std::set<int32_t>{2, 3, 4, 5})) << kind;
        EXPECT_EQ(cells, std::set<int32_t>{wzdev::kSmNoticeKindCells[kind - 1]}) << kind;
        delete n;
    }
}

TEST_F(SmNotice, EachKindPlaysItsAnnouncerLine)
{
    struct Case {
        int32_t kind, sub;
        const char* line;
    };
    // The kind alone doesn't choose the line: kind 1 says something different with variant 3 than
    // with variant 1. The opening sound, by contrast, is the same and is heard once for each of
    // them.
    const Case cases[] = {{1, 3, "system_mirk/500000172.adx"},
                          {1, 1, "system_mirk/500000174.adx"},
                          {2, 2, "system_mirk/500000176.adx"},
                          {3, 1, "system_mirk/500000029.adx"}};
    for (const Case& c : cases) {
        const int32_t block[11] = {c.kind, c.sub};
        auto* n = new CV2SmNotice(env.Controller());
        n->SetBlock(block);
        env.Sounds().Clear();
        for (int i = 0; i < 2000 && !n->IsEnd(); ++i) {
            env.Step();
        }
        EXPECT_TRUE(n->IsEnd());
        EXPECT_EQ(flowtest::Plays(env, c.line), 1) << c.kind << " " << c.sub;
        EXPECT_EQ(flowtest::Plays(env, "se/423_special_match.adx"), 1);
        delete n;
    }
}

} // namespace
