// league_test.cpp -- the league details and the play-off's quiz type choice frame by frame on the
// screen kit: the details' wait for the round's other VS, and the play-off on two cabinets (the
// other played by the test through the party kit): hello and acknowledgement, the chooser's cursor
// and decision, the CPU's choice, the fall-back and the kind both store
#include "app/config/configmgr.h"
#include "screens/results/league.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "displays/chara/chrseats_testing.h"
#include "game/cgame.h"
#include "game/leaguetable.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "screens/titlematch/leaguedetail.h"
#include "testing/partykit.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/titlematchdata.h"

namespace {

class LeagueDetails : public ::testing::Test {
protected:
    LeagueDetails()
    {
        wzbank::Drive drive;
        wzdev::AddResultsBanks(&drive);
        env.UseBanks(drive);
        wztest::GameState s;
        s.gameType = GAMETYPE_LEAGUE;
        s.myMemberNo = 0;
        m_game = &env.UseGame(s);
        m_game->m_League.Init(0, 0);
    }
    ~LeagueDetails() override
    {
        League_Delete();
        env.Step();
    }
    CLeagueTable& T() { return m_game->m_League; }
    // Frames until the screen ends (at most limit).
    int StepToEnd(int limit)
    {
        int n = 0;
        while (League_IsEnd() == 0 && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CGame* m_game = nullptr;
};

// After round 2 with the round's other VS still running: the timer stays at 21; merged as DONE,
// the screen runs 240 + 20 frames more (past its 420 frames) and ends.
TEST_F(LeagueDetails, TheTimerHoldsAtTwentyOneUntilTheRoundsVsAreDone)
{
    for (int32_t vs = 0; vs < 3; ++vs) {
        T().GetVs(vs).Finish(10, 0);
    }
    T().StartRound(1);
    T().GetVs(2).Finish(0, 0); // the own VS of round 1; VS 3 still running elsewhere
    ASSERT_EQ(League_Create(env.Controller(), 2), 1);
    EXPECT_EQ(League_Create(env.Controller(), 2), 0) << "one screen";
    env.Step(600);
    EXPECT_EQ(League_GetMode(), 3);
    EXPECT_FLOAT_EQ(League_GetTimer(), LEAGUE_HOLD_FRAMES);
    EXPECT_EQ(League_IsEnd(), 0);
    T().GetVs(3).Finish(5, 5);
    const int n = StepToEnd(1000);
    EXPECT_EQ(League_IsEnd(), 1);
    EXPECT_GE(n, 240);
    EXPECT_LE(n, 262);
    EXPECT_EQ(League_Delete(), 1);
    EXPECT_EQ(League_Delete(), 0);
    EXPECT_EQ(League_IsEnd(), 1) << "no screen: the sequence goes on";
}

// After round 2: the own row's icons of rounds 0 and 1 (won, lost), none of round 2; each decided
// cell's score pair with the digits its class uses (12: sign, tens, units; 3: sign, units); a VS
// of the other pairing merged as DONE later shows its cells then.
TEST_F(LeagueDetails, TheTableShowsEachDecidedCellWithItsScores)
{
    const auto finish = [&](int32_t round, int32_t ownScore, int32_t otherScore) {
        CLeagueVs& vs = T().GetVs(CLeagueTable::GetEntrantVs(0, round));
        vs.Start();
        vs.SideOf(0) == 0 ? vs.Finish(ownScore, otherScore) : vs.Finish(otherScore, ownScore);
    };
    finish(0, 10, 9);   // the digit classes' bound at 10: 10 two digits, 9 one
    finish(1, 99, 100); // and at 100: 99 two digits, 100 three
    // Round 0's other VS done, round 1's still running.
    int32_t otherOf[2] = {};
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t e = 1; e < 4; ++e) {
            const int32_t vs = CLeagueTable::GetEntrantVs(e, r);
            if (vs != CLeagueTable::GetEntrantVs(0, r)) {
                otherOf[r] = vs;
            }
        }
    }
    T().GetVs(otherOf[0]).Start();
    T().GetVs(otherOf[0]).Finish(0, 0);
    ASSERT_EQ(League_Create(env.Controller(), 2), 1);
    for (int i = 0; i < 20 && League_GetRowSprite(0, 0) == nullptr; ++i) {
        env.Step();
    }
    env.Step();
    ASSERT_EQ(League_GetMode(), 3);
    const auto row = [](int32_t j, int32_t item) { return League_GetRowSprite(j, item); };
    ASSERT_NE(row(0, 0), nullptr);
    EXPECT_EQ(row(0, 0)->IsVisible(), 1);
    EXPECT_EQ(row(0, 0)->GetClip(), 3) << "won";
    EXPECT_EQ(row(0, 1)->GetClip(), 4) << "lost";
    EXPECT_EQ(row(0, 2)->IsVisible(), 0) << "round 2 not shown yet";
    // Each decided cell stands where its row meets its opponent's column on the table (row 0 meets
    // row r + 1 in round r), as the development table's places put them.
    for (int32_t r = 0; r < 2; ++r) {
        jbMatrix m;
        row(0, r)->GetMatrix(&m);
        EXPECT_FLOAT_EQ(m.m[12], wzdev::LeagueCellX(r + 1)) << "round " << r;
        EXPECT_FLOAT_EQ(m.m[13], wzdev::LeagueRowY(0)) << "round " << r;
    }
    // Round 0's pair: items 6-14; round 1's 15-23. A digit the value's class does not use is not
    // drawn: the hundreds below 100, the tens below 10.
    const int32_t shown[2][9] = {{1, 0, 1, 1, 1, 1, 0, 0, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1}};
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t k = 0; k < 9; ++k) {
            EXPECT_EQ(row(0, 6 + 9 * r + k)->IsVisible(), shown[r][k]) << "round " << r << " digit " << k;
        }
    }
    // The rows of round 1's other VS: not decided until it is merged.
    int32_t rowOf = -1;
    for (int32_t j = 1; j < 4; ++j) {
        rowOf = row(j, 1)->GetClip() == 6 || row(j, 0)->GetClip() == 6 || row(j, 2)->GetClip() == 6 ? j : rowOf;
    }
    ASSERT_GT(rowOf, 0) << "a cell left open";
    T().GetVs(otherOf[1]).Start();
    T().GetVs(otherOf[1]).Finish(7, 7);
    env.Step(2);
    bool drawn = false;
    for (int32_t r = 0; r < 2; ++r) {
        drawn = drawn || row(rowOf, r)->GetClip() == 5;
    }
    EXPECT_TRUE(drawn) << "the merged draw's icon";
}

