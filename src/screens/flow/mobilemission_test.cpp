// mobilemission_test.cpp -- the mobile mission: condition texts and colours by kind, members meeting
// conditions, the level thresholds at their edges in both multiplier sets, the rewards of a match
#include "screens/flow/mobilemission.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/cgame.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "testing/screenkit.h"

namespace {

// Checks the mobile mission in two layers: the lookup functions (texts, colours, thresholds)
// against plain tables, and CMobileMission against members built in memory. The member builder
// clears a CPlayerData first and then fills the few card fields the conditions read, so whatever a
// case leaves out has its cleared value. The fixture supplies a league game and an active mission
// whose rewards differ by kind, which lets a total show where it came from. The last test is one
// running story: each step builds on the counts left by the one before, so its order matters.
std::unique_ptr<CPlayerData> Member(int32_t pref, int32_t genre, int32_t sex, int32_t type = PLAYERTYPE_HUMAN)
{
    auto p = std::make_unique<CPlayerData>();
    p->Clear();
    p->m_iPlayerType = type;
    p->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(pref);
    p->m_ICCardData.m_PlayerStatus.StrongGenre = uint8_t(genre);
    p->m_ICCardData.m_ICChrData.Sex = uint8_t(sex);
    return p;
}

TEST(MobileMissionTexts, EachKindNamesItsConditionAndColoursOnlyColours)
{
    // The last rows cover the edges: kinds 8 and 9 ignore their target (77 still gives a value),
    // kind 0 has neither text, and a value out of range (prefecture 48, hair colour 11) keeps the
    // header but loses its value and stays black.
    struct Case {
        int32_t kind, target;
        const char* header;
        const char* value;
        float r, g, b;
    } cases[] = {
        {1, 26, "エリアが", "東京", 0, 0, 0},
        {2, 3, "エリアが", "北陸・信越・東海", 0, 0, 0},
        {3, 4, "得意ジャンルが", "語学・文学の女キャラ", 0, 0, 0},
        {4, 8, "得意ジャンルが", "趣味・雑学", 0, 0, 0},
        {5, 2, "キャラクター", "なし", 0, 0, 0},
        {6, 3, "服の色が", "Red", 249, 62, 93},
        {7, 8, "髪の色が", "Light Blue", 93, 221, 248},
        {8, 0, "東西軍", "なし", 0, 0, 0},
        {9, 77, "紅白", "なし", 0, 0, 0},
        {0, 1, "", "", 0, 0, 0},
        {1, 48, "エリアが", "", 0, 0, 0},
        {7, 11, "髪の色が", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.target);
        // Wrapped in std::string so that the characters are compared; two const char* would be
        // compared by address.
        EXPECT_EQ(std::string(MobileMission_GetHeaderText(c.kind)), c.header);
        EXPECT_EQ(std::string(MobileMission_GetValueText(c.kind, c.target)), c.value);
        float rgba[4];
        MobileMission_GetValueColour(c.kind, c.target, rgba);
        EXPECT_EQ(rgba[0], c.r);
        EXPECT_EQ(rgba[1], c.g);
        EXPECT_EQ(rgba[2], c.b);
        // Alpha is 1 for each case, even an invalid one, while the other channels use a 0-255
        // scale.
        EXPECT_EQ(rgba[3], 1.0f);
    }
}

TEST(MobileMissionLevels, ThresholdsRunOnByTheirStepWithTheSixthMultiplier)
{
    // Past the fifth threshold a row goes on by a fixed step: row 26 has 35 at n = 4 and 35 + 9 =
    // 44 at n = 5. Rows from 27 up take the other multiplier set, so row 53 gives the same 44 as
    // row 26 but with 5.0 instead of 2.0. Row 54 is past the end.
    struct Case {
        int32_t row, n, threshold;
        float multiplier;
    } cases[] = {{0, 0, 1, 1.0f},   {0, 4, 5, 1.8f},   {0, 5, 6, 2.0f},   {0, 9, 10, 2.0f},
                 {18, 2, 18, 1.4f}, {18, 6, 42, 2.0f}, {26, 4, 35, 1.8f}, {26, 5, 44, 2.0f},
                 {27, 4, 5, 5.0f},  {28, 1, 4, 2.0f},  {53, 5, 44, 5.0f}, {54, 0, 0, 0.0f}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so row 54 passes only if the function really writes
        // 0.
        float m = -1.0f;
        EXPECT_EQ(MobileMission_GetThreshold(c.row, c.n, &m), c.threshold) << c.row << "/" << c.n;
        EXPECT_FLOAT_EQ(m, c.multiplier) << c.row << "/" << c.n;
    }
}

class MobileMission : public ::testing::Test {
protected:
    MobileMission()
    {
        m_game = &env.UseGame();
        m_game->m_GameType = GAMETYPE_LEAGUE;
        mission.active = 1;
        for (int32_t l = 0; l < 8; ++l) {
            // Differs per league, so a win's reward shows which index was used; league 7 gives 17.
            mission.winReward[l] = uint16_t(10 + l);
            mission.levelReward[l] = 100;
            mission.playReward[l] = 3;
            mission.metPlayReward[l] = 7;
        }
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CGame* m_game = nullptr;
    CMobileMission mission;
};

TEST_F(MobileMission, MembersMeetConditionsByPrefectureAreaGenreAndTeam)
{
    const auto tokyo = Member(26, 1, 1), aichi = Member(1, 3, 0), cpu = Member(26, 1, 1, PLAYERTYPE_CPU);
    const auto nowhere = Member(48, 0, 0);
    // Genre targets count from one above the card's number: genre 3 meets target 4 in kind 4. Kind
    // 3 has two targets per genre, 2 * genre + 1 for sex 1 and one more for sex 0, so genre 1 with
    // sex 1 meets 3 and genre 3 with sex 0 meets 8.
    struct Case {
        int32_t kind, target;
        const CPlayerData* who;
        int32_t met, value;
    } cases[] = {
        {1, 26, tokyo.get(), 1, 26}, {1, 26, aichi.get(), 0, 1},  {1, 26, cpu.get(), 0, 0},  {2, 2, tokyo.get(), 1, 26},
        {2, 3, aichi.get(), 1, 1},   {2, 3, nowhere.get(), 0, 0}, {3, 3, tokyo.get(), 1, 1}, {3, 8, aichi.get(), 1, 3},
        {4, 4, aichi.get(), 1, 1},   {8, 0, tokyo.get(), 2, 26},  {8, 0, aichi.get(), 3, 1}, {9, 0, tokyo.get(), 5, 26},
        {9, 0, aichi.get(), 4, 1},   {6, 3, tokyo.get(), 0, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.target << "/" << c.value);
        mission.kind = c.kind;
        mission.target = c.target;
        const MissionTest t = mission.TestMember(c.who);
        EXPECT_EQ(t.met, c.met);
        EXPECT_EQ(t.value, c.value);
    }
    mission.kind = 8;
    EXPECT_EQ(mission.GetMatchKind(tokyo.get(), aichi.get()), 2) << "east against west";
    EXPECT_EQ(mission.GetMatchKind(tokyo.get(), tokyo.get()), 0);
    // The CPU tests as 0, which differs from the own side's 2, so comparing sides alone would give
    // 2; the CPU has to be ruled out first.
    EXPECT_EQ(mission.GetMatchKind(tokyo.get(), cpu.get()), 0);
}

TEST_F(MobileMission, AWonMatchAddsItsRewardAndTheLevelBonusAtAThreshold)
{
    const auto own = Member(26, 1, 1), rival = Member(1, 3, 0);
    own->m_iMobileUser = 1;
    own->m_ICCardData.m_PlayerStatus.League = 9;
    mission.SetPlayerLeague(own.get());
    // The card's 9 is brought down to 7, the last index of the eight-entry reward arrays.
    EXPECT_EQ(mission.league, 7);
    mission.kind = MISSION_PREF;
    mission.target = 1;
    mission.baseCount[0] = 4;
    EXPECT_EQ(mission.GetLevel(1), 4);
    EXPECT_EQ(mission.GetToNextLevel(2), 1) << "no wins in group 2: one to the first threshold";
    mission.RecordMatch(1, own.get(), rival.get());
    EXPECT_EQ(mission.GetGroupCount(1), 5);
    EXPECT_EQ(mission.levelsGained, 1);
    // The win lifts the count from 4 to 5 and so reaches level 5: 17 for the win in league 7, plus
    // 100 * 1.8 for the level.
    EXPECT_EQ(mission.winRewards, 17 + 180) << "the fifth threshold's 1.8";
    mission.baseCount[0] = 6;
    // The base of 6 and the one recorded win make 7, which row 0 turns into level 7, beyond its
    // fifth threshold.
    EXPECT_EQ(mission.GetLevel(1), 7);
    mission.RecordMatch(0, own.get(), Member(2, 0, 0).get());
    EXPECT_EQ(mission.played, 2);
    EXPECT_EQ(mission.counted, 1) << "an opponent outside the condition is not counted";
    EXPECT_EQ(mission.AppliesToMember(own.get(), 0), 1);
    EXPECT_EQ(mission.AppliesToMember(own.get(), 1), 0) << "no second point";
    m_game->m_GameType = GAMETYPE_FOUR;
    EXPECT_EQ(mission.AppliesToMember(own.get(), 0), 0);
    mission.GivePlayReward(own.get());
    mission.GivePlayReward(own.get());
    EXPECT_EQ(mission.playRewards[0], 3) << "once, the plain reward outside a league game";
    mission.points[0] = 12000;
    mission.points[1] = -5;
    // The negative second value must not pull the sum under the cap: capping only the first and
    // adding -5 would give 9994.
    EXPECT_EQ(mission.GetPointSum(), 9999);
}

} // namespace
