// playerdata_test.cpp -- the player data object: Clear and the readiness checks
#include "player/playerdata.h"

#include <gtest/gtest.h>
#include <memory>

#include "app/sysinfo.h"
#include "gameparam/gameparam.h"
#include "testing/testing.h"

namespace {

// Fields are first set to values Clear must overwrite, so the checks after it cannot pass on what
// the constructor left behind.
TEST(PlayerData, ConstructedAndCleared)
{
    auto p = std::make_unique<CPlayerData>();
    EXPECT_EQ(p->m_iPairRank, -1);
    EXPECT_EQ(p->m_MobileBonus.Coefficient, 100);
    EXPECT_EQ(p->m_ICCardData.IsValid(), 1);

    // The settings have to exist before Clear runs, because Clear copies the shop name, area and
    // place from them into the player.
    SysInfo_Create();
    // Longer than the name field on purpose: Clear keeps the first 63 characters and still
    // terminates the string, which the strlen check below relies on.
    SysInfo_SetShopNickName("NICKNAME-OF-A-SHOP-THAT-IS-FAR-LONGER-THAN-SIXTY-THREE-CHARACTERS-IN-ALL");
    SysInfo_SetRegion0("13");
    // The place id is read as hexadecimal, so "1A2B" becomes 0x1A2B (6699), while the region "13"
    // is read as decimal 13.
    SysInfo_SetPlaceId("1A2B");
    p->m_iUserId = 99;
    p->m_iOrigin = 5;
    p->m_ICCardData.m_PlayerStatus.StartLeague = 4;
    p->m_ServData.m_State[SERV_APPDATA] = 2;
    p->m_iResult = 3;
    p->Clear();
    EXPECT_EQ(p->m_iOrigin, -1);
    EXPECT_EQ(p->GetPlayerType(), PLAYERTYPE_MINE);
    EXPECT_EQ(p->m_iActive, 1);
    EXPECT_EQ(p->m_iServUpdate, 1);
    EXPECT_EQ(p->m_iServUpdateResult, 1);
    EXPECT_EQ(p->m_iPrepWord, 20);
    EXPECT_EQ(p->m_iUserId, 0);
    EXPECT_EQ(p->m_iResult, 0);
    EXPECT_EQ(p->m_iNationalRank, -1);
    EXPECT_EQ(p->m_iSubRank, -1);
    EXPECT_EQ(p->m_iThirdRank, -1);
    for (int g = 0; g < 8; ++g) {
        EXPECT_EQ(p->m_aGenreRank[g], -1);
        EXPECT_EQ(p->m_aGenreRank2[g], -1);
    }
    EXPECT_EQ(p->m_ServData.m_State[SERV_APPDATA], 0);
    EXPECT_EQ(strlen(p->m_szShopName), 63u);
    EXPECT_EQ(strncmp(p->m_szShopName, "NICKNAME-OF-A-SHOP", 18), 0);
    EXPECT_EQ(p->m_iAreaId, 13);
    EXPECT_EQ(p->m_iPlaceId, 0x1A2B);
    EXPECT_EQ(p->m_ICCardData.m_PlayerStatus.AreaId, 13);
    EXPECT_EQ(p->m_ICCardData.m_PlayerStatus.ShopId, 0x1A2B);
    EXPECT_EQ(p->m_ICCardData.m_PlayerStatus.StartLeague, 4) << "the card's own reset keeps it";
    EXPECT_EQ(p->m_iStrongGenreAtStart, 9);
    EXPECT_EQ(p->m_iWeakGenreAtStart, 9);
    EXPECT_EQ(p->m_iPairRank, -1);
    EXPECT_EQ(p->m_MobileBonus.Coefficient, 100);
    SysInfo_Destroy();

    // With the settings destroyed, this second Clear must replace the 63-character name and area
    // 13 left by the first one, not keep them.
    p->Clear();
    EXPECT_EQ(p->m_szShopName[0], '\0') << "no settings: empty";
    EXPECT_EQ(p->m_iAreaId, 0);

    p->m_iPlayerType = PLAYERTYPE_CPU;
    EXPECT_EQ(p->IsHumanLike(), 0);
    // The fake flag alone turns a CPU player human-like; a player of the human type needs no flag.
    p->m_iFakeCpu = 1;
    EXPECT_EQ(p->IsHumanLike(), 1);
    p->m_iPlayerType = PLAYERTYPE_HUMAN;
    p->m_iFakeCpu = 0;
    EXPECT_EQ(p->IsHumanLike(), 1);
}

// Each test gets a new fixture, so states and parameters changed in one test do not reach the
// next.
class Readiness : public testing::Test {
protected:
    // Every record a match may need is held.
    void SetUp() override
    {
        m_p = std::make_unique<CPlayerData>();
        for (int32_t& s : m_p->m_ServData.m_State) {
            s = SERVSTATE_HELD;
        }
        // The global points into this fixture, so TearDown has to reset it before m_params is
        // destroyed.
        g_pGameParam = &m_params;
    }
    void TearDown() override { g_pGameParam = nullptr; }
    // Returns a reference, so a test can both assign a record's state and compare it.
    int32_t& State(int i) { return m_p->m_ServData.m_State[i]; }
    std::unique_ptr<CPlayerData> m_p;
    GameParam m_params;
};

TEST_F(Readiness, TwoPlayerNeedsEveryKindButNine)
{
    wztest::StderrCapture err;
    EXPECT_EQ(m_p->IsReady2P(), 1);
    State(SERV_QUIZ0 + 9) = 0;
    EXPECT_EQ(m_p->IsReady2P(), 1) << "kind 9 is never required";
    // Two records are missing at once: finding both messages in the log shows that the first
    // failure does not end the check early.
    State(SERV_QUIZ0 + 10) = 0;
    State(SERV_APPDATA) = 0;
    EXPECT_EQ(m_p->IsReady2P(), 0);
    const std::string text = err.Take();
    EXPECT_NE(text.find("2PQuizData Not Ready 10 0"), std::string::npos);
    EXPECT_EQ(text.find("2PQuizData Not Ready 9"), std::string::npos);
    EXPECT_NE(text.find("AppData Not Ready 0"), std::string::npos) << "all checks run and log";
}

TEST_F(Readiness, FourPlayerNeedsTheMarkedKindsAndAppData)
{
    EXPECT_EQ(m_p->IsReady4P(), 1);
    State(SERV_APPDATA) = 0;
    EXPECT_EQ(m_p->IsReady4P(), 0) << "flag 61 alone";
    State(SERV_APPDATA) = SERVSTATE_HELD;

    // Four-player type 3 (kind 19) can appear in league group 2 only.
    State(SERV_QUIZ0 + 19) = 0;
    // Row is the league group and column the four-player type: kind 19 is 16 + 3, hence column 3.
    // A nonzero ratio makes that kind required for the group.
    m_params.QuizTypeRatioFour2_Tbl[2][3] = 5;
    EXPECT_EQ(m_p->IsReady4P(), 1) << "the player's league group 0 does not use it";
    m_p->m_ICCardData.m_PlayerStatus.League = 5; // group 2
    EXPECT_EQ(m_p->IsReady4P(), 0);
    m_p->m_ICCardData.m_PlayerStatus.League = 0;
    // League is back at 0, whose own row does not ask for kind 19. The nonzero entry makes the
    // rows of the other groups count too, so the ratio in row 2 now blocks the player.
    m_params.PartyJoinLeagueMatch_Tbl[0] = 1;
    EXPECT_EQ(m_p->IsReady4P(), 0) << "every league group counts";
}

TEST_F(Readiness, TheEntryChecksAreTheReadinessOfTheirMatches)
{
    wztest::StderrCapture err;
    EXPECT_EQ(m_p->IsNationalEntryOk(), 1);
    EXPECT_EQ(m_p->IsEventEntryOk(), 1);
    State(SERV_EVENT) = 0;
    EXPECT_EQ(m_p->IsNationalEntryOk(), 1) << "the national match does not carry the event record";
    EXPECT_EQ(m_p->IsEventEntryOk(), 0);
    // Each record is put back before the next one is dropped, so every refusal has a single cause.
    State(SERV_EVENT) = SERVSTATE_HELD;
    State(SERV_APPDATA) = 0;
    EXPECT_EQ(m_p->IsNationalEntryOk(), 0);
    EXPECT_EQ(m_p->IsEventEntryOk(), 0);
    State(SERV_APPDATA) = SERVSTATE_HELD;
    State(SERV_QUIZ0 + 16) = 0; // four-player type 0, played in the player's league group 0
    m_params.QuizTypeRatioFour2_Tbl[0][0] = 5;
    EXPECT_EQ(m_p->IsNationalEntryOk(), 0);
    EXPECT_EQ(m_p->IsEventEntryOk(), 1) << "a two-player match reads no four-player kind";

    // A guest's records are marked held at its set-up, so it may enter both.
    CPlayerData guest;
    // Kind 16 is still missing from the fixture's player and its ratio is still set, yet the guest
    // passes because it has its own state array.
    guest.PrepareGuest(0);
    EXPECT_EQ(guest.IsNationalEntryOk(), 1);
    EXPECT_EQ(guest.IsEventEntryOk(), 1);
}

TEST_F(Readiness, WantAndGiveUp)
{
    // Start from 0, since the genre request moves a record to SERVSTATE_LOAD only from there.
    for (int32_t& s : m_p->m_ServData.m_State) {
        s = 0;
    }
    State(SERV_GENRE0 + 3) = SERVSTATE_HELD;
    m_p->WantAllGenres();
    m_p->WantPlayData();
    m_p->WantWeeklyData();
    int32_t sw[SERV_QUIZ_KINDS] = {};
    // One switch array serves both calls, indexed by kind. The pair call handles kinds 32 to 40
    // and stores them from SERV_DOUBLES0, so 33 lands on offset 1, while 41 would be offset 9 and
    // is skipped.
    sw[0] = sw[33] = sw[41] = 1;
    m_p->WantQuizKinds(sw);
    m_p->WantPairKinds(sw);
    EXPECT_EQ(State(SERV_GENRE0 + 0), SERVSTATE_LOAD);
    EXPECT_EQ(State(SERV_GENRE0 + 3), SERVSTATE_HELD) << "only 0 -> 1";
    EXPECT_EQ(State(SERV_PLAYDATA), SERVSTATE_LOAD);
    EXPECT_EQ(State(SERV_WEEKLY), SERVSTATE_LOAD);
    EXPECT_EQ(State(SERV_QUIZ0 + 0), SERVSTATE_LOAD);
    EXPECT_EQ(State(SERV_QUIZ0 + 41), SERVSTATE_LOAD);
    EXPECT_EQ(State(SERV_DOUBLES0 + 1), SERVSTATE_LOAD) << "pair kind 33";
    EXPECT_EQ(State(SERV_DOUBLES0 + 9), 0) << "pair kind 41 is outside 32-40";
    State(SERV_APPDATA) = SERVSTATE_HELD;
    // Unlike the genre request, this one replaces a held state, which forces the record to be
    // loaded again.
    m_p->WantAppData();
    EXPECT_EQ(State(SERV_APPDATA), SERVSTATE_LOAD) << "whatever it was";
    // Giving up takes a pending genre from SERVSTATE_LOAD back to 0 but leaves a held one alone,
    // so genre 3 keeps its data. The kind calls get the same switches as the requests, so they
    // withdraw the same records.
    m_p->GiveUpAllGenres();
    m_p->GiveUpQuizKinds(sw);
    m_p->GiveUpPairKinds(sw);
    m_p->GiveUpPlayData();
    EXPECT_EQ(State(SERV_GENRE0 + 0), 0);
    EXPECT_EQ(State(SERV_GENRE0 + 3), SERVSTATE_HELD);
    EXPECT_EQ(State(SERV_QUIZ0 + 41), 0);
    EXPECT_EQ(State(SERV_DOUBLES0 + 1), 0);
    EXPECT_EQ(State(SERV_PLAYDATA), 0);
}

} // namespace