// On the development banks the table's figures read off the window: after round 1 (own 12-3 over
// row 1, rows 2 and 3 drawn 0-0) row 0's pair shows its digits' and signs' cells, its difference
// +9, and the badges the placings: own first, the drawn pair second and third, row 1 last.
TEST_F(LeagueDetails, TheDevelopmentSheetsDrawTheScoresDigitsAndThePlacingsBadges)
{
    CLeagueVs& own = T().GetVs(CLeagueTable::GetEntrantVs(0, 0));
    own.Start();
    own.SideOf(0) == 0 ? own.Finish(12, 3) : own.Finish(3, 12);
    for (int32_t e = 1; e < 4; ++e) {
        CLeagueVs& vs = T().GetVs(CLeagueTable::GetEntrantVs(e, 0));
        if (!vs.IsDone()) {
            vs.Start();
            vs.Finish(0, 0);
        }
    }
    ASSERT_EQ(League_Create(env.Controller(), 1), 1);
    for (int i = 0; i < 20 && League_GetRowSprite(0, 0) == nullptr; ++i) {
        env.Step();
    }
    env.Step(2);
    ASSERT_EQ(League_GetMode(), 2);
    const auto figure = [](int32_t j, int32_t item) { return wztest::CellOf(League_GetRowSprite(j, item), 1); };
    // Round 0's pair (items 6-14): sign, hundreds, tens, units of 12; separator; sign, ..., units of 3.
    EXPECT_EQ(figure(0, 6), wzdev::kQuizCellPlus);
    EXPECT_EQ(figure(0, 8), 1);
    EXPECT_EQ(figure(0, 9), 2);
    EXPECT_EQ(figure(0, 11), wzdev::kQuizCellPlus);
    EXPECT_EQ(figure(0, 14), 3);
    // The difference (items 33-36): +9.
    EXPECT_EQ(figure(0, 33), wzdev::kQuizCellPlus);
    EXPECT_EQ(figure(0, 36), 9);
    EXPECT_EQ(figure(0, 37), wzdev::kLeagueBadgeFirstCell + 0);
    EXPECT_EQ(figure(1, 37), wzdev::kLeagueBadgeFirstCell + 3);
    const int32_t drawn[2] = {figure(2, 37) - wzdev::kLeagueBadgeFirstCell,
                              figure(3, 37) - wzdev::kLeagueBadgeFirstCell};
    EXPECT_TRUE((drawn[0] == 1 && drawn[1] == 2) || (drawn[0] == 2 && drawn[1] == 1)) << drawn[0] << " " << drawn[1];
    // A negative difference's sign: row 1 lost by 9.
    EXPECT_EQ(figure(1, 33), wzdev::kQuizCellMinus);
    EXPECT_EQ(figure(1, 36), 9);
    // Each badge's figure stands beside its row's difference, clear of the difference's sign and
    // digits (their figures on the window, each a square of its sprite's size).
    const float badge = wzdev::QuizBigElement(wzdev::kLeagueBadgeW, wzdev::kLeagueBadgeH),
                digit = wzdev::QuizBigElement(wzdev::kLeagueDigitW, wzdev::kLeagueDigitH);
    for (int32_t j = 0; j < 4; ++j) {
        float bx = 0, by = 0;
        ASSERT_TRUE(League_GetRowSprite(j, 37)->GetElementPlace(1, &bx, &by)) << "row " << j;
        EXPECT_FLOAT_EQ(bx, wzdev::kLeagueDiffX + wzdev::kLeagueBadgeDX) << "row " << j;
        EXPECT_FLOAT_EQ(by, wzdev::LeagueRowY(j) + 40.0f * float(j)) << "row " << j;
        for (int32_t item = 33; item <= 36; ++item) {
            const CSprite* d = League_GetRowSprite(j, item);
            float dx = 0, dy = 0;
            if (d->IsVisible() == 0 || !d->GetElementPlace(1, &dx, &dy)) {
                continue;
            }
            EXPECT_TRUE(std::abs(dx - bx) >= (badge + digit) / 2 || std::abs(dy - by) >= (badge + digit) / 2)
                << "row " << j << ", item " << item << " at (" << dx << ", " << dy << "), the badge at (" << bx << ", "
                << by << ")";
        }
    }
}

// The waiting form after the last round (the own VS of round 2 done, the round's other VS still
// running elsewhere): every round's cells are shown, the other VS's two open, each cell's icon with
// its figure on the icon's middle (the development cells: 3 won, 4 lost, 5 drawn, 6 open); the timer
// holds at 21 until the other VS is merged as DONE, then its cells are decided and the screen ends.
TEST_F(LeagueDetails, TheWaitingFormShowsTheOtherVsOfTheLastRoundOpenUntilItIsMerged)
{
    for (int32_t vs = 0; vs < 4; ++vs) {
        T().GetVs(vs).Start();
        T().GetVs(vs).Finish(10, 0);
    }
    const int32_t own = CLeagueTable::GetEntrantVs(0, 2), other = own == 4 ? 5 : 4;
    T().GetVs(own).Start();
    T().GetVs(own).Finish(0, 0);
    ASSERT_EQ(League_Create(env.Controller(), 3), 1);
    env.Step(300);
    ASSERT_EQ(League_GetMode(), 4);
    EXPECT_FLOAT_EQ(League_GetTimer(), LEAGUE_HOLD_FRAMES);
    EXPECT_EQ(League_IsEnd(), 0);
    const auto icon = [](int32_t j, int32_t r) { return League_GetRowSprite(j, r); };
    for (int32_t j = 0; j < 4; ++j) {
        for (int32_t r = 0; r < 3; ++r) {
            SCOPED_TRACE("row " + std::to_string(j) + ", round " + std::to_string(r));
            const CSprite* s = icon(j, r);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->IsVisible(), 1);
            // Rows 1 and 2 meet in round 2 (row 0 meets row r + 1 in round r), rows 0 and 3 drew.
            const int32_t figure = wztest::CellOf(s, 1);
            if (r == 2) {
                EXPECT_EQ(figure, j == 1 || j == 2 ? 6 : 5);
            } else {
                EXPECT_TRUE(figure == 3 || figure == 4) << figure;
            }
            float x = 0, y = 0;
            ASSERT_TRUE(s->GetElementPlace(1, &x, &y));
            jbMatrix m;
            s->GetMatrix(&m);
            EXPECT_LE(std::abs(x - m.m[12]), 8.0f);
            EXPECT_FLOAT_EQ(y, m.m[13]);
        }
    }
    T().GetVs(other).Start();
    // Row 1 is the own opponent of round 0.
    const int32_t first = CLeagueTable::GetEntrantVs(0, 0);
    const int32_t row1 = CLeagueTable::GetVsEntrant(first, CLeagueTable::GetVsEntrant(first, 0) == 0 ? 1 : 0);
    CLeagueVs& rest = T().GetVs(other);
    rest.SideOf(row1) == 0 ? rest.Finish(4, 3) : rest.Finish(3, 4);
    env.Step(2);
    EXPECT_EQ(wztest::CellOf(icon(1, 2), 1), 3) << "row 1 won 4-3";
    EXPECT_EQ(wztest::CellOf(icon(2, 2), 1), 4);
    EXPECT_LE(StepToEnd(100), 40);
    EXPECT_EQ(League_IsEnd(), 1);
}

TEST_F(LeagueDetails, TheStartScreenEndsAfterItsFrames)
{
    wztest::PhaseRecorder phases;
    League_Create(env.Controller(), 0);
    int set = 0; // frames to the one that sets the start's table up (its timer from 0)
    while (League_GetMode() != 1 && set < 100) {
        env.Step();
        ++set;
    }
    const int n = set + StepToEnd(2000);
    EXPECT_EQ(League_IsEnd(), 1);
    EXPECT_GT(n, 740);
    EXPECT_LT(n, 760);
    EXPECT_EQ(n - set, 741) << "more than 740 frames after its table was set";
    EXPECT_EQ(wztest::PhaseTrace(phases, "CLeague"), (wztest::PhaseCourse{{"open", 1}})) << "the start from its table";
    EXPECT_EQ(League_ShownScore(40000), -999) << "40000 reads -25536";
    EXPECT_EQ(League_ShownScore(65000), -536);
    EXPECT_EQ(League_ShownScore(25), 25);
}

// Four seats with their avatars ready; the character manager they stand in (null if an avatar
// is missing).
const CChrMgr* ReadyFourSeats(chratest::ReadySeats& seats)
{
    seats.Ready(4);
    for (int32_t s = 0; s < 4; ++s) {
        if (ChrMgr_GetAvatar(s) == nullptr) {
            return nullptr;
        }
    }
    return ChrMgr_Get();
}
// The same character manager as before, no seat's avatar left in it.
void ExpectSeatsCleared(const CChrMgr* manager, const char* when)
{
    EXPECT_EQ(ChrMgr_Get(), manager) << when;
    for (int32_t s = 0; s < 4; ++s) {
        EXPECT_EQ(ChrMgr_GetAvatar(s), nullptr) << when << ", seat " << s;
    }
}

// The screen takes the seats' avatars with it, not the character manager: the VS after it loads
// its characters' models through the manager.
TEST_F(LeagueDetails, TheScreenClearsTheSeatsAvatarsAndKeepsTheCharacterManager)
{
    chratest::ReadySeats seats(env.Controller());
    const CChrMgr* manager = ReadyFourSeats(seats);
    ASSERT_NE(manager, nullptr);
    League_Create(env.Controller(), 0);
    StepToEnd(2000);
    ASSERT_EQ(League_IsEnd(), 1);
    League_Delete();
    env.Step();
    ExpectSeatsCleared(manager, "gone");
    ChrMgr_ClearAll();
    env.Step();
}

// ---- the play-off

constexpr int32_t kHello = 907, kHelloCode = 519, kAck = 99, kChoiceCode = 606;

// After round 2 the details host the league detail list once the own VS of round 1 is decided:
// its played rounds with their scores, round 2 in front; a touch on "tab1" brings round 0 to the
// front with its sound, touching it again does nothing.
TEST(LeagueDetailsList, TheListComesWithTheRoundsScoresAndItsTabsAnswerTouches)
{
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    wzbank::Drive drive;
    wzdev::AddResultsBanks(&drive);
    wzdev::AddTitleMatchBanks(&drive);
    env.UseBanks(drive);
    env.UseDevices();
    env.UseTouchAreas(wzdev::TrainingTouchGroups());
    wztest::GameState s;
    s.gameType = GAMETYPE_LEAGUE;
    s.myMemberNo = 0;
    CGame* game = &env.UseGame(s);
    game->m_League.Init(0, 0);
    CLeagueTable& t = game->m_League;
    const int32_t own[2] = {12, 5}, other[2] = {3, 108};
    for (int32_t r = 0; r < 2; ++r) {
        CLeagueVs& vs = t.GetVs(CLeagueTable::GetEntrantVs(0, r));
        vs.Start();
        vs.SideOf(0) == 0 ? vs.Finish(own[r], other[r]) : vs.Finish(other[r], own[r]);
    }
    ASSERT_EQ(League_Create(env.Controller(), 2), 1);
    for (int i = 0; i < 30 && League_GetDetailList() == nullptr; ++i) {
        env.Step();
    }
    const CV2LeagueDetailList* list = League_GetDetailList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_iListType, 2);
    EXPECT_EQ(LeagueDetail_GetOrder()[0], 2);
    EXPECT_EQ(LeagueDetail_GetTab(0)->score[0], 12);
    EXPECT_EQ(LeagueDetail_GetTab(1)->score[1], 108);
    EXPECT_EQ(list->m_Page[0].m_iResult, 1);
    EXPECT_EQ(list->m_Page[2].m_iResult, 0);
    const auto kettei = [&] {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == "se/20_Kettei.adx";
        }
        return n;
    };
    const float tab1X = float(wzdev::kLeagueTabX0 + wzdev::kLeagueTabW / 2);
    const float tabY = float(wzdev::kLeagueTabY0 + wzdev::kLeagueTabY1) / 2.0f;
    env.Touch(tab1X, tabY);
    env.Step(3);
    EXPECT_EQ(kettei(), 1);
    EXPECT_EQ(LeagueDetail_GetOrder()[0], 0);
    EXPECT_EQ(list->m_Page[0].m_iFront, 1);
    env.Step(10);
    env.Touch(tab1X, tabY);
    env.Step(3);
    EXPECT_EQ(kettei(), 1) << "the current tab";
    League_Delete();
    env.Step();
}

class PlayOff : public ::testing::Test {
protected:
    PlayOff()
    {
        wzbank::Drive drive;
        wzdev::AddResultsBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        env.UseTouchAreas(wzdev::ResultsTouchGroups());
        wztest::GameState s;
        s.gameType = GAMETYPE_REMATCH;
        s.myMemberNo = 0;
        s.rivalSeat = 1;
        m_game = &env.UseGame(s);
        m_game->m_GameLeague = 2;
        // League 2 may choose kinds 0, 4 and 7 of the offered 0, 2, 4, 7, 10.
        for (int32_t k : {0, 4, 7}) {
            m_param.QuizTypePermission_Tbl[2][k] = 1;
        }
        g_pGameParam = &m_param;
    }
    ~PlayOff() override
    {
        PlayOff_Delete();
        env.Step();
        m_party.reset();
        g_pGameParam = nullptr;
    }
    void Party()
    {
        m_party = std::make_unique<wztest::PartyKit>(*m_game, env.Controller(), 0, std::array<int32_t, 4>{1, 2, 3, 3},
                                                     1, GAMETYPE_REMATCH);
    }
    std::vector<std::array<int32_t, 3>> Sent()
    {
        std::vector<std::array<int32_t, 3>> v;
        for (const auto& s : m_party->SentOf(REFLECT_TM_SEQUENCE)) {
            v.push_back({s.values[0], s.values[1], s.values[2]});
        }
        return v;
    }
    void Other(int32_t value, int32_t flag, int32_t code)
    {
        m_party->Push(REFLECT_TM_SEQUENCE, {value, flag, code, 0, 0, 0});
    }
    int StepUntilStep(int32_t step, int limit = 1000)
    {
        int n = 0;
        while (PlayOff_GetStep() < step && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    void Tap(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2); // the panel's reading, then the frame that sees it
        env.Release();
        env.Step();
    }
    int StepToEnd(int limit = 9000)
    {
        int n = 0;
        while (PlayOff_IsEnd() == 0 && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CGame* m_game = nullptr;
    GameParam m_param{};
    std::unique_ptr<wztest::PartyKit> m_party;
};

TEST_F(PlayOff, TheCandidatesOfALeagueRowAndNoneOfAnEmptyRow)
{
    int32_t out[5] = {-1, -1, -1, -1, -1};
    EXPECT_EQ(QuizTypeSelect_Candidates(2, out), 3);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 4);
    EXPECT_EQ(out[2], 7);
    EXPECT_EQ(QuizTypeSelect_Candidates(3, out), 0);
    EXPECT_EQ(QuizTypeSelect_Candidates(9, out), 0) << "league 9: row 0 (none allowed)";
}

// The chooser's cabinet (role 0): its hello, the other's hello answered by the acknowledgement, the
// cursor and the decision sent; its decision coming back completes the choice and both cabinets
// store that kind. The other cabinet (role 1) then takes the same records.
TEST_F(PlayOff, TheChoiceOfTheChooserReachesTheOtherCabinetAndBothStoreIt)
{
    Party();
    m_game->m_MyPlayerData.m_iCardKind = 1; // a card player's play-off is counted as one
    uint8_t* kinds = CConfigMgr::Get()->m_pBook->quizKind;
    std::fill(kinds, kinds + 16, 0);
    ASSERT_EQ(PlayOff_Create(m_game, PLAYOFF_OWN_VS_HUMAN, 0, 1), 1);
    EXPECT_EQ(PlayOff_Create(m_game, PLAYOFF_OWN_VS_HUMAN, 0, 1), 0);
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->playOffCardUser, 1);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->modeScreen[4], 1) << "and as a play-off";
    env.Step(2);
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent()[0], (std::array<int32_t, 3>{kHello, 1, kHelloCode}));
    env.Step(5);
    EXPECT_EQ(PlayOff_GetStep(), 1) << "waits for the other";
    Other(kHello, 0, kHelloCode);
    StepUntilStep(4, 10);
    EXPECT_EQ(Sent()[1], (std::array<int32_t, 3>{kHello, kAck, kHelloCode}));
    // The select shows its buttons after 20 + 120 frames; the candidate 4 is the second button.
    int n = 0;
    while (QuizTypeSelect_GetState() != QTS_CHOOSE && n++ < 400) {
        env.Step();
    }
    ASSERT_EQ(QuizTypeSelect_GetState(), QTS_CHOOSE);
    Tap(wzdev::QuizSelectButtonX(1), wzdev::QuizSelectButtonY(1));
    EXPECT_EQ(QuizTypeSelect_GetKind(), 4);
    env.Step(2);
    Tap(wzdev::QuizSelectButtonX(5), wzdev::QuizSelectButtonY(5)); // decide
    StepToEnd();
    EXPECT_EQ(PlayOff_IsEnd(), 1);
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[2], (std::array<int32_t, 3>{4, 0, kChoiceCode})) << "the cursor";
    EXPECT_EQ(sent.back(), (std::array<int32_t, 3>{4, 1, kChoiceCode})) << "the decision, once";
    EXPECT_EQ(Game_GetCurVsQuizKind(), 4);
    EXPECT_EQ(int(kinds[4]), 1) << "the chooser's book counts the kind it stored";

    // The other cabinet: its hello, the chooser's acknowledgement, cursor and decision.
    PlayOff_Delete();
    env.Step();
    m_game->m_VsQuizKind[m_game->m_VsTableIndex] = -1;
    m_party->ClearSent();
    PlayOff_Create(m_game, PLAYOFF_RIVAL_HUMAN, 0, 1);
    env.Step(2);
    EXPECT_EQ(Sent()[0], (std::array<int32_t, 3>{kHello, 0, kHelloCode}));
    Other(kHello, kAck, kHelloCode);
    StepUntilStep(4, 10);
    EXPECT_EQ(PlayOff_GetStep(), 4) << "the acknowledgement skips the own";
    for (const auto& r : sent) {
        if (r[2] == kChoiceCode) {
            Other(r[0], r[1], r[2]);
            env.Step();
        }
    }
    StepToEnd();
    EXPECT_EQ(Game_GetCurVsQuizKind(), 4) << "the same kind on both cabinets";
    EXPECT_EQ(std::count(kinds, kinds + 16, 0), 15) << "the other cabinet's book counts no kind";
    EXPECT_EQ(int(kinds[4]), 1);
}

// The panel's sprites against a CPU (the own choice by touch): a button for each of the three
// candidates, none for the others; the touched button plays its cursor clip
// (4), after the decision its looping clip 5; when the panel has closed nothing more is drawn.
TEST_F(PlayOff, TheCandidatesButtonsFollowTheCursorAndTheDecision)
{
    ASSERT_EQ(PlayOff_Create(m_game, PLAYOFF_OWN_VS_CPU, 0, 1), 1);
    for (int n = 0; QuizTypeSelect_GetState() != QTS_CHOOSE && n < 400; ++n) {
        env.Step();
    }
    ASSERT_EQ(QuizTypeSelect_GetState(), QTS_CHOOSE);
    // The clip each button was last drawn at in the frames stepped (-1: not drawn).
    const auto buttons = [&](int frames) {
        env.Sprites().Clear();
        env.Step(frames);
        std::array<int32_t, 5> clip = {-1, -1, -1, -1, -1};
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            for (int32_t i = 0; i < 5; ++i) {
                if (c.layer == 61 && c.sprite == QuizTypeSelect_GetButton(i)) {
                    clip[size_t(i)] = c.clip;
                }
            }
        }
        return clip;
    };
    EXPECT_EQ(buttons(2), (std::array<int32_t, 5>{0, 0, 0, -1, -1}));
    Tap(wzdev::QuizSelectButtonX(2), wzdev::QuizSelectButtonY(2));
    EXPECT_EQ(QuizTypeSelect_GetKind(), 7);
    EXPECT_EQ(buttons(1)[2], 4) << "the cursor's clip";
    Tap(wzdev::QuizSelectButtonX(5), wzdev::QuizSelectButtonY(5));
    EXPECT_EQ(QuizTypeSelect_IsDecided(), 1);
    EXPECT_EQ(buttons(1)[2], 5) << "the decided button";
    for (int n = 0; QuizTypeSelect_IsEnd() == 0 && n < 400; ++n) {
        env.Step();
    }
    EXPECT_EQ(buttons(2), (std::array<int32_t, 5>{-1, -1, -1, -1, -1})) << "closed";
}

// The decided kind stands more than 60 frames, then the panel slides out (its sound), and more
// than 20 frames later it has closed: a decision between two frames counts from the next one.
TEST_F(PlayOff, TheDecidedKindStands60FramesThenThePanelSlidesOutAndCloses20FramesLater)
{
    ASSERT_EQ(PlayOff_Create(m_game, PLAYOFF_OWN_VS_CPU, 0, 1), 1);
    for (int n = 0; QuizTypeSelect_GetState() != QTS_CHOOSE && n < 400; ++n) {
        env.Step();
    }
    ASSERT_EQ(QuizTypeSelect_GetState(), QTS_CHOOSE);
    QuizTypeSelect_SetCursor(1);
    QuizTypeSelect_Decide();
    ASSERT_EQ(QuizTypeSelect_IsDecided(), 1);
    env.Sounds().Clear();
    const auto slidOut = [&] {
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            if (c.path == "se/slide_out.adx") {
                return true;
            }
        }
        return false;
    };
    env.Step(61);
    EXPECT_FALSE(slidOut()) << "60 frames counted: the kind still stands";
    env.Step();
    EXPECT_TRUE(slidOut()) << "the 62nd frame: more than 60 counted";
    env.Step(20);
    EXPECT_EQ(QuizTypeSelect_IsEnd(), 0);
    env.Step();
    EXPECT_EQ(QuizTypeSelect_IsEnd(), 1) << "21 frames into its close";
}

// The select's states one after another with the frames each holds: the intro more than 20 (from
// before its first update), the explanation more than 120 (the flow started the choice long before),
// the choosing until the decision, the decided kind more than 60 (from the call), the close more
// than 20.
TEST_F(PlayOff, TheSelectsStatesHoldTheirFramesFromTheIntroToItsEnd)
{
    wztest::PhaseRecorder phases;
    ASSERT_EQ(PlayOff_Create(m_game, PLAYOFF_OWN_VS_CPU, 0, 1), 1);
    for (int n = 0; QuizTypeSelect_GetState() != QTS_CHOOSE && n < 400; ++n) {
        env.Step();
    }
    env.Step(5);
    QuizTypeSelect_SetCursor(1);
    QuizTypeSelect_Decide();
    for (int n = 0; QuizTypeSelect_IsEnd() == 0 && n < 400; ++n) {
        env.Step();
    }
    const wztest::PhaseCourse want = {
        {"intro", 20 + 2}, {"explain", 120 + 1}, {"choose", 5}, {"decided", 60 + 2}, {"closing", 20 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CQuizTypeSelect"), want);
}

// A hello the session did not take is tried again every 30 frames.
TEST_F(PlayOff, AFailedHelloIsSentAgainThirtyFramesOn)
{
    wztest::PhaseRecorder phases;
    PlayOff_Create(m_game, PLAYOFF_OWN_VS_HUMAN, 0, 1);
    env.Step(40); // no session: the attempts of frames 1 and 31 fail
    Party();
    env.Step(20);
    EXPECT_TRUE(Sent().empty()) << "not before frame 61";
    env.Step(1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0][0], kHello);
    // The first attempt's frame, then two waits of 30 frames, the third attempt's frame their last.
    const wztest::PhaseCourse steps = {{"hello: send", 1}, {"hello: retry", 30 + 30}};
    EXPECT_EQ(wztest::StepTrace(phases, "CPlayOffSelect"), steps);
}

// A CPU winner: its cursor at 240 frames of the select, its decision at 420; nothing is exchanged.
TEST_F(PlayOff, TheCpuPutsItsCursorAt240AndDecidesAt420)
{
    Party();
    wztest::PhaseRecorder phases;
    PlayOff_Create(m_game, PLAYOFF_RIVAL_CPU, 0, 1);
    StepUntilStep(4, 10);
    ASSERT_EQ(PlayOff_GetStep(), 4);
    env.Step(238);
    EXPECT_EQ(QuizTypeSelect_IsSelected(), 0);
    env.Step(2);
    EXPECT_EQ(QuizTypeSelect_IsSelected(), 1);
    env.Step(178);
    EXPECT_EQ(QuizTypeSelect_IsDecided(), 0);
    env.Step(2);
    EXPECT_EQ(QuizTypeSelect_IsDecided(), 1);
    StepToEnd();
    const int32_t kind = Game_GetCurVsQuizKind();
    EXPECT_TRUE(kind == 0 || kind == 4 || kind == 7) << kind;
    EXPECT_TRUE(Sent().empty());
    // Without an exchange each step goes on in its frame; the choice holds its 420, the stored kind
    // one frame before the wait for the select's end.
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CPlayOffSelect");
    ASSERT_GE(course.size(), 6u);
    course.resize(6);
    EXPECT_EQ(course, (wztest::PhaseCourse{
                          {"hello", 1}, {"listen", 1}, {"ack", 1}, {"start", 1}, {"choice", 420}, {"chosen", 1}}));
}

// The play-off takes the seats' avatars away when it opens and when it goes, never the character
// manager: the rematch after it loads its characters through the manager.
TEST_F(PlayOff, ThePlayOffClearsTheSeatsAvatarsAndKeepsTheCharacterManager)
{
    chratest::ReadySeats seats(env.Controller());
    const CChrMgr* manager = ReadyFourSeats(seats);
    ASSERT_NE(manager, nullptr);
    Party();
    ASSERT_EQ(PlayOff_Create(m_game, PLAYOFF_RIVAL_CPU, 0, 1), 1);
    env.Step();
    ExpectSeatsCleared(manager, "opened");
    seats.Ready(4);
    ASSERT_NE(ChrMgr_GetAvatar(0), nullptr);
    StepToEnd();
    ASSERT_EQ(PlayOff_IsEnd(), 1);
    PlayOff_Delete();
    env.Step();
    ExpectSeatsCleared(manager, "gone");
    ChrMgr_ClearAll();
    env.Step();
}

// The own choice against a CPU left untouched: at the end of its 599 frames candidate 0 is
// decided (kind 0 of league 2) and the play-off goes on to its VS; nothing is exchanged.
TEST_F(PlayOff, AnUntouchedOwnChoiceDecidesTheFirstCandidateWhenItsTimeRunsOut)
{
    Party();
    m_game->m_VsQuizKind[m_game->m_VsTableIndex] = -1;
    PlayOff_Create(m_game, PLAYOFF_OWN_VS_CPU, 0, 1);
    for (int n = 0; QuizTypeSelect_GetState() != QTS_CHOOSE && n < 400; ++n) {
        env.Step();
    }
    ASSERT_EQ(QuizTypeSelect_GetState(), QTS_CHOOSE);
    env.Step(595);
    EXPECT_EQ(QuizTypeSelect_IsDecided(), 0) << "time left";
    env.Step(10);
    EXPECT_EQ(QuizTypeSelect_IsDecided(), 1);
    EXPECT_EQ(QuizTypeSelect_GetKind(), 0);
    EXPECT_LT(StepToEnd(400), 400);
    EXPECT_EQ(Game_GetCurVsQuizKind(), 0);
    EXPECT_TRUE(Sent().empty());
}

// The rival's cabinet silent: after 7200 frames candidate 0 is taken (as the rival's own fall-back
// takes it); a cursor that had arrived is taken instead; without any candidate the kind is 0.
TEST_F(PlayOff, TheFallBackTakesCandidateZeroOrTheCursorThatCame)
{
    struct Case {
        const char* name;
        int32_t league;
        int32_t cursorKind; // a cursor record from the rival (-1 none)
        int32_t stored;
    };
    const Case cases[] = {{"silent", 2, -1, 0}, {"cursor came", 2, 7, 7}, {"no candidate", 3, -1, 0}};
    Party();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_game->m_GameLeague = c.league;
        m_game->m_VsQuizKind[m_game->m_VsTableIndex] = -1;
        PlayOff_Create(m_game, PLAYOFF_RIVAL_HUMAN, 0, 1);
        Other(kHello, 1, kHelloCode);
        StepUntilStep(4, 20);
        if (c.cursorKind >= 0) {
            Other(c.cursorKind, 0, kChoiceCode);
        }
        const int n = StepToEnd(9000);
        EXPECT_EQ(PlayOff_IsEnd(), 1);
        EXPECT_GT(n, 7000);
        EXPECT_EQ(Game_GetCurVsQuizKind(), c.stored);
        PlayOff_Delete();
        env.Step();
    }
}

} // namespace

// The own choice's buttons are drawn where they are touched: each candidate's button and the
// decide button hang on the base's anchors at the middle of their touch areas (the development
// touch group of three candidates).
TEST_F(PlayOff, TheButtonsStandOnTheirTouchAreas)
{
    ASSERT_EQ(PlayOff_Create(m_game, PLAYOFF_OWN_VS_CPU, 0, 1), 1);
    for (int n = 0; QuizTypeSelect_GetState() != QTS_CHOOSE && n < 400; ++n) {
        env.Step();
    }
    ASSERT_EQ(QuizTypeSelect_GetState(), QTS_CHOOSE);
    ASSERT_EQ(QuizTypeSelect_GetNum(), 3);
    env.Step(30);
    const std::vector<QuizPack::TouchGroup> groups = wzdev::ResultsTouchGroups();
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [](const QuizPack::TouchGroup& g) { return g.name == "quizselect/type3"; });
    ASSERT_NE(group, groups.end());
    ASSERT_EQ(group->rects.size(), 4u);
    for (size_t k = 0; k < group->rects.size(); ++k) {
        const QuizPack::TouchRect& r = group->rects[k];
        const int32_t button = r.name == "decide" ? 5 : int32_t(r.id);
        const CSprite* b = QuizTypeSelect_GetButton(button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->IsVisible(), 1) << "button " << button;
        jbMatrix m;
        b->GetAttachMatrix(QuizTypeSelect_GetBase(), 4 + button, &m);
        EXPECT_NEAR(m.m[12], (float(r.left) + float(r.right) + 1.0f) / 2.0f, 1.0f) << "button " << button;
        EXPECT_NEAR(m.m[13], (float(r.top) + float(r.bottom) + 1.0f) / 2.0f, 1.0f) << "button " << button;
    }
}
